// What a save embeds comes from its source: a picture without a colour
// profile, EXIF or XMP is saved as WebP, PNG, TIFF and JPEG without them
// (the profile a load put in place of the missing one is not written), and a
// picture that has a profile and EXIF keeps both. Each file is read by a
// peer tool: webpmux, pngcheck, tiffinfo, exiftool.
#include "cmm/Converter.h"
#include "cmm/IccProfile.h"
#include "common/TestPaths.h"
#include "core/SettingsMap.h"
#include "document/MetaData.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/FileSaveOptions.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelPlane;

namespace {

// Runs the tool to its end and returns stdout and stderr as one text. The exit code is not looked
// at, and a run that cannot start or lasts longer than 60 seconds gives an empty result.
QByteArray ToolOutput(const char* tool, const QStringList& args)
{
    const QString exe = ZorpaTest::FindTool(tool);
    EXPECT_FALSE(exe.isEmpty()) << tool << " is required";
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(exe, args);
    if (!p.waitForFinished(60000))
        return QByteArray();
    return p.readAll();
}

struct Writer
{
    const char* suffix;
    const char* tool;
    QStringList args; // the file's path is appended
    const char* profileSays;
    const char* exifSays; // nullptr: the tool's listing has no EXIF line to check
};

class SourceMetadata : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FileSaveOptionsBase::SetFallbackSettingsStore(&store);
        CMM::InstallProcessingFactory();
        manager.SetQuiet(true);
        manager.RegisterFormats(kDefaultFormatGroups);
    }
    // The fallback store is a plain pointer to a member of the fixture. gtest calls TearDown
    // before it destroys the fixture, so the pointer is cleared while the store still exists.
    void TearDown() override { FileSaveOptionsBase::SetFallbackSettingsStore(nullptr); }

    QString SaveAs(const PixelPlane& plane, const MetaDataPtr& meta, const QString& name)
    {
        const QString path = dir.filePath(name);
        SaveOptionsPtr options = manager.CreateSaveOptions(path, plane, meta, QString());
        // gtest's ASSERT macros return without a value and cannot be used in a function that
        // returns a QString, so a failed expectation is followed by a return by hand. Without it
        // Save would be called with null options.
        EXPECT_TRUE(options) << name.toStdString();
        if (!options)
            return QString();
        EXPECT_TRUE(manager.Save(options, nullptr)) << manager.GetLastError().toStdString();
        return path;
    }

    SettingsMap store;
    QTemporaryDir dir;
    FileFormatManager manager;
    const std::vector<Writer> writers = {
        {"webp", "webpmux", {"-info"}, "ICC profile", "EXIF metadata"},
        {"png", "pngcheck", {"-v"}, "iCCP", nullptr},
        {"tif", "tiffinfo", {}, "ICC Profile", "EXIFIFDOffset"},
        {"jpg", "exiftool", {"-a", "-G1", "-s"}, "[ICC_Profile]", "[ExifIFD]"},
    };
};

TEST_F(SourceMetadata, AnUntaggedPictureWithoutExifIsSavedWithoutEither)
{
    QImage image(48, 32, QImage::Format_RGB32);
    // The largest values are 47 * 5 = 235 and 31 * 7 = 217, so no channel runs past 255.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 5, y * 7, 90));
    const QString source = dir.filePath("plain.png");
    ASSERT_TRUE(image.save(source));
    // A profile written by Qt's own PNG writer would make the source a tagged picture, and the
    // expectations below would no longer apply to it.
    ASSERT_FALSE(ToolOutput("pngcheck", {"-v", source}).contains("iCCP"));
    PixelPlane plane;
    MetaDataPtr meta(new MetaData());
    ASSERT_TRUE(manager.LoadPlane(source, plane, meta, nullptr, nullptr)) << manager.GetLastError().toStdString();
    // The plane now has a profile, so a save that went by the plane alone would embed it. The loop
    // below passes only if the save can tell a substituted profile from one the file brought
    // along.
    ASSERT_TRUE(plane.Profile()) << "a load gives an untagged picture its working profile";
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.suffix);
        const QString path = SaveAs(plane, meta, QStringLiteral("out.") + QLatin1String(w.suffix));
        const QByteArray listing = ToolOutput(w.tool, QStringList(w.args) << path);
        // An empty listing would pass the checks for absent text below without showing anything.
        EXPECT_FALSE(listing.isEmpty());
        EXPECT_FALSE(listing.contains(w.profileSays)) << listing.toStdString();
        if (w.exifSays) {
            EXPECT_FALSE(listing.contains(w.exifSays)) << listing.toStdString();
        }
        if (QLatin1String(w.suffix) == QLatin1String("webp")) {
            EXPECT_FALSE(listing.contains("XMP metadata")) << listing.toStdString();
        }
    }
}

TEST_F(SourceMetadata, APictureWithAProfileAndExifKeepsThem)
{
    QFile icc(ZorpaTest::CorpusDir() + "/icc/debian-colord/AdobeRGB1998.icc");
    ASSERT_TRUE(icc.open(QIODevice::ReadOnly));
    const QByteArray bytes = icc.readAll();
    const ProfilePtr adobe = CMM::cIccProfile::FromMemory(bytes.constData(), int32_t(bytes.size()));
    ASSERT_TRUE(adobe);
    // The pixel values do not matter here: only the tools' listings are checked.
    PixelPlane plane(uint32_t(kSetRGB), kType8, QSize(40, 24));
    plane.SetProfile(adobe);
    MetaDataPtr meta(new MetaData());
    // Make is an IFD0 tag and needs no EXIF directory of its own. ExposureTime belongs in that
    // directory, whose presence the tiffinfo and exiftool rows look for.
    meta->MakeSection("/STD")->SetValue("Make", QStringLiteral("Maker"));
    meta->MakeSection("/EXIF")->SetValue("ExposureTime", 0.01);
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.suffix);
        const QString path = SaveAs(plane, meta, QStringLiteral("kept.") + QLatin1String(w.suffix));
        const QByteArray listing = ToolOutput(w.tool, QStringList(w.args) << path);
        // An empty listing fails here by itself, because the text has to be present.
        EXPECT_TRUE(listing.contains(w.profileSays)) << listing.toStdString();
        if (w.exifSays) {
            EXPECT_TRUE(listing.contains(w.exifSays)) << listing.toStdString();
        }
    }
}

} // namespace
