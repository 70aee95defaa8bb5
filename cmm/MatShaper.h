// Fixed-point stages of colour transforms besides lookup tables: the
// matrix-shaper stage, which evaluates RGB and gray profiles described by
// tone curves and colorant tags (device to PCS XYZ, PCS XYZ to device, or
// device to device for two such profiles), and the PCS conversion between the
// connection spaces of two profiles (XYZ <-> Lab, absolute colorimetry,
// black-point compensation).
//
// Encodings: device words 0..0xFFFF; XYZ16 with 0x8000 = 1.0; Lab16 as in
// ColorMath.h; "wide" 32-bit working values with 0x10000 = 1.0.
#pragma once

#include "cmm/ColorMath.h"
#include "cmm/ToneCurve.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Zorpa::CMM {

struct sMatShaper
{
    enum : uint32_t {
        kMatrix = 0x1, // the matrix is not the identity
        kDeviceCurves = 0x2,
        kFirstCurves = 0x4, // device-to-device stages only
        kInputDevice = 0x8,
        kOutputDevice = 0x10,
    };
    using Evaluator = void (*)(const sMatShaper& s, const uint16_t* in, uint16_t* out);

    sMatShaper() = default;
    sMatShaper(const sMatrix3& m, const cToneCurve* deviceCurves, uint32_t flags);
    sMatShaper(const sMatrix3& m, const cToneCurve* firstCurves, const cToneCurve* deviceCurves, uint32_t flags);
    void Swap(sMatShaper& other) noexcept;

    // Picks the evaluation function for the flags; a combination no builder
    // produces is logged and leaves the stage without one.
    bool ChooseEvaluator();
    bool IsUsable() const { return evaluate != nullptr; }
    void Eval(const uint16_t in[3], uint16_t out[3]) const { evaluate(*this, in, out); }
    // An input stage (device to XYZ) up to the wide XYZ that Eval clips
    // into XYZ16: negative and beyond-2 components are kept. False (xyz
    // untouched) for any other stage.
    bool EvalToWide(const uint16_t in[3], int32_t xyz[3]) const;
    // An output stage (XYZ to device) from wide XYZ instead of XYZ16 words.
    // False (out untouched) for any other stage.
    bool EvalFromWide(const int32_t xyz[3], uint16_t out[3]) const;

    uint32_t flags = 0;
    std::array<int32_t, 9> matrix = {0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x10000};
    // Added after the matrix (wide units): the black-point compensation a
    // merged device-to-device stage carries.
    std::array<int32_t, 3> offset = {0, 0, 0};
    sCurveParams deviceParams;
    std::array<std::vector<uint16_t>, 3> deviceCurves;
    sCurveParams firstParams;
    std::array<std::vector<uint16_t>, 3> firstCurves;
    Evaluator evaluate = nullptr;
};

// What the shaper builders read of a profile; null pointers are missing tags.
struct sMatShaperTags
{
    uint32_t colorSpace = 0;
    uint32_t pcs = 0;
    sCIEXYZ illuminant = kD50;
    const cToneCurve* trc[3] = {nullptr, nullptr, nullptr};   // 'rTRC', 'gTRC', 'bTRC'
    const cToneCurve* grayTrc = nullptr;                      // 'kTRC'
    const sCIEXYZ* colorant[3] = {nullptr, nullptr, nullptr}; // 'rXYZ', 'gXYZ', 'bXYZ'
};

// Rows X, Y, Z; columns red, green, blue.
bool ReadColorantMatrix(const sMatShaperTags& p, sMatrix3& out);
sMatShaper BuildInputMatShaper(const sMatShaperTags& p);
sMatShaper BuildOutputMatShaper(const sMatShaperTags& p);
struct sPcsConversion;
// Two RGB matrix-shaper profiles as one device-to-device stage: the input
// curves, one matrix (and offset), the reversed output curves. With a PCS
// conversion between them (XYZ to XYZ, as black-point compensation makes:
// a scale and an offset per component), that affine step is folded into the
// matrix and the offset.
sMatShaper SmeltMatShaper(const sMatShaperTags& in, const sMatShaperTags& out, const sPcsConversion* pcs = nullptr);

struct sPcsConversion
{
    using Evaluator = void (*)(const sPcsConversion& s, const uint16_t* in, uint16_t* out);
    Evaluator evaluate = nullptr; // none: the words pass unchanged
    std::array<int32_t, 9> matrix = {0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x10000};
    std::array<int32_t, 3> offset = {0, 0, 0}; // wide units
    void Eval(const uint16_t in[3], uint16_t out[3]) const;
    // The same for a conversion from the XYZ phase (or none) applied to XYZ
    // in wide units (what sMatShaper::EvalToWide gives): xyz gets the
    // converted XYZ in wide units (finer than XYZ16's steps, not clipped to
    // its range), and out the words it ends in (XYZ16 clipped, or Lab16 of
    // the unclipped XYZ). Conversions from Lab treat the input as XYZ.
    void EvalWide(const int32_t in[3], int32_t xyz[3], uint16_t out[3]) const;
};

enum PcsPhase { kPhaseXYZ = 0, kPhaseLab = 1 };

// Fills the conversion from one profile's PCS side to the next. Returns
// false (and logs) only for a phase-in value other than XYZ or Lab.
bool ChooseConversion(sPcsConversion& stage, bool absolute, int phaseIn, const sCIEXYZ& blackIn, const sCIEXYZ& whiteIn,
                      const sCIEXYZ& illuminantIn, const sMatrix3& adaptIn, int phaseOut, const sCIEXYZ& blackOut,
                      const sCIEXYZ& whiteOut, const sCIEXYZ& illuminantOut, const sMatrix3& adaptOut,
                      bool blackPointCompensation, float adaptationState);

} // namespace Zorpa::CMM
