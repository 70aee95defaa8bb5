// The Glamour smoothing alone, as OpenCV's bilateral filter is timed: the
// three colour channels of an 8-bit photo of 6000 x 4000 and of 1920 x 1080
// smoothed whole (every pixel selected), radius 5, spatial sigma 2, range
// sigma 12, on one thread and over the job pool. tone_vs_peers.sh prints the
// peers' figures beside these.
#include "core/JobsPool.h"
#include "effects/group2/GlamourSmoothing.h"
#include "bench/effects/PixelRate.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

void GlamourSmooth(benchmark::State& state, int w, int h, bool serial)
{
    const size_t n = size_t(w) * size_t(h);
    std::vector<uint8_t> channels[3];
    for (int c = 0; c < 3; ++c) {
        channels[c].resize(n);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double t = std::sin(x * 0.013) * std::cos(y * 0.017);
                channels[c][size_t(y) * size_t(w) + size_t(x)] =
                    uint8_t(std::clamp(90.0 + 60.0 * c + 40.0 * t + ((x * 7 + y * 13) % 9), 0.0, 255.0));
            }
    }
    const Zorpa::Effects::BilateralWeights wt(12.0f);
    Zorpa::Effects::BilateralScratch scratch;
    Zorpa::JobsPool::SetSerial(serial);
    for (auto _ : state) {
        for (auto& ch : channels) {
            std::vector<uint8_t> work = ch;
            Zorpa::Effects::BilateralSmooth(work.data(), w, h, wt, nullptr, nullptr, &scratch);
            benchmark::DoNotOptimize(work.data());
        }
    }
    Zorpa::JobsPool::SetSerial(false);
    SetPixelRate(state, double(n));
}

const bool g_registered = [] {
    for (auto size : {std::pair<int, int>{6000, 4000}, std::pair<int, int>{1920, 1080}})
        for (bool serial : {true, false}) {
            const std::string name = "GlamourSmooth/" + std::to_string(size.first) + "x" + std::to_string(size.second) +
                                     (serial ? "/serial" : "/pool");
            benchmark::RegisterBenchmark(
                name.c_str(), [=](benchmark::State& s) { GlamourSmooth(s, size.first, size.second, serial); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    return true;
}();

} // namespace
