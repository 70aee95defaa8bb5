// The user presets dialog: save names, the select-all box, import into the
// effect named by the file (by name in any case, else by its old number) with
// rename, replace and delete-all, and export of the checked user presets.
#include "EditorTestSupport.h"
#include "common/WaitFor.h"

#include "core/Settings.h"
#include "editor/PluginUI.h"
#include "editor/presets/PresetFile.h"
#include "editor/presets/PresetInfo.h"
#include "editor/presets/PresetsDialog.h"
#include "effects/framework/filterBase.h"
#include "ui_PresetsUI.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Runs fn once on the next modal window. It must be called before the code that opens the window,
// because that call does not return until the window closes; the timer fires from the window's own
// event loop.
void OnModal(std::function<void(QWidget*)> fn)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, fn] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            // Stopped before fn runs, since fn may process events itself and a second tick would
            // then run it again on the same window. deleteLater is used because this code is still
            // running inside the timer's signal.
            timer->stop();
            timer->deleteLater();
            fn(m);
        }
    });
    timer->start();
}

// Sets the hook that stands in for the file name question and clears it at the end of the scope,
// so that a hook holding references to a test's locals cannot outlive them. It does not restore an
// earlier hook, so two guards must not overlap.
class HookGuard
{
public:
    explicit HookGuard(PresetsUI::FileNameHook hook) { PresetsUI::SetFileNameHook(std::move(hook)); }
    ~HookGuard() { PresetsUI::SetFileNameHook(nullptr); }
};

// The window keeps the size it gives itself.
class PresetsDialogTest : public EditorWindowTest
{
protected:
    PresetsDialogTest() : EditorWindowTest(QSize()) {}
    QStringList UserNames(const QString& mode) const
    {
        const PresetList& list = w->Presets().presets(mode);
        // The built-in presets come first in the list, so the rest are the user's.
        return list.names.mid(list.builtinCount());
    }
};

} // namespace

// Blanks around the name and dots at its end are dropped, and backslashes become slashes. The
// ending is compared by case: "x.ARTS" does not count as having it and becomes "x.ARTS.arts".
TEST(PresetsDialogNames, SaveNamesEndInArtsOnce)
{
    const struct
    {
        const char* typed;
        const char* saved;
    } cases[] = {
        {"my.presets..", "my.presets.arts"}, {"x.ARTS", "x.ARTS.arts"},
        {" a\\b.arts ", "a/b.arts"},         {"plain", "plain.arts"},
        {"done.arts", "done.arts"},          {"dots...", "dots.arts"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PresetsUI::NormalizeSaveName(c.typed), c.saved) << c.typed;
}

TEST(PresetsDialogBoxes, SelectAllFollowsTheRowsAndSetsThemAll)
{
    // The first argument selects import (true) or export (false), which decides the button text
    // and whether the import-only controls show.
    PresetsUI d(false, nullptr);
    for (const char* n : {"a", "b", "c"})
        d.filePresets << EffectPreset{n, {}, {}};
    auto& f = d.Form();
    // With no rows filled in yet, nothing is checked and the OK button must be off.
    EXPECT_FALSE(f.btnOk->isEnabled());
    EXPECT_TRUE(f.chkDeleteAll->isHidden());
    EXPECT_TRUE(f.grpAction->isHidden());
    d.fillPresetList();
    ASSERT_EQ(f.presetList->count(), 3);
    EXPECT_EQ(f.ckGlobal->checkState(), Qt::Checked);
    EXPECT_TRUE(f.btnOk->isEnabled());
    // Changing one row updates the select-all box but must not be passed on to the other rows, or
    // this change would uncheck or recheck them all.
    f.presetList->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(f.ckGlobal->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(f.btnOk->isEnabled());
    EXPECT_EQ(d.CheckedRows(), (QList<int>{0, 2}));
    // From the partly checked state a click checks every row; the next click, from the checked
    // state, clears them.
    f.ckGlobal->click();
    EXPECT_EQ(f.ckGlobal->checkState(), Qt::Checked);
    EXPECT_EQ(d.CheckedRows(), (QList<int>{0, 1, 2}));
    f.ckGlobal->click();
    EXPECT_EQ(f.ckGlobal->checkState(), Qt::Unchecked);
    EXPECT_TRUE(d.CheckedRows().isEmpty());
    EXPECT_FALSE(f.btnOk->isEnabled());
    // Import mode shows the clash choice, greyed while everything goes first.
    PresetsUI i(true, nullptr);
    EXPECT_FALSE(i.Form().grpAction->isHidden());
    i.Form().chkDeleteAll->setChecked(true);
    EXPECT_FALSE(i.Form().grpAction->isEnabled());
    EXPECT_EQ(i.Form().btnOk->text(), "Import");
    EXPECT_EQ(d.Form().btnOk->text(), "Export");
}

TEST_F(PresetsDialogTest, ImportRenamesReplacesOrDeletesFirstAndSelectsTheEffect)
{
    ASSERT_TRUE(w->SelectEffect("Classic"));
    Settle(*w);
    QStringList names;
    QVariantList values;
    w->CurrentEffect()->GetParams(names, values);
    const int type = w->CurrentEffect()->typeId;
    PresetList& list = w->Presets().presets("Classic");
    // Index 1 skips "Default" and takes a name that is certain to clash with a built-in preset.
    const QString builtin = list.name(1);
    // The file's effect is named in lower case; its three presets clash with
    // a built-in preset, clash with a user preset, and are new.
    const QString file = dir.filePath("classic.arts");
    EffectPresetList in{{builtin, names, values}, {"Mine", names, values}, {"New", names, values}};
    ASSERT_TRUE(WritePresetFile(file, in, LegacyEffectId(type), "classic"));
    HookGuard hook([file](bool save, const QString&) { return save ? QString() : file; });
    // Worked out while Classic still has no user presets. Each case clears the user part again, so
    // the name found here stays the right one for all four.
    const QString derived = list.uniqueName(builtin);

    // A clash with a built-in name is renamed in both modes, since built-in presets are not
    // overwritten. Replacing moves "Mine" behind "Other" to its place in the import order, and
    // with delete-all "Mine" no longer clashes at all.
    const struct
    {
        const char* label;
        bool deleteAll;
        bool replace;
        int uncheck; // row left out, -1 none
        QStringList expected;
    } cases[] = {
        {"rename", false, false, -1, {"Mine", "Other", derived, "Mine (2)", "New"}},
        {"replace", false, true, -1, {"Other", derived, "Mine", "New"}},
        {"delete all", true, false, -1, {derived, "Mine", "New"}},
        {"one left out", false, true, 2, {"Other", derived, "Mine"}},
    };
    for (const auto& c : cases) {
        // Start each case from Channel Mixer with two user presets in Classic.
        if (list.count() > list.builtinCount())
            list.remove(list.builtinCount(), list.count() - list.builtinCount());
        // The two user presets are given no parameters, so an empty list read back later means the
        // old entry is still there.
        list.set("Mine", PresetToInfoText(type, "Classic", {}, {}), true);
        list.set("Other", PresetToInfoText(type, "Classic", {}, {}), true);
        // Started from another effect, so that ending on Classic proves the import switched to the
        // effect of the file.
        ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
        Settle(*w);
        // Armed before the load call, which blocks in the dialog. Capturing c by reference works
        // because the dialog is over before the loop moves on.
        OnModal([&c](QWidget* m) {
            auto* d = qobject_cast<PresetsUI*>(m);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->Form().presetList->count(), 3);
            d->Form().chkDeleteAll->setChecked(c.deleteAll);
            (c.replace ? d->Form().btnReplace : d->Form().btnRename)->setChecked(true);
            if (c.uncheck >= 0)
                d->Form().presetList->item(c.uncheck)->setCheckState(Qt::Unchecked);
            d->Form().btnOk->click();
        });
        w->my_btnLoadPresets_clicked();
        Settle(*w);
        ASSERT_EQ(w->CurrentEffect()->displayName, "Classic") << c.label;
        EXPECT_EQ(UserNames("Classic"), c.expected) << c.label;
        // The replaced entry carries the file's parameters.
        const int mine = list.indexOf("Mine");
        int t = 0;
        QStringList n;
        QVariantList v;
        ASSERT_TRUE(PresetFromInfo(list.value(mine), t, n, v));
        // Renaming leaves the old "Mine" with its empty parameters; replacing or deleting first
        // leaves the one from the file.
        EXPECT_EQ(n.isEmpty(), !c.replace && !c.deleteAll) << c.label;
        // The combo shows the last preset taken.
        EXPECT_EQ(w->PresetCombo()->currentText(), c.expected.last()) << c.label;
        // The import must not leave automatic running switched off.
        EXPECT_TRUE(w->Autorun());
    }
}

TEST_F(PresetsDialogTest, ImportByOldNumberOrRefusal)
{
    QStringList names;
    QVariantList values;
    ASSERT_TRUE(w->SelectEffect("Frost"));
    w->CurrentEffect()->GetParams(names, values);
    const struct
    {
        int number;
        const char* mode; // empty: refused
    } cases[] = {{19, "Frost"}, {3, ""}};
    for (const auto& c : cases) {
        ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
        const QString file = dir.filePath(QStringLiteral("n%1.arts").arg(c.number));
        // The effect name matches nothing, so only the number can decide the target: 19 leads to
        // Frost, while 3 is refused.
        ASSERT_TRUE(WritePresetFile(file, {{"From Number", names, values}}, c.number, "No Such Effect"));
        HookGuard hook([file](bool, const QString&) { return file; });
        // Cleared for each number so that a message from one case is not counted in the next.
        messages.texts.clear();
        OnModal([](QWidget* m) { qobject_cast<PresetsUI*>(m)->Form().btnOk->click(); });
        w->my_btnLoadPresets_clicked();
        Settle(*w);
        if (*c.mode) {
            EXPECT_EQ(w->CurrentEffect()->displayName, c.mode);
            EXPECT_TRUE(UserNames(c.mode).contains("From Number"));
            EXPECT_TRUE(messages.texts.isEmpty());
        } else {
            // A refused import leaves the selected effect as it was and reports exactly one
            // message.
            EXPECT_EQ(w->CurrentEffect()->displayName, "Channel Mixer");
            EXPECT_EQ(messages.texts, QStringList{"Unsupported filter type"});
        }
    }
    // A file that does not read ends the import before the dialog.
    const QString bad = dir.filePath("bad.arts");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a preset file");
    f.close();
    HookGuard hook([bad](bool, const QString&) { return bad; });
    w->my_btnLoadPresets_clicked();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(PresetsDialogTest, ExportWritesTheCheckedUserPresets)
{
    ASSERT_TRUE(w->SelectEffect("Squares"));
    Settle(*w);
    QStringList names;
    QVariantList values;
    w->CurrentEffect()->GetParams(names, values);
    const int type = w->CurrentEffect()->typeId;
    PresetList& list = w->Presets().presets("Squares");
    for (const char* n : {"A", "B", "C"})
        list.set(n, PresetToInfoText(type, "Squares", names, values), true);
    // Declared before the guard, so it is still alive while the hook that refers to it is
    // installed.
    QString proposed;
    // The trailing dots show that the dialog tidies the name it gets back: the file is read below
    // as "my.presets.arts".
    const QString typed = dir.filePath("my.presets..");
    HookGuard hook([&proposed, typed](bool save, const QString& p) {
        EXPECT_TRUE(save);
        proposed = p;
        return typed;
    });
    OnModal([](QWidget* m) {
        auto* d = qobject_cast<PresetsUI*>(m);
        ASSERT_NE(d, nullptr);
        // The list is filled on the first show.
        ZorpaTest::WaitFor([&] { return d->Form().presetList->count() != 0; });
        ASSERT_EQ(d->Form().presetList->count(), 3);
        EXPECT_EQ(d->Form().labelAlgorithm->text(), "Squares");
        // The middle row is left out, so the file must hold A and C in list order; exporting just
        // the first rows would not pass.
        d->Form().presetList->item(1)->setCheckState(Qt::Unchecked);
        d->Form().btnOk->click();
    });
    w->my_btnSavePresets_clicked();
    // The suggested name is built from the effect's name and a number, before the hook returns its
    // own choice.
    EXPECT_TRUE(proposed.endsWith("/Squares-1.arts")) << proposed.toStdString();
    EffectPresetList out;
    int number = 0;
    QString typeName;
    ASSERT_TRUE(ReadPresetFile(dir.filePath("my.presets.arts"), out, number, typeName));
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out[0].name, "A");
    EXPECT_EQ(out[1].name, "C");
    EXPECT_EQ(typeName, "Squares");
    // The file stores the older effect number beside the name, which is what import falls back on
    // when the name is unknown.
    EXPECT_EQ(number, LegacyEffectId(type));

    // Without user presets the dialog opens empty with Export off.
    list.remove(list.builtinCount(), list.count() - list.builtinCount());
    // Set only from inside the dialog, so it also shows that the dialog did open.
    bool seen = false;
    OnModal([&seen](QWidget* m) {
        auto* d = qobject_cast<PresetsUI*>(m);
        // Gives the first show a chance to fill the list, so that an empty list means no user
        // presets and not a list still waiting to be filled.
        QCoreApplication::processEvents();
        seen = d && d->Form().presetList->count() == 0 && !d->Form().btnOk->isEnabled();
        // Closing the window lets the blocked save call below return.
        m->close();
    });
    w->my_btnSavePresets_clicked();
    EXPECT_TRUE(seen);
}
