// Rescaling of a 6000 x 4000 RGBA 8-bit image: the buffer bicubic rescale to
// 50 % (box reduction) and 200 % (bicubic pass), an odd-ratio reduction (area
// average), the pyramid area average into a plane, and the nearest-sample
// reduction of a thumbnail.
#include "datastorage/DataPyramid.h"
#include "datastorage/LevelReduction.h"
#include "datastorage/Rescale.h"
#include "resample_bench_util.h"

#include <benchmark/benchmark.h>

using namespace Zorpa::DataStorage;
using namespace ResampleBench;

static void BM_RescaleBicubicRgba(benchmark::State& state)
{
    const auto& src = Pixels();
    const int pct = int(state.range(0));
    const int dw = kWidth * pct / 100, dh = kHeight * pct / 100;
    std::vector<uint8_t> dst(size_t(dw) * dh * 4);
    for (auto _ : state) {
        rescaleBicubic<uint8_t, 4>(dst.data(), dw, dh, src.data(), kWidth, kHeight, nullptr, false, 3);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * dw * dh);
}
BENCHMARK(BM_RescaleBicubicRgba)->Arg(50)->Arg(200)->Arg(37)->Arg(75)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_RescaleSummingPyramidToPlane(benchmark::State& state)
{
    static const DataPyramid pyr(MakePlane());
    for (auto _ : state) {
        PixelPlane dst(kRgba, kChannelU8, QSize(kWidth * 37 / 100, kHeight * 37 / 100));
        rescaleSumming<uint8_t, DataPyramid, PixelPlane>(pyr, dst, nullptr, false);
        benchmark::DoNotOptimize(dst);
    }
}
BENCHMARK(BM_RescaleSummingPyramidToPlane)->Unit(benchmark::kMillisecond)->UseRealTime();

// The nearest-sample reduction a save's thumbnail starts with: each channel
// of the 6000 x 4000 plane to 512 x 341 (twice the 256-pixel thumbnail).
static void BM_NearestThumbnailReduction(benchmark::State& state)
{
    static const PixelPlane src = MakePlane();
    const QSize target(512, 341);
    for (auto _ : state) {
        PixelPlane small(kRgba, kChannelU8, target);
        for (int id = 1; id <= 16; ++id) {
            if (!(kRgba & (1u << id)))
                continue;
            DataChannel* to = small.GetChannelForWrite(id);
            const DataChannel* from = src.GetChannel(id);
            resampleNearest(*to, *from, to->bounds(), from->bounds());
        }
        benchmark::DoNotOptimize(small);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * target.width() * target.height());
}
BENCHMARK(BM_NearestThumbnailReduction)->Unit(benchmark::kMillisecond)->UseRealTime();
