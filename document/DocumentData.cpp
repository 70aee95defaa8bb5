// Document state: construction and copy, setters, layer look-ups and the
// edit discipline on the layer tree, ids of new layers, the active record,
// the metadata shortcuts and the thumbnail stamps. Paths and selections are
// in DocumentDataPaths.cpp, the matrix decomposition in
// DocumentDataGeometry.cpp.
#include "document/DocumentData.h"

#include "document/DocLog.h"
#include "document/DocumentPaths.h"
#include "document/Layer.h"
#include "document/LayerGroup.h"
#include "document/LayerVisitor.h"
#include "document/MetaData.h"
#include "document/Selection.h"
#include "document/SmartObjectLayer.h"

#include <QDebug>

#include <algorithm>
#include <atomic>

namespace Zorpa::Document {

namespace {

// Holds the last serial handed out, so 0 means that none has been used yet.
std::atomic<int32_t> g_thumbnailSerial{0};

// Gives the const look-ups something to refer to on a miss, since they return references and a
// local holder would be gone by then.
const DocumentData::LayerPtr& nullLayer()
{
    static const DocumentData::LayerPtr holder;
    return holder;
}

// Handed out by the look-ups for writing on a miss; cleared every time, so
// a caller that wrote through it cannot turn a later miss into a hit.
DocumentData::LayerPtr& writableNullLayer()
{
    static DocumentData::LayerPtr holder;
    holder.Reset();
    return holder;
}

// Same reset-on-every-call rule as for layers; MakeMetaSection returns this when the document has
// no metadata.
DocumentData::SectionPtr& writableNullSection()
{
    static DocumentData::SectionPtr holder;
    holder.Reset();
    return holder;
}

bool contains(const std::vector<uint32_t>& ids, uint32_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Removes the first match only and leaves the list alone when id is absent.
void eraseOnce(std::vector<uint32_t>& ids, uint32_t id)
{
    auto it = std::find(ids.begin(), ids.end(), id);
    if (it != ids.end())
        ids.erase(it);
}

// Number of smart filters of a smart-object layer (0 for any other kind).
size_t SmartFilterCount(const Layer& layer)
{
    const auto* smart = dynamic_cast<const SmartObjectLayer*>(&layer);
    return smart ? smart->filters.size() : 0;
}

} // namespace

// fetch_add returns the value before the addition, hence the + 1. Relaxed order is enough because
// only the uniqueness of the number matters; no other data is published through it.
int32_t NextThumbnailSerial() { return g_thumbnailSerial.fetch_add(1, std::memory_order_relaxed) + 1; }

// --- ActiveLayers -------------------------------------------------------------

bool ActiveLayers::operator==(const ActiveLayers& other) const
{
    // The vectors are compared in order, so ids {1, 2} and {2, 1} count as different.
    return ids == other.ids && target == other.target && subKind == other.subKind && subSelection == other.subSelection;
}

void ActiveLayers::Clear()
{
    ids.clear();
    subSelection.clear();
    layerSets.clear();
    target = 0;
    subKind = 0;
    activeSelection = 0;
    activePath = 0;
}

// activeSelection, activePath, layerSets and flag are left as they were, unlike in Clear, which
// resets all of these but the flag.
void ActiveLayers::Select(uint32_t id)
{
    target = 0;
    subKind = 0;
    subSelection.clear();
    ids.clear();
    if (id != 0)
        ids.push_back(id);
}

void ActiveLayers::Swap(ActiveLayers& other) noexcept
{
    std::swap(ids, other.ids);
    std::swap(target, other.target);
    std::swap(subKind, other.subKind);
    std::swap(subSelection, other.subSelection);
    std::swap(activeSelection, other.activeSelection);
    std::swap(activePath, other.activePath);
    std::swap(layerSets, other.layerSets);
    std::swap(flag, other.flag);
}

// An empty id list passes whatever target and subKind hold, because both are examined only when
// there is at least one id.
bool ActiveLayers::IsValid(const DocumentData& doc) const
{
    for (uint32_t id : ids)
        if (id == 0 || !doc.FindLayer(id))
            return false;
    if (ids.size() >= 2)
        return target == 0 && subKind == 0;
    if (ids.size() == 1) {
        // Cannot be null here: the loop above has already found every id.
        const Layer* layer = doc.FindLayer(ids[0]).get();
        if (target == 1 && !layer->Mask())
            return false;
        if (target == 2 && !layer->VectorMask())
            return false;
        // Indices count from 0: with three effects, 2 is accepted and 3 is refused. Smart filters
        // below follow the same rule.
        if (subKind == 1) {
            for (uint32_t i : subSelection)
                if (i >= layer->Effects().size())
                    return false;
        } else if (subKind == 2) {
            // Goes by the reported kind, so a smart object currently treated as raster is refused
            // here although FindSmartObjectLayer would still return it.
            if (layer->LayerType() != 8)
                return false;
            const size_t filters = SmartFilterCount(*layer);
            for (uint32_t i : subSelection)
                if (i >= filters)
                    return false;
        }
    }
    return true;
}

// --- DocumentData ---------------------------------------------------------------

DocumentData::DocumentData() : m_root(new LayerGroup()) { setObjectName(QStringLiteral("DocumentData")); }

// Copying the holders only adds references, so the new state shares its layer tree with the old
// one until a holder is detached. m_reserved is not carried over and starts at 0.
DocumentData::DocumentData(const DocumentData& other)
    : Scriptable(other), m_colorFormat(other.m_colorFormat), m_channelType(other.m_channelType),
      m_profile(other.m_profile), m_size(other.m_size), m_metaData(other.m_metaData), m_root(other.m_root),
      m_selections(other.m_selections), m_paths(other.m_paths), m_active(other.m_active), m_reserved(0)
{}

DocumentData::~DocumentData() = default;

DocumentData* DocumentData::Clone() const { return new DocumentData(*this); }

// The cast is unchecked. Code that assigns through RootForWrite must therefore keep a LayerGroup
// in the holder.
LayerGroup* DocumentData::Root() const { return static_cast<LayerGroup*>(m_root.get()); }

DocumentData::LayerPtr& DocumentData::RootForWrite()
{
    m_root.Detach();
    return m_root;
}

void DocumentData::SetProfile(const ProfilePtr& profile)
{
    m_profile = profile; // takes the new reference before releasing the old
}

void DocumentData::SetMetaData(const MetaDataPtr& metaData) { m_metaData = metaData; }

void DocumentData::SetActiveLayers(const ActiveLayers& active)
{
    m_active.ids = active.ids;
    m_active.target = active.target;
    m_active.subKind = active.subKind;
    m_active.subSelection = active.subSelection;
}

// --- layer look-ups ---------------------------------------------------------------

const DocumentData::LayerPtr& DocumentData::FindLayer(uint32_t id) const
{
    // 0 is the root group's id, so the root is never returned from here; use RootHolder for it.
    if (id == 0)
        return nullLayer();
    const LayerPtr& found = m_root->FindLayer(id);
    return found ? found : nullLayer();
}

const DocumentData::LayerPtr& DocumentData::FindSmartObjectLayer(uint32_t id) const
{
    const LayerPtr& found = FindLayer(id);
    // Asked of the object itself, not of LayerType(): a smart object that is
    // treated as raster for a while reports the raster kind.
    return qobject_cast<const SmartObjectLayer*>(found.get()) ? found : nullLayer();
}

DocumentData::LayerPtr& DocumentData::FindLayerForWrite(uint32_t id)
{
    // Look first: a miss must not clone the root on the way.
    if (id == 0 || !FindLayer(id))
        return writableNullLayer();
    // The root goes first: the search below detaches groups inside it, and through a root that is
    // still shared those changes would show in other documents. The holder found by the test above
    // belongs to the tree before this detach, so the layer is looked up again.
    m_root.Detach();
    LayerPtr& holder = m_root->FindLayerForWrite(id);
    if (!holder)
        return writableNullLayer();
    return holder;
}

// The visitor's stop flag tells whether id was met at all, which parentId alone cannot, since 0
// there stands for the root.
const DocumentData::LayerPtr& DocumentData::FindParent(uint32_t id) const
{
    if (id == 0)
        return nullLayer();
    Helpers::FindParentVisitor visitor(id);
    Root()->Accept(visitor);
    if (!visitor.stop)
        return nullLayer();
    // FindLayer(0) would give the null holder, so the root holder is returned directly.
    if (visitor.parentId == 0)
        return m_root;
    return FindLayer(visitor.parentId);
}

// The pointers put in out hold no reference; they are good only while the tree keeps those groups.
// out is cleared first, so a miss leaves no groups from an earlier call.
void DocumentData::GetParentsToLayer(uint32_t id, std::vector<Layer*>& out, bool innermostFirst) const
{
    out.clear();
    if (id == 0)
        return;
    Helpers::GetParentsToLayerVisitor visitor(id);
    Root()->Accept(visitor);
    if (!visitor.stop)
        return;
    out.assign(visitor.groups.begin(), visitor.groups.end());
    if (!innermostFirst)
        std::reverse(out.begin(), out.end());
}

static_assert(DocumentData::kNoLayerLocks == int32_t(kLockAll), "an unknown id counts as locked in full");

// Own bits 0x1 with inherited bits 0x4 give 0x5. Without the stop test an unknown id would not be
// told apart from a layer that was found.
int32_t DocumentData::CalcTotalLocks(uint32_t id) const
{
    Helpers::CalcTotalLocks visitor(id);
    Root()->Accept(visitor);
    return visitor.stop ? (visitor.ownLocks | visitor.inheritedLocks) : kNoLayerLocks;
}

// The result refers into the document itself, so the holder must outlive its use; a null holder
// yields a shared default record.
const ActiveLayers& DocumentData::ActiveLayersOf(const ptr_t& holder)
{
    static const ActiveLayers empty;
    return holder ? holder->m_active : empty;
}

// --- adding layers ----------------------------------------------------------------

uint32_t DocumentData::AddLayer(const LayerPtr& layer, uint32_t parentId, uint32_t anchorId, int placement)
{
    if (!layer)
        return 0;
    // The parent is checked before anything changes: a failed add leaves no
    // id on the layer and no entry in the active list.
    if (parentId != 0) {
        const LayerPtr& parent = FindLayer(parentId);
        // Kind and class are both tested because the static_cast further down relies on this
        // result.
        if (!parent || parent->LayerType() != 0 || !dynamic_cast<LayerGroup*>(parent.get())) {
            qCCritical(lcDoc()) << "ParentId(" << parentId << ") isn't LayerGroup";
            return 0;
        }
    }

    // A layer someone else holds too is never renumbered in place: the tree
    // gets a private copy.
    LayerPtr entry = layer;
    // entry and the caller's holder account for two references, so a higher count means another
    // owner. After the detach the caller's layer still has id 0; the returned id belongs to the
    // copy in the tree.
    if (entry->Id() == 0 && entry.RefCount() > 2)
        entry.Detach();

    // Picks the smallest free id by walking the sorted list: with 1, 2, 4 in use the candidate
    // rises to 3 and the loop stops at 4. Values below the candidate, such as 0 or a repeat, are
    // passed over. A layer that arrives with an id keeps it.
    if (entry->Id() == 0) {
        FnMakeLayerId collect;
        Root()->Accept(collect);
        std::vector<uint32_t> ids = std::move(collect.ids);
        std::sort(ids.begin(), ids.end());
        uint32_t candidate = 1;
        for (uint32_t id : ids) {
            if (id > candidate)
                break;
            if (id == candidate)
                ++candidate;
        }
        entry->SetId(candidate);
    }
    // The first layer added while nothing is active becomes the active one; an existing choice is
    // not disturbed.
    if (m_active.ids.empty())
        m_active.ids.push_back(entry->Id());

    LayerGroup* target = nullptr;
    // Must come before target is taken, or the pointer could lead into a root that other documents
    // share.
    m_root.Detach();
    if (parentId == 0) {
        target = Root();
    } else {
        LayerPtr& holder = m_root->FindLayerForWrite(parentId);
        // The look-up leaves the found holder itself to its caller, so the parent group is
        // detached here before its child list changes.
        holder.Detach();
        target = static_cast<LayerGroup*>(holder.get());
    }
    target->InsertChild(entry, anchorId, placement);
    return entry->Id();
}

// Reduces the list so that no active layer lies inside another active group. With group 5 holding
// layer 7 and ids {5, 7}, focusId 7 leaves {7}, while focusId 0 leaves {5}.
void DocumentData::NormalizeActiveLayers(ActiveLayers& active, uint32_t focusId, bool keepOrder) const
{
    if (active.ids.size() < 2)
        return;
    std::vector<Layer*> parents;
    // Groups around the focus layer are dropped first; otherwise the next pass would keep the
    // group and remove the focus layer.
    if (focusId != 0) {
        GetParentsToLayer(focusId, parents, true);
        for (Layer* group : parents) {
            if (active.ids.empty())
                break;
            if (group->Id() != 0)
                eraseOnce(active.ids, group->Id());
        }
    }
    // Iterates over a copy because ids are erased from the original inside the loop. Membership is
    // tested against the copy too, so the outcome does not depend on what has already been erased.
    const std::vector<uint32_t> snapshot = active.ids;
    for (uint32_t id : snapshot) {
        GetParentsToLayer(id, parents, true);
        for (Layer* group : parents) {
            if (group->Id() != 0 && contains(snapshot, group->Id())) {
                eraseOnce(active.ids, id);
                break;
            }
        }
    }
    // A sub-selection indexes into one layer's list, so it means nothing once there are several
    // layers or none.
    if (active.ids.size() != 1 && active.subKind != 0) {
        active.subKind = 0;
        active.subSelection.clear();
    }
    // The visitor walks the tree from the root and its id list replaces the old order; a single id
    // needs no sorting.
    if (!keepOrder && active.ids.size() > 1) {
        LayersCountVisitor visitor(active);
        Root()->Accept(visitor);
        active.ids = std::move(visitor.ids);
    }
}

// --- metadata -----------------------------------------------------------------------

const DocumentData::SectionPtr& DocumentData::GetMetaSection(const char* path) const
{
    if (!m_metaData)
        return MetaDataSection::NullHolder();
    return m_metaData->GetSection(path);
}

DocumentData::SectionPtr& DocumentData::MakeMetaSection(const char* path)
{
    if (!m_metaData)
        return writableNullSection();
    // The metadata may be shared with other document states, which must not see the new section.
    m_metaData.Detach();
    return m_metaData->MakeSection(path);
}

bool DocumentData::RemoveMetaSection(const char* path)
{
    if (!m_metaData)
        return false;
    // Detaches before it is known whether path exists, so even a call that returns false can leave
    // this document with its own metadata copy.
    m_metaData.Detach();
    return m_metaData->RemoveSection(path);
}

QPointF DocumentData::Resolution() const { return MetaData::ResolutionOf(m_metaData.get()); }

// --- thumbnails -----------------------------------------------------------------------

QString DocumentData::MakeThumbnailStamp(int32_t objectTag, int32_t objectId) const
{
    // The tags go through uint32_t so that a negative one prints as eight hex digits without a
    // minus sign. Tags 0x1a and 0x2b, id 7 and serial 12 give "Thumbnail_1a:2b:7@12".
    return QStringLiteral("Thumbnail_%1:%2:%3@%4")
        .arg(QString::number(uint32_t(Tag()), 16))
        .arg(QString::number(uint32_t(objectTag), 16))
        .arg(objectId)
        .arg(NextThumbnailSerial());
}

// "x@12" gives 12; "x@", "x@ab" and a number too large for int give 0. Since serials start at 1, 0
// cannot be mistaken for an early stamp.
int32_t DocumentData::ThumbnailSerial(const QString& key)
{
    const int at = key.lastIndexOf(QLatin1Char('@'));
    if (key.isEmpty() || at < 0)
        return 0;
    bool ok = false;
    const int32_t serial = key.mid(at + 1).toInt(&ok, 10);
    return ok ? serial : 0;
}

} // namespace Zorpa::Document
