/*
 * Keeps the category object in one translation unit, reached through lcDv().
 */
#include "dataview/DvLog.h"

namespace Zorpa::DataView {
Q_LOGGING_CATEGORY(lcDvCategory, "lib.dv")
const QLoggingCategory& lcDv() { return lcDvCategory(); }
} // namespace Zorpa::DataView
