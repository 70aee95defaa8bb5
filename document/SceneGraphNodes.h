// The compositing nodes of the scene graph: snapshots of the layers with
// their blend settings, masks and effects. Used by the scene graph's
// sources only.
#pragma once

#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/RectList.h"
#include "document/Adjustment.h"
#include "document/LayerCombiner.h"
#include "document/LayerCombinerFilter.h"
#include "document/LayerCombinerPool.h"
#include "document/LayerEffects.h"
#include "document/LevelPlaneCache.h"

#include <QSize>

#include <memory>
#include <vector>

namespace Zorpa::Document::Detail {

using DataStorage::DataChannel;
using DataStorage::PixelPlane;
using DataStorage::RectList;

enum class NodeKind { Raster, Group, Clipping, Adjust };

struct NodeLevels;

// The planes one effect drew, per cache level, on whole 64-pixel tiles of
// the level, with the tiles still to draw again. A tile holds what drawing
// the effect over its part inside the node's extent gives (blank outside),
// which does not depend on how the render was cut. The level copies of a
// node share it; a rebuild hands it to the new node's same effect and marks
// there what the layer's changes reach through the effect. Renders only
// read it; what the runs drew is taken in once every run is done.
struct EffectCache
{
    struct Level
    {
        bool built = false;
        PixelPlane plane; // the effect's channels (second part included)
        RectList pending; // level coordinates, on its 64 grid
    };
    std::vector<Level> levels; // level 0 first
    // The node's level-0 extent with its effects on that the drawn tiles
    // were clipped to. A rebuild that hands the cache to a node with
    // another extent marks the tiles where the two differ, but only once
    // the effect is shown: a hidden one draws nothing meanwhile, and its
    // node's extent lacks its reach until it is shown again.
    RectList::Rect extent;

    // The level made for a plane of size, channels and type; a new or
    // different one starts wholly pending. Not while a render runs.
    void Prepare(int level, const QSize& size, uint32_t mask, int type);
    // The level when Prepare made it for these; null otherwise.
    Level* Find(int level, const QSize& size, uint32_t mask, int type);
    // Marks level-0 rectangles pending on every built level (coarse levels
    // scaled, widened by kFxLevelMargin level pixels, on their tiles).
    void Mark(const RectList& rects);
};

// Coarse levels draw effects at their own scale, where offsets and reaches
// round: marks there are widened by this many level pixels.
constexpr int kFxLevelMargin = 2;

// Snapshot of one layer effect: the effect object (effects are cloned
// before every change, so holding it keeps this version) and private copies
// of its blend settings.
struct EffectSG
{
    LayerEffect::ptr_t effect;
    LayerCombiner::ptr_t combiner; // first part; null when the effect has none
    LayerCombiner::ptr_t second;   // second part of the relief effects
    int type = 0;
    int placement = kEffectBelow;
    int position = 3; // 0 inside, 1 centred, 2 outside, 3 no edge
    bool knocks = false;
    bool hidden = false;
    int slot = 0; // work-plane slot of its rendered plane
    // What it drew at each cache level; made for a render, handed on by a
    // rebuild (TakeEffectCaches, SceneGraphCache.cpp).
    std::shared_ptr<EffectCache> cache;

    bool Stroke() const { return type == 7; }
    float MaxOpacity() const
    {
        return std::max(combiner ? combiner->Opacity() : 0.0f, second ? second->Opacity() : 0.0f);
    }
    // A stroke at opacity 0 still counts: it pulls what it covers back to
    // the backdrop.
    bool Active() const { return !hidden && combiner && (Stroke() || MaxOpacity() != 0.0f); }
};

// Which kinds of active effect a node has.
struct EffectSummary
{
    bool below = false, above = false, both = false;
    bool nonKnockout = false;
    bool strokeUnder = false; // a stroke centred or outside: a part under the layer
    bool strokeOver = false;  // a stroke inside or centred: a part over the layer
};

// One node: the snapshot of a layer (or, for Clipping, of a base with the
// layers clipped to it).
struct NodeSG
{
    NodeKind kind = NodeKind::Raster;
    uint32_t id = 0;
    const void* layerObject = nullptr; // identity of the snapshotted layer
    bool shown = true;
    bool clipped = false;
    // Blend settings.
    int32_t mode = kModeNormal;
    float opacity = 1.0f;
    float fill = 1.0f;
    LayerCombiner::ptr_t combiner; // private copy, Normal when the layer has none
    bool hasBlendIf = false;
    LayerCombinerFilter blendIfRanges;
    uint32_t blendChannels = 0;
    // Pixels (raster) in layer coordinates and the layer's integer position.
    PixelPlane pixels;
    int px = 0, py = 0;
    // Layer mask in document coordinates at (mx, my).
    bool useMask = false;
    DataChannel mask;
    int mx = 0, my = 0;
    // Rasterised vector mask in document coordinates at (0, 0); outside
    // its channel the layer is hidden.
    bool useVMask = false;
    DataChannel vmask;
    // Effects by placement (below, above, both), each list in the order
    // they are composited; effectsOff when the layer switches them off.
    std::vector<EffectSG> effects[3];
    bool effectsOff = false;
    // Extent of the layer itself; `extent` adds what its effects reach, and
    // fxExtent is that also while the layer switches its effects off.
    RectList::Rect ownExtent;
    RectList::Rect fxExtent;
    // Document-coordinate extent of what the node can touch (clipped to the
    // canvas); for groups the union of the descendants'.
    RectList::Rect extent;
    // Children (groups: bottom first; clipping: clipped layers, bottom first).
    std::vector<std::shared_ptr<NodeSG>> children;
    std::shared_ptr<NodeSG> base; // clipping: the base
    Adjustment::ptr_t adjustment; // adjustment layers
    // An adjustment that processes in another format than the composite's
    // (Adjustment::AdjustProcessingFormat): blank planes of that format per
    // cache level, which the runs' working planes start from; null while it
    // processes in place. Kept while size, type and channels stay (a new
    // profile is only set on them) and handed to the new node of the same
    // layer by a rebuild, like auxCache. Made before the runs start: renders
    // only read them.
    std::shared_ptr<LevelPlaneCache> workLevels;
    // The adjustment's own scratch pools, one per render slot (a pool serves
    // one thread at a time): what its Process gets.
    struct AuxPools
    {
        std::vector<std::unique_ptr<BlendPool>> pools;
    };
    std::shared_ptr<AuxPools> auxCache;
    // Number of the node in its graph (pre-order): its work plane is slot
    // `index` of the render band's planes.
    int index = 0;
    // The layer's pixels and masks reduced to coarser cache levels, and an
    // isolated group's composited children per level (SceneGraphLevels.h);
    // null until needed.
    std::shared_ptr<NodeLevels> levels;
    // An isolated group without active effects (or a clipping base group):
    // its children's composite is kept per level and only its pending
    // tiles are rendered again.
    bool cacheGroup = false;
};

// Exchanges the blend settings of two nodes when it ends: their combiner
// references and, when `effects` is set, their three effect lists. Code
// that lends one node's settings to another for a render undoes the loan
// with it, whatever way the render is left.
class SwapNodeBlend
{
public:
    SwapNodeBlend(NodeSG& a, NodeSG& b, bool effects) : m_a(a), m_b(b), m_effects(effects) {}
    SwapNodeBlend(const SwapNodeBlend&) = delete;
    SwapNodeBlend& operator=(const SwapNodeBlend&) = delete;
    ~SwapNodeBlend()
    {
        std::swap(m_a.combiner, m_b.combiner);
        if (m_effects)
            for (int k = 0; k < 3; ++k)
                std::swap(m_a.effects[k], m_b.effects[k]);
    }

private:
    NodeSG& m_a;
    NodeSG& m_b;
    bool m_effects;
};

} // namespace Zorpa::Document::Detail
