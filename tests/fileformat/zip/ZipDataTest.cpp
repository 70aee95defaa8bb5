// ZipData against archives written by Python's zipfile and the zip tool:
// listing (with synthesised folders), bytes read back, dates against
// zipinfo's own reading, comments, passwords, names that must not leave a
// folder, thumbnails and images.
#include "fileformat/zip/ZipData.h"
#include "fileformat/zip/ZipModelTree.h"
#include "zip/ZipTestUtil.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Zorpa;
using ZipTest::Entry;
using ZipTest::LogCapture;
using ZipTest::MakeZip;

namespace {

// Builds archives in a temporary folder, opens them with ZipData and compares what it reports with
// the known input. Where possible an outside tool reads the same archive too, so that an error
// shared by writer and reader would still show. Most tests follow one path: MakeZip writes the
// file, Open lists it, and then entries are fetched by index or by name with a role that selects
// bytes, date, type or picture. Log captures are placed around the calls whose messages matter,
// since some failures must be logged and others must stay silent.
QByteArray Pattern(int size, int seed)
{
    QByteArray b(size, Qt::Uninitialized);
    // The content depends only on size and seed, so a test can build the same bytes again and a
    // failure can be repeated.
    uint32_t x = uint32_t(seed) * 2654435761u + 1;
    for (int i = 0; i < size; ++i) {
        // The generator advances even for bytes that become 'a'. In each group of 21 bytes the
        // first 7 are 'a' and the other 14 come from the top bits of x: indexes 0 to 6 are 'a', 7
        // to 20 are noise, and 21 starts over.
        x = x * 1103515245u + 12345u;
        // Runs of repeated bytes so that deflate has something to do.
        b[i] = char((i / 7 % 3 == 0) ? 'a' : char(x >> 24));
    }
    return b;
}

QByteArray Png(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32);
    // The colours wrap at 256, for example red at x = 37 is 259 - 256 = 3. PNG is lossless, so a
    // decoded copy can be compared pixel by pixel.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgba((x * 7) & 255, (y * 5) & 255, (x + y) & 255, 255));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// GoogleTest builds a new fixture for each test, so each one starts with its own empty folder,
// which is deleted afterwards.
struct Fixture : ::testing::Test
{
    QTemporaryDir dir;
    // This only forms the name; the file need not exist, which the tests for missing files make
    // use of.
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
};

using ZipDataRead = Fixture;

} // namespace

TEST_F(ZipDataRead, BrowsesAndReadsBackWhatPythonWrote)
{
    const QByteArray unicodeFolder = QString::fromUtf8("Ünïcødé/").toUtf8();
    // The list mixes stored and deflated data, empty entries of both kinds, a folder with its own
    // entry and a file whose folder has none.
    const std::vector<Entry> entries = {
        {"stored.bin", Pattern(3000, 1), false},
        {"deflated.bin", Pattern(100000, 2), true},
        {"docs/", {}, false},
        {"docs/readme.txt", "read me\n", true},
        {"empty.bin", {}, false},
        {"empty-deflated.bin", {}, true},
        // About 1000:1, near what deflate can reach: must not look like a bomb.
        {"zeros.bin", QByteArray(1 << 20, '\0'), true},
        {unicodeFolder + QString::fromUtf8("日本語.txt").toUtf8(), "unicode", true},
    };
    const QString path = Path("a.zip");
    MakeZip(path, entries, "the comment");

    ZipData zip;
    ASSERT_TRUE(zip.Open(path));
    EXPECT_EQ(zip.Path(), path);
    EXPECT_EQ(zip.Comment(), QByteArray("the comment"));

    // The stored entries in archive order, with the missing folder of the
    // last one synthesised just before it.
    std::vector<QByteArray> expected;
    // "docs/" has its own entry and gets no second one. Only the Unicode folder is added, so 8
    // stored entries become 9 listed ones.
    for (const Entry& e : entries) {
        if (e.name.startsWith(unicodeFolder))
            expected.push_back(unicodeFolder);
        expected.push_back(e.name);
    }
    // This has to stop the test on a mismatch, because the loop below uses the entry count to
    // index expected.
    ASSERT_EQ(zip.EntryCount(), int(expected.size()));
    for (int i = 0; i < zip.EntryCount(); ++i)
        EXPECT_EQ(zip.EntryNameAt(i), expected[size_t(i)]) << i;

    // Another reader of the same archive lists exactly the stored names.
    const QList<QByteArray> listed = ZipTest::RunTool("unzip", {"-Z1", path}).split('\n');
    std::vector<QByteArray> stored;
    for (const Entry& e : entries)
        stored.push_back(e.name);
    std::vector<QByteArray> fromTool;
    for (const QByteArray& l : listed)
        if (!l.isEmpty())
            fromTool.push_back(l);
    // The comparison is with stored, not expected, as a synthesised folder exists only in
    // ZipData's listing.
    EXPECT_EQ(fromTool, stored);

    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name.constData());
        const int pos = zip.FindEntry(QString::fromUtf8(e.name));
        ASSERT_GE(pos, 0);
        const bool folder = e.name.endsWith('/');
        // The type is 1 for a folder and 2 for a file.
        EXPECT_EQ(zip.DataByIndex(pos, TypeRole).toInt(), folder ? 1 : 2);
        EXPECT_EQ(zip.DataByIndex(pos, NameRole).toString(), QString::fromUtf8(e.name));
        EXPECT_EQ(zip.DataByIndex(pos, Qt::DisplayRole).toString(), QString::fromUtf8(e.name));
        if (!folder) {
            // The bytes are fetched by index and then by name, since both ways must lead to the
            // same entry.
            const QVariant raw = zip.DataByIndex(pos, RawDataRole);
            EXPECT_EQ(raw.toByteArray(), e.data);
            EXPECT_EQ(zip.zipDataByRole(e.name.constData(), RawDataRole).toByteArray(), e.data);
        }
    }
    // Bad input is answered in two ways: DataByIndex gives an invalid QVariant for an unknown role
    // or index, while EntryNameAt throws. The entry count itself is the first index out of range.
    EXPECT_FALSE(zip.DataByIndex(0, 12345).isValid());
    EXPECT_FALSE(zip.DataByIndex(-1, NameRole).isValid());
    EXPECT_FALSE(zip.DataByIndex(zip.EntryCount(), NameRole).isValid());
    EXPECT_THROW(zip.EntryNameAt(zip.EntryCount()), std::out_of_range);
    EXPECT_THROW(zip.EntryNameAt(-1), std::out_of_range);

    // Closing must also clear the path, the comment and the name index, so that nothing from the
    // old archive can still be found.
    zip.Close();
    EXPECT_FALSE(zip.IsOpen());
    EXPECT_EQ(zip.EntryCount(), 0);
    EXPECT_TRUE(zip.Path().isEmpty());
    EXPECT_TRUE(zip.Comment().isEmpty());
    EXPECT_EQ(zip.FindEntry("stored.bin"), -1);
}

TEST_F(ZipDataRead, SynthesisesOnlyTheImmediateMissingFolder)
{
    struct Case
    {
        const char* label;
        std::vector<QByteArray> stored;
        std::vector<QByteArray> listed;
    };
    // Only the direct parent is added: "x/y/z.png" yields "x/y/" but no "x/". A folder shared by
    // two files appears once, before the first of them, and a synthesised name keeps the separator
    // used by the entry.
    const Case cases[] = {
        {"file without folder", {"a/b.png"}, {"a/", "a/b.png"}},
        {"folder stored", {"a/", "a/b.png"}, {"a/", "a/b.png"}},
        {"deep file", {"x/y/z.png"}, {"x/y/", "x/y/z.png"}},
        {"two files, one folder", {"a/b.png", "a/c.png"}, {"a/", "a/b.png", "a/c.png"}},
        {"backslash separator", {"a\\b.png"}, {"a\\", "a\\b.png"}},
        {"top-level files only", {"b.png", "c.png"}, {"b.png", "c.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<Entry> entries;
        for (const QByteArray& n : c.stored)
            entries.push_back({n, n.endsWith('/') ? QByteArray() : QByteArray("data"), false});
        // The same file is rewritten for each case; zip is local to the loop body, so the previous
        // reader is gone by then.
        const QString path = Path("s.zip");
        MakeZip(path, entries);
        ZipData zip;
        ASSERT_TRUE(zip.Open(path));
        std::vector<QByteArray> got;
        for (int i = 0; i < zip.EntryCount(); ++i)
            got.push_back(zip.EntryNameAt(i));
        EXPECT_EQ(got, c.listed);
    }
}

TEST_F(ZipDataRead, FoldersAreFoundWithOrWithoutSeparatorAndSynthesisedOnesAreNotInTheArchive)
{
    const QString path = Path("f.zip");
    // "stored/" has an entry of its own, while "synth/" is known only from the path of its file.
    MakeZip(path, {{"stored/", {}, false}, {"stored/a.txt", "a", false}, {"synth/b.txt", "b", false}});
    ZipData zip;
    ASSERT_TRUE(zip.Open(path));
    for (const char* folder : {"stored", "synth"}) {
        SCOPED_TRACE(folder);
        // The bare name sets the reference index, and both separator forms must lead to that same
        // index.
        const int a = zip.FindEntry(QString::fromLatin1(folder));
        EXPECT_GE(a, 0);
        EXPECT_EQ(zip.FindEntry(QString::fromLatin1(folder) + "/"), a);
        EXPECT_EQ(zip.FindEntry(QString::fromLatin1(folder) + "\\"), a);
        EXPECT_EQ(zip.DataByIndex(a, TypeRole).toInt(), 1);
    }
    const int synth = zip.FindEntry("synth/");
    // The capture has to exist before the two reads, because the message they cause is checked
    // afterwards.
    LogCapture log;
    EXPECT_FALSE(zip.DataByIndex(synth, DateTimeRole).isValid());
    EXPECT_FALSE(zip.DataByIndex(synth, RawDataRole).isValid());
    EXPECT_TRUE(log.Contains("zipDataByRole - synth/ not found, code -100")) << log.All().toStdString();
    // The stored folder is in the archive and has a date.
    EXPECT_TRUE(zip.DataByIndex(zip.FindEntry("stored"), DateTimeRole).toDateTime().isValid());
    EXPECT_EQ(zip.FindEntry("absent"), -1);
    EXPECT_FALSE(zip.zipDataByRole("absent", RawDataRole).isValid());
}

TEST_F(ZipDataRead, DatesMatchZipinfo)
{
    struct Case
    {
        int date[6];
    };
    // The zip date field counts years from 1980 in 7 bits, so 1980 and 1980 + 127 = 2107 are the
    // two ends of its range.
    const Case cases[] = {
        {{2021, 3, 4, 5, 6, 8}},      {{1980, 1, 1, 0, 0, 0}},
        {{2107, 12, 31, 23, 59, 58}}, {{2020, 2, 29, 12, 0, 1}}, // odd seconds: the format keeps two-second steps
        {{1999, 12, 31, 23, 59, 59}},
    };
    std::vector<Entry> entries;
    int n = 0;
    for (const Case& c : cases) {
        // The running number keeps names unique, f0.txt, f1.txt and so on, so each entry can be
        // found again in the listing.
        Entry e{QByteArray("f") + QByteArray::number(n++) + ".txt", "x", false};
        std::copy(c.date, c.date + 6, e.date);
        entries.push_back(e);
    }
    const QString path = Path("d.zip");
    MakeZip(path, entries);
    // zipinfo's decimal times: "yyyymmdd.hhmmss", one line per entry.
    const QByteArray listing = ZipTest::RunTool("zipinfo", {"-T", "-l", path});
    ZipData zip;
    ASSERT_TRUE(zip.Open(path));
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name.constData());
        const QDateTime got = zip.zipDataByRole(e.name.constData(), DateTimeRole).toDateTime();
        ASSERT_TRUE(got.isValid());
        // The date field carries no time zone, so the value is taken as local time.
        EXPECT_EQ(got.timeSpec(), Qt::LocalTime);
        // Clearing the lowest bit rounds down to the two-second step: 1 becomes 0 and 59 becomes
        // 58.
        EXPECT_EQ(got, QDateTime(QDate(e.date[0], e.date[1], e.date[2]), QTime(e.date[3], e.date[4], e.date[5] & ~1),
                                 Qt::LocalTime));
        QByteArray line;
        // The space before the name makes it match as a whole field rather than as the tail of a
        // longer name.
        for (const QByteArray& l : listing.split('\n'))
            if (l.endsWith(" " + e.name))
                line = l;
        ASSERT_FALSE(line.isEmpty()) << listing.constData();
        // The first case must appear as 20210304.050608 with a space on both sides, so a partial
        // match does not count.
        EXPECT_TRUE(line.contains(" " + got.toString("yyyyMMdd.HHmmss").toLatin1() + " ")) << line.constData();
    }
}

TEST_F(ZipDataRead, GlobalComment)
{
    const QByteArray unicode = QString::fromUtf8("Pack — 日本").toUtf8();
    const QByteArray big(5000, 'c');
    struct Case
    {
        QByteArray comment;
        QString expected;
    };
    // The two ways of reading differ for long comments: of 5000 bytes, ReadGlobalComment returns
    // the first 4096, while Comment on an open archive returns them all.
    const Case cases[] = {
        {unicode, QString::fromUtf8(unicode)},
        {QByteArray(), QString()},
        {big, QString(4096, QLatin1Char('c'))},
    };
    for (const Case& c : cases) {
        const QString path = Path("c.zip");
        MakeZip(path, {{"a.txt", "a", false}}, c.comment);
        EXPECT_EQ(ZipData::ReadGlobalComment(path), c.expected);
        ZipData zip;
        ASSERT_TRUE(zip.Open(path));
        EXPECT_EQ(zip.Comment(), c.comment);
    }
    // A missing file and a folder both give an empty string, which is also the answer for an
    // archive without a comment.
    EXPECT_TRUE(ZipData::ReadGlobalComment(Path("missing.zip")).isEmpty());
    EXPECT_TRUE(ZipData::ReadGlobalComment(dir.path()).isEmpty());
}

TEST_F(ZipDataRead, OpenFailuresLeaveThePreviousArchiveOpen)
{
    const QString good = Path("good.zip");
    MakeZip(good, {{"a.txt", "a", false}});
    QFile junk(Path("junk.zip"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not an archive at all, just text");
    junk.close();

    ZipData zip;
    ASSERT_TRUE(zip.Open(good));
    {
        // The file exists but is no archive, which is worth a log line. Missing files, an empty
        // path and a folder fail silently in the next block, which has its own capture so that
        // this message does not count there.
        LogCapture log;
        EXPECT_FALSE(zip.Open(Path("junk.zip")));
        EXPECT_TRUE(log.Contains("ZipData.open: error opening")) << log.All().toStdString();
    }
    {
        LogCapture log;
        EXPECT_FALSE(zip.Open(Path("missing.zip")));
        EXPECT_FALSE(zip.Open(QString()));
        EXPECT_FALSE(zip.Open(dir.path()));
        EXPECT_TRUE(log.Lines().isEmpty()) << log.All().toStdString();
    }
    // A failed Open must leave path, listing and readable data of the earlier archive as they
    // were.
    EXPECT_TRUE(zip.IsOpen());
    EXPECT_EQ(zip.Path(), good);
    EXPECT_EQ(zip.zipDataByRole("a.txt", RawDataRole).toByteArray(), QByteArray("a"));
}

TEST_F(ZipDataRead, EncryptedEntriesNeedThePasswordWhichIsNeverLogged)
{
    const QString zipTool = ZorpaTest::FindTool("zip");
    ASSERT_FALSE(zipTool.isEmpty()) << "the zip tool is not installed";
    const QByteArray content = Pattern(2000, 9);
    // The content is written to disk because the zip tool reads it from there by name, except in
    // the streamed case.
    QFile plain(Path("secret.txt"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write(content);
    plain.close();
    struct Case
    {
        const char* label;
        QStringList options;
        bool fromStdin; // streamed: the entry is "-" and has a data descriptor
    };
    const Case cases[] = {
        {"deflated", {"-q"}, false},
        {"stored", {"-q", "-0"}, false},
        {"streamed with data descriptor", {"-q", "-fd"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString path = Path("enc.zip");
        // The zip tool updates an archive that already exists, so without this the entries of
        // earlier cases would remain in it.
        QFile::remove(path);
        QProcess p;
        // Running inside the folder lets the entry be stored under its bare file name.
        p.setWorkingDirectory(dir.path());
        QStringList args = c.options;
        args << "-P"
             << "Tr0ub4dor" << path << (c.fromStdin ? "-" : "secret.txt");
        p.start(zipTool, args);
        ASSERT_TRUE(p.waitForStarted());
        if (c.fromStdin)
            p.write(content);
        // Closing the channel signals the end of input. Without it the streamed case would wait
        // for more data until the timeout.
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
        const char* entry = c.fromStdin ? "-" : "secret.txt";

        ZipData zip;
        ASSERT_TRUE(zip.Open(path));
        // One capture spans all four attempts, so the log checks below cover the missing, wrong,
        // correct and cleared password.
        LogCapture log;
        EXPECT_TRUE(zip.zipDataByRole(entry, RawDataRole).toByteArray().isEmpty());
        zip.SetPassword("wrong");
        EXPECT_TRUE(zip.zipDataByRole(entry, RawDataRole).toByteArray().isEmpty());
        zip.SetPassword("Tr0ub4dor");
        EXPECT_EQ(zip.zipDataByRole(entry, RawDataRole).toByteArray(), content);
        // Clearing the password after a successful read shows that the decrypted bytes are not
        // handed out again without it.
        zip.SetPassword(nullptr);
        EXPECT_TRUE(zip.zipDataByRole(entry, RawDataRole).toByteArray().isEmpty());
        // The log must contain something, or the two checks that follow would pass without proving
        // anything.
        EXPECT_FALSE(log.Lines().isEmpty());
        EXPECT_FALSE(log.Contains("Tr0ub4dor"));
        EXPECT_FALSE(log.Contains("wrong"));
    }
}

TEST(ZipNames, SafeEntryPathNeverLeavesTheTargetFolder)
{
    struct Case
    {
        QByteArray name;
        const char* expected; // null: refused
    };
    // Both slashes count as separators, so "..\evil" is refused like "../evil". Dots matter only
    // when they form a whole component, which is why "a..b/c..d" passes. A trailing separator is
    // dropped, but an empty component in the middle is refused, as are absolute paths, drive
    // prefixes, control characters such as a newline, and bytes that are not valid UTF-8.
    const Case cases[] = {
        {"a.png", "a.png"},
        {"pack/frame.data", "pack/frame.data"},
        {"pack/", "pack"},
        {"pack\\frame.mask", "pack/frame.mask"},
        {QString::fromUtf8("Ünïcødé/日本.txt").toUtf8(), "Ünïcødé/日本.txt"},
        {"a..b/c..d", "a..b/c..d"},
        {"../evil", nullptr},
        {"a/../../evil", nullptr},
        {"..\\evil", nullptr},
        {"a\\..\\..\\evil", nullptr},
        {"/etc/passwd", nullptr},
        {"\\\\server\\share\\x", nullptr},
        {"C:\\Windows\\x", nullptr},
        {"c:x", nullptr},
        {"a/./b", nullptr},
        {"a//b", nullptr},
        {"..", nullptr},
        {".", nullptr},
        {"", nullptr},
        {QByteArray("a\nb"), nullptr},
        {QByteArray("\xff\xfe.png"), nullptr},
    };
    for (const Case& c : cases) {
        // Names are traced in hex because some hold a newline or bytes that cannot be printed as
        // text.
        SCOPED_TRACE(c.name.toHex().constData());
        // An empty result means refusal, so callers have to check for it before joining the path
        // to a folder.
        const QString got = ZipData::SafeEntryPath(c.name);
        if (c.expected)
            EXPECT_EQ(got, QString::fromUtf8(c.expected));
        else
            EXPECT_TRUE(got.isEmpty()) << got.toStdString();
    }
}

TEST_F(ZipDataRead, ThumbnailsFollowTheSizeRules)
{
    ZipModelTree holder; // keeps the shared manager alive as the editor does
    const QByteArray small = Png(100, 50);
    const QByteArray w380 = Png(380, 100);
    const QByteArray w400 = Png(400, 100);
    const QString path = Path("t.zip");
    MakeZip(path, {{"small.png", small, false},
                   {"w380.png", w380, true},
                   {"w400.PNG", w400, false},
                   {"noext", small, false},
                   {"broken.png", "not a png", false}});
    ZipData zip;
    ASSERT_TRUE(zip.Open(path));
    struct Case
    {
        const char* name;
        int size;
        bool enlarge;
        QSize expected; // empty: no thumbnail
    };
    // Scaling keeps the proportions: 400x100 exceeds the limit of 384 and shrinks to 256x64, while
    // 100x50 grows to 256x128 only when enlarging is on.
    const Case cases[] = {
        {"small.png", 256, false, {100, 50}}, {"small.png", 256, true, {256, 128}},
        {"w380.png", 256, false, {380, 100}},                                      // the limit is 256 * 3 / 2 = 384
        {"w400.PNG", 256, false, {256, 64}},  {"w400.PNG", 360, true, {400, 100}}, // 400 <= 540 and not below 360
        {"small.png", 360, true, {360, 180}}, {"broken.png", 256, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.size) + (c.enlarge ? " enlarge" : ""));
        // small.png is requested under three different settings from the same open archive, so a
        // thumbnail cached for one setting must not be returned for another.
        zip.SetThumbnailSize(c.size);
        zip.SetEnlargeSmallThumbnails(c.enlarge);
        const QVariant v = zip.zipDataByRole(c.name, Qt::DecorationRole);
        // A default QSize counts as empty, which is how the broken picture is marked as having no
        // thumbnail.
        if (c.expected.isEmpty()) {
            EXPECT_FALSE(v.isValid());
            continue;
        }
        ASSERT_TRUE(v.isValid());
        const QPixmap pm = v.value<QPixmap>();
        EXPECT_EQ(pm.size(), c.expected);
        // The second request comes from the cache: the same pixmap data.
        EXPECT_EQ(zip.zipDataByRole(c.name, Qt::DecorationRole).value<QPixmap>().cacheKey(), pm.cacheKey());
    }
}

TEST_F(ZipDataRead, ImagesDecodeThroughQt)
{
    const QByteArray png = Png(37, 23);
    // A single colour lets any one pixel stand for the whole picture.
    QImage bmpSource(9, 5, QImage::Format_RGB32);
    bmpSource.fill(qRgb(10, 200, 30));
    QByteArray bmp;
    {
        QBuffer b(&bmp);
        b.open(QIODevice::WriteOnly);
        bmpSource.save(&b, "BMP");
    }
    // This is checked first because the WebP sample below is written by the same plug-in that must
    // later read it.
    ASSERT_TRUE(ZipData::QtReadsWebp()) << "Qt's WebP image plug-in is not installed";
    QByteArray webp;
    {
        QBuffer b(&webp);
        b.open(QIODevice::WriteOnly);
        ASSERT_TRUE(bmpSource.save(&b, "WEBP", 100)); // quality 100 is lossless
    }
    const QString path = Path("i.zip");
    // "noext" holds the same valid PNG as "a.png", so its empty result depends on the name alone.
    // "c.WebP" shows that the case of the extension does not matter.
    MakeZip(path, {{"a.png", png, true},
                   {"b.bmp", bmp, false},
                   {"c.WebP", webp, false},
                   {"noext", png, false},
                   {"empty.png", {}, false}});
    ZipData zip;
    ASSERT_TRUE(zip.Open(path));
    const QImage a = zip.zipDataByRole("a.png", ImageRole).value<QImage>();
    // Both sides are converted to one pixel format, so that a difference in format alone does not
    // fail the comparison.
    EXPECT_EQ(a.convertToFormat(QImage::Format_ARGB32), QImage::fromData(png).convertToFormat(QImage::Format_ARGB32));
    const QImage b = zip.zipDataByRole("b.bmp", ImageRole).value<QImage>();
    ASSERT_EQ(b.size(), QSize(9, 5));
    EXPECT_EQ(b.pixel(4, 2), qRgb(10, 200, 30));
    const QImage c = zip.zipDataByRole("c.WebP", ImageRole).value<QImage>();
    ASSERT_EQ(c.size(), QSize(9, 5));
    // The mask drops the alpha byte and compares colour only.
    EXPECT_EQ(c.pixel(4, 2) & 0xFFFFFF, qRgb(10, 200, 30) & 0xFFFFFF);
    EXPECT_TRUE(zip.zipDataByRole("noext", ImageRole).value<QImage>().isNull());
    EXPECT_TRUE(zip.zipDataByRole("empty.png", ImageRole).value<QImage>().isNull());
}

TEST_F(ZipDataRead, DuplicateNamesEachReadTheirOwnBytes)
{
    const QString path = Path("dup.zip");
    // The two entries differ in length and compression, so reading one with the other's data would
    // show.
    MakeZip(path, {{"dup.txt", "first", false}, {"dup.txt", "second", true}});
    ZipData zip;
    ASSERT_TRUE(zip.Open(path));
    ASSERT_EQ(zip.EntryCount(), 2);
    // An index reaches either entry, whereas a name can reach just one of them.
    EXPECT_EQ(zip.DataByIndex(0, RawDataRole).toByteArray(), QByteArray("first"));
    EXPECT_EQ(zip.DataByIndex(1, RawDataRole).toByteArray(), QByteArray("second"));
    // The name index keeps the later entry.
    EXPECT_EQ(zip.FindEntry("dup.txt"), 1);
    EXPECT_EQ(zip.zipDataByRole("dup.txt", RawDataRole).toByteArray(), QByteArray("second"));
}
