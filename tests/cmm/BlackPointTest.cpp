// Black points for black-point compensation: the fixed perceptual black of
// version-4 table profiles, the darkest colorant (limited to L* 50) and the
// perceptual round trip of CMYK printers.
#include "CmmTestUtil.h"

#include "cmm/Adaptation.h"
#include "cmm/BlackPoint.h"
#include "cmm/IccProfile.h"
#include "cmm/XForm.h"

#include <gtest/gtest.h>

using namespace Zorpa::CMM;
using namespace ZorpaTest;

namespace {

cProfile::ptr_t Corpus(const QString& rel) { return cIccProfile::FromFile(CmmCorpusDir() + "/" + rel); }

std::unique_ptr<cProfileData> LabD50()
{
    const sCIExyY d50 = XYZ2xyY(kD50);
    return CreateLabIdentityProfile(&d50);
}

} // namespace

TEST(BlackPoint, VersionFourTablesGiveThePerceptualBlack)
{
    const cProfile::ptr_t v4 = Corpus("pillow/icc/sRGB_v4_ICC_preference.icc");
    ASSERT_TRUE(v4);
    const auto lab = LabD50();
    sCIEXYZ black;
    ASSERT_TRUE(DetectBlackPoint(*IccData(v4), icPerceptual, true, *lab, black));
    EXPECT_FLOAT_EQ(black.X, kPerceptualBlack.X);
    EXPECT_FLOAT_EQ(black.Y, kPerceptualBlack.Y);
    EXPECT_FLOAT_EQ(black.Z, kPerceptualBlack.Z);
    // Relative intent on the same profile looks at its darkest colorant:
    // RGB 0, 0, 0 is L* 10.92 there (transicc -t1 to Lab), made neutral.
    ASSERT_TRUE(DetectBlackPoint(*IccData(v4), icRelativeColorimetric, true, *lab, black));
    const sCIELab l = XYZ2Lab(black);
    EXPECT_NEAR(l.L, 10.92f, 0.05f);
    EXPECT_NEAR(l.a, 0.0f, 0.01f);
    EXPECT_NEAR(l.b, 0.0f, 0.01f);
}

TEST(BlackPoint, DarkestColorantIsNeutralAndLimitedToLStar50)
{
    const auto lab = LabD50();
    // A gray display whose black is a light gray (Y 0.6, L* 82).
    cToneCurve curve = cToneCurve::FromSamples({0.6f, 0.8f, 1.0f}, 1.0f);
    const sCIExyY d50 = XYZ2xyY(kD50);
    const cProfile::ptr_t gray = SharedGrayProfile(&d50, &curve);
    sCIEXYZ black;
    ASSERT_TRUE(DetectBlackPoint(*IccData(gray), icRelativeColorimetric, true, *lab, black));
    const sCIELab l = XYZ2Lab(black);
    EXPECT_NEAR(l.L, 50.0f, 0.01f);
    EXPECT_NEAR(l.a, 0.0f, 0.01f);
    EXPECT_NEAR(l.b, 0.0f, 0.01f);
    // A profile that supports no intent has no black point.
    const cProfile::ptr_t bare = SharedGrayProfile(&d50, nullptr);
    black = {1, 1, 1};
    EXPECT_FALSE(DetectBlackPoint(*IccData(bare), icRelativeColorimetric, true, *lab, black));
    EXPECT_EQ(black.Y, 0.0f);
}

TEST(BlackPoint, CmykPrinterRelativeUsesThePerceptualRoundTrip)
{
    const cProfile::ptr_t cmyk = Corpus("icc/debian-ghostscript/default_cmyk.icc");
    ASSERT_TRUE(cmyk);
    const cProfileData& p = *IccData(cmyk);
    const auto lab = LabD50();
    sCIEXYZ black;
    ASSERT_TRUE(DetectBlackPoint(p, icRelativeColorimetric, true, *lab, black));
    // The same round trip by hand: Lab 0 -> CMYK (perceptual) -> Lab (relative).
    const cXForm toCmyk(lab.get(), 3 << 3 | 2, &p, 4 << 3 | 2, icPerceptual, cXForm::NoPrecalculation);
    const cXForm toLab(&p, 4 << 3 | 2, lab.get(), 3 << 3 | 2, icRelativeColorimetric, cXForm::NoPrecalculation);
    uint16_t l0[16] = {0, 0x8000, 0x8000}, c[16] = {}, l1[16] = {};
    toCmyk.Eval(l0, c);
    toLab.Eval(c, l1);
    sCIELab expected = LabFromEncoded16(l1);
    expected.L = std::min(expected.L, 50.0f);
    expected.a = expected.b = 0;
    const sCIEXYZ e = Lab2XYZ(expected);
    EXPECT_NEAR(black.X, e.X, 1e-5f);
    EXPECT_NEAR(black.Y, e.Y, 1e-5f);
    EXPECT_NEAR(black.Z, e.Z, 1e-5f);
    EXPECT_GT(black.Y, 0.0f);
}
