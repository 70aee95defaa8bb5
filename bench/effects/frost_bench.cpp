// The stages of Frost on their own, at the default parameters, on one thread
// and over the job pool:
//
//   bench_effects --benchmark_filter=FrostStage
//
// Names read "FrostStage/<Grow|Paint>/<width>x<height>/<asymmetric|symmetric>/
// <serial|pool>". The growth is the walk of the particles (sequential by
// nature, its draws decoded on the pool); the painting lays the frozen
// cells into the colour layer.
#include "bench/effects/PixelRate.h"
#include "core/JobsPool.h"
#include "effects/group1/FrostGrowth.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

namespace Frost = Zorpa::Effects::Frost;

// The geometry and the map are set up once, outside the timing; only GrowFrozenMap is measured.
void Grow(benchmark::State& state, int w, int h, bool asymmetric, bool serial)
{
    const Frost::Geometry g = Frost::ComputeGeometry(w, h, asymmetric, 6.9f, 5, 0.5f, 80.0f);
    std::vector<uint8_t> frozen(size_t(w) * size_t(h));
    Zorpa::JobsPool::SetSerial(serial);
    for (auto _ : state) {
        // Seeding anew with 0 in each iteration repeats the same draws, so the iterations grow the
        // same frost and their times can be compared.
        SeededRandom random(0);
        Frost::GrowFrozenMap(frozen.data(), g, 5000, random, nullptr);
        benchmark::DoNotOptimize(random.State());
    }
    // The serial switch is shared by the whole process; left on, it would slow the benchmarks that
    // run later.
    Zorpa::JobsPool::SetSerial(false);
    SetPixelRate(state, double(w) * h);
}

void Paint(benchmark::State& state, int w, int h, bool asymmetric, bool serial)
{
    // Must match the geometry in Grow for the two stages to describe the same frost.
    const Frost::Geometry g = Frost::ComputeGeometry(w, h, asymmetric, 6.9f, 5, 0.5f, 80.0f);
    const size_t pixels = size_t(w) * size_t(h);
    std::vector<uint8_t> frozen(pixels), painted(pixels), layer(pixels * 4);
    SeededRandom grown(0);
    // Grown once before the serial switch is set, so this preparation may use the pool even in a
    // serial row.
    Frost::GrowFrozenMap(frozen.data(), g, 5000, grown, nullptr);
    Zorpa::JobsPool::SetSerial(serial);
    for (auto _ : state) {
        // Painting carries on from the state in which the growth left the generator, and restarts
        // from that same state in each iteration.
        SeededRandom random(grown.State());
        Frost::PaintFrost(frozen.data(), painted.data(), layer.data(), g, 230, 230, 255, 7.0f, random, nullptr);
        benchmark::DoNotOptimize(layer.data());
    }
    Zorpa::JobsPool::SetSerial(false);
    SetPixelRate(state, double(pixels));
}

// Initialising this constant registers 16 rows before main starts: two sizes, two symmetries,
// serial or pool, and two stages.
const bool kRegistered = [] {
    const std::pair<int, int> sizes[] = {{6000, 4000}, {1920, 1080}};
    for (const auto& size : sizes)
        for (bool asymmetric : {true, false})
            for (bool serial : {true, false}) {
                const std::string tail = "/" + std::to_string(size.first) + "x" + std::to_string(size.second) +
                                         (asymmetric ? "/asymmetric" : "/symmetric") + (serial ? "/serial" : "/pool");
                const int w = size.first, h = size.second;
                // The values are captured by copy because the benchmark runs long after this
                // initialiser has returned. Real time is used since CPU time of the calling thread
                // would leave out the pool's workers.
                benchmark::RegisterBenchmark(("FrostStage/Grow" + tail).c_str(),
                                             [=](benchmark::State& s) { Grow(s, w, h, asymmetric, serial); })
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
                benchmark::RegisterBenchmark(("FrostStage/Paint" + tail).c_str(),
                                             [=](benchmark::State& s) { Paint(s, w, h, asymmetric, serial); })
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
    return true;
}();

} // namespace
