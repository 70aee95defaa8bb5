// Threshold over RGB rows of 8- or 16-bit samples, eight pixels at a time
// (AVX2): a pixel becomes white (every channel at the top of the scale)
// when its luma (299 R + 587 G + 114 B) / 1000, in integers, is above the
// level, black otherwise. The division is not done: the luma is above the
// level exactly when the weighted sum reaches 1000 (level + 1).
#pragma once

#include <cstdint>

namespace Zorpa::Document::AdjustDetail {

// The least weighted sum that is white for a level, kept within 0 ..
// 1000 x 65535 + 1000 (sums of 16-bit samples stay below it).
int32_t ThresholdSum(int32_t level);

// s and d the R, G and B rows (in place when they are the same). Call only
// when GetSimdLevel() reports AVX2.
void ThresholdRgbRowAvx2(int32_t sum, const uint8_t* const* s, uint8_t* const* d, int n);
void ThresholdRgbRowAvx2(int32_t sum, const uint16_t* const* s, uint16_t* const* d, int n);

} // namespace Zorpa::Document::AdjustDetail
