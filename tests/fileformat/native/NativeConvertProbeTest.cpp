// Native documents converted by imgprobe convert --layers: the shapes, text
// and effects a .zorpa holds come back from it as their own kinds, so the
// SVG and PSD written from the loaded document hold them (and not empty
// raster layers in their place).
#include "common/TestPaths.h"
#include "common/ToolRun.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Drives the imgprobe program as a separate process: files are written to a temporary folder,
// converted in steps, and each result is judged by its text output or by the bytes of the SVG
// written. RunProbe starts the program and the test stops at the first failed run, because the
// next step reads the file that run should have written.
QString Probe() { return ZorpaTest::BinaryDir() + QStringLiteral("/tests/tools/imgprobe/imgprobe"); }

ZorpaTest::ToolRun RunProbe(const QStringList& args)
{
    ZorpaTest::ToolOptions o;
    // The offscreen platform lets the Qt program start on a machine without a display.
    o.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return ZorpaTest::RunProgram(Probe(), QStringList{"--all-formats"} + args, o);
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    // A file that can't be opened gives empty bytes, so the contains() checks on it fail instead
    // of passing by accident.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(NativeConvertProbe, ShapesTextAndEffectsComeBackFromTheNativeFile)
{
    QTemporaryDir dir;
    const QString in = dir.filePath("in.svg"), mid = dir.filePath("mid.zorpa"), back = dir.filePath("back.svg"),
                  backPsd = dir.filePath("back.psd");
    {
        QFile f(in);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"150\"><rect x=\"20\" y=\"20\" "
                "width=\"100\" height=\"60\" fill=\"#2050c0\"/></svg>");
    }
    ZorpaTest::ToolRun r = RunProbe({"convert", "--layers", in, mid});
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    r = RunProbe({"convert", "--layers", mid, back});
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    const QByteArray svg = ReadAll(back);
    // The match is on exact text: attributes come back in alphabetical order, not in the order of
    // the source above.
    EXPECT_TRUE(svg.contains("<rect fill=\"#2050c0\" height=\"60\" width=\"100\" x=\"20\" y=\"20\"/>"))
        << svg.toStdString();
    r = RunProbe({"convert", "--layers", mid, backPsd});
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    r = RunProbe({"layers", "--editable", backPsd});
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    // The shape still starts at 20,20, as the rect drawn in in.svg did.
    EXPECT_TRUE(r.out.startsWith("shapes ") && r.out.contains("bounds=20,20,")) << r.out.toStdString();

    // A text and a shape with a drop shadow over a picture.
    const QString t = dir.filePath("t.zorpa"), tPsd = dir.filePath("t.psd"), tSvg = dir.filePath("t.svg"),
                  a = dir.filePath("a.pam");
    r = RunProbe({"composite", "--size", "64x48", t, "text:Hi,size=20,x=5,y=10",
                  "shape:M 5 5 L 40 5 L 40 30 Z,fill=#00ff00,effect=DropShadow"});
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    r = RunProbe({"convert", "--layers", t, tPsd});
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    r = RunProbe({"layers", "--editable", tPsd});
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    const QStringList lines = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
    // Exactly two lines are needed before lines[0] and lines[1] may be read. The shape was given
    // after the text, yet it is listed first.
    ASSERT_EQ(lines.size(), 2) << r.out.toStdString();
    EXPECT_TRUE(lines[0].startsWith("shapes ") && lines[0].contains("effects=DropShadow")) << r.out.toStdString();
    EXPECT_TRUE(lines[1].startsWith("text ")) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains("bounds=-")) << r.out.toStdString();
    r = RunProbe({"convert", "--layers", t, tSvg});
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    const QByteArray tsvg = ReadAll(tSvg);
    EXPECT_TRUE(tsvg.contains("<polygon") && tsvg.contains("<text")) << tsvg.toStdString();
}

} // namespace
