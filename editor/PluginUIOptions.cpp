// The editor window's Preferences, interface language switch and the
// recent-files menu of the Open button.
#include "editor/PluginUI.h"
#include "editor/EditorSettings.h"
#include "editor/HintText.h"
#include "core/InterfaceLocale.h"
#include "editor/TextureControls.h"

#include "core/Settings.h"
#include "core/ZorpaApplication.h"
#include "dataview/ImageWindow.h"
#include "editor/OptionsUI.h"
#include "editor/TextureControls.h"
#include "editor/form/PluginUIForm.h"
#include "effects/framework/FilterRegistry.h"
#include "effects/framework/filterBase.h"
#include "gui/Rollup.h"
#include "gui/SmallWidgets.h"
#include "gui/styles/UiScale.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <QTimer>

#include <cmath>

namespace {

template <class T = QWidget>
T* Child(const QObject* window, const char* name)
{
    return window->findChild<T*>(QLatin1String(name));
}

bool SameScale(const QVariant& a, const QVariant& b)
{
    bool ok1 = false;
    bool ok2 = false;
    const double x = a.toDouble(&ok1);
    const double y = b.toDouble(&ok2);
    return ok1 && ok2 && x == y;
}

} // namespace

void PluginUI::showOption()
{
    Zorpa::SettingsGroupRW root = EditorSettingsRoot();
    const bool lockBefore = EditorKeys::kLockTopPanel.Read(root);
    const QString hintsBefore = EditorKeys::kShowHints.Read(root);
    const QString styleBefore = root.value(QStringLiteral("Style"), QStringLiteral("Unknown")).toString();
    const QVariant scaleBefore = root.value(QStringLiteral("UIScale"), 0);
    const QString languageBefore =
        Zorpa::ZorpaApplication::instance() ? Zorpa::ZorpaApplication::instance()->CurrentLanguage() : QString();
    OptionsUI dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The same language again still retranslates the window.
    if (!languageBefore.isEmpty() && Zorpa::ZorpaApplication::instance()->CurrentLanguage() == languageBefore)
        setLang(languageBefore);
    ApplyOptionChanges(lockBefore, hintsBefore, styleBefore, scaleBefore);
}

void PluginUI::ApplyOptionChanges(bool lockBefore, const QString& hintsBefore, const QString& styleBefore,
                                  const QVariant& scaleBefore)
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    Zorpa::SettingsGroupRW root = EditorSettingsRoot();
    const bool lock = EditorKeys::kLockTopPanel.Read(root);
    if (lock != lockBefore)
        if (auto* bar = Child<Zorpa::GUI::RollupBar>(this, "topRollup"))
            bar->SetUnlocked(!lock); // locked keeps the panel open
    const QString style = root.value(QStringLiteral("Style"), QStringLiteral("Unknown")).toString();
    const QVariant scale = root.value(QStringLiteral("UIScale"), 0);
    if (style != styleBefore || !SameScale(scale, scaleBefore)) {
        ApplyStyleColors();
        LayoutThumbCombos();
        if (!SameScale(scale, scaleBefore))
            for (QComboBox* c : findChildren<QComboBox*>()) {
                // Pop-ups of the picture combos are laid out again.
                if (!c->objectName().startsWith(QLatin1String("cbIco")) || !c->isVisible())
                    continue;
                QSignalBlocker b(c);
                const int row = c->currentIndex();
                c->setCurrentIndex(-1);
                c->setCurrentIndex(row);
            }
        update();
    }
    const bool on = EditorKeys::kAutorun.Read(root);
    if (on != autorun) {
        autorun = on;
        if (on)
            RequestRun(false);
    }
    // (after autorun: ApplyPreferences takes the stored flag too)
    const QString hints = EditorKeys::kShowHints.Read(root);
    if (hints != hintsBefore)
        ApplyPreferences();
}

void PluginUI::SetTopButtonTexts()
{
    const struct
    {
        const char* button;
        int kind;
    } rows[] = {{"btnLink", 12},  {"btnFileLoad", 1}, {"btnFileSave", 2}, {"btnPrint", 3},
                {"btnBatch", 13}, {"btnUndo", 10},    {"btnRedo", 11},    {"btnOK", 6},
                {"btnInfo", 5},   {"btnHelp", 4},     {"btnOption", 7}};
    for (const auto& r : rows) {
        auto* b = W<QAbstractButton>(r.button);
        if (!b)
            continue;
        // A hint key without a wording in the loaded translations leaves the
        // button's hint as it was: a raw key never shows.
        const QString hint = b->statusTip();
        Zorpa::GUI::SetCommonButtonTexts(b, r.kind);
        if (b->statusTip().endsWith(QLatin1String("_HINT")))
            b->setStatusTip(hint);
    }
}

void PluginUI::setLang(const QString& language)
{
    if (language.isEmpty())
        return;
    // Figures follow the words: every number box of the window and what it
    // writes through its locale take the language's decimal separator.
    setLocale(Zorpa::InterfaceLocale(language));
    // The number boxes write their texts again at once, in the new locale,
    // not at their next change of value.
    for (QAbstractSpinBox* box : findChildren<QAbstractSpinBox*>())
        box->setSpecialValueText(box->specialValueText());
    ui->retranslateUi(this);
    SetTopButtonTexts();
    // The top panel's actions take the buttons' new texts, and the buttons
    // show their keys again.
    BindTopPanelActions(false);
    if (host_)
        SetUpHostButtons();
    RetranslateShortcutTips();
    // Hint keys without a wording in the loaded translations keep the form's
    // own texts: a raw key never shows.
    const QString hint = QCoreApplication::translate("PluginUI", "start_Plugin_Hint");
    if (hint != QLatin1String("start_Plugin_Hint")) {
        const QString startHint =
            Zorpa::Editor::HintForStyle(hint, QApplication::style() ? QApplication::style()->objectName() : QString());
        if (auto* h = Child<QTextEdit>(this, "PLHint"))
            h->setHtml(startHint);
        if (mainView_)
            mainView_->setStatusTip(startHint);
    }
    if (auto* box = Child<Zorpa::GUI::RollupBox>(this, "boxNavigator")) {
        box->setText(QCoreApplication::translate("Zorpa::DataView::Navigator", "Navigator"));
        const QString tip = QCoreApplication::translate("Zorpa::DataView::Navigator", "NAVIGATOR_HINT");
        if (tip != QLatin1String("NAVIGATOR_HINT"))
            box->setStatusTip(tip);
    }
    UpdateTitle();
    // Effect lists keep their selection.
    if (auto* cats = Child<QComboBox>(this, "comboCategories")) {
        const int row = cats->currentIndex();
        FillCategoriesCombo();
        QSignalBlocker b(cats);
        cats->setCurrentIndex(row);
    }
    if (auto* tools = Child<QComboBox>(this, "comboTools")) {
        const int row = tools->currentIndex();
        FillToolsCombo();
        QSignalBlocker b(tools);
        tools->setCurrentIndex(row);
    }
    RetranslateLibraryCombos();
    if (auto* liked = Child<QAbstractButton>(this, "btnLikedStatus"))
        if (!liked->toolTip().isEmpty())
            liked->setToolTip(QCoreApplication::translate("PresetsViewUI", liked->isChecked() ? "Remove from Favorites"
                                                                                              : "Add to Favorites"));
    RetranslatePresetCombo();
    // The pages' list choices were filled in the language of the start.
    if (auto* stack = Child<QStackedWidget>(this, "stackedWidget"))
        for (const FilterDescriptor& row : FilterRows())
            if (row.effect)
                if (QWidget* page = stack->findChild<QWidget*>(QLatin1String(row.pageName)))
                    row.effect->Params().RetranslateItems(page);
    RetranslatePacks();
    RetranslateRunProgress();
    // The hints of the new language need other heights.
    Zorpa::Editor::RefitHintBoxes(this);
}

void PluginUI::RetranslateLibraryCombos()
{
    // The library folder names, the surface library's item and the
    // custom-file choice that ends each folder combo.
    if (textures_)
        textures_->Retranslate();
}

void PluginUI::RetranslatePresetCombo()
{
    auto* combo = PresetCombo();
    if (!combo || !currentEffect_ || !presetStorage.contains(currentEffect_->displayName))
        return;
    const PresetList& list = presetStorage.presets(currentEffect_->displayName);
    const int n = std::min(list.builtinCount(), combo->count());
    QSignalBlocker b(combo);
    for (int i = 0; i < n; ++i)
        combo->setItemText(i, QCoreApplication::translate("CTX:PresetsVelmoria", list.name(i).toUtf8().constData()));
    // An edited built-in preset's name the user has not changed follows the language.
    const QVariant edited = combo->property(kEditedBuiltinName);
    if (combo->isEditable() && edited.isValid() && combo->currentText() == edited.toString() &&
        currentPresetIndex >= 0 && currentPresetIndex < list.builtinCount()) {
        const QString name = EditedBuiltinName(list, currentPresetIndex);
        combo->setEditText(name);
        combo->setProperty(kEditedBuiltinName, name);
    }
}

// ---------------------------------------------------------------- recent files

void PluginUI::AddRecentFile(const QString& path)
{
    Zorpa::SettingsGroupRW root = EditorSettingsRoot();
    QStringList recent = root.value(QStringLiteral("recentFiles")).toStringList();
    for (int i = recent.size() - 1; i >= 0; --i)
        if (recent[i] == path || !QFileInfo::exists(recent[i]))
            recent.removeAt(i);
    recent.append(path);
    while (recent.size() > 30)
        recent.removeFirst();
    root.setValue(QStringLiteral("recentFiles"), recent);
    recentStale_ = true;
}

QMenu* PluginUI::RecentFilesMenu()
{
    Zorpa::SettingsGroupRW root = EditorSettingsRoot();
    const int limit = EditorKeys::kRecentCount.Read(root);
    const QStringList recent = root.value(QStringLiteral("recentFiles")).toStringList();
    if (!recentMenu_ || recentStale_ || limit != recentLimit_ || recent.size() != limit) {
        if (recentMenu_) {
            recentMenu_->clear();
        } else {
            recentMenu_ = new QMenu(this);
            recentMenu_->setObjectName(QStringLiteral("recentMenu"));
        }
        for (int i = recent.size() - 1, n = 0; i >= 0 && n < limit; --i, ++n) {
            QAction* a = recentMenu_->addAction(recent[i]);
            a->setData(recent[i]);
            connect(a, &QAction::triggered, this, &PluginUI::OnOpenRecentTriggered);
        }
        recentStale_ = false;
        recentLimit_ = limit;
    }
    recentMenu_->setEnabled(!recent.isEmpty());
    return recentMenu_;
}

void PluginUI::OnOpenRecentTriggered()
{
    auto* a = qobject_cast<QAction*>(sender());
    if (!a)
        return;
    const QString path = a->data().toString();
    if (!OfferToEffect(QStringList{path}))
        LoadImageFile(path);
}
