// Pixel plane and pyramid figures on a 6000 x 4000 RGBA 8-bit image:
// copy-on-write copy, fill, interleaved read and write, pyramid rebuild; and
// the float work buffer of an effect on a 1920 x 1080 one.
// Compare the byte rates with BM_MemcpyRgba6000x4000.
#include <benchmark/benchmark.h>

#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"

#include <cstring>
#include <random>
#include <vector>

using namespace Zorpa::DataStorage;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

constexpr int kW = 6000, kH = 4000;
const size_t kBytes = size_t(kW) * kH * 4;

std::vector<uint8_t>& Pixels()
{
    static std::vector<uint8_t> v = [] {
        std::vector<uint8_t> p(kBytes);
        std::mt19937 rng(1);
        for (size_t i = 0; i < p.size(); i += 4) {
            const uint32_t r = rng();
            std::memcpy(&p[i], &r, 4);
        }
        return p;
    }();
    return v;
}

PixelPlane& SourcePlane()
{
    static PixelPlane p = [] {
        PixelPlane q(kMaskRGB, -1, QSize(kW, kH));
        setPlaneData(q, q.Bounds(), Pixels().data(), 0, PixelFormat::Bgra8());
        return q;
    }();
    return p;
}

} // namespace

// Copying a plane and making every channel private: references only, no
// pixel is copied until a tile is written.
static void BM_PlaneCowCopy(benchmark::State& state)
{
    PixelPlane& src = SourcePlane();
    for (auto _ : state) {
        PixelPlane copy(src);
        for (int id : {2, 3, 4, 13})
            benchmark::DoNotOptimize(copy.GetChannelForWrite(id));
    }
}
BENCHMARK(BM_PlaneCowCopy)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Filling a rectangle that is not tile-aligned: interior tiles become the
// shared uniform tile, the border tiles are written.
static void BM_PlaneFillRect(benchmark::State& state)
{
    PixelPlane p(kMaskRGB, -1, QSize(kW, kH));
    uint8_t px[4] = {1, 2, 3, 4};
    for (auto _ : state) {
        px[0]++;
        p.FillRect(Rect(10, 10, kW - 10, kH - 10), px, PixelFormat::Bgra8());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(BM_PlaneFillRect)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_GetPlaneDataBgra(benchmark::State& state)
{
    PixelPlane& src = SourcePlane();
    std::vector<uint8_t> out(kBytes);
    for (auto _ : state) {
        getPlaneData(src, src.Bounds(), out.data(), 0, PixelFormat::Bgra8());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(BM_GetPlaneDataBgra)->Unit(benchmark::kMillisecond)->UseRealTime();

// An opaque 8-bit RGBA photo (alpha one uniform value) into float RGBA
// pixels and back, as the float effects' work buffers do.
static void BM_GetPlaneDataFloatRgba1080(benchmark::State& state)
{
    PixelPlane p(kMaskRGB, -1, QSize(1920, 1080));
    setPlaneData(p, p.Bounds(), Pixels().data(), 0, PixelFormat::Bgra8());
    const uint8_t opaque = 255;
    fillRect(*p.GetChannelForWrite(13), p.Bounds(), &opaque);
    const PixelFormat rgba(kMaskRGB, -3);
    std::vector<float> out(size_t(1920) * 1080 * 4);
    for (auto _ : state) {
        getPlaneData(p, p.Bounds(), out.data(), 0, rgba);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 1920 * 1080);
}
BENCHMARK(BM_GetPlaneDataFloatRgba1080)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_SetPlaneDataFloatRgba1080(benchmark::State& state)
{
    PixelPlane p(kMaskRGB, -1, QSize(1920, 1080));
    const PixelFormat rgba(kMaskRGB, -3);
    std::vector<float> in(size_t(1920) * 1080 * 4);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = float(Pixels()[i]) / 255.0f;
    for (auto _ : state)
        setPlaneData(p, p.Bounds(), in.data(), 0, rgba);
    state.SetItemsProcessed(int64_t(state.iterations()) * 1920 * 1080);
}
BENCHMARK(BM_SetPlaneDataFloatRgba1080)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_SetPlaneDataBgra(benchmark::State& state)
{
    PixelPlane p(kMaskRGB, -1, QSize(kW, kH));
    const auto& in = Pixels();
    for (auto _ : state)
        setPlaneData(p, p.Bounds(), in.data(), 0, PixelFormat::Bgra8());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(BM_SetPlaneDataBgra)->Unit(benchmark::kMillisecond)->UseRealTime();

// Rebuilding every coarser level of a pyramid after level 0 changed.
static void BM_PyramidRebuildAllLevels(benchmark::State& state)
{
    DataPyramid pyr(SourcePlane());
    for (auto _ : state) {
        state.PauseTiming();
        pyr.SetCurrentLevel(1, false); // every level stale again
        pyr.SetCurrentLevel(0, false);
        state.ResumeTiming();
        for (int l = 1; l < pyr.NumLevels(); ++l)
            for (int id : {2, 3, 4, 13})
                benchmark::DoNotOptimize(pyr.GetLevel(l).GetChannel(pyr.GetLevel(l).Bounds(), id));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(BM_PyramidRebuildAllLevels)->Unit(benchmark::kMillisecond)->UseRealTime();

// Rebuilding level 1 alone (a quarter of the pixels, read from level 0).
static void BM_PyramidRebuildLevel1(benchmark::State& state)
{
    DataPyramid pyr(SourcePlane());
    for (auto _ : state) {
        state.PauseTiming();
        pyr.SetCurrentLevel(1, false);
        pyr.SetCurrentLevel(0, false);
        state.ResumeTiming();
        const auto& l1 = pyr.GetLevel(1);
        for (int id : {2, 3, 4, 13})
            benchmark::DoNotOptimize(l1.GetChannel(l1.Bounds(), id));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(BM_PyramidRebuildLevel1)->Unit(benchmark::kMillisecond)->UseRealTime();
