// Vibrance/saturation with one slider at 0 leaves out the powers that slider
// zeroes: every result must keep the bits of the whole rule, over colours in
// range, greys, signed zeros, samples past both ends, huge, infinite and NaN
// samples.
#include "AdjustTestUtil.h"

#include "datastorage/Simd.h"
#include "document/adjustments/ColourAdjustments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using Zorpa::Document::Adjustment_VibranceSaturation;

namespace {

uint32_t Bits(float v)
{
    uint32_t u;
    std::memcpy(&u, &v, 4);
    return u;
}

std::vector<float> Pixels()
{
    std::vector<float> v;
    // A grid of 8-bit colours (every hue sector, greys, black).
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 15)
            for (int b = 0; b < 256; b += 15)
                v.insert(v.end(), {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f});
    std::mt19937 rng(45);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f), wide(-2.0f, 3.0f);
    for (int i = 0; i < 20000; ++i)
        v.insert(v.end(), {unit(rng), unit(rng), unit(rng)});
    for (int i = 0; i < 5000; ++i)
        v.insert(v.end(), {wide(rng), wide(rng), wide(rng)});
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float odd[] = {0.0f, -0.0f, 1.0f, 1e-30f, -1e-30f, 0.5f, 2e6f, -2e6f, 9e5f, 3e38f, -3e38f, inf, -inf, nan};
    for (float a : odd)
        for (float b : odd)
            for (float c : {0.0f, -0.0f, 0.25f, 1.0f, 2e6f, -3e38f, inf, nan})
                v.insert(v.end(), {a, b, c});
    // Two negative extremes far apart: with vibrance below 0, s is below
    // 0 and the saturation step's cubic overflows.
    for (float lo : {-3e4f, -5e4f, -1e5f, -1e7f})
        v.insert(v.end(), {-1.0f, lo, -2.0f});
    return v;
}

} // namespace

TEST(VibrancePowers, OneSliderAtZeroKeepsTheWholeRulesBits)
{
    // (vibrance, saturation) as fractions; each has one slider at 0.
    const struct
    {
        float V, S;
    } cases[] = {{0.0f, 0.3f}, {0.0f, 1.0f}, {0.0f, -0.3f}, {0.0f, -1.0f}, {0.0f, -0.95f},
                 {0.6f, 0.0f}, {1.0f, 0.0f}, {0.01f, 0.0f}, {-0.5f, 0.0f}, {-1.0f, 0.0f}};
    const std::vector<float> px = Pixels();
    for (const auto& c : cases) {
        int bad = 0;
        for (size_t i = 0; i < px.size(); i += 3) {
            float fast[3] = {px[i], px[i + 1], px[i + 2]}, whole[3] = {px[i], px[i + 1], px[i + 2]};
            Adjustment_VibranceSaturation::MapPixel(c.V, c.S, fast);
            Adjustment_VibranceSaturation::MapPixel(c.V, c.S, whole, true);
            for (int k = 0; k < 3; ++k)
                if (Bits(fast[k]) != Bits(whole[k]) && bad++ < 5)
                    ADD_FAILURE() << "V " << c.V << " S " << c.S << " pixel (" << px[i] << ", " << px[i + 1] << ", "
                                  << px[i + 2] << ") channel " << k << ": " << fast[k] << " vs " << whole[k];
        }
        EXPECT_EQ(bad, 0) << "V " << c.V << " S " << c.S;
    }
}

// The powers kept by their arguments give the library's results: both
// sliders moved and each alone, every pixel twice (the second time from the
// kept slots), one memo carried from setting to setting as a thread keeps
// it (a saturation change must refill what depends on it); the tables are
// never passed by here.
TEST(VibrancePowers, KeptPowersKeepTheWholeRulesBits)
{
    const struct
    {
        float V, S;
    } cases[] = {{0.6f, -0.3f}, {0.6f, -0.7f}, {-0.5f, -0.3f}, {0.25f, 0.45f}, {1.0f, -1.0f},
                 {0.6f, 0.0f},  {0.0f, -0.3f}, {-1.0f, 1.0f},  {0.6f, -0.3f}};
    const std::vector<float> px = Pixels();
    Zorpa::Document::VibrancePowerMemo memo;
    for (auto* gate : {&memo.rest, &memo.poly, &memo.weight, &memo.cubic})
        gate->always = true;
    for (const auto& c : cases) {
        memo.Prepare(c.S);
        int bad = 0;
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < px.size(); i += 3) {
                float kept[3] = {px[i], px[i + 1], px[i + 2]}, whole[3] = {px[i], px[i + 1], px[i + 2]};
                Adjustment_VibranceSaturation::MapPixel(c.V, c.S, kept, memo);
                Adjustment_VibranceSaturation::MapPixel(c.V, c.S, whole, true);
                for (int k = 0; k < 3; ++k)
                    if (Bits(kept[k]) != Bits(whole[k]) && bad++ < 5)
                        ADD_FAILURE() << "V " << c.V << " S " << c.S << " pass " << pass << " pixel (" << px[i] << ", "
                                      << px[i + 1] << ", " << px[i + 2] << ") channel " << k << ": " << kept[k]
                                      << " vs " << whole[k];
            }
        EXPECT_EQ(bad, 0) << "V " << c.V << " S " << c.S;
    }
}

// The eight-lane rows (AVX2) against the whole rule pixel by pixel, every
// result's bits, at every SIMD level the tree selects: the pixels above over
// a float plane whose rows end in part groups, in place and into another
// plane, the powers' tables passed by or used as the walk decides; each sign
// of each slider, the saturation's end, and each slider alone (where the
// powers it zeroes are left out).
TEST(VibrancePowers, LanesKeepTheWholeRulesBits)
{
    using namespace Zorpa::DataStorage;
    const struct
    {
        float V, S;
    } cases[] = {{0.6f, -0.3f}, {-0.5f, -0.3f}, {0.25f, 0.45f}, {-1.0f, 1.0f}, {1.0f, -1.0f}, {0.01f, -0.7f},
                 {0.0f, 0.3f},  {0.0f, -0.3f},  {0.0f, -1.0f},  {0.6f, 0.0f},  {-0.5f, 0.0f}, {1.0f, 0.0f}};
    std::vector<float> px = Pixels();
    // 8-bit colours as an 8-bit plane's float working plane holds them
    // (the conversion multiplies by 1 / 255), now and then one off the grid.
    std::mt19937 rng(46);
    for (int i = 0; i < 30000; ++i)
        for (int c = 0; c < 3; ++c)
            px.push_back(i % 50 == 7 && c == 1 ? float(rng() & 255) / 255.0f : float(rng() & 255) * (1.0f / 255.0f));
    const int w = 97, h = int((px.size() / 3 + 96) / 97);
    std::vector<float> in(size_t(w) * size_t(h) * 3, 0.25f);
    std::copy(px.begin(), px.end(), in.begin());
    const PixelFormat format = PixelFormat::FromMask(kColorsRGB, -3);
    const Zorpa::Detail::RectT<int> all(0, 0, w, h);
    for (const auto& c : cases) {
        Adjustment_VibranceSaturation a;
        a.params.vibrance = double(c.V) * 100.0;
        a.params.saturation = double(c.S) * 100.0;
        const float V = float(a.params.vibrance / 100.0), S = float(a.params.saturation / 100.0);
        std::vector<float> want = in;
        for (size_t i = 0; i < want.size(); i += 3)
            Adjustment_VibranceSaturation::MapPixel(V, S, &want[i], true);
        for (int level = kSimdNone; level <= DetectSimdLevel(); ++level)
            for (bool inPlace : {true, false}) {
                SCOPED_TRACE(testing::Message() << "V " << V << " S " << S << ", SIMD level " << level
                                                << (inPlace ? ", in place" : ", into another plane"));
                ScopedSimdLevel at(level);
                PixelPlane src(kColorsRGB, -3, QSize(w, h)), dst(kColorsRGB, -3, QSize(w, h));
                setPlaneData(src, all, in.data(), unsigned(w * format.PixelSize()), format);
                Zorpa::Document::RenderCache cache;
                a.Process(src, inPlace ? src : dst, UpdateRegion(0x1Cu, RectList(all)), 0, nullptr, cache);
                std::vector<float> got(in.size());
                getPlaneData(inPlace ? src : dst, all, got.data(), unsigned(w * format.PixelSize()), format);
                int bad = 0;
                for (size_t i = 0; i < got.size(); ++i)
                    if (Bits(got[i]) != Bits(want[i]) && bad++ < 5)
                        ADD_FAILURE() << "pixel " << i / 3 << " (" << in[i - i % 3] << ", " << in[i - i % 3 + 1] << ", "
                                      << in[i - i % 3 + 2] << ") channel " << i % 3 << ": " << got[i] << " vs "
                                      << want[i];
                EXPECT_EQ(bad, 0);
            }
    }
}
