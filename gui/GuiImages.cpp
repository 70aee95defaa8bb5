/*
 * Registers the image resource on first need and loads the eyedropper cursor.
 */
#include "gui/GuiImages.h"

#include "datastorage/ImageHelpers.h"

// Q_INIT_RESOURCE must not be used inside a namespace, hence this global function.
static void InitGuiImagesResource() { Q_INIT_RESOURCE(zorpa_gui_images); }

namespace Zorpa::GUI {

void InitGuiImages()
{
    static const bool done = [] {
        InitGuiImagesResource();
        return true;
    }();
    (void)done;
}

QCursor EyedropperCursor()
{
    InitGuiImages();
    return DataStorage::cursorFromResource(QStringLiteral("EyeDrop_32x32.png"), 2, 15);
}

} // namespace Zorpa::GUI
