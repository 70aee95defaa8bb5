// First placement of the main window: see WindowPlacement.h.
#include "editor/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace Zorpa::Editor {

QRect FirstWindowGeometry(const QRect& available, const QSize& minimum)
{
    if (available.isEmpty())
        return QRect(QPoint(0, 0), minimum);
    const QSize wanted = QSize(available.width() * 9 / 10, available.height() * 9 / 10).expandedTo(minimum);
    QRect r(QPoint(0, 0), wanted);
    r.moveCenter(available.center());
    // A window larger than the area keeps its top-left corner in it.
    r.moveLeft(std::max(r.left(), available.left()));
    r.moveTop(std::max(r.top(), available.top()));
    return r;
}

void PlaceFirstWindow(QWidget& window)
{
    QScreen* screen = window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window.setGeometry(FirstWindowGeometry(screen->availableGeometry(), window.minimumSize()));
}

} // namespace Zorpa::Editor
