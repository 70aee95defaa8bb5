// Logging category of the colour engine ("lib.cmm"). Refusals of bad profile
// data are logged here at level critical; the application's logging rules
// decide which levels reach the log file.
#pragma once

#include <QLoggingCategory>

namespace Zorpa::CMM {
const QLoggingCategory& CMMLogCategory();
} // namespace Zorpa::CMM
