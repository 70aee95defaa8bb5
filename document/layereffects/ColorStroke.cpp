#include "document/layereffects/ColorStroke.h"

#include "datastorage/UpdateRegion.h"
#include "document/layereffects/EffectKinds.h"
#include "document/layereffects/EffectRender.h"
#include "document/layereffects/EffectSettings.h"

namespace Zorpa::Document {

using DataStorage::kAlphaMask;

using namespace EffectRender;
namespace ES = EffectSettings;

ColorStroke::ColorStroke() { m_params.SetDefaults(); }

ColorStroke::ColorStroke(const ColorStroke& other) : LayerEffect(other), m_params(other.m_params) {}

ColorStroke::~ColorStroke() = default;

Scriptable* ColorStroke::Clone() const { return new ColorStroke(*this); }

BaseAutomationUI* ColorStroke::CreateUI(const UIContext& context) const { return MakeEffectPanel(*this, context); }

void ColorStroke::SaveParams(SettingsGroupRW& parent) const
{
    SettingsGroupRW g(parent, QStringLiteral("ColorStroke"));
    LayerEffect::SaveParams(g);
    ES::SaveCombiner(g, m_params.combiner);
    ES::SaveColour(g, "OverlayColor", m_params.colour);
    g.setValue(QStringLiteral("Size"), m_params.size);
    g.setValue(QStringLiteral("Smooth"), m_params.smooth);
    g.setValue(QStringLiteral("Position"), m_params.position);
}

void ColorStroke::LoadParams(const SettingsGroupRO& parent)
{
    SettingsGroupRO g(parent, QStringLiteral("ColorStroke"));
    LayerEffect::LoadParams(g);
    ES::LoadCombiner(g, m_params.combiner);
    StrokeParams d;
    d.SetDefaults();
    ES::LoadColour(g, "OverlayColor", d.colour, m_params.colour);
    m_params.size = ES::ReadInt(g, "Size", d.size);
    m_params.smooth = ES::ReadInt(g, "Smooth", d.smooth);
    m_params.position = ES::ReadInt(g, "Position", d.position);
}

bool ColorStroke::IsEqual(const LayerEffect& other) const
{
    const auto* o = qobject_cast<const ColorStroke*>(&other);
    return o && m_params.IsEqual(o->m_params);
}

void ColorStroke::Scale(double factor) { m_params.Scale(factor); }

// A change of the alpha reaches the coverage one margin away, and the
// render reads one more margin around that (its blocks' borders).
void ColorStroke::CalcBounds(const Rect& clip, uint32_t channelMask, DataStorage::UpdateRegion& region) const
{
    const StrokeGeometry g = StrokeGeometryOf(m_params.Effective(1.0));
    RectList l = Grown(region.AllRects(), g.margin);
    l.Intersect(clip);
    if (l.IsEmpty())
        return;
    region.AddList(channelMask | kAlphaMask, l);
}

Rect ColorStroke::GetSourceRect(const Rect& rect, double zoom) const
{
    if (rect.IsEmpty())
        return rect;
    const int m = 2 * StrokeGeometryOf(m_params.Effective(zoom)).margin;
    return Rect(rect.x1 - m, rect.y1 - m, rect.x2 + m, rect.y2 + m);
}

void ColorStroke::Render(const DataStorage::UpdateRegion& region, const DataChannel& alpha, double zoom,
                         PixelPlane& target, Rect& rect, const std::atomic<int>* stop, BlendPool& pool) const
{
    if (rect.IsEmpty())
        return;
    RenderStroke(m_params.Effective(zoom), region, alpha, target, rect, stop, pool);
}

} // namespace Zorpa::Document
