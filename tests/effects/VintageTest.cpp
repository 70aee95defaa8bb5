// Vintage: the worked shapes, the mirrored quadrant against the direct
// computation, the mask against a plain double-precision loop over every
// pixel, coloured and transparent runs at every depth, and the refusals.
#include "datastorage/DataChannel.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Simd.h"
#include "effects/framework/FilterRegistry.h"
#include "effects/group2/VintageMask.h"
#include "effects/group2/f30_Vintage.h"
#include "effects/support/CalcThread.h"
#include "tests/effects/FrameRunUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace FrameRun;
using namespace Zorpa::Effects;

namespace {

// Checks the vignette in two stages: first the 16-bit mask, where 0 leaves a pixel alone and 65535
// applies the full effect, and then complete runs of the effect. The mask can be built mirrored,
// directly, with or without vector code, or as a quadrant that is expanded into rows later, and
// ReadMask turns each variant into a plain array so they can be compared value by value.
// ReferenceMask computes the same value independently in double precision. The run tests pass
// parameters as name and value lists and look at corners, centre, alpha and depth, and at the
// cases that must fail.
std::vector<uint16_t> ReadMask(const DataChannel& m)
{
    std::vector<uint16_t> v(size_t(m.width()) * size_t(m.height()));
    // The row stride is in bytes, two for each value, so the rows are packed and pixel x, y is
    // found at y * width + x.
    getData(m, m.bounds(), v.data(), unsigned(m.width()) * 2u);
    return v;
}

// The vignette value of one pixel straight from the definition, in double
// precision, with no tiles, tables or mirroring.
double ReferenceMask(const VintageSettings& set, int W, int H, int x, int y)
{
    // The settings are percentages; a size of 50 gives t = 0.5, which leaves the radii unscaled.
    const double t = set.size / 100.0, r = set.rndss / 100.0, f = set.feather / 100.0;
    const double hx = W * 0.5, hy = H * 0.5;
    // A shift of 100 moves the centre by half a side, onto the picture's edge. Rows count
    // downwards, so a positive shiftY is subtracted and moves the centre up.
    const double cx = W * 0.5 + set.shiftX / 100.0 * hx, cy = H * 0.5 - set.shiftY / 100.0 * hy;
    double rx = hx, ry = hy, p = 2;
    // Negative roundness raises the exponent from 2, an ellipse, up to 10 at -100, which is close
    // to a rectangle. Positive roundness keeps the exponent and draws the radii together: for 400
    // x 300 at 100, d = 25 turns 200 and 150 into 175 and 175, a circle.
    if (r < 0)
        p = 2 - 8 * r;
    else if (r > 0) {
        const double d = (rx - ry) * 0.5 * r;
        rx -= d;
        ry += d;
    }
    // A larger size means a smaller clear area: at 100 the factor is 0.75 and at 1 it is 1.245, so
    // a radius of 200 becomes 150 or 249.
    if (t != 0.5) {
        rx *= (0.5 - t) * 0.5 + 1;
        ry *= (0.5 - t) * 0.5 + 1;
    }
    // The band reaches at least one pixel to either side of the shape, even with a feather of 0.
    // Outer minus inner radius is therefore never below 2, and the divisions further down cannot
    // be by zero.
    const double rxi = std::min(rx - 1, (1 - f) * rx), ryi = std::min(ry - 1, (1 - f) * ry);
    const double rxo = std::max(rx + 1, (1 + f) * rx), ryo = std::max(ry + 1, (1 + f) * ry);
    const double A = std::pow(std::fabs(x + 0.5 - cx), p), B = std::pow(std::fabs(y + 0.5 - cy), p);
    if (A / std::pow(rxo, p) + B / std::pow(ryo, p) >= 1)
        return 65535;
    // At full feather the inner radii are 0 and these quotients become infinite or NaN. Neither is
    // <= 1, so the pixel goes on to the ramp, as it should.
    if (A / std::pow(rxi, p) + B / std::pow(ryi, p) <= 1)
        return 0;
    // The radius of the shape through the pixel, as a fraction of the band.
    const double e = std::pow(A / std::pow(rx, p) + B / std::pow(ry, p), 1 / p); // 1 on the shape
    double v;
    // This compares |dx| / rx with |dy| / ry without dividing, to pick the axis the pixel lies
    // closer to. The choice matters for thin bands: with the one-pixel minimum, the band is a
    // different fraction of rx than of ry.
    if (std::fabs(x + 0.5 - cx) * ry >= std::fabs(y + 0.5 - cy) * rx)
        v = (e * rx - rxi) / (rxo - rxi);
    else
        v = (e * ry - ryi) / (ryo - ryi);
    v = std::min(1.0, std::max(0.0, v));
    // The cubic starts and ends with slope 0, so the band joins the clear and the full area
    // without a visible edge: v = 0.25 gives 0.15625, and 0.5 stays 0.5.
    return (3 * v * v - 2 * v * v * v) * 65535;
}

std::unique_ptr<filterBase> MakeVintage() { return std::unique_ptr<filterBase>(CreateNamedFilter(22)); }

} // namespace

TEST(VintageShape, WorkedValues)
{
    struct Case
    {
        VintageSettings s;
        int W, H;
        float cx, cy, p, rx, ry, rxi, ryi, rxo, ryo;
    };
    // The settings are size, roundness, feather, then the shift in x and y. With a feather of 35
    // the inner and outer radii are 0.65 and 1.35 times the shape's, so 200 gives 130 and 270;
    // with 0 the one-pixel minimum gives 199 and 201. A shift of 50, 50 puts the centre at 200 +
    // 100 = 300 and 150 - 75 = 75.
    const Case cases[] = {
        {{}, 400, 300, 200, 150, 2, 200, 150, 130, 97.5f, 270, 202.5f},
        {{50, 100, 35, 0, 0}, 400, 300, 200, 150, 2, 175, 175, 113.75f, 113.75f, 236.25f, 236.25f},
        {{50, -100, 35, 0, 0}, 400, 300, 200, 150, 10, 200, 150, 130, 97.5f, 270, 202.5f},
        {{100, 0, 35, 0, 0}, 400, 300, 200, 150, 2, 150, 112.5f, 97.5f, 73.125f, 202.5f, 151.875f},
        {{1, 0, 35, 0, 0}, 400, 300, 200, 150, 2, 249, 186.75f, 161.85f, 121.3875f, 336.15f, 252.1125f},
        {{50, 0, 0, 0, 0}, 400, 300, 200, 150, 2, 200, 150, 199, 149, 201, 151},
        {{50, 0, 35, 50, 50}, 400, 300, 300, 75, 2, 200, 150, 130, 97.5f, 270, 202.5f},
        {{50, 0, 35, -100, -100}, 400, 300, 0, 300, 2, 200, 150, 130, 97.5f, 270, 202.5f},
    };
    for (const Case& c : cases) {
        const VintageShape s = VintageShape::Make(c.s, c.W, c.H);
        SCOPED_TRACE(testing::Message() << "size " << c.s.size << " rndss " << c.s.rndss << " feather " << c.s.feather
                                        << " shift " << c.s.shiftX);
        EXPECT_FLOAT_EQ(s.cx, c.cx);
        EXPECT_FLOAT_EQ(s.cy, c.cy);
        EXPECT_FLOAT_EQ(s.p, c.p);
        EXPECT_FLOAT_EQ(s.rx, c.rx);
        EXPECT_FLOAT_EQ(s.ry, c.ry);
        EXPECT_NEAR(s.rxi, c.rxi, 1e-3);
        EXPECT_NEAR(s.ryi, c.ryi, 1e-3);
        EXPECT_NEAR(s.rxo, c.rxo, 1e-3);
        EXPECT_NEAR(s.ryo, c.ryo, 1e-3);
    }
    // The percentage is scaled to 255 and rounded: 127.5 gives 128 and 2.55 gives 3.
    EXPECT_EQ(VintageOpacityByte(50), 128);
    EXPECT_EQ(VintageOpacityByte(100), 255);
    EXPECT_EQ(VintageOpacityByte(1), 3);
}

TEST(VintageMask, MirroredQuadrantEqualsDirectComputation)
{
    struct Case
    {
        int W, H;
        VintageSettings s;
    };
    // No case has a shift, since only a centred shape can be mirrored. Odd sides matter because
    // their middle column or row is its own mirror image and must be neither lost nor doubled.
    const Case cases[] = {
        {400, 300, {}},
        {401, 299, {}},
        {129, 130, {}},
        {257, 1001, {50, -60, 35, 0, 0}},
        {640, 480, {50, 40, 80, 0, 0}},
        {333, 222, {50, 0, 0, 0, 0}},
        {700, 200, {100, 100, 100, 0, 0}},
        {300, 300, {1, -100, 35, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.W << "x" << c.H << " rndss " << c.s.rndss << " feather " << c.s.feather);
        DataChannel mirrored(QSize(c.W, c.H), kChannelU16), direct(QSize(c.W, c.H), kChannelU16);
        // The third argument allows mirroring; with false the whole mask is computed directly.
        ASSERT_TRUE(BuildVintageMask(mirrored, c.s, true, nullptr));
        ASSERT_TRUE(BuildVintageMask(direct, c.s, false, nullptr));
        const std::vector<uint16_t> a = ReadMask(mirrored), b = ReadMask(direct);
        int worst = 0;
        for (size_t i = 0; i < a.size(); ++i)
            worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
        // No tolerance is needed: pixels x and W - 1 - x are equally far from a centred shape's
        // middle, so both ways must give the same number.
        EXPECT_EQ(worst, 0);
    }
}

// The vector rows of squared shapes give the per-pixel rule's values: shapes
// squarer and rounder, feathers from none to full, off-centre (no mirror),
// widths around the vector width and tiles cut by the picture's edge.
TEST(VintageMask, VectorRowsGiveThePerPixelValues)
{
    using namespace Zorpa::DataStorage;
    if (DetectSimdLevel() < kSimdAvx2)
        GTEST_SKIP() << "no AVX2 on this processor";
    struct Case
    {
        int W, H;
        VintageSettings s;
    };
    const Case cases[] = {
        {400, 300, {}},
        {401, 299, {50, 40, 80, 0, 0}},
        {517, 389, {80, 70, 60, -30, 20}},
        {9, 700, {50, 0, 0, 0, 0}},
        {700, 13, {100, 100, 100, 0, 0}},
        {260, 190, {1, 0, 35, 10, -90}},
        {300, 300, {50, -40, 35, 0, 0}}, // not squared: the rule per pixel on both paths
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.W << "x" << c.H << " size " << c.s.size << " rndss " << c.s.rndss);
        DataChannel scalar(QSize(c.W, c.H), kChannelU16), vector(QSize(c.W, c.H), kChannelU16);
        {
            // The object forces the level only while it lives. The braces end it before the vector
            // build starts, so the two settings never overlap.
            ScopedSimdLevel off(kSimdNone);
            ASSERT_TRUE(BuildVintageMask(scalar, c.s, true, nullptr));
        }
        {
            ScopedSimdLevel on(kSimdAvx2);
            ASSERT_TRUE(BuildVintageMask(vector, c.s, true, nullptr));
        }
        // The values must be identical, so that a picture does not depend on the processor it was
        // made on.
        EXPECT_EQ(ReadMask(scalar), ReadMask(vector));
    }
}

// The mask in runs of rows from the quadrant alone: every run of rows,
// whether in the upper half, the lower half or across the middle (odd and
// even sides, runs off the tile grid, one row, the last rows), has the
// values of the whole mirrored mask.
TEST(VintageMask, RowsFromTheQuadrantEqualTheMirroredMask)
{
    struct Case
    {
        int W, H;
        VintageSettings s;
    };
    const Case cases[] = {{401, 299, {}}, {400, 300, {50, -60, 35, 0, 0}}, {129, 1001, {50, 40, 80, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.W << "x" << c.H);
        // A quadrant describes the mask only when the shape is centred, so this condition has to
        // hold before the quadrant is built and expanded.
        ASSERT_TRUE(VintageMaskMirrors(c.s, c.W, c.H, true));
        DataChannel whole(QSize(c.W, c.H), kChannelU16), quadrant(QSize(c.W, c.H), kChannelU16);
        ASSERT_TRUE(BuildVintageMask(whole, c.s, true, nullptr));
        ASSERT_TRUE(BuildVintageMaskQuadrant(quadrant, c.s, nullptr));
        const std::vector<uint16_t> want = ReadMask(whole);
        // Rounded up, so with an odd height the middle row counts as part of the upper half: 299
        // gives 150 and rows 0 to 149.
        const int middle = (c.H + 1) / 2;
        const std::pair<int, int> runs[] = {{0, c.H},        {0, 64},      {64, 128}, {middle - 30, 61}, {middle, 512},
                                            {middle - 1, 1}, {c.H - 7, 7}, {37, 100}, {c.H - 100, 512}};
        for (auto [y0, n] : runs) {
            // The channel is n rows high even when the run passes the bottom of the picture. For
            // height 299 the run of 512 from row 150 has only 149 real rows, so the loop below
            // stops at the picture's height and makes no claim about the rest.
            DataChannel rows(QSize(c.W, n), kChannelU16);
            VintageMaskRows(quadrant, rows, y0);
            const std::vector<uint16_t> got = ReadMask(rows);
            for (int y = y0; y < std::min(c.H, y0 + n); ++y)
                for (int x = 0; x < c.W; ++x)
                    ASSERT_EQ(got[size_t(y - y0) * size_t(c.W) + size_t(x)], want[size_t(y) * size_t(c.W) + size_t(x)])
                        << "rows " << y0 << " + " << n << " at " << x << "," << y;
        }
    }
}

TEST(VintageMask, AgreesWithThePlainDefinitionAtEveryPixel)
{
    struct Case
    {
        int W, H;
        VintageSettings s;
    };
    const Case cases[] = {
        {400, 300, {}},
        {100, 100, {}},
        {400, 300, {50, 0, 35, 50, 50}},
        {517, 389, {80, -70, 60, -30, 20}},
        {300, 500, {20, 60, 10, 0, 0}},
        {260, 190, {50, 0, 0, 0, 0}},
        {190, 260, {100, -100, 100, 10, -90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.W << "x" << c.H << " size " << c.s.size << " rndss " << c.s.rndss);
        DataChannel m(QSize(c.W, c.H), kChannelU16);
        ASSERT_TRUE(BuildVintageMask(m, c.s, true, nullptr));
        const std::vector<uint16_t> got = ReadMask(m);
        int worst = 0, wx = 0, wy = 0;
        for (int y = 0; y < c.H; ++y)
            for (int x = 0; x < c.W; ++x) {
                const int d = std::abs(int(got[size_t(y) * size_t(c.W) + size_t(x)]) -
                                       int(std::lround(ReferenceMask(c.s, c.W, c.H, x, y))));
                // Keeps the largest difference and its place, so a failure reports one position
                // instead of thousands.
                if (d > worst)
                    worst = d, wx = x, wy = y;
            }
        // Single against double precision near the band's edges.
        EXPECT_LE(worst, 2) << "at " << wx << "," << wy;
    }
}

TEST(VintageRun, ColoursTheCornersAndKeepsTheCentre)
{
    const PixelPlane photo = MakePhoto(400, 300, kRgb, kChannelU8);
    auto f = MakeVintage();
    // Empty lists leave the parameters at their defaults, a black vignette at half opacity, which
    // is why the corners are expected at half their value.
    const Result r = RunWithLists(*f, photo, {}, {});
    ASSERT_TRUE(r.ok);
    const std::vector<uint8_t> in = ReadPlane(photo), out = ReadPlane(r.plane);
    // The planes are read as packed RGB bytes, 400 pixels to a row, so this only fits pictures of
    // that width.
    const auto at = [](const std::vector<uint8_t>& v, int x, int y, int c) {
        return int(v[(size_t(y) * 400 + x) * 3 + c]);
    };
    // The centre lies inside the inner shape, so its mask is 0 and it must stay exact. The corner
    // has (199.5 / 270)^2 + (149.5 / 202.5)^2 = 1.09, which is past the outer shape, so the mask
    // is full there.
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(at(out, 200, 150, c), at(in, 200, 150, c));
        for (auto [x, y] : {std::pair{0, 0}, {399, 0}, {0, 299}, {399, 299}})
            EXPECT_NEAR(at(out, x, y, c), at(in, x, y, c) / 2.0, 1.0) << x << "," << y;
    }
    // A red vignette at full opacity: the corners become pure red.
    const Result red = RunWithLists(*f, photo, {"vintageFrameColor", "vintageAmount"}, {QColor(255, 0, 0), 100});
    const std::vector<uint8_t> o2 = ReadPlane(red.plane);
    EXPECT_EQ(at(o2, 0, 0, 0), 255);
    EXPECT_EQ(at(o2, 0, 0, 1), 0);
    EXPECT_EQ(at(o2, 0, 0, 2), 0);
    // Opacity 0 from a list is below the parameter's range: it is taken as
    // the least opacity, 1 %, which leaves the centre as it is.
    const Result none = RunWithLists(*f, photo, {"vintageAmount"}, {0});
    const Result least = RunWithLists(*f, photo, {"vintageAmount"}, {1});
    ASSERT_TRUE(none.ok && least.ok);
    EXPECT_EQ(ReadPlane(none.plane), ReadPlane(least.plane));
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(at(ReadPlane(none.plane), 200, 150, c), at(in, 200, 150, c));
}

TEST(VintageRun, TransparentFadesTheAlphaAtEveryDepth)
{
    struct Case
    {
        int type;
        int amount;
        double cornerAlpha; // of full alpha 1
    };
    // An opacity of 50 % becomes the byte 128, which leaves 127 of 255. At 16 bits that is 127 *
    // 257 = 32639 of 65535, and float uses the same fraction.
    const Case cases[] = {
        {kChannelU16, 50, 32639.0 / 65535.0},   {kChannelU16, 100, 0.0},
        {kChannelU8, 50, 127.0 / 255.0},        {kChannelU8, 100, 0.0},
        {kChannelFloat, 50, 32639.0 / 65535.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " amount " << c.amount);
        PixelPlane photo = MakePhoto(400, 300, kRgba, c.type);
        // Fully opaque alpha.
        const uint8_t one8 = 255;
        DataChannel* a = photo.GetChannelForWrite(kChannelAlpha);
        // The alpha is overwritten before the run because the checks below read the result as the
        // remaining share, which only works from an alpha of exactly 1.
        if (c.type == kChannelU8)
            fillRect(*a, a->bounds(), &one8);
        else
            fillRectMax(*a, a->bounds());
        auto f = MakeVintage();
        const Result r = RunWithLists(*f, photo, {"vintageColorAlpha", "vintageAmount"}, {true, c.amount});
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.plane.GetCommonType(), c.type);
        std::vector<double> alpha(400 * 300);
        // Reading as double brings every depth to the range 0 to 1, so one expected value serves
        // each type.
        getPlaneData(r.plane, r.plane.Bounds(), alpha.data(), 0, PixelFormat(1u << kChannelAlpha, kChannelDouble));
        EXPECT_NEAR(alpha[0], c.cornerAlpha, 1e-6);
        EXPECT_NEAR(alpha[size_t(299) * 400 + 399], c.cornerAlpha, 1e-6);
        EXPECT_EQ(alpha[size_t(150) * 400 + 200], 1.0);
        // The colour channels are untouched.
        const PixelFormat rgb(kRgb, c.type);
        // The colour is compared as raw bytes at its own depth, so even the smallest change by a
        // conversion would show.
        std::vector<uint8_t> before(size_t(400 * 300 * rgb.PixelSize())), after(before.size());
        getPlaneData(photo, photo.Bounds(), before.data(), 0, rgb);
        getPlaneData(r.plane, r.plane.Bounds(), after.data(), 0, rgb);
        EXPECT_EQ(before, after);
    }
}

TEST(VintageRun, ColouredRunsKeepTheSourceDepth)
{
    for (int type : {int(kChannelU8), int(kChannelU16), int(kChannelFloat)}) {
        const PixelPlane photo = MakePhoto(300, 200, kRgba, type);
        auto f = MakeVintage();
        const Result r = RunWithLists(*f, photo, {"vintageAmount"}, {100});
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.plane.GetCommonType(), type);
        // The result must still carry its alpha channel, although only the colour is painted.
        EXPECT_EQ(r.plane.GetChannelMask(kPlaneChannelsMask), kRgba);
        // Black at the corner at full opacity, at the source's own depth.
        std::vector<double> px(4);
        // Reads the single pixel in the top left corner. At full opacity under a full mask nothing
        // of the photo is left, so the zeros are exact.
        getPlaneData(r.plane, Zorpa::Detail::RectT<int>(0, 0, 1, 1), px.data(), 0, PixelFormat(kRgb, kChannelDouble));
        EXPECT_EQ(px[0], 0.0);
        EXPECT_EQ(px[1], 0.0);
        EXPECT_EQ(px[2], 0.0);
    }
}

TEST(VintageRun, RefusesTransparencyWithoutAlphaAndEmptySources)
{
    // The photo has only colour channels, so asking for a transparent vignette cannot be met and
    // the run has to refuse.
    const PixelPlane photo = MakePhoto(50, 40, kRgb, kChannelU8);
    auto f = MakeVintage();
    CalcThread thread;
    thread.SetSilent(true);
    const DataPyramid source(photo);
    PixelPlane dst;
    dst = source;
    const QStringList names{"vintageColorAlpha"};
    const QVariantList values{true};
    EXPECT_FALSE(f->Run(source, dst, &thread, nullptr, true, &names, &values, nullptr));
    // Comparing the whole list also makes sure that the reason is reported once, not several
    // times.
    EXPECT_EQ(thread.Messages(), QStringList{"Image not have alpha channel"});

    const DataPyramid empty;
    PixelPlane none;
    // No thread is passed, so the refusal of an empty source has to work without a place to report
    // to.
    EXPECT_FALSE(f->Run(empty, none, nullptr, nullptr, true, &names, &values, nullptr));

    // The flag is set before the run begins, so the effect has to notice it while working and
    // report failure instead of a half-finished picture.
    ProgressData cancelled;
    cancelled.SetCanceled(true);
    EXPECT_FALSE(RunWithLists(*f, MakePhoto(300, 300, kRgb, kChannelU8), {}, {}, &cancelled).ok);
}
