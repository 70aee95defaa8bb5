// Random edit, undo, redo and jump sequences through a workspace: after
// every operation, and at every position of the final history, the document
// equals (by a hash of layer planes, masks, settings, order and metadata)
// the state a plain model of the history predicts.
#include "ComposeTestUtil.h"

#include "datastorage/DataChannel.h"
#include "document/MetaData.h"
#include "document/WorkSpace.h"

#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;

namespace {

// Drives a real workspace and a small model of its history through the same random steps and
// compares the two by a hash of the document. Generate builds the starting document, Edit changes
// it between Commit and ApplyPending, and HashOf reduces the result to a number that Model::Record
// stores. RunSequence ties them together and checks count, position and hash after each step. Old
// states are asked for long after later edits, so an edit that wrote into data shared with a
// recorded state would show up as a hash mismatch.
constexpr int kW = 70, kH = 50;

void HashSection(Hasher& h, const MetaDataSection& s)
{
    h.Bytes(s.Path().constData(), size_t(s.Path().size()));
    for (const auto& e : s.Entries()) {
        h.Bytes(e.key.constData(), size_t(e.key.size()));
        h.Text(e.value.toString());
    }
    // The count goes in before the recursion and includes null subsections, which add nothing
    // further themselves.
    h.Value(int(s.Subsections().size()));
    for (const auto& sub : s.Subsections())
        if (sub)
            HashSection(h, *sub);
}

void HashLayer(Hasher& h, const Layer& l)
{
    h.Value(l.Id());
    h.Value(l.LayerType());
    h.Text(l.Name());
    h.Value(l.State());
    h.Value(l.Position().x());
    h.Value(l.Position().y());
    h.Value(l.MaskOffset().x());
    h.Value(l.MaskOffset().y());
    h.Value(l.BlendChannels());
    if (const auto& c = l.Combiner()) {
        h.Value(c->Mode());
        h.Value(c->Opacity());
        h.Value(c->FillOpacity());
    }
    if (l.LayerType() == 1) {
        const PixelPlane& p = l.PixelData();
        h.Value(p.Width());
        h.Value(p.Height());
        const uint32_t mask = p.GetChannelMask();
        h.Value(mask);
        // An empty plane adds only its size and channel mask; there are no pixels to read.
        if (p.Width() > 0)
            for (uint8_t v : Read<uint8_t>(p, mask))
                h.Value(v);
    }
    if (const auto& m = l.Mask()) {
        // The mask is a bare channel, so it is wrapped as a plane under index 14 and read back
        // through the matching bit, 1 << 14.
        const PixelPlane mp(*m, 14);
        for (uint8_t v : Read<uint8_t>(mp, 1u << 14))
            h.Value(v);
    } else {
        // A marker for "no mask", so that dropping a mask changes the hash even when the rest of
        // the layer stays the same.
        h.Value(-1);
    }
    if (l.LayerType() == 0) {
        const auto& kids = static_cast<const LayerGroup&>(l).Children();
        // Hashing the number of children first keeps apart trees that hold the same layers in the
        // same order but nest them differently.
        h.Value(int(kids.size()));
        for (const auto& k : kids)
            HashLayer(h, *k);
    }
}

uint64_t HashOf(const DocumentData::ptr_t& doc)
{
    if (!doc)
        return 0;
    Hasher h;
    h.Value(doc->Size().width());
    h.Value(doc->Size().height());
    h.Value(doc->ColorFormat());
    if (doc->Meta() && doc->Meta()->Root())
        HashSection(h, *doc->Meta()->Root());
    HashLayer(h, *doc->Root());
    return h.h;
}

// Builds an opaque full-canvas raster 1, a smaller raster 2 and a group 3 that holds raster 4.
// Edit picks from these four ids, so the two lists must change together.
DocumentData::ptr_t Generate(std::mt19937& rng)
{
    DocumentData::ptr_t doc = NewDocument(kW, kH);
    doc->SetMetaData(MetaData::ptr_t(new MetaData));
    doc->MakeMetaSection("/ZORPA")->SetValue("Note", QStringLiteral("start"));
    Root(doc).ChildrenForWrite().push_back(RasterOf(1, RandomRgba(rng, kW, kH, {255}), 0, 0));
    Root(doc).ChildrenForWrite().push_back(RasterOf(2, RandomRgba(rng, 40, 30, {}), 5, 7, 11, 0.8f));
    Layer::ptr_t grp = GroupOf(3, 2);
    static_cast<LayerGroup&>(*grp).ChildrenForWrite().push_back(RasterOf(4, RandomRgba(rng, 30, 30, {}), 20, 10));
    Root(doc).ChildrenForWrite().push_back(grp);
    return doc;
}

// One edit of the document inside the open transaction.
void Edit(WorkSpace& ws, std::mt19937& rng)
{
    std::uniform_int_distribution<int> coin(0, 99);
    const uint32_t ids[] = {1, 2, 3, 4};
    const uint32_t id = ids[coin(rng) % 4];
    auto& doc = ws.DocumentForWrite();
    const int kind = coin(rng) % 7;
    if (kind == 6) {
        // Detach comes before the write because the history still refers to the document as it
        // was, and its old Note must survive for later comparisons.
        doc.Detach();
        doc->MakeMetaSection("/ZORPA")->SetValue("Note", QString::number(coin(rng)));
        return;
    }
    Layer::ptr_t& layer = ws.LayerForWrite(doc, id, 0);
    ASSERT_TRUE(layer);
    // When kind 0 meets the group there are no pixels to paint; the chain then falls through to
    // the last branch, which renames and rotates instead.
    if (kind == 0 && layer->LayerType() == 1) {
        auto& data = static_cast<RasterLayer&>(*layer).DataForWrite();
        data.Detach();
        const int x = coin(rng) % data->Width(), y = coin(rng) % data->Height();
        const uint8_t v = uint8_t(coin(rng) * 2 + 1);
        DataStorage::fillRect(*data->GetChannelForWrite(2 + coin(rng) % 3),
                              Zorpa::Detail::RectT<int>(x, y, x + 9, y + 5), &v);
    } else if (kind == 1) {
        // The combiner is copied, changed and set anew, since recorded states may share the old
        // one. The opacity covers 0 to 1 with both ends included, as coin yields 0 to 99.
        LayerCombiner::ptr_t c(new LayerCombiner(*layer->Combiner()));
        c->SetOpacity(float(coin(rng)) / 99.0f);
        c->SetMode(coin(rng) < 50 ? 2 : 11);
        layer->SetCombiner(c);
    } else if (kind == 2) {
        layer->SetVisible(!layer->IsVisible());
    } else if (kind == 3) {
        // A new mask, or a stroke into the one there is.
        if (!layer->Mask() || coin(rng) < 30) {
            auto* m = new DataStorage::DataChannel(QSize(kW, kH), -1);
            const uint8_t full = 255;
            DataStorage::fillRect(*m, Zorpa::Detail::RectT<int>(0, 0, kW, kH), &full);
            layer->SetMask(Layer::ChannelPtr(m));
        } else {
            // A stroke goes into a copy of the mask, so undo can still find the earlier mask
            // unchanged. The strip is 13 wide but clipped to the canvas: x = 65 fills columns 65
            // to 69.
            Layer::ChannelPtr m(new DataStorage::DataChannel(*layer->Mask()));
            const uint8_t v = uint8_t(coin(rng));
            const int x = coin(rng) % kW;
            DataStorage::fillRect(*m, Zorpa::Detail::RectT<int>(x, 0, std::min(kW, x + 13), kH), &v);
            layer->SetMask(m);
        }
    } else if (kind == 4) {
        // The horizontal step lies between -4 and 4, the vertical one is 1, so the position
        // changes even when the horizontal step is 0.
        layer->SetPosition(layer->Position().x() + coin(rng) % 9 - 4, layer->Position().y() + 1);
    } else {
        // Rename, then rotate the root's children (the holder of the layer
        // may move with them).
        layer->SetName(QStringLiteral("moved %1").arg(coin(rng)));
        auto& kids = static_cast<LayerGroup&>(*doc->RootForWrite()).ChildrenForWrite();
        // Held by value: the copy keeps the layer alive through the erase, which a reference into
        // the list would not do.
        const Layer::ptr_t first = kids.front();
        kids.erase(kids.begin());
        kids.push_back(first);
    }
}

// The history as hashes: [checkpoint, opened, changes...], the position,
// and the step limit on changes.
struct Model
{
    std::vector<uint64_t> states;
    std::vector<std::string> names;
    // Index of the current state; it starts at the opened state, with the checkpoint below it at
    // 0.
    int pos = 1;
    // A value of zero or less means no limit.
    int limit = -1;

    // Predicts what a committed edit does to the history: cut the redo tail, replace the current
    // step on a merge, drop the oldest changes over the limit, then append. The order matters, as
    // a merge frees a place before the limit is tested.
    void Record(uint64_t h, const std::string& name, bool merge)
    {
        // The checkpoint and the opened state are never dropped.
        states.resize(size_t(std::max(pos, 1)) + 1);
        names.resize(states.size());
        // A merge replaces the current step only if that step is a change (index 2 or higher) with
        // the same name; otherwise it is recorded like a plain edit.
        if (merge && pos >= 2 && names[size_t(pos)] == name) {
            states.pop_back();
            names.pop_back();
        }
        if (limit > 0 && int(states.size()) - 2 >= limit) {
            // Makes room for the state about to be pushed. With limit 3 and five states, three of
            // them changes, drop is 5 - 2 - 3 + 1 = 1: the change at index 2 goes and the push
            // brings the size back to five.
            const size_t drop = states.size() - 2 - size_t(limit) + 1;
            states.erase(states.begin() + 2, states.begin() + 2 + long(drop));
            names.erase(names.begin() + 2, names.begin() + 2 + long(drop));
        }
        states.push_back(h);
        names.push_back(name);
        pos = int(states.size()) - 1;
    }
};

void RunSequence(uint32_t seed, int limit)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> coin(0, 99);
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.UndoTree().SetLimit(limit);
    const DocumentData::ptr_t start = Generate(rng);
    ws.SetDocuments({{start, QStringLiteral("loaded")}}, -1, QStringLiteral("loaded"), false);
    Model model;
    model.limit = limit;
    // Checkpoint and opened state are the same document at the start, hence the same hash twice.
    model.states = {HashOf(start), HashOf(start)};
    model.names = {"loaded", "Open"};
    const char* names[] = {"Paint", "Opacity", "Move"};

    for (int op = 0; op < 60; ++op) {
        // One draw chooses the operation: of 100 values, 50 edit, 8 edit and revert, 5 commit
        // nothing, 17 undo, 12 redo and 8 jump.
        const int r = coin(rng);
        std::string what;
        if (r < 50) {
            const bool merge = coin(rng) < 30;
            const std::string name = names[coin(rng) % 3];
            what = "edit " + name + (merge ? " merged" : "");
            // 0x32 is 18 (0x12) with the merge bit 0x20 added.
            ws.Commit(QString::fromStdString(name), QString(), merge ? 0x32 : 18);
            Edit(ws, rng);
            ws.ApplyPending();
            model.Record(HashOf(ws.Document()), name, merge);
        } else if (r < 58) {
            what = "reverted edit";
            ws.Commit(QStringLiteral("Dropped"), QString(), 18);
            Edit(ws, rng);
            // Nothing is recorded in the model, so the checks below require count, position and
            // hash to be as they were before the edit.
            ws.RevertToUndoPosition();
        } else if (r < 63) {
            what = "empty transaction";
            const DocumentData* before = ws.Document().get();
            ws.Commit(QStringLiteral("Nothing"), QString(), 18);
            ws.ApplyPending();
            // Compares addresses, not hashes: a transaction without writes must leave the very
            // same document object in place.
            EXPECT_EQ(ws.Document().get(), before);
        } else if (r < 80) {
            what = "undo";
            // Undo stops at the opened state, index 1. The checkpoint below it is reached only by
            // a jump.
            EXPECT_EQ(ws.Undo(), model.pos > 1);
            if (model.pos > 1)
                --model.pos;
        } else if (r < 92) {
            what = "redo";
            const bool can = model.pos + 1 < int(model.states.size());
            EXPECT_EQ(ws.Redo(), can);
            if (can)
                ++model.pos;
        } else {
            const int to = coin(rng) % int(model.states.size());
            what = "jump to " + std::to_string(to);
            ASSERT_TRUE(ws.UndoTree().SetPosition(0, to));
            // SetPosition moves the position in the tree; this call then brings the workspace's
            // document in line with it, so the two belong together.
            ws.UseUndoPosition();
            model.pos = to;
        }
        ASSERT_FALSE(ws.InTransaction());
        ASSERT_EQ(ws.UndoTree().Count(), int(model.states.size())) << "seed " << seed << " op " << op << ": " << what;
        ASSERT_EQ(ws.UndoTree().Position(), model.pos) << "seed " << seed << " op " << op << ": " << what;
        ASSERT_EQ(HashOf(ws.Document()), model.states[size_t(model.pos)])
            << "seed " << seed << " op " << op << ": " << what;
    }
    // Every position of the final history, newest first, and the base.
    for (int i = int(model.states.size()) - 1; i >= -1; --i) {
        ASSERT_TRUE(ws.UndoTree().SetPosition(0, i));
        ws.UseUndoPosition();
        // Position -1, the base, and position 0 are both expected to show the opened state,
        // states[1]; the checkpoint's hash equals it.
        EXPECT_EQ(HashOf(ws.Document()), model.states[size_t(std::max(i, 1))]) << "seed " << seed << " position " << i;
    }
}

TEST(UndoHistory, EveryPositionOfRandomSequencesRestoresTheDocument)
{
    const uint32_t base = Seed();
    for (uint32_t k = 0; k < 6; ++k)
        RunSequence(base + k, -1);
}

TEST(UndoHistory, RandomSequencesUnderAStepLimit)
{
    const uint32_t base = Seed() + 100;
    // The limits run 1, 3, 5, 1, 3, 5. The smallest one forces a drop on nearly every recorded
    // edit.
    for (uint32_t k = 0; k < 6; ++k)
        RunSequence(base + k, 1 + int(k % 3) * 2);
}

TEST(UndoHistory, OpenedStatesBecomeCheckpointsWithGeneratedNames)
{
    struct Case
    {
        std::vector<const char*> names;
        // Expected step names, oldest first. An unnamed last document is itself the "Open" step,
        // so counts match; after a named last document an extra "Open" step follows, giving three
        // steps for two documents in the third case.
        std::vector<const char*> steps;
    };
    for (const Case& c : {Case{{"Before crop", "", ""}, {"Before crop", "State 1", "Open"}},
                          Case{{"Shot 7", "", "Shot 2", ""}, {"Shot 7", "State 8", "Shot 2", "Open"}},
                          Case{{"$AUTO_SAVE$", "last"}, {"Auto Save", "last", "Open"}}}) {
        std::mt19937 rng(Seed());
        std::vector<std::pair<DocumentData::ptr_t, QString>> list;
        for (const char* n : c.names)
            list.emplace_back(Generate(rng), QString::fromUtf8(n));
        WorkSpace ws(int(QThread::NormalPriority), false);
        ws.SetDocuments(list, -1, QStringLiteral("file"), false);
        const UndoRedoTree& tree = ws.UndoTree();
        std::vector<std::string> steps;
        for (int i = 0; i < tree.Count(); ++i)
            steps.push_back(tree.StepAt(i).name.toStdString());
        EXPECT_EQ(steps, std::vector<std::string>(c.steps.begin(), c.steps.end())) << c.names.front();
        EXPECT_EQ(tree.Position(), tree.Count() - 1);
        EXPECT_EQ(HashOf(ws.Document()), HashOf(list.back().first));
        // Loaded checkpoints are not undo steps, so there is nothing to undo right after opening.
        EXPECT_FALSE(ws.Undo());
        // A checkpoint is reached by moving the position.
        ASSERT_TRUE(ws.UndoTree().SetPosition(0, 0));
        ws.UseUndoPosition();
        EXPECT_EQ(ws.Document().get(), list.front().first.get());
    }
}

} // namespace
