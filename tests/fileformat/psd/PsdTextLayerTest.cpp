// Text layers from type-tool trees: characters, paragraph breaks, character
// runs, placement and warp of the EngineData text, the cases that make a
// layer inexact, and the PostScript-name font lookup they go through.
#include "common/TestPaths.h"
#include "document/textshapes/FontLookup.h"
#include "document/textshapes/PostScriptFonts.h"
#include "document/textshapes/TextLayer.h"
#include "fileformat/psd/PsdEngineData.h"
#include "fileformat/psd/PsdTextLayer.h"

#include <QFontInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>

#include <array>

using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

namespace {

// An EngineData string: FE FF and UTF-16 big-endian units, the characters
// that close or escape a string escaped.
QByteArray Str(const QString& s)
{
    // Characters are appended one at a time from here on, since the high byte of Latin text is
    // zero and appending a C string would stop there.
    QByteArray out("(\xFE\xFF");
    for (QChar c : s) {
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        for (char b : {hi, lo}) {
            // The test is made on each byte, not on each character: "(" becomes 00 5C 28, and a
            // character such as U+5C00 has its high byte escaped too.
            if (b == '(' || b == ')' || b == '\\')
                out += '\\';
            out += b;
        }
    }
    return out + ")";
}

// The parts of a type-tool tree that the tests vary. Left alone they describe one paragraph run
// and one style run over "Hello" and its return, which is 5 + 1 = 6 characters. A test that
// changes the text has to mind the run lengths, as they are not worked out from it.
struct Text
{
    QString text = QStringLiteral("Hello\r");
    QByteArray paragraphs = "<< /ParagraphSheet << /Properties << /Justification 0 >> >> >>";
    QByteArray paragraphLengths = "6";
    QByteArray styles = "<< /StyleSheet << /StyleSheetData << /FontSize 24 >> >> >>";
    QByteArray styleLengths = "6";
    QByteArray cookie = "/PointBase [ 10.0 20.0 ]";
    // This goes into the default style sheet, while the 24 in styles belongs to the run, so a test
    // can tell which of the two a value came from.
    QByteArray defaults = "/FontSize 12";
    std::array<double, 6> transform = {1, 0, 0, 1, 0, 0};
    QByteArray orientation = "Hrzn";
    // While this is empty, TypeTool adds no warp container at all and warpValue goes unused.
    QByteArray warpStyle;
    int warpValue = 0;
};

// Writes the text settings as EngineData source and has EngineDataReader parse it into the TxLr
// container, so these tests depend on the reader as well as on the layer builder. Transform,
// orientation and warp are not part of that source and are added as nodes by hand.
ContainerNode::ptr_t TypeTool(const Text& t)
{
    const QByteArray engine =
        "<<\n/EngineDict <<\n /Editor << /Text " + Str(t.text) + " >>\n /AntiAlias 1\n /ParagraphRun << /RunArray [ " +
        t.paragraphs + " ] /RunLengthArray [ " + t.paragraphLengths + " ] >>\n /StyleRun << /RunArray [ " + t.styles +
        " ] /RunLengthArray [ " + t.styleLengths +
        " ] >>\n /Rendered << /Shapes << /Children [ << /Cookie << /Photoshop << " + t.cookie +
        " >> >> >> ] >> >>\n>>\n/ResourceDict << /FontSet [ << /Name " + Str(QStringLiteral("NotoSans-Regular")) +
        " >> ] /StyleSheetSet [ << /StyleSheetData << " + t.defaults + " >> >> ] >>\n>>";
    ContainerNode::ptr_t tool = ContainerNode::Create("TySh");
    DataNode::ptr_t transform = DataNode::Create("Transform");
    for (double v : t.transform)
        transform->AddValue(v);
    tool->AddData(transform);
    ContainerNode::ptr_t txlr = ContainerNode::Create("TxLr");
    tool->AddContainer(txlr);
    EngineDataReader(engine).Parse("EngineData", txlr);
    ContainerNode::ptr_t ornt = ContainerNode::Create("Ornt");
    ornt->AddData(DataNode::Create("Ornt", t.orientation));
    txlr->AddContainer(ornt);
    if (!t.warpStyle.isEmpty()) {
        ContainerNode::ptr_t warp = ContainerNode::Create("warp");
        ContainerNode::ptr_t style = ContainerNode::Create("warpStyle");
        style->AddData(DataNode::Create("warpStyle", t.warpStyle));
        warp->AddContainer(style);
        warp->AddData(DataNode::Create("warpValue", double(t.warpValue)));
        tool->AddContainer(warp);
    }
    return tool;
}

PsdTextContext Context()
{
    PsdTextContext c;
    c.colorFormat = Zorpa::DataStorage::kMaskRGB;
    c.channelType = -1;
    c.documentSize = QSize(200, 100);
    return c;
}

struct Made
{
    TextLayer::ptr_t layer;
    // Starts true, so a false seen by a test was set by MakePsdTextLayer, which gets this by
    // reference.
    bool faithful = true;
    // Needs a layer: tests that may get none check the pointer before they call this or Blocks().
    const TextLayer::sDataHolder* holder() const { return layer->Data().get(); }
    QStringList Blocks() const
    {
        QStringList out;
        for (QTextBlock b = holder()->document->begin(); b.isValid(); b = b.next())
            out << b.text();
        return out;
    }
};

Made Make(const Text& t)
{
    Made m;
    Layer::ptr_t layer = MakePsdTextLayer(TypeTool(t), Context(), m.faithful);
    // The cast gives null for a null layer, so "no layer" reaches the test as a null pointer. The
    // second pointer is made from a raw one while the first still holds the object, which needs a
    // pointer type that keeps its count in the object.
    m.layer = TextLayer::ptr_t(dynamic_cast<TextLayer*>(layer.get()));
    return m;
}

class PsdTextLayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Runs once, before the first test of the suite. The trees name NotoSans-Regular, and the
        // checks on family and face names need the corpus fonts to be registered.
        const QStringList families = AddFontFolder(ZorpaTest::CorpusDir() + "/resvg/fonts");
        ASSERT_TRUE(families.contains(QStringLiteral("Noto Sans"))) << "the corpus fonts are missing";
    }
};

} // namespace

TEST_F(PsdTextLayer, TheFinalBreakGoesAndAnEmptyTextGivesNoLayer)
{
    Text t;
    Made m = Make(t);
    ASSERT_TRUE(m.layer);
    EXPECT_TRUE(m.faithful);
    EXPECT_EQ(m.Blocks(), QStringList{QStringLiteral("Hello")});
    EXPECT_FALSE(m.holder()->pixels.Bounds().IsEmpty()) << "the text is rendered";
    // The run lengths still say 6 for this one character. It is the final break, so nothing is
    // left once it goes.
    t.text = QStringLiteral("\r");
    EXPECT_FALSE(Make(t).layer);
}

// Carriage returns end paragraphs; character 3 breaks a paragraph into
// blocks that join without its spacing and first-line indent.
TEST_F(PsdTextLayer, ParagraphBreaksAndForcedLineBreaks)
{
    const QByteArray props = "<< /ParagraphSheet << /Properties << /FirstLineIndent 10 /SpaceBefore 5 /SpaceAfter 7 "
                             ">> >> >>";
    Text t;
    // Both runs carry the same sheet, so a difference between the two blocks comes from the kind
    // of break and not from the properties. Each length of 3 counts two letters and the character
    // that ends them.
    t.paragraphs = props + " " + props;
    t.paragraphLengths = "3 3";
    t.text = QStringLiteral("ab\rcd\r");
    Made m = Make(t);
    ASSERT_TRUE(m.layer);
    EXPECT_EQ(m.Blocks(), (QStringList{"ab", "cd"}));

    // Character 3 takes the place of the return, so the text keeps its 6 characters and the runs
    // of 3 and 3 still fit.
    t.text = QStringLiteral("ab") + QChar(3) + QStringLiteral("cd\r");
    m = Make(t);
    ASSERT_TRUE(m.layer);
    ASSERT_EQ(m.Blocks(), (QStringList{"ab", "cd"}));
    const QTextBlockFormat first = m.holder()->document->begin().blockFormat();
    const QTextBlockFormat second = m.holder()->document->begin().next().blockFormat();
    // The first block keeps the indent of 10 and the space before of 5, as the paragraph starts
    // here, but not the 7 after, as the paragraph goes on in the next block.
    EXPECT_DOUBLE_EQ(first.textIndent(), 10);
    EXPECT_DOUBLE_EQ(first.topMargin(), 5);
    EXPECT_DOUBLE_EQ(first.bottomMargin(), 0);
    EXPECT_DOUBLE_EQ(second.textIndent(), 0);
    EXPECT_DOUBLE_EQ(second.topMargin(), 0);
    EXPECT_DOUBLE_EQ(second.bottomMargin(), 0) << "a joined block that ends the text keeps no spacing either";
    // A block that ends a paragraph keeps its own spacing.
    t.text = QStringLiteral("ab\rcd\r");
    m = Make(t);
    ASSERT_TRUE(m.layer);
    EXPECT_DOUBLE_EQ(m.holder()->document->begin().blockFormat().bottomMargin(), 7);
    EXPECT_DOUBLE_EQ(m.holder()->document->begin().next().blockFormat().textIndent(), 10);

    // Runs that reach past the text: the one that reaches the end is the last.
    t.text = QStringLiteral("abcd\r");
    // The text has 5 characters, so the run of 9 covers it all and the run of 3 has nothing left;
    // it must not add a block.
    t.paragraphLengths = "9 3";
    m = Make(t);
    ASSERT_TRUE(m.layer);
    EXPECT_EQ(m.Blocks(), QStringList{"abcd"});
}

TEST_F(PsdTextLayer, WhatMakesALayerInexact)
{
    struct Case
    {
        const char* what;
        QByteArray orientation, styles, cookie;
        bool faithful;
    } cases[] = {
        {"horizontal", "Hrzn", "", "", true},
        {"vertical text", "Vrtc", "", "", false},
        {"scale 1.05", "Hrzn", "<< /StyleSheet << /StyleSheetData << /HorizontalScale 1.05 >> >> >>", "", true},
        {"scale 1.2", "Hrzn", "<< /StyleSheet << /StyleSheetData << /HorizontalScale 1.2 >> >> >>", "", false},
        {"vertical scale 0.5", "Hrzn", "<< /StyleSheet << /StyleSheetData << /VerticalScale 0.5 >> >> >>", "", false},
        {"no placement", "Hrzn", "", "/Other 1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Text t;
        t.orientation = c.orientation;
        // An empty field keeps the default of Text, so each case differs from the horizontal one
        // in a single setting.
        if (!c.styles.isEmpty())
            t.styles = c.styles;
        // The replacement has no /PointBase, which leaves the text without a placement.
        if (!c.cookie.isEmpty())
            t.cookie = c.cookie;
        const Made m = Make(t);
        // An inexact layer is still made; only the flag tells it from an exact one. The cases put
        // the limit for horizontal scale between 1.05, which passes, and 1.2, which does not.
        ASSERT_TRUE(m.layer);
        EXPECT_EQ(m.faithful, c.faithful);
    }
}

TEST_F(PsdTextLayer, CharacterRuns)
{
    Text t;
    t.defaults = "/FontSize 12 /Underline true";
    // The colour values start with the opacity: 1.0, then red 1.0, green 0.0 and blue 0.0, which
    // gives the opaque red expected below.
    t.styles = "<< /StyleSheet << /StyleSheetData << /FontSize 24 /Tracking 100 /Underline false /FontCaps 2 "
               "/FillColor << /Type 1 /Values [ 1.0 1.0 0.0 0.0 ] >> >> >> >>";
    const Made m = Make(t);
    ASSERT_TRUE(m.layer);
    const QTextFragment f = m.holder()->document->begin().begin().fragment();
    ASSERT_TRUE(f.isValid());
    const QTextCharFormat cf = f.charFormat();
    EXPECT_EQ(cf.fontLetterSpacingType(), QFont::AbsoluteSpacing);
    // Tracking counts thousandths of the font size: 100 / 1000 x 24 = 2.4.
    EXPECT_DOUBLE_EQ(cf.fontLetterSpacing(), 2.4);
    EXPECT_TRUE(cf.fontUnderline()) << "a run cannot switch off the default sheet's underline";
    EXPECT_EQ(cf.fontCapitalization(), QFont::AllUppercase);
    EXPECT_DOUBLE_EQ(cf.font().pointSizeF(), 24);
    EXPECT_EQ(cf.foreground().color(), QColor(255, 0, 0));
    // QFontInfo tells the family that is really used, where the QFont itself would only repeat the
    // one asked for.
    EXPECT_EQ(QFontInfo(cf.font()).family(), QStringLiteral("Noto Sans"));
}

TEST_F(PsdTextLayer, TransformAndWarp)
{
    Text t;
    Made m = Make(t);
    ASSERT_TRUE(m.layer);
    EXPECT_FLOAT_EQ(m.holder()->params.angle, 0);
    EXPECT_DOUBLE_EQ(m.holder()->params.scaleX, 1);
    // A quarter turn: rotation 90, unit scales, no shear.
    t.transform = {0, 1, -1, 0, 50, 60};
    // The first pair sends the x axis to (0, 1) and the second sends the y axis to (-1, 0), so a
    // point (x, y) lands at (50 - y, 60 + x).
    m = Make(t);
    ASSERT_TRUE(m.layer);
    EXPECT_NEAR(m.holder()->params.angle, 90, 1e-4);
    EXPECT_NEAR(m.holder()->params.scaleX, 1, 1e-9);
    EXPECT_NEAR(m.holder()->params.scaleY, 1, 1e-9);
    EXPECT_NEAR(m.holder()->params.shearX, 0, 1e-9);
    // The origin is the smallest corner of the text block after the turn,
    // moved by the translation: the turned text reaches left from x = 50
    // by its height below the first line's top and starts at y = 60.
    EXPECT_LE(m.holder()->positionX, 50 + 1e-9);
    // This can be exact, while x above only has a bound, since the reach to the left depends on
    // the height of the font.
    EXPECT_NEAR(m.holder()->positionY, 60, 1e-9);

    // Back to no turn and no shift, so that only the warp differs from the first layer.
    t.transform = {1, 0, 0, 1, 0, 0};
    t.warpStyle = "warpTwist";
    t.warpValue = 50;
    m = Make(t);
    ASSERT_TRUE(m.layer);
    EXPECT_EQ(m.holder()->warp.style, 15);
    EXPECT_EQ(m.holder()->warp.bend, 50);
    t.warpStyle = "warpNone";
    t.warpValue = 20;
    m = Make(t);
    ASSERT_TRUE(m.layer);
    EXPECT_EQ(m.holder()->warp.style, 0);
    // Each Make builds a new tree and layer, so this 50 is not left over from the twist: it is the
    // bend a layer has when the 20 given is passed over.
    EXPECT_EQ(m.holder()->warp.bend, 50) << "the values of no warp are not read";
}

// Point text aligned right or centred moves left by its width or half of it.
TEST_F(PsdTextLayer, JustificationMovesPointText)
{
    Text t;
    // The default paragraph sheet has justification 0, left, which is the position the other two
    // are measured from.
    const double left = Make(t).holder()->positionX;
    t.paragraphs = "<< /ParagraphSheet << /Properties << /Justification 1 >> >> >>";
    const Made right = Make(t);
    t.paragraphs = "<< /ParagraphSheet << /Properties << /Justification 2 >> >> >>";
    const Made centre = Make(t);
    // One width serves both checks, as the two layers differ only in justification.
    const double w = right.holder()->TextSize().width();
    // With a width near zero the checks below would pass even if the text had not moved.
    ASSERT_GT(w, 10);
    EXPECT_NEAR(right.holder()->positionX, left - w, 1e-6);
    EXPECT_NEAR(centre.holder()->positionX, left - w / 2, 1e-6);
}

TEST_F(PsdTextLayer, PostScriptNamesFindTheirFaces)
{
    const struct
    {
        const char* wanted;
        const char* face;
    } cases[] = {
        {"NotoSans-Regular", "NotoSans-Regular"},
        {"NotoSans-Bold", "NotoSans-Bold"},
        {"NotoSans-BoldItalic", "NotoSans-Bold"}, // 12 equal letters against 8 for the italic
        {"NotoSans", "NotoSans-Regular"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted);
        QString name;
        // The font found is turned back into the PostScript name of its face, so the check is on
        // the face reached and not on the name asked for.
        ASSERT_TRUE(FontPostScriptName(FindFontByPostScriptName(QString::fromLatin1(c.wanted)), name));
        EXPECT_EQ(name, QString::fromLatin1(c.face));
    }
    // The faces' own style: bold italic has no face of its own here.
    QFont bold(QStringLiteral("Noto Sans"));
    bold.setBold(true);
    bold.setItalic(true);
    QString name = QStringLiteral("unchanged");
    int flags = -1;
    ASSERT_TRUE(FontPostScriptName(bold, name, &flags));
    EXPECT_NE(flags, 0);
    // Qt puts another family in place of one it lacks, so the lookup has to notice that and fail
    // instead of naming the substitute. On failure both outputs keep the values set here.
    QFont missing(QStringLiteral("No Such Family Here"));
    name = QStringLiteral("unchanged");
    flags = -1;
    EXPECT_FALSE(FontPostScriptName(missing, name, &flags));
    EXPECT_EQ(name, QStringLiteral("unchanged"));
    EXPECT_EQ(flags, -1);
    // A name that matches nothing gives a default QFont, which is how a caller can tell that no
    // face was found.
    EXPECT_EQ(FindFontByPostScriptName(QStringLiteral("Qzx-Nothing")), QFont());
}
