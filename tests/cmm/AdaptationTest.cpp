// Chromatic adaptation and white points against published values (Bradford
// matrices and sRGB primaries matrices as tabulated for the CIE and sRGB
// standards; correlated colour temperatures from McCamy's approximation).
#include "cmm/Adaptation.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Zorpa::CMM;

namespace {
void ExpectMatrixNear(const sMatrix3& got, const sMatrix3& want, double tol)
{
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(got[size_t(i)], want[size_t(i)], tol) << "entry " << i;
}
const sCIExyY kSrgbPrimaries[3] = {{0.64f, 0.33f, 1}, {0.30f, 0.60f, 1}, {0.15f, 0.06f, 1}};
} // namespace

TEST(CmmAdaptation, BradfordD65ToD50MatchesThePublishedMatrix)
{
    sMatrix3 m;
    ASSERT_TRUE(BradfordAdaptationMatrix({0.95047f, 1.0f, 1.08883f}, {0.96422f, 1.0f, 0.82521f}, m));
    ExpectMatrixNear(
        m,
        {1.0478112f, 0.0228866f, -0.0501270f, 0.0295424f, 0.9904844f, -0.0170491f, -0.0092345f, 0.0150436f, 0.7521316f},
        2e-6 * 50);
    sMatrix3 same;
    ASSERT_TRUE(BradfordAdaptationMatrix(kD50, kD50, same));
    ExpectMatrixNear(same, kIdentityMatrix3, 1e-6);
    sCIEXYZ adapted;
    ASSERT_TRUE(AdaptXYZ({0.95047f, 1.0f, 1.08883f}, kD50, {0.95047f, 1.0f, 1.08883f}, adapted));
    EXPECT_NEAR(adapted.X, kD50.X, 1e-5);
    EXPECT_NEAR(adapted.Z, kD50.Z, 1e-5);
    // A singular cone matrix and a black source white are refused.
    const sMatrix3 singular = {1, 1, 1, 1, 1, 1, 0, 0, 1};
    EXPECT_FALSE(BradfordAdaptationMatrix(kD50, kD50, m, &singular));
    EXPECT_FALSE(BradfordAdaptationMatrix({0, 0, 0}, kD50, m));
}

TEST(CmmAdaptation, SrgbPrimariesMatrices)
{
    sMatrix3 m;
    ASSERT_TRUE(BuildRGBToXYZMatrix({0.3127f, 0.3290f, 1}, kSrgbPrimaries, m));
    ExpectMatrixNear(
        m, {0.4124564f, 0.3575761f, 0.1804375f, 0.2126729f, 0.7151522f, 0.0721750f, 0.0193339f, 0.1191920f, 0.9503041f},
        5e-4); // the published matrix uses the white (0.31271, 0.32902)
    sMatrix3 d50;
    ASSERT_TRUE(AdaptMatrixToD50(m, {0.3127f, 0.3290f, 1}, d50));
    ExpectMatrixNear(
        d50,
        {0.4360747f, 0.3850649f, 0.1430804f, 0.2225045f, 0.7168786f, 0.0606169f, 0.0139322f, 0.0971045f, 0.7141733f},
        5e-4);
    // White (1, 1, 1) maps to D50 after adaptation.
    const sCIEXYZ w = Mat3Apply(d50, {1, 1, 1});
    EXPECT_NEAR(w.X, 0.9642, 2e-3);
    EXPECT_NEAR(w.Z, 0.8249, 2e-3);
    const sCIExyY collinear[3] = {{0.3f, 0.3f, 1}, {0.4f, 0.4f, 1}, {0.5f, 0.5f, 1}};
    EXPECT_FALSE(BuildRGBToXYZMatrix({0.3127f, 0.3290f, 1}, collinear, m));
}

TEST(CmmAdaptation, CorrelatedColourTemperature)
{
    // McCamy's cubic as an independent estimate (good to a few kelvin
    // between 3000 K and 9000 K).
    auto mccamy = [](double x, double y) {
        const double n = (x - 0.3320) / (0.1858 - y);
        return 449 * n * n * n + 3525 * n * n + 6823.3 * n + 5520.33;
    };
    for (int k = 4000; k <= 9000; k += 500) {
        sCIExyY w;
        ASSERT_TRUE(WhitePointFromTemp(w, k));
        const double cct = CorrelatedColorTemperature(w.x, w.y);
        EXPECT_NEAR(cct, mccamy(w.x, w.y), 0.01 * k) << k;
        EXPECT_NEAR(cct, k, 0.01 * k) << k;
    }
    EXPECT_NEAR(CorrelatedColorTemperature(0.4476, 0.4074), 2856, 10); // illuminant A
    EXPECT_EQ(CorrelatedColorTemperature(0.7, 0.3), -1);               // beyond the last line
    EXPECT_EQ(CorrelatedColorTemperature(0.2, 0.05), -1);
}

TEST(CmmAdaptation, WhitePointNames)
{
    EXPECT_EQ(WhitePointName({0.3127f, 0.3291f, 1}), QString("D65 (daylight)"));
    EXPECT_EQ(WhitePointName({0.4476f, 0.4074f, 1}), QString("CIE illuminant A"));
    sCIExyY d50;
    ASSERT_TRUE(WhitePointFromTemp(d50, 5000));
    EXPECT_EQ(WhitePointName(d50), QString("D50"));
    // The daylight 6504 K white is named by the fixed D65 entry, which is
    // searched before the daylight series.
    sCIExyY d65;
    ASSERT_TRUE(WhitePointFromTemp(d65, 6504));
    EXPECT_EQ(WhitePointName(d65), QString("D65 (daylight)"));
    // Off the daylight locus but with a temperature: kelvin text.
    const QString k = WhitePointName({0.30f, 0.30f, 1});
    EXPECT_TRUE(k.endsWith('K')) << k.toStdString();
    EXPECT_GT(k.chopped(1).toInt(), 7000);
    EXPECT_EQ(WhitePointName({0.7f, 0.3f, 1}), QString());
}
