// SVG text as rsvg-convert draws it, and through an SVG save: half-opaque
// fills and texts, texts anchored at their middle or end with runs of other
// colours and weights, runs of two sizes on one baseline (a smaller first
// run, a dy on a smaller run), outline text, exact stroke widths of text;
// a used symbol's view box and a radius in percent. A save writes the runs
// so that their text comes back as it was; Inkscape reads the layer groups
// the save writes as its layers, under their names and hidden states.
#include "fileformat/svg/FileFormatSVG.h"
#include "fileformat/svg/SvgNotDrawn.h"

#include "SvgTestSupport.h"
#include "common/TestPaths.h"
#include "common/ToolRun.h"

#include "document/LayerGroup.h"
#include "document/textshapes/TextLayer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

namespace {

QByteArray Svg(const QByteArray& body, int w = 300, int h = 100)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" +
           QByteArray::number(w) + "\" height=\"" + QByteArray::number(h) + "\" viewBox=\"0 0 " +
           QByteArray::number(w) + " " + QByteArray::number(h) + "\">" + body + "</svg>";
}

QStringList NotDrawnOf(const MetaDataPtr& meta)
{
    const MetaData::SectionPtr& hints = meta ? meta->GetSection("/TMP/FileHints") : MetaData::SectionPtr();
    return hints ? hints->GetValue(kSvgNotDrawnKey).toStringList() : QStringList();
}

// Pixels with ink (alpha over 100).
int Ink(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 100 ? 1 : 0;
    return n;
}

// The text layers of a document, top first, with their plain text.
void TextsOf(const LayerGroup& group, QStringList& out)
{
    for (const Layer::ptr_t& c : group.Children()) {
        if (const auto* g = dynamic_cast<const LayerGroup*>(c.get()))
            TextsOf(*g, out);
        else if (const auto* t = dynamic_cast<const TextLayer*>(c.get()))
            out << t->Data()->document->toPlainText();
    }
}

const QByteArray kFont = "font-family=\"DejaVu Sans\" ";

} // namespace

// Each file is drawn as rsvg-convert draws it (glyph edges aside: no more
// than 2 % of the pixels apart by more than 48 levels), named as
// nothing drawn otherwise; the SVG save of it draws so too in rsvg-convert
// and in our reading of it.
TEST(SvgTextRuns, DrawnAsRsvgConvertDrawsThemAndSavedSo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct
    {
        const char* name;
        QByteArray body;
    } cases[] = {
        {"fill-opacity", "<text x=\"10\" y=\"60\" " + kFont +
                             "font-size=\"40\" fill=\"#0000ff\" "
                             "fill-opacity=\"0.5\">Half</text>"},
        {"opacity of the text", "<text x=\"10\" y=\"60\" " + kFont +
                                    "font-size=\"40\" fill=\"#0000ff\" "
                                    "opacity=\"0.4\">Half</text>"},
        {"fill-opacity in the style", "<text x=\"10\" y=\"60\" " + kFont +
                                          "font-size=\"40\" "
                                          "style=\"fill:#0000ff;fill-opacity:0.45\">Half</text>"},
        {"rgba() fill", "<text x=\"10\" y=\"60\" " + kFont + "font-size=\"40\" fill=\"rgba(0,0,255,0.5)\">Half</text>"},
        {"anchored at the middle with a run of another colour",
         "<text x=\"150\" y=\"60\" text-anchor=\"middle\" " + kFont +
             "font-size=\"30\">Mid<tspan fill=\"#c00\">dle</tspan>xy</text>"},
        {"anchored at the end with a bold run", "<text x=\"290\" y=\"60\" text-anchor=\"end\" " + kFont +
                                                    "font-size=\"30\">En<tspan font-weight=\"bold\">d</tspan>s</text>"},
        {"a smaller first run",
         "<text x=\"10\" y=\"60\" " + kFont + "font-size=\"40\"><tspan font-size=\"12\">small</tspan>BIG</text>"},
        {"dy on a smaller run", "<text x=\"10\" y=\"80\" " + kFont +
                                    "font-size=\"40\">A<tspan font-size=\"10\" dy=\"-20\">up</tspan>B</text>"},
        {"outline text", "<text x=\"20\" y=\"70\" " + kFont +
                             "font-size=\"50\" fill=\"none\" stroke=\"#c00\" stroke-width=\"2\">Out</text>"},
        {"fill and a stroke of 1.5",
         "<text x=\"20\" y=\"70\" " + kFont +
             "font-size=\"50\" fill=\"#fc0\" stroke=\"#008\" stroke-width=\"1.5\">Both</text>"},
        {"fill and a stroke of 2.5",
         "<text x=\"20\" y=\"70\" " + kFont +
             "font-size=\"50\" fill=\"#fc0\" stroke=\"#008\" stroke-width=\"2.5\">Both</text>"},
        {"a used symbol with a view box",
         "<defs><symbol id=\"s\" viewBox=\"0 0 10 10\"><circle cx=\"5\" cy=\"5\" r=\"4\" fill=\"#c00\"/></symbol>"
         "</defs><use xlink:href=\"#s\" x=\"10\" y=\"10\" width=\"80\" height=\"80\"/>"
         "<use href=\"#s\" x=\"100\" y=\"20\" width=\"190\" height=\"40\"/>"},
        {"a radius in percent", "<circle cx=\"150\" cy=\"50\" r=\"20%\" fill=\"#00c\"/>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray text = Svg(c.body);
        const QImage theirs = SvgTest::RsvgDrawing(text, dir.path());
        ASSERT_FALSE(theirs.isNull());
        ASSERT_GT(Ink(theirs), 300);
        QString error;
        const DocumentPtr doc = SvgTest::ReadSvgText(text, &error);
        ASSERT_TRUE(doc) << error.toStdString();
        EXPECT_TRUE(NotDrawnOf(doc->Meta()).isEmpty()) << NotDrawnOf(doc->Meta()).join(' ').toStdString();
        const QImage ours = SvgTest::CompositeOf(doc);
        ASSERT_EQ(ours.size(), theirs.size());
        // Layers lie on whole pixels: a text's glyphs may lie up to half a
        // pixel from rsvg-convert's.
        const int allowed = ours.width() * ours.height() / 50;
        EXPECT_LT(SvgTest::PixelsApart(ours, theirs, 48), allowed);

        const QByteArray saved = SvgTest::SaveSvg(doc);
        const QImage copy = SvgTest::RsvgDrawing(saved, dir.path());
        ASSERT_EQ(copy.size(), theirs.size());
        EXPECT_LT(SvgTest::PixelsApart(copy, theirs, 48), allowed) << saved.toStdString();
        const DocumentPtr again = SvgTest::ReadSvgText(saved, &error);
        ASSERT_TRUE(again) << error.toStdString();
        EXPECT_LT(SvgTest::PixelsApart(SvgTest::CompositeOf(again), theirs, 48), allowed);
    }
}

// A save writes a text's runs one after the other, without the line
// breaks and indentation that SVG reads as spaces: the text comes back
// as it was, in our reading and in rsvg-convert's (as wide as the source).
TEST(SvgTextRuns, RunsComeBackAsTheyWere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct
    {
        const char* name;
        QByteArray body;
        QString text;
    } cases[] = {
        {"runs of other sizes and colours",
         "<text x=\"10\" y=\"60\" " + kFont +
             "font-size=\"40\"><tspan font-size=\"12\">small</tspan>BIG<tspan fill=\"#c00\">red</tspan></text>",
         "smallBIGred"},
        {"spaces kept by xml:space",
         "<text x=\"10\" y=\"60\" xml:space=\"preserve\" " + kFont +
             "font-size=\"30\">Two  spaces <tspan fill=\"#c00\"> red</tspan></text>",
         "Two  spaces  red"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray text = Svg(c.body);
        QString error;
        const DocumentPtr doc = SvgTest::ReadSvgText(text, &error);
        ASSERT_TRUE(doc) << error.toStdString();
        QStringList texts;
        TextsOf(*doc->Root(), texts);
        EXPECT_EQ(texts, QStringList{c.text});
        const QByteArray saved = SvgTest::SaveSvg(doc);
        EXPECT_FALSE(QString::fromUtf8(saved).contains(QRegularExpression("</tspan>\\s+<|>\\s+<tspan")))
            << saved.toStdString();
        const DocumentPtr again = SvgTest::ReadSvgText(saved, &error);
        ASSERT_TRUE(again) << error.toStdString();
        QStringList back;
        TextsOf(*again->Root(), back);
        EXPECT_EQ(back, texts) << saved.toStdString();
        const QImage theirs = SvgTest::RsvgDrawing(text, dir.path()), copy = SvgTest::RsvgDrawing(saved, dir.path());
        ASSERT_EQ(copy.size(), theirs.size());
        EXPECT_LT(SvgTest::PixelsApart(copy, theirs, 48), copy.width() * copy.height() / 50);
    }
}

// Inkscape reads the layer groups a save writes as its layers: its own
// save of our file keeps each as a layer under the name the user gave it
// (a name that is no valid id too), the hidden layer hidden, and names a
// labelled group that is no layer by its label; our reading of Inkscape's
// file has the layers of the source.
TEST(SvgTextRuns, InkscapeKeepsTheLayersOfASave)
{
    const QString inkscape = ZorpaTest::FindTool("inkscape");
    ASSERT_FALSE(inkscape.isEmpty()) << "inkscape is missing (scripts/install-deps.sh installs it)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray source =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" "
        "width=\"120\" height=\"80\" viewBox=\"0 0 120 80\">"
        "<g inkscape:groupmode=\"layer\" id=\"layer1\" inkscape:label=\"Back\" style=\"display:none\">"
        "<rect id=\"r0\" width=\"120\" height=\"80\" fill=\"#0c0\"/></g>"
        "<g inkscape:groupmode=\"layer\" id=\"layer2\" inkscape:label=\"Sun &amp; Moon\">"
        "<circle id=\"c1\" cx=\"30\" cy=\"40\" r=\"20\" fill=\"#fc0\"/>"
        "<g id=\"g77\" inkscape:label=\"Pair\"><rect id=\"r1\" inkscape:label=\"Left\" x=\"60\" y=\"20\" "
        "width=\"20\" height=\"20\" fill=\"#00c\"/></g></g>"
        "<g inkscape:groupmode=\"layer\" id=\"layer3\" inkscape:label=\"2nd layer\">"
        "<rect id=\"r2\" x=\"90\" y=\"50\" width=\"20\" height=\"20\" fill=\"#c00\"/></g></svg>";
    const QStringList want{"2nd layer",     "2nd layer/r2", "Sun & Moon", "Sun & Moon/Pair", "Sun & Moon/Pair/Left",
                           "Sun & Moon/c1", "Back",         "Back/r0"};
    QString error;
    const DocumentPtr doc = SvgTest::ReadSvgText(source, &error);
    ASSERT_TRUE(doc) << error.toStdString();

    struct Named
    {
        static void Walk(const LayerGroup& g, const QString& prefix, QStringList& names, QStringList& hidden)
        {
            // Top first.
            const auto& children = g.Children();
            for (auto it = children.rbegin(); it != children.rend(); ++it) {
                const QString name = prefix + (*it)->Name();
                names << name;
                if (!((*it)->State() & kStateVisible))
                    hidden << name;
                if (const auto* sub = dynamic_cast<const LayerGroup*>(it->get()))
                    Walk(*sub, name + QLatin1Char('/'), names, hidden);
            }
        }
    };
    QStringList names, hidden;
    Named::Walk(*doc->Root(), QString(), names, hidden);
    ASSERT_EQ(names, want);
    EXPECT_EQ(hidden, QStringList{"Back"});

    const QByteArray saved = SvgTest::SaveSvg(doc);
    const QString ours = dir.filePath("ours.svg"), theirs = dir.filePath("inkscape.svg");
    {
        QFile f(ours);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(saved);
    }
    ZorpaTest::ToolOptions o;
    o.environment.insert(QStringLiteral("HOME"), dir.path());
    const ZorpaTest::ToolRun r =
        ZorpaTest::RunProgram(inkscape, {"--export-type=svg", "--export-filename=" + theirs, ours}, o);
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    QFile f(theirs);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(f.readAll());
    // Inkscape writes its layers with groupmode and label.
    const QRegularExpression layer("<g[^>]*inkscape:groupmode=\"layer\"[^>]*>");
    QStringList labels;
    for (auto it = layer.globalMatch(written); it.hasNext();) {
        const QString tag = it.next().captured(0);
        const QRegularExpressionMatch m = QRegularExpression("inkscape:label=\"([^\"]*)\"").match(tag);
        labels << (m.hasMatch() ? m.captured(1) : QString());
    }
    labels.sort();
    EXPECT_EQ(labels, (QStringList{"2nd layer", "Back", "Pair", "Sun &amp; Moon"})) << written.toStdString();
    const DocumentPtr back = SvgTest::ReadSvgText(written.toUtf8(), &error);
    ASSERT_TRUE(back) << error.toStdString();
    QStringList names2, hidden2;
    Named::Walk(*back->Root(), QString(), names2, hidden2);
    EXPECT_EQ(names2, want);
    EXPECT_EQ(hidden2, QStringList{"Back"});
}

// What is still drawn otherwise is named, and rsvg-convert's drawing shows
// why: a gradient fill of text (linear, radial in box or user units: drawn
// in one colour, without the note for oval gradients, which the text does
// not get) and a shape's stroke between whole pixels (drawn rounded: rsvg-
// convert's stroke of 1.5 pixels covers three quarters of ours of 2).
TEST(SvgTextRuns, NamedWhereDrawnOtherwise)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray stops = "<stop offset=\"0\" stop-color=\"#f00\"/><stop offset=\"1\" stop-color=\"#00f\"/>";
    const QByteArray word = "<text x=\"10\" y=\"70\" " + kFont + "font-size=\"60\" fill=\"url(#g)\">Wave</text>";
    const struct
    {
        const char* name;
        QByteArray body;
        const char* kind;
    } cases[] = {
        {"linear gradient text", "<defs><linearGradient id=\"g\">" + stops + "</linearGradient></defs>" + word,
         kSvgGradientText},
        {"radial gradient text in box units",
         "<defs><radialGradient id=\"g\">" + stops + "</radialGradient></defs>" + word, kSvgGradientText},
        {"radial gradient text in user units",
         "<defs><radialGradient id=\"g\" gradientUnits=\"userSpaceOnUse\" cx=\"80\" cy=\"50\" r=\"80\">" + stops +
             "</radialGradient></defs>" + word,
         kSvgGradientText},
        {"stroke of 1.5 pixels",
         "<rect x=\"20\" y=\"20\" width=\"260\" height=\"60\" fill=\"none\" stroke=\"#000\" stroke-width=\"1.5\"/>",
         kSvgStrokeWidths},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray text = Svg(c.body);
        QString error;
        const DocumentPtr doc = SvgTest::ReadSvgText(text, &error);
        ASSERT_TRUE(doc) << error.toStdString();
        EXPECT_EQ(NotDrawnOf(doc->Meta()), QStringList{c.kind});
        const QImage theirs = SvgTest::RsvgDrawing(text, dir.path()), ours = SvgTest::CompositeOf(doc);
        ASSERT_EQ(ours.size(), theirs.size());
        if (qstrcmp(c.kind, kSvgStrokeWidths) == 0) {
            // The stroke's coverage: its width times its length.
            auto coverage = [](const QImage& image) {
                double sum = 0;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        sum += qAlpha(image.pixel(x, y)) / 255.0;
                return sum;
            };
            EXPECT_GT(coverage(ours), coverage(theirs) * 1.2);
            continue;
        }
        // Opaque ink of many colours in rsvg-convert's drawing, of one in ours.
        QSet<QRgb> theirColours, ourColours;
        for (int y = 0; y < theirs.height(); ++y)
            for (int x = 0; x < theirs.width(); ++x) {
                if (qAlpha(theirs.pixel(x, y)) == 255)
                    theirColours.insert(theirs.pixel(x, y));
                if (qAlpha(ours.pixel(x, y)) == 255)
                    ourColours.insert(ours.pixel(x, y));
            }
        EXPECT_GT(theirColours.size(), 20);
        EXPECT_EQ(ourColours.size(), 1);
    }
}
