// Artistic Crop runs: the window keeps the photo, the strips are the built
// Gaussian blur of the photo (tinted), the border takes its colour, and the
// scaled modes place the photo where the layout says.
#include "FrameRunUtil.h"

#include "datastorage/Blur.h"
#include "datastorage/ColorExchange.h"
#include "datastorage/Rescale.h"
#include "effects/group1/ArtisticCropLayout.h"
#include "effects/group1/f18_Blur.h"
#include "effects/support/ImageConvert.h"

#include <gtest/gtest.h>

using namespace FrameRun;
using Zorpa::Effects::ArtisticCropLayout;

namespace {

// Returns the raw bytes of one pixel in the plane's own format, so two results compare equal only
// for planes of the same format. An 8-bit RGBA plane gives four bytes in the order R, G, B, A.
std::vector<uint8_t> PixelAt(const PixelPlane& p, int x, int y)
{
    const PixelFormat f = p.GetPixelFormat(kPlaneChannelsMask);
    std::vector<uint8_t> v(size_t(f.PixelSize()));
    getPlaneData(p, IntRect(x, y, x + 1, y + 1), v.data(), 0, f);
    return v;
}

bool InRect(const IntRect& r, int x, int y) { return r.Contains(x, y); }

} // namespace

TEST(ArtisticCrop, StripsAreTheGaussianBlurAndTheWindowThePhoto)
{
    struct Case
    {
        uint32_t mask;
        int type;
        double ox, oy;
    };
    // The cases cross channel sets and types with offsets that push the window against an edge of
    // the photo, where a strip shrinks to nothing.
    const Case cases[] = {{kRgba, kChannelU8, 0, 0},
                          {kRgb, kChannelU8, 0.5, -1.0},
                          {kRgba, kChannelU16, -1.0, 0.3},
                          {kCmyk, kChannelU8, 0, 0},
                          {kRgba, kChannelFloat, 1.0, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " type " << c.type << " offsets " << c.ox << ","
                                        << c.oy);
        const int W = 260, H = 180;
        const PixelPlane photo = MakePhoto(W, H, c.mask, c.type, 3);
        // The names and values handed to RunWithLists are parallel lists; a parameter left out,
        // such as the frame size, keeps its default.
        f18_Blur e;
        // No tint and no border: the strips are exactly the blurred photo.
        const Result r = RunWithLists(e, photo, {"blurColorOpacity", "blurBorderSize", "blurOffsetX", "blurOffsetY"},
                                      {0.0, 0, c.ox, c.oy});
        ASSERT_TRUE(r.ok);

        // The oracle: the built Gaussian blur of the whole photo.
        DataPyramid pyr(photo);
        PixelPlane blurred(photo.GetPixelFormat(kPlaneChannelsMask), photo.Size());
        // blurRadius is not in the lists above, so this sigma has to match what the default radius
        // comes to on a 260 x 180 photo. Another photo size or default may need another sigma.
        const float sigma[2] = {4.5f, 4.5f};
        const IntRect all(0, 0, W, H);
        // The template argument has to agree with the channel type of the photo; float is what
        // remains for the default branch.
        switch (c.type) {
        case kChannelU8:
            ASSERT_TRUE(blurPyramidToPlane<uint8_t>(pyr, blurred, sigma, all, photo.GetChannelMask(), all, nullptr,
                                                    true, true));
            break;
        case kChannelU16:
            ASSERT_TRUE(blurPyramidToPlane<uint16_t>(pyr, blurred, sigma, all, photo.GetChannelMask(), all, nullptr,
                                                     true, true));
            break;
        default:
            ASSERT_TRUE(
                blurPyramidToPlane<float>(pyr, blurred, sigma, all, photo.GetChannelMask(), all, nullptr, true, true));
        }
        // Border 0 and size 0.25 repeat what the run used. With no border t equals G, so the
        // window reaches out to the full frame width.
        const ArtisticCropLayout a =
            Zorpa::Effects::ComputeArtisticCropLayout(W, H, 0, 0.25f, float(c.ox), float(c.oy), true, false);
        const std::vector<uint8_t> got = ReadPlane(r.plane), src = ReadPlane(photo), blur = ReadPlane(blurred);
        // Bytes per pixel, taken from the packed buffer: 4 for 8-bit RGBA, 8 for 16-bit RGBA.
        const size_t ps = got.size() / (size_t(W) * H);
        size_t inStrips = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const size_t o = (size_t(y) * W + x) * ps;
                // A pixel counts once even where two strips meet. Strips are asked first because
                // they win over the window where a strip of minimum width reaches into it.
                const bool strip = InRect(a.strips[0], x, y) || InRect(a.strips[1], x, y) ||
                                   InRect(a.strips[2], x, y) || InRect(a.strips[3], x, y);
                inStrips += strip;
                // Both operands are const vectors, so the reference binds to one of them and no
                // buffer is copied per pixel.
                const std::vector<uint8_t>& want = strip ? blur : src;
                ASSERT_EQ(0, std::memcmp(&got[o], &want[o], ps)) << x << "," << y << (strip ? " strip" : " window");
            }
        // Strips cover everything outside the window (a strip of zero width
        // still covers one row or column, inside the window when it is
        // pushed to the photo's edge).
        EXPECT_GE(inStrips, size_t(W) * H - size_t(a.window.Intersected(all).Area()));
    }
}

TEST(ArtisticCrop, TintAndBorderColours)
{
    const int W = 240, H = 160;
    const PixelPlane photo = MakePhoto(W, H, kRgba, kChannelU8, 5);
    f18_Blur e;
    const QColor border(10, 200, 30);
    // Radius 0 switches the blur off, so the strips can be computed by hand from the photo and the
    // tint alone.
    const Result r = RunWithLists(e, photo, {"blurBorderColor", "blurRadius", "blurColorOpacity", "blurFrameColor"},
                                  {border, 0, 0.5, QColor(255, 0, 0)});
    ASSERT_TRUE(r.ok);
    // G = 20, Bw = 2, t = u = 18: border bands around [20, 220) x [20, 140).
    EXPECT_EQ(PixelAt(r.plane, 18, 50), (std::vector<uint8_t>{10, 200, 30, 255}));
    EXPECT_EQ(PixelAt(r.plane, 100, 19), (std::vector<uint8_t>{10, 200, 30, 255}));
    EXPECT_EQ(PixelAt(r.plane, 221, 139), (std::vector<uint8_t>{10, 200, 30, 255}));
    // Past the border the photo shows through with no tint at all.
    EXPECT_EQ(PixelAt(r.plane, 100, 60), PixelAt(photo, 100, 60));
    // Strip pixel without blur: red at opacity m = 128 composited over the
    // photo pixel: (A (255 - m) C / 255 + K m) / (A + m - A m / 255).
    for (const QPoint p : {QPoint(3, 3), QPoint(17, 100), QPoint(239, 159), QPoint(120, 150)}) {
        const std::vector<uint8_t> s = PixelAt(photo, p.x(), p.y()), g = PixelAt(r.plane, p.x(), p.y());
        const int m = 128, A = s[3];
        const int K[3] = {255, 0, 0};
        // With A = 255 this is 255 + 128 - 128 = 255, and a photo value of 100 in red gives (12700
        // + 32640) / 255 = 177. For A = 0 it is still 128, so the division below never meets a
        // zero.
        const int den = A + m - A * m / 255;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(g[k], (A * (255 - m) * s[k] / 255 + K[k] * m) / den, 1) << p.x() << "," << p.y() << " " << k;
        EXPECT_NEAR(g[3], A + m - A * m / 255, 1);
    }
}

TEST(ArtisticCrop, ScaledModesPlaceThePhoto)
{
    const int W = 200, H = 300;
    const PixelPlane photo = MakePhoto(W, H, kRgba, kChannelU8, 9);
    for (bool image : {true, false}) {
        SCOPED_TRACE(image ? "image mode" : "fill mode");
        f18_Blur e;
        const Result r =
            RunWithLists(e, photo, {"blurRadioNoScale", "blurRadioImage", "blurRadius"}, {false, image, 0});
        ASSERT_TRUE(r.ok);
        // The border 2 and the size 0.25 are the effect's defaults, which the lists above leave
        // alone. Both modes turn the unscaled one off and differ in the image flag.
        const ArtisticCropLayout a = Zorpa::Effects::ComputeArtisticCropLayout(W, H, 2, 0.25f, 0, 0, false, image);
        DataPyramid pyr(photo);
        PixelPlane scaled(photo.GetPixelFormat(kPlaneChannelsMask), QSize(a.IW, a.IH));
        Zorpa::DataStorage::rescaleSumming<uint8_t, DataPyramid, PixelPlane>(pyr, scaled, nullptr, false);
        // Inside the border, the window shows the scaled photo's part.
        const IntRect inner(a.L + 1, a.K + 1, W - a.L - 1, H - a.K - 1);
        for (int y = inner.y1; y < inner.y2; y += 7)
            for (int x = inner.x1; x < inner.x2; x += 5)
                ASSERT_EQ(PixelAt(r.plane, x, y),
                          PixelAt(scaled, x - a.placeX + a.scaledPart.x1, y - a.placeY + a.scaledPart.y1))
                    << x << "," << y;
    }
}

TEST(ArtisticCrop, NoFrameStillTouchesTheFirstRowAndColumn)
{
    const PixelPlane photo = MakePhoto(90, 70, kRgba, kChannelU8, 2);
    f18_Blur e;
    const Result r = RunWithLists(e, photo, {"blurSize"}, {0.0});
    ASSERT_TRUE(r.ok);
    // With size 0 the left and top strips keep their minimum width of one pixel, so column 0 and
    // row 0 are still painted over. The right and bottom ones fall outside the photo.
    EXPECT_NE(PixelAt(r.plane, 0, 40), PixelAt(photo, 0, 40));
    EXPECT_NE(PixelAt(r.plane, 40, 0), PixelAt(photo, 40, 0));
    for (int y = 1; y < 70; y += 3)
        for (int x = 1; x < 90; x += 3)
            ASSERT_EQ(PixelAt(r.plane, x, y), PixelAt(photo, x, y));
}

TEST(ArtisticCrop, SourceStaysUnwrittenAndCancelFails)
{
    const PixelPlane photo = MakePhoto(120, 90, kRgba, kChannelU8, 4);
    const std::vector<uint8_t> before = ReadPlane(photo);
    DataPyramid source(photo);
    PixelPlane dest;
    // The destination starts out as the source's own pixels, so a write that went through to
    // shared storage would show up in the comparisons below.
    dest = source;
    f18_Blur e;
    const QStringList names{"blurRadioNoScale"};
    const QVariantList values{false};
    ProgressData progress;
    ASSERT_TRUE(e.Run(source, dest, nullptr, nullptr, true, &names, &values, &progress));
    // Checked on both the pyramid and the plane it was built from, since either could be reached
    // by such a write.
    EXPECT_EQ(ReadPlane(PixelPlane(source)), before);
    EXPECT_EQ(ReadPlane(photo), before);

    ProgressData cancelled;
    // The flag is set before the run starts, so the effect has to notice it by itself and report
    // failure instead of a partial result.
    cancelled.SetCanceled(true);
    EXPECT_FALSE(RunWithLists(e, photo, {}, {}, &cancelled).ok);
    // A frame wider than the photo (only from lists) runs without scaling.
    EXPECT_TRUE(RunWithLists(e, photo, {"blurSize", "blurRadioNoScale"}, {5.0, false}).ok);
}
