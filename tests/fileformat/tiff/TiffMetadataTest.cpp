// Metadata of TIFF saves read back by exiftool (EXIF, GPS, IPTC, XMP, ICC,
// resolution, maker and author), the entries a save writes without the
// EXIF choice, and the "/STD" section and hints that loading gives,
// compared with exiftool's reading of corpus files.
#include "TiffTestSupport.h"
#include "TinyTiff.h"

#include "cmm/IccProfile.h"
#include "common/TestPaths.h"
#include "cmm/ProfileRegistry.h"
#include "core/SettingsMap.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/tiff/FileSaveOptionsTiff.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace TiffTest;
using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelPlane;

namespace {

// Saves small patterned RGB planes as TIFF with chosen metadata and reads them back with exiftool,
// tiffdump or the loader, so that an outside tool judges the writer. The save tests share one
// path: fill a MetaData section by section, create options from FileFormatTiff, set plane,
// metadata and device on them, save, then compare the entries. Two further tests go the other way
// and load a hand-built TIFF and corpus files. Where a test uses the scoped settings store, it is
// installed before the options are created, because the options class holds it through a static
// setter.
struct StoreScope
{
    // The map is already constructed when this body runs, although it is declared further down, so
    // the registered address points to a live object.
    StoreScope() { FileSaveOptionsBase::SetFallbackSettingsStore(&store); }
    // Runs before the map is destroyed, so the registered pointer never outlives it. It sets null
    // and not an earlier store, so a scope nested in another would leave the outer one
    // unregistered.
    ~StoreScope() { FileSaveOptionsBase::SetFallbackSettingsStore(nullptr); }
    Zorpa::SettingsMap store;
};

// Returns exiftool's reading as one object with keys such as "IFD0:Make". A tool that cannot
// start, prints nothing or prints no JSON array gives an empty object, in which lookups yield zero
// or empty text, so callers that expect an entry to be absent should also expect one that is
// present.
QJsonObject Exiftool(const QString& path)
{
    QString out;
    QProcess p;
    // -j prints a JSON array with one object per file, -G1 puts the exact directory in front of
    // each tag, which separates IFD0 from IFD1, and -n keeps raw numbers: a resolution unit reads
    // 3 and not "cm".
    p.start("exiftool", {"-j", "-G1", "-n", path});
    p.waitForFinished(60000);
    const QJsonArray a = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    return a.isEmpty() ? QJsonObject() : a.first().toObject();
}

// The profile the manager names as working profile for RGB, or null when there is no manager. A
// test that dereferences the result has to check it first.
ProfilePtr WorkingRgb()
{
    auto* m = Zorpa::DataStorage::cManagerCMM_Profile::Instance();
    return m ? m->FindProfile(m->GetWorkingProfile(kModelRGB)) : ProfilePtr();
}

// Saves with the given features and returns an empty string on success, "open" when the target
// cannot be opened, or the format's own error text. The used argument tells the options which
// features the image has, kept which of them to write. The local QFile closes on return, so the
// file is complete on disk before another program reads it.
QString SaveWith(const PixelPlane& plane, const MetaDataPtr& meta, int used, int kept, const QString& path)
{
    FileFormatTiff format;
    SaveOptionsPtr options = format.CreateSaveOptions(kModelRGB, kType8, plane.Size(), used, 0, QString());
    auto* o = static_cast<FileSaveOptionsTiff*>(options.get());
    o->Plane = plane;
    o->Meta = meta;
    // Replaces whatever choice the options were created with, so the result depends on the
    // argument and not on stored settings.
    o->Kept = kept;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return "open";
    o->OutputDevice = &file;
    return format.Save(options, nullptr) ? QString() : format.GetLastError();
}

} // namespace

TEST(TiffMetadata, SavedMetadataReadsBackThroughExiftool)
{
    StoreScope scope;
    QTemporaryDir dir;
    PixelPlane plane = PatternPlane(Zorpa::DataStorage::kColorsRGB, kType8, 40, 30);
    const ProfilePtr profile = WorkingRgb();
    // The colour space and ICC checks below dereference the profile, so a null one has to end the
    // test here.
    ASSERT_TRUE(profile);
    plane.SetProfile(profile);

    MetaDataPtr meta(new Zorpa::Document::MetaData());
    auto& std = meta->MakeSection("/STD");
    std->SetValue("Make", QStringLiteral("Maker Co"));
    std->SetValue("Model", QStringLiteral("Model 7"));
    std->SetValue("Author", QStringLiteral("Ann"));
    std->SetValue("Copyright", QStringLiteral("(c) Ann"));
    // 118.11 pixels per centimetre is 300 per inch (118.11 x 2.54 = 299.9994). Unit 3 is the
    // centimetre in TIFF, so value and unit must both survive; a writer that converted to inches
    // would fail the checks.
    std->SetValue("XResolution", 118.11);
    std->SetValue("YResolution", 118.11);
    std->SetValue("ResolutionUnit", 3);
    // Comes back as DateTimeOriginal in the EXIF directory, in the EXIF form with colons in the
    // date: 2021:05:04 10:11:12.
    std->SetValue("CreationDate", QDateTime(QDate(2021, 5, 4), QTime(10, 11, 12)));
    meta->MakeSection("/TMP/IFD0")->SetValue("ImageDescription", QStringLiteral("A test picture"));
    meta->MakeSection("/EXIF")->SetValue("FNumber", 2.8);
    // Asks for "/EXIF" a second time. FNumber and ISO can both arrive in the file only if this
    // call finds the section made above and does not start an empty one.
    meta->MakeSection("/EXIF")->SetValue("ISOSpeedRatings", 400);
    auto& gps = meta->MakeSection("/GPS");
    gps->SetValue("GPSLatitudeRef", QByteArray("N"));
    // Degrees, minutes and seconds; exiftool with -n reports them as one decimal number, 48 +
    // 30/60 + 0/3600 = 48.5.
    gps->SetValue("GPSLatitude", QVariantList{48.0, 30.0, 0.0});
    auto& iptc = meta->MakeSection("/IPTC");
    iptc->SetValue("ObjectName", QStringLiteral("Test object"));
    const QByteArray xmp = "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?><x:xmpmeta xmlns:x='adobe:ns:meta/'>"
                           "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
                           "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'>"
                           "<dc:format>image/tiff</dc:format></rdf:Description></rdf:RDF></x:xmpmeta>"
                           "<?xpacket end='w'?>";
    meta->MakeSection("/XMP")->SetValue("XMLPacket", xmp);

    const QString path = dir.filePath("meta.tif");
    // The same set is passed as used and as kept, so both features are present and none is
    // dropped.
    const int used = kFeatureExif | kFeatureProfile;
    ASSERT_EQ(SaveWith(plane, meta, used, used, path), QString());
    const QJsonObject e = Exiftool(path);
    ASSERT_FALSE(e.isEmpty());
    EXPECT_EQ(e["IFD0:Make"].toString(), "Maker Co");
    EXPECT_EQ(e["IFD0:Model"].toString(), "Model 7");
    // The document's Author is stored under the TIFF name Artist, and loading maps it back to
    // Author further down.
    EXPECT_EQ(e["IFD0:Artist"].toString(), "Ann");
    EXPECT_EQ(e["IFD0:Copyright"].toString(), "(c) Ann");
    EXPECT_EQ(e["IFD0:ImageDescription"].toString(), "A test picture");
    EXPECT_TRUE(e["IFD0:Software"].toString().startsWith("ZORPA "));
    // A TIFF resolution is a fraction of two integers, so the decimal value is compared with a
    // tolerance.
    EXPECT_NEAR(e["IFD0:XResolution"].toDouble(), 118.11, 1e-4);
    EXPECT_EQ(e["IFD0:ResolutionUnit"].toInt(), 3);
    // Going through QVariant accepts the value whether exiftool's JSON holds it as a number or as
    // a string; toString on a JSON number would give empty text.
    EXPECT_EQ(e["ExifIFD:ExifVersion"].toVariant().toString(), "0230");
    EXPECT_EQ(e["ExifIFD:DateTimeOriginal"].toString(), "2021:05:04 10:11:12");
    EXPECT_NEAR(e["ExifIFD:FNumber"].toDouble(), 2.8, 1e-6);
    EXPECT_EQ(e["ExifIFD:ISO"].toInt(), 400);
    // The pixel size is not in the metadata given above; the save has to take it from the 40 x 30
    // plane.
    EXPECT_EQ(e["ExifIFD:ExifImageWidth"].toInt(), 40);
    EXPECT_EQ(e["ExifIFD:ExifImageHeight"].toInt(), 30);
    // EXIF knows 1 for sRGB and 65535 for uncalibrated, so the expected value follows the working
    // profile of the machine that runs the test.
    EXPECT_EQ(e["ExifIFD:ColorSpace"].toInt(), profile->Description().startsWith("sRGB") ? 1 : 65535);
    EXPECT_EQ(e["GPS:GPSLatitudeRef"].toString(), "N");
    EXPECT_NEAR(e["GPS:GPSLatitude"].toDouble(), 48.5, 1e-6);
    EXPECT_EQ(e["IPTC:ObjectName"].toString(), "Test object");
    EXPECT_EQ(e["XMP-dc:Format"].toString(), "image/tiff");
    // IFD1: the thumbnail.
    EXPECT_EQ(e["IFD1:SubfileType"].toInt(), 1);
    EXPECT_EQ(e["IFD1:Compression"].toInt(), 8);

    QProcess icc;
    icc.start("exiftool", {"-icc_profile", "-b", path});
    icc.waitForFinished(60000);
    // -b prints the raw profile, so this compares the embedded bytes one for one and not just the
    // description.
    EXPECT_EQ(icc.readAllStandardOutput(), profile->IccBytes());

    // Loading gives the same values back.
    QFile file(path);
    // Starts from an empty MetaData, so the values checked below can come only from the file. The
    // QFile is handed over unopened.
    MetaDataPtr back(new Zorpa::Document::MetaData());
    FileFormatTiff format;
    ASSERT_TRUE(format.LoadMetaInfo(&file, back));
    const auto& s = back->GetSection("/STD");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetValue("Make").toString(), "Maker Co");
    EXPECT_EQ(s->GetValue("Author").toString(), "Ann");
    EXPECT_EQ(s->GetValue("ResolutionUnit").toInt(), 3);
    EXPECT_EQ(back->GetSection("/TMP/FileHints")->GetValue("FileFormat").toString(), "TIFF");
}

// The document has EXIF and GPS values but Kept holds the profile alone. Entries the writer adds
// by itself, such as Software and ModifyDate, must disappear along with the document's own.
TEST(TiffMetadata, WithoutTheExifChoiceOnlyResolutionAndProfileAreWritten)
{
    StoreScope scope;
    QTemporaryDir dir;
    PixelPlane plane = PatternPlane(Zorpa::DataStorage::kColorsRGB, kType8, 8, 8);
    plane.SetProfile(WorkingRgb());
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    meta->MakeSection("/STD")->SetValue("Make", QStringLiteral("Maker Co"));
    meta->MakeSection("/GPS")->SetValue("GPSLatitudeRef", QByteArray("N"));
    const QString path = dir.filePath("plain.tif");
    ASSERT_EQ(SaveWith(plane, meta, kFeatureExif | kFeatureProfile, kFeatureProfile, path), QString());
    const QJsonObject e = Exiftool(path);
    EXPECT_FALSE(e.contains("IFD0:Make"));
    EXPECT_FALSE(e.contains("IFD0:Software"));
    EXPECT_FALSE(e.contains("IFD0:ModifyDate"));
    EXPECT_FALSE(e.contains("ExifIFD:ExifVersion"));
    EXPECT_FALSE(e.contains("GPS:GPSLatitudeRef"));
    // The metadata holds no resolution, so this entry must come from the writer. It also shows
    // that exiftool did read the file, without which the checks for absence would pass on an empty
    // object.
    EXPECT_TRUE(e.contains("IFD0:XResolution"));
    EXPECT_TRUE(e.contains("ICC_Profile:ProfileDescription") || e.contains("ICC-header:ProfileVersion"));
}

TEST(TiffMetadata, LoadedStandardSectionAndHints)
{
    // IFD0, a reduced image, holds Make and an Artist with blanks; the
    // image is the next directory.
    TinyIfd first = TinyIfd::Image(2, 1, 8, 1, 1, QByteArray(2, '\1'));
    // Tag 254 with value 1 marks a reduced image, 271 is Make and 315 is Artist. The blanks on
    // both sides must be trimmed on loading.
    first.Long(254, {1}).Ascii(271, "  Maker  ").Ascii(315, "  Bob ");
    TinyIfd second = TinyIfd::Image(3, 1, 8, 1, 1, QByteArray(3, '\2'));
    second.Long(254, {0});
    const QByteArray bytes = BuildTiff({first, second});
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    FileFormatTiff format;
    PixelPlane plane;
    ProfilePtr profile;
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    ASSERT_TRUE(format.LoadPlane(&buffer, plane, profile, meta, nullptr, nullptr))
        << format.GetLastError().toStdString();
    EXPECT_EQ(plane.Width(), 3); // the directory marked 0
    // The section mixes two directories: the texts come from the first, while Width is that of the
    // second, whose pixels were loaded.
    const auto& s = meta->GetSection("/STD");
    EXPECT_EQ(s->GetValue("Make").toString(), "Maker");
    EXPECT_EQ(s->GetValue("Author").toString(), "Bob");
    // A tag the file lacks must leave no value at all, not an empty string.
    EXPECT_FALSE(s->HasValue("Model"));
    EXPECT_EQ(s->GetValue("Width").toUInt(), 3u);
    // The test sets no resolution on either directory; the section must still hold 72 with unit 2,
    // the inch.
    EXPECT_EQ(s->GetValue("XResolution").toDouble(), 72.0);
    EXPECT_EQ(s->GetValue("ResolutionUnit").toInt(), 2);
    // No profile in the file: a working profile and the hint.
    EXPECT_TRUE(profile);
    EXPECT_TRUE(meta->GetSection("/TMP/FileHints")->GetValue("MissingProfile").toBool());
}

TEST(TiffMetadata, CorpusFilesMetadataAsExiftoolListsIt)
{
    const QString corpus = ZorpaTest::CorpusDir();
    for (const char* name : {"libtiff/custom_dir_EXIF_GPS.tiff", "image-tiff/libtiffpic/caspian.tif",
                             "pillow/images/hopper_g4.tif", "libtiff/rgb-3c-8b.tiff"}) {
        SCOPED_TRACE(name);
        const QString path = corpus + "/" + name;
        // A missing corpus file fails the test, so an incomplete checkout cannot pass unnoticed.
        ASSERT_TRUE(QFile::exists(path));
        const QJsonObject e = Exiftool(path);
        QFile file(path);
        MetaDataPtr meta(new Zorpa::Document::MetaData());
        FileFormatTiff format;
        if (!format.LoadMetaInfo(&file, meta))
            continue; // a codec the build lacks
        const auto& s = meta->GetSection("/STD");
        ASSERT_TRUE(s);
        EXPECT_EQ(s->GetValue("Width").toInt(), e["IFD0:ImageWidth"].toInt());
        EXPECT_EQ(s->GetValue("Height").toInt(), e["IFD0:ImageHeight"].toInt());
        // Optional tags are compared only where exiftool lists them. Its text is trimmed because
        // the loader trims too, and QVariant covers a maker name that JSON holds as a number.
        if (e.contains("IFD0:Make")) {
            EXPECT_EQ(s->GetValue("Make").toString(), e["IFD0:Make"].toVariant().toString().trimmed());
        }
        if (e.contains("IFD0:XResolution")) {
            EXPECT_NEAR(s->GetValue("XResolution").toDouble(), e["IFD0:XResolution"].toDouble(), 1e-3);
        }
        if (e.contains("IFD0:Artist")) {
            EXPECT_EQ(s->GetValue("Author").toString(), e["IFD0:Artist"].toVariant().toString().trimmed());
        }
    }
}

TEST(TiffMetadata, Ifd0EntriesAndResolutionRules)
{
    StoreScope scope;
    QTemporaryDir dir;
    const PixelPlane plane = PatternPlane(Zorpa::DataStorage::kColorsRGB, kType8, 16, 8);
    // Runs tiffdump and returns the tag numbers of the first directory in file order, together
    // with its text.
    auto entries = [](const QString& path) {
        QString dump;
        TiffTest::Run("tiffdump", {path}, &dump);
        // Cuts the dump before the thumbnail's directory, whose tags would otherwise join the
        // list. Without a second directory indexOf gives -1 and left(-1) keeps the whole text.
        const QString ifd0 = dump.left(dump.indexOf("Directory 1"));
        // "Name (tag) TYPE (n)" or, for tags tiffdump has no name for,
        // "tag (0x...) TYPE (n)".
        std::vector<int> tags;
        // One of the two groups captures the decimal tag: "Artist (315) ASCII (2) 4<...>" fills
        // the first, "700 (0x2bc) BYTE (1) 9<...>" the second. The multiline option lets ^ match
        // at each line start.
        static const QRegularExpression re("^(?:\\S[^\\n]*? \\((\\d+)\\)|(\\d+) \\(0x[0-9a-f]+\\)) [A-Z]+ \\(\\d+\\)",
                                           QRegularExpression::MultilineOption);
        auto it = re.globalMatch(ifd0);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            tags.push_back((m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).toInt());
        }
        return std::make_pair(tags, ifd0);
    };

    // Deflate, one strip, EXIF kept, a document with Make and Model only.
    {
        MetaDataPtr meta(new Zorpa::Document::MetaData());
        meta->MakeSection("/STD")->SetValue("Make", QStringLiteral("M"));
        meta->MakeSection("/STD")->SetValue("Model", QStringLiteral("N"));
        meta->MakeSection("/STD")->SetValue("Author", QStringLiteral("Ann"));
        FileFormatTiff format;
        SaveOptionsPtr options = format.CreateSaveOptions(kModelRGB, kType8, plane.Size(), kFeatureExif, 0, QString());
        auto* o = static_cast<FileSaveOptionsTiff*>(options.get());
        o->Plane = plane;
        o->Meta = meta;
        o->Kept = kFeatureExif;
        o->Compression = 8;
        const QString path = dir.filePath("order.tif");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        o->OutputDevice = &file;
        ASSERT_TRUE(format.Save(options, nullptr));
        // Flushes the buffered bytes, which tiffdump must find on disk.
        file.close();
        const auto [tags, text] = entries(path);
        // Deflate writes the horizontal predictor (317).
        EXPECT_EQ(tags, (std::vector<int>{254, 256, 257, 258, 259, 262, 271, 272, 273, 274,   277,
                                          279, 282, 283, 284, 296, 305, 306, 315, 317, 34665, 34675}))
            << text.toStdString();
        // Text entries end with a zero byte in their count: a three-letter
        // Artist fills its entry.
        EXPECT_TRUE(text.contains("Artist (315) ASCII (2) 4<Ann\\0>")) << text.toStdString();
        EXPECT_TRUE(text.contains("Make (271) ASCII (2) 2<M\\0>")) << text.toStdString();
    }
    // Resolution: the screen setting cut to an integer; the document's when
    // its unit is 2 or 3 and both values are positive.
    struct Row
    {
        QVariant screen;
        // 0 stands for a document without resolution values; the loop then leaves the section out.
        int unit;
        double x;
        const char* expect;
    };
    // The first three rows end at the screen's 96.7 cut to 96: no document values, unit 1 in spite
    // of 300, and unit 2 with a value of 0. In the last, unit 3 with 118.11 passes both conditions
    // and wins.
    for (const Row& r : std::vector<Row>{{96.7, 0, 0, "XResolution (282) RATIONAL (5) 1<96>"},
                                         {96.7, 1, 300, "XResolution (282) RATIONAL (5) 1<96>"},
                                         {96.7, 2, 0, "XResolution (282) RATIONAL (5) 1<96>"},
                                         {96.7, 3, 118.11, "ResolutionUnit (296) SHORT (3) 1<3>"}}) {
        SCOPED_TRACE(r.expect);
        scope.store.setValue("Units/ScreenResolution", r.screen);
        MetaDataPtr meta(new Zorpa::Document::MetaData());
        if (r.unit) {
            meta->MakeSection("/STD")->SetValue("XResolution", r.x);
            meta->MakeSection("/STD")->SetValue("YResolution", r.x);
            meta->MakeSection("/STD")->SetValue("ResolutionUnit", r.unit);
        }
        FileFormatTiff format;
        SaveOptionsPtr options = format.CreateSaveOptions(kModelRGB, kType8, plane.Size(), 0, 0, QString());
        options->Plane = plane;
        options->Meta = meta;
        const QString path = dir.filePath("res.tif");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        options->OutputDevice = &file;
        ASSERT_TRUE(format.Save(options, nullptr));
        file.close();
        const QString text = entries(path).second;
        EXPECT_TRUE(text.contains(r.expect)) << text.toStdString();
        // 1<96> would also match YResolution, so no trace of the screen setting may remain once
        // the document's values are used.
        if (r.unit == 3) {
            EXPECT_FALSE(text.contains("1<96>"));
        }
    }
}
