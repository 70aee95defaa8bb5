// Building a 3D table from a polar offset grid: the LUT editor's work at
// every edit. Sizes 33 (inline) and 71 (through the job pool), each colour
// model, a grid displacing every node.
#include "adjustpanels/lutedit/PolarLut.h"

#include <benchmark/benchmark.h>

using namespace Zorpa::Document;

namespace {

PolarGrid Displaced(int sectors, int circles)
{
    PolarGrid g(circles, sectors);
    for (int c = 1; c < circles; ++c)
        for (int s = 0; s < sectors; ++s)
            g.data()[size_t(c) * size_t(sectors) + size_t(s)] =
                PolarView::GridPoint{0.02f * float((s % 3) - 1), 0.015f * float((c % 2) * 2 - 1), 0.05f};
    return g;
}

void BM_MakeLUTbyOffs(benchmark::State& state)
{
    const int size = int(state.range(0)), cs = int(state.range(1));
    const ColorSpaceConverter converter;
    const PolarGrid grid = Displaced(16, 12);
    std::vector<float> table(size_t(size) * size_t(size) * size_t(size) * 3);
    for (auto _ : state) {
        benchmark::DoNotOptimize(makeLUTbyOffs(converter, cs, grid, table, size));
        benchmark::ClobberMemory();
    }
    state.SetLabel(PolarView::ColorSpaceName(cs).toStdString());
}

} // namespace

BENCHMARK(BM_MakeLUTbyOffs)->ArgsProduct({{33, 71}, {1, 4, 5, 7}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
