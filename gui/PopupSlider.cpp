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

namespace Zorpa::GUI {

namespace {
constexpr int kScrollStep = 24;
constexpr int kSliderWidth = 160;

int ClampToInt(double v)
{
    if (std::isnan(v))
        return 0;
    return int(std::clamp(v, double(INT_MIN), double(INT_MAX)));
}

// The popup under the control with a slider; the owner wires its signals.
PopupDialog* MakeSliderPopup(QWidget* owner, GeneralSlider*& slider)
{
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

// ---------------------------------------------------------------- int

PopupSlider::PopupSlider(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    spin = new ZorpaSpinBox(this);
    spin->setPopupMode(true);
    layout->addWidget(spin);
    setFocusProxy(spin);
    connect(spin, &ZorpaSpinBox::valueChanged, this, [this](int v) {
        value_ = v;
        if (slider) {
            const bool was = slider->blockSignals(true);
            slider->setValue(positionOf(v));
            slider->blockSignals(was);
        }
        emit valueChanged(v);
    });
    connect(spin, &ZorpaSpinBox::finalizedValue, this, [this](int v) { emit finalizedValue(v); });
    connect(spin, &ZorpaSpinBox::showPopup, this, &PopupSlider::openPopup);
}

PopupSlider::~PopupSlider() = default;

#define PS_GET(expr, fallback) (spin ? spin->expr : (fallback))
QString PopupSlider::suffix() const { return PS_GET(suffix(), QString()).mid(1); }
void PopupSlider::setSuffix(const QString& s)
{
    if (spin)
        spin->setSuffix(QLatin1Char(' ') + s);
}
QString PopupSlider::prefix() const { return PS_GET(prefix(), QString()); }
void PopupSlider::setPrefix(const QString& p)
{
    if (spin)
        spin->setPrefix(p);
}
QString PopupSlider::cleanText() const { return PS_GET(cleanText(), QString()); }
int PopupSlider::minimum() const { return PS_GET(minimum(), 0); }
void PopupSlider::setMinimum(int m)
{
    if (spin)
        spin->setMinimum(m);
}
int PopupSlider::maximum() const { return PS_GET(maximum(), 99); }
void PopupSlider::setMaximum(int m)
{
    if (spin)
        spin->setMaximum(m);
}
int PopupSlider::singleStep() const { return PS_GET(singleStep(), 1); }
void PopupSlider::setSingleStep(int s)
{
    if (spin)
        spin->setSingleStep(s);
    if (slider)
        slider->setSingleStep(s);
}
Qt::Alignment PopupSlider::alignment() const { return PS_GET(alignment(), Qt::Alignment(Qt::AlignLeft)); }
void PopupSlider::setAlignment(Qt::Alignment a)
{
    if (spin)
        spin->setAlignment(a);
}

int PopupSlider::positionOf(int v) const
{
    return v; // the integer control's slider counts values one to one
}

void PopupSlider::setValue(int v)
{
    if (spin) {
        const bool was = spin->blockSignals(true);
        spin->setValue(v);
        spin->blockSignals(was);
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

void PopupSlider::openPopup()
{
    if (popup_)
        return;
    GeneralSlider* s = nullptr;
    popup_ = MakeSliderPopup(this, s);
    slider = s;
    slider->setRange(minimum(), maximum());
    slider->setSingleStep(singleStep());
    slider->setValue(positionOf(value_));
    valueAtOpen = value_;
    // Slider moves are announced at once (the spin box would hold them back
    // while it has the focus).
    connect(slider, &QSlider::valueChanged, this, [this](int p) {
        const int before = value_;
        setValue(p);
        if (value_ != before)
            emit valueChanged(value_);
    });
    connect(popup_, &PopupDialog::finished, this, [this](int r) {
        const bool accepted = r == 1;
        if (!accepted) {
            setValue(valueAtOpen);
            emit valueChanged(value_);
        } else {
            emit finalizedValue(value_);
        }
        emit endPopup(accepted);
        if (popup_)
            popup_->deleteLater();
    });
    emit beginPopup();
    popup_->ShowAt(mapToGlobal(QPoint(0, height())));
}

// ---------------------------------------------------------------- double

PopupSliderDbl::PopupSliderDbl(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    spin = new ZorpaSpinBoxDbl(this);
    spin->setPopupMode(true);
    layout->addWidget(spin);
    setFocusProxy(spin);
    connect(spin, &ZorpaSpinBoxDbl::valueChanged, this, [this](double v) {
        value_ = v;
        if (slider) {
            const bool was = slider->blockSignals(true);
            slider->setValue(positionOf(v));
            slider->blockSignals(was);
        }
        emit valueChanged(v);
    });
    connect(spin, &ZorpaSpinBoxDbl::finalizedValue, this, [this](double v) { emit finalizedValue(v); });
    connect(spin, &ZorpaSpinBoxDbl::showPopup, this, &PopupSliderDbl::openPopup);
}

PopupSliderDbl::~PopupSliderDbl() = default;

QString PopupSliderDbl::prefix() const { return PS_GET(prefix(), QString()); }
void PopupSliderDbl::setPrefix(const QString& p)
{
    if (spin)
        spin->setPrefix(p);
}
QString PopupSliderDbl::suffix() const { return PS_GET(suffix(), QString()).mid(1); }
void PopupSliderDbl::setSuffix(const QString& s)
{
    if (spin)
        spin->setSuffix(QLatin1Char(' ') + s);
}
QString PopupSliderDbl::cleanText() const { return PS_GET(cleanText(), QString()); }
int PopupSliderDbl::decimals() const { return PS_GET(decimals(), 2); }
void PopupSliderDbl::setDecimals(int d)
{
    if (spin)
        spin->setDecimals(d);
}
double PopupSliderDbl::minimum() const { return PS_GET(minimum(), 0.0); }
void PopupSliderDbl::setMinimum(double m)
{
    if (spin)
        spin->setMinimum(m);
}
double PopupSliderDbl::maximum() const { return PS_GET(maximum(), 99.99); }
void PopupSliderDbl::setMaximum(double m)
{
    if (spin)
        spin->setMaximum(m);
}
double PopupSliderDbl::singleStep() const { return PS_GET(singleStep(), 1.0); }
void PopupSliderDbl::setSingleStep(double s)
{
    if (spin)
        spin->setSingleStep(s);
}
#undef PS_GET

int PopupSliderDbl::positionOf(double v) const
{
    const double step = std::pow(10.0, -decimals());
    return ClampToInt(std::floor((v - minimum()) / step + 0.5));
}

double PopupSliderDbl::valueOf(int position) const { return minimum() + position * std::pow(10.0, -decimals()); }

void PopupSliderDbl::setValue(double v)
{
    if (spin) {
        const bool was = spin->blockSignals(true);
        spin->setValue(v);
        spin->blockSignals(was);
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

void PopupSliderDbl::openPopup()
{
    if (popup_)
        return;
    GeneralSlider* s = nullptr;
    popup_ = MakeSliderPopup(this, s);
    slider = s;
    slider->setRange(0, std::max(0, positionOf(maximum())));
    slider->setValue(positionOf(value_));
    valueAtOpen = value_;
    connect(slider, &QSlider::valueChanged, this, [this](int p) {
        const double before = value_;
        setValue(valueOf(p));
        if (!(value_ == before))
            emit valueChanged(value_);
    });
    connect(popup_, &PopupDialog::finished, this, [this](int r) {
        const bool accepted = r == 1;
        if (!accepted) {
            setValue(valueAtOpen);
            emit valueChanged(value_);
        } else {
            emit finalizedValue(value_);
        }
        emit endPopup(accepted);
        if (popup_)
            popup_->deleteLater();
    });
    emit beginPopup();
    popup_->ShowAt(mapToGlobal(QPoint(0, height())));
}

// ---------------------------------------------------------------- layout

ScrolledHBoxLayout::ScrolledHBoxLayout(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    QWidget* host = parent;
    first = new QToolButton(host);
    second = new QToolButton(host);
    first->setArrowType(Qt::LeftArrow);
    second->setArrowType(Qt::RightArrow);
    for (QToolButton* b : {first, second}) {
        b->setProperty("LayoutScrollButtons", true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(true);
        b->hide();
        connect(b, &QToolButton::clicked, this, &ScrolledHBoxLayout::OnScrollClicked);
    }
}

ScrolledHBoxLayout::~ScrolledHBoxLayout()
{
    for (QLayoutItem* item : items)
        delete item;
}

void ScrolledHBoxLayout::addItem(QLayoutItem* item) { items.push_back(item); }

QLayoutItem* ScrolledHBoxLayout::itemAt(int index) const
{
    return index >= 0 && size_t(index) < items.size() ? items[size_t(index)] : nullptr;
}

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
    for (QLayoutItem* item : items)
        if (QWidget* w = item->widget())
            clip(w);
    first->setGeometry(rect.left(), rect.top(), 16, rect.height());
    second->setGeometry(rect.right() - 15, rect.top(), 16, rect.height());
    showButtons();
}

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
    if (first->isVisible())
        first->raise();
    if (second->isVisible())
        second->raise();
}

void ScrolledHBoxLayout::OnScrollClicked()
{
    const bool fromFirst = sender() == first;
    int step = fromFirst ? kScrollStep : -kScrollStep;
    if (fromFirst) {
        if (offsetFirst >= kScrollStep) {
            offsetFirst -= kScrollStep;
        } else {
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
        offsetFirst -= step;
    }
    showButtons();
    // Every item (the buttons carry "LayoutScrollButtons" and are no items)
    // moves by the step: the layout pass places them from the offsets and
    // clips them to the layout's rectangle.
    setGeometry(area);
}

} // namespace Zorpa::GUI
