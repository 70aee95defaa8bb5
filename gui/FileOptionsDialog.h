// Base class of every dialog of the application. Dialogs pass their option
// bits (DialogOption) to it and reserve room for the title bar in their layout
// with ApplyWindowFlags. For now the base is an ordinary framed QDialog that
// keeps the options and the title-bar room; the frameless look (own title bar,
// rounded body, shadow window, edge resizing) is drawn here later without
// changing this interface.
#pragma once

#include <QDialog>
#include <QIcon>

class QLayout;

namespace Zorpa::GUI {

enum DialogOption
{
    Movable = 0x01,
    Resizable = 0x02,
    ShowIcon = 0x04,
    ShowTitle = 0x08,
    CloseButton = 0x10,
    ReserveTitleBar = 0x20,
    MaximizeButton = 0x40,
    MenuButton = 0x80,
};

class FileOptionsDialog : public QDialog
{
    Q_OBJECT
public:
    FileOptionsDialog(QWidget* parent, int options, Qt::WindowFlags flags = Qt::WindowFlags());
    ~FileOptionsDialog() override;

    int Options() const { return options; }

    // Adds the title bar's height (27, unscaled) to the layout's top margin
    // when the options show anything in the title bar or ask to reserve it.
    static void ApplyWindowFlags(QLayout* layout, int options);

protected slots:
    void closeWindow();

private:
    QIcon titleIcon;
    int options = 0;
};

} // namespace Zorpa::GUI
