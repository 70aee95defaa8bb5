// The real engine program against fake_master, a master that misbehaves on
// purpose: a pad of another version or size, short records, unknown codes,
// rectangles outside the image, data streams longer than asked. The engine
// must end with the error code (or stop at a link check) and never touch
// bytes it was not given; a well-behaved run must get every plane back.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "common/TestPaths.h"
#include "common/ToolRun.h"
#include "plugin/engine/EngineRun.h"

using namespace ZorpaTest;

namespace {

QString FakeMaster() { return BinaryDir() + "/tests/tools/hostprobe/fake_master"; }

struct FaultCase
{
    const char* scenario;
    const char* end;    // fake_master's last line: how the engine ended
    const char* shows;  // on the engine's standard error, or empty
    const char* output; // in fake_master's output, or empty
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.scenario; }

const FaultCase kFaults[] = {
    // Three planes of one 64 x 64 tile: each stored, none replaced by the next.
    {"ok", "exit 0", "",
     "return 0\nstored 4096 bytes, 0 changed\nstored 4096 bytes, 0 changed\n"
     "stored 4096 bytes, 0 changed\nreturn 0\nreturn 0\n"},
    {"version", "exit 15", "Incompatible RpcDataVersion 4 [expected:5]", ""},
    {"short-pad", "exit 15", "Error mapping view", ""},
    {"init-size", "exit 15", "small buffer", ""},
    {"short-start", "exit 15", "small buffer", ""},
    {"unknown-code", "exit 15", "Unexpected message id = 11", ""},
    {"stop", "exit 0", "", ""},
    {"alien", "exit 0", "", ""},
    // The engine asks for nothing beyond the 64 x 64 image.
    {"huge-rect", "exit 0", "", "return 0\n"},
    // More bytes than asked: a link check stops the engine before any copy.
    {"long-stream", "signal 6", "", ""},
    // A reply code no master sends: the call fails, the link ends normally.
    {"bad-code", "exit 0", "", "return -128\n"},
};

class EngineFault : public ::testing::TestWithParam<FaultCase>
{};

TEST_P(EngineFault, EndsAsTheLinkRequires)
{
    const FaultCase& c = GetParam();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ToolOptions o;
    o.timeoutMs = 60000;
    o.environment.insert("HOME", home.path());
    o.environment.insert("XDG_STATE_HOME", home.path() + "/state");
    o.environment.insert("QT_QPA_PLATFORM", "offscreen");
    o.environment.remove("DISPLAY");
    const ToolRun run = RunProgram(FakeMaster(), {EngineProgram(), c.scenario}, o);
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QByteArray out = run.out.trimmed();
    const QByteArray last = out.mid(out.lastIndexOf('\n') + 1);
    EXPECT_EQ(last.toStdString(), c.end) << out.toStdString() << "\n" << run.err.toStdString();
    EXPECT_FALSE(out.contains("killed")) << "the engine did not end on its own";
    EXPECT_FALSE(out.contains("rectangle too large"));
    if (*c.shows) {
        EXPECT_TRUE(run.err.contains(c.shows)) << run.err.toStdString();
    }
    if (*c.output) {
        EXPECT_TRUE(out.contains(c.output)) << out.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, EngineFault, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                             std::string name;
                             for (const char* p = info.param.scenario; *p; ++p)
                                 if (*p != '-')
                                     name += *p;
                             return name;
                         });

TEST(EngineProgramAlone, StartedByHandRefusesAndExits1)
{
    ToolOptions o;
    o.environment.insert("QT_QPA_PLATFORM", "offscreen");
    o.environment.remove("DISPLAY");
    o.environment.remove("WAYLAND_DISPLAY");
    const ToolRun run = RunProgram(EngineProgram(), {}, o);
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains("Please don't run this file directly")) << run.err.toStdString();
}

// The engine names itself the plug-in: on its version line, before any
// start-up, and in the header of its log.
TEST(EngineProgramAlone, NamesItselfThePlugin)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ToolOptions o;
    o.environment.insert("QT_QPA_PLATFORM", "offscreen");
    o.environment.remove("DISPLAY");
    o.environment.remove("WAYLAND_DISPLAY");
    o.environment.insert("HOME", home.path());
    for (const char* xdg : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        o.environment.remove(xdg);
    // The start's trace: a log with its header.
    o.environment.insert("ZORPA_LOG_RULES", "lib.glue=debug");

    const ToolRun version = RunProgram(EngineProgram(), {"--version"}, o);
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out.toStdString(), "21.1.4073.30478 plugin (64bit)\n");

    const ToolRun alone = RunProgram(EngineProgram(), {}, o);
    EXPECT_EQ(alone.code, 1);
    QString log;
    QDirIterator it(home.path(), {"ZORPA.log"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    if (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            log = QString::fromUtf8(f.readAll());
    }
    ASSERT_FALSE(log.isEmpty()) << "the refused start is logged";
    EXPECT_TRUE(log.split('\n').contains("Version  : 21.1.4073.30478 plugin (64bit)")) << log.left(1000).toStdString();
}

} // namespace
