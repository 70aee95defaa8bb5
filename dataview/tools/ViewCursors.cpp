/*
 * Supplies pointer pictures from the built-in Qt resources, as finished cursors or as plain
 * pixmaps; both loaders register the resources first, so callers need no set-up call.
 */
#include "dataview/tools/ViewCursors.h"

#include "datastorage/ImageHelpers.h"
#include "gui/GuiImages.h"

#include <QPixmap>

// Q_INIT_RESOURCE must stand outside any namespace.
static void InitViewCursorResource() { Q_INIT_RESOURCE(zorpa_dataview_cursors); }

namespace Zorpa::DataView {

void InitViewCursors()
{
    // The static's initializer runs on the first call only, even with several threads.
    static const bool done = [] {
        InitViewCursorResource();
        GUI::InitGuiImages();
        return true;
    }();
    (void)done;
}

QCursor ViewCursor(const QString& name, int hotX, int hotY)
{
    InitViewCursors();
    return DataStorage::cursorFromResource(name, hotX, hotY);
}

QPixmap ViewCursorPixmap(const QString& name)
{
    InitViewCursors();
    return QPixmap(QStringLiteral(":/cursors/") + name);
}

} // namespace Zorpa::DataView
