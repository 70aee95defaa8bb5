// The running application's settings store, for the code below the
// application object (formats, colour engine, documents). Reaching it through
// ZorpaApplication would link the application object, and with it the
// widget library, into every program that only reads and writes files; the
// application object publishes its store here while it exists instead.
#pragma once

#include "core/Settings.h"

namespace Zorpa {

// The store of the running ZorpaApplication (its groups are those of
// ZorpaApplication::SettingsGroup); null when none runs.
ISettings* ApplicationSettingsStore();

// ZorpaApplication publishes its store on construction and null when it
// goes.
void PublishApplicationSettingsStore(ISettings* store);

} // namespace Zorpa
