// LZW TIFF codec: what the peer library makes of our coded strips, our
// decoding of strips the peer coded (both bit orders, tiles and planes),
// strings cut at row ends, and damaged code streams.
#include "fileformat/FileFormatError.h"
#include "fileformat/io/BaseReadWrite.h"
#include "fileformat/tiff/codecs/TiffLZWCodec.h"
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
using ZorpaTest::Bytes;
namespace T = ZorpaTest::Tiff;

namespace {

TiffCodecSetup MakeSetup(uint32_t width, uint32_t spp = 1)
{
    TiffCodecSetup s;
    s.Compression = 5;
    s.ImageWidth = width;
    s.SamplesPerPixel = spp;
    s.RowsPerStrip = 1;
    return s;
}

// One LZW block of the rows, written row by row as the writer does.
QByteArray EncodeBlock(const std::vector<QByteArray>& rows)
{
    QByteArray out;
    QBuffer device(&out);
    device.open(QIODevice::WriteOnly);
    BaseReadWrite stream(&device, BaseReadWrite::LittleEndian);
    auto codec = std::make_shared<Codecs::TiffLZWCodec>(&stream, MakeSetup(1));
    stream.SetCodec(codec);
    codec->BeginStrip(uint32_t(rows.size()));
    for (const QByteArray& r : rows)
        EXPECT_EQ(stream.WriteData(r.constData(), r.size()), r.size());
    EXPECT_EQ(codec->Finish(), 0);
    return out;
}

// Decodes `rows` rows of `rowBytes` from the start of data.
QByteArray DecodeBlock(const QByteArray& data, int rowBytes, int rows, QString* error = nullptr)
{
    QByteArray copy = data;
    QBuffer device(&copy);
    device.open(QIODevice::ReadOnly);
    BaseReadWrite stream(&device, BaseReadWrite::LittleEndian);
    Codecs::InstallTiffCodec(&stream, MakeSetup(uint32_t(rowBytes)));
    stream.GetCodec()->Reset();
    QByteArray out;
    QByteArray row(rowBytes, '\0');
    try {
        for (int r = 0; r < rows; ++r) {
            if (stream.ReadData(row.data(), rowBytes) != rowBytes)
                return out;
            out += row;
        }
    } catch (const FileFormatError& e) {
        if (error)
            *error = e.Message();
    }
    return out;
}

std::vector<QByteArray> Split(const QByteArray& image, int rowBytes)
{
    std::vector<QByteArray> rows;
    for (int at = 0; at < image.size(); at += rowBytes)
        rows.push_back(image.mid(at, rowBytes));
    return rows;
}

// Images of different character: smooth, noise, runs, few symbols, and
// enough distinct strings to fill the table several times.
std::vector<std::pair<const char*, QByteArray>> Images(int width, int height)
{
    std::mt19937 rng(11);
    std::vector<std::pair<const char*, QByteArray>> list;
    QByteArray smooth(width * height, '\0'), noise(width * height, '\0'), runs(width * height, '\0'),
        few(width * height, '\0');
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int i = y * width + x;
            smooth[i] = char(int(127.5 + 127.5 * std::sin(x * 0.05) * std::cos(y * 0.07)));
            noise[i] = char(rng());
            runs[i] = char((x / 37 + y / 5) % 3 == 0 ? 200 : 10);
            few[i] = char("ab"[rng() % 2]);
        }
    list.push_back({"smooth", smooth});
    list.push_back({"noise", noise});
    list.push_back({"runs", runs});
    list.push_back({"two symbols", few});
    list.push_back({"constant", QByteArray(width * height, char(77))});
    return list;
}

TEST(TiffLZW, EmptyBlockIsEndOfInformationOnly) { EXPECT_EQ(EncodeBlock({}), Bytes({0x80, 0x80})); }

TEST(TiffLZW, OurStripsDecodeInPeerLibrary)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const int width = 301, height = 97, rps = 40;
    for (const auto& [name, image] : Images(width, height)) {
        std::vector<QByteArray> strips;
        for (int y = 0; y < height; y += rps)
            strips.push_back(EncodeBlock(Split(image.mid(y * width, std::min(rps, height - y) * width), width)));
        const QByteArray file = T::BuildTiff({{256, {uint32_t(width)}},
                                              {257, {uint32_t(height)}},
                                              {258, {8}},
                                              {259, {5}},
                                              {262, {1}},
                                              {277, {1}},
                                              {278, {uint32_t(rps)}}},
                                             strips);
        EXPECT_EQ(T::PeerUncompressedBytes(file, dir), image) << name;
        // And our decoder reads our strips row by row.
        QByteArray ours;
        for (size_t s = 0; s < strips.size(); ++s)
            ours += DecodeBlock(strips[s], width, std::min(rps, height - int(s) * rps));
        EXPECT_EQ(ours, image) << name;
    }
}

TEST(TiffLZW, LongNoiseBlockClearsOnFallingRatio)
{
    // 200000 bytes of noise: the table fills and the ratio checks clear it in
    // mid-block; the peer library must still read every byte.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::mt19937 rng(3);
    const int width = 1000, height = 200;
    QByteArray image(width * height, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i < image.size() / 2 ? rng() : (rng() % 4));
    const QByteArray strip = EncodeBlock(Split(image, width));
    const QByteArray file = T::BuildTiff(
        {{256, {uint32_t(width)}}, {257, {uint32_t(height)}}, {258, {8}}, {259, {5}}, {262, {1}}, {277, {1}}}, {strip});
    EXPECT_EQ(T::PeerUncompressedBytes(file, dir), image);
    EXPECT_EQ(DecodeBlock(strip, width, height), image);
}

TEST(TiffLZW, StringsContinueAcrossReads)
{
    // Rows of 3 bytes of one long constant run: most strings are longer than
    // a row and continue byte-exact in the next read.
    const QByteArray image(3000, char(5));
    const QByteArray strip = EncodeBlock({image});
    for (int rowBytes : {1, 3, 7, 64, 1000})
        EXPECT_EQ(DecodeBlock(strip, rowBytes, 3000 / rowBytes), image.left(3000 / rowBytes * rowBytes)) << rowBytes;
}

TEST(TiffLZW, StringsOfEveryLengthDecodeInReadsOfAnySize)
{
    // Strings of one to eight bytes go out in one store that may pass the
    // string's end, longer ones along the links down to their first eight
    // bytes, and a string near the end of a read in exact pieces: every
    // length must come out right whatever the read size.
    std::mt19937 rng(5);
    const int size = 40000;
    QByteArray grain16(size, '\0'), runs(size, '\0'), ramps(size, '\0');
    for (int i = 0; i < size; i += 2) {
        // 16-bit samples of a smooth picture whose low bytes are noise:
        // mostly strings of two to eight bytes.
        const int v = int(32768 + 20000 * std::sin(i * 0.001)) + int(rng() % 512);
        grain16[i] = char(v & 0xFF);
        grain16[i + 1] = char(v >> 8);
    }
    for (int i = 0; i < size; ++i) {
        runs[i] = char((i / (1 + i % 23)) % 3);
        ramps[i] = char((i % 37) * 7);
    }
    std::vector<std::pair<const char*, QByteArray>> images = Images(200, 200);
    images.push_back({"16-bit grain", grain16});
    images.push_back({"runs of every length", runs});
    images.push_back({"ramps", ramps});
    for (const auto& [name, image] : images) {
        const QByteArray strip = EncodeBlock({image});
        for (int readBytes : {1, 5, 7, 8, 9, 16, 4095, int(image.size())}) {
            const int reads = int(image.size()) / readBytes;
            EXPECT_EQ(DecodeBlock(strip, readBytes, reads), image.left(reads * readBytes))
                << name << ", reads of " << readBytes;
        }
    }
}

TEST(TiffLZW, PeerFilesDecodeToPeerPixels)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString corpus = ZorpaTest::CorpusDir();
    const QString sources[] = {corpus + "/libtiff/rgb-3c-8b.tiff", corpus + "/libtiff/minisblack-1c-16b.tiff",
                               corpus + "/libtiff/palette-1c-8b.tiff", corpus + "/libtiff/miniswhite-1c-1b.tiff",
                               corpus + "/image-tiff/libtiffpic/jello.tif"};
    const QStringList variants[] = {
        {"-c", "lzw"},
        {"-c", "lzw", "-r", "5"},
        {"-c", "lzw", "-t", "-w", "32", "-l", "16"},
        {"-c", "lzw", "-p", "separate"},
    };
    for (const QString& source : sources) {
        T::MiniTiff peerTags;
        const QByteArray peer = T::PeerUncompressed(source, dir, &peerTags);
        ASSERT_FALSE(peer.isEmpty()) << source.toStdString();
        for (const QStringList& v : variants) {
            const bool separate = v.contains("separate");
            if (separate && (peerTags.Get(258, 8) != 8 || peerTags.Get(277, 1) == 1))
                continue;
            const QString out = dir.filePath("coded.tif");
            QFile::remove(out);
            ASSERT_TRUE(T::RunTool("tiffcp", QStringList(v) << source << out));
            const QByteArray file = T::ReadFile(out);
            const T::MiniTiff t = T::ParseTiff(file);
            QByteArray image;
            QString error;
            ASSERT_TRUE(T::DecodeAll(file, t, image, T::RowBytes(t), &error))
                << source.toStdString() << " " << v.join(' ').toStdString() << ": " << error.toStdString();
            QByteArray expected = peer;
            const int spp = int(peerTags.Get(277, 1));
            if (separate) {
                const int pixels = peer.size() / spp;
                for (int p = 0; p < spp; ++p)
                    for (int i = 0; i < pixels; ++i)
                        expected[p * pixels + i] = peer[i * spp + p];
            }
            EXPECT_EQ(image, expected) << source.toStdString() << " " << v.join(' ').toStdString();
        }
    }
}

TEST(TiffLZW, CorpusStreamsOfBothBitOrders)
{
    // quad-lzw-compat holds the old least-significant-bit-first stream.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString corpus = ZorpaTest::CorpusDir();
    for (const QString name :
         {"/libtiff/quad-lzw-compat.tiff", "/libtiff/lzw-single-strip.tiff", "/image-tiff/libtiffpic/strike.tif",
          "/image-tiff/libtiffpic/oxford.tif", "/image-tiff/libtiffpic/quad-lzw.tif"}) {
        const QString path = corpus + name;
        const QByteArray file = T::ReadFile(path);
        const T::MiniTiff t = T::ParseTiff(file);
        ASSERT_EQ(t.Get(259, 0), 5u) << name.toStdString();
        ASSERT_EQ(t.Get(317, 1), 1u) << "no predictor expected in " << name.toStdString();
        QByteArray image;
        QString error;
        ASSERT_TRUE(T::DecodeAll(file, t, image, T::RowBytes(t), &error)) << error.toStdString();
        T::MiniTiff peerTags;
        QByteArray expected = T::PeerUncompressed(path, dir, &peerTags);
        if (t.Get(284, 1) == 2 && peerTags.Get(284, 1) == 1) {
            const int spp = int(t.Get(277, 1));
            const QByteArray peer = expected;
            const int pixels = peer.size() / spp;
            for (int p = 0; p < spp; ++p)
                for (int i = 0; i < pixels; ++i)
                    expected[p * pixels + i] = peer[i * spp + p];
        }
        EXPECT_EQ(image, expected) << name.toStdString();
    }
}

TEST(TiffLZW, YCbCrStripsBecomeRgb)
{
    // The peer converts with the file's own coefficients and reference
    // range; ours are the fixed JFIF ones, so small differences remain.
    const QString corpus = ZorpaTest::CorpusDir();
    const QByteArray file = T::ReadFile(corpus + "/image-tiff/libtiffpic/ycbcr-cat.tif");
    const T::MiniTiff t = T::ParseTiff(file);
    QByteArray image;
    QString error;
    ASSERT_TRUE(T::DecodeAll(file, t, image, int64_t(t.Width()) * 3, &error)) << error.toStdString();
    QImage ref(corpus + "/generated/tiff-refs-libtiff/ycbcr-cat.tiff2rgba.png");
    ASSERT_FALSE(ref.isNull());
    ref = ref.convertToFormat(QImage::Format_RGB888);
    ASSERT_EQ(ref.width(), int(t.Width()));
    ASSERT_EQ(ref.height(), int(t.Height()));
    double sum = 0;
    int worst = 0;
    for (int y = 0; y < ref.height(); ++y)
        for (int x = 0; x < ref.width() * 3; ++x) {
            const int d = std::abs(int(uint8_t(image[y * ref.width() * 3 + x])) - int(ref.constScanLine(y)[x]));
            sum += d;
            worst = std::max(worst, d);
        }
    const double mean = sum / (double(ref.width()) * ref.height() * 3);
    EXPECT_LT(mean, 1.5);
    EXPECT_LE(worst, 8);
}

// Hand-made code streams, most significant bit first, 9-bit codes.
QByteArray Codes9(std::initializer_list<int> codes)
{
    QByteArray out;
    uint32_t acc = 0;
    int bits = 0;
    for (int c : codes) {
        acc = (acc << 9) | uint32_t(c);
        bits += 9;
        while (bits >= 8) {
            out.append(char(acc >> (bits - 8)));
            bits -= 8;
        }
    }
    if (bits)
        out.append(char(acc << (8 - bits)));
    return out;
}

TEST(TiffLZW, CodeStreamCases)
{
    struct Case
    {
        const char* name;
        QByteArray data;
        int bytes;
        QByteArray expected; // decoded bytes; empty when an error is expected
        const char* error;
    } cases[] = {
        {"literal after clear", Codes9({256, 65, 66, 257}), 2, "AB", nullptr},
        {"second clear gives byte 0", Codes9({256, 256, 65, 257}), 2, Bytes({0, 65}), nullptr},
        {"KwKwK", Codes9({256, 65, 258, 259, 257}), 6, "AAAAAA", nullptr},
        {"zeros after end", Codes9({256, 65, 257}), 4, Bytes({65, 0, 0, 0}), nullptr},
        {"string code", Codes9({256, 65, 66, 258, 257}), 4, "ABAB", nullptr},
        {"code past the table", Codes9({256, 65, 66, 300, 257}), 4, {}, "Damaged file!"},
        {"string code right after clear", Codes9({256, 65, 66, 256, 258, 257}), 4, {}, "Damaged file!"},
        {"first code not clear", Codes9({65, 66, 257}), 2, {}, "Read error!"},
        {"data ends", Codes9({256, 65}).left(2), 3, {}, "Read error!"},
    };
    for (const Case& c : cases) {
        QString error;
        const QByteArray got = DecodeBlock(c.data, c.bytes, 1, &error);
        if (c.error) {
            EXPECT_TRUE(got.isEmpty()) << c.name;
            EXPECT_EQ(error.toStdString(), c.error) << c.name;
        } else {
            EXPECT_EQ(got, c.expected) << c.name << " " << error.toStdString();
        }
    }
}

// A plain reference decoder of a code stream written most significant bit
// first, its code width growing one code early: the bytes the stream stands
// for and how it ends. A Clear right after a Clear stands for the byte 0;
// after the end-of-information code every further byte is 0.
struct ReferenceDecoding
{
    enum Stop { kDataEnds, kEoi, kDamaged };
    QByteArray bytes;
    Stop stop = kDataEnds;
};

ReferenceDecoding DecodeReference(const QByteArray& data)
{
    ReferenceDecoding r;
    std::vector<QByteArray> table(4096);
    for (int i = 0; i < 256; ++i)
        table[size_t(i)] = QByteArray(1, char(i));
    table[256] = QByteArray(1, '\0');
    const size_t bits = size_t(data.size()) * 8;
    size_t at = 0;
    int width = 9, next = 258, previous = -1;
    auto read = [&](int& code) {
        if (at + size_t(width) > bits)
            return false;
        code = 0;
        for (int i = 0; i < width; ++i, ++at)
            code = (code << 1) | ((uint8_t(data[int(at / 8)]) >> (7 - at % 8)) & 1);
        return true;
    };
    for (;;) {
        int code = 0;
        if (!read(code))
            return r;
        if (code == 257) {
            r.stop = ReferenceDecoding::kEoi;
            return r;
        }
        if (code == 256) {
            next = 258;
            width = 9;
            if (!read(code))
                return r;
            if (code == 257) {
                r.stop = ReferenceDecoding::kEoi;
                return r;
            }
            if (code >= 258) {
                r.stop = ReferenceDecoding::kDamaged;
                return r;
            }
            r.bytes += table[size_t(code)];
            previous = code;
            continue;
        }
        if (code > next || previous < 0) {
            r.stop = ReferenceDecoding::kDamaged;
            return r;
        }
        const QByteArray entry =
            code < next ? table[size_t(code)] : table[size_t(previous)] + table[size_t(previous)][0];
        if (next < 4096) {
            table[size_t(next)] = table[size_t(previous)] + entry[0];
            ++next;
            if (next == (1 << width) - 1 && width < 12)
                ++width;
        }
        r.bytes += entry;
        previous = code;
    }
}

// What reading `rows` rows of `rowBytes` must give for that stream: every row
// the stream fills (0 after its end-of-information code), and when it ends or
// breaks before the last row, the rows before and the error of the cause.
void ExpectDecodesAsTheReference(const QByteArray& data, int rowBytes, int rows)
{
    const ReferenceDecoding ref = DecodeReference(data);
    const int want = rowBytes * rows;
    QString error;
    const QByteArray got = DecodeBlock(data, rowBytes, rows, &error);
    if (ref.stop == ReferenceDecoding::kEoi || ref.bytes.size() >= want) {
        QByteArray expected = ref.bytes.left(want);
        expected.append(QByteArray(want - expected.size(), '\0'));
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(got, expected);
        return;
    }
    EXPECT_EQ(got, ref.bytes.left(ref.bytes.size() / rowBytes * rowBytes));
    EXPECT_EQ(error.toStdString(), ref.stop == ReferenceDecoding::kDamaged ? "Damaged file!" : "Read error!");
}

TEST(TiffLZW, HostileStreamsNeverOverrunOrLoop)
{
    // Random code streams after a Clear, and streams of our own encoder with
    // bytes changed or cut off: each read gives what the reference decoder
    // makes of the stream, or the error where the stream ends or breaks, and
    // none runs past the table (checked under the sanitizers).
    std::mt19937 rng(5);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        QByteArray data = Codes9({256});
        const int len = 1 + int(rng() % 3000);
        for (int i = 0; i < len; ++i)
            data.append(char(rng()));
        ExpectDecodesAsTheReference(data, 257, 40);
    }
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        // Few distinct bytes make long strings, so the table fills and the
        // code width grows to 12 bits.
        std::vector<QByteArray> rows;
        for (int r = 0; r < 40; ++r) {
            QByteArray row(257, '\0');
            for (char& c : row)
                c = char("AB\x00\xff"[rng() % 4]);
            rows.push_back(row);
        }
        QByteArray data = EncodeBlock(rows);
        for (int k = int(rng() % 4); k > 0; --k)
            data[int(rng() % uint32_t(data.size()))] = char(rng());
        if (rng() % 2)
            data.truncate(int(rng() % uint32_t(data.size() + 1)));
        ExpectDecodesAsTheReference(data, 257, 40);
    }
}

} // namespace
