// Fills the application object's hooks (core/ApplicationHooks.h) with the
// widget library's message box and the style family. The main routine calls
// InstallApplicationHooks before it constructs ZorpaApplication.
#pragma once

#include "core/ApplicationHooks.h"

namespace Zorpa::GUI {

// The hooks of this library: ZorpaMessageBox (or a fixed-size QMessageBox on
// products without the dark style) and NormalizeStyleName, CreateStyle,
// DefaultUiScale and ZorpaStyle::SetScale. Installing them also installs
// the makers of the document objects' panels (the blend panel).
ApplicationHooks GuiApplicationHooks();
void InstallApplicationHooks();

// Runs the message box that ZorpaApplication::show_dialog shows on the GUI thread.
int ShowApplicationMessageBox(int icon, const QString& title, const QString& text, int buttons, QWidget* parent);

} // namespace Zorpa::GUI
