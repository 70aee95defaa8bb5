// OpenDocument image files: saves checked with the zip tool (entry order,
// storage methods, content bytes) and with libpng on the extracted picture,
// loads of our saves and of archives made by the zip tool (pictures in
// sub-folders, broken content.xml), the probe, and the entry device.
#include "../png/PngTestSupport.h"

#include "common/TestPaths.h"
#include "document/MetaData.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/odi/FileFormatODI.h"
#include "fileformat/odi/OdiZipDevices.h"
#include "fileformat/png/FileSaveOptionsPNG.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace PngTest;
using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelPlane;

namespace {

// Saves through the format class itself, without the manager. The two early returns leave *error
// as it was, so a caller must not read a reason out of it after those.
bool SaveOdi(const PixelPlane& plane, const QString& path, QString* error = nullptr, bool interlaced = false)
{
    FileFormatODI format;
    SaveOptionsPtr options = format.CreateSaveOptions(kModelRGB, plane.GetCommonType(), plane.Size(),
                                                      kFeatureAlpha | kFeatureProfile, 0, "OdiTest");
    // The options come back under their base type. The picture inside the archive is a PNG, so the
    // plane and the PNG settings are handed over through the derived type.
    auto* o = dynamic_cast<FileSaveOptionsPNG*>(options.get());
    if (!o)
        return false;
    o->Plane = plane;
    o->SetUsedAlpha(true);
    o->SetUsedProfile(true);
    o->Interlaced = interlaced;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return false;
    // Only a pointer is stored, so the file has to stay alive and open until Save has returned.
    options->OutputDevice = &file;
    const bool ok = format.Save(options, nullptr);
    if (error)
        *error = format.GetLastError();
    return ok;
}

// Hands the QFile over unopened. The error text is copied whether the load worked or not, and
// before the format object, which keeps it, goes out of scope.
bool LoadOdi(const QString& path, PixelPlane& plane, QString* error = nullptr, MetaDataPtr* meta = nullptr)
{
    FileFormatODI format;
    QFile file(path);
    ProfilePtr profile;
    // Created before the call because LoadPlane gets an existing object to put its entries in.
    MetaDataPtr m(new Zorpa::Document::MetaData());
    const bool ok = format.LoadPlane(&file, plane, profile, m, nullptr, nullptr);
    if (error)
        *error = format.GetLastError();
    if (meta)
        *meta = m;
    return ok;
}

// An archive made by the zip tool from name -> bytes, stored in that order.
QString MakeZip(const QString& name, const std::vector<std::pair<QString, QByteArray>>& entries)
{
    // Static, so the archives outlive the call and their paths stay valid for the tests. All calls
    // share the folder, and two archives that are needed at the same time must have different
    // names.
    static QTemporaryDir dir;
    const QString root = dir.filePath(name + ".d");
    QDir().mkpath(root);
    // -q keeps zip quiet and -X leaves out extra file attributes, so the archive holds little
    // beyond the entries.
    QStringList args{"-q", "-X", dir.filePath(name)};
    // Given an existing archive, zip would add to it and keep its old entries.
    QFile::remove(dir.filePath(name));
    for (const auto& [entry, bytes] : entries) {
        // An entry name may contain folders, as "Pictures/pic.png" does, and they must exist
        // before the file can be written.
        QDir().mkpath(QFileInfo(root + "/" + entry).absolutePath());
        // EXPECT and not ASSERT, since ASSERT can only be used in functions that return void.
        EXPECT_TRUE(WriteFile(root + "/" + entry, bytes));
        args << entry;
    }
    QProcess zip;
    // zip stores the names as they are given, so it has to run inside the root for the entries to
    // get their relative names.
    zip.setWorkingDirectory(root);
    zip.start(Tool("zip"), args);
    EXPECT_TRUE(zip.waitForFinished(30000) && zip.exitCode() == 0) << zip.readAllStandardError().toStdString();
    return dir.filePath(name);
}

// Builds the smallest content.xml that names a picture. The href goes in without XML escaping, so
// it must not contain quotes, ampersands or angle brackets. Without the frame, draw:image stands
// directly under office:image.
QByteArray Content(const QString& href, bool withFrame = true)
{
    QByteArray x = "<?xml version=\"1.0\"?><office:document-content xmlns:office=\"o\" xmlns:draw=\"d\" "
                   "xmlns:xlink=\"x\"><office:body><office:image>";
    x += withFrame ? "<draw:frame><draw:image xlink:href=\"" + href.toUtf8() + "\"/></draw:frame>"
                   : "<draw:image xlink:href=\"" + href.toUtf8() + "\"/>";
    return x + "</office:image></office:body></office:document-content>";
}

} // namespace

// Takes an archive apart with outside tools first and loads it back afterwards, so an error shared
// by the writer and the reader cannot hide.
TEST(OdiFormat, SavedArchivesListInOrderWithTheirMethodsAndLoadBack)
{
    const QString unzip = Tool("unzip");
    for (bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced ? "interlaced" : "plain");
        const PixelPlane source = MakePlane(45, 31, false, true, false, 4);
        const QString path = TempPath(interlaced ? "saved-i.odi" : "saved.odi");
        QString error;
        ASSERT_TRUE(SaveOdi(source, path, &error, interlaced)) << error.toStdString();

        QByteArray listing;
        // -Z1 prints the bare entry names, one to a line, in the order of the archive's directory,
        // so one comparison covers both the set of entries and their order.
        ASSERT_TRUE(PngTest::Run(unzip, {"-Z1", path}, &listing));
        EXPECT_EQ(listing, QByteArray("content.xml\nBackground.png\nmimetype\n"));
        ASSERT_TRUE(PngTest::Run(unzip, {"-l", path}, &listing));
        EXPECT_LT(listing.indexOf("content.xml"), listing.indexOf("Background.png"));
        EXPECT_LT(listing.indexOf("Background.png"), listing.indexOf("mimetype"));
        QByteArray verbose;
        ASSERT_TRUE(PngTest::Run(unzip, {"-v", path}, &verbose));
        // In the -v listing the name ends the line and the method stands before it. Header and
        // total lines end with none of the three names and are passed over. The PNG is stored as
        // it is because its pixel data is already deflated.
        for (const QByteArray& line : verbose.split('\n')) {
            if (line.endsWith("Background.png")) {
                EXPECT_TRUE(line.contains("Stored")) << line.toStdString();
            } else if (line.endsWith("content.xml") || line.endsWith("mimetype")) {
                EXPECT_TRUE(line.contains("Defl")) << line.toStdString();
            }
        }
        QByteArray bytes;
        ASSERT_TRUE(PngTest::Run(unzip, {"-p", path, "content.xml"}, &bytes));
        // The fixed length catches an accidental edit of kContentXml, which the comparison with
        // the constant itself would let through.
        EXPECT_EQ(bytes.size(), 431);
        EXPECT_EQ(bytes, QByteArray(FileFormatODI::kContentXml));
        ASSERT_TRUE(PngTest::Run(unzip, {"-p", path, "mimetype"}, &bytes));
        EXPECT_EQ(bytes, QByteArray("application/vnd.oasis.opendocument.image"));

        ASSERT_TRUE(PngTest::Run(unzip, {"-p", path, "Background.png"}, &bytes));
        // Written out as a file of its own so that pngcheck and libpng can judge the picture apart
        // from the archive.
        const QString picture = TempPath("picture.png");
        ASSERT_TRUE(WriteFile(picture, bytes));
        QByteArray report;
        EXPECT_TRUE(PngTest::Run(Tool("pngcheck"), {"-q", picture}, &report)) << report.toStdString();
        EXPECT_EQ(Differ(LibpngDecode(picture), PlaneToRgba(source)), "");

        PixelPlane back;
        MetaDataPtr meta;
        ASSERT_TRUE(LoadOdi(path, back, &error, &meta)) << error.toStdString();
        EXPECT_EQ(Differ(PlaneToRgba(back), PlaneToRgba(source)), "");
        // The hint names the format of the picture inside and not that of the archive around it.
        EXPECT_EQ(meta->GetSection("/TMP/FileHints")->GetValue("FileFormat").toString(), QStringLiteral("PNG"));

        FileFormatODI format;
        QFile file(path);
        FileFormatBase::ImageInfo info;
        ASSERT_TRUE(format.GetImageInfo(&file, info));
        EXPECT_EQ(info.width, 45);
        EXPECT_EQ(info.height, 31);
        QImage thumb;
        EXPECT_TRUE(format.LoadThumbnail(&file, thumb, 16, nullptr));
        // The 16 limits the longer side, which is the width in a picture of 45 x 31.
        EXPECT_LE(std::max(thumb.width(), thumb.height()), 16);
    }
}

TEST(OdiFormat, ProbeRefusesWhatIsNotAnOpenDocumentImage)
{
    const QByteArray media("application/vnd.oasis.opendocument.image");
    QByteArray png;
    ASSERT_TRUE(SaveBytes(MakePlane(4, 4, true, false, false), SaveSettings(), png));
    struct Row
    {
        const char* what;
        QString path;
    };
    const QString pngPath = TempPath("plain.png");
    ASSERT_TRUE(WriteFile(pngPath, png));
    // Each row fails for a reason of its own: no archive at all, no mimetype entry, the type of a
    // text document, and a type that is only the beginning of the right one. The last would pass a
    // comparison that stopped at the shorter length.
    const Row rows[] = {
        {"a PNG file", pngPath},
        {"a zip without mimetype", MakeZip("nomime.zip", {{"content.xml", Content("a.png")}, {"a.png", png}})},
        {"another media type",
         MakeZip("text.zip", {{"mimetype", "application/vnd.oasis.opendocument.text"}, {"a.png", png}})},
        {"a short media type", MakeZip("short.zip", {{"mimetype", "application/vnd.oasis"}})},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // A new object for each row, so the error text cannot be left over from the row before.
        FileFormatODI format;
        QFile file(r.path);
        EXPECT_FALSE(format.CheckSignature(&file));
        EXPECT_EQ(format.GetLastError(), QStringLiteral("Bad File Format"));
    }
    // Not a file: the archive is always opened through the file's name.
    const QString good = MakeZip("good.odi", {{"mimetype", media}, {"content.xml", Content("a.png")}, {"a.png", png}});
    QByteArray bytes = ReadFile(good);
    QBuffer buffer(&bytes);
    FileFormatODI format;
    EXPECT_FALSE(format.CheckSignature(&buffer));
    EXPECT_EQ(format.GetLastError(), QStringLiteral("Bad File Format"));
    // The very same bytes pass as a named file, which shows that the buffer was refused for being
    // a buffer and not for its content.
    QFile file(good);
    EXPECT_TRUE(format.CheckSignature(&file));
}

// The picture is found by the name in content.xml and not by searching the entries, so the failing
// archives below all hold a picture that is never reached or cannot be decoded.
TEST(OdiFormat, PictureFoundThroughContentXml)
{
    const QByteArray media("application/vnd.oasis.opendocument.image");
    const PixelPlane source = MakePlane(9, 7, false, true, false, 2);
    QByteArray png;
    ASSERT_TRUE(SaveBytes(source, SaveSettings(), png));
    // In a sub-folder, named with other case: entry names compare without case.
    const QString sub = MakeZip(
        "sub.odi", {{"mimetype", media}, {"content.xml", Content("Pictures/PIC.png")}, {"Pictures/pic.png", png}});
    PixelPlane plane;
    QString error;
    ASSERT_TRUE(LoadOdi(sub, plane, &error)) << error.toStdString();
    EXPECT_EQ(Differ(PlaneToRgba(plane), PlaneToRgba(source)), "");

    // Without draw:frame the path does not lead to the picture: nothing
    // loads, and the text says why.
    const QString noFrame =
        MakeZip("noframe.odi", {{"mimetype", media}, {"content.xml", Content("a.png", false)}, {"a.png", png}});
    // The plane may still hold the picture of the first load, so the failing loads are judged by
    // the return value and the error alone.
    EXPECT_FALSE(LoadOdi(noFrame, plane, &error));
    EXPECT_TRUE(error.contains("names no readable picture")) << error.toStdString();
    const QString noContent = MakeZip("nocontent.odi", {{"mimetype", media}, {"a.png", png}});
    EXPECT_FALSE(LoadOdi(noContent, plane, &error));
    // content.xml asks for b.png while the archive holds a.png; the only picture present is not
    // taken in its place.
    const QString missing =
        MakeZip("missing.odi", {{"mimetype", media}, {"content.xml", Content("b.png")}, {"a.png", png}});
    EXPECT_FALSE(LoadOdi(missing, plane, &error));

    // A damaged picture reports the PNG reader's error.
    QByteArray damaged = png;
    // The signature takes 8 bytes and the chunk's length and type 8 more, so the width lies at 16
    // to 19 and byte 20 is the top byte of the height. The change is made before zipping, so the
    // archive's own checksum still matches and the PNG reader is the one to object.
    damaged[20] = char(damaged[20] ^ 0x55); // inside IHDR: its CRC fails
    const QString bad =
        MakeZip("bad.odi", {{"mimetype", media}, {"content.xml", Content("a.png")}, {"a.png", damaged}});
    EXPECT_FALSE(LoadOdi(bad, plane, &error));
    EXPECT_EQ(error, QStringLiteral("CRC error! [IHDR] the stored CRC does not match the chunk"));
}

TEST(OdiFormat, EntryDeviceSeeksBackwardsByReadingAgain)
{
    QByteArray data;
    // The bytes repeat only every 256 positions, so a read from a slightly wrong place shows:
    // offset 9000 holds 24 and offset 10 holds 70.
    for (int i = 0; i < 10000; ++i)
        data.append(char(i * 7));
    const QString path = MakeZip("seek.zip", {{"data.bin", data}});
    QFile file(path);
    // OdiArchive gets a file that is already open, unlike the format class in the tests above.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    OdiArchive archive(&file);
    ASSERT_TRUE(archive.IsOpen());
    std::shared_ptr<FileInZip> entry = archive.OpenEntry("data.bin");
    ASSERT_TRUE(entry);
    EXPECT_FALSE(archive.OpenEntry("data.bin")) << "one entry at a time";
    EXPECT_EQ(entry->size(), 10000);
    ASSERT_TRUE(entry->seek(9000));
    EXPECT_EQ(entry->read(4), data.mid(9000, 4));
    // Position 10 lies far behind the 9004 reached so far, and inflating runs forwards only, so
    // the entry has to be read again from its start.
    ASSERT_TRUE(entry->seek(10));
    EXPECT_EQ(entry->pos(), 10);
    EXPECT_EQ(entry->read(5), data.mid(10, 5));
    EXPECT_FALSE(entry->seek(10000)) << "the end itself cannot be sought";
    EXPECT_TRUE(entry->seek(9999));
    entry->close();
    // The entry must be given up before the archive opens another one. The next call also finds
    // data.bin under a name in capitals.
    entry.reset();
    EXPECT_TRUE(archive.OpenEntry("DATA.BIN"));
}

// The archive is read through a window of the file: an end record found
// behind a long archive comment, headers and entries that straddle the
// window's blocks, entries read in pieces larger than a block, stored and
// deflated, all read back as the zip tool wrote them.
TEST(OdiFormat, ArchivesReadThroughTheWindowAsTheZipToolWroteThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.filePath("entries");
    QDir().mkpath(root);
    std::vector<std::pair<QString, QByteArray>> entries;
    for (int i = 0; i < 300; ++i) {
        // Sizes from nothing to 20 KB, of bytes that deflate poorly or well.
        QByteArray bytes;
        // Entry 0 is empty, entry 20 has 19540 bytes and entry 21 has 20517 - 20011 = 506, so
        // large and small entries alternate irregularly and their headers fall at scattered
        // offsets.
        const int size = (i * 977) % 20011;
        // Every third entry gets mixed bytes; the others get runs of 64 equal bytes.
        for (int k = 0; k < size; ++k)
            bytes.append(char(i % 3 == 0 ? (k * 131 + i) ^ (k >> 3) : k / 64));
        entries.emplace_back(QStringLiteral("folder%1/entry-%2.bin").arg(i % 7).arg(i), bytes);
    }
    // -z makes zip read the archive comment from its standard input, which is why the process is
    // written to below.
    QStringList args{"-q", "-X", "-z", dir.filePath("window.zip")};
    for (const auto& [name, bytes] : entries) {
        QDir().mkpath(QFileInfo(root + "/" + name).absolutePath());
        ASSERT_TRUE(WriteFile(root + "/" + name, bytes));
        args << name;
    }
    // A comment of 40,000 bytes puts the end record far from the file's end.
    QByteArray comment;
    // Ends at the first whole line that reaches 40000 bytes. A zip comment has a 16-bit length, so
    // it must stay below 65536.
    while (comment.size() < 40000)
        comment += "a comment line of the archive, long enough to take the end record away\n";
    QProcess zip;
    zip.setWorkingDirectory(root);
    zip.start(Tool("zip"), args);
    ASSERT_TRUE(zip.waitForStarted(30000));
    zip.write(comment);
    // The end of the input is what ends the comment; with the channel left open zip would go on
    // waiting for more.
    zip.closeWriteChannel();
    ASSERT_TRUE(zip.waitForFinished(60000) && zip.exitCode() == 0) << zip.readAllStandardError().toStdString();

    QFile file(dir.filePath("window.zip"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_GT(file.size(), 40000);
    OdiArchive archive(&file);
    ASSERT_TRUE(archive.IsOpen());
    for (const auto& [name, bytes] : entries) {
        SCOPED_TRACE(name.toStdString());
        // Declared inside the loop, so the entry is released at the end of each round; the archive
        // allows only one open entry at a time.
        std::shared_ptr<FileInZip> entry = archive.OpenEntry(name.toUtf8());
        ASSERT_TRUE(entry);
        QByteArray read;
        // Pieces of 10,000 bytes: more than a block of the window at once.
        while (!entry->atEnd()) {
            const QByteArray piece = entry->read(10000);
            // Has to be an ASSERT: an empty piece before the end would otherwise keep this loop
            // running for ever.
            ASSERT_FALSE(piece.isEmpty());
            read += piece;
        }
        EXPECT_TRUE(read == bytes) << read.size() << " bytes read of " << bytes.size();
    }
    // Other entries do lie in folder0, so a lookup that matched the folder alone would be caught.
    EXPECT_FALSE(archive.OpenEntry("folder0/missing.bin"));
}

// The same extension is asked of two managers that differ in the ODI group, then a picture goes
// out and back through the second one.
TEST(OdiFormat, RegisteredOnlyWithItsFlagAndSavedThroughTheManager)
{
    FileFormatManager plain;
    plain.RegisterFormats({FormatGroup::Standard});
    EXPECT_FALSE(plain.CanLoadOrSave("odi", 0));
    FileFormatManager withOdi;
    withOdi.SetQuiet(true);
    withOdi.RegisterFormats({FormatGroup::Standard, FormatGroup::ODI});
    ASSERT_TRUE(withOdi.CanLoadOrSave("odi", 1));
    const PixelPlane source = MakePlane(20, 10, false, false, false, 8);
    const QString path = TempPath("managed.odi");
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    // The path is given here and no output device is set by hand, in contrast to SaveOdi.
    SaveOptionsPtr options = withOdi.CreateSaveOptions(path, source, meta, "OdiTest");
    ASSERT_TRUE(options);
    // The manager and the format each keep an error text of their own, so a failure prints both.
    ASSERT_TRUE(withOdi.Save(options, nullptr))
        << withOdi.GetLastError().toStdString() << " / " << options->Format->GetLastError().toStdString();
    PixelPlane back;
    MetaDataPtr loaded(new Zorpa::Document::MetaData());
    ASSERT_TRUE(withOdi.LoadPlane(path, back, loaded, nullptr, nullptr)) << withOdi.GetLastError().toStdString();
    EXPECT_EQ(Differ(PlaneToRgba(back), PlaneToRgba(source)), "");
}
