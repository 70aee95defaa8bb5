// ThunderScan and SGI log-luminance codecs. ThunderScan rows equal the peer
// library's uncompressed rows. For the SGI codecs the peer's uncompressed
// copy holds the decoded log luminance and u'v' as 16-bit numbers; the
// display values they stand for are computed here in double precision and
// compared with ours. Hand-made rows cover the run lengths and the special
// values.
#include "fileformat/FileFormatError.h"
#include "fileformat/io/BaseReadWrite.h"
#include "fileformat/tiff/codecs/TiffRareCodecs.h"
#include "io/IoTestSupport.h"
#include "tiff/codecs/TiffCodecTestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace Zorpa::Document::FileFormat;
using Codecs::TiffCodecSetup;
using ZorpaTest::Bytes;
namespace T = ZorpaTest::Tiff;

namespace {

// Decodes every strip of a file through the 16-bit read.
bool Decode16(const QByteArray& file, const T::MiniTiff& t, std::vector<uint16_t>& out)
{
    QByteArray copy = file;
    QBuffer device(&copy);
    device.open(QIODevice::ReadOnly);
    BaseReadWrite stream(&device, t.bigEndian ? BaseReadWrite::BigEndian : BaseReadWrite::LittleEndian);
    const TiffCodecSetup setup = T::SetupOf(t);
    Codecs::InstallTiffCodec(&stream, setup);
    const int rowValues = int(t.Width() * setup.SamplesPerPixel);
    out.assign(size_t(rowValues) * t.Height(), 0);
    const uint32_t rps = setup.RowsPerStrip ? setup.RowsPerStrip : t.Height();
    const auto& offsets = t.List(273);
    for (uint32_t y = 0; y < t.Height(); ++y) {
        if (y % rps == 0) {
            stream.Seek(int64_t(offsets.at(y / rps)));
            stream.GetCodec()->Reset();
        }
        if (stream.ReadUInt16Data(out.data() + size_t(y) * rowValues, rowValues) != rowValues)
            return false;
    }
    return true;
}

double Display(double value)
{
    if (!(value > 0))
        return 0;
    return std::min(std::sqrt(value) * 65535.0, 65535.0);
}

TEST(TiffSGILog, CorpusFilesAgreeWithPeerLuminanceAndChromaticity)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString corpus = ZorpaTest::CorpusDir();
    for (const char* name : {"/image-tiff/libtiffpic/off_l16.tif", "/image-tiff/libtiffpic/off_luv32.tif",
                             "/image-tiff/libtiffpic/off_luv24.tif", "/libtiff/logluv-3c-16b.tiff"}) {
        const QByteArray file = T::ReadFile(corpus + name);
        const T::MiniTiff t = T::ParseTiff(file);
        std::vector<uint16_t> ours;
        ASSERT_TRUE(Decode16(file, t, ours)) << name;
        // The peer's 16-bit copy: log luminance L (Y = 2^((L + 0.5) / 256 - 64))
        // and u', v' times 32768.
        T::MiniTiff peerTags;
        const QByteArray peer = T::PeerUncompressed(corpus + name, dir, &peerTags);
        ASSERT_EQ(size_t(peer.size()), ours.size() * 2) << name;
        const auto* p = reinterpret_cast<const int16_t*>(peer.constData());
        const bool gray = t.Get(262, 0) == 32844;
        double worst = 0;
        const size_t pixels = gray ? ours.size() : ours.size() / 3;
        for (size_t i = 0; i < pixels; ++i) {
            const int l = gray ? p[i] : p[i * 3];
            const double y = l <= 0 ? 0.0 : std::exp2((l + 0.5) / 256.0 - 64.0);
            if (gray) {
                worst = std::max(worst, std::fabs(Display(y) - ours[i]));
                continue;
            }
            const double u = (p[i * 3 + 1] + 0.5) / 32768.0, v = (p[i * 3 + 2] + 0.5) / 32768.0;
            const double s = 1.0 / (6 * u - 16 * v + 12), x = 9 * u * s, yy = 4 * v * s;
            const double X = y > 0 ? x / yy * y : 0, Z = y > 0 ? (1 - x - yy) / yy * y : 0;
            const double rgb[3] = {2.690 * X - 1.276 * y - 0.414 * Z, -1.022 * X + 1.978 * y + 0.044 * Z,
                                   0.061 * X - 0.224 * y + 1.163 * Z};
            for (int k = 0; k < 3; ++k)
                worst = std::max(worst, std::fabs(Display(rgb[k]) - ours[i * 3 + k]));
        }
        // u'v' as 16-bit numbers and the 24-bit format's coarser luminance
        // step leave a few hundredths of a percent.
        EXPECT_LE(worst, 0.005 * 65535) << name;
    }
}

uint16_t ReadOne16(uint32_t compression, uint32_t photometric, const QByteArray& data, int width = 1, int samples = 1,
                   std::vector<uint16_t>* all = nullptr)
{
    QByteArray copy = data;
    QBuffer device(&copy);
    device.open(QIODevice::ReadOnly);
    BaseReadWrite stream(&device, BaseReadWrite::BigEndian);
    TiffCodecSetup s;
    s.Compression = compression;
    s.PhotometricInterpretation = photometric;
    s.ImageWidth = uint32_t(width);
    s.SamplesPerPixel = uint32_t(samples);
    s.BitsPerSample = 16;
    s.RowsPerStrip = 1;
    Codecs::InstallTiffCodec(&stream, s);
    stream.GetCodec()->Reset();
    std::vector<uint16_t> v(size_t(width * samples), 0xBEEF);
    const int got = stream.ReadUInt16Data(v.data(), width * samples);
    if (all)
        *all = v;
    return got == width * samples ? v[0] : 0xDEAD;
}

TEST(TiffSGILog, LogLSpecialValuesAndRuns)
{
    // Two byte planes of one value each: literal runs of one byte.
    auto logl = [](int p) { return ReadOne16(34676, 32844, Bytes({1, (p >> 8) & 0xFF, 1, p & 0xFF})); };
    EXPECT_EQ(logl(0x0000), 0);
    EXPECT_EQ(logl(0x8000), 0);
    EXPECT_EQ(logl(0x8000 | 16384), 0) << "negative luminance";
    EXPECT_EQ(logl(16384), 65535) << "Y = 1 limited";
    EXPECT_NEAR(logl(16384 - 512), 65535 * std::sqrt(std::exp2(15872.5 / 256 - 64)), 1) << "Y near 1/4";
    // Run byte 128 repeats the next byte twice, 255 repeats it 129 times.
    std::vector<uint16_t> row;
    ReadOne16(34676, 32844, Bytes({128, 0x40, 0, 0x00, 0x40, 0x3E, 0x00}), 2, 1, &row);
    EXPECT_EQ(row[0], 65535);
    EXPECT_EQ(row[1], 65535);
    ReadOne16(34676, 32844, Bytes({255, 0x3F, 255, 0x00}), 129, 1, &row);
    EXPECT_EQ(row[128], Codecs::Detail::LogLToGray16(0x3F00));
}

TEST(TiffSGILog, LogLuv24SpecialCells)
{
    std::vector<uint16_t> rgb;
    // Luminance 0: black whatever the cell.
    ReadOne16(34677, 32845, Bytes({0x00, 0x12, 0x34}), 1, 3, &rgb);
    EXPECT_EQ(rgb, (std::vector<uint16_t>{0, 0, 0}));
    // A cell index past the table gives the neutral u'v' (4/19, 9/19): equal
    // X, Y, Z, so grey for the fixed primaries up to their rounding.
    ReadOne16(34677, 32845, Bytes({0x80, 0x3F, 0xFF}), 1, 3, &rgb);
    EXPECT_NEAR(rgb[0], rgb[1], 0.01 * rgb[1]);
    EXPECT_NEAR(rgb[2], rgb[1], 0.01 * rgb[1]);
    double u, v;
    Codecs::Detail::LogLuvCell(0, u, v);
    EXPECT_NEAR(u, 0.247663 + 0.00175, 1e-6);
    EXPECT_NEAR(v, 0.01694 + 0.00175, 1e-6);
    Codecs::Detail::LogLuvCell(16288, u, v);
    EXPECT_NEAR(u, 0.023659 + 20.5 * 0.0035, 1e-6);
    EXPECT_NEAR(v, 0.01694 + 162.5 * 0.0035, 1e-6);
}

// The corpus file's last strip ends early (the peer stops there too); the
// rows before it equal the peer's rendering (4-bit, white is 0). Where a row
// ends with a run that reaches the row's end we write the run's pixels and
// the peer leaves whatever its buffer held, so the last 63 pixels of a row
// (the longest run) are left out; CodeCases checks row ends.
TEST(TiffThunderScan, CorpusFileDecodesToPeerRows)
{
    const QString corpus = ZorpaTest::CorpusDir();
    const QByteArray file = T::ReadFile(corpus + "/image-tiff/libtiffpic/text.tif");
    const T::MiniTiff t = T::ParseTiff(file);
    QByteArray image;
    T::DecodeAll(file, t, image, T::RowBytes(t));
    QImage ref(corpus + "/generated/tiff-refs-libtiff/text.tiff2rgba.png");
    ASSERT_FALSE(ref.isNull());
    ref = ref.convertToFormat(QImage::Format_Grayscale8);
    const int rows = 320;
    int differing = 0;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < int(t.Width()); ++x) {
            const int nibble = (uint8_t(image[int(y * T::RowBytes(t) + x / 2)]) >> (x % 2 ? 0 : 4)) & 15;
            if (x < int(t.Width()) - 63 && 255 - nibble * 17 != ref.constScanLine(y)[x])
                ++differing;
        }
    EXPECT_EQ(differing, 0);
}

QByteArray ThunderRow(const QByteArray& codes, int width)
{
    QByteArray copy = codes;
    QBuffer device(&copy);
    device.open(QIODevice::ReadOnly);
    BaseReadWrite stream(&device, BaseReadWrite::LittleEndian);
    TiffCodecSetup s;
    s.Compression = 32809;
    s.ImageWidth = uint32_t(width);
    s.BitsPerSample = 4;
    s.RowsPerStrip = 1;
    Codecs::InstallTiffCodec(&stream, s);
    stream.GetCodec()->Reset();
    QByteArray row((width + 1) / 2, char(0x77));
    if (stream.ReadData(row.data(), row.size()) != row.size())
        return "short";
    return row;
}

TEST(TiffThunderScan, CodeCases)
{
    struct Case
    {
        const char* name;
        QByteArray codes;
        int width;
        QByteArray row;
    } cases[] = {
        {"raw pixels", Bytes({0xC3, 0xC9, 0xCF}), 3, Bytes({0x39, 0xF0})},
        {"run of the last pixel", Bytes({0xC5, 0xC5, 0x02, 0xC3}), 5, Bytes({0x55, 0x55, 0x30})},
        {"odd run keeps the current byte", Bytes({0xC5, 0x02, 0xC1}), 4, Bytes({0x55, 0x51})},
        {"run of 0 at an odd count completes the byte only", Bytes({0xC5, 0x00, 0xC2}), 2, Bytes({0x55})},
        {"2-bit deltas -1, +1, +1", Bytes({0xC5, 0x75}), 4, Bytes({0x54, 0x56})},
        {"2-bit code 2 sets no pixel", Bytes({0xC5, 0x6A, 0xC7}), 2, Bytes({0x57})},
        {"3-bit deltas", Bytes({0xC5, 0x80 | (3 << 3) | 5}), 3, Bytes({0x58, 0x50})},
        {"run reaching past the row end fills the row", Bytes({0xC5, 0x3F}), 4, Bytes({0x55, 0x55})},
        {"odd part of a run at the row end", Bytes({0xC5, 0xC5, 0x3F}), 5, Bytes({0x55, 0x55, 0x50})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThunderRow(c.codes, c.width), c.row) << c.name;
    EXPECT_EQ(ThunderRow(Bytes({0xC5}), 4), QByteArray("short")) << "data ends inside the row";
}

} // namespace
