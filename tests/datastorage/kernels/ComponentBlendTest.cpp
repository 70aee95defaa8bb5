// Component blend compositing (DataProcessingHSL) through its entry and
// ProcessChannels6: exact 8-bit values, the inverted-values flag, blend
// results outside 0..1, the uniform shortcuts and the entry's refusals.
#include "KernelExtraTestUtil.h"

#include "datastorage/Simd.h"
#include "datastorage/kernels/ComponentBlend.h"
#include "datastorage/kernels/Drivers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>

using namespace Zorpa::DataStorage;
using namespace KernelExtraTest;

namespace {

struct HslChannels
{
    HslChannels(int w, int h, int td, int t1, int t2, int ta2)
        : d(QSize(w, h), td), x1(QSize(w, h), t1), a1(QSize(w, h), t1), x2(QSize(w, h), t2), a2(QSize(w, h), ta2),
          b(QSize(w, h), -3)
    {}
    bool Run(BaseDataProcessing& op)
    {
        return ProcessChannels6(op, ProcessingTarget(&d, d.bounds()), ProcessingSource(&x1), ProcessingSource(&a1),
                                ProcessingSource(&x2), ProcessingSource(&a2), ProcessingSource(&b));
    }
    DataChannel d, x1, a1, x2, a2, b;
};

struct U8Case
{
    int x1, a1, x2, a2;
    float b, opacity;
    int expected;
};

// Runs all cases side by side in one row of width n, so pieces of 1 and of
// many pixels take the same loops.
std::vector<uint8_t> RunU8(const std::vector<U8Case>& cases, bool inverted = false)
{
    const int n = int(cases.size());
    std::vector<uint8_t> x1, a1, x2, a2;
    std::vector<float> b;
    for (const U8Case& c : cases) {
        x1.push_back(uint8_t(c.x1)), a1.push_back(uint8_t(c.a1)), x2.push_back(uint8_t(c.x2)),
            a2.push_back(uint8_t(c.a2)), b.push_back(c.b);
    }
    HslChannels ch(n, 1, -1, -1, -1, -1);
    SetAll(ch.x1, x1), SetAll(ch.a1, a1), SetAll(ch.x2, x2), SetAll(ch.a2, a2), SetAll(ch.b, b);
    auto op = MakeBlendProcessing(-1, -1, -1, -1, -1, -3);
    EXPECT_TRUE(op);
    op->SetOpacity(cases[0].opacity);
    op->invertedValues = inverted ? 1 : 0;
    EXPECT_TRUE(ch.Run(*op));
    return GetAll<uint8_t>(ch.d);
}

} // namespace

TEST(ComponentBlend, ExactEightBitValues)
{
    const std::vector<U8Case> full = {
        {100, 255, 200, 255, 0.5f, 1.0f, 128}, {100, 255, 200, 0, 0.5f, 1.0f, 100},
        {100, 0, 200, 255, 0.5f, 1.0f, 200},   {100, 128, 200, 128, 0.5f, 1.0f, 142},
        {100, 255, 200, 255, 1.5f, 1.0f, 255}, // above 1 saturates
        {100, 255, 200, 255, -0.5f, 1.0f, 0},  // below 0 clamps, never wraps
        {100, 0, 200, 0, 0.5f, 1.0f, 100},     // ao = 0 keeps x1
    };
    const auto got = RunU8(full);
    for (size_t i = 0; i < full.size(); ++i)
        EXPECT_EQ(got[i], full[i].expected) << "case " << i;
    const std::vector<U8Case> half = {{100, 255, 200, 255, 0.5f, 0.5f, 114}};
    EXPECT_EQ(RunU8(half)[0], 114);
    // The opacity is clamped to [0, 1].
    const std::vector<U8Case> above = {{100, 255, 200, 128, 0.5f, 3.0f, 0}},
                              one = {{100, 255, 200, 128, 0.5f, 1.0f, 0}};
    EXPECT_EQ(RunU8(above)[0], RunU8(one)[0]);
}

// With the flag, colours enter complemented and the result leaves
// complemented; b is taken as given and ao = 0 keeps x1 as it is.
TEST(ComponentBlend, InvertedValues)
{
    const std::vector<U8Case> cases = {
        // X1 = 155/255, X2 = 55/255, alphas 1: result b = 0.5 -> 128 -> 127
        {100, 255, 200, 255, 0.5f, 1.0f, 127},
        // a2 = 0: X1 comes back: 255 - (255 - 100)
        {100, 255, 200, 0, 0.5f, 1.0f, 100},
        {100, 0, 200, 0, 0.5f, 1.0f, 100},
    };
    const auto got = RunU8(cases, true);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(got[i], cases[i].expected) << "case " << i;
    // Half-transparent layer, against the formula on complemented colours.
    const std::vector<U8Case> mixed = {{60, 200, 180, 100, 0.3f, 0.8f, 0}};
    const double A1 = 200 / 255.0, A2 = 100 / 255.0 * 0.8, X1 = 195 / 255.0, X2 = 75 / 255.0;
    const double ao = A1 + A2 - A1 * A2;
    const double r = (X2 * A2 * (1 - A1) + X1 * A1 * (1 - A2) + 0.3 * A1 * A2) / ao;
    EXPECT_EQ(int(RunU8(mixed, true)[0]), 255 - int(r * 255 + 0.5));
}

// Float destinations keep N / ao as it is below 1 (also negative) and store
// 1 at and above.
TEST(ComponentBlend, FloatDestination)
{
    HslChannels ch(3, 1, -3, -2, -3, -1);
    SetAll(ch.x1, std::vector<uint16_t>{0, 65535, 32768});
    SetAll(ch.a1, std::vector<uint16_t>{65535, 65535, 0});
    SetAll(ch.x2, std::vector<float>{0.2f, 0.2f, 0.2f});
    SetAll(ch.a2, std::vector<uint8_t>{255, 255, 0});
    SetAll(ch.b, std::vector<float>{-0.25f, 2.0f, 0.5f});
    auto op = MakeBlendProcessing(-3, -2, -2, -3, -1, -3);
    ASSERT_TRUE(ch.Run(*op));
    const auto got = GetAll<float>(ch.d);
    EXPECT_NEAR(got[0], -0.25f, 1e-6f);
    EXPECT_EQ(got[1], 1.0f);
    EXPECT_NEAR(got[2], 32768.0f / 65535.0f, 1e-7f); // ao = 0: x1 converted
}

// Opacity 0, or both alphas uniformly 0, leave a non-uniform backdrop as it
// is: the destination tile shares x1's tile. All five uniform give one
// computed value, the shared uniform tile of the result.
TEST(ComponentBlend, UniformShortcuts)
{
    std::mt19937 rng(9);
    for (int variant = 0; variant < 3; ++variant) {
        HslChannels ch(64, 64, -1, -1, -1, -1);
        SetAll(ch.x1, RandomSamples<uint8_t>(4096, rng));
        SetAll(ch.x2, RandomSamples<uint8_t>(4096, rng));
        SetAll(ch.b, RandomSamples<float>(4096, rng));
        Fill<uint8_t>(ch.a1, variant == 1 ? 0 : 255);
        if (variant == 1)
            Fill<uint8_t>(ch.a2, 0);
        else
            SetAll(ch.a2, RandomSamples<uint8_t>(4096, rng));
        auto op = MakeBlendProcessing(-1, -1, -1, -1, -1, -3);
        op->SetOpacity(variant == 0 ? 0.0f : 1.0f);
        EXPECT_EQ(op->IsNoOp(), variant == 0);
        ASSERT_TRUE(ch.Run(*op));
        if (variant < 2)
            EXPECT_EQ(ch.d.tileAt(0), ch.x1.tileAt(0)) << variant;
        else
            EXPECT_NE(ch.d.tileAt(0), ch.x1.tileAt(0)) << variant;
    }
    HslChannels ch(64, 64, -2, -1, -1, -1);
    Fill<uint8_t>(ch.x1, 100), Fill<uint8_t>(ch.a1, 255), Fill<uint8_t>(ch.x2, 200), Fill<uint8_t>(ch.a2, 255);
    Fill<float>(ch.b, 0.5f);
    auto op = MakeBlendProcessing(-2, -1, -1, -1, -1, -3);
    ASSERT_TRUE(ch.Run(*op));
    DataChannel ref(QSize(64, 64), -2);
    Fill<uint16_t>(ref, 32768); // trunc(0.5 * 65535 + 0.5)
    EXPECT_EQ(ch.d.tileAt(0), ref.tileAt(0));
}

TEST(ComponentBlend, EntryTypesAndRefusals)
{
    for (int d : {-1, -2, -3})
        for (int x1 : {-1, -2, -3})
            for (int x2 : {-1, -2, -3})
                for (int a2 : {-1, -2, -3}) {
                    auto op = MakeBlendProcessing(d, x1, x1, x2, a2, -3);
                    ASSERT_TRUE(op);
                    const std::array<int, 7> expected = {d, x1, x1, x2, a2, -3, 0};
                    for (int i = 0; i < 7; ++i)
                        ASSERT_EQ(op->GetArgType(i), expected[size_t(i)]);
                }
    struct Refusal
    {
        std::array<int, 6> types;
        const char* message;
    };
    const Refusal refusals[] = {
        {{-1, -1, -2, -1, -1, -3}, "Assert a1 channelType same as x1 channelType"},
        {{-1, -1, -1, -1, -1, -1}, "Assert x3 channelType same as x1 channelType"},
        {{-4, -1, -1, -2, -1, -3}, "( -4, -1, -2 ) unsupported parameters type"},
        {{-1, -4, -4, -2, -1, -3}, "( -1, -4, -2 ) unsupported parameters type"},
        {{-1, -1, -1, -1, 3, -3}, "( -1, -1, -1 ) unsupported parameters type"},
    };
    for (const Refusal& r : refusals) {
        LogCapture log;
        EXPECT_FALSE(MakeBlendProcessing(r.types[0], r.types[1], r.types[2], r.types[3], r.types[4], r.types[5]));
        EXPECT_TRUE(log.Contains(r.message)) << r.message;
    }
}

// A b channel of the wrong type at run time is refused by the driver.
TEST(ComponentBlend, DriverRefusesAMismatchedChannel)
{
    HslChannels ch(8, 8, -1, -1, -1, -1);
    DataChannel wrongB(QSize(8, 8), -1);
    auto op = MakeBlendProcessing(-1, -1, -1, -1, -1, -3);
    LogCapture log;
    EXPECT_FALSE(ProcessChannels6(*op, ProcessingTarget(&ch.d, ch.d.bounds()), ProcessingSource(&ch.x1),
                                  ProcessingSource(&ch.a1), ProcessingSource(&ch.x2), ProcessingSource(&ch.a2),
                                  ProcessingSource(&wrongB)));
    EXPECT_TRUE(log.Contains("Different type of argument5 ( DataChannel: -1, Function: -3 )"));
}

// The SSE and AVX2 rows store the same bits as the scalar loop for all 81 type
// combinations, with and without the inverted-values flag, at full and
// partial opacity, over data with zero alphas, blend results outside 0..1
// and NaN, in full-width pieces and in 16-wide pieces (offset sources).
TEST(ComponentBlend, SseAgreesWithScalarForEveryTypeCombination)
{
    const int sse = DetectSimdLevel();
    if (sse < kSimdSse41)
        GTEST_SKIP() << "processor without the SSE kernels' level";
    std::mt19937 rng(17);
    const int w = 96, h = 70, n = w * h;
    auto run = [&](auto dT, auto xT, auto lT, auto aT) {
        using D = typename decltype(dT)::type;
        using X = typename decltype(xT)::type;
        using L = typename decltype(lT)::type;
        using A = typename decltype(aT)::type;
        HslChannels ch(w, h, TypeOf<D>(), TypeOf<X>(), TypeOf<L>(), TypeOf<A>());
        auto a1 = RandomSamples<X>(n, rng), a2 = RandomSamples<A>(n, rng);
        for (int i = 0; i < n; i += 7)
            a1[size_t(i)] = X(0), a2[size_t(i)] = A(0);
        auto b = RandomSamples<float>(n, rng, -0.5f, 1.5f);
        b[3] = std::numeric_limits<float>::quiet_NaN();
        SetAll(ch.x1, RandomSamples<X>(n, rng)), SetAll(ch.a1, a1), SetAll(ch.x2, RandomSamples<L>(n, rng));
        SetAll(ch.a2, a2), SetAll(ch.b, b);
        for (int variant = 0; variant < 4; ++variant) {
            for (Zorpa::Detail::PointT<int> off :
                 {Zorpa::Detail::PointT<int>(0, 0), Zorpa::Detail::PointT<int>(16, 5)}) {
                // The scalar loop, the four-pixel rows, the processor's own
                // (eight pixels a step with AVX2).
                std::vector<D> out[3];
                for (int pass = 0; pass < 3; ++pass) {
                    ScopedSimdLevel simd(pass == 0 ? 0 : pass == 1 ? int(kSimdSse41) : sse);
                    DataChannel d(QSize(w, h), TypeOf<D>());
                    auto op = MakeBlendProcessing(TypeOf<D>(), TypeOf<X>(), TypeOf<X>(), TypeOf<L>(), TypeOf<A>(), -3);
                    op->SetOpacity(variant & 1 ? 0.6f : 1.0f);
                    op->invertedValues = (variant & 2) ? 1 : 0;
                    ASSERT_TRUE(ProcessChannels6(*op, ProcessingTarget(&d, d.bounds()), ProcessingSource(&ch.x1, off),
                                                 ProcessingSource(&ch.a1, off), ProcessingSource(&ch.x2, off),
                                                 ProcessingSource(&ch.a2, off), ProcessingSource(&ch.b, off)));
                    out[pass] = GetAll<D>(d);
                }
                for (int pass = 1; pass < 3; ++pass)
                    ASSERT_EQ(0, std::memcmp(out[0].data(), out[pass].data(), out[0].size() * sizeof(D)))
                        << "types " << TypeOf<D>() << " " << TypeOf<X>() << " " << TypeOf<L>() << " " << TypeOf<A>()
                        << " variant " << variant << " offset " << off.x << " pass " << pass;
            }
        }
    };
    const auto u8 = SampleTag<uint8_t>{};
    const auto u16 = SampleTag<uint16_t>{};
    const auto f32 = SampleTag<float>{};
    auto l4 = [&](auto d, auto x, auto l) { run(d, x, l, u8), run(d, x, l, u16), run(d, x, l, f32); };
    auto l3 = [&](auto d, auto x) { l4(d, x, u8), l4(d, x, u16), l4(d, x, f32); };
    auto l2 = [&](auto d) { l3(d, u8), l3(d, u16), l3(d, f32); };
    l2(u8), l2(u16), l2(f32);
}

// The driver runs the blend in place when the backdrop colour is the
// destination channel: both paths give what they give into a separate
// channel, also where both alphas are 0 (the backdrop colour is kept).
TEST(ComponentBlend, InPlaceOverTheBackdropEqualsASeparateDestination)
{
    std::mt19937 rng(23);
    const int w = 96, h = 70, n = w * h;
    auto run = [&](auto xT) {
        using X = typename decltype(xT)::type;
        HslChannels ch(w, h, TypeOf<X>(), TypeOf<X>(), -1, -1);
        auto a1 = RandomSamples<X>(n, rng);
        auto a2 = RandomSamples<uint8_t>(n, rng);
        for (int i = 0; i < n; i += 3)
            a1[size_t(i)] = X(0), a2[size_t(i)] = 0;
        const std::vector<X> x1 = RandomSamples<X>(n, rng);
        SetAll(ch.a1, a1), SetAll(ch.x2, RandomSamples<uint8_t>(n, rng));
        SetAll(ch.a2, a2), SetAll(ch.b, RandomSamples<float>(n, rng, -0.5f, 1.5f));
        for (int level : {int(kSimdNone), int(kSimdSse41), DetectSimdLevel()}) {
            ScopedSimdLevel simd(level);
            std::vector<X> out[2];
            for (int inPlace = 0; inPlace < 2; ++inPlace) {
                // Tiles of its own: a shared tile is written into a copy,
                // which is not in place.
                DataChannel backdrop(QSize(w, h), TypeOf<X>());
                SetAll(backdrop, x1);
                DataChannel apart(QSize(w, h), TypeOf<X>());
                DataChannel& d = inPlace ? backdrop : apart;
                auto op = MakeBlendProcessing(TypeOf<X>(), TypeOf<X>(), TypeOf<X>(), -1, -1, -3);
                op->SetOpacity(0.6f);
                ASSERT_TRUE(ProcessChannels6(*op, ProcessingTarget(&d, d.bounds()), ProcessingSource(&backdrop),
                                             ProcessingSource(&ch.a1), ProcessingSource(&ch.x2),
                                             ProcessingSource(&ch.a2), ProcessingSource(&ch.b)));
                out[inPlace] = GetAll<X>(d);
            }
            ASSERT_EQ(0, std::memcmp(out[0].data(), out[1].data(), out[0].size() * sizeof(X)))
                << "type " << TypeOf<X>() << " level " << level;
        }
    };
    run(SampleTag<uint8_t>{}), run(SampleTag<uint16_t>{}), run(SampleTag<float>{});
}

// Three colour channels through the grouped walk (ProcessColourChannels6,
// in place over the backdrop as the compositor runs it) store, on the
// processor's own level (sixteen pixels a step with AVX-512), the scalar
// loop's bits channel by channel: every sample type, both opacities and ink
// flags, blended colours outside 0..1 and NaN, empty pixels, and for float
// planes colours out of range, infinite and NaN.
TEST(ComponentBlend, GroupedChannelsOnTheProcessorsLevelStoreTheScalarBits)
{
    const int level = DetectSimdLevel();
    if (level < kSimdAvx2)
        GTEST_SKIP() << "processor without the grouped rows' level";
    std::mt19937 rng(45);
    const int w = 96, h = 70, n = w * h;
    auto run = [&](auto tag) {
        using T = typename decltype(tag)::type;
        std::vector<std::vector<T>> x1, x2;
        std::vector<DataChannel> x2c, bc;
        const float odd[] = {-0.25f, 1.75f, -0.0f, std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()};
        for (int k = 0; k < 3; ++k) {
            x1.push_back(RandomSamples<T>(size_t(n), rng));
            x2.push_back(RandomSamples<T>(size_t(n), rng));
            if constexpr (std::is_same<T, float>::value) {
                for (int i = k; i < n; i += 11)
                    x1.back()[size_t(i)] = odd[size_t(i) % 5],
                    x2.back()[size_t(i + 3) % size_t(n)] = odd[size_t(i) % 5];
            }
            x2c.emplace_back(QSize(w, h), TypeOf<T>());
            SetAll(x2c.back(), x2.back());
            auto b = RandomSamples<float>(size_t(n), rng, -0.5f, 1.5f);
            b[size_t(5 + k)] = std::numeric_limits<float>::quiet_NaN();
            bc.emplace_back(QSize(w, h), -3);
            SetAll(bc.back(), b);
        }
        auto a1 = RandomSamples<T>(size_t(n), rng), a2 = RandomSamples<T>(size_t(n), rng);
        for (int i = 0; i < n; i += 7)
            a1[size_t(i)] = T(0), a2[size_t(i)] = T(0);
        DataChannel a1c(QSize(w, h), TypeOf<T>()), a2c(QSize(w, h), TypeOf<T>());
        SetAll(a1c, a1), SetAll(a2c, a2);
        for (int variant = 0; variant < 4; ++variant) {
            std::vector<T> expected[3];
            for (int k = 0; k < 3; ++k) {
                ScopedSimdLevel simd(kSimdNone);
                DataChannel d(QSize(w, h), TypeOf<T>());
                SetAll(d, x1[size_t(k)]);
                auto op = MakeBlendProcessing(TypeOf<T>(), TypeOf<T>(), TypeOf<T>(), TypeOf<T>(), TypeOf<T>(), -3);
                op->SetOpacity(variant & 1 ? 0.6f : 1.0f);
                op->invertedValues = (variant & 2) ? 1 : 0;
                ASSERT_TRUE(ProcessChannels6(*op, ProcessingTarget(&d, d.bounds()), ProcessingSource(&d),
                                             ProcessingSource(&a1c), ProcessingSource(&x2c[size_t(k)]),
                                             ProcessingSource(&a2c), ProcessingSource(&bc[size_t(k)])));
                expected[k] = GetAll<T>(d);
            }
            ScopedSimdLevel simd(level);
            std::vector<DataChannel> d;
            for (int k = 0; k < 3; ++k) {
                d.emplace_back(QSize(w, h), TypeOf<T>());
                SetAll(d.back(), x1[size_t(k)]);
            }
            DataChannel* dst[3];
            ProcessingSource bs[3], ss[3], cs[3];
            for (int k = 0; k < 3; ++k) {
                dst[k] = &d[size_t(k)];
                bs[k] = ProcessingSource(&d[size_t(k)]);
                ss[k] = ProcessingSource(&x2c[size_t(k)]);
                cs[k] = ProcessingSource(&bc[size_t(k)]);
            }
            auto op = MakeBlendProcessing(TypeOf<T>(), TypeOf<T>(), TypeOf<T>(), TypeOf<T>(), TypeOf<T>(), -3);
            op->SetOpacity(variant & 1 ? 0.6f : 1.0f);
            op->invertedValues = (variant & 2) ? 1 : 0;
            ASSERT_TRUE(ProcessColourChannels6(*op, RectList(d[0].bounds()), dst, bs, ProcessingSource(&a1c), ss,
                                               ProcessingSource(&a2c), cs, 3));
            for (int k = 0; k < 3; ++k) {
                const std::vector<T> got = GetAll<T>(d[size_t(k)]);
                ASSERT_EQ(0, std::memcmp(got.data(), expected[k].data(), got.size() * sizeof(T)))
                    << "type " << TypeOf<T>() << " variant " << variant << " channel " << k << " level " << level;
            }
        }
    };
    run(SampleTag<uint8_t>{}), run(SampleTag<uint16_t>{}), run(SampleTag<float>{});
}
