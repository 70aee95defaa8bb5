// What the editor window of the plug-in engine has in place of batch
// processing, the print mode, the pack manager's downloads and pack
// creation and the frame-pack effect, which the engine does not hold: the
// window's slots and calls stay and do nothing (their buttons are hidden in
// plug-in mode). The application builds PluginUIBatch.cpp,
// PluginUIPrintMode.cpp and PluginUIPackManager.cpp instead.
#include "editor/PluginUI.h"

void PluginUI::showBatch() {}

bool PluginUI::RunBatch(const QString&, const QString&, const QString&, int, bool, QString* error)
{
    if (error)
        *error = QStringLiteral("The plug-in has no batch processing");
    return false;
}

void PluginUI::my_PrintDlg_called() {}

void PluginUI::my_PrintDlg_closed() {}

void PluginUI::DetachPrintPanel() {}

std::function<bool(QWidget*)>& PluginUI::PackManagerRunner()
{
    static std::function<bool(QWidget*)> runner = [](QWidget*) { return false; };
    return runner;
}

void PluginUI::AskPackListUpdate() {}

void PluginUI::FramePackFollowsImage() {}

void PluginUI::StartPackListCheck() {}
