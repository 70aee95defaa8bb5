// The main routine of the stand-alone program: console options, crash
// handler, application object, the editor window, the files named on the
// command line, the event loop, and the teardown in reverse order.
#pragma once

namespace Zorpa {
class ZorpaApplication;
}

// Returns 0 when a console option was handled, else the event loop's result.
// onApplication, when given, runs once the application object exists (the
// program installs its quit-signal handlers there).
int RunEditor(int argc, char** argv, void (*onApplication)(Zorpa::ZorpaApplication&) = nullptr);
