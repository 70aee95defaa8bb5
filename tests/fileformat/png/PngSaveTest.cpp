// Saving PNG files: every combination of grey or RGB, alpha, 8 or 16 bits
// and interlacing passes pngcheck and reloads through libpng (netpbm) and
// through our reader to the saved samples; interlaced and plain saves hold
// the same pixels. Then the file's structure: chunk order, IDAT sizes, the
// end chunk, resolution and profile chunks, the filters chosen, and saves
// that fail (refused writes, cancel) without crashing.
#include "PngTestSupport.h"

#include "cmm/ProfileRegistry.h"
#include "datastorage/Progress.h"
#include "document/MetaData.h"
#include "fileformat/io/BaseReadWrite.h"
#include "fileformat/png/FileFormatPNG.h"
#include "fileformat/png/FileSaveOptionsPNG.h"
#include "fileformat/png/PngFileStruct.h"
#include "fileformat/png/PngRowFilters.h"
#include "fileformat/png/PngZipCodec.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace PngTest;
using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelPlane;

namespace {

// Filled by position in the brace lists below, so swapping two of the bool fields would change the
// cases without a compile error.
struct SaveCase
{
    bool gray, alpha, sixteen, interlaced;
    int w, h;
};

// Keeps only the colour channels of an RGBA image and makes it opaque.
Rgba Opaque(Rgba img)
{
    // Alpha is every fourth sample, starting at index 3. The colours are not blended with it, and
    // the image is a copy, so the caller's stays as it was.
    for (size_t i = 3; i < img.px.size(); i += 4)
        img.px[i] = uint32_t(img.maxval);
    return img;
}

// Reads four bytes, highest first: 00 00 2E 23 gives 11811. The caller must make sure that at + 4
// does not pass the end. The bytes go through uint8_t because a signed char of 0x80 or more would
// spread its sign into the upper bits.
uint32_t Be32(const QByteArray& d, int at)
{
    const auto* p = reinterpret_cast<const uint8_t*>(d.constData()) + at;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// A device that accepts `limit` bytes and then refuses every write.
class RefusingDevice : public QIODevice
{
public:
    explicit RefusingDevice(qint64 limit) : m_limit(limit) { open(QIODevice::WriteOnly); }
    qint64 written = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // A write is taken whole or refused whole, and a refused one does not count. With a limit of
    // 16 and 10 bytes written, 8 more are refused, yet a later write of 6 would still fit.
    qint64 writeData(const char*, qint64 n) override
    {
        if (written + n > m_limit)
            return -1;
        written += n;
        return n;
    }

private:
    qint64 m_limit;
};

} // namespace

TEST(PngSave, EveryLayoutPassesPngcheckAndReloadsThroughLibpng)
{
    const QString pngcheck = Tool("pngcheck");
    // Sixteen layouts at 70 x 67, where neither side is a multiple of 8 and the interlace pattern
    // is cut off at both edges, then six small interlaced RGBA sizes.
    std::vector<SaveCase> cases;
    for (bool gray : {true, false})
        for (bool alpha : {false, true})
            for (bool sixteen : {false, true})
                for (bool interlaced : {false, true})
                    cases.push_back({gray, alpha, sixteen, interlaced, 70, 67});
    // Sizes where Adam7 passes are empty or hold one pixel.
    for (auto [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {1, 9}, {9, 1}, {2, 2}, {5, 3}, {13, 7}})
        cases.push_back({false, true, false, true, w, h});
    int n = 0;
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.gray ? "gray" : "rgb") << (c.alpha ? "+alpha " : " ")
                                        << (c.sixteen ? 16 : 8) << (c.interlaced ? " interlaced " : " plain ") << c.w
                                        << "x" << c.h);
        const PixelPlane source = MakePlane(c.w, c.h, c.gray, c.alpha, c.sixteen, uint32_t(c.w * 31 + c.h));
        SaveSettings s;
        s.bitDepth = c.sixteen ? 16 : 8;
        s.interlaced = c.interlaced;
        QByteArray bytes;
        QString error;
        ASSERT_TRUE(SaveBytes(source, s, bytes, &error)) << error.toStdString();
        const QString path = TempPath(QStringLiteral("save%1.png").arg(n++));
        // pngcheck and the libpng decoder take a path, while our reader gets the same bytes from
        // memory further down.
        ASSERT_TRUE(WriteFile(path, bytes));

        QByteArray report;
        EXPECT_TRUE(PngTest::Run(pngcheck, {"-v", path}, &report)) << report.toStdString();
        EXPECT_TRUE(report.contains("No errors detected")) << report.toStdString();
        // The leading comma matters: "interlaced" alone is also found inside "non-interlaced", and
        // the check would pass for a plain file.
        EXPECT_TRUE(report.contains(c.interlaced ? ", interlaced" : ", non-interlaced")) << report.toStdString();

        const Rgba expected = PlaneToRgba(source);
        EXPECT_EQ(Differ(LibpngDecode(path), expected), "");
        PixelPlane back;
        ASSERT_TRUE(LoadBytes(bytes, back, &error)) << error.toStdString();
        EXPECT_EQ(Differ(PlaneToRgba(back), expected), "");
        // Rgba holds four samples a pixel whatever the layout, so the comparisons above cannot
        // tell grey from RGB; the channel mask can.
        EXPECT_EQ(back.GetChannelMask(Zorpa::DataStorage::kColorChannelsMask),
                  c.gray ? Zorpa::DataStorage::kColorsGray : Zorpa::DataStorage::kColorsRGB);
    }
}

TEST(PngSave, InterlacedAndPlainSavesHoldTheSamePixels)
{
    for (bool sixteen : {false, true}) {
        const PixelPlane source = MakePlane(123, 77, false, true, sixteen, 7);
        SaveSettings s;
        s.bitDepth = sixteen ? 16 : 8;
        QByteArray plain, interlaced;
        ASSERT_TRUE(SaveBytes(source, s, plain));
        s.interlaced = true;
        ASSERT_TRUE(SaveBytes(source, s, interlaced));
        // Without this, a save that ignored the interlaced setting would pass, since the
        // comparisons below would then look at one layout twice.
        EXPECT_NE(plain, interlaced);
        const QString a = TempPath("plain.png"), b = TempPath("adam7.png");
        ASSERT_TRUE(WriteFile(a, plain) && WriteFile(b, interlaced));
        EXPECT_EQ(Differ(LibpngDecode(a), LibpngDecode(b)), "");
        PixelPlane pa, pb;
        ASSERT_TRUE(LoadBytes(plain, pa) && LoadBytes(interlaced, pb));
        EXPECT_EQ(Differ(PlaneToRgba(pa), PlaneToRgba(pb)), "");
    }
}

TEST(PngSave, TransparencyNotKeptWritesTheColourTypeWithoutAlpha)
{
    const PixelPlane source = MakePlane(40, 30, false, true, true, 3);
    SaveSettings s;
    s.bitDepth = 16;
    QByteArray kept, dropped;
    ASSERT_TRUE(SaveBytes(source, s, kept));
    s.keepAlpha = false;
    ASSERT_TRUE(SaveBytes(source, s, dropped));
    // The signature takes 8 bytes and the chunk's length and type 8 more, so IHDR's data starts at
    // 16. Width and height fill 16 to 23, the bit depth is at 24 and the colour type at 25: 6 is
    // RGB with alpha, 2 is RGB.
    EXPECT_EQ(int(kept[25]), 6);  // colour type in IHDR
    EXPECT_EQ(int(kept[24]), 16); // bit depth
    EXPECT_EQ(int(dropped[25]), 2);
    PixelPlane back;
    ASSERT_TRUE(LoadBytes(dropped, back));
    // Dropping alpha must leave the colour samples unchanged, so the expected image is the source
    // with only its alpha set to the maximum.
    EXPECT_EQ(Differ(PlaneToRgba(back), Opaque(PlaneToRgba(source))), "");
}

TEST(PngSave, ChunkOrderIdatSizesAndEndChunk)
{
    // Noise does not compress, so the data spans several IDAT chunks.
    const PixelPlane source = MakePlane(300, 200, false, true, true, 11);
    SaveSettings s;
    s.bitDepth = 16;
    QByteArray bytes;
    ASSERT_TRUE(SaveBytes(source, s, bytes));
    const auto chunks = ListChunks(bytes);
    QList<QByteArray> order;
    // Runs of one type are folded into a single entry. Any number of consecutive IDAT chunks gives
    // one, while an IDAT after some other chunk would show up a second time and fail the
    // comparison.
    for (const auto& c : chunks)
        if (order.isEmpty() || order.back() != c.first)
            order << c.first;
    EXPECT_EQ(order, (QList<QByteArray>{"IHDR", "tIME", "tEXt", "pHYs", "iCCP", "IDAT", "IEND"}));
    int idats = 0;
    for (size_t i = 0; i < chunks.size(); ++i)
        if (chunks[i].first == "IDAT") {
            ++idats;
            // The size bounds apply only to an IDAT followed by another one: more than 16384 and
            // at most 20480 bytes. The last holds whatever is left and may be shorter.
            if (chunks[i + 1].first == "IDAT") {
                EXPECT_GT(chunks[i].second.size(), 16384);
                EXPECT_LE(chunks[i].second.size(), 16384 + 4096);
            }
        }
    EXPECT_GT(idats, 2);
    // The whole end chunk, with length 0, its type and its checksum; nothing may follow it.
    EXPECT_TRUE(bytes.endsWith(QByteArray::fromHex("0000000049454e44ae426082")));
    // Index 2 relies on the order checked above. The length is given because the text contains a
    // zero byte that would otherwise end it: 8 letters, the zero and 6 more characters make 15.
    EXPECT_TRUE(chunks[2].second.startsWith(QByteArray("Software\0ZORPA ", 15)));
}

TEST(PngSave, ResolutionChunkFromTheDocumentOrTheScreenSetting)
{
    struct Row
    {
        const char* what;
        double x, y;
        int unit; // 0: no /STD values
        bool flag;
        int64_t expected; // pixels per metre; -1: no pHYs chunk
    };
    // Unit 2 is per inch and 3 per centimetre. The result is rounded to whole pixels per metre:
    // 300 / 0.0254 is 11811.02 and gives 11811, 118 x 100 gives 11800, and 72 / 0.0254 is 2834.6
    // and gives 2835.
    const Row rows[] = {
        {"300 per inch", 300, 300, 2, true, 11811},
        {"118 per centimetre", 118, 118, 3, true, 11800},
        {"no document values: 72 per inch", 0, 0, 0, true, 2835},
        {"flag clear", 300, 300, 2, false, -1},
    };
    const PixelPlane source = MakePlane(8, 8, true, false, false);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        MetaDataPtr meta(new Zorpa::Document::MetaData());
        if (r.unit) {
            auto& std = meta->MakeSection("/STD");
            std->SetValue("XResolution", r.x);
            std->SetValue("YResolution", r.y);
            std->SetValue("ResolutionUnit", r.unit);
        }
        SaveSettings s;
        s.resolution = r.flag;
        QByteArray bytes;
        ASSERT_TRUE(SaveBytes(source, s, bytes, nullptr, meta));
        QByteArray phys;
        for (const auto& c : ListChunks(bytes))
            if (c.first == "pHYs")
                phys = c.second;
        // With the flag clear the chunk must be absent although the document has a resolution. The
        // loop moves on here because there are no bytes to decode.
        if (r.expected < 0) {
            EXPECT_TRUE(phys.isEmpty());
            continue;
        }
        // Two 32-bit densities and a unit byte, where 1 means the metre. The assert also keeps the
        // Be32 reads below within the data.
        ASSERT_EQ(phys.size(), 9);
        EXPECT_EQ(int64_t(Be32(phys, 0)), r.expected);
        EXPECT_EQ(int64_t(Be32(phys, 4)), r.expected);
        EXPECT_EQ(int(phys[8]), 1);
        PixelPlane back;
        MetaDataPtr loaded;
        ASSERT_TRUE(LoadBytes(bytes, back, nullptr, nullptr, &loaded));
        // Worked out from the stored whole number, not from the value saved: 11811 per metre comes
        // back as 299.9994 per inch, not 300.
        EXPECT_NEAR(loaded->GetSection("/STD")->GetValue("XResolution").toDouble(), r.expected * 0.0254, 1e-9);
    }
}

TEST(PngSave, ProfileNotKeptStillWritesTheWorkingProfile)
{
    const PixelPlane source = MakePlane(8, 8, false, false, false);
    SaveSettings s;
    s.keepProfile = false;
    QByteArray bytes;
    ASSERT_TRUE(SaveBytes(source, s, bytes));
    QByteArray iccp;
    for (const auto& c : ListChunks(bytes))
        if (c.first == "iCCP")
            iccp = c.second;
    ASSERT_FALSE(iccp.isEmpty());
    auto* registry = Zorpa::DataStorage::cManagerCMM_Profile::Instance();
    // The source is RGB, so the RGB working profile is the one the file must carry.
    const ProfilePtr working = registry->FindProfile(registry->GetWorkingProfile(kModelRGB));
    ASSERT_TRUE(working);
    PixelPlane back;
    ProfilePtr loaded;
    ASSERT_TRUE(LoadBytes(bytes, back, nullptr, &loaded));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Description(), working->Description());
    // iCCP data starts with the profile name, which PNG limits to 79 Latin-1 bytes, and a zero
    // byte; a longer description is cut.
    EXPECT_TRUE(iccp.startsWith(working->Description().toLatin1().left(79) + '\0'));
}

TEST(PngSave, FilterChoiceOfFirstRowsAndRepeatedRows)
{
    // A uniform image: None, Up and Paeth tie after the first row and the
    // lowest type wins, so every row is None; first rows are None or Sub.
    PixelPlane uniform(Zorpa::DataStorage::kColorsGray, Zorpa::DataStorage::kChannelU8, QSize(37, 21));
    const uint8_t px[1] = {77};
    uniform.FillRect(uniform.Bounds(), px, Zorpa::DataStorage::PixelFormat(Zorpa::DataStorage::kColorsGray, -1));
    SaveSettings s;
    QByteArray bytes;
    ASSERT_TRUE(SaveBytes(uniform, s, bytes));
    QByteArray data = InflateIdat(bytes);
    ASSERT_EQ(data.size(), 21 * (37 + 1));
    // Each row takes 38 bytes with the type byte first. In row 0, Sub would give one 77 and 36
    // zeros, two byte values where None has a single one, so None is cheaper there too.
    for (int y = 0; y < 21; ++y)
        EXPECT_EQ(int(data[y * (37 + 1)]), 0) << "row " << y;

    // Photo-like content, interlaced: the first row of every non-empty pass
    // has no row above, so only None or Sub can be chosen there.
    const PixelPlane photo = MakePlane(29, 19, false, true, false, 5);
    s.interlaced = true;
    ASSERT_TRUE(SaveBytes(photo, s, bytes));
    data = InflateIdat(bytes);
    int at = 0;
    for (int p = 0; p < 7; ++p) {
        // Interlaced data holds the passes one after another, each with its own rows and type
        // bytes. For 29 x 19 the first pass has 4 columns and 3 rows, which makes 3 x 17 = 51
        // bytes.
        const uint32_t cols = PngFilters::PassColumns(p, 29), rows = PngFilters::PassRows(p, 19);
        // An empty pass leaves nothing in the stream, not even type bytes, so the position must
        // not move.
        if (!cols || !rows)
            continue;
        for (uint32_t r = 0; r < rows; ++r) {
            ASSERT_LT(at, data.size());
            const int type = data[at];
            EXPECT_LE(type, 4);
            if (r == 0) {
                EXPECT_LE(type, 1) << "pass " << p + 1;
            }
            at += 1 + int(cols) * 4;
        }
    }
    // Ending exactly at the end shows that no pass had a missing or an extra row; a wrong step
    // would also have read samples as filter types.
    EXPECT_EQ(at, data.size());
}

TEST(PngSave, RefusedWritesAreErrorsAtEveryStage)
{
    const PixelPlane source = MakePlane(120, 90, false, true, false, 9);
    QByteArray full;
    ASSERT_TRUE(SaveBytes(source, SaveSettings(), full));
    // Limits inside the signature, the header chunks, the profile, the
    // image data and the end chunk.
    for (qint64 limit : {qint64(0), qint64(5), qint64(40), qint64(200), qint64(full.size() / 2),
                         qint64(full.size() - 20), qint64(full.size() - 1)}) {
        SCOPED_TRACE(limit);
        FileFormatPNG format;
        SaveOptionsPtr options =
            format.CreateSaveOptions(kModelRGB, kType8, source.Size(), kFeatureAlpha | kFeatureProfile, 0, "PngTest");
        options->Plane = source;
        // Set outright, because choices remembered under this settings group could otherwise
        // switch alpha or the profile off.
        options->SetUsedAlpha(true);
        options->SetUsedProfile(true);
        // The largest limit leaves room for all but the last byte, so even a failure in the very
        // last write must be reported.
        RefusingDevice device(limit);
        options->OutputDevice = &device;
        EXPECT_FALSE(format.Save(options, nullptr));
        EXPECT_EQ(format.GetLastError(), QStringLiteral("Write error!"));
    }
}

TEST(PngSave, CancelledSaveFails)
{
    const PixelPlane source = MakePlane(64, 64, false, false, false);
    FileFormatPNG format;
    SaveOptionsPtr options = format.CreateSaveOptions(kModelRGB, kType8, source.Size(), kFeatureProfile, 0, "PngTest");
    options->Plane = source;
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    options->OutputDevice = &buffer;
    Zorpa::DataStorage::ProgressData progress;
    // Cancelled before the save starts, so the result does not depend on timing.
    progress.SetCanceled();
    EXPECT_FALSE(format.Save(options, &progress));
    EXPECT_EQ(format.GetLastError(), QStringLiteral("Canceled by user"));
}

TEST(PngCodec, DestroyedInTheMiddleCompletesItsStreamOrStaysSilentWhileUnwinding)
{
    const std::vector<uint8_t> row(300, 7);
    // Destroyed without Finish: the stream is completed on the device.
    QByteArray out;
    {
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        BaseReadWrite stream(&buffer, BaseReadWrite::BigEndian);
        auto codec = std::make_shared<Codecs::PngZipCodec>(&stream, 3, false, 6);
        stream.SetCodec(codec);
        for (int i = 0; i < 5; ++i)
            stream.WriteData(row.data(), int32_t(row.size()));
        // The stream still shares the codec, so this drops only the local reference. Clearing the
        // stream's codec on the next line destroys it, while the stream and the buffer it writes
        // to still exist.
        codec.reset();
        stream.SetCodec(nullptr);
    }
    // The codec's output is bare zlib data, so it is wrapped as one IDAT chunk to be inflated: 100
    // RGB pixels make the 300 bytes of a row.
    const QByteArray png = BuildPng({{"IHDR", Ihdr(100, 5, 8, 2)}, {"IDAT", out}, {"IEND", {}}});
    EXPECT_EQ(InflateIdat(png).size(), 5 * 301);

    // While an exception unwinds, a codec whose device refuses writes must
    // not throw from its destructor (that would end the process).
    bool caught = false;
    try {
        RefusingDevice device(16); // the zlib header passes, the rest is refused
        // Declared after the device and so destroyed before it: what the codec still writes while
        // unwinding reaches a live device.
        BaseReadWrite stream(&device, BaseReadWrite::BigEndian);
        stream.SetCodec(std::make_shared<Codecs::PngZipCodec>(&stream, 3, false, 6));
        stream.WriteData(row.data(), int32_t(row.size())); // stays in zlib's buffer
        throw std::runtime_error("abandon the save");
    } catch (const std::runtime_error&) {
        caught = true;
    }
    EXPECT_TRUE(caught);
}

TEST(PngCodec, BandedDeflateMakesTheSameDataAsOneDeflater)
{
    // Rows of 6 KiB: a band is about 170 rows, so 700 rows make several
    // batches of two bands at two threads, and a short last band.
    const int rowBytes = 6144, rows = 700;
    std::vector<uint8_t> row(static_cast<size_t>(rowBytes));
    // Each call restarts the generator at 99, so every thread count gets identical rows and only
    // the deflating differs.
    auto stream = [&](int threads) {
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        BaseReadWrite s(&buffer, BaseReadWrite::BigEndian);
        auto codec = std::make_shared<Codecs::PngZipCodec>(&s, 3, false, 6);
        codec->SetThreads(threads);
        s.SetCodec(codec);
        uint32_t state = 99;
        for (int y = 0; y < rows; ++y) {
            for (int i = 0; i < rowBytes; ++i) {
                state = state * 1664525u + 1013904223u;
                row[size_t(i)] = uint8_t((i * 3 + y) / 7 + (state >> 29));
            }
            s.WriteData(row.data(), rowBytes);
        }
        // Needed before the return: the file is built from out while the codec is still alive, so
        // its destructor would complete the stream too late.
        codec->Finish();
        EXPECT_EQ(codec->GetState(), Codecs::PngZipCodec::Idle);
        return BuildPng({{"IHDR", Ihdr(2048, uint32_t(rows), 8, 2)}, {"IDAT", out}, {"IEND", {}}});
    };
    // Seven threads are more than the five or so bands in the image, so some have nothing to do.
    const QByteArray one = stream(1), two = stream(2), many = stream(7);
    const QByteArray data = InflateIdat(one);
    ASSERT_EQ(data.size(), rows * (rowBytes + 1));
    // The inflated data is compared, since the compressed bytes may differ with the band borders.
    EXPECT_EQ(InflateIdat(two), data);
    EXPECT_EQ(InflateIdat(many), data);
    // A few bytes per band, not a worse compression.
    EXPECT_LT(two.size(), one.size() * 101 / 100 + 64);
}

TEST(PngSave, OneDeflaterAndBandedSavesAgreeThroughLibpng)
{
    const PixelPlane source = MakePlane(700, 500, false, true, true, 21); // 2.8 MB of samples
    QByteArray banded, serial;
    SaveSettings s;
    s.bitDepth = 16;
    ASSERT_TRUE(SaveBytes(source, s, banded));
    Codecs::PngZipCodec::ForceSerial(true);
    // The result is kept and the switch turned back before it is asserted: a failing ASSERT leaves
    // the test at once, and the static switch would stay on for the tests that follow.
    const bool ok = SaveBytes(source, s, serial);
    Codecs::PngZipCodec::ForceSerial(false);
    ASSERT_TRUE(ok);
    // The inflated data includes each row's type byte, so both ways must also have chosen the same
    // filters.
    EXPECT_EQ(InflateIdat(banded), InflateIdat(serial));
    const QString path = TempPath("banded.png");
    ASSERT_TRUE(WriteFile(path, banded));
    QByteArray report;
    EXPECT_TRUE(PngTest::Run(Tool("pngcheck"), {"-v", path}, &report)) << report.toStdString();
    EXPECT_EQ(Differ(LibpngDecode(path), PlaneToRgba(source)), "");
}
