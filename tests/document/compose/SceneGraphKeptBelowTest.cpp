// The composite kept beneath the edited layer: repeated edits of one layer
// render only the top-level nodes from that layer up (counted by the scene
// graph's node-render area), edits beneath it redo the kept composite there,
// and every result equals a fresh workspace's composite bit for bit.
#include "ComposeTestUtil.h"
#include "WorkSpaceComposite.h"
#include "TestAdjustments.h"

#include "datastorage/DataChannel.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"

#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;

namespace {

constexpr int kW = 200, kH = 150;
constexpr int kTop = 6; // top-level nodes of the test document

// Top level, bottom first: four layers (Normal, Multiply, Screen, Overlay;
// ids 1-4, off the tile grid), a pass-through group at 0.8 (id 5: layers 6
// and 7) and a masked isolated group (id 8: layer 9).
DocumentData::ptr_t MakeDocument(std::mt19937& rng)
{
    DocumentData::ptr_t doc = NewDocument(kW, kH);
    auto& root = Root(doc);
    const std::vector<uint8_t> partial = {0, 90, 200, 255, 255};
    const int modes[] = {2, 11, 21, 30};
    for (uint32_t id = 1; id <= 4; ++id)
        root.ChildrenForWrite().push_back(RasterOf(id, RandomRgba(rng, kW - 20, kH - 10, partial), int(id) * 3,
                                                   int(id) * 2, modes[id - 1], id == 1 ? 1.0f : 0.7f));
    Layer::ptr_t pass = GroupOf(5, kModePassThrough, 0.8f);
    auto& passKids = static_cast<LayerGroup&>(*pass).ChildrenForWrite();
    passKids.push_back(RasterOf(6, RandomRgba(rng, 120, 90, partial), 30, 20, 40, 0.9f));
    passKids.push_back(RasterOf(7, RandomRgba(rng, 100, 100, partial), 70, 40, 31));
    root.ChildrenForWrite().push_back(pass);
    Layer::ptr_t iso = GroupOf(8, kModeNormal, 0.9f);
    auto* mask = new DataStorage::DataChannel(QSize(kW, kH), -1);
    const uint8_t half = 140;
    DataStorage::fillRect(*mask, Zorpa::Detail::RectT<int>(0, 0, kW, kH / 2), &half);
    iso->SetMask(Layer::ChannelPtr(mask));
    static_cast<LayerGroup&>(*iso).ChildrenForWrite().push_back(
        RasterOf(9, RandomRgba(rng, kW, kH, partial), 0, 0, 53));
    root.ChildrenForWrite().push_back(iso);
    return doc;
}

// Paints a square into layer id (document coordinates, the layer's
// position subtracted) and leaves the change pending in the scene graph.
void Paint(WorkSpace& ws, uint32_t id, int x, int y, int side, uint8_t value)
{
    ws.Commit(QStringLiteral("paint"), QString(), 5);
    auto& doc = ws.DocumentForWrite();
    Layer::ptr_t& layer = ws.LayerForWrite(doc, id, 0);
    const int px = int(layer->Position().x()), py = int(layer->Position().y());
    auto& data = static_cast<RasterLayer&>(*layer).DataForWrite();
    data.Detach();
    for (int c : {2, 3, 4, 13})
        DataStorage::fillRect(*data->GetChannelForWrite(c),
                              Zorpa::Detail::RectT<int>(x - px, y - py, x - px + side, y - py + side), &value);
    ws.ApplyPending();
}

struct Target
{
    const char* name;
    uint32_t id;  // layer painted
    int top;      // its top-level node
    uint32_t low; // a layer beneath that node
};

} // namespace

TEST(SceneGraphKeptBelow, RepeatedEditsRenderOnlyTheNodesFromTheEditedOneUp)
{
    const std::vector<Target> targets = {
        {"second layer", 2, 1, 1},
        {"fourth layer", 4, 3, 2},
        {"inside the pass-through group", 7, 4, 3},
        {"inside the masked group", 9, 5, 1},
    };
    std::mt19937 rng(Seed());
    for (const bool working : {false, true}) {
        for (const Target& t : targets) {
            SCOPED_TRACE(std::string(t.name) + (working ? ", working layer" : ""));
            DocumentData::ptr_t doc = MakeDocument(rng);
            WorkSpace ws(int(QThread::NormalPriority), false);
            ws.SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
            if (working) {
                ActiveLayers a;
                a.ids = {t.id};
                ws.SetActiveLayers(a);
            }
            Composite(ws);
            Zorpa::Document::Detail::cSceneGraph& sg = *ws.SceneGraph();

            // The first edit picks the node and fills the kept composite
            // over what it redoes: every node renders there.
            Paint(ws, t.id, 40, 30, 50, 17);
            EXPECT_EQ(sg.KeptBelowIndex(), t.top);
            int64_t pending = sg.Pending().Area();
            int64_t before = sg.NodeRenderArea();
            ASSERT_EQ(Composite(ws), Fresh(ws.Document()));
            EXPECT_EQ(sg.NodeRenderArea() - before, int64_t(kTop) * pending);

            // The same place again: the nodes beneath come from the kept
            // composite.
            Paint(ws, t.id, 45, 35, 40, 99);
            pending = sg.Pending().Area();
            ASSERT_GT(pending, 0);
            before = sg.NodeRenderArea();
            ASSERT_EQ(Composite(ws), Fresh(ws.Document()));
            EXPECT_EQ(sg.NodeRenderArea() - before, int64_t(kTop - t.top) * pending);

            // A layer beneath changes where the kept composite is up to
            // date. With a working layer the kept composite stays at its
            // node, redone there; without one it moves down to that layer's
            // node and starts empty.
            Paint(ws, t.low, 60, 40, 20, 201);
            const int lowTop = int(t.low) - 1;
            EXPECT_EQ(sg.KeptBelowIndex(), working ? t.top : (lowTop > 0 ? lowTop : 0));
            ASSERT_EQ(Composite(ws), Fresh(ws.Document()));

            // And the edited layer once more over both places.
            Paint(ws, t.id, 40, 30, 50, 3);
            EXPECT_EQ(sg.KeptBelowIndex(), t.top);
            pending = sg.Pending().Area();
            before = sg.NodeRenderArea();
            ASSERT_EQ(Composite(ws), Fresh(ws.Document()));
            if (working)
                EXPECT_EQ(sg.NodeRenderArea() - before, int64_t(kTop - t.top) * pending);
            else
                EXPECT_EQ(sg.NodeRenderArea() - before, int64_t(kTop) * pending);
        }
    }
}

namespace {

// Mostly edits of the working layer, mixed with edits beneath and above it,
// moves, opacity and visibility changes, and a change of working layer now
// and then; undo goes back through the same states. Every composite must
// equal a fresh one; reused gets the node area the kept composite saved.
void RandomEditsAroundAWorkingLayer(uint32_t seed, int64_t& reused)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> coin(0, 99);
    DocumentData::ptr_t doc = MakeDocument(rng);
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
    const uint32_t rasters[] = {1, 2, 3, 4, 6, 7, 9};
    uint32_t working = 4;
    ActiveLayers a;
    a.ids = {working};
    ws.SetActiveLayers(a);
    Composite(ws);
    reused = 0;
    std::vector<std::vector<uint8_t>> history{Composite(ws)};
    for (int step = 0; step < 40; ++step) {
        const int what = coin(rng);
        const uint32_t id = what < 60 ? working : rasters[coin(rng) % 7];
        std::string did = "paint " + std::to_string(id);
        if (what < 80) {
            Paint(ws, id, coin(rng) * 2 - 20, coin(rng) * 3 / 2 - 20, 5 + coin(rng) % 60, uint8_t(coin(rng) * 2));
        } else {
            ws.Commit(QStringLiteral("edit"), QString(), 18);
            auto& d = ws.DocumentForWrite();
            Layer::ptr_t& layer = ws.LayerForWrite(d, id, 0);
            if (what < 87) {
                layer->SetPosition(layer->Position().x() + coin(rng) % 41 - 20, layer->Position().y());
                did = "move " + std::to_string(id);
            } else if (what < 94) {
                LayerCombiner::ptr_t c(new LayerCombiner(*layer->Combiner()));
                c->SetOpacity(float(coin(rng)) / 99.0f);
                layer->SetCombiner(c);
                did = "opacity " + std::to_string(id);
            } else {
                layer->SetVisible(!layer->IsVisible());
                did = "visibility " + std::to_string(id);
            }
            ws.InvalidateLayer(id, 0);
            ws.NotifyChanges(0x400000);
            ws.ApplyPending();
        }
        if (coin(rng) < 10) {
            working = rasters[coin(rng) % 7];
            a.ids = {working};
            ws.SetActiveLayers(a);
            ws.NotifyChanges(0x400000);
            ws.ApplyPending();
        }
        const int64_t pending = ws.SceneGraph()->Pending().Area();
        const int64_t before = ws.SceneGraph()->NodeRenderArea();
        const auto inc = Composite(ws);
        ASSERT_TRUE(inc == Fresh(ws.Document())) << "step " << step << ": " << did;
        reused += int64_t(kTop) * pending - (ws.SceneGraph()->NodeRenderArea() - before);
        history.push_back(inc);
    }
    for (int k = int(history.size()) - 2; k >= 0; --k) {
        ASSERT_TRUE(ws.Undo());
        ASSERT_EQ(Composite(ws), history[size_t(k)]) << "undo to " << k;
    }
}

} // namespace

TEST(SceneGraphKeptBelow, RandomEditsAroundAWorkingLayerEqualAFreshComposite)
{
    // Correctness for any seed (ZORPA_TEST_SEED); whether an update of a
    // given sequence can use the kept composite depends on the sequence.
    int64_t reused = 0;
    RandomEditsAroundAWorkingLayer(Seed() + 7, reused);
}

TEST(SceneGraphKeptBelow, TheKeptCompositeServesUpdatesOfAFixedEditSequence)
{
    // The sequence of the default seed, fixed: several of its updates of the
    // working layer take the nodes beneath from the kept composite.
    int64_t reused = 0;
    RandomEditsAroundAWorkingLayer(20261218u + 7, reused);
    EXPECT_GT(reused, 0);
}

namespace {

struct Shape
{
    const char* name;
    int top; // the working layer's top-level node
    // Builds the layers above the adjustment; answers the working layer.
    std::function<uint32_t(LayerGroup&, std::mt19937&)> build;
};

} // namespace

TEST(SceneGraphKeptBelow, TopNodesOverAnInvertedTransparentBackdropEqualAFreshComposite)
{
    const std::vector<uint8_t> sparse = {0, 0, 0, 120, 255};
    const std::vector<Shape> shapes = {
        {"a layer over the adjustment", 2,
         [&](LayerGroup& root, std::mt19937& rng) {
             root.ChildrenForWrite().push_back(RasterOf(3, RandomRgba(rng, kW, kH, sparse), 0, 0, 2, 0.7f));
             return 3u;
         }},
        {"a layer over a pass-through group", 3,
         [&](LayerGroup& root, std::mt19937& rng) {
             Layer::ptr_t pass = GroupOf(4, kModePassThrough, 0.8f);
             static_cast<LayerGroup&>(*pass).ChildrenForWrite().push_back(
                 RasterOf(5, RandomRgba(rng, 30, 30, sparse), 150, 100));
             root.ChildrenForWrite().push_back(pass);
             root.ChildrenForWrite().push_back(RasterOf(3, RandomRgba(rng, kW, kH, sparse), 0, 0, 2, 0.7f));
             return 3u;
         }},
        {"a clipping group on a pass-through base", 2,
         [&](LayerGroup& root, std::mt19937& rng) {
             Layer::ptr_t pass = GroupOf(6, kModePassThrough, 0.8f);
             static_cast<LayerGroup&>(*pass).ChildrenForWrite().push_back(
                 RasterOf(7, RandomRgba(rng, kW, kH, sparse), 0, 0));
             root.ChildrenForWrite().push_back(pass);
             Layer::ptr_t clipped = RasterOf(8, RandomRgba(rng, kW, kH, sparse), 0, 0, 2, 0.6f);
             clipped->SetState(clipped->State() | kStateClipped);
             root.ChildrenForWrite().push_back(clipped);
             return 7u;
         }},
    };
    std::mt19937 rng(Seed() + 11);
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        DocumentData::ptr_t doc = NewDocument(kW, kH);
        auto& root = Root(doc);
        root.ChildrenForWrite().push_back(RasterOf(1, RandomRgba(rng, 100, 80, {90, 255}), 10, 10));
        root.ChildrenForWrite().push_back(InvertLayer(2, 1.0f));
        const uint32_t working = s.build(root, rng);
        WorkSpace ws(int(QThread::NormalPriority), false);
        ws.SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
        ActiveLayers a;
        a.ids = {working};
        ws.SetActiveLayers(a);
        ASSERT_TRUE(Composite(ws) == Fresh(ws.Document()));
        for (int k = 0; k < 3; ++k) {
            Paint(ws, working, 20 + 30 * k, 70, 40, uint8_t(60 * k));
            EXPECT_EQ(ws.SceneGraph()->KeptBelowIndex(), s.top);
            const std::vector<uint8_t> inc = Composite(ws), fresh = Fresh(ws.Document());
            ASSERT_EQ(inc.size(), fresh.size());
            size_t differ = 0;
            for (size_t i = 0; i < inc.size(); ++i)
                differ += inc[i] != fresh[i];
            EXPECT_EQ(differ, 0u) << "edit " << k;
        }
    }
}
