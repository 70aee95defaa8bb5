// Thumbnails and image helpers: sampled scaling, ramps, plane and channel
// images (sizes and pixels), cursors and the colour drag-and-drop carrier.
#include "PlaneTestUtil.h"

#include "datastorage/ColorExchange.h"
#include "datastorage/ImageHelpers.h"
#include "datastorage/PlaneTransfer.h"

#include <QCursor>
#include <QImage>
#include <gtest/gtest.h>

using namespace PlaneTest;
namespace CMM = Zorpa::CMM;

// The longer side becomes the requested side and the other follows in proportion, whether the
// image shrinks or grows. For 1000 x 1 at side 100 the short side would be 0.1 and is kept at 1.
TEST(ImageHelpers, ScaleToSideSizes)
{
    struct Case
    {
        QSize in;
        int side;
        QSize out;
    } cases[] = {{{300, 100}, 150, {150, 50}},
                 {{100, 300}, 300, {100, 300}},
                 {{1000, 1}, 100, {100, 1}},
                 {{100, 300}, 30, {10, 30}},
                 {{5, 5}, 11, {11, 11}}};
    for (const auto& c : cases) {
        QImage img(c.in, QImage::Format_RGB32);
        img.fill(Qt::red);
        const QImage out = scaleImageToSide(img, c.side);
        EXPECT_EQ(out.size(), c.out) << c.in.width() << "x" << c.in.height() << " -> " << c.side;
        // A solid colour must survive any scaling unchanged, so this holds whichever source pixels
        // are sampled.
        EXPECT_EQ(out.pixel(0, 0), qRgb(255, 0, 0));
    }
}

TEST(ImageHelpers, SampledScaleAveragesPerByteRoundingDown)
{
    QImage img(2, 1, QImage::Format_ARGB32);
    img.setPixel(0, 0, qRgba(0, 0, 0, 255));
    img.setPixel(1, 0, qRgba(0, 0, 255, 255));
    // Both source pixels fall into the single output pixel. Blue is (0 + 255) / 2 = 127 after
    // dropping the half, and alpha stays 255 because both inputs are opaque.
    const QImage out = scaleImageSampled(img, 1, 1);
    EXPECT_EQ(out.format(), QImage::Format_ARGB32);
    EXPECT_EQ(out.pixel(0, 0), qRgba(0, 0, 127, 255));
    // Zero or negative sizes become 1; other formats are converted first.
    QImage gray(4, 4, QImage::Format_Grayscale8);
    gray.fill(200);
    const QImage g = scaleImageSampled(gray, 0, -3);
    EXPECT_EQ(g.size(), QSize(1, 1));
    EXPECT_EQ(g.format(), QImage::Format_RGB32);
    EXPECT_EQ(qRed(g.pixel(0, 0)), 200);
}

TEST(ImageHelpers, ChannelRampsMapEachTypeToItsTableEntry)
{
    // A black to white ramp has entry i equal to grey i, so the resulting pixel shows directly
    // which table entry was chosen.
    DataChannel c8(QSize(3, 1), -1);
    const uint8_t v8[] = {0, 128, 255};
    setData(c8, Rect(0, 0, 3, 1), v8, 3);
    const QImage i8 = channelToImageRamp(c8, qRgb(0, 0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(i8.format(), QImage::Format_RGB32);
    EXPECT_EQ(i8.pixel(1, 0), qRgb(128, 128, 128));
    EXPECT_EQ(i8.pixel(2, 0), qRgb(255, 255, 255));

    // 16-bit values reach the 256-entry table through the factor 257: 65535 picks entry 255 and
    // 2570 picks entry 10. The stride is 4 bytes for two elements.
    DataChannel c16(QSize(2, 1), -2);
    const uint16_t v16[] = {65535, 257 * 10};
    setData(c16, Rect(0, 0, 2, 1), v16, 4);
    const QImage i16 = channelToImageRamp(c16, qRgb(0, 0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(i16.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(i16.pixel(1, 0), qRgb(10, 10, 10));

    // Floats are scaled by 255 and clamped: 0.2 gives 51, 1.5 stops at 255 and -1 at 0. Only the
    // blue part of this ramp varies, so blue alone gives the entry.
    DataChannel cf(QSize(4, 1), -3);
    const float vf[] = {0.5f, 1.5f, -1.0f, 0.2f};
    setData(cf, Rect(0, 0, 4, 1), vf, 16);
    const QImage iff = channelToImageRamp(cf, qRgb(0, 0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(qBlue(iff.pixel(0, 0)), 128) << "0.5 * 255 rounded half away";
    EXPECT_EQ(qBlue(iff.pixel(1, 0)), 255) << "clamped";
    EXPECT_EQ(qBlue(iff.pixel(2, 0)), 0);
    EXPECT_EQ(qBlue(iff.pixel(3, 0)), 51);

    // A default-constructed channel yields a null image.
    EXPECT_TRUE(channelToImageRamp(DataChannel(), qRgb(0, 0, 0), qRgb(1, 1, 1)).isNull());
    // A ramp between two colours: entry 0 is c0, entry 255 is c1.
    DataChannel two(QSize(2, 1), -1);
    const uint8_t ends[] = {0, 255};
    setData(two, Rect(0, 0, 2, 1), ends, 2);
    const QImage r = channelToImageRamp(two, qRgb(10, 20, 30), qRgb(200, 100, 50));
    EXPECT_EQ(r.pixel(0, 0), qRgb(10, 20, 30));
    EXPECT_EQ(r.pixel(1, 0), qRgb(200, 100, 50));
}

TEST(ImageHelpers, PlaneToImageLayoutsAndThumbnails)
{
    // The fill pixel is given as B, G, R, A and qRgba takes R, G, B, A, so 30, 20, 10 is read back
    // as 10, 20, 30. The empty profile pointers leave colour management out of this test.
    PixelPlane rgba(Zorpa::DataStorage::kMaskRGB, -1, QSize(90, 60));
    const uint8_t px[] = {30, 20, 10, 128}; // B, G, R, A
    rgba.FillRect(rgba.Bounds(), px, PixelFormat::Bgra8());
    QImage img;
    ASSERT_TRUE(PlaneToQImage(img, CMM::cProfile::ptr_t(), rgba, true));
    EXPECT_EQ(img.format(), QImage::Format_ARGB32);
    EXPECT_EQ(img.pixel(45, 30), qRgba(10, 20, 30, 128));

    PixelPlane rgb(Zorpa::DataStorage::kColorsRGB, -2, QSize(90, 60));
    rgb.FillRect(rgb.Bounds(), px, PixelFormat::Bgra8());
    ASSERT_TRUE(PlaneToQImage(img, CMM::cProfile::ptr_t(), rgb, true));
    EXPECT_EQ(img.format(), QImage::Format_RGB32);
    EXPECT_EQ(img.pixel(0, 0), qRgb(10, 20, 30)) << "16-bit read through the 8-bit layout, alpha byte 0xFF";

    // The single grey sample has to appear in all three colour bytes of the result.
    PixelPlane gray(Zorpa::DataStorage::kMaskGray, -1, QSize(20, 20));
    const uint8_t g[] = {77, 255};
    gray.FillRect(gray.Bounds(), g, PixelFormat(Zorpa::DataStorage::kMaskGray, -1));
    ASSERT_TRUE(PlaneToQImage(img, CMM::cProfile::ptr_t(), gray, true));
    EXPECT_EQ(img.pixel(3, 3), qRgba(77, 77, 77, 255));

    // img still holds the previous picture here, so an empty plane must both report success and
    // clear the output.
    ASSERT_TRUE(PlaneToQImage(img, CMM::cProfile::ptr_t(), PixelPlane(), true));
    EXPECT_TRUE(img.isNull());

    // A 1000 x 500 RGB plane at side 256: 256 x 128.
    PixelPlane big(Zorpa::DataStorage::kColorsRGB, -1, QSize(1000, 500));
    // Channel 2 is the one read back as red. Its edge at column 500 falls on thumbnail column 128;
    // the probes at 10 and 245 lie far from it, so averaging across the edge cannot disturb them.
    FillWith<uint8_t>(*big.GetChannelForWrite(2), [](int x, int) { return uint8_t(x < 500 ? 200 : 0); });
    QImage thumb;
    ASSERT_TRUE(PixelPlane::ToImage(thumb, big, 256));
    EXPECT_EQ(thumb.size(), QSize(256, 128));
    EXPECT_EQ(qRed(thumb.pixel(10, 64)), 200);
    EXPECT_EQ(qRed(thumb.pixel(245, 64)), 0);

    // A one-channel mask plane gives a grey image.
    PixelPlane mask(uint32_t(1u << 14), -1, QSize(40, 30));
    // Bit 14 of the mask given to the plane and the channel number 14 passed to GetChannelForWrite
    // refer to the same channel. Side 40 equals the longer side, so the size stays as it is.
    const uint8_t m = 100;
    fillRect(*mask.GetChannelForWrite(14), mask.Bounds(), &m);
    ASSERT_TRUE(PixelPlane::ToImage(thumb, mask, 40));
    EXPECT_EQ(thumb.pixel(5, 5), qRgb(100, 100, 100));
}

TEST(ImageHelpers, ChannelToImageThumbnailSize)
{
    // The short side is 200 * 160 / 600 = 53.33, which becomes 53. A full 16-bit value shows the
    // given colour at full strength.
    DataChannel c(QSize(600, 200), -2);
    const uint16_t v = 65535;
    fillRect(c, c.bounds(), &v);
    QImage out;
    ASSERT_TRUE(channelToImage(out, c, qRgb(0, 255, 0), 160));
    EXPECT_EQ(out.size(), QSize(160, 53));
    EXPECT_EQ(out.pixel(80, 20), qRgb(0, 255, 0));
    // A side below 1 gives no image instead of failing.
    for (int side : {0, -7}) {
        // Such a side counts as success, and out must be reset because it holds an image from the
        // call before.
        EXPECT_TRUE(channelToImage(out, c, qRgb(0, 255, 0), side));
        EXPECT_TRUE(out.isNull());
        PixelPlane p(Zorpa::DataStorage::kColorsRGB, -1, QSize(30, 20));
        EXPECT_TRUE(PixelPlane::ToImage(out, p, side));
        EXPECT_TRUE(out.isNull());
    }
}

TEST(ImageHelpers, MissingCursorFallsBackToArrow)
{
    // The hot spot (2, 3) is passed along with a resource name that does not exist, and the call
    // still has to return a usable cursor.
    const QCursor c = cursorFromResource("no-such-cursor.png", 2, 3);
    EXPECT_EQ(c.shape(), Qt::ArrowCursor);
}

TEST(ColorExchange, SwapAndMimeFormats)
{
    ColorExchange a, b;
    a.model = 2;
    a.values[0] = 0.5f;
    a.profile = CMM::cProfile::ptr_t(new TestProfile(CMM::kSpaceRgb));
    b.model = 1;
    b.channelId = 14;
    // The raw pointer is kept so that, after the swap, b can be shown to hold the very same
    // profile object. A count of 1 then proves that the reference moved and no copy stayed behind
    // in a.
    CMM::cProfile* prof = a.profile.get();
    a.Swap(b);
    EXPECT_EQ(a.model, 1);
    EXPECT_EQ(a.channelId, 14);
    EXPECT_EQ(b.profile.get(), prof);
    EXPECT_EQ(b.profile.RefCount(), 1);
    EXPECT_EQ(b.values[0], 0.5f);
    // Swapping an object with itself must leave it intact.
    b.Swap(b);
    EXPECT_EQ(b.model, 2);

    DragAndDropColorExchange mime(b);
    EXPECT_EQ(b.profile.RefCount(), 2) << "the carrier holds its own reference";
    // The format name is matched case-sensitively in lower case, so code that looks for it must
    // use exactly this spelling.
    EXPECT_TRUE(mime.hasFormat("application/zorpa-color-drag&drop"));
    EXPECT_FALSE(mime.hasFormat("application/Zorpa-Color-Drag&Drop"));
    EXPECT_TRUE(mime.formats().contains("application/zorpa-color-drag&drop"));
    EXPECT_EQ(mime.Color().values[0], 0.5f);
}

TEST(ImageHelpers, PlaneToImageUsesTheColourEngineWhenItMakesAConverter)
{
    // The scope object has to exist before the conversion and outlive it, as the converter comes
    // from the factory it provides.
    InvertFactoryScope factory;
    CMM::cProfile::ptr_t prof(new TestProfile(CMM::kSpaceRgb));
    PixelPlane p(Zorpa::DataStorage::kMaskRGB, -1, QSize(70, 10), prof);
    const uint8_t px[] = {30, 20, 10, 128}; // B, G, R, A
    p.FillRect(p.Bounds(), px, PixelFormat::Bgra8());
    QImage img;
    ASSERT_TRUE(PlaneToQImage(img, CMM::cProfile::ptr_t(), p, true));
    // The test converter inverts the first three samples in source order
    // (R, G, B) into the first three destination bytes (B, G, R slots) and
    // marks the rest with 0xEE.
    EXPECT_EQ(img.pixel(65, 5), qRgba(255 - 30, 255 - 20, 255 - 10, 0xEE));
}
