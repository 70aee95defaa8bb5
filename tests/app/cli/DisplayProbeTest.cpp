// The display check before the application object: its connection to the X
// server stays open until ReleaseDisplayProbe(). An X server resets when its
// last client leaves, and a connection made while it resets may be refused;
// with the probe closed at once, the program's start on a virtual server of
// its own failed now and then. Without a client, the reset clears the root
// window's properties: a property set and left by a client of its own
// (xprop) is still there for the next one only while the probe holds the
// server. The check also tells whether the server offers direct rendering.
// Starts back to back on a server with no other client each meet
// the reset the one before left behind, and must all find the server.
#include "common/TestPaths.h"
#include "common/ToolRun.h"
#include "core/DisplayCheck.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

constexpr char kChildVariable[] = "ZORPA_DISPLAY_PROBE_CHILD";

ZorpaTest::ToolRun Xprop(const QStringList& args)
{
    ZorpaTest::ToolOptions options;
    options.mergeChannels = true;
    return ZorpaTest::RunProgram(ZorpaTest::FindTool("xprop"), args, options);
}

} // namespace

// Run as is, the test runs itself on a virtual X server of its own (the
// session's only other client would be the probe).
TEST(DisplayProbe, HoldsTheServerUntilTheApplicationConnects)
{
    if (qEnvironmentVariableIsEmpty(kChildVariable)) {
        const QString session = ZorpaTest::XvfbSession();
        ASSERT_FALSE(session.isEmpty()) << "Xvfb is needed for this test";
        ASSERT_FALSE(ZorpaTest::FindTool("xprop").isEmpty()) << "xprop (x11-utils) is needed for this test";
        ASSERT_FALSE(ZorpaTest::FindTool("xdpyinfo").isEmpty()) << "xdpyinfo (x11-utils) is needed for this test";
        ZorpaTest::ToolOptions options;
        options.mergeChannels = true;
        options.environment.insert(kChildVariable, "1");
        // The test program's own application object stays off the server.
        options.environment.insert("QT_QPA_PLATFORM", "offscreen");
        const ZorpaTest::ToolRun run =
            ZorpaTest::RunProgram(session,
                                  {"-a", QCoreApplication::applicationFilePath(),
                                   "--gtest_filter=DisplayProbe.HoldsTheServerUntilTheApplicationConnects"},
                                  options);
        EXPECT_EQ(run.code, 0) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains("[       OK ] DisplayProbe.")) << run.out.toStdString();
        return;
    }
    // The check as the program makes it: for the X11 platform.
    EXPECT_EQ(Zorpa::XServerDirectRendering(), -1) << "no server asked yet";
    qputenv("QT_QPA_PLATFORM", "xcb");
    const QString problem = Zorpa::DisplayProblem();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ASSERT_EQ(problem, QString());
    // What the check found of direct rendering, against the server's
    // extensions as xdpyinfo lists them (a virtual server has none).
    ZorpaTest::ToolOptions info;
    info.mergeChannels = true;
    const ZorpaTest::ToolRun dpy = ZorpaTest::RunProgram(ZorpaTest::FindTool("xdpyinfo"), {"-queryExtensions"}, info);
    ASSERT_EQ(dpy.code, 0) << dpy.out.toStdString();
    const QRegularExpression direct("^\\s+(DRI3|DRI2|NV-GLX)\\b", QRegularExpression::MultilineOption);
    const bool offered = direct.match(QString::fromUtf8(dpy.out)).hasMatch();
    EXPECT_EQ(Zorpa::XServerDirectRendering(), offered ? 1 : 0) << dpy.out.toStdString();
    const ZorpaTest::ToolRun set = Xprop({"-root", "-f", "ZORPA_PROBE_MARK", "8s", "-set", "ZORPA_PROBE_MARK", "kept"});
    ASSERT_EQ(set.code, 0) << set.out.toStdString();
    // xprop has left: only the probe keeps the server from its reset.
    const ZorpaTest::ToolRun get = Xprop({"-root", "ZORPA_PROBE_MARK"});
    EXPECT_EQ(get.code, 0) << get.out.toStdString();
    EXPECT_TRUE(get.out.contains("\"kept\"")) << get.out.toStdString();
    Zorpa::ReleaseDisplayProbe();
    Zorpa::ReleaseDisplayProbe(); // a second release does nothing
}

// Starts one after the other on a fresh virtual server that nobody else
// uses, each checking the display the moment the one before has left it:
// the server resets when its last client leaves, and each check meets that
// reset. Run as is, the test runs itself on the server as the launcher; the
// launcher (with no connection of its own) runs the starts, each a process
// of its own that checks the display when told "go", says "checked" with
// the outcome, and on the end of its input closes its connection, says
// "left" and ends.
TEST(DisplayProbe, BackToBackStartsAllFindTheServer)
{
    const QByteArray role = qgetenv(kChildVariable);
    const QString self = QCoreApplication::applicationFilePath();
    const QString filter = QStringLiteral("--gtest_filter=DisplayProbe.BackToBackStartsAllFindTheServer");
    if (role.isEmpty()) {
        const QString session = ZorpaTest::XvfbSession();
        ASSERT_FALSE(session.isEmpty()) << "Xvfb is needed for this test";
        ZorpaTest::ToolOptions options;
        options.mergeChannels = true;
        options.timeoutMs = 600000;
        options.environment.insert(kChildVariable, "launcher");
        options.environment.insert("QT_QPA_PLATFORM", "offscreen");
        const ZorpaTest::ToolRun run = ZorpaTest::RunProgram(session, {"-a", self, filter}, options);
        EXPECT_EQ(run.code, 0) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains("[       OK ] DisplayProbe.")) << run.out.toStdString();
        return;
    }
    if (role == "launcher") {
        // Without waiting for the reset, about one check in five failed.
        constexpr int kStarts = 60;
        constexpr int kWaitMs = 60000;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChildVariable, "start");
        // Reads the start's output until a line begins with word; the line.
        auto awaitLine = [](QProcess& p, const QByteArray& word) {
            for (;;) {
                while (p.canReadLine()) {
                    const QByteArray line = p.readLine();
                    if (line.startsWith(word))
                        return line.trimmed();
                }
                if (!p.waitForReadyRead(kWaitMs))
                    return QByteArray("(no \"" + word + "\" from the start)");
            }
        };
        std::unique_ptr<QProcess> before;
        int failed = 0;
        QByteArray first;
        for (int i = 0; i <= kStarts; ++i) {
            std::unique_ptr<QProcess> next;
            if (i < kStarts) {
                next = std::make_unique<QProcess>();
                next->setProcessEnvironment(env);
                next->start(self, {filter});
                ASSERT_TRUE(next->waitForStarted(kWaitMs));
                EXPECT_EQ(awaitLine(*next, "waiting"), "waiting");
            }
            if (before) {
                before->closeWriteChannel();
                EXPECT_EQ(awaitLine(*before, "left"), "left");
            }
            if (next) {
                // Right after the one before has left: the server resets.
                next->write("go\n");
                const QByteArray checked = awaitLine(*next, "checked");
                if (checked != "checked ok" && failed++ == 0)
                    first = checked;
            }
            if (before) {
                EXPECT_TRUE(before->waitForFinished(kWaitMs));
                EXPECT_EQ(before->exitCode(), 0) << before->readAll().toStdString();
            }
            before = std::move(next);
        }
        EXPECT_EQ(failed, 0) << "of " << kStarts << " starts; the first failed: " << first.toStdString();
        return;
    }
    char line[64];
    std::printf("waiting\n");
    std::fflush(stdout);
    if (!std::fgets(line, sizeof line, stdin))
        return;
    qputenv("QT_QPA_PLATFORM", "xcb");
    const QString problem = Zorpa::DisplayProblem();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::printf("checked %s\n", problem.isEmpty() ? "ok" : qPrintable(problem));
    std::fflush(stdout);
    while (std::fgets(line, sizeof line, stdin)) {}
    Zorpa::ReleaseDisplayProbe();
    std::printf("left\n");
    std::fflush(stdout);
}
