// Where tests find the source tree, the build tree and the shared sample
// corpus. CTest passes the folders through the environment, so nothing in the
// compiled code depends on where the tree was checked out.
#pragma once

#include <QDir>
#include <QString>
#include <QStandardPaths>

namespace ZorpaTest {

inline QString SourceDir() { return qEnvironmentVariable("ZORPA_SOURCE_DIR", QDir::currentPath()); }
inline QString BinaryDir() { return qEnvironmentVariable("ZORPA_BINARY_DIR", QDir::currentPath()); }
// The public sample files live beside the checkout, in shared/corpus.
inline QString CorpusDir() { return QDir(SourceDir() + "/../shared/corpus").absolutePath(); }

// A peer tool found on PATH or in the system's binary folders, empty when missing.
inline QString FindTool(const QString& name)
{
    QString p = QStandardPaths::findExecutable(name);
    if (p.isEmpty())
        p = QStandardPaths::findExecutable(name, {"/usr/bin", "/usr/local/bin"});
    return p;
}

} // namespace ZorpaTest
