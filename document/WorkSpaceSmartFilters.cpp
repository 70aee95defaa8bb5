// The smart-filter cache, the recording of applied filters as smart filters
// and the cache's synchronisation with the selection.
#include "document/WorkSpaceSmartFilters.h"

#include "core/Settings.h"
#include "core/SettingsXML.h"
#include "datastorage/ContentBounds.h"
#include "datastorage/kernels/Drivers.h"
#include "datastorage/kernels/Processing.h"
#include "document/BlendFunctions.h"
#include "document/DocLog.h"
#include "document/LayerGroup.h"
#include "document/MetaData.h"
#include "document/SceneGraph.h"

#include <QCoreApplication>
#include <QMetaClassInfo>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace Zorpa::Document {

using DataStorage::kChannelAlpha;
using DataStorage::kColorChannelsMask;
using DataStorage::PixelPlane;

namespace {

// True when blending would change nothing: no combiner, or mode 2 with opacity within 1e-6 of 1.
// The filter's output is then also its blended result, and both FillEntryFromLayer and
// BlendFilterResult take a shortcut on it.
bool IsPlainNormal(const LayerCombiner::ptr_t& blend)
{
    return !blend || (blend->Mode() == 2 && std::fabs(blend->Opacity() - 1.0f) <= 1e-6f);
}

// Floor rather than a cast, so negative positions round the same way as positive ones: -0.5 gives
// -1, where int(-0.5) would give 0.
int FloorInt(double v) { return int(std::floor(v)); }

// The class info of the object's real class, found through its meta object; an empty string when
// the class declares none under that name.
QString ClassInfo(const QObject* o, const char* name)
{
    const QMetaObject* m = o->metaObject();
    const int i = m->indexOfClassInfo(name);
    return i >= 0 ? QString::fromUtf8(m->classInfo(i).value()) : QString();
}

// The enabled filter at or below `last` (-1 none).
int EnabledAtOrBelow(const SmartObjectLayer& so, int last)
{
    // The clamp lets callers pass an index past the end, and an empty list starts at -1 so the
    // loop doesn't run. With filters on, off, on and last = 1 the answer is 0.
    for (int i = std::min(last, int(so.filters.size()) - 1); i >= 0; --i)
        if (!so.filters[size_t(i)].disabled)
            return i;
    return -1;
}

} // namespace

// ---- the cache ------------------------------------------------------------------------------

WorkSpace::sSOFsCache::~sSOFsCache()
{
    // The last holder may be a layer released on a worker thread: the
    // nested workspace goes on the thread it lives on.
    if (nested && nested->thread() != QThread::currentThread())
        nested.release()->deleteLater();
}

// Ends the cache's use. Other holders, such as the layer's cacheLink, may still have it, so it is
// flagged closed as well as emptied.
void WorkSpace::sSOFsCache::MarkStale()
{
    closed = true;
    workspace = nullptr;
    // Render may be further up the stack, because RunFilter pumps events. Its entries and nested
    // workspace are still in use there and must not be freed under it.
    if (rendering)
        return;
    entries.clear();
    savedData.Reset();
    savedPreviews.clear();
    nested.reset();
}

// Builds a cache and its private workspace. A non-negative `keep` says the layer already shows its
// stack through that filter, so this content is saved for RestoreOriginal; -1 saves nothing.
// Without an owner the layer gets no link to the cache, which is how RunSmartFilters makes a
// temporary one.
WorkSpace::sSOFsCache::ptr_t WorkSpace::sSOFsCache::Create(WorkSpace* owner, const DocumentData& doc,
                                                           SmartObjectLayer* so, int keep)
{
    ptr_t c(new sSOFsCache);
    c->SetOwner(owner);
    c->ownerDocumentTag = doc.Tag();
    c->layer = so;
    if (!so)
        return c;
    if (keep >= 0) {
        c->savedData = so->Data();
        c->savedPosition = so->Position();
        c->savedBounds = so->Bounds();
        c->savedPreviews = so->PreviewImages();
    }
    c->nested = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);
    c->entries.resize(so->filters.size());
    if (keep >= 0 && !(so->Flags() & SmartObjectLayer::kFiltersOff)) {
        // The layer's pixels are the result of the last enabled filter only if `keep` reaches it.
        // With filters on, on, off and keep = 1, e is 1 and its entry is filled without a run;
        // with keep = 0 it is not.
        const int e = EnabledAtOrBelow(*so, int(so->filters.size()) - 1);
        if (e >= 0 && keep >= e)
            c->FillEntryFromLayer(e, c->entries[size_t(e)]);
    }
    c->nested->UndoTree().SetLimit(2);
    // The nested document copies the format, channel type, profile and size of the real one, so
    // filters compute under the same conditions. Its single layer starts as the unfiltered
    // rendered content.
    DocumentData::ptr_t d(new DocumentData);
    d->SetColorFormat(doc.ColorFormat());
    d->SetChannelType(doc.ChannelType());
    d->SetProfile(doc.Profile());
    d->SetSize(doc.Size());
    d->SetMetaData(MetaData::ptr_t(new MetaData));
    RasterLayer::ptr_t input(new RasterLayer);
    input->SetName(QStringLiteral("-1"));
    input->SetData(so->renderedPlane);
    input->SetPosition(so->placementPosition.x(), so->placementPosition.y());
    input->SetCombiner(LayerCombiner::ptr_t(new LayerCombiner));
    c->nestedLayerId = d->AddLayer(DocumentData::LayerPtr(input.get()), 0, 0, 0);
    c->nested->SetDocuments({{d, QString()}}, -1, QString(), true);
    // The nested layer must be the active one, because a filter works on the active layer of the
    // workspace it is attached to.
    ActiveLayers a;
    a.Select(c->nestedLayerId);
    c->nested->SetActiveLayers(a);
    // The layer links to the cache of a workspace that edits its filters.
    if (owner)
        so->cacheLink = SmartObjectLayer::CacheLinkPtr(c.get());
    return c;
}

// Looked up by id on each call, since a write to the nested document may put a copy in the layer's
// place. Don't keep the pointer across a Commit.
RasterLayer* WorkSpace::sSOFsCache::NestedLayer() const
{
    if (!nested || !nested->Document())
        return nullptr;
    return dynamic_cast<RasterLayer*>(nested->Document()->FindLayer(nestedLayerId).get());
}

// Takes what the layer shows now as this filter's result, without running it. The caller must make
// sure that the layer shows the stack exactly through `index`.
void WorkSpace::sSOFsCache::FillEntryFromLayer(int index, sEntry& entry) const
{
    SmartObjectLayer* so = layer.data();
    if (!so || index < 0 || size_t(index) >= so->filters.size())
        return;
    if (IsPlainNormal(so->filters[size_t(index)].blend)) {
        entry.flags = 0;
        entry.output = so->Data();
    } else {
        // The layer holds only the blended pixels; the filter's raw output can't be recovered from
        // them. Bit 0x1 makes the next render that needs this entry run the filter again.
        entry.flags = 1;
        entry.output.Reset();
    }
    entry.blended = so->Data();
    entry.position = so->Position();
    entry.bounds = so->Bounds();
    entry.previews = so->PreviewImages();
}

// Puts back the content saved by Create, if the layer shows another plane. The saved copy is
// dropped in either case, so it serves once; afterwards a full stack has to come from the entries.
bool WorkSpace::sSOFsCache::RestoreOriginal()
{
    bool changed = false;
    SmartObjectLayer* so = layer.data();
    if (so && savedData && savedData.get() != so->Data().get()) {
        so->SetData(savedData);
        so->SetPosition(savedPosition.x(), savedPosition.y());
        so->SetBounds(savedBounds, true);
        so->SetPreviewImages(savedPreviews);
        changed = true;
    }
    savedData.Reset();
    savedPreviews.clear();
    return changed;
}

// Marks entries from `first` on as stale. Bit 0x1 means the filter must run again, 0x2 that only
// its blend must be redone; 0x1 implies 0x2. Invalidate(1, 2) on three entries leaves entry 0
// alone, keeps the output of entry 1 but drops its blend, and gives entry 2 flags 3, because its
// input changes.
void WorkSpace::sSOFsCache::Invalidate(int first, int flags)
{
    if (entries.empty() || !layer)
        return;
    // The saved content shows the stack as it was before the change, so it is put back and
    // forgotten here; otherwise Render(-2) would later return it as the current result.
    RestoreOriginal();
    int carried = 0;
    for (size_t i = size_t(std::max(first, 0)); i < entries.size(); ++i) {
        int f = flags | carried;
        if (f & 0x1) {
            entries[i].output.Reset();
            f |= 0x2;
        }
        entries[i].flags |= f;
        if (f & 0x2) {
            entries[i].blended.Reset();
            entries[i].previews.clear();
            carried |= 0x1; // a changed output makes every later filter run again
        }
    }
}

// Turns a filter's raw output into the entry's result and marks the entry valid. On entry,
// entry.position must hold the position of `input`: the blending path reads it as the frame of the
// result. `input` itself stays unchanged, since the blend goes into a copy.
void WorkSpace::sSOFsCache::BlendFilterResult(const SmartFilter& filter, sEntry& entry, const PlaneHolder& input,
                                              const PlaneHolder& output, const QPointF& outputPosition,
                                              const IntRect& outputBounds, const std::vector<QImage>& outputPreviews)
{
    entry.output = output;
    if (IsPlainNormal(filter.blend) || !input || !output) {
        entry.blended = output;
        entry.position = outputPosition;
        entry.bounds = outputBounds;
        // Callers that don't know the bounds pass an empty rectangle, and they are then measured
        // from the alpha channel.
        if (entry.bounds.IsEmpty() && output) {
            if (const DataStorage::DataChannel* a = output->GetChannel(kChannelAlpha))
                entry.bounds = DataStorage::contentBounds(*a, a->bounds());
        }
        entry.previews = outputPreviews;
        entry.flags = 0;
        return;
    }
    // The filter output over its input, in the input's frame.
    PlaneHolder copy(new PixelPlane(*input));
    const QPointF inputPosition = entry.position;
    // Both positions are floored before subtracting, so the offset is in whole pixels: output at
    // 10.5 over input at 3.2 gives 10 - 3 = 7.
    const QPoint offset(FloorInt(outputPosition.x()) - FloorInt(inputPosition.x()),
                        FloorInt(outputPosition.y()) - FloorInt(inputPosition.y()));
    const DataStorage::DataChannel* alpha = output->GetChannel(kChannelAlpha);
    DataStorage::DataChannel& masked = entry.scratch;
    // The mask is multiplied into a copy of the output's alpha, held in the entry's scratch
    // channel, so the stored output stays unmasked and can be blended again later. Without a
    // usable mask the output's own alpha is used.
    if (alpha && filter.mask && filter.mask->Channel() && !filter.mask->Bounds().IsEmpty()) {
        masked = *alpha; // tiles shared until the product writes them
        const DataStorage::DataChannel& m = *filter.mask->Channel();
        // Where the mask's origin lies in the output's own pixels: a mask at 20 over an output at
        // 15 gives 5.
        const Zorpa::Detail::PointT<int> rel(FloorInt(filter.mask->Offset().x()) - FloorInt(outputPosition.x()),
                                             FloorInt(filter.mask->Offset().y()) - FloorInt(outputPosition.y()));
        if (auto op = DataStorage::MakeProcessing_mul(masked.type(), masked.type(), m.type())) {
            DataStorage::ProcessChannels3(*op, DataStorage::ProcessingTarget(&masked, masked.bounds(), true, 0),
                                          DataStorage::ProcessingSource(&masked, {0, 0}),
                                          DataStorage::ProcessingSource(&m, rel));
            alpha = &masked;
        }
    }
    DataStorage::RectList rects;
    // Only the overlap with the input is blended, so the result keeps the input's size and
    // position even when the filter's output reaches beyond it.
    rects.Add(Zorpa::Detail::RectT<int>::FromSize(offset.x(), offset.y(), output->Width(), output->Height())
                  .Intersected(copy->Bounds()));
    BlendPool pool;
    CombineByMode(*copy, rects, copy->GetChannelMask() & kColorChannelsMask, *output, alpha, offset, offset,
                  filter.blend->Mode(), true, filter.blend->Opacity(), pool, 0);
    entry.blended = copy;
    entry.position = inputPosition;
    entry.bounds = IntRect();
    if (const DataStorage::DataChannel* a = copy->GetChannel(kChannelAlpha))
        entry.bounds = DataStorage::contentBounds(*a, a->bounds());
    // The pictures passed in show the unblended output. An empty list makes RefreshSmartFilters
    // queue new thumbnails for the layer.
    entry.previews.clear();
    entry.flags = 0;
}

// Runs one filter in the nested workspace and waits for it on this thread. False means there is no
// result: the filter could not be created, ended in a state other than 1, or was cancelled. The
// entry's flags are then left as they were, so it stays stale.
bool WorkSpace::sSOFsCache::RunFilter(const SmartFilter& sf, int index, sEntry& entry)
{
    ++runs;
    QString error;
    // Passing `error` keeps a failure out of a message box; it goes to the debug log instead.
    WorkSpaceFilter::ptr_t f = CreateFilter(nested.get(), sf.filterId, nullptr, 1, &error);
    if (!f) {
        qCDebug(lcDoc) << "smart filter" << sf.filterId << "not run:" << error;
        return false;
    }
    if (!sf.parameters.isEmpty()) {
        // The settings object works on this buffer through a pointer, so the copy is declared
        // before it and outlives it.
        QByteArray bytes = sf.parameters;
        SettingsXML xml(&bytes, true);
        const SettingsGroupRO root(&xml, QString());
        f->LoadParams(root, true);
    }
    // The filter sees the smart filter's mask as the active mask of the
    // nested document, and no other.
    const int32_t maskId = sf.mask ? sf.mask->Id() : 0;
    const DocumentData* nd = nested->Document().get();
    // The nested document is written only if its mask differs. Masks are compared by pointer as
    // well as by id, so a rewritten copy under the same id is also picked up.
    if (nd && (nd->Active().activeSelection != maskId || nd->Selections().size() != (sf.mask ? 1u : 0u) ||
               (sf.mask && nd->Selections().front().get() != sf.mask.get()))) {
        nested->Commit(QStringLiteral("copy"), QString(), 5);
        auto& doc = nested->DocumentForWrite();
        doc.Detach();
        doc->SelectionsForWrite().clear();
        if (sf.mask)
            doc->SelectionsForWrite().push_back(DocumentData::SelectionPtr(sf.mask.get()));
        ActiveLayers a = nested->Active();
        a.activeSelection = maskId;
        nested->SetActiveLayers(a);
        nested->ApplyPending();
    }
    RasterLayer* before = NestedLayer();
    // This holder keeps the input plane alive while the filter replaces the layer's data;
    // BlendFilterResult needs both. The input's position goes into the entry for the same reason.
    const PlaneHolder input = before ? before->Data() : PlaneHolder();
    entry.position = before ? before->Position() : QPointF();
    cancelled.store(false);
    QPointer<WorkSpaceFilter> alive(f.get());
    nested->SetFilter(f);
    // The wait ends however the filter ends: finished (1), replaced the
    // document (2), taken off the workspace, destroyed, or cancelled.
    while (nested->FilterState() == 0 && alive && nested->Filter().get() == f.get() && !cancelled.load()) {
        // The filter's queued signals and timers must get through for it to finish, while user
        // input is held back. Other handlers can still run here and call MarkStale, which is why
        // Render counts itself in `rendering`.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (nested->FilterState() != 0)
            break;
        QThread::msleep(1);
    }
    const int state = nested->FilterState();
    bool done = false;
    if (state == 1 && !cancelled.load()) {
        if (RasterLayer* after = NestedLayer()) {
            // The nested layer's name records whose result it holds, with "-1" for the source.
            // After a plain blend Render's setInput then finds plane, position and name already
            // right and skips a commit.
            after->SetName(QString::number(index));
            BlendFilterResult(sf, entry, input, after->Data(), after->Position(), after->CachedBounds(),
                              after->Thumbnails(false));
            done = true;
        }
    }
    nested->SetFilter(WorkSpaceFilter::ptr_t());
    return done;
}

// Makes the layer show its stack through filter `last`: -1 shows the source, -2 the whole stack.
// True means the layer was given content and the caller should refresh; false means nothing to do
// or no result.
bool WorkSpace::sSOFsCache::Render(int last)
{
    SmartObjectLayer* so = layer.data();
    if (!so || !nested)
        return false;
    // Counts active renders for as long as this scope lasts, through all the returns below.
    struct Busy
    {
        int& n;
        explicit Busy(int& c) : n(c) { ++n; }
        ~Busy() { --n; }
    } busy(rendering);
    // With the filters switched off any request shows the source, even -2. Otherwise a disabled
    // filter is replaced by the nearest enabled one below it, or by the source when there is none.
    if (so->Flags() & SmartObjectLayer::kFiltersOff)
        last = -1;
    else if (last >= 0)
        last = EnabledAtOrBelow(*so, last);
    if (last <= -2) {
        // The content saved at creation already is the whole stack, so no filter has to run. Once
        // it has been used or invalidated, the stack is computed up to the last enabled filter.
        if (savedData) {
            RestoreOriginal();
            return true;
        }
        last = EnabledAtOrBelow(*so, int(entries.size()) - 1);
    }
    if (last == -1) {
        if (so->Data().get() == so->renderedPlane.get() && so->Position() == so->placementPosition)
            return false;
        so->ShowSource();
        so->SetPreviewImages(savedPreviews);
        return true;
    }
    if (size_t(last) >= entries.size() || size_t(last) >= so->filters.size())
        return false;
    // Flags 0 means this result is still valid, so moving the selection back to a filter already
    // computed costs no run.
    if (entries[size_t(last)].flags != 0) {
        // Start from the last valid result before the first stale entry.
        int k = -1, valid = -1;
        // Finds the first stale enabled filter and the valid one before it. With entry 0 valid,
        // filter 1 disabled, entry 2 stale and last = 2, valid is 0 and k is 2: the run starts
        // from the blended result of entry 0.
        for (int i = 0; i <= last; ++i) {
            if (so->filters[size_t(i)].disabled)
                continue;
            if (entries[size_t(i)].flags == 0) {
                valid = i;
                continue;
            }
            k = i;
            break;
        }
        PlaneHolder start = so->renderedPlane;
        QPointF startPos = so->placementPosition;
        QString name = QStringLiteral("-1");
        if (k > 0 && valid >= 0) {
            start = entries[size_t(valid)].blended;
            startPos = entries[size_t(valid)].position;
            name = QString::number(valid);
        }
        // Makes a plane the nested layer's content for the next filter. The write needs a commit
        // before it and ApplyPending after it, and is skipped when the layer already holds this
        // very plane.
        auto setInput = [&](const PlaneHolder& plane, const QPointF& pos, const QString& n) {
            RasterLayer* l = NestedLayer();
            if (l && l->Data().get() == plane.get() && l->Position() == pos && l->Name() == n)
                return;
            nested->Commit(QStringLiteral("copy"), QString(), 5);
            auto& w = nested->LayerForWrite(nested->DocumentForWrite(), nestedLayerId, 0);
            if (auto* r = dynamic_cast<RasterLayer*>(w.get())) {
                r->SetName(n);
                r->SetData(plane);
                r->SetPosition(pos.x(), pos.y());
            }
            nested->ApplyPending();
        };
        setInput(start, startPos, name);
        for (int i = std::max(k, 0); i <= last; ++i) {
            const SmartFilter& sf = so->filters[size_t(i)];
            sEntry& e = entries[size_t(i)];
            if (sf.disabled)
                continue;
            if (e.flags & 0x1) {
                if (!RunFilter(sf, i, e))
                    continue; // stays stale; the next filter takes the same input
            } else if (e.flags & 0x2) {
                // Only the blend or mask is stale: the stored output is blended anew over the
                // current input, without running the filter.
                RasterLayer* l = NestedLayer();
                const PlaneHolder input = l ? l->Data() : PlaneHolder();
                e.position = l ? l->Position() : QPointF();
                BlendFilterResult(sf, e, input, e.output, e.position, IntRect(), std::vector<QImage>());
            }
            // A filter that gave a result feeds the next one; a failed one leaves the nested
            // layer's content to be offered again.
            if (e.flags == 0)
                setInput(e.blended, e.position, QString::number(i));
        }
    }
    const sEntry& result = entries[size_t(last)];
    // No blended result for the requested filter leaves the layer as it is, even if earlier
    // filters succeeded.
    if (!result.blended || result.blended.get() == so->Data().get())
        return false;
    so->SetData(result.blended);
    so->SetPosition(result.position.x(), result.position.y());
    so->SetBounds(result.bounds, true);
    so->SetPreviewImages(result.previews);
    return true;
}

// Moves the cache to another copy of its layer and keeps the results that still hold there. A
// non-negative `inserted` means that the copy has one filter more, at that index. On false the
// cache must not be used for `so`; SyncSmartFilterCache then discards it.
bool WorkSpace::sSOFsCache::Rebind(SmartObjectLayer* so, int inserted)
{
    SmartObjectLayer* old = layer.data();
    if (!so || !old)
        return false;
    // Done while `layer` is still the old copy, because the saved content belongs to that one.
    RestoreOriginal();
    const bool sourceChanged =
        so->renderedPlane.get() != old->renderedPlane.get() || so->placementPosition != old->placementPosition;
    if (inserted >= 0) {
        if (size_t(inserted) > entries.size() || so->filters.size() != old->filters.size() + 1)
            return false;
        // The new copy must be set before FillEntryFromLayer, which reads the pixels and the
        // filter from `layer`. It already shows the new filter's output. Inserting at 1 keeps
        // entry 0, fills entry 1 from the layer and makes the later ones run again.
        layer = so;
        sEntry fresh;
        entries.insert(entries.begin() + inserted, fresh);
        FillEntryFromLayer(inserted, entries[size_t(inserted)]);
        Invalidate(sourceChanged ? 0 : inserted + 1, 3);
        return true;
    }
    // Leading smart filters that are the same in both copies.
    size_t i = 0;
    // Serials tell whether two entries are the same filter. Old serials 1, 2, 3 against new 1, 2,
    // 4 give i = 2, so the first two results may be kept.
    while (i < so->filters.size() && i < old->filters.size() && so->filters[i].serial == old->filters[i].serial)
        ++i;
    if (i == 0 && !(so->filters.empty() && old->filters.empty()))
        return false;
    // Settings, masks, switches and blends may differ even where ids agree.
    size_t j = 0;
    const size_t common = std::min(so->filters.size(), old->filters.size());
    // Here j counts the leading filters whose settings are equal too. If just one copy has its
    // filters switched off, j stays 0 and all entries are made stale.
    if ((so->Flags() & SmartObjectLayer::kFiltersOff) == (old->Flags() & SmartObjectLayer::kFiltersOff)) {
        for (; j < common; ++j) {
            const SmartFilter& a = so->filters[j];
            const SmartFilter& b = old->filters[j];
            const bool sameMask = (a.mask ? a.mask->Tag() : 0) == (b.mask ? b.mask->Tag() : 0);
            const bool sameBlend = (!a.blend && !b.blend) || (a.blend && b.blend && a.blend->IsEqual(*b.blend));
            if (a.disabled != b.disabled || !sameMask || !sameBlend || a.parameters != b.parameters)
                break;
        }
    }
    // Shrinking to the common part first throws out results of filters that are no longer there;
    // growing again adds fresh entries. A plain resize would leave old results under other
    // filters.
    entries.resize(std::min(entries.size(), i));
    entries.resize(so->filters.size());
    layer = so;
    size_t first = std::min(i, j);
    if (sourceChanged)
        first = 0;
    if (first < entries.size())
        Invalidate(int(first), 3);
    return true;
}

// ---- mask lending ------------------------------------------------------------------------------

namespace {
// Mask ids from here up belong to smart filters, those up to 0xFFFFFF to the document itself. The
// checks below tell a lent mask from the document's own by its id alone.
constexpr int32_t kFirstFilterMaskId = 0x1000000;

int LentIndex(const DocumentData& doc)
{
    const auto& list = doc.Selections();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->Id() >= kFirstFilterMaskId)
            return int(i);
    return -1;
}
} // namespace

// Lends the mask of filter `index` to the document's mask list, or takes it back for a negative
// index. `keep` lets the active mask follow. With mask 5 active, lending 0x1000001 with keep
// stores 5 and activates 0x1000001; taking it back with keep makes 5 active again.
void WorkSpace::sSOFsCache::ShowFilterMask(int index, bool keep)
{
    WorkSpace* ws = owner.data();
    SmartObjectLayer* so = layer.data();
    if (!ws || !ws->document)
        return;
    DocumentData& doc = *ws->document;
    auto& list = doc.SelectionsForWrite();
    // A reference into the workspace's state: assigning to it changes the active mask at once, and
    // the comparison at the end passes the change on to the document.
    int32_t& active = ws->activeLayers.activeSelection;
    const int32_t before = active;
    const int lent = LentIndex(doc);
    if (index < 0) {
        if (maskBorrowed && keep)
            active = savedActiveMask;
        if (lent >= 0)
            list.erase(list.begin() + lent);
        // The lent mask has just left the list, so its id must not stay active.
        if (keep && active > 0xFFFFFF)
            active = 0;
    } else {
        const Selection::ptr_t mask =
            (so && size_t(index) < so->filters.size()) ? so->filters[size_t(index)].mask : Selection::ptr_t();
        if (lent >= 0) {
            if (mask && mask->Id() == active)
                return;
            // Compared by pointer, so a newer copy of the same mask replaces the lent one. A
            // filter without a mask only takes the old one out.
            if (list[size_t(lent)].get() != mask.get()) {
                list.erase(list.begin() + lent);
                if (mask)
                    list.insert(list.begin(), DocumentData::SelectionPtr(mask.get()));
            }
            if (keep && mask) {
                active = mask->Id();
            } else if (!keep && maskBorrowed && active >= 1 && active <= 0xFFFFFF && active != savedActiveMask) {
                active = savedActiveMask;
            }
        } else if (mask) {
            list.insert(list.begin(), DocumentData::SelectionPtr(mask.get()));
            if (keep) {
                // Remembers only a mask of the document's own; a filter's mask id would be of no
                // use once that mask is taken back.
                if (active < kFirstFilterMaskId) {
                    savedActiveMask = active;
                    maskBorrowed = true;
                }
                active = mask->Id();
            }
        }
    }
    if (active != before) {
        doc.ActiveForWrite().activeSelection = active;
        ws->NotifyChanges(0x300 | ws->ShowActiveMask());
    }
}

// Undoes the lending in a given document only: the workspace's active mask and the cache's own
// record of the loan stay as they are.
void WorkSpace::sSOFsCache::ReturnMask(DocumentData& doc) const
{
    if (!maskBorrowed)
        return;
    doc.ActiveForWrite().activeSelection = savedActiveMask;
    const int lent = LentIndex(doc);
    if (lent >= 0)
        doc.SelectionsForWrite().erase(doc.SelectionsForWrite().begin() + lent);
}

namespace {
// The document rectangle of a mask: its content bounds moved by its whole-
// pixel position.
void AddMaskRect(const Selection& mask, DataStorage::RectList& rects)
{
    Selection::IntRect r = mask.Bounds();
    if (r.IsEmpty())
        return;
    r.Translate(FloorInt(mask.Offset().x()), FloorInt(mask.Offset().y()));
    rects.Add(r);
}
} // namespace

// Gives the shown filter mask for writing, or null when the cache doesn't serve this layer or the
// mask isn't the active one in the document. The document, the smart filter and the overlay are
// all pointed at the written copy.
Selection* WorkSpace::sSOFsCache::FilterMaskForWrite(SmartObjectLayer& so, int32_t id)
{
    WorkSpace* ws = owner.data();
    // Only the layer the cache serves (a copy of it under another id, say a
    // duplicate, keeps its own masks).
    if (!ws || closed || !ws->document || id < kFirstFilterMaskId || ws->activeLayers.activeSelection != id || !layer ||
        layer->Id() != so.Id())
        return nullptr;
    // Writing is allowed only inside a pending undo transaction; a call outside one ends the
    // program.
    if (!ws->undoTree.IsPending()) {
        qFatal("Attempt change document outside transaction\n");
        std::abort();
    }
    const auto& shown = ws->document->Selections();
    auto it = std::find_if(shown.begin(), shown.end(), [id](const auto& m) { return m && m->Id() == id; });
    if (it == shown.end())
        return nullptr;
    // The index is taken before Detach, because the iterator belongs to the list of the document
    // as it was and not to that of a copy.
    const size_t at = size_t(it - shown.begin());
    ws->document.Detach();
    DocumentData::SelectionPtr& mask = ws->document->SelectionsForWrite()[at];
    mask.Detach();
    // The smart filter and the document share the written mask.
    for (SmartFilter& f : so.filters)
        if (f.mask && f.mask->Id() == id)
            f.mask = Selection::ptr_t(mask.get());
    // The overlay shows the written copy from now on.
    ws->sceneGraph->SelectionTakenForWriting(id, mask, ws->document.get(), true);
    return mask.get();
}

// Adds the mask's present content to the caller's rectangles, then redraws them all. Regions
// gather in maskRegions until RefreshSmartFilters has given the layer new content.
void WorkSpace::sSOFsCache::InvalidateMaskRegion(const Selection& mask, DataStorage::RectList& rects)
{
    AddMaskRect(mask, rects);
    WorkSpace* ws = owner.data();
    if (rects.IsEmpty() || !ws)
        return;
    maskRegions.Unite(rects);
    // The shown mask changed there: its overlay is redrawn, and so are
    // those parts of the smart object that carries it (the filter result
    // the mask lets through).
    ws->sceneGraph->SelectionRegionChanged(mask.Id(), rects);
    if (SmartObjectLayer* so = layer.data())
        ws->sceneGraph->LayerRegionChanged(
            so->Id(), so->Data() ? so->Data()->GetChannelMask() : DataStorage::kPlaneChannelsMask, rects);
    ws->NotifyChanges(0x640);
}

void WorkSpace::sSOFsCache::MaskChanged(int32_t id)
{
    WorkSpace* ws = owner.data();
    if (ws && ws->document)
        ws->sceneGraph->QueueThumbnail(3, ws->document.get(), id);
}

// ---- workspace side ---------------------------------------------------------------------------

WorkSpace::sSOFsCache* WorkSpace::SmartFilterCache() const { return sofCache.get(); }

bool WorkSpace::RunSmartFilters(SmartObjectLayer& layer, const DocumentData& doc)
{
    // No owner, so the layer isn't linked to this cache; and keep = -1, so nothing is saved and
    // Render(-2) computes the whole stack. The cache is released on return, while the layer keeps
    // the resulting plane.
    sSOFsCache::ptr_t cache = sSOFsCache::Create(nullptr, doc, &layer, -1);
    cache->Render(-2);
    // Applied only when the last enabled filter has a result in the layer;
    // otherwise (a filter type not registered, say) the caller shows the
    // unfiltered content.
    const int last = EnabledAtOrBelow(layer, int(layer.filters.size()) - 1);
    if (last < 0 || (layer.Flags() & SmartObjectLayer::kFiltersOff))
        return true;
    const auto& entry = cache->Entries()[size_t(last)];
    return entry.flags == 0 && entry.blended && entry.blended.get() == layer.Data().get();
}

// Renders through `last` and tells the scene graph about the new pixels. False when Render gave
// the layer nothing, in which case nothing is announced either.
bool WorkSpace::RefreshSmartFilters(sSOFsCache* cache, int last)
{
    if (!cache || !cache->Render(last))
        return false;
    if (SmartObjectLayer* so = cache->Layer()) {
        sceneGraph->LayerChanged(so->Id(), so->Data() ? so->Data()->GetChannelMask() : DataStorage::kPlaneChannelsMask);
        if (so->PreviewImages().empty()) {
            if (document) {
                sceneGraph->QueueThumbnails(document.get(), int(so->Id()), 4);
                if (sceneGraph->ThumbnailsEnabled())
                    viewUpdates |= 0x10;
            }
        } else {
            // The kept pictures show this content: they take the layer's
            // current stamp.
            std::vector<QImage> previews = so->PreviewImages();
            // Taken after the new content is in the layer, so the stamp matches what it shows now.
            const QString stamp = so->ThumbnailStamp(false);
            for (QImage& image : previews)
                image.setText(QStringLiteral("Thumbnail"), stamp);
            so->SetPreviewImages(previews);
            emit ThumbnailReady(0, int(so->Id()));
        }
    }
    cache->ClearMaskRegions();
    // The scene graph takes the new pixels now (a preview emits nothing).
    NotifyChanges(0x400000);
    return true;
}

namespace {
// Index in the current undo branch of the step whose document has `tag`
// (-2 when none does).
int StepOfDocument(const UndoRedoTree& tree, int32_t tag)
{
    const UndoRedo::ptr_t branch = tree.CurrentBranch();
    for (size_t i = 0; i < branch->steps.size(); ++i) {
        const auto& d = branch->steps[i].document;
        if (d && d->Tag() == tag)
            return int(i);
    }
    return -2;
}
} // namespace

// Brings the cache in line with the selection in three stages: the current cache is kept, rebound,
// handed to its layer or dropped; then one is found or made for the selected layer; then the layer
// is rendered through the selected filter. Mode 1 stops after releasing the current cache.
void WorkSpace::SyncSmartFilterCache(int mode, bool keep, int inserted)
{
    const uint32_t id = activeLayers.ids.size() == 1 ? activeLayers.ids[0] : 0;
    Layer* selected = (id && document) ? document->FindLayer(id).get() : nullptr;
    SmartObjectLayer* selectedSO =
        (selected && selected->LayerType() == 8) ? static_cast<SmartObjectLayer*>(selected) : nullptr;
    const bool filtersPart = activeLayers.subKind == 2;
    // Leaves the layer with its whole stack and the document without the lent mask. Saved content
    // is restored if there is any, else the stack is rendered through the last entry.
    auto fullStack = [&](sSOFsCache* c) {
        BusyScope busy(this, true);
        RefreshSmartFilters(c, c->HasSaved() ? -2 : int(c->Entries().size()) - 1);
        c->ShowFilterMask(-1, true);
    };
    // The cache leaves the workspace and its layer for good.
    auto drop = [&]() {
        // The link is cleared only if it points to this cache; the layer may already link to
        // another one.
        if (SmartObjectLayer* l = sofCache->Layer())
            if (l->cacheLink.get() == sofCache.get())
                l->cacheLink.Reset();
        sofCache->MarkStale();
        sofCache.Reset();
    };
    if (sofCache) {
        SmartObjectLayer* cached = sofCache->Layer();
        if (sofCache->Stale() || !cached) {
            if (sofCache->Borrowed())
                sofCache->ShowFilterMask(-1, keep);
            drop();
        } else if (mode == 1 || !selected || selected->Id() != cached->Id()) {
            // The selection moved away: the whole stack goes back into the
            // layer the cache served.
            fullStack(sofCache.get());
            drop();
        } else if (!filtersPart) {
            // The layer keeps the cache for a later selection of its filters.
            fullStack(sofCache.get());
            // The layer's cacheLink still holds the cache, so it survives without an owner and can
            // be taken up again below.
            sofCache->SetOwner(nullptr);
            sofCache.Reset();
        } else if (!selectedSO) {
            sofCache->ShowFilterMask(-1, keep);
            drop();
        } else if (selectedSO != cached) {
            // Another copy of the layer (the document was copied or an undo
            // state taken).
            sofCache->RestoreOriginal();
            bool kept = false;
            if (inserted >= 0) {
                // With an insertion the undo position isn't consulted: the new copy follows
                // directly from the cached one.
                kept = sofCache->Rebind(selectedSO, inserted);
            } else {
                // A cache made in a state after the one now selected (undo
                // went past it) describes a future: it goes.
                const int made = StepOfDocument(undoTree, sofCache->ownerDocumentTag);
                // A document no longer in the branch gives -2, which passes for any position from
                // -1 up; only one found after the current step counts as future.
                kept = made <= undoTree.Position() && sofCache->Rebind(selectedSO, -1);
            }
            if (kept) {
                selectedSO->cacheLink = SmartObjectLayer::CacheLinkPtr(sofCache.get());
            } else {
                sofCache->ShowFilterMask(-1, keep);
                drop();
            }
        }
        if (mode == 1)
            return;
    }
    if (!sofCache && selectedSO && filtersPart) {
        // The layer's own cache, when it still serves it, comes back.
        auto* own = dynamic_cast<sSOFsCache*>(selectedSO->SOFsCache().get());
        // Rebind is tried only if the cache serves another copy of the layer. If it fails, the
        // cache is marked stale and a new one made.
        if (own && !own->Stale() && own->Layer() && (own->Layer() == selectedSO || own->Rebind(selectedSO, inserted))) {
            sofCache = sSOFsCache::ptr_t(own);
            sofCache->SetOwner(this);
        } else {
            if (own) {
                own->MarkStale();
                selectedSO->cacheLink.Reset();
            }
            // Tells Create how far through the stack the layer's content reaches: through the
            // selected filter, or not usable (-1) while filters are due. After an insertion the
            // layer already shows the new output, so the last index is used.
            int keepIndex = activeLayers.subSelection.empty() ? -1 : int(activeLayers.subSelection.back());
            if (selectedSO->Flags() & SmartObjectLayer::kFiltersDue)
                keepIndex = -1;
            if (inserted >= 0)
                keepIndex = int(selectedSO->filters.size()) - 1;
            sofCache = sSOFsCache::Create(this, *document, selectedSO, keepIndex);
        }
    } else if (!sofCache && selectedSO && inserted >= 0 && selectedSO->cacheLink) {
        // A filter was added while the filters part isn't selected. The cache left on the layer no
        // longer matches the list, so it goes; a new one is made when the filters are next
        // selected.
        if (auto* own = dynamic_cast<sSOFsCache*>(selectedSO->cacheLink.get()))
            own->MarkStale();
        selectedSO->cacheLink.Reset();
    }
    if (sofCache && filtersPart) {
        // With filter 1 of three selected the layer shows filters 0 and 1 only, and the mask of
        // filter 1 is lent. With none selected the whole stack shows and no mask is lent.
        const int last = activeLayers.subSelection.empty() ? int(sofCache->Entries().size()) - 1
                                                           : int(activeLayers.subSelection.back());
        sofCache->ShowFilterMask(activeLayers.subSelection.empty() ? -1 : last, keep);
        BusyScope busy(this, true);
        RefreshSmartFilters(sofCache.get(), last);
    } else if (sofCache) {
        sofCache->ShowFilterMask(-1, keep);
    }
}

namespace {

// The filter's parameters as the settings text a smart filter keeps.
void SaveFilterParams(const WorkSpaceFilter& filter, QByteArray& bytes)
{
    bytes.clear();
    SettingsXML xml(&bytes, false);
    {
        // The inner scope destroys the group before sync writes the settings into `bytes`.
        SettingsGroupRW root(&xml, QString());
        filter.SaveParams(root, true);
    }
    xml.sync();
}

} // namespace

// Stores the filter just applied in the smart object: as new settings of the filter being edited,
// or as an additional smart filter. Does nothing unless the filter carries a non-empty
// SO2RasterId.
void WorkSpace::RecordSmartFilter(int& bits, bool& refresh)
{
    if (!filter || !document)
        return;
    const QVariant rasterId = filter->property("SO2RasterId");
    if (!rasterId.isValid() || rasterId.toString().isEmpty())
        return;
    bool record = true;
    if (const auto& section = document->GetMetaSection("/TMP/FILTER_Raw")) {
        const QString type = section->GetValue("Type").toString();
        // A filter whose type equals the Type in this section is not added as a smart filter.
        // Edits don't depend on this: they are stored below in either case.
        record = type.isEmpty() || type != filter->TypeName();
    }
    const uint32_t id = activeLayers.ids.size() == 1 ? activeLayers.ids[0] : 0;
    // The layer is a smart object again (not previewed as raster) in the
    // recorded state and in the transaction's snapshot.
    for (const DocumentData* d : {document.get(), undoTree.Snapshot().get()}) {
        if (!d || !id)
            continue;
        if (auto* so = dynamic_cast<SmartObjectLayer*>(d->FindLayer(id).get()))
            so->SetTreatedAsRaster(false);
    }
    if (!id)
        return;
    LayerHolder& holder = LayerForWrite(document, id, 0);
    auto* so = dynamic_cast<SmartObjectLayer*>(holder.get());
    if (!so || so->LayerType() != 8)
        return;
    // SOF_EditId marks a filter opened to change an existing smart filter, so that entry is
    // updated and the list doesn't grow.
    if (filter->property("SOF_EditId").isValid() && !filter->property("SOF_EditId").toString().isEmpty()) {
        UpdateEditedSmartFilter(so, bits, refresh);
        return;
    }
    if (record)
        AddSmartFilter(so);
}

// Writes the filter's new parameters and the active mask into the selected smart filter, then
// makes the filters after it run again.
void WorkSpace::UpdateEditedSmartFilter(SmartObjectLayer* so, int& bits, bool& refresh)
{
    if (activeLayers.subKind != 2 || activeLayers.subSelection.empty())
        return;
    const size_t index = activeLayers.subSelection.front();
    if (index >= so->filters.size())
        return;
    SmartFilter& sf = so->filters[index];
    SaveFilterParams(*filter, sf.parameters);
    // The layer shows the new output of this filter.
    sSOFsCache* cache =
        (sofCache && sofCache->Layer() && sofCache->Layer()->Id() == so->Id()) ? sofCache.get() : nullptr;
    if (cache) {
        // LayerForWrite may have made a new copy of the layer. The cache has to serve that one
        // before FillEntryFromLayer reads the new output from it.
        cache->Follow(so);
        if (index < cache->Entries().size())
            cache->FillEntryFromLayer(int(index), cache->EntriesForWrite()[index]);
    }
    // The mask: the document's active mask becomes the filter's.
    const auto& active = document->FindSelection(activeLayers.activeSelection, true);
    if (active && active.get() != sf.mask.get()) {
        // Detached before the id and name change, so the document's own mask keeps its own.
        Selection::ptr_t m = active;
        m.Detach();
        auto& list = document->SelectionsForWrite();
        if (sf.mask) {
            if (m->Id() < kFirstFilterMaskId) {
                m->SetId(sf.mask->Id());
                m->SetName(sf.mask->Name());
            }
            // A lent mask is replaced in place; a second filter mask must not join the list, since
            // LentIndex finds only the first.
            const int lent = LentIndex(*document);
            if (lent >= 0)
                list[size_t(lent)] = DocumentData::SelectionPtr(m.get());
            else
                list.insert(list.begin(), DocumentData::SelectionPtr(m.get()));
        } else {
            m->SetId(SmartObjectLayer::NextFilterMaskId(document.get(), *so));
            m->SetName(QCoreApplication::translate("Document", "Smart Filter"));
            // The document's active mask is noted before activeSelection is overwritten below, so
            // that taking the filter's mask back can make it active again.
            if (cache && !cache->Borrowed() && activeLayers.activeSelection < kFirstFilterMaskId)
                cache->Borrow(activeLayers.activeSelection);
        }
        sf.mask = m;
        activeLayers.activeSelection = m->Id();
        bits = 0x14300 | ShowActiveMask(DocumentData::SelectionPtr(m.get()));
    } else if (!active) {
        // No mask is active, so the filter loses its own. The lent copy leaves the document before
        // the reference is dropped.
        if (cache)
            cache->ShowFilterMask(-1, false);
        sf.mask.Reset();
    }
    // Starts after the edited filter, whose own entry was just filled from the layer. Editing
    // filter 0 of three makes 1 and 2 run again.
    if (cache)
        cache->Invalidate(int(index) + 1, 3);
    refresh = true;
}

void WorkSpace::AddSmartFilter(SmartObjectLayer* so)
{
    SmartFilter sf;
    // Rebind matches filters between layer copies by this serial, so it must differ from those of
    // the other filters.
    sf.serial = SmartObjectLayer::NextFilterSerial();
    sf.disabled = false;
    sf.filterId = filter->TypeName();
    const QString filterName = ClassInfo(filter.get(), "FilterName");
    if (filterName == QLatin1String("PhotoshopFilter")) {
        sf.title = filter->property("PhotoshopFilterName").toString();
    } else {
        // The title is kept as tagged text: a FilterName of Blur gives "{FN}Blur", and a
        // FilterDescription of Soft makes it "{FN}Blur{FD}Soft".
        sf.title = QStringLiteral("{FN}%1").arg(filterName);
        if (filter->metaObject()->indexOfClassInfo("FilterDescription") >= 0)
            sf.title += QStringLiteral("{FD}%1").arg(ClassInfo(filter.get(), "FilterDescription"));
    }
    SaveFilterParams(*filter, sf.parameters);
    if (const auto& mask = document->FindSelection(activeLayers.activeSelection, true)) {
        // The filter gets its own copy under a new filter mask id, so later changes to the
        // document's mask don't reach it.
        Selection::ptr_t m = mask;
        m.Detach();
        m->SetId(SmartObjectLayer::NextFilterMaskId(document.get(), *so));
        m->SetName(QCoreApplication::translate("Document", "Smart Filter"));
        sf.mask = m;
    }
    sf.blend = LayerCombiner::ptr_t(new LayerCombiner);
    size_t at = so->filters.size();
    if (activeLayers.subKind == 2 && !activeLayers.subSelection.empty()) {
        // The new filter goes right after the last selected one and becomes the selection: with
        // filter 0 of three selected it lands at 1. Otherwise it is appended.
        at = std::min<size_t>(size_t(activeLayers.subSelection.back()) + 1, so->filters.size());
        activeLayers.subSelection = {uint32_t(at)};
    }
    so->filters.insert(so->filters.begin() + long(at), sf);
    // Called after the insertion, because Rebind expects the layer to have exactly one filter more
    // than the copy it cached.
    SyncSmartFilterCache(0, true, int(at));
}

} // namespace Zorpa::Document
