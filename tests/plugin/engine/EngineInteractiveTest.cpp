// The engine's window on the host's image, worked as a user would through
// driven_engine (the engine program with a driver inside), started by the
// real filter library from hostprobe: a parameter changed and Apply returns
// the result and the changed descriptor, and a windowless replay of that
// descriptor gives the same image; Cancel returns the host's cancelled code
// and leaves the host's image as it was; a host killed while the window is
// open takes the window and the engine with it; recorded parameters of the
// frame-pack effect, which the engine does not hold, are refused.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "effects/framework/FilterRegistry.h"
#include "plugin/engine/EngineRun.h"

using namespace ZorpaTest;

namespace {

QString DrivenEngine() { return BinaryDir() + "/tests/tools/enginedriver/driven_engine"; }

// Running and not a zombie.
bool Alive(long pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

class EngineWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const QString& f : {HostProbe(), FilterLibrary(), EngineProgram(), DrivenEngine(), TextureLibrary()})
            ASSERT_TRUE(QFileInfo::exists(f)) << f.toStdString();
        env = QuietOptions();
        env.environment.insert("HOME", dir.filePath("home"));
        env.environment.insert("XDG_STATE_HOME", dir.filePath("state"));
        env.environment.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        env.environment.insert("XDG_DATA_HOME", dir.filePath("data"));
        env.environment.insert("QT_QPA_PLATFORM", "offscreen");
        env.environment.insert("ZORPA_ENGINE_DRIVER", dir.filePath("driver.txt"));
        WritePam(File("in.pam"), TestPicture(96, 64));
    }

    QString File(const char* name) const { return dir.filePath(name); }

    HostRun Interactive(const QString& commands)
    {
        WriteText(File("driver.txt"), commands);
        return RunHostProbe({FilterLibrary(), File("in.pam"), File("out.pam"), "--interactive", "--engine",
                             DrivenEngine(), "--descriptor-out", File("descriptor.txt")},
                            env);
    }

    static QByteArray Bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The descriptor's item `key` of type TEXT ("kAPm TEXT Classic").
    QByteArray DescriptorText(const char* key) const
    {
        for (const QByteArray& line : Bytes(File("descriptor.txt")).split('\n'))
            if (line.startsWith(QByteArray(key) + " TEXT "))
                return line.mid(int(std::strlen(key)) + 6);
        return QByteArray();
    }

    QTemporaryDir dir;
    ToolOptions env;
};

TEST_F(EngineWindow, ApplyReturnsTheResultAndTheChangedParameters)
{
    const HostRun run = Interactive("select Classic\nset framePanelSize 0.25\nrun\napply\n");
    ASSERT_EQ(run.result, 0) << run.run.err.toStdString();
    const QByteArray out = Bytes(File("out.pam"));
    ASSERT_FALSE(out.isEmpty());
    EXPECT_NE(out, Bytes(File("in.pam"))) << "the host's image did not change";

    EXPECT_EQ(DescriptorText("kAPm").toStdString(), "Classic");
    QByteArray params = DescriptorText("kAMp");
    ASSERT_TRUE(params.startsWith("base64:")) << params.toStdString();
    params = QByteArray::fromBase64(params.mid(7));
    const int at = params.indexOf("name framePanelSize");
    ASSERT_GE(at, 0) << params.toStdString();
    EXPECT_EQ(params.mid(at).split('\n').value(1).trimmed().toStdString(), "value 0.25") << "the user's change";

    // The host replays the step it recorded: the same image, without a window.
    WriteText(File("recorded.info"), QString::fromUtf8(params));
    const HostRun replay = RunHostProbe({FilterLibrary(), File("in.pam"), File("replay.pam"), "--effect", "Classic",
                                         "--preset", File("recorded.info"), "--engine", EngineProgram()},
                                        env);
    ASSERT_EQ(replay.result, 0) << replay.run.err.toStdString();
    EXPECT_TRUE(Bytes(File("replay.pam")) == out) << "the replay differs from the window's result";
}

TEST_F(EngineWindow, CancelLeavesTheHostImageAsItWas)
{
    // The Cancel button, and the window's close button answered "don't apply".
    for (const char* leave : {"cancel", "close"}) {
        SCOPED_TRACE(leave);
        QFile::remove(File("out.pam"));
        const HostRun run =
            Interactive(QStringLiteral("select Classic\nset framePanelSize 0.25\nrun\n%1\n").arg(leave));
        EXPECT_EQ(run.result, -128) << run.run.err.toStdString();
        const QByteArray out = Bytes(File("out.pam"));
        ASSERT_FALSE(out.isEmpty());
        EXPECT_TRUE(out == Bytes(File("in.pam"))) << "the host's image changed";
        EXPECT_FALSE(run.run.err.contains("driver: no Cancel button"));
    }
}

// The host's recorded parameters name the frame-pack effect, which the engine
// does not hold: the engine says so and its window opens on an effect of its
// own, which Cancel leaves; the window does not offer the frame-pack effect.
TEST_F(EngineWindow, ParametersOfTheFramePackEffectAreRefusedWithAMessage)
{
    const FilterDescriptor* packs = FindFilterDescriptor(int(FilterType::PackFrames));
    ASSERT_NE(packs, nullptr);
    const QString select = QStringLiteral("select ") + packs->displayName;
    WriteText(File("driver.txt"), select + "\nnote " + File("note.txt") + "\ncancel\n");
    const HostRun run = RunHostProbe({FilterLibrary(), File("in.pam"), File("out.pam"), "--interactive", "--effect",
                                      packs->displayName, "--engine", DrivenEngine()},
                                     env);
    EXPECT_EQ(run.result, -128) << run.run.err.toStdString();
    EXPECT_TRUE(run.run.err.contains("Error: unknown plugin mode")) << run.run.err.toStdString();
    EXPECT_TRUE(run.run.err.contains("driver: no effect " + QByteArray(packs->displayName)))
        << run.run.err.toStdString();
    const QByteArray note = Bytes(File("note.txt"));
    ASSERT_TRUE(note.startsWith("effect ")) << run.run.err.toStdString();
    EXPECT_FALSE(note.split('\n').value(0).contains(packs->displayName)) << note.toStdString();
    EXPECT_TRUE(Bytes(File("out.pam")) == Bytes(File("in.pam"))) << "the host's image changed";
}

TEST_F(EngineWindow, AKilledHostTakesTheOpenWindowAndTheEngineWithIt)
{
    WriteText(File("driver.txt"), "wait\n");
    env.environment.insert("ZORPA_RPC_LOG", "1");
    QProcess host;
    host.setProcessEnvironment(env.environment);
    host.start(HostProbe(),
               {FilterLibrary(), File("in.pam"), File("out.pam"), "--interactive", "--engine", DrivenEngine()});
    ASSERT_TRUE(host.waitForStarted(20000));
    // Until the window is shown and its driver has run (generously).
    QByteArray err;
    for (int i = 0; i < 1200 && !err.contains("driver: wait"); ++i) {
        host.waitForReadyRead(50);
        err += host.readAllStandardError();
    }
    ASSERT_TRUE(err.contains("driver: wait")) << err.toStdString();
    std::ifstream log(File("state").toStdString() + "/Zorpa/zorpa_rpc_log.txt");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    const auto at = text.find("*** Child pid = ");
    ASSERT_NE(at, std::string::npos) << text;
    const long engine = std::stol(text.substr(at + 16));
    ASSERT_TRUE(Alive(engine));

    ::kill(pid_t(host.processId()), SIGKILL);
    host.waitForFinished(5000);
    const auto killed = std::chrono::steady_clock::now();
    while (Alive(engine) && std::chrono::steady_clock::now() - killed < std::chrono::seconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - killed).count();
    EXPECT_FALSE(Alive(engine));
    EXPECT_LT(seconds, 2.0) << "the engine outlived its host by " << seconds << " s";
}

} // namespace
