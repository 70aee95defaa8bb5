// The colour arithmetic of the RAW development against published values:
// matrix inversion rules, the working spaces' matrices, the transfer
// functions and tables, and the DNG calibration (Robertson temperatures,
// Bradford adaptation, white point and multipliers, dark levels, neutral).
#include "fileformat/raw/CameraSensor.h"
#include "fileformat/raw/RawCalibration.h"
#include "fileformat/raw/RawColorSpace.h"
#include "fileformat/raw/RawMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Zorpa;
using namespace Zorpa::DataStorage;
using namespace Zorpa::Document::FileFormat;

namespace {

Matrix Rows(int cols, int rows, std::initializer_list<double> v)
{
    Matrix m(cols, rows);
    int i = 0;
    for (double x : v) {
        m(i / cols, i % cols) = x;
        ++i;
    }
    return m;
}

std::string ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const MatrixError& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(RawMatrix, InversionRulesAndTheirErrors)
{
    const Matrix id = Identity3();
    const Matrix inv = Invert(id);
    for (int i = 0; i < 9; ++i)
        EXPECT_DOUBLE_EQ(inv.Elements()[size_t(i)], id.Elements()[size_t(i)]);

    struct Case
    {
        const char* name;
        Matrix m;
        const char* error;
    };
    const Case cases[] = {
        {"det 1e-17", Rows(3, 3, {1e-17, 0, 0, 0, 1, 0, 0, 0, 1}), "Matrix Invert3by3 error"},
        {"zero first pivot, no row exchange", Rows(2, 2, {0, 1, 1, 0}), "Matrix InvertNbyN error"},
        {"1 by 1", Rows(1, 1, {2}), "Matrix Invert error"},
        {"row vector", Rows(3, 1, {1, 2, 3}), "Matrix Invert error"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf([&] { Invert(c.m); }), c.error) << c.name;

    EXPECT_EQ(ErrorOf([&] { Identity3() * Vector{1, 2, 3, 4}; }), "Matrix operator* error");
    EXPECT_EQ(ErrorOf([&] { Identity3() + Matrix(2, 2); }), "Matrix operator+ error");
    EXPECT_EQ(ErrorOf([&] { Identity3() * Matrix(2, 2); }), "Matrix operator* error");
}

TEST(RawMatrix, GaussJordanAndPseudoInverse)
{
    // 4 x 4 through Gauss-Jordan: A * inv(A) = I.
    const Matrix a = Rows(4, 4, {4, 1, 0, 2, 1, 5, 1, 0, 0, 1, 6, 1, 2, 0, 1, 7});
    const Matrix p = a * Invert(a);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(p(i, j), i == j ? 1.0 : 0.0, 1e-12);
    // A tall 4 x 3 matrix of full column rank: P * A = I (3 x 3), P is 3 x 4.
    const Matrix t = Rows(3, 4, {1, 0.2, 0.1, 0.1, 1, 0.3, 0.2, 0.1, 1, 0.5, 0.5, 0.5});
    const Matrix pi = Invert(t);
    EXPECT_EQ(pi.rows, 3);
    EXPECT_EQ(pi.cols, 4);
    const Matrix q = pi * t;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(q(i, j), i == j ? 1.0 : 0.0, 1e-12);
}

TEST(RawColorSpaces, MatricesMatchThePublishedValues)
{
    struct Case
    {
        const char* name;
        const Matrix& m;
        double v[9];
    };
    const Case cases[] = {
        {"ProPhoto ToPCS",
         ColorSpace_ProPhoto::Get().ToPCS,
         {0.797779, 0.135213, 0.031303, 0.288000, 0.711900, 0.000100, 0, 0, 0.825105}},
        {"ProPhoto FromPCS",
         ColorSpace_ProPhoto::Get().FromPCS,
         {1.345753, -0.255603, -0.051025, -0.544426, 1.508096, 0.020472, 0, 0, 1.211968}},
        {"sRGB ToPCS",
         ColorSpace_sRGB::Get().ToPCS,
         {0.436098, 0.385098, 0.143099, 0.222500, 0.716900, 0.060600, 0.013900, 0.097101, 0.714104}},
        {"sRGB FromPCS",
         ColorSpace_sRGB::Get().FromPCS,
         {3.133617, -1.616821, -0.490740, -0.978655, 1.916061, 0.033513, 0.072077, -0.229066, 1.405352}},
    };
    for (const Case& c : cases)
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(c.m(i / 3, i % 3), c.v[i], 1.5e-6) << c.name << " element " << i;
    // RGB white maps to D50 exactly.
    const Vector w = ColorSpace_ProPhoto::Get().ToPCS * Vector{1, 1, 1};
    EXPECT_NEAR(w[0], 0.964296, 1e-6);
    EXPECT_NEAR(w[1], 1.0, 1e-12);
    EXPECT_NEAR(w[2], 0.825105, 1e-6);
}

TEST(RawColorSpaces, TransferFunctionsAtTheirTellingPoints)
{
    const auto& srgb = raw_function_GammaEncode_sRGB::Get();
    EXPECT_NEAR(srgb.Evaluate(0.0031308), 0.040449936, 1e-9);
    EXPECT_NEAR(srgb.EvaluateInverse(0.040449936), 0.0031308, 1e-9);
    EXPECT_NEAR(srgb.Evaluate(1.0), 1.0, 1e-12);

    const auto& g18 = raw_function_GammaEncode_1_8::Get();
    const double x1 = 0.00082118790552;
    EXPECT_NEAR(g18.Evaluate(x1), 0.019310851, 1e-8);
    EXPECT_NEAR(g18.Evaluate(std::nextafter(x1, 1.0)), 0.019310851, 1e-8);
    EXPECT_NEAR(g18.EvaluateInverse(0.5), std::pow(0.5, 1.8), 1e-12);
    const double secant = g18.EvaluateInverse(0.01);
    EXPECT_NEAR(secant, 0.000346, 2e-6);
    EXPECT_NEAR(g18.Evaluate(secant), 0.01, 1e-6);

    const auto& acr = raw_tone_curve_acr3_default::Get();
    struct Point
    {
        double x, f;
    };
    // Published rows of the ACR3 curve: F[i] at x = i / 1024.
    const Point fwd[] = {{1 / 1024.0, 0.00078}, {8 / 1024.0, 0.00623}, {128 / 1024.0, 0.25961},  {0.25, 0.52069},
                         {0.5, 0.80486},        {0.75, 0.93986},       {1023 / 1024.0, 0.99987}, {1.0, 1.0}};
    for (const Point& p : fwd)
        EXPECT_NEAR(acr.Evaluate(p.x), p.f, 1e-6) << p.x;
    const Point inv[] = {
        {1 / 1024.0, 0.00121}, {0.25, 0.12122}, {0.5, 0.23787}, {0.75, 0.43434}, {1023 / 1024.0, 0.99291}};
    for (const Point& p : inv)
        EXPECT_NEAR(acr.EvaluateInverse(p.x), p.f, 1e-6) << p.x;
}

TEST(RawTables, InterpolationRangeAndGamma)
{
    raw_1d_table t(4096);
    t.Initialize(raw_function_GammaEncode_sRGB::Get());
    EXPECT_FLOAT_EQ(t.Interpolate(1.0f), t.values[4096]);
    EXPECT_NO_THROW(t.Interpolate(-0.0001f)); // truncates to index 0
    EXPECT_THROW(t.Interpolate(1.0003f), std::runtime_error);
    EXPECT_THROW(t.Interpolate(-0.001f), std::runtime_error);
    EXPECT_THROW(t.Interpolate(std::numeric_limits<float>::quiet_NaN()), std::runtime_error);
    // Worked value: gamma of 0.5 gives 48191 (sRGB(0.5) = 0.735357).
    EXPECT_EQ(int(t.Interpolate(0.5f) * 65535.0f), 48191);
    EXPECT_EQ(int(t.Interpolate(1.0f) * 65535.0f), 65535);
}

TEST(RawCalibration, TemperatureAndTintOfKnownWhites)
{
    struct Case
    {
        const char* name;
        double x, y, kelvin, tint;
        uint16_t storedK;
        int16_t storedTint;
    };
    const Case cases[] = {
        {"D50", 0.3457, 0.3585, 5000.7, 9.56, 5001, 10},
        {"D65", 0.3127, 0.3290, 6503.7, 9.77, 6504, 10},
        {"default white", 0.3324, 0.3474, 5502.3, 9.99, 5502, 10},
    };
    for (const Case& c : cases) {
        const QPointF t = WhiteXYToTemperature(c.x, c.y);
        EXPECT_NEAR(t.x(), c.kelvin, 0.1) << c.name;
        EXPECT_NEAR(t.y(), c.tint, 0.01) << c.name;
        EXPECT_EQ(RoundTemperature(t.x()), c.storedK) << c.name;
        EXPECT_EQ(RoundTint(t.y()), c.storedTint) << c.name;
    }
    // Whites bluer than the 10-mired line reach 100000 K: stored as 65535.
    const QPointF blue = WhiteXYToTemperature(0.24, 0.24);
    EXPECT_GT(blue.x(), 65535.0);
    EXPECT_EQ(RoundTemperature(blue.x()), 65535);
    EXPECT_EQ(RoundTemperature(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(RoundTint(-1e9), -32768);
}

TEST(RawCalibration, ChromaticityAndAdaptation)
{
    const Vector d50 = ChromaticityToXYZ(kD50x, kD50y);
    EXPECT_NEAR(d50[0], 0.964296, 1e-6);
    EXPECT_NEAR(d50[2], 0.825105, 1e-6);
    const Vector big = ChromaticityToXYZ(0.6, 0.6); // x + y scaled to 0.999999
    EXPECT_NEAR((big[0] / (big[0] + 1 + big[2])) + 1 / (big[0] + 1 + big[2]), 0.999999, 1e-9);
    const QPointF zero = XYZToChromaticity({0, 0, 0});
    EXPECT_DOUBLE_EQ(zero.x(), kD50x);
    EXPECT_DOUBLE_EQ(zero.y(), kD50y);
    const Matrix same = BradfordAdaptation(QPointF(0.31, 0.33), QPointF(0.31, 0.33));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(same(i, j), i == j ? 1.0 : 0.0, 1e-12);
    // Adapting D65 to D50 sends the D65 white to the D50 white.
    const Vector w =
        BradfordAdaptation(QPointF(0.3127, 0.3290), QPointF(kD50x, kD50y)) * ChromaticityToXYZ(0.3127, 0.3290);
    const QPointF xy = XYZToChromaticity(w);
    EXPECT_NEAR(xy.x(), kD50x, 1e-9);
    EXPECT_NEAR(xy.y(), kD50y, 1e-9);
}

namespace {

// Whites of a chosen temperature: Planckian-ish points on the isotemperature
// lines (the temperature is what matters for the interpolation weight).
QPointF WhiteOf(double kelvin)
{
    // Search along the daylight locus for the requested temperature.
    double lo = 0.25, hi = 0.55;
    for (int i = 0; i < 80; ++i) {
        const double x = (lo + hi) / 2;
        const double y = -3.0 * x * x + 2.87 * x - 0.275;
        if (WhiteXYToTemperature(x, y).x() > kelvin)
            lo = x;
        else
            hi = x;
    }
    const double x = (lo + hi) / 2;
    return QPointF(x, -3.0 * x * x + 2.87 * x - 0.275);
}

} // namespace

TEST(RawCalibration, MatrixInterpolationByInverseTemperature)
{
    CameraSensor s;
    s.Temperature1 = 2850;
    s.Temperature2 = 7500;
    s.Colors = 3;
    s.ColorMatrix1 = Identity3();
    s.ColorMatrix2 = 2.0 * Identity3();
    struct Case
    {
        double kelvin, g;
    };
    const double g4000 = (1 / 4000.0 - 1 / 7500.0) / (1 / 2850.0 - 1 / 7500.0);
    EXPECT_NEAR(g4000, 0.5363, 1e-4);
    const Case cases[] = {{2000, 1.0}, {8000, 0.0}, {4000, g4000}};
    for (const Case& c : cases) {
        const QPointF white = WhiteOf(c.kelvin);
        const double t = WhiteXYToTemperature(white.x(), white.y()).x();
        ASSERT_NEAR(t, c.kelvin, 0.5);
        const double g = t <= 2850 ? 1 : (t >= 7500 ? 0 : (1 / t - 1 / 7500.0) / (1 / 2850.0 - 1 / 7500.0));
        const Matrix m = InterpolateCalibration(s, white);
        EXPECT_NEAR(m(0, 0), g * 1 + (1 - g) * 2, 1e-9) << c.kelvin;
        EXPECT_NEAR(g, c.g, 1e-3) << c.kelvin;
    }
    // A one-element neutral gives D50 at once.
    const QPointF one = NeutralToWhiteXY(s, {0.5});
    EXPECT_DOUBLE_EQ(one.x(), kD50x);
}

TEST(RawCalibration, CameraWhiteBecomesMultipliers)
{
    // With XYZ = camera (identity matrices) the camera white of a white
    // point is its XYZ; choose the white whose XYZ is proportional to the
    // wanted camera values.
    struct Case
    {
        Vector camera;
        float wb[3];
    };
    const Case cases[] = {
        {{0.5, 1.0, 0.4}, {2.0f, 1.0f, 2.5f}}, {{0.0001, 1.0, 1.0}, {1000.0f, 1.0f, 1.0f}}, // raised to 0.001
    };
    for (const Case& c : cases) {
        CameraSensor s;
        s.Colors = 3;
        s.Temperature1 = 2850;
        s.Temperature2 = 7500;
        s.ColorMatrix1 = Identity3();
        s.ColorMatrix2 = Identity3();
        const QPointF white = XYZToChromaticity(c.camera);
        SetWhitePoint(s, white);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(s.WhiteBalance[size_t(i)], c.wb[i], c.wb[i] * 1e-5) << i;
        if (c.wb[0] > 100.0f)
            continue; // clamped: no longer the white's own camera values
        // The camera white itself goes to the PCS white.
        Vector neutral = s.CameraWhite;
        const Vector xyz = s.CameraToPCS * neutral;
        const QPointF xy = XYZToChromaticity(xyz);
        EXPECT_NEAR(xy.x(), kD50x, 1e-6);
        EXPECT_NEAR(xy.y(), kD50y, 1e-6);
    }
}

TEST(RawCalibration, AsShotNeutralRoundTrip)
{
    // A neutral found from a white and turned back gives the same white.
    CameraSensor s;
    s.Colors = 3;
    s.Temperature1 = 2850;
    s.Temperature2 = 7500;
    s.ColorMatrix1 = Rows(3, 3, {1.2, -0.2, 0.0, -0.4, 1.3, 0.1, 0.05, -0.1, 0.9});
    s.ColorMatrix2 = Rows(3, 3, {1.0, -0.1, 0.05, -0.3, 1.2, 0.1, 0.0, -0.05, 1.1});
    const QPointF white(0.33, 0.34);
    const Vector neutral = InterpolateCalibration(s, white) * ChromaticityToXYZ(white.x(), white.y());
    const QPointF back = NeutralToWhiteXY(s, neutral);
    EXPECT_NEAR(back.x(), white.x(), 1e-6);
    EXPECT_NEAR(back.y(), white.y(), 1e-6);
}

TEST(RawCalibration, DarkLevelsAndAutomaticNeutral)
{
    std::vector<uint32_t> h(65536, 0);
    h[2] = 5;
    h[3] = 1000;
    EXPECT_EQ(DarkLevelFromHistogram(h, 256), 2u);
    std::vector<uint32_t> big(65536, 0);
    big[0] = 16777216; // the product 4294967296 needs full width
    EXPECT_EQ(DarkLevelFromHistogram(big, 1000000), 0u);
    EXPECT_EQ(DarkLevelFromHistogram(std::vector<uint32_t>(16, 0), 10), 0u);

    // Levels white - black relative to the largest.
    std::vector<std::vector<uint32_t>> hs(3, std::vector<uint32_t>(4096, 0));
    hs[0][2000] = 100;
    hs[1][4000] = 100;
    hs[2][1000] = 100;
    const Vector n = AutoNeutralFromHistograms(hs, {0, 0, 0});
    ASSERT_EQ(n.size(), 3u);
    EXPECT_DOUBLE_EQ(n[0], 0.5);
    EXPECT_DOUBLE_EQ(n[1], 1.0);
    EXPECT_DOUBLE_EQ(n[2], 0.25);
    // All levels zero: a defined neutral of ones, never NaN or infinity.
    const Vector z = AutoNeutralFromHistograms(std::vector<std::vector<uint32_t>>(3), {});
    for (double v : z)
        EXPECT_EQ(v, 1.0);
}
