// The window's wiring of the effect pages' widgets to the run request and of
// the top panel's buttons to the application actions.
#include "editor/PluginUI.h"

#include "core/ActionSet.h"
#include "effects/framework/FilterWidgets.h"

#include <QComboBox>
#include <QStackedWidget>
#include <QToolButton>

void PluginUI::WireParameterWidgets()
{
    auto* stack = W<QStackedWidget>("stackedWidget");
    if (!stack)
        return;
    // Each page widget asks for a run by the signal its row of the widget
    // table names.
    for (QWidget* w : stack->findChildren<QWidget*>())
        if (const char* signal = ParamWidgetChangedSignal(w))
            connect(w, signal, this, SLOT(filterFldUpdated()));
    // The library and frame combos reach the effect through their own slots.
    for (const char* name : {"cbIcoDir", "cbIcoItem", "cbIcoDir2", "cbIcoItem2", "cbIcoDir3", "cbIcoItem3",
                             "cbIcoItem4", "passe_cbIcoDir", "passe_cbIcoItem"})
        if (auto* c = W<QComboBox>(name))
            disconnect(c, SIGNAL(currentIndexChanged(int)), this, SLOT(filterFldUpdated()));
}

void PluginUI::BindTopPanelActions(bool connectSlots)
{
    const struct
    {
        const char* button;
        QAction* action;
        const char* slot; // SLOT() text; null: the action set's own
    } rows[] = {
        {"btnLink", actionSet->actionHomePage(), nullptr},
        {"btnFileLoad", actionSet->actionOpen(), SLOT(my_btnFileLoad_clicked())},
        {"btnFileSave", actionSet->actionSave(), SLOT(my_btnFileSave_clicked())},
        {"btnPrint", actionSet->actionPrint(), SLOT(my_btnPrint_clicked())},
        {"btnBatch", actionSet->actionBatch(), SLOT(showBatch())},
        {"btnLoadPresets", actionSet->actionLoadPreset(), SLOT(my_btnLoadPresets_clicked())},
        {"btnSavePresets", actionSet->actionSavePreset(), SLOT(my_btnSavePresets_clicked())},
        {"btnRun", actionSet->actionRun(), SLOT(runFilter())},
        {"btnInfo", actionSet->actionAbout(), nullptr},
        {"btnHelp", actionSet->actionHelp(), nullptr},
        {"btnOption", actionSet->actionPreferences(), SLOT(showOption())},
    };
    for (const auto& r : rows) {
        auto* button = W<QToolButton>(r.button);
        if (!button || !r.action)
            continue;
        // The action takes the button's look; the status tip (the hint
        // labels show it) stays the button's as well.
        const QString statusTip = button->statusTip();
        Zorpa::BindActionToButton(r.action, button);
        r.action->setStatusTip(statusTip);
        if (connectSlots && r.slot)
            connect(r.action, SIGNAL(triggered()), this, r.slot);
    }
}
