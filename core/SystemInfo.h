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

// The graphics adapters the kernel drives (its DRM cards on PCI devices),
// one a line: "AMD 0x73ff [amdgpu] (8176 MB VRAM)", the video memory where
// the driver tells it, further adapters after "\n         : ". Empty without
// one (a virtual display, a machine without a graphics card). Read from
// sysfs once: no OpenGL context is made for it, so the start does not load
// a driver. The view's OpenGL probe logs its renderer when it runs.
QString GetGpuAdapterNames();
// The same from a folder laid out as /sys/class/drm (tests).
QString GpuAdapterNamesIn(const QString& drmClassFolder);

// "Free 63%, Phys: 9.8/15.6, Swap: 2.0/2.0" (GiB, one decimal); empty when
// the memory query fails.
QString GetMemoryStatusText();

// Full path of the running program file.
QString GetExecutablePath();

} // namespace Zorpa
