/*
 * Builds the control tree of the sign panel in code and leaves a pointer to each control for the
 * panel class to work with. setupUi runs the steps in the order the rows appear: the first step
 * creates the main column, and the later ones append their rows to it. The two kinds of sign share
 * one stacked widget, with the text page at index 0 and the picture page at index 1. Captions come
 * last, from retranslateUi, which sets no values and so can run again on a language change without
 * touching the user's input. No signal is connected here.
 */
#include "print/PostSignUIForm.h"

#include "gui/ColorSwatches.h"
#include "gui/FontComboBox.h"
#include "gui/ImageWidgets.h"
#include "gui/ZorpaParam.h"
#include "gui/ZorpaShiftAngle.h"
#include "gui/ZorpaSpinBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Zorpa::GUI;

namespace {

// Looks a key up in the one context that the captions of this form share. Without a matching
// translation Qt returns the key itself, so a missing entry shows up as raw text such as
// "signColorBox_HINT". The disambiguation is part of the lookup: "Size" with "Font" is a different
// entry from plain "Size".
QString Tr(const char* key, const char* disambiguation = nullptr)
{
    return QCoreApplication::translate("PostSignUIClass", key, disambiguation);
}

// The parent owns the new widget, so nothing here is deleted by hand. A null parent is passed for
// the two stacked pages alone, which the stack adopts when they are added to it.
template <class W>
W* Make(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The row is created without a parent. The caller must add it to another layout or set it on a
// widget, which then owns it; a row left out of both would leak and its widgets would stay
// unplaced.
QHBoxLayout* Row(int spacing, int l, int t, int r, int b)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(spacing);
    row->setContentsMargins(l, t, r, b);
    return row;
}

// The buttons take no focus, so a click on Bold leaves the cursor in the text field. For the same
// reason they do not appear in setupTabOrder.
QToolButton* StyleButton(QWidget* parent, const char* name)
{
    auto* b = Make<QToolButton>(parent, name);
    b->setMaximumSize(22, 22);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCheckable(true);
    b->setAutoRaise(true);
    return b;
}

} // namespace

void PostSignUIClass::setupUi(QWidget* panel)
{
    setupFrame(panel);
    // The main column has no side or bottom margins of its own, so the rows bring their own. The
    // style's bottom margin is handed to the apply and the opacity rows to keep them apart from
    // what follows.
    const int bottom = panel->style()->pixelMetric(QStyle::PM_LayoutBottomMargin);
    setupApplyRow(panel, bottom);
    setupPages(panel);
    setupAlphaRow(panel, bottom);
    setupPlacementRow(panel);
    setupResetRow(panel);
    // Has to come after all the controls exist and the pages sit in the stack, because Qt links
    // the focus order only between widgets of the same window.
    setupTabOrder();
    retranslateUi(panel);
    signStacked->setCurrentIndex(0);
}

void PostSignUIClass::setupFrame(QWidget* panel)
{
    // A name given by the caller is kept, so style sheets and lookups that use it go on working.
    if (panel->objectName().isEmpty())
        panel->setObjectName(QStringLiteral("PostSignUIClass"));
    panel->resize(250, 370);
    panel->setMinimumWidth(250);
    mainLayout = new QVBoxLayout(panel);
    mainLayout->setSpacing(4);
    mainLayout->setContentsMargins(0, 4, 0, 0);
}

// Whether a sign is put on the print, and of which kind.
void PostSignUIClass::setupApplyRow(QWidget* panel, int bottom)
{
    applyRow = Row(4, 7, 0, 7, bottom);
    signIsApply = Make<QCheckBox>(panel, "signIsApply");
    signIsApply->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    signTypeCombo = Make<QComboBox>(panel, "signTypeCombo");
    // With an empty icon size the list reserves no room for icons. The two items below are added
    // without text, so the indexes 0 and 1 are valid before a caption is set.
    signTypeCombo->setIconSize(QSize(0, 0));
    signTypeCombo->addItem(QString());
    signTypeCombo->addItem(QString());
    applyRow->addWidget(signIsApply);
    applyRow->addWidget(signTypeCombo);
    mainLayout->addLayout(applyRow);
}

// The stacked pages of the text sign and the picture sign.
void PostSignUIClass::setupPages(QWidget* panel)
{
    signStacked = Make<QStackedWidget>(panel, "signStacked");
    // The stack's size hint is the larger of its pages' hints, and the fixed vertical policy holds
    // it to that height. Switching between text and picture therefore does not move the rows
    // below.
    signStacked->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setupTextPage();
    setupImagePage();
    mainLayout->addWidget(signStacked);
}

// The text page.
void PostSignUIClass::setupTextPage()
{
    // The page has no parent until addWidget at the end of this method hands it to the stack. Its
    // controls can be created before that because they hang on the page, not on the panel.
    signPageText = Make<QWidget>(nullptr, "signPageText");
    auto* textPage = new QVBoxLayout(signPageText);
    textPage->setSpacing(6);
    textPage->setContentsMargins(7, 2, 7, 2);
    setupTextRows(textPage);
    setupFontBox(textPage);
    signStacked->addWidget(signPageText);
}

// The text with its colour, and the outline with its size and colour.
void PostSignUIClass::setupTextRows(QBoxLayout* textPage)
{
    auto* textRow = Row(4, 0, 0, 0, 0);
    signTextEdit = Make<QLineEdit>(signPageText, "signTextEdit");
    // QLineEdit applies the limit to text set by code as well: a stored text of 250 characters
    // would be shown, and read back, as its first 200.
    signTextEdit->setMaxLength(200);
    signTextEdit->setProperty("qlineEditModernStyle", true);
    signForeground = Make<colorButton>(signPageText, "signForeground");
    signForeground->setMinimumSize(45, 20);
    textRow->addWidget(signTextEdit);
    textRow->addWidget(signForeground);
    textPage->addLayout(textRow);
    outlineRow = Row(4, 0, 0, 0, 0);
    signGlowFrame = Make<QFrame>(signPageText, "signGlowFrame");
    signGlowFrame->setMinimumSize(20, 20);
    auto* glow = Row(4, 0, 0, 0, 0);
    // Label, number box and slider are children of the frame, so hiding or disabling the frame
    // acts on the three together. The colour button is added beside it and keeps its own state.
    signGlowFrame->setLayout(glow);
    signGlowText = Make<QLabel>(signGlowFrame, "signGlowText");
    signGlowBox = Make<ZorpaSpinBox>(signGlowFrame, "signGlowBox");
    signGlowSize = Make<QSlider>(signGlowFrame, "signGlowSize");
    signGlowSize->setOrientation(Qt::Horizontal);
    // The slider serves the mouse only; the keyboard reaches the outline size through signGlowBox,
    // which is in the tab order.
    signGlowSize->setFocusPolicy(Qt::NoFocus);
    signGlowSize->setRange(0, 10);
    glow->addWidget(signGlowText);
    glow->addWidget(signGlowBox);
    glow->addWidget(signGlowSize);
    signBackground = Make<colorButton>(signPageText, "signBackground");
    signBackground->setMinimumSize(45, 20);
    outlineRow->addWidget(signGlowFrame);
    outlineRow->addWidget(signBackground);
    textPage->addLayout(outlineRow);
}

// The font family, its styles, size and stretch.
void PostSignUIClass::setupFontBox(QBoxLayout* textPage)
{
    signFontBox = Make<QFrame>(signPageText, "signFontBox");
    auto* fontBox = new QVBoxLayout(signFontBox);
    fontBox->setSpacing(4);
    fontBox->setContentsMargins(0, 0, 0, 0);
    auto* fontRow = Row(6, 4, 0, 0, 0);
    labelFont = Make<QLabel>(signFontBox, "labelFont");
    labelFont->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    signFontFamily = Make<FontComboBox>(signFontBox, "signFontFamily");
    signFontFamily->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    signFontFamily->setEditable(true);
    // The box can be typed into, but typed text must not become a new item: the list would
    // otherwise fill up with names that are not font families.
    signFontFamily->setInsertPolicy(QComboBox::NoInsert);
    // Without this policy the box would ask for the width of its longest family name and could
    // push the panel past its narrow 250 pixels.
    signFontFamily->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    signFontFamily->setMaxVisibleItems(30);
    signFontBold = StyleButton(signFontBox, "signFontBold");
    signFontItalic = StyleButton(signFontBox, "signFontItalic");
    signFontUnderline = StyleButton(signFontBox, "signFontUnderline");
    fontRow->addWidget(labelFont);
    fontRow->addWidget(signFontFamily);
    fontRow->addWidget(signFontBold);
    fontRow->addWidget(signFontItalic);
    fontRow->addWidget(signFontUnderline);
    fontBox->addLayout(fontRow);
    signFontSize = Make<PowerParam>(signFontBox, "signFontSize");
    signFontStretch = Make<ZorpaParam>(signFontBox, "signFontStretch");
    fontBox->addWidget(signFontSize);
    fontBox->addWidget(signFontStretch);
    textPage->addWidget(signFontBox);
}

// The picture page.
void PostSignUIClass::setupImagePage()
{
    signePageImag = Make<QWidget>(nullptr, "signePageImag");
    auto* imagePage = new QVBoxLayout(signePageImag);
    imagePage->setSpacing(6);
    imagePage->setContentsMargins(7, 2, 7, 2);
    signImgScale = Make<PowerParam>(signePageImag, "signImgScale");
    imagePage->addWidget(signImgScale);
    signImage = Make<ZorpaImage>(signePageImag, "signImage");
    signImage->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    signImage->setMinimumSize(100, 100);
    signImage->setFrameShape(QFrame::Box);
    signImage->setFrameShadow(QFrame::Plain);
    imagePage->addWidget(signImage, 0, Qt::AlignHCenter);
    signImgGray = Make<QCheckBox>(signePageImag, "signImgGray");
    imagePage->addWidget(signImgGray, 0, Qt::AlignHCenter);
    signImgTurn90 = Make<QWidget>(signePageImag, "signImgTurn90");
    auto* turnRow = Row(4, 0, 0, 0, 0);
    signImgTurn90->setLayout(turnRow);
    label_32 = Make<QLabel>(signImgTurn90, "label_32");
    label_32->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    signImgToL = Make<QCheckBox>(signImgTurn90, "signImgToL");
    signImgToR = Make<QCheckBox>(signImgTurn90, "signImgToR");
    signImgToL->setText(QStringLiteral("L"));
    signImgToR->setText(QStringLiteral("R"));
    turnRow->addWidget(label_32);
    turnRow->addWidget(signImgToL);
    turnRow->addWidget(signImgToR);
    imagePage->addWidget(signImgTurn90);
    // The page is as high as the stack, which may be more than its controls need. The spacer takes
    // the rest, so the controls stay together at the top instead of spreading out.
    imagePage->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    signStacked->addWidget(signePageImag);
}

// The sign's opacity and its quarter turns.
void PostSignUIClass::setupAlphaRow(QWidget* panel, int bottom)
{
    auto* alphaRow = Row(4, 7, 0, 7, bottom);
    signAlpha = Make<ZorpaParam>(panel, "signAlpha");
    signAlpha->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    signBoxTurn90 = Make<QWidget>(panel, "signBoxTurn90");
    auto* boxTurn = Row(4, 0, 0, 0, 0);
    signBoxTurn90->setLayout(boxTurn);
    signBoxToL = Make<QCheckBox>(signBoxTurn90, "signBoxToL");
    signBoxToR = Make<QCheckBox>(signBoxTurn90, "signBoxToR");
    signBoxToL->setText(QStringLiteral("L"));
    signBoxToR->setText(QStringLiteral("R"));
    boxTurn->addWidget(signBoxToL);
    boxTurn->addWidget(signBoxToR);
    alphaRow->addWidget(signAlpha);
    alphaRow->addWidget(signBoxTurn90);
    mainLayout->addLayout(alphaRow);
}

// The nine placement buttons beside the sign's indent.
void PostSignUIClass::setupPlacementRow(QWidget* panel)
{
    auto* placeRow = Row(4, 7, 2, 7, 2);
    auto* left = new QVBoxLayout;
    signLocalBox = Make<QFrame>(panel, "signLocalBox");
    signLocalBox->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    auto* grid = new QGridLayout(signLocalBox);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 9; ++i) {
        // The index counts from 0 and the names from 1, in reading order: i = 5 gives btnMove_6 in
        // row 1, column 2, the middle of the right edge. The temporary byte array lives until Make
        // has returned, so the pointer into it stays valid for the call.
        btnMove[i] = Make<QToolButton>(signLocalBox, QStringLiteral("btnMove_%1").arg(i + 1).toLatin1().constData());
        btnMove[i]->setMinimumSize(26, 26);
        btnMove[i]->setFocusPolicy(Qt::NoFocus);
        // No exclusive group is set up, so two buttons can be checked at once, as a text sign at
        // the end of an edge needs. Unchecking the others is left to the panel class.
        btnMove[i]->setCheckable(true);
        grid->addWidget(btnMove[i], i / 3, i % 3);
    }
    left->addWidget(signLocalBox);
    left->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* right = new QVBoxLayout;
    signBoxIndent = Make<ZorpaShiftParam>(panel, "signBoxIndent");
    signBoxIndent->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    signBoxIndent->setMinimumHeight(80);
    right->addWidget(signBoxIndent);
    right->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    placeRow->addLayout(left);
    placeRow->addLayout(right);
    mainLayout->addLayout(placeRow);
}

void PostSignUIClass::setupResetRow(QWidget* panel)
{
    lineReset = Make<QFrame>(panel, "lineReset");
    lineReset->setFrameShape(QFrame::HLine);
    mainLayout->addWidget(lineReset);
    auto* resetRow = Row(4, 0, 0, 7, 0);
    resetRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnReset = Make<QPushButton>(panel, "btnReset");
    resetRow->addWidget(btnReset);
    mainLayout->addLayout(resetRow);
}

// Each call places its second widget right after its first, so the pairs form one chain and must
// stay in this order. A new control has to be put in by splitting a pair, not by appending a call
// that starts from the middle.
void PostSignUIClass::setupTabOrder()
{
    QWidget::setTabOrder(signStacked, signTextEdit);
    QWidget::setTabOrder(signTextEdit, signForeground);
    QWidget::setTabOrder(signForeground, signGlowBox);
    QWidget::setTabOrder(signGlowBox, signBackground);
    QWidget::setTabOrder(signBackground, signFontFamily);
    QWidget::setTabOrder(signFontFamily, signImgToL);
    QWidget::setTabOrder(signImgToL, signImgToR);
    QWidget::setTabOrder(signImgToR, signBoxToL);
    QWidget::setTabOrder(signBoxToL, signBoxToR);
    QWidget::setTabOrder(signBoxToR, btnReset);
}

void PostSignUIClass::retranslateUi(QWidget* panel)
{
    panel->setStatusTip(Tr("page_Text Use Text"));
    signIsApply->setText(Tr("Use Sign"));
    signStacked->setStatusTip(Tr("signColorBox_HINT"));
    signPageText->setStatusTip(Tr("signColorBox_HINT"));
    signTextEdit->setStatusTip(Tr("signTextBody_HINT"));
    signForeground->setStatusTip(Tr("signColorText_HINT"));
    signGlowText->setStatusTip(Tr("signColorOutline_HINT"));
    signGlowText->setText(Tr("Outline"));
    signBackground->setStatusTip(Tr("signColorOutline_HINT"));
    signFontBox->setStatusTip(Tr("signFontBox_HINT"));
    labelFont->setText(Tr("Font"));
    signFontFamily->setStatusTip(Tr("signFontName_HINT"));
    signFontBold->setStatusTip(Tr("signFontBold_HINT"));
    signFontBold->setToolTip(Tr("Bold Style"));
    signFontItalic->setStatusTip(Tr("signFontItalic_HINT"));
    signFontItalic->setToolTip(Tr("Italic Style"));
    signFontUnderline->setStatusTip(Tr("signFontUnderline_HINT"));
    signFontUnderline->setToolTip(Tr("Underline"));
    signFontSize->setStatusTip(Tr("signFontSize_HINT"));
    signFontSize->setText(Tr("Size", "Font"));
    signFontStretch->setStatusTip(Tr("signFontStretch_HINT"));
    signFontStretch->setText(Tr("Stretch, %"));
    signePageImag->setStatusTip(Tr("signImageBox_HINT"));
    signImgScale->setStatusTip(Tr("signImgScale_HINT"));
    // The disambiguation "Font" belongs to the translation entry here too; dropping it would make
    // the lookup miss and show the English key.
    signImgScale->setText(Tr("Image Scale", "Font"));
    signImage->setStatusTip(Tr("signImageBox_HINT"));
    signImgGray->setStatusTip(Tr("signImgGrayscale_HINT"));
    signImgGray->setText(Tr("Grayscale"));
    label_32->setText(Tr("Turn 90"));
    signAlpha->setStatusTip(Tr("signOpacity_HINT"));
    signAlpha->setText(Tr("Opacity"));
    signLocalBox->setStatusTip(Tr("signLocationBox_HINT"));
    btnReset->setText(Tr("Reset"));
}
