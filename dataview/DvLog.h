// Logging category of the image view.
#pragma once

#include <QLoggingCategory>

namespace Zorpa::DataView {
// "lib.dv": misuse and lookup failures of the view code, as warnings whose
// text ends with a line feed.
const QLoggingCategory& lcDv();
} // namespace Zorpa::DataView
