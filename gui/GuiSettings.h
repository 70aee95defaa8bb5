// The settings store the widgets read and write: the application's own store
// when a ZorpaApplication runs, else one in-memory store for the process (tests
// and tools that run on a plain QApplication).
#pragma once

#include "core/Settings.h"

namespace Zorpa::GUI {

ISettings* GuiSettingsStore();
// A group of that store; the empty name gives the root.
SettingsGroupRW GuiSettingsGroup(const QString& name);

} // namespace Zorpa::GUI
