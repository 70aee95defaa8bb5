// The page-curl picker: a preview of an image with a straight cut line
// whose two ends the user drags along the image border; the part beyond the
// line is greyed. The value is (angle, length): the direction of the line's
// normal in degrees (0 to the right, counter-clockwise) and its distance
// from the centre as a fraction of half the image diagonal.
#pragma once

#include <QFrame>
#include <QImage>
#include <QPointF>

namespace Zorpa::GUI {

class Slopping : public QFrame
{
    Q_OBJECT
public:
    explicit Slopping(QWidget* parent = nullptr);

    int angleValue() const { return angle; }
    double lengthValue() const { return length; }
    QPoint endPointA() const { return endA; }
    QPoint endPointB() const { return endB; }
    QRect imageArea() const { return imageRect; }
    bool beyondLine(QPoint a, QPoint b, QPoint c) const { return isBeyondLine(a, b, c); }
    // (angle, length) of the line through two positions.
    void lineValue(QPoint a, QPoint b, int& outAngle, double& outLength) const;
    static QRect HandleRect(QPoint p, const QRect& area);

signals:
    void valueChanged(QPointF val);

public slots:
    void setImage(QImage image);
    void setValue(QPointF val);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void computeRect();
    void computeEnds();
    bool isBeyondLine(QPoint a, QPoint b, QPoint c) const;
    QPoint oppositePoint(QPoint p, QPoint m) const;
    double cx() const { return imageRect.left() + halfWidth; }
    double cy() const { return imageRect.top() + halfHeight; }

    bool hasImage = false;
    bool pressed = false;
    bool overHandle = false;
    QRect imageRect;
    double halfWidth = 0, halfHeight = 0, halfDiagonal = 0;
    QPoint endA, endB;
    QPoint pressPos;
    int dragEnd = 0;
    QImage image;
    int angle = 0;
    double length = 0.0;
    double aspect = 1.0;
};

} // namespace Zorpa::GUI
