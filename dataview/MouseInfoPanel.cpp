/*
 * Places a small tool window beside the pointer, holds one replaceable widget in it and paints its
 * themed background. SetContent fills the window, and MoveNear then brings it to the pointer and
 * shows it. PlacePanel gathers the global point, the screen area and the size and hands them to
 * PlaceGlobal, which works on its arguments only. The model may be null; fixed units and
 * resolution are returned then.
 */
#include "dataview/MouseInfoPanel.h"

#include "dataview/Guidelines.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/StyleSelection.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QPainter>
#include <QScreen>
#include <QStyleOption>
#include <QVBoxLayout>

namespace Zorpa::DataView {

MouseInfoPanel::MouseInfoPanel(QWidget* window, Guidelines* model)
    : QWidget(window, Qt::Tool | Qt::FramelessWindowHint), model_(model), layout_(new QVBoxLayout)
{
    if (Style::IsModernStyle()) {
        setAttribute(Qt::WA_TranslucentBackground);
        setAutoFillBackground(false);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout_->setContentsMargins(3, 3, 7, 7);
    layout_->setSpacing(2);
    setLayout(layout_);
    setFocusProxy(window);
}

MouseInfoPanel::~MouseInfoPanel() = default;

QWidget* MouseInfoPanel::GetContent() const
{
    QLayoutItem* item = layout_->count() > 0 ? layout_->itemAt(0) : nullptr;
    return item ? item->widget() : nullptr;
}

void MouseInfoPanel::SetContent(QWidget* content)
{
    if (layout_->count() > 0) {
        // The old widget is hidden at once because it lives on until the event loop deletes it.
        // The layout item is no QObject and is deleted here.
        QLayoutItem* item = layout_->takeAt(0);
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    if (!content) {
        hide();
        return;
    }
    content->setFocusProxy(parentWidget());
    layout_->addWidget(content);
}

void MouseInfoPanel::HidePanel()
{
    if (isVisible())
        hide();
}

QPoint MouseInfoPanel::PlaceGlobal(const QPoint& g, int o, const QRect& avail, const QSize& size)
{
    const int L = avail.left(), T = avail.top();
    // R and B are the last pixels inside. With a 1920 x 1080 area at (0, 0), size 100 x 40, point
    // (1900, 500) and offset -20, the panel starts at (1920, 465). 1920 + 100 passes 1918, so dx
    // is -102. As 465 + 80 stays within 1078, dy becomes 40 and the result is (1818, 505).
    const int R = L + avail.width() - 1, B = T + avail.height() - 1;
    const int w = size.width(), h = size.height();
    const int x = g.x() + std::abs(o);
    const int y = g.y() + (o < 0 ? 5 - h : o);
    int dx = 0, dy = 0;
    if (x < L + 2)
        dx = L + 2 - x;
    else if (x + w > R - 1)
        dx = R - 1 - (x + w);
    if (y < T + 2)
        dy = T + 2 - y;
    else if (y + h > B - 1)
        dy = B - 1 - (y + h);
    // Pushed back over the pointer: below it instead, when there is room.
    if (o < 0 && dx < 0 && y + 2 * h <= B - 1)
        dy += h;
    return QPoint(x + dx, y + dy);
}

QPoint MouseInfoPanel::PlacePanel(const QPoint& point, int offset) const
{
    QWidget* from = view_ ? view_ : parentWidget();
    const QPoint g = from ? from->mapToGlobal(point) : point;
    QScreen* screen = QGuiApplication::screenAt(g);
    // No screen holds a point that falls in a gap between monitors.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
    QWidget* content = GetContent();
    QSize size = content ? content->sizeHint() : sizeHint();
    size = size.expandedTo(minimumSize()).boundedTo(maximumSize());
    return PlaceGlobal(g, offset, avail, size);
}

void MouseInfoPanel::MoveNear(const QPoint& point, int offset)
{
    // Moved before it is shown, so that it does not flash up at its former place.
    move(PlacePanel(point, offset));
    if (isHidden()) {
        show();
        raise();
    }
}

int MouseInfoPanel::GetUnits() const { return model_ ? model_->GetRulerStyle().units : 0; }

GuidePoint MouseInfoPanel::GetResolution() const { return model_ ? model_->GetResolution() : GuidePoint(72, 72); }

void MouseInfoPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOption opt;
    opt.initFrom(this);
    style()->drawPrimitive(Style::PE_NewsItemBackground, &opt, &p, this);
}

} // namespace Zorpa::DataView
