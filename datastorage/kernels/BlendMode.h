// Public entries of the separable blend modes.
//
// A mode object composites a layer over a backdrop one colour channel at a
// time. The caller creates it from the channel types of the five arguments
// (destination, x1 backdrop colour, a1 backdrop alpha, x2 layer colour, a2
// layer alpha), sets its opacity with SetOpacity and, for ink (CMYK) planes,
// its invertedValues flag, then runs ProcessChannels5 (Drivers.h) once per
// colour channel; the destination may be the x1 channel itself.
//
// Types are -1 (8-bit), -2 (16-bit) and -3 (float). x1 and a1 must share one
// type: otherwise a critical "Assert x1 channelType same as a1 channelType"
// line in "lib.ds" and an empty handle. Any other type gives the critical
// "( %d, %d, %d ) unsupported parameters type" line (destination, x1, x2) and
// an empty handle. Callers check the handle.
//
// The arithmetic of each mode is in BlendModeFuncs.h, the compositing around
// it in BlendModeTemplate.h.
#pragma once

#include "datastorage/kernels/Processing.h"

namespace Zorpa::DataStorage {

#define ZORPA_BLEND_ENTRY(name)                                                                                        \
    ProcessingPtr MakeProcessing_##name(int dstType, int x1Type, int a1Type, int x2Type, int a2Type);

// Darken group.
ZORPA_BLEND_ENTRY(multiply)
ZORPA_BLEND_ENTRY(darken)
ZORPA_BLEND_ENTRY(color_burn)
ZORPA_BLEND_ENTRY(linear_burn)
// Lighten group; plus is Linear Dodge, plus_ab its form for the Lab chroma
// channels a and b.
ZORPA_BLEND_ENTRY(screen)
ZORPA_BLEND_ENTRY(lighten)
ZORPA_BLEND_ENTRY(color_dodge)
ZORPA_BLEND_ENTRY(plus)
ZORPA_BLEND_ENTRY(plus_ab)
// Inversion group.
ZORPA_BLEND_ENTRY(difference)
ZORPA_BLEND_ENTRY(exclusion)
ZORPA_BLEND_ENTRY(subtract)
ZORPA_BLEND_ENTRY(divide)
// Contrast group.
ZORPA_BLEND_ENTRY(overlay)
ZORPA_BLEND_ENTRY(soft_light)
ZORPA_BLEND_ENTRY(hard_light)
ZORPA_BLEND_ENTRY(linear_light)
ZORPA_BLEND_ENTRY(vivid_light)
ZORPA_BLEND_ENTRY(pin_light)
ZORPA_BLEND_ENTRY(hard_mix)

#undef ZORPA_BLEND_ENTRY

} // namespace Zorpa::DataStorage
