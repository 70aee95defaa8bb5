#include "core/LogCategories.h"

namespace Zorpa {
// Made once on first use (thread-safe static), destroyed at exit.
Q_LOGGING_CATEGORY(lcKernel, "lib.kernel")
} // namespace Zorpa
