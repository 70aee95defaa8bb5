// Opening a file the user named without waiting on what is no file of data.
//
// A name can stand for a pipe (FIFO), a device or a socket: opening a pipe
// for reading waits until someone writes to it, and a device such as
// /dev/zero reads without end. Every road that opens a user's file (pictures,
// presets, LUTs, packs) opens it through OpenRegularFile, which looks at the
// kind of file first, opens without waiting (O_NONBLOCK) and keeps the file
// only when the descriptor is a regular file (the QFile then opens the same
// name, checked to be the same file).
#pragma once

#include <QFile>
#include <QString>

namespace Zorpa {

enum class FileKind {
    Missing, // nothing of that name (or no access to its folder)
    Regular,
    Folder,
    Other, // a pipe, device or socket
};

// What path names, symlinks followed.
FileKind KindOfFile(const QString& path);

// Why OpenRegularFile refused a name: what callers decide by.
enum class OpenRefusal {
    None,
    NotAFileOfData, // a pipe, device or socket (NotAFileOfDataText())
    SystemError,    // the system refused it (missing, no access, a folder...)
};

// Opens path (which file takes as its name) for reading with the flags of
// mode (Text is kept). False for a name that is no regular file, or that
// cannot be opened; a resource path (":/...") opens as QFile opens it.
// *why then says which (NotAFileOfDataText() for a pipe,
// device or socket, else the system's words) and *refusal its kind.
bool OpenRegularFile(QFile& file, const QString& path, QIODevice::OpenMode mode = QIODevice::ReadOnly,
                     QString* why = nullptr, OpenRefusal* refusal = nullptr);

// "a pipe, device or socket, not a file of data"
QString NotAFileOfDataText();

} // namespace Zorpa
