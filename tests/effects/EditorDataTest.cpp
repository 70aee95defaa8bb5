// The editor data services of the runs: QImage to plane conversion,
// image references, the texture cache, pack frames from a zip, and the
// resolution tags.
#include "EffectTestUtil.h"

#include "effects/support/DataUtils.h"
#include "effects/support/ImageConvert.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace EffectTest;

TEST(QImageToPlane, FormatsAndColourTables)
{
    // RGB32 without reuse: blue, green, red and an alpha of 255.
    QImage rgb(3, 2, QImage::Format_RGB32);
    rgb.fill(qRgb(10, 20, 30));
    PixelPlane p;
    ASSERT_TRUE(QImageToPlane(p, rgb, false, false));
    EXPECT_EQ(p.GetChannelMask(Zorpa::DataStorage::kPlaneChannelsMask), Zorpa::DataStorage::kMaskRGB);
    EXPECT_EQ(At(ReadBgra(p), 3, 2, 1), (Px{30, 20, 10, 255}));

    // Grey Indexed8 with a reversed table: values inverted, one grey channel.
    QImage grey(4, 1, QImage::Format_Indexed8);
    QVector<QRgb> table;
    for (int i = 0; i < 256; ++i)
        table << qRgb(255 - i, 255 - i, 255 - i);
    grey.setColorTable(table);
    for (int x = 0; x < 4; ++x)
        grey.setPixel(x, 0, uint(x * 50));
    ASSERT_TRUE(QImageToPlane(p, grey, false, false));
    EXPECT_EQ(p.GetChannelMask(Zorpa::DataStorage::kPlaneChannelsMask), Zorpa::DataStorage::kColorsGray);
    std::vector<uint8_t> g(4);
    Zorpa::DataStorage::getPlaneData(p, p.Bounds(), g.data(), 0, PixelFormat(Zorpa::DataStorage::kColorsGray, -1));
    EXPECT_EQ(g, (std::vector<uint8_t>{255, 205, 155, 105}));

    // Grey with add-alpha: grey plus an alpha of 255.
    ASSERT_TRUE(QImageToPlane(p, grey, false, true));
    EXPECT_EQ(p.GetChannelMask(Zorpa::DataStorage::kPlaneChannelsMask), Zorpa::DataStorage::kMaskGray);
    EXPECT_EQ(ReadBgra(p)[3], 255);

    // Another format (RGB888) is converted first; alpha images keep alpha.
    QImage rgb888(2, 2, QImage::Format_RGB888);
    rgb888.fill(qRgb(1, 2, 3));
    ASSERT_TRUE(QImageToPlane(p, rgb888, false, false));
    EXPECT_EQ(At(ReadBgra(p), 2, 1, 1), (Px{3, 2, 1, 255}));
    QImage premul(2, 2, QImage::Format_ARGB32_Premultiplied);
    premul.fill(qRgba(0, 0, 100, 128));
    ASSERT_TRUE(QImageToPlane(p, premul, false, false));
    EXPECT_EQ(ReadBgra(p)[3], 128);

    // Reuse keeps the plane's own format: 16-bit RGB without alpha.
    PixelPlane wide(Zorpa::DataStorage::kColorsRGB, -2, QSize(1, 1));
    ASSERT_TRUE(QImageToPlane(wide, rgb, true, false));
    EXPECT_EQ(wide.Size(), QSize(3, 2));
    EXPECT_EQ(wide.GetChannelType(2), -2);
    EXPECT_FALSE(wide.HasChannel(13));
    EXPECT_EQ(At(ReadBgra(wide), 3, 0, 0), (Px{30, 20, 10, 255}));

    // A null image gives an empty plane.
    ASSERT_TRUE(QImageToPlane(p, QImage(), false, false));
    EXPECT_EQ(p.Width(), 0);
}

TEST(ImageRefs, SplitAndPath)
{
    struct Case
    {
        const char* url;
        const char* scheme;
        const char* name;
    } cases[] = {{"osfile:///a/b.png", "osfile", "/a/b.png"},
                 {"zipframe://1-Classic/oak.jpg", "zipframe", "1-Classic/oak.jpg"},
                 {"/plain/path.tif", "", "/plain/path.tif"},
                 {"ZIPFRAME://x", "ZIPFRAME", "x"},
                 {"://x", "", "x"}};
    for (const Case& c : cases) {
        const auto r = SplitImageRef(c.url);
        EXPECT_EQ(r.first, c.scheme) << c.url;
        EXPECT_EQ(r.second, c.name) << c.url;
        EXPECT_EQ(UrlPath(c.url), c.name);
    }
    EXPECT_EQ(UrlPath(""), "");
    EXPECT_TRUE(DefaultPackDisplayName().startsWith("{{en|Default Pack}}"));
}

TEST(DataUtils, TextureCacheAndReferences)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage a(6, 4, QImage::Format_ARGB32);
    a.fill(qRgba(1, 2, 3, 255));
    ASSERT_TRUE(a.save(dir.filePath("A.PNG")));
    DataUtils data;
    const QString ref = "osfile://" + dir.filePath("A.PNG");
    const QImage& first = data.LoadTexture(ref, false);
    EXPECT_EQ(first.size(), QSize(6, 4));
    EXPECT_EQ(first.text("Url"), ref);
    // The same reference is served from the cache, even after the file went.
    ASSERT_TRUE(QFile::remove(dir.filePath("A.PNG")));
    EXPECT_EQ(data.LoadTexture(ref, false).size(), QSize(6, 4));
    // A new reference replaces the cache, also when it fails.
    const QImage& missing = data.LoadTexture("osfile://" + dir.filePath("none.tif"), false);
    EXPECT_TRUE(missing.isNull());
    EXPECT_TRUE(data.LoadTexture(ref, false).isNull());
    // An unknown scheme loads nothing (a null image holds no texts).
    EXPECT_TRUE(data.LoadTexture("ftp://x/y.png", false).isNull());
    EXPECT_EQ(data.textureUrl, "ftp://x/y.png");
}

TEST(DataUtils, PackFrameFromZipGetsItsMaskAsAlpha)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage colour(8, 6, QImage::Format_RGB32);
    colour.fill(qRgb(200, 100, 50));
    ASSERT_TRUE(colour.save(dir.filePath("f.data"), "JPG", 100));
    QImage mask(8, 6, QImage::Format_Grayscale8);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            mask.scanLine(y)[x] = uint8_t(x * 30);
    ASSERT_TRUE(mask.save(dir.filePath("f.mask"), "PNG"));
    QProcess zip;
    zip.setWorkingDirectory(dir.path());
    zip.start("/usr/bin/python3", {"-c", "import zipfile,sys\nz=zipfile.ZipFile('pack.zip','w')\n"
                                         "z.write('f.data','frames/f.data')\nz.write('f.mask','frames/f.mask')\n"
                                         "z.close()"});
    ASSERT_TRUE(zip.waitForFinished(30000));
    ASSERT_EQ(zip.exitCode(), 0) << zip.readAllStandardError().constData();
    DataUtils data;
    ASSERT_TRUE(data.packModel.SetZipFile(dir.filePath("pack.zip")));
    data.packPath = dir.filePath("pack.zip");
    const PixelPlane& frame = data.LoadPackFrame("zippack0://frames/f");
    ASSERT_EQ(frame.Size(), QSize(8, 6));
    ASSERT_TRUE(frame.HasChannel(13));
    const auto px = ReadBgra(frame);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(At(px, 8, x, 3)[3], x * 30);
    EXPECT_EQ(data.frameUrl, "zippack0://frames/f");
    // A frame without its mask stays empty and is not cached.
    EXPECT_EQ(data.LoadPackFrame("zippack0://frames/none").Width(), 0);
    EXPECT_TRUE(data.frameUrl.isEmpty());
}

TEST(DataUtils, Resolution)
{
    using Meta = Zorpa::Document::MetaData;
    struct Case
    {
        int unit;
        double x, y;
        bool withY;
        QPointF expected;
    } cases[] = {{2, 300, 300, true, {300, 300}},    {3, 118, 118, true, {299.72, 299.72}},
                 {2, 60, 60, true, {72, 72}},        {2, 300, 300, false, {72, 72}},
                 {3, 20, 200, true, {72, 72}},       {5, 300, 300, true, {72, 72}},
                 {2, 300.9, 150.5, true, {300, 150}}};
    for (const Case& c : cases) {
        DataUtils::MetaDataPtr meta(new Meta());
        auto& s = meta->MakeSection("/STD");
        s->SetValue("ResolutionUnit", c.unit);
        s->SetValue("XResolution", c.x);
        if (c.withY)
            s->SetValue("YResolution", c.y);
        const QPointF r = DataUtils::ReadResolution(meta);
        EXPECT_NEAR(r.x(), c.expected.x(), 1e-9) << c.unit << " " << c.x;
        EXPECT_NEAR(r.y(), c.expected.y(), 1e-9) << c.unit << " " << c.y;
    }
    EXPECT_EQ(DataUtils::ReadResolution(DataUtils::MetaDataPtr()), QPointF(72, 72));
    // Writing makes a shared object private first.
    DataUtils::MetaDataPtr shared(new Meta());
    DataUtils::MetaDataPtr other = shared;
    DataUtils::WriteResolution(shared, QPointF(240, 120));
    EXPECT_EQ(DataUtils::ReadResolution(shared), QPointF(240, 120));
    EXPECT_FALSE(other->HasSection("/STD"));
}

TEST(DataUtils, ModeSignal)
{
    DataUtils data;
    int count = 0;
    bool before = false;
    QObject::connect(&data, &DataUtils::modeChange, [&](bool b) {
        ++count;
        before = b;
    });
    data.SetMode(2, true);
    data.SetMode(2, true);
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(before);
    data.SetMode(1, false);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(data.viewMode, 1);
}
