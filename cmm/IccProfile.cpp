// The shared engine profile and the checked way from the abstract profile to
// its data.
#include "cmm/IccProfile.h"

#include "cmm/Adaptation.h"
#include "cmm/CmmLog.h"
#include "cmm/IccIO.h"
#include "cmm/LUT.h"

#include <QBuffer>

#include <algorithm>
#include <cmath>

namespace Zorpa::CMM {

// A null argument is replaced by an empty profile, so data_ can be dereferenced without a test.
// Wrap turns null away earlier and returns a null pointer instead.
cIccProfile::cIccProfile(std::unique_ptr<cProfileData> data) : data_(std::move(data))
{
    if (!data_)
        data_ = std::make_unique<cProfileData>();
}

cIccProfile::~cIccProfile() = default;

QByteArray cIccProfile::IccBytes() const
{
    // Writing computes the version-4 profile id into the data; the profile is
    // shared read-only, so write a private copy of the bytes read back.
    QMutexLocker lock(&writeMutex_);
    // The buffer writes directly into bytes, and an empty array tells the caller that opening or
    // saving failed. The lock is held throughout, so two calls on the same profile cannot write at
    // once.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return QByteArray();
    if (!const_cast<cProfileData&>(*data_).SaveToBuffer(buffer))
        return QByteArray();
    return bytes;
}

// Takes over the data and passes null on as a null profile, which lets the Shared functions below
// hand in a creation result without testing it.
cProfile::ptr_t cIccProfile::Wrap(std::unique_ptr<cProfileData> data)
{
    if (!data)
        return cProfile::ptr_t();
    return cProfile::ptr_t(new cIccProfile(std::move(data)));
}

// A file that does not load gives a null profile, never a half-filled one, because the data is
// wrapped only after loading succeeds.
cProfile::ptr_t cIccProfile::FromFile(const QString& path)
{
    auto data = std::make_unique<cProfileData>();
    if (!data->LoadFromFile(path))
        return cProfile::ptr_t();
    return Wrap(std::move(data));
}

cProfile::ptr_t cIccProfile::FromMemory(const void* bytes, int32_t count)
{
    auto data = std::make_unique<cProfileData>();
    if (!data->LoadFromMemory(bytes, count))
        return cProfile::ptr_t();
    return Wrap(std::move(data));
}

// Gives access to the data inside the profile without copying, so the pointer must not outlive the
// profile. Null input returns null silently, while a profile of another class is logged first.
const cProfileData* IccData(const cProfile* profile)
{
    if (!profile)
        return nullptr;
    const auto* icc = dynamic_cast<const cIccProfile*>(profile);
    if (!icc) {
        qCCritical(CMMLogCategory(), "profile is not an engine profile");
        return nullptr;
    }
    return &icc->Data();
}

// Returns 1 for Lab and 0 for XYZ. Any other PCS is logged and then treated as XYZ, so callers get
// no separate error value.
int PcsKind(const cProfileData& p)
{
    if (p.pcs == IccSig("Lab "))
        return 1;
    if (p.pcs != IccSig("XYZ "))
        qCCritical(CMMLogCategory(), "Invalid PCS");
    return 0;
}

namespace {

// The published transfers from signal (0..1) to linear light relative to
// the light at signal 1: the PQ EOTF (SMPTE ST 2084, Rec. 2100; signal 1 is
// 10,000 cd/m2) and the HLG inverse OETF (Rec. 2100, scene light).
double PqToLinear(double e)
{
    constexpr double m1 = 2610.0 / 16384, m2 = 2523.0 / 4096 * 128;
    constexpr double c1 = 3424.0 / 4096, c2 = 2413.0 / 4096 * 32, c3 = 2392.0 / 4096 * 32;
    const double p = std::pow(e, 1 / m2);
    // For small signals p falls below c1, and the clamp keeps the base of the power from going
    // negative, which would give NaN. Signal 0 yields 0, and signal 1 yields 1 because 1 - c1
    // equals c2 - c3.
    return std::pow(std::max(p - c1, 0.0) / (c2 - c3 * p), 1 / m1);
}

double HlgToLinear(double e)
{
    constexpr double a = 0.17883277, b = 1 - 4 * a;
    const double c = 0.5 - a * std::log(4 * a);
    // The two branches meet at half signal: 0.25 / 3 is 1/12, and the exponential there is 4 * a,
    // which with b adds up to 1 before the division by 12.
    return e <= 0.5 ? e * e / 3 : (std::exp((e - c) / a) + b) / 12;
}

// True when the curve follows one of the high-dynamic-range transfers
// within 1 % of full scale at every 1/64 of the signal: PQ, HLG scene light,
// or HLG display light with the nominal system gamma 1.2. No curve of an
// ordinary encoding comes near them (at half signal PQ gives 0.9 % of its
// peak, HLG 8.3 %, gamma 2.2 22 %).
bool HasHighDynamicRangeShape(const cToneCurve& c)
{
    if (c.table.size() < 2)
        return false;
    const sCurveParams params = c.Params();
    bool pq = true, hlg = true, hlgDisplay = true;
    // Each candidate is dropped for good at its first miss, and the loop ends early once all three
    // are out. Gamma 2.2 fails by half signal at the latest, where 0.218 is far from 0.009, 0.083
    // and 0.051.
    for (int i = 1; i <= 64 && (pq || hlg || hlgDisplay); ++i) {
        const double e = i / 64.0;
        const double y = EvalToneTable16(params, uint16_t(std::lround(e * 65535)), c.table.data()) / 65535.0;
        const double h = HlgToLinear(e);
        pq = pq && std::fabs(y - PqToLinear(e)) <= 0.01;
        hlg = hlg && std::fabs(y - h) <= 0.01;
        hlgDisplay = hlgDisplay && std::fabs(y - std::pow(h, 1.2)) <= 0.01;
    }
    return pq || hlg || hlgDisplay;
}

} // namespace

// Looks for evidence in order of directness: the 'cicp' tag, then the tone curves, then the curves
// inside the A2B tables. The first hit decides.
bool EncodesHighDynamicRange(const cProfileData& p)
{
    if (const sUnknownTag* cicp = p.TagAs<sUnknownTag>(IccSig("cicp"))) {
        // Type signature, reserved, then primaries, transfer, matrix, range.
        if (cicp->bytes.size() >= 12 && cicp->bytes.left(4) == "cicp") {
            // Byte 8 holds the primaries and byte 9 the transfer, where 16 stands for PQ and 18
            // for HLG. Another value does not settle the matter, so the curves are still examined.
            const int transfer = uint8_t(cicp->bytes[9]);
            if (transfer == 16 || transfer == 18)
                return true;
        }
    }
    for (uint32_t tag : {IccSig("rTRC"), IccSig("gTRC"), IccSig("bTRC"), IccSig("kTRC")})
        if (const cToneCurve* c = p.TagAs<cToneCurve>(tag); c && HasHighDynamicRangeShape(*c))
            return true;
    for (uint32_t tag : {IccSig("A2B0"), IccSig("A2B1"), IccSig("A2B2")}) {
        const cLUT* lut = p.TagAs<cLUT>(tag);
        if (!lut)
            continue;
        if (lut->stageFlags & cLUT::kInputCurves)
            for (int i = 0; i < lut->inputChannels && i < kMaxLutChannels; ++i)
                if (HasHighDynamicRangeShape(lut->inputCurves[size_t(i)]))
                    return true;
        const std::pair<uint32_t, const CurveSet*> sets[] = {{cLUT::kInputCurves, &lut->inputCurves},
                                                             {cLUT::kFirstOutputCurves, &lut->firstOutputCurves},
                                                             {cLUT::kOutputCurves, &lut->outputCurves}};
        // A second test on stages that are switched on: a curve that returns more than 2.0 at
        // input 1 reaches over twice full scale and counts as high dynamic range.
        for (const auto& [flag, set] : sets) {
            if (!(lut->stageFlags & flag))
                continue;
            const int n = flag == cLUT::kInputCurves ? lut->inputChannels : lut->outputChannels;
            for (int i = 0; i < n && i < kMaxLutChannels; ++i)
                if ((*set)[size_t(i)].ParametricValue(1.0f) > 2.0f)
                    return true;
        }
    }
    return false;
}

// Direction 0 selects the A2B tags, 1 the B2A tags and 2 the previews. Intent 3, absolute
// colorimetric, shares the tag of intent 1. Values out of range give 0, which SupportsIntent tests
// before looking for a tag.
uint32_t IntentTag(int intent, int direction)
{
    static const uint32_t kTags[3][4] = {
        {IccSig("A2B0"), IccSig("A2B1"), IccSig("A2B2"), IccSig("A2B1")},
        {IccSig("B2A0"), IccSig("B2A1"), IccSig("B2A2"), IccSig("B2A1")},
        {IccSig("pre0"), IccSig("pre1"), IccSig("pre2"), IccSig("pre1")},
    };
    if (intent < 0 || intent > 3 || direction < 0 || direction > 2)
        return 0;
    return kTags[direction][intent];
}

// Gray needs just its one curve, while RGB needs all three colorants and all three curves. Other
// colour spaces do not qualify.
bool IsMatrixShaper(const cProfileData& p)
{
    if (p.colorSpace == IccSig("GRAY"))
        return p.HasTag(IccSig("kTRC"));
    if (p.colorSpace == IccSig("RGB "))
        return p.HasTag(IccSig("rXYZ")) && p.HasTag(IccSig("gXYZ")) && p.HasTag(IccSig("bXYZ")) &&
               p.HasTag(IccSig("rTRC")) && p.HasTag(IccSig("gTRC")) && p.HasTag(IccSig("bTRC"));
    return false;
}

bool SupportsIntent(const cProfileData& p, int intent, int direction)
{
    if (direction < 0 || direction > 2) {
        qCCritical(CMMLogCategory(), "Unexpected direction %d", direction);
        return false;
    }
    // A device link is built for a single intent, so only the one in its header matches.
    if (p.deviceClass == IccSig("link"))
        return uint32_t(intent) == p.renderingIntent;
    const uint32_t tag = IntentTag(intent, direction);
    // A matrix-shaper profile is accepted without a table for the intent, since its colorants and
    // curves serve in place of one.
    return (tag != 0 && p.HasTag(tag)) || IsMatrixShaper(p);
}

// A stored 'chad' matrix takes precedence. Otherwise a Bradford matrix from media white to
// illuminant is computed for display profiles and those with the lowest flag bit set; the rest get
// the identity.
sMatrix3 AdaptationMatrix(const cProfileData& p)
{
    if (const sMatrix3* chad = p.TagAs<sMatrix3>(IccSig("chad")))
        return *chad;
    sMatrix3 m = kIdentityMatrix3;
    if (p.deviceClass == IccSig("mntr") || (p.flags & 1u)) {
        if (!BradfordAdaptationMatrix(p.mediaWhite, p.illuminant, m))
            m = kIdentityMatrix3;
    }
    return m;
}

// This and the functions below wrap a newly created profile on each call, so callers do not share
// one instance. A failed creation comes back as a null pointer through Wrap.
cProfile::ptr_t SharedSRGBProfile() { return cIccProfile::Wrap(CreateSRGBProfile()); }
cProfile::ptr_t SharedLabIdentityProfile(const sCIExyY* white)
{
    return cIccProfile::Wrap(CreateLabIdentityProfile(white));
}
cProfile::ptr_t SharedXYZIdentityProfile() { return cIccProfile::Wrap(CreateXYZIdentityProfile()); }
cProfile::ptr_t SharedRGBProfile(const sCIExyY* white, const sCIExyY* primaries, const cToneCurve* curves)
{
    return cIccProfile::Wrap(CreateRGBProfile(white, primaries, curves));
}
cProfile::ptr_t SharedGrayProfile(const sCIExyY* white, const cToneCurve* curve)
{
    return cIccProfile::Wrap(CreateGrayProfile(white, curve));
}

} // namespace Zorpa::CMM
