// The parameter rows' slider: see GeneralSlider.h.
#include "gui/GeneralSlider.h"

#include "gui/DisplayColors.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/UiScale.h"
#include "gui/styles/ZorpaStyle.h"

#include <QEvent>
#include <QPainter>
#include <QLinearGradient>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace Zorpa::GUI {

GeneralSlider::GeneralSlider(QWidget* parent) : QSlider(parent)
{
    // A virtual call in a constructor stays in this class, so ColorSliderNew asks again from its
    // own constructor.
    GeneralSlider::askHalfHandle();
    setMouseTracking(true);
    // With tracking off, mouseMoveEvent holds finalizedValue back until the release; valueChanged
    // still follows each change made by setValue.
    setTracking(false);
    // Connected first, so owners connecting valueChanged later see
    // finalizedValue of a non-drag change before its valueChanged.
    connect(this, &QSlider::valueChanged, this, &GeneralSlider::OnValueChanged);
}

GeneralSlider::~GeneralSlider() = default;

void GeneralSlider::askHalfHandle()
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    halfHandle = style()->pixelMetric(QStyle::PM_SliderLength, &opt, this) / 2;
}

void GeneralSlider::OnValueChanged(int)
{
    // During a drag the release emits the signal instead.
    if (!pressed)
        emit finalizedValue(value());
}

void GeneralSlider::OnReleasedValue()
{
    if (!pressed)
        emit finalizedValue(value());
}

// Inverse of the handle's placement: its centre runs from halfHandle to the far end less
// halfHandle. Width 211, halfHandle 5 and range 0 to 100 leave a travel of 200, so x = 105 gives
// 50, and x = 3 gives -1, limited to 0.
int GeneralSlider::valueAtPixel(const QPoint& pos) const
{
    const bool horizontal = orientation() == Qt::Horizontal;
    const bool inverted = invertedAppearance();
    int p = 0;
    if (horizontal)
        p = inverted ? (width() - 1) - pos.x() : pos.x();
    else
        p = inverted ? pos.y() : (height() - 1) - pos.y(); // minimum at the bottom
    const int length = (horizontal ? width() : height()) - 1;
    const double travel = double(length) - 2.0 * halfHandle;
    // A slider shorter than its handle has no travel: every point is the minimum.
    if (travel <= 0)
        return minimum();
    // The range is taken in double because maximum() - minimum() can overflow an int.
    double v = minimum() + (double(p) - halfHandle) * (double(maximum()) - minimum()) / travel;
    // Limit before rounding: the point may lie far outside the groove.
    v = std::clamp(v, double(minimum()), double(maximum()));
    return qRound(v);
}

void GeneralSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    // Set before setValue, which calls OnValueChanged at once: otherwise a press would already
    // count as a finished change.
    pressed = true;
    hovered = false;
    setValue(valueAtPixel(event->pos()));
    update();
}

void GeneralSlider::keyPressEvent(QKeyEvent* event)
{
    // Restoring the previous value, not false, keeps the flag right when a slot called from here
    // leads to another key press.
    const bool outer = keyStep;
    keyStep = true;
    QSlider::keyPressEvent(event);
    keyStep = outer;
}

void GeneralSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (pressed) {
        if (event->buttons() & Qt::LeftButton) {
            setValue(valueAtPixel(event->pos()));
            if (hasTracking())
                emit finalizedValue(value());
            update();
        } else {
            // The release went elsewhere (outside the window): end the drag here.
            QMouseEvent release(QEvent::MouseButtonRelease, event->localPos(), event->windowPos(), event->screenPos(),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            // The synthetic event names the left button, so it passes the test in
            // mouseReleaseEvent and takes the normal path, finalizedValue included.
            mouseReleaseEvent(&release);
        }
        return;
    }
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
    const bool over = handle.contains(event->pos());
    if (over != hovered) {
        hovered = over;
        update();
    }
}

void GeneralSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed) {
        event->ignore();
        return;
    }
    event->accept();
    // While pressed is still set, OnValueChanged keeps quiet, so the emit below is the only
    // finalizedValue of the release. It comes even if the value is where it was before the drag.
    setValue(valueAtPixel(event->pos()));
    pressed = false;
    hovered = true;
    emit finalizedValue(value());
    update();
}

void GeneralSlider::resizeEvent(QResizeEvent* event)
{
    QSlider::resizeEvent(event);
    // The gradient is stored in widget pixels, so a new size needs new end points.
    updateBrush();
}

void GeneralSlider::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange) {
        askHalfHandle();
        update();
    }
    QSlider::changeEvent(event);
}

void GeneralSlider::setColors(const std::vector<QColor>& colors)
{
    colors_ = colors;
    updateBrush();
    update();
}

void GeneralSlider::setDisplayColors(const std::vector<QColor>& colors)
{
    colors_ = colors;
    // Converts the copy in place; the caller's vector keeps its colours, while colors() returns
    // the converted ones.
    ToDisplayColors(colors_, this);
    updateBrush();
    update();
}

void GeneralSlider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    Style::StyleOptionGeneralSlider option;
    initStyleOption(&option);
    option.version = 2; // initStyleOption resets it; the style reads the brush from version 2 on
    option.grooveBrush = brush;
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    if (tickPosition() != NoTicks)
        option.subControls |= QStyle::SC_SliderTickmarks;
    option.activeSubControls = (pressed || hovered) ? QStyle::SC_SliderHandle : QStyle::SC_None;
    if (pressed)
        option.state |= QStyle::State_Sunken;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &p, this);
}

void GeneralSlider::updateBrush()
{
    if (colors_.empty()) {
        brush = QBrush(Qt::transparent);
        return;
    }
    const bool horizontal = orientation() == Qt::Horizontal;
    const int length = horizontal ? width() : height();
    // The gradient runs between the handle's outer centre positions, so the first and last colours
    // lie under the handle at the ends of the range: width 210 and halfHandle 5 give 5 to 205. The
    // vertical case starts at the bottom.
    double start = halfHandle;
    double end = length - halfHandle;
    if (invertedAppearance())
        std::swap(start, end);
    QLinearGradient gradient = horizontal ? QLinearGradient(start, 0, end, 0) : QLinearGradient(0, end, 0, start);
    const size_t n = colors_.size();
    gradient.setColorAt(0, colors_[0]);
    // Three colours land at 0, 0.5 and 1. A single colour is set at both ends, apart from the
    // loop's division by n - 1.
    if (n == 1)
        gradient.setColorAt(1, colors_[0]);
    else
        for (size_t i = 1; i < n; ++i)
            gradient.setColorAt(double(i) / double(n - 1), colors_[i]);
    brush = QBrush(gradient);
}

ColorSliderNew::ColorSliderNew(QWidget* parent) : GeneralSlider(parent) { ColorSliderNew::askHalfHandle(); }

ColorSliderNew::~ColorSliderNew() = default;

void ColorSliderNew::askHalfHandle() { setHalfHandle(int(Style::CurrentStyleScale() * 5)); }

// Counted from the minimum's end over the travel between the outer handle positions: width 211,
// half length 5 and range 0 to 100 put value 25 at 50. An empty range returns 0 before the
// division by it.
int ColorSliderNew::handleOffset() const
{
    const int h = halfHandleLength();
    const int L = (orientation() == Qt::Horizontal ? width() - 1 : height() - 1) - 2 * h;
    if (L < 0 || maximum() <= minimum())
        return 0;
    return qRound(double(value() - minimum()) * L / double(maximum() - minimum()));
}

void ColorSliderNew::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    Style::StyleOptionColorSlider option;
    option.initFrom(this);
    option.grooveBrush = grooveBrush();
    option.handleOffset = handleOffset();
    option.halfHandle = halfHandleLength();
    Style::DrawOwnComplexControl(style(), Style::CC_ColorSlider, &option, &p, this);
}

} // namespace Zorpa::GUI
