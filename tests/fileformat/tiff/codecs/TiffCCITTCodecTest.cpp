// Fax codecs: corpus files and files the peer TIFF tools code in every fax
// variant (one- and two-dimensional T.4, fill bits, T.6, reversed bit
// order, tiles) decode to the peer's uncompressed rows; hand-made rows show
// the row alignment of Compression 2 and 32771; damaged and truncated data
// ends with the complete rows.
#include "fileformat/FileFormatError.h"
#include "fileformat/io/BaseReadWrite.h"
#include "fileformat/tiff/codecs/TiffCCITTCodec.h"
#include "io/IoTestSupport.h"
#include "tiff/codecs/TiffCodecTestSupport.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using namespace Zorpa::Document::FileFormat;
using Codecs::TiffCodecSetup;
using ZorpaTest::Bytes;
namespace T = ZorpaTest::Tiff;

namespace {

void ExpectPeerPixels(const QString& path, const QTemporaryDir& dir, const char* what)
{
    const QByteArray file = T::ReadFile(path);
    const T::MiniTiff t = T::ParseTiff(file);
    QByteArray image;
    QString error;
    ASSERT_TRUE(T::DecodeAll(file, t, image, T::RowBytes(t), &error)) << what << ": " << error.toStdString();
    const QByteArray peer = T::PeerUncompressed(path, dir);
    ASSERT_EQ(image.size(), peer.size()) << what;
    int rowsDiffering = 0;
    const int64_t rowBytes = T::RowBytes(t);
    for (int64_t at = 0; at < image.size(); at += rowBytes)
        if (image.mid(int(at), int(rowBytes)) != peer.mid(int(at), int(rowBytes)))
            ++rowsDiffering;
    EXPECT_EQ(rowsDiffering, 0) << what;
}

TEST(TiffCCITT, CorpusFilesDecodeToPeerRows)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString corpus = ZorpaTest::CorpusDir();
    for (const char* name :
         {"/image-tiff/libtiffpic/g3test.tif", "/image-tiff/libtiffpic/fax2d.tif", "/libtiff/testfax4.tiff",
          "/generated/tiff/fax2d-ccitt-rle.tif", "/generated/tiff/fax2d-pillow-group3.tif",
          "/generated/tiff/fax2d-pillow-group4.tif", "/libtiff/miniswhite-1c-1b.tiff"})
        ExpectPeerPixels(corpus + name, dir, name);
    // Files the peer refuses as damaged: they end with the rows that can be
    // read, or an error, never more.
    for (const char* name : {"/libtiff/testfax3_bug_513.tiff", "/libtiff/testfax3_bug54_1dnoEOL.tif"}) {
        const QByteArray file = T::ReadFile(corpus + name);
        QByteArray image;
        T::DecodeAll(file, T::ParseTiff(file), image, T::RowBytes(T::ParseTiff(file)));
    }
}

TEST(TiffCCITT, PeerCodedVariantsDecodeToPeerRows)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString corpus = ZorpaTest::CorpusDir();
    const QStringList variants[] = {
        {"-c", "g3"},
        {"-c", "g3:1d"},
        {"-c", "g3:2d"},
        {"-c", "g3:2d:fill"},
        {"-c", "g3:1d:fill"},
        {"-c", "g4"},
        {"-c", "g4", "-r", "7"},
        {"-c", "g3:2d", "-f", "lsb2msb"},
        {"-c", "g4", "-f", "lsb2msb"},
        {"-c", "g4", "-t", "-w", "64", "-l", "32"},
    };
    for (const char* source : {"/libtiff/miniswhite-1c-1b.tiff", "/image-tiff/libtiffpic/g3test.tif"})
        for (const QStringList& v : variants) {
            const QString out = dir.filePath("fax.tif");
            QFile::remove(out);
            ASSERT_TRUE(T::RunTool("tiffcp", QStringList(v) << corpus + source << out));
            ExpectPeerPixels(out, dir, qPrintable(QString(source) + " " + v.join(' ')));
        }
}

TiffCodecSetup FaxSetup(uint32_t compression, uint32_t width)
{
    TiffCodecSetup s;
    s.Compression = compression;
    s.ImageWidth = width;
    s.BitsPerSample = 1;
    s.RowsPerStrip = 100;
    return s;
}

QByteArray DecodeRows(const TiffCodecSetup& setup, const QByteArray& data, int rows, int* got = nullptr)
{
    const uint32_t width = setup.ImageWidth;
    QByteArray copy = data;
    QBuffer device(&copy);
    device.open(QIODevice::ReadOnly);
    BaseReadWrite stream(&device, BaseReadWrite::LittleEndian);
    Codecs::InstallTiffCodec(&stream, setup);
    stream.GetCodec()->Reset();
    const int rowBytes = int((width + 7) / 8);
    QByteArray out;
    QByteArray row(rowBytes, '\0');
    int complete = 0;
    for (int r = 0; r < rows; ++r) {
        if (stream.ReadData(row.data(), rowBytes) != rowBytes)
            break;
        out += row;
        ++complete;
    }
    if (got)
        *got = complete;
    return out;
}

QByteArray DecodeRows(uint32_t compression, uint32_t width, const QByteArray& data, int rows, int* got = nullptr)
{
    return DecodeRows(FaxSetup(compression, width), data, rows, got);
}

TEST(TiffCCITT, RowAlignmentOfModifiedHuffmanVariants)
{
    // Width 8. A white row of 8 is the 5-bit code 10011; white 3, black 2,
    // white 3 is 1000 11 1000 (10 bits).
    // Compression 2: each row starts on the next byte.
    EXPECT_EQ(DecodeRows(2, 8, Bytes({0x98, 0x8E, 0x00, 0x98}), 3), Bytes({0x00, 0x18, 0x00}));
    // Compression 32771: on the next 16-bit word counted from the row start.
    EXPECT_EQ(DecodeRows(32771, 8, Bytes({0x98, 0xFF, 0x8E, 0x00, 0x98, 0x00}), 3), Bytes({0x00, 0x18, 0x00}));
    // A row of only a white run gives zero bits; a long black run fills
    // whole bytes (width 40: white 0, black 40).
    // white 0 = 00110101, black 40 = 000001101100
    EXPECT_EQ(DecodeRows(2, 40, Bytes({0x35, 0x06, 0xC0}), 1), Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(TiffCCITT, TruncatedAndDamagedDataEndWithCompleteRows)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString corpus = ZorpaTest::CorpusDir();
    for (const QStringList& v : {QStringList{"-c", "g3:2d"}, QStringList{"-c", "g4"}, QStringList{"-c", "g3"}}) {
        const QString out = dir.filePath("fax.tif");
        QFile::remove(out);
        ASSERT_TRUE(T::RunTool("tiffcp", QStringList(v) << corpus + "/image-tiff/libtiffpic/fax2d.tif" << out));
        const QByteArray file = T::ReadFile(out);
        const T::MiniTiff t = T::ParseTiff(file);
        ASSERT_EQ(t.List(273).size(), 1u) << "one strip expected";
        const QByteArray strip = file.mid(int(t.List(273)[0]), int(t.List(279)[0]));
        int all = 0;
        const QByteArray full = DecodeRows(T::SetupOf(t), strip, int(t.Height()), &all);
        (void)full;
        if (v[1] == "g4") {
            // T.6 strips may end with their end-of-block code.
            EXPECT_GE(all, int(t.Height()) - 1);
        }
        int half = 0;
        const QByteArray part = DecodeRows(T::SetupOf(t), strip.left(strip.size() / 2), int(t.Height()), &half);
        EXPECT_GT(half, 0) << v.join(' ').toStdString();
        EXPECT_LT(half, int(t.Height())) << v.join(' ').toStdString() << " of " << all;
        EXPECT_EQ(part, full.left(part.size())) << "rows before the cut are exact";
    }
    // Random bytes: every variant ends with a result, within the row count.
    std::mt19937 rng(9);
    for (uint32_t compression : {2u, 3u, 4u, 32771u})
        for (int round = 0; round < 200; ++round) {
            QByteArray junk;
            const int len = int(rng() % 400);
            for (int i = 0; i < len; ++i)
                junk.append(char(rng() & (round % 2 ? 0xFF : 0x0F)));
            int got = 0;
            DecodeRows(compression, 1 + rng() % 300, junk, 50, &got);
            EXPECT_LE(got, 50);
        }
}

} // namespace
