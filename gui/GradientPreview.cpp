#include "gui/GradientPreview.h"

#include "gui/ColorDisplay.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Zorpa::GUI {

using Document::GradientData;

namespace {

struct StopColor
{
    double r, g, b, a;
};

// The pair (lo, hi) around t for the stops that carry the property `has`:
// the pair of neighbours (v, v + 1), widened outwards past stops without it.
template <class Has>
void WidenPair(const std::vector<GradientData::Point>& p, int n, double t, int v, Has has, int& lo, int& hi)
{
    lo = v;
    hi = v + 1;
    while (lo > 0 && (t <= double(p[size_t(lo)].position) || !has(p[size_t(lo)])))
        --lo;
    while (hi < n - 1 && (t > double(p[size_t(hi)].position) || !has(p[size_t(hi)])))
        ++hi;
}

// Position of t between stops a and b, 0..1; the preview holds the end stops'
// colours outside their span, and a pair at one position switches at it.
double Ratio(double t, double a, double b)
{
    const double span = b - a;
    if (span <= 0.0)
        return t > a ? 1.0 : 0.0;
    return std::clamp((t - a) / span, 0.0, 1.0);
}

int Truncated(double v) { return v <= 0.0 ? 0 : (v >= 255.0 ? 255 : int(v)); }

} // namespace

void GradientPreviewColumns(const GradientData& gradient, const CMM::cProfile::ptr_t& displayProfile, bool enabled,
                            QRgb* columns, int width)
{
    const std::vector<GradientData::Point>& p = gradient.points;
    const int n = int(p.size());
    if (width <= 0)
        return;
    if (n == 0) {
        std::fill(columns, columns + width, qRgba(0, 0, 0, 0));
        return;
    }
    std::vector<StopColor> colors(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        QColor c = p[size_t(i)].color.ToQColor(displayProfile);
        c.setAlphaF(std::clamp(double(p[size_t(i)].opacity) * 0.01, 0.0, 1.0));
        colors[size_t(i)] = {double(c.red()), double(c.green()), double(c.blue()), double(c.alpha())};
    }
    const double s = double(gradient.smooth) * 0.01;
    const bool allColors = gradient.AllColorEnabled();
    const bool allOpacities = gradient.AllOpacityEnabled();
    auto hasColor = [](const GradientData::Point& q) { return q.colorEnabled; };
    auto hasOpacity = [](const GradientData::Point& q) { return q.opacityEnabled; };
    auto mixOf = [s](double u) {
        const double smooth = u * u * (3.0 - 2.0 * u);
        return smooth * s + (1.0 - s) * u;
    };
    int v = 0;
    for (int j = 0; j < width; ++j) {
        const double t = double(j) / double(width);
        int r, g, b, a;
        if (j == 0 || n == 1) {
            const StopColor& c = colors[0];
            r = int(c.r), g = int(c.g), b = int(c.b), a = int(c.a);
        } else {
            while (v < n - 2 && t > double(p[size_t(v + 1)].position))
                ++v;
            while (v > 0 && t <= double(p[size_t(v)].position))
                --v;
            int c0 = v, c1 = v + 1, o0 = v, o1 = v + 1;
            if (!allColors)
                WidenPair(p, n, t, v, hasColor, c0, c1);
            if (!allOpacities)
                WidenPair(p, n, t, v, hasOpacity, o0, o1);
            const double mc = mixOf(Ratio(t, p[size_t(c0)].position, p[size_t(c1)].position));
            const double mo = mixOf(Ratio(t, p[size_t(o0)].position, p[size_t(o1)].position));
            const StopColor& x0 = colors[size_t(c0)];
            const StopColor& x1 = colors[size_t(c1)];
            r = Truncated(x0.r * (1.0 - mc) + x1.r * mc);
            g = Truncated(x0.g * (1.0 - mc) + x1.g * mc);
            b = Truncated(x0.b * (1.0 - mc) + x1.b * mc);
            a = Truncated(colors[size_t(o0)].a * (1.0 - mo) + colors[size_t(o1)].a * mo);
        }
        if (!enabled) {
            const int k = int(double((r * 11 + g * 16 + b * 5) / 32) * 0.8) + 51;
            r = g = b = k;
        }
        columns[j] = qRgba(r, g, b, a);
    }
}

namespace {

// The composite of an unpremultiplied colour over an opaque grey level,
// rounded: (c a + g (255 - a)) / 255.
inline int Over(int c, int a, int g) { return (c * a + g * (255 - a) + 127) / 255; }

int Mod8(int v) { return ((v % 8) + 8) % 8; }

} // namespace

void PaintGradientPreview(QPainter& painter, const QWidget* widget, const GradientData& gradient, const QRect& rect,
                          bool enabled)
{
    const int width = rect.width();
    const int height = rect.height();
    if (width <= 0 || height <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(Qt::darkGray), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(rect.left() - 1, rect.top() - 1, width + 1, height + 1));

    // The checkerboard is opaque, so the preview does not depend on what lies
    // beneath: it is made as an opaque picture of two alternating rows (the
    // columns over the checkerboard's two phases) and copied in one blit.
    std::vector<QRgb> columns(static_cast<size_t>(width));
    GradientPreviewColumns(gradient, DisplayProfileFor(widget), enabled, columns.data(), width);
    std::vector<QRgb> rows(static_cast<size_t>(width) * 2);
    QRgb* greyFirst = rows.data(); // rows whose first four of eight are grey
    QRgb* whiteFirst = rows.data() + width;
    for (int x = 0; x < width; ++x) {
        const QRgb c = columns[size_t(x)];
        const int a = qAlpha(c);
        const QRgb overGrey = qRgb(Over(qRed(c), a, 0xC0), Over(qGreen(c), a, 0xC0), Over(qBlue(c), a, 0xC0));
        const QRgb overWhite = qRgb(Over(qRed(c), a, 0xFF), Over(qGreen(c), a, 0xFF), Over(qBlue(c), a, 0xFF));
        const bool greyColumn = Mod8(rect.left() + x) < 4;
        greyFirst[x] = greyColumn ? overGrey : overWhite;
        whiteFirst[x] = greyColumn ? overWhite : overGrey;
    }
    QImage tile(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const QRgb* row = Mod8(rect.top() + y) < 4 ? greyFirst : whiteFirst;
        std::memcpy(tile.scanLine(y), row, size_t(width) * sizeof(QRgb));
    }
    painter.drawImage(rect.topLeft(), tile);
    painter.restore();
}

} // namespace Zorpa::GUI
