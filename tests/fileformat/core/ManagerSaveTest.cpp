// Saves through the format manager: the temporary file beside the target,
// its atomic replacement of the target, and every way a save can fail (the
// format, a full disk, a device that refuses writes) leaving the old file as
// it was and no temporary file behind.
#include "FakeFormat.h"

#include "fileformat/AtomicSaveFile.h"
#include "fileformat/FileFormatManager.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <utime.h>
#include <unistd.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using namespace Zorpa::Document::FileFormat::Testing;

namespace {

// A device that accepts nothing, as a full disk would.
class RefusingDevice : public QIODevice
{
public:
    // Opens itself because QIODevice::write rejects a device that is not open before it gets to
    // writeData, and the refusal under test is the one from writeData.
    RefusingDevice() { open(QIODevice::ReadWrite); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override { return -1; }
};

// Lowers the file-size limit of the process for one scope, so that writes
// past it fail (EFBIG) as on a full disk. SIGXFSZ is ignored meanwhile.
class FileSizeLimit
{
public:
    // Keeps the old limit and handler, then lowers only the soft limit. The hard limit stays as it
    // was, so an unprivileged process can raise the soft one again in the destructor.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        // The default action of SIGXFSZ ends the process. It is ignored before the limit drops, so
        // that a write past it returns an error instead.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = old_;
        lower.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &lower) == 0;
    }
    // Undoes the steps in reverse: the limit goes back up first, while the signal is still
    // ignored, so no write in between can end the process.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    bool ok() const { return ok_; }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
    bool ok_ = false;
};

// Gives each test an empty folder, a manager with one fake format for "qs" and a small picture to
// save. The tests steer the outcome through the fields of the fake, such as saveBytes and
// failSave, and then look at the folder.
struct SaveFixture : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        FakeSpec s;
        s.shortName = "qs";
        s.filter = "Saved (*.qs)";
        // Files written by the fake begin with these four bytes, by which the tests tell a new
        // file from the old contents.
        s.magic = "SAVE";
        fake = new FakeFormat(s);
        manager.AddFormat(fake);
        // The tests below count the ShowWarning signals of failed saves, so the manager is set not
        // to be quiet.
        manager.SetQuiet(false);
        plane = DataStorage::PixelPlane(uint32_t(kSetRGB), kType8, QSize(8, 8));
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Returns a marker for a file that cannot be opened, so that a lost file is not mistaken for
    // an empty one.
    static QByteArray read(const QString& p)
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The file is closed, and its buffer written out, when f goes out of scope. ASSERT_TRUE needs
    // a function that returns void, and on failure it leaves only this helper, not the test.
    static void write(const QString& p, const QByteArray& data)
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(data);
    }
    // Hidden files are listed so that a temporary file with a leading dot would show. Folders are
    // left out, and sorting by name lets the tests compare the whole list.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    // Checks with EXPECT because ASSERT cannot be used in a function that returns a value; a null
    // pointer is still handed back.
    SaveOptionsPtr options(const QString& target)
    {
        SaveOptionsPtr o = manager.CreateSaveOptions(target, plane, MetaDataPtr(), QString());
        EXPECT_TRUE(o);
        return o;
    }

    // Declared first and so destroyed last: the folder is removed only after the manager and the
    // formats it holds are gone.
    QTemporaryDir dir;
    FileFormatManager manager;
    FakeFormat* fake = nullptr;
    DataStorage::PixelPlane plane;
};

} // namespace

TEST_F(SaveFixture, SuccessfulSaveReplacesTheTargetAndLeavesNoTemporaryFile)
{
    const QString target = path("out.qs");
    write(target, "old contents");
    // An unusual mode, set on the old file. The save puts a new file in its place, which would
    // have its own mode if the bits were not carried over.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    fake->saveBytes = 100000;
    ASSERT_TRUE(manager.Save(options(target), nullptr)) << qPrintable(manager.GetLastError());
    const QByteArray data = read(target);
    // The 4 bytes of "SAVE" plus the 100000 asked for.
    EXPECT_EQ(data.size(), 4 + 100000);
    EXPECT_TRUE(data.startsWith("SAVE"));
    EXPECT_EQ(entries(), QStringList{"out.qs"});
    EXPECT_EQ(manager.GetLastSavedPath(), target);
    EXPECT_TRUE(manager.GetLastError().isEmpty());
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "the replaced file keeps its permission bits";
}

TEST_F(SaveFixture, FailedSavesKeepTheOriginalAndRemoveTheTemporaryFile)
{
    struct Case
    {
        const char* name;
        QString failText;
        qint64 bytes;
        rlim_t limit; // 0: none
        // A careless writer ignores failed writes and reports success, so the manager has to
        // notice the failure itself.
        bool careless;
        bool expectWriteErrorText;
    };
    // The full-disk cases write 1048576 bytes against a limit of 65536, so the limit is hit after
    // a sixteenth of the data. The first case has no limit and fails by the word of the format
    // alone.
    const Case cases[] = {
        {"format fails", QStringLiteral("Writer gave up"), 10, 0, false, false},
        {"disk full, careful writer", QString(), 1 << 20, 64 * 1024, false, true},
        {"disk full, careless writer", QString(), 1 << 20, 64 * 1024, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = path("keep.qs");
        // An unrelated file that happens to carry the old temporary name.
        const QString bystander = target + ".tmp";
        write(target, "precious original");
        write(bystander, "not ours");
        // The fake is shared by the rounds, so all three settings are written anew in each;
        // otherwise the fail text of the first case would carry over into the next.
        fake->failSave = c.failText;
        fake->saveBytes = c.bytes;
        fake->ignoreWriteErrors = c.careless;
        SaveOptionsPtr o = options(target);
        QSignalSpy shown(&manager, &FileFormatManager::ShowWarning);
        // Starts as true so that only the answer of Save can satisfy the check after the block.
        bool saved = true;
        {
            // The limit holds for the whole process, so this scope ends it straight after the
            // save, before checks and the next round write anything. The destructor also runs if
            // the ASSERT leaves the test early.
            std::unique_ptr<FileSizeLimit> limit;
            if (c.limit) {
                limit = std::make_unique<FileSizeLimit>(c.limit);
                ASSERT_TRUE(limit->ok());
            }
            saved = manager.Save(o, nullptr);
        }
        EXPECT_FALSE(saved);
        EXPECT_FALSE(manager.GetLastError().isEmpty());
        // A text set by the format has to arrive word for word, with nothing added.
        if (!c.failText.isEmpty()) {
            EXPECT_EQ(manager.GetLastError(), c.failText);
        }
        if (c.expectWriteErrorText) {
            // The format's text, the system's reason and the file.
            EXPECT_TRUE(manager.GetLastError().startsWith(QCoreApplication::translate("FileFormat", "Write error!")))
                << qPrintable(manager.GetLastError());
        }
        // Both writers have to end with the system's reason and the path in the message, even the
        // careless one, which reported no error itself.
        if (c.limit) {
            EXPECT_TRUE(manager.GetLastError().contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
                << qPrintable(manager.GetLastError());
            EXPECT_TRUE(manager.GetLastError().contains(target)) << qPrintable(manager.GetLastError());
        }
        EXPECT_EQ(shown.count(), 1);
        EXPECT_EQ(read(target), QByteArray("precious original"));
        EXPECT_EQ(read(bystander), QByteArray("not ours"));
        // Just the target and the bystander: a leftover temporary file under any name would make
        // the list longer.
        EXPECT_EQ(entries(), (QStringList{"keep.qs", "keep.qs.tmp"}));
        // The options outlive the save, so a pointer kept here would lead to a device that is
        // gone.
        EXPECT_EQ(o->OutputDevice, nullptr) << "the temporary file is detached from the options";
    }
}

TEST_F(SaveFixture, UnrelatedTmpFileSurvivesASuccessfulSave)
{
    const QString target = path("new.qs");
    // A fixed temporary name of target plus ".tmp" would overwrite this file, so the name used
    // must be another.
    write(target + ".tmp", "someone else's");
    ASSERT_TRUE(manager.Save(options(target), nullptr));
    EXPECT_EQ(read(target + ".tmp"), QByteArray("someone else's"));
    EXPECT_TRUE(read(target).startsWith("SAVE"));
}

// With a device from the caller there is no target path, no temporary file and nothing to replace;
// the bytes go straight to the device.
TEST_F(SaveFixture, SavesIntoCallerDevices)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    SaveOptionsPtr o = manager.CreateSaveOptionsForFormat(&buffer, "qs", plane, MetaDataPtr(), QString());
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->TargetPath.isEmpty());
    ASSERT_TRUE(manager.Save(o, nullptr));
    EXPECT_TRUE(bytes.startsWith("SAVE"));
    EXPECT_EQ(o->OutputDevice, &buffer) << "a caller's device stays with the options";
    // Nothing was saved under a path, so there is none to report.
    EXPECT_TRUE(manager.GetLastSavedPath().isEmpty());

    RefusingDevice full;
    QSignalSpy shown(&manager, &FileFormatManager::ShowWarning);
    o = manager.CreateSaveOptionsForFormat(&full, "qs", plane, MetaDataPtr(), QString());
    ASSERT_TRUE(o);
    EXPECT_FALSE(manager.Save(o, nullptr));
    // Compared for equality, unlike the full-disk case above, because without a file there is no
    // path to append.
    EXPECT_EQ(manager.GetLastError(), QCoreApplication::translate("FileFormat", "Write error!"));
    EXPECT_EQ(shown.count(), 1);

    EXPECT_FALSE(manager.CreateSaveOptionsForFormat(&full, "unknown", plane, MetaDataPtr(), QString()));
    // Null options are answered with false, so a caller may pass on the result of a failed
    // CreateSaveOptions.
    EXPECT_FALSE(manager.Save(SaveOptionsPtr(), nullptr));
}

TEST_F(SaveFixture, TemporaryFileThatCannotBeCreatedIsReported)
{
    // The folder of the target does not exist.
    SaveOptionsPtr o = options(path("no/such/folder/x.qs"));
    QSignalSpy shown(&manager, &FileFormatManager::ShowWarning);
    // The options were created without trouble because they depend on the suffix and not on the
    // folder; the missing folder shows only when Save opens its temporary file.
    EXPECT_FALSE(manager.Save(o, nullptr));
    EXPECT_FALSE(manager.GetLastError().isEmpty());
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(fake->GetLastError(), QString()) << "the format was never asked to write";
    // A target that is a folder.
    QDir(dir.path()).mkdir("folder.qs");
    // The suffix fits, so the options are made here too, and the save itself has to refuse. The
    // folder must not be replaced by a file.
    EXPECT_FALSE(manager.Save(options(path("folder.qs")), nullptr));
    EXPECT_TRUE(QFileInfo(path("folder.qs")).isDir());
    // The list holds only files, so folder.qs is not in it and an empty list means that no
    // temporary file was left.
    EXPECT_EQ(entries(), QStringList());
}

TEST_F(SaveFixture, SaveOptionsCarryTargetFormatAndImage)
{
    MetaDataPtr meta(new MetaData());
    meta->MakeSection("/EXIF")->SetValue("Make", QStringLiteral("x"));
    // The upper-case suffix still finds the fake, while TargetPath keeps the spelling of the
    // caller.
    SaveOptionsPtr o = manager.CreateSaveOptions(path("a.QS"), plane, meta, QString());
    ASSERT_TRUE(o);
    EXPECT_EQ(o->Format, fake);
    EXPECT_EQ(o->TargetPath, path("a.QS"));
    // The device is not set yet; for a path, Save supplies it for the time of the writing.
    EXPECT_EQ(o->OutputDevice, nullptr);
    EXPECT_EQ(o->Plane.Size(), plane.Size());
    // The same object, not a copy: the options share the metadata with the caller.
    EXPECT_EQ(o->Meta.get(), meta.get());
    EXPECT_EQ(o->GetGroupName(), QStringLiteral("FileOptions"));
    // The fake keeps no EXIF: the check says so.
    EXPECT_TRUE(o->Used & kFeatureExif);
    EXPECT_TRUE(o->Lost & kLostExif);
    // Strict: an unknown suffix gives no options and sets no error text.
    manager.SetLastError(QString());
    // The error text was emptied just before, so the check after this shows that the failed
    // look-up adds none.
    EXPECT_FALSE(manager.CreateSaveOptions(path("a.unknownsuffix"), plane, meta, QString()));
    EXPECT_TRUE(manager.GetLastError().isEmpty());
}

TEST_F(SaveFixture, SaveDialogGetsTheFormatOfTheSuffixOrTheFileHint)
{
    // Takes the place of the save dialog: it records what the manager passes in and answers at
    // once. With answer set to false it behaves like a user who cancels, setting the error text
    // itself and returning null options.
    struct Recorder : FileDialogProvider
    {
        FileFormatBase* format = nullptr;
        QString folder, fileName;
        bool answer = true;
        QStringList RunOpenDialog(QWidget*, FileFormatManager*, const QString&, bool, const QString&) override
        {
            return {};
        }
        SaveOptionsPtr RunSaveDialog(QWidget*, FileFormatManager* m, FileFormatBase* f, const QString& dir,
                                     const QString& name, const DataStorage::PixelPlane& plane, const MetaDataPtr& meta,
                                     const QString& group, bool) override
        {
            format = f;
            folder = dir;
            fileName = name;
            if (!answer) {
                m->SetLastError(TextCanceledByUser());
                return SaveOptionsPtr();
            }
            return m->CreateSaveOptions(dir + "/" + name, plane, meta, group);
        }
    } dialogs;
    FileFormatManager::SetFileDialogProvider(&dialogs);
    FakeSpec other;
    other.shortName = "qo";
    other.filter = "Other (*.qo)";
    auto* second = new FakeFormat(other);
    manager.AddFormat(second);

    MetaDataPtr meta(new MetaData());
    // Written in upper case, so the hint has to be matched to the "qs" format without regard to
    // case.
    meta->MakeSection("/TMP/FileHints")->SetValue("FileFormat", QStringLiteral("QS"));
    // No suffix: the file hint chooses.
    manager.SetLastError(QStringLiteral("stale"));
    // The path is split into folder and file name for the dialog. The hint only picks the format
    // offered; no suffix is added to the name, which is why the options come back empty.
    SaveOptionsPtr o = manager.GetSaveFileName(nullptr, path("picture"), plane, meta, QString(), true);
    EXPECT_EQ(dialogs.format, fake);
    EXPECT_EQ(dialogs.folder, dir.path());
    EXPECT_EQ(dialogs.fileName, QStringLiteral("picture"));
    EXPECT_FALSE(o) << "the fake answers for a path without suffix with nothing";
    // A suffix wins over the hint.
    o = manager.GetSaveFileName(nullptr, path("picture.qo"), plane, meta, QString(), true);
    EXPECT_EQ(dialogs.format, second);
    ASSERT_TRUE(o);
    // The "stale" text set before the first dialog must be gone after one that succeeded.
    EXPECT_TRUE(manager.GetLastError().isEmpty());
    // Cancelled.
    dialogs.answer = false;
    EXPECT_FALSE(manager.GetSaveFileName(nullptr, path("picture.qo"), plane, meta, QString(), true));
    EXPECT_EQ(manager.GetLastError(), TextCanceledByUser());
    // The provider is static, shared by all managers, and points to a local of this test. Without
    // a provider the manager answers as if the user had cancelled.
    FileFormatManager::SetFileDialogProvider(nullptr);
    EXPECT_FALSE(manager.GetSaveFileName(nullptr, path("picture.qo"), plane, meta, QString(), true));
    EXPECT_EQ(manager.GetLastError(), TextCanceledByUser());
}

TEST_F(SaveFixture, SavingThroughASymbolicLinkWritesTheLinkedFile)
{
    const QString real = path("real.qs");
    write(real, "old picture");
    const QString link = path("link.qs");
    ASSERT_EQ(::symlink(QFile::encodeName(real).constData(), QFile::encodeName(link).constData()), 0);
    // A link to a link to a file that does not exist yet is saved there too.
    const QString dangling = path("dangling.qs");
    const QString chain = path("chain.qs");
    // Builds chain.qs -> dangling.qs -> later.qs, where the last does not exist. The save has to
    // follow both steps to find the place for the new file.
    ASSERT_EQ(::symlink(QFile::encodeName(path("later.qs")).constData(), QFile::encodeName(dangling).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(dangling).constData(), QFile::encodeName(chain).constData()), 0);

    fake->saveBytes = 20;
    for (const QString& target : {link, chain}) {
        SCOPED_TRACE(qPrintable(target));
        ASSERT_TRUE(manager.Save(options(target), nullptr)) << qPrintable(manager.GetLastError());
        // A rename onto the link itself would put a plain file in its place and leave the linked
        // file unchanged, so the save must resolve the link first.
        EXPECT_TRUE(QFileInfo(target).isSymLink()) << "the link stays a link";
    }
    EXPECT_TRUE(read(real).startsWith("SAVE"));
    EXPECT_TRUE(read(path("later.qs")).startsWith("SAVE"));
    EXPECT_EQ(entries(), (QStringList{"chain.qs", "dangling.qs", "later.qs", "link.qs", "real.qs"}));
}

TEST_F(SaveFixture, LeftoversOfAnInterruptedSaveOfTheTargetAreRemoved)
{
    const QString target = path("pic.qs");
    write(target, "old");
    struct File
    {
        const char* name;
        bool old;
        bool survives;
    };
    // A name counts as ours if it is the target's name, a dot, 8 letters or digits and ".tmp":
    // "Ab3dEf9h" has 8, "Ab3dEf9" only 7. Even then the file goes only if it is old enough.
    const File files[] = {
        {"pic.qs.Ab3dEf9h.tmp", true, false},  // ours, from a killed save
        {"pic.qs.Zz0yXx1w.tmp", false, true},  // ours, but recent: a save may be running
        {"pic.qs.tmp", true, true},            // not our naming
        {"pic.qs.Ab3dEf9.tmp", true, true},    // not our naming
        {"other.qs.Ab3dEf9h.tmp", true, true}, // another target's
    };
    for (const File& f : files) {
        write(path(f.name), "leftover");
        if (f.old) {
            // Twice the stale age puts the file well past the threshold, so the result does not
            // hang on a second more or less. Files not marked old keep the time of their writing.
            const time_t then = time(nullptr) - 2 * AtomicSaveFile::kStaleSeconds;
            utimbuf times{then, then};
            ASSERT_EQ(::utime(QFile::encodeName(path(f.name)).constData(), &times), 0);
        }
    }
    // The clean-up is part of an ordinary save of the same target; no other call is needed for it.
    ASSERT_TRUE(manager.Save(options(target), nullptr)) << qPrintable(manager.GetLastError());
    for (const File& f : files)
        EXPECT_EQ(QFileInfo::exists(path(f.name)), f.survives) << f.name;
}

TEST_F(SaveFixture, TemporaryFileHasNoNameUntilItIsComplete)
{
    const QString target = path("quiet.qs");
    // Uses the class directly, without the manager, because the state between Open and Commit
    // cannot be seen from outside a whole save.
    AtomicSaveFile temp(target);
    ASSERT_TRUE(temp.Open()) << qPrintable(temp.ErrorString());
    ASSERT_EQ(temp.Device()->write("SAVE data"), 9);
    // An empty path means the open file has no name in the folder yet. Where the file system
    // cannot do that, the file has a name from the start and the checks below do not apply.
    if (!temp.TempPath().isEmpty())
        GTEST_SKIP() << "this file system has no unnamed files";
    EXPECT_EQ(entries(), QStringList()) << "a save killed now leaves nothing behind";
    // Only now does the file get a name, and it is the target's at once with all 9 bytes in it.
    ASSERT_TRUE(temp.Commit()) << qPrintable(temp.ErrorString());
    EXPECT_EQ(entries(), QStringList{"quiet.qs"});
    EXPECT_EQ(read(target), QByteArray("SAVE data"));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    // The umask can be read only by setting it, so it is set to 0 for a moment and put back at
    // once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // There was no old file whose bits could be kept, so the new one gets those of any newly
    // created file: with a umask of 022 that is 0666 & ~022 = 0644.
    EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask);
}
