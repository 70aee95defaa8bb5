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

class PopupSlider : public QWidget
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
    int value() const { return value_; }
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment a);

    ZorpaSpinBox* spinBox() const { return spin; }
    GeneralSlider* popupSlider() const { return slider; }
    PopupDialog* popup() const { return popup_; }
    // Opens the popup with the slider (what the down arrow does).
    void openPopup();

signals:
    virtual void valueChanged(int value);
    virtual void finalizedValue(int value);
    virtual void beginPopup();
    virtual void endPopup(bool accepted);

public slots:
    void setValue(int v);

private:
    int positionOf(int v) const;
    int value_ = 0;
    int valueAtOpen = 0;
    QPointer<ZorpaSpinBox> spin;
    QPointer<GeneralSlider> slider;
    QPointer<PopupDialog> popup_;
};

class PopupSliderDbl : public QWidget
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
    double value() const { return value_; }

    ZorpaSpinBoxDbl* spinBox() const { return spin; }
    GeneralSlider* popupSlider() const { return slider; }
    PopupDialog* popup() const { return popup_; }
    void openPopup();

signals:
    virtual void valueChanged(double value);
    virtual void finalizedValue(double value);
    virtual void beginPopup();
    virtual void endPopup(bool accepted);

public slots:
    void setValue(double v);

private:
    // One slider position per smallest step, as the floating-point row does.
    int positionOf(double v) const;
    double valueOf(int position) const;
    double value_ = 0;
    double valueAtOpen = 0;
    QPointer<ZorpaSpinBoxDbl> spin;
    QPointer<GeneralSlider> slider;
    QPointer<PopupDialog> popup_;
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
