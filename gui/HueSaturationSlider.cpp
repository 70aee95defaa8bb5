/*
 * Keeps four fractions of the strip's width and paints the zones between them with a marker at
 * each. Both setters compare first and ask for a repaint only when something changes. Painting
 * turns the fractions into pixel columns anew each time, so a resize needs no extra step.
 */
#include "gui/HueSaturationSlider.h"

#include <QPainter>
#include <QPolygon>

namespace Zorpa::GUI {

HueSaturationSlider::HueSaturationSlider(QWidget* parent) : QWidget(parent)
{
    setMaximumHeight(8);
    setMouseTracking(true);
}

HueSaturationSlider::~HueSaturationSlider() = default;

void HueSaturationSlider::SetValues(float a, float b, float c, float d)
{
    const std::array<float, 4> v{{a, b, c, d}};
    if (v == m_handles)
        return;
    m_handles = v;
    update();
}

void HueSaturationSlider::SetActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    update();
}

void HueSaturationSlider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().brush(QPalette::Window));
    if (!m_active)
        return;
    const int w = width(), h = height();
    int X[4];
    for (int k = 0; k < 4; ++k)
        X[k] = int(float(w) * m_handles[size_t(k)]);
    p.setPen(Qt::NoPen);
    // A zone from a to b covers columns a .. b - 1, wrapping when a >= b.
    auto zone = [&](int a, int b, const QColor& c) {
        // On a strip 200 wide, 0.75 and 0.25 give a = 150 and b = 50: columns 150..199 and 0..49.
        // Equal ends fill the whole strip.
        if (a < b) {
            p.fillRect(a, 0, b - a, h, c);
        } else {
            p.fillRect(a, 0, w - a, h, c);
            p.fillRect(0, 0, b, h, c);
        }
    };
    zone(X[0], X[1], QColor(150, 150, 150));
    zone(X[2], X[3], QColor(150, 150, 150));
    zone(X[1], X[2], QColor(120, 120, 120));
    // The markers: end markers sloping outwards, inner handles with a
    // pointed top.
    const int q = h / 4, b = 2 * q;
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(200, 200, 200));
    auto marker = [&](const QPolygon& shape, int x) { p.drawPolygon(shape.translated(x, 0), Qt::OddEvenFill); };
    // At height 8, q is 2 and b is 4: five columns, with the tip one row above the strip.
    const QPolygon handle({QPoint(0, h - 1), QPoint(0, b), QPoint(q, -1), QPoint(b, b), QPoint(b, h - 1)});
    const QPolygon left({QPoint(0, h - 1), QPoint(0, b - 1), QPoint(b - 1, 0), QPoint(b - 1, h - 1)});
    const QPolygon right({QPoint(1, h - 1), QPoint(1, 0), QPoint(b, b - 1), QPoint(b, h - 1)});
    const int pw = b + 1;
    // The shifts put the end markers' inner edges on column X[0] and on X[3] - 1, the last column
    // of the zone.
    marker(left, X[0] - pw + 2);
    marker(handle, int(float(X[1]) - float(pw) * 0.5f));
    marker(handle, int(float(X[2]) - float(pw) * 0.5f));
    marker(right, X[3] - 2);
}

} // namespace Zorpa::GUI
