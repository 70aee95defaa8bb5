// The stand-alone program's main window until the effects editor window
// takes its place: an empty window titled with the product and its version
// that takes the file-open requests routed to it and logs them.
#pragma once

#include <QMainWindow>
#include <QStringList>

namespace Zorpa {

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    QStringList OpenedFiles() const { return openedFiles; }

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QStringList openedFiles;
    bool shownOnce = false;
};

} // namespace Zorpa
