#include "document/layereffects/ColorOverlay.h"

#include "cmm/ColorValue.h"
#include "datastorage/UpdateRegion.h"
#include "document/layereffects/EffectKinds.h"
#include "document/layereffects/EffectRender.h"
#include "document/layereffects/EffectSettings.h"

namespace Zorpa::Document {

using namespace EffectRender;
namespace ES = EffectSettings;

ColorOverlay::ColorOverlay() { m_params.SetDefaults(); }

ColorOverlay::ColorOverlay(const ColorOverlay& other) : LayerEffect(other), m_params(other.m_params) {}

ColorOverlay::~ColorOverlay() = default;

Scriptable* ColorOverlay::Clone() const { return new ColorOverlay(*this); }

BaseAutomationUI* ColorOverlay::CreateUI(const UIContext& context) const { return MakeEffectPanel(*this, context); }

void ColorOverlay::SaveParams(SettingsGroupRW& parent) const
{
    SettingsGroupRW g(parent, QStringLiteral("ColorOverlay"));
    LayerEffect::SaveParams(g);
    ES::SaveCombiner(g, m_params.combiner);
    ES::SaveColour(g, "OverlayColor", m_params.colour);
}

void ColorOverlay::LoadParams(const SettingsGroupRO& parent)
{
    SettingsGroupRO g(parent, QStringLiteral("ColorOverlay"));
    LayerEffect::LoadParams(g);
    ES::LoadCombiner(g, m_params.combiner);
    OverlayParams d;
    d.SetDefaults();
    ES::LoadColour(g, "OverlayColor", d.colour, m_params.colour);
}

bool ColorOverlay::IsEqual(const LayerEffect& other) const
{
    const auto* o = qobject_cast<const ColorOverlay*>(&other);
    return o && m_params.IsEqual(o->m_params);
}

void ColorOverlay::Render(const DataStorage::UpdateRegion& region, const DataChannel&, double, PixelPlane& target,
                          Rect& rect, const std::atomic<int>*, BlendPool&) const
{
    if (rect.IsEmpty() || region.Mask() == 0)
        return;
    const RectList L = Clipped(Clipped(region.AllRects(), rect), target.Bounds());
    if (L.IsEmpty())
        return;
    const DataStorage::PixelFormat format = target.GetPixelFormat(DataStorage::kAllChannelsMask);
    if (format.IsEmpty())
        return;
    alignas(16) uint8_t pixel[256] = {};
    m_params.colour.ToPixel(format, target.Profile(), pixel, CMM::ColorValue::DefaultOptions());
    target.FillUpdateRegion(DataStorage::UpdateRegion(region.Mask(), L), pixel, format);
}

} // namespace Zorpa::Document
