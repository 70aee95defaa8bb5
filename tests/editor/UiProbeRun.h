// Runs the test tool's editor command (uiprobe editor SCRIPT) on a script and
// collects its exit code and standard output lines ("ok", "error: ...",
// "message: ..." and what commands print).
//
// A probe that is not built may skip its test; one that did not finish in
// time, was killed by a signal or could not be started fails it. The
// distinct codes keep callers that skip on -1 ("not built") from skipping a
// hang; REQUIRE_FINISHED_PROBE does both for a test body:
//
//   const ProbeRun r = RunUiProbe(script, dir.path());
//   REQUIRE_FINISHED_PROBE(r);   // skip when not built, fail when unfinished
//   EXPECT_EQ(r.code, 0);
#pragma once

#include "common/TestPaths.h"
#include "common/ToolRun.h"

#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace ZorpaTest {

// ProbeRun::code for runs that did not end with an exit code of their own.
constexpr int kProbeNotBuilt = -1;
constexpr int kProbeTimedOut = -2;
constexpr int kProbeCrashed = -3;
constexpr int kProbeNotStarted = -4; // the script not written, or no start
// Long enough for the slowest script (an effect run under a sanitizer on a
// loaded machine).
constexpr int kProbeDeadlineMs = 300000;

struct ProbeRun
{
    int code = kProbeNotBuilt; // the exit code, or one of the kProbe codes
    QStringList lines;
    QString err;
    QString program;

    bool NotBuilt() const { return code == kProbeNotBuilt; }
    // Ended with an exit code of its own (any exit code).
    bool Finished() const { return code >= 0; }
    // What happened, for a failure message: how the run ended, and the end
    // of its standard error.
    std::string Failure() const
    {
        QString what;
        switch (code) {
        case kProbeNotBuilt: what = QStringLiteral("is not built"); break;
        case kProbeTimedOut: what = QStringLiteral("did not finish in time and was killed"); break;
        case kProbeCrashed: what = QStringLiteral("was ended by a signal (crashed)"); break;
        case kProbeNotStarted: what = QStringLiteral("could not be started"); break;
        default: what = QStringLiteral("exited with code %1").arg(code);
        }
        QString text = program + QLatin1Char(' ') + what;
        if (!lines.isEmpty())
            text += QStringLiteral("; last output line: ") + lines.last();
        if (!err.isEmpty())
            text += QStringLiteral("; standard error: ") + err.right(2000);
        return text.toStdString();
    }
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

// Runs program with `editor dir/script.txt`, the script written there first;
// extra environment entries are "NAME=value". The runner of RunUiProbe, apart
// so that tests can hand it another program and a short deadline.
inline ProbeRun RunProbeProgram(const QString& program, const QString& script, const QString& dir,
                                const QStringList& env = {}, int timeoutMs = kProbeDeadlineMs)
{
    ProbeRun r;
    r.program = program;
    if (!QFileInfo::exists(program))
        return r;
    r.code = kProbeNotStarted;
    const QString file = dir + "/script.txt";
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return r;
    f.write(script.toUtf8());
    f.close();
    ToolOptions options;
    options.timeoutMs = timeoutMs;
    for (const QString& kv : env)
        options.environment.insert(kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1));
    const ToolRun run = RunProgram(program, {QStringLiteral("editor"), file}, options);
    switch (run.end) {
    case ToolEnd::Finished: r.code = run.code; break;
    case ToolEnd::NotStarted: r.code = kProbeNotStarted; break;
    case ToolEnd::TimedOut: r.code = kProbeTimedOut; break;
    case ToolEnd::Crashed: r.code = kProbeCrashed; break;
    }
    r.lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    r.err = QString::fromUtf8(run.err);
    return r;
}

// The script is written to dir/script.txt; extra environment entries are
// "NAME=value".
inline ProbeRun RunUiProbe(const QString& script, const QString& dir, const QStringList& env = {},
                           int timeoutMs = kProbeDeadlineMs)
{
    return RunProbeProgram(UiProbePath(), script, dir, env, timeoutMs);
}

} // namespace ZorpaTest

// In a test body: skips the test when the probe is not built, fails it (with
// how the run ended) when the probe did not finish.
#define REQUIRE_FINISHED_PROBE(run)                                                                                    \
    do {                                                                                                               \
        if ((run).NotBuilt())                                                                                          \
            GTEST_SKIP() << (run).Failure();                                                                           \
        ASSERT_TRUE((run).Finished()) << (run).Failure();                                                              \
    } while (false)
