// Absolute letter spacing of text layer documents, drawn whatever the
// screen's resolution.
//
// A run's absolute letter spacing goes between its characters: after each
// character followed by another of the same run on its line, none after a
// run's last character. The toolkit's layout adds
// it after every character instead, and multiplied by the whole quotient
// of the layout device's resolution and the screen's: nothing at all for a
// text laid out at 72 or 96 dpi under a screen of 100, three times the
// spacing for one at 300 dpi. A text layer lays its text out at its own
// resolution, so the difference is added to the glyphs' places when they
// are drawn, and to the width of the laid-out text: the glyph outlines
// (GlyphOutlines.h) move each character by the difference of the
// characters before it on its line, and a line aligned to the centre or
// the right moves back by half or all of what it grew, within the grown
// width (a box keeps its width).
#pragma once

#include <QTextLayout>
#include <QVector>

#include <vector>

class QPaintDevice;
class QTextBlock;
class QTextDocument;

namespace Zorpa::Document {

struct LetterSpacingFix
{
    // Whether some run has an absolute letter spacing.
    bool active = false;
    // The multiple of each character's spacing the layout laid after it.
    int laid = 1;
    // What the document's laid-out width grows by (0 with a fixed width).
    double growth = 0;
    bool Active() const { return active; }
};

// The multiple of an absolute letter spacing the toolkit's layout adds on
// a paint device (its layout's; none: the screen's, 1).
int LaidLetterSpacingMultiple(const QPaintDevice* device);

// The correction of a laid-out document on its layout's paint device;
// fixedWidth: its lines are aligned within a box that does not grow.
LetterSpacingFix LetterSpacingFixOf(const QTextDocument& document, bool fixedWidth);

// The character formats of a block's fragments, positions within the block
// (the block's layout does not hold them as additional formats).
QVector<QTextLayout::FormatRange> BlockFormats(const QTextBlock& block);

// The correction's shift before each character of a line and after its
// last (length + 1 values, the first 0), from the absolute letter spacing
// of the format range in force at each character (the last one covering
// it); laid: the multiple the layout added after each character.
void LineSpacingShifts(const QTextLine& line, const QVector<QTextLayout::FormatRange>& formats, int laid,
                       std::vector<double>& shifts);

// Where a line of the layout moves to for the growth of the text's width
// and the line's own growth: none, half or all of their difference for a
// line aligned to the left, the centre or the right.
double AlignedLineShift(const QTextLayout& layout, double growth, double lineGrowth);

} // namespace Zorpa::Document
