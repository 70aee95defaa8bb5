// Alpha-weighted plane scaling. With nearest-neighbour rescaling, weighting
// by alpha must give the unweighted colour wherever the rescaled alpha is not
// zero (premultiply and divide of one pixel cancel) and keep the previous
// colour where it is zero: that is the oracle here, with the refusals, the
// uniform-alpha path, the zero-tile shortcut and cancel.
#include "datastorage/AlphaScale.h"
#include "datastorage/DataChannel.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Progress.h"
#include "RescaleTestUtil.h"

#include <gtest/gtest.h>

using namespace Zorpa::DataStorage;
using namespace ResampleTest;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

// Scales small 8-bit RGBA planes with and without alpha weighting and compares the results byte by
// byte. Pixels go in through rgbaPlane and come back through pixels, both using tightly packed
// rows of four bytes with alpha last. In the planes, colour sits in channels 2 to 4 and alpha in
// channel 13. The last test also calls the multiply and divide steps directly on single channels.
constexpr uint32_t kRgba = kMaskRGB;

// px must hold w * h * 4 bytes. The buffer is read as 8-bit RGBA whatever mask and type the plane
// itself is given.
PixelPlane rgbaPlane(int w, int h, const std::vector<uint8_t>& px, uint32_t mask = kRgba, int type = kChannelU8)
{
    PixelPlane p(mask, type, QSize(w, h));
    setPlaneData(p, Rect(0, 0, w, h), px.data(), unsigned(w * 4), PixelFormat(kRgba, kChannelU8));
    return p;
}

std::vector<uint8_t> pixels(const PixelPlane& p)
{
    std::vector<uint8_t> v(size_t(p.Width()) * p.Height() * 4, 0);
    getPlaneData(p, p.Bounds(), v.data(), unsigned(p.Width() * 4), PixelFormat(kRgba, kChannelU8));
    return v;
}

} // namespace

TEST(ScaleWithAlpha, WeightedEqualsUnweightedWhereAlphaIsNotZero)
{
    // The width shrinks while the height grows, both by uneven ratios, so one call covers both
    // directions.
    const int sw = 150, sh = 110, dw = 97, dh = 160;
    const auto src = withAlpha(makeImage(sw, sh, 4, 4), sw, sh);
    const PixelPlane s = rgbaPlane(sw, sh, src);
    PixelPlane plain(kRgba, kChannelU8, QSize(dw, dh)), weighted(kRgba, kChannelU8, QSize(dw, dh));
    // The colour channels are filled with 61 beforehand, which makes pixels that the weighted
    // scaling leaves alone recognisable.
    const uint8_t prev = 61;
    for (int id : {2, 3, 4})
        fillRect(*weighted.GetChannelForWrite(id), weighted.Bounds(), &prev);
    ASSERT_TRUE(ScaleWithAlpha(plain, plain.Bounds(), s, s.Bounds(), false));
    ProgressData progress;
    ASSERT_TRUE(ScaleWithAlpha(weighted, weighted.Bounds(), s, s.Bounds(), true, &progress));
    EXPECT_NEAR(progress.Fraction(), 1.0, 1e-6);
    const auto a = pixels(plain), b = pixels(weighted);
    int zero = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
        // Alpha has to match first, because it decides below which colour is expected.
        ASSERT_EQ(a[i + 3], b[i + 3]);
        for (int c = 0; c < 3; ++c) {
            // Where alpha is 0 there is nothing to divide by, so the old 61 stays. Elsewhere the
            // multiply and divide may round the colour by one.
            if (b[i + 3] == 0)
                ASSERT_EQ(b[i + size_t(c)], 61);
            else
                ASSERT_NEAR(b[i + size_t(c)], a[i + size_t(c)], 1);
        }
        zero += b[i + 3] == 0;
    }
    // Makes sure the sample really contains transparent pixels, or the branch for alpha 0 would go
    // untested.
    EXPECT_GT(zero, 50);
    // Destination (0, 0) takes source (0, 0): 0.5 x 150 / 97 - 0.5 and
    // 0.5 x 110 / 160 - 0.5 both round to 0.
    EXPECT_EQ(a[0], src[0]);
}

TEST(ScaleWithAlpha, ColourUnderHalfAlphaSurvivesMultiplyAndDivide)
{
    std::vector<uint8_t> src(4 * 4 * 4, 0);
    src[(5) * 4 + 0] = 200; // pixel (1, 1): colour 200 under alpha 128
    src[(5) * 4 + 3] = 128;
    src[(10) * 4 + 3] = 255;
    const PixelPlane s = rgbaPlane(4, 4, src);
    PixelPlane d(kRgba, kChannelU8, QSize(8, 8));
    ASSERT_TRUE(ScaleWithAlpha(d, d.Bounds(), s, s.Bounds(), true));
    const auto out = pixels(d);
    // At twice the size, destination 2 maps to 2.5 / 2 - 0.5 = 0.75 and destination 3 to 1.25.
    // Both round to source 1, so this 2 x 2 block repeats pixel (1, 1).
    for (int y = 2; y < 4; ++y)
        for (int x = 2; x < 4; ++x) {
            // The exact 200 needs an intermediate finer than 8 bits: 200 * 128 / 255 rounded to
            // 100 would come back as 199.
            EXPECT_EQ(out[(size_t(y) * 8 + x) * 4 + 0], 200);
            EXPECT_EQ(out[(size_t(y) * 8 + x) * 4 + 3], 128);
        }
}

TEST(ScaleWithAlpha, UniformAlphaFillsAndAlphaAloneScalesLikeAnyChannel)
{
    auto src = makeImage(80, 60, 4, 8);
    // Every fourth byte is alpha, so the whole alpha channel holds 90.
    for (size_t i = 3; i < src.size(); i += 4)
        src[i] = 90;
    const PixelPlane s = rgbaPlane(80, 60, src);
    PixelPlane d(kRgba, kChannelU8, QSize(40, 30)), ref(kRgba, kChannelU8, QSize(40, 30));
    ASSERT_TRUE(ScaleWithAlpha(d, d.Bounds(), s, s.Bounds(), true));
    ASSERT_TRUE(ScaleWithAlpha(ref, ref.Bounds(), s, s.Bounds(), false));
    EXPECT_EQ(pixels(d), pixels(ref));
    uint8_t v = 0;
    // The scaled alpha is still uniform, with its value unchanged.
    EXPECT_TRUE(d.GetChannel(13)->isUniform(&v));
    EXPECT_EQ(v, 90);

    // Alpha as the only common channel.
    PixelPlane onlyAlpha(1u << 13, kChannelU8, QSize(40, 30));
    PixelPlane srcAlpha(1u << 13, kChannelU8, QSize(80, 60));
    std::vector<uint8_t> a(80 * 60);
    for (size_t i = 0; i < a.size(); ++i)
        a[i] = uint8_t(i);
    setData(*srcAlpha.GetChannelForWrite(13), Rect(0, 0, 80, 60), a.data(), 80);
    ASSERT_TRUE(ScaleWithAlpha(onlyAlpha, onlyAlpha.Bounds(), srcAlpha, srcAlpha.Bounds(), true));
    std::vector<uint8_t> out(40 * 30);
    getData(*onlyAlpha.GetChannel(13), Rect(0, 0, 40, 30), out.data(), 40);
    // The row works the same way: 3.5 * 2 - 0.5 = 6.5 rounds to 7. Source index 7 * 80 + 11 = 571
    // holds 571 - 512 = 59.
    EXPECT_EQ(out[size_t(3) * 40 + 5], a[size_t(7) * 80 + 11]); // (2 * 5 + 0.5) - 0.5 -> 10.5 rounds away -> 11
}

TEST(ScaleWithAlpha, RefusesOverlapMismatchAndNothingInCommon)
{
    const auto src = makeImage(100, 100, 4, 1);
    PixelPlane p = rgbaPlane(100, 100, src);
    // Source and destination share the square from 40 to 50 in the same plane. The next call shows
    // that one plane may serve as both when the rectangles are apart.
    EXPECT_FALSE(ScaleWithAlpha(p, Rect(0, 0, 50, 50), p, Rect(40, 40, 90, 90), true));
    EXPECT_TRUE(ScaleWithAlpha(p, Rect(0, 0, 40, 40), p, Rect(50, 50, 100, 100), true));
    EXPECT_TRUE(ScaleWithAlpha(p, Rect(0, 0, 0, 40), p, Rect(50, 50, 100, 100), true)); // empty
    PixelPlane gray(kMaskGray, kChannelU8, QSize(50, 50));
    EXPECT_FALSE(ScaleWithAlpha(gray, gray.Bounds(), p, p.Bounds(), true));
    PixelPlane mask(1u << 14, kChannelU8, QSize(50, 50)), other(1u << 15, kChannelU8, QSize(50, 50));
    EXPECT_FALSE(ScaleWithAlpha(mask, mask.Bounds(), other, other.Bounds(), false));
    // Both planes have channel 14, so here the refusal comes from the channel type and not from a
    // missing common channel.
    PixelPlane user(1u << 14, 3, QSize(50, 50)), user2(1u << 14, 3, QSize(50, 50));
    EXPECT_FALSE(ScaleWithAlpha(user, user.Bounds(), user2, user2.Bounds(), false));
}

TEST(ScaleWithAlpha, TransparentTilesCostNothingAndCancelStops)
{
    // colorMul turns a tile whose alpha is uniformly 0 into the shared zero tile.
    DataChannel colour(QSize(128, 64), kChannelU8), alpha(QSize(128, 64), kChannelFloat),
        out(QSize(128, 64), kChannelFloat);
    const uint8_t c = 200;
    const float half = 0.5f;
    fillRect(colour, colour.bounds(), &c);
    // Only the right tile gets alpha 0.5. The left one is never written and stays 0.
    fillRect(alpha, Rect(64, 0, 128, 64), &half);
    const float seven = 7.0f;
    // With 7 everywhere, a tile that was merely skipped would differ from one that was set to
    // zero.
    fillRect(out, out.bounds(), &seven);
    ASSERT_TRUE(colorMul(kChannelU8, out.bounds(), nullptr, colour, alpha, out));
    DataChannel zero(QSize(64, 64), kChannelFloat);
    EXPECT_EQ(out.tileAt(0), zero.tileAt(0));
    float v = 0;
    // Uniform colour times uniform alpha gives a uniform tile, here 200 / 255 * 0.5, or about
    // 0.392.
    ASSERT_TRUE(out.isTileUniform(1));
    out.tileValue(1, &v);
    EXPECT_NEAR(v, 200.0f / 255.0f * 0.5f, 1e-7f);
    EXPECT_FALSE(colorMul(kChannelU16, out.bounds(), nullptr, colour, alpha, out)); // wrong type
    EXPECT_FALSE(colorDiv(5, out.bounds(), nullptr, out, alpha, colour));

    const auto src = withAlpha(makeImage(200, 200, 4, 2), 200, 200);
    const PixelPlane s = rgbaPlane(200, 200, src);
    PixelPlane d(kRgba, kChannelU8, QSize(100, 100));
    ProgressData progress;
    // Cancel is set before the calls start, and both the weighted and the plain path must report
    // it as false.
    progress.SetCanceled(true);
    EXPECT_FALSE(ScaleWithAlpha(d, d.Bounds(), s, s.Bounds(), true, &progress));
    EXPECT_FALSE(ScaleWithAlpha(d, d.Bounds(), s, s.Bounds(), false, &progress));
}
