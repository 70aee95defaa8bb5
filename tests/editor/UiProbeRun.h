// Runs the test tool's editor command (uiprobe editor SCRIPT) on a script and
// collects its exit code and standard output lines ("ok", "error: ...",
// "message: ..." and what commands print).
#pragma once

#include "common/TestPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace ZorpaTest {

struct ProbeRun
{
    int code = -1; // -1: uiprobe is missing or did not finish
    QStringList lines;
    QString err;
    // The "message: " lines without their prefix.
    QStringList Messages() const
    {
        QStringList out;
        for (const QString& l : lines)
            if (l.startsWith(QLatin1String("message: ")))
                out << l.mid(9);
        return out;
    }
};

inline QString UiProbePath() { return BinaryDir() + "/tests/tools/uiprobe/uiprobe"; }

// The script is written to dir/script.txt; extra environment entries are
// "NAME=value".
inline ProbeRun RunUiProbe(const QString& script, const QString& dir, const QStringList& env = {})
{
    ProbeRun r;
    if (!QFileInfo::exists(UiProbePath()))
        return r;
    const QString file = dir + "/script.txt";
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return r;
    f.write(script.toUtf8());
    f.close();
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const QString& kv : env)
        e.insert(kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1));
    p.setProcessEnvironment(e);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(UiProbePath(), {QStringLiteral("editor"), file});
    if (!p.waitForFinished(300000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.code = p.exitCode();
    r.lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace ZorpaTest
