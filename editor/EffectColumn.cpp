// The parameter column's height and scroll position: see EffectColumn.h.
#include "editor/EffectColumn.h"

#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace Zorpa::Editor {

namespace {

// The height a page needs at a width: its layout's height for the width
// where it has one (wrapped captions), else its size hint, never below its
// minimum.
int Need(QWidget* page, int width)
{
    int h = page->sizeHint().height();
    if (QLayout* l = page->layout(); l && l->hasHeightForWidth() && width > 0)
        h = l->totalHeightForWidth(width);
    return std::max(h, page->minimumSizeHint().height());
}

class ColumnFollower : public QObject
{
public:
    ColumnFollower(QStackedWidget* stack, QTabWidget* tabs, QScrollArea* area)
        : QObject(stack), stack_(stack), tabs_(tabs), area_(area)
    {
        connect(stack, &QStackedWidget::currentChanged, this, [this] {
            watch();
            later();
            if (area_)
                area_->verticalScrollBar()->setValue(0);
        });
        stack->installEventFilter(this);
        if (tabs_) {
            connect(tabs_, &QTabWidget::currentChanged, this, [this] {
                watch();
                later();
            });
            tabs_->installEventFilter(this);
        }
        watch();
        fit();
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // A page laid out again (rows shown or hidden) or a new width.
        const QEvent::Type t = e->type();
        if (t == QEvent::LayoutRequest || (t == QEvent::Resize && (watched == stack_ || watched == tabs_)))
            later();
        return QObject::eventFilter(watched, e);
    }

private:
    void watch()
    {
        for (QWidget* page : {stack_ ? stack_->currentWidget() : nullptr, tabs_ ? tabs_->currentWidget() : nullptr})
            if (page && !watched_.contains(page)) {
                page->installEventFilter(this);
                watched_.append(page);
            }
    }
    void later()
    {
        if (!queued_) {
            queued_ = true;
            QTimer::singleShot(0, this, [this] {
                queued_ = false;
                fit();
            });
        }
    }
    void fit()
    {
        if (!stack_)
            return;
        if (QWidget* page = stack_->currentWidget()) {
            const QMargins m = stack_->contentsMargins();
            const int h = Need(page, stack_->width() - m.left() - m.right()) + m.top() + m.bottom();
            if (stack_->maximumHeight() != h)
                stack_->setMaximumHeight(h);
        }
        // The tab widget: its bar and frame as it has them now, around the
        // current tab's page.
        auto* inner = tabs_ ? tabs_->findChild<QStackedWidget*>(QStringLiteral("qt_tabwidget_stackedwidget")) : nullptr;
        if (QWidget* page = tabs_ ? tabs_->currentWidget() : nullptr; page && inner && inner->height() > 0) {
            const int around = tabs_->height() - inner->height();
            const int h = around + Need(page, inner->width());
            if (tabs_->maximumHeight() != h)
                tabs_->setMaximumHeight(h);
        }
    }

    QPointer<QStackedWidget> stack_;
    QPointer<QTabWidget> tabs_;
    QPointer<QScrollArea> area_;
    QList<QPointer<QWidget>> watched_;
    bool queued_ = false;
};

} // namespace

void FollowEffectPages(QStackedWidget* stack, QTabWidget* tabs, QScrollArea* area)
{
    if (stack)
        new ColumnFollower(stack, tabs, area);
}

} // namespace Zorpa::Editor
