// Reference figure for the data-storage benchmarks: a plain copy of a
// 6000 x 4000 RGBA 8-bit image's bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

static void BM_MemcpyRgba6000x4000(benchmark::State& state)
{
    const size_t bytes = size_t(6000) * 4000 * 4;
    std::vector<unsigned char> a(bytes, 1), b(bytes, 0);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_MemcpyRgba6000x4000)->UseRealTime();

BENCHMARK_MAIN();
