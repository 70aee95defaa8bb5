// The window's wiring of the effect pages' widgets to the run request and of
// the top panel's buttons to the application actions.
#include "editor/PluginUI.h"

#include "core/ActionSet.h"
#include "editor/TextureControls.h"
#include "gui/ColorMixers.h"
#include "gui/ColorSwatches.h"
#include "gui/EffectPickers.h"
#include "gui/Param.h"
#include "gui/Slopping.h"
#include "gui/ZorpaDualParam.h"
#include "gui/ZorpaParam.h"
#include "gui/ZorpaShiftAngle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>

using namespace Zorpa::GUI;

namespace {

// The inner spin boxes of the composite parameter widgets: their owner
// reports the change.
bool IsInnerSpinBox(const QString& name)
{
    return name == QLatin1String("ParamBox") || name == QLatin1String("SeedBox") || name == QLatin1String("MinValue") ||
           name == QLatin1String("MaxValue") || name == QLatin1String("spinBox");
}

} // namespace

void PluginUI::WireParameterWidgets()
{
    auto* stack = W<QStackedWidget>("stackedWidget");
    if (!stack)
        return;
    const QList<QWidget*> all = stack->findChildren<QWidget*>();
    // One row per widget class, in this order; within a class in the order
    // of the child search.
    struct Row
    {
        bool (*matches)(QWidget*);
        const char* signal; // SIGNAL() text; null: chosen by the widget
    };
    const Row rows[] = {
        {[](QWidget* w) { return qobject_cast<QSpinBox*>(w) && !IsInnerSpinBox(w->objectName()); }, nullptr},
        {[](QWidget* w) { return qobject_cast<QComboBox*>(w) != nullptr; }, SIGNAL(currentIndexChanged(int))},
        {[](QWidget* w) { return qobject_cast<QCheckBox*>(w) != nullptr; }, SIGNAL(toggled(bool))},
        {[](QWidget* w) { return qobject_cast<ZorpaParam*>(w) != nullptr; }, SIGNAL(valueChanged(int))},
        {[](QWidget* w) { return qobject_cast<ZorpaDualParam*>(w) != nullptr; }, SIGNAL(valueChanged(int, int))},
        {[](QWidget* w) { return qobject_cast<colorButton*>(w) != nullptr; }, SIGNAL(valueChanged(int))},
        {[](QWidget* w) { return qobject_cast<TexturePrew*>(w) != nullptr; }, SIGNAL(imageChanged())},
        {[](QWidget* w) { return qobject_cast<LightDir*>(w) != nullptr; }, SIGNAL(valueChanged(QPointF))},
        {[](QWidget* w) { return qobject_cast<Slopping*>(w) != nullptr; }, SIGNAL(valueChanged(QPointF))},
        {[](QWidget* w) { return qobject_cast<QGroupBox*>(w) != nullptr; }, SIGNAL(toggled(bool))},
        {[](QWidget* w) { return qobject_cast<QRadioButton*>(w) != nullptr; }, SIGNAL(clicked(bool))},
        // Plain tool buttons only (no subclass), checkable and named.
        {[](QWidget* w) {
             auto* b = qobject_cast<QToolButton*>(w);
             return b && b->metaObject() == &QToolButton::staticMetaObject && b->isCheckable() &&
                    !b->objectName().isEmpty();
         },
         SIGNAL(toggled(bool))},
        {[](QWidget* w) { return qobject_cast<GrayMixer*>(w) != nullptr; }, SIGNAL(changed())},
        {[](QWidget* w) { return qobject_cast<HueSaturationWidget*>(w) != nullptr; }, SIGNAL(changed())},
        {[](QWidget* w) { return qobject_cast<ColorShifter*>(w) != nullptr; }, SIGNAL(changed())},
        {[](QWidget* w) { return qobject_cast<MatrixMixer*>(w) != nullptr; }, SIGNAL(changed())},
        {[](QWidget* w) { return qobject_cast<ZorpaShiftParam*>(w) != nullptr; }, SIGNAL(valueChanged(QPointF))},
        {[](QWidget* w) { return qobject_cast<Param*>(w) != nullptr; }, SIGNAL(finalizedValue(int))},
    };
    for (const Row& row : rows)
        for (QWidget* w : all) {
            if (!row.matches(w))
                continue;
            const char* signal = row.signal;
            if (!signal)
                signal = w->objectName() == QLatin1String("Seed_Glitch") ? SIGNAL(editingFinished())
                                                                         : SIGNAL(valueChanged(int));
            connect(w, signal, this, SLOT(filterFldUpdated()));
        }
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
