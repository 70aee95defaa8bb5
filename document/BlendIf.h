// "Blend If": turns a layer's two tonal ranges into a per-pixel factor on its
// weight (alpha) channel before the layer is blended.
//
// The value of a pixel is its gray or L sample, the integer luma
// (299 R + 587 G + 114 B) / 1000 in RGB, and 255000-based ink luma times
// (1 - K) in CMYK. A range (MinBeg, MinEnd, MaxBeg, MaxEnd) gives 0 outside
// [MinBeg, MaxEnd], ramps linearly up between MinBeg and MinEnd and down
// between MaxBeg and MaxEnd (the lower ramp wins where they overlap), and
// keeps the weight elsewhere. Thresholds are bytes, x 257 for 16-bit and
// x (1/255) for float. The integer kernels use integer arithmetic only.
#pragma once

#include "document/LayerCombinerFilter.h"

#include <QPoint>

namespace Zorpa::DataStorage {
class DataChannel;
class PixelPlane;
class RectList;
} // namespace Zorpa::DataStorage

namespace Zorpa::Document {

// weight (the layer alpha, already private) over region *= factor of
// ThisLayer on layer, then *= factor of UnderlyingLayer on underlying.
// Offsets place each plane's channels relative to the weight channel. An
// unsupported colour model or channel type leaves the weight unchanged;
// neutral ranges are skipped.
void ApplyBlendIf(const LayerCombinerFilter& filter, DataStorage::DataChannel& weight,
                  const DataStorage::RectList& region, const DataStorage::PixelPlane& layer, const QPoint* layerOffset,
                  const DataStorage::PixelPlane& underlying, const QPoint* underlyingOffset);

// One range applied to one weight sample, 8-bit and 16-bit and float; the
// value is that of the pixel. Exposed for the tables of the tests.
uint8_t BlendIfFactor8(const BlendIfRange& range, uint32_t value, uint32_t weight);
uint16_t BlendIfFactor16(const BlendIfRange& range, uint32_t value, uint32_t weight);
float BlendIfFactorF(const BlendIfRange& range, float value, float weight);

} // namespace Zorpa::Document
