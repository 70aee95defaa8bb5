// The megatile driver of the morphology (included by MorphOps.h).
//
// The bounds of the region, clipped to the channel, are cut into nearly equal
// megatiles of about N pixels a side, starting at the bounds' top-left corner.
// Per megatile the bounding rectangle of the region's part in it is written
// whole; it is read with `margin` pixels around it (clipped to the channel)
// into one buffer that serves every megatile, computed in place and written
// back. A megatile is written whole or not at all.
#pragma once

#include <algorithm>
#include <cstddef>

namespace Zorpa::DataStorage {

template <class T, int N>
bool MegatileProcessing<T, N>::process(const RectList& region, ProgressData* progress)
{
    Rect bounds = region.BoundingRect();
    if (bounds.IsEmpty())
        return true;
    bounds = bounds.Intersected(source.bounds());
    if (bounds.IsEmpty())
        return true;
    const int W = bounds.Width(), H = bounds.Height();
    const MegatileSplit sx = SplitIntoMegatiles(W, N), sy = SplitIntoMegatiles(H, N);
    const int mw = sx.size, mh = sy.size;

    ProgressRangeGuard range(progress);

    // A read rectangle is a write rectangle (at most mw x mh) grown by the
    // margin and clipped to the channel, so the buffer never needs more.
    const size_t bw = size_t(std::min<long long>((long long)mw + 2LL * margin, source.width()));
    const size_t bh = size_t(std::min<long long>((long long)mh + 2LL * margin, source.height()));
    std::vector<T> buffer(bw * bh);
    const double total = double(W) * double(H);

    // Positions are stepped and grown in 64 bits: a channel may reach up to
    // the end of the int range.
    auto clampTo = [](long long v, int lo, int hi) { return int(std::min<long long>(std::max<long long>(v, lo), hi)); };
    for (long long y = bounds.y1; y < bounds.y2; y += mh) {
        for (long long x = bounds.x1; x < bounds.x2; x += mw) {
            const Rect tile(int(x), int(y), clampTo(x + mw, bounds.x1, bounds.x2),
                            clampTo(y + mh, bounds.y1, bounds.y2));
            RectList part(region);
            part.Intersect(tile);
            const Rect write = part.BoundingRect();
            if (write.IsEmpty())
                continue;
            const Rect read(clampTo((long long)write.x1 - margin, 0, source.width()),
                            clampTo((long long)write.y1 - margin, 0, source.height()),
                            clampTo((long long)write.x2 + margin, 0, source.width()),
                            clampTo((long long)write.y2 + margin, 0, source.height()));
            if (progress)
                progress->BeginStage(double(write.Width()) * double(write.Height()) / total);
            if (!needsProcessing(read, write)) {
                copyRect(*destination, source, write, write.TopLeft());
                continue;
            }
            const unsigned stride = unsigned(read.Width()) * unsigned(sizeof(T));
            getData(source, read, buffer.data(), stride);
            if (ProgressData::IsCanceled(progress))
                return false;
            const int size[2] = {read.Width(), read.Height()};
            if (!processMegatile(size, buffer.data(), progress))
                return false;
            const T* first = buffer.data() + std::ptrdiff_t(write.y1 - read.y1) * read.Width() + (write.x1 - read.x1);
            setData(*destination, write, first, stride);
            if (ProgressData::IsCanceled(progress))
                return false;
        }
    }
    return true;
}

} // namespace Zorpa::DataStorage
