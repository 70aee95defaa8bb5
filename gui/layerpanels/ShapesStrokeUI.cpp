/*
 * Builds the stroke controls and keeps them in step with a ShapeStroke record that the caller owns
 * and this tab reaches through one stored pointer. Build creates and wires the widgets; before it
 * has run, Retranslate, UpdateControls and the show and hide handlers leave the controls alone.
 * showEvent then copies the record into the controls with their signals blocked, while slots such
 * as OnStrokeWidthChanged write a choice back into the record and emit DefferedUpdate. Pen buttons
 * and menu actions carry their record value in a dynamic "type" property, which ties a click to
 * the record and the record to a check mark.
 */
#include "gui/layerpanels/ShapesStrokeUI.h"

#include "gui/ColorPalette.h"
#include "gui/ColorSwatches.h"
#include "gui/GuiSettings.h"
#include "gui/Param.h"
#include "gui/RecentColors.h"
#include "gui/layerpanels/ShapesFillUI.h"
#include "gui/styles/StyleIcons.h"
#include "gui/styles/StyleInterface.h"

#include "core/MeasureUnits.h"
#include "core/Settings.h"
#include "core/ZorpaApplication.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace Zorpa::Document {

namespace {

// One entry of a pen, cap or join menu: the number stored in the stroke record and the icon that
// stands for it.
struct Choice
{
    int value;
    const char* icon;
};
// The values equal Qt::PenStyle from SolidLine (1) to DashDotDotLine (5), and they are what
// penStyle holds. Changing a number here changes the meaning of the records.
const Choice kPenStyles[] = {
    {1, "DocumentFilters/stroke_line"},         {2, "DocumentFilters/stroke_dash"},
    {3, "DocumentFilters/stroke_dot"},          {4, "DocumentFilters/stroke_dash_dot"},
    {5, "DocumentFilters/stroke_dash_dot_dot"},
};
// These equal Qt's FlatCap, SquareCap and RoundCap, so consecutive entries differ by 0x10, not by
// 1. An entry's position in the table is not its value.
const Choice kCaps[] = {
    {0x00, "DocumentFilters/flat_cap"}, {0x10, "DocumentFilters/square_cap"}, {0x20, "DocumentFilters/round_cap"}};
// These equal Qt's MiterJoin, BevelJoin and RoundJoin.
const Choice kJoins[] = {
    {0x00, "DocumentFilters/miter_join"}, {0x40, "DocumentFilters/bevel_join"}, {0x80, "DocumentFilters/round_join"}};

// The context string has to match the one in the translation catalogue. The lookup happens at the
// moment of the call, so a language change shows only once the texts are set again.
QString Tr(const char* text) { return QCoreApplication::translate("ShapesStrokeUIClass", text); }

// The object name is set from the same identifier as the form member. With Qt::NoFocus a click on
// the button leaves the keyboard focus where it was, for instance in the hex field.
QToolButton* Button(QWidget* parent, const char* name, bool checkable)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedSize(30, 30);
    b->setCheckable(checkable);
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

// Makes a menu button look like the entry chosen in its menu. The "zorpaIcon" property travels
// with the icon so that both describe the same picture; if the source lacks the property, the
// invalid QVariant removes it from the button.
void TakeOver(QToolButton* button, const QObject* from, const QIcon& icon, const QString& tip, const QString& status)
{
    button->setProperty("zorpaIcon", from->property("zorpaIcon"));
    button->setIcon(icon);
    button->setToolTip(tip);
    button->setStatusTip(status);
}

} // namespace

// Creates the widgets and layouts only; signals are connected later in Build, so nothing set here
// can reach the record. The widgets are children of the tab and Qt deletes them with it, which is
// why the form holds bare pointers.
void ShapesStrokeUIClass::setupUi(QWidget* tab)
{
    // A name given by the host beforehand is kept.
    if (tab->objectName().isEmpty())
        tab->setObjectName(QStringLiteral("ShapesStrokeUIClass"));
    tab->resize(240, 305);
    tab->setMinimumSize(240, 0);
    auto* outer = new QVBoxLayout(tab);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 4, 0, 0);
    auto* modes = new QHBoxLayout();
    rbStrokeNone = Button(tab, "rbStrokeNone", true);
    rbStrokeSolidColor = Button(tab, "rbStrokeSolidColor", true);
    modes->addWidget(rbStrokeNone);
    modes->addWidget(rbStrokeSolidColor);
    modes->addStretch();
    outer->addLayout(modes);
    line_3 = Line(tab, "line_3");
    outer->addWidget(line_3);

    auto* grid = new QGridLayout();
    label = new QLabel(tab);
    label->setObjectName(QStringLiteral("label"));
    solidRecentColors = new GUI::RecentColors(tab);
    solidRecentColors->setObjectName(QStringLiteral("solidRecentColors"));
    vSolidOpacity = new GUI::Param(tab);
    vSolidOpacity->setObjectName(QStringLiteral("vSolidOpacity"));
    vSolidOpacity->setMinimumWidth(232);
    bnSolidColor = new GUI::ColorWidget(tab);
    bnSolidColor->setObjectName(QStringLiteral("bnSolidColor"));
    bnSolidColor->setFixedSize(65, 65);
    solidColorPalette = new GUI::ColorPalette(tab);
    solidColorPalette->setObjectName(QStringLiteral("solidColorPalette"));
    solidColorPalette->setMouseTracking(true);
    solidEditHex = new QLineEdit(tab);
    solidEditHex->setObjectName(QStringLiteral("solidEditHex"));
    // Six hexadecimal digits, turned to upper case as they are typed.
    solidEditHex->setInputMask(QStringLiteral(">HHHHHH"));
    solidEditHex->setMouseTracking(true);
    grid->addWidget(label, 0, 0);
    grid->addWidget(solidRecentColors, 0, 1, Qt::AlignRight);
    grid->addWidget(vSolidOpacity, 1, 0, 1, 2);
    grid->addWidget(bnSolidColor, 2, 0);
    // The palette spans rows 2 and 3 of the right column, beside the colour button in row 2 and
    // the hex field in row 3.
    grid->addWidget(solidColorPalette, 2, 1, 2, 1);
    grid->addWidget(solidEditHex, 3, 0);
    outer->addLayout(grid);

    auto* widthBox = new QVBoxLayout();
    vStrokeWidth = new GUI::Param(tab);
    vStrokeWidth->setObjectName(QStringLiteral("vStrokeWidth"));
    widthBox->addWidget(vStrokeWidth);
    outer->addLayout(widthBox);

    auto* styles = new QHBoxLayout();
    bnStrokeCapStyle = Button(tab, "bnStrokeCapStyle", true);
    bnStrokeJoinStyle = Button(tab, "bnStrokeJoinStyle", true);
    bnStrokeStyle = new QToolButton(tab);
    bnStrokeStyle->setObjectName(QStringLiteral("bnStrokeStyle"));
    bnStrokeStyle->setMinimumSize(18, 18);
    bnStrokeStyle->setFocusPolicy(Qt::NoFocus);
    for (QToolButton* b : {bnStrokeCapStyle, bnStrokeJoinStyle, bnStrokeStyle}) {
        b->setPopupMode(QToolButton::InstantPopup);
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        styles->addWidget(b);
    }
    styles->addStretch();
    outer->addLayout(styles);
    outer->addStretch();
    line_2 = Line(tab, "line_2");
    outer->addWidget(line_2);
    auto* foot = new QHBoxLayout();
    foot->addStretch();
    bnDefaultsStroke = new QPushButton(tab);
    bnDefaultsStroke->setObjectName(QStringLiteral("bnDefaultsStroke"));
    bnDefaultsStroke->setFocusPolicy(Qt::NoFocus);
    foot->addWidget(bnDefaultsStroke);
    outer->addLayout(foot);
    // Has to come last, because it dereferences widgets created throughout this method.
    retranslateUi(tab);
}

void ShapesStrokeUIClass::retranslateUi(QWidget*)
{
    for (QToolButton* b : {rbStrokeNone, rbStrokeSolidColor, bnStrokeCapStyle, bnStrokeJoinStyle, bnStrokeStyle})
        b->setText(QString());
    label->setText(Tr("Color"));
    vSolidOpacity->setLabel(Tr("Opacity"));
    bnSolidColor->setToolTip(Tr("Font Color"));
    bnSolidColor->setStatusTip(Tr("ComponentCurrentColor_HINT"));
    vStrokeWidth->setLabel(Tr("Width"));
    bnDefaultsStroke->setText(Tr("Defaults"));
}

// Keeps the pointer, not a copy, so the record must outlive this tab. No widgets exist yet: a
// language change may arrive before Build, and Retranslate checks for that.
ShapesStrokeUI::ShapesStrokeUI(ShapeStroke* stroke) : BaseAutomationUI(nullptr), m_stroke(stroke)
{
    initialStroke = *m_stroke;
    // Only the application object of the program has the language signal.
    if (auto* app = qobject_cast<ZorpaApplication*>(QCoreApplication::instance()))
        connect(app, &ZorpaApplication::languageChanged, this, &ShapesStrokeUI::Retranslate);
}

ShapesStrokeUI::~ShapesStrokeUI() = default;

// Meant to run once per tab: it installs a layout on the widget and appends to m_styleButtons, so
// a second run would leave pointers to two sets of pen buttons.
void ShapesStrokeUI::Build()
{
    // Taken again because the caller may have filled the record after constructing the tab; this
    // is the state later edits can be compared with.
    initialStroke = *m_stroke;
    m_form = std::make_unique<ShapesStrokeUIClass>();
    m_form->setupUi(this);
    ShapesStrokeUIClass& f = *m_form;
    setMinimumWidth(235);
    Style::SetStyledIcon(f.rbStrokeNone, QStringLiteral("DocumentFilters/select_no_color_mode"),
                         QStringLiteral("ToolType"));
    Style::SetStyledIcon(f.rbStrokeSolidColor, QStringLiteral("DocumentFilters/select_solid_mode"),
                         QStringLiteral("ToolType"));

    for (QToolButton* b : {f.rbStrokeNone, f.rbStrokeSolidColor})
        connect(b, &QToolButton::clicked, this, &ShapesStrokeUI::OnModeClicked);
    connect(f.bnDefaultsStroke, &QPushButton::clicked, this, &ShapesStrokeUI::OnStrokeDefaults);
    connect(f.vSolidOpacity, &GUI::Param::valueChanged, this, &ShapesStrokeUI::OnOpacity);
    connect(f.bnSolidColor, &GUI::ColorWidget::colorSelected, this, &ShapesStrokeUI::OnColorFinished);
    connect(f.solidRecentColors, &GUI::RecentColors::ColorSelected, this, &ShapesStrokeUI::OnColorFinished);
    connect(f.solidColorPalette, &GUI::ColorPalette::colorSelected, this, &ShapesStrokeUI::OnColorChanged);
    connect(f.solidColorPalette, &GUI::ColorPalette::colorFinished, this, &ShapesStrokeUI::OnColorFinished);
    connect(f.solidEditHex, &QLineEdit::textChanged, this, &ShapesStrokeUI::onTextChanged);
    // QToolButton passes on the triggered signal of its menu's actions, so this one connection
    // serves the whole menu, although the menu is attached further down.
    connect(f.bnStrokeCapStyle, &QToolButton::triggered, this, &ShapesStrokeUI::OnStrokeCapStyleChanged);
    connect(f.bnStrokeJoinStyle, &QToolButton::triggered, this, &ShapesStrokeUI::OnStrokeJoinStyleChanged);
    connect(f.vStrokeWidth, &GUI::Param::valueChanged, this, &ShapesStrokeUI::OnStrokeWidthChanged);

    f.solidRecentColors->SetCellCount(14);
    f.bnSolidColor->clickMode = 0;
    {
        // Moving a value into a new range is announced: not to the record.
        const QSignalBlocker block(f.vSolidOpacity);
        f.vSolidOpacity->setRange(0, 100);
    }

    // Pen styles: a menu holding one widget of five buttons.
    f.bnStrokeStyle->setProperty("zorpaShape", QStringLiteral("ToolType"));
    m_styleMenu = new QMenu(f.bnStrokeStyle);
    m_styleMenu->setProperty("zorpaIconSize", QSize(30, 30));
    auto* holder = new QWidget(m_styleMenu);
    auto* box = new QVBoxLayout(holder);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(2);
    for (const Choice& c : kPenStyles) {
        auto* b = new QToolButton(holder);
        b->setProperty("type", c.value);
        Style::SetStyledIcon(b, QString::fromLatin1(c.icon), QStringLiteral("ToolType"));
        b->setMinimumSize(30, 30);
        b->setCheckable(true);
        connect(b, &QToolButton::clicked, this, &ShapesStrokeUI::OnStrokeStyleChanged);
        // A click on a widget inside a QWidgetAction does not trigger the action, so the menu
        // would stay open without this connection.
        connect(b, &QToolButton::clicked, m_styleMenu, &QMenu::hide);
        box->addWidget(b);
        m_styleButtons.push_back(b);
    }
    auto* widgetAction = new QWidgetAction(m_styleMenu);
    // The widget is set before the action joins the menu, since the menu asks for it when the
    // action is added. The action then owns the holder.
    widgetAction->setDefaultWidget(holder);
    m_styleMenu->addAction(widgetAction);
    f.bnStrokeStyle->setMenu(m_styleMenu);

    // The array arrives as a bare pointer, so n must equal its length; kCaps and kJoins have 3
    // entries each. The menu is a child of its button and is deleted with it.
    auto makeMenu = [](QToolButton* button, const Choice* choices, int n) {
        button->setProperty("zorpaShape", QStringLiteral("ToolType"));
        button->setProperty("zorpaIconSize", QSize(30, 30));
        auto* menu = new QMenu(button);
        menu->setProperty("zorpaIconSize", QSize(30, 30));
        for (int i = 0; i < n; ++i) {
            QAction* a = menu->addAction(QString());
            a->setCheckable(true);
            a->setProperty("type", choices[i].value);
            a->setProperty("zorpaIcon", QString::fromLatin1(choices[i].icon));
            a->setIcon(Style::iconByPrefix(QString::fromLatin1(choices[i].icon), QSize(30, 30)));
        }
        button->setMenu(menu);
        return menu;
    };
    m_capMenu = makeMenu(f.bnStrokeCapStyle, kCaps, 3);
    m_joinMenu = makeMenu(f.bnStrokeJoinStyle, kJoins, 3);
    {
        // The slot is already connected. If the new minimum of 1 moved the value, an unblocked
        // signal would run OnStrokeWidthChanged, which overwrites the width and turns a stroke of
        // mode 0 on.
        const QSignalBlocker block(f.vStrokeWidth);
        f.vStrokeWidth->setRange(1, 1000);
    }
    Retranslate();
}

// Called first by the slots that edit a property. It acts only on mode 0, so a stroke that is
// already on keeps its mode, and it emits nothing itself.
void ShapesStrokeUI::SwitchOn()
{
    if (m_stroke->mode == 0) {
        m_stroke->mode = 1;
        UpdateModeButtons();
    }
}

// The two buttons are checkable but not in an exclusive group, so a click only toggles the clicked
// one. Setting both from the record restores the pair: clicking the solid button while mode is 1
// unchecks it, and this checks it again.
void ShapesStrokeUI::UpdateModeButtons()
{
    const QSignalBlocker a(m_form->rbStrokeNone), b(m_form->rbStrokeSolidColor);
    m_form->rbStrokeNone->setChecked(m_stroke->mode == 0);
    m_form->rbStrokeSolidColor->setChecked(m_stroke->mode == 1);
}

// Visits all pen buttons, since nothing else unchecks the previous one. For style 3 the third
// button is checked and its icon moves to bnStrokeStyle; a style missing from kPenStyles leaves
// all unchecked and the menu button's icon as it was.
void ShapesStrokeUI::ShowStyle(int style)
{
    for (QToolButton* b : m_styleButtons) {
        const bool match = b->property("type").toInt() == style;
        const QSignalBlocker block(b);
        b->setChecked(match);
        if (match)
            TakeOver(m_form->bnStrokeStyle, b, b->icon(), b->toolTip(), b->statusTip());
    }
}

// The counterpart of ShowStyle for menus of plain actions. With the cap menu and value 0x20 only
// the third action ends up checked, and the button takes the round cap icon.
void ShapesStrokeUI::ShowChoice(QMenu* menu, QToolButton* button, int value)
{
    for (QAction* a : menu->actions()) {
        const bool match = a->property("type").toInt() == value;
        if (a->isChecked() != match) {
            const QSignalBlocker block(a);
            a->setChecked(match);
        }
        if (match)
            TakeOver(button, a, a->icon(), QString(), a->statusTip());
    }
}

// Copies the record into the controls, never the other way. The blockers are essential: setting
// the text or a value would otherwise call the editing slots, and merely showing a stroke of mode
// 0 would switch it on.
void ShapesStrokeUI::UpdateControls()
{
    if (!m_form)
        return;
    ShapesStrokeUIClass& f = *m_form;
    UpdateModeButtons();
    {
        const QSignalBlocker a(f.bnSolidColor), b(f.solidEditHex), c(f.vSolidOpacity);
        f.bnSolidColor->setColor(m_stroke->color);
        f.solidEditHex->setText(HexNameOf(m_stroke->color));
        f.vSolidOpacity->setValue(m_stroke->opacity);
    }
    ShowStyle(m_stroke->penStyle);
    ShowChoice(m_capMenu, f.bnStrokeCapStyle, m_stroke->capStyle);
    ShowChoice(m_joinMenu, f.bnStrokeJoinStyle, m_stroke->joinStyle);
    const QSignalBlocker w(f.vStrokeWidth);
    f.vStrokeWidth->setValue(m_stroke->width);
}

void ShapesStrokeUI::Retranslate()
{
    if (!m_form)
        return;
    m_form->vStrokeWidth->setSuffix(UnitLabel(QStringLiteral("px")));
    m_form->retranslateUi(this);
    for (QToolButton* b : m_styleButtons)
        b->setText(QString());
}

// Overwrites the record in place, so the caller's object stays the one being edited. initialStroke
// is left alone and still holds the state from before.
void ShapesStrokeUI::OnStrokeDefaults()
{
    *m_stroke = ShapeStroke();
    UpdateControls();
    emit DefferedUpdate();
}

// Relies on sender(), so it must be reached through a signal; called directly, it leaves the mode
// unchanged.
void ShapesStrokeUI::OnModeClicked()
{
    if (sender() == m_form->rbStrokeNone)
        m_stroke->mode = 0;
    else if (sender() == m_form->rbStrokeSolidColor)
        m_stroke->mode = 1;
    UpdateModeButtons();
    emit DefferedUpdate();
}

void ShapesStrokeUI::OnColorChanged(DataStorage::ColorExchange color)
{
    m_form->bnSolidColor->setColor(color);
    {
        const QSignalBlocker block(m_form->solidEditHex);
        m_form->solidEditHex->setText(HexNameOf(color));
    }
    emit DefferedUpdate();
}

void ShapesStrokeUI::OnColorFinished(DataStorage::ColorExchange color)
{
    SwitchOn();
    // Stops a repeated colour from being pushed to the recent colours again.
    if (color.IsEqual(m_stroke->color, false))
        return;
    {
        const QSignalBlocker block(m_form->bnSolidColor);
        m_form->bnSolidColor->setColor(color);
    }
    m_stroke->color = color;
    {
        // Without the blocker the new text would come back through onTextChanged into this same
        // slot.
        const QSignalBlocker block(m_form->solidEditHex);
        m_form->solidEditHex->setText(HexNameOf(color));
    }
    m_form->solidRecentColors->PushColor(color);
    emit DefferedUpdate();
}

void ShapesStrokeUI::OnOpacity(int value)
{
    SwitchOn();
    if (value == m_stroke->opacity)
        return;
    m_stroke->opacity = value;
    emit DefferedUpdate();
}

void ShapesStrokeUI::OnStrokeWidthChanged(int value)
{
    SwitchOn();
    if (value == m_stroke->width)
        return;
    m_stroke->width = value;
    emit DefferedUpdate();
}

// One slot serves the five pen buttons and tells them apart by "type". Clicking the dotted button
// while the record holds 1 reads 3, stores it and lets ShowStyle move the check mark and icon.
void ShapesStrokeUI::OnStrokeStyleChanged()
{
    SwitchOn();
    const QObject* s = sender();
    if (!s)
        return;
    const int style = s->property("type").toInt();
    if (style == m_stroke->penStyle)
        return;
    m_stroke->penStyle = style;
    ShowStyle(style);
    emit DefferedUpdate();
}

void ShapesStrokeUI::OnStrokeCapStyleChanged(QAction* action)
{
    SwitchOn();
    // A null action stands for the current style and so ends at the comparison below.
    const int v = action ? action->property("type").toInt() : m_stroke->capStyle;
    if (v == m_stroke->capStyle)
        return;
    m_stroke->capStyle = v;
    ShowChoice(m_capMenu, m_form->bnStrokeCapStyle, v);
    emit DefferedUpdate();
}

void ShapesStrokeUI::OnStrokeJoinStyleChanged(QAction* action)
{
    SwitchOn();
    const int v = action ? action->property("type").toInt() : m_stroke->joinStyle;
    if (v == m_stroke->joinStyle)
        return;
    m_stroke->joinStyle = v;
    ShowChoice(m_joinMenu, m_form->bnStrokeJoinStyle, v);
    emit DefferedUpdate();
}

// Typed colours take the same path as picked ones.
void ShapesStrokeUI::onTextChanged(QString text) { OnColorFinished(ColorFromHexText(text)); }

// The controls receive their values here, not in Build, so changes made to the record while the
// tab was hidden appear when it is shown again.
void ShapesStrokeUI::showEvent(QShowEvent* event)
{
    BaseAutomationUI::showEvent(event);
    if (!m_form)
        return;
    m_form->solidRecentColors->Load(GUI::GuiSettingsGroup(QString()));
    UpdateControls();
}

// Settings are written only if the list of recent colours was modified.
void ShapesStrokeUI::hideEvent(QHideEvent* event)
{
    if (m_form && m_form->solidRecentColors->modified) {
        SettingsGroupRW root = GUI::GuiSettingsGroup(QString());
        m_form->solidRecentColors->Save(root);
    }
    BaseAutomationUI::hideEvent(event);
}

} // namespace Zorpa::Document
