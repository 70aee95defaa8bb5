// A horizontal strip showing a two-colour gradient with draggable handles
// (stops) below it, each at a position from 0 to 1: the input and output
// range sliders of the levels panel, the blend-if sliders (handles in pairs
// that can be split with Ctrl) and the LUT editor's ranges. A drag reports
// at once (valueChanged) or, with deferred reports, at most every 8 ticks of
// a 32 ms timer (valueChanged and defferedValueChanged), then valueCommit on
// release when something moved.
#pragma once

#include <QBitArray>
#include <QBrush>
#include <QColor>
#include <QImage>
#include <QWidget>

#include <vector>

namespace Zorpa::GUI {

class RangeGradientSlider : public QWidget
{
    Q_OBJECT
public:
    explicit RangeGradientSlider(QWidget* parent = nullptr);
    ~RangeGradientSlider() override;

    void setStops(const std::vector<float>& stops);
    void setStopColors(int index, const QColor& fill, const QColor& outline);
    void setGradientColors(const QColor& left, const QColor& right);
    void setPaired(bool paired);
    void setFreeOrder(bool freeOrder);
    void setDeferred(bool deferred) { this->deferred = deferred; }
    void setLocked(int index, bool locked);
    int stopCount() const { return int(positions.size()); }
    float stopPosition(int index) const { return positions[size_t(index)]; }
    bool isStopAt(int index, float position) const;
    void moveStop(int index, float position, bool ctrl);

    // Geometry at the current style scale.
    int margin() const;
    int handleHeight() const;
    int stripWidth() const { return width() - 1 - 2 * margin(); }
    // The x of a stop's handle tip.
    int tipX(int index) const;
    int timerTicks() const { return ticks; }
    int timerIdForTest() const { return timerId; }

signals:
    void valueChanged(int slider, float pos);
    void defferedValueChanged();
    void valueCommit();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    int partnerOf(int index) const;
    void emitPending();
    void release(const QPoint& pos);
    // The drag position of the active stop for a pointer x.
    float dragPosition(int x) const;

    bool paired = false;
    std::vector<float> positions;
    std::vector<float> zOrder;
    std::vector<QColor> fillColors, outlineColors;
    QBitArray locked;
    std::vector<QImage> handleImages;
    int active = -1, partner = -1;
    float activeStart = 0, partnerStart = 0;
    int grabOffset = 0;
    int pressX = 0;
    bool canSwap = false;
    bool freeOrder = false;
    bool dragging = false;
    QBrush gradientBrush;
    QColor leftColor{Qt::black}, rightColor{Qt::white};
    int gradientWidth = -1;
    bool deferred = true;
    int timerId = 0;
    int ticks = 0;
    std::vector<float> lastEmitted;
    int pending = -1;
};

} // namespace Zorpa::GUI
