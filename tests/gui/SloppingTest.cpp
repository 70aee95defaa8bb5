// The page-curl picker: ends from values and values from ends agree (up to
// pixel rounding), a horizontal line through the centre, the silent drag and
// its one announcement at release, null images ignored, and the greyed side.
#include "gui/Slopping.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using Zorpa::GUI::Slopping;

namespace {
QImage Picture(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}
} // namespace

TEST(Slopping, EndsAndValuesAgree)
{
    Slopping s;
    s.resize(208, 158); // W 207, H 157: box 200 x 150, aspect 4:3 fits exactly
    s.setImage(Picture(400, 300));
    EXPECT_EQ(s.imageArea(), QRect(QPoint(4, 4), QPoint(203, 153)));

    s.setValue(QPointF(90, 0));
    EXPECT_EQ(s.endPointA().y(), s.endPointB().y()) << "horizontal";
    EXPECT_EQ(s.endPointA().x(), 4);
    EXPECT_EQ(s.endPointB().x(), 204);

    const struct
    {
        int angle;
        double length;
    } cases[] = {{30, 0.3}, {45, 0.5}, {120, 0.2}, {200, 0.6}, {300, 0.4}, {0, 0.5}, {270, 0.25}};
    for (const auto& c : cases) {
        s.setValue(QPointF(c.angle, c.length));
        int a = 0;
        double l = 0;
        s.lineValue(s.endPointA(), s.endPointB(), a, l);
        const int diff = std::abs(((a - c.angle) % 360 + 540) % 360 - 180);
        EXPECT_LE(diff, 2) << c.angle << " -> " << a;
        EXPECT_NEAR(l, c.length, 0.02) << c.angle;
        // The greyed side is the far one: a corner beyond the line lies in
        // the direction of the normal.
        const QRect r = s.imageArea();
        const double cx = r.left() + r.width() / 2.0, cy = r.top() + r.height() / 2.0;
        const double t = c.angle * M_PI / 180.0;
        for (const QPoint k : {r.topLeft(), QPoint(r.right() + 1, r.top()), QPoint(r.left(), r.bottom() + 1),
                               QPoint(r.right() + 1, r.bottom() + 1)}) {
            const double proj = (k.x() - cx) * std::cos(t) - (k.y() - cy) * std::sin(t);
            const double d = c.length * std::hypot(r.width() / 2.0, r.height() / 2.0);
            if (std::fabs(proj - d) > 3) {
                EXPECT_EQ(s.beyondLine(s.endPointA(), s.endPointB(), k), proj > d)
                    << c.angle << " corner " << k.x() << "," << k.y();
            }
        }
    }
}

TEST(Slopping, DragIsSilentUntilRelease)
{
    Slopping s;
    s.resize(208, 158);
    QSignalSpy spy(&s, &Slopping::valueChanged);
    s.setImage(QImage()); // ignored: no image yet, the mouse does nothing
    QTest::mouseClick(&s, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(spy.count(), 0);

    s.setImage(Picture(400, 300));
    s.setValue(QPointF(0, 0.5)); // vertical line right of the centre
    ASSERT_EQ(spy.count(), 1);
    const QPoint a = s.endPointA(); // on the top edge
    const int before = s.angleValue();
    QTest::mousePress(&s, Qt::LeftButton, Qt::NoModifier, a);
    QTest::mouseRelease(&s, Qt::LeftButton, Qt::NoModifier, a);
    EXPECT_EQ(spy.count(), 1) << "a release where it was pressed announces nothing";

    QTest::mousePress(&s, Qt::LeftButton, Qt::NoModifier, a);
    QMouseEvent move(QEvent::MouseMove, QPointF(a.x() + 30, a.y()), s.mapToGlobal(a + QPoint(30, 0)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&s, &move);
    EXPECT_EQ(s.endPointA(), a + QPoint(30, 0)) << "the end slides along the top edge";
    EXPECT_NE(s.angleValue(), before);
    EXPECT_EQ(spy.count(), 1) << "nothing during the drag";
    QTest::mouseRelease(&s, Qt::LeftButton, Qt::NoModifier, a + QPoint(30, 0));
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.last().at(0).toPointF().x(), s.angleValue());

    // An image set again keeps the value; a null one changes nothing.
    const QPoint endA = s.endPointA();
    s.setImage(QImage());
    EXPECT_EQ(s.endPointA(), endA);
    EXPECT_FALSE(s.grab().isNull());
}
