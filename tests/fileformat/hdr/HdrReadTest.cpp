// Reading Radiance pictures: probe, resolution lines and orientation, flat
// and run-length scan lines, decoded values before tone mapping, the tone
// mapping's edge cases, header metadata and primaries, previews, thumbnails
// and hostile sizes.
#include "HdrTestUtil.h"

#include "document/MetaData.h"
#include "datastorage/Progress.h"
#include "fileformat/FileFormatManager.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace HdrTest;
using namespace Zorpa::Document::FileFormat;

namespace {

// Feeds small hand-built Radiance files to the HDR reader and checks the pixels, metadata,
// profiles and errors that come out. Picture joins a resolution line, pixel bytes and optional
// header lines into a file, with Flat or RleLiteral encoding the pixels. Read gives access to the
// decoded values and can switch tone mapping off, so exact numbers can be compared; LoadWithFormat
// runs the complete FileFormatHDR load instead. Expected values follow from one rule: a channel is
// (mantissa + 0.5) x 2^(exponent - 136), and exponent 0 is black.
std::vector<Rgbe> Distinct(int n)
{
    std::vector<Rgbe> px;
    // Red starts at 128, so more than 128 pixels would wrap the byte and repeat values.
    for (int i = 0; i < n; ++i)
        px.push_back({uint8_t(128 + i), uint8_t(64 + i), uint8_t(32 + i), 129});
    return px;
}

// Runs the load on an in-memory device. The error text is copied only on failure and only if the
// caller passed a string, and the profile, which the format returns separately, is attached to the
// plane only on success.
bool LoadWithFormat(const QByteArray& bytes, PixelPlane& plane, MetaDataPtr& meta, QString* error,
                    QImage* preview = nullptr, Zorpa::DataStorage::ProgressData* progress = nullptr)
{
    // QBuffer needs a pointer to a mutable array, so the const input is copied; the copy must
    // outlive the buffer.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    FileFormatHDR format;
    ProfilePtr profile;
    const bool ok = format.LoadPlane(&buffer, plane, profile, meta, preview, progress);
    if (!ok && error)
        *error = format.GetLastError();
    if (ok)
        plane.SetProfile(profile);
    return ok;
}

} // namespace

TEST(HdrRead, ProbeAcceptsOnlyTheRadianceMagicLine)
{
    struct Case
    {
        QByteArray bytes;
        bool ok;
    };
    const Case cases[] = {
        {"#?RADIANCE\n\n-Y 1 +X 1\n\0\0\0\0", true},
        {"#?RGBE\n\n-Y 1 +X 1\n\0\0\0\0", false}, // another program's magic line
        {"#?RADIANCE", false},                    // without its line feed
        {"#?radiance\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        QByteArray copy = c.bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        FileFormatHDR format;
        EXPECT_EQ(format.CheckSignature(&buffer), c.ok) << c.bytes.constData();
        if (!c.ok) {
            EXPECT_EQ(format.GetLastError(), TextBadFileFormat());
        }
        // The probe has to leave the device at the start, whether it accepts or refuses, so that
        // whoever reads next sees the whole file.
        EXPECT_EQ(buffer.pos(), 0);
    }
    FileFormatHDR format;
    EXPECT_FALSE(format.CheckSignature(nullptr));
}

TEST(HdrRead, ResolutionLines)
{
    // Six pixels fill a 3 x 2 picture whichever axis comes first, so a refusal can only come from
    // the resolution line and not from missing data.
    const QByteArray six = Flat(Distinct(6));
    struct Case
    {
        QByteArray line;
        bool ok;
        int width, height, orientation;
    };
    // The orientation numbers agree with EXIF: 1 upright, 2 mirrored, 3 turned by 180 degrees, 4
    // flipped top to bottom, 5 transposed. The zeros of refused lines are never compared.
    const Case cases[] = {
        {"-Y 2 +X 3", true, 3, 2, 1},
        {"+Y 2 +X 3", true, 3, 2, 4},
        {"-Y 2 -X 3", true, 3, 2, 2},
        {"+Y 2 -X 3", true, 3, 2, 3},
        // X first: the second count is the X size.
        {"+X 3 -Y 2", true, 3, 2, 5},
        {"-Y 2 +X 3 ", true, 3, 2, 1}, // blanks before the line feed
        {"-Y 2 +X 3 x", false, 0, 0, 0},
        {"-Y  2 +X 3", false, 0, 0, 0}, // two blanks
        {"-Y 2 +X three", false, 0, 0, 0},
        {"-Y 2a +X 3", false, 0, 0, 0},
        {"-Y -2 +X 3", false, 0, 0, 0},
        {"-Y 2 -Y 3", false, 0, 0, 0},
        {"-Z 2 +X 3", false, 0, 0, 0},
        {"-Y 2 +X", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.constData());
        PixelPlane plane;
        QString error;
        HdrFileStruct info(nullptr);
        const bool ok = Read(Picture(c.line, six), plane, false, &error, 1, &info);
        EXPECT_EQ(ok, c.ok) << error.toStdString();
        if (!ok) {
            // Each malformed line must give the resolution error itself; a general read error
            // would not pass.
            EXPECT_EQ(error, FileFormatHDR::TextBadResolution());
            continue;
        }
        EXPECT_EQ(plane.Width(), c.width);
        EXPECT_EQ(plane.Height(), c.height);
        EXPECT_EQ(info.Orientation, c.orientation);
    }
}

// Every axis pair: scan line s, pixel p of the file lands where the axes
// say (+X to the right, +Y up, the first axis the scan-line axis).
TEST(HdrRead, AxisPairsPlacePixelsByTheirDirections)
{
    // Different counts make a swap of width and height visible.
    const int scans = 2, length = 3;
    std::vector<Rgbe> px;
    for (int s = 0; s < scans; ++s)
        for (int p = 0; p < length; ++p)
            px.push_back({uint8_t(10 * s + p), 0, 0, 136}); // red = (m + 0.5) exactly
    const char* axes[] = {"-Y", "+Y", "-X", "+X"};
    for (const char* first : axes)
        for (const char* second : axes) {
            // A pair must name both X and Y, which leaves 8 of the 16 combinations.
            if (first[1] == second[1])
                continue;
            const QByteArray line =
                QByteArray(first) + " " + QByteArray::number(scans) + " " + second + " " + QByteArray::number(length);
            SCOPED_TRACE(line.constData());
            PixelPlane plane;
            QString error;
            ASSERT_TRUE(Read(Picture(line, Flat(px)), plane, false, &error)) << error.toStdString();
            const bool yFirst = first[1] == 'Y';
            // The first count of the line is the number of scan lines, so it is the height when Y
            // comes first and the width when X does.
            const int W = yFirst ? length : scans, H = yFirst ? scans : length;
            ASSERT_EQ(plane.Width(), W);
            ASSERT_EQ(plane.Height(), H);
            const std::vector<float> v = Floats(plane);
            for (int s = 0; s < scans; ++s)
                for (int p = 0; p < length; ++p) {
                    // Index along each axis in the direction it names.
                    const int a = first[0] == '+' ? s : scans - 1 - s;   // along the first axis
                    const int b = second[0] == '+' ? p : length - 1 - p; // along the second axis
                    const int xIndex = yFirst ? b : a;
                    const int yIndex = yFirst ? a : b; // counted from the bottom
                    // Rows are stored from the top while yIndex counts from the bottom. For "+X 2
                    // -Y 3", scan 1 and pixel 0 give a = 1 and b = 2, so x is 1, yIndex is 2 and
                    // row is 3 - 1 - 2 = 0: the value 10.5 belongs at the top right.
                    const int row = H - 1 - yIndex;
                    EXPECT_FLOAT_EQ(v[(size_t(row) * W + xIndex) * 3], float(10 * s + p) + 0.5f)
                        << "scan " << s << " pixel " << p;
                }
        }
}

TEST(HdrRead, DecodedValuesBeforeToneMapping)
{
    // The pixels probe the range of the exponent. The first gives 128.5 / 128 = 1.00390625. The
    // third gives 1.5 x 2^-135, which is below the smallest normal float and survives only if
    // denormals are kept. The last, 255.5 x 2^119, still fits a float just under its maximum.
    const std::vector<Rgbe> px = {{128, 128, 128, 129}, {200, 100, 50, 0}, {0, 0, 1, 1}, {255, 255, 255, 255}};
    for (bool rle : {false, true}) {
        PixelPlane plane;
        // 4 pixels: the flat file has exactly 16 bytes of pixels.
        const QByteArray body = rle ? RleLiteral(px, 4) : Flat(px);
        ASSERT_TRUE(Read(Picture("-Y 1 +X 4", body), plane, false));
        // Three floats per pixel: index 3 is the red of the second pixel, 8 the blue of the third
        // and 9 the red of the fourth.
        const std::vector<float> v = Floats(plane);
        EXPECT_EQ(v[0], 1.00390625f);
        EXPECT_EQ(v[3], 0.0f) << "exponent 0 is black whatever the mantissas";
        EXPECT_EQ(v[8], std::ldexp(1.5f, -135));
        EXPECT_EQ(v[9], std::ldexp(255.5f, 119));
    }
}

TEST(HdrRead, FlatWhenTheDataIsExactlyFlatSized)
{
    // 2, 2, 2, 2: would start a run-length line, but the byte count says flat.
    const std::vector<Rgbe> px = {{2, 2, 2, 130}, {4, 4, 4, 130}};
    PixelPlane plane;
    ASSERT_TRUE(Read(Picture("-Y 1 +X 2", Flat(px)), plane, false));
    // Red 2 with exponent 130 is (2 + 0.5) x 2^(130 - 136) = 0.0390625.
    EXPECT_EQ(Floats(plane)[0], 2.5f * std::ldexp(1.0f, -6));
}

TEST(HdrRead, ToneMappingEdges)
{
    // One colour (black included): left as it is.
    for (uint8_t e : {uint8_t(0), uint8_t(140)}) {
        PixelPlane plane;
        ASSERT_TRUE(Read(Picture("-Y 2 +X 2", Flat(std::vector<Rgbe>(4, {50, 50, 50, e}))), plane, true));
        // Exponent 140 scales by 2^4, so the expected value is 808. It is far above 1, which shows
        // that a single-colour picture is neither stretched nor clamped at this stage.
        const float expect = e ? 50.5f * 16.0f : 0.0f;
        for (float f : Floats(plane))
            EXPECT_EQ(f, expect);
    }
    // Two values in equal numbers: the smaller maps to 0, the larger to 1.
    {
        const std::vector<Rgbe> px = {{10, 10, 10, 130}, {200, 200, 200, 130}};
        PixelPlane plane;
        ASSERT_TRUE(Read(Picture("-Y 1 +X 2", Flat(px)), plane, true));
        const std::vector<float> v = Floats(plane);
        EXPECT_EQ(v[0], 0.0f);
        EXPECT_EQ(v[3], 1.0f);
    }
    // A lone bright pixel among many dark ones: the levels collapse onto one
    // value; the mapping becomes a threshold, never NaN.
    {
        std::vector<Rgbe> px(1000, {0, 0, 0, 0});
        px[500] = {255, 255, 255, 140};
        PixelPlane plane;
        ASSERT_TRUE(Read(Picture("-Y 10 +X 100", Flat(px)), plane, true));
        const std::vector<float> v = Floats(plane);
        // Each value is tested for NaN because the two comparisons below look at one bright and
        // one dark pixel only.
        for (size_t i = 0; i < v.size(); ++i)
            ASSERT_FALSE(std::isnan(v[i])) << i;
        EXPECT_EQ(v[500 * 3], 1.0f);
        EXPECT_EQ(v[0], 0.0f);
    }
}

TEST(HdrRead, LoadedPlanesLieInZeroToOneWithOpaqueAlpha)
{
    std::vector<Rgbe> px;
    // Exponents run from 120 to 139, so scales reach from 2^-16 to 2^3. Pixel 19, for example, has
    // red 133 and exponent 139 and decodes to 1068, so the range check below is met only if the
    // load really compresses the values.
    for (int i = 0; i < 64 * 32; ++i)
        px.push_back({uint8_t(i * 7), uint8_t(i * 3), uint8_t(i), uint8_t(120 + i % 20)});
    PixelPlane plane;
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    QString error;
    ASSERT_TRUE(LoadWithFormat(Picture("-Y 32 +X 64", Flat(px)), plane, meta, &error)) << error.toStdString();
    for (float f : Floats(plane)) {
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
    using namespace Zorpa::DataStorage;
    // The file stores no alpha; the load has to add the channel.
    ASSERT_TRUE(plane.HasChannel(kChannelAlpha));
    EXPECT_EQ(plane.GetChannelType(kChannelAlpha), kChannelFloat);
    std::vector<float> alpha(size_t(64) * 32);
    // The requested format names the alpha channel alone, so the buffer needs one float per pixel,
    // 2048 in total.
    getPlaneData(plane, plane.Bounds(), alpha.data(), 0, PixelFormat(std::vector<int>{kChannelAlpha}, kChannelFloat));
    for (float a : alpha)
        ASSERT_EQ(a, 1.0f);
}

TEST(HdrRead, HeaderBecomesMetadata)
{
    // The lines cover four cases: a known key, a key stored under another spelling (EXPOSURE
    // becomes Exposure), lines without a key, and a key that is kept under its own name.
    const QByteArray header = "FORMAT=32-bit_rle_rgbe\n"
                              "EXPOSURE=2.5\n"
                              "first free line\n"
                              "second free line\n"
                              "VIEW=-vtv -vp 0 0 0\n";
    const std::vector<Rgbe> px = {{10, 10, 10, 130}, {20, 20, 20, 130}};
    PixelPlane plane, plain;
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    ASSERT_TRUE(LoadWithFormat(Picture("-Y 1 +X 2", Flat(px), header), plane, meta, nullptr));
    MetaDataPtr meta2(new Zorpa::Document::MetaData());
    ASSERT_TRUE(LoadWithFormat(Picture("-Y 1 +X 2", Flat(px)), plain, meta2, nullptr));
    // Exposure is recorded as metadata only. Applying it would scale the pixels by 2.5 or its
    // inverse, depending on the reading, and must not happen.
    EXPECT_EQ(Floats(plane), Floats(plain)) << "EXPOSURE changes no pixel";

    const auto& ifd = meta->GetSection("/IFD0");
    ASSERT_TRUE(ifd);
    EXPECT_EQ(ifd->GetValue("FORMAT").toString(), "32-bit_rle_rgbe");
    EXPECT_DOUBLE_EQ(ifd->GetValue("Exposure").toDouble(), 2.5);
    // Both free lines go to the same Comment value, so the later one replaces the earlier.
    EXPECT_EQ(ifd->GetValue("Comment").toByteArray(), "second free line");
    EXPECT_EQ(ifd->GetValue("VIEW").toString(), "-vtv -vp 0 0 0");
    EXPECT_EQ(meta->GetSection("/TMP/FileHints")->GetValue("FileFormat").toString(), "HDR");
    const auto& std = meta->GetSection("/STD");
    EXPECT_EQ(std->GetValue("Width").toInt(), 2);
    EXPECT_EQ(std->GetValue("Height").toInt(), 1);
    // The header gives no print resolution, so these are defaults: 72 with unit 2, which is inches
    // in EXIF.
    EXPECT_EQ(std->GetValue("ResolutionUnit").toInt(), 2);
    EXPECT_DOUBLE_EQ(std->GetValue("XResolution").toDouble(), 72.0);
}

// A malformed PRIMARIES line is ignored without failing the load. A valid one is always recorded
// in the metadata, but it leads to a profile of its own only if it differs enough from the
// standard primaries.
TEST(HdrRead, PrimariesDecideTheProfile)
{
    struct Case
    {
        const char* primaries;
        bool node;
        bool custom;
    };
    const Case cases[] = {
        {"0.64 0.33 0.29 0.60 0.15 0.06 0.333", false, false},            // seven numbers
        {"0.64 0.33 0.29 0.60 0.15 green 0.333 0.333", false, false},     // a word
        {"0.641 0.331 0.291 0.601 0.151 0.061 0.334 0.334", true, false}, // within 0.002
        {"0.708 0.292 0.170 0.797 0.131 0.046 0.3127 0.3290", true, true},
    };
    const std::vector<Rgbe> px = {{10, 10, 10, 130}, {20, 20, 20, 130}};
    PixelPlane working;
    MetaDataPtr m0(new Zorpa::Document::MetaData());
    // A file without PRIMARIES supplies the default profile that the cases are compared with.
    ASSERT_TRUE(LoadWithFormat(Picture("-Y 1 +X 2", Flat(px)), working, m0, nullptr));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.primaries);
        PixelPlane plane;
        MetaDataPtr meta(new Zorpa::Document::MetaData());
        const QByteArray header = QByteArray("PRIMARIES=") + c.primaries + "\n";
        ASSERT_TRUE(LoadWithFormat(Picture("-Y 1 +X 2", Flat(px), header), plane, meta, nullptr));
        EXPECT_EQ(meta->GetSection("/IFD0")->HasValue("Primaries"), c.node);
        if (c.custom) {
            // Without this check a missing profile would count as different from the default and
            // pass the next line.
            ASSERT_TRUE(plane.Profile());
            EXPECT_NE(plane.Profile().get(), working.Profile().get());
        } else {
            // The pointers are compared, not the contents, so separate loads must hand out the
            // same shared profile object.
            EXPECT_EQ(plane.Profile().get(), working.Profile().get());
        }
    }
}

TEST(HdrRead, PreviewAndThumbnail)
{
    std::vector<Rgbe> px;
    for (int i = 0; i < 40 * 20; ++i)
        px.push_back({uint8_t(i), uint8_t(i / 3), uint8_t(i / 7), 128});
    const QByteArray file = Picture("-Y 20 +X 40", Flat(px));
    PixelPlane plane;
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    QImage preview;
    ASSERT_TRUE(LoadWithFormat(file, plane, meta, nullptr, &preview));
    EXPECT_EQ(plane.Size(), QSize(40, 20));
    EXPECT_FALSE(preview.isNull());
    // The preview is bounded by its longer side; the plane itself keeps the full 40 x 20 size.
    EXPECT_LE(std::max(preview.width(), preview.height()), 256);

    // Reduced read: every second pixel of every second line.
    PixelPlane full, half;
    ASSERT_TRUE(Read(file, full, false));
    ASSERT_TRUE(Read(file, half, false, nullptr, 2));
    ASSERT_EQ(half.Size(), QSize(20, 10));
    // Equality is exact, so the reduced read must skip pixels and not average them. Pixel (1, 1)
    // of the half picture is index 21 and must equal pixel (2, 2) of the full one, index 2 x 40 +
    // 2 = 82. Only red is compared.
    const std::vector<float> f = Floats(full), h = Floats(half);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(h[(size_t(y) * 20 + x) * 3], f[(size_t(y) * 2 * 40 + x * 2) * 3]);

    QByteArray copy = file;
    // The three calls below share this buffer with no seek between them, so none may depend on the
    // position that the previous one left.
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    FileFormatHDR format;
    QImage thumb;
    ASSERT_TRUE(format.LoadThumbnail(&buffer, thumb, 10, nullptr));
    EXPECT_LE(std::max(thumb.width(), thumb.height()), 10);
    EXPECT_EQ(format.GetThumbnailSizes(&buffer), QList<QSize>{QSize(40, 20)});
    FileFormatBase::ImageInfo info;
    ASSERT_TRUE(format.GetImageInfo(&buffer, info));
    EXPECT_EQ(info.width, 40);
    EXPECT_EQ(info.height, 20);
    // These figures describe the stored pixel, three mantissas and an exponent of 8 bits each, not
    // the float plane that a load produces.
    EXPECT_EQ(info.bitsPerSample, 8);
    EXPECT_EQ(info.samplesPerPixel, 4);
    EXPECT_EQ(info.colorModel, kModelRGB);
}

TEST(HdrRead, CancelEndsTheLoad)
{
    std::vector<Rgbe> px(64 * 8, {1, 2, 3, 130});
    PixelPlane plane;
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    Zorpa::DataStorage::ProgressData progress;
    // The flag is set before the load starts, so the outcome does not depend on timing, and the
    // load must report the cancel text and not a read error.
    progress.SetCanceled();
    QString error;
    EXPECT_FALSE(LoadWithFormat(Picture("-Y 8 +X 64", Flat(px)), plane, meta, &error, nullptr, &progress));
    EXPECT_EQ(error, TextCanceledByUser());
}

// Hostile and damaged files end in a clear error, before any large
// allocation (the claimed sizes here would need gigabytes).
TEST(HdrRead, HostileFilesEndInClearErrors)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        const char* error;
    };
    const QByteArray longLine(70000, 'a');
    // The sizes are chosen so that each file breaks one rule. 16000 x 16000 pixels claim about 1
    // GB of flat data where 16 bytes follow. The truncated picture has 13 of 16 pixels, 52 bytes
    // of 64. In the last case 0x90 is a run of 144 - 128 = 16 bytes in a line of 8; its 36 bytes
    // differ from the flat size of 32, so it is not taken for a flat picture, and the padding
    // keeps the data from simply running out.
    const Case cases[] = {
        {"huge size, no data", Picture("-Y 16000 +X 16000", QByteArray(16, '\0')), "[HDR pixels]"},
        {"beyond the limits", Picture("-Y 2000000 +X 2000000", QByteArray(16, '\0')), "too large"},
        {"empty picture", Picture("-Y 0 +X 5", QByteArray()), "empty picture"},
        {"overflowing counts", Picture("-Y 999999999999 +X 3", QByteArray()), "too large"},
        {"header line too long", "#?RADIANCE\n" + longLine + "\n\n-Y 1 +X 1\n\0\0\0\0", "longer than"},
        {"header without its end", QByteArray("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n"), "Read error!"},
        {"resolution line cut", QByteArray("#?RADIANCE\n\n-Y 1 +"), "Read error!"},
        {"truncated flat data", Picture("-Y 4 +X 4", Flat(std::vector<Rgbe>(13, {1, 1, 1, 128}))), "Read error!"},
        {"run past the scan line",
         Picture("-Y 1 +X 8",
                 QByteArray("\x02\x02\x00\x08\x90\x01\x88\x01\x88\x01\x88\x01", 12) + QByteArray(24, '\x01')),
         "Read error!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelPlane plane;
        MetaDataPtr meta(new Zorpa::Document::MetaData());
        QString error;
        EXPECT_FALSE(LoadWithFormat(c.bytes, plane, meta, &error));
        // Only a characteristic part of the message is matched, so the rest of its wording may
        // change.
        EXPECT_TRUE(error.contains(QLatin1String(c.error))) << error.toStdString();
    }
}

TEST(HdrRead, OnlyAManagerWithTheHdrFlagKnowsHdr)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.hdr");
    ASSERT_TRUE(WriteFile(path, Picture("-Y 1 +X 2", Flat({{10, 10, 10, 130}, {20, 20, 20, 130}}))));
    FileFormatManager plain;
    plain.SetQuiet(true);
    PixelPlane plane;
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    // The same valid file is tried with both managers, so the refusal comes from the missing
    // registration and not from the contents.
    EXPECT_FALSE(plain.LoadPlane(path, plane, meta, nullptr, nullptr));
    FileFormatManager withHdr;
    withHdr.SetQuiet(true);
    withHdr.RegisterFormats({FormatGroup::HDR});
    ASSERT_TRUE(withHdr.LoadPlane(path, plane, meta, nullptr, nullptr)) << withHdr.GetLastError().toStdString();
    // The manager reports the format name in lower case, while the metadata hint written by the
    // load is "HDR".
    EXPECT_EQ(withHdr.GetLastLoadedFormat(), "hdr");
    EXPECT_EQ(plane.Size(), QSize(2, 1));
}
