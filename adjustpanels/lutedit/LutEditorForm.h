// The widget tree of the LUT editor dialog: the sample view with its frame
// lines on the left; on the right the tabs "1D LUT", "3D LUT" and "Text
// data" (curves, polar view, comments), the format and dataset boxes, the
// file name and title, the page of the current tab's parameters and the
// quality box; below, the sample tools and the Export / Cancel / OK row.
// Texts are translated in the context "Adj_LUTedit_UIClass"; the ranges,
// lists and behaviour are the dialog's.
#pragma once

#include <QtGlobal>

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialog;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QWidget;

namespace Zorpa::DataView {
class ImageWindow;
}
namespace Zorpa::GUI {
class CurvesWidget;
class GeneralSlider;
class GradientWidget;
class RangeGradientSlider;
class colorButton;
} // namespace Zorpa::GUI
namespace Zorpa::Document {
class PolarView;
}

class Ui_Adj_LUTedit_UIClass
{
public:
    QWidget* splitWidgetLeft = nullptr;
    QFrame* line_sample_T = nullptr;
    QFrame* line_sample_L = nullptr;
    Zorpa::DataView::ImageWindow* viewSample = nullptr;
    QFrame* line_sample_R = nullptr;
    QFrame* line_bottom = nullptr;
    QWidget* splitWidgetRight = nullptr;
    QWidget* widget_t3 = nullptr;
    QTabWidget* tabWidget = nullptr;
    QWidget* tabCurves = nullptr;
    QWidget* widget_t1 = nullptr;
    Zorpa::GUI::GradientWidget* frame = nullptr;
    Zorpa::GUI::CurvesWidget* curveBox = nullptr;
    Zorpa::GUI::RangeGradientSlider* slRange = nullptr;
    QWidget* tabCube = nullptr;
    Zorpa::Document::PolarView* framePolarView = nullptr;
    QWidget* wCurrentHandle = nullptr;
    QLabel* labelZOffNum = nullptr;
    QSpinBox* sboxZOff = nullptr;
    Zorpa::GUI::GeneralSlider* sldrZOff = nullptr;
    QWidget* tabTextes = nullptr;
    QLabel* label_11 = nullptr;
    QPlainTextEdit* textComment = nullptr;
    QLabel* label_9 = nullptr;
    QLineEdit* lineCopyrt = nullptr;
    QLabel* label_10 = nullptr;
    QLineEdit* lineCreated = nullptr;
    QLabel* label_7 = nullptr;
    QComboBox* cboxFormat = nullptr;
    QCheckBox* radio1D = nullptr;
    QCheckBox* radio3D = nullptr;
    QLabel* labelFName = nullptr;
    QLineEdit* lineFName = nullptr;
    QLabel* label_8 = nullptr;
    QLineEdit* lineTitle = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QWidget* pageCurves = nullptr;
    QCheckBox* chkAllChs = nullptr;
    QLabel* label_5 = nullptr;
    QComboBox* cbChannel = nullptr;
    QPushButton* btnReset1D = nullptr;
    QPushButton* btnRestore1D = nullptr;
    QWidget* pageCube = nullptr;
    QWidget* wPolarViewParams = nullptr;
    QLabel* label = nullptr;
    QComboBox* cboxCSpace = nullptr;
    QLabel* label_2 = nullptr;
    QComboBox* cboxGridSize = nullptr;
    QPushButton* btnDeselect = nullptr;
    QPushButton* btnSelectAll = nullptr;
    QGroupBox* methodBox = nullptr;
    QRadioButton* radioTrilinear = nullptr;
    QRadioButton* radioTetrahedral = nullptr;
    QLabel* label_3D_hald = nullptr;
    QComboBox* cboxHaldLevel = nullptr;
    QLabel* labelHaldSize = nullptr;
    QLabel* label_3 = nullptr;
    QPushButton* btnSaveHald = nullptr;
    QPushButton* btnReset3D = nullptr;
    QPushButton* btnRestore3D = nullptr;
    QWidget* page = nullptr;
    QGroupBox* grpQuality = nullptr;
    QLabel* label_1D = nullptr;
    QSpinBox* sboxCurveSize = nullptr;
    QSlider* sldrCurveSize = nullptr;
    QLabel* label_1D_size = nullptr;
    QLabel* label_3D = nullptr;
    QSpinBox* sboxCubeSize = nullptr;
    QComboBox* cboxCubeList = nullptr;
    QSlider* sldrCubeSize = nullptr;
    QLabel* label_3D_size = nullptr;
    QFrame* frame_2 = nullptr;
    QWidget* sampleToolPanel_2 = nullptr;
    QWidget* widget_t2_2 = nullptr;
    QComboBox* cbSampleZoom = nullptr;
    Zorpa::GUI::colorButton* currentOrigin = nullptr;
    QLabel* labelOrigin = nullptr;
    QCheckBox* checkBefore = nullptr;
    Zorpa::GUI::colorButton* currentRColor = nullptr;
    QLabel* labelRColor = nullptr;
    QWidget* widget_buttons = nullptr;
    QToolButton* btnSampleEyedrop = nullptr;
    QToolButton* btnSampleHandTool = nullptr;
    QWidget* widgetBottom_2 = nullptr;
    QWidget* widget_2 = nullptr;
    QPushButton* btnSaveAs = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnSave = nullptr;

    // Builds the tree on the dialog, sets the texts, shows the "3D LUT" tab
    // and the first page, makes OK the default button and connects the
    // buttons' clicked() to the dialog's on_<button>_clicked() slots.
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

private:
    // The steps of setupUi, in the order the tree is built.
    QBoxLayout* setupFrame(QDialog* dialog);
    QGridLayout* setupSampleView(QDialog* dialog, QBoxLayout* column);
    void setupSidePanel(QGridLayout* grid);
    void setupCurvesTab();
    void setupCubeTab();
    void setupTextsTab();
    void setupFileRows(QBoxLayout* t3);
    void setupParameterPages(QBoxLayout* t3);
    void setupCurvesPage();
    void setupCubePage();
    void setupMethodBox(QGridLayout* pp);
    void setupQualityBox(QBoxLayout* rightColumn);
    void setupBottomRow(QDialog* dialog, QBoxLayout* column);
    void setupSampleTools(QDialog* dialog, QBoxLayout* bottomRow);
    void setupButtonRow(QDialog* dialog, QBoxLayout* bottomRow);
};
