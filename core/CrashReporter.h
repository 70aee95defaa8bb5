// Crash reporter: on a fatal signal writes a text report with the product's
// version line and a backtrace into the crash folder, tells the user, then
// lets the signal take its course. Installation is counted: the main routine
// and every long-lived thread install it when they start and release it when
// they end; the handler stays installed for the life of the process.
#pragma once

namespace Zorpa {
void CrashReporter();
void CrashReporterRelease();

// Scope guard for a thread's run.
struct CrashReporterScope
{
    CrashReporterScope() { CrashReporter(); }
    ~CrashReporterScope() { CrashReporterRelease(); }
    CrashReporterScope(const CrashReporterScope&) = delete;
    CrashReporterScope& operator=(const CrashReporterScope&) = delete;
};
} // namespace Zorpa
