// Clicks on the image view and the navigator that the view's own widgets
// leave unhandled, so that they reach the window's event override:
// - a mouse button pressed, released or double-clicked on the image view
//   while no view tool is active switches between the source ("Before") and
//   the result ("After"): holding the button shows the other picture,
//   releasing it comes back;
// - a double click on the empty view or navigator opens a picture, as the
//   Open button does.
#include "editor/PluginUI.h"

#include "dataview/ImageWindow.h"
#include "dataview/Navigator.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QTimer>

#include <initializer_list>

namespace {

// Whether w is one of the given widgets or lies inside one.
bool Inside(const QWidget* w, std::initializer_list<const QWidget*> areas)
{
    for (; w; w = w->parentWidget())
        for (const QWidget* a : areas)
            if (a && w == a)
                return true;
    return false;
}

} // namespace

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
    if (!Inside(childAt(QPoint(qRound(p.x()), qRound(p.y()))), {mainView_}))
        return false;
    setBefore(!before->isChecked());
    return true;
}

bool PluginUI::ViewDoubleClickOpensPicture(QEvent* e)
{
    // The engine's picture is the host's.
    if (host_ || e->type() != QEvent::MouseButtonDblClick)
        return false;
    const auto* m = static_cast<QMouseEvent*>(e);
    if (m->button() != Qt::LeftButton)
        return false;
    if (dataUtils.sourcePyramid.NumLevels() != 0 && !dataUtils.sourcePyramid.Size().isEmpty())
        return false;
    const QPointF p = m->localPos();
    if (!Inside(childAt(QPoint(qRound(p.x()), qRound(p.y()))), {mainView_, navigator_}))
        return false;
    // After the event has been delivered: the open dialog runs its own loop.
    QTimer::singleShot(0, this, &PluginUI::my_btnFileLoad_clicked);
    return true;
}
