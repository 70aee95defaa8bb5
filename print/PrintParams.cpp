/*
 * Turns the print record into positions and sizes in inches, and draws the small bitmaps for page
 * labels. PageStep is the base: it gives the printable size of a sheet and how far the poster
 * advances per sheet, from which the poster grid, the print area and the fit scale follow. The
 * block of copies is sized first and then placed in that area. In poster mode UpdatePosterGrid has
 * to run after a change of image, page, scale, frame or glue, because the area, fit scale and
 * sheet geometry read the column and row counts it leaves in the record.
 */
#include "print/PrintParams.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Zorpa {

tPrintParams::tPrintParams()
{
    FrameColor = DataStorage::ColorExchange::FromQColor(Qt::black);
    BgrColor = DataStorage::ColorExchange::FromQColor(Qt::white);
}

void tPrintParams::SetPageRect(const IRect& r)
{
    PGR_x1 = r.x1;
    PGR_y1 = r.y1;
    PGR_x2 = r.x2;
    PGR_y2 = r.y2;
}

void tPrintParams::SetPaperRect(const IRect& r)
{
    PPR_x1 = r.x1;
    PPR_y1 = r.y1;
    PPR_x2 = r.x2;
    PPR_y2 = r.y2;
}

DPoint tPrintParams::PageStep(bool withGlue) const
{
    // A size of (0, 0) stands for an unusable page; UpdatePosterGrid answers it with a single
    // sheet.
    if (DPI <= 0)
        return DPoint(0, 0);
    const double pw = double(PGR_x2 - PGR_x1) / DPI, ph = double(PGR_y2 - PGR_y1) / DPI;
    if (pw <= 0 || ph <= 0)
        return DPoint(0, 0);
    if (withGlue && HasGlue) {
        // The part of the glue margin that falls into the sheet's unprintable
        // right or bottom margin costs no printable space.
        const double sw = pw - std::max(0.0, GlueSize - double(PPR_x2 - PGR_x2) / DPI);
        const double sh = ph - std::max(0.0, GlueSize - double(PPR_y2 - PGR_y2) / DPI);
        // If the glue would use up the page in either direction, it is ignored in both, so the
        // step stays positive.
        if (sw > 0 && sh > 0)
            return DPoint(sw, sh);
    }
    return DPoint(pw, ph);
}

DPoint tPrintParams::PrintAreaSize(bool posterCanvas) const
{
    const DPoint p = PageStep(false);
    if (posterCanvas && PrintMode == 1) {
        if (DPI <= 0)
            return DPoint(0, 0);
        return DPoint(PosterCols * double(PPR_x2 - PPR_x1) / DPI, PosterRows * double(PPR_y2 - PPR_y1) / DPI);
    }
    if (HasGlue) {
        // The last sheet has no neighbour to be glued under, so it counts in full: three columns
        // with a step of 7.5 and a page of 8 make 2 * 7.5 + 8 = 23 inches.
        const DPoint s = PageStep(true);
        return DPoint((PosterCols - 1) * s.x + p.x, (PosterRows - 1) * s.y + p.y);
    }
    return DPoint(PosterCols * p.x, PosterRows * p.y);
}

DPoint tPrintParams::BlockSize(const DPoint& image) const
{
    // A poster shows one copy whatever ArrHor and ArrVer hold. In page mode, two columns of a 3
    // inch image with a 0.2 inch frame and 0.5 inch gap take 3.4 * 2 + 0.5 = 7.3 inches.
    const int cols = PrintMode == 0 ? ArrHor : 1, rows = PrintMode == 0 ? ArrVer : 1;
    const double f = Frame();
    return DPoint((2 * f + image.x) * cols + (cols - 1) * ArrSpace, (2 * f + image.y) * rows + (rows - 1) * ArrSpace);
}

double tPrintParams::EffectiveScale() const
{
    if (MoveMode != kFit)
        return double(float(Scale));
    if (ImageWidth <= 0 || ImageHeight <= 0)
        return 0.0;
    const int cols = PrintMode == 0 ? ArrHor : 1, rows = PrintMode == 0 ? ArrVer : 1;
    const double f = Frame();
    const DPoint area = PrintMode == 1 ? PrintAreaSize(false) : PageStep(false);
    // BlockSize solved for the scale: gaps and frames keep their size and only the images grow.
    // For two such columns on 8 inches, (8 - 0.5 - 0.8) / 6 gives about 1.117. The smaller
    // direction wins, and 0 results if frames and gaps leave no room.
    const double sx = (area.x - (cols - 1) * ArrSpace - cols * 2 * f) / (cols * ImageWidth);
    const double sy = (area.y - (rows - 1) * ArrSpace - rows * 2 * f) / (rows * ImageHeight);
    return double(float(std::max(0.0, std::min(sx, sy))));
}

DPoint tPrintParams::BlockPosition(const DRect& areaIn, const DPoint& b) const
{
    DRect area = areaIn;
    if (PrintMode == 1) {
        // For a poster only the top-left corner of the given area counts; its size is that of the
        // glued poster.
        const DPoint s = PrintAreaSize(false);
        area = DRect(area.x1, area.y1, area.x1 + s.x, area.y1 + s.y);
    }
    const double cx = (area.x2 - area.x1) * 0.5 + area.x1 - b.x * 0.5;
    const double cy = (area.y2 - area.y1) * 0.5 + area.y1 - b.y * 0.5;
    switch (MoveMode) {
    // Free offsets are returned as they are, without the area's corner added.
    case kFree: return DPoint(Offset_x, Offset_y);
    case kFit:
    case kCentre: return DPoint(cx, cy);
    case kTopLeft: return DPoint(area.x1, area.y1);
    case kTopCentre: return DPoint(cx, area.y1);
    case kTopRight: return DPoint(area.x2 - b.x, area.y1);
    case kMiddleLeft: return DPoint(area.x1, cy);
    case kMiddleRight: return DPoint(area.x2 - b.x, cy);
    case kBottomLeft: return DPoint(area.x1, area.y2 - b.y);
    case kBottomCentre: return DPoint(cx, area.y2 - b.y);
    case kBottomRight: return DPoint(area.x2 - b.x, area.y2 - b.y);
    default: return DPoint(0, 0);
    }
}

bool tPrintParams::UpdatePosterGrid()
{
    const int oldCols = PosterCols, oldRows = PosterRows;
    const double f2 = HasFrame ? 2 * FrameSize : 0.0;
    const double iw = ImageWidth * Scale, ih = ImageHeight * Scale;
    const DPoint p = PageStep(false), s = PageStep(true);
    if (iw <= 0 || ih <= 0 || p.x <= 0 || p.y <= 0) {
        PosterCols = PosterRows = 1;
        // In fit mode PosterPages is the user's limit and must survive an image or page that is
        // not usable yet.
        if (MoveMode != kFit)
            PosterPages = 1;
        return oldCols != PosterCols || oldRows != PosterRows;
    }
    if (MoveMode == kFit) {
        // The first grid of at most PosterPages sheets that prints the image
        // widest wins; its rows are then cut to those the width needs.
        PosterCols = 1;
        double best = 0;
        for (uint32_t i = 1; i <= std::max<uint32_t>(1, PosterPages); ++i) {
            // Tries i columns with as many rows as the limit allows: for 4 sheets 1 x 4, 2 x 2, 3
            // x 1 and 4 x 1. On a tie the grid with fewer columns stays, as only a larger width
            // replaces it.
            int n = int(PosterPages / i);
            const double t = std::min(((n - 1) * s.y + p.y - f2) / ih, ((int(i) - 1) * s.x + p.x - f2) / iw);
            const double v = iw * t;
            if (v > best) {
                PosterCols = int(i);
                if (n > 1) {
                    // k * s.y + p.y is the height of k + 1 rows. Rows go while that is still more
                    // than the scale t needs; k + 2 is then the smallest sufficient count. With
                    // page and image 10 high, no glue and t = 1.5, four rows shrink to two.
                    int k = n - 2;
                    while (k >= 0 && (k * s.y + p.y - f2) / ih > t)
                        --k;
                    n = k + 2;
                }
                PosterRows = std::max(1, n);
                best = v;
            }
        }
    } else {
        // The first sheet covers p.x and each further one s.x: 20 inches on a page of 8 with a
        // step of 7.5 need ceil(12 / 7.5) + 1 = 3 columns.
        PosterCols = p.x >= iw + f2 || s.x <= 0 ? 1 : int(std::ceil((iw + f2 - p.x) / s.x)) + 1;
        PosterRows = ih + f2 <= p.y || s.y <= 0 ? 1 : int(std::ceil((ih + f2 - p.y) / s.y)) + 1;
        PosterPages = uint32_t(PosterCols * PosterRows);
    }
    return oldCols != PosterCols || oldRows != PosterRows;
}

tPrintParams::PosterPage tPrintParams::PosterPageGeometry(int c, int r, const DPoint& page, const DPoint& step,
                                                          const DPoint& image, const DPoint& block, bool ownSheet) const
{
    PosterPage g;
    if (DPI <= 0)
        return g;
    const double d = 1.0 / DPI, f = Frame();
    // Sheets before the last column or row are filled only up to the step, which keeps the glue
    // strip free of image.
    const double tw = PosterCols == c + 1 ? page.x : step.x;
    const double th = PosterRows == r + 1 ? page.y : step.y;
    const double ax = ownSheet ? 0.0 : c * double(PPR_x2 - PPR_x1) * d;
    const double ay = ownSheet ? 0.0 : r * double(PPR_y2 - PPR_y1) * d;
    g.page = DRect(PGR_x1 * d + ax, PGR_y1 * d + ay, PGR_x1 * d + ax + tw, PGR_y1 * d + ay + th);
    // The block's position is shifted back by what the earlier sheets show, and the image starts
    // one frame width inside the block. Trimming to the page leaves this sheet's part.
    const double ix = ax + block.x - (c * step.x - f), iy = ay + block.y - (r * step.y - f);
    g.image = DRect(ix, iy, ix + image.x, iy + image.y).Intersected(g.page);
    const double fx = ax + block.x - c * step.x, fy = ay + block.y - r * step.y;
    g.frame = DRect(fx, fy, fx + image.x + 2 * f, fy + image.y + 2 * f).Intersected(g.page);
    g.cut =
        DRect(OrigPageRect.x1 * d + ax, OrigPageRect.y1 * d + ay, OrigPageRect.x2 * d + ax, OrigPageRect.y2 * d + ay);
    if (g.cut.x1 == g.cut.x2)
        g.cut.x2 = std::nextafter(g.cut.x2, HUGE_VAL);
    if (g.cut.y1 == g.cut.y2)
        g.cut.y2 = std::nextafter(g.cut.y2, HUGE_VAL);
    // Marks reach at most half an inch beyond the framed part on this sheet.
    if (!g.cut.IsEmpty())
        g.cut.Intersect(DRect(g.frame.x1 - 0.5, g.frame.y1 - 0.5, g.frame.x2 + 0.5, g.frame.y2 + 0.5));
    return g;
}

void CutMarks::Build(std::vector<DPoint>& out, const DRect& rect, const DRect& area, const DPoint& gap)
{
    out.clear();
    // A side has room if the gap fits between rect and area; a corner gets its two marks only if
    // both its sides have room. With rect.x1 = 1, area.x1 = 0.5 and a gap of 0.25, the mark runs
    // from 0.75 to 0.5.
    const bool left = rect.x1 - area.x1 >= gap.x, right = area.x2 - rect.x2 >= gap.x;
    const bool top = rect.y1 - area.y1 >= gap.y, bottom = area.y2 - rect.y2 >= gap.y;
    auto segment = [&](double x1, double y1, double x2, double y2) {
        out.emplace_back(x1, y1);
        out.emplace_back(x2, y2);
    };
    if (left && top) {
        segment(rect.x1, rect.y1 - gap.y, rect.x1, area.y1);
        segment(rect.x1 - gap.x, rect.y1, area.x1, rect.y1);
    }
    if (right && top) {
        segment(rect.x2, rect.y1 - gap.y, rect.x2, area.y1);
        segment(rect.x2 + gap.x, rect.y1, area.x2, rect.y1);
    }
    if (left && bottom) {
        segment(rect.x1, rect.y2 + gap.y, rect.x1, area.y2);
        segment(rect.x1 - gap.x, rect.y2, area.x1, rect.y2);
    }
    if (right && bottom) {
        segment(rect.x2, rect.y2 + gap.y, rect.x2, area.y2);
        segment(rect.x2 + gap.x, rect.y2, area.x2, rect.y2);
    }
}

bool RenderPageLabel(QImage& image, int pixelSize, const QString& text, const DRect& clip, const DPoint& point)
{
    if (pixelSize < 1)
        return false;
    QFont font;
    font.setPixelSize(pixelSize);
    QSize s = QFontMetrics(font).size(0, text);
    if (!clip.IsEmpty() &&
        DRect(point.x, point.y, point.x + s.width(), point.y + s.height()).Intersected(clip).IsEmpty())
        return false;
    // A font's line height can exceed its pixel size, so the size is lowered until the line fits.
    // At the floor of 2 pixels the label may still be higher than asked for.
    if (s.height() > pixelSize) {
        int size = pixelSize;
        for (; size >= 2; --size) {
            font.setPixelSize(size);
            s = QFontMetrics(font).size(0, text);
            if (s.height() <= pixelSize)
                break;
        }
        if (size < 2) {
            font.setPixelSize(2);
            s = QFontMetrics(font).size(0, text);
        }
    }
    if (s.width() <= 0 || s.height() <= 0)
        return false;
    image = QImage(s, QImage::Format_ARGB32);
    image.fill(0xFFFFFFFFu);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::darkGray);
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHints(QPainter::TextAntialiasing | QPainter::Antialiasing);
    // drawText takes the baseline, so the ascent puts the top of the line at the image's upper
    // edge.
    painter.drawText(0, QFontMetrics(font).ascent(), text);
    return true;
}

} // namespace Zorpa
