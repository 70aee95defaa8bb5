// Placeholder main window.
#include "app/MainWindow.h"

#include "core/LogCategories.h"
#include "core/ProductInfo.h"

#include <QFileOpenEvent>

namespace Zorpa {

MainWindow::MainWindow()
{
    setWindowTitle(GetLocalizedProductName() + QLatin1Char(' ') + GetProductVersion());
    resize(900, 600);
}

MainWindow::~MainWindow() = default;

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
