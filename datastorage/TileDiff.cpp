// Tile comparison of two channels that share tiles (copy-on-write copies).
#include "datastorage/TileDiff.h"

#include "datastorage/DataChannel.h"

#include <cstring>

namespace Zorpa::DataStorage {

void DifferingTileRects(const DataChannel& a, const DataChannel& b, RectList& out)
{
    if (&a == &b)
        return;
    const Detail::RectT<int> whole = a.bounds();
    if (out.Count() == 1 && out[0] == whole)
        return;
    if (a.size() != b.size() || a.type() != b.type()) {
        out.Add(whole);
        out.Add(b.bounds());
        return;
    }
    const int n = a.tileCount();
    const size_t elem = size_t(a.elementSize());
    for (int i = 0; i < n; ++i) {
        bool differ;
        const bool ua = a.isTileUniform(i);
        const bool ub = b.isTileUniform(i);
        if (ua && ub) {
            uint8_t va[16] = {}, vb[16] = {};
            a.tileValue(i, va);
            b.tileValue(i, vb);
            differ = std::memcmp(va, vb, elem) != 0;
        } else if (ua != ub) {
            differ = true;
        } else {
            // tileAt takes each channel's slot lock itself.
            differ = a.tileAt(i) != b.tileAt(i);
        }
        if (differ) {
            Detail::RectT<int> r = a.tileRect(i);
            r.Intersect(whole);
            out.Add(r);
        }
    }
}

} // namespace Zorpa::DataStorage
