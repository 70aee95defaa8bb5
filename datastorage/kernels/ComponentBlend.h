// Compositing of the component blend modes (Darker Color, Lighter Color, Hue,
// Saturation, Color, Luminosity).
//
// These modes mix whole colours, so the layer compositing computes their
// blend result B per pixel and colour channel itself, into a float plane, and
// then composites backdrop and layer with it one colour channel at a time
// through DataProcessingHSL, which does not know the mode. Arguments in
// order: destination, x1 (backdrop colour), a1 (backdrop alpha), x2 (layer
// colour), a2 (layer alpha), b (the blend result, float, nominally 0..1).
// Run by ProcessChannels6. Per pixel, in [0, 1] units, a2 scaled by the
// opacity:
//   ao = a1 + a2 - a1 a2;  ao = 0 -> x1
//   result = (x2 a2 (1 - a1) + x1 a1 (1 - a2) + b a1 a2) / ao, at most 1.
#pragma once

#include "datastorage/kernels/Processing.h"

namespace Zorpa::DataStorage {

// The entry of the component modes: types of destination, x1, a1, x2, a2 and
// b. a1 must have x1's type and b must be float (-3): otherwise a critical
// line "Assert a1 channelType same as x1 channelType" or "Assert x3
// channelType same as x1 channelType" in "lib.ds" and a null handle. Other
// unsupported types give the "( %d, %d, %d ) unsupported parameters type"
// line and a null handle. Opacity 1 and the inverted-values flag off when
// created.
ProcessingPtr MakeBlendProcessing(int dstType, int x1Type, int a1Type, int x2Type, int a2Type, int bType);

} // namespace Zorpa::DataStorage
