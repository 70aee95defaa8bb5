// What the window system offers the frameless windows of the widget library:
// translucent top-level windows with a compositor behind them, and moving the
// pointer from the program.
#pragma once

namespace Zorpa::GUI {

// True on X11 while a compositing manager owns the screen's "_NET_WM_CM_S<n>"
// selection (asked once per process); false on every other platform plugin
// (offscreen, minimal, Wayland).
bool CompositorRunning();
// True where QCursor::setPos moves the pointer (X11); false elsewhere.
bool PointerWarpSupported();
// True where top-level windows can be given a shape (X11).
bool WindowMasksSupported();

} // namespace Zorpa::GUI
