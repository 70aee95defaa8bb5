// Element conversions between channel types: published edge values, the
// clamping of out-of-range floats, SSE kernels against the scalar rules, and
// the strided forms against element-by-element conversion.
#include "datastorage/ConvertMemory.h"
#include "datastorage/Simd.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

using namespace Zorpa::DataStorage;

namespace {

uint32_t Bits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

// Runs f on the scalar path and at every level with its own kernels that the
// processor offers (SSE4.1, AVX2, and the detected level).
template <class F>
void BothPaths(F f)
{
    const int detected = DetectSimdLevel();
    const std::pair<int, const char*> levels[] = {
        {kSimdNone, "scalar"}, {kSimdSse41, "sse4.1"}, {kSimdAvx2, "avx2"}, {detected, "detected"}};
    for (const auto& [level, name] : levels) {
        if (level > detected)
            continue;
        ScopedSimdLevel scoped(level);
        f(name);
    }
}

template <class To, class From>
std::vector<To> Convert(const std::vector<From>& in, int dstType, int srcType)
{
    std::vector<To> out(in.size());
    EXPECT_TRUE(convertMemory(out.data(), in.data(), dstType, srcType, int(in.size())));
    return out;
}

} // namespace

TEST(ConvertMemory, FactorsAreTheNearestFloats)
{
    EXPECT_EQ(Bits(kF255), 0x3B808081u);
    EXPECT_EQ(Bits(kF65535), 0x37800080u);
}

// Integer rules, checked exhaustively against an integer model of
// "8 -> 16 by 257, 16 -> 8 by (v + 127) / 257" and the Part's edge values.
TEST(ConvertMemory, IntegerPairsExhaustiveOnBothPaths)
{
    std::vector<uint16_t> all16(65536);
    for (int v = 0; v < 65536; ++v)
        all16[size_t(v)] = uint16_t(v);
    std::vector<uint8_t> all8(256);
    for (int v = 0; v < 256; ++v)
        all8[size_t(v)] = uint8_t(v);
    BothPaths([&](const char* path) {
        SCOPED_TRACE(path);
        const auto to8 = Convert<uint8_t>(all16, -1, -2);
        for (int v = 0; v < 65536; ++v)
            ASSERT_EQ(to8[size_t(v)], (v + 127) / 257) << v;
        EXPECT_EQ(to8[129], 0);
        EXPECT_EQ(to8[130], 1);
        EXPECT_EQ(to8[32896], 128);
        EXPECT_EQ(to8[65535], 255);
        const auto to16 = Convert<uint16_t>(all8, -2, -1);
        for (int v = 0; v < 256; ++v)
            ASSERT_EQ(to16[size_t(v)], v * 257);
        // 8 -> 16 -> 8 gives every value back.
        EXPECT_EQ(Convert<uint8_t>(to16, -1, -2), all8);
        // Integer -> float: bit-identical to one single-precision multiply.
        const auto f8 = Convert<float>(all8, -3, -1);
        const auto f16 = Convert<float>(all16, -3, -2);
        for (int v = 0; v < 256; ++v)
            ASSERT_EQ(Bits(f8[size_t(v)]), Bits(float(v) * kF255));
        for (int v = 0; v < 65536; ++v)
            ASSERT_EQ(Bits(f16[size_t(v)]), Bits(float(v) * kF65535));
        EXPECT_EQ(f8[255], 1.0f);
        EXPECT_EQ(f16[65535], 1.0f);
    });
}

// Float -> integer: the published values, with out-of-range values clamped
// (never wrapped) on both paths.
TEST(ConvertMemory, FloatToIntegerClampsOnBothPaths)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float in;
        int u8, u16;
    };
    const Case cases[] = {
        {0.0f, 0, 0},       {1.0f, 255, 65535}, {0.5f, 128, 32768}, {-0.001f, 0, 0},      {1.001f, 255, 65535},
        {1.2f, 255, 65535}, {2.0f, 255, 65535}, {-0.2f, 0, 0},      {200.0f, 255, 65535}, {-1.0f, 0, 0},
        {nan, 0, 0},        {inf, 255, 65535},  {-inf, 0, 0},       {3e9f, 255, 65535},   {-3e9f, 0, 0},
    };
    BothPaths([&](const char* path) {
        SCOPED_TRACE(path);
        // Repeat each case 16 times so the vector kernel sees it too.
        for (const Case& c : cases) {
            std::vector<float> in(20, c.in);
            const auto o8 = Convert<uint8_t>(in, -1, -3);
            const auto o16 = Convert<uint16_t>(in, -2, -3);
            for (size_t i = 0; i < in.size(); ++i) {
                ASSERT_EQ(o8[i], c.u8) << "in " << c.in << " at " << i;
                ASSERT_EQ(o16[i], c.u16) << "in " << c.in << " at " << i;
            }
            std::vector<double> din(20, double(c.in));
            const auto d8 = Convert<uint8_t>(din, -1, -4);
            const auto d16 = Convert<uint16_t>(din, -2, -4);
            EXPECT_EQ(d8[0], c.u8) << c.in;
            EXPECT_EQ(d16[0], c.u16) << c.in;
        }
    });
}

namespace {

// The documented float -> integer rule in double precision: p = v * max
// rounded to single precision (the rule's one multiply), then the nearest
// integer with halves up, clamped to 0..max; NaN gives 0.
int RoundReference(float v, int max)
{
    const float p = v * float(max);
    if (std::isnan(p))
        return 0;
    const double r = std::floor(double(p) + 0.5);
    return int(std::min(double(max), std::max(0.0, r)));
}

// The float whose product with 255 is the float just below one half: the
// rule's single-precision sum p + 0.5 rounds to 1.0, so it gives 1 where the
// double reference gives 0 (checked on its own below).
constexpr uint32_t kJustBelowHalf8 = 0x3B008080u;

float FromBits(uint32_t u)
{
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

// Floats at and around every exact half of v * max that single precision
// can hold, around the limits, and outside the range.
std::vector<float> PlantedValues(int max)
{
    std::vector<float> out;
    auto around = [&](float v, int steps) {
        float lo = v, hi = v;
        out.push_back(v);
        for (int i = 0; i < steps; ++i) {
            lo = std::nextafter(lo, -1.0f);
            hi = std::nextafter(hi, 2.0f);
            out.push_back(lo);
            out.push_back(hi);
        }
    };
    // k + 0.5 for every k of the 8-bit range, and a spread of the 16-bit one
    // (even and odd k, both ends).
    for (int k = 0; k < max; k += max == 255 ? 1 : 257)
        for (int j = 0; j < 2; ++j)
            around(float((double(k + j) + 0.5) / max), 2);
    for (float v : {0.0f, -0.0f, 1.0f, 1e-30f, 1e-45f, -1e-45f, 0.5f, 1.0f - 1e-7f, 1.5f, -0.5f, 200.0f, -3e9f})
        around(v, 2);
    around(float((max - 0.5) / max), 3);
    out.push_back(std::numeric_limits<float>::quiet_NaN());
    out.push_back(-std::numeric_limits<float>::quiet_NaN());
    out.push_back(std::numeric_limits<float>::infinity());
    out.push_back(-std::numeric_limits<float>::infinity());
    return out;
}

template <class To>
void CheckRunsAgainstReference(int dstType, int max)
{
    const std::vector<float> planted = PlantedValues(max);
    const int P = int(planted.size());
    int ties = 0;
    for (float v : planted) {
        const float p = v * float(max);
        ties += p >= 0.0f && p < float(max) && p - std::floor(p) == 0.5f;
    }
    ASSERT_GT(ties, max == 255 ? 200 : 400) << "the table must plant exact halves";
    std::vector<int> lengths;
    for (int n = 1; n <= 40; ++n)
        lengths.push_back(n);
    for (int n : {47, 48, 49, 63, 64, 65, 81, 100})
        lengths.push_back(n);
    std::vector<float> src(128 + 8);
    std::vector<To> dst(128 + 8);
    BothPaths([&](const char* path) {
        SCOPED_TRACE(path);
        for (int n : lengths)
            for (int offset = 0; offset < 4; ++offset)
                for (int phase = 0; phase < P; phase += n < 8 ? 1 : 3) {
                    float* s = src.data() + offset;
                    To* d = dst.data() + offset;
                    for (int i = 0; i < n; ++i)
                        s[i] = planted[size_t((phase + i) % P)];
                    ASSERT_TRUE(convertMemory(d, s, dstType, -3, n));
                    for (int i = 0; i < n; ++i) {
                        uint32_t bits;
                        std::memcpy(&bits, &s[i], 4);
                        if (max == 255 && bits == kJustBelowHalf8)
                            continue;
                        ASSERT_EQ(int(d[i]), RoundReference(s[i], max))
                            << "value " << s[i] << " (bits " << std::hex << bits << std::dec << ") at " << i
                            << " of a run of " << n << ", offset " << offset;
                    }
                }
    });
}

} // namespace

// Float -> integer rounds every element by the one rule, whatever the
// run's length, its start and the element's place in it: exact halves of
// v * max up, neighbours of halves to the nearer side, limits clamped.
// Runs of 1..40 and longer ones that end in every kernel's remainder.
TEST(ConvertMemory, FloatRunsRoundByOneRuleWhateverTheirLength)
{
    CheckRunsAgainstReference<uint8_t>(-1, 255);
    CheckRunsAgainstReference<uint16_t>(-2, 65535);
}

// The one float the single-precision sum moves across a half: every path
// gives the rule's 1, alone and inside long runs.
TEST(ConvertMemory, JustBelowHalfFollowsTheSinglePrecisionSum)
{
    const float v = FromBits(kJustBelowHalf8);
    ASSERT_EQ(v * 255.0f, std::nextafter(0.5f, 0.0f));
    EXPECT_EQ(FloatToU8(v), 1);
    BothPaths([&](const char* path) {
        SCOPED_TRACE(path);
        for (int n : {1, 15, 16, 17, 32, 33, 64}) {
            const auto out = Convert<uint8_t>(std::vector<float>(size_t(n), v), -1, -3);
            for (uint8_t o : out)
                ASSERT_EQ(o, 1) << "run of " << n;
        }
    });
}

// Away from exact halves the kernel and the scalar rule agree; random values
// across and beyond the range.
TEST(ConvertMemory, VectorAndScalarAgreeAwayFromTies)
{
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> dist(-0.5f, 1.5f);
    std::vector<float> in(4096);
    for (float& v : in) {
        do {
            v = dist(rng);
        } while (std::fabs(v * 255.0f - std::floor(v * 255.0f) - 0.5f) < 1e-3f ||
                 std::fabs(v * 65535.0f - std::floor(v * 65535.0f) - 0.5f) < 1e-2f);
    }
    std::vector<uint8_t> s8, v8;
    std::vector<uint16_t> s16, v16;
    {
        ScopedSimdLevel scalar(kSimdNone);
        s8 = Convert<uint8_t>(in, -1, -3);
        s16 = Convert<uint16_t>(in, -2, -3);
    }
    {
        ScopedSimdLevel simd(DetectSimdLevel());
        v8 = Convert<uint8_t>(in, -1, -3);
        v16 = Convert<uint16_t>(in, -2, -3);
    }
    EXPECT_EQ(s8, v8);
    EXPECT_EQ(s16, v16);
    // And against a double-precision reference of "round, then clamp".
    for (size_t i = 0; i < in.size(); ++i) {
        const double r8 = std::floor(double(in[i]) * 255.0 + 0.5);
        ASSERT_EQ(int(s8[i]), int(std::min(255.0, std::max(0.0, r8)))) << in[i];
    }
}

TEST(ConvertMemory, FloatDoubleRoundTripKeepsBitsExceptNegativeZero)
{
    const std::vector<float> in = {0.0f, -0.0f, 1.0f, 0.1f, -3.5f, 1e-30f, std::numeric_limits<float>::max()};
    const auto d = Convert<double>(in, -4, -3);
    const auto back = Convert<float>(d, -3, -4);
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == 0.0f)
            EXPECT_EQ(Bits(back[i]), 0u) << "negative zero comes back positive";
        else
            EXPECT_EQ(Bits(back[i]), Bits(in[i]));
    }
    // Same-type copies keep the exact bits, negative zero included.
    EXPECT_EQ(Bits(Convert<float>(std::vector<float>{-0.0f}, -3, -3)[0]), 0x80000000u);
}

TEST(ConvertMemory, UnsupportedPairsWriteNothingAndFail)
{
    uint8_t dst[16];
    std::memset(dst, 0xAB, sizeof dst);
    const uint8_t src[16] = {1, 2, 3};
    EXPECT_FALSE(convertMemory(dst, src, -1, 3, 4));
    EXPECT_FALSE(convertMemory(dst, src, 3, 5, 1));
    EXPECT_FALSE(convertMemory(dst, src, 0, -1, 1));
    EXPECT_FALSE(convertMemory(dst, src, -5, -1, 1));
    EXPECT_FALSE(convertMemoryStrided(dst, src, 4, -3, 1, 1, 4, 4, 4, 4));
    for (uint8_t b : dst)
        EXPECT_EQ(b, 0xAB);
    // A user type to itself is a byte copy of its size.
    uint8_t five[15] = {};
    const uint8_t src5[15] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    EXPECT_TRUE(convertMemory(five, src5, 5, 5, 3));
    EXPECT_EQ(std::memcmp(five, src5, 15), 0);
    // Nothing to do is success for a supported pair.
    EXPECT_TRUE(convertMemory(dst, src, -1, -2, 0));
    EXPECT_TRUE(convertMemoryStrided(dst, src, -1, -2, 3, 0, 1, 2, 3, 6));
    EXPECT_EQ(dst[0], 0xAB);
}

// Strided blocks against element-by-element conversion of the same layout,
// for every numeric pair: interleaved destination components, padded rows,
// and a dense 64 x 64 block.
TEST(ConvertMemory, StridedMatchesElementwiseForEveryPair)
{
    std::mt19937 rng(7);
    const int types[] = {-1, -2, -3, -4};
    auto size = [](int t) { return 1 << (-t - 1); };
    auto fill = [&](std::vector<uint8_t>& buf, int type, int count) {
        for (int i = 0; i < count; ++i) {
            uint8_t* p = buf.data() + size_t(i) * size_t(size(type));
            if (type == -1)
                *p = uint8_t(rng());
            else if (type == -2) {
                const uint16_t v = uint16_t(rng());
                std::memcpy(p, &v, 2);
            } else if (type == -3) {
                // A quarter near halves of v * 255, where the kernels once
                // rounded apart from the scalar rule.
                const float v =
                    rng() % 4 == 0 ? float((double(rng() % 255) + 0.5) / 255.0) : float(rng() % 1000) / 997.0f;
                std::memcpy(p, &v, 4);
            } else {
                const double v = double(rng() % 1000) / 997.0;
                std::memcpy(p, &v, 8);
            }
        }
    };
    struct Layout
    {
        int count, rows, dstStepMul, srcStepMul, dstPad, srcPad;
    };
    const Layout layouts[] = {{64, 64, 1, 1, 0, 0}, {17, 5, 4, 1, 3, 0}, {9, 3, 1, 2, 0, 5}, {33, 2, 3, 3, 1, 1}};
    for (int st : types)
        for (int dt : types)
            for (const Layout& L : layouts) {
                SCOPED_TRACE(testing::Message() << "src " << st << " dst " << dt << " count " << L.count);
                const int ses = size(st), des = size(dt);
                const int sStep = ses * L.srcStepMul, dStep = des * L.dstStepMul;
                const int sRow = sStep * L.count + L.srcPad, dRow = dStep * L.count + L.dstPad;
                std::vector<uint8_t> src(size_t(sRow) * size_t(L.rows) + 64);
                fill(src, st, int(src.size()) / ses);
                std::vector<uint8_t> dst(size_t(dRow) * size_t(L.rows) + 64, 0x5A), ref = dst;
                BothPaths([&](const char* path) {
                    SCOPED_TRACE(path);
                    std::vector<uint8_t> out = dst;
                    ASSERT_TRUE(convertMemoryStrided(out.data(), src.data(), dt, st, L.count, L.rows, dStep, sStep,
                                                     dRow, sRow));
                    std::vector<uint8_t> expect = ref;
                    for (int y = 0; y < L.rows; ++y)
                        for (int x = 0; x < L.count; ++x)
                            ASSERT_TRUE(convertMemory(
                                expect.data() + size_t(y) * size_t(dRow) + size_t(x) * size_t(dStep),
                                src.data() + size_t(y) * size_t(sRow) + size_t(x) * size_t(sStep), dt, st, 1));
                    // Scalar single elements are the reference.
                    EXPECT_EQ(out, expect);
                });
            }
}

TEST(SimdLevel, DisableSwitchAndDetection)
{
    const int detected = DetectSimdLevel();
    EXPECT_GE(detected, kSimdSse2) << "x86-64 always has SSE2";
    if (qEnvironmentVariableIntValue("ZORPA_DISABLE_SIMD") == 1)
        EXPECT_EQ(GetSimdLevel(), kSimdNone);
    else
        EXPECT_EQ(GetSimdLevel(), detected);
    {
        ScopedSimdLevel off(kSimdNone);
        EXPECT_EQ(GetSimdLevel(), kSimdNone);
        ScopedSimdLevel tooHigh(99);
        EXPECT_EQ(GetSimdLevel(), detected) << "never above what the processor offers";
    }
}

namespace {

// Element x of a run of type t: integers over the range, floats over and
// beyond 0..1 with exact halves of v * 255 among them, a few NaNs.
void FillElement(uint8_t* p, int type, uint32_t r)
{
    if (type == -1) {
        *p = uint8_t(r);
    } else if (type == -2) {
        const uint16_t v = uint16_t(r);
        std::memcpy(p, &v, 2);
    } else if (type == -3) {
        float v = r % 5 == 0 ? float((double(r % 255) + 0.5) / 255.0) : float(int(r % 1400) - 200) / 997.0f;
        if (r % 97 == 0)
            v = std::numeric_limits<float>::quiet_NaN();
        std::memcpy(p, &v, 4);
    } else {
        const double v = double(int(r % 1400) - 200) / 997.0;
        std::memcpy(p, &v, 8);
    }
}

} // namespace

// Runs per channel <-> interleaved pixels against element-by-element
// conversion: every numeric pair, one to five channels, runs and repeated
// values, lengths around the kernels' blocks and the repeat piece, pixels
// with spare bytes; nothing is written past the last pixel or into the
// spare bytes.
TEST(ConvertMemory, PixelsAndChannelRunsMatchElementwise)
{
    std::mt19937 rng(11);
    const int types[] = {-1, -2, -3, -4};
    auto size = [](int t) { return 1 << (-t - 1); };
    const int counts[] = {1, 2, 7, 8, 9, 15, 16, 17, 23, 24, 25, 33, 64, 100, 257, 600};
    for (int st : types)
        for (int dt : types)
            for (int channels = 1; channels <= 5; ++channels)
                for (int spare : {0, 1})
                    for (int count : counts) {
                        SCOPED_TRACE(testing::Message() << "src " << st << " dst " << dt << " channels " << channels
                                                        << " spare " << spare << " count " << count);
                        const int ses = size(st), des = size(dt);
                        const int pixel = (channels + spare) * des;
                        std::vector<std::vector<uint8_t>> runs(static_cast<size_t>(channels));
                        std::vector<const void*> src;
                        std::vector<int> steps;
                        for (int k = 0; k < channels; ++k) {
                            // The second channel repeats one value when the
                            // count is odd.
                            const bool repeat = k == 1 && count % 2 == 1;
                            runs[size_t(k)].resize(size_t(count) * size_t(ses));
                            for (int x = 0; x < count; ++x)
                                FillElement(runs[size_t(k)].data() + size_t(x) * size_t(ses), st,
                                            repeat ? 12345u : uint32_t(rng()));
                            src.push_back(runs[size_t(k)].data());
                            steps.push_back(repeat ? 0 : ses);
                        }
                        std::vector<uint8_t> expect(size_t(count) * size_t(pixel) + 64, 0x5A);
                        for (int x = 0; x < count; ++x)
                            for (int k = 0; k < channels; ++k)
                                ASSERT_TRUE(convertMemory(expect.data() + size_t(x) * size_t(pixel) + size_t(k * des),
                                                          runs[size_t(k)].data() + size_t(x) * size_t(steps[size_t(k)]),
                                                          dt, st, 1));
                        // Back from pixels of the source type.
                        std::vector<uint8_t> pixels(size_t(count) * size_t(channels) * size_t(ses));
                        for (int x = 0; x < count; ++x)
                            for (int k = 0; k < channels; ++k)
                                FillElement(pixels.data() + size_t(x * channels + k) * size_t(ses), st,
                                            uint32_t(rng()));
                        std::vector<std::vector<uint8_t>> back(static_cast<size_t>(channels));
                        std::vector<std::vector<uint8_t>> backExpect(static_cast<size_t>(channels));
                        for (int k = 0; k < channels; ++k) {
                            backExpect[size_t(k)].assign(size_t(count) * size_t(des) + 32, 0xA5);
                            for (int x = 0; x < count; ++x)
                                ASSERT_TRUE(convertMemory(backExpect[size_t(k)].data() + size_t(x) * size_t(des),
                                                          pixels.data() + size_t(x * channels + k) * size_t(ses), dt,
                                                          st, 1));
                        }
                        BothPaths([&](const char* path) {
                            SCOPED_TRACE(path);
                            std::vector<uint8_t> out(expect.size(), 0x5A);
                            const std::vector<int> rowStrides(size_t(channels), 0);
                            // Row by row, and as one row of count pixels.
                            const int half = count / 2;
                            ASSERT_TRUE(convertToPixels(out.data(), dt, pixel, half * pixel, src.data(), steps.data(),
                                                        rowStrides.data(), st, channels, half, 1));
                            std::vector<const void*> rest;
                            for (int k = 0; k < channels; ++k)
                                rest.push_back(static_cast<const uint8_t*>(src[size_t(k)]) + half * steps[size_t(k)]);
                            ASSERT_TRUE(convertToPixels(out.data() + half * pixel, dt, pixel, 0, rest.data(),
                                                        steps.data(), rowStrides.data(), st, channels, count - half,
                                                        1));
                            ASSERT_EQ(out, expect);
                            out.assign(expect.size(), 0x5A);
                            ASSERT_TRUE(convertToPixels(out.data(), dt, pixel, 0, src.data(), steps.data(),
                                                        rowStrides.data(), st, channels, count, 1));
                            ASSERT_EQ(out, expect);
                            if (spare)
                                return;
                            std::vector<void*> dsts;
                            for (int k = 0; k < channels; ++k) {
                                back[size_t(k)].assign(size_t(count) * size_t(des) + 32, 0xA5);
                                dsts.push_back(back[size_t(k)].data());
                            }
                            ASSERT_TRUE(convertFromPixels(dsts.data(), dt, 0, pixels.data(), st, channels * ses, 0,
                                                          channels, count, 1));
                            ASSERT_EQ(back, backExpect);
                        });
                    }
    // Refused: an unsupported pair or a channel count outside 1..16.
    uint8_t out[64] = {};
    const uint8_t one = 7;
    const void* s1[1] = {&one};
    const int step1[1] = {1};
    EXPECT_FALSE(convertToPixels(out, 3, 1, 0, s1, step1, step1, -1, 1, 1, 1));
    EXPECT_FALSE(convertToPixels(out, -1, 1, 0, s1, step1, step1, -1, 0, 1, 1));
    void* d1[1] = {out};
    EXPECT_FALSE(convertFromPixels(d1, -1, 0, &one, -1, 17, 0, 17, 1, 1));
    EXPECT_EQ(out[0], 0);
}

// Whole pixels of three and four channels between 8/16-bit and float at
// every vector level against the scalar path, over blocks of rows: every
// width 1..65 and widths around the 256-pixel pieces, channel rows a tile
// apart (64 elements) with guard bytes between them, pixel rows padded by
// an odd byte count, channels repeating one value (a uniform tile, a
// missing alpha). Whole buffers are compared, guards and padding included,
// so a store outside the pixels shows as a difference; pixel buffers end at
// their last byte, so a memory checker sees a load past it.
TEST(ConvertMemory, PixelBlocksAtEachLevelMatchTheScalarPath)
{
    std::vector<int> widths;
    for (int w = 1; w <= 65; ++w)
        widths.push_back(w);
    for (int w : {95, 96, 97, 255, 256, 257, 300})
        widths.push_back(w);
    const int types[] = {-1, -2, -3};
    const int rows = 3;
    std::mt19937 rng(29);
    for (int channelType : types)
        for (int pixelType : types)
            for (int channels : {3, 4})
                for (int width : widths) {
                    SCOPED_TRACE(testing::Message() << "channels of " << channelType << ", pixels of " << pixelType
                                                    << ", " << channels << " channels, width " << width);
                    const int ces = 1 << (-channelType - 1), pes = 1 << (-pixelType - 1);
                    const int ps = channels * pes;
                    const int pixelStride = width * ps + 5;
                    // Channel rows of a tile's stride (or the width, when
                    // wider), with guard bytes after the last row.
                    const int chStride = std::max(64, width) * ces;
                    const size_t chBytes = size_t(chStride) * rows + 48;
                    std::vector<std::vector<uint8_t>> chans(size_t(channels), std::vector<uint8_t>(chBytes, 0));
                    for (auto& ch : chans)
                        for (size_t i = 0; i + size_t(ces) <= ch.size(); i += size_t(ces))
                            FillElement(&ch[i], channelType, uint32_t(rng()));
                    const size_t pixelBytes = size_t(pixelStride) * (rows - 1) + size_t(width) * size_t(ps);
                    std::vector<uint8_t> pixels(pixelBytes);
                    for (size_t i = 0; i + size_t(pes) <= pixels.size(); i += size_t(pes))
                        FillElement(&pixels[i], pixelType, uint32_t(rng()));
                    // The second channel, and the fourth when there is one,
                    // repeat one value.
                    std::vector<const void*> src;
                    std::vector<int> steps, rowSteps;
                    for (int k = 0; k < channels; ++k) {
                        const bool repeat = k == 1 || k == 3;
                        src.push_back(chans[size_t(k)].data());
                        steps.push_back(repeat ? 0 : ces);
                        rowSteps.push_back(repeat ? 0 : chStride);
                    }
                    auto toPixels = [&] {
                        std::vector<uint8_t> out(pixelBytes + 32, 0x5A);
                        EXPECT_TRUE(convertToPixels(out.data(), pixelType, ps, pixelStride, src.data(), steps.data(),
                                                    rowSteps.data(), channelType, channels, width, rows));
                        return out;
                    };
                    auto fromPixels = [&] {
                        std::vector<std::vector<uint8_t>> out(size_t(channels),
                                                              std::vector<uint8_t>(chBytes, uint8_t(0xA5)));
                        std::vector<void*> dst;
                        for (auto& o : out)
                            dst.push_back(o.data());
                        EXPECT_TRUE(convertFromPixels(dst.data(), channelType, chStride, pixels.data(), pixelType, ps,
                                                      pixelStride, channels, width, rows));
                        return out;
                    };
                    std::vector<uint8_t> scalarTo;
                    std::vector<std::vector<uint8_t>> scalarFrom;
                    {
                        const ScopedSimdLevel scalar(kSimdNone);
                        scalarTo = toPixels();
                        scalarFrom = fromPixels();
                    }
                    BothPaths([&](const char* path) {
                        SCOPED_TRACE(path);
                        ASSERT_EQ(toPixels(), scalarTo);
                        ASSERT_EQ(fromPixels(), scalarFrom);
                    });
                }
}
