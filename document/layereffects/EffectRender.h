// Steps the effect renders share: the float working plane of a soft mask
// loaded with the layer's coverage, per-sample passes over a mask, the
// colour fill of the target and the copy of a mask into the target's alpha.
//
// Coordinates: the renders get the area to draw in document coordinates of
// the level (the target plane's), and the layer's alpha on the same grid.
// A working plane covers a bounding rectangle B of what the render reads,
// its (0, 0) at B's top-left corner.
#pragma once

#include "datastorage/ColorExchange.h"
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/RectList.h"
#include "document/LayerCombinerPool.h"

#include <atomic>

namespace Zorpa::Document::EffectRender {

using Rect = Zorpa::Detail::RectT<int>;
using DataStorage::DataChannel;
using DataStorage::PixelPlane;
using DataStorage::RectList;

inline bool Stopped(const std::atomic<int>* stop) { return stop && stop->load(std::memory_order_relaxed) != 0; }

// list with every rectangle grown by n (n <= 0: unchanged).
RectList Grown(const RectList& list, int n);
RectList Moved(const RectList& list, int dx, int dy);
RectList Clipped(const RectList& list, const Rect& clip);

// The pool's float plane "tmp_pp" of exactly the size of B with only the
// alpha channel (13), cleared, holding the layer's coverage over source
// (clipped to the alpha channel) at its place relative to B. The alpha
// channel of the plane is returned, private to it.
DataChannel& LoadCoverage(BlendPool& pool, const DataChannel& alpha, const RectList& source, const Rect& B);

// 1 - v over rects of a float mask.
void Invert(DataChannel& mask, const RectList& rects);
// The glow range: with hi = range / 100 (range below 100), v <= 0 gives 0,
// v >= hi gives 1 and the rest v / hi, over rects of a float mask.
void StretchRange(DataChannel& mask, const RectList& rects, int range);

// The target's colour channels selected by channelMask set to colour (in the
// target's pixel format and profile) over rects.
void FillColour(PixelPlane& target, const DataStorage::ColorExchange& colour, uint32_t channelMask,
                const RectList& rects);
// mask over rects (its own coordinates) into the target's alpha (13) at
// rectangle + offset, converted to the alpha's type.
void CopyToAlpha(PixelPlane& target, const DataChannel& mask, const RectList& rects, int dx, int dy);

} // namespace Zorpa::Document::EffectRender
