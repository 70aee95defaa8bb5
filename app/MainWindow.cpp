// Placeholder main window.
#include "app/MainWindow.h"

#include "core/LogCategories.h"
#include "core/ProductInfo.h"

#include <QFileOpenEvent>
#include <QShowEvent>

namespace Zorpa {

// Sets up a titled 900 by 600 window, logs its first showing, and collects the path of each
// file-open event before logging it.
MainWindow::MainWindow()
{
    setWindowTitle(GetLocalizedProductName() + QLatin1Char(' ') + GetProductVersion());
    resize(900, 600);
}

MainWindow::~MainWindow() = default;

void MainWindow::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // A show event comes again after every hide, so the flag keeps the log to one line.
    if (!shownOnce) {
        shownOnce = true;
        qCInfo(lcKernel()) << "main window shown";
    }
}

bool MainWindow::event(QEvent* e)
{
    if (e->type() == QEvent::FileOpen) {
        const QString file = static_cast<QFileOpenEvent*>(e)->file();
        openedFiles << file;
        qCInfo(lcKernel()).noquote() << "open file: " + file;
        return true;
    }
    return QMainWindow::event(e);
}

} // namespace Zorpa
