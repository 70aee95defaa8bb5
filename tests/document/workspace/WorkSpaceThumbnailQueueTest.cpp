// Thumbnails requested by the workspace: queued on load, served after a
// validation (jobs or immediate pictures), passed on to later undo states,
// and looked up through the undo history.
#include "document/Layer.h"
#include "document/LayerGroup.h"
#include "document/LayerThumbnails.h"
#include "document/SceneGraph.h"
#include "document/Selection.h"
#include "document/SmartObjectLayer.h"
#include "document/WorkSpace.h"
#include "document/compose/ComposeTestUtil.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;
using Record = Zorpa::Document::Detail::cSceneGraph::ThumbnailRecord;

namespace {

// Runs a real workspace and follows thumbnail requests as (kind, id) pairs, from the scene graph's
// queue to the ThumbnailReady signal. Loaded connects to that signal before it loads the document,
// so its ready list starts with the load, while Queue() shows what still waits. A test usually
// loads TwoLayers, triggers a validation or calls ProcessThumbnailRequests, then calls Finish
// before it compares the lists, because rendered pictures arrive from another thread. The history
// tests build undo states with FourStates, and some hand a finished request straight to
// SignalFromThumbnailThread instead of rendering one.
struct Loaded
{
    WorkSpace ws{int(QThread::NormalPriority), true};
    std::vector<std::pair<int, int>> ready;
    explicit Loaded(const DocumentData::ptr_t& doc)
    {
        QObject::connect(&ws, &WorkSpace::ThumbnailReady, [this](int k, int id) { ready.emplace_back(k, id); });
        ws.SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
    }
    void Finish()
    {
        // Both steps are needed: the wait lets the render jobs end, and the extra event pass
        // delivers what was still posted to this thread, so ready is complete when a test reads
        // it.
        ws.ThumbnailRenderer()->WaitWhileBusy(QEventLoop::AllEvents);
        QCoreApplication::processEvents();
    }
    std::vector<std::pair<int, int>> Queue()
    {
        // Keeps the queue's order, since the tests compare the order of waiting requests as well
        // as their presence.
        std::vector<std::pair<int, int>> q;
        for (const Record& r : ws.SceneGraph()->ThumbnailQueue())
            q.emplace_back(r.kind, r.id);
        return q;
    }
};

DocumentData::ptr_t TwoLayers()
{
    DocumentData::ptr_t doc = NewDocument(128, 64);
    // The fixed seed gives the same pixels on every run and in every document made here. Layer 1
    // fills the 128 x 64 canvas; layer 7 covers x 10 to 39 and y 10 to 29, so (0, 0) and (5, 5)
    // lie outside it, which the pixel checks below depend on.
    std::mt19937 rng(5);
    Root(doc).ChildrenForWrite().push_back(RasterOf(1, RandomRgba(rng, 128, 64, {255}), 0, 0));
    Root(doc).ChildrenForWrite().push_back(RasterOf(7, RandomRgba(rng, 30, 20, {255}), 10, 10));
    return doc;
}

TEST(WorkSpaceThumbnailQueue, LoadingQueuesMissingPicturesAndAValidationServesThem)
{
    Loaded l(TwoLayers());
    // The document first (the root is met first), then each layer.
    EXPECT_EQ(l.Queue(), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 7}}));
    // Bit 0x10 tells that thumbnail requests are waiting; it has to drop again once the queue is
    // served.
    EXPECT_TRUE(l.ws.ViewUpdates() & 0x10);
    l.ws.CompositeImage(2); // a synchronous validation
    l.Finish();
    EXPECT_TRUE(l.Queue().empty());
    EXPECT_FALSE(l.ws.ViewUpdates() & 0x10);
    // Sorted because the order in which pictures are reported is not part of what is checked,
    // unlike the queue order above.
    std::sort(l.ready.begin(), l.ready.end());
    EXPECT_EQ(l.ready, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 7}}));
    const auto& doc = l.ws.Document();
    for (uint32_t id : {0u, 1u, 7u}) {
        // Id 0 means the document itself, whose picture is kept on the root group.
        const Layer* layer = id ? doc->FindLayer(id).get() : doc->Root();
        ASSERT_EQ(layer->Thumbnails(false).size(), 1u) << id;
        const QString stamp = layer->Thumbnails(false)[0].text(QStringLiteral("Thumbnail"));
        EXPECT_TRUE(stamp.startsWith(QStringLiteral("Thumbnail_"))) << id;
        // The id sits between the last colon and the @, so layer 7's stamp must contain ":7@".
        EXPECT_TRUE(stamp.contains(QStringLiteral(":%1@").arg(id))) << stamp.toStdString();
    }
    // The document's picture is the composite: its top-left pixel is the
    // opaque bottom layer's.
    const QImage& pic = doc->Root()->Thumbnails(false)[0];
    EXPECT_EQ(pic.size(), QSize(128, 64));
    const QColor c = pic.pixelColor(0, 0);
    // Layer 1 starts at (0, 0), so its first stored pixel is the one under the picture's corner.
    // The tolerance of 1 leaves room for rounding.
    const auto px = Read<uint8_t>(doc->FindLayer(1)->PixelData(), DataStorage::kMaskRGB);
    EXPECT_NEAR(c.red(), px[0], 1);
    EXPECT_NEAR(c.green(), px[1], 1);
    EXPECT_EQ(c.alpha(), 255);
}

TEST(WorkSpaceThumbnailQueue, RequestsWaitInOrderUntilTheGraphIsValid)
{
    Loaded l(TwoLayers());
    const DocumentData* doc = l.ws.Document().get();
    // Guards the premise: with state 4, a valid graph, the requests could be served at once and
    // the waiting would go untested.
    ASSERT_NE(l.ws.SceneGraph()->State(), 4);
    l.ws.ProcessThumbnailRequests(doc);
    // The document request waits, and the layer requests of the same
    // document wait behind it, in order.
    EXPECT_EQ(l.Queue(), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 7}}));
    EXPECT_TRUE(l.ws.ViewUpdates() & 0x10);
    EXPECT_TRUE(l.ready.empty());
}

TEST(WorkSpaceThumbnailQueue, OtherDocumentsAreDroppedOrServedFromTheirOwnPixels)
{
    Loaded l(TwoLayers());
    l.ws.CompositeImage(2);
    l.Finish();
    // Forgets the pictures reported for the loaded document, so that only those of the other one
    // are compared.
    l.ready.clear();
    // The queue is given raw pointers to this document, so it must stay alive until Finish() has
    // returned.
    DocumentData::ptr_t other = TwoLayers();
    l.ws.SceneGraph()->QueueThumbnails(other.get(), 0, 2);
    l.ws.SceneGraph()->QueueThumbnails(other.get(), 7, 4);
    l.ws.ProcessThumbnailRequests(l.ws.Document().get());
    l.Finish();
    EXPECT_TRUE(l.Queue().empty());
    EXPECT_EQ(l.ready, (std::vector<std::pair<int, int>>{{0, 7}}));
    EXPECT_TRUE(other->Root()->Thumbnails(false).empty()); // dropped
    ASSERT_EQ(other->FindLayer(7)->Thumbnails(false).size(), 1u);
    // Framed by the document: the layer's first pixel lands at (10, 10).
    const QImage& pic = other->FindLayer(7)->Thumbnails(false)[0];
    const auto px = Read<uint8_t>(other->FindLayer(7)->PixelData(), DataStorage::kMaskRGB);
    // The picture has the document's scale here, so no conversion is needed: (10, 10) is the
    // layer's first pixel and (5, 5) is outside it, hence transparent.
    EXPECT_NEAR(pic.pixelColor(10, 10).red(), px[0], 1);
    EXPECT_EQ(pic.pixelColor(5, 5).alpha(), 0);
}

TEST(WorkSpaceThumbnailQueue, EmptyObjectsGetAPictureAtOnce)
{
    DocumentData::ptr_t doc = NewDocument(32, 32);
    // A raster layer without pixels and, below, a selection without a channel: neither has
    // anything to render.
    RasterLayer::ptr_t empty(new RasterLayer);
    empty->SetId(3);
    empty->SetName(QStringLiteral("empty"));
    Root(doc).ChildrenForWrite().push_back(Layer::ptr_t(empty.get()));
    Selection::ptr_t sel(new Selection);
    sel->SetId(4);
    doc->AddSelection(DocumentData::SelectionPtr(sel.get()), 0, 0);
    Loaded l(doc);
    // Loading queued requests of its own; they are removed so that the two below are the only ones
    // served.
    l.ws.SceneGraph()->ThumbnailQueue().clear();
    l.ws.SceneGraph()->QueueThumbnails(l.ws.Document().get(), 3, 4);
    l.ws.SceneGraph()->QueueThumbnail(3, l.ws.Document().get(), 4);
    // A null current document does not matter here, as each request was queued with its own
    // document.
    l.ws.ProcessThumbnailRequests(nullptr);
    // Served during the call, with no thread job.
    EXPECT_EQ(l.ready, (std::vector<std::pair<int, int>>{{0, 3}, {3, 4}}));
    EXPECT_EQ(l.ws.Document()->FindLayer(3)->Thumbnails(false).size(), 1u);
    EXPECT_TRUE(l.Queue().empty());
}

TEST(WorkSpaceThumbnailQueue, NothingIsQueuedWithoutThumbnails)
{
    // The same load as in the other tests but with the second constructor argument false, which is
    // what keeps the queue empty.
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SetDocuments({{TwoLayers(), QStringLiteral("d")}}, -1, QStringLiteral("d"), false);
    EXPECT_TRUE(ws.SceneGraph()->ThumbnailQueue().empty());
    EXPECT_FALSE(ws.ViewUpdates() & 0x10);
}

// Four states, each with its own copy of layer 7.
void FourStates(WorkSpace& ws)
{
    // Three commits on top of the loaded state make four, with opacities 0.9, 0.8 and 0.7. Each
    // pass must write between Commit and ApplyPending, and going through LayerForWrite is what
    // gives the state its own layer 7.
    for (int i = 0; i < 3; ++i) {
        ws.Commit(QStringLiteral("opacity"), QString(), 5);
        auto& l = ws.LayerForWrite(ws.DocumentForWrite(), 7, 0);
        // The combiner is copied and replaced, not changed in place, because earlier states may
        // still hold the old one.
        LayerCombiner::ptr_t c(new LayerCombiner(*l->Combiner()));
        c->SetOpacity(0.9f - 0.1f * float(i));
        l->SetCombiner(c);
        ws.ApplyPending();
    }
}

TEST(WorkSpaceThumbnailQueue, FinishedPicturesPassToLaterStatesUntilANewerOne)
{
    Loaded l(TwoLayers());
    l.ws.SceneGraph()->ThumbnailQueue().clear();
    FourStates(l.ws);
    std::vector<DocumentData::ptr_t> states;
    // Starts at -1, the position before the first step, so that the loaded state is collected too.
    // The list holds owning pointers, which keeps the raw ones in the request below valid.
    for (int i = -1; i < l.ws.UndoTree().Count(); ++i) {
        l.ws.UndoTree().SetPosition(i);
        states.push_back(l.ws.UndoTree().StepAtPosition().document);
    }
    ASSERT_GE(states.size(), 4u);
    const size_t n = states.size();
    // The last state already holds a newer picture.
    QImage newer(4, 4, QImage::Format_ARGB32);
    newer.fill(Qt::red);
    // The number after the @ is the stamp's serial; this one is large so that it counts as newer
    // than the stamp made for the request below.
    states[n - 1]->SetThumbnail(0, 7, newer, QStringLiteral("Thumbnail_1:2:7@2000000000"));
    ThumbnailRequest r;
    r.kind = 0;
    // The request belongs to the earliest of the last four states. With four states that is index
    // 0: the picture must reach 0, 1 and 2 and leave index 3 alone.
    r.document = states[n - 4].get();
    r.target = states[n - 4].get();
    r.id = 7;
    r.stamp = states[n - 4]->MakeThumbnailStamp(states[n - 4]->FindLayer(7)->Tag(), 7);
    r.image = QImage(8, 8, QImage::Format_ARGB32);
    r.image.fill(Qt::blue);
    // Called directly in the renderer's place, so the result is there on return and no Finish() is
    // needed.
    l.ws.SignalFromThumbnailThread(0, &r);
    EXPECT_EQ(l.ready, (std::vector<std::pair<int, int>>{{0, 7}}));
    for (size_t i = n - 4; i < n - 1; ++i) {
        const auto& pics = states[i]->FindLayer(7)->Thumbnails(false);
        ASSERT_EQ(pics.size(), 1u) << i;
        EXPECT_EQ(pics[0].text(QStringLiteral("Thumbnail")), r.stamp) << i;
    }
    EXPECT_EQ(states[n - 1]->FindLayer(7)->Thumbnails(false)[0].text(QStringLiteral("Thumbnail")),
              QStringLiteral("Thumbnail_1:2:7@2000000000"));
}

TEST(WorkSpaceThumbnailQueue, RenderThumbnailLooksBackThroughTheHistory)
{
    Loaded l(TwoLayers());
    l.ws.SceneGraph()->ThumbnailQueue().clear();
    QImage pic(6, 6, QImage::Format_ARGB32);
    pic.fill(Qt::green);
    const QString stamp = QStringLiteral("Thumbnail_a:b:7@5");
    l.ws.Document()->SetThumbnail(0, 7, pic, stamp);
    FourStates(l.ws);
    // The layer copies of later states carry the picture along; drop it in
    // the current one so that only the history has it.
    l.ws.Commit(QStringLiteral("x"), QString(), 5);
    auto& layer = l.ws.LayerForWrite(l.ws.DocumentForWrite(), 7, 0);
    // A null image removes the layer's picture, which the assertion after ApplyPending confirms.
    layer->DrawThumbnail(QImage(), false, QString());
    l.ws.ApplyPending();
    ASSERT_TRUE(l.ws.Document()->FindLayer(7)->Thumbnails(false).empty());
    QImage out;
    // The matching stamp proves that the old picture was found in the history, since a newly
    // rendered one would carry another stamp.
    l.ws.RenderThumbnail(0, 7, out, 6);
    EXPECT_EQ(out.text(QStringLiteral("Thumbnail")), stamp);

    // An empty selection: a 1 x 1 picture carrying a fresh stamp.
    l.ws.Commit(QStringLiteral("sel"), QString(), 5);
    Selection::ptr_t sel(new Selection);
    sel->SetId(9);
    auto& d = l.ws.DocumentForWrite();
    d.Detach();
    d->AddSelection(DocumentData::SelectionPtr(sel.get()), 0, 0);
    l.ws.ApplyPending();
    QImage s;
    l.ws.RenderThumbnail(3, 9, s, 32);
    EXPECT_EQ(s.size(), QSize(1, 1));
    // Checks that the serial read from the stamp is the number that ends it: "Thumbnail_a:b:7@5"
    // would give 5.
    EXPECT_TRUE(
        s.text(QStringLiteral("Thumbnail"))
            .endsWith(QStringLiteral("@%1").arg(DocumentData::ThumbnailSerial(s.text(QStringLiteral("Thumbnail"))))));
    EXPECT_GT(DocumentData::ThumbnailSerial(s.text(QStringLiteral("Thumbnail"))), 0);

    WorkSpace none(int(QThread::NormalPriority), false);
    // Starts as a real 3 x 3 image, so a null result shows that the call clears its output when no
    // document is loaded.
    QImage n(3, 3, QImage::Format_ARGB32);
    none.RenderThumbnail(0, 0, n, 3);
    EXPECT_TRUE(n.isNull());
}

// Destroying the workspace at the end also covers a validation that arrives
// while the threads are being stopped (it once handed the stopping
// thumbnail thread new jobs).
TEST(WorkSpaceThumbnailQueue, ALentFilterMasksPictureReachesTheSmartFilter)
{
    // The mask's id is the smart object's id plus 2 to the power of 24, here 5 + 16777216 =
    // 16777221.
    const int32_t maskId = 5 + (1 << 24);
    DocumentData::ptr_t doc = NewDocument(16, 16);
    SmartObjectLayer::ptr_t so(new SmartObjectLayer);
    so->SetId(5);
    so->SetName(QStringLiteral("so"));
    SmartFilter f;
    // The filter is copied into the layer below, but both copies point to this one mask, so the
    // test can watch the layer's mask through f.
    f.mask = Selection::ptr_t(new Selection);
    f.mask->SetId(maskId);
    so->filters.push_back(f);
    Root(doc).ChildrenForWrite().push_back(Layer::ptr_t(so.get()));
    // A separate object with the same id: the picture is addressed to the document, and has to
    // reach this selection and the filter's own mask.
    Selection::ptr_t shown(new Selection(*f.mask)); // the document's copy
    doc->SelectionsForWrite().push_back(DocumentData::SelectionPtr(shown.get()));
    Loaded l(doc);
    ThumbnailRequest r;
    r.kind = 3;
    r.id = unsigned(maskId);
    r.document = l.ws.Document().get();
    r.target = l.ws.Document().get();
    r.stamp = QStringLiteral("Thumbnail_1:2:%1@77").arg(maskId);
    r.image = QImage(4, 4, QImage::Format_ARGB32);
    r.image.fill(Qt::white);
    l.ws.SignalFromThumbnailThread(0, &r);
    ASSERT_EQ(shown->Thumbnails().size(), 1u);
    ASSERT_EQ(f.mask->Thumbnails().size(), 1u);
    EXPECT_EQ(f.mask->Thumbnails()[0].text(QStringLiteral("Thumbnail")), r.stamp);
}

} // namespace
