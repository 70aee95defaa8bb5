// Stripes: the layout of the bands (count, slope, alignment, fixed start,
// bend), the colour shifts against Python's colorsys, splitters and seams,
// colorize, depths, and the randomiser on an injected generator.
#include "common/TestPaths.h"
#include "core/JobsPool.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Simd.h"
#include "effects/framework/FilterRegistry.h"
#include "effects/framework/SeededRandom.h"
#include "effects/group2/StripesRender.h"
#include "effects/group2/f31_Stripes.h"
#include "tests/effects/FrameRunUtil.h"
#include "tests/effects/ToneTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

using namespace FrameRun;
using namespace Zorpa::Effects;

namespace {

std::unique_ptr<filterBase> MakeStripes() { return std::unique_ptr<filterBase>(CreateNamedFilter(23)); }

PixelPlane Flat(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint32_t mask = kRgb, int type = kChannelU8)
{
    PixelPlane p8(kRgba, kChannelU8, QSize(w, h));
    std::vector<uint8_t> v(size_t(w) * size_t(h) * 4u);
    for (size_t i = 0; i < v.size(); i += 4)
        v[i] = r, v[i + 1] = g, v[i + 2] = b, v[i + 3] = uint8_t(i / 4 % 251);
    setPlaneData(p8, p8.Bounds(), v.data(), 0, PixelFormat(kRgba, kChannelU8));
    PixelPlane p(mask, type, QSize(w, h));
    p.CopyRect(p8, kAllChannelsMask, p8.Bounds(), QPoint(0, 0));
    return p;
}

std::vector<uint8_t> Rgb8(const PixelPlane& p)
{
    std::vector<uint8_t> v(size_t(p.Width()) * size_t(p.Height()) * 3u);
    getPlaneData(p, p.Bounds(), v.data(), 0, PixelFormat(kRgb, kChannelU8));
    return v;
}

struct Rgb
{
    int r, g, b;
};

Rgb At(const std::vector<uint8_t>& v, int w, int x, int y)
{
    const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 3u;
    return {v[i], v[i + 1], v[i + 2]};
}

} // namespace

TEST(StripesLayout, BandsFollowCountSlopeAlignmentAndFixedStart)
{
    struct Case
    {
        int w, h, count, slope, align;
        bool fixed;
        int width;
        int start;
        double L, h0, h1, g;
    };
    const Case cases[] = {
        {700, 100, 7, 0, 0, false, 25, 3, 700, 300, 400, 100},
        {700, 100, 7, 0, 1, false, 25, 0, 700, 0, 100, 100},
        {700, 100, 7, 0, 2, false, 25, 6, 700, 600, 700, 100},
        {400, 80, 3, 0, 0, true, 50, 1, 400, 100, 300, 100},
        {100, 700, 7, 90, 0, false, 25, 3, 700, 300, 400, 100},
        {100, 700, 7, -90, 0, false, 25, 3, 700, 300, 400, 100},
        {300, 400, 5, 45, 0, false, 25, 2, 700 / std::sqrt(2.0), 0, 0, 0},
        {300, 400, 1, 0, 0, true, 90, 1, 300, 75, 225, 75}, // count and width clamped
    };
    for (const Case& c : cases) {
        StripeSettings s;
        s.count = c.count, s.slope = c.slope, s.align = c.align, s.fixedStart = c.fixed, s.startWidth = c.width;
        const StripeLayout L(s, c.w, c.h);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " slope " << c.slope << " align " << c.align);
        EXPECT_EQ(L.StartIndex(), c.start);
        EXPECT_NEAR(L.Span(), c.L, 1e-9);
        if (c.g > 0) {
            EXPECT_NEAR(L.H0(), c.h0, 1e-9);
            EXPECT_NEAR(L.H1(), c.h1, 1e-9);
            EXPECT_NEAR(L.Width(), c.g, 1e-9);
        }
    }
    // Slope 90: horizontal stripes numbered from the top; -90 from the bottom;
    // 45 puts stripe 0 at the top-left corner, -45 at the bottom-left.
    StripeSettings s;
    double a, b;
    s.slope = 90;
    EXPECT_EQ(StripeLayout(s, 100, 700).StripeAt(50, 10, a, b), 0);
    EXPECT_EQ(StripeLayout(s, 100, 700).StripeAt(50, 690, a, b), 6);
    s.slope = -90;
    EXPECT_EQ(StripeLayout(s, 100, 700).StripeAt(50, 10, a, b), 6);
    EXPECT_EQ(StripeLayout(s, 100, 700).StripeAt(50, 690, a, b), 0);
    s.slope = 45;
    EXPECT_EQ(StripeLayout(s, 400, 400).StripeAt(1, 1, a, b), 0);
    EXPECT_EQ(StripeLayout(s, 400, 400).StripeAt(399, 399, a, b), 6);
    s.slope = -45;
    EXPECT_EQ(StripeLayout(s, 400, 400).StripeAt(1, 399, a, b), 0);
    EXPECT_EQ(StripeLayout(s, 400, 400).StripeAt(399, 1, a, b), 6);
}

TEST(StripesLayout, BendCurvesTheBoundariesBySign)
{
    // Where stripe 0 ends along the top row and along the middle row.
    const auto boundary = [](int bend, double y) {
        StripeSettings s;
        s.bend = bend;
        const StripeLayout L(s, 700, 300);
        double a, b;
        for (int x = 0; x < 700; ++x)
            if (L.StripeAt(x + 0.5, y, a, b) != 0)
                return x;
        return 700;
    };
    EXPECT_EQ(boundary(0, 0.5), boundary(0, 150.5));
    const int upTop = boundary(10, 0.5) - boundary(10, 150.5);
    const int downTop = boundary(-10, 0.5) - boundary(-10, 150.5);
    EXPECT_NE(upTop, 0);
    EXPECT_NE(downTop, 0);
    EXPECT_LT(upTop * downTop, 0) << upTop << " " << downTop;
    // Tighter arcs for larger bends.
    EXPECT_GT(std::abs(boundary(10, 0.5) - boundary(10, 150.5)), std::abs(boundary(3, 0.5) - boundary(3, 150.5)));
}

TEST(StripesRun, DefaultsOnSevenHundredPixelsAgreeWithColorsys)
{
    const int W = 700, H = 100;
    const Rgb src{100, 150, 200};
    const PixelPlane photo = Flat(W, H, uint8_t(src.r), uint8_t(src.g), uint8_t(src.b));
    auto f = MakeStripes();
    const Result r = RunWithLists(*f, photo, {}, {});
    ASSERT_TRUE(r.ok);
    const std::vector<uint8_t> out = Rgb8(r.plane);

    // Strengths 1, 2/3, 1/3 to the left (sat +50, lum -50), 1/3, 2/3, 1 to the right (sat +50, lum +50).
    const double k[7] = {1.0, 2.0 / 3.0, 1.0 / 3.0, 0.0, 1.0 / 3.0, 2.0 / 3.0, 1.0};
    QByteArray input;
    for (int i = 0; i < 7; ++i)
        input += QByteArray::number(src.r) + " " + QByteArray::number(src.g) + " " + QByteArray::number(src.b) + " " +
                 QByteArray::number(k[i], 'g', 17) + " 0 50 " + (i < 3 ? "-50" : "50") + "\n";
    bool ok = false;
    const QByteArray reply =
        ToneTest::RunTool("python3", {ZorpaTest::SourceDir() + "/tests/effects/oracles/stripes_shift.py"}, input, ok);
    ASSERT_TRUE(ok);
    const QList<QByteArray> lines = reply.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 7);
    std::vector<Rgb> want;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> t = line.split(' ');
        want.push_back({t[0].toInt(), t[1].toInt(), t[2].toInt()});
    }
    for (int i = 0; i < 7; ++i) {
        for (int x = i * 100 + 1; x <= i * 100 + 98; x += 7) {
            const Rgb got = At(out, W, x, 50);
            EXPECT_NEAR(got.r, want[size_t(i)].r, 1) << "stripe " << i << " x " << x;
            EXPECT_NEAR(got.g, want[size_t(i)].g, 1) << "stripe " << i << " x " << x;
            EXPECT_NEAR(got.b, want[size_t(i)].b, 1) << "stripe " << i << " x " << x;
        }
    }
    EXPECT_EQ(At(out, W, 350, 20).r, src.r);
    EXPECT_EQ(At(out, W, 350, 20).b, src.b);
    // Each boundary: the two columns beside it are half splitter white.
    for (int bx = 100; bx < 700; bx += 100) {
        for (int x : {bx - 1, bx}) {
            const Rgb got = At(out, W, x, 40);
            const Rgb t = want[size_t(x / 100)];
            EXPECT_NEAR(got.r, (255 + t.r) / 2.0, 1.0) << x;
            EXPECT_NEAR(got.g, (255 + t.g) / 2.0, 1.0) << x;
        }
    }
    // Splitter width 2 makes them fully white; 0 leaves no white at all.
    const std::vector<uint8_t> wide = Rgb8(RunWithLists(*f, photo, {"stripeFrameWidth"}, {2}).plane);
    for (int bx = 100; bx < 700; bx += 100) {
        EXPECT_EQ(At(wide, W, bx - 1, 40).r, 255);
        EXPECT_EQ(At(wide, W, bx, 40).b, 255);
        EXPECT_NE(At(wide, W, bx - 2, 40).r, 255);
    }
    const std::vector<uint8_t> seam = Rgb8(RunWithLists(*f, photo, {"stripeFrameWidth"}, {0}).plane);
    for (int x = 0; x < W; ++x) {
        const Rgb got = At(seam, W, x, 40);
        ASSERT_FALSE(got.r == 255 && got.g == 255 && got.b == 255) << x;
    }
}

TEST(StripesRun, ColorizeAlignmentDepthsAndAlpha)
{
    auto f = MakeStripes();
    // Colorize with a grey side colour and no luminance shift: the outermost
    // left stripe becomes the grey of the pixel's own HSL lightness.
    const PixelPlane photo = Flat(700, 60, 100, 150, 200);
    const std::vector<uint8_t> grey =
        Rgb8(RunWithLists(*f, photo, {"stripeLeftColorize", "stripeLeftColor", "stripeLeftLumDelta"},
                          {true, QColor(128, 128, 128), 0})
                 .plane);
    const Rgb g0 = At(grey, 700, 50, 30);
    EXPECT_NEAR(g0.r, 150, 1);
    EXPECT_NEAR(g0.g, 150, 1);
    EXPECT_NEAR(g0.b, 150, 1);

    // "Left" keeps stripe 0, "Right" keeps stripe 6.
    const std::vector<uint8_t> in = Rgb8(photo);
    const std::vector<uint8_t> left = Rgb8(RunWithLists(*f, photo, {"stripeStartAlign"}, {1}).plane);
    EXPECT_EQ(At(left, 700, 50, 30).g, At(in, 700, 50, 30).g);
    EXPECT_NE(At(left, 700, 650, 30).g, At(in, 700, 650, 30).g);
    const std::vector<uint8_t> right = Rgb8(RunWithLists(*f, photo, {"stripeStartAlign"}, {2}).plane);
    EXPECT_EQ(At(right, 700, 650, 30).g, At(in, 700, 650, 30).g);
    EXPECT_NE(At(right, 700, 50, 30).g, At(in, 700, 50, 30).g);

    // 16-bit and float sources stay at their depth; alpha is untouched.
    for (int type : {int(kChannelU8), int(kChannelU16), int(kChannelFloat)}) {
        const PixelPlane p = Flat(300, 50, 30, 200, 90, kRgba, type);
        const Result r = RunWithLists(*f, p, {}, {});
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.plane.GetCommonType(), type);
        EXPECT_EQ(r.plane.GetChannelMask(kPlaneChannelsMask), kRgba);
        const PixelFormat a(1u << kChannelAlpha, type);
        std::vector<uint8_t> before(size_t(300 * 50 * a.PixelSize())), after(before.size());
        getPlaneData(p, p.Bounds(), before.data(), 0, a);
        getPlaneData(r.plane, r.plane.Bounds(), after.data(), 0, a);
        EXPECT_EQ(before, after);
    }

    const DataPyramid empty;
    PixelPlane none;
    EXPECT_FALSE(f->Run(empty, none, nullptr, nullptr, false, nullptr, nullptr, nullptr));
    ProgressData cancelled;
    cancelled.SetCanceled(true);
    EXPECT_FALSE(RunWithLists(*f, photo, {}, {}, &cancelled).ok);
}

TEST(StripesRandomize, DrawsFromTheInjectedGenerator)
{
    f31_Stripes f;
    f.ResetToDefaults();
    const FilterParamTable& t = f.Params();

    // The draws as the generator's rule gives them, computed here on their own.
    uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 214013u + 2531011u;
        return int((state >> 16) & 0x7FFF);
    };
    const auto q = [&](int n) { return int(float(next()) / 32767.0f * float(n) + 0.5f); };
    const int slope = q(180) - 90, bend = q(20) - 10, align = next() % 3, fixed = next() & 1;
    const int width = q(49) + 1, split = q(10);

    SeededRandom gen(12345);
    f.RandomizeParams(1, gen);
    EXPECT_EQ(t[f31_Stripes::kStripeSlope].Int(), slope);
    EXPECT_EQ(t[f31_Stripes::kStripeBend].Int(), bend);
    EXPECT_EQ(t[f31_Stripes::kStartAlign].Int(), align);
    EXPECT_EQ(t[f31_Stripes::kStartFixed].Bool(), bool(fixed));
    EXPECT_EQ(t[f31_Stripes::kStartWidth].Int(), width);
    EXPECT_EQ(t[f31_Stripes::kFrameWidth].Int(), split);
    EXPECT_EQ(gen.State(), state);
    EXPECT_EQ(t[f31_Stripes::kStripeCount].Int(), 7); // count never changes
    EXPECT_EQ(t[f31_Stripes::kStripeSlope].defaultValue.toInt(), 0);

    // Colours: 4 draws a side, then 3 + 2 + 2 for the three colours.
    const int lh = q(360) - 180, ls = q(200) - 100, ll = q(200) - 100, lc = next() & 1;
    const int rh = q(360) - 180, rs = q(200) - 100, rl = q(200) - 100, rc = next() & 1;
    for (int i = 0; i < 7; ++i)
        next();
    f.RandomizeParams(2, gen);
    EXPECT_EQ(t[f31_Stripes::kLeftHueDelta].Int(), lh);
    EXPECT_EQ(t[f31_Stripes::kLeftSatDelta].Int(), ls);
    EXPECT_EQ(t[f31_Stripes::kLeftLumDelta].Int(), ll);
    EXPECT_EQ(t[f31_Stripes::kLeftColorize].Bool(), bool(lc));
    EXPECT_EQ(t[f31_Stripes::kRightHueDelta].Int(), rh);
    EXPECT_EQ(t[f31_Stripes::kRightSatDelta].Int(), rs);
    EXPECT_EQ(t[f31_Stripes::kRightLumDelta].Int(), rl);
    EXPECT_EQ(t[f31_Stripes::kRightColorize].Bool(), bool(rc));
    EXPECT_EQ(gen.State(), state);
    // Side colours have HSV value 0.5.
    EXPECT_NEAR(t[f31_Stripes::kLeftColor].Color().valueF(), 0.5, 0.01);
    EXPECT_NEAR(t[f31_Stripes::kRightColor].Color().valueF(), 0.5, 0.01);

    // The same seed gives the same parameters; both bits draw shape first.
    SeededRandom a(777), b(777);
    f.RandomizeParams(3, a);
    QStringList n1, n2;
    QVariantList v1, v2;
    f.GetParams(n1, v1);
    f.RandomizeParams(3, b);
    f.GetParams(n2, v2);
    EXPECT_EQ(v1, v2);
    EXPECT_EQ(a.State(), b.State());
    f.ResetToDefaults();
}

// The hue delta of 2^31 that never finished, given as the command line and
// the batch give it (text through the parameter lists): it acts as the
// slider's end, so the run equals the one at 180 (and -2^31 the one at -180).
TEST(StripesRun, HueDeltasBeyondTheRangeActAsItsEnds)
{
    const PixelPlane photo = Flat(40, 30, 200, 80, 40);
    auto f = MakeStripes();
    for (const auto& pair : {std::make_pair("2147483648", 180), std::make_pair("-2147483648", -180),
                             std::make_pair("1e300", 180), std::make_pair("nan", 0)}) {
        SCOPED_TRACE(pair.first);
        const Result beyond = RunWithLists(*f, photo, {"stripeLeftHueDelta", "stripeRightHueDelta"},
                                           {QString(pair.first), QString(pair.first)});
        const Result end =
            RunWithLists(*f, photo, {"stripeLeftHueDelta", "stripeRightHueDelta"}, {pair.second, pair.second});
        ASSERT_TRUE(beyond.ok && end.ok);
        EXPECT_EQ(Rgb8(beyond.plane), Rgb8(end.plane));
    }
}

// The rows with their colour shifts eight at a time (and an unbent layout's
// stripes four pixels at a time) against Pixel over layouts with and without
// splitters, both alignments to a side, bends and slopes, a fixed start
// stripe, one and two stripes, rows starting inside the picture, sides that
// shift, colourise or do nothing, and colours that include greys, the
// range's ends and values past them.
TEST(StripesRow, VectorShiftsEqualThePixelRule)
{
    using namespace Zorpa::DataStorage;
    if (DetectSimdLevel() < kSimdAvx2)
        GTEST_SKIP() << "no AVX2 on this processor";
    struct Case
    {
        const char* name;
        int count, slope, bend, align, splitterWidth;
        int left[3], right[3]; // hue, saturation and lightness deltas
        bool leftColorize, rightColorize;
        bool fixedStart = false;
        int startWidth = 25;
        int x0 = 0; // the row's first pixel
    };
    const Case cases[] = {
        {"defaults", 7, 0, 0, 0, 1, {30, 20, 10}, {-30, -20, -10}, false, false},
        {"no splitter, slope", 5, 35, 0, 0, 0, {180, 100, 100}, {-180, -100, -100}, false, false},
        {"bent, aligned left", 9, -60, 6, 1, 3, {0, 0, 0}, {90, -50, 40}, false, true},
        {"aligned right, colourised", 4, 80, -4, 2, 0, {10, 0, -60}, {0, 0, 0}, true, false},
        {"lightness only", 12, 0, 0, 0, 2, {0, 0, 70}, {0, 0, -70}, false, false},
        {"fixed start, many stripes", 15, 20, 0, 0, 1, {40, 10, 0}, {-40, 0, 20}, false, false, true, 10, 301},
        {"fixed wide start, steep", 3, -85, 0, 1, 0, {0, 30, 0}, {60, 0, 0}, false, false, true, 70, 33},
        {"one stripe", 1, 10, 0, 0, 1, {30, 0, 0}, {-30, 0, 0}, false, false, false, 25, 5},
        {"two stripes, right", 2, 45, 0, 2, 1, {0, 0, 30}, {0, 0, -30}, false, true, false, 25, 64},
    };
    std::mt19937 rng(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StripeSettings s;
        s.count = c.count;
        s.slope = c.slope;
        s.bend = c.bend;
        s.align = c.align;
        s.splitterWidth = c.splitterWidth;
        s.fixedStart = c.fixedStart;
        s.startWidth = c.startWidth;
        s.left = StripeSide::Make(c.left[0], c.left[1], c.left[2], c.leftColorize, QColor(200, 40, 90));
        s.right = StripeSide::Make(c.right[0], c.right[1], c.right[2], c.rightColorize, QColor(30, 160, 220));
        const int W = 157, H = 9;
        const StripeLayout layout(s, c.x0 + W, H);
        for (int channels : {3, 4}) {
            for (int y = 0; y < H; ++y) {
                std::vector<float> row(size_t(W) * size_t(channels));
                for (size_t i = 0; i < row.size(); ++i) {
                    const uint32_t r = rng() % 10;
                    row[i] = r == 0   ? 0.0f
                             : r == 1 ? 1.0f
                             : r == 2 ? 1.15f
                             : r == 3 ? -0.05f
                                      : std::uniform_real_distribution<float>(0.0f, 1.0f)(rng);
                }
                // Greys among them.
                for (int x = 0; x < W; x += 5)
                    row[size_t(x) * size_t(channels) + 1] = row[size_t(x) * size_t(channels) + 2] =
                        row[size_t(x) * size_t(channels)];
                std::vector<float> want = row, got = row;
                {
                    ScopedSimdLevel off(kSimdNone);
                    layout.Row(c.x0, y, W, want.data(), channels);
                }
                for (int x = 0; x < W; ++x) {
                    std::vector<float> one(row.begin() + x * channels, row.begin() + (x + 1) * channels);
                    layout.Pixel(c.x0 + x, y, one.data());
                    ASSERT_EQ(0, std::memcmp(one.data(), want.data() + size_t(x) * size_t(channels),
                                             size_t(channels) * sizeof(float)));
                }
                {
                    ScopedSimdLevel on(kSimdAvx2);
                    layout.Row(c.x0, y, W, got.data(), channels);
                }
                for (int x = 0; x < W; ++x)
                    for (int ch = 0; ch < channels; ++ch) {
                        const size_t i = size_t(x) * size_t(channels) + size_t(ch);
                        ASSERT_EQ(0, std::memcmp(&want[i], &got[i], sizeof(float)))
                            << "row " << y << " pixel " << x << " channel " << ch << ": " << want[i] << " wanted, "
                            << got[i] << " got, from " << row[i];
                    }
            }
        }
    }
}

// Each pool job converts, shifts and writes back its own bands of 64 rows:
// a noisy picture over two work tiles across and bands cut off the tile
// grid gives the same bytes on the pool as on one thread, for 8-bit RGBA,
// 16-bit RGB and float RGBA, and differs from its source.
TEST(StripesRun, BandsOnThePoolEqualOneThread)
{
    struct Case
    {
        uint32_t mask;
        int type, w, h;
    };
    const Case cases[] = {
        {kRgba, kChannelU8, 1100, 301}, {kRgb, kChannelU16, 517, 200}, {kRgba, kChannelFloat, 130, 140}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " " << c.w << " x " << c.h);
        PixelPlane photo(c.mask, c.type, QSize(c.w, c.h));
        const int n = c.mask == kRgba ? 4 : 3;
        const PixelFormat f(c.mask, kChannelFloat);
        std::vector<float> px(size_t(c.w) * size_t(c.h) * size_t(n));
        std::mt19937 rng(uint32_t(c.type + 40));
        for (float& v : px)
            v = float(rng() % 1001) / 1000.0f;
        setPlaneData(photo, photo.Bounds(), px.data(), 0, f);
        auto run = [&](bool serial) {
            Zorpa::JobsPool::SetSerial(serial);
            auto s = MakeStripes();
            Result r = RunWithLists(*s, photo, {"stripeStripeSlope", "stripeLeftColorize"}, {25, true});
            Zorpa::JobsPool::SetSerial(false);
            EXPECT_TRUE(r.ok);
            std::vector<float> out(px.size());
            getPlaneData(r.plane, r.plane.Bounds(), out.data(), 0, f);
            return out;
        };
        const std::vector<float> one = run(true), pool = run(false);
        ASSERT_EQ(std::memcmp(one.data(), pool.data(), one.size() * sizeof(float)), 0);
        // Every row crosses shifted stripes: a band left out would keep its
        // rows as they were.
        const size_t row = size_t(c.w) * size_t(n);
        for (int y = 0; y < c.h; ++y)
            ASSERT_NE(std::memcmp(one.data() + size_t(y) * row, px.data() + size_t(y) * row, row * sizeof(float)), 0)
                << "row " << y;
    }
}
