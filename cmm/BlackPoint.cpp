// Black-point detection and the gamut-check and soft-proof tables, all made
// by sampling transforms that are kept as stages.
#include "cmm/BlackPoint.h"

#include "cmm/Adaptation.h"
#include "cmm/IccProfile.h"
#include "cmm/LUT.h"
#include "cmm/XForm.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Zorpa::CMM {

namespace {

// Finds a profile's black point and fills the gamut-check and proof-preview tables by running
// colours through Lab-to-device and device-to-Lab transforms. DetectBlackPoint chooses between a
// fixed black, the darkest colorant and a CMYK round trip. The two table builders create their
// transforms first, swap in a new table and let a sampler fill it through an untyped cargo pointer
// to objects on the builder's stack. If a transform is invalid or sampling fails, the caller's
// table ends up empty. This per-thread counter is above zero while a detection runs on the thread.
thread_local int t_detecting = 0;

// A count rather than a flag keeps nested detections right: the inner scope's end does not clear
// the outer one. The destructor covers the early returns too.
struct DetectionScope
{
    DetectionScope() { ++t_detecting; }
    ~DetectionScope() { --t_detecting; }
};

// The channel count sits above the low three bits, which hold 2: three channels give 26, four give
// 34.
uint32_t Bare16(int channels) { return uint32_t(channels << 3 | 2); }

// L limited to 50, neutral; D50 XYZ adapted to the media white on request.
sCIEXYZ BlackFromLab(sCIELab lab, const cProfileData& p, bool adapt)
{
    // Lab (62, 4, -3) becomes (50, 0, 0), so the reported black never exceeds a Y of about 0.18.
    lab.L = std::min(lab.L, 50.0f);
    lab.a = lab.b = 0;
    const sCIEXYZ xyz = Lab2XYZ(lab);
    sCIEXYZ out = xyz;
    // If the media white cannot be adapted to, the D50 value is kept and no failure is reported.
    if (adapt && !AdaptXYZ(kD50, p.mediaWhite, xyz, out))
        out = xyz;
    return out;
}

// Sends the colour space's darkest end point through the profile to Lab. Black is zeroed first, so
// a false return leaves (0, 0, 0). Absolute colorimetric results stay relative to D50 even when
// keepD50 is false.
bool DarkestColorant(const cProfileData& p, int intent, bool keepD50, const cProfileData& lab, sCIEXYZ& black)
{
    black = {0, 0, 0};
    if (!SupportsIntent(p, intent, 0))
        return false;
    const uint16_t* dark = nullptr;
    const int n = EndPointsOfColorSpace(p.colorSpace, nullptr, &dark);
    if (n == 0)
        return false;
    const cXForm toLab(&p, Bare16(n), &lab, Bare16(3), intent, cXForm::NoPrecalculation);
    if (!toLab.IsValid())
        return false;
    uint16_t in[kMaxLutChannels] = {}, out[kMaxLutChannels] = {};
    std::copy(dark, dark + n, in);
    if (n == 1)
        in[1] = in[2] = in[0];
    toLab.Eval(in, out);
    black = BlackFromLab(LabFromEncoded16(out), p, !(intent == icAbsoluteColorimetric || keepD50));
    return true;
}

// Asks the profile's perceptual table for L = 0 with a and b at mid-scale, then reads back
// colorimetrically what that ink mix gives. Both formats are fixed at four device channels, so the
// caller must have checked for CMYK.
bool PerceptualBlack(const cProfileData& p, bool keepD50, const cProfileData& lab, sCIEXYZ& black)
{
    black = {0, 0, 0};
    if (!SupportsIntent(p, icPerceptual, 0))
        return false;
    const cXForm toDevice(&lab, Bare16(3), &p, Bare16(4), icPerceptual, cXForm::NoPrecalculation);
    const cXForm toLab(&p, Bare16(4), &lab, Bare16(3), icRelativeColorimetric, cXForm::NoPrecalculation);
    if (!toDevice.IsValid() || !toLab.IsValid())
        return false;
    uint16_t zero[kMaxLutChannels] = {0, 0x8000, 0x8000}, cmyk[kMaxLutChannels] = {}, labOut[kMaxLutChannels] = {};
    toDevice.Eval(zero, cmyk);
    toLab.Eval(cmyk, labOut);
    black = BlackFromLab(LabFromEncoded16(labOut), p, !keepD50);
    return true;
}

// The transforms are borrowed and must outlive the sampling. A null input means the grid
// coordinates are Lab already.
struct sGamutCargo
{
    const cXForm* input = nullptr;
    const cXForm* forward = nullptr;
    const cXForm* reverse = nullptr;
    float threshold = 1.0f;
};

int GamutSampler(const uint16_t* in, uint16_t* out, void* cargo)
{
    const auto& c = *static_cast<const sGamutCargo*>(cargo);
    uint16_t v[kMaxLutChannels] = {}, proof[kMaxLutChannels] = {}, check[kMaxLutChannels] = {};
    uint16_t proof2[kMaxLutChannels] = {}, check2[kMaxLutChannels] = {};
    if (c.input)
        c.input->Eval(in, v);
    else
        std::copy(in, in + 3, v);
    // Two round trips through the device: dE1 below measures what the first one loses, dE2 what
    // the second loses on a colour that has already been through the device once.
    c.forward->Eval(v, proof);
    c.reverse->Eval(proof, check);
    c.forward->Eval(check, proof2);
    c.reverse->Eval(proof2, check2);
    // A first trip ending at full scale in all three channels gets a fixed mark and skips the
    // distances.
    if (check[0] == 0xFFFF && check[1] == 0xFFFF && check[2] == 0xFFFF) {
        out[0] = 0xFF00;
        return 1;
    }
    const float dE1 = DeltaE(LabFromEncoded16(v), LabFromEncoded16(check));
    const float dE2 = DeltaE(LabFromEncoded16(check), LabFromEncoded16(check2));
    const float t = c.threshold;
    // Out of gamut by how much the first round trip misses beyond the
    // threshold; a colour that the device merely reproduces unstably (both
    // round trips miss alike) counts by the ratio of the two misses.
    if (dE1 < t && dE2 != t) {
        out[0] = 0;
    } else if (dE1 > t && dE2 < t) {
        // With t = 5, dE1 = 12 and dE2 = 2, the node stores 7.
        out[0] = uint16_t(std::clamp(RoundHalfAwaySaturated(double(dE1 - t)), 0, 0xFFFF));
    } else {
        // With t = 5, misses of 12 and 6 give a ratio of 2 and store 0, while 40 and 5 give 8 and
        // store 3. The guard against a tiny divisor matters when dE1 equals t exactly.
        const float ratio = std::fabs(dE2) <= 1.0e-6f ? dE1 : dE1 / dE2;
        out[0] = ratio > t ? uint16_t(std::clamp(RoundHalfAwaySaturated(double(ratio - t)), 0, 0xFFFF)) : 0;
    }
    return 1;
}

// The cargo is an array of two transform pointers, Lab to device first and the way back second;
// BuildProofPreview must fill it in that order.
int ProofSampler(const uint16_t* in, uint16_t* out, void* cargo)
{
    const auto* x = static_cast<const cXForm* const*>(cargo);
    uint16_t device[kMaxLutChannels] = {};
    x[0]->Eval(in, device);
    x[1]->Eval(device, out);
    return 1;
}

void LabIdentityInputCurves(cLUT& table)
{
    cToneCurve c[3];
    MakeIdentityCurves(c[0], c[1], c[2]);
    // Only the first three slots are set; the others stay default-constructed.
    cToneCurve curves[kMaxLutChannels];
    for (int i = 0; i < 3; ++i)
        curves[i] = c[i];
    table.SetCurves(1, curves);
}

} // namespace

bool BlackPointDetectionActive() { return t_detecting > 0; }

bool DetectBlackPoint(const cProfileData& p, int intent, bool keepD50, const cProfileData& lab, sCIEXYZ& black)
{
    // Must precede the helper calls, so that the count is already raised while they build and run
    // their transforms.
    const DetectionScope scope;
    if (!p.IsVersion4() || (intent != icPerceptual && intent != icSaturation)) {
        if (intent == icRelativeColorimetric && p.deviceClass == IccSig("prtr") && p.colorSpace == IccSig("CMYK"))
            return PerceptualBlack(p, keepD50, lab, black);
        return DarkestColorant(p, intent, keepD50, lab, black);
    }
    // A version-4 matrix profile is measured instead of given the fixed perceptual black, and with
    // the relative colorimetric intent whatever was asked.
    if (IsMatrixShaper(p))
        return DarkestColorant(p, icRelativeColorimetric, keepD50, lab, black);
    black = kPerceptualBlack;
    if (!keepD50 && !AdaptXYZ(kD50, p.mediaWhite, kPerceptualBlack, black))
        black = kPerceptualBlack;
    return true;
}

void BuildGamutCheck(cLUT& table, const cProfileData* input, const cProfileData& proof, int intent,
                     const cProfileData& lab)
{
    const int c = ChannelsOfColorSpace(proof.colorSpace);
    // Without an input profile the table is indexed by Lab: 53 points on three axes make 148,877
    // nodes.
    int points = 53, inputs = 3;
    std::unique_ptr<cXForm> toLab;
    if (input) {
        const int n = ChannelsOfColorSpace(input->colorSpace);
        points = PrecalculationGridPoints(n, cXForm::HighResPrecalculation);
        inputs = n;
        toLab = std::make_unique<cXForm>(input, Bare16(n), &lab, Bare16(3), intent, cXForm::NoPrecalculation);
    }
    // Both legs are relative colorimetric regardless of the intent passed in, which affects only
    // the input transform and the threshold.
    const cXForm forward(&lab, Bare16(3), &proof, Bare16(c), icRelativeColorimetric, cXForm::NoPrecalculation);
    const cXForm reverse(&proof, Bare16(c), &lab, Bare16(3), icRelativeColorimetric, cXForm::NoPrecalculation);
    if (!forward.IsValid() || !reverse.IsValid() || (toLab && !toLab->IsValid())) {
        cLUT empty;
        table.Swap(empty);
        return;
    }
    cLUT fresh(points, inputs, 1);
    table.Swap(fresh);
    if (!input)
        LabIdentityInputCurves(table);
    sGamutCargo cargo;
    cargo.input = toLab.get();
    cargo.forward = &forward;
    cargo.reverse = &reverse;
    // Support for the intent under either value of the last argument raises the tolerance from 1
    // to 5.
    cargo.threshold = SupportsIntent(proof, intent, 0) || SupportsIntent(proof, intent, 1) ? 5.0f : 1.0f;
    if (!table.Sample(GamutSampler, &cargo, table.stageFlags & 0xA)) {
        cLUT empty;
        table.Swap(empty);
    }
}

void BuildProofPreview(cLUT& table, const cProfileData& proof, int intent, const cProfileData& lab)
{
    // An absolute request therefore produces the same table as a relative one.
    if (intent == icAbsoluteColorimetric)
        intent = icRelativeColorimetric;
    const int c = ChannelsOfColorSpace(proof.colorSpace);
    const cXForm forward(&lab, Bare16(3), &proof, Bare16(c), intent, cXForm::NoPrecalculation);
    const cXForm reverse(&proof, Bare16(c), &lab, Bare16(3), icRelativeColorimetric, cXForm::NoPrecalculation);
    if (!forward.IsValid() || !reverse.IsValid()) {
        cLUT empty;
        table.Swap(empty);
        return;
    }
    cLUT fresh(33, 3, 3);
    table.Swap(fresh);
    LabIdentityInputCurves(table);
    const cXForm* cargo[2] = {&forward, &reverse};
    if (!table.Sample(ProofSampler, cargo, table.stageFlags & 0xA)) {
        cLUT empty;
        table.Swap(empty);
    }
}

} // namespace Zorpa::CMM
