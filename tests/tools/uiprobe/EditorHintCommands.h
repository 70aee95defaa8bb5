// Pointer and text commands of "uiprobe editor" (see EditorHintCommands.cpp).
#pragma once

#include <QString>

class PluginUI;

namespace UiProbe {

// Runs cmd when it is one of the pointer and text commands; false when it is
// not. ok and error receive the outcome.
bool RunEditorHintCommand(PluginUI& w, const QString& cmd, const QString& rest, bool& ok, QString& error);

} // namespace UiProbe
