// SVG letter spacing as rsvg-convert draws it: between the characters of
// each element's text (none after its last, which an anchor at the middle
// shows), whole, fractional, negative, on one run of a text and with the
// text anchored at its middle; the same in the picture (the flat road) as
// in the layered document, and through an SVG save.
#include "fileformat/svg/FileFormatSVG.h"
#include "fileformat/svg/SvgNotDrawn.h"

#include "SvgTestSupport.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

namespace {

QByteArray Svg(const QByteArray& body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"100\" viewBox=\"0 0 300 100\">" + body +
           "</svg>";
}

QStringList NotDrawnOf(const MetaDataPtr& meta)
{
    const MetaData::SectionPtr& hints = meta ? meta->GetSection("/TMP/FileHints") : MetaData::SectionPtr();
    return hints ? hints->GetValue(kSvgNotDrawnKey).toStringList() : QStringList();
}

// The bounds of the pixels with ink (alpha over 100).
QRect InkBounds(const QImage& image)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 100)
                r |= QRect(x, y, 1, 1);
    return r;
}

void ExpectSameInk(const QImage& ours, const QImage& theirs, const char* what)
{
    SCOPED_TRACE(what);
    ASSERT_EQ(ours.size(), theirs.size());
    const QRect a = InkBounds(ours), b = InkBounds(theirs);
    ASSERT_FALSE(b.isEmpty());
    EXPECT_LE(std::abs(a.left() - b.left()), 2) << a.left() << " " << b.left();
    EXPECT_LE(std::abs(a.right() - b.right()), 2) << a.right() << " " << b.right();
    EXPECT_LE(std::abs(a.top() - b.top()), 2) << a.top() << " " << b.top();
    EXPECT_LE(std::abs(a.bottom() - b.bottom()), 2) << a.bottom() << " " << b.bottom();
    // Layers lie on whole pixels: glyphs may lie up to half a pixel from
    // rsvg-convert's.
    EXPECT_LT(SvgTest::PixelsApart(ours, theirs, 48), ours.width() * ours.height() / 50);
}

const QByteArray kFont = "font-family=\"DejaVu Sans\" font-size=\"30\" ";

} // namespace

TEST(SvgLetterSpacing, DrawnAsRsvgConvertDrawsItAndSavedSo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct
    {
        const char* name;
        QByteArray body;
        // How much wider rsvg-convert draws it than without the spacing:
        // a spacing between each two characters of an element's text.
        int wider;
    } cases[] = {
        {"whole pixels", "<text x=\"10\" y=\"60\" " + kFont + "letter-spacing=\"6\">Wide text</text>", 8 * 6},
        {"fractional", "<text x=\"10\" y=\"60\" " + kFont + "letter-spacing=\"2.5\">Spaced out</text>", 22},
        {"negative", "<text x=\"10\" y=\"60\" " + kFont + "letter-spacing=\"-1.5\">Tight text</text>", -13},
        {"on a run",
         "<text x=\"10\" y=\"60\" " + kFont +
             "fill=\"#036\">ab<tspan letter-spacing=\"8\" fill=\"#c00\">"
             "cde</tspan>fg</text>",
         2 * 8},
        {"anchored at the middle",
         "<text x=\"150\" y=\"60\" text-anchor=\"middle\" " + kFont + "letter-spacing=\"5\">Middle</text>", 5 * 5},
        {"anchored at the middle, spacing on a run",
         "<text x=\"150\" y=\"60\" text-anchor=\"middle\" " + kFont +
             "letter-spacing=\"3\">Mi<tspan letter-spacing=\"7.5\">dd</tspan>le</text>",
         13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray text = Svg(c.body);
        const QImage theirs = SvgTest::RsvgDrawing(text, dir.path());
        ASSERT_FALSE(theirs.isNull());
        // The spacing shows in rsvg-convert's drawing.
        {
            const QByteArray plain =
                QString::fromUtf8(text).remove(QRegularExpression(" letter-spacing=\"[^\"]*\"")).toUtf8();
            const QImage unspaced = SvgTest::RsvgDrawing(plain, dir.path());
            const int grown = InkBounds(theirs).width() - InkBounds(unspaced).width();
            EXPECT_NEAR(grown, c.wider, 3);
        }

        QString error;
        const DocumentPtr doc = SvgTest::ReadSvgText(text, &error);
        ASSERT_TRUE(doc) << error.toStdString();
        EXPECT_TRUE(NotDrawnOf(doc->Meta()).isEmpty()) << NotDrawnOf(doc->Meta()).join(' ').toStdString();
        const QImage ours = SvgTest::CompositeOf(doc);
        ExpectSameInk(ours, theirs, "layers");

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
            EXPECT_TRUE(NotDrawnOf(meta).isEmpty());
            QImage picture;
            ASSERT_TRUE(DataStorage::PixelPlane::ToImage(picture, plane, 300));
            picture = picture.convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(picture.size(), ours.size());
            EXPECT_EQ(SvgTest::PixelsApart(picture, ours, 1), 0);
        }

        // An SVG save keeps the spacing: rsvg-convert and our reading draw
        // the saved file as the source.
        const QByteArray saved = SvgTest::SaveSvg(doc);
        EXPECT_TRUE(saved.contains("letter-spacing=")) << saved.toStdString();
        ExpectSameInk(SvgTest::RsvgDrawing(saved, dir.path()), theirs, "rsvg-convert's drawing of the save");
        const DocumentPtr again = SvgTest::ReadSvgText(saved, &error);
        ASSERT_TRUE(again) << error.toStdString();
        ExpectSameInk(SvgTest::CompositeOf(again), theirs, "our reading of the save");
    }
}
