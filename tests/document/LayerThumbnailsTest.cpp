// Layer thumbnails: pictures against a double-precision area-average
// downscale of the framed pixels, blank pictures, and the work thread's
// hand-over: newest first, merging, dead requests, deactivation, and
// documents destroyed while a job is being rendered.
#include "document/LayerThumbnails.h"

#include "document/Layer.h"
#include "document/LayerGroup.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"
#include "document/compose/ComposeTestUtil.h"

#include "common/WaitFor.h"
#include "datastorage/PlaneTransfer.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <random>
#include <thread>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace Zorpa::Document;
using Zorpa::DataStorage::PixelFormat;
using Zorpa::DataStorage::PixelPlane;
using Thread = Zorpa::Document::Detail::ThumbnailThread;

namespace {

// ---------------------------------------------------------------------------
// Pixels from smooth functions of the layer position, values 0..1.

struct Rgba
{
    // Two scales are in use: LayerPixel returns 0..1, while RefPixel::value holds averages already
    // multiplied by 255.
    double r, g, b, a;
};

// Red follows x and green follows y, so a swapped axis or a wrong offset shows up as a colour
// error. Alpha stays above 0.4, so a fully transparent thumbnail pixel cannot come from the inside
// of a layer.
Rgba LayerPixel(int x, int y, int w, int h)
{
    // Samples sit at pixel centres: with w = 100, x = 0 gives 0.005 and x = 99 gives 0.995, so u
    // and v never reach 0 or 1.
    const double u = (x + 0.5) / w, v = (y + 0.5) / h;
    // The sine argument is pi times (u + v), which keeps blue within 0.1..0.9, and alpha falls
    // from about 1.0 at the top to about 0.4 at the bottom.
    return {u, v, 0.5 + 0.4 * std::sin(6.283185307179586 * (u + v) * 0.5), 1.0 - 0.6 * v};
}

// Expects v in 0..1. Floats pass through unscaled; integer types are scaled to their maximum and
// rounded half away from zero, so 0.5 becomes 128 for uint8_t (127.5 rounded) and 32768 for
// uint16_t.
template <class T>
T Quantise(double v)
{
    if constexpr (std::is_same_v<T, float>)
        return float(v);
    else
        return T(std::lround(v * double(std::numeric_limits<T>::max())));
}

// T has to be the sample type of the plane's channels, because both the buffer layout and the row
// stride are derived from it. MakeRgba makes that choice.
template <class T>
void FillRgba(PixelPlane& plane)
{
    const int w = plane.Width(), h = plane.Height();
    std::vector<T> buf(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba p = LayerPixel(x, y, w, h);
            T* d = &buf[(size_t(y) * size_t(w) + size_t(x)) * 4];
            d[0] = Quantise<T>(p.r);
            d[1] = Quantise<T>(p.g);
            d[2] = Quantise<T>(p.b);
            d[3] = Quantise<T>(p.a);
        }
    // One channel's type can speak for the others because MakeRgba creates all four with the same
    // type.
    const int type = plane.GetChannelType(2);
    // The order of the pairs is the order of the interleaved samples, so channels 2, 3, 4 and 13
    // receive r, g, b and a. The {-1, 0} pair closes the list.
    const PixelFormat::Pair pairs[] = {{2, type}, {3, type}, {4, type}, {13, type}, {-1, 0}};
    // The stride is counted in bytes, not samples: a 300 pixel wide uint16_t row takes 300 * 4 * 2
    // = 2400.
    Zorpa::DataStorage::setPlaneData(plane, plane.Bounds(), buf.data(), unsigned(w * 4 * sizeof(T)),
                                     PixelFormat(pairs));
}

PixelPlane MakeRgba(int w, int h, int type)
{
    // Bit n of the mask asks for channel n, so the mask has to name the same channels that
    // FillRgba lists in its pairs.
    PixelPlane plane((1u << 2) | (1u << 3) | (1u << 4) | (1u << 13), type, QSize(w, h));
    switch (type) {
    case -1: FillRgba<uint8_t>(plane); break;
    case -2: FillRgba<uint16_t>(plane); break;
    default: FillRgba<float>(plane); break;
    }
    return plane;
}

// Takes only the red ramp of LayerPixel, so each row is the same left-to-right gradient and the
// result can be compared with the red value of Reference.
PixelPlane MakeMask(int w, int h)
{
    PixelPlane plane(1u << 14, -1, QSize(w, h));
    std::vector<uint8_t> buf(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            buf[size_t(y) * size_t(w) + size_t(x)] = Quantise<uint8_t>(LayerPixel(x, y, w, h).r);
    const PixelFormat::Pair pairs[] = {{14, -1}, {-1, 0}};
    Zorpa::DataStorage::setPlaneData(plane, plane.Bounds(), buf.data(), unsigned(w), PixelFormat(pairs));
    return plane;
}

// A uniform opaque colour survives averaging unchanged, which lets the thread tests compare
// thumbnail pixels exactly instead of within a tolerance.
PixelPlane MakeSolid(int w, int h, uint8_t r, uint8_t g, uint8_t b)
{
    PixelPlane plane((1u << 2) | (1u << 3) | (1u << 4) | (1u << 13), -1, QSize(w, h));
    const uint8_t px[4] = {r, g, b, 255};
    const PixelFormat::Pair pairs[] = {{2, -1}, {3, -1}, {4, -1}, {13, -1}, {-1, 0}};
    plane.FillRect(plane.Bounds(), px, PixelFormat(pairs));
    return plane;
}

// One reference pixel of the thumbnail: the exact area average, in double
// precision, of the document-framed layer over the footprint of thumbnail
// pixel (i, j); `inside` tells whether the footprint, grown by one document
// pixel, lies wholly inside the layer, `outside` wholly outside it.
struct RefPixel
{
    Rgba value{0, 0, 0, 0};
    // Both flags stay false for a footprint on or near the layer's border. The tests skip such
    // pixels, since their value depends on how the downscale filter blends across the edge.
    bool inside = false;
    bool outside = false;
};

RefPixel Reference(int i, int j, QSize thumb, QSize doc, QRect layer, bool premultiplyCheck)
{
    (void)premultiplyCheck;
    // Size of one thumbnail pixel in document pixels. A 400x200 document shown at 256x128 gives
    // 1.5625 both ways, so thumbnail column 30 covers document x from 46.875 to 48.4375.
    const double sx = double(doc.width()) / thumb.width(), sy = double(doc.height()) / thumb.height();
    const double x0 = i * sx, x1 = (i + 1) * sx, y0 = j * sy, y1 = (j + 1) * sy;
    RefPixel out;
    const QRectF grown(x0 - 1, y0 - 1, (x1 - x0) + 2, (y1 - y0) + 2);
    out.inside = QRectF(layer).contains(grown);
    // QRectF does not count rectangles that merely touch as intersecting, so a grown footprint
    // ending exactly at the layer's edge is still outside.
    out.outside = !QRectF(layer).intersects(grown);
    double sum[4] = {0, 0, 0, 0}, area = 0;
    // Visits each document pixel the footprint touches, even partly. For x from 46.875 to 48.4375
    // these are columns 46, 47 and 48, with widths 0.125, 1 and 0.4375, which add up to 1.5625.
    for (int y = int(std::floor(y0)); y < int(std::ceil(y1)); ++y)
        for (int x = int(std::floor(x0)); x < int(std::ceil(x1)); ++x) {
            const double wx = std::min(x1, x + 1.0) - std::max(x0, double(x));
            const double wy = std::min(y1, y + 1.0) - std::max(y0, double(y));
            const double wgt = wx * wy;
            // The area grows before the layer test, so document pixels not covered by the layer
            // count as zero and pull the average down instead of being left out of it.
            area += wgt;
            if (!layer.contains(x, y))
                continue;
            // LayerPixel works in the layer's own coordinates, hence the subtraction of its
            // document position.
            const Rgba p = LayerPixel(x - layer.x(), y - layer.y(), layer.width(), layer.height());
            sum[0] += wgt * p.r;
            sum[1] += wgt * p.g;
            sum[2] += wgt * p.b;
            sum[3] += wgt * p.a;
        }
    // The colours are plain averages, not weighted by alpha.
    out.value = {sum[0] / area * 255, sum[1] / area * 255, sum[2] / area * 255, sum[3] / area * 255};
    return out;
}

// ---------------------------------------------------------------------------

struct OracleCase
{
    const char* name;
    // Size of the layer's own pixels; offset is where their top-left corner lies in the document
    // and may be negative.
    QSize plane;
    QPoint offset;
    QSize doc;
    int type;
    // The longer document side shrinks to 256 and the other follows rounded: 1000x800 gives
    // 256x205 (from 204.8) and 120x360 gives 85x256 (from 85.33). A document already smaller keeps
    // its size.
    QSize expected;
};

class ThumbnailOracle : public ::testing::TestWithParam<OracleCase>
{};

TEST_P(ThumbnailOracle, MatchesAreaAverageOfFramedLayer)
{
    const OracleCase& c = GetParam();
    const PixelPlane plane = MakeRgba(c.plane.width(), c.plane.height(), c.type);
    QImage image;
    PixelPlane placed;
    ASSERT_TRUE(Thread::RenderPlane(plane, c.offset, c.doc, Thread::kSide, image, &placed));
    ASSERT_EQ(image.size(), c.expected);
    // A layer that covers the document exactly needs no framing, and then the placed plane is
    // expected to stay empty. Of the cases below only "whole" takes this path.
    const bool framed = !(c.offset == QPoint(0, 0) && c.plane == c.doc);
    EXPECT_EQ(placed.Size(), framed ? c.doc : QSize(0, 0));
    const QRect layer(c.offset, c.plane);
    int checkedInside = 0, checkedOutside = 0;
    double worst = 0;
    for (int j = 0; j < image.height(); ++j)
        for (int i = 0; i < image.width(); ++i) {
            const RefPixel ref = Reference(i, j, image.size(), c.doc, layer, false);
            const QRgb got = image.pixel(i, j);
            if (ref.outside) {
                ASSERT_EQ(qAlpha(got), 0) << c.name << " at " << i << "," << j;
                ++checkedOutside;
            } else if (ref.inside) {
                // Red, green, blue and alpha share one worst error, so a fault in a single
                // component is enough to fail the limit below.
                const double d[4] = {qRed(got) - ref.value.r, qGreen(got) - ref.value.g, qBlue(got) - ref.value.b,
                                     qAlpha(got) - ref.value.a};
                for (double v : d)
                    worst = std::max(worst, std::fabs(v));
                ++checkedInside;
            }
        }
    // Sampling to twice the size and averaging pairs moves a sample by at
    // most about half a source pixel: a few levels on these gradients.
    EXPECT_LE(worst, 4.0) << c.name;
    const QRect shown = layer.intersected(QRect(QPoint(0, 0), c.doc));
    // Number of thumbnail pixels the visible part of the layer should fill: 100 * 100 * 256 * 128
    // / (400 * 200) = 4096 for "placed". Requiring more than half of it to be compared keeps the
    // error limit from passing on an empty or tiny sample.
    const double layerPixels = double(shown.width()) * shown.height() * image.width() * image.height() /
                               (double(c.doc.width()) * c.doc.height());
    EXPECT_GT(checkedInside, layerPixels / 2) << c.name;
    // When the layer covers the whole document, as in "whole" and "overhanging16", no thumbnail
    // pixel can lie outside it, so the count is only demanded of the other cases.
    if (!layer.contains(QRect(QPoint(0, 0), c.doc))) {
        EXPECT_GT(checkedOutside, 0) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Layers, ThumbnailOracle,
                         ::testing::Values(OracleCase{"whole", {300, 150}, {0, 0}, {300, 150}, -1, {256, 128}},
                                           OracleCase{"placed", {100, 100}, {10, 10}, {400, 200}, -1, {256, 128}},
                                           OracleCase{
                                               "overhanging16", {1200, 900}, {-100, -50}, {1000, 800}, -2, {256, 205}},
                                           OracleCase{"portraitFloat", {100, 300}, {10, 20}, {120, 360}, -3, {85, 256}},
                                           OracleCase{"smallStaysSmall", {40, 30}, {5, 5}, {64, 48}, -1, {64, 48}}),
                         [](const ::testing::TestParamInfo<OracleCase>& info) { return std::string(info.param.name); });

TEST(ThumbnailOracleMask, MaskIsGreyRampFramedInBlack)
{
    const PixelPlane mask = MakeMask(100, 100);
    QImage image;
    // The last argument may be null when the caller has no use for the framed plane.
    ASSERT_TRUE(Thread::RenderPlane(mask, QPoint(150, 40), QSize(400, 200), Thread::kSide, image, nullptr));
    ASSERT_EQ(image.size(), QSize(256, 128));
    const QRect layer(150, 40, 100, 100);
    double worst = 0;
    int inside = 0;
    for (int j = 0; j < image.height(); ++j)
        for (int i = 0; i < image.width(); ++i) {
            const RefPixel ref = Reference(i, j, image.size(), QSize(400, 200), layer, false);
            const QRgb got = image.pixel(i, j);
            // Unlike a colour layer, a mask gives an opaque picture throughout: the area around it
            // is black, not transparent.
            ASSERT_EQ(qAlpha(got), 255);
            ASSERT_TRUE(qRed(got) == qGreen(got) && qGreen(got) == qBlue(got));
            if (ref.outside) {
                ASSERT_EQ(qRed(got), 0) << i << "," << j;
            } else if (ref.inside) {
                worst = std::max(worst, std::fabs(qRed(got) - ref.value.r));
                ++inside;
            }
        }
    EXPECT_LE(worst, 4.0);
    // The 100x100 mask fills about 64x64 = 4096 thumbnail pixels, so this floor only proves that a
    // fair part of them was compared.
    EXPECT_GT(inside, 1000);
}

TEST(ThumbnailBlank, NothingToDrawGivesNoPicture)
{
    QImage image;
    EXPECT_FALSE(Thread::RenderPlane(PixelPlane(), QPoint(), QSize(10, 10), 256, image, nullptr));
    // The mask starts at x = 10 while the document ends after column 9, so they touch without
    // sharing a pixel. The next call does the same on the left side, and the one after has a
    // document of zero width.
    EXPECT_FALSE(Thread::RenderPlane(MakeMask(10, 10), QPoint(10, 0), QSize(10, 10), 256, image, nullptr));
    EXPECT_FALSE(Thread::RenderPlane(MakeMask(10, 10), QPoint(-10, -3), QSize(10, 10), 256, image, nullptr));
    EXPECT_FALSE(Thread::RenderPlane(MakeMask(10, 10), QPoint(), QSize(0, 10), 256, image, nullptr));
    // A refused call must leave the caller's image as it was, here still null after four refusals.
    EXPECT_TRUE(image.isNull());
}

// ---------------------------------------------------------------------------
// The work thread.

class Sink : public QObject
{
    Q_OBJECT
public:
    // Copies of what a request held at delivery, so that a test can check them after the request
    // itself has gone or been changed. Of the plane only the size is kept.
    struct Got
    {
        int kind;
        unsigned id;
        QImage image;
        QString stamp;
        QSize plane;
    };
    std::vector<Got> got;
    // Runs inside the delivery and after the entry was added to got, so a callback sees got.size()
    // == 1 during the first delivery. Several tests count on this.
    std::function<void(const ThumbnailRequest&)> onDeliver;

public slots:
    void SignalFromThumbnailThread(int tag, const void* data)
    {
        EXPECT_EQ(tag, 0);
        const auto* r = static_cast<const ThumbnailRequest*>(data);
        got.push_back({r->kind, r->id, r->image, r->stamp, r->plane.Size()});
        if (onDeliver)
            onDeliver(*r);
    }
};

// Exposes the job hook: the work thread stops before rendering each job
// until the test lets it go.
class HookedThread : public Thread
{
public:
    // Called on the work thread without a lock, so set it before Start or while the thread is
    // stopped. An empty function means no hold.
    std::function<void()> beforeEval;

protected:
    void EvalJob() override
    {
        if (beforeEval)
            beforeEval();
        Thread::EvalJob();
    }
};

// The document gets a size but no layers from here: the requests bring their own pixels, and their
// ids need not name a layer in it.
DocumentData::ptr_t MakeDocument(int w, int h)
{
    DocumentData::ptr_t doc(new DocumentData);
    doc->SetSize(QSize(w, h));
    return doc;
}

// Document and target go in as plain pointers that do not keep their objects alive, so a test
// makes a request dead simply by dropping the owner.
ThumbnailRequest MakeRequest(int kind, const DocumentData::ptr_t& doc, unsigned id, QObject* target,
                             const PixelPlane& plane, QPoint offset = QPoint())
{
    ThumbnailRequest r;
    r.kind = kind;
    r.document = doc.get();
    r.id = id;
    r.target = target;
    r.plane = plane;
    r.offset = offset;
    // The stamp carries the id, which lets a test tell whose stamp survived when two requests are
    // merged.
    r.stamp = QStringLiteral("Thumbnail_stamp@%1").arg(id);
    return r;
}

// Waits (processing events, so blocked deliveries arrive) until the thread
// has gone back to sleep.
void Settle(Thread& t)
{
    // Events must be processed while waiting: the work thread hands a picture over in a blocking
    // delivery and would otherwise never get back to sleep.
    t.WaitWhileBusy(QEventLoop::AllEvents);
    QCoreApplication::processEvents();
}

// The tests create their Thread as a local, so it is gone before the fixture's sink, document and
// targets are destroyed.
struct ThreadFixture : ::testing::Test
{
    Sink sink;
    DocumentData::ptr_t doc = MakeDocument(400, 200);
    // Holding the objects by pointer keeps their addresses valid when the vector grows, and lets a
    // test destroy one without moving the others.
    std::vector<std::unique_ptr<QObject>> targets;

    // Each call gives a new object. Requests with different targets stay separate, while a test
    // that wants merging passes the same target twice.
    QObject* Target()
    {
        targets.push_back(std::make_unique<QObject>());
        return targets.back().get();
    }
};

TEST_F(ThreadFixture, PlacesLayerIntoDocumentFrameAndDeliversRequest)
{
    Thread t;
    t.Start(&sink);
    const ThumbnailRequest r = MakeRequest(0, doc, 7, Target(), MakeSolid(100, 100, 255, 0, 0), QPoint(10, 10));
    t.Submit({&r});
    Settle(t);
    ASSERT_EQ(sink.got.size(), 1u);
    const Sink::Got& g = sink.got[0];
    EXPECT_EQ(g.kind, 0);
    EXPECT_EQ(g.id, 7u);
    EXPECT_EQ(g.stamp, r.stamp);
    EXPECT_EQ(g.plane, QSize(400, 200)); // the framed plane was swapped in
    ASSERT_EQ(g.image.size(), QSize(256, 128));
    // Thumbnail pixel (30, 30) starts at document position 46.875 both ways, within the layer's
    // 10..110. Pixel (200, 100) below starts at (312.5, 156.25), well outside it.
    EXPECT_EQ(g.image.pixel(30, 30), qRgba(255, 0, 0, 255));
    EXPECT_EQ(qAlpha(g.image.pixel(200, 100)), 0);
    EXPECT_EQ(t.WorkingCount(), 0);
}

struct BlankCase
{
    int kind;
    bool emptyPlane;
    QRgb expected;
};

TEST_F(ThreadFixture, NothingToShowGivesBlankPictureByKind)
{
    // Kind 0 is expected to come out as transparent white, and kinds 1, 2 and 4 as opaque black,
    // whether the plane is empty or merely out of view.
    const BlankCase cases[] = {
        {0, false, 0x00FFFFFFu}, {1, false, 0xFF000000u}, {0, true, 0x00FFFFFFu},
        {2, true, 0xFF000000u},  {4, false, 0xFF000000u},
    };
    for (const BlankCase& c : cases) {
        Sink local;
        Thread t;
        t.Start(&local);
        const PixelPlane plane = c.emptyPlane ? PixelPlane() : MakeSolid(50, 50, 9, 9, 9);
        // Offset 400 equals the document's width, so the 50x50 plane lies just past the right edge
        // with nothing to show.
        const ThumbnailRequest r = MakeRequest(c.kind, doc, 3, Target(), plane, QPoint(400, 0));
        t.Submit({&r});
        Settle(t);
        ASSERT_EQ(local.got.size(), 1u) << c.kind;
        const QImage& img = local.got[0].image;
        // A blank picture is a full 256x256 square and does not follow the 2:1 shape of the
        // document.
        ASSERT_EQ(img.size(), QSize(256, 256));
        for (int y = 0; y < 256; y += 17)
            for (int x = 0; x < 256; x += 13)
                ASSERT_EQ(img.pixel(x, y), c.expected) << "kind " << c.kind;
    }
}

TEST_F(ThreadFixture, NewestRequestIsRenderedFirst)
{
    Thread t;
    t.Start(&sink);
    std::vector<ThumbnailRequest> rs;
    for (unsigned id = 1; id <= 3; ++id)
        rs.push_back(MakeRequest(0, doc, id, Target(), MakeSolid(8, 8, 1, 2, 3)));
    // Within one submission the last entry counts as the newest, so the pictures come back as 3,
    // 2, 1. The addresses are taken only after the vector has stopped growing.
    t.Submit({&rs[0], &rs[1], &rs[2]});
    Settle(t);
    ASSERT_EQ(sink.got.size(), 3u);
    EXPECT_EQ(sink.got[0].id, 3u);
    EXPECT_EQ(sink.got[1].id, 2u);
    EXPECT_EQ(sink.got[2].id, 1u);
}

TEST_F(ThreadFixture, RequestsWaitWhileInactiveAndAreMergedOnlyOnceKnown)
{
    Thread t;
    t.Start(&sink);
    QObject* target = Target();
    const ThumbnailRequest a = MakeRequest(1, doc, 5, target, MakeSolid(8, 8, 1, 1, 1));
    const ThumbnailRequest b = MakeRequest(1, doc, 5, target, MakeSolid(8, 8, 2, 2, 2));
    // RunJob only queues. Submit also sets the thread going, and would spoil the inactive state
    // this test needs.
    t.RunJob(&a);
    t.RunJob(&b);
    Settle(t);
    // Inactive: nothing was taken, nothing rendered; both are still apart.
    EXPECT_EQ(t.IncomingCount(), 2);
    EXPECT_TRUE(sink.got.empty());
    t.SetActive(true);
    Settle(t);
    // Both are delivered although kind, document and target agree: requests that are taken
    // together from the incoming list are not merged with each other.
    EXPECT_EQ(sink.got.size(), 2u);
    EXPECT_EQ(t.IncomingCount() + t.WorkingCount(), 0);
}

TEST_F(ThreadFixture, SubmissionForWaitingRequestReplacesItsPixels)
{
    Thread t;
    t.Start(&sink);
    QObject* tb = Target();
    const ThumbnailRequest b = MakeRequest(0, doc, 2, tb, MakeSolid(400, 200, 0, 0, 255));
    const ThumbnailRequest a = MakeRequest(0, doc, 1, Target(), MakeSolid(400, 200, 0, 255, 0));
    // The different id shows that merging goes by the target and not by the id; 99 must not turn
    // up in any delivery.
    const ThumbnailRequest bNew = MakeRequest(0, doc, 99, tb, MakeSolid(400, 200, 255, 0, 0));
    bool resubmitted = false;
    sink.onDeliver = [&](const ThumbnailRequest& r) {
        if (r.id == 1 && !resubmitted) {
            resubmitted = true;
            t.RunJob(&bNew); // b waits in the working list: merged into it
        }
    };
    // The order matters: a comes last, is rendered first, and leaves b waiting in the working list
    // while a is being delivered.
    t.Submit({&b, &a});
    Settle(t);
    ASSERT_EQ(sink.got.size(), 2u);
    EXPECT_EQ(sink.got[0].id, 1u);
    EXPECT_EQ(sink.got[1].id, 2u); // id and stamp stay those of the waiting request
    EXPECT_EQ(sink.got[1].stamp, b.stamp);
    EXPECT_EQ(sink.got[1].image.pixel(100, 50), qRgba(255, 0, 0, 255)); // the newest pixels win
}

TEST_F(ThreadFixture, PixelsReplacedDuringDeliveryAreRenderedAgain)
{
    Thread t;
    t.Start(&sink);
    QObject* ta = Target();
    const ThumbnailRequest a = MakeRequest(0, doc, 1, ta, MakeSolid(400, 200, 0, 255, 0));
    const ThumbnailRequest aNew = MakeRequest(0, doc, 1, ta, MakeSolid(400, 200, 255, 255, 0));
    sink.onDeliver = [&](const ThumbnailRequest&) {
        // Only the first delivery submits again; without the check each new picture would ask for
        // another and Settle would never return.
        if (sink.got.size() == 1)
            t.RunJob(&aNew);
    };
    t.Submit({&a});
    Settle(t);
    ASSERT_EQ(sink.got.size(), 2u);
    EXPECT_EQ(sink.got[0].image.pixel(10, 10), qRgba(0, 255, 0, 255));
    EXPECT_EQ(sink.got[1].image.pixel(10, 10), qRgba(255, 255, 0, 255));
}

TEST_F(ThreadFixture, TheDeliveredRequestStaysAsItWasWhileTheWindowReadsIt)
{
    // New pixels submitted while the window reads a finished request go
    // into the waiting entry, not into what the window is reading.
    Thread t;
    t.Start(&sink);
    QObject* ta = Target();
    const ThumbnailRequest a = MakeRequest(0, doc, 1, ta, MakeSolid(400, 200, 0, 255, 0));
    // The size differs from the first plane's, so an overwrite of the request being read would
    // show up as a changed plane size.
    const ThumbnailRequest aNew = MakeRequest(0, doc, 1, ta, MakeSolid(300, 100, 255, 255, 0));
    QSize before, after;
    sink.onDeliver = [&](const ThumbnailRequest& r) {
        if (sink.got.size() != 1)
            return;
        before = r.plane.Size();
        t.RunJob(&aNew);
        // Read through the same reference right after RunJob returns, still inside the delivery,
        // which is when a shared entry would have been replaced.
        after = r.plane.Size();
    };
    t.Submit({&a});
    Settle(t);
    ASSERT_EQ(sink.got.size(), 2u);
    EXPECT_EQ(before, QSize(400, 200));
    EXPECT_EQ(after, before) << "the request changed under the window";
    EXPECT_EQ(sink.got[1].image.pixel(10, 10), qRgba(255, 255, 0, 255));
}

TEST_F(ThreadFixture, DeadRequestsAreNeverRendered)
{
    Thread t;
    t.Start(&sink);
    auto goneTarget = std::make_unique<QObject>();
    DocumentData::ptr_t goneDoc = MakeDocument(400, 200);
    QObject* laterGone = Target();
    const ThumbnailRequest r1 = MakeRequest(0, doc, 1, goneTarget.get(), MakeSolid(8, 8, 1, 1, 1));
    const ThumbnailRequest r2 = MakeRequest(0, goneDoc, 2, Target(), MakeSolid(8, 8, 1, 1, 1));
    const ThumbnailRequest r3 = MakeRequest(1, doc, 3, laterGone, MakeSolid(8, 8, 1, 1, 1));
    const ThumbnailRequest r4 = MakeRequest(0, doc, 4, Target(), MakeSolid(8, 8, 1, 1, 1));
    // The thread is not active yet, so the target of r1 and the document of r2 are destroyed
    // before any of the four requests is taken.
    t.RunJob(&r1);
    t.RunJob(&r2);
    t.RunJob(&r3);
    t.RunJob(&r4);
    goneTarget.reset();
    goneDoc = DocumentData::ptr_t();
    // r3 waits behind r4 in the working list when its layer goes.
    sink.onDeliver = [&](const ThumbnailRequest& r) {
        if (r.id != 4)
            return;
        // The slot is emptied in place, found by address. The work thread is still waiting for
        // this delivery to end, so r3 cannot have been started.
        for (auto& owned : targets)
            if (owned.get() == laterGone)
                owned.reset();
    };
    t.SetActive(true);
    Settle(t);
    ASSERT_EQ(sink.got.size(), 1u);
    EXPECT_EQ(sink.got[0].id, 4u);
    EXPECT_EQ(t.IncomingCount() + t.WorkingCount(), 0);
}

TEST_F(ThreadFixture, DocumentDestroyedAfterJobWasTakenGivesNoPictureAndNoCrash)
{
    // The work thread holds at EvalJob until the GUI thread has destroyed
    // the job's document (or only its target): rendering must not touch
    // either, and the dead job is not delivered.
    for (const bool dropDocument : {true, false}) {
        Sink local;
        HookedThread t;
        // 0 means the job has not started, 1 that the work thread is holding in the hook, and 2
        // that it may go on.
        std::atomic<int> stage{0};
        t.beforeEval = [&] {
            stage.store(1);
            while (stage.load() != 2)
                QThread::yieldCurrentThread();
        };
        t.Start(&local);
        DocumentData::ptr_t d = MakeDocument(300, 100);
        auto target = std::make_unique<QObject>();
        const ThumbnailRequest r = MakeRequest(0, d, 1, target.get(), MakeSolid(50, 50, 5, 5, 5), QPoint(20, 20));
        t.Submit({&r});
        // The job has to be taken before anything is destroyed; otherwise the request would be
        // dropped while waiting, which is a different path.
        ZorpaTest::WaitWithoutEvents([&] { return stage.load() == 1; });
        ASSERT_EQ(stage.load(), 1);
        if (dropDocument)
            d = DocumentData::ptr_t();
        else
            target.reset();
        stage.store(2);
        Settle(t);
        EXPECT_TRUE(local.got.empty()) << dropDocument;
        EXPECT_EQ(t.WorkingCount(), 0);
    }
}

TEST_F(ThreadFixture, StoppingWithPendingRequestsDropsThem)
{
    auto t = std::make_unique<Thread>();
    t->Start(&sink);
    std::vector<ThumbnailRequest> rs;
    for (unsigned id = 1; id <= 3; ++id)
        rs.push_back(MakeRequest(0, doc, id, Target(), MakeSolid(16, 16, 1, 2, 3)));
    // Queued without activation, so all three are still waiting when the thread is stopped.
    for (const ThumbnailRequest& r : rs)
        t->RunJob(&r);
    t->StopThread();
    t.reset(); // deletes the waiting requests
    // Gives a delivery that might have been posted before the stop its chance to arrive, so the
    // empty list below means something.
    QCoreApplication::processEvents();
    EXPECT_TRUE(sink.got.empty());
}

TEST_F(ThreadFixture, RequestSubmittedWhileStoppingIsRefusedUntilRestarted)
{
    // The work thread holds inside a job, so StopThread has to wait and
    // processes events meanwhile; one of them submits. The submission is
    // refused, nothing of it stays queued, and a restarted thread takes and
    // delivers requests again (never the refused one).
    HookedThread t;
    std::atomic<bool> release{false};
    t.beforeEval = [&] {
        while (!release.load())
            QThread::yieldCurrentThread();
    };
    t.Start(&sink);
    const ThumbnailRequest first = MakeRequest(0, doc, 1, Target(), MakeSolid(16, 16, 1, 2, 3));
    const ThumbnailRequest late = MakeRequest(0, doc, 2, Target(), MakeSolid(16, 16, 4, 5, 6));
    ASSERT_EQ(t.Submit({&first}), 1);
    ZorpaTest::WaitWithoutEvents([&] { return t.Thread()->busy.load(); });
    ASSERT_TRUE(t.Thread()->busy.load());

    // Starting at -1 tells a refusal, which gives 0, from a lambda that never ran.
    int lateTaken = -1;
    int incomingAfter = -1;
    // A queued call waits for the event loop, so the lambda runs when StopThread processes events
    // and not before. It also sets release; without that the work thread would stay in its hook
    // and StopThread could not finish.
    QMetaObject::invokeMethod(
        &sink,
        [&] {
            lateTaken = t.Submit({&late});
            incomingAfter = t.IncomingCount();
            release.store(true);
        },
        Qt::QueuedConnection);
    t.StopThread();
    EXPECT_EQ(lateTaken, 0);
    EXPECT_EQ(incomingAfter, 0);
    EXPECT_EQ(t.IncomingCount(), 0);
    EXPECT_TRUE(sink.got.empty()); // the stop began before the first was drawn

    // Started again: requests are taken and delivered; the refused one never.
    t.beforeEval = nullptr;
    t.Start(&sink);
    const ThumbnailRequest again = MakeRequest(0, doc, 3, Target(), MakeSolid(16, 16, 7, 8, 9));
    EXPECT_EQ(t.Submit({&again}), 1);
    t.SetActive(true);
    ZorpaTest::WaitFor([&] {
        Settle(t);
        return !sink.got.empty();
    });
    ASSERT_EQ(sink.got.size(), 1u);
    EXPECT_EQ(sink.got[0].id, 3u);
    // Settles once more so that the first or the refused request, had either survived the restart,
    // would show up as a second picture.
    Settle(t);
    EXPECT_EQ(sink.got.size(), 1u);
}

TEST_F(ThreadFixture, SubmitRacingStopIsTakenBeforeOrRefusedAfter)
{
    // Another thread submits without pause while the GUI thread stops the
    // work thread at a random moment. Every submission that starts after
    // StopThread returned is refused, the lists do not grow after the stop,
    // pictures delivered are of taken requests only, and nothing crashes or
    // hangs (run also under the thread sanitizer).
    const char* env = std::getenv("ZORPA_TEST_SEED");
    // The seed can be set from the environment to repeat a run; the default of 20 keeps ordinary
    // runs the same except for thread timing.
    std::mt19937 rng(env ? unsigned(std::strtoul(env, nullptr, 10)) : 20u);
    std::vector<ThumbnailRequest> pool;
    for (unsigned id = 1; id <= 8; ++id)
        pool.push_back(MakeRequest(int(id % 3), doc, id, Target(), MakeSolid(24, 12, uint8_t(id), 0, 0)));
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        Sink local;
        auto t = std::make_unique<Thread>();
        t->Start(&local);
        std::atomic<bool> stopped{false}, done{false};
        std::atomic<int> takenBefore{0}, takenAfter{0}, triesAfter{0};
        std::thread submitter([&] {
            size_t i = 0;
            while (!done.load()) {
                // Has to be read before Submit. A submission under way while the stop returns may
                // rightly have been taken, and reading the flag afterwards would count it as late.
                const bool after = stopped.load();
                const ThumbnailRequest* r = &pool[i++ % pool.size()];
                const int n = t->Submit({r});
                if (after) {
                    takenAfter += n;
                    ++triesAfter;
                } else {
                    takenBefore += n;
                }
            }
        });
        // Let some requests through, rendering and delivery included.
        ZorpaTest::RunEventsFor(int(rng() % 6));
        t->StopThread();
        stopped.store(true);
        // Counted while the submitter is still running, and compared again after at least fifty
        // more tries to show that none of them left anything in the lists.
        const int queued = t->IncomingCount() + t->WorkingCount();
        ZorpaTest::WaitWithoutEvents([&] { return triesAfter.load() >= 50; });
        done.store(true);
        // The submitter uses the thread object and the counters of this round, so it is joined
        // before either is checked or destroyed.
        submitter.join();
        EXPECT_GE(triesAfter.load(), 50);
        EXPECT_EQ(takenAfter.load(), 0);
        EXPECT_EQ(t->IncomingCount() + t->WorkingCount(), queued);
        // Fewer pictures than taken requests is normal, since requests for a waiting target are
        // merged and the stop drops what is left.
        EXPECT_LE(int(local.got.size()), takenBefore.load());
        for (const auto& g : local.got)
            EXPECT_EQ(g.image.size(), QSize(256, 128));
        t.reset();
        QCoreApplication::processEvents();
    }
}

TEST(ThumbnailWorkSpace, FinishedPictureIsStoredWithTheLayerAndAnnounced)
{
    std::mt19937 rng(11);
    DocumentData::ptr_t doc = ComposeTest::NewDocument(200, 100);
    ComposeTest::Root(doc).ChildrenForWrite().push_back(ComposeTest::RasterOf(1, MakeSolid(40, 20, 0, 0, 255), 30, 10));
    WorkSpace ws(int(QThread::NormalPriority), true);
    ASSERT_NE(ws.ThumbnailRenderer(), nullptr);
    ws.SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
    // Only the request below: loading queued the document's own ones.
    ws.SceneGraph()->ThumbnailQueue().clear();
    std::vector<std::pair<int, int>> ready;
    QObject::connect(&ws, &WorkSpace::ThumbnailReady, [&](int kind, int id) { ready.emplace_back(kind, id); });

    // The request is built from the document the work space shows, and its layer is looked up
    // there, so the checks below read the very layer that was named as target.
    const DocumentData::ptr_t& shown = ws.Document();
    Layer* layer = shown->FindLayer(1).get();
    ASSERT_NE(layer, nullptr);
    ThumbnailRequest r;
    r.kind = 0;
    r.document = shown.get();
    r.id = 1;
    r.target = layer;
    r.plane = layer->PixelData();
    // Matches the position given to the raster layer above; the request carries the offset itself.
    r.offset = QPoint(30, 10);
    r.stamp = shown->MakeThumbnailStamp(layer->Tag(), 1);
    ws.SubmitThumbnails({&r});
    ws.ThumbnailRenderer()->WaitWhileBusy(QEventLoop::AllEvents);
    QCoreApplication::processEvents();

    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(ready[0], std::make_pair(0, 1));
    const std::vector<QImage>& stored = layer->Thumbnails(false);
    ASSERT_EQ(stored.size(), 1u);
    // The stamp travels with the stored image as its "Thumbnail" text, which ties the picture to
    // the state it was made from.
    EXPECT_EQ(stored[0].text(QStringLiteral("Thumbnail")), r.stamp);
    ASSERT_EQ(stored[0].size(), QSize(200, 100)); // never enlarged
    // At 200x100 the thumbnail is 1:1 with the document. The layer covers x 30..69 and y 10..29,
    // so (40, 15) is inside it and (5, 5) is not.
    EXPECT_EQ(stored[0].pixel(40, 15), qRgba(0, 0, 255, 255));
    EXPECT_EQ(qAlpha(stored[0].pixel(5, 5)), 0);
}

} // namespace

#include "LayerThumbnailsTest.moc"
