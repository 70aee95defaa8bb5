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
#include "gui/layereffects/ReliefPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace Zorpa::Document {

namespace {

using DataStorage::ColorExchange;

QString Tr(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

int32_t ModeOf(const LayerCombiner::ptr_t& c) { return c ? c->Mode() : kModeNormal; }
float OpacityOf(const LayerCombiner::ptr_t& c) { return c ? c->Opacity() : 1.0f; }

// The record's combiner made private to the record (a new one when it has
// none), ready for a change.
LayerCombiner& OwnCombiner(LayerCombiner::ptr_t& c)
{
    if (!c)
        c.Reset(new LayerCombiner);
    else
        c.Detach();
    return *c;
}

template <class E>
void ChangeMode(EffectEditSession& s, QComboBox* combo, int index, bool notify)
{
    if (index < 0)
        return;
    const int mode = combo->itemData(index).toInt();
    s.Change<E>([&](const E& e) { return ModeOf(e.Params().combiner) == mode; },
                [&](E& e) { OwnCombiner(e.ParamsForWrite().combiner).SetMode(mode); }, notify);
}

template <class E>
void ChangeOpacity(EffectEditSession& s, GUI::Param* row, int value, bool notify)
{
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

template <class E, class P, class V>
void ChangeMember(EffectEditSession& s, V P::*member, V value, bool notify)
{
    s.Change<E>([&](const E& e) { return e.Params().*member == value; },
                [&](E& e) { e.ParamsForWrite().*member = value; }, notify);
}

// The default record in place of the effect's (its new combiner with it),
// unless they are equal already; true when something changed.
template <class E, class P>
bool PutDefaults(EffectEditSession& s, const P& defaults)
{
    if (!s.Editing())
        return false;
    const auto* now = qobject_cast<const E*>(s.Current());
    if (!now || now->Params().IsEqual(defaults))
        return false;
    auto* e = qobject_cast<E*>(s.ForWrite());
    if (!e)
        return false;
    e->ParamsForWrite() = defaults;
    s.Invalidate(false);
    return true;
}

template <class E>
const E* EffectOf(const EffectEditSession& s)
{
    return qobject_cast<const E*>(s.Current());
}

// The blend row, the opacity row and the swatch shown from a record.
void ShowBlend(const EffectPanelForm& f, GUI::Param* opacity, const LayerCombiner::ptr_t& c,
               const ColorExchange& colour)
{
    f.mode->setCurrentIndex(IndexOfMode(f.mode, ModeOf(c)));
    opacity->setValue(OpacityPercent(OpacityOf(c), opacity->maximum()));
    f.colour->setColor(colour);
}

void SetUpOpacity(GUI::Param* row)
{
    row->setRange(0, 100);
    row->setSuffix(QStringLiteral("%"));
}

void CommonTexts(const EffectPanelForm& f, const char* context, const char* title, GUI::Param* opacity)
{
    f.group->setTitle(Tr(context, title));
    f.modeLabel->setText(Tr(context, "Blend Mode"));
    f.colourLabel->setText(Tr(context, "Color"));
    f.colour->setStatusTip(Tr(context, "ComponentCurrentColor_HINT"));
    opacity->setLabel(Tr(context, "Opacity"));
    f.defaults->setText(Tr(context, "Default"));
}

QCheckBox* AddCheckBox(EffectPanelForm& f, const char* objectName)
{
    auto* box = new QCheckBox(f.group);
    box->setObjectName(QString::fromLatin1(objectName));
    f.rows->addWidget(box);
    return box;
}

// How a row shows its field: a slider row, an angle row (its value taken when
// the drag ends), a check box (changed by a click, or by any change of its
// state) or a list of the edge positions.
enum class RowKind { kSlider, kAngle, kClickBox, kStateBox, kPositions };

struct PanelRow
{
    RowKind kind;
    const char* key; // the effect field
    const char* objectName;
    const char* caption;
};

// A kind's form. notify: whether each change processes the accumulated
// change notifications at once.
struct PanelLayout
{
    const char* context;
    const char* title;
    const char* groupName;
    const char* colourName;
    int width, height, minimumWidth;
    bool shrinkHeight; // size policy Preferred / Maximum
    bool notify;
    std::vector<PanelRow> rows;
};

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

    EffectPanelOf(const UIContext& place, const PanelLayout& panel) : ColourEffectPanel(place), m_notify(panel.notify)
    {
        const char* ctx = panel.context;
        BuildEffectForm(this, m_form, ctx, panel.groupName, panel.colourName, panel.width, panel.height,
                        panel.minimumWidth);
        if (panel.shrinkHeight)
            setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        m_opacity = AddParamRow(m_form, "slOpacity");
        for (const PanelRow& r : panel.rows)
            m_rows.push_back(AddRow(r));
        CommonTexts(m_form, ctx, panel.title, m_opacity);
        SetUpOpacity(m_opacity);
        for (size_t i = 0; i < m_rows.size(); ++i)
            SetUpRow(ctx, panel.rows[i], m_rows[i]);
        Connect();
    }

private:
    struct Row
    {
        RowKind kind;
        const EffectField<P>* field;
        QWidget* control;
        QLabel* label; // the list's
    };

    Row AddRow(const PanelRow& r)
    {
        Row row{r.kind, FindEffectField(E::kFields, r.key), nullptr, nullptr};
        switch (r.kind) {
        case RowKind::kSlider: row.control = AddParamRow(m_form, r.objectName); break;
        case RowKind::kAngle: row.control = AddAngleRow(m_form, r.objectName); break;
        case RowKind::kClickBox:
        case RowKind::kStateBox: row.control = AddCheckBox(m_form, r.objectName); break;
        case RowKind::kPositions: {
            auto* line = new QHBoxLayout;
            line->setSpacing(6);
            row.label = new QLabel(m_form.group);
            row.label->setObjectName(QStringLiteral("label_2"));
            auto* combo = new QComboBox(m_form.group);
            combo->setObjectName(QString::fromLatin1(r.objectName));
            line->addWidget(row.label);
            line->addWidget(combo);
            m_form.rows->addLayout(line);
            row.control = combo;
            break;
        }
        }
        return row;
    }

    void SetUpRow(const char* ctx, const PanelRow& r, const Row& row)
    {
        const QString caption = Tr(ctx, r.caption);
        switch (row.kind) {
        case RowKind::kSlider: {
            auto* slider = static_cast<GUI::Param*>(row.control);
            slider->setLabel(caption);
            SetUpFieldRow(slider, row.field->low, row.field->high, row.field->unit);
            break;
        }
        case RowKind::kAngle: static_cast<GUI::ZorpaAngleParam*>(row.control)->setText(caption); break;
        case RowKind::kClickBox:
        case RowKind::kStateBox: static_cast<QCheckBox*>(row.control)->setText(caption); break;
        case RowKind::kPositions: {
            row.label->setText(caption);
            auto* combo = static_cast<QComboBox*>(row.control);
            const auto blocked = BlockSignalsList({combo});
            combo->addItem(Tr("StrokeEffect", "Inner"), 0);
            combo->addItem(Tr("StrokeEffect", "Center"), 1);
            combo->addItem(Tr("StrokeEffect", "Outer"), 2);
            combo->setCurrentIndex(1);
            break;
        }
        }
    }

    void Connect()
    {
        connect(m_form.mode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                [this](int index) { ChangeMode<E>(m_session, m_form.mode, index, m_notify); });
        connect(m_form.colour, &GUI::ColorWidget::colorChanged, this,
                [this](ColorExchange colour) { ChangeColour<E>(m_session, colour, m_notify); });
        connect(m_opacity, &GUI::Param::valueChanged, this,
                [this](int v) { ChangeOpacity<E>(m_session, m_opacity, v, m_notify); });
        for (const Row& row : m_rows) {
            const EffectField<P>* f = row.field;
            switch (row.kind) {
            case RowKind::kSlider:
                connect(static_cast<GUI::Param*>(row.control), &GUI::Param::valueChanged, this,
                        [this, f](int v) { ChangeMember<E>(m_session, f->number, int32_t(v), m_notify); });
                break;
            case RowKind::kAngle:
                connect(static_cast<GUI::ZorpaAngleParam*>(row.control), &GUI::ZorpaAngleParam::finalizedValue, this,
                        [this, f](int v) { ChangeMember<E>(m_session, f->number, int32_t(v), m_notify); });
                break;
            case RowKind::kClickBox:
                connect(static_cast<QCheckBox*>(row.control), &QCheckBox::clicked, this,
                        [this, f](bool on) { ChangeMember<E>(m_session, f->flag, on, m_notify); });
                break;
            case RowKind::kStateBox:
                connect(static_cast<QCheckBox*>(row.control), &QCheckBox::stateChanged, this,
                        [this, f](int state) { ChangeMember<E>(m_session, f->flag, state == 2, m_notify); });
                break;
            case RowKind::kPositions: {
                auto* combo = static_cast<QComboBox*>(row.control);
                connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this, f, combo](int index) {
                    if (index >= 0)
                        ChangeMember<E>(m_session, f->number, int32_t(combo->itemData(index).toInt()), m_notify);
                });
                break;
            }
            }
        }
        connect(m_form.defaults, &QPushButton::pressed, this, [this] {
            P d;
            d.SetDefaults();
            if (PutDefaults<E>(m_session, d))
                Show(d);
        });
    }

    void ShowCurrent() override
    {
        if (const auto* e = EffectOf<E>(m_session))
            Show(e->Params());
    }

    void Show(const P& p)
    {
        QList<QObject*> controls{m_form.mode, m_opacity, m_form.colour};
        for (const Row& row : m_rows)
            controls << row.control;
        const auto blocked = BlockSignalsList(controls);
        ShowBlend(m_form, m_opacity, p.combiner, p.colour);
        for (const Row& row : m_rows) {
            switch (row.kind) {
            case RowKind::kSlider: static_cast<GUI::Param*>(row.control)->setValue(p.*row.field->number); break;
            case RowKind::kAngle:
                static_cast<GUI::ZorpaAngleParam*>(row.control)->setValue(p.*row.field->number);
                break;
            case RowKind::kClickBox:
            case RowKind::kStateBox: static_cast<QCheckBox*>(row.control)->setChecked(p.*row.field->flag); break;
            case RowKind::kPositions: {
                auto* combo = static_cast<QComboBox*>(row.control);
                combo->setCurrentIndex(IndexOfMode(combo, p.*row.field->number));
                break;
            }
            }
        }
    }

    const bool m_notify;
    std::vector<Row> m_rows;
};

template <class E>
BaseAutomationUI* MakePanel(const UIContext& place, const PanelLayout& panel)
{
    return new EffectPanelOf<E>(place, panel);
}

} // namespace

// ---- panel factory ------------------------------------------------------------

void InstallEffectPanelFactory()
{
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
            const auto* relief = qobject_cast<const BaseEmboss*>(&effect);
            if (!relief)
                return nullptr;
            ReliefParams defaults;
            relief->DefaultParams(defaults);
            return new EmbossUI(place, defaults);
        }
        default: return nullptr;
        }
    });
}

// ---- the common panel -----------------------------------------------------------

ColourEffectPanel::ColourEffectPanel(const UIContext& place) : BaseAutomationUI(nullptr), m_session(place) {}

ColourEffectPanel::~ColourEffectPanel() = default;

void ColourEffectPanel::start(WorkSpace* ws)
{
    m_session.Start(ws);
    ShowCurrent();
}

void ColourEffectPanel::accept(bool apply) { m_session.Accept(*this, apply); }

} // namespace Zorpa::Document
