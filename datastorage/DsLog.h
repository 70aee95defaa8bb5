// Logging category of the image data storage.
#pragma once

#include <QLoggingCategory>

namespace Zorpa::DataStorage {
// "lib.ds"
const QLoggingCategory& lcDs();
} // namespace Zorpa::DataStorage
