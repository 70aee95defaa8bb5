// Layer-tree walks of the workspace: default names, snapping rectangles,
// linked smart objects, naming of unnamed layers on load.
#include "FakeView.h"
#include "datastorage/DataChannel.h"
#include "document/LayerGroup.h"
#include "document/SmartObjectLayer.h"
#include "document/WorkSpaceVisitors.h"
#include "document/compose/ComposeTestUtil.h"

#include <QThread>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;

namespace {

// Builds small layer trees in memory and checks what the workspace's walks make of them: the next
// default name, the rectangles to snap to, and whether a linked smart object exists. Names are
// tested through a loaded workspace, rectangles mostly by sending a LayersBounds visitor through
// the root with Walk. The rectangle tests compute the layers' cached bounds first, after the last
// change of position or mask and before the walk. One test goes the whole way, from loading a
// document to the snap list handed to a bound FakeView.
Layer::ptr_t Named(Layer::ptr_t l, const char* name)
{
    l->SetName(QString::fromUtf8(name));
    return l;
}

// Seeded by the id, so a layer's pixels are repeatable. The pixels are opaque, which makes the
// layer's bounds its full w x h rectangle.
Layer::ptr_t Raster(uint32_t id, const char* name, int w = 8, int h = 8, int x = 0, int y = 0)
{
    std::mt19937 rng(id);
    return Named(RasterOf(id, RandomRgba(rng, w, h, {255}), x, y), name);
}

// Returned by pointer because a workspace is a QObject and can be neither copied nor moved.
std::unique_ptr<WorkSpace> Load(const DocumentData::ptr_t& doc)
{
    auto ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);
    ws->SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
    return ws;
}

TEST(WorkSpaceNames, NextDefaultNameTable)
{
    struct Case
    {
        std::vector<const char*> layers;
        std::vector<const char*> groups;
        int kind;
        const char* expected;
    };
    // The result is one more than the highest number that follows the word and a space. In the
    // first row 12 wins, with " copy" after it ignored, giving 13; outer blanks do not matter, so
    // "  Layer 6  " gives 7. Kind 1 counts layers and kind 0 groups.
    const Case cases[] = {
        {{"Layer 3", "Layer 12 copy", "Layer 2 copy 4", "Background"}, {}, 1, "Layer 13"},
        {{"Layer 3"}, {"Group 40"}, 1, "Layer 4"},           // group names ignored for layers
        {{"Layer 30"}, {"Group 4"}, 0, "Group 5"},           // layer names ignored for groups
        {{"Layer x7", "Layer", "Layer7"}, {}, 1, "Layer 1"}, // nothing readable
        {{}, {}, 1, "Layer 1"},
        {{}, {}, 0, "Group 1"},
        {{"Layer 9 copy", "Layer 2"}, {}, 1, "Layer 10"},
        {{"Layer -4"}, {}, 1, "Layer 1"}, // negative numbers never win
        {{"  Layer 6  "}, {}, 1, "Layer 7"},
    };
    for (const Case& c : cases) {
        DocumentData::ptr_t doc = NewDocument(16, 16);
        // Runs on through both loops, so that ids stay unique within the document.
        uint32_t id = 1;
        for (const char* n : c.layers)
            Root(doc).ChildrenForWrite().push_back(Raster(id++, n));
        for (const char* n : c.groups)
            Root(doc).ChildrenForWrite().push_back(Named(GroupOf(id++, 2), n));
        auto ws = Load(doc);
        EXPECT_EQ(ws->NewLayerName(c.kind), QString::fromUtf8(c.expected)) << c.expected;
    }
}

// Layers and groups are counted apart, and each new name counts for the next one. After "Layer 4",
// layer 2 becomes 5 and layer 4, inside the group, becomes 6, while the group itself starts at 1.
TEST(WorkSpaceNames, UnnamedLayersGetSuccessiveNamesOnLoad)
{
    DocumentData::ptr_t doc = NewDocument(16, 16);
    Root(doc).ChildrenForWrite().push_back(Raster(1, "Layer 4"));
    Root(doc).ChildrenForWrite().push_back(Raster(2, ""));
    Layer::ptr_t g = GroupOf(3, 2);
    static_cast<LayerGroup*>(g.get())->ChildrenForWrite().push_back(Raster(4, ""));
    Root(doc).ChildrenForWrite().push_back(g);
    auto ws = Load(doc);
    const auto& d = ws->Document();
    EXPECT_EQ(d->FindLayer(2)->Name(), QStringLiteral("Layer 5"));
    EXPECT_EQ(d->FindLayer(3)->Name(), QStringLiteral("Group 1"));
    EXPECT_EQ(d->FindLayer(4)->Name(), QStringLiteral("Layer 6"));
}

std::vector<QRectF> Walk(const DocumentData::ptr_t& doc, const ActiveLayers& exclude, bool exact = false)
{
    // A new visitor for each walk, because it gathers its rectangles in a member.
    LayersBounds walk(exact, true, exclude);
    doc->Root()->Accept(walk);
    return walk.rects;
}

TEST(WorkSpaceLayersBounds, HiddenGroupsHideTheirChildrenButNotLaterSiblings)
{
    DocumentData::ptr_t doc = NewDocument(100, 100);
    Layer::ptr_t hidden = GroupOf(10, 2);
    hidden->SetVisible(false);
    static_cast<LayerGroup*>(hidden.get())->ChildrenForWrite().push_back(Raster(1, "a", 8, 8, 5, 5));
    // A visible group inside the hidden one: raster 2 must stay out although its direct parent is
    // visible.
    Layer::ptr_t inner = GroupOf(11, 2);
    static_cast<LayerGroup*>(inner.get())->ChildrenForWrite().push_back(Raster(2, "b", 8, 8, 20, 20));
    static_cast<LayerGroup*>(hidden.get())->ChildrenForWrite().push_back(inner);
    Root(doc).ChildrenForWrite().push_back(hidden);
    // Comes after the hidden group, so it would be lost if the walk did not end the hiding when it
    // leaves that group.
    Root(doc).ChildrenForWrite().push_back(Raster(3, "c", 10, 6, 40, 30));
    Layer::ptr_t hiddenLayer = Raster(4, "d", 10, 6, 60, 60);
    hiddenLayer->SetVisible(false);
    Root(doc).ChildrenForWrite().push_back(hiddenLayer);
    // Hidden layers get their bounds too, so their absence from the result can only come from
    // visibility.
    for (uint32_t id : {1u, 2u, 3u, 4u})
        doc->FindLayer(id)->CachedBounds();
    const auto rects = Walk(doc, ActiveLayers());
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0], QRectF(40, 30, 10, 6));
}

TEST(WorkSpaceLayersBounds, ExcludedIdsAndFractionalPositions)
{
    DocumentData::ptr_t doc = NewDocument(100, 100);
    Root(doc).ChildrenForWrite().push_back(Raster(1, "a", 8, 4, 0, 0));
    Root(doc).ChildrenForWrite().push_back(Raster(2, "b", 8, 4, 0, 0));
    doc->FindLayerForWrite(1)->SetPosition(10.7, -3.2); // floor: (10, -4)
    // Must follow SetPosition, so that the bounds are those of the moved layer.
    for (uint32_t id : {1u, 2u})
        doc->FindLayer(id)->CachedBounds();
    ActiveLayers ex;
    ex.ids = {2};
    const auto rects = Walk(doc, ex);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0], QRectF(10, -4, 8, 4));
    // The exact walk gives the same whole-pixel rectangle for layer 1, and lists it first because
    // it is the first child.
    const auto exact = Walk(doc, ActiveLayers(), true);
    ASSERT_EQ(exact.size(), 2u);
    EXPECT_EQ(exact[0], QRectF(10, -4, 8, 4));
}

TEST(WorkSpaceLayersBounds, MasksLimitTheRectangle)
{
    struct Case
    {
        Zorpa::Detail::RectT<int> content; // mask content, mask coordinates
        int maskX, maskY;
        QRectF expected; // empty: no rectangle
        const char* what;
    };
    // The content rectangle is given by its edges, moved by the mask offset and cut to the layer's
    // 0 to 20. In the first row 5 to 10 moves to 7 to 12, a 5 x 5 rectangle at (7, 7); in the
    // second, -5 to 25 is cut to the whole layer.
    const Case cases[] = {
        {{5, 5, 10, 10}, 2, 2, QRectF(7, 7, 5, 5), "inside"},
        {{0, 0, 30, 30}, -5, -5, QRectF(0, 0, 20, 20), "mask larger than the layer"},
        {{0, 0, 4, 4}, 40, 40, QRectF(), "mask beside the layer"},
        {{0, 0, 0, 0}, 0, 0, QRectF(0, 0, 20, 20), "empty mask: the layer's bounds"},
    };
    for (const Case& c : cases) {
        DocumentData::ptr_t doc = NewDocument(100, 100);
        Root(doc).ChildrenForWrite().push_back(Raster(1, "a", 20, 20, 0, 0));
        Layer::ChannelPtr mask(new DataStorage::DataChannel(QSize(40, 40), -1));
        const uint8_t on = 255;
        if (!c.content.IsEmpty())
            DataStorage::fillRect(*mask, c.content, &on);
        auto& l = doc->FindLayerForWrite(1);
        l->SetMask(mask);
        l->SetMaskOffset(c.maskX, c.maskY);
        // Both caches are filled once the mask and its offset are set, as the walk combines the
        // two bounds.
        l->CachedBounds();
        l->CachedMaskBounds();
        const auto rects = Walk(doc, ActiveLayers());
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(rects.empty()) << c.what;
        } else {
            ASSERT_EQ(rects.size(), 1u) << c.what;
            EXPECT_EQ(rects[0], c.expected) << c.what;
        }
    }
}

TEST(WorkSpaceLayersBounds, WholeCanvasLayersAreNotSnapTargets)
{
    DocumentData::ptr_t doc = NewDocument(32, 24);
    // Exactly the size of the 32 x 24 canvas, which is what rules it out as a snap target.
    Root(doc).ChildrenForWrite().push_back(Raster(1, "bg", 32, 24, 0, 0));
    Root(doc).ChildrenForWrite().push_back(Raster(2, "small", 4, 4, 3, 3));
    for (uint32_t id : {1u, 2u})
        doc->FindLayer(id)->CachedBounds();
    WorkSpaceTest::FakeView view; // outlives the workspace bound to it
    WorkSpace ws(int(QThread::NormalPriority), false);
    // Bound before loading, so that the load itself hands over the first snap list.
    ws.BindView(&view);
    ws.SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
    ASSERT_EQ(view.snap.size(), 1u);
    EXPECT_EQ(view.snap[0], QRectF(3, 3, 4, 4));
    // Nothing left to snap to: an earlier list is replaced by an empty one.
    ActiveLayers ex;
    ex.ids = {2};
    view.snapCalls = 0;
    ws.UpdateLayersBounds(ex);
    EXPECT_EQ(view.snapCalls, 1);
    EXPECT_TRUE(view.snap.empty());
    ws.UpdateLayersBounds(ex);
    EXPECT_EQ(view.snapCalls, 1); // no list before, none now: nothing handed over
}

TEST(WorkSpaceVisitors, LinkedSmartObjectSearchStopsAtTheFirst)
{
    DocumentData::ptr_t doc = NewDocument(16, 16);
    // The result shares ownership with l through a count kept in the layer itself, so the layer
    // lives on when l goes out of scope.
    auto so = [](uint32_t id, const char* link) {
        SmartObjectLayer::ptr_t l(new SmartObjectLayer);
        l->SetId(id);
        l->linkPath = QString::fromUtf8(link);
        return Layer::ptr_t(l.get());
    };
    Root(doc).ChildrenForWrite().push_back(so(1, ""));
    Root(doc).ChildrenForWrite().push_back(so(2, "/tmp/a.pso"));
    Root(doc).ChildrenForWrite().push_back(so(3, "/tmp/b.pso"));
    HasLinkedSO walk;
    doc->Root()->Accept(walk);
    EXPECT_TRUE(walk.found);
    // Layer 1 has an empty link and layer 2 is the first hit, so layer 3 must not be visited.
    EXPECT_EQ(walk.visited, 2);

    DocumentData::ptr_t none = NewDocument(16, 16);
    Root(none).ChildrenForWrite().push_back(so(1, ""));
    HasLinkedSO walk2;
    none->Root()->Accept(walk2);
    EXPECT_FALSE(walk2.found);

    // The walk made on load has to find the link as well, and does so here with a null second
    // argument.
    InitValidations init(doc.get(), nullptr);
    doc->Root()->Accept(init);
    EXPECT_TRUE(init.linkedFound);
}

} // namespace
