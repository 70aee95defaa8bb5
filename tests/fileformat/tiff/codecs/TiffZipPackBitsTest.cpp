// Deflate and PackBits TIFF codecs: the published PackBits layouts, the
// position after a zlib stream, 32946 as 8, whole-block Deflate against the
// zlib stream, and decoding strips and tiles of files written by the peer
// TIFF tools against the same tools' uncompressed copy of the pixels.
#include "fileformat/FileFormatError.h"
#include "fileformat/io/BaseReadWrite.h"
#include "fileformat/io/PackBitsCodec.h"
#include "fileformat/tiff/codecs/TiffZipCodec.h"
#include "io/IoTestSupport.h"
#include "tiff/codecs/TiffCodecTestSupport.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zlib.h>

#include <random>

using namespace Zorpa::Document::FileFormat;
using Codecs::TiffCodecSetup;
using ZorpaTest::Bytes;
namespace T = ZorpaTest::Tiff;

namespace {

TiffCodecSetup MakeSetup(uint32_t compression, uint32_t width)
{
    TiffCodecSetup s;
    s.Compression = compression;
    s.ImageWidth = width;
    s.RowsPerStrip = 1;
    return s;
}

QByteArray Encode(uint32_t compression, const std::vector<QByteArray>& rows,
                  uint16_t order = BaseReadWrite::LittleEndian)
{
    QByteArray out;
    QBuffer device(&out);
    device.open(QIODevice::WriteOnly);
    BaseReadWrite stream(&device, order);
    auto codec = Codecs::MakeTiffCodec(&stream, MakeSetup(compression, uint32_t(rows.empty() ? 1 : rows[0].size())));
    stream.SetCodec(codec);
    codec->BeginStrip(uint32_t(rows.size()));
    int64_t reported = 0;
    for (const QByteArray& row : rows)
        reported += stream.WriteData(row.constData(), row.size());
    reported += codec->Finish();
    EXPECT_EQ(reported, out.size()) << "write results add up to the block's bytes";
    return out;
}

QByteArray Decode(uint32_t compression, const QByteArray& data, int rowBytes, int rows)
{
    QByteArray copy = data;
    QBuffer device(&copy);
    device.open(QIODevice::ReadOnly);
    BaseReadWrite stream(&device, BaseReadWrite::LittleEndian);
    Codecs::InstallTiffCodec(&stream, MakeSetup(compression, uint32_t(rowBytes)));
    stream.GetCodec()->Reset();
    QByteArray out;
    QByteArray row(rowBytes, '\0');
    for (int r = 0; r < rows; ++r) {
        EXPECT_EQ(stream.ReadData(row.data(), rowBytes), rowBytes) << "row " << r;
        out += row;
    }
    return out;
}

TEST(TiffPackBits, PublishedLayouts)
{
    EXPECT_EQ(Encode(32773, {Bytes({1, 2, 2})}), Bytes({0x00, 0x01, 0xFF, 0x02}));
    EXPECT_EQ(Encode(32773, {Bytes({9})}), Bytes({0x00, 0x09}));
    const QByteArray run300 = Encode(32773, {QByteArray(300, char(7))});
    EXPECT_EQ(run300, Bytes({0x81, 7, 0x81, 7, 0xD5, 7}));
    // Rows are packed separately: a run never spans two rows.
    EXPECT_EQ(Encode(32773, {Bytes({5, 5}), Bytes({5, 5})}), Bytes({0xFF, 5, 0xFF, 5}));

    EXPECT_EQ(Decode(32773, Bytes({0x80, 0x81, 7}), 128, 1), QByteArray(128, char(7)));
    QByteArray literal = Bytes({0x7F});
    for (int i = 0; i < 128; ++i)
        literal.append(char(i));
    EXPECT_EQ(Decode(32773, literal, 128, 1), literal.mid(1));
}

TEST(TiffPackBits, RunCrossingRowEnd)
{
    // A repeat run of 4 read as rows of 2 loses its rest; the next row starts
    // at the next header.
    EXPECT_EQ(Decode(32773, Bytes({0xFD, 1, 0xFF, 2}), 2, 2), Bytes({1, 1, 2, 2}));
    // A literal of 3 read as rows of 2: its third byte is read as a header
    // (0x01: a literal of two bytes, 9 and 3).
    EXPECT_EQ(Decode(32773, Bytes({0x02, 1, 2, 0x01, 9, 3}), 2, 2), Bytes({1, 2, 9, 3}));
}

TEST(TiffPackBits, TruncatedDataIsReadError)
{
    QByteArray data = Bytes({0x05, 1, 2});
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);
    BaseReadWrite stream(&device, BaseReadWrite::LittleEndian);
    Codecs::InstallTiffCodec(&stream, MakeSetup(32773, 6));
    char row[6];
    EXPECT_THROW(stream.ReadData(row, 6), FileFormatError);
}

// The TIFF codec reads its coded bytes ahead in chunks; the row codec of
// fileformat/io (the PSD channels' one) reads them one call at a time. On
// random coded streams (no-op headers, runs and literals crossing row ends
// and chunk boundaries), read in rows of several widths, blocks begun at
// several offsets, and streams cut short, both give the same rows and fail
// on the same row.
TEST(TiffPackBits, ReadAheadDecodesAsTheRowCodec)
{
    std::mt19937 random(45);
    QByteArray coded;
    while (coded.size() < 100000) {
        const int kind = int(random() % 8);
        if (kind == 0) {
            coded.append(char(0x80));
        } else if (kind < 4) {
            coded.append(char(int8_t(-int(random() % 127) - 1)));
            coded.append(char(random() % 256));
        } else {
            const int length = int(random() % 128) + 1;
            coded.append(char(length - 1));
            for (int i = 0; i < length; ++i)
                coded.append(char(random() % 256));
        }
    }
    struct Case
    {
        int rowBytes;
        int start;
        int end; // the stream's end (coded bytes kept)
    };
    const Case cases[] = {{1, 0, 3000},       {7, 0, int(coded.size())},    {128, 5, int(coded.size())},
                          {300, 17, 60000},   {4096, 0, int(coded.size())}, {20000, 1, int(coded.size())},
                          {129, 16383, 70001}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rows of " << c.rowBytes << " from " << c.start << " to " << c.end);
        QByteArray data = coded.left(c.end);
        auto decodeWith = [&](bool tiff, int& failedRow) {
            QBuffer device(&data);
            device.open(QIODevice::ReadOnly);
            BaseReadWrite stream(&device, BaseReadWrite::LittleEndian);
            if (tiff)
                Codecs::InstallTiffCodec(&stream, MakeSetup(32773, uint32_t(c.rowBytes)));
            else
                stream.SetCodec(std::make_shared<Codecs::PackBitsCodec>(&stream));
            // A block read half way, then the block that is checked.
            stream.Seek(c.start / 2);
            stream.GetCodec()->Reset();
            char first[3];
            stream.ReadData(first, 3);
            stream.Seek(c.start);
            stream.GetCodec()->Reset();
            QByteArray out;
            QByteArray row(c.rowBytes, '\0');
            failedRow = -1;
            for (int r = 0; failedRow < 0 && out.size() < 400000; ++r) {
                try {
                    EXPECT_EQ(stream.ReadData(row.data(), c.rowBytes), c.rowBytes);
                    out += row;
                } catch (const FileFormatError& e) {
                    EXPECT_EQ(e.Message(), QStringLiteral("Read error!"));
                    failedRow = r;
                }
            }
            return out;
        };
        int oracleFailed = 0;
        int tiffFailed = 0;
        const QByteArray oracle = decodeWith(false, oracleFailed);
        const QByteArray ours = decodeWith(true, tiffFailed);
        EXPECT_EQ(tiffFailed, oracleFailed);
        EXPECT_GT(oracle.size(), 0);
        EXPECT_TRUE(ours == oracle);
    }
}

TEST(TiffDeflate, RoundTripAndStreamEnd)
{
    std::mt19937 rng(7);
    std::vector<QByteArray> rows;
    for (int r = 0; r < 40; ++r) {
        QByteArray row(333, '\0');
        for (int i = 0; i < row.size(); ++i)
            row[i] = char((i / 7 + r) % 5 == 0 ? rng() : i);
        rows.push_back(row);
    }
    for (uint32_t compression : {8u, 32946u}) {
        const QByteArray block = Encode(compression, rows);
        // zlib itself reads the block back.
        QByteArray plain(333 * 40, '\0');
        uLongf size = uLongf(plain.size());
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(plain.data()), &size,
                             reinterpret_cast<const Bytef*>(block.constData()), uLong(block.size())),
                  Z_OK);
        QByteArray joined;
        for (const auto& r : rows)
            joined += r;
        EXPECT_EQ(plain, joined);

        // Reading stops at the end of the stream: the device stands right
        // after it and later reads deliver nothing.
        QByteArray file = block + Bytes({0xAB, 0xCD});
        QBuffer device(&file);
        device.open(QIODevice::ReadOnly);
        BaseReadWrite stream(&device, BaseReadWrite::LittleEndian);
        Codecs::InstallTiffCodec(&stream, MakeSetup(compression, 333));
        stream.GetCodec()->Reset();
        QByteArray all(plain.size(), '\0');
        ASSERT_EQ(stream.ReadData(all.data(), all.size()), all.size());
        EXPECT_EQ(all, joined);
        char more[4];
        EXPECT_EQ(stream.ReadData(more, 4), 0);
        EXPECT_EQ(stream.ReadByte(), 0xAB);
    }
}

TEST(TiffDeflate, ResetStartsNextBlockAfterHalfReadOne)
{
    const QByteArray a = Encode(8, {QByteArray(500, 'a')});
    const QByteArray b = Encode(8, {QByteArray(500, 'b')});
    QByteArray file = a + b;
    QBuffer device(&file);
    device.open(QIODevice::ReadOnly);
    BaseReadWrite stream(&device, BaseReadWrite::LittleEndian);
    Codecs::InstallTiffCodec(&stream, MakeSetup(8, 500));
    stream.GetCodec()->Reset();
    char row[100];
    ASSERT_EQ(stream.ReadData(row, 100), 100);
    stream.Seek(a.size());
    stream.GetCodec()->Reset();
    QByteArray second(500, '\0');
    ASSERT_EQ(stream.ReadData(second.data(), 500), 500);
    EXPECT_EQ(second, QByteArray(500, 'b'));
}

TEST(TiffDeflate, DamagedStreamRaisesZlibMessage)
{
    QByteArray file = Bytes({0x78, 0x9C, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    QBuffer device(&file);
    device.open(QIODevice::ReadOnly);
    BaseReadWrite stream(&device, BaseReadWrite::LittleEndian);
    Codecs::InstallTiffCodec(&stream, MakeSetup(8, 64));
    stream.GetCodec()->Reset();
    char row[64];
    try {
        stream.ReadData(row, 64);
        ADD_FAILURE() << "damaged data accepted";
    } catch (const FileFormatError& e) {
        EXPECT_FALSE(e.Message().isEmpty());
    }
}

// What one block gives a reader that asks for `rows` rows: the bytes, the
// error text if a read threw, and the device position after Finish.
struct BlockRead
{
    QByteArray bytes;
    QString error;
    int64_t end = -1;
};

BlockRead ReadBlock(const QByteArray& file, int rowBytes, int rows, bool whole, uint64_t stored, uint64_t decoded)
{
    QByteArray copy = file;
    QBuffer device(&copy);
    device.open(QIODevice::ReadOnly);
    BaseReadWrite stream(&device, BaseReadWrite::LittleEndian);
    Codecs::InstallTiffCodec(&stream, MakeSetup(8, uint32_t(rowBytes)));
    auto* codec = dynamic_cast<Codecs::TiffCodec*>(stream.GetCodec().get());
    BlockRead out;
    try {
        if (whole)
            codec->BeginBlockRead(stored, decoded);
        else
            codec->Reset();
        QByteArray row(rowBytes, '\0');
        for (int r = 0; r < rows; ++r) {
            const int32_t got = stream.ReadData(row.data(), rowBytes);
            out.bytes += row.left(std::max(got, 0));
            if (got != rowBytes)
                break;
        }
        codec->Finish();
        out.end = stream.Pos();
    } catch (const FileFormatError& e) {
        out.error = e.Message();
    }
    return out;
}

// A block started with its byte count is inflated whole; whatever the count
// and the stream hold, the reader gets what zlib's stream gives it: the same
// rows, the same short row, the same error, and the device behind a stream
// read to its end.
TEST(TiffDeflate, WholeBlocksReadAsTheStreamDoes)
{
    constexpr int kRow = 333, kRows = 40;
    std::mt19937 rng(11);
    QByteArray plain(kRow * kRows, '\0');
    for (int i = 0; i < plain.size(); ++i)
        plain[i] = char(i % 97 < 40 ? rng() : i / 5);
    auto deflate = [](const QByteArray& raw) {
        uLongf size = compressBound(uLong(raw.size()));
        QByteArray z(int(size), '\0');
        compress2(reinterpret_cast<Bytef*>(z.data()), &size, reinterpret_cast<const Bytef*>(raw.constData()),
                  uLong(raw.size()), 6);
        return z.left(int(size));
    };
    const QByteArray z = deflate(plain);
    const QByteArray tail = Bytes({0xAB, 0xCD});
    QByteArray damaged = z;
    for (int i = z.size() / 2; i < z.size() / 2 + 8; ++i)
        damaged[i] = char(damaged[i] ^ 0x5A);
    const QByteArray shortStream = deflate(plain.left(plain.size() - 100));
    struct Case
    {
        const char* name;
        QByteArray file;
        int64_t stored;
        int rows;
        int64_t decoded;
        bool whole; // all of plain.left(rows * kRow) comes back
    };
    const int64_t all = int64_t(kRow) * kRows;
    const Case cases[] = {
        {"count exact", z + tail, z.size(), kRows, all, true},
        {"count past the stream", z + tail, z.size() + 2, kRows, all, true},
        {"count past the file", z + tail, z.size() + 5000, kRows, all, true},
        {"count short of the stream", z + tail, z.size() - 10, kRows, all, true},
        {"count unknown", z + tail, 0, kRows, all, true},
        {"stream holds more rows than read", z + tail, z.size(), kRows / 2, all / 2, true},
        {"stream ends inside the last row", shortStream + tail, shortStream.size(), kRows, all, false},
        {"stream cut by the end of the file", z.left(z.size() / 2), z.size(), kRows, all, false},
        {"damaged stream", damaged + tail, damaged.size(), kRows, all, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BlockRead stream = ReadBlock(c.file, kRow, c.rows, false, 0, 0);
        const BlockRead whole = ReadBlock(c.file, kRow, c.rows, true, uint64_t(c.stored), uint64_t(c.decoded));
        EXPECT_EQ(whole.bytes, stream.bytes);
        EXPECT_EQ(whole.error, stream.error);
        if (c.whole) {
            EXPECT_EQ(whole.bytes, plain.left(c.rows * kRow));
            EXPECT_TRUE(whole.error.isEmpty()) << whole.error.toStdString();
            if (c.rows == kRows) {
                EXPECT_EQ(whole.end, stream.end);
            }
        } else {
            EXPECT_LT(whole.bytes.size(), c.rows * kRow);
        }
    }
}

// Blocks planned ahead are inflated on the pool (more blocks than the
// codec keeps in flight, so its slots are reused); read in plan order, off
// it (a block skipped, one read twice), planned afresh midway while blocks
// are in flight, or with one damaged or cut short, every block gives what
// zlib's stream gives it.
TEST(TiffDeflate, PlannedBlocksReadAsTheStreamDoes)
{
    constexpr int kRow = 200, kRows = 12;
    std::mt19937 rng(3);
    std::vector<QByteArray> plains, streams;
    for (int b = 0; b < 40; ++b) {
        QByteArray plain(kRow * kRows, '\0');
        for (int i = 0; i < plain.size(); ++i)
            plain[i] = char(i % 31 < 9 ? rng() : b + i / 50);
        uLongf size = compressBound(uLong(plain.size()));
        QByteArray z(int(size), '\0');
        compress2(reinterpret_cast<Bytef*>(z.data()), &size, reinterpret_cast<const Bytef*>(plain.constData()),
                  uLong(plain.size()), 6);
        z.truncate(int(size));
        if (b == 7)
            for (int i = z.size() / 2; i < z.size() / 2 + 5; ++i)
                z[i] = char(z[i] ^ 0x3C); // damaged
        if (b == 21)
            z.truncate(z.size() / 3); // cut short, its byte count says so
        plains.push_back(plain);
        streams.push_back(z);
    }
    QByteArray file;
    std::vector<Codecs::TiffCodec::PlannedBlock> plan;
    for (const QByteArray& z : streams) {
        plan.push_back({file.size(), uint64_t(z.size()), uint64_t(kRow) * kRows});
        file += z;
    }
    // Block 30's byte count is one short: the stream runs past it.
    plan[30].stored -= 1;

    // replanAt: the plan is handed over again before the read of that many
    // blocks.
    auto readAll = [&](const std::vector<int>& order, bool planned, size_t replanAt = size_t(-1)) {
        QByteArray copy = file;
        QBuffer device(&copy);
        device.open(QIODevice::ReadOnly);
        BaseReadWrite stream(&device, BaseReadWrite::LittleEndian);
        Codecs::InstallTiffCodec(&stream, MakeSetup(8, kRow));
        auto* codec = dynamic_cast<Codecs::TiffCodec*>(stream.GetCodec().get());
        if (planned)
            codec->PlanBlockReads(plan);
        std::vector<QString> out;
        for (int b : order) {
            if (planned && out.size() == replanAt)
                codec->PlanBlockReads(plan);
            stream.Seek(plan[size_t(b)].offset);
            QString got;
            try {
                if (planned)
                    codec->BeginBlockRead(plan[size_t(b)].stored, plan[size_t(b)].decoded);
                else
                    codec->Reset();
                QByteArray row(kRow, '\0'), all;
                for (int r = 0; r < kRows; ++r) {
                    const int32_t n = stream.ReadData(row.data(), kRow);
                    all += row.left(std::max(n, 0));
                    if (n != kRow)
                        break;
                }
                got = QString::fromLatin1(all.toHex());
            } catch (const FileFormatError& e) {
                got = "error: " + e.Message();
            }
            out.push_back(got);
        }
        return out;
    };
    std::vector<int> inOrder(40), offPlan(40), again;
    for (int b = 0; b < 40; ++b)
        inOrder[size_t(b)] = b;
    for (int b = 0; b < 40; ++b)
        offPlan[size_t(b)] = b < 10 ? b : b == 10 ? 12 : b == 11 ? 12 : b;
    for (int b = 0; b < 5; ++b)
        again.push_back(b);
    again.insert(again.end(), inOrder.begin(), inOrder.end());
    for (const auto* order : {&inOrder, &offPlan, &again}) {
        SCOPED_TRACE(order == &inOrder ? "in plan order" : order == &offPlan ? "off the plan" : "planned again");
        const std::vector<QString> planned = readAll(*order, true, order == &again ? 5 : size_t(-1)),
                                   streamed = readAll(*order, false);
        for (size_t k = 0; k < order->size(); ++k) {
            const int b = (*order)[k];
            EXPECT_EQ(planned[k], streamed[k]) << "block " << b;
            if (b != 7 && b != 21) {
                EXPECT_EQ(planned[k], QString::fromLatin1(plains[size_t(b)].toHex())) << "block " << b;
            }
        }
    }
}

// Blocks begun with BeginStrip or BeginTile are deflated whole at Finish;
// rows written without a beginning go through the stream. All decode with
// zlib; an empty block writes nothing, as the stream does.
TEST(TiffDeflate, WholeBlockWritesDecodeWithZlib)
{
    const QByteArray rowA(300, 'a'), rowB = QByteArray(300, 'b') + QByteArray(300, 'c');
    enum class Begin { None, Strip, Tile };
    for (Begin begin : {Begin::None, Begin::Strip, Begin::Tile}) {
        SCOPED_TRACE(int(begin));
        QByteArray out;
        QBuffer device(&out);
        device.open(QIODevice::WriteOnly);
        BaseReadWrite stream(&device, BaseReadWrite::LittleEndian);
        auto codec = Codecs::MakeTiffCodec(&stream, MakeSetup(8, 300));
        stream.SetCodec(codec);
        int64_t reported = 0;
        for (int block = 0; block < 3; ++block) {
            if (begin == Begin::Strip)
                codec->BeginStrip(block == 1 ? 0 : 3);
            else if (begin == Begin::Tile)
                codec->BeginTile(300, block == 1 ? 0 : 3);
            if (block != 1) {
                reported += stream.WriteData(rowA.constData(), rowA.size());
                reported += stream.WriteData(rowB.constData(), rowB.size());
            }
            reported += codec->Finish();
        }
        EXPECT_EQ(reported, out.size());
        // Two streams back to back, each the three rows.
        z_stream z{};
        ASSERT_EQ(inflateInit(&z), Z_OK);
        QByteArray plain(900, '\0');
        int64_t at = 0;
        for (int block = 0; block < 2; ++block) {
            z.next_in = reinterpret_cast<Bytef*>(out.data() + at);
            z.avail_in = uInt(out.size() - at);
            z.next_out = reinterpret_cast<Bytef*>(plain.data());
            z.avail_out = uInt(plain.size());
            ASSERT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
            EXPECT_EQ(plain, rowA + rowB);
            at = out.size() - z.avail_in;
            inflateReset(&z);
        }
        inflateEnd(&z);
        EXPECT_EQ(at, out.size());
    }
}

// Files compressed by the peer tools decode to the peer's uncompressed pixels.
TEST(TiffDeflatePackBits, PeerFilesDecodeToPeerPixels)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString corpus = ZorpaTest::CorpusDir();
    const QString sources[] = {corpus + "/libtiff/rgb-3c-8b.tiff", corpus + "/libtiff/minisblack-1c-16b.tiff",
                               corpus + "/libtiff/palette-1c-4b.tiff", corpus + "/libtiff/miniswhite-1c-1b.tiff"};
    const QStringList variants[] = {
        {"-c", "zip"},
        {"-c", "zip", "-r", "7"},
        {"-c", "zip", "-t", "-w", "32", "-l", "16"},
        {"-c", "packbits"},
        {"-c", "packbits", "-t", "-w", "16", "-l", "16"},
        {"-c", "zip", "-p", "separate"},
    };
    for (const QString& source : sources) {
        T::MiniTiff peerTags;
        const QByteArray peer = T::PeerUncompressed(source, dir, &peerTags);
        ASSERT_FALSE(peer.isEmpty()) << source.toStdString();
        for (const QStringList& v : variants) {
            const bool separate = v.contains("separate");
            if (separate && peerTags.Get(258, 8) != 8)
                continue; // the peer splits planes of 8-bit samples only
            const QString out = dir.filePath("coded.tif");
            QFile::remove(out);
            ASSERT_TRUE(T::RunTool("tiffcp", QStringList(v) << source << out));
            const QByteArray file = T::ReadFile(out);
            const T::MiniTiff t = T::ParseTiff(file);
            for (bool whole : {false, true}) {
                SCOPED_TRACE(whole ? "whole blocks" : "streamed blocks");
                QByteArray image;
                QString error;
                ASSERT_TRUE(T::DecodeAll(file, t, image, T::RowBytes(t), &error, whole))
                    << source.toStdString() << " " << v.join(' ').toStdString() << ": " << error.toStdString();
                QByteArray expected = peer;
                const int spp = int(peerTags.Get(277, 1));
                if (separate && spp > 1) {
                    // The peer's copy is contiguous: split it into planes.
                    const int pixels = peer.size() / spp;
                    for (int p = 0; p < spp; ++p)
                        for (int i = 0; i < pixels; ++i)
                            expected[p * pixels + i] = peer[i * spp + p];
                }
                if (t.bigEndian != peerTags.bigEndian && t.Get(258, 8) == 16)
                    for (int i = 0; i + 1 < image.size(); i += 2)
                        std::swap(image.data()[i], image.data()[i + 1]);
                EXPECT_EQ(image, expected) << source.toStdString() << " " << v.join(' ').toStdString();
            }
        }
    }
}

} // namespace
