// The widget library's own pictures (":/images/..." and the eyedropper
// cursor ":/cursors/EyeDrop_32x32.png"): registers them once.
#pragma once

#include <QCursor>

namespace Zorpa::GUI {

void InitGuiImages();
// The eyedropper cursor of the colour widgets, hot spot (2, 15).
QCursor EyedropperCursor();

} // namespace Zorpa::GUI
