// Colour conversions, encodings and matrix helpers against published values
// and double-precision references of the CIE formulas.
#include "cmm/ColorMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace Zorpa::CMM;
using Zorpa::RoundHalfAwaySaturated;

namespace {

// CIE 1976 L*a*b* in double precision, D50 white, with the exact CIE
// constants (epsilon 216/24389, kappa 24389/27) as the independent oracle.
sCIELab RefXYZ2Lab(double X, double Y, double Z)
{
    auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    const double fx = f(X / 0.9642), fy = f(Y), fz = f(Z / 0.8249);
    return {float(116 * fy - 16), float(500 * (fx - fy)), float(200 * (fy - fz))};
}

} // namespace

TEST(CmmColorMath, D50ConstantsAreTheSinglePrecisionPcsWhite)
{
    uint32_t bits[3];
    std::memcpy(&bits[0], &kD50.X, 4);
    std::memcpy(&bits[1], &kD50.Y, 4);
    std::memcpy(&bits[2], &kD50.Z, 4);
    EXPECT_EQ(bits[0], 0x3F76D5D0u);
    EXPECT_EQ(bits[1], 0x3F800000u);
    EXPECT_EQ(bits[2], 0x3F532CA5u);
}

TEST(CmmColorMath, XYZToLabMatchesDoubleReferenceOverAGrid)
{
    for (int i = 0; i <= 20; ++i)
        for (int j = 0; j <= 20; ++j)
            for (int k = 0; k <= 20; ++k) {
                const double X = i * 0.05, Y = j * 0.05, Z = k * 0.05;
                if (X == 0 && Y == 0 && Z == 0)
                    continue;
                const sCIELab got = XYZ2Lab({float(X), float(Y), float(Z)});
                const sCIELab want = RefXYZ2Lab(X, Y, Z);
                ASSERT_NEAR(got.L, want.L, 2e-3) << X << " " << Y << " " << Z;
                ASSERT_NEAR(got.a, want.a, 5e-3) << X << " " << Y << " " << Z;
                ASSERT_NEAR(got.b, want.b, 5e-3) << X << " " << Y << " " << Z;
            }
}

TEST(CmmColorMath, LabRoundTripsThroughXYZ)
{
    for (float L = 0; L <= 100; L += 12.5f)
        for (float a = -100; a <= 100; a += 25)
            for (float b = -100; b <= 100; b += 25) {
                const sCIELab back = XYZ2Lab(Lab2XYZ({L, a, b}));
                const sCIEXYZ xyz = Lab2XYZ({L, a, b});
                // Lab values whose XYZ would be negative are clamped to 0 and
                // cannot come back.
                if (L == 0 || xyz.X <= 0 || xyz.Z <= 0)
                    continue;
                EXPECT_NEAR(back.L, L, 0.01);
                EXPECT_NEAR(back.a, a, 0.02);
                EXPECT_NEAR(back.b, b, 0.02);
            }
}

TEST(CmmColorMath, PublishedLabAndXYZPoints)
{
    const sCIELab white = XYZ2Lab(kD50);
    EXPECT_NEAR(white.L, 100.0, 1e-4);
    EXPECT_NEAR(white.a, 0.0, 1e-4);
    EXPECT_NEAR(white.b, 0.0, 1e-4);
    const sCIELab zero = XYZ2Lab({0, 0, 0});
    EXPECT_EQ(zero.L, 0.0f);
    EXPECT_EQ(zero.a, 0.0f);
    const sCIEXYZ neg = Lab2XYZ({-1, 20, 20});
    EXPECT_EQ(neg.X, 0.0f);
    EXPECT_EQ(neg.Y, 0.0f);
    EXPECT_EQ(neg.Z, 0.0f);
    // L* 50 is Y = 0.184187 (published 18.42% middle grey).
    EXPECT_NEAR(Lab2XYZ({50, 0, 0}).Y, 0.184187, 1e-5);
}

TEST(CmmColorMath, CubeRootAgreesWithTheLibraryCubeRoot)
{
    for (float v : {1e-30f, 1e-6f, 0.008857f, 0.125f, 0.2f, 0.5f, 1.0f, 2.0f, 3.3f, 27.0f, 1000.0f, 1e20f})
        EXPECT_NEAR(CubeRoot(v), std::cbrt(v), std::cbrt(v) * 2e-6) << v;
    EXPECT_EQ(CubeRoot(0.0f), 0.0f);
    EXPECT_NEAR(CubeRoot(-8.0f), -2.0f, 1e-6);
}

TEST(CmmColorMath, DeltaE76AndItsOutOfRangeMarker)
{
    EXPECT_FLOAT_EQ(DeltaE({50, 10, 10}, {50, 10, 13}), 3.0f);
    EXPECT_FLOAT_EQ(DeltaE({-1, 0, 0}, {50, 0, 0}), 65536.0f);
    EXPECT_FLOAT_EQ(DeltaE({50, 201, 0}, {50, 0, 0}), 65536.0f);
    EXPECT_FLOAT_EQ(DeltaE({50, 0, 0}, {50, 0, -201}), 65536.0f);
    EXPECT_FLOAT_EQ(DeltaE({50, NAN, 0}, {50, 0, 0}), 65536.0f);
}

TEST(CmmColorMath, PcsEncodings)
{
    struct XCase
    {
        sCIEXYZ in;
        uint16_t out[3];
    } xcases[] = {
        {{1, 1, 1}, {32768, 32768, 32768}},
        {{2.5f, 1, 0}, {65535, 32768, 0}},
        {{1, -0.1f, 1}, {0, 0, 0}},
        {{-0.5f, 0.5f, NAN}, {0, 16384, 0}},
    };
    for (const XCase& c : xcases) {
        uint16_t o[3];
        XYZToEncoded16(c.in, o);
        EXPECT_EQ(o[0], c.out[0]);
        EXPECT_EQ(o[1], c.out[1]);
        EXPECT_EQ(o[2], c.out[2]);
    }
    struct LCase
    {
        sCIELab in;
        uint16_t out[3];
    } lcases[] = {
        {{100, 0, 0}, {65280, 32768, 32768}},
        {{-5, -200, 200}, {0, 0, 65535}},
        {{50, 127.9961f, -128}, {32640, 65535, 0}},
    };
    for (const LCase& c : lcases) {
        uint16_t o[3];
        LabToEncoded16(c.in, o);
        EXPECT_EQ(o[0], c.out[0]);
        EXPECT_EQ(o[1], c.out[1]);
        EXPECT_EQ(o[2], c.out[2]);
    }
    const uint16_t w[3] = {65280, 32768, 32768};
    const sCIELab lab = LabFromEncoded16(w);
    EXPECT_NEAR(lab.L, 100.0, 1e-4);
    EXPECT_EQ(lab.a, 0.0f);
    EXPECT_EQ(lab.b, 0.0f);
    const uint16_t x[3] = {0x8000, 0xFFFF, 0};
    EXPECT_FLOAT_EQ(XYZFromEncoded16(x).X, 1.0f);
    EXPECT_NEAR(XYZFromEncoded16(x).Y, 1.99997, 1e-5);
    // Every Lab word triple survives decode + encode.
    for (uint32_t v = 0; v <= 0xFF00; v += 97) {
        const uint16_t in[3] = {uint16_t(v), uint16_t(v), uint16_t(0xFFFF - v)};
        uint16_t out[3];
        LabToEncoded16(LabFromEncoded16(in), out);
        ASSERT_EQ(out[0], in[0]);
        ASSERT_EQ(out[1], in[1]);
        ASSERT_EQ(out[2], in[2]);
    }
}

TEST(CmmColorMath, DaylightWhitePoints)
{
    struct Case
    {
        int kelvin;
        float x, y;
    } cases[] = {
        {6504, 0.31271407f, 0.32911912f}, {4000, 0.38234362f, 0.38376623f}, {25000, 0.24985367f, 0.25479946f},
        {7000, 0.30535743f, 0.0f},        {7001, 0.30534333f, 0.0f},
    };
    for (const Case& c : cases) {
        sCIExyY w;
        ASSERT_TRUE(WhitePointFromTemp(w, c.kelvin));
        EXPECT_FLOAT_EQ(w.x, c.x) << c.kelvin;
        if (c.y != 0) {
            EXPECT_FLOAT_EQ(w.y, c.y) << c.kelvin;
        }
        EXPECT_EQ(w.Y, 1.0f);
    }
    // Published CIE D65 chromaticity (0.31271, 0.32902) within the locus fit.
    sCIExyY d65;
    ASSERT_TRUE(WhitePointFromTemp(d65, 6504));
    EXPECT_NEAR(d65.x, 0.31271, 1e-4);
    EXPECT_NEAR(d65.y, 0.32902, 2e-4);
    for (int bad : {3999, 25001, 0, -6500}) {
        sCIExyY keep{0.1f, 0.2f, 0.3f};
        EXPECT_FALSE(WhitePointFromTemp(keep, bad));
        EXPECT_EQ(keep.x, 0.1f);
    }
}

TEST(CmmColorMath, xyYConversions)
{
    const sCIEXYZ d65 = xyY2XYZ({0.3127f, 0.3290f, 1.0f});
    EXPECT_NEAR(d65.X, 0.95046, 1e-4);
    EXPECT_NEAR(d65.Z, 1.08906, 1e-4);
    const sCIExyY back = XYZ2xyY(d65);
    EXPECT_NEAR(back.x, 0.3127, 1e-6);
    EXPECT_NEAR(back.y, 0.3290, 1e-6);
}

TEST(CmmColorMath, ColourModelOfSignatures)
{
    struct Case
    {
        const char* sig;
        int model;
    } cases[] = {{"XYZ ", 3},  {"Lab ", 4},  {"GRAY", 5},  {"RGB ", 6},  {"CMY ", 7},  {"CMYK", 8},
                 {"YCbr", 9},  {"Luv ", 10}, {"LuvK", 11}, {"HSV ", 12}, {"HLS ", 13}, {"Yxy ", 14},
                 {"6CLR", 15}, {"MCH6", 15}, {"9CLR", 18}, {"ACLR", 19}, {"MCHA", 19}, {"FCLR", 24},
                 {"MCHF", 24}, {"5CLR", 0},  {"2CLR", 0},  {"MCH5", 0},  {"GCLR", 0},  {"abcd", 0}};
    for (const Case& c : cases) {
        const char s[5] = {c.sig[0], c.sig[1], c.sig[2], c.sig[3], 0};
        EXPECT_EQ(CMMModelFromColorSpace(IccSig(s)), c.model) << c.sig;
    }
}

TEST(CmmColorMath, InvertMatrix3)
{
    sMatrix3 out;
    EXPECT_FALSE(InvertMatrix3({1, 2, 3, 1, 2, 3, 0, 1, 1}, out));
    EXPECT_FALSE(InvertMatrix3({NAN, 0, 0, 0, 1, 0, 0, 0, 1}, out));
    const sMatrix3 perm = {0, 1, 0, 0, 0, 1, 1, 0, 0};
    ASSERT_TRUE(InvertMatrix3(perm, out));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(out[size_t(r * 3 + c)], perm[size_t(c * 3 + r)]);
    // A general matrix: M x M^-1 = I.
    const sMatrix3 m = {0.4360747f, 0.3850649f, 0.1430804f, 0.2225045f, 0.7168786f,
                        0.0606169f, 0.0139322f, 0.0971045f, 0.7141733f};
    ASSERT_TRUE(InvertMatrix3(m, out));
    const sMatrix3 id = Mat3Multiply(m, out);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(id[size_t(i)], i % 4 == 0 ? 1.0 : 0.0, 1e-6);
}

TEST(CmmColorMath, RoundingAndFixedPoint)
{
    EXPECT_EQ(RoundHalfAwaySaturated(2.5), 3);
    EXPECT_EQ(RoundHalfAwaySaturated(-2.5), -3);
    EXPECT_EQ(RoundHalfAwaySaturated(NAN), 0);
    EXPECT_EQ(RoundHalfAwaySaturated(1e300), INT32_MAX);
    EXPECT_EQ(RoundHalfAwaySaturated(-1e300), INT32_MIN);
    EXPECT_EQ(ToFixed(0xFFFF), 0x10000);
    EXPECT_EQ(ToFixed(0), 0);
    EXPECT_EQ(FromFixed(0x10000), 0xFFFF);
    EXPECT_EQ(FromFixed(-5), 0);
    EXPECT_EQ(FromFixed(0x7FFFFFFF), 0xFFFF);
    for (uint32_t v = 0; v <= 0xFFFF; ++v)
        ASSERT_EQ(FromFixed(ToFixed(v)), v);
}
