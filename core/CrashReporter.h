// Crash reporter: on a fatal signal writes a text report with the product's
// version line and a backtrace into the crash folder, tells the user, then
// lets the signal take its course. Installation is counted: the main routine
// and every long-lived thread install it when they start and release it when
// they end; the handler stays installed for the life of the process.
#pragma once

#include <QByteArray>
#include <QString>

namespace Zorpa {
// Installs the handler on first use (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT) and counts the installation. Also gives the calling thread an
// alternate signal stack, so a stack overflow can still be reported.
void CrashReporter();
// Counts one release; the handler stays installed.
void CrashReporterRelease();

// Installations not yet released.
int CrashReporterNesting();
// True once the handler is installed.
bool CrashReporterInstalled();
// The folder crash reports go to (the Log location), fixed at installation;
// empty before.
QString CrashReportFolder();

// "*** <product> <full version> ***" in Latin-1, cut to 256 bytes: the first
// line of every crash report.
QByteArray BuildCrashComment(const QString& productName, const QString& versionFull);

// Scope guard for a thread's run.
struct CrashReporterScope
{
    CrashReporterScope() { CrashReporter(); }
    ~CrashReporterScope() { CrashReporterRelease(); }
    CrashReporterScope(const CrashReporterScope&) = delete;
    CrashReporterScope& operator=(const CrashReporterScope&) = delete;
};
} // namespace Zorpa
