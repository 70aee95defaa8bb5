// Before a windowed program builds its application object: is there a
// display to show windows on? Without one the platform plug-in would end the
// process with an abort (which the crash handler would take for a crash).
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <vector>

namespace Zorpa {

// Empty when the platform the application object will pick can start;
// otherwise one line that says what is missing and what to do. Platforms
// other than X11 and Wayland (offscreen, minimal, vnc ...) always pass.
// A connection the X server refuses or closes is tried again for up to a
// second (a server whose last client has just left resets, and refuses for
// that moment). When the server answers, the connection that asked stays
// open until ReleaseDisplayProbe(), so the server does not reset between it
// and the application object's own connection.
QString DisplayProblem();

// Once DisplayProblem() found an X server: 1 when it offers direct rendering
// (DRI3, DRI2 or NVIDIA's GLX), 0 when it offers none, so that OpenGL on it
// can only draw on the processor (a virtual server such as Xvfb); -1 when
// no X server was asked.
int XServerDirectRendering();

// Closes the connection DisplayProblem() kept open; called once the
// application object is made (its platform then holds a connection of its
// own). Does nothing when none is open.
void ReleaseDisplayProbe();

// A message handler for the time before the application object installs
// the logger: a fatal message (the platform plug-in failing to start) is
// printed with the program's name and ends the process with exit code 1
// instead of an abort. Warnings and errors are printed as they come; debug
// and information lines (the developers' trace of the start) are kept, at
// most kMaxStartupLines of them, for the log file, which Logger::Init
// writes them to.
void InstallStartupMessageHandler();

struct StartupLine
{
    QtMsgType type;
    QByteArray category;
    QString text;
};
constexpr int kMaxStartupLines = 256;
// The lines kept so far, handed over once (the list is empty afterwards).
std::vector<StartupLine> TakeStartupLines();

} // namespace Zorpa
