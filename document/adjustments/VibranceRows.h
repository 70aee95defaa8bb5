// Vibrance and saturation over rows of float RGB
// pixels, eight at a time (AVX2).
//
// Each lane runs the operations of the scalar rule (VibrancePixel in
// ColourAdjustments.cpp) in the same order in single precision, branches as
// selects of each branch's own result; the library's powers are called per
// lane through the thread's VibrancePowerMemo, as the scalar walk calls
// them, and left out where a slider at 0 lets the rule leave them out.
// Call only when GetSimdLevel() reports AVX2, with V or S not 0.
#pragma once

namespace Zorpa::Document {
struct VibrancePowerMemo;
}

namespace Zorpa::Document::AdjustDetail {

// s and d the R, G, B rows of n pixels (in place when they are the same);
// memo prepared for S.
void VibranceRowAvx2(float V, float S, VibrancePowerMemo& memo, const float* const* s, float* const* d, int n);

} // namespace Zorpa::Document::AdjustDetail
