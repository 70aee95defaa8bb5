// Edge rules of the blend functions, the mode-id entry and the cross-fade,
// each against a small hand computation: channel masks, missing channels,
// Lab and CMYK backdrops, the height modes, an alpha-only destination, the
// dissolve seed, and the cross-fade's weight limits.
#include "ComposeTestUtil.h"

#include "datastorage/DataChannel.h"
#include "datastorage/RectList.h"
#include "document/BlendFunctions.h"
#include "document/CrossFade.h"
#include "document/LayerCombiner.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;
using DataStorage::RectList;

namespace {

// An 8-bit plane of the channels of mask, every pixel the given values (in
// ascending id order, alpha included when in the mask).
PixelPlane Flat8(uint32_t mask, int w, int h, const std::vector<uint8_t>& px)
{
    std::vector<uint8_t> s;
    s.reserve(size_t(w) * size_t(h) * px.size());
    for (int i = 0; i < w * h; ++i)
        s.insert(s.end(), px.begin(), px.end());
    return Make<uint8_t>(mask, w, h, s);
}

std::vector<uint8_t> First(const PixelPlane& p, uint32_t mask)
{
    auto all = Read<uint8_t>(p, mask);
    all.resize(size_t(__builtin_popcount(mask)));
    return all;
}

void Blend(PixelPlane& dst, const PixelPlane& src, uint32_t mask, int32_t mode, float o)
{
    const BlendFunction fn = BlendFunctionForMode(mode);
    ASSERT_TRUE(fn);
    BlendPool pool;
    const BlendPoint zero(0, 0);
    fn(dst, RectList(dst.Bounds()), &mask, dst, dst.GetChannel(13), src, src.GetChannel(13), &zero, &zero, o, pool);
}

TEST(BlendEdges, ChannelMaskSelectsWhatChanges)
{
    const PixelPlane top = Flat8(DataStorage::kMaskRGB, 8, 8, {200, 20, 90, 128});
    const std::vector<uint8_t> back = {40, 150, 250, 100};
    // Empty mask: nothing; alpha only: only the alpha.
    PixelPlane a = Flat8(DataStorage::kMaskRGB, 8, 8, back);
    Blend(a, top, 0, 11, 1.0f);
    EXPECT_EQ(First(a, DataStorage::kMaskRGB), back);
    PixelPlane b = Flat8(DataStorage::kMaskRGB, 8, 8, back);
    Blend(b, top, DataStorage::kAlphaMask, 11, 1.0f);
    const auto rb = First(b, DataStorage::kMaskRGB);
    EXPECT_EQ(rb[0], back[0]);
    EXPECT_EQ(rb[1], back[1]);
    EXPECT_EQ(rb[2], back[2]);
    // ab + as - ab as = (100 + 128 - 100 * 128 / 255) / 255
    EXPECT_NEAR(rb[3], 100 + 128 - 100.0 * 128 / 255, 1.0);
    // A source without green leaves the destination's green alone.
    const PixelPlane noGreen = Flat8(0x2014, 8, 8, {200, 90, 255});
    PixelPlane c = Flat8(DataStorage::kMaskRGB, 8, 8, back);
    Blend(c, noGreen, DataStorage::kMaskRGB, 2, 1.0f);
    const auto rc = First(c, DataStorage::kMaskRGB);
    EXPECT_EQ(rc[0], 200);
    EXPECT_EQ(rc[1], back[1]);
    EXPECT_EQ(rc[2], 90);
}

TEST(BlendEdges, HeightModesCompositeAsNormal)
{
    std::mt19937 rng(Seed());
    const PixelPlane top = RandomRgba(rng, 70, 70, {});
    const PixelPlane back = RandomRgba(rng, 70, 70, {});
    PixelPlane normal(back);
    Blend(normal, top, DataStorage::kMaskRGB, 2, 0.6f);
    for (int32_t mode : {61, 62, 99}) {
        PixelPlane p(back);
        Blend(p, top, DataStorage::kMaskRGB, mode, 0.6f);
        EXPECT_EQ(Read<uint8_t>(p, DataStorage::kMaskRGB), Read<uint8_t>(normal, DataStorage::kMaskRGB))
            << "mode " << mode;
    }
}

TEST(BlendEdges, LabDarkenSumsAAndBAroundTheMiddle)
{
    const uint32_t lab = DataStorage::kMaskLab;
    PixelPlane back = Flat8(lab, 8, 8, {100, 150, 60, 255});
    const PixelPlane top = Flat8(lab, 8, 8, {180, 170, 40, 255});
    Blend(back, top, lab, 10, 1.0f);
    const auto r = First(back, lab);
    EXPECT_EQ(r[0], 100); // darken on L
    // a, b: Cb + Cs - 0.5, clamped
    EXPECT_NEAR(r[1], 150 + 170 - 127.5, 1.0);
    EXPECT_NEAR(r[2], 60 + 40 - 127.5 < 0 ? 0 : 60 + 40 - 127.5, 1.0);
}

TEST(BlendEdges, CmykDifferenceWorksOnTheLight)
{
    const uint32_t cmyk = DataStorage::kMaskCMYK;
    PixelPlane back = Flat8(cmyk, 8, 8, {51, 204, 0, 255, 255});
    const PixelPlane top = Flat8(cmyk, 8, 8, {153, 102, 255, 0, 255});
    Blend(back, top, cmyk, 40, 1.0f);
    const auto r = First(back, cmyk);
    // |(1 - b) - (1 - s)| on light, stored as ink 1 - that.
    const int b[4] = {51, 204, 0, 255}, s[4] = {153, 102, 255, 0};
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(r[size_t(k)], 255 - std::abs((255 - b[k]) - (255 - s[k])), 1.0) << "ink " << k;
}

TEST(BlendEdges, ComponentModesOverCmykTakeTheLayersBlack)
{
    const uint32_t cmyk = DataStorage::kMaskCMYK;
    for (int32_t mode : {51, 52, 53, 54}) {
        PixelPlane back = Flat8(cmyk, 8, 8, {40, 120, 200, 30, 255});
        const PixelPlane top = Flat8(cmyk, 8, 8, {200, 60, 10, 170, 255});
        Blend(back, top, cmyk, mode, 1.0f);
        EXPECT_EQ(First(back, cmyk)[3], 170) << "mode " << mode;
    }
}

TEST(BlendEdges, LabColorAndLuminositySwapLightnessAndColour)
{
    const uint32_t lab = DataStorage::kMaskLab;
    for (int32_t mode : {53, 54}) {
        PixelPlane back = Flat8(lab, 8, 8, {90, 30, 220, 255});
        const PixelPlane top = Flat8(lab, 8, 8, {200, 170, 100, 255});
        Blend(back, top, lab, mode, 1.0f);
        const auto r = First(back, lab);
        const std::vector<uint8_t> want =
            mode == 53 ? std::vector<uint8_t>{90, 170, 100, 255} : std::vector<uint8_t>{200, 30, 220, 255};
        EXPECT_EQ(r, want) << "mode " << mode;
    }
}

TEST(BlendEdges, AlphaOnlyDestinationGetsAnOpaqueBackdrop)
{
    PixelPlane dst = Flat8(DataStorage::kAlphaMask, 70, 70, {60});
    const PixelPlane top = Flat8(DataStorage::kMaskRGB, 70, 70, {10, 20, 30, 128});
    BlendPool pool;
    CombineByMode(dst, RectList(dst.Bounds()), DataStorage::kAlphaMask, top, top.GetChannel(13), {}, {}, 2, true, 1.0f,
                  pool, 0);
    // Over an opaque stand-in the alpha becomes 1 everywhere.
    for (uint8_t v : Read<uint8_t>(dst, DataStorage::kAlphaMask))
        ASSERT_EQ(v, 255);
}

TEST(BlendEdges, DissolveSeedZeroIsSeedOne)
{
    std::mt19937 rng(Seed());
    const PixelPlane top = RandomRgba(rng, 96, 80, {255});
    std::vector<uint8_t> alpha[2];
    for (int run = 0; run < 2; ++run) {
        PixelPlane back(DataStorage::kMaskRGB, -1, QSize(96, 80));
        BlendPool pool;
        CombineByMode(back, RectList(back.Bounds()), DataStorage::kMaskRGB, top, top.GetChannel(13), {}, {},
                      kModeDissolve, true, 0.5f, pool, run);
        alpha[run] = Read<uint8_t>(back, DataStorage::kAlphaMask);
    }
    EXPECT_EQ(alpha[0], alpha[1]);
}

TEST(CrossFadeEdges, WeightLimitsAndTheAlphaRewrite)
{
    const PixelPlane to = Flat8(DataStorage::kMaskRGB, 70, 70, {200, 100, 50, 0});
    const std::vector<uint8_t> from = {10, 20, 30, 180};
    const PixelPlane probe(DataStorage::kAlphaMask, -1, QSize(70, 70));
    const RectList all(probe.Bounds());
    // Nothing for weight 0, an empty list or a zero mask.
    for (int c = 0; c < 3; ++c) {
        PixelPlane d = Flat8(DataStorage::kMaskRGB, 70, 70, from);
        CrossFade(d, d, to, nullptr, c == 0 ? 0.0f : 1.0f, c == 1 ? RectList() : all,
                  c == 2 ? 0u : DataStorage::kMaskRGB, nullptr);
        EXPECT_EQ(First(d, DataStorage::kMaskRGB), from) << "case " << c;
    }
    // Full weight (1.5 acts as 1): T's colours even where T's alpha is 0,
    // and T's alpha.
    PixelPlane d = Flat8(DataStorage::kMaskRGB, 70, 70, from);
    CrossFade(d, d, to, nullptr, 1.5f, all, DataStorage::kMaskRGB, nullptr);
    EXPECT_EQ(First(d, DataStorage::kMaskRGB), (std::vector<uint8_t>{200, 100, 50, 0}));
    // The alpha is rewritten even without the alpha bit.
    const PixelPlane half = Flat8(DataStorage::kMaskRGB, 70, 70, {200, 100, 50, 255});
    PixelPlane e = Flat8(DataStorage::kMaskRGB, 70, 70, from);
    CrossFade(e, e, half, nullptr, 0.5f, all, DataStorage::kColorsRGB, nullptr);
    EXPECT_NEAR(First(e, DataStorage::kAlphaMask)[0], 180 + (255 - 180) * 0.5, 1.0);
}

// The Dissolve function itself takes an already dissolved alpha: where it is
// full the source colour is copied and the alpha composited at the opacity
// it is given; the backdrop's colour plays no part.
TEST(BlendEdges, DissolveFunctionCopiesKeptPixelsAndCompositesTheAlpha)
{
    std::vector<uint8_t> s;
    for (int i = 0; i < 64 * 64; ++i) {
        const bool kept = (i * 7919) % 3 == 0;
        s.insert(s.end(), {uint8_t(i), uint8_t(i * 3), uint8_t(255 - i % 256), uint8_t(kept ? 255 : 0)});
    }
    const PixelPlane top = Make<uint8_t>(DataStorage::kMaskRGB, 64, 64, s);
    PixelPlane back = Flat8(DataStorage::kMaskRGB, 64, 64, {90, 90, 90, 0});
    Blend(back, top, DataStorage::kMaskRGB, kModeDissolve, 0.6f);
    const auto r = Read<uint8_t>(back, DataStorage::kMaskRGB);
    for (size_t i = 0; i < r.size(); i += 4) {
        if (s[i + 3] == 255) {
            ASSERT_EQ(r[i], s[i]);
            ASSERT_EQ(r[i + 1], s[i + 1]);
            ASSERT_EQ(r[i + 2], s[i + 2]);
            ASSERT_NEAR(r[i + 3], 153, 1);
        } else {
            ASSERT_EQ(r[i], 90);
            ASSERT_EQ(r[i + 3], 0);
        }
    }
}

} // namespace
