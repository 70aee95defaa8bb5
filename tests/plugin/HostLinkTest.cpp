// The filter library end to end: hostprobe plays the host, the scripted
// engine the engine. Images cross the link and come back, the engine's
// lifetime follows the host's selectors, and every fault of the engine ends
// in an error result without a hang or leftovers.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include <boost/property_tree/info_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include "plugin/HostRun.h"
#include "tools/hostprobe/HostImage.h"

using namespace ZorpaTest;

namespace {

// googletest builds a new fixture for every test, so each one has its own folder and its own input
// image, and no output of an earlier test can be mistaken for a result.
class HostLink : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so a missing hostprobe is
        // reported once and by its path.
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFileInfo::exists(HostProbePath())) << HostProbePath().toStdString();
        in = dir.filePath("in.ppm");
        WriteTestPpm(in, 150, 70);
    }

    // Checks what a run left behind, from the link name and the engine pids recorded in its
    // result. It is meant for after the host has ended. With no recorded pid the loop checks
    // nothing, so tests that depend on an engine having run also check enginePids.size().
    void ExpectClean(const HostResult& r)
    {
        EXPECT_TRUE(LinkLeftovers(r.link).isEmpty()) << LinkLeftovers(r.link).join(" ").toStdString();
        for (long pid : r.enginePids)
            EXPECT_FALSE(ProcessAlive(pid)) << "engine " << pid << " still runs";
    }

    // Deleted together with the fixture, along with the images, scripts and logs the tests put
    // there.
    QTemporaryDir dir;
    QString in;
};

TEST_F(HostLink, InvertedImageComesBackThroughThePad)
{
    const HostResult r = RunHost(dir, in, "on start invert\n");
    ASSERT_EQ(r.result, 0) << r.run.err.toStdString();
    const HostProbe::Image src = HostProbe::ReadImage(in.toStdString());
    const HostProbe::Image out = HostProbe::ReadImage(dir.filePath("out.pam").toStdString());
    // Fatal because the loop below indexes both buffers with the same counter.
    ASSERT_EQ(out.data.size(), src.data.size());
    size_t wrong = 0;
    // Wrong samples are counted, not checked one by one: a broken transfer gives one failure with
    // a number instead of up to 150 * 70 * 3 = 31500 of them.
    for (size_t i = 0; i < src.data.size(); ++i)
        wrong += out.data[i] != 255 - src.data[i];
    EXPECT_EQ(wrong, 0u);
    ExpectClean(r);
}

// Each host mode and depth crosses the link with its own sample size: an
// engine that echoes what it read must give back the host's pixels exactly.
struct ModeCase
{
    // Handed to hostprobe unchanged as the values of --mode and --depth.
    const char* mode;
    const char* depth;
    bool big;
};

class HostModes : public HostLink, public ::testing::WithParamInterface<ModeCase>
{};

// Runs the host three times with the same arguments: an engine that only returns gives the
// reference, echo must match it, and invert must not. The reference has to come from the host too,
// because the output in another mode or depth cannot be compared with in.ppm sample by sample.
TEST_P(HostModes, EchoGivesBackTheHostsPixels)
{
    const ModeCase c = GetParam();
    QStringList args{"--mode", c.mode, "--depth", c.depth};
    if (c.big)
        args << "--big";
    // The host's own output of the same image without any engine work.
    const HostResult plain = RunHost(dir, in, "on start return\n", args);
    ASSERT_EQ(plain.result, 0) << plain.run.err.toStdString();
    // Each run writes out.pam, so the reference has to be moved away before the next run replaces
    // it.
    QFile::rename(dir.filePath("out.pam"), dir.filePath("plain.pam"));
    const HostResult echo = RunHost(dir, in, "on start echo\n", args);
    ASSERT_EQ(echo.result, 0) << echo.run.err.toStdString();
    const auto a = HostProbe::ReadImage(dir.filePath("plain.pam").toStdString());
    const auto b = HostProbe::ReadImage(dir.filePath("out.pam").toStdString());
    ASSERT_EQ(a.data.size(), b.data.size());
    EXPECT_TRUE(a.data == b.data) << c.mode << " " << c.depth;
    // And one inversion changes every colour sample.
    const HostResult once = RunHost(dir, in, "on start invert\n", args);
    ASSERT_EQ(once.result, 0);
    const auto d = HostProbe::ReadImage(dir.filePath("out.pam").toStdString());
    // The buffers only have to differ somewhere. This rules out that the echo matched merely
    // because nothing the engine writes ever reaches the output.
    EXPECT_FALSE(a.data == d.data);
}

INSTANTIATE_TEST_SUITE_P(All, HostModes,
                         ::testing::Values(ModeCase{"rgb", "8", false}, ModeCase{"grey", "16", false},
                                           ModeCase{"rgb", "32", false}, ModeCase{"cmyk", "8", false},
                                           ModeCase{"lab", "16", false}, ModeCase{"multi", "8", false},
                                           ModeCase{"rgb", "16", true}));

// One recorded pid over four selectors shows that the engine stays connected between the calls and
// is not started anew for each.
TEST_F(HostLink, ParametersPrepareAndStartShareOneEngine)
{
    const HostResult r = RunHost(dir, in, "", {"--interactive"});
    ASSERT_EQ(r.result, 0) << r.run.err.toStdString();
    EXPECT_EQ(r.enginePids.size(), 1u);
    std::vector<std::string> selectors;
    // Transcript lines such as "selector prepare" are picked by their prefix; substr(9) drops the
    // nine characters of "selector " and leaves "prepare".
    for (const auto& l : r.transcript)
        if (l.rfind("selector ", 0) == 0)
            selectors.push_back(l.substr(9));
    EXPECT_EQ(selectors, (std::vector<std::string>{"parameters", "prepare", "start", "finish"}));
    ExpectClean(r);
}

// A host that gives up after Parameters (here: the user cancelled) leaves an
// engine connected; unloading the library ends it and removes the link.
TEST_F(HostLink, UnloadingTheLibraryEndsAConnectedEngine)
{
    const HostResult r = RunHost(dir, in, "on parameters return result=-128\n", {"--interactive"});
    EXPECT_EQ(r.result, -128);
    EXPECT_FALSE(r.has("selector prepare"));
    // Without a recorded engine, ExpectClean would have no process to look for and the test would
    // prove nothing.
    ASSERT_EQ(r.enginePids.size(), 1u);
    ExpectClean(r);
}

TEST_F(HostLink, AboutStartsAndStopsItsOwnEngine)
{
    const HostResult r = RunHost(dir, in, "", {"--about"});
    ASSERT_EQ(r.result, 0) << r.run.err.toStdString();
    EXPECT_EQ(r.enginePids.size(), 1u);
    EXPECT_TRUE(r.has("selector about"));
    ExpectClean(r);
}

// The filter library's log lines, switched on by ZORPA_RPC_LOG, land in the
// user's own state folder.
TEST_F(HostLink, LinkLogIsInTheUsersStateFolder)
{
    const QString state = dir.filePath("state");
    // Uses RunProgram directly because this test needs its own environment. XDG_STATE_HOME points
    // into the temporary folder, so the log of the user running the tests is left alone.
    ToolOptions options;
    options.environment.insert("XDG_STATE_HOME", state);
    options.environment.insert("ZORPA_RPC_LOG", "on");
    const ToolRun run = RunProgram(
        HostProbePath(), {FilterLibraryPath(), in, dir.filePath("o.pam"), "--about", "--fake-engine", "none"}, options);
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    QFile log(state + "/Zorpa/zorpa_rpc_log.txt");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.contains("[M]: Master: State_About : exit\n"));
    EXPECT_TRUE(text.contains("[M]: killing Thunk machine\n"));
    // None of the three bits may be set: a file with mode 0600 passes, one with 0644 fails because
    // group and others could read it.
    EXPECT_EQ(log.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup | QFileDevice::WriteOther), 0);
}

TEST_F(HostLink, SelectionMaskReachesTheEngine)
{
    const QString mask = dir.filePath("mask.pgm");
    std::string pgm = "P5\n150 70\n255\n";
    // 251 is prime and larger than the 70 rows, so no two rows are alike: column 0 holds 0, then
    // 150, then 300 % 251 = 49.
    for (int i = 0; i < 150 * 70; ++i)
        pgm += char(i % 251);
    WriteText(mask, pgm);
    // Rectangle 2 is the mask. The request covers rows 0 to 70 and columns 0 to 150, the whole
    // image, in its single plane 0. The echo follows in the same selector, so the ordinary image
    // transfer must still work after the mask was read.
    const HostResult r = RunHost(dir, in, "on start getrect 2 0 0 70 150 0 0\non start echo\n", {"--mask", mask});
    EXPECT_EQ(r.result, 0) << r.run.err.toStdString();
}

// With the layer's transparency locked the host keeps its alpha whatever the
// engine writes; otherwise the engine's alpha is taken.
TEST_F(HostLink, LockedTransparencyKeepsTheAlpha)
{
    const QString rgba = dir.filePath("rgba.pam");
    std::string pam = "P7\nWIDTH 40\nHEIGHT 30\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    // Every fourth sample is the alpha, fixed at 200. That differs from the 0x80 the engine
    // writes, so the output tells which side's alpha was kept.
    for (int i = 0; i < 40 * 30 * 4; ++i)
        pam += char(i % 4 == 3 ? 200 : i % 256);
    WriteText(rgba, pam);
    // Both passes write the same out.pam, so each one reads it before the next run starts.
    for (bool locked : {false, true}) {
        QStringList args;
        if (locked)
            args << "--lock-transparency";
        const HostResult r = RunHost(dir, rgba, "on start write\n", args);
        ASSERT_EQ(r.result, 0) << r.run.err.toStdString();
        const auto out = HostProbe::ReadImage(dir.filePath("out.pam").toStdString());
        // Fatal because data[3] below is the alpha of the first pixel only when there are four
        // channels.
        ASSERT_EQ(out.channels, 4);
        EXPECT_TRUE(out.alpha);
        EXPECT_EQ(out.data[0], 0x80);
        EXPECT_EQ(out.data[3], locked ? 200 : 0x80) << (locked ? "locked" : "free");
    }
}

TEST_F(HostLink, HostHandlesAreFilledAndReadBackThroughTheLink)
{
    // 9 MiB: three blocks each way.
    const HostResult r = RunHost(dir, in, "on start handle 9437184\non start handle 10\n");
    ASSERT_EQ(r.result, 0) << r.run.err.toStdString();
    EXPECT_TRUE(r.has("handle size=9437184 same=1"));
    EXPECT_TRUE(r.has("handle size=10 same=1"));
    EXPECT_EQ(r.run.err.indexOf("unknown handles"), -1) << r.run.err.toStdString();
}

// Progress is handed from the thread that serves the engine to the host's
// own thread.
TEST_F(HostLink, ProgressReachesTheHostOnItsThread)
{
    const HostResult r = RunHost(dir, in, "on start progress 3 10\non start progress 7 10\n");
    ASSERT_EQ(r.result, 0) << r.run.err.toStdString();
    // Only the last of the two reports is looked for; the text also names the thread on which the
    // host received it.
    EXPECT_NE(r.run.err.indexOf("progress 7/10 on the host thread"), -1) << r.run.err.toStdString();
}

TEST_F(HostLink, EngineReadsTheDocumentTitleProperty)
{
    const HostResult r = RunHost(dir, in, "on start property 8BIM titl\n");
    ASSERT_EQ(r.result, 0) << r.run.err.toStdString();
    // The title is the bare file name of the input image from SetUp, without its folder.
    EXPECT_TRUE(r.has("property titl error=0 text=in.ppm"));
}

TEST_F(HostLink, ErrorTextOfTheEngineReachesTheHost)
{
    const HostResult r = RunHost(dir, in, "on start return result=-128 error=Cancelled\n");
    // The result code and the text arrive separately: -128 as the filter's result, the message
    // through the host's error output.
    EXPECT_EQ(r.result, -128);
    EXPECT_NE(r.run.err.indexOf("filter error text: Cancelled"), -1) << r.run.err.toStdString();
    ExpectClean(r);
}

// The host's descriptor travels as INFO text that Boost's own reader takes
// back: one "z" per key, in the host's order.
TEST_F(HostLink, ParametersTravelAsInfoText)
{
    const QString preset = dir.filePath("p.txt");
    WriteText(preset, "Amount 40\n");
    const HostResult r =
        RunHost(dir, in, "on start readparams\n", {"--effect", "Vintage \"Sepia\"", "--preset", preset});
    ASSERT_EQ(r.result, 0) << r.run.err.toStdString();
    std::string text;
    for (const auto& l : r.transcript)
        if (l.rfind("params ", 0) == 0)
            text = l.substr(7);
    std::string unescaped;
    // The transcript keeps the whole text on one line with each newline written as backslash and
    // n. Only that pair is turned back; any other backslash stays, because the INFO reader needs
    // the ones that escape the quotes in the effect name.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            unescaped += '\n';
            ++i;
        } else {
            unescaped += text[i];
        }
    }
    boost::property_tree::ptree tree;
    std::istringstream s(unescaped);
    ASSERT_NO_THROW(boost::property_tree::read_info(s, tree)) << unescaped;
    std::vector<std::string> keys;
    // Each entry holds the key in "n", the type in "t" and the value in "v"; get throws when one
    // is missing, which also fails the test.
    for (const auto& z : tree) {
        EXPECT_EQ(z.first, "z");
        keys.push_back(z.second.get<std::string>("n"));
        EXPECT_EQ(z.second.get<std::string>("t"), "TEXT");
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"kAPm", "kAMp", "kASp"}));
    // The quotes in the effect name must survive the INFO escaping in both directions.
    EXPECT_EQ(tree.front().second.get<std::string>("v"), "Vintage \"Sepia\"");
    // The preset text ends in a newline and is expected in the prefixed base64 form, while the
    // effect name above travels as plain text.
    EXPECT_EQ(std::next(tree.begin())->second.get<std::string>("v"), "base64:QW1vdW50IDQwCg==");
}

TEST_F(HostLink, EngineWritesTheHostsDescriptor)
{
    const QString out = dir.filePath("descriptor.txt");
    // The backslashes are doubled, so the script receives the two characters backslash and n and
    // the whole INFO text fits on one script line. The second entry uses a key given as a number.
    const std::string text = "z\\n{\\n    n kAPm\\n    t TEXT\\n    v \"Old Photo\"\\n}\\n"
                             "z\\n{\\n    n 0x0000002A\\n    t long\\n    v 4294967295\\n}\\n";
    const HostResult r = RunHost(dir, in, "on start writeparams " + text + "\n", {"--descriptor-out", out});
    ASSERT_EQ(r.result, 0) << r.run.err.toStdString();
    EXPECT_TRUE(r.has("descriptor 1"));
    std::ifstream d(out.toStdString());
    std::stringstream all;
    all << d.rdbuf();
    // 4294967295 is 0xFFFFFFFF; stored in the host's signed 32-bit value, it reads back as -1.
    EXPECT_EQ(all.str(), "kAPm TEXT Old Photo\n0x0000002A long -1\n");
}

// A misbehaving engine: each script must end the call with an error, the
// host living on, the link removed and the engine gone.
struct FaultCase
{
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits only.
    const char* name;
    const char* script;
    const char* message; // part of the error the host shows, or ""
    // The default lets the cases that run the ordinary filter call leave this out; true adds
    // --about, so that the engine answers the About selector instead.
    bool about = false;
};

class EngineFaults : public HostLink, public ::testing::WithParamInterface<FaultCase>
{};

TEST_P(EngineFaults, EndInAnErrorResult)
{
    const FaultCase c = GetParam();
    QStringList args;
    if (c.about)
        args << "--about";
    const HostResult r = RunHost(dir, in, c.script, args, 20000);
    // A code of -1 stands for a host that crashed or ran into the 20 second limit. It is checked
    // first and is fatal, since the remaining checks make sense only for a host that ended by
    // itself.
    ASSERT_NE(r.run.code, -1) << "host crashed or hung: " << r.run.err.toStdString();
    EXPECT_EQ(r.run.code, 1);
    EXPECT_NE(r.result, 0);
    // Cases with an empty message only have to fail; no particular text is expected for them.
    if (*c.message) {
        EXPECT_NE(r.run.err.indexOf(c.message), -1) << r.run.err.toStdString();
    }
    ExpectClean(r);
}

// The numbers after "send" are the message code, the bytes sent and the size field, so "286 32 28"
// disagrees in its field while "286 16 32" is cut short. For rectangles the plane numbers include
// the last one: 10 x 10 pixels in planes 0 to 2 are 300 bytes, which does not fit the block size
// of 400. RectOutsideImage asks for row 80 of an image 70 rows high.
INSTANTIATE_TEST_SUITE_P(
    All, EngineFaults,
    ::testing::Values(
        FaultCase{"WrongDirectionCode", "on start send 5 8\n", "Synchronization error"},
        FaultCase{"UnknownRequest", "on start send 280 8\n", "Unexpected message ID = 280"},
        FaultCase{"RecordSizeField", "on start send 286 32 28\n", "invalid size"},
        FaultCase{"ShortRecord", "on start send 286 16 32\n", "small buffer"},
        FaultCase{"RectOutsideImage", "on start getrect 0 0 60 80 150 0 2\n", "outside the image"},
        FaultCase{"RectNegativeExtent", "on start getrect 0 10 20 10 5 0 2\n", "Bad rectangle request"},
        FaultCase{"RectPlaneBeyondImage", "on start getrect 0 0 0 10 10 0 5\n", "planes outside the image"},
        FaultCase{"SetRectOutsideImage", "on start setrect 1 140 0 10 160 0 2\n", "outside the image"},
        FaultCase{"SetRectOfInput", "on start setrect 0 0 0 10 10 0 2\n", "unexpected rect # 0"},
        FaultCase{"SetRectStreamTooLong", "on start setrect 1 0 0 10 10 0 2 400\n",
                  "expected 300 bytes of 300, block_size 400"},
        FaultCase{"InfoRootNotZ", "on start writeparams q\\n{\\n}\n", "i->first == \"z\""},
        FaultCase{"ReturnWithoutChanges", "on prepare return size=100\n", "S2M_Return of 100 bytes"},
        FaultCase{"InitedWrongSize", "inited size=20\n", "invalid size"},
        FaultCase{"InitedStrangerPid", "inited pid=1\n", ""}, FaultCase{"EngineLeavesSilently", "on start exit\n", ""},
        FaultCase{"AboutReplyWrongSize", "on about return size=24 sizefield=20\n", "invalid size", true},
        FaultCase{"AboutAnsweredWithChanges", "on about return size=392 sizefield=392\n", "392 bytes after About",
                  true},
        FaultCase{"AboutReplyTooLong", "on about return size=30\n", "30 bytes after About", true},
        FaultCase{"PluginTerminated", "on start send 316 0\n", "Plugin is not running anymore"},
        FaultCase{"StoreIntoAForeignHandle", "on start handle 16 4096\n", "has no memory"},
        FaultCase{"MaskWithoutSelection", "on start getrect 2 0 0 10 10 0 0\n", "no data to send"},
        FaultCase{"MaskOfSeveralPlanes", "on start getrect 2 0 0 10 10 0 1\n", "planes outside the image"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// An engine killed at any of its messages: the host gets an error within
// seconds, never a hang, and nothing of the link stays behind. The count
// here is small; scripts/plugin-kill-campaign.sh runs the long campaign.
TEST_F(HostLink, EngineKilledAtAnyMessage)
{
    // The fixed seed keeps the chosen points the same from one run of the test to the next.
    std::mt19937 random(20261219);
    // The run below makes the engine send 8 messages: the handshake, the
    // answers to Parameters and Prepare, the input request, the output request
    // and its one block, the answers to Start and Finish.
    std::uniform_int_distribution<int> at(1, 8);
    constexpr int kRuns = 16;
    std::vector<std::thread> runs;
    // Sized before any thread starts: each thread writes only its own element and the vector never
    // reallocates, so no lock is needed.
    std::vector<HostResult> results(kRuns);
    std::vector<int> points(kRuns);
    // Every run needs its own folder, because runs at the same time would overwrite each other's
    // output. All folders exist before the first thread starts, so the vector does not change
    // while threads read it.
    std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    for (int i = 0; i < kRuns; ++i) {
        // The first eight runs kill the engine at messages 1 to 8, each exactly once; the other
        // eight pick their point at random.
        points[size_t(i)] = i < 8 ? i + 1 : at(random);
        dirs.push_back(std::make_unique<QTemporaryDir>());
    }
    // A larger image makes the Start selector many messages long.
    const QString big = dir.filePath("big.ppm");
    WriteTestPpm(big, 300, 400);
    for (int i = 0; i < kRuns; ++i) {
        // i is captured by value because the loop has moved on by the time the thread reads it.
        // The rest is captured by reference and stays valid since all threads are joined in this
        // function.
        runs.emplace_back([&, i] {
            const std::string script = "die-at " + std::to_string(points[size_t(i)]) + "\non start invert\n";
            results[size_t(i)] = RunHost(*dirs[size_t(i)], big, script, {"--interactive"}, 5000);
        });
    }
    // The joins come before any ASSERT: a fatal check returns from the test, and destroying a
    // thread that is still joinable would end the whole test program.
    for (auto& t : runs)
        t.join();
    for (int i = 0; i < kRuns; ++i) {
        const HostResult& r = results[size_t(i)];
        // Adds the kill point to every failure below, including those reported inside ExpectClean.
        SCOPED_TRACE("die-at " + std::to_string(points[size_t(i)]));
        ASSERT_NE(r.run.code, -1) << "no answer within 5 s";
        EXPECT_NE(r.result, 0);
        ExpectClean(r);
    }
}

} // namespace

namespace {

// Random misbehaviour, from a fixed seed: messages of any code and size with
// any size field, rectangles anywhere, parameter texts of random bytes.
std::string RandomScript(std::mt19937& random)
{
    const char* selectors[] = {"parameters", "prepare", "start"};
    // The ranges reach past what is valid on both sides: coordinates from -40 to 200 lie around an
    // image of 150 x 70, and planes go up to 6. Text bytes start at 1, so no zero cuts the script
    // short.
    std::uniform_int_distribution<int> pick(0, 5), code(-2, 330), coord(-40, 200), plane(0, 6), byte(1, 126);
    const uint32_t sizes[] = {0, 1, 3, 4, 8, 16, 24, 32, 40, 268, 296, 392, 600, 0x400000, 0x400001, 0xFFFFFFFF};
    std::uniform_int_distribution<size_t> size(0, std::size(sizes) - 1);
    std::string script;
    // pick gives 0 to 5, so the remainder adds 0 to 2 and a script has one to three lines.
    const int lines = 1 + pick(random) % 3;
    for (int i = 0; i < lines; ++i) {
        script += std::string("on ") + selectors[pick(random) % 3] + " ";
        // Two of the six values lead to "send", so raw messages are twice as likely as each of the
        // other commands.
        switch (pick(random)) {
        case 0:
        case 1:
            script += "send " + std::to_string(code(random)) + " " + std::to_string(sizes[size(random)]) + " " +
                      std::to_string(sizes[size(random)]);
            break;
        case 2:
            // Gives rectangle numbers 0 to 3; the other scripts here use only 0 to 2, so 3 tries
            // one more.
            script += "getrect " + std::to_string(plane(random) % 4);
            for (int k = 0; k < 4; ++k)
                script += " " + std::to_string(coord(random));
            script += " " + std::to_string(plane(random)) + " " + std::to_string(plane(random));
            break;
        case 3:
            script += "setrect " + std::to_string(plane(random) % 3);
            for (int k = 0; k < 4; ++k)
                script += " " + std::to_string(coord(random));
            // The last number is the block size. Adding 40 to the coordinate gives 0 to 240, so it
            // can be zero but not negative.
            script += " " + std::to_string(plane(random)) + " " + std::to_string(plane(random)) + " " +
                      std::to_string(coord(random) + 40);
            break;
        case 4: {
            script += "writeparams ";
            // The text is 0 to 35 bytes long, in steps of seven, so an empty one is tried too.
            const int n = pick(random) * 7;
            for (int k = 0; k < n; ++k) {
                const char c = char(byte(random));
                // A newline would end the script line early and turn the rest into a command of
                // its own; '#' is replaced along with it.
                script += c == '#' || c == '\n' ? 'z' : c;
            }
            break;
        }
        default:
            script += "return size=" + std::to_string(sizes[size(random)]) +
                      " sizefield=" + std::to_string(sizes[size(random)]);
            break;
        }
        script += "\n";
    }
    return script;
}

} // namespace

TEST_F(HostLink, RandomMisbehaviourNeverBreaksTheHost)
{
    std::mt19937 random(32);
    constexpr int kRuns = 32;
    std::vector<std::string> scripts;
    std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    for (int i = 0; i < kRuns; ++i) {
        // All scripts are drawn here, before any thread starts: the generator must not be shared
        // between threads, and this way the scripts do not depend on scheduling.
        scripts.push_back(RandomScript(random));
        dirs.push_back(std::make_unique<QTemporaryDir>());
    }
    std::vector<HostResult> results(kRuns);
    // Eight hosts run at a time, and a batch is joined before the next begins. The inner loop goes
    // to batch + 8 without looking at kRuns, so kRuns has to stay a multiple of eight.
    for (int batch = 0; batch < kRuns; batch += 8) {
        std::vector<std::thread> runs;
        for (int i = batch; i < batch + 8; ++i)
            runs.emplace_back([&, i] {
                results[size_t(i)] = RunHost(*dirs[size_t(i)], in, scripts[size_t(i)], {"--interactive"}, 20000);
            });
        for (auto& t : runs)
            t.join();
    }
    for (int i = 0; i < kRuns; ++i) {
        const HostResult& r = results[size_t(i)];
        // Prints the script with any failure, so that the case can be run again on its own.
        SCOPED_TRACE(scripts[size_t(i)]);
        // A random script may happen to be valid, so success is accepted as well as an error; any
        // other code means that the host crashed or hung.
        ASSERT_TRUE(r.run.code == 0 || r.run.code == 1) << "host code " << r.run.code << "\n"
                                                        << r.run.err.toStdString();
        // The exit code and the reported result must agree: 0 with result 0, 1 with any other
        // result.
        EXPECT_EQ(r.run.code == 0, r.result == 0);
        ExpectClean(r);
    }
}
