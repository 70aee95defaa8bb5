// The seven layer-effect panels. See EffectPanels.h.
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

void SetUpPixels(GUI::Param* row, int minimum, int maximum)
{
    row->setRange(minimum, maximum);
    row->setSuffix(PixelUnit());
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

} // namespace

// ---- panel factory ------------------------------------------------------------

void InstallEffectPanelFactory()
{
    SetEffectPanelFactory([](const LayerEffect& effect, const UIContext& place) -> BaseAutomationUI* {
        switch (effect.GetEffectType()) {
        case kEffectDropShadow: return new DropShadowUI(place);
        case kEffectInnerShadow: return new InnerShadowUI(place);
        case kEffectSatin: return new SatinUI(place);
        case kEffectOuterGlow: return new GlowUI(false, place);
        case kEffectInnerGlow: return new GlowUI(true, place);
        case kEffectColorOverlay: return new ColorOverlayUI(place);
        case kEffectColorStroke: return new ColorStrokeUI(place);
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

// ---- drop shadow --------------------------------------------------------------

DropShadowUI::DropShadowUI(const UIContext& place, QWidget* parent) : BaseAutomationUI(parent), m_session(place)
{
    const char* ctx = "DropShadowUIClass";
    BuildEffectForm(this, m_form, ctx, "groupBox_DropShadow", "shadowColor", 250, 223, 0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_opacity = AddParamRow(m_form, "slOpacity");
    m_distance = AddParamRow(m_form, "slDistance");
    m_angle = AddAngleRow(m_form, "slAngle");
    m_spread = AddParamRow(m_form, "slSpread");
    m_size = AddParamRow(m_form, "slSize");
    m_knocks = AddCheckBox(m_form, "chkKnocks");
    CommonTexts(m_form, ctx, "Drop Shadow", m_opacity);
    m_distance->setLabel(Tr(ctx, "Distance"));
    m_angle->setText(Tr(ctx, "Angle"));
    m_spread->setLabel(Tr(ctx, "Spread"));
    m_size->setLabel(Tr(ctx, "Size"));
    m_knocks->setText(Tr(ctx, "Layer Knocks Out"));
    SetUpOpacity(m_opacity);
    m_distance->setNonLinear(0, kMaxShadowDistance, 50);
    m_distance->setSuffix(PixelUnit());
    m_spread->setRange(0, 100);
    SetUpPixels(m_size, 0, kMaxEffectSize);
    connect(m_form.mode, SIGNAL(currentIndexChanged(int)), this, SLOT(OnBlendModeChanged(int)));
    connect(m_form.colour, SIGNAL(colorChanged(Zorpa::DataStorage::ColorExchange)), this,
            SLOT(OnColorChanged(Zorpa::DataStorage::ColorExchange)));
    connect(m_opacity, SIGNAL(valueChanged(int)), this, SLOT(OnOpacityChanged(int)));
    connect(m_distance, SIGNAL(valueChanged(int)), this, SLOT(OnDistanceChanged(int)));
    connect(m_angle, SIGNAL(finalizedValue(int)), this, SLOT(OnAngleChanged(int)));
    connect(m_spread, SIGNAL(valueChanged(int)), this, SLOT(OnSpreadChanged(int)));
    connect(m_size, SIGNAL(valueChanged(int)), this, SLOT(OnSizeChanged(int)));
    connect(m_knocks, SIGNAL(clicked(bool)), this, SLOT(OnKnocksChanged(bool)));
    connect(m_form.defaults, SIGNAL(pressed()), this, SLOT(OnDefaultPressed()));
}

DropShadowUI::~DropShadowUI() = default;

void DropShadowUI::RefreshControls(const ShadowParams& p)
{
    const auto blocked =
        BlockSignalsList({m_form.mode, m_opacity, m_form.colour, m_distance, m_angle, m_spread, m_size, m_knocks});
    ShowBlend(m_form, m_opacity, p.combiner, p.colour);
    m_distance->setValue(p.distance);
    m_angle->setValue(p.angle);
    m_spread->setValue(p.spread);
    m_size->setValue(p.size);
    m_knocks->setChecked(p.knocksOut);
}

void DropShadowUI::start(WorkSpace* ws)
{
    m_session.Start(ws);
    if (const auto* e = EffectOf<DropShadow>(m_session))
        RefreshControls(e->Params());
}

void DropShadowUI::accept(bool apply) { m_session.Accept(*this, apply); }

void DropShadowUI::OnBlendModeChanged(int index) { ChangeMode<DropShadow>(m_session, m_form.mode, index, true); }
void DropShadowUI::OnOpacityChanged(int value) { ChangeOpacity<DropShadow>(m_session, m_opacity, value, true); }
void DropShadowUI::OnColorChanged(ColorExchange colour) { ChangeColour<DropShadow>(m_session, colour, true); }
void DropShadowUI::OnDistanceChanged(int v) { ChangeMember<DropShadow>(m_session, &ShadowParams::distance, v, true); }
void DropShadowUI::OnAngleChanged(int v) { ChangeMember<DropShadow>(m_session, &ShadowParams::angle, v, true); }
void DropShadowUI::OnSpreadChanged(int v) { ChangeMember<DropShadow>(m_session, &ShadowParams::spread, v, true); }
void DropShadowUI::OnSizeChanged(int v) { ChangeMember<DropShadow>(m_session, &ShadowParams::size, v, true); }
void DropShadowUI::OnKnocksChanged(bool on) { ChangeMember<DropShadow>(m_session, &ShadowParams::knocksOut, on, true); }

void DropShadowUI::OnDefaultPressed()
{
    ShadowParams d;
    d.SetDefaults();
    if (PutDefaults<DropShadow>(m_session, d))
        RefreshControls(d);
}

// ---- inner shadow -------------------------------------------------------------

InnerShadowUI::InnerShadowUI(const UIContext& place, QWidget* parent) : BaseAutomationUI(parent), m_session(place)
{
    const char* ctx = "InnerShadowUIClass";
    BuildEffectForm(this, m_form, ctx, "groupBox_DropShadow", "shadowColor", 250, 202, 0);
    m_opacity = AddParamRow(m_form, "slOpacity");
    m_distance = AddParamRow(m_form, "slDistance");
    m_angle = AddAngleRow(m_form, "slAngle");
    m_choke = AddParamRow(m_form, "slChoke");
    m_size = AddParamRow(m_form, "slSize");
    CommonTexts(m_form, ctx, "Inner Shadow", m_opacity);
    m_distance->setLabel(Tr(ctx, "Distance"));
    m_angle->setText(Tr(ctx, "Angle"));
    m_choke->setLabel(Tr(ctx, "Choke"));
    m_size->setLabel(Tr(ctx, "Size"));
    SetUpOpacity(m_opacity);
    m_distance->setNonLinear(0, kMaxShadowDistance, 50);
    m_distance->setSuffix(PixelUnit());
    m_choke->setRange(0, 100);
    SetUpPixels(m_size, 0, kMaxEffectSize);
    connect(m_form.mode, SIGNAL(currentIndexChanged(int)), this, SLOT(OnBlendModeChanged(int)));
    connect(m_form.colour, SIGNAL(colorChanged(Zorpa::DataStorage::ColorExchange)), this,
            SLOT(OnColorChanged(Zorpa::DataStorage::ColorExchange)));
    connect(m_opacity, SIGNAL(valueChanged(int)), this, SLOT(OnOpacityChanged(int)));
    connect(m_distance, SIGNAL(valueChanged(int)), this, SLOT(OnDistanceChanged(int)));
    connect(m_angle, SIGNAL(finalizedValue(int)), this, SLOT(OnAngleChanged(int)));
    connect(m_choke, SIGNAL(valueChanged(int)), this, SLOT(OnChokeChanged(int)));
    connect(m_size, SIGNAL(valueChanged(int)), this, SLOT(OnSizeChanged(int)));
    connect(m_form.defaults, SIGNAL(pressed()), this, SLOT(OnDefaultPressed()));
}

InnerShadowUI::~InnerShadowUI() = default;

void InnerShadowUI::RefreshControls(const InnerShadowParams& p)
{
    const auto blocked =
        BlockSignalsList({m_form.mode, m_opacity, m_form.colour, m_distance, m_angle, m_choke, m_size});
    ShowBlend(m_form, m_opacity, p.combiner, p.colour);
    m_distance->setValue(p.distance);
    m_angle->setValue(p.angle);
    m_choke->setValue(p.choke);
    m_size->setValue(p.size);
}

void InnerShadowUI::start(WorkSpace* ws)
{
    m_session.Start(ws);
    if (const auto* e = EffectOf<InnerShadow>(m_session))
        RefreshControls(e->Params());
}

void InnerShadowUI::accept(bool apply) { m_session.Accept(*this, apply); }

void InnerShadowUI::OnBlendModeChanged(int index) { ChangeMode<InnerShadow>(m_session, m_form.mode, index, true); }
void InnerShadowUI::OnOpacityChanged(int value) { ChangeOpacity<InnerShadow>(m_session, m_opacity, value, true); }
void InnerShadowUI::OnColorChanged(ColorExchange colour) { ChangeColour<InnerShadow>(m_session, colour, true); }
void InnerShadowUI::OnDistanceChanged(int v)
{
    ChangeMember<InnerShadow>(m_session, &InnerShadowParams::distance, v, true);
}
void InnerShadowUI::OnAngleChanged(int v) { ChangeMember<InnerShadow>(m_session, &InnerShadowParams::angle, v, true); }
void InnerShadowUI::OnChokeChanged(int v) { ChangeMember<InnerShadow>(m_session, &InnerShadowParams::choke, v, true); }
void InnerShadowUI::OnSizeChanged(int v) { ChangeMember<InnerShadow>(m_session, &InnerShadowParams::size, v, true); }

void InnerShadowUI::OnDefaultPressed()
{
    InnerShadowParams d;
    InnerShadow::DefaultParams(d);
    if (PutDefaults<InnerShadow>(m_session, d))
        RefreshControls(d);
}

// ---- satin --------------------------------------------------------------------

SatinUI::SatinUI(const UIContext& place, QWidget* parent) : BaseAutomationUI(parent), m_session(place)
{
    const char* ctx = "SatinUIClass";
    BuildEffectForm(this, m_form, ctx, "groupBox_DropShadow", "satinColor", 250, 206, 250);
    m_opacity = AddParamRow(m_form, "slOpacity");
    m_distance = AddParamRow(m_form, "slDistance");
    m_angle = AddAngleRow(m_form, "slAngle");
    m_size = AddParamRow(m_form, "slSize");
    m_invert = AddCheckBox(m_form, "checkBoxInvert");
    CommonTexts(m_form, ctx, "Satin", m_opacity);
    m_distance->setLabel(Tr(ctx, "Distance"));
    m_angle->setText(Tr(ctx, "Angle"));
    m_size->setLabel(Tr(ctx, "Size"));
    m_invert->setText(Tr(ctx, "Invert"));
    SetUpOpacity(m_opacity);
    SetUpPixels(m_distance, 0, kMaxSatinDistance);
    SetUpPixels(m_size, 0, kMaxEffectSize);
    connect(m_form.mode, SIGNAL(currentIndexChanged(int)), this, SLOT(OnBlendModeChanged(int)));
    connect(m_form.colour, SIGNAL(colorChanged(Zorpa::DataStorage::ColorExchange)), this,
            SLOT(OnColorChanged(Zorpa::DataStorage::ColorExchange)));
    connect(m_opacity, SIGNAL(valueChanged(int)), this, SLOT(OnOpacityChanged(int)));
    connect(m_distance, SIGNAL(valueChanged(int)), this, SLOT(OnDistanceChanged(int)));
    connect(m_angle, SIGNAL(finalizedValue(int)), this, SLOT(OnAngleChanged(int)));
    connect(m_size, SIGNAL(valueChanged(int)), this, SLOT(OnSizeChanged(int)));
    connect(m_invert, SIGNAL(stateChanged(int)), this, SLOT(OnInvertChanged(int)));
    connect(m_form.defaults, SIGNAL(pressed()), this, SLOT(OnDefaultPressed()));
}

SatinUI::~SatinUI() = default;

void SatinUI::RefreshControls(const SatinParams& p)
{
    const auto blocked =
        BlockSignalsList({m_form.mode, m_opacity, m_form.colour, m_distance, m_angle, m_size, m_invert});
    ShowBlend(m_form, m_opacity, p.combiner, p.colour);
    m_distance->setValue(p.distance);
    m_angle->setValue(p.angle);
    m_size->setValue(p.size);
    m_invert->setCheckState(p.invert ? Qt::Checked : Qt::Unchecked);
}

void SatinUI::start(WorkSpace* ws)
{
    m_session.Start(ws);
    if (const auto* e = EffectOf<Satin>(m_session))
        RefreshControls(e->Params());
}

void SatinUI::accept(bool apply) { m_session.Accept(*this, apply); }

void SatinUI::OnBlendModeChanged(int index) { ChangeMode<Satin>(m_session, m_form.mode, index, true); }
void SatinUI::OnOpacityChanged(int value) { ChangeOpacity<Satin>(m_session, m_opacity, value, true); }
void SatinUI::OnColorChanged(ColorExchange colour) { ChangeColour<Satin>(m_session, colour, true); }
void SatinUI::OnDistanceChanged(int v) { ChangeMember<Satin>(m_session, &SatinParams::distance, v, true); }
void SatinUI::OnAngleChanged(int v) { ChangeMember<Satin>(m_session, &SatinParams::angle, v, true); }
void SatinUI::OnSizeChanged(int v) { ChangeMember<Satin>(m_session, &SatinParams::size, v, true); }
void SatinUI::OnInvertChanged(int state) { ChangeMember<Satin>(m_session, &SatinParams::invert, state == 2, true); }

void SatinUI::OnDefaultPressed()
{
    SatinParams d;
    Satin::DefaultParams(d);
    if (PutDefaults<Satin>(m_session, d))
        RefreshControls(d);
}

// ---- glows --------------------------------------------------------------------

namespace {

// The glow form: opacity, the spread or choke, size and range rows.
void BuildGlow(BaseAutomationUI* panel, EffectPanelForm& f, const char* ctx, const char* title, const char* second,
               const char* secondCaption, bool secondInPercent, GUI::Param*& opacity, GUI::Param*& spread,
               GUI::Param*& size, GUI::Param*& range)
{
    BuildEffectForm(panel, f, ctx, "groupBox_DropShadow", "glowColor", 250, 185, 220);
    opacity = AddParamRow(f, "slOpacity");
    spread = AddParamRow(f, second);
    size = AddParamRow(f, "slSize");
    range = AddParamRow(f, "slRange");
    CommonTexts(f, ctx, title, opacity);
    spread->setLabel(Tr(ctx, secondCaption));
    size->setLabel(Tr(ctx, "Size"));
    range->setLabel(Tr(ctx, "Range"));
    SetUpOpacity(opacity);
    spread->setRange(0, 100);
    if (secondInPercent)
        spread->setSuffix(QStringLiteral("%"));
    SetUpPixels(size, 0, kMaxEffectSize);
    range->setRange(1, 100);
    range->setSuffix(QStringLiteral("%"));
}

} // namespace

GlowUI::GlowUI(bool inner, const UIContext& place, QWidget* parent) : BaseAutomationUI(parent), m_session(place)
{
    if (inner) {
        BuildGlow(this, m_form, "InnerGlowUIClass", "Inner Glow", "slChoke", "Choke", false, m_opacity, m_spread,
                  m_size, m_range);
        setMinimumWidth(0);
        Connect<InnerGlow>();
    } else {
        BuildGlow(this, m_form, "OuterGlowUIClass", "Outer Glow", "slSpread", "Spread", true, m_opacity, m_spread,
                  m_size, m_range);
        Connect<OuterGlow>();
    }
}

GlowUI::~GlowUI() = default;

template <class E>
void GlowUI::Connect()
{
    m_record = [](const EffectEditSession& s) -> const GlowParams* {
        const E* e = EffectOf<E>(s);
        return e ? &e->Params() : nullptr;
    };
    connect(m_form.mode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { ChangeMode<E>(m_session, m_form.mode, index, true); });
    connect(m_form.colour, &GUI::ColorWidget::colorChanged, this,
            [this](ColorExchange colour) { ChangeColour<E>(m_session, colour, true); });
    connect(m_opacity, &GUI::Param::valueChanged, this,
            [this](int v) { ChangeOpacity<E>(m_session, m_opacity, v, true); });
    connect(m_spread, &GUI::Param::valueChanged, this,
            [this](int v) { ChangeMember<E>(m_session, &GlowParams::spread, v, true); });
    connect(m_size, &GUI::Param::valueChanged, this,
            [this](int v) { ChangeMember<E>(m_session, &GlowParams::size, v, true); });
    connect(m_range, &GUI::Param::valueChanged, this,
            [this](int v) { ChangeMember<E>(m_session, &GlowParams::range, v, true); });
    connect(m_form.defaults, &QPushButton::pressed, this, [this] {
        GlowParams d;
        d.SetDefaults();
        if (PutDefaults<E>(m_session, d))
            RefreshControls(d);
    });
}

void GlowUI::RefreshControls(const GlowParams& p)
{
    const auto blocked = BlockSignalsList({m_form.mode, m_opacity, m_form.colour, m_spread, m_size, m_range});
    ShowBlend(m_form, m_opacity, p.combiner, p.colour);
    m_spread->setValue(p.spread);
    m_size->setValue(p.size);
    m_range->setValue(p.range);
}

void GlowUI::start(WorkSpace* ws)
{
    m_session.Start(ws);
    if (const GlowParams* p = m_record(m_session))
        RefreshControls(*p);
}

void GlowUI::accept(bool apply) { m_session.Accept(*this, apply); }

// ---- colour overlay -----------------------------------------------------------

ColorOverlayUI::ColorOverlayUI(const UIContext& place, QWidget* parent) : BaseAutomationUI(parent), m_session(place)
{
    const char* ctx = "ColorOverlayUIClass";
    BuildEffectForm(this, m_form, ctx, "groupBox_ColorOpacity", "overlayColor", 250, 137, 250);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_opacity = AddParamRow(m_form, "slOpacity");
    CommonTexts(m_form, ctx, "Color Overlay", m_opacity);
    SetUpOpacity(m_opacity);
    connect(m_form.mode, SIGNAL(currentIndexChanged(int)), this, SLOT(OnBlendModeChanged(int)));
    connect(m_form.colour, SIGNAL(colorChanged(Zorpa::DataStorage::ColorExchange)), this,
            SLOT(OnColorChanged(Zorpa::DataStorage::ColorExchange)));
    connect(m_opacity, SIGNAL(valueChanged(int)), this, SLOT(OnOpacityChanged(int)));
    connect(m_form.defaults, SIGNAL(pressed()), this, SLOT(OnDefaultPressed()));
}

ColorOverlayUI::~ColorOverlayUI() = default;

void ColorOverlayUI::RefreshControls(const OverlayParams& p)
{
    const auto blocked = BlockSignalsList({m_form.mode, m_opacity, m_form.colour});
    ShowBlend(m_form, m_opacity, p.combiner, p.colour);
}

void ColorOverlayUI::start(WorkSpace* ws)
{
    m_session.Start(ws);
    if (const auto* e = EffectOf<ColorOverlay>(m_session))
        RefreshControls(e->Params());
}

void ColorOverlayUI::accept(bool apply) { m_session.Accept(*this, apply); }

void ColorOverlayUI::OnBlendModeChanged(int index) { ChangeMode<ColorOverlay>(m_session, m_form.mode, index, false); }
void ColorOverlayUI::OnOpacityChanged(int value) { ChangeOpacity<ColorOverlay>(m_session, m_opacity, value, false); }
void ColorOverlayUI::OnColorChanged(ColorExchange colour) { ChangeColour<ColorOverlay>(m_session, colour, false); }

void ColorOverlayUI::OnDefaultPressed()
{
    OverlayParams d;
    d.SetDefaults();
    if (PutDefaults<ColorOverlay>(m_session, d))
        RefreshControls(d);
}

// ---- colour stroke ------------------------------------------------------------

ColorStrokeUI::ColorStrokeUI(const UIContext& place, QWidget* parent) : BaseAutomationUI(parent), m_session(place)
{
    const char* ctx = "ColorStrokeUIClass";
    BuildEffectForm(this, m_form, ctx, "groupBox_ColorStroke", "satinColor", 250, 195, 0);
    m_opacity = AddParamRow(m_form, "slOpacity");
    m_size = AddParamRow(m_form, "slSize");
    m_smooth = AddParamRow(m_form, "slSmooth");
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    m_positionLabel = new QLabel(m_form.group);
    m_positionLabel->setObjectName(QStringLiteral("label_2"));
    m_position = new QComboBox(m_form.group);
    m_position->setObjectName(QStringLiteral("cbPosition"));
    row->addWidget(m_positionLabel);
    row->addWidget(m_position);
    m_form.rows->addLayout(row);
    CommonTexts(m_form, ctx, "Color Stroke", m_opacity);
    m_size->setLabel(Tr(ctx, "Size"));
    m_smooth->setLabel(Tr(ctx, "Smooth"));
    m_positionLabel->setText(Tr(ctx, "Position"));
    SetUpOpacity(m_opacity);
    SetUpPixels(m_size, 1, kMaxEffectSize);
    SetUpPixels(m_smooth, 0, kMaxEffectSmooth);
    {
        const auto blocked = BlockSignalsList({m_position});
        m_position->addItem(Tr("StrokeEffect", "Inner"), 0);
        m_position->addItem(Tr("StrokeEffect", "Center"), 1);
        m_position->addItem(Tr("StrokeEffect", "Outer"), 2);
        m_position->setCurrentIndex(1);
    }
    connect(m_form.mode, SIGNAL(currentIndexChanged(int)), this, SLOT(OnBlendModeChanged(int)));
    connect(m_form.colour, SIGNAL(colorChanged(Zorpa::DataStorage::ColorExchange)), this,
            SLOT(OnColorChanged(Zorpa::DataStorage::ColorExchange)));
    connect(m_opacity, SIGNAL(valueChanged(int)), this, SLOT(OnOpacityChanged(int)));
    connect(m_size, SIGNAL(valueChanged(int)), this, SLOT(OnSizeChanged(int)));
    connect(m_smooth, SIGNAL(valueChanged(int)), this, SLOT(OnSmoothChanged(int)));
    connect(m_position, SIGNAL(currentIndexChanged(int)), this, SLOT(OnPositionChanged(int)));
    connect(m_form.defaults, SIGNAL(pressed()), this, SLOT(OnDefaultPressed()));
}

ColorStrokeUI::~ColorStrokeUI() = default;

void ColorStrokeUI::RefreshControls(const StrokeParams& p)
{
    const auto blocked = BlockSignalsList({m_form.mode, m_opacity, m_form.colour, m_size, m_smooth, m_position});
    ShowBlend(m_form, m_opacity, p.combiner, p.colour);
    m_size->setValue(p.size);
    m_smooth->setValue(p.smooth);
    m_position->setCurrentIndex(IndexOfMode(m_position, p.position));
}

void ColorStrokeUI::start(WorkSpace* ws)
{
    m_session.Start(ws);
    if (const auto* e = EffectOf<ColorStroke>(m_session))
        RefreshControls(e->Params());
}

void ColorStrokeUI::accept(bool apply) { m_session.Accept(*this, apply); }

void ColorStrokeUI::OnBlendModeChanged(int index) { ChangeMode<ColorStroke>(m_session, m_form.mode, index, true); }
void ColorStrokeUI::OnOpacityChanged(int value) { ChangeOpacity<ColorStroke>(m_session, m_opacity, value, true); }
void ColorStrokeUI::OnColorChanged(ColorExchange colour) { ChangeColour<ColorStroke>(m_session, colour, true); }
void ColorStrokeUI::OnSizeChanged(int v) { ChangeMember<ColorStroke>(m_session, &StrokeParams::size, v, true); }
void ColorStrokeUI::OnSmoothChanged(int v) { ChangeMember<ColorStroke>(m_session, &StrokeParams::smooth, v, true); }

void ColorStrokeUI::OnPositionChanged(int index)
{
    if (index < 0)
        return;
    ChangeMember<ColorStroke>(m_session, &StrokeParams::position, int32_t(m_position->itemData(index).toInt()), true);
}

void ColorStrokeUI::OnDefaultPressed()
{
    StrokeParams d;
    d.SetDefaults();
    if (PutDefaults<ColorStroke>(m_session, d))
        RefreshControls(d);
}

} // namespace Zorpa::Document
