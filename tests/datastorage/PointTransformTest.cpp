// Point-transform resampling: identity and rotation against a double-precision
// cubic reference, shrinking on a linear ramp (which the cubic kernel and the
// box reduction both reproduce), border coverage, transparency, uniform
// shortcuts, backgrounds and cancel; the box reductions and the transform
// matrix helpers.
#include "datastorage/DataChannel.h"
#include "datastorage/PerspectiveMatrix.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/PointTransform.h"
#include "datastorage/Progress.h"
#include "RescaleTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Zorpa::DataStorage;
using namespace ResampleTest;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

// Bit n of a mask stands for channel n: the tests below reach the red, green and blue of kRgba as
// channels 2, 3 and 4, and its alpha as channel 13.
constexpr uint32_t kRgb = kColorsRGB, kRgba = kMaskRGB;

// The input is interleaved at four bytes per pixel whatever the mask is, so rgba must hold w * h *
// 4 bytes. With kRgb the plane has no alpha channel to take the fourth byte.
PixelPlane planeOf(uint32_t mask, int w, int h, const std::vector<uint8_t>& rgba)
{
    PixelPlane p(mask, kChannelU8, QSize(w, h));
    setPlaneData(p, Rect(0, 0, w, h), rgba.data(), unsigned(w * 4), PixelFormat(kRgba, kChannelU8));
    return p;
}

// Returns four bytes per pixel for planes without alpha too, so results can be indexed like the
// input of planeOf. For such planes byte 3 says nothing about the transform.
std::vector<uint8_t> pixelsOf(const PixelPlane& p)
{
    std::vector<uint8_t> v(size_t(p.Width()) * p.Height() * 4, 0);
    getPlaneData(p, p.Bounds(), v.data(), unsigned(p.Width() * 4), PixelFormat(kRgba, kChannelU8));
    return v;
}

// Scale acts on the way from destination to source, so 2.0 makes one destination step cover two
// source pixels and shrinks the picture, while 0.8 enlarges it.
PerspectiveMatrix rotationAbout(double degrees, double cx, double cy, double scale = 1.0)
{
    // destination -> source: translate to the centre, rotate, scale, back.
    const double a = degrees * M_PI / 180.0, c = std::cos(a) * scale, s = std::sin(a) * scale;
    PerspectiveMatrix m(c, s, 0, -s, c, 0, 0, 0, 1);
    // The translation is chosen so that the centre maps to itself. With 0 degrees, scale 2 and
    // centre (10, 10), c is 2 and s is 0, m31 becomes 10 - 20 = -10, and x = 10 maps to 20 - 10 =
    // 10.
    m.m31 = cx - (cx * c - cy * s);
    m.m32 = cy - (cx * s + cy * c);
    return m;
}

// Alpha: transparent holes, soft pixels and opaque rest.
std::vector<uint8_t> withAlphaHoles(std::vector<uint8_t> img, int w, int h)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Blocks of 5 x 3 pixels cycle through four states: one transparent, one soft, two
            // opaque. Soft alpha stays within 40 to 239, so it never meets either extreme; (5, 0)
            // has k = 1 and gets 40 + 35 = 75.
            const int k = (x / 5 + y / 3) % 4;
            img[(size_t(y) * w + x) * 4 + 3] = k == 0 ? 0 : k == 1 ? uint8_t(40 + (x * 7) % 200) : 255;
        }
    return img;
}

// Cubic convolution kernel with parameter -0.75, zero from distance 2 on. Halfway between pixels
// the four weights are -0.09375, 0.59375, 0.59375 and -0.09375, which add up to 1. The negative
// outer weights can push a sum outside 0 to 255.
double keysD(double x)
{
    x = std::fabs(x);
    return x <= 1 ? (1.25 * x - 2.25) * x * x + 1 : x < 2 ? ((-0.75 * x + 3.75) * x - 6) * x + 3 : 0;
}

} // namespace

TEST(PerspectiveMatrix, ProjectiveTestAxisScalesAndSourceRect)
{
    EXPECT_FALSE(PerspectiveMatrix().IsProjective());
    // Translation does not make a matrix projective, and a last element off by 5e-7 is still taken
    // as 1. The 2e-6 on the next line is already too much.
    EXPECT_FALSE(PerspectiveMatrix(1, 0, 0, 0, 1, 0, 5, 5, 1.0000005).IsProjective());
    EXPECT_TRUE(PerspectiveMatrix(1, 0, 2e-6, 0, 1, 0, 0, 0, 1).IsProjective());
    EXPECT_TRUE(PerspectiveMatrix(1, 0, 0, 0, 1, 0, 0, 0, 2).IsProjective());
    double sx = 0, sy = 0;
    // The rotation must drop out of the scales: both axes report 2.0 although c and s are mixed
    // into each of them.
    PerspectiveMatrix::AxisScales(rotationAbout(30, 10, 10, 2.0), sx, sy);
    EXPECT_NEAR(sx, 2.0, 1e-12);
    EXPECT_NEAR(sy, 2.0, 1e-12);
    // A projective matrix divides by w: (x, y) -> (x, y) / 2.
    const auto p = PerspectiveMatrix(1, 0, 0, 0, 1, 0, 0, 0, 2).Map(10, 4);
    EXPECT_DOUBLE_EQ(p.x, 5);
    EXPECT_DOUBLE_EQ(p.y, 2);

    // Affine: the box of the mapped corners, floored and ceiled.
    PerspectiveMatrix P = PerspectiveMatrix::ScaleTranslate(0.5, 2.0, 0.25, -3);
    // Invert works in place, so the forward matrix is copied first; transformSourceRect needs both
    // directions.
    PerspectiveMatrix F = P;
    ASSERT_TRUE(F.Invert());
    // x runs from 0.25, floored to 0, to 10 x 0.5 + 0.25 = 5.25, ceiled to 6; y runs from -3 to 10
    // x 2 - 3 = 17.
    EXPECT_EQ(transformSourceRect(Rect(0, 0, 10, 10), Rect(0, 0, 100, 100), P, F),
              Rect(0, -3, 6, 18)); // 17 is included: the half-open box ends just above it
    // A perspective that folds the rectangle (w changes sign inside it) is
    // bounded through the overlap with the source instead.
    PerspectiveMatrix Q(1, 0, 0.02, 0, 1, 0, 0, 0, 1);
    PerspectiveMatrix Qi = Q;
    ASSERT_TRUE(Qi.Invert());
    // Here w = 1 + 0.02 x, which is -1 at x = -100, zero at -50 and 1 at 0. Mapped corners alone
    // cannot bound the result, so the checks ask only for an ordered box with a finite left edge
    // of sensible size.
    const Rect r = transformSourceRect(Rect(-100, 0, 0, 10), Rect(0, 0, 40, 40), Q, Qi);
    EXPECT_LE(r.x1, r.x2);
    EXPECT_GT(r.x1, -1000000);

    StageWeights w;
    w.Add("alphaScale", 1);
    // Weights count by magnitude: the share is 3 / (1 + 3) = 0.75. An unknown name and an empty
    // set both give 0 instead of a division by zero.
    w.Add("colorMul", -3);
    EXPECT_DOUBLE_EQ(w.Share("colorMul"), 0.75);
    EXPECT_DOUBLE_EQ(w.Share("missing"), 0.0);
    EXPECT_DOUBLE_EQ(StageWeights().Share("x"), 0.0);
}

TEST(ReduceBoxed, InPlaceTruncatesAndWeightsByAlpha)
{
    // 5 x 3 pixels of 2 channels, blocks 2 x 2: partial last column and row.
    std::vector<uint8_t> buf(5 * 3 * 2);
    for (size_t i = 0; i < buf.size(); ++i)
        buf[i] = uint8_t(i * 10);
    // The reduction overwrites its input, so expectations are computed from a copy. The pattern
    // also wraps from index 26 on, where 260 is stored as 4.
    const auto orig = buf;
    std::vector<double> s;
    // Results keep the original row stride: block (bx, by) lands at pixel by * 5 + bx, not in a
    // tightly packed 3 x 2 image. Partial blocks divide by the pixels they really have, so the
    // last column gives (90 + 190) / 2 = 140.
    reduceBoxedInPlace<uint8_t>(2, 2, 5, 3, buf.data(), s, 2);
    auto px = [&](int x, int y, int c) { return unsigned(orig[size_t(y * 5 + x) * 2 + c]); };
    EXPECT_EQ(buf[0], (px(0, 0, 0) + px(1, 0, 0) + px(0, 1, 0) + px(1, 1, 0)) / 4);
    EXPECT_EQ(buf[2 * 2 + 1], (px(4, 0, 1) + px(4, 1, 1)) / 2);                 // partial column
    EXPECT_EQ(buf[size_t(1 * 5 + 2) * 2], (px(4, 2, 0)));                       // corner block
    EXPECT_EQ(buf[size_t(1 * 5 + 0) * 2 + 1], (px(0, 2, 1) + px(1, 2, 1)) / 2); // partial row

    // Weighted: a transparent pixel does not pull the colour.
    std::vector<float> col = {1.0f, 0.0f, 0.5f, 0.5f}, alpha = {1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<double> s2;
    // Only the first pixel has weight, so the result is 1.0 / 1.0 = 1; a plain mean of the four
    // colours would be 0.5.
    reduceBoxedWeighted<float>(2, 2, 2, 2, col.data(), s, alpha.data(), s2, 1);
    EXPECT_FLOAT_EQ(col[0], 1.0f);
    std::vector<float> clear = {0.2f, 0.4f}, none = {0.0f, 0.0f};
    reduceBoxedWeighted<float>(2, 1, 2, 1, clear.data(), s, none.data(), s2, 1);
    EXPECT_FLOAT_EQ(clear[0], 0.0f); // alpha sum below 1e-5: divided by 1
}

TEST(TransformPlane, IdentityReproducesSourceAndEmptyRectsDoNothing)
{
    const int w = 150, h = 100;
    const auto img = makeImage(w, h, 4, 3);
    const PixelPlane src = planeOf(kRgb, w, h, img);
    PixelPlane dst(kRgb, kChannelU8, QSize(w, h));
    ASSERT_TRUE(transformPlane<uint8_t>(src, dst, Rect(0, 0, w, h), PerspectiveMatrix()));
    const auto out = pixelsOf(dst);
    for (size_t i = 0; i < out.size(); ++i) {
        if (i % 4 != 3) {
            ASSERT_EQ(out[i], img[i]) << i;
        }
    }
    PixelPlane untouched(kRgb, kChannelU8, QSize(w, h));
    // An empty rectangle and, below, one wholly right of the 150-pixel plane count as success,
    // since false is the answer to a cancel. The loop then looks for colour values that a
    // transform would have left behind.
    EXPECT_TRUE(transformPlane<uint8_t>(src, untouched, Rect(10, 10, 10, 50), PerspectiveMatrix()));
    EXPECT_TRUE(transformPlane<uint8_t>(src, untouched, Rect(200, 0, 300, 50), PerspectiveMatrix()));
    for (uint8_t v : pixelsOf(untouched))
        ASSERT_TRUE(v == 0 || v == 255);

    // With alpha on both sides: pixels of alpha 0 keep alpha 0 and the
    // destination's previous colour.
    auto rgba = withAlphaHoles(img, w, h);
    const PixelPlane srcA = planeOf(kRgba, w, h, rgba);
    PixelPlane dstA(kRgba, kChannelU8, QSize(w, h));
    const uint8_t prev = 77;
    // A known colour is laid down first, so that a skipped pixel (still 77) can be told from a
    // written one.
    for (int id : {2, 3, 4})
        fillRect(*dstA.GetChannelForWrite(id), dstA.Bounds(), &prev);
    ASSERT_TRUE(transformPlane<uint8_t>(srcA, dstA, Rect(0, 0, w, h), PerspectiveMatrix()));
    const auto outA = pixelsOf(dstA);
    for (size_t i = 0; i < outA.size(); i += 4) {
        ASSERT_EQ(outA[i + 3], rgba[i + 3]);
        if (rgba[i + 3] == 0)
            ASSERT_EQ(outA[i], 77);
        else
            ASSERT_EQ(outA[i], rgba[i]);
    }
}

TEST(TransformPlane, RotationMatchesDoubleReferenceInTheInterior)
{
    const int w = 200, h = 160;
    const auto img = makeSmoothImage(w, h, 4, 5);
    const PixelPlane src = planeOf(kRgb, w, h, img);
    for (bool perspective : {false, true}) {
        SCOPED_TRACE(perspective ? "perspective" : "affine");
        PerspectiveMatrix P = rotationAbout(17, 100, 80, 0.8);
        if (perspective) {
            // Over this plane w = 1 + 0.0004 x - 0.0002 y stays between about 0.97 and 1.08, so
            // the mapping never folds and each destination pixel has one source position.
            P.m13 = 0.0004;
            P.m23 = -0.0002;
        }
        PixelPlane dst(kRgb, kChannelU8, QSize(w, h));
        ASSERT_TRUE(transformPlane<uint8_t>(src, dst, Rect(0, 0, w, h), P));
        const auto out = pixelsOf(dst);
        int compared = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Pixel centres lie at half coordinates: the centre is mapped, then 0.5 is taken
                // off to get back to pixel indices, where a whole number means exactly on a pixel.
                const auto s = P.Map(x + 0.5, y + 0.5);
                const double u = s.x - 0.5, v = s.y - 0.5;
                const int iu = int(std::floor(u)), iv = int(std::floor(v));
                // The 4 x 4 kernel reads columns iu - 1 to iu + 2 and the same span of rows.
                // Positions whose window leaves the source are skipped, because the reference has
                // no border rule; at w = 200 the last usable iu is 197.
                if (iu < 1 || iv < 1 || iu + 2 >= w || iv + 2 >= h)
                    continue;
                for (int c = 0; c < 3; ++c) {
                    double acc = 0;
                    for (int m = 0; m < 4; ++m)
                        for (int k = 0; k < 4; ++k)
                            acc += keysD(iv - 1 + m - v) * keysD(iu - 1 + k - u) *
                                   img[(size_t(iv - 1 + m) * w + iu - 1 + k) * 4 + size_t(c)];
                    const double ref = std::clamp(std::floor(acc + 0.5), 0.0, 255.0);
                    ASSERT_NEAR(out[(size_t(y) * w + x) * 4 + size_t(c)], ref, 1) << x << "," << y;
                }
                ++compared;
            }
        // Guards against a vacuous pass: if the mapping sent most pixels outside, the loop above
        // would compare next to nothing.
        EXPECT_GT(compared, w * h / 2);
    }
}

TEST(TransformPlane, ShrinkingKeepsALinearRampInPlace)
{
    // Box reduction and the cubic kernel both reproduce a linear ramp, so a
    // scale of 1/2 or 1/3 along x must sample the ramp exactly where the
    // destination pixel centre maps.
    const int w = 512, h = 64;
    PixelPlane src(1u << 1, kChannelFloat, QSize(w, h));
    std::vector<float> ramp(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ramp[size_t(y) * w + x] = float(x) / 1024.0f + 0.1f;
    setData(*src.GetChannelForWrite(1), Rect(0, 0, w, h), ramp.data(), unsigned(w * 4));
    for (int f : {2, 3}) {
        SCOPED_TRACE(f);
        PixelPlane dst(1u << 1, kChannelFloat, QSize(w / f, h));
        ASSERT_TRUE(transformPlane<float>(src, dst, dst.Bounds(), PerspectiveMatrix::ScaleTranslate(f, 1, 0, 0)));
        std::vector<float> out(size_t(w / f) * h);
        getData(*dst.GetChannel(1), dst.Bounds(), out.data(), unsigned((w / f) * 4));
        // Eight columns at each end are left out, since the ramp stops being linear at the source
        // border and the kernel would reach across it.
        for (int x = 8; x < w / f - 8; ++x) {
            // For f = 2 and x = 10 this is 10.5 x 2 - 0.5 = 20.5, midway between source pixels 20
            // and 21, the two that the box averages.
            const double centre = (x + 0.5) * f - 0.5; // source pixel coordinate of the centre
            ASSERT_NEAR(out[size_t(30) * (w / f) + x], centre / 1024.0 + 0.1, 2e-5) << x;
        }
    }
}

TEST(TransformPlane, BorderCoverageGoesIntoAlphaOrBlendsOverBackground)
{
    const int w = 100, h = 80;
    std::vector<uint8_t> img(size_t(w) * h * 4);
    for (size_t i = 0; i < img.size(); i += 4) {
        img[i] = 200;
        img[i + 1] = 100;
        img[i + 2] = 50;
        img[i + 3] = 255;
    }
    const PixelPlane src = planeOf(kRgb, w, h, img);
    // Half a pixel to the right: the last destination column is half covered,
    // everything from two columns further on lies outside.
    const PerspectiveMatrix P = PerspectiveMatrix::ScaleTranslate(1, 1, 0.5, 0);
    PixelPlane withAlpha(kRgba, kChannelU8, QSize(w + 4, h));
    ASSERT_TRUE(transformPlane<uint8_t>(src, withAlpha, withAlpha.Bounds(), P));
    const auto a = pixelsOf(withAlpha);
    auto at = [&](const std::vector<uint8_t>& v, int W, int x, int y, int c) { return v[(size_t(y) * W + x) * 4 + c]; };
    EXPECT_EQ(at(a, w + 4, 50, 40, 3), 255);
    EXPECT_EQ(at(a, w + 4, 50, 40, 0), 200);
    EXPECT_EQ(at(a, w + 4, w - 1, 40, 3), 128); // 255 x 0.5, rounded
    // Colour stays at full strength at the border: the coverage is carried by alpha alone, and
    // darkening the colour as well would count it twice.
    EXPECT_EQ(at(a, w + 4, w - 1, 40, 0), 200);
    EXPECT_EQ(at(a, w + 4, w + 2, 40, 3), 0);

    PixelPlane noAlpha(kRgb, kChannelU8, QSize(w + 4, h));
    const uint8_t bg[3] = {0, 10, 20};
    ASSERT_TRUE(transformPlane<uint8_t>(src, noAlpha, noAlpha.Bounds(), P, nullptr, bg));
    const auto b = pixelsOf(noAlpha);
    EXPECT_EQ(at(b, w + 4, w - 1, 40, 0), 100); // half of 200 over 0
    EXPECT_EQ(at(b, w + 4, w - 1, 40, 2), 35);  // half of 50 over 20
    EXPECT_EQ(at(b, w + 4, w + 2, 40, 1), 10);  // background beyond the source
    // Without background values the full value shows.
    PixelPlane white(kRgb, kChannelU8, QSize(w + 4, h));
    ASSERT_TRUE(transformPlane<uint8_t>(src, white, white.Bounds(), P));
    EXPECT_EQ(at(pixelsOf(white), w + 4, w + 2, 40, 0), 255);
}

TEST(TransformPlane, UniformAndTransparentSourcesTakeTheShortcuts)
{
    const int w = 384, h = 256;
    std::vector<uint8_t> img(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &img[(size_t(y) * w + x) * 4];
            // The split at 192 is a multiple of the 64-pixel tile width, so no tile mixes the two
            // halves; tile (1, 1) is uniform in colour and alpha.
            const bool left = x < 192;
            p[0] = left ? 90 : uint8_t(x);
            p[1] = left ? 91 : uint8_t(y);
            p[2] = 92;
            p[3] = left ? 255 : 0; // the right half is fully transparent
        }
    const PixelPlane src = planeOf(kRgba, w, h, img);
    PixelPlane dst(kRgba, kChannelU8, QSize(w, h));
    const uint8_t prev = 33;
    fillRect(*dst.GetChannelForWrite(2), dst.Bounds(), &prev);
    ASSERT_TRUE(transformPlane<uint8_t>(src, dst, dst.Bounds(), PerspectiveMatrix::ScaleTranslate(1, 1, 0, 0)));
    DataChannel probe(QSize(64, 64), kChannelU8);
    const uint8_t v90 = 90, v255 = 255;
    fillRect(probe, probe.bounds(), &v90);
    const DataChannel* r = dst.GetChannel(2);
    // Tiles are compared here, not pixels: correct values alone would not show that the shortcut
    // was taken.
    EXPECT_EQ(r->tileAt(r->tileIndex(1, 1)), probe.tileAt(0)); // uniform opaque tile shared
    fillRect(probe, probe.bounds(), &v255);
    const DataChannel* a = dst.GetChannel(13);
    EXPECT_EQ(a->tileAt(a->tileIndex(1, 1)), probe.tileAt(0));
    // A transparent tile keeps the initial state: alpha 0, previous colour.
    const auto out = pixelsOf(dst);
    EXPECT_EQ(out[(size_t(100) * w + 300) * 4 + 3], 0);
    // The source holds uint8_t(300) = 44 in red here, so 33 proves that the hidden colour was not
    // copied.
    EXPECT_EQ(out[(size_t(100) * w + 300) * 4 + 0], 33);
}

TEST(TransformPlane, OpaqueAlphaBehavesLikeNoAlphaAndCancelStops)
{
    const int w = 180, h = 130;
    auto img = makeSmoothImage(w, h, 4, 9);
    for (size_t i = 3; i < img.size(); i += 4)
        img[i] = 255;
    const PixelPlane withA = planeOf(kRgba, w, h, img), without = planeOf(kRgb, w, h, img);
    // At scale 1.7 the destination corners map outside the source, so the comparison of the two
    // results covers border and background pixels too.
    const PerspectiveMatrix P = rotationAbout(-25, 90, 65, 1.7);
    PixelPlane d1(kRgb, kChannelU8, QSize(w, h)), d2(kRgb, kChannelU8, QSize(w, h));
    ASSERT_TRUE(transformPlane<uint8_t>(withA, d1, d1.Bounds(), P));
    ASSERT_TRUE(transformPlane<uint8_t>(without, d2, d2.Bounds(), P));
    EXPECT_EQ(pixelsOf(d1), pixelsOf(d2));

    ProgressData progress;
    // Cancelling before the call makes the outcome independent of timing. Only the return value is
    // checked, and d3 is then reused as the target of a full run.
    progress.SetCanceled(true);
    PixelPlane d3(kRgb, kChannelU8, QSize(w, h));
    EXPECT_FALSE(transformPlane<uint8_t>(without, d3, d3.Bounds(), P, &progress));
    // Not cancelled: the whole rectangle is reported.
    ProgressData p2;
    ASSERT_TRUE(transformPlane<uint8_t>(without, d3, d3.Bounds(), P, &p2));
    EXPECT_NEAR(p2.Fraction(), 1.0, 1e-9);
}

TEST(TransformPlane, AlphaOnlyPlanesCarryCoverage)
{
    const int w = 90, h = 70;
    PixelPlane src(1u << 13, kChannelU8, QSize(w, h)), dst(1u << 13, kChannelU8, QSize(w, h));
    std::vector<uint8_t> a(size_t(w) * h);
    // As 37 is odd, each run of 256 pixels goes through every byte value once, so fully
    // transparent, partial and opaque alpha must all survive the identity unchanged.
    for (size_t i = 0; i < a.size(); ++i)
        a[i] = uint8_t((i * 37) % 256);
    setData(*src.GetChannelForWrite(13), Rect(0, 0, w, h), a.data(), unsigned(w));
    ASSERT_TRUE(transformPlane<uint8_t>(src, dst, dst.Bounds(), PerspectiveMatrix()));
    std::vector<uint8_t> out(a.size());
    getData(*dst.GetChannel(13), Rect(0, 0, w, h), out.data(), unsigned(w));
    EXPECT_EQ(out, a);
}
