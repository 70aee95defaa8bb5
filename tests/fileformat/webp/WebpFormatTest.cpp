// The WebP format against the library's own tools: files made by cwebp
// (lossy, lossless, alpha) and the corpus's WebP files load to exactly the
// pixels dwebp decodes; our lossless saves decode with dwebp to the source
// pixels, colour under alpha 0 included; our saves without metadata are the
// same bytes cwebp writes with the same settings; webpmux and exiftool find
// the ICCP, EXIF and XMP chunks we write, with their values.
#include "WebpTestUtil.h"

#include "cmm/Converter.h"
#include "cmm/IccProfile.h"
#include "common/TestPaths.h"
#include "datastorage/PlaneTransfer.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/webp/FileSaveOptionsWebp.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelPlane;
using namespace WebpTest;

namespace {

// Loads through a format object of its own, so no state carries over between calls. The file is
// handed over unopened, which leaves opening it to LoadPlane. The error text is copied after
// success as well as failure.
bool LoadFile(const QString& path, PixelPlane& plane, MetaData::ptr_t& meta, ProfilePtr& profile,
              QString* error = nullptr)
{
    FileFormatWebp format;
    QFile file(path);
    const bool ok = format.LoadPlane(&file, plane, profile, meta, nullptr, nullptr);
    if (error)
        *error = format.GetLastError();
    return ok;
}

QString CorpusFile(const char* relative) { return ZorpaTest::CorpusDir() + "/" + relative; }

// gtest makes a new fixture for each test, so each has its own temporary directory and the same
// file name can be used in several tests.
class WebpFormat : public ::testing::Test
{
protected:
    // Other colour models reach the encoder through the colour engine.
    void SetUp() override { CMM::InstallProcessingFactory(); }

    SettingsScope settings;
    QTemporaryDir dir;
};

} // namespace

// cwebp's files of every kind decode as dwebp decodes them.
TEST_F(WebpFormat, CwebpFilesLoadAsDwebpDecodesThem)
{
    struct Case
    {
        const char* name;
        bool alpha;
        QStringList args;
        int channels; // GetImageInfo's answer
    };
    // The quality, alpha quality and near-lossless options let cwebp change pixels. That is why
    // the loaded plane is compared with what dwebp decodes and not with the source image.
    const std::vector<Case> cases = {
        {"lossy-rgb", false, {"-q", "80"}, 3},
        {"lossy-alpha", true, {"-q", "70", "-alpha_q", "60"}, 4},
        {"lossy-alpha-lossless-plane", true, {"-q", "90", "-alpha_q", "100", "-exact"}, 4},
        {"lossless-rgb", false, {"-lossless"}, 3},
        {"lossless-alpha", true, {"-lossless", "-exact", "-z", "9"}, 4},
        {"lossless-near", true, {"-near_lossless", "40"}, 4},
    };
    const QString cwebp = Tool("cwebp");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sides are odd. Lossy WebP stores colour at half size, so the last column and row of
        // colour samples cover only part of a pair of pixels.
        const Rgba src = MakeImage(173, 91, c.alpha, 7);
        const QString pam = dir.filePath(QString::fromLatin1(c.name) + ".pam");
        const QString webp = dir.filePath(QString::fromLatin1(c.name) + ".webp");
        ASSERT_TRUE(WritePam(pam, src));
        QByteArray err;
        ASSERT_TRUE(RunTool(cwebp, QStringList(c.args) << "-quiet" << pam << "-o" << webp, nullptr, &err))
            << err.toStdString();

        PixelPlane plane;
        MetaData::ptr_t meta(new MetaData());
        ProfilePtr profile;
        QString error;
        ASSERT_TRUE(LoadFile(webp, plane, meta, profile, &error)) << error.toStdString();
        EXPECT_EQ(plane.GetChannelMask(), uint32_t(kSetRGBAlpha)) << "every WebP plane is RGBA";
        // The largest allowed difference is 0: lossy files too must decode to the same values as
        // in dwebp, down to the rounding of the colour conversion.
        EXPECT_EQ(MaxDiff(PlaneToRgba(plane), DwebpDecode(webp)), 0);

        // A new object with no load behind it, so the answers must come from the file and not from
        // state left by LoadPlane. Both queries use the same device, and the second has to work
        // wherever the first left it.
        FileFormatWebp format;
        QFile file(webp);
        FileFormatBase::ImageInfo info;
        ASSERT_TRUE(format.GetImageInfo(&file, info));
        EXPECT_EQ(info.width, 173);
        EXPECT_EQ(info.height, 91);
        EXPECT_EQ(info.bitsPerSample, 8);
        // This tells whether the file has alpha, 3 or 4, although the loaded plane has four
        // channels either way.
        EXPECT_EQ(info.samplesPerPixel, c.channels);
        EXPECT_EQ(info.colorModel, kModelRGB);
        // The one size offered is that of the picture itself.
        EXPECT_EQ(format.GetThumbnailSizes(&file), QList<QSize>{QSize(173, 91)});
    }
}

TEST_F(WebpFormat, CorpusFilesLoadAsDwebpDecodesThem)
{
    const char* const files[] = {
        "pillow/images/hopper.webp",
        "pillow/images/transparent.webp",
        "pillow/images/flower.webp",
        "pillow/images/flower2.webp",
        "pillow/images/hopper_orientation_6.webp",
        "libvips/1.webp",
        "image-rs/images/webp/lossless_images/simple.webp",
        "image-rs/images/webp/lossless_images/simple_xmp.webp",
        "image-rs/images/webp/lossless_images/2-color.webp",
        "image-rs/images/webp/lossy_images/simple-gray.webp",
        "image-rs/images/webp/extended_images/lossy_alpha.webp",
        "image-rs/regression/webp/panic.webp",
    };
    for (const char* name : files) {
        SCOPED_TRACE(name);
        const QString path = CorpusFile(name);
        // Separates a file absent from the corpus from one that fails to load.
        ASSERT_TRUE(QFile::exists(path));
        PixelPlane plane;
        MetaData::ptr_t meta(new MetaData());
        ProfilePtr profile;
        QString error;
        ASSERT_TRUE(LoadFile(path, plane, meta, profile, &error)) << error.toStdString();
        EXPECT_EQ(MaxDiff(PlaneToRgba(plane), DwebpDecode(path)), 0);
    }
}

// Frames whose data spans many of the slices the loader feeds to the
// decoder: the rows reach the plane band by band, and the bands join up to
// dwebp's picture; a lossy stream that ends inside the picture fails.
TEST_F(WebpFormat, LargeFramesLoadBandByBandAsDwebpDecodesThem)
{
    struct Case
    {
        const char* name;
        bool alpha;
        QStringList args;
    };
    const std::vector<Case> cases = {
        {"lossy-rgb", false, {"-q", "95"}},
        {"lossy-alpha", true, {"-q", "95", "-alpha_q", "100"}},
        {"lossy-alpha-filtered", true, {"-q", "90", "-alpha_filter", "best", "-partition_limit", "50"}},
        {"lossless-alpha", true, {"-lossless", "-exact", "-z", "3"}},
    };
    const QString cwebp = Tool("cwebp");
    // Not a multiple of the tile size either way.
    const Rgba src = MakeImage(613, 1001, true, 11);
    const QString pam = dir.filePath("large.pam");
    ASSERT_TRUE(WritePam(pam, src));
    // The same picture with each alpha byte, the fourth of every pixel, set to 255. The case
    // without alpha needs it, because cwebp would otherwise store the transparency of the source.
    const Rgba opaque = [&] {
        Rgba o = src;
        for (size_t i = 3; i < o.px.size(); i += 4)
            o.px[i] = 255;
        return o;
    }();
    const QString opaquePam = dir.filePath("large-opaque.pam");
    ASSERT_TRUE(WritePam(opaquePam, opaque));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString webp = dir.filePath(QString::fromLatin1(c.name) + ".webp");
        QByteArray err;
        ASSERT_TRUE(RunTool(cwebp, QStringList(c.args) << "-quiet" << (c.alpha ? pam : opaquePam) << "-o" << webp,
                            nullptr, &err))
            << err.toStdString();
        // Lossy slices are a 64th of the stream (at least 4 KiB), lossless
        // ones an 8th (at least 256 KiB).
        const bool lossless = c.args.contains("-lossless");
        // With slices of at least 4 KiB, a lossy file just over 16 * 4096 = 65536 bytes takes more
        // than 16 of them. A lossless file over 2 * 262144 bytes takes more than two. If a smaller
        // picture fitted in one slice, the joins between bands would go untested.
        ASSERT_GT(QFileInfo(webp).size(), lossless ? 2 * 262144 : 16 * 4096) << "the frame spans several slices";
        PixelPlane plane;
        MetaData::ptr_t meta(new MetaData());
        ProfilePtr profile;
        QString error;
        ASSERT_TRUE(LoadFile(webp, plane, meta, profile, &error)) << error.toStdString();
        EXPECT_EQ(plane.Size(), QSize(613, 1001));
        EXPECT_EQ(MaxDiff(PlaneToRgba(plane), DwebpDecode(webp)), 0);
    }

    // The simple lossy file cut at 60 %, its RIFF and "VP8 " sizes made to
    // agree with the cut: the container parses, the bitstream ends early.
    QByteArray bytes = ReadFile(dir.filePath("lossy-rgb.webp"));
    // A file with a VP8X header would have that chunk here, and the size written at offset 16
    // below would then damage the wrong chunk.
    ASSERT_EQ(bytes.mid(12, 4), QByteArray("VP8 "));
    // Clearing the lowest bit makes the cut even, since RIFF pads chunks to an even length. 100005
    // bytes give 60003 and then 60002, so no padding byte is needed.
    const int cut = (bytes.size() * 6 / 10) & ~1;
    bytes.truncate(cut);
    // RIFF sizes are stored with the low byte first.
    auto putSize = [&bytes](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    // The RIFF size leaves out its own 8 bytes of name and size. The chunk size leaves out 20: the
    // 12-byte file header and the chunk's 8-byte header. For a cut at 60002 they are 59994 and
    // 59982.
    putSize(4, uint32_t(cut - 8));
    putSize(16, uint32_t(cut - 20));
    const QString cutPath = dir.filePath("cut.webp");
    ASSERT_TRUE(WriteFile(cutPath, bytes));
    PixelPlane plane;
    MetaData::ptr_t meta(new MetaData());
    ProfilePtr profile;
    QString error;
    EXPECT_FALSE(LoadFile(cutPath, plane, meta, profile, &error));
    // The part in brackets tells where the load failed. "image data" shows that the container was
    // accepted and the decoder ran out of data; wrong sizes above would be reported under "RIFF"
    // instead.
    EXPECT_EQ(error.toStdString(), "Damaged file! [image data] the data ends inside the picture");
    EXPECT_EQ(plane.Width(), 0) << "a failed load leaves the plane alone";
}

// An animated file gives its first frame at the frame's own size, and the
// canvas size in the metadata.
TEST_F(WebpFormat, AnimatedFileLoadsFirstFrameWithCanvasSize)
{
    const QString path = CorpusFile("image-rs/images/webp/extended_images/anim.webp");
    QByteArray info;
    ASSERT_TRUE(RunTool(Tool("webpmux"), {"-info", path}, &info));
    // webpmux lists the frames as "No.: width height alpha x_offset y_offset ..."
    const QList<QByteArray> lines = info.split('\n');
    int frameW = 0, frameH = 0, canvasW = 0, canvasH = 0;
    for (const QByteArray& l : lines) {
        const QByteArray t = l.simplified();
        if (t.startsWith("Canvas size:")) {
            // The line reads like "Canvas size: 400 x 300". The label is 12 characters long, and
            // after the split the "x" is item 1, so the height is item 2.
            const QList<QByteArray> p = t.mid(12).simplified().split(' ');
            canvasW = p.value(0).toInt();
            canvasH = p.value(2).toInt();
        } else if (t.startsWith("1:") && frameW == 0) {
            const QList<QByteArray> p = t.mid(2).simplified().split(' ');
            frameW = p.value(0).toInt();
            frameH = p.value(1).toInt();
        }
    }
    // Stops if the listing could not be parsed, so that the frame size is not compared with zeros.
    ASSERT_GT(frameW, 0) << info.toStdString();
    PixelPlane plane;
    MetaData::ptr_t meta(new MetaData());
    ProfilePtr profile;
    ASSERT_TRUE(LoadFile(path, plane, meta, profile));
    EXPECT_EQ(plane.Size(), QSize(frameW, frameH));
    // A variable named std does not get in the way of std:: in this scope, because a name before
    // :: is looked up only among namespaces and types.
    const MetaDataSection::ptr_t& std = meta->GetSection("/STD");
    ASSERT_TRUE(std);
    EXPECT_EQ(std->GetValue("Width").toInt(), canvasW);
    EXPECT_EQ(std->GetValue("Height").toInt(), canvasH);
}

// Lossless saves give back the source exactly (dwebp as the decoder), with
// colour under fully transparent pixels, and are the very bytes cwebp
// writes with the same settings; so are lossy saves.
TEST_F(WebpFormat, SavesMatchTheLibraryTools)
{
    struct Case
    {
        const char* name;
        bool alpha;
        bool lossless;
        // Has no effect in the lossless rows: 75 and 20 are both compared with cwebp at -q 100.
        int quality;
        QStringList cwebpArgs;
    };
    // The cwebp options repeat what the encoder is set to for each kind of save. Changing the
    // method, noise shaping or sharpness of the encoder means changing them here too, or the byte
    // comparison fails. -exact keeps the colour of fully transparent pixels.
    const std::vector<Case> cases = {
        {"lossless-rgba", true, true, 75, {"-lossless", "-q", "100", "-m", "6", "-exact"}},
        {"lossless-rgb", false, true, 20, {"-lossless", "-q", "100", "-m", "6", "-exact"}},
        {"lossy-rgb-80", false, false, 80, {"-q", "80", "-m", "6", "-sns", "0", "-sharpness", "7", "-exact"}},
        {"lossy-rgba-50", true, false, 50, {"-q", "50", "-m", "6", "-sns", "0", "-sharpness", "7", "-exact"}},
    };
    const QString cwebp = Tool("cwebp");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rgba src = MakeImage(150, 70, c.alpha, 3);
        SaveSetup setup;
        setup.lossless = c.lossless;
        setup.quality = c.quality;
        // cwebp copies no metadata unless told to, so a profile or EXIF chunk in our file would
        // make the bytes differ even with identical image data.
        setup.keepProfile = false;
        setup.keepExif = false;
        QByteArray bytes;
        QString error;
        ASSERT_TRUE(SaveToBytes(RgbaToPlane(src, c.alpha), setup, bytes, &error)) << error.toStdString();
        const QString ours = dir.filePath(QString::fromLatin1(c.name) + ".webp");
        ASSERT_TRUE(WriteFile(ours, bytes));
        // Lossy saves cannot be held against the source. They are covered by the byte comparison
        // with cwebp.
        if (c.lossless) {
            EXPECT_EQ(MaxDiff(DwebpDecode(ours), src), 0) << "lossless save lost pixels";
        }
        const QString pam = dir.filePath(QString::fromLatin1(c.name) + ".pam");
        const QString theirs = dir.filePath(QString::fromLatin1(c.name) + "-cwebp.webp");
        ASSERT_TRUE(WritePam(pam, src));
        ASSERT_TRUE(RunTool(cwebp, QStringList(c.cwebpArgs) << "-quiet" << pam << "-o" << theirs));
        // Equal bytes also require that the cwebp tool and the library linked here encode alike.
        EXPECT_EQ(bytes, ReadFile(theirs)) << "differs from cwebp with the same settings";
        // And our own loader reads our file as dwebp does.
        PixelPlane back;
        ASSERT_TRUE(LoadBytes(bytes, back));
        EXPECT_EQ(MaxDiff(PlaneToRgba(back), DwebpDecode(ours)), 0);
    }
}

// Lossless coding uses quality 100 whatever the quality setting holds.
TEST_F(WebpFormat, LosslessIgnoresTheQualitySetting)
{
    const PixelPlane plane = RgbaToPlane(MakeImage(64, 48, true, 5));
    // Neither setup sets lossless, so the test relies on SaveSetup being lossless by default. With
    // a lossy default, qualities 0 and 100 would give different files.
    SaveSetup a, b;
    a.quality = 0;
    b.quality = 100;
    a.keepExif = b.keepExif = false;
    QByteArray x, y;
    ASSERT_TRUE(SaveToBytes(plane, a, x));
    ASSERT_TRUE(SaveToBytes(plane, b, y));
    EXPECT_EQ(x, y);
}

// What our saves carry, as webpmux lists it, for each choice of the options
// and colour model of the plane.
TEST_F(WebpFormat, ChunksFollowTheOptions)
{
    const QByteArray iccSource = ReadFile(CorpusFile("icc/debian-colord/AdobeRGB1998.icc"));
    ASSERT_FALSE(iccSource.isEmpty());
    // The profile is parsed from memory here so that later checks can use both the engine's form
    // of it and the original file.
    const ProfilePtr adobe = CMM::cIccProfile::FromMemory(iccSource.constData(), int32_t(iccSource.size()));
    ASSERT_TRUE(adobe);

    // Make is what gives the save something for an EXIF block, and the packet is what gives it an
    // XMP chunk.
    MetaData::ptr_t meta(new MetaData());
    meta->MakeSection("/STD")->SetValue("Make", QStringLiteral("Maker"));
    meta->MakeSection("/XMP")->SetValue("XMLPacket",
                                        QStringLiteral("<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"></x:xmpmeta>"));

    struct Case
    {
        const char* name;
        bool keepProfile, keepExif;
        int model; // of the saved plane
        bool icc, exif, xmp;
    };
    // keepExif decides about both kinds of metadata: the "no-exif" row expects the XMP chunk to go
    // as well, although the document still has a packet.
    const std::vector<Case> cases = {
        {"all", true, true, kModelRGB, true, true, true},
        {"no-profile", false, true, kModelRGB, false, true, true},
        {"no-exif", true, false, kModelRGB, true, false, false},
        {"nothing", false, false, kModelRGB, false, false, false},
        // Other models are converted to RGB and never carry their profile.
        {"gray", true, true, kModelGray, false, true, true},
    };
    const QString webpmux = Tool("webpmux");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelPlane plane;
        if (c.model == kModelRGB) {
            plane = RgbaToPlane(MakeImage(40, 30, true));
            plane.SetProfile(adobe);
        } else {
            plane = PixelPlane(DataStorage::PixelFormat(uint32_t(kSetGrayAlpha), kType8), QSize(40, 30));
            // Two bytes per pixel, grey at even positions and alpha at odd ones, which makes a row
            // of 40 pixels the 80 bytes passed below. The sums may run out of range, and the casts
            // wrap them to 0-255.
            std::vector<uint8_t> ga(40 * 30 * 2);
            for (size_t i = 0; i < ga.size(); i += 2) {
                ga[i] = uint8_t(i * 3);
                ga[i + 1] = uint8_t(255 - i);
            }
            DataStorage::setPlaneData(plane, Zorpa::Detail::RectT<int>(0, 0, 40, 30), ga.data(), 80,
                                      DataStorage::PixelFormat(uint32_t(kSetGrayAlpha), kType8));
        }
        SaveSetup setup;
        setup.keepProfile = c.keepProfile;
        setup.keepExif = c.keepExif;
        setup.meta = meta;
        QByteArray bytes;
        ASSERT_TRUE(SaveToBytes(plane, setup, bytes));
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".webp");
        ASSERT_TRUE(WriteFile(path, bytes));
        QByteArray info;
        ASSERT_TRUE(RunTool(webpmux, {"-info", path}, &info));
        // Line breaks and runs of spaces become single spaces, so the layout of the listing cannot
        // split a phrase that is searched for.
        const QByteArray text = info.simplified();
        EXPECT_EQ(text.contains("ICC profile"), c.icc) << text.toStdString();
        EXPECT_EQ(text.contains("EXIF metadata"), c.exif) << text.toStdString();
        EXPECT_EQ(text.contains("XMP metadata"), c.xmp) << text.toStdString();
        if (c.icc) {
            const QString icc = dir.filePath(QString::fromLatin1(c.name) + ".icc");
            ASSERT_TRUE(RunTool(webpmux, {"-get", "icc", path, "-o", icc}));
            // The engine writes profiles afresh from their tags: the same
            // profile, not necessarily the same bytes.
            EXPECT_EQ(ReadFile(icc), adobe->IccBytes());
            // As the embedded bytes may differ from the original file's, the colour space, the
            // three primaries and the white point are compared as exiftool prints them for both.
            const QStringList tags = {"-s3",
                                      "-ColorSpaceData",
                                      "-RedMatrixColumn",
                                      "-GreenMatrixColumn",
                                      "-BlueMatrixColumn",
                                      "-MediaWhitePoint"};
            QByteArray ours, theirs;
            ASSERT_TRUE(RunTool(Tool("exiftool"), QStringList(tags) << path, &ours));
            ASSERT_TRUE(RunTool(Tool("exiftool"), QStringList(tags) << CorpusFile("icc/debian-colord/AdobeRGB1998.icc"),
                                &theirs));
            EXPECT_EQ(ours, theirs);
            // Two listings without any values would be equal too. Five line ends show that each of
            // the five tags was found.
            EXPECT_EQ(ours.count('\n'), 5) << ours.toStdString();
        }
        if (c.model == kModelGray) {
            // Converted to RGB: grey stays neutral, alpha stays as it was.
            const Rgba decoded = DwebpDecode(path);
            ASSERT_TRUE(decoded.Valid());
            for (size_t i = 0; i < decoded.px.size(); i += 4) {
                // A difference of 1 leaves room for rounding in the conversion from grey to RGB.
                ASSERT_LE(std::abs(int(decoded.px[i]) - int(decoded.px[i + 1])), 1);
                ASSERT_LE(std::abs(int(decoded.px[i]) - int(decoded.px[i + 2])), 1);
                // The decoded picture has 4 bytes per pixel and the source had 2, so the source
                // position is i / 2. For pixel 10, i is 40, the grey value was at 20 and the
                // expected alpha is 255 - 20 = 235.
                ASSERT_EQ(decoded.px[i + 3], uint8_t(255 - (i / 2)));
            }
        }
    }
}

// The metadata we write reads back in exiftool with the same values.
TEST_F(WebpFormat, ExiftoolReadsTheWrittenMetadata)
{
    MetaData::ptr_t meta(new MetaData());
    auto& std = meta->MakeSection("/STD");
    std->SetValue("Make", QStringLiteral("Velmo Cameras"));
    std->SetValue("Model", QStringLiteral("VX-100"));
    std->SetValue("Author", QStringLiteral("J. Doe"));
    std->SetValue("XResolution", 300.0);
    // EXIF stores resolutions as fractions, so 72.5 shows that a value that is not whole survives
    // the writing, as do the exposure values below.
    std->SetValue("YResolution", 72.5);
    std->SetValue("ResolutionUnit", 2);
    std->SetValue("CreationDate", QStringLiteral("2024:05:06 07:08:09"));
    auto& exif = meta->MakeSection("/EXIF");
    exif->SetValue("ExposureTime", 0.004);
    exif->SetValue("FNumber", 2.8);
    exif->SetValue("ExposureBiasValue", -1.25);
    exif->SetValue("PhotographicSensitivity", 400);
    // 0x19 is 25: bit 0 for fired and bits 3-4 set for automatic mode. exiftool is expected to
    // print 25, and our reader to give the mode as "Auto".
    exif->SetValue("Flash", 0x19);
    exif->SetValue("LensModel", QStringLiteral("Zoom 24-70"));
    // The list is given as text with two spaces in one gap. It has to be split into three numbers
    // without an empty one, so exiftool shows "10 20 30".
    exif->SetValue("SubjectArea", QStringLiteral("10  20 30"));
    const QByteArray packet =
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
        "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">"
        "<xmp:CreatorTool>Velmoria test</xmp:CreatorTool></rdf:Description></rdf:RDF></x:xmpmeta>";
    meta->MakeSection("/XMP")->SetValue("XMLPacket", QString::fromUtf8(packet));

    SaveSetup setup;
    setup.meta = meta;
    QByteArray bytes;
    ASSERT_TRUE(SaveToBytes(RgbaToPlane(MakeImage(20, 20, false)), setup, bytes));
    const QString path = dir.filePath("meta.webp");
    ASSERT_TRUE(WriteFile(path, bytes));
    QByteArray out, err;
    // -s3 prints bare values and -n prints them as numbers. -f prints a dash for a tag that is not
    // there, so one missing tag does not shift the values after it. Some names differ from ours:
    // Artist is Author, ExposureCompensation is ExposureBiasValue and ISO is
    // PhotographicSensitivity.
    ASSERT_TRUE(RunTool(Tool("exiftool"),
                        {"-s3", "-n", "-EXIF:Make", "-EXIF:Model", "-EXIF:Artist", "-EXIF:XResolution",
                         "-EXIF:YResolution", "-EXIF:ResolutionUnit", "-EXIF:DateTimeOriginal", "-EXIF:ExposureTime",
                         "-EXIF:FNumber", "-EXIF:ExposureCompensation", "-EXIF:ISO", "-EXIF:Flash", "-EXIF:LensModel",
                         "-EXIF:SubjectArea", "-XMP:CreatorTool", "-f", path},
                        &out, &err))
        << err.toStdString();
    const QStringList lines = QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts);
    // In the order in which the tags are asked for above. A tag added to one list needs its value
    // at the same place in the other.
    const QStringList expected = {"Velmo Cameras",       "VX-100",   "J. Doe",       "300",   "72.5", "2",
                                  "2024:05:06 07:08:09", "0.004",    "2.8",          "-1.25", "400",  "25",
                                  "Zoom 24-70",          "10 20 30", "Velmoria test"};
    EXPECT_EQ(lines, expected) << out.toStdString() << err.toStdString();
    // Values alone could match even if exiftool had something to say about the block's structure,
    // so its warnings are checked separately.
    EXPECT_FALSE(err.contains("Warning")) << err.toStdString();

    // And our own reader gives the same values back.
    PixelPlane plane;
    MetaData::ptr_t back(new MetaData());
    ASSERT_TRUE(LoadBytes(bytes, plane, &back));
    const auto& s = back->GetSection("/STD");
    const auto& e = back->GetSection("/EXIF");
    ASSERT_TRUE(s && e);
    EXPECT_EQ(s->GetValue("Make").toString(), "Velmo Cameras");
    EXPECT_EQ(s->GetValue("Author").toString(), "J. Doe");
    EXPECT_DOUBLE_EQ(s->GetValue("YResolution").toDouble(), 72.5);
    EXPECT_EQ(s->GetValue("CreationDate").toString(), "2024:05:06 07:08:09");
    // The document was given no Software value, so this one comes from the writer.
    EXPECT_EQ(s->GetValue("Software").toString(), QString::fromUtf8(SoftwareNameText()))
        << "the EXIF block names the program, as every save's does";
    EXPECT_DOUBLE_EQ(e->GetValue("ExposureBiasValue").toDouble(), -1.25);
    // Flash and ISO went in as plain numbers under /EXIF and come back in sections of their own,
    // split into named parts.
    EXPECT_EQ(back->GetSection("/EXIF/Flash")->GetValue("Mode: ").toString(), "Auto");
    EXPECT_EQ(back->GetSection("/EXIF/PhotographicSensitivity")->GetValue("ISO Speed").toInt(), 400);
    EXPECT_TRUE(back->GetSection("/XMP")->GetValue("XMLPacket").toString().startsWith("<x:xmpmeta"));

    // A second save of the loaded document keeps flash and ISO, which the
    // reader holds only in their decoded form.
    SaveSetup again;
    // The loaded metadata has no plain Flash number, so the writer must put 25 together again from
    // the decoded parts, and take ISO 400 from its section.
    again.meta = back;
    QByteArray second;
    ASSERT_TRUE(SaveToBytes(plane, again, second));
    const QString path2 = dir.filePath("meta2.webp");
    ASSERT_TRUE(WriteFile(path2, second));
    ASSERT_TRUE(RunTool(Tool("exiftool"), {"-s3", "-n", "-EXIF:Flash", "-EXIF:ISO", "-EXIF:Make", path2}, &out));
    EXPECT_EQ(QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts), QStringList({"25", "400", "Velmo Cameras"}));
}

// Profile handling on load: none (the built-in one and the hint), a
// file's own, and one that does not load.
TEST_F(WebpFormat, ProfilesAndTheMissingProfileHint)
{
    const QByteArray iccSource = ReadFile(CorpusFile("icc/debian-colord/AdobeRGB1998.icc"));
    const ProfilePtr adobe = CMM::cIccProfile::FromMemory(iccSource.constData(), int32_t(iccSource.size()));
    ASSERT_TRUE(adobe);
    PixelPlane src = RgbaToPlane(MakeImage(16, 16, false));
    src.SetProfile(adobe);
    SaveSetup setup;
    // Without EXIF the two saves differ only in what keepProfile adds.
    setup.keepExif = false;
    QByteArray withIcc, without;
    ASSERT_TRUE(SaveToBytes(src, setup, withIcc));
    setup.keepProfile = false;
    ASSERT_TRUE(SaveToBytes(src, setup, without));
    // The same file with the profile's bytes damaged (same length).
    QByteArray badIcc = withIcc;
    const int at = badIcc.indexOf("ICCP");
    ASSERT_GT(at, 0);
    // Skips the chunk's name and length (8 bytes) and overwrites the first 128 bytes of the
    // profile, which are the ICC header. With the length intact the container still parses, so the
    // load succeeds and only the profile is refused.
    for (int i = at + 8; i < at + 8 + 128; ++i)
        badIcc[i] = char(0xEE);

    struct Case
    {
        const char* name;
        QByteArray bytes;
        // A damaged profile sets the same hint as a missing one, because in both cases the profile
        // in use did not come from the file.
        bool hint;
        bool fileProfile;
    };
    const std::vector<Case> cases = {
        {"without", without, true, false},
        {"with", withIcc, false, true},
        {"damaged", badIcc, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileFormatWebp format;
        // QBuffer needs an array it may write to, and the cases are const.
        QByteArray copy = c.bytes;
        QBuffer buffer(&copy);
        PixelPlane plane;
        ProfilePtr profile;
        MetaData::ptr_t meta(new MetaData());
        ASSERT_TRUE(format.LoadPlane(&buffer, plane, profile, meta, nullptr, nullptr))
            << format.GetLastError().toStdString();
        ASSERT_TRUE(profile);
        // The same object, not merely an equal one: the plane and the caller share the profile.
        EXPECT_EQ(plane.Profile().get(), profile.get());
        // Without the section no hint was left, which counts as false.
        EXPECT_EQ(meta->GetSection("/TMP/FileHints")
                      ? meta->GetSection("/TMP/FileHints")->GetValue("MissingProfile").toBool()
                      : false,
                  c.hint);
        // For the file's own profile both the description and the bytes must match. In the other
        // two cases the built-in profile has to differ in at least one of them.
        EXPECT_EQ(profile->Description() == adobe->Description() && profile->IccBytes() == adobe->IccBytes(),
                  c.fileProfile);
        // WebP leaves no file-format hint.
        EXPECT_FALSE(meta->GetSection("/TMP/FileHints") && meta->GetSection("/TMP/FileHints")->HasValue("FileFormat"));
    }
}

// Reading operations on files that are not WebP, or are damaged.
TEST_F(WebpFormat, BadAndDamagedFilesFailWithAClearError)
{
    QByteArray good;
    ASSERT_TRUE(SaveToBytes(RgbaToPlane(MakeImage(33, 17, true)), SaveSetup(), good));
    // The file header takes 12 bytes and the chunk's name 4, so the length is at 16 to 19 with the
    // low byte first. F0 FF FF 7F reads as 0x7FFFFFF0, almost 2 GiB.
    QByteArray chunkTooLong = good;
    // The first chunk's length field far beyond the file.
    chunkTooLong[16] = char(0xF0);
    chunkTooLong[17] = char(0xFF);
    chunkTooLong[18] = char(0xFF);
    chunkTooLong[19] = char(0x7F);
    // The lossless bitstream's signature byte.
    QByteArray bitstream = good;
    // The first byte of the chunk's data comes 8 bytes after the start of its name, past the name
    // and the length.
    const int vp8l = bitstream.indexOf("VP8L");
    ASSERT_GT(vp8l, 0);
    bitstream[vp8l + 8] = char(0x5A);

    struct Case
    {
        const char* name;
        QByteArray bytes;
        const char* error;
    };
    // "Bad File Format" means the RIFF and WEBP marks were not both found; with them in place the
    // file counts as damaged. The changed bitstream is reported under RIFF too, so it is turned
    // away before any decoding into the plane starts.
    const std::vector<Case> cases = {
        {"empty", QByteArray(), "Bad File Format"},
        {"png", QByteArray("\x89PNG\r\n\x1a\n0000", 12), "Bad File Format"},
        {"riff-wave", QByteArray("RIFF\x04\0\0\0WAVE", 12), "Bad File Format"},
        {"only-the-header", QByteArray("RIFF\x04\0\0\0WEBP", 12),
         "Damaged file! [RIFF] the chunks are damaged or cut short"},
        {"truncated", good.left(good.size() / 2), "Damaged file! [RIFF] the chunks are damaged or cut short"},
        {"chunk-too-long", chunkTooLong, "Damaged file! [RIFF] the chunks are damaged or cut short"},
        {"bad-bitstream", bitstream, "Damaged file! [RIFF] the chunks are damaged or cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelPlane plane;
        QString error;
        EXPECT_FALSE(LoadBytes(c.bytes, plane, nullptr, &error));
        EXPECT_EQ(error.toStdString(), std::string(c.error));
        // The load is not the only way in: the queries for size and thumbnail get the same bytes
        // and must fail as well. The thumbnail call uses the device that the failed query has just
        // worked on.
        FileFormatWebp format;
        QByteArray copy = c.bytes;
        QBuffer buffer(&copy);
        FileFormatBase::ImageInfo info;
        EXPECT_FALSE(format.GetImageInfo(&buffer, info));
        QImage thumb;
        EXPECT_FALSE(format.LoadThumbnail(&buffer, thumb, 64, nullptr));
    }
}

TEST_F(WebpFormat, ThumbnailAndPreviewStayWithinTheirSide)
{
    QByteArray bytes;
    SaveSetup lossy;
    lossy.lossless = false;
    ASSERT_TRUE(SaveToBytes(RgbaToPlane(MakeImage(600, 300, true)), lossy, bytes));
    FileFormatWebp format;
    QBuffer buffer(&bytes);
    QImage thumb;
    ASSERT_TRUE(format.LoadThumbnail(&buffer, thumb, 100, nullptr));
    // At 600 x 300 the width is the longer side and decides the scale. The check on the width that
    // follows is needed because an empty image would also stay within 100.
    EXPECT_LE(std::max(thumb.width(), thumb.height()), 100);
    EXPECT_GT(thumb.width(), 0);
    PixelPlane plane;
    ProfilePtr profile;
    // Left null, so this load also covers a caller that wants no metadata.
    MetaData::ptr_t meta;
    QImage preview;
    ASSERT_TRUE(format.LoadPlane(&buffer, plane, profile, meta, &preview, nullptr));
    // The caller passes no size for the preview; 256 is the limit the load keeps to by itself.
    EXPECT_LE(std::max(preview.width(), preview.height()), 256);
    EXPECT_GT(preview.width(), 0);
}

// Planes of other colour models are converted to RGB for the encoder; one
// without alpha comes out opaque (not with the blank alpha of the copy).
TEST_F(WebpFormat, OtherModelsAreConvertedToOpaqueRgb)
{
    struct Case
    {
        const char* name;
        uint32_t mask;
        std::vector<uint8_t> pixel; // one pixel in the mask's channel order
        bool light;                 // expect near white, else near black
    };
    // In CMYK 0 means no ink, so four zeros are white paper and 255 in the last channel is full
    // black. In 8-bit Lab, 128 is the neutral value for a and b, and the first byte runs from
    // black at 0 to white at 255.
    const std::vector<Case> cases = {
        {"CMYK paper", uint32_t(kSetCMYK), {0, 0, 0, 0}, true},
        {"CMYK black ink", uint32_t(kSetCMYK), {0, 0, 0, 255}, false},
        {"Lab white", uint32_t(kSetLab), {255, 128, 128}, true},
        {"Lab black", uint32_t(kSetLab), {0, 128, 128}, false},
        {"Gray white", uint32_t(kSetGray), {255}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DataStorage::PixelFormat format(c.mask, kType8);
        PixelPlane plane(format, QSize(8, 8));
        // Fills the whole plane with the one pixel, given in the plane's own format.
        plane.FillRect(Zorpa::Detail::RectT<int>(0, 0, 8, 8), c.pixel.data(), format);
        SaveSetup setup;
        setup.keepExif = false;
        QByteArray bytes;
        QString error;
        ASSERT_TRUE(SaveToBytes(plane, setup, bytes, &error)) << error.toStdString();
        // The saved pixels are RGB, so a profile chunk for the source's colour model would not
        // describe them.
        EXPECT_EQ(bytes.indexOf("ICCP"), -1);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".webp");
        ASSERT_TRUE(WriteFile(path, bytes));
        const Rgba decoded = DwebpDecode(path);
        ASSERT_TRUE(decoded.Valid());
        // All 64 pixels are checked. ASSERT ends the test at the first wrong one, so a bad
        // conversion does not print a line for each.
        for (size_t i = 0; i < decoded.px.size(); i += 4) {
            ASSERT_EQ(decoded.px[i + 3], 255) << "no alpha in the source: opaque";
            for (int k = 0; k < 3; ++k) {
                // The bounds are wide because the colours pass through a conversion: black ink
                // alone need not reach 0, nor white exactly 255. They are still far enough apart
                // to catch inverted ink or a wrong channel order.
                if (c.light)
                    ASSERT_GE(decoded.px[i + k], 235);
                else
                    ASSERT_LE(decoded.px[i + k], 90);
            }
        }
    }
}
