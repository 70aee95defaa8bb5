// The integer spin box of the parameter rows and panels: a plain widget around
// one inner QSpinBox that announces changes made while the field has focus
// only after the value has rested (8 ticks of 32 ms), so that typing "150"
// is one change rather than three, and that commits the value with its own
// signal when editing ends (Enter, focus loss). Setting a value announces
// nothing. The behaviour lives in the template so that a real-valued twin
// over QDoubleSpinBox can share it; the template has no meta-object, so its
// notifications are pure virtuals that the Qt class declares as signals.
#pragma once

#include <QAbstractSpinBox>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QPointer>
#include <QSpinBox>
#include <QWidget>

#include <functional>

class QEvent;
class QTimerEvent;

template <class SpinBox, class T>
class tZorpaSpinBox : public QWidget
{
public:
    explicit tZorpaSpinBox(QWidget* parent);
    ~tZorpaSpinBox() override;

    // The inner spin box, for range, focus and text selection; null once it
    // has gone.
    SpinBox* spinBox() const { return inner.data(); }

    bool eventFilter(QObject* watched, QEvent* event) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Sets the value without announcing it; only a value that the inner box
    // changes on the way (clamped, rounded) comes back as valueChanged.
    void setValueImpl(T v);

    bool keyboardTracking() const { return keyboardTracking_; }
    void setKeyboardTracking(bool on);

    // In popup mode a press on the down arrow asks the owner for a popup
    // (showPopup) instead of stepping, and double clicks are swallowed.
    bool popupMode() const { return popupMode_; }
    void setPopupMode(bool on) { popupMode_ = on; }

    virtual void valueChanged(T) = 0;
    virtual void finalizedValue(T) = 0;
    virtual void showPopup() = 0;

protected:
    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void onInnerValueChanged(T v);
    void onEditingFinished();

private:
    void stopTimer();

    QPointer<SpinBox> inner;
    bool keyboardTracking_ = true;
    bool hasFocus_ = false;
    bool popupMode_ = false;
    int delayTimerId = 0;
    int quietTicks = 0;
    T currentValue = T(-777777); // sentinel: the first real value is a change
    T committedValue = T(-777777);
};

extern template class tZorpaSpinBox<QSpinBox, int>;
extern template class tZorpaSpinBox<QDoubleSpinBox, double>;

class ZorpaSpinBox : public tZorpaSpinBox<QSpinBox, int>
{
    Q_OBJECT
    Q_PROPERTY(QString suffix READ suffix WRITE setSuffix)
    Q_PROPERTY(QString prefix READ prefix WRITE setPrefix)
    Q_PROPERTY(QString cleanText READ cleanText)
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(int singleStep READ singleStep WRITE setSingleStep)
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged USER true)
    Q_PROPERTY(int displayIntegerBase READ displayIntegerBase WRITE setDisplayIntegerBase)
    Q_PROPERTY(QAbstractSpinBox::ButtonSymbols buttonSymbols READ buttonSymbols WRITE setButtonSymbols)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
public:
    explicit ZorpaSpinBox(QWidget* parent = nullptr);
    ~ZorpaSpinBox() override;

    QString suffix() const;
    void setSuffix(const QString& s);
    QString prefix() const;
    void setPrefix(const QString& p);
    QString cleanText() const;
    int minimum() const;
    void setMinimum(int m);
    int maximum() const;
    void setMaximum(int m);
    int singleStep() const;
    void setSingleStep(int s);
    int value() const;
    int displayIntegerBase() const;
    void setDisplayIntegerBase(int base);
    QAbstractSpinBox::ButtonSymbols buttonSymbols() const;
    void setButtonSymbols(QAbstractSpinBox::ButtonSymbols b);
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment a);

signals:
    void valueChanged(int value) override;
    void finalizedValue(int value) override;
    void showPopup() override;

public slots:
    void setValue(int value) { setValueImpl(value); }
};

// The real-valued twin. Values are compared exactly; NaN always counts as a
// change.
class ZorpaSpinBoxDbl : public tZorpaSpinBox<QDoubleSpinBox, double>
{
    Q_OBJECT
    Q_PROPERTY(QString prefix READ prefix WRITE setPrefix)
    Q_PROPERTY(QString suffix READ suffix WRITE setSuffix)
    Q_PROPERTY(QString cleanText READ cleanText)
    Q_PROPERTY(int decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(double minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(double maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(double singleStep READ singleStep WRITE setSingleStep)
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged USER true)
    Q_PROPERTY(QAbstractSpinBox::ButtonSymbols buttonSymbols READ buttonSymbols WRITE setButtonSymbols)
public:
    explicit ZorpaSpinBoxDbl(QWidget* parent = nullptr);
    ~ZorpaSpinBoxDbl() override;

    QString prefix() const;
    void setPrefix(const QString& p);
    QString suffix() const;
    void setSuffix(const QString& s);
    QString cleanText() const;
    int decimals() const;
    void setDecimals(int d);
    double minimum() const;
    void setMinimum(double m);
    double maximum() const;
    void setMaximum(double m);
    double singleStep() const;
    void setSingleStep(double s);
    double value() const;
    QAbstractSpinBox::ButtonSymbols buttonSymbols() const;
    void setButtonSymbols(QAbstractSpinBox::ButtonSymbols b);

signals:
    void valueChanged(double value) override;
    void finalizedValue(double value) override;
    void showPopup() override;

public slots:
    void setValue(double value) { setValueImpl(value); }
};

// Scrubbing a spin box's value: hold Ctrl and drag horizontally over its
// text; stepBy reports the horizontal mouse movement in pixels since the
// last report (positive to the right). The owner decides what a step is.
class SpinBoxBuster : public QObject
{
    Q_OBJECT
public:
    explicit SpinBoxBuster(QObject* parent = nullptr);
    ~SpinBoxBuster() override;

    // Filters the spin box and its line edit and connects stepBy to step.
    void attach(QAbstractSpinBox* spinBox, std::function<void(int)> step);

    bool eventFilter(QObject* watched, QEvent* event) override;

    bool isScrubbing() const { return scrubbing; }
    // The shared scrub cursor ("slider_cursor.svg" at the interface scale,
    // hot spot (18, 6)), remade when the scale changed; the arrow where the
    // image is missing.
    static QCursor ScrubCursor();

signals:
    void stepBy(int steps);

private:
    bool ctrlDown = false;
    bool leftDown = false;
    bool scrubbing = false;
    QPoint lastPos;
};
