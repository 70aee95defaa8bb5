/*
 * Edits the settings of a text or picture signature and converts them between widgets, SignParams
 * and a keyed list. User actions reach slots that adjust the dependent controls and then emit
 * valueChanged(); isUpdating holds that signal back while SetParams fills the widgets. The nine
 * placement buttons are a shorthand for an offset and a quarter turn: a button click rewrites
 * both, while changing either by hand clears the buttons. The default text and font family are
 * strings shared by the whole process, made in the constructor and freed in the destructor.
 */
#include "print/PostSignUI.h"

#include "core/KeyedValueList.h"
#include "core/ProductInfo.h"
#include "core/ZorpaApplication.h"
#include "gui/ColorSwatches.h"
#include "gui/FontComboBox.h"
#include "gui/ImageWidgets.h"
#include "gui/ZorpaParam.h"
#include "gui/ZorpaShiftAngle.h"
#include "gui/ZorpaSpinBox.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/StyleSelection.h"
#include "print/PostSignUIForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>

#include <cmath>

Q_LOGGING_CATEGORY(lcPanels, "lib.cmp.panels")

namespace {

// Null until a panel has been built and again after one is destroyed, so readers must check them,
// as FamilyIndex does.
QString* g_text = nullptr;
QString* g_family = nullptr;

const QString kLogo = QStringLiteral(":/images/zorpa-logo.png");

// The position (-100..100, x right, y up) and quarter turn of a button
// placement; an unknown side keeps the bottom-right corner.
struct SignPlacement
{
    // side is 10 top, 20 bottom, 30 left, 40 right or 50 centre. pos is 1 or 2 for the two ends of
    // that side and 3 for its middle. turn uses the values of SignParams::rotation: 1 checks
    // signBoxToL, 2 checks signBoxToR, 0 neither.
    int side = 20, pos = 2, x = 0, y = 0, turn = 0;

    void Update()
    {
        // Gives the coordinate along the side, 0 for the middle. The ends follow the turned text:
        // side 30 runs from top to bottom, side 40 from bottom to top. So (30, 1) is x -100, y
        // 100, turn 2, while (40, 1) is x 100, y -100, turn 1.
        auto along = [&](int first, int second) { return pos == 1 ? first : pos == 2 ? second : 0; };
        switch (side) {
        case 10: x = along(-1, 1) * 100, y = 100, turn = 0; break;
        case 20: x = along(-1, 1) * 100, y = -100, turn = 0; break;
        case 30: x = -100, y = along(1, -1) * 100, turn = 2; break;
        case 40: x = 100, y = along(-1, 1) * 100, turn = 1; break;
        case 50: x = 0, y = 0, turn = 0; break;
        default: break;
        }
    }
    static SignPlacement Of(int side, int pos)
    {
        SignPlacement p;
        // Fills in the corner of the default side 20, pos 2, which is x 100, y -100. The second
        // Update() leaves these values alone when the side is unknown.
        p.Update();
        p.side = side;
        p.pos = pos;
        p.Update();
        return p;
    }
};

// A picture location the panel may hand to the image widget: the built-in
// logo, or a regular file (a shared preset may name a folder or a device).
bool IsPictureFile(const QString& location)
{
    QString file = location;
    // The prefix is nine characters long. Past this point a name that still contains "://" has
    // some other scheme and is refused, while ":/" marks a Qt resource.
    if (file.startsWith(QLatin1String("osfile://")))
        file = file.mid(9);
    if (file.startsWith(QLatin1String(":/")))
        return QFileInfo(file).isFile();
    return !file.contains(QLatin1String("://")) && QFileInfo(file).isFile();
}

} // namespace

const QString* PostSignUI::DefaultSignText() { return g_text; }
const QString* PostSignUI::DefaultSignFamily() { return g_family; }

PostSignUI::PostSignUI(QWidget* parent) : QWidget(parent), ui(std::make_unique<PostSignUIClass>())
{
    using namespace Zorpa::GUI;
    ui->setupUi(this);
    QMetaObject::connectSlotsByName(this);
    ui->signFontUnderline->hide();
    ui->signTypeCombo->clear();
    ui->signTypeCombo->addItem(tr("Text"));
    ui->signTypeCombo->addItem(tr("Image"));
    for (int i = 0; i < 9; ++i)
        Zorpa::Style::SetStyledIcon(ui->btnMove[i], QStringLiteral("png/arrow_%1").arg(i + 1));
    Zorpa::Style::SetStyledIcon(ui->signFontBold, QStringLiteral("texttab/bold"));
    Zorpa::Style::SetStyledIcon(ui->signFontItalic, QStringLiteral("texttab/italic"));
    Zorpa::Style::SetStyledIcon(ui->signFontUnderline, QStringLiteral("texttab/underline"));
    ui->signTextEdit->setMaxLength(200);
    // FamilyIndex searches this list, so a family left out here, such as a bitmap font that does
    // not scale smoothly, cannot be selected by stored settings either.
    for (const QString& family : fontDatabase.families())
        if (!fontDatabase.styles(family).isEmpty() && fontDatabase.isSmoothlyScalable(family, QString()))
            ui->signFontFamily->addItem(family);
    if (!g_text) {
        g_text =
            new QString(Zorpa::GetLocalizedOrganizationName() + QLatin1Char(' ') + Zorpa::GetLocalizedProductName());
        g_family = new QString(QStringLiteral("Arial"));
        // The second family replaces the first when the font database lists styles for it.
        if (!fontDatabase.styles(QStringLiteral("Mistral")).isEmpty())
            *g_family = QStringLiteral("Mistral");
        SetSignListDefaults(g_text, g_family);
    }
    ui->signFontSize->setRange(4, 400, 100);
    ui->signFontStretch->setRange(50, 200);
    ui->signGlowSize->setRange(0, 10);
    ui->signAlpha->setRange(1, 100);
    ui->signAlpha->setSuffix(QStringLiteral("%"));
    ui->signBoxIndent->setRange(100, 0);
    ui->signForeground->setOption(false);
    ui->signBackground->setOption(true);

    // clicked and activated come from user actions, not from setChecked or setCurrentIndex, so
    // filling these controls from code does not run the slots.
    connect(ui->signIsApply, &QCheckBox::clicked, this, &PostSignUI::my_signApplyChanged);
    connect(ui->signTypeCombo, QOverload<int>::of(&QComboBox::activated), this, &PostSignUI::my_signApplyChanged);
    connect(ui->signFontFamily, QOverload<int>::of(&QComboBox::activated), this,
            &PostSignUI::my_signFontFamily_activated);
    connect(ui->signFontBold, &QToolButton::clicked, this, &PostSignUI::my_signFontStyle_clicked);
    connect(ui->signFontItalic, &QToolButton::clicked, this, &PostSignUI::my_signFontStyle_clicked);
    connect(ui->signFontUnderline, &QToolButton::clicked, this, &PostSignUI::my_signCommonChanged);
    connect(ui->signFontSize, &PowerParam::finalizedValue, this, &PostSignUI::my_signCommonChanged);
    connect(ui->signFontStretch, QOverload<int>::of(&ZorpaParam::finalizedValue), this,
            &PostSignUI::my_signCommonChanged);
    connect(ui->signGlowBox, QOverload<int>::of(&ZorpaSpinBox::valueChanged), this, &PostSignUI::my_signCommonChanged);
    connect(ui->signGlowSize, &QSlider::sliderReleased, this, &PostSignUI::my_signCommonChanged);
    connect(ui->signTextEdit, &QLineEdit::editingFinished, this, &PostSignUI::my_signCommonChanged);
    connect(ui->signForeground, &colorButton::valueChanged, this, &PostSignUI::my_signCommonChanged);
    // The outline colour has its own slot because its alpha also decides whether the glow controls
    // are enabled.
    connect(ui->signBackground, &colorButton::valueChanged, this, &PostSignUI::my_signFontChanged);
    ui->signGlowBox->setMinimum(ui->signGlowSize->minimum());
    ui->signGlowBox->setMaximum(ui->signGlowSize->maximum());
    // The slider and the box drive each other. The loop ends because QSlider emits no valueChanged
    // when it is set to the value it already has.
    connect(ui->signGlowSize, &QSlider::valueChanged, ui->signGlowBox, &ZorpaSpinBox::setValue);
    connect(ui->signGlowBox, QOverload<int>::of(&ZorpaSpinBox::valueChanged), ui->signGlowSize, &QSlider::setValue);
    ui->signImgScale->setRange(10, 400, 100);
    ui->signImgScale->setSuffix(QStringLiteral("%"));

    ui->signIsApply->setChecked(false);
    ui->signTypeCombo->setCurrentIndex(0);
    ui->signStacked->setCurrentIndex(0);
    UpdateStyleMetrics();

    connect(ui->signImgScale, &PowerParam::finalizedValue, this, &PostSignUI::my_signCommonChanged);
    connect(ui->signImgGray, &QCheckBox::clicked, this, &PostSignUI::my_signCommonChanged);
    connect(ui->signImage, &ZorpaImage::imageChanged, this, &PostSignUI::my_signCommonChanged);
    connect(ui->signAlpha, QOverload<int>::of(&ZorpaParam::finalizedValue), this, &PostSignUI::my_signCommonChanged);
    connect(ui->signBoxIndent, &ZorpaShiftParam::finalizedValue, this, &PostSignUI::OnAlignChanged);
    connect(ui->signBoxToL, &QCheckBox::clicked, this, &PostSignUI::OnLeftClicked);
    connect(ui->signBoxToR, &QCheckBox::clicked, this, &PostSignUI::OnRightClicked);
    // The order must match btnMove: entry 0 is button 1 and entry 8 is button 9.
    void (PostSignUI::*moves[9])(bool) = {
        &PostSignUI::my_btnMove_1_clicked, &PostSignUI::my_btnMove_2_clicked, &PostSignUI::my_btnMove_3_clicked,
        &PostSignUI::my_btnMove_4_clicked, &PostSignUI::my_btnMove_5_clicked, &PostSignUI::my_btnMove_6_clicked,
        &PostSignUI::my_btnMove_7_clicked, &PostSignUI::my_btnMove_8_clicked, &PostSignUI::my_btnMove_9_clicked};
    for (int i = 0; i < 9; ++i)
        connect(ui->btnMove[i], &QToolButton::clicked, this, moves[i]);
    connect(ui->btnReset, &QPushButton::clicked, this, &PostSignUI::OnBtnResetClicked);
    ui->signImgTurn90->hide();
    ui->signBoxTurn90->hide();
    // One click on the sample chooses a picture of one's own (the pointer
    // and the tip say so).
    ui->signImage->clickable = true;
    ui->signImage->setCursor(Qt::PointingHandCursor);
    connect(ui->signImage, &Zorpa::GUI::ZorpaImage::mouseClicked, this, &PostSignUI::ChoosePicture);
    if (auto* app = Zorpa::ZorpaApplication::instance())
        connect(app, &Zorpa::ZorpaApplication::languageChanged, this, &PostSignUI::Retranslate);
}

PostSignUI::~PostSignUI()
{
    qCDebug(lcPanels, "~PostSignUI() exec\n");
    // The list code is told to drop the defaults before the strings are deleted, as it was given
    // these same pointers in the constructor.
    SetSignListDefaults(nullptr, nullptr);
    delete g_text;
    delete g_family;
    g_text = g_family = nullptr;
}

bool PostSignUI::event(QEvent* e)
{
    const bool result = QWidget::event(e);
    if (e->type() == QEvent::StyleChange && ui)
        UpdateStyleMetrics();
    return result;
}

void PostSignUI::UpdateStyleMetrics()
{
    // A style that does not define this custom metric normally returns 0, which leaves a minimum
    // of 24 by 25 pixels for the colour buttons.
    const int w = style()->pixelMetric(QStyle::PM_CustomBase) + 24;
    const int h = style()->pixelMetric(QStyle::PM_CustomBase) + 25;
    for (QWidget* b : {static_cast<QWidget*>(ui->signForeground), static_cast<QWidget*>(ui->signBackground)})
        b->setMinimumSize(w, h);
    const bool modern = Zorpa::Style::IsModernStyle();
    ui->outlineRow->setContentsMargins(0, modern ? 2 : 0, 0, modern ? 1 : 0);
    ui->lineReset->setFrameShadow(modern ? QFrame::Plain : QFrame::Sunken);
}

void PostSignUI::Retranslate()
{
    ui->retranslateUi(this);
    // Changing the item texts in place keeps the current selection, which clearing and refilling
    // the box would lose.
    ui->signTypeCombo->setItemText(0, tr("Text"));
    ui->signTypeCombo->setItemText(1, tr("Image"));
    ShowPictureTip();
}

void PostSignUI::ShowPictureTip()
{
    const QString tip = tr("Click to choose your own picture");
    const QString file = ui->signImage->path;
    // A built-in picture gets the bare hint; a file or a missing location also shows its path on a
    // line above it.
    ui->signImage->setToolTip(file.isEmpty() || file.startsWith(QLatin1String(":/"))
                                  ? tip
                                  : QDir::toNativeSeparators(file) + QLatin1Char('\n') + tip);
}

void PostSignUI::ChoosePicture()
{
    // An empty location makes the widget ask for a file; it reports a new
    // picture with imageChanged.
    ui->signImage->LoadImage(QString());
    ShowPictureTip();
}

// Also false when the signature is switched off, even with text selected, so the button slots then
// take the picture branch. SetAlignment and GetAlignment look at the type box alone.
bool PostSignUI::TextMode() const { return ui->signIsApply->isChecked() && ui->signTypeCombo->currentIndex() == 0; }

// Buttons are numbered from 1, row by row from the top left: 1 to 3 along the top, 5 in the
// centre, 9 at the bottom right. The array starts at 0.
bool PostSignUI::Checked(int button) const { return ui->btnMove[button - 1]->isChecked(); }

// setChecked emits no clicked, so the button slots can rewrite the whole group without calling
// each other.
void PostSignUI::Check(int button, bool on) { ui->btnMove[button - 1]->setChecked(on); }

void PostSignUI::EmitUnlessUpdating()
{
    if (!isUpdating)
        emit valueChanged();
}

void PostSignUI::UpdateGlowFrame()
{
    // A fully transparent outline colour means no outline; GetParams derives the outline flag by
    // the same rule.
    const bool on = ui->signBackground->color().alpha() != 0;
    if (ui->signGlowFrame->isEnabled() != on)
        ui->signGlowFrame->setEnabled(on);
}

void PostSignUI::my_signCommonChanged() { EmitUnlessUpdating(); }

void PostSignUI::my_signApplyChanged()
{
    if (sender() == ui->signTypeCombo)
        ui->signStacked->setCurrentIndex(ui->signTypeCombo->currentIndex());
    if (ui->signIsApply->isChecked()) {
        int side = 0, pos = 0;
        // Reading the buttons and setting them again converts them to the rules of the current
        // type. Text at the top right has 2 and 3 checked; after a switch to a picture this reads
        // as (10, 2) and leaves just 3, and switching back checks 2 again. A corner on side 30 or
        // 40 becomes a top or bottom one for a picture and loses its turn. With no button checked
        // the result is (0, 0) and the offset stays.
        GetAlignment(side, pos);
        SetAlignment(side, pos);
        if (isUpdating)
            return;
        if (TextMode())
            UpdateGlowFrame();
    }
    EmitUnlessUpdating();
}

void PostSignUI::my_signFontChanged()
{
    if (isUpdating)
        return;
    if (TextMode())
        UpdateGlowFrame();
    emit valueChanged();
}

void PostSignUI::my_signFontStyle_clicked()
{
    // Remembered so that my_signFontFamily_activated can put the chosen style back after another
    // family is picked.
    lastBold = ui->signFontBold->isChecked();
    lastItalic = ui->signFontItalic->isChecked();
    EmitUnlessUpdating();
}

void PostSignUI::my_signFontFamily_activated(int index)
{
    if (index < 0)
        return;
    {
        // The style buttons are restored with their signals blocked, so picking a family is
        // reported once, by the call at the end.
        const QSignalBlocker b(ui->signFontBold);
        ui->signFontBold->setChecked(lastBold);
    }
    {
        const QSignalBlocker b(ui->signFontItalic);
        ui->signFontItalic->setChecked(lastItalic);
    }
    EmitUnlessUpdating();
}

void PostSignUI::OnAlignChanged()
{
    // An offset or turn set by hand no longer matches a placement, so the buttons are all cleared.
    // GetAlignment then returns (0, 0) and the settings carry the offset and rotation alone.
    for (QToolButton* b : ui->btnMove) {
        const QSignalBlocker block(b);
        b->setChecked(false);
    }
    if (!isUpdating && !signalsBlocked())
        emit valueChanged();
}

void PostSignUI::OnLeftClicked(bool set)
{
    // Works just as a slot of the two turn boxes; a direct call has another sender or none and
    // does nothing.
    if (sender() != ui->signBoxToL && sender() != ui->signBoxToR)
        return;
    // Checking one turn box unchecks the other, so at most one turn applies. Unchecking a box
    // leaves both off, which is rotation 0.
    if (set) {
        const QSignalBlocker a(ui->signBoxToL), b(ui->signBoxToR);
        ui->signBoxToL->setChecked(true);
        ui->signBoxToR->setChecked(false);
    }
    OnAlignChanged();
}

void PostSignUI::OnRightClicked(bool set)
{
    if (sender() != ui->signBoxToL && sender() != ui->signBoxToR)
        return;
    if (set) {
        const QSignalBlocker a(ui->signBoxToL), b(ui->signBoxToR);
        ui->signBoxToR->setChecked(true);
        ui->signBoxToL->setChecked(false);
    }
    OnAlignChanged();
}

void PostSignUI::ShowPlacement(int side, int pos)
{
    const SignPlacement p = SignPlacement::Of(side, pos);
    {
        // Signals are blocked here and below so that the new offset and turn cannot reach
        // OnAlignChanged, which would clear the buttons this placement belongs to.
        const QSignalBlocker b(ui->signBoxIndent);
        ui->signBoxIndent->setValue(QPointF(p.x, p.y));
    }
    const QSignalBlocker a(ui->signBoxToL), b(ui->signBoxToR);
    ui->signBoxToL->setChecked(p.turn == 1);
    ui->signBoxToR->setChecked(p.turn == 2);
}

void PostSignUI::SetAlignment(int side, int pos)
{
    // Text shows a corner as two buttons, the side and the corner, because the side tells whether
    // it is turned. A picture shows the corner alone. For text, (30, 2) checks 4 and 7 and gives x
    // -100, y -100, turn 2; for a picture it checks just 7.
    const bool edge = pos == 3 || ui->signTypeCombo->currentIndex() == 0;
    Check(2, side == 10 && edge);
    Check(8, side == 20 && edge);
    Check(4, side == 30 && edge);
    Check(6, side == 40 && edge);
    Check(5, side == 50 && edge);
    Check(1, (side == 10 || side == 30) && pos == 1);
    Check(3, (side == 10 || side == 40) && pos == 2);
    Check(7, (side == 20 && pos == 1) || (side == 30 && pos == 2));
    Check(9, (side == 20 && pos == 2) || (side == 40 && pos == 1));
    // Without a placement the buttons are cleared, but an offset and turn set by hand are kept.
    if (side != 0 && pos != 0)
        ShowPlacement(side, pos);
}

void PostSignUI::GetAlignment(int& side, int& pos) const
{
    side = pos = 0;
    const std::pair<int, int> middles[] = {{2, 10}, {8, 20}, {4, 30}, {6, 40}, {5, 50}};
    // Button 5 and the side buttons give the side, with the middle as the position until a corner
    // button says otherwise. If several are checked, the last match wins.
    for (const auto& m : middles)
        if (Checked(m.first)) {
            side = m.second;
            pos = 3;
        }
    // A picture, or text with no side button, is read from the corner buttons alone and always as
    // top or bottom: button 7 gives (20, 1), not (30, 2).
    if (ui->signTypeCombo->currentIndex() != 0 || side == 0) {
        const int corners[][3] = {{1, 10, 1}, {3, 10, 2}, {7, 20, 1}, {9, 20, 2}};
        for (const auto& c : corners)
            if (Checked(c[0])) {
                side = c[1];
                pos = c[2];
            }
        return;
    }
    if (Checked(1))
        pos = 1;
    if (Checked(3))
        pos = 2;
    // The same corner is a different end on each side. Text with 6 and 9 checked gives side 40 and
    // pos 1, the lower end, whereas 8 and 9 give side 20 and pos 2.
    if (Checked(7))
        pos = side == 20 ? 1 : side == 30 ? 2 : 0;
    if (Checked(9))
        pos = side == 40 ? 1 : side == 20 ? 2 : 0;
}

void PostSignUI::my_btnMove_1_clicked(bool checked)
{
    // Must be read before SetAlignment rewrites the buttons. If the text stands on the left or
    // right side, the corner is taken as the upper end of side 30, else as the left end of side
    // 10.
    const bool v = Checked(4) || Checked(6);
    // checked is the state after the click. A second click on the same corner moves text back to
    // the middle of its side, while a picture simply keeps the corner.
    TextMode() ? SetAlignment(v ? 30 : 10, checked ? 1 : 3) : SetAlignment(10, 1);
    EmitUnlessUpdating();
}

void PostSignUI::my_btnMove_2_clicked(bool checked)
{
    if (!TextMode())
        SetAlignment(10, 3);
    else
        SetAlignment(10, !checked ? 3 : (Checked(1) || Checked(7)) ? 1 : (Checked(3) || Checked(9)) ? 2 : 3);
    EmitUnlessUpdating();
}

void PostSignUI::my_btnMove_3_clicked(bool checked)
{
    const bool v = Checked(4) || Checked(6);
    TextMode() ? SetAlignment(v ? 40 : 10, checked ? 2 : 3) : SetAlignment(10, 2);
    EmitUnlessUpdating();
}

void PostSignUI::my_btnMove_7_clicked(bool checked)
{
    const bool v = Checked(4) || Checked(6);
    if (!TextMode())
        SetAlignment(20, 1);
    else if (v)
        SetAlignment(30, checked ? 2 : 3);
    else
        SetAlignment(20, checked ? 1 : 3);
    EmitUnlessUpdating();
}

void PostSignUI::my_btnMove_8_clicked(bool checked)
{
    if (!TextMode())
        SetAlignment(20, 3);
    else
        SetAlignment(20, !checked ? 3 : (Checked(1) || Checked(7)) ? 1 : (Checked(3) || Checked(9)) ? 2 : 3);
    EmitUnlessUpdating();
}

void PostSignUI::my_btnMove_9_clicked(bool checked)
{
    const bool v = Checked(4) || Checked(6);
    if (!TextMode())
        SetAlignment(20, 2);
    else if (v)
        SetAlignment(40, checked ? 1 : 3);
    else
        SetAlignment(20, checked ? 2 : 3);
    EmitUnlessUpdating();
}

void PostSignUI::my_btnMove_4_clicked(bool checked)
{
    int pos = 3;
    if (TextMode() && checked)
        pos = (Checked(1) || Checked(3)) ? 1 : (Checked(7) || Checked(9)) ? 2 : 3;
    for (int b = 1; b <= 9; ++b)
        Check(b, b == 4 || (b == 1 && pos == 1) || (b == 7 && pos == 2));
    ShowPlacement(30, pos);
    EmitUnlessUpdating();
}

void PostSignUI::my_btnMove_6_clicked(bool checked)
{
    int pos = 3;
    // Mirrored against button 4, since side 40 runs upwards. With 2 and 3 checked, a click on 6
    // gives pos 2: buttons 6 and 3, x 100, y 100, turn 1.
    if (TextMode() && checked)
        pos = (Checked(1) || Checked(3)) ? 2 : (Checked(7) || Checked(9)) ? 1 : 3;
    for (int b = 1; b <= 9; ++b)
        Check(b, b == 6 || (b == 3 && pos == 2) || (b == 9 && pos == 1));
    ShowPlacement(40, pos);
    EmitUnlessUpdating();
}

void PostSignUI::my_btnMove_5_clicked(bool)
{
    // The centre has no corners, so text and pictures are treated alike, and a second click cannot
    // uncheck it.
    for (int b = 1; b <= 9; ++b)
        Check(b, b == 5);
    ShowPlacement(50, 3);
    EmitUnlessUpdating();
}

void PostSignUI::OnBtnResetClicked()
{
    SignParams defaults, shown;
    GetParams(shown);
    if (defaults == shown)
        return;
    // SetParams does not report changes through this panel's slots, so the signal is sent once
    // afterwards. Settings already at their defaults return above without one.
    SetParams(defaults);
    emit valueChanged();
}

void PostSignUI::GetParams(SignParams& p) const
{
    p = SignParams();
    p.enabled = ui->signIsApply->isChecked();
    // Trims the ends and turns each run of white space into one space, so "  A   B " is stored as
    // "A B".
    p.text = ui->signTextEdit->text().simplified();
    p.fontFamily = ui->signFontFamily->currentIndex() >= 0 ? ui->signFontFamily->currentText() : QString();
    p.bold = ui->signFontBold->isChecked();
    p.italic = ui->signFontItalic->isChecked();
    p.underline = ui->signFontUnderline->isChecked();
    p.fontSize = ui->signFontSize->value();
    p.stretch = ui->signFontStretch->value();
    p.textColor = ui->signForeground->color();
    p.outlineColor = ui->signBackground->color();
    p.outline = p.outlineColor.alpha() != 0;
    p.outlineWidth = ui->signGlowSize->value();
    p.useImage = ui->signTypeCombo->currentIndex() != 0;
    p.imageScale = ui->signImgScale->value();
    p.grayscale = ui->signImgGray->isChecked();
    p.imageFile = ui->signImage->url;
    p.opacity = ui->signAlpha->value();
    const QPointF shift = ui->signBoxIndent->values();
    // Rounds to the nearest whole number with halves going up: 2.5 becomes 3 and -2.5 becomes -2.
    // A plain cast would cut towards zero.
    p.offsetX = int(std::floor(shift.x() + 0.5));
    p.offsetY = int(std::floor(shift.y() + 0.5));
    p.rotation = ui->signBoxToL->isChecked() ? 1 : ui->signBoxToR->isChecked() ? 2 : 0;
    GetAlignment(p.placementA, p.placementB);
}

void PostSignUI::ShowPicture(const QString& path)
{
    if (IsPictureFile(path)) {
        ui->signImage->LoadImage(path);
        return;
    }
    // Not a picture file: the widget shows its not-found picture and keeps
    // the location, which the renderer refuses in turn.
    ui->signImage->LoadImage(QStringLiteral(":/images/NotFound.png"));
    QString file = path;
    if (file.startsWith(QLatin1String("osfile://")))
        file = file.mid(9);
    // Set after LoadImage so that the missing location, not the not-found picture, is what
    // remains. GetParams reads url, so storing the settings again keeps the user's choice even
    // while the file is absent.
    ui->signImage->path = file;
    ui->signImage->url = QStringLiteral("osfile://") + file;
}

void PostSignUI::SetParams(const SignParams& p)
{
    // Needed besides the signal blockers because some controls, such as signImage, are not
    // blocked; their slots check this flag. The caller has to announce the change itself.
    isUpdating = true;
    ui->signGlowFrame->setEnabled(p.outline);
    ui->signIsApply->setChecked(p.enabled);
    ui->signTypeCombo->setCurrentIndex(p.useImage ? 1 : 0);
    ui->signStacked->setCurrentIndex(p.useImage ? 1 : 0);
    {
        const QSignalBlocker b1(ui->signTextEdit), b2(ui->signFontFamily), b3(ui->signFontBold), b4(ui->signFontItalic),
            b5(ui->signFontUnderline), b6(ui->signFontSize), b7(ui->signFontStretch), b8(ui->signForeground),
            b9(ui->signBackground), b10(ui->signGlowBox), b11(ui->signGlowSize);
        ui->signTextEdit->setText(p.text);
        ui->signFontFamily->setCurrentIndex(FamilyIndex(p.fontFamily));
        ui->signFontBold->setChecked(p.bold);
        ui->signFontItalic->setChecked(p.italic);
        ui->signFontUnderline->setChecked(p.underline);
        ui->signFontSize->setValue(p.fontSize);
        ui->signFontStretch->setValue(p.stretch);
        ui->signForeground->setColor(p.textColor);
        ui->signBackground->setColor(p.outlineColor);
        ui->signGlowBox->setValue(p.outlineWidth);
        ui->signGlowSize->setValue(p.outlineWidth);
    }
    // Without this, picking a family next would bring back the style from before the load.
    lastBold = p.bold;
    lastItalic = p.italic;
    {
        const QSignalBlocker b1(ui->signImgScale), b2(ui->signImgGray);
        ui->signImgScale->setValue(p.imageScale);
        ui->signImgGray->setChecked(p.grayscale);
    }
    if (p.imageFile.isEmpty())
        ui->signImage->LoadImage(kLogo);
    else if (p.imageFile != ui->signImage->url)
        ShowPicture(p.imageFile);
    ShowPictureTip();
    {
        const QSignalBlocker b1(ui->signAlpha), b2(ui->signBoxIndent), b3(ui->signBoxToL), b4(ui->signBoxToR);
        ui->signAlpha->setValue(p.opacity);
        ui->signBoxIndent->setValue(QPointF(p.offsetX, p.offsetY));
        ui->signBoxToL->setChecked(p.rotation == 1);
        ui->signBoxToR->setChecked(p.rotation == 2);
    }
    // Comes last because it relies on the type box and, for a real placement, replaces the offset
    // and rotation set just above. A stored (0, 0) leaves those as they are.
    SetAlignment(p.placementA, p.placementB);
    isUpdating = false;
}

int PostSignUI::FamilyIndex(const QString& family) const
{
    // The stored family when it is installed; else the family the font
    // system draws in its place (the renderer draws the text with it too),
    // then the panel's default, the interface font and the first one listed,
    // so the box always names an installed family.
    QComboBox* box = ui->signFontFamily;
    QStringList candidates{family, QFontInfo(QFont(family)).family()};
    if (g_family)
        candidates << *g_family << QFontInfo(QFont(*g_family)).family();
    candidates << QFontInfo(QApplication::font()).family();
    for (const QString& c : candidates) {
        // MatchFixedString compares whole names without regard to case. Empty candidates are
        // skipped.
        const int i = c.isEmpty() ? -1 : box->findText(c, Qt::MatchFixedString);
        if (i >= 0)
            return i;
    }
    // With an empty list there is nothing to select, and GetParams then returns an empty family.
    return box->count() > 0 ? 0 : -1;
}

void PostSignUI::LoadParams(const Zorpa::KeyedValueList& list, SignParams& params) { SignParamsFromList(list, params); }

void PostSignUI::RestoreParams(const Zorpa::KeyedValueList& list)
{
    SignParams p;
    LoadParams(list, p);
    SetParams(p);
}

void PostSignUI::StoreParams(Zorpa::KeyedValueList& list) const
{
    SignParams p;
    // Stores what the controls show, so a family that was not installed is written back as the one
    // FamilyIndex chose in its place.
    GetParams(p);
    SignParamsToList(p, list);
}
