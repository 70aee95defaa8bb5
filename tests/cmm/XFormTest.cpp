// Transform creation and evaluation: refused requests, the choice between
// the merged matrix-shaper, separate stages and a precalculated table, grid
// sizes, device links, copies, proofing (gamut alarm and preview) and the
// engine's converter with extra channels.
#include "CmmTestUtil.h"

#include "cmm/IccProfile.h"
#include "cmm/LUT.h"
#include "cmm/XForm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Zorpa::CMM;
using namespace ZorpaTest;

namespace {

// The pixel format packs bytes per sample in the low bits, the channel count from bit 3, extra
// channels from bit 7 and a colour model from bit 16. Three 16-bit channels give 3 << 3 | 2 = 26.
// The model bits are 0 here, which lets the tests pair these constants with profiles of differing
// colour spaces.
constexpr uint32_t kRgb16 = 3 << 3 | 2;
constexpr uint32_t kCmyk16 = 4 << 3 | 2;
// Same value as kRgb16, since a format without model bits cannot tell Lab from RGB. The separate
// name just marks what the words hold.
constexpr uint32_t kLab16 = 3 << 3 | 2;

// The path is relative to the icc folder of the corpus. Tests assert the returned pointers before
// use where a missing file would otherwise show up as a misleading failure.
cProfile::ptr_t CorpusProfile(const char* rel) { return cIccProfile::FromFile(CmmCorpusDir() + "/icc/" + rel); }
cProfile::ptr_t Cmyk() { return CorpusProfile("debian-ghostscript/default_cmyk.icc"); }
cProfile::ptr_t Adobe() { return CorpusProfile("debian-colord/AdobeRGB1998.icc"); }
cProfile::ptr_t Lab()
{
    const sCIExyY d50 = XYZ2xyY(kD50);
    return SharedLabIdentityProfile(&d50);
}

cProfile::ptr_t Gray22()
{
    const float gamma = 2.2f;
    cToneCurve curve;
    curve.FromParametric(256, 1, &gamma, 1);
    const sCIExyY d50 = XYZ2xyY(kD50);
    return SharedGrayProfile(&d50, &curve);
}

// Evaluates one pixel. The output buffer starts at zero, so words the transform does not write
// read back as 0; this is why expected arrays for three-channel outputs end in 0. The input list
// may hold at most 16 values, the size of the buffer.
std::array<uint16_t, 4> Eval(const cXForm& x, std::initializer_list<uint16_t> in)
{
    uint16_t i[16] = {}, o[16] = {};
    std::copy(in.begin(), in.end(), i);
    // A single value is repeated into the first three words, the same layout the gray cases below
    // pass by hand.
    if (in.size() == 1)
        i[1] = i[2] = i[0];
    x.Eval(i, o);
    return {o[0], o[1], o[2], o[3]};
}

} // namespace

TEST(XFormCreate, RefusedRequestsGiveInvalidTransformsWithTheirMessage)
{
    const cProfile::ptr_t srgb = SharedSRGBProfile(), cmyk = Cmyk();
    ASSERT_TRUE(srgb && cmyk);
    // Model 5 from bit 16, one channel, two bytes: 0x5000A. It is the nonzero model that makes the
    // transform compare the format with the profile's colour space.
    const uint32_t gray16Model = (5u << 16) | (1u << 3) | 2u; // gray model on an RGB profile
    struct Case
    {
        // Each row breaks one argument and keeps the others acceptable, so the expected message
        // can be tied to that argument.
        const char* what;
        const cProfile* in;
        uint32_t inFormat;
        const cProfile* out;
        uint32_t outFormat;
        int intent, proofIntent;
        const char* message;
    } cases[] = {
        {"intent 4", srgb.get(), kRgb16, srgb.get(), kRgb16, 4, 3, "intent mismatch"},
        {"proof intent -1", srgb.get(), kRgb16, srgb.get(), kRgb16, 1, -1, "intent mismatch"},
        {"null input", nullptr, kRgb16, srgb.get(), kRgb16, 1, 3, "Input profile cannot be nullptr!"},
        {"null output", srgb.get(), kRgb16, nullptr, kRgb16, 1, 3, "Output profile cannot be null!"},
        {"gray model on RGB input", srgb.get(), gray16Model, srgb.get(), kRgb16, 1, 3,
         "Input profile is operating on wrong colorspace"},
        {"gray model on CMYK output", srgb.get(), kRgb16, cmyk.get(), gray16Model, 1, 3,
         "Output profile is operating on wrong colorspace"},
    };
    for (const Case& c : cases) {
        // A fresh capture per row keeps a message logged by an earlier row from satisfying this
        // one.
        LogCapture log;
        // No proof profile is passed, yet the row with proof intent -1 must still be refused: the
        // proof intent is checked even when no proofing is requested.
        const cXForm x(c.in, c.inFormat, c.out, c.outFormat, c.intent, 0, nullptr, c.proofIntent);
        EXPECT_FALSE(x.IsValid()) << c.what;
        EXPECT_TRUE(log.Contains(c.message)) << c.what << ": " << log.All().toStdString();
    }
    // A bare format (no model bits) is accepted with any profile.
    EXPECT_TRUE(cXForm(srgb.get(), kRgb16, cmyk.get(), kCmyk16, 1, 0).IsValid());
}

TEST(XFormCreate, MatrixShaperPairsMergeOnlyForPlainRelativeRendering)
{
    const cProfile::ptr_t srgb = SharedSRGBProfile(), adobe = Adobe();
    ASSERT_TRUE(srgb && adobe);
    // Precalculation would fold the stages into a grid, so it is switched off to make the choice
    // between merged and separate stages visible.
    const uint32_t nopre = cXForm::NoPrecalculation;
    struct Case
    {
        // Intents 0 and 1 allow merging two matrix-shaper profiles. Black point compensation or
        // intent 3 needs work between the two profiles, which keeps the stages apart.
        int intent;
        uint32_t flags;
        bool merged;
    } cases[] = {
        {1, nopre, true},
        {0, nopre, true},
        {1, nopre | cXForm::BlackPointCompensation, false},
        {3, nopre, false},
    };
    for (const Case& c : cases) {
        const cXForm x(srgb.get(), kRgb16, adobe.get(), kRgb16, c.intent, c.flags);
        ASSERT_TRUE(x.IsValid());
        // The merged shaper and the input stage exclude each other: exactly one of them is set up
        // for each row, and the device link stays empty in both cases.
        EXPECT_EQ(x.mergedShaper.IsUsable(), c.merged) << c.intent << " " << c.flags;
        EXPECT_EQ(x.inputStage != nullptr, !c.merged);
        EXPECT_FALSE(x.deviceLink.IsUsable());
    }
    // Merged and separate stages agree on what they compute.
    const cXForm merged(srgb.get(), kRgb16, adobe.get(), kRgb16, 1, nopre);
    // Black point compensation is what forces the separate path here, as the third row above
    // shows. The profiles and the intent are the same as for the merged transform, so the results
    // can be compared.
    const cXForm staged(srgb.get(), kRgb16, adobe.get(), kRgb16, 1,
                        nopre | cXForm::InputMatrixShaper | cXForm::BlackPointCompensation);
    for (uint16_t v : {uint16_t(0x1000), uint16_t(0x8000), uint16_t(0xC000)}) {
        // The three words differ so that an error in mixing the channels shows: v = 0x8000 gives
        // 0x8000, 0x4000, 0xFFFF. The tolerance of 80 is about 0.12 percent of full scale and
        // leaves room for the different rounding of the two paths.
        const auto a = Eval(merged, {v, uint16_t(v / 2), 0xFFFF}), b = Eval(staged, {v, uint16_t(v / 2), 0xFFFF});
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(a[size_t(c)], b[size_t(c)], 80) << v;
    }
}

TEST(XFormCreate, PrecalculatedGridFollowsEntrySpaceAndResolutionFlags)
{
    const cProfile::ptr_t srgb = SharedSRGBProfile(), cmyk = Cmyk();
    ASSERT_TRUE(srgb && cmyk);
    struct Case
    {
        const cProfile* in;
        uint32_t inFormat;
        uint32_t flags;
        // Points per input axis. The node count is this number raised to the input channels, so
        // more channels force a coarser grid: 33 points for RGB make 35937 nodes, while 17 for
        // CMYK already make 83521. The low resolution flag leaves CMYK at its default of 17.
        int points;
    } cases[] = {
        {srgb.get(), kRgb16, 0, 33},
        {srgb.get(), kRgb16, cXForm::HighResPrecalculation, 49},
        {srgb.get(), kRgb16, cXForm::LowResPrecalculation, 17},
        {cmyk.get(), kCmyk16, 0, 17},
        {cmyk.get(), kCmyk16, cXForm::HighResPrecalculation, 23},
        {cmyk.get(), kCmyk16, cXForm::LowResPrecalculation, 17},
    };
    for (const Case& c : cases) {
        const cXForm x(c.in, c.inFormat, srgb.get(), kRgb16, 1, c.flags);
        ASSERT_TRUE(x.IsValid());
        EXPECT_EQ(x.deviceLink.gridParams.gridPoints, c.points) << c.flags;
        // The table's inputs follow the entry profile's colour space: three for the RGB rows, four
        // for the CMYK rows.
        EXPECT_EQ(x.deviceLink.inputChannels, ChannelsOfColorSpace(c.in->ColorSpace()));
    }
    // Channel counts that no profile above has are asked of the function directly. With six
    // channels the high resolution flag changes nothing: 7 points already make 117649 nodes, as
    // many as 49 points on three axes.
    EXPECT_EQ(PrecalculationGridPoints(1, cXForm::LowResPrecalculation), 33);
    EXPECT_EQ(PrecalculationGridPoints(6, 0), 7);
    EXPECT_EQ(PrecalculationGridPoints(6, cXForm::HighResPrecalculation), 7);
    EXPECT_EQ(PrecalculationGridPoints(6, cXForm::LowResPrecalculation), 6);
    // RGB entry: tetrahedral; white lands exactly on white.
    const cXForm x(srgb.get(), kRgb16, cmyk.get(), kCmyk16, 1, 0);
    EXPECT_TRUE(x.deviceLink.gridParams.tetrahedral);
    EXPECT_EQ(Eval(x, {0xFFFF, 0xFFFF, 0xFFFF}), (std::array<uint16_t, 4>{0, 0, 0, 0}));
}

TEST(XFormCreate, PrecalculatedWhiteIsExactlyWhite)
{
    // With and without prelinearisation curves in front of the grid.
    const cProfile::ptr_t srgb = SharedSRGBProfile(), adobe = Adobe(), gray = Gray22(), cmyk = Cmyk();
    struct Case
    {
        const cProfile* in;
        uint32_t inFormat;
        const cProfile* out;
        uint32_t outFormat;
        // White in the exit space: full scale for RGB and gray, no ink for CMYK. Words past the
        // exit channels are padding and are not compared.
        std::array<uint16_t, 4> white;
    } cases[] = {
        {srgb.get(), kRgb16, adobe.get(), kRgb16, {0xFFFF, 0xFFFF, 0xFFFF, 0}},
        {gray.get(), 1 << 3 | 2, gray.get(), 1 << 3 | 2, {0xFFFF, 0, 0, 0}},
        {gray.get(), 1 << 3 | 2, srgb.get(), kRgb16, {0xFFFF, 0xFFFF, 0xFFFF, 0}},
        {srgb.get(), kRgb16, cmyk.get(), kCmyk16, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        for (uint32_t flags : {0u, uint32_t(cXForm::NoPrelinearization)}) {
            const cXForm x(c.in, c.inFormat, c.out, c.outFormat, icPerceptual, flags);
            ASSERT_TRUE(x.IsValid());
            // Three words serve both kinds of entry in the table; a gray entry needs just the
            // first.
            const std::array<uint16_t, 4> got = Eval(x, {0xFFFF, 0xFFFF, 0xFFFF});
            // The loop stops at the exit profile's channel count, so the gray exit is judged by
            // one word and the CMYK exit by four.
            for (int i = 0; i < ChannelsOfColorSpace(c.out->ColorSpace()); ++i)
                EXPECT_EQ(got[size_t(i)], c.white[size_t(i)]) << i << " flags " << flags;
        }
}

TEST(XFormCreate, CopyEvaluatesLikeItsSourceAfterTheSourceIsGone)
{
    const cProfile::ptr_t srgb = SharedSRGBProfile(), cmyk = Cmyk();
    // Flags 0 exercise the copy of a precalculated table, NoPrecalculation the copy of the
    // separate stages.
    for (uint32_t flags : {0u, uint32_t(cXForm::NoPrecalculation)}) {
        auto source = std::make_unique<cXForm>(srgb.get(), kRgb16, cmyk.get(), kCmyk16, 0, flags);
        ASSERT_TRUE(source->IsValid());
        const std::array<uint16_t, 4> expected = Eval(*source, {0x3000, 0x9000, 0xE000});
        const cXForm copy(*source);
        // The source is destroyed before the copy is evaluated, so a copy still leaning on the
        // source's own storage has nothing valid left to use. The profiles stay alive through
        // their shared pointers.
        source.reset();
        ASSERT_TRUE(copy.IsValid());
        EXPECT_EQ(Eval(copy, {0x3000, 0x9000, 0xE000}), expected);
    }
}

TEST(XFormDeviceLink, LinkTableIsUsedAndTheOutputProfileIgnored)
{
    // An RGB -> RGB link whose 2-point bare grid swaps red and blue and puts
    // red x green into green (not linear, so the interpolations differ).
    auto data = std::make_unique<cProfileData>();
    data->deviceClass = IccSig("link");
    data->colorSpace = IccSig("RGB ");
    // In a device link the PCS field holds the exit colour space, so RGB here makes the link RGB
    // to RGB. The checks on entrySpace and exitSpace below rest on these two fields.
    data->pcs = IccSig("RGB ");
    data->renderingIntent = 0;
    cLUT grid(2, 3, 3);
    for (int r = 0; r < 2; ++r)
        for (int g = 0; g < 2; ++g)
            for (int b = 0; b < 2; ++b) {
                // Red varies slowest and blue fastest, with three output words per node. For r =
                // 1, g = 0, b = 1 the node index is 5, the word offset 15, and the node holds
                // 0xFFFF, 0, 0xFFFF.
                uint16_t* n = grid.nodes.data() + ((r * 2 + g) * 2 + b) * 3;
                n[0] = uint16_t(b * 0xFFFF);
                n[1] = uint16_t(r * g * 0xFFFF);
                n[2] = uint16_t(r * 0xFFFF);
            }
    grid.ChooseEvaluate();
    ASSERT_TRUE(grid.IsUsable());
    ASSERT_TRUE(data->SetTag(IccSig("A2B0"), grid));
    const cProfile::ptr_t link = cIccProfile::Wrap(std::move(data)), srgb = SharedSRGBProfile();

    LogCapture log;
    // An output profile is passed on purpose: the link needs none, so the transform must stay
    // valid and report the surplus profile.
    const cXForm x(link.get(), kRgb16, srgb.get(), kRgb16, 0, 0);
    ASSERT_TRUE(x.IsValid());
    EXPECT_TRUE(log.Contains("Output Profile profile should be nullptr")) << log.All().toStdString();
    // Exactly one line: the surplus output profile is the sole complaint about an otherwise good
    // link.
    EXPECT_EQ(log.lines.size(), 1);
    const auto swapped = Eval(x, {0x1000, 0x2000, 0x3000});
    // Red and blue are linear in the grid, so interpolation returns the swapped inputs exactly.
    // Green is left to the probe below because its value depends on the interpolation.
    EXPECT_EQ(swapped[0], 0x3000);
    EXPECT_EQ(swapped[2], 0x1000);
    EXPECT_EQ(x.entrySpace, IccSig("RGB "));
    EXPECT_EQ(x.exitSpace, IccSig("RGB "));
    // The bare link grid was chosen for trilinear evaluation before the
    // table went tetrahedral, and stays trilinear: on this grid the two
    // differ off the diagonal (trilinear mixes all eight corners).
    EXPECT_TRUE(x.deviceLink.gridParams.tetrahedral);
    // Two copies of the same table, one switched to trilinear, give the reference values for both
    // interpolations.
    cLUT tri = x.deviceLink, tet = x.deviceLink;
    tri.SetTetrahedral(false);
    // Trilinear green is the product of red and green, 0x4000 times 0xC000 over full scale, or
    // about 0x3000. The tetrahedral split yields the smaller of the two, about 0x4000.
    const uint16_t probe[16] = {0x4000, 0xC000, 0x2000};
    uint16_t a[16] = {}, b[16] = {};
    tri.Eval(probe, a);
    tet.Eval(probe, b);
    // If the two references agreed, the comparison that follows could not tell which interpolation
    // the transform uses.
    ASSERT_NE(a[1], b[1]);
    EXPECT_EQ(Eval(x, {0x4000, 0xC000, 0x2000})[1], a[1]);

    const uint32_t cmykModel = (8u << 16) | kCmyk16;
    LogCapture wrong;
    // A link is accepted without an output profile, so the refusal comes from the CMYK model in
    // the output format, which does not match the link's RGB exit space.
    EXPECT_FALSE(cXForm(link.get(), kRgb16, nullptr, cmykModel, 0, 0).IsValid());
    EXPECT_TRUE(wrong.Contains("Device link is operating on wrong colorspace on output"));
}

TEST(XFormProofing, GamutCheckRaisesTheAlarmOnlyOutsideTheProofGamut)
{
    const cProfile::ptr_t srgb = SharedSRGBProfile(), cmyk = Cmyk();
    for (uint32_t precalc : {uint32_t(cXForm::NoPrecalculation), 0u}) {
        // Entry and exit are the same profile, so colours inside the proof gamut come out nearly
        // unchanged and a changed pixel points to the alarm. The CMYK profile takes part just as
        // the proof device.
        const cXForm x(srgb.get(), kRgb16, srgb.get(), kRgb16, 1, cXForm::GamutCheck | precalc, cmyk.get(), 1);
        ASSERT_TRUE(x.IsValid()) << precalc;
        // Pure RGB blue lies far outside any press gamut; a mid gray inside.
        EXPECT_EQ(Eval(x, {0, 0, 0xFFFF}), (std::array<uint16_t, 4>{0x8FFF, 0x8FFF, 0x8FFF, 0})) << precalc;
        const auto gray = Eval(x, {0x8000, 0x8000, 0x8000});
        // The alarm value lies 0xFFF above mid gray, well beyond the tolerance of 0x200 below, so
        // an alarm cannot pass for a slightly shifted gray.
        EXPECT_NE(gray[0], 0x8FFF) << precalc;
        EXPECT_NEAR(gray[0], 0x8000, 0x200) << precalc;
    }
}

TEST(XFormProofing, SoftProofSimulatesTheProofDevice)
{
    const cProfile::ptr_t srgb = SharedSRGBProfile(), cmyk = Cmyk(), lab = Lab();
    // Both transforms end in Lab with the same intent, so any difference between their results
    // comes from the trip through the proof profile.
    const cXForm plain(srgb.get(), kRgb16, lab.get(), kLab16, 1, cXForm::NoPrecalculation);
    const cXForm proofed(srgb.get(), kRgb16, lab.get(), kLab16, 1, cXForm::SoftProofing | cXForm::NoPrecalculation,
                         cmyk.get(), 1);
    ASSERT_TRUE(plain.IsValid() && proofed.IsValid());
    EXPECT_TRUE(proofed.previewLut.IsUsable());
    auto lab16 = [](const std::array<uint16_t, 4>& w) { return LabFromEncoded16(w.data()); };
    // Saturated blue loses chroma on paper; mid gray stays where it was.
    const sCIELab blue = lab16(Eval(plain, {0, 0, 0xFFFF})), blueOnPaper = lab16(Eval(proofed, {0, 0, 0xFFFF}));
    // Chroma is the distance of a and b from the neutral axis. Asking for a loss above 20 keeps
    // rounding or a small shift from passing as a simulation of the press.
    EXPECT_LT(std::hypot(blueOnPaper.a, blueOnPaper.b), std::hypot(blue.a, blue.b) - 20);
    const sCIELab gray = lab16(Eval(plain, {0x8000, 0x8000, 0x8000}));
    const sCIELab grayOnPaper = lab16(Eval(proofed, {0x8000, 0x8000, 0x8000}));
    EXPECT_LT(DeltaE(gray, grayOnPaper), 3.0f);
}

TEST(XFormProcessing, ExtraChannelsGoAroundTheTransform)
{
    const cProfile::ptr_t srgb = SharedSRGBProfile();
    const cProfile::ptr_t gray = Gray22();
    ASSERT_TRUE(srgb && gray);
    // RGB without alpha -> RGB with alpha: alpha comes out opaque.
    cXForm rgb(srgb.get(), kRgb16, srgb.get(), kRgb16 | (1u << 7), 1, 0);
    ASSERT_TRUE(rgb.IsValid());
    // The converter works on packed pixels in the transform's formats, whereas cXForm::Eval takes
    // the words of one pixel without extra channels.
    const cInternalProcessing toAlpha(rgb);
    ASSERT_TRUE(toAlpha.IsUsable());
    const uint16_t src[6] = {0x1000, 0x2000, 0x3000, 0xFFFF, 0xFFFF, 0xFFFF};
    // The alpha words start at 1 and 7, so finding 0xFFFF in them proves that the converter wrote
    // them.
    uint16_t dst[8] = {1, 1, 1, 1, 7, 7, 7, 7};
    // The count is in pixels: two pixels read six words and write eight, because the output format
    // carries one extra channel.
    toAlpha.Process(src, dst, 2);
    EXPECT_EQ(dst[3], 0xFFFF);
    EXPECT_EQ(dst[7], 0xFFFF);
    EXPECT_EQ(dst[4], 0xFFFF); // white stays white
    EXPECT_EQ(dst[6], 0xFFFF);
    // Gray with alpha -> gray with alpha: alpha passes unchanged.
    const uint32_t grayA = 1u << 3 | 1u << 7 | 2u;
    const cXForm g(gray.get(), grayA, gray.get(), grayA, 1, 0);
    ASSERT_TRUE(g.IsValid());
    const cInternalProcessing p(g);
    // Three pixels of gray followed by alpha. The alphas 0x1234, 0 and 0xABCD differ from each
    // other and from opaque, so a filled-in or misplaced alpha is noticed.
    const uint16_t gs[6] = {0x4000, 0x1234, 0xFFFF, 0x0000, 0, 0xABCD};
    uint16_t gd[6] = {};
    p.Process(gs, gd, 3);
    EXPECT_EQ(gd[1], 0x1234);
    EXPECT_EQ(gd[3], 0x0000);
    EXPECT_EQ(gd[5], 0xABCD);
    // The gray values themselves are the transform's (compared elsewhere).
    uint16_t w[16] = {0x4000, 0x4000, 0x4000}, o[16] = {};
    g.Eval(w, o);
    EXPECT_EQ(gd[0], o[0]);
    // Counts of 0 or less touch nothing.
    uint16_t untouched[2] = {9, 9};
    p.Process(gs, untouched, 0);
    p.Process(gs, untouched, -3);
    EXPECT_EQ(untouched[0], 9);
}

TEST(XFormCreate, IntentTablesFallBackAsTheProfileAllows)
{
    // sRGB with an extra 'A2B1' that sends every colour to one XYZ value.
    auto data = CreateSRGBProfile();
    // Two points on three axes make eight nodes, all filled with one value, so the result no
    // longer depends on the input colour. That makes use of this table easy to recognise.
    cLUT flat(2, 3, 3);
    std::fill(flat.nodes.begin(), flat.nodes.end(), uint16_t(0x2000));
    flat.ChooseEvaluate();
    ASSERT_TRUE(data->SetTag(IccSig("A2B1"), flat));
    const cProfile::ptr_t withA2B1 = cIccProfile::Wrap(std::move(data)), xyz = SharedXYZIdentityProfile();
    const uint32_t nopre = cXForm::NoPrecalculation;
    // The three transforms differ in intent alone. The XYZ identity profile as output lets the
    // input side's result through without another device's colours in the way.
    const cXForm relative(withA2B1.get(), kRgb16, xyz.get(), kRgb16, 1, nopre);
    const cXForm saturation(withA2B1.get(), kRgb16, xyz.get(), kRgb16, 2, nopre);
    const cXForm perceptual(withA2B1.get(), kRgb16, xyz.get(), kRgb16, 0, nopre);
    ASSERT_TRUE(relative.IsValid() && saturation.IsValid() && perceptual.IsValid());
    // Intent 1 has its table; intent 2 has none and no 'A2B0' either, so
    // both 0 and 2 use the matrix-shaper.
    EXPECT_EQ(Eval(relative, {0xFFFF, 0, 0}), Eval(relative, {0, 0, 0xFFFF}));
    // Red and blue must differ for intent 0, which shows that the flat 'A2B1' table was not
    // borrowed from intent 1.
    EXPECT_NE(Eval(perceptual, {0xFFFF, 0, 0}), Eval(perceptual, {0, 0, 0xFFFF}));
    EXPECT_EQ(Eval(saturation, {0xFFFF, 0, 0}), Eval(perceptual, {0xFFFF, 0, 0}));
    // A gray profile with neither its intent's table nor 'kTRC'.
    auto grayData = CreateGrayProfile(nullptr, nullptr);
    // The profile does have a table, but for intent 1, while intent 0 is requested below. A table
    // for another intent does not save the profile from refusal.
    ASSERT_TRUE(grayData->SetTag(IccSig("A2B1"), cLUT(2, 1, 3)));
    const cProfile::ptr_t gray = cIccProfile::Wrap(std::move(grayData));
    LogCapture log;
    EXPECT_FALSE(cXForm(gray.get(), 1 << 3 | 2, xyz.get(), kRgb16, 0, nopre).IsValid());
    EXPECT_TRUE(log.Contains("Profile is unsuitable for input"));
}

TEST(XFormCreate, TablesWhoseChannelsDoNotFitTheirSpaceAreRefused)
{
    // Files may pair any table with any colour space: a CMYK profile whose
    // tables take three inputs, and one whose output table gives two.
    const cProfile::ptr_t xyz = SharedXYZIdentityProfile();
    struct Case
    {
        // For the CMYK profile an input table must take four channels and give three, an output
        // table the reverse. Each row breaks this rule: 4 to 1 has the right inputs but too few
        // outputs, and 4 to 4 has too many inputs for XYZ.
        int inputs, outputs;
        bool asInput;
        const char* message;
    } cases[] = {
        {3, 3, true, "Profile is unsuitable for input"},
        {4, 1, true, "Profile is unsuitable for input"},
        {3, 2, false, "Profile is unsuitable for output"},
        {4, 4, false, "Profile is unsuitable for output"},
    };
    for (const Case& c : cases) {
        auto data = std::make_unique<cProfileData>();
        data->deviceClass = IccSig("prtr");
        data->colorSpace = IccSig("CMYK");
        data->pcs = IccSig("XYZ ");
        cLUT table(2, c.inputs, c.outputs);
        table.ChooseEvaluate();
        // The table is usable by itself, so the refusal below is due to its channel counts and not
        // to a broken grid.
        ASSERT_TRUE(table.IsUsable());
        ASSERT_TRUE(data->SetTag(IccSig(c.asInput ? "A2B0" : "B2A0"), table));
        const cProfile::ptr_t p = cIccProfile::Wrap(std::move(data));
        LogCapture log;
        // Both paths are tried, because a table that does not fit must be refused whether it would
        // run as a stage or be sampled into a grid.
        for (uint32_t flags : {uint32_t(cXForm::NoPrecalculation), 0u}) {
            const cXForm x = c.asInput ? cXForm(p.get(), kCmyk16, xyz.get(), kRgb16, 0, flags)
                                       : cXForm(xyz.get(), kRgb16, p.get(), kCmyk16, 0, flags);
            EXPECT_FALSE(x.IsValid()) << c.inputs << "x" << c.outputs;
        }
        EXPECT_TRUE(log.Contains(c.message)) << log.All().toStdString();
    }
}

TEST(XFormCreate, VersionFourPerceptualCompensatesBlackWithoutBeingAsked)
{
    const cProfile::ptr_t v4 = cIccProfile::FromFile(CmmCorpusDir() + "/pillow/icc/sRGB_v4_ICC_preference.icc");
    const cProfile::ptr_t srgb = SharedSRGBProfile();
    ASSERT_TRUE(v4 && srgb);
    // Black point compensation scales and shifts XYZ, so a nonzero offset in the first PCS stage
    // is the sign that it is active. One nonzero component is enough.
    auto hasOffset = [](const cXForm& x) {
        return x.pcsStage1.offset[0] != 0 || x.pcsStage1.offset[1] != 0 || x.pcsStage1.offset[2] != 0;
    };
    const uint32_t nopre = cXForm::NoPrecalculation;
    EXPECT_TRUE(hasOffset(cXForm(v4.get(), kRgb16, srgb.get(), kRgb16, 0, nopre)));
    EXPECT_TRUE(hasOffset(cXForm(v4.get(), kRgb16, srgb.get(), kRgb16, 2, nopre)));
    // Intent 1 is the counterpart: the same profiles get no offset unless the flag asks for it, as
    // the next check does.
    EXPECT_FALSE(hasOffset(cXForm(v4.get(), kRgb16, srgb.get(), kRgb16, 1, nopre)));
    EXPECT_TRUE(hasOffset(cXForm(v4.get(), kRgb16, srgb.get(), kRgb16, 1, nopre | cXForm::BlackPointCompensation)));
    // Absolute colorimetry never compensates.
    EXPECT_FALSE(hasOffset(cXForm(v4.get(), kRgb16, srgb.get(), kRgb16, 3, nopre | cXForm::BlackPointCompensation)));
}

TEST(XFormEvaluate, StagePipelineCutsOffWhiteAndRaisesTheAlarm)
{
    // A hand-made pipeline: the input stage copies, the first PCS stage
    // saturates anything above 0xF000 to white, the output stage marks what
    // reached it.
    cXForm x;
    x.inputStage = [](const cXForm&, const uint16_t* in, uint16_t* out) { std::copy(in, in + 3, out); };
    // Each word is saturated by itself, so 0xF800 becomes 0xFFFF while 0x3000 passes. White
    // reaches the evaluator just when all three words are above 0xF000.
    x.pcsStage1.evaluate = [](const sPcsConversion&, const uint16_t* in, uint16_t* out) {
        for (int i = 0; i < 3; ++i)
            out[i] = in[i] > 0xF000 ? 0xFFFF : in[i];
    };
    // The constant 0x1234 in the first word shows whether this stage ran; the other two words pass
    // through to show what reached it.
    x.outputStage = [](const cXForm&, const uint16_t* in, uint16_t* out) {
        out[0] = 0x1234;
        out[1] = in[1];
        out[2] = in[2];
    };
    // The transform is given the array by address, so the array must outlive it; static storage
    // ensures that.
    static const uint16_t white[4] = {0xFFFF, 0xFFFF, 0xFFFF, 0};
    x.exitWhite = white;
    x.evaluate = EvaluateStages;
    // All three words saturate, so the exit white is returned and the output stage is skipped;
    // otherwise the first word would be 0x1234. In the next check one word saturates, which is not
    // white, and the stage runs.
    EXPECT_EQ(Eval(x, {0xF800, 0xF800, 0xF800}), (std::array<uint16_t, 4>{0xFFFF, 0xFFFF, 0xFFFF, 0}));
    EXPECT_EQ(Eval(x, {0x1000, 0xF800, 0x3000}), (std::array<uint16_t, 4>{0x1234, 0xFFFF, 0x3000, 0}));
    // A gamut table that calls everything with a first word above half
    // out of gamut.
    cLUT gamut(2, 3, 1);
    // Bit 4 of the node index is the first input, the slowest axis, so its upper half of nodes
    // holds 2 and the lower half 0. A first word of 0xE000 interpolates to about 1.75 and raises
    // the alarm; 0x1000 gives about 0.125, which ends up as 0.
    for (int n = 0; n < 8; ++n)
        gamut.nodes[size_t(n)] = (n & 4) ? 2 : 0;
    gamut.ChooseEvaluate();
    ASSERT_TRUE(gamut.IsUsable());
    x.gamutLut = gamut;
    // 0xE000 stays below the saturation limit of 0xF000, so this pixel is not cut off as white and
    // does reach the gamut check.
    EXPECT_EQ(Eval(x, {0xE000, 0x1000, 0x1000}), (std::array<uint16_t, 4>{0x8FFF, 0x8FFF, 0x8FFF, 0}));
    EXPECT_EQ(Eval(x, {0x1000, 0x1000, 0x1000})[0], 0x1234);
    // White is cut off before the gamut check.
    EXPECT_EQ(Eval(x, {0xF800, 0xF800, 0xF800}), (std::array<uint16_t, 4>{0xFFFF, 0xFFFF, 0xFFFF, 0}));
}
