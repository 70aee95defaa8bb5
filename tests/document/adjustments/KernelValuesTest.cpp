// Worked values of the kernels: published examples of each formula, the
// tables' shapes, and the mends (identities of neutral settings, out-of-range
// floats, degenerate settings).
#include "AdjustTestUtil.h"

#include "document/adjustments/ColourAdjustments.h"
#include "document/adjustments/GradientMaps.h"
#include "document/adjustments/PointAdjustments.h"
#include "document/adjustments/ToneTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Zorpa::Document;
using namespace AdjustTest;
using Zorpa::DataStorage::ColorExchange;

namespace {

using Px = std::vector<int>;

// Maps 8-bit (or 16-bit) pixels of a model through the adjustment in place;
// returns the samples.
std::vector<int> MapInts(const Adjustment& a, uint32_t mask, const std::vector<Px>& pixels, int type = -1)
{
    // The same scale divides on the way in and multiplies on the way out. lround is needed because
    // 128 / 255 * 255 may come back just under 128, and a plain cast would then give 127.
    const double s = ScaleOf(type);
    std::vector<double> unit;
    for (const Px& p : pixels)
        for (int v : p)
            unit.push_back(v / s);
    PixelPlane plane = MakePlane(mask, type, int(pixels.size()), 1, unit);
    RunInPlace(a, plane);
    std::vector<int> out;
    for (double v : ReadUnit(plane, mask))
        out.push_back(int(std::lround(v * s)));
    return out;
}

// Float counterpart of MapInts: samples go in and come out unscaled and unrounded, so NaN,
// infinities and values outside 0..1 reach the kernel as given and exact comparison is possible.
std::vector<float> MapFloats(const Adjustment& a, uint32_t mask, const std::vector<float>& samples)
{
    std::vector<double> unit(samples.begin(), samples.end());
    // Samples are interleaved, so their number must be a multiple of the mask's channel count; the
    // integer division would drop an incomplete last pixel from the plane's width.
    const int n = int(samples.size()) / ChannelCount(mask);
    PixelPlane plane = MakePlane(mask, -3, n, 1, unit);
    RunInPlace(a, plane);
    std::vector<float> out;
    for (double v : ReadUnit(plane, mask))
        out.push_back(float(v));
    return out;
}

TEST(LevelsValuesTest, TablesAndChannelFolding)
{
    using Zorpa::DataStorage::LevelsLUT;
    // The five values are source dark, source light, gamma, target dark and target light. 0.2 and
    // 0.8 of 255 are entries 51 and 204, which become the new black and white; entry 128 gives
    // (0.502 - 0.2) / 0.6 * 255 = 128.3.
    const LevelsLUT<uint8_t> t({0.2f, 0.8f, 1.0f, 0.0f, 1.0f}, false);
    EXPECT_EQ(t.table[51], 0);
    EXPECT_EQ(t.table[204], 255);
    EXPECT_EQ(t.table[128], 128);
    const LevelsLUT<uint8_t> g({0.0f, 1.0f, 2.0f, 0.0f, 1.0f}, false);
    // Gamma acts as the exponent 1 / gamma: the square root of 64 / 255 is 0.501, which is 128 in
    // 8 bits.
    EXPECT_EQ(g.table[64], 128);
    const LevelsLUT<float> f({0.0f, 1.0f, 2.0f, 0.0f, 1.0f}, false);
    EXPECT_EQ(f.Lookup(1.0f), f.table.back());
    EXPECT_EQ(f.Lookup(1.5f), f.table.back());
    // Below 0, NaN and infinities never leave the table.
    EXPECT_EQ(f.Lookup(-0.5f), f.table.front());
    EXPECT_EQ(f.Lookup(std::numeric_limits<float>::quiet_NaN()), f.table.front());
    EXPECT_EQ(f.Lookup(std::numeric_limits<float>::infinity()), f.table.back());

    // DstDark 1, DstLight 0 inverts.
    Adjustment_Levels inv;
    // The key is the channel's bit number in the mask: 0x1C holds bits 2, 3 and 4, so key 2 is the
    // first sample of the pixel. The other two have no entry and pass through.
    inv.channels[2] = {0.0f, 1.0f, 1.0f, 1.0f, 0.0f};
    EXPECT_EQ(MapInts(inv, 0x1C, {{10, 20, 30}}), (std::vector<int>{245, 20, 30}));

    // A composite entry reaches every colour channel of RGB; a channel's own
    // entry comes first.
    Adjustment_Levels comp;
    // Source light 0.5 doubles every sample and clamps: 50 to 100, 100 to 200, and 200 would be
    // 400 but stops at 255.
    comp.channels[0] = {0.0f, 0.5f, 1.0f, 0.0f, 1.0f};
    EXPECT_EQ(MapInts(comp, 0x1C, {{50, 100, 200}}), (std::vector<int>{100, 200, 255}));
    comp.channels[4] = {0.0f, 1.0f, 1.0f, 0.0f, 0.5f};
    // The last sample shows the order: its own entry halves 200 to 100, then the composite doubles
    // it to 200. The other way round, 200 would clamp to 255 first and end near 128.
    EXPECT_EQ(MapInts(comp, 0x1C, {{50, 100, 200}}), (std::vector<int>{100, 200, 200}));
    // CMYK: the mapping works on 1 - ink; SrcLight 0.5 sends low ink to 0.
    Adjustment_Levels cmyk;
    cmyk.channels[0] = {0.0f, 0.5f, 1.0f, 0.0f, 1.0f};
    // Ink 200 leaves 1 - 0.784 = 0.216, doubled to 0.431, so the ink becomes 0.569 * 255 = 145.
    // Inks 100 and 20 leave more than 0.5, which clamps to 1 and so to no ink.
    const std::vector<int> k = MapInts(cmyk, 0x1E0, {{100, 200, 20, 128}});
    EXPECT_EQ(k[0], 0);
    EXPECT_EQ(k[1], 145);
    EXPECT_EQ(k[2], 0);
}

TEST(LevelsValuesTest, NeutralSettingsLeaveDeepPlanesExact)
{
    Adjustment_Levels a;
    // One neutral composite entry and one neutral channel entry, so both ways of reaching a
    // channel are covered. Having an entry must not be enough to alter 16-bit or float samples,
    // not even in the last bit.
    a.channels[0] = LevelsParams();
    a.channels[3] = LevelsParams();
    for (int type : {-2, -3}) {
        const std::vector<double> in = TestColours(3, 200, type);
        PixelPlane p = MakePlane(Zorpa::DataStorage::kColorsRGB, type, 20, 10, in);
        RunInPlace(a, p);
        EXPECT_EQ(ReadUnit(p, 0x1C), in) << type;
    }
}

TEST(CurvesValuesTest, TablesOfTheWorkedExamples)
{
    using Zorpa::DataStorage::CurvesLUT;
    CurveParams two;
    two.points = {{0.25f, 0.0f}, {0.75f, 1.0f}};
    // Outside the two points the curve stays flat at their outputs. Between entries 63 and 191 it
    // climbs 255 in 128 steps of about 1.99, hence 2 one step after the start and 253 one step
    // before the end.
    const CurvesLUT<uint8_t> t(two, 0);
    ASSERT_EQ(t.table.size(), 256u);
    EXPECT_EQ(t.table[63], 0);
    EXPECT_EQ(t.table[64], 2);
    EXPECT_EQ(t.table[190], 253);
    EXPECT_EQ(t.table[191], 255);

    CurveParams three;
    three.points = {{0.0f, 0.0f}, {0.5f, 0.75f}, {1.0f, 1.0f}};
    CurveSpline s;
    s.Build(three.points);
    ASSERT_EQ(s.segments.size(), 3u);
    // Segment 1 carries the output of the second point, so its polynomial is measured from its
    // right end, as a + b*t + c/2*t^2 + d/6*t^3. At the first point t is -0.5: 0.75 - 0.5 - 0.375
    // + 0.125 = 0.
    EXPECT_FLOAT_EQ(s.segments[1].a, 0.75f);
    EXPECT_FLOAT_EQ(s.segments[1].b, 1.0f);
    EXPECT_FLOAT_EQ(s.segments[1].c, -3.0f);
    EXPECT_FLOAT_EQ(s.segments[1].d, -6.0f);
    EXPECT_FLOAT_EQ(s.segments[2].b, 0.25f);
    // Checked the same way, segment 2 starts from 1 at the last point: at t = -0.5 it gives 1 -
    // 0.125 - 0.125 = 0.75, so both segments meet at the middle point.
    EXPECT_FLOAT_EQ(s.segments[2].d, 6.0f);
    const CurvesLUT<uint8_t> c(three, 0);
    // At 64 / 255 the formula of segment 1 gives about 0.423, which is 108 in 8 bits.
    EXPECT_EQ(c.table[64], 108);
    EXPECT_EQ(c.table[127], 191);
    EXPECT_EQ(c.table[128], 192);
    EXPECT_EQ(c.table[255], 255);

    const CurvesLUT<uint16_t> w(three, 0);
    EXPECT_EQ(w.table.size(), 4096u);
    // With 4096 entries for 65536 sample values, 16 neighbouring samples share an entry, and the
    // highest sample must land on the last index, not one past it.
    EXPECT_EQ(w.Lookup(65535), w.table[4095]);
}

TEST(CurvesValuesTest, LongPenCurvesAndOddFloats)
{
    using Zorpa::DataStorage::CurvesLUT;
    CurveParams pen;
    // Without the spline the curve comes from the drawn samples. This ramp has more of them than
    // there are 16-bit values, and since it rises evenly from 0 to 1, a correct lookup returns
    // nearly its own input.
    pen.spline = false;
    for (int i = 0; i < 70000; ++i)
        pen.drawn.push_back(float(i) / 69999.0f);
    const CurvesLUT<uint16_t> t(pen, 0);
    EXPECT_LE(t.table.size(), 65536u); // 65536 / n stays at least 1
    EXPECT_EQ(t.Lookup(0), 0);
    EXPECT_EQ(t.Lookup(65535), 65535);
    EXPECT_NEAR(t.Lookup(30000), 30000, 2);
    const CurvesLUT<float> f(pen, 0);
    EXPECT_EQ(f.Lookup(-1.0f), f.table.front());
    EXPECT_EQ(f.Lookup(std::numeric_limits<float>::quiet_NaN()), f.table.front());
    EXPECT_EQ(f.Lookup(2.0f), f.table.back());
    // Floats whose product with the length is no index (a float plane may
    // hold them) take the last entry.
    for (float huge : {std::numeric_limits<float>::infinity(), 1e30f, std::numeric_limits<float>::max()})
        EXPECT_EQ(f.Lookup(huge), f.table.back()) << huge;
    // An identity curve is never stored, processed or tabled.
    CurveParams id;
    id.points = {{0, 0}, {1, 1}};
    EXPECT_TRUE(id.IsIdentity());
    EXPECT_TRUE(CurvesLUT<uint8_t>(id, 0).table.empty());
}

TEST(PointKernelsTest, BrightnessContrastValues)
{
    Adjustment_BrightnessContrast a;
    a.params.contrast = -200;
    // Contrast -200 flattens everything onto the pivot 127.5, which is stored as 127: the kernel
    // cuts the fraction off and does not round up.
    EXPECT_EQ(MapInts(a, 0x1C, {{0, 100, 255}}), (std::vector<int>{127, 127, 127}));
    a.params.contrast = 100;
    // The slope is 1.5 about 127.5: 200 gives 236.25, 10 gives -48.75 and clamps to 0, and 128
    // gives 128.25.
    EXPECT_EQ(MapInts(a, 0x1C, {{200, 10, 128}}), (std::vector<int>{236, 0, 128}));
    // CMYK: 1 - ink is mapped; ink 55 becomes 18.
    EXPECT_EQ(MapInts(a, 0x1E0, {{55, 55, 55, 55}})[0], 18);
    // Lab: only L.
    EXPECT_EQ(MapInts(a, 0xE00, {{200, 40, 220}}), (std::vector<int>{236, 40, 220}));
    float gain, offset;
    BrightnessContrastParams p{100, 0};
    // Gain and offset are output arguments, set by the call. Brightness takes part in the gain and
    // not only in the offset: going to -100 below brings the gain from 2 to 0.5.
    Adjustment_BrightnessContrast::GainOffset(p, 127.5f, 255, false, gain, offset);
    EXPECT_FLOAT_EQ(gain, 2.0f);
    p.brightness = -100;
    Adjustment_BrightnessContrast::GainOffset(p, 127.5f, 255, false, gain, offset);
    EXPECT_FLOAT_EQ(gain, 0.5f);
}

TEST(PointKernelsTest, ThresholdValues)
{
    Adjustment_Threshold t;
    // The default level falls between 127 and 128. Pure red turns black although one sample is
    // 255, so the decision rests on a weighted grey and not on the brightest channel.
    EXPECT_EQ(MapInts(t, 0x1C, {{128, 128, 128}, {127, 127, 127}, {255, 0, 0}}),
              (std::vector<int>{255, 255, 255, 0, 0, 0, 0, 0, 0}));
    t.level = 0;
    // A sample must exceed the level, not merely equal it: at level 0 black stays black and 1 is
    // already white. For the same reason level 100 below leaves even 255 black.
    EXPECT_EQ(MapInts(t, 0x2, {{0}, {1}, {255}}), (std::vector<int>{0, 255, 255}));
    t.level = 100;
    EXPECT_EQ(MapInts(t, 0x2, {{0}, {255}}), (std::vector<int>{0, 0}));
    // Lab loses its colour: a and b at the neutral 128 (32768 in 16 bits).
    t.level = 50;
    EXPECT_EQ(MapInts(t, 0xE00, {{200, 10, 250}}), (std::vector<int>{255, 128, 128}));
    EXPECT_EQ(MapInts(t, 0xE00, {{100, 10, 250}}, -2), (std::vector<int>{0, 32768, 32768}));
    // NaN floats count as above the level.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 0.5 equals the level and gives 0. NaN compares false with everything, so the result of 1
    // depends on which way round the kernel writes its comparison.
    EXPECT_EQ(MapFloats(t, 0x2, {nan, 0.5f, 0.6f}), (std::vector<float>{1.0f, 0.0f, 1.0f}));
}

TEST(PointKernelsTest, PosterizeValuesAndDegenerateLevels)
{
    Adjustment_Posterize p;
    // Four levels split 0..255 into bands of 64 samples, and band k becomes k * 255 / 3. So 63 is
    // still in band 0, 64 opens band 1 (85), 128 band 2 (170) and 200 lies in band 3 (255).
    EXPECT_EQ(MapInts(p, 0x2, {{0}, {63}, {64}, {128}, {200}, {255}}), (std::vector<int>{0, 0, 85, 170, 255, 255}));
    p.levels = 2;
    EXPECT_EQ(MapInts(p, 0x2, {{127}, {128}}), (std::vector<int>{0, 255}));
    p.levels = 255;
    EXPECT_EQ(MapInts(p, 0x2, {{0}, {255}}), (std::vector<int>{0, 255}));
    p.levels = 4;
    // Floats beyond the range are held to the first and last band, so the output stays within
    // 0..1.
    EXPECT_EQ(MapFloats(p, 0x2, {1.5f, -0.5f}), (std::vector<float>{1.0f, 0.0f}));
    // One level and none process as two: no division by zero.
    for (int n : {1, 0, -3}) {
        p.levels = n;
        EXPECT_EQ(MapInts(p, 0x2, {{10}, {250}}), (std::vector<int>{0, 255})) << n;
        const std::vector<float> f = MapFloats(p, 0x2, {0.2f, std::numeric_limits<float>::quiet_NaN()});
        EXPECT_EQ(f[0], 0.0f);
        // For NaN only the range of the result is fixed here, not which level it takes.
        EXPECT_TRUE(f[1] >= 0.0f && f[1] <= 1.0f);
    }
}

TEST(PointKernelsTest, InvertValues)
{
    Adjustment_Invert inv;
    EXPECT_EQ(MapInts(inv, 0x1C, {{0, 100, 255}}), (std::vector<int>{255, 155, 0}));
    // Invert doesn't clamp floats: 1 - 1.25 stays -0.25, so values beyond white survive a second
    // inversion.
    EXPECT_EQ(MapFloats(inv, 0x2, {1.25f, 0.25f}), (std::vector<float>{-0.25f, 0.75f}));
    const std::vector<double> in = TestColours(3, 100, -2);
    PixelPlane p = MakePlane(Zorpa::DataStorage::kMaskRGB, -2, 10, 10, std::vector<double>(400, 0.5));
    p = MakePlane(0x1C, -2, 10, 10, in);
    RunInPlace(inv, p);
    // The second run undoes the first exactly, as subtracting a 16-bit sample from the maximum
    // loses nothing.
    RunInPlace(inv, p);
    EXPECT_EQ(ReadUnit(p, 0x1C), in);
}

TEST(PointKernelsTest, ExposureValues)
{
    Adjustment_Exposure e;
    EXPECT_EQ(MapInts(e, 0x2, {{128}, {255}}), (std::vector<int>{128, 255}));
    // Even at neutral settings float samples are clamped to 0..1, unlike in Invert.
    EXPECT_EQ(MapFloats(e, 0x2, {1.5f, -0.2f}), (std::vector<float>{1.0f, 0.0f}));
    e.params.exposure = 1;
    // One step of exposure doesn't double the stored sample: 128 goes to 174, not to 255, and one
    // step down gives 93, not 64. The 16-bit result is the same point of the curve: 44676 / 65535
    // and 174 / 255 are both about 0.682.
    EXPECT_EQ(MapInts(e, 0x2, {{128}}), (std::vector<int>{174}));
    EXPECT_EQ(MapInts(e, 0x2, {{32768}}, -2), (std::vector<int>{44676}));
    e.params.exposure = -1;
    EXPECT_EQ(MapInts(e, 0x2, {{128}}), (std::vector<int>{93}));
    // Each setting is tried alone, so the parameters go back to their defaults before the next one
    // is changed.
    e.params = ExposureParams();
    e.params.gamma = 2;
    EXPECT_EQ(MapInts(e, 0x2, {{128}}), (std::vector<int>{180}));
    e.params = ExposureParams();
    e.params.offset = 0.5f;
    // The offset is added, so unlike exposure it lifts black. A negative one pushes low samples
    // under zero, where they clamp: 10 becomes 0 below.
    EXPECT_EQ(MapInts(e, 0x2, {{0}}), (std::vector<int>{186}));
    e.params.offset = 0.25f;
    EXPECT_EQ(MapInts(e, 0x2, {{0}}), (std::vector<int>{139}));
    e.params.offset = -0.25f;
    EXPECT_EQ(MapInts(e, 0x2, {{10}, {200}}), (std::vector<int>{0, 157}));
    e.params = ExposureParams();
    e.params.exposure = 20;
    // Exposure multiplies, so black stays 0 however large the factor, while the smallest non-zero
    // sample already clamps to 255.
    EXPECT_EQ(MapInts(e, 0x2, {{0}, {1}}), (std::vector<int>{0, 255}));
    // Lab and CMYK planes are left alone (the caller converts them first).
    EXPECT_EQ(MapInts(e, 0xE00, {{1, 2, 3}}), (std::vector<int>{1, 2, 3}));
}

TEST(ColourKernelsTest, BlackAndWhiteValues)
{
    Adjustment_BlackAndWhite b;
    // Default weights: (max + min) / 2.
    EXPECT_EQ(MapInts(b, 0x1C, {{200, 100, 50}, {90, 90, 90}}), (std::vector<int>{125, 125, 125, 90, 90, 90}));
    // Index 0 weighs the reds. The grey is min + (mid - min) * secondary weight + (max - mid) *
    // primary weight, so pure red gives 255 * 0.3 = 76.5, rounded to 77.
    b.params.weights[0] = 0.3f;
    b.params.weights[5] = 0.9f; // yellow
    b.params.weights[4] = 0.1f; // magenta
    const std::vector<int> r = MapInts(b, 0x1C, {{255, 0, 0}, {255, 255, 0}, {255, 0, 255}, {255, 128, 0}});
    EXPECT_EQ(r[0], 77);
    EXPECT_EQ(r[3], 230);
    EXPECT_EQ(r[6], 26);
    // Orange lies between red and yellow and uses both weights: 127 * 0.3 + 128 * 0.9 = 153.3,
    // against 153 for the mean of the two pure results.
    EXPECT_NEAR(r[9], (77 + 230) / 2, 2);
    BlackAndWhiteParams tint;
    tint.saturation = 1.0f;
    b.params = tint;
    // The tint keeps the lightness of the grey. At full saturation and lightness 128 / 255 the
    // highest channel is 255 and the lowest 2 * 128 - 255 = 1.
    EXPECT_EQ(MapInts(b, 0x1C, {{128, 128, 128}}), (std::vector<int>{255, 1, 1}));
    b.params.saturation = 0.0000005f;
    EXPECT_EQ(MapInts(b, 0x1C, {{128, 128, 128}}), (std::vector<int>{128, 128, 128}));
    // Grey pixels of 16-bit and float planes keep their exact values.
    b.params = BlackAndWhiteParams();
    const std::vector<int> g16 = MapInts(b, 0x1C, {{12345, 12345, 12345}}, -2);
    EXPECT_EQ(g16, (std::vector<int>{12345, 12345, 12345}));
    EXPECT_EQ(MapFloats(b, 0x1C, {0.123457f, 0.123457f, 0.123457f}),
              (std::vector<float>{0.123457f, 0.123457f, 0.123457f}));
}

TEST(ColourKernelsTest, PhotoFilterValues)
{
    float f[3];
    PhotoFilterFactors(128, 128, 128, true, 0, f[0], f[1], f[2]);
    EXPECT_NEAR(f[0], 0.4737f, 1e-3);
    EXPECT_NEAR(f[1], 0.3663f, 1e-3);
    EXPECT_EQ(f[2], 0.0f);
    PhotoFilterFactors(128, 128, 128, false, 0, f[0], f[1], f[2]);
    // 0.2159 is the linear-light value of sRGB 128.
    EXPECT_NEAR(f[0], 0.2159f, 1e-3);
    float g[3];
    PhotoFilterFactors(128, 128, 128, true, 20, g[0], g[1], g[2]);
    // f still holds the result of the call with false, so with 20 as the fifth argument the flag
    // no longer makes a difference.
    EXPECT_EQ(g[0], f[0]);

    Adjustment_PhotoFilter p;
    EXPECT_EQ(MapInts(p, 0x1C, {{255, 255, 255}, {128, 128, 128}, {0, 0, 0}}),
              (std::vector<int>{249, 207, 183, 124, 102, 90, 0, 0, 0}));
    p.params.preserveLuminosity = true;
    // The 128 pixel gets back the luminosity the filter took: each channel is 20 above the result
    // without the option (124 to 144, 102 to 122, 90 to 110). White has no headroom, so all its
    // channels end at 255.
    EXPECT_EQ(MapInts(p, 0x1C, {{255, 255, 255}, {128, 128, 128}, {0, 0, 0}}),
              (std::vector<int>{255, 255, 255, 144, 122, 110, 0, 0, 0}));
    // Strength 0 changes nothing at any depth; a grey plane is left alone.
    p.params.strength = 0;
    for (int type : {-1, -2, -3}) {
        const std::vector<double> in = TestColours(3, 100, type);
        PixelPlane plane = MakePlane(Zorpa::DataStorage::kColorsRGB, type, 10, 10, in);
        RunInPlace(p, plane);
        EXPECT_EQ(ReadUnit(plane, 0x1C), in) << type;
    }
    // Back to full strength, so that the unchanged grey sample is due to the kind of plane and not
    // to a strength of 0.
    p.params.strength = 100;
    EXPECT_EQ(MapInts(p, 0x2, {{77}}), (std::vector<int>{77}));
}

TEST(ColourKernelsTest, ColourBalanceValues)
{
    Adjustment_ColorBalance c;
    c.params.midtones[0] = 100;
    EXPECT_EQ(MapInts(c, 0x1C, {{128, 128, 128}}), (std::vector<int>{177, 128, 128}));
    c.params.preserveLuminosity = true;
    // Without the option the pixel was 177, 128, 128. Now its highest and lowest channels, 156 and
    // 96, centre on 126, close to the original 128, so the other channels pay for the added red.
    EXPECT_EQ(MapInts(c, 0x1C, {{128, 128, 128}}), (std::vector<int>{156, 96, 96}));
    c.params = ColorBalanceParams();
    c.params.shadows[0] = -100;
    // Negative shadows raise the black point: red 102 already falls to 0. Highlights below mirror
    // this by lowering the white point, with 153 = 255 - 102 reaching 255.
    EXPECT_EQ(MapInts(c, 0x1C, {{128, 128, 128}, {102, 0, 0}}), (std::vector<int>{30, 128, 128, 0, 0, 0}));
    c.params = ColorBalanceParams();
    c.params.highlights[0] = 100;
    EXPECT_EQ(MapInts(c, 0x1C, {{200, 200, 200}, {153, 0, 0}}), (std::vector<int>{255, 200, 200, 255, 0, 0}));
    c.params = ColorBalanceParams();
    c.params.midtones[1] = 100;
    // In Lab the second slider shifts a and the third shifts b; L is left as it is. The shadow and
    // highlight cases below use a dark L of 40 and a light one of 230 to suit the range under
    // test.
    EXPECT_EQ(MapInts(c, 0xE00, {{128, 128, 128}}), (std::vector<int>{128, 185, 128}));
    c.params.midtones[0] = 60; // cyan-red does nothing in Lab
    EXPECT_EQ(MapInts(c, 0xE00, {{128, 128, 128}}), (std::vector<int>{128, 185, 128}));
    c.params = ColorBalanceParams();
    c.params.shadows[2] = -100;
    EXPECT_EQ(MapInts(c, 0xE00, {{40, 128, 128}}), (std::vector<int>{40, 128, 64}));
    c.params = ColorBalanceParams();
    c.params.highlights[1] = 100;
    EXPECT_EQ(MapInts(c, 0xE00, {{230, 128, 128}}), (std::vector<int>{230, 185, 128}));
    c.params = ColorBalanceParams();
    c.params.midtones[0] = 100;
    const std::vector<int> k = MapInts(c, 0x1E0, {{127, 127, 127, 33}});
    // The RGB result seen through inverted ink: 255 - 127 = 128 maps to 177, and 255 - 177 = 78.
    // Black ink takes no part.
    EXPECT_EQ(k[0], 78);
    EXPECT_EQ(k[3], 33);
}

TEST(ColourKernelsTest, SelectiveColourRangesAndMethods)
{
    Adjustment_SelectiveColor s;
    s.params.relative = false;
    s.params.ranges[0][0] = 1.0f;
    // Range 0 is the reds and its first shift is cyan. Taken absolutely, full cyan removes all red
    // from a red pixel; green lies outside the range.
    EXPECT_EQ(MapInts(s, 0x1C, {{255, 0, 0}, {0, 255, 0}}), (std::vector<int>{0, 0, 0, 0, 255, 0}));
    s.params.relative = true;
    // A relative shift scales with the ink already there. Pure red holds no cyan, so even a full
    // shift adds nothing.
    EXPECT_EQ(MapInts(s, 0x1C, {{255, 0, 0}})[0], 255);
    // All shifts zero: every sample unchanged.
    const Adjustment_SelectiveColor zero;
    EXPECT_EQ(MapInts(zero, 0x1C, {{1, 2, 3}, {250, 128, 7}}), (std::vector<int>{1, 2, 3, 250, 128, 7}));
}

TEST(ColourKernelsTest, VibranceAndHueSaturation)
{
    Adjustment_VibranceSaturation v;
    v.params.saturation = -100;
    const std::vector<float> g = MapFloats(v, 0x1C, {0.8f, 0.2f, 0.4f});
    // Removing all saturation levels the pixel at its highest channel, 0.8, and not at a weighted
    // grey.
    EXPECT_FLOAT_EQ(g[0], 0.8f);
    EXPECT_FLOAT_EQ(g[1], 0.8f);
    EXPECT_FLOAT_EQ(g[2], 0.8f);
    float yellow[3] = {1.0f, 1.0f, 0.5f}; // s = 0.5, hue 1
    Adjustment_VibranceSaturation::MapPixel(1.0f, 0.0f, yellow);
    // As the highest channel is 1, saturation equals 1 - blue. It goes from 0.5 to 1 - 0.5^1.5 =
    // 0.646, so blue drops to about 0.354.
    EXPECT_NEAR(1.0f - yellow[2], 1.0f - std::pow(0.5f, 1.5f), 1e-5);

    // Default hue/saturation leaves 8-bit, 16-bit and float planes exactly
    // as they are.
    const Adjustment_HueSaturation h;
    for (int type : {-1, -2, -3})
        for (uint32_t mask :
             {Zorpa::DataStorage::kColorsRGB, Zorpa::DataStorage::kColorsCMYK, Zorpa::DataStorage::kColorsLab}) {
            const std::vector<double> in = TestColours(ChannelCount(mask), 100, type);
            PixelPlane p = MakePlane(mask, type, 10, 10, in);
            RunInPlace(h, p);
            // Equality must be exact, so neutral settings can't rely on a trip through hue and
            // lightness and back, which may change the last bits of a float.
            EXPECT_EQ(ReadUnit(p, mask), in) << type << " " << mask;
        }
    // Colorize with saturation 0 gives grey; in Lab a = b = 0.5.
    Adjustment_HueSaturation c;
    c.params.colorize = true;
    c.params.saturationColorize = 0.0f;
    const std::vector<int> grey = MapInts(c, 0x1C, {{200, 30, 90}});
    EXPECT_EQ(grey[0], grey[1]);
    EXPECT_EQ(grey[1], grey[2]);
    EXPECT_EQ(MapInts(c, 0xE00, {{90, 30, 200}}), (std::vector<int>{90, 128, 128}));
    // Master saturation -1 makes RGB grey.
    Adjustment_HueSaturation m;
    // Range 0 is the master, applied to every hue, while range 1 below is the reds. The tolerance
    // of 1 allows for rounding in the conversion back to RGB.
    m.params.ranges[0].saturation = -1.0f;
    const std::vector<int> d = MapInts(m, 0x1C, {{200, 30, 90}});
    EXPECT_NEAR(d[0], d[1], 1);
    EXPECT_NEAR(d[1], d[2], 1);
    // A reds shift moves a red pixel and leaves a green one.
    Adjustment_HueSaturation r;
    r.params.ranges[1].lightness = -1.0f;
    const std::vector<int> rr = MapInts(r, 0x1C, {{255, 0, 0}, {0, 255, 0}});
    EXPECT_EQ(rr[0], 0);
    // Index 4 is the green sample of the second pixel.
    EXPECT_EQ(rr[4], 255);
}

TEST(GradientMapValuesTest, SolidDefaultsAndStops)
{
    Adjustment_GradientMapSolid g;
    EXPECT_EQ(
        MapInts(g, 0x1C, {{64, 64, 64}, {128, 128, 128}, {192, 192, 192}, {84, 84, 84}, {0, 0, 0}, {255, 255, 255}}),
        (std::vector<int>{89, 89, 89, 167, 167, 167, 220, 220, 220, 127, 127, 127, 0, 0, 0, 255, 255, 255}));
    g.params.smoothness = 0;
    // Without smoothing the values fit two straight pieces that meet at half output near input 85,
    // a third of the way: 64 * 1.5 = 96, and 127.5 + 43 * 0.75 = 160.
    EXPECT_EQ(MapInts(g, 0x1C, {{64, 64, 64}, {128, 128, 128}}), (std::vector<int>{96, 96, 96, 160, 160, 160}));
    g.params.smoothness = 100;
    GradientData::Point red;
    red.position = 0.5f;
    red.color = ColorExchange::FromQColor(QColor(255, 0, 0));
    // Unsorted stops are sorted before use.
    g.params.gradient.points.push_back(red);
    // 128 / 255 lies just past the red stop at 0.5, hence the first trace of white (2); 192 is
    // well on the way from red to white.
    EXPECT_EQ(MapInts(g, 0x1C, {{128, 128, 128}, {192, 192, 192}}), (std::vector<int>{255, 2, 2, 255, 153, 153}));
    // No stop at all: the default gradient.
    g.params.gradient.points.clear();
    // The same 167 as for 128 at the top of this test, so an empty list behaves like the untouched
    // default.
    EXPECT_EQ(MapInts(g, 0x1C, {{128, 128, 128}}), (std::vector<int>{167, 167, 167}));
    // Opacity from the gradient: white becomes transparent.
    Adjustment_GradientMapSolid a;
    a.params.useAlpha = true;
    a.params.gradient.points[1].opacity = 0;
    // The gradient's opacity multiplies the pixel's own alpha and doesn't replace it: black is
    // fully opaque in the gradient and keeps 200, while white drops from 255 to 0.
    EXPECT_EQ(MapInts(a, Zorpa::DataStorage::kMaskRGB, {{255, 255, 255, 255}, {0, 0, 0, 200}}),
              (std::vector<int>{255, 255, 255, 0, 0, 0, 0, 200}));
    // Alpha asked for without any opacity stop keeps the alpha.
    for (auto& p : a.params.gradient.points)
        p.opacityEnabled = false;
    EXPECT_EQ(MapInts(a, Zorpa::DataStorage::kMaskRGB, {{255, 255, 255, 90}})[3], 90);
}

TEST(GradientMapValuesTest, NoiseIsSeededAndRanged)
{
    std::vector<float> c1, a1, c2, a2;
    const float mins[3] = {0, 0, 0}, maxs[3] = {1, 1, 1};
    BuildNoiseGradient(1024, 5, 0.5f, mins, maxs, 3, true, c1, a1);
    BuildNoiseGradient(1024, 5, 0.5f, mins, maxs, 3, true, c2, a2);
    // Equal seed and settings must give equal tables bit for bit, for colour and for alpha.
    EXPECT_EQ(c1, c2);
    EXPECT_EQ(a1, a2);
    for (int c = 0; c < 3; ++c) {
        float lo = 1, hi = 0;
        for (size_t i = 0; i < 1024; ++i) {
            lo = std::min(lo, c1[i * 3 + size_t(c)]);
            hi = std::max(hi, c1[i * 3 + size_t(c)]);
        }
        // Each channel touches both limits exactly, so the noise is stretched to fill min..max and
        // not merely clamped into it.
        EXPECT_EQ(lo, 0.0f);
        EXPECT_EQ(hi, 1.0f);
    }
    BuildNoiseGradient(1024, 6, 0.5f, mins, maxs, 3, false, c2, a2);
    // Only c1 and c2 count here: a new seed has to change the colours.
    EXPECT_NE(c1, c2);
    // Negative roughness counts as 0.
    std::vector<float> n, na, z, za;
    BuildNoiseGradient(1024, 5, -0.4f, mins, maxs, 3, false, n, na);
    BuildNoiseGradient(1024, 5, 0.0f, mins, maxs, 3, false, z, za);
    EXPECT_EQ(n, z);
    for (float v : n)
        EXPECT_FALSE(std::isnan(v));

    Adjustment_GradientMapNoise g;
    for (int c = 0; c < 3; ++c)
        g.params.min[c] = g.params.max[c] = 0.5f;
    // With min equal to max the noise has no room, so every input becomes 0.5, which is 128.
    EXPECT_EQ(MapInts(g, 0x1C, {{10, 20, 30}, {250, 0, 9}}), (std::vector<int>{128, 128, 128, 128, 128, 128}));
    // HSB limits a file may store as NaN or beyond any hue turn into
    // colours, not into a hue sector the conversion has no case for.
    Adjustment_GradientMapNoise hsb;
    hsb.params.colorModel = 1;
    // Equal limits put the odd hue into every entry of the gradient, so whichever entry the pixel
    // picks has to cope with it.
    hsb.params.min[0] = hsb.params.max[0] = std::numeric_limits<float>::quiet_NaN();
    hsb.params.min[1] = hsb.params.max[1] = 1.0f;
    hsb.params.min[2] = hsb.params.max[2] = 1.0f;
    for (int v : MapInts(hsb, 0x1C, {{10, 20, 30}}))
        EXPECT_TRUE(v >= 0 && v <= 255) << v;
    hsb.params.min[0] = hsb.params.max[0] = -1e30f;
    for (int v : MapInts(hsb, 0x1C, {{10, 20, 30}}))
        EXPECT_TRUE(v >= 0 && v <= 255) << v;
    // Same seed, same bytes, dithering included, in place or not.
    Adjustment_GradientMapNoise d;
    d.params.seed = 99;
    d.params.dithering = true;
    d.params.useTransparency = true;
    const std::vector<double> in = TestColours(4, 70 * 70, -1);
    PixelPlane p1 = MakePlane(Zorpa::DataStorage::kMaskRGB, -1, 70, 70, in),
               p2 = MakePlane(Zorpa::DataStorage::kMaskRGB, -1, 70, 70, in);
    RunInPlace(d, p1);
    RunInPlace(d, p2);
    EXPECT_EQ(ReadUnit(p1, Zorpa::DataStorage::kMaskRGB), ReadUnit(p2, Zorpa::DataStorage::kMaskRGB));
    // Guards the comparison above: two planes left untouched would also be equal.
    EXPECT_NE(ReadUnit(p1, Zorpa::DataStorage::kMaskRGB), in);
}

} // namespace
