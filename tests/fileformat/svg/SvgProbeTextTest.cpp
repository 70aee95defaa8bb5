// imgprobe and SVG text: the flat convert of a file with text writes every
// target format without a display (the text drawn as rsvg-convert draws
// it), and every command that opens the file (convert, decode, layers) says
// the load's hints as the window does.
#include "fileformat/svg/SvgNotDrawn.h"

#include "SvgTestSupport.h"
#include "common/TestPaths.h"
#include "common/ToolRun.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Zorpa::Document::FileFormat;

namespace {

const QByteArray kText =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"200\" "
    "height=\"80\" viewBox=\"0 0 200 80\"><text x=\"10\" y=\"50\" font-family=\"DejaVu Sans\" font-size=\"30\" "
    "fill=\"#036\">Text <tspan fill=\"#c00\">runs</tspan></text>"
    "<image width=\"3\" height=\"3\" xlink:href=\"/etc/hosts\"/></svg>";

QString Probe() { return ZorpaTest::BinaryDir() + QStringLiteral("/tests/tools/imgprobe/imgprobe"); }

// An environment that names a window system which is not there: the probe
// must need none.
ZorpaTest::ToolOptions NoDisplay()
{
    ZorpaTest::ToolOptions o;
    o.environment.remove(QStringLiteral("DISPLAY"));
    o.environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    o.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return o;
}

} // namespace

// The flat convert lays the text out into every target format (it used to
// abort for want of fonts), as rsvg-convert draws it, and says the hints.
TEST(SvgProbeText, FlatConvertDrawsTextIntoEveryFormat)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath("text.svg");
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kText);
    }
    const QImage theirs = SvgTest::RsvgDrawing(kText, dir.path());
    ASSERT_FALSE(theirs.isNull());
    const QString skipped = "warning: " + source + " links to pictures that were not read: '/etc/hosts'";
    for (const char* ext : {"png", "tif", "webp", "bmp", "tga", "jpg", "psd"}) {
        SCOPED_TRACE(ext);
        const QString target = dir.filePath(QStringLiteral("out.") + ext);
        const ZorpaTest::ToolRun r =
            ZorpaTest::RunProgram(Probe(), {"--all-formats", "convert", source, target}, NoDisplay());
        ASSERT_TRUE(r.ok()) << r.err.toStdString();
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(skipped)) << r.err.toStdString();
        if (QByteArray(ext) != "png")
            continue;
        const QImage ours = QImage(target).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(ours.size(), theirs.size());
        EXPECT_LT(SvgTest::PixelsApart(ours, theirs, 48), ours.width() * ours.height() / 50);
    }
}

// decode, layers and both converts say the not-drawn parts and the links
// not read, in the window's words, once each.
TEST(SvgProbeText, EveryCommandSaysTheLoadHints)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath("spaced.svg");
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray text = kText;
        text.replace("</svg>", "<rect x=\"2\" y=\"2\" width=\"60\" height=\"10\" fill=\"none\" stroke=\"#000\" "
                               "stroke-width=\"1.5\"/></svg>");
        f.write(text);
    }
    const QString notDrawn = "warning: " + source +
                             " holds parts that the program does not draw: " + SvgDrawnOtherwiseName(kSvgStrokeWidths);
    const QString skipped = "warning: " + source + " links to pictures that were not read: '/etc/hosts'";
    const struct
    {
        const char* name;
        QStringList args;
    } commands[] = {
        {"decode", {"--all-formats", "decode", source, dir.filePath("out.pam")}},
        {"layers", {"--all-formats", "layers", source}},
        {"flat convert", {"--all-formats", "convert", source, dir.filePath("out.png")}},
        {"layered convert", {"--all-formats", "convert", "--layers", source, dir.filePath("out.svg")}},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        const ZorpaTest::ToolRun r = ZorpaTest::RunProgram(Probe(), c.args, NoDisplay());
        ASSERT_TRUE(r.ok()) << r.err.toStdString();
        const QString err = QString::fromUtf8(r.err);
        EXPECT_EQ(err.count(notDrawn), 1) << r.err.toStdString();
        EXPECT_EQ(err.count(skipped), 1) << r.err.toStdString();
    }
}

// Outline text is drawn as the file says; a layered save into PSD or the
// native format, which keep a text layer's fill alone, names the outlines
// before it writes; an SVG save, which keeps them, does not.
TEST(SvgProbeText, OutlinesAreNamedBeforeASaveThatLosesThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath("outline.svg");
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"80\"><text x=\"10\" y=\"60\" "
                "font-family=\"DejaVu Sans\" font-size=\"50\" fill=\"none\" stroke=\"#c00\">Out</text></svg>");
    }
    const QString named = "warning: Drawn as the source SVG file says, but only an SVG file keeps: " +
                          SvgDrawnOtherwiseName(kSvgTextOutlines);
    for (const char* ext : {"psd", "zorpa", "svg"}) {
        SCOPED_TRACE(ext);
        const ZorpaTest::ToolRun r = ZorpaTest::RunProgram(
            Probe(), {"--all-formats", "convert", "--layers", source, dir.filePath(QStringLiteral("out.") + ext)},
            NoDisplay());
        ASSERT_TRUE(r.ok()) << r.err.toStdString();
        EXPECT_EQ(QString::fromUtf8(r.err).contains(named), QByteArray(ext) != "svg") << r.err.toStdString();
        // Nothing is named at the open: the outline is drawn.
        EXPECT_FALSE(QString::fromUtf8(r.err).contains("does not draw")) << r.err.toStdString();
    }
}
