// Document paths and selections of a document state: look-ups, ids of new
// entries, the active path and selection, and the path a vector tool edits.
#include "document/DocumentData.h"

#include "document/DocumentPaths.h"
#include "document/Layer.h"
#include "document/Selection.h"

#include <algorithm>

namespace Zorpa::Document {

namespace {

const DocumentData::PathPtr& nullPath()
{
    static const DocumentData::PathPtr holder;
    return holder;
}

const DocumentData::SelectionPtr& nullSelection()
{
    static const DocumentData::SelectionPtr holder;
    return holder;
}

// Smallest id not below `first` that is not in ids (sorted walk).
int32_t smallestFree(std::vector<int32_t> ids, int32_t first)
{
    std::sort(ids.begin(), ids.end());
    int32_t candidate = first;
    for (int32_t id : ids) {
        if (id > candidate)
            break;
        if (id == candidate)
            ++candidate;
    }
    return candidate;
}

// Index of the new entry: at the anchor, or after it unless placement is 1;
// 0 when the anchor is 0 or names nothing.
template <class List>
size_t insertionIndex(const List& list, int32_t anchorId, int placement)
{
    if (anchorId == 0)
        return 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->Id() == anchorId)
            return placement == 1 ? i : i + 1;
    return 0;
}

} // namespace

const DocumentData::PathPtr& DocumentData::FindPath(int32_t id) const
{
    if (id == 0 || id == -1)
        return nullPath();
    for (const PathPtr& p : m_paths)
        if (p && p->Id() == id)
            return p;
    return nullPath();
}

const DocumentData::SelectionPtr& DocumentData::FindSelection(int32_t id, bool requireContent) const
{
    if (id == 0)
        return nullSelection();
    for (const SelectionPtr& s : m_selections) {
        if (s && s->Id() == id) {
            if (requireContent && (!s->Channel() || s->Bounds().IsEmpty()))
                return nullSelection();
            return s;
        }
    }
    return nullSelection();
}

void DocumentData::SetActiveSelection(int32_t id)
{
    m_active.activeSelection = (id != 0 && FindSelection(id, false)) ? id : 0;
}

void DocumentData::SetActivePath(int32_t id)
{
    if (id == 0 || id == -1 || FindPath(id))
        m_active.activePath = id;
}

int32_t DocumentData::AddPath(const PathPtr& path, bool reserveOne, int32_t anchorId, int placement)
{
    if (!path)
        return 0;
    PathPtr entry = path;
    if (entry->Id() == 0) {
        // Someone else holds the path too: number a private copy.
        if (entry.RefCount() > 2)
            entry.Detach();
        int32_t id;
        if (m_paths.empty()) {
            id = reserveOne ? 2 : 1;
        } else if (m_paths.size() == 1) {
            const int32_t b = m_paths[0] ? m_paths[0]->Id() : 0;
            id = b <= 1 ? 2 : (reserveOne ? b + 1 : 1);
        } else {
            std::vector<int32_t> ids;
            for (const PathPtr& p : m_paths)
                if (p)
                    ids.push_back(p->Id());
            id = smallestFree(std::move(ids), reserveOne ? 2 : 1);
        }
        entry->SetId(id);
    }
    const size_t at = insertionIndex(m_paths, anchorId, placement);
    m_paths.insert(m_paths.begin() + std::ptrdiff_t(at), entry);
    return entry->Id();
}

int32_t DocumentData::AddSelection(const SelectionPtr& selection, int32_t anchorId, int placement)
{
    if (!selection)
        return 0;
    SelectionPtr entry = selection;
    if (entry->Id() == 0) {
        if (entry.RefCount() > 2)
            entry.Detach();
        int32_t id;
        if (m_selections.empty()) {
            id = 1;
        } else if (m_selections.size() == 1) {
            const int32_t b = m_selections[0] ? m_selections[0]->Id() : 0;
            id = b > 1 ? b - 1 : b + 1;
        } else {
            std::vector<int32_t> ids;
            for (const SelectionPtr& s : m_selections)
                if (s)
                    ids.push_back(s->Id());
            id = smallestFree(std::move(ids), 1);
        }
        entry->SetId(id);
    }
    const size_t at = insertionIndex(m_selections, anchorId, placement);
    m_selections.insert(m_selections.begin() + std::ptrdiff_t(at), entry);
    return entry->Id();
}

EditPath DocumentData::ResolveEditPath(int32_t pathId, const ActiveLayers& active) const
{
    EditPath result;
    if (pathId != 0 && pathId != -1) {
        if (DocPath* path = FindPath(pathId).get()) {
            result.path = path;
            result.pathData = path->Data().get();
        }
        return result;
    }
    if (active.ids.size() != 1 || active.ids[0] == 0)
        return result;
    Layer* layer = FindLayer(active.ids[0]).get();
    if (!layer)
        return result;
    if (active.target == 2) {
        if (auto* mask = dynamic_cast<DocPath*>(layer->VectorMask().get())) {
            result.path = mask;
            result.pathData = mask->Data().get();
            result.layer = layer;
        }
        return result;
    }
    // Shape layers (kind 5) and text-on-path layers (kind 7) give their own
    // data; their classes come with the text and shape layers.
    if (layer->LayerType() == 5 || layer->LayerType() == 7)
        result.layer = layer;
    return result;
}

void DocumentData::MakePathFromLayer(PathPtr& out, const Layer& layer, int target) const
{
    // Only shape and text-on-path layers carry a vector path set; neither
    // kind exists yet, so no layer gives a path.
    (void)layer;
    (void)target;
    out.Reset();
}

} // namespace Zorpa::Document
