// The widget library's side of the application hooks.
#include "gui/GuiApplicationHooks.h"

#include "gui/BlendPanel.h"
#include "gui/layereffects/EffectPanels.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/UiScale.h"
#include "gui/ZorpaMessageBox.h"
#include "gui/layerpanels/ShapesLayerUI.h"
#include "gui/styles/ZorpaStyle.h"

#include <QMessageBox>

namespace Zorpa::GUI {

int ShowApplicationMessageBox(int icon, const QString& title, const QString& text, int buttons, QWidget* parent)
{
    if (Style::ProductUsesDarkStyle()) {
        // QMessageBox::StandardButton and QDialogButtonBox::StandardButton
        // share their values, as do QMessageBox::Icon and the box's kinds.
        ZorpaMessageBox box(icon, title, text, QDialogButtonBox::StandardButtons(buttons), parent);
        return box.exec();
    }
    QMessageBox box(QMessageBox::Icon(icon), title, text, QMessageBox::StandardButtons(buttons), parent,
                    Style::ClassicDialogFlags());
    return box.exec();
}

ApplicationHooks GuiApplicationHooks()
{
    ApplicationHooks hooks;
    hooks.messageBox = &ShowApplicationMessageBox;
    hooks.normalizeStyleName = &Style::NormalizeStyleName;
    hooks.createStyle = &Style::CreateStyle;
    hooks.defaultUiScale = &Style::DefaultUiScale;
    hooks.setStyleScale = &Style::ZorpaStyle::SetScale;
    return hooks;
}

void InstallApplicationHooks()
{
    SetApplicationHooks(GuiApplicationHooks());
    // Document objects make their property panels through this library.
    Document::CombinerUI::InstallPanelFactory();
    Document::InstallLayerPanelFactories();
    Document::InstallEffectPanelFactory();
}

} // namespace Zorpa::GUI
