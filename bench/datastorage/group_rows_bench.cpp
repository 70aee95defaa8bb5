// The 8-bit rows a group's layers and fades take in the compositing
// benchmark (bench/document/compose_bench.cpp), on one 64 x 64 tile that
// stays in the caches, so the figure is the rows' own work per sample (items
// are samples): a Normal layer at opacity 0.9 over an opaque backdrop (the
// interpolation with the layer alpha times the opacity), and a layer at
// 0.9 over an empty backdrop (its alpha scaled by the opacity). Colours and
// alphas are gradients as in that benchmark's layers. The argument is the
// SIMD level (2 SSE4.1, 3 AVX2, 4 AVX-512).
//
//   build/bench/datastorage/bench_datastorage --benchmark_filter='TileNormalOverOpaque8|TileScaleByOpacity8'
#include "datastorage/Simd.h"
#include "datastorage/kernels/Processing.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

using namespace Zorpa::DataStorage;

namespace {

constexpr int kN = 64 * 64;

std::vector<uint8_t> Gradient(int a, int b, bool alpha)
{
    std::vector<uint8_t> v(kN);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const unsigned s = unsigned(x * a + y * b) & 0xffu;
            v[size_t(y * 64 + x)] = uint8_t(alpha ? 128u + (s >> 1) : s);
        }
    return v;
}

void TileNormalOverOpaque8(benchmark::State& state)
{
    ScopedSimdLevel simd(int(state.range(0)));
    ProcessingPtr op = MakeProcessing_ipol3(-1, -1, -1, -1);
    op->SetOpacity(0.9f);
    const std::vector<uint8_t> back = Gradient(5, 4, false), layer = Gradient(11, 12, false),
                               alpha = Gradient(21, 12, true);
    std::vector<uint8_t> out(kN);
    for (auto _ : state) {
        op->ProcessTile(out.data(), back.data(), layer.data(), alpha.data(), PieceSize{64, 64}, 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kN);
}

void TileScaleByOpacity8(benchmark::State& state)
{
    ScopedSimdLevel simd(int(state.range(0)));
    ProcessingPtr op = MakeProcessing_alpha_blend(-1, -1, -1);
    op->SetOpacity(0.9f);
    const std::vector<uint8_t> empty(kN, 0), alpha = Gradient(21, 12, true);
    std::vector<uint8_t> out(kN);
    const uint8_t zero = 0;
    for (auto _ : state) {
        op->ClassifyUniform(&zero, nullptr);
        op->ProcessTile(out.data(), empty.data(), alpha.data(), PieceSize{64, 64}, 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kN);
}

} // namespace

BENCHMARK(TileNormalOverOpaque8)->Arg(2)->Arg(3)->Arg(4);
BENCHMARK(TileScaleByOpacity8)->Arg(2)->Arg(4);
