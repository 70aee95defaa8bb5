// Helpers of the editor tests: a message answerer that records the texts of
// the editor's boxes and answers from a queue (Ok when it is empty), a wait
// for the window to become idle, and the fixture of a shown window.
#pragma once

#include "editor/EditorMessages.h"
#include "editor/PluginUI.h"

#include "common/WaitFor.h"
#include "core/Settings.h"
#include "core/SettingsMap.h"
#include "fileformat/FileSaveOptions.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

class RecordedMessages
{
public:
    RecordedMessages()
    {
        old_ = Zorpa::Editor::SetMessageAnswerer([this](const Zorpa::Editor::MessageRequest& r) {
            texts.append(r.text);
            if (answer)
                return answer(r);
            if (answers.empty())
                return int(r.buttons & QDialogButtonBox::Ok ? QDialogButtonBox::Ok : QDialogButtonBox::Yes);
            const int a = answers.front();
            answers.pop_front();
            return a;
        });
    }
    ~RecordedMessages() { Zorpa::Editor::SetMessageAnswerer(old_); }
    RecordedMessages(const RecordedMessages&) = delete;
    RecordedMessages& operator=(const RecordedMessages&) = delete;

    QStringList texts;
    std::deque<int> answers;
    // When set, answers every box in place of the queue.
    std::function<int(const Zorpa::Editor::MessageRequest&)> answer;

private:
    Zorpa::Editor::MessageAnswerer old_;
};

// Lets posted work (runs, timers) happen until the window has been idle for
// a few event rounds, or maxMs has passed.
inline void Settle(PluginUI& w, int maxMs = ZorpaTest::kSettleMs)
{
    ZorpaTest::SettleWhile([&w] { return w.RunInProgress() || w.IsRunning(); }, maxMs);
}

// Runs xdotool with args (input as the X server delivers it) while the
// window's events go on, up to a deadline of 20 s. Its exit code (-1 when it
// did not start or did not end in time); its standard error in err.
inline int XdotoolWhileEventsRun(const QStringList& args, QByteArray* err = nullptr)
{
    QProcess xdo;
    xdo.start(QStringLiteral("xdotool"), args);
    if (!xdo.waitForStarted(5000))
        return -1;
    ZorpaTest::WaitFor([&xdo] { return xdo.state() == QProcess::NotRunning || xdo.waitForFinished(5); }, 20000);
    if (xdo.state() != QProcess::NotRunning) {
        xdo.kill();
        xdo.waitForFinished(5000);
        return -1;
    }
    if (err)
        *err = xdo.readAllStandardError();
    return xdo.exitCode();
}

// Clicks the window's Save button as a user does, the file and option
// dialogs answered by the hooks the caller installed: every question before
// the save is answered Yes (or by yes, when given), and the one the window
// asks after a save, whether the result becomes the source, No. True when
// the window saved the result.
inline bool ClickSave(PluginUI& w, RecordedMessages& messages,
                      std::function<int(const Zorpa::Editor::MessageRequest&)> yes = {})
{
    auto* button = w.findChild<QAbstractButton*>(QStringLiteral("btnFileSave"));
    if (!button || !button->isEnabled())
        return false;
    bool saved = false;
    messages.answer = [&](const Zorpa::Editor::MessageRequest& r) {
        if (r.text == QCoreApplication::translate("PluginUI", "Do you use result as source image?")) {
            saved = true;
            return int(QDialogButtonBox::No);
        }
        if (yes)
            return yes(r);
        return int(r.buttons & QDialogButtonBox::Yes ? QDialogButtonBox::Yes : QDialogButtonBox::Ok);
    };
    button->click();
    Settle(w);
    messages.answer = nullptr;
    return saved && w.Data().resultSaved_ != 0;
}

// A window built on cleared settings, shown at a fixed size and settled,
// with its message boxes recorded and a temporary folder. Fixtures that set
// hooks before the window exists override BeforeWindow(); those that need
// the window later call OpenWindow() themselves (openInSetUp false).
class EditorWindowTest : public ::testing::Test
{
protected:
    explicit EditorWindowTest(QSize size = QSize(1000, 700), bool openInSetUp = true)
        : size_(size), openInSetUp_(openInSetUp)
    {}
    void SetUp() override
    {
        EditorSettingsRoot().remove(QString());
        BeforeWindow();
        if (openInSetUp_)
            OpenWindow();
    }
    void TearDown() override { w.reset(); }
    virtual void BeforeWindow() {}
    void OpenWindow()
    {
        w = std::make_unique<PluginUI>();
        if (size_.isValid())
            w->resize(size_);
        w->show();
        Settle(*w);
    }
    template <class T = QWidget>
    T* Find(const char* name) const
    {
        return w->findChild<T*>(QLatin1String(name));
    }
    bool Loaded(const QString& path)
    {
        const bool ok = w->LoadImageFile(path);
        Settle(*w);
        return ok;
    }

    RecordedMessages messages;
    QTemporaryDir dir;
    std::unique_ptr<PluginUI> w;

private:
    QSize size_;
    bool openInSetUp_;
};

// The same with the save dialogs' options kept in a store of the test's own.
class EditorWindowSaveTest : public EditorWindowTest
{
protected:
    using EditorWindowTest::EditorWindowTest;
    void BeforeWindow() override
    {
        Zorpa::Document::FileFormat::FileSaveOptionsBase::SetFallbackSettingsStore(&options);
    }
    void TearDown() override
    {
        EditorWindowTest::TearDown();
        Zorpa::Document::FileFormat::FileSaveOptionsBase::SetFallbackSettingsStore(nullptr);
    }

    Zorpa::SettingsMap options;
};
