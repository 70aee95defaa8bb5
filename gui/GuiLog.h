// The widget library's logging category, "lib.gui".
#pragma once

#include <QLoggingCategory>

namespace Zorpa::GUI {
const QLoggingCategory& lcGui();
} // namespace Zorpa::GUI
