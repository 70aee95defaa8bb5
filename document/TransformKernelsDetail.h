// What the single-channel and the plane resampling kernels share
// (TransformKernels.cpp, TransformKernelsPlane.cpp): the per-call scales and
// pre-reduction, the outward alignment of a source block to the reduction's
// cells, and the edge coverage of a border pixel.
#pragma once

#include "core/ProjectiveMatrix.h"
#include "datastorage/DataChannel.h"
#include "datastorage/Progress.h"
#include "datastorage/Rect.h"
#include "document/TransformKernels.h"

#include <cmath>

namespace Zorpa::Document::TransformDetail {

constexpr double kEps = static_cast<double>(1e-6f);

inline bool IsAffine(const ProjectiveMatrix& m)
{
    return std::fabs(m.m13) <= kEps && std::fabs(m.m23) <= kEps && std::fabs(m.m33 - 1) <= kEps;
}

// Per-call state of a kernel: M and its inverse (the identity when M has
// none), and for an affine M the destination pixel's footprint in source
// pixels (gx, gy) with the reduction cells (cx, cy) a filter that
// `reduces` pre-reduces by when the footprint is 2 or more.
struct Setup
{
    ProjectiveMatrix m, f;
    bool affine = true;
    int cx = 1, cy = 1;
    float gx = 1, gy = 1;
    bool reduce = false;
};

Setup MakeSetup(const ProjectiveMatrix& m, bool reduces);

// r grown outward to whole cx x cy cells of the source grid.
RectI AlignToCells(const RectI& r, int cx, int cy);

// Edge coverage of the border pixel (x, y) whose centre maps to (X, Y) in a
// W x H source: the share of its footprint inside the source.
float Coverage(const Setup& s, int x, int y, double X, double Y, int W, int H);

// The 64 x 64 destination tiles that meet dstRect: tile(part, srcR, tx, ty)
// for each part of dstRect whose source rectangle srcR (bounded by
// `fallback`) meets the source, the progress stepped by every part. False
// when the progress object's cancel flag stopped the walk after a tile.
template <class Tile>
bool WalkDestinationTiles(const RectI& dstRect, const RectI& fallback, const RectI& srcBounds, const Setup& s,
                          DataStorage::ProgressData* progress, Tile tile)
{
    const int ts = DataStorage::DataChannel::kTileSize;
    for (int ty = dstRect.y1 & ~63; ty < dstRect.y2; ty += ts) {
        for (int tx = dstRect.x1 & ~63; tx < dstRect.x2; tx += ts) {
            const RectI part = RectI(tx, ty, tx + ts, ty + ts).Intersected(dstRect);
            const RectI srcR = TransformSourceRect(part, fallback, s.m, s.f);
            if (!srcR.Intersected(srcBounds).IsEmpty())
                tile(part, srcR, tx, ty);
            if (progress) {
                if (progress->IsCanceled())
                    return false;
                progress->StepBy(int(part.Area()));
            }
        }
    }
    return true;
}

} // namespace Zorpa::Document::TransformDetail
