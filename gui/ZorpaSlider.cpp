// Skinned and gesture-ending sliders: see ZorpaSlider.h.
#include "gui/ZorpaSlider.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

namespace Zorpa::GUI {

SkinnedSlider::SkinnedSlider(QWidget* parent) : QSlider(parent) {}

// Linear map of the real scale onto the integer range, rounded to the nearest position. With
// positions 0..100 and a real scale of -1..1, x = 0.5 gives 1.5 * 100 / 2 = 75. x is not clamped
// here.
int SkinnedSlider::realToPosition(double x) const
{
    if (maximum() != minimum() && hasRealScale())
        return qRound((x - realMinimum) * (maximum() - minimum()) / (realMaximum - realMinimum)) + minimum();
    return qRound(x);
}

double SkinnedSlider::positionToReal(int p) const
{
    // An empty integer range would divide by zero here, so it takes the plain conversion below, as
    // does a slider without a real scale.
    if (maximum() != minimum() && hasRealScale())
        return (realMaximum - realMinimum) * (p - minimum()) / double(maximum() - minimum()) + realMinimum;
    return double(p);
}

double SkinnedSlider::realValue() const { return hasRealScale() ? positionToReal(value()) : 0.0; }

void SkinnedSlider::setValue(int v)
{
    if (v == value())
        return;
    QSlider::setValue(v);
    if (hasRealScale())
        emit valueDoubleChanged(realValue());
}

void SkinnedSlider::setDoubleValue(double x)
{
    if (!hasRealScale())
        return;
    // The comparison is made in positions, so a change smaller than one step is dropped: on 0..100
    // for -1..1, 0.504 also lands on 75.
    const int p = maximum() == minimum() ? qRound(x) : realToPosition(x);
    if (p == value())
        return;
    QSlider::setValue(p);
    emit valueDoubleChanged(realValue());
}

void SkinnedSlider::sliderChange(SliderChange change)
{
    QSlider::sliderChange(change);
    if (change != SliderRangeChange)
        emit valueDoubleChanged(realValue());
}

void SkinnedSlider::keyPressEvent(QKeyEvent* e)
{
    // The earlier state is restored instead of false, so a key press handled inside another one
    // does not end the outer one's mark.
    const bool outer = keyStep;
    keyStep = true;
    QSlider::keyPressEvent(e);
    keyStep = outer;
}

ZorpaSlider::ZorpaSlider(QWidget* parent) : SkinnedSlider(parent)
{
    QApplication::style()->polish(this);
    wheelTimer.setInterval(500);
    wheelTimer.setSingleShot(true);
    connect(&wheelTimer, &QTimer::timeout, this, &ZorpaSlider::calculateNowSignal);
}

void ZorpaSlider::mousePressEvent(QMouseEvent* e)
{
    SkinnedSlider::mousePressEvent(e);
    if (e->button() == Qt::LeftButton)
        leftPressed = true;
}

void ZorpaSlider::mouseReleaseEvent(QMouseEvent* e)
{
    SkinnedSlider::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && leftPressed) {
        // Cleared before the signal, so receivers already see the gesture as over.
        leftPressed = false;
        emit calculateNowSignal();
    }
}

void ZorpaSlider::mouseMoveEvent(QMouseEvent* e)
{
    SkinnedSlider::mouseMoveEvent(e);
    // The button is no longer held although no release arrived here. A made-up release lets the
    // base slider end its drag and sends calculateNowSignal.
    if (leftPressed && !(e->buttons() & Qt::LeftButton)) {
        QMouseEvent release(QEvent::MouseButtonRelease, e->localPos(), e->windowPos(), e->screenPos(), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        mouseReleaseEvent(&release);
    }
}

void ZorpaSlider::wheelEvent(QWheelEvent* e)
{
    SkinnedSlider::wheelEvent(e);
    // Starting a running timer restarts it, so a burst of wheel steps ends in a single signal.
    wheelTimer.start();
}

} // namespace Zorpa::GUI
