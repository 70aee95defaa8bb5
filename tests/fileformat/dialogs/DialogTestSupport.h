// Helpers of the dialog tests: scripted answers for the calls that meet the
// user, scopes that install and restore the process-wide hooks, provider and
// settings store, test planes, and a driver that finds a modal widget shown
// by a real dialog and acts on it.
#pragma once

#include "core/SettingsMap.h"
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "fileformat/ui/FileDialogs.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/ui/SaveAsDialog.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace Zorpa::Document::FileFormat::Testing {

// One call that reached the user.
struct DialogCall
{
    enum Kind { Open, OpenMany, Save, Warning, Panel } kind;
    QWidget* parent = nullptr;
    QString title;
    QString start;  // start path, or the question's text
    QString filter; // or the question's buttons as a number
    bool selectedFilterGiven = false;
    int options = 0;
};

// Answers the dialogs from queues and records every call in order. An empty
// queue answers "cancelled" (empty path, No, Rejected).
class ScriptedDialogs
{
public:
    ScriptedDialogs();
    ~ScriptedDialogs();

    std::vector<QString> openAnswers;
    std::vector<QStringList> openManyAnswers;
    std::vector<QString> saveAnswers;
    std::vector<int> warningAnswers; // QDialogButtonBox::StandardButton
    // Acts on the built options dialog; returns its result.
    std::function<int(QDialog&)> onPanel;

    std::vector<DialogCall> calls;

    int Count(DialogCall::Kind kind) const;
    const DialogCall* Last(DialogCall::Kind kind) const;

private:
    FileDialogHooks previous_;
};

// Keeps the system hooks, but outside the offscreen platform (a developer's
// desktop session) asks Qt for its own dialog instead of the desktop's, which
// no QWidget driver could answer.
class QtOwnDialogsScope
{
public:
    QtOwnDialogsScope();
    ~QtOwnDialogsScope();

private:
    bool installed_ = false;
    FileDialogHooks previous_;
};

// Installs a provider for the life of the scope (the previous one comes back).
class ProviderScope
{
public:
    explicit ProviderScope(FileDialogProvider* provider);
    ~ProviderScope();

private:
    FileDialogProvider* previous_;
};

// Remembered save choices go to this store for the life of the scope.
struct SettingsScope
{
    SettingsScope() { FileSaveOptionsBase::SetFallbackSettingsStore(&store); }
    ~SettingsScope() { FileSaveOptionsBase::SetFallbackSettingsStore(nullptr); }
    SettingsMap store;
};

// A plane of the channel set and type, filled opaque; with partlyClear the
// left half of the alpha channel is transparent.
DataStorage::PixelPlane MakeTestPlane(uint32_t set, int type, QSize size, bool partlyClear = false);

// Polls every few milliseconds over the visible top-level widgets until act
// has done its work on one (returns true; false tries again at the next
// poll) or the time runs out; then every dialog still
// shown is rejected so that a test can never hang.
class ModalDriver : public QObject
{
public:
    using Act = std::function<bool(QWidget* window)>;
    explicit ModalDriver(Act act, int timeoutMs = 10000);
    ~ModalDriver() override;
    bool Acted() const { return acted_; }

private:
    void poll();
    Act act_;
    QTimer timer_;
    int remaining_;
    bool acted_ = false;
};

} // namespace Zorpa::Document::FileFormat::Testing
