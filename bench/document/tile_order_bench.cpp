// The row operations of the compositing benchmark's eight raster layers
// (Multiply, Screen, Overlay, Soft Light, Darken, Difference and Color at
// opacity 0.7 with per-pixel layer alphas from 128 up, over the first
// layer's pixels, which the composite shares and this copies) on 6000 x 4000
// 8-bit RGB tiles, each channel tile 4 KiB of its own, in steps of N tiles:
// every layer goes over the step's tiles before the next layer, and the
// step is done before the next step. N = 1 is tile-major (one tile's 12 KiB
// of target stays in L1 through all layers), N = 185 the scene graph's first
// composite runs at 16 threads (the run's target is read and written by
// every layer), N = 100000 a thread's whole share layer by layer. Only the
// operations' own ProcessTileChannels calls run: no tile lookups, pins or
// driver set-up, so the steps differ only in the target's memory traffic.
// Arguments: threads (each an even share of the tile rows), N. Items are
// pixels of one layer. The layers' tiles (780 MB) are made at the first
// case and kept while the process lasts.
//
//   build/bench/document/bench_document --benchmark_filter=BM_TileOrder/
//       --benchmark_repetitions=8 --benchmark_enable_random_interleaving=true
//       --benchmark_report_aggregates_only=true   (one command line)
//
// Medians of 8 interleaved repetitions, load 4-8, wall (processor) ms:
//   N         1          2          4          16         48         185        100000
//   1 thread  348        369        396        379        344        363        357
//   16        48.8 (419) 51.5 (425) 48.7 (418) 49.9 (408) 50.9 (439) 51.0 (418) 46.0 (412)
// The order makes no difference beyond the noise at either thread count:
// the target's passes are served by the caches as fast as the operations
// consume them.
#include "bench/TileThreads.h"
#include "datastorage/kernels/BlendMode.h"
#include "datastorage/kernels/Processing.h"
#include "document/BlendFunctions.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

using namespace Zorpa;
using namespace Zorpa::DataStorage;

namespace {

constexpr int kW = 6000, kH = 4000, kT = 64;
constexpr int kTilesX = (kW + kT - 1) / kT, kTilesY = (kH + kT - 1) / kT;
constexpr int kTiles = kTilesX * kTilesY;
constexpr int kLayers = 8;
constexpr size_t kTileBytes = size_t(kT) * size_t(kT);

struct Page
{
    uint8_t* p = nullptr;
    Page() = default;
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;
    ~Page() { std::free(p); }
    void Make() { p = static_cast<uint8_t*>(std::aligned_alloc(4096, kTileBytes)); }
};

// One layer's tiles: per tile three colour pages and an alpha page.
struct Layer
{
    std::vector<Page> c[3], a;
};

struct Stack
{
    std::vector<Layer> layers;
    ProcessingPtr ops[kLayers];
};

Stack& Get()
{
    static Stack s;
    if (!s.layers.empty())
        return s;
    s.layers.resize(kLayers);
    for (int l = 0; l < kLayers; ++l) {
        Layer& L = s.layers[size_t(l)];
        for (auto* v : {&L.c[0], &L.c[1], &L.c[2], &L.a})
            *v = std::vector<Page>(kTiles);
        for (int t = 0; t < kTiles; ++t) {
            const int tx = t % kTilesX, ty = t / kTilesX;
            for (int k = 0; k < 4; ++k) {
                Page& pg = k < 3 ? L.c[k][size_t(t)] : L.a[size_t(t)];
                pg.Make();
                const int id = k < 3 ? 2 + k : 13;
                for (int y = 0; y < kT; ++y)
                    for (int x = 0; x < kT; ++x) {
                        const unsigned v = unsigned(((tx * kT + x) * (id + l) + (ty * kT + y) * (3 + l)) & 0xff);
                        pg.p[y * kT + x] = uint8_t(id == 13 ? (l == 0 ? 255u : 128u + (v >> 1)) : v);
                    }
            }
        }
    }
    s.ops[1] = MakeProcessing_multiply(-1, -1, -1, -1, -1);
    s.ops[2] = MakeProcessing_screen(-1, -1, -1, -1, -1);
    s.ops[3] = MakeProcessing_overlay(-1, -1, -1, -1, -1);
    s.ops[4] = MakeProcessing_soft_light(-1, -1, -1, -1, -1);
    s.ops[5] = MakeProcessing_darken(-1, -1, -1, -1, -1);
    s.ops[6] = MakeProcessing_difference(-1, -1, -1, -1, -1);
    s.ops[7] = Document::MakeComponentOnePass(53, -1, 0.7f);
    for (int l = 1; l < kLayers; ++l)
        if (s.ops[l])
            s.ops[l]->SetOpacity(0.7f);
    return s;
}

// A thread's target: per tile three colour pages and the (opaque) alpha.
struct Target
{
    std::vector<Page> c[3];
    Page opaque;
    explicit Target(int tiles)
    {
        for (auto& v : c) {
            v = std::vector<Page>(size_t(tiles));
            for (Page& p : v) {
                p.Make();
                std::fill(p.p, p.p + kTileBytes, uint8_t(0));
            }
        }
        opaque.Make();
        std::fill(opaque.p, opaque.p + kTileBytes, uint8_t(255));
    }
};

// Layer l over target tile `local` (the stack's tile `tile`).
void Step(const Stack& s, int l, Target& t, int local, int tile)
{
    const Layer& L = s.layers[size_t(l)];
    void* dst[3];
    const void* x1[3];
    const void* x2[3];
    for (int k = 0; k < 3; ++k) {
        dst[k] = t.c[k][size_t(local)].p;
        x1[k] = dst[k];
        x2[k] = L.c[k][size_t(tile)].p;
    }
    if (l == 0) {
        // The composite starts from the first layer's tiles (it shares
        // them): here a copy.
        for (int k = 0; k < 3; ++k)
            std::memcpy(dst[k], x2[k], kTileBytes);
        return;
    }
    BaseDataProcessing& op = *s.ops[l];
    const PieceSize size{kT, kT};
    if (!op.ProcessTileChannels(dst, x1, t.opaque.p, x2, L.a[size_t(tile)].p, nullptr, 3, size, tile))
        for (int k = 0; k < 3; ++k)
            op.ProcessTile(dst[k], x1[k], t.opaque.p, x2[k], L.a[size_t(tile)].p, size, tile);
}

void BM_TileOrder(benchmark::State& state)
{
    const int threads = int(state.range(0));
    const int chunk = int(state.range(1));
    Stack& s = Get();
    for (int l = 1; l < kLayers; ++l)
        if (!s.ops[l]) {
            state.SkipWithError("no operation");
            return;
        }
    // Thread i takes tiles [first[i], first[i + 1]).
    const std::vector<int> first = ZorpaBench::EvenShares(kTiles, threads);
    std::vector<std::unique_ptr<Target>> targets;
    for (int i = 0; i < threads; ++i)
        targets.push_back(std::make_unique<Target>(first[size_t(i) + 1] - first[size_t(i)]));
    auto work = [&](int i) {
        Target& t = *targets[size_t(i)];
        const int lo = first[size_t(i)], hi = first[size_t(i) + 1];
        for (int a = lo; a < hi; a += chunk) {
            const int b = std::min(hi, a + chunk);
            for (int l = 0; l < kLayers; ++l)
                for (int tile = a; tile < b; ++tile)
                    Step(s, l, t, tile - lo, tile);
        }
    };
    for (auto _ : state) {
        ZorpaBench::RunOnThreads(threads, work);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kTiles * kT * kT);
}

} // namespace

BENCHMARK(BM_TileOrder)
    ->ArgsProduct({{1, 16}, {1, 2, 4, 16, 48, 185, 100000}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
