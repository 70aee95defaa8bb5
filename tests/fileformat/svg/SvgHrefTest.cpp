// Elements that carry both "href" and "xlink:href" follow "href", as SVG 2
// says and rsvg-convert does: each case links red through "href" and blue
// through "xlink:href", and both our composite and rsvg-convert's drawing
// of the file must be red.
#include "fileformat/svg/FileFormatSVG.h"
#include "SvgTestSupport.h"

#include "common/TestPaths.h"
#include "common/ToolRun.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

namespace {

// Gives a null image when the reader yields no document, so the caller must test isNull() before
// it reads a size or a pixel.
QImage Composite(const QByteArray& text, QString& error)
{
    const DocumentPtr doc = SvgTest::ReadSvgText(text, &error);
    return doc ? SvgTest::CompositeOf(doc) : QImage();
}

// The picture travels inside the SVG text, so neither renderer has to find a linked file. One flat
// colour keeps the centre pixel the same however 4x4 is scaled up to 20x20.
QByteArray PngDataUri(QRgb colour)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return "data:image/png;base64," + png.toBase64();
}

// Both namespaces must be declared: without xmlns:xlink the prefix in "xlink:href" is unbound. The
// 20x20 size is the one the test asserts for both drawings.
QByteArray Svg(const QByteArray& body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"20\" "
           "height=\"20\">" +
           body + "</svg>";
}

// Inside "defs" neither square is drawn by itself, so the colour on the canvas comes only from the
// one that "use" picks.
const char* const kTwoRects = "<defs><rect id=\"red\" width=\"20\" height=\"20\" fill=\"#ff0000\"/>"
                              "<rect id=\"blue\" width=\"20\" height=\"20\" fill=\"#0000ff\"/></defs>";

struct Case
{
    const char* name;
    QByteArray svg;
};

std::vector<Case> Cases()
{
    // The two "use" rows differ only in attribute order: a reader that kept the last link written
    // would draw blue in the first, one that kept the first written would draw blue in the second.
    // The gradient "g" has no stops of its own, so its colour shows which link was followed.
    return {
        {"use", Svg(QByteArray(kTwoRects) + "<use href=\"#red\" xlink:href=\"#blue\"/>")},
        {"use, xlink:href written first", Svg(QByteArray(kTwoRects) + "<use xlink:href=\"#blue\" href=\"#red\"/>")},
        {"gradient", Svg("<defs><linearGradient id=\"red\"><stop offset=\"0\" stop-color=\"#ff0000\"/>"
                         "<stop offset=\"1\" stop-color=\"#ff0000\"/></linearGradient>"
                         "<linearGradient id=\"blue\"><stop offset=\"0\" stop-color=\"#0000ff\"/>"
                         "<stop offset=\"1\" stop-color=\"#0000ff\"/></linearGradient>"
                         "<linearGradient id=\"g\" href=\"#red\" xlink:href=\"#blue\"/></defs>"
                         "<rect width=\"20\" height=\"20\" fill=\"url(#g)\"/>")},
        {"image", Svg("<image width=\"20\" height=\"20\" preserveAspectRatio=\"none\" href=\"" +
                      PngDataUri(qRgb(255, 0, 0)) + "\" xlink:href=\"" + PngDataUri(qRgb(0, 0, 255)) + "\"/>")},
    };
}

} // namespace

TEST(SvgHref, HrefWinsOverXlinkHrefAsInRsvg)
{
    const QString rsvg = ZorpaTest::FindTool("rsvg-convert");
    ASSERT_FALSE(rsvg.isEmpty()) << "rsvg-convert is missing (librsvg2-bin, scripts/install-deps.sh)";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    int n = 0;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const QString path = tmp.filePath(QStringLiteral("case%1.svg").arg(++n));
        {
            // The inner scope destroys the QFile, which flushes and closes it before rsvg-convert
            // opens the path.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.svg);
        }
        const QString png = path + QStringLiteral(".png");
        const ZorpaTest::ToolRun run = ZorpaTest::RunProgram(rsvg, {"-w", "20", "-h", "20", "-o", png, path});
        ASSERT_TRUE(run.ok()) << run.err.toStdString();
        // If the PNG can't be loaded the image stays null, and the size check below stops the test
        // before pixel() is called.
        const QImage theirs = QImage(png).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(theirs.size(), QSize(20, 20));
        // qRgb sets alpha to 255, so the pixel must be opaque as well as red.
        EXPECT_EQ(theirs.pixel(10, 10), qRgb(255, 0, 0)) << "rsvg-convert takes the other link";

        QString error;
        const QImage ours = Composite(c.svg, error);
        ASSERT_FALSE(ours.isNull()) << error.toStdString();
        ASSERT_EQ(ours.size(), QSize(20, 20));
        EXPECT_EQ(ours.pixel(10, 10), theirs.pixel(10, 10));
    }
}
