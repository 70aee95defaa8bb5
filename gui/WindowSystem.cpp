// Compositor and pointer-warp queries. The X11 calls are looked up at run
// time so that the library neither links nor needs X11.
#include "gui/WindowSystem.h"

#include <QGuiApplication>

#include <dlfcn.h>

namespace Zorpa::GUI {

namespace {

bool IsXcb()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
           QGuiApplication::platformName() == QLatin1String("xcb");
}

bool AskCompositor()
{
    using OpenDisplay = void* (*)(const char*);
    using CloseDisplay = int (*)(void*);
    using InternAtom = unsigned long (*)(void*, const char*, int);
    using DefaultScreen = int (*)(void*);
    using SelectionOwner = unsigned long (*)(void*, unsigned long);
    void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (!lib)
        return false;
    auto open = reinterpret_cast<OpenDisplay>(dlsym(lib, "XOpenDisplay"));
    auto close = reinterpret_cast<CloseDisplay>(dlsym(lib, "XCloseDisplay"));
    auto atom = reinterpret_cast<InternAtom>(dlsym(lib, "XInternAtom"));
    auto screen = reinterpret_cast<DefaultScreen>(dlsym(lib, "XDefaultScreen"));
    auto owner = reinterpret_cast<SelectionOwner>(dlsym(lib, "XGetSelectionOwner"));
    if (!open || !close || !atom || !screen || !owner)
        return false;
    void* display = open(nullptr);
    if (!display)
        return false;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen(display));
    const unsigned long a = atom(display, name.constData(), 0);
    const bool running = a != 0 && owner(display, a) != 0;
    close(display);
    return running;
}

} // namespace

bool CompositorRunning()
{
    if (!IsXcb())
        return false;
    static const bool running = AskCompositor();
    return running;
}

bool PointerWarpSupported() { return IsXcb(); }

bool WindowMasksSupported() { return IsXcb(); }

} // namespace Zorpa::GUI
