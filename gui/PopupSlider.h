// Compact parameter controls: a spin box shows the value and a slider is
// shown only while a popup is open (the spin box's down arrow opens it).
// Accepting the popup (Enter, losing activation) keeps the value moved with
// the slider and commits it (finalizedValue); Escape restores the value it
// had when the popup opened. ScrolledHBoxLayout: a horizontal layout that
// shifts its items by 24 pixels with two scroll buttons when they do not fit.
#pragma once

#include "gui/GeneralSlider.h"
#include "gui/PopupDialog.h"
#include "gui/ZorpaSpinBox.h"

#include <QLayout>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QToolButton;
class ZorpaSpinBox;
class ZorpaSpinBoxDbl;

namespace Zorpa::GUI {

class GeneralSlider;
class PopupDialog;

// What the integer and the floating-point controls share. The template has
// no meta-object, so its notifications are pure virtuals that the Qt classes
// declare as signals (as tZorpaSpinBox does). Slider positions count values
// one to one for integers and smallest steps (10^-decimals from the minimum)
// for doubles.
template <class Spin, class T>
class tPopupSlider : public QWidget
{
public:
    explicit tPopupSlider(QWidget* parent);
    ~tPopupSlider() override;

    QString suffix() const;
    void setSuffix(const QString& s);
    QString prefix() const;
    void setPrefix(const QString& p);
    QString cleanText() const;
    T minimum() const;
    void setMinimum(T m);
    T maximum() const;
    void setMaximum(T m);
    T singleStep() const;
    void setSingleStep(T s);
    T value() const { return value_; }

    Spin* spinBox() const { return spin; }
    GeneralSlider* popupSlider() const { return slider; }
    PopupDialog* popup() const { return popup_; }
    // Opens the popup with the slider (what the down arrow does).
    void openPopup();

    virtual void valueChanged(T value) = 0;
    virtual void finalizedValue(T value) = 0;
    virtual void beginPopup() = 0;
    virtual void endPopup(bool accepted) = 0;

protected:
    // Shows v (as the spin box limits and rounds it) without announcing it.
    void setValueImpl(T v);

    QPointer<Spin> spin;

private:
    int positionOf(T v) const;
    T valueOf(int position) const;

    T value_ = 0;
    T valueAtOpen = 0;
    QPointer<GeneralSlider> slider;
    QPointer<PopupDialog> popup_;
};

extern template class tPopupSlider<ZorpaSpinBox, int>;
extern template class tPopupSlider<ZorpaSpinBoxDbl, double>;

class PopupSlider : public tPopupSlider<ZorpaSpinBox, int>
{
    Q_OBJECT
    Q_PROPERTY(QString suffix READ suffix WRITE setSuffix)
    Q_PROPERTY(QString prefix READ prefix WRITE setPrefix)
    Q_PROPERTY(QString cleanText READ cleanText)
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(int singleStep READ singleStep WRITE setSingleStep)
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
public:
    explicit PopupSlider(QWidget* parent = nullptr);
    ~PopupSlider() override;

    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment a);

signals:
    void valueChanged(int value) override;
    void finalizedValue(int value) override;
    void beginPopup() override;
    void endPopup(bool accepted) override;

public slots:
    void setValue(int v) { setValueImpl(v); }
};

class PopupSliderDbl : public tPopupSlider<ZorpaSpinBoxDbl, double>
{
    Q_OBJECT
    Q_PROPERTY(QString prefix READ prefix WRITE setPrefix)
    Q_PROPERTY(QString suffix READ suffix WRITE setSuffix)
    Q_PROPERTY(QString cleanText READ cleanText)
    Q_PROPERTY(int decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(double minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(double maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(double singleStep READ singleStep WRITE setSingleStep)
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
public:
    explicit PopupSliderDbl(QWidget* parent = nullptr);
    ~PopupSliderDbl() override;

    int decimals() const;
    void setDecimals(int d);

signals:
    void valueChanged(double value) override;
    void finalizedValue(double value) override;
    void beginPopup() override;
    void endPopup(bool accepted) override;

public slots:
    void setValue(double v) { setValueImpl(v); }
};

class ScrolledHBoxLayout : public QLayout
{
    Q_OBJECT
public:
    explicit ScrolledHBoxLayout(QWidget* parent = nullptr);
    ~ScrolledHBoxLayout() override;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

    QToolButton* firstButton() const { return first; }
    QToolButton* secondButton() const { return second; }
    int firstOffset() const { return offsetFirst; }
    int secondOffset() const { return offsetSecond; }

public slots:
    void OnScrollClicked();

private:
    void clip(QWidget* w) const;
    void showButtons();

    std::vector<QLayoutItem*> items;
    QToolButton* first = nullptr;
    QToolButton* second = nullptr;
    int offsetFirst = 0;
    int offsetSecond = 0;
    QRect area; // the last placed rectangle
};

} // namespace Zorpa::GUI
