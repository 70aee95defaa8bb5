// Helpers shared by the form tests and the uiprobe tool: the object names that
// the main window form declares (read from its Designer file), a window with
// the form built on it, page selection and one tab-separated line per object.
#pragma once

#include "editor/form/PluginUIForm.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <memory>

namespace FormInspect {

// Path of the form's Designer file in the source tree.
QString UiFilePath();

struct DeclaredObject
{
    QString name;
    QString className; // as written in the file (custom classes with namespace)
    bool layout = false;
    QString parent; // the enclosing widget (for a nested layout: the enclosing layout)
};

// Every named widget and layout of the form file in document order, the top
// window excluded. Empty when the file cannot be read.
std::vector<DeclaredObject> DeclaredObjects(const QString& uiPath = UiFilePath());

// A plain main window with the form built on it.
struct FormWindow
{
    QMainWindow window;
    Ui::PluginUIClass ui;
    FormWindow() { ui.setupUi(&window); }
};

// Installs the application's own style with the interface scale (the
// screen's limit aside, so that any scale can be tried on a small virtual
// screen); 0 leaves the style alone.
void UseStyleScale(double scale);

// Scales the window's tree from its design sizes to the style's scale, as
// the application does for its windows.
void ScaleToStyle(QWidget* window);

// Makes the page with that object name current in the stack; false if there
// is no such page.
bool ShowPage(Ui::PluginUIClass& ui, const QString& pageName);

// Names of the 23 pages in stack order.
QStringList PageNames(Ui::PluginUIClass& ui);

// The objects of the form with that name below window (widgets and layouts
// of the form itself, not the inner parts of composite controls that happen
// to carry the same name). FindFormObject: the only one, or null.
QList<QObject*> FindFormObjects(QWidget* window, const QString& name);
QObject* FindFormObject(QWidget* window, const QString& name);

// name, class, parent, x, y, width, height (window coordinates), visible,
// enabled, checked, minimum width, minimum height, maximum width, maximum
// height, text or title, tooltip, status tip; tab-separated, with tabs and
// line breaks in texts written as \t and \n.
QString DumpLine(QObject* object, QWidget* window);

// Header line naming the columns of DumpLine.
QString DumpHeader();

} // namespace FormInspect
