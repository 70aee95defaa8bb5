// Logging categories of the application core. Other folders declare their
// own ("lib.ds", "lib.cmm", ...) the same way; the logger's rules switch them.
#pragma once

#include <QLoggingCategory>

namespace Zorpa {
// "lib.kernel": the application object, crash reporter, settings stores.
const QLoggingCategory& lcKernel();
} // namespace Zorpa
