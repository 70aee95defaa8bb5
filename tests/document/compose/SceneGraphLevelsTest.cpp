// The scene graph's level cache and view: a zoomed-out view is served from a
// coarser cache level composited at its own scale, equal to a fresh graph's
// composite of that level bit for bit, after edits too; zoom requests pick
// the level the view needs and never start work when zooming out; when
// less than half of the image is visible the visible part is composited
// and shown first.
#include "ComposeTestUtil.h"
#include "LevelViewTestUtil.h"

#include "datastorage/DataPyramid.h"
#include "document/SceneGraph.h"

#include <QCoreApplication>

#include <cmath>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;
using Zorpa::Document::Detail::cSceneGraph;
using RectI = Zorpa::Detail::RectT<int>;
namespace SG = Zorpa::Document::Detail;

namespace {

// 1500 x 1100 has three cache levels: 1500 x 1100, 750 x 550, 375 x 275.
constexpr int kW = 1500, kH = 1100;

struct FakeViewport : LevelViewport
{
    FakeViewport() : LevelViewport(kW, kH) {}
};

DocumentData::ptr_t MakeDocument(std::mt19937& rng)
{
    DocumentData::ptr_t doc = NewDocument(kW, kH);
    Root(doc).ChildrenForWrite().push_back(RasterOf(1, RandomRgba(rng, 700, 600, {255, 40}), 13, 7));
    Root(doc).ChildrenForWrite().push_back(RasterOf(2, RandomRgba(rng, 900, 500, {0, 128, 255}), 555, 333, 11));
    Root(doc).ChildrenForWrite().push_back(RasterOf(3, RandomRgba(rng, 400, 800, {200}), 1201, 250, 21, 0.6f));
    return doc;
}

std::vector<uint8_t> ShownLevel(DataStorage::DataPyramid& p)
{
    const QSize s = p.GetLevel(p.CurrentLevel()).Size();
    std::vector<uint8_t> out(size_t(s.width()) * size_t(s.height()) * 4);
    p.GetData(RectI(0, 0, s.width(), s.height()), out.data(), s.width() * 4,
              DataStorage::PixelFormat::FromMask(DataStorage::kMaskRGB, -1));
    return out;
}

PixelPlane FreshComposite(const DocumentData::ptr_t& doc)
{
    cSceneGraph sg(int(QThread::NormalPriority), false);
    sg.Rebuild(doc);
    sg.Validate(SG::kValidateSync);
    return sg.PrimaryAnchorPlane();
}

// A fresh graph's composite of a cache level, as the shown level's bytes.
std::vector<uint8_t> FreshLevel(const DocumentData::ptr_t& doc, int level)
{
    FakeViewport view;
    view.zoom = std::ldexp(1.0, -level);
    cSceneGraph sg(int(QThread::NormalPriority), false);
    sg.SetViewport(&view);
    sg.Rebuild(doc);
    sg.Validate(SG::kValidateSyncZoom);
    EXPECT_EQ(sg.Output().CurrentLevel(), level);
    return ShownLevel(sg.Output());
}

// Bounds of the differing pixels of two RGBA images of width w.
std::string DiffBox(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int w)
{
    if (a.size() != b.size())
        return "sizes differ";
    int bx1 = 1 << 30, by1 = 1 << 30, bx2 = -1, by2 = -1;
    size_t count = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            const int x = int((i / 4) % size_t(w)), y = int((i / 4) / size_t(w));
            bx1 = std::min(bx1, x), by1 = std::min(by1, y), bx2 = std::max(bx2, x), by2 = std::max(by2, y);
            ++count;
        }
    }
    if (!count)
        return "equal";
    return std::to_string(count) + " samples differ within (" + std::to_string(bx1) + ", " + std::to_string(by1) +
           ")-(" + std::to_string(bx2 + 1) + ", " + std::to_string(by2 + 1) + ")";
}

void Drain(cSceneGraph& sg)
{
    for (int i = 0; i < 50; ++i) {
        sg.WaitForJob();
        QCoreApplication::processEvents();
    }
}

} // namespace

TEST(SceneGraphLevels, CoarseLevelsEqualAFreshGraphsAfterEdits)
{
    std::mt19937 rng(Seed() + 41);
    DocumentData::ptr_t doc = MakeDocument(rng);
    FakeViewport view;
    cSceneGraph sg(int(QThread::NormalPriority), false);
    sg.SetViewport(&view);
    sg.Rebuild(doc);
    ASSERT_EQ(sg.LevelCache().LevelCount(), 3);
    const struct
    {
        double zoom;
        int level;
    } zooms[] = {{0.25, 2}, {0.3, 1}, {0.5, 1}, {0.2, 2}, {1.0, 0}};
    for (const auto& z : zooms) {
        // A random edit: one layer moved and replaced.
        const uint32_t id = uint32_t(rng() % 3) + 1;
        Layer::ptr_t& l = Root(doc).ChildrenForWrite()[id - 1];
        l = RasterOf(id, RandomRgba(rng, 300 + int(rng() % 300), 200 + int(rng() % 300), {255, 90, 0}),
                     int(rng() % 1200), int(rng() % 900), id == 2 ? 11 : 2);
        sg.Rebuild(doc);
        view.zoom = z.zoom;
        sg.Validate(SG::kValidateSyncZoom);
        EXPECT_EQ(sg.Output().CurrentLevel(), z.level) << "zoom " << z.zoom;
        const std::vector<uint8_t> fresh = FreshLevel(doc, z.level);
        EXPECT_TRUE(ShownLevel(sg.Output()) == fresh)
            << "output level " << z.level << " " << DiffBox(ShownLevel(sg.Output()), fresh, kW >> z.level);
        if (z.level > 0) {
            EXPECT_TRUE(Read<uint8_t>(sg.LevelCache().GetLevel(z.level).plane, DataStorage::kMaskRGB) == fresh)
                << "cache level " << z.level;
            EXPECT_TRUE(sg.LevelCache().GetLevel(z.level).pending.IsEmpty());
            // The full size is left for when it is shown.
            EXPECT_FALSE(sg.Pending().IsEmpty());
        } else {
            EXPECT_TRUE(Read<uint8_t>(sg.PrimaryAnchorPlane(), DataStorage::kMaskRGB) ==
                        Read<uint8_t>(FreshComposite(doc), DataStorage::kMaskRGB));
        }
    }
    // A synchronous full-resolution validation brings the output back to
    // level 0.
    sg.Validate(SG::kValidateSync);
    EXPECT_EQ(sg.Output().CurrentLevel(), 0);
    EXPECT_TRUE(ShownLevel(sg.Output()) == Read<uint8_t>(FreshComposite(doc), DataStorage::kMaskRGB));
}

TEST(SceneGraphLevels, ZoomingInStartsWorkAndZoomingOutDoesNot)
{
    struct Case
    {
        double shownZoom; // the zoom the output was last validated at
        double newZoom;
        int requested; // level recorded by the zoom (-1 none)
        int shown;     // output level once everything ran
    };
    const Case cases[] = {
        {0.25, 0.1, -1, 2}, // coarser than shown: keeps the finer level
        {0.25, 0.25, -1, 2}, {0.25, 0.5, 1, 1},  {0.25, 0.3, 1, 1},
        {0.25, 2.0, 0, 0},   {0.5, 0.25, -1, 1}, {1.0, 0.01, -1, 0},
    };
    std::mt19937 rng(Seed() + 43);
    const DocumentData::ptr_t doc = MakeDocument(rng);
    const PixelPlane fresh = FreshComposite(doc);
    for (const Case& c : cases) {
        FakeViewport view;
        view.zoom = c.shownZoom;
        cSceneGraph sg(int(QThread::NormalPriority), false);
        sg.SetViewport(&view);
        sg.Rebuild(doc);
        sg.Validate(SG::kValidateSyncZoom);
        view.zoom = c.newZoom;
        // The job starts on the work thread; what it records is visible at
        // once.
        sg.ViewportZoomed(c.newZoom);
        const bool started = sg.RequestedLevel() >= 0 || sg.State() == 3;
        EXPECT_EQ(started, c.requested >= 0) << c.shownZoom << " -> " << c.newZoom;
        Drain(sg);
        EXPECT_EQ(sg.Output().CurrentLevel(), c.shown) << c.shownZoom << " -> " << c.newZoom;
        EXPECT_EQ(sg.State(), 4);
        if (c.shown > 0)
            EXPECT_TRUE(ShownLevel(sg.Output()) == FreshLevel(doc, c.shown));
        else
            EXPECT_TRUE(ShownLevel(sg.Output()) == Read<uint8_t>(fresh, DataStorage::kMaskRGB));
    }
}

TEST(SceneGraphLevels, TheVisiblePartIsCompositedFirst)
{
    struct Case
    {
        QRectF visible;
        double zoom;
        int passes;
        RectI first; // level-0 bounds of the first update when there are two
    };
    const Case cases[] = {
        {QRectF(100.5, 100, 200, 150), 1.0, 2, RectI(64, 64, 320, 256)},
        {QRectF(700, 500, 300, 300), 1.0, 2, RectI(640, 448, 1024, 832)},
        // At level 1 the part lies on a grid of 128 level-0 pixels.
        {QRectF(700, 500, 300, 300), 0.5, 2, RectI(640, 384, 1024, 896)},
        {QRectF(0, 0, 1200, 1000), 1.0, 1, RectI()},
        {QRectF(-500, -500, 5000, 5000), 1.0, 1, RectI()},
    };
    std::mt19937 rng(Seed() + 47);
    DocumentData::ptr_t before = MakeDocument(rng);
    // The same layers under a new one over the whole canvas: everything
    // changes.
    DocumentData::ptr_t doc = MakeDocument(rng);
    Root(doc).ChildrenForWrite() = Root(before).Children();
    Root(doc).ChildrenForWrite().push_back(RasterOf(9, RandomRgba(rng, kW, kH, {0, 77, 255}), 0, 0, 30, 0.8f));
    const PixelPlane fresh = FreshComposite(doc);
    for (const Case& c : cases) {
        FakeViewport view;
        view.visible = c.visible;
        view.zoom = c.zoom;
        cSceneGraph sg(int(QThread::NormalPriority), false);
        sg.SetViewport(&view);
        // The view already shows the level; then the edit.
        sg.Rebuild(before);
        sg.Validate(SG::kValidateSyncZoom);
        sg.Rebuild(doc);
        std::vector<RectI> updates;
        QObject::connect(&sg.Output(), &DataStorage::DataPyramid::Updated,
                         [&](int) { updates.push_back(sg.Output().PendingRegion().BoundingRect()); });
        sg.Validate(SG::kValidateAsyncZoom);
        Drain(sg);
        ASSERT_EQ(int(updates.size()), c.passes) << c.visible.x() << "," << c.visible.y();
        if (c.passes == 2) {
            EXPECT_EQ(updates[0], c.first);
        }
        EXPECT_EQ(sg.State(), 4);
        const int level = c.zoom < 1.0 ? 1 : 0;
        EXPECT_EQ(sg.Output().CurrentLevel(), level);
        EXPECT_TRUE(ShownLevel(sg.Output()) ==
                    (level ? FreshLevel(doc, level) : Read<uint8_t>(fresh, DataStorage::kMaskRGB)));
        if (level == 0) {
            EXPECT_TRUE(Read<uint8_t>(sg.PrimaryAnchorPlane(), DataStorage::kMaskRGB) ==
                        Read<uint8_t>(fresh, DataStorage::kMaskRGB));
        }
    }
}

TEST(SceneGraphLevels, AZoomDuringAJobIsServedAfterIt)
{
    std::mt19937 rng(Seed() + 53);
    const DocumentData::ptr_t doc = MakeDocument(rng);
    const PixelPlane fresh = FreshComposite(doc);
    FakeViewport view;
    view.zoom = 0.25;
    view.visible = QRectF(0, 0, 400, 300);
    cSceneGraph sg(int(QThread::NormalPriority), false);
    sg.SetViewport(&view);
    sg.Rebuild(doc);
    bool zoomed = false;
    QObject::connect(&sg.Output(), &DataStorage::DataPyramid::Updated, [&](int) {
        if (zoomed)
            return;
        zoomed = true;
        view.zoom = 1.0;
        sg.ViewportZoomed(1.0); // the job still runs: only recorded
        EXPECT_EQ(sg.RequestedLevel(), 0);
    });
    sg.Validate(SG::kValidateAsyncZoom);
    Drain(sg);
    EXPECT_TRUE(zoomed);
    EXPECT_EQ(sg.State(), 4);
    EXPECT_EQ(sg.RequestedLevel(), -1);
    EXPECT_EQ(sg.Output().CurrentLevel(), 0);
    EXPECT_TRUE(ShownLevel(sg.Output()) == Read<uint8_t>(fresh, DataStorage::kMaskRGB));
}
