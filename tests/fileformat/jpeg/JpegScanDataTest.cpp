// How much a JPEG frame may claim for the data its file holds: a frame whose
// smallest complete scan needs far more bits than the file has from its first
// scan on is refused before its plane is made; real files, however flat, and
// truncated photos still load. The hand-made streams use one-symbol Huffman
// tables (1-bit codes), so every zero byte of scan data holds four blocks of
// a sequential scan (or eight of a progressive DC scan): the smallest
// complete scan there is.
#include "JpegTestSupport.h"

#include "common/TestPaths.h"
#include "fileformat/ReaderLimits.h"
#include "fileformat/jpeg/FileFormatJpeg.h"
#include "fileformat/jpeg/JpegFileStruct.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelPlane;
using namespace JpegTest;

namespace {

enum class Coding { Sequential, Progressive, Arithmetic };

// A stream of the given frame: quantisation table of ones, one-symbol DC and
// AC tables (the code "0" for a zero difference and for end-of-block), one
// scan over every component (a first DC scan when progressive), dataBytes
// zero bytes of scan data and an end-of-image marker. components 1 is grey;
// 3 is YCbCr with the first component sampled lumaH x lumaV.
QByteArray MakeStream(Coding coding, int components, int lumaH, int lumaV, int width, int height, int dataBytes)
{
    auto byte = [](int v) { return char(uint8_t(v)); };
    QByteArray out("\xFF\xD8", 2);
    out += Segment(0xDB, QByteArray(1, '\0') + QByteArray(64, '\1'));
    QByteArray frame;
    frame += byte(8);
    frame += byte(height >> 8);
    frame += byte(height);
    frame += byte(width >> 8);
    frame += byte(width);
    frame += byte(components);
    for (int c = 0; c < components; ++c) {
        frame += byte(c + 1);
        frame += byte(c == 0 ? (lumaH << 4) | lumaV : 0x11);
        frame += byte(0);
    }
    const int sof = coding == Coding::Sequential ? 0xC0 : coding == Coding::Progressive ? 0xC2 : 0xC9;
    out += Segment(sof, frame);
    if (coding != Coding::Arithmetic) {
        QByteArray counts(16, '\0');
        counts[0] = 1;
        out += Segment(0xC4, QByteArray(1, '\x00') + counts + QByteArray(1, '\0') + QByteArray(1, '\x10') + counts +
                                 QByteArray(1, '\0'));
    }
    QByteArray scan;
    scan += byte(components);
    for (int c = 0; c < components; ++c) {
        scan += byte(c + 1);
        scan += byte(0);
    }
    scan += byte(0);
    scan += byte(coding == Coding::Progressive ? 0 : 63);
    scan += byte(0);
    out += Segment(0xDA, scan);
    out += QByteArray(dataBytes, '\0');
    out += QByteArray("\xFF\xD9", 2);
    return out;
}

struct Frame
{
    const char* name;
    Coding coding;
    int components, lumaH, lumaV, width, height;
    // Worked out by hand: 8 x 8 blocks of every component after
    // subsampling, times 2 bits (sequential), 1 bit (progressive DC) or
    // 2/65536 bit (arithmetic).
    int64_t minimumBits;
    int dataBytes;
    // False: refused with the frame's error before any plane is made.
    bool loads;
};

// The file's scan data counts with its end marker: dataBytes + 2 bytes,
// times 8 bits, times the divisor 16 must reach minimumBits.
const Frame kFrames[] = {
    // Small frames load from any data: 64 blocks need 128 bits, less than
    // the end marker alone counts for.
    {"grey 64 x 64, no data", Coding::Sequential, 1, 1, 1, 64, 64, 128, 0, true},
    // 2048^2 blocks: 8388608 bits, 65536 bytes at a sixteenth.
    {"grey 16384^2, 660 bytes", Coding::Sequential, 1, 1, 1, 16384, 16384, 8388608, 658, false},
    {"grey 16384^2, a byte short", Coding::Sequential, 1, 1, 1, 16384, 16384, 8388608, 65533, false},
    // 512^2 blocks: 524288 bits, 4096 bytes.
    {"grey 4096^2 at the bound", Coding::Sequential, 1, 1, 1, 4096, 4096, 524288, 4094, true},
    {"grey 4096^2 a byte short", Coding::Sequential, 1, 1, 1, 4096, 4096, 524288, 4093, false},
    // Three full components: 3 x 2048^2 blocks, 196608 bytes.
    {"YCbCr 4:4:4 16384^2 a byte short", Coding::Sequential, 3, 1, 1, 16384, 16384, 25165824, 196605, false},
    // Chroma at half size: 2048^2 + 2 x 1024^2 blocks, 98304 bytes.
    {"YCbCr 4:2:0 16384^2, 660 bytes", Coding::Sequential, 3, 2, 2, 16384, 16384, 12582912, 658, false},
    {"YCbCr 4:2:0 16384^2 a byte short", Coding::Sequential, 3, 2, 2, 16384, 16384, 12582912, 98301, false},
    // Odd sizes round each component up: luma 126 x 98 blocks, chroma
    // 501 x 389 pixels in 63 x 49 blocks; 37044 bits need 290 bytes.
    {"YCbCr 4:2:0 1001 x 777 at the bound", Coding::Sequential, 3, 2, 2, 1001, 777, 37044, 288, true},
    {"YCbCr 4:2:0 1001 x 777 a byte short", Coding::Sequential, 3, 2, 2, 1001, 777, 37044, 287, false},
    // 4:2:2 (luma 2 x 1): chroma 501 x 777 pixels in 63 x 98 blocks.
    {"YCbCr 4:2:2 1001 x 777", Coding::Sequential, 3, 2, 1, 1001, 777, 49392, 400, true},
    // Progressive: one bit a block of the first DC scan.
    {"progressive grey 16384^2, 660 bytes", Coding::Progressive, 1, 1, 1, 16384, 16384, 4194304, 658, false},
    {"progressive YCbCr 4:2:0 16384^2 a byte short", Coding::Progressive, 3, 2, 2, 16384, 16384, 6291456, 49149, false},
    // 3 x 256^2 blocks: 196608 bits, 1536 bytes.
    {"progressive YCbCr 4:4:4 2048^2 at the bound", Coding::Progressive, 3, 1, 1, 2048, 2048, 196608, 1534, true},
    {"progressive YCbCr 4:4:4 2048^2 a byte short", Coding::Progressive, 3, 1, 1, 2048, 2048, 196608, 1533, false},
};

// Arithmetic coding can code a flat frame in almost nothing: the bound of
// the largest frames is a few bytes. Only the bound is checked (a load of
// these decodes a full plane).
const Frame kArithmeticFrames[] = {
    {"arithmetic grey 16384^2", Coding::Arithmetic, 1, 1, 1, 16384, 16384, 128, 0, true},
    {"arithmetic YCbCr 4:2:0 65500^2", Coding::Arithmetic, 3, 2, 2, 65500, 65500,
     2 * (8188 * 8188 + 2 * 4094 * 4094) / 65536, 0, true},
};

QString ErrorOf(const Frame& f, int64_t fileBytes)
{
    return QStringLiteral("[Frame header] image of %1 x %2 pixels needs more memory than %3 bytes of data can describe")
        .arg(f.width)
        .arg(f.height)
        .arg(fileBytes);
}

int64_t HeaderBits(const QByteArray& bytes, int64_t* scanBytes = nullptr)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    JpegFileStruct s(&buffer, 0);
    EXPECT_EQ(s.ReadHeader(true), 1);
    if (scanBytes)
        *scanBytes = s.ScanDataBytes();
    return s.MinimumScanBits();
}

} // namespace

TEST(JpegScanData, FramesLoadOrFailByTheirData)
{
    ASSERT_EQ(ReaderLimits::Default().jpegScanDataDivisor, 16);
    for (const Frame& f : kFrames) {
        SCOPED_TRACE(f.name);
        const QByteArray bytes = MakeStream(f.coding, f.components, f.lumaH, f.lumaV, f.width, f.height, f.dataBytes);
        int64_t scanBytes = 0;
        EXPECT_EQ(HeaderBits(bytes, &scanBytes), f.minimumBits);
        EXPECT_EQ(scanBytes, f.dataBytes + 2);

        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        FileFormatJpeg format;
        PixelPlane plane;
        ProfilePtr profile;
        MetaDataPtr meta(new Zorpa::Document::MetaData());
        const bool ok = format.LoadPlane(&buffer, plane, profile, meta, nullptr, nullptr);
        EXPECT_EQ(ok, f.loads) << format.GetLastError().toStdString();
        if (!f.loads) {
            EXPECT_EQ(format.GetLastError(), ErrorOf(f, bytes.size()));
            EXPECT_TRUE(plane.Size().isEmpty());
            continue;
        }
        ASSERT_EQ(plane.Width(), f.width);
        ASSERT_EQ(plane.Height(), f.height);
        // Zero coefficients everywhere: mid grey in every channel.
        const Image pixels = PlanePixels(plane, plane.GetChannelMask(Zorpa::DataStorage::kColorChannelsMask));
        ASSERT_TRUE(pixels.valid());
        EXPECT_EQ(*std::min_element(pixels.pixels.begin(), pixels.pixels.end()), 128);
        EXPECT_EQ(*std::max_element(pixels.pixels.begin(), pixels.pixels.end()), 128);
    }
    for (const Frame& f : kArithmeticFrames) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(HeaderBits(MakeStream(f.coding, f.components, f.lumaH, f.lumaV, f.width, f.height, f.dataBytes)),
                  f.minimumBits);
    }
}

// The hand-made streams are sound JPEG: djpeg decodes the subsampled one
// with its complete scan (37044 bits) to the same mid grey without a
// warning.
TEST(JpegScanData, HandMadeStreamDecodesInDjpeg)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "odd.jpg", MakeStream(Coding::Sequential, 3, 2, 2, 1001, 777, 4631));
    const ToolResult r = RunTool(QStringLiteral("djpeg"), {QStringLiteral("-pnm"), path});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const Image image = ReadPnm(r.out);
    ASSERT_EQ(image.width, 1001);
    ASSERT_EQ(image.height, 777);
    EXPECT_EQ(*std::min_element(image.pixels.begin(), image.pixels.end()), 128);
    EXPECT_EQ(*std::max_element(image.pixels.begin(), image.pixels.end()), 128);
}

// The bound is below what an independent encoder writes for the most
// compressible pictures: uniform planes with optimised or standard tables,
// subsampled or not, progressive and arithmetic. Each loads.
TEST(JpegScanData, FlatPicturesOfAnEncoderStayAboveTheBound)
{
    struct Case
    {
        const char* name;
        int width, height;
        bool grey;
        QStringList args;
    };
    const Case cases[] = {
        {"grey 4000^2 optimised", 4000, 4000, true, {"-grayscale", "-optimize"}},
        {"grey 4000^2", 4000, 4000, true, {"-grayscale"}},
        {"colour 4:2:0 optimised", 1200, 900, false, {"-optimize"}},
        {"colour 4:4:4 optimised", 1200, 900, false, {"-optimize", "-sample", "1x1"}},
        {"progressive colour", 1200, 900, false, {"-progressive"}},
        {"arithmetic grey", 1200, 900, true, {"-grayscale", "-arithmetic"}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int channels = c.grey ? 1 : 3;
        QByteArray pnm = QStringLiteral("P%1\n%2 %3\n255\n").arg(c.grey ? 5 : 6).arg(c.width).arg(c.height).toLatin1();
        pnm += QByteArray(c.width * c.height * channels, '\x5a');
        const QString in = WriteFile(dir, "flat.pnm", pnm);
        const QString out = dir.filePath("flat.jpg");
        const ToolResult r = RunTool(QStringLiteral("cjpeg"), c.args + QStringList{"-outfile", out, in});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

        const QByteArray jpeg = ReadFileBytes(out);
        int64_t scanBytes = 0;
        const int64_t bits = HeaderBits(jpeg, &scanBytes);
        if (!c.args.contains("-arithmetic")) {
            EXPECT_GT(bits, 0);
        }
        EXPECT_GE(scanBytes * 8, bits) << "the bound exceeds a complete file";

        QFile file(out);
        FileFormatJpeg format;
        PixelPlane plane;
        ProfilePtr profile;
        MetaDataPtr meta(new Zorpa::Document::MetaData());
        ASSERT_TRUE(format.LoadPlane(&file, plane, profile, meta, nullptr, nullptr))
            << format.GetLastError().toStdString();
        EXPECT_EQ(plane.Width(), c.width);
        EXPECT_EQ(plane.Height(), c.height);
    }
}

// Photos cut at a tenth, half and nine tenths of their scan data still open
// as they did, equal to djpeg's decoding of the same cut file (grey where
// the data ends), and their load hints say the data is incomplete where
// djpeg warns about it (its exit code 2); the whole photo has no such hint.
TEST(JpegScanData, TruncatedPhotosStillLoad)
{
    QTemporaryDir dir;
    for (const char* rel : {"libvips/sample.jpg", "pillow/images/flower.jpg"}) {
        const QByteArray whole = ReadFileBytes(ZorpaTest::CorpusDir() + "/" + rel);
        ASSERT_FALSE(whole.isEmpty()) << rel;
        // The picture's own scan, after any thumbnail's in the EXIF data.
        const int scan = whole.lastIndexOf("\xFF\xDA");
        ASSERT_GT(scan, 0);
        for (int percent : {10, 50, 90, 100}) {
            SCOPED_TRACE(std::string(rel) + " cut at " + std::to_string(percent) + "%");
            const int keep = scan + int(int64_t(whole.size() - scan) * percent / 100);
            const QString path = WriteFile(dir, QStringLiteral("cut%1.jpg").arg(percent), whole.left(keep));
            QFile file(path);
            FileFormatJpeg format;
            PixelPlane plane;
            ProfilePtr profile;
            MetaDataPtr meta(new Zorpa::Document::MetaData());
            ASSERT_TRUE(format.LoadPlane(&file, plane, profile, meta, nullptr, nullptr))
                << format.GetLastError().toStdString();
            const ToolResult r = RunTool(QStringLiteral("djpeg"), {QStringLiteral("-pnm"), path});
            EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 2) << r.err.toStdString();
            const auto& hints = meta->GetSection("/TMP/FileHints");
            ASSERT_TRUE(hints);
            EXPECT_EQ(hints->GetValue(kIncompleteDataKey).toBool(), r.exitCode == 2) << r.err.toStdString();
            EXPECT_EQ(r.exitCode == 2, percent < 100);
            EXPECT_EQ(MaxDifference(PlanePixels(plane, plane.GetChannelMask(Zorpa::DataStorage::kColorChannelsMask)),
                                    ReadPnm(r.out)),
                      0);
        }
    }
}

// A progressive photo of ImageMagick cut where one of its later scans
// starts reads every scan before the cut with the hint that its data ends
// early, as djpeg warns about it (exit code 2), and to djpeg's pixels; the
// photo without only its end marker has every scan and reads as whole
// without the hint.
TEST(JpegScanData, ProgressivePhotoCutBetweenScansSaysSo)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("progressive.jpg");
    const ToolResult made =
        RunTool(QStringLiteral("convert-im6.q16"),
                {"-seed", "3", "-size", "48x32", "plasma:fractal", "-interlace", "Plane", "-quality", "90", source});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    const QByteArray whole = ReadFileBytes(source);
    const auto load = [](const QString& path, PixelPlane& plane) {
        QFile file(path);
        FileFormatJpeg format;
        ProfilePtr profile;
        MetaDataPtr meta(new Zorpa::Document::MetaData());
        EXPECT_TRUE(format.LoadPlane(&file, plane, profile, meta, nullptr, nullptr))
            << format.GetLastError().toStdString();
        const auto& hints = meta->GetSection("/TMP/FileHints");
        return hints && hints->GetValue(kIncompleteDataKey).toBool();
    };
    PixelPlane wholePlane;
    EXPECT_FALSE(load(source, wholePlane));
    const uint32_t colours = wholePlane.GetChannelMask(Zorpa::DataStorage::kColorChannelsMask);

    // Scans (SOS markers: inside the coded data a 0xFF byte is followed by
    // 0 or a restart marker); the first scan holds the picture's first look.
    std::vector<int> scans;
    for (int at = whole.indexOf("\xFF\xDA"); at >= 0; at = whole.indexOf("\xFF\xDA", at + 2))
        scans.push_back(at);
    ASSERT_GE(scans.size(), 4u) << "not a progressive file";
    for (size_t i = 1; i < scans.size(); ++i) {
        SCOPED_TRACE("cut before scan " + std::to_string(i + 1) + " of " + std::to_string(scans.size()));
        const QString path = WriteFile(dir, QStringLiteral("cut%1.jpg").arg(i), whole.left(scans[i]));
        PixelPlane plane;
        EXPECT_TRUE(load(path, plane));
        const ToolResult r = RunTool(QStringLiteral("djpeg"), {QStringLiteral("-pnm"), path});
        EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
        EXPECT_EQ(MaxDifference(PlanePixels(plane, colours), ReadPnm(r.out)), 0);
    }
    ASSERT_TRUE(whole.endsWith("\xFF\xD9"));
    const QString noEnd = WriteFile(dir, QStringLiteral("noend.jpg"), whole.left(whole.size() - 2));
    PixelPlane plane;
    EXPECT_FALSE(load(noEnd, plane));
    EXPECT_EQ(MaxDifference(PlanePixels(plane, colours), PlanePixels(wholePlane, colours)), 0);
}
