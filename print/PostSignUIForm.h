// The widget tree of the signature panel, built in code the way a generated
// form would be: every control under its object name, the captions and the
// status tips (translation keys of the context "PostSignUIClass") set by
// retranslateUi.
#pragma once

// Forward declarations are enough because the class holds pointers alone. Code that uses a control
// must include that control's own header.
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace Zorpa::GUI {
class colorButton;
class FontComboBox;
class PowerParam;
class ZorpaImage;
class ZorpaParam;
class ZorpaShiftParam;
} // namespace Zorpa::GUI
// Unlike the controls above, this one lives in the global namespace; declaring it inside
// Zorpa::GUI would name a different type.
class ZorpaSpinBox;

// The pointers are null until setupUi has run, and setupUi should run once per panel. The object
// owns none of the widgets: they belong to the panel's Qt tree, so the pointers dangle once the
// panel is deleted.
class PostSignUIClass
{
public:
    QVBoxLayout* mainLayout = nullptr;
    QHBoxLayout* applyRow = nullptr;
    QCheckBox* signIsApply = nullptr;
    QComboBox* signTypeCombo = nullptr;
    QStackedWidget* signStacked = nullptr;

    QWidget* signPageText = nullptr;
    QLineEdit* signTextEdit = nullptr;
    Zorpa::GUI::colorButton* signForeground = nullptr;
    QHBoxLayout* outlineRow = nullptr;
    QFrame* signGlowFrame = nullptr;
    QLabel* signGlowText = nullptr;
    ZorpaSpinBox* signGlowBox = nullptr;
    QSlider* signGlowSize = nullptr;
    Zorpa::GUI::colorButton* signBackground = nullptr;
    QFrame* signFontBox = nullptr;
    QLabel* labelFont = nullptr;
    Zorpa::GUI::FontComboBox* signFontFamily = nullptr;
    QToolButton* signFontBold = nullptr;
    QToolButton* signFontItalic = nullptr;
    QToolButton* signFontUnderline = nullptr;
    Zorpa::GUI::PowerParam* signFontSize = nullptr;
    Zorpa::GUI::ZorpaParam* signFontStretch = nullptr;

    QWidget* signePageImag = nullptr;
    Zorpa::GUI::PowerParam* signImgScale = nullptr;
    Zorpa::GUI::ZorpaImage* signImage = nullptr;
    QCheckBox* signImgGray = nullptr;
    QWidget* signImgTurn90 = nullptr;
    QLabel* label_32 = nullptr;
    QCheckBox* signImgToL = nullptr;
    QCheckBox* signImgToR = nullptr;

    Zorpa::GUI::ZorpaParam* signAlpha = nullptr;
    QWidget* signBoxTurn90 = nullptr;
    QCheckBox* signBoxToL = nullptr;
    QCheckBox* signBoxToR = nullptr;
    QFrame* signLocalBox = nullptr;
    // Button n of the placement grid is btnMove[n - 1]: button 5, the centre, is btnMove[4].
    QToolButton* btnMove[9] = {};
    Zorpa::GUI::ZorpaShiftParam* signBoxIndent = nullptr;
    QFrame* lineReset = nullptr;
    QPushButton* btnReset = nullptr;

    void setupUi(QWidget* panel);
    // Needs the controls of setupUi, which calls it once itself; later calls renew the texts in
    // place.
    void retranslateUi(QWidget* panel);

private:
    // The steps of setupUi, top to bottom of the panel.
    void setupFrame(QWidget* panel);
    // bottom is the style's bottom margin in pixels, read once in setupUi and shared with
    // setupAlphaRow.
    void setupApplyRow(QWidget* panel, int bottom);
    void setupPages(QWidget* panel);
    void setupTextPage();
    void setupTextRows(QBoxLayout* textPage);
    void setupFontBox(QBoxLayout* textPage);
    void setupImagePage();
    void setupAlphaRow(QWidget* panel, int bottom);
    void setupPlacementRow(QWidget* panel);
    void setupResetRow(QWidget* panel);
    void setupTabOrder();
};
