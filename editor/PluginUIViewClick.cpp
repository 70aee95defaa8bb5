// A mouse button pressed, released or double-clicked on the image view while
// no view tool is active switches between the source ("Before") and the
// result ("After"): holding the button shows the other picture, releasing it
// comes back. The view's own widgets leave such clicks unhandled, so they
// reach the window's event override.
#include "editor/PluginUI.h"

#include "dataview/ImageWindow.h"

#include <QAbstractButton>
#include <QMouseEvent>

bool PluginUI::ViewClickSwitchesBeforeAfter(QEvent* e)
{
    const QEvent::Type t = e->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease && t != QEvent::MouseButtonDblClick)
        return false;
    if (!mainView_ || mainView_->GetTool())
        return false;
    if (dataUtils.sourcePyramid.NumLevels() == 0 || dataUtils.sourcePyramid.Size().isEmpty())
        return false;
    // The divided view shows both pictures; its Before/After buttons are off.
    auto* before = findChild<QAbstractButton*>(QStringLiteral("btnBefore"));
    if (!before || !before->isEnabled())
        return false;
    const QPointF p = static_cast<QMouseEvent*>(e)->localPos();
    QWidget* under = childAt(QPoint(qRound(p.x()), qRound(p.y())));
    bool inView = false;
    for (QWidget* w = under; w && !inView; w = w->parentWidget())
        inView = w == mainView_;
    if (!inView)
        return false;
    setBefore(!before->isChecked());
    return true;
}
