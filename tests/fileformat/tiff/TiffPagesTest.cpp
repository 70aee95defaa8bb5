// Pages, thumbnails and the transparency-mask page: a mask page joined to
// an image with libtiff's tiffcp and marked with tiffset (NewSubfileType 4,
// PhotometricInterpretation 4) becomes the layer mask with its pixels, and
// is ignored when its size is one pixel off; thumbnail sizes match the
// directories tiffinfo lists; a thumbnail request decodes the smallest
// image that reaches the requested side.
#include "TiffTestSupport.h"
#include "TinyTiff.h"

#include "common/TestPaths.h"
#include "document/Layer.h"
#include "fileformat/FileSaveOptions.h"
#include "document/LayerGroup.h"
#include "document/LayerVisitor.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace TiffTest;
using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelPlane;

namespace {

// Builds small TIFF files with several directories and checks what FileFormatTiff makes of those
// after the first: a layer mask, an entry in the list of sizes, or the source of a thumbnail.
// Inputs are assembled by BuildTiff and put on disk by WriteFile, because the libtiff tools and
// imgprobe work on paths; one test uses a file the format saved itself. Pages get clearly
// different grey levels or ramps, so the decoded pixels tell which directory they came from.
// FirstMask then finds the mask among the loaded documents.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The mask of the first layer that has one.
Zorpa::Document::Layer::ChannelPtr FirstMask(const LoadedDocumentList& docs)
{
    struct Find : Zorpa::Document::LayerVisitor
    {
        Find() : LayerVisitor(true, true) {}
        void VisitLayer(Zorpa::Document::Layer* layer) override
        {
            // The visit goes on after a hit; the test on found keeps later masks from replacing
            // the first.
            if (layer && layer->Mask() && !found)
                found = layer->Mask();
        }
        Zorpa::Document::Layer::ChannelPtr found;
    } f;
    for (const LoadedDocument& d : docs)
        if (d.document && d.document->Root())
            d.document->Root()->Accept(f);
    return f.found;
}

} // namespace

TEST(TiffPages, TransparencyMaskPageBecomesTheLayerMask)
{
    QTemporaryDir dir;
    struct Row
    {
        int maskW, maskH;
        bool used;
    };
    // The image is 24 x 16. One row matches it, one is a column too wide and one a row too short,
    // so width and height are each tested alone.
    for (const Row& r : std::vector<Row>{{24, 16, true}, {25, 16, false}, {24, 15, false}}) {
        SCOPED_TRACE(r.maskW * 100 + r.maskH);
        const QString image = dir.filePath("image.tif"), mask = dir.filePath("mask.tif"),
                      joined = dir.filePath("joined.tif");
        QFile::remove(joined);
        ASSERT_TRUE(WriteFile(image, BuildTiff({TinyIfd::Image(24, 16, 8, 1, 1, GrayRamp(24, 16, 1))})));
        // The ramp argument is 99 here and 1 for the image, and the comparison below uses 99, so a
        // loader that returned the image's own pixels as mask would be caught.
        ASSERT_TRUE(WriteFile(mask, BuildTiff({TinyIfd::Image(uint32_t(r.maskW), uint32_t(r.maskH), 8, 1, 1,
                                                              GrayRamp(r.maskW, r.maskH, 99))})));
        QString out;
        ASSERT_TRUE(TiffTest::Run("tiffcp", {image, mask, joined}, &out)) << out.toStdString();
        // tiffset counts directories from zero, so -d 1 is the page that tiffcp appended. Both
        // tags are changed in place after joining.
        ASSERT_TRUE(TiffTest::Run("tiffset", {"-d", "1", "-s", "254", "4", joined}, &out)) << out.toStdString();
        ASSERT_TRUE(TiffTest::Run("tiffset", {"-d", "1", "-s", "262", "4", joined}, &out)) << out.toStdString();

        QFile file(joined);
        FileFormatTiff format;
        LoadedDocumentList docs;
        ASSERT_TRUE(format.LoadData(&file, docs, nullptr)) << format.GetLastError().toStdString();
        const auto maskChannel = FirstMask(docs);
        if (!r.used) {
            EXPECT_FALSE(maskChannel);
            // imgprobe has to report failure as well when the document has no mask.
            EXPECT_FALSE(TiffTest::Run(ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe",
                                       {"mask", joined, dir.filePath("none.pam")}, &out));
            continue;
        }
        ASSERT_TRUE(maskChannel);
        PixelPlane maskPlane(*maskChannel, Zorpa::DataStorage::kChannelGray);
        const std::vector<double> got = PlaneSamples(maskPlane, Zorpa::DataStorage::kColorsGray);
        const QByteArray want = GrayRamp(24, 16, 99);
        ASSERT_EQ(got.size(), size_t(want.size()));
        for (int i = 0; i < want.size(); ++i)
            ASSERT_EQ(got[size_t(i)], double(uint8_t(want[i]))) << i;

        // imgprobe mask writes the same pixels as a gray PAM.
        const QString probe = ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe";
        const QString pam = dir.filePath("mask.pam");
        ASSERT_TRUE(TiffTest::Run(probe, {"mask", joined, pam}, &out)) << out.toStdString();
        BmpTgaTest::Rgba img;
        ASSERT_TRUE(BmpTgaTest::ParsePam(BmpTgaTest::ReadFileBytes(pam), img));
        ASSERT_EQ(img.w, 24);
        ASSERT_EQ(img.h, 16);
        // The parsed picture has four values per pixel, so pixel i starts at i * 4; its first
        // value is compared with the ramp.
        for (int i = 0; i < want.size(); ++i)
            ASSERT_EQ(img.px[size_t(i) * 4], uint8_t(want[i])) << i;
    }
}

TEST(TiffPages, ThumbnailSizesAndChoice)
{
    QTemporaryDir dir;
    // A 400 x 300 page and a 40 x 30 reduced image of another grey level.
    TinyIfd page = TinyIfd::Image(400, 300, 8, 1, 1, QByteArray(400 * 300, char(10)));
    // Level 200 against 10 on the page: with a tolerance of 15 the two sources cannot be confused.
    TinyIfd reduced = TinyIfd::Image(40, 30, 8, 1, 1, QByteArray(40 * 30, char(200)));
    reduced.Long(254, {1});
    const QString path = dir.filePath("pages.tif");
    ASSERT_TRUE(WriteFile(path, BuildTiff({page, reduced})));

    QString info;
    ASSERT_TRUE(TiffTest::Run("tiffinfo", {path}, &info));
    ASSERT_EQ(info.count("TIFF Directory"), 2);
    QFile file(path);
    FileFormatTiff format;
    // The list follows the order of the directories and includes the full page, not just the
    // reduced image.
    EXPECT_EQ(format.GetThumbnailSizes(&file), (QList<QSize>{QSize(400, 300), QSize(40, 30)}));

    // 32: the reduced image reaches it; 256: only the page does.
    QImage small, large;
    // The longer side decides: 40 reaches 32, so the small image is enough. For 256 it falls
    // short, and the 400 x 300 page must be decoded and scaled down.
    ASSERT_TRUE(format.LoadThumbnail(&file, small, 32, nullptr));
    // The picture goes through the gray profile: levels move a little.
    EXPECT_NEAR(qGray(small.pixel(0, 0)), 200, 15);
    ASSERT_TRUE(format.LoadThumbnail(&file, large, 256, nullptr));
    EXPECT_NEAR(qGray(large.pixel(0, 0)), 10, 15);
    EXPECT_LE(std::max(large.width(), large.height()), 256);
}

TEST(TiffPages, SavesCarryAThumbnailOfAtMost256Pixels)
{
    QTemporaryDir dir;
    for (QSize size : {QSize(600, 150), QSize(200, 100)}) {
        const QString path = dir.filePath("t.tif");
        PixelPlane plane = PatternPlane(Zorpa::DataStorage::kMaskRGB, -2, size.width(), size.height());
        FileFormatTiff format;
        SaveOptionsPtr options = format.CreateSaveOptions(kModelRGB, -2, size, kFeatureAlpha, 0, QString());
        options->Plane = plane;
        options->Kept = kFeatureAlpha;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        options->OutputDevice = &file;
        ASSERT_TRUE(format.Save(options, nullptr)) << format.GetLastError().toStdString();
        file.close();
        // The longer side is brought to 256 and the other follows: 150 x 256 / 600 = 64. A 200 x
        // 100 image already fits and keeps its size, as thumbnails are not enlarged.
        const QSize expected = size.width() > 256 ? QSize(256, 64) : size;
        // The QFile was opened for writing and closed above; it is passed on closed, and the size
        // query must read the finished file through it.
        EXPECT_EQ(format.GetThumbnailSizes(&file), (QList<QSize>{size, expected}));
        QString dump;
        TiffTest::Run("tiffdump", {path}, &dump);
        const QString ifd1 = dump.mid(dump.indexOf("Directory 1"));
        // Four samples of 8 bits show that the thumbnail keeps the transparency. ExtraSamples 2
        // means alpha not multiplied into the colours, and SubFileType 1 a reduced image.
        EXPECT_TRUE(ifd1.contains("BitsPerSample (258) SHORT (3) 4<8 8 8 8>")) << ifd1.toStdString();
        EXPECT_TRUE(ifd1.contains("ExtraSamples (338) SHORT (3) 1<2>"));
        EXPECT_TRUE(ifd1.contains("SubFileType (254) LONG (4) 1<1>"));
    }
}

TEST(TiffPages, EmbeddedJpegThumbnailIsDecodedWhenItReachesTheSide)
{
    // A 320 x 240 page of level 20 and, in IFD1, only a 160 x 120 JPEG of
    // level 230 (an EXIF-style thumbnail without strips).
    QImage small(160, 120, QImage::Format_RGB888);
    small.fill(QColor(230, 230, 230));
    QByteArray jpeg;
    QBuffer jb(&jpeg);
    jb.open(QIODevice::WriteOnly);
    ASSERT_TRUE(small.save(&jb, "JPEG", 95));
    TinyIfd page = TinyIfd::Image(320, 240, 8, 1, 1, QByteArray(320 * 240, char(20)));
    TinyIfd thumb;
    // The test gives this directory no width or height, so the 160 x 120 expected in the size list
    // has to be found in the JPEG stream.
    thumb.Long(254, {1}).Short(259, {6});
    thumb.jpeg = jpeg;
    QTemporaryDir dir;
    const QString path = dir.filePath("exif-thumb.tif");
    ASSERT_TRUE(WriteFile(path, BuildTiff({page, thumb})));
    QFile file(path);
    FileFormatTiff format;
    EXPECT_EQ(format.GetThumbnailSizes(&file), (QList<QSize>{QSize(320, 240), QSize(160, 120)}));
    QImage image;
    // A request equal to the longer side, 160, still counts as reached, so the JPEG is returned at
    // its own size.
    ASSERT_TRUE(format.LoadThumbnail(&file, image, 160, nullptr)) << format.GetLastError().toStdString();
    EXPECT_EQ(image.size(), QSize(160, 120));
    EXPECT_NEAR(qGray(image.pixel(80, 60)), 230, 6);
    // A larger request falls back to the page.
    ASSERT_TRUE(format.LoadThumbnail(&file, image, 300, nullptr));
    // 300 is more than the JPEG's 160, so the page is scaled: 240 x 300 / 320 = 225. Level 20
    // confirms the source.
    EXPECT_EQ(image.size(), QSize(300, 225));
    EXPECT_NEAR(qGray(image.pixel(10, 10)), 20, 15);
}
