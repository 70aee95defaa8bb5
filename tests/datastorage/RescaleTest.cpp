// Buffer rescaling against independent references: ImageMagick 6 with the
// same kernels (Keys cubic a = -0.75 for enlargement, exact area averaging
// for -scale) and double-precision direct formulas written here.
#include "datastorage/Progress.h"
#include "datastorage/Rescale.h"
#include "RescaleTestUtil.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <vector>

using namespace Zorpa::DataStorage;
using namespace ResampleTest;

namespace {

// Keeps the first n of every four bytes, in order. With n = 3 this drops alpha, so that the tool
// sees plain colour and weights nothing.
std::vector<uint8_t> channelsOf(const std::vector<uint8_t>& rgba, int n)
{
    std::vector<uint8_t> out(rgba.size() / 4 * size_t(n));
    for (size_t i = 0; i < rgba.size() / 4; ++i)
        for (int c = 0; c < n; ++c)
            out[i * size_t(n) + size_t(c)] = rgba[i * 4 + size_t(c)];
    return out;
}

// ImageMagick run on the RGB part of an RGBA buffer; returns RGB.
std::vector<uint8_t> magickRgb(const std::vector<uint8_t>& rgba, int w, int h, const QStringList& ops, int ow, int oh)
{
    // The directory and both files in it are removed when this object goes out of scope, on the
    // early returns as well.
    QTemporaryDir dir;
    const QString in = dir.filePath("in.pam"), out = dir.filePath("out.pam");
    const std::vector<uint8_t> rgb = channelsOf(rgba, 3);
    EXPECT_TRUE(writePam(in, w, h, 3, rgb.data()));
    QStringList args{in};
    args << ops << out;
    // An empty result marks failure. Callers assert that it is not empty before they compare,
    // since maxDiff needs a full image.
    if (!runTool("convert-im6.q16", args))
        return {};
    int rw = 0, rh = 0, rc = 0;
    std::vector<uint8_t> res;
    EXPECT_TRUE(readPam(out, rw, rh, rc, res));
    EXPECT_EQ(rw, ow);
    EXPECT_EQ(rh, oh);
    if (rc == 3)
        return res;
    ADD_FAILURE() << "unexpected channel count " << rc;
    return {};
}

// The trailing ! makes ImageMagick take the size as given instead of keeping the aspect ratio. b =
// 0 with c = 0.75 is the Keys cubic with a = -0.75, the same kernel as keys().
QStringList keysCubic(int w, int h)
{
    return {"-filter", "Cubic",         "-define", "filter:b=0",
            "-define", "filter:c=0.75", "-resize", QStringLiteral("%1x%2!").arg(w).arg(h)};
}

// The two pieces meet at keys(1) = 0, and keys(0) = 1, keys(2) = 0. A destination pixel that falls
// exactly on a source pixel therefore reproduces it. Between 1 and 2 the weights are negative, so
// results can overshoot the source range.
double keys(double x)
{
    x = std::fabs(x);
    if (x <= 1)
        return (1.25 * x - 2.25) * x * x + 1;
    if (x < 2)
        return ((-0.75 * x + 3.75) * x - 6) * x + 3;
    return 0;
}

// Direct 16-tap bicubic in double precision with clamped taps, optionally
// alpha-weighted: the reference for the separable single-precision pass.
std::vector<uint8_t> directBicubic(const std::vector<uint8_t>& src, int sw, int sh, int dw, int dh, int alphaIndex)
{
    std::vector<uint8_t> dst(size_t(dw) * dh * 4);
    auto pos = [](int d, int s, int D) {
        // Maps pixel centres, not corners. Going from 4 to 8, destination 0 lands on 0.5 * 4 / 8 -
        // 0.5 = -0.25, which is pinned to 0; destination 3 lands on 1.25. Because the result is
        // never negative, the int casts below act as floor.
        const double p = (d + 0.5) * s / D - 0.5;
        return p < 0 ? 0.0 : p;
    };
    for (int y = 0; y < dh; ++y) {
        const double py = pos(y, sh, dh);
        const int ky = int(py);
        const double ty = py - ky;
        for (int x = 0; x < dw; ++x) {
            const double px = pos(x, sw, dw);
            const int kx = int(px);
            const double tx = px - kx;
            double acc[4] = {};
            for (int m = 0; m < 4; ++m)
                for (int n = 0; n < 4; ++n) {
                    // Tap m reads source row ky - 1 + m, which lies m - 1 - ty rows from the
                    // sample point; m = 1 is row ky itself. Columns work the same way with n and
                    // tx.
                    const double wgt = keys(m - 1 - ty) * keys(n - 1 - tx);
                    // Taps beyond the image repeat the edge pixel and keep their weight, so the
                    // weights still sum to 1 and a flat image stays flat up to its border.
                    const int yy = std::clamp(ky - 1 + m, 0, sh - 1), xx = std::clamp(kx - 1 + n, 0, sw - 1);
                    const uint8_t* p = &src[(size_t(yy) * sw + xx) * 4];
                    for (int c = 0; c < 4; ++c) {
                        // Alpha collects its plain weighted sum, while colour collects colour
                        // times alpha and is divided by the alpha sum afterwards. Transparent
                        // pixels thus add nothing to the colour.
                        if (alphaIndex >= 0)
                            acc[c] += c == alphaIndex ? wgt * p[alphaIndex] : wgt * p[c] * p[alphaIndex];
                        else
                            acc[c] += wgt * p[c];
                    }
                }
            uint8_t* o = &dst[(size_t(y) * dw + x) * 4];
            // Rounds half up, then limits to a byte, which is needed because the negative lobes
            // can push a sum below 0 or above 255.
            auto q = [](double v) { return uint8_t(std::clamp(std::floor(v + 0.5), 0.0, 255.0)); };
            if (alphaIndex >= 0) {
                // The negative lobes can also take the alpha sum below 0. Colour is divided only
                // where the sum exceeds 1e-5; below that it is set to 0, which avoids dividing by
                // almost nothing.
                const double u = std::max(0.0, acc[alphaIndex]);
                for (int c = 0; c < 4; ++c)
                    o[c] = c == alphaIndex ? q(u) : (u > 1e-5 ? q(acc[c] / u) : 0);
            } else {
                for (int c = 0; c < 4; ++c)
                    o[c] = q(acc[c]);
            }
        }
    }
    return dst;
}

} // namespace

TEST(RescaleBicubicTable, MapsCentresAndSumsToOne)
{
    // Enlarging by 2: destination 0 sits on source 0 (pinned), 1, 2, 3 at
    // source 0.25, 0.75, 1.25.
    const auto t = makeBicubicTable(4, 8);
    ASSERT_EQ(t.size(), 8u);
    EXPECT_EQ(t[0].k, 0);
    EXPECT_FLOAT_EQ(t[0].w1, 1.0f);
    EXPECT_FLOAT_EQ(t[0].w0, 0.0f);
    EXPECT_FLOAT_EQ(t[0].w2, 0.0f);
    EXPECT_FLOAT_EQ(t[0].w3, 0.0f);
    EXPECT_TRUE(t[0].edge);
    // Destination 1 sits at 1.5 * 4 / 8 - 0.5 = 0.25, so k is 0 and w1, the weight of source k, is
    // keys(0.25), about 0.879. Destination 3 sits at 1.25, so k is 1 and w2, the weight of source
    // k + 1, is keys(0.75), about 0.262.
    EXPECT_EQ(t[1].k, 0);
    EXPECT_NEAR(t[1].w1, keys(0.25), 1e-6);
    EXPECT_EQ(t[3].k, 1);
    EXPECT_NEAR(t[3].w2, keys(0.75), 1e-6);
    EXPECT_FALSE(t[3].edge);
    EXPECT_TRUE(t[7].edge);
    for (auto [s, d] : {std::pair{4, 8}, {100, 37}, {37, 100}, {1, 5}, {1000, 999}})
        for (const BicubicTap& tap : makeBicubicTable(s, d)) {
            EXPECT_NEAR(tap.w0 + tap.w1 + tap.w2 + tap.w3, 1.0f, 1e-5f);
            // The taps read sources k - 1 to k + 2. They all lie inside only for 1 <= k <= s - 3,
            // and edge must mark every other entry. With s = 4 only k = 1 is free of it.
            EXPECT_EQ(tap.edge, tap.k < 1 || tap.k >= s - 2);
        }
    EXPECT_TRUE(makeBicubicTable(0, 5).empty());
}

TEST(RescaleBicubic, EnlargementMatchesImageMagickKeysCubic)
{
    struct Case
    {
        int sw, sh, dw, dh;
    };
    for (const Case c :
         {Case{37, 23, 100, 61}, Case{120, 80, 150, 100}, Case{64, 64, 128, 128}, Case{50, 40, 51, 90}}) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh);
        const auto src = makeSmoothImage(c.sw, c.sh, 4, 7);
        std::vector<uint8_t> dst(size_t(c.dw) * c.dh * 4, 0);
        rescaleBicubic<uint8_t, 4>(dst.data(), c.dw, c.dh, src.data(), c.sw, c.sh, nullptr, false, -1);
        const auto ref = magickRgb(src, c.sw, c.sh, keysCubic(c.dw, c.dh), c.dw, c.dh);
        ASSERT_FALSE(ref.empty());
        // ImageMagick renormalises its taps at the image border where we
        // repeat the edge pixel: compare away from a border of two source
        // pixels.
        const int border = 2 * ((std::max(c.dw / c.sw, c.dh / c.sh)) + 1) + 1;
        // For 37 x 23 to 100 x 61 the integer ratio is 2, so the border is 2 * (2 + 1) + 1 = 7
        // pixels; two source pixels cover about 5.4 there. Adding 1 to the truncated ratio keeps
        // the border wide enough.
        EXPECT_LE(maxDiff(channelsOf(dst, 3), ref, c.dw, c.dh, 3, border), 1);
    }
}

TEST(RescaleBicubic, MatchesDirectDoubleReferenceWithAndWithoutAlpha)
{
    struct Case
    {
        int sw, sh, dw, dh;
        int alpha;
    };
    // The first and last cases shrink by less than two (90 to 60, 100 to 70) and are still held to
    // the bicubic reference, not to an area average. The last one also has alpha in byte 0, so the
    // alpha index cannot be taken as 3.
    for (const Case c :
         {Case{90, 70, 60, 50, -1}, Case{90, 70, 61, 130, 3}, Case{33, 47, 80, 60, 3}, Case{100, 100, 70, 70, 0}}) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh << " alpha "
                                        << c.alpha);
        auto src = withAlpha(makeImage(c.sw, c.sh, 4, 3), c.sw, c.sh);
        if (c.alpha == 0) // alpha in byte 0: move the alpha plane there
            for (size_t i = 0; i < src.size(); i += 4)
                std::swap(src[i], src[i + 3]);
        std::vector<uint8_t> dst(size_t(c.dw) * c.dh * 4, 0);
        rescaleBicubic<uint8_t, 4>(dst.data(), c.dw, c.dh, src.data(), c.sw, c.sh, nullptr, false, c.alpha);
        const auto ref = directBicubic(src, c.sw, c.sh, c.dw, c.dh, c.alpha);
        EXPECT_LE(maxDiff(dst, ref, c.dw, c.dh, 4, 0), 1);
    }
}

TEST(RescaleBicubic, EqualSizeKeepsBytesAndZeroesColourUnderZeroAlpha)
{
    const int w = 70, h = 50;
    const auto src = withAlpha(makeImage(w, h, 4, 11), w, h);
    // The fill of 7 makes bytes that were never written show up in the comparison.
    std::vector<uint8_t> dst(src.size(), 7);
    rescaleBicubic<uint8_t, 4>(dst.data(), w, h, src.data(), w, h, nullptr, false, -1);
    EXPECT_EQ(dst, src);
    // With an alpha index, colour goes through multiplication by alpha and division again even at
    // equal size. That is why zero alpha wipes the colour and other pixels may be off by 1, while
    // alpha itself must stay exact.
    rescaleBicubic<uint8_t, 4>(dst.data(), w, h, src.data(), w, h, nullptr, false, 3);
    int transparent = 0;
    for (size_t i = 0; i < src.size(); i += 4) {
        if (src[i + 3] == 0) {
            ++transparent;
            EXPECT_EQ(dst[i], 0);
            EXPECT_EQ(dst[i + 1], 0);
            EXPECT_EQ(dst[i + 2], 0);
            EXPECT_EQ(dst[i + 3], 0);
        } else {
            // colour x alpha / alpha may be off by rounding only
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(dst[i + size_t(c)], src[i + size_t(c)], c == 3 ? 0 : 1);
        }
    }
    // Without enough transparent pixels the zero checks above would pass without testing anything.
    EXPECT_GT(transparent, 100);
}

TEST(RescaleBicubic, ChoosesBoxAreaOrTwoStagePathByRatio)
{
    // Box reduction: every byte is (sum of the block + n/2) / n exactly.
    {
        const auto src = makeImage(100, 100, 4, 5);
        std::vector<uint8_t> dst(50 * 50 * 4, 0), d2(50 * 100 * 4, 0);
        rescaleBicubic<uint8_t, 4>(dst.data(), 50, 50, src.data(), 100, 100, nullptr, false, 3);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 50; ++x)
                for (int c = 0; c < 4; ++c) {
                    unsigned s = 0;
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx)
                            s += src[(size_t(2 * y + dy) * 100 + 2 * x + dx) * 4 + c];
                    // Adding half the divisor rounds to nearest, halves upwards: a sum of 10 gives
                    // 12 / 4 = 3 for a mean of 2.5. Every byte is a plain block mean, although
                    // alpha index 3 was passed.
                    ASSERT_EQ(dst[(size_t(y) * 50 + x) * 4 + c], (s + 2) / 4) << x << "," << y;
                }
        const auto box = magickRgb(src, 100, 100, {"-filter", "Box", "-resize", "50x50!"}, 50, 50);
        ASSERT_FALSE(box.empty());
        EXPECT_LE(maxDiff(channelsOf(dst, 3), box, 50, 50, 3, 0), 1);
        // Width exactly half, height kept: still the box reduction (1 x 2 blocks).
        rescaleBicubic<uint8_t, 4>(d2.data(), 50, 100, src.data(), 100, 100, nullptr, false, -1);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 50; ++x) {
                const unsigned s = src[(size_t(y) * 100 + 2 * x) * 4] + src[(size_t(y) * 100 + 2 * x + 1) * 4];
                ASSERT_EQ(d2[(size_t(y) * 50 + x) * 4], (s + 1) / 2);
            }
    }
    // 101 x 100 -> 50 x 50: the area average does the whole job.
    {
        const auto src = makeImage(101, 100, 4, 6);
        std::vector<uint8_t> dst(50 * 50 * 4, 0);
        rescaleBicubic<uint8_t, 4>(dst.data(), 50, 50, src.data(), 101, 100, nullptr, false, -1);
        // 101 / 50 is not a whole number, so blocks of equal size cannot cover the width and
        // source columns are shared between neighbours by their overlap.
        EXPECT_LE(maxDiff(dst, exactArea(src, 101, 100, 50, 50, -1), 50, 50, 4, 0), 1);
        const auto ref = magickRgb(src, 101, 100, {"-scale", "50x50!"}, 50, 50);
        ASSERT_FALSE(ref.empty());
        EXPECT_LE(maxDiff(channelsOf(dst, 3), ref, 50, 50, 3, 0), 1);
    }
    // 400 x 100 -> 100 x 200 and 100 x 100 -> 50 x 120: area reduction of
    // the shrinking axis, then the bicubic pass.
    struct Case
    {
        // iw x ih is the size between the two stages: the shrinking axis already has its final
        // length, the other still has its source length.
        int sw, sh, dw, dh, iw, ih;
    };
    for (const Case c : {Case{400, 100, 100, 200, 100, 100}, Case{100, 100, 50, 120, 50, 100}}) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh);
        const auto src = makeImage(c.sw, c.sh, 4, 8);
        std::vector<uint8_t> dst(size_t(c.dw) * c.dh * 4, 0);
        ProgressData progress;
        rescaleBicubic<uint8_t, 4>(dst.data(), c.dw, c.dh, src.data(), c.sw, c.sh, &progress, false, -1);
        // Both stages report to the same progress object, and together they must come to exactly
        // one whole.
        EXPECT_NEAR(progress.Fraction(), 1.0, 1e-9);
        const auto mid = exactArea(src, c.sw, c.sh, c.iw, c.ih, -1);
        // The reference also runs in two stages and, like exactArea's output, holds bytes in
        // between, so mid is rounded before the bicubic step.
        const auto ref = directBicubic(mid, c.iw, c.ih, c.dw, c.dh, -1);
        EXPECT_LE(maxDiff(dst, ref, c.dw, c.dh, 4, 0), 1);
    }
}

TEST(RescaleSumming, MatchesImageMagickScaleAndExactAreas)
{
    struct Case
    {
        int sw, sh, dw, dh;
    };
    // Besides ordinary ratios, this covers a width that loses one column (300 to 299) with all
    // seven rows merged into one, and equal sizes, where every area is one source pixel.
    for (const Case c : {Case{97, 61, 40, 33}, Case{64, 64, 63, 17}, Case{300, 7, 299, 1}, Case{5, 5, 5, 5}}) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh);
        const auto src = makeImage(c.sw, c.sh, 4, 9);
        std::vector<uint8_t> dst(size_t(c.dw) * c.dh * 4, 0);
        rescaleSumming<uint8_t, 4>(dst.data(), c.dw, c.dh, src.data(), c.sw, c.sh, nullptr, false, -1);
        EXPECT_LE(maxDiff(dst, exactArea(src, c.sw, c.sh, c.dw, c.dh, -1), c.dw, c.dh, 4, 0), 1);
        const auto ref =
            magickRgb(src, c.sw, c.sh, {"-scale", QStringLiteral("%1x%2!").arg(c.dw).arg(c.dh)}, c.dw, c.dh);
        ASSERT_FALSE(ref.empty());
        EXPECT_LE(maxDiff(channelsOf(dst, 3), ref, c.dw, c.dh, 3, 0), 1);
    }
}

TEST(RescaleSumming, WeightsColourByAlphaAndZeroesTransparentAreas)
{
    const int sw = 90, sh = 77, dw = 31, dh = 29;
    const auto src = withAlpha(makeImage(sw, sh, 4, 13), sw, sh);
    std::vector<uint8_t> dst(size_t(dw) * dh * 4, 99);
    rescaleSumming<uint8_t, 4>(dst.data(), dw, dh, src.data(), sw, sh, nullptr, false, 3);
    const auto ref = exactArea(src, sw, sh, dw, dh, 3);
    EXPECT_LE(maxDiff(dst, ref, dw, dh, 4, 0), 1);
    // The transparent top-right corner: alpha 0 and colour 0.
    const uint8_t* p = &dst[(size_t(1) * dw + dw - 2) * 4];
    // p is the pixel in row 1, column 29 of a destination 31 wide. The fill of 99 means that these
    // zeros must have been written.
    EXPECT_EQ(p[3], 0);
    EXPECT_EQ(p[0], 0);
}

TEST(RescaleSumming, InPlaceEqualsSeparateBuffers)
{
    const int sw = 130, sh = 90;
    const auto src = withAlpha(makeImage(sw, sh, 4, 21), sw, sh);
    for (auto [dw, dh] : {std::pair{77, 41}, {65, 45}}) {
        // 65 x 45 is exactly half of 130 x 90, while 77 x 41 gives fractional ratios. The in-place
        // result is packed at the start of the larger buffer, so only the length of sep is
        // compared. Source rows must be read before output overwrites them.
        std::vector<uint8_t> sep(size_t(dw) * dh * 4), inPlace = src;
        rescaleSumming<uint8_t, 4>(sep.data(), dw, dh, src.data(), sw, sh, nullptr, false, 3);
        rescaleSumming<uint8_t, 4>(inPlace.data(), dw, dh, inPlace.data(), sw, sh, nullptr, false, 3);
        EXPECT_TRUE(std::equal(sep.begin(), sep.end(), inPlace.begin()));
    }
    // Box reduction in place, including partial blocks at the edges.
    std::vector<uint8_t> sep(size_t(44) * 30 * 4), inPlace = src;
    // 130 columns in blocks of 3 need 44 output columns, the last one partial; 90 rows make
    // exactly 30.
    reduceBoxed<uint8_t, 4>(sep.data(), 44, 30, src.data(), sw, sh, 3, 3, nullptr);
    reduceBoxed<uint8_t, 4>(inPlace.data(), 44, 30, inPlace.data(), sw, sh, 3, 3, nullptr);
    EXPECT_TRUE(std::equal(sep.begin(), sep.end(), inPlace.begin()));
    // Last column averages 130 - 43 * 3 = 1 source column, the last row 0
    // rows short: block (43, 29) covers 1 x 3 pixels.
    unsigned s = 0;
    for (int y = 87; y < 90; ++y)
        s += src[(size_t(y) * sw + 129) * 4 + 1];
    // Byte 1 of column 129 is summed over rows 87 to 89. The divisor is the 3 pixels really
    // present, not the full 9, and + 1 is half of 3 rounded down.
    EXPECT_EQ(sep[(size_t(29) * 44 + 43) * 4 + 1], (s + 1) / 3);
}

TEST(RescaleBuffers, CancelledProgressLeavesRowsUnwritten)
{
    const auto src = makeImage(64, 64, 4, 1);
    ProgressData progress;
    progress.SetCanceled(true);
    std::vector<uint8_t> dst(size_t(100) * 100 * 4, 42);
    rescaleBicubic<uint8_t, 4>(dst.data(), 100, 100, src.data(), 64, 64, &progress, false, -1);
    // Each job writes at most its first row before it sees the flag.
    size_t untouched = 0;
    // A written byte that happens to be 42 counts as untouched too, which can only raise the count
    // slightly.
    for (uint8_t v : dst)
        untouched += v == 42;
    EXPECT_GT(untouched, dst.size() * 3 / 4);
    std::vector<uint8_t> d2(size_t(40) * 40 * 4, 42);
    rescaleSumming<uint8_t, 4>(d2.data(), 40, 40, src.data(), 64, 64, &progress, false, -1);
    // The area average is held to a stricter rule than the bicubic pass: when cancelled beforehand
    // it may not write a single row.
    EXPECT_TRUE(std::all_of(d2.begin(), d2.end(), [](uint8_t v) { return v == 42; }));
}
