// The display side of the colour widgets: the profile of the screen that
// shows a widget, through which colours are converted for painting.
#pragma once

#include "datastorage/CMMInterface.h"

class QWidget;

namespace Zorpa::GUI {

// The registered profile of the widget's screen ("*SCREEN<n>", which falls
// back on the first screen's); the first screen's for no widget.
CMM::cProfile::ptr_t DisplayProfileFor(const QWidget* widget);

} // namespace Zorpa::GUI

#include "datastorage/ColorExchange.h"

#include <QColor>

namespace Zorpa::GUI {

// The colour as painted on the screen that shows the widget: the value
// converted into that screen's display profile.
QColor ColorForDisplay(const QWidget* widget, const DataStorage::ColorExchange& color);
// The same for a plain colour, taken as RGB without profile.
QColor ColorForDisplay(const QWidget* widget, const QColor& color);

} // namespace Zorpa::GUI
