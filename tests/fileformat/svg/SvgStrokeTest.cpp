// Strokes of SVG shapes drawn as rsvg-convert draws them, in particular
// those thinner than a pixel: each case is drawn by our reader and
// composite and by rsvg-convert at the same size, both laid on white, and
// the ink of the two (how much darker than white the picture is, summed)
// must agree, as must the pixels, on average. A stroke under half a pixel
// that is left out, or one under a pixel that is drawn at full strength,
// shows as too little or too much ink. Stroke widths and other lengths in
// font units draw as the same lengths in pixels.
#include "SvgTestSupport.h"

#include "common/TestPaths.h"
#include "common/ToolRun.h"
#include "core/JobsPool.h"
#include "datastorage/PlaneTransfer.h"
#include "document/LayerGroup.h"
#include "document/LayerVisitor.h"
#include "document/textshapes/ShapesLayer.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

QByteArray Svg(const QByteArray& body, const QByteArray& size = "width=\"48\" height=\"48\"")
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + size + ">" + body + "</svg>";
}

// The picture laid on white.
QImage OnWhite(const QImage& image)
{
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, image);
    p.end();
    return out;
}

struct Comparison
{
    double oursInk = 0;   // sum over the pixels of 255 - the mean of R, G, B, in levels
    double theirsInk = 0; // the same of rsvg-convert's picture
    double meanDiff = 0;  // mean absolute difference of the samples, in levels
};

Comparison Compare(const QImage& oursImage, const QImage& theirsImage)
{
    const QImage ours = OnWhite(oursImage), theirs = OnWhite(theirsImage);
    Comparison c;
    double diff = 0;
    for (int y = 0; y < ours.height(); ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(ours.constScanLine(y));
        const QRgb* b = reinterpret_cast<const QRgb*>(theirs.constScanLine(y));
        for (int x = 0; x < ours.width(); ++x) {
            c.oursInk += 255 - (qRed(a[x]) + qGreen(a[x]) + qBlue(a[x])) / 3.0;
            c.theirsInk += 255 - (qRed(b[x]) + qGreen(b[x]) + qBlue(b[x])) / 3.0;
            diff += std::abs(qRed(a[x]) - qRed(b[x])) + std::abs(qGreen(a[x]) - qGreen(b[x])) +
                    std::abs(qBlue(a[x]) - qBlue(b[x]));
        }
    }
    c.meanDiff = diff / (3.0 * ours.width() * ours.height());
    return c;
}

struct Case
{
    Case(const char* n, const QByteArray& s, const QByteArray& bare = QByteArray()) : name(n), svg(s), strokeless(bare)
    {}
    const char* name;
    QByteArray svg;
    // The same without its stroke, when there is more than the stroke: the
    // ink of ours must be within a fifth of the stroke's own ink of theirs.
    QByteArray strokeless;
};

const char* const kTriangle = "M6 6L42 10L17 41Z";

std::vector<Case> Cases()
{
    auto outline = [](const char* width, const QByteArray& more = QByteArray()) {
        return Svg("<path d=\"" + QByteArray(kTriangle) + "\" fill=\"none\" stroke=\"#000\" stroke-width=\"" + width +
                   "\"" + more + "/>");
    };
    return {
        {"triangle outline of 0.25 px", outline("0.25")},
        {"triangle outline of 0.4 px", outline("0.4")},
        {"triangle outline of 0.6 px", outline("0.6")},
        {"triangle outline of 0.8 px", outline("0.8")},
        {"triangle outline of 0.5 px at half opacity", outline("0.5", " stroke-opacity=\"0.5\"")},
        {"triangle outline of 0.6 px in a colour",
         outline("0.6", " stroke-opacity=\"0.9\"").replace("#000", "#2050c0")},
        {"circle of 0.7 px",
         Svg("<circle cx=\"24\" cy=\"24\" r=\"15\" fill=\"none\" stroke=\"#000\" stroke-width=\"0.7\"/>")},
        {"line of 0.4 px on a row boundary", Svg("<path d=\"M4 24H44\" stroke=\"#000\" stroke-width=\"0.4\"/>")},
        {"line of 0.4 px in a row's middle", Svg("<path d=\"M4 24.5H44\" stroke=\"#000\" stroke-width=\"0.4\"/>")},
        {"0.4 px made by the view box's scale",
         Svg("<path d=\"M60 60L420 100L170 410Z\" fill=\"none\" stroke=\"#000\" stroke-width=\"4\"/>",
             "width=\"48\" height=\"48\" viewBox=\"0 0 480 480\"")},
        {"0.4 px made by a group's scale",
         Svg("<g transform=\"scale(0.5)\"><path d=\"M12 12L84 20L34 82Z\" fill=\"none\" stroke=\"#000\" "
             "stroke-width=\"0.8\"/></g>")},
        {"filled square with an outline of 0.5 px",
         Svg("<rect x=\"8.3\" y=\"8.3\" width=\"30\" height=\"30\" fill=\"#e0b080\" stroke=\"#000\" "
             "stroke-width=\"0.5\"/>"),
         Svg("<rect x=\"8.3\" y=\"8.3\" width=\"30\" height=\"30\" fill=\"#e0b080\"/>")},
        {"triangle outline of 2 px", outline("2")},
    };
}

} // namespace

TEST(SvgStroke, ThinStrokesCarryTheInkRsvgDraws)
{
    const QString rsvg = ZorpaTest::FindTool("rsvg-convert");
    ASSERT_FALSE(rsvg.isEmpty()) << "rsvg-convert is missing (librsvg2-bin, scripts/install-deps.sh)";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    int n = 0;
    // rsvg-convert's picture of the text at 48 x 48; null when it fails.
    auto theirsOf = [&](const QByteArray& text) {
        const QString path = tmp.filePath(QStringLiteral("case%1.svg").arg(++n));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            return QImage();
        f.close();
        const QString png = path + QStringLiteral(".png");
        const ZorpaTest::ToolRun run = ZorpaTest::RunProgram(rsvg, {"-w", "48", "-h", "48", "-o", png, path});
        EXPECT_TRUE(run.ok()) << run.err.toStdString();
        return QImage(png).convertToFormat(QImage::Format_ARGB32);
    };
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const QImage theirs = theirsOf(c.svg);
        ASSERT_EQ(theirs.size(), QSize(48, 48));
        QString error;
        const auto doc = SvgTest::ReadSvgText(c.svg, &error);
        ASSERT_TRUE(doc) << error.toStdString();
        const QImage ours = SvgTest::CompositeOf(doc);
        ASSERT_EQ(ours.size(), QSize(48, 48));

        const Comparison d = Compare(ours, theirs);
        double strokeInk = d.theirsInk;
        if (!c.strokeless.isEmpty()) {
            const QImage bare = theirsOf(c.strokeless);
            ASSERT_EQ(bare.size(), QSize(48, 48));
            strokeInk -= Compare(bare, bare).oursInk;
        }
        std::printf("%s: ink %.0f against %.0f (stroke %.0f), mean difference %.2f\n", c.name, d.oursInk, d.theirsInk,
                    strokeInk, d.meanDiff);
        ASSERT_GT(strokeInk, 0);
        EXPECT_NEAR(d.oursInk, d.theirsInk, 0.2 * strokeInk);
        // A hairline spreads its ink over the pixels a line one pixel wide
        // touches, rsvg-convert over those the stroke's own area does: the
        // pixels differ, by less than half the stroke's mean ink. A stroke
        // in the wrong place differs by about twice its ink.
        EXPECT_LE(d.meanDiff, 0.5 * strokeInk / (48 * 48));
    }
}

namespace {

// The pixels of the document's last shapes layer (as 8-bit RGBA samples of
// its whole plane), drawn on one thread so that its shapes are drawn in
// their order.
std::vector<uint8_t> LastShapePixels(const QByteArray& svg)
{
    using namespace Zorpa;
    using namespace Zorpa::Document;
    JobsPool::SetSerial(true);
    QString error;
    const auto doc = SvgTest::ReadSvgText(svg, &error);
    JobsPool::SetSerial(false);
    EXPECT_TRUE(doc) << error.toStdString();
    if (!doc)
        return {};
    struct Last : LayerVisitor
    {
        Last() : LayerVisitor(true, true) {}
        void VisitShapesLayer(ShapesLayer* layer) override { plane = &layer->PixelData(); }
        const DataStorage::PixelPlane* plane = nullptr;
    } last;
    doc->Root()->Accept(last);
    if (!last.plane)
        return {};
    const DataStorage::PixelPlane& p = *last.plane;
    std::vector<uint8_t> out(size_t(p.Width()) * size_t(p.Height()) * 4);
    DataStorage::getPlaneData(p, p.Bounds(), out.data(), unsigned(p.Width() * 4),
                              DataStorage::PixelFormat::FromMask(p.GetChannelMask(), p.GetCommonType()));
    return out;
}

} // namespace

// A shape of a gradient with a stroke is drawn with the stroke's coverage
// apart, in a plane kept for the next such shape: the smaller shape drawn
// after a larger one shows nothing of the larger one's stroke.
TEST(SvgStroke, AGradientShapeShowsNoStrokeOfTheShapeBeforeIt)
{
    const QByteArray defs = "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#f80\"/>"
                            "<stop offset=\"1\" stop-color=\"#08f\"/></linearGradient></defs>";
    const QByteArray small = "<rect x=\"10\" y=\"10\" width=\"70\" height=\"70\" fill=\"url(#g)\" stroke=\"#a20\" "
                             "stroke-width=\"2\"/>";
    const QByteArray large = "<rect x=\"10\" y=\"10\" width=\"100\" height=\"100\" fill=\"url(#g)\" "
                             "stroke=\"#000\" stroke-width=\"6\"/>";
    const auto size = "width=\"200\" height=\"200\"";
    const std::vector<uint8_t> alone = LastShapePixels(Svg(defs + small, size));
    ASSERT_FALSE(alone.empty());
    EXPECT_EQ(LastShapePixels(Svg(defs + large + small, size)), alone);
}

// Lengths in font units (a shape's geometry, its stroke width, and the
// content that sizes a document without a size of its own) take the
// element's computed font size: each case draws as its lengths spelled in
// pixels do.
TEST(SvgStroke, LengthsInFontUnitsTakeTheComputedFontSize)
{
    struct FontCase
    {
        const char* name;
        QByteArray fontUnits, pixels;
    };
    const auto rect = [](const QByteArray& attributes) {
        return "<rect x=\"6\" y=\"8\" width=\"30\" height=\"24\" fill=\"none\" stroke=\"#204080\" " + attributes + "/>";
    };
    const std::vector<FontCase> cases = {
        {"stroke width in em, font size on the element", Svg(rect("font-size=\"16\" stroke-width=\"0.25em\"")),
         Svg(rect("stroke-width=\"4\""))},
        {"stroke width in ex, font size of the group",
         Svg("<g font-size=\"16\">" + rect("stroke-width=\"0.5ex\"") + "</g>"), Svg(rect("stroke-width=\"4\""))},
        {"stroke width in em, font size of the group's parent",
         Svg("<g font-size=\"12\"><g>" + rect("stroke-width=\"0.25em\"") + "</g></g>"),
         Svg(rect("stroke-width=\"3\""))},
        {"geometry in em",
         Svg("<g font-size=\"10\"><rect x=\"0.5em\" y=\"1em\" width=\"3em\" height=\"2.5em\" fill=\"#c04020\"/></g>"),
         Svg("<rect x=\"5\" y=\"10\" width=\"30\" height=\"25\" fill=\"#c04020\"/>")},
        {"a document sized by its content in em",
         Svg("<g font-size=\"10\"><rect x=\"1em\" y=\"1em\" width=\"5em\" height=\"3em\" fill=\"#208040\"/></g>",
             QByteArray()),
         Svg("<rect x=\"10\" y=\"10\" width=\"50\" height=\"30\" fill=\"#208040\"/>", QByteArray())},
    };
    for (const FontCase& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const auto inFontUnits = SvgTest::ReadSvgText(c.fontUnits, &error);
        ASSERT_TRUE(inFontUnits) << error.toStdString();
        const auto inPixels = SvgTest::ReadSvgText(c.pixels, &error);
        ASSERT_TRUE(inPixels) << error.toStdString();
        const QImage ours = SvgTest::CompositeOf(inFontUnits), expected = SvgTest::CompositeOf(inPixels);
        ASSERT_EQ(ours.size(), expected.size());
        ASSERT_FALSE(ours.isNull());
        EXPECT_EQ(SvgTest::PixelsApart(ours, expected, 0), 0);
    }
}
