// The format object's reading entry points: probing, image information,
// metadata-only loads, the file hints, the preview and thumbnail choices
// (EXIF thumbnail or libjpeg's reduced decode), and the mappings.
#include "JpegTestSupport.h"

#include "common/TestPaths.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/jpeg/FileFormatJpeg.h"
#include "fileformat/jpeg/JpegFileStruct.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelPlane;
using Zorpa::Document::MetaData;
using namespace JpegTest;

namespace {

// A JPEG of size w x h whose EXIF block holds a thumbnail of tw x th (a
// plain JPEG made by the writer) and the given orientation.
QByteArray JpegWithThumbnail(int w, int h, int tw, int th, int orientation = 1)
{
    QByteArray main = EncodePlane(PatternPlane(0x1C, w, h, 2));
    const QByteArray thumb = EncodePlane(PatternPlane(0x1C, tw, th, 7));
    ContainerNode::ptr_t ifd0 = ContainerNode::Create("IFD0");
    ifd0->AddData(DataNode::Create("Orientation", orientation));
    ContainerNode::ptr_t ifd1 = ContainerNode::Create("IFD1");
    ifd1->AddData(DataNode::Create("Compression", 6));
    ifd1->AddData(DataNode::Create("JPEGInterchangeFormatArray", thumb));
    QBuffer in(&main);
    in.open(QIODevice::ReadOnly);
    JpegFileStruct any(&in, 0);
    QByteArray tiff;
    QBuffer tb(&tiff);
    tb.open(QIODevice::ReadWrite);
    BaseReadWrite target(&tb, BaseReadWrite::BigEndian);
    any.WriteExifTiff(ifd0, ifd1, target);
    return InsertAfterSoi(main, Segment(0xE1, QByteArray("Exif\0\0", 6) + tiff));
}

QByteArray Thumbnail(const QByteArray& jpegWithThumb)
{
    // The thumbnail is the second SOI in the file.
    const int at = jpegWithThumb.indexOf("\xFF\xD8", 2);
    const int end = jpegWithThumb.indexOf("\xFF\xD9", at) + 2;
    return jpegWithThumb.mid(at, end - at);
}

} // namespace

TEST(JpegFormat, IdentityAndMappings)
{
    FileFormatJpeg f;
    EXPECT_STREQ(f.GetShortName(), "jpg");
    EXPECT_STREQ(f.GetFilter(), "Joint Photographic Experts Group (*.jpg *.jpeg)");
    EXPECT_EQ(f.GetCapabilities(), 27);
    EXPECT_EQ(f.GetMaxSide(), 65535);
    EXPECT_EQ(f.GetFormatType(), 3);
    const struct
    {
        int in;
        int out;
    } models[] = {{kModelGray, kModelGray}, {kModelRGB, kModelRGB},     {kModelCMYK, kModelCMYK},
                  {kModelLab, kModelRGB},   {kModelIndexed, kModelRGB}, {kModelOther, kModelRGB}};
    for (const auto& m : models)
        EXPECT_EQ(f.MapColorModel(m.in), m.out) << m.in;
    const struct
    {
        int in;
        int out;
    } formats[] = {{kSetGray, kSetGray},    {kSetGrayAlpha, kSetGray}, {kSetCMYKAlpha, kSetCMYK},
                   {kSetRGBAlpha, kSetRGB}, {kSetLab, kSetRGB},        {kSetIndex, kSetRGB},
                   {0x6, kSetRGB}};
    for (const auto& m : formats)
        EXPECT_EQ(f.MapPixelFormat(m.in), m.out) << m.in;
    EXPECT_EQ(f.MapBitDepth(kType16), kType8);
}

TEST(JpegFormat, ProbingAnswersBadFileFormatForOtherData)
{
    FileFormatJpeg f;
    QFile png(ZorpaTest::CorpusDir() + "/pngsuite/png/basn2c08.png");
    ASSERT_TRUE(png.exists());
    EXPECT_FALSE(f.CheckSignature(&png));
    EXPECT_EQ(f.GetLastError(), TextBadFileFormat());
    EXPECT_FALSE(f.CheckSignature(nullptr));

    QFile jpg(ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg");
    EXPECT_TRUE(f.CheckSignature(&jpg)); // opens a closed device itself
    EXPECT_EQ(jpg.pos(), 0);

    // The manager reaches the format by extension and by probing a file
    // named otherwise.
    QTemporaryDir dir;
    const QString misnamed = WriteFile(dir, "photo.dat", ReadFileBytes(jpg.fileName()));
    FileFormatManager manager;
    manager.SetQuiet(true);
    manager.RegisterFormats({FormatGroup::Standard});
    PixelPlane plane;
    MetaDataPtr meta(new MetaData());
    ASSERT_TRUE(manager.LoadPlane(misnamed, plane, meta, nullptr, nullptr)) << manager.GetLastError().toStdString();
    EXPECT_EQ(manager.GetLastLoadedFormat(), QStringLiteral("jpg"));
    EXPECT_EQ(meta->GetSection("/TMP/FileHints")->GetValue("FileFormat").toString(), QStringLiteral("JPEG"));
}

// Files without a profile load with the model's built-in profile and say
// so; files with one keep it and say nothing.
TEST(JpegFormat, MissingProfileHintAndMetadataOnlyLoads)
{
    // Our own writer without a document or a profile: JFIF and Adobe only.
    QTemporaryDir dir;
    const QString bare = WriteFile(dir, "bare.jpg", EncodePlane(PatternPlane(0x2, 20, 10)));
    struct
    {
        QString file;
        bool missing;
        bool hasMeta;
    } cases[] = {
        {ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg", true, true}, // a comment
        {ZorpaTest::CorpusDir() + "/libvips/sample.jpg", false, true},
        {ZorpaTest::CorpusDir() + "/pillow/images/iptc.jpg", true, true},
        {bare, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        FileFormatJpeg f;
        QFile file(c.file);
        PixelPlane plane;
        ProfilePtr profile;
        MetaDataPtr meta(new MetaData());
        ASSERT_TRUE(f.LoadPlane(&file, plane, profile, meta, nullptr, nullptr));
        ASSERT_TRUE(profile);
        EXPECT_EQ(meta->GetSection("/TMP/FileHints")->GetValue("MissingProfile").toBool(), c.missing);
        EXPECT_EQ(meta->GetSection("/STD")->GetValue("Width").toInt(), plane.Width());

        MetaDataPtr only(new MetaData());
        EXPECT_EQ(f.LoadMetaInfo(&file, only), c.hasMeta);
        if (c.hasMeta) {
            EXPECT_EQ(only->GetSection("/TMP/FileHints")->GetValue("FileFormat").toString(), "JPEG");
        }
    }
    // The IPTC and EXIF of a camera file reach the document's sections.
    FileFormatJpeg f;
    QFile file(ZorpaTest::CorpusDir() + "/pillow/images/iptc.jpg");
    MetaDataPtr meta(new MetaData());
    ASSERT_TRUE(f.LoadMetaInfo(&file, meta));
    EXPECT_TRUE(meta->GetSection("/IPTC"));
    EXPECT_EQ(meta->GetSection("/STD")->GetValue("Make").toString(), QStringLiteral("Nokia"));
}

// Thumbnail list and thumbnails: the EXIF thumbnail when its aspect lies
// the same way as the image's and it is large enough, else libjpeg's
// reduced decode of the image.
TEST(JpegFormat, ThumbnailsFromExifOrReducedDecode)
{
    QTemporaryDir dir;
    const QByteArray landscape = JpegWithThumbnail(320, 240, 160, 120);
    const QString path = WriteFile(dir, "thumb.jpg", landscape);
    FileFormatJpeg f;
    QFile file(path);
    EXPECT_EQ(f.GetThumbnailSizes(&file), (QList<QSize>{QSize(320, 240), QSize(160, 120)}));

    // Size 160: the EXIF thumbnail itself (equal to djpeg's decode of it).
    QImage image;
    ASSERT_TRUE(f.LoadThumbnail(&file, image, 160, nullptr));
    EXPECT_EQ(image.size(), QSize(160, 120));
    const Image fromThumb = ReadPnm(RunTool("djpeg", {"-pnm"}, Thumbnail(landscape)).out);
    const Image fromMain = ReadPnm(RunTool("djpeg", {"-pnm", "-scale", "1/2", path}).out);
    auto imagePixels = [](const QImage& q) {
        const QImage rgb = q.convertToFormat(QImage::Format_RGB888);
        Image img;
        img.width = rgb.width();
        img.height = rgb.height();
        img.channels = 3;
        for (int y = 0; y < rgb.height(); ++y)
            img.pixels.insert(img.pixels.end(), rgb.constScanLine(y), rgb.constScanLine(y) + rgb.width() * 3);
        return img;
    };
    // The thumbnail and the half-size main image are different pictures;
    // the result must be the thumbnail's, give or take the profile road.
    EXPECT_LE(MaxDifference(imagePixels(image), fromThumb), 2);
    EXPECT_GT(MaxDifference(imagePixels(image), fromMain), 20);

    // Size 200: the thumbnail is too small, the main image is decoded at 1/1
    // (320 / 2 = 160 is below 200) and scaled to 200 x 150.
    ASSERT_TRUE(f.LoadThumbnail(&file, image, 200, nullptr));
    EXPECT_EQ(image.size(), QSize(200, 150));

    // A portrait thumbnail in a landscape image is not listed.
    const QString odd = WriteFile(dir, "portrait-thumb.jpg", JpegWithThumbnail(320, 240, 90, 160));
    QFile oddFile(odd);
    EXPECT_EQ(f.GetThumbnailSizes(&oddFile), (QList<QSize>{QSize(320, 240)}));
    // Without any metadata marker: one entry.
    QFile plain(ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg");
    EXPECT_EQ(f.GetThumbnailSizes(&plain), (QList<QSize>{QSize(128, 128)}));
}

TEST(JpegFormat, PreviewReductionAndSizes)
{
    const struct
    {
        uint32_t w, h;
        int limit;
        int d;
    } cases[] = {{6000, 4000, 512, 8}, {1200, 900, 512, 2}, {800, 600, 512, 1},
                 {4096, 100, 512, 8},  {100, 100, 512, 1},  {1600, 1200, 200, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(FileFormatJpeg::ReductionFor(c.w, c.h, c.limit), c.d) << c.w << "x" << c.h;

    // A load with a preview: 1200 x 900 decoded at 1/2 (600 x 450) and drawn
    // at most 256 wide; the plane itself stays full size.
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "big.jpg", EncodePlane(PatternPlane(0x1C, 1200, 900)));
    FileFormatJpeg f;
    QFile file(path);
    PixelPlane plane;
    ProfilePtr profile;
    MetaDataPtr meta(new MetaData());
    QImage preview;
    ASSERT_TRUE(f.LoadPlane(&file, plane, profile, meta, &preview, nullptr));
    EXPECT_EQ(plane.Size(), QSize(1200, 900));
    EXPECT_EQ(preview.size(), QSize(256, 192));
}

// GetImageInfo reports the turned size for orientations 5 to 8, and the
// decoded plane has it too.
TEST(JpegFormat, ImageInfoFollowsOrientation)
{
    QTemporaryDir dir;
    for (int orientation : {1, 3, 6, 8}) {
        SCOPED_TRACE(orientation);
        const QByteArray bytes = JpegWithThumbnail(40, 30, 20, 15, orientation);
        QFile file(WriteFile(dir, "o.jpg", bytes));
        FileFormatJpeg f;
        FileFormatBase::ImageInfo info;
        ASSERT_TRUE(f.GetImageInfo(&file, info));
        const QSize expected = orientation >= 5 ? QSize(30, 40) : QSize(40, 30);
        EXPECT_EQ(QSize(info.width, info.height), expected);
        EXPECT_EQ(info.colorModel, kModelRGB);
        EXPECT_EQ(info.samplesPerPixel, 3);
        EXPECT_EQ(info.bitsPerSample, 8);
        PixelPlane plane;
        ProfilePtr profile;
        MetaDataPtr meta(new MetaData());
        ASSERT_TRUE(f.LoadPlane(&file, plane, profile, meta, nullptr, nullptr));
        EXPECT_EQ(plane.Size(), expected);
        // "/STD" keeps the frame's own size.
        EXPECT_EQ(meta->GetSection("/STD")->GetValue("Width").toInt(), 40);
    }
}
