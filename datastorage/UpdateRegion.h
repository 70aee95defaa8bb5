// Which area of which channels changed.
//
// A channel mask (bit n = channel id n) with one RectList shared by all the
// colour ids 1 to 12 and one list of its own for each extra channel 13 to 17.
// Routing rule of every operation that takes a mask or an id: any colour bit
// goes to the colour list, each of bits 13 to 17 to its own list, other bits
// have no list. Because the colour ids share one list, emptying it removes
// all of bits 1 to 12 from the mask at once.
#pragma once

#include "datastorage/PixelFormat.h"
#include "datastorage/RectList.h"

#include <cstdint>

namespace Zorpa::DataStorage {

class UpdateRegion
{
public:
    using Rect = Detail::RectT<int>;

    static constexpr int kFirstExtraId = kChannelAlpha;
    static constexpr int kExtraCount = 5;

    // Mask 0, every list empty.
    UpdateRegion() = default;
    // Empty region; when list is not empty, mask = the given mask and every
    // list the mask routes to becomes a copy of list.
    UpdateRegion(uint32_t mask, const RectList& list);

    // mask |= the given mask; r is added to every routed list. false (no
    // change) for an empty r or mask 0; else true when some list grew.
    bool Add(uint32_t mask, const Rect& r);
    // As Add, for every rectangle of list.
    bool AddList(uint32_t mask, const RectList& list);
    // mask |= other's mask; each list unites other's list of the same channel.
    bool Unite(const UpdateRegion& other);
    // Non-empty r: mask = the given mask and each routed list becomes r
    // (lists outside the mask keep their content). Empty r: clears the given
    // channels that are in the mask.
    void Set(uint32_t mask, const Rect& r);

    void Clear();
    // A colour id empties the colour list and removes bits 1 to 12; an extra
    // id empties its own list and removes its bit.
    void ClearChannel(int id);

    // Clips every list of the mask to r; an emptied list loses its bits.
    void IntersectRect(const Rect& r);
    // Keeps the channels and areas present in both regions.
    void Intersect(const UpdateRegion& other);

    // Removes list from the given channels that are in the mask; emptied
    // lists lose their bits. true when some list changed.
    bool SubtractList(uint32_t mask, const RectList& list);
    bool SubtractChannel(int id, const RectList& list);
    bool Subtract(const UpdateRegion& other);

    // Union of the lists of the given channels that are in the mask.
    RectList Rects(uint32_t mask) const;
    // Union of all six lists, whatever the mask.
    RectList AllRects() const;

    void Swap(UpdateRegion& other) noexcept;

    uint32_t Mask() const { return m_mask; }
    bool IsEmpty() const { return m_mask == 0; }
    const RectList& ColorRects() const { return m_colorRects; }
    // i = 0 .. 4 for the channels 13 .. 17.
    const RectList& ExtraRects(int i) const { return m_extraRects[i]; }
    // The list that holds id (1 to 17), null for ids without one.
    const RectList* ChannelRects(int id) const;

private:
    static bool HasColor(uint32_t mask) { return (mask & kColorChannelsMask) != 0; }
    static uint32_t ExtraBit(int i) { return 1u << (kFirstExtraId + i); }

    uint32_t m_mask = 0;
    RectList m_colorRects;
    RectList m_extraRects[kExtraCount];
};

inline void swap(UpdateRegion& a, UpdateRegion& b) noexcept { a.Swap(b); }

} // namespace Zorpa::DataStorage
