// Compiled into every test and benchmark executable (not a library: the
// sanitizer runtime defines these weakly, so an archive member would never be
// pulled in).
#if defined(__SANITIZE_ADDRESS__)
// Qt's offscreen platform plug-in never frees its screen objects; the full
// unwinder is needed for the suppression to see the plug-in's frame. Under an
// X server, the D-Bus library (Qt's accessibility and theme connection) and
// Mesa's GLX library keep one-time allocations until exit as well. Runs that
// draw through OpenGL there use the fast unwinder (ZORPA_GL_TEST_ENV in
// cmake/Zorpa.cmake says why). A process that exits while one of its threads
// is still starting leaves the sanitizer's own copy of that thread's
// attributes (allocated in glibc's pthread_getattr_np) unfreed; the engine
// programs end with exit() from the link's fault paths, so that can happen.
// Fontconfig keeps the configuration it loads for the first font lookup
// until exit.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libqoffscreen.so\n"
           "leak:libdbus-1.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:__pthread_getattr_np\n"
           "leak:libfontconfig.so\n";
}
#endif
#if defined(__SANITIZE_THREAD__)
// Qt and the GLib event loop under it are not built with the thread
// sanitizer: their own locks are invisible to it, so the memory their thread
// pool, dispatcher and containers manage behind those locks looks raced.
// Reports from inside these libraries are left out; our code's accesses are
// instrumented and still checked. A full application also starts Qt's D-Bus
// thread, which frees the service watchers and the network configuration
// manager's objects that the main thread made.
extern "C" const char* __tsan_default_suppressions()
{
    return "called_from_lib:libQt5Core.so\n"
           "called_from_lib:libQt5Gui.so\n"
           "called_from_lib:libQt5Widgets.so\n"
           "called_from_lib:libQt5DBus.so\n"
           "called_from_lib:libQt5Network.so\n"
           "called_from_lib:libglib-2.0.so\n";
}
#endif
