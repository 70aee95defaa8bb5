// The filter entry inside the test process: the host checks made before any
// engine starts, the fatal state after a failure, and the result word the
// host gets back.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "plugin/HostRun.h"
#include "plugin/thunk/RpcMasterBroker.h"
#include "plugin/thunk/ThunkState.h"

using namespace Zorpa::Host;
namespace Thunk = Zorpa::Thunk;

namespace {

OSErr Advance() { return noErr; }

class Entry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Thunk::Entry().fatal = false;
        Thunk::Entry().channelPortMode = 0;
        transcript = dir.filePath("engine.transcript");
        ::setenv("ZORPA_FAKE_ENGINE_LOG", transcript.toLocal8Bit().constData(), 1);
        ::unsetenv("ZORPA_FAKE_ENGINE_SCRIPT");
        const QString engine = ZorpaTest::BinaryDir() + "/tests/tools/hostprobe/fake_engine";
        ::setenv("ZORPA_PLUGIN_ENGINE", engine.toLocal8Bit().constData(), 1);
        fr.imageSize = Point16{10, 10};
        fr.planes = 3;
        fr.imageMode = plugInModeRGBColor;
        fr.depth = 8;
        fr.platformData = &platform;
    }

    int16_t Call(int16_t selector, int16_t in = 7)
    {
        intptr_t data = 0;
        int16_t result = in;
        Thunk::do_entrypoint(selector, &fr, &data, &result);
        return result;
    }

    QStringList ShmEntries() const { return QDir("/dev/shm").entryList(QDir::Files); }

    QTemporaryDir dir;
    QString transcript;
    FilterRecord fr{};
    PlatformData platform{0};
};

TEST_F(Entry, StartWithoutAdvanceStateOrChannelPortsIsRefusedBeforeAnyEngine)
{
    EXPECT_EQ(Call(filterSelectorStart), filterBadMode);
    EXPECT_FALSE(QFile::exists(transcript));
    EXPECT_EQ(Thunk::Entry().channelPortMode, 1);
    EXPECT_FALSE(Thunk::Entry().fatal);
}

TEST_F(Entry, ContinueAndFinishOnlyClearTheRequest)
{
    fr.advanceState = Advance;
    fr.inRect = Rect16{1, 2, 3, 4};
    fr.maskRect = Rect16{1, 2, 3, 4};
    EXPECT_EQ(Call(filterSelectorContinue, 3), 3);
    EXPECT_EQ(fr.inRect.bottom, 0);
    EXPECT_EQ(fr.maskRect.right, 0);
    fr.outRect = Rect16{1, 2, 3, 4};
    EXPECT_EQ(Call(filterSelectorFinish, 3), 3);
    EXPECT_EQ(fr.outRect.bottom, 3);
    EXPECT_FALSE(QFile::exists(transcript));
}

// After a failure the host sees an error, never the value it passed in,
// and every later call is refused at once.
TEST_F(Entry, UnknownSelectorLeavesTheLibraryRefused)
{
    const QStringList before = ShmEntries();
    EXPECT_EQ(Call(6), filterBadParameters);
    EXPECT_TRUE(Thunk::Entry().fatal);
    EXPECT_EQ(Call(filterSelectorParameters, 0), filterBadParameters);
    EXPECT_EQ(Call(-1, 0), filterBadParameters);
    EXPECT_FALSE(QFile::exists(transcript));
    EXPECT_EQ(ShmEntries(), before);
}

TEST_F(Entry, MissingEngineIsAnErrorResult)
{
    ::setenv("ZORPA_PLUGIN_ENGINE", "/nonexistent/engine", 1);
    const QStringList before = ShmEntries();
    EXPECT_EQ(Call(filterSelectorParameters, 0), filterBadParameters);
    EXPECT_EQ(Call(filterSelectorParameters, 0), filterBadParameters);
    EXPECT_FALSE(Thunk::machine_exists());
    EXPECT_EQ(ShmEntries(), before);
}

TEST_F(Entry, KillingWithoutAMachineCreatesNothing)
{
    const QStringList before = ShmEntries();
    Thunk::killThunkMachine();
    EXPECT_TRUE(Thunk::Entry().fatal);
    EXPECT_FALSE(Thunk::machine_exists());
    EXPECT_FALSE(QFile::exists(transcript)) << "an engine was started";
    EXPECT_EQ(ShmEntries(), before);
}

TEST_F(Entry, ParametersKeepTheEngineUntilTheLibraryIsDone)
{
    fr.advanceState = Advance;
    EXPECT_EQ(Call(filterSelectorParameters, 0), 0);
    EXPECT_TRUE(Thunk::machine_exists());
    EXPECT_FALSE(Thunk::machine_terminated());
    const uint32_t pid = Zorpa::RPC::RpcMasterBroker::instance().childPid();
    EXPECT_TRUE(ZorpaTest::ProcessAlive(long(pid)));
    EXPECT_EQ(Call(filterSelectorParameters, 0), 0);
    EXPECT_EQ(Zorpa::RPC::RpcMasterBroker::instance().childPid(), pid) << "the second Parameters reuses it";
    Thunk::killThunkMachine();
    EXPECT_FALSE(ZorpaTest::ProcessAlive(long(pid)));
    EXPECT_FALSE(Zorpa::RPC::RpcMasterBroker::instance().hasPad());
}

// The engine named by the environment is taken only when it is a regular
// executable of the user (or root) that nobody else may change.
TEST(EnginePath, OnlyTrustedExecutablesAreTaken)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case
    {
        const char* name;
        mode_t mode;
        bool trusted;
    };
    const Case cases[] = {{"plain", 0755, true},
                          {"group-writable", 0775, false},
                          {"world-writable", 0757, false},
                          {"not-executable", 0644, false}};
    for (const Case& c : cases) {
        const QString path = dir.filePath(c.name);
        ZorpaTest::WriteText(path, "#!/bin/sh\n");
        ::chmod(path.toLocal8Bit().constData(), c.mode);
        EXPECT_EQ(Zorpa::RPC::IsTrustedExecutable(path.toStdString()), c.trusted) << c.name;
    }
    EXPECT_FALSE(Zorpa::RPC::IsTrustedExecutable(dir.path().toStdString()));
    EXPECT_FALSE(Zorpa::RPC::IsTrustedExecutable(dir.filePath("missing").toStdString()));
    ::setenv("ZORPA_PLUGIN_ENGINE", dir.filePath("group-writable").toLocal8Bit().constData(), 1);
    EXPECT_NE(Zorpa::RPC::FindEngineProgram(), dir.filePath("group-writable").toStdString());
    ::setenv("ZORPA_PLUGIN_ENGINE", dir.filePath("plain").toLocal8Bit().constData(), 1);
    EXPECT_EQ(Zorpa::RPC::FindEngineProgram(), dir.filePath("plain").toStdString());
}

} // namespace
