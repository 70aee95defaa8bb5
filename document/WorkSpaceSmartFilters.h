// The smart-filter cache of a workspace.
//
// A smart object's visible pixels are its source content run through its
// enabled smart filters in list order. The cache keeps, per smart filter,
// the raw filter output and the layer content after that filter (output
// blended onto the input with the filter's blend settings and mask), so
// that a change of blend settings only re-blends (entry flag 0x2), and a
// change of a filter's settings re-runs that filter and re-blends the later
// ones (flag 0x1), starting from the last valid entry. Filters run on a
// private nested workspace whose single raster layer receives each
// filter's input; the cache waits for the nested workspace's filter state
// while processing non-input events. The wait also ends when the filter is
// taken off the nested workspace or destroyed, or when Cancel is called.
#pragma once

#include "document/SmartObjectLayer.h"
#include "document/WorkSpace.h"

#include <QImage>
#include <QPointer>

#include <atomic>
#include <memory>
#include <vector>

namespace Zorpa::Document {

class WorkSpace::sSOFsCache : public SmartFilterCacheLink
{
public:
    using PlaneHolder = RasterLayer::PlaneHolder;
    using IntRect = Zorpa::Detail::RectT<int>;
    using ptr_t = SharedPtr<sSOFsCache, NeverClone<sSOFsCache>>;

    struct sEntry
    {
        int flags = 3; // 0x1 run again, 0x2 blend again
        PlaneHolder output;
        PlaneHolder blended;
        QPointF position{0, 0};
        IntRect bounds;
        std::vector<QImage> previews;
        DataStorage::DataChannel scratch; // the blend mask when the filter has a mask
    };

    ~sSOFsCache() override;

    // A cache for the layer of doc; keep >= 0 saves the layer's state and
    // takes its current pixels as the result of the stack up to keep.
    static ptr_t Create(WorkSpace* owner, const DocumentData& doc, SmartObjectLayer* layer, int keep);

    // Puts the result of the enabled filters up to `last` into the layer
    // (-1 the source content; -2 the saved pixels or else the whole stack).
    // True when the layer's pixels changed.
    bool Render(int last);
    // Entries from `first` on take `flags`; a new output (0x1) or blend
    // (0x2) makes every later filter run again.
    void Invalidate(int first, int flags);
    // The saved pixels back into the layer; true when that changed it.
    bool RestoreOriginal();
    // The layer content after `filter`: its output blended onto `input`.
    void BlendFilterResult(const SmartFilter& filter, sEntry& entry, const PlaneHolder& input,
                           const PlaneHolder& output, const QPointF& outputPosition, const IntRect& outputBounds,
                           const std::vector<QImage>& outputPreviews);
    // Entry from the layer's current state (its pixels are the result of
    // the stack up to `index`).
    void FillEntryFromLayer(int index, sEntry& entry) const;
    // Lends the mask of the smart filter at `index` to the owner's document
    // (first in its mask list; with keep, also as the active mask, the
    // ordinary active mask saved); -1 takes a lent mask back.
    void ShowFilterMask(int index, bool keep);
    // Takes a lent mask out of doc (a transaction's snapshot) and puts the
    // saved active mask id back into its stored active layers.
    void ReturnMask(DocumentData& doc) const;
    bool Borrowed() const { return maskBorrowed; }
    int32_t SavedActiveMask() const { return savedActiveMask; }
    // Records that the active mask `active` (an ordinary mask id) was
    // replaced by a filter mask the cache lends.
    void Borrow(int32_t active)
    {
        maskBorrowed = true;
        savedActiveMask = active;
    }
    // Serves `so`, another copy of the layer (the document was copied or
    // replaced): keeps the entries of the leading smart filters both copies
    // share unchanged and marks the rest to run again; `inserted` >= 0 is a
    // smart filter just added there. False when nothing can be kept.
    bool Rebind(SmartObjectLayer* so, int inserted);
    // Serves `so` with the entries as they are (a copy of the same state).
    void Follow(SmartObjectLayer* so) { layer = so; }
    // Ends a running filter wait at the next poll.
    void Cancel() { cancelled.store(true); }

    // The owner's mask `id` for writing while the owner shows it (see
    // SmartFilterCacheLink); inside the owner's transaction only.
    Selection* FilterMaskForWrite(SmartObjectLayer& so, int32_t id) override;
    // The mask's document rectangle joins `rects`; the owner previews the
    // change of those parts (0x640).
    void InvalidateMaskRegion(const Selection& mask, DataStorage::RectList& rects) override;
    void MaskChanged(int32_t id) override;
    // Mask regions reported since the last refresh (document coordinates).
    const DataStorage::RectList& MaskRegions() const { return maskRegions; }
    void ClearMaskRegions() { maskRegions = DataStorage::RectList(); }

    SmartObjectLayer* Layer() const { return layer.data(); }
    const std::vector<sEntry>& Entries() const { return entries; }
    std::vector<sEntry>& EntriesForWrite() { return entries; }
    WorkSpace* Nested() const { return nested.get(); }
    bool HasSaved() const { return (bool)savedData; }
    // Filters created while rendering (for callers that count runs).
    int Runs() const { return runs; }

    // A stale cache serves no layer any more: every holder drops it when it
    // meets it. Marking it stale lets go of its results and nested
    // workspace.
    bool Stale() const { return closed; }
    void MarkStale();
    WorkSpace* Owner() const { return owner.data(); }
    void SetOwner(WorkSpace* ws)
    {
        owner = ws;
        workspace = ws;
    }
    int32_t ownerDocumentTag = 0;

private:
    sSOFsCache() = default;
    bool RunFilter(const SmartFilter& filter, int index, sEntry& entry);
    RasterLayer* NestedLayer() const;

    QPointer<WorkSpace> owner;
    QPointer<SmartObjectLayer> layer;
    PlaneHolder savedData;
    QPointF savedPosition;
    IntRect savedBounds;
    std::vector<QImage> savedPreviews;
    std::unique_ptr<WorkSpace> nested;
    uint32_t nestedLayerId = 0;
    std::vector<sEntry> entries;
    std::atomic<bool> cancelled{false};
    bool maskBorrowed = false;
    int32_t savedActiveMask = 0;
    int runs = 0;
    int rendering = 0;
    DataStorage::RectList maskRegions;
};

} // namespace Zorpa::Document
