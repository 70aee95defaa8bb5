// Failures told by their kind: a cut OpenDocument image (the program's own
// save and an archive as the zip tool writes one, "mimetype" first) and a
// JPEG cut before its frame header are damaged files that say where their
// data ends, through the format objects and through the manager, in French
// too; real non-pictures (words named .jpg or .odi, a tables-only JPEG,
// another OpenDocument type) still say that they are no picture, and the
// other kinds come from where their texts are made (a pipe, a missing file,
// a cancelled load).
#include "../jpeg/JpegTestSupport.h"
#include "../png/PngTestSupport.h"

#include "common/CutSweep.h"
#include "common/TestPaths.h"
#include "datastorage/Progress.h"
#include "document/MetaData.h"
#include "editor/TsFile.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/FileFormatRegistry.h"
#include "fileformat/jpeg/FileFormatJpeg.h"
#include "fileformat/odi/FileFormatODI.h"
#include "fileformat/png/FileSaveOptionsPNG.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelPlane;

namespace {

const char* KindName(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::Damaged: return "Damaged";
    case ErrorKind::NotAPicture: return "NotAPicture";
    case ErrorKind::NotAFileOfData: return "NotAFileOfData";
    case ErrorKind::OverLimit: return "OverLimit";
    case ErrorKind::ReadError: return "ReadError";
    case ErrorKind::Canceled: return "Canceled";
    case ErrorKind::Failed: return "Failed";
    }
    return "?";
}

std::string Describe(const FormatFailure& f) { return std::string(KindName(f.Kind())) + ": " + f.Text().toStdString(); }

QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    return PngTest::WriteFile(path, bytes) ? path : QString();
}

// An OpenDocument image saved by the format (entries content.xml,
// Background.png, mimetype).
QByteArray SavedOdi(const QTemporaryDir& dir)
{
    const PixelPlane plane = PngTest::MakePlane(24, 16, false, true, false, 3);
    FileFormatODI format;
    SaveOptionsPtr options =
        format.CreateSaveOptions(kModelRGB, plane.GetCommonType(), plane.Size(), kFeatureAlpha, 0, "FailureKindTest");
    auto* o = dynamic_cast<FileSaveOptionsPNG*>(options.get());
    if (!o)
        return {};
    o->Plane = plane;
    o->SetUsedAlpha(true);
    QFile file(dir.filePath("saved.odi"));
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return {};
    options->OutputDevice = &file;
    if (!format.Save(options, nullptr))
        return {};
    file.close();
    return PngTest::ReadFile(file.fileName());
}

// An OpenDocument image as other programs write one: "mimetype" first and
// stored, then content.xml and the picture (the zip tool).
QByteArray ZippedOdi(const QTemporaryDir& dir, const QByteArray& media = FileFormatODI::kMediaType)
{
    const QString root = dir.filePath("zipped");
    QDir().mkpath(root);
    QByteArray png;
    if (!PngTest::SaveBytes(PngTest::MakePlane(8, 8, false, false, false, 5), PngTest::SaveSettings(), png))
        return {};
    const QByteArray content = QByteArray(FileFormatODI::kContentXml);
    if (!PngTest::WriteFile(root + "/mimetype", media) || !PngTest::WriteFile(root + "/content.xml", content) ||
        !PngTest::WriteFile(root + "/Background.png", png))
        return {};
    const QString out = dir.filePath("zipped.odi");
    QFile::remove(out);
    for (const QStringList& args : {QStringList{"-q", "-X", "-0", out, "mimetype"},
                                    QStringList{"-q", "-X", out, "content.xml", "Background.png"}}) {
        QProcess zip;
        zip.setWorkingDirectory(root);
        zip.start(PngTest::Tool("zip"), args);
        if (!zip.waitForFinished(30000) || zip.exitCode() != 0)
            return {};
    }
    return PngTest::ReadFile(out);
}

// The offsets of a zip's local headers, the ends of their names and the
// start of its directory: the boundaries a cut can fall on.
std::vector<int64_t> ZipBoundaries(const QByteArray& zip)
{
    std::vector<int64_t> at;
    for (int k = zip.indexOf("PK\x03\x04"); k >= 0; k = zip.indexOf("PK\x03\x04", k + 4))
        at.insert(at.end(), {k, k + 30, k + 30 + (uint8_t(zip[k + 26]) | (uint8_t(zip[k + 27]) << 8))});
    at.push_back(zip.indexOf("PK\x01\x02"));
    return at;
}

struct Loaded
{
    bool ok = false;
    FormatFailure failure;
};

// The flat load of a file through a manager of every format.
Loaded ManagerLoad(const QString& path)
{
    FileFormatManager manager;
    manager.RegisterFormats(kOptionalFormatGroups);
    manager.SetQuiet(true);
    PixelPlane plane;
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    Loaded l;
    l.ok = manager.LoadPlane(path, plane, meta, nullptr, nullptr);
    l.failure = manager.GetLastFailure();
    return l;
}

// The position of each marker segment of a JPEG up to its frame header:
// marker, offset of its 0xFF, its length field.
struct Segment
{
    int marker;
    int at;
    int length;
};
std::vector<Segment> SegmentsToFrame(const QByteArray& jpeg)
{
    std::vector<Segment> out;
    for (int p = 2; p + 4 <= jpeg.size();) {
        const int marker = uint8_t(jpeg[p + 1]);
        const int length = (uint8_t(jpeg[p + 2]) << 8) | uint8_t(jpeg[p + 3]);
        out.push_back({marker, p, length});
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            break;
        p += 2 + length;
    }
    return out;
}

// A JPEG with an EXIF-like APP1 segment of 3000 bytes and a comment before
// its tables, as cameras write them.
QByteArray CameraLikeJpeg()
{
    const PixelPlane plane = JpegTest::PatternPlane(Zorpa::DataStorage::kColorsRGB, 40, 24);
    QByteArray exif("Exif\0\0MM\0*\0\0\0\x08", 14);
    exif += QByteArray(3000 - exif.size(), '\x11');
    return JpegTest::InsertAfterSoi(JpegTest::EncodePlane(plane),
                                    JpegTest::Segment(0xE1, exif) + JpegTest::Segment(0xFE, "a comment"));
}

} // namespace

static void RegisterTranslations() { Q_INIT_RESOURCE(zorpa_translate); }

// Every cut of an OpenDocument image from the zip signature on is a damaged
// file that says where its data ends, whichever entry the archive holds
// first; the format object and a manager of every format agree.
TEST(FailureKind, CutOpenDocumentImagesAreDamagedAndSayWhereTheirDataEnds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::pair<const char*, QByteArray> files[] = {{"saved by the program", SavedOdi(dir)},
                                                        {"made by the zip tool", ZippedOdi(dir)}};
    for (const auto& [what, whole] : files) {
        SCOPED_TRACE(what);
        ASSERT_GT(whole.size(), 200);
        {
            const Loaded l = ManagerLoad(Write(dir, "whole.odi", whole));
            ASSERT_TRUE(l.ok) << Describe(l.failure);
        }
        const std::vector<int64_t> cuts = ZorpaTest::CutLengths(whole.size(), 48, 24, ZipBoundaries(whole), 2, 48, 7);
        int inEntry = 0, inDirectory = 0;
        for (int64_t n : cuts) {
            SCOPED_TRACE(n);
            const QByteArray cut = whole.left(int(n));
            const QString path = Write(dir, "cut.odi", cut);
            const QString head = QStringLiteral("Damaged file! [Archive] the file ends after %1 bytes, ").arg(n);
            if (n < 4) {
                // Fewer bytes than the zip signature: nothing tells the type.
                const Loaded l = ManagerLoad(path);
                EXPECT_EQ(l.failure.Kind(), ErrorKind::NotAPicture) << Describe(l.failure);
                continue;
            }
            FileFormatODI format;
            QFile file(path);
            if (format.CheckSignature(&file)) {
                // Only the end record's last bytes (its comment's length,
                // the directory's place) are lost: the zip library reads
                // the archive whole, the same picture as the whole file.
                EXPECT_GT(n, whole.size() - 22);
                EXPECT_EQ(ZorpaTest::ReadFlat(format, cut, true).content,
                          ZorpaTest::ReadFlat(format, whole, true).content);
                continue;
            }
            EXPECT_EQ(format.GetLastFailure().Kind(), ErrorKind::Damaged) << Describe(format.GetLastFailure());
            EXPECT_TRUE(format.GetLastError().startsWith(head)) << format.GetLastError().toStdString();
            inEntry += format.GetLastError().contains("inside the entry");
            inDirectory += format.GetLastError().contains("inside the directory of its entries");
            PixelPlane plane;
            ProfilePtr profile;
            MetaDataPtr meta(new Zorpa::Document::MetaData());
            EXPECT_FALSE(format.LoadPlane(&file, plane, profile, meta, nullptr, nullptr));
            EXPECT_EQ(format.GetLastFailure().Kind(), ErrorKind::Damaged) << Describe(format.GetLastFailure());
            EXPECT_TRUE(format.GetLastError().startsWith(head)) << format.GetLastError().toStdString();

            const Loaded l = ManagerLoad(path);
            EXPECT_FALSE(l.ok);
            EXPECT_EQ(l.failure.Kind(), ErrorKind::Damaged) << Describe(l.failure);
            EXPECT_TRUE(l.failure.Text().startsWith(head)) << Describe(l.failure);
        }
        EXPECT_GT(inEntry, 20) << "most cuts fall inside an entry, which the text names";
        EXPECT_GT(inDirectory, 10) << "cuts in the directory say so";
    }
    // The entry a cut falls in is named: the picture of the program's save.
    const QByteArray saved = SavedOdi(dir);
    const int picture = saved.indexOf("Background.png");
    ASSERT_GT(picture, 0);
    FileFormatODI format;
    QFile file(Write(dir, "in-picture.odi", saved.left(picture + 60)));
    EXPECT_FALSE(format.CheckSignature(&file));
    EXPECT_EQ(format.GetLastError(), QStringLiteral("Damaged file! [Archive] the file ends after %1 bytes, inside the "
                                                    "entry \u201cBackground.png\u201d and before the directory of "
                                                    "its entries")
                                         .arg(picture + 60));
}

// A JPEG cut anywhere before its frame header is a damaged file that names
// the segment its data ends in; one cut after the frame header's marker is
// not described so, and the whole file reads.
TEST(FailureKind, JpegsCutBeforeTheFrameHeaderAreDamagedAndNameWhereTheyEnd)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray whole = CameraLikeJpeg();
    const std::vector<Segment> segments = SegmentsToFrame(whole);
    ASSERT_GE(segments.size(), 4u);
    ASSERT_EQ(segments[0].marker, 0xE1);
    ASSERT_EQ(segments[1].marker, 0xFE);
    int sof = -1, dqt = -1;
    for (const Segment& s : segments) {
        if (s.marker == 0xDB && dqt < 0)
            dqt = s.at;
        if (s.marker >= 0xC0 && s.marker <= 0xC3)
            sof = s.at;
    }
    ASSERT_GT(dqt, 0);
    ASSERT_GT(sof, dqt);
    const int app1 = segments[0].at, com = segments[1].at;
    const struct
    {
        int length;
        const char* segment; // nullptr: between segments
    } cases[] = {
        {2, nullptr},          // the start-of-image marker alone
        {3, nullptr},          // a marker's first byte
        {app1 + 2, "APP1"},    // inside the length field
        {app1 + 3, "APP1"},    //
        {app1 + 1500, "APP1"}, // inside the EXIF data
        {com, nullptr},        // right after APP1
        {com + 6, "COM"},      //
        {dqt, nullptr},        // before the tables
        {dqt + 30, "DQT"},     //
        {sof, nullptr},        // right before the frame header
        {sof + 1, nullptr},    // inside its marker
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const QString path = Write(dir, "cut.jpg", whole.left(c.length));
        const QString expected =
            c.segment
                ? QStringLiteral("Damaged file! [Frame header] the file ends after %1 bytes, inside the %2 "
                                 "segment before it")
                      .arg(c.length)
                      .arg(QLatin1String(c.segment))
                : QStringLiteral("Damaged file! [Frame header] the file ends after %1 bytes, before it").arg(c.length);
        FileFormatJpeg format;
        QFile file(path);
        EXPECT_FALSE(format.CheckSignature(&file));
        EXPECT_EQ(format.GetLastFailure().Kind(), ErrorKind::Damaged) << Describe(format.GetLastFailure());
        EXPECT_EQ(format.GetLastError(), expected);
        PixelPlane plane;
        ProfilePtr profile;
        MetaDataPtr meta(new Zorpa::Document::MetaData());
        EXPECT_FALSE(format.LoadPlane(&file, plane, profile, meta, nullptr, nullptr));
        EXPECT_EQ(format.GetLastError(), expected);
        FileFormatBase::ImageInfo info;
        EXPECT_FALSE(format.GetImageInfo(&file, info));
        EXPECT_EQ(format.GetLastFailure().Kind(), ErrorKind::Damaged) << Describe(format.GetLastFailure());

        // The manager stops at the JPEG reader with its words, also for a
        // file named as another type.
        for (const char* name : {"cut.jpg", "cut.png"}) {
            const Loaded l = ManagerLoad(Write(dir, name, whole.left(c.length)));
            EXPECT_FALSE(l.ok);
            EXPECT_EQ(l.failure.Kind(), ErrorKind::Damaged) << name << " " << Describe(l.failure);
            EXPECT_EQ(l.failure.Text(), expected) << name;
        }
    }
    // Past the frame header's marker the frame is there: libjpeg's words.
    const Loaded after = ManagerLoad(Write(dir, "after.jpg", whole.left(sof + 4)));
    EXPECT_FALSE(after.ok);
    EXPECT_FALSE(after.failure.Text().contains("[Frame header] the file ends")) << Describe(after.failure);
    EXPECT_TRUE(ManagerLoad(Write(dir, "whole.jpg", whole)).ok);
}

// What is no picture says so, of kind NotAPicture: words named as a JPEG or
// an OpenDocument image, a single 0xFF byte, a JPEG of tables only (its own
// end-of-image marker before any frame), a cut OpenDocument text.
TEST(FailureKind, RealNonPicturesStillSayTheyAreNoPicture)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray whole = CameraLikeJpeg();
    const int dqt = whole.indexOf("\xFF\xDB");
    const int dqtLength = (uint8_t(whole[dqt + 2]) << 8) | uint8_t(whole[dqt + 3]);
    const QByteArray tablesOnly = whole.left(2) + whole.mid(dqt, 2 + dqtLength) + QByteArray("\xFF\xD9", 2);
    const QByteArray text = ZippedOdi(dir, "application/vnd.oasis.opendocument.text\0");
    ASSERT_FALSE(text.isEmpty());
    const std::pair<const char*, QByteArray> cases[] = {
        {"words.jpg", "These are words about a picture, not one.\n"},
        {"words.odi", "PK is how these words begin, and they are no archive.\n"},
        {"byte.jpg", QByteArray("\xFF", 1)},
        {"tables.jpg", tablesOnly},
        {"cut-text.odi", text.left(text.size() / 2)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const Loaded l = ManagerLoad(Write(dir, name, bytes));
        EXPECT_FALSE(l.ok);
        EXPECT_EQ(l.failure.Kind(), ErrorKind::NotAPicture) << Describe(l.failure);
        EXPECT_TRUE(l.failure.Text().contains("is not a picture of a type the program reads")) << Describe(l.failure);
    }
    FileFormatJpeg jpeg;
    QFile words(dir.filePath("words.jpg"));
    EXPECT_FALSE(jpeg.CheckSignature(&words));
    EXPECT_EQ(jpeg.GetLastFailure().Kind(), ErrorKind::NotAPicture) << Describe(jpeg.GetLastFailure());
    EXPECT_EQ(jpeg.GetLastError(), TextBadFileFormat());
    FileFormatODI odi;
    QFile zipWords(dir.filePath("words.odi"));
    EXPECT_FALSE(odi.CheckSignature(&zipWords));
    EXPECT_EQ(odi.GetLastFailure().Kind(), ErrorKind::NotAPicture) << Describe(odi.GetLastFailure());
}

// The other kinds come from where their texts are made: a pipe is no file
// of data, a missing file one the system cannot read, a cancelled load is
// cancelled, and a format's text set without a kind is NotAPicture only
// when it is "Bad File Format".
TEST(FailureKind, EachKindComesFromWhereItsTextIsMade)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pipe = dir.filePath("pipe.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(ManagerLoad(pipe).failure.Kind(), ErrorKind::NotAFileOfData);
    EXPECT_EQ(ManagerLoad("/dev/zero").failure.Kind(), ErrorKind::NotAFileOfData);
    const Loaded missing = ManagerLoad(dir.filePath("missing.png"));
    EXPECT_EQ(missing.failure.Kind(), ErrorKind::ReadError) << Describe(missing.failure);
    EXPECT_FALSE(missing.failure.Text().isEmpty());

    FileFormatManager manager;
    manager.SetQuiet(true);
    const QString path = ZorpaTest::CorpusDir() + "/pillow/images/hopper.png";
    ASSERT_TRUE(QFile::exists(path));
    Zorpa::DataStorage::ProgressData progress;
    progress.SetCanceled();
    PixelPlane plane;
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    EXPECT_FALSE(manager.LoadPlane(path, plane, meta, nullptr, &progress));
    EXPECT_EQ(manager.GetLastFailure().Kind(), ErrorKind::Canceled) << Describe(manager.GetLastFailure());
    EXPECT_EQ(manager.GetLastError(), TextCanceledByUser());

    FormatFailure set;
    set = TextBadFileFormat();
    EXPECT_EQ(set.Kind(), ErrorKind::NotAPicture);
    set = QStringLiteral("Unsupported color space!");
    EXPECT_EQ(set.Kind(), ErrorKind::Failed);
    EXPECT_EQ(FormatFailure(FileFormatError(QStringLiteral("Read error!"))).Kind(), ErrorKind::Damaged)
        << "a reader's error is of kind Damaged unless it says otherwise";
}

// With the French translation the cut files' texts are French, as the
// translation source words them.
TEST(FailureKind, TheDamagedTextsOfCutFilesAreTranslated)
{
    RegisterTranslations();
    QTranslator french;
    ASSERT_TRUE(french.load(QStringLiteral(":/translate/Translations/velmoria_fr.qm")));
    QCoreApplication::installTranslator(&french);
    QTemporaryDir dir;
    const auto fr = [](const char* source) { return ZorpaTest::TsTranslation("fr", "FileFormat", source); };
    const QString damaged = fr("Damaged file!");
    ASSERT_FALSE(damaged.isEmpty());

    const QByteArray jpeg = CameraLikeJpeg();
    const Loaded j = ManagerLoad(Write(dir, "cut.jpg", jpeg.left(1000)));
    const QString inside = fr("the file ends after %1 bytes, inside the %2 segment before it");
    ASSERT_FALSE(inside.isEmpty());
    EXPECT_EQ(j.failure.Kind(), ErrorKind::Damaged);
    EXPECT_EQ(j.failure.Text(), damaged + " [" + fr("Frame header") + "] " + inside.arg(1000).arg("APP1"));

    const QByteArray odi = SavedOdi(dir);
    const Loaded o = ManagerLoad(Write(dir, "cut.odi", odi.left(20)));
    const QString before = fr("the file ends after %1 bytes, before the directory of its entries");
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(o.failure.Kind(), ErrorKind::Damaged);
    EXPECT_EQ(o.failure.Text(), damaged + " [" + fr("Archive") + "] " + before.arg(20));
    QCoreApplication::removeTranslator(&french);
}
