// The page-curl picker: see Slopping.h.
#include "gui/Slopping.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace Zorpa::GUI {

Slopping::Slopping(QWidget* parent) : QFrame(parent) {}

// The 6 by 6 pixel square around a line end, used both for hit testing and for painting. Point 10
// covers 7 to 12; on the area's left or top edge the square moves one pixel outwards.
QRect Slopping::HandleRect(QPoint p, const QRect& area)
{
    QRect r(QPoint(p.x() - 3, p.y() - 3), QPoint(p.x() + 2, p.y() + 2));
    if (p.x() == area.left())
        r.translate(-1, 0);
    if (p.y() == area.top())
        r.translate(0, -1);
    return r;
}

// Fits the image's aspect ratio into the widget with a margin of 4 pixels and centres it. A 107 by
// 107 widget leaves 99 by 99; at aspect 2 the height becomes 50, and the rectangle runs from (4,
// 29) to (102, 78).
void Slopping::computeRect()
{
    const int W = width() - 1, H = height() - 1;
    int bw = W - 7, bh = H - 7;
    // No room for an image: the rectangle becomes null, computeEnds() then leaves the ends as they
    // are, and lineValue() replaces the zero half diagonal by 1.
    if (bw <= 0 || bh <= 0) {
        imageRect = QRect();
        halfWidth = halfHeight = halfDiagonal = 0;
        return;
    }
    if (double(bw) / bh == aspect) {
        imageRect = QRect(QPoint(4, 4), QPoint(W - 4, H - 4));
    } else {
        if (double(bw) / bh > aspect)
            bw = int(bh * aspect + 0.5);
        else
            bh = int(bw / aspect + 0.5);
        bw = std::max(bw, 1);
        bh = std::max(bh, 1);
        const int left = int((W - bw + 1) * 0.5 + 0.5);
        const int top = int((H - bh + 1) * 0.5 + 0.5);
        imageRect = QRect(QPoint(left, top), QPoint(left + bw - 1, top + bh - 1));
    }
    halfWidth = imageRect.width() / 2.0;
    halfHeight = imageRect.height() / 2.0;
    halfDiagonal = std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight);
}

// Turns (angle, length) into the two points where the line meets the image border. It reads the
// sizes set by computeRect(), so that has to run first.
void Slopping::computeEnds()
{
    if (!imageRect.isValid())
        return;
    const double d = length * halfDiagonal;
    const double t = angle * M_PI / 180.0;
    const int x1 = imageRect.left(), y1 = imageRect.top(), x2 = imageRect.right(), y2 = imageRect.bottom();
    // The axis directions are handled apart because cos and sin of these angles are not exactly
    // zero in floating point, and the general case would divide by a tiny number. The far ends lie
    // one past the last pixel, as in the drag code.
    if (angle == 0 || angle == 180) {
        const int X0 = int(cx() + d * std::cos(t) + 0.5);
        endA = QPoint(X0, y1);
        endB = QPoint(X0, y2 + 1);
        return;
    }
    if (angle == 90 || angle == 270) {
        const int Y0 = int(cy() - d * std::sin(t) + 0.5);
        endA = QPoint(x1, Y0);
        endB = QPoint(x2 + 1, Y0);
        return;
    }
    const double c = std::cos(t), s = std::sin(t);
    QPointF found[2];
    int n = 0;
    // A line through two opposite corners can meet all four border lines. Two hits are enough, so
    // later ones are dropped.
    auto keep = [&](double X, double Y) {
        if (n < 2)
            found[n++] = QPointF(X, Y);
    };
    // X c + Y s = d, relative to the centre, Y upwards.
    if (s != 0) {
        for (double X : {-halfWidth, halfWidth}) {
            const double Y = (d - X * c) / s;
            if (std::fabs(Y) <= halfHeight)
                keep(X, Y);
        }
    }
    if (c != 0) {
        for (double Y : {-halfHeight, halfHeight}) {
            const double X = (d - Y * s) / c;
            if (std::fabs(X) <= halfWidth)
                keep(X, Y);
        }
    }
    // Moves from centre-based coordinates with Y upwards to widget pixels with Y downwards,
    // rounding to the nearest.
    auto pixel = [&](QPointF q) { return QPoint(int(cx() + q.x() + 0.5), int(cy() - q.y() + 0.5)); };
    endA = pixel(found[0]);
    endB = pixel(found[1]);
}

// The inverse of computeEnds(): drops a perpendicular from the centre onto the line and takes its
// direction and relative length. With centre (50, 50), half diagonal 70.71 and ends (50, 0) and
// (100, 50), the foot is (75, 25), which gives angle 45 and length 0.5.
void Slopping::lineValue(QPoint A, QPoint B, int& outAngle, double& outLength) const
{
    const double ccx = cx(), ccy = cy();
    const double hd = halfDiagonal > 0 ? halfDiagonal : 1.0;
    // A vertical line has no finite slope and is handled apart. If it runs through the centre,
    // both normals fit, and the current angle decides between 0 and 180.
    if (A.x() == B.x()) {
        outLength = std::fabs(A.x() - ccx) / hd;
        if (A.x() > ccx)
            outAngle = 0;
        else if (A.x() < ccx)
            outAngle = 180;
        else
            outAngle = angle < 180 ? 0 : 180;
        return;
    }
    if (A.y() == B.y()) {
        outLength = std::fabs(A.y() - ccy) / hd;
        if (A.y() < ccy)
            outAngle = 90;
        else if (A.y() > ccy)
            outAngle = 270;
        else
            outAngle = angle < 180 ? 90 : 270;
        return;
    }
    const double r = double(B.y() - A.y()) / double(B.x() - A.x());
    const double h = A.y() - A.x() * r;
    // The line is y = r x + h; the perpendicular through the centre has slope -1 / r, which is why
    // r must not be zero here. (fx, fy) is where the two cross.
    const double fx = (ccx / r + ccy - h) / (1 / r + r);
    const double fy = ((ccx / r + ccy) * r + h / r) / (1 / r + r);
    const double t = fx - ccx, u = fy - ccy;
    double nx = t, ny = -u;
    // With the foot on the centre there is no direction to measure, so a normal is built from the
    // ends themselves. Which of the two normals results depends on the order of A and B.
    if (t == 0) {
        nx = B.y() - A.y();
        ny = B.x() - A.x();
    }
    double deg = std::atan2(ny, nx) * 180.0 / M_PI;
    if (deg < 0)
        deg += 360;
    outAngle = int(deg + 0.5);
    outLength = std::sqrt(t * t + u * u) / hd;
}

// Tells whether C and the centre lie on different sides of the line AB. Both are shifted along the
// line onto one axis, so that one comparison each gives their side. A point that is itself an end
// of the line is not beyond it.
bool Slopping::isBeyondLine(QPoint A, QPoint B, QPoint C) const
{
    if (C == A || C == B)
        return false;
    double cValue, lineValueAt, centreValue;
    if (A.x() == B.x()) {
        cValue = C.x();
        lineValueAt = A.x();
        centreValue = cx();
    } else if (A.y() == B.y()) {
        cValue = C.y();
        lineValueAt = A.y();
        centreValue = cy();
    } else {
        const double r = double(B.y() - A.y()) / double(B.x() - A.x());
        cValue = C.y() - C.x() * r;
        lineValueAt = A.y() - A.x() * r;
        centreValue = cy() - cx() * r;
    }
    if (centreValue != lineValueAt)
        return (cValue > lineValueAt) != (centreValue > lineValueAt);
    // The centre lies on the line and cannot tell the sides apart, so the angle chooses.
    return (angle < 181) != (cValue > lineValueAt);
}

// Finds the new far end when a drag pulls the line across the centre. M mirrors P, and a line
// through both would pass through the centre, so the two border pixels next to M are tried. The
// one whose normal stays within 90 degrees of the current angle wins, which keeps the angle from
// flipping over.
QPoint Slopping::oppositePoint(QPoint P, QPoint M) const
{
    const int x1 = imageRect.left(), y1 = imageRect.top(), x2 = imageRect.right() + 1, y2 = imageRect.bottom() + 1;
    QPoint tries[2];
    if (M.x() > x1 && M.x() < x2) {
        tries[0] = QPoint(M.x() - 1, M.y());
        tries[1] = QPoint(M.x() + 1, M.y());
    } else if (M.y() > y1 && M.y() < y2) {
        tries[0] = QPoint(M.x(), M.y() - 1);
        tries[1] = QPoint(M.x(), M.y() + 1);
    } else {
        tries[0] = QPoint(M.x() == x1 ? M.x() + 1 : M.x() - 1, M.y());
        tries[1] = QPoint(M.x(), M.y() == y1 ? M.y() + 1 : M.y() - 1);
    }
    for (const QPoint& q : tries) {
        int a = 0;
        double l = 0;
        lineValue(P, q, a, l);
        int diff = std::abs(a - angle);
        // The difference is taken on a circle: 350 and 10 differ by 340, which is really 20 and
        // therefore accepted.
        if (diff < 90 || diff > 270)
            return q;
    }
    return M;
}

// May be called before setImage(): the value is stored, and setImage() computes the ends from it.
// The angle is rounded but not wrapped into 0..359. An unchanged value returns early without a
// signal, so two connected editors do not keep calling each other.
void Slopping::setValue(QPointF v)
{
    const int a = int(v.x() + 0.5);
    const double l = v.y();
    if (a == angle && l == length)
        return;
    angle = a;
    length = l;
    computeEnds();
    update();
    emit valueChanged(QPointF(angle, length));
}

// A null image is ignored and the previous one stays. The aspect has to be set before
// computeRect(), and the rectangle before computeEnds().
void Slopping::setImage(QImage img)
{
    if (img.isNull())
        return;
    image = img;
    hasImage = true;
    aspect = double(img.width()) / img.height();
    computeRect();
    computeEnds();
    update();
}

void Slopping::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    if (!image.isNull()) {
        computeRect();
        computeEnds();
    }
}

void Slopping::mousePressEvent(QMouseEvent* e)
{
    if (!hasImage || pressed)
        return;
    // Set for any button, so a second button pressed during a drag is ignored. Without a plain
    // left press on a handle, dragEnd stays 0 and moves have no effect.
    pressed = true;
    dragEnd = 0;
    if (e->button() == Qt::LeftButton && !(e->modifiers() & Qt::ControlModifier)) {
        pressPos = e->pos();
        if (HandleRect(endA, imageRect).contains(e->pos()))
            dragEnd = 1;
        else if (HandleRect(endB, imageRect).contains(e->pos()))
            dragEnd = 2;
    }
}

void Slopping::mouseMoveEvent(QMouseEvent* e)
{
    if (!hasImage)
        return;
    // Moves without a held button arrive only if mouse tracking is on for the widget. The cursor
    // is touched only when the hover state changes.
    if (!pressed) {
        const bool over =
            HandleRect(endA, imageRect).contains(e->pos()) || HandleRect(endB, imageRect).contains(e->pos());
        if (over != overHandle) {
            overHandle = over;
            if (over)
                setCursor(Qt::PointingHandCursor);
            else
                unsetCursor();
        }
        return;
    }
    if (!(e->buttons() & Qt::LeftButton) || (e->modifiers() & Qt::ControlModifier) || (dragEnd != 1 && dragEnd != 2))
        return;
    QPoint& P = dragEnd == 1 ? endA : endB;
    QPoint& Q = dragEnd == 1 ? endB : endA;
    const int x1 = imageRect.left(), y1 = imageRect.top(), x2 = imageRect.right() + 1, y2 = imageRect.bottom() + 1;
    const QPoint mouse = e->pos();
    QPoint np = P;
    auto slideX = [&]() {
        // If the other end lies on the left or right border, P stops one pixel short of that
        // border. Otherwise both ends could share one side and the line would run along the edge.
        const int lo = Q.x() == x1 ? x1 + 1 : x1;
        const int hi = Q.x() == x2 ? x2 - 1 : x2;
        np.setX(std::clamp(mouse.x(), lo, std::max(lo, hi)));
    };
    auto slideY = [&]() {
        const int lo = Q.y() == y1 ? y1 + 1 : y1;
        const int hi = Q.y() == y2 ? y2 - 1 : y2;
        np.setY(std::clamp(mouse.y(), lo, std::max(lo, hi)));
    };
    // An end on the top or bottom border slides sideways, one on the left or right border slides
    // up and down. At a corner the larger mouse distance picks the side, and a tie goes to
    // vertical.
    if (x1 < P.x() && P.x() < x2)
        slideX();
    else if (y1 < P.y() && P.y() < y2)
        slideY();
    else if (std::abs(mouse.x() - P.x()) > std::abs(mouse.y() - P.y()))
        slideX();
    else
        slideY();
    if (np == P)
        return;
    // The centre inside or on the triangle (new P, A, B): the line would
    // cross the centre; the other end jumps to the reflection of P.
    const QPointF c(cx(), cy());
    auto cross = [](QPointF a, QPointF b, QPointF p) {
        return (b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x());
    };
    const QPointF t0 = np, t1 = endA, t2 = endB;
    const double s0 = cross(t0, t1, c), s1 = cross(t1, t2, c), s2 = cross(t2, t0, c);
    // Equal signs mean inside, whichever way round the triangle is wound. Zero counts too, so
    // touching the centre is enough.
    const bool inside = (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
    if (inside) {
        const QPoint M(int(2 * cx() - np.x() + 0.5), int(2 * cy() - np.y() + 0.5));
        // Must run before angle is updated below, because oppositePoint() compares its candidates
        // with the old direction.
        Q = oppositePoint(np, M);
    }
    P = np;
    int a = 0;
    double l = 0;
    // During a drag the value follows from the ends. computeEnds() is not called, since its
    // rounded angle would make the handles jump away from the mouse.
    lineValue(endA, endB, a, l);
    if (a != angle || l != length) {
        angle = a;
        length = l;
        update();
    }
}

void Slopping::mouseReleaseEvent(QMouseEvent* e)
{
    if (!pressed)
        return;
    pressed = false;
    // Listeners hear of a drag here, once, on release. A click that does not move announces
    // nothing.
    if (e->button() == Qt::LeftButton && !(e->modifiers() & Qt::ControlModifier) && e->pos() != pressPos)
        emit valueChanged(QPointF(angle, length));
}

void Slopping::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    QPainter p(this);
    if (!hasImage) {
        p.setPen(Qt::darkGray);
        p.drawRect(QRect(QPoint(0, 0), QPoint(width() - 2, height() - 2)));
        return;
    }
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    if (image.isNull())
        p.fillRect(imageRect, Qt::white);
    else
        p.drawImage(imageRect, image);
    p.drawRect(QRect(QPoint(imageRect.left() - 1, imageRect.top() - 1), imageRect.bottomRight()));
    p.setClipRect(imageRect);
    const int x1 = imageRect.left(), y1 = imageRect.top(), x2 = imageRect.right() + 1, y2 = imageRect.bottom() + 1;
    QPoint a = endA, b = endB;
    QVector<QPoint> corners;
    for (const QPoint& c : {QPoint(x1, y1), QPoint(x2, y1), QPoint(x1, y2), QPoint(x2, y2)})
        if (isBeyondLine(endA, endB, c))
            corners.push_back(c);
    // The corners come in the order top-left, top-right, bottom-left, bottom-right, so b must
    // share a side with the first one or the outline crosses itself. For a vertical line with the
    // right part greyed, the first corner is top-right, so b has to be the top end.
    if (!corners.isEmpty() && b.x() != corners.first().x() && b.y() != corners.first().y())
        std::swap(a, b);
    QPolygon poly;
    poly << a << b;
    for (const QPoint& c : corners)
        poly << c;
    if (poly.size() >= 3) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::darkGray);
        p.drawPolygon(poly, Qt::OddEvenFill);
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::black);
    p.drawLine(endA, endB);
    // The handles reach past the image border, so the clip must be off before they are drawn.
    p.setClipping(false);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::white);
    // An outline drawn with a one-pixel pen covers one pixel more than the rectangle's size.
    // Shrinking by one makes the painted handle match the area that HandleRect() tests for the
    // mouse.
    for (const QPoint& end : {endA, endB})
        p.drawRect(HandleRect(end, imageRect).adjusted(0, 0, -1, -1));
}

} // namespace Zorpa::GUI
