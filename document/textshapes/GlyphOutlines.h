// Vector outlines of text the toolkit has laid out: one record per glyph of
// the lines that meet a vertical band, with its colour, a character of the
// text, its baseline and its outline in the layout's coordinates (underline,
// overline and strike-out bars included). The text-on-path layer places such
// outlines glyph by glyph along its path.
//
// The glyphs come from the lines' public glyph runs (visual order of the
// runs, stored order within a run) and their outlines from the runs' raw
// fonts, so the result follows the toolkit's own painting of the lines.
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QTextLayout>
#include <QVector>

#include "document/textshapes/LetterSpacing.h"

#include <cstdint>
#include <vector>

namespace Zorpa::Document {

struct GlyphOutline
{
    // ARGB, alpha in the top byte; opaque black unless the character format
    // sets a foreground.
    uint32_t color = 0xFF000000u;
    // A UTF-16 code unit of the text: a run's first character for its first
    // glyph, counting on by one per glyph; 0 past the end of the text.
    uint16_t character = 0;
    // The index of the character format in force for it among those given
    // (or the layout's); -1 for none.
    int format = -1;
    // The y of the baseline the outline sits on (layout coordinates, origin
    // and the layout's position included).
    double baseline = 0.0;
    // Winding fill: the glyph at its place, then its underline, overline and
    // strike-out rectangles, each when set.
    QPainterPath path;
};

// Appends the glyph outlines of the lines of a laid-out layout that meet the
// band of clip (its y and height count only when its width and height are
// both positive; otherwise every line), placed at origin plus the layout's
// position. The last line lying wholly above the band is converted too.
// The colours and vertical alignments come from `formats` when given (the
// character formats of a document block, which its layout does not hold as
// additional formats), else from the layout's own formats. An active
// spacing fix moves each glyph by the letter spacing the layout left out
// (LetterSpacing.h; the spacing comes from the same formats).
void AppendGlyphOutlines(const QTextLayout& layout, const QPointF& origin, const QRectF& clip,
                         std::vector<GlyphOutline>& out, const QVector<QTextLayout::FormatRange>* formats = nullptr,
                         const LetterSpacingFix* spacing = nullptr);

// Appends the outlines of one line placed at position (origin plus the
// layout's position); an index outside the lines appends nothing.
void AppendLineGlyphOutlines(const QTextLayout& layout, int lineIndex, const QPointF& position,
                             std::vector<GlyphOutline>& out, const QVector<QTextLayout::FormatRange>* formats = nullptr,
                             const LetterSpacingFix* spacing = nullptr);

} // namespace Zorpa::Document
