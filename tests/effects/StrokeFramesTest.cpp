// Strokes and Scratches runs: what they touch, what they keep, how colours
// arrive, and what they refuse.
#include "FrameRunUtil.h"

#include "datastorage/ColorExchange.h"
#include "datastorage/Simd.h"
#include "effects/group1/StrokeMasks.h"
#include "effects/group1/f02_Stroke.h"
#include "effects/group1/f03_RStroke.h"
#include "effects/support/ImageConvert.h"
#include "cmm/IccProfile.h"
#include "common/TestPaths.h"

#include <gtest/gtest.h>

using namespace FrameRun;

namespace {

// Pixels farther than band from every side must be byte-identical.
void ExpectInsideUnchanged(const PixelPlane& before, const PixelPlane& after, int band)
{
    // A failed ASSERT leaves only this helper; the calling test carries on with its next check.
    ASSERT_EQ(before.Size(), after.Size());
    const std::vector<uint8_t> a = ReadPlane(before), b = ReadPlane(after);
    ASSERT_EQ(a.size(), b.size());
    const int W = before.Width(), H = before.Height();
    // Bytes per pixel are derived from the data, so one helper serves every channel type passed
    // in: 230 x 170 in kRgba with kChannelU8 gives 156400 / 39100 = 4. This relies on ReadPlane
    // returning rows without padding.
    const size_t ps = a.size() / (size_t(W) * size_t(H));
    // With band 43 on a 230 x 170 picture this visits columns 43 to 186 and rows 43 to 126. A band
    // of half a side or more leaves nothing to visit and the check passes empty, so the picture
    // has to be larger than twice the band.
    for (int y = band; y < H - band; ++y)
        for (int x = band; x < W - band; ++x) {
            const size_t o = (size_t(y) * size_t(W) + size_t(x)) * ps;
            ASSERT_EQ(0, std::memcmp(&a[o], &b[o], ps)) << "pixel " << x << "," << y;
        }
}

} // namespace

TEST(StrokeFrames, PictureOutsideTheBandIsUntouched)
{
    struct Case
    {
        uint32_t mask;
        int type;
    };
    const Case cases[] = {{kRgba, kChannelU8},    {kRgb, kChannelU8},  {kRgba, kChannelU16},
                          {kRgba, kChannelFloat}, {kCmyk, kChannelU8}, {kGray, kChannelU16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " type " << c.type);
        const PixelPlane photo = MakePhoto(230, 170, c.mask, c.type);
        {
            f02_Stroke e;
            const Result r = RunWithLists(e, photo, {"strokeColorFrame"}, {QColor(200, 30, 40)});
            ASSERT_TRUE(r.ok);
            // The run sets only the colour, so these literals must agree with the effect's default
            // parameters. Here 170 * 0.7 / 4 = 29.75 gives F = 30 and 170 * 0.03 / 4 = 1.275 gives
            // s = 1. A stroke can reach its half-width past the frame depth, hence the band of 31.
            const auto z = Zorpa::Effects::ComputeStrokeSizes(230, 170, 0.7f, 0.03f, 30, 0.5f);
            ExpectInsideUnchanged(photo, r.plane, z.s + z.F);
            EXPECT_NE(ReadPlane(photo), ReadPlane(r.plane)) << "the strokes paint something";
        }
        {
            f03_RStroke e;
            const Result r = RunWithLists(e, photo, {"rstrokeColorFrame"}, {QColor(10, 130, 240)});
            ASSERT_TRUE(r.ok);
            // No half-width is added here: scratches wear the frame away instead of painting
            // beyond it, so the depth alone bounds the change. 42.5 rounds away from zero to 43.
            ExpectInsideUnchanged(photo, r.plane, 43); // F = round(170 / 4)
        }
    }
}

TEST(StrokeFrames, TransparentModeChangesOnlyAlpha)
{
    const PixelPlane photo = MakePhoto(200, 150, kRgba, kChannelU8);
    const std::vector<uint8_t> before = ReadPlane(photo);
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which == 0 ? "Strokes" : "Scratches");
        f02_Stroke strokes;
        f03_RStroke scratches;
        const Result r = which == 0 ? RunWithLists(strokes, photo, {"strokeColorAlpha"}, {true})
                                    : RunWithLists(scratches, photo, {"rstrokeColorAlpha"}, {true});
        ASSERT_TRUE(r.ok);
        const std::vector<uint8_t> after = ReadPlane(r.plane);
        ASSERT_EQ(before.size(), after.size());
        size_t lowered = 0;
        // One step is one pixel: four one-byte channels, with alpha last at i + 3.
        for (size_t i = 0; i < before.size(); i += 4) {
            // The colour bytes have to survive even where alpha drops to 0, so the comparison
            // covers the three bytes before alpha without looking at alpha first.
            ASSERT_EQ(0, std::memcmp(&before[i], &after[i], 3)) << "colour of pixel " << i / 4;
            ASSERT_LE(after[i + 3], before[i + 3]);
            lowered += after[i + 3] < before[i + 3];
        }
        // The loop above would also accept a picture that did not change at all; this floor of 100
        // out of 30000 pixels rules that out.
        EXPECT_GT(lowered, 100u);
    }
    // The outer strip of Scratches is fully cut; its worn centre lines keep
    // the photo's alpha (Strokes: the strokes lower alpha by their coverage).
    f03_RStroke e;
    const Result r = RunWithLists(e, photo, {"rstrokeColorAlpha"}, {true});
    const std::vector<uint8_t> after = ReadPlane(r.plane);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x)
            if (x < 4 || y < 4 || x >= 196 || y >= 146) { // S = round(38 * 0.1) = 4
                // F is round(150 / 4) = 38 before the share of 0.1 is taken, so the cut strip is
                // columns 0 to 3 and 196 to 199 and rows 0 to 3 and 146 to 149.
                ASSERT_EQ(after[(size_t(y) * 200 + x) * 4 + 3], 0) << x << "," << y;
            }
}

TEST(StrokeFrames, TransparentModeNeedsAlpha)
{
    const PixelPlane photo = MakePhoto(120, 90, kRgb, kChannelU8);
    f02_Stroke strokes;
    // The run has to be refused because there is no channel to lower; adding one would change the
    // picture's format.
    EXPECT_FALSE(RunWithLists(strokes, photo, {"strokeColorAlpha"}, {true}).ok);
    f03_RStroke scratches;
    EXPECT_FALSE(RunWithLists(scratches, photo, {"rstrokeColorAlpha"}, {true}).ok);
    // With the colour, a source without alpha is framed (no alpha added).
    const Result r = RunWithLists(scratches, photo, {}, {});
    // The object that has just refused the alpha mode is used again with empty lists, so neither
    // the refusal nor the alpha switch may carry over into this run.
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.plane.HasChannel(kChannelAlpha));
    EXPECT_NE(ReadPlane(photo), ReadPlane(r.plane));
}

TEST(StrokeFrames, FullCoverageTakesTheColourAsTheEngineConvertsIt)
{
    // The outer strip of Scratches is covered 255: there the pixel is the
    // colour converted by the colour engine into the plane's model and type.
    struct Case
    {
        uint32_t mask;
        int type;
    };
    const Case cases[] = {{kRgba, kChannelU8}, {kRgb, kChannelU16},  {kRgba, kChannelFloat},
                          {kCmyk, kChannelU8}, {kCmyk, kChannelU16}, {kGray, kChannelU8}};
    // The three components differ from one another, so a swapped channel order shows up in the RGB
    // cases.
    const QColor colour(37, 160, 220);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " type " << c.type);
        const PixelPlane photo = MakePhoto(160, 120, c.mask, c.type);
        f03_RStroke e;
        // A space share of 0.5 widens the solid strip: F = 120 / 4 = 30 and S = 15, so the points
        // sampled below lie well away from any worn line.
        const Result r = RunWithLists(e, photo, {"rstrokeColorFrame", "rstrokeWidthSpace"}, {colour, 0.5});
        ASSERT_TRUE(r.ok);
        // The format is taken from the result plane, so the expected pixel gets the same channel
        // order and element type as the bytes read back.
        const PixelFormat f = r.plane.GetPixelFormat(kPlaneChannelsMask);
        std::vector<uint8_t> expect(size_t(f.PixelSize()));
        Zorpa::DataStorage::ColorExchange::FromQColor(colour).ToPixel(f, r.plane.Profile(), expect.data(),
                                                                      Zorpa::CMM::TransformOptions());
        if (f.HasChannel(kChannelAlpha)) {
            // Opaque colour over any alpha: full alpha.
            const int ap = f.Offset(f.Position(kChannelAlpha));
            std::vector<uint8_t> got(size_t(f.PixelSize()));
            // The rectangle's right and bottom edges are exclusive, so (2, 60, 3, 61) is exactly
            // one pixel and fits the one-pixel buffer.
            getPlaneData(r.plane, IntRect(2, 60, 3, 61), got.data(), 0, f);
            EXPECT_EQ(0, std::memcmp(got.data() + ap, expect.data() + ap, size_t(PixelFormat::ElementSize(c.type))));
        }
        // One point for each side, in the order left, top, right, bottom. They lie at depths 2, 1,
        // 2 and 1, for example 159 - 157 = 2 on the right. The whole pixel is compared, alpha
        // included.
        for (const QPoint p : {QPoint(2, 60), QPoint(80, 1), QPoint(157, 100), QPoint(40, 118)}) {
            std::vector<uint8_t> got(size_t(f.PixelSize()));
            getPlaneData(r.plane, IntRect(p.x(), p.y(), p.x() + 1, p.y() + 1), got.data(), 0, f);
            EXPECT_EQ(got, expect) << p.x() << "," << p.y();
        }
    }
}

TEST(StrokeFrames, SameBytesOnEveryRunAndOnTheScalarPath)
{
    const PixelPlane photo = MakePhoto(300, 200, kRgba, kChannelU8, 7);
    // One slot per effect, holding the bytes of its first run; an empty slot means that the effect
    // has not run yet.
    std::vector<uint8_t> first[2];
    // The current level runs first and supplies the bytes that level 0 must reproduce. Where the
    // current level is already 0, both passes take the same path and only repeatability is tested.
    for (int simd : {Zorpa::DataStorage::GetSimdLevel(), 0}) {
        Zorpa::DataStorage::ScopedSimdLevel level(simd);
        for (int which = 0; which < 2; ++which) {
            f02_Stroke strokes;
            f03_RStroke scratches;
            // The seed is fixed by hand because the strokes depend on it, and the comparison with
            // seed 1235 below needs a known starting value.
            const QStringList names{which ? "rstrokeSeed" : "strokeSeed"};
            const Result r = which == 0 ? RunWithLists(strokes, photo, names, {1234})
                                        : RunWithLists(scratches, photo, names, {1234});
            ASSERT_TRUE(r.ok);
            const std::vector<uint8_t> bytes = ReadPlane(r.plane);
            if (first[which].empty())
                first[which] = bytes;
            else
                EXPECT_EQ(bytes, first[which]) << "effect " << which << " simd " << simd;
        }
    }
    // Another seed moves the strokes; another colour does not.
    f02_Stroke e;
    // first[0] holds Strokes with seed 1234, so the seed is the only parameter that differs here.
    EXPECT_NE(ReadPlane(RunWithLists(e, photo, {"strokeSeed"}, {1235}).plane), first[0]);
    // In alpha mode the frame colour is not painted, so setting it must not alter a byte. Both
    // runs name seed 1234 again because this object has just run with 1235.
    const std::vector<uint8_t> a =
        ReadPlane(RunWithLists(e, photo, {"strokeSeed", "strokeColorAlpha"}, {1234, true}).plane);
    const std::vector<uint8_t> b = ReadPlane(
        RunWithLists(e, photo, {"strokeSeed", "strokeColorAlpha", "strokeColorFrame"}, {1234, true, QColor(1, 2, 3)})
            .plane);
    EXPECT_EQ(a, b);
}

TEST(StrokeFrames, ZeroDepthAndCancel)
{
    const PixelPlane photo = MakePhoto(100, 80, kRgba, kChannelU8);
    f02_Stroke strokes;
    // The default half-width would still be 80 * 0.03 / 4 = 0.6, rounded to 1, so strokes along
    // the border would remain possible. A depth of zero has to leave the picture alone by itself.
    Result r = RunWithLists(strokes, photo, {"strokeWidthFrame"}, {0.0});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(ReadPlane(r.plane), ReadPlane(photo));
    f03_RStroke scratches;
    r = RunWithLists(scratches, photo, {"rstrokeWidthFrame"}, {0.0});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(ReadPlane(r.plane), ReadPlane(photo));
    // A tiny photo: F rounds to 0.
    EXPECT_TRUE(RunWithLists(strokes, MakePhoto(2, 1, kRgba, kChannelU8), {}, {}).ok);

    // The flag is set before either effect starts, and the same object serves both runs, so each
    // has to notice a cancellation that is already there.
    ProgressData cancelled;
    cancelled.SetCanceled(true);
    r = RunWithLists(strokes, photo, {}, {}, &cancelled);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(ReadPlane(r.plane), ReadPlane(photo)) << "a cancelled run leaves the destination as it was";
    r = RunWithLists(scratches, photo, {}, {}, &cancelled);
    EXPECT_FALSE(r.ok);
}

TEST(StrokeFrames, HalfWidthZeroIsWornExplicitly)
{
    // 40 x 30: s = round(30 * 0.03 / 4) = 0; the scratches are one-pixel
    // lines worn to 0 coverage (the photo shows), never a division by 0.
    const PixelPlane photo = MakePhoto(40, 30, kRgba, kChannelU8);
    f03_RStroke e;
    const Result r = RunWithLists(e, photo, {"rstrokeColorFrame"}, {QColor(0, 0, 0)});
    ASSERT_TRUE(r.ok);
    const std::vector<uint8_t> a = ReadPlane(photo), b = ReadPlane(r.plane);
    size_t kept = 0, framed = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            // F is 30 / 4 = 7.5, rounded to 8, which gives the limits 40 - 8 = 32 and 30 - 8 = 22.
            // Pixels inside them equal the photo anyway and would make the count of kept pixels
            // meaningless.
            const bool inFrame = x < 8 || y < 8 || x >= 32 || y >= 22;
            if (!inFrame)
                continue;
            const size_t o = (size_t(y) * 40 + x) * 4;
            kept += std::memcmp(&a[o], &b[o], 4) == 0;
            // Opaque black is the frame colour chosen above as it appears in 8-bit RGBA.
            framed += b[o] == 0 && b[o + 1] == 0 && b[o + 2] == 0 && b[o + 3] == 255;
        }
    EXPECT_GT(kept, 0u) << "worn lines show the photo";
    EXPECT_GT(framed, 0u) << "the rest of the frame keeps its colour";
}

TEST(StrokeFrames, FrameColourGoesThroughTheDocumentProfile)
{
    // The plane's own profile decides the frame's values: a wide-gamut RGB
    // and a press CMYK give the colour engine's conversion of the colour,
    // not its sRGB bytes.
    struct Case
    {
        const char* profile;
        uint32_t mask;
        int type;
    };
    const QString dir = ZorpaTest::CorpusDir() + "/icc/debian-ghostscript/";
    const Case cases[] = {{"a98.icc", kRgba, kChannelU8},
                          {"a98.icc", kRgb, kChannelU16},
                          {"default_cmyk.icc", kCmyk, kChannelU8},
                          {"default_cmyk.icc", kCmyk, kChannelFloat}};
    const QColor colour(230, 40, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.profile << " type " << c.type);
        const Zorpa::CMM::cProfile::ptr_t profile = Zorpa::CMM::cIccProfile::FromFile(dir + c.profile);
        // Stop here if the file did not load: a null profile would turn the expected value into
        // the plain one computed below.
        ASSERT_TRUE(profile);
        PixelPlane photo = MakePhoto(120, 90, c.mask, c.type);
        // The profile has to be attached before the run, since the effect converts the frame
        // colour for the plane it is given.
        photo.SetProfile(profile);
        f03_RStroke e;
        const Result r = RunWithLists(e, photo, {"rstrokeColorFrame", "rstrokeWidthSpace"}, {colour, 0.5});
        ASSERT_TRUE(r.ok);
        const PixelFormat f = r.plane.GetPixelFormat(kPlaneChannelsMask);
        std::vector<uint8_t> expect(size_t(f.PixelSize())), plain(expect.size()), got(expect.size());
        ColorExchange::FromQColor(colour).ToPixel(f, profile, expect.data(), Zorpa::CMM::TransformOptions());
        ColorExchange::FromQColor(colour).ToPixel(f, Zorpa::CMM::cProfile::ptr_t(), plain.data(),
                                                  Zorpa::CMM::TransformOptions());
        // If both conversions gave the same bytes, an effect that ignored the profile would still
        // pass the comparison below.
        EXPECT_NE(expect, plain) << "the profile must matter for this case";
        // Column 1 lies in the solid strip: F = round(90 / 4) = 23 and half of it, 11.5, rounds to
        // S = 12.
        getPlaneData(r.plane, IntRect(1, 45, 2, 46), got.data(), 0, f);
        if (c.type == kChannelFloat) {
            // Float painting blends C + m (K - C) / 255: equal within rounding.
            for (size_t k = 0; k < got.size() / 4; ++k) {
                // The buffers hold bytes, so the floats are copied out instead of being read
                // through a cast pointer, which would break the aliasing rules.
                float g, x;
                std::memcpy(&g, &got[k * 4], 4);
                std::memcpy(&x, &expect[k * 4], 4);
                EXPECT_NEAR(g, x, 1e-5f) << k;
            }
        } else {
            EXPECT_EQ(got, expect);
        }
    }
}
