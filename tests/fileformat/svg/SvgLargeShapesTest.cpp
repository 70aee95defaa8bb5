// Runs of shapes about as large as the picture: the picture alone
// (LoadPlane) draws each shape and lays it onto the canvas before the next,
// so that it holds the planes of a few shapes at a time, not one plane per
// shape; its pixels stay those of the composite of the layered document
// (LoadData), which keeps one layer per shape, within a level.
#include "fileformat/svg/FileFormatSVG.h"

#include "SvgTestSupport.h"
#include "common/TestPaths.h"
#include "datastorage/DataChannel.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Progress.h"
#include "datastorage/Tile.h"
#include "document/LayerGroup.h"
#include "document/LayerVisitor.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"
#include "document/textshapes/ShapesLayer.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

namespace {

// count stroked rectangles of 196 x 196 on 200 x 200 pixels, a little
// apart, in colours that vary.
QByteArray StrokedRects(int count)
{
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\">\n";
    for (int i = 0; i < count; ++i) {
        const QByteArray colour = "#" + QByteArray::number(0x100000 + (i * 7919) % 0xEFFFFF, 16);
        svg += "<rect x=\"" + QByteArray::number(1 + (i % 3) * 0.5) + "\" y=\"" +
               QByteArray::number(1 + (i / 3 % 3) * 0.5) + "\" width=\"196\" height=\"196\" fill=\"none\" stroke=\"" +
               colour + "\"/>\n";
    }
    return svg + "</svg>\n";
}

// Large shapes of every paint the drawing knows (solid, faint and
// gradient fills, thick, thin and dashed strokes, opacity, fill-opacity,
// a hidden one), in runs between layers that are no shapes (a group of
// large shapes, a text, a picture), on 300 x 200 pixels (a view box of
// twice that).
QByteArray MixedLargeShapes()
{
    QByteArray svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\" viewBox=\"0 0 600 400\">\n"
        "<defs><linearGradient id=\"l\"><stop offset=\"0\" stop-color=\"#f80\"/>"
        "<stop offset=\"1\" stop-color=\"#08f\" stop-opacity=\".5\"/></linearGradient>"
        "<radialGradient id=\"r\" gradientUnits=\"userSpaceOnUse\" cx=\"300\" cy=\"200\" r=\"300\">"
        "<stop offset=\"0\" stop-color=\"#fff\"/><stop offset=\"1\" stop-color=\"#203\"/></radialGradient></defs>\n";
    const char* const fills[] = {"none", "#3a6", "url(#l)", "url(#r)", "#a04\" fill-opacity=\".07"};
    const char* const strokes[] = {" stroke=\"#222\" stroke-width=\".8\"", " stroke=\"#a20\" stroke-width=\"9\"",
                                   " stroke=\"#026\" stroke-width=\"3\" stroke-dasharray=\"14 6\"", ""};
    for (int i = 0; i < 160; ++i) {
        if (i == 40)
            svg += "<g opacity=\".7\"><rect x=\"20\" y=\"20\" width=\"560\" height=\"360\" fill=\"url(#l)\"/>"
                   "<ellipse cx=\"300\" cy=\"200\" rx=\"280\" ry=\"180\" fill=\"none\" stroke=\"#000\" "
                   "stroke-width=\"6\"/></g>\n";
        if (i == 80)
            svg += "<text x=\"40\" y=\"200\" font-family=\"sans-serif\" font-size=\"60\" fill=\"#123\">Large</text>\n";
        if (i == 120)
            svg += "<rect x=\"8\" y=\"8\" width=\"584\" height=\"384\" fill=\"#0f0\" visibility=\"hidden\"/>\n";
        const double d = (i % 7) * 3.5;
        QByteArray extra;
        if (i % 5 == 1)
            extra = " opacity=\"" + QByteArray::number(0.2 + (i % 4) * 0.2, 'f', 2) + "\"";
        const QByteArray fill = fills[i % 5];
        const QByteArray stroke = strokes[(i / 5) % 4];
        if (i % 3 == 0)
            svg += "<rect x=\"" + QByteArray::number(4 + d) + "\" y=\"" + QByteArray::number(6 + d) +
                   "\" width=\"590\" height=\"386\" rx=\"" + QByteArray::number(i % 40) + "\" fill=\"" + fill + "\"" +
                   stroke + extra + "/>\n";
        else if (i % 3 == 1)
            svg += "<ellipse cx=\"300\" cy=\"200\" rx=\"" + QByteArray::number(295 - d) + "\" ry=\"" +
                   QByteArray::number(195 - d) + "\" fill=\"" + fill + "\"" + stroke + extra + "/>\n";
        else
            svg += "<path d=\"M" + QByteArray::number(2 + d) + " 398 L300 " + QByteArray::number(1 + d) + " L" +
                   QByteArray::number(598 - d) + " 398 Z\" fill=\"" + fill + "\"" + stroke + extra + "/>\n";
    }
    return svg + "</svg>\n";
}

// count circles of radii from 3 to 60 pixels strewn over 700 x 450 pixels
// (11 x 8 tiles), many across tile edges and over one another, with faint
// fills and strokes: where shapes meet, the order they are laid in shows.
QByteArray StrewnCircles(int count)
{
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"700\" height=\"450\">\n";
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    for (int i = 0; i < count; ++i) {
        const QByteArray colour = "#" + QByteArray::number(0x100000 + next(0xEFFFFF), 16);
        svg += "<circle cx=\"" + QByteArray::number(next(7200) / 10.0 - 10) + "\" cy=\"" +
               QByteArray::number(next(4700) / 10.0 - 10) + "\" r=\"" + QByteArray::number(3 + next(58)) +
               "\" fill=\"" + colour + "\" fill-opacity=\"" + QByteArray::number(0.1 + next(80) / 100.0) +
               "\" stroke=\"#" + QByteArray::number(0x100000 + next(0xEFFFFF), 16) + "\" stroke-width=\"" +
               QByteArray::number(next(40) / 10.0) + "\"/>\n";
    }
    return svg + "</svg>\n";
}

// count shapes of every kind on 900 x 500 pixels (15 x 8 tiles): filled,
// translucent and outlined rectangles (some rounded, some turned), ellipse
// outlines, open and closed paths of lines and curves with thin, thick and
// dashed strokes, element opacity, shapes reaching past every edge of the
// canvas and one far outside it, most of them across tile edges and over
// one another.
QByteArray StrewnShapes(int count)
{
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"900\" height=\"500\">\n";
    uint32_t seed = 777;
    const auto next = [&seed](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    const auto number = [&next](int from, int to) { return QByteArray::number(from + int(next(uint32_t(to - from)))); };
    const auto colour = [&next] { return "#" + QByteArray::number(0x100000 + next(0xEFFFFF), 16); };
    for (int i = 0; i < count; ++i) {
        QByteArray paint;
        switch (i % 4) {
        case 0: paint = "fill=\"" + colour() + "\" fill-opacity=\"." + number(5, 95) + "\""; break;
        case 1: paint = "fill=\"none\" stroke=\"" + colour() + "\" stroke-width=\"" + number(1, 12) + "\""; break;
        case 2:
            paint = "fill=\"" + colour() + "\" stroke=\"" + colour() + "\" stroke-opacity=\".6\" stroke-width=\"3\"";
            break;
        default:
            paint = "fill=\"none\" stroke=\"" + colour() + "\" stroke-width=\"2.5\" stroke-dasharray=\"" +
                    number(2, 30) + " " + number(2, 20) + "\"";
        }
        if (i % 7 == 3)
            paint += " opacity=\"." + number(2, 9) + "\"";
        switch (i % 5) {
        case 0:
            svg += "<rect x=\"" + number(-300, 900) + "." + number(0, 9) + "\" y=\"" + number(-200, 500) +
                   "\" width=\"" + number(1, 700) + "\" height=\"" + number(1, 450) + "\" rx=\"" + number(0, 30) +
                   "\" " + paint + "/>\n";
            break;
        case 1:
            svg += "<ellipse cx=\"" + number(-100, 1000) + "\" cy=\"" + number(-100, 600) + "\" rx=\"" +
                   number(5, 450) + ".5\" ry=\"" + number(3, 260) + "\" " + paint + "/>\n";
            break;
        case 2:
            svg += "<path d=\"M" + number(-50, 950) + " " + number(-50, 550) + " L" + number(-50, 950) + " " +
                   number(-50, 550) + " Q" + number(0, 900) + " " + number(0, 500) + " " + number(-50, 950) + " " +
                   number(-50, 550) + " C" + number(0, 900) + " " + number(0, 500) + " " + number(0, 900) + " " +
                   number(0, 500) + " " + number(-50, 950) + " " + number(-50, 550) + (i % 2 ? " Z" : "") + "\" " +
                   paint + "/>\n";
            break;
        case 3:
            svg += "<rect x=\"" + number(0, 400) + "\" y=\"" + number(0, 200) + "\" width=\"" + number(20, 500) +
                   "\" height=\"" + number(20, 300) + "\" transform=\"rotate(" + number(-80, 80) + " 450 250)\" " +
                   paint + "/>\n";
            break;
        default:
            svg += "<circle cx=\"" + number(0, 900) + "\" cy=\"" + number(0, 500) + "\" r=\"" + number(1, 90) + "\" " +
                   paint + "/>\n";
        }
    }
    svg += "<rect x=\"5000\" y=\"-4000\" width=\"300\" height=\"300\" fill=\"#f00\"/>\n";
    return svg + "</svg>\n";
}

// The most tiles alive at any step of the reading's progress, less those
// alive before it began.
class TilePeak : public DataStorage::ProgressData
{
public:
    TilePeak() : m_start(DataStorage::ChannelTile::LiveTiles()) {}
    void Step() override
    {
        Sample();
        ProgressData::Step();
    }
    void StepBy(int n) override
    {
        Sample();
        ProgressData::StepBy(n);
    }
    int64_t Peak() const { return m_peak; }

private:
    void Sample() { m_peak = std::max(m_peak, DataStorage::ChannelTile::LiveTiles() - m_start); }

    int64_t m_start;
    int64_t m_peak = 0;
};

struct Loaded
{
    DocumentPtr document;
    std::vector<uint8_t> composite;
    std::vector<uint8_t> picture;
    QSize pictureSize;
};

// The layered document, its composite and the picture alone; no document
// when the file fails to load (a failure is expected only when mayFail).
Loaded Load(QByteArray bytes, bool mayFail = false)
{
    Loaded out;
    QBuffer buffer(&bytes);
    EXPECT_TRUE(buffer.open(QIODevice::ReadOnly));
    FileFormatSVG format;
    LoadedDocumentList docs;
    const bool loaded = format.LoadData(&buffer, docs, nullptr);
    EXPECT_TRUE(loaded || mayFail) << qPrintable(format.GetLastError());
    if (!loaded || docs.size() != 1)
        return out;
    out.document = docs.front().document;
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SetDocuments({{out.document, QStringLiteral("whole")}}, -1, QStringLiteral("whole"), false);
    out.composite = SvgTest::VisiblePixels(ws.CompositeImage(Zorpa::Document::Detail::kValidateSync));
    buffer.seek(0);
    DataStorage::PixelPlane plane;
    ProfilePtr profile;
    MetaDataPtr meta;
    EXPECT_TRUE(format.LoadPlane(&buffer, plane, profile, meta, nullptr, nullptr)) << qPrintable(format.GetLastError());
    out.picture = SvgTest::VisiblePixels(plane);
    out.pictureSize = plane.Size();
    return out;
}

// The document's shapes layers: how many, and how many of them hidden.
std::pair<int, int> CountShapesLayers(const DocumentPtr& doc)
{
    struct Counter : LayerVisitor
    {
        Counter() : LayerVisitor(true, true) {}
        void VisitShapesLayer(ShapesLayer* layer) override
        {
            ++shapes;
            hidden += layer->IsVisible() ? 0 : 1;
        }
        int shapes = 0, hidden = 0;
    } counter;
    doc->Root()->Accept(counter);
    return {counter.shapes, counter.hidden};
}

// Shapes painted straight onto the canvas are painted and blended in its
// tiles rather than in planes of their own: a sample here and there may
// round the other way, never by more than a level.
void ExpectNearTheComposite(const Loaded& l)
{
    ASSERT_EQ(l.picture.size(), l.composite.size());
    size_t differing = 0;
    int worst = 0;
    for (size_t k = 0; k < l.picture.size(); ++k) {
        const int d = std::abs(int(l.picture[k]) - int(l.composite[k]));
        differing += d ? 1 : 0;
        worst = std::max(worst, d);
    }
    EXPECT_LE(worst, 1) << "the picture differs from the document's composite by more than a level";
    EXPECT_LE(differing, l.picture.size() / 10000) << "samples off by a level";
}

// The picture is the composite bit for bit.
void ExpectTheComposite(const Loaded& l)
{
    ASSERT_TRUE(l.document);
    ASSERT_EQ(l.picture.size(), l.composite.size());
    EXPECT_TRUE(l.picture == l.composite) << "the picture differs from the composite";
}

TEST(SvgLargeShapes, PictureHoldsAFewShapesAtATime)
{
    // 3000 shapes of 196 x 196: one plane each would be 3000 x 16 tiles a
    // channel; the canvas is 16 tiles a channel.
    QByteArray bytes = StrokedRects(3000);
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    FileFormatSVG format;
    DataStorage::PixelPlane plane;
    ProfilePtr profile;
    MetaDataPtr meta;
    TilePeak peak;
    ASSERT_TRUE(format.LoadPlane(&buffer, plane, profile, meta, nullptr, &peak)) << qPrintable(format.GetLastError());
    ASSERT_EQ(plane.Size(), QSize(200, 200));
    const int64_t canvasTiles = 4 * 16;
    EXPECT_LE(peak.Peak(), 16 * canvasTiles) << "tiles held while the picture was drawn";
}

TEST(SvgLargeShapes, PictureIsTheCompositeOfTheLayeredDocument)
{
    struct Case
    {
        const char* name;
        QByteArray svg;
        int shapes; // shapes layers of the layered document
        int hidden;
    };
    const Case cases[] = {
        {"stroked rectangles", StrokedRects(300), 300, 0},
        {"paints between other layers", MixedLargeShapes(), 163, 1},
        {"circles over one another across tiles", StrewnCircles(1500), 1500, 0},
        {"rectangles, ellipses and paths past the canvas's edges", StrewnShapes(1200), 1201, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Loaded l = Load(c.svg);
        ASSERT_TRUE(l.document);
        // The layered open keeps a layer for every shape, the hidden one
        // hidden.
        EXPECT_EQ(CountShapesLayers(l.document), std::make_pair(c.shapes, c.hidden));
        EXPECT_EQ(l.pictureSize, l.document->Size());
        ExpectNearTheComposite(l);
    }
}

// Large fills and outlines over a backdrop whose tiles hold unlike pixels near their
// edges only (a stroke, a small shape across a corner) and one value
// elsewhere, or one value throughout, or two (a rectangle whose edges lie
// on the blend's cells of 16 x 8), on 200 x 130 pixels (tiles cut short at the right and the
// bottom): the blend is computed once for a part of a tile that holds one
// value in the backdrop and in the shape, and that value must be the one
// each of its pixels would get. Over every backdrop alpha, shape alpha and
// layer opacity where the shortcut applies (and where the blend takes
// other roads: nothing under the shape, an opaque shape, a clear one), the
// picture is the composite bit for bit.
TEST(SvgLargeShapes, PictureOfFillsOverPartlyUniformTilesIsTheComposite)
{
    const char* const backdrops[] = {"0", "0.02", "0.3", "0.9", "1"};
    const char* const fills[] = {"0", "0.02", "0.5", "0.996", "1"};
    const char* const opacities[] = {"1", "0.5", "0.02"};
    for (const char* backdrop : backdrops)
        for (const char* fill : fills)
            for (const char* opacity : opacities)
                for (const bool outline : {false, true}) {
                    SCOPED_TRACE(std::string("backdrop ") + backdrop + ", fill-opacity " + fill + ", opacity " +
                                 opacity + (outline ? ", outlines" : ""));
                    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"130\">\n";
                    svg += "<rect x=\"0\" y=\"0\" width=\"200\" height=\"130\" fill=\"#4080c0\" fill-opacity=\"" +
                           QByteArray(backdrop) + "\"/>\n";
                    svg += "<rect x=\"1.5\" y=\"2.5\" width=\"90\" height=\"50\" fill=\"none\" stroke=\"#e03010\"/>\n";
                    svg += "<circle cx=\"64\" cy=\"64\" r=\"5.3\" fill=\"#10f0a0\" fill-opacity=\".6\"/>\n";
                    svg +=
                        "<rect x=\"32\" y=\"16\" width=\"128\" height=\"80\" fill=\"#c04020\" fill-opacity=\".5\"/>\n";
                    for (int i = 0; i < 6; ++i)
                        svg += "<rect x=\"" + QByteArray::number((i % 3) * 0.5) + "\" y=\"" +
                               QByteArray::number((i / 3) * 0.5) + "\" width=\"196\" height=\"126\" fill=\"" +
                               (outline ? QByteArray("none") : "#" + QByteArray::number(0x203040 + i * 0x251a0f, 16)) +
                               "\" fill-opacity=\"" + fill + "\" opacity=\"" + opacity +
                               "\" stroke=\"#0a0b0c\" stroke-opacity=\"" + fill + "\"/>\n";
                    ExpectTheComposite(Load(svg + "</svg>\n"));
                }
}

// Drawings of one colour (a fill alone, a stroke alone, or both of one
// colour at other opacities) are laid from their alpha alone: over a
// backdrop transparent in part, half-opaque in part and opaque in part,
// with shapes across tiles, past the canvas's edges and within one tile,
// the picture is the composite bit for bit, and so it is beside shapes of
// two colours.
TEST(SvgLargeShapes, PictureOfOneColourDrawingsIsTheComposite)
{
    for (const bool twoColours : {false, true}) {
        SCOPED_TRACE(twoColours ? "beside drawings of two colours" : "drawings of one colour");
        QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"230\" height=\"170\">\n"
                         "<rect x=\"77\" y=\"0\" width=\"80\" height=\"170\" fill=\"#305070\" fill-opacity=\".4\"/>\n"
                         "<rect x=\"157\" y=\"0\" width=\"73\" height=\"170\" fill=\"#705030\"/>\n";
        for (int i = 0; i < 90; ++i) {
            const QByteArray c =
                "#" + QByteArray::number(0x102030 + i * 0x2b1d07 % 0xefcfbf, 16).rightJustified(6, '0');
            const QByteArray x = QByteArray::number(-20 + (i * 37) % 230 + (i % 4) * 0.25);
            const QByteArray y = QByteArray::number(-15 + (i * 53) % 170 + (i % 3) * 0.5);
            const QByteArray size = QByteArray::number(3 + (i * 29) % 140);
            const QByteArray other = twoColours && i % 2 ? QByteArray("#0a0b0c") : c;
            switch (i % 4) {
            case 0: // one colour, fill and stroke
                svg += "<rect x=\"" + x + "\" y=\"" + y + "\" width=\"" + size + "\" height=\"" + size + "\" fill=\"" +
                       c + "\" fill-opacity=\"0.0" + QByteArray::number(2 + i % 7) + "\" stroke=\"" + other + "\"/>\n";
                break;
            case 1: // a stroke alone
                svg += "<ellipse cx=\"" + x + "\" cy=\"" + y + "\" rx=\"" + size + "\" ry=\"" +
                       QByteArray::number(2 + (i * 7) % 60) + "\" fill=\"none\" stroke=\"" + c + "\" stroke-width=\"" +
                       QByteArray::number(0.5 + (i % 5) * 0.75) + "\" opacity=\"0.6\"/>\n";
                break;
            case 2: // a fill alone
                svg += "<circle cx=\"" + x + "\" cy=\"" + y + "\" r=\"" + QByteArray::number(1 + (i * 13) % 70) +
                       "\" fill=\"" + c + "\" fill-opacity=\"." + QByteArray::number(1 + i % 9) + "\"/>\n";
                break;
            default: // both of one colour, the stroke half-opaque
                svg += "<path d=\"M" + x + " " + y + " l" + size + " 9 l-30 " + size + " z\" fill=\"" + c +
                       "\" stroke=\"" + other + "\" stroke-opacity=\".5\" stroke-width=\"3\"/>\n";
                break;
            }
        }
        ExpectTheComposite(Load(svg + "</svg>\n"));
    }
}

// Shapes many blocks of the canvas across, with long slanted edges and
// wide curves, filled and outlined at several opacities (outlines wide
// enough for blocks within them, over the fill and beyond it): the flat picture
// (painted block by block) is the composite of the layered document (each
// layer painted in its own plane's tiles) bit for bit.
TEST(SvgLargeShapes, PictureOfShapesAcrossManyBlocksIsTheComposite)
{
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1200\" height=\"900\">\n";
    for (int i = 0; i < 36; ++i) {
        const QByteArray c = "#" + QByteArray::number(0x203040 + i * 0x1d2b07 % 0xdfcfbf, 16).rightJustified(6, '0');
        const auto at = [i](int k, int range) { return QByteArray::number((i * 7919 + k * 104729) % range - 150); };
        const QByteArray paint = "fill=\"" + c + "\" fill-opacity=\"." + QByteArray::number(2 + i % 8) +
                                 "\" stroke=\"#" + QByteArray::number(0x402010 + i * 0x071b2d, 16).right(6) +
                                 "\" stroke-width=\"" + QByteArray::number(1 + (i % 4) * 24) + ".5\"" +
                                 (i % 2 ? " stroke-opacity=\".6\"" : "");
        if (i % 3 == 0)
            svg += "<circle cx=\"" + at(1, 1500) + "\" cy=\"" + at(2, 1200) + "\" r=\"" +
                   QByteArray::number(200 + (i * 37) % 500) + "\" " + paint + "/>\n";
        else
            svg += "<path d=\"M" + at(3, 1500) + " " + at(4, 1200) + " L" + at(5, 1500) + " " + at(6, 1200) + " L" +
                   at(7, 1500) + " " + at(8, 1200) +
                   (i % 3 == 2 ? " Q" + at(9, 1500) + " " + at(10, 1200) + " " : " L") + at(11, 1500) + " " +
                   at(12, 1200) + " Z\" " + paint + "/>\n";
    }
    ExpectTheComposite(Load(svg + "</svg>\n"));
}

// Rectangles of one colour (their coverage is laid without the painter)
// starting far beyond the canvas's corners and sides, outlined, filled or
// both, at fractional places and widths, across many blocks: the picture is
// the layered document's composite, bit for bit, however the canvas is cut.
TEST(SvgLargeShapes, PictureOfRectanglesFarBeyondTheCanvasIsTheComposite)
{
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1200\" height=\"900\">\n";
    for (int i = 0; i < 24; ++i) {
        const QByteArray c = "#" + QByteArray::number(0x203040 + i * 0x1d2b07 % 0xdfcfbf, 16).rightJustified(6, '0');
        const double x = -900.25 + (i % 4) * 407.5, y = -700.5 + (i / 4 % 3) * 353.25;
        const QByteArray paint =
            i % 3 == 0   ? "fill=\"none\" stroke=\"" + c + "\" stroke-width=\"" + QByteArray::number(1 + i % 5) + ".5\""
            : i % 3 == 1 ? "fill=\"" + c + "\" fill-opacity=\".3\""
                         : "fill=\"" + c + "\" fill-opacity=\".1\" stroke=\"" + c + "\"";
        svg += "<rect x=\"" + QByteArray::number(x) + "\" y=\"" + QByteArray::number(y) + "\" width=\"" +
               QByteArray::number(1100.75 + i * 31) + "\" height=\"" + QByteArray::number(900.5 + i * 17) + "\" " +
               paint + "/>\n";
    }
    const Loaded l = Load(svg + "</svg>\n");
    ExpectTheComposite(l);
    EXPECT_TRUE(std::any_of(l.picture.begin(), l.picture.end(), [](uint8_t v) { return v != 0; }));
}

// A path of long slanted lines between points far beyond the canvas (1,500
// pixels out) and through it: the picture is the layered document's.
TEST(SvgLargeShapes, PictureOfLinesFarBeyondTheCanvasIsTheComposite)
{
    QByteArray d = "M -1500 -1400";
    for (int i = 0; i < 800; ++i)
        d += (i % 2 ? " L -1500 " : " L 1500 ") + QByteArray::number(i % 2 ? -1400 + i * 3.5 : 1500 - i * 3.5);
    const Loaded l = Load("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">\n<path d=\"" + d +
                          "\" fill=\"#3060a0\" fill-opacity=\".7\" stroke=\"#a03010\" stroke-width=\"2\"/>\n</svg>\n");
    ExpectTheComposite(l);
    EXPECT_TRUE(std::any_of(l.picture.begin(), l.picture.end(), [](uint8_t v) { return v != 0; }));
}

// Every file of the resvg suite's folders of shapes, paints and structure:
// the picture alone is the layered document's composite, bit for bit.
TEST(SvgLargeShapes, PictureOfEachSuiteFileIsItsComposite)
{
    int files = 0;
    for (const char* folder : {"shapes", "painting", "structure", "paint-servers"}) {
        QDirIterator it(ZorpaTest::CorpusDir() + "/resvg/tests/" + folder, {QStringLiteral("*.svg")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(path);
            const Loaded l = Load(f.readAll(), true);
            if (!l.document)
                continue;
            ++files;
            EXPECT_TRUE(l.picture == l.composite) << "the picture differs from the composite: " << qPrintable(path);
        }
    }
    EXPECT_GT(files, 500) << "the resvg suite is missing from " << qPrintable(ZorpaTest::CorpusDir());
}

} // namespace
