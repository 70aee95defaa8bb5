// Blend-If: the published table of factors, and random ranges on every
// colour model against a per-pixel reference written from the rules.
#include "ComposeTestUtil.h"

#include "datastorage/DataChannel.h"
#include "datastorage/RectList.h"
#include "document/BlendIf.h"

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;

namespace {

TEST(BlendIf, FactorTable)
{
    struct Case
    {
        BlendIfRange r;
        uint32_t v, w, expected;
    };
    // Limits are inclusive, so 50 and 200 pass where 49 and 201 do not, yet a ramp's own start
    // already gives 0. In the falling case, v = 150 between 100 and 200 has factor 255 - 127 =
    // 128, and (128 * 200 + 127) / 255 = 100. In the last row the upper ramp would have given 224
    // instead of 191.
    const Case cases[] = {
        {{50, 50, 200, 200}, 50, 255, 255},
        {{50, 50, 200, 200}, 200, 255, 255},
        {{50, 50, 200, 200}, 49, 255, 0},
        {{50, 50, 200, 200}, 201, 255, 0},
        {{50, 100, 255, 255}, 50, 255, 0},
        {{50, 100, 255, 255}, 75, 255, 127},
        {{50, 100, 255, 255}, 100, 255, 255},
        {{0, 0, 100, 200}, 150, 200, 100},
        {{0, 0, 255, 255}, 17, 99, 99},
        // Overlapping ramps: the lower one wins.
        {{0, 100, 50, 255}, 75, 255, 191},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlendIfFactor8(c.r, c.v, c.w), c.expected)
            << int(c.r.minBeg) << "," << int(c.r.minEnd) << "," << int(c.r.maxBeg) << "," << int(c.r.maxEnd) << " v"
            << c.v;
    EXPECT_EQ(BlendIfFactor16({0, 0, 255, 255}, 65535, 65535), 65535);
    // The 8-bit limits are stretched to the sample depth: limit 255 meets sample 65535, where the
    // falling ramp has reached 0.
    EXPECT_EQ(BlendIfFactor16({0, 0, 254, 255}, 65535, 65535), 0);
    EXPECT_FLOAT_EQ(BlendIfFactorF({0, 255, 255, 255}, 0.5f, 1.0f), 0.5f);
}

// Takes a pixel value and the weight so far, and returns the new weight. The early return
// guarantees v >= minBeg and v <= maxEnd, so the unsigned subtractions below cannot wrap. The
// lower ramp is tested first and therefore decides where both apply.
uint32_t RangeFactor(const BlendIfRange& r, uint32_t v, uint32_t w)
{
    if (v < r.minBeg || v > r.maxEnd)
        return 0;
    if (r.minBeg != r.minEnd && v <= r.minEnd)
        return (((v - r.minBeg) * 255u / (r.minEnd - r.minBeg)) * w + 127u) / 255u;
    if (r.maxBeg != r.maxEnd && v >= r.maxBeg)
        return ((255u - (v - r.maxBeg) * 255u / (r.maxEnd - r.maxBeg)) * w + 127u) / 255u;
    return w;
}

BlendIfRange RandomRange(std::mt19937& rng)
{
    std::uniform_int_distribution<int> d(0, 255);
    int v[4] = {d(rng), d(rng), d(rng), d(rng)};
    // Ascending order gives RangeFactor non-negative ramp widths; equal neighbours are caught by
    // its inequality tests.
    std::sort(v, v + 4);
    return BlendIfRange{uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), uint8_t(v[3])};
}

TEST(BlendIf, RandomRangesOnRgbGrayAndCmyk)
{
    std::mt19937 rng(Seed());
    struct Model
    {
        uint32_t mask;
        const char* name;
    };
    const Model models[] = {{0x1c, "rgb"}, {0x2, "gray"}, {0x1e0, "cmyk"}};
    const int w = 90, h = 70;
    for (const Model& m : models) {
        for (int round = 0; round < 8; ++round) {
            // One mask bit stands for one channel, so this is the number of interleaved samples
            // per pixel: 3, 1 and 4 for the three models.
            const int n = __builtin_popcount(m.mask);
            std::uniform_int_distribution<int> d(0, 255);
            std::vector<uint8_t> layerS(size_t(w * h * n)), underS(size_t(w * h * n)), alphaS(size_t(w * h));
            for (auto& v : layerS)
                v = uint8_t(d(rng));
            for (auto& v : underS)
                v = uint8_t(d(rng));
            for (auto& v : alphaS)
                v = uint8_t(d(rng));
            const PixelPlane layer = Make<uint8_t>(m.mask, w, h, layerS);
            const PixelPlane under = Make<uint8_t>(m.mask, w, h, underS);
            PixelPlane weightPlane = Make<uint8_t>(DataStorage::kAlphaMask, w, h, alphaS);
            LayerCombinerFilter f;
            f.ThisLayer = RandomRange(rng);
            // Even rounds test the layer's own range alone, odd rounds both ranges together.
            f.UnderlyingLayer = round % 2 ? RandomRange(rng) : BlendIfRange();
            const QPoint zero(0, 0);
            // The weights are rewritten in place in channel 13; alphaS keeps the starting weights
            // for the reference.
            ApplyBlendIf(f, *weightPlane.GetChannelForWrite(13), DataStorage::RectList(weightPlane.Bounds()), layer,
                         &zero, under, &zero);
            const auto got = Read<uint8_t>(weightPlane, DataStorage::kAlphaMask);
            auto value = [&](const std::vector<uint8_t>& s, size_t p) -> uint32_t {
                const uint8_t* q = &s[p * size_t(n)];
                if (n == 1)
                    return q[0];
                if (n == 3)
                    return (299u * q[0] + 587u * q[1] + 114u * q[2]) / 1000u;
                // CMYK is valued by the light it lets through: the luma of the inverted inks,
                // truncated, then dimmed by black. Inks (100, 0, 0) with black 55 give 225100 /
                // 1000 = 225, then 225 * 200 / 255 = 176. Dividing in another order could change
                // the last digit, and the comparison below allows no tolerance.
                return ((255000u - 299u * q[0] - 587u * q[1] - 114u * q[2]) / 1000u) * (255u - q[3]) / 255u;
            };
            for (size_t p = 0; p < alphaS.size(); ++p) {
                uint32_t wgt = RangeFactor(f.ThisLayer, value(layerS, p), alphaS[p]);
                // A default range is skipped, so the reference does not depend on what its limits
                // are.
                if (!(f.UnderlyingLayer == BlendIfRange()))
                    wgt = RangeFactor(f.UnderlyingLayer, value(underS, p), wgt);
                ASSERT_EQ(got[p], wgt) << m.name << " round " << round << " pixel " << p;
            }
        }
    }
}

TEST(BlendIf, PixelValuesOfTheModels)
{
    // RGB (255, 0, 0) has value 76; CMYK full black 0; CMYK no ink 255.
    const BlendIfRange window76{76, 76, 76, 76};
    PixelPlane rgb = Make<uint8_t>(DataStorage::kColorsRGB, 1, 1, {255, 0, 0});
    PixelPlane w = Make<uint8_t>(DataStorage::kAlphaMask, 1, 1, {255});
    LayerCombinerFilter f;
    f.ThisLayer = window76;
    const QPoint zero(0, 0);
    // With four equal limits both ramps are skipped and only the value 76 keeps its weight; 75 or
    // 77 would give 0. The same plane serves as layer and as backdrop.
    ApplyBlendIf(f, *w.GetChannelForWrite(13), DataStorage::RectList(w.Bounds()), rgb, &zero, rgb, &zero);
    EXPECT_EQ(Read<uint8_t>(w, DataStorage::kAlphaMask)[0], 255);
    // The window moves to 0, so the weight of 255 survives only if full black is valued at exactly
    // 0, even with no other ink.
    f.ThisLayer = BlendIfRange{0, 0, 0, 0};
    PixelPlane black = Make<uint8_t>(DataStorage::kColorsCMYK, 1, 1, {0, 0, 0, 255});
    PixelPlane w2 = Make<uint8_t>(DataStorage::kAlphaMask, 1, 1, {255});
    ApplyBlendIf(f, *w2.GetChannelForWrite(13), DataStorage::RectList(w2.Bounds()), black, &zero, black, &zero);
    EXPECT_EQ(Read<uint8_t>(w2, DataStorage::kAlphaMask)[0], 255);
}

} // namespace
