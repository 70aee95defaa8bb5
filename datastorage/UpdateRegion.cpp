// Update regions: per-channel changed areas routed to six rectangle lists.
#include "datastorage/UpdateRegion.h"

#include <utility>

namespace Zorpa::DataStorage {

// Keeps a channel mask and six rectangle lists in step: adding operations OR bits into the mask
// and feed the lists those bits route to, while removing operations shrink lists and drop the bits
// of a list that ends up empty. A mask bit does not prove that its list has content, nor does a
// cleared bit prove that the list is empty, because Set replaces the mask without touching
// unrouted lists. Queries therefore differ in whether they consult the mask.
UpdateRegion::UpdateRegion(uint32_t mask, const RectList& list)
{
    if (list.IsEmpty())
        return;
    m_mask = mask;
    if (HasColor(mask))
        m_colorRects = list;
    for (int i = 0; i < kExtraCount; ++i) {
        if (mask & ExtraBit(i))
            m_extraRects[i] = list;
    }
}

bool UpdateRegion::Add(uint32_t mask, const Rect& r)
{
    if (r.IsEmpty() || mask == 0)
        return false;
    // The bits are set before growth is known, so adding an area that is already covered can
    // return false and still have added channels to the mask.
    m_mask |= mask;
    bool grew = false;
    // The call stands left of || so that it runs even when grew is already true; swapped, the
    // later lists would miss the rectangle.
    if (HasColor(mask))
        grew = m_colorRects.Add(r) || grew;
    for (int i = 0; i < kExtraCount; ++i) {
        if (mask & ExtraBit(i))
            grew = m_extraRects[i].Add(r) || grew;
    }
    return grew;
}

bool UpdateRegion::AddList(uint32_t mask, const RectList& in)
{
    if (in.IsEmpty() || mask == 0)
        return false;
    // The list may be one of ours; adding a list into itself while walking
    // it would invalidate the walk.
    const RectList list = in;
    m_mask |= mask;
    bool grew = false;
    if (HasColor(mask))
        grew = m_colorRects.Unite(list) || grew;
    for (int i = 0; i < kExtraCount; ++i) {
        if (!(mask & ExtraBit(i)))
            continue;
        RectList& dst = m_extraRects[i];
        // An empty destination takes the whole list in one assignment, and since the list is known
        // to be non-empty this counts as growth.
        if (dst.IsEmpty()) {
            dst = list;
            grew = true;
        } else {
            for (const Rect& r : list)
                grew = dst.Add(r) || grew;
        }
    }
    return grew;
}

bool UpdateRegion::Unite(const UpdateRegion& other)
{
    m_mask |= other.m_mask;
    bool grew = m_colorRects.Unite(other.m_colorRects);
    for (int i = 0; i < kExtraCount; ++i)
        grew = m_extraRects[i].Unite(other.m_extraRects[i]) || grew;
    return grew;
}

void UpdateRegion::Set(uint32_t mask, const Rect& r)
{
    if (r.IsEmpty()) {
        // Only channels present in the mask are cleared. With bits 1 and 2 set, an empty r for
        // channel 2 drops both, as they share a list; for channel 3 it does nothing.
        const uint32_t a = mask & m_mask;
        if (HasColor(a)) {
            m_colorRects.Clear();
            m_mask &= ~kColorChannelsMask;
        }
        for (int i = 0; i < kExtraCount; ++i) {
            if (a & ExtraBit(i)) {
                m_extraRects[i].Clear();
                m_mask &= ~ExtraBit(i);
            }
        }
        return;
    }
    // Assigned, not ORed: channels missing from the new mask lose their bits here.
    m_mask = mask;
    if (HasColor(mask))
        m_colorRects.SetRect(r);
    for (int i = 0; i < kExtraCount; ++i) {
        if (mask & ExtraBit(i))
            m_extraRects[i].SetRect(r);
    }
}

void UpdateRegion::Clear()
{
    m_mask = 0;
    m_colorRects.Clear();
    for (RectList& l : m_extraRects)
        l.Clear();
}

// Works without looking at the mask, so a list whose bit is already off is emptied too. Ids that
// have no list are ignored.
void UpdateRegion::ClearChannel(int id)
{
    if (id >= 1 && id <= 12) {
        m_colorRects.Clear();
        m_mask &= ~kColorChannelsMask;
    } else if (id >= kFirstExtraId && id < kFirstExtraId + kExtraCount) {
        const int i = id - kFirstExtraId;
        m_extraRects[i].Clear();
        m_mask &= ~ExtraBit(i);
    }
}

void UpdateRegion::IntersectRect(const Rect& r)
{
    if (m_mask == 0)
        return;
    if (r.IsEmpty()) {
        Clear();
        return;
    }
    if (!m_colorRects.IsEmpty()) {
        m_colorRects.Intersect(r);
        if (m_colorRects.IsEmpty())
            m_mask &= ~kColorChannelsMask;
    }
    for (int i = 0; i < kExtraCount; ++i) {
        RectList& l = m_extraRects[i];
        // A list that was empty beforehand is skipped and keeps its bit; only a list emptied by
        // this clip loses it.
        if (!(m_mask & ExtraBit(i)) || l.IsEmpty())
            continue;
        l.Intersect(r);
        if (l.IsEmpty())
            m_mask &= ~ExtraBit(i);
    }
}

void UpdateRegion::Intersect(const UpdateRegion& other)
{
    if (m_mask == 0)
        return;
    if (other.m_mask == 0) {
        Clear();
        return;
    }
    // Colour ids must match individually even though they share a list: bit 1 here against bit 2
    // in other leaves no colour bit, so the colour list is cleared even where the areas overlap.
    m_mask &= other.m_mask;
    if (HasColor(m_mask)) {
        m_colorRects.IntersectList(other.m_colorRects);
        if (m_colorRects.IsEmpty())
            m_mask &= ~kColorChannelsMask;
    } else {
        m_colorRects.Clear();
    }
    for (int i = 0; i < kExtraCount; ++i) {
        RectList& l = m_extraRects[i];
        if (m_mask & ExtraBit(i)) {
            l.IntersectList(other.m_extraRects[i]);
            if (l.IsEmpty())
                m_mask &= ~ExtraBit(i);
        } else {
            // Also empties lists that held rectangles without a mask bit.
            l.Clear();
        }
    }
}

bool UpdateRegion::SubtractList(uint32_t mask, const RectList& list)
{
    const uint32_t a = mask & m_mask;
    if (a == 0)
        return false;
    bool changed = false;
    // One selected colour id is enough to cut the shared list, so subtracting for channel 3
    // removes the area from all colour channels.
    if (HasColor(a)) {
        changed = m_colorRects.Subtract(list) || changed;
        if (m_colorRects.IsEmpty())
            m_mask &= ~kColorChannelsMask;
    }
    for (int i = 0; i < kExtraCount; ++i) {
        if (!(a & ExtraBit(i)))
            continue;
        // RectList::Subtract empties a list subtracted from itself and walks
        // a separate list safely otherwise.
        changed = m_extraRects[i].Subtract(list) || changed;
        if (m_extraRects[i].IsEmpty())
            m_mask &= ~ExtraBit(i);
    }
    return changed;
}

bool UpdateRegion::SubtractChannel(int id, const RectList& list)
{
    // The range test must precede the shift, since shifting a 32-bit value by a negative count or
    // by 32 and more is undefined.
    if (list.IsEmpty() || id < 0 || id > 31 || !(m_mask & (1u << id)))
        return false;
    if (id >= 1 && id <= 12) {
        const bool changed = m_colorRects.Subtract(list);
        if (m_colorRects.IsEmpty())
            m_mask &= ~kColorChannelsMask;
        return changed;
    }
    if (id >= kFirstExtraId && id < kFirstExtraId + kExtraCount) {
        const int i = id - kFirstExtraId;
        const bool changed = m_extraRects[i].Subtract(list);
        if (m_extraRects[i].IsEmpty())
            m_mask &= ~ExtraBit(i);
        return changed;
    }
    return false;
}

bool UpdateRegion::Subtract(const UpdateRegion& other)
{
    // A copy taken up front, so the loop still visits every shared channel when other is this
    // region and m_mask loses bits on the way.
    const uint32_t a = other.m_mask & m_mask;
    if (a == 0)
        return false;
    bool changed = false;
    if (HasColor(a)) {
        changed = m_colorRects.Subtract(other.m_colorRects) || changed;
        if (m_colorRects.IsEmpty())
            m_mask &= ~kColorChannelsMask;
    }
    for (int i = 0; i < kExtraCount; ++i) {
        if (!(a & ExtraBit(i)))
            continue;
        changed = m_extraRects[i].Subtract(other.m_extraRects[i]) || changed;
        if (m_extraRects[i].IsEmpty())
            m_mask &= ~ExtraBit(i);
    }
    return changed;
}

RectList UpdateRegion::Rects(uint32_t mask) const
{
    // Leaves out rectangles held by lists whose bits are off, which AllRects includes.
    const uint32_t sel = mask & m_mask;
    RectList out;
    if (HasColor(sel))
        out = m_colorRects;
    for (int i = 0; i < kExtraCount; ++i) {
        if (sel & ExtraBit(i))
            out.Unite(m_extraRects[i]);
    }
    return out;
}

RectList UpdateRegion::AllRects() const
{
    RectList out = m_colorRects;
    for (const RectList& l : m_extraRects)
        out.Unite(l);
    return out;
}

void UpdateRegion::Swap(UpdateRegion& other) noexcept
{
    std::swap(m_mask, other.m_mask);
    m_colorRects.Swap(other.m_colorRects);
    for (int i = 0; i < kExtraCount; ++i)
        m_extraRects[i].Swap(other.m_extraRects[i]);
}

// The pointer refers to a member, so it must not outlive this region. The mask is not consulted: a
// non-null result may be an empty list.
const RectList* UpdateRegion::ChannelRects(int id) const
{
    if (id >= 1 && id <= 12)
        return &m_colorRects;
    if (id >= kFirstExtraId && id < kFirstExtraId + kExtraCount)
        return &m_extraRects[id - kFirstExtraId];
    return nullptr;
}

} // namespace Zorpa::DataStorage
