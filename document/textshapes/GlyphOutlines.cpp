#include "document/textshapes/GlyphOutlines.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

namespace Zorpa::Document {

namespace {

// 26.6 fixed point, cut toward zero, as the layout's metrics are kept.
int64_t Raw(double v) { return int64_t(std::trunc(v * 64.0)); }

// The character format in force at a text position among the layout's
// additional formats (the last range that covers it wins, as in painting).
int FormatAt(const QVector<QTextLayout::FormatRange>& formats, int position)
{
    int found = -1;
    for (int i = 0; i < formats.size(); ++i)
        if (position >= formats[i].start && position < formats[i].start + formats[i].length)
            found = i;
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

// A glyph's place in 64ths of a pixel, rounded: how glyphs are told apart.
qint64 Place64(qreal v) { return qint64(std::llround(v * 64.0)); }

GlyphKey KeyOf(const QGlyphRun& run, int k)
{
    const QRawFont f = run.rawFont();
    const QPointF p = run.positions()[k];
    return {f.familyName(),        f.pixelSize(),  int(f.style()), f.weight(),
            run.glyphIndexes()[k], Place64(p.x()), Place64(p.y())};
}

// A run's glyphs by index and place (its font is the run's), and whether
// another run has a glyph among them.
struct RunGlyphs
{
    QString family;
    qreal pixelSize = 0;
    int style = 0, weight = 0;
    std::set<std::tuple<quint32, qint64, qint64>> glyphs;

    explicit RunGlyphs(const QGlyphRun& run)
    {
        const QRawFont f = run.rawFont();
        family = f.familyName();
        pixelSize = f.pixelSize();
        style = int(f.style());
        weight = f.weight();
        const QVector<quint32> indexes = run.glyphIndexes();
        const QVector<QPointF> positions = run.positions();
        for (int k = 0; k < indexes.size() && k < positions.size(); ++k)
            glyphs.emplace(indexes[k], Place64(positions[k].x()), Place64(positions[k].y()));
    }

    bool Meets(const QGlyphRun& run) const
    {
        const QVector<quint32> indexes = run.glyphIndexes();
        if (indexes.isEmpty())
            return false;
        const QRawFont f = run.rawFont();
        if (f.familyName() != family || f.pixelSize() != pixelSize || int(f.style()) != style || f.weight() != weight)
            return false;
        const QVector<QPointF> positions = run.positions();
        for (int k = 0; k < indexes.size() && k < positions.size(); ++k)
            if (glyphs.count(std::make_tuple(indexes[k], Place64(positions[k].x()), Place64(positions[k].y()))))
                return true;
        return false;
    }

    bool Meets(const QList<QGlyphRun>& runs) const
    {
        for (const QGlyphRun& run : runs)
            if (Meets(run))
                return true;
        return false;
    }
};

// The first character of each of the line's runs: the lowest one any of
// its glyphs came from (-1 for a run none came from), found by halving the
// line's first characters, whose runs hold the glyphs of each of them (a
// ligature's with its first character). False when a character so found
// has none of the run's glyphs on its own.
bool FindRunStarts(const QTextLine& line, int from, int length, const QList<QGlyphRun>& runs, std::vector<int>& starts)
{
    starts.assign(size_t(runs.size()), -1);
    for (int j = 0; j < runs.size(); ++j) {
        if (runs[j].glyphIndexes().isEmpty())
            continue;
        // All the line's characters give the run itself: the fewest first
        // characters that meet it are between one and all.
        const RunGlyphs glyphs(runs[j]);
        int lo = 1, hi = length;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (glyphs.Meets(line.glyphRuns(from, mid)))
                hi = mid;
            else
                lo = mid + 1;
        }
        const int start = from + lo - 1;
        if (!glyphs.Meets(line.glyphRuns(start, 1)))
            return false;
        starts[size_t(j)] = start;
    }
    return true;
}

} // namespace

void AppendLineGlyphOutlines(const QTextLayout& layout, int lineIndex, const QPointF& position,
                             std::vector<GlyphOutline>& out, const QVector<QTextLayout::FormatRange>* given,
                             const LetterSpacingFix* spacing)
{
    if (lineIndex < 0 || lineIndex >= layout.lineCount())
        return;
    const QTextLine line = layout.lineAt(lineIndex);
    const QString text = layout.text();
    const int from = line.textStart();
    const int length = line.textLength();

    // Which character each glyph came from: the runs of the single
    // characters of the line, the first character claiming a glyph (a
    // ligature goes to the first of its characters). Each run's first
    // character is looked for by halving (asking for the runs of every
    // character would cost the square of the line's length); should one
    // found so not hold the run's glyph, every character is asked.
    const QList<QGlyphRun> runs = line.glyphRuns(from, length);
    std::vector<int> runStarts;
    std::map<GlyphKey, int> firstChar;
    const bool halved = FindRunStarts(line, from, length, runs, runStarts);
    if (!halved) {
        for (int i = from; i < from + length; ++i) {
            for (const QGlyphRun& run : line.glyphRuns(i, 1)) {
                for (int k = 0; k < run.glyphIndexes().size(); ++k)
                    firstChar.emplace(KeyOf(run, k), i);
            }
        }
    }

    const QVector<QTextLayout::FormatRange> formats = given ? *given : layout.formats();
    // The letter spacing the layout left out: a shift before each character
    // of the line, and the line's place within the grown width.
    std::vector<double> shifts;
    double lineShift = 0;
    if (spacing && spacing->Active()) {
        LineSpacingShifts(line, formats, spacing->laid, shifts);
        lineShift = AlignedLineShift(layout, spacing->growth, shifts.back());
    }
    const auto shiftAt = [&](int c) {
        if (shifts.empty())
            return 0.0;
        return lineShift + shifts[size_t(std::clamp(c - from, 0, int(shifts.size()) - 1))];
    };
    const int64_t lineBaseline = Raw(position.y()) + Raw(line.y()) + Raw(line.ascent());
    for (int j = 0; j < runs.size(); ++j) {
        const QGlyphRun& run = runs[j];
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
        if (halved && runStarts[size_t(j)] >= 0) {
            start = runStarts[size_t(j)];
            known = true;
        }
        for (int k = 0; k < n && !halved; ++k) {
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
        const int formatIndex = FormatAt(formats, start);
        if (formatIndex >= 0) {
            const QTextCharFormat* format = &formats[formatIndex].format;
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
        // Each glyph's outline is asked of the font once a run (a text
        // repeats few glyphs many times).
        std::unordered_map<quint32, QPainterPath> outlineOf;
        for (int k = 0; k < n; ++k) {
            GlyphOutline g;
            g.color = color;
            g.format = formatIndex;
            const int c = start + k;
            g.character = c >= 0 && c < text.size() ? text.at(c).unicode() : 0;
            const double x = position.x() + positions[k].x() + shiftAt(c);
            g.baseline = y;
            g.path.setFillRule(Qt::WindingFill);
            auto outline = outlineOf.find(glyphs[k]);
            if (outline == outlineOf.end())
                outline = outlineOf.emplace(glyphs[k], font.pathForGlyph(glyphs[k])).first;
            g.path.addPath(outline->second.translated(x, y));
            // The bar of a glyph spans its effective advance: up to the next
            // glyph of the run (justification included), else its advance.
            double w = k < advances.size() ? advances[k].x() : 0.0;
            if (k + 1 < n && !run.isRightToLeft())
                w = positions[k + 1].x() - positions[k].x();
            if (!shifts.empty())
                w += shiftAt(c + 1) - shiftAt(c);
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
                         std::vector<GlyphOutline>& out, const QVector<QTextLayout::FormatRange>* formats,
                         const LetterSpacingFix* spacing)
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
        AppendLineGlyphOutlines(layout, i, position, out, formats, spacing);
}

} // namespace Zorpa::Document
