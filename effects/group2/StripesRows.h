// The colour shift of eight pixels at a time, each lane with its own side
// and strength (StripesRows_avx2.cpp). StripeShift in StripesRender.cpp is
// the reference: the kernel makes its float operations in its order, the
// branches as selects, so every lane is StripeShift's result.
#pragma once

namespace Zorpa::Effects::StripesRows {

struct ShiftLanes
{
    // Red, green and blue in 0..1, shifted in place.
    alignas(32) float r[8], g[8], b[8];
    // Each lane's side (StripeSide's values) and strength.
    alignas(32) float hue[8], saturation[8], hueDelta[8], satDelta[8], lumDelta[8], k[8];
    alignas(32) int colorize[8]; // -1 where the side colourises, else 0
};

void ShiftAvx2(ShiftLanes& lanes);

// An unbent layout's geometry (StripeLayout's members of the same names).
struct StripeGeometry
{
    double P0x, P0y, sin, cos, sigma, L, g, h0, h1;
    int C, d;
};

// StripeLayout::StripeAt of an unbent layout for the pixel centres
// (x0 + j + 0.5, py), j = 0 .. n - 1, four at a time; n is a multiple of 4.
// The double operations are StripeAt's, in its order, the branches as
// selects, so every lane is StripeAt's result. Callers pass layouts with
// g > 0 and L / g far inside the int range.
void StripesAtAvx2(const StripeGeometry& geometry, int x0, double py, int n, int* stripe, double* a, double* b);

} // namespace Zorpa::Effects::StripesRows
