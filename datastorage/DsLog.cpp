/*
 * Defines the category behind lcDs(), where flipCopy logs unconvertible channel types.
 */
#include "datastorage/DsLog.h"

namespace Zorpa::DataStorage {
Q_LOGGING_CATEGORY(lcDs, "lib.ds")
} // namespace Zorpa::DataStorage
