// The colour engine's multidimensional lookup table: the in-memory form of
// the ICC lut8, lut16, lutAToB and lutBToA tags and of every table the engine
// builds itself. A table is a chain of optional stages on 16-bit words (Lab
// fix-ups, input matrix, up to four curve sets, two affine stages and a grid)
// evaluated by a function chosen once from the stages present, so evaluation
// itself makes no per-pixel decision. The table is a plain value type.
#pragma once

#include "cmm/ToneCurve.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Zorpa::CMM {

constexpr int kMaxLutChannels = 16;

// Grid parameters; stride k = outputs * points^k is the node offset of one
// step along the input k places before the last.
struct sLutParams
{
    int32_t gridPoints = 0;
    int32_t inputs = 0;
    int32_t outputs = 0;
    int32_t domain = 0;
    int32_t strides[8] = {};
    bool tetrahedral = false;
};

// 3 x 3 matrix and offset in 16.16 fixed point.
struct sFixedAffine
{
    std::array<int32_t, 9> m = {0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x10000};
    std::array<int32_t, 3> offset = {0, 0, 0};
};

using CurveSet = std::array<cToneCurve, kMaxLutChannels>;

// One stage of a transform chain as the prelinearisation builder sees it:
// its colour spaces and a 16-bit evaluation (in and out may be one array).
struct sChainStage
{
    uint32_t inputSpace = 0;
    uint32_t outputSpace = 0;
    void (*eval)(const void* context, const uint16_t* in, uint16_t* out) = nullptr;
    const void* context = nullptr;
};

class cLUT
{
public:
    // Stage flags, listed in evaluation order.
    enum : uint32_t {
        kLabFixIn = 0x8000,
        kInputMatrix = 0x1,
        kInputCurves = 0x2,
        kInputAffine = 0x400,       // middle matrix of B-to-A tables
        kSecondInputCurves = 0x800, // M curves of B-to-A tables
        kGrid = 0x4,
        kFirstOutputCurves = 0x2000, // M curves of A-to-B tables
        kOutputAffine = 0x1000,      // matrix of A-to-B tables
        kOutputCurves = 0x8,
        kLabFixOut = 0x4000,
    };
    // Options of Sample.
    enum : uint32_t { kSampleReverseInput = 0x2, kSampleOutputCurves = 0x8, kSampleInspectOnly = 0x40000000 };

    using Interpolator = void (*)(const sLutParams& p, const uint16_t* in, uint16_t* out, const uint16_t* nodes);
    using Evaluator = void (*)(const cLUT& t, const uint16_t* in, uint16_t* out);
    // Returns 0 to stop sampling.
    using Sampler = int (*)(const uint16_t* in, uint16_t* out, void* cargo);

    cLUT() = default;
    cLUT(int32_t gridPoints, int32_t inputs, int32_t outputs, bool tetrahedral = false);
    cLUT(const cLUT&) = default;
    cLUT(cLUT&&) noexcept = default;
    cLUT& operator=(const cLUT& other);
    cLUT& operator=(cLUT&& other) noexcept;
    void Swap(cLUT& other) noexcept;

    void SetGridParams(int32_t gridPoints, int32_t inputs, int32_t outputs, bool tetrahedral);
    void ChooseEvaluate();
    static Interpolator ChooseInterpolation(const sLutParams& p);
    void Reallocate(int32_t gridPoints, int32_t inputs, int32_t outputs, bool tetrahedral);

    // Sets the channel counts and (re)sizes the grid, keeping the values
    // that stay. Refuses channel counts above 16 and grids above the size
    // limit with a logged reason (false; the table is then unusable).
    bool AllocGrid(int32_t gridPoints, int32_t inputs, int32_t outputs, bool tetrahedral = false);
    // which: 1 input curves, 2 output curves, 3 B-to-A middle curves,
    // 4 A-to-B middle curves. Curves of unequal length are resampled to the
    // longest, so that one entry count describes the set.
    void SetCurves(int which, const cToneCurve* curves);
    // which: 1 input matrix, 0x400 middle matrix, 0x1000 output-side matrix.
    void SetMatrix(uint32_t which, const std::array<int32_t, 9>& m, const std::array<int32_t, 3>& offset);
    void SetTetrahedral(bool tetrahedral);

    bool Sample(Sampler sampler, void* cargo, uint32_t options);
    void PatchNode(const uint16_t* in, const uint16_t* out, int outCount, int inCount);
    float EvalReverse(const uint16_t target[4], uint16_t result[4], const uint16_t hint[4]) const;
    // Gives the table input curves that linearise a gray/RGB chain before it
    // is sampled (or Lab identity curves for a Lab input); nothing for
    // chains it does not handle or whose curves would not help.
    void BuildPrelinearization(const sChainStage* stages, int count);

    bool IsUsable() const { return evaluate != nullptr && inputChannels > 0 && outputChannels > 0; }
    void Eval(const uint16_t* in, uint16_t* out) const { evaluate(*this, in, out); }
    size_t GridSize() const;

    uint32_t stageFlags = 0;
    bool matrixInputShift = false;
    std::array<int32_t, 9> inputMatrix = {0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x10000};
    int32_t inputChannels = 0;
    sCurveParams inputCurveParams;
    CurveSet inputCurves;
    sLutParams gridParams;
    std::vector<uint16_t> nodes;
    Interpolator interpolate = nullptr;
    int32_t outputChannels = 0;
    sCurveParams outputCurveParams;
    CurveSet outputCurves;
    sFixedAffine inputAffine;
    sCurveParams secondInputCurveParams;
    CurveSet secondInputCurves;
    sFixedAffine outputAffine;
    sCurveParams firstOutputCurveParams;
    CurveSet firstOutputCurves;
    uint32_t tagType = 0x6D667432; // 'mft2'
    uint32_t precision = 2;
    Evaluator evaluate = nullptr;
};

// Largest grid (in values) a table accepts: 2^26 words (128 MiB), well above
// every real profile (a 33-point 4-input grid of 4 outputs is 4.7M values).
constexpr uint64_t kMaxGridValues = uint64_t(1) << 26;
// points^inputs * outputs, or UINT64_MAX when it exceeds kMaxGridValues.
uint64_t GridValueCount(int32_t points, int32_t inputs, int32_t outputs);

std::array<int32_t, 3> MultiplyFixed(const std::array<int32_t, 9>& m, int32_t x, int32_t y, int32_t z);
std::array<int32_t, 3> FloatsToFixed(const float v[3]);
int32_t PatchNodeIndex(const sLutParams& p, const uint16_t* words, int channels);

int ChannelsOfColorSpace(uint32_t signature);
// Channel count (0 for a space without end points) and the device words of
// white and black; either output may be null.
int EndPointsOfColorSpace(uint32_t signature, const uint16_t** white, const uint16_t** black);

} // namespace Zorpa::CMM
