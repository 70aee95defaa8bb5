// The test tool's editor command drives the real window from a script: the
// main road with a painted and undone stroke, saves in three formats, a batch,
// a cancel answered with the question and a failing command.
#include "UiProbeRun.h"
#include "common/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using ZorpaTest::ProbeRun;

// Runs with the default environment and deadline. The script is written to script.txt in dir, so a
// second run in the same folder replaces the first one's script.
ProbeRun RunProbe(const QString& script, const QString& dir) { return ZorpaTest::RunUiProbe(script, dir); }

// Gives the tool's exit code, -1 when the tool is not found, and -2 when it does not start or is
// not done within 60 seconds. Callers pass over a check only on -1, so a tool that hangs still
// fails the test.
int Tool(const QString& name, const QStringList& args)
{
    const QString exe = ZorpaTest::FindTool(name);
    if (exe.isEmpty())
        return -1;
    QProcess p;
    p.start(exe, args);
    return p.waitForFinished(60000) ? p.exitCode() : -2;
}

} // namespace

TEST(UiProbeEditor, MainRoadScript)
{
    QTemporaryDir dir;
    const QString photo = ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg";
    // The 23 commands are counted from 0 below, which puts "set nosuchkey 1" at 18. The commands
    // after it show that the script goes on past an error. The answer stands before close because
    // it has to be ready when the question comes up.
    const QString script = QString("open %1\n"
                                   "effect Channel Mixer\n"
                                   "set matrix1 0.5;0.5;0;0\n"
                                   "run\n"
                                   "save %2/mixer.png\n"
                                   "effect Classic\n"
                                   "preset Baroque\n"
                                   "run\n"
                                   "effect Page Curl\n"
                                   "preset #3\n"
                                   "run\n"
                                   "save %2/curl.jpg\n"
                                   "effect Glitch\n"
                                   "stroke 10,10 100,100 25\n"
                                   "undo\n"
                                   "stroke 20,50 120,50 30\n"
                                   "run\n"
                                   "save %2/glitch.webp\n"
                                   "set nosuchkey 1\n"
                                   "set apCoefShifts 0.5\n"
                                   "run\n"
                                   "answer dontsave\n"
                                   "close\n")
                               .arg(photo, dir.path());
    const ProbeRun r = RunProbe(script, dir.path());
    REQUIRE_FINISHED_PROBE(r);
    // Keeps the one closing line of each command, so that a result's index is its command's index;
    // messages and other printed lines would shift it.
    QStringList results;
    for (const QString& l : r.lines)
        if (l == "ok" || l.startsWith("error: "))
            results << l;
    ASSERT_EQ(results.size(), 23) << r.lines.join("\n").toStdString();
    for (int i = 0; i < results.size(); ++i)
        EXPECT_EQ(results[i], i == 18 ? "error: unknown parameter nosuchkey" : "ok") << i;
    // One refused command is enough for exit code 1, although the commands after it succeed.
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.lines.contains("message: Do you want to save the changes? (hopper.jpg)"))
        << r.lines.join("\n").toStdString();
    // The first call finds out whether the tool is there, the second judges the file. On a machine
    // without pngcheck the check is left out; -2 enters the branch and fails it. The JPEG and WebP
    // files are checked the same way, their decoded pictures thrown away.
    if (Tool("pngcheck", {"-q", dir.filePath("mixer.png")}) != -1) {
        EXPECT_EQ(Tool("pngcheck", {"-q", dir.filePath("mixer.png")}), 0);
    }
    if (Tool("djpeg", {"-outfile", "/dev/null", dir.filePath("curl.jpg")}) != -1) {
        EXPECT_EQ(Tool("djpeg", {"-outfile", "/dev/null", dir.filePath("curl.jpg")}), 0);
    }
    if (Tool("dwebp", {dir.filePath("glitch.webp"), "-o", "/dev/null"}) != -1) {
        EXPECT_EQ(Tool("dwebp", {dir.filePath("glitch.webp"), "-o", "/dev/null"}), 0);
    }
}

TEST(UiProbeEditor, BatchAndPresetFilesFromAScript)
{
    QTemporaryDir dir;
    // Only src/sub and dst are made here; dst/sub has to come from the batch itself.
    QDir().mkpath(dir.filePath("src/sub"));
    QDir().mkpath(dir.filePath("dst"));
    ASSERT_TRUE(QFile::copy(ZorpaTest::CorpusDir() + "/pngsuite/png/basn2c08.png", dir.filePath("src/a.png")));
    ASSERT_TRUE(QFile::copy(ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg", dir.filePath("src/sub/b.jpg")));
    // The batch runs with the Warm preset and one parameter changed after it. In the name pattern
    // [N] becomes the source's name without its extension: src/a.png gives dst/a_warm.png, and
    // src/sub/b.jpg gives dst/sub/b_warm.png, keeping its subfolder.
    const QString script = QString("effect Two Keys\n"
                                   "preset Warm\n"
                                   "set twoKeys_Black 10/40/80\n"
                                   "batch %1/src %1/dst [N]_warm 4 recursive\n"
                                   "export-presets %1/none.arts\n"
                                   "import-presets %1/missing.arts\n")
                               .arg(dir.path());
    const ProbeRun r = RunProbe(script, dir.path());
    REQUIRE_FINISHED_PROBE(r);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("dst/a_warm.png"))) << r.lines.join("\n").toStdString();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("dst/sub/b_warm.png")));
    EXPECT_FALSE(QImage(dir.filePath("dst/sub/b_warm.png")).isNull());
    // No user presets: an empty export still writes a valid file; the
    // missing import reports its file.
    EXPECT_EQ(r.code, 1);
    // The import is the last command and nothing creates missing.arts, so its error closes the
    // output. The message about opening the file is looked for anywhere in the lines, as its place
    // is not part of the check.
    EXPECT_TRUE(r.lines.last().startsWith("error: cannot import")) << r.lines.join("\n").toStdString();
    bool openingMessage = false;
    for (const QString& l : r.lines)
        openingMessage = openingMessage || l.startsWith("message: Error opening ");
    EXPECT_TRUE(openingMessage);
}

TEST(UiProbeEditor, TextureEffectBatchWithItsEmptyDefaultPresetUsesTheLibrary)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("src"));
    QDir().mkpath(dir.filePath("dst"));
    ASSERT_TRUE(QFile::copy(ZorpaTest::CorpusDir() + "/pngsuite/png/basn2c08.png", dir.filePath("src/a.png")));
    const ProbeRun r =
        RunProbe(QString("effect Texture\npreset Default\nbatch %1/src %1/dst [N]_t 0\n").arg(dir.path()), dir.path());
    REQUIRE_FINISHED_PROBE(r);
    // Exit code 0 means that no command failed, the choice of the Default preset included.
    EXPECT_EQ(r.code, 0) << r.lines.join("\n").toStdString();
    const QImage out(dir.filePath("dst/a_t.png"));
    // Fatal, because a null image also differs from the source and would let the comparison below
    // pass without any output.
    ASSERT_FALSE(out.isNull()) << r.lines.join("\n").toStdString();
    // Both sides are brought to one format first: QImage treats pictures of different formats as
    // unequal, so an unchanged picture merely stored in another format would otherwise count as
    // textured.
    EXPECT_FALSE(out.convertToFormat(QImage::Format_RGB32) ==
                 QImage(dir.filePath("src/a.png")).convertToFormat(QImage::Format_RGB32));
}
