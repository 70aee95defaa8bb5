// The slider of the parameter rows. It replaces the platform slider's dragging
// with its own (the handle jumps to the pressed point and follows the mouse)
// and marks the end of every change with finalizedValue: on release of the
// left button after a drag, and at once after any change made without the
// button held (keys, wheel, setValue with signals on). Its groove can carry a
// colour gradient, kept as a brush for the style.
#pragma once

#include <QBrush>
#include <QColor>
#include <QSlider>

#include <initializer_list>
#include <vector>

namespace Zorpa::GUI {

class GeneralSlider : public QSlider
{
    Q_OBJECT
public:
    explicit GeneralSlider(QWidget* parent = nullptr);
    ~GeneralSlider() override;

    // True from a left-button press on the slider until its release; owners
    // hold back their live announcements meanwhile.
    bool isPressed() const { return pressed; }
    // True while the slider handles a key press: a change announced then
    // was made from the keyboard, not by touching the slider.
    bool isKeyStep() const { return keyStep; }

    // The groove's gradient stops, first colour at the minimum end.
    void setColors(const std::vector<QColor>& colors);
    // The same with the colours converted to the display profile of the
    // slider's screen first (kept converted).
    void setDisplayColors(const std::vector<QColor>& colors);
    void setDisplayColors(std::initializer_list<QColor> colors) { setDisplayColors(std::vector<QColor>(colors)); }
    const std::vector<QColor>& colors() const { return colors_; }
    const QBrush& grooveBrush() const { return brush; }
    int halfHandleLength() const { return halfHandle; }

    // The value under a point of the slider (not limited to the range).
    int valueAtPixel(const QPoint& pos) const;

signals:
    void finalizedValue(int value);

public slots:
    void OnValueChanged(int value);
    void OnReleasedValue();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    virtual void updateBrush();
    // Half the handle's length along the groove (the style's metric here,
    // the scale-based length for colour sliders).
    virtual void askHalfHandle();
    void setHalfHandle(int h) { halfHandle = h; }
    bool isHovered() const { return hovered; }

private:
    bool pressed = false;
    bool keyStep = false;
    bool hovered = false;
    std::vector<QColor> colors_;
    int halfHandle = 0;
    QBrush brush{Qt::transparent};
};

// The colour-component slider of the slider-and-spin-box rows: a gradient
// groove and a handle drawn by the style as a control of its own
// (CC_ColorSlider), half handle length 5 times the interface scale.
class ColorSliderNew : public GeneralSlider
{
    Q_OBJECT
public:
    explicit ColorSliderNew(QWidget* parent = nullptr);
    ~ColorSliderNew() override;

    // The handle's offset along the groove for the current value, in pixels.
    int handleOffset() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void askHalfHandle() override;
};

} // namespace Zorpa::GUI
