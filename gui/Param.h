// The integer parameter row of the effect pages, panels and option dialogs: a
// caption line (caption, unit label, spin box) above a slider that spans the
// row. Slider and spin box always show the same value. The slider follows a
// drawing scale, linear or non-linear, so that a wide range (0 to 3000) keeps
// fine control at its low end. The row announces a debounced valueChanged
// while the user drags or types and finalizedValue when the gesture or edit
// ends; setting a value from code announces nothing. Owners bind the row by
// its object name (slots named on_<name>_valueChanged).
#pragma once

#include "gui/ParamRow.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <memory>
#include <vector>

class QHBoxLayout;
class QTimerEvent;
class ZorpaSpinBox;

namespace Zorpa::GUI {

using ParamClass = tParamForm<ZorpaSpinBox>;

class Param : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(int singleStep READ singleStep WRITE setSingleStep)
    Q_PROPERTY(QString prefix READ prefix WRITE setPrefix)
    Q_PROPERTY(QString suffix READ suffix WRITE setSuffix)
public:
    // Maps between slider positions and values, linearly. With all counts 0
    // (a row whose range was never set) positions are values one to one.
    class DrawingScaleBase
    {
    public:
        DrawingScaleBase() = default;
        DrawingScaleBase(int positions, int values, int minimum)
            : positionCount(positions), valueCount(values), minValue(minimum)
        {}
        virtual ~DrawingScaleBase() = default;
        virtual int toPosition(int value) const;
        virtual int toValue(int position) const;

        int positionCount = 0; // slider positions S
        int valueCount = 0;    // values N = maximum - minimum + 1
        int minValue = 0;      // the value at position 0
    };

    explicit Param(QWidget* parent = nullptr);
    ~Param() override;

    // The spin box's value.
    int value() const;
    int minimum() const;
    int maximum() const;
    int singleStep() const;
    QString prefix() const;
    QString suffix() const;

    void setMinimum(int m);
    void setMaximum(int m);
    void setSingleStep(int s);
    void setPrefix(const QString& p);
    // The unit, shown in the spin box after one blank.
    void setSuffix(const QString& text);

    // Linear scale over min..max.
    void setRange(int min, int max);
    // Non-linear scale over min..max whose slider middle shows middle.
    void setNonLinear(int min, int max, int middle);

    // The caption, cut before a trailing unit or remark (see TrimCaption).
    void setLabel(const QString& text);
    // The caption line, for owners that put widgets of their own into it.
    QHBoxLayout* captionLayout() const;
    // The slider's groove gradient, colours used as given.
    void setSliderColors(const std::vector<QColor>& colors);
    // The same from a brace list, converted for the screen's colour profile.
    void setSliderColors(std::initializer_list<QColor> colors);

    const DrawingScaleBase& drawingScale() const { return *scale; }

signals:
    void valueChanged(int value);
    void finalizedValue(int value);

public slots:
    // Shows v in both controls and announces it (valueChanged only) when it
    // differs from the current value and the row's signals are not blocked.
    void setValue(int v);
    void OnSliderChanged(int position);
    void OnSliderFinalized(int position);
    void OnSpinBoxChanged(int value);
    void OnSpinBoxFinalized(int value);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void applyScale(DrawingScaleBase* newScale, int sliderMaximum, int min, int max);
    void finalizeFromSlider();

    std::unique_ptr<DrawingScaleBase> scale;
    std::unique_ptr<ParamClass> ui;
    DragHold hold;
    int currentValue = -777777; // sentinel: the first value is a change
    QString suffixText;
    // The slider announces finalizedValue of a change made without the mouse
    // ahead of the change itself; the row finishes it after the change.
    bool finalizePending = false;
};

// A scale whose left part is a straight line of slope exponent and whose
// right part is the power curve; the exponent puts a chosen value at the
// slider's middle.
class NonLinear : public Param::DrawingScaleBase
{
public:
    NonLinear(int positions, int values, int minimum, double g)
        : DrawingScaleBase(positions, values, minimum), exponent(g)
    {}
    int toPosition(int value) const override;
    int toValue(int position) const override;

    double exponent = 1.0;
};

} // namespace Zorpa::GUI
