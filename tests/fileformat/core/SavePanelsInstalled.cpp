// The format tests make options "with panel" as the application does, which
// has the panels registered before any save: register them (and the test
// format's plain panel) before the first test runs.
#include "PamTestFormat.h"

#include "fileformat/ui/SaveOptionsBaseWidget.h"
#include "fileformat/ui/SavePanels.h"

namespace {

QWidget* MakePamPanel(Zorpa::Document::FileFormat::FileSaveOptionsBase* options)
{
    return new Zorpa::Document::FileFormat::SaveOptionsBaseWidget(options);
}

const bool kPanelsInstalled = [] {
    Zorpa::Document::FileFormat::InstallSavePanels();
    Zorpa::Document::FileFormat::FileSaveOptionsBase::SetPanelMaker(QStringLiteral("PAM"), &MakePamPanel);
    return true;
}();

} // namespace
