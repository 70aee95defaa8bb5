// The scale of a ruler: how many screen pixels one unit takes, which step the
// major ticks use, how a major step divides into medium and small ticks, and
// the painting of one scale segment into a ruler picture.
//
// Kept apart from the ruler widget so that the tick arithmetic and the
// picture can be checked without a window.
#pragma once

#include <QColor>
#include <QString>
#include <QVector>

#include <cstdint>

class QPainter;
class QFont;

namespace Zorpa::DataView {

struct RulerScale
{
    double pixelsPerUnit = 0; // t
    double major = 0;         // M: units between major ticks
    double majorSpacing = 0;  // P: screen pixels between major ticks
    int medium = 1;           // c: medium divisions of a major step
    int small = 1;            // n: small divisions of a medium step
    double mediumSpacing = 0; // D = P / c
    double smallSpacing = 0;  // E = D / n
    bool IsValid() const { return majorSpacing > 0; }
};

// units: 0 pixels, 1 inches, 2 mm, 3 cm, 4 points, 5 picas, 6 percent.
// zoom: screen pixels per image pixel; resolution: pixels per inch along the
// ruler's axis; extent: the image's length on screen (for percent);
// styleScale: the interface scale (the 70-pixel target grows with it).
RulerScale ComputeRulerScale(int units, double zoom, double resolution, double extent, double styleScale);

struct RulerTick
{
    int pos;      // pixel along the ruler
    int kind;     // 0 major, 1 medium, 2 small
    qint64 label; // major ticks: the unsigned label value
};

// The ticks of one segment: origin is the screen position (viewport pixels)
// of the ruler origin, offset the segment's start in the ruler, length the
// viewport's length along the ruler.
QVector<RulerTick> RulerTicks(const RulerScale& scale, double origin, int offset, int length);

struct RulerSegment
{
    bool horizontal = true;
    int thickness = 13;  // ruler widget height (horizontal) or width
    int rulerLength = 0; // the whole ruler's length
    int offset = 0;      // b: where the segment starts in the ruler
    int viewLength = 0;  // viewport length along the ruler
    double origin = 0;   // screen position of the ruler origin in the viewport
    double styleScale = 1;
    bool modernStyle = false;
    QColor background = Qt::white;
    QColor ticks = Qt::black;
};

// Paints one segment (ticks, labels, background and borders) with the
// painter's font as base font.
void PaintRulerSegment(QPainter& painter, const RulerSegment& seg, const RulerScale& scale);

} // namespace Zorpa::DataView
