// The two-argument driver: pieces at source offsets, full-width pieces as
// one long row, the fill outside the source, uniform-tile sharing, progress
// and cancel, and the source-tile splitter.
#include "KernelExtraTestUtil.h"

#include "datastorage/Progress.h"
#include "datastorage/RectList.h"
#include "datastorage/kernels/Driver2.h"
#include "datastorage/kernels/InvertDissolve.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Zorpa::DataStorage;
using namespace KernelExtraTest;
using Point = Zorpa::Detail::PointT<int>;

namespace {

// An 8-bit operation that writes source + 1 and records every call.
class RecordingOp final : public BaseDataProcessing
{
public:
    struct Call
    {
        PieceSize size;
        int tile;
    };
    int GetArgType(int i) const override { return i < 2 ? -1 : 0; }
    int ClassifyUniform(const void* u1) override
    {
        ++classifyCalls;
        return u1 ? classifyAnswer : kClassifyCompute;
    }
    void ProcessTile(void* dst, const void* src, PieceSize size, int tile) override
    {
        calls.push_back({size, tile});
        for (int r = 0; r < size.rows; ++r)
            for (int c = 0; c < size.width; ++c)
                static_cast<uint8_t*>(dst)[r * 64 + c] = uint8_t(static_cast<const uint8_t*>(src)[r * 64 + c] + 1);
        if (cancelAfterFirst && progress)
            progress->SetCanceled(true);
    }
    std::vector<Call> calls;
    int classifyAnswer = kClassifyOneValue;
    int classifyCalls = 0;
    bool cancelAfterFirst = false;
    ProgressData* progress = nullptr;
};

std::vector<uint8_t> Ramp(int n)
{
    std::vector<uint8_t> v(size_t(n), 0);
    for (int i = 0; i < n; ++i)
        v[size_t(i)] = uint8_t(i * 7 + 3);
    return v;
}

} // namespace

TEST(SplitAtSourceTiles, PiecesPerOffset)
{
    struct Case
    {
        const char* name;
        Rect a;
        Point delta; // source minus destination coordinates
        std::vector<Rect> expected;
    };
    const Rect big(-1000, -1000, 1000, 1000);
    const Case cases[] = {
        {"aligned", Rect(64, 0, 128, 64), Point(-64, 0), {Rect(64, 0, 128, 64)}},
        {"first column at offset 10", Rect(10, 0, 64, 64), Point(-10, 0), {Rect(10, 0, 64, 64)}},
        {"offset 10", Rect(64, 0, 128, 64), Point(-10, 0), {Rect(64, 0, 74, 64), Rect(74, 0, 128, 64)}},
        {"offset 10, 20",
         Rect(64, 64, 128, 128),
         Point(-10, -20),
         {Rect(64, 64, 74, 84), Rect(74, 64, 128, 84), Rect(64, 84, 74, 128), Rect(74, 84, 128, 128)}},
        {"negative offset", Rect(0, 0, 64, 64), Point(5, 0), {Rect(0, 0, 59, 64), Rect(59, 0, 64, 64)}},
    };
    for (const Case& c : cases) {
        Rect out[8];
        int count = 0;
        ASSERT_TRUE(SplitAtSourceTiles(c.a, out, count, 8, big, big, c.delta)) << c.name;
        ASSERT_EQ(count, int(c.expected.size())) << c.name;
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(out[i], c.expected[size_t(i)]) << c.name << " piece " << i;
    }
    // Clipped by the source rectangle and the clip rectangle; the part of a
    // beyond the source ends as an empty piece (the driver skips those).
    Rect out[8];
    int count = 0;
    ASSERT_TRUE(SplitAtSourceTiles(Rect(64, 0, 128, 64), out, count, 8, Rect(0, 0, 120, 64), Rect(0, 0, 100, 64),
                                   Point(-10, 0)));
    ASSERT_EQ(count, 3);
    EXPECT_EQ(out[0], Rect(64, 0, 74, 64));
    EXPECT_EQ(out[1], Rect(74, 0, 110, 64));
    EXPECT_TRUE(out[2].IsEmpty());
    // Too little room: false, and nothing written past the capacity.
    count = 0;
    EXPECT_FALSE(SplitAtSourceTiles(Rect(64, 64, 128, 128), out, count, 2, big, big, Point(-10, -20)));
    EXPECT_EQ(count, 2);
}

// Offset (10, 0) over a wide region: the first tile column gives one piece 54
// wide, every further tile two pieces, 10 and 54 wide; the values land at the
// offset.
TEST(ProcessChannels2, SourceOffsetCutsPieces)
{
    DataChannel src(QSize(300, 64), -1), dst(QSize(320, 64), -1);
    SetAll(src, Ramp(300 * 64));
    RecordingOp op;
    ASSERT_TRUE(
        ProcessChannels2(op, ProcessingTarget(&dst, Rect(0, 0, 256, 64)), ProcessingSource(&src, Point(10, 0))));
    std::vector<int> widthsTile0, widthsTile1;
    for (const auto& c : op.calls) {
        EXPECT_EQ(c.size.rows, 64);
        if (c.tile == 0)
            widthsTile0.push_back(c.size.width);
        if (c.tile == 1)
            widthsTile1.push_back(c.size.width);
    }
    std::sort(widthsTile1.begin(), widthsTile1.end());
    EXPECT_EQ(widthsTile0, std::vector<int>{54});
    EXPECT_EQ(widthsTile1, (std::vector<int>{10, 54}));
    EXPECT_EQ(op.calls.size(), size_t(1 + 2 * 3));
    const auto s = GetAll<uint8_t>(src);
    const auto d = GetAll<uint8_t>(dst);
    for (int y = 0; y < 64; y += 9)
        for (int x = 0; x < 320; ++x) {
            const int expected = (x >= 10 && x < 256) ? uint8_t(s[size_t(y * 300 + x - 10)] + 1) : 0;
            ASSERT_EQ(d[size_t(y * 320 + x)], expected) << x << "," << y;
        }
}

TEST(ProcessChannels2, FullWidthPieceIsOneLongRow)
{
    DataChannel src(QSize(64, 10), -1), dst(QSize(64, 10), -1);
    SetAll(src, Ramp(640));
    RecordingOp op;
    ASSERT_TRUE(ProcessChannels2(op, ProcessingTarget(&dst, dst.bounds()), ProcessingSource(&src)));
    ASSERT_EQ(op.calls.size(), 1u);
    EXPECT_EQ(op.calls[0].size.width, 640);
    EXPECT_EQ(op.calls[0].size.rows, 1);
}

// Destination 128 x 128 and a 64 x 64 source: the top-left quarter is
// processed; with fillOutside the other three quarters take the fill value
// (converted: 255 becomes 65535 in 16 bits), without it they keep theirs.
TEST(ProcessChannels2, FillOutsideTheSource)
{
    struct Case
    {
        int dstType;
        bool fill;
        uint8_t fillValue;
        double expectedOutside; // in [0, 1] units
    };
    const Case cases[] = {{-1, true, 0, 0.0}, {-1, false, 0, 7 / 255.0}, {-2, true, 255, 1.0}, {-3, true, 255, 1.0}};
    for (const Case& c : cases) {
        DataChannel src(QSize(64, 64), -1), dst(QSize(128, 128), c.dstType);
        SetAll(src, std::vector<uint8_t>(4096, 100));
        if (c.dstType == -1)
            Fill<uint8_t>(dst, 7);
        auto op = MakeProcessing_invert(c.dstType, -1);
        ASSERT_TRUE(
            ProcessChannels2(*op, ProcessingTarget(&dst, dst.bounds(), c.fill, c.fillValue), ProcessingSource(&src)));
        auto at = [&](int x, int y) {
            if (c.dstType == -1)
                return Unit(GetAll<uint8_t>(dst)[size_t(y * 128 + x)]);
            if (c.dstType == -2)
                return Unit(GetAll<uint16_t>(dst)[size_t(y * 128 + x)]);
            return Unit(GetAll<float>(dst)[size_t(y * 128 + x)]);
        };
        EXPECT_NEAR(at(10, 10), 155 / 255.0, 1e-6) << c.dstType;
        for (auto [x, y] : {std::pair<int, int>(100, 10), {10, 100}, {100, 100}})
            EXPECT_NEAR(at(x, y), c.expectedOutside, 1e-6) << c.dstType << " " << c.fill << " at " << x << "," << y;
    }
}

// A region wholly outside the source writes nothing, not even the fill.
TEST(ProcessChannels2, RegionOutsideTheSourceWritesNothing)
{
    DataChannel src(QSize(64, 64), -1), dst(QSize(256, 64), -1);
    Fill<uint8_t>(dst, 7);
    RecordingOp op;
    ASSERT_TRUE(ProcessChannels2(op, ProcessingTarget(&dst, Rect(128, 0, 256, 64), true, 0), ProcessingSource(&src)));
    ASSERT_TRUE(ProcessChannels2(op, ProcessingTarget(&dst, RectList()), ProcessingSource(&src)));
    EXPECT_TRUE(op.calls.empty());
    for (uint8_t v : GetAll<uint8_t>(dst))
        ASSERT_EQ(v, 7);
}

// An operation that answers "equals the source" for a uniform source tile:
// a full piece of the same type shares the source's tile, a partial piece
// is filled with its value, and a converted type takes the converted value.
TEST(ProcessChannels2, UniformSourceTileIsShared)
{
    DataChannel src(QSize(128, 64), -1), dst(QSize(128, 64), -1);
    Fill<uint8_t>(src, 42);
    RecordingOp op;
    op.classifyAnswer = 1;
    ASSERT_TRUE(ProcessChannels2(op, ProcessingTarget(&dst, Rect(0, 0, 100, 64)), ProcessingSource(&src)));
    EXPECT_TRUE(op.calls.empty());
    EXPECT_EQ(dst.tileAt(0), src.tileAt(0));
    const auto d = GetAll<uint8_t>(dst);
    EXPECT_EQ(d[99], 42);
    EXPECT_EQ(d[100], 0);
}

TEST(ProcessChannels2, ProgressAndCancel)
{
    DataChannel src(QSize(256, 128), -1), dst(QSize(256, 128), -1);
    SetAll(src, Ramp(256 * 128));
    {
        ProgressData progress;
        RecordingOp op;
        ASSERT_TRUE(ProcessChannels2(op, ProcessingTarget(&dst, dst.bounds()), ProcessingSource(&src), &progress));
        EXPECT_EQ(progress.Total(), 8);
        EXPECT_EQ(progress.Done(), 8);
        EXPECT_EQ(op.calls.size(), 8u);
    }
    {
        ProgressData progress;
        progress.SetCanceled(true);
        RecordingOp op;
        ASSERT_TRUE(
            ProcessChannels2(op, ProcessingTarget(&dst, dst.bounds(), true, 0), ProcessingSource(&src), &progress));
        EXPECT_TRUE(op.calls.empty());
    }
    {
        // Cancelled while the first tile is processed: no further tile.
        DataChannel d2(QSize(256, 128), -1);
        ProgressData progress;
        RecordingOp op;
        op.cancelAfterFirst = true;
        op.progress = &progress;
        ASSERT_TRUE(ProcessChannels2(op, ProcessingTarget(&d2, d2.bounds()), ProcessingSource(&src), &progress));
        EXPECT_EQ(op.calls.size(), 1u);
        EXPECT_EQ(GetAll<uint8_t>(d2)[64], 0);
    }
}
