// Where tests find the source tree, the build tree and the shared sample
// corpus. Nothing in the compiled code depends on where the tree was checked
// out (that would defeat the compiler cache across clones): the build tree is
// found upwards from the running executable, and the source tree is read from
// that build tree's CMakeCache.txt. The environment variables
// ZORPA_BINARY_DIR and ZORPA_SOURCE_DIR override both.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

namespace ZorpaTest {

inline QString BinaryDir()
{
    const QString env = qEnvironmentVariable("ZORPA_BINARY_DIR");
    if (!env.isEmpty())
        return env;
    QDir dir(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath());
    for (int up = 0; up < 8; ++up) {
        if (QFileInfo::exists(dir.filePath("CMakeCache.txt")))
            return dir.absolutePath();
        if (!dir.cdUp())
            break;
    }
    return QDir::currentPath();
}

inline QString SourceDir()
{
    const QString env = qEnvironmentVariable("ZORPA_SOURCE_DIR");
    if (!env.isEmpty())
        return env;
    QFile cache(BinaryDir() + "/CMakeCache.txt");
    if (cache.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QByteArray key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
        while (!cache.atEnd()) {
            const QByteArray line = cache.readLine().trimmed();
            if (line.startsWith(key))
                return QString::fromUtf8(line.mid(key.size()));
        }
    }
    return QDir::currentPath();
}

// The public sample files the tests read, in the source tree's tests/corpus
// (their sources and licences in its SOURCES.md).
inline QString CorpusDir() { return QDir(SourceDir() + "/tests/corpus").absolutePath(); }

// A peer tool found on PATH or in the system's binary folders, empty when missing.
inline QString FindTool(const QString& name)
{
    QString p = QStandardPaths::findExecutable(name);
    if (p.isEmpty())
        p = QStandardPaths::findExecutable(name, {"/usr/bin", "/usr/local/bin"});
    return p;
}

// The script that runs a program on a virtual X server of its own, with
// xvfb-run's -a and -s options (scripts/xvfb-session.sh); empty when Xvfb is
// missing.
inline QString XvfbSession()
{
    if (FindTool("Xvfb").isEmpty())
        return QString();
    return SourceDir() + "/scripts/xvfb-session.sh";
}

} // namespace ZorpaTest
