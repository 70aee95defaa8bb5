// The editor window's user presets dialog slots: export of the current
// effect's user presets and import of a preset file into its effect.
#include "editor/PluginUI.h"
#include "editor/EditorLog.h"

#include "core/ProductInfo.h"
#include "core/Settings.h"
#include "editor/EditorMessages.h"
#include "editor/presets/PresetFile.h"
#include "editor/presets/PresetInfo.h"
#include "editor/presets/PresetsDialog.h"
#include "effects/framework/FilterRegistry.h"
#include "effects/framework/filterBase.h"

#include <QComboBox>
#include <QCoreApplication>

namespace {

// Carries user presets between the preset storage and a file, with PresetsUI as the dialog both
// ways. Export fills the dialog from the current effect's list. Import lets the dialog read a
// file, finds the effect it belongs to, makes that effect current if it is not, and merges the
// checked rows into its list. Autorun is off from that switch to the end of the merge and then
// gets its former value back, after a failed switch too. Last, the list is saved and its final
// entry is stored as the chosen preset.
QString OrganisationAndProduct()
{
    return Zorpa::GetLocalizedOrganizationName() + QLatin1Char(' ') + Zorpa::GetLocalizedProductName();
}

} // namespace

void PluginUI::my_btnSavePresets_clicked()
{
    if (!currentEffect_)
        return;
    PresetsUI dialog(false, this);
    dialog.fileType = LegacyEffectId(currentEffect_->typeId);
    dialog.fileTypeName = currentEffect_->displayName;
    dialog.effectIdName = currentEffect_->idName;
    if (!presetStorage.contains(currentEffect_->displayName))
        return;
    const PresetList& list = presetStorage.presets(currentEffect_->displayName);
    // The built-in entries stand first, so counting from builtinCount() exports the user's own:
    // with 5 built-in of 8, entries 5 to 7.
    for (int i = list.builtinCount(); i < list.count(); ++i) {
        EffectPreset p;
        p.name = list.name(i);
        int type = 0;
        // An entry for which PresetFromInfo returns false is left out of the dialog; the type it
        // yields is not used.
        if (PresetFromInfo(list.value(i), type, p.paramNames, p.paramValues))
            dialog.filePresets << p;
    }
    dialog.exec();
}

void PluginUI::my_btnLoadPresets_clicked()
{
    using Zorpa::Editor::MessageKind;
    PresetsUI dialog(true, this);
    if (!dialog.loadFile(PresetsUI::askOpenFileName(this)))
        return;
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The display name decides; the numeric id is tried when the name gives 0.
    int type = FilterTypeByDisplayName(dialog.fileTypeName);
    if (type == 0)
        type = TypeIdFromLegacy(dialog.fileType);
    const FilterDescriptor* d = FindFilterDescriptor(type);
    if (!d || !d->effect || !presetStorage.contains(QString::fromLatin1(d->displayName))) {
        Zorpa::Editor::ShowMessage(this, MessageKind::Critical, OrganisationAndProduct(),
                                   QCoreApplication::translate("QApplication", "Unsupported filter type"));
        return;
    }
    const QString mode = QString::fromLatin1(d->displayName);
    const bool wasCurrent = currentEffect_ && currentEffect_->typeId == type;
    const bool autorunBefore = autorun;
    autorun = false;
    if (!wasCurrent && !SelectEffect(mode)) {
        autorun = autorunBefore;
        Zorpa::Editor::ShowMessage(this, MessageKind::Critical, OrganisationAndProduct(),
                                   QCoreApplication::translate("QApplication", "Setting error of preset mode"));
        return;
    }
    PresetList& list = presetStorage.presets(mode);
    if (dialog.DeleteAllFirst() && list.count() > list.builtinCount()) {
        const int before = list.count();
        list.remove(list.builtinCount(), list.count() - list.builtinCount());
        qCWarning(lcEditor, "Previous presets erased (%d -> %d)", before, list.count());
    }
    // Clashes are looked up among the entries that were there before.
    const QStringList existing = list.names;
    const bool rename = dialog.RenameOnClash();
    int taken = 0;
    for (int row : dialog.CheckedRows()) {
        if (row >= dialog.filePresets.size())
            continue;
        const EffectPreset& p = dialog.filePresets[row];
        QString name = p.name;
        const int was = existing.indexOf(name);
        if (was >= 0) {
            // The index comes from the old snapshot, yet it still tells built-in entries apart,
            // since removals here happen behind them. A built-in entry is not replaced: its
            // namesake is added under a unique name even without the rename choice.
            const bool builtin = was < list.builtinCount();
            if (rename || builtin) {
                name = list.uniqueName(name);
            } else {
                // Earlier rounds may have moved the entries, so the position is looked up afresh.
                const int now = list.indexOf(name);
                if (now >= 0)
                    list.remove(now);
            }
        }
        qCWarning(lcEditor, "loaded preset %s", qUtf8Printable(name));
        list.set(name, PresetToInfoText(type, mode, p.paramNames, p.paramValues), true);
        ++taken;
    }
    qCWarning(lcEditor, "Added %d presets", taken);
    autorun = autorunBefore;
    if (taken == 0)
        return;
    if (wasCurrent)
        list.likedNames = LikedPresetNames();
    savePresets(mode);
    Zorpa::SettingsGroupRW g(EditorSettingsRoot(), FilterSettingsKey(type));
    g.setValue(QStringLiteral("presetEdit"), 0);
    // The stored index is one above the list position: with 8 entries it is 8, while the name is
    // that of entry 7.
    g.setValue(QStringLiteral("presetIdx"), list.count());
    g.setValue(QStringLiteral("presetName"), list.name(list.count() - 1));
    FillPresetCombo(mode);
}
