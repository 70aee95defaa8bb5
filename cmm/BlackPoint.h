// Tables and points that the transform code computes with transforms of its
// own: the black point of a profile for black-point compensation, the
// gamut-check table (how far a colour lies outside a proofing device's
// gamut) and the soft-proof preview table (Lab through the proofing device
// and back).
#pragma once

#include "cmm/ColorMath.h"

namespace Zorpa::CMM {

class cLUT;
class cProfileData;

// The black point of a profile as D50-relative XYZ, adapted to the media
// white unless keepD50 is set (or the intent is absolute). False, with black
// 0, 0, 0, when the profile cannot give one.
bool DetectBlackPoint(const cProfileData& profile, int intent, bool keepD50, const cProfileData& lab, sCIEXYZ& black);
// True while a black-point detection runs on this thread: the transforms it
// builds never ask for compensation themselves.
bool BlackPointDetectionActive();

// Replaces the table by a gamut check: one output word, 0 inside the proofing
// profile's gamut, the excess colour difference outside. With an input
// profile the table is indexed by its device colours, else by Lab words. An
// empty table when a needed transform cannot be made.
void BuildGamutCheck(cLUT& table, const cProfileData* input, const cProfileData& proof, int intent,
                     const cProfileData& lab);
// Replaces the table by Lab -> proofing device -> Lab (absolute intent read
// as relative); an empty table when a transform cannot be made.
void BuildProofPreview(cLUT& table, const cProfileData& proof, int intent, const cProfileData& lab);

} // namespace Zorpa::CMM
