// Throughput of colour transforms on 16-bit pixels fed through the engine's
// converter: sRGB to a wide-gamut RGB profile and RGB to CMYK, precalculated
// (one table lookup per pixel) and kept as stages, on one thread and over the
// job pool. Items per second are pixels. The CMYK profile comes from the
// shared sample folder (run from the build tree, or set ZORPA_SOURCE_DIR).
#include "cmm/IccProfile.h"
#include "cmm/XForm.h"
#include "core/JobsPool.h"
#include "tests/common/TestPaths.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

using namespace Zorpa::CMM;

namespace {

constexpr int kPixels = 1 << 20;

// All three channels share one gamma 2.2 curve tabulated at 256 entries.
cProfile::ptr_t WideGamut()
{
    const sCIExyY d50 = XYZ2xyY(kD50);
    const sCIExyY primaries[3] = {{0.7347f, 0.2653f, 1}, {0.1152f, 0.8264f, 1}, {0.1566f, 0.0177f, 1}};
    const float gamma = 2.2f;
    cToneCurve c;
    c.FromParametric(256, 1, &gamma, 1);
    const cToneCurve curves[3] = {c, c, c};
    return SharedRGBProfile(&d50, primaries, curves);
}

// The profile is read from disk on each call. Run() tests the pointer before building a transform
// and skips the benchmark when it is null.
cProfile::ptr_t Cmyk()
{
    return cIccProfile::FromFile(ZorpaTest::CorpusDir() + "/icc/debian-ghostscript/default_cmyk.icc");
}

// The fixed seed gives every benchmark here the same pixels, so their throughputs can be compared.
std::vector<uint16_t> RandomRgb()
{
    std::vector<uint16_t> v(size_t(kPixels) * 3);
    std::mt19937 rng(7);
    for (uint16_t& w : v)
        w = uint16_t(rng());
    return v;
}

// Common body of the throughput benchmarks. Flags of 0 leave precalculation on. outChannels has to
// match the target profile, since it sets both the output code and the size of the output buffer.
void Run(benchmark::State& state, const cProfile::ptr_t& dst, int outChannels, uint32_t flags, bool pool)
{
    const cProfile::ptr_t srgb = SharedSRGBProfile();
    if (!dst) {
        state.SkipWithError("profile missing");
        return;
    }
    // The code holds the channel count above three low bits with the bytes per sample: 3 << 3 | 2
    // is 26 for 16-bit RGB, and four channels give 34.
    const cXForm x(srgb.get(), 3 << 3 | 2, dst.get(), uint32_t(outChannels << 3 | 2), 1, flags);
    if (!x.IsValid()) {
        state.SkipWithError("transform invalid");
        return;
    }
    const cInternalProcessing p(x);
    const std::vector<uint16_t> src = RandomRgb();
    std::vector<uint16_t> out(size_t(kPixels) * size_t(outChannels));
    for (auto _ : state) {
        if (pool) {
            Zorpa::JobsPool::ParallelFor(
                0, kPixels,
                [&](uint32_t a, uint32_t b) {
                    // The range is in pixels and the pointers are in samples. For CMYK, a = 16384
                    // reads from sample 49152 and writes from sample 65536, so ranges never share
                    // output.
                    p.Process(src.data() + size_t(a) * 3, out.data() + size_t(a) * size_t(outChannels), int(b - a));
                },
                16384);
        } else {
            p.Process(src.data(), out.data(), kPixels);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kPixels);
}

// The target profile is made while the arguments are evaluated, before Run() starts timing.
void BM_XForm_SRGBToWide_Precalc(benchmark::State& s) { Run(s, WideGamut(), 3, 0, false); }
void BM_XForm_SRGBToWide_Stages(benchmark::State& s) { Run(s, WideGamut(), 3, cXForm::NoPrecalculation, false); }
void BM_XForm_SRGBToWide_Precalc_Pool(benchmark::State& s) { Run(s, WideGamut(), 3, 0, true); }
void BM_XForm_RGBToCMYK_Precalc(benchmark::State& s) { Run(s, Cmyk(), 4, 0, false); }
void BM_XForm_RGBToCMYK_Stages(benchmark::State& s) { Run(s, Cmyk(), 4, cXForm::NoPrecalculation, false); }
void BM_XForm_RGBToCMYK_Precalc_Pool(benchmark::State& s) { Run(s, Cmyk(), 4, 0, true); }

// Measures building and destroying a precalculated transform. The profiles are loaded once outside
// the loop, so file reading is not counted.
void BM_XForm_Create_RGBToCMYK(benchmark::State& state)
{
    const cProfile::ptr_t srgb = SharedSRGBProfile(), cmyk = Cmyk();
    for (auto _ : state) {
        const cXForm x(srgb.get(), 3 << 3 | 2, cmyk.get(), 4 << 3 | 2, 1, 0);
        // Passing on a member of the finished transform keeps its construction from being dropped
        // as unused.
        benchmark::DoNotOptimize(x.evaluate);
    }
}

} // namespace

BENCHMARK(BM_XForm_SRGBToWide_Precalc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XForm_SRGBToWide_Stages)->Unit(benchmark::kMillisecond);
// The pool variants report wall time, as the calling thread's CPU time would miss the work of the
// other threads. The single-threaded ones keep the default CPU time.
BENCHMARK(BM_XForm_SRGBToWide_Precalc_Pool)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_XForm_RGBToCMYK_Precalc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XForm_RGBToCMYK_Stages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XForm_RGBToCMYK_Precalc_Pool)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_XForm_Create_RGBToCMYK)->Unit(benchmark::kMillisecond);
