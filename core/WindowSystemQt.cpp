// The window-system answers from the painting library (see WindowSystem.h).
// Nothing calls into this file: programs link it by the name of
// zorpa_window_system_qt (core/CMakeLists.txt), and it installs its answers
// before main.
#include "core/WindowSystem.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeySequence>
#include <QVariant>

namespace Zorpa::WindowSystem {

namespace {

bool IsGuiApplication() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

QString Platform() { return QGuiApplication::platformName(); }

int Screens() { return QGuiApplication::screens().size(); }

bool FocusWindow() { return QGuiApplication::focusWindow() != nullptr; }

void BusyCursor(bool busy)
{
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

QString KeyText(const QVariant& value) { return value.value<QKeySequence>().toString(QKeySequence::PortableText); }

const Services kServices = {&IsGuiApplication, &Platform, &Screens, &FocusWindow, &BusyCursor, &KeyText};

const bool g_installed = (Install(&kServices), true);

} // namespace

} // namespace Zorpa::WindowSystem

// The name the link of every program except the file tools asks for.
extern "C" const int zorpa_window_system_qt = 1;
