/*
 * Keeps an on-disk list of temporary files so that those left behind by a dead process can be
 * deleted later. Note adds a file, Forget drops it, and Sweep unlinks listed files that nobody has
 * locked. Two flocks work together: one on the list covers each read-change-write across
 * processes, and one on the temporary file, taken by Claim and prolonged by LockHolder, marks its
 * writer as alive. A writer therefore has to claim a file before noting it, or a sweep in between
 * may delete it.
 */
#include "core/TempJournal.h"

#include "core/Locations.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace Zorpa::TempJournal {

namespace {

// A list larger than this is taken for damaged and started afresh.
constexpr qint64 kMaxListBytes = qint64(4) << 20;

// Device and inode identify the file, the path says where to look; a different file that later
// takes the path does not match.
struct Entry
{
    quint64 device = 0;
    quint64 inode = 0;
    QString path;
};

QString ListPath()
{
    if (!ListPathOverride().isEmpty())
        return ListPathOverride();
    const QString folder = Locations::writable(Locations::Cache);
    if (folder.isEmpty())
        return QString();
    return QDir(folder).filePath(QStringLiteral("TempFiles.list"));
}

// A signal can interrupt a waiting flock, which is then repeated; other failures are returned with
// errno set.
int LockRetrying(int fd, int operation)
{
    int rc;
    do
        rc = ::flock(fd, operation);
    while (rc != 0 && errno == EINTR);
    return rc;
}

// The list, open and locked for as long as the object lives.
class LockedList
{
public:
    LockedList()
    {
        const QString path = ListPath();
        if (path.isEmpty())
            return;
        QDir().mkpath(QFileInfo(path).absolutePath());
        // O_NONBLOCK keeps the open from hanging on a FIFO, which the S_ISREG test then rejects.
        // O_CLOEXEC matters for the lock: a started program inheriting the descriptor would keep
        // the list locked. A second LockedList in the same thread would wait forever, as each open
        // has its own flock.
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
        struct stat st;
        if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || LockRetrying(fd_, LOCK_EX) != 0)) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~LockedList()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    LockedList(const LockedList&) = delete;
    LockedList& operator=(const LockedList&) = delete;

    bool IsOpen() const { return fd_ >= 0; }

    std::vector<Entry> Read() const
    {
        std::vector<Entry> entries;
        struct stat st;
        // An oversized list reads as empty, so the next Note overwrites it with its one entry.
        if (fd_ < 0 || ::fstat(fd_, &st) != 0 || st.st_size > kMaxListBytes)
            return entries;
        QByteArray bytes(int(st.st_size), '\0');
        qint64 done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::pread(fd_, bytes.data() + done, size_t(bytes.size() - done), off_t(done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += n;
        }
        bytes.truncate(int(done));
        for (const QByteArray& line : bytes.split('\n')) {
            // Percent-encoding leaves no spaces or newlines in the path, so a sound line has
            // exactly three fields, such as "2049 131 /tmp/a%20b".
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() != 3)
                continue;
            Entry e;
            bool okDevice = false, okInode = false;
            e.device = fields[0].toULongLong(&okDevice);
            e.inode = fields[1].toULongLong(&okInode);
            e.path = QString::fromUtf8(QByteArray::fromPercentEncoding(fields[2]));
            if (okDevice && okInode && QFileInfo(e.path).isAbsolute())
                entries.push_back(e);
        }
        return entries;
    }

    void Write(const std::vector<Entry>& entries) const
    {
        if (fd_ < 0)
            return;
        QByteArray bytes;
        for (const Entry& e : entries)
            bytes += QByteArray::number(e.device) + ' ' + QByteArray::number(e.inode) + ' ' +
                     e.path.toUtf8().toPercentEncoding("/") + '\n';
        // Cut to zero first, or a shorter list would keep the tail of the old one.
        if (::ftruncate(fd_, 0) != 0)
            return;
        qint64 done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::pwrite(fd_, bytes.constData() + done, size_t(bytes.size() - done), off_t(done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            done += n;
        }
    }

private:
    int fd_ = -1;
};

// Works on the text without resolving links, so Forget still finds the entry after its file is
// gone.
QString Absolute(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// Removes e's file when it is still the file listed and nobody holds it.
// True when the entry has served its purpose (file removed, gone or no
// longer the one listed).
bool Settle(const Entry& e, int& removed)
{
    const QByteArray name = QFile::encodeName(e.path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // These errors mean the listed file is no longer at this path; others, such as a denied
    // access, keep the entry for a later sweep.
    if (fd < 0)
        return errno == ENOENT || errno == ELOOP || errno == ENOTDIR;
    struct stat st;
    bool done = true;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && quint64(st.st_dev) == e.device &&
        quint64(st.st_ino) == e.inode) {
        // Must not wait: the writer may hold this lock while waiting in Note for the list, which
        // the sweep has locked.
        if (LockRetrying(fd, LOCK_EX | LOCK_NB) == 0) {
            struct stat named;
            // unlink goes by name, so the name is checked again under the lock; it may have passed
            // to another file since the open.
            if (::lstat(name.constData(), &named) == 0 && named.st_dev == st.st_dev && named.st_ino == st.st_ino &&
                ::unlink(name.constData()) == 0)
                ++removed;
        } else {
            done = false; // its writer is at work
        }
    }
    ::close(fd);
    return done;
}

} // namespace

QString& ListPathOverride()
{
    static QString path;
    return path;
}

// The duplicate shares the open file and its flock, so the lock outlasts the caller closing its
// own descriptor.
LockHolder::LockHolder(int fd) : fd_(fd >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1) {}

LockHolder::~LockHolder()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool Claim(int fd) { return fd >= 0 && LockRetrying(fd, LOCK_EX | LOCK_NB) == 0; }

void Note(const QString& path, int fd)
{
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return;
    LockedList list;
    if (!list.IsOpen())
        return;
    std::vector<Entry> entries = list.Read();
    entries.push_back(Entry{quint64(st.st_dev), quint64(st.st_ino), Absolute(path)});
    list.Write(entries);
}

void Forget(const QString& path)
{
    LockedList list;
    if (!list.IsOpen())
        return;
    const QString absolute = Absolute(path);
    std::vector<Entry> entries = list.Read();
    std::vector<Entry> kept;
    for (Entry& e : entries)
        if (e.path != absolute)
            kept.push_back(std::move(e));
    if (kept.size() != entries.size())
        list.Write(kept);
}

int Sweep(const QString& folder)
{
    LockedList list;
    if (!list.IsOpen())
        return 0;
    const QString where = folder.isEmpty() ? QString() : Absolute(folder);
    const std::vector<Entry> entries = list.Read();
    if (entries.empty())
        return 0;
    std::vector<Entry> kept;
    int removed = 0;
    for (const Entry& e : entries) {
        // Direct children alone are in scope: for /a, /a/x is and /a/b/x is not.
        const bool inScope = where.isEmpty() || QFileInfo(e.path).absolutePath() == where;
        if (!inScope || !Settle(e, removed))
            kept.push_back(e);
    }
    if (kept.size() != entries.size())
        list.Write(kept);
    return removed;
}

} // namespace Zorpa::TempJournal
