// Unique temporary file beside a save target and its atomic replacement of
// the target (POSIX rename replaces the old name in one step).
#include "fileformat/AtomicSaveFile.h"

#include "core/TempJournal.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Zorpa::Document::FileFormat {

namespace {

QString errnoText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// The file a path names after following its symbolic links (also a link to a
// file that does not exist yet). Paths that are no link come back unchanged.
QString resolveLinks(const QString& path)
{
    QString current = path;
    for (int hop = 0; hop < 40; ++hop) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            return current;
        const QString next = info.symLinkTarget();
        if (next.isEmpty())
            return current;
        current = next;
    }
    return path; // a loop of links: the rename replaces the name itself
}

QString randomSuffix()
{
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    for (int i = 0; i < 8; ++i)
        suffix += QLatin1Char(kChars[QRandomGenerator::global()->bounded(int(sizeof(kChars) - 1))]);
    return suffix;
}

} // namespace

qint64 SaveFileDevice::writeData(const char* data, qint64 len)
{
    errno = 0;
    const qint64 written = QFile::writeData(data, len);
    if ((written < 0 || written < len) && errno != 0 && lastErrno_ == 0)
        lastErrno_ = errno;
#ifdef __linux__
    // Every kWritebackBytes the pages written so far start on their way to
    // the disk while the format codes the rest, so that the sync of the
    // commit waits for the last part only. A hint: its failure changes
    // nothing, the commit's sync still checks everything.
    if (written > 0) {
        unkicked_ += written;
        if (unkicked_ >= kWritebackBytes) {
            (void)::sync_file_range(handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
            unkicked_ = 0;
        }
    }
#endif
    return written;
}

QString SaveFileDevice::Reason() const { return lastErrno_ != 0 ? errnoText(lastErrno_) : errorString(); }

AtomicSaveFile::AtomicSaveFile(const QString& targetPath)
    : shownTarget_(targetPath), target_(targetPath.isEmpty() ? targetPath : resolveLinks(targetPath))
{}

AtomicSaveFile::~AtomicSaveFile()
{
    if (!committed_)
        Discard();
}

QString AtomicSaveFile::withFile(const QString& reason) const
{
    return QCoreApplication::translate("FileFormat", "%1 (%2)").arg(reason, QDir::toNativeSeparators(shownTarget_));
}

QString AtomicSaveFile::withFolder(int err) const
{
    // The temporary file is made in the target's folder: when that fails,
    // the folder is what refused, even for a target the user may write.
    // A folder that is not there is said as such: the system's "no such
    // file" would speak of the file being saved.
    const QFileInfo shown(shownTarget_);
    const QString folder = QDir::toNativeSeparators(shown.absolutePath());
    if ((err == ENOENT || err == ENOTDIR) && !QFileInfo(QFileInfo(target_).absolutePath()).isDir())
        return QCoreApplication::translate("FileFormat", "The folder %1 does not exist: %2 cannot be saved there")
            .arg(folder, shown.fileName());
    return QCoreApplication::translate("FileFormat", "%1 (folder %2, where %3 is saved through a new file)")
        .arg(errnoText(err), folder, shown.fileName());
}

QString AtomicSaveFile::Explain(const QString& formatText) const
{
    if (file_.error() == QFileDevice::NoError && file_.LastErrno() == 0)
        return formatText;
    const QString reason = file_.Reason();
    if (formatText.isEmpty() || formatText == reason)
        return withFile(reason);
    return withFile(formatText + QStringLiteral(" ") + reason);
}

void AtomicSaveFile::removeStaleTemporaries() const
{
    const QFileInfo target(target_);
    const QDir folder = target.absoluteDir();
    const QRegularExpression pattern(QStringLiteral("^") + QRegularExpression::escape(target.fileName()) +
                                     QStringLiteral("\\.[A-Za-z0-9]{8}\\.tmp$"));
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-kStaleSeconds);
    const QFileInfoList found =
        folder.entryInfoList({target.fileName() + QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& leftover : found) {
        // Only our own naming, only plain files, and only ones nobody has
        // written to for a while (a save of the same target by another
        // program instance may be under way).
        if (leftover.isSymLink() || !pattern.match(leftover.fileName()).hasMatch())
            continue;
        if (leftover.lastModified().toUTC() > before)
            continue;
        ::unlink(QFile::encodeName(leftover.absoluteFilePath()).constData());
    }
}

bool AtomicSaveFile::Open()
{
    const QByteArray target = QFile::encodeName(target_);
    struct stat st;
    mode_t keepMode = 0;
    bool exists = false;
    if (::stat(target.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            error_ = withFile(errnoText(EISDIR));
            return false;
        }
        // An existing target the user cannot write is left alone, as an
        // in-place overwrite would have been refused too.
        if (::access(target.constData(), W_OK) != 0) {
            error_ = withFile(errnoText(errno));
            return false;
        }
        exists = true;
        keepMode = st.st_mode & 07777;
    }
    removeStaleTemporaries();
    // What saves and downloads killed half-way left in this folder.
    TempJournal::Sweep(QFileInfo(target_).absolutePath());

    int fd = -1;
    int lastErr = 0;
#ifdef O_TMPFILE
    // An unnamed file in the target's folder gets its name only in Commit.
    const QByteArray folder = QFile::encodeName(QFileInfo(target_).absolutePath());
    fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd >= 0) {
        anonymous_ = true;
    } else {
        lastErr = errno;
        if (lastErr == ENOENT || lastErr == EACCES || lastErr == EROFS || lastErr == ENOTDIR) {
            error_ = withFolder(lastErr);
            return false;
        }
    }
#endif
    for (int attempt = 0; attempt < 64 && fd < 0; ++attempt) {
        tempPath_ = target_ + QLatin1Char('.') + randomSuffix() + QStringLiteral(".tmp");
        // O_EXCL: an existing file of that name is never opened, let alone truncated.
        fd = ::open(QFile::encodeName(tempPath_).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            lastErr = errno;
            if (lastErr != EEXIST)
                break;
        }
    }
    // The writer's lock marks the file as in use until this save ends; a
    // named one is listed at once, an unnamed one when it gets its name.
    if (fd >= 0) {
        TempJournal::Claim(fd);
        if (!anonymous_)
            TempJournal::Note(tempPath_, fd);
    }
    if (fd < 0) {
        error_ = withFolder(lastErr);
        tempPath_.clear();
        return false;
    }
    if (exists)
        (void)::fchmod(fd, keepMode);
    file_.setFileName(tempPath_);
    if (!file_.open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
        error_ = withFile(file_.errorString());
        ::close(fd);
        if (!tempPath_.isEmpty()) {
            ::unlink(QFile::encodeName(tempPath_).constData());
            TempJournal::Forget(tempPath_);
        }
        tempPath_.clear();
        anonymous_ = false;
        return false;
    }
    return true;
}

bool AtomicSaveFile::linkAnonymous()
{
    // linkat through /proc names the open file without any special right.
    const QByteArray procPath = "/proc/self/fd/" + QByteArray::number(file_.handle());
    int lastErr = 0;
    for (int attempt = 0; attempt < 64; ++attempt) {
        tempPath_ = target_ + QLatin1Char('.') + randomSuffix() + QStringLiteral(".tmp");
        // Listed before the name exists: a save killed before its rename
        // leaves a name the next save here or the next start removes.
        TempJournal::Note(tempPath_, file_.handle());
        if (::linkat(AT_FDCWD, procPath.constData(), AT_FDCWD, QFile::encodeName(tempPath_).constData(),
                     AT_SYMLINK_FOLLOW) == 0)
            return true;
        lastErr = errno;
        TempJournal::Forget(tempPath_);
        if (lastErr != EEXIST)
            break;
    }
    tempPath_.clear();
    error_ = withFile(errnoText(lastErr));
    return false;
}

bool AtomicSaveFile::Commit()
{
    if (!file_.isOpen()) {
        error_ = withFile(QCoreApplication::translate("FileFormat", "Write error!"));
        return false;
    }
    if (!file_.flush() || file_.error() != QFileDevice::NoError || file_.LastErrno() != 0) {
        error_ = withFile(file_.Reason());
        Discard();
        return false;
    }
    if (::fsync(file_.handle()) != 0) {
        error_ = withFile(errnoText(errno));
        Discard();
        return false;
    }
    if (anonymous_ && !linkAnonymous()) {
        Discard();
        return false;
    }
    // A second descriptor of the same open file keeps the writer's lock
    // over the rename, so no sweep takes the named file for a leftover.
    {
        const TempJournal::LockHolder holder(file_.handle());
        file_.close();
        if (file_.error() != QFileDevice::NoError) {
            error_ = withFile(file_.errorString());
            Discard();
            return false;
        }
        if (std::rename(QFile::encodeName(tempPath_).constData(), QFile::encodeName(target_).constData()) != 0) {
            error_ = withFile(errnoText(errno));
            Discard();
            return false;
        }
    }
    committed_ = true;
    TempJournal::Forget(tempPath_);
    // Make the new name itself durable; a failure here loses nothing the
    // rename has not already made visible.
    const QByteArray folder = QFile::encodeName(QFileInfo(target_).absolutePath());
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        (void)::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

void AtomicSaveFile::Discard()
{
    if (file_.isOpen())
        file_.close();
    if (!tempPath_.isEmpty() && !committed_) {
        ::unlink(QFile::encodeName(tempPath_).constData());
        TempJournal::Forget(tempPath_);
        tempPath_.clear();
    }
}

} // namespace Zorpa::Document::FileFormat
