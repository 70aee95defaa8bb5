// Pack archives: description texts, entry names in their code pages, reading
// archives made by Python's zipfile and Info-ZIP, icons, and hostile input.
#include "PackTestUtil.h"

#include "effects/packs/PackArchive.h"
#include "effects/packs/PackManager.h"
#include "fileformat/zip/ZipData.h"

#include <QImage>

#include <mutex>

using Zorpa::Packs::PackArchiveReader;
using Zorpa::Packs::PackArchiveWriter;

namespace {

// Collects the warnings logged while it lives.
class WarningCapture
{
public:
    // Installs a process-wide Qt message handler for the lifetime of the object. The handler is a
    // lambda without captures, as qInstallMessageHandler takes a plain function pointer, so it
    // finds the live object through current(). That pointer is set first, so the first message
    // already has somewhere to go.
    WarningCapture()
    {
        current() = this;
        previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& msg) {
            // Qt calls the handler on whatever thread logs, so the append is serialised. Captured
            // messages are not passed on to the previous handler.
            std::lock_guard<std::mutex> lock(mutex());
            if (current())
                current()->messages.append(msg);
        });
    }
    ~WarningCapture()
    {
        // The old handler goes back before the pointer is cleared. The pointer becomes null and
        // not an earlier capture, so two captures must not overlap; the tests create one per
        // scope.
        qInstallMessageHandler(previous_);
        current() = nullptr;
    }
    bool Contains(const QString& text) const
    {
        for (const QString& m : messages)
            if (m.contains(text))
                return true;
        return false;
    }
    QStringList messages;

private:
    static WarningCapture*& current()
    {
        static WarningCapture* c = nullptr;
        return c;
    }
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
    QtMessageHandler previous_ = nullptr;
};

} // namespace

// The requested language is matched without regard to case ("DE" finds de) and "sp" selects the es
// block, while the codes inside the markup must be lower case. A language without a block gets the
// English one; if that is missing too, the whole text comes back with its markup. An unclosed
// block runs to the end of the text, and the "x " before it is dropped.
TEST(PackNames, LocalizedTextFollowsTheMarkup)
{
    const QString full = QString::fromUtf8("{{en|Autumn}}{{de|Herbst}}{{es|Otoño}}{{ru|Осень}}");
    struct Case
    {
        QString text, language, expected;
    } cases[] = {
        {full, "en", "Autumn"},
        {full, "de", "Herbst"},
        {full, "DE", "Herbst"},
        {full, "sp", QString::fromUtf8("Otoño")},
        {full, "ru", QString::fromUtf8("Осень")},
        {full, "fr", "Autumn"},               // falls back to English
        {"Plain words", "de", "Plain words"}, // no block at all
        {"{{de|Nur Deutsch}}", "de", "Nur Deutsch"},
        {"{{de|Nur Deutsch}}", "fr", "{{de|Nur Deutsch}}"}, // unchanged markup
        {"{{de|Nur Deutsch}}", "en", "{{de|Nur Deutsch}}"},
        {"x {{en|Open ended", "de", "Open ended"}, // no closing braces
        {"{{EN|Upper}}", "en", "{{EN|Upper}}"},    // codes are case-sensitive
        {"", "en", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PackManager::LocalizedPackName(c.text, c.language), c.expected)
            << qPrintable(c.text) << " " << qPrintable(c.language);
    }
    EXPECT_EQ(PackManager::EnglishPackName(full), "Autumn");
    EXPECT_EQ(PackManager::EnglishPackName("{{de|Nur}}"), "{{de|Nur}}");
}

// A plain name may hold spaces and non-ASCII letters. Both kinds of slash and the drive colon are
// refused on every platform, since an archive or a pack list may come from another system. Control
// characters, here line feed and DEL, the two dot names, the empty name and a name of 300
// characters are refused as well.
TEST(PackNames, PlainFileNamesOnly)
{
    struct Case
    {
        QString name;
        bool ok;
    } cases[] = {
        {"AutumnPack.zip", true},
        {"Frame 1.png", true},
        {QString::fromUtf8("ОсеньPack.zip"), true},
        {"../x.zip", false},
        {"a/b.zip", false},
        {"a\\b.zip", false},
        {"C:x.zip", false},
        {"/abs.zip", false},
        {"..", false},
        {".", false},
        {"", false},
        {QString("a") + QChar(0x0A) + "b.zip", false},
        {QString("a") + QChar(0x7F), false},
        {QString(300, 'a'), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Zorpa::Packs::IsPlainFileName(c.name), c.ok) << qPrintable(c.name);
    }
}

// These pages decide how entry names without the UTF-8 flag are decoded, so a changed number here
// shows up as garbled names in archives made by older tools.
TEST(PackNames, OemPagesByLanguage)
{
    EXPECT_EQ(Zorpa::Packs::OemCodePageFor("en"), 437);
    EXPECT_EQ(Zorpa::Packs::OemCodePageFor("ru"), 866);
    for (const char* l : {"de", "fr", "es", "it", "pt"})
        EXPECT_EQ(Zorpa::Packs::OemCodePageFor(l), 850) << l;
    EXPECT_EQ(Zorpa::Packs::OemCodePageFor("jp"), 932);
}

// Names written by the writer read back unchanged, in our reader and in
// Python; non-ASCII names carry the UTF-8 flag, ASCII names do not.
TEST(PackArchive, NamesRoundTripThroughPeers)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/NamesPack.zip";
    const QStringList names{"Frame 1.png", QString::fromUtf8("Осень.png"), QString::fromUtf8("日本の秋.png"),
                            QString::fromUtf8("Été.png")};
    {
        // The writer lives in its own block, so it is destroyed before the checks for temporary
        // files and the reading below.
        PackArchiveWriter w;
        ASSERT_TRUE(w.Create(path));
        // Each entry holds its own name as data, so a reader that paired a name with the wrong
        // entry would fail the content check too.
        for (const QString& n : names)
            ASSERT_TRUE(w.AddEntry(n, n.toUtf8()));
        ASSERT_TRUE(w.Commit(QString::fromUtf8("{{en|Names}}{{ru|Имена}}")));
    }
    EXPECT_TRUE(PackTest::TmpFiles(dir.path()).isEmpty());
    PackArchiveReader r;
    // Opening with "en" makes page 437 the fallback. That page has no Cyrillic or Japanese, so
    // those names can only come back right through the UTF-8 flag.
    ASSERT_TRUE(r.Open(path, "en"));
    ASSERT_EQ(int(r.Entries().size()), names.size());
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(r.Entries()[size_t(i)].name, names[i]);
        EXPECT_EQ(r.Read(i), names[i].toUtf8());
    }
    const PackTest::RunResult py = PackTest::Fixture({"names", path});
    const QStringList lines = QString::fromUtf8(py.out).split('\n', Qt::SkipEmptyParts);
    // The fixture prints one tab-separated line for each entry and a last line with the archive
    // comment. The count is asserted because the loop indexes into the lines.
    ASSERT_EQ(lines.size(), names.size() + 1);
    for (int i = 0; i < names.size(); ++i) {
        const QStringList f = lines[i].split('\t');
        EXPECT_EQ(f[0], names[i]);
        // 2048 is 1 << 11, the bit of the zip general purpose flags that marks a name as UTF-8.
        // Only the first name is pure ASCII, so only it expects 0.
        EXPECT_EQ(f[1], i == 0 ? "0" : "2048") << "UTF-8 flag of " << qPrintable(names[i]);
        EXPECT_EQ(f[2], "8"); // deflate
        EXPECT_EQ(f[3], "0"); // no extra field
    }
    EXPECT_EQ(lines.last(), QString::fromUtf8("comment\t{{en|Names}}{{ru|Имена}}"));
    if (PackTest::HaveTool("unzip")) {
        EXPECT_EQ(PackTest::Run("unzip", {"-tq", path}).code, 0);
    }
}

// Names without the UTF-8 flag are read in the interface language's DOS page.
TEST(PackArchive, UnflaggedNamesReadInTheDosPage)
{
    QTemporaryDir dir;
    struct Case
    {
        // The Python codec the fixture encodes the name with; it also names the archive, which
        // keeps the cases apart in the shared folder.
        const char* codec;
        QString name;
        QString language;
    } cases[] = {
        {"cp437", QString::fromUtf8("Café ñ.png"), "en"},
        {"cp866", QString::fromUtf8("Осень.png"), "ru"},
        {"cp850", QString::fromUtf8("Größe.png"), "de"},
    };
    for (const Case& c : cases) {
        const QString path = dir.path() + "/" + c.codec + ".zip";
        PackTest::Fixture({"oem", path, c.codec, c.name});
        PackArchiveReader r;
        // The language has to select the page the name was written in. Byte 0x82, for example, is
        // é in page 437 but the Cyrillic В in page 866, and nothing in the archive tells which is
        // meant.
        ASSERT_TRUE(r.Open(path, c.language));
        ASSERT_EQ(r.Entries().size(), 1u);
        EXPECT_EQ(r.Entries()[0].name, c.name) << c.codec;
        EXPECT_FALSE(r.Read(0).isEmpty());
    }
    // A UTF-8 flagged name (Python's choice for non-ASCII) reads as UTF-8 in
    // every language.
    const QString path = dir.path() + "/utf8.zip";
    PackTest::Fixture({"utf8", path, QString::fromUtf8("Осень.png")});
    PackArchiveReader r;
    // German would select page 850, so a reader that ignored the flag would return two wrong
    // characters for each Cyrillic letter.
    ASSERT_TRUE(r.Open(path, "de"));
    EXPECT_EQ(r.Entries()[0].name, QString::fromUtf8("Осень.png"));
}

TEST(PackArchive, ReadsZipfileAndInfoZipArchives)
{
    QTemporaryDir dir;
    for (const char* method : {"stored", "deflated"}) {
        const QString path = dir.path() + "/" + method + "Pack.zip";
        PackTest::Fixture({"basic", path, method, QString::fromUtf8("{{en|Basic}}{{de|Grundlage}}")});
        PackArchiveReader r;
        ASSERT_TRUE(r.Open(path));
        ASSERT_EQ(r.Entries().size(), 3u);
        EXPECT_EQ(r.Read(r.Find("a.png.data")), QByteArray(100, 'x')) << method;
        // The comment is read from the path by ZipData, independently of the reader that is still
        // open on the same archive.
        EXPECT_EQ(Zorpa::ZipData::ReadGlobalComment(path), QString::fromUtf8("{{en|Basic}}{{de|Grundlage}}"));
        const QImage icon = PackManager::LoadPackIconImage(path);
        EXPECT_EQ(icon.size(), QSize(300, 200)) << "one side over 256 is not scaled";
    }
    // The skip comes after the loop, so the zipfile half is checked even where the zip tool is
    // missing.
    if (!PackTest::HaveTool("zip"))
        GTEST_SKIP() << "zip not installed";
    QDir(dir.path()).mkdir("src");
    PackTest::Fixture({"png", dir.path() + "/src/Frame 1.png", "512", "300", "1", "2", "3", "255"});
    QFile data(dir.path() + "/src/Frame 1.png.data");
    data.open(QIODevice::WriteOnly);
    data.write(QByteArray(5000, 'd'));
    // Closing flushes the buffered bytes to disk; the zip process started below reads the file by
    // its path.
    data.close();
    const QString zipped = dir.path() + "/InfoZipPack.zip";
    PackTest::Fixture({"zip9", zipped, dir.path() + "/src"});
    PackArchiveReader r;
    ASSERT_TRUE(r.Open(zipped));
    EXPECT_EQ(r.Read(r.Find("Frame 1.png.data")), QByteArray(5000, 'd'));
    // Both sides exceed 256 here, so the icon is scaled to fit: 512 x 300 is halved to 256 x 150.
    // The 300 x 200 picture above keeps its size because only one side is over the limit.
    EXPECT_EQ(PackManager::LoadPackIconImage(zipped).size(), QSize(256, 150));
}

TEST(PackArchive, IconIsTheFirstPngThatDecodes)
{
    QTemporaryDir dir;
    const QString a = dir.path() + "/a.zip";
    PackTest::Fixture({"icons", a, "40x30", "50x50"});
    // With two pictures in the archive the first one decides the size, not the larger.
    EXPECT_EQ(PackManager::LoadPackIconImage(a).size(), QSize(40, 30));
    const QString none = dir.path() + "/none.zip";
    PackTest::Fixture({"icons", none});
    EXPECT_TRUE(PackManager::LoadPackIconImage(none).isNull());
    WarningCapture log;
    // A missing archive gives a null icon and a logged warning, which is why the capture starts
    // just before this call.
    EXPECT_TRUE(PackManager::LoadPackIcon(dir.path() + "/missing.zip").isNull());
    EXPECT_TRUE(log.Contains("Invalid name of archive"));
}

// Hostile archives: refused or read as plain keys; nothing written, nothing
// allocated past the limits, no crash.
TEST(PackArchive, HostileArchivesTable)
{
    QTemporaryDir dir;
    struct Case
    {
        // Selects the archive the fixture builds. The first four kinds carry names that would
        // leave the folder if used as paths; reading treats them as lookup keys, so they open and
        // read normally.
        const char* kind;
        bool opens;
        const char* name;    // entry looked up (empty: none)
        bool readable;       // bytes come back
        const char* warning; // logged text ("" none expected)
    } cases[] = {
        {"../x", true, "../x", true, ""},
        {"/abs", true, "/abs", true, ""},
        {"C:\\x", true, "C:\\x", true, ""},
        {"a\\..\\b", true, "a\\..\\b", true, ""},
        {"symlink", true, "link.png", true, ""},
        {"encrypted", true, "secret.png", false, "No support of crypting file"},
        {"bigclaim", true, "big.png", false, "Error opening of file"},
        {"bomb", true, "bomb.png", true, ""}, // stops at the 1000 bytes it claims
        {"badcrc", true, "crc.png", false, "CRC error of file"},
        {"truncated", false, "", false, ""},
        {"longname", true, "short.png", true, ""},
    };
    for (const Case& c : cases) {
        QTemporaryDir work;
        const QString path = work.path() + "/hostile.zip";
        PackTest::Fixture({"hostile", path, c.kind});
        // Taken after the fixture has written the archive, so the comparison at the end of the
        // loop covers the archive itself as well as any file created beside it.
        const auto before = PackTest::TreeDigest(work.path());
        WarningCapture log;
        PackArchiveReader r;
        const bool opened = r.Open(path);
        if (!c.opens) {
            // A cut archive either fails to open or yields no readable entry.
            if (opened) {
                for (size_t i = 0; i < r.Entries().size(); ++i) {
                    EXPECT_TRUE(r.Read(int(i)).isEmpty()) << c.kind;
                }
            }
        } else {
            ASSERT_TRUE(opened) << c.kind;
            const int at = r.Find(QString::fromLatin1(c.name));
            // Stops before Read when the entry was not found, as Find then gives a negative index.
            ASSERT_GE(at, 0) << c.kind;
            const QByteArray bytes = r.Read(at);
            EXPECT_EQ(!bytes.isEmpty(), c.readable) << c.kind;
            if (QString(c.kind) == "bomb") {
                // The entry is all zero bytes, so the explicit length matters: the data must end
                // at exactly 1000 bytes. isEmpty() looks at the size, so zeros still count as
                // readable.
                EXPECT_EQ(bytes, QByteArray(1000, '\0'));
            }
            if (*c.warning) {
                EXPECT_TRUE(log.Contains(c.warning)) << c.kind << " " << qPrintable(log.messages.join('|'));
            }
        }
        r.Close();
        // Only the encrypted archive must give no icon. For the other kinds the condition is true
        // whatever comes back, and the call just has to return. It runs before the digest
        // comparison, so the icon path may not write anything either.
        EXPECT_TRUE(PackManager::LoadPackIconImage(path).isNull() || QString(c.kind) != "encrypted");
        EXPECT_EQ(PackTest::TreeDigest(work.path()), before) << c.kind;
    }
    // Names of 1024 bytes and more are skipped when listing.
    QTemporaryDir work;
    PackTest::Fixture({"hostile", work.path() + "/l.zip", "longname"});
    PackArchiveReader r;
    ASSERT_TRUE(r.Open(work.path() + "/l.zip"));
    // The short name is the one entry left in the list; the long one is dropped without making
    // Open fail.
    EXPECT_EQ(r.Entries().size(), 1u);
}

// The probe tool reads each hostile archive in a process limited to 1 GiB of
// address space.
TEST(PackArchive, HostileArchivesWithinOneGibibyte)
{
    const QString probe = ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe";
    if (!QFileInfo::exists(probe) || !PackTest::HaveTool("prlimit"))
        GTEST_SKIP() << "imgprobe or prlimit missing";
    QTemporaryDir dir;
    for (const char* kind : {"bigclaim", "bomb", "encrypted", "badcrc", "truncated", "longname"}) {
        const QString path = dir.path() + "/" + kind + ".zip";
        PackTest::Fixture({"hostile", path, kind});
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizer reserves terabytes of address space up front: there
        // the same gibibyte bounds the resident memory instead.
        const PackTest::RunResult r =
            PackTest::Run("env", {"ASAN_OPTIONS=hard_rss_limit_mb=1024", probe, "pack", "info", path});
#else
        // 1073741824 is 1024 * 1024 * 1024. With the address space capped, an allocation sized
        // from a false claim in the archive fails instead of being quietly granted.
        const PackTest::RunResult r = PackTest::Run("prlimit", {"--as=1073741824", probe, "pack", "info", path});
#endif
        // Both success and an orderly refusal pass, since some kinds cannot be read. Any other
        // exit code fails the test and prints the tool's error output.
        EXPECT_TRUE(r.code == 0 || r.code == 1) << kind << " exit " << r.code << " " << r.err.constData();
    }
}

TEST(PackArchive, WriterNeverFollowsAnExistingName)
{
    QTemporaryDir dir;
    QTemporaryDir outside;
    const QString victim = outside.path() + "/victim.txt";
    {
        QFile f(victim);
        f.open(QIODevice::WriteOnly);
        f.write("keep me");
    }
    const QString target = dir.path() + "/EvilPack.zip";
    // The target name already exists as a link to a file in another folder. Writing through it
    // would overwrite that file, so the writer has to put a new file in place of the link.
    ASSERT_TRUE(QFile::link(victim, target));
    {
        PackArchiveWriter w;
        ASSERT_TRUE(w.Create(target));
        ASSERT_TRUE(w.AddEntry("a.png", "bytes"));
        ASSERT_TRUE(w.Commit("c"));
    }
    QFile v(victim);
    v.open(QIODevice::ReadOnly);
    EXPECT_EQ(v.readAll(), QByteArray("keep me"));
    EXPECT_FALSE(QFileInfo(target).isSymLink());
    PackArchiveReader r;
    EXPECT_TRUE(r.Open(target));
    // An abandoned archive leaves neither a temporary file nor a target.
    {
        // Leaving the block without Commit is the abandoned case: the destructor has to remove the
        // temporary file, and the target name must not have appeared before the commit.
        PackArchiveWriter w;
        ASSERT_TRUE(w.Create(dir.path() + "/GonePack.zip"));
        ASSERT_TRUE(w.AddEntry("a.png", "bytes"));
    }
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/GonePack.zip"));
    EXPECT_TRUE(PackTest::TmpFiles(dir.path()).isEmpty());
}
