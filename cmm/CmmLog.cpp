// The "lib.cmm" category; Q_LOGGING_CATEGORY creates it on first use under a
// thread-safe static, so several threads may ask for it at once.
#include "cmm/CmmLog.h"

namespace Zorpa::CMM {
Q_LOGGING_CATEGORY(CMMLogCategory, "lib.cmm")
} // namespace Zorpa::CMM
