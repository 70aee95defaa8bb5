// The preset bar on real panels: saving the current settings under a typed
// name (reserved names refused, overrides asked, built-in names numbered),
// applying and deleting, a second panel's bar following the store, Escape
// ending the naming, and the export and import dialogs with their exchange
// files.
#include "PanelFixture.h"

#include "adjustpanels/BrightnessContrastUI.h"
#include "adjustpanels/presets/PresetsDialog.h"
#include "adjustpanels/presets/PresetsUI.h"
#include "core/ApplicationHooks.h"
#include "core/SettingsXML.h"
#include "gui/ParamDbl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace PanelTest;

namespace {

struct Answers
{
    explicit Answers(int answer)
    {
        saved = GetApplicationHooks();
        ApplicationHooks hooks = saved;
        hooks.messageBox = [this, answer](int icon, const QString&, const QString& text, int, QWidget*) {
            ++(icon == QMessageBox::Question ? questions : errors);
            last = text;
            return answer;
        };
        SetApplicationHooks(hooks);
    }
    ~Answers() { SetApplicationHooks(saved); }
    ApplicationHooks saved;
    int questions = 0;
    int errors = 0;
    QString last;
};

// Empties the Brightness/Contrast store shared by the tests of this file.
void ClearStore(Presets* store)
{
    for (const auto& e : store->Map())
        store->Remove(e.first);
}

QStringList Texts(QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

struct Bar
{
    Session s = MakeSession(AdjustmentKind::BrightnessContrast);
    PresetsUI* bar = nullptr;
    QComboBox* combo = nullptr;
    Bar()
    {
        s.Start();
        bar = static_cast<PresetPanel*>(s.panel.get())->PresetsRow();
        combo = bar->Combo();
    }
    void SetBrightness(double v) { s.Find<GUI::ParamDbl>("vBrightness")->setValue(v); }
    double Brightness() const { return static_cast<Adj_BrightnessContrastUI*>(s.panel.get())->Working().brightness; }
    // Save: the action button, the name typed, Return.
    void SaveAs(const QString& name)
    {
        ASSERT_EQ(bar->State(), PresetsUI::Save);
        bar->CustomActionButton()->click();
        ASSERT_EQ(bar->State(), PresetsUI::Naming);
        ASSERT_TRUE(combo->isEditable());
        combo->lineEdit()->setText(name);
        emit combo->lineEdit()->returnPressed();
    }
    void Choose(const QString& key)
    {
        const int i = key == "Default" ? 0 : combo->findData(key);
        ASSERT_GE(i, 0) << key.toStdString();
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    }
};

} // namespace

TEST(PresetBar, SaveApplyDeleteAndASecondBarFollows)
{
    Bar a;
    ClearStore(a.bar->Store());
    Bar b;
    EXPECT_EQ(Texts(a.combo), QStringList({"Default", "", "Custom"}));
    EXPECT_FALSE(a.bar->ExportButton()->isEnabled());
    EXPECT_EQ(a.bar->State(), PresetsUI::None);

    a.SetBrightness(40);
    EXPECT_EQ(a.bar->State(), PresetsUI::Save);
    EXPECT_EQ(a.bar->CurrentKey(), "Custom");
    a.bar->CustomActionButton()->click();
    EXPECT_EQ(a.combo->lineEdit()->text(), "Custom_1"); // the proposed name
    EXPECT_FALSE(a.bar->ImportButton()->isEnabled());
    emit a.combo->lineEdit()->returnPressed();
    EXPECT_EQ(a.bar->State(), PresetsUI::Delete);
    EXPECT_FALSE(a.combo->isEditable());
    EXPECT_EQ(a.bar->CurrentKey(), "Custom_1");
    EXPECT_TRUE(a.bar->ExportButton()->isEnabled());
    ASSERT_TRUE(a.bar->Store()->Find("Custom_1"));
    // The other bar lists it and keeps its own entry.
    EXPECT_EQ(Texts(b.combo), QStringList({"Default", "", "Custom_1", "", "Custom"}));
    EXPECT_EQ(b.bar->CurrentKey(), "Default");

    // Applying in the other panel takes the settings and previews them.
    b.Choose("Custom_1");
    EXPECT_EQ(b.Brightness(), 40);
    EXPECT_EQ(b.bar->State(), PresetsUI::Delete);
    EXPECT_TRUE(b.s.panel->HasPreviewed());
    // Choosing Custom emits nothing and keeps the settings.
    b.Choose("Default");
    EXPECT_EQ(b.Brightness(), 0);
    b.SetBrightness(12);
    b.combo->setCurrentIndex(b.combo->count() - 1);
    emit b.combo->activated(b.combo->count() - 1);
    EXPECT_EQ(b.Brightness(), 12);

    // Delete in a: the entry and its separator go, "Custom" is current in a;
    // b, which does not show it, only loses the entry.
    b.Choose("Custom_1");
    a.bar->CustomActionButton()->click();
    EXPECT_FALSE(a.bar->Store()->Find("Custom_1"));
    EXPECT_EQ(Texts(a.combo), QStringList({"Default", "", "Custom"}));
    EXPECT_EQ(a.bar->State(), PresetsUI::Save);
    EXPECT_EQ(a.bar->CurrentKey(), "Custom");
    // b showed it: "Custom" becomes current there too.
    EXPECT_EQ(Texts(b.combo), QStringList({"Default", "", "Custom"}));
    EXPECT_EQ(b.bar->CurrentKey(), "Custom");
    EXPECT_EQ(b.bar->State(), PresetsUI::Save);
    a.s.Accept(false);
    b.s.Accept(false);
}

TEST(PresetBar, NamingRulesReservedOverrideBuiltInAndEscape)
{
    Bar a;
    Presets* store = a.bar->Store();
    ClearStore(store);
    BrightnessContrastParams vivid;
    vivid.brightness = 5;
    store->Put(".Vivid", Presets::Preset::ptr_t(new Adj_BrightnessContrastUI::sPreset(vivid)), Presets::Added);
    EXPECT_EQ(Texts(a.combo), QStringList({"Default", "", "Vivid", "", "Custom"}));
    {
        Answers answers(QMessageBox::Ok);
        a.SetBrightness(30);
        a.SaveAs("Default");
        EXPECT_EQ(answers.errors, 1);
        EXPECT_TRUE(answers.last.contains("\"Default\""));
        EXPECT_EQ(a.bar->State(), PresetsUI::Naming); // naming goes on
    }
    // The first user preset after the built-ins gets its separator.
    a.combo->lineEdit()->setText("Mine");
    emit a.combo->lineEdit()->returnPressed();
    EXPECT_EQ(Texts(a.combo), QStringList({"Default", "", "Vivid", "", "Mine", "", "Custom"}));
    {
        // Overriding a user preset: refused keeps naming, Yes replaces.
        Answers no(QMessageBox::No);
        a.SetBrightness(31);
        a.SaveAs("Mine");
        EXPECT_EQ(no.questions, 1);
        EXPECT_EQ(a.bar->State(), PresetsUI::Naming);
    }
    {
        Answers yes(QMessageBox::Yes);
        emit a.combo->lineEdit()->returnPressed();
        EXPECT_EQ(yes.questions, 1);
        EXPECT_EQ(a.bar->State(), PresetsUI::Delete);
        EXPECT_EQ(static_cast<const Adj_BrightnessContrastUI::sPreset&>(*store->Find("Mine")).record.brightness, 31);
    }
    {
        // The shown name of a built-in: a numbered copy.
        Answers yes(QMessageBox::Yes);
        a.SetBrightness(32);
        a.SaveAs("Vivid");
        EXPECT_EQ(yes.questions, 1);
        EXPECT_TRUE(store->Find("Vivid1"));
        EXPECT_EQ(a.bar->CurrentKey(), "Vivid1");
        EXPECT_EQ(Texts(a.combo), QStringList({"Default", "", "Vivid", "", "Mine", "Vivid1", "", "Custom"}));
    }
    // A built-in chosen: nothing to delete.
    a.Choose(".Vivid");
    EXPECT_EQ(a.bar->State(), PresetsUI::None);
    EXPECT_FALSE(a.bar->CustomActionButton()->isEnabled());
    // Escape while naming cancels; with a modifier it does not.
    a.SetBrightness(33);
    a.bar->CustomActionButton()->click();
    a.combo->setFocus();
    a.combo->window()->activateWindow();
    QKeyEvent shifted(QEvent::KeyPress, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_FALSE(a.bar->eventFilter(a.combo, &shifted));
    if (a.combo->hasFocus()) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        EXPECT_TRUE(a.bar->eventFilter(a.combo, &esc));
        QApplication::processEvents();
        EXPECT_EQ(a.bar->State(), PresetsUI::Save);
        EXPECT_FALSE(a.combo->isEditable());
    }
    // Default settings are never stored.
    a.SetBrightness(0);
    a.SetBrightness(1);
    a.SetBrightness(0);
    a.SaveAs("Zero");
    EXPECT_FALSE(store->Find("Zero"));
    EXPECT_EQ(a.bar->State(), PresetsUI::None);
    a.s.Accept(false);
    ClearStore(store);
}

TEST(PresetDialogs, ExportThenImportWithTheChosenFiles)
{
    QTemporaryDir dir;
    Bar a;
    Presets* store = a.bar->Store();
    ClearStore(store);
    for (int i = 1; i <= 3; ++i) {
        BrightnessContrastParams p;
        p.brightness = 10 * i;
        store->Put(QStringLiteral("P%1").arg(i), Presets::Preset::ptr_t(new Adj_BrightnessContrastUI::sPreset(p)),
                   Presets::Added);
    }
    QString proposed;
    const QString target = dir.filePath("out.presets...");
    PresetsDialog::SetFileDialogs([&](QWidget*, const QString&, const QString&, const QString&) { return target; },
                                  [&](QWidget*, const QString&, const QString& p, const QString&) {
                                      proposed = p;
                                      return target;
                                  });
    {
        ExportPresetsDialog d(store, a.bar);
        QTimer::singleShot(0, &d, [&] {
            ASSERT_EQ(d.List()->count(), 3);
            d.List()->item(1)->setCheckState(Qt::Unchecked); // P2 stays out
            auto* all = d.findChild<QCheckBox*>("ckGlobal");
            EXPECT_EQ(all->checkState(), Qt::PartiallyChecked);
            d.findChild<QPushButton*>("btnOk")->click();
        });
        EXPECT_EQ(d.exec(), int(QDialog::Accepted));
    }
    EXPECT_TRUE(proposed.endsWith("/BrightnessContrast_exported")) << proposed.toStdString();
    const QString written = dir.filePath("out.presets"); // the trailing dots dropped
    {
        SettingsXML doc(written, true);
        EXPECT_EQ(doc.value("BrightnessContrastPreset/presets/size").toInt(), 2);
        EXPECT_EQ(doc.value("BrightnessContrastPreset/presets/2/Name").toString(), "P3");
    }
    // The next dialog starts in that folder.
    EXPECT_EQ(PresetsDialog::LastPresetsFolder(), dir.path());

    // Import back with "Delete all before import": P2 is gone, P1 and P3 back.
    PresetsDialog::SetFileDialogs([&](QWidget*, const QString&, const QString&, const QString&) { return written; },
                                  nullptr);
    {
        ImportPresetsDialog d(store, a.bar);
        QTimer::singleShot(0, &d, [&] {
            EXPECT_EQ(d.List()->count(), 2);
            auto* del = d.findChild<QCheckBox*>("chkDeleteAll");
            del->setChecked(true);
            EXPECT_FALSE(d.findChild<QWidget*>("grpAction")->isEnabled());
            d.findChild<QPushButton*>("btnOk")->click();
        });
        EXPECT_EQ(d.exec(), int(QDialog::Accepted));
    }
    QStringList keys;
    for (const auto& e : store->Map())
        keys << e.first;
    EXPECT_EQ(keys, QStringList({"P1", "P3"}));
    EXPECT_EQ(Texts(a.combo), QStringList({"Default", "", "P1", "P3", "", "Custom"}));

    // A file of another panel: the message, and the dialog closes at once.
    const QString other = dir.filePath("levels.presets");
    {
        SettingsXML doc(other, false);
        doc.setValue("LevelsPreset/presets/1/Name", "X");
        doc.setValue("LevelsPreset/presets/size", 1);
    }
    PresetsDialog::SetFileDialogs([&](QWidget*, const QString&, const QString&, const QString&) { return other; },
                                  nullptr);
    {
        Answers answers(QMessageBox::Ok);
        ImportPresetsDialog d(store, a.bar);
        EXPECT_EQ(d.exec(), int(QDialog::Rejected));
        EXPECT_EQ(answers.errors, 1);
        EXPECT_TRUE(answers.last.contains("another effect"));
    }
    PresetsDialog::SetFileDialogs(nullptr, nullptr);
    a.s.Accept(false);
    ClearStore(store);
}
