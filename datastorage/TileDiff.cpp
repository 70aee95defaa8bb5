// Tile comparison of two channels that share tiles (copy-on-write copies).
#include "datastorage/TileDiff.h"

#include "datastorage/DataChannel.h"

#include <cstring>
#include <vector>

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
    // One pass under both slot locks (taken in address order): tiles that
    // are the same object are equal; different objects differ unless both
    // are uniform with the same value.
    const int n = a.tileCount();
    const size_t elem = size_t(a.elementSize());
    std::vector<int> differing;
    {
        const DataChannel& first = &a < &b ? a : b;
        const DataChannel& second = &a < &b ? b : a;
        DataChannel::SlotGuard g1(first);
        DataChannel::SlotGuard g2(second);
        for (int i = 0; i < n; ++i) {
            ChannelTile* ta = a.collapseLocked(i);
            ChannelTile* tb = b.collapseLocked(i);
            if (ta == tb)
                continue;
            const bool ua = ta->state() == ChannelTile::StateUniform;
            const bool ub = tb->state() == ChannelTile::StateUniform;
            if (ua && ub) {
                uint8_t va[16] = {}, vb[16] = {};
                ta->value(va);
                tb->value(vb);
                if (std::memcmp(va, vb, elem) == 0)
                    continue;
            }
            differing.push_back(i);
        }
    }
    for (int i : differing) {
        Detail::RectT<int> r = a.tileRect(i);
        r.Intersect(whole);
        out.Add(r);
    }
}

} // namespace Zorpa::DataStorage
