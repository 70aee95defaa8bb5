// Gaussian blur of a 6000 x 4000 RGBA 8-bit pyramid into a plane, sigma 2 and
// 20, all four channels plainly (as a peer tool blurs them) and alpha-aware.
#include "datastorage/Blur.h"
#include "datastorage/DataPyramid.h"
#include "resample_bench_util.h"

#include <benchmark/benchmark.h>

using namespace Zorpa::DataStorage;
using namespace ResampleBench;

static void BM_GaussBlurRgba(benchmark::State& state)
{
    static const DataPyramid pyr(MakePlane());
    const float sigma[2] = {float(state.range(0)), float(state.range(0))};
    const bool alphaAware = state.range(1) != 0;
    const Zorpa::Detail::RectT<int> all(0, 0, kWidth, kHeight);
    for (auto _ : state) {
        PixelPlane dst(kRgba, kChannelU8, QSize(kWidth, kHeight));
        blurPyramidToPlane<uint8_t>(pyr, dst, sigma, all, kRgba, all, nullptr, true, alphaAware);
        benchmark::DoNotOptimize(dst);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kWidth * kHeight);
}
BENCHMARK(BM_GaussBlurRgba)->Args({2, 0})->Args({20, 0})->Args({2, 1})->Unit(benchmark::kMillisecond)->UseRealTime();
