// The window-system answers from the painting library (see WindowSystem.h).
// Nothing calls into this file: programs link it by the name of
// zorpa_window_system_qt (core/CMakeLists.txt), and it installs its answers
// before main.
#include "core/WindowSystem.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeySequence>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QThread>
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

QString RendererName()
{
    const QString unknown = QStringLiteral("unknown");
    // Only on a real display, and only on the GUI thread: a context made
    // without one fails or, worse, waits for a server that is not there.
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread())
        return unknown;
    const QString platform = QGuiApplication::platformName();
    const bool onDisplay =
        (platform == QLatin1String("xcb") && qEnvironmentVariableIsSet("DISPLAY")) ||
        (platform.startsWith(QLatin1String("wayland")) && qEnvironmentVariableIsSet("WAYLAND_DISPLAY"));
    if (!onDisplay)
        return unknown;
    QOpenGLContext ctx;
    if (!ctx.create())
        return unknown;
    QOffscreenSurface surface;
    surface.setFormat(ctx.format());
    surface.create();
    if (!surface.isValid() || !ctx.makeCurrent(&surface))
        return unknown;
    const GLubyte* r = ctx.functions()->glGetString(GL_RENDERER);
    const QString text = r ? QString::fromLatin1(reinterpret_cast<const char*>(r)) : unknown;
    ctx.doneCurrent();
    return text.isEmpty() ? unknown : text;
}

QString KeyText(const QVariant& value) { return value.value<QKeySequence>().toString(QKeySequence::PortableText); }

const Services kServices = {&IsGuiApplication, &Platform, &Screens, &FocusWindow, &BusyCursor, &RendererName, &KeyText};

const bool g_installed = (Install(&kServices), true);

} // namespace

} // namespace Zorpa::WindowSystem

// The name the link of every program except the file tools asks for.
extern "C" const int zorpa_window_system_qt = 1;
