// Elements that are not displayed ("display" "none", as an attribute, a
// style or a style-sheet rule) are read as hidden layers, the way Inkscape
// marks a hidden layer, so that a later save keeps them; the composite stays
// what rsvg-convert draws, which leaves them out. What is not drawn where it
// stands (definitions, what only a reference shows, characters of a text)
// makes no layer.
#include "SvgTestSupport.h"

#include "common/TestPaths.h"
#include "common/ToolRun.h"
#include "document/LayerGroup.h"
#include "document/textshapes/TextLayer.h"
#include "fileformat/svg/SvgFileStruct.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

namespace {

QByteArray Svg(const QByteArray& body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
           "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" width=\"40\" height=\"40\" "
           "viewBox=\"0 0 40 40\">" +
           body + "</svg>";
}

// The layer tree as text: each layer its name, "-" before a hidden one,
// and the children of a group in braces, bottom first.
QString Describe(const Layer& layer)
{
    QString s = (layer.IsVisible() ? QString() : QStringLiteral("-")) + layer.Name();
    if (const auto* group = dynamic_cast<const LayerGroup*>(&layer)) {
        QStringList children;
        for (const Layer::ptr_t& c : group->Children())
            children << Describe(*c);
        s += QStringLiteral("{") + children.join(QLatin1Char(' ')) + QStringLiteral("}");
    }
    return s;
}

QString DescribeDocument(const DocumentPtr& doc)
{
    QStringList top;
    for (const Layer::ptr_t& c : doc->Root()->Children())
        top << Describe(*c);
    return top.join(QLatin1Char(' '));
}

// An Inkscape drawing: a shown layer with one shape hidden by its
// attribute, a hidden layer (style), a shape hidden by a style-sheet rule,
// a hidden "use", a hidden definition that a "use" shows nowhere, and a
// shape hidden inside the hidden layer.
const char* const kInkscapeBody =
    "<style>.off { display: none }</style>"
    "<defs><rect id=\"def\" width=\"40\" height=\"40\" fill=\"#ff00ff\" style=\"display:none\"/>"
    "<rect id=\"shown\" width=\"4\" height=\"4\" fill=\"#00ffff\"/></defs>"
    "<g inkscape:groupmode=\"layer\" id=\"layer1\" inkscape:label=\"Back\">"
    "<rect id=\"red\" width=\"20\" height=\"20\" fill=\"#ff0000\"/>"
    "<rect id=\"green\" x=\"20\" width=\"20\" height=\"20\" fill=\"#00ff00\" display=\"none\"/></g>"
    "<g inkscape:groupmode=\"layer\" id=\"layer2\" inkscape:label=\"Hidden\" style=\"display:none\">"
    "<rect id=\"blue\" y=\"20\" width=\"40\" height=\"20\" fill=\"#0000ff\"/>"
    "<circle id=\"dot\" cx=\"30\" cy=\"30\" r=\"5\" style=\"display:none\"/></g>"
    "<rect id=\"classed\" x=\"20\" y=\"20\" width=\"20\" height=\"20\" class=\"off\"/>"
    "<use id=\"clone\" xlink:href=\"#shown\" x=\"30\" y=\"30\" display=\"none\"/>"
    "<use id=\"nowhere\" xlink:href=\"#def\"/>";

} // namespace

TEST(SvgHiddenLayer, InkscapeHiddenLayerIsReadHidden)
{
    QString error;
    const DocumentPtr doc = SvgTest::ReadSvgText(Svg(kInkscapeBody), &error);
    ASSERT_TRUE(doc) << error.toStdString();
    // The layers are named by their Inkscape labels.
    EXPECT_EQ(DescribeDocument(doc), "Back{red -green} -Hidden{blue -dot} -classed -clone{shown}");
}

TEST(SvgHiddenLayer, CompositeIsWhatRsvgConvertDraws)
{
    const QString rsvg = ZorpaTest::FindTool("rsvg-convert");
    ASSERT_FALSE(rsvg.isEmpty()) << "rsvg-convert is missing (librsvg2-bin, scripts/install-deps.sh)";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QByteArray text = Svg(kInkscapeBody);
    const QString path = tmp.filePath("hidden.svg");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    const QString png = tmp.filePath("hidden.png");
    const ZorpaTest::ToolRun run = ZorpaTest::RunProgram(rsvg, {"-o", png, path});
    ASSERT_TRUE(run.ok()) << run.err.toStdString();
    const QImage theirs = QImage(png).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(theirs.size(), QSize(40, 40));
    // rsvg-convert leaves every hidden element out: only the red square.
    ASSERT_EQ(theirs.pixel(5, 5), qRgb(255, 0, 0));
    ASSERT_EQ(qAlpha(theirs.pixel(30, 10)), 0);
    ASSERT_EQ(qAlpha(theirs.pixel(30, 30)), 0);

    QString error;
    const DocumentPtr doc = SvgTest::ReadSvgText(text, &error);
    ASSERT_TRUE(doc) << error.toStdString();
    const QImage ours = SvgTest::CompositeOf(doc);
    ASSERT_EQ(ours.size(), theirs.size());
    int differ = 0;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x) {
            const QRgb a = ours.pixel(x, y), b = theirs.pixel(x, y);
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            differ += d > 1 ? 1 : 0;
        }
    EXPECT_EQ(differ, 0);
}

// Without a view box and a size the drawing is as large as what it shows:
// hidden layers take no room, as in rsvg-convert.
TEST(SvgHiddenLayer, HiddenContentTakesNoRoom)
{
    const QString rsvg = ZorpaTest::FindTool("rsvg-convert");
    ASSERT_FALSE(rsvg.isEmpty()) << "rsvg-convert is missing (librsvg2-bin, scripts/install-deps.sh)";
    const QByteArray text = "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"10\" height=\"12\" fill=\"red\"/>"
                            "<g style=\"display:none\"><rect x=\"100\" y=\"100\" width=\"10\" height=\"10\"/></g>"
                            "<circle cx=\"-50\" cy=\"5\" r=\"5\" display=\"none\"/></svg>";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString path = tmp.filePath("unsized.svg"), png = tmp.filePath("unsized.png");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    const ZorpaTest::ToolRun run = ZorpaTest::RunProgram(rsvg, {"-o", png, path});
    ASSERT_TRUE(run.ok()) << run.err.toStdString();
    const QSize theirs = QImage(png).size();
    ASSERT_EQ(theirs, QSize(10, 12));
    QString error;
    const DocumentPtr doc = SvgTest::ReadSvgText(text, &error);
    ASSERT_TRUE(doc) << error.toStdString();
    EXPECT_EQ(doc->Size(), theirs);
    EXPECT_EQ(DescribeDocument(doc), " -{} -");
}

// Texts: a text that is not displayed is a hidden text layer; characters
// that are not displayed are left out of their text.
TEST(SvgHiddenLayer, HiddenTextsAndCharacters)
{
    struct Row
    {
        const char* name;
        QByteArray body;
        const char* layers; // as DescribeDocument writes them
        const char* text;   // of the first text layer
    } rows[] = {
        {"hidden text", "<text id=\"t\" x=\"2\" y=\"20\" style=\"display:none\">ab</text>", "-t", "ab"},
        {"hidden characters", "<text id=\"t\" x=\"2\" y=\"20\">ab<tspan display=\"none\">cd</tspan></text>", "t", "ab"},
        {"text in a hidden layer",
         "<g id=\"L\" inkscape:groupmode=\"layer\" style=\"display:none\"><text id=\"t\" x=\"2\" "
         "y=\"20\">ab</text></g>",
         "-L{t}", "ab"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QString error;
        const DocumentPtr doc = SvgTest::ReadSvgText(Svg(r.body), &error);
        ASSERT_TRUE(doc) << error.toStdString();
        EXPECT_EQ(DescribeDocument(doc), r.layers);
        QByteArray bytes = Svg(r.body);
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        SvgFileStruct s(&buffer);
        s.ReadRoot();
        SVGLayerStruct* record = s.root->children.empty() ? nullptr : s.root->children.front().get();
        while (record && record->kind == kSvgGroup && !record->children.empty())
            record = record->children.front().get();
        ASSERT_TRUE(record && record->kind == kSvgText && record->textData);
        EXPECT_EQ(record->textData->document->toPlainText(), r.text);
    }
}

// A drawing whose only content is hidden opens (with that content hidden
// and a transparent composite); the outermost element not displayed is
// still no picture.
TEST(SvgHiddenLayer, OnlyHiddenContent)
{
    QString error;
    const DocumentPtr doc = SvgTest::ReadSvgText(
        Svg("<g id=\"L\" style=\"display:none\"><rect width=\"40\" height=\"40\" fill=\"red\"/></g>"), &error);
    ASSERT_TRUE(doc) << error.toStdString();
    EXPECT_EQ(DescribeDocument(doc), "-L{}");
    const QImage composite = SvgTest::CompositeOf(doc);
    ASSERT_FALSE(composite.isNull());
    EXPECT_EQ(qAlpha(composite.pixel(20, 20)), 0);

    EXPECT_FALSE(SvgTest::ReadSvgText("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" "
                                      "style=\"display:none\"><rect width=\"5\" height=\"5\"/></svg>",
                                      &error));
}
