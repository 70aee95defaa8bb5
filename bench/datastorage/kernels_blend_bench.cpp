// Separable blend modes over two 6000 x 4000 RGBA layers, 8-bit, 16-bit and
// float: Normal (the normal blend), Multiply, Overlay and Soft Light, each
// composited over the three colour channels with ProcessChannels5 (backdrop
// colour and alpha, layer colour and alpha) into separate destination
// channels. Each runs single-threaded per call, as the drivers do, and over
// the job pool by bands of tile rows (one object per band: the normal blend
// keeps a per-piece mode).
//
// Bytes are counted as the pass's memory traffic: four source reads and one
// destination write per pixel and colour channel. BM_BlendMemcpy copies a
// buffer with the same read plus write traffic in the same run: the ratio of
// the two bytes_per_second figures is the blend's share of memory speed.
// Alphas are mostly opaque with partial edges, so no tile is uniform and
// every piece runs per pixel (the kernels for whole-width pieces).
#include "core/JobsPool.h"
#include "datastorage/DataChannel.h"
#include "datastorage/RectList.h"
#include "datastorage/Simd.h"
#include "datastorage/kernels/BlendMode.h"
#include "datastorage/kernels/ComponentBlend.h"
#include "datastorage/kernels/Drivers.h"
#include "datastorage/kernels/Interp5.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

using namespace Zorpa::DataStorage;

namespace {

constexpr int kW = 6000, kH = 4000;

template <class T>
void FillNoise(DataChannel& ch, uint32_t seed, bool alpha)
{
    std::vector<T> rows(size_t(kW) * 64);
    uint32_t s = seed * 2654435761u + 1u;
    for (int y0 = 0; y0 < kH; y0 += 64) {
        const int n = std::min(64, kH - y0);
        for (size_t i = 0; i < size_t(kW) * size_t(n); ++i) {
            s ^= s << 13, s ^= s >> 17, s ^= s << 5;
            const float u = float(s >> 8) * (1.0f / 16777216.0f);
            const float v = alpha ? (u < 0.6f ? 1.0f : u) : u;
            if constexpr (std::is_same<T, float>::value)
                rows[i] = v;
            else
                rows[i] = T(v * float(SampleTraits<T>::kMaxInt) + 0.5f);
        }
        setData(ch, Zorpa::Detail::RectT<int>(0, y0, kW, y0 + n), rows.data(), unsigned(kW * sizeof(T)));
    }
}

struct Scene
{
    explicit Scene(int t) : type(t)
    {
        for (int c = 0; c < 4; ++c) {
            back.emplace_back(new DataChannel(QSize(kW, kH), t));
            layer.emplace_back(new DataChannel(QSize(kW, kH), t));
        }
        for (int c = 0; c < 3; ++c)
            dst.emplace_back(new DataChannel(QSize(kW, kH), t));
        for (int c = 0; c < 4; ++c) {
            if (t == -1) {
                FillNoise<uint8_t>(*back[size_t(c)], 10u + uint32_t(c), c == 3);
                FillNoise<uint8_t>(*layer[size_t(c)], 20u + uint32_t(c), c == 3);
            } else if (t == -2) {
                FillNoise<uint16_t>(*back[size_t(c)], 10u + uint32_t(c), c == 3);
                FillNoise<uint16_t>(*layer[size_t(c)], 20u + uint32_t(c), c == 3);
            } else {
                FillNoise<float>(*back[size_t(c)], 10u + uint32_t(c), c == 3);
                FillNoise<float>(*layer[size_t(c)], 20u + uint32_t(c), c == 3);
            }
        }
    }
    int type;
    std::vector<std::unique_ptr<DataChannel>> back, layer, dst;
};

// One scene at a time: the float one alone is about 1 GB.
Scene& SceneOf(int type)
{
    static std::unique_ptr<Scene> scene;
    if (!scene || scene->type != type) {
        scene.reset();
        scene.reset(new Scene(type));
    }
    return *scene;
}

using Entry = ProcessingPtr (*)(int, int, int, int, int);

// Composites rows [y0, y1) of the three colour channels.
void Composite(Scene& s, Entry make, int y0, int y1)
{
    ProcessingPtr op = make(s.type, s.type, s.type, s.type, s.type);
    op->SetOpacity(0.85f);
    const Zorpa::Detail::RectT<int> rows(0, y0, kW, y1);
    for (int c = 0; c < 3; ++c)
        ProcessChannels5(*op, ProcessingTarget(s.dst[size_t(c)].get(), rows), ProcessingSource(s.back[size_t(c)].get()),
                         ProcessingSource(s.back[3].get()), ProcessingSource(s.layer[size_t(c)].get()),
                         ProcessingSource(s.layer[3].get()));
}

int64_t TrafficBytes(int type)
{
    const int64_t elem = type == -1 ? 1 : (type == -2 ? 2 : 4);
    return int64_t(kW) * kH * 3 * 5 * elem;
}

void BlendBench(benchmark::State& state, Entry make, int type, bool pool)
{
    Scene& s = SceneOf(type);
    Composite(s, make, 0, kH); // destination tiles private before timing
    const uint32_t bands = uint32_t((kH + 63) / 64);
    for (auto _ : state) {
        if (pool)
            Zorpa::JobsPool::ParallelFor(
                0, bands, [&](uint32_t a, uint32_t b) { Composite(s, make, int(a) * 64, std::min(kH, int(b) * 64)); });
        else
            Composite(s, make, 0, kH);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * TrafficBytes(type));
}

// A copy with the blend's read plus write traffic: half of it read, half
// written.
void BM_BlendMemcpy(benchmark::State& state)
{
    const size_t half = size_t(TrafficBytes(int(state.range(0))) / 2);
    std::vector<unsigned char> a(half, 1), b(half, 0);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), half);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(2 * half));
}

} // namespace

BENCHMARK(BM_BlendMemcpy)->Arg(-1)->Arg(-2)->Arg(-3)->UseRealTime()->Unit(benchmark::kMillisecond);

#define ZORPA_BLEND_BENCH(name, entry, type)                                                                           \
    BENCHMARK_CAPTURE(BlendBench, name##_single, entry, type, false)->UseRealTime()->Unit(benchmark::kMillisecond);    \
    BENCHMARK_CAPTURE(BlendBench, name##_pool, entry, type, true)->UseRealTime()->Unit(benchmark::kMillisecond);

#define ZORPA_BLEND_BENCH_TYPE(suffix, type)                                                                           \
    ZORPA_BLEND_BENCH(Normal_##suffix, MakeProcessing_blend, type)                                                     \
    ZORPA_BLEND_BENCH(Multiply_##suffix, MakeProcessing_multiply, type)                                                \
    ZORPA_BLEND_BENCH(Overlay_##suffix, MakeProcessing_overlay, type)                                                  \
    ZORPA_BLEND_BENCH(SoftLight_##suffix, MakeProcessing_soft_light, type)

ZORPA_BLEND_BENCH_TYPE(u8, -1)
ZORPA_BLEND_BENCH_TYPE(u16, -2)
ZORPA_BLEND_BENCH_TYPE(f32, -3)

namespace {

// The three colour channels through the tiles together (the compositor's
// walk, ProcessColourChannels5) on one thread, at the SIMD level of the
// last argument (3 AVX2, 4 AVX-512; a level the processor lacks runs as
// the highest it has, and the label says which ran).
void GroupedBlendBench(benchmark::State& state, Entry make)
{
    const int type = int(state.range(0));
    Scene& s = SceneOf(type);
    ScopedSimdLevel simd(int(state.range(1)));
    ProcessingPtr op = make(type, type, type, type, type);
    op->SetOpacity(0.85f);
    const RectList all(Zorpa::Detail::RectT<int>(0, 0, kW, kH));
    DataChannel* dst[3];
    ProcessingSource back[3], layer[3];
    for (int c = 0; c < 3; ++c) {
        dst[c] = s.dst[size_t(c)].get();
        back[c] = ProcessingSource(s.back[size_t(c)].get());
        layer[c] = ProcessingSource(s.layer[size_t(c)].get());
    }
    const auto run = [&] {
        ProcessColourChannels5(*op, all, dst, back, ProcessingSource(s.back[3].get()), layer,
                               ProcessingSource(s.layer[3].get()), 3);
    };
    run(); // destination tiles private before timing
    for (auto _ : state)
        run();
    state.SetBytesProcessed(int64_t(state.iterations()) * TrafficBytes(type));
    state.SetLabel(GetSimdLevel() >= kSimdAvx512 ? "AVX-512" : "AVX2");
}

} // namespace

#define ZORPA_GROUPED_BLEND_BENCH(name, entry)                                                                         \
    BENCHMARK_CAPTURE(GroupedBlendBench, name, entry)                                                                  \
        ->ArgsProduct({{-1, -2, -3}, {3, 4}})                                                                          \
        ->UseRealTime()                                                                                                \
        ->Unit(benchmark::kMillisecond);

ZORPA_GROUPED_BLEND_BENCH(Multiply, MakeProcessing_multiply)
ZORPA_GROUPED_BLEND_BENCH(Overlay, MakeProcessing_overlay)
ZORPA_GROUPED_BLEND_BENCH(SoftLight, MakeProcessing_soft_light)
ZORPA_GROUPED_BLEND_BENCH(Difference, MakeProcessing_difference)

namespace {

// One 64 x 64 tile of three colour channels over an opaque backdrop, with
// colours from a xorshift generator and a layer alpha from 128 up (or 255
// in every pixel: an opaque layer): the cached tile the row benchmarks
// below composite over and over.
template <class T>
struct CachedTile
{
    static constexpr int kN = 64 * 64;
    std::vector<T> back, layer, out, a1, a2;
    void* dst[3];
    const void* x1[3];
    const void* x2[3];

    explicit CachedTile(uint32_t seed, bool opaqueLayer = false)
        : back(size_t(kN) * 3), layer(size_t(kN) * 3), out(size_t(kN) * 3), a1(kN), a2(kN)
    {
        const double m = double(SampleTraits<T>::kMaxInt);
        uint32_t s = seed;
        const auto next = [&] {
            s ^= s << 13, s ^= s >> 17, s ^= s << 5;
            return double(s >> 8) * (1.0 / 16777216.0);
        };
        for (size_t i = 0; i < back.size(); ++i) {
            back[i] = T(std::floor(next() * m + 0.5));
            layer[i] = T(std::floor(next() * m + 0.5));
        }
        for (int i = 0; i < kN; ++i) {
            a1[size_t(i)] = T(m);
            const double a = std::floor((0.5 + 0.5 * next()) * m + 0.5);
            a2[size_t(i)] = T(opaqueLayer ? m : a);
        }
        for (int c = 0; c < 3; ++c) {
            dst[c] = out.data() + size_t(c) * kN;
            x1[c] = back.data() + size_t(c) * kN;
            x2[c] = layer.data() + size_t(c) * kN;
        }
    }
    // Colours of gradients in place of noise: channel c of the backdrop and
    // of the layer (x * (c + 2) + y * 3) & 255 and (x * (c + 9) + y * 10) & 255.
    void Gradients()
    {
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < kN; ++i) {
                const int x = i % 64, y = i / 64;
                back[size_t(c) * kN + size_t(i)] = T((x * (c + 2) + y * 3) & 255);
                layer[size_t(c) * kN + size_t(i)] = T((x * (c + 9) + y * 10) & 255);
            }
    }
    CachedTile(const CachedTile&) = delete;
    CachedTile& operator=(const CachedTile&) = delete;
};

// The grouped row kernel alone: one 64 x 64 tile of three colour channels
// composited over and over from buffers that stay in the first-level
// cache, so the figure is the kernel's own work per pixel without memory
// traffic (items are pixels). Backdrop opaque, layer alpha from 128 up and
// opacity 0.7 (the compositing benchmark's layers); the last argument is
// the SIMD level as in GroupedBlendBench.
template <class T>
void TileBlendBench(benchmark::State& state, Entry make, bool opaqueLayer = false, bool gradients = false)
{
    constexpr int kType = SampleTraits<T>::kType;
    constexpr int kN = CachedTile<T>::kN;
    ScopedSimdLevel simd(int(state.range(0)));
    ProcessingPtr op = make(kType, kType, kType, kType, kType);
    op->SetOpacity(0.7f);
    CachedTile<T> tile(12345u, opaqueLayer);
    if (gradients)
        tile.Gradients();
    for (auto _ : state) {
        if (!op->ProcessTileChannels(tile.dst, tile.x1, tile.a1.data(), tile.x2, tile.a2.data(), nullptr, 3,
                                     PieceSize{kN, 1}, 0)) {
            state.SkipWithError("no grouped rows at this level");
            break;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kN);
    state.SetLabel(GetSimdLevel() >= kSimdAvx512 ? "AVX-512" : "AVX2");
}

// The component modes' grouped mix rows alone, as TileBlendBench: one
// cached tile of three channels with a blended colour in [0, 1].
template <class T>
void TileComponentMixBench(benchmark::State& state)
{
    constexpr int kType = SampleTraits<T>::kType;
    constexpr int kN = 64 * 64;
    ScopedSimdLevel simd(int(state.range(0)));
    ProcessingPtr op = MakeBlendProcessing(kType, kType, kType, kType, kType, -3);
    op->SetOpacity(0.7f);
    std::vector<T> back(size_t(kN) * 3), layer(size_t(kN) * 3), out(size_t(kN) * 3), a1(kN), a2(kN);
    std::vector<float> colour(size_t(kN) * 3);
    const double m = double(SampleTraits<T>::kMaxInt);
    uint32_t s = 54321u;
    const auto next = [&] {
        s ^= s << 13, s ^= s >> 17, s ^= s << 5;
        return double(s >> 8) * (1.0 / 16777216.0);
    };
    for (size_t i = 0; i < back.size(); ++i) {
        back[i] = T(std::floor(next() * m + 0.5));
        layer[i] = T(std::floor(next() * m + 0.5));
        colour[i] = float(next());
    }
    for (int i = 0; i < kN; ++i) {
        a1[size_t(i)] = T(m);
        a2[size_t(i)] = T(std::floor((0.5 + 0.5 * next()) * m + 0.5));
    }
    void* dst[3];
    const void* x1[3];
    const void* x2[3];
    const void* b[3];
    for (int c = 0; c < 3; ++c) {
        dst[c] = out.data() + size_t(c) * kN;
        x1[c] = back.data() + size_t(c) * kN;
        x2[c] = layer.data() + size_t(c) * kN;
        b[c] = colour.data() + size_t(c) * kN;
    }
    for (auto _ : state) {
        if (!op->ProcessTileChannels(dst, x1, a1.data(), x2, a2.data(), b, 3, PieceSize{kN, 1}, 0)) {
            state.SkipWithError("no grouped rows at this level");
            break;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kN);
    state.SetLabel(GetSimdLevel() >= kSimdAvx512 ? "AVX-512" : "AVX2");
}

// The five-input interpolation's grouped rows alone, as TileBlendBench: one
// cached tile of three channels, an opaque backdrop, a layer alpha from 128
// up, one weight of 160 (a masked group's mask) and opacity 0.8.
template <class T>
void TileIpol5Run(benchmark::State& state, bool opaque)
{
    constexpr int kType = SampleTraits<T>::kType;
    constexpr int kN = CachedTile<T>::kN;
    ScopedSimdLevel simd(int(state.range(0)));
    ProcessingPtr op = MakeProcessing_ipol5(kType, kType, kType, kType);
    op->SetOpacity(opaque ? 0.2f : 0.8f);
    CachedTile<T> tile(777u, opaque);
    const double weight = opaque ? 255.0 : 160.0;
    const std::vector<T> t(kN, T(std::floor(weight / 255.0 * double(SampleTraits<T>::kMaxInt) + 0.5)));
    const void* w[3] = {t.data(), t.data(), t.data()};
    for (auto _ : state) {
        if (!op->ProcessTileChannels(tile.dst, tile.x1, tile.a1.data(), tile.x2, tile.a2.data(), w, 3,
                                     PieceSize{64, 64}, 0)) {
            state.SkipWithError("no grouped rows at this level");
            break;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kN);
    state.SetLabel(GetSimdLevel() >= kSimdAvx512 ? "AVX-512" : "AVX2");
}

// The same over an opaque layer with the full weight at opacity 0.2: the
// fade of a pass-through group at 0.8 back towards its opaque backdrop.
template <class T>
void TileIpol5Bench(benchmark::State& state)
{
    TileIpol5Run<T>(state, false);
}
template <class T>
void TileIpol5OpaqueBench(benchmark::State& state)
{
    TileIpol5Run<T>(state, true);
}

void TileBlendBench8(benchmark::State& state, Entry make) { TileBlendBench<uint8_t>(state, make); }
void TileBlendBench16(benchmark::State& state, Entry make) { TileBlendBench<uint16_t>(state, make); }
// An opaque layer at opacity 0.7 over an opaque backdrop: one layer alpha
// term over the whole tile (the common case of a document's layers).
void TileOpaqueLayerBench8(benchmark::State& state, Entry make) { TileBlendBench<uint8_t>(state, make, true); }
// The same with colours of gradients (compose_bench's layers: each sample
// (x * a + y * b) & 255 of its pixel), in place of noise.
void TileOpaqueGradientBench8(benchmark::State& state, Entry make) { TileBlendBench<uint8_t>(state, make, true, true); }

} // namespace

#define ZORPA_TILE_BLEND_BENCH(name, entry)                                                                            \
    BENCHMARK_CAPTURE(TileBlendBench8, name, entry)->Arg(3)->Arg(4);                                                   \
    BENCHMARK_CAPTURE(TileBlendBench16, name, entry)->Arg(3)->Arg(4);

ZORPA_TILE_BLEND_BENCH(Multiply, MakeProcessing_multiply)
ZORPA_TILE_BLEND_BENCH(Overlay, MakeProcessing_overlay)
ZORPA_TILE_BLEND_BENCH(SoftLight, MakeProcessing_soft_light)
ZORPA_TILE_BLEND_BENCH(Difference, MakeProcessing_difference)

#define ZORPA_TILE_OPAQUE_LAYER_BENCH(name, entry)                                                                     \
    BENCHMARK_CAPTURE(TileOpaqueLayerBench8, name, entry)->Arg(3)->Arg(4);                                             \
    BENCHMARK_CAPTURE(TileOpaqueGradientBench8, name, entry)->Arg(3)->Arg(4);

ZORPA_TILE_OPAQUE_LAYER_BENCH(Multiply, MakeProcessing_multiply)
ZORPA_TILE_OPAQUE_LAYER_BENCH(Screen, MakeProcessing_screen)
ZORPA_TILE_OPAQUE_LAYER_BENCH(Darken, MakeProcessing_darken)
ZORPA_TILE_OPAQUE_LAYER_BENCH(Difference, MakeProcessing_difference)
ZORPA_TILE_OPAQUE_LAYER_BENCH(Overlay, MakeProcessing_overlay)
ZORPA_TILE_OPAQUE_LAYER_BENCH(SoftLight, MakeProcessing_soft_light)
BENCHMARK_TEMPLATE(TileComponentMixBench, uint8_t)->Arg(3)->Arg(4);
BENCHMARK_TEMPLATE(TileComponentMixBench, uint16_t)->Arg(3)->Arg(4);
BENCHMARK_TEMPLATE(TileIpol5Bench, uint8_t)->Arg(3)->Arg(4);
BENCHMARK_TEMPLATE(TileIpol5Bench, uint16_t)->Arg(3)->Arg(4);
BENCHMARK_TEMPLATE(TileIpol5OpaqueBench, uint8_t)->Arg(3)->Arg(4);
