// Black-preserving CMYK-to-CMYK tables: pure black ink stays pure black ink
// (mapped by a tone curve that matches the lightness of black on the two
// devices), and in the plane-preserving mode every colour keeps that black
// while cyan, magenta and yellow are found by inverting the output profile
// and limited by the output device's total ink.
#pragma once

#include "cmm/ToneCurve.h"

#include <cstdint>

namespace Zorpa::CMM {

class cLUT;
class cProfileData;
class cXForm;

// The lightness curve of black ink of a CMYK profile: entry i is 65535 minus
// the L* word of (0, 0, 0, k) for k = i * 65535 / (points - 1). False (the
// curve untouched) when the profile gives no transform to Lab.
bool SampleBlackOfProfile(cToneCurve& curve, const cProfileData& profile, int points, int intent, uint32_t flags,
                          const cProfileData& lab);
// Black of the input to black of the output; empty when either side gives no
// curve or the joined curve decreases anywhere.
void BuildBlackToneCurve(const cXForm& transform, cToneCurve& curve, const cProfileData& input,
                         const cProfileData& output, const cProfileData& lab, int points);
// Fills the table, or leaves it empty (the caller then samples the ordinary
// pipeline).
void BuildBlackPreservingTable(const cXForm& transform, cLUT& table, const cProfileData& input,
                               const cProfileData& output, const cProfileData& lab, uint32_t flags);

} // namespace Zorpa::CMM
