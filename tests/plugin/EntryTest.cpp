// The filter entry inside the test process: the host checks made before any
// engine starts, the fatal state after a failure, and the result word the
// host gets back.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "plugin/HostRun.h"
#include "plugin/link/HostSuites.h"
#include "plugin/thunk/RpcMasterBroker.h"
#include "plugin/thunk/ThunkState.h"

using namespace Zorpa::Host;
namespace Thunk = Zorpa::Thunk;
using PIActionDescriptorT = Zorpa::Host::PIActionDescriptor;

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

    // The link objects of this process (its pid is part of every link name);
    // other processes' objects come and go meanwhile.
    QStringList ShmEntries() const
    {
        const QString own = QString("_%1_").arg(uint(::getpid()), 8, 16, QChar('0')).toUpper();
        QStringList mine;
        for (const QString& f : QDir("/dev/shm").entryList(QDir::Files))
            if (f.contains("ZORPA_RPC_") && f.contains(own))
                mine << f;
        return mine;
    }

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

namespace {

// A host with channel ports and no advanceState: three 8-bit planes of
// 130 x 70, read and written plane by plane through the port procedures.
struct Plane
{
    std::vector<uint8_t> pixels = std::vector<uint8_t>(130 * 70);
};
Plane g_planes[3];
int g_portReads = 0, g_portWrites = 0;

OSErr ReadPixels(PIChannelPort port, const PSScaling* scaling, const VRect* rect, const PixelMemoryDesc* d,
                 VRect* wrote)
{
    const auto& plane = *reinterpret_cast<Plane*>(port);
    if (scaling->sourceRect.left != rect->left || d->depth != 8 || d->colBits % 8 || d->rowBits % 8)
        return paramErr;
    for (int y = rect->top; y < rect->bottom; ++y)
        for (int x = rect->left; x < rect->right; ++x)
            static_cast<uint8_t*>(
                d->data)[size_t(y - rect->top) * (d->rowBits / 8) + size_t(x - rect->left) * (d->colBits / 8)] =
                plane.pixels[size_t(y) * 130 + x];
    *wrote = *rect;
    ++g_portReads;
    return noErr;
}

OSErr WritePixels(PIChannelPort port, const VRect* rect, const PixelMemoryDesc* d)
{
    auto& plane = *reinterpret_cast<Plane*>(port);
    for (int y = rect->top; y < rect->bottom; ++y)
        for (int x = rect->left; x < rect->right; ++x)
            plane.pixels[size_t(y) * 130 + x] = static_cast<const uint8_t*>(
                d->data)[size_t(y - rect->top) * (d->rowBits / 8) + size_t(x - rect->left) * (d->colBits / 8)];
    ++g_portWrites;
    return noErr;
}

OSErr ReadPortForWritePort(PIChannelPort*, PIChannelPort) { return noErr; }

} // namespace

TEST_F(Entry, ChannelPortsCarryTheImageWithoutAdvanceState)
{
    ChannelPortProcs ports{1, 3, ReadPixels, WritePixels, ReadPortForWritePort};
    ReadChannelDesc channels[3]{};
    for (int p = 0; p < 3; ++p) {
        for (size_t i = 0; i < g_planes[p].pixels.size(); ++i)
            g_planes[p].pixels[i] = uint8_t(i * (p + 3));
        channels[p].port = channels[p].writePort = reinterpret_cast<PIChannelPort>(&g_planes[p]);
        channels[p].next = p < 2 ? &channels[p + 1] : nullptr;
    }
    ReadImageDocumentDesc doc{};
    doc.targetCompositeChannels = channels;
    int newer = 0;
    fr.channelPortProcs = &ports;
    fr.documentInfo = &doc;
    fr.hostExtension = &newer;
    fr.imageSize = Point16{70, 130};
    fr.filterRect = Rect16{0, 0, 70, 130};
    const QString script = dir.filePath("script");
    ZorpaTest::WriteText(script, "on start invert\n");
    ::setenv("ZORPA_FAKE_ENGINE_SCRIPT", script.toLocal8Bit().constData(), 1);
    Plane before[3] = {g_planes[0], g_planes[1], g_planes[2]};
    EXPECT_EQ(Call(filterSelectorStart, 0), 0);
    EXPECT_EQ(Thunk::Entry().channelPortMode, 2);
    EXPECT_EQ(g_portReads, 3);
    EXPECT_EQ(g_portWrites, 3);
    for (int p = 0; p < 3; ++p)
        for (size_t i = 0; i < before[p].pixels.size(); ++i)
            ASSERT_EQ(g_planes[p].pixels[i], 255 - before[p].pixels[i]) << "plane " << p << " at " << i;
    EXPECT_FALSE(Thunk::machine_exists());
}

namespace {

// A host basic suite that offers the action descriptor suite and counts.
int g_acquires = 0, g_releases = 0, g_makes = 0;

int32 MakeDescriptor(PIActionDescriptorT* d)
{
    ++g_makes;
    *d = reinterpret_cast<PIActionDescriptorT>(uintptr_t(0x5000));
    return 0;
}

Zorpa::Host::ActionDescriptorSuite MakeDescriptorSuite()
{
    Zorpa::Host::ActionDescriptorSuite suite{};
    suite.Make = MakeDescriptor;
    return suite;
}
const Zorpa::Host::ActionDescriptorSuite g_descriptorSuite = MakeDescriptorSuite();

int32 Acquire(const char* name, int32 version, const void** suite)
{
    ++g_acquires;
    if (std::string(name) != Zorpa::Host::kActionDescriptorSuite || version != 2)
        return 0x21536E53;
    *suite = &g_descriptorSuite;
    return 0;
}
int32 Release(const char*, int32)
{
    ++g_releases;
    return 0;
}

} // namespace

TEST_F(Entry, SuitesAreAcquiredOnceAndReleasedAtTheLastRelease)
{
    SPBasicSuite basic{};
    basic.AcquireSuite = Acquire;
    basic.ReleaseSuite = Release;
    fr.sSPBasic = &basic;
    fr.advanceState = Advance;
    const std::string name = Zorpa::Host::kActionDescriptorSuite;
    const QString script = dir.filePath("script");
    ZorpaTest::WriteText(script, "on prepare suite 1 " + name + " 2\non prepare suite 1 " + name +
                                     " 2\non prepare make-descriptor\non prepare suite 0 " + name +
                                     " 2\non prepare suite 0 " + name + " 2\non prepare suite 1 none 1\n");
    ::setenv("ZORPA_FAKE_ENGINE_SCRIPT", script.toLocal8Bit().constData(), 1);
    EXPECT_EQ(Call(filterSelectorPrepare, 0), 0);
    EXPECT_EQ(g_acquires, 2); // the second acquire of the same suite is counted, not asked for
    EXPECT_EQ(g_releases, 1);
    EXPECT_EQ(g_makes, 1);
    QFile t(transcript);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    const QByteArray text = t.readAll();
    EXPECT_TRUE(text.contains("descriptor 20480 error=0")) << text.toStdString();
    EXPECT_TRUE(text.contains("suite 1 result=559115859")) << "the host's refusal is passed on";
    // Using a suite the engine never acquired ends the call. The engine of
    // the first call is still connected and has its script: a new one is
    // started for the new script.
    Thunk::killThunkMachine();
    Thunk::Entry().fatal = false;
    ZorpaTest::WriteText(script, "on prepare make-descriptor\n");
    EXPECT_EQ(Call(filterSelectorPrepare, 0), filterBadParameters);
    Thunk::killThunkMachine();
}
