// Clean quit on SIGTERM, SIGINT and SIGHUP: a session logout or a service
// manager stopping the program ends it through the application's own quit(),
// so windows close, settings are written and the log is closed as after a
// normal exit. The signal handler only writes a byte to a pipe; the GUI
// thread reads it and quits.
#pragma once

namespace Zorpa {
class ZorpaApplication;

// Installs the handlers for the life of app; call after it is constructed.
void InstallQuitSignalHandlers(ZorpaApplication* app);
} // namespace Zorpa
