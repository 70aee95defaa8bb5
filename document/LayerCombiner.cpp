// Blend-mode table, settings form and the Apply entry of LayerCombiner.
#include "document/LayerCombiner.h"

#include "document/BlendFunctions.h"

#include "core/Settings.h"
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/RectList.h"

#include <QCoreApplication>

#include <atomic>
#include <cmath>

namespace Zorpa::Document {

using DataStorage::kChannelAlpha;

namespace {

// Every lookup here scans these rows by id, and SetMode turns the chosen id into the function that
// Apply later calls. The name column does double duty: it is the text to translate and, without
// its spaces, the key written to settings, so renaming a row makes settings saved under the old
// name load as Normal. Ids must stay unique because the scans stop at the first match. The array
// size is fixed by kBlendModeCount, so a new row needs that constant raised too.
const BlendModeInfo kModes[kBlendModeCount] = {
    {1, "Pass Through", "PassThrough_HINT", true, false},
    {2, "Normal", "Normal_HINT", true, true},
    {3, "Dissolve", "Dissolve_HINT", true, false},
    {10, "Darken", "Darken_HINT", true, true},
    {11, "Multiply", "Multiply_HINT", true, true},
    {12, "Color Burn", "ColorBurn_HINT", true, true},
    {13, "Linear Burn", "LinearBurn_HINT", true, true},
    {14, "Darker Color", "DarkerColor_HINT", true, true},
    {20, "Lighten", "Lighten_HINT", true, true},
    {21, "Screen", "Screen_HINT", true, true},
    {22, "Color Dodge", "ColorDodge_HINT", true, true},
    {23, "Linear Dodge", "LinearDodge_HINT", true, true},
    {24, "Lighter Color", "LighterColor_HINT", true, true},
    {30, "Overlay", "Overlay_HINT", true, true},
    {31, "Soft Light", "SoftLight_HINT", true, true},
    {32, "Hard Light", "HardLight_HINT", true, true},
    {33, "Linear Light", "LinearLight_HINT", true, true},
    {34, "Vivid Light", "VividLight_HINT", true, true},
    {35, "Pin Light", "PinLight_HINT", true, true},
    {36, "Hard Mix", "HardMix_HINT", true, true},
    {40, "Difference", "Difference_HINT", true, true},
    {41, "Exclusion", "Exclusion_HINT", true, true},
    {42, "Subtract", "Subtract_HINT", true, true},
    {43, "Divide", "Divide_HINT", true, true},
    {51, "Hue", "Hue_HINT", true, true},
    {52, "Saturation", "Saturation_HINT", true, true},
    {53, "Color", "Color_HINT", true, true},
    {54, "Luminosity", "Luminosity_HINT", true, true},
    {61, "Linear Height", "LinearHeight_HINT", false, false},
    {62, "Height", "Height_HINT", false, false},
};

// Limits x to 0..1: 1.5 gives 1, -0.2 gives 0, and 0.4 passes through.
float Clamp01(float x)
{
    if (x > 1.0f)
        return 1.0f;
    if (x < 0.0f)
        return 0.0f;
    return x; // NaN fails both tests and is kept
}

} // namespace

const BlendModeInfo* BlendModes() { return kModes; }

const BlendModeInfo* FindBlendMode(int32_t id)
{
    for (const BlendModeInfo& row : kModes) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

BlendFunction BlendFunctionForMode(int32_t id)
{
    struct Row
    {
        int32_t id;
        BlendFunction fn;
    };
    // Kept apart from kModes: a mode added there but not here is listed and saved under its own
    // name, yet blends as Normal.
    static const Row kFunctions[] = {
        {3, &BlendFn_Dissolve},    {10, &BlendFn_Darken},      {11, &BlendFn_Multiply},     {12, &BlendFn_ColorBurn},
        {13, &BlendFn_LinearBurn}, {14, &BlendFn_DarkerColor}, {20, &BlendFn_Lighten},      {21, &BlendFn_Screen},
        {22, &BlendFn_ColorDodge}, {23, &BlendFn_LinearDodge}, {24, &BlendFn_LighterColor}, {30, &BlendFn_Overlay},
        {31, &BlendFn_SoftLight},  {32, &BlendFn_HardLight},   {33, &BlendFn_LinearLight},  {34, &BlendFn_VividLight},
        {35, &BlendFn_PinLight},   {36, &BlendFn_HardMix},     {40, &BlendFn_Difference},   {41, &BlendFn_Exclusion},
        {42, &BlendFn_Subtract},   {43, &BlendFn_Divide},      {51, &BlendFn_Hue},          {52, &BlendFn_Saturation},
        {53, &BlendFn_Color},      {54, &BlendFn_Luminosity},
    };
    // Tested before the scan, since the fallback at the end would otherwise give Pass Through the
    // Normal function.
    if (id == kModePassThrough)
        return nullptr;
    for (const Row& row : kFunctions) {
        if (row.id == id)
            return row.fn;
    }
    // Normal, the height modes and unlisted ids.
    return &BlendFn_Normal;
}

QString BlendModeDisplayName(int32_t id)
{
    const BlendModeInfo* row = FindBlendMode(id);
    return row ? QCoreApplication::translate("Combiners", row->name) : QString();
}

QString BlendModeHint(int32_t id)
{
    const BlendModeInfo* row = FindBlendMode(id);
    return row ? QCoreApplication::translate("Combiners", row->hintKey) : QString();
}

// Built from the untranslated name, so a saved key does not depend on the interface language.
QString BlendModeKey(int32_t id)
{
    const BlendModeInfo* row = FindBlendMode(id);
    if (!row)
        return QString();
    QString key = QString::fromLatin1(row->name);
    key.remove(QLatin1Char(' '));
    return key;
}

int32_t BlendModeFromKey(const QString& key)
{
    // Whole keys are compared, so "Color" does not stop at the earlier "ColorBurn" row. An empty
    // key matches no row and ends up as Normal.
    for (const BlendModeInfo& row : kModes) {
        if (BlendModeKey(row.id) == key)
            return row.id;
    }
    return kModeNormal;
}

LayerCombiner::LayerCombiner() = default;

// The function pointer is copied together with the mode, so the pair stays matched without another
// lookup.
LayerCombiner::LayerCombiner(const LayerCombiner& other)
    : Scriptable(other), m_opacity(other.m_opacity), m_fillOpacity(other.m_fillOpacity), m_mode(other.m_mode),
      m_blendFunction(other.m_blendFunction)
{}

LayerCombiner::~LayerCombiner() = default;

Scriptable* LayerCombiner::Clone() const { return new LayerCombiner(*this); }

namespace {
// Atomic, so that installing a factory and reading it may happen on different threads.
std::atomic<LayerCombiner::PanelFactory> g_panelFactory{nullptr};
} // namespace

void LayerCombiner::SetPanelFactory(PanelFactory factory) { g_panelFactory.store(factory); }

LayerCombiner::PanelFactory LayerCombiner::GetPanelFactory() { return g_panelFactory.load(); }

BaseAutomationUI* LayerCombiner::CreateUI(const UIContext& context) const
{
    // Loaded once into a local, so the null test and the call use the same pointer even if the
    // factory is replaced in between.
    const PanelFactory factory = g_panelFactory.load();
    return (factory && context.layer) ? factory(context.layer) : nullptr;
}

void LayerCombiner::SaveParams(SettingsGroupRW& group) const
{
    SettingsGroupRW sub(group, QStringLiteral("Combiner"));
    // An id the table lacks is written as an empty key, which LoadParams reads back as Normal.
    sub.setValue(QStringLiteral("Mode"), BlendModeKey(m_mode));
    sub.setValue(QStringLiteral("OpacityCoeff"), m_opacity);
    sub.setValue(QStringLiteral("FillOpacity"), m_fillOpacity);
}

void LayerCombiner::LoadParams(const SettingsGroupRO& group)
{
    SettingsGroupRO sub(group, QStringLiteral("Combiner"));
    const QString key = sub.value(QStringLiteral("Mode"), QStringLiteral("Normal")).toString();
    // Goes through SetMode so that the blend function changes along with the mode.
    SetMode(BlendModeFromKey(key));
    bool ok = false;
    // The conversion resets ok on each call, so the two opacities fall back to 1 independently: a
    // stored "abc" gives 1, while "0.5" gives 0.5.
    float v = sub.value(QStringLiteral("OpacityCoeff"), 1.0).toFloat(&ok);
    m_opacity = ok ? v : 1.0f;
    v = sub.value(QStringLiteral("FillOpacity"), 1.0).toFloat(&ok);
    m_fillOpacity = ok ? v : 1.0f;
}

void LayerCombiner::SetMode(int32_t id)
{
    // Returning early is sound because mode and function are only ever set as a pair, starting
    // from Normal and its function.
    if (id == m_mode)
        return;
    // The id is stored as given even when it is unlisted, so Mode() returns that id although the
    // pixels blend as Normal.
    m_mode = id;
    m_blendFunction = BlendFunctionForMode(id);
}

void LayerCombiner::SetOpacity(float x) { m_opacity = Clamp01(x); }

void LayerCombiner::SetFillOpacity(float x) { m_fillOpacity = Clamp01(x); }

bool LayerCombiner::IsEqual(const LayerCombiner& other) const
{
    // Modes are compared by id, so 2 and 61 differ although both blend as Normal. A NaN opacity
    // makes the result false, even against the same object.
    return m_mode == other.m_mode && m_opacity == other.m_opacity && m_fillOpacity == other.m_fillOpacity;
}

void LayerCombiner::Apply(DataStorage::PixelPlane& target, const DataStorage::RectList& rects,
                          const uint32_t* channelMask, const DataStorage::PixelPlane& source,
                          const DataStorage::DataChannel* sourceAlpha, const BlendPoint* sourceOffset,
                          bool alphaFollowsOffset, BlendPool& pool, float factor, bool useOwnOpacity) const
{
    // Null only in Pass Through mode.
    if (!m_blendFunction)
        return;
    // With an own opacity of 0.5 and a factor of 0.5 the source is laid on at 0.25. The fill
    // opacity is not applied here, so a caller that wants it has to include it in factor.
    const float o = useOwnOpacity ? m_opacity * factor : factor;
    if (o == 0.0f)
        return;
    // The backdrop alpha is the target's own; a target without one cannot be
    // blended onto (the blend functions read it for every pixel).
    const DataStorage::DataChannel* backdropAlpha = target.GetChannel(kChannelAlpha);
    if (!backdropAlpha)
        return;
    const BlendPoint zero(0, 0);
    const BlendPoint srcOff = sourceOffset ? *sourceOffset : zero;
    // With a source offset of (5, 3) and alphaFollowsOffset false, colour is read at (5, 3) but
    // alpha at (0, 0), for an alpha channel that does not share the source's offset.
    const BlendPoint alphaOff = alphaFollowsOffset ? srcOff : zero;
    // The target is passed as both destination and backdrop, so blending happens in place. The
    // offsets point to locals and are valid only during this call.
    m_blendFunction(target, rects, channelMask, target, backdropAlpha, source, sourceAlpha, &srcOff, &alphaOff, o,
                    pool);
}

} // namespace Zorpa::Document
