// Frame-pack commands of "uiprobe editor" (see EditorPackCommands.cpp).
#pragma once

#include <QString>

class PluginUI;

namespace UiProbe {

// Runs cmd when it is one of the frame-pack commands; false when it is not.
// ok and error receive the outcome.
bool RunEditorPackCommand(PluginUI& w, const QString& cmd, const QString& rest, bool& ok, QString& error);

} // namespace UiProbe
