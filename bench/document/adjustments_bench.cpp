// The adjustments on a 6000 x 4000 RGB plane of 8 and 16 bits (Hue/Saturation
// also of float samples), over the job pool, beside a 16-thread copy of the
// same bytes: the table-driven kinds (Levels, Curves, Invert, Threshold,
// Posterize, Exposure), Hue/Saturation (normal, also over an 8-bit Lab
// plane, and colorize, also over 8-bit CMYK), Selective
// Colour, Brightness/Contrast, Vibrance (float), Black & White, Photo Filter,
// Colour Balance, the two gradient maps and the 3D LUT (33 points,
// tetrahedral). The LUT's one-thread case
// (the pool serial) is the figure to set beside
// `ffmpeg -threads 1 -vf lut3d` (lut3d_vs_ffmpeg.sh). The CPU column is the
// whole process's processor time (every pool thread), per iteration.
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/UpdateRegion.h"
#include "core/JobsPool.h"
#include "document/adjustments/ColourAdjustments.h"
#include "document/adjustments/GradientMaps.h"
#include "document/adjustments/LUT3D.h"
#include "document/adjustments/PointAdjustments.h"
#include "document/adjustments/ToneTables.h"
#include "tests/common/TestPaths.h"

#include <benchmark/benchmark.h>

#include <QDir>

#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <vector>

using namespace Zorpa;
using namespace Zorpa::Document;
using Zorpa::DataStorage::PixelPlane;

namespace {

// 4000 is not a multiple of 64: the rows make 62 bands of 64 and a last one of 32.
constexpr int kW = 6000, kH = 4000;

// A private plane of noise-free gradients and texture (so that tiles are
// not uniform), made once per sample type.
// model 4 gives an 8-bit Lab plane, 3 an 8-bit CMYK plane (black the
// blue's samples again) of the same samples.
PixelPlane& Plane(int type, int model = 2)
{
    // One slot per plane, filled on first request and kept until the process ends.
    static std::unique_ptr<PixelPlane> planes[6];
    // RGB types -1, -2 and -3 take slots 0, 1 and 2; Lab takes 5 for type -2 and 3 otherwise; CMYK
    // takes 4. The CMYK slot does not depend on the type, so ask for it with one type only, as the
    // callers here do with -1.
    std::unique_ptr<PixelPlane>& p = planes[model == 4 ? (type == -2 ? 5 : 3) : (model == 3 ? 4 : -1 - type)];
    if (!p) {
        p.reset(new PixelPlane(model == 4 ? DataStorage::kColorsLab
                                          : (model == 3 ? DataStorage::kColorsCMYK : DataStorage::kColorsRGB),
                               type, QSize(kW, kH)));
        // The fixed seed gives the same samples in every process, so runs can be compared.
        std::mt19937 rng(1);
        for (int id = 2; id <= (model == 3 ? 5 : 4); ++id) {
            // The loop's ids are shifted to the model's channels: 2 to 4 stay for RGB, become 9 to
            // 11 for Lab, and 2 to 5 become 5 to 8 for CMYK.
            DataStorage::DataChannel* ch = p->GetChannelForWrite(model == 4 ? id + 7 : (model == 3 ? id + 3 : id));
            // Samples of one band, 64 full rows. The buffers are refilled for each band instead of
            // holding a whole channel.
            const size_t n = size_t(kW) * 64;
            std::vector<uint16_t> row16(n);
            std::vector<uint8_t> row8(n);
            std::vector<float> rowf(n);
            for (int y0 = 0; y0 < kH; y0 += 64) {
                // The last band starts at row 3968 and has only 32 rows; without the limit the
                // rectangle would pass the plane's bottom.
                const int h = std::min(64, kH - y0);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < kW; ++x) {
                        // A slope in x and y plus noise of 0 to 255, cut to 16 bits. For x = 10,
                        // row 2, id 2 and noise 5 it is 70 + 12 + 5 = 87: 87 in 8 bits, 87 * 13 =
                        // 1131 in 16 bits, and 1131 / 65535, about 0.017, in float.
                        const uint32_t v = uint32_t((x * 7 + (y0 + y) * 3 * id + int(rng() & 255)) & 0xFFFF);
                        row16[size_t(y) * kW + size_t(x)] = uint16_t(v * 13);
                        row8[size_t(y) * kW + size_t(x)] = uint8_t(v);
                        rowf[size_t(y) * kW + size_t(x)] = float(uint16_t(v * 13)) / 65535.0f;
                    }
                const Zorpa::Detail::RectT<int> r(0, y0, kW, y0 + h);
                // The last argument is the row stride in bytes: 6000, 12000 or 24000 for samples
                // of one, two or four bytes.
                if (type == -1)
                    DataStorage::setData(*ch, r, row8.data(), unsigned(kW));
                else if (type == -2)
                    DataStorage::setData(*ch, r, row16.data(), unsigned(kW * 2));
                else
                    DataStorage::setData(*ch, r, rowf.data(), unsigned(kW * 4));
            }
        }
    }
    return *p;
}

// Common body of the adjustment benchmarks. The plane is both source and destination and Plane
// keeps it, so a pass works on what earlier passes left there, those of other benchmarks on the
// same plane included.
void Run(benchmark::State& state, const Adjustment& a, int type, bool serial = false, int model = 2)
{
    PixelPlane& plane = Plane(type, model);
    // Lives across the whole run: the untimed pass fills it and the timed passes find it filled.
    // Made inside the loop, it would add the table building to every iteration.
    RenderCache cache;
    // All the plane's channels over its full bounds, so no pass is a partial update.
    const DataStorage::UpdateRegion region(plane.GetChannelMask(), DataStorage::RectList(plane.Bounds()));
    // A setting of the whole pool, not of this run. It is put back after the loop, or the
    // benchmarks that follow would run serially too.
    JobsPool::SetSerial(serial);
    a.Process(plane, plane, region, 0, nullptr, cache); // tables built once, tiles private
    for (auto _ : state)
        a.Process(plane, plane, region, 0, nullptr, cache);
    JobsPool::SetSerial(false);
    // Three channels of one, two or four bytes: 72, 144 or 288 million bytes per pass.
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 3 * (type == -1 ? 1 : (type == -2 ? 2 : 4)));
    state.SetLabel(type == -1 ? "8-bit" : (type == -2 ? "16-bit" : "float"));
}

// A lower bound to read the adjustments against: the same number of bytes merely copied. It knows
// types -1 and -2 only.
void BM_CopyBaseline(benchmark::State& state)
{
    const size_t total = size_t(kW) * kH * 3 * (state.range(0) == -1 ? 1 : 2);
    std::unique_ptr<uint8_t[]> src(new uint8_t[total]), dst(new uint8_t[total]);
    // new[] leaves the memory untouched; writing both buffers here keeps the first page faults out
    // of the timing.
    std::memset(src.get(), 7, total);
    std::memset(dst.get(), 0, total);
    for (auto _ : state) {
        // The threads are started and joined inside the timed part, so that cost belongs to the
        // figure.
        std::vector<std::thread> th;
        for (int t = 0; t < 16; ++t)
            th.emplace_back([&, t] {
                // Neighbouring threads share a bound and the last one ends exactly at total, so
                // nothing is missed or copied twice. With 72,000,000 bytes thread 1 copies from
                // 4,500,000 to 9,000,000. The index is captured by value because the loop goes on
                // changing it.
                const size_t from = total * size_t(t) / 16, to = total * size_t(t + 1) / 16;
                std::memcpy(dst.get() + from, src.get() + from, to - from);
            });
        for (auto& x : th)
            x.join();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(total));
    state.SetLabel(state.range(0) == -1 ? "8-bit" : "16-bit");
}

void BM_Levels(benchmark::State& state)
{
    // Two entries are changed, 0 and 2; the others keep their defaults.
    Adjustment_Levels a;
    a.channels[0] = {0.05f, 0.9f, 1.3f, 0.0f, 1.0f};
    a.channels[2] = {0.0f, 0.8f, 0.9f, 0.0f, 1.0f};
    Run(state, a, int(state.range(0)));
}

void BM_Curves(benchmark::State& state)
{
    Adjustment_Curves a;
    // The inner points lie off the diagonal, so the curve is not the identity.
    a.channels[0].points = {{0, 0}, {0.3f, 0.4f}, {0.7f, 0.8f}, {1, 1}};
    Run(state, a, int(state.range(0)));
}

// This and the next two run with default parameters. The temporary lives until Run returns, so
// passing it by reference is enough.
void BM_Invert(benchmark::State& state) { Run(state, Adjustment_Invert(), int(state.range(0))); }

void BM_Threshold(benchmark::State& state) { Run(state, Adjustment_Threshold(), int(state.range(0))); }

void BM_Posterize(benchmark::State& state) { Run(state, Adjustment_Posterize(), int(state.range(0))); }

void BM_Exposure(benchmark::State& state)
{
    Adjustment_Exposure a;
    a.params.exposure = 0.5f;
    Run(state, a, int(state.range(0)));
}

void BM_HueSaturation(benchmark::State& state)
{
    // One range gets a hue and another a saturation, so that more than a single range has
    // something to do.
    Adjustment_HueSaturation a;
    a.params.ranges[0].hue = 0.4f;
    a.params.ranges[2].saturation = 0.3f;
    Run(state, a, int(state.range(0)));
}

void BM_HueSaturationLab(benchmark::State& state)
{
    Adjustment_HueSaturation a;
    a.params.ranges[0].hue = 0.4f;
    a.params.ranges[2].saturation = 0.3f;
    // Same parameters as the RGB case above, so the two differ by the colour model. The false
    // keeps the job pool parallel.
    Run(state, a, int(state.range(0)), false, 4);
}

void BM_HueSaturationColorize(benchmark::State& state)
{
    Adjustment_HueSaturation a;
    a.params.colorize = true;
    a.params.hueColorize = 0.3f;
    a.params.saturationColorize = 0.6f;
    a.params.lightnessColorize = -0.2f;
    Run(state, a, int(state.range(0)));
}

// Sets one value in the first range and one in range 7, with opposite signs.
void BM_SelectiveColor(benchmark::State& state)
{
    Adjustment_SelectiveColor a;
    a.params.ranges[0][0] = 0.3f;
    a.params.ranges[7][3] = -0.2f;
    Run(state, a, int(state.range(0)));
}

void BM_SelectiveColorCmyk(benchmark::State& state)
{
    Adjustment_SelectiveColor a;
    a.params.ranges[0][0] = 0.3f;
    a.params.ranges[7][3] = -0.2f;
    // Type and model are fixed here, which is why the registration passes no argument; state.range
    // must not be read.
    Run(state, a, -1, false, 3);
}

void BM_BrightnessContrast(benchmark::State& state)
{
    Adjustment_BrightnessContrast a;
    a.params.brightness = 30;
    a.params.contrast = -20;
    Run(state, a, int(state.range(0)));
}

// Vibrance works in float (the node converts an 8- or 16-bit plane).
void BM_Vibrance(benchmark::State& state)
{
    Adjustment_VibranceSaturation a;
    // Both sliders come from the registration as whole numbers, negative ones included.
    a.params.vibrance = double(state.range(1));
    a.params.saturation = double(state.range(2));
    Run(state, a, int(state.range(0)));
}

void BM_BlackAndWhite(benchmark::State& state)
{
    Adjustment_BlackAndWhite a;
    const float w[6] = {0.8f, 0.3f, 0.1f, 0.6f, 0.9f, 0.2f};
    // The weights are an array member, which cannot be assigned as a whole.
    std::copy(w, w + 6, a.params.weights);
    a.params.hue = 0.1f;
    a.params.saturation = 0.35f;
    Run(state, a, int(state.range(0)));
}

void BM_PhotoFilter(benchmark::State& state)
{
    Adjustment_PhotoFilter a;
    a.params.strength = 70;
    a.params.filterColor = 7;
    // The second argument switches this step, so its cost is the difference between the two cases
    // of a type.
    a.params.preserveLuminosity = state.range(1) != 0;
    Run(state, a, int(state.range(0)));
}

void BM_ColorBalance(benchmark::State& state)
{
    Adjustment_ColorBalance a;
    // Filled by position: three triples, then the flag taken from the second argument. Reordering
    // the struct's members would change the meaning without an error if the types still matched.
    a.params = {{-30, 20, 10}, {40, -25, 15}, {20, 35, -40}, state.range(1) != 0};
    Run(state, a, int(state.range(0)));
}

void BM_GradientMapSolid(benchmark::State& state)
{
    Adjustment_GradientMapSolid a;
    auto& pts = a.params.gradient.points;
    // The gradient is replaced by exactly three points, whose positions rise from 0 to 1.
    pts.resize(3);
    pts[0].position = 0.0f;
    pts[0].color = DataStorage::ColorExchange::FromQColor(QColor(20, 0, 80));
    pts[1].position = 0.45f;
    pts[1].color = DataStorage::ColorExchange::FromQColor(QColor(230, 60, 10));
    pts[2].position = 1.0f;
    pts[2].color = DataStorage::ColorExchange::FromQColor(QColor(255, 250, 200));
    a.params.smoothness = 60.0f;
    Run(state, a, int(state.range(0)));
}

void BM_GradientMapNoise(benchmark::State& state)
{
    Adjustment_GradientMapNoise a;
    // A fixed seed keeps the noise gradient the same from run to run.
    a.params.seed = 7;
    a.params.dithering = state.range(1) != 0;
    Run(state, a, int(state.range(0)));
}

void BM_HueSaturationColorizeCmyk(benchmark::State& state)
{
    Adjustment_HueSaturation a;
    a.params.colorize = true;
    a.params.hueColorize = 0.3f;
    a.params.saturationColorize = 0.6f;
    a.params.lightnessColorize = -0.2f;
    // The colorize settings of the RGB case, on the 8-bit CMYK plane.
    Run(state, a, -1, false, 3);
}

// The corpus' 33-point table; state.range(1) 1 runs on one thread.
void BM_LUT3D(benchmark::State& state)
{
    // The table is read before Run, so parsing the file is never timed.
    Adjustment_LUT3D a;
    // The sample files of the source tree's tests/corpus.
    if (!cLUT_1D3_3D::ReadFile(ZorpaTest::CorpusDir() + "/luts/ocio/lustre_33x33x33.3dl", a.params)) {
        // Marks the case as skipped and leaves before any loop, so the other benchmarks still run.
        state.SkipWithError("the LUT corpus is missing");
        return;
    }
    Run(state, a, int(state.range(0)), state.range(1) != 0);
}

} // namespace

// MeasureProcessCPUTime counts the processor time of all threads, and UseRealTime bases the
// iteration count and the byte rate on wall time. Without them the work handed to other threads
// would be missing from both.
BENCHMARK(BM_CopyBaseline)->Arg(-1)->Arg(-2)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_Levels)->Arg(-1)->Arg(-2)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_Curves)->Arg(-1)->Arg(-2)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_Invert)->Arg(-1)->Arg(-2)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_Threshold)->Arg(-1)->Arg(-2)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_Posterize)->Arg(-1)->Arg(-2)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_Exposure)->Arg(-1)->Arg(-2)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
// The first argument is the sample type throughout: -1 for 8 bits, -2 for 16, -3 for float.
BENCHMARK(BM_HueSaturation)
    ->Arg(-1)
    ->Arg(-2)
    ->Arg(-3)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_SelectiveColorCmyk)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_HueSaturationColorizeCmyk)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_HueSaturationLab)->Arg(-1)->Arg(-2)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_HueSaturationColorize)
    ->Arg(-1)
    ->Arg(-2)
    ->Arg(-3)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_SelectiveColor)
    ->Arg(-1)
    ->Arg(-2)
    ->Arg(-3)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_BrightnessContrast)
    ->Arg(-1)
    ->Arg(-2)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
// Both sliders, then each alone (the powers the other one zeroes are left
// out).
BENCHMARK(BM_Vibrance)
    ->Args({-3, 60, -30})
    ->Args({-3, 60, 0})
    ->Args({-3, 0, -30})
    ->Args({-3, 0, 30})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_BlackAndWhite)->Arg(-1)->Arg(-2)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
// Pairs of sample type and the luminosity flag, so each type is measured with and without it.
BENCHMARK(BM_PhotoFilter)
    ->Args({-1, 0})
    ->Args({-1, 1})
    ->Args({-2, 0})
    ->Args({-2, 1})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_ColorBalance)
    ->Args({-1, 0})
    ->Args({-1, 1})
    ->Args({-2, 0})
    ->Args({-2, 1})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_GradientMapSolid)->Arg(-1)->Arg(-2)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
// Dithering is switched on for the 8-bit plane only.
BENCHMARK(BM_GradientMapNoise)
    ->Args({-1, 0})
    ->Args({-1, 1})
    ->Args({-2, 0})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
// The second value selects the serial pool; only the 8-bit case runs both ways, which shows the
// gain from the threads.
BENCHMARK(BM_LUT3D)
    ->Args({-1, 0})
    ->Args({-1, 1})
    ->Args({-2, 0})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
