#include "document/textshapes/GlyphOutlines.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <map>

namespace Zorpa::Document {

namespace {

// 26.6 fixed point, cut toward zero, as the layout's metrics are kept.
int64_t Raw(double v) { return int64_t(std::trunc(v * 64.0)); }

// The character format in force at a text position among the layout's
// additional formats (the last range that covers it wins, as in painting).
const QTextCharFormat* FormatAt(const QVector<QTextLayout::FormatRange>& formats, int position)
{
    const QTextCharFormat* found = nullptr;
    for (const QTextLayout::FormatRange& r : formats)
        if (position >= r.start && position < r.start + r.length)
            found = &r.format;
    return found;
}

// Identifies one glyph of a line: its font, index and place.
struct GlyphKey
{
    QString family;
    qreal pixelSize;
    int style;
    int weight;
    quint32 index;
    qint64 x, y;
    bool operator<(const GlyphKey& o) const
    {
        return std::tie(family, pixelSize, style, weight, index, x, y) <
               std::tie(o.family, o.pixelSize, o.style, o.weight, o.index, o.x, o.y);
    }
};

GlyphKey KeyOf(const QGlyphRun& run, int k)
{
    const QRawFont f = run.rawFont();
    const QPointF p = run.positions()[k];
    return {f.familyName(),
            f.pixelSize(),
            int(f.style()),
            f.weight(),
            run.glyphIndexes()[k],
            qint64(std::llround(p.x() * 64.0)),
            qint64(std::llround(p.y() * 64.0))};
}

} // namespace

void AppendLineGlyphOutlines(const QTextLayout& layout, int lineIndex, const QPointF& position,
                             std::vector<GlyphOutline>& out, const QVector<QTextLayout::FormatRange>* given)
{
    if (lineIndex < 0 || lineIndex >= layout.lineCount())
        return;
    const QTextLine line = layout.lineAt(lineIndex);
    const QString text = layout.text();
    const int from = line.textStart();
    const int length = line.textLength();

    // Which character each glyph came from: the runs of every single
    // character of the line, the first character claiming a glyph (a
    // ligature goes to the first of its characters).
    std::map<GlyphKey, int> firstChar;
    for (int i = from; i < from + length; ++i) {
        for (const QGlyphRun& run : line.glyphRuns(i, 1)) {
            for (int k = 0; k < run.glyphIndexes().size(); ++k)
                firstChar.emplace(KeyOf(run, k), i);
        }
    }

    const QVector<QTextLayout::FormatRange> formats = given ? *given : layout.formats();
    const int64_t lineBaseline = Raw(position.y()) + Raw(line.y()) + Raw(line.ascent());
    for (const QGlyphRun& run : line.glyphRuns(from, length)) {
        const QVector<quint32> glyphs = run.glyphIndexes();
        const QVector<QPointF> positions = run.positions();
        const int n = glyphs.size();
        if (n == 0)
            continue;
        const QRawFont font = run.rawFont();
        // The run's first character: the lowest one any of its glyphs came
        // from; the characters count on by one per glyph from there.
        int start = from;
        bool known = false;
        for (int k = 0; k < n; ++k) {
            auto it = firstChar.find(KeyOf(run, k));
            if (it != firstChar.end() && (!known || it->second < start)) {
                start = it->second;
                known = true;
            }
        }
        uint32_t color = 0xFF000000u;
        // The run's baseline, raw: the line's, shifted for a superscript or
        // subscript by the run font's height (ascent + descent).
        int64_t b = lineBaseline;
        if (const QTextCharFormat* format = FormatAt(formats, start)) {
            const QBrush brush = format->foreground();
            if (brush.style() != Qt::NoBrush)
                color = brush.color().rgba();
            const int align = format->verticalAlignment();
            if (align == QTextCharFormat::AlignSuperScript || align == QTextCharFormat::AlignSubScript) {
                const int64_t h = Raw(font.ascent()) + Raw(font.descent());
                b = align == QTextCharFormat::AlignSubScript ? lineBaseline + h / 6 : lineBaseline - h / 2;
            }
        }
        const double y = double(b) / 64.0;
        const QVector<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
        const double thickness = font.lineThickness();
        const double ascent = font.ascent();
        for (int k = 0; k < n; ++k) {
            GlyphOutline g;
            g.color = color;
            const int c = start + k;
            g.character = c >= 0 && c < text.size() ? text.at(c).unicode() : 0;
            const double x = position.x() + positions[k].x();
            g.baseline = y;
            g.path.setFillRule(Qt::WindingFill);
            g.path.addPath(font.pathForGlyph(glyphs[k]).translated(x, y));
            // The bar of a glyph spans its effective advance: up to the next
            // glyph of the run (justification included), else its advance.
            double w = k < advances.size() ? advances[k].x() : 0.0;
            if (k + 1 < n && !run.isRightToLeft())
                w = positions[k + 1].x() - positions[k].x();
            if (run.underline())
                g.path.addRect(QRectF(x, y + font.underlinePosition(), w, thickness));
            if (run.overline())
                g.path.addRect(QRectF(x, y - (ascent + 1.0), w, thickness));
            if (run.strikeOut())
                g.path.addRect(QRectF(x, y - ascent / 3.0, w, thickness));
            out.push_back(std::move(g));
        }
    }
}

void AppendGlyphOutlines(const QTextLayout& layout, const QPointF& origin, const QRectF& clip,
                         std::vector<GlyphOutline>& out, const QVector<QTextLayout::FormatRange>* formats)
{
    const int lines = layout.lineCount();
    if (lines == 0)
        return;
    const QPointF position = origin + layout.position();
    int64_t top = -8388608 * int64_t(64);
    int64_t bottom = int64_t(0x1FFFFFC0);
    if (clip.width() > 0 && clip.height() > 0) {
        top = Raw(clip.y() - position.y());
        bottom = top + Raw(clip.height());
    }
    int first = 0;
    int last = lines - 1;
    for (int i = 0; i < lines; ++i) {
        const QTextLine line = layout.lineAt(i);
        const int64_t y = Raw(line.y());
        if (y > bottom) {
            last = i - 1;
            break;
        }
        const int64_t leading = line.leadingIncluded() && line.leading() > 0 ? Raw(line.leading()) : 0;
        if (y + Raw(line.ascent()) + Raw(line.descent()) + leading < top)
            first = i;
    }
    for (int i = first; i <= last; ++i)
        AppendLineGlyphOutlines(layout, i, position, out, formats);
}

} // namespace Zorpa::Document
