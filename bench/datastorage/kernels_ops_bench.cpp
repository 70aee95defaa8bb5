// Benchmarks of the small pixel operations run through the channel drivers:
// the normal blend of one 6000 x 4000 RGBA layer over another (three colour
// channels with the normal blend, the alpha channel with the alpha union),
// mul and ipol3 on one channel, in 8-bit, 16-bit and float, on the SSE path
// (Arg 1) and the scalar path (Arg 0). Bytes processed count the two
// layers' bytes read, so the rate compares directly with
// BM_MemcpyRgba6000x4000 of memcpy_bench.cpp. The "pool" forms split the
// image into bands of tile rows over the job pool, one processing object per
// band (the objects keep per-piece state).
#include "core/JobsPool.h"
#include "datastorage/DataChannel.h"
#include "datastorage/Simd.h"
#include "datastorage/kernels/Drivers.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

using namespace Zorpa::DataStorage;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

constexpr int kW = 6000, kH = 4000;

// Varying samples (no uniform tiles, so every piece is computed), made once
// per type and kept for the whole run.
struct Layers
{
    explicit Layers(int type)
    {
        std::mt19937 rng(uint32_t(type + 10));
        std::uniform_int_distribution<int> u(0, 255);
        const int es = ChannelElementSize(type);
        std::vector<uint8_t> row(size_t(kW) * es);
        for (int c = 0; c < 8; ++c) {
            channels.emplace_back(std::make_unique<DataChannel>(QSize(kW, kH), type));
            for (int y = 0; y < kH; ++y) {
                for (int x = 0; x < kW; ++x) {
                    const int v = (c % 4 == 3) ? 128 + u(rng) / 2 : u(rng);
                    if (type == -1)
                        row[size_t(x)] = uint8_t(v);
                    else if (type == -2)
                        reinterpret_cast<uint16_t*>(row.data())[x] = uint16_t(v * 257);
                    else
                        reinterpret_cast<float*>(row.data())[x] = float(v) / 255.0f;
                }
                setData(*channels.back(), Rect(0, y, kW, y + 1), row.data(), unsigned(row.size()));
            }
        }
        for (int c = 0; c < 4; ++c)
            dst.emplace_back(std::make_unique<DataChannel>(QSize(kW, kH), type));
    }
    // 0..3 backdrop R, G, B, A; 4..7 layer R, G, B, A.
    std::vector<std::unique_ptr<DataChannel>> channels;
    std::vector<std::unique_ptr<DataChannel>> dst;
};

Layers& LayersOf(int type)
{
    static std::unique_ptr<Layers> cache[3];
    auto& slot = cache[-type - 1];
    if (!slot)
        slot = std::make_unique<Layers>(type);
    return *slot;
}

void CompositeRgba(Layers& l, int type, const Rect& r, float opacity)
{
    ProcessingPtr blend = MakeProcessing_blend(type, type, type, type, type);
    blend->SetOpacity(opacity);
    for (int c = 0; c < 3; ++c)
        ProcessChannels5(*blend, ProcessingTarget(l.dst[size_t(c)].get(), r), l.channels[size_t(c)].get(),
                         l.channels[3].get(), l.channels[size_t(4 + c)].get(), l.channels[7].get());
    ProcessingPtr un = MakeProcessing_alpha_blend(type, type, type);
    un->SetOpacity(opacity);
    ProcessChannels3(*un, ProcessingTarget(l.dst[3].get(), r), l.channels[3].get(), l.channels[7].get());
}

int64_t LayerBytes(int type) { return int64_t(kW) * kH * 4 * ChannelElementSize(type) * 2; }

void BM_OpsNormalBlendRgba(benchmark::State& state, int type, float opacity, bool pool)
{
    ScopedSimdLevel level(state.range(0) ? kSimdAvx2 : kSimdNone);
    Layers& l = LayersOf(type);
    // Warm-up outside the timing: the first write makes the destination's
    // tiles private.
    CompositeRgba(l, type, Rect(0, 0, kW, kH), opacity);
    for (auto _ : state) {
        if (pool) {
            const uint32_t bands = uint32_t((kH + 63) / 64);
            Zorpa::JobsPool::ParallelFor(0, bands, [&](uint32_t a, uint32_t b) {
                CompositeRgba(l, type, Rect(0, int(a) * 64, kW, std::min(kH, int(b) * 64)), opacity);
            });
        } else {
            CompositeRgba(l, type, Rect(0, 0, kW, kH), opacity);
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * LayerBytes(type));
}

void BM_OpsChannel(benchmark::State& state, int type, int op)
{
    ScopedSimdLevel level(state.range(0) ? kSimdAvx2 : kSimdNone);
    Layers& l = LayersOf(type);
    ProcessingPtr p = op == 0 ? MakeProcessing_mul(type, type, type) : MakeProcessing_ipol3(type, type, type, type);
    p->SetOpacity(0.6f);
    const Rect all(0, 0, kW, kH);
    ProcessChannels3(*MakeProcessing_mul(type, type, type), ProcessingTarget(l.dst[0].get(), all), l.channels[0].get(),
                     l.channels[4].get());
    for (auto _ : state) {
        if (op == 0)
            ProcessChannels3(*p, ProcessingTarget(l.dst[0].get(), all), l.channels[0].get(), l.channels[4].get());
        else
            ProcessChannels4(*p, ProcessingTarget(l.dst[0].get(), all), l.channels[0].get(), l.channels[4].get(),
                             l.channels[7].get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kW) * kH * ChannelElementSize(type) * (op + 2));
}

} // namespace

BENCHMARK_CAPTURE(BM_OpsNormalBlendRgba, u8, -1, 1.0f, false)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_OpsNormalBlendRgba, u8_opacity06, -1, 0.6f, false)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_OpsNormalBlendRgba, u16, -2, 1.0f, false)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_OpsNormalBlendRgba, f32, -3, 1.0f, false)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_OpsNormalBlendRgba, u8_pool, -1, 1.0f, true)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OpsNormalBlendRgba, u16_pool, -2, 1.0f, true)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_OpsNormalBlendRgba, f32_pool, -3, 1.0f, true)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_OpsChannel, mul_u8, -1, 0)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OpsChannel, mul_u16, -2, 0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OpsChannel, ipol3_u8, -1, 1)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OpsChannel, ipol3_u16, -2, 1)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OpsChannel, ipol3_f32, -3, 1)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

namespace {

// The normal blend's per-tile body alone on one cached 64 x 64 tile (no
// driver, no memory traffic beyond L1): the compute cost per pixel.
template <class T>
void BM_OpsNormalBlendTile(benchmark::State& state)
{
    ScopedSimdLevel level(state.range(0) ? kSimdAvx2 : kSimdNone);
    constexpr int type = std::is_same<T, uint8_t>::value ? -1 : std::is_same<T, uint16_t>::value ? -2 : -3;
    std::vector<T> x1(4096), a1(4096), x2(4096), a2(4096), d(4096);
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> u(0, 255);
    for (int i = 0; i < 4096; ++i) {
        const auto put = [&](std::vector<T>& v) {
            const int s = u(rng);
            v[size_t(i)] = type == -3 ? T(s / 255.0f) : type == -2 ? T(s * 257) : T(s);
        };
        put(x1), put(a1), put(x2), put(a2);
    }
    ProcessingPtr blend = MakeProcessing_blend(type, type, type, type, type);
    blend->SetOpacity(0.8f);
    for (auto _ : state) {
        blend->ProcessTile(d.data(), x1.data(), a1.data(), x2.data(), a2.data(), PieceSize{4096, 1}, 0);
        benchmark::DoNotOptimize(d.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 4096);
}

} // namespace

BENCHMARK_TEMPLATE(BM_OpsNormalBlendTile, uint8_t)->Arg(1)->Arg(0);
BENCHMARK_TEMPLATE(BM_OpsNormalBlendTile, uint16_t)->Arg(1)->Arg(0);
BENCHMARK_TEMPLATE(BM_OpsNormalBlendTile, float)->Arg(1)->Arg(0);
