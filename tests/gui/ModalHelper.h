// Answers a modal dialog from the test: polls for the application's active
// modal widget on the GUI thread's event loop and hands it to the answer
// function, which closes it (click a button, press Escape).
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace ZorpaTest {

// Starts polling now; the answer runs once, on the first modal widget seen.
inline void AnswerNextModal(std::function<void(QWidget*)> answer)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        answer(modal);
    });
    timer->start();
}

} // namespace ZorpaTest
