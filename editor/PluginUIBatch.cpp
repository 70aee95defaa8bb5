// The editor window's batch processing: the batch dialog over the current
// effect and its presets, the framing effect's batch over its frame, and the
// run the tests start without the dialogs. Part of the application only: the
// plug-in engine's editor builds editor/engine/EngineWindowParts.cpp in its
// place.
#include "editor/PluginUI.h"

#include "core/ProductInfo.h"
#include "editor/EditorMessages.h"
#include "editor/batch/BatchDialogs.h"
#include "editor/batch/BatchThread.h"
#include "editor/presets/PresetInfo.h"
#include "effects/framework/FilterRegistry.h"
#include "effects/framework/filterBase.h"
#include "effects/support/BatchRun.h"
#include "fileformat/zip/ZipModelTree.h"
#include "print/PostSignUI.h"

#include <QComboBox>
#include <QCoreApplication>

using Zorpa::Editor::MessageKind;
using Zorpa::Editor::ShowMessage;
using namespace Zorpa;

namespace {

filterBase* ClassicSecondPass()
{
    const FilterDescriptor* d = FindFilterDescriptor(FilterType::Classic);
    return d ? d->effect : nullptr;
}

// The current effect as the window's effect list shows it (translated), or
// the given name when the list has no current row.
QString ShownEffectName(const QWidget& window, const QString& fallback)
{
    const auto* tools = window.findChild<QComboBox*>(QStringLiteral("comboTools"));
    return tools && tools->currentIndex() >= 0 ? tools->currentText() : fallback;
}

} // namespace

// The same lookup as in PluginUI.cpp (a template defined in each file that
// uses it).
template <class T>
T* PluginUI::W(const char* name) const
{
    return findChild<T*>(QLatin1String(name));
}

// The parameter a batch of an empty first preset runs with for the effects
// that need a texture: the first picture of the effect's library group.
// False with the message text in error when there is none.
static bool DefaultTextureParameter(Zorpa::ZipModelTree& library, int type, EffectPreset& params, QString* error)
{
    QString key;
    QImage image;
    if (!DefaultLibraryTexture(library, type, key, image, error))
        return false;
    if (!key.isEmpty()) {
        params.paramNames = QStringList{key};
        params.paramValues = QVariantList{image};
    }
    return true;
}

void PluginUI::HandEffectToBatch(Zorpa::VelmoriaBatchThread& thread)
{
    thread.dataUtils = &dataUtils;
    thread.filter = currentEffect_;
    QStringList n;
    QVariantList v;
    thread.secondPass =
        currentEffect_->PrepareSecondPass(true, &thread.params.paramNames, &thread.params.paramValues, n, v);
    thread.secondParams.paramNames = n;
    thread.secondParams.paramValues = v;
    thread.secondFilter = ClassicSecondPass();
}

void PluginUI::showBatch()
{
    if (host_)
        return;
    if (!currentEffect_)
        return;
    const QString mode = currentEffect_->displayName;
    if (currentEffect_->Type() == FilterType::PackFrames) {
        ShowFramingBatch();
        return;
    }
    if (!presetStorage.contains(mode)) {
        ShowMessage(this, MessageKind::Information, QCoreApplication::translate("PluginUIClass", "Warning"),
                    QCoreApplication::translate("PluginUIClass", "This mode not support by batching"));
        return;
    }
    auto* combo = PresetCombo();
    BatchUI dialog(this);
    // The effect as the window's list names it, in the interface language;
    // `mode` stays the preset store's key.
    const QString shownName = ShownEffectName(*this, mode);
    dialog.setWindowTitle(BatchUI::TitleFor(shownName));
    const PresetList& list = presetStorage.presets(mode);
    if (combo)
        for (int i = 0; i < combo->count(); ++i)
            dialog.presetNames << combo->itemText(i);
    int row = currentPresetIndex >= list.builtinCount() ? currentPresetIndex + 1 : currentPresetIndex;
    if (row < 0 || row >= dialog.presetNames.size())
        row = 0;
    dialog.presetIndex = row;
    // The batch runs a stored preset; the window's values count only once
    // they are saved as one, and the dialog says so.
    if (combo && combo->isEditable())
        dialog.presetNote =
            QCoreApplication::translate("PluginUIClass", "The batch applies the saved preset chosen here, not the "
                                                         "unsaved changes in the window (\"%1\"): save them as a "
                                                         "preset to apply them.")
                .arg(combo->currentText());
    else
        dialog.presetNote =
            QCoreApplication::translate("PluginUIClass", "The batch applies the saved preset chosen here.");
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int chosen = dialog.presetIndex >= list.builtinCount() ? dialog.presetIndex - 1 : dialog.presetIndex;
    if (chosen < 0 || chosen >= list.count())
        return;
    QString error;
    const QString presetName = list.name(chosen);
    // Applies the chosen preset's text in the batch, not the window's values.
    Zorpa::VelmoriaBatchThread thread;
    thread.sourceDir = dialog.sourceDir;
    thread.targetDir = dialog.targetDir;
    thread.nameTemplate = dialog.nameTemplate;
    thread.recursive = dialog.recursive;
    thread.saveMode = dialog.saveMode;
    thread.rawSaveMode = dialog.rawSaveMode;
    int type = 0;
    if (!PresetFromInfo(list.value(chosen), type, thread.params.paramNames, thread.params.paramValues)) {
        ShowMessage(this, MessageKind::Information, QCoreApplication::translate("PluginUIClass", "Warning"),
                    QStringLiteral("Error during parse the parameters of preset"));
        return;
    }
    if (thread.params.paramNames.isEmpty() && chosen != 0) {
        ShowMessage(this, MessageKind::Information, QCoreApplication::translate("PluginUIClass", "Warning"),
                    QStringLiteral("Error: no parameters in preset"));
        return;
    }
    if (thread.params.paramNames.isEmpty() &&
        !DefaultTextureParameter(dataUtils.textureLibrary, currentEffect_->typeId, thread.params, &error)) {
        ShowMessage(this, MessageKind::Information, QCoreApplication::translate("PluginUIClass", "Warning"), error);
        return;
    }
    const int si = thread.params.paramNames.indexOf(QStringLiteral("signOpt"));
    if (si >= 0)
        SignParamsFromText(thread.params.paramValues[si].toString(), thread.signParams);
    HandEffectToBatch(thread);
    // The chosen preset as the dialog's list showed it (a built-in one translated).
    QString d = dialog.presetNames.value(dialog.presetIndex, presetName);
    if (d.isEmpty())
        d = presetName;
    if (d.size() > 40)
        d = d.left(16) + QStringLiteral("...") + d.right(16);
    BatchProgressUI progress(this, &thread);
    progress.setWindowTitle(
        QStringLiteral("%1 %2 v.%3 - %4 [%5]")
            .arg(GetLocalizedOrganizationName(), GetLocalizedProductName(), GetProductVersion(), d, shownName));
    progress.exec();
    ShowBatchOutcome(this, thread);
}

bool PluginUI::RunBatch(const QString& source, const QString& target, const QString& nameTemplate, int saveMode,
                        bool recursive, QString* error)
{
    if (CurrentEffectIs(FilterType::PackFrames))
        return RunFramingBatch(source, target, nameTemplate, saveMode, 3, recursive, error);
    if (!currentEffect_ || !presetStorage.contains(currentEffect_->displayName)) {
        if (error)
            *error = QStringLiteral("This mode not support by batching");
        return false;
    }
    const PresetList& list = presetStorage.presets(currentEffect_->displayName);
    int chosen = currentPresetIndex;
    if (chosen < 0 || chosen >= list.count())
        chosen = 0;
    Zorpa::VelmoriaBatchThread thread;
    thread.sourceDir = source;
    thread.targetDir = target;
    thread.nameTemplate = nameTemplate;
    thread.recursive = recursive;
    thread.saveMode = saveMode;
    int type = 0;
    auto* combo = PresetCombo();
    if (combo && combo->isEditable()) {
        // The edited values and the panel's signature stand in for a preset.
        currentEffect_->GetParams(thread.params.paramNames, thread.params.paramValues);
        if (auto* panel = findChild<PostSignUI*>(QStringLiteral("postSign")))
            panel->GetParams(dataUtils.signParams);
        thread.signParams = dataUtils.signParams;
    } else if (!PresetFromInfo(list.value(chosen), type, thread.params.paramNames, thread.params.paramValues)) {
        if (error)
            *error = QStringLiteral("Error during parse the parameters of preset");
        return false;
    }
    // Only a preset that carries a signature signs the batch's pictures.
    const int si = thread.params.paramNames.indexOf(QStringLiteral("signOpt"));
    if (si >= 0)
        SignParamsFromText(thread.params.paramValues[si].toString(), thread.signParams);
    QString textureError;
    if (thread.params.paramNames.isEmpty() &&
        !DefaultTextureParameter(dataUtils.textureLibrary, currentEffect_->typeId, thread.params, &textureError)) {
        if (error)
            *error = textureError;
        return false;
    }
    HandEffectToBatch(thread);
    BatchProgressUI progress(this, &thread);
    progress.exec();
    ShowBatchOutcome(this, thread);
    if (error)
        *error = thread.errorText;
    return thread.succeeded;
}

bool PluginUI::RunFramingBatch(const QString& source, const QString& target, const QString& nameTemplate, int saveMode,
                               int rawSaveMode, bool recursive, QString* error)
{
    if (!CurrentEffectIs(FilterType::PackFrames))
        return false;
    Zorpa::VelmoriaBatchThread thread;
    thread.sourceDir = source;
    thread.targetDir = target;
    thread.nameTemplate = nameTemplate;
    thread.recursive = recursive;
    thread.saveMode = saveMode;
    thread.rawSaveMode = rawSaveMode;
    thread.signParams = dataUtils.signParams;
    // The runs read the page as it is now: its frame and openings.
    if (QWidget* page = CurrentPage())
        currentEffect_->SyncUi(page, 2, nullptr);
    currentEffect_->GetParams(thread.params.paramNames, thread.params.paramValues);
    HandEffectToBatch(thread);
    BatchProgressUI progress(this, &thread);
    progress.setWindowTitle(QStringLiteral("%1 %2 v.%3 - %4 [%5]")
                                .arg(Zorpa::GetLocalizedOrganizationName(), Zorpa::GetLocalizedProductName(),
                                     Zorpa::GetProductVersion(), FramingBatchText(),
                                     ShownEffectName(*this, currentEffect_->displayName)));
    if (currentEffect_->firstCallback)
        currentEffect_->firstCallback();
    progress.exec();
    if (currentEffect_->secondCallback)
        currentEffect_->secondCallback();
    ShowBatchOutcome(this, thread);
    if (error)
        *error = thread.errorText;
    return thread.succeeded;
}

void PluginUI::ShowFramingBatch()
{
    BatchUI dialog(this);
    auto* tools = W<QComboBox>("comboTools");
    dialog.setWindowTitle(BatchUI::TitleFor(tools ? tools->currentText() : QString()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString error;
    RunFramingBatch(dialog.sourceDir, dialog.targetDir, dialog.nameTemplate, dialog.saveMode, dialog.rawSaveMode,
                    dialog.recursive, &error);
}
