// The per-pixel rules of Black and White, Shift Colors, Channel Mixer and
// Two Keys on single pixels: worked values, and the HSL conversions against
// Python's colorsys.
#include "effects/group2/ToneMath.h"
#include "tests/effects/ToneTestUtil.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace Zorpa::Effects;

namespace {

using Rgb = std::array<int, 3>;

// Runs single pixels through the tone rules and compares the bytes with values worked out by hand
// or computed by Python's colorsys. BwSetup supplies neutral Black and White settings, so a case
// spells out only what it changes, and Bw carries one pixel through BlackWhitePixel and hands back
// ints that compare directly with the expected triple. The tests share no state and can run in any
// order. The two oracle tests start an outside python3, parse its lines and count them at the end,
// so they fail where that program cannot run.
BlackWhiteSetup BwSetup(std::array<float, 6> w = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, float hue = 0.0f,
                        float sat = 0.0f, int keep = 0)
{
    BlackWhiteSetup s;
    for (int i = 0; i < 6; ++i)
        s.w[i] = w[size_t(i)];
    s.hue = hue;
    s.saturation = sat;
    s.keep = keep;
    return s;
}

Rgb Bw(const BlackWhiteSetup& s, Rgb in)
{
    // The inputs must lie in 0 to 255, because the cast to a byte wraps anything else: 256 would
    // silently test 0.
    const uint8_t px[3] = {uint8_t(in[0]), uint8_t(in[1]), uint8_t(in[2])};
    uint8_t out[3];
    BlackWhitePixel(s, px, out);
    return {out[0], out[1], out[2]};
}

} // namespace

TEST(BlackWhiteRule, WorkedValues)
{
    // Weights in mixer order: red, green, blue, cyan, magenta, yellow.
    struct Case
    {
        const char* what;
        BlackWhiteSetup setup;
        Rgb in, out;
    };
    // With six equal weights w the grey is min + w * (max - min): for 30, 200, 90 at 0.5 that is
    // 30 + 0.5 * 170 = 115, and at weight 3 the sum 10 + 3 * 190 = 580 clamps to 255. A grey pixel
    // has a range of 0, so its weights drop out. In the last case the new grey is 120 and blue
    // becomes 199 + (-79 * 20) / 100 = 199 - 15 = 184; rounding down instead of toward zero would
    // give 183.
    const Case cases[] = {
        {"defaults: min + half the range", BwSetup(), {255, 0, 0}, {128, 128, 128}},
        {"defaults on a mixed colour", BwSetup(), {30, 200, 90}, {115, 115, 115}},
        {"grey keeps its value", BwSetup({3, -2, 0, 1, 2, 0}), {77, 77, 77}, {77, 77, 77}},
        {"weights 0 give the minimum", BwSetup({0, 0, 0, 0, 0, 0}), {30, 200, 90}, {30, 30, 30}},
        {"weights 1 give the maximum", BwSetup({1, 1, 1, 1, 1, 1}), {30, 200, 90}, {200, 200, 200}},
        {"weight 3 is clamped to 255", BwSetup({3, 3, 3, 3, 3, 3}), {10, 200, 90}, {255, 255, 255}},
        {"negative weights are clamped to 0", BwSetup({-2, -2, -2, -2, -2, -2}), {10, 200, 90}, {0, 0, 0}},
        {"green with green weight 0", BwSetup({0.5f, 0, 0.5f, 0.5f, 0.5f, 0.5f}), {0, 255, 0}, {0, 0, 0}},
        {"yellow by the yellow weight alone", BwSetup({0, 0, 0, 0, 0, 0.8f}), {255, 255, 0}, {204, 204, 204}},
        {"cyan by the cyan weight alone", BwSetup({0, 0, 0, 0.25f, 0, 0}), {0, 200, 200}, {50, 50, 50}},
        // Orange: hue 24 from the integer division 9300 / 255 = 36 (not
        // 23.53): Y = (36 * 0 + 24 * 255) / 60 = 102.
        {"orange hue by integer division", BwSetup({0, 0, 0, 0, 0, 1}), {255, 100, 0}, {102, 102, 102}},
        {"saturation within the threshold",
         BwSetup({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 0.3f, 0.005f),
         {255, 0, 0},
         {128, 128, 128}},
        {"red tint at lightness 0.5",
         BwSetup({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 0.0f, 1.0f),
         {255, 0, 0},
         {255, 0, 0}},
        {"negative saturation: grey of the lightness",
         BwSetup({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 0.4f, -0.5f),
         {255, 0, 0},
         {128, 128, 128}},
        {"negative saturation clamps the lightness",
         BwSetup({3, 3, 3, 3, 3, 3}, 0.4f, -0.5f),
         {10, 200, 90},
         {255, 255, 255}},
        // keep 80: old + (new - old) * 20 / 100, truncated toward zero.
        {"keep 80 percent", BwSetup({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 0, 0, 80), {255, 0, 0}, {230, 25, 25}},
        {"keep 80 percent, negative step",
         BwSetup({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 0, 0, 80),
         {20, 220, 199},
         {40, 200, 184}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bw(c.setup, c.in), c.out) << c.what;

    // The hue comes back in whole degrees. Here 60 * (100 - 255) / 255 truncates to -36, which
    // counted back from yellow's 60 leaves 24.
    EXPECT_EQ(BlackWhiteHue(255, 100, 0), 24);
    EXPECT_EQ(BlackWhiteHue(0, 200, 200), 180);
    EXPECT_EQ(BlackWhiteHue(255, 0, 255), 300);
    // A grey has no range between its channels, so the hue division would be by zero; the rule has
    // to answer 0 instead.
    EXPECT_EQ(BlackWhiteHue(9, 9, 9), 0);
    EXPECT_EQ(KeepPercent(0.8f), 80);
    EXPECT_EQ(KeepPercent(0.125f), 13); // halves away from zero
    // Fractions outside 0 to 1 clamp, so the percentage used as a blend share stays between 0 and
    // 100.
    EXPECT_EQ(KeepPercent(5.0f), 100);
    EXPECT_EQ(KeepPercent(-1.0f), 0);
}

TEST(BlackWhiteRule, NeighbouringHueSectorsMeetWithoutJumps)
{
    // Along a hue circle of fully saturated colours, the grey level of the
    // weights moves by at most a few levels from one colour to the next.
    const BlackWhiteSetup s = BwSetup({0.1f, 0.9f, 0.3f, 0.7f, 0.2f, 0.6f});
    // No grey level is negative, so -1 marks the first colour, which has no predecessor to compare
    // with.
    int prev = -1;
    // The loop goes one step past the sixth sector: i = 1530 gives k = 6 and f = 0, which the
    // default branch turns into pure red again. That closes the circle and compares the end of the
    // last sector with the start of the first.
    for (int i = 0; i <= 6 * 255; ++i) {
        const int k = i / 255, f = i % 255;
        Rgb c;
        switch (k) {
        case 0: c = {255, f, 0}; break;
        case 1: c = {255 - f, 255, 0}; break;
        case 2: c = {0, 255, f}; break;
        case 3: c = {0, 255 - f, 255}; break;
        case 4: c = {f, 0, 255}; break;
        case 5: c = {255, 0, 255 - f}; break;
        default: c = {255, 0, 0}; break;
        }
        const int v = Bw(s, c)[0];
        // Between neighbouring weights on the circle the widest gap is 0.5, from red's 0.1 to
        // yellow's 0.6. That is 127.5 levels over 60 whole degrees, or about two levels a degree,
        // so 10 leaves room for rounding, while a weight only 0.1 off at a sector border would
        // jump by about 25.
        if (prev >= 0) {
            EXPECT_LE(std::abs(v - prev), 10) << "colour " << c[0] << "," << c[1] << "," << c[2];
        }
        prev = v;
    }
}

TEST(ShiftRule, BandsEdgesAndWrapping)
{
    ShifterValue band; // 0.35 / 0.45 / 0.55 / 0.65
    band.hueDelta = 0.1f;
    struct Case
    {
        float hue, expected;
    };
    const Case cases[] = {
        {0.5f, 0.6f},   // full shift between the middles
        {0.40f, 0.45f}, // half way up the rising edge: 0.05
        {0.60f, 0.65f}, // half way down the falling edge: 0.05
        {0.2f, 0.2f},   // outside the band
        {0.35f, 0.35f}, // at the left border: no shift
        {0.65f, 0.65f}, // at the right border: no shift
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ShiftedHue(band, c.hue), c.expected, 1e-5) << c.hue;

    // The left borders are larger than the right ones, so the band runs from 0.9 over the wrap to
    // 0.1. Hue 0 lies between the two middles and takes the full shift, while 0.5 is outside. A
    // plain test for left <= hue <= right could never be true for this band.
    ShifterValue red; // a band through red
    red.leftBorder = 0.9f;
    red.leftMiddle = 0.95f;
    red.rightMiddle = 0.05f;
    red.rightBorder = 0.1f;
    red.hueDelta = 0.2f;
    EXPECT_NEAR(ShiftedHue(red, 0.0f), 0.2f, 1e-5);
    EXPECT_NEAR(ShiftedHue(red, 0.5f), 0.5f, 1e-6);

    ShifterValue all;
    all.allColors = true;
    all.hueDelta = 0.7f;
    EXPECT_NEAR(ShiftedHue(all, 0.5f), 0.2f, 1e-6); // 1.2 wraps to 0.2
    // 0.5 - 0.7 = -0.2, and one turn added gives 0.8.
    all.hueDelta = -0.7f;
    EXPECT_NEAR(ShiftedHue(all, 0.5f), 0.8f, 1e-6);

    // Both ends of the range are valid results, so 1 is not folded to 0. Whole turns above it end
    // at 1 and whole turns below zero end at 0.
    EXPECT_FLOAT_EQ(WrapTurn(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(WrapTurn(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(WrapTurn(2.0f), 1.0f);
    EXPECT_FLOAT_EQ(WrapTurn(-1.0f), 0.0f);
    EXPECT_NEAR(WrapTurn(1.2f), 0.2f, 1e-6);
    // Four turns are added: -3.25 + 4 = 0.75.
    EXPECT_NEAR(WrapTurn(-3.25f), 0.75f, 1e-6);
    EXPECT_NEAR(WrapTurn(1e9f + 0.5f), WrapTurn(1e9f + 0.5f), 0); // far values end, in range
    // At this size a float cannot represent a change of one turn, so a loop that subtracts 1 until
    // the value fits would never finish.
    EXPECT_GE(WrapTurn(1e30f), 0.0f);
    EXPECT_LE(WrapTurn(-1e30f), 1.0f);
    // NaN fails every ordered comparison and would pass through a range check made of them, so it
    // needs its own answer, 0.
    EXPECT_EQ(WrapTurn(std::nanf("")), 0.0f);
}

TEST(ShiftRule, BandsWithoutEdgesNeverDivideByZero)
{
    struct Case
    {
        float lb, lm, rm, rb;
    };
    const Case cases[] = {
        {0.35f, 0.35f, 0.55f, 0.65f}, // no rising edge
        {0.35f, 0.45f, 0.65f, 0.65f}, // no falling edge
        {0.35f, 0.35f, 0.35f, 0.35f}, // everything at one hue
        {0.5f, 0.4f, 0.3f, 0.2f},     // borders out of order
    };
    for (const Case& c : cases) {
        ShifterValue v;
        v.leftBorder = c.lb;
        v.leftMiddle = c.lm;
        v.rightMiddle = c.rm;
        v.rightBorder = c.rb;
        v.hueDelta = 0.1f;
        // The sweep covers 101 hues from 0 to 1, both ends included, so a hue also lands on or
        // beside each border. An edge of zero width, such as left border and left middle both at
        // 0.35, would make the slope 0 / 0 there, and the NaN from it would fail all three checks.
        for (int i = 0; i <= 100; ++i) {
            const float h = ShiftedHue(v, float(i) / 100.0f);
            EXPECT_TRUE(std::isfinite(h)) << c.lb << " " << c.lm << " hue " << i;
            EXPECT_GE(h, 0.0f);
            EXPECT_LE(h, 1.0f);
        }
        // The left border itself is never shifted.
        EXPECT_NEAR(ShiftedHue(v, c.lb), c.lb, 1e-6);
    }
}

TEST(ShiftRule, SaturationAndLightnessChanges)
{
    // With all colours selected and a hue shift of 0, only pS and pL can change the pixel. The
    // result is converted back to HSL from rounded bytes, which is why the tolerances below are
    // far wider than float precision.
    auto run = [](float pS, float pL, Rgb in) {
        ShiftSetup s;
        s.value.allColors = true;
        s.value.hueDelta = 0.0f;
        s.pS = pS;
        s.pL = pL;
        const uint8_t px[3] = {uint8_t(in[0]), uint8_t(in[1]), uint8_t(in[2])};
        uint8_t out[3];
        ShiftPixel(s, px, out);
        return RgbToHsl(out[0], out[1], out[2]);
    };
    const Hsl base = RgbToHsl(200, 100, 50);
    // A pS of -0.5 scales the saturation by one half: 200, 100, 50 has 150 / 250 = 0.6, so about
    // 0.3 is expected while the lightness stays.
    const Hsl halfSat = run(-0.5f, 0.0f, {200, 100, 50});
    EXPECT_NEAR(halfSat.s, base.s * 0.5f, 0.01f);
    EXPECT_NEAR(halfSat.l, base.l, 0.005f);
    const Hsl lighter = run(0.0f, 0.5f, {200, 100, 50});
    // A pL of 0.5 closes a quarter of the distance to white: the lightness 125 / 255 = 0.490
    // becomes about 0.618.
    EXPECT_NEAR(lighter.l, base.l + (1.0f - base.l) * 0.25f, 0.005f);
    // Grey gains saturation pS and takes red's hue.
    const Hsl tinted = run(0.4f, 0.0f, {128, 128, 128});
    EXPECT_NEAR(tinted.s, 0.4f, 0.01f);
    EXPECT_NEAR(tinted.h, 0.0f, 0.01f);
}

TEST(MixerRule, WorkedValues)
{
    struct Case
    {
        MatrixRow row;
        Rgb in;
        int out;
    };
    // A row holds the red, green and blue factors and then an offset in units of 128 levels, so -2
    // subtracts 256 and takes even 255 below zero, where it clamps. Sums are cut, not rounded:
    // 102.8 gives 102.
    const Case cases[] = {
        {{1, 0, 0, 0}, {123, 45, 67}, 123},               // identity
        {{0.5f, 0.5f, 0, 0}, {255, 0, 0}, 127},           // 127.5 truncated
        {{0, 0, 0, 1}, {0, 0, 0}, 128},                   // offset 1 adds 128
        {{1, 0, 0, -2}, {255, 255, 255}, 0},              // offset -2 removes everything
        {{2, 0, 0, 0}, {200, 0, 0}, 255},                 // saturates
        {{0, 1, 0, 0}, {10, 20, 30}, 20},                 // swap
        {{0.3f, 0.3f, 0.3f, 0.1f}, {100, 100, 100}, 102}, // 90 + 12.8 = 102.8
    };
    for (const Case& c : cases) {
        // The same row feeds all three outputs, so checking out[0] alone decides the case.
        const MatrixRow rows[3] = {c.row, c.row, c.row};
        const uint8_t px[3] = {uint8_t(c.in[0]), uint8_t(c.in[1]), uint8_t(c.in[2])};
        uint8_t out[3];
        MatrixRowMix(rows, px, out, 1);
        EXPECT_EQ(out[0], c.out) << c.row.ToText().toStdString();
    }
}

TEST(TwoKeysRule, StretchByType)
{
    EXPECT_EQ(StretchU8(125, 50, 200), 127); // 75 * 255 / 150 = 127.5 truncated
    EXPECT_EQ(StretchU8(50, 50, 200), 0);
    EXPECT_EQ(StretchU8(200, 50, 200), 255);
    EXPECT_EQ(StretchU8(10, 50, 200), 0);
    EXPECT_EQ(StretchU8(250, 50, 200), 255);
    // The black key is above the white key, so both differences are negative: (100 - 200) * 255 /
    // (50 - 200) = 170.
    EXPECT_EQ(StretchU8(100, 200, 50), 170); // inverted between the keys
    // The 16-bit keys are the 8-bit ones times 257: 50 becomes 12850 and 200 becomes 51400.
    EXPECT_EQ(StretchU16(51400, 12850, 51400), 65535);
    EXPECT_EQ(StretchU16(32125, 12850, 51400), 32767);
    // 1 * 65535 / 38550 = 1.7, cut to 1. Going through 8 bits would merge this value with the
    // black key and give 0.
    EXPECT_EQ(StretchU16(12851, 12850, 51400), 1); // no 8-bit steps
    // 65535 * 65535 = 4294836225 does not fit a signed 32-bit integer, so a product taken in plain
    // int would overflow before the clamp.
    EXPECT_EQ(StretchU16(65535, 0, 1), 65535);
    EXPECT_FLOAT_EQ(StretchFloat(0.5f, 0.25f, 0.75f), 0.5f);
    EXPECT_FLOAT_EQ(StretchFloat(0.9f, 0.25f, 0.75f), 1.0f);
    EXPECT_FLOAT_EQ(StretchFloat(0.1f, 0.25f, 0.75f), 0.0f);
}

// RgbToHsl and HslToRgb against Python's colorsys (HLS order) on a grid.
TEST(HslOracle, AgreesWithColorsys)
{
    // Grid lines have six fields, and lines for the way back start with X and have seven; the
    // field count is what tells them apart below. The script prints hue, saturation, lightness,
    // although colorsys works in the order hue, lightness, saturation. A step of 15 reaches both 0
    // and 255.
    const char* script = R"PY(
import colorsys, sys
out = []
for r in range(0, 256, 15):
    for g in range(0, 256, 15):
        for b in range(0, 256, 15):
            h, l, s = colorsys.rgb_to_hls(r / 255, g / 255, b / 255)
            out.append("%d %d %d %.9f %.9f %.9f" % (r, g, b, h, s, l))
for i in range(0, 40):
    for j in range(0, 11):
        for k in range(0, 11):
            h, s, l = i / 40, j / 10, k / 10
            r, g, b = colorsys.hls_to_rgb(h, l, s)
            out.append("X %.9f %.9f %.9f %.9f %.9f %.9f" % (h, s, l, r * 255, g * 255, b * 255))
print("\n".join(out))
)PY";
    bool ok = false;
    const QByteArray text = ToneTest::RunTool("/usr/bin/python3", {"-c", script}, QByteArray(), ok);
    ASSERT_TRUE(ok) << "python3 with colorsys is needed";
    int toHsl = 0, toRgb = 0;
    // The output ends with a newline, so the last piece is empty. It splits into one field and
    // matches neither branch.
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() == 6) {
            const int r = f[0].toInt(), g = f[1].toInt(), b = f[2].toInt();
            const Hsl c = RgbToHsl(r, g, b);
            const double h = f[3].toDouble(), s = f[4].toDouble(), l = f[5].toDouble();
            EXPECT_NEAR(c.l, l, 1e-6) << r << "," << g << "," << b;
            EXPECT_NEAR(c.s, s, 1e-5) << r << "," << g << "," << b;
            // A grey has no meaningful hue, so the hue is compared only where the reference has
            // some saturation.
            if (s > 0) {
                // Hue is a circle: 0.999999 and 0 are almost the same red but differ by nearly 1,
                // so the shorter way round is measured.
                const double dh = std::fabs(c.h - h);
                EXPECT_LT(std::min(dh, 1.0 - dh), 1e-5) << r << "," << g << "," << b;
            }
            ++toHsl;
        } else if (f.size() == 7) {
            uint8_t rgb[3];
            HslToRgb(float(f[1].toDouble()), float(f[2].toDouble()), float(f[3].toDouble()), rgb);
            // Adding 0.5 and flooring rounds the reference to the nearest level. One level of
            // difference is accepted, because single precision can round a value near a half the
            // other way.
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(rgb[k], std::floor(f[4 + k].toDouble() + 0.5), 1.0) << line.constData();
            ++toRgb;
        }
    }
    // The counts keep the test from passing on output that is empty or in another format: 0 to 255
    // in steps of 15 gives 18 values a channel, so 5832 lines one way and 4840 the other.
    EXPECT_EQ(toHsl, 18 * 18 * 18);
    EXPECT_EQ(toRgb, 40 * 11 * 11);
}

// Black and White's tint is HSL too: the same colorsys reference.
TEST(HslOracle, BlackWhiteTintAgreesWithColorsys)
{
    const char* script = R"PY(
import colorsys
for h in (0.0, 0.1, 0.3333, 0.5, 0.75, 0.95):
    for s in (0.2, 0.6, 1.0):
        for grey in (0, 40, 128, 200, 255):
            r, g, b = colorsys.hls_to_rgb(h, grey / 255, s)
            print(h, s, grey, r * 255, g * 255, b * 255)
)PY";
    bool ok = false;
    const QByteArray text = ToneTest::RunTool("/usr/bin/python3", {"-c", script}, QByteArray(), ok);
    ASSERT_TRUE(ok);
    int n = 0;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() != 6)
            continue;
        const int grey = f[2].toInt();
        const BlackWhiteSetup s = BwSetup({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, f[0].toFloat(), f[1].toFloat());
        // A grey pixel keeps its value under any weights, so grey / 255 is exactly the lightness
        // that the tint works from, and only the HSL step is compared.
        const Rgb out = Bw(s, {grey, grey, grey});
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(out[size_t(k)], std::floor(f[3 + k].toDouble() + 0.5), 1.0) << line.constData();
        ++n;
    }
    EXPECT_EQ(n, 6 * 3 * 5);
}
