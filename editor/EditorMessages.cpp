#include "editor/EditorMessages.h"

#include "core/ProductInfo.h"
#include "gui/ZorpaMessageBox.h"

#include <QApplication>
#include <QCursor>

namespace Zorpa::Editor {

namespace {
MessageAnswerer& Answerer()
{
    static MessageAnswerer answerer;
    return answerer;
}
} // namespace

MessageAnswerer SetMessageAnswerer(MessageAnswerer answerer)
{
    MessageAnswerer old = std::move(Answerer());
    Answerer() = std::move(answerer);
    return old;
}

int ShowMessage(QWidget* parent, MessageKind kind, const QString& title, const QString& text,
                QDialogButtonBox::StandardButtons buttons)
{
    if (Answerer())
        return Answerer()(MessageRequest{kind, title, text, buttons});
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    int r = 0;
    switch (kind) {
    case MessageKind::Information: r = ZorpaMessageBox::information(parent, title, text, buttons); break;
    case MessageKind::Warning: r = ZorpaMessageBox::warning(parent, title, text, buttons); break;
    case MessageKind::Critical: r = ZorpaMessageBox::critical(parent, title, text, buttons); break;
    case MessageKind::Question: r = ZorpaMessageBox::question(parent, title, text, buttons); break;
    }
    QApplication::restoreOverrideCursor();
    return r;
}

QString ProductCaption() { return GetLocalizedOrganizationName() + QLatin1Char(' ') + GetLocalizedProductName(); }

} // namespace Zorpa::Editor
