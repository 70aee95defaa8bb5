// A photographer's metadata through every save, the way the window saves
// (imgprobe convert): a camera JPEG with its maker note, a TIFF, a DNG, a
// PSD, a WebP and a PNG (these two without IPTC), each tagged by exiftool
// with the lens, body and owner, captions, capture dates with their offsets,
// GPS, IPTC and XMP, saved as JPEG, TIFF, PNG, WebP, PSD and .zorpa (read
// back through a JPEG save). exiftool's reading of every tag in each saved
// file equals its reading of the source, except what a save changes on
// purpose: OffsetTime is the offset of the save-time ModifyDate (the
// machine's; the XMP creation date a PSD save adds keeps the camera's), and
// the IPTC values, which PNG and WebP cannot hold, are named by the save
// instead (as is the maker note, which no save writes). exiftool's
// validation of each saved file finds no invalid date and no tag its
// ExifVersion does not allow.
#include "ProbeConvert.h"

#include "datastorage/PixelPlane.h"
#include "document/MetaData.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/metadata/SaveExif.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Zorpa::Document::FileFormat;

namespace {

// The tags exiftool writes into each source, in exiftool's own words; the
// group names the directory (IFD0, ExifIFD, GPS, IPTC, XMP-*).
const QStringList kTagging = {
    "-IFD0:Make=Nikon",
    "-IFD0:Model=Z 8",
    "-IFD0:ImageDescription=Harbour at dawn",
    "-IFD0:Artist=Ana Lima",
    "-IFD0:Copyright=(c) 2026 Ana Lima",
    "-IFD0:ModifyDate=2026:07:14 18:45:12",
    "-ExifIFD:DateTimeOriginal=2026:07:14 18:45:12",
    "-ExifIFD:CreateDate=2026:07:14 18:45:12",
    "-ExifIFD:OffsetTime=+05:30",
    "-ExifIFD:OffsetTimeOriginal=+05:30",
    "-ExifIFD:OffsetTimeDigitized=+05:30",
    "-ExifIFD:SubSecTimeOriginal=25",
    "-ExifIFD:ExposureTime=1/250",
    "-ExifIFD:FNumber=5.6",
    "-ExifIFD:ISO=400",
    "-ExifIFD:ExposureProgram=Aperture-priority AE",
    "-ExifIFD:ExposureCompensation=-0.7",
    "-ExifIFD:MeteringMode=Multi-segment",
    "-ExifIFD:Flash=Off, Did not fire",
    "-ExifIFD:FocalLength=35",
    "-ExifIFD:FocalLengthIn35mmFormat=35",
    "-ExifIFD:WhiteBalance=Manual",
    "-ExifIFD:ExposureMode=Manual",
    "-ExifIFD:LensMake=Nikon",
    "-ExifIFD:LensModel=NIKKOR Z 24-70mm f/2.8 S",
    "-ExifIFD:LensSerialNumber=20061234",
    "-ExifIFD:SerialNumber=3001234",
    "-ExifIFD:OwnerName=Ana Lima",
    "-ExifIFD:LensInfo=24 70 2.8 2.8",
    "-ExifIFD:UserComment=Tide low",
    "-ExifIFD:ExifVersion=0232",
    "-GPS:GPSVersionID=2.3.0.0",
    "-GPS:GPSLatitude=38.7223",
    "-GPS:GPSLatitudeRef=N",
    "-GPS:GPSLongitude=9.1393",
    "-GPS:GPSLongitudeRef=W",
    "-GPS:GPSAltitude=12.5",
    "-GPS:GPSAltitudeRef=Above Sea Level",
    "-GPS:GPSTimeStamp=13:15:12",
    "-GPS:GPSDateStamp=2026:07:14",
    "-IPTC:Keywords=harbour",
    "-IPTC:Keywords+=dawn",
    "-IPTC:City=Lisboa",
    "-IPTC:Country-PrimaryLocationName=Portugal",
    "-IPTC:By-line=Ana Lima",
    "-IPTC:ObjectName=Harbour",
    "-XMP-dc:Title=Harbour at dawn",
    "-XMP-dc:Creator=Ana Lima",
    "-XMP-dc:Subject=harbour",
    "-XMP-xmp:Rating=4",
    "-XMP-photoshop:City=Lisboa",
};

// The tagging arguments, without the IPTC ones for a source that cannot
// hold them.
QStringList Tagging(bool iptc)
{
    QStringList args;
    for (const QString& arg : kTagging)
        if (iptc || !arg.startsWith(QLatin1String("-IPTC:")))
            args << arg;
    return args;
}

// "Group:Tag" of each tagging argument, in exiftool's -G1 reading (the
// groups of the ExifIFD's LensInfo and SerialNumber keep those names).
QStringList ReadNames(bool iptc = true)
{
    QStringList names;
    for (const QString& arg : Tagging(iptc)) {
        const QString name = arg.mid(1, arg.indexOf(QLatin1Char('=')) - 1).remove(QLatin1Char('+'));
        if (!names.contains(name))
            names << name;
    }
    return names;
}

QJsonObject Exiftool(const QString& path)
{
    QStringList args{"-j", "-G1", "-a"};
    for (const QString& name : ReadNames())
        args << QLatin1Char('-') + name;
    const ZorpaTest::ToolRun r = ZorpaTest::RunProgram(ZorpaTest::FindTool("exiftool"), args << path);
    EXPECT_TRUE(r.ok()) << r.err.toStdString();
    return QJsonDocument::fromJson(r.out).array().at(0).toObject();
}

QString Value(const QJsonObject& o, const QString& name)
{
    const QJsonValue v = o.value(name);
    if (v.isArray()) {
        QStringList parts;
        for (const QJsonValue& e : v.toArray())
            parts << e.toVariant().toString();
        return parts.join(QStringLiteral(", "));
    }
    return v.toVariant().toString();
}

bool Copy(const QString& from, const QString& to)
{
    QFile::remove(to);
    return QFile::copy(from, to) && QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

struct Source
{
    const char* name;
    // Makes the untagged file at path; false when it cannot.
    bool (*make)(const QString& path);
    bool makerNote; // the source holds a maker note (named by every save)
    bool holdsIptc; // the source's format holds IPTC (tagged with it)
};

bool CameraJpeg(const QString& path)
{
    // A Canon PowerShot S40's JPEG, with its maker note.
    return Copy(ZorpaTest::CorpusDir() + "/pillow/images/flower.jpg", path);
}

bool PlainTiff(const QString& path)
{
    return ZorpaTest::RunProgram(ZorpaTest::FindTool("convert-im6.q16"),
                                 {"-size", "64x48", "gradient:red-blue", "-type", "TrueColor", "-depth", "8", path})
        .ok();
}

bool CameraDng(const QString& path)
{
    return Copy(ZorpaTest::CorpusDir() + "/generated/raw/synthetic-bayer-rggb-12bit.dng", path);
}

// A PNG, a WebP or a PSD as ImageMagick writes it (exiftool writes a WebP's EXIF
// block with room between its header and IFD0, a PNG's XMP as iTXt).
bool Gradient(const QString& path)
{
    return ZorpaTest::RunProgram(ZorpaTest::FindTool("convert-im6.q16"), {"-size", "64x48", "gradient:red-blue", path})
        .ok();
}

const Source kSources[] = {
    {"camera.jpg", &CameraJpeg, true, true}, {"plain.tif", &PlainTiff, false, true},
    {"camera.dng", &CameraDng, false, true}, {"plain.webp", &Gradient, false, false},
    {"plain.png", &Gradient, false, false},  {"plain.psd", &Gradient, false, true},
};

struct Target
{
    const char* suffix;
    bool holdsIptc;
};

const Target kTargets[] = {
    {"jpg", true}, {"tif", true}, {"png", false}, {"webp", false}, {"psd", true}, {"zorpa", true},
};

// The lost bits of the save options the manager makes for the loaded
// source (what the window's save names).
int LostBits(const QString& source, const QString& target)
{
    FileFormatManager manager;
    manager.SetQuiet(true);
    manager.RegisterFormats(kOptionalFormatGroups);
    Zorpa::DataStorage::PixelPlane plane;
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    EXPECT_TRUE(manager.LoadPlane(source, plane, meta, nullptr, nullptr)) << manager.GetLastError().toStdString();
    const SaveOptionsPtr options = manager.CreateSaveOptions(target, plane, meta, QStringLiteral("Photographer"));
    EXPECT_TRUE(options) << target.toStdString();
    return options ? options->Lost : -1;
}

TEST(PhotographerMetadata, EveryTagSurvivesEverySave)
{
    ASSERT_FALSE(ZorpaTest::FindTool("exiftool").isEmpty()) << "exiftool (libimage-exiftool-perl) is needed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_GE(ReadNames().size(), 40);
    for (const Source& source : kSources) {
        SCOPED_TRACE(source.name);
        const QStringList names = ReadNames(source.holdsIptc);
        const QString in = dir.filePath(QLatin1String(source.name));
        ASSERT_TRUE(source.make(in));
        const ZorpaTest::ToolRun tagged =
            ZorpaTest::RunProgram(ZorpaTest::FindTool("exiftool"),
                                  QStringList{"-overwrite_original"} + Tagging(source.holdsIptc) + QStringList{in});
        ASSERT_TRUE(tagged.ok()) << tagged.err.toStdString();
        const QJsonObject original = Exiftool(in);
        for (const QString& name : names)
            ASSERT_FALSE(Value(original, name).isEmpty()) << name.toStdString() << " missing in the source";

        for (const Target& target : kTargets) {
            SCOPED_TRACE(target.suffix);
            const QString out = dir.filePath(QStringLiteral("saved.") + QLatin1String(target.suffix));
            QFile::remove(out);
            QString read = out;
            if (QLatin1String(target.suffix) == QLatin1String("zorpa")) {
                const ZorpaTest::ToolRun r = ZorpaTest::ProbeConvert({"--layers", in, out});
                ASSERT_TRUE(r.ok()) << r.err.toStdString();
                read = dir.filePath("saved.zorpa.jpg");
                QFile::remove(read);
                const ZorpaTest::ToolRun back = ZorpaTest::ProbeConvert({"--layers", out, read});
                ASSERT_TRUE(back.ok()) << back.err.toStdString();
            } else {
                const ZorpaTest::ToolRun r = ZorpaTest::ProbeConvert({in, out});
                ASSERT_TRUE(r.ok()) << r.err.toStdString();
            }
            const QJsonObject saved = Exiftool(read);
            // ModifyDate is the time of the save, in this machine's zone.
            const QString machineOffset = QString::fromLatin1(ExifOffsetText(QDateTime::currentDateTime()));
            for (const QString& name : names) {
                SCOPED_TRACE(name.toStdString());
                if (name.startsWith(QLatin1String("IPTC:")) && !target.holdsIptc) {
                    EXPECT_TRUE(Value(saved, name).isEmpty());
                    continue;
                }
                if (name == QLatin1String("IFD0:ModifyDate"))
                    continue; // the save's own time
                const QString expected =
                    name == QLatin1String("ExifIFD:OffsetTime") ? machineOffset : Value(original, name);
                EXPECT_EQ(Value(saved, name).toStdString(), expected.toStdString());
            }
            // The creation date a PSD save adds to the XMP packet is the
            // camera's wall-clock time in the camera's zone.
            if (QLatin1String(target.suffix) == QLatin1String("psd")) {
                const ZorpaTest::ToolRun r =
                    ZorpaTest::RunProgram(ZorpaTest::FindTool("exiftool"), {"-s3", "-XMP-xmp:CreateDate", read});
                EXPECT_EQ(r.out.trimmed().toStdString(), "2026:07:14 18:45:12+05:30");
            }
            // What the file cannot hold is named before the save.
            const int lost = LostBits(in, out);
            EXPECT_EQ((lost & kLostExif) != 0, source.holdsIptc && !target.holdsIptc);
            EXPECT_EQ((lost & kLostMakerNote) != 0, source.makerNote);

            const ZorpaTest::ToolRun check =
                ZorpaTest::RunProgram(ZorpaTest::FindTool("exiftool"), {"-validate", "-warning", "-a", read});
            EXPECT_TRUE(check.ok()) << check.err.toStdString();
            EXPECT_FALSE(check.out.contains("date/time")) << check.out.toStdString();
            EXPECT_FALSE(check.out.contains("requires ExifVersion")) << check.out.toStdString();
            EXPECT_FALSE(check.out.contains("Odd offset")) << check.out.toStdString();
        }
    }
}

} // namespace
