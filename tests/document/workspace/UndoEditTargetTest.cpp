// Moving through the history across a change of edit target (a layer's
// pixels or its layer mask): the view goes back to the composite of the
// document's channels, whatever channel view was shown, and the working
// layer is the selected one. A move that keeps the target leaves the view
// as the user set it.
#include "datastorage/DataChannel.h"
#include "document/DocumentData.h"
#include "document/LayerGroup.h"
#include "document/SceneGraph.h"
#include "document/Selection.h"
#include "document/WorkSpace.h"
#include "document/compose/ComposeTestUtil.h"
#include "document/compose/WorkSpaceComposite.h"

#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;

namespace {

constexpr int kW = 60, kH = 40;

// Layer 1 (the background) and layer 2 with a layer mask, a selection 5;
// layer 2 selected with its pixels as the target. The history then holds:
// position 1 the opened state, 2 a stroke into layer 2's pixels (target 0),
// 3 a stroke into its mask (target 1), 4 another stroke into the mask.
struct History
{
    std::unique_ptr<WorkSpace> ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);

    History()
    {
        std::mt19937 rng(Seed() + 95);
        DocumentData::ptr_t doc = NewDocument(kW, kH);
        Root(doc).ChildrenForWrite().push_back(RasterOf(1, RandomRgba(rng, kW, kH, {255}), 0, 0));
        Layer::ptr_t l = RasterOf(2, RandomRgba(rng, 40, 30, {255, 100}), 10, 5, 11);
        auto* mask = new DataStorage::DataChannel(QSize(kW, kH), -1);
        const uint8_t full = 255;
        DataStorage::fillRect(*mask, Zorpa::Detail::RectT<int>(0, 0, kW, kH), &full);
        l->SetMask(Layer::ChannelPtr(mask));
        Root(doc).ChildrenForWrite().push_back(l);
        Selection::ptr_t s(new Selection);
        s->SetId(5);
        auto* ch = new DataStorage::DataChannel(QSize(kW, kH), -1);
        DataStorage::fillRect(*ch, Zorpa::Detail::RectT<int>(5, 5, 30, 20), &full);
        s->SetChannel(DataStorage::DataChannel::ptr_t(ch));
        doc->AddSelection(DocumentData::SelectionPtr(s.get()), 0, 0);
        ActiveLayers a;
        a.Select(2);
        doc->SetActiveLayers(a);
        doc->SetActiveSelection(5);
        ws->SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
        Stroke(0, 100);
        Stroke(1, 40);
        Stroke(1, 160);
    }

    // A stroke into layer 2's pixels (target 0) or its mask (target 1),
    // made with that target selected.
    void Stroke(int target, uint8_t v)
    {
        ws->Commit(QStringLiteral("Brush"), QString(), 18);
        ActiveLayers a = ws->Active();
        a.target = target;
        ws->SetActiveLayers(a);
        auto& doc = ws->DocumentForWrite();
        Layer::ptr_t& l = ws->LayerForWrite(doc, 2, 0);
        const Zorpa::Detail::RectT<int> r(12, 8, 30, 20);
        if (target == 1) {
            Layer::ChannelPtr m(new DataStorage::DataChannel(*l->Mask()));
            DataStorage::fillRect(*m, r, &v);
            l->SetMask(m);
        } else {
            auto& data = static_cast<RasterLayer&>(*l).DataForWrite();
            data.Detach();
            DataStorage::fillRect(*data->GetChannelForWrite(2), r, &v);
        }
        ws->InvalidateLayer(2, 0);
        ws->ApplyPending();
    }
};

TEST(UndoEditTarget, AMoveAcrossATargetChangeShowsTheComposite)
{
    struct Case
    {
        const char* name;
        uint32_t view; // the working channels the user chose at position 4 or 2
        bool fromMask; // start at position 4 (mask target) and undo to 2, else 2 to 4
        std::function<void(WorkSpace&)> move;
        bool targetChanges;
    };
    auto undoTwice = [](WorkSpace& ws) {
        ws.Undo();
        ws.Undo();
    };
    auto redoTwice = [](WorkSpace& ws) {
        ws.Redo();
        ws.Redo();
    };
    auto undoOnce = [](WorkSpace& ws) { ws.Undo(); };
    auto jumpTo2 = [](WorkSpace& ws) {
        ws.UndoTree().SetPosition(0, 2);
        ws.UseUndoPosition();
    };
    const Case cases[] = {
        {"mask view, undo to the pixels target", DataStorage::kLayerMaskBit, true, undoTwice, true},
        {"selection view, undo to the pixels target", 0x8000, true, undoTwice, true},
        {"red alone, undo to the pixels target", 0x4, true, undoTwice, true},
        {"mask view, jump to the pixels target", DataStorage::kLayerMaskBit, true, jumpTo2, true},
        {"alpha view, redo to the mask target", DataStorage::kAlphaMask, false, redoTwice, true},
        {"red alone, redo to the mask target", 0x4, false, redoTwice, true},
        {"mask view, undo within the mask target", DataStorage::kLayerMaskBit, true, undoOnce, false},
        {"red alone, undo within the mask target", 0x4, true, undoOnce, false},
    };
    for (const Case& c : cases) {
        History h;
        WorkSpace& ws = *h.ws;
        if (!c.fromMask)
            jumpTo2(ws);
        ASSERT_EQ(ws.Active().target, c.fromMask ? 1 : 0) << c.name;
        Composite(ws);
        ASSERT_TRUE(ws.SceneGraph()->RequestWorkingChannels(c.view)) << c.name;
        Composite(ws);
        const uint32_t chosen = ws.SceneGraph()->WorkingChannels();
        QSignalSpy spy(&ws, &WorkSpace::WorkSpaceChanges);
        c.move(ws);
        ASSERT_FALSE(spy.isEmpty()) << c.name;
        int word = 0;
        for (const auto& args : spy)
            word |= args.at(0).toInt();
        EXPECT_EQ(ws.Active().ids, std::vector<uint32_t>{2}) << c.name;
        if (c.targetChanges) {
            EXPECT_EQ(ws.Active().target, c.fromMask ? 0 : 1) << c.name;
            EXPECT_EQ(ws.SceneGraph()->WorkingMode(), 1) << c.name;
            EXPECT_EQ(ws.SceneGraph()->WorkingChannels(), DataStorage::kMaskRGB) << c.name;
            EXPECT_EQ(ws.ViewColorFormat() & DataStorage::kColorChannelsMask, DataStorage::kColorsRGB) << c.name;
            EXPECT_EQ(ws.SceneGraph()->ViewOverlayMode(), 4) << c.name;
            EXPECT_TRUE(word & 0x4) << c.name << ": the view sources are reconnected";
        } else {
            EXPECT_EQ(ws.SceneGraph()->WorkingChannels(), chosen) << c.name;
            EXPECT_FALSE(word & 0x4) << c.name;
        }
        EXPECT_EQ(ws.SceneGraph()->WorkingLayerId(), 2u) << c.name;
        EXPECT_TRUE(Composite(ws) == Fresh(ws.Document())) << c.name;
    }
}

} // namespace
