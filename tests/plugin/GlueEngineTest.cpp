// The engine's link side (the glue library) through the real filter
// library: glue_engine runs it with a small filter of its own. Image
// rectangles cross in every mode and in big documents, the scripting
// parameters make the round trip through the descriptor procedures, what a
// filter writes into a handle it never unlocks still reaches the host, and
// the engine's failures end in an error result without leftovers.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "plugin/HostRun.h"
#include "tools/hostprobe/HostImage.h"

using namespace ZorpaTest;

namespace {

QString GlueEnginePath() { return BinaryDir() + "/tests/tools/hostprobe/glue_engine"; }

class GlueEngine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFileInfo::exists(GlueEnginePath())) << GlueEnginePath().toStdString();
        in = dir.filePath("in.ppm");
        WriteTestPpm(in, 150, 70);
    }

    // hostprobe IN OUT with glue_engine doing `words`.
    HostResult Run(const std::string& words, const QStringList& extra = {}, const QString& input = QString())
    {
        HostResult r;
        ToolOptions options;
        options.timeoutMs = 60000;
        options.environment.insert("ZORPA_GLUE_ENGINE", QString::fromStdString(words));
        options.environment.insert("ZORPA_RPC_LOG", "1");
        options.environment.insert("XDG_STATE_HOME", dir.filePath("state"));
        QStringList args{FilterLibraryPath(), input.isEmpty() ? in : input, dir.filePath("out.pam"), "--engine",
                         GlueEnginePath()};
        args << extra;
        r.run = RunProgram(HostProbePath(), args, options);
        const QList<QByteArray> lines = r.run.out.trimmed().split('\n');
        if (!lines.isEmpty() && lines.last().startsWith("result "))
            r.result = lines.last().mid(7).toInt();
        return r;
    }

    std::string LinkLog()
    {
        std::ifstream f(dir.filePath("state/Zorpa/zorpa_rpc_log.txt").toStdString());
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    QTemporaryDir dir;
    QString in;
};

// The inverse as the host stores it: 8-bit 255 - v, 16-bit 32768 - v.
void ExpectInverted(const HostProbe::Image& plain, const HostProbe::Image& out)
{
    ASSERT_EQ(out.data.size(), plain.data.size());
    size_t wrong = 0;
    for (size_t i = 0; i < plain.data.size() / plain.bytes; ++i) {
        if (plain.bytes == 1) {
            wrong += out.data[i] != 255 - plain.data[i];
        } else {
            const auto* p = reinterpret_cast<const uint16_t*>(plain.data.data());
            const auto* o = reinterpret_cast<const uint16_t*>(out.data.data());
            wrong += o[i] != 65535 - p[i];
        }
    }
    EXPECT_EQ(wrong, 0u);
}

struct InvertCase
{
    const char* words;
    const char* mode;
    const char* depth;
};

class GlueInvert : public GlueEngine, public ::testing::WithParamInterface<InvertCase>
{};

TEST_P(GlueInvert, ImageComesBackInverted)
{
    const InvertCase c = GetParam();
    const QStringList args{"--mode", c.mode, "--depth", c.depth};
    // The host's own form of the image: the scripted engine echoes it.
    const HostResult plain = RunHost(dir, in, "on start echo\n", args);
    ASSERT_EQ(plain.result, 0) << plain.run.err.toStdString();
    const HostProbe::Image before = HostProbe::ReadImage(dir.filePath("out.pam").toStdString());
    const HostResult r = Run(c.words, args);
    ASSERT_EQ(r.result, 0) << r.run.err.toStdString();
    ExpectInverted(before, HostProbe::ReadImage(dir.filePath("out.pam").toStdString()));
    EXPECT_TRUE(LinkLeftovers(r.link).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Modes, GlueInvert,
                         ::testing::Values(InvertCase{"invert", "rgb", "8"}, InvertCase{"invert", "rgb", "16"},
                                           InvertCase{"invert", "grey", "8"}, InvertCase{"rows", "cmyk", "8"},
                                           InvertCase{"rows", "lab", "16"}));

// Over 30000 pixels the record's 16-bit fields stay zero and every
// rectangle travels in the 32-bit record.
TEST_F(GlueEngine, BigDocumentsTransferTheirRectangles)
{
    const QString wide = dir.filePath("wide.ppm");
    WriteTestPpm(wide, 30001, 3);
    const HostResult plain = RunHost(dir, wide, "on start echo\n", {"--big"});
    ASSERT_EQ(plain.result, 0) << plain.run.err.toStdString();
    const HostProbe::Image before = HostProbe::ReadImage(dir.filePath("out.pam").toStdString());
    const HostResult r = Run("invert", {"--big"}, wide);
    ASSERT_EQ(r.result, 0) << r.run.err.toStdString();
    ExpectInverted(before, HostProbe::ReadImage(dir.filePath("out.pam").toStdString()));
}

TEST_F(GlueEngine, ParametersMakeTheRoundTripThroughTheDescriptorProcedures)
{
    // kAMp carries 420 characters: the Pascal form keeps 255 of them.
    const QString preset = dir.filePath("p.txt");
    WriteText(preset, std::string(300, 'p'));
    const HostResult r =
        Run("params", {"--effect", "Frost", "--preset", preset, "--descriptor-out", dir.filePath("d.txt")});
    ASSERT_EQ(r.result, 0) << r.run.err.toStdString();
    std::ifstream d(dir.filePath("d.txt").toStdString());
    std::map<std::string, std::string> back;
    std::string key, type, rest;
    while (d >> key >> type && std::getline(d, rest))
        back[key] = rest.empty() ? rest : rest.substr(1);
    ASSERT_TRUE(back.count("kAPm")) << LinkLog();
    EXPECT_EQ(back["kAPm"], "Frost");
    EXPECT_EQ(back["kAPn"], "Frost") << "the Pascal-string copy under the next key";
    ASSERT_TRUE(back.count("kAMp"));
    EXPECT_EQ(back["kAMp"].size(), 7u + 400u) << "the text handle carries the whole text";
    EXPECT_EQ(back["kAMq"], back["kAMp"].substr(0, 255)) << "the Pascal string is cut at 255";
    EXPECT_EQ(back["kASp"], "");
}

TEST_F(GlueEngine, AHandleLockedAndNeverUnlockedStillReachesTheHost)
{
    const HostResult r = Run("lock-forever");
    ASSERT_EQ(r.result, 0) << r.run.err.toStdString();
    EXPECT_NE(r.run.err.indexOf("hostprobe: parameters 5 bytes: kept"), -1) << r.run.err.toStdString();
}

TEST_F(GlueEngine, DocumentTitleAndResultReachTheHost)
{
    const HostResult r = Run("title result=-128");
    EXPECT_EQ(r.result, -128);
    EXPECT_NE(r.run.err.indexOf("filter error text: in.ppm"), -1) << r.run.err.toStdString();
}

TEST_F(GlueEngine, AnExceptionOfTheFilterEndsTheEngineWithAnError)
{
    const HostResult r = Run("throw");
    EXPECT_NE(r.result, 0);
    EXPECT_NE(LinkLog().find("std::runtime_error: the glue engine's filter threw"), std::string::npos);
    EXPECT_NE(LinkLog().find("[HostEmu] slave_exception_handler"), std::string::npos);
}

TEST_F(GlueEngine, AKilledHostLeavesNoEngineAndNoLinkObjects)
{
    // The filter sleeps in Start while the host is killed: the engine, which
    // does not talk to the master then, notices on its own.
    ToolOptions options;
    options.environment.insert("ZORPA_GLUE_ENGINE", "sleep=20000");
    options.environment.insert("ZORPA_RPC_LOG", "1");
    options.environment.insert("XDG_STATE_HOME", dir.filePath("state"));
    QProcess host;
    host.setProcessEnvironment(options.environment);
    host.start(HostProbePath(), {FilterLibraryPath(), in, dir.filePath("out.pam"), "--engine", GlueEnginePath()});
    ASSERT_TRUE(host.waitForStarted(20000));
    // Wait (on a condition, generously) until the engine has entered Start.
    std::string log;
    for (int i = 0; i < 600 && log.find("calling active_entrypoint") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        log = LinkLog();
    }
    ASSERT_NE(log.find("calling active_entrypoint"), std::string::npos) << log;
    long engine = 0;
    const auto at = log.find("*** Child pid = ");
    ASSERT_NE(at, std::string::npos);
    engine = std::stol(log.substr(at + 16));
    const auto link = log.find("master-link = ");
    const std::string name = log.substr(link + 14, log.find(' ', link + 14) - link - 14);
    ::kill(pid_t(host.processId()), SIGKILL);
    host.waitForFinished(5000);
    const auto killed = std::chrono::steady_clock::now();
    while (ProcessAlive(engine) && std::chrono::steady_clock::now() - killed < std::chrono::seconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - killed).count();
    EXPECT_FALSE(ProcessAlive(engine));
    EXPECT_LT(seconds, 2.0) << "the engine outlived its host by " << seconds << " s";
    EXPECT_TRUE(LinkLeftovers(name).isEmpty()) << LinkLeftovers(name).join(" ").toStdString();
}

} // namespace
