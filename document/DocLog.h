// Logging category of the document model and its raster analysis.
#pragma once

#include <QLoggingCategory>

namespace Zorpa::Document {
// "lib.doc"
const QLoggingCategory& lcDoc();
} // namespace Zorpa::Document
