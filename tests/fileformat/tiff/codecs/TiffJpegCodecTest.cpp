// JPEG TIFF codec: corpus files (new and old style) against the peer
// library's RGBA rendering, streams made by the peer JPEG tools against the
// same tools' decoding (restart markers, 12-bit, gray, RGB ids, refused
// progressive and arithmetic frames), our strips read back by the peer TIFF
// tools, and the table bytes our writer puts into JPEGTables.
#include "fileformat/FileFormatError.h"
#include "fileformat/io/BaseReadWrite.h"
#include "fileformat/tiff/codecs/TiffJpegCodec.h"
#include "io/IoTestSupport.h"
#include "tiff/codecs/TiffCodecTestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace Zorpa::Document::FileFormat;
using Codecs::TiffCodecSetup;
namespace T = ZorpaTest::Tiff;

namespace {

// JPEG data reaches the codec from corpus files, from strips and tiles written by the peer tools,
// and from hand-made byte sequences wrapped by BuildTiff; DecodeAll then turns them into pixels.
// The encoder tests go the other way and hand our strips to the peer and to our own decoder. Since
// JPEG is lossy and decoders round differently, most images are judged by the measures in Error
// and not byte by byte. Helpers reuse fixed file names in a test's temporary directory, so a
// result has to be loaded before the next run replaces it.
struct Error
{
    double mean = 0;
    // In decibels, higher is better. The initial zero fails a lower bound, so a comparison that
    // could not be made does not pass as a good one.
    double psnr = 0;
    int worst = 0;
};

Error Compare(const QByteArray& a, const QByteArray& b)
{
    Error e;
    // Besides catching images of different shape, this keeps the divisions below from dividing by
    // zero. A helper that failed returns an empty array and ends up here too.
    if (a.size() != b.size() || a.isEmpty()) {
        ADD_FAILURE() << "sizes differ: " << a.size() << " vs " << b.size();
        return e;
    }
    double sum = 0, squares = 0;
    for (int i = 0; i < a.size(); ++i) {
        // The cast through uint8_t matters where char is signed: byte 0xFF would otherwise count
        // as -1 instead of 255.
        const int d = std::abs(int(uint8_t(a[i])) - int(uint8_t(b[i])));
        sum += d;
        // Summing in double avoids integer overflow, since one byte can add up to 65025 and an
        // image has many.
        squares += double(d) * d;
        e.worst = std::max(e.worst, d);
    }
    e.mean = sum / a.size();
    const double mse = squares / a.size();
    // Identical images have no error to divide by, so 99 stands for a perfect match. If every byte
    // is off by one, mse is 1 and the result is about 48.1 dB.
    e.psnr = mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
    return e;
}

// RGB bytes of a reference PNG.
QByteArray PngRgb(const QString& path)
{
    QImage image(path);
    if (image.isNull()) {
        ADD_FAILURE() << "missing reference " << path.toStdString();
        return {};
    }
    image = image.convertToFormat(QImage::Format_RGB888);
    // Rows are copied one by one because QImage pads each scan line to a multiple of four bytes: a
    // row of 77 pixels has 231 bytes of samples but occupies 232.
    QByteArray out;
    for (int y = 0; y < image.height(); ++y)
        out.append(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 3);
    return out;
}

// RGB of an RGBA TIFF written by tiff2rgba -c none.
QByteArray PeerRgb(const QString& path, const QTemporaryDir& dir)
{
    const QString out = dir.filePath("rgba.tif");
    // Removing the previous result first means that a run which writes nothing cannot be taken for
    // a success with old pixels.
    QFile::remove(out);
    if (!T::RunTool("tiff2rgba", {"-c", "none", path, out}))
        return {};
    const QByteArray file = T::ReadFile(out);
    const T::MiniTiff t = T::ParseTiff(file);
    QByteArray rgba;
    if (!T::DecodeAll(file, t, rgba, T::RowBytes(t)))
        return {};
    QByteArray rgb;
    // Keeps the first three bytes of each group of four and drops alpha; the bound i + 3 skips an
    // incomplete last pixel.
    for (int i = 0; i + 3 < rgba.size(); i += 4)
        rgb.append(rgba.mid(i, 3));
    return rgb;
}

// The peer interpolates subsampled chroma where we repeat each chroma sample
// over the pixels it covers (the repetition itself is checked exactly against
// the peer JPEG decoder in StreamsOfThePeerEncoder), and it applies
// ReferenceBlackWhite, which we do not consult; the bounds below are what
// those differences allow.
TEST(TiffJpeg, CorpusFilesMatchPeerRendering)
{
    const QString corpus = ZorpaTest::CorpusDir();
    struct Case
    {
        const char* file;
        const char* reference;
        double maxMean;
        double minPsnr;
    } cases[] = {
        // New style, 2 x 2 chroma.
        {"/image-tiff/libtiffpic/quad-jpeg.tif", "quad-jpeg", 1.5, 35.0},
        // Old style, strips beginning with their own scan header, 2 x 1.
        {"/libtiff/ojpeg_chewey_subsamp21_multi_strip.tiff", "ojpeg_chewey_subsamp21_multi_strip", 1.5, 35.0},
        // Old style, one tile of entropy-coded data only; ReferenceBlackWhite
        // 16-235 stretches the peer's levels.
        {"/image-tiff/libtiffpic/zackthecat.tif", "zackthecat", 12.0, 25.0},
    };
    for (const Case& c : cases) {
        const QByteArray file = T::ReadFile(corpus + c.file);
        const T::MiniTiff t = T::ParseTiff(file);
        // The decoded rows are RGB whatever the chroma sampling in the file, hence three bytes per
        // pixel for the row size passed to DecodeAll.
        QByteArray image;
        QString error;
        ASSERT_TRUE(T::DecodeAll(file, t, image, int64_t(t.Width()) * 3, &error))
            << c.file << ": " << error.toStdString();
        // The reference is a stored rendering, so this test does not start a peer tool.
        const QByteArray ref =
            PngRgb(corpus + "/generated/tiff-refs-libtiff/" + QString::fromLatin1(c.reference) + ".tiff2rgba.png");
        const Error e = Compare(image, ref);
        // The two bounds complement each other: the mean reacts to a slight shift over the whole
        // picture, the PSNR more strongly to a few large errors, such as one badly decoded block.
        EXPECT_LT(e.mean, c.maxMean) << c.file;
        EXPECT_GE(e.psnr, c.minPsnr) << c.file;
    }
}

TEST(TiffJpeg, PeerStripsAndTilesDecode)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString corpus = ZorpaTest::CorpusDir();
    struct Case
    {
        const char* source;
        QStringList args;
    } cases[] = {
        {"/libtiff/rgb-3c-8b.tiff", {"-c", "jpeg", "-r", "16"}},
        {"/libtiff/rgb-3c-8b.tiff", {"-c", "jpeg:r", "-r", "16"}},
        {"/libtiff/rgb-3c-8b.tiff", {"-c", "jpeg", "-t", "-w", "64", "-l", "32"}},
        {"/libtiff/rgb-3c-8b.tiff", {"-c", "jpeg:90", "-r", "32"}},
        {"/libtiff/minisblack-1c-8b.tiff", {"-c", "jpeg", "-r", "8"}},
        {"/image-tiff/libtiffpic/depth/flower-separated-contig-08.tif", {"-c", "jpeg", "-r", "8"}},
    };
    for (const Case& c : cases) {
        const QString out = dir.filePath("jpeg.tif");
        QFile::remove(out);
        // The case's options come first, then source and target. The list is copied before the
        // paths are added, so the case still prints only its own options in failure messages.
        ASSERT_TRUE(T::RunTool("tiffcp", QStringList(c.args) << corpus + c.source << out));
        const QByteArray file = T::ReadFile(out);
        const T::MiniTiff t = T::ParseTiff(file);
        const int spp = int(t.Get(277, 1));
        QByteArray image;
        QString error;
        ASSERT_TRUE(T::DecodeAll(file, t, image, int64_t(t.Width()) * spp, &error))
            << c.source << " " << c.args.join(' ').toStdString() << ": " << error.toStdString();
        QByteArray expected;
        // An RGBA rendering would turn gray or CMYK samples into RGB, and these could not be
        // compared with our output, which keeps the file's channels. Only three-channel files
        // therefore go through PeerRgb.
        if (spp == 3) {
            expected = PeerRgb(out, dir);
        } else {
            // Gray and CMYK: the peer's uncompressed samples.
            expected = T::PeerUncompressed(out, dir);
        }
        // Chroma interpolated by the peer and repeated by us: see above.
        const bool subsampled = t.Get(262, 0) == 6;
        const Error e = Compare(image, expected);
        // The wider bounds apply to files stored as YCbCr. The file written with jpeg:r keeps RGB
        // and has no chroma to interpolate, so it must meet the strict ones.
        EXPECT_LT(e.mean, subsampled ? 3.5 : 1.0) << c.source << " " << c.args.join(' ').toStdString();
        EXPECT_GE(e.psnr, subsampled ? 32.0 : 40.0) << c.source << " " << c.args.join(' ').toStdString();
    }
}

// A smooth test picture with some detail, as PPM (or PGM) bytes.
QByteArray Picture(int width, int height, int channels, QByteArray* raw)
{
    // The caller gets the picture twice: the bare samples in raw, for comparing, and the same
    // samples behind a PNM header as the result, for the tools.
    raw->clear();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) {
                // The channels differ in frequency and phase, so swapped channels show up as
                // errors. The waves span 28 to 228 and the raised cells add 15, so values stay
                // within 28 to 243 and the clamp below does not flatten anything.
                const double v = 128 + 100 * std::sin(x * 0.05 * (c + 1) + y * 0.03) * std::cos(y * 0.04 - c) +
                                 ((x / 9 + y / 7) % 5 == 0 ? 15 : 0);
                raw->append(char(std::clamp(int(v), 0, 255)));
            }
    // P6 announces colour and P5 gray. The header has exactly three line ends, which PnmSamples
    // relies on for headers of this form.
    QByteArray pnm = QStringLiteral("P%1\n%2 %3\n255\n").arg(channels == 3 ? 6 : 5).arg(width).arg(height).toLatin1();
    return pnm + *raw;
}

QByteArray RunJpegTool(const QString& tool, const QStringList& args, const QByteArray& input, const QTemporaryDir& dir)
{
    const QString in = dir.filePath("in.bin");
    QFile f(in);
    f.open(QIODevice::WriteOnly);
    f.write(input);
    // Closing flushes the data to disk, which has to happen before the tool opens the file by
    // name. The tool's result is taken from its standard output.
    f.close();
    QByteArray out;
    if (!T::RunTool(tool, QStringList(args) << in, &out))
        return {};
    return out;
}

// The samples of a PNM file.
QByteArray PnmSamples(const QByteArray& pnm)
{
    // The samples start after the third line end: for "P6", "77 45" and "255" that is byte 13.
    // Stopping at three matters because a sample may itself have the value of a line end. Empty
    // input gives an empty result.
    int newlines = 0, at = 0;
    while (at < pnm.size() && newlines < 3)
        if (pnm[at++] == '\n')
            ++newlines;
    return pnm.mid(at);
}

TEST(TiffJpeg, StreamsOfThePeerEncoder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Neither side is a multiple of 8 or 16, so blocks at the right and bottom edges are only
    // partly visible. With 16 x 16 units the stream covers 80 x 48 pixels, and the surplus must be
    // cut off.
    const int width = 77, height = 45;
    struct Case
    {
        const char* name;
        int channels;
        QStringList cjpeg;
        // This is the value the TIFF directory claims; some cases make it contradict the JPEG
        // stream on purpose, to show which of the two decides the colour conversion.
        int photometric;
    } cases[] = {
        {"JFIF 2x2", 3, {"-quality", "92"}, 6},
        {"JFIF 1x1, restart every MCU row", 3, {"-quality", "92", "-sample", "1x1", "-restart", "1"}, 6},
        {"restart every 3 blocks", 3, {"-quality", "92", "-restart", "3B"}, 6},
        {"JFIF 2x1", 3, {"-quality", "95", "-sample", "2x1"}, 6},
        {"gray", 1, {"-quality", "90", "-grayscale"}, 1},
        {"RGB ids, no conversion", 3, {"-quality", "95", "-rgb"}, 2},
        {"RGB ids and Adobe transform 0 beat Photometric 6", 3, {"-quality", "95", "-rgb"}, 6},
        {"JFIF converts even with Photometric 2", 3, {"-quality", "92"}, 2},
        {"optimized tables", 3, {"-quality", "90", "-optimize"}, 6},
    };
    for (const Case& c : cases) {
        QByteArray raw;
        const QByteArray pnm = Picture(width, height, c.channels, &raw);
        const QByteArray jpeg = RunJpegTool("cjpeg", c.cjpeg, pnm, dir);
        ASSERT_FALSE(jpeg.isEmpty()) << c.name;
        // With -nosmooth the peer repeats chroma samples as our decoder does, so the limits below
        // can be much tighter than in the corpus test, even for subsampled streams.
        const QByteArray peer = PnmSamples(RunJpegTool("djpeg", {"-dct", "float", "-nosmooth"}, jpeg, dir));
        // One strip that carries its own tables, without JPEGTables.
        const QByteArray file = T::BuildTiff({{256, {uint32_t(width)}},
                                              {257, {uint32_t(height)}},
                                              {258, std::vector<uint32_t>(size_t(c.channels), 8)},
                                              {259, {7}},
                                              {262, {uint32_t(c.photometric)}},
                                              {277, {uint32_t(c.channels)}},
                                              {530, {1, 1}}},
                                             {jpeg});
        // The directory states 1 x 1 sampling for all cases, including the 2x1 stream, so the
        // codec must take the factors from the frame header. Without tag 278, SetupOf treats the
        // full height as one strip.
        const T::MiniTiff t = T::ParseTiff(file);
        QByteArray image;
        QString error;
        ASSERT_TRUE(T::DecodeAll(file, t, image, int64_t(width) * c.channels, &error))
            << c.name << ": " << error.toStdString();
        const Error e = Compare(image, peer);
        EXPECT_LT(e.mean, 0.5) << c.name;
        // The mean alone could hide a single wrong block in a large picture; the limit on the
        // worst byte does not.
        EXPECT_LE(e.worst, 3) << c.name;
    }
}

TEST(TiffJpeg, UnsupportedFramesAreRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray raw;
    const QByteArray pnm = Picture(40, 24, 3, &raw);
    for (const QStringList& args : {QStringList{"-progressive"}, QStringList{"-arithmetic"}}) {
        const QByteArray jpeg = RunJpegTool("cjpeg", args, pnm, dir);
        ASSERT_FALSE(jpeg.isEmpty());
        const QByteArray file = T::BuildTiff(
            {{256, {40}}, {257, {24}}, {258, {8, 8, 8}}, {259, {7}}, {262, {6}}, {277, {3}}, {530, {1, 1}}}, {jpeg});
        QByteArray image;
        QString error;
        EXPECT_FALSE(T::DecodeAll(file, T::ParseTiff(file), image, 120, &error)) << args.join(' ').toStdString();
        // DecodeAll leaves the error text empty when a read merely comes short. Text naming JPEG
        // therefore shows that the codec refused the frame with an exception.
        EXPECT_TRUE(error.contains("JPEG")) << error.toStdString();
    }
}

TEST(TiffJpeg, DamagedHeadersAreRefused)
{
    // The bytes are passed as int because values above 127 in a braced list of signed char would
    // be a narrowing error.
    auto strip = [](std::initializer_list<int> bytes) {
        QByteArray b;
        for (int v : bytes)
            b.append(char(v));
        return b;
    };
    const QByteArray soi = strip({0xFF, 0xD8});
    // SOF with five components; SOS naming a DC table nobody defined.
    const QByteArray sof5 =
        strip({0xFF, 0xC0, 0, 23, 8, 0, 8, 0, 8, 5, 1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0, 4, 0x11, 0, 5, 0x11, 0});
    // The segment length counts itself but not the marker: 8 fixed bytes plus 3 per component, so
    // 11 for one component and 23 for the five above.
    const QByteArray sof1 = strip({0xFF, 0xC0, 0, 11, 8, 0, 8, 0, 8, 1, 1, 0x11, 0});
    // One component, using DC table 0 and AC table 0, followed by two bytes of entropy-coded data.
    // The frame thus looks decodable until the tables are looked up.
    const QByteArray sos = strip({0xFF, 0xDA, 0, 8, 1, 1, 0x00, 0, 63, 0, 0x12, 0x34});
    // The length 67 is 2 bytes for itself, 1 for precision and id, and 64 table entries.
    QByteArray dqt = strip({0xFF, 0xDB, 0, 67, 0});
    dqt.append(QByteArray(64, char(1)));
    struct Case
    {
        const char* name;
        QByteArray data;
    } cases[] = {
        {"five components", soi + sof5 + sos},
        {"no tables at all", soi + sof1 + sos},
        {"quantization only", soi + dqt + sof1 + sos},
        {"truncated header", soi + sof1.left(7)},
    };
    // Each case is one 8 x 8 gray strip, so the damage to the header is the only difference. The
    // truncated one ends after the height field, although its length promises 11 bytes.
    for (const Case& c : cases) {
        const QByteArray file =
            T::BuildTiff({{256, {8}}, {257, {8}}, {258, {8}}, {259, {7}}, {262, {1}}, {277, {1}}}, {c.data});
        QByteArray image;
        QString error;
        EXPECT_FALSE(T::DecodeAll(file, T::ParseTiff(file), image, 8, &error)) << c.name;
        // A short read would also return false but without text, so this asks for a thrown and
        // explained error.
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }
}

// A 12-bit frame of one 8 x 8 block with only a DC coefficient: every
// sample is DC / 8 + 2048 (rounded), two samples packed in three bytes.
TEST(TiffJpeg, TwelveBitSamplesPackTwoInThreeBytes)
{
    QByteArray j;
    auto add = [&j](std::initializer_list<int> bytes) {
        for (int b : bytes)
            j.append(char(b));
    };
    add({0xFF, 0xD8});
    add({0xFF, 0xDB, 0, 67, 0});
    // All quantizers are one, so the coefficient in the stream is used unchanged.
    j.append(QByteArray(64, char(1)));
    // The marker is 0xC1, extended sequential, because baseline frames allow only 8-bit samples;
    // the 12 after the length is the precision.
    add({0xFF, 0xC1, 0, 11, 12, 0, 8, 0, 8, 1, 1, 0x11, 0});
    // DC table 0: one code "0" for category 10; AC table 0: "0" for EOB.
    add({0xFF, 0xC4, 0, 20, 0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10});
    // Both Huffman segments have length 20: 2 for itself, 1 for class and id, 16 code counts and 1
    // symbol. The byte 0x10 selects AC table 0, where 0x00 above selects DC table 0.
    add({0xFF, 0xC4, 0, 20, 0x10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00});
    add({0xFF, 0xDA, 0, 8, 1, 1, 0x00, 0, 63, 0});
    // "0", 800 in 10 bits, "0", then 1-bits: 0110 0100 0000 1111.
    add({0x64, 0x0F, 0xFF, 0xD9});
    const QByteArray file =
        T::BuildTiff({{256, {8}}, {257, {8}}, {258, {12}}, {259, {7}}, {262, {1}}, {277, {1}}}, {j});
    QByteArray image;
    QString error;
    ASSERT_TRUE(T::DecodeAll(file, T::ParseTiff(file), image, 12, &error)) << error.toStdString();
    // 800 / 8 + 2048.5 = 2148.5 -> 2148 = 0x864.
    QByteArray row;
    // Two samples of 0x864 join to the digits 864864 and split into 0x86, 0x48, 0x64. Four such
    // pairs make the 12 bytes of an 8-pixel row.
    for (int k = 0; k < 4; ++k)
        row.append(char(0x86)).append(char(0x48)).append(char(0x64));
    for (int y = 0; y < 8; ++y)
        EXPECT_EQ(image.mid(y * 12, 12), row) << "row " << y;
}

TEST(TiffJpeg, OldStyleTableOffsetsOutsideTheFileAreRefused)
{
    QByteArray data(100, '\0');
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);
    BaseReadWrite stream(&device, BaseReadWrite::LittleEndian);
    TiffCodecSetup s;
    s.Compression = 6;
    s.ImageWidth = 8;
    s.RowsPerStrip = 8;
    s.JPEGQTables = {10};
    // The file has 100 bytes, so this table starts far behind its end. The error is expected when
    // the codec is made, before any block is read.
    s.JPEGDCTables = {5000};
    s.JPEGACTables = {20};
    EXPECT_THROW(Codecs::MakeTiffCodec(&stream, s), FileFormatError);
    s.JPEGDCTables = {10};
    // The start lies inside the file, but 90 + 64 = 154 is past its end, so checking the start
    // alone would not be enough. The DC offset now lies inside, which leaves this one as the
    // fault.
    s.JPEGQTables = {90}; // 64 bytes do not fit before the end
    EXPECT_THROW(Codecs::MakeTiffCodec(&stream, s), FileFormatError);
}

QByteArray WriterTables(int quality, uint32_t spp = 3)
{
    QByteArray out;
    QBuffer device(&out);
    device.open(QIODevice::WriteOnly);
    BaseReadWrite stream(&device, BaseReadWrite::LittleEndian);
    TiffCodecSetup s;
    s.Compression = 7;
    s.ImageWidth = 16;
    s.RowsPerStrip = 16;
    s.SamplesPerPixel = spp;
    // The codec is built directly because quality is a constructor argument that the setup does
    // not carry. The tables come back as the return value and not through the stream.
    Codecs::TiffJpegCodec codec(&stream, s, quality);
    return codec.BuildJpegTables();
}

TEST(TiffJpeg, WriterTablesFollowQuality)
{
    // Quality 75 halves the published tables (rounded); 100 gives ones.
    const QByteArray q75 = WriterTables(75);
    // Guards the fixed indexes below, the highest of which is 7 + 63 = 70.
    ASSERT_GE(q75.size(), 4 + 67 * 2);
    EXPECT_EQ(uint8_t(q75[0]), 0xFF);
    EXPECT_EQ(uint8_t(q75[1]), 0xD8);
    EXPECT_EQ(uint8_t(q75[3]), 0xDB);
    // Bytes 2 to 5 are the marker and length of the first quantization segment, so its id is at 6
    // and its 64 values run from 7 to 70.
    EXPECT_EQ(uint8_t(q75[6]), 0);       // table id 0, 8-bit
    EXPECT_EQ(uint8_t(q75[7]), 8);       // 16 / 2
    // 5.5 becomes 6 here and 49.5 becomes 50 below; an encoder that cut off the fraction would
    // give 5 and 49.
    EXPECT_EQ(uint8_t(q75[8]), 6);       // 11 / 2 rounded
    EXPECT_EQ(uint8_t(q75[7 + 63]), 50); // 99 / 2 rounded
    const QByteArray q100 = WriterTables(100);
    // Scaling down must stop at one, since a quantizer of zero could not be divided by.
    for (int z = 0; z < 64; ++z)
        EXPECT_EQ(uint8_t(q100[7 + z]), 1);
    // Two quantization and four Huffman tables for colour, one and two for gray.
    EXPECT_EQ(q75.count(QByteArray("\xFF\xC4", 2)), 4);
    // The length 2 is given explicitly so that the search covers exactly the two marker bytes.
    EXPECT_EQ(WriterTables(75, 1).count(QByteArray("\xFF\xC4", 2)), 2);
    EXPECT_EQ(WriterTables(75, 1).count(QByteArray("\xFF\xDB", 2)), 1);
}

// Our strips, with the writer's JPEGTables, read by the peer TIFF tools and
// by our own decoder.
TEST(TiffJpeg, OurStripsDecodeInPeerLibrary)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The strips have 32, 32 and 6 rows, and 101 pixels do not fill the last block, so both a
    // short final strip and a cut right edge are covered.
    const int width = 101, height = 70, rps = 32;
    struct Case
    {
        const char* name;
        int channels;
        int photometric;
        int sub;
        int quality;
        double minPsnr;
    } cases[] = {
        {"RGB as YCbCr 2x2", 3, 6, 2, 95, 36.0},
        {"gray", 1, 1, 1, 95, 40.0},
        {"CMYK as its inks", 4, 5, 2, 95, 40.0},
    };
    for (const Case& c : cases) {
        QByteArray raw;
        Picture(width, height, c.channels == 4 ? 1 : c.channels, &raw);
        if (c.channels == 4) {
            QByteArray cmyk;
            for (int i = 0; i < raw.size(); ++i) {
                const int v = uint8_t(raw[i]);
                // The four inks are different functions of one gray value, so mixed-up channels
                // cannot go unnoticed. A value of 200 gives 100, 55, 44 and 50.
                cmyk.append(char(v / 2)).append(char(255 - v)).append(char((v * 3) % 256 / 2)).append(char(v / 4));
            }
            raw = cmyk;
        }
        QByteArray out;
        QBuffer device(&out);
        device.open(QIODevice::WriteOnly);
        BaseReadWrite stream(&device, BaseReadWrite::LittleEndian);
        TiffCodecSetup s;
        s.Compression = 7;
        s.ImageWidth = width;
        s.RowsPerStrip = rps;
        s.SamplesPerPixel = uint32_t(c.channels);
        s.YCbCrSubSamplingH = s.YCbCrSubSamplingV = uint16_t(c.sub);
        s.ColorModel = c.channels == 4 ? 3 : 0;
        // The codec is shared: the stream sends its row writes through it, while the test calls it
        // directly to begin and finish strips and to build the tables. One object serves all
        // strips of a case, so nothing may carry over from one strip to the next.
        auto codec = std::make_shared<Codecs::TiffJpegCodec>(&stream, s, c.quality);
        stream.SetCodec(codec);
        std::vector<QByteArray> strips;
        for (int y0 = 0; y0 < height; y0 += rps) {
            // The position before the strip marks where its bytes begin in out; what has been
            // added once the strip is finished is the whole strip.
            const int64_t start = stream.Pos();
            const int rows = std::min(rps, height - y0);
            // The codec is told the real number of rows, 6 for the last strip, and not the nominal
            // 32.
            codec->BeginStrip(uint32_t(rows));
            for (int y = y0; y < y0 + rows; ++y)
                stream.WriteData(raw.constData() + y * width * c.channels, width * c.channels);
            // Finish has to come before the bytes are copied, or the end of the strip would be
            // missing from the file.
            codec->Finish();
            strips.push_back(out.mid(int(start)));
        }
        std::map<uint16_t, std::vector<uint32_t>> tags = {{256, {uint32_t(width)}},
                                                          {257, {uint32_t(height)}},
                                                          {258, std::vector<uint32_t>(size_t(c.channels), 8)},
                                                          {259, {7}},
                                                          {262, {uint32_t(c.photometric)}},
                                                          {277, {uint32_t(c.channels)}},
                                                          {278, {uint32_t(rps)}}};
        if (c.photometric == 6)
            tags[530] = {2, 2};
        // The tables are stored once in tag 347 for all strips. BuildTiff adds the strip offsets
        // and byte counts itself, so tags does not list them.
        const QByteArray file = T::BuildTiff(tags, strips, {{347, codec->BuildJpegTables()}});
        const QString path = dir.filePath("ours.tif");
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(file);
        f.close();
        const QByteArray peer = c.channels == 3 ? PeerRgb(path, dir) : T::PeerUncompressed(path, dir);
        // The comparison is with the picture before encoding, so the error includes the encoder's
        // loss as well as the peer's decoding.
        const Error e = Compare(peer, raw);
        EXPECT_GE(e.psnr, c.minPsnr) << c.name;
        EXPECT_LT(e.mean, 2.0) << c.name;
        // Our decoder reads our strips back as well as the peer does.
        QByteArray ours;
        QString error;
        ASSERT_TRUE(T::DecodeAll(file, T::ParseTiff(file), ours, int64_t(width) * c.channels, &error))
            << c.name << ": " << error.toStdString();
        const Error again = Compare(ours, raw);
        EXPECT_GE(again.psnr, c.minPsnr) << c.name;
        // The mean may be larger for colour, because our decoder repeats each chroma sample over
        // its 2 x 2 pixels where the peer interpolates.
        EXPECT_LT(again.mean, c.channels == 3 ? 3.5 : 2.0) << c.name;
    }
}

TEST(TiffJpeg, EmptyBlockIsHeaderAndEnd)
{
    QByteArray out;
    QBuffer device(&out);
    device.open(QIODevice::WriteOnly);
    BaseReadWrite stream(&device, BaseReadWrite::LittleEndian);
    TiffCodecSetup s;
    s.Compression = 7;
    s.ImageWidth = 8;
    s.RowsPerStrip = 8;
    auto codec = std::make_shared<Codecs::TiffJpegCodec>(&stream, s, 75);
    stream.SetCodec(codec);
    // No rows follow, so Finish alone must make the strip a complete stream.
    codec->BeginStrip(0);
    codec->Finish();
    ASSERT_GE(out.size(), 4);
    EXPECT_EQ(out.left(2), QByteArray("\xFF\xD8", 2));
    EXPECT_EQ(out.right(2), QByteArray("\xFF\xD9", 2));
    // SOI, SOF0 (2 + 11), SOS (2 + 8), EOI.
    EXPECT_EQ(out.size(), 2 + 13 + 10 + 2);
}

} // namespace
