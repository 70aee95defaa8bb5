// The seven one-colour layer-effect panels: one row list per kind, bound
// to the fields of the kind's record. See EffectPanels.h.
#include "gui/layereffects/EffectPanels.h"

#include "core/SignalBlocker.h"
#include "document/layereffects/ColorOverlay.h"
#include "document/layereffects/ColorStroke.h"
#include "document/layereffects/EffectKinds.h"
#include "document/layereffects/GlowEffects.h"
#include "document/layereffects/ReliefEffects.h"
#include "document/layereffects/Satin.h"
#include "document/layereffects/ShadowEffects.h"
#include "gui/ColorSwatches.h"
#include "gui/Param.h"
#include "gui/ZorpaShiftAngle.h"
#include "gui/layereffects/EffectPanelRows.h"
#include "gui/layereffects/ReliefPanel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace Zorpa::Document {

namespace {

using DataStorage::ColorExchange;

// Hands the session two functions: one tells whether the record already holds the picked mode, the
// other writes it. The mode comes from the combo item's data rather than from its row, so the
// order of the items can change without changing what is stored.
template <class E>
void ChangeMode(EffectEditSession& s, QComboBox* combo, int index, bool notify)
{
    // Qt reports index -1 when a combo box has no current item. Its item data would be an invalid
    // variant, which toInt turns into 0, and that 0 would be written as if the user had picked a
    // mode.
    if (index < 0)
        return;
    const int mode = combo->itemData(index).toInt();
    s.Change<E>([&](const E& e) { return ModeOf(e.Params().combiner) == mode; },
                [&](E& e) { OwnCombiner(e.ParamsForWrite().combiner).SetMode(mode); }, notify);
}

// Turns the row's position into the 0 to 1 opacity of the combiner. The comparison is an exact one
// between floats: a stored 0.503 differs from the 0.5 of position 50, so reporting 50 counts as a
// change. The relief panel compares in whole percent instead.
template <class E>
void ChangeOpacity(EffectEditSession& s, GUI::Param* row, int value, bool notify)
{
    // Both operands are converted before dividing, because an integer division would give 0 for
    // every position below the maximum. With the range 0 to 100, position 35 gives 0.35. The
    // maximum must not be 0, so SetUpOpacity has to run before the row is connected.
    const float x = std::clamp(float(value) / float(row->maximum()), 0.0f, 1.0f);
    s.Change<E>([&](const E& e) { return OpacityOf(e.Params().combiner) == x; },
                [&](E& e) { OwnCombiner(e.ParamsForWrite().combiner).SetOpacity(x); }, notify);
}

template <class E>
void ChangeColour(EffectEditSession& s, const ColorExchange& colour, bool notify)
{
    s.Change<E>([&](const E& e) { return e.Params().colour.IsEqual(colour, false); },
                [&](E& e) { e.ParamsForWrite().colour = colour; }, notify);
}

// qobject_cast gives null both when there is no current effect and when it is of another class, so
// callers need to test just this one result.
template <class E>
const E* EffectOf(const EffectEditSession& s)
{
    return qobject_cast<const E*>(s.Current());
}

// The blend row, the opacity row and the swatch shown from a record.
void ShowBlend(const EffectPanelForm& f, GUI::Param* opacity, const LayerCombiner::ptr_t& c,
               const ColorExchange& colour)
{
    // Goes from mode to combo row, the reverse of the item data lookup in ChangeMode.
    f.mode->setCurrentIndex(IndexOfMode(f.mode, ModeOf(c)));
    // Scaled by the row's own maximum, as the division in ChangeOpacity is; the two must use the
    // same scale or a shown value would be written back as a different one.
    opacity->setValue(OpacityPercent(OpacityOf(c), opacity->maximum()));
    f.colour->setColor(colour);
}

// The maximum set here is also the divisor in ChangeOpacity and the scale in ShowBlend, so a new
// range needs no change there.
void SetUpOpacity(GUI::Param* row)
{
    row->setRange(0, 100);
    row->setSuffix(QStringLiteral("%"));
}

// The opacity row is a separate parameter because it is not one of the form's members: the panel
// adds it after the form is built.
void CommonTexts(const EffectPanelForm& f, const char* context, const char* title, GUI::Param* opacity)
{
    f.group->setTitle(EffectPanelText(context, title));
    f.modeLabel->setText(EffectPanelText(context, "Blend Mode"));
    f.colourLabel->setText(EffectPanelText(context, "Color"));
    f.colour->setStatusTip(EffectPanelText(context, "ComponentCurrentColor_HINT"));
    opacity->setLabel(EffectPanelText(context, "Opacity"));
    f.defaults->setText(EffectPanelText(context, "Default"));
}

// A kind's form. notify: whether each change processes the accumulated
// change notifications at once.
struct PanelLayout
{
    // Looked up together with each text of the panel, so the same key, such as "Opacity", can have
    // its own wording in each kind.
    const char* context;
    const char* title;
    // Not unique among the kinds: five layouts use "groupBox_DropShadow", and satin and colour
    // stroke share "satinColor". A search by object name has to start from the panel wanted.
    const char* groupName;
    const char* colourName;
    int width, height, minimumWidth;
    bool shrinkHeight; // size policy Preferred / Maximum
    bool notify;
    // Placed below the opacity row in this order. The list may be empty, as it is for the colour
    // overlay, which then has just the blend, opacity and colour controls.
    std::vector<PanelRow> rows;
};

// The values are matched to PanelLayout's fields by position: here 250 is the width, 223 the
// height, 0 the minimum width, and the two flags are shrinkHeight and notify. A field inserted in
// the middle of the struct shifts the values in all seven layouts.
const PanelLayout kDropShadowPanel = {"DropShadowUIClass",
                                      "Drop Shadow",
                                      "groupBox_DropShadow",
                                      "shadowColor",
                                      250,
                                      223,
                                      0,
                                      true,
                                      true,
                                      {{RowKind::kSlider, "Distance", "slDistance", "Distance"},
                                       {RowKind::kAngle, "Angle", "slAngle", "Angle"},
                                       {RowKind::kSlider, "Spread", "slSpread", "Spread"},
                                       {RowKind::kSlider, "Size", "slSize", "Size"},
                                       {RowKind::kClickBox, "LayerKnocks", "chkKnocks", "Layer Knocks Out"}}};

// Differs from the drop shadow in having "Choke" in place of "Spread" and no knock-out box, and it
// leaves the size policy as it is.
const PanelLayout kInnerShadowPanel = {"InnerShadowUIClass",
                                       "Inner Shadow",
                                       "groupBox_DropShadow",
                                       "shadowColor",
                                       250,
                                       202,
                                       0,
                                       false,
                                       true,
                                       {{RowKind::kSlider, "Distance", "slDistance", "Distance"},
                                        {RowKind::kAngle, "Angle", "slAngle", "Angle"},
                                        {RowKind::kSlider, "Choke", "slChoke", "Choke"},
                                        {RowKind::kSlider, "Size", "slSize", "Size"}}};

// The one layout here with a kStateBox row; the drop shadow's box is a kClickBox.
const PanelLayout kSatinPanel = {"SatinUIClass",
                                 "Satin",
                                 "groupBox_DropShadow",
                                 "satinColor",
                                 250,
                                 206,
                                 250,
                                 false,
                                 true,
                                 {{RowKind::kSlider, "Distance", "slDistance", "Distance"},
                                  {RowKind::kAngle, "Angle", "slAngle", "Angle"},
                                  {RowKind::kSlider, "Size", "slSize", "Size"},
                                  {RowKind::kStateBox, "Invert", "checkBoxInvert", "Invert"}}};

// Has neither a distance nor an angle row, unlike the two shadows and satin.
const PanelLayout kOuterGlowPanel = {"OuterGlowUIClass",
                                     "Outer Glow",
                                     "groupBox_DropShadow",
                                     "glowColor",
                                     250,
                                     185,
                                     220,
                                     false,
                                     true,
                                     {{RowKind::kSlider, "Spread", "slSpread", "Spread"},
                                      {RowKind::kSlider, "Size", "slSize", "Size"},
                                      {RowKind::kSlider, "Range", "slRange", "Range"}}};

// The rows match the outer glow's except for the first, which is bound to "Choke" instead of
// "Spread".
const PanelLayout kInnerGlowPanel = {"InnerGlowUIClass",
                                     "Inner Glow",
                                     "groupBox_DropShadow",
                                     "glowColor",
                                     250,
                                     185,
                                     0,
                                     false,
                                     true,
                                     {{RowKind::kSlider, "Choke", "slChoke", "Choke"},
                                      {RowKind::kSlider, "Size", "slSize", "Size"},
                                      {RowKind::kSlider, "Range", "slRange", "Range"}}};

// Its handlers redraw the layer without processing the accumulated change
// notifications.
const PanelLayout kColorOverlayPanel = {
    "ColorOverlayUIClass", "Color Overlay", "groupBox_ColorOpacity", "overlayColor", 250, 137, 250, true, false, {}};

// The one layout with a kPositions row; the relief panel lists its position row as
// kHiddenPositions.
const PanelLayout kColorStrokePanel = {"ColorStrokeUIClass",
                                       "Color Stroke",
                                       "groupBox_ColorStroke",
                                       "satinColor",
                                       250,
                                       195,
                                       0,
                                       false,
                                       true,
                                       {{RowKind::kSlider, "Size", "slSize", "Size"},
                                        {RowKind::kSlider, "Smooth", "slSmooth", "Smooth"},
                                        {RowKind::kPositions, "Position", "cbPosition", "Position"}}};

// The panel of effect class E: its layout's rows bound to the fields of E's
// record.
template <class E>
class EffectPanelOf final : public ColourEffectPanel
{
public:
    using P = typename E::Record;

    // The order matters. The form must exist before rows are added to it, the rows must exist
    // before they get texts and ranges, and Connect comes last so that none of this set-up reaches
    // the session as a user's change. The layout is read during construction only; of it the panel
    // keeps just the notify flag.
    EffectPanelOf(const UIContext& place, const PanelLayout& panel) : ColourEffectPanel(place), m_notify(panel.notify)
    {
        const char* ctx = panel.context;
        BuildEffectForm(this, m_form, ctx, panel.groupName, panel.colourName, panel.width, panel.height,
                        panel.minimumWidth);
        // Maximum makes the size hint the upper limit, so the panel does not stretch in height
        // when its container has room to spare.
        if (panel.shrinkHeight)
            setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        m_opacity = AddParamRow(m_form, "slOpacity");
        m_rows.Add(m_form, this, panel.rows);
        CommonTexts(m_form, ctx, panel.title, m_opacity);
        SetUpOpacity(m_opacity);
        m_rows.SetUp(ctx, panel.rows);
        Connect();
    }

private:
    // Each connection has the panel as its context object, so Qt drops it when the panel is
    // destroyed and no lambda runs with a dangling this.
    void Connect()
    {
        connect(m_form.mode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                [this](int index) { ChangeMode<E>(m_session, m_form.mode, index, m_notify); });
        connect(m_form.colour, &GUI::ColorWidget::colorChanged, this,
                [this](ColorExchange colour) { ChangeColour<E>(m_session, colour, m_notify); });
        connect(m_opacity, &GUI::Param::valueChanged, this,
                [this](int v) { ChangeOpacity<E>(m_session, m_opacity, v, m_notify); });
        m_rows.Connect(this, m_session, m_notify);
        // Runs on the press, not on the release. The controls are refreshed only if PutDefaults
        // returns true; otherwise they keep showing what they did. Show blocks their signals, so
        // the defaults are not written a second time through the handlers.
        connect(m_form.defaults, &QPushButton::pressed, this, [this] {
            P d;
            d.SetDefaults();
            if (PutDefaults<E>(m_session, d))
                Show(d);
        });
    }

    // Called from start once the session has been started. With no effect of class E the controls
    // stay as they were.
    void ShowCurrent() override
    {
        if (const auto* e = EffectOf<E>(m_session))
            Show(e->Params());
    }

    // Without the blocking, each setter would come back through the handlers as an edit. A stored
    // opacity of 0.503, for example, would return from its row as a whole percent and overwrite
    // the finer value.
    void Show(const P& p)
    {
        QList<QObject*> controls{m_form.mode, m_opacity, m_form.colour};
        controls << m_rows.Controls();
        // Needs a name so that it lives to the end of the function, past the last setter; a
        // control missing from the list would still report.
        const auto blocked = BlockSignalsList(controls);
        ShowBlend(m_form, m_opacity, p.combiner, p.colour);
        m_rows.Show(p);
    }

    const bool m_notify;
    FieldRows<E> m_rows;
};

// E and the layout must belong together, because the rows are bound to fields of E's record. The
// panel is created without a parent widget, so whoever receives it has to take ownership.
template <class E>
BaseAutomationUI* MakePanel(const UIContext& place, const PanelLayout& panel)
{
    return new EffectPanelOf<E>(place, panel);
}

} // namespace

// ---- panel factory ------------------------------------------------------------

void InstallEffectPanelFactory()
{
    // The effect passed in only selects the panel. Apart from the relief defaults, no values are
    // taken from it; the controls are filled later, when start finds the effect through the
    // session.
    SetEffectPanelFactory([](const LayerEffect& effect, const UIContext& place) -> BaseAutomationUI* {
        switch (effect.GetEffectType()) {
        case kEffectDropShadow: return MakePanel<DropShadow>(place, kDropShadowPanel);
        case kEffectInnerShadow: return MakePanel<InnerShadow>(place, kInnerShadowPanel);
        case kEffectSatin: return MakePanel<Satin>(place, kSatinPanel);
        case kEffectOuterGlow: return MakePanel<OuterGlow>(place, kOuterGlowPanel);
        case kEffectInnerGlow: return MakePanel<InnerGlow>(place, kInnerGlowPanel);
        case kEffectColorOverlay: return MakePanel<ColorOverlay>(place, kColorOverlayPanel);
        case kEffectColorStroke: return MakePanel<ColorStroke>(place, kColorStrokePanel);
        case kEffectEmboss:
        case kEffectBevel:
        case kEffectScarf: {
            // The type number alone does not give access to DefaultParams, so the cast checks the
            // class too, and a mismatch yields no panel.
            const auto* relief = qobject_cast<const BaseEmboss*>(&effect);
            if (!relief)
                return nullptr;
            // The defaults are asked of the effect itself because three kinds share this panel.
            // The other panels build theirs from the record type of their class.
            ReliefParams defaults;
            relief->DefaultParams(defaults);
            return new EmbossUI(place, defaults);
        }
        // Effect types not listed above get no panel, so the caller has to expect null.
        default: return nullptr;
        }
    });
}

// ---- the common panel -----------------------------------------------------------

ColourEffectPanel::ColourEffectPanel(const UIContext& place) : BaseAutomationUI(nullptr), m_session(place) {}

ColourEffectPanel::~ColourEffectPanel() = default;

// Filling the controls waits until here because the session has to be started first, and because
// ShowCurrent is pure virtual in this class and could not reach the derived panel from the
// constructor.
void ColourEffectPanel::start(WorkSpace* ws)
{
    m_session.Start(ws);
    ShowCurrent();
}

void ColourEffectPanel::accept(bool apply) { m_session.Accept(*this, apply); }

} // namespace Zorpa::Document
