// The script that runs the X11 tests and a display-less start of the program
// on a virtual X server of their own (scripts/xvfb-session.sh). A session
// that lost the command's exit status would let every test under it pass.
#include "common/TestPaths.h"
#include "common/ToolRun.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

#include <csignal>
#include <vector>

namespace {

// The options stay ahead of the command, and the script travels as one argument to sh -c. Its
// $DISPLAY, $PPID and quotes are therefore read by the shell inside the session, where the
// variables describe the virtual server.
ZorpaTest::ToolRun InSession(const QStringList& options, const QString& script)
{
    const QString session = ZorpaTest::XvfbSession();
    QStringList args = options;
    args << "sh"
         << "-c" << script;
    ZorpaTest::ToolOptions run;
    run.timeoutMs = 90000;
    return ZorpaTest::RunProgram(session, args, run);
}

} // namespace

TEST(XvfbSession, PassesTheCommandsExitStatusAndTheServerArguments)
{
    ASSERT_FALSE(ZorpaTest::XvfbSession().isEmpty()) << "Xvfb is needed for this test";
    ASSERT_FALSE(ZorpaTest::FindTool("xdpyinfo").isEmpty()) << "xdpyinfo is needed (x11-utils)";
    struct Case
    {
        QStringList options;
        QString expect;
        int code;
    };
    // These are three spellings of the same setting: -s with -a, -s alone and --server-args=. Each
    // value is one argument with spaces in it, which has to reach Xvfb as separate words. The
    // codes 7 and 3 show that the number itself comes through, not just success or failure.
    const std::vector<Case> cases = {
        {{"-a", "-s", "-screen 0 640x480x24 -dpi 144"}, "dimensions:    640x480 pixels", 0},
        {{"-s", "-screen 0 800x600x24 -dpi 144"}, "resolution:    144x144 dots per inch", 7},
        {{"--server-args=-screen 0 320x200x24"}, "dimensions:    320x200 pixels", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        // With ';' the exit runs whatever xdpyinfo returned, so the status is the script's own
        // choice and a display failure shows up in the output check instead.
        const auto run = InSession(c.options, QString("xdpyinfo; exit %1").arg(c.code));
        EXPECT_EQ(run.code, c.code) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(c.expect.toUtf8())) << run.out.left(600).toStdString();
    }
}

TEST(XvfbSession, OnlyTheSessionsCookieGetsInAndTheServerStopsAfter)
{
    ASSERT_FALSE(ZorpaTest::XvfbSession().isEmpty()) << "Xvfb is needed for this test";
    ASSERT_FALSE(ZorpaTest::FindTool("xdpyinfo").isEmpty()) << "xdpyinfo is needed (x11-utils)";
    // The server's pid is the only Xvfb child of the session's shell.
    const auto run = InSession({}, "echo display $DISPLAY; echo server $(pgrep -P $PPID -x Xvfb);"
                                   " XAUTHORITY=/nonexistent xdpyinfo > /dev/null 2>&1 && echo open;"
                                   " xdpyinfo > /dev/null && echo cookie");
    // The script's last list ends in "echo cookie", so a refused cookie already makes the status
    // nonzero here.
    ASSERT_TRUE(run.ok()) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("cookie\n")) << run.out.toStdString();
    EXPECT_FALSE(run.out.contains("open\n")) << "a client without the cookie was let in";
    const QRegularExpressionMatch server = QRegularExpression("server (\\d+)").match(QString::fromUtf8(run.out));
    ASSERT_TRUE(server.hasMatch()) << run.out.toStdString();
    // Signal 0 delivers nothing and only asks whether the pid exists. A killed server that nobody
    // has reaped would still count as existing.
    EXPECT_NE(::kill(pid_t(server.captured(1).toLongLong()), 0), 0) << "the server still runs after the session";
}

TEST(XvfbSession, ParallelSessionsGetDisplaysOfTheirOwn)
{
    ASSERT_FALSE(ZorpaTest::XvfbSession().isEmpty()) << "Xvfb is needed for this test";
    // The sessions overlap in time, so each display number is in use by one
    // server while the others start.
    std::vector<QProcess*> sessions;
    for (int i = 0; i < 6; ++i) {
        auto* p = new QProcess;
        p->setProcessChannelMode(QProcess::MergedChannels);
        // QProcess::start does not wait, unlike InSession, which returns with the result. The
        // sleep keeps each server up while the others look for a number.
        p->start(ZorpaTest::XvfbSession(), {"sh", "-c", "xdpyinfo > /dev/null && echo display $DISPLAY && sleep 1"});
        sessions.push_back(p);
    }
    QSet<QByteArray> displays;
    for (QProcess* p : sessions) {
        // These checks do not stop the test, so each process reaches its delete even when one
        // session fails.
        EXPECT_TRUE(p->waitForFinished(90000));
        const QByteArray out = p->readAll();
        EXPECT_EQ(p->exitCode(), 0) << out.toStdString();
        const int at = out.indexOf("display :");
        EXPECT_GE(at, 0) << out.toStdString();
        if (at >= 0)
            displays.insert(out.mid(at).split('\n').first());
        delete p;
    }
    // The set drops duplicates: two sessions on one display would leave 5 entries.
    EXPECT_EQ(displays.size(), 6);
}

TEST(XvfbSession, AServerThatCannotStartIsAnError)
{
    ASSERT_FALSE(ZorpaTest::XvfbSession().isEmpty()) << "Xvfb is needed for this test";
    const auto run = InSession({"-s", "-no-such-option"}, "echo ran");
    // "echo ran" would end with 0, so the 1 can only come from the session itself.
    EXPECT_EQ(run.code, 1);
    EXPECT_FALSE(run.out.contains("ran")) << "the command ran without a server";
    EXPECT_TRUE(run.err.contains("Xvfb did not start")) << run.err.toStdString();
}
