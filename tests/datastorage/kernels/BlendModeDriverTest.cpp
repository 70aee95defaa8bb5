// The blend modes as callers use them: created through their public entries
// from the channel types, refused with a log line for types they do not
// handle, and run by the five-argument driver over channels, including the
// shortcuts for uniform tiles (checked by tile identity, so no element was
// visited) and offset sources cut into pieces.
#include "BlendModeTestUtil.h"
#include "OpsTestUtil.h"

#include "datastorage/DataChannel.h"
#include "datastorage/kernels/Drivers.h"

#include <random>

namespace {

using namespace BlendTest;
using OpsTest::At;
using OpsTest::MakeChannel;
using OpsTest::MessageCapture;
using Rect = Zorpa::Detail::RectT<int>;
using Point = Zorpa::Detail::PointT<int>;

const int kCodes[3] = {-1, -2, -3};

TEST(BlendModeEntries, EveryModeAndCombinationIsCreated)
{
    for (const ModeInfo& m : AllModes()) {
        for (int td : kCodes)
            for (int tx : kCodes)
                for (int ts : kCodes)
                    for (int ta : kCodes) {
                        ProcessingPtr op = m.make(td, tx, tx, ts, ta);
                        ASSERT_TRUE(op) << m.name;
                        const int expected[5] = {td, tx, tx, ts, ta};
                        for (int i = 0; i < 5; ++i)
                            EXPECT_EQ(op->GetArgType(i), expected[i]) << m.name << " argument " << i;
                        EXPECT_EQ(op->GetArgType(5), 0);
                        EXPECT_EQ(op->GetArgType(-1), 0);
                        EXPECT_EQ(op->opacity, 1.0f);
                        EXPECT_EQ(op->invertedValues, 0);
                        EXPECT_FALSE(op->IsNoOp());
                    }
    }
}

TEST(BlendModeEntries, UnsupportedTypesGiveEmptyHandleAndOneLine)
{
    struct Row
    {
        int t[5];
        const char* line; // the three types shown: destination, x1, x2
    };
    const Row rows[] = {
        {{-4, -1, -1, -1, -1}, "( -4, -1, -1 ) unsupported parameters type"},
        {{-1, -4, -4, -2, -1}, "( -1, -4, -2 ) unsupported parameters type"},
        {{-3, -1, -1, 3, -1}, "( -3, -1, 3 ) unsupported parameters type"},
        {{-1, -1, -1, -1, -4}, "( -1, -1, -1 ) unsupported parameters type"}, // a2 is not shown
    };
    for (const ModeInfo& m : AllModes()) {
        for (const Row& r : rows) {
            MessageCapture capture;
            ProcessingPtr op = m.make(r.t[0], r.t[1], r.t[2], r.t[3], r.t[4]);
            EXPECT_FALSE(op) << m.name;
            ASSERT_EQ(capture.messages.size(), 1) << m.name;
            EXPECT_EQ(capture.messages[0].trimmed(), QString(r.line)) << m.name;
            EXPECT_EQ(capture.categories[0], "lib.ds");
            EXPECT_EQ(capture.types[0], QtCriticalMsg);
        }
    }
}

// A backdrop colour and alpha of different types is the caller's fault; the
// entry refuses it with a critical line instead of ending the process.
TEST(BlendModeEntries, MismatchedBackdropTypesAreRefused)
{
    for (const ModeInfo& m : AllModes()) {
        MessageCapture capture;
        EXPECT_FALSE(m.make(-1, -1, -2, -1, -1)) << m.name;
        ASSERT_EQ(capture.messages.size(), 1) << m.name;
        EXPECT_TRUE(capture.messages[0].contains("Assert x1 channelType same as a1 channelType")) << m.name;
        EXPECT_EQ(capture.types[0], QtCriticalMsg);
    }
}

TEST(BlendModeObject, OpacityClampsAndClassifies)
{
    ProcessingPtr op = MakeProcessing_overlay(-1, -1, -1, -2, -3);
    const uint8_t x = 100, a = 200;
    const uint16_t s = 300;
    const float a2 = 0.5f, zero = 0.0f, negZero = -0.0f;
    // Full opacity: a zero layer alpha settles the piece as x1; all four
    // uniform gives one value; anything else is computed.
    EXPECT_EQ(op->ClassifyUniform(nullptr, nullptr, nullptr, &zero), 1);
    EXPECT_EQ(op->ClassifyUniform(nullptr, nullptr, nullptr, &negZero), 1);
    EXPECT_EQ(op->ClassifyUniform(&x, &a, &s, &a2), kClassifyOneValue);
    EXPECT_EQ(op->ClassifyUniform(&x, &a, &s, nullptr), kClassifyCompute);
    EXPECT_EQ(op->ClassifyUniform(nullptr, nullptr, nullptr, &a2), kClassifyCompute);

    op->SetOpacity(1.5f);
    EXPECT_EQ(op->opacity, 1.5f);
    EXPECT_FALSE(op->IsNoOp());
    // Clamped to 1: the same pixel as at opacity 1.
    const int types[4] = {-1, -1, -1, -1};
    EXPECT_EQ(BlendOne(Mode("overlay"), types, Pixel{200, 255, 60, 255}, RunOptions{1.5f}), 171);

    op->SetOpacity(-0.2f);
    EXPECT_EQ(op->opacity, -0.2f);
    EXPECT_TRUE(op->IsNoOp());
    EXPECT_EQ(op->ClassifyUniform(nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(op->ClassifyUniform(&x, &a, &s, &a2), 1);
}

// ---- through the driver ------------------------------------------------------

double Noise(std::mt19937& rng, int type)
{
    std::uniform_int_distribution<int> u(0, 1000);
    const double v = u(rng) / 1000.0;
    return type == -3 ? v : std::floor(v * MaxOf(type) + 0.5);
}

// The reference for one pixel: the mode's own single-pixel computation,
// which the tables and the oracle tests pin down.
double PixelRef(const ModeInfo& m, const int types[4], double x1, double a1, double x2, double a2, float opacity)
{
    return BlendOne(m, types, Pixel{x1, a1, x2, a2}, RunOptions{opacity, false, false});
}

// The same with one object for many pixels.
struct PixelRefOp
{
    PixelRefOp(const ModeInfo& m, const int t[4], float opacity)
        : op(m.make(t[0], t[1], t[1], t[2], t[3])), d(t[0]), x1(t[1]), a1(t[1]), x2(t[2]), a2(t[3])
    {
        op->SetOpacity(opacity);
    }
    double operator()(double vx1, double va1, double vx2, double va2)
    {
        x1.Set(0, vx1);
        a1.Set(0, va1);
        x2.Set(0, vx2);
        a2.Set(0, va2);
        op->ProcessTile(d.data(), x1.data(), a1.data(), x2.data(), a2.data(), PieceSize{1, 1}, 0);
        return d.Get(0);
    }
    ProcessingPtr op;
    Buf d, x1, a1, x2, a2;
};

// Layer channels placed at an offset over the backdrop: destination tiles
// are cut into pieces, the part of the region outside the layer is left
// alone, and every pixel matches the per-pixel reference (within one unit
// where the SSE kernels round a half to even).
TEST(BlendModeDriver, OffsetLayerOverBackdrop)
{
    std::mt19937 rng(7);
    const int w = 150, h = 100;
    const Point offset(10, 5);
    for (const char* name : {"multiply", "overlay", "soft_light", "vivid_light"}) {
        const ModeInfo& m = Mode(name);
        for (int level : {int(kSimdNone), int(kSimdAvx2)}) {
            ScopedSimdLevel simd(level);
            const int types[4] = {-1, -2, -1, -3};
            DataChannel x1 = MakeChannel(-2, w, h, [&](int, int) { return Noise(rng, -2); });
            DataChannel a1 = MakeChannel(-2, w, h, [&](int, int) { return Noise(rng, -2); });
            DataChannel x2 = MakeChannel(-1, w, h, [&](int, int) { return Noise(rng, -1); });
            DataChannel a2 = MakeChannel(-3, w, h, [&](int x, int) { return x < 40 ? 0.0 : Noise(rng, -3); });
            DataChannel dst = MakeChannel(-1, w, h, [](int, int) { return 7; });
            ProcessingPtr op = m.make(-1, -2, -2, -1, -3);
            op->SetOpacity(0.9f);
            PixelRefOp pixelRef(m, types, 0.9f);
            ASSERT_TRUE(ProcessChannels5(*op, ProcessingTarget(&dst, Rect(0, 0, w, h)), ProcessingSource(&x1),
                                         ProcessingSource(&a1), ProcessingSource(&x2, offset),
                                         ProcessingSource(&a2, offset)));
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const double got = At(dst, x, y);
                    if (x < offset.x || y < offset.y) {
                        ASSERT_EQ(got, 7) << name << " outside the layer at " << x << "," << y;
                        continue;
                    }
                    const int lx = x - offset.x, ly = y - offset.y;
                    const double ref = pixelRef(At(x1, x, y), At(a1, x, y), At(x2, lx, ly), At(a2, lx, ly));
                    if (level == kSimdNone)
                        ASSERT_EQ(got, ref) << name << " at " << x << "," << y;
                    else
                        ASSERT_NEAR(got, ref, 1.0) << name << " at " << x << "," << y;
                }
            }
        }
    }
}

// Four uniform source tiles: the destination tile becomes the process-wide
// uniform tile of the one computed value (the same tile object a fill with
// that value gives), so no element was written.
TEST(BlendModeDriver, UniformSourcesGiveTheSharedUniformTile)
{
    const int w = 128, h = 128;
    for (const ModeInfo& m : AllModes()) {
        for (int td : kCodes) {
            const int types[4] = {td, -1, -2, -1};
            DataChannel x1(QSize(w, h), -1), a1(QSize(w, h), -1), x2(QSize(w, h), -2), a2(QSize(w, h), -1);
            const uint8_t vx1 = 200, va1 = 180, va2 = 90;
            const uint16_t vx2 = 30000;
            fillRect(x1, Rect(0, 0, w, h), &vx1);
            fillRect(a1, Rect(0, 0, w, h), &va1);
            fillRect(x2, Rect(0, 0, w, h), &vx2);
            fillRect(a2, Rect(0, 0, w, h), &va2);
            DataChannel dst(QSize(w, h), td);
            ProcessingPtr op = m.make(td, -1, -1, -2, -1);
            ASSERT_TRUE(ProcessChannels5(*op, ProcessingTarget(&dst, Rect(0, 0, w, h)), ProcessingSource(&x1),
                                         ProcessingSource(&a1), ProcessingSource(&x2), ProcessingSource(&a2)));
            const double value = PixelRef(m, types, vx1, va1, vx2, va2, 1.0f);
            DataChannel same(QSize(w, h), td);
            uint8_t raw[4];
            OpsTest::Put(td, raw, value);
            fillRect(same, Rect(0, 0, w, h), raw);
            for (int i = 0; i < dst.tileCount(); ++i) {
                EXPECT_TRUE(dst.isTileUniform(i)) << m.name;
                EXPECT_EQ(dst.tileAt(i), same.tileAt(i)) << m.name << " tile " << i;
            }
            EXPECT_EQ(At(dst, 5, 5), value) << m.name;
        }
    }
}

// A layer alpha uniformly 0, or an opacity of 0: the destination shares the
// backdrop's tiles (same type) without computing anything; in place over the
// backdrop the tiles stay the very same objects.
TEST(BlendModeDriver, TransparentLayerSharesBackdropTiles)
{
    std::mt19937 rng(3);
    const int w = 192, h = 64;
    for (const ModeInfo& m : AllModes()) {
        DataChannel x1 = MakeChannel(-1, w, h, [&](int, int) { return Noise(rng, -1); });
        DataChannel a1 = MakeChannel(-1, w, h, [&](int, int) { return Noise(rng, -1); });
        DataChannel x2 = MakeChannel(-1, w, h, [&](int, int) { return Noise(rng, -1); });
        DataChannel a2 = MakeChannel(-1, w, h, [&](int, int) { return Noise(rng, -1); });
        DataChannel a2zero(QSize(w, h), -1);
        ProcessingPtr op = m.make(-1, -1, -1, -1, -1);

        // In place over a backdrop whose tiles nobody else holds.
        DataChannel own = MakeChannel(-1, w, h, [&](int, int) { return Noise(rng, -1); });
        std::vector<uint8_t> pixels(size_t(w) * h), after(size_t(w) * h);
        getData(own, Rect(0, 0, w, h), pixels.data(), unsigned(w));
        std::vector<const void*> before;
        for (int i = 0; i < own.tileCount(); ++i)
            before.push_back(own.tileAt(i));
        ASSERT_TRUE(ProcessChannels5(*op, ProcessingTarget(&own, Rect(0, 0, w, h)), ProcessingSource(&own),
                                     ProcessingSource(&a1), ProcessingSource(&x2), ProcessingSource(&a2zero)));
        for (int i = 0; i < own.tileCount(); ++i)
            EXPECT_EQ(own.tileAt(i), before[size_t(i)]) << m.name << " in place, tile " << i;
        getData(own, Rect(0, 0, w, h), after.data(), unsigned(w));
        EXPECT_EQ(after, pixels) << m.name;

        DataChannel dst(QSize(w, h), -1);
        ASSERT_TRUE(ProcessChannels5(*op, ProcessingTarget(&dst, Rect(0, 0, w, h)), ProcessingSource(&x1),
                                     ProcessingSource(&a1), ProcessingSource(&x2), ProcessingSource(&a2zero)));
        for (int i = 0; i < dst.tileCount(); ++i)
            EXPECT_EQ(dst.tileAt(i), x1.tileAt(i)) << m.name << " zero layer alpha, tile " << i;

        op->SetOpacity(0.0f);
        DataChannel dst2(QSize(w, h), -1);
        ASSERT_TRUE(ProcessChannels5(*op, ProcessingTarget(&dst2, Rect(0, 0, w, h)), ProcessingSource(&x1),
                                     ProcessingSource(&a1), ProcessingSource(&x2), ProcessingSource(&a2)));
        for (int i = 0; i < dst2.tileCount(); ++i)
            EXPECT_EQ(dst2.tileAt(i), x1.tileAt(i)) << m.name << " opacity 0, tile " << i;
    }
}

// The driver refuses channels of other types than the object was made for.
TEST(BlendModeDriver, WrongChannelTypeIsRefused)
{
    DataChannel c8(QSize(64, 64), -1), c16(QSize(64, 64), -2);
    ProcessingPtr op = MakeProcessing_screen(-1, -1, -1, -1, -1);
    MessageCapture capture;
    EXPECT_FALSE(ProcessChannels5(*op, ProcessingTarget(&c8, Rect(0, 0, 64, 64)), ProcessingSource(&c8),
                                  ProcessingSource(&c8), ProcessingSource(&c16), ProcessingSource(&c8)));
    EXPECT_FALSE(capture.messages.isEmpty());
}

} // namespace
