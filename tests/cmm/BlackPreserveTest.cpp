// Black-preserving CMYK transforms between two press profiles: pure black
// ink stays pure black ink with the lightness of the source black, colours
// with other inks follow the colorimetric transform (ink-only mode) or keep
// the mapped black (plane mode).
#include "CmmTestUtil.h"

#include "cmm/IccProfile.h"
#include "cmm/XForm.h"

#include <gtest/gtest.h>

using namespace Zorpa::CMM;
using namespace ZorpaTest;

namespace {

constexpr uint32_t kCmyk16 = 4 << 3 | 2;
constexpr uint32_t kLab16 = 3 << 3 | 2;

cProfile::ptr_t Corpus(const char* rel) { return cIccProfile::FromFile(CmmCorpusDir() + "/icc/" + rel); }

struct Fixture
{
    cProfile::ptr_t src = Corpus("debian-ghostscript/default_cmyk.icc");
    cProfile::ptr_t dst = Corpus("debian-ghostscript/ps_cmyk.icc");
    cProfile::ptr_t lab = SharedLabIdentityProfile(nullptr);
};

std::array<uint16_t, 4> Eval(const cXForm& x, const std::array<uint16_t, 4>& in)
{
    uint16_t i[16] = {in[0], in[1], in[2], in[3]}, o[16] = {};
    x.Eval(i, o);
    return {o[0], o[1], o[2], o[3]};
}

float LStar(const cXForm& toLab, const std::array<uint16_t, 4>& cmyk)
{
    const auto w = Eval(toLab, cmyk);
    return LabFromEncoded16(w.data()).L;
}

} // namespace

TEST(BlackPreserve, PureBlackKeepsItsLightnessAsBlackInk)
{
    Fixture f;
    ASSERT_TRUE(f.src && f.dst && f.lab);
    const cXForm srcLab(f.src.get(), kCmyk16, f.lab.get(), kLab16, 0, cXForm::NoPrecalculation);
    const cXForm dstLab(f.dst.get(), kCmyk16, f.lab.get(), kLab16, 0, cXForm::NoPrecalculation);
    for (uint32_t mode : {uint32_t(cXForm::PreserveBlackInkOnly), uint32_t(cXForm::PreserveBlackPlane)}) {
        const cXForm x(f.src.get(), kCmyk16, f.dst.get(), kCmyk16, 0, mode);
        ASSERT_TRUE(x.IsValid());
        // Black values on grid nodes (17 points: multiples of 4096).
        for (uint16_t k : {uint16_t(16384), uint16_t(32768), uint16_t(49152)}) {
            const auto out = Eval(x, {0, 0, 0, k});
            EXPECT_EQ(out[0], 0);
            EXPECT_EQ(out[1], 0);
            EXPECT_EQ(out[2], 0);
            EXPECT_NEAR(LStar(dstLab, out), LStar(srcLab, {0, 0, 0, k}), 1.0f) << k << " mode " << mode;
        }
    }
}

TEST(BlackPreserve, InkOnlyModeLeavesOtherColoursColorimetric)
{
    Fixture f;
    const cXForm plain(f.src.get(), kCmyk16, f.dst.get(), kCmyk16, 0, 0);
    const cXForm ink(f.src.get(), kCmyk16, f.dst.get(), kCmyk16, 0, cXForm::PreserveBlackInkOnly);
    ASSERT_TRUE(plain.IsValid() && ink.IsValid());
    // Away from the black axis (every C, M, Y at least one grid step) the
    // two tables hold the same nodes.
    for (const std::array<uint16_t, 4> c :
         {std::array<uint16_t, 4>{4096, 8192, 12288, 0}, std::array<uint16_t, 4>{40000, 20000, 5000, 30000},
          std::array<uint16_t, 4>{65535, 65535, 4096, 65535}})
        EXPECT_EQ(Eval(ink, c), Eval(plain, c));
    // Pure black does not go through the colorimetric rich black.
    EXPECT_NE(Eval(ink, {0, 0, 0, 49152}), Eval(plain, {0, 0, 0, 49152}));
}

TEST(BlackPreserve, PlaneModeKeepsTheMappedBlackAndTheColour)
{
    // Same press on both sides: the black curve is the identity, so every
    // colour must keep its own black plane while its colour stays put. (With
    // ps_cmyk as destination, whose tables never print black, the ink limit
    // of that press rightly takes the colour away.)
    Fixture f;
    const cXForm plane(f.src.get(), kCmyk16, f.src.get(), kCmyk16, 0, cXForm::PreserveBlackPlane);
    const cXForm plain(f.src.get(), kCmyk16, f.src.get(), kCmyk16, 0, 0);
    const cXForm toLab(f.src.get(), kCmyk16, f.lab.get(), kLab16, 0, cXForm::NoPrecalculation);
    ASSERT_TRUE(plane.IsValid() && plain.IsValid());
    int moved = 0;
    for (const std::array<uint16_t, 4> c :
         {std::array<uint16_t, 4>{8192, 4096, 4096, 16384}, std::array<uint16_t, 4>{12288, 8192, 0, 32768},
          std::array<uint16_t, 4>{24576, 8192, 16384, 8192}}) {
        const auto out = Eval(plane, c);
        EXPECT_NEAR(out[3], c[3], 2);
        const auto a = Eval(toLab, c), b = Eval(toLab, out);
        EXPECT_LT(DeltaE(LabFromEncoded16(a.data()), LabFromEncoded16(b.data())), 1.5f);
        moved += Eval(plain, c)[3] != out[3];
    }
    EXPECT_GT(moved, 0) << "the ordinary transform already kept every black: nothing was tested";
}

TEST(BlackPreserve, WithoutTheIntentsDeviceToPcsTableTheTransformIsOrdinary)
{
    Fixture f;
    // ps_cmyk has no 'A2B1': relative colorimetric cannot preserve black.
    const cXForm plain(f.src.get(), kCmyk16, f.dst.get(), kCmyk16, 1, 0);
    const cXForm ink(f.src.get(), kCmyk16, f.dst.get(), kCmyk16, 1, cXForm::PreserveBlackInkOnly);
    ASSERT_TRUE(ink.IsValid());
    for (uint16_t k : {uint16_t(0), uint16_t(32768), uint16_t(65535)})
        EXPECT_EQ(Eval(ink, {0, 0, 0, k}), Eval(plain, {0, 0, 0, k}));
}
