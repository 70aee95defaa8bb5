// The frame effects Squares, Ragged, Spray, Artistic and Frost with their
// default parameters on an RGBA 8-bit photo of 6000 x 4000 and of 1920 x 1080
// (the preview size). The run is timed as the batch path calls it: the
// destination starts as the source, the result is the finished picture.
//
// Thread count: these figures follow the process's pool size
// (frames_threads.sh runs both sizes); effects_bench.cpp holds the program's
// main and the table that runs one thread and the pool side by side.
#include "effects/framework/FilterRegistry.h"
#include "effects/framework/filterBase.h"

#include "cmm/Converter.h"
#include "core/JobsPool.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

using namespace Zorpa::DataStorage;

namespace {

// A smooth photo-like picture (gradients with some texture), built once per size.
const DataPyramid& Picture(int w, int h)
{
    static std::map<std::pair<int, int>, std::unique_ptr<DataPyramid>> cache;
    auto& slot = cache[{w, h}];
    if (!slot) {
        const PixelFormat rgba(std::vector<int>{kChannelRed, kChannelGreen, kChannelBlue, kChannelAlpha}, kChannelU8);
        PixelPlane plane(rgba, QSize(w, h));
        std::vector<uint8_t> row(size_t(w) * 4);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &row[size_t(x) * 4];
                p[0] = uint8_t((x * 255) / w);
                p[1] = uint8_t((y * 255) / h);
                p[2] = uint8_t(((x ^ y) & 63) + 96);
                p[3] = 255;
            }
            setPlaneData(plane, PixelPlane::Rect(0, y, w, y + 1), row.data(), unsigned(w) * 4, rgba);
        }
        slot = std::make_unique<DataPyramid>(plane);
    }
    return *slot;
}

void FrameEffect(benchmark::State& state)
{
    const int typeId = int(state.range(0));
    const int w = int(state.range(1));
    const int h = int(state.range(2));
    std::unique_ptr<filterBase> effect(CreateNamedFilter(typeId));
    const DataPyramid& source = Picture(w, h);
    for (auto _ : state) {
        PixelPlane destination(source);
        const bool ok =
            filterBase::ExecuteRun(*effect, source, destination, nullptr, nullptr, false, nullptr, nullptr, nullptr);
        if (!ok)
            state.SkipWithError("run failed");
        benchmark::DoNotOptimize(destination);
    }
    state.SetLabel(effect->displayName.toStdString() + " pool threads=" + std::to_string(Zorpa::JobsPool::ThreadCount()));
    state.counters["MP/s"] =
        benchmark::Counter(double(w) * h * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    for (int type : {6, 7, 8, 9, 10})
        for (auto size : {std::pair<int, int>{1920, 1080}, std::pair<int, int>{6000, 4000}})
            b->Args({type, size.first, size.second});
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(FrameEffect)->Apply(Sizes);

} // namespace
