// Saving: what exiftool, Pillow and djpeg read back from our files. EXIF
// (with its thumbnail), XMP, IPTC, the ICC profile (byte for byte), the
// JFIF density, the quantisation tables, the components; which of them a
// document without them and the kept-feature switches give; and the failures (a device that refuses writes, an unsupported
// colour space, a cancel).
#include "JpegTestSupport.h"

#include "cmm/IccProfile.h"
#include "cmm/ProfileRegistry.h"
#include "common/TestPaths.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Progress.h"
#include "datastorage/Simd.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/jpeg/FileFormatJpeg.h"
#include "fileformat/jpeg/FileSaveOptionsJpeg.h"
#include "fileformat/jpeg/JpegFileStruct.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelPlane;
using Zorpa::Document::MetaData;
using namespace JpegTest;

namespace {

struct SaveRequest
{
    PixelPlane plane;
    MetaDataPtr meta; // null: no document attached
    int used = kFeatureProfile | kFeatureExif;
    int kept = kFeatureProfile | kFeatureExif;
    int quality = 90;
};

// Saves through the format's own options (as the manager does after
// PrepareSave) into a byte array; false with the format's error.
bool Save(const SaveRequest& r, QByteArray& out, QString* error = nullptr, QIODevice* device = nullptr)
{
    FileFormatJpeg format;
    SaveOptionsPtr options =
        format.CreateSaveOptions(ColorModelOfPlane(r.plane), kType8, r.plane.Size(), r.used, 0, "JpegSaveTest");
    auto* o = static_cast<FileSaveOptionsJpeg*>(options.get());
    o->Kept = r.kept;
    o->Quality = r.quality;
    o->Plane = r.plane;
    o->Meta = r.meta;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    o->OutputDevice = device ? device : &buffer;
    const bool ok = format.Save(options, nullptr);
    if (error)
        *error = format.GetLastError();
    return ok;
}

// exiftool's JSON of one file (-j -G1 -a -n -b for binary values as base64).
QJsonObject Exiftool(const QString& path, const QStringList& extra = {})
{
    const ToolResult r = RunTool("exiftool", extra + QStringList{"-j", "-G1", "-a", "-n", path});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QJsonDocument::fromJson(r.out).array().at(0).toObject();
}

QByteArray ExiftoolBinary(const QString& path, const QString& tag)
{
    const ToolResult r = RunTool("exiftool", {"-b", "-" + tag, path});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return r.out;
}

MetaDataPtr DocumentMeta()
{
    MetaDataPtr meta(new MetaData());
    auto& stdInfo = meta->MakeSection("/STD");
    stdInfo->SetValue("Make", QStringLiteral("Makerco"));
    stdInfo->SetValue("Model", QStringLiteral("Model 7"));
    stdInfo->SetValue("Author", QStringLiteral("A. Photographer"));
    stdInfo->SetValue("Copyright", QStringLiteral("(c) 2026 nobody"));
    stdInfo->SetValue("CreationDate", QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    stdInfo->SetValue("XResolution", 300.0);
    stdInfo->SetValue("YResolution", 300.0);
    stdInfo->SetValue("ResolutionUnit", 2);
    auto& exif = meta->MakeSection("/EXIF");
    exif->SetValue("ExposureTime", 0.004);
    exif->SetValue("FNumber", 2.8);
    auto& gps = meta->MakeSection("/GPS");
    gps->SetValue("GPSLatitudeRef", QStringLiteral("N"));
    meta->MakeSection("/XMP")->SetValue(
        "XMLPacket", QByteArray("<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
                                "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description "
                                "rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'><dc:format>image/jpeg"
                                "</dc:format></rdf:Description></rdf:RDF></x:xmpmeta>"));
    auto& iptc = meta->MakeSection("/IPTC");
    iptc->SetValue("City", QStringLiteral("Budapest"));
    iptc->SetValue("Keywords", QVariantList{QStringLiteral("one"), QStringLiteral("two")});
    return meta;
}

} // namespace

// The full metadata road: everything a document holds comes back through
// exiftool with the values it had.
TEST(JpegSave, MetadataReadsBackThroughExiftool)
{
    QTemporaryDir dir;
    SaveRequest r;
    r.plane = PatternPlane(0x1C, 1000, 500);
    r.meta = DocumentMeta();
    QByteArray bytes;
    QString error;
    ASSERT_TRUE(Save(r, bytes, &error)) << error.toStdString();
    const QString path = WriteFile(dir, "meta.jpg", bytes);

    const QJsonObject j = Exiftool(path);
    EXPECT_EQ(j["IFD0:Make"].toString(), "Makerco");
    EXPECT_EQ(j["IFD0:Model"].toString(), "Model 7");
    EXPECT_EQ(j["IFD0:Artist"].toString(), "A. Photographer");
    EXPECT_EQ(j["IFD0:Copyright"].toString(), "(c) 2026 nobody");
    EXPECT_TRUE(j["IFD0:Software"].toString().startsWith("ZORPA ")) << j["IFD0:Software"].toString().toStdString();
    EXPECT_EQ(j["IFD0:Orientation"].toInt(), 1);
    EXPECT_DOUBLE_EQ(j["IFD0:XResolution"].toDouble(), 300);
    EXPECT_EQ(j["IFD0:ResolutionUnit"].toInt(), 2);
    EXPECT_FALSE(j["IFD0:ModifyDate"].toString().isEmpty());
    EXPECT_DOUBLE_EQ(j["ExifIFD:ExposureTime"].toDouble(), 0.004);
    EXPECT_DOUBLE_EQ(j["ExifIFD:FNumber"].toDouble(), 2.8);
    EXPECT_EQ(j["ExifIFD:ExifVersion"].toVariant().toString(), "0230");
    EXPECT_EQ(j["ExifIFD:ExifImageWidth"].toInt(), 1000);
    EXPECT_EQ(j["ExifIFD:ExifImageHeight"].toInt(), 500);
    EXPECT_EQ(j["ExifIFD:ColorSpace"].toInt(), 1); // no profile, RGB
    EXPECT_EQ(j["ExifIFD:DateTimeOriginal"].toString(), "2024:05:06 07:08:09");
    EXPECT_EQ(j["GPS:GPSLatitudeRef"].toString(), "N");
    EXPECT_EQ(j["IFD1:Compression"].toInt(), 6);
    EXPECT_EQ(j["IPTC:City"].toString(), "Budapest");
    EXPECT_EQ(j["IPTC:Keywords"].toArray().size(), 2);
    EXPECT_EQ(j["XMP-dc:Format"].toString(), "image/jpeg");
    EXPECT_EQ(j["JFIF:XResolution"].toInt(), 300);
    EXPECT_EQ(j["JFIF:ResolutionUnit"].toInt(), 1);

    // The packet comes back byte for byte.
    EXPECT_EQ(ExiftoolBinary(path, "xmp"), r.meta->GetSection("/XMP")->GetValue("XMLPacket").toByteArray());

    // The EXIF thumbnail: a JPEG of 256 x 128 for a 1000 x 500 image.
    const QByteArray thumb = ExiftoolBinary(path, "ThumbnailImage");
    ASSERT_GT(thumb.size(), 100);
    const Image t = ReadPnm(RunTool("djpeg", {"-pnm"}, thumb).out);
    EXPECT_EQ(t.width, 256);
    EXPECT_EQ(t.height, 128);

    // exiftool sees no structural damage.
    const ToolResult v = RunTool("exiftool", {"-validate", "-warning", "-a", "-s", path});
    EXPECT_FALSE(v.out.contains("Bad ")) << v.out.toStdString();
    EXPECT_FALSE(v.out.contains("out of sequence")) << v.out.toStdString();
}

// The profile a JPEG was loaded with goes out byte for byte: exiftool's
// extracted profile equals the source's.
TEST(JpegSave, LoadedProfileIsEmbeddedUnchanged)
{
    QTemporaryDir dir;
    QStringList files{ZorpaTest::CorpusDir() + "/libvips/sample.jpg",
                      ZorpaTest::CorpusDir() + "/libvips/rotation/6.jpg",
                      ZorpaTest::CorpusDir() + "/pillow/images/pil_sample_rgb.jpg"};
    // A source with a large, non-built-in profile spread over two segments.
    {
        const QByteArray big = ReadFileBytes(ZorpaTest::CorpusDir() + "/icc/debian-ghostscript/default_cmyk.icc");
        ASSERT_GT(big.size(), 65519);
        ProfilePtr p = Zorpa::CMM::cIccProfile::FromMemory(big.constData(), int32_t(big.size()));
        ASSERT_TRUE(p);
        PixelPlane cmyk = PatternPlane(Zorpa::DataStorage::kColorsCMYK, 64, 48);
        cmyk.SetProfile(p);
        SaveRequest r;
        r.plane = cmyk;
        QByteArray bytes;
        ASSERT_TRUE(Save(r, bytes));
        files << WriteFile(dir, "cmyk-big-profile.jpg", bytes);
    }
    for (const QString& src : files) {
        SCOPED_TRACE(src.toStdString());
        const QByteArray original = ExiftoolBinary(src, "icc_profile");
        ASSERT_GT(original.size(), 100);
        FileFormatManager manager;
        manager.SetQuiet(true);
        manager.RegisterFormats({FormatGroup::Standard});
        PixelPlane plane;
        MetaDataPtr meta(new MetaData());
        ASSERT_TRUE(manager.LoadPlane(src, plane, meta, nullptr, nullptr)) << manager.GetLastError().toStdString();
        const QString out = dir.filePath("resaved.jpg");
        SaveOptionsPtr options = manager.CreateSaveOptions(out, plane, meta, QString());
        ASSERT_TRUE(options);
        options->Kept |= kFeatureProfile | kFeatureExif;
        ASSERT_TRUE(manager.Save(options, nullptr)) << manager.GetLastError().toStdString();
        EXPECT_EQ(ExiftoolBinary(out, "icc_profile"), original);
    }
}

// Which markers a save writes, by document, kept bits and colour model: the
// EXIF block (with its thumbnail) only for a document with EXIF values of
// its own whose options keep them; a CMYK file without them, which has no
// JFIF density, keeps its resolution in a bare IFD0.
TEST(JpegSave, MarkersFollowTheDocumentAndTheKeptFeatures)
{
    QTemporaryDir dir;
    enum Document { kNone, kWithExif, kWithoutExif };
    struct
    {
        const char* name;
        Document document;
        bool exifKept;
        uint32_t mask;
        bool expectXmp;
        bool expectExif; // Software, Make, the EXIF and GPS directories, the thumbnail
        bool expectIfd0; // orientation and resolution
    } cases[] = {
        {"document with EXIF, kept", kWithExif, true, 0x1C, true, true, true},
        {"document with EXIF, not kept", kWithExif, false, 0x1C, false, false, false},
        {"no document", kNone, true, 0x1C, false, false, false},
        {"document without EXIF values", kWithoutExif, true, 0x1C, true, false, false},
        {"gray document without EXIF values", kWithoutExif, true, 0x2, true, false, false},
        {"CMYK document without EXIF values", kWithoutExif, true, 0x1E0, true, false, true},
        {"CMYK document with EXIF, not kept", kWithExif, false, 0x1E0, false, false, true},
        {"CMYK document with EXIF, kept", kWithExif, true, 0x1E0, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveRequest r;
        r.plane = PatternPlane(c.mask, 120, 80);
        if (c.document == kWithExif) {
            r.meta = DocumentMeta();
        } else if (c.document == kWithoutExif) {
            // What a load of a file without EXIF leaves: the density, the
            // size, an XMP packet.
            r.meta = MetaDataPtr(new MetaData());
            auto& stdInfo = r.meta->MakeSection("/STD");
            stdInfo->SetValue("XResolution", 240.0);
            stdInfo->SetValue("YResolution", 240.0);
            stdInfo->SetValue("ResolutionUnit", 2);
            stdInfo->SetValue("Width", 120);
            stdInfo->SetValue("Height", 80);
            r.meta->MakeSection("/XMP")->SetValue("XMLPacket",
                                                  DocumentMeta()->GetSection("/XMP")->GetValue("XMLPacket"));
        }
        if (!c.exifKept)
            r.kept &= ~kFeatureExif;
        QByteArray bytes;
        ASSERT_TRUE(Save(r, bytes));
        const QString path = WriteFile(dir, "m.jpg", bytes);
        const QJsonObject j = Exiftool(path);
        EXPECT_EQ(j.contains("IPTC:City"), c.expectExif);
        EXPECT_EQ(j.contains("XMP-dc:Format"), c.expectXmp);
        EXPECT_EQ(j.contains("IFD0:Software"), c.expectExif);
        EXPECT_EQ(j.contains("IFD0:Make"), c.expectExif);
        EXPECT_EQ(j.contains("ExifIFD:ExifVersion"), c.expectExif);
        EXPECT_EQ(j.contains("GPS:GPSLatitudeRef"), c.expectExif);
        EXPECT_EQ(j.contains("IFD1:ThumbnailLength"), c.expectExif);
        EXPECT_EQ(j.contains("IFD0:Orientation"), c.expectIfd0);
        EXPECT_EQ(j.contains("IFD0:XResolution"), c.expectIfd0);
        if (c.expectIfd0) {
            EXPECT_DOUBLE_EQ(j["IFD0:XResolution"].toDouble(), c.document == kWithExif ? 300 : 240);
        }
        EXPECT_TRUE(j.contains("Adobe:DCTEncodeVersion"));
        // Our reader finds the resolution again, from IFD0 or from the
        // JFIF density.
        if (c.document != kNone) {
            FileFormatJpeg f;
            QFile file(path);
            MetaDataPtr back(new MetaData());
            PixelPlane plane;
            ProfilePtr profile;
            ASSERT_TRUE(f.LoadPlane(&file, plane, profile, back, nullptr, nullptr));
            EXPECT_DOUBLE_EQ(back->GetSection("/STD")->GetValue("XResolution").toDouble(),
                             c.document == kWithExif ? 300 : 240);
        }
    }
}

// The ICC profile goes out when the plane has one that the options keep,
// except the built-in profile that a load gave a file without one (its hint
// "MissingProfile"): such a file is saved untagged again.
TEST(JpegSave, ProfileOnlyWhenTheDocumentHasOneAndTheOptionsKeepIt)
{
    QTemporaryDir dir;
    Zorpa::DataStorage::cManagerCMM_Profile* registry = Zorpa::DataStorage::cManagerCMM_Profile::Instance();
    ASSERT_TRUE(registry);
    const ProfilePtr builtIn =
        registry->FindProfile(Zorpa::DataStorage::cManagerCMM_Profile::BuiltInProfileName(kModelRGB));
    ASSERT_TRUE(builtIn);
    const QByteArray adobeBytes = ReadFileBytes(ZorpaTest::CorpusDir() + "/icc/debian-colord/AdobeRGB1998.icc");
    const ProfilePtr adobe = Zorpa::CMM::cIccProfile::FromMemory(adobeBytes.constData(), int32_t(adobeBytes.size()));
    ASSERT_TRUE(adobe);
    struct
    {
        const char* name;
        ProfilePtr profile;
        bool missingHint;
        bool kept;
        bool expect;
    } cases[] = {
        {"a profile of its own, kept", adobe, false, true, true},
        {"a profile of its own, not kept", adobe, false, false, false},
        {"the built-in profile of a new picture", builtIn, false, true, true},
        {"the built-in profile standing in for a missing one", builtIn, true, true, false},
        {"another profile assigned after a load without one", adobe, true, true, true},
        {"no profile", ProfilePtr(), false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveRequest r;
        r.plane = PatternPlane(0x1C, 24, 16);
        r.plane.SetProfile(c.profile);
        r.meta = MetaDataPtr(new MetaData());
        if (c.missingHint)
            r.meta->MakeSection("/TMP/FileHints")->SetValue("MissingProfile", true);
        if (!c.kept)
            r.kept &= ~kFeatureProfile;
        QByteArray bytes;
        ASSERT_TRUE(Save(r, bytes));
        const QString path = WriteFile(dir, "p.jpg", bytes);
        const QByteArray icc = ExiftoolBinary(path, "icc_profile");
        EXPECT_EQ(!icc.isEmpty(), c.expect);
        if (c.expect) {
            EXPECT_EQ(icc, c.profile->IccBytes());
        } else {
            // Nothing at all before the frame but JFIF and Adobe when
            // neither a profile nor EXIF goes out.
            EXPECT_EQ(bytes.indexOf(QByteArray("\xff\xdb", 2)), 2 + 18 + 16);
        }
    }
}

// The JPEG and the PSD save build one EXIF tree for a document: exiftool
// reads the same IFD0 texts, EXIF directory and GPS directory from both
// files (the save time aside).
TEST(JpegSave, ExifTreeIsThePsdSavesToo)
{
    QTemporaryDir dir;
    FileFormatManager manager;
    manager.SetQuiet(true);
    manager.RegisterFormats({FormatGroup::Standard});
    const PixelPlane plane = PatternPlane(Zorpa::DataStorage::kColorsRGB, 64, 40);
    const MetaDataPtr meta = DocumentMeta();
    meta->GetSection("/EXIF")->SetValue("ISOSpeedRatings", 400);
    meta->GetSection("/GPS")->SetValue("GPSAltitude", 112.5);
    QJsonObject tags[2];
    const char* names[2] = {"same.jpg", "same.psd"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(names[i]);
        const QString path = dir.filePath(names[i]);
        SaveOptionsPtr options = manager.CreateSaveOptions(path, plane, meta, QStringLiteral("JpegSaveTest"));
        ASSERT_TRUE(options);
        options->Kept |= kFeatureExif;
        ASSERT_TRUE(manager.Save(options, nullptr)) << manager.GetLastError().toStdString();
        tags[i] = Exiftool(path, {"-IFD0:all", "-ExifIFD:all", "-GPS:all"});
        tags[i].remove("SourceFile");
        tags[i].remove("IFD0:ModifyDate");
    }
    EXPECT_EQ(tags[0], tags[1]) << QJsonDocument(tags[0]).toJson().toStdString() << "\n"
                                << QJsonDocument(tags[1]).toJson().toStdString();
    EXPECT_EQ(tags[0]["ExifIFD:ISO"].toInt(), 400);
    EXPECT_DOUBLE_EQ(tags[0]["GPS:GPSAltitude"].toDouble(), 112.5);
    EXPECT_EQ(tags[0]["ExifIFD:ExifImageWidth"].toInt(), 64);
    EXPECT_EQ(tags[0]["IFD0:Artist"].toString(), "A. Photographer");
}

// Components, JFIF, quantisation and subsampling as Pillow and exiftool see
// them.
TEST(JpegSave, StreamParametersAsPeersReadThem)
{
    QTemporaryDir dir;
    const QString script =
        QStringLiteral("import sys\nfrom PIL import Image\n"
                       "im=Image.open(sys.argv[1])\n"
                       "q=im.quantization\n"
                       "print(im.mode, im.size[0], im.size[1], 'jfif' in im.info, 'adobe' in im.info,"
                       " min(min(t) for t in q.values()), max(max(t) for t in q.values()),"
                       " im.layer[0][1] if len(im.layer) else 0, im.layer[0][2] if len(im.layer) else 0)\n");
    struct
    {
        const char* name;
        uint32_t mask;
        int quality;
        const char* expect;
    } cases[] = {
        {"gray", 0x2, 90, "L 33 21 True True"},
        {"rgb quality 100: all quantisation values 1, 4:4:4", 0x1C, 100, "RGB 33 21 True True 1 1 1 1"},
        {"cmyk: no JFIF", 0x1E0, 90, "CMYK 33 21 False True"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveRequest r;
        r.plane = PatternPlane(c.mask, 33, 21);
        r.quality = c.quality;
        QByteArray bytes;
        ASSERT_TRUE(Save(r, bytes));
        const ToolResult p = Python(script, {WriteFile(dir, "p.jpg", bytes)});
        ASSERT_EQ(p.exitCode, 0) << p.err.toStdString();
        EXPECT_TRUE(p.out.startsWith(c.expect)) << p.out.toStdString();
    }
    // A gray plane with the gray built-in profile carries it.
    SaveRequest g;
    g.plane = PatternPlane(0x2, 20, 20);
    Zorpa::DataStorage::cManagerCMM_Profile* registry = Zorpa::DataStorage::cManagerCMM_Profile::Instance();
    ASSERT_TRUE(registry);
    g.plane.SetProfile(registry->FindProfile(Zorpa::DataStorage::cManagerCMM_Profile::BuiltInProfileName(kModelGray)));
    ASSERT_TRUE(g.plane.Profile());
    QByteArray bytes;
    ASSERT_TRUE(Save(g, bytes));
    const QJsonObject j = Exiftool(WriteFile(dir, "g.jpg", bytes));
    EXPECT_EQ(j["ICC-header:ColorSpaceData"].toString().trimmed(), "GRAY");
    EXPECT_EQ(j["File:ColorComponents"].toInt(), 1);
}

// The scan codes the plane's rows in order: over pictures of several strips
// (gathered side by side while libjpeg codes), the last one short, djpeg
// decodes our file to exactly the pixels it decodes from cjpeg's file of the
// same pixels with the same settings (quality 90, 4:4:4, optimised tables).
TEST(JpegSave, ScanEqualsCjpegsOfTheSamePixels)
{
    QTemporaryDir dir;
    struct
    {
        const char* name;
        uint32_t mask;
        int width;
        int height;
        const char* magic;
        QStringList cjpegArgs;
    } cases[] = {
        {"rgb, five strips", 0x1C, 150, 300, "P6", {"-quality", "90", "-sample", "1x1", "-optimize"}},
        {"gray, three strips", 0x2, 97, 129, "P5", {"-quality", "90", "-optimize", "-grayscale"}},
        {"rgb, one strip", 0x1C, 70, 64, "P6", {"-quality", "90", "-sample", "1x1", "-optimize"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveRequest r;
        r.plane = PatternPlane(c.mask, c.width, c.height, 7);
        QByteArray ours;
        ASSERT_TRUE(Save(r, ours));
        const Image src = PlanePixels(r.plane, c.mask);
        QByteArray pnm =
            QByteArray(c.magic) + "\n" + QByteArray::number(c.width) + " " + QByteArray::number(c.height) + "\n255\n";
        pnm.append(reinterpret_cast<const char*>(src.pixels.data()), int(src.pixels.size()));
        const ToolResult peer = RunTool("cjpeg", c.cjpegArgs, pnm);
        ASSERT_EQ(peer.exitCode, 0) << peer.err.toStdString();
        const Image a = ReadPnm(RunTool("djpeg", {"-pnm", WriteFile(dir, "ours.jpg", ours)}).out);
        const Image b = ReadPnm(RunTool("djpeg", {"-pnm", WriteFile(dir, "peer.jpg", peer.out)}).out);
        ASSERT_TRUE(a.valid() && b.valid());
        EXPECT_EQ(MaxDifference(a, b), 0);
        // And the decode is near the source (a strip out of place is far).
        EXPECT_LE(MaxDifference(a, src), 40);
    }
}

// The bytes of a JPEG stream from the frame's first quantisation table on
// (the segments before it walked by their lengths); empty when there is none.
QByteArray FrameBytes(const QByteArray& jpeg)
{
    int i = 2;
    while (i + 4 <= jpeg.size() && uint8_t(jpeg[i]) == 0xFF) {
        if (uint8_t(jpeg[i + 1]) == 0xDB)
            return jpeg.mid(i);
        i += 2 + (int(uint8_t(jpeg[i + 2])) << 8 | int(uint8_t(jpeg[i + 3])));
    }
    return QByteArray();
}

// libjpeg's own two-pass optimal coding of the pixels (CMYK as the save
// stores it, inverted) with the save's parameters.
QByteArray LibjpegTwoPass(const Image& img, int quality)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    JpegFileStruct s(&buffer);
    jpeg_compress_struct& c = s.CompressInfo();
    c.image_width = JDIMENSION(img.width);
    c.image_height = JDIMENSION(img.height);
    c.input_components = img.channels;
    c.in_color_space = img.channels == 1 ? JCS_GRAYSCALE : img.channels == 3 ? JCS_RGB : JCS_CMYK;
    s.SetDefaults();
    c.optimize_coding = TRUE;
    s.SetQuality(quality);
    s.StartCompress(true);
    std::vector<uint8_t> row(size_t(img.width) * size_t(img.channels));
    for (int y = 0; y < img.height; ++y) {
        for (size_t i = 0; i < row.size(); ++i) {
            const uint8_t v = img.pixels[size_t(y) * row.size() + i];
            row[i] = img.channels == 4 ? uint8_t(255 - v) : v;
        }
        uint8_t* r = row.data();
        s.WriteScanlines(&r, 1);
    }
    s.FinishCompress();
    return out;
}

// The save counts the symbols of its optimal Huffman tables itself, band by
// band on the pool, and libjpeg codes in one pass with them: the frame
// (tables, header, scan) is libjpeg's own two-pass coding of the same
// pixels byte for byte, over the colour conversion, the edges of pictures
// that are not whole blocks, the DC differences across the bands, the
// quantisers of every quality, and contents that reach the largest
// coefficients (noise, full-swing checkers, saturated colours) or give a
// table a single symbol (flat).
TEST(JpegSave, FrameEqualsLibjpegsTwoPassCoding)
{
    enum Content { Noise, Flat, Checker, Pattern, Saturated, Ramp };
    struct
    {
        const char* name;
        uint32_t mask;
        int width;
        int height;
        int quality;
        Content content;
    } cases[] = {
        {"rgb noise, ragged edges, two bands", 0x1C, 130, 70, 90, Noise},
        {"rgb checker at quality 100 (divisors 8)", 0x1C, 48, 40, 100, Checker},
        {"rgb checker at quality 1 (divisors 2040)", 0x1C, 41, 23, 1, Checker},
        {"rgb pattern over five bands", 0x1C, 203, 300, 75, Pattern},
        {"rgb saturated colours", 0x1C, 96, 64, 95, Saturated},
        {"rgb noise at quality 50", 0x1C, 77, 129, 50, Noise},
        {"rgb ramp, one block", 0x1C, 8, 8, 10, Ramp},
        {"gray noise, three bands", 0x2, 97, 129, 50, Noise},
        {"gray flat single pixel", 0x2, 1, 1, 90, Flat},
        {"gray one column over five bands", 0x2, 1, 300, 85, Pattern},
        {"gray flat white", 0x2, 70, 66, 90, Flat},
        {"cmyk noise", 0x1E0, 40, 70, 90, Noise},
        {"cmyk checker", 0x1E0, 17, 9, 60, Checker},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image img = PlanePixels(PatternPlane(c.mask, c.width, c.height, 3), c.mask);
        ASSERT_TRUE(img.valid());
        uint32_t state = 99;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                for (int k = 0; k < img.channels; ++k) {
                    uint8_t& v =
                        img.pixels[(size_t(y) * size_t(c.width) + size_t(x)) * size_t(img.channels) + size_t(k)];
                    state = state * 1664525u + 1013904223u;
                    switch (c.content) {
                    case Noise: v = uint8_t(state >> 24); break;
                    case Flat: v = c.width == 70 ? 255 : 131; break;
                    case Checker: v = ((x + y + k) & 1) ? 255 : 0; break;
                    case Pattern: break;
                    case Saturated: v = ((x / 8 + y / 8 + k) % 3 == 0) ? 255 : 0; break;
                    case Ramp: v = uint8_t(std::min(255, x * 32 + y * 4 + k * 60)); break;
                    }
                }
        SaveRequest r;
        r.plane = PixelPlane(c.mask, Zorpa::DataStorage::kChannelU8, QSize(c.width, c.height));
        Zorpa::DataStorage::setPlaneData(r.plane, r.plane.Bounds(), img.pixels.data(), 0,
                                         Zorpa::DataStorage::PixelFormat(c.mask, Zorpa::DataStorage::kChannelU8));
        r.quality = c.quality;
        const QByteArray theirs = FrameBytes(LibjpegTwoPass(img, c.quality));
        ASSERT_FALSE(theirs.isEmpty());
        // The scalar kernels, and the AVX2 ones where the processor has them.
        for (const int level : {int(Zorpa::DataStorage::kSimdNone), int(Zorpa::DataStorage::kSimdAvx2)}) {
            SCOPED_TRACE(level);
            Zorpa::DataStorage::ScopedSimdLevel simd(level);
            QByteArray ours;
            ASSERT_TRUE(Save(r, ours));
            const QByteArray frame = FrameBytes(ours);
            EXPECT_EQ(frame.size(), theirs.size());
            EXPECT_TRUE(frame == theirs);
        }
    }
}

// A CMYK plane of all 255 is stored as component values 0 (Adobe), and
// reads back as 255.
TEST(JpegSave, CmykInkIsStoredInverted)
{
    PixelPlane plane(Zorpa::DataStorage::kColorsCMYK, Zorpa::DataStorage::kChannelU8, QSize(16, 16));
    const uint8_t full[4] = {255, 255, 255, 255};
    plane.FillRect(plane.Bounds(), full, Zorpa::DataStorage::PixelFormat(Zorpa::DataStorage::kColorsCMYK, -1));
    SaveRequest r;
    r.plane = plane;
    QByteArray bytes;
    ASSERT_TRUE(Save(r, bytes));
    QTemporaryDir dir;
    // djpeg turns CMYK into RGB by the Adobe reading (R = C x K / 255 of the
    // stored values): stored zeros come out black, stored 255 would be white.
    const Image rgb = ReadPnm(RunTool("djpeg", {"-pnm", WriteFile(dir, "c.jpg", bytes)}).out);
    ASSERT_TRUE(rgb.valid());
    EXPECT_TRUE(std::all_of(rgb.pixels.begin(), rgb.pixels.end(), [](uint8_t v) { return v == 0; }));
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    JpegFileStruct s(&buffer, 0);
    ASSERT_EQ(s.SaveMarkers(true, false), 1);
    PixelPlane back;
    s.ReadScanlines(back, 1, false, 1, nullptr);
    const Image px = PlanePixels(back, 0x1E0);
    EXPECT_TRUE(std::all_of(px.pixels.begin(), px.pixels.end(), [](uint8_t v) { return v == 255; }));
}

// XMP packets of 65503 bytes fit one marker; one more byte and the packet
// is left out while the rest of the file is written.
TEST(JpegSave, XmpSizeLimit)
{
    QTemporaryDir dir;
    for (int size : {65503, 65504}) {
        SCOPED_TRACE(size);
        SaveRequest r;
        r.plane = PatternPlane(0x1C, 16, 16);
        r.meta = MetaDataPtr(new MetaData());
        QByteArray packet = "<x:xmpmeta xmlns:x='adobe:ns:meta/'>";
        packet += QByteArray(size - packet.size() - 13, ' ') + "</x:xmpmeta>\n";
        ASSERT_EQ(packet.size(), size);
        r.meta->MakeSection("/XMP")->SetValue("XMLPacket", packet);
        QByteArray bytes;
        ASSERT_TRUE(Save(r, bytes));
        const QByteArray got = ExiftoolBinary(WriteFile(dir, "x.jpg", bytes), "xmp");
        if (size == 65503)
            EXPECT_EQ(got, packet);
        else
            EXPECT_TRUE(got.isEmpty());
    }
}

// JFIF density from the document's resolution, or the screen resolution.
TEST(JpegSave, DensityFromTheDocument)
{
    QTemporaryDir dir;
    struct
    {
        double x;
        int unit; // 0: no keys
        int expectDensity;
        int expectJfifUnit;
    } cases[] = {{300, 2, 300, 1}, {118.11, 3, 118, 2}, {0, 0, 72, 1}};
    for (const auto& c : cases) {
        SaveRequest r;
        r.plane = PatternPlane(0x1C, 16, 16);
        r.meta = MetaDataPtr(new MetaData());
        if (c.unit) {
            auto& s = r.meta->MakeSection("/STD");
            s->SetValue("XResolution", c.x);
            s->SetValue("YResolution", c.x);
            s->SetValue("ResolutionUnit", c.unit);
        }
        QByteArray bytes;
        ASSERT_TRUE(Save(r, bytes));
        const QJsonObject j = Exiftool(WriteFile(dir, "d.jpg", bytes));
        EXPECT_EQ(j["JFIF:XResolution"].toInt(), c.expectDensity);
        EXPECT_EQ(j["JFIF:YResolution"].toInt(), c.expectDensity);
        EXPECT_EQ(j["JFIF:ResolutionUnit"].toInt(), c.expectJfifUnit);
    }
}

// EXIF ColorSpace: 1 only for a profile whose description begins "sRGB".
TEST(JpegSave, ExifColorSpaceFollowsTheProfileDescription)
{
    QTemporaryDir dir;
    struct
    {
        const char* profile; // corpus path, or null for none
        uint32_t mask;
        int expect;
    } cases[] = {
        {"icc/debian-colord/sRGB.icc", 0x1C, 1},
        {"icc/debian-colord/AdobeRGB1998.icc", 0x1C, 0xFFFF},
        {nullptr, 0x1C, 1},
        {nullptr, 0x2, 0xFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile ? c.profile : "none");
        SaveRequest r;
        r.plane = PatternPlane(c.mask, 16, 16);
        if (c.profile) {
            const QByteArray b = ReadFileBytes(ZorpaTest::CorpusDir() + "/" + c.profile);
            r.plane.SetProfile(Zorpa::CMM::cIccProfile::FromMemory(b.constData(), int32_t(b.size())));
            ASSERT_TRUE(r.plane.Profile());
        }
        r.meta = MetaDataPtr(new MetaData());
        r.meta->MakeSection("/EXIF")->SetValue("FNumber", 4.0);
        QByteArray bytes;
        ASSERT_TRUE(Save(r, bytes));
        EXPECT_EQ(Exiftool(WriteFile(dir, "cs.jpg", bytes))["ExifIFD:ColorSpace"].toInt(), c.expect);
    }
}

namespace {
// A device that accepts a number of bytes and then refuses every write.
class FailingDevice : public QIODevice
{
public:
    explicit FailingDevice(qint64 accept) : m_accept(accept) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 n) override
    {
        if (m_written + n > m_accept)
            return -1;
        m_written += n;
        return n;
    }

private:
    qint64 m_accept;
    qint64 m_written = 0;
};
} // namespace

// Failures end the save with a clear error: a device that fails at the
// start, in the markers or in the scan; a colour space the plane does not
// have; a cancel.
TEST(JpegSave, FailuresAreErrors)
{
    for (qint64 accept : {0, 5000, 30000}) {
        SCOPED_TRACE(accept);
        FailingDevice device(accept);
        SaveRequest r;
        r.plane = PatternPlane(0x1C, 300, 200);
        r.meta = DocumentMeta();
        QByteArray unused;
        QString error;
        EXPECT_FALSE(Save(r, unused, &error, &device));
        EXPECT_EQ(error, QStringLiteral("Write error!"));
    }
    {
        // Options for RGB over a gray plane: refused before anything is written.
        FileFormatJpeg format;
        SaveOptionsPtr options = format.CreateSaveOptions(kModelRGB, kType8, QSize(8, 8), 0, 0, "JpegSaveTest");
        options->Plane = PatternPlane(0x2, 8, 8);
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        options->OutputDevice = &buffer;
        EXPECT_FALSE(format.Save(options, nullptr));
        EXPECT_EQ(format.GetLastError(), QStringLiteral("Unsupported color space!"));
        EXPECT_TRUE(out.isEmpty());
    }
    // A cancel in the one strip of a small picture, and in the first of a
    // larger one whose next strips are being gathered meanwhile.
    for (const QSize size : {QSize(64, 64), QSize(300, 200)}) {
        SCOPED_TRACE(size.height());
        FileFormatJpeg format;
        SaveOptionsPtr options = format.CreateSaveOptions(kModelRGB, kType8, size, 0, 0, "JpegSaveTest");
        options->Plane = PatternPlane(0x1C, size.width(), size.height());
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        options->OutputDevice = &buffer;
        Zorpa::DataStorage::ProgressData progress;
        progress.SetCanceled(true);
        EXPECT_FALSE(format.Save(options, &progress));
        EXPECT_EQ(format.GetLastError(), QStringLiteral("Canceled by user"));
    }
}
