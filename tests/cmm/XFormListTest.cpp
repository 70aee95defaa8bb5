// Transforms through a list of profiles: two display profiles give the
// two-profile transform, lists that cannot be built stay invalid without a
// message, and longer lists run their chain in list order, always sampled
// into one table.
#include "CmmTestUtil.h"

#include "cmm/IccProfile.h"
#include "cmm/XForm.h"

#include <gtest/gtest.h>

using namespace Zorpa::CMM;
using namespace ZorpaTest;

namespace {

// Pixel formats pack the sample type into the low bits (2 is 16-bit) and the channel count from
// bit 3 up, so three channels give 3 * 8 + 2 = 26. The colour model from bit 16 up stays 0 here.
constexpr uint32_t kRgb16 = 3 << 3 | 2;
constexpr uint32_t kCmyk16 = 4 << 3 | 2;

cProfile::ptr_t CorpusProfile(const char* rel) { return cIccProfile::FromFile(CmmCorpusDir() + "/icc/" + rel); }

// Pads the sample with zeros to the sixteen words these tests hand to Eval and returns the first
// four, enough for CMYK. After a three-channel result the fourth word still takes part in
// whole-array comparisons. A sample may hold at most sixteen words.
std::array<uint16_t, 4> Eval(const cXForm& x, std::initializer_list<uint16_t> in)
{
    uint16_t i[16] = {}, o[16] = {};
    std::copy(in.begin(), in.end(), i);
    x.Eval(i, o);
    return {o[0], o[1], o[2], o[3]};
}

const std::initializer_list<uint16_t> kSamples[] = {
    {0, 0, 0}, {0xFFFF, 0xFFFF, 0xFFFF}, {0x8000, 0x4000, 0xC000}, {0x2000, 0xE000, 0x1000}, {0xFFFF, 0, 0x7000}};

} // namespace

TEST(XFormList, TwoDisplayProfilesGiveTheTwoProfileTransform)
{
    const cProfile::ptr_t srgb = SharedSRGBProfile(), adobe = CorpusProfile("debian-colord/AdobeRGB1998.icc");
    // Checked before use, because the transforms below take raw pointers from get() and a profile
    // that failed to load would be null.
    ASSERT_TRUE(srgb && adobe);
    const cXForm pair(srgb.get(), kRgb16, adobe.get(), kRgb16, 0, 0);
    const cXForm list(std::vector<const cProfile*>{srgb.get(), adobe.get()}, kRgb16, kRgb16, 0, 0);
    ASSERT_TRUE(list.IsValid());
    // Exact equality, with no tolerance: both are built with the same formats, intent and flags.
    for (const auto& s : kSamples)
        EXPECT_EQ(Eval(list, s), Eval(pair, s));
}

TEST(XFormList, ListsThatCannotBeBuiltStayInvalidWithoutMessage)
{
    const cProfile::ptr_t srgb = SharedSRGBProfile(), lab = SharedLabIdentityProfile(nullptr);
    // Starts after the profiles are loaded, so the check at the end sees only what the
    // constructors log.
    LogCapture log;
    EXPECT_FALSE(cXForm(std::vector<const cProfile*>{}, kRgb16, kRgb16, 0, 0).IsValid());
    EXPECT_FALSE(cXForm(std::vector<const cProfile*>{srgb.get()}, kRgb16, kRgb16, 0, 0).IsValid());
    // Lab also has three channels, so the channel count in the format is not what rules this list
    // out.
    EXPECT_FALSE(cXForm(std::vector<const cProfile*>{srgb.get(), lab.get()}, kRgb16, kRgb16, 0, 0).IsValid());
    EXPECT_TRUE(log.lines.isEmpty()) << log.All().toStdString();
}

TEST(XFormList, ChainRunsInListOrderAndIsAlwaysPrecalculated)
{
    const cProfile::ptr_t srgb = SharedSRGBProfile(), xyz = SharedXYZIdentityProfile();
    const cProfile::ptr_t cmyk = CorpusProfile("debian-ghostscript/default_cmyk.icc");
    ASSERT_TRUE(srgb && xyz && cmyk);
    // sRGB -> press -> sRGB: the round trip through the press, built from
    // two transforms kept as stages for reference.
    const cXForm there(srgb.get(), kRgb16, cmyk.get(), kCmyk16, 1, cXForm::NoPrecalculation);
    const cXForm back(cmyk.get(), kCmyk16, srgb.get(), kRgb16, 1, cXForm::NoPrecalculation);
    const cXForm list(std::vector<const cProfile*>{srgb.get(), cmyk.get(), srgb.get()}, kRgb16, kRgb16, 1,
                      cXForm::NoPrecalculation);
    ASSERT_TRUE(list.IsValid());
    EXPECT_TRUE(list.deviceLink.IsUsable()) << "a list ignores NoPrecalculation";
    EXPECT_EQ(list.inputPcs, -1);
    for (const auto& s : kSamples) {
        // mid carries the four ink words from the first transform to the second.
        uint16_t in[16] = {}, mid[16] = {}, out[16] = {};
        std::copy(s.begin(), s.end(), in);
        there.Eval(in, mid);
        back.Eval(mid, out);
        const auto got = Eval(list, s);
        // The list answers from its sampled table and the reference from exact stages, so they may
        // differ by 0x300 = 768 words, about 3 levels of 255.
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(got[size_t(c)], out[c], 0x300) << c;
    }
    // An abstract identity in the middle changes nothing.
    const cXForm adobeDirect(srgb.get(), kRgb16, srgb.get(), kRgb16, 1, 0);
    const cXForm viaXyz(std::vector<const cProfile*>{srgb.get(), xyz.get(), srgb.get()}, kRgb16, kRgb16, 1, 0);
    ASSERT_TRUE(viaXyz.IsValid());
    // With sRGB at both ends the expected output is the input itself, within 0x80 = 128 words,
    // half an 8-bit level.
    for (const auto& s : kSamples) {
        const auto a = Eval(viaXyz, s);
        auto it = s.begin();
        for (int c = 0; c < 3; ++c, ++it)
            EXPECT_NEAR(a[size_t(c)], *it, 0x80) << c;
    }
}

TEST(XFormList, FormatModelsAreCheckedAgainstFirstAndLastProfile)
{
    const cProfile::ptr_t srgb = SharedSRGBProfile(), xyz = SharedXYZIdentityProfile();
    // Model 8 in the upper bits makes the format 0x80022. The formats used above leave the model
    // at 0, which names no colour space to compare with the profile.
    const uint32_t cmykModel = (8u << 16) | kCmyk16;
    LogCapture log;
    EXPECT_FALSE(
        cXForm(std::vector<const cProfile*>{srgb.get(), xyz.get(), srgb.get()}, cmykModel, kRgb16, 1, 0).IsValid());
    EXPECT_TRUE(log.Contains("Input profile is operating on wrong colorspace"));
    EXPECT_FALSE(
        cXForm(std::vector<const cProfile*>{srgb.get(), xyz.get(), srgb.get()}, kRgb16, cmykModel, 1, 0).IsValid());
    EXPECT_TRUE(log.Contains("Output profile is operating on wrong colorspace"));
}
