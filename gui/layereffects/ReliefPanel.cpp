// The relief effect panel. See ReliefPanel.h.
#include "gui/layereffects/ReliefPanel.h"

#include "core/SignalBlocker.h"
#include "document/LayerCombinerCombo.h"
#include "document/layereffects/EffectKinds.h"
#include "document/layereffects/ReliefEffects.h"
#include "gui/ColorSwatches.h"
#include "gui/Param.h"
#include "gui/ZorpaShiftAngle.h"
#include "gui/layereffects/EffectPanelRows.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace Zorpa::Document {

namespace {

using DataStorage::ColorExchange;

// The context for the texts set at construction; the per-kind title set in start uses
// "EmbossEffect" instead.
constexpr const char* kContext = "EmbossUIClass";

QString Tr(const char* text) { return EffectPanelText(kContext, text); }

// The rows after the two blend rows.
const std::vector<PanelRow> kReliefRows = {
    {RowKind::kDirection, "isUp", "btnUp", "Direction"},
    {RowKind::kSlider, "Smooth", "slSmooth", "Smooth"},
    {RowKind::kSlider, "Size", "slSize", "Size"},
    {RowKind::kAngle, "Angle", "slAngle", "Angle"},
    {RowKind::kSlider, "Altitude", "slAltitude", "Altitude"},
    {RowKind::kSlider, "Depth", "slDepth", "Depth"},
    {RowKind::kSlider, "Border", "slBorder", "Border"},
    {RowKind::kHiddenPositions, "Position", "cbPosition", "Position"},
};

// Returns the combo and hands the label back through the reference, since the constructor sets the
// label's text later. Both widgets are children of the group, which deletes them.
QComboBox* ModeRow(EffectPanelForm& f, QLabel*& label, const char* labelName, const char* comboName)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    label = new QLabel(f.group);
    label->setObjectName(QString::fromLatin1(labelName));
    auto* combo = new QComboBox(f.group);
    combo->setObjectName(QString::fromLatin1(comboName));
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    combo->setIconSize(QSize(0, 0));
    row->addWidget(label);
    row->addWidget(combo);
    f.rows->addLayout(row);
    // Filled while nothing is connected yet, so the index changes this causes reach no handler.
    // The items' data must hold the modes, as ChangeReliefMode reads them from there.
    FillBlendModeCombo(combo, false, true, kModeNormal);
    return combo;
}

// An opacity row with its swatch inside the row's own layout.
GUI::Param* OpacityRow(EffectPanelForm& f, const char* name, GUI::ColorWidget*& swatch, const char* swatchName)
{
    GUI::Param* row = AddParamRow(f, name);
    // A child of the row, so it is deleted along with it.
    swatch = new GUI::ColorWidget(row);
    swatch->setObjectName(QString::fromLatin1(swatchName));
    swatch->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    swatch->setMinimumSize(48, 20);
    swatch->setFixedWidth(48);
    swatch->setCursor(Qt::PointingHandCursor);
    // Without a caption layout the swatch still exists and can be connected, but no layout places
    // it.
    if (QHBoxLayout* own = row->captionLayout()) {
        // Puts the swatch at index 2, or at the end if there are fewer items: with one item min(2,
        // 1) gives 1, with four it gives 2.
        own->insertWidget(std::min(2, own->count()), swatch);
        own->setSpacing(6);
    }
    SetUpSwatch(swatch);
    // The maximum has to stay 100, because ChangeReliefOpacity divides by a fixed 100.
    row->setRange(0, 100);
    row->setSuffix(QStringLiteral("%"));
    return row;
}

} // namespace

// Rows appear in the order they are created: highlight mode and opacity, shadow mode and opacity,
// then kReliefRows. Signals are connected last, after texts and ranges are set, so the set-up
// causes no edits.
EmbossUI::EmbossUI(const UIContext& place, const ReliefParams& defaults, QWidget* parent)
    : BaseAutomationUI(parent), m_session(place), m_defaults(defaults), m_rows(new FieldRows<BaseEmboss>)
{
    BuildEffectForm(this, m_form, kContext, "groupBox", "", 250, 314, 250, false);
    // This panel edits two blends, so it makes its own pair of combos and swatches and leaves the
    // form's single mode and colour controls unused.
    m_highlightMode = ModeRow(m_form, m_highlightLabel, "label", "cbBlendMode");
    m_highlightOpacity = OpacityRow(m_form, "slHighlightOpacity", m_highlightColour, "highlightColor");
    m_shadowMode = ModeRow(m_form, m_shadowLabel, "label_3", "cbShadowMode");
    m_shadowOpacity = OpacityRow(m_form, "slShadowOpacity", m_shadowColour, "shadowColor");
    m_rows->Add(m_form, this, kReliefRows);

    // A starting title, which start replaces once the kind is known.
    m_form.group->setTitle(Tr("Emboss"));
    m_highlightLabel->setText(Tr("Highlight Mode"));
    m_highlightOpacity->setLabel(Tr("Highlight Opacity"));
    m_shadowLabel->setText(Tr("Shadow Mode"));
    m_shadowOpacity->setLabel(Tr("Shadow Opacity"));
    m_highlightColour->setStatusTip(Tr("ComponentCurrentColor_HINT"));
    m_shadowColour->setStatusTip(Tr("ComponentCurrentColor_HINT"));
    m_form.defaults->setText(Tr("Default"));
    m_rows->SetUp(kContext, kReliefRows);

    const auto comboIndex = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(m_highlightMode, comboIndex, this, &EmbossUI::OnBlendModeChanged);
    connect(m_shadowMode, comboIndex, this, &EmbossUI::OnShadowModeChanged);
    connect(m_highlightOpacity, &GUI::Param::valueChanged, this, &EmbossUI::OnHlOpacityChanged);
    connect(m_shadowOpacity, &GUI::Param::valueChanged, this, &EmbossUI::OnShOpacityChanged);
    connect(m_highlightColour, &GUI::ColorWidget::colorChanged, this, &EmbossUI::OnHlColorChanged);
    connect(m_shadowColour, &GUI::ColorWidget::colorChanged, this, &EmbossUI::OnShColorChanged);
    // The flag makes these rows process change notifications at once, as ChangeRelief does for the
    // blend controls.
    m_rows->Connect(this, m_session, true);
    connect(m_form.defaults, &QPushButton::pressed, this, &EmbossUI::OnDefaultPressed);
}

EmbossUI::~EmbossUI() = default;

// Used both by start and after the defaults are put back. All controls are blocked first, since
// the setters would otherwise call the handlers below and edit the record being shown.
void EmbossUI::RefreshControls(const ReliefParams& p)
{
    QList<QObject*> controls{m_highlightMode, m_highlightOpacity, m_shadowMode,
                             m_shadowOpacity, m_highlightColour,  m_shadowColour};
    controls << m_rows->Controls();
    const auto blocked = BlockSignalsList(controls);
    m_highlightMode->setCurrentIndex(IndexOfMode(m_highlightMode, ModeOf(p.highlight)));
    // Relies on the default scale of OpacityPercent, which must agree with the rows' 0 to 100
    // range.
    m_highlightOpacity->setValue(OpacityPercent(OpacityOf(p.highlight)));
    m_shadowMode->setCurrentIndex(IndexOfMode(m_shadowMode, ModeOf(p.shadow)));
    m_shadowOpacity->setValue(OpacityPercent(OpacityOf(p.shadow)));
    m_highlightColour->setColor(p.highlightColour);
    m_shadowColour->setColor(p.shadowColour);
    m_rows->Show(p);
}

void EmbossUI::start(WorkSpace* ws)
{
    m_session.Start(ws);
    const auto* e = qobject_cast<const BaseEmboss*>(m_session.Current());
    // With no relief effect to edit, the title and controls keep their state from construction.
    if (!e)
        return;
    const int kind = e->GetEffectType();
    // One class serves three kinds, so the title follows the type number: a bevel looks up
    // "Bevel". For another number the pointer is null and the existing title stays.
    const char* title = kind == kEffectEmboss  ? "BaseEmboss"
                        : kind == kEffectBevel ? "Bevel"
                        : kind == kEffectScarf ? "Scarf"
                                               : nullptr;
    if (title)
        m_form.group->setTitle(EffectPanelText("EmbossEffect", title));
    RefreshControls(e->Params());
}

void EmbossUI::accept(bool apply) { m_session.Accept(*this, apply); }

namespace {

// Lifts a test and a setter on the record to the effect level that the session works with. The
// test reads through Params; ParamsForWrite is called only in the setter.
template <class Same, class Set>
void ChangeRelief(EffectEditSession& s, Same same, Set set)
{
    s.Change<BaseEmboss>([&](const BaseEmboss& e) { return same(e.Params()); },
                         [&](BaseEmboss& e) { set(e.ParamsForWrite()); }, true);
}

} // namespace

namespace {

// The highlight's or the shadow's blend, by the record's member.
using ReliefCombiner = LayerCombiner::ptr_t ReliefParams::*;

// The member pointer selects the highlight or the shadow, so one function serves both combos.
void ChangeReliefMode(EffectEditSession& s, QComboBox* combo, int index, ReliefCombiner c)
{
    // An index of -1 means no current item; its data would read as mode 0.
    if (index < 0)
        return;
    const int mode = combo->itemData(index).toInt();
    ChangeRelief(
        s, [&](const ReliefParams& p) { return ModeOf(p.*c) == mode; },
        [&](ReliefParams& p) { OwnCombiner(p.*c).SetMode(mode); });
}

// The opacity rows compare in whole percent.
void ChangeReliefOpacity(EffectEditSession& s, int value, ReliefCombiner c)
{
    // A stored 0.503 that reads as 50 percent is left alone when the row reports 50, while 51
    // writes 0.51.
    ChangeRelief(
        s, [&](const ReliefParams& p) { return OpacityPercent(OpacityOf(p.*c)) == value; },
        [&](ReliefParams& p) { OwnCombiner(p.*c).SetOpacity(float(value) / 100.0f); });
}

// Takes a pointer to the colour member, as the swatches' colours lie beside the combiners in the
// record, not inside them.
void ChangeReliefColour(EffectEditSession& s, const ColorExchange& colour, ColorExchange ReliefParams::*member)
{
    ChangeRelief(
        s, [&](const ReliefParams& p) { return (p.*member).IsEqual(colour, false); },
        [&](ReliefParams& p) { p.*member = colour; });
}

} // namespace

// The combo goes along with the index because the mode has to be read from the item's data.
void EmbossUI::OnBlendModeChanged(int index)
{
    ChangeReliefMode(m_session, m_highlightMode, index, &ReliefParams::highlight);
}

void EmbossUI::OnShadowModeChanged(int index)
{
    ChangeReliefMode(m_session, m_shadowMode, index, &ReliefParams::shadow);
}

void EmbossUI::OnHlOpacityChanged(int value) { ChangeReliefOpacity(m_session, value, &ReliefParams::highlight); }

// Highlight and shadow are told apart only by the member pointer, which must match the control
// connected to the handler.
void EmbossUI::OnShOpacityChanged(int value) { ChangeReliefOpacity(m_session, value, &ReliefParams::shadow); }

void EmbossUI::OnHlColorChanged(ColorExchange colour)
{
    ChangeReliefColour(m_session, colour, &ReliefParams::highlightColour);
}

void EmbossUI::OnShColorChanged(ColorExchange colour)
{
    ChangeReliefColour(m_session, colour, &ReliefParams::shadowColour);
}

// Puts back the record given at construction, which came from the effect the panel was made for.
// The controls follow only if PutDefaults returns true, and their signals are blocked meanwhile,
// so nothing is written twice.
void EmbossUI::OnDefaultPressed()
{
    if (PutDefaults<BaseEmboss>(m_session, m_defaults))
        RefreshControls(m_defaults);
}

} // namespace Zorpa::Document
