// The display check before the application object: its connection to the X
// server stays open until ReleaseDisplayProbe(). An X server resets when its
// last client leaves, and a connection made while it resets may be refused;
// with the probe closed at once, the program's start on a virtual server of
// its own failed now and then. Without a client, the reset clears the root
// window's properties: a property set and left by a client of its own
// (xprop) is still there for the next one only while the probe holds the
// server.
#include "common/TestPaths.h"
#include "common/ToolRun.h"
#include "core/DisplayCheck.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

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
    qputenv("QT_QPA_PLATFORM", "xcb");
    const QString problem = Zorpa::DisplayProblem();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ASSERT_EQ(problem, QString());
    const ZorpaTest::ToolRun set = Xprop({"-root", "-f", "ZORPA_PROBE_MARK", "8s", "-set", "ZORPA_PROBE_MARK", "kept"});
    ASSERT_EQ(set.code, 0) << set.out.toStdString();
    // xprop has left: only the probe keeps the server from its reset.
    const ZorpaTest::ToolRun get = Xprop({"-root", "ZORPA_PROBE_MARK"});
    EXPECT_EQ(get.code, 0) << get.out.toStdString();
    EXPECT_TRUE(get.out.contains("\"kept\"")) << get.out.toStdString();
    Zorpa::ReleaseDisplayProbe();
    Zorpa::ReleaseDisplayProbe(); // a second release does nothing
}
