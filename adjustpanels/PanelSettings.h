// The settings store the panels keep their application settings in (the
// correction options, the gradient library's state, the LUT file paths):
// the running application's, or without one (tests, probes) a store of
// this process in memory.
#pragma once

#include "core/Settings.h"

namespace Zorpa::Document {

ISettings* PanelSettingsStore();

} // namespace Zorpa::Document
