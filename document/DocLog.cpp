/*
 * Defines the logging category the document code writes its messages to.
 */
#include "document/DocLog.h"

namespace Zorpa::Document {
Q_LOGGING_CATEGORY(lcDoc, "lib.doc")
} // namespace Zorpa::Document
