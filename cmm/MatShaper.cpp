// Matrix-shaper stages, their builders from profile tags, and the PCS
// conversion stage.
#include "cmm/MatShaper.h"

#include "cmm/Adaptation.h"
#include "cmm/CmmLog.h"
#include "cmm/IccIO.h"
#include "cmm/LUT.h"

#include <algorithm>
#include <cmath>

namespace Zorpa::CMM {

namespace {

inline uint16_t WideToDevice(int64_t w) { return FromFixed(w); }
// Wide 1.0 is 0x10000 and XYZ16 1.0 is 0x8000, so halving converts between them. Negative values
// become 0, and values from 0x20000 up, which would no longer fit a word, become 0xFFFF.
inline uint16_t WideToXYZ16(int64_t w) { return w < 0 ? 0 : w >= 0x20000 ? 0xFFFF : uint16_t(w >> 1); }

inline int32_t AddOffset(int32_t v, int32_t offset)
{
    // The sum is formed in 64 bits and clamped, since a large matrix result plus an offset could
    // overflow 32 bits and change sign.
    return int32_t(std::clamp<int64_t>(int64_t(v) + offset, INT32_MIN, INT32_MAX));
}

// The matrix (and offset) of a stage on wide values, in place.
template <uint32_t F>
inline void ApplyMatrix(const sMatShaper& s, int32_t* w)
{
    // The offset belongs to the matrix step: a stage without kMatrix ignores its offset too.
    // SmeltMatShaper sets the flag for that reason.
    if constexpr ((F & sMatShaper::kMatrix) != 0) {
        const auto r = MultiplyFixed(s.matrix, w[0], w[1], w[2]);
        for (int i = 0; i < 3; ++i)
            w[i] = AddOffset(r[size_t(i)], s.offset[size_t(i)]);
    }
}

// The first half of an evaluation: words in, wide values after the matrix
// (and offset), before any clipping.
template <uint32_t F>
inline void ShaperToWide(const sMatShaper& s, const uint16_t* in, int32_t* w)
{
    constexpr bool devIn = F & sMatShaper::kInputDevice;
    // A stage without kInputDevice reads XYZ16 and ends in device words, whether or not
    // kOutputDevice is set.
    constexpr bool devOut = !devIn || (F & sMatShaper::kOutputDevice);
    constexpr bool first = F & sMatShaper::kFirstCurves;
    constexpr bool dev = F & sMatShaper::kDeviceCurves;
    for (int i = 0; i < 3; ++i) {
        // Exactly one curve set can act before the matrix. In a stage from device to XYZ that is
        // the device set; in a device-to-device stage it is the first set, and the device set
        // waits for WideToDeviceWords. XYZ16 input takes no curve and is only doubled to wide
        // units.
        if constexpr (!devIn)
            w[i] = int32_t(in[i]) * 2;
        else if constexpr (first)
            w[i] = ToFixed(EvalToneTable16(s.firstParams, in[i], s.firstCurves[size_t(i)].data()));
        else if constexpr (!devOut && dev)
            w[i] = ToFixed(EvalToneTable16(s.deviceParams, in[i], s.deviceCurves[size_t(i)].data()));
        else
            w[i] = ToFixed(in[i]);
    }
    ApplyMatrix<F>(s, w);
}

// The second half of a stage that ends in device words: wide values (after
// the matrix) to words through the device curves.
template <uint32_t F>
inline void WideToDeviceWords(const sMatShaper& s, const int32_t* w, uint16_t* out)
{
    for (int i = 0; i < 3; ++i) {
        // The curve tables are looked up by 16-bit words, so the wide value has to be converted
        // before the curve, not after it.
        uint16_t v = WideToDevice(w[i]);
        if constexpr ((F & sMatShaper::kDeviceCurves) != 0)
            v = EvalToneTable16(s.deviceParams, v, s.deviceCurves[size_t(i)].data());
        out[i] = v;
    }
}

// One evaluation function per valid flag combination, so the per-pixel code
// makes no stage decision.
template <uint32_t F>
void EvalShaper(const sMatShaper& s, const uint16_t* in, uint16_t* out)
{
    constexpr bool devIn = F & sMatShaper::kInputDevice;
    constexpr bool devOut = !devIn || (F & sMatShaper::kOutputDevice);
    int32_t w[3];
    ShaperToWide<F>(s, in, w);
    if constexpr (devOut) {
        WideToDeviceWords<F>(s, w, out);
    } else {
        for (int i = 0; i < 3; ++i) {
            // With neither matrix nor curves, the value comes straight from an input word and is
            // only halved. The other input stages can leave the XYZ16 range and take the clipping
            // conversion.
            if constexpr (F == sMatShaper::kInputDevice)
                out[i] = uint16_t(w[i] >> 1);
            else
                out[i] = WideToXYZ16(w[i]);
        }
    }
}

// An output stage fed with wide XYZ instead of XYZ16 words.
template <uint32_t F>
void EvalShaperFromWide(const sMatShaper& s, const int32_t* xyz, uint16_t* out)
{
    // ApplyMatrix works in place, so the caller's XYZ is copied first.
    int32_t w[3] = {xyz[0], xyz[1], xyz[2]};
    ApplyMatrix<F>(s, w);
    WideToDeviceWords<F>(s, w, out);
}

bool NearIdentity(const sMatrix3& m, float tol)
{
    // Indices 0, 4 and 8 are the diagonal. A NaN element fails the negated comparison, so such a
    // matrix never counts as identity.
    for (int i = 0; i < 9; ++i)
        if (!(std::fabs(m[size_t(i)] - ((i % 4 == 0) ? 1.0f : 0.0f)) <= tol))
            return false;
    return true;
}

// Copies three curves into a set of equal length (the longest), or leaves
// the set empty when all three are identities. Returns whether it is set.
bool TakeCurves(const cToneCurve* c, std::array<std::vector<uint16_t>, 3>& set, sCurveParams& p)
{
    if (!c)
        return false;
    bool identity = true;
    size_t longest = 0;
    for (int i = 0; i < 3; ++i) {
        // A single curve that is not an identity is enough to keep all three, because the stage
        // has one flag for the whole set.
        identity = identity && IsIdentityTable(c[i].table.data(), int(c[i].table.size()));
        longest = std::max(longest, c[i].table.size());
    }
    if (identity || longest == 0)
        return false;
    // One sCurveParams serves the three tables, so they must have equal length. An empty curve
    // becomes the straight line from 0 to 0xFFFF, and shorter ones are resampled. Lengths 0, 256
    // and 1024 give three tables of 1024 entries with parameters 1024 and 1023. The work is done
    // on copies, so the caller's curves do not change.
    for (int i = 0; i < 3; ++i) {
        cToneCurve t = c[i];
        if (t.table.empty())
            t.table = {0, 0xFFFF};
        if (t.table.size() != longest)
            t.Resample(int(longest));
        set[size_t(i)] = t.table;
    }
    p = {int32_t(longest), int32_t(longest) - 1};
    return true;
}

} // namespace

sMatShaper::sMatShaper(const sMatrix3& m, const cToneCurve* device, uint32_t f) : sMatShaper(m, nullptr, device, f) {}

sMatShaper::sMatShaper(const sMatrix3& m, const cToneCurve* first, const cToneCurve* device, uint32_t f)
{
    // Only the two direction bits are taken from the caller. The matrix and curve bits are worked
    // out from the data, so they cannot claim a part that was left out as an identity.
    flags = f & (kInputDevice | kOutputDevice);
    if (!NearIdentity(m, 1.0e-5f)) {
        matrix = Mat3ToFixed(m);
        flags |= kMatrix;
    }
    if (TakeCurves(device, deviceCurves, deviceParams))
        flags |= kDeviceCurves;
    if (TakeCurves(first, firstCurves, firstParams))
        flags |= kFirstCurves;
    // Must come last, because the evaluator is looked up from the finished flags.
    ChooseEvaluator();
}

bool sMatShaper::EvalToWide(const uint16_t in[3], int32_t xyz[3]) const
{
    // A stage without an evaluator is sent to the default case through 0, which is not among the
    // cases. The others run the same ShaperToWide code as Eval and stop before the clip to XYZ16.
    switch (evaluate ? flags : 0u) {
    case kInputDevice: ShaperToWide<kInputDevice>(*this, in, xyz); break;
    case kInputDevice | kMatrix: ShaperToWide<kInputDevice | kMatrix>(*this, in, xyz); break;
    case kInputDevice | kDeviceCurves: ShaperToWide<kInputDevice | kDeviceCurves>(*this, in, xyz); break;
    case kInputDevice | kDeviceCurves | kMatrix:
        ShaperToWide<kInputDevice | kDeviceCurves | kMatrix>(*this, in, xyz);
        break;
    default: return false;
    }
    return true;
}

bool sMatShaper::EvalFromWide(const int32_t xyz[3], uint16_t out[3]) const
{
    // The output bit is required here. A stage with neither direction bit is evaluated by Eval as
    // XYZ to device, but this method returns false for it.
    switch (evaluate ? flags : 0u) {
    case kOutputDevice: EvalShaperFromWide<kOutputDevice>(*this, xyz, out); break;
    case kOutputDevice | kMatrix: EvalShaperFromWide<kOutputDevice | kMatrix>(*this, xyz, out); break;
    case kOutputDevice | kDeviceCurves: EvalShaperFromWide<kOutputDevice | kDeviceCurves>(*this, xyz, out); break;
    case kOutputDevice | kDeviceCurves | kMatrix:
        EvalShaperFromWide<kOutputDevice | kDeviceCurves | kMatrix>(*this, xyz, out);
        break;
    default: return false;
    }
    return true;
}

// Exchanges every field. The evaluator is compiled for one flag combination and reads the curves
// and parameters that go with it, so these have to move together, and a new field has to be added
// here as well.
void sMatShaper::Swap(sMatShaper& o) noexcept
{
    std::swap(flags, o.flags);
    std::swap(matrix, o.matrix);
    std::swap(offset, o.offset);
    std::swap(deviceParams, o.deviceParams);
    deviceCurves.swap(o.deviceCurves);
    std::swap(firstParams, o.firstParams);
    firstCurves.swap(o.firstCurves);
    std::swap(evaluate, o.evaluate);
}

// Must be called again whenever flags change; otherwise the stage keeps running code built for the
// old combination.
bool sMatShaper::ChooseEvaluator()
{
    // The position in the table is the flag value, so the order depends on the enum bits. The null
    // entries are those with kFirstCurves but not both direction bits. For example, 0x0B is an
    // input stage with curves and matrix, and 0x1F uses everything.
    static const Evaluator table[32] = {
        EvalShaper<0x0>,  EvalShaper<0x1>,  EvalShaper<0x2>,  EvalShaper<0x3>,  nullptr,          nullptr,
        nullptr,          nullptr,          EvalShaper<0x8>,  EvalShaper<0x9>,  EvalShaper<0xA>,  EvalShaper<0xB>,
        nullptr,          nullptr,          nullptr,          nullptr,          EvalShaper<0x10>, EvalShaper<0x11>,
        EvalShaper<0x12>, EvalShaper<0x13>, nullptr,          nullptr,          nullptr,          nullptr,
        EvalShaper<0x18>, EvalShaper<0x19>, EvalShaper<0x1A>, EvalShaper<0x1B>, EvalShaper<0x1C>, EvalShaper<0x1D>,
        EvalShaper<0x1E>, EvalShaper<0x1F>,
    };
    evaluate = flags < 32 ? table[flags] : nullptr;
    if (!evaluate)
        qCCritical(CMMLogCategory(), "Unexpected flag combination: %x\n", flags);
    return evaluate != nullptr;
}

bool ReadColorantMatrix(const sMatShaperTags& p, sMatrix3& out)
{
    if (!p.colorant[0] || !p.colorant[1] || !p.colorant[2])
        return false;
    const sCIEXYZ &r = *p.colorant[0], &g = *p.colorant[1], &b = *p.colorant[2];
    // Each colorant becomes a column, so pure device red (1, 0, 0) maps to the red colorant. If
    // one is missing, the function returns before writing to out.
    out = {r.X, g.X, b.X, r.Y, g.Y, b.Y, r.Z, g.Z, b.Z};
    return true;
}

// Builds the stage from device to XYZ. Missing tags give a default stage without an evaluator, so
// callers must check IsUsable before calling Eval.
sMatShaper BuildInputMatShaper(const sMatShaperTags& p)
{
    if (p.colorSpace == IccSig("GRAY")) {
        if (!p.grayTrc)
            return {};
        cToneCurve c[3];
        if (p.pcs == IccSig("Lab "))
            LStarCurveToXYZ(*p.grayTrc, c[0], c[1], c[2]);
        else
            c[0] = c[1] = c[2] = *p.grayTrc;
        const sCIEXYZ& w = p.illuminant;
        // Each channel adds a third of the illuminant, so three equal gray words add up to the
        // full value. With a linear gray of 0.5 and Yw = 1, Y is 3 * 0.5 / 3 = 0.5.
        const sMatrix3 m = {w.X / 3, w.X / 3, w.X / 3, w.Y / 3, w.Y / 3, w.Y / 3, w.Z / 3, w.Z / 3, w.Z / 3};
        return sMatShaper(m, c, sMatShaper::kInputDevice);
    }
    sMatrix3 m;
    if (!p.trc[0] || !p.trc[1] || !p.trc[2] || !ReadColorantMatrix(p, m))
        return {};
    const cToneCurve c[3] = {*p.trc[0], *p.trc[1], *p.trc[2]};
    return sMatShaper(m, c, sMatShaper::kInputDevice);
}

sMatShaper BuildOutputMatShaper(const sMatShaperTags& p)
{
    if (p.colorSpace == IccSig("GRAY")) {
        const sCIEXYZ& w = p.illuminant;
        // An illuminant with a zero component or an empty curve gives an unusable stage; this also
        // keeps the division by w.Y below from dividing by zero.
        if (!p.grayTrc || p.grayTrc->table.empty() || !(w.X != 0 && w.Y != 0 && w.Z != 0))
            return {};
        cToneCurve c[3];
        if (p.pcs == IccSig("Lab ")) {
            cToneCurve x, y, z;
            LStarCurveToXYZ(*p.grayTrc, x, y, z);
            c[0] = y.Reverse(); // the rows below all carry Y
            c[1] = c[2] = c[0];
        } else {
            c[0] = p.grayTrc->Reverse();
            c[1] = c[2] = c[0];
        }
        // Gray is the luminance relative to the illuminant's: every row takes
        // Y / Yw. (Dividing the first row by Xw would darken or lighten every
        // gray by the ratio Yw / Xw, about 1.4 Delta E under D50.) All three
        // rows agree, so whichever channel a packer takes carries the gray.
        const float yw = 1 / w.Y;
        const sMatrix3 m = {0, yw, 0, 0, yw, 0, 0, yw, 0};
        return sMatShaper(m, c, sMatShaper::kOutputDevice);
    }
    // The colorant matrix leads from linear RGB to XYZ, so this direction needs its inverse,
    // followed by the reversed curves. Colorants that cannot be inverted give an unusable stage.
    sMatrix3 m, inv;
    if (!p.trc[0] || !p.trc[1] || !p.trc[2] || !ReadColorantMatrix(p, m) || !InvertMatrix3(m, inv))
        return {};
    const cToneCurve c[3] = {p.trc[0]->Reverse(), p.trc[1]->Reverse(), p.trc[2]->Reverse()};
    return sMatShaper(inv, c, sMatShaper::kOutputDevice);
}

// Joins two RGB profiles so that a pixel passes one matrix and is not rounded to XYZ16 in between.
// Both sides need their colorants and three curves, and the output colorants must be invertible;
// otherwise the stage returned is unusable.
sMatShaper SmeltMatShaper(const sMatShaperTags& in, const sMatShaperTags& out, const sPcsConversion* pcs)
{
    sMatrix3 mi, mo, moi;
    if (!ReadColorantMatrix(in, mi) || !ReadColorantMatrix(out, mo) || !InvertMatrix3(mo, moi))
        return {};
    for (int i = 0; i < 3; ++i)
        if (!in.trc[i] || !out.trc[i])
            return {};
    const cToneCurve first[3] = {*in.trc[0], *in.trc[1], *in.trc[2]};
    const cToneCurve device[3] = {out.trc[0]->Reverse(), out.trc[1]->Reverse(), out.trc[2]->Reverse()};
    // Products apply from right to left: first device to XYZ with mi, then XYZ to the other device
    // with moi. Two profiles with the same colorants give nearly the identity, and the constructor
    // then leaves the matrix out.
    sMatrix3 m = Mat3Multiply(moi, mi);
    double offset[3] = {0, 0, 0};
    if (pcs && pcs->evaluate) {
        // device linear -> XYZ (mi) -> scale and offset -> device linear (moi);
        // in wide units, where 1.0 is 0x10000 on both sides.
        sMatrix3 p;
        for (int k = 0; k < 9; ++k)
            p[size_t(k)] = float(double(pcs->matrix[size_t(k)]) / 65536.0);
        m = Mat3Multiply(moi, Mat3Multiply(p, mi));
        // The PCS offset is added in XYZ, ahead of moi, so it must itself pass through moi to
        // become an offset in device linear units: moi * (p * mi * d + o) equals (moi * p * mi) *
        // d + moi * o.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                offset[r] += double(moi[size_t(r * 3 + c)]) * double(pcs->offset[size_t(c)]);
    }
    sMatShaper merged(m, first, device, sMatShaper::kInputDevice | sMatShaper::kOutputDevice);
    bool offsetUsed = false;
    for (int k = 0; k < 3; ++k) {
        // The clamp keeps the rounded offset well inside the range of int32_t before the cast.
        merged.offset[size_t(k)] = int32_t(std::lround(std::clamp(offset[k], -1.0e9, 1.0e9)));
        offsetUsed = offsetUsed || merged.offset[size_t(k)] != 0;
    }
    if (offsetUsed && !(merged.flags & sMatShaper::kMatrix)) {
        // The matrix stage carries the offset, even where the matrix itself
        // is the identity.
        merged.matrix = Mat3ToFixed(m);
        merged.flags |= sMatShaper::kMatrix;
        // The constructor chose an evaluator for the flags without the matrix, for example 0x1E;
        // now 0x1F is needed.
        merged.ChooseEvaluator();
    }
    return merged;
}

// ---- PCS conversion ------------------------------------------------------

namespace {

void XYZStep(const sPcsConversion& s, const uint16_t* in, uint16_t* out)
{
    // The input words are read before out is written, so in and out may be the same buffer.
    const auto r = MultiplyFixed(s.matrix, int32_t(in[0]) * 2, int32_t(in[1]) * 2, int32_t(in[2]) * 2);
    for (int i = 0; i < 3; ++i)
        out[i] = WideToXYZ16(int64_t(r[size_t(i)]) + s.offset[size_t(i)]);
}

void XYZ16ToLab16(const uint16_t* xyz, uint16_t* out)
{
    // Exact black is written directly as L = 0 with a and b at 0x8000, their neutral value.
    if (xyz[0] == 0 && xyz[1] == 0 && xyz[2] == 0) {
        out[0] = 0, out[1] = 0x8000, out[2] = 0x8000;
        return;
    }
    LabToEncoded16(XYZ2Lab(XYZFromEncoded16(xyz)), out);
}

void Lab16ToXYZ16(const uint16_t* lab, uint16_t* out) { XYZToEncoded16(Lab2XYZ(LabFromEncoded16(lab)), out); }

void EvalXYZToXYZ(const sPcsConversion& s, const uint16_t* in, uint16_t* out) { XYZStep(s, in, out); }

void EvalXYZToLab(const sPcsConversion& s, const uint16_t* in, uint16_t* out)
{
    uint16_t x[3];
    XYZStep(s, in, x);
    XYZ16ToLab16(x, out);
}

void EvalLabToXYZ(const sPcsConversion& s, const uint16_t* in, uint16_t* out)
{
    uint16_t x[3];
    Lab16ToXYZ16(in, x);
    XYZStep(s, x, out);
}

// White and black scaling are linear in XYZ but not in Lab, so Lab words are taken to XYZ, scaled
// there and converted back.
void EvalLabToLab(const sPcsConversion& s, const uint16_t* in, uint16_t* out)
{
    uint16_t x[3], y[3];
    Lab16ToXYZ16(in, x);
    XYZStep(s, x, y);
    XYZ16ToLab16(y, out);
}

} // namespace

void sPcsConversion::Eval(const uint16_t in[3], uint16_t out[3]) const
{
    if (evaluate)
        evaluate(*this, in, out);
    else
        std::copy(in, in + 3, out);
}

void sPcsConversion::EvalWide(const int32_t in[3], int32_t xyz[3], uint16_t out[3]) const
{
    // The evaluator pointer also tells which conversion this is. Only the two that start from XYZ
    // apply the matrix and offset here; otherwise the wide values are copied.
    const bool toLab = evaluate == EvalXYZToLab;
    if (evaluate == EvalXYZToXYZ || toLab) {
        const auto r = MultiplyFixed(matrix, in[0], in[1], in[2]);
        for (int i = 0; i < 3; ++i)
            xyz[i] = AddOffset(r[size_t(i)], offset[size_t(i)]);
    } else {
        std::copy(in, in + 3, xyz);
    }
    for (int i = 0; i < 3; ++i)
        out[i] = WideToXYZ16(xyz[i]);
    if (!toLab)
        return;
    if (xyz[0] == 0 && xyz[1] == 0 && xyz[2] == 0) {
        out[0] = 0, out[1] = 0x8000, out[2] = 0x8000;
        return;
    }
    // Uses the wide values and not the clipped words in out, so components below 0 or beyond 2
    // still affect the Lab result. Wide 0x10000 becomes 1.0.
    LabToEncoded16(XYZ2Lab(sCIEXYZ{float(xyz[0]) / 65536.0f, float(xyz[1]) / 65536.0f, float(xyz[2]) / 65536.0f}), out);
}

bool ChooseConversion(sPcsConversion& stage, bool absolute, int phaseIn, const sCIEXYZ& blackIn, const sCIEXYZ& whiteIn,
                      const sCIEXYZ& illumIn, const sMatrix3& adaptIn, int phaseOut, const sCIEXYZ& blackOut,
                      const sCIEXYZ& whiteOut, const sCIEXYZ& illumOut, const sMatrix3& adaptOut, bool bpc,
                      float adaptationState)
{
    // Starts from a fresh stage, so nothing from an earlier use remains. Combinations that get no
    // evaluator below, such as Lab to Lab without scaling, pass the words unchanged.
    stage = sPcsConversion();
    const bool scaled = absolute || bpc;
    if (phaseIn == kPhaseLab) {
        if (phaseOut == kPhaseXYZ)
            stage.evaluate = EvalLabToXYZ;
        else if (phaseOut == kPhaseLab && scaled)
            stage.evaluate = EvalLabToLab;
    } else if (phaseIn == kPhaseXYZ) {
        if (phaseOut == kPhaseXYZ && scaled)
            stage.evaluate = EvalXYZToXYZ;
        else if (phaseOut == kPhaseLab)
            stage.evaluate = EvalXYZToLab;
    } else {
        qCCritical(CMMLogCategory(), "(internal) phase error\n");
        return false;
    }

    sMatrix3 m = kIdentityMatrix3;
    float off[3] = {0, 0, 0};
    // Absolute colorimetry takes precedence: with it set, the black points are not used even if
    // bpc is also set.
    if (absolute) {
        const sCIEXYZ a = Mat3Apply(adaptIn, whiteIn), b = Mat3Apply(adaptOut, whiteOut);
        // A zero component of the destination white has no ratio: keep 1.
        auto ratio = [](float p, float q) { return std::fabs(q) > 1e-9f ? p / q : 1.0f; };
        // Scales each component by source white over destination white, both adapted first. A
        // source Y of 0.9 and a destination Y of 0.8 give 1.125.
        const sMatrix3 d = {ratio(a.X, b.X), 0, 0, 0, ratio(a.Y, b.Y), 0, 0, 0, ratio(a.Z, b.Z)};
        sMatrix3 ai;
        // With an adaptation state of exactly 1, or an input adaptation that cannot be inverted,
        // the white ratio is used alone.
        if (adaptationState == 1.0f || !InvertMatrix3(adaptIn, ai))
            m = d;
        else
            m = Mat3Multiply(ai, Mat3Multiply(d, adaptOut));
    } else if (bpc) {
        // The copies start as the raw black points, so those values remain if AdaptXYZ writes
        // nothing.
        sCIEXYZ bi = blackIn, bo = blackOut;
        AdaptXYZ(whiteIn, illumIn, blackIn, bi);
        AdaptXYZ(whiteOut, illumOut, blackOut, bo);
        const float biv[3] = {bi.X, bi.Y, bi.Z}, bov[3] = {bo.X, bo.Y, bo.Z};
        const float iiv[3] = {illumIn.X, illumIn.Y, illumIn.Z}, iov[3] = {illumOut.X, illumOut.Y, illumOut.Z};
        for (int k = 0; k < 3; ++k) {
            const float den = biv[k] - iiv[k];
            // A black point equal to the illuminant has no range to scale;
            // that component passes unchanged.
            if (!(std::fabs(den) > 1e-9f))
                continue;
            // A straight line per component. When both illuminants are equal, it moves the source
            // black to the destination black and keeps the illuminant fixed. With an illuminant of
            // 1, a source black of 0.02 and a destination black of 0, the scale is about 1.0204
            // and the offset about -0.0204: 0.02 goes to 0 and 1 stays 1. The index k * 4 picks
            // the diagonal.
            m[size_t(k * 4)] = (bov[k] - iov[k]) / den;
            off[k] = -iov[k] * (bov[k] - biv[k]) / den;
        }
    }
    // A scaling that changes nothing is dropped, which saves Lab words the trip through XYZ16 and
    // its rounding. Conversions between XYZ and Lab must keep their evaluator even with an
    // identity matrix, because they still change the encoding.
    if ((stage.evaluate == EvalXYZToXYZ || stage.evaluate == EvalLabToLab) && NearIdentity(m, 1.0e-5f) &&
        std::fabs(off[0]) <= 1.0e-5f && std::fabs(off[1]) <= 1.0e-5f && std::fabs(off[2]) <= 1.0e-5f)
        stage.evaluate = nullptr;
    stage.matrix = Mat3ToFixed(m);
    // Offsets are stored in wide units, where 1.0 is 65536, because they are added to the matrix
    // result before it is halved to XYZ16.
    for (int k = 0; k < 3; ++k)
        stage.offset[size_t(k)] = RoundHalfAwaySaturated(double(off[k]) * 65536.0);
    return true;
}

} // namespace Zorpa::CMM
