#include "core/RegularFile.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Zorpa {

FileKind KindOfFile(const QString& path)
{
    struct stat st;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return FileKind::Missing;
    if (S_ISREG(st.st_mode))
        return FileKind::Regular;
    return S_ISDIR(st.st_mode) ? FileKind::Folder : FileKind::Other;
}

QString NotAFileOfDataText()
{
    return QCoreApplication::translate("RegularFile", "a pipe, device or socket, not a file of data");
}

bool OpenRegularFile(QFile& file, const QString& path, QIODevice::OpenMode mode, QString* why, OpenRefusal* refusal)
{
    if (refusal)
        *refusal = OpenRefusal::None;
    auto fail = [why, refusal](const QString& text, OpenRefusal kind = OpenRefusal::SystemError) {
        if (why)
            *why = text;
        if (refusal)
            *refusal = kind;
        return false;
    };
    const auto notData = [&fail] { return fail(NotAFileOfDataText(), OpenRefusal::NotAFileOfData); };
    if (file.isOpen())
        file.close();
    file.setFileName(path);
    // The program's own resources (":/...") are data compiled in.
    if (path.startsWith(QLatin1Char(':'))) {
        if (file.open(mode & ~QIODevice::WriteOnly))
            return true;
        return fail(file.errorString());
    }
    // Looked at before the open: opening some devices has effects of its own.
    if (KindOfFile(path) == FileKind::Other)
        return notData();
    int fd;
    do
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    // The name may have been swapped since the look: the descriptor decides.
    struct stat st
    {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool folder = S_ISDIR(st.st_mode);
        ::close(fd);
        return folder ? fail(QString::fromLocal8Bit(std::strerror(EISDIR))) : notData();
    }
    // QFile keeps its name only when it opens by name: the name is opened
    // again, now known to be a regular file, and must still be the file
    // looked at.
    const bool opened = file.open(mode & ~QIODevice::WriteOnly);
    struct stat again;
    const bool same =
        opened && ::fstat(file.handle(), &again) == 0 && again.st_dev == st.st_dev && again.st_ino == st.st_ino;
    ::close(fd);
    if (!same) {
        const QString text = file.errorString();
        file.close();
        return opened ? notData() : fail(text);
    }
    return true;
}

} // namespace Zorpa
