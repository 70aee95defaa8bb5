// The five-input interpolation through its entry and ProcessChannels6:
// exact 8-bit values, a double-precision reference over every type
// combination, the uniform shortcuts and the guarded division.
#include "KernelExtraTestUtil.h"

#include "datastorage/RectList.h"
#include "datastorage/Simd.h"
#include "datastorage/kernels/Drivers.h"
#include "datastorage/kernels/Interp5.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Zorpa::DataStorage;
using namespace KernelExtraTest;

namespace {

struct Ipol5Channels
{
    Ipol5Channels(int w, int h, int td, int t1, int t2, int tt)
        : d(QSize(w, h), td), x1(QSize(w, h), t1), a1(QSize(w, h), t1), x2(QSize(w, h), t2), a2(QSize(w, h), t2),
          t(QSize(w, h), tt)
    {}
    bool Run(BaseDataProcessing& op)
    {
        return ProcessChannels6(op, ProcessingTarget(&d, d.bounds()), ProcessingSource(&x1), ProcessingSource(&a1),
                                ProcessingSource(&x2), ProcessingSource(&a2), ProcessingSource(&t));
    }
    DataChannel d, x1, a1, x2, a2, t;
};

// One 8-bit pixel through a 1 x 1 channel set.
int Ipol5U8(int x1, int a1, int x2, int a2, int t, float opacity)
{
    Ipol5Channels c(1, 1, -1, -1, -1, -1);
    SetAll(c.x1, std::vector<uint8_t>{uint8_t(x1)});
    SetAll(c.a1, std::vector<uint8_t>{uint8_t(a1)});
    SetAll(c.x2, std::vector<uint8_t>{uint8_t(x2)});
    SetAll(c.a2, std::vector<uint8_t>{uint8_t(a2)});
    SetAll(c.t, std::vector<uint8_t>{uint8_t(t)});
    auto op = MakeProcessing_ipol5(-1, -1, -1, -1);
    op->SetOpacity(opacity);
    EXPECT_TRUE(c.Run(*op));
    return GetAll<uint8_t>(c.d)[0];
}

} // namespace

TEST(Ipol5, ExactEightBitValues)
{
    struct Case
    {
        int x1, a1, x2, a2, t;
        float opacity;
        int expected;
    };
    const Case cases[] = {
        {100, 255, 200, 255, 0, 1.0f, 100},
        {100, 255, 200, 255, 255, 1.0f, 200},
        {100, 255, 200, 255, 128, 1.0f, 150},
        {100, 255, 200, 0, 128, 1.0f, 100},
        {100, 0, 200, 255, 128, 1.0f, 200},
        {100, 255, 200, 64, 128, 1.0f, 120},
        {100, 255, 200, 255, 255, 0.5f, 150}, // w = 32768
        {100, 255, 200, 255, 255, 0.0f, 100}, // w = 0 although t is not
        {0, 0, 0, 0, 128, 1.0f, 0},           // a1 = 0 takes x2
        {100, 255, 200, 255, 255, 1.5f, 200}, // opacity clamped to 1, not wrapped to w = 32767
        {100, 255, 200, 255, 255, -1.0f, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ipol5U8(c.x1, c.a1, c.x2, c.a2, c.t, c.opacity), c.expected)
            << c.x1 << " " << c.a1 << " " << c.x2 << " " << c.a2 << " " << c.t << " @" << c.opacity;
}

TEST(Ipol5, PassThroughConvertsToTheDestinationType)
{
    Ipol5Channels c(2, 1, -1, -2, -3, -1);
    SetAll(c.x1, std::vector<uint16_t>{65535, 32896});
    SetAll(c.a1, std::vector<uint16_t>{65535, 65535});
    SetAll(c.x2, std::vector<float>{0.5f, 0.5f});
    SetAll(c.a2, std::vector<float>{1.0f, 1.0f});
    SetAll(c.t, std::vector<uint8_t>{0, 255});
    auto op = MakeProcessing_ipol5(-1, -2, -3, -1);
    ASSERT_TRUE(c.Run(*op));
    EXPECT_EQ(GetAll<uint8_t>(c.d), (std::vector<uint8_t>{255, 128}));
}

// Every one of the 81 type combinations against the formula in double
// precision, on random colours with alphas of at least 0.1 and every weight.
// The tolerance follows the precision at which the interpolated alpha is
// computed: 8-bit when no layer is 16-bit and not both are float.
TEST(Ipol5, MatchesDoublePrecisionReferenceForEveryTypeCombination)
{
    std::mt19937 rng(11);
    const int w = 64, h = 32, n = w * h;
    auto run = [&](auto dT, auto aT, auto bT, auto tT) {
        using D = typename decltype(dT)::type;
        using A = typename decltype(aT)::type;
        using B = typename decltype(bT)::type;
        using T = typename decltype(tT)::type;
        Ipol5Channels c(w, h, TypeOf<D>(), TypeOf<A>(), TypeOf<B>(), TypeOf<T>());
        const auto x1 = RandomSamples<A>(n, rng), x2 = RandomSamples<B>(n, rng);
        const auto a1 = RandomAlphas<A>(n, rng, 0.1), a2 = RandomAlphas<B>(n, rng, 0.1);
        const auto t = RandomSamples<T>(n, rng);
        SetAll(c.x1, x1), SetAll(c.a1, a1), SetAll(c.x2, x2), SetAll(c.a2, a2), SetAll(c.t, t);
        auto op = MakeProcessing_ipol5(TypeOf<D>(), TypeOf<A>(), TypeOf<B>(), TypeOf<T>());
        ASSERT_TRUE(op);
        op->SetOpacity(0.8f);
        ASSERT_TRUE(c.Run(*op));
        const auto got = GetAll<D>(c.d);
        const bool eightBitDen = !std::is_same<A, uint16_t>::value && !std::is_same<B, uint16_t>::value &&
                                 !(std::is_same<A, float>::value && std::is_same<B, float>::value);
        // Per-pixel bound of the fixed-point chain: the premultiplied colours
        // are rounded in their layer's type (half a level of 255 for an 8-bit
        // layer), the interpolated alpha at its precision, the quotient is
        // truncated on the 16-bit scale; the errors grow as 1 / den. An 8-bit
        // destination adds half a level.
        const bool any8 = std::is_same<A, uint8_t>::value || std::is_same<B, uint8_t>::value;
        const double eP = any8 ? 0.5 / 255.0 : 0.5 / 65535.0;
        // At 8-bit precision the weight is rounded to 8 bits as well.
        const double eDen = eightBitDen ? 1.0 / 255.0 : 0.5 / 65535.0;
        const double eDst = std::is_same<D, uint8_t>::value ? 0.5 / 255.0 : 0.5 / 65535.0;
        double worst = 0;
        for (int i = 0; i < n; ++i) {
            const double k = Unit(t[size_t(i)]) * 0.8;
            const double p1 = Unit(x1[size_t(i)]) * Unit(a1[size_t(i)]), p2 = Unit(x2[size_t(i)]) * Unit(a2[size_t(i)]);
            const double den = (1 - k) * Unit(a1[size_t(i)]) + k * Unit(a2[size_t(i)]);
            const double ref = ((1 - k) * p1 + k * p2) / den;
            const double tol = (eP + eDen + 3.0 / 65535.0) / den + eDst + 1e-6;
            worst = std::max(worst, std::fabs(Unit(got[size_t(i)]) - ref) / tol);
        }
        // worst is the largest error as a fraction of its pixel's bound.
        EXPECT_LE(worst, 1.0) << "types " << TypeOf<D>() << " " << TypeOf<A>() << " " << TypeOf<B>() << " "
                              << TypeOf<T>();
    };
    const auto u8 = SampleTag<uint8_t>{};
    const auto u16 = SampleTag<uint16_t>{};
    const auto f32 = SampleTag<float>{};
    auto l4 = [&](auto d, auto a, auto b) { run(d, a, b, u8), run(d, a, b, u16), run(d, a, b, f32); };
    auto l3 = [&](auto d, auto a) { l4(d, a, u8), l4(d, a, u16), l4(d, a, f32); };
    auto l2 = [&](auto d) { l3(d, u8), l3(d, u16), l3(d, f32); };
    l2(u8), l2(u16), l2(f32);
}

// The integer combinations of one type with integer weights run SSE rows:
// bit for bit the scalar loop's values, over widths that leave a scalar tail,
// samples at 0, the maximum and in between, several opacities.
TEST(Ipol5, VectorRowsEqualTheScalarLoop)
{
    std::mt19937 rng(23);
    const int w = 133, h = 300, n = w * h;
    auto run = [&](auto xT, auto tT) {
        using X = typename decltype(xT)::type;
        using T = typename decltype(tT)::type;
        auto values = [&](auto tag) {
            using V = typename decltype(tag)::type;
            std::vector<V> v = RandomSamples<V>(size_t(n), rng);
            std::uniform_int_distribution<int> pick(0, 7);
            for (V& s : v) {
                const int k = pick(rng);
                if (k == 0)
                    s = 0;
                else if (k == 1)
                    s = std::numeric_limits<V>::max();
                else if (k == 2)
                    s = 1;
            }
            return v;
        };
        // Four pixels whose alphas are all full take a shorter vector path:
        // the second round's alphas are full but for one pixel in 64.
        auto mostlyFull = [&](auto tag) {
            using V = typename decltype(tag)::type;
            std::vector<V> v(size_t(n), std::numeric_limits<V>::max());
            std::uniform_int_distribution<int> pick(0, 63);
            for (V& s : v)
                if (pick(rng) == 0)
                    s = V(pick(rng) * 3);
            return v;
        };
        const auto x1 = values(xT), x2 = values(xT);
        const auto t = values(tT);
        for (int opaque = 0; opaque < 2; ++opaque) {
            const auto a1 = opaque ? mostlyFull(xT) : values(xT), a2 = opaque ? mostlyFull(xT) : values(xT);
            for (float opacity : {1.0f, 0.8f, 0.37f, 0.0f}) {
                // The scalar loop, the four-pixel rows, the eight-pixel rows
                // (AVX2) and the processor's own (sixteen pixels a step with
                // AVX-512; a row of 133 takes all three vector widths).
                std::vector<X> result[4];
                for (int simd = 0; simd < 4; ++simd) {
                    const int levels[4] = {0, int(kSimdSse41), int(kSimdAvx2), DetectSimdLevel()};
                    ScopedSimdLevel level(levels[simd]);
                    Ipol5Channels c(w, h, TypeOf<X>(), TypeOf<X>(), TypeOf<X>(), TypeOf<T>());
                    SetAll(c.x1, x1), SetAll(c.a1, a1), SetAll(c.x2, x2), SetAll(c.a2, a2), SetAll(c.t, t);
                    auto op = MakeProcessing_ipol5(TypeOf<X>(), TypeOf<X>(), TypeOf<X>(), TypeOf<T>());
                    ASSERT_TRUE(op);
                    op->SetOpacity(opacity);
                    ASSERT_TRUE(c.Run(*op));
                    result[simd] = GetAll<X>(c.d);
                }
                for (int i = 0; i < n; ++i)
                    for (int simd = 1; simd < 4; ++simd)
                        ASSERT_EQ(result[0][size_t(i)], result[simd][size_t(i)])
                            << "types " << TypeOf<X>() << " " << TypeOf<T>() << " opacity " << opacity << " pixel " << i
                            << ": x1 " << +x1[size_t(i)] << " a1 " << +a1[size_t(i)] << " x2 " << +x2[size_t(i)]
                            << " a2 " << +a2[size_t(i)] << " t " << +t[size_t(i)] << " scalar " << +result[0][size_t(i)]
                            << " vector " << +result[simd][size_t(i)] << " level " << simd;
            }
        }
    };
    const auto u8 = SampleTag<uint8_t>{};
    const auto u16 = SampleTag<uint16_t>{};
    run(u8, u8), run(u8, u16), run(u16, u8), run(u16, u16);
}

// Pixels whose alphas are both full take the vector rows' short form, and
// under one weight for 64 pixels a table of that weight's bytes. Every
// (x1, x2) byte pair, under the compositor's uniform full weight, a uniform
// weight below full (8 and 16-bit), the same weight broken by other weights
// after a piece's first row (the table is made from the first row and must
// not be used where the weight differs), and a weight per pixel, at several
// opacities, alone and as three channels of the grouped walk, rows ending
// in a vector rest and a scalar tail (width 250): each level stores the
// scalar loop's bytes. The "one in 64" alphas mix short and general steps
// in one row.
TEST(Ipol5, FullAlphasStoreTheScalarBytesForEveryPairAtEveryLevel)
{
    std::mt19937 rng(41);
    struct Size
    {
        int w, h;
    };
    for (const Size size : {Size{256, 256}, Size{250, 263}}) {
        const int n = size.w * size.h;
        // Channel k holds the pairs in its own order, so each channel meets
        // every pair.
        std::vector<uint8_t> x1[3], x2[3];
        for (int k = 0; k < 3; ++k) {
            x1[k].resize(size_t(n));
            x2[k].resize(size_t(n));
            for (int i = 0; i < n; ++i) {
                const int pair = (i * (2 * k + 1) + 977 * k) & 0xffff;
                x1[k][size_t(i)] = uint8_t(k == 1 ? pair >> 8 : pair);
                x2[k][size_t(i)] = uint8_t(k == 1 ? pair : pair >> 8);
            }
        }
        std::vector<uint8_t> weights = RandomSamples<uint8_t>(size_t(n), rng);
        for (size_t i = 0; i < weights.size(); i += 7)
            weights[i] = i % 2 ? 255 : 0;
        std::vector<uint8_t> brokenWeights(size_t(n), 160);
        std::vector<uint16_t> brokenWeights16(size_t(n), 160 * 257 + 3);
        for (size_t i = 0; i < brokenWeights.size(); ++i) {
            if ((i / size_t(size.w)) % 64 != 0 && i % 301 == 0) {
                brokenWeights[i] = uint8_t(161 + i % 90);
                brokenWeights16[i] = uint16_t(160 * 257 + 4 + i % 5);
            }
        }
        enum Weights { PerPixel, Full, Uniform, Broken, Uniform16, Broken16 };
        std::vector<uint8_t> someBelow(size_t(n), 255);
        for (size_t i = 5; i < someBelow.size(); i += 64)
            someBelow[i] = uint8_t(i % 251);
        for (const Weights weight : {PerPixel, Full, Uniform, Broken, Uniform16, Broken16}) {
            const bool wide = weight == Uniform16 || weight == Broken16;
            for (int allFull = 0; allFull < 2; ++allFull) {
                for (float opacity : {0.2f, 0.8f, 0.37f, 0.999f, 0.002f}) {
                    for (int grouped = 0; grouped < 2; ++grouped) {
                        std::vector<uint8_t> result[4][3];
                        for (int simd = 0; simd < 4; ++simd) {
                            const int levels[4] = {0, int(kSimdSse41), int(kSimdAvx2), DetectSimdLevel()};
                            ScopedSimdLevel level(levels[simd]);
                            const QSize sz(size.w, size.h);
                            DataChannel d[3], c1[3], c2[3];
                            DataChannel a1(sz, -1), a2(sz, -1), t(sz, wide ? -2 : -1);
                            Fill<uint8_t>(a1, 255);
                            if (allFull)
                                Fill<uint8_t>(a2, 255);
                            else
                                SetAll(a2, someBelow);
                            switch (weight) {
                            case PerPixel: SetAll(t, weights); break;
                            case Full: Fill<uint8_t>(t, 255); break;
                            case Uniform: Fill<uint8_t>(t, 160); break;
                            case Broken: SetAll(t, brokenWeights); break;
                            case Uniform16: Fill<uint16_t>(t, uint16_t(160 * 257 + 3)); break;
                            case Broken16: SetAll(t, brokenWeights16); break;
                            }
                            for (int k = 0; k < 3; ++k) {
                                d[k] = DataChannel(sz, -1);
                                c1[k] = DataChannel(sz, -1);
                                c2[k] = DataChannel(sz, -1);
                                SetAll(c1[k], x1[k]);
                                SetAll(c2[k], x2[k]);
                            }
                            auto op = MakeProcessing_ipol5(-1, -1, -1, wide ? -2 : -1);
                            ASSERT_TRUE(op);
                            op->SetOpacity(opacity);
                            if (grouped) {
                                DataChannel* outs[3] = {&d[0], &d[1], &d[2]};
                                ProcessingSource xs1[3], xs2[3], ts[3];
                                for (int k = 0; k < 3; ++k) {
                                    xs1[k] = ProcessingSource(&c1[k]);
                                    xs2[k] = ProcessingSource(&c2[k]);
                                    ts[k] = ProcessingSource(&t);
                                }
                                ASSERT_TRUE(ProcessColourChannels6(*op, RectList(d[0].bounds()), outs, xs1,
                                                                   ProcessingSource(&a1), xs2, ProcessingSource(&a2),
                                                                   ts, 3));
                            } else {
                                for (int k = 0; k < 3; ++k)
                                    ASSERT_TRUE(ProcessChannels6(*op, ProcessingTarget(&d[k], d[k].bounds()),
                                                                 ProcessingSource(&c1[k]), ProcessingSource(&a1),
                                                                 ProcessingSource(&c2[k]), ProcessingSource(&a2),
                                                                 ProcessingSource(&t)));
                            }
                            for (int k = 0; k < 3; ++k)
                                result[simd][k] = GetAll<uint8_t>(d[k]);
                        }
                        for (int k = 0; k < 3; ++k)
                            for (int simd = 1; simd < 4; ++simd)
                                for (int i = 0; i < n; ++i)
                                    ASSERT_EQ(+result[0][k][size_t(i)], +result[simd][k][size_t(i)])
                                        << "width " << size.w << " weights " << int(weight) << " all full " << allFull
                                        << " opacity " << opacity << " grouped " << grouped << " channel " << k
                                        << " pixel " << i << ": x1 " << +x1[k][size_t(i)] << " x2 " << +x2[k][size_t(i)]
                                        << " a2 " << +(allFull ? 255 : someBelow[size_t(i)]) << " level " << simd;
                    }
                }
            }
        }
    }
}

// Float alphas that are not 0 but vanish on the 16-bit scale make the
// interpolated alpha 0: no division by zero, and the pixel takes the colour
// of the layer with the larger weighted alpha.
TEST(Ipol5, VanishingFloatAlphasAreGuarded)
{
    Ipol5Channels c(3, 1, -3, -3, -3, -3);
    SetAll(c.x1, std::vector<float>{0.25f, 0.25f, 0.25f});
    SetAll(c.a1, std::vector<float>{1e-7f, 2e-6f, 1e-7f});
    SetAll(c.x2, std::vector<float>{0.75f, 0.75f, 0.75f});
    SetAll(c.a2, std::vector<float>{2e-7f, 1e-7f, 1e-7f});
    SetAll(c.t, std::vector<float>{0.5f, 0.5f, 0.999f});
    auto op = MakeProcessing_ipol5(-3, -3, -3, -3);
    ASSERT_TRUE(c.Run(*op));
    const auto got = GetAll<float>(c.d);
    EXPECT_FLOAT_EQ(got[0], 0.75f);
    EXPECT_FLOAT_EQ(got[1], 0.25f);
    EXPECT_FLOAT_EQ(got[2], 0.75f);
}

// Alphas above 1 clamp onto the 16-bit scale instead of wrapping: 2.0 acts
// like 1.0.
TEST(Ipol5, FloatAlphaAboveOneActsAsFull)
{
    Ipol5Channels c(2, 1, -1, -3, -1, -1);
    SetAll(c.x1, std::vector<float>{0.2f, 0.2f});
    SetAll(c.a1, std::vector<float>{2.0f, 1.0f});
    SetAll(c.x2, std::vector<uint8_t>{200, 200});
    SetAll(c.a2, std::vector<uint8_t>{255, 255});
    SetAll(c.t, std::vector<uint8_t>{100, 100});
    auto op = MakeProcessing_ipol5(-1, -3, -1, -1);
    ASSERT_TRUE(c.Run(*op));
    const auto got = GetAll<uint8_t>(c.d);
    EXPECT_EQ(got[0], got[1]);
}

// Uniform source tiles settle whole tiles: t = 0 shares x1's tile, t full at
// opacity 1 shares x2's, a2 = 0 gives x1, a1 = 0 gives x2, equal uniform
// colours give x1, all uniform gives one computed value.
TEST(Ipol5, UniformTilesAreSettledWithoutPixels)
{
    std::mt19937 rng(5);
    struct Case
    {
        const char* name;
        int t, a1, a2; // -1: random (not uniform)
        bool equalColours;
        int expect; // 1 shares x1, 3 shares x2, -1 uniform computed
    };
    const Case cases[] = {
        {"t zero", 0, -1, -1, false, 1},        {"t full", 255, -1, -1, false, 3},
        {"a2 zero", -1, -1, 0, false, 1},       {"a1 zero", -1, 0, -1, false, 3},
        {"equal colours", -1, -1, -1, true, 1}, {"all uniform", 128, 255, 64, false, -1},
    };
    for (const Case& k : cases) {
        Ipol5Channels c(64, 64, -1, -1, -1, -1);
        auto uniformOrRandom = [&](DataChannel& ch, int v) {
            if (v >= 0)
                Fill<uint8_t>(ch, uint8_t(v));
            else
                SetAll(ch, RandomSamples<uint8_t>(4096, rng));
        };
        const bool allUniform = k.expect == -1;
        uniformOrRandom(c.x1, k.equalColours || allUniform ? 100 : -1);
        uniformOrRandom(c.x2, k.equalColours || allUniform ? (k.equalColours ? 100 : 200) : -1);
        uniformOrRandom(c.a1, k.a1);
        uniformOrRandom(c.a2, k.a2);
        uniformOrRandom(c.t, k.t);
        auto op = MakeProcessing_ipol5(-1, -1, -1, -1);
        ASSERT_TRUE(c.Run(*op)) << k.name;
        if (k.expect == 1) {
            EXPECT_EQ(c.d.tileAt(0), c.x1.tileAt(0)) << k.name;
        } else if (k.expect == 3) {
            EXPECT_EQ(c.d.tileAt(0), c.x2.tileAt(0)) << k.name;
        } else {
            DataChannel ref(QSize(64, 64), -1);
            Fill<uint8_t>(ref, uint8_t(Ipol5U8(100, k.a1, 200, k.a2, k.t, 1.0f)));
            EXPECT_EQ(c.d.tileAt(0), ref.tileAt(0)) << k.name;
        }
    }
}

TEST(Ipol5, EntryTypesAndRefusals)
{
    auto op = MakeProcessing_ipol5(-3, -1, -2, -3);
    ASSERT_TRUE(op);
    const int expected[7] = {-3, -1, -1, -2, -2, -3, 0};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(op->GetArgType(i), expected[i]) << i;
    EXPECT_FALSE(op->IsNoOp());
    for (auto types : {std::array<int, 4>{-4, -1, -1, -1}, {-1, -4, -1, -1}, {-1, -1, 5, -1}, {-1, -1, -1, -4}}) {
        LogCapture log;
        EXPECT_FALSE(MakeProcessing_ipol5(types[0], types[1], types[2], types[3]));
        EXPECT_TRUE(log.Contains(
            QString("( %1, %2, %3 ) unsupported parameters type").arg(types[0]).arg(types[1]).arg(types[2])));
    }
}
