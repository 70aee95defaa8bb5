// Colours for the screen: the widgets keep and report colours in the working
// profile and convert them to the display profile of the screen that shows
// them only for painting.
#pragma once

#include "datastorage/CMMInterface.h"

#include <QColor>

#include <vector>

class QWidget;

namespace Zorpa::GUI {

// The converter from 8-bit blue-green-red-alpha pixels in the working RGB
// profile to the same layout in the display profile of widget's screen;
// null when none can be made or none is needed.
CMM::cProcessing::ptr_t DisplayConverter(const QWidget* widget);

// colors converted in place through DisplayConverter (unchanged without one).
void ToDisplayColors(std::vector<QColor>& colors, const QWidget* widget);

} // namespace Zorpa::GUI
