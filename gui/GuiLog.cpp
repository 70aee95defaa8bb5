/*
 * Defines the logging category and hands it out through lcGui.
 */
#include "gui/GuiLog.h"

namespace Zorpa::GUI {
Q_LOGGING_CATEGORY(lcGuiCategory, "lib.gui")
const QLoggingCategory& lcGui() { return lcGuiCategory(); }
} // namespace Zorpa::GUI
