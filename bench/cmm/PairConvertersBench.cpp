// Throughput of the fixed-pair pixel converters against the engine's run-time
// converter (pack and unpack routines chosen per code) on one precalculated
// sRGB transform, per megapixel, single-threaded.
#include "cmm/IccProfile.h"
#include "cmm/Pack.h"
#include "cmm/PairConverters.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Zorpa::CMM;

namespace {

constexpr int kPixels = 1 << 20;

// Both buffers are sized from the pixel codes given to Make(), for kPixels pixels each, so
// Process() can run over them with that count.
struct Setup
{
    cXForm::ptr_t transform;
    std::vector<uint8_t> src, dst;
};

// The same profile stands at both ends, so the benchmarks differ in pixel layout and converter,
// not in the colours' destination.
Setup Make(uint32_t in, uint32_t out)
{
    const cProfile::ptr_t srgb = SharedSRGBProfile();
    Setup s;
    s.transform = cXForm::ptr_t(new cXForm(srgb.get(), in, srgb.get(), out, icPerceptual, 0));
    s.src.resize(size_t(kPixels) * CodePixelSize(in));
    // Each byte is taken from bits 13 to 20 of a multiplied index: index 1 gives 0x9E3779B1 >> 13
    // = 0x4F1BB, stored as 0xBB. The input is the same on every run and for both converters.
    for (size_t i = 0; i < s.src.size(); ++i)
        s.src[i] = uint8_t((i * 2654435761u) >> 13);
    s.dst.resize(size_t(kPixels) * CodePixelSize(out));
    return s;
}

// Times the converter picked for exactly this pair of codes. A pair that has none is reported as
// skipped, not timed through another path.
void BM_Pair(benchmark::State& state, uint32_t in, uint32_t out)
{
    Setup s = Make(in, out);
    const cProcessing::ptr_t conv = CreatePairConverter(s.transform);
    if (!conv) {
        state.SkipWithError("no fixed-pair converter");
        return;
    }
    for (auto _ : state) {
        conv->Process(s.src.data(), s.dst.data(), kPixels);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
}

void BM_Engine(benchmark::State& state, uint32_t in, uint32_t out)
{
    Setup s = Make(in, out);
    // The pack and unpack routines are looked up once, before timing starts, so the loop measures
    // their use and not their selection.
    const cInternalProcessing conv(*s.transform, GetInputPacker(&in), GetOutputPacker(&out));
    for (auto _ : state) {
        conv.Process(s.src.data(), s.dst.data(), kPixels);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
}

// The converter's own cost: a transform whose evaluation copies its words.
void CopyWords(const cXForm&, const uint16_t* in, uint16_t* out)
{
    // Four words are copied whatever the channel count, so both arrays need room for four even
    // when the pixels have three channels.
    out[0] = in[0];
    out[1] = in[1];
    out[2] = in[2];
    out[3] = in[3];
}

// The transform is filled in by hand, with no profiles. Its formats and evaluation function are
// set before CreatePairConverter() receives it, as those are what describe the conversion here.
void BM_PairOverhead(benchmark::State& state, uint32_t in, uint32_t out)
{
    Setup s;
    s.transform = cXForm::ptr_t(new cXForm());
    s.transform->inputFormat = in;
    s.transform->outputFormat = out;
    s.transform->evaluate = &CopyWords;
    s.src.assign(size_t(kPixels) * CodePixelSize(in), 0x5A);
    s.dst.resize(size_t(kPixels) * CodePixelSize(out));
    const cProcessing::ptr_t conv = CreatePairConverter(s.transform);
    for (auto _ : state) {
        conv->Process(s.src.data(), s.dst.data(), kPixels);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
}

} // namespace

BENCHMARK_CAPTURE(BM_PairOverhead, rgba8_to_bgra8, 0x60099u, 0x60c99u)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PairOverhead, rgbaf_to_rgbaf, 0x60098u, 0x60098u)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PairOverhead, lab16_to_rgb8, 0x4001au, 0x60019u)->Unit(benchmark::kMillisecond);
// Each BM_Pair line is followed by a BM_Engine line with the same codes, so the two can be
// compared directly. A changed code has to be changed in both.
BENCHMARK_CAPTURE(BM_Pair, rgb8_to_rgb8, 0x60019u, 0x60019u)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Engine, rgb8_to_rgb8, 0x60019u, 0x60019u)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Pair, rgba8_to_bgra8, 0x60099u, 0x60c99u)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Engine, rgba8_to_bgra8, 0x60099u, 0x60c99u)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Pair, rgba16_to_rgba16, 0x6009au, 0x6009au)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Engine, rgba16_to_rgba16, 0x6009au, 0x6009au)->Unit(benchmark::kMillisecond);
