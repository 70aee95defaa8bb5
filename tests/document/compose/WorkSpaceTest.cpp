// Workspace transactions: the write accessors' guard, the busy stack, the
// change word, revert and undo restoring documents bit for bit.
#include "ComposeTestUtil.h"

#include "datastorage/DataChannel.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;

namespace {

// Checks a workspace's rules for changing documents on a small two-layer document. Loaded opens it
// in a fresh workspace; a test then calls Commit to start a transaction, obtains writable parts
// through DocumentForWrite and LayerForWrite, and ends with ApplyPending or RevertToUndoPosition.
// Signal spies count the change words sent out on the way. Comparing document addresses shows
// whether the recorded object itself came back, and comparing pixels shows whether an edit leaked
// into it.
DocumentData::ptr_t SmallDocument()
{
    std::mt19937 rng(Seed());
    DocumentData::ptr_t doc = NewDocument(96, 80);
    Root(doc).ChildrenForWrite().push_back(RasterOf(1, RandomRgba(rng, 96, 80, {255}), 0, 0));
    Root(doc).ChildrenForWrite().push_back(RasterOf(2, RandomRgba(rng, 50, 40, {}), 10, 20, 11, 0.7f));
    return doc;
}

std::unique_ptr<WorkSpace> Loaded()
{
    auto ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);
    ws->SetDocuments({{SmallDocument(), QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
    return ws;
}

using WorkSpaceDeathTest = ::testing::Test;

TEST_F(WorkSpaceDeathTest, WriteAccessorsOutsideATransactionStopTheProcess)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The block runs in a child process, which is why each one loads its own workspace; the parent
    // only checks that the child died with this message.
    EXPECT_DEATH(
        {
            auto ws = Loaded();
            ws->DocumentForWrite();
        },
        "Attempt change document outside transaction");
    // ApplyPending closes the transaction, so write access that was allowed after Commit must be
    // refused again.
    EXPECT_DEATH(
        {
            auto ws = Loaded();
            ws->Commit(QStringLiteral("a"), QString(), 5);
            ws->ApplyPending();
            ws->DocumentForWrite();
        },
        "Attempt change document outside transaction");
    // LayerForWrite is guarded like the others.
    EXPECT_DEATH(
        {
            auto ws = Loaded();
            DocumentData::ptr_t holder = ws->Document();
            ws->LayerForWrite(holder, 1, 0);
        },
        "Attempt change document outside transaction");
    EXPECT_DEATH(
        {
            auto ws = Loaded();
            ws->EffectForWrite(1, 0);
        },
        "Attempt change document outside transaction");
}

TEST(WorkSpace, BusyStackTable)
{
    WorkSpace ws(int(QThread::NormalPriority), false);
    QSignalSpy busy(&ws, &WorkSpace::WorkSpaceBusyChanged);
    ws.ChangeBusyState(true, 18);
    ws.ChangeBusyState(true, 5);
    ws.ChangeBusyState(true, 9);
    // The effective state is not simply the top of the stack: 5 wins over the later 9, and once 5
    // is taken out from the middle, 9 wins over 18.
    EXPECT_EQ(ws.EffectiveBusyState(), 5);
    busy.clear();
    ws.ChangeBusyState(false, 5);
    EXPECT_EQ(ws.BusyStates(), (std::vector<int>{18, 9}));
    EXPECT_EQ(ws.EffectiveBusyState(), 9);
    EXPECT_EQ(busy.count(), 1);
    ws.ChangeBusyState(false, 9);
    busy.clear();
    ws.ChangeBusyState(false, 7); // not on the stack: the top goes
    EXPECT_TRUE(ws.BusyStates().empty());
    EXPECT_EQ(busy.count(), 1);
    ws.ChangeBusyState(false, 0); // empty: nothing
    EXPECT_TRUE(ws.BusyStates().empty());
}

TEST(WorkSpace, BusyScopeRestoresTheStack)
{
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.ChangeBusyState(true, 5);
    {
        // With 5 in effect the scope pushes 9 and removes it on leaving, so the inner braces are
        // needed to see both stacks.
        BusyScope scope(&ws, true);
        EXPECT_EQ(ws.BusyStates(), (std::vector<int>{5, 9}));
    }
    EXPECT_EQ(ws.BusyStates(), (std::vector<int>{5}));
    // Leaving a refresh (effective state 9) takes 9 off and puts it back.
    WorkSpace live(int(QThread::NormalPriority), false);
    live.ChangeBusyState(true, 18);
    live.ChangeBusyState(true, 9);
    {
        BusyScope scope(&live, false);
        EXPECT_EQ(live.BusyStates(), (std::vector<int>{18}));
    }
    EXPECT_EQ(live.BusyStates(), (std::vector<int>{18, 9}));
    // Effective state 18 (even) on top of nothing odd: the scope stays out.
    WorkSpace other(int(QThread::NormalPriority), false);
    other.ChangeBusyState(true, 18);
    {
        BusyScope scope(&other, true);
        EXPECT_EQ(other.BusyStates(), (std::vector<int>{18}));
    }
    EXPECT_EQ(other.BusyStates(), (std::vector<int>{18}));
}

TEST(WorkSpace, CommitPushesTheBusyCodeWithoutTheMergeBit)
{
    auto ws = Loaded();
    ws->Commit(QStringLiteral("merge"), QString(), 0x32);
    // 0x32 without the merge bit 0x20 is 0x12, the same code as a plain commit with 18.
    EXPECT_EQ(ws->BusyStates(), (std::vector<int>{0x12}));
    EXPECT_TRUE(ws->InTransaction());
    ws->RevertToUndoPosition();
    EXPECT_TRUE(ws->BusyStates().empty());
}

TEST(WorkSpace, ChangeWordCollectsPreviewsAndFlushes)
{
    auto ws = Loaded();
    QSignalSpy changes(ws.get(), &WorkSpace::WorkSpaceChanges);
    // This bit is only collected; it waits in the pending word until a later call flushes it.
    ws->NotifyChanges(0x80);
    EXPECT_EQ(changes.count(), 0);
    ws->NotifyChanges(0x1);
    ws->NotifyChanges(0x400000);
    EXPECT_EQ(changes.count(), 0);
    // The mask 0x500003 includes 0x1 and 0x400000, the two bits just sent, while 0x80 must still
    // be waiting.
    EXPECT_EQ(ws->PendingChanges() & 0x500003, 0); // 0x1 and the preview bit cleared
    EXPECT_TRUE(ws->PendingChanges() & 0x80);
    ws->NotifyChanges(0x200000);
    ASSERT_EQ(changes.count(), 1);
    const int word = changes.takeFirst().at(0).toInt();
    // 0x200000 triggers the flush and carries the collected 0x80 along, so one signal holds both
    // bits.
    EXPECT_EQ(word & 0x200080, 0x200080);
    EXPECT_EQ(ws->PendingChanges(), 0);
    ws->NotifyChanges(0x4010);
    ASSERT_EQ(changes.count(), 1);
    const int w2 = changes.takeFirst().at(0).toInt();
    // 0x4010 flushes by itself and arrives widened: 0x2047f0 also has 0x200000 and 0x7e0, which
    // the caller did not pass.
    EXPECT_EQ(w2 & 0x2047f0, 0x2047f0);
    ws->NotifyChanges(0);
    ws->NotifyChanges(0x1000000);
    EXPECT_EQ(changes.count(), 0);
}

TEST(WorkSpace, RevertWithoutWritesKeepsTheDocumentAndEmitsNothing)
{
    auto ws = Loaded();
    const DocumentData* before = ws->Document().get();
    QSignalSpy changes(ws.get(), &WorkSpace::WorkSpaceChanges);
    ws->Commit(QStringLiteral("nothing"), QString(), 18);
    // No write accessor was called, so there is no replacement document to discard and nothing to
    // report.
    ws->RevertToUndoPosition();
    EXPECT_EQ(ws->Document().get(), before);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(ws->InTransaction());
}

TEST(WorkSpace, RevertDropsTheEditsAndReportsTheReplacement)
{
    auto ws = Loaded();
    const auto pixels =
        Read<uint8_t>(ws->CompositeImage(Zorpa::Document::Detail::kValidateSync), DataStorage::kMaskRGB);
    const DocumentData* before = ws->Document().get();
    QSignalSpy changes(ws.get(), &WorkSpace::WorkSpaceChanges);
    ws->Commit(QStringLiteral("paint"), QString(), 18);
    auto& doc = ws->DocumentForWrite();
    Layer::ptr_t& l = ws->LayerForWrite(doc, 2, 0);
    auto& data = static_cast<RasterLayer&>(*l).DataForWrite();
    // Detaching gives the edit its own pixels; otherwise the fill would also change the document
    // held in before, and the final comparison would fail.
    data.Detach();
    const uint8_t v = 3;
    DataStorage::fillRect(*data->GetChannelForWrite(2), data->Bounds(), &v);
    ws->NotifyChanges(0x400000);
    // Shows that the edit reached the composite. Without this, the equality after the revert would
    // prove nothing.
    EXPECT_NE(Read<uint8_t>(ws->CompositeImage(Zorpa::Document::Detail::kValidateSync), DataStorage::kMaskRGB), pixels);
    ws->RevertToUndoPosition();
    EXPECT_EQ(ws->Document().get(), before);
    // The single signal comes from the revert; the preview notification above sent none.
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.takeFirst().at(0).toInt() & 0x224011, 0x224011);
    EXPECT_EQ(Read<uint8_t>(ws->CompositeImage(Zorpa::Document::Detail::kValidateSync), DataStorage::kMaskRGB), pixels);
}

TEST(WorkSpace, SetDocumentsWithAnEmptyListLeavesNothing)
{
    auto ws = Loaded();
    QSignalSpy changes(ws.get(), &WorkSpace::WorkSpaceChanges);
    ws->SetDocuments({}, -1, QString(), false);
    // The document that was loaded before is gone too, and its removal is not signalled.
    EXPECT_FALSE(ws->Document());
    EXPECT_EQ(changes.count(), 0);
}

// Every undo position gives back the document object it recorded, and with
// it the same pixels, masks and settings.
TEST(WorkSpace, UndoAndRedoRestoreEveryPosition)
{
    auto ws = Loaded();
    std::mt19937 rng(Seed());
    // The addresses serve for identity checks only. Entry 0 is the opened document and entry k the
    // result of the k-th step.
    std::vector<const DocumentData*> states{ws->Document().get()};
    std::vector<std::vector<uint8_t>> layerPixels{
        Read<uint8_t>(ws->Document()->FindLayer(2)->PixelData(), DataStorage::kMaskRGB)};
    for (int i = 0; i < 6; ++i) {
        ws->Commit(QStringLiteral("step"), QString(), 18);
        auto& doc = ws->DocumentForWrite();
        Layer::ptr_t& l = ws->LayerForWrite(doc, 2, 0);
        auto& data = static_cast<RasterLayer&>(*l).DataForWrite();
        data.Detach();
        const uint8_t v = uint8_t(rng());
        // Strips are 9 wide and start 5 apart, so neighbours overlap by 4 columns, and a step also
        // overwrites part of the one before it.
        DataStorage::fillRect(*data->GetChannelForWrite(3), Zorpa::Detail::RectT<int>(i * 5, 0, i * 5 + 9, 30), &v);
        LayerCombiner::ptr_t c(new LayerCombiner(*l->Combiner()));
        c->SetOpacity(float(i) / 6.0f);
        l->SetCombiner(c);
        ws->ApplyPending();
        states.push_back(ws->Document().get());
        layerPixels.push_back(Read<uint8_t>(ws->Document()->FindLayer(2)->PixelData(), DataStorage::kMaskRGB));
    }
    for (int k = int(states.size()) - 2; k >= 0; --k) {
        ASSERT_TRUE(ws->Undo());
        EXPECT_EQ(ws->Document().get(), states[size_t(k)]);
        EXPECT_EQ(Read<uint8_t>(ws->Document()->FindLayer(2)->PixelData(), DataStorage::kMaskRGB),
                  layerPixels[size_t(k)]);
        // State k was made by the loop pass i = k - 1, hence the opacity (k - 1) / 6; state 0
        // keeps the 0.7 that SmallDocument gave layer 2.
        EXPECT_FLOAT_EQ(ws->Document()->FindLayer(2)->Combiner()->Opacity(), k == 0 ? 0.7f : float(k - 1) / 6.0f);
    }
    // Six steps were undone and the opened state is current, so a seventh undo is refused.
    EXPECT_FALSE(ws->Undo());
    for (size_t k = 1; k < states.size(); ++k) {
        ASSERT_TRUE(ws->Redo());
        EXPECT_EQ(ws->Document().get(), states[k]);
    }
    EXPECT_FALSE(ws->Redo());
}

TEST(WorkSpace, FilterStateFollowsFlushedWords)
{
    auto ws = Loaded();
    ws->SetFilterActive(true);
    EXPECT_EQ(ws->FilterState(), 0);
    // The state moves with the flushed word, not with activation: 0x280000 contains 0x80000 and
    // leads to state 1, while 0x228000 below leads to state 2.
    ws->NotifyChanges(0x280000);
    EXPECT_EQ(ws->FilterState(), 1);
    ws->SetFilterActive(true);
    ws->NotifyChanges(0x228000);
    EXPECT_EQ(ws->FilterState(), 2);
    ws->SetFilterActive(true);
    QSignalSpy changes(ws.get(), &WorkSpace::WorkSpaceChanges);
    // Sends the word 0x80000 alone, without the 0x200000 used above, and brings state 2 back to 1.
    ws->EmitRemove_NIG_Filter();
    EXPECT_EQ(ws->FilterState(), 1);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.takeFirst().at(0).toInt(), 0x80000);
}

} // namespace
