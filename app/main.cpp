// Process entry of the stand-alone application: the editor's main routine
// with the program's quit-signal handlers and the style-drawn window frame
// for its main window and dialogs. The log is closed at process exit, after
// everything that may still write to it.
#include "app/QuitSignals.h"
#include "core/ZorpaApplication.h"
#include "editor/RunEditor.h"
#include "gui/styles/WindowFrame.h"

namespace {
void InstallHandlers(Zorpa::ZorpaApplication& app)
{
    Zorpa::InstallQuitSignalHandlers(&app);
    Zorpa::Style::EnableStyleFrames(&app);
}
} // namespace

int main(int argc, char** argv) { return RunEditor(argc, argv, &InstallHandlers); }
