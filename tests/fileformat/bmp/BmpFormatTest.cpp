// The BMP format against ImageMagick 6: files it writes in every layout
// (V5/V4/40-byte/core headers; 1-, 4-, 8-bit palettes, RLE8, 16-bit bit
// fields, 24-bit, 32-bit with alpha; top-down) decode to the pixels of its own
// decoding, and the files we save read back identically with it. Plus the
// header edge cases: signature, truncation, resolution, thumbnail reduction,
// palette indices past the palette.
#include "ImageOracle.h"

#include "document/MetaData.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/bmp/BmpFileStruct.h"
#include "fileformat/bmp/FileFormatBMP.h"
#include "fileformat/bmp/FileSaveOptionsBMP.h"
#include "fileformat/ui/SaveOptionsBMP.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Zorpa::Document::FileFormat;
using namespace BmpTgaTest;
using Zorpa::DataStorage::PixelPlane;

namespace {

// The fixture object, and with it the format, is new for each test, while the directory of source
// images is static and shared by the suite. Tests write their own files into it too, so file names
// must not clash between tests.
class BmpFormat : public ::testing::Test
{
protected:
    // Runs once before the first test. The order matters: src.png comes first because the grey and
    // alpha versions are made from it, and the enlarged copies need all three. An ASSERT that
    // fails here leaves the function at once, and the later images are then not created.
    static void SetUpTestSuite()
    {
        // Has to come before the first use of Path(), which dereferences this pointer.
        s_dir = new QTemporaryDir();
        const QString c = ConvertTool();
        ASSERT_FALSE(c.isEmpty());
        // A colour swirl, its grey version and a copy with a varying alpha.
        ASSERT_TRUE(
            RunTool(c, {"-size", "37x23", "gradient:red-blue", "-swirl", "120", "(", "-size", "37x23", "plasma:fractal",
                        "-seed", "7", ")", "-compose", "multiply", "-composite", "-depth", "8", Path("src.png")}));
        ASSERT_TRUE(RunTool(c, {Path("src.png"), "-colorspace", "gray", "-depth", "8", Path("grey.png")}));
        ASSERT_TRUE(RunTool(c, {Path("src.png"), "(", "-size", "37x23", "gradient:white-none", ")", "-compose",
                                "copy-opacity", "-composite", "-depth", "8", Path("rgba.png")}));
        // Larger copies that span several tile bands (sides off the grid).
        for (const char* name : {"src.png", "grey.png", "rgba.png"})
            ASSERT_TRUE(RunTool(c, {Path(name), "-filter", "point", "-resize", "203x150!", "-depth", "8",
                                    Path(QStringLiteral("big-") + name)}));
    }
    // Deleting the QTemporaryDir also removes the directory with all the files the tests have put
    // in it.
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    static QString Path(const QString& name) { return s_dir->filePath(name); }

    static QTemporaryDir* s_dir;
    FileFormatBMP format;
};
QTemporaryDir* BmpFormat::s_dir = nullptr;

// Reverses the row order of an uncompressed bottom-up BMP and negates its
// height: the same picture stored top-down.
QByteArray MakeTopDown(const QByteArray& bmp)
{
    // Expects a header of at least 40 bytes, where width and height are 32-bit values at offsets
    // 18 and 22, and rows of a fixed size. The caller filters out core headers and RLE files for
    // this reason.
    QByteArray out = bmp;
    // The casts through uint8_t matter where char is signed: a byte 0x80 would otherwise widen to
    // 0xFFFFFF80 and spoil the higher bytes of the value.
    auto u32 = [&](int at) {
        return uint32_t(uint8_t(bmp[at])) | uint32_t(uint8_t(bmp[at + 1])) << 8 | uint32_t(uint8_t(bmp[at + 2])) << 16 |
               uint32_t(uint8_t(bmp[at + 3])) << 24;
    };
    const uint32_t off = u32(10);
    const int32_t w = int32_t(u32(18)), h = int32_t(u32(22));
    const int bits = uint8_t(bmp[28]);
    // Bits are rounded up to whole bytes, then to a multiple of 4, as BMP rows are stored. A width
    // of 37 at 4 bits gives 148 bits, 19 bytes, stored as 20; at 24 bits it gives 111 bytes,
    // stored as 112.
    const int row = ((w * bits + 7) / 8 + 3) & ~3;
    // Keeps the copies below inside the source data; a file that is too short for its rows is
    // returned unchanged. The 64-bit product cannot overflow for large heights.
    if (bmp.size() < int64_t(off) + int64_t(h) * row)
        return bmp;
    // Reads from the untouched input and writes into the copy, so no row is overwritten before it
    // has been moved. Old and new pieces have the same length, so the file size and the bytes
    // before and after the pixels stay as they were.
    for (int y = 0; y < h; ++y)
        out.replace(int(off) + y * row, row, bmp.constData() + off + (h - 1 - y) * row, row);
    // A negative height is how BMP marks rows stored from the top. The four bytes are copied in
    // host order, which is the file's order on a little-endian machine.
    const int32_t neg = -h;
    out.replace(22, 4, reinterpret_cast<const char*>(&neg), 4);
    return out;
}

// Each case has ImageMagick write a file, loads it, and compares with ImageMagick's reading of
// that same file. Where the layout allows it, a top-down copy goes through the same checks.
TEST_F(BmpFormat, ImageMagickFilesDecodeToItsOwnPixels)
{
    const struct
    {
        const char* name;
        const char* source;
        QStringList options;
    } cases[] = {
        {"v5-24.bmp", "src.png", {}},
        {"v5-32-alpha-bitfields.bmp", "rgba.png", {}},
        {"v5-rle8.bmp", "src.png", {"-type", "Palette", "-compress", "RLE"}},
        {"v5-pal8.bmp", "src.png", {"-type", "Palette", "-compress", "None"}},
        {"v5-pal4.bmp", "src.png", {"-colors", "16", "-type", "Palette", "-compress", "None"}},
        {"v5-pal1.bmp", "src.png", {"-colors", "2", "-type", "Palette", "-compress", "None"}},
        {"v5-grey-rle8.bmp", "grey.png", {"-type", "Palette", "-compress", "RLE"}},
        {"v5-grey-pal8.bmp", "grey.png", {"-type", "Palette", "-compress", "None"}},
        {"v5-565.bmp", "src.png", {"-define", "bmp:subtype=RGB565"}},
        {"v5-555.bmp", "src.png", {"-define", "bmp:subtype=RGB555"}},
        // Not ARGB4444: ImageMagick 6 stores those pixels against its own
        // masks (red where the blue mask is); the corpus files with 4-bit
        // fields and reference renderings cover that layout instead.
        {"v4-grey-24.bmp", "grey.png", {"-type", "Grayscale"}},
        {"v3-24.bmp", "src.png", {"-define", "bmp:format=bmp3"}},
        {"v3-rle8.bmp", "src.png", {"-type", "Palette", "-compress", "RLE", "-define", "bmp:format=bmp3"}},
        {"v3-pal4.bmp",
         "src.png",
         {"-colors", "16", "-type", "Palette", "-compress", "None", "-define", "bmp:format=bmp3"}},
        {"core-24.bmp", "src.png", {"-define", "bmp:format=bmp2"}},
        {"core-pal4.bmp", "src.png", {"-colors", "16", "-type", "Palette", "-define", "bmp:format=bmp2"}},
        {"core-pal8.bmp", "src.png", {"-type", "Palette", "-define", "bmp:format=bmp2"}},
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
        // The comparison is with the written file and not with the source image, because reducing
        // to a palette or to 5 and 6 bits per channel has already changed the pixels by then.
        const Difference d = Compare(PlaneToRgba(plane), ImDecode(out));
        EXPECT_EQ(d.maxDiff, 0) << Describe(d);

        // The same bytes stored top-down load to the same picture.
        const QByteArray bytes = ReadFileBytes(out);
        const uint32_t compression = uint8_t(bytes[30]);
        // Only plain (0) and bit-field (3) rows have a fixed size and can be swapped; RLE rows
        // vary in length. The size byte at offset 14 is needed as well: a 12-byte core header ends
        // at offset 26, so for those files byte 30 is not a compression field at all.
        if ((compression == 0 || compression == 3) && uint8_t(bytes[14]) >= 40) {
            const QString td = Path(QStringLiteral("td-") + t.name);
            ASSERT_TRUE(WriteFileBytes(td, MakeTopDown(bytes)));
            PixelPlane topDown;
            ASSERT_TRUE(LoadWith(format, td, topDown, &err)) << err.toStdString();
            EXPECT_EQ(Compare(PlaneToRgba(topDown), ImDecode(td)).maxDiff, 0);
            // Besides agreeing with ImageMagick on the flipped file, the picture must equal the
            // first load, which shows that the flip changed the storage and not the image.
            EXPECT_EQ(Compare(PlaneToRgba(topDown), PlaneToRgba(plane)).maxDiff, 0);
        }
    }
}

// An 8-bit file with 256 grey entries loads as grey; anything else as RGB.
TEST_F(BmpFormat, ColourTypeFollowsThePalette)
{
    // The header is read twice: directly with BmpFileStruct to see how many palette entries
    // ImageMagick really wrote, and through the format to see which channels the plane gets.
    const QString c = ConvertTool();
    ASSERT_TRUE(RunTool(c, {Path("grey.png"), "-type", "Palette", "-colors", "256", "-compress", "None", "-define",
                            "bmp:format=bmp3", Path("ct-grey.bmp")}));
    ASSERT_TRUE(RunTool(c, {Path("src.png"), "-type", "Palette", "-compress", "None", Path("ct-rgb.bmp")}));
    for (const auto& [name, grey] : {std::pair{"ct-grey.bmp", true}, std::pair{"ct-rgb.bmp", false}}) {
        const QByteArray bytes = ReadFileBytes(Path(name));
        QBuffer buf;
        // QBuffer ignores setData() while it is open, so the bytes go in first and the buffer is
        // opened afterwards.
        buf.setData(bytes);
        BmpFileStruct s(&buf);
        buf.open(QIODevice::ReadOnly);
        s.ReadHeaders();
        PixelPlane plane;
        ASSERT_TRUE(LoadWith(format, Path(name), plane));
        // The && binds before the ?:, so grey is expected only if the file is the grey one and its
        // palette is full. Should ImageMagick write fewer than 256 entries, the same file is
        // expected to load as RGB.
        EXPECT_EQ(plane.GetChannelMask(),
                  grey && s.palette.size() >= 256 ? Zorpa::DataStorage::kMaskGray : Zorpa::DataStorage::kMaskRGB)
            << name;
    }
}

// Bits times samples gives the bits per pixel of the file: 1 x 1, 4 x 1, 4 x 4 = 16 and 8 x 3 =
// 24. A 5-6-5 file is therefore reported as four samples of 4 bits, which is not its real field
// layout. Palette files report the same colour model as the others.
TEST_F(BmpFormat, ImageInfoFromTheHeaders)
{
    const QString c = ConvertTool();
    const struct
    {
        const char* name;
        QStringList options;
        int bits, samples, model;
    } cases[] = {
        {"info-1.bmp", {"-colors", "2", "-type", "Palette", "-compress", "None"}, 1, 1, 2},
        {"info-4.bmp", {"-colors", "16", "-type", "Palette", "-compress", "None"}, 4, 1, 2},
        {"info-16.bmp", {"-define", "bmp:subtype=RGB565"}, 4, 4, 2},
        {"info-24.bmp", {"-type", "TrueColor"}, 8, 3, 2},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        QStringList args{Path("src.png")};
        args << t.options << Path(t.name);
        ASSERT_TRUE(RunTool(c, args));
        QFile file(Path(t.name));
        FileFormatBase::ImageInfo info;
        // The file is handed over closed, so GetImageInfo has to open it itself.
        ASSERT_TRUE(format.GetImageInfo(&file, info));
        EXPECT_EQ(info.width, 37);
        EXPECT_EQ(info.height, 23);
        EXPECT_EQ(info.bitsPerSample, t.bits);
        EXPECT_EQ(info.samplesPerPixel, t.samples);
        EXPECT_EQ(info.colorModel, t.model);
    }
}

// The members up to flipped describe the image and the options set for the save; the expect
// members are what the header bytes must then show. The two can differ, since an option that does
// not suit the pixel layout is overridden.
struct SaveCase
{
    const char* name;
    const char* source;
    bool grey;
    bool alphaUsed;
    bool compress;
    bool flipped;
    int expectBits;
    int expectCompression;
    bool expectTopDown;
};

// Our saves, decoded by ImageMagick, give back the source pixels; the header
// says what the options chose. Small images and images of several tile
// bands.
TEST_F(BmpFormat, SavesReadBackIdenticallyWithImageMagick)
{
    const SaveCase cases[] = {
        {"grey-8", "grey.png", true, false, false, false, 8, 0, false},
        {"grey-8-rle", "grey.png", true, false, true, false, 8, 1, false},
        {"grey-8-flipped", "grey.png", true, false, false, true, 8, 0, true},
        // Compression wins over the top-down order (RLE is bottom-up only).
        {"grey-8-rle-and-flip", "grey.png", true, false, true, true, 8, 1, false},
        {"rgb-24", "src.png", false, false, false, false, 24, 0, false},
        {"rgb-24-flipped", "src.png", false, false, false, true, 24, 0, true},
        // RLE8 cannot hold 24-bit rows: written plain.
        {"rgb-24-compress-ignored", "src.png", false, false, true, false, 24, 0, false},
        {"rgba-32", "rgba.png", false, true, false, false, 32, 0, false},
        {"rgba-32-flipped", "rgba.png", false, true, false, true, 32, 0, true},
        // A grey image with alpha: 32 bits with its grey in blue, green, red.
        {"grey-alpha-32", "rgba.png", true, true, false, false, 32, 0, false},
    };
    // The first pass uses the 37 x 23 images, the second the 203 x 150 copies, whose sides do not
    // fall on tile borders.
    for (const char* prefix : {"", "big-"}) {
        for (const SaveCase& t : cases) {
            SCOPED_TRACE(std::string(prefix) + t.name);
            Rgba src = ImDecode(Path(QString::fromLatin1(prefix) + t.source));
            // Copies red over green and blue so that the expected pixels equal what a grey plane
            // can hold. For grey-alpha-32 this matters, because its source rgba.png is in colour.
            if (t.grey)
                for (size_t i = 0; i < src.px.size(); i += 4)
                    src.px[i + 1] = src.px[i + 2] = src.px[i];
            // A file saved without alpha reads back opaque, so the expected image is made opaque
            // too.
            if (!t.alphaUsed)
                for (size_t i = 3; i < src.px.size(); i += 4)
                    src.px[i] = 255;
            const QSize size(src.w, src.h);
            SaveOptionsPtr opts = format.CreateSaveOptions(t.grey ? 1 : 2, -1, size, t.alphaUsed ? kFeatureAlpha : 0, 0,
                                                           QStringLiteral("BmpSaveTest"));
            auto* bmp = dynamic_cast<FileSaveOptionsBMP*>(opts.get());
            ASSERT_NE(bmp, nullptr);
            // Options can start from choices stored in their settings group, so the ones that
            // affect the result are set explicitly here. The group name also differs from that of
            // the panel test, which keeps the two apart.
            bmp->SetUsedAlpha(true);
            bmp->BitDepth = t.alphaUsed ? 32 : (t.grey ? 8 : 24);
            bmp->Compress = t.compress;
            bmp->Flipped = t.flipped;
            bmp->Plane = RgbaToPlane(src, t.grey);
            const QString out = Path(QString::fromLatin1(prefix) + t.name + ".bmp");
            QFile file(out);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // The options hold a plain pointer to this local file, so the file has to stay alive
            // and open until Save() returns.
            bmp->OutputDevice = &file;
            ASSERT_TRUE(format.Save(opts, nullptr)) << format.GetLastError().toStdString();
            // Closing flushes what is still buffered; the file is read again by name just below,
            // by this test and by ImageMagick.
            file.close();

            const QByteArray bytes = ReadFileBytes(out);
            // 54 bytes are the 14-byte file header plus the 40-byte info header, enough for the
            // fixed offsets read below.
            ASSERT_GE(bytes.size(), 54);
            EXPECT_EQ(uint8_t(bytes[28]), t.expectBits);
            EXPECT_EQ(uint8_t(bytes[30]), t.expectCompression);
            int32_t h;
            // Copied with memcpy because offset 22 is not a multiple of 4, and reading an int32_t
            // through a cast pointer could be misaligned.
            std::memcpy(&h, bytes.constData() + 22, 4);
            EXPECT_EQ(h < 0, t.expectTopDown);
            uint32_t fileSize, offset;
            std::memcpy(&fileSize, bytes.constData() + 2, 4);
            std::memcpy(&offset, bytes.constData() + 10, 4);
            // Also holds for the RLE case, where the size depends on how well the rows compress
            // and so cannot be worked out from the dimensions.
            EXPECT_EQ(fileSize, uint32_t(bytes.size()));
            // 8-bit files carry a full palette of 256 entries of 4 bytes: 54 + 1024 = 1078. The
            // 24- and 32-bit files have none, so their pixels follow the headers directly.
            EXPECT_EQ(offset, t.expectBits == 8 ? 1078u : 54u);

            // Two readers check the same file: ImageMagick catches a layout that only our own
            // reader would accept, and the second load shows that the format can read what it
            // writes.
            const Difference d = Compare(ImDecode(out), src, t.alphaUsed);
            EXPECT_EQ(d.maxDiff, 0) << Describe(d);
            PixelPlane back;
            ASSERT_TRUE(LoadWith(format, out, back));
            EXPECT_EQ(Compare(PlaneToRgba(back), src, t.alphaUsed).maxDiff, 0);
        }
    }
}

// A minimal 40-byte-header file, bottom-up, with the given palette and rows.
QByteArray MakeBmp(int w, int h, int bits, const std::vector<uint32_t>& palette, const QByteArray& pixels,
                   uint32_t ppmX = 2835, uint32_t ppmY = 2835, uint32_t compression = 0)
{
    // The pixel bytes are appended as given: the caller supplies rows already padded to 4 bytes,
    // and their amount is not checked against the width and height. The error tests rely on this
    // to build files that contradict their own headers.
    QByteArray b;
    // Writes the low byte first by shifting, so the result does not depend on the host's byte
    // order; u32 builds on it with the low half first.
    auto u16 = [&](uint16_t v) { b.append(char(v)).append(char(v >> 8)); };
    auto u32 = [&](uint32_t v) {
        u16(uint16_t(v));
        u16(uint16_t(v >> 16));
    };
    b.append("BM");
    u32(uint32_t(54 + palette.size() * 4 + pixels.size()));
    u32(0);
    u32(uint32_t(54 + palette.size() * 4));
    u32(40);
    u32(uint32_t(w));
    u32(uint32_t(h));
    u16(1);
    u16(uint16_t(bits));
    u32(compression);
    u32(0);
    u32(ppmX);
    u32(ppmY);
    // The number of palette entries goes into the used-colours field, so an 8-bit file may have a
    // palette of just two colours. An empty palette writes 0 here.
    u32(uint32_t(palette.size()));
    u32(0);
    // An entry is 0x00RRGGBB; written low byte first it becomes blue, green, red, 0, the order BMP
    // stores.
    for (uint32_t e : palette)
        u32(e);
    b.append(pixels);
    return b;
}

TEST_F(BmpFormat, HeaderAndPixelErrorsAreClear)
{
    // One complete row for a 4-pixel, 8-bit image: index 1 four times, already a multiple of 4
    // bytes and so without padding.
    const QByteArray row8(4, '\1');
    // Each file breaks one rule and is otherwise plausible. The truncated one declares 3 rows of 4
    // bytes but holds only the first; the bad index 2 sits in the first stored row, which is the
    // bottom one; the huge one claims 2^40 pixels, so it has to be refused from its headers,
    // before memory is reserved for them.
    const struct
    {
        const char* name;
        QByteArray bytes;
        const char* error; // substring of the error text
    } cases[] = {
        {"not BM", QByteArray("PK") + MakeBmp(4, 2, 8, {0, 0xFFFFFF}, row8 + row8).mid(2), "Bad File Format"},
        {"truncated earlier row", MakeBmp(4, 3, 8, {0, 0xFFFFFF}, row8), "Read error!"},
        {"index past a 2-entry palette", MakeBmp(4, 2, 8, {0, 0xFFFFFF}, QByteArray(4, '\2') + row8),
         "palette index 2"},
        {"bit count 12", MakeBmp(4, 2, 12, {}, row8 + row8), "Unsupported color space!"},
        {"zero width", MakeBmp(0, 2, 24, {}, row8), "invalid width"},
        {"huge image", MakeBmp(1 << 20, 1 << 20, 24, {}, row8), "too large"},
        {"RLE8 on 24 bits", MakeBmp(4, 2, 24, {}, row8, 2835, 2835, 1), "RLE8 needs 8 bits"},
        {"JPEG compression", MakeBmp(4, 2, 24, {}, row8, 2835, 2835, 4), "unsupported compression 4"},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        PixelPlane plane;
        QString err;
        // A failed load must both return false and explain itself. The text is matched by
        // substring, so the message may say more, but these parts of it have to stay when it is
        // reworded.
        EXPECT_FALSE(LoadBytesWith(format, t.bytes, plane, &err));
        EXPECT_TRUE(err.contains(QLatin1String(t.error))) << err.toStdString();
    }
    // A short last row is accepted.
    PixelPlane plane;
    QString err;
    // Two rows need 8 bytes and only 6 are there. Unlike the truncated case above, the missing
    // bytes belong to the last stored row, the top one of the picture.
    EXPECT_TRUE(LoadBytesWith(format, MakeBmp(4, 2, 8, {0, 0xFFFFFF}, row8 + QByteArray(2, '\1')), plane, &err))
        << err.toStdString();
    // An unopenable device.
    QFile missing(Path("does-not-exist.bmp"));
    // The device is a file that cannot be opened, which shows that CheckSignature opens it itself
    // and reports a failure through GetLastError().
    EXPECT_FALSE(format.CheckSignature(&missing));
    EXPECT_EQ(format.GetLastError(), QStringLiteral("Can not open file"));
}

// Pixels per metre become pixels per centimetre, unit 3: 2835 / 100 = 28.35 and 11811 / 100 =
// 118.11. The values 0 and 99 are too small to be believed and give the default of 72 per inch,
// unit 2.
TEST_F(BmpFormat, ResolutionMetadata)
{
    // Two rows of four pixels, all with index 0, the one entry the palette has.
    const QByteArray px(8, '\0');
    const struct
    {
        uint32_t ppm;
        double res;
        int unit;
    } cases[] = {{2835, 28.35, 3}, {0, 72.0, 2}, {99, 72.0, 2}, {11811, 118.11, 3}};
    for (const auto& t : cases) {
        QByteArray bytes = MakeBmp(4, 2, 8, {0}, px, t.ppm, t.ppm);
        QBuffer buf(&bytes);
        // A new object for each case, so that a value left over from the previous one cannot
        // satisfy the checks.
        MetaDataPtr meta(new Zorpa::Document::MetaData());
        ASSERT_TRUE(format.LoadMetaInfo(&buf, meta));
        const auto& std = meta->GetSection("/STD");
        ASSERT_TRUE(std);
        EXPECT_DOUBLE_EQ(std->GetValue("XResolution").toDouble(), t.res) << t.ppm;
        EXPECT_EQ(std->GetValue("ResolutionUnit").toInt(), t.unit);
        EXPECT_EQ(std->GetValue("Width").toUInt(), 4u);
        EXPECT_EQ(meta->GetSection("/TMP/FileHints")->GetValue("FileFormat").toString(), QStringLiteral("BMP"));
    }
}

// The cases fit the largest power of two that keeps the longer side at least as long as wanted:
// 4000 / 8 = 500 is enough while 4000 / 16 = 250 is not. 4096 / 8 = 512 shows that an exact fit
// counts, and 1200 x 100 that the short side may fall below the wanted size.
TEST(BmpReduction, FactorKeepsTheWantedSide)
{
    EXPECT_EQ(BmpFileStruct::ReductionFactor(4000, 3000, 256), 8);
    EXPECT_EQ(BmpFileStruct::ReductionFactor(600, 400, 256), 2);
    EXPECT_EQ(BmpFileStruct::ReductionFactor(1200, 100, 256), 4);
    EXPECT_EQ(BmpFileStruct::ReductionFactor(300, 300, 256), 1);
    EXPECT_EQ(BmpFileStruct::ReductionFactor(4096, 4096, 512), 8);
}

TEST_F(BmpFormat, ThumbnailAndPreviewAreReducedCopies)
{
    const QString c = ConvertTool();
    ASSERT_TRUE(RunTool(c, {"-size", "600x400", "plasma:fractal", "-seed", "3", "-depth", "8", "-define",
                            "bmp:format=bmp3", Path("big.bmp")}));
    QFile file(Path("big.bmp"));
    QImage thumb;
    ASSERT_TRUE(format.LoadThumbnail(&file, thumb, 256, nullptr)) << format.GetLastError().toStdString();
    // No whole-number reduction of 600 gives 256, since 600 / 2 is 300 and 600 / 3 is 200, so
    // picking pixels is not enough and the image has to be scaled as well.
    EXPECT_EQ(std::max(thumb.width(), thumb.height()), 256);
    // Reports the size of the stored image, not that of the thumbnail made from it.
    EXPECT_EQ(format.GetThumbnailSizes(&file), QList<QSize>{QSize(600, 400)});

    // The preview of LoadPlane comes from the same pass; its pixels are
    // every p-th pixel of the full plane (p = 1 here: 600 / 2 < 512).
    PixelPlane plane;
    ProfilePtr profile;
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    QImage preview;
    ASSERT_TRUE(format.LoadPlane(&file, plane, profile, meta, &preview, nullptr));
    EXPECT_EQ(std::max(preview.width(), preview.height()), 256);
    EXPECT_EQ(Compare(PlaneToRgba(plane), ImDecode(Path("big.bmp"))).maxDiff, 0);
    // The file was written with the 40-byte header, which has no room for a colour profile.
    EXPECT_TRUE(meta->GetSection("/TMP/FileHints")->GetValue("MissingProfile").toBool());

    // The reduced read takes pixel (j a, k a) of the file for (j, k).
    QBuffer buf;
    QByteArray bytes = ReadFileBytes(Path("big.bmp"));
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    BmpFileStruct s(&buf);
    // Fills in the sizes, palette and pixel offset, so it has to run before any pixels are read.
    s.ReadHeaders();
    PixelPlane small;
    s.ReadReduced(small, 4, nullptr);
    // 600 / 4 by 400 / 4. The size is asserted because the indexing below relies on a row of
    // exactly 150 pixels.
    ASSERT_EQ(small.Size(), QSize(150, 100));
    const Rgba full = PlaneToRgba(plane), red = PlaneToRgba(small);
    // Steps of 13 and 7 take samples spread over the image instead of comparing all 15000 pixels.
    for (int y = 0; y < 100; y += 13)
        for (int x = 0; x < 150; x += 7) {
            // Bottom-up file: kept rows count from the bottom.
            const int fy = 399 - (99 - y) * 4;
            // For y = 99 the full row is 399, the bottom one; for y = 0 it is 399 - 99 * 4 = 3, so
            // the top kept row is not row 0. Columns count from the left, x * 4. The outer factor
            // 4 in both indices is the bytes per pixel, and the comparison covers all four
            // channels.
            EXPECT_EQ(std::memcmp(&red.px[(size_t(y) * 150 + x) * 4], &full.px[(size_t(fy) * 600 + x * 4) * 4], 4), 0)
                << x << "," << y;
        }
}

TEST_F(BmpFormat, OptionsAndPanel)
{
    // Grey keeps RLE allowed; RGB never compresses; alpha used and kept gives 32.
    SaveOptionsPtr grey = format.CreateSaveOptions(1, -1, QSize(4, 4), 0, 0, QStringLiteral("BmpPanelTest"));
    EXPECT_EQ(static_cast<FileSaveOptionsBMP*>(grey.get())->BitDepth, 8);
    EXPECT_TRUE(static_cast<FileSaveOptionsBMP*>(grey.get())->CompressAllowed);
    SaveOptionsPtr rgba =
        format.CreateSaveOptionsWithPanel(2, -1, QSize(4, 4), kFeatureAlpha, 0, QStringLiteral("BmpPanelTest"));
    auto* o = static_cast<FileSaveOptionsBMP*>(rgba.get());
    EXPECT_EQ(o->BitDepth, 32);
    EXPECT_FALSE(o->CompressAllowed);
    auto* panel = qobject_cast<SaveOptionsBMP*>(o->Panel.data());
    // qobject_cast yields null if the panel is of another type, so this has to stop the test
    // before the checkboxes are used.
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->chCompress->isEnabled());
    EXPECT_FALSE(panel->chProfile->isEnabled());
    // Connected before the first click, because a spy records only signals sent after it was
    // created.
    QSignalSpy spy(panel, &SaveOptionsBaseWidget::Attention);
    // click() toggles, so this relies on the box starting out checked, which the depth of 32 above
    // already implies. The depth falling to 24 confirms the direction.
    panel->chAlpha->click(); // uncheck
    EXPECT_EQ(o->BitDepth, 24);
    EXPECT_TRUE(o->Lost & kLostTransparency);
    EXPECT_FALSE(panel->chAlpha->icon().isNull());
    panel->chAlpha->click();
    EXPECT_EQ(o->BitDepth, 32);
    EXPECT_FALSE(o->Lost & kLostTransparency);
    // One signal for each of the two clicks. An ASSERT, because the next line indexes into the
    // list.
    ASSERT_EQ(spy.count(), 2);
    // The argument is a set of flags, so the transparency bit is masked out instead of comparing
    // the whole value.
    EXPECT_EQ(spy.at(0).at(0).toInt() & kLostTransparency, kLostTransparency);

    // Compress and flip exclude each other on a grey panel.
    SaveOptionsPtr g2 = format.CreateSaveOptionsWithPanel(1, -1, QSize(4, 4), 0, 0, QStringLiteral("BmpPanelTest"));
    // Both pointers refer to objects that belong to g2 and must not be used once g2 is dropped
    // further down.
    auto* gp = qobject_cast<SaveOptionsBMP*>(g2->Panel.data());
    auto* go = static_cast<FileSaveOptionsBMP*>(g2.get());
    // The starting state comes from stored settings and may differ from run to run. Flip has to be
    // on first, or the click on compress would have nothing to switch off.
    if (!gp->chFlip->isChecked())
        gp->chFlip->click();
    gp->chCompress->click();
    EXPECT_TRUE(go->Compress);
    EXPECT_FALSE(go->Flipped);
    EXPECT_FALSE(gp->chFlip->isChecked());
    // The same rule in the other direction; it also leaves flip on and compress off, the state the
    // last check looks for.
    gp->chFlip->click();
    EXPECT_TRUE(go->Flipped);
    EXPECT_FALSE(go->Compress);
    // The choices persist in the settings group.
    g2 = SaveOptionsPtr();
    // The earlier options have been released by now, so a new object created with the same group
    // name can get its values only from what was stored.
    SaveOptionsPtr g3 = format.CreateSaveOptions(1, -1, QSize(4, 4), 0, 0, QStringLiteral("BmpPanelTest"));
    EXPECT_TRUE(static_cast<FileSaveOptionsBMP*>(g3.get())->Flipped);
    EXPECT_FALSE(static_cast<FileSaveOptionsBMP*>(g3.get())->Compress);
}

} // namespace
