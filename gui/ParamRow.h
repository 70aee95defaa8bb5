// What the integer and the floating-point parameter rows (Param, ParamDbl)
// share: the form of caption, unit label, spin box and slider; the curve of
// their non-linear drawing scales; the hold-back of a dragged slider's value
// until it rests; and the move of the keyboard to the spin box when the
// slider is touched.
//
// The rows are not one template: their drawing scales count slider
// positions apart (the integer row one position per value, or the curve's
// positions; the double row one position per smallest spin-box step) and
// round apart (halves away from zero; halves upward), they finish a
// keyboard or wheel step of the slider apart (the integer row after the
// change, the double row by a queued connection), and they show the unit
// apart (the integer row in the spin box; the double row beside the caption
// unless the dark style is used). Each keeps its own scale classes and
// slots over what is here.
#pragma once

#include <QtGlobal>

class QHBoxLayout;
class QLabel;
class QObject;
class QVBoxLayout;
class QWidget;

namespace Zorpa::GUI {

class GeneralSlider;

// The row's child widgets, as the form designer lays them out. Spin is
// ZorpaSpinBox (Param) or ZorpaSpinBoxDbl (ParamDbl).
template <class Spin>
class tParamForm
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* label = nullptr;
    QLabel* labelSuffix = nullptr;
    Spin* spinBox = nullptr;
    GeneralSlider* slider = nullptr;

    void setupUi(QWidget* row);
};

// Puts the keyboard on the row's spin box, its text selected, when the
// pointer is over the slider of a shown row whose spin box has no focus
// (touching the slider makes the row ready to type). A change the slider
// makes from a key press leaves the keyboard on the slider.
template <class Spin>
void FocusSpinBoxFromSlider(QWidget* row, GeneralSlider* slider, Spin* spinBox);

// The non-linear scales' curve over t in [0, 1] (t below 0 counts as 0 on
// the power part): a straight line of slope g near the low end, t^(1/g)
// above, whichever is larger.
double ScaleCurve(double t, double g);
// Its inverse over f in [0, 1].
double ScaleCurveInverse(double f, double g);
// The exponent g that puts the value at fraction m of the range at the
// slider's middle (m above 0.5 counts as 0.5); 1 for m at or below 0 and
// for NaN.
double ScaleCurveExponent(double m);

// Holds a dragged slider's value back: each step of the drag restarts the
// count, and once the slider has rested kQuietTicks ticks of kTickMs the
// owner announces the value. The nesting counter is shared by all rows of a
// class: a held value is not announced while another row's is being
// delivered (its slot may run a modal loop).
class DragHold
{
public:
    static constexpr int kTickMs = 32;
    static constexpr int kQuietTicks = 8;

    explicit DragHold(int& nesting) : nesting_(nesting) {}

    // A step of the drag: the count starts again, the timer runs.
    void restart(QObject* owner);
    void stop(QObject* owner);
    int timerId() const { return id_; }
    // True for a timer event id of this hold's running timer.
    bool owns(int timerId) const { return id_ != 0 && timerId == id_; }
    // One tick: announce runs, inside the nesting count, on the tick that
    // completes the quiet ticks, unless a row's announcement is being
    // delivered.
    template <class Announce>
    void tick(Announce&& announce)
    {
        if (++ticks_ < kQuietTicks)
            return;
        ticks_ = 0;
        if (nesting_ != 0)
            return;
        ++nesting_;
        announce();
        --nesting_;
    }

private:
    int& nesting_;
    int id_ = 0;
    int ticks_ = 0;
};

} // namespace Zorpa::GUI
