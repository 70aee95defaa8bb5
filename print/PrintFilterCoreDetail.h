// Helpers shared by the print engine's source files.
#pragma once

#include "core/Settings.h"

#include <QList>
#include <QLoggingCategory>

class QPrinter;

Q_DECLARE_LOGGING_CATEGORY(lcPrint)

namespace Zorpa {

// Frames of the print animation (Print_00000.png to Print_00021.png).
constexpr int kAnimationFrames = 22;

// Centimetres, millimetres or inches per inch for UnitType 0, 1, 2.
inline double UnitFactor(int unitType) { return unitType == 0 ? 2.54 : unitType == 1 ? 25.4 : 1.0; }

// The resolutions a printer takes. Qt's printers on the platform's spooler
// answer only 72 (the unit of the PDF they send), although the spooler
// prints any resolution it is given; the panel then offers the usual photo
// resolutions and the printer's own, rather than printing at 72 dpi.
QList<int> PrinterResolutions(const QPrinter& printer);

// The "Printer" group of the application's settings (an in-memory store
// without an application object).
SettingsGroupRW PrintSettingsGroup();

} // namespace Zorpa
