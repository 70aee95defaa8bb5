// The engine against LittleCMS on the same conversions and the same pixels:
// sRGB to a wide-gamut RGB profile and sRGB to the compiled-in CMYK profile,
// 8-bit and 16-bit samples, 24 megapixels per pass, precalculated and not,
// on one thread and over the job pool. Items per second are pixels; the
// ratio of a BM_Ours_* line to its BM_Lcms_* twin is the comparison.
//
// LittleCMS runs without its one-pixel cache (the transform is shared by the
// pool's threads, and random pixels never hit it); "Stages" is its
// unoptimised transform (cmsFLAGS_NOOPTIMIZE), ours without precalculation.
#include "cmm/FormatCode.h"
#include "cmm/IccProfile.h"
#include "cmm/ProfileBuilders.h"
#include "cmm/XForm.h"
#include "core/JobsPool.h"

#include <QFile>

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

using namespace Zorpa::CMM;

namespace {

// The product fits both uint32_t and int, which matters because Process() is given its count as an
// int.
constexpr uint32_t kPixels = 6000 * 4000; // 24 megapixels
constexpr uint32_t kGrain = 65536;

enum class Target { Wide, Cmyk };

// Wide-gamut RGB: D50 white, primaries 700/525/450 nm, gamma 2.2.
const sCIExyY kWidePrimaries[3] = {{0.7347f, 0.2653f, 1}, {0.1152f, 0.8264f, 1}, {0.1566f, 0.0177f, 1}};
constexpr float kWideGamma = 2.2f;

// Builds our side of the wide-gamut pair. It must describe the same space as LcmsWide(), so the
// primaries and gamma are shared constants and a change to either reaches both engines.
cProfile::ptr_t OurWide()
{
    const sCIExyY d50 = XYZ2xyY(kD50);
    cToneCurve c;
    float g = kWideGamma;
    c.FromParametric(256, 1, &g, 1);
    const cToneCurve curves[3] = {c, c, c};
    return SharedRGBProfile(&d50, kWidePrimaries, curves);
}

cmsHPROFILE LcmsWide()
{
    // LittleCMS takes the white point as xy chromaticities with Y = 1. These are the D50 values
    // that OurWide() derives from kD50.
    const cmsCIExyY d50 = {0.3457, 0.3585, 1.0};
    const cmsCIExyYTRIPLE primaries = {{kWidePrimaries[0].x, kWidePrimaries[0].y, 1},
                                       {kWidePrimaries[1].x, kWidePrimaries[1].y, 1},
                                       {kWidePrimaries[2].x, kWidePrimaries[2].y, 1}};
    cmsToneCurve* g = cmsBuildGamma(nullptr, kWideGamma);
    // One curve serves all three channels, so it is freed once. That can happen right after the
    // profile is created, because the profile holds its own copy.
    cmsToneCurve* curves[3] = {g, g, g};
    cmsHPROFILE p = cmsCreateRGBProfile(&d50, &primaries, curves);
    cmsFreeToneCurve(g);
    return p;
}

// Both engines read the same bytes: the compiled-in CMYK resource.
QByteArray CmykBytes()
{
    (void)CreateDefaultCMYKProfile(); // registers the resources
    QFile f(QStringLiteral(":/profile/cmyk.icc"));
    // A resource that does not open gives an empty array. LittleCMS can make no profile from it,
    // and Lcms() then reports the run as skipped.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The seed is fixed, so Ours() and Lcms() convert identical pixels for a given sample type. Each
// sample keeps the low bits of one 32-bit draw.
template <typename T>
std::vector<T> RandomPixels(int channels)
{
    std::vector<T> v(size_t(kPixels) * size_t(channels));
    std::mt19937 rng(7);
    for (T& s : v)
        s = T(rng());
    return v;
}

// Runs job(first, count) over all pixels, on this thread or the pool.
template <typename Job>
void Sweep(bool pool, const Job& job)
{
    // The pool hands out half-open ranges, while the jobs take a start and a count: the range
    // 65536 to 131072 becomes job(65536, 65536).
    if (pool)
        Zorpa::JobsPool::ParallelFor(
            0, kPixels, [&](uint32_t a, uint32_t b) { job(a, b - a); }, kGrain);
    else
        job(0, kPixels);
}

// Times our engine on one conversion. The sample type T decides the format codes, and everything
// up to the buffers is set up before the timed loop. Its counterpart Lcms() has to keep the same
// intent, pixels and sweep for the ratio to mean anything.
template <typename T>
void Ours(benchmark::State& state, Target target, bool precalc, bool pool)
{
    const int type = sizeof(T) == 1 ? kSample8 : kSample16;
    const int outChannels = target == Target::Cmyk ? 4 : 3;
    const cProfile::ptr_t src = SharedSRGBProfile();
    const cProfile::ptr_t dst = target == Target::Wide ? OurWide() : cIccProfile::Wrap(CreateDefaultCMYKProfile());
    if (!dst) {
        state.SkipWithError("profile missing");
        return;
    }
    const uint32_t inCode = MakeCode(kCodeModelRGB, type, 3, 0);
    const uint32_t outCode = MakeCode(target == Target::Cmyk ? kCodeModelCMYK : kCodeModelRGB, type, outChannels, 0);
    // The 1 is the rendering intent, the value of INTENT_RELATIVE_COLORIMETRIC that Lcms() passes.
    // The transform is declared before the converter built from it and so is destroyed after it.
    const cXForm x(src.get(), inCode, dst.get(), outCode, 1, precalc ? 0u : uint32_t(cXForm::NoPrecalculation));
    const cInternalProcessing p(x);
    if (!x.IsValid() || !p.IsUsable()) {
        state.SkipWithError("transform invalid");
        return;
    }
    // The buffers come after the validity checks, so a skipped run does not fill them. The input
    // alone is 72 MB with 8-bit samples and 144 MB with 16-bit ones.
    const std::vector<T> in = RandomPixels<T>(3);
    std::vector<T> out(size_t(kPixels) * size_t(outChannels));
    for (auto _ : state) {
        Sweep(pool, [&](uint32_t first, uint32_t count) {
            // Offsets are in samples, not pixels. For CMYK, first = 65536 reads from sample 196608
            // and writes from sample 262144. Separate pixel ranges write to separate parts of the
            // output, so the threads need no lock.
            p.Process(in.data() + size_t(first) * 3, out.data() + size_t(first) * size_t(outChannels), int(count));
        });
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kPixels);
}

template <typename T>
void Lcms(benchmark::State& state, Target target, bool precalc, bool pool)
{
    const bool eight = sizeof(T) == 1;
    const int outChannels = target == Target::Cmyk ? 4 : 3;
    const QByteArray cmyk = target == Target::Cmyk ? CmykBytes() : QByteArray();
    cmsHPROFILE src = cmsCreate_sRGBProfile();
    cmsHPROFILE dst =
        target == Target::Wide ? LcmsWide() : cmsOpenProfileFromMem(cmyk.constData(), cmsUInt32Number(cmyk.size()));
    const cmsUInt32Number inType = eight ? TYPE_RGB_8 : TYPE_RGB_16;
    const cmsUInt32Number outType =
        target == Target::Cmyk ? (eight ? TYPE_CMYK_8 : TYPE_CMYK_16) : (eight ? TYPE_RGB_8 : TYPE_RGB_16);
    // A missing profile leaves the transform null instead of passing null on, and the check below
    // covers both failures.
    cmsHTRANSFORM t = src && dst ? cmsCreateTransform(src, inType, dst, outType, INTENT_RELATIVE_COLORIMETRIC,
                                                      cmsFLAGS_NOCACHE | (precalc ? 0u : cmsFLAGS_NOOPTIMIZE))
                                 : nullptr;
    // The transform does not need the profiles once it has been created. Closing them here, before
    // the check, also releases them when creation failed.
    if (src)
        cmsCloseProfile(src);
    if (dst)
        cmsCloseProfile(dst);
    if (!t) {
        state.SkipWithError("LittleCMS transform not created");
        return;
    }
    const std::vector<T> in = RandomPixels<T>(3);
    std::vector<T> out(size_t(kPixels) * size_t(outChannels));
    for (auto _ : state) {
        Sweep(pool, [&](uint32_t first, uint32_t count) {
            cmsDoTransform(t, in.data() + size_t(first) * 3, out.data() + size_t(first) * size_t(outChannels), count);
        });
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    // Every earlier return happens without a transform, so this is the one place that has to
    // delete it. It must stay after the loop, whose jobs all use it.
    cmsDeleteTransform(t);
    state.SetItemsProcessed(int64_t(state.iterations()) * kPixels);
}

// Defines and registers one benchmark per engine from a single argument list, so the twins cannot
// drift apart in type, target or mode. Wall time is measured because CPU time of the calling
// thread would leave out the pool's workers. The expansion ends in its own semicolon, so uses are
// written without one.
#define ZORPA_CMM_COMPARE(name, T, target, precalc, pool)                                                              \
    void BM_Ours_##name(benchmark::State& s) { Ours<T>(s, target, precalc, pool); }                                    \
    void BM_Lcms_##name(benchmark::State& s) { Lcms<T>(s, target, precalc, pool); }                                    \
    BENCHMARK(BM_Ours_##name)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);                             \
    BENCHMARK(BM_Lcms_##name)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// The two flags are precalculation and pool, in that order, and the name has to be kept in step by
// hand: Precalc or Stages for the first, the suffix _Pool for the second. The 16 lines cover each
// combination of two targets, two sample sizes and the two flags.
ZORPA_CMM_COMPARE(SRGBToWide8_Precalc, uint8_t, Target::Wide, true, false)
ZORPA_CMM_COMPARE(SRGBToWide8_Precalc_Pool, uint8_t, Target::Wide, true, true)
ZORPA_CMM_COMPARE(SRGBToWide8_Stages, uint8_t, Target::Wide, false, false)
ZORPA_CMM_COMPARE(SRGBToWide8_Stages_Pool, uint8_t, Target::Wide, false, true)
ZORPA_CMM_COMPARE(SRGBToWide16_Precalc, uint16_t, Target::Wide, true, false)
ZORPA_CMM_COMPARE(SRGBToWide16_Precalc_Pool, uint16_t, Target::Wide, true, true)
ZORPA_CMM_COMPARE(SRGBToWide16_Stages, uint16_t, Target::Wide, false, false)
ZORPA_CMM_COMPARE(SRGBToWide16_Stages_Pool, uint16_t, Target::Wide, false, true)
ZORPA_CMM_COMPARE(RGBToCMYK8_Precalc, uint8_t, Target::Cmyk, true, false)
ZORPA_CMM_COMPARE(RGBToCMYK8_Precalc_Pool, uint8_t, Target::Cmyk, true, true)
ZORPA_CMM_COMPARE(RGBToCMYK8_Stages, uint8_t, Target::Cmyk, false, false)
ZORPA_CMM_COMPARE(RGBToCMYK8_Stages_Pool, uint8_t, Target::Cmyk, false, true)
ZORPA_CMM_COMPARE(RGBToCMYK16_Precalc, uint16_t, Target::Cmyk, true, false)
ZORPA_CMM_COMPARE(RGBToCMYK16_Precalc_Pool, uint16_t, Target::Cmyk, true, true)
ZORPA_CMM_COMPARE(RGBToCMYK16_Stages, uint16_t, Target::Cmyk, false, false)
ZORPA_CMM_COMPARE(RGBToCMYK16_Stages_Pool, uint16_t, Target::Cmyk, false, true)

} // namespace
