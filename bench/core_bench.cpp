// Job pool overhead and strided fills.
#include "core/JobsPool.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

using namespace Zorpa;

// Times the job pool's parallel loop over 0 to 1024 with a trivial body, back to back and after a
// pause, and compares strided fills with a plain memset. Each loop body only adds its chunk length
// to a shared counter, so the time is nearly all splitting, waking and joining. The fill
// benchmarks reuse one buffer of 4096 x 1024 elements per run and clobber memory after each pass
// so the writes count as observed.
static void BM_ParallelForEmpty(benchmark::State& state)
{
    std::atomic<uint32_t> sink{0};
    for (auto _ : state)
        JobsPool::ParallelFor(
            0, 1024, [&](uint32_t a, uint32_t b) { sink += b - a; }, 1, 0);
    benchmark::DoNotOptimize(sink.load());
}
// Wall-clock time is needed because work done on pool threads does not show in the calling
// thread's CPU time.
BENCHMARK(BM_ParallelForEmpty)->UseRealTime();

// The hand-over to workers that went to sleep: each timed call follows an
// untimed pause long enough for the pool to go idle, as between the calls of
// an effect's stages or of a live preview.
static void BM_ParallelForAfterIdle(benchmark::State& state)
{
    std::atomic<uint32_t> sink{0};
    for (auto _ : state) {
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        state.ResumeTiming();
        JobsPool::ParallelFor(
            0, 1024, [&](uint32_t a, uint32_t b) { sink += b - a; }, 1, 0);
    }
    benchmark::DoNotOptimize(sink.load());
}
BENCHMARK(BM_ParallelForAfterIdle)->UseRealTime();

static void BM_FillStrided(benchmark::State& state)
{
    const int elem = static_cast<int>(state.range(0));
    const int w = 4096, h = 1024;
    std::vector<uint8_t> buf(size_t(w) * h * elem + 64);
    uint64_t value = 0x0102030405060708ull;
    for (auto _ : state) {
        FillStrided(buf.data(), &value, elem, w, h, w * elem);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * w * h * elem);
}
BENCHMARK(BM_FillStrided)->Args({1, 0})->Args({2, 0})->Args({4, 0})->Args({8, 0})->Args({3, 0});

static void BM_FillStridedTyped(benchmark::State& state)
{
    const int w = 4096, h = 1024;
    std::vector<uint8_t> buf(size_t(w) * h * 4);
    const uint8_t v = 7;
    for (auto _ : state) {
        FillStridedTyped(buf.data(), &v, 1, w, h, 4, w * 4);
        benchmark::ClobberMemory();
    }
    // Counts the 4,194,304 bytes written, not the 16 MiB the buffer spans; BM_Memset counts its
    // whole buffer.
    state.SetBytesProcessed(int64_t(state.iterations()) * w * h);
}
BENCHMARK(BM_FillStridedTyped);

static void BM_Memset(benchmark::State& state)
{
    const int w = 4096, h = 1024;
    std::vector<uint8_t> buf(size_t(w) * h * 4);
    for (auto _ : state) {
        std::memset(buf.data(), 7, buf.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(buf.size()));
}
BENCHMARK(BM_Memset);

BENCHMARK_MAIN();
