/*
 * Defines the logging category behind lcDv(), under the name "lib.dv".
 */
#include "dataview/gpu/GpuLog.h"

namespace Zorpa::GPU {
Q_LOGGING_CATEGORY(lcDv, "lib.dv")
} // namespace Zorpa::GPU
