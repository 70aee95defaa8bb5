// Every message box and question of the editor goes through here. By default
// it shows the widget library's message box; a test driver installs its own
// answerer, which sees the texts and returns the button to press.
#pragma once

#include <QDialogButtonBox>
#include <QString>

#include <functional>

class QWidget;

namespace Zorpa::Editor {

enum class MessageKind { Information = 1, Warning = 2, Critical = 3, Question = 4 };

struct MessageRequest
{
    MessageKind kind = MessageKind::Information;
    QString title;
    QString text;
    QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok;
};

// Returns the standard button pressed (0 when closed without one).
using MessageAnswerer = std::function<int(const MessageRequest&)>;

// Installs an answerer (an empty function restores the message boxes) and
// returns the former one.
MessageAnswerer SetMessageAnswerer(MessageAnswerer answerer);

int ShowMessage(QWidget* parent, MessageKind kind, const QString& title, const QString& text,
                QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok);

// "<organisation> <product>", translated: the title of the editor's boxes.
QString ProductCaption();

} // namespace Zorpa::Editor
