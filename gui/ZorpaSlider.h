// Sliders of the framed parameter rows. SkinnedSlider carries an optional
// real-valued scale beside its integer positions and announces every change
// also as a real value; ZorpaSlider adds calculateNowSignal at the end of a
// gesture: on release of the left button and 500 ms after the last wheel
// step. The application style draws both.
#pragma once

#include <QSlider>
#include <QTimer>

namespace Zorpa::GUI {

class SkinnedSlider : public QSlider
{
    Q_OBJECT
public:
    explicit SkinnedSlider(QWidget* parent = nullptr);

    void setRealRange(double min, double max)
    {
        realMinimum = min;
        realMaximum = max;
    }
    bool hasRealScale() const { return realMinimum != realMaximum; }
    int realToPosition(double x) const;
    double positionToReal(int p) const;
    double realValue() const;
    // True while the slider handles a key press: a change announced then
    // was made from the keyboard, not by touching the slider.
    bool isKeyStep() const { return keyStep; }

    double realMinimum = 0;
    double realMaximum = 0;

signals:
    void valueDoubleChanged(double value);

public slots:
    void setValue(int v);
    void setDoubleValue(double x);

protected:
    void sliderChange(SliderChange change) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool keyStep = false;
};

class ZorpaSlider : public SkinnedSlider
{
    Q_OBJECT
public:
    explicit ZorpaSlider(QWidget* parent = nullptr);
    bool isLeftPressed() const { return leftPressed; }
    QTimer& wheelEndTimer() { return wheelTimer; }

signals:
    void calculateNowSignal();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QTimer wheelTimer;
    bool leftPressed = false;
};

} // namespace Zorpa::GUI
