// Helpers of the editor tests: a message answerer that records the texts of
// the editor's boxes and answers from a queue (Ok when it is empty), and a
// wait for the window to become idle.
#pragma once

#include "editor/EditorMessages.h"
#include "editor/PluginUI.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <QStringList>

#include <deque>

class RecordedMessages
{
public:
    RecordedMessages()
    {
        old_ = Zorpa::Editor::SetMessageAnswerer([this](const Zorpa::Editor::MessageRequest& r) {
            texts.append(r.text);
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

private:
    Zorpa::Editor::MessageAnswerer old_;
};

// Lets posted work (runs, timers) happen until the window has been idle for
// a few event rounds, or maxMs has passed.
inline void Settle(PluginUI& w, int maxMs = 60000)
{
    QElapsedTimer t;
    t.start();
    int idle = 0;
    while (t.elapsed() < maxMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (w.RunInProgress() || w.IsRunning()) {
            idle = 0;
            QThread::msleep(2);
            continue;
        }
        if (++idle > 5)
            break;
    }
}
