#include "core/HeapTuning.h"

#include <cstdlib> // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Zorpa {

void TuneHeapForImageWork()
{
#if defined(__GLIBC__)
    // The largest values the C library's own adjustment takes on 64-bit
    // systems: 32 MiB, and twice that for the trim.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

} // namespace Zorpa
