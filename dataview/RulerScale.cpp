/*
 * Turns zoom, unit and resolution into a ruler's tick steps, then into tick positions, then into a
 * painted strip. ComputeRulerScale picks a major step that fills roughly 70 pixels at style scale
 * 1 and divides it into medium and small spacings. RulerTicks walks those spacings across one
 * viewport, and PaintRulerSegment draws the ticks and labels it returns. A scale that cannot be
 * computed keeps majorSpacing at 0, which yields no ticks, so the painter still draws background
 * and borders. Nothing is kept between calls.
 */
#include "dataview/RulerScale.h"

#include "core/MeasureUnits.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <cmath>
#include <cstdint>

namespace Zorpa::DataView {

namespace {

// One row of a step table: the major step in units, the medium divisions of a major step and the
// small divisions of a medium one. {50, 5, 2} gives medium ticks every 10 units and small ones
// every 5.
struct Step
{
    int step, medium, small;
};

const Step kPointSteps[] = {{1, 1, 1},  {3, 3, 1},   {6, 2, 3},   {12, 2, 2},  {36, 3, 4},
                            {72, 2, 3}, {144, 2, 2}, {360, 5, 2}, {720, 2, 5}, {1440, 2, 5}};
const Step kPicaSteps[] = {{1, 4, 3}, {3, 3, 4}, {6, 2, 3}, {12, 2, 2}, {30, 5, 2}, {60, 2, 5}, {120, 2, 5}};
const Step kOtherSteps[] = {{1, 1, 1}, {2, 2, 1}, {5, 5, 1}, {10, 2, 5}, {20, 2, 5}, {50, 5, 2}};

// Leaves the last row whose step is not above a, so the tables must stay sorted by ascending step.
// When a is 0 no row fits, and found and any keep the caller's values.
template <size_t N>
void Choose(const Step (&table)[N], int64_t a, Step& found, bool& any)
{
    for (const Step& s : table)
        if (s.step <= a) {
            found = s;
            any = true;
        }
}

} // namespace

RulerScale ComputeRulerScale(int units, double zoom, double resolution, double extent, double styleScale)
{
    RulerScale r;
    const double z = zoom, res = resolution;
    double t = 0;
    switch (units) {
    case UnitPixels: t = z; break;
    case UnitInches: t = z * res; break;
    case UnitMillimeters: t = z * res / 25.4; break;
    case UnitCentimeters: t = z * res / 2.54; break;
    case UnitPoints: t = z * res / 72.0; break;
    case UnitPicas: t = z * res / 6.0; break;
    // For percent one unit is a hundredth of the image's screen length, so zoom plays no part; an
    // extent of practically zero falls back to one pixel per unit.
    case UnitPercent: t = std::fabs(extent) <= 1e-6 ? 1.0 : extent * 0.01; break;
    default: t = z; break;
    }
    r.pixelsPerUnit = t;
    const double s = (std::isfinite(styleScale) && styleScale > 0) ? styleScale : 1.0;
    // Returning here leaves majorSpacing at 0, so IsValid() is false, and keeps the division by t
    // below away from zero.
    if (!std::isfinite(t) || t <= 0)
        return r;

    // Units in 70 unscaled pixels, brought below ten reference steps by
    // powers of ten. Capped so that a degenerate tiny t stays in range.
    const double units70 = std::min(70.0 / (t / s), 1e17);
    int64_t a = int64_t(units70);
    const int ref = units == UnitPoints ? 360 : units == UnitPicas ? 30 : 10;
    int64_t k = 1;
    // Pixels at zoom 0.1 give a = 700, which is above 100 and becomes 70 with k = 10. Step 50 is
    // then chosen, so major ticks stand 500 units or 50 screen pixels apart.
    while (a > int64_t(10) * ref) {
        a /= 10;
        k *= 10;
    }
    Step found{1, 1, 1};
    bool any = false;
    if (units == UnitPoints)
        Choose(kPointSteps, a, found, any);
    else if (units == UnitPicas)
        Choose(kPicaSteps, a, found, any);
    else
        Choose(kOtherSteps, a, found, any);
    // A step of one unit is divided by what suits the unit. Inches at 72 pixels each give a = 0,
    // so no row fits; the step becomes 1 with 4 by 4 divisions, or medium ticks every 18 pixels
    // and small ones every 4.5.
    if (!any || found.step == 1) {
        found.step = 1;
        if (!any) {
            found.medium = 1;
            found.small = 1;
        }
        switch (units) {
        case UnitInches:
            found.medium = 4;
            found.small = 4;
            break;
        case UnitMillimeters:
        case UnitCentimeters:
            found.medium = 2;
            found.small = 5;
            break;
        case UnitPicas:
            found.medium = 4;
            found.small = 3;
            break;
        default: break;
        }
    }
    r.major = double(found.step) * double(k);
    r.medium = found.medium;
    r.small = found.small;
    r.majorSpacing = r.major * t;
    // The product can overflow for extreme input; resetting it to 0 marks the scale invalid before
    // anything is divided by it or stepped with it.
    if (!(r.majorSpacing > 0) || !std::isfinite(r.majorSpacing)) {
        r.majorSpacing = 0;
        return r;
    }
    r.mediumSpacing = r.majorSpacing / r.medium;
    r.smallSpacing = r.mediumSpacing / r.small;
    return r;
}

QVector<RulerTick> RulerTicks(const RulerScale& sc, double origin, int offset, int length)
{
    QVector<RulerTick> ticks;
    if (!sc.IsValid() || !std::isfinite(origin))
        return ticks;
    const double t = sc.pixelsPerUnit, m = sc.major, P = sc.majorSpacing;
    const double n = origin / t / m;
    // Starts on a whole major step before the visible part, so that medium and small ticks of a
    // partly visible step are drawn too. With origin 120, t = 1 and m = 50, n truncates to 2,
    // label starts at -150 and p at -29; the next major tick falls at 21 with label -100, shown as
    // 100.
    double label = (-std::trunc(n) - 1) * m;
    double p = origin + label * t + 1;
    // p starts at most two steps before 0: the loop runs about length / P
    // times; the cap only guards against steps lost to rounding.
    const int64_t cap = int64_t(double(length) / P) + 8;
    for (int64_t it = 0; p < length + 1 && it < cap; ++it) {
        const int x = int(std::trunc(offset + p));
        ticks.append({x, 0, qint64(std::llround(std::fabs(label)))});
        for (int j = 0; j < sc.medium; ++j) {
            // Measured from the truncated major position, so divisions keep the same distance from
            // their major tick whatever its fraction.
            const double mpos = x + j * sc.mediumSpacing;
            // At j = 0 the major tick already stands here, but the small ticks following it are
            // still needed.
            if (j > 0)
                ticks.append({int(std::trunc(mpos + 0.5)), 1, 0});
            // Small ticks at 3.5 pixels or closer are dropped altogether.
            if (sc.smallSpacing > 3.5)
                for (int i = 1; i < sc.small; ++i)
                    ticks.append({int(std::trunc(mpos + i * sc.smallSpacing + 0.5)), 2, 0});
        }
        label += m;
        p += P;
    }
    return ticks;
}

void PaintRulerSegment(QPainter& painter, const RulerSegment& seg, const RulerScale& sc)
{
    const double s = seg.styleScale > 0 ? seg.styleScale : 1.0;
    const int thick = seg.thickness;
    const int b = seg.offset;
    // Along/across coordinates become x/y for the horizontal ruler and y/x
    // for the vertical one.
    auto rectAlong = [&](int a0, int len) {
        return seg.horizontal ? QRect(a0, 0, len, thick) : QRect(0, a0, thick, len);
    };
    auto line = [&](int along, int across0, int across1) {
        if (seg.horizontal)
            painter.drawLine(along, across0, along, across1);
        else
            painter.drawLine(across0, along, across1, along);
    };

    painter.save();
    // Covers the stretch beyond the viewport too. It must precede other segments, because it would
    // wipe out one already painted further along.
    if (seg.modernStyle && b == 0)
        painter.fillRect(rectAlong(0, seg.rulerLength), seg.background);
    // The first major tick usually lies before the segment; without the clip its line and label
    // would run into the neighbouring one.
    painter.setClipRect(rectAlong(b, seg.viewLength));
    painter.fillRect(rectAlong(b, seg.viewLength), seg.background);

    QFont font = painter.font();
    const int fontPx = int(std::trunc(10 * s));
    // Qt needs a pixel size above zero, which a very small style scale would not give.
    font.setPixelSize(std::max(1, fontPx));
    painter.setFont(font);
    QPen pen(seg.ticks, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(pen);

    const int medLen = int(std::trunc(4 * s));
    const int smallLen = int(std::trunc(3 * s));
    const QFontMetrics fm(font);
    for (const RulerTick& tk : RulerTicks(sc, seg.origin, b, seg.viewLength)) {
        switch (tk.kind) {
        case 0: {
            line(tk.pos, 0, thick - 1);
            const QString text = QString::number(tk.label);
            if (seg.horizontal) {
                painter.drawText(QPointF(tk.pos + 2, std::trunc(fontPx - 2 * s)), text);
            } else {
                painter.save();
                // Rotated by 270 degrees the text runs upwards from its start, so the start is
                // moved down by the text's width to make the label end just below its tick.
                painter.translate(fontPx - 2 * s, tk.pos + fm.horizontalAdvance(text) + 2.5);
                painter.rotate(270);
                painter.drawText(QPointF(0, 0), text);
                painter.restore();
            }
            break;
        }
        case 1: line(tk.pos, thick - medLen, thick - 1); break;
        default: line(tk.pos, thick - smallLen, thick - 1); break;
        }
    }
    painter.setClipping(false);
    // A later segment blanks the two pixels before it, which the clip had kept out of reach; only
    // the segment at offset 0 draws the borders.
    if (b > 0) {
        painter.fillRect(rectAlong(b - 2, 2), seg.background);
    } else {
        // The inner border faces the image; the starting edge is a faint line.
        painter.setPen(QPen(seg.ticks, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        const int len = seg.rulerLength > 0 ? seg.rulerLength : seg.viewLength;
        if (seg.horizontal)
            painter.drawLine(0, thick - 1, len - 1, thick - 1);
        else
            painter.drawLine(thick - 1, 0, thick - 1, len - 1);
        QColor faint = seg.ticks;
        faint.setAlpha(85);
        painter.setPen(QPen(faint, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        if (seg.horizontal)
            painter.drawLine(0, 0, 0, thick - 1);
        else
            painter.drawLine(0, 0, thick - 1, 0);
    }
    painter.restore();
}

} // namespace Zorpa::DataView
