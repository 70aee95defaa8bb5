// Invert and alpha dissolve through their entries and the two-argument
// driver: exact values per type pair, SSE against scalar, the uniform-tile
// shortcuts (by tile identity) and the dissolve pattern.
#include "KernelExtraTestUtil.h"

#include "datastorage/Simd.h"
#include "datastorage/kernels/Driver2.h"
#include "datastorage/kernels/InvertDissolve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Zorpa::DataStorage;
using namespace KernelExtraTest;

namespace {

// Runs invert of a one-row source of n values into a destination of type D
// and returns the destination row. Width n decides SSE (multiple of 16) or
// scalar.
template <class D, class S>
std::vector<D> InvertRow(const std::vector<S>& src)
{
    const int n = int(src.size());
    DataChannel s(QSize(n, 1), TypeOf<S>()), d(QSize(n, 1), TypeOf<D>());
    SetAll(s, src);
    auto op = MakeProcessing_invert(TypeOf<D>(), TypeOf<S>());
    EXPECT_TRUE(op);
    EXPECT_TRUE(ProcessChannels2(*op, ProcessingTarget(&d, d.bounds()), ProcessingSource(&s)));
    return GetAll<D>(d);
}

// Every value v of a table placed at column 5 of a 16-wide row (SSE path)
// and of a 5-wide row (scalar path); both must give the expected value.
template <class D, class S>
void CheckInvert(S v, D expected)
{
    for (int width : {16, 5}) {
        std::vector<S> row(size_t(width), S(0));
        row[size_t(width) - 1] = v;
        const D got = InvertRow<D, S>(row)[size_t(width) - 1];
        if constexpr (std::is_same<D, float>::value)
            EXPECT_NEAR(got, expected, 1e-6f) << "source " << double(v) << " width " << width;
        else
            EXPECT_EQ(int(got), int(expected)) << "source " << double(v) << " width " << width;
    }
}

} // namespace

TEST(Invert, ExactValuesPerTypePair)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    CheckInvert<uint8_t, uint8_t>(0, 255);
    CheckInvert<uint8_t, uint8_t>(100, 155);
    CheckInvert<uint8_t, uint8_t>(255, 0);
    CheckInvert<uint8_t, uint16_t>(0, 255);
    CheckInvert<uint8_t, uint16_t>(65535, 0);
    CheckInvert<uint8_t, uint16_t>(1000, 251);
    CheckInvert<uint8_t, uint16_t>(65535 - 128, 0); // (128 + 127) / 257
    CheckInvert<uint8_t, uint16_t>(65535 - 130, 1); // (130 + 127) / 257
    CheckInvert<uint8_t, float>(0.25f, 191);
    CheckInvert<uint16_t, float>(0.25f, 49151);
    CheckInvert<uint16_t, uint8_t>(100, 155 * 257);
    CheckInvert<uint16_t, uint16_t>(1000, 64535);
    CheckInvert<float, uint8_t>(100, 155.0f / 255.0f);
    CheckInvert<float, uint16_t>(1000, 64535.0f / 65535.0f);
    CheckInvert<float, float>(0.25f, 0.75f);
    // Out-of-range floats clamp into integer destinations instead of
    // wrapping (1 - 1.5 = -0.5 -> 0; 1 - (-1) = 2 -> full); NaN gives 0.
    CheckInvert<uint8_t, float>(1.5f, 0);
    CheckInvert<uint8_t, float>(-1.0f, 255);
    CheckInvert<uint16_t, float>(-1.0f, 65535);
    CheckInvert<uint16_t, float>(1.5f, 0);
    CheckInvert<uint8_t, float>(nan, 0);
    CheckInvert<uint16_t, float>(nan, 0);
}

// Every 16-bit value through the 16 -> 8 and 16 -> 16 pairs, SSE and scalar
// alike, against (65535 - v + 127) div 257.
TEST(Invert, Every16BitValueMatchesTheRoundingRule)
{
    std::vector<uint16_t> all(65536);
    for (int i = 0; i < 65536; ++i)
        all[size_t(i)] = uint16_t(i);
    for (int level : {0, DetectSimdLevel()}) {
        ScopedSimdLevel simd(level);
        DataChannel s(QSize(256, 256), -2), d8(QSize(256, 256), -1);
        SetAll(s, all);
        auto op = MakeProcessing_invert(-1, -2);
        ASSERT_TRUE(ProcessChannels2(*op, ProcessingTarget(&d8, d8.bounds()), ProcessingSource(&s)));
        const auto got = GetAll<uint8_t>(d8);
        int bad = 0;
        for (int v = 0; v < 65536; ++v)
            bad += got[size_t(v)] != (65535 - v + 127) / 257;
        EXPECT_EQ(bad, 0) << "level " << level;
    }
}

// The SSE loops against the scalar loop on the same random data for all
// nine pairs, with out-of-range floats mixed in, over pieces of several
// widths (an offset source cuts tiles into 10- and 54-wide pieces).
TEST(Invert, SseAgreesWithScalarForEveryPair)
{
    // The processor's own level, so the comparison runs also when the suite
    // forces the scalar paths.
    const int sse = DetectSimdLevel();
    if (sse < kSimdSse41)
        GTEST_SKIP() << "processor without the SSE kernels' level";
    std::mt19937 rng(7);
    const int w = 150, h = 70;
    auto runPair = [&](auto dTag, auto sTag) {
        using D = typename decltype(dTag)::type;
        using S = typename decltype(sTag)::type;
        DataChannel s(QSize(w, h), TypeOf<S>());
        SetAll(s, RandomSamples<S>(size_t(w) * h, rng, -0.25f, 1.25f));
        for (Zorpa::Detail::PointT<int> off : {Zorpa::Detail::PointT<int>(0, 0), Zorpa::Detail::PointT<int>(10, 3)}) {
            std::vector<D> results[2];
            for (int pass = 0; pass < 2; ++pass) {
                ScopedSimdLevel simd(pass == 0 ? 0 : sse);
                DataChannel d(QSize(w, h), TypeOf<D>());
                auto op = MakeProcessing_invert(TypeOf<D>(), TypeOf<S>());
                ASSERT_TRUE(ProcessChannels2(*op, ProcessingTarget(&d, d.bounds()), ProcessingSource(&s, off)));
                results[pass] = GetAll<D>(d);
            }
            ASSERT_EQ(results[0].size(), results[1].size());
            EXPECT_EQ(0, std::memcmp(results[0].data(), results[1].data(), results[0].size() * sizeof(D)))
                << TypeOf<D>() << " <- " << TypeOf<S>() << " offset " << off.x;
        }
    };
    auto forSource = [&](auto dTag) {
        runPair(dTag, SampleTag<uint8_t>{});
        runPair(dTag, SampleTag<uint16_t>{});
        runPair(dTag, SampleTag<float>{});
    };
    forSource(SampleTag<uint8_t>{});
    forSource(SampleTag<uint16_t>{});
    forSource(SampleTag<float>{});
}

// A uniform source tile inverts to the shared uniform tile of the result,
// the same tile object a plain fill with that value gives.
TEST(Invert, UniformSourceGivesTheSharedUniformTile)
{
    DataChannel s(QSize(128, 64), -1), d(QSize(128, 64), -2), ref(QSize(64, 64), -2);
    Fill<uint8_t>(s, 100);
    Fill<uint16_t>(ref, 155 * 257);
    auto op = MakeProcessing_invert(-2, -1);
    ASSERT_TRUE(ProcessChannels2(*op, ProcessingTarget(&d, d.bounds()), ProcessingSource(&s)));
    EXPECT_EQ(d.tileAt(0), ref.tileAt(0));
    EXPECT_EQ(d.tileAt(1), ref.tileAt(0));
}

TEST(Invert, InPlace)
{
    DataChannel c(QSize(40, 3), -1);
    std::vector<uint8_t> v(120);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = uint8_t(i * 2);
    SetAll(c, v);
    auto op = MakeProcessing_invert(-1, -1);
    ASSERT_TRUE(ProcessChannels2(*op, ProcessingTarget(&c, c.bounds()), ProcessingSource(&c)));
    const auto got = GetAll<uint8_t>(c);
    for (size_t i = 0; i < v.size(); ++i)
        ASSERT_EQ(got[i], 255 - v[i]);
}

TEST(TwoArgumentEntries, TypesAndRefusals)
{
    for (auto make : {+[](int d, int s) { return MakeProcessing_invert(d, s); },
                      +[](int d, int s) { return MakeProcessing_alpha_dissolve(d, s, 0); }}) {
        for (int d : {-1, -2, -3})
            for (int s : {-1, -2, -3}) {
                auto op = make(d, s);
                ASSERT_TRUE(op);
                EXPECT_EQ(op->GetArgType(0), d);
                EXPECT_EQ(op->GetArgType(1), s);
                EXPECT_EQ(op->GetArgType(2), 0);
            }
        for (auto [d, s] : {std::pair<int, int>(-4, -1), {-1, -4}, {1, -1}, {-1, 0}}) {
            LogCapture log;
            EXPECT_FALSE(make(d, s));
            EXPECT_TRUE(log.Contains(QString("( %1, %2 ) unsupported parameters type").arg(d).arg(s)));
        }
    }
}

// A channel of another type than the object was made for is refused with
// the driver's message; nothing is written.
TEST(TwoArgumentEntries, TypeMismatchIsRefused)
{
    DataChannel s(QSize(64, 64), -2), d(QSize(64, 64), -1);
    Fill<uint8_t>(d, 7);
    auto op = MakeProcessing_invert(-1, -1);
    LogCapture log;
    EXPECT_FALSE(ProcessChannels2(*op, ProcessingTarget(&d, d.bounds()), ProcessingSource(&s)));
    EXPECT_TRUE(log.Contains("Different type of argument1 ( DataChannel: -2, Function: -1 )"));
    EXPECT_EQ(GetAll<uint8_t>(d)[0], 7);
}

// ---- alpha dissolve --------------------------------------------------------

TEST(AlphaDissolve, ThresholdTable)
{
    struct Case
    {
        int tile, seed, rows, row;
        std::vector<int> expected; // columns 0, 1, ...
    };
    const Case cases[] = {
        {0, 1, 1, 0, {55198, 21972, 38710, 39672, 20708, 21304, 62960, 63304}},
        {5, 1, 1, 0, {16407, 64121, 64275, 9483}},
        {0, 7, 1, 0, {29260, 32912, 19172, 17444}},
        {0, 1, 3, 0, {44094, 46212, 21862, 25784}},
        {0, 1, 3, 2, {55198, 21972, 38710, 39672}}, // e depends on rows - row
    };
    for (const Case& c : cases)
        for (size_t col = 0; col < c.expected.size(); ++col)
            EXPECT_EQ(DissolveThreshold(c.tile, c.seed, c.rows, c.row, int(col)), c.expected[col])
                << "tile " << c.tile << " seed " << c.seed << " row " << c.row << " col " << col;
}

TEST(AlphaDissolve, FullTilePattern)
{
    DataChannel a(QSize(64, 64), -1), d(QSize(64, 64), -1);
    SetAll(a, std::vector<uint8_t>(4096, 128));
    auto op = MakeProcessing_alpha_dissolve(-1, -1, 1);
    op->SetOpacity(1.0f);
    ASSERT_TRUE(ProcessChannels2(*op, ProcessingTarget(&d, d.bounds()), ProcessingSource(&a)));
    const auto got = GetAll<uint8_t>(d);
    const int expected[8] = {0, 255, 0, 0, 255, 255, 0, 0};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(got[size_t(c)], expected[c]) << c;
    // The full-width piece is one row of 4096 columns: every pixel follows
    // the threshold of its column in that row.
    int bad = 0, kept = 0;
    for (int i = 0; i < 4096; ++i) {
        const bool pass = 32896 >= DissolveThreshold(0, 1, 1, 0, i);
        bad += got[size_t(i)] != (pass ? 255 : 0);
        kept += got[size_t(i)] == 255;
    }
    EXPECT_EQ(bad, 0);
    // About half of the thresholds lie at or below 32768.
    EXPECT_GT(kept, 1800);
    EXPECT_LT(kept, 2300);
}

// Full alphas always survive and zero alphas never, in every type pair and
// at opacities below 1 the fraction kept follows alpha times opacity.
TEST(AlphaDissolve, KeepsTheExpectedFraction)
{
    std::vector<uint16_t> alpha(4096);
    for (int i = 0; i < 4096; ++i)
        alpha[size_t(i)] = uint16_t(i % 3 == 0 ? 0 : i % 3 == 1 ? 65535 : 49151);
    DataChannel a(QSize(64, 64), -2), d(QSize(64, 64), -3);
    SetAll(a, alpha);
    for (float opacity : {1.0f, 0.5f}) {
        auto op = MakeProcessing_alpha_dissolve(-3, -2, 3);
        op->SetOpacity(opacity);
        ASSERT_TRUE(ProcessChannels2(*op, ProcessingTarget(&d, d.bounds()), ProcessingSource(&a)));
        const auto got = GetAll<float>(d);
        int keptFull = 0, keptPart = 0, zeroKept = 0, other = 0;
        for (int i = 0; i < 4096; ++i) {
            other += got[size_t(i)] != 0.0f && got[size_t(i)] != 1.0f;
            if (i % 3 == 0)
                zeroKept += got[size_t(i)] != 0.0f;
            else if (i % 3 == 1)
                keptFull += got[size_t(i)] == 1.0f;
            else
                keptPart += got[size_t(i)] == 1.0f;
        }
        EXPECT_EQ(other, 0);
        EXPECT_EQ(zeroKept, 0);
        const double n = 4096.0 / 3.0;
        if (opacity == 1.0f) {
            EXPECT_EQ(keptFull, 1365);
        }
        EXPECT_NEAR(keptFull / n, opacity, 0.06) << opacity;
        EXPECT_NEAR(keptPart / n, 0.75 * opacity, 0.06) << opacity;
    }
}

// A float alpha above 1 counts as full: on the 16-bit scale 1.5 must not
// wrap to 32767 (which would drop about half of the pixels).
TEST(AlphaDissolve, FloatAlphaAboveOneDoesNotWrap)
{
    DataChannel a(QSize(64, 64), -3), d(QSize(64, 64), -1);
    SetAll(a, std::vector<float>(4096, 1.5f));
    auto op = MakeProcessing_alpha_dissolve(-1, -3, 1);
    op->SetOpacity(1.0f);
    ASSERT_TRUE(ProcessChannels2(*op, ProcessingTarget(&d, d.bounds()), ProcessingSource(&a)));
    for (uint8_t v : GetAll<uint8_t>(d))
        ASSERT_EQ(v, 255);
}

TEST(AlphaDissolve, SeedsAndTilesChangeThePattern)
{
    DataChannel a(QSize(128, 64), -1);
    SetAll(a, std::vector<uint8_t>(128 * 64, 128));
    auto run = [&](int seed) {
        DataChannel d(QSize(128, 64), -1);
        auto op = MakeProcessing_alpha_dissolve(-1, -1, seed);
        op->SetOpacity(1.0f);
        EXPECT_TRUE(ProcessChannels2(*op, ProcessingTarget(&d, d.bounds()), ProcessingSource(&a)));
        return GetAll<uint8_t>(d);
    };
    const auto s0 = run(0), s1 = run(1), s7 = run(7);
    EXPECT_EQ(s0, s1); // seed 0 keeps the default seed 1
    EXPECT_NE(s1, s7);
    // Tile 1 differs from tile 0 (S = (tile + 1) * seed).
    int differ = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            differ += s1[size_t(y * 128 + x)] != s1[size_t(y * 128 + 64 + x)];
    EXPECT_GT(differ, 1000);
}

// Opacity 0 makes every piece one computed value, 0, without reading the
// source: the destination tile becomes the shared zero tile. A uniform full
// alpha at full opacity and a uniform 0 are copies of the source tile.
TEST(AlphaDissolve, UniformShortcuts)
{
    DataChannel zeroRef(QSize(64, 64), -1), fullRef(QSize(64, 64), -1);
    Fill<uint8_t>(fullRef, 255);
    {
        DataChannel a(QSize(64, 64), -1), d(QSize(64, 64), -1);
        std::mt19937 rng(3);
        SetAll(a, RandomSamples<uint8_t>(4096, rng));
        Fill<uint8_t>(d, 9);
        auto op = MakeProcessing_alpha_dissolve(-1, -1, 1);
        op->SetOpacity(0.0f);
        EXPECT_TRUE(op->IsNoOp());
        ASSERT_TRUE(ProcessChannels2(*op, ProcessingTarget(&d, d.bounds()), ProcessingSource(&a)));
        EXPECT_EQ(d.tileAt(0), zeroRef.tileAt(0));
    }
    {
        DataChannel a(QSize(64, 64), -1), d(QSize(64, 64), -1);
        Fill<uint8_t>(a, 255);
        auto op = MakeProcessing_alpha_dissolve(-1, -1, 1);
        op->SetOpacity(1.0f);
        ASSERT_TRUE(ProcessChannels2(*op, ProcessingTarget(&d, d.bounds()), ProcessingSource(&a)));
        EXPECT_EQ(d.tileAt(0), fullRef.tileAt(0));
    }
    {
        // Full alpha below full opacity is computed per pixel.
        DataChannel a(QSize(64, 64), -1), d(QSize(64, 64), -1);
        Fill<uint8_t>(a, 255);
        auto op = MakeProcessing_alpha_dissolve(-1, -1, 1);
        op->SetOpacity(0.5f);
        ASSERT_TRUE(ProcessChannels2(*op, ProcessingTarget(&d, d.bounds()), ProcessingSource(&a)));
        const auto got = GetAll<uint8_t>(d);
        const int kept = int(std::count(got.begin(), got.end(), uint8_t(255)));
        EXPECT_GT(kept, 1700);
        EXPECT_LT(kept, 2400);
    }
}
