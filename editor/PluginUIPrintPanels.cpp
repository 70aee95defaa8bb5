// The panel below the image view in print mode.
#include "editor/PluginUI.h"

#include "dataview/ImageWindow.h"
#include "dataview/ImageWindowLayout.h"

void PluginUI::ShowViewBottomPanel(bool shown)
{
    QWidget* panel = mainView_ ? mainView_->GetBottomWidget() : nullptr;
    if (!panel)
        return;
    panel->setVisible(shown);
    // The view's layout skips a hidden panel: let it place the viewport anew.
    mainView_->GetLayout()->invalidate();
}
