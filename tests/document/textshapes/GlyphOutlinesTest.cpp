// Glyph outlines of laid-out text: filled outlines against the toolkit's own
// painting of the same layout, the band's line selection, characters,
// colours, baselines and bars.
#include "document/textshapes/GlyphOutlines.h"

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <cmath>

using namespace Zorpa::Document;

namespace {

QFont TestFont(int pixels)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    // Outlines are design outlines: the painting they are compared with must
    // not be hinted either.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

void Lay(QTextLayout& layout, qreal width)
{
    layout.setCacheEnabled(true);
    layout.beginLayout();
    qreal y = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
}

QTextLayout::FormatRange Range(int start, int length, const QTextCharFormat& f)
{
    QTextLayout::FormatRange r;
    r.start = start;
    r.length = length;
    r.format = f;
    return r;
}

int Ink(QRgb p) { return 255 - qGray(p); }

TEST(GlyphOutlines, FilledOutlinesMatchTheToolkitsPainting)
{
    const QString text = QStringLiteral("Mixed text: bold, red, underlined x2 and H2O, fi ligature, "
                                        "\u05E9\u05DC\u05D5\u05DD world,\ttab and struck words that wrap.");
    QTextLayout layout(text, TestFont(22));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat red;
    red.setForeground(QColor(200, 0, 0));
    QTextCharFormat under;
    under.setFontUnderline(true);
    QTextCharFormat sup;
    sup.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    QTextCharFormat sub;
    sub.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    QTextCharFormat strike;
    strike.setFontStrikeOut(true);
    const int b = text.indexOf("bold"), r = text.indexOf("red"), u = text.indexOf("underlined"),
              s = text.indexOf("struck");
    layout.setFormats({Range(b, 4, bold), Range(r, 3, red), Range(u, 10, under), Range(text.indexOf("x2") + 1, 1, sup),
                       Range(text.indexOf("H2O") + 1, 1, sub), Range(s, 6, strike)});
    // Whole pixels in y: the painting puts text baselines on pixel rows.
    layout.setPosition(QPointF(7.25, 3.0));
    Lay(layout, 330);
    ASSERT_GE(layout.lineCount(), 3);

    const QSize size(360, int(layout.boundingRect().height()) + 20);
    QImage painted(size, QImage::Format_RGB32);
    painted.fill(Qt::white);
    {
        QPainter p(&painted);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        layout.draw(&p, QPointF(4, 2));
    }
    std::vector<GlyphOutline> outlines;
    outlines.push_back(GlyphOutline{}); // kept in front
    AppendGlyphOutlines(layout, QPointF(4, 2), QRectF(), outlines);
    ASSERT_GT(outlines.size(), size_t(text.size() / 2));
    QImage filled(size, QImage::Format_RGB32);
    filled.fill(Qt::white);
    {
        QPainter p(&filled);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        for (const GlyphOutline& g : outlines) {
            p.setBrush(QColor::fromRgba(g.color));
            p.drawPath(g.path);
        }
    }
    int ink = 0, differ = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const QRgb a = painted.pixel(x, y), c = filled.pixel(x, y);
            if (Ink(a) > 64 || Ink(c) > 64)
                ++ink;
            if (std::abs(Ink(a) - Ink(c)) > 96 || std::abs(qRed(a) - qRed(c)) > 96)
                ++differ;
        }
    ASSERT_GT(ink, 1000);
    // The glyphs agree; what differs is the bars (the outlines' bars are
    // rectangles from the bar position down, the painting centres a line of
    // that thickness there) and the superscript's rounding.
    EXPECT_LT(double(differ), 0.01 * double(size.width() * size.height())) << differ << " of " << ink << " ink";

    // Colours and characters of the formatted words.
    bool sawRed = false;
    for (const GlyphOutline& g : outlines)
        if (g.character == 'r' && g.color == QColor(200, 0, 0).rgba())
            sawRed = true;
    EXPECT_TRUE(sawRed);
}

TEST(GlyphOutlines, PlainTextGivesOneBlackRecordPerCharacter)
{
    const QString text = QStringLiteral("Hello world");
    QTextLayout layout(text, TestFont(20));
    Lay(layout, 1000);
    std::vector<GlyphOutline> out;
    AppendGlyphOutlines(layout, QPointF(), QRectF(), out);
    ASSERT_EQ(out.size(), size_t(text.size()));
    const double baseline = layout.lineAt(0).y() + layout.lineAt(0).ascent();
    for (int i = 0; i < text.size(); ++i) {
        EXPECT_EQ(out[size_t(i)].character, text.at(i).unicode()) << i;
        EXPECT_EQ(out[size_t(i)].color, 0xFF000000u);
        EXPECT_NEAR(out[size_t(i)].baseline, baseline, 1e-6);
        EXPECT_EQ(out[size_t(i)].path.fillRule(), Qt::WindingFill);
    }
    // The space has no outline.
    EXPECT_TRUE(out[5].path.isEmpty());
    EXPECT_FALSE(out[0].path.isEmpty());
}

TEST(GlyphOutlines, UnderlineBarsTouchEndToEndAndScriptsShiftTheBaseline)
{
    const QString text = QStringLiteral("abc x2y");
    QTextLayout layout(text, TestFont(30));
    QTextCharFormat under;
    under.setFontUnderline(true);
    QTextCharFormat sub;
    sub.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    QTextCharFormat sup;
    sup.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    layout.setFormats({Range(0, 3, under), Range(5, 1, sub), Range(6, 1, sup)});
    Lay(layout, 1000);
    std::vector<GlyphOutline> out;
    AppendGlyphOutlines(layout, QPointF(), QRectF(), out);
    ASSERT_EQ(out.size(), 7u);
    const QRectF a = out[0].path.boundingRect(), bbox = out[1].path.boundingRect();
    // The bars of a word touch end to end: the bar of 'a' reaches the left
    // edge of the bar of 'b' (each path's box spans its bar).
    EXPECT_NEAR(a.right(), bbox.left(), 1e-6);
    const double line = out[4].baseline;
    EXPECT_GT(out[5].baseline, line + 1.0);
    EXPECT_LT(out[6].baseline, line - 1.0);
}

struct BandCase
{
    const char* name;
    double clipY, clipH, clipW;
    int firstLine, lastLine; // lines whose glyphs come out
};

class GlyphOutlineBands : public ::testing::TestWithParam<BandCase>
{};

TEST_P(GlyphOutlineBands, SelectsLines)
{
    const BandCase c = GetParam();
    // Five one-word lines of 20 pixels each, at y 0, 20, ..., 80.
    const QString text = QStringLiteral("aa\u2028bb\u2028cc\u2028dd\u2028ee");
    QTextLayout layout(text, TestFont(14));
    layout.beginLayout();
    for (int i = 0; i < 5; ++i) {
        QTextLine line = layout.createLine();
        line.setLineWidth(500);
        line.setPosition(QPointF(0, 20.0 * i));
    }
    layout.endLayout();
    ASSERT_EQ(layout.lineCount(), 5);
    std::vector<GlyphOutline> out;
    AppendGlyphOutlines(layout, QPointF(), QRectF(0, c.clipY, c.clipW, c.clipH), out);
    QString chars;
    for (const GlyphOutline& g : out)
        chars += QChar(g.character);
    QString want;
    for (int i = c.firstLine; i <= c.lastLine; ++i)
        want += QString(2, QChar('a' + i));
    EXPECT_EQ(chars, want);
}

INSTANTIATE_TEST_SUITE_P(Cases, GlyphOutlineBands,
                         ::testing::Values(BandCase{"no_clip", 0, 0, 0, 0, 4}, BandCase{"zero_width", 30, 10, 0, 0, 4},
                                           BandCase{"zero_height", 30, 0, 100, 0, 4},
                                           // Band 45..55: lines wholly above it are a, b (b ends
                                           // near 36); the last of them, b, is converted too.
                                           BandCase{"middle", 45, 10, 100, 1, 2},
                                           // A line whose y equals the band's bottom is converted.
                                           BandCase{"bottom_edge", 45, 15, 100, 1, 3},
                                           BandCase{"above_all", -100, 10, 100, 0, -1}),
                         [](const ::testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });

TEST(GlyphOutlines, TabsGiveNoRecordButTheirWidth)
{
    QTextLayout plain(QStringLiteral("ab"), TestFont(20));
    Lay(plain, 1000);
    QTextLayout tabbed(QStringLiteral("a\tb"), TestFont(20));
    Lay(tabbed, 1000);
    std::vector<GlyphOutline> p, t;
    AppendGlyphOutlines(plain, QPointF(), QRectF(), p);
    AppendGlyphOutlines(tabbed, QPointF(), QRectF(), t);
    ASSERT_EQ(p.size(), 2u);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].character, 'a');
    EXPECT_EQ(t[1].character, 'b');
    EXPECT_GT(t[1].path.boundingRect().left(), p[1].path.boundingRect().left() + 10.0);
}

// A line long enough to be shaped in several pieces, with formats that
// split it into runs of their own: every character keeps its record, in
// order, in its format's colour.
TEST(GlyphOutlines, ALongLineOfManyRunsGivesEveryCharacterItsRecord)
{
    QString text;
    for (int i = 0; text.size() < 12000; ++i)
        text += QStringLiteral("Quartz jumps %1 by the river; ").arg(i);
    QTextCharFormat red;
    red.setForeground(QColor(200, 0, 0));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(0, 0, 200));
    const QVector<QTextLayout::FormatRange> formats = {Range(5000, 40, red), Range(9100, 700, bold)};
    QTextLayout layout(text, TestFont(12));
    layout.setFormats(formats);
    Lay(layout, 1e7);
    ASSERT_EQ(layout.lineCount(), 1);
    ASSERT_GT(layout.lineAt(0).glyphRuns().size(), 2) << "the line should be laid in several runs";
    std::vector<GlyphOutline> out;
    AppendGlyphOutlines(layout, QPointF(), QRectF(), out);
    ASSERT_EQ(out.size(), size_t(text.size()));
    int wrong = 0, miscoloured = 0;
    for (int i = 0; i < text.size(); ++i) {
        const GlyphOutline& g = out[size_t(i)];
        wrong += g.character == text.at(i).unicode() ? 0 : 1;
        const uint32_t want = i >= 5000 && i < 5040   ? qRgb(200, 0, 0)
                              : i >= 9100 && i < 9800 ? qRgb(0, 0, 200)
                                                      : 0xFF000000u;
        miscoloured += g.color == want ? 0 : 1;
    }
    EXPECT_EQ(wrong, 0) << "records of another character";
    EXPECT_EQ(miscoloured, 0) << "records in another format's colour";
}

TEST(GlyphOutlines, LigaturesTakeTheirFirstCharacterAndNeverReadPastTheText)
{
    const QString text = QStringLiteral("fix");
    QTextLayout layout(text, TestFont(30));
    Lay(layout, 1000);
    std::vector<GlyphOutline> out;
    AppendGlyphOutlines(layout, QPointF(), QRectF(), out);
    int glyphs = 0;
    for (const QGlyphRun& run : layout.lineAt(0).glyphRuns())
        glyphs += run.glyphIndexes().size();
    ASSERT_EQ(int(out.size()), glyphs);
    // One record per glyph, characters counting on from the run's first;
    // with the "fi" ligature the "x" glyph gets "i", the character before it.
    EXPECT_EQ(out[0].character, 'f');
    if (glyphs == 2) {
        EXPECT_EQ(out[1].character, 'i');
    }
    for (const GlyphOutline& g : out)
        EXPECT_TRUE(text.contains(QChar(g.character)) || g.character == 0);
}

TEST(GlyphOutlines, LayoutWithoutLinesAppendsNothing)
{
    QTextLayout layout(QStringLiteral("text"), TestFont(12));
    std::vector<GlyphOutline> out(2);
    AppendGlyphOutlines(layout, QPointF(), QRectF(), out);
    EXPECT_EQ(out.size(), 2u);
    AppendLineGlyphOutlines(layout, 3, QPointF(), out);
    EXPECT_EQ(out.size(), 2u);
}

} // namespace
