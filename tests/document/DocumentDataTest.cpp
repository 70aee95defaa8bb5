// Document state: defaults, ids of layers, paths and selections, the active
// record, look-ups, the edit discipline (checked by object identity), the
// metadata shortcuts, matrix decomposition and thumbnail stamps.
#include "document/DocumentData.h"

#include "document/DocumentPaths.h"
#include "document/Layer.h"
#include "document/LayerGroup.h"
#include "document/MetaData.h"
#include "document/Selection.h"
#include "document/SmartObjectLayer.h"

#include "DocCoreTestUtil.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cmath>

using namespace Zorpa::Document;
using DocCoreTest::DocLogCapture;

namespace {

// The new layer has no other holder and still carries id 0, so AddLayer picks a number for it. The
// name is read as Latin-1, so test names should stay within that range.
Layer::ptr_t raster(const char* name = "")
{
    Layer::ptr_t l(new RasterLayer());
    l->SetName(QString::fromLatin1(name));
    return l;
}

Layer::ptr_t group(const char* name = "")
{
    Layer::ptr_t l(new LayerGroup());
    l->SetName(QString::fromLatin1(name));
    return l;
}

// Gives null when the layer is not a LayerGroup. childIds() follows the pointer without a check,
// so pass it groups that are known to exist.
LayerGroup* asGroup(const Layer::ptr_t& h) { return dynamic_cast<LayerGroup*>(h.get()); }

// Ids of a group's children in list order.
std::vector<uint32_t> childIds(const LayerGroup* g)
{
    // The front of the list is the top of the stack: layers 1, 2 and 3, each added with anchor 0,
    // read back as 3, 2, 1.
    std::vector<uint32_t> ids;
    for (const auto& c : g->Children())
        ids.push_back(c->Id());
    return ids;
}

// root -> [A, G -> [B, G2 -> [C]], D], each added on top of those before it.
// Ids: A 1, G 2, B 3, G2 4, C 5, D 6.
struct Tree
{
    // Shared by the tests that need nesting. A second holder of doc shares the whole tree until
    // one of them detaches, which is what the edit tests build on.
    DocumentData::ptr_t doc{new DocumentData()};
    uint32_t A, G, B, G2, C, D;
    Tree()
    {
        // Placement 2 after the previous sibling keeps list order readable.
        A = doc->AddLayer(raster("A"), 0, 0, 1);
        G = doc->AddLayer(group("G"), 0, A, 2);
        B = doc->AddLayer(raster("B"), G, 0, 1);
        G2 = doc->AddLayer(group("G2"), G, B, 2);
        C = doc->AddLayer(raster("C"), G2, 0, 1);
        // Anchored on G, so the root's list is A, G, D. With anchor 0 it would go to the front and
        // change the tree order that the normalizing test expects.
        D = doc->AddLayer(raster("D"), 0, G, 2);
    }
};

} // namespace

// A new document has a root group with id 0 but no metadata object. Id 0 therefore belongs to the
// root, which is why AddLayer can return 0 for failure.
TEST(DocumentDataTest, NewDocumentDefaults)
{
    DocumentData doc;
    EXPECT_EQ(doc.ColorFormat(), 8220);
    EXPECT_EQ(doc.ChannelType(), -1);
    EXPECT_EQ(doc.Size(), QSize(0, 0));
    EXPECT_FALSE(doc.Profile());
    EXPECT_FALSE(doc.Meta());
    ASSERT_NE(doc.Root(), nullptr);
    EXPECT_EQ(doc.Root()->Id(), 0u);
    // The document alone holds its root. A higher count would mean that something else shares it,
    // and a write would then have to work on a clone.
    EXPECT_EQ(doc.RootHolder().RefCount(), 1);
    EXPECT_TRUE(doc.Root()->Children().empty());
    EXPECT_TRUE(doc.Paths().empty());
    EXPECT_TRUE(doc.Selections().empty());
    EXPECT_TRUE(doc.Active().ids.empty());
    EXPECT_TRUE(doc.Active().flag);
    EXPECT_EQ(doc.Reserved(), 0u);
    EXPECT_EQ(doc.objectName(), QStringLiteral("DocumentData"));
}

TEST(DocumentDataTest, ColorFormatKeepsBitsOneToSeventeen)
{
    DocumentData doc;
    // 0x7FFFF sets the low 19 bits, and what lies outside the mask must be gone on reading. The
    // value -1, with every bit set, ends the same way, so input is masked and not rejected. A
    // value inside the mask comes back unchanged.
    doc.SetColorFormat(0x7FFFF);
    EXPECT_EQ(doc.ColorFormat(), Zorpa::DataStorage::kPlaneChannelsMask);
    doc.SetColorFormat(-1);
    EXPECT_EQ(doc.ColorFormat(), Zorpa::DataStorage::kPlaneChannelsMask);
    doc.SetColorFormat(Zorpa::DataStorage::kMaskGray);
    EXPECT_EQ(doc.ColorFormat(), Zorpa::DataStorage::kMaskGray);
}

// The copy is shallow: root, metadata, paths and selections are compared by address, not by
// content. Code that edits a cloned document must therefore detach these members before it writes
// to them, or the other document changes too.
TEST(DocumentDataTest, CloneSharesMembersAndResetsReserved)
{
    DocumentData::ptr_t a(new DocumentData());
    a->SetMetaData(MetaData::ptr_t(new MetaData()));
    a->SetSize(QSize(10, 20));
    a->SetReserved(42);
    a->AddLayer(raster(), 0, 0, 1);
    a->AddPath(DocPath::ptr_t(new DocPath()), false, 0, 1);
    a->AddSelection(Selection::ptr_t(new Selection()), 0, 1);
    a->ActiveForWrite().layerSets[1] = {2, 3};

    DocumentData::ptr_t b = a;
    // The assignment before this shares one document between both holders. Detach then gives b an
    // object of its own, with its own tag and with the reserved value back at 0.
    b.Detach();
    ASSERT_NE(a.get(), b.get());
    EXPECT_NE(a->Tag(), b->Tag());
    EXPECT_EQ(b->Size(), QSize(10, 20));
    EXPECT_EQ(b->Reserved(), 0u);
    EXPECT_EQ(b->Root(), a->Root());
    EXPECT_EQ(b->Meta().get(), a->Meta().get());
    EXPECT_EQ(b->Paths()[0].get(), a->Paths()[0].get());
    EXPECT_EQ(b->Selections()[0].get(), a->Selections()[0].get());
    EXPECT_EQ(b->Active().layerSets, a->Active().layerSets);
    EXPECT_EQ(b->objectName(), QStringLiteral("DocumentData"));
}

// Numbers are reused: after 2 is removed from 1, 2, 3 the next layer gets 2 again, and the one
// after that gets 4. An id kept after its layer is gone can therefore come to mean another layer.
TEST(DocumentDataTest, LayerIdsAreTheSmallestFree)
{
    DocumentData doc;
    EXPECT_EQ(doc.AddLayer(raster(), 0, 0, 1), 1u);
    EXPECT_EQ(doc.AddLayer(raster(), 0, 0, 1), 2u);
    EXPECT_EQ(doc.AddLayer(raster(), 0, 0, 1), 3u);
    // Remove layer 2 by hand; the next layer takes the gap.
    auto& kids = asGroup(doc.RootForWrite())->ChildrenForWrite();
    kids.erase(std::remove_if(kids.begin(), kids.end(), [](const Layer::ptr_t& l) { return l->Id() == 2; }),
               kids.end());
    EXPECT_EQ(doc.AddLayer(raster(), 0, 0, 1), 2u);
    EXPECT_EQ(doc.AddLayer(raster(), 0, 0, 1), 4u);

    // Ids inside groups count as taken; a layer that comes with an id keeps it.
    Layer::ptr_t g = group();
    g->SetId(10);
    // Taken are now 1 to 4 and 10. The layer put into group 10 gets 5, and the next one at root
    // level gets 6, which shows that the nested 5 was seen.
    EXPECT_EQ(doc.AddLayer(g, 0, 0, 1), 10u);
    EXPECT_EQ(doc.AddLayer(raster(), 10, 0, 1), 5u);
    EXPECT_EQ(doc.AddLayer(raster(), 0, 0, 1), 6u);
}

// The first layer enters an empty active list and is made active. The second add finds the list
// filled and leaves it at 1.
TEST(DocumentDataTest, FirstAddedLayerBecomesActive)
{
    DocumentData doc;
    doc.AddLayer(raster(), 0, 0, 1);
    doc.AddLayer(raster(), 0, 0, 1);
    EXPECT_EQ(doc.Active().ids, std::vector<uint32_t>{1});
}

TEST(DocumentDataTest, InsertionPlaces)
{
    struct Case
    {
        const char* name;
        uint32_t anchor;
        int placement;
        std::vector<uint32_t> expected;
    };
    // Starting list [3, 2, 1] (each added on top).
    const Case cases[] = {
        {"after the anchor", 2, 2, {3, 2, 4, 1}},      {"before the anchor (1)", 2, 1, {3, 4, 2, 1}},
        {"before the anchor (0)", 2, 0, {3, 4, 2, 1}}, {"after the last", 1, 2, {3, 2, 1, 4}},
        {"unknown anchor", 99, 2, {4, 3, 2, 1}},       {"no anchor", 0, 2, {4, 3, 2, 1}},
    };
    // Starting from 3, 2, 1 with anchor 2, placement 2 puts layer 4 behind the 2, while 1 and 0
    // put it in front. When the anchor is 0 or not found, the placement no longer matters and the
    // layer goes to the front of the list.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentData doc;
        for (int i = 0; i < 3; ++i)
            doc.AddLayer(raster(), 0, 0, 1);
        EXPECT_EQ(doc.AddLayer(raster(), 0, c.anchor, c.placement), 4u);
        EXPECT_EQ(childIds(doc.Root()), c.expected);
    }
}

// A parent must exist and be a group. Both ways to miss that give the same result: return value 0,
// one critical message with the parent id, and a document and layer left as they were.
TEST(DocumentDataTest, FailedAddLeavesNoTrace)
{
    for (uint32_t parent : {1u /* a raster layer */, 7u /* nothing */}) {
        SCOPED_TRACE(parent);
        DocumentData doc;
        Layer::ptr_t first = raster();
        doc.AddLayer(first, 0, 0, 1);
        // Adding the first layer made it active. The list is emptied here so that a failed add
        // which still set an active layer would show up below.
        doc.ActiveForWrite().ids.clear();
        const LayerGroup* rootBefore = doc.Root();

        // Capture begins after the setup, so messages from the successful add do not count. As a
        // local of the loop body it starts with empty lists for the second parent too.
        DocLogCapture log;
        Layer::ptr_t l = raster();
        EXPECT_EQ(doc.AddLayer(l, parent, 0, 1), 0u);
        ASSERT_EQ(log.critical.size(), 1);
        EXPECT_EQ(log.critical[0], QStringLiteral("ParentId( %1 ) isn't LayerGroup").arg(parent));
        // The caller's layer must stay unnumbered, so that a later add to a valid parent can still
        // choose an id for it.
        EXPECT_EQ(l->Id(), 0u);
        EXPECT_TRUE(doc.Active().ids.empty());
        EXPECT_EQ(doc.Root(), rootBefore);
        EXPECT_EQ(childIds(doc.Root()), std::vector<uint32_t>{1});
    }
}

// Numbering writes to the layer. If another holder shares it, the document must store a numbered
// copy, or that holder would see its layer change. The caller's l then keeps id 0 and is not the
// object in the tree, so later edits have to go through the document.
TEST(DocumentDataTest, AddingASharedLayerNumbersAPrivateCopy)
{
    DocumentData a, b;
    Layer::ptr_t l = raster("shared");
    Layer::ptr_t other = l; // another holder
    EXPECT_EQ(a.AddLayer(l, 0, 0, 1), 1u);
    EXPECT_EQ(l->Id(), 0u);
    EXPECT_NE(a.FindLayer(1).get(), l.get());
    EXPECT_EQ(a.FindLayer(1)->Name(), QStringLiteral("shared"));
    // The caller alone holds it: numbered in place.
    Layer::ptr_t own = raster();
    EXPECT_EQ(b.AddLayer(own, 0, 0, 1), 1u);
    EXPECT_EQ(own->Id(), 1u);
    EXPECT_EQ(b.FindLayer(1).get(), own.get());
}

// With reserveOne the new path never gets id 1 in these cases: an empty list gives 2, and 3, 4
// gives 2. A list of exactly one path has its own rule: a single 5 gives 6 with the reserve, not
// the smallest free number, but 1 without it.
TEST(DocumentDataTest, PathIds)
{
    struct Case
    {
        const char* name;
        std::vector<int32_t> existing;
        bool reserveOne;
        int32_t expected;
    };
    const Case cases[] = {
        {"empty, reserve", {}, true, 2},
        {"empty, no reserve", {}, false, 1},
        {"one path 1, reserve", {1}, true, 2},
        {"one path 1, no reserve", {1}, false, 2},
        {"one path 5, reserve", {5}, true, 6},
        {"one path 5, no reserve", {5}, false, 1},
        {"many, reserve", {1, 2, 4}, true, 3},
        {"many, no reserve", {2, 3}, false, 1},
        {"many, reserve skips 1", {3, 4}, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentData doc;
        for (int32_t id : c.existing) {
            DocPath::ptr_t p(new DocPath());
            // An id set beforehand is kept by AddPath, so the starting list is exact even though
            // these calls pass no reserve.
            p->SetId(id);
            doc.AddPath(p, false, 0, 1);
        }
        EXPECT_EQ(doc.AddPath(DocPath::ptr_t(new DocPath()), c.reserveOne, 0, 1), c.expected);
    }
}

// A lone selection gets a neighbour as its partner: 5 leads to 4, while 1 leads to 2, because 0
// stands for no selection. With several present the smallest free id is taken, so 1, 2, 4 leads to
// 3.
TEST(DocumentDataTest, SelectionIdsAndOrder)
{
    struct Case
    {
        const char* name;
        std::vector<int32_t> existing;
        int32_t expected;
    };
    const Case cases[] = {
        {"empty", {}, 1},       {"one of 5", {5}, 4},          {"one of 1", {1}, 2},
        {"many", {1, 2, 4}, 3}, {"many, gap at 1", {2, 3}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentData doc;
        for (int32_t id : c.existing) {
            Selection::ptr_t s(new Selection());
            s->SetId(id);
            doc.AddSelection(s, 0, 1);
        }
        EXPECT_EQ(doc.AddSelection(Selection::ptr_t(new Selection()), 0, 1), c.expected);
    }

    // Placement 1 goes before the anchor, anything else after it.
    DocumentData doc;
    doc.AddSelection(Selection::ptr_t(new Selection()), 0, 1); // 1
    doc.AddSelection(Selection::ptr_t(new Selection()), 1, 2); // 2 after 1
    doc.AddSelection(Selection::ptr_t(new Selection()), 1, 1); // 3 before 1
    std::vector<int32_t> order;
    for (const auto& s : doc.Selections())
        order.push_back(s->Id());
    // The list grows from 1 to 1, 2 and then to 3, 1, 2, so list order and id order are
    // independent.
    EXPECT_EQ(order, (std::vector<int32_t>{3, 1, 2}));
}

TEST(DocumentDataTest, ActiveSelectionAndPath)
{
    DocumentData doc;
    doc.AddSelection(Selection::ptr_t(new Selection()), 0, 1);
    // The reserve keeps id 1 free, so this first path becomes 2.
    doc.AddPath(DocPath::ptr_t(new DocPath()), true, 0, 1); // id 2
    doc.SetActiveSelection(1);
    EXPECT_EQ(doc.Active().activeSelection, 1);
    // An unknown selection id clears the active selection.
    doc.SetActiveSelection(9);
    EXPECT_EQ(doc.Active().activeSelection, 0);
    doc.SetActivePath(2);
    EXPECT_EQ(doc.Active().activePath, 2);
    // An unknown path id is ignored and the old path stays active, unlike the selection above.
    doc.SetActivePath(9);
    EXPECT_EQ(doc.Active().activePath, 2);
    // -1 and 0 are stored even though FindPath() finds nothing for them. Callers must expect an
    // active path value that matches no path in the list.
    doc.SetActivePath(-1);
    EXPECT_EQ(doc.Active().activePath, -1);
    doc.SetActivePath(0);
    EXPECT_EQ(doc.Active().activePath, 0);
    EXPECT_FALSE(doc.FindPath(-1));
    EXPECT_FALSE(doc.FindPath(0));
    EXPECT_TRUE(doc.FindPath(2));
    EXPECT_TRUE(doc.FindSelection(1, false));
    // No mask: no content.
    EXPECT_FALSE(doc.FindSelection(1, true));
}

TEST(DocumentDataTest, ParentsAndLookups)
{
    Tree t;
    const DocumentData& doc = *t.doc;
    EXPECT_EQ(doc.FindParent(t.A).get(), doc.RootHolder().get());
    // Compares the addresses of the holders: the lookup returns a reference to the holder in the
    // tree and not a copy, which would raise the reference count.
    EXPECT_EQ(&doc.FindParent(t.A), &doc.RootHolder());
    EXPECT_EQ(doc.FindParent(t.C)->Id(), t.G2);
    EXPECT_EQ(doc.FindParent(t.G2)->Id(), t.G);
    // The root has no parent, so id 0 gives an empty holder just like an unknown id.
    EXPECT_FALSE(doc.FindParent(0));
    EXPECT_FALSE(doc.FindParent(99));

    // The null entry shows that the function replaces what the vector held. The calls below reuse
    // the vector and would otherwise collect old parents.
    std::vector<Layer*> parents{nullptr};
    // The flag sets the direction: true lists the nearest group first (G2, G, root), false starts
    // at the root. The layer itself is not in the list, and the root is included.
    doc.GetParentsToLayer(t.C, parents, true);
    ASSERT_EQ(parents.size(), 3u);
    EXPECT_EQ(parents[0]->Id(), t.G2);
    EXPECT_EQ(parents[1]->Id(), t.G);
    EXPECT_EQ(parents[2], doc.Root());
    doc.GetParentsToLayer(t.C, parents, false);
    ASSERT_EQ(parents.size(), 3u);
    EXPECT_EQ(parents[0], doc.Root());
    EXPECT_EQ(parents[2]->Id(), t.G2);
    doc.GetParentsToLayer(t.A, parents, true);
    EXPECT_EQ(parents, std::vector<Layer*>{doc.Root()});
    doc.GetParentsToLayer(99, parents, true);
    EXPECT_TRUE(parents.empty());
    doc.GetParentsToLayer(0, parents, true);
    EXPECT_TRUE(parents.empty());

    EXPECT_EQ(doc.FindLayer(t.C)->Name(), QStringLiteral("C"));
    EXPECT_FALSE(doc.FindLayer(0));
    EXPECT_FALSE(doc.FindLayer(99));
}

// The lookup goes by the class of the object. LayerType() is no substitute, because it reports 1
// once the smart object is treated as raster.
TEST(DocumentDataTest, FindSmartObjectLayerByKindOfObject)
{
    Tree t;
    Layer::ptr_t so(new SmartObjectLayer());
    const uint32_t S = t.doc->AddLayer(so, t.G2, t.C, 2);
    const DocumentData& doc = *t.doc;
    // The holder in the tree itself, as FindLayer gives it.
    EXPECT_EQ(&doc.FindSmartObjectLayer(S), &doc.FindLayer(S));
    EXPECT_EQ(doc.FindSmartObjectLayer(S).get(), so.get());
    // Treated as raster it still is a smart object.
    static_cast<SmartObjectLayer&>(*so).SetTreatedAsRaster(true);
    EXPECT_EQ(so->LayerType(), 1);
    EXPECT_EQ(doc.FindSmartObjectLayer(S).get(), so.get());
    // Other kinds, the root and unknown ids give the shared null holder.
    for (uint32_t id : {t.C, t.G, 0u, 99u}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(doc.FindSmartObjectLayer(id));
        // Same address, not just both empty: a miss returns one common null holder, so the
        // returned reference does not refer to a temporary.
        EXPECT_EQ(&doc.FindSmartObjectLayer(id), &doc.FindSmartObjectLayer(99));
    }
}

TEST(DocumentDataTest, TotalLocks)
{
    Tree t;
    DocumentData& doc = *t.doc;
    // FindLayerForWrite() makes the groups above the layer private. The layer itself is detached
    // here before the write, as any editing code has to do.
    const auto lock = [&](uint32_t id, uint32_t bits) {
        Layer::ptr_t& h = doc.FindLayerForWrite(id);
        h.Detach();
        h->SetLocks(bits);
    };
    lock(t.G, kLockPosition);
    lock(t.G2, kLockTransparency);
    lock(t.C, 0x100); // a bit without a name
    lock(t.B, 0);
    asGroup(doc.RootForWrite())->SetLocks(0x8000); // the root contributes none
    // Locks add up from the layer to the root's children: 0x100 from C, transparency from G2,
    // position from G. The 0x8000 set on the root must be missing from the result.
    EXPECT_EQ(doc.CalcTotalLocks(t.C), int32_t(0x100 | kLockTransparency | kLockPosition));
    EXPECT_EQ(doc.CalcTotalLocks(t.B), int32_t(kLockPosition));
    EXPECT_EQ(doc.CalcTotalLocks(t.G2), int32_t(kLockTransparency | kLockPosition)); // not its children's
    EXPECT_EQ(doc.CalcTotalLocks(t.A), 0);
    // An unknown layer counts as fully locked, so code that asks before an edit is told no.
    EXPECT_EQ(doc.CalcTotalLocks(99), int32_t(kLockAll));
}

// The heart of the edit discipline: after FindLayerForWrite exactly the
// groups on the path are new objects in the editing holder; the other
// holder's tree is untouched object for object.
TEST(DocumentDataTest, FindLayerForWriteClonesExactlyThePath)
{
    Tree t;
    DocumentData::ptr_t snapshot = t.doc; // e.g. the undo history
    const DocumentData& old = *snapshot;
    std::map<uint32_t, const Layer*> before;
    // Raw pointers are enough here, because snapshot keeps the old objects alive to the end of the
    // test. Their addresses therefore cannot be reused by a clone and fake a match.
    for (uint32_t id : {t.A, t.G, t.B, t.G2, t.C, t.D})
        before[id] = old.FindLayer(id).get();
    const Layer* oldRoot = old.Root();

    DocumentData::ptr_t edit = snapshot;
    // This has to come before the write lookup. Until then edit and snapshot are the same
    // document, and a change would show in both.
    edit.Detach();
    Layer::ptr_t& h = edit->FindLayerForWrite(t.C);
    ASSERT_TRUE(h);
    h.Detach();
    h->SetName(QStringLiteral("changed"));

    // The other holder: same objects, same content.
    EXPECT_EQ(old.Root(), oldRoot);
    for (const auto& [id, ptr] : before)
        EXPECT_EQ(old.FindLayer(id).get(), ptr) << id;
    EXPECT_EQ(old.FindLayer(t.C)->Name(), QStringLiteral("C"));

    // The editing holder: root, G, G2 and C are new; A, B, D shared.
    EXPECT_NE(edit->Root(), oldRoot);
    EXPECT_NE(edit->FindLayer(t.G).get(), before[t.G]);
    EXPECT_NE(edit->FindLayer(t.G2).get(), before[t.G2]);
    EXPECT_NE(edit->FindLayer(t.C).get(), before[t.C]);
    EXPECT_EQ(edit->FindLayer(t.A).get(), before[t.A]);
    EXPECT_EQ(edit->FindLayer(t.B).get(), before[t.B]);
    EXPECT_EQ(edit->FindLayer(t.D).get(), before[t.D]);
    EXPECT_EQ(edit->FindLayer(t.C)->Name(), QStringLiteral("changed"));

    // A second write on the same path clones nothing more.
    const Layer* g = edit->FindLayer(t.G).get();
    Layer::ptr_t& again = edit->FindLayerForWrite(t.C);
    again.Detach();
    EXPECT_EQ(edit->FindLayer(t.G).get(), g);
    EXPECT_EQ(again.get(), edit->FindLayer(t.C).get());
}

TEST(DocumentDataTest, WriteLookupMissClonesNothing)
{
    Tree t;
    DocumentData::ptr_t edit = t.doc;
    edit.Detach();
    // The detached document still shares its root with t.doc, so any cloning on the way to the
    // miss would change this pointer.
    const Layer* root = edit->Root();
    Layer::ptr_t& miss = edit->FindLayerForWrite(99);
    EXPECT_FALSE(miss);
    EXPECT_EQ(edit->Root(), root);
    // Writing through the miss holder cannot make the next miss a hit.
    miss = raster();
    EXPECT_FALSE(edit->FindLayerForWrite(98));
}

TEST(DocumentDataTest, AddLayerIntoASharedTreeLeavesTheOtherHolderAlone)
{
    Tree t;
    DocumentData::ptr_t snapshot = t.doc;
    const std::vector<uint32_t> g2Before = childIds(asGroup(snapshot->FindLayer(t.G2)));
    DocumentData::ptr_t edit = snapshot;
    edit.Detach();
    const uint32_t id = edit->AddLayer(raster("new"), t.G2, 0, 1);
    // Ids 1 to 6 are taken by the tree. The new layer stands in front of C in the edited G2, while
    // the snapshot's G2 keeps its old list and A is still one shared object.
    EXPECT_EQ(id, 7u);
    EXPECT_EQ(childIds(asGroup(snapshot->FindLayer(t.G2))), g2Before);
    EXPECT_EQ(childIds(asGroup(edit->FindLayer(t.G2))), (std::vector<uint32_t>{7, t.C}));
    EXPECT_FALSE(snapshot->FindLayer(7));
    EXPECT_EQ(snapshot->FindLayer(t.A).get(), edit->FindLayer(t.A).get());
}

// No active layer may lie inside another active one. For G and C without a focus the inner C goes;
// with the focus on C the enclosing G goes first, so C survives.
TEST(DocumentDataTest, NormalizeActiveLayers)
{
    Tree t;
    const DocumentData& doc = *t.doc;
    struct Case
    {
        const char* name;
        std::vector<uint32_t> ids;
        uint32_t focus;
        bool keepOrder;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        {"child of an active group goes", {t.G, t.C}, 0, true, {t.G}},
        {"focus removes the enclosing group first", {t.G, t.C}, t.C, true, {t.C}},
        {"focus removes every enclosing group", {t.G, t.G2, t.C, t.A}, t.C, true, {t.C, t.A}},
        {"unrelated layers stay, order kept", {t.D, t.A}, 0, true, {t.D, t.A}},
        {"tree order when not kept", {t.D, t.C, t.A}, 0, false, {t.A, t.C, t.D}},
        {"unknown ids vanish in the tree walk", {t.D, 99, t.A}, 0, false, {t.A, t.D}},
        {"single id untouched", {t.C}, t.C, false, {t.C}},
    };
    // With keepOrder false the list is rebuilt by walking the tree, so D, C, A turns into A, C, D
    // and the unknown 99 is never met. A single id is returned without any change.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActiveLayers a;
        a.ids = c.ids;
        doc.NormalizeActiveLayers(a, c.focus, c.keepOrder);
        EXPECT_EQ(a.ids, c.expected);
    }

    // The sub-selection is dropped when not exactly one id is left, and kept
    // untouched with a single id.
    ActiveLayers several;
    several.ids = {t.A, t.D};
    several.subKind = 1;
    several.subSelection = {0};
    doc.NormalizeActiveLayers(several, 0, true);
    EXPECT_EQ(several.subKind, 0);
    EXPECT_TRUE(several.subSelection.empty());

    ActiveLayers one;
    one.ids = {t.A};
    one.subKind = 1;
    one.subSelection = {3};
    doc.NormalizeActiveLayers(one, 0, false);
    EXPECT_EQ(one.subKind, 1);
    EXPECT_EQ(one.subSelection, std::vector<uint32_t>{3});

    // The number of ids left after pruning decides: G and C shrink to G alone, so the
    // sub-selection kind survives here, while A and D above lose it.
    ActiveLayers collapsed;
    collapsed.ids = {t.G, t.C};
    collapsed.subKind = 1;
    collapsed.subSelection = {0};
    doc.NormalizeActiveLayers(collapsed, 0, true);
    EXPECT_EQ(collapsed.ids, std::vector<uint32_t>{t.G});
    EXPECT_EQ(collapsed.subKind, 1);
}

TEST(DocumentDataTest, ActiveRecordOperations)
{
    ActiveLayers a;
    a.ids = {1, 2};
    a.target = 1;
    a.subKind = 1;
    a.subSelection = {0};
    a.activeSelection = 3;
    a.activePath = 4;
    a.layerSets[1] = {1};
    a.flag = false;

    ActiveLayers b = a;
    b.activeSelection = 9;
    b.activePath = -1;
    b.layerSets.clear();
    b.flag = true;
    // Equality looks at the layers, the target and the sub-selection. Two records that compare
    // equal can still differ in active selection, path, sets and flag, so compare those separately
    // where they matter.
    EXPECT_EQ(a, b); // selection, path, sets and flag play no part
    b.subSelection = {1};
    EXPECT_NE(a, b);

    ActiveLayers c = a;
    c.Clear();
    EXPECT_TRUE(c.ids.empty() && c.subSelection.empty() && c.layerSets.empty());
    EXPECT_EQ(c.target, 0);
    EXPECT_EQ(c.subKind, 0);
    EXPECT_EQ(c.activeSelection, 0);
    EXPECT_EQ(c.activePath, 0);
    EXPECT_FALSE(c.flag); // kept

    ActiveLayers d = a;
    // Choosing a layer resets the target and the sub-selection, which belonged to the former
    // layers, but keeps the active selection. Id 0 means no layer and leaves the list empty, not
    // holding the root.
    d.Select(7);
    EXPECT_EQ(d.ids, std::vector<uint32_t>{7});
    EXPECT_EQ(d.target, 0);
    EXPECT_EQ(d.subKind, 0);
    EXPECT_TRUE(d.subSelection.empty());
    EXPECT_EQ(d.activeSelection, 3);
    d.Select(0);
    EXPECT_TRUE(d.ids.empty());

    ActiveLayers e;
    ActiveLayers f = a;
    // Swap exchanges the whole record including the flag, so f ends up with the defaults of the
    // new e.
    e.Swap(f);
    EXPECT_EQ(e.activePath, 4);
    EXPECT_FALSE(e.flag);
    EXPECT_TRUE(f.flag);
    EXPECT_TRUE(f.ids.empty());

    DocumentData doc;
    doc.ActiveForWrite().activeSelection = 5;
    // Takes over just the part that equality compares. The document keeps its own active selection
    // 5 instead of the record's 3, and its sets and flag are not replaced either.
    doc.SetActiveLayers(a);
    EXPECT_EQ(doc.Active(), a);
    EXPECT_EQ(doc.Active().activeSelection, 5);
    EXPECT_TRUE(doc.Active().layerSets.empty());
    EXPECT_TRUE(doc.Active().flag);

    // A null document is allowed and yields an empty record, so callers can ask without checking
    // first.
    EXPECT_TRUE(DocumentData::ActiveLayersOf(DocumentData::ptr_t()).ids.empty());
}

TEST(DocumentDataTest, ActiveRecordValidity)
{
    Tree t;
    const DocumentData& doc = *t.doc;
    struct Case
    {
        const char* name;
        std::vector<uint32_t> ids;
        int target;
        uint8_t subKind;
        std::vector<uint32_t> sub;
        bool valid;
    };
    const Case cases[] = {
        {"empty", {}, 0, 0, {}, true},
        {"one layer", {t.A}, 0, 0, {}, true},
        {"unknown id", {t.A, 99}, 0, 0, {}, false},
        {"root id", {0}, 0, 0, {}, false},
        {"mask target without a mask", {t.A}, 1, 0, {}, false},
        {"vector mask target without one", {t.A}, 2, 0, {}, false},
        {"effect index beyond the list", {t.A}, 0, 1, {0}, false},
        {"effects kind with no index", {t.A}, 0, 1, {}, true},
        {"smart filters on a raster layer", {t.A}, 0, 2, {}, false},
        {"several with a target", {t.A, t.D}, 1, 0, {}, false},
        {"several with a sub-selection", {t.A, t.D}, 0, 1, {}, false},
        {"several plain", {t.A, t.D}, 0, 0, {}, true},
    };
    // Target and sub-selection make sense for one layer alone: with two ids, a kind of 1 is
    // invalid even when its index list is empty. For one layer the empty list is fine, but index 0
    // fails because A has no effects.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActiveLayers a;
        a.ids = c.ids;
        a.target = c.target;
        a.subKind = c.subKind;
        a.subSelection = c.sub;
        EXPECT_EQ(a.IsValid(doc), c.valid);
    }
}

TEST(DocumentDataTest, SmartFilterSelectionValidity)
{
    DocumentData doc;
    // The raw pointer stays usable because the document stores this very object, which the last
    // step relies on to change the flag in place.
    auto* smart = new SmartObjectLayer();
    smart->filters.resize(2);
    const uint32_t id = doc.AddLayer(Layer::ptr_t(smart), 0, 0, 1);
    ActiveLayers a;
    a.ids = {id};
    a.subKind = 2;
    a.subSelection = {0, 1};
    EXPECT_TRUE(a.IsValid(doc));
    // Two filters allow the indices 0 and 1, so 2 is the first one out of range.
    a.subSelection = {2};
    EXPECT_FALSE(a.IsValid(doc));
    // Treated as raster it is no smart object for the record.
    smart->SetTreatedAsRaster(true);
    a.subSelection = {0};
    EXPECT_FALSE(a.IsValid(doc));
}

TEST(DocumentDataTest, ResolveEditPath)
{
    DocumentData doc;
    DocPath::ptr_t saved(new DocPath());
    const int32_t pathId = doc.AddPath(saved, true, 0, 1);
    Layer::ptr_t layer = raster();
    DocPath::ptr_t mask(new DocPath());
    layer->SetVectorMask(mask);
    const uint32_t layerId = doc.AddLayer(layer, 0, 0, 1);

    ActiveLayers none;
    // A positive id names a path of the document and does not look at the active layers, so no
    // layer is reported. An unknown id such as 77 gives an empty result.
    EditPath r = doc.ResolveEditPath(pathId, none);
    EXPECT_EQ(r.path, saved.get());
    EXPECT_EQ(r.pathData, saved->Data().get());
    EXPECT_EQ(r.layer, nullptr);

    r = doc.ResolveEditPath(77, none);
    EXPECT_EQ(r.path, nullptr);

    ActiveLayers vectorMask;
    vectorMask.ids = {layerId};
    vectorMask.target = 2;
    // With path id 0 the active record decides: one active layer with target 2 leads to its vector
    // mask, and the layer is returned along with the path.
    r = doc.ResolveEditPath(0, vectorMask);
    EXPECT_EQ(r.path, mask.get());
    EXPECT_EQ(r.pathData, mask->Data().get());
    EXPECT_EQ(r.layer, layer.get());

    // Content target of a raster layer, several layers, or -1 with nothing
    // active: nothing to edit.
    ActiveLayers content = vectorMask;
    content.target = 0;
    r = doc.ResolveEditPath(-1, content);
    EXPECT_EQ(r.path, nullptr);
    EXPECT_EQ(r.layer, nullptr);
    ActiveLayers two = vectorMask;
    // The same id twice counts as two entries. The length of the list is what matters, not the
    // number of different layers.
    two.ids = {layerId, layerId};
    EXPECT_EQ(doc.ResolveEditPath(0, two).path, nullptr);

    // Thumbnails of the vector mask (kind 2) and of a document path (kind 4).
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    // The second argument is the layer's id for kind 2 and the path's id for kind 4. Both images
    // are read back through mask and saved, so they are stored in the shared objects and not in
    // private copies.
    doc.SetThumbnail(2, int32_t(layerId), image, QStringLiteral("vm@1"));
    doc.SetThumbnail(4, pathId, image, QString());
    ASSERT_EQ(mask->Thumbnails().size(), 1u);
    EXPECT_EQ(mask->Thumbnails()[0].text(QStringLiteral("Thumbnail")), QStringLiteral("vm@1"));
    ASSERT_EQ(saved->Thumbnails().size(), 1u);
    // An empty key makes SetThumbnail build a stamp of its own, with the path id between the last
    // colon and the at sign.
    EXPECT_TRUE(saved->Thumbnails()[0].text(QStringLiteral("Thumbnail")).contains(QStringLiteral(":%1@").arg(pathId)));
}

TEST(DocumentDataTest, MetadataShortcutsAndResolution)
{
    DocumentData::ptr_t doc(new DocumentData());
    EXPECT_FALSE(doc->GetMetaSection("/STD"));
    // A section is not created when the document has no metadata object: the result is empty and
    // Meta() stays null. SetMetaData() has to come first, and until then the resolution falls back
    // to 72.
    EXPECT_FALSE(doc->MakeMetaSection("/STD"));
    EXPECT_FALSE(doc->Meta());
    EXPECT_FALSE(doc->RemoveMetaSection("/STD"));
    EXPECT_EQ(doc->Resolution(), QPointF(72, 72));

    doc->SetMetaData(MetaData::ptr_t(new MetaData()));
    auto& std = doc->MakeMetaSection("/STD");
    std->SetValue("XResolution", 28.35);
    std->SetValue("YResolution", 28.35);
    // Unit 3 means per centimetre, so 28.35 * 2.54 = 72.009, which is why the tolerance is 0.01.
    // Unit 2 further down means per inch, and 300 is returned as it is.
    std->SetValue("ResolutionUnit", 3);
    EXPECT_NEAR(doc->Resolution().x(), 72.0, 0.01);
    EXPECT_NEAR(doc->Resolution().y(), 72.0, 0.01);

    // Through a cloned document the shortcut writes a private copy.
    DocumentData::ptr_t copy = doc;
    // Cloning the document still shares the metadata. MakeMetaSection() has to separate it before
    // handing out a section, or the 300 would appear in doc as well.
    copy.Detach();
    copy->MakeMetaSection("/STD")->SetValue("XResolution", 300);
    copy->MakeMetaSection("/STD")->SetValue("ResolutionUnit", 2);
    EXPECT_NEAR(doc->Resolution().x(), 72.0, 0.01);
    EXPECT_NEAR(copy->Resolution().x(), 300.0, 1e-9);
    EXPECT_NE(copy->Meta().get(), doc->Meta().get());
    EXPECT_TRUE(copy->RemoveMetaSection("/STD"));
    EXPECT_TRUE(doc->GetMetaSection("/STD"));
    EXPECT_EQ(copy->Resolution(), QPointF(72, 72));
}

// Matrices are listed row by row, with the translation in the third row. The expected parts are
// tx, ty, angle in degrees, sx, sy, k1, k2, px, py.
TEST(DocumentDataTest, DecomposeTransform)
{
    const double c30 = std::cos(M_PI / 6), s30 = std::sin(M_PI / 6);
    struct Case
    {
        const char* name;
        Zorpa::ProjectiveMatrix m;
        bool ok;
        TransformParts expected;
    };
    const Case cases[] = {
        {"identity", {}, true, {0, 0, 0, 1, 1, 0, 0, 0, 0}},
        {"rotation 30 and translation", {c30, s30, 0, -s30, c30, 0, 5, 7, 1}, true, {5, 7, 30, 1, 1, 0, 0, 0, 0}},
        {"mirror in x", {-1, 0, 0, 0, 1, 0, 0, 0, 1}, true, {0, 0, 180, 1, -1, 0, 0, 0, 0}},
        {"scale", {2, 0, 0, 0, 3, 0, 4, 0, 1}, true, {4, 0, 0, 2, 3, 0, 0, 0, 0}},
        {"scale through m33", {2, 0, 0, 0, 2, 0, 6, 8, 2}, true, {3, 4, 0, 1, 1, 0, 0, 0, 0}},
        {"shear along y (c = 0)", {1, 0.5, 0, 0, 1, 0, 0, 0, 1}, true, {0, 0, 0, 1, 1, 0, 0.5, 0, 0}},
        {"perspective", {1, 0, 0.01, 0, 1, 0.02, 0, 0, 1}, true, {0, 0, 0, 1, 1, 0, 0, 0.01, 0.02}},
        {"m33 = 0", {1, 0, 0, 0, 1, 0, 0, 0, 0}, false, {}},
        {"singular", {1, 2, 0, 2, 4, 0, 0, 0, 1}, false, {}},
        {"not finite", {NAN, 0, 0, 0, 1, 0, 0, 0, 1}, false, {}},
    };
    // The matrix is first brought to m33 = 1: with m33 = 2 the entries 2, 6 and 8 become scale 1
    // and translation 3, 4. The mirror in x comes out as a turn by 180 with sy = -1, since the
    // angle follows the first row. Rows 1, 2 and 2, 4 fail because 1 * 4 - 2 * 2 = 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransformParts p;
        ASSERT_EQ(DocumentData::DecomposeTransform(c.m, p), c.ok);
        if (!c.ok)
            continue;
        const TransformParts& e = c.expected;
        EXPECT_NEAR(p.tx, e.tx, 1e-9);
        EXPECT_NEAR(p.ty, e.ty, 1e-9);
        EXPECT_NEAR(p.angle, e.angle, 1e-9);
        EXPECT_NEAR(p.sx, e.sx, 1e-9);
        EXPECT_NEAR(p.sy, e.sy, 1e-9);
        EXPECT_NEAR(p.k1, e.k1, 1e-9);
        EXPECT_NEAR(p.k2, e.k2, 1e-9);
        EXPECT_NEAR(p.px, e.px, 1e-9);
        EXPECT_NEAR(p.py, e.py, 1e-9);
    }
}

// Rebuilding the affine part from the pieces (scale, shear, rotation in the
// order the decomposition assumes) must give the matrix back: an oracle that
// does not share the decomposition's formulas.
TEST(DocumentDataTest, DecomposeTransformRebuildsAffineMatrices)
{
    // The second matrix has the determinant -0.7 * 1.1 - 0.4 * 0.9 = -1.13, so a reflection is
    // covered; the other two are positive. None has a perspective part.
    const double mats[][6] = {
        {1.5, 0.3, -0.2, 0.8, 10, -4},
        {-0.7, 0.4, 0.9, 1.1, 0, 3},
        {0.2, -1.3, 1.7, 0.1, -2, 2},
    };
    for (const auto& v : mats) {
        Zorpa::ProjectiveMatrix m(v[0], v[1], 0, v[2], v[3], 0, v[4], v[5], 1);
        TransformParts p;
        ASSERT_TRUE(DocumentData::DecomposeTransform(m, p));
        // The angle comes in degrees, and the divisor is the number of degrees in one radian.
        const double r = p.angle / 57.29577951308232, cs = std::cos(r), sn = std::sin(r);
        // Row vectors: scale, then shear (x += k1 y, y += k2 x), then rotate.
        const double s11 = p.sx, s12 = p.sx * p.k2, s21 = p.sy * p.k1, s22 = p.sy;
        // The scaled and sheared rows are multiplied by the rotation with rows cs, sn and -sn, cs,
        // the same layout as the 30 degree case in the table above. The sign of sn must match it,
        // or the rebuilt matrix turns the other way.
        const double a = s11 * cs - s12 * sn, b = s11 * sn + s12 * cs;
        const double c = s21 * cs - s22 * sn, d = s21 * sn + s22 * cs;
        EXPECT_NEAR(a, v[0], 1e-9);
        EXPECT_NEAR(b, v[1], 1e-9);
        EXPECT_NEAR(c, v[2], 1e-9);
        EXPECT_NEAR(d, v[3], 1e-9);
        EXPECT_NEAR(p.tx, v[4], 1e-12);
        EXPECT_NEAR(p.ty, v[5], 1e-12);
    }
}

TEST(DocumentDataTest, ThumbnailStamps)
{
    // The serial is the number after the last at sign, so a@b@17 gives 17. Without an at sign the
    // result is 0, also for text that otherwise looks like a stamp.
    EXPECT_EQ(DocumentData::ThumbnailSerial(QString()), 0);
    EXPECT_EQ(DocumentData::ThumbnailSerial(QStringLiteral("Thumbnail_1:2:3")), 0);
    EXPECT_EQ(DocumentData::ThumbnailSerial(QStringLiteral("a@b@17")), 17);

    DocumentData doc;
    QImage image(600, 300, QImage::Format_ARGB32);
    image.fill(Qt::red);
    // Kind 0 with id 0 addresses the root. The longer side is brought down to 256, so 600 x 300
    // becomes 256 x 128.
    doc.SetThumbnail(0, 0, image, QString());
    const auto& list = doc.Root()->Thumbnails(false);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(std::max(list[0].width(), list[0].height()), 256);
    const QString stamp = list[0].text(QStringLiteral("Thumbnail"));
    const QRegularExpression re(QStringLiteral("^Thumbnail_([0-9a-f]+):([0-9a-f]+):0@([0-9]+)$"));
    const auto match = re.match(stamp);
    ASSERT_TRUE(match.hasMatch()) << stamp.toStdString();
    // Both tags are written in hex and compared as unsigned 32-bit values, so a negative tag would
    // match too. The serial after the at sign is decimal.
    EXPECT_EQ(match.captured(1).toUInt(nullptr, 16), uint32_t(doc.Tag()));
    EXPECT_EQ(match.captured(2).toUInt(nullptr, 16), uint32_t(doc.Root()->Tag()));
    const int32_t serial = DocumentData::ThumbnailSerial(stamp);
    EXPECT_EQ(serial, match.captured(3).toInt());
    // Serials grow, so the larger of two stamps belongs to the newer thumbnail.
    EXPECT_GT(NextThumbnailSerial(), serial);

    // A given key is stored as it is; selections and paths get theirs too.
    doc.AddSelection(Selection::ptr_t(new Selection()), 0, 1);
    doc.SetThumbnail(3, 1, image, QStringLiteral("key@5"));
    ASSERT_EQ(doc.Selections()[0]->Thumbnails().size(), 1u);
    EXPECT_EQ(doc.Selections()[0]->Thumbnails()[0].text(QStringLiteral("Thumbnail")), QStringLiteral("key@5"));
    // Missing objects and unknown kinds do nothing.
    doc.SetThumbnail(0, 42, image, QString());
    doc.SetThumbnail(9, 0, image, QStringLiteral("x@1"));
    // The calls with the missing layer 42 and the unknown kind 9 must not fall back to the root,
    // whose stamp is still the first one.
    EXPECT_EQ(doc.Root()->Thumbnails(false)[0].text(QStringLiteral("Thumbnail")), stamp);
}
