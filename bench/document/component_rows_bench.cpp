// The Color and Luminosity modes' one-pass operation on one 64 x 64 tile of
// three 8- or 16-bit colour channels composited over and over from buffers
// that stay in the caches: the first pass's rows (the blended colour) and
// the compositing rows together, without tiles or memory traffic, so the
// figure is the rows' own work per pixel (items are pixels). Backdrop
// opaque, layer alpha from 128 up and opacity 0.7, saturated and pale
// colours mixed as in the compositing benchmark's layers. The argument is
// the SIMD level (3 AVX2, 4 AVX-512).
//
//   build/bench/document/bench_document --benchmark_filter=TileColorOnePass
#include "datastorage/Simd.h"
#include "datastorage/kernels/Processing.h"
#include "document/BlendFunctions.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

using namespace Zorpa;
using namespace Zorpa::DataStorage;

namespace {

template <class T>
void TileColorOnePass(benchmark::State& state, int mode)
{
    constexpr int kType = SampleTraits<T>::kType;
    constexpr int kN = 64 * 64;
    ScopedSimdLevel simd(int(state.range(0)));
    ProcessingPtr op = Document::MakeComponentOnePass(mode, kType, 0.7f);
    if (!op) {
        state.SkipWithError("no one-pass operation");
        return;
    }
    std::vector<T> back(size_t(kN) * 3), layer(size_t(kN) * 3), out(size_t(kN) * 3), a1(kN), a2(kN);
    const double m = double(SampleTraits<T>::kMaxInt);
    uint32_t s = 4242u;
    const auto next = [&] {
        s ^= s << 13, s ^= s >> 17, s ^= s << 5;
        return double(s >> 8) * (1.0 / 16777216.0);
    };
    for (size_t i = 0; i < back.size(); ++i) {
        // A quarter of the pixels pale (near grey), the rest any colour.
        const bool pale = (i % 4096) % 4 == 0;
        back[i] = T(std::floor((pale ? 0.45 + 0.1 * next() : next()) * m + 0.5));
        layer[i] = T(std::floor((pale ? 0.45 + 0.1 * next() : next()) * m + 0.5));
    }
    for (int i = 0; i < kN; ++i) {
        a1[size_t(i)] = T(m);
        a2[size_t(i)] = T(std::floor((0.5 + 0.5 * next()) * m + 0.5));
    }
    void* dst[3];
    const void* x1[3];
    const void* x2[3];
    for (int c = 0; c < 3; ++c) {
        dst[c] = out.data() + size_t(c) * kN;
        x1[c] = back.data() + size_t(c) * kN;
        x2[c] = layer.data() + size_t(c) * kN;
    }
    for (auto _ : state) {
        if (!op->ProcessTileChannels(dst, x1, a1.data(), x2, a2.data(), nullptr, 3, PieceSize{64, 64}, 0)) {
            state.SkipWithError("no grouped rows");
            break;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kN);
}

void TileColorOnePass8(benchmark::State& state, int mode) { TileColorOnePass<uint8_t>(state, mode); }
void TileColorOnePass16(benchmark::State& state, int mode) { TileColorOnePass<uint16_t>(state, mode); }

} // namespace

BENCHMARK_CAPTURE(TileColorOnePass8, Color, 53)->Arg(3)->Arg(4);
BENCHMARK_CAPTURE(TileColorOnePass16, Color, 53)->Arg(3)->Arg(4);
BENCHMARK_CAPTURE(TileColorOnePass8, Luminosity, 54)->Arg(3)->Arg(4);
