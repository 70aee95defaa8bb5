// A pipe where a file is expected does not make imgprobe wait: an SVG whose
// image links a pipe beside it decodes without the picture, and the probe's
// own readers (pack list, native-dump) refuse a pipe with a message. A probe
// that waits is killed after a while and fails the case.
#include "common/TestPaths.h"
#include "common/ToolRun.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QString Probe() { return ZorpaTest::BinaryDir() + QStringLiteral("/tests/tools/imgprobe/imgprobe"); }

} // namespace

TEST(SvgProbeFifo, CommandsRefuseAPipeWithoutWaiting)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pipe = dir.filePath("img.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString svg = dir.filePath("linked.svg");
    {
        QFile f(svg);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"20\" "
                "height=\"20\"><image width=\"10\" height=\"10\" xlink:href=\"img.png\"/>"
                "<rect x=\"12\" width=\"5\" height=\"5\" fill=\"red\"/></svg>");
    }
    struct Row
    {
        const char* name;
        QStringList args;
        int code;
        const char* message; // part of standard error; "" for none
    } rows[] = {
        {"decode of an SVG linking a pipe", {"--all-formats", "decode", svg, dir.filePath("out.pam")}, 0, ""},
        {"pack list", {"pack", "list", pipe}, 1, "pipe, device or socket"},
        {"native-dump", {"native-dump", pipe}, 1, "pipe, device or socket"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ZorpaTest::ToolOptions options;
        options.timeoutMs = 30000;
        const ZorpaTest::ToolRun run = ZorpaTest::RunProgram(Probe(), r.args, options);
        ASSERT_NE(run.code, -1) << "imgprobe did not finish: it waits on the pipe";
        EXPECT_EQ(run.code, r.code) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(r.message)) << run.err.toStdString();
    }
    EXPECT_TRUE(QFile::exists(dir.filePath("out.pam")));
}
