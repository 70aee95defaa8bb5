/*
 * Builds the fill tab's widgets and moves values between them and one ShapeFill record owned by
 * the host. Construction leaves the tab empty: Build has to run before the handlers can, because
 * they use m_form without a check. From then on each show copies the record into the controls
 * through UpdateControls, and user actions travel the other way, from a widget signal to a handler
 * that writes the record and emits DefferedUpdate. Colour and opacity each have more than one
 * control, so their handlers also refresh the twin controls.
 */
#include "gui/layerpanels/ShapesFillUI.h"

#include "core/MathHelpers.h"
#include "gui/ColorPalette.h"
#include "gui/ColorSwatches.h"
#include "gui/GradientEdit.h"
#include "gui/GuiSettings.h"
#include "gui/Param.h"
#include "gui/RecentColors.h"
#include "gui/ZorpaShiftAngle.h"
#include "gui/styles/StyleIcons.h"
#include "gui/styles/StyleInterface.h"

#include "core/Settings.h"
#include "core/ZorpaApplication.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace Zorpa::Document {

namespace {

// 1e-6 in single precision, widened: the tolerance of scale and angle.
constexpr double kTolerance = double(1e-6f);

// Ties a gradient type number to the icon of its menu entry.
struct TypeRow
{
    int type;
    const char* icon;
};
// The numbers are stored as they stand in gradientParams.type, and ShowTypeIcon finds the entry by
// comparing them, so the order of the rows affects the menu alone while a changed number would
// alter the meaning of existing records.
const TypeRow kTypes[] = {
    {0, "DocumentFilters/Gradient/gradient_linear"},  {1, "DocumentFilters/Gradient/gradient_radial"},
    {2, "DocumentFilters/Gradient/gradient_angle"},   {3, "DocumentFilters/Gradient/gradient_reflected"},
    {4, "DocumentFilters/Gradient/gradient_diamond"},
};

// The context string has to match the one the translations are filed under; with another one,
// translate() returns the source text unchanged.
QString Tr(const char* text) { return QCoreApplication::translate("ShapesFillUIClass", text); }

QToolButton* ModeButton(QWidget* parent, const char* name)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedSize(30, 30);
    b->setCheckable(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QFrame* Line(QWidget* parent, const char* name)
{
    auto* l = new QFrame(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Plain);
    return l;
}

} // namespace

// The mask keeps the low 24 bits and the alpha byte is then forced to 255. "#FF8000" loses its
// "#", reads as 0xFF8000 and gives red 255, green 128, blue 0; in "80FF0000" the leading 80 is
// dropped and plain red remains. Short text is read as a number, so "12" means 0x000012, and empty
// text fails to parse and gives black.
DataStorage::ColorExchange ColorFromHexText(const QString& text)
{
    QString t = text;
    if (t.startsWith(QLatin1Char('#')))
        t.remove(0, 1);
    bool ok = false;
    const uint v = t.toUInt(&ok, 16);
    const QColor c = ok ? QColor::fromRgb(QRgb(0xFF000000u | (v & 0xFFFFFFu))) : QColor(Qt::black);
    return DataStorage::ColorExchange::FromQColor(c);
}

// QColor::name() leaves the alpha out, so two colours that differ only in opacity get the same
// text. An invalid colour reads "#000000".
QString HexNameOf(const DataStorage::ColorExchange& color)
{
    const QColor c = color.ToQColor();
    return (c.isValid() ? c : QColor(Qt::black)).name();
}

// Creates the widgets and layouts but connects nothing; signals, ranges and icons are added by
// Build. Object names are set because style sheets and lookups by name depend on them.
void ShapesFillUIClass::setupUi(QWidget* tab)
{
    if (tab->objectName().isEmpty())
        tab->setObjectName(QStringLiteral("ShapesFillUIClass"));
    tab->resize(349, 231);
    tab->setMinimumSize(240, 0);
    auto* outer = new QVBoxLayout(tab);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 4, 0, 0);

    auto* modes = new QHBoxLayout();
    rbFillNone = ModeButton(tab, "rbFillNone");
    rbFillSolidColor = ModeButton(tab, "rbFillSolidColor");
    rbFillGradient = ModeButton(tab, "rbFillGradient");
    modes->addWidget(rbFillNone);
    modes->addWidget(rbFillSolidColor);
    modes->addWidget(rbFillGradient);
    modes->addStretch();
    outer->addLayout(modes);
    line_2 = Line(tab, "line_2");
    outer->addWidget(line_2);

    swFillMode = new QStackedWidget(tab);
    swFillMode->setObjectName(QStringLiteral("swFillMode"));
    swFillMode->setMinimumWidth(235);
    // The page is made without a parent; addWidget below hands it to the stacked widget, which
    // then deletes it.
    pageSolidColor = new QWidget();
    pageSolidColor->setObjectName(QStringLiteral("pageSolidColor"));
    auto* grid = new QGridLayout(pageSolidColor);
    label = new QLabel(pageSolidColor);
    label->setObjectName(QStringLiteral("label"));
    solidRecentColors = new GUI::RecentColors(pageSolidColor);
    solidRecentColors->setObjectName(QStringLiteral("solidRecentColors"));
    vSolidlOpacity = new GUI::Param(pageSolidColor);
    vSolidlOpacity->setObjectName(QStringLiteral("vSolidlOpacity"));
    vSolidlOpacity->setMinimumWidth(232);
    bnSolidColor = new GUI::ColorWidget(pageSolidColor);
    bnSolidColor->setObjectName(QStringLiteral("bnSolidColor"));
    bnSolidColor->setFixedSize(65, 65);
    solidColorPalette = new GUI::ColorPalette(pageSolidColor);
    solidColorPalette->setObjectName(QStringLiteral("solidColorPalette"));
    solidColorPalette->setMouseTracking(true);
    solidEditHex = new QLineEdit(pageSolidColor);
    solidEditHex->setObjectName(QStringLiteral("solidEditHex"));
    // Six hexadecimal digits, turned to upper case by the ">" of the mask. The "#" has no place in
    // the mask, which is why ColorFromHexText accepts text without it.
    solidEditHex->setInputMask(QStringLiteral(">HHHHHH"));
    solidEditHex->setMouseTracking(true);
    grid->addWidget(label, 0, 0);
    grid->addWidget(solidRecentColors, 0, 1, Qt::AlignRight);
    grid->addWidget(vSolidlOpacity, 1, 0, 1, 2);
    grid->addWidget(bnSolidColor, 2, 0);
    // The palette spans rows 2 and 3, so it stands beside both the colour button and the
    // hexadecimal field below it.
    grid->addWidget(solidColorPalette, 2, 1, 2, 1);
    grid->addWidget(solidEditHex, 3, 0);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 1);
    swFillMode->addWidget(pageSolidColor);

    pageGradient = new QWidget();
    pageGradient->setObjectName(QStringLiteral("pageGradient"));
    auto* gv = new QVBoxLayout(pageGradient);
    auto* row = new QHBoxLayout();
    bnGrType = new QToolButton(pageGradient);
    bnGrType->setObjectName(QStringLiteral("bnGrType"));
    bnGrType->setFixedSize(30, 30);
    // InstantPopup opens the menu on press, so the button itself has no click action; the choice
    // arrives through its triggered signal with the menu's QAction.
    bnGrType->setPopupMode(QToolButton::InstantPopup);
    bnGrType->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bnGrType->setCheckable(true);
    bnGrType->setFocusPolicy(Qt::NoFocus);
    bnGrReverse = new QToolButton(pageGradient);
    bnGrReverse->setObjectName(QStringLiteral("bnGrReverse"));
    bnGrReverse->setFixedSize(30, 30);
    bnGrReverse->setCheckable(true);
    bnGrReverse->setFocusPolicy(Qt::NoFocus);
    chGrLayerAlign = new QCheckBox(pageGradient);
    chGrLayerAlign->setObjectName(QStringLiteral("chGrLayerAlign"));
    chGrDither = new QCheckBox(pageGradient);
    chGrDither->setObjectName(QStringLiteral("chGrDither"));
    row->addWidget(bnGrType);
    row->addWidget(bnGrReverse);
    row->addWidget(chGrLayerAlign);
    row->addWidget(chGrDither);
    row->addStretch();
    gv->addLayout(row);
    gradientEdit = new GUI::GradientEdit(pageGradient);
    gradientEdit->setObjectName(QStringLiteral("gradientEdit"));
    gradientEdit->setMinimumHeight(24);
    vGrScale = new GUI::Param(pageGradient);
    vGrScale->setObjectName(QStringLiteral("vGrScale"));
    vGrRotate = new GUI::ZorpaAngleParam(pageGradient);
    vGrRotate->setObjectName(QStringLiteral("vGrRotate"));
    vGrSmooth = new GUI::Param(pageGradient);
    vGrSmooth->setObjectName(QStringLiteral("vGrSmooth"));
    vGrOpacity = new GUI::Param(pageGradient);
    vGrOpacity->setObjectName(QStringLiteral("vGrOpacity"));
    gv->addWidget(gradientEdit);
    gv->addWidget(vGrScale);
    gv->addWidget(vGrRotate);
    gv->addWidget(vGrSmooth);
    gv->addWidget(vGrOpacity);
    gv->addStretch();
    swFillMode->addWidget(pageGradient);
    outer->addWidget(swFillMode);

    line = Line(tab, "line");
    outer->addWidget(line);
    auto* foot = new QHBoxLayout();
    foot->addStretch();
    bnDefaultsFill = new QPushButton(tab);
    bnDefaultsFill->setObjectName(QStringLiteral("bnDefaultsFill"));
    bnDefaultsFill->setFocusPolicy(Qt::NoFocus);
    foot->addWidget(bnDefaultsFill);
    outer->addLayout(foot);
    QWidget::setTabOrder(chGrLayerAlign, chGrDither);
    swFillMode->setCurrentWidget(pageSolidColor);
    // Comes last because retranslateUi writes to the widgets created above through their pointers.
    retranslateUi(tab);
}

// Runs once from setupUi and again at a language change, so it sets texts and hints only and
// leaves values alone. The five tool buttons show icons and get an empty text.
void ShapesFillUIClass::retranslateUi(QWidget*)
{
    for (QToolButton* b : {rbFillNone, rbFillSolidColor, rbFillGradient, bnGrType, bnGrReverse})
        b->setText(QString());
    label->setText(Tr("Color"));
    vSolidlOpacity->setLabel(Tr("Opacity"));
    bnSolidColor->setToolTip(Tr("Font Color"));
    bnSolidColor->setStatusTip(Tr("ComponentCurrentColor_HINT"));
    chGrLayerAlign->setText(Tr("Align with Layer"));
    chGrDither->setText(Tr("Dither"));
    vGrScale->setLabel(Tr("Scale"));
    vGrRotate->setText(Tr("Angle"));
    vGrRotate->setStatusTip(Tr("MotionAngle_HINT"));
    vGrSmooth->setLabel(Tr("Smooth"));
    vGrOpacity->setLabel(Tr("Opacity"));
    bnDefaultsFill->setText(Tr("Defaults"));
}

// Keeps the pointer without taking ownership: the record has to outlive the tab. The host may
// still fill the record after this, which is why Build takes initialFill a second time.
ShapesFillUI::ShapesFillUI(ShapeFill* fill) : BaseAutomationUI(nullptr), m_fill(fill)
{
    initialFill = *m_fill;
    // Only the application object of the program has the language signal.
    if (auto* app = qobject_cast<ZorpaApplication*>(QCoreApplication::instance()))
        connect(app, &ZorpaApplication::languageChanged, this, &ShapesFillUI::Retranslate);
}

ShapesFillUI::~ShapesFillUI() = default;

// The snapshot comes first, since the host later compares the layer's fill with it to decide
// whether anything was edited. Controls get their ranges here but not the record's values; those
// arrive with showEvent.
void ShapesFillUI::Build()
{
    initialFill = *m_fill;
    m_form = std::make_unique<ShapesFillUIClass>();
    m_form->setupUi(this);
    ShapesFillUIClass& f = *m_form;
    setMinimumWidth(235);
    Style::SetStyledIcon(f.rbFillNone, QStringLiteral("DocumentFilters/select_no_color_mode"),
                         QStringLiteral("ToolType"));
    Style::SetStyledIcon(f.rbFillSolidColor, QStringLiteral("DocumentFilters/select_solid_mode"),
                         QStringLiteral("ToolType"));
    Style::SetStyledIcon(f.rbFillGradient, QStringLiteral("DocumentFilters/select_gradient_mode"),
                         QStringLiteral("ToolType"));
    f.solidRecentColors->SetCellCount(14);
    {
        const QSignalBlocker block(f.vSolidlOpacity);
        f.vSolidlOpacity->setRange(0, 100);
    }
    f.bnSolidColor->clickMode = 0;

    connect(f.vSolidlOpacity, &GUI::Param::valueChanged, this, &ShapesFillUI::OnOpacity);
    // clicked is used rather than toggled because setChecked() does not emit it, so refreshing the
    // buttons from code cannot be mistaken for a choice by the user.
    for (QToolButton* b : {f.rbFillNone, f.rbFillSolidColor, f.rbFillGradient})
        connect(b, &QToolButton::clicked, this, &ShapesFillUI::OnModeClicked);
    connect(f.bnDefaultsFill, &QPushButton::clicked, this, &ShapesFillUI::OnFillDefaults);
    connect(f.bnSolidColor, &GUI::ColorWidget::colorSelected, this, &ShapesFillUI::OnColorFinished);
    connect(f.solidRecentColors, &GUI::RecentColors::ColorSelected, this, &ShapesFillUI::OnColorFinished);
    // The palette reports in two stages: colorSelected goes to OnColorChanged, which refreshes the
    // display, and colorFinished to OnColorFinished, which writes the record.
    connect(f.solidColorPalette, &GUI::ColorPalette::colorSelected, this, &ShapesFillUI::OnColorChanged);
    connect(f.solidColorPalette, &GUI::ColorPalette::colorFinished, this, &ShapesFillUI::OnColorFinished);
    connect(f.solidEditHex, &QLineEdit::textChanged, this, &ShapesFillUI::onTextChanged);
    connect(f.bnGrType, &QToolButton::triggered, this, &ShapesFillUI::OnGrTypeChanged);
    connect(f.bnGrReverse, &QToolButton::toggled, this, &ShapesFillUI::OnGrReverseChanged);
    connect(f.chGrLayerAlign, &QCheckBox::toggled, this, &ShapesFillUI::OnGrLayerAlignChanged);
    connect(f.chGrDither, &QCheckBox::toggled, this, &ShapesFillUI::OnGrDitherChanged);
    connect(f.gradientEdit, &GUI::GradientEdit::dataChanged, this, &ShapesFillUI::OnGrEditChanged);
    connect(f.vGrScale, &GUI::Param::valueChanged, this, &ShapesFillUI::OnGrScale);
    connect(f.vGrRotate, &GUI::ZorpaAngleParam::finalizedValue, this, &ShapesFillUI::OnGrRotate);
    connect(f.vGrSmooth, &GUI::Param::valueChanged, this, &ShapesFillUI::OnGrSmooth);
    connect(f.vGrOpacity, &GUI::Param::valueChanged, this, &ShapesFillUI::OnOpacity);

    f.bnGrType->setProperty("zorpaShape", QStringLiteral("ToolType"));
    f.bnGrType->setProperty("zorpaIconSize", QSize(26, 26));
    m_typeMenu = new QMenu(f.bnGrType);
    m_typeMenu->setProperty("zorpaIconSize", QSize(26, 26));
    for (const TypeRow& t : kTypes) {
        QAction* a = m_typeMenu->addAction(QString());
        a->setCheckable(true);
        // OnGrTypeChanged reads this property from the triggered action, and ShowTypeIcon uses it
        // to find the entry to check.
        a->setProperty("type", t.type);
        a->setProperty("zorpaIcon", QString::fromLatin1(t.icon));
        a->setIcon(Style::iconByPrefix(QString::fromLatin1(t.icon), QSize(26, 26)));
    }
    f.bnGrType->setMenu(m_typeMenu);
    Style::SetStyledIcon(f.bnGrReverse, QStringLiteral("DocumentFilters/Gradient/reverse_gradient"),
                         QStringLiteral("ToolButton"));
    // Setting a range moves a row's value into it, which the row announces:
    // the record must not hear of it (the controls are filled on show).
    {
        const QSignalBlocker a(f.vGrScale), b(f.vGrSmooth), c(f.vGrOpacity);
        f.vGrScale->setRange(10, 150);
        f.vGrSmooth->setRange(0, 100);
        f.vGrOpacity->setRange(0, 100);
    }
    f.vGrRotate->form().labelAngle->hide();
    m_built = true;
}

// Relies on the mode values being the button positions: 0 none, 1 solid, 2 gradient. The three
// buttons are not in an exclusive group, so this loop is what leaves exactly the matching one
// checked. With no fill the solid page stays in view, so picking a colour or an opacity there can
// switch the fill on.
void ShapesFillUI::UpdateModeButtons()
{
    ShapesFillUIClass& f = *m_form;
    const QToolButton* buttons[3] = {f.rbFillNone, f.rbFillSolidColor, f.rbFillGradient};
    for (int i = 0; i < 3; ++i) {
        QToolButton* b = const_cast<QToolButton*>(buttons[i]);
        const QSignalBlocker block(b);
        b->setChecked(m_fill->mode == i);
    }
    QWidget* want = m_fill->mode == ShapeFill::kGradient ? f.pageGradient : f.pageSolidColor;
    if (f.swFillMode->currentWidget() != want) {
        const QSignalBlocker block(f.swFillMode);
        f.swFillMode->setCurrentWidget(want);
    }
}

// Makes the checkable actions behave as a single choice and copies the chosen entry's look to the
// button. For a type without an entry, the actions are all unchecked and the button keeps its
// former icon.
void ShapesFillUI::ShowTypeIcon(int type)
{
    for (QAction* a : m_typeMenu->actions()) {
        const bool match = a->property("type").toInt() == type;
        if (a->isChecked() != match) {
            const QSignalBlocker block(a);
            a->setChecked(match);
        }
        if (match) {
            QToolButton* b = m_form->bnGrType;
            // The icon's name is copied along with the icon itself, so that the property and the
            // picture on the button stay in agreement.
            b->setProperty("zorpaIcon", a->property("zorpaIcon"));
            b->setIcon(a->icon());
            // QAction::toolTip() falls back on the action's text when no tip was set, so a tip
            // equal to the text is treated as none.
            b->setToolTip(a->toolTip() == a->text() ? QString() : a->toolTip());
            b->setStatusTip(a->statusTip());
        }
    }
}

// Copies the record to the controls of both pages, including the hidden one, so switching pages
// needs no refill. Does nothing before Build. The blockers matter because a rounded display value
// would otherwise return through a handler and overwrite the exact one.
void ShapesFillUI::UpdateControls()
{
    if (!m_form)
        return;
    ShapesFillUIClass& f = *m_form;
    UpdateModeButtons();
    {
        const QSignalBlocker a(f.bnSolidColor), b(f.solidEditHex);
        f.bnSolidColor->setColor(m_fill->color);
        f.solidEditHex->setText(HexNameOf(m_fill->color));
    }
    {
        const QSignalBlocker a(f.vSolidlOpacity);
        f.vSolidlOpacity->setValue(m_fill->gradientParams.opacity);
    }
    ShowTypeIcon(m_fill->gradientParams.type);
    {
        const QSignalBlocker a(f.bnGrReverse), b(f.chGrLayerAlign), c(f.chGrDither), d(f.gradientEdit);
        f.bnGrReverse->setChecked(m_fill->gradientParams.reverse);
        f.chGrLayerAlign->setChecked(m_fill->alignWithLayer);
        f.chGrDither->setChecked(m_fill->gradientParams.dither);
        f.gradientEdit->setGradient(m_fill->gradient);
    }
    {
        const QSignalBlocker a(f.vGrScale), b(f.vGrRotate), c(f.vGrSmooth), d(f.vGrOpacity);
        // The record holds a factor and the row shows percent. Rounding is needed because a stored
        // 0.29 can multiply to just under 29, which a plain cast would show as 28.
        f.vGrScale->setValue(int(RoundHalfAway(m_fill->gradientParams.scale * 100)));
        // The row takes whole degrees and the fraction is cut towards zero: 45.7 shows as 45 and
        // -45.7 as -45. The record keeps its fraction until the row reports a value.
        f.vGrRotate->setValue(int(std::trunc(m_fill->gradientParams.angle)));
        f.vGrSmooth->setValue(m_fill->gradient.smooth);
        f.vGrOpacity->setValue(m_fill->gradientParams.opacity);
    }
}

// The language signal is connected in the constructor, so it can arrive before Build has made the
// form.
void ShapesFillUI::Retranslate()
{
    if (m_form)
        m_form->retranslateUi(this);
}

// Replaces the whole record, mode included, and not just the visible page. initialFill stays as it
// was, so the host still sees the reset as an edit that can be compared or reverted.
void ShapesFillUI::OnFillDefaults()
{
    *m_fill = ShapeFill();
    UpdateControls();
    emit DefferedUpdate();
}

void ShapesFillUI::onTextChanged(QString text) { OnColorFinished(ColorFromHexText(text)); }

void ShapesFillUI::OnModeClicked()
{
    const QObject* s = sender();
    if (s == m_form->rbFillNone)
        m_fill->mode = ShapeFill::kNone;
    else if (s == m_form->rbFillSolidColor)
        m_fill->mode = ShapeFill::kSolid;
    else if (s == m_form->rbFillGradient)
        m_fill->mode = ShapeFill::kGradient;
    // Also needed when the active mode is clicked again: the click has just unchecked its button,
    // and this checks it once more.
    UpdateModeButtons();
    emit DefferedUpdate();
}

// Copies the points and the smoothness one by one instead of assigning the gradient, so whatever
// else the record's gradient holds is kept.
void ShapesFillUI::OnGrEditChanged()
{
    const GradientData& g = m_form->gradientEdit->gradient();
    if (GradientsEqual(g, m_fill->gradient))
        return;
    m_fill->gradient.points = g.points;
    m_fill->gradient.smooth = g.smooth;
    emit DefferedUpdate();
}

// A null action takes the record's own type and so ends at the comparison below.
void ShapesFillUI::OnGrTypeChanged(QAction* action)
{
    const int type = action ? action->property("type").toInt() : m_fill->gradientParams.type;
    if (type == m_fill->gradientParams.type)
        return;
    m_fill->gradientParams.type = type;
    ShowTypeIcon(type);
    emit DefferedUpdate();
}

void ShapesFillUI::OnGrReverseChanged(bool on)
{
    if (on == m_fill->gradientParams.reverse)
        return;
    m_fill->gradientParams.reverse = on;
    emit DefferedUpdate();
}

void ShapesFillUI::OnGrDitherChanged(bool on)
{
    if (on == m_fill->gradientParams.dither)
        return;
    m_fill->gradientParams.dither = on;
    emit DefferedUpdate();
}

// The flag belongs to the fill itself, unlike reverse and dither, which are kept in
// gradientParams.
void ShapesFillUI::OnGrLayerAlignChanged(bool on)
{
    if (on == m_fill->alignWithLayer)
        return;
    m_fill->alignWithLayer = on;
    emit DefferedUpdate();
}

// Clamps to the row's own range, then turns percent into a factor: 75 becomes 0.75, and 200 would
// become 1.5. The tolerance stops a stored value that differs by floating-point noise from
// counting as an edit.
void ShapesFillUI::OnGrScale(int value)
{
    const double scale = std::min(150, std::max(10, value)) / 100.0;
    if (!(std::abs(scale - m_fill->gradientParams.scale) > kTolerance))
        return;
    m_fill->gradientParams.scale = scale;
    emit DefferedUpdate();
}

// Compares whole degrees with the exact stored angle. With 45.7 in the record, a reported 45
// differs by 0.7 and is written, so the fraction is then gone.
void ShapesFillUI::OnGrRotate(int value)
{
    if (!(std::abs(value - m_fill->gradientParams.angle) > kTolerance))
        return;
    m_fill->gradientParams.angle = value;
    emit DefferedUpdate();
}

void ShapesFillUI::OnGrSmooth(int value)
{
    if (value == m_fill->gradient.smooth)
        return;
    m_fill->gradient.smooth = value;
    emit DefferedUpdate();
}

// Serves the opacity rows of both pages, which share one field; sender() tells them apart. Moving
// the solid page's row while there is no fill switches the mode to solid, whereas the gradient
// page's row leaves the mode alone.
void ShapesFillUI::OnOpacity(int value)
{
    const bool fromSolid = sender() == m_form->vSolidlOpacity;
    if (fromSolid && m_fill->mode == ShapeFill::kNone) {
        m_fill->mode = ShapeFill::kSolid;
        UpdateModeButtons();
    }
    if (value == m_fill->gradientParams.opacity)
        return;
    m_fill->gradientParams.opacity = value;
    GUI::Param* other = fromSolid ? m_form->vGrOpacity : m_form->vSolidlOpacity;
    {
        // Without the blocker the other row would call this slot again with itself as the sender.
        const QSignalBlocker block(other);
        other->setValue(value);
    }
    emit DefferedUpdate();
}

// Shows a colour that is still being picked in the button and the hexadecimal field. m_fill->color
// is written by OnColorFinished.
void ShapesFillUI::OnColorChanged(DataStorage::ColorExchange color)
{
    m_form->bnSolidColor->setColor(color);
    {
        // An unblocked setText would run onTextChanged and through it OnColorFinished, turning a
        // passing colour into a final one and adding it to the recent colours.
        const QSignalBlocker block(m_form->solidEditHex);
        m_form->solidEditHex->setText(HexNameOf(color));
    }
    emit DefferedUpdate();
}

// The common end of four inputs: the colour button, the recent colours, the finished palette
// choice and the hexadecimal field. No fill becomes a solid one here, while a gradient fill stays
// a gradient and just has its solid colour replaced.
void ShapesFillUI::OnColorFinished(DataStorage::ColorExchange color)
{
    if (m_fill->mode == ShapeFill::kNone) {
        m_fill->mode = ShapeFill::kSolid;
        UpdateModeButtons();
    }
    if (color.IsEqual(m_fill->color, false))
        return;
    m_fill->color = color;
    {
        const QSignalBlocker block(m_form->solidEditHex);
        m_form->solidEditHex->setText(HexNameOf(color));
    }
    {
        // The button's colorSelected signal is connected to this same slot, so it is kept quiet
        // while it takes the colour.
        const QSignalBlocker block(m_form->bnSolidColor);
        m_form->bnSolidColor->setColor(color);
    }
    // Reached after the equality test, so choosing the current colour again does not touch the
    // recent list. The list is written to the settings in hideEvent.
    m_form->solidRecentColors->PushColor(color);
    emit DefferedUpdate();
}

// Refills at each show, so a record changed while the tab was hidden is displayed correctly.
// Before Build there is no form to fill.
void ShapesFillUI::showEvent(QShowEvent* event)
{
    BaseAutomationUI::showEvent(event);
    if (!m_form)
        return;
    m_form->solidRecentColors->Load(GUI::GuiSettingsGroup(QString()));
    UpdateControls();
}

// Saves the recent colours when the tab goes out of view, and only if the list was modified, so
// merely looking at the tab writes no settings.
void ShapesFillUI::hideEvent(QHideEvent* event)
{
    if (m_form && m_form->solidRecentColors->modified) {
        SettingsGroupRW root = GUI::GuiSettingsGroup(QString());
        m_form->solidRecentColors->Save(root);
    }
    BaseAutomationUI::hideEvent(event);
}

} // namespace Zorpa::Document
