// Glamour: the separable bilateral smoothing against a plain double-loop
// reference and against OpenCV's bilateral filter where the two definitions
// agree, the range levels of every sample type (float samples outside 0..1
// clamped), the key mask, and whole runs.
#include "datastorage/DataChannel.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Progress.h"
#include "datastorage/Simd.h"
#include "effects/framework/FilterRegistry.h"
#include "effects/framework/filterBase.h"
#include "effects/group2/GlamourRows.h"
#include "effects/group2/GlamourSmoothing.h"
#include "tests/effects/FrameRunUtil.h"
#include "tests/effects/ToneTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>
#include <random>
#include <limits>

using namespace FrameRun;
using namespace Zorpa::Effects;

namespace {

enum : int { kGlamour = 13 };

// The smoothing as written down: for every pixel, the horizontal window
// over the unsmoothed row, then the vertical window over those results,
// range weights from the unsmoothed levels; double precision throughout.
template <typename T>
std::vector<double> Reference(const std::vector<T>& v, int W, int H, double sigmaR)
{
    auto level = [](T s) { return RangeLevel(s); };
    auto ws = [](int k) { return std::exp(-0.5 * (k / 2.0) * (k / 2.0)); };
    auto wr = [sigmaR](int d) { return std::exp(-0.5 * (d / sigmaR) * (d / sigmaR)); };
    std::vector<double> h(v.size()), out(v.size());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int c = level(v[size_t(y * W + x)]);
            double s = 0, sw = 0;
            for (int k = std::max(0, x - 5); k <= std::min(W - 1, x + 5); ++k) {
                const double w = ws(k - x) * wr(std::abs(level(v[size_t(y * W + k)]) - c));
                s += w * double(v[size_t(y * W + k)]);
                sw += w;
            }
            h[size_t(y * W + x)] = s / sw;
        }
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int c = level(v[size_t(y * W + x)]);
            double s = 0, sw = 0;
            for (int k = std::max(0, y - 5); k <= std::min(H - 1, y + 5); ++k) {
                const double w = ws(k - y) * wr(std::abs(level(v[size_t(k * W + x)]) - c));
                s += w * h[size_t(k * W + x)];
                sw += w;
            }
            out[size_t(y * W + x)] = s / sw;
        }
    return out;
}

std::vector<uint8_t> Noise8(int n, uint32_t seed, int base, int spread)
{
    std::vector<uint8_t> v(static_cast<size_t>(n));
    uint32_t s = seed;
    for (auto& b : v) {
        s = s * 1664525u + 1013904223u;
        b = uint8_t(std::clamp(base + int((s >> 24) % uint32_t(spread)) - spread / 2, 0, 255));
    }
    return v;
}

std::unique_ptr<filterBase> Make() { return std::unique_ptr<filterBase>(CreateNamedFilter(kGlamour)); }

} // namespace

TEST(GlamourSmoothing, MatchesTheDoubleLoopReferenceForEveryType)
{
    struct Case
    {
        int W, H;
        float sigma;
    };
    const Case cases[] = {{37, 29, 12.0f}, {3, 50, 12.0f}, {64, 1, 5.0f}, {1, 1, 12.0f}, {130, 70, 40.0f}};
    for (const Case& c : cases) {
        const int n = c.W * c.H;
        const BilateralWeights wt(c.sigma);
        // 8-bit: noise over a gradient with an edge.
        std::vector<uint8_t> v8 = Noise8(n, 3, 128, 80);
        for (int i = 0; i < n; ++i)
            if (i % c.W > c.W / 2)
                v8[size_t(i)] = uint8_t(std::min(255, v8[size_t(i)] + 60));
        const std::vector<double> r8 = Reference(v8, c.W, c.H, c.sigma);
        std::vector<uint8_t> s8 = v8;
        ASSERT_TRUE(BilateralSmooth(s8.data(), c.W, c.H, wt, nullptr));
        for (int i = 0; i < n; ++i)
            ASSERT_LE(std::abs(int(s8[size_t(i)]) - int(std::floor(r8[size_t(i)] + 0.5))), 1)
                << c.W << "x" << c.H << " at " << i;

        std::vector<uint16_t> v16(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            v16[size_t(i)] = uint16_t(v8[size_t(i)] * 257 + (i * 37) % 200);
        const std::vector<double> r16 = Reference(v16, c.W, c.H, c.sigma);
        std::vector<uint16_t> s16 = v16;
        ASSERT_TRUE(BilateralSmooth(s16.data(), c.W, c.H, wt, nullptr));
        for (int i = 0; i < n; ++i)
            ASSERT_LE(std::abs(int(s16[size_t(i)]) - int(std::floor(r16[size_t(i)] + 0.5))), 2) << i;

        std::vector<float> vf(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            vf[size_t(i)] = float(v8[size_t(i)]) / 255.0f;
        const std::vector<double> rf = Reference(vf, c.W, c.H, c.sigma);
        std::vector<float> sf = vf;
        ASSERT_TRUE(BilateralSmooth(sf.data(), c.W, c.H, wt, nullptr));
        for (int i = 0; i < n; ++i)
            ASSERT_NEAR(sf[size_t(i)], rf[size_t(i)], 1e-5) << i;
    }
}

// The vector levels this processor has, from AVX2 up.
static std::vector<int> VectorLevels()
{
    using namespace Zorpa::DataStorage;
    std::vector<int> levels;
    for (int level = kSimdAvx2; level <= DetectSimdLevel(); ++level)
        levels.push_back(level);
    return levels;
}

// The vector rows give the scalar rows' bytes at every vector level the
// processor has, on every type, on widths around the vector widths (8, and 64
// for the AVX-512 lookups) and the horizontal kernel's stretch of 256, on
// heights with fewer rows than the window and at narrow and wide range
// sigmas.
TEST(GlamourSmoothing, VectorRowsEqualScalarRows)
{
    using namespace Zorpa::DataStorage;
    if (DetectSimdLevel() < kSimdAvx2)
        GTEST_SKIP() << "no AVX2 on this processor";
    struct Case
    {
        int W, H;
        float sigma;
    };
    const Case cases[] = {{1, 23, 9.0f},    {7, 23, 9.0f},  {11, 23, 9.0f},  {12, 23, 9.0f},  {19, 23, 9.0f},
                          {27, 23, 9.0f},   {64, 23, 9.0f}, {133, 23, 9.0f}, {270, 3, 9.0f},  {531, 6, 1.0f},
                          {530, 1, 100.0f}, {100, 4, 0.5f}, {74, 12, 9.0f},  {75, 12, 30.0f}, {1290, 2, 60.0f}};
    for (const Case& c : cases) {
        const int W = c.W, H = c.H, n = W * H;
        const BilateralWeights wt(c.sigma);
        const std::vector<uint8_t> v8 = Noise8(n, uint32_t(W), 120, 120);
        std::vector<uint16_t> v16(static_cast<size_t>(n));
        std::vector<float> vf(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            v16[size_t(i)] = uint16_t(v8[size_t(i)] * 257 + i % 251);
            vf[size_t(i)] = float(v8[size_t(i)]) / 251.0f - 0.01f; // a little outside 0..1 too
        }
        auto both = [&](auto v) {
            auto scalar = v;
            {
                ScopedSimdLevel off(kSimdNone);
                ASSERT_TRUE(BilateralSmooth(scalar.data(), W, H, wt, nullptr));
            }
            for (const int level : VectorLevels()) {
                auto vector = v;
                {
                    ScopedSimdLevel on(level);
                    ASSERT_TRUE(BilateralSmooth(vector.data(), W, H, wt, nullptr));
                }
                EXPECT_EQ(0, std::memcmp(scalar.data(), vector.data(), scalar.size() * sizeof(scalar[0])))
                    << W << " x " << H << " sigma " << c.sigma << " level " << level;
            }
        };
        both(v8);
        both(v16);
        both(vf);
    }
}

// The vector range levels of 16-bit and float rows are RangeLevel's: every
// 16-bit value; floats at each level's steps (k / 255 and the floats next to
// it), at 0 and 1 and beyond, negative, infinite, NaN and denormal, and
// random bit patterns; rows of every length about the vector width, with
// nothing written past what the kernel reports done.
TEST(GlamourSmoothing, VectorRangeLevelsAreTheScalarLevels)
{
    using namespace Zorpa::DataStorage;
    if (DetectSimdLevel() < kSimdAvx2)
        GTEST_SKIP() << "no AVX2 on this processor";
    auto check = [](const auto& values) {
        const int n = int(values.size());
        std::vector<uint8_t> lv(size_t(n) + 8, 0xA5);
        const int done = GlamourKernels::LevelRowAvx2(values.data(), n, lv.data());
        ASSERT_EQ(done, n / 8 * 8);
        for (int x = 0; x < done; ++x)
            ASSERT_EQ(int(lv[size_t(x)]), RangeLevel(values[size_t(x)])) << "sample " << x << " of " << n;
        for (size_t x = size_t(done); x < lv.size(); ++x)
            ASSERT_EQ(lv[x], 0xA5) << "written past " << done;
    };
    std::vector<uint16_t> words(65536);
    for (size_t v = 0; v < words.size(); ++v)
        words[v] = uint16_t(v);
    check(words);

    std::vector<float> floats = {0.0f,
                                 -0.0f,
                                 1.0f,
                                 2.0f,
                                 -1.0f,
                                 1e30f,
                                 -1e30f,
                                 std::nanf(""),
                                 -std::nanf(""),
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::min(),
                                 std::nextafter(1.0f, 0.0f),
                                 std::nextafter(1.0f, 2.0f)};
    for (int k = 0; k <= 255; ++k) {
        const float v = float(k) / 255.0f;
        floats.push_back(v);
        floats.push_back(std::nextafter(v, 0.0f));
        floats.push_back(std::nextafter(v, 1.0f));
    }
    std::mt19937 rng(45);
    for (int i = 0; i < 4096; ++i) {
        const uint32_t bits = uint32_t(rng());
        float v;
        std::memcpy(&v, &bits, sizeof v);
        floats.push_back(v);
        floats.push_back(std::uniform_real_distribution<float>(0.0f, 1.0f)(rng));
    }
    check(floats);
    for (int n = 0; n <= 20; ++n) {
        check(std::vector<uint16_t>(words.begin() + 1000, words.begin() + 1000 + n));
        check(std::vector<float>(floats.begin(), floats.begin() + n));
    }
}

// The AVX-512 lookup of a weight table by the difference of two level rows
// stores the table's own bits for every pair of levels (all 65536, in an
// order that mixes high and low differences within each 64 columns), for a
// table whose entries differ from each other in each of their four bytes, and
// does not write past the columns it reports done.
TEST(GlamourSmoothing, ByteLookupsGiveTheTablesBitsForEveryPair)
{
    using namespace Zorpa::DataStorage;
    if (DetectSimdLevel() < kSimdAvx512)
        GTEST_SKIP() << "no AVX-512 (F, BW, VBMI) on this processor";
    // Each byte a different odd multiple of the entry's index: four planes
    // that are each a different permutation of 0..255.
    uint32_t bits[256];
    uint8_t planes[4][256];
    for (uint32_t d = 0; d < 256; ++d) {
        bits[d] = d | ((d * 7u + 3u) & 0xFFu) << 8 | ((d * 13u + 5u) & 0xFFu) << 16 | ((d * 101u + 77u) & 0xFFu) << 24;
        for (int b = 0; b < 4; ++b)
            planes[b][d] = uint8_t(bits[d] >> (8 * b));
    }
    const int n = 65536;
    // Every level b with every level a, a stepping by 167 (a permutation of
    // 0..255) so that each 64 columns mix differences of either half.
    std::vector<uint8_t> a(n), b(n);
    for (int i = 0; i < n; ++i) {
        a[size_t(i)] = uint8_t((i & 0xFF) * 167 % 256);
        b[size_t(i)] = uint8_t(i >> 8);
    }
    for (const int count : {n, 64, 127, 63, 200}) {
        SCOPED_TRACE(count);
        std::vector<uint32_t> out(size_t(n) + 64, 0xDEADBEEFu);
        const int done = GlamourKernels::AbsDiffWeightsAvx512(a.data(), b.data(), &planes[0][0], count,
                                                              reinterpret_cast<float*>(out.data()));
        ASSERT_EQ(done, count / 64 * 64);
        int wrong = 0;
        for (int i = 0; i < done; ++i)
            if (out[size_t(i)] != bits[std::abs(int(b[size_t(i)]) - int(a[size_t(i)]))] && wrong++ < 5)
                ADD_FAILURE() << "column " << i << ": " << int(a[size_t(i)]) << ", " << int(b[size_t(i)]);
        EXPECT_EQ(wrong, 0);
        for (size_t i = size_t(done); i < out.size(); ++i)
            ASSERT_EQ(out[i], 0xDEADBEEFu) << "written past the columns done at " << i;
    }
}

// Each row's span runs from its first to its last non-zero mask value, and
// empty rows get none: every pair of positions (or many, on wide rows) on
// widths around the eight-column word the scan steps by, with zeros or other
// values between them, in strips of 64 rows.
TEST(GlamourSmoothing, MaskSpansRunFromTheFirstToTheLastSelectedColumn)
{
    using namespace Zorpa::DataStorage;
    for (const int W : {1, 2, 7, 8, 9, 15, 16, 17, 24, 70, 203}) {
        std::vector<std::vector<uint8_t>> rows;
        rows.emplace_back(size_t(W), uint8_t(0));
        rows.emplace_back(size_t(W), uint8_t(200));
        for (int a = 0; a < W; ++a)
            for (int b = a; b < W; b += (W > 24 ? 13 : 1)) {
                std::vector<uint8_t> r(size_t(W), 0);
                r[size_t(a)] = 1;
                r[size_t(b)] = 255;
                if ((a + b) % 3 == 0)
                    for (int x = a; x <= b; x += 2)
                        r[size_t(x)] = uint8_t(x | 1);
                rows.push_back(std::move(r));
            }
        const int H = int(rows.size());
        DataChannel mask(QSize(W, H), kChannelU8);
        std::vector<uint8_t> all;
        for (const auto& r : rows)
            all.insert(all.end(), r.begin(), r.end());
        setData(mask, Zorpa::Detail::RectT<int>(0, 0, W, H), all.data(), unsigned(W));
        const std::vector<Span> spans = MaskSpans(mask);
        ASSERT_EQ(spans.size(), size_t(H));
        for (int y = 0; y < H; ++y) {
            int lo = W, hi = -1;
            for (int x = 0; x < W; ++x)
                if (rows[size_t(y)][size_t(x)]) {
                    lo = std::min(lo, x);
                    hi = x;
                }
            if (hi < 0)
                ASSERT_GT(spans[size_t(y)].lo, spans[size_t(y)].hi) << "W " << W << " row " << y;
            else {
                ASSERT_EQ(spans[size_t(y)].lo, lo) << "W " << W << " row " << y;
                ASSERT_EQ(spans[size_t(y)].hi, hi) << "W " << W << " row " << y;
            }
        }
    }
}

// Smoothing only the selected columns of each row gives the whole
// smoothing's values there and leaves everything else alone, on both paths.
TEST(GlamourSmoothing, SpansSmoothOnlyTheirColumnsWithTheWholeResult)
{
    using namespace Zorpa::DataStorage;
    const int W = 90, H = 40;
    const std::vector<uint8_t> v = Noise8(W * H, 77, 128, 100);
    std::vector<Span> spans(static_cast<size_t>(H));
    for (int y = 0; y < H; ++y) {
        if (y % 7 == 3)
            continue; // an empty row
        spans[size_t(y)] = Span{(y * 13) % 50, (y * 13) % 50 + (y % 5) * 9};
    }
    spans[0] = Span{0, W - 1};
    spans[size_t(H - 1)] = Span{W - 3, W + 20}; // reaching past the row is clipped
    std::vector<int> levels = VectorLevels();
    levels.insert(levels.begin(), int(kSimdNone));
    for (int level : levels) {
        SCOPED_TRACE(level);
        ScopedSimdLevel simd(level);
        std::vector<uint8_t> whole = v, part = v;
        ASSERT_TRUE(BilateralSmooth(whole.data(), W, H, BilateralWeights(12.0f), nullptr));
        ASSERT_TRUE(BilateralSmooth(part.data(), W, H, BilateralWeights(12.0f), nullptr, &spans));
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const Span sp = spans[size_t(y)];
                const size_t i = size_t(y * W + x);
                if (x >= sp.lo && x <= sp.hi)
                    ASSERT_EQ(part[i], whole[i]) << x << "," << y;
                else
                    ASSERT_EQ(part[i], v[i]) << x << "," << y;
            }
    }
}

TEST(GlamourSmoothing, RangeLevelsOfEveryTypeStayInsideTheTable)
{
    EXPECT_EQ(RangeLevel(uint8_t(200)), 200);
    EXPECT_EQ(RangeLevel(uint16_t(65535)), 255);
    EXPECT_EQ(RangeLevel(uint16_t(257)), 1);
    EXPECT_EQ(RangeLevel(uint16_t(256)), 0);
    EXPECT_EQ(RangeLevel(0.5f), 127);
    EXPECT_EQ(RangeLevel(1.0f), 255);
    EXPECT_EQ(RangeLevel(1.7f), 255);
    EXPECT_EQ(RangeLevel(-3.0f), 0);
    EXPECT_EQ(RangeLevel(std::nanf("")), 0);
    EXPECT_EQ(RangeLevel(std::numeric_limits<float>::infinity()), 255);

    // Floats far outside 0..1 are smoothed without reading past the range
    // table, and the results are clamped to 0..1.
    std::vector<float> v(40 * 20);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = (i % 3 == 0) ? 40.0f : (i % 3 == 1) ? -7.0f : 0.5f;
    const BilateralWeights wt(12.0f);
    ASSERT_TRUE(BilateralSmooth(v.data(), 40, 20, wt, nullptr));
    for (float f : v) {
        ASSERT_TRUE(std::isfinite(f));
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
}

TEST(GlamourSmoothing, AnIsolatedPixelMovesOnlyAsFarAsTheRangeWeightAllows)
{
    // A pixel 36 levels above a flat area, sigma 12: its neighbours weigh
    // exp(-4.5) each, and it keeps most of its difference.
    const int W = 21, H = 21;
    std::vector<uint8_t> v(size_t(W * H), 100);
    v[size_t(10 * W + 10)] = 136;
    const std::vector<double> ref = Reference(v, W, H, 12.0);
    ASSERT_TRUE(BilateralSmooth(v.data(), W, H, BilateralWeights(12.0f), nullptr));
    EXPECT_EQ(v[size_t(10 * W + 10)], int(std::floor(ref[size_t(10 * W + 10)] + 0.5)));
    EXPECT_GT(v[size_t(10 * W + 10)], 120);
    EXPECT_LT(v[size_t(10 * W + 10)], 136);
}

// Where both definitions agree: a picture that varies along x only, with
// every window inside the picture, smoothed by OpenCV's two-dimensional
// bilateral filter of diameter 11 and by ours. On a linear ramp the windows
// are symmetric, so both give the centre value; on steps much larger than
// the range sigma both keep the edge. Elsewhere the circular window of
// OpenCV weighs columns differently from our separable square window.
TEST(GlamourSmoothing, AgreesWithOpenCvWhereTheDefinitionsAgree)
{
    const int W = 80, H = 24;
    std::vector<uint8_t> v(size_t(W * H));
    auto f = [](int x) { return x < 40 ? 40 + 2 * x : 220 - (x - 40) / 8; };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            v[size_t(y * W + x)] = uint8_t(f(x));
    const char* script = R"PY(
import sys, numpy as np, cv2
w, h = int(sys.argv[1]), int(sys.argv[2])
img = np.frombuffer(sys.stdin.buffer.read(), dtype=np.uint8).reshape(h, w)
out = cv2.bilateralFilter(img, 11, 12.0, 2.0, borderType=cv2.BORDER_REPLICATE)
sys.stdout.buffer.write(out.tobytes())
)PY";
    bool ok = false;
    const QByteArray out = ToneTest::RunTool("/usr/bin/python3", {"-c", script, QString::number(W), QString::number(H)},
                                             QByteArray(reinterpret_cast<const char*>(v.data()), int(v.size())), ok);
    if (!ok || out.size() != W * H)
        GTEST_SKIP() << "python3-opencv is not installed";
    std::vector<uint8_t> ours = v;
    ASSERT_TRUE(BilateralSmooth(ours.data(), W, H, BilateralWeights(12.0f), nullptr));
    int compared = 0;
    for (int y = 5; y < H - 5; ++y)
        for (int x = 5; x < W - 5; ++x) {
            // The ramp's interior and the flat side away from the step.
            const bool ramp = x + 5 < 40, flatSide = x - 5 >= 40;
            if (!ramp && !flatSide)
                continue;
            const int cv = uint8_t(out[y * W + x]);
            ASSERT_LE(std::abs(int(ours[size_t(y * W + x)]) - cv), 1) << x << "," << y;
            ++compared;
        }
    EXPECT_GT(compared, 500);
}

TEST(GlamourMask, ValuesFallSmoothlyToTheLimit)
{
    EXPECT_EQ(KeyMaskValue(0, 100), 255);
    EXPECT_EQ(KeyMaskValue(100, 100), 0);
    EXPECT_EQ(KeyMaskValue(101, 100), 0);
    EXPECT_EQ(KeyMaskValue(50, 100), 128); // ((1 - 3) * 0.25 + 1) * 255 = 127.5
    EXPECT_EQ(KeyMaskValue(0, 0), 0);      // a tolerance of 0 selects nothing
    EXPECT_EQ(KeyMaskValue(0, -5), 0);
    int prev = 256;
    for (int d = 0; d <= 1000; ++d) {
        const int m = KeyMaskValue(d, 1000);
        ASSERT_LE(m, prev);
        prev = m;
    }
}

TEST(GlamourRuns, KeyColoursAreSmoothedAndOthersKeptExactly)
{
    // Left half: noise around key colour 1; right half: noisy saturated blue,
    // far from every key.
    const int W = 80, H = 40;
    std::vector<uint8_t> rgb(size_t(W * H * 3));
    uint32_t s = 9;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            s = s * 1664525u + 1013904223u;
            const int n = int((s >> 24) % 9u) - 4;
            uint8_t* p = &rgb[size_t((y * W + x) * 3)];
            if (x < W / 2) {
                p[0] = uint8_t(std::clamp(255 + n, 0, 255));
                p[1] = uint8_t(212 + n);
                p[2] = uint8_t(203 + n);
            } else {
                p[0] = uint8_t(10 + n + 4);
                p[1] = uint8_t(20 + n + 4);
                p[2] = uint8_t(200 + n);
            }
        }
    PixelPlane plane(kRgb, kChannelU8, QSize(W, H));
    setPlaneData(plane, plane.Bounds(), rgb.data(), 0, PixelFormat(kRgb, kChannelU8));
    auto f = Make();
    const Result r = RunWithLists(*f, plane, {}, {});
    ASSERT_TRUE(r.ok);
    std::vector<uint8_t> out(rgb.size());
    getPlaneData(r.plane, r.plane.Bounds(), out.data(), 0, PixelFormat(kRgb, kChannelU8));
    double before = 0, after = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const size_t i = size_t((y * W + x) * 3);
            if (x >= W / 2) {
                for (int k = 0; k < 3; ++k)
                    ASSERT_EQ(out[i + size_t(k)], rgb[i + size_t(k)]) << x << "," << y;
            } else if (x > 6 && x < W / 2 - 6) {
                before += std::abs(int(rgb[i + 1]) - 212);
                after += std::abs(int(out[i + 1]) - 212);
            }
        }
    EXPECT_LT(after, before * 0.6) << "the key-coloured half is smoothed";

    // All slots empty, or a tolerance of 0: unchanged.
    const QColor none(0, 0, 0, 0);
    const Result empty =
        RunWithLists(*f, plane, {"glamour_Color1", "glamour_Color2", "glamour_Color3"}, {none, none, none});
    ASSERT_TRUE(empty.ok);
    EXPECT_EQ(ReadPlane(empty.plane), ReadPlane(plane));
    const Result zero = RunWithLists(*f, plane, {"glamour_Threshold"}, {0.0});
    ASSERT_TRUE(zero.ok);
    EXPECT_EQ(ReadPlane(zero.plane), ReadPlane(plane));
}

TEST(GlamourMask, ExactKeyColoursGetFullWeightAndFarColoursNone)
{
    // Row 0: key colour 1, key colour 3, pure blue, black; row 1: key colour
    // 2 and colours stepping away from it.
    const std::vector<uint8_t> rgb{255, 212, 203, 191, 115, 91,  0,   0,   255, 0,   0,   0,
                                   228, 171, 152, 232, 175, 156, 238, 181, 162, 250, 195, 180};
    PixelPlane plane(kRgb, kChannelU8, QSize(4, 2));
    setPlaneData(plane, plane.Bounds(), rgb.data(), 0, PixelFormat(kRgb, kChannelU8));
    const DataPyramid source(plane);
    DataChannel mask(QSize(4, 2), kChannelU8);
    const std::vector<QRgb> keys{qRgb(255, 212, 203), qRgb(228, 171, 152), qRgb(191, 115, 91)};
    ASSERT_TRUE(BuildKeyMask(mask, source, keys, 0.002f, nullptr));
    uint8_t m[8];
    getData(mask, mask.bounds(), m, 4);
    EXPECT_EQ(m[0], 255);
    EXPECT_EQ(m[1], 255);
    EXPECT_EQ(m[2], 0);
    EXPECT_EQ(m[3], 0);
    EXPECT_EQ(m[4], 255);
    // Moving away from key 2 lowers the weight step by step.
    EXPECT_LT(m[5], 255);
    EXPECT_GT(m[5], m[6]);
    EXPECT_GE(m[6], m[7]);
    // A tolerance of 0 selects nothing, not even exact matches.
    ASSERT_TRUE(BuildKeyMask(mask, source, keys, 0.0f, nullptr));
    getData(mask, mask.bounds(), m, 4);
    for (uint8_t v : m)
        EXPECT_EQ(v, 0);
}

TEST(GlamourRuns, WithAlphaUnselectedPixelsStayExactly)
{
    const int W = 70, H = 140; // more than one band of tile rows
    std::vector<uint8_t> bgra(size_t(W * H * 4));
    uint32_t s = 21;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            s = s * 1664525u + 1013904223u;
            const int n = int((s >> 24) % 7u) - 3;
            uint8_t* p = &bgra[size_t((y * W + x) * 4)];
            const bool skin = y < 50 && x < 40;
            p[0] = uint8_t(skin ? 152 + n : 230 + n); // B
            p[1] = uint8_t(skin ? 171 + n : 40 + n);  // G
            p[2] = uint8_t(skin ? 228 + n : 20 + n);  // R
            p[3] = uint8_t(x % 5 == 0 ? 0 : 60 + (x * 3 + y) % 190);
        }
    PixelPlane plane(kRgba, kChannelU8, QSize(W, H));
    setPlaneData(plane, plane.Bounds(), bgra.data(), 0, PixelFormat::Bgra8());
    auto f = Make();
    const Result r = RunWithLists(*f, plane, {}, {});
    ASSERT_TRUE(r.ok);
    std::vector<uint8_t> out(bgra.size());
    getPlaneData(r.plane, r.plane.Bounds(), out.data(), 0, PixelFormat::Bgra8());
    int changed = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const size_t i = size_t((y * W + x) * 4);
            ASSERT_EQ(out[i + 3], bgra[i + 3]) << "alpha at " << x << "," << y;
            if (y >= 56 || x >= 46) {
                for (int k = 0; k < 3; ++k)
                    ASSERT_EQ(out[i + size_t(k)], bgra[i + size_t(k)]) << x << "," << y;
            } else {
                changed += out[i + 1] != bgra[i + 1];
            }
        }
    EXPECT_GT(changed, 200) << "the skin block is smoothed";
}

TEST(GlamourRuns, DepthsAlphaAndUnsupportedTypes)
{
    for (int type : {int(kChannelU8), int(kChannelU16), int(kChannelFloat)}) {
        const PixelPlane photo = MakePhoto(70, 50, kRgba, type);
        auto f = Make();
        const Result r = RunWithLists(*f, photo, {"glamour_Threshold"}, {0.1});
        ASSERT_TRUE(r.ok) << type;
        EXPECT_EQ(r.plane.GetCommonType(), type);
        EXPECT_EQ(r.plane.GetChannelMask(kPlaneChannelsMask), kRgba);
        // Alpha is never changed.
        const PixelFormat a(1u << kChannelAlpha, type);
        std::vector<uint8_t> before(size_t(70 * 50 * a.PixelSize())), after(before.size());
        getPlaneData(photo, photo.Bounds(), before.data(), 0, a);
        getPlaneData(r.plane, r.plane.Bounds(), after.data(), 0, a);
        EXPECT_EQ(before, after) << type;
    }
    // 64-bit samples cannot be smoothed: a failed run, not a silent success.
    PixelPlane dbl(kRgb, -4, QSize(16, 16));
    ASSERT_EQ(dbl.Width(), 16);
    ASSERT_EQ(dbl.GetCommonType(), -4);
    auto f = Make();
    const Result r = RunWithLists(*f, dbl, {}, {});
    EXPECT_FALSE(r.ok);
    // Two Keys refuses it too.
    std::unique_ptr<filterBase> keys(CreateNamedFilter(17));
    EXPECT_FALSE(RunWithLists(*keys, dbl, {"twoKeys_Black"}, {QColor(9, 9, 9)}).ok);
}

TEST(GlamourRuns, CancelledRunAnswersFalse)
{
    const PixelPlane photo = MakePhoto(64, 64, kRgb, kChannelU8);
    auto f = Make();
    ProgressData progress;
    progress.SetCanceled(true);
    EXPECT_FALSE(RunWithLists(*f, photo, {}, {}, &progress).ok);
}

// The mask against its definition worked out here in double precision: each
// pixel's Lab from the colour engine, the least squared distance to a key,
// the smooth step under the limit, for 8-bit, 16-bit and float samples (a few
// float samples out of range and not a number). Colours spread over the
// whole cube and bunched around the keys, at a tight, a middle and a wide
// threshold (the widest reaches the far corner of the Lab cube).
// Pictures whose rows of a tile end in a run of 1 to 7 pixels and one too
// narrow for a run of eight, with one, three and six keys (the vector rows
// take eight pixels at a time).
TEST(GlamourMask, MaskIsTheDoubleDistanceRuleAtEveryDepth)
{
    using namespace Zorpa::DataStorage;
    const int keyRgb[6][3] = {{255, 212, 203}, {228, 171, 152}, {191, 115, 91},
                              {40, 90, 200},   {250, 250, 250}, {12, 140, 30}};
    struct Case
    {
        int W, H, keys;
    };
    for (const int type : {int(kChannelU8), int(kChannelU16), int(kChannelFloat)})
        for (const Case c : {Case{96, 80, 3}, Case{99, 70, 1}, Case{77, 65, 6}, Case{7, 9, 3}}) {
            SCOPED_TRACE(testing::Message() << "type " << type << " " << c.W << "x" << c.H << " keys " << c.keys);
            const int W = c.W, H = c.H, n = W * H, es = ChannelElementSize(type);
            std::vector<uint8_t> rgb(size_t(n) * 3 * size_t(es));
            uint32_t s = 5;
            for (int i = 0; i < n; ++i) {
                const int* k = keyRgb[i % c.keys];
                for (int ch = 0; ch < 3; ++ch) {
                    s = s * 1664525u + 1013904223u;
                    const int r = int(s >> 24);
                    const int v = i % 2 ? r : std::clamp(k[ch] + r % 41 - 20, 0, 255);
                    const size_t at = (size_t(i) * 3 + size_t(ch)) * size_t(es);
                    if (type == kChannelU8)
                        rgb[at] = uint8_t(v);
                    else if (type == kChannelU16) {
                        const uint16_t w = uint16_t(v * 257 + int(s >> 8 & 0xFF) - 128 * (v > 0) * (v < 255));
                        std::memcpy(&rgb[at], &w, 2);
                    } else {
                        float f = float(v) / 255.0f + float(int(s >> 8 & 0xFF) - 128) * 1e-5f;
                        if (i % 997 == 5)
                            f = ch == 0 ? std::nanf("") : ch == 1 ? -0.25f : 1.5f;
                        std::memcpy(&rgb[at], &f, 4);
                    }
                }
            }
            PixelPlane plane(kRgb, type, QSize(W, H));
            setPlaneData(plane, plane.Bounds(), rgb.data(), 0, PixelFormat(kRgb, type));
            const DataPyramid source(plane);
            std::vector<QRgb> keys;
            for (int k = 0; k < c.keys; ++k)
                keys.push_back(qRgb(keyRgb[k][0], keyRgb[k][1], keyRgb[k][2]));

            // Lab of the pixels and of the keys, as samples of the type.
            const PixelFormat lab((1u << kChannelL) | (1u << kChannelA) | (1u << kChannelB), type);
            std::vector<uint8_t> pix(size_t(n) * 3 * size_t(es));
            getPlaneDataConverted(plane, plane.Bounds(), pix.data(), 0,
                                  *Zorpa::CMM::CreateCMMProcessing(PixelFormat(kRgb, type), plane.Profile(), lab,
                                                                   Zorpa::CMM::cProfile::ptr_t()));
            std::vector<uint8_t> keyLab(keys.size() * 3 * size_t(es));
            Zorpa::CMM::CreateCMMProcessing(PixelFormat::Bgra8(), Zorpa::CMM::cProfile::ptr_t(), lab,
                                            Zorpa::CMM::cProfile::ptr_t())
                ->Process(keys.data(), keyLab.data(), int(keys.size()));
            const auto sample = [&](const std::vector<uint8_t>& b, size_t i) {
                if (type == kChannelU8)
                    return double(b[i]);
                if (type == kChannelU16) {
                    uint16_t w;
                    std::memcpy(&w, &b[i * 2], 2);
                    return double(w);
                }
                float f;
                std::memcpy(&f, &b[i * 4], 4);
                return double(f);
            };

            for (float t : {0.002f, 0.05f, 20.0f}) {
                SCOPED_TRACE(t);
                DataChannel mask(QSize(W, H), kChannelU8);
                ASSERT_TRUE(BuildKeyMask(mask, source, keys, t, nullptr));
                std::vector<uint8_t> m(static_cast<size_t>(n));
                getData(mask, mask.bounds(), m.data(), unsigned(W));
                const double M = type == kChannelU8 ? 255.0 : type == kChannelU16 ? 65535.0 : 1.0;
                const double dMax = 3.0 * M * M;
                const double N = type == kChannelFloat ? double(t) * dMax : std::trunc(double(t) * dMax);
                int selected = 0, bad = 0;
                for (int i = 0; i < n; ++i) {
                    double D = dMax;
                    for (size_t k = 0; k < keys.size(); ++k) {
                        double d = 0;
                        for (int ch = 0; ch < 3; ++ch) {
                            const double e =
                                sample(pix, size_t(i) * 3 + size_t(ch)) - sample(keyLab, k * 3 + size_t(ch));
                            d += e * e;
                        }
                        D = std::min(D, d);
                    }
                    double want = 0;
                    if (N > 0 && D <= N) {
                        const double r = D / N;
                        want = std::clamp(std::floor(((2 * r - 3) * r * r + 1) * 255.0 + 0.5), 0.0, 255.0);
                    }
                    selected += want > 0;
                    bad += int(m[size_t(i)]) != int(want);
                }
                EXPECT_EQ(bad, 0);
                EXPECT_GT(selected, 0);
            }
        }
}
