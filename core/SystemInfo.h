// Facts about the running process and machine for the log banner: the
// operating system, processor, graphics adapter and memory lines, and the
// running program's path.
#pragma once

#include <QString>

namespace Zorpa {

// "<distribution> [<kernel name> <release> <machine>]", from QSysInfo and uname.
QString GetOsVersionText();

// "<name>, cores: N, Instructions Set: AVX2" (or "cores: N [L]" when the
// logical processor count differs); "UNKNOWN" when cpuinfo cannot start.
// Computed once.
QString GetCpuDescription();

// The OpenGL renderer string when a display is there to ask, else
// "unknown". Never creates a GL context without a display.
QString GetGpuAdapterNames();

// "Free 63%, Phys: 9.8/15.6, Swap: 2.0/2.0" (GiB, one decimal); empty when
// the memory query fails.
QString GetMemoryStatusText();

// Full path of the running program file.
QString GetExecutablePath();

} // namespace Zorpa
