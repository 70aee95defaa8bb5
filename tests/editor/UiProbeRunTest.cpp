// The editor script runner (UiProbeRun.h) on stand-in programs: a probe that
// hangs past its deadline or dies by a signal is told apart from one that is
// not built, and fails the test that ran it instead of skipping it; a probe
// that finishes hands back its exit code and lines.
#include "editor/UiProbeRun.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

namespace {

using ZorpaTest::ProbeRun;
using ZorpaTest::RunProbeProgram;

// A shell script standing in for uiprobe, executable, in dir.
QString FakeProbe(const QTemporaryDir& dir, const char* name, const char* body)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(QByteArray("#!/bin/sh\n") + body + "\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Kept outside the test bodies for EXPECT_FATAL_FAILURE, whose statement
// sees no locals.
ProbeRun g_run;

void RequireFinished() { REQUIRE_FINISHED_PROBE(g_run); }

constexpr int kShortDeadlineMs = 500;

TEST(UiProbeRun, AProbeThatHangsTimesOutAndFailsItsTest)
{
    QTemporaryDir dir;
    // exec: the kill reaches the sleeping program itself.
    const QString probe = FakeProbe(dir, "hangs", "echo started\nexec sleep 60");
    ASSERT_FALSE(probe.isEmpty());
    g_run = RunProbeProgram(probe, "open x\n", dir.path(), {}, kShortDeadlineMs);
    EXPECT_EQ(g_run.code, ZorpaTest::kProbeTimedOut);
    EXPECT_FALSE(g_run.NotBuilt()) << "a hang is not a missing probe";
    EXPECT_FALSE(g_run.Finished());
    EXPECT_NE(g_run.Failure().find("did not finish in time"), std::string::npos) << g_run.Failure();
    EXPECT_FATAL_FAILURE(RequireFinished(), "did not finish in time and was killed");
}

TEST(UiProbeRun, AProbeKilledByASignalFailsItsTest)
{
    QTemporaryDir dir;
    const QString probe = FakeProbe(dir, "crashes", "kill -SEGV $$");
    ASSERT_FALSE(probe.isEmpty());
    g_run = RunProbeProgram(probe, "open x\n", dir.path(), {}, 20000);
    EXPECT_EQ(g_run.code, ZorpaTest::kProbeCrashed);
    EXPECT_FALSE(g_run.NotBuilt());
    EXPECT_FATAL_FAILURE(RequireFinished(), "was ended by a signal");
}

TEST(UiProbeRun, OnlyAMissingProbeCountsAsNotBuilt)
{
    QTemporaryDir dir;
    const ProbeRun r = RunProbeProgram(dir.filePath("no-such-probe"), "open x\n", dir.path());
    EXPECT_EQ(r.code, ZorpaTest::kProbeNotBuilt);
    EXPECT_TRUE(r.NotBuilt());
    EXPECT_FALSE(r.Finished());
}

TEST(UiProbeRun, AFinishedProbeHandsBackItsCodeLinesAndEnvironment)
{
    QTemporaryDir dir;
    const QString probe = FakeProbe(dir, "answers",
                                    "[ \"$1\" = editor ] || exit 9\n"
                                    "cat \"$2\"\n"
                                    "echo \"message: $PROBE_WORD\"\n"
                                    "echo oops >&2\n"
                                    "exit 1");
    ASSERT_FALSE(probe.isEmpty());
    g_run = RunProbeProgram(probe, "ok\nerror: no file\n", dir.path(), {"PROBE_WORD=a=b"});
    EXPECT_EQ(g_run.code, 1);
    EXPECT_TRUE(g_run.Finished());
    EXPECT_EQ(g_run.lines, (QStringList{"ok", "error: no file", "message: a=b"}));
    EXPECT_EQ(g_run.Messages(), QStringList{"a=b"});
    EXPECT_EQ(g_run.err, "oops\n");
    // An exit code of its own, even a failing one, is for the test to judge.
    RequireFinished();
}

} // namespace
