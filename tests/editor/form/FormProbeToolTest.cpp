// uiprobe's form commands from outside: the tree dump lists every object of
// the form file once, the texts agree with the in-process lookups, shots are
// PNG files of the window, and bad arguments are refused with exit code 1.
#include "editor/form/FormInspect.h"

#include "common/TestPaths.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Runs the uiprobe executable as a child process and judges it by its exit code, its two output
// streams and the files it writes. A test passes its arguments to Probe, which puts "form" in
// front of them, waits for the child and hands back a ProbeRun. The tree test then pairs the
// printed lines with the objects that FormInspect reports inside the test process, so both must
// keep the same order. The tests share no state, and pictures go to a temporary directory that is
// removed afterwards.
struct ProbeRun
{
    // Stays -1 when the tool is missing, cannot start or runs out of time. The tests expect 0 or
    // 1, so none of these cases can pass for a result.
    int code = -1;
    QString out, err;
};

ProbeRun Probe(const QStringList& args)
{
    const QString tool = ZorpaTest::BinaryDir() + "/tests/tools/uiprobe/uiprobe";
    ProbeRun r;
    if (!QFile::exists(tool))
        return r;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With the offscreen platform the child can create widgets on a machine without a display. The
    // rest of the environment is passed on as it is.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(tool, QStringList{"form"} + args);
    // The limit is two minutes. False also comes back when the process never started.
    if (!p.waitForFinished(120000))
        return r;
    r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

TEST(FormProbeTool, TreeListsEveryDeclaredObjectOnce)
{
    const ProbeRun r = Probe({"tree", "--page", "page_Holes", "--size", "1280x1024"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    // Taking the header off makes lines[i] belong to declared[i]; left in, every pair would be
    // shifted by one.
    EXPECT_EQ(lines.takeFirst(), FormInspect::DumpHeader());
    const auto declared = FormInspect::DeclaredObjects();
    // This has to stop the test, because the loop below indexes lines by the positions of
    // declared.
    ASSERT_EQ(size_t(lines.size()), declared.size());
    QHash<QString, QStringList> byName;
    for (size_t i = 0; i < declared.size(); ++i) {
        // Empty columns must be kept here, unlike in the split into lines: an object without text
        // would otherwise have fewer than 17 fields and its later columns would move.
        const QStringList f = lines[int(i)].split('\t');
        ASSERT_EQ(f.size(), 17) << lines[int(i)].toStdString();
        EXPECT_EQ(f[0], declared[i].name);
        byName.insert(f[0], f);
    }
    // the page asked for is shown, the others are not; the panel is 300 wide
    EXPECT_EQ(byName["page_Holes"][7], "1");
    // A name that is not in the hash yields an empty list, and indexing that is out of range, so
    // an object renamed in the form must be renamed here too.
    EXPECT_EQ(byName["page_Glitch"][7], "0");
    EXPECT_EQ(byName["frameRight"][5], "300");
    EXPECT_EQ(byName["cbIcoItem4"][5], "225");
    EXPECT_EQ(byName["cbIcoItem4"][6], "204");
    // The last three of the 17 columns are text, tool tip and status tip, at indexes 14, 15 and
    // 16.
    EXPECT_EQ(byName["lbFramesPacks"][14], "Frames Packs");
    EXPECT_EQ(byName["btnShowStroke"][9], "1");
    EXPECT_EQ(byName["btnHoleFrameLike"][15], "Put to favorites");
}

TEST(FormProbeTool, TextsAreTheLookupsOfRetranslate)
{
    const ProbeRun r = Probe({"texts"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    EXPECT_GT(lines.size(), 450);
    for (const QString& l : lines)
        EXPECT_TRUE(l.startsWith("PluginUIClass\t")) << l.toStdString();
    EXPECT_TRUE(lines.contains("PluginUIClass\tPen Size_HINT\tpage Focus"));
    EXPECT_TRUE(lines.contains("PluginUIClass\tRandom Shape\tButton"));
    // A line is context, source and disambiguation, and contains() compares whole lines. The
    // closing tab stands for the empty disambiguation; without it this check could never fail.
    EXPECT_FALSE(lines.contains("PluginUIClass\t< Hide Params >\t"));
}

TEST(FormProbeTool, ShotsArePicturesOfTheWindow)
{
    QTemporaryDir dir;
    const QString one = dir.filePath("classic.png");
    ProbeRun r = Probe({"shot", "page_Classic", one, "--size", "800x700"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // A missing or undecodable file gives a null image of size 0x0, so the size check covers those
    // cases as well.
    QImage image(one);
    EXPECT_EQ(image.size(), QSize(800, 700));
    r = Probe({"shot", "all", dir.filePath("all")});
    // 20 pages give one picture and three give two, so 20 + 3 * 2 = 26.
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // 23 pages, the three with tab widgets once per tab
    EXPECT_EQ(QDir(dir.filePath("all")).entryList({"*.png"}).size(), 26);
    // 19 is the page's index in the stack, counted from zero, not its effect type id, which is 21.
    EXPECT_TRUE(QFile::exists(dir.filePath("all/19_page_Partout_subTabPartout.png")));
}

TEST(FormProbeTool, BadArgumentsAreRefused)
{
    const QStringList bad[] = {
        {"tree", "--size", "0x10"},
        {"tree", "--size", "wide"},
        {"tree", "--scale", "9"},
        {"tree", "--page", "page_None"},
        {"tree", "--colour"},
        {"shot", "page_Classic"},
        {"shot", "page_None", "x.png"},
        {"texts", "extra"},
        {"frobnicate"},
        {"shot", "page_Classic", "/proc/no/such/dir/x.png"},
    };
    for (const QStringList& args : bad) {
        const ProbeRun r = Probe(args);
        // Exactly 1 is required, not just non-zero, so the -1 of a tool that did not run is not
        // taken for a refusal.
        EXPECT_EQ(r.code, 1) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("uiprobe: ")) << args.join(' ').toStdString();
    }
}

} // namespace
