// The TGA format against ImageMagick 6: files it writes (true colour, alpha,
// RLE, colour-mapped, grey, top-left origin) decode to its own pixels, and our
// saves with every panel choice read back identically with it. Plus the
// probe, which must refuse files of other formats that carry a .tga name.
#include "../bmp/ImageOracle.h"

#include "common/TestPaths.h"
#include "document/MetaData.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/tga/FileFormatTGA.h"
#include "fileformat/tga/FileSaveOptionsTGA.h"
#include "fileformat/tga/TgaFileStruct.h"
#include "fileformat/ui/SaveOptionsTGA.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using namespace Zorpa::Document::FileFormat;
using namespace BmpTgaTest;
using Zorpa::DataStorage::PixelPlane;

namespace {

class TgaFormat : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir();
        const QString c = ConvertTool();
        ASSERT_FALSE(c.isEmpty());
        ASSERT_TRUE(RunTool(c, {"-size", "41x29", "gradient:yellow-navy", "-swirl", "150", "(", "-size", "41x29",
                                "plasma:fractal", "-seed", "11", ")", "-compose", "multiply", "-composite", "-depth",
                                "8", Path("src.png")}));
        ASSERT_TRUE(RunTool(c, {Path("src.png"), "-colorspace", "gray", "-depth", "8", Path("grey.png")}));
        ASSERT_TRUE(RunTool(c, {Path("src.png"), "(", "-size", "41x29", "gradient:white-none", ")", "-compose",
                                "copy-opacity", "-composite", "-depth", "8", Path("rgba.png")}));
        // Flat areas make runs.
        ASSERT_TRUE(RunTool(c, {"-size", "41x29", "xc:white", "-fill", "red", "-draw", "rectangle 3,4 30,20", "-fill",
                                "blue", "-draw", "circle 20,14 25,20", "-depth", "8", Path("flat.png")}));
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    static QString Path(const QString& name) { return s_dir->filePath(name); }

    static QTemporaryDir* s_dir;
    FileFormatTGA format;
};
QTemporaryDir* TgaFormat::s_dir = nullptr;

TEST_F(TgaFormat, ImageMagickFilesDecodeToItsOwnPixels)
{
    const struct
    {
        const char* name;
        const char* source;
        QStringList options;
    } cases[] = {
        {"rgb24.tga", "src.png", {}},
        {"rgba32.tga", "rgba.png", {}},
        {"rgb24-rle.tga", "flat.png", {"-compress", "RLE"}},
        {"rgba32-rle.tga", "rgba.png", {"-compress", "RLE"}},
        {"mapped.tga", "src.png", {"-type", "Palette"}},
        {"mapped-rle.tga", "flat.png", {"-type", "Palette", "-compress", "RLE"}},
        {"grey.tga", "grey.png", {"-type", "Grayscale"}},
        {"grey-rle.tga", "grey.png", {"-type", "Grayscale", "-compress", "RLE"}},
        {"top-left.tga", "src.png", {"-orient", "TopLeft"}},
        {"top-left-rle.tga", "flat.png", {"-orient", "TopLeft", "-compress", "RLE"}},
    };
    const QString c = ConvertTool();
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        const QString out = Path(t.name);
        QStringList args{Path(t.source)};
        args << t.options << out;
        ASSERT_TRUE(RunTool(c, args));
        PixelPlane plane;
        QString err;
        ASSERT_TRUE(LoadWith(format, out, plane, &err)) << err.toStdString();
        const Difference d = Compare(PlaneToRgba(plane), ImDecode(out));
        EXPECT_EQ(d.maxDiff, 0) << Describe(d);
    }
}

struct SaveCase
{
    const char* name;
    const char* source;
    int model;  // 1 grey, 2 RGB
    bool alpha; // used and kept
    bool compress;
    bool flipped;
    bool packed;
    int depth;      // expected pixel depth
    int type;       // expected image type
    int descriptor; // expected descriptor
};

TEST_F(TgaFormat, SavesWithEveryPanelChoiceReadBackWithImageMagick)
{
    const SaveCase cases[] = {
        {"rgb", "src.png", 2, false, false, false, false, 24, 2, 0},
        {"rgb-rle", "flat.png", 2, false, true, false, false, 24, 10, 0},
        {"rgb-flip", "src.png", 2, false, false, true, false, 24, 2, 0x20},
        {"rgb-rle-flip", "flat.png", 2, false, true, true, false, 24, 10, 0x20},
        {"rgba", "rgba.png", 2, true, false, false, false, 32, 2, 8},
        {"rgba-rle-flip", "rgba.png", 2, true, true, true, false, 32, 10, 0x28},
        // Alpha wins over packing.
        {"rgba-packed", "rgba.png", 2, true, false, false, true, 32, 2, 8},
        {"rgb-packed", "flat.png", 2, false, false, false, true, 16, 2, 0},
        {"rgb-packed-rle", "flat.png", 2, false, true, false, true, 16, 10, 0},
        {"grey", "grey.png", 1, false, false, false, false, 8, 3, 0},
        {"grey-rle", "grey.png", 1, false, true, false, false, 8, 11, 0},
        {"grey-packed-ignored", "grey.png", 1, false, false, true, true, 8, 3, 0x20},
        {"grey-alpha", "rgba.png", 1, true, false, false, false, 16, 3, 8},
        {"grey-alpha-rle", "rgba.png", 1, true, true, false, false, 16, 11, 8},
    };
    for (const SaveCase& t : cases) {
        SCOPED_TRACE(t.name);
        Rgba src = ImDecode(Path(t.source));
        if (t.model == 1)
            for (size_t i = 0; i < src.px.size(); i += 4)
                src.px[i + 1] = src.px[i + 2] = src.px[i];
        if (!t.alpha)
            for (size_t i = 3; i < src.px.size(); i += 4)
                src.px[i] = 255;
        SaveOptionsPtr opts = format.CreateSaveOptions(t.model, -1, QSize(src.w, src.h), t.alpha ? kFeatureAlpha : 0, 0,
                                                       QStringLiteral("TgaSaveTest"));
        auto* o = dynamic_cast<FileSaveOptionsTGA*>(opts.get());
        ASSERT_NE(o, nullptr);
        o->SetUsedAlpha(true);
        o->Compress = t.compress;
        o->Flipped = t.flipped;
        o->Packed = t.packed;
        o->Plane = RgbaToPlane(src, t.model == 1);
        const QString out = Path(QString::fromLatin1(t.name) + ".tga");
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        o->OutputDevice = &file;
        ASSERT_TRUE(format.Save(opts, nullptr)) << format.GetLastError().toStdString();
        file.close();

        const QByteArray bytes = ReadFileBytes(out);
        ASSERT_GE(bytes.size(), 18 + 26);
        EXPECT_EQ(uint8_t(bytes[2]), t.type);
        EXPECT_EQ(uint8_t(bytes[16]), t.depth);
        EXPECT_EQ(uint8_t(bytes[17]), t.descriptor);
        EXPECT_EQ(bytes.right(18), QByteArray("TRUEVISION-XFILE.\0", 18));
        EXPECT_EQ(bytes.mid(bytes.size() - 26, 8), QByteArray(8, '\0'));

        // Packed pixels keep the top 5 bits of each colour.
        Rgba expected = src;
        if (t.depth == 16 && t.model == 2)
            for (size_t i = 0; i < expected.px.size(); ++i)
                if (i % 4 != 3)
                    expected.px[i] = uint8_t((expected.px[i] >> 3) << 3 | (expected.px[i] >> 5));
        PixelPlane back;
        QString err;
        ASSERT_TRUE(LoadWith(format, out, back, &err)) << err.toStdString();
        EXPECT_EQ(Compare(PlaneToRgba(back), expected).maxDiff, 0);
        // ImageMagick's reading: exact except for its own 5-to-8-bit scaling.
        // It reads 16-bit grey as one 16-bit sample, not grey and alpha:
        // Pillow reads those files.
        const bool greyAlpha = t.model == 1 && t.alpha;
        const Difference d = Compare(greyAlpha ? PilDecode(out) : ImDecode(out), expected, t.alpha);
        EXPECT_LE(d.maxDiff, t.depth == 16 && t.model == 2 ? 4 : 0) << Describe(d);
    }
}

// TGA has no magic number: the probe reads the header, so files of other
// formats named .tga are refused and reach their own format.
TEST_F(TgaFormat, ProbeRefusesOtherFormats)
{
    QByteArray psd("8BPS\0\1\0\0\0\0\0\0\0\3\0\0\0\x40\0\0\0\x40\0\x08\0\3", 26);
    psd.append(QByteArray(200, '\0'));
    QByteArray psb = psd;
    psb[5] = 2;
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    tiff.append(QByteArray(300, '\x11'));
    QByteArray cr3("\0\0\0\x18"
                   "ftypcrx ",
                   12);
    cr3.append(QByteArray(300, '\x01'));
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png.append(QByteArray(100, '\x02'));
    std::vector<QByteArray> refused{psd, psb, tiff, cr3, png, QByteArray(17, '\0'), QByteArray(64, '\0')};
    std::mt19937 rng(1234);
    for (int i = 0; i < 200; ++i) {
        QByteArray r(64 + int(rng() % 512), '\0');
        for (char& ch : r)
            ch = char(rng());
        refused.push_back(r);
    }
    // Real PSD, PSB and camera RAW files of the corpus.
    const QString root = ZorpaTest::CorpusDir();
    for (const char* f :
         {"psd-tools/1layer.psd", "psd-tools/1layer.psb", "psd-tools/16bit5x5.psd", "exiv2-raw/Canon-R6-pruned.CR3",
          "exiv2-raw/IMG_1361.dng", "exiv2-raw/exiv2-canon-powershot-s40.crw", "exiv2-raw/issue_1791_new.raf",
          "exiv2-raw/issue_839_poc.rw2", "generated/raw/synthetic-bayer-rggb-12bit-bigendian.dng"}) {
        const QByteArray bytes = ReadFileBytes(root + "/" + f);
        EXPECT_FALSE(bytes.isEmpty()) << f;
        refused.push_back(bytes);
    }
    for (const QByteArray& bytes : refused) {
        QByteArray copy = bytes;
        QBuffer buf(&copy);
        EXPECT_FALSE(format.CheckSignature(&buf)) << bytes.left(8).toHex().toStdString();
        EXPECT_EQ(format.GetLastError(), QStringLiteral("Bad File Format"));
        PixelPlane plane;
        QString err;
        EXPECT_FALSE(LoadBytesWith(format, bytes, plane, &err));
        EXPECT_EQ(err, QStringLiteral("Bad File Format"));
    }
    // A real file passes, and a missing one cannot be opened.
    QFile good(Path("good.tga"));
    ASSERT_TRUE(RunTool(ConvertTool(), {Path("src.png"), Path("good.tga")}));
    EXPECT_TRUE(format.CheckSignature(&good));
    QFile missing(Path("missing.tga"));
    EXPECT_FALSE(format.CheckSignature(&missing));
    EXPECT_EQ(format.GetLastError(), QStringLiteral("Can not open file"));
}

// An 18-byte header with the given fields, then the rest.
QByteArray Header(uint8_t mapType, uint8_t type, uint16_t mapFirst, uint16_t mapLen, uint8_t mapBits, uint16_t w,
                  uint16_t h, uint8_t depth, uint8_t desc)
{
    QByteArray b(18, '\0');
    b[1] = char(mapType);
    b[2] = char(type);
    b[3] = char(mapFirst);
    b[4] = char(mapFirst >> 8);
    b[5] = char(mapLen);
    b[6] = char(mapLen >> 8);
    b[7] = char(mapBits);
    b[12] = char(w);
    b[13] = char(w >> 8);
    b[14] = char(h);
    b[15] = char(h >> 8);
    b[16] = char(depth);
    b[17] = char(desc);
    return b;
}

TEST_F(TgaFormat, PixelLayoutsAndErrors)
{
    // Colour map of two 24-bit entries starting at index 5: value 5 is the
    // first entry, value 6 the second; 7 lies past the map.
    const QByteArray map = QByteArray("\x00\x00\xff"
                                      "\xff\x00\x00",
                                      6);
    struct Case
    {
        const char* name;
        QByteArray bytes;
        const char* error;         // null: loads
        std::vector<uint8_t> rgba; // first pixel(s) expected when it loads
    };
    const Case cases[] = {
        {"mapped with a first index",
         Header(1, 1, 5, 2, 24, 2, 1, 8, 0x20) + map + QByteArray("\x05\x06", 2),
         nullptr,
         {255, 0, 0, 255, 0, 0, 255, 255}},
        {"mapped value past the map",
         Header(1, 1, 5, 2, 24, 2, 1, 8, 0) + map + QByteArray("\x05\x07", 2),
         "outside the colour map",
         {}},
        {"mapped value before the first index",
         Header(1, 1, 5, 2, 24, 1, 1, 8, 0) + map + QByteArray("\x04", 1),
         "outside the colour map",
         {}},
        {"16-bit 0x7FFF is white, 0x8000 black",
         Header(0, 2, 0, 0, 0, 2, 1, 16, 0) + QByteArray("\xff\x7f\x00\x80", 4),
         nullptr,
         {255, 255, 255, 255, 0, 0, 0, 255}},
        {"grey 16 keeps its second byte as alpha",
         Header(0, 3, 0, 0, 0, 1, 1, 16, 0) + QByteArray("\x40\x80", 2),
         nullptr,
         {64, 64, 64, 128}},
        {"right to left",
         Header(0, 3, 0, 0, 0, 3, 1, 8, 0x10) + QByteArray("\x01\x02\x03", 3),
         nullptr,
         {3, 3, 3, 255, 2, 2, 2, 255, 1, 1, 1, 255}},
        {"short earlier row", Header(0, 3, 0, 0, 0, 4, 3, 8, 0) + QByteArray(5, '\1'), "Read error!", {}},
        {"short last row is accepted",
         Header(0, 3, 0, 0, 0, 4, 2, 8, 0x20) + QByteArray(6, '\1'),
         nullptr,
         {1, 1, 1, 255}},
        {"run packet past the data", Header(0, 11, 0, 0, 0, 4, 4, 8, 0) + QByteArray("\x83\x01", 2), "Read error!", {}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        PixelPlane plane;
        QString err;
        const bool ok = LoadBytesWith(format, t.bytes, plane, &err);
        if (t.error) {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(err.contains(QLatin1String(t.error))) << err.toStdString();
            continue;
        }
        ASSERT_TRUE(ok) << err.toStdString();
        const Rgba img = PlaneToRgba(plane);
        ASSERT_GE(img.px.size(), t.rgba.size());
        EXPECT_EQ(std::vector<uint8_t>(img.px.begin(), img.px.begin() + long(t.rgba.size())), t.rgba);
    }
}

TEST_F(TgaFormat, HeaderQueriesAndThumbnails)
{
    ASSERT_TRUE(RunTool(ConvertTool(), {"-size", "600x400", "plasma:fractal", "-seed", "9", "-depth", "8", "-compress",
                                        "RLE", Path("big.tga")}));
    QFile file(Path("big.tga"));
    FileFormatBase::ImageInfo info;
    ASSERT_TRUE(format.GetImageInfo(&file, info));
    EXPECT_EQ(info.width, 600);
    EXPECT_EQ(info.height, 400);
    EXPECT_EQ(info.samplesPerPixel, 3);
    EXPECT_EQ(info.colorModel, 2);
    EXPECT_EQ(format.GetThumbnailSizes(&file), QList<QSize>{QSize(600, 400)});
    QImage thumb;
    ASSERT_TRUE(format.LoadThumbnail(&file, thumb, 100, nullptr));
    EXPECT_EQ(thumb.width(), 100);
    PixelPlane plane;
    ProfilePtr profile;
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    QImage preview;
    ASSERT_TRUE(format.LoadPlane(&file, plane, profile, meta, &preview, nullptr));
    EXPECT_EQ(preview.width(), 256);
    EXPECT_EQ(Compare(PlaneToRgba(plane), ImDecode(Path("big.tga"))).maxDiff, 0);
    EXPECT_TRUE(meta->GetSection("/TMP/FileHints")->GetValue("MissingProfile").toBool());
    EXPECT_EQ(TgaFileStruct::ReductionFactor(4000, 3000, 256), 8);
    EXPECT_EQ(TgaFileStruct::ReductionFactor(600, 400, 256), 2);
    EXPECT_EQ(TgaFileStruct::ReductionFactor(300, 200, 256), 1);
}

TEST_F(TgaFormat, OptionsAndPanel)
{
    SaveOptionsPtr opts =
        format.CreateSaveOptionsWithPanel(2, -1, QSize(4, 4), kFeatureAlpha, 0, QStringLiteral("TgaPanelTest"));
    auto* o = static_cast<FileSaveOptionsTGA*>(opts.get());
    auto* panel = qobject_cast<SaveOptionsTGA*>(o->Panel.data());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->chAlpha->isEnabled());
    EXPECT_TRUE(panel->chAlpha->isChecked());
    QSignalSpy spy(panel, &SaveOptionsBaseWidget::Attention);
    panel->chAlpha->click();
    EXPECT_TRUE(o->Lost & kLostTransparency);
    EXPECT_TRUE(panel->chPacked->isEnabled());
    panel->chPacked->click();
    EXPECT_TRUE(o->Packed);
    panel->chAlpha->click();
    EXPECT_FALSE(o->Lost & kLostTransparency);
    EXPECT_FALSE(panel->chPacked->isEnabled());
    EXPECT_TRUE(o->Packed); // kept; alpha wins when saving
    EXPECT_EQ(spy.count(), 2);
    panel->chCompress->click();
    panel->chFlip->click();
    const bool compress = o->Compress, flipped = o->Flipped;
    opts = SaveOptionsPtr();
    SaveOptionsPtr again = format.CreateSaveOptions(2, -1, QSize(4, 4), 0, 0, QStringLiteral("TgaPanelTest"));
    auto* a = static_cast<FileSaveOptionsTGA*>(again.get());
    EXPECT_EQ(bool(a->Compress), compress);
    EXPECT_EQ(bool(a->Flipped), flipped);
    EXPECT_TRUE(a->Packed);
    // Grey images never offer packing.
    SaveOptionsPtr grey = format.CreateSaveOptionsWithPanel(1, -1, QSize(4, 4), 0, 0, QStringLiteral("TgaPanelTest"));
    EXPECT_FALSE(qobject_cast<SaveOptionsTGA*>(grey->Panel.data())->chPacked->isEnabled());
}

} // namespace
