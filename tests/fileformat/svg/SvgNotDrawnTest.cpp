// What of an SVG file the reader does not draw is found in the file's XML
// (attributes, "style" attributes and style sheets) and named in the load
// hints of both loads; what sets nothing ("none", a dash array of zeros, a
// focal point on the centre as Inkscape writes it, the "pad" spread method,
// a pattern or gradient no paint uses) is not named.
#include "fileformat/svg/FileFormatSVG.h"
#include "fileformat/svg/SvgNotDrawn.h"

#include "common/TestPaths.h"
#include "common/ToolRun.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

namespace {

QByteArray Svg(const QByteArray& body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"40\" "
           "height=\"40\">" +
           body + "</svg>";
}

QStringList Parts(const QByteArray& text)
{
    QByteArray bytes = text;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return SvgNotDrawnParts(&buffer);
}

struct Case
{
    const char* name;
    QByteArray body;
    QStringList parts;
};

// Gradients for the paint cases: stops only, a focal point, and a
// reflected one linking to the stops.
const QByteArray kStops = "<linearGradient id=\"stops\"><stop offset=\"0\" stop-color=\"red\"/>"
                          "<stop offset=\"1\" stop-color=\"blue\"/></linearGradient>";

std::vector<Case> Cases()
{
    const QString clip = kSvgClipPaths, mask = kSvgMasks, filter = kSvgFilters, pattern = kSvgPatterns;
    const QString marker = kSvgMarkers, dash = kSvgDashArrays, focal = kSvgFocalPoints, spread = kSvgSpreadMethods;
    return {
        {"plain shapes", "<rect width=\"10\" height=\"10\" fill=\"red\" stroke=\"blue\"/>", {}},
        {"clip path attribute",
         "<clipPath id=\"c\"><circle cx=\"20\" cy=\"20\" r=\"10\"/></clipPath>"
         "<rect width=\"40\" height=\"40\" clip-path=\"url(#c)\"/>",
         {clip}},
        {"clip path in a style sheet",
         "<style>.a { clip-path: url(#c) }</style><clipPath id=\"c\"><circle r=\"5\"/></clipPath>"
         "<rect class=\"a\" width=\"9\" height=\"9\"/>",
         {clip}},
        {"mask in a style attribute",
         "<mask id=\"m\"><rect width=\"20\" height=\"20\" fill=\"white\"/></mask>"
         "<rect width=\"40\" height=\"40\" style=\"fill:red;mask:url(#m)\"/>",
         {mask}},
        {"filter",
         "<filter id=\"f\"><feGaussianBlur stdDeviation=\"2\"/></filter><rect width=\"9\" height=\"9\" "
         "filter=\"url(#f)\"/>",
         {filter}},
        {"pattern fill and stroke",
         "<pattern id=\"p\" width=\"4\" height=\"4\" patternUnits=\"userSpaceOnUse\"><rect width=\"2\" height=\"2\"/>"
         "</pattern><rect width=\"20\" height=\"20\" fill=\"url(#p) red\"/>",
         {pattern}},
        {"pattern nobody paints with",
         "<pattern id=\"p\" width=\"4\" height=\"4\"><rect width=\"2\" height=\"2\"/></pattern>"
         "<rect width=\"20\" height=\"20\" fill=\"red\"/>",
         {}},
        {"markers",
         "<marker id=\"k\"><circle r=\"2\"/></marker><path d=\"M0 0 L30 30\" stroke=\"black\" "
         "style=\"marker-end:url(#k)\"/>",
         {marker}},
        {"dash array", "<path d=\"M0 5 H40\" stroke=\"black\" stroke-dasharray=\"4, 2\"/>", {dash}},
        {"dash array after one that is none",
         "<path d=\"M0 5 H40\" style=\"stroke:#000;stroke-dasharray:none\"/><path d=\"M0 9 H40\" "
         "style=\"stroke:#000;stroke-dasharray : 3\"/>",
         {dash}},
        {"what sets nothing",
         "<path d=\"M0 5 H40\" stroke=\"black\" style=\"stroke-dasharray:none;marker:none;filter:none\" "
         "clip-path=\"none\" mask=\"none\"/><path d=\"M0 9 H40\" stroke=\"black\" stroke-dasharray=\"0 0\"/>",
         {}},
        {"focal point off the centre",
         kStops + "<radialGradient id=\"r\" xlink:href=\"#stops\" cx=\"20\" cy=\"20\" r=\"15\" fx=\"12\" "
                  "gradientUnits=\"userSpaceOnUse\"/><rect width=\"40\" height=\"40\" fill=\"url(#r)\"/>",
         {focal}},
        // Inkscape writes fx and fy equal to cx and cy.
        {"focal point on the centre",
         kStops + "<radialGradient id=\"r\" xlink:href=\"#stops\" cx=\"20\" cy=\"20\" fx=\"20\" fy=\"20.0\" r=\"15\" "
                  "gradientUnits=\"userSpaceOnUse\"/><radialGradient id=\"d\" xlink:href=\"#stops\" fx=\"50%\"/>"
                  "<rect width=\"40\" height=\"40\" fill=\"url(#r)\" stroke=\"url(#d)\"/>",
         {}},
        // A focal point and a spread method the used gradient takes from the
        // one it links to.
        {"spread method and focal point through a link",
         kStops + "<radialGradient id=\"base\" xlink:href=\"#stops\" fy=\"30%\" spreadMethod=\"reflect\"/>"
                  "<radialGradient id=\"r\" href=\"#base\" r=\"10%\"/><circle r=\"20\" cx=\"20\" cy=\"20\" "
                  "fill=\"url('#r')\"/>",
         {focal, spread}},
        {"linear gradient that repeats",
         "<linearGradient id=\"g\" x2=\"0.2\" spreadMethod=\"repeat\"><stop offset=\"0\"/><stop offset=\"1\" "
         "stop-color=\"white\"/></linearGradient><rect width=\"40\" height=\"40\" style=\"fill: url(#g)\"/>",
         {spread}},
        {"pad and unused gradients",
         kStops + "<linearGradient id=\"g\" xlink:href=\"#stops\" spreadMethod=\"pad\"/><radialGradient id=\"u\" "
                  "fx=\"1\" spreadMethod=\"reflect\"/><rect width=\"40\" height=\"40\" fill=\"url(#g)\"/>",
         {}},
        {"everything, named once each in a fixed order",
         kStops +
             "<radialGradient id=\"r\" xlink:href=\"#stops\" fx=\"0.1\" spreadMethod=\"repeat\"/>"
             "<pattern id=\"p\" width=\"4\" height=\"4\"/><g style=\"stroke-dasharray:3\" marker-start=\"url(#k)\">"
             "<rect width=\"9\" height=\"9\" fill=\"url(#r)\" mask=\"url(#m)\"/><rect width=\"9\" height=\"9\" "
             "fill=\"url(#p)\" filter=\"url(#f)\" clip-path=\"url(#c)\"/><rect width=\"1\" height=\"1\" "
             "clip-path=\"url(#c2)\"/></g>",
         {clip, mask, filter, pattern, marker, dash, focal, spread}},
    };
}

} // namespace

TEST(SvgNotDrawn, EachKindIsFoundWhereItIsUsed)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Parts(Svg(c.body)), c.parts);
    }
    // A use past the first megabyte of the file, and one right across the
    // end of a megabyte.
    QByteArray rects;
    while (rects.size() < (1 << 20) + 1000)
        rects += "<rect width=\"1\" height=\"1\" fill=\"red\"/>\n";
    EXPECT_EQ(Parts(Svg(rects + "<rect width=\"9\" height=\"9\" clip-path=\"url(#c)\"/>")), QStringList{kSvgClipPaths});
    // "dasharray" begins 47 bytes into the rectangle: from 8 bytes before
    // the end of the first megabyte to 7 after it.
    const QByteArray dashed = "<rect width=\"9\" height=\"9\" stroke=\"red\" stroke-dasharray=\"2\"/>";
    ASSERT_EQ(dashed.indexOf("dasharray"), 47);
    for (int shift = 0; shift < 16; ++shift) {
        const int before = int(Svg(QByteArray()).indexOf("</svg>"));
        const QByteArray body = QByteArray((1 << 20) - before - 47 - 8 + shift, ' ') + dashed;
        ASSERT_EQ(Svg(body).indexOf("dasharray"), (1 << 20) - 8 + shift);
        EXPECT_EQ(Parts(Svg(body)), QStringList{kSvgDashArrays}) << shift;
    }
    // What is no SVG the reader takes gives nothing (its load says why).
    EXPECT_TRUE(Parts("<svg><rect clip-path=\"url(#c)\"").isEmpty());
    EXPECT_TRUE(Parts("not xml at all").isEmpty());
    EXPECT_TRUE(SvgNotDrawnParts(nullptr).isEmpty());
}

// Both loads name the parts in their hints, and a file without them has no
// such hint; rsvg-convert draws the clipped rectangle otherwise than we do,
// which is why the open says so.
TEST(SvgNotDrawn, TheLoadsNameThemInTheirHints)
{
    const QByteArray clipped = Svg("<clipPath id=\"c\"><circle cx=\"20\" cy=\"20\" r=\"8\"/></clipPath>"
                                   "<rect width=\"40\" height=\"40\" fill=\"#0000ff\" clip-path=\"url(#c)\" "
                                   "stroke=\"black\" stroke-dasharray=\"2\"/>");
    const QByteArray plain = Svg("<rect width=\"40\" height=\"40\" fill=\"#0000ff\"/>");
    for (const QByteArray& text : {clipped, plain}) {
        const bool hasParts = text == clipped;
        SCOPED_TRACE(hasParts ? "clipped" : "plain");
        const QStringList want = hasParts ? QStringList{kSvgClipPaths, kSvgDashArrays} : QStringList();
        QByteArray bytes = text;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        FileFormatSVG format;
        Zorpa::DataStorage::PixelPlane plane;
        ProfilePtr profile;
        MetaDataPtr meta;
        ASSERT_TRUE(format.LoadPlane(&buffer, plane, profile, meta, nullptr, nullptr))
            << format.GetLastError().toStdString();
        ASSERT_TRUE(meta);
        const auto& hints = meta->GetSection("/TMP/FileHints");
        ASSERT_TRUE(hints);
        EXPECT_EQ(hints->GetValue(kSvgNotDrawnKey).toStringList(), want);
        EXPECT_EQ(hints->HasValue(kSvgNotDrawnKey), hasParts);

        buffer.seek(0);
        LoadedDocumentList docs;
        ASSERT_TRUE(format.LoadData(&buffer, docs, nullptr) && !docs.empty());
        const auto& layeredHints = docs.front().document->Meta()->GetSection("/TMP/FileHints");
        ASSERT_TRUE(layeredHints);
        EXPECT_EQ(layeredHints->GetValue(kSvgNotDrawnKey).toStringList(), want);
    }

    // The corner of the canvas: outside the clip circle rsvg-convert leaves
    // it empty; our picture has the rectangle's blue there.
    const QString rsvg = ZorpaTest::FindTool("rsvg-convert");
    ASSERT_FALSE(rsvg.isEmpty()) << "rsvg-convert (librsvg2-bin) is missing";
    QTemporaryDir dir;
    const QString path = dir.filePath("clipped.svg"), png = dir.filePath("clipped.png");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(clipped);
    }
    const ZorpaTest::ToolRun r = ZorpaTest::RunProgram(rsvg, {"-o", png, path});
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    EXPECT_EQ(qAlpha(QImage(png).pixel(3, 3)), 0);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    FileFormatSVG format;
    Zorpa::DataStorage::PixelPlane plane;
    ProfilePtr profile;
    MetaDataPtr meta;
    ASSERT_TRUE(format.LoadPlane(&f, plane, profile, meta, nullptr, nullptr));
    QImage ours;
    ASSERT_TRUE(Zorpa::DataStorage::PixelPlane::ToImage(ours, plane, 40));
    EXPECT_EQ(qBlue(ours.pixel(3, 3)), 255);
    EXPECT_EQ(qAlpha(ours.pixel(3, 3)), 255);
}
