// The tile walks the adjustments' pixel kernels share.
//
// A walk visits the 64 x 64 tiles that the rectangles of a list touch, each
// clipped to its rectangle, and hands them to the job pool: the rectangles
// are taken in list order, each a progress stage weighted by its share of the
// list's area with one step per tile; the cancel flag is tested between
// tiles. Rectangles must lie inside the planes and must not overlap.
//
// MapPixels runs a per-pixel function over the same channel ids of a source
// and a destination plane: the function gets the pixel's samples of those
// channels, in the order of the ids, and changes them in place. In place
// (source and destination one plane) the samples are read from the
// destination's tiles; otherwise from the source's, and only the
// destination's channels of the ids are written (made private first).
//
// Traps:
//  - Destination channels are fetched for writing once, on the calling
//    thread, before the tiles are handed out: GetChannelForWrite is not to
//    be called by the workers.
//  - A tile is opened for overwrite (its old samples not copied) only when
//    the rectangle covers it whole and the samples come from another plane.
#pragma once

#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "datastorage/RectList.h"
#include "datastorage/UpdateRegion.h"
#include "datastorage/kernels/Processing.h"

#include <QPoint>

#include <array>
#include <cstdint>
#include <functional>

namespace Zorpa::Document::AdjustDetail {

using Rect = DataStorage::RectList::Rect;

// One tile of a rectangle: its column and row and the part of it inside
// the rectangle (plane coordinates).
struct TileJob
{
    int tx = 0;
    int ty = 0;
    Rect part;
};

// Calls fn for every tile of every rectangle, tiles of one rectangle spread
// over the job pool. Stops between tiles once the progress object is
// cancelled.
void WalkTiles(const DataStorage::RectList& rects, DataStorage::ProgressData* progress,
               const std::function<void(const TileJob&)>& fn);

// Sample scale of a sample type: 255, 65535, 1 for float and double.
template <class T>
constexpr float FullScale()
{
    if constexpr (sizeof(T) == 1)
        return 255.0f;
    else if constexpr (sizeof(T) == 2)
        return 65535.0f;
    else
        return 1.0f;
}

// Rounds half away from zero and clamps to the integer range of T; floats
// are clamped to [0, 1].
template <class T>
inline T StoreRounded(float v)
{
    if constexpr (sizeof(T) <= 2) {
        constexpr float top = FullScale<T>();
        if (!(v > 0.0f))
            return T(0);
        if (v >= top)
            return T(top);
        return T(int32_t(v + 0.5f));
    } else {
        if (!(v > 0.0f))
            return T(0);
        return v > 1.0f ? T(1) : T(v);
    }
}

// Truncates toward zero after clamping to [0, full scale]; floats clamp.
template <class T>
inline T StoreTruncated(float v)
{
    if constexpr (sizeof(T) <= 2) {
        constexpr float top = FullScale<T>();
        if (!(v > 0.0f))
            return T(0);
        if (v >= top)
            return T(top);
        return T(int32_t(v));
    } else {
        if (!(v > 0.0f))
            return T(0);
        return v > 1.0f ? T(1) : T(v);
    }
}

// Runs fn(s, d, n) for every row of every tile piece of the rectangles
// over the N channels ids (all present in both planes; the caller checks):
// s[c] and d[c] point at the row's first sample of channel ids[c] in the
// source and the destination (the same samples in place), n is the row's
// width. fn reads all of a sample it needs before writing it.
template <class T, size_t N, class Fn>
void MapPixelRows(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst, const std::array<int, N>& ids,
                  const DataStorage::RectList& rects, DataStorage::ProgressData* progress, Fn fn)
{
    const bool inPlace = &src == &dst;
    std::array<const DataStorage::DataChannel*, N> in{};
    std::array<DataStorage::DataChannel*, N> out{};
    for (size_t c = 0; c < N; ++c) {
        out[c] = dst.GetChannelForWrite(ids[c]);
        in[c] = inPlace ? out[c] : src.GetChannel(ids[c]);
        if (!out[c] || !in[c])
            return;
    }
    WalkTiles(rects, progress, [&](const TileJob& job) {
        const QPoint t(job.tx, job.ty);
        const bool whole = job.part.Width() == 64 && job.part.Height() == 64;
        std::array<DataStorage::TileReader, N> readers;
        std::array<DataStorage::TileWriter, N> writers;
        std::array<const T*, N> s{};
        std::array<T*, N> d{};
        for (size_t c = 0; c < N; ++c) {
            writers[c].SetChannel(out[c]);
            if (!inPlace && whole)
                writers[c].MoveToOverwrite(t);
            else
                writers[c].MoveTo(t);
            d[c] = reinterpret_cast<T*>(writers[c].Data());
            if (inPlace) {
                s[c] = d[c];
            } else {
                readers[c].SetChannel(in[c]);
                readers[c].MoveTo(t);
                s[c] = reinterpret_cast<const T*>(readers[c].Data());
            }
            if (!d[c] || !s[c])
                return;
        }
        const int x0 = job.part.x1 & 63, n = job.part.Width();
        const int y0 = job.part.y1 & 63, y1 = y0 + job.part.Height();
        std::array<const T*, N> rs{};
        std::array<T*, N> rd{};
        for (int y = y0; y < y1; ++y) {
            for (size_t c = 0; c < N; ++c) {
                rs[c] = s[c] + y * 64 + x0;
                rd[c] = d[c] + y * 64 + x0;
            }
            fn(rs, rd, n);
        }
    });
}

// Runs fn(T* samples) for every pixel of the rectangles over the N channels
// ids (all present in both planes; the caller checks).
template <class T, size_t N, class Fn>
void MapPixels(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst, const std::array<int, N>& ids,
               const DataStorage::RectList& rects, DataStorage::ProgressData* progress, Fn fn)
{
    MapPixelRows<T, N>(src, dst, ids, rects, progress,
                       [&fn](const std::array<const T*, N>& s, const std::array<T*, N>& d, int n) {
                           T v[N];
                           for (int i = 0; i < n; ++i) {
                               for (size_t c = 0; c < N; ++c)
                                   v[c] = s[c][i];
                               fn(v);
                               for (size_t c = 0; c < N; ++c)
                                   d[c][i] = v[c];
                           }
                       });
}

// Copies the channels of mask from src into dst over the region's lists
// (colour list for ids 1 to 12, each extra list for 13 to 17), each
// destination channel made private first; ids either plane lacks are
// skipped. Nothing when the planes are one.
void CopyChannels(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst, uint32_t mask,
                  const DataStorage::UpdateRegion& region);

// The rectangle list of a channel id of the region: the colour list for ids
// 1 to 12, the extra list for 13 to 17, empty otherwise.
DataStorage::RectList RectsOfChannel(const DataStorage::UpdateRegion& region, int id);

} // namespace Zorpa::Document::AdjustDetail
