// Construction, stage installation, the choice of the evaluation function and
// the evaluation pipeline of cLUT.
//
// ChooseEvaluate is also the table's consistency check: channel counts above
// the 16 curve slots, a grid whose node count does not match its parameters,
// or a curve set whose tables are shorter than the set's entry count would
// make evaluation read past its arrays, so such a table gets no evaluation
// function (it is not usable) instead.
#include "cmm/LUT.h"

#include "cmm/CmmLog.h"
#include "cmm/ColorMath.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace Zorpa::CMM {

namespace {

// Rewrites the first n words in place, each through its own channel's table but with one shared
// set of parameters. The loop has no bounds check of its own: it relies on ChooseEvaluate having
// checked that each table holds at least p.entries values.
inline void ApplyCurves(const sCurveParams& p, const CurveSet& c, uint16_t* w, int n)
{
    for (int i = 0; i < n; ++i)
        w[i] = EvalToneTable16(p, w[i], c[size_t(i)].table.data());
}

// All three products are taken before any word is written, so the in-place update never mixes old
// and new values. The offset is added in 64 bits, as the sum of two 32-bit values may not fit in
// 32.
inline void ApplyAffine(const sFixedAffine& a, uint16_t* w)
{
    const auto r = MultiplyFixed(a.m, ToFixed(w[0]), ToFixed(w[1]), ToFixed(w[2]));
    for (int i = 0; i < 3; ++i)
        w[i] = FromFixed(int64_t(r[size_t(i)]) + a.offset[size_t(i)]);
}

// NI / NO of 0 read the counts from the table; the fixed forms let the
// compiler unroll the channel loops of the common layouts.
template <int NI, int NO>
void EvalCopy(const cLUT& t, const uint16_t* in, uint16_t* out)
{
    const int ni = NI ? NI : t.inputChannels, no = NO ? NO : t.outputChannels;
    const int n = std::min(ni, no);
    for (int i = 0; i < n; ++i)
        out[i] = in[i];
    // Outputs without a matching input become 0: a 1 to 3 table turns the word v into v, 0, 0.
    for (int i = n; i < no; ++i)
        out[i] = 0;
}

// Hands the caller's words straight to the interpolator. The interpolators finish reading their
// input before they write a result, so in and out may be one array.
void EvalGrid(const cLUT& t, const uint16_t* in, uint16_t* out)
{
    t.interpolate(t.gridParams, in, out, t.nodes.data());
}

template <int NI, int NO>
void EvalCurvesGrid(const cLUT& t, const uint16_t* in, uint16_t* out)
{
    const int ni = NI ? NI : t.inputChannels;
    (void)NO;
    // Words past ni stay unset. That is harmless because the interpolators read only
    // gridParams.inputs words, and ChooseEvaluate requires that count to equal inputChannels.
    uint16_t w[kMaxLutChannels];
    for (int i = 0; i < ni; ++i)
        w[i] = EvalToneTable16(t.inputCurveParams, in[i], t.inputCurves[size_t(i)].table.data());
    t.interpolate(t.gridParams, w, out, t.nodes.data());
}

// The general path: stages run in the order of the flags in the class, and an absent stage costs
// one test. Input stages work on w and output stages on o, so the caller's out is written only at
// the end.
template <int NI, int NO>
void EvalFull(const cLUT& t, const uint16_t* in, uint16_t* out)
{
    const int ni = NI ? NI : t.inputChannels, no = NO ? NO : t.outputChannels;
    const uint32_t f = t.stageFlags;
    // Zero-filled so that three-word stages on tables of fewer channels read
    // defined values.
    uint16_t w[kMaxLutChannels] = {};
    uint16_t o[kMaxLutChannels] = {};
    for (int i = 0; i < ni; ++i)
        w[i] = in[i];
    // Stretches 0..0xFF00 to 0..0xFFFF by the factor 257/256: 0x8000 becomes 0x8080 and 0xFF00
    // becomes 0xFFFF. The clamp is needed because a larger word would wrap in the 16-bit cast;
    // 0xFFFF would come out as 255.
    if (f & cLUT::kLabFixIn)
        for (int i = 0; i < 3; ++i)
            w[i] = uint16_t((uint32_t(std::min<uint16_t>(w[i], 0xFF00)) * 257u + 128u) >> 8);
    if (f & cLUT::kInputMatrix) {
        int32_t y = w[1], z = w[2];
        // Only the second and third words are shifted: 0x8080 becomes 0x8000. Words below 128 stop
        // at 0, since a negative value would turn into a huge one in the unsigned cast below.
        if (t.matrixInputShift) {
            y = std::max(0, y - 128);
            z = std::max(0, z - 128);
        }
        const auto r = MultiplyFixed(t.inputMatrix, ToFixed(w[0]), ToFixed(uint32_t(y)), ToFixed(uint32_t(z)));
        for (int i = 0; i < 3; ++i)
            w[i] = FromFixed(r[size_t(i)]);
    }
    if (f & cLUT::kInputCurves)
        ApplyCurves(t.inputCurveParams, t.inputCurves, w, ni);
    if (f & cLUT::kInputAffine)
        ApplyAffine(t.inputAffine, w);
    if (f & cLUT::kSecondInputCurves)
        ApplyCurves(t.secondInputCurveParams, t.secondInputCurves, w, ni);
    // The grid is the point where the channel count changes from ni to no. Without one the common
    // channels are copied, and further outputs enter the output stages as 0.
    if (f & cLUT::kGrid)
        t.interpolate(t.gridParams, w, o, t.nodes.data());
    else
        for (int i = 0; i < std::min(ni, no); ++i)
            o[i] = w[i];
    if (f & cLUT::kFirstOutputCurves)
        ApplyCurves(t.firstOutputCurveParams, t.firstOutputCurves, o, no);
    if (f & cLUT::kOutputAffine)
        ApplyAffine(t.outputAffine, o);
    if (f & cLUT::kOutputCurves)
        ApplyCurves(t.outputCurveParams, t.outputCurves, o, no);
    // The reverse of the input fix-up: 0xFFFF becomes 0xFF00 and 0x8080 becomes 0x8000. The
    // multiplier is 65280/65535 scaled by 2^40, and the product of a 16-bit and a 40-bit number
    // fits in 64 bits.
    if (f & cLUT::kLabFixOut)
        // w * 65280 / 65535, rounded, without a division.
        for (int i = 0; i < 3; ++i)
            o[i] = uint16_t((uint64_t(o[i]) * 0xFF00FF0100ull + 0x7F807F8080ull) >> 40);
    for (int i = 0; i < no; ++i)
        out[i] = o[i];
}

cLUT::Evaluator PickCopy(int ni, int no)
{
    if (no == 1 && (ni == 1 || ni == 3 || ni == 4))
        return ni == 1 ? EvalCopy<1, 1> : ni == 3 ? EvalCopy<3, 1> : EvalCopy<4, 1>;
    if (ni == 1 && no == 3)
        return EvalCopy<1, 3>;
    if (ni == 1 && no == 4)
        return EvalCopy<1, 4>;
    if (no == 3 && (ni == 3 || ni == 4))
        return ni == 3 ? EvalCopy<3, 3> : EvalCopy<4, 3>;
    if (ni == 3 && no == 4)
        return EvalCopy<3, 4>;
    if (ni == 4 && no == 4)
        return EvalCopy<4, 4>;
    return EvalCopy<0, 0>;
}

// The output count stays 0 in each form because EvalCurvesGrid has no loop over outputs; the
// interpolator takes that count from gridParams.
cLUT::Evaluator PickCurvesGrid(int ni)
{
    switch (ni) {
    case 1: return EvalCurvesGrid<1, 0>;
    case 3: return EvalCurvesGrid<3, 0>;
    case 4: return EvalCurvesGrid<4, 0>;
    default: return EvalCurvesGrid<0, 0>;
    }
}

cLUT::Evaluator PickFull(int ni, int no)
{
    if (ni == 3 && no == 3)
        return EvalFull<3, 3>;
    if (ni == 3 && no == 4)
        return EvalFull<3, 4>;
    if (ni == 4 && no == 3)
        return EvalFull<4, 3>;
    if (ni == 4 && no == 4)
        return EvalFull<4, 4>;
    return EvalFull<0, 0>;
}

bool CurveSetConsistent(const sCurveParams& p, const CurveSet& set, int n)
{
    if (n > 0 && (p.entries < 1 || p.domain != p.entries - 1))
        return false;
    for (int i = 0; i < n; ++i)
        if (set[size_t(i)].table.size() < size_t(p.entries))
            return false;
    return true;
}

bool IsIdentityFixed(const std::array<int32_t, 9>& m)
{
    // Elements 0, 4 and 8 are the diagonal. The tolerance of 0.0001 is about 6.5 fixed-point
    // units, so 65542 still counts as 1 and 65543 does not.
    for (int i = 0; i < 9; ++i) {
        const float v = float(m[size_t(i)]) / 65536.0f;
        const float want = (i % 4 == 0) ? 1.0f : 0.0f;
        if (!(std::fabs(v - want) <= 1.0e-4f))
            return false;
    }
    return true;
}

} // namespace

uint64_t GridValueCount(int32_t points, int32_t inputs, int32_t outputs)
{
    if (points < 0 || inputs < 0 || outputs < 0)
        return UINT64_MAX;
    uint64_t n = uint64_t(outputs);
    for (int i = 0; i < inputs; ++i) {
        // The limit is tested after each factor, so n is at most 2^26 before the next
        // multiplication by a 31-bit number and cannot overflow. For 17 points, 3 inputs and 3
        // outputs the steps are 3, 51, 867 and 14739.
        n *= uint64_t(points);
        if (n > kMaxGridValues)
            return UINT64_MAX;
    }
    return n > kMaxGridValues ? UINT64_MAX : n;
}

std::array<int32_t, 3> MultiplyFixed(const std::array<int32_t, 9>& m, int32_t x, int32_t y, int32_t z)
{
    std::array<int32_t, 3> r{};
    for (int i = 0; i < 3; ++i) {
        // Each result is one row of the matrix times the vector. Adding 0x8000 before the shift
        // rounds to nearest: 0x8000 (one half) times 3 gives 0x18000, plus 0x8000 is 0x20000,
        // hence 2.
        const int64_t s = int64_t(m[size_t(i * 3)]) * x + int64_t(m[size_t(i * 3 + 1)]) * y +
                          int64_t(m[size_t(i * 3 + 2)]) * z + 0x8000;
        const int64_t v = s >> 16;
        r[size_t(i)] = int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    }
    return r;
}

// Scales by 65536 in double, which represents the product of a float exactly, so rounding happens
// once. 1.5 becomes 98304, or 0x18000.
std::array<int32_t, 3> FloatsToFixed(const float v[3])
{
    return {RoundHalfAwaySaturated(double(v[0]) * 65536.0), RoundHalfAwaySaturated(double(v[1]) * 65536.0),
            RoundHalfAwaySaturated(double(v[2]) * 65536.0)};
}

// The result of AllocGrid is dropped here, so a caller has to ask IsUsable whether the sizes were
// accepted.
cLUT::cLUT(int32_t gridPoints, int32_t inputs, int32_t outputs, bool tetrahedral)
{
    AllocGrid(gridPoints, inputs, outputs, tetrahedral);
}

cLUT& cLUT::operator=(const cLUT& other)
{
    if (this != &other) {
        // The copy is made before anything changes, so if an allocation throws, this table keeps
        // its old contents.
        cLUT copy(other);
        Swap(copy);
    }
    return *this;
}

// Exchanges the contents rather than emptying the source, so the source afterwards holds this
// table's former stages and nodes until it is reassigned or destroyed.
cLUT& cLUT::operator=(cLUT&& other) noexcept
{
    Swap(other);
    return *this;
}

// Both assignments and Reallocate are built on this, so a new member must be added here too, or it
// would stay behind when a table is assigned. The function pointers can change places freely
// because they receive the table as an argument.
void cLUT::Swap(cLUT& o) noexcept
{
    std::swap(stageFlags, o.stageFlags);
    std::swap(matrixInputShift, o.matrixInputShift);
    std::swap(inputMatrix, o.inputMatrix);
    std::swap(inputChannels, o.inputChannels);
    std::swap(inputCurveParams, o.inputCurveParams);
    for (size_t i = 0; i < kMaxLutChannels; ++i) {
        inputCurves[i].Swap(o.inputCurves[i]);
        outputCurves[i].Swap(o.outputCurves[i]);
        secondInputCurves[i].Swap(o.secondInputCurves[i]);
        firstOutputCurves[i].Swap(o.firstOutputCurves[i]);
    }
    std::swap(gridParams, o.gridParams);
    nodes.swap(o.nodes);
    std::swap(interpolate, o.interpolate);
    std::swap(outputChannels, o.outputChannels);
    std::swap(outputCurveParams, o.outputCurveParams);
    std::swap(inputAffine, o.inputAffine);
    std::swap(secondInputCurveParams, o.secondInputCurveParams);
    std::swap(outputAffine, o.outputAffine);
    std::swap(firstOutputCurveParams, o.firstOutputCurveParams);
    std::swap(tagType, o.tagType);
    std::swap(precision, o.precision);
    std::swap(evaluate, o.evaluate);
}

// Sets the parameters alone; nodes and the evaluation function are untouched, so ChooseEvaluate
// has to follow. For 33 points, 3 inputs and 3 outputs the domain is 32 and the first strides are
// 3, 99 and 3267.
void cLUT::SetGridParams(int32_t n, int32_t inputs, int32_t outputs, bool tetrahedral)
{
    gridParams.gridPoints = n;
    gridParams.inputs = inputs;
    gridParams.outputs = outputs;
    gridParams.domain = n > 0 ? n - 1 : 0;
    gridParams.tetrahedral = tetrahedral;
    // Strides past the table's inputs can exceed 32 bits; they are never
    // used, so they are left 0 then.
    int64_t s = outputs;
    // Once a stride leaves the 32-bit range s becomes -1 and stays so, which makes all later
    // strides 0. The check before multiplying also keeps s * n within 64 bits.
    for (int k = 0; k < 8; ++k) {
        gridParams.strides[k] = (s >= 0 && s <= INT32_MAX) ? int32_t(s) : 0;
        s = (s >= 0 && s <= INT32_MAX) ? s * n : -1;
    }
}

// Unlike AllocGrid, this starts from a new table: curves, matrices, stage flags, tag type and
// precision all return to their defaults.
void cLUT::Reallocate(int32_t gridPoints, int32_t inputs, int32_t outputs, bool tetrahedral)
{
    cLUT fresh(gridPoints, inputs, outputs, tetrahedral);
    Swap(fresh);
}

bool cLUT::AllocGrid(int32_t points, int32_t inputs, int32_t outputs, bool tetrahedral)
{
    // A refusal here returns before the counts, flags and nodes are touched; only the two function
    // pointers are cleared.
    if (inputs < 0 || outputs < 0 || inputs > kMaxLutChannels || outputs > kMaxLutChannels || points < 0) {
        qCCritical(CMMLogCategory(), "cLUT: unsupported channel counts %d -> %d\n", inputs, outputs);
        evaluate = nullptr;
        interpolate = nullptr;
        return false;
    }
    inputChannels = inputs;
    outputChannels = outputs;
    bool ok = true;
    if (points > 0) {
        const uint64_t count = GridValueCount(points, inputs, outputs);
        if (count == UINT64_MAX) {
            qCCritical(CMMLogCategory(), "cLUT: grid of %d points and %d inputs is too large\n", points, inputs);
            stageFlags &= ~kGrid;
            nodes.clear();
            ok = false;
        } else {
            stageFlags |= kGrid;
            // Values are kept by their position in the flat array, not by grid node. After a
            // change of points or channels the old values belong to other nodes, so the grid must
            // be filled again.
            nodes.resize(size_t(count), 0);
        }
    } else {
        stageFlags &= ~kGrid;
        nodes.clear();
        nodes.shrink_to_fit();
    }
    SetGridParams(ok ? points : 0, inputs, outputs, tetrahedral);
    ChooseEvaluate();
    // With the grid flag cleared, ChooseEvaluate may have found a function for the remaining
    // stages. Clearing it keeps a refused table from being evaluated without its grid.
    if (!ok)
        evaluate = nullptr;
    return ok;
}

// Must run after any change to the flags, channel counts, parameters or array sizes. Both pointers
// start as null, so each early return leaves the table unusable.
void cLUT::ChooseEvaluate()
{
    evaluate = nullptr;
    interpolate = nullptr;
    const int ni = inputChannels, no = outputChannels;
    if (ni < 0 || no < 0 || ni > kMaxLutChannels || no > kMaxLutChannels)
        return;
    if (stageFlags & kGrid) {
        interpolate = ChooseInterpolation(gridParams);
        if (!interpolate)
            return;
        // The interpolators index nodes without bounds checks, so the array must have exactly the
        // size that the points and channel counts imply.
        if (gridParams.inputs != ni || gridParams.outputs != no ||
            nodes.size() != GridValueCount(gridParams.gridPoints, ni, no)) {
            qCCritical(CMMLogCategory(), "cLUT: grid does not match its parameters\n");
            interpolate = nullptr;
            return;
        }
    }
    if (((stageFlags & kInputCurves) && !CurveSetConsistent(inputCurveParams, inputCurves, ni)) ||
        ((stageFlags & kSecondInputCurves) && !CurveSetConsistent(secondInputCurveParams, secondInputCurves, ni)) ||
        ((stageFlags & kFirstOutputCurves) && !CurveSetConsistent(firstOutputCurveParams, firstOutputCurves, no)) ||
        ((stageFlags & kOutputCurves) && !CurveSetConsistent(outputCurveParams, outputCurves, no))) {
        qCCritical(CMMLogCategory(), "cLUT: curve set shorter than its entry count\n");
        return;
    }
    // The two short paths below compare the whole flag word, so a grid with a Lab fix-up (0x8004)
    // matches neither and goes to the full pipeline, which applies it.
    const uint32_t F = stageFlags & ~(kLabFixIn | kLabFixOut);
    if (F == 0)
        evaluate = PickCopy(ni, no);
    else if (stageFlags == kGrid)
        evaluate = EvalGrid;
    else if (stageFlags == (kGrid | kInputCurves))
        evaluate = PickCurvesGrid(ni);
    else
        evaluate = PickFull(ni, no);
}

// Counts 16-bit values, not nodes or bytes.
size_t cLUT::GridSize() const { return nodes.size(); }

// The channel counts must be set first, since they decide how many elements are read from curves.
// The curves are copied, and the stage is switched on even if they are all identities.
void cLUT::SetCurves(int which, const cToneCurve* curves)
{
    CurveSet* set = nullptr;
    sCurveParams* prm = nullptr;
    uint32_t flag = 0;
    int n = 0;
    switch (which) {
    case 1: set = &inputCurves, prm = &inputCurveParams, flag = kInputCurves, n = inputChannels; break;
    case 2: set = &outputCurves, prm = &outputCurveParams, flag = kOutputCurves, n = outputChannels; break;
    case 3:
        set = &secondInputCurves, prm = &secondInputCurveParams, flag = kSecondInputCurves, n = inputChannels;
        break;
    case 4:
        set = &firstOutputCurves, prm = &firstOutputCurveParams, flag = kFirstOutputCurves, n = outputChannels;
        break;
    default: return;
    }
    n = std::clamp(n, 0, kMaxLutChannels);
    size_t longest = 0;
    for (int i = 0; i < n; ++i) {
        (*set)[size_t(i)] = curves[i];
        if ((*set)[size_t(i)].table.empty()) {
            // An empty curve stands for the identity.
            (*set)[size_t(i)].table = {0, 0xFFFF};
            (*set)[size_t(i)].type = 0;
        }
        longest = std::max(longest, (*set)[size_t(i)].table.size());
    }
    // Lengths of 256, 2 and 1024 all become 1024, and the set then gets 1024 entries and domain
    // 1023.
    for (int i = 0; i < n; ++i)
        if ((*set)[size_t(i)].table.size() != longest)
            (*set)[size_t(i)].Resample(int(longest));
    const int32_t entries = n > 0 ? int32_t((*set)[0].table.size()) : 0;
    *prm = {entries, entries > 0 ? entries - 1 : 0};
    stageFlags |= flag;
    ChooseEvaluate();
}

// A matrix within the identity tolerance removes its stage and stores the exact identity, so a
// table may return to a shorter evaluation path. An unknown selector changes nothing.
void cLUT::SetMatrix(uint32_t which, const std::array<int32_t, 9>& m, const std::array<int32_t, 3>& offset)
{
    const bool identity = IsIdentityFixed(m);
    const sFixedAffine unit;
    // This stage has no offset, so the offset argument is ignored here.
    if (which == kInputMatrix) {
        if (!identity) {
            inputMatrix = m;
            stageFlags |= kInputMatrix;
        } else {
            stageFlags &= ~kInputMatrix;
            inputMatrix = unit.m;
        }
    } else if (which == kInputAffine || which == kOutputAffine) {
        sFixedAffine& a = which == kInputAffine ? inputAffine : outputAffine;
        const bool zeroOffset = offset[0] == 0 && offset[1] == 0 && offset[2] == 0;
        // An identity matrix with any nonzero offset still changes the words, so the stage is
        // kept.
        if (!identity || !zeroOffset) {
            a.m = m;
            a.offset = offset;
            stageFlags |= which;
        } else {
            stageFlags &= ~which;
            a = unit;
        }
    } else {
        return;
    }
    ChooseEvaluate();
}

// The choice matters for three inputs only, as four to eight inputs end in the tetrahedral form
// either way. The nodes suit both methods, and the evaluators call through the interpolate
// pointer, so evaluate need not be chosen again.
void cLUT::SetTetrahedral(bool tetrahedral)
{
    if (gridParams.tetrahedral == tetrahedral)
        return;
    gridParams.tetrahedral = tetrahedral;
    if (stageFlags & kGrid) {
        interpolate = ChooseInterpolation(gridParams);
        if (!interpolate)
            evaluate = nullptr;
    }
}

} // namespace Zorpa::CMM
