// What the layers of an SVG file hold otherwise than the file says (oval
// radial gradients as circles, gradient strokes in one colour, focal radii
// as large as the radius, blend modes, flowed text, letter spacing) is named
// in the load hints of every load and in the save's warning; Inkscape's
// layers are named by their labels; linked pictures that are not read are
// named; a file over the layer limit is refused with the limit.
#include "fileformat/svg/FileFormatSVG.h"
#include "fileformat/svg/SvgFileStruct.h"
#include "fileformat/svg/SvgNotDrawn.h"

#include "SvgTestSupport.h"
#include "common/TestPaths.h"
#include "common/ToolRun.h"

#include "document/LayerGroup.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"

#include "fileformat/FileFormatError.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

namespace {

QByteArray Svg(const QByteArray& body, int w = 200, int h = 150)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
           "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" width=\"" +
           QByteArray::number(w) + "\" height=\"" + QByteArray::number(h) + "\" viewBox=\"0 0 " +
           QByteArray::number(w) + " " + QByteArray::number(h) + "\">" + body + "</svg>";
}

const QByteArray kStops = "<stop offset=\"0\" stop-color=\"#ffffff\"/><stop offset=\"1\" stop-color=\"#0000ff\"/>";

// The kinds of the load hint, and the hints, of each load of text: the
// picture's, the layered one and a save's deferred reading.
struct Hints
{
    QStringList picture, layered, deferred;
    MetaDataPtr deferredMeta;
};

QStringList NotDrawnOf(const MetaDataPtr& meta)
{
    const MetaData::SectionPtr& hints = meta ? meta->GetSection("/TMP/FileHints") : MetaData::SectionPtr();
    return hints ? hints->GetValue(kSvgNotDrawnKey).toStringList() : QStringList();
}

Hints LoadHints(const QByteArray& text)
{
    Hints out;
    QByteArray bytes = text;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    {
        FileFormatSVG format;
        DataStorage::PixelPlane plane;
        ProfilePtr profile;
        MetaDataPtr meta;
        EXPECT_TRUE(format.LoadPlane(&buffer, plane, profile, meta, nullptr, nullptr))
            << format.GetLastError().toStdString();
        out.picture = NotDrawnOf(meta);
    }
    for (bool deferred : {false, true}) {
        buffer.seek(0);
        FileFormatSVG format;
        format.SetDeferVectorPixels(deferred);
        LoadedDocumentList docs;
        EXPECT_TRUE(format.LoadData(&buffer, docs, nullptr) && !docs.empty()) << format.GetLastError().toStdString();
        if (docs.empty())
            continue;
        (deferred ? out.deferred : out.layered) = NotDrawnOf(docs.front().document->Meta());
        if (deferred)
            out.deferredMeta = docs.front().document->Meta();
    }
    return out;
}

// A 200 x 150 rectangle filled with the radial gradient g.
QByteArray RadialRect(const QByteArray& gradientAttributes, int w = 200, int h = 150)
{
    return "<defs><radialGradient id=\"g\" " + gradientAttributes + ">" + kStops +
           "</radialGradient></defs><rect width=\"" + QByteArray::number(w) + "\" height=\"" + QByteArray::number(h) +
           "\" fill=\"url(#g)\"/>";
}

// Inkscape's way of writing an oval gradient: user space, the ellipse a
// circle scaled by its transform.
const QByteArray kInkscapeOval = "gradientUnits=\"userSpaceOnUse\" cx=\"100\" cy=\"75\" r=\"100\" "
                                 "gradientTransform=\"matrix(1,0,0,0.75,0,18.75)\"";

} // namespace

// Each kind is named where the file uses it and not where it sets nothing
// (a circular gradient, "normal", a spacing of 0 as Inkscape writes it, a
// text without a stroke), by every load, in the order of the kinds.
TEST(SvgDrawnOtherwise, EachKindIsNamedByEveryLoad)
{
    const QString oval = kSvgEllipticGradients, gStroke = kSvgGradientStrokes;
    const QString fr = kSvgFocalRadii, blend = kSvgBlendModes, flowed = kSvgFlowedText;
    const QString gText = kSvgGradientText, widths = kSvgStrokeWidths, outline = kSvgTextOutlines;
    const QByteArray linear = "<linearGradient id=\"lg\">" + kStops + "</linearGradient>";
    const struct
    {
        const char* name;
        QByteArray body;
        QStringList kinds;
        QStringList svgOnly = {}; // named before a save into another format only
    } cases[] = {
        {"bounding-box gradient on a 200 x 150 rectangle", RadialRect(""), {oval}},
        {"Inkscape's user-space oval", RadialRect(kInkscapeOval), {oval}},
        {"bounding-box gradient on a square", RadialRect("", 150, 150), {}},
        {"user-space circle on a 200 x 150 rectangle",
         RadialRect("gradientUnits=\"userSpaceOnUse\" cx=\"100\" cy=\"75\" r=\"90\""),
         {}},
        {"a skew turns a circle into an oval",
         RadialRect("gradientUnits=\"userSpaceOnUse\" cx=\"100\" cy=\"75\" r=\"60\" gradientTransform=\"skewX(20)\""),
         {oval}},
        {"a rotated circle stays a circle",
         RadialRect("gradientUnits=\"userSpaceOnUse\" cx=\"100\" cy=\"75\" r=\"60\" "
                    "gradientTransform=\"rotate(30 100 75)\""),
         {}},
        {"focal radius inside the radius (drawn)", RadialRect("fr=\"0.2\"", 150, 150), {}},
        {"focal radius 0", RadialRect("fr=\"0\"", 150, 150), {}},
        {"focal radius as large as the radius", RadialRect("fr=\"0.5\"", 150, 150), {fr}},
        {"focal radius beyond the radius by a linked gradient",
         "<defs><radialGradient id=\"base\" fr=\"60%\">" + kStops +
             "</radialGradient><radialGradient id=\"g\" xlink:href=\"#base\"/></defs>"
             "<rect width=\"150\" height=\"150\" fill=\"url(#g)\"/>",
         {fr}},
        {"gradient stroke",
         "<defs>" + linear +
             "</defs><rect x=\"20\" y=\"20\" width=\"100\" height=\"80\" fill=\"none\" "
             "stroke=\"url(#lg)\" stroke-width=\"10\"/>",
         {gStroke}},
        {"gradient fill, plain stroke",
         "<defs>" + linear +
             "</defs><rect x=\"20\" y=\"20\" width=\"100\" height=\"80\" fill=\"url(#lg)\" "
             "stroke=\"black\"/>",
         {}},
        {"outlined text (drawn)",
         "<text x=\"10\" y=\"60\" font-size=\"40\" stroke=\"black\" stroke-width=\"3\">Wave</text>",
         {},
         {outline}},
        {"outline from the group (drawn)",
         "<g stroke=\"red\"><text x=\"10\" y=\"60\" font-size=\"40\">Wave</text></g>",
         {},
         {outline}},
        {"outline of 1.5 pixels (drawn so)",
         "<text x=\"10\" y=\"60\" font-size=\"40\" fill=\"none\" stroke=\"black\" stroke-width=\"1.5\">Wave</text>",
         {},
         {outline}},
        {"gradient outline of text",
         "<defs>" + linear + "</defs><text x=\"10\" y=\"60\" font-size=\"40\" stroke=\"url(#lg)\">Wave</text>",
         {gStroke},
         {outline}},
        {"linear gradient fill of text",
         "<defs>" + linear + "</defs><text x=\"10\" y=\"60\" font-size=\"40\" fill=\"url(#lg)\">Wave</text>",
         {gText}},
        {"radial gradient fill of text in box units (no oval named)",
         "<defs><radialGradient id=\"rg\">" + kStops +
             "</radialGradient></defs><text x=\"10\" y=\"60\" font-size=\"40\" fill=\"url(#rg)\">Wave</text>",
         {gText}},
        {"radial gradient fill of text in user units",
         "<defs><radialGradient id=\"rg\" gradientUnits=\"userSpaceOnUse\" cx=\"50\" cy=\"50\" r=\"40\">" + kStops +
             "</radialGradient></defs><text x=\"10\" y=\"60\" font-size=\"40\" fill=\"url(#rg)\">Wave</text>",
         {gText}},
        {"stroke of 1.5 pixels on a shape",
         "<rect x=\"20\" y=\"20\" width=\"100\" height=\"80\" fill=\"none\" stroke=\"black\" stroke-width=\"1.5\"/>",
         {widths}},
        {"stroke of 2.5 pixels by a scale",
         "<rect x=\"20\" y=\"20\" width=\"50\" height=\"40\" fill=\"none\" stroke=\"black\" "
         "transform=\"scale(2.5)\"/>",
         {widths}},
        {"whole stroke widths",
         "<rect x=\"20\" y=\"20\" width=\"50\" height=\"40\" stroke=\"black\" stroke-width=\"2\"/>",
         {}},
        {"no stroke of 1.5 pixels",
         "<rect x=\"20\" y=\"20\" width=\"50\" height=\"40\" stroke=\"none\" stroke-width=\"1.5\"/>",
         {}},
        {"text without outline", "<text x=\"10\" y=\"60\" font-size=\"40\" stroke=\"none\">Wave</text>", {}},
        {"group blend mode (drawn)",
         "<rect width=\"200\" height=\"150\" fill=\"#ffcc00\"/><g style=\"mix-blend-mode:multiply\">"
         "<rect width=\"100\" height=\"100\" fill=\"#00ccff\"/></g>",
         {}},
        {"blend mode of a shape",
         "<rect width=\"100\" height=\"100\" fill=\"#00ccff\" style=\"mix-blend-mode:screen\"/>",
         {blend}},
        {"normal blend mode", "<g style=\"mix-blend-mode:normal\"><rect width=\"100\" height=\"100\"/></g>", {}},
        {"Inkscape's flowed text",
         "<defs><rect id=\"box\" x=\"10\" y=\"10\" width=\"80\" height=\"100\"/></defs>"
         "<text xml:space=\"preserve\" style=\"font-size:16px;white-space:pre;shape-inside:url(#box)\">"
         "<tspan x=\"10\" y=\"26\">A long line that the box wraps</tspan></text>",
         {flowed}},
        {"letter spacing (drawn)", "<text x=\"10\" y=\"60\" font-size=\"20\" letter-spacing=\"4\">Wide</text>", {}},
        {"Inkscape's letter spacing of 0",
         "<text x=\"10\" y=\"60\" style=\"font-size:20px;letter-spacing:0px;word-spacing:0px\">Tight</text>",
         {}},
        {"several at once, in the kinds' order",
         "<g style=\"mix-blend-mode:hue\">" + RadialRect("fr=\"0.7\"") +
             "<text x=\"10\" y=\"60\" font-size=\"30\" stroke=\"black\" letter-spacing=\"2\">Both</text></g>",
         {oval, fr, blend},
         {outline}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Hints h = LoadHints(Svg(c.body));
        EXPECT_EQ(h.picture, c.kinds);
        EXPECT_EQ(h.layered, c.kinds);
        EXPECT_EQ(h.deferred, c.kinds);
        // The save of the deferred reading's document names each of them;
        // an SVG save keeps what only it keeps.
        const QString save = SvgDrawnOtherwiseSaveText(h.deferredMeta, QStringLiteral("psd"));
        EXPECT_EQ(save.isEmpty(), c.kinds.isEmpty() && c.svgOnly.isEmpty()) << save.toStdString();
        for (const QString& kind : c.kinds + c.svgOnly)
            EXPECT_TRUE(save.contains(SvgDrawnOtherwiseName(kind))) << save.toStdString();
        const QString svgSave = SvgDrawnOtherwiseSaveText(h.deferredMeta, QStringLiteral("svg"));
        for (const QString& kind : c.svgOnly)
            EXPECT_FALSE(svgSave.contains(SvgDrawnOtherwiseName(kind))) << svgSave.toStdString();
    }
}

// The kinds the pass over the XML finds and those the layers hold
// otherwise come in one hint, in the kinds' order.
TEST(SvgDrawnOtherwise, TheHintHoldsBothSortsInOrder)
{
    const Hints h =
        LoadHints(Svg("<clipPath id=\"c\"><rect width=\"90\" height=\"90\"/></clipPath>" + RadialRect("fx=\"0.3\"") +
                      "<rect width=\"50\" height=\"50\" stroke=\"black\" stroke-dasharray=\"3\" "
                      "clip-path=\"url(#c)\"/>"));
    const QStringList want{kSvgClipPaths, kSvgDashArrays, kSvgFocalPoints, kSvgEllipticGradients};
    EXPECT_EQ(h.picture, want);
    EXPECT_EQ(h.layered, want);
    // The save's reading does not pass over the XML: it names what the
    // layers hold otherwise alone.
    EXPECT_EQ(h.deferred, QStringList{kSvgEllipticGradients});
}

using SvgTest::PixelsApart;
using SvgTest::SaveSvg;

namespace {

QStringList LayerNames(const LayerGroup& group)
{
    QStringList names;
    for (const Layer::ptr_t& c : group.Children()) {
        names << c->Name();
        if (const auto* g = dynamic_cast<const LayerGroup*>(c.get()))
            for (const QString& n : LayerNames(*g))
                names << c->Name() + QLatin1Char('/') + n;
    }
    return names;
}

} // namespace

// rsvg-convert's drawing says why the ovals are named: a circular gradient
// draws as it does (a few levels apart), with or without a focal radius
// inside its radius, and so does the SVG our save writes of it; an oval
// one (the box's or Inkscape's) differs on a large part of the rectangle,
// where the layer holds a circle.
TEST(SvgDrawnOtherwise, RsvgConvertDrawsTheOvalsOtherwise)
{
    const QString rsvg = ZorpaTest::FindTool("rsvg-convert");
    ASSERT_FALSE(rsvg.isEmpty()) << "rsvg-convert (librsvg2-bin) is missing";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct
    {
        const char* name;
        QByteArray text;
        bool named;
    } cases[] = {
        {"circle", Svg(RadialRect("", 150, 150), 150, 150), false},
        {"circle with a focal radius", Svg(RadialRect("fr=\"0.25\"", 150, 150), 150, 150), false},
        {"user-space circle with a focal radius",
         Svg(RadialRect("gradientUnits=\"userSpaceOnUse\" cx=\"80\" cy=\"75\" r=\"70\" fr=\"30\"")), false},
        {"user-space circle", Svg(RadialRect("gradientUnits=\"userSpaceOnUse\" cx=\"100\" cy=\"75\" r=\"90\"")), false},
        {"bounding-box oval", Svg(RadialRect("")), true},
        {"Inkscape's oval", Svg(RadialRect(kInkscapeOval)), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("g.svg"), png = dir.filePath("g.png");
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.text);
        }
        const ZorpaTest::ToolRun r = ZorpaTest::RunProgram(rsvg, {"-o", png, path});
        ASSERT_TRUE(r.ok()) << r.err.toStdString();
        const QImage theirs = QImage(png).convertToFormat(QImage::Format_ARGB32);
        QString error;
        const DocumentPtr doc = SvgTest::ReadSvgText(c.text, &error);
        ASSERT_TRUE(doc) << error.toStdString();
        const QImage ours = SvgTest::CompositeOf(doc);
        ASSERT_EQ(ours.size(), theirs.size());
        // Within a few levels: the steep ramps of a focal radius give up to
        // 4 or 5 levels where the two sample half a pixel apart.
        const int apart = PixelsApart(ours, theirs, 6);
        const int all = ours.width() * ours.height();
        EXPECT_EQ(NotDrawnOf(doc->Meta()), c.named ? QStringList{kSvgEllipticGradients} : QStringList());
        if (c.named) {
            EXPECT_GT(apart, all / 4);
            continue;
        }
        EXPECT_LT(apart, all / 100);
        // What the save writes rsvg-convert draws as the source.
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(SaveSvg(doc));
        }
        const ZorpaTest::ToolRun again = ZorpaTest::RunProgram(rsvg, {"-o", png, path});
        ASSERT_TRUE(again.ok()) << again.err.toStdString();
        const QImage saved = QImage(png).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(saved.size(), theirs.size());
        EXPECT_LT(PixelsApart(saved, theirs, 6), all / 100);
    }
}

// An Inkscape drawing's layers open under their labels (one with a space
// and an accent, which is no valid id), its other labelled groups and
// shapes too, the rest under their ids; a save writes the layer groups as
// Inkscape's layers under the names, which open again as they were.
TEST(SvgDrawnOtherwise, InkscapeLayersAreNamedByTheirLabels)
{
    const QByteArray inkscape =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" "
        "xmlns:sodipodi=\"http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd\" width=\"60mm\" height=\"40mm\" "
        "viewBox=\"0 0 60 40\" version=\"1.1\" id=\"svg1\" inkscape:version=\"1.2.2\">\n"
        "<sodipodi:namedview id=\"namedview1\" pagecolor=\"#ffffff\" inkscape:current-layer=\"layer2\"/>\n"
        "<defs id=\"defs1\"/>\n"
        "<g inkscape:label=\"Back\" inkscape:groupmode=\"layer\" id=\"layer1\">\n"
        "<rect style=\"fill:#ff0000\" id=\"rect1\" width=\"30\" height=\"20\" x=\"0\" y=\"0\"/>\n"
        "<g id=\"g7\" inkscape:label=\"Pair\"><rect style=\"fill:#00ff00\" id=\"rect2\" width=\"5\" height=\"5\"/>"
        "</g></g>\n"
        "<g inkscape:groupmode=\"layer\" id=\"layer2\" inkscape:label=\"Front d\xc3\xa9tail\">\n"
        "<circle style=\"fill:#0000ff\" id=\"path1\" cx=\"40\" cy=\"25\" r=\"8\"/></g>\n"
        "<g inkscape:groupmode=\"layer\" id=\"layer3\"><rect id=\"rect3\" width=\"2\" height=\"2\"/></g>\n"
        "</svg>\n";
    const QStringList want{
        "Back",   "Back/rect1",  "Back/Pair", "Back/Pair/rect2", "Front d\u00e9tail", "Front d\u00e9tail/path1",
        "layer3", "layer3/rect3"};
    QString error;
    const DocumentPtr doc = SvgTest::ReadSvgText(inkscape, &error);
    ASSERT_TRUE(doc) << error.toStdString();
    EXPECT_EQ(LayerNames(*doc->Root()), want);

    const QByteArray saved = SaveSvg(doc);
    EXPECT_FALSE(saved.contains("layer1")) << saved.left(1500).toStdString();
    EXPECT_TRUE(saved.contains("xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\""));
    EXPECT_TRUE(saved.contains("inkscape:groupmode=\"layer\" inkscape:label=\"Front d\xc3\xa9tail\""))
        << saved.left(1500).toStdString();
    const DocumentPtr again = SvgTest::ReadSvgText(saved, &error);
    ASSERT_TRUE(again) << error.toStdString();
    EXPECT_EQ(LayerNames(*again->Root()), want);
}

namespace {

QStringList SkippedOf(const MetaDataPtr& meta)
{
    const MetaData::SectionPtr& hints = meta ? meta->GetSection("/TMP/FileHints") : MetaData::SectionPtr();
    return hints ? hints->GetValue(kSvgSkippedPicturesKey).toStringList() : QStringList();
}

} // namespace

// Linked pictures the reader does not read (an absolute path, one outside
// the SVG's folder, a pipe, a network address, a missing file and a file
// that is no picture) are named by both loads, each once in the file's
// order; the picture beside the SVG is read and not named.
TEST(SvgDrawnOtherwise, SkippedLinkedPicturesAreNamed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("drawing"));
    const QString folder = dir.filePath("drawing");
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    ASSERT_TRUE(red.save(folder + "/beside.png"));
    ASSERT_TRUE(red.save(dir.filePath("outside.png")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + "/pipe.png").constData(), 0600), 0);
    {
        QFile notes(folder + "/notes.png");
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("not a picture\n");
    }
    const QString absolute = dir.filePath("outside.png");
    const QStringList links{absolute,      "../outside.png", "pipe.png", "https://example.com/a.png",
                            "missing.png", "notes.png"};
    QByteArray body;
    for (const QString& link : links)
        body += "<image width=\"4\" height=\"4\" xlink:href=\"" + link.toUtf8() + "\"/>";
    body += "<image id=\"kept\" x=\"10\" width=\"4\" height=\"4\" xlink:href=\"beside.png\"/>";
    body += "<image width=\"4\" height=\"4\" xlink:href=\"../outside.png\"/>"; // named once
    const QString path = folder + "/linked.svg";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Svg(body, 20, 20));
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    {
        FileFormatSVG format;
        DataStorage::PixelPlane plane;
        ProfilePtr profile;
        MetaDataPtr meta;
        ASSERT_TRUE(format.LoadPlane(&f, plane, profile, meta, nullptr, nullptr));
        EXPECT_EQ(SkippedOf(meta), links);
    }
    f.seek(0);
    FileFormatSVG format;
    LoadedDocumentList docs;
    ASSERT_TRUE(format.LoadData(&f, docs, nullptr) && !docs.empty());
    EXPECT_EQ(SkippedOf(docs.front().document->Meta()), links);
    EXPECT_EQ(LayerNames(*docs.front().document->Root()), QStringList{"kept"});
}

// A file whose "use" elements fan out past the layer limit is refused
// with the limit named, as a file too large rather than a damaged one.
TEST(SvgDrawnOtherwise, AFanOutOverTheLayerLimitNamesTheLimit)
{
    QByteArray body = "<defs><g id=\"a0\">" + QByteArray("<rect width=\"1\" height=\"1\"/>").repeated(10) + "</g>";
    for (int level = 1; level < 4; ++level)
        body += "<g id=\"a" + QByteArray::number(level) + "\">" +
                ("<use xlink:href=\"#a" + QByteArray::number(level - 1) + "\"/>").repeated(10) + "</g>";
    body += "</defs><use xlink:href=\"#a3\"/>";
    QByteArray bytes = Svg(body, 20, 20);
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    SvgFileStruct s(&buffer);
    s.limits.maxLayers = 5000;
    QString error;
    ErrorKind kind = ErrorKind::Failed;
    try {
        s.ReadRoot();
    } catch (const FileFormatError& e) {
        error = e.Message();
        kind = e.Kind();
    }
    EXPECT_TRUE(error.contains(SvgBeyondLimitsText())) << error.toStdString();
    EXPECT_TRUE(error.contains("more than 5000 layers")) << error.toStdString();
    // The window tells it by its kind.
    EXPECT_EQ(kind, ErrorKind::OverLimit);
}

// imgprobe convert says what the window says: when the file opens, what
// the picture holds otherwise and the linked pictures not read; before a
// layered save, what the layers written hold otherwise (a flat save writes
// the picture named at the open).
TEST(SvgDrawnOtherwise, TheProbeNamesThemAtTheOpenAndTheLayeredSave)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath("oval.svg");
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Svg(RadialRect("") + "<image width=\"3\" height=\"3\" xlink:href=\"/etc/hosts\"/>"));
    }
    const QString opened = "warning: " + source + " holds parts that the program does not draw: " +
                           SvgDrawnOtherwiseName(kSvgEllipticGradients);
    const QString skipped = "warning: " + source + " links to pictures that were not read: '/etc/hosts'";
    const QString saved = "warning: Drawn otherwise than the source SVG file says, and written as drawn: " +
                          SvgDrawnOtherwiseName(kSvgEllipticGradients);
    ZorpaTest::ToolOptions o;
    o.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString probe = ZorpaTest::BinaryDir() + QStringLiteral("/tests/tools/imgprobe/imgprobe");
    for (const bool layered : {true, false}) {
        SCOPED_TRACE(layered ? "layered" : "flat");
        const QString target = dir.filePath(layered ? "out.svg" : "out.png");
        const QStringList args = layered ? QStringList{"--all-formats", "convert", "--layers", source, target}
                                         : QStringList{"--all-formats", "convert", source, target};
        const ZorpaTest::ToolRun r = ZorpaTest::RunProgram(probe, args, o);
        ASSERT_TRUE(r.ok()) << r.err.toStdString();
        const QString err = QString::fromUtf8(r.err);
        EXPECT_TRUE(err.contains(opened)) << r.err.toStdString();
        EXPECT_TRUE(err.contains(skipped)) << r.err.toStdString();
        EXPECT_EQ(err.contains(saved), layered) << r.err.toStdString();
        EXPECT_TRUE(QFile::exists(target));
    }
}

namespace {

// The first and last columns with ink (alpha over 100) in rows y0..y1 of
// image; (-1, -1) when there is none.
std::pair<int, int> InkColumns(const QImage& image, int y0, int y1)
{
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = y0; y < y1; ++y)
            if (qAlpha(image.pixel(x, y)) > 100) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
    return {first, last};
}

} // namespace

// Letter spacing is kept by the SVG save: rsvg-convert draws the saved
// file's text as wide as the source's (a point text and one anchored at
// its end in 16 pixels: the writer's default size, which the file must
// still name, since rsvg-convert takes a text without a size as 12
// pixels); it is drawn, so no load or save names it.
TEST(SvgDrawnOtherwise, LetterSpacingSurvivesTheSvgSave)
{
    const QString rsvg = ZorpaTest::FindTool("rsvg-convert");
    ASSERT_FALSE(rsvg.isEmpty()) << "rsvg-convert (librsvg2-bin) is missing";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto draw = [&](const QByteArray& text) {
        const QString path = dir.filePath("t.svg"), png = dir.filePath("t.png");
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            return QImage();
        f.close();
        QFile::remove(png);
        const ZorpaTest::ToolRun r = ZorpaTest::RunProgram(rsvg, {"-o", png, path});
        EXPECT_TRUE(r.ok()) << r.err.toStdString();
        return QImage(png).convertToFormat(QImage::Format_ARGB32);
    };
    int previousWidth = 0;
    for (int spacing : {0, 4, 10}) {
        SCOPED_TRACE(spacing);
        const QByteArray n = QByteArray::number(spacing);
        const QByteArray text = Svg("<text x=\"20\" y=\"50\" font-family=\"DejaVu Sans\" font-size=\"30\" "
                                    "letter-spacing=\"" +
                                        n +
                                        "\">Wide W</text><text x=\"280\" y=\"75\" text-anchor=\"end\" "
                                        "font-family=\"DejaVu Sans\" font-size=\"16\" letter-spacing=\"" +
                                        n + "\">end</text>",
                                    300, 80);
        QString error;
        const DocumentPtr doc = SvgTest::ReadSvgText(text, &error);
        ASSERT_TRUE(doc) << error.toStdString();
        const QByteArray saved = SaveSvg(doc);
        EXPECT_EQ(saved.contains("letter-spacing=\"" + n + "\""), spacing != 0) << saved.toStdString();
        const QImage source = draw(text), copy = draw(saved);
        ASSERT_FALSE(source.isNull());
        ASSERT_EQ(copy.size(), source.size());
        for (const auto& [y0, y1] : {std::pair<int, int>(10, 55), std::pair<int, int>(58, 80)}) {
            SCOPED_TRACE(y0);
            const auto a = InkColumns(source, y0, y1), b = InkColumns(copy, y0, y1);
            ASSERT_GE(a.first, 0);
            EXPECT_LE(std::abs(a.first - b.first), 1) << a.first << " " << b.first;
            EXPECT_LE(std::abs(a.second - b.second), 1) << a.second << " " << b.second;
        }
        // The spacing widens rsvg-convert's drawing: the check above sees it.
        const auto wide = InkColumns(source, 10, 55);
        EXPECT_GT(wide.second - wide.first, previousWidth);
        previousWidth = wide.second - wide.first;
        const MetaDataPtr meta = doc->Meta();
        EXPECT_TRUE(NotDrawnOf(meta).isEmpty());
        EXPECT_TRUE(SvgDrawnOtherwiseSaveText(meta, QStringLiteral("psd")).isEmpty());
    }
}

namespace {

// Pixels of image whose colour is near the stroke's navy (blue over 90,
// red and green under 60, alpha over 200).
int NavyPixels(const QImage& image, bool halfOpaque = false)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Half-opaque: the stroke outside the glyphs, navy at about
            // half alpha.
            n += halfOpaque ? (qAlpha(p) > 100 && qAlpha(p) < 160 && qBlue(p) > 90 && qRed(p) < 60)
                            : (qAlpha(p) > 200 && qBlue(p) > 90 && qRed(p) < 60 && qGreen(p) < 60);
        }
    return n;
}

} // namespace

// A text's stroke outlines its glyphs over their fill as rsvg-convert
// draws it (as much of the stroke's colour within a tenth, the ink as
// wide within a pixel or two), in a scaled drawing too, and the SVG save
// writes it: rsvg-convert draws the saved file as the source.
TEST(SvgDrawnOtherwise, TextOutlinesAreDrawnAndSaved)
{
    const QString rsvg = ZorpaTest::FindTool("rsvg-convert");
    ASSERT_FALSE(rsvg.isEmpty()) << "rsvg-convert (librsvg2-bin) is missing";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto draw = [&](const QByteArray& text) {
        const QString path = dir.filePath("t.svg"), png = dir.filePath("t.png");
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            return QImage();
        f.close();
        QFile::remove(png);
        const ZorpaTest::ToolRun r = ZorpaTest::RunProgram(rsvg, {"-o", png, path});
        EXPECT_TRUE(r.ok()) << r.err.toStdString();
        return QImage(png).convertToFormat(QImage::Format_ARGB32);
    };
    const QByteArray wave = "<text x=\"20\" y=\"60\" font-family=\"DejaVu Sans\" font-size=\"40\" fill=\"#ffcc00\" "
                            "stroke=\"#000080\" stroke-width=\"3\">Wave</text>";
    const struct
    {
        const char* name;
        QByteArray text;
        bool halfOpaque;
    } cases[] = {
        {"plain", Svg(wave, 200, 80), false},
        {"scaled by the view box",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"80\" viewBox=\"0 0 100 40\">"
         "<text x=\"10\" y=\"30\" font-family=\"DejaVu Sans\" font-size=\"20\" fill=\"#ffcc00\" stroke=\"#000080\" "
         "stroke-width=\"1.5\">Wave</text></svg>",
         false},
        {"half-opaque stroke",
         Svg("<text x=\"20\" y=\"60\" font-family=\"DejaVu Sans\" font-size=\"40\" fill=\"#ffcc00\" "
             "stroke=\"#000080\" stroke-width=\"4\" stroke-opacity=\"0.5\">Wave</text>",
             200, 80),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage theirs = draw(c.text);
        ASSERT_FALSE(theirs.isNull());
        QString error;
        const DocumentPtr doc = SvgTest::ReadSvgText(c.text, &error);
        ASSERT_TRUE(doc) << error.toStdString();
        EXPECT_TRUE(NotDrawnOf(doc->Meta()).isEmpty());
        const QImage ours = SvgTest::CompositeOf(doc);
        ASSERT_EQ(ours.size(), theirs.size());
        const int navyTheirs = NavyPixels(theirs, c.halfOpaque), navyOurs = NavyPixels(ours, c.halfOpaque);
        ASSERT_GT(navyTheirs, 300);
        EXPECT_NEAR(navyOurs, navyTheirs, navyTheirs / 10);
        const auto a = InkColumns(ours, 0, ours.height()), b = InkColumns(theirs, 0, theirs.height());
        EXPECT_LE(std::abs(a.first - b.first), 2) << a.first << " " << b.first;
        EXPECT_LE(std::abs(a.second - b.second), 2) << a.second << " " << b.second;

        const QByteArray saved = SaveSvg(doc);
        EXPECT_TRUE(saved.contains("stroke=")) << saved.toStdString();
        const DocumentPtr again = SvgTest::ReadSvgText(saved, &error);
        ASSERT_TRUE(again) << error.toStdString();
        EXPECT_NEAR(NavyPixels(SvgTest::CompositeOf(again), c.halfOpaque), navyOurs, navyOurs / 50 + 2);
        const QImage copy = draw(saved);
        ASSERT_EQ(copy.size(), theirs.size());
        EXPECT_NEAR(NavyPixels(copy, c.halfOpaque), navyTheirs, navyTheirs / 20);
        EXPECT_LT(PixelsApart(copy, theirs, 48), copy.width() * copy.height() / 100);
    }
}

// A group's "mix-blend-mode" is its layer group's blend mode: each of
// CSS's modes draws as rsvg-convert draws it (within a few levels) over a
// backdrop of colours, the group isolated; an SVG save writes the mode,
// which opens again. A mode on a shape (not a group) is named.
TEST(SvgDrawnOtherwise, GroupBlendModesDrawAsRsvgConvertDraws)
{
    const QString rsvg = ZorpaTest::FindTool("rsvg-convert");
    ASSERT_FALSE(rsvg.isEmpty()) << "rsvg-convert (librsvg2-bin) is missing";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The layers' Hue and Saturation differ from CSS's on an eighth and a
    // twentieth of this drawing: those are named, as is a mode CSS has and
    // the layers lack.
    const char* const modes[] = {"multiply",   "screen",     "overlay",    "darken",      "lighten",   "color-dodge",
                                 "color-burn", "hard-light", "soft-light", "difference",  "exclusion", "color",
                                 "luminosity", "hue",        "saturation", "plus-lighter"};
    for (const char* mode : modes) {
        SCOPED_TRACE(mode);
        const QByteArray m(mode);
        const bool named = m == "hue" || m == "saturation" || m == "plus-lighter";
        const QByteArray text =
            Svg("<defs><linearGradient id=\"h\"><stop offset=\"0\" stop-color=\"#d02010\"/><stop offset=\"0.5\" "
                "stop-color=\"#30c060\"/><stop offset=\"1\" stop-color=\"#2040e0\"/></linearGradient>"
                "<linearGradient id=\"v\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"#f0e020\"/>"
                "<stop offset=\"1\" stop-color=\"#402080\"/></linearGradient></defs>"
                "<rect width=\"200\" height=\"150\" fill=\"url(#h)\"/>"
                "<g style=\"mix-blend-mode:" +
                QByteArray(mode) +
                "\"><rect x=\"20\" y=\"10\" width=\"160\" height=\"130\" fill=\"url(#v)\"/>"
                "<rect x=\"60\" y=\"40\" width=\"80\" height=\"70\" fill=\"#808080\" opacity=\"0.5\"/></g>");
        const QString path = dir.filePath("b.svg"), png = dir.filePath("b.png");
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(text);
        }
        ASSERT_TRUE(ZorpaTest::RunProgram(rsvg, {"-o", png, path}).ok());
        const QImage theirs = QImage(png).convertToFormat(QImage::Format_ARGB32);
        QString error;
        const DocumentPtr doc = SvgTest::ReadSvgText(text, &error);
        ASSERT_TRUE(doc) << error.toStdString();
        EXPECT_EQ(NotDrawnOf(doc->Meta()), named ? QStringList{kSvgBlendModes} : QStringList());
        if (named)
            continue;
        const QImage ours = SvgTest::CompositeOf(doc);
        ASSERT_EQ(ours.size(), theirs.size());
        const int all = ours.width() * ours.height();
        EXPECT_LT(PixelsApart(ours, theirs, 6), all / 100) << PixelsApart(ours, theirs, 6);
        // The picture alone is the layers' composite.
        {
            QByteArray bytes = text;
            QBuffer buffer(&bytes);
            ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
            FileFormatSVG format;
            DataStorage::PixelPlane plane;
            ProfilePtr profile;
            MetaDataPtr meta;
            ASSERT_TRUE(format.LoadPlane(&buffer, plane, profile, meta, nullptr, nullptr));
            QImage picture;
            ASSERT_TRUE(DataStorage::PixelPlane::ToImage(picture, plane, 200));
            picture = picture.convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(picture.size(), ours.size());
            EXPECT_EQ(PixelsApart(picture, ours, 1), 0);
        }
        const QByteArray saved = SaveSvg(doc);
        EXPECT_TRUE(saved.contains("mix-blend-mode:" + QByteArray(mode))) << saved.left(600).toStdString();
        const DocumentPtr again = SvgTest::ReadSvgText(saved, &error);
        ASSERT_TRUE(again) << error.toStdString();
        EXPECT_LT(PixelsApart(SvgTest::CompositeOf(again), ours, 2), all / 100);
    }
}

// A drawing Inkscape wrote (its layers, and a bounding-box gradient it
// turned into its user-space form of an oval): the layers open under their
// labels, the open names the oval, and rsvg-convert's drawing of the file
// differs from ours on much of the rectangle, where the layer holds a
// circle.
TEST(SvgDrawnOtherwise, AnInkscapeDrawingOpensNamedAndNamesItsOval)
{
    const QString path = ZorpaTest::CorpusDir() + "/generated/svg/inkscape-layers-oval.svg";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    FileFormatSVG format;
    LoadedDocumentList docs;
    ASSERT_TRUE(format.LoadData(&f, docs, nullptr) && !docs.empty()) << format.GetLastError().toStdString();
    const DocumentPtr doc = docs.front().document;
    EXPECT_EQ(LayerNames(*doc->Root()),
              (QStringList{"Back", "Back/sky", "Front d\u00e9tail", "Front d\u00e9tail/sun"}));
    EXPECT_EQ(NotDrawnOf(doc->Meta()), QStringList{kSvgEllipticGradients});

    const QString rsvg = ZorpaTest::FindTool("rsvg-convert");
    ASSERT_FALSE(rsvg.isEmpty()) << "rsvg-convert (librsvg2-bin) is missing";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString png = dir.filePath("ink.png");
    const ZorpaTest::ToolRun r = ZorpaTest::RunProgram(rsvg, {"-o", png, path});
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    const QImage theirs = QImage(png).convertToFormat(QImage::Format_ARGB32);
    const QImage ours = SvgTest::CompositeOf(doc);
    ASSERT_EQ(ours.size(), theirs.size());
    EXPECT_GT(PixelsApart(ours, theirs, 6), ours.width() * ours.height() / 4);
}

// A file of many links not read names the first twenty, then an ellipsis.
TEST(SvgDrawnOtherwise, ManySkippedLinksAreNamedInPart)
{
    QByteArray body;
    QStringList first;
    for (int i = 0; i < 5000; ++i) {
        const QString link = QStringLiteral("/pictures/p%1.png").arg(i);
        body += "<image width=\"1\" height=\"1\" xlink:href=\"" + link.toUtf8() + "\"/>";
        if (i < SvgFileStruct::kMaxSkippedPictures)
            first << link;
    }
    QByteArray bytes = Svg(body, 20, 20);
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    FileFormatSVG format;
    LoadedDocumentList docs;
    ASSERT_TRUE(format.LoadData(&buffer, docs, nullptr) && !docs.empty()) << format.GetLastError().toStdString();
    EXPECT_EQ(SkippedOf(docs.front().document->Meta()), first + QStringList{QStringLiteral("\u2026")});
}
