// The composite kept beneath the working layer at every cache level and in
// every list on the way to it (an isolated group's children, a pass-through
// group's, a clipping node's base and clipped layers, groups inside
// groups): a repeated edit of the working layer renders none of the nodes
// beneath it (counted per layer by the graph), an edit beneath takes
// exactly its tiles out of the kept composite, a node added, moved or
// removed beneath empties it, a stopped job saves none of it, and every
// result equals a fresh graph's composite of that level bit for bit.
#include "ComposeTestUtil.h"
#include "LevelViewTestUtil.h"
#include "TestEffects.h"

#include "datastorage/DataChannel.h"
#include "document/SceneGraph.h"
#include "document/SceneGraphLevels.h"
#include "document/WorkSpace.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;
using Zorpa::Document::Detail::cSceneGraph;
using RectI = Zorpa::Detail::RectT<int>;
using DataStorage::RectList;
namespace SG = Zorpa::Document::Detail;

namespace {

// Three cache levels: 1500 x 1100, 750 x 550, 375 x 275.
constexpr int kW = 1500, kH = 1100;

struct FakeViewport : LevelViewport
{
    FakeViewport() : LevelViewport(kW, kH) {}
};

std::vector<uint8_t> FreshLevel(const DocumentData::ptr_t& doc, int level)
{
    FakeViewport view;
    cSceneGraph sg(int(QThread::NormalPriority), false);
    sg.SetViewport(&view);
    sg.Rebuild(doc);
    return LevelPixels(sg, view, level);
}

// The list holding layer id (the root's children when id is 0 or a top-level
// layer) with every layer on the way to it copied, as an edit through the
// workspace leaves them; null when id is not there.
std::vector<Layer::ptr_t>* WritableListOf(std::vector<Layer::ptr_t>& list, uint32_t id)
{
    for (Layer::ptr_t& l : list) {
        if (l->Id() == id)
            return &list;
        if (l->LayerType() != 0)
            continue;
        const Layer::ptr_t before = l;
        l = Layer::ptr_t(static_cast<Layer*>(l->Clone()));
        if (auto* found = WritableListOf(static_cast<LayerGroup&>(*l).ChildrenForWrite(), id))
            return found;
        l = before;
    }
    return nullptr;
}

Layer::ptr_t& Writable(DocumentData::ptr_t& doc, uint32_t id)
{
    std::vector<Layer::ptr_t>* list = WritableListOf(Root(doc).ChildrenForWrite(), id);
    EXPECT_TRUE(list) << "layer " << id;
    for (Layer::ptr_t& l : *list)
        if (l->Id() == id) {
            l = Layer::ptr_t(static_cast<Layer*>(l->Clone()));
            return l;
        }
    return list->front();
}

// Paints a square of document pixels into layer id.
void Paint(DocumentData::ptr_t& doc, uint32_t id, const RectI& square, uint8_t v)
{
    Layer::ptr_t& l = Writable(doc, id);
    const int px = int(l->Position().x()), py = int(l->Position().y());
    auto& data = static_cast<RasterLayer&>(*l).DataForWrite();
    data.Detach();
    for (int ch : {2, 3, 4, 13})
        DataStorage::fillRect(*data->GetChannelForWrite(ch),
                              RectI(square.x1 - px, square.y1 - py, square.x2 - px, square.y2 - py), &v);
}

Layer::ptr_t Clipped(Layer::ptr_t l)
{
    l->SetState(l->State() | kStateClipped);
    return l;
}

// A document shape: the layers, the working layer, the layers beneath it
// whose nodes a repeated edit of it must not render, the layer beneath it
// edited in the deepest list, the list to add a layer to beneath it (the
// id of a layer in that list, and where), and the kept composites inside
// lists expected.
struct Shape
{
    const char* name;
    std::function<void(LayerGroup&, std::mt19937&)> build;
    uint32_t working;
    std::vector<uint32_t> beneath;
    uint32_t edited;
    uint32_t listMember; // a layer of the list that holds the working layer
    size_t insertAt;
    bool insertClipped;
    int inside;        // kept composites inside lists
    bool overBackdrop; // the deepest one holds what lies beneath its list
};

// Layers sit on the 256 grid, so squares on it are whole tiles at every
// level.
Layer::ptr_t Layer256(uint32_t id, std::mt19937& rng, int mode = 2, float opacity = 1.0f)
{
    return RasterOf(id, RandomRgba(rng, 1024, 768, {0, 90, 200, 255, 255}), 256, 256, mode, opacity);
}

const std::vector<Shape>& Shapes()
{
    static const std::vector<Shape> shapes = {
        {"top level",
         [](LayerGroup& root, std::mt19937& rng) {
             root.ChildrenForWrite().push_back(RasterOf(1, RandomRgba(rng, kW, kH, {255}), 0, 0));
             root.ChildrenForWrite().push_back(Layer256(2, rng, 11, 0.8f));
             root.ChildrenForWrite().push_back(Layer256(3, rng, 21));
             root.ChildrenForWrite().push_back(Layer256(4, rng, 2, 0.6f));
         },
         3,
         {1, 2},
         2,
         3,
         1,
         false,
         0,
         true},
        {"isolated group child",
         [](LayerGroup& root, std::mt19937& rng) {
             root.ChildrenForWrite().push_back(RasterOf(1, RandomRgba(rng, kW, kH, {255}), 0, 0));
             Layer::ptr_t g = GroupOf(10, 2, 0.8f);
             auto& kids = static_cast<LayerGroup&>(*g).ChildrenForWrite();
             kids.push_back(Layer256(11, rng));
             kids.push_back(Layer256(12, rng, 11, 0.7f));
             kids.push_back(Layer256(13, rng, 30));
             kids.push_back(Layer256(14, rng, 2, 0.5f));
             root.ChildrenForWrite().push_back(g);
             root.ChildrenForWrite().push_back(Layer256(5, rng, 2, 0.6f));
         },
         13,
         {1, 11, 12},
         12,
         11,
         0,
         false,
         1,
         false},
        {"pass-through group child",
         [](LayerGroup& root, std::mt19937& rng) {
             root.ChildrenForWrite().push_back(RasterOf(1, RandomRgba(rng, kW, kH, {255}), 0, 0));
             Layer::ptr_t g = GroupOf(10, kModePassThrough, 0.8f);
             auto& kids = static_cast<LayerGroup&>(*g).ChildrenForWrite();
             kids.push_back(Layer256(11, rng, 21));
             kids.push_back(Layer256(12, rng, 11, 0.7f));
             kids.push_back(Layer256(13, rng, 30));
             root.ChildrenForWrite().push_back(g);
             root.ChildrenForWrite().push_back(Layer256(5, rng, 2, 0.6f));
         },
         13,
         {1, 11, 12},
         12,
         11,
         1,
         false,
         1,
         true},
        {"clipped layer",
         [](LayerGroup& root, std::mt19937& rng) {
             root.ChildrenForWrite().push_back(RasterOf(1, RandomRgba(rng, kW, kH, {255}), 0, 0));
             root.ChildrenForWrite().push_back(Layer256(20, rng, 11, 0.9f));
             root.ChildrenForWrite().push_back(Clipped(Layer256(21, rng, 2, 0.7f)));
             root.ChildrenForWrite().push_back(Clipped(Layer256(22, rng, 30)));
             root.ChildrenForWrite().push_back(Clipped(Layer256(23, rng, 2, 0.5f)));
             root.ChildrenForWrite().push_back(Layer256(5, rng, 2, 0.6f));
         },
         22,
         {1, 20, 21},
         21,
         20,
         2,
         true,
         1,
         false},
        {"nested groups",
         [](LayerGroup& root, std::mt19937& rng) {
             root.ChildrenForWrite().push_back(RasterOf(1, RandomRgba(rng, kW, kH, {255}), 0, 0));
             Layer::ptr_t g = GroupOf(10, 2, 0.9f);
             auto& gk = static_cast<LayerGroup&>(*g).ChildrenForWrite();
             gk.push_back(Layer256(11, rng, 11));
             Layer::ptr_t p = GroupOf(30, kModePassThrough, 0.8f);
             auto& pk = static_cast<LayerGroup&>(*p).ChildrenForWrite();
             pk.push_back(Layer256(31, rng, 21, 0.8f));
             Layer::ptr_t h = GroupOf(40, 2, 0.7f);
             auto& hk = static_cast<LayerGroup&>(*h).ChildrenForWrite();
             hk.push_back(Layer256(41, rng, 2, 0.6f));
             hk.push_back(Layer256(42, rng, 30));
             pk.push_back(h);
             gk.push_back(p);
             gk.push_back(Layer256(12, rng, 2, 0.5f));
             root.ChildrenForWrite().push_back(g);
             root.ChildrenForWrite().push_back(Layer256(5, rng, 2, 0.6f));
         },
         42,
         {1, 11, 31, 41},
         41,
         41,
         0,
         false,
         3,
         false},
    };
    return shapes;
}

// The deepest kept composite's area at a level: inside a list when there
// is one, else the one beneath the top-level node.
RectList DeepestKept(const cSceneGraph& sg, int level)
{
    return sg.KeptInsideCount() > 0 ? sg.KeptInsideArea(sg.KeptInsideCount() - 1, level) : sg.KeptBelowArea(level);
}

// A document square at a level (the squares here are on the 256 grid).
RectI AtLevel(const RectI& r, int level) { return RectI(r.x1 >> level, r.y1 >> level, r.x2 >> level, r.y2 >> level); }

// What a change over a document square marks at a level: at a coarse level
// widened by the marking margin and out to the level's 64 grid.
RectI MarkedAtLevel(const RectI& r, int level)
{
    const RectI x = AtLevel(r, level);
    if (level == 0)
        return x;
    const int m = SG::kLevelMargin;
    const int w = (kW + (1 << level) - 1) >> level, h = (kH + (1 << level) - 1) >> level;
    RectI a((x.x1 - m) & ~63, (x.y1 - m) & ~63, (x.x2 + m + 63) & ~63, (x.y2 + m + 63) & ~63);
    a.Intersect(RectI(0, 0, w, h));
    return a;
}

class KeptInside : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        sg.SetViewport(&view);
        level = GetParam();
    }
    void Start(const Shape& s, std::mt19937& rng)
    {
        doc = NewDocument(kW, kH);
        s.build(Root(doc), rng);
        sg.Rebuild(doc);
        std::vector<Layer::ptr_t>* list = WritableListOf(Root(doc).ChildrenForWrite(), s.working);
        ASSERT_TRUE(list);
        for (const Layer::ptr_t& l : *list)
            if (l->Id() == s.working)
                sg.SetWorkingLayer(l, 0, false);
        // This graph's validation first: a fresh graph's end waits for its
        // thread while handling events, which would let the validation this
        // graph queued composite level 0 on its thread beforehand, and a
        // graph whose level 0 is up to date shows that level at any zoom.
        const std::vector<uint8_t> got = LevelPixels(sg, view, level);
        ASSERT_TRUE(got == FreshLevel(doc, level));
    }
    void ExpectFresh(const std::string& what)
    {
        const std::vector<uint8_t> inc = LevelPixels(sg, view, level);
        EXPECT_TRUE(inc == FreshLevel(doc, level)) << what << " at level " << level;
    }
    FakeViewport view;
    cSceneGraph sg{int(QThread::NormalPriority), false};
    DocumentData::ptr_t doc;
    int level = 0;
};

// Squares of the working layer's edits and of the edit beneath, in
// document pixels.
const RectI kEdit(512, 512, 1024, 1024);
const RectI kBeneath(768, 512, 1024, 768);

} // namespace

TEST_P(KeptInside, ARepeatedEditOfTheWorkingLayerRendersNothingBeneathIt)
{
    std::mt19937 rng(Seed() + 301);
    for (const Shape& s : Shapes()) {
        SCOPED_TRACE(s.name);
        Start(s, rng);
        // The first edit fills the kept composites over what it redoes.
        Paint(doc, s.working, kEdit, 40);
        sg.Rebuild(doc);
        ASSERT_EQ(sg.KeptInsideCount(), s.inside);
        ExpectFresh("first edit");
        EXPECT_FALSE(DeepestKept(sg, level).IsEmpty());
        for (int k = 0; k < sg.KeptInsideCount(); ++k)
            EXPECT_FALSE(sg.KeptInsideArea(k, level).IsEmpty()) << "list " << k;

        // The same place again: nothing beneath the working layer renders.
        Paint(doc, s.working, kEdit, 200);
        sg.Rebuild(doc);
        std::vector<int64_t> before;
        for (uint32_t id : s.beneath)
            before.push_back(sg.NodeRenderAreaOf(id));
        const int64_t working = sg.NodeRenderAreaOf(s.working);
        ExpectFresh("second edit");
        EXPECT_GT(sg.NodeRenderAreaOf(s.working), working);
        for (size_t i = 0; i < s.beneath.size(); ++i)
            EXPECT_EQ(sg.NodeRenderAreaOf(s.beneath[i]), before[i]) << "layer " << s.beneath[i] << " rendered";
    }
}

TEST_P(KeptInside, AnEditBeneathTakesExactlyItsTilesOut)
{
    std::mt19937 rng(Seed() + 303);
    for (const Shape& s : Shapes()) {
        SCOPED_TRACE(s.name);
        Start(s, rng);
        Paint(doc, s.working, kEdit, 40);
        sg.Rebuild(doc);
        ExpectFresh("edit of the working layer");
        const RectList kept = DeepestKept(sg, level);
        std::vector<RectList> outer;
        for (int k = 0; k + 1 < sg.KeptInsideCount(); ++k)
            outer.push_back(sg.KeptInsideArea(k, level));
        const RectI square = MarkedAtLevel(kBeneath, level);
        RectList inKept(kept);
        inKept.Intersect(square);
        ASSERT_EQ(inKept.Area(), square.Area()) << "the square lies in the kept composite";

        Paint(doc, s.edited, kBeneath, 99);
        sg.Rebuild(doc);
        const RectList after = DeepestKept(sg, level);
        RectList want(kept);
        want.SubtractRect(square);
        RectList left(after);
        left.Intersect(square);
        EXPECT_TRUE(left.IsEmpty());
        EXPECT_EQ(after.Area(), want.Area());
        RectList extra(want);
        extra.Subtract(after);
        EXPECT_TRUE(extra.IsEmpty());
        // The kept composites further out do not hold the edited layer.
        for (size_t k = 0; k < outer.size(); ++k)
            EXPECT_EQ(sg.KeptInsideArea(int(k), level).Area(), outer[k].Area()) << "list " << k;
        ExpectFresh("edit beneath");
        // Redone there: the working layer's next edit renders nothing beneath.
        Paint(doc, s.working, kEdit, 7);
        sg.Rebuild(doc);
        const int64_t edited = sg.NodeRenderAreaOf(s.edited);
        ExpectFresh("edit of the working layer after");
        EXPECT_EQ(sg.NodeRenderAreaOf(s.edited), edited);
    }
}

TEST_P(KeptInside, ANodeAddedMovedOrRemovedBeneathEmptiesIt)
{
    enum Change { kAdd, kMoveAbove, kMoveBack, kRemove };
    std::mt19937 rng(Seed() + 307);
    for (const Shape& s : Shapes()) {
        SCOPED_TRACE(s.name);
        Start(s, rng);
        Paint(doc, s.working, kEdit, 40);
        sg.Rebuild(doc);
        ExpectFresh("edit of the working layer");
        for (Change c : {kAdd, kMoveAbove, kMoveBack, kRemove}) {
            SCOPED_TRACE(int(c));
            // Fill it again first.
            Paint(doc, s.working, kEdit, uint8_t(60 + 30 * int(c)));
            sg.Rebuild(doc);
            ExpectFresh("edit before the change");
            ASSERT_FALSE(DeepestKept(sg, level).IsEmpty());
            std::vector<Layer::ptr_t>& list = *WritableListOf(Root(doc).ChildrenForWrite(), s.listMember);
            auto find = [&](uint32_t id) {
                return std::find_if(list.begin(), list.end(), [&](const Layer::ptr_t& l) { return l->Id() == id; });
            };
            if (c == kAdd) {
                Layer::ptr_t l = RasterOf(90, RandomRgba(rng, 300, 300, {255, 100}), 600, 600, 11, 0.8f);
                if (s.insertClipped)
                    l = Clipped(l);
                list.insert(list.begin() + long(s.insertAt), l);
            } else if (c == kMoveAbove || c == kMoveBack) {
                auto it = find(90);
                Layer::ptr_t l = *it;
                list.erase(it);
                list.insert(c == kMoveAbove ? find(s.working) + 1 : list.begin() + long(s.insertAt), l);
            } else {
                list.erase(find(90));
            }
            sg.Rebuild(doc);
            EXPECT_EQ(sg.KeptInsideCount(), s.inside);
            // Moving the layer above the working one leaves the nodes
            // beneath as they were before it came: still a change there.
            EXPECT_TRUE(DeepestKept(sg, level).IsEmpty());
            ExpectFresh("after the change");
        }
    }
}

// A layer added beneath the working layer's top-level node: a kept
// composite of an isolated list (a group's children, a clipping node's)
// stays, one that composites over what lies beneath its list (the top
// level's, a pass-through group's) empties.
TEST_P(KeptInside, ALayerAddedBeneathAnIsolatedListLeavesItsKeptComposite)
{
    std::mt19937 rng(Seed() + 309);
    for (const Shape& s : Shapes()) {
        SCOPED_TRACE(s.name);
        Start(s, rng);
        Paint(doc, s.working, kEdit, 40);
        sg.Rebuild(doc);
        ExpectFresh("edit of the working layer");
        const RectList kept = DeepestKept(sg, level);
        ASSERT_FALSE(kept.IsEmpty());
        auto& root = Root(doc).ChildrenForWrite();
        root.insert(root.begin() + 1, RasterOf(91, RandomRgba(rng, 700, 500, {255, 100}), 400, 500, 21, 0.8f));
        sg.Rebuild(doc);
        if (s.overBackdrop)
            EXPECT_TRUE(DeepestKept(sg, level).IsEmpty());
        else
            EXPECT_EQ(DeepestKept(sg, level).Area(), kept.Area());
        ExpectFresh("after the layer was added");
        Paint(doc, s.working, kEdit, 140);
        sg.Rebuild(doc);
        ExpectFresh("edit of the working layer after");
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, KeptInside, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& i) { return "Level" + std::to_string(i.param); });

// A job stopped after some runs composited the nodes beneath the working
// layer saves none of it: the kept composites stay as they were, and the
// next validation equals a fresh graph's.
TEST(KeptInsideStop, AStoppedJobSavesNothing)
{
    for (int level : {0, 1}) {
        SCOPED_TRACE(level);
        std::mt19937 rng(Seed() + 311);
        auto log = std::make_shared<DrawLog>();
        DocumentData::ptr_t doc = NewDocument(kW, kH);
        const Shape& s = Shapes()[1];
        s.build(Root(doc), rng);
        // A layer above everything whose shadow stops the job when drawn.
        Layer::ptr_t top = RasterOf(50, RandomRgba(rng, kW, kH, {0, 255}), 0, 0);
        EffectPart p;
        p.dx = 9;
        p.dy = 7;
        p.grow = 2;
        auto* shadow = new TestEffect(2, 0, 3, false, p, 2, 0.75f);
        shadow->SetLog(log);
        top->InsertEffect(LayerEffect::ptr_t(shadow), -1);
        Root(doc).ChildrenForWrite().push_back(top);
        FakeViewport view;
        cSceneGraph sg(int(QThread::NormalPriority), false);
        sg.SetViewport(&view);
        sg.Rebuild(doc);
        for (const Layer::ptr_t& l : static_cast<const LayerGroup&>(*Root(doc).Children()[1]).Children())
            if (l->Id() == s.working)
                sg.SetWorkingLayer(l, 0, false);
        LevelPixels(sg, view, level);

        // The working layer and the top layer change together; the first
        // drawing of the shadow stops the job.
        Paint(doc, s.working, kEdit, 40);
        Paint(doc, 50, kEdit, 50);
        sg.Rebuild(doc);
        ASSERT_EQ(sg.KeptInsideCount(), 1);
        log->Clear();
        log->stopAt = 1;
        view.zoom = std::ldexp(1.0, -level);
        sg.Validate(SG::kValidateAsyncZoom);
        sg.WaitForJob();
        QCoreApplication::processEvents();
        EXPECT_GT(log->Area(), 0);
        EXPECT_TRUE(sg.KeptInsideArea(0, level).IsEmpty());
        EXPECT_TRUE(sg.KeptBelowArea(level).IsEmpty());
        log->stopAt = 0;
        const std::vector<uint8_t> got = LevelPixels(sg, view, level);
        EXPECT_TRUE(got == FreshLevel(doc, level));
        EXPECT_FALSE(sg.KeptInsideArea(0, level).IsEmpty());
    }
}
