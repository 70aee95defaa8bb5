// The layer selection through the undo history: a selection changed in a
// transaction that writes nothing records no step and leaves the document
// as it was, yet undo, redo and jumps come back to it; a dropped
// transaction gives back the selection of its start where the document
// still holds what the user had selected, and never keeps a mask or a
// selection the restored document lacks.
#include "datastorage/DataChannel.h"
#include "document/DocumentData.h"
#include "document/LayerGroup.h"
#include "document/Selection.h"
#include "document/WorkSpace.h"
#include "document/compose/ComposeTestUtil.h"

#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;

namespace {

constexpr int kW = 40, kH = 30;

// Pixels, settings and order of every layer: what a selection change must
// leave alone.
uint64_t ContentHash(const DocumentData& doc)
{
    Hasher h;
    std::function<void(const LayerGroup&)> walk = [&](const LayerGroup& g) {
        for (const auto& c : g.Children()) {
            h.Value(c->Id());
            h.Value(c->State());
            h.Value(c->Position().x());
            if (const auto& comb = c->Combiner())
                h.Value(comb->Opacity());
            if (c->LayerType() == 1)
                for (uint8_t v : Read<uint8_t>(c->PixelData(), c->PixelData().GetChannelMask()))
                    h.Value(v);
            if (c->LayerType() == 0)
                walk(static_cast<const LayerGroup&>(*c));
        }
    };
    walk(*doc.Root());
    h.Value(int(doc.Selections().size()));
    return h.h;
}

Selection::ptr_t MaskOf(int32_t id)
{
    Selection::ptr_t s(new Selection);
    s->SetId(id);
    s->SetChannel(DataStorage::DataChannel::ptr_t(new DataStorage::DataChannel(QSize(kW, kH), -1)));
    return s;
}

// Layers 1, 2 and 3 at the root, a mask with id 7; layer 1 selected.
std::unique_ptr<WorkSpace> Open()
{
    std::mt19937 rng(Seed() + 90);
    DocumentData::ptr_t doc = NewDocument(kW, kH);
    for (uint32_t id = 1; id <= 3; ++id)
        Root(doc).ChildrenForWrite().push_back(RasterOf(id, RandomRgba(rng, kW, kH, {255, 90}), 0, 0));
    doc->AddSelection(DocumentData::SelectionPtr(MaskOf(7).get()), 0, 0);
    ActiveLayers a;
    a.Select(1);
    doc->SetActiveLayers(a);
    doc->SetActiveSelection(7);
    auto ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);
    ws->SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
    return ws;
}

std::vector<uint32_t> Ids(const WorkSpace& ws) { return ws.Active().ids; }

// Selects `id` the way the layer list does: inside a transaction that
// writes nothing.
void Select(WorkSpace& ws, uint32_t id)
{
    ws.Commit(QStringLiteral("Select"), QString(), 18);
    ActiveLayers a = ws.Active();
    a.Select(id);
    ws.SetActiveLayers(a);
    ws.ApplyPending();
}

// Moves the layer one pixel to the right: one undo step.
void Edit(WorkSpace& ws, uint32_t id)
{
    ws.Commit(QStringLiteral("Move"), QString(), 18);
    auto& doc = ws.DocumentForWrite();
    Layer::ptr_t& l = ws.LayerForWrite(doc, id, 0);
    l->SetPosition(l->Position().x() + 1, l->Position().y());
    ws.InvalidateLayer(id, 0);
    ws.ApplyPending();
}

TEST(UndoSelection, ASelectionChangeAloneRecordsNoStepAndChangesNoContent)
{
    auto ws = Open();
    Edit(*ws, 1);
    const int count = ws->UndoTree().Count(), pos = ws->UndoTree().Position();
    const uint64_t before = ContentHash(*ws->Document());
    Select(*ws, 2);
    EXPECT_EQ(ws->UndoTree().Count(), count);
    EXPECT_EQ(ws->UndoTree().Position(), pos);
    EXPECT_EQ(ContentHash(*ws->Document()), before);
    EXPECT_EQ(Ids(*ws), std::vector<uint32_t>{2});
    EXPECT_EQ(ws->Active().activeSelection, 7);
}

// Each row: a sequence of operations and the selection expected after the
// last one. Selections made between edits belong to the state they were
// made in.
TEST(UndoSelection, UndoRedoAndJumpsComeBackToTheSelectionOfEachState)
{
    struct Case
    {
        const char* name;
        std::function<void(WorkSpace&)> run;
        uint32_t want;
    };
    const Case cases[] = {
        {"undo the edit of a layer selected before it",
         [](WorkSpace& ws) {
             Edit(ws, 1);
             Select(ws, 2);
             Edit(ws, 2);
             ws.Undo();
         },
         2},
        {"undo past the selection to the state before",
         [](WorkSpace& ws) {
             Edit(ws, 1);
             Select(ws, 2);
             Edit(ws, 2);
             ws.Undo();
             ws.Undo();
         },
         1},
        {"selected after undo, then redo and undo again",
         [](WorkSpace& ws) {
             Edit(ws, 1);
             Edit(ws, 1);
             ws.Undo();
             Select(ws, 3);
             ws.Redo();
             ws.Undo();
         },
         3},
        {"selected at the opened state, away and back by jumps",
         [](WorkSpace& ws) {
             Select(ws, 3);
             Edit(ws, 3);
             Select(ws, 2);
             Edit(ws, 2);
             ws.UndoTree().SetPosition(0, 1);
             ws.UseUndoPosition();
         },
         3},
        {"the newest state keeps the selection made in it",
         [](WorkSpace& ws) {
             Edit(ws, 1);
             Select(ws, 2);
             ws.Undo();
             ws.Redo();
         },
         2},
    };
    for (const Case& c : cases) {
        auto ws = Open();
        c.run(*ws);
        EXPECT_EQ(Ids(*ws), std::vector<uint32_t>{c.want}) << c.name;
        EXPECT_EQ(ws->Active().activeSelection, 7) << c.name;
    }
}

TEST(UndoSelection, ADroppedTransactionGivesBackTheSelectionItStartedWith)
{
    struct Case
    {
        const char* name;
        bool addLayer;    // the transaction adds layer 9 and selects it
        bool addMask;     // ... adds mask 8 and makes it the active one
        bool selectOther; // ... selects layer 3, which stays
        uint32_t wantId;
        int32_t wantMask;
    };
    const Case cases[] = {
        {"a new layer selected, then dropped", true, false, false, 1, 7},
        {"a new mask made active, then dropped", false, true, false, 1, 7},
        {"both", true, true, false, 1, 7},
        {"an existing layer selected: the user's choice stays", false, false, true, 3, 7},
    };
    for (const Case& c : cases) {
        auto ws = Open();
        Edit(*ws, 1);
        ws->Commit(QStringLiteral("Dropped"), QString(), 18);
        auto& doc = ws->DocumentForWrite();
        doc.Detach();
        ActiveLayers a = ws->Active();
        if (c.addLayer) {
            std::mt19937 rng(1);
            doc->AddLayer(RasterOf(9, RandomRgba(rng, 4, 4, {255}), 0, 0), 0, 0, 0);
            a.Select(9);
        }
        if (c.addMask) {
            doc->AddSelection(DocumentData::SelectionPtr(MaskOf(8).get()), 0, 0);
            a.activeSelection = 8;
        }
        if (c.selectOther)
            a.Select(3);
        ws->SetActiveLayers(a);
        ws->RevertToUndoPosition();
        EXPECT_EQ(Ids(*ws), std::vector<uint32_t>{c.wantId}) << c.name;
        EXPECT_EQ(ws->Active().activeSelection, c.wantMask) << c.name;
        EXPECT_TRUE(ws->Active().IsValid(*ws->Document())) << c.name;
    }
}

} // namespace
