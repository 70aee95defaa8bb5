// The floating-point parameter row: caption, spin box and a slider under
// them. A drawing scale maps slider positions to values, linearly (one
// position per smallest spin-box step) or with a curve that puts a chosen
// middle value at the slider's centre. valueChanged announces a moving value
// (held back while the slider is dragged until it rests 8 ticks of 32 ms);
// finalizedValue the end of an edit (release, committed spin-box edit).
// setValue announces valueChanged for a new value only, never a commit.
#pragma once

#include "gui/ParamRow.h"

#include <QString>
#include <QWidget>

#include <memory>

class QTimerEvent;
class ZorpaSpinBoxDbl;

namespace Zorpa::GUI {

using ParamDblClass = tParamForm<ZorpaSpinBoxDbl>;

class ParamDbl : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue)
    Q_PROPERTY(double minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(double maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(int singleStep READ singleStep WRITE setSingleStep)
    Q_PROPERTY(QString prefix READ prefix WRITE setPrefix)
    Q_PROPERTY(QString suffix READ suffix WRITE setSuffix)
public:
    // The linear scale. A scale of one position (or of no span) maps every
    // position to the minimum and every value to position 0.
    class DrawingScaleBase
    {
    public:
        DrawingScaleBase() = default;
        DrawingScaleBase(int positions, double span, double minimum)
            : positionCount(positions), span(span), minValue(minimum)
        {}
        virtual ~DrawingScaleBase() = default;
        virtual int valueToPosition(double value) const;
        virtual double positionToValue(int position) const;

        int positionCount = 0;
        double span = 0;
        double minValue = 0;
    };

    explicit ParamDbl(QWidget* parent = nullptr);
    ~ParamDbl() override;

    double value() const;
    double minimum() const;
    double maximum() const;
    int singleStep() const;
    void setSingleStep(int step);
    QString prefix() const;
    void setPrefix(const QString& text);
    QString suffix() const;
    void setSuffix(const QString& text);

    void setMinimum(double min);
    void setMaximum(double max);
    void setRange(double min, double max);
    // mid lies above min; at or below it the scale is linear over a slider
    // of one position per smallest step.
    void setNonLinear(double min, double max, double mid);
    // Clamped to 0..16; the spin box steps by 10^-n.
    void setDecimals(int n);
    void setSpinBoxMinimumWidth(int width);
    void setLabel(const QString& text);

    const DrawingScaleBase& drawingScale() const { return *scale; }
    ParamDblClass& form() { return *ui; }
    // The running throttle timer, 0 when none (for tests that count its ticks).
    int throttleTimerId() const { return hold.timerId(); }

signals:
    void valueChanged(double value);
    void finalizedValue(double value);

public slots:
    void setValue(double v);
    void OnSliderFinalized(int position);
    void OnSpinBoxChanged(double value);
    void OnSpinBoxFinalized(double value);

protected slots:
    virtual void OnSliderChanged(int position);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void replaceScale(DrawingScaleBase* s);

    std::unique_ptr<ParamDblClass> ui;
    bool deferWhileDragging = true;
    DragHold hold;
    double lastValue = -777777.0;
    std::unique_ptr<DrawingScaleBase> scale;
};

// The curve p·t near the low end and t^(1/p) above; p puts the middle value
// at the slider's centre.
class NonLinearDbl : public ParamDbl::DrawingScaleBase
{
public:
    NonLinearDbl(int positions, double minimum, double maximum, double middle);
    int valueToPosition(double value) const override;
    double positionToValue(int position) const override;

    double exponent = 1.0;
    double middle = 0;
};

} // namespace Zorpa::GUI
