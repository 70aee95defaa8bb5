// Where the main window opens when no geometry of an earlier session is
// stored: nine tenths of the screen's available area in each direction,
// centred in it, never below the window's minimum size (and never beyond the
// area when the minimum fits it).
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace Zorpa::Editor {

QRect FirstWindowGeometry(const QRect& available, const QSize& minimum);

// Gives window the geometry above for the available area of its screen (the
// primary screen while it has none).
void PlaceFirstWindow(QWidget& window);

} // namespace Zorpa::Editor
