// Placeholder: counted installation only; the signal handler comes next.
#include "core/CrashReporter.h"
#include <atomic>
namespace Zorpa {
namespace { std::atomic<int> g_nesting{0}; }
void CrashReporter() { ++g_nesting; }
void CrashReporterRelease() { --g_nesting; }
} // namespace Zorpa
