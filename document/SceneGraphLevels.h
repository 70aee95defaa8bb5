// Compositing at a coarse cache level: each node keeps its layer's pixels,
// layer mask and vector mask placed on the document grid and reduced to the
// levels it was rendered at (2 x 2 averages, level by level, as the output
// pyramid derives its levels), with the part of each level still to be
// reduced again. A job for level n renders level-n copies of the nodes whose
// planes are these reductions at position (0, 0) and whose rectangles are
// the level-0 ones divided by 2^n (left and top rounded down, right and
// bottom up, widened by a margin for what effects reach at the level's
// scale), so the composite of level n is made from level-n data alone.
// Used by the scene graph's sources only.
#pragma once

#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/RectList.h"

#include "document/LevelPlaneCache.h"

#include <QSize>

#include <atomic>
#include <memory>
#include <vector>

namespace Zorpa::Document::Detail {

struct NodeSG;

// The reductions of one node, level 1 up (slot 0 unused). A level is made
// on its first use, wholly pending; refreshing it reduces only what is asked
// for and still pending, on 64-pixel tiles of that level.
struct NodeLevels
{
    struct Level
    {
        bool built = false;
        DataStorage::PixelPlane pixels; // raster kinds: colour and alpha
        DataStorage::DataChannel mask;  // layer mask, 0 outside it
        DataStorage::DataChannel vmask; // vector mask, 0 outside it
        DataStorage::RectList pending;  // level coordinates, on its 64 grid
        // Groups: the children's composite at the level (before the
        // group's masks, Blend-If and blend), whole 64-pixel tiles of the
        // level; what is still to render again.
        bool groupBuilt = false;
        DataStorage::PixelPlane group;
        DataStorage::RectList groupPending;
    };
    std::vector<Level> levels; // level 0 first (content slots used from 1)

    // The level's group cache, made wholly pending on first use.
    Level& GroupLevel(int level, const QSize& size, uint32_t planeMask, int type);
    // Marks level-0 rectangles pending in every built group level (level 0
    // on its tiles, coarser levels as MarkCoarseLevels does).
    void MarkGroup(const DataStorage::RectList& rects);
    // Drops every level's group cache.
    void DropGroup();
};

// Level-0 rectangle r at level n: left and top divided rounding down, right
// and bottom rounding up. Empty stays empty.
DataStorage::RectList::Rect LevelRect(const DataStorage::RectList::Rect& r, int level);

// Adds level-0 rectangles to the list of level `level` (of `size`): scaled
// to the level, widened by `margin` level pixels and aligned out to the
// level's 64 grid.
void AddLevelMarks(DataStorage::RectList& pending, const DataStorage::RectList& rects, int level, const QSize& size,
                   int margin);

// Level rectangles widened to the level's 64-pixel tiles, within size.
DataStorage::RectList AlignedAtLevel(const DataStorage::RectList& rects, const QSize& size);

// Marks level-0 rectangles pending on the cache's levels 1 up: each scaled
// to the level, widened by kLevelMargin level pixels (effects drawn at a
// level's scale round their reach there) and clipped to the level.
constexpr int kLevelMargin = 2;
void MarkCoarseLevels(LevelPlaneCache& cache, const DataStorage::RectList& rects, uint32_t channelMask);

// Hands the reductions of the old nodes to the new nodes of the same layer
// whose placement and sizes are unchanged, marking the tiles whose pixels or
// masks changed; other new nodes start without (everything pending).
void TakeNodeLevels(const std::vector<std::shared_ptr<NodeSG>>& oldList,
                    const std::vector<std::shared_ptr<NodeSG>>& newList);

// What a level render reads of the graph.
struct LevelContext
{
    QSize docSize;
    uint32_t planeMask = 0;
    int type = 0;
    const std::atomic<int>* stop = nullptr;
    // A level-0 plane reused between refreshes (blank outside the part in
    // use).
    DataStorage::PixelPlane* scratch = nullptr;
    // Number of level-0 64-pixel tiles read to refresh reductions (tests).
    int64_t* tilesRead = nullptr;
};

// Level copies of the nodes for a render of rects (level coordinates) at
// level n >= 1: their reductions brought up to date over what the render
// reads (the whole level extent under an effect), planes at (0, 0) and
// extents at the level. Null when stopped.
std::vector<std::shared_ptr<NodeSG>> LevelNodes(const std::vector<std::shared_ptr<NodeSG>>& nodes, int level,
                                                const DataStorage::RectList& rects, const LevelContext& ctx);

} // namespace Zorpa::Document::Detail
