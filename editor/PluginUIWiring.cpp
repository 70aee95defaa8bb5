// The window's wiring of the effect pages' widgets to the run request and of
// the top panel's buttons to the application actions.
#include "editor/PluginUI.h"

#include "editor/EffectColumn.h"

#include "core/ActionSet.h"
#include "effects/framework/FilterWidgets.h"

#include <QAction>
#include <QComboBox>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

void PluginUI::WireParameterWidgets()
{
    auto* stack = W<QStackedWidget>("stackedWidget");
    if (!stack)
        return;
    // The column is as tall as the page it shows and opens each at its top.
    Zorpa::Editor::FollowEffectPages(stack, findChild<QTabWidget*>(QStringLiteral("tabWidget")),
                                     findChild<QScrollArea*>(QStringLiteral("scrollArea")));
    // Each page widget asks for a run by the signal its row of the widget
    // table names. The slot is joined by its meta-object method, as the
    // signal is only known at run time.
    const QMetaMethod updated = staticMetaObject.method(staticMetaObject.indexOfSlot("filterFldUpdated()"));
    for (QWidget* w : stack->findChildren<QWidget*>()) {
        const QMetaMethod signal = ParamWidgetChangedSignal(w);
        if (signal.isValid())
            connect(w, signal, this, updated);
    }
    // The library and frame combos reach the effect through their own slots.
    const QMetaMethod comboChanged = QMetaMethod::fromSignal(QOverload<int>::of(&QComboBox::currentIndexChanged));
    for (const char* name : {"cbIcoDir", "cbIcoItem", "cbIcoDir2", "cbIcoItem2", "cbIcoDir3", "cbIcoItem3",
                             "cbIcoItem4", "passe_cbIcoDir", "passe_cbIcoItem"})
        if (auto* c = W<QComboBox>(name))
            disconnect(c, comboChanged, this, updated);
}

void PluginUI::BindTopPanelActions(bool connectSlots)
{
    const struct
    {
        const char* button;
        QAction* action;
        void (PluginUI::*slot)(); // null: the action set's own
    } rows[] = {
        {"btnLink", actionSet->actionHomePage(), nullptr},
        {"btnFileLoad", actionSet->actionOpen(), &PluginUI::my_btnFileLoad_clicked},
        {"btnFileSave", actionSet->actionSave(), &PluginUI::my_btnFileSave_clicked},
        {"btnPrint", actionSet->actionPrint(), &PluginUI::my_btnPrint_clicked},
        {"btnBatch", actionSet->actionBatch(), &PluginUI::showBatch},
        {"btnLoadPresets", actionSet->actionLoadPreset(), &PluginUI::my_btnLoadPresets_clicked},
        {"btnSavePresets", actionSet->actionSavePreset(), &PluginUI::my_btnSavePresets_clicked},
        {"btnRun", actionSet->actionRun(), &PluginUI::runFilter},
        {"btnInfo", actionSet->actionAbout(), nullptr},
        {"btnHelp", actionSet->actionHelp(), nullptr},
        {"btnOption", actionSet->actionPreferences(), &PluginUI::showOption},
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
            connect(r.action, &QAction::triggered, this, r.slot);
    }
}
