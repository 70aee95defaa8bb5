// The widget tree of the print panel, built in code the way a generated form
// would be: the layouts, controls and button groups under their object
// names, in creation order, with the captions of the context
// "PrintFilterCore". The engine (PrintFilterCore.h) finishes what the form
// cannot say: ranges, items, icons and connections.
#pragma once

#include <QComboBox>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpacerItem;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;
class ZorpaSpinBox;
class ZorpaSpinBoxDbl;

namespace Zorpa::GUI {
class ColorWidget;
class RollupHeaderWidget;
} // namespace Zorpa::GUI

namespace Zorpa {

// A combo box that shows a current text too long for it with an ellipsis in
// the middle (both ends of a profile name tell most), the whole text as its
// tool tip and its list as wide as the longest item.
class ElidedComboBox : public QComboBox
{
public:
    explicit ElidedComboBox(QWidget* parent = nullptr);
    // The current text as it is drawn.
    QString ShownText() const;
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect TextRect() const;
};

} // namespace Zorpa

namespace Ui {

class PrintFilterCore
{
public:
    QVBoxLayout* verticalLayout_2 = nullptr;
    Zorpa::GUI::RollupHeaderWidget* headerWidget = nullptr;
    QHBoxLayout* horizontalLayout_5 = nullptr;
    QLabel* lbPrintLabel = nullptr;
    QWidget* paramsWidget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QVBoxLayout* printLayout = nullptr;
    QComboBox* cbPrinters = nullptr;
    QHBoxLayout* horizontalLayout_8 = nullptr;
    QLabel* lbResolution = nullptr;
    QSpacerItem* spacer10 = nullptr;
    QComboBox* cbResolutions = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* lbPageCopies = nullptr;
    QSpacerItem* spacer14 = nullptr;
    ZorpaSpinBox* spinPageCopies = nullptr;
    QFrame* line_print = nullptr;
    QGridLayout* gridLayout = nullptr;
    QRadioButton* radioAlbum = nullptr;
    QToolButton* labelOrient = nullptr;
    QRadioButton* radioPortrait = nullptr;
    QLabel* orientLabel = nullptr;
    QVBoxLayout* verticalLayout_9 = nullptr;
    QPushButton* btnSetup = nullptr;
    QPushButton* btnMargins = nullptr;
    QFrame* line_2 = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QGridLayout* _3 = nullptr;
    ZorpaSpinBoxDbl* spinBoxScale = nullptr;
    QLabel* lbScale = nullptr;
    QLabel* lbWidth = nullptr;
    ZorpaSpinBoxDbl* spinBoxWidth = nullptr;
    ZorpaSpinBoxDbl* spinBoxHeight = nullptr;
    QLabel* lbHeight = nullptr;
    QCheckBox* checkFit = nullptr;
    QComboBox* comboSizeUnits = nullptr;
    QSpacerItem* spacer36 = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QToolButton* btnMove_1 = nullptr;
    QToolButton* btnMove_2 = nullptr;
    QToolButton* btnMove_3 = nullptr;
    QToolButton* btnMove_4 = nullptr;
    QToolButton* btnMove_7 = nullptr;
    QToolButton* btnMove_8 = nullptr;
    QToolButton* btnMove_9 = nullptr;
    QToolButton* btnMove_5 = nullptr;
    QToolButton* btnMove_6 = nullptr;
    QSpacerItem* spacer47 = nullptr;
    QSpacerItem* spacer48 = nullptr;
    QFrame* line_3 = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QCheckBox* checkFrame = nullptr;
    QFrame* printFrameParams = nullptr;
    QHBoxLayout* horizontalLayout_10 = nullptr;
    QLabel* lbFrameWidth = nullptr;
    ZorpaSpinBoxDbl* spinFrame = nullptr;
    QSpacerItem* spacer56 = nullptr;
    Zorpa::GUI::ColorWidget* colFrame = nullptr;
    QFrame* line_7 = nullptr;
    QHBoxLayout* horizontalLayout_6 = nullptr;
    QLabel* lbBgColor = nullptr;
    QSpacerItem* spacer61 = nullptr;
    Zorpa::GUI::ColorWidget* colBg = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    QLabel* label_2 = nullptr;
    QComboBox* cbProfile = nullptr;
    QFrame* line_6 = nullptr;
    QVBoxLayout* verticalLayout_7 = nullptr;
    QTabWidget* tabPrintMode = nullptr;
    QWidget* tab = nullptr;
    QVBoxLayout* verticalLayout_6 = nullptr;
    QVBoxLayout* arrangeLayout = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    ZorpaSpinBox* spinVert = nullptr;
    ZorpaSpinBox* spinCopies = nullptr;
    QLabel* label_7 = nullptr;
    QLabel* label_6 = nullptr;
    QLabel* label_8 = nullptr;
    ZorpaSpinBox* spinHor = nullptr;
    QHBoxLayout* horizontalLayout_7 = nullptr;
    QLabel* label = nullptr;
    ZorpaSpinBoxDbl* spinSpace = nullptr;
    QSpacerItem* spacer82 = nullptr;
    QWidget* tab_2 = nullptr;
    QVBoxLayout* verticalLayout_8 = nullptr;
    QHBoxLayout* horizontalLayout_11 = nullptr;
    QCheckBox* checkAllocate = nullptr;
    ZorpaSpinBox* spinBoxPosterPages = nullptr;
    QHBoxLayout* horizontalLayout_12 = nullptr;
    QCheckBox* checkGlue = nullptr;
    ZorpaSpinBoxDbl* spinBoxGlue = nullptr;
    QCheckBox* checkPageNumbers = nullptr;
    QCheckBox* checkCutLines = nullptr;
    QSpacerItem* spacer93 = nullptr;
    QFrame* line = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnPrintDlg = nullptr;
    QPushButton* btnCancel = nullptr;
    QSpacerItem* spacer100 = nullptr;
    QButtonGroup* orientationGroup = nullptr;
    QButtonGroup* positionRadioGroup = nullptr;

    // The nine placement buttons in number order.
    QToolButton* MoveButton(int n) const;

    void setupUi(QWidget* root);
    void retranslateUi(QWidget* root);

private:
    // The steps of setupUi, top to bottom of the panel.
    void setupHeader(QWidget* root);
    void setupPrinterRows();
    void setupOrientationRows();
    void setupSizeAndPlacement();
    void setupSizeBoxes();
    void setupPlacementButtons();
    void setupFrameRow();
    void setupBackgroundRow();
    void setupProfileRow();
    void setupPrintModeTabs();
    void setupArrangeTab();
    void setupPosterTab();
    void setupButtonRow(QWidget* root);
    void setupButtonGroups(QWidget* root);
    void setupTabOrder();
};

} // namespace Ui
