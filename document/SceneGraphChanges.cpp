// Scene graph: marking changes. Comparing the nodes of the last snapshot
// with the new ones finds the rectangles to composite again, and the ways
// into the lists that the kept composites follow.
#include "document/SceneGraphDetail.h"

#include "datastorage/TileDiff.h"

namespace Zorpa::Document::Detail {

// ---- change marking ---------------------------------------------------------

void Flatten(const std::vector<std::shared_ptr<NodeSG>>& list, uint32_t parent, std::vector<FlatEntry>& out, int top)
{
    // The walk is depth first, so a group's entry stands right before those of its descendants.
    // Entries of a nested list inherit the top-level index of their ancestor, since top is below
    // zero only in the outermost call.
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& n = list[i];
        const int t = top < 0 ? int(i) : top;
        if (n->kind == NodeKind::Clipping) {
            // The clipping node itself gets no entry. Its base is entered with role 2 and its
            // clipped layers with role 1 plus the base's id, so a layer that changes role or base
            // no longer matches its old entry in MarkChanges.
            out.push_back({n->base.get(), parent, 2, 0, t});
            if (n->base->kind == NodeKind::Group)
                Flatten(n->base->children, n->base->id, out, t);
            for (const auto& c : n->children) {
                out.push_back({c.get(), parent, 1, n->base->id, t});
                if (c->kind == NodeKind::Group)
                    Flatten(c->children, c->id, out, t);
            }
            continue;
        }
        out.push_back({n.get(), parent, n->clipped ? 1 : 0, 0, t});
        if (n->kind == NodeKind::Group)
            Flatten(n->children, n->id, out, t);
    }
}

// A node nested at any depth yields the index of the top-level node that holds it; -1 means the id
// is not in the list. The id of a clipping node is not found, as it has no flat entry.
int TopIndexOf(const std::vector<std::shared_ptr<NodeSG>>& list, uint32_t id)
{
    std::vector<FlatEntry> flat;
    Flatten(list, 0, flat);
    for (const FlatEntry& e : flat) {
        if (e.node->id == id)
            return e.top;
    }
    return -1;
}

// The position counts in Flatten's order, the same numbering MarkChanges uses for movedFrom and
// movedTo. SIZE_MAX stands for an id that is not found, so test for it before indexing.
size_t FlatIndexOf(const std::vector<std::shared_ptr<NodeSG>>& list, uint32_t id)
{
    std::vector<FlatEntry> flat;
    Flatten(list, 0, flat);
    for (size_t i = 0; i < flat.size(); ++i) {
        if (flat[i].node->id == id)
            return i;
    }
    return SIZE_MAX;
}

namespace {

// True when the id is the node itself or lies anywhere below it. A clipping node's own id is
// passed over, but its base and clipped layers are searched.
bool Holds(const NodeSG& n, uint32_t id)
{
    if (n.kind != NodeKind::Clipping && n.id == id)
        return true;
    if (n.base && Holds(*n.base, id))
        return true;
    for (const auto& c : n.children)
        if (Holds(*c, id))
            return true;
    return false;
}

} // namespace

// Collects the steps from top-level node top down to the node with this id, outermost first. Each
// step names the list's owner, its kind (1 isolated group, 2 pass-through group, 3 clipping), how
// many entries of that list come before the child on the way, that child, and the flat range from
// where the composite starts up to the child. The caller must pass a top that is a valid index
// into list.
std::vector<ListStep> WayTo(const std::vector<std::shared_ptr<NodeSG>>& list, size_t top, uint32_t id)
{
    std::vector<FlatEntry> flat;
    Flatten(list, 0, flat);
    // Flat positions are keyed by node address, which holds because flat points into the same list
    // that is walked below.
    std::unordered_map<const NodeSG*, size_t> where;
    for (size_t i = 0; i < flat.size(); ++i)
        where.emplace(flat[i].node, i);
    // A clipping node has no entry of its own: its base comes first.
    auto start = [&](const NodeSG& n) { return where[n.kind == NodeKind::Clipping ? n.base.get() : &n]; };
    std::vector<ListStep> steps;
    size_t context = 0; // where the list holding the current node starts
    const NodeSG* n = list[top].get();
    // Ends on reaching the node, or with a null pointer when no child holds the id; in that case
    // the steps gathered so far are returned.
    while (n && !(n->kind != NodeKind::Clipping && n->id == id)) {
        const NodeSG* next = nullptr;
        if (n->kind == NodeKind::Clipping) {
            if (Holds(*n->base, id)) {
                // The base renders isolated, at Normal.
                next = n->base.get();
                context = where[next];
                if (next->kind == NodeKind::Group && Holds(*next, id)) {
                    // A base that is a group is entered as kind 1 whatever its own mode, unlike
                    // the groups further down, where the mode decides.
                    const NodeSG* g = next;
                    for (size_t i = 0; i < g->children.size(); ++i) {
                        if (!Holds(*g->children[i], id))
                            continue;
                        // A first child has nothing before it in its list, so it adds no step. For
                        // a group at flat position 4 with three plain layers at 5, 6 and 7, the
                        // way to the third gives count 2 and the range 5 to 7.
                        if (i > 0)
                            steps.push_back({g, 1, int(i), g->children[i].get(), where[g] + 1, start(*g->children[i])});
                        context = where[g] + 1;
                        next = g->children[i].get();
                        break;
                    }
                    // No child was taken, so the base group itself is the node looked for and the
                    // way ends here.
                    if (next == g)
                        return steps;
                } else {
                    return steps;
                }
            } else {
                for (size_t i = 0; i < n->children.size(); ++i) {
                    if (!Holds(*n->children[i], id))
                        continue;
                    const size_t lo = where[n->base.get()];
                    // The count is one higher than the child's index because the base comes before
                    // all clipped layers. For the same reason even the first clipped layer gets a
                    // step, with count 1.
                    steps.push_back({n, 3, int(i) + 1, n->children[i].get(), lo, start(*n->children[i])});
                    context = lo;
                    next = n->children[i].get();
                    break;
                }
            }
        } else if (n->kind == NodeKind::Group) {
            // A pass-through group draws onto what its surrounding list has composited so far. Its
            // range therefore starts at the outer context, which stays unchanged for deeper
            // levels, while an isolated group starts afresh at its first child.
            const bool pass = n->combiner && n->combiner->Mode() == kModePassThrough;
            for (size_t i = 0; i < n->children.size(); ++i) {
                if (!Holds(*n->children[i], id))
                    continue;
                const size_t lo = pass ? context : where[n] + 1;
                if (i > 0)
                    steps.push_back({n, pass ? 2 : 1, int(i), n->children[i].get(), lo, start(*n->children[i])});
                if (!pass)
                    context = lo;
                next = n->children[i].get();
                break;
            }
        }
        n = next;
    }
    return steps;
}

// Finds the index that Number gave to the owner of a list, so Number must have run on these nodes
// before. Kind 3 matches clipping nodes only and the other kinds match groups only, which keeps
// the two apart even if their ids are equal.
int OwnerIndexOf(const std::vector<std::shared_ptr<NodeSG>>& list, uint32_t owner, int ownerKind)
{
    for (const auto& n : list) {
        if (n->kind == NodeKind::Clipping) {
            if (ownerKind == 3 && n->id == owner)
                return n->index;
            // The base is not among the children, so it is wrapped in a list of its own to have
            // both it and its descendants searched.
            const int b = OwnerIndexOf({n->base}, owner, ownerKind);
            if (b >= 0)
                return b;
        } else if (ownerKind != 3 && n->kind == NodeKind::Group && n->id == owner) {
            return n->index;
        }
        const int c = OwnerIndexOf(n->children, owner, ownerKind);
        if (c >= 0)
            return c;
    }
    return -1;
}

namespace {

// Two missing combiners are equal; one missing and one present are not.
bool SameCombiner(const LayerCombiner::ptr_t& a, const LayerCombiner::ptr_t& b)
{
    return (!a && !b) || (a && b && a->IsEqual(*b));
}

// Effects are compared position by position, so a changed order counts as a difference. Unlike
// SameEffect, this also tells a hidden effect from a shown one, because the picture differs
// between them.
bool SameEffects(const NodeSG& a, const NodeSG& b)
{
    if (a.effectsOff != b.effectsOff)
        return false;
    for (int k = 0; k < 3; ++k) {
        if (a.effects[k].size() != b.effects[k].size())
            return false;
        for (size_t i = 0; i < a.effects[k].size(); ++i) {
            const EffectSG& x = a.effects[k][i];
            const EffectSG& y = b.effects[k][i];
            if (x.hidden != y.hidden || x.type != y.type || !SameCombiner(x.combiner, y.combiner) ||
                !SameCombiner(x.second, y.second))
                return false;
            // Snapshots that share one effect object skip the deeper comparison.
            if (x.effect.get() != y.effect.get() && !x.effect->IsEqual(*y.effect))
                return false;
        }
    }
    return true;
}

// Covers what applies to the node as a whole. The contents of masks and pixels are left out on
// purpose: MarkNodeChange compares those tile by tile, so that a brush stroke does not redo the
// whole extent.
bool SameSettings(const NodeSG& a, const NodeSG& b)
{
    return a.kind == b.kind && a.shown == b.shown && a.mode == b.mode && a.opacity == b.opacity && a.fill == b.fill &&
           a.hasBlendIf == b.hasBlendIf && (!a.hasBlendIf || a.blendIfRanges.IsEqual(b.blendIfRanges)) &&
           a.blendChannels == b.blendChannels && a.useMask == b.useMask && a.mx == b.mx && a.my == b.my &&
           a.useVMask == b.useVMask && SameEffects(a, b);
}

} // namespace

// Adds the differing tiles to diff, moved by dx and dy from the channel's own coordinates to the
// canvas. The result is true when these two channels do not differ, whatever diff held before the
// call.
bool SameChannelObjects(const DataChannel& a, const DataChannel& b, RectList& diff, int dx, int dy)
{
    RectList local;
    DataStorage::DifferingTileRects(a, b, local);
    local.Translate(dx, dy);
    diff.Unite(local);
    return local.IsEmpty();
}

namespace {

// Dirty rectangles between an old and a new snapshot of the same layer.
void MarkNodeChange(const NodeSG& o, const NodeSG& n, RectList& dirty, const Rect& canvas, uint32_t planeMask)
{
    // A changed extent changes where a group's opacity and masks act (the
    // cross-fades round even where nothing was drawn): both extents redo.
    if (!SameSettings(o, n) || !(o.extent == n.extent)) {
        dirty.Add(o.extent);
        dirty.Add(n.extent);
        return;
    }
    // Changed tiles of pixels and masks; the effects carry them further.
    RectList local;
    // Testing the old node's flag is enough, since SameSettings has already found the flags and
    // the mask offset equal on both sides.
    if (o.useMask) {
        // Tiles are only compared between masks of one size; otherwise both extents are redone.
        if (o.mask.size() != n.mask.size()) {
            dirty.Add(o.extent);
            dirty.Add(n.extent);
        } else {
            SameChannelObjects(o.mask, n.mask, local, o.mx, o.my);
        }
    }
    if (o.useVMask) {
        if (o.vmask.size() != n.vmask.size()) {
            dirty.Add(o.extent);
            dirty.Add(n.extent);
        } else {
            SameChannelObjects(o.vmask, n.vmask, local, 0, 0);
        }
    }
    // An adjustment has no pixels of its own to compare: changed mask tiles are added as they are,
    // and changed settings redo both extents.
    if (o.kind == NodeKind::Adjust) {
        dirty.Unite(local);
        if (o.adjustment.get() != n.adjustment.get() &&
            (!o.adjustment || !n.adjustment || !o.adjustment->IsEqual(*n.adjustment))) {
            dirty.Add(o.extent);
            dirty.Add(n.extent);
        }
        return;
    }
    if (o.kind == NodeKind::Raster) {
        // Tile by tile comparison needs both pixel planes at the same place with the same size and
        // channels. Otherwise both extents are redone, which already covers any tiles gathered in
        // local.
        if (o.px != n.px || o.py != n.py || o.pixels.Size() != n.pixels.Size() ||
            o.pixels.GetChannelMask() != n.pixels.GetChannelMask()) {
            dirty.Add(o.extent);
            dirty.Add(n.extent);
            return;
        }
        const uint32_t mask = n.pixels.GetChannelMask();
        for (int id = 1; id <= 30; ++id) {
            if (!(mask & (1u << id)))
                continue;
            const DataChannel* a = o.pixels.GetChannel(id);
            const DataChannel* b = n.pixels.GetChannel(id);
            // Channels shared by both snapshots are the same object and cost nothing here.
            if (a && b && a != b)
                SameChannelObjects(*a, *b, local, n.px, n.py);
        }
    }
    // For a group, local holds only changes of its masks, because its descendants have flat
    // entries of their own and are compared there.
    dirty.Unite(SpreadByEffects(n, local, canvas, planeMask));
}

} // namespace

// Lines up the two flattened lists by their common head and tail, redoes the extents of everything
// between, and compares the matched pairs in detail. Inserting X into A B C to get A X B C gives
// head 1 and tail 2, so only X counts as moved. Swapping B and C in A B C D gives head 1 and tail
// 1, so both count on both sides. The summary is optional.
void MarkChanges(const std::vector<std::shared_ptr<NodeSG>>& oldList,
                 const std::vector<std::shared_ptr<NodeSG>>& newList, RectList& dirty, const Rect& canvas,
                 uint32_t planeMask, ChangeSummary* summary)
{
    std::vector<FlatEntry> a, b;
    Flatten(oldList, 0, a);
    Flatten(newList, 0, b);
    auto same = [](const FlatEntry& x, const FlatEntry& y) {
        return x.node->id == y.node->id && x.parent == y.parent && x.clipped == y.clipped && x.base == y.base &&
               x.node->kind == y.node->kind;
    };
    size_t head = 0;
    while (head < a.size() && head < b.size() && same(a[head], b[head]))
        ++head;
    size_t tail = 0;
    // Limiting the tail to what the head left over keeps an entry from being matched twice.
    while (tail < a.size() - head && tail < b.size() - head && same(a[a.size() - 1 - tail], b[b.size() - 1 - tail]))
        ++tail;
    // Everything between the common head and tail moved, appeared or left.
    // The common head holds the same top-level nodes on both sides, so the
    // first differing entry has the same top-level index in both lists.
    RectList moved;
    int movedTop = INT_MAX;
    for (size_t i = head; i + tail < a.size(); ++i) {
        moved.Add(a[i].node->extent);
        movedTop = std::min(movedTop, a[i].top);
    }
    for (size_t i = head; i + tail < b.size(); ++i) {
        moved.Add(b[i].node->extent);
        movedTop = std::min(movedTop, b[i].top);
    }
    if (movedTop != INT_MAX) {
        if (summary) {
            summary->lowestTop = std::min(summary->lowestTop, movedTop);
            summary->belowMoved = summary->belowMoved || movedTop < summary->below;
            summary->moved = true;
            // The range is half open and counts in the new flat list. It is empty when nodes were
            // only removed.
            summary->movedFrom = head;
            summary->movedTo = b.size() - tail;
        }
        dirty.Unite(moved);
    }
    // Each matched pair gets its own rectangles first, so that the summary can tie them to one
    // top-level node and flat position before they merge into dirty.
    auto compare = [&](size_t i, size_t j) {
        RectList d;
        MarkNodeChange(*a[i].node, *b[j].node, d, canvas, planeMask);
        if (summary)
            summary->Note(b[j].top, d, j);
        dirty.Unite(d);
    };
    for (size_t i = 0; i < head; ++i)
        compare(i, i);
    // Tail pairs are counted from the end because an insertion or removal shifts their positions
    // in one list against the other.
    for (size_t k = 0; k < tail; ++k)
        compare(a.size() - 1 - k, b.size() - 1 - k);
}

// Widens dirty by the effects of groups, whose shape depends on what changed among their
// descendants.
void SpreadThroughGroups(const std::vector<std::shared_ptr<NodeSG>>& list, RectList& dirty, const Rect& canvas,
                         uint32_t planeMask)
{
    std::vector<FlatEntry> flat;
    Flatten(list, 0, flat);
    // Going backwards reaches nested groups before the groups that hold them, so what an inner
    // group's effects add to dirty is in turn spread by the outer ones.
    for (size_t i = flat.size(); i-- > 0;) {
        const NodeSG& g = *flat[i].node;
        if (g.kind != NodeKind::Group || g.ownExtent.IsEmpty() || !SummarizeEffects(g, nullptr))
            continue;
        // Only the part within the group's own extent is spread, as changes elsewhere do not alter
        // what its effects are drawn from.
        RectList inside = Clipped(dirty, g.ownExtent);
        if (!inside.IsEmpty())
            dirty.Unite(SpreadByEffects(g, inside, canvas, planeMask));
    }
}

// The pointer is borrowed from the list and is valid only as long as the snapshot keeps the node.
// Ids of clipping nodes give null.
const NodeSG* FindNode(const std::vector<std::shared_ptr<NodeSG>>& list, uint32_t id)
{
    std::vector<FlatEntry> flat;
    Flatten(list, 0, flat);
    for (const FlatEntry& e : flat) {
        if (e.node->id == id)
            return e.node;
    }
    return nullptr;
}

// Gathers what must be redone within a group's composite, from compared snapshots as well as from
// the change entries. The group's own effects and masks are not applied here; the callers deal
// with those.
RectList ChangesInsideGroup(const NodeSG& o, const NodeSG& n, const std::vector<uint32_t>& ids,
                            const std::vector<std::pair<uint32_t, RectList>>& idRects, const Rect& canvas,
                            uint32_t planeMask)
{
    RectList inside;
    MarkChanges(o.children, n.children, inside, canvas, planeMask);
    for (uint32_t id : ids) {
        // A named node redoes its extent in both snapshots, so a place it has left is covered too.
        if (const NodeSG* x = FindNode(o.children, id))
            inside.Add(x->extent);
        if (const NodeSG* y = FindNode(n.children, id))
            inside.Add(y->extent);
    }
    for (const auto& r : idRects)
        if (const NodeSG* y = FindNode(n.children, r.first))
            inside.Unite(SpreadByEffects(*y, r.second, canvas, planeMask));
    // This must come last, so that the effects of nested groups spread the rectangles from all
    // sources above.
    SpreadThroughGroups(n.children, inside, canvas, planeMask);
    return inside;
}

namespace {

// Hidden effects take a slot as well, so showing or hiding one does not shift the numbers after
// it.
int NumberEffects(NodeSG& n, int next)
{
    for (auto& list : n.effects)
        for (EffectSG& e : list)
            e.slot = next++;
    return next;
}

} // namespace

// Nodes and effects draw from one counter, so no index equals a slot within a snapshot. Starting
// at 0, a node with two effects gets index 0 and slots 1 and 2, and the next node gets 3. The
// result is the first unused number, which the recursion passes on.
int Number(const std::vector<std::shared_ptr<NodeSG>>& list, int next)
{
    for (const auto& n : list) {
        n->index = next++;
        next = NumberEffects(*n, next);
        if (n->base) {
            n->base->index = next++;
            next = NumberEffects(*n->base, next);
            next = Number(n->base->children, next);
        }
        next = Number(n->children, next);
    }
    return next;
}

} // namespace Zorpa::Document::Detail
