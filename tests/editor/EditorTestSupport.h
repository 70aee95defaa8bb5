// Helpers of the editor tests: a message answerer that records the texts of
// the editor's boxes and answers from a queue (Ok when it is empty).
#pragma once

#include "editor/EditorMessages.h"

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
