// The pointer pictures of the view tools, from the view's own resources.
#pragma once

#include <QCursor>
#include <QString>

namespace Zorpa::DataView {

// Registers the resource collection (once).
void InitViewCursors();
// The picture ":/cursors/<name>" as a cursor with the hot spot; (-1, -1)
// takes the picture's centre. The arrow when the picture is missing.
QCursor ViewCursor(const QString& name, int hotX = -1, int hotY = -1);
// The picture itself, for cursors that are turned before use.
QPixmap ViewCursorPixmap(const QString& name);

} // namespace Zorpa::DataView
