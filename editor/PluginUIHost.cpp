// The editor window inside the plug-in engine: the picture comes from the
// host's document, Apply writes the result back into it and closes the
// window, and parameters that come from the host's scripting system are put
// into the window before it is shown.
#include "editor/PluginUI.h"
#include "editor/EditorSettings.h"

#include "core/ProductInfo.h"
#include "datastorage/PixelPlane.h"
#include "editor/EditorHost.h"
#include "editor/EditorLog.h"
#include "editor/EditorMessages.h"
#include "editor/mask/MaskModel.h"
#include "editor/presets/PresetInfo.h"
#include "effects/framework/FilterRegistry.h"
#include "effects/framework/filterBase.h"
#include "effects/support/CalcThread.h"
#include "effects/support/ParamsEqual.h"
#include "fileformat/FileFormatManager.h"
#include "gui/QuitDialog.h"
#include "print/PostSignUI.h"
#include "print/SignParams.h"

#include <QAction>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QToolButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTimer>

using Zorpa::Editor::MessageKind;
using Zorpa::Editor::ShowMessage;

namespace {

// Message captions read "organization product", both names localized, with one space between.
QString HostCaption()
{
    return Zorpa::GetLocalizedOrganizationName() + QLatin1Char(' ') + Zorpa::GetLocalizedProductName();
}

// The effects whose parameters include frame and texture pictures.
bool UsesLibraryImages(int type)
{
    return type == TypeId(FilterType::Classic) || type == TypeId(FilterType::Pattern) ||
           type == TypeId(FilterType::Texture) || type == TypeId(FilterType::Partout);
}

} // namespace

// Takes the picture, its title and its area from the host and resets the result state. On failure
// it shows a message and throws, so the steps below may rely on a source with at least one pyramid
// level.
void PluginUI::LoadFromHost()
{
    qCDebug(lcEditor, "PU.3");
    const QString title = host_->DocumentTitle();
    dataUtils.fileName_ = title;
    dataUtils.shortName_ = title;
    QRect area;
    if (!host_->LoadSource(dataUtils, area) || dataUtils.sourcePyramid.NumLevels() == 0) {
        ShowMessage(this, MessageKind::Critical, HostCaption(),
                    QCoreApplication::translate("QApplication", "Source image load error"));
        // The host reads the outcome through this pointer: -128 for a failed load or write, 0 once
        // saveChanges has written the result. The pointer may be null, so it is tested before each
        // use.
        if (hostResult_)
            *hostResult_ = -128;
        // The thread object goes before the throw and the pointer is cleared, so later cleanup
        // can't delete it twice. The exception is a string literal: only a handler for const char*
        // or a catch-all receives it.
        delete calcThread;
        calcThread = nullptr;
        throw "getFromHost";
    }
    // Kept because saveChanges hands the same area back to WriteResult with the finished picture.
    hostArea_ = area;
    // Until a run has finished, the result is the source picture itself; resultReady_ at 0 tells
    // that nothing has been computed yet.
    dataUtils.resultPyramid.Assign(dataUtils.sourcePyramid);
    dataUtils.resultReady_ = 0;
    dataUtils.resultSaved_ = 0;
    // The top byte is forced to FF whatever the settings hold: a stored 0x00FF0000 becomes
    // 0xFFFF0000.
    const uint32_t colour = uint32_t(EditorKeys::kMaskColor.Read(EditorSettingsRoot())) | 0xFF000000u;
    mask_->Reset(dataUtils.sourcePyramid.Size(), colour);
}

// Writes the result to the host and closes the window. It may be called at any moment: a call
// during a run puts itself off, and a missing result is computed first. Each early return leaves
// the window open.
void PluginUI::saveChanges()
{
    if (!host_)
        return;
    if (RunInProgress()) {
        // Apply during a run: once the run has ended.
        QTimer::singleShot(50, this, &PluginUI::saveChanges);
        return;
    }
    // The second test is needed because runFilter may end without a result. Then nothing is
    // written and the host's result value stays as it was.
    if (!ResultReady()) {
        qCDebug(lcEditor, "PUI.K1-a");
        runFilter();
        if (!ResultReady()) {
            qCDebug(lcEditor, "PUI.K1-b");
            return;
        }
    }
    // Pending events are handled before the write, but clicks and keys stay queued, so the user
    // can't change anything between this point and the close.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const Zorpa::DataStorage::PixelPlane result(dataUtils.resultPyramid);
    if (!host_->WriteResult(result, hostArea_)) {
        ShowMessage(this, MessageKind::Critical, HostCaption(),
                    QCoreApplication::translate("QApplication", "Error saving image data back to host application"));
        // After a failed write the result is not marked as saved and the window stays open, so
        // Apply can be used again.
        if (hostResult_)
            *hostResult_ = -128;
        return;
    }
    if (hostResult_)
        *hostResult_ = 0;
    // Both marks are set before close(), because closeEventInPluginMode asks about a result that
    // is ready but not saved.
    dataUtils.resultSaved_ = 1;
    close();
}

// Runs again at each language change. The Cancel button and the Escape action are created only
// when no btnCancel is found; the texts below are set every time.
void PluginUI::SetUpHostButtons()
{
    // The shortcut tips add the keys to these.
    if (auto* ok = W<QToolButton>("btnOK")) {
        ok->setToolTip(QCoreApplication::translate("CommonText", "Apply the result to the image"));
        // A QToolButton copies its default action's tip again whenever that action changes, so a
        // tip set on the button alone would be lost.
        if (QAction* apply = ok->defaultAction())
            apply->setToolTip(ok->toolTip());
    }
    auto* cancel = W<QToolButton>("btnCancel");
    if (!cancel) {
        auto* ok = W<QToolButton>("btnOK");
        auto* row = findChild<QHBoxLayout*>(QStringLiteral("rightButtonsLayout"));
        if (!ok || !row)
            return;
        cancel = new QToolButton(ok->parentWidget());
        cancel->setObjectName(QStringLiteral("btnCancel"));
        // Without focus, a click on Cancel doesn't take the keyboard from the field being edited.
        cancel->setFocusPolicy(Qt::NoFocus);
        cancel->setAutoRaise(true);
        cancel->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // Goes directly to the right of OK in the row's order; were OK not in this layout, indexOf
        // would give -1 and Cancel would come first.
        row->insertWidget(row->indexOf(ok) + 1, cancel);
        connect(cancel, &QToolButton::clicked, this, &PluginUI::leaveWithoutApplying);
        // Escape leaves too, unless it stops a run (the Stop action holds the
        // key while the progress shows) or ends a drag in the view.
        auto* escape = new QAction(this);
        escape->setObjectName(QStringLiteral("actionLeaveWithoutApplying"));
        escape->setShortcut(QKeySequence(Qt::Key_Escape));
        // The shortcut works only once the action belongs to a widget, here the window.
        addAction(escape);
        connect(escape, &QAction::triggered, this, [this] {
            if (QGuiApplication::mouseButtons() == Qt::NoButton)
                leaveWithoutApplying();
        });
        if (stopAction_) {
            // Two enabled actions with the same key make it ambiguous in Qt, and then neither is
            // triggered. So this action is enabled exactly while Stop is disabled; the direct call
            // sets the state for the start, before Stop has changed.
            auto follow = [escape, stop = stopAction_] { escape->setEnabled(!stop->isEnabled()); };
            connect(stopAction_, &QAction::changed, escape, follow);
            follow();
        }
    }
    cancel->setText(QCoreApplication::translate("PluginUI", "Cancel"));
    cancel->setToolTip(QCoreApplication::translate("CommonText", "Cancel the result") + QStringLiteral(" (") +
                       QKeySequence(Qt::Key_Escape).toString(QKeySequence::NativeText) + QLatin1Char(')'));
    RetranslateShortcutTips();
}

// Closes the window without writing anything, after ending whatever is in progress. While a colour
// is being picked, the first call ends only that, and a second one is needed to leave.
void PluginUI::leaveWithoutApplying()
{
    if (!host_)
        return;
    if (eyedropperButton_) {
        // Escape while a colour is being picked only ends the picking.
        leaveEyedropperMode();
        return;
    }
    // The run is cancelled and waited for here, because the close handler accepts this way of
    // leaving before it looks at the thread.
    if (calcThread && calcThread->isRunning()) {
        calcThread->Progress().SetCanceled(true);
        calcThread->wait();
    }
    // close() calls the handler at once, so the flag must be set before it. If the close is
    // refused the flag is taken back, or the next ordinary close would skip the question about an
    // unsaved result.
    leavingWithoutApplying_ = true;
    if (!close())
        leavingWithoutApplying_ = false;
}

// The order of the tests matters: a window without a picture closes at once, a deliberate leave
// comes next, a running calculation refuses the close, and only then is the user asked about a
// result not yet written.
void PluginUI::closeEventInPluginMode(QCloseEvent* e)
{
    if (dataUtils.sourcePyramid.NumLevels() == 0) {
        e->accept();
        return;
    }
    if (leavingWithoutApplying_) {
        // Nothing was written: the host's result stays "cancelled".
        e->accept();
        return;
    }
    if (calcThread && calcThread->isRunning()) {
        AskInterrupt();
        e->ignore();
        return;
    }
    // A host result of 0 means the picture has already been written, so there is nothing to ask.
    if (hostResult_ && *hostResult_ != 0 && dataUtils.resultReady_ && !dataUtils.resultSaved_) {
        const int answer = AskQuit(this, QString());
        if (answer == QDialogButtonBox::Save) {
            saveChanges();
            // Still nonzero means saveChanges didn't write the result, so the window stays.
            // Otherwise returning is enough, as a close event starts out accepted.
            if (*hostResult_ != 0)
                e->ignore();
            return;
        }
        if (answer == QDialogButtonBox::Cancel) {
            e->ignore();
            return;
        }
    }
    e->accept();
}

QString PluginUI::CurrentEffectName() const { return currentEffect_ ? currentEffect_->displayName : QString(); }

// Built from the effect's present parameters, not from a stored preset; empty when there is no
// current effect.
QString PluginUI::ParameterText() const
{
    if (!currentEffect_)
        return QString();
    QStringList names;
    QVariantList values;
    currentEffect_->GetParams(names, values);
    return PresetToInfoText(currentEffect_->typeId, currentEffect_->displayName, names, values);
}

// A disabled signature gives an empty text, which ApplyHostParameters in turn takes as the default
// signature.
QString PluginUI::SignatureText() const
{
    return dataUtils.signParams.enabled ? SignParamsToText(dataUtils.signParams) : QString();
}

bool PluginUI::ReloadHostImage(QVariant& value)
{
    const QString url = value.value<QImage>().text(QStringLiteral("Url"));
    const int sep = url.indexOf(QStringLiteral("://"));
    const QString scheme = sep < 0 ? QString() : url.left(sep);
    const QString path = sep < 0 ? url : url.mid(sep + 3);
    QImage image;
    QString problem;
    if (scheme != QLatin1String("zipframe")) {
        // Only pictures of the libraries' own places may be named by a host.
        if (!QFileInfo::exists(path) || !DataUtils::InLibraryPlaces(path, dataUtils)) {
            problem = QStringLiteral("Image file not exist - '%1'");
        } else {
            Zorpa::Document::FileFormat::FileFormatManager manager;
            if (!manager.LoadThumbnail(path, image, 256, nullptr) || image.isNull())
                problem = QStringLiteral("Image file not loaded - '%1'");
        }
    } else {
        const QModelIndex index = dataUtils.textureLibrary.FindIndex(path);
        if (index.row() < 0) {
            problem = QStringLiteral("Zip archive file not found - '%1'");
        } else {
            const QPixmap pixmap = dataUtils.textureLibrary.data(index, Qt::DecorationRole).value<QPixmap>();
            if (pixmap.isNull())
                problem = QStringLiteral("Zip archive file not loaded - '%1'");
            else
                image = pixmap.toImage();
        }
    }
    if (!problem.isEmpty()) {
        ShowMessage(nullptr, MessageKind::Critical, HostCaption(), problem.arg(path));
        return false;
    }
    // The newly loaded picture doesn't bring this text along; without it the picture's origin
    // could not be found again.
    image.setText(QStringLiteral("Url"), url);
    value = QVariant::fromValue(image);
    return true;
}

// The effect comes from name, not from the type in the text. An unknown name or unreadable
// parameters return before anything changes; the later returns come after the signature has been
// set.
void PluginUI::ApplyHostParameters(const QString& name, const QString& paramsText, const QString& signText)
{
    const int mode = FilterTypeByDisplayName(name);
    if (mode == 0)
        return;
    int type = 0;
    QStringList names;
    QVariantList values;
    if (!PresetFromInfo(paramsText, type, names, values))
        return;
    // The signature: the host's, else the defaults.
    SignParams sign;
    if (!signText.isEmpty())
        SignParamsFromText(signText, sign);
    dataUtils.signParams = sign;
    if (auto* panel = findChild<PostSignUI*>(QStringLiteral("postSign")))
        panel->SetParams(sign);
    if (UsesLibraryImages(mode)) {
        for (QVariant& v : values)
            if (v.userType() == QMetaType::QImage) {
                // A picture that can't be reloaded stays as the host passed it, and the remaining
                // parameters are still applied.
                QVariant reloaded = v;
                if (ReloadHostImage(reloaded))
                    v = reloaded;
            }
    }
    FilterDescriptor* row = FindFilterDescriptor(mode);
    if (!row || !row->effect)
        return;
    filterBase* effect = row->effect;
    auto* tools = W<QComboBox>("comboTools");
    // When the effect is current and already has these values, its parameters, the preset choice
    // and the stored settings are left alone.
    if (currentEffect_ && currentEffect_ == effect) {
        QStringList currentNames;
        QVariantList currentValues;
        effect->GetParams(currentNames, currentValues);
        if (ParamsEqual(names, values, currentNames, currentValues))
            return;
    } else {
        auto* groups = W<QComboBox>("comboCategories");
        const int groupRow = groups ? groups->findData(row->group, Qt::UserRole) : -1;
        if (groupRow < 0)
            return;
        // The list must be refilled for the new group before the effect's row is looked up in it.
        // Signals are blocked so that setting the rows doesn't set off the combos' handlers
        // halfway through.
        if (row->group != currentCategory_) {
            currentCategory_ = row->group;
            FillToolsCombo();
            QSignalBlocker b(groups);
            groups->setCurrentIndex(groupRow);
        }
        remembered_[row->group] = mode;
        if (tools) {
            QSignalBlocker b(tools);
            tools->setCurrentIndex(tools->findData(mode));
        }
    }
    // SetParams may get only some of the parameters; the reset keeps values from earlier use out
    // of the others.
    effect->ResetToDefaults();
    effect->SetParams(names, values);
    // The preset that holds these parameters, else a new entry named after
    // the host action; the window's effect switch reads this state.
    if (!presetStorage.contains(name))
        return;
    const PresetList& list = presetStorage.presets(name);
    Zorpa::SettingsGroupRW g(EditorSettingsRoot(), FilterSettingsKey(mode));
    for (int i = 0; i < list.count(); ++i) {
        int presetType = 0;
        QStringList presetNames;
        QVariantList presetValues;
        if (!PresetFromInfo(list.value(i), presetType, presetNames, presetValues))
            continue;
        presetNames.removeAll(QStringLiteral("signOpt"));
        QStringList applied;
        QVariantList appliedValues;
        effect->GetParams(applied, appliedValues);
        // A temporary effect takes the preset the same way, reset and then set, so both sides are
        // compared as complete parameter sets read back from an effect. It is owned here and
        // deleted once its values are read.
        filterBase* probe = CreateNamedFilter(mode);
        if (!probe)
            continue;
        probe->ResetToDefaults();
        probe->SetParams(presetNames, presetValues);
        QStringList probeNames;
        QVariantList probeValues;
        probe->GetParams(probeNames, probeValues);
        delete probe;
        if (!ParamsEqual(probeNames, probeValues, applied, appliedValues))
            continue;
        // The combo has one extra row after the built-in presets. With 5 built-ins, preset 4 is
        // row 4 and preset 5 is row 6. The setting holds the row, currentPresetIndex the place in
        // the list.
        const int comboRow = i >= list.builtinCount() ? i + 1 : i;
        if (auto* combo = PresetCombo()) {
            QSignalBlocker b(combo);
            combo->setCurrentIndex(comboRow);
        }
        currentPresetIndex = i;
        g.setValue(QStringLiteral("presetEdit"), 0);
        g.setValue(QStringLiteral("presetIdx"), comboRow);
        g.setValue(QStringLiteral("presetName"), QString());
        return;
    }
    // Reached when no preset matches, also with an empty list; uniqueName keeps the new entry's
    // name apart from the list's own.
    g.setValue(QStringLiteral("presetEdit"), 1);
    g.setValue(QStringLiteral("presetIdx"), 0);
    g.setValue(QStringLiteral("presetName"), list.uniqueName(QStringLiteral("Host action")));
}
