// Print commands of "uiprobe editor" (see EditorPrintCommands.cpp).
#pragma once

#include <QString>

class PluginUI;

namespace UiProbe {

// Runs cmd when it is one of the print commands; false when it is not.
bool RunEditorPrintCommand(PluginUI& w, const QString& cmd, const QString& rest, bool& ok, QString& error);

} // namespace UiProbe
