// Row routines of precalculated transforms against the generic converter
// loop on the same transform and pixels: 8-bit sRGB to the CMYK sample
// profile (four outputs) and to 8-bit Lab (three, as Glamour's key mask
// converts), on random colours (every pixel in another table cell) and on a
// smooth image (neighbouring pixels share cells, as photographs mostly do).
// Items per second are pixels; one thread.
#include "cmm/FormatCode.h"
#include "cmm/IccProfile.h"
#include "cmm/Pack.h"
#include "cmm/XForm.h"
#include "tests/common/TestPaths.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

using namespace Zorpa::CMM;

namespace {

constexpr int kWidth = 2048, kHeight = 1024;

std::vector<uint8_t> Pixels(bool smooth)
{
    std::vector<uint8_t> v(size_t(kWidth) * kHeight * 3);
    std::mt19937 rng(5);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = &v[(size_t(y) * kWidth + size_t(x)) * 3];
            if (!smooth) {
                p[0] = uint8_t(rng()), p[1] = uint8_t(rng()), p[2] = uint8_t(rng());
                continue;
            }
            p[0] = uint8_t(x * 255 / (kWidth - 1));
            p[1] = uint8_t(y * 255 / (kHeight - 1));
            p[2] = uint8_t(127.5 + 127.5 * std::sin((x + y) * 0.003));
        }
    return v;
}

void Rows(benchmark::State& state, bool smooth, bool rows, bool lab = false)
{
    const cProfile::ptr_t srgb = SharedSRGBProfile();
    const cProfile::ptr_t target =
        lab ? SharedLabIdentityProfile()
            : cIccProfile::FromFile(ZorpaTest::CorpusDir() + "/icc/debian-ghostscript/default_cmyk.icc");
    const uint32_t in = MakeCode(kCodeModelRGB, kSample8, 3, 0);
    const uint32_t out = lab ? MakeCode(kCodeModelLab, kSample8, 3, 0) : MakeCode(kCodeModelCMYK, kSample8, 4, 0);
    if (!srgb || !target) {
        state.SkipWithError("profile missing");
        return;
    }
    cXForm t(srgb.get(), in, target.get(), out, icRelativeColorimetric, 0);
    if (!rows)
        t.rowTables = nullptr; // the converter then takes the generic loop
    const cInternalProcessing p(t);
    if (!p.IsUsable()) {
        state.SkipWithError("transform invalid");
        return;
    }
    const std::vector<uint8_t> src = Pixels(smooth);
    std::vector<uint8_t> dst(size_t(kWidth) * kHeight * 4);
    for (auto _ : state) {
        p.Process(src.data(), dst.data(), kWidth * kHeight);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kWidth * kHeight);
}

void BM_RowsRGBToCMYK8_Random(benchmark::State& s) { Rows(s, false, true); }
void BM_GenericRGBToCMYK8_Random(benchmark::State& s) { Rows(s, false, false); }
void BM_RowsRGBToCMYK8_Smooth(benchmark::State& s) { Rows(s, true, true); }
void BM_GenericRGBToCMYK8_Smooth(benchmark::State& s) { Rows(s, true, false); }

void BM_RowsRGBToLab8_Random(benchmark::State& s) { Rows(s, false, true, true); }
void BM_RowsRGBToLab8_Smooth(benchmark::State& s) { Rows(s, true, true, true); }

BENCHMARK(BM_RowsRGBToCMYK8_Random)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowsRGBToLab8_Random)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowsRGBToLab8_Smooth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenericRGBToCMYK8_Random)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowsRGBToCMYK8_Smooth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenericRGBToCMYK8_Smooth)->Unit(benchmark::kMillisecond);

} // namespace
