// Helpers of the frame-pack tests: the fixture script, peer tools and a
// private pack folder per test.
#pragma once

#include "common/TestPaths.h"

#include "gui/GuiSettings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace PackTest {

// Debian's interpreter (numpy, OpenCV) before any other on the path.
inline QString Python()
{
    return QFileInfo::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
}

inline QString FixtureScript() { return ZorpaTest::SourceDir() + "/tests/effects/packs/pack_fixtures.py"; }

struct RunResult
{
    int code = -1;
    QByteArray out;
    QByteArray err;
};

inline RunResult Run(const QString& program, const QStringList& args, int timeoutMs = 60000)
{
    QProcess p;
    p.start(program, args);
    RunResult r;
    if (!p.waitForStarted(10000))
        return r;
    p.waitForFinished(timeoutMs);
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

inline bool HaveTool(const QString& name) { return !QStandardPaths::findExecutable(name).isEmpty(); }

// Runs the fixture script; fails the test when it fails.
inline RunResult Fixture(const QStringList& args)
{
    RunResult r = Run(Python(), QStringList{FixtureScript()} + args);
    EXPECT_EQ(r.code, 0) << r.err.constData();
    return r;
}

// A private pack folder, set as the packFolder setting for the test's life.
class PackFolder
{
public:
    PackFolder() { Zorpa::GUI::GuiSettingsGroup(QString()).setValue(QStringLiteral("packFolder"), dir.path()); }
    ~PackFolder() { Zorpa::GUI::GuiSettingsGroup(QString()).setValue(QStringLiteral("packFolder"), QString()); }
    QString path() const { return dir.path(); }
    QString file(const QString& name) const { return dir.path() + "/" + name; }
    QTemporaryDir dir;
};

// Checksums of every file below a folder (name -> SHA-256), to show that a
// failed action left a tree alone.
inline QMap<QString, QByteArray> TreeDigest(const QString& folder)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        QFile f(p);
        f.open(QIODevice::ReadOnly);
        out.insert(p, QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256));
    }
    return out;
}

inline QStringList TmpFiles(const QString& folder)
{
    return QDir(folder).entryList(QStringList{"*.tmp"},
                                  QDir::Files | QDir::Dirs | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace PackTest
