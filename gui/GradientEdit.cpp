/*
 * Edits the stops of a gradient by mouse. HitTest sorts the pointer position into a state for
 * hover_ and, when it meets a marker, notes that stop in current_; the press, move, release and
 * popup handlers then act on these two. Inserting or moving a stop can change its index, so
 * current_ has to take the index the gradient's methods return. A stop pulled off the strip waits
 * in held_ with current_ at -1. The stop panel edits a copy, which goes in when the popup opens
 * and comes back through OnContextChanged.
 */
#include "gui/GradientEdit.h"

#include "document/analysis/GradientColor.h"
#include "gui/ColorDisplay.h"
#include "gui/GradientPreview.h"
#include "gui/GradientStopPanel.h"
#include "gui/PopupDialog.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/UiScale.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace Zorpa::GUI {

using Document::GradientData;

GradientEdit::GradientEdit(QWidget* parent) : QWidget(parent)
{
    held_.color = Document::GradientColor::Make(Document::GradientColor::kRgb);
    setMouseTracking(true);
    panel_ = new GradientContextUI(nullptr);
    connect(panel_, &GradientContextUI::ParamsChanged, this, &GradientEdit::OnContextChanged);
}

GradientEdit::~GradientEdit()
{
    // The panel has no parent until the first popup takes it in; from then on the popup deletes
    // it.
    if (panel_ && !panel_->parent())
        delete panel_;
}

int GradientEdit::radius() const { return int(std::lround(6.0 * Style::CurrentStyleScale())); }

void GradientEdit::setGradient(const GradientData& gradient)
{
    gradient_.points = gradient.points;
    gradient_.smooth = gradient.smooth;
    update();
}

QPoint GradientEdit::markerCentre(int index) const
{
    const int r = radius();
    const float span = float(width() - 1 - 2 * r);
    // Width 113 and radius 6 leave a span of 100, so a stop at 0.5 sits at x = 56. The mouse
    // handlers use the inverse of this.
    return QPoint(int(span * gradient_.points[size_t(index)].position + float(r)), height() - r - 3);
}

// Changes current_ and currentX_, but only on a marker hit; elsewhere they keep their last values.
// Where markers overlap, the lowest index wins.
int GradientEdit::HitTest(int x, int y)
{
    const int r = radius();
    const int h = height();
    const int y0 = h - r - 3;
    for (int i = 0; i < int(gradient_.points.size()); ++i) {
        const int hx = markerCentre(i).x();
        // Strictly inside: with radius 6, an offset of (3, 5) hits since 34 < 36, while (6, 0)
        // misses.
        if ((hx - x) * (hx - x) + (y0 - y) * (y0 - y) < r * r) {
            current_ = i;
            currentX_ = hx;
            if (i == 0)
                return HitFirstStop;
            if (i == int(gradient_.points.size()) - 1)
                return HitLastStop;
            return HitMiddleStop;
        }
    }
    if (h - 2 * r - 3 <= y && y < h - 3)
        return HitBand;
    return HitNone;
}

bool GradientEdit::popupVisible() const { return popup_ && popup_->isVisible(); }

void GradientEdit::UpdateCursor()
{
    if (hover_ == HitBand)
        setCursor(Qt::PointingHandCursor);
    else
        setCursor(Qt::ArrowCursor);
}

void GradientEdit::mousePressEvent(QMouseEvent* event)
{
    // A hit test now could move current_ away from the stop the open panel is editing, and
    // OnContextChanged would write to the wrong one.
    if (popupVisible())
        return;
    const int x = event->pos().x(), y = event->pos().y();
    if (event->button() == Qt::LeftButton) {
        pressed_ = 1;
        hover_ = HitTest(x, y);
        if (hover_ == HitBand) {
            const int r = radius();
            const float p = float(x - r) / float(width() - 1 - 2 * r);
            if (p > 0.01f && p < 0.99f) {
                current_ = gradient_.InsertPoint(p);
                currentX_ = x;
                // Treated as a middle stop at once, so the same press can go on into a drag.
                hover_ = HitMiddleStop;
                update();
            }
        }
        // Keeps the marker from jumping to the pointer: centre 56 pressed at 59 gives -3, so the
        // pointer at 69 puts the centre at 66.
        dragOffset_ = currentX_ - x;
        event->accept();
        return;
    }
    if (event->button() == Qt::RightButton && !pressed_) {
        hover_ = HitTest(x, y);
        if (hover_ >= HitFirstStop)
            OpenStopPopup(current_);
    }
    QWidget::mousePressEvent(event);
}

void GradientEdit::mouseMoveEvent(QMouseEvent* event)
{
    if (popupVisible())
        return;
    const int x = event->pos().x(), y = event->pos().y();
    if (!pressed_) {
        hover_ = HitTest(x, y);
        UpdateCursor();
        event->ignore();
        return;
    }
    if (hover_ == HitMiddleStop) {
        const int r = radius();
        const float p = float(dragOffset_ + x - r) / float(width() - 1 - 2 * r);
        const bool outside = p < 0.01f || p > 0.99f || y < 0 || y >= height();
        // During a drag, -1 means the stop is off the strip. If the button is released then, it
        // stays removed and dataChanged still goes out.
        if (current_ == -1) {
            if (!outside) {
                held_.position = p;
                current_ = gradient_.AddPoint(held_);
            }
        } else if (outside) {
            held_ = gradient_.points[size_t(current_)];
            gradient_.RemovePoint(current_);
            current_ = -1;
        } else if (gradient_.points[size_t(current_)].position != p) {
            gradient_.points[size_t(current_)].position = p;
            current_ = gradient_.SortPoint(current_);
        }
        update();
    }
    event->ignore();
}

void GradientEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        pressed_ = 0;
        if (hover_ == HitMiddleStop)
            emit dataChanged();
    }
    event->ignore();
}

void GradientEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (popupVisible())
        return;
    if (!pressed_) {
        hover_ = HitTest(event->pos().x(), event->pos().y());
        if (hover_ >= HitFirstStop) {
            OpenStopPopup(current_);
            return;
        }
    }
    QWidget::mouseDoubleClickEvent(event);
}

void GradientEdit::enterEvent(QEvent* event)
{
    UpdateCursor();
    QWidget::enterEvent(event);
}

void GradientEdit::OpenStopPopup(int index)
{
    if (index < 0 || index >= int(gradient_.points.size()) || !panel_)
        return;
    const bool end = index == 0 || index == int(gradient_.points.size()) - 1;
    panel_->stop = gradient_.points[size_t(index)];
    panel_->endStop = end;
    panel_->UpdateControls();
    if (!popup_) {
        popup_ = new PopupDialog(this, 1);
        auto* layout = new QVBoxLayout(popup_);
        if (Style::IsModernStyle())
            layout->setContentsMargins(3, 3, 7, 7);
        else
            layout->setContentsMargins(2, 2, 2, 2);
        layout->setSpacing(2);
        panel_->setParent(popup_);
        layout->addWidget(panel_);
        connect(popup_, &PopupDialog::finished, this, &GradientEdit::StopPopupForm);
    }
    popup_->ShowAt(QCursor::pos() - QPoint(2, 2));
    emit EyedropperEnabled(true, current_);
}

void GradientEdit::StopPopupForm(int)
{
    if (popup_)
        emit EyedropperEnabled(false, 0);
}

void GradientEdit::OnContextChanged()
{
    if (current_ < 0 || current_ >= int(gradient_.points.size()) || !panel_)
        return;
    gradient_.points[size_t(current_)] = panel_->stop;
    // The panel's copy replaces the whole stop, position included, so the order has to be
    // restored.
    current_ = gradient_.SortPoint(current_);
    update();
    emit dataChanged();
}

void GradientEdit::paintEvent(QPaintEvent*)
{
    const int r = radius();
    const int w = width(), h = height();
    QPainter p(this);
    PaintGradientPreview(p, this, gradient_, QRect(QPoint(r + 1, 1), QPoint(w - r - 2, h - 2)), isEnabled());
    p.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabled();
    for (const GradientData::Point& stop : gradient_.points) {
        const QPointF c((w - 2 * r - 2) * double(stop.position) + r + 1, h - r - 3);
        p.setPen(Qt::white);
        p.setBrush(Qt::NoBrush);
        // The white ring is one pixel wider than the marker, so a dark stop stands out on a dark
        // gradient.
        p.drawEllipse(c, r + 1, r + 1);
        QColor fill = stop.color.ToQColor();
        if (!enabled) {
            // The weights add up to 32, and 0.8 and 51 map grey 0 to 255 onto 51 to 255, which
            // keeps disabled markers light.
            const int k = int(double((fill.red() * 11 + fill.green() * 16 + fill.blue() * 5) / 32) * 0.8) + 51;
            fill = QColor(k, k, k, fill.alpha());
        }
        p.setPen(enabled ? QColor(Qt::black) : QColor(Qt::darkGray));
        p.setBrush(fill);
        p.drawEllipse(c, r, r);
    }
}

} // namespace Zorpa::GUI
