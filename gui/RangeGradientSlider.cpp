/*
 * Draws a gradient strip with draggable handles and turns mouse movement into stop positions from
 * 0 to 1. A press chooses the active stop and remembers where it started, moves and the release
 * pass through moveStop, which applies the order and pair rules, and the release ends the drag and
 * commits. Reports made during a drag are either sent at once or left in pending for the timer,
 * and the release flushes what is left. The per-stop vectors share one index, while zOrder lists
 * those indices from the topmost handle down. Painting caches one image per handle, so code that
 * changes a handle's look has to clear its image.
 */
#include "gui/RangeGradientSlider.h"

#include "core/MathHelpers.h"
#include "gui/styles/UiScale.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>

namespace Zorpa::GUI {

namespace {

// Set while any slider emits a throttled report, so that one report never
// nests inside another slider's.
bool g_reporting = false;

// The tolerance keeps float rounding from counting as a move or as a split pair.
bool Near(float a, float b) { return std::fabs(a - b) <= 1e-6f; }

} // namespace

RangeGradientSlider::RangeGradientSlider(QWidget* parent) : QWidget(parent)
{
    // With tracking on, moves arrive without a button held, which lets mouseMoveEvent notice a
    // drag whose release never came.
    setMouseTracking(true);
    setStops({0.0f});
}

RangeGradientSlider::~RangeGradientSlider()
{
    if (timerId)
        killTimer(timerId);
}

int RangeGradientSlider::margin() const { return RoundHalfAwayToInt(4.0 * Style::CurrentStyleScale()); }

int RangeGradientSlider::handleHeight() const { return RoundHalfAwayToInt(8.0 * Style::CurrentStyleScale()); }

// With a width of 109 and a margin of 4 the strip width is 109 - 1 - 8 = 100, so a stop at 0.5 has
// its tip at 4 + 50 = 54.
int RangeGradientSlider::tipX(int index) const
{
    return margin() + RoundHalfAwayToInt(double(stripWidth()) * positions[size_t(index)]);
}

void RangeGradientSlider::setStops(const std::vector<float>& stops)
{
    // The per-stop containers are resized together because they are indexed by the same stop
    // number without further checks.
    const size_t n = stops.size();
    positions.resize(n);
    zOrder.resize(n);
    fillColors.resize(n);
    outlineColors.resize(n);
    lastEmitted.resize(n);
    handleImages.resize(n);
    locked.resize(int(n));
    for (size_t i = 0; i < n; ++i) {
        zOrder[i] = float(i);
        // Recording the new positions as already emitted keeps emitPending from announcing values
        // that were set from code.
        positions[i] = lastEmitted[i] = stops[i];
        locked.clearBit(int(i));
        fillColors[i] = Qt::white;
        outlineColors[i] = Qt::black;
    }
    update();
}

void RangeGradientSlider::setStopColors(int index, const QColor& fill, const QColor& outline)
{
    if (index < 0 || index >= stopCount())
        return;
    fillColors[size_t(index)] = fill;
    outlineColors[size_t(index)] = outline;
    handleImages[size_t(index)] = QImage();
    update();
}

void RangeGradientSlider::setGradientColors(const QColor& left, const QColor& right)
{
    if (left == leftColor && right == rightColor)
        return;
    leftColor = left;
    rightColor = right;
    // No real strip has this width, so the next paint rebuilds the gradient brush.
    gradientWidth = -1;
    update();
}

void RangeGradientSlider::setPaired(bool on)
{
    if (on == paired)
        return;
    paired = on;
    for (QImage& img : handleImages)
        img = QImage();
    update();
}

void RangeGradientSlider::setFreeOrder(bool on)
{
    if (on == freeOrder)
        return;
    freeOrder = on;
    for (QImage& img : handleImages)
        img = QImage();
    // Ordered mode limits a stop by its neighbours' positions, so they must ascend again. Only the
    // positions are sorted; colours and locks stay with their index.
    if (!on)
        std::sort(positions.begin(), positions.end());
    update();
}

void RangeGradientSlider::setLocked(int index, bool on)
{
    // The lock is looked at when a press picks a handle; moveStop does not consult it.
    if (index >= 0 && index < locked.size())
        locked.setBit(index, on);
}

bool RangeGradientSlider::isStopAt(int index, float position) const
{
    // A negative index asks whether any stop lies at the position.
    if (index < 0 && position >= 0.0f) {
        for (float p : positions)
            if (Near(p, position))
                return true;
        return false;
    }
    if (index >= stopCount())
        return false;
    // With a valid index, a negative position asks only whether that stop exists.
    if (position < 0.0f)
        return true;
    return Near(positions[size_t(index)], position);
}

int RangeGradientSlider::partnerOf(int a) const
{
    if (!paired)
        return -1;
    // Pairs are 0 and 1, 2 and 3, and so on, the even one being the start. With three stops, stop
    // 2 would belong to 3, which does not exist, so it has no partner.
    const int d = (a % 2) ? a - 1 : a + 1;
    return d >= 0 && d < stopCount() ? d : -1;
}

void RangeGradientSlider::moveStop(int a, float x, bool ctrl)
{
    if (a < 0 || a >= stopCount())
        return;
    x = std::clamp(x, 0.0f, 1.0f);
    if (isStopAt(a, x))
        return;
    const int n = stopCount();
    const int d = partnerOf(a);
    if (!freeOrder) {
        // The limits are the nearest stops outside the pair, since a partner may be pushed. With
        // stops 0.1, 0.2, 0.6 and 0.8, stop 2 can move from 0.2 up to 1; at 0.9 it takes stop 3
        // along to 0.9.
        float e = 0.0f, f = 1.0f;
        if (d < 0) {
            if (a - 1 >= 0)
                e = positions[size_t(a - 1)];
            if (a + 1 < n)
                f = positions[size_t(a + 1)];
        } else if (a % 2) {
            if (a - 2 >= 0)
                e = positions[size_t(a - 2)];
            if (a + 1 < n)
                f = positions[size_t(a + 1)];
        } else {
            if (a - 1 >= 0)
                e = positions[size_t(a - 1)];
            if (a + 2 < n)
                f = positions[size_t(a + 2)];
        }
        // setStops accepts positions in any order, and std::clamp is undefined when the lower
        // bound exceeds the upper one; the max rules that out.
        x = std::clamp(x, e, std::max(e, f));
        if (isStopAt(a, x))
            return;
        if (d >= 0 && !isStopAt(d, x)) {
            const float g = positions[size_t(d)];
            const bool coincided = Near(positions[size_t(a)], g);
            const bool end = a % 2; // an end handle (odd) must stay above its start
            const bool crosses = x == g || (end ? x < g : x > g);
            if (crosses) {
                if (coincided && canSwap && ctrl && partner >= 0) {
                    std::swap(active, partner);
                    std::swap(activeStart, partnerStart);
                } else {
                    positions[size_t(d)] = x;
                }
            } else if (coincided && !ctrl) {
                positions[size_t(d)] = x;
            }
            const bool nowCoincide = Near(x, positions[size_t(d)]);
            // A joined pair is drawn as one whole handle and a split one as two halves, so both
            // images are redone when that changes.
            if (nowCoincide != coincided) {
                handleImages[size_t(a)] = QImage();
                handleImages[size_t(d)] = QImage();
            }
            canSwap = false;
        }
    }
    positions[size_t(a)] = x;
    update();
    // While signals are blocked the position counts as already reported, so a later flush does not
    // announce it.
    if (signalsBlocked()) {
        lastEmitted[size_t(a)] = x;
    } else if (deferred && dragging) {
        // Each effective move restarts the count, so a report waits for 8 ticks of 32 ms, about
        // 256 ms, without another move. The timer itself keeps running until the release.
        pending = a;
        ticks = 0;
        if (!timerId)
            timerId = startTimer(32, Qt::CoarseTimer);
    } else {
        // Only the moved stop is named; a partner that was pushed along gets no signal of its own.
        emit valueChanged(a, x);
    }
}

void RangeGradientSlider::emitPending()
{
    if (pending < 0 || pending >= stopCount())
        return;
    const float p = positions[size_t(pending)];
    // A stop that has returned to its last reported position causes no report.
    if (p == lastEmitted[size_t(pending)])
        return;
    g_reporting = true;
    emit valueChanged(pending, p);
    emit defferedValueChanged();
    g_reporting = false;
    lastEmitted[size_t(pending)] = p;
}

void RangeGradientSlider::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timerId) {
        QWidget::timerEvent(event);
        return;
    }
    if (++ticks < 8)
        return;
    ticks = 0;
    // The count has already been reset and pending is kept, so a blocked report is tried again 8
    // ticks later.
    if (g_reporting)
        return;
    emitPending();
}

void RangeGradientSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || stopCount() == 0 || active >= 0)
        return;
    active = partner = -1;
    grabOffset = 0;
    canSwap = false;
    const int M = margin();
    const int W = stripWidth();
    if (W < 0 || height() - 1 - M < 1)
        return;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // Strip coordinates start behind the margin; clamping makes a press in the margin count as one
    // at the strip's end.
    const int m = std::clamp(event->pos().x() - M, 0, W);
    const std::vector<float> order = zOrder;
    // The front of zOrder is the topmost handle, so the one seen on top wins where handles
    // overlap.
    for (float z : order) {
        const int t = int(z);
        if (locked.testBit(t))
            continue;
        const int A = RoundHalfAwayToInt(double(W) * positions[size_t(t)]);
        const int u = partnerOf(t);
        if (u >= 0) {
            const int F = RoundHalfAwayToInt(double(W) * positions[size_t(u)]);
            // A split pair, or a joined one pressed with Ctrl, is hit by halves: starts extend
            // left and ends right. With a margin of 4, a start at 30 takes 25 to 30 and an end at
            // 60 takes 60 to 65.
            if (ctrl || A != F) {
                auto half = [M](int idx, int at) {
                    return (idx % 2) ? std::make_pair(at, at + M + 1) : std::make_pair(at - M - 1, at);
                };
                const auto ht = half(t, A), hu = half(u, F);
                if (m >= ht.first && m <= ht.second) {
                    active = t;
                    partner = u;
                } else if (m >= hu.first && m <= hu.second) {
                    active = u;
                    partner = t;
                } else {
                    continue;
                }
                break;
            }
        }
        // A whole handle is hit on both sides. For a joined pair partner stays -1, and moveStop
        // carries the other stop along.
        if (m >= A - M - 1 && m <= A + M + 1) {
            active = t;
            partner = -1;
            break;
        }
    }
    if (active < 0)
        return;
    // Stacked handles at an edge can always be pulled inward.
    if (paired) {
        // With stops 0, 0, 0 and 0.7, a hit on stop 1 goes to stop 2 instead: stop 1 cannot rise
        // past stop 2, while stop 2 has room above it.
        const float pa = positions[size_t(active)];
        if ((active % 2) && Near(pa, 0.0f) && active + 1 < stopCount() && positions[size_t(active + 1)] == pa &&
            !locked.testBit(active + 1)) {
            active = active + 1;
            partner = partnerOf(active);
        } else if (!(active % 2) && partner >= 0 && Near(positions[size_t(partner)], 1.0f) && active - 1 >= 0 &&
                   positions[size_t(active - 1)] == positions[size_t(partner)] && !locked.testBit(active - 1)) {
            active = active - 1;
            partner = -1;
        }
    }
    activeStart = positions[size_t(active)];
    partnerStart = partner >= 0 ? positions[size_t(partner)] : 0.0f;
    // Keeps the handle from jumping to the pointer. With strip width 100, margin 4 and a stop at
    // 0.5, a press at x 57 gives 50 - 53 = -3; dragging to 67 then yields (-3 + 67 - 4) / 100 =
    // 0.6.
    grabOffset = RoundHalfAwayToInt(double(W) * activeStart) - m;
    pressX = event->pos().x();
    dragging = true;
    canSwap = partnerOf(active) >= 0;
    // The grabbed handle goes to the front, followed by its partner, and the others keep their
    // relative order.
    std::vector<float> reordered{float(active)};
    if (partner >= 0)
        reordered.push_back(float(partner));
    for (float z : zOrder)
        if (int(z) != active && int(z) != partner)
            reordered.push_back(z);
    if (reordered != zOrder) {
        zOrder = reordered;
        update();
    }
}

void RangeGradientSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging || active < 0)
        return;
    if (!(event->buttons() & Qt::LeftButton)) {
        release(event->pos());
        return;
    }
    const int W = stripWidth();
    // dragPosition divides by the strip width.
    if (W <= 0)
        return;
    moveStop(active, dragPosition(event->pos().x()), event->modifiers() & Qt::ControlModifier);
}

float RangeGradientSlider::dragPosition(int x) const
{
    // Back at the press column the stop returns to its start position, not
    // to the pixel-rounded one, so a drag that ends where it began changes
    // nothing.
    if (x == pressX)
        return activeStart;
    return float(grabOffset + x - margin()) / float(stripWidth());
}

void RangeGradientSlider::release(const QPoint& pos)
{
    // Cleared first, so that a last move is emitted at once and not left to the timer that is
    // stopped below.
    dragging = false;
    const int W = stripWidth();
    if (active >= 0 && W > 0)
        moveStop(active, dragPosition(pos.x()), false);
    if (timerId) {
        killTimer(timerId);
        timerId = 0;
    }
    // Flushed before valueCommit, so listeners have the final position when the commit arrives.
    emitPending();
    pending = -1;
    // Compared with the positions at the press, so a drag that ends where it began commits
    // nothing.
    const bool moved =
        active >= 0 && (!isStopAt(active, activeStart) || (partner >= 0 && !isStopAt(partner, partnerStart)));
    if (moved)
        emit valueCommit();
    active = partner = -1;
}

void RangeGradientSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && dragging)
        release(event->pos());
}

void RangeGradientSlider::paintEvent(QPaintEvent*)
{
    const int M = margin();
    const int H = handleHeight();
    const int W = stripWidth();
    const int w = width(), h = height();
    if (W < 0 || h - 1 - M < 1)
        return;
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::Midlight), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(QPoint(M - 1, 0), QPoint(w - 1 - M, h - 1 - M)));
    if (gradientWidth != W + 1) {
        QLinearGradient g(0, 0, W + 1, 0);
        g.setColorAt(0, leftColor);
        g.setColorAt(1, rightColor);
        gradientBrush = QBrush(g);
        gradientWidth = W + 1;
    }
    p.fillRect(QRect(QPoint(M, 1), QPoint(w - 1 - M, h - 1 - M)), gradientBrush);

    const QSize size(2 * M + 1, H);
    for (int i = 0; i < stopCount(); ++i) {
        QImage& img = handleImages[size_t(i)];
        // The size follows the style scale, so a changed scale redraws the images without an
        // explicit reset.
        if (!img.isNull() && img.size() == size)
            continue;
        const int d = partnerOf(i);
        const bool coincide = d >= 0 && Near(positions[size_t(i)], positions[size_t(d)]);
        // Equal neighbours share one image; copying a QImage shares its pixels.
        if (!paired && i > 0 && fillColors[size_t(i)] == fillColors[size_t(i - 1)] &&
            outlineColors[size_t(i)] == outlineColors[size_t(i - 1)] && !handleImages[size_t(i - 1)].isNull() &&
            handleImages[size_t(i - 1)].size() == size) {
            img = handleImages[size_t(i - 1)];
            continue;
        }
        bool left = true, right = true;
        if (paired && d >= 0) {
            if (i % 2) { // end handle
                // The start handle is drawn whole for both, so the end handle keeps a null image,
                // which the drawing loop skips.
                if (coincide) {
                    img = QImage();
                    continue;
                }
                left = false;
            } else if (!coincide) {
                right = false;
            }
        }
        img = QImage(size, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter hp(&img);
        hp.setPen(outlineColors[size_t(i)]);
        hp.setBrush(fillColors[size_t(i)]);
        if (left)
            hp.drawPolygon(QPolygon({QPoint(M, 0), QPoint(0, M), QPoint(0, H - 1), QPoint(M, H - 1)}));
        if (right)
            hp.drawPolygon(QPolygon({QPoint(M, 0), QPoint(M, H - 1), QPoint(2 * M, H - 1), QPoint(2 * M, M)}));
        if (paired && left && right) {
            const int s3 = RoundHalfAwayToInt(3.0 * Style::CurrentStyleScale());
            hp.drawLine(QPoint(M, H - s3 - 1), QPoint(M, H - 1));
        }
    }
    // Painted from the back of zOrder, so that its front ends up on top, matching the hit test.
    for (auto it = zOrder.rbegin(); it != zOrder.rend(); ++it) {
        const int i = int(*it);
        const QImage& img = handleImages[size_t(i)];
        if (img.isNull())
            continue;
        // The tip is column M of the image, so leaving the margin out here puts it exactly at
        // tipX.
        p.drawImage(QPoint(RoundHalfAwayToInt(double(W) * positions[size_t(i)]), h - H), img);
    }
}

} // namespace Zorpa::GUI
