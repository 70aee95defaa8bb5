// Laying out a text's runs: the pen moves by what the font measures (each
// run's whole advance), a text is measured a few times over at most
// whatever its length, and the blocks that become text layers are counted
// against the layer limit and the memory budget before any is made.
#include "SvgTestSupport.h"

#include "common/PeakMemory.h"
#include "common/Watchdog.h"
#include "document/LayerGroup.h"
#include "document/textshapes/TextLayer.h"
#include "fileformat/FileFormatError.h"
#include "fileformat/svg/SvgFileStruct.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

namespace {

QByteArray Svg(const QByteArray& body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"400\" "
           "height=\"100\">\n" +
           body + "\n</svg>";
}

// The reading context after the records are made from text (the
// message of a failure in error).
struct Read
{
    explicit Read(const QByteArray& text) : bytes(text), buffer(&bytes)
    {
        buffer.open(QIODevice::ReadOnly);
        s.reset(new SvgFileStruct(&buffer));
    }
    bool Run()
    {
        try {
            s->ReadRoot();
            return true;
        } catch (const FileFormatError& e) {
            error = e.Message();
            return false;
        }
    }
    QByteArray bytes;
    QBuffer buffer;
    std::unique_ptr<SvgFileStruct> s;
    QString error;
};

QByteArray Repeat(const QByteArray& piece, int n) { return piece.repeated(n); }

// n characters, each with its own value of the list attribute.
QByteArray EachCharacter(const char* attribute, const char* value, int n)
{
    QByteArray list;
    list.reserve(n * 4);
    for (int i = 0; i < n; ++i)
        list += (i ? " " : "") + QByteArray(value);
    return "<text x=\"0\" y=\"20\" " + QByteArray(attribute) + "=\"" + list + "\">" + QByteArray(n, 'a') + "</text>";
}

// n short texts, one a line (a map's labels).
QByteArray Labels(int n)
{
    QByteArray body;
    for (int i = 0; i < n; ++i)
        body += "<text x=\"" + QByteArray::number(i % 300) + "\" y=\"" + QByteArray::number(i % 90 + 10) + "\">Label " +
                QByteArray::number(i) + "</text>\n";
    return body;
}

} // namespace

// The pen after a run is where the font's advance of the run's whole text
// puts it, a font change inside a line included; a dx moves on from there.
TEST(SvgTextLayout, PenFollowsTheRunsAdvances)
{
    Read r(Svg("<text x=\"10\" y=\"50\" font-size=\"12\">ab <tspan font-size=\"20\">cd</tspan>"
               "<tspan dx=\"5\">ef</tspan></text>"));
    ASSERT_TRUE(r.Run()) << r.error.toStdString();
    ASSERT_EQ(r.s->root->children.size(), 2u);
    const SVGLayerStruct& second = *r.s->root->children[1];
    ASSERT_EQ(second.kind, kSvgText);

    QImage device(1, 1, QImage::Format_ARGB32);
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    QFont small = SvgDefaultFont(), large = SvgDefaultFont();
    small.setPointSizeF(12 * 72.0 / 96);
    large.setPointSizeF(20 * 72.0 / 96);
    const double x = 10 + QFontMetricsF(small, &device).horizontalAdvance(QStringLiteral("ab ")) +
                     QFontMetricsF(large, &device).horizontalAdvance(QStringLiteral("cd")) + 5;
    EXPECT_EQ(second.position[0], int(std::lround(x)));
}

// Characters measured stay within a small multiple of the text's length
// (measuring each character's run again made 20,000 characters measure
// 200 million).
TEST(SvgTextLayout, MeasuresGrowWithTheLength)
{
    const int n = 20000;
    struct Row
    {
        const char* name;
        QByteArray body;
    } rows[] = {
        {"one run", "<text x=\"0\" y=\"20\">" + Repeat("abcdefghi ", n / 10) + "</text>"},
        {"a size change every ten characters",
         "<text x=\"0\" y=\"20\">" +
             Repeat("<tspan font-size=\"10\">abcd </tspan><tspan font-size=\"11\">efghi</tspan>", n / 10) + "</text>"},
        {"a dx of 0 on each character", EachCharacter("dx", "0", n)},
        {"one run on a short path",
         "<defs><path id=\"p\" d=\"M0 50 L100 50\"/></defs><text><textPath xlink:href=\"#p\">" +
             Repeat("abcdefghi ", n / 10) + "</textPath></text>"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestSupport::Watchdog dog(std::chrono::seconds(300), row.name);
        Read r(Svg(row.body));
        ASSERT_TRUE(r.Run()) << r.error.toStdString();
        EXPECT_FALSE(r.s->root->children.empty());
        EXPECT_LE(r.s->MeasureWork(), 8 * n);
    }
}

// The longest text the reader takes (its character limit, a megabyte here)
// opens as one text layer in a few seconds.
TEST(SvgTextLayout, LongestTextOpens)
{
    const int n = int(SvgLimits().maxTextChars);
    TestSupport::Watchdog dog(std::chrono::seconds(300), "the longest text");
    QString error;
    const DocumentPtr doc =
        SvgTest::ReadSvgText(Svg("<text x=\"0\" y=\"20\">" + Repeat("abcdefghi ", n / 10) + "</text>"), &error);
    ASSERT_TRUE(doc) << error.toStdString();
    ASSERT_EQ(doc->Root()->Children().size(), 1u);
    const auto* text = dynamic_cast<const TextLayer*>(doc->Root()->Children().front().get());
    ASSERT_TRUE(text && text->Data());
    EXPECT_EQ(text->Data()->document->characterCount(), n); // the text less its last space, and the block's end
}

// Characters that keep asking for the pen's place inside one run (each with
// an x where the pen stands: marks that do not move it) would have the run
// measured again for each; such a text is refused once it has asked for
// far more than its length.
TEST(SvgTextLayout, TextAskingForTooManyMeasuresIsRefused)
{
    QImage device(1, 1, QImage::Format_ARGB32);
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    QFont font = SvgDefaultFont();
    font.setPointSizeF(16 * 72.0 / 96);
    const QFontMetricsF fm(font, &device);
    const int n = 20000;
    const QString text = QStringLiteral("a") + QString(n - 1, QChar(0x301));
    ASSERT_EQ(fm.horizontalAdvance(text.left(2)), fm.horizontalAdvance(QStringLiteral("a")))
        << "the mark moves the pen in this font";
    QByteArray xs = "0";
    const QByteArray pen = QByteArray::number(fm.horizontalAdvance(QStringLiteral("a")), 'g', 17);
    for (int i = 1; i < n; ++i)
        xs += " " + pen;
    TestSupport::Watchdog dog(std::chrono::seconds(300), "a text of marks");
    Read r(Svg("<text y=\"50\" font-size=\"16\" x=\"" + xs + "\">" + text.toUtf8() + "</text>"));
    EXPECT_FALSE(r.Run());
    EXPECT_TRUE(r.error.contains("[line 2, <text>] The text takes too many measurements to lay out"))
        << r.error.toStdString();
}

// A text whose characters each stand on their own (a dx or dy each) makes a
// text layer a character: the layers are counted and charged (some 16 KB
// each, to a budget of their own that follows the file's size) before any
// is made, so that such a text is refused with the place it stands at
// instead of taking gigabytes; a few thousand open, and so do the many
// short texts of a map.
TEST(SvgTextLayout, BlocksAreChargedBeforeTheyAreMade)
{
    struct Row
    {
        const char* name;
        QByteArray body;
        const char* error; // "" when it must open
        int layers;
    } rows[] = {
        {"2,000 characters with a dx each", EachCharacter("dx", "1", 2000), "", 2000},
        {"a map's 10,000 labels", Labels(10000), "", 10000},
        {"20,000 characters with a dx each", EachCharacter("dx", "1", 20000),
         "[line 2, <text>] The file is larger than the program opens. The file's texts need more memory than the limit "
         "of",
         0},
        {"20,000 characters with a dy each", EachCharacter("dy", "0.5", 20000),
         "[line 2, <text>] The file is larger than the program opens. The file's texts need more memory than the limit "
         "of",
         0},
        {"190,000 characters with a dx each", EachCharacter("dx", "1", 190000),
         "[line 2, <text>] The file is larger than the program opens. The file's texts need more memory than the limit "
         "of",
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestSupport::Watchdog dog(std::chrono::seconds(300), row.name);
#ifdef __GLIBC__
        malloc_trim(0);
#endif
        const bool measured = ZorpaTest::ResetPeakMemory();
        const qint64 before = ZorpaTest::PeakMemoryKiB();
        QString error;
        const DocumentPtr doc = SvgTest::ReadSvgText(Svg(row.body), &error);
        if (*row.error == '\0') {
            ASSERT_TRUE(doc) << error.toStdString();
            EXPECT_EQ(doc->Root()->Children().size(), size_t(row.layers));
        } else {
            EXPECT_FALSE(doc);
            EXPECT_TRUE(error.contains(QString::fromUtf8(row.error))) << error.toStdString();
        }
        if (measured && before > 0) {
            // Loosely: the budget (about 130 MiB here) and what is read
            // before it is spent, not a layer's document a character.
            const qint64 grew = ZorpaTest::PeakMemoryKiB() - before;
            std::printf("%s: the peak grew by %lld KiB\n", row.name, (long long)grew);
            EXPECT_LE(grew, 512 * 1024);
        }
    }
}

// The layer limit counts text blocks before they are made as well.
TEST(SvgTextLayout, BlocksCountAgainstTheLayerLimit)
{
    Read r(Svg(EachCharacter("dx", "1", 150)));
    r.s->limits.maxLayers = 100;
    EXPECT_FALSE(r.Run());
    EXPECT_TRUE(r.error.contains("[line 2, <text>] The file is larger than the program opens. The file makes more than "
                                 "100 layers, the limit of one SVG file"))
        << r.error.toStdString();
}

// Text along a path takes its fill's opacity as text on a line does: the
// fill-opacity attribute and an rgba() colour, drawn at that alpha.
TEST(SvgTextLayout, TextOnAPathIsDrawnAtItsFillsOpacity)
{
    const struct
    {
        const char* name;
        QByteArray paint;
        int alpha;
    } cases[] = {
        {"opaque", "fill=\"#0000ff\"", 255},
        {"fill-opacity", "fill=\"#0000ff\" fill-opacity=\"0.5\"", 128},
        {"rgba()", "fill=\"rgba(0,0,255,0.25)\"", 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray text = Svg("<defs><path id=\"p\" d=\"M10 60 L390 60\"/></defs><text " + c.paint +
                                    " font-family=\"DejaVu Sans\" font-size=\"40\"><textPath xlink:href=\"#p\">"
                                    "HHHH</textPath></text>");
        QString error;
        const DocumentPtr doc = SvgTest::ReadSvgText(text, &error);
        ASSERT_TRUE(doc) << error.toStdString();
        const QImage picture = SvgTest::CompositeOf(doc).convertToFormat(QImage::Format_ARGB32);
        int most = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                most = std::max(most, qAlpha(picture.pixel(x, y)));
        EXPECT_NEAR(most, c.alpha, 2);
    }
}
