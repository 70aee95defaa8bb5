// The C library heap's thresholds for a program that works on images.
#pragma once

namespace Zorpa {

// Blocks of up to 32 MiB (band buffers, code maps, a run's scratch) come
// from the heap and go back to it when freed, and up to 64 MiB freed at a
// heap's top stay there, from the program's start. The C library reaches
// these thresholds by itself once blocks of that size have been freed;
// until then every such block is a mapping of its own, unmapped when freed
// (on every thread of the process) and the next one fresh pages again, so
// a process's first effect run took each of its large buffers as fresh
// pages: page faults at several microseconds each on a guest machine, which
// many threads faulting side by side do not divide (Artistic Crop at
// 1920 x 1080: the band buffers of its blur).
// Call once, early in main, before other threads start. Does nothing where
// the C library has no such setting.
void TuneHeapForImageWork();

} // namespace Zorpa
