/*
 * Computes how far characters must move sideways so that absolute letter spacing falls only
 * between neighbours of one format range, whatever multiple of it the layout already applied.
 * LetterSpacingFixOf scans a document, finds that multiple and, unless the width is fixed,
 * measures how much the widest line grows. LineSpacingShifts supplies the running shifts per line,
 * both for that measurement and for placing glyphs, and AlignedLineShift then fits a line into the
 * grown width.
 */
#include "document/textshapes/LetterSpacing.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

// These macros keep the declaration linkable when Qt is built inside a namespace of its own.
QT_BEGIN_NAMESPACE
// The screen's resolution as the toolkit's text layout divides by it
// (rounded logical dots per inch of the primary screen; 96 under
// Qt::AA_Use96Dpi).
Q_GUI_EXPORT int qt_defaultDpiY();
QT_END_NAMESPACE

namespace Zorpa::Document {

namespace {

double AbsoluteSpacing(const QTextCharFormat& format)
{
    if (!format.hasProperty(QTextFormat::FontLetterSpacing) || format.fontLetterSpacingType() != QFont::AbsoluteSpacing)
        return 0.0;
    const double v = format.fontLetterSpacing();
    // Infinity or NaN counts as no spacing, since one such value would spoil every later sum in
    // the line.
    return std::isfinite(v) ? v : 0.0;
}

bool HasAbsoluteSpacing(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().isValid() && AbsoluteSpacing(it.fragment().charFormat()) != 0)
                return true;
    return false;
}

} // namespace

int LaidLetterSpacingMultiple(const QPaintDevice* device)
{
    if (!device)
        return 1;
    const int screen = qt_defaultDpiY();
    // Integer division: 72 over 96 gives 0, 144 over 96 gives 1 and 192 over 96 gives 2.
    return screen > 0 ? device->logicalDpiY() / screen : 1;
}

QVector<QTextLayout::FormatRange> BlockFormats(const QTextBlock& block)
{
    QVector<QTextLayout::FormatRange> formats;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        QTextLayout::FormatRange r;
        // Fragment positions count from the document's start, while line positions count from the
        // block's.
        r.start = fragment.position() - block.position();
        r.length = fragment.length();
        r.format = fragment.charFormat();
        formats.append(r);
    }
    return formats;
}

void LineSpacingShifts(const QTextLine& line, const QVector<QTextLayout::FormatRange>& formats, int laid,
                       std::vector<double>& shifts)
{
    const int from = line.textStart();
    const int length = std::max(0, line.textLength());
    // The range in force at each character, and its spacing.
    std::vector<int> range(size_t(length), -1);
    // Later ranges overwrite earlier ones where they overlap.
    for (int i = 0; i < formats.size(); ++i) {
        const QTextLayout::FormatRange& r = formats[i];
        const int a = std::max(r.start, from), b = std::min(r.start + r.length, from + length);
        if (a < b)
            std::fill(range.begin() + (a - from), range.begin() + (b - from), i);
    }
    // The extra entry holds the line's total change, so back() is valid even for an empty line.
    shifts.assign(size_t(length) + 1, 0.0);
    for (int j = 0; j < length; ++j) {
        const int i = range[size_t(j)];
        const double v = i >= 0 ? AbsoluteSpacing(formats[i].format) : 0.0;
        // Compares range indexes, not values: adjacent ranges with equal spacing still get none
        // between them.
        const bool between = j + 1 < length && range[size_t(j) + 1] == i;
        // Three characters of one range with spacing 2 give 0, 2, 4, 4 when laid is 0, and 0, 0,
        // 0, -2 when it is 1.
        shifts[size_t(j) + 1] = shifts[size_t(j)] + (between ? v : 0.0) - laid * v;
    }
}

// With growth 6 and lineGrowth 2, a centred line moves by 2 and a right-aligned one by 4.
double AlignedLineShift(const QTextLayout& layout, double growth, double lineGrowth)
{
    const Qt::Alignment a = layout.textOption().alignment();
    if (a & Qt::AlignHCenter)
        return (growth - lineGrowth) / 2;
    if (a & Qt::AlignRight)
        return growth - lineGrowth;
    return 0.0;
}

LetterSpacingFix LetterSpacingFixOf(const QTextDocument& document, bool fixedWidth)
{
    LetterSpacingFix fix;
    const QAbstractTextDocumentLayout* layout = document.documentLayout();
    if (!HasAbsoluteSpacing(document))
        return fix;
    fix.active = true;
    fix.laid = LaidLetterSpacingMultiple(layout ? layout->paintDevice() : nullptr);
    if (fixedWidth)
        return fix;
    // The width of the widest line before and after.
    double before = 0, after = 0;
    bool any = false;
    std::vector<double> shifts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* l = block.layout();
        if (!l || !block.isVisible())
            continue;
        const QVector<QTextLayout::FormatRange> formats = BlockFormats(block);
        for (int i = 0; i < l->lineCount(); ++i) {
            const QTextLine line = l->lineAt(i);
            LineSpacingShifts(line, formats, fix.laid, shifts);
            const double w = line.naturalTextWidth();
            // The first line seeds both maxima, so negative widths are not masked by the initial
            // zeros.
            before = any ? std::max(before, w) : w;
            after = any ? std::max(after, w + shifts.back()) : w + shifts.back();
            any = true;
        }
    }
    // A difference of maxima: widths 100 and 90 changing by 0 and 20 give 110 - 100 = 10.
    fix.growth = any ? after - before : 0.0;
    return fix;
}

} // namespace Zorpa::Document
