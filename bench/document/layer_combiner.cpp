// Cost of laying one layer onto another through the blend settings (Normal
// mode, 8-bit RGBA, partially transparent backdrop and source), per pixel
// of the blended area.
#include "document/LayerCombiner.h"

#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/RectList.h"

#include <benchmark/benchmark.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using Zorpa::DataStorage::PixelPlane;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

// Samples run from the base value to the base plus 60, so a base above 195 would wrap in uint8_t.
// Alpha 150 gives 150 to 210, neither clear nor opaque.
PixelPlane MakePlane(int side, uint8_t colour, uint8_t alpha, int salt)
{
    PixelPlane p(DataStorage::kMaskRGB, -1, QSize(side, side));
    // Holds a whole channel, one byte a sample, hence the stride of side bytes below.
    std::vector<uint8_t> row(size_t(side) * side);
    for (int id : {2, 3, 4, 13}) {
        // 7 and 61 share no factor, so any 61 neighbouring samples all differ; salt shifts the
        // pattern between planes.
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = uint8_t((id == 13 ? alpha : colour) + (i * 7 + size_t(salt) * 13 + size_t(id)) % 61);
        DataStorage::setData(*p.GetChannelForWrite(id), Rect(0, 0, side, side), row.data(), unsigned(side));
    }
    return p;
}

void BM_CombinerApplyNormal(benchmark::State& state)
{
    const int side = int(state.range(0));
    const PixelPlane source = MakePlane(side, 120, 150, 1);
    const PixelPlane backdrop = MakePlane(side, 40, 170, 2);
    LayerCombiner combiner;
    combiner.SetOpacity(0.8f);
    // Outlives the loop, so every Apply gets the same pool.
    BlendPool pool;
    const uint32_t mask = DataStorage::kMaskRGB;
    const DataStorage::RectList rects(Rect(0, 0, side, side));
    for (auto _ : state) {
        state.PauseTiming();
        // Copied anew each pass, or Apply would blend onto its own last result. The destructor
        // runs with the timer on.
        PixelPlane target(backdrop); // shares tiles; the blend makes them private
        state.ResumeTiming();
        combiner.Apply(target, rects, &mask, source, source.GetChannel(13), nullptr, false, pool, 1.0f, true);
        benchmark::DoNotOptimize(target.GetChannel(2));
    }
    // Items are pixels: 262144 a pass at side 512.
    state.SetItemsProcessed(state.iterations() * int64_t(side) * side);
}

} // namespace

BENCHMARK(BM_CombinerApplyNormal)->Arg(512)->Arg(2048)->Unit(benchmark::kMillisecond);
