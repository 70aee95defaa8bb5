// Two small pickers and their rows: ZorpaShift, a square pad on which the
// user places a point (an offset in [-1, 1] on both axes, y upwards), with
// ZorpaShiftParam adding "X:" and "Y:" boxes scaled to a maximum; and
// ZorpaAngle, a dial for whole degrees, with ZorpaAngleParam adding a
// caption and a spin box. Pickers and rows report every change with
// valueChanged and the settled value with finalizedValue: the pickers at the
// end of a mouse gesture, the shift row at that and at every box change, the
// angle row once per edit (end of typing, dial release or 500 ms of rest).
#pragma once

#include <QFrame>
#include <QPointF>
#include <QTimer>

#include <memory>

class QDoubleSpinBox;
class QHBoxLayout;
class QLabel;
class QSpinBox;
class QVBoxLayout;

namespace Zorpa::GUI {

// The border width of a picker's frame.
int PickerBorder(const QFrame* frame);

class ZorpaShift : public QFrame
{
    Q_OBJECT
public:
    explicit ZorpaShift(QWidget* parent = nullptr);

    void setPoint(QPointF pt);
    QPointF point() const { return pt_; }
    // The point under a mouse position and the pixel of a point.
    QPointF pointAtPixel(QPoint pos) const;
    QPoint pixelOfPoint(QPointF pt) const;
    QSize sizeHint() const override;

signals:
    void valueChanged(QPointF pt);
    void finalizedValue(QPointF pt);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void store(QPointF pt);
    int markerHalf() const;
    QPointF pt_;
};

class ZorpaAngle : public QFrame
{
    Q_OBJECT
public:
    explicit ZorpaAngle(QWidget* parent = nullptr);

    int angleAt(QPoint pos) const;
    QPointF pointAt(int angle) const;
    void setUserAngle(int angle, Qt::KeyboardModifiers modifiers);
    int value() const { return value_; }
    int period() const { return halfTurn ? 180 : 360; }
    int wrap(int a) const;
    QSize sizeHint() const override;

    int minimum = -180;
    bool clockwise = true;
    bool halfTurn = false;

signals:
    void valueChanged(int val);
    void finalizedValue(int val);

public slots:
    void setValue(int val);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPointF centre() const;
    double radius() const;
    int value_ = 0;
};

class ZorpaShiftParamClass
{
public:
    QHBoxLayout* horizontalLayout = nullptr;
    ZorpaShift* vintageShiftFrame = nullptr;
    QFrame* frame = nullptr;
    QVBoxLayout* verticalLayout_8 = nullptr;
    QLabel* label = nullptr;
    QDoubleSpinBox* vintageShift_X = nullptr;
    QLabel* label_2 = nullptr;
    QDoubleSpinBox* vintageShift_Y = nullptr;
    void setupUi(QFrame* row);
};

class ZorpaShiftParam : public QFrame
{
    Q_OBJECT
    // The shift as one point value, so that a point parameter binds to the
    // control by name like to the light and slope pickers.
    Q_PROPERTY(QPointF value READ values WRITE setValue NOTIFY valueChanged)
public:
    explicit ZorpaShiftParam(QWidget* parent = nullptr);
    ~ZorpaShiftParam() override;

    void setRange(double max, int decimals);
    void setValue(QPointF pt);
    QPointF values() const;
    QSize sizeHint() const override;
    ZorpaShiftParamClass& form() { return *ui; }

signals:
    void valueChanged(QPointF pt);
    void finalizedValue(QPointF pt);

private slots:
    void my_boxesChanged();
    void my_finalizedValue();
    void my_padMoved(QPointF pt);

private:
    double scaleMax() const;
    std::unique_ptr<ZorpaShiftParamClass> ui;
};

class ZorpaAngleParamClass
{
public:
    QHBoxLayout* horizontalLayout = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QLabel* labelAngle = nullptr;
    QLabel* label = nullptr;
    ZorpaAngle* zorAngle = nullptr;
    QSpinBox* spinBox = nullptr;
    void setupUi(QFrame* row);
};

class ZorpaAngleParam : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit ZorpaAngleParam(QWidget* parent = nullptr);
    ~ZorpaAngleParam() override;

    QString text() const;
    void setText(const QString& text);
    void setMinimum(int m);
    void setHalfTurn(bool on);
    void setClockwise(bool on);
    bool eventFilter(QObject* watched, QEvent* event) override;
    ZorpaAngleParamClass& form() { return *ui; }
    bool settleTimerRunning() const { return settleTimer.isActive(); }

signals:
    void valueChanged(int val);
    void finalizedValue(int val);

public slots:
    void setValue(int val);

private slots:
    void my_finalizedValue(int val = 9999);
    void my_stepped(int val);

private:
    void copyToOther(int val, bool fromBox);
    std::unique_ptr<ZorpaAngleParamClass> ui;
    QTimer settleTimer;
    int lastValue = 0;
};

} // namespace Zorpa::GUI
