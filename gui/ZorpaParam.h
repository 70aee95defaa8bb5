// Two framed integer parameter rows over a ZorpaSlider: ZorpaParam (slider
// and spin box on one scale, with an optional real scale; the settled value
// optionally snapped to a step) and PowerParam (a "power" slider: ten
// positions per value up to a chosen value, then segments of doubling value
// range and halving length). Both report every movement at once
// (valueChanged) and the settled value after editing ends or the slider
// rests 250 ms (finalizedValue).
#pragma once

#include <QFrame>
#include <QTimer>

#include <memory>

class QHBoxLayout;
class QLabel;
class QSpinBox;
class QVBoxLayout;

namespace Zorpa::GUI {

class ZorpaSlider;

// The shared form of both rows.
class FramedParamForm
{
public:
    QVBoxLayout* outerLayout = nullptr;
    QHBoxLayout* hboxLayout = nullptr;
    QLabel* label = nullptr;
    QLabel* labelSuffix = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QSpinBox* ParamBox = nullptr;
    ZorpaSlider* ParamSlider = nullptr;
    void setupUi(QFrame* row, const char* rowName, const char* layoutName);
};

class ZorpaParam : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit ZorpaParam(QWidget* parent = nullptr);
    ~ZorpaParam() override;

    int value() const;
    double realValue() const;
    void setRange(int min, int max, double realMin = 0, double realMax = 0);
    void setText(const QString& caption);
    QString text() const;
    void setSuffix(const QString& unit);
    void setDelay(int ms) { endEditTimer.setInterval(ms); }
    QSpinBox* spinBox() const;
    ZorpaSlider* slider() const;
    bool settleTimerRunning() const { return endEditTimer.isActive(); }

signals:
    void finalizedValue(int value);
    void finalizedValue(double value);
    void finalizedValue(const QString& value);
    void valueChanged(int value);
    void tabletAxisChanged(int value);

public slots:
    void setIntValue(int v) { setValue(v); }
    void setDoubleValue(double v) { setValue(v); }
    void setSteps(int s);
    void setValue(int v);
    void setValue(double v);
    void ParamBoxEndEditing();

private slots:
    void sliderValueChanged(int v);
    void setSpinBoxFocus();
    void calculateNowSignal();

private:
    void emitSettled();
    void restartTimer();

    int steps = 1;
    int currentValue = 0;
    QTimer endEditTimer;
    std::unique_ptr<FramedParamForm> ui;
};

class PowerParam : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit PowerParam(QWidget* parent = nullptr);
    ~PowerParam() override;

    int value() const;
    void setRange(int min, int max, int linearEnd);
    // Minimum, maximum and minimum + K.
    void range(int& min, int& max, int& linearEnd) const;
    void setText(const QString& caption);
    QString text() const;
    void setSuffix(const QString& unit);
    void setDelay(int ms) { endEditTimer.setInterval(ms); }
    QSpinBox* spinBox() const;
    ZorpaSlider* slider() const;

    // The power scale (exposed for tests).
    int positionOf(int value) const;
    int valueAt(int position) const;

signals:
    void valueChanged(int value);
    void finalizedValue(int value);

public slots:
    void setValue(int v);
    void setIntValue(int v) { setValue(v); }
    void ParamBoxEndEditing();

private slots:
    void sboxChanged(int v);
    void lineChanged(int p);
    void setSpinBoxFocus();

private:
    void restartTimer();

    std::unique_ptr<FramedParamForm> ui;
    int linearSpan = -1;
    int sliderMaximum = 0;
    int currentValue = 0;
    QTimer endEditTimer;
};

} // namespace Zorpa::GUI
