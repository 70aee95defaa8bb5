// Crafted PNG files, chunk by chunk: which chunks count and which are
// passed over, the colour model and profile a file gets, transparency
// keys and palette alpha, metadata, the raw CgBI stream, damaged data and
// truncation at every offset.
#include "PngTestSupport.h"

#include "cmm/ProfileRegistry.h"
#include "document/MetaData.h"
#include "fileformat/png/FileFormatPNG.h"
#include "fileformat/png/PngFileStruct.h"
#include "fileformat/png/PngZipCodec.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace PngTest;
using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelPlane;

namespace {

QByteArray Be(uint32_t v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char(v >> (24 - 8 * i));
    return b;
}

QByteArray Be16(uint16_t v) { return QByteArray(1, char(v >> 8)) + QByteArray(1, char(v)); }

// An 8 x 2 grey image with the samples 0, 32, ..., 224 in both rows.
std::vector<QByteArray> GrayRows()
{
    QByteArray r;
    for (int i = 0; i < 8; ++i)
        r.append(char(i * 32));
    return {r, r};
}

QByteArray GrayIdat() { return ZlibRows(GrayRows()); }

QByteArray Chrm(double wx, double wy, double rx, double ry, double gx, double gy, double bx, double by)
{
    QByteArray d;
    for (double v : {wx, wy, rx, ry, gx, gy, bx, by})
        d += Be(uint32_t(v * 100000 + 0.5));
    return d;
}

struct Loaded
{
    bool ok = false;
    QString error;
    PixelPlane plane;
    ProfilePtr profile;
    MetaDataPtr meta;
    Rgba rgba;
};

Loaded LoadIt(const QByteArray& png)
{
    Loaded l;
    l.ok = LoadBytes(png, l.plane, &l.error, &l.profile, &l.meta);
    if (l.ok)
        l.rgba = PlaneToRgba(l.plane);
    return l;
}

} // namespace

TEST(PngChunks, WhichChunksCount)
{
    const QByteArray idat = GrayIdat();
    // The same data with its zlib checksum changed.
    QByteArray badSum = idat;
    badSum[badSum.size() - 1] = char(badSum[badSum.size() - 1] ^ 0x21);
    const Chunk ihdr{"IHDR", Ihdr(8, 2, 8, 0)};
    struct Row
    {
        const char* what;
        std::vector<Chunk> chunks;
        const char* error; // "" = loads
    };
    const Row rows[] = {
        {"text before the header is passed over", {{"tEXt", "a\0b"}, ihdr, {"IDAT", idat}, {"IEND", {}}}, ""},
        {"a second header is ignored", {ihdr, {"IHDR", Ihdr(3, 3, 16, 6)}, {"IDAT", idat}, {"IEND", {}}}, ""},
        {"IDAT split into chunks, one of them empty",
         {ihdr, {"IDAT", idat.left(5)}, {"IDAT", {}}, {"IDAT", idat.mid(5)}, {"IEND", {}}},
         ""},
        {"chunks after IEND are never looked at",
         {ihdr, {"IDAT", idat}, {"IEND", {}}, {"IDAT", "garbage"}, {"IHDR", "x"}},
         ""},
        {"unknown chunks with bad CRCs are passed over",
         {ihdr, {"zzZz", "junk", true}, {"IDAT", idat}, {"IEND", {}}},
         ""},
        {"no IDAT", {ihdr, {"IEND", {}}}, "Missing 'IDAT' chunk!"},
        {"no IEND", {ihdr, {"IDAT", idat}}, "Missing 'IEND' chunk!"},
        {"IDAT split by another chunk",
         {ihdr, {"IDAT", idat.left(5)}, {"tEXt", "a\0b"}, {"IDAT", idat.mid(5)}, {"IEND", {}}},
         "IDAT chunks are not consecutive!"},
        {"header of the wrong length",
         {{"IHDR", Ihdr(8, 2, 8, 0) + "x"}, {"IDAT", idat}, {"IEND", {}}},
         "Damaged file! [IHDR] the chunk holds 14 bytes, not 13"},
        {"width zero", {{"IHDR", Ihdr(0, 2, 8, 0)}, {"IDAT", idat}, {"IEND", {}}}, "Image width is zero!"},
        {"height zero", {{"IHDR", Ihdr(8, 0, 8, 0)}, {"IDAT", idat}, {"IEND", {}}}, "Image height is zero!"},
        {"bit depth 3", {{"IHDR", Ihdr(8, 2, 3, 0)}, {"IDAT", idat}, {"IEND", {}}}, "Invalid bit depth!"},
        {"4-bit RGB", {{"IHDR", Ihdr(8, 2, 4, 2)}, {"IDAT", idat}, {"IEND", {}}}, "Invalid bit depth!"},
        {"colour type 5", {{"IHDR", Ihdr(8, 2, 8, 5)}, {"IDAT", idat}, {"IEND", {}}}, "Invalid color type!"},
        {"interlace 2", {{"IHDR", Ihdr(8, 2, 8, 0, 2)}, {"IDAT", idat}, {"IEND", {}}}, "Unknown interlace method!"},
        {"header CRC",
         {{"IHDR", Ihdr(8, 2, 8, 0), true}, {"IDAT", idat}, {"IEND", {}}},
         "CRC error! [IHDR] the stored CRC does not match the chunk"},
        {"IDAT CRC",
         {ihdr, {"IDAT", idat, true}, {"IEND", {}}},
         "CRC error! [IDAT 1 of 1] the stored CRC does not match the chunk"},
        {"second IDAT's CRC",
         {ihdr, {"IDAT", idat.left(5)}, {"IDAT", idat.mid(5), true}, {"IEND", {}}},
         "CRC error! [IDAT 2 of 2] the stored CRC does not match the chunk"},
        {"palette of 257 entries",
         {ihdr, {"PLTE", QByteArray(771, 'a')}, {"IDAT", idat}, {"IEND", {}}},
         "Invalid palette size!"},
        {"palette length not a multiple of 3",
         {ihdr, {"PLTE", QByteArray(7, 'a')}, {"IDAT", idat}, {"IEND", {}}},
         "CRC error! [PLTE] the stored CRC does not match the chunk"},
        {"iCCP with a compression method of 1",
         {ihdr, {"iCCP", QByteArray("name\0\1xx", 8)}, {"IDAT", idat}, {"IEND", {}}},
         "Unknown profile compression method!"},
        {"iCCP too short for its keyword",
         {ihdr, {"iCCP", "name"}, {"IDAT", idat}, {"IEND", {}}},
         "Damaged file! [iCCP] the profile name has no end or no compression method follows it"},
        {"no header at all", {{"IDAT", idat}, {"IEND", {}}}, "Read error! [Chunk at "},
        {"image data that is not zlib",
         {ihdr, {"IDAT", "not a zlib stream"}, {"IEND", {}}},
         "Damaged file! [IDAT 1 of 1] the image data does not inflate (incorrect header check)"},
        {"a wrong zlib checksum, in the second IDAT",
         {ihdr, {"IDAT", badSum.left(5)}, {"IDAT", badSum.mid(5)}, {"IEND", {}}},
         "Damaged file! [IDAT 2 of 2] the image data does not inflate (incorrect data check)"},
        {"image data cut short", {ihdr, {"IDAT", ZlibRows({GrayRows()[0]})}, {"IEND", {}}}, "Image data ends early!"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const Loaded l = LoadIt(BuildPng(r.chunks));
        if (!*r.error) {
            ASSERT_TRUE(l.ok) << l.error.toStdString();
            ASSERT_EQ(l.rgba.w, 8);
            EXPECT_EQ(l.rgba.px[4 * 3], 96u);
        } else {
            EXPECT_FALSE(l.ok);
            // A named part is checked in full; the last row checks only the
            // head of a text whose offset the builder decides.
            if (QByteArray(r.error).endsWith("at "))
                EXPECT_TRUE(l.error.startsWith(QString::fromLatin1(r.error))) << l.error.toStdString();
            else
                EXPECT_EQ(l.error, QString::fromLatin1(r.error));
        }
    }
}

TEST(PngChunks, ColourModelAndProfile)
{
    const QByteArray bw = QByteArray("\0\0\0\xff\xff\xff", 6);
    const QByteArray oneBit = ZlibRows({QByteArray(1, char(0x80))});
    const QByteArray eightBit = ZlibRows({QByteArray("\0\1\0\1\0\1\0\1", 8)});
    QByteArray iccBytes;
    {
        auto* r = Zorpa::DataStorage::cManagerCMM_Profile::Instance();
        iccBytes = r->FindProfile(r->GetWorkingProfile(kModelRGB))->IccBytes();
    }
    QByteArray zIcc;
    PngFileStruct::DeflateBuffer(iccBytes, zIcc);
    const QByteArray iccp = QByteArray("P\0\0", 3) + zIcc;
    const QByteArray srgbChrm = Chrm(0.3127, 0.3290, 0.64, 0.33, 0.30, 0.60, 0.15, 0.06);
    const QByteArray otherChrm = Chrm(0.3127, 0.3290, 0.68, 0.32, 0.265, 0.69, 0.15, 0.06);
    struct Row
    {
        const char* what;
        std::vector<Chunk> chunks;
        int model;
        bool missingProfile;
    };
    const Row rows[] = {
        {"1-bit black and white palette: grey",
         {{"IHDR", Ihdr(8, 1, 1, 3)}, {"PLTE", bw}, {"IDAT", oneBit}, {"IEND", {}}},
         kModelGray,
         true},
        {"8-bit palette with the same entries: RGB",
         {{"IHDR", Ihdr(8, 1, 8, 3)}, {"PLTE", bw}, {"IDAT", eightBit}, {"IEND", {}}},
         kModelRGB,
         true},
        {"grey palette with cHRM: RGB",
         {{"IHDR", Ihdr(8, 1, 1, 3)}, {"PLTE", bw}, {"cHRM", otherChrm}, {"IDAT", oneBit}, {"IEND", {}}},
         kModelRGB,
         false},
        {"grey palette with iCCP: RGB",
         {{"IHDR", Ihdr(8, 1, 1, 3)}, {"PLTE", bw}, {"iCCP", iccp}, {"IDAT", oneBit}, {"IEND", {}}},
         kModelRGB,
         false},
        {"grey palette with sRGB stays grey",
         {{"IHDR", Ihdr(8, 1, 1, 3)}, {"PLTE", bw}, {"sRGB", QByteArray(1, '\0')}, {"IDAT", oneBit}, {"IEND", {}}},
         kModelGray,
         true},
        {"cHRM of sRGB: no profile",
         {{"IHDR", Ihdr(1, 1, 8, 2)}, {"cHRM", srgbChrm}, {"IDAT", ZlibRows({"abc"})}, {"IEND", {}}},
         kModelRGB,
         true},
        {"other primaries: a profile of its own",
         {{"IHDR", Ihdr(1, 1, 8, 2)}, {"cHRM", otherChrm}, {"IDAT", ZlibRows({"abc"})}, {"IEND", {}}},
         kModelRGB,
         false},
        {"sRGB chunk in an RGB image",
         {{"IHDR", Ihdr(1, 1, 8, 2)}, {"sRGB", QByteArray(1, '\0')}, {"IDAT", ZlibRows({"abc"})}, {"IEND", {}}},
         kModelRGB,
         false},
        {"grey image with a non-sRGB cHRM: the RGB profile is replaced, not missing",
         {{"IHDR", Ihdr(8, 2, 8, 0)}, {"cHRM", otherChrm}, {"IDAT", GrayIdat()}, {"IEND", {}}},
         kModelGray,
         false},
        {"iCCP with a bad CRC is passed over",
         {{"IHDR", Ihdr(1, 1, 8, 2)}, {"iCCP", iccp, true}, {"IDAT", ZlibRows({"abc"})}, {"IEND", {}}},
         kModelRGB,
         true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const Loaded l = LoadIt(BuildPng(r.chunks));
        ASSERT_TRUE(l.ok) << l.error.toStdString();
        EXPECT_EQ(l.plane.GetChannelMask(Zorpa::DataStorage::kColorChannelsMask),
                  r.model == kModelGray ? Zorpa::DataStorage::kColorsGray : Zorpa::DataStorage::kColorsRGB);
        ASSERT_TRUE(l.profile);
        EXPECT_EQ(Zorpa::DataStorage::cManagerCMM_Profile::ModelOfProfile(l.profile.get()), r.model);
        EXPECT_EQ(l.meta->GetSection("/TMP/FileHints")->GetValue("MissingProfile").toBool(), r.missingProfile);
    }
    // The 1-bit grey palette: 0x80 is one white pixel and seven black ones.
    const Loaded l = LoadIt(BuildPng(rows[0].chunks));
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.rgba.px[0], 255u);
    EXPECT_EQ(l.rgba.px[4], 0u);
}

// The profile chunk is inflated no further than the size the profile's
// header states: a chunk of a few kilobytes that inflates to megabytes is
// refused after its first piece, not after the reader's whole limit.
TEST(PngChunks, ProfileStreamStopsAtItsStatedSize)
{
    auto* r = Zorpa::DataStorage::cManagerCMM_Profile::Instance();
    const QByteArray icc = r->FindProfile(r->GetWorkingProfile(kModelRGB))->IccBytes();
    QByteArray tooShort = icc;
    tooShort.replace(0, 4, Be(100));
    const struct
    {
        const char* what;
        QByteArray inflated;
        bool ok;
    } rows[] = {
        {"a profile of its stated size", icc, true},
        {"a profile followed by a megabyte more than it states", icc + QByteArray(1 << 20, '\0'), false},
        {"a megabyte of zeros: a stated size of 0", QByteArray(1 << 20, '\0'), false},
        {"a stated size below the header's 128 bytes", tooShort, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QByteArray z, out;
        ASSERT_TRUE(PngFileStruct::DeflateBuffer(row.inflated, z));
        EXPECT_EQ(PngFileStruct::InflateBuffer(z, false, out, int64_t(64) << 20, true), row.ok);
        EXPECT_EQ(out, row.ok ? row.inflated : QByteArray());
        // Without the header rule the same stream inflates whole.
        EXPECT_TRUE(PngFileStruct::InflateBuffer(z, false, out, int64_t(64) << 20));
    }
}

TEST(PngChunks, TransparencyKeysAndPaletteAlpha)
{
    struct Row
    {
        const char* what;
        std::vector<Chunk> chunks;
        std::vector<uint32_t> alpha;  // per pixel
        std::vector<uint32_t> colour; // first channel per pixel
    };
    // 2-bit grey samples 0, 1, 2, 3 in one byte.
    const QByteArray twoBit = ZlibRows({QByteArray(1, char(0x1B))});
    const Row rows[] = {
        {"2-bit grey key 2",
         {{"IHDR", Ihdr(4, 1, 2, 0)}, {"tRNS", Be16(2)}, {"IDAT", twoBit}, {"IEND", {}}},
         {255, 255, 0, 255},
         {0, 85, 170, 255}},
        {"key with a bad CRC is ignored",
         {{"IHDR", Ihdr(4, 1, 2, 0)}, {"tRNS", Be16(2), true}, {"IDAT", twoBit}, {"IEND", {}}},
         {255, 255, 255, 255},
         {0, 85, 170, 255}},
        {"grey key of 6 bytes is ignored",
         {{"IHDR", Ihdr(4, 1, 2, 0)}, {"tRNS", Be16(2) + Be16(2) + Be16(2)}, {"IDAT", twoBit}, {"IEND", {}}},
         {255, 255, 255, 255},
         {0, 85, 170, 255}},
        {"RGB key with a background: transparent, colour kept",
         {{"IHDR", Ihdr(2, 1, 8, 2)},
          {"tRNS", Be16(10) + Be16(20) + Be16(30)},
          {"bKGD", Be16(200) + Be16(0) + Be16(0)},
          {"IDAT", ZlibRows({QByteArray("\x0a\x14\x1e\x0a\x14\x1f", 6)})},
          {"IEND", {}}},
         {0, 255},
         {10, 10}},
        {"palette alpha shorter than the palette",
         {{"IHDR", Ihdr(3, 1, 8, 3)},
          {"PLTE", QByteArray("\x10\x10\x10\x20\x20\x21\x30\x30\x31", 9)},
          {"tRNS", QByteArray("\x40", 1)},
          {"IDAT", ZlibRows({QByteArray("\0\1\2", 3)})},
          {"IEND", {}}},
         {64, 255, 255},
         {16, 32, 48}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const Loaded l = LoadIt(BuildPng(r.chunks));
        ASSERT_TRUE(l.ok) << l.error.toStdString();
        ASSERT_EQ(size_t(l.rgba.w), r.alpha.size());
        for (size_t i = 0; i < r.alpha.size(); ++i) {
            EXPECT_EQ(l.rgba.px[i * 4 + 3], r.alpha[i]) << "pixel " << i;
            EXPECT_EQ(l.rgba.px[i * 4], r.colour[i]) << "pixel " << i;
        }
    }
    // Without any transparency the plane still has an alpha channel, opaque.
    const Loaded g = LoadIt(BuildPng(
        {{"IHDR", Ihdr(8, 2, 16, 0)}, {"IDAT", ZlibRows({QByteArray(16, 'x'), QByteArray(16, 'y')})}, {"IEND", {}}}));
    ASSERT_TRUE(g.ok);
    EXPECT_TRUE(g.plane.HasChannel(13));
    EXPECT_EQ(g.rgba.maxval, 65535);
    EXPECT_EQ(g.rgba.px[3], 65535u);
}

TEST(PngChunks, ResolutionDateAndSizeMetadata)
{
    struct Row
    {
        const char* what;
        QByteArray phys;
        double expected;
    };
    const Row rows[] = {
        {"2835 per metre", Be(2835) + Be(2835) + QByteArray(1, '\1'), 2835 * 0.0254},
        {"unit 0 is ignored", Be(2835) + Be(2835) + QByteArray(1, '\0'), 72.0},
        {"zero is ignored", Be(0) + Be(2835) + QByteArray(1, '\1'), 72.0},
        {"no pHYs", QByteArray(), 72.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        std::vector<Chunk> chunks{{"IHDR", Ihdr(8, 2, 8, 0)}};
        if (!r.phys.isEmpty())
            chunks.push_back({"pHYs", r.phys});
        chunks.push_back({"IDAT", GrayIdat()});
        chunks.push_back({"IEND", {}});
        const Loaded l = LoadIt(BuildPng(chunks));
        ASSERT_TRUE(l.ok);
        const auto& std = l.meta->GetSection("/STD");
        EXPECT_NEAR(std->GetValue("XResolution").toDouble(), r.expected, 1e-9);
        EXPECT_EQ(std->GetValue("ResolutionUnit").toInt(), 2);
        EXPECT_EQ(std->GetValue("Width").toUInt(), 8u);
        EXPECT_EQ(std->GetValue("Height").toUInt(), 2u);
        EXPECT_EQ(l.meta->GetSection("/TMP/FileHints")->GetValue("FileFormat").toString(), QStringLiteral("PNG"));
    }
    auto time = [](int second) { return Be16(2024) + QByteArray("\x02\x1d\x17\x3b", 4) + QByteArray(1, char(second)); };
    const Loaded ok =
        LoadIt(BuildPng({{"IHDR", Ihdr(8, 2, 8, 0)}, {"tIME", time(30)}, {"IDAT", GrayIdat()}, {"IEND", {}}}));
    ASSERT_TRUE(ok.ok);
    const QDateTime expected(QDate(2024, 2, 29), QTime(23, 59, 30), Qt::UTC);
    EXPECT_EQ(ok.meta->GetSection("/TMP/IFD0")->GetValue("DateTime").toDateTime(), expected);
    const Loaded leap =
        LoadIt(BuildPng({{"IHDR", Ihdr(8, 2, 8, 0)}, {"tIME", time(60)}, {"IDAT", GrayIdat()}, {"IEND", {}}}));
    ASSERT_TRUE(leap.ok);
    EXPECT_FALSE(leap.meta->HasSection("/TMP/IFD0") && leap.meta->GetSection("/TMP/IFD0")->HasValue("DateTime"));
}

TEST(PngChunks, CgbiStreamsAreRawDeflateWithBlueAndRedExchanged)
{
    const QByteArray bgra("\x10\x20\x30\x40\x50\x60\x70\x80", 8);
    for (bool before : {true, false}) {
        std::vector<Chunk> chunks;
        if (before)
            chunks.push_back({"CgBI", QByteArray(4, '\0')});
        chunks.push_back({"IHDR", Ihdr(2, 1, 8, 6)});
        if (!before)
            chunks.push_back({"CgBI", QByteArray(4, '\0')});
        chunks.push_back({"IDAT", ZlibRows({bgra}, true)});
        chunks.push_back({"IEND", {}});
        const Loaded l = LoadIt(BuildPng(chunks));
        ASSERT_TRUE(l.ok) << l.error.toStdString();
        const std::vector<uint32_t> rgba = {0x30, 0x20, 0x10, 0x40, 0x70, 0x60, 0x50, 0x80};
        EXPECT_EQ(l.rgba.px, rgba);
    }
    const Loaded plain = LoadIt(BuildPng({{"IHDR", Ihdr(2, 1, 8, 6)}, {"IDAT", ZlibRows({bgra}, true)}, {"IEND", {}}}));
    EXPECT_FALSE(plain.ok);
    EXPECT_FALSE(plain.error.isEmpty());
}

TEST(PngChunks, FilterTypesAboveFourReadAsNone)
{
    QByteArray stream;
    stream.append(char(7)).append("\x05\x06\x07\x08", 4);
    const Loaded l = LoadIt(BuildPng({{"IHDR", Ihdr(4, 1, 8, 0)}, {"IDAT", Zlib(stream)}, {"IEND", {}}}));
    ASSERT_TRUE(l.ok) << l.error.toStdString();
    EXPECT_EQ(l.rgba.px[4 * 3], 8u);
}

TEST(PngChunks, TruncationAndDamageAtEveryOffsetNeverCrash)
{
    QByteArray good;
    ASSERT_TRUE(SaveBytes(MakePlane(21, 13, false, true, false, 3), SaveSettings{8, 6, true, true, true, true}, good));
    PixelPlane full;
    ASSERT_TRUE(LoadBytes(good, full));
    // A file cut before its end chunk never loads; one cut inside the end
    // chunk's CRC still has all it needs.
    for (int cut = 0; cut < good.size(); ++cut) {
        PixelPlane plane;
        QString error;
        const bool ok = LoadBytes(good.left(cut), plane, &error);
        EXPECT_EQ(ok, cut >= good.size() - 4) << "cut at " << cut << ": " << error.toStdString();
        if (!ok) {
            EXPECT_FALSE(error.isEmpty()) << "cut at " << cut;
        }
    }
    // Flipped bytes: every one inside a checked chunk fails the CRC, the
    // rest loads or fails cleanly.
    for (int at = 8; at < good.size(); at += 7) {
        QByteArray bad = good;
        bad[at] = char(bad[at] ^ 0x24);
        PixelPlane plane;
        QString error;
        if (!LoadBytes(bad, plane, &error)) {
            EXPECT_FALSE(error.isEmpty()) << "byte " << at;
        }
    }
}

TEST(PngChunks, RowReadsReconstructAgainstThePreviousRow)
{
    // Two 8-bit RGB rows of two pixels: Sub, then Up; then two 16-bit grey
    // rows: None, then Average.
    QByteArray stream;
    stream.append(char(1)).append(QByteArray("\x0a\x14\x1e\x01\x02\x03", 6));
    stream.append(char(2)).append(QByteArray("\x01\x01\x01\x01\x01\x01", 6));
    QByteArray png = BuildPng({{"IHDR", Ihdr(2, 2, 8, 2)}, {"IDAT", Zlib(stream)}, {"IEND", {}}});
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::ReadOnly);
        PngFileStruct s(&buffer);
        s.ReadChunkIndex();
        s.SetCodec(std::make_shared<Codecs::PngZipCodec>(&s, s.samplesPerPixel, false, -1));
        uint8_t row[6] = {};
        ASSERT_TRUE(s.ReadRow(row, 6));
        EXPECT_EQ(QByteArray(reinterpret_cast<char*>(row), 6), QByteArray("\x0a\x14\x1e\x0b\x16\x21", 6));
        ASSERT_TRUE(s.ReadRow(row, 6));
        EXPECT_EQ(QByteArray(reinterpret_cast<char*>(row), 6), QByteArray("\x0b\x15\x1f\x0c\x17\x22", 6));
        EXPECT_FALSE(s.ReadRow(row, 6)) << "the data has ended";
    }
    QByteArray wide;
    wide.append(char(0)).append(QByteArray("\x01\x00\x02\x00", 4));
    wide.append(char(3)).append(QByteArray("\x00\x10\x00\x10", 4));
    png = BuildPng({{"IHDR", Ihdr(2, 2, 16, 0)}, {"IDAT", Zlib(wide)}, {"IEND", {}}});
    QBuffer buffer(&png);
    buffer.open(QIODevice::ReadOnly);
    PngFileStruct s(&buffer);
    s.ReadChunkIndex();
    s.SetCodec(std::make_shared<Codecs::PngZipCodec>(&s, s.samplesPerPixel, false, -1));
    uint16_t row[2] = {};
    ASSERT_TRUE(s.ReadRow16(row, 2));
    EXPECT_EQ(row[0], 0x0100);
    EXPECT_EQ(row[1], 0x0200);
    ASSERT_TRUE(s.ReadRow16(row, 2));
    // Average on file-order bytes with a distance of 2: first sample
    // 0x01 / 2 = 0, 0x00 + 0x10; second sample (0x00 + 0x02) / 2 + 0 and
    // (0x10 + 0x00) / 2 + 0x10.
    EXPECT_EQ(row[0], 0x0010);
    EXPECT_EQ(row[1], 0x0118);
}
