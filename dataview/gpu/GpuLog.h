// Logging category of the GPU side of the image view.
#pragma once

#include <QLoggingCategory>

namespace Zorpa::GPU {
// "lib.dv": failures at critical level, recoverable oddities at warning level.
const QLoggingCategory& lcDv();
} // namespace Zorpa::GPU
