// Base of the layer effects (drop shadow, glows, overlays, stroke, relief).
// A layer holds its effects in drawing order through shared pointers; an
// effect is a document object like any other, cloned before every change.
// This is the interface the layer model and the compositor rely on; the
// effects themselves fill it in.
#pragma once

#include "datastorage/Rect.h"
#include "document/LayerCombiner.h"
#include "document/Scriptable.h"

#include <atomic>

namespace Zorpa::DataStorage {
class DataChannel;
class PixelPlane;
class UpdateRegion;
} // namespace Zorpa::DataStorage

namespace Zorpa::Document {

// Where an effect is drawn relative to the layer's own pixels.
enum EffectPlacement : int { kEffectBelow = 0, kEffectAbove = 1, kEffectBoth = 2, kEffectAnyPlacement = 3 };

// The layer-effect kinds (GetEffectType). The numbers are stored in
// documents and presets: never renumber them. Kinds 10 and 11 are reserved
// (they have no class but keep their place in the stack order).
enum LayerEffectKind : int {
    kEffectEmboss = 0,
    kEffectColorOverlay = 1,
    kEffectDropShadow = 2,
    kEffectInnerShadow = 3,
    kEffectSatin = 4,
    kEffectOuterGlow = 5,
    kEffectInnerGlow = 6,
    kEffectColorStroke = 7,
    kEffectBevel = 8,
    kEffectScarf = 9,
    kEffectReserved10 = 10,
    kEffectReserved11 = 11,
};

// Bottom-to-top order of the effect kinds in a layer's stack; -1 for an
// unknown kind.
int EffectStackRank(int kind);
// Kinds that may appear more than once on a layer.
bool IsRepeatableEffectKind(int kind);

class LayerEffect : public Scriptable
{
    Q_OBJECT
public:
    using ptr_t = ScriptablePtr<LayerEffect>;

    LayerEffect() = default;
    LayerEffect(const LayerEffect& other) : Scriptable(other), m_disabled(other.m_disabled) {}

    // Writes / reads "Disabled" (false when missing); effects call these
    // first and then add their own keys.
    void SaveParams(SettingsGroupRW& group) const override;
    void LoadParams(const SettingsGroupRO& group) override;

    virtual int GetPlacement() const = 0;
    virtual int GetEffectType() const = 0;
    // 0 inside the edge, 1 centred, 2 outside; 3: the effect has no edge.
    virtual int GetEdgePosition() const { return 3; }
    virtual bool IsEqual(const LayerEffect& other) const;
    virtual void Scale(double factor);
    // A knocking-out effect below the layer is hidden where the layer
    // covers it, whatever the layer's blend mode.
    virtual bool KnocksOut() const { return false; }
    // Widens `region` (document coordinates) by the area the effect reaches
    // from it, kept within `clip`; the compositor marks what an edit of the
    // layer changes this way and sizes the node's extent. The base reaches
    // no further than the region itself.
    virtual void CalcBounds(const Zorpa::Detail::RectT<int>& clip, uint32_t channelMask,
                            DataStorage::UpdateRegion& region) const;
    // The area of the layer's alpha that rendering `rect` reads.
    virtual Zorpa::Detail::RectT<int> GetSourceRect(const Zorpa::Detail::RectT<int>& rect, double zoom) const
    {
        (void)zoom;
        return rect;
    }
    // Draws the effect into `target` over the region's rectangles (document
    // coordinates at the zoom) from the layer's alpha `alpha` (same grid):
    // its colour into the target's colour channels and its coverage into
    // channel 13. Effects with a second part (relief) write that part's
    // colour into channel 17 + k for the k-th colour channel and its
    // coverage into 16. `rect` is the extent the compositor works in. `stop`
    // (may be null) turns non-zero when the work is cancelled.
    virtual void Render(const DataStorage::UpdateRegion& region, const DataStorage::DataChannel& alpha, double zoom,
                        DataStorage::PixelPlane& target, Zorpa::Detail::RectT<int>& rect, const std::atomic<int>* stop,
                        BlendPool& pool) const;
    // The effect's blend settings with a reference added; null when none.
    virtual LayerCombiner::ptr_t GetCombiner() const { return LayerCombiner::ptr_t(); }
    virtual LayerCombiner::ptr_t GetSecondCombiner() const { return LayerCombiner::ptr_t(); }

    bool IsDisabled() const { return m_disabled; }
    void SetDisabled(bool on) { m_disabled = on; }

private:
    bool m_disabled = false;
};

} // namespace Zorpa::Document
