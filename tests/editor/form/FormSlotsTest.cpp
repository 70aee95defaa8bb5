// Connecting by name: a stand-in window with the eleven slots that the form's
// objects reach, each of which must fire exactly once per signal.
#include "editor/form/FormInspect.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMap>

namespace {

// Checks that setupUi connects the form's objects to slots of the window by the pattern on_<object
// name>_<signal>. The slots pass their object's name and argument to Hit, which keeps a count and
// the latest argument per name. The first test triggers each signal once and then reads both maps;
// the second uses the real form window to show that switching tabs leaves the page stack alone.
// The slot names are matched at run time through the meta-object, so a misspelt one still compiles
// but is never called.
class StandInWindow : public QMainWindow
{
    Q_OBJECT
public:
    QMap<QString, int> calls;
    QMap<QString, QVariant> args;

public slots:
    void on_comboCategories_activated(int index) { Hit("comboCategories", index); }
    void on_comboTools_activated(int index) { Hit("comboTools", index); }
    void on_tabWidget_currentChanged(int index) { Hit("tabWidget", index); }
    void on_comboPresets_activated(int index) { Hit("comboPresets", index); }
    // The clicked signal carries a bool, which a slot with fewer parameters may drop; the empty
    // braces record an invalid QVariant.
    void on_savePreset_clicked() { Hit("savePreset", {}); }
    void on_deletePreset_clicked() { Hit("deletePreset", {}); }
    void on_resetParam_clicked() { Hit("resetParam", {}); }
    void on_btnLikedStatus_clicked(bool set) { Hit("btnLikedStatus", set); }
    void on_btnDefaults_clicked() { Hit("btnDefaults", {}); }
    void on_stripeBtnRndShape_clicked() { Hit("stripeBtnRndShape", {}); }
    void on_stripeBtnRndColor_clicked() { Hit("stripeBtnRndColor", {}); }

private:
    void Hit(const QString& name, const QVariant& arg)
    {
        // A name not seen before starts at 0, so the first call makes it 1 and a double connection
        // would show as 2.
        ++calls[name];
        args[name] = arg;
    }
};

TEST(FormSlots, EachOfTheElevenSlotsIsConnectedOnce)
{
    StandInWindow w;
    Ui::PluginUIClass ui;
    ui.setupUi(&w);
    // Must come before the widgets are touched, since later calls could no longer be told from
    // those made during setup.
    EXPECT_TRUE(w.calls.isEmpty()) << "setupUi itself fired a slot";

    ui.comboCategories->addItems({"a", "b"});
    ui.comboTools->addItems({"a", "b", "c"});
    ui.comboPresets->addItems({"a"});
    // A combo box sends activated when the user picks an entry, not when items are added or the
    // index is set by code, so the test emits it by hand.
    emit ui.comboCategories->activated(1);
    emit ui.comboTools->activated(2);
    // currentChanged is sent only on a real change. The form starts on tab 0, so going to 1 fires
    // once.
    ui.tabWidget->setCurrentIndex(1);
    emit ui.comboPresets->activated(0);
    ui.savePreset->click();
    ui.deletePreset->click();
    ui.resetParam->click();
    ui.btnLikedStatus->click();
    ui.btnDefaults->click();
    ui.stripeBtnRndShape->click();
    ui.stripeBtnRndColor->click();

    const char* names[] = {"comboCategories", "comboTools",        "tabWidget",        "comboPresets",
                           "savePreset",      "deletePreset",      "resetParam",       "btnLikedStatus",
                           "btnDefaults",     "stripeBtnRndShape", "stripeBtnRndColor"};
    for (const char* n : names)
        EXPECT_EQ(w.calls.value(n), 1) << n;
    // Catches calls under names outside the list. The loop above reads with value(), which adds no
    // keys to the map.
    EXPECT_EQ(w.calls.size(), 11);
    EXPECT_EQ(w.args["comboCategories"], QVariant(1));
    EXPECT_EQ(w.args["comboTools"], QVariant(2));
    EXPECT_EQ(w.args["tabWidget"], QVariant(1));
    // True means that the button is checkable and started unchecked, so one click switched it on.
    EXPECT_EQ(w.args["btnLikedStatus"], QVariant(true));
}

TEST(FormSlots, TabSwitchKeepsTheCurrentPage)
{
    FormInspect::FormWindow f;
    // 5 differs from the index 22 that the form starts with, so a switch that reset the stack
    // would be noticed.
    f.ui.stackedWidget->setCurrentIndex(5);
    f.ui.tabWidget->setCurrentIndex(1);
    EXPECT_EQ(f.ui.tabWidget->currentWidget(), f.ui.tabSign);
    f.ui.tabWidget->setCurrentIndex(0);
    EXPECT_EQ(f.ui.stackedWidget->currentIndex(), 5);
    EXPECT_EQ(f.ui.tabWidget->count(), 2);
    EXPECT_EQ(f.ui.tabWidget->widget(0), f.ui.tabFilter);
}

} // namespace

#include "FormSlotsTest.moc"
