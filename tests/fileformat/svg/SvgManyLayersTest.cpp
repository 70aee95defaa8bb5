// The picture of an SVG with thousands of elements: LoadPlane composites the
// records a part at a time (each part over the composite of those before
// it), which must give the pixels of one composite of the whole document
// that LoadData opens, wherever the parts are cut; and the shapes layers,
// drawn side by side, hold the pixels they hold when drawn one after
// another.
#include "fileformat/svg/FileFormatSVG.h"

#include "SvgTestSupport.h"
#include "core/JobsPool.h"
#include "datastorage/PlaneTransfer.h"
#include "document/LayerGroup.h"
#include "document/LayerVisitor.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"
#include "document/textshapes/ShapesLayer.h"

#include <QBuffer>
#include <QThread>

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

namespace {

struct Case
{
    const char* name;
    int bigGroup;          // children of one group at the start (0: none)
    int groups;            // groups of 5 to 40 shapes (some translated, some with opacity)
    int shapes;            // top-level shapes
    bool transparentStart; // the first element draws nothing
};

// Small filled and stroked paths and rectangles at random places, some
// with opacity or fill-opacity, on 600 x 400 pixels (a view box of twice
// that).
QByteArray MakeSvg(const Case& c)
{
    std::mt19937 rng(20261229u);
    std::uniform_real_distribution<double> x(0, 1200), y(0, 800), step(-30, 30), unit(0, 1);
    auto shape = [&](QByteArray& out) {
        const QByteArray colour = "#" + QByteArray::number(int(rng() % 4096), 16).rightJustified(3, '0');
        QByteArray extra;
        const double r = unit(rng);
        if (r < 0.08)
            extra = " opacity=\"" + QByteArray::number(0.3 + unit(rng) * 0.6, 'f', 2) + "\"";
        else if (r < 0.16)
            extra = " fill-opacity=\"" + QByteArray::number(0.2 + unit(rng) * 0.6, 'f', 2) + "\"";
        if (unit(rng) < 0.3) {
            out += "<rect x=\"" + QByteArray::number(x(rng), 'f', 1) + "\" y=\"" + QByteArray::number(y(rng), 'f', 1) +
                   "\" width=\"" + QByteArray::number(5 + unit(rng) * 40, 'f', 1) + "\" height=\"" +
                   QByteArray::number(5 + unit(rng) * 40, 'f', 1) + "\" fill=\"" + colour + "\"" + extra + "/>\n";
            return;
        }
        double px = x(rng), py = y(rng);
        QByteArray d = "M" + QByteArray::number(px, 'f', 1) + " " + QByteArray::number(py, 'f', 1);
        for (int i = 0; i < 3; ++i) {
            px += step(rng);
            py += step(rng);
            d += " L" + QByteArray::number(px, 'f', 1) + " " + QByteArray::number(py, 'f', 1);
        }
        out += "<path d=\"" + d + " Z\" fill=\"" + colour + "\" stroke=\"#333\" stroke-width=\".8\"" + extra + "/>\n";
    };
    QByteArray svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"400\" viewBox=\"0 0 1200 800\">\n";
    if (c.transparentStart)
        svg += "<rect x=\"10\" y=\"10\" width=\"50\" height=\"50\" fill=\"#f00\" opacity=\"0\"/>\n";
    if (c.bigGroup > 0) {
        svg += "<g opacity=\"0.8\">\n";
        for (int i = 0; i < c.bigGroup; ++i)
            shape(svg);
        svg += "</g>\n";
    }
    for (int i = 0, g = 0; i < c.shapes || g < c.groups; ++i) {
        if (g < c.groups && (i >= c.shapes || unit(rng) < 0.05)) {
            ++g;
            QByteArray attrs;
            if (unit(rng) < 0.5)
                attrs += " transform=\"translate(" + QByteArray::number(step(rng), 'f', 1) + " " +
                         QByteArray::number(step(rng), 'f', 1) + ")\"";
            if (unit(rng) < 0.5)
                attrs += " opacity=\"" + QByteArray::number(0.3 + unit(rng) * 0.6, 'f', 2) + "\"";
            svg += "<g" + attrs + ">\n";
            for (int k = 5 + int(rng() % 36); k > 0; --k)
                shape(svg);
            svg += "</g>\n";
        }
        if (i < c.shapes)
            shape(svg);
    }
    return svg + "</svg>\n";
}

int CountLayers(const DocumentPtr& doc)
{
    struct Counter : LayerVisitor
    {
        Counter() : LayerVisitor(true, true) {}
        void VisitLayer(Layer*) override { ++count; }
        int count = 0;
    } counter;
    doc->Root()->Accept(counter);
    return counter.count;
}

class SvgManyLayers : public ::testing::TestWithParam<Case>
{};

TEST_P(SvgManyLayers, PictureIsTheCompositeOfTheWholeDocument)
{
    QByteArray bytes = MakeSvg(GetParam());
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));

    FileFormatSVG format;
    LoadedDocumentList docs;
    ASSERT_TRUE(format.LoadData(&buffer, docs, nullptr)) << qPrintable(format.GetLastError());
    ASSERT_EQ(docs.size(), 1u);
    // Enough layers for two parts or more (4096 layers a part).
    EXPECT_GT(CountLayers(docs.front().document), 6000);
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SetDocuments({{docs.front().document, QStringLiteral("whole")}}, -1, QStringLiteral("whole"), false);
    const std::vector<uint8_t> whole =
        SvgTest::VisiblePixels(ws.CompositeImage(Zorpa::Document::Detail::kValidateSync));

    buffer.seek(0);
    DataStorage::PixelPlane plane;
    ProfilePtr profile;
    MetaDataPtr meta;
    ASSERT_TRUE(format.LoadPlane(&buffer, plane, profile, meta, nullptr, nullptr)) << qPrintable(format.GetLastError());
    ASSERT_EQ(plane.Size(), QSize(600, 400));
    EXPECT_TRUE(SvgTest::VisiblePixels(plane) == whole) << "the picture differs from the document's composite";
    ASSERT_TRUE(meta);
}

// Every shapes layer of a document: its position and its pixels.
std::vector<std::pair<QPointF, std::vector<uint8_t>>> ShapesPixels(const DocumentPtr& doc)
{
    struct Lister : LayerVisitor
    {
        Lister() : LayerVisitor(true, true) {}
        void VisitShapesLayer(ShapesLayer* layer) override
        {
            out.emplace_back(layer->Position(), SvgTest::VisiblePixels(layer->PixelData()));
        }
        std::vector<std::pair<QPointF, std::vector<uint8_t>>> out;
    } lister;
    doc->Root()->Accept(lister);
    return lister.out;
}

// Small shapes of every paint the drawing caches something for (linear and
// radial gradients in both units, a gradient fill beside a stroke, dashed
// and thin strokes), between shapes larger than a job draws whole (a
// gradient over the canvas, a long dashed line), on 600 x 400 pixels.
QByteArray PaintedSvg()
{
    std::mt19937 rng(20261231u);
    std::uniform_real_distribution<double> x(0, 1200), y(0, 800), size(6, 60), unit(0, 1);
    QByteArray svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"400\" viewBox=\"0 0 1200 800\">\n"
        "<defs><linearGradient id=\"l\"><stop offset=\"0\" stop-color=\"#f80\"/>"
        "<stop offset=\"1\" stop-color=\"#08f\" stop-opacity=\".5\"/></linearGradient>"
        "<radialGradient id=\"r\" gradientUnits=\"userSpaceOnUse\" cx=\"600\" cy=\"400\" r=\"500\">"
        "<stop offset=\"0\" stop-color=\"#fff\"/><stop offset=\"1\" stop-color=\"#203\"/></radialGradient>"
        "</defs>\n<rect width=\"1200\" height=\"800\" fill=\"url(#r)\"/>\n";
    const char* const fills[] = {"url(#l)", "url(#r)", "#3a6", "none"};
    const char* const strokes[] = {" stroke=\"#222\" stroke-width=\".8\"", " stroke=\"#a20\" stroke-width=\"3\"",
                                   " stroke=\"#026\" stroke-width=\"2\" stroke-dasharray=\"4 3\"", ""};
    for (int i = 0; i < 3000; ++i) {
        if (i == 1500)
            svg += "<path d=\"M20 780L1180 30\" stroke=\"#000\" stroke-width=\"5\" stroke-dasharray=\"9 4\"/>\n";
        const double px = x(rng), py = y(rng), w = size(rng), h = size(rng);
        const char* fill = fills[rng() % 4];
        const char* stroke = strokes[rng() % 4];
        if (unit(rng) < 0.5)
            svg += "<rect x=\"" + QByteArray::number(px, 'f', 1) + "\" y=\"" + QByteArray::number(py, 'f', 1) +
                   "\" width=\"" + QByteArray::number(w, 'f', 1) + "\" height=\"" + QByteArray::number(h, 'f', 1) +
                   "\" fill=\"" + fill + "\"" + stroke + "/>\n";
        else
            svg += "<path d=\"M" + QByteArray::number(px, 'f', 1) + " " + QByteArray::number(py, 'f', 1) + " q" +
                   QByteArray::number(w, 'f', 1) + " " + QByteArray::number(-h, 'f', 1) + " " +
                   QByteArray::number(w, 'f', 1) + " " + QByteArray::number(h, 'f', 1) + "z\" fill=\"" + fill + "\"" +
                   stroke + "/>\n";
    }
    return svg + "</svg>\n";
}

TEST(SvgManyLayersDrawing, ShapesDrawnSideBySideHoldThePixelsOfOneThread)
{
    QByteArray bytes = PaintedSvg();
    auto read = [&](bool serial) {
        QBuffer buffer(&bytes);
        EXPECT_TRUE(buffer.open(QIODevice::ReadOnly));
        FileFormatSVG format;
        LoadedDocumentList docs;
        JobsPool::SetSerial(serial);
        const bool ok = format.LoadData(&buffer, docs, nullptr);
        JobsPool::SetSerial(false);
        EXPECT_TRUE(ok) << qPrintable(format.GetLastError());
        return docs.empty() ? DocumentPtr() : docs.front().document;
    };
    const DocumentPtr one = read(true);
    ASSERT_TRUE(one);
    const auto want = ShapesPixels(one);
    ASSERT_EQ(want.size(), 3002u);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const DocumentPtr many = read(false);
        ASSERT_TRUE(many);
        const auto have = ShapesPixels(many);
        ASSERT_EQ(have.size(), want.size());
        int differ = 0, firstDiffering = -1;
        for (size_t i = 0; i < want.size(); ++i) {
            if (have[i] != want[i] && differ++ == 0)
                firstDiffering = int(i);
        }
        EXPECT_EQ(differ, 0) << "layers drawn differently, the first of them layer " << firstDiffering;
    }
}

const Case kCases[] = {
    {"TopLevelShapes", 0, 0, 9000, false},
    {"GroupsAcrossParts", 0, 200, 4000, false},
    {"GroupLargerThanAPart", 4500, 10, 1800, true},
};

INSTANTIATE_TEST_SUITE_P(Files, SvgManyLayers, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

} // namespace
