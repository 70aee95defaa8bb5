// Scene graph: the caches nodes hand on from one snapshot to the next:
// group composites, effect planes and the adjustments' working formats.
#include "document/SceneGraphDetail.h"

#include "datastorage/UpdateRegion.h"
#include "document/Adjustment.h"
#include "document/LayerEffects.h"

namespace Zorpa::Document::Detail {

// ---- group caches -------------------------------------------------------------

namespace {

// Which groups keep their children's composite: those rendered isolated
// without effects drawn around them (a clipping base renders so whatever
// its own mode and effects), none when the graph keeps no group caches.
void FlagGroup(NodeSG& n, bool clippingBase, bool enabled)
{
    const int mode = n.combiner ? n.combiner->Mode() : n.mode;
    n.cacheGroup = enabled && n.kind == NodeKind::Group && !n.children.empty() &&
                   (clippingBase || (mode != kModePassThrough && !SummarizeEffects(n, nullptr)));
}

} // namespace

void FlagCacheableGroups(const std::vector<std::shared_ptr<NodeSG>>& list, bool enabled)
{
    for (const auto& n : list) {
        if (n->base) {
            FlagGroup(*n->base, true, enabled);
            FlagCacheableGroups(n->base->children, enabled);
        }
        FlagGroup(*n, false, enabled);
        FlagCacheableGroups(n->children, enabled);
    }
}

void TakeGroupCaches(const std::vector<std::shared_ptr<NodeSG>>& oldList,
                     const std::vector<std::shared_ptr<NodeSG>>& newList, const std::vector<uint32_t>& ids,
                     const std::vector<std::pair<uint32_t, RectList>>& idRects, const Rect& canvas, uint32_t planeMask)
{
    std::vector<FlatEntry> a, b;
    Flatten(oldList, 0, a);
    Flatten(newList, 0, b);
    std::vector<const NodeSG*> oldGroups;
    for (const FlatEntry& e : a)
        if (e.node->kind == NodeKind::Group)
            oldGroups.push_back(e.node);
    for (const FlatEntry& e : b) {
        NodeSG& n = const_cast<NodeSG&>(*e.node);
        if (n.kind != NodeKind::Group || !n.levels)
            continue;
        auto it = std::find_if(oldGroups.begin(), oldGroups.end(), [&](const NodeSG* o) { return o->id == n.id; });
        if (!n.cacheGroup || it == oldGroups.end() || !(*it)->cacheGroup) {
            n.levels->DropGroup();
            continue;
        }
        n.levels->MarkGroup(ChangesInsideGroup(**it, n, ids, idRects, canvas, planeMask));
    }
}

void PrepareGroupCaches(const std::vector<std::shared_ptr<NodeSG>>& list, int level, const QSize& size,
                        uint32_t planeMask, int type)
{
    for (const auto& n : list) {
        for (NodeSG* x : {n.get(), n->base.get()}) {
            if (!x || !x->cacheGroup)
                continue;
            if (!x->levels)
                x->levels = std::make_shared<NodeLevels>();
            x->levels->GroupLevel(level, size, planeMask, type);
        }
        if (n->base)
            PrepareGroupCaches(n->base->children, level, size, planeMask, type);
        PrepareGroupCaches(n->children, level, size, planeMask, type);
    }
}

// ---- effect caches ------------------------------------------------------------

void PrepareEffectCaches(const std::vector<std::shared_ptr<NodeSG>>& list, int level, const QSize& size,
                         uint32_t planeMask, int type)
{
    for (const auto& n : list) {
        for (NodeSG* x : {n.get(), n->base.get()}) {
            if (!x)
                continue;
            for (auto& effects : x->effects) {
                for (EffectSG& e : effects) {
                    if (!e.effect)
                        continue;
                    if (!e.cache) {
                        e.cache = std::make_shared<EffectCache>();
                        e.cache->extent = x->fxExtent;
                    }
                    e.cache->Prepare(level, size, EffectPlaneMask(e, planeMask), type);
                }
            }
        }
        if (n->base)
            PrepareEffectCaches(n->base->children, level, size, planeMask, type);
        PrepareEffectCaches(n->children, level, size, planeMask, type);
    }
}

// ---- adjustment formats ------------------------------------------------------

DataChannel* OpaqueOfType(BlendPool& pool, const QSize& size, int type, DataChannel* opaque8)
{
    return type == -1 ? opaque8 : cSceneGraph::ConstChannel(pool, size, type, QStringLiteral("ConstTyped"));
}

namespace {

// Whether the colour engine converts between the two colour channel sets
// (with the profiles) both ways. Without a converter the planes' copies
// move only the channels both sides have, which would leave the working
// plane's colours unset.
bool ConvertsBothWays(uint32_t a, int aType, const PixelPlane::ProfilePtr& aProfile, uint32_t b, int bType,
                      const PixelPlane::ProfilePtr& bProfile)
{
    const PixelFormat fa = PixelFormat::FromMask(a & kColorChannelsMask, aType);
    const PixelFormat fb = PixelFormat::FromMask(b & kColorChannelsMask, bType);
    return CMM::CreateCMMProcessing(fa, aProfile, fb, bProfile) && CMM::CreateCMMProcessing(fb, bProfile, fa, aProfile);
}

} // namespace

void PrepareAdjustments(const std::vector<std::shared_ptr<NodeSG>>& list, const QSize& size, uint32_t planeMask,
                        int type, const PixelPlane::ProfilePtr& profile, int slotCount, std::atomic<int64_t>& made)
{
    for (const auto& n : list) {
        for (NodeSG* x : {n.get(), n->base.get()}) {
            if (!x || x->kind != NodeKind::Adjust || !x->adjustment)
                continue;
            if (!x->auxCache)
                x->auxCache = std::make_shared<NodeSG::AuxPools>();
            while (x->auxCache->pools.size() < size_t(slotCount))
                x->auxCache->pools.push_back(std::make_unique<BlendPool>());
            uint32_t f = planeMask;
            int t = type;
            PixelPlane::ProfilePtr p = profile;
            x->adjustment->AdjustProcessingFormat(f, t, p);
            f &= DataStorage::kPlaneChannelsMask & ~(1u << kChannelExtra);
            const bool usable = (f & kColorChannelsMask) && (t == -1 || t == -2 || t == -3) &&
                                (CMM::ModelFromChannelMask(f) == CMM::ModelFromChannelMask(planeMask) ||
                                 ConvertsBothWays(planeMask, type, profile, f, t, p));
            if (!usable || (f == planeMask && t == type && p.get() == profile.get())) {
                x->workLevels.reset();
                continue;
            }
            LevelPlaneCache* w = x->workLevels.get();
            if (w && !w->Differs(PixelFormat::FromMask(f, t), size)) {
                if (w->Profile().get() != p.get())
                    w->SetProfile(p);
                continue;
            }
            x->workLevels = std::make_shared<LevelPlaneCache>(f, t, size, p, LevelPlaneCache::kDefaultMinLevelSize);
            made.fetch_add(1);
        }
        if (n->base)
            PrepareAdjustments(n->base->children, size, planeMask, type, profile, slotCount, made);
        PrepareAdjustments(n->children, size, planeMask, type, profile, slotCount, made);
    }
}

void TakeAdjustWork(const std::vector<std::shared_ptr<NodeSG>>& oldList,
                    const std::vector<std::shared_ptr<NodeSG>>& newList)
{
    std::vector<FlatEntry> a, b;
    Flatten(oldList, 0, a);
    Flatten(newList, 0, b);
    for (const FlatEntry& e : b) {
        NodeSG& n = const_cast<NodeSG&>(*e.node);
        if (n.kind != NodeKind::Adjust)
            continue;
        auto it = std::find_if(a.begin(), a.end(), [&](const FlatEntry& o) {
            return o.node->kind == NodeKind::Adjust && o.node->id == n.id;
        });
        if (it == a.end())
            continue;
        n.workLevels = it->node->workLevels;
        n.auxCache = it->node->auxCache;
    }
}

namespace {

// Whether an effect's planes drawn for the old node hold for the new one
// once the layer's changes are marked: the same node in the same role and
// the same placement and shapes of what makes the layer's alpha. Blend-If
// counts, since a clipping base's alpha is taken after it. The extent with
// the effects on may differ (an effect switched off or on changes it): the
// tiles it changes are marked by TakeEffectCaches.
bool SameEffectShape(const FlatEntry& a, const FlatEntry& b)
{
    const NodeSG& o = *a.node;
    const NodeSG& n = *b.node;
    if (o.kind != n.kind || a.clipped != b.clipped || a.parent != b.parent || !(o.ownExtent == n.ownExtent))
        return false;
    if (o.hasBlendIf != n.hasBlendIf || (n.hasBlendIf && !o.blendIfRanges.IsEqual(n.blendIfRanges)))
        return false;
    if (o.useMask != n.useMask || (n.useMask && (o.mx != n.mx || o.my != n.my || o.mask.size() != n.mask.size())))
        return false;
    if (o.useVMask != n.useVMask || (n.useVMask && o.vmask.size() != n.vmask.size()))
        return false;
    return n.kind != NodeKind::Raster || (o.px == n.px && o.py == n.py && o.pixels.Size() == n.pixels.Size() &&
                                          o.pixels.GetChannelMask() == n.pixels.GetChannelMask());
}

// The same effect with the same settings; its disabled flag may differ (a
// hidden effect keeps what it drew for when it is shown again). Effects
// may count the flag in IsEqual: the other one is compared through a copy
// that takes this one's flag.
bool SameEffect(const EffectSG& x, const EffectSG& y)
{
    if (x.type != y.type || !x.effect || !y.effect)
        return false;
    if (x.effect.get() == y.effect.get())
        return true;
    if (x.effect->IsDisabled() == y.effect->IsDisabled())
        return x.effect->IsEqual(*y.effect);
    LayerEffect::ptr_t probe(static_cast<LayerEffect*>(y.effect->Clone()));
    probe->SetDisabled(x.effect->IsDisabled());
    return x.effect->IsEqual(*probe);
}

// The tiles where clipping to extent a differs from clipping to extent b:
// those touching one rectangle and not the other.
RectList ExtentChange(const Rect& a, const Rect& b)
{
    RectList out;
    if (a == b)
        return out;
    out.Add(a);
    out.Add(b);
    if (!a.IsEmpty() && !b.IsEmpty()) {
        Rect both = a;
        both.Intersect(b);
        if (!both.IsEmpty())
            out.SubtractRect(both);
    }
    return out;
}

// Where the layer's alpha (what its effects are drawn from) may have
// changed between two snapshots of one node: changed tiles of its pixels
// and masks, for a group what changed among its descendants, and what the
// change entries named.
RectList ShapeChanges(const NodeSG& o, const NodeSG& n, const std::vector<uint32_t>& ids,
                      const std::vector<std::pair<uint32_t, RectList>>& idRects, const Rect& canvas, uint32_t planeMask)
{
    RectList out;
    if (n.useMask)
        SameChannelObjects(o.mask, n.mask, out, n.mx, n.my);
    if (n.useVMask)
        SameChannelObjects(o.vmask, n.vmask, out, 0, 0);
    if (n.kind == NodeKind::Raster) {
        for (int id = 1; id <= 30; ++id) {
            const DataChannel* a = o.pixels.GetChannel(id);
            const DataChannel* b = n.pixels.GetChannel(id);
            if (a && b && a != b)
                SameChannelObjects(*a, *b, out, n.px, n.py);
        }
    }
    if (n.kind == NodeKind::Group)
        out.Unite(ChangesInsideGroup(o, n, ids, idRects, canvas, planeMask));
    if (std::find(ids.begin(), ids.end(), n.id) != ids.end())
        out.Add(n.extent);
    for (const auto& r : idRects)
        if (r.first == n.id)
            out.Unite(r.second);
    return out;
}

} // namespace

void TakeEffectCaches(const std::vector<std::shared_ptr<NodeSG>>& oldList,
                      const std::vector<std::shared_ptr<NodeSG>>& newList, const std::vector<uint32_t>& ids,
                      const std::vector<std::pair<uint32_t, RectList>>& idRects, const Rect& canvas, uint32_t planeMask)
{
    std::vector<FlatEntry> a, b;
    Flatten(oldList, 0, a);
    Flatten(newList, 0, b);
    auto hasCaches = [](const NodeSG& n) {
        for (const auto& list : n.effects)
            for (const EffectSG& e : list)
                if (e.cache)
                    return true;
        return false;
    };
    std::vector<const FlatEntry*> old;
    for (const FlatEntry& e : a)
        if (hasCaches(*e.node))
            old.push_back(&e);
    if (old.empty())
        return;
    for (const FlatEntry& e : b) {
        NodeSG& n = const_cast<NodeSG&>(*e.node);
        if (n.effects[0].empty() && n.effects[1].empty() && n.effects[2].empty())
            continue;
        auto it = std::find_if(old.begin(), old.end(), [&](const FlatEntry* x) { return x->node->id == n.id; });
        if (it == old.end())
            continue;
        NodeSG& o = const_cast<NodeSG&>(*(*it)->node);
        const bool same = SameEffectShape(**it, e);
        old.erase(it);
        if (!same)
            continue;
        const RectList changed = ShapeChanges(o, n, ids, idRects, canvas, planeMask);
        for (int k = 0; k < 3; ++k) {
            for (EffectSG& y : n.effects[k]) {
                for (EffectSG& x : o.effects[size_t(k)]) {
                    if (!x.cache || !SameEffect(x, y))
                        continue;
                    y.cache = std::move(x.cache);
                    if (!changed.IsEmpty()) {
                        DataStorage::UpdateRegion reach(planeMask, changed);
                        y.effect->CalcBounds(canvas, planeMask, reach);
                        y.cache->Mark(reach.AllRects());
                    }
                    // Tiles are drawn clipped to the extent: where it moved
                    // they are drawn again, once the effect draws at all.
                    if (!y.hidden && !(y.cache->extent == n.fxExtent)) {
                        y.cache->Mark(ExtentChange(y.cache->extent, n.fxExtent));
                        y.cache->extent = n.fxExtent;
                    }
                    break;
                }
            }
        }
    }
}

} // namespace Zorpa::Document::Detail
