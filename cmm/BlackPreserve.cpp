// The black-preserving CMYK tables: the black tone curve of two CMYK
// profiles and the samplers of the ink-only and plane-preserving modes.
#include "cmm/BlackPreserve.h"

#include "cmm/IccProfile.h"
#include "cmm/LUT.h"
#include "cmm/XForm.h"

#include <memory>

namespace Zorpa::CMM {

namespace {

// Fills a four-ink grid table by running a callback at its nodes, with the working state carried
// in one sBlackCargo. BuildBlackPreservingTable first samples the black lightness of both profiles
// and joins the two into one curve, then makes three transforms and their converters. The grid is
// then sampled twice: one pass only measures the largest ink sum, the next writes the inks. The
// table is cleared at the start and again if allocation or sampling fails, so no half-filled table
// is left behind.
constexpr uint32_t kCmyk16 = 0x80022;
constexpr uint32_t kLab16 = 0x4001a;

// Members are destroyed in reverse order, so each converter goes before the transform it was built
// from; keep the transforms declared first.
struct sBlackCargo
{
    std::unique_ptr<cXForm> colorimetricXf, toLabXf, roundTripXf;
    std::unique_ptr<cInternalProcessing> colorimetric, toLab, roundTrip;
    cToneCurve blackCurve;
    sCurveParams blackParams;
    cLUT outputToPcs;
    int32_t maxInk = 0;
};

// Writes no output and only ever raises maxInk, which must therefore start at 0. The sum is 32-bit
// because four full inks reach 262140.
int EstimateMaxInk(const uint16_t* in, uint16_t* /*out*/, void* cargo)
{
    auto& c = *static_cast<sBlackCargo*>(cargo);
    uint16_t r[4];
    c.roundTrip->Process(in, r, 1);
    const int32_t ink = int32_t(r[0]) + r[1] + r[2] + r[3];
    if (ink > c.maxInk)
        c.maxInk = ink;
    return 1;
}

uint16_t BlackOf(const sBlackCargo& c, uint16_t k)
{
    return EvalToneTable16(c.blackParams, k, c.blackCurve.table.data());
}

// Only nodes with C, M and Y all zero take K from the curve; the slightest other ink sends the
// node through the colorimetric transform, which decides K itself.
int PreserveBlackInkSampler(const uint16_t* in, uint16_t* out, void* cargo)
{
    const auto& c = *static_cast<const sBlackCargo*>(cargo);
    if (in[0] == 0 && in[1] == 0 && in[2] == 0) {
        out[0] = out[1] = out[2] = 0;
        out[3] = BlackOf(c, in[3]);
        return 1;
    }
    c.colorimetric->Process(in, out, 1);
    return 1;
}

int PreserveBlackPlaneSampler(const uint16_t* in, uint16_t* out, void* cargo)
{
    const auto& c = *static_cast<const sBlackCargo*>(cargo);
    const uint16_t k = BlackOf(c, in[3]);
    if (in[0] == 0 && in[1] == 0 && in[2] == 0) {
        out[0] = out[1] = out[2] = 0;
        out[3] = k;
        return 1;
    }
    c.colorimetric->Process(in, out, 1);
    if (out[3] == k)
        return 1;
    uint16_t lab[4];
    c.toLab->Process(in, lab, 1);
    // 16-bit Lab samples of the engine's routines are the words themselves.
    const uint16_t target[4] = {lab[0], lab[1], lab[2], k};
    // The colorimetric inks serve as the starting guess of the inversion. K is the fourth target
    // word and is set again afterwards, so the result holds the curve's black exactly.
    const uint16_t hint[4] = {out[0], out[1], out[2], out[3]};
    uint16_t result[4];
    c.outputToPcs.EvalReverse(target, result, hint);
    for (int i = 0; i < 4; ++i)
        out[i] = result[i];
    out[3] = k;
    const float s = float(out[0]) + float(out[1]) + float(out[2]);
    const float t = s + float(out[3]);
    // Over the limit, C, M and Y shrink by one common factor and K is kept. With inks 40000,
    // 40000, 40000, 50000 and maxInk 150000, s is 120000, the excess 20000 and r about 0.833,
    // which gives 33333 each. Testing s > 0 also guards the division.
    if (t > float(c.maxInk) && s > 0) {
        float r = 1.0f - (t - float(c.maxInk)) / s;
        // The factor turns negative when K alone exceeds the limit; C, M and Y then become 0 and K
        // stays.
        if (r < 0)
            r = 0;
        for (int i = 0; i < 3; ++i)
            out[i] = uint16_t(std::clamp(RoundHalfAwaySaturated(double(float(out[i]) * r)), 0, 0xFFFF));
    }
    return 1;
}

} // namespace

bool SampleBlackOfProfile(cToneCurve& curve, const cProfileData& profile, int points, int intent, uint32_t flags,
                          const cProfileData& lab)
{
    if (points < 2)
        return false;
    const cXForm xf(&profile, kCmyk16, &lab, kLab16, intent, flags | cXForm::NoPrecalculation);
    if (!xf.IsValid())
        return false;
    const cInternalProcessing converter(xf);
    if (!converter.IsUsable())
        return false;
    curve.table.resize(size_t(points), 0);
    curve.type = 0;
    for (int i = 0; i < points; ++i) {
        const float k = float(i) * 65535.0f / float(points - 1);
        const uint16_t in[4] = {0, 0, 0, uint16_t(RoundHalfAwaySaturated(double(k)))};
        uint16_t out[4] = {};
        converter.Process(in, out, 1);
        curve.table[size_t(i)] = uint16_t(65535 - out[0]);
    }
    return true;
}

void BuildBlackToneCurve(const cXForm& t, cToneCurve& curve, const cProfileData& input, const cProfileData& output,
                         const cProfileData& lab, int points)
{
    curve = cToneCurve();
    if (t.entrySpace != IccSig("CMYK") || t.exitSpace != IccSig("CMYK"))
        return;
    cToneCurve a, b;
    if (!SampleBlackOfProfile(a, input, points, t.intent, t.flags, lab) ||
        !SampleBlackOfProfile(b, output, points, t.intent, t.flags, lab))
        return;
    cToneCurve joined = cToneCurve::Join(a, b);
    if (joined.table.empty() || !joined.IsMonotonic())
        return;
    curve = std::move(joined);
}

void BuildBlackPreservingTable(const cXForm& t, cLUT& table, const cProfileData& input, const cProfileData& output,
                               const cProfileData& lab, uint32_t flags)
{
    table = cLUT();
    const cLUT* pcs = output.TagAs<cLUT>(IntentTag(t.intent, 0));
    // Reverse evaluation needs C, M, Y, K in and Lab (three words) out.
    if (!pcs || !pcs->IsUsable() || pcs->inputChannels != 4 || pcs->outputChannels < 3)
        return;
    sBlackCargo c;
    c.outputToPcs = *pcs;
    BuildBlackToneCurve(t, c.blackCurve, input, output, lab, 256);
    if (c.blackCurve.table.empty())
        return;
    // Must agree with the 256 points requested above, because BlackOf reads the curve through
    // these numbers.
    c.blackParams = sCurveParams{256, 255};
    const uint32_t bpc = flags & cXForm::BlackPointCompensation;
    // Of the caller's flags only the compensation bit is passed on, and toLabXf gets the same one,
    // so the colorimetric inks and the Lab target follow the same black handling.
    c.colorimetricXf =
        std::make_unique<cXForm>(&input, kCmyk16, &output, kCmyk16, t.intent, cXForm::NoPrecalculation | bpc);
    c.toLabXf = std::make_unique<cXForm>(&input, kCmyk16, &lab, kLab16, t.intent, cXForm::NoPrecalculation | bpc);
    c.roundTripXf = std::make_unique<cXForm>(&output, kCmyk16, &output, kCmyk16, t.intent, cXForm::NoPrecalculation);
    // A transform that could not be built is never run: give up instead.
    if (!c.colorimetricXf->IsValid() || !c.toLabXf->IsValid() || !c.roundTripXf->IsValid())
        return;
    c.colorimetric = std::make_unique<cInternalProcessing>(*c.colorimetricXf);
    c.toLab = std::make_unique<cInternalProcessing>(*c.toLabXf);
    c.roundTrip = std::make_unique<cInternalProcessing>(*c.roundTripXf);
    if (!c.colorimetric->IsUsable() || !c.toLab->IsUsable() || !c.roundTrip->IsUsable())
        return;
    if (!table.AllocGrid(PrecalculationGridPoints(4, flags), 4, 4, false)) {
        table = cLUT();
        return;
    }
    c.maxInk = 0;
    // This pass has to finish before the next: the plane-preserving sampler uses maxInk as the
    // limit for the whole grid.
    if (!table.Sample(EstimateMaxInk, &c, 0)) {
        table = cLUT();
        return;
    }
    const auto sampler = (flags & cXForm::PreserveBlackInkOnly) ? PreserveBlackInkSampler : PreserveBlackPlaneSampler;
    if (!table.Sample(sampler, &c, 0))
        table = cLUT();
}

} // namespace Zorpa::CMM
