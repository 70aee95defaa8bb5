// The two-argument driver and its source-tile splitter.
#include "datastorage/kernels/Driver2.h"

#include <algorithm>

namespace Zorpa::DataStorage {

using Rect = Zorpa::Detail::RectT<int>;
using Point = Zorpa::Detail::PointT<int>;

bool ProcessChannels2(BaseDataProcessing& op, const ProcessingTarget& target, const ProcessingSource& source,
                      ProgressData* progress)
{
    return ProcessChannelsN(op, target, &source, 1, progress);
}

bool SplitAtSourceTiles(const Rect& a, Rect* out, int& count, int capacity, const Rect& clip, const Rect& srcRect,
                        Point delta)
{
    if (count >= capacity)
        return false;
    // The source tile under a's top-left corner (arithmetic shifts floor
    // negative coordinates too), limited to the source, back in destination
    // coordinates.
    const int qx = ((a.x1 + delta.x) >> 6) << 6;
    const int qy = ((a.y1 + delta.y) >> 6) << 6;
    Rect q(std::max(qx, srcRect.x1), std::max(qy, srcRect.y1), std::min(qx + 64, srcRect.x2),
           std::min(qy + 64, srcRect.y2));
    q.Translate(-delta.x, -delta.y);
    Rect p(std::max({a.x1, q.x1, clip.x1}), std::max({a.y1, q.y1, clip.y1}), std::min({a.x2, q.x2, clip.x2}),
           std::min({a.y2, q.y2, clip.y2}));
    out[count++] = p;
    // An empty piece means a's corner has no source: stop there rather than
    // split the rest around nothing (Subtract gives no pieces for it anyway).
    if (p.IsEmpty() || p == a)
        return true;
    Rect rest[4];
    const int n = a.Subtract(p, rest);
    bool ok = true;
    for (int i = 0; i < n; ++i)
        ok = SplitAtSourceTiles(rest[i], out, count, capacity, clip, srcRect, delta) && ok;
    return ok;
}

} // namespace Zorpa::DataStorage
