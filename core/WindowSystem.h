// What code below the painting layer asks of the window system: whether the
// program runs a GUI application and, when it does, its platform, screens,
// focus window and busy cursor, and the texts of its key
// sequences. None of it needs the painting library here: the answers come
// from WindowSystemQt.cpp, which every program links except the file tools
// (zorpa_file_tool in cmake/Zorpa.cmake). Those start without the painting
// library and get the answers of a program without a GUI application, which
// they are.
#pragma once

#include <QString>

class QVariant;

namespace Zorpa::WindowSystem {

struct Services
{
    // A QGuiApplication (or a subclass) runs.
    bool (*guiApplication)();
    QString (*platformName)();
    int (*screenCount)();
    bool (*hasFocusWindow)();
    // Shows (true) or takes back (false) the wait cursor over the whole
    // application; calls pair up.
    void (*setBusyCursor)(bool busy);
    // A key sequence held by value, as portable text.
    QString (*keySequenceText)(const QVariant& value);
};

// Called once, before main, by WindowSystemQt.cpp.
void Install(const Services* services);

// False, empty, 0 or nothing when the program has no GUI application or was
// built without the window-system answers.
bool GuiApplication();
QString PlatformName();
int ScreenCount();
bool HasFocusWindow();
void SetBusyCursor(bool busy);
QString KeySequenceText(const QVariant& value);

} // namespace Zorpa::WindowSystem
