// Freeing many tile blocks into a pool whose class lists have not held that
// many before: what closing a large document, or dropping a composite's
// planes, costs the first time (and again after TrimTileBlockPool, which
// gives the lists' storage back with the blocks). Each iteration trims the
// pool, takes `blocks` blocks of 4 KiB on the freeing threads (untimed) and
// times their frees alone. Arguments: blocks, threads (each frees an even
// share of the blocks it took). Items are blocks.
//
//   build/bench/datastorage/bench_datastorage --benchmark_filter=BM_TileBlockFirstFree
//
// A class list that grew by exactly the blocks of each visit (16 at a
// time, from the threads' stacks) copied itself on every visit under the
// class mutex. Medians of 2, load 4.5, wall ms, that form -> the list
// grown by at least its capacity:
//   25,000 blocks, 1 thread      35.8 -> 1.0
//   100,000 blocks, 1 thread      562 -> 3.7-4.3
//   250,000 blocks, 1 thread     2638 -> 8.5-9.6
//   250,000 blocks, 16 threads   1865 -> 20.0
#include "bench/TileThreads.h"
#include "datastorage/TileBlockPool.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

using namespace Zorpa::DataStorage::Detail;

namespace {

constexpr size_t kBlock = 4096;

void BM_TileBlockFirstFree(benchmark::State& state)
{
    const int blocks = int(state.range(0));
    const int threads = int(state.range(1));
    const std::vector<int> first = ZorpaBench::EvenShares(blocks, threads);
    std::vector<void*> taken(size_t(blocks), nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        TrimTileBlockPool();
        // Taken on the thread that frees them, as a composite's workers do.
        ZorpaBench::RunOnThreads(threads, [&](int t) {
            for (int i = first[size_t(t)]; i < first[size_t(t) + 1]; ++i) {
                taken[size_t(i)] = AllocTileBlock(kBlock);
                std::memset(taken[size_t(i)], i, 64);
            }
        });
        state.ResumeTiming();
        ZorpaBench::RunOnThreads(threads, [&](int t) {
            for (int i = first[size_t(t)]; i < first[size_t(t) + 1]; ++i)
                FreeTileBlock(taken[size_t(i)], kBlock);
        });
    }
    TrimTileBlockPool();
    state.SetItemsProcessed(int64_t(state.iterations()) * blocks);
}

BENCHMARK(BM_TileBlockFirstFree)
    ->Args({25000, 1})
    ->Args({100000, 1})
    ->Args({250000, 1})
    ->Args({250000, 16})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

} // namespace
