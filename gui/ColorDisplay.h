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
