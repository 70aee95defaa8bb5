// The grouped walks of the blend modes (ProcessColourChannels5) and of the
// component modes' compositing (ProcessColourChannels6): three or four
// colour channels through the tiles together must store, channel for
// channel, what ProcessChannels5 / 6 store for each on its own, on every
// SIMD level, for every mode, sample type, ink flag, opacity and layer
// offset, with uniform tiles (transparent, opaque, flat colours) among
// computed ones and regions that cut tiles. Channel sets they cannot walk
// together are refused untouched.
#include "OpsTestUtil.h"

#include "BlendModeTestUtil.h"
#include "datastorage/RectList.h"
#include "datastorage/kernels/BlendModeSimd.h"
#include "datastorage/kernels/ComponentBlend.h"
#include "datastorage/kernels/Drivers.h"
#include "datastorage/kernels/Interp5.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <type_traits>
#include <vector>

using namespace Zorpa::DataStorage;
using Point = Zorpa::Detail::PointT<int>;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

constexpr int kW = 200, kH = 150; // partial tiles on the right and bottom

// Random samples with the branch values (0, max, one half) mixed in; the
// tiles listed in flat get one value over the whole tile.
DataChannel Sampled(int type, std::mt19937& rng, std::initializer_list<std::pair<int, double>> flat)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const double m = OpsTest::Scale(type);
    DataChannel ch = OpsTest::MakeChannel(type, kW, kH, [&](int, int) {
        const double p = u(rng);
        const double v = p < 0.1 ? 0.0 : p < 0.2 ? 1.0 : p < 0.25 ? 0.5 : u(rng);
        return type == -3 ? v : std::floor(v * m + 0.5);
    });
    for (const auto& [tile, value] : flat) {
        const int tx = tile % ch.tilesX(), ty = tile / ch.tilesX();
        uint8_t raw[4] = {};
        OpsTest::Put(type, raw, type == -3 ? value : std::floor(value * m + 0.5));
        fillRect(ch, Rect(tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64), raw);
    }
    return ch;
}

// One sample set to v (a uniform tile stops being one).
void SetSample(DataChannel& ch, int x, int y, double v)
{
    uint8_t raw[4] = {};
    OpsTest::Put(ch.type(), raw, ch.type() == -3 ? v : std::floor(v * OpsTest::Scale(ch.type()) + 0.5));
    fillRect(ch, Rect(x, y, x + 1, y + 1), raw);
}

std::vector<uint8_t> Bytes(const DataChannel& ch)
{
    std::vector<uint8_t> out(size_t(kW) * kH * size_t(ch.elementSize()));
    getData(ch, Rect(0, 0, kW, kH), out.data(), unsigned(kW * ch.elementSize()));
    return out;
}

struct Case
{
    const char* what;
    int type;
    Point offset; // of the layer colour and alpha
    RectList region;
    bool everyLevel; // also without SIMD and on SSE4.1 (channel by channel)
};

} // namespace

TEST(BlendChannels, GroupedWalkStoresEachChannelsOwnResult)
{
    RectList cut;
    cut.Add(Rect(3, 5, 131, 77));    // cuts tiles, widths not a multiple of 16
    cut.Add(Rect(10, 90, 200, 150)); // to the channels' edges
    const Case cases[] = {
        {"8-bit", -1, Point(0, 0), RectList(Rect(0, 0, kW, kH)), true},
        {"16-bit", -2, Point(0, 0), RectList(Rect(0, 0, kW, kH)), false},
        {"float", -3, Point(0, 0), RectList(Rect(0, 0, kW, kH)), false},
        {"8-bit, tile-aligned offset", -1, Point(64, -64), RectList(Rect(0, 0, kW, kH)), false},
        {"8-bit, offset", -1, Point(13, -7), RectList(Rect(0, 0, kW, kH)), false},
        {"16-bit, offset", -2, Point(-21, 30), RectList(Rect(0, 0, kW, kH)), false},
        {"8-bit, cut region", -1, Point(0, 0), cut, false},
        {"16-bit, offset, cut region", -2, Point(5, 3), cut, true},
    };
    std::mt19937 rng(45);
    for (const Case& c : cases) {
        // Tile 0: layer alpha 0; tile 1: both alphas full; tile 2: both
        // alphas 0 but one pixel (rows of wholly transparent steps); tile 4:
        // flat colours under flat alphas (one computed value).
        DataChannel a1 = Sampled(c.type, rng, {{1, 1.0}, {2, 0.0}, {4, 0.75}});
        DataChannel a2 = Sampled(c.type, rng, {{0, 0.0}, {1, 1.0}, {2, 0.0}, {4, 0.5}});
        SetSample(a1, 130, 10, 1.0);
        SetSample(a2, 130, 10, 0.5);
        std::vector<DataChannel> x1, x2;
        for (int k = 0; k < 4; ++k) {
            x1.push_back(Sampled(c.type, rng, {{4, 0.25 * k}}));
            x2.push_back(Sampled(c.type, rng, {{4, 0.5}}));
        }
        for (const BlendTest::ModeInfo& m : BlendTest::AllModes()) {
            // The modes without row kernels only change their order of walk.
            if (!m.hasSse && !c.everyLevel)
                continue;
            for (const int channels : {2, 3, 4}) {
                for (const bool ink : {false, true}) {
                    for (const float opacity : {1.0f, 0.6f}) {
                        for (const int level : {int(kSimdNone), int(kSimdSse41), int(kSimdAvx2), int(kSimdAvx512)}) {
                            if (level < kSimdAvx2 && !c.everyLevel)
                                continue;
                            ScopedSimdLevel simd(level);
                            ProcessingPtr op = m.make(c.type, c.type, c.type, c.type, c.type);
                            ASSERT_TRUE(op);
                            op->SetOpacity(opacity);
                            op->invertedValues = ink ? 1 : 0;
                            // The destinations start as the backdrop, as in
                            // the compositor (x1 is the destination itself).
                            std::vector<DataChannel> one(x1.begin(), x1.begin() + channels), all(one);
                            for (int k = 0; k < channels; ++k)
                                ASSERT_TRUE(ProcessChannels5(*op, ProcessingTarget(&one[size_t(k)], c.region),
                                                             ProcessingSource(&one[size_t(k)]), ProcessingSource(&a1),
                                                             ProcessingSource(&x2[size_t(k)], c.offset),
                                                             ProcessingSource(&a2, c.offset)));
                            DataChannel* dst[4];
                            ProcessingSource bs[4], ss[4];
                            for (int k = 0; k < channels; ++k) {
                                dst[k] = &all[size_t(k)];
                                bs[k] = ProcessingSource(&all[size_t(k)]);
                                ss[k] = ProcessingSource(&x2[size_t(k)], c.offset);
                            }
                            ASSERT_TRUE(ProcessColourChannels5(*op, c.region, dst, bs, ProcessingSource(&a1), ss,
                                                               ProcessingSource(&a2, c.offset), channels));
                            for (int k = 0; k < channels; ++k)
                                ASSERT_EQ(Bytes(all[size_t(k)]), Bytes(one[size_t(k)]))
                                    << c.what << ", " << m.name << ", " << channels << " channels, channel " << k
                                    << (ink ? ", ink" : "") << ", opacity " << opacity << ", level " << level;
                        }
                    }
                }
            }
        }
    }
}

namespace {

// One 64 x 64 tile of three colour channels and the two alphas, raw.
template <class T>
struct RawTile
{
    std::vector<T> x1[3], x2[3], a1, a2;
    RawTile()
    {
        for (int c = 0; c < 3; ++c) {
            x1[c].resize(4096);
            x2[c].resize(4096);
        }
        a1.resize(4096);
        a2.resize(4096);
    }
};

// Calls fn(tag, name) for each mode with row kernels.
template <class F>
void ForEachRowMode(F&& fn)
{
    using namespace Simd;
    fn(MultiplyFn(), "multiply");
    fn(DarkenFn(), "darken");
    fn(ColorBurnFn(), "color_burn");
    fn(ScreenFn(), "screen");
    fn(LightenFn(), "lighten");
    fn(ColorDodgeFn(), "color_dodge");
    fn(PlusFn(), "plus");
    fn(DifferenceFn(), "difference");
    fn(ExclusionFn(), "exclusion");
    fn(SubtractFn(), "subtract");
    fn(DivideFn(), "divide");
    fn(OverlayFn(), "overlay");
    fn(HardLightFn(), "hard_light");
    fn(SoftLightFn(), "soft_light");
}

struct RowSetting
{
    float opacity;
    bool ink;
};

// The grouped rows of AVX2 and AVX-512 (those the processor has), in place
// as the compositor runs them, against the four-lane rows of SSE4.1 channel
// by channel, over `tiles` tiles that make(t, tile) fills, for every mode
// with row kernels, at opacity 1 and 0.7 and for ink planes (or the settings
// given). The kernels are called directly, so that the tiles are made once
// for all modes.
template <class T>
void ExpectGroupedRowsMatchFourLaneRows(int tiles, const std::function<void(int, RawTile<T>&)>& make,
                                        std::vector<RowSetting> settings = {{1.0f, false}, {0.7f, false}, {1.0f, true}})
{
    const PieceSize size{64, 64};
    const int cpu = BlendTest::CpuSimdLevel();
    ASSERT_GE(cpu, int(kSimdSse41));
    RawTile<T> tile;
    std::vector<T> want[3], got[3];
    for (int c = 0; c < 3; ++c) {
        want[c].resize(4096);
        got[c].resize(4096);
    }
    for (int t = 0; t < tiles; ++t) {
        make(t, tile);
        ForEachRowMode([&](auto tag, const char* name) {
            using Fn = decltype(tag);
            for (const RowSetting& set : settings) {
                const uint8_t ink = set.ink ? 1 : 0;
                for (int c = 0; c < 3; ++c)
                    Simd::blendRows<Fn, T, T, T, T>(size, 16, set.opacity, ink, want[c].data(), tile.x1[c].data(),
                                                    tile.a1.data(), tile.x2[c].data(), tile.a2.data());
                for (const int level : {int(kSimdAvx2), int(kSimdAvx512)}) {
                    if (cpu < level)
                        continue;
                    void* dst[3];
                    const void* x1[3];
                    const void* x2[3];
                    for (int c = 0; c < 3; ++c) {
                        got[c] = tile.x1[c];
                        dst[c] = got[c].data();
                        x1[c] = got[c].data();
                        x2[c] = tile.x2[c].data();
                    }
                    if (level == kSimdAvx512)
                        Simd::blendChannelRowsAvx512<Fn, T>(3, 64, 64, set.opacity, ink, dst, x1, tile.a1.data(), x2,
                                                            tile.a2.data());
                    else
                        Simd::blendChannelRowsAvx2<Fn, T>(3, 64, 64, set.opacity, ink, dst, x1, tile.a1.data(), x2,
                                                          tile.a2.data());
                    for (int c = 0; c < 3; ++c) {
                        if (got[c] == want[c])
                            continue;
                        for (size_t i = 0; i < 4096; ++i)
                            if (got[c][i] != want[c][i]) {
                                ADD_FAILURE()
                                    << name << ", opacity " << set.opacity << (set.ink ? ", ink" : "") << ", level "
                                    << level << ", tile " << t << ", channel " << c << ", pixel " << i << ": x1 "
                                    << +tile.x1[c][i] << " a1 " << +tile.a1[i] << " x2 " << +tile.x2[c][i] << " a2 "
                                    << +tile.a2[i] << " gives " << +got[c][i] << ", not " << +want[c][i];
                                return;
                            }
                    }
                }
            }
        });
        if (::testing::Test::HasFailure())
            return;
    }
}

} // namespace

// Steps whose backdrop alphas are all opaque, and whose layer alphas are
// also all opaque at opacity 1, take shortcuts of their own in the grouped
// rows. 8 bits, every backdrop colour, layer colour and layer alpha over an
// opaque backdrop (2^24 pixels a channel; the three channels take the pair
// in three arrangements), then tiles where one pixel of every 16-pixel step
// has a backdrop alpha below opaque, at a position that moves from step to
// step, so a step must look at all its pixels before it takes a shortcut.
TEST(BlendChannels, OpaqueAlphaStepsStoreWhatTheFourLaneRowsStore8Bit)
{
    std::mt19937 rng(11);
    std::vector<uint8_t> lowAlpha(256 * 4096);
    for (auto& v : lowAlpha)
        v = uint8_t(rng() % 255);
    ExpectGroupedRowsMatchFourLaneRows<uint8_t>(4096 + 256, [&](int t, RawTile<uint8_t>& tile) {
        const bool exhaustive = t < 4096;
        const int a2 = exhaustive ? t >> 4 : t & 255, hi = (t & 15) << 4;
        for (int p = 0; p < 4096; ++p) {
            const auto x1 = uint8_t(p & 255), x2 = uint8_t(hi | (p >> 8));
            tile.x1[0][size_t(p)] = x1;
            tile.x2[0][size_t(p)] = x2;
            tile.x1[1][size_t(p)] = x2;
            tile.x2[1][size_t(p)] = x1;
            tile.x1[2][size_t(p)] = uint8_t(x1 ^ 0x5a);
            tile.x2[2][size_t(p)] = uint8_t(x2 ^ 0xa5);
            tile.a2[size_t(p)] = uint8_t(a2);
            const bool low = !exhaustive && (p & 15) == ((p >> 4) + t) % 16;
            tile.a1[size_t(p)] = low ? lowAlpha[size_t(t - 4096) * 4096 + size_t(p)] : uint8_t(255);
        }
    });
}

// An opaque backdrop under a layer with one alpha over the whole tile, at
// more opacities: every pair of backdrop and layer colour (16 tiles a layer
// alpha) for layer alphas at and next to the ends, and opacities whose
// products with them round each way, tiny ones and NaN, plain and ink; then a tile whose
// opaque-backdrop steps sit beside steps over a backdrop alpha below opaque
// (one pixel of every other step).
TEST(BlendChannels, OpaqueLayersOverAnOpaqueBackdropStoreWhatTheFourLaneRowsStoreAtEveryOpacity)
{
    const uint8_t alphas[] = {0, 1, 127, 128, 200, 254, 255};
    constexpr int kFlat = int(sizeof alphas) * 16;
    std::mt19937 rng(5);
    ExpectGroupedRowsMatchFourLaneRows<uint8_t>(kFlat + 1,
                                                [&](int t, RawTile<uint8_t>& tile) {
                                                    const bool flat = t < kFlat;
                                                    const int hi = (t & 15) << 4;
                                                    for (int p = 0; p < 4096; ++p) {
                                                        const auto x1 = uint8_t(p & 255), x2 = uint8_t(hi | (p >> 8));
                                                        tile.x1[0][size_t(p)] = flat ? x1 : uint8_t(rng());
                                                        tile.x2[0][size_t(p)] = flat ? x2 : uint8_t(rng());
                                                        tile.x1[1][size_t(p)] = x2;
                                                        tile.x2[1][size_t(p)] = x1;
                                                        tile.x1[2][size_t(p)] = uint8_t(x1 ^ 0x5a);
                                                        tile.x2[2][size_t(p)] = uint8_t(x2 ^ 0xa5);
                                                        tile.a2[size_t(p)] = flat ? alphas[t / 16] : uint8_t(200);
                                                        const bool low = !flat && (p & 31) == 7;
                                                        tile.a1[size_t(p)] = low ? uint8_t(rng() % 255) : uint8_t(255);
                                                    }
                                                },
                                                {{0.0f, false},
                                                 {0.001f, false},
                                                 {0.33f, false},
                                                 {0.5f, true},
                                                 {0.7f, false},
                                                 {0.7f, true},
                                                 {0.999f, false},
                                                 {1.0f, false},
                                                 // Layer alphas so small that products of
                                                 // colours with them are subnormal, and a NaN
                                                 // opacity (clamping keeps it).
                                                 {1e-30f, false},
                                                 {1e-36f, true},
                                                 {1e-41f, false},
                                                 {std::numeric_limits<float>::quiet_NaN(), false}});
}

// The float facts the AVX-512 rows over an opaque backdrop stand on, for
// every value they can meet: AO = (A2 + 1) - A2 is 1 or 1 - 2^-24 for every
// float A2 in [0, 1], and N / (1 - 2^-24) is the float next above N for
// every normal N in (0, 1) (the rows add 1 to N's bits instead of
// dividing); for N = 0 and subnormal N both forms store 0.
TEST(BlendChannels, OpaqueBackdropQuotientsAreTheNextFloatAbove)
{
    const auto bitsOf = [](float v) {
        uint32_t b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    const auto floatOf = [](uint32_t b) {
        float v;
        std::memcpy(&v, &b, sizeof v);
        return v;
    };
    const uint32_t one = bitsOf(1.0f);
    uint64_t otherAO = 0;
    for (uint32_t b = 0; b <= one; ++b) {
        const float a2 = floatOf(b);
        const uint32_t ao = bitsOf((a2 + 1.0f) - a2);
        otherAO += ao != one && ao != one - 1;
    }
    EXPECT_EQ(otherAO, 0u);
    const float below = floatOf(one - 1);
    uint64_t wrong = 0;
    for (uint32_t b = 0x00800000u; b < one; ++b)
        wrong += bitsOf(floatOf(b) / below) != b + 1;
    EXPECT_EQ(wrong, 0u);
    for (const uint32_t b : {0u, 1u, 0x007FFFFFu}) {
        EXPECT_EQ(std::lrint(floatOf(b) / below * 255.0f), 0) << b;
        EXPECT_EQ(std::lrint(floatOf(b + 1) * 255.0f), 0) << b;
    }
}

// The same at 16 bits on colours and alphas drawn at random with the
// branch values mixed in: layer alphas flat over a tile (0, 1, one half,
// max - 1, max) or random per pixel; every fourth tile has one backdrop
// alpha per step below opaque.
TEST(BlendChannels, OpaqueAlphaStepsStoreWhatTheFourLaneRowsStore16Bit)
{
    const uint16_t special[] = {0, 1, 16383, 16384, 32767, 32768, 32769, 65534, 65535};
    const uint16_t flatA2[] = {0, 1, 32768, 65534, 65535};
    ExpectGroupedRowsMatchFourLaneRows<uint16_t>(1536, [&](int t, RawTile<uint16_t>& tile) {
        std::mt19937 rng{unsigned(t)};
        const auto sample = [&]() {
            const unsigned r = rng();
            return (r & 3) == 0 ? special[(r >> 2) % 9] : uint16_t(r >> 16);
        };
        const int kind = t % 6;
        for (int p = 0; p < 4096; ++p) {
            for (int c = 0; c < 3; ++c) {
                tile.x1[c][size_t(p)] = sample();
                tile.x2[c][size_t(p)] = sample();
            }
            tile.a2[size_t(p)] = kind < 5 ? flatA2[kind] : sample();
            const bool low = t % 4 == 3 && (p & 15) == ((p >> 4) + t) % 16;
            tile.a1[size_t(p)] = low ? uint16_t(rng() % 65535) : uint16_t(65535);
        }
    });
}

// The component modes' grouped compositing rows over an opaque backdrop
// (steps of 16 backdrop alphas all opaque take a shortcut that never reads
// the layer colour) against ProcessTile of SSE4.1 channel by channel: at 8
// bits every backdrop colour with every layer alpha, blended colours b of
// every 8-bit value and a little beyond 0..1; at 16 bits random samples.
// Some tiles have one pixel of every step with a backdrop alpha below
// opaque, and some a layer alpha flat at full.
TEST(BlendChannels, ComponentCompositingOverAnOpaqueBackdropStoresEachChannelsOwnResult)
{
    for (const int type : {-1, -2}) {
        const int es = type == -1 ? 1 : 2;
        const unsigned max = type == -1 ? 255u : 65535u;
        constexpr int kTiles = 320;
        std::mt19937 rng(unsigned(29 - type));
        std::uniform_real_distribution<double> u(-0.05, 1.05);
        // Inputs of every tile: x1, x2 and b for three channels, a1, a2.
        std::vector<uint16_t> x1(size_t(kTiles) * 3 * 4096), x2(x1.size()), a1(size_t(kTiles) * 4096), a2(a1.size());
        std::vector<float> b(x1.size());
        for (int t = 0; t < kTiles; ++t) {
            for (int p = 0; p < 4096; ++p) {
                const size_t at = size_t(t) * 4096 + size_t(p);
                const bool sweep = type == -1 && t < 256; // x1 over p & 255, a2 over t and p >> 8
                const bool lowLane = t % 5 == 4 && (p & 15) == ((p >> 4) + t) % 16;
                a1[at] = uint16_t(lowLane ? rng() % max : max);
                a2[at] = uint16_t(sweep ? ((t & 15) << 4) | (p >> 8) : t % 7 == 0 ? max : rng() % (max + 1));
                for (int c = 0; c < 3; ++c) {
                    const size_t ac = (size_t(t) * 3 + size_t(c)) * 4096 + size_t(p);
                    x1[ac] = uint16_t(sweep ? ((p & 255) ^ (c * 0x55)) : rng() % (max + 1));
                    x2[ac] = uint16_t(rng() % (max + 1));
                    b[ac] = (rng() & 1) != 0 ? float(rng() % 256) / 255.0f : float(u(rng));
                }
            }
        }
        // The same values in the planes' own sample type.
        const auto raw = [&](const std::vector<uint16_t>& v) {
            std::vector<uint8_t> out(v.size() * size_t(es));
            for (size_t i = 0; i < v.size(); ++i) {
                if (es == 1)
                    out[i] = uint8_t(v[i]);
                else
                    std::memcpy(&out[i * 2], &v[i], 2);
            }
            return out;
        };
        const std::vector<uint8_t> rx1 = raw(x1), rx2 = raw(x2), ra1 = raw(a1), ra2 = raw(a2);
        const size_t tileBytes = 4096 * size_t(es);
        const PieceSize size{64, 64};
        for (const bool ink : {false, true}) {
            for (const float opacity : {1.0f, 0.7f}) {
                ProcessingPtr op = MakeBlendProcessing(type, type, type, type, type, -3);
                ASSERT_TRUE(op);
                op->SetOpacity(opacity);
                op->invertedValues = ink ? 1 : 0;
                std::vector<uint8_t> want(rx1.size());
                {
                    ScopedSimdLevel simd(kSimdSse41);
                    for (int t = 0; t < kTiles; ++t)
                        for (int c = 0; c < 3; ++c) {
                            const size_t ac = size_t(t) * 3 + size_t(c);
                            op->ProcessTile(&want[ac * tileBytes], &rx1[ac * tileBytes], &ra1[size_t(t) * tileBytes],
                                            &rx2[ac * tileBytes], &ra2[size_t(t) * tileBytes], &b[ac * 4096], size, 0);
                        }
                }
                for (const int level : {int(kSimdAvx2), int(kSimdAvx512)}) {
                    if (BlendTest::CpuSimdLevel() < level)
                        continue;
                    ScopedSimdLevel simd(level);
                    std::vector<uint8_t> got(rx1); // in place, as the compositor runs it
                    for (int t = 0; t < kTiles; ++t) {
                        void* dst[3];
                        const void* s1[3];
                        const void* s3[3];
                        const void* s5[3];
                        for (int c = 0; c < 3; ++c) {
                            const size_t ac = size_t(t) * 3 + size_t(c);
                            dst[c] = &got[ac * tileBytes];
                            s1[c] = dst[c];
                            s3[c] = &rx2[ac * tileBytes];
                            s5[c] = &b[ac * 4096];
                        }
                        ASSERT_TRUE(op->ProcessTileChannels(dst, s1, &ra1[size_t(t) * tileBytes], s3,
                                                            &ra2[size_t(t) * tileBytes], s5, 3, size, 0));
                    }
                    for (size_t i = 0; i < got.size(); ++i)
                        if (got[i] != want[i]) {
                            const size_t sample = i / size_t(es), t = sample / (3 * 4096), p = sample % 4096;
                            FAIL() << "type " << type << (ink ? ", ink" : "") << ", opacity " << opacity << ", level "
                                   << level << ", tile " << t << ", channel " << (sample / 4096) % 3 << ", pixel " << p
                                   << ": x1 " << x1[sample] << " a1 " << a1[t * 4096 + p] << " a2 " << a2[t * 4096 + p]
                                   << " b " << b[sample];
                        }
                }
            }
        }
    }
}

// The cross-fades' grouped rows of 8-bit samples against the scalar pixel
// rule channel by channel: every colour of one side with every alpha of
// that side (the other side random, alphas 0 and full mixed in), for flat,
// random and 16-bit weights and opacities 1 and below. The rows form the
// products by 257, 65535 and of two bytes without 32-bit multiplies and
// estimate the quotient from one reciprocal a step, so every premultiplied
// colour, interpolated alpha and quotient correction is reached here.
TEST(BlendChannels, CrossFadeGroupedRowsOfEveryEightBitColourAndAlphaEqualTheScalarRule)
{
    constexpr int kTiles = 16; // 65536 pixels: colour p & 255, alpha p >> 8
    const PieceSize size{64, 64};
    std::mt19937 rng(61);
    const auto other = [&] {
        const unsigned r = rng() % 10;
        return uint8_t(r == 0 ? 0 : r == 1 ? 255 : rng() % 256);
    };
    for (const int sweepSide : {1, 2}) {
        std::vector<uint8_t> x1(size_t(kTiles) * 3 * 4096), x2(x1.size()), a1(size_t(kTiles) * 4096), a2(a1.size());
        for (int t = 0; t < kTiles; ++t)
            for (int p = 0; p < 4096; ++p) {
                const size_t at = size_t(t) * 4096 + size_t(p);
                const unsigned colour = unsigned(at & 255), alpha = unsigned(at >> 8);
                (sweepSide == 1 ? a1 : a2)[at] = uint8_t(alpha);
                (sweepSide == 1 ? a2 : a1)[at] = other();
                for (int c = 0; c < 3; ++c) {
                    const size_t ac = (size_t(t) * 3 + size_t(c)) * 4096 + size_t(p);
                    (sweepSide == 1 ? x1 : x2)[ac] = uint8_t(colour ^ unsigned(c * 0x5A));
                    (sweepSide == 1 ? x2 : x1)[ac] = uint8_t(rng() % 256);
                }
            }
        for (const int weights : {0, 1, 2}) { // flat 160, random bytes, random 16-bit
            const int weightType = weights == 2 ? -2 : -1;
            std::vector<uint16_t> w16(a1.size());
            std::vector<uint8_t> w8(a1.size());
            for (size_t i = 0; i < w8.size(); ++i) {
                w8[i] = weights == 0 ? 160 : other();
                w16[i] = uint16_t(rng() % 10 == 0 ? 0 : rng() % 65536);
            }
            const auto weightTile = [&](int t) -> const void* {
                return weights == 2 ? static_cast<const void*>(&w16[size_t(t) * 4096]) : &w8[size_t(t) * 4096];
            };
            for (const float opacity : {1.0f, 0.8f, 0.37f}) {
                ProcessingPtr op = MakeProcessing_ipol5(-1, -1, -1, weightType);
                ASSERT_TRUE(op);
                op->SetOpacity(opacity);
                std::vector<uint8_t> want(x1.size());
                {
                    ScopedSimdLevel simd(kSimdNone);
                    for (int t = 0; t < kTiles; ++t)
                        for (int c = 0; c < 3; ++c) {
                            const size_t ac = (size_t(t) * 3 + size_t(c)) * 4096;
                            op->ProcessTile(&want[ac], &x1[ac], &a1[size_t(t) * 4096], &x2[ac], &a2[size_t(t) * 4096],
                                            weightTile(t), size, 0);
                        }
                }
                for (const int level : {int(kSimdAvx2), int(kSimdAvx512)}) {
                    if (BlendTest::CpuSimdLevel() < level)
                        continue;
                    ScopedSimdLevel simd(level);
                    std::vector<uint8_t> got(x1); // in place, as the compositor fades
                    for (int t = 0; t < kTiles; ++t) {
                        void* dst[3];
                        const void* s1[3];
                        const void* s3[3];
                        const void* s5[3];
                        for (int c = 0; c < 3; ++c) {
                            const size_t ac = (size_t(t) * 3 + size_t(c)) * 4096;
                            dst[c] = &got[ac];
                            s1[c] = dst[c];
                            s3[c] = &x2[ac];
                            s5[c] = weightTile(t);
                        }
                        ASSERT_TRUE(op->ProcessTileChannels(dst, s1, &a1[size_t(t) * 4096], s3, &a2[size_t(t) * 4096],
                                                            s5, 3, size, 0));
                    }
                    for (size_t i = 0; i < got.size(); ++i)
                        if (got[i] != want[i]) {
                            const size_t t = i / (3 * 4096), p = i % 4096, at = t * 4096 + p;
                            FAIL() << "sweep of side " << sweepSide << ", weights " << weights << ", opacity "
                                   << opacity << ", level " << level << ", tile " << t << ", channel " << (i / 4096) % 3
                                   << ", pixel " << p << ": x1 " << +x1[i] << " a1 " << +a1[at] << " x2 " << +x2[i]
                                   << " a2 " << +a2[at] << " scalar " << +want[i] << " rows " << +got[i];
                        }
                }
            }
        }
    }
}

// Mixed sample types (8-bit backdrop, 16-bit layer) have no grouped rows:
// the walk still runs them together, through each channel's own body.
TEST(BlendChannels, MixedTypesGoThroughEachChannelsBody)
{
    std::mt19937 rng(7);
    const DataChannel a1 = Sampled(-1, rng, {}), a2 = Sampled(-2, rng, {{2, 0.0}});
    std::vector<DataChannel> x1, x2;
    for (int k = 0; k < 3; ++k) {
        x1.push_back(Sampled(-1, rng, {}));
        x2.push_back(Sampled(-2, rng, {}));
    }
    for (const char* name : {"multiply", "soft_light", "vivid_light"}) {
        ProcessingPtr op = BlendTest::Mode(name).make(-1, -1, -1, -2, -2);
        op->SetOpacity(0.8f);
        std::vector<DataChannel> one(x1), all(x1);
        DataChannel* dst[3];
        ProcessingSource bs[3], ss[3];
        for (int k = 0; k < 3; ++k) {
            ProcessChannels5(*op, ProcessingTarget(&one[size_t(k)], Rect(0, 0, kW, kH)),
                             ProcessingSource(&one[size_t(k)]), ProcessingSource(&a1), ProcessingSource(&x2[size_t(k)]),
                             ProcessingSource(&a2));
            dst[k] = &all[size_t(k)];
            bs[k] = ProcessingSource(&all[size_t(k)]);
            ss[k] = ProcessingSource(&x2[size_t(k)]);
        }
        ASSERT_TRUE(ProcessColourChannels5(*op, RectList(Rect(0, 0, kW, kH)), dst, bs, ProcessingSource(&a1), ss,
                                           ProcessingSource(&a2), 3));
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(Bytes(all[size_t(k)]), Bytes(one[size_t(k)])) << name << " channel " << k;
    }
}

// Sets whose channels would read another's destination, differ in size or
// type, or an alpha that is a destination: refused, nothing written.
TEST(BlendChannels, SetsThatCannotWalkTogetherAreRefused)
{
    std::mt19937 rng(3);
    const DataChannel a = Sampled(-1, rng, {});
    DataChannel d0 = Sampled(-1, rng, {}), d1 = Sampled(-1, rng, {});
    DataChannel small(QSize(100, 100), -1), wide(QSize(kW, kH), -2);
    const std::vector<uint8_t> before0 = Bytes(d0), before1 = Bytes(d1);
    ProcessingPtr op = BlendTest::Mode("multiply").make(-1, -1, -1, -1, -1);
    const RectList all(Rect(0, 0, kW, kH));
    struct Refusal
    {
        const char* what;
        const DataChannel* x2[2];
        const DataChannel* a1;
        int channels;
    };
    const Refusal refusals[] = {
        {"a layer colour that is the other destination", {&d1, &a}, &a, 2},
        {"channels of two sizes", {&a, &small}, &a, 2},
        {"a layer colour of another type", {&a, &wide}, &a, 2},
        {"a backdrop alpha that is a destination", {&a, &a}, &d1, 2},
        {"one channel", {&a, &a}, &a, 1},
        {"five channels", {&a, &a}, &a, 5},
    };
    for (const Refusal& r : refusals) {
        DataChannel* dst[5] = {&d0, &d1, &d1, &d1, &d1};
        ProcessingSource bs[5] = {ProcessingSource(&d0), ProcessingSource(&d1), ProcessingSource(&d1),
                                  ProcessingSource(&d1), ProcessingSource(&d1)};
        ProcessingSource ss[5] = {ProcessingSource(r.x2[0]), ProcessingSource(r.x2[1]), ProcessingSource(&a),
                                  ProcessingSource(&a), ProcessingSource(&a)};
        EXPECT_FALSE(
            ProcessColourChannels5(*op, all, dst, bs, ProcessingSource(r.a1), ss, ProcessingSource(&a), r.channels))
            << r.what;
        EXPECT_EQ(Bytes(d0), before0) << r.what;
        EXPECT_EQ(Bytes(d1), before1) << r.what;
    }
}

// The component modes' compositing: the blended colour b per channel (float,
// a little beyond 0..1 here and there, flat over one tile) beside the same
// channels and alphas as above.
TEST(BlendChannels, ComponentCompositingGroupedStoresEachChannelsOwnResult)
{
    RectList cut;
    cut.Add(Rect(3, 5, 131, 77));
    cut.Add(Rect(10, 90, 200, 150));
    const Case cases[] = {
        {"8-bit", -1, Point(0, 0), RectList(Rect(0, 0, kW, kH)), true},
        {"16-bit, offset", -2, Point(-21, 30), RectList(Rect(0, 0, kW, kH)), false},
        {"float, cut region", -3, Point(0, 0), cut, false},
        {"8-bit, offset, cut region", -1, Point(13, -7), cut, true},
    };
    std::mt19937 rng(53);
    std::uniform_real_distribution<double> u(-0.05, 1.05);
    for (const Case& c : cases) {
        // Tile 2 as in the separable modes' test: both alphas 0 but one pixel.
        DataChannel a1 = Sampled(c.type, rng, {{1, 1.0}, {2, 0.0}, {4, 0.75}});
        DataChannel a2 = Sampled(c.type, rng, {{0, 0.0}, {1, 1.0}, {2, 0.0}, {4, 0.5}});
        SetSample(a1, 130, 10, 1.0);
        SetSample(a2, 130, 10, 0.5);
        std::vector<DataChannel> x1, x2, b;
        for (int k = 0; k < 4; ++k) {
            x1.push_back(Sampled(c.type, rng, {{4, 0.25 * k}}));
            x2.push_back(Sampled(c.type, rng, {{4, 0.5}}));
            b.push_back(
                OpsTest::MakeChannel(-3, kW, kH, [&](int x, int y) { return x < 64 && y >= 64 ? 0.3 : u(rng); }));
        }
        for (const int channels : {2, 3, 4}) {
            for (const bool ink : {false, true}) {
                for (const float opacity : {1.0f, 0.6f}) {
                    for (const int level : {int(kSimdNone), int(kSimdSse41), int(kSimdAvx2), int(kSimdAvx512)}) {
                        if (level < kSimdAvx2 && !c.everyLevel)
                            continue;
                        ScopedSimdLevel simd(level);
                        ProcessingPtr op = MakeBlendProcessing(c.type, c.type, c.type, c.type, c.type, -3);
                        ASSERT_TRUE(op);
                        op->SetOpacity(opacity);
                        op->invertedValues = ink ? 1 : 0;
                        std::vector<DataChannel> one(x1.begin(), x1.begin() + channels), all(one);
                        DataChannel* dst[4];
                        ProcessingSource bs[4], ss[4], cs[4];
                        for (int k = 0; k < channels; ++k) {
                            ASSERT_TRUE(ProcessChannels6(
                                *op, ProcessingTarget(&one[size_t(k)], c.region), ProcessingSource(&one[size_t(k)]),
                                ProcessingSource(&a1), ProcessingSource(&x2[size_t(k)], c.offset),
                                ProcessingSource(&a2, c.offset), ProcessingSource(&b[size_t(k)])));
                            dst[k] = &all[size_t(k)];
                            bs[k] = ProcessingSource(&all[size_t(k)]);
                            ss[k] = ProcessingSource(&x2[size_t(k)], c.offset);
                            cs[k] = ProcessingSource(&b[size_t(k)]);
                        }
                        ASSERT_TRUE(ProcessColourChannels6(*op, c.region, dst, bs, ProcessingSource(&a1), ss,
                                                           ProcessingSource(&a2, c.offset), cs, channels));
                        for (int k = 0; k < channels; ++k)
                            ASSERT_EQ(Bytes(all[size_t(k)]), Bytes(one[size_t(k)]))
                                << c.what << ", " << channels << " channels, channel " << k << (ink ? ", ink" : "")
                                << ", opacity " << opacity << ", level " << level;
                    }
                }
            }
        }
    }
}

// The cross-fades' five-input interpolation: 2 to 4 colour channels through
// the tiles together (on AVX-512 the pixels' weights and alphas once for
// all of them) store what each stores on its own, for 8- and 16-bit
// samples and weights of either depth (a weight tile flat 0, one flat full),
// opacities 1 and below, with both alphas 0 or full over whole steps.
TEST(BlendChannels, CrossFadeGroupedStoresEachChannelsOwnResult)
{
    RectList cut;
    cut.Add(Rect(3, 5, 131, 77));
    cut.Add(Rect(10, 90, 200, 150));
    struct Fade
    {
        const char* what;
        int type, weightType;
        Point offset;
        RectList region;
    };
    const Fade cases[] = {
        {"8-bit, 8-bit weights", -1, -1, Point(0, 0), RectList(Rect(0, 0, kW, kH))},
        {"8-bit, 16-bit weights, cut region", -1, -2, Point(0, 0), cut},
        {"16-bit, 8-bit weights, offset", -2, -1, Point(-21, 30), RectList(Rect(0, 0, kW, kH))},
        {"16-bit, 16-bit weights, offset, cut region", -2, -2, Point(13, -7), cut},
    };
    std::mt19937 rng(59);
    for (const Fade& c : cases) {
        // Tile 1: both alphas full; tile 2: both 0 but one pixel; tile 4:
        // flat colours and alphas.
        DataChannel a1 = Sampled(c.type, rng, {{1, 1.0}, {2, 0.0}, {4, 0.75}});
        DataChannel a2 = Sampled(c.type, rng, {{1, 1.0}, {2, 0.0}, {4, 0.5}});
        SetSample(a1, 130, 10, 1.0);
        SetSample(a2, 130, 10, 0.5);
        const DataChannel t = Sampled(c.weightType, rng, {{0, 0.0}, {5, 1.0}});
        std::vector<DataChannel> x1, x2;
        for (int k = 0; k < 4; ++k) {
            x1.push_back(Sampled(c.type, rng, {{4, 0.25 * k}}));
            x2.push_back(Sampled(c.type, rng, {{4, 0.5}}));
        }
        for (const int channels : {2, 3, 4}) {
            for (const float opacity : {1.0f, 0.6f}) {
                for (const int level : {int(kSimdNone), int(kSimdAvx2), int(kSimdAvx512)}) {
                    ScopedSimdLevel simd(level);
                    ProcessingPtr op = MakeProcessing_ipol5(c.type, c.type, c.type, c.weightType);
                    ASSERT_TRUE(op);
                    op->SetOpacity(opacity);
                    // In place over the first source, as the compositor fades.
                    std::vector<DataChannel> one(x1.begin(), x1.begin() + channels), all(one);
                    DataChannel* dst[4];
                    ProcessingSource fs[4], ts[4], ws[4];
                    for (int k = 0; k < channels; ++k) {
                        ASSERT_TRUE(ProcessChannels6(*op, ProcessingTarget(&one[size_t(k)], c.region),
                                                     ProcessingSource(&one[size_t(k)]), ProcessingSource(&a1),
                                                     ProcessingSource(&x2[size_t(k)], c.offset),
                                                     ProcessingSource(&a2, c.offset), ProcessingSource(&t)));
                        dst[k] = &all[size_t(k)];
                        fs[k] = ProcessingSource(&all[size_t(k)]);
                        ts[k] = ProcessingSource(&x2[size_t(k)], c.offset);
                        ws[k] = ProcessingSource(&t);
                    }
                    ASSERT_TRUE(ProcessColourChannels6(*op, c.region, dst, fs, ProcessingSource(&a1), ts,
                                                       ProcessingSource(&a2, c.offset), ws, channels));
                    for (int k = 0; k < channels; ++k)
                        ASSERT_EQ(Bytes(all[size_t(k)]), Bytes(one[size_t(k)]))
                            << c.what << ", " << channels << " channels, channel " << k << ", opacity " << opacity
                            << ", level " << level;
                }
            }
        }
    }
}
