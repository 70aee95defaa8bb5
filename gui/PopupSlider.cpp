// Popup sliders and the scrolled row layout: see PopupSlider.h.
#include "gui/PopupSlider.h"

#include "gui/GeneralSlider.h"
#include "gui/PopupDialog.h"
#include "gui/ZorpaSpinBox.h"

#include <QBitmap>
#include <QHBoxLayout>
#include <QToolButton>

#include <algorithm>
#include <climits>
#include <cmath>
#include <type_traits>

namespace Zorpa::GUI {

namespace {
// Provides a spin box that opens a slider in a popup, for int and double, and a row layout that
// scrolls when its items do not fit. In the control, value_ is the shared state: spin box edits
// and slider moves both update it and bring the other widget along with signals blocked, so a
// change does not echo back. openPopup builds the popup and settles the value when it finishes.
// The layout keeps the hidden widths at its two ends in offsetFirst and offsetSecond, and a click
// on an arrow shifts width between them before a new layout pass.
constexpr int kScrollStep = 24;
constexpr int kSliderWidth = 160;

int ClampToInt(double v)
{
    // Tested first because std::clamp lets NaN through, and converting NaN or an out-of-range
    // double to int is undefined.
    if (std::isnan(v))
        return 0;
    return int(std::clamp(v, double(INT_MIN), double(INT_MAX)));
}

// The popup under the control with a slider; the owner wires its signals.
PopupDialog* MakeSliderPopup(QWidget* owner, GeneralSlider*& slider)
{
    // The owner is the popup's parent, so an enclosing PopupDialog finds itself in the parent
    // chain and stays open while this one is active. The slider belongs to the popup and dies with
    // it.
    auto* popup = new PopupDialog(owner, 0);
    auto* layout = new QHBoxLayout(popup);
    layout->setContentsMargins(6, 6, 6, 6);
    slider = new GeneralSlider(popup);
    slider->setOrientation(Qt::Horizontal);
    slider->setMinimumWidth(kSliderWidth);
    layout->addWidget(slider);
    return popup;
}
} // namespace

// ---------------------------------------------------------------- both

template <class Spin, class T>
tPopupSlider<Spin, T>::tPopupSlider(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    spin = new Spin(this);
    spin->setPopupMode(true);
    layout->addWidget(spin);
    setFocusProxy(spin);
    connect(spin, &Spin::valueChanged, this, [this](T v) {
        value_ = v;
        if (slider) {
            // Blocked so that the slider's own handler does not run for a value that came from the
            // spin box.
            const bool was = slider->blockSignals(true);
            slider->setValue(positionOf(v));
            slider->blockSignals(was);
        }
        valueChanged(v);
    });
    connect(spin, &Spin::finalizedValue, this, [this](T v) { finalizedValue(v); });
    connect(spin, &Spin::showPopup, this, &tPopupSlider::openPopup);
}

template <class Spin, class T>
tPopupSlider<Spin, T>::~tPopupSlider() = default;

// Reads from the spin box, or gives the fallback without one. Both arms need a common type, hence
// the explicit T(0) and Qt::Alignment at the callers.
#define PS_GET(expr, fallback) (spin ? spin->expr : (fallback))
template <class Spin, class T>
QString tPopupSlider<Spin, T>::suffix() const
{
    // Drops the blank that setSuffix puts in front, so callers get back the text they set.
    return PS_GET(suffix(), QString()).mid(1);
}
template <class Spin, class T>
void tPopupSlider<Spin, T>::setSuffix(const QString& s)
{
    if (spin)
        spin->setSuffix(QLatin1Char(' ') + s);
}
template <class Spin, class T>
QString tPopupSlider<Spin, T>::prefix() const
{
    return PS_GET(prefix(), QString());
}
template <class Spin, class T>
void tPopupSlider<Spin, T>::setPrefix(const QString& p)
{
    if (spin)
        spin->setPrefix(p);
}
template <class Spin, class T>
QString tPopupSlider<Spin, T>::cleanText() const
{
    return PS_GET(cleanText(), QString());
}
template <class Spin, class T>
T tPopupSlider<Spin, T>::minimum() const
{
    return PS_GET(minimum(), T(0));
}
template <class Spin, class T>
void tPopupSlider<Spin, T>::setMinimum(T m)
{
    if (spin)
        spin->setMinimum(m);
}
template <class Spin, class T>
T tPopupSlider<Spin, T>::maximum() const
{
    // QSpinBox's and QDoubleSpinBox's own defaults.
    return PS_GET(maximum(), std::is_integral_v<T> ? T(99) : T(99.99));
}
template <class Spin, class T>
void tPopupSlider<Spin, T>::setMaximum(T m)
{
    if (spin)
        spin->setMaximum(m);
}
template <class Spin, class T>
T tPopupSlider<Spin, T>::singleStep() const
{
    return PS_GET(singleStep(), T(1));
}
template <class Spin, class T>
void tPopupSlider<Spin, T>::setSingleStep(T s)
{
    if (spin)
        spin->setSingleStep(s);
    // The integer slider steps by values; the other one by smallest steps.
    if constexpr (std::is_integral_v<T>)
        if (slider)
            slider->setSingleStep(s);
}

// Integer positions are the values themselves. For double, a position counts smallest steps above
// the minimum, with halves rounded upward: with minimum 0.5 and 2 decimals, 0.75 gives 25, and
// valueOf(25) gives 0.75 again. Both functions must use the same step and minimum.
template <class Spin, class T>
int tPopupSlider<Spin, T>::positionOf(T v) const
{
    if constexpr (std::is_integral_v<T>) {
        return v;
    } else {
        const double step = std::pow(10.0, -(spin ? spin->decimals() : 2));
        return ClampToInt(std::floor((v - minimum()) / step + 0.5));
    }
}

template <class Spin, class T>
T tPopupSlider<Spin, T>::valueOf(int position) const
{
    if constexpr (std::is_integral_v<T>)
        return position;
    else
        return minimum() + position * std::pow(10.0, -(spin ? spin->decimals() : 2));
}

// Sets the value without announcing it; callers call valueChanged themselves where it is due.
template <class Spin, class T>
void tPopupSlider<Spin, T>::setValueImpl(T v)
{
    if (spin) {
        const bool was = spin->blockSignals(true);
        spin->setValue(v);
        spin->blockSignals(was);
        // Read back because the spin box may have clamped or rounded v; the slider is then placed
        // from the value really held.
        value_ = spin->value();
    } else {
        value_ = v;
    }
    if (slider) {
        const bool was = slider->blockSignals(true);
        slider->setValue(positionOf(value_));
        slider->blockSignals(was);
    }
}

template <class Spin, class T>
void tPopupSlider<Spin, T>::openPopup()
{
    // One popup at a time: a request while popup_ is set changes nothing.
    if (popup_)
        return;
    GeneralSlider* s = nullptr;
    popup_ = MakeSliderPopup(this, s);
    slider = s;
    if constexpr (std::is_integral_v<T>) {
        slider->setRange(minimum(), maximum());
        slider->setSingleStep(singleStep());
    } else {
        // With 0 to 1 and 2 decimals the slider runs from 0 to 100. A maximum below the minimum
        // gives the single position 0.
        slider->setRange(0, std::max(0, positionOf(maximum())));
    }
    // Needs the range set above, or the slider would clamp to its old one, and comes before the
    // connection below so that the starting position is not announced.
    slider->setValue(positionOf(value_));
    valueAtOpen = value_;
    // Slider moves are announced at once (the spin box would hold them back
    // while it has the focus).
    connect(slider, &QSlider::valueChanged, this, [this](int p) {
        // A move that leaves the value as it was after the spin box's rounding is not announced.
        const T before = value_;
        setValueImpl(valueOf(p));
        if (!(value_ == before))
            valueChanged(value_);
    });
    connect(popup_, &PopupDialog::finished, this, [this](int r) {
        // Losing the activation counts as accepting, since PopupDialog::deactivate calls accept; a
        // rejection such as Escape puts back the value held at opening. That is announced even if
        // nothing moved, and finalizedValue is not called for it.
        const bool accepted = r == 1;
        if (!accepted) {
            setValueImpl(valueAtOpen);
            valueChanged(value_);
        } else {
            finalizedValue(value_);
        }
        endPopup(accepted);
        // Deferred, because this runs inside the popup's finished signal and PopupDialog::done
        // still emits accepted or rejected afterwards. popup_ is tested again since the calls
        // above may run other code.
        if (popup_)
            popup_->deleteLater();
    });
    // Called before the popup is shown, and matched by endPopup once it finishes.
    beginPopup();
    popup_->ShowAt(mapToGlobal(QPoint(0, height())));
}

// The member bodies live in this source file, so other sources can link against these two forms
// only.
template class tPopupSlider<ZorpaSpinBox, int>;
template class tPopupSlider<ZorpaSpinBoxDbl, double>;

// ---------------------------------------------------------------- int

PopupSlider::PopupSlider(QWidget* parent) : tPopupSlider(parent) {}

PopupSlider::~PopupSlider() = default;

Qt::Alignment PopupSlider::alignment() const { return PS_GET(alignment(), Qt::Alignment(Qt::AlignLeft)); }
void PopupSlider::setAlignment(Qt::Alignment a)
{
    if (spin)
        spin->setAlignment(a);
}

// ---------------------------------------------------------------- double

PopupSliderDbl::PopupSliderDbl(QWidget* parent) : tPopupSlider(parent) {}

PopupSliderDbl::~PopupSliderDbl() = default;

int PopupSliderDbl::decimals() const { return PS_GET(decimals(), 2); }
void PopupSliderDbl::setDecimals(int d)
{
    if (spin)
        spin->setDecimals(d);
}
#undef PS_GET

// ---------------------------------------------------------------- layout

ScrolledHBoxLayout::ScrolledHBoxLayout(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    // The buttons are children of the host widget and not layout items, so count, the size sums
    // and the destructor leave them out.
    QWidget* host = parent;
    first = new QToolButton(host);
    second = new QToolButton(host);
    first->setArrowType(Qt::LeftArrow);
    second->setArrowType(Qt::RightArrow);
    for (QToolButton* b : {first, second}) {
        b->setProperty("LayoutScrollButtons", true);
        // Scrolling leaves the keyboard where it was.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(true);
        b->hide();
        connect(b, &QToolButton::clicked, this, &ScrolledHBoxLayout::OnScrollClicked);
    }
}

ScrolledHBoxLayout::~ScrolledHBoxLayout()
{
    // The layout owns its items, but deleting a widget's item leaves the widget to its parent.
    for (QLayoutItem* item : items)
        delete item;
}

void ScrolledHBoxLayout::addItem(QLayoutItem* item) { items.push_back(item); }

QLayoutItem* ScrolledHBoxLayout::itemAt(int index) const
{
    return index >= 0 && size_t(index) < items.size() ? items[size_t(index)] : nullptr;
}

// The caller takes over the item. Null for an index out of range is what ends Qt's loops over a
// layout.
QLayoutItem* ScrolledHBoxLayout::takeAt(int index)
{
    if (index < 0 || size_t(index) >= items.size())
        return nullptr;
    QLayoutItem* item = items[size_t(index)];
    items.erase(items.begin() + index);
    return item;
}

int ScrolledHBoxLayout::count() const { return int(items.size()); }

QSize ScrolledHBoxLayout::sizeHint() const
{
    int w = 0, h = 0;
    for (QLayoutItem* item : items) {
        const QSize s = item->sizeHint();
        // Spacing is added after the last item too, and a negative one counts as 0. setGeometry
        // adds up the same way, so at the hinted width nothing overflows.
        w += s.width() + std::max(0, spacing());
        h = std::max(h, s.height());
    }
    return QSize(w, h);
}

QSize ScrolledHBoxLayout::minimumSize() const
{
    int h = 0;
    for (QLayoutItem* item : items)
        h = std::max(h, item->minimumSize().height());
    // The width does not depend on the items: the row may be squeezed below their total, and the
    // rest is reached by scrolling.
    return QSize(2 * kScrollStep, h);
}

void ScrolledHBoxLayout::setGeometry(const QRect& rect)
{
    // An empty pass (the host not laid out yet) keeps the last placement.
    if (!rect.isValid())
        return;
    QLayout::setGeometry(rect);
    area = rect;
    // A new layout pass keeps the scroll position (within the new overflow).
    int total = 0;
    for (QLayoutItem* item : items)
        total += item->sizeHint().width() + std::max(0, spacing());
    const int overflow = std::max(0, total - rect.width());
    // The two offsets add up to the overflow. Items of 300 in a width of 200 overflow by 100; with
    // 24 hidden on the left, 76 are hidden on the right. If the overflow shrinks to 10, the left
    // offset drops to 10 and the right one to 0.
    offsetFirst = std::min(offsetFirst, overflow);
    offsetSecond = overflow - offsetFirst;
    int x = rect.left() - offsetFirst;
    for (QLayoutItem* item : items) {
        const QSize s = item->sizeHint();
        // QWidgetItem::setGeometry keeps a widget out of the negative side;
        // scrolled widgets are placed directly.
        const QRect place(x, rect.top(), s.width(), rect.height());
        if (QWidget* w = item->widget())
            w->setGeometry(place);
        else
            item->setGeometry(place);
        x += s.width() + std::max(0, spacing());
    }
    // Done after placing, as clip works from each widget's final geometry.
    for (QLayoutItem* item : items)
        if (QWidget* w = item->widget())
            clip(w);
    first->setGeometry(rect.left(), rect.top(), 16, rect.height());
    second->setGeometry(rect.right() - 15, rect.top(), 16, rect.height());
    showButtons();
}

// Masks a partly visible widget instead of resizing it, so its contents keep their layout. The
// mask is in the widget's own coordinates: 60 wide at x -24 in an area starting at 0, it shows its
// columns 24 to 59. A widget wholly inside loses any mask it had.
void ScrolledHBoxLayout::clip(QWidget* w) const
{
    const QRect g = w->geometry();
    if (area.contains(g)) {
        w->clearMask();
    } else {
        const QRect visible = g.intersected(area);
        if (visible.isEmpty())
            w->setMask(QRegion(0, 0, 0, g.height()));
        else
            w->setMask(QRegion(visible.translated(-g.topLeft())));
    }
}

void ScrolledHBoxLayout::showButtons()
{
    second->setVisible(offsetSecond != 0);
    first->setVisible(offsetFirst != 0);
    // Raised because scrolled items pass under the buttons.
    if (first->isVisible())
        first->raise();
    if (second->isVisible())
        second->raise();
}

void ScrolledHBoxLayout::OnScrollClicked()
{
    // sender() is set only when a button's signal makes the call; a direct call would count as a
    // click on the second button.
    const bool fromFirst = sender() == first;
    int step = fromFirst ? kScrollStep : -kScrollStep;
    if (fromFirst) {
        if (offsetFirst >= kScrollStep) {
            offsetFirst -= kScrollStep;
        } else {
            // Less than a full step is left, so only the rest is scrolled: with 10 hidden on the
            // left, the offset goes to 0 and 10 are added on the right. The sum stays the same, so
            // setGeometry arrives at the same offsets.
            step = offsetFirst;
            offsetFirst = 0;
        }
        offsetSecond += step;
    } else {
        if (offsetSecond >= kScrollStep) {
            offsetSecond -= kScrollStep;
        } else {
            step = -offsetSecond;
            offsetSecond = 0;
        }
        // step is negative in this branch, so the subtraction makes the left offset grow.
        offsetFirst -= step;
    }
    showButtons();
    // Every item (the buttons carry "LayoutScrollButtons" and are no items)
    // moves by the step: the layout pass places them from the offsets and
    // clips them to the layout's rectangle.
    setGeometry(area);
}

} // namespace Zorpa::GUI
