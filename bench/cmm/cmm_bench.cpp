// Benchmarks of the colour engine's per-pixel paths: lookup-table evaluation
// (bare grids, curves + grid, the full pipeline; three and four inputs),
// tone-table interpolation and the matrix-shaper stage. Items per second are
// evaluated pixels.
#include "cmm/LUT.h"
#include "cmm/MatShaper.h"
#include "cmm/ToneCurve.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Zorpa::CMM;

namespace {

// Makes a repeatable stream of words, so each run evaluates the same pixels.
std::vector<uint16_t> Inputs(int channels, int pixels)
{
    std::vector<uint16_t> v(size_t(channels) * size_t(pixels));
    uint32_t s = 1;
    for (uint16_t& w : v) {
        // The generator works modulo 2^32 and only the upper half is kept, because its low bits
        // repeat with short periods. The first state is 1015568748, which gives the word 15496.
        s = s * 1664525u + 1013904223u;
        w = uint16_t(s >> 16);
    }
    return v;
}

// Node values are scrambled indices, not a colour conversion: node 1 holds 0x9E37. They serve to
// time the evaluation, and the results have no meaning as colours.
cLUT MakeTable(int points, int inputs, int outputs, bool tetrahedral, bool curves)
{
    cLUT t(points, inputs, outputs, tetrahedral);
    for (size_t i = 0; i < t.nodes.size(); ++i)
        t.nodes[i] = uint16_t(i * 2654435761u >> 16);
    if (curves) {
        const float g = 2.2f;
        // Only the first inputs entries are built, so inputs must not exceed 16.
        cToneCurve c[16];
        for (int i = 0; i < inputs; ++i)
            c[i].FromParametric(4096, 1, &g, 1);
        t.SetCurves(1, c);
    }
    return t;
}

void RunTable(benchmark::State& state, const cLUT& t)
{
    const int pixels = 4096;
    const std::vector<uint16_t> in = Inputs(t.inputChannels, pixels);
    std::vector<uint16_t> out(size_t(t.outputChannels) * pixels);
    for (auto _ : state) {
        // Input and output advance by their own channel counts. With four inputs and three
        // outputs, pixel 10 reads words 40 to 43 and writes words 30 to 32.
        for (int p = 0; p < pixels; ++p)
            t.Eval(&in[size_t(p * t.inputChannels)], &out[size_t(p * t.outputChannels)]);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * pixels);
}

// The table is built as an argument, before RunTable() enters its timed loop, so its construction
// is not measured.
void BM_Lut3Tetrahedral(benchmark::State& s) { RunTable(s, MakeTable(33, 3, 3, true, false)); }
void BM_Lut3Trilinear(benchmark::State& s) { RunTable(s, MakeTable(33, 3, 3, false, false)); }
void BM_Lut3CurvesGrid(benchmark::State& s) { RunTable(s, MakeTable(33, 3, 3, true, true)); }
// Four inputs use 17 points per axis: 17^4 is 83521 grid points, while 33^4 would be 1185921.
void BM_Lut4To3(benchmark::State& s) { RunTable(s, MakeTable(17, 4, 3, true, false)); }
void BM_Lut3FullPipeline(benchmark::State& s)
{
    cLUT t = MakeTable(17, 3, 4, true, true);
    // The diagonal entries are equal and a single 100 stands beside them, so the matrix is not
    // purely diagonal.
    t.SetMatrix(cLUT::kInputMatrix, {0x10000, 100, 0, 0, 0x10000, 0, 0, 0, 0x10000}, {0, 0, 0});
    RunTable(s, t);
}

void BM_EvalToneTable16(benchmark::State& state)
{
    const float g = 2.4f;
    cToneCurve c;
    c.FromParametric(4096, 1, &g, 1);
    const std::vector<uint16_t> in = Inputs(1, 4096);
    const sCurveParams p = c.Params();
    uint32_t sum = 0;
    for (auto _ : state) {
        // The sum uses every result, which keeps the calls from being optimised away. It runs on
        // across iterations and may wrap, which is well defined for unsigned values.
        for (uint16_t v : in)
            sum += EvalToneTable16(p, v, c.table.data());
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 4096);
}

void BM_MatShaperInput(benchmark::State& state)
{
    const float g = 2.2f;
    cToneCurve c[3];
    for (cToneCurve& x : c)
        x.FromParametric(4096, 1, &g, 1);
    const sMatShaper s({0.4361f, 0.3851f, 0.1431f, 0.2225f, 0.7169f, 0.0606f, 0.0139f, 0.0971f, 0.7141f}, c,
                       sMatShaper::kInputDevice);
    const int pixels = 4096;
    const std::vector<uint16_t> in = Inputs(3, pixels);
    // The shaper stage reads and writes three words per pixel, so the output has the size of the
    // input.
    std::vector<uint16_t> out(in.size());
    for (auto _ : state) {
        for (int p = 0; p < pixels; ++p)
            s.Eval(&in[size_t(p * 3)], &out[size_t(p * 3)]);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * pixels);
}

} // namespace

BENCHMARK(BM_Lut3Tetrahedral);
BENCHMARK(BM_Lut3Trilinear);
BENCHMARK(BM_Lut3CurvesGrid);
BENCHMARK(BM_Lut4To3);
BENCHMARK(BM_Lut3FullPipeline);
BENCHMARK(BM_EvalToneTable16);
BENCHMARK(BM_MatShaperInput);

BENCHMARK_MAIN();
