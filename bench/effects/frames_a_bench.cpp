// Pattern, Strokes, Scratches, Page Curl and Artistic Crop with their
// default parameters on an RGBA 8-bit photo of 6000 x 4000 and of 1920 x 1080
// (Pattern with a 256 x 128 texture, the only parameter its defaults lack),
// run as the batch path calls them; and the Gaussian blur that Artistic
// Crop's frame takes (radius 9, sigma 4.5) on the whole photo, to compare
// with `vips gaussblur` (frames_a_vs_vips.sh).
// Thread count: ZORPA_OVERRIDE_THREADS=1 for one thread (frames_threads.sh
// BUILD_DIR FramesA prints both tables).
#include "effects/framework/FilterRegistry.h"
#include "effects/framework/filterBase.h"

#include "core/JobsPool.h"
#include "datastorage/Blur.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "bench/effects/PixelRate.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

using namespace Zorpa::DataStorage;

namespace {

const DataPyramid& Photo(int w, int h)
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
                p[2] = uint8_t(((x * 7 + y * 13) & 127) + 64);
                p[3] = 255;
            }
            setPlaneData(plane, PixelPlane::Rect(0, y, w, y + 1), row.data(), unsigned(w) * 4, rgba);
        }
        slot = std::make_unique<DataPyramid>(plane);
    }
    return *slot;
}

QImage Texture()
{
    QImage t(256, 128, QImage::Format_ARGB32);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x)
            t.setPixel(x, y, qRgba(x, 255 - y * 2, (x * y) & 255, 255));
    return t;
}

void FramesA(benchmark::State& state)
{
    const int typeId = int(state.range(0));
    const int w = int(state.range(1));
    const int h = int(state.range(2));
    std::unique_ptr<filterBase> effect(CreateNamedFilter(typeId));
    QStringList names;
    QVariantList values;
    if (typeId == 2) {
        names << "objectPanelTexture";
        values << Texture();
    }
    const DataPyramid& source = Photo(w, h);
    for (auto _ : state) {
        PixelPlane destination(source);
        const bool ok =
            filterBase::ExecuteRun(*effect, source, destination, nullptr, nullptr, true, &names, &values, nullptr);
        if (!ok)
            state.SkipWithError("run failed");
        benchmark::DoNotOptimize(destination);
    }
    state.SetLabel(effect->displayName.toStdString() + " threads=" + std::to_string(Zorpa::MaxThreads()));
    SetPixelRate(state, double(w) * h);
}

void SizesA(benchmark::internal::Benchmark* b)
{
    for (int type : {2, 3, 4, 5, 11})
        for (auto size : {std::pair<int, int>{1920, 1080}, std::pair<int, int>{6000, 4000}})
            b->Args({type, size.first, size.second});
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(FramesA)->Apply(SizesA);

// The blur of Artistic Crop's default radius over the whole photo.
void FramesA_CropBlur(benchmark::State& state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    const DataPyramid& source = Photo(w, h);
    const float sigma[2] = {4.5f, 4.5f};
    const PixelPlane::Rect all(0, 0, w, h);
    for (auto _ : state) {
        PixelPlane blurred(source);
        blurPyramidToPlane<uint8_t>(source, blurred, sigma, all, kMaskRGB, all, nullptr, true, true);
        benchmark::DoNotOptimize(blurred);
    }
    state.SetLabel("threads=" + std::to_string(Zorpa::MaxThreads()));
}
BENCHMARK(FramesA_CropBlur)->Args({1920, 1080})->Args({6000, 4000})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
