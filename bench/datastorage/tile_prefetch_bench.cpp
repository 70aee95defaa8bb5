// Whether software prefetch of the next tile pays for the blend rows of a
// composite walk: four separable 8-bit modes (Multiply, Screen, Darken,
// Difference at opacity 0.7, per-pixel layer alphas from 128 up) over an
// opaque 6000 x 4000 RGB target, each channel tile a 4 KiB page of its own
// (as the channels hold them: the hardware prefetcher stops at every page),
// in runs of 185 tiles (the scene graph's first runs at 16 threads): every
// layer goes over the run's tiles before the next layer. Before each tile's
// rows the walk prefetches the first `lines` 64-byte lines of every page of
// the run's next tile (three layer colour pages, the layer alpha, three
// target pages), at the locality `hint` (__builtin_prefetch: 3 = all cache
// levels, 2 = L2 and below, 1 = L3); lines 0 prefetches nothing, 64 the
// whole next tile. Only the operations' own ProcessTileChannels calls and
// the prefetches run: no tile lookups, pins or driver set-up.
// Arguments: threads (each an even share of the tiles), lines, hint. Items
// are pixels of one layer. The layers' pages (390 MB) are made at the first
// case and kept while the process lasts.
//
//   build/bench/datastorage/bench_datastorage --benchmark_filter=BM_TilePrefetch/
//       --benchmark_repetitions=8 --benchmark_enable_random_interleaving=true
//       --benchmark_report_aggregates_only=true   (one command line)
//
// Medians of 12 interleaved repetitions, wall ms (16 threads: processor ms
// in brackets), lines 0 / 2 / 4 / 8 / 64 of the next tile's pages:
//   1 thread, load 2.6-3.9, hint 3   74.4 75.4 74.0 74.8 76.1
//                           hint 2   74.2 74.8 74.2 75.9 73.7
//   16 threads, load 4-17,  hint 3   23.3 (128) 19.2 (164) 20.9 (131) 20.3 (154) 19.2 (120)
//                           hint 2   22.7 (146) 24.3 (149) 24.6 (149) 20.0 (116) 25.0 (168)
// Level at one thread; at 16 threads the spread of the runs, without an
// order. The rows do not wait on the page restarts.
//
// The same question was put to the drivers themselves (the next tile's
// pages from the read pins' window and the destination's next slot, first
// 2, 4, 8, 16 or all 64 lines of each page, localities 1-3, one or two
// tiles ahead), the full composite alternated with the walk without
// prefetch in one process: no setting moved the 8-bit composite beyond the
// noise at 16 threads (paired ratios 0.97-1.03) or at one thread, nor the
// 16-bit one at one thread.
#include "bench/TileThreads.h"
#include "datastorage/kernels/BlendMode.h"
#include "datastorage/kernels/Processing.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace Zorpa::DataStorage;

namespace {

constexpr int kW = 6000, kH = 4000, kT = 64;
constexpr int kTilesX = (kW + kT - 1) / kT, kTilesY = (kH + kT - 1) / kT;
constexpr int kTiles = kTilesX * kTilesY;
constexpr int kLayers = 4;
constexpr int kRun = 185;
constexpr size_t kPage = size_t(kT) * size_t(kT);

struct Pages
{
    std::vector<uint8_t*> p;
    explicit Pages(int n) : p(size_t(n), nullptr)
    {
        for (uint8_t*& q : p)
            q = static_cast<uint8_t*>(std::aligned_alloc(4096, kPage));
    }
    Pages(const Pages&) = delete;
    Pages& operator=(const Pages&) = delete;
    ~Pages()
    {
        for (uint8_t* q : p)
            std::free(q);
    }
};

// One layer: per tile three colour pages and an alpha page.
struct Layer
{
    Pages c0{kTiles}, c1{kTiles}, c2{kTiles}, a{kTiles};
    Pages* c[3] = {&c0, &c1, &c2};
};

struct Stack
{
    std::vector<std::unique_ptr<Layer>> layers;
    ProcessingPtr ops[kLayers];
};

Stack& Get()
{
    static Stack s;
    if (!s.layers.empty())
        return s;
    for (int l = 0; l < kLayers; ++l) {
        auto L = std::make_unique<Layer>();
        for (int t = 0; t < kTiles; ++t) {
            const int tx = t % kTilesX, ty = t / kTilesX;
            for (int k = 0; k < 4; ++k) {
                uint8_t* pg = k < 3 ? L->c[k]->p[size_t(t)] : L->a.p[size_t(t)];
                for (int y = 0; y < kT; ++y)
                    for (int x = 0; x < kT; ++x) {
                        const unsigned v = unsigned(((tx * kT + x) * (k + 2 + l) + (ty * kT + y) * (3 + l)) & 0xff);
                        pg[y * kT + x] = uint8_t(k == 3 ? 128u + (v >> 1) : v);
                    }
            }
        }
        s.layers.push_back(std::move(L));
    }
    s.ops[0] = MakeProcessing_multiply(-1, -1, -1, -1, -1);
    s.ops[1] = MakeProcessing_screen(-1, -1, -1, -1, -1);
    s.ops[2] = MakeProcessing_darken(-1, -1, -1, -1, -1);
    s.ops[3] = MakeProcessing_difference(-1, -1, -1, -1, -1);
    for (ProcessingPtr& op : s.ops)
        if (op)
            op->SetOpacity(0.7f);
    return s;
}

// A thread's target: per tile three colour pages, and the opaque alpha.
struct Target
{
    Pages c0, c1, c2, opaque{1};
    Pages* c[3] = {&c0, &c1, &c2};
    explicit Target(int tiles) : c0(tiles), c1(tiles), c2(tiles)
    {
        for (Pages* v : c)
            for (uint8_t* q : v->p)
                std::fill(q, q + kPage, uint8_t(90));
        std::fill(opaque.p[0], opaque.p[0] + kPage, uint8_t(255));
    }
};

template <int Hint>
void Prefetch(const uint8_t* page, int lines) noexcept
{
    for (int l = 0; l < lines; ++l)
        __builtin_prefetch(page + l * 64, 0, Hint);
}

void PrefetchPage(const uint8_t* page, int lines, int hint) noexcept
{
    switch (hint) {
    case 1: Prefetch<1>(page, lines); break;
    case 2: Prefetch<2>(page, lines); break;
    default: Prefetch<3>(page, lines); break;
    }
}

void BM_TilePrefetch(benchmark::State& state)
{
    const int threads = int(state.range(0));
    const int lines = int(state.range(1));
    const int hint = int(state.range(2));
    Stack& s = Get();
    for (const ProcessingPtr& op : s.ops)
        if (!op) {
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
        for (int a = lo; a < hi; a += kRun) {
            const int b = std::min(hi, a + kRun);
            for (int l = 0; l < kLayers; ++l) {
                const Layer& L = *s.layers[size_t(l)];
                BaseDataProcessing& op = *s.ops[l];
                for (int tile = a; tile < b; ++tile) {
                    const size_t local = size_t(tile - lo);
                    if (lines > 0 && tile + 1 < b) {
                        for (int k = 0; k < 3; ++k) {
                            PrefetchPage(L.c[k]->p[size_t(tile) + 1], lines, hint);
                            PrefetchPage(t.c[k]->p[local + 1], lines, hint);
                        }
                        PrefetchPage(L.a.p[size_t(tile) + 1], lines, hint);
                    }
                    void* dst[3];
                    const void* x1[3];
                    const void* x2[3];
                    for (int k = 0; k < 3; ++k) {
                        dst[k] = t.c[k]->p[local];
                        x1[k] = dst[k];
                        x2[k] = L.c[k]->p[size_t(tile)];
                    }
                    const PieceSize size{kT * kT, 1};
                    if (!op.ProcessTileChannels(dst, x1, t.opaque.p[0], x2, L.a.p[size_t(tile)], nullptr, 3, size,
                                                tile))
                        for (int k = 0; k < 3; ++k)
                            op.ProcessTile(dst[k], x1[k], t.opaque.p[0], x2[k], L.a.p[size_t(tile)], size, tile);
                }
            }
        }
    };
    for (auto _ : state) {
        ZorpaBench::RunOnThreads(threads, work);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kTiles * kT * kT);
}

} // namespace

BENCHMARK(BM_TilePrefetch)
    ->ArgsProduct({{1, 16}, {0, 2, 4, 8, 64}, {3, 2}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
