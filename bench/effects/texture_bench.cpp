// The seamless texture generator alone: a 256 x 256 grey sample (block 64,
// overlap 16, two levels, as the Texture effect chooses for it) grown to the
// preview size and to a 24 MP photo. It runs on the calling thread only.
#include "effects/group2/TextureGenerator.h"
#include "bench/effects/PixelRate.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

void Generate(benchmark::State& state, int w, int h)
{
    const int sw = 256, sh = 256;
    std::vector<uint8_t> sample(size_t(sw) * size_t(sh));
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
            sample[size_t(y) * sw + size_t(x)] =
                uint8_t(128 + 60 * std::sin(x * 0.21 + std::sin(y * 0.13) * 3.0) + ((x * 7 + y * 13) % 23));
    const Zorpa::Effects::TextureBlockSizes z = Zorpa::Effects::TextureSizesForSample(256);
    std::vector<uint8_t> out(size_t(w) * size_t(h));
    for (auto _ : state) {
        Zorpa::Effects::GenerateTexture(nullptr, sw, sh, w, h, z.block, z.block, z.overlap, z.overlap, z.levels,
                                        sample.data(), out.data());
        benchmark::DoNotOptimize(out.data());
    }
    SetPixelRate(state, double(w) * h);
}

BENCHMARK_CAPTURE(Generate, TextureGenerator_1920x1080, 1920, 1080)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Generate, TextureGenerator_6000x4000, 6000, 4000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace
