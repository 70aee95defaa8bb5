// The TIFF codec base: fill order, byte order of typed reads and writes,
// partial elements, row sizes, the YCbCr stage, and the factory's choice of
// codec by Compression and PhotometricInterpretation.
#include "fileformat/FileFormatError.h"
#include "fileformat/io/BaseReadWrite.h"
#include "fileformat/tiff/codecs/TiffCodec.h"
#include "fileformat/tiff/codecs/TiffYCbCrCodec.h"
#include "fileformat/tiff/codecs/TiffZipCodec.h"
#include "io/IoTestSupport.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <zlib.h>

#include <cmath>
#include <cstring>
#include <typeinfo>

using namespace Zorpa::Document::FileFormat;
using Codecs::TiffCodecSetup;
using ZorpaTest::Bytes;

namespace {

// Raw bytes go into a memory buffer, the factory picks a codec for a setup, and reads then go
// through the stream, so a checked value has passed device, codec and typed read together. The
// write test runs the other way, with a codec built directly and the raw output compared. Reader
// keeps the bytes, the device and the stream alive as one object. Its members must stay in this
// order, because the device holds a pointer to the bytes and the stream a pointer to the device.
struct Reader
{
    QByteArray data;
    QBuffer device;
    BaseReadWrite stream;
    Reader(const QByteArray& bytes, uint16_t order) : data(bytes), device(&data), stream(&device, order)
    {
        // The stream was built on the still closed device, so the device has to be opened here,
        // before a test makes its first read.
        device.open(QIODevice::ReadOnly);
    }
};

TiffCodecSetup MakeSetup(uint32_t compression, uint32_t width, uint32_t spp = 1, uint32_t bits = 8)
{
    TiffCodecSetup s;
    s.Compression = compression;
    s.ImageWidth = width;
    // One row per strip suits the tests that read a single row; a test that needs taller strips
    // overwrites this after the call.
    s.RowsPerStrip = 1;
    s.SamplesPerPixel = spp;
    s.BitsPerSample = bits;
    return s;
}

uint8_t Reverse(uint8_t v)
{
    uint8_t r = 0;
    // Bit b moves to bit 7 - b. For 0x03, b = 0 sets 0x80 and b = 1 sets 0x40, which gives 0xC0.
    for (int b = 0; b < 8; ++b)
        if (v & (1 << b))
            r = uint8_t(r | (0x80 >> b));
    return r;
}

QByteArray Zlib(const QByteArray& raw)
{
    // compressBound is the worst case for this input length, so the output buffer is large enough
    // even for data that grows. compress then replaces size with the length it really wrote, and
    // the resize below cuts off the unused tail.
    uLongf size = compressBound(uLong(raw.size()));
    QByteArray out(int(size), '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.constData()),
             uLong(raw.size()));
    out.resize(int(size));
    return out;
}

TEST(TiffCodecFramework, FillOrderTwoReversesUncompressedBytesOnly)
{
    QByteArray raw;
    // Each byte value occurs once and sits at the index equal to itself, so the check below can
    // derive the expected byte from the position alone.
    for (int v = 0; v < 256; ++v)
        raw.append(char(v));
    {
        Reader r(raw, BaseReadWrite::LittleEndian);
        TiffCodecSetup s = MakeSetup(1, 256);
        s.FillOrder = 2;
        Codecs::InstallTiffCodec(&r.stream, s);
        QByteArray out(256, '\0');
        ASSERT_EQ(r.stream.ReadData(out.data(), 256), 256);
        for (int v = 0; v < 256; ++v)
            EXPECT_EQ(uint8_t(out[v]), Reverse(uint8_t(v))) << v;
    }
    {
        // Deflate delivers the bytes as decoded, whatever the fill order.
        Reader r(Zlib(raw), BaseReadWrite::LittleEndian);
        TiffCodecSetup s = MakeSetup(8, 256);
        s.FillOrder = 2;
        Codecs::InstallTiffCodec(&r.stream, s);
        // Decompression starts a block with Reset before the first read, while the uncompressed
        // case above reads without one.
        r.stream.GetCodec()->Reset();
        QByteArray out(256, '\0');
        ASSERT_EQ(r.stream.ReadData(out.data(), 256), 256);
        EXPECT_EQ(out, raw);
    }
}

TEST(TiffCodecFramework, TypedReadsDeliverHostOrder)
{
    const QByteArray bytes = Bytes({0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0});
    struct Case
    {
        uint16_t order;
        uint16_t first16;
        uint32_t first32;
        uint64_t first64;
    };
    const Case cases[] = {
        {BaseReadWrite::BigEndian, 0x1234, 0x12345678u, 0x123456789ABCDEF0ull},
        {BaseReadWrite::LittleEndian, 0x3412, 0x78563412u, 0xF0DEBC9A78563412ull},
    };
    for (const Case& c : cases) {
        {
            Reader r(bytes, c.order);
            // The setup describes a row of 4 bytes, yet the read takes 8. The element size comes
            // from the call and not from BitsPerSample, and an uncompressed read may run past one
            // row.
            Codecs::InstallTiffCodec(&r.stream, MakeSetup(1, 4));
            uint16_t v[4];
            ASSERT_EQ(r.stream.ReadUInt16Data(v, 4), 4);
            EXPECT_EQ(v[0], c.first16);
        }
        {
            Reader r(bytes, c.order);
            Codecs::InstallTiffCodec(&r.stream, MakeSetup(1, 2));
            uint32_t v[2];
            ASSERT_EQ(r.stream.ReadUInt32Data(v, 2), 2);
            EXPECT_EQ(v[0], c.first32);
            // The first reader has consumed all eight bytes, so the float read needs a new one.
            Reader r2(bytes, c.order);
            Codecs::InstallTiffCodec(&r2.stream, MakeSetup(1, 2));
            float f[2];
            ASSERT_EQ(r2.stream.ReadFloatData(f, 2), 2);
            // Comparing the bit pattern shows that the float's bytes were only reordered; a
            // comparison by value would hide which bytes went where.
            uint32_t pattern;
            std::memcpy(&pattern, f, 4);
            EXPECT_EQ(pattern, c.first32);
        }
        {
            Reader r(bytes, c.order);
            Codecs::InstallTiffCodec(&r.stream, MakeSetup(1, 1));
            uint64_t v = 0;
            ASSERT_EQ(r.stream.ReadUInt64Data(&v, 1), 1);
            EXPECT_EQ(v, c.first64);
        }
        {
            // 24-bit: first and third byte exchanged, middle kept.
            Reader r(bytes, c.order);
            Codecs::InstallTiffCodec(&r.stream, MakeSetup(1, 2));
            // The expected bytes are low byte first, which is host order on a little-endian
            // machine: big-endian 12 34 56 becomes 56 34 12, and little-endian input stays as it
            // is.
            uint8_t v[6];
            ASSERT_EQ(r.stream.ReadUInt24Data(v, 2), 2);
            if (c.order == BaseReadWrite::BigEndian)
                EXPECT_EQ(QByteArray(reinterpret_cast<char*>(v), 6), Bytes({0x56, 0x34, 0x12, 0xBC, 0x9A, 0x78}));
            else
                EXPECT_EQ(QByteArray(reinterpret_cast<char*>(v), 6), bytes.left(6));
        }
    }
}

TEST(TiffCodecFramework, ShortReadCountsWholeElementsOnly)
{
    // Seven bytes hold three 16-bit values and one byte left over. The result is 7 / 2 = 3, and
    // the third value comes from the bytes 5 and 6.
    Reader r(Bytes({1, 2, 3, 4, 5, 6, 7}), BaseReadWrite::BigEndian);
    Codecs::InstallTiffCodec(&r.stream, MakeSetup(1, 4));
    uint16_t v[4] = {};
    EXPECT_EQ(r.stream.ReadUInt16Data(v, 4), 3);
    EXPECT_EQ(v[2], 0x0506);
    Reader e(QByteArray(), BaseReadWrite::BigEndian);
    Codecs::InstallTiffCodec(&e.stream, MakeSetup(1, 4));
    // At the end of the data either zero or a negative result is accepted; a positive count would
    // claim elements that do not exist.
    EXPECT_LE(e.stream.ReadUInt16Data(v, 4), 0);
}

TEST(TiffCodecFramework, BytesPerRow)
{
    struct Case
    {
        uint32_t width, spp, bits, planar;
        bool tiled;
        uint32_t expected;
    } cases[] = {
        {10, 3, 8, 1, false, 30}, {10, 3, 8, 2, false, 10}, {10, 1, 1, 1, false, 2}, {9, 1, 4, 1, false, 5},
        {5, 3, 16, 1, false, 30}, {7, 2, 12, 1, false, 21}, {10, 4, 8, 1, true, 64}, // tile width 16
    };
    for (const auto& c : cases) {
        // The expected size is width x samples x bits, rounded up to whole bytes: 9 pixels of 4
        // bits are 36 bits, so 5 bytes. Separate planes count one sample per pixel, and tiles
        // replace the image width by the tile width, as in 16 x 4 = 64.
        TiffCodecSetup s = MakeSetup(1, c.width, c.spp, c.bits);
        s.PlanarConfiguration = c.planar;
        s.Tiled = c.tiled;
        s.TileWidth = 16;
        s.TileLength = 16;
        // No data is needed, since only the row arithmetic is asked for and nothing is read.
        Reader r({}, BaseReadWrite::LittleEndian);
        auto codec = Codecs::MakeTiffCodec(&r.stream, s);
        EXPECT_EQ(codec->BytesPerRow(), c.expected) << c.width << "x" << c.spp << "x" << c.bits;
        EXPECT_EQ(codec->Width(), c.tiled ? 16u : c.width);
    }
}

TEST(TiffCodecFramework, TypedWritesUseStreamOrder)
{
    for (uint16_t order : {BaseReadWrite::BigEndian, BaseReadWrite::LittleEndian}) {
        QByteArray out;
        QBuffer device(&out);
        device.open(QIODevice::WriteOnly);
        BaseReadWrite stream(&device, order);
        stream.SetCodec(std::make_shared<Codecs::TiffCodec>(&stream, MakeSetup(1, 2, 1, 16)));
        const uint16_t v16[2] = {0x0102, 0x0304};
        // Writes return bytes, here two values of 2 bytes, whereas the typed reads above return
        // elements.
        EXPECT_EQ(stream.WriteUInt16Data(v16, 2), 4);
        const float f = 1.0f; // 0x3F800000
        EXPECT_EQ(stream.WriteFloatData(&f, 1), 4);
        const QByteArray be = Bytes({1, 2, 3, 4, 0x3F, 0x80, 0, 0});
        const QByteArray le = Bytes({2, 1, 4, 3, 0, 0, 0x80, 0x3F});
        EXPECT_EQ(out, order == BaseReadWrite::BigEndian ? be : le);
        // Byte swapping must happen in a copy, because the caller may go on using its array.
        EXPECT_EQ(v16[0], 0x0102) << "the caller's values stay untouched";
    }
}

// Expected RGB from the fixed JFIF coefficients in double precision, rounded
// and clamped; the codec's single-precision result may differ by one level.
void ExpectRgb(const uint8_t* rgb, int y, int cb, int cr)
{
    const double r = y + 1.402 * (cr - 128);
    const double g = y - 0.34414 * (cb - 128) - 0.71414 * (cr - 128);
    const double b = y + 1.772 * (cb - 128);
    const double want[3] = {r, g, b};
    for (int k = 0; k < 3; ++k) {
        // Adding 0.5 before floor rounds to the nearest level, and the clamp follows. With y 255
        // and cr 255, red is 255 + 1.402 x 127, about 433, and ends as 255.
        const int w = int(std::clamp(std::floor(want[k] + 0.5), 0.0, 255.0));
        EXPECT_NEAR(rgb[k], w, 1) << "y " << y << " cb " << cb << " cr " << cr << " channel " << k;
    }
}

TEST(TiffCodecFramework, YCbCrUnitsBecomeRgbRows)
{
    // Width 3 with 2 x 2 subsampling: two units of 4 luma + Cb + Cr per block
    // row; the padding pixel of the second unit is not delivered.
    const QByteArray units = Bytes({16,  17,  18,  19,  128, 128, 255, 0,  255, 0,  128, 255, //
                                    100, 110, 120, 130, 90,  200, 50,  60, 70,  80, 250, 10});
    TiffCodecSetup s = MakeSetup(1, 3, 3, 8);
    s.PhotometricInterpretation = 6;
    s.YCbCrSubSamplingH = 2;
    s.YCbCrSubSamplingV = 2;
    s.RowsPerStrip = 4;
    // The extra byte after the units shows over-reading: a codec that fetched more than the 24
    // bytes it needs would move the final position past units.size().
    Reader r(units + Bytes({0xEE}), BaseReadWrite::LittleEndian);
    Codecs::InstallTiffCodec(&r.stream, s);
    ASSERT_NE(dynamic_cast<Codecs::TiffYCbCrCodec*>(r.stream.GetCodec().get()), nullptr);
    r.stream.GetCodec()->Reset();
    uint8_t rows[4][9];
    for (auto& row : rows)
        ASSERT_EQ(r.stream.ReadData(row, 9), 9);
    EXPECT_EQ(rows[0][0], 16);
    EXPECT_EQ(rows[0][1], 16);
    EXPECT_EQ(rows[0][2], 16);
    ExpectRgb(rows[0] + 3, 17, 128, 128);
    // The four luma values of a unit run left to right, then top to bottom: 16 and 17 belong to
    // row 0, 18 and 19 to row 1, and all four share one Cb and Cr.
    ExpectRgb(rows[1] + 0, 18, 128, 128);
    ExpectRgb(rows[0] + 6, 255, 128, 255); // R limited to 255
    // ExpectRgb tolerates one level, so this line demands the exact upper limit.
    EXPECT_EQ(rows[0][6], 255);
    ExpectRgb(rows[1] + 6, 255, 128, 255);
    ExpectRgb(rows[2] + 0, 100, 90, 200);
    ExpectRgb(rows[3] + 3, 130, 90, 200);
    // The second unit of a block row starts at column 2. Its luma 50 and 70 are visible, while 60
    // and 80 would fall in column 3, outside the width.
    ExpectRgb(rows[2] + 6, 50, 250, 10);
    ExpectRgb(rows[3] + 6, 70, 250, 10);
    // Exactly two block rows of units were consumed.
    EXPECT_EQ(r.stream.Pos(), units.size());
}

TEST(TiffCodecFramework, YCbCrShortDataGivesShortCount)
{
    TiffCodecSetup s = MakeSetup(1, 2, 3, 8);
    s.PhotometricInterpretation = 6;
    s.YCbCrSubSamplingH = 2;
    s.YCbCrSubSamplingV = 1;
    // A 2 x 1 unit takes 4 bytes, two luma values plus Cb and Cr. Five bytes hold one full unit
    // and a stray luma, so of the 12 bytes requested only the first row, 2 pixels x 3 bytes, is
    // delivered.
    Reader r(Bytes({1, 2, 128, 128, 3}), BaseReadWrite::LittleEndian);
    Codecs::InstallTiffCodec(&r.stream, s);
    r.stream.GetCodec()->Reset();
    uint8_t rows[12];
    EXPECT_EQ(r.stream.ReadData(rows, 12), 6);
}

TEST(TiffCodecFramework, FactoryPicksCodecByCompressionAndPhotometric)
{
    struct Case
    {
        uint32_t compression, photometric;
        const char* kind; // class name fragment expected in the dynamic type
    } cases[] = {
        {1, 2, "TiffCodec"},
        {1, 6, "TiffYCbCrCodec"},
        {8, 2, "TiffZipCodec"},
        {32946, 1, "TiffZipCodec"},
        {32773, 1, "TiffPackBitsCodec"},
        {2, 0, "TiffCCITTRLECodec"},
        {3, 0, "TiffCCITT_T4Codec"},
        {4, 0, "TiffCCITT_T6Codec"},
        {32771, 0, "TiffCCITTRLEWCodec"},
        {5, 2, "TiffLZWCodec"},
        {5, 6, "TiffLZWYCbCrCodec"},
        {6, 6, "TiffJpegCodec"},
        {7, 2, "TiffJpegCodec"},
        {32809, 0, "TiffThunderScanCodec"},
        {34676, 32844, "TiffSGILogCodec"},
        {34676, 32845, "TiffSGILog32Codec"},
        {34676, 2, "TiffSGILog32Codec"},
        {34677, 32845, "TiffSGILog24Codec"},
    };
    for (const auto& c : cases) {
        Reader r({}, BaseReadWrite::LittleEndian);
        TiffCodecSetup s = MakeSetup(c.compression, 8, 3);
        s.PhotometricInterpretation = c.photometric;
        Codecs::InstallTiffCodec(&r.stream, s);
        const auto& codec = *r.stream.GetCodec();
        // typeid on a reference to a polymorphic object names the dynamic type. The length in
        // front of the expected name keeps a longer class name with the same ending from matching.
        const std::string name = typeid(codec).name();
        // The mangled name ends with the class name and its length.
        const std::string expected = std::to_string(std::strlen(c.kind)) + c.kind + "E";
        // The length test has to come first: for a shorter name the unsigned subtraction would
        // wrap, and compare would throw for a position out of range.
        EXPECT_TRUE(name.size() >= expected.size() &&
                    name.compare(name.size() - expected.size(), expected.size(), expected) == 0)
            << c.compression << "/" << c.photometric << " gave " << name;
    }
    // JPEG whose JPEGTables is present but empty, without old-style lists:
    // the codec without tables (each block brings its own).
    {
        Reader r({}, BaseReadWrite::LittleEndian);
        TiffCodecSetup s = MakeSetup(7, 8);
        s.JPEGTables = QByteArray("");
        s.JPEGQTables = {};
        EXPECT_NO_THROW(Codecs::InstallTiffCodec(&r.stream, s));
    }
    Reader r({}, BaseReadWrite::LittleEndian);
    try {
        Codecs::InstallTiffCodec(&r.stream, MakeSetup(12345, 8));
        ADD_FAILURE() << "unknown compression accepted";
    } catch (const FileFormatError& e) {
        // The message must carry the refused number, so that a user can tell which compression the
        // file uses.
        EXPECT_TRUE(e.Message().contains("12345")) << e.Message().toStdString();
    }
}

} // namespace
