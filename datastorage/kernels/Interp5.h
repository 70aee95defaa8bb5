// Five-input interpolation: the colour of a mixture of two layers that both
// carry alpha, weighted per pixel by a mask t and an overall opacity:
//   colour = ((1 - w) x1 a1 + w x2 a2) / ((1 - w) a1 + w a2),  w = t * opacity.
// It is the colour half of mixing two premultiplied images; the caller
// computes the mixture's alpha itself. Arguments in order: destination, x1,
// a1 (the layer below), x2, a2 (the layer mixed in), t; x1 and a1 share one
// type, x2 and a2 another. Run by ProcessChannels6.
//
// The arithmetic is integer fixed point on a 16-bit scale for every sample
// type, float included (see Interp5Impl.h).
#pragma once

#include "datastorage/kernels/Processing.h"

namespace Zorpa::DataStorage {

// Types of destination, first layer (colour and alpha), second layer and
// weight, each -1, -2 or -3; null and the critical
// "( %d, %d, %d ) unsupported parameters type" line otherwise. Opacity 1
// when created.
ProcessingPtr MakeProcessing_ipol5(int dstType, int firstType, int secondType, int weightType);

} // namespace Zorpa::DataStorage
