// The channel drivers: clipping to the sources, fill outside, piece cutting
// at source tile borders, the uniform-tile shortcuts (checked by tile
// identity), progress and cancel, refused type mismatches, and a random walk
// with offsets and multi-rectangle regions against a per-pixel reference.
#include "OpsTestUtil.h"

#include "core/JobsPool.h"
#include "datastorage/Progress.h"
#include "datastorage/RectList.h"
#include "datastorage/kernels/BlendMode.h"
#include "datastorage/kernels/Drivers.h"
#include "datastorage/kernels/Interp5.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <tuple>

using namespace Zorpa::DataStorage;
using namespace OpsTest;
using Point = Zorpa::Detail::PointT<int>;

namespace {

// Records the pieces it is given; multiplies like an 8-bit mul so results
// stay checkable. Never classifies a piece as settled.
class RecordingOp : public BaseDataProcessing
{
public:
    using BaseDataProcessing::ClassifyUniform;
    using BaseDataProcessing::ProcessTile;
    int GetArgType(int i) const override { return i >= 0 && i <= 2 ? -1 : 0; }
    int ClassifyUniform(const void*, const void*) override { return 0; }
    void ProcessTile(void* dst, const void*, const void*, PieceSize size, int tile) override
    {
        sizes.push_back(size);
        tiles.push_back(tile);
        auto* d = static_cast<uint8_t*>(dst);
        for (int y = 0; y < size.rows; ++y)
            for (int x = 0; x < size.width; ++x)
                d[y * 64 + x] = 1;
        if (progressToCancel && int(tiles.size()) == cancelAfter)
            progressToCancel->SetCanceled();
    }
    std::vector<PieceSize> sizes;
    std::vector<int> tiles;
    ProgressData* progressToCancel = nullptr;
    int cancelAfter = 0;
};

DataChannel Varying(int type, int w, int h, int seed = 0)
{
    return MakeChannel(type, w, h, [&](int x, int y) {
        const int v = (x * 7 + y * 13 + seed * 31) % 251 + 1;
        return type == -1 ? v : type == -2 ? v * 200 : v / 255.0;
    });
}

} // namespace

TEST(Drivers, EmptyRegionReturnsAtOnce)
{
    DataChannel d(QSize(64, 64), -1), a = Varying(-1, 64, 64), b = Varying(-1, 64, 64);
    ProgressData progress;
    progress.SetTotal(7);
    RecordingOp op;
    EXPECT_TRUE(ProcessChannels3(op, ProcessingTarget(&d, RectList()), &a, &b, &progress));
    EXPECT_EQ(progress.Total(), 7);
    EXPECT_TRUE(op.sizes.empty());
}

TEST(Drivers, RegionOutsideASourceIsClippedAndOptionallyFilled)
{
    // Source 2 covers only 40 x 30 at offset (5, 5): the rest of the region
    // lies outside the common extent.
    for (bool fill : {false, true}) {
        DataChannel d = MakeChannel(-2, 100, 80, [](int, int) { return 123; });
        DataChannel a = MakeChannel(-1, 100, 80, [](int, int) { return 255; });
        DataChannel b = MakeChannel(-1, 40, 30, [](int x, int) { return x + 1; });
        ProcessingPtr mul = MakeProcessing_mul(-2, -1, -1);
        ProgressData progress;
        ASSERT_TRUE(ProcessChannels3(*mul, ProcessingTarget(&d, Rect(0, 0, 100, 80), fill, 255), &a,
                                     ProcessingSource(&b, Point(5, 5)), &progress));
        EXPECT_EQ(progress.Total(), 1); // (5,5)-(45,35) lies in one tile
        for (int y = 0; y < 80; y += 3)
            for (int x = 0; x < 100; x += 3) {
                const bool inside = x >= 5 && x < 45 && y >= 5 && y < 35;
                const double want = inside ? (x - 5 + 1) * 257.0 : (fill ? 65535.0 : 123.0);
                ASSERT_EQ(At(d, x, y), want) << fill << " " << x << "," << y;
            }
    }
}

TEST(Drivers, WhollyOutsideRegionWritesNothing)
{
    DataChannel d = MakeChannel(-1, 64, 64, [](int, int) { return 9; });
    DataChannel a = Varying(-1, 64, 64), b = Varying(-1, 64, 64);
    ProcessingPtr mul = MakeProcessing_mul(-1, -1, -1);
    ASSERT_TRUE(ProcessChannels3(*mul, ProcessingTarget(&d, Rect(0, 0, 64, 64), true, 200), &a,
                                 ProcessingSource(&b, Point(64, 0))));
    EXPECT_EQ(At(d, 0, 0), 9);
    EXPECT_EQ(At(d, 63, 63), 9);
}

TEST(Drivers, SourceOffsetsCutTilesIntoPieces)
{
    struct Case
    {
        Point o1, o2;
        std::vector<std::pair<int, int>> pieces; // {width, rows} of the middle tile
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}, {{64 * 64, 1}}},
        // Source 1 at x + 10: the tile is cut at x = 10 of the tile.
        {{10, 0}, {0, 0}, {{10, 64}, {54, 64}}},
        // Two sources cut in x and y: four pieces, the top-left corner first.
        {{10, 0}, {0, 20}, {{10, 20}, {54, 20}, {10, 44}, {54, 44}}},
    };
    for (const Case& c : cases) {
        DataChannel d(QSize(256, 256), -1), a = Varying(-1, 256, 256), b = Varying(-1, 256, 256, 1);
        RecordingOp op;
        // Region: the destination tile (1, 1) alone.
        ASSERT_TRUE(ProcessChannels3(op, ProcessingTarget(&d, Rect(64, 64, 128, 128)), ProcessingSource(&a, c.o1),
                                     ProcessingSource(&b, c.o2)));
        ASSERT_EQ(op.sizes.size(), c.pieces.size());
        int area = 0;
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            EXPECT_EQ(op.sizes[i].width, c.pieces[i].first) << i;
            EXPECT_EQ(op.sizes[i].rows, c.pieces[i].second) << i;
            EXPECT_EQ(op.tiles[i], 1 * 4 + 1);
            area += op.sizes[i].width * op.sizes[i].rows;
        }
        EXPECT_EQ(area, 4096);
    }
}

TEST(Drivers, FullWidthPieceIsOneLongRow)
{
    DataChannel d(QSize(64, 64), -1), a = Varying(-1, 64, 64), b = Varying(-1, 64, 64);
    RecordingOp op;
    ASSERT_TRUE(ProcessChannels3(op, ProcessingTarget(&d, Rect(0, 3, 64, 13)), &a, &b));
    ASSERT_EQ(op.sizes.size(), 1u);
    EXPECT_EQ(op.sizes[0].width, 640);
    EXPECT_EQ(op.sizes[0].rows, 1);
    EXPECT_EQ(At(d, 0, 2), 0);
    EXPECT_EQ(At(d, 63, 12), 1);
    EXPECT_EQ(At(d, 0, 13), 0);
}

TEST(Drivers, UniformShortcutsKeepTilesShared)
{
    // A fresh channel's tiles are the cached zero tile; a channel filled
    // with v has the cached tile of v.
    const auto uniformTile = [](int type, double v) {
        static std::vector<DataChannel> keep;
        keep.push_back(MakeChannel(type, 64, 64, [&](int, int) { return v; }));
        return keep.back().tileAt(0);
    };

    // mul by a uniform zero tile: the destination tile becomes the shared
    // zero tile without being written.
    {
        DataChannel d = Varying(-1, 128, 64), a = Varying(-1, 128, 64);
        DataChannel z(QSize(128, 64), -1);
        ProcessingPtr mul = MakeProcessing_mul(-1, -1, -1);
        ASSERT_TRUE(ProcessChannels3(*mul, ProcessingTarget(&d, Rect(0, 0, 128, 64)), &a, &z));
        EXPECT_EQ(d.tileAt(0), z.tileAt(0));
        EXPECT_EQ(d.tileAt(1), z.tileAt(0));
    }
    // Normal blend of uniform tiles: one computed value, the cached uniform
    // tile of that value (160 for 200, 128, 100, 64).
    {
        DataChannel d = Varying(-1, 64, 64);
        DataChannel x1 = MakeChannel(-1, 64, 64, [](int, int) { return 200; });
        DataChannel a1 = MakeChannel(-1, 64, 64, [](int, int) { return 128; });
        DataChannel x2 = MakeChannel(-1, 64, 64, [](int, int) { return 100; });
        DataChannel a2 = MakeChannel(-1, 64, 64, [](int, int) { return 64; });
        ProcessingPtr blend = MakeProcessing_blend(-1, -1, -1, -1, -1);
        ASSERT_TRUE(ProcessChannels5(*blend, ProcessingTarget(&d, Rect(0, 0, 64, 64)), &x1, &a1, &x2, &a2));
        EXPECT_EQ(d.tileAt(0), uniformTile(-1, 160));
    }
    // alpha_blend at opacity 0: the destination shares source 1's tiles.
    {
        DataChannel d(QSize(128, 128), -2), a = Varying(-2, 128, 128), b = Varying(-2, 128, 128, 3);
        ProcessingPtr ab = MakeProcessing_alpha_blend(-2, -2, -2);
        ab->SetOpacity(0.0f);
        ASSERT_TRUE(ProcessChannels3(*ab, ProcessingTarget(&d, Rect(0, 0, 128, 128)), &a, &b));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(d.tileAt(i), a.tileAt(i)) << i;
    }
    // alpha_blend in place over a full backdrop alpha: the result is the
    // destination itself, whose tiles stay shared with a copy (as a
    // composite's opaque alpha does under each further layer).
    {
        DataChannel d = MakeChannel(-1, 128, 64, [](int, int) { return 255; });
        const DataChannel copy(d);
        DataChannel b = Varying(-1, 128, 64, 4);
        ProcessingPtr ab = MakeProcessing_alpha_blend(-1, -1, -1);
        ab->SetOpacity(0.7f);
        ASSERT_TRUE(ProcessChannels3(*ab, ProcessingTarget(&d, Rect(0, 0, 128, 64)), &d, &b));
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(d.tileAt(i), copy.tileAt(i)) << i;
        for (int y = 0; y < 64; y += 7)
            for (int x = 0; x < 128; x += 5)
                ASSERT_EQ(At(d, x, y), 255) << x << "," << y;
    }
    // copy_not_zero with a uniform zero mask: the destination tile is not
    // opened, so it stays shared with its copy.
    {
        DataChannel d = Varying(-1, 64, 64);
        DataChannel copy(d);
        DataChannel a = Varying(-1, 64, 64, 2), mask(QSize(64, 64), -1);
        ProcessingPtr cnz = MakeProcessing_copy_not_zero(-1, -1, -1);
        ASSERT_TRUE(ProcessChannels3(*cnz, ProcessingTarget(&d, Rect(0, 0, 64, 64)), &a, &mask));
        EXPECT_EQ(d.tileAt(0), copy.tileAt(0));
    }
}

TEST(Drivers, TypeMismatchIsRefusedWithTheArgumentIndex)
{
    struct Case
    {
        int dstType, aType, bType;
        const char* message;
    };
    const Case cases[] = {
        {-2, -1, -1, "Different type of argument0 ( DataChannel: -2, Function: -1 )"},
        {-1, -1, -3, "Different type of argument2 ( DataChannel: -3, Function: -1 )"},
    };
    for (const Case& c : cases) {
        DataChannel d = MakeChannel(c.dstType, 64, 64, [](int, int) { return 5; });
        DataChannel a = MakeChannel(c.aType, 64, 64, [](int, int) { return 0; });
        DataChannel b = MakeChannel(c.bType, 64, 64, [](int, int) { return 0; });
        ProcessingPtr mul = MakeProcessing_mul(-1, -1, -1);
        MessageCapture capture;
        EXPECT_FALSE(ProcessChannels3(*mul, ProcessingTarget(&d, Rect(0, 0, 64, 64)), &a, &b));
        ASSERT_EQ(capture.messages.size(), 1);
        EXPECT_EQ(capture.messages[0].trimmed(), c.message);
        EXPECT_EQ(capture.types[0], QtCriticalMsg);
        EXPECT_EQ(At(d, 3, 3), 5);
    }
}

TEST(Drivers, CancelStopsAfterTheTileInHandAndSkipsTheFill)
{
    DataChannel d(QSize(256, 128), -1), a = Varying(-1, 256, 128), b = Varying(-1, 200, 128);
    RecordingOp op;
    ProgressData progress;
    op.progressToCancel = &progress;
    op.cancelAfter = 2; // cancelled while the second tile is processed
    ASSERT_TRUE(ProcessChannels3(op, ProcessingTarget(&d, Rect(0, 0, 256, 128), true, 77), &a, &b, &progress));
    EXPECT_EQ(op.tiles, (std::vector<int>{0, 1}));
    EXPECT_EQ(progress.Done(), 2);
    EXPECT_EQ(progress.Total(), 8); // 4 x 2 tiles over the clipped region (0..200)
    EXPECT_EQ(At(d, 70, 5), 1);
    EXPECT_EQ(At(d, 130, 5), 0);
    EXPECT_EQ(At(d, 230, 5), 0); // outside the source, not filled

    // Cancelled before the call: nothing at all.
    RecordingOp idle;
    EXPECT_TRUE(ProcessChannels3(idle, ProcessingTarget(&d, Rect(0, 0, 256, 128)), &a, &b, &progress));
    EXPECT_TRUE(idle.tiles.empty());
}

TEST(Drivers, SourceMayBeTheDestination)
{
    // dst = dst * b in place, with the destination's tiles both read and
    // written during the walk.
    DataChannel d = Varying(-1, 130, 70), b = Varying(-1, 130, 70, 5);
    DataChannel before(d);
    ProcessingPtr mul = MakeProcessing_mul(-1, -1, -1);
    ASSERT_TRUE(ProcessChannels3(*mul, ProcessingTarget(&d, Rect(0, 0, 130, 70)), &d, &b));
    for (int y = 0; y < 70; y += 3)
        for (int x = 0; x < 130; x += 3)
            ASSERT_EQ(At(d, x, y), (unsigned(At(before, x, y)) * unsigned(At(b, x, y)) + 127u) / 255u);
}

TEST(Drivers, RandomOffsetsAndRegionsMatchPerPixelReference)
{
    // An independent walk: for every destination pixel, either it lies in a
    // region rectangle and under both sources (product), or in the region
    // but outside a source (fill when asked), or it is left alone.
    std::mt19937 rng(77);
    std::uniform_int_distribution<int> off(-90, 90), pos(0, 200), len(1, 150), coin(0, 1), uniformPick(0, 3);
    for (int round = 0; round < 40; ++round) {
        const int W = 200, H = 170;
        DataChannel d = MakeChannel(-1, W, H, [](int x, int y) { return (x + y) % 7; });
        const DataChannel initial(d);
        // Sources mix uniform tiles and varying data.
        const int aw = len(rng) + 60, ah = len(rng) + 60, bw = len(rng) + 60, bh = len(rng) + 60;
        const int zeroBand = uniformPick(rng);
        DataChannel a =
            MakeChannel(-1, aw, ah, [&](int x, int y) { return (x / 64 + y / 64) % 2 ? 255 : (x * 3 + y) % 256; });
        DataChannel b =
            MakeChannel(-1, bw, bh, [&](int x, int y) { return y / 64 == zeroBand ? 0 : (x * y + 11) % 256; });
        const Point oa(off(rng), off(rng)), ob(off(rng), off(rng));
        RectList region;
        for (int k = 0, n = 1 + coin(rng) * 2; k < n; ++k) {
            const int x = pos(rng) - 20, y = pos(rng) - 20;
            region.Add(Rect(x, y, x + len(rng), y + len(rng)));
        }
        const bool fill = coin(rng);
        ProcessingPtr mul = MakeProcessing_mul(-1, -1, -1);
        ASSERT_TRUE(ProcessChannels3(*mul, ProcessingTarget(&d, region, fill, 250), ProcessingSource(&a, oa),
                                     ProcessingSource(&b, ob)));
        // The clipped part of the region is the region cut to the common
        // extent's bounding box; fill covers the rest of the region.
        const Rect common = Rect(0, 0, W, H)
                                .Intersected(Rect(oa.x, oa.y, oa.x + aw, oa.y + ah))
                                .Intersected(Rect(ob.x, ob.y, ob.x + bw, ob.y + bh));
        const Rect bounds = region.BoundingRect();
        const bool clipped =
            !(bounds.x1 >= common.x1 && bounds.y1 >= common.y1 && bounds.x2 <= common.x2 && bounds.y2 <= common.y2);
        bool anyInside = false;
        for (const Rect& r : region)
            anyInside = anyInside || r.Intersects(common);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                bool inRegion = false;
                for (const Rect& r : region)
                    inRegion = inRegion || r.Contains(x, y);
                double want = At(initial, x, y);
                if (inRegion && common.Contains(x, y)) {
                    want = (unsigned(At(a, x - oa.x, y - oa.y)) * unsigned(At(b, x - ob.x, y - ob.y)) + 127u) / 255u;
                } else if (inRegion && fill && clipped && anyInside) {
                    want = 250;
                }
                ASSERT_EQ(At(d, x, y), want) << "round " << round << " at " << x << "," << y;
            }
    }
}

TEST(Drivers, ExtremeRectanglesAndOffsetsNeitherOverflowNorWriteOutside)
{
    const int big = 2000000000;
    struct Case
    {
        Rect region;
        Point offset;
        bool processed;
    };
    const Case cases[] = {
        {Rect(-big, -big, big, big), Point(0, 0), true},
        {Rect(-big, -big, big, big), Point(big, big), false},
        {Rect(-big, -big, big, big), Point(-big, 0), false},
        {Rect(0, 0, 64, 64), Point(-big, -big), false},
    };
    for (const Case& c : cases) {
        DataChannel d = MakeChannel(-1, 64, 64, [](int, int) { return 9; });
        DataChannel a = MakeChannel(-1, 64, 64, [](int x, int) { return x; });
        DataChannel b = MakeChannel(-1, 64, 64, [](int, int) { return 255; });
        ProcessingPtr mul = MakeProcessing_mul(-1, -1, -1);
        ASSERT_TRUE(
            ProcessChannels3(*mul, ProcessingTarget(&d, RectList(c.region)), &a, ProcessingSource(&b, c.offset)));
        EXPECT_EQ(At(d, 10, 10), c.processed ? 10 : 9);
    }
}

TEST(Drivers, BlendIntoTheBackdropItselfEqualsBlendIntoAFreshChannel)
{
    // Compositing writes the result over the backdrop colour (destination
    // = x1), with the layer at an unaligned offset.
    DataChannel x1 = Varying(-1, 150, 140), a1 = Varying(-1, 150, 140, 1);
    DataChannel x2 = Varying(-1, 100, 90, 2), a2 = Varying(-1, 100, 90, 3);
    const Point at(37, 21);
    DataChannel fresh(QSize(150, 140), -1);
    ProcessingPtr blend = MakeProcessing_blend(-1, -1, -1, -1, -1);
    blend->SetOpacity(0.8f);
    // The layer covers only part of the backdrop: run over the layer's area.
    const Rect area(at.x, at.y, at.x + 100, at.y + 90);
    ASSERT_TRUE(ProcessChannels5(*blend, ProcessingTarget(&fresh, area), &x1, &a1, ProcessingSource(&x2, at),
                                 ProcessingSource(&a2, at)));
    ASSERT_TRUE(ProcessChannels5(*blend, ProcessingTarget(&x1, area), &x1, &a1, ProcessingSource(&x2, at),
                                 ProcessingSource(&a2, at)));
    for (int y = area.y1; y < area.y2; ++y)
        for (int x = area.x1; x < area.x2; ++x)
            ASSERT_EQ(At(x1, x, y), At(fresh, x, y)) << x << "," << y;
}

TEST(Drivers, ThreadsRunningOwnObjectsOverSharedSourcesAgreeWithOneThread)
{
    // Bands of tile rows on the job pool, one object per band, all reading
    // the same source channels (whose tiles are shared by a copy).
    DataChannel x1 = Varying(-2, 300, 640), a1 = Varying(-2, 300, 640, 1);
    DataChannel x2 = Varying(-2, 300, 640, 2), a2 = MakeChannel(-2, 300, 640, [](int x, int y) {
                                                   return ((x / 64 + y / 64) % 3) ? 65535 : (x * y) % 65536;
                                               });
    const DataChannel sharedCopy(x1);
    DataChannel one(QSize(300, 640), -2), many(QSize(300, 640), -2);
    {
        ProcessingPtr blend = MakeProcessing_blend(-2, -2, -2, -2, -2);
        blend->SetOpacity(0.7f);
        ASSERT_TRUE(ProcessChannels5(*blend, ProcessingTarget(&one, Rect(0, 0, 300, 640)), &x1, &a1, &x2, &a2));
    }
    Zorpa::JobsPool::ParallelFor(0, 10, [&](uint32_t a, uint32_t b) {
        for (uint32_t band = a; band < b; ++band) {
            ProcessingPtr blend = MakeProcessing_blend(-2, -2, -2, -2, -2);
            blend->SetOpacity(0.7f);
            ProcessChannels5(*blend, ProcessingTarget(&many, Rect(0, int(band) * 64, 300, int(band) * 64 + 64)), &x1,
                             &a1, &x2, &a2);
        }
    });
    for (int y = 0; y < 640; y += 5)
        for (int x = 0; x < 300; x += 3)
            ASSERT_EQ(At(many, x, y), At(one, x, y)) << x << "," << y;
    EXPECT_EQ(At(sharedCopy, 10, 10), At(x1, 10, 10));
}

// In place over a destination whose tiles are shared with a copy, and over
// one whose tiles are its own: the same pixels, and the copy keeps its old
// ones. Whole tiles of the operations that store every element are opened
// without copying the shared tile first, partial ones (the 150 x 140 edge)
// with the copy; the layer at an unaligned offset cuts tiles into pieces.
TEST(Drivers, SharedDestinationTilesGiveThePixelsOfPrivateOnes)
{
    struct Case
    {
        const char* name;
        ProcessingPtr op;
        int sources; // x1 (the destination) and a2; x1, x2, t; x1, a1, x2, a2; or those and t
        Point at;
    };
    const Case cases[] = {
        {"multiply", MakeProcessing_multiply(-1, -1, -1, -1, -1), 4, Point(0, 0)},
        {"soft_light offset", MakeProcessing_soft_light(-1, -1, -1, -1, -1), 4, Point(37, 21)},
        {"mul", MakeProcessing_mul(-1, -1, -1), 2, Point(0, 0)},
        {"mul offset", MakeProcessing_mul(-1, -1, -1), 2, Point(-9, 33)},
        {"alpha_blend", MakeProcessing_alpha_blend(-1, -1, -1), 2, Point(0, 0)},
        {"alpha_blend offset", MakeProcessing_alpha_blend(-1, -1, -1), 2, Point(5, 64)},
        {"normal blend", MakeProcessing_blend(-1, -1, -1, -1, -1), 4, Point(0, 0)},
        {"normal blend offset", MakeProcessing_blend(-1, -1, -1, -1, -1), 4, Point(-3, 70)},
        {"ipol3", MakeProcessing_ipol3(-1, -1, -1, -1), 3, Point(0, 0)},
        {"ipol5", MakeProcessing_ipol5(-1, -1, -1, -1), 5, Point(0, 0)},
        {"ipol5 offset", MakeProcessing_ipol5(-1, -1, -1, -1), 5, Point(11, 2)},
    };
    const Rect area(0, 0, 150, 140);
    for (const Case& c : cases) {
        ASSERT_TRUE(c.op) << c.name;
        c.op->SetOpacity(0.7f);
        const DataChannel original = Varying(-1, 150, 140);
        const DataChannel a1 = Varying(-1, 150, 140, 1), x2 = Varying(-1, 150, 140, 2), a2 = Varying(-1, 150, 140, 3);
        DataChannel shared(original);
        DataChannel own(QSize(150, 140), -1);
        std::vector<uint8_t> bytes(150 * 140);
        getData(original, area, bytes.data(), 150);
        setData(own, area, bytes.data(), 150);
        const DataChannel t = Varying(-1, 150, 140, 4);
        for (DataChannel* d : {&shared, &own}) {
            const ProcessingTarget to(d, area);
            const ProcessingSource lx(&x2, c.at), la(&a2, c.at);
            if (c.sources == 5)
                ASSERT_TRUE(ProcessChannels6(*c.op, to, d, &a1, lx, la, ProcessingSource(&t, c.at)));
            else if (c.sources == 4)
                ASSERT_TRUE(ProcessChannels5(*c.op, to, d, &a1, lx, la));
            else if (c.sources == 3)
                ASSERT_TRUE(ProcessChannels4(*c.op, to, d, lx, la));
            else
                ASSERT_TRUE(ProcessChannels3(*c.op, to, d, la));
        }
        int changed = 0;
        for (int y = 0; y < 140; ++y)
            for (int x = 0; x < 150; ++x) {
                ASSERT_EQ(At(shared, x, y), At(own, x, y)) << c.name << " at " << x << "," << y;
                ASSERT_EQ(At(original, x, y), bytes[size_t(y * 150 + x)]) << c.name << " at " << x << "," << y;
                changed += At(shared, x, y) != At(original, x, y);
            }
        EXPECT_GT(changed, 150 * 140 / 4) << c.name;
    }
}

// Sources aligned with the destination grid are settled and pinned ahead
// along each row of the region: every region shape and cancel point must
// give the per-pixel product, leave no source tile pinned, and settle the
// source tiles whose uniformity check was pending.
TEST(Drivers, AlignedSourcesReadAheadGiveTheProductAndLeaveNoPins)
{
    struct Case
    {
        const char* what;
        Point oa, ob;
        std::vector<Rect> rects;
        int cancelAfter; // 0: not cancelled
        bool visitsA1;   // whether a's tile 1 lies under the walk
    };
    const int W = 330, H = 260;
    const Case cases[] = {
        {"whole", Point(0, 0), Point(0, 0), {Rect(0, 0, W, H)}, 0, true},
        {"aligned offsets", Point(64, -64), Point(-128, 0), {Rect(0, 0, W, H)}, 0, false},
        {"two rects in shared tile rows",
         Point(0, 0),
         Point(0, -64),
         {Rect(10, 5, 150, 70), Rect(200, 40, 300, 180)},
         0,
         true},
        {"one tile", Point(0, 0), Point(0, 0), {Rect(70, 70, 120, 100)}, 0, false},
        {"cancelled inside a row", Point(0, 0), Point(64, 0), {Rect(0, 0, W, H)}, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataChannel d = MakeChannel(-1, W, H, [](int x, int y) { return (x + 2 * y) % 5; });
        const DataChannel initial(d);
        DataChannel a = MakeChannel(-1, W + 40, H, [](int x, int y) { return (x * 3 + y) % 256; });
        DataChannel b = MakeChannel(-1, W, H + 70, [](int x, int y) { return (x * y + 11) % 256; });
        // Tile 1 of a and tile 6 of b end their writes uniform with the check
        // deferred to the next reader.
        for (auto [ch, tile, value] : {std::tuple<DataChannel*, int, uint8_t>{&a, 1, 90}, {&b, 6, 200}}) {
            DataChannel::TileReadWrite w(ch, tile, 0);
            std::memset(w.data(), value, 4096);
        }
        ASSERT_EQ(a.tileAt(1)->state(), ChannelTile::StatePending);
        ASSERT_EQ(b.tileAt(6)->state(), ChannelTile::StatePending);
        RectList region;
        for (const Rect& r : c.rects)
            region.Add(r);
        ProgressData progress;
        RecordingOp recorder;
        ProcessingPtr mul = MakeProcessing_mul(-1, -1, -1);
        if (c.cancelAfter) {
            recorder.progressToCancel = &progress;
            recorder.cancelAfter = c.cancelAfter;
            ASSERT_TRUE(ProcessChannels3(recorder, ProcessingTarget(&d, region), ProcessingSource(&a, c.oa),
                                         ProcessingSource(&b, c.ob), &progress));
            EXPECT_EQ(int(recorder.tiles.size()), c.cancelAfter);
        } else {
            ASSERT_TRUE(ProcessChannels3(*mul, ProcessingTarget(&d, region), ProcessingSource(&a, c.oa),
                                         ProcessingSource(&b, c.ob)));
            const Rect common = Rect(0, 0, W, H)
                                    .Intersected(Rect(c.oa.x, c.oa.y, c.oa.x + a.width(), c.oa.y + a.height()))
                                    .Intersected(Rect(c.ob.x, c.ob.y, c.ob.x + b.width(), c.ob.y + b.height()));
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    bool in = common.Contains(x, y);
                    bool inRegion = false;
                    for (const Rect& r : c.rects)
                        inRegion = inRegion || r.Contains(x, y);
                    double want = At(initial, x, y);
                    if (in && inRegion)
                        want =
                            (unsigned(At(a, x - c.oa.x, y - c.oa.y)) * unsigned(At(b, x - c.ob.x, y - c.ob.y)) + 127u) /
                            255u;
                    ASSERT_EQ(At(d, x, y), want) << x << "," << y;
                }
        }
        for (const DataChannel* ch : {&a, &b})
            for (int i = 0; i < ch->tileCount(); ++i) {
                const ChannelTile* t = ch->tileAt(i);
                if (!t->kept()) {
                    ASSERT_EQ(t->readers(), 0) << (ch == &a ? "a" : "b") << " tile " << i;
                }
            }
        EXPECT_EQ(a.tileAt(1)->state(), c.visitsA1 ? ChannelTile::StateUniform : ChannelTile::StatePending);
    }
}

// Walks on several threads over the same aligned sources at once, as a
// composite's slots do: each thread's read-ahead window settles and pins
// tiles whose uniformity check is pending while the others pin, settle and
// drop the same slots. Every destination holds the per-pixel product, and
// when all are done no source tile is left pinned.
TEST(Drivers, AlignedSourcesReadAheadBesideOtherWalksOfTheSameSources)
{
    const int W = 900, H = 520;
    DataChannel a = MakeChannel(-1, W + 64, H, [](int x, int y) { return (x * 5 + y * 3) % 256; });
    DataChannel b = MakeChannel(-1, W, H + 128, [](int x, int y) { return (x + y * 7 + 13) % 256; });
    // Every fifth tile of each source ends its write uniform, its check
    // deferred to the first reader.
    for (DataChannel* ch : {&a, &b})
        for (int t = 0; t < ch->tileCount(); t += 5) {
            DataChannel::TileReadWrite w(ch, t, 0);
            std::memset(w.data(), 40 + t % 200, 4096);
        }
    struct Walk
    {
        Point oa, ob;
        std::vector<Rect> rects;
    };
    const Walk walks[] = {
        {Point(0, 0), Point(0, 0), {Rect(0, 0, W, H)}},
        {Point(-64, 0), Point(0, -128), {Rect(0, 0, W, H)}},
        {Point(0, 0), Point(0, -64), {Rect(10, 5, 700, 300), Rect(130, 300, 890, 515)}},
        {Point(-64, 0), Point(0, 0), {Rect(64, 64, 832, 448)}},
    };
    constexpr int kThreads = 8, kRounds = 4;
    std::vector<DataChannel> out;
    for (int k = 0; k < kThreads; ++k)
        out.push_back(MakeChannel(-1, W, H, [](int x, int y) { return (x + y) % 3; }));
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int k = 0; k < kThreads; ++k)
        threads.emplace_back([&, k] {
            const Walk& w = walks[k % 4];
            RectList region;
            for (const Rect& r : w.rects)
                region.Add(r);
            ProcessingPtr mul = MakeProcessing_mul(-1, -1, -1);
            for (int round = 0; round < kRounds; ++round)
                if (!ProcessChannels3(*mul, ProcessingTarget(&out[size_t(k)], region), ProcessingSource(&a, w.oa),
                                      ProcessingSource(&b, w.ob)))
                    failures.fetch_add(1);
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(failures.load(), 0);
    for (int k = 0; k < kThreads; ++k) {
        SCOPED_TRACE(k);
        const Walk& w = walks[k % 4];
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                bool inRegion = false;
                for (const Rect& r : w.rects)
                    inRegion = inRegion || r.Contains(x, y);
                const int sx = x - w.oa.x, sy = y - w.oa.y, tx = x - w.ob.x, ty = y - w.ob.y;
                const bool in = sx >= 0 && sx < a.width() && sy >= 0 && sy < a.height() && tx >= 0 && tx < b.width() &&
                                ty >= 0 && ty < b.height();
                // Each round writes the same product over the destination.
                const double want = in && inRegion
                                        ? double((unsigned(At(a, sx, sy)) * unsigned(At(b, tx, ty)) + 127u) / 255u)
                                        : double((x + y) % 3);
                ASSERT_EQ(At(out[size_t(k)], x, y), want) << x << "," << y;
            }
    }
    for (const DataChannel* ch : {&a, &b})
        for (int i = 0; i < ch->tileCount(); ++i) {
            const ChannelTile* t = ch->tileAt(i);
            if (!t->kept()) {
                ASSERT_EQ(t->readers(), 0) << (ch == &a ? "a" : "b") << " tile " << i;
            }
        }
}

// A layer read by many walks side by side, each sharing its tiles whole into
// a destination of its own (alpha_blend at opacity 0 answers "source 1" for
// every piece), as a composite's slots share an opaque Normal layer: every
// destination slot ends on the source slot's own tile, whose owner count is
// the source's, a copy's and one per destination, and all of it comes back
// when the destinations go. Tiles 2 and 3 of the source are written (made
// private, away from the copy): 2 not uniform, 3 uniform with its check
// deferred; the walks settle 3 on the way, so it becomes the cached tile of
// its value in the source and every destination.
TEST(Drivers, WholeTilesSharedFromOneSourceIntoManyDestinationsKeepExactOwners)
{
    constexpr int kW = 64 * 6, kH = 64 * 4, kWalks = 24;
    DataChannel a = MakeChannel(-1, kW, kH, [](int x, int y) { return (x * 5 + y * 3) % 256; });
    const DataChannel copy(a);
    {
        DataChannel::TileReadWrite w(&a, 2, 0);
        for (int k = 0; k < 4096; ++k)
            w.data()[k] = uint8_t(k * 7);
    }
    {
        DataChannel::TileReadWrite w(&a, 3, 0);
        std::memset(w.data(), 77, 4096);
    }
    ASSERT_EQ(a.tileAt(3)->state(), ChannelTile::StatePending);
    const DataChannel b = Varying(-1, kW, kH, 5);
    const auto ownersWanted = [&](int i, int walks) { return (i == 2 ? 1 : 2) + walks; };
    {
        std::vector<DataChannel> dst;
        for (int k = 0; k < kWalks; ++k)
            dst.emplace_back(QSize(kW, kH), -1);
        Zorpa::JobsPool::ParallelFor(0, kWalks, [&](uint32_t lo, uint32_t hi) {
            for (uint32_t k = lo; k < hi; ++k) {
                ProcessingPtr ab = MakeProcessing_alpha_blend(-1, -1, -1);
                ab->SetOpacity(0.0f);
                ProcessChannels3(*ab, ProcessingTarget(&dst[k], Rect(0, 0, kW, kH)), &a, &b);
            }
        });
        EXPECT_EQ(a.tileAt(2)->state(), ChannelTile::StatePlain);
        const uint8_t seventySeven = 77;
        DataChannel ref(QSize(64, 64), -1);
        ref.setTileValue(0, &seventySeven);
        EXPECT_EQ(a.tileAt(3), ref.tileAt(0)) << "the uniform tile was interned";
        for (int k = 0; k < kWalks; ++k)
            for (int i = 0; i < a.tileCount(); ++i)
                ASSERT_EQ(dst[size_t(k)].tileAt(i), a.tileAt(i)) << "walk " << k << " tile " << i;
        for (int i = 0; i < a.tileCount(); ++i) {
            if (i == 3)
                continue;
            EXPECT_EQ(a.tileAt(i)->owners(), ownersWanted(i, kWalks)) << i;
            EXPECT_EQ(a.tileAt(i)->readers(), 0) << i;
        }
    }
    for (int i = 0; i < a.tileCount(); ++i) {
        if (i != 3) {
            EXPECT_EQ(a.tileAt(i)->owners(), ownersWanted(i, 0)) << i;
        }
    }
    EXPECT_EQ(At(copy, 2 * 64 + 1, 0), ((2 * 64 + 1) * 5) % 256) << "the copy keeps its tile";
}

// The settle step the drivers share with callers laying pieces in rows of
// their own (SettlePiece): what each verdict becomes, the order of its
// checks (a source that is the destination itself keeps the piece even
// when uniform), and the one computed value of kClassifyOneValue.
TEST(SettlePiece, EachVerdictSettlesAsTheDriversStoreIt)
{
    const ProcessingPtr mul = MakeProcessing_mul(kChannelU8, kChannelU8, kChannelU8);
    ASSERT_TRUE(mul);
    const uint8_t x1[1] = {200}, x2[1] = {128};
    const void* data[2] = {x1, x2};
    struct Case
    {
        const char* name;
        int verdict;
        bool uniform[2], itself[2];
        PieceSettlement::Action action;
        int source;
    };
    const Case cases[] = {
        {"compute", kClassifyCompute, {true, true}, {false, false}, PieceSettlement::kCompute, -1},
        {"keep", kClassifyKeep, {false, false}, {false, false}, PieceSettlement::kKeep, -1},
        {"one computed value", kClassifyOneValue, {true, true}, {false, false}, PieceSettlement::kFill, -1},
        {"a source's samples", 2, {false, false}, {false, false}, PieceSettlement::kTake, 1},
        {"a uniform source's value", 2, {false, true}, {false, false}, PieceSettlement::kFill, 1},
        {"the destination itself", 1, {true, false}, {true, false}, PieceSettlement::kKeep, 0},
        {"beyond the sources", 3, {true, true}, {false, false}, PieceSettlement::kCompute, -1},
        {"below the codes", -3, {true, true}, {false, false}, PieceSettlement::kCompute, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PieceSettlement s = SettlePiece(*mul, c.verdict, data, c.uniform, c.itself, 2, 0);
        EXPECT_EQ(s.action, c.action);
        EXPECT_EQ(s.source, c.source);
        if (c.verdict == kClassifyOneValue) {
            uint8_t expected = 0;
            mul->ProcessTile(&expected, x1, x2, PieceSize{1, 1}, 0);
            EXPECT_EQ(s.value[0], expected);
        }
    }
}
