// Histogram and FFT speed, with the peers measured in the same run through
// the system's Python: cv2.calcHist over the same 24-megapixel RGB image and
// numpy.fft.fft2 on a 2048 x 2048 complex array (FFTW is not installed here).
// The peer cases report their best time per call as manual time, so the
// ratios can be read straight off one report.
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "document/analysis/FFT.h"
#include "document/analysis/HistogramData.h"

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QStringList>

#include <map>
#include <random>
#include <vector>

using namespace Zorpa::DataStorage;

namespace {

constexpr int kW = 6000, kH = 4000; // 24 megapixels

// Built once, on the first call, and then shared by both histogram cases. They fetch it before
// their loops, so filling it is never timed.
PixelPlane& RgbPlane()
{
    static PixelPlane plane = [] {
        PixelPlane p(kColorsRGB, kChannelU8, QSize(kW, kH));
        std::mt19937 rng(1);
        std::vector<uint8_t> buf(size_t(kW) * kH);
        for (int id = 2; id <= 4; ++id) {
            // The top eight bits of each 32-bit draw give a sample from 0 to 255. The generator
            // runs on from channel to channel, so the three hold different noise.
            for (auto& v : buf)
                v = uint8_t(rng() >> 24);
            setData(*p.GetChannelForWrite(id), p.Bounds(), buf.data(), unsigned(kW));
        }
        return p;
    }();
    return plane;
}

// Seconds per call of the Python snippet's timed statement (best of runs),
// or a negative value when Python or its modules are missing.
double PeerSeconds(const QString& script)
{
    QProcess py;
    py.start("/usr/bin/python3", {"-c", script});
    // An interpreter that can't be started also makes the wait return false, and a failed import
    // ends Python with a non-zero exit code, so both give -1. The limit is ten minutes.
    if (!py.waitForFinished(600000) || py.exitCode() != 0)
        return -1.0;
    bool ok = false;
    const double s = QString::fromUtf8(py.readAllStandardOutput()).trimmed().toDouble(&ok);
    return ok ? s : -1.0;
}

void RunPeer(benchmark::State& state, const QString& script)
{
    // Keyed by the whole script text. Failures are stored as -1 too, so a script runs once per
    // process however often the benchmark function is entered.
    static std::map<QString, double> cache;
    if (!cache.count(script))
        cache[script] = PeerSeconds(script);
    const double s = cache[script];
    if (s < 0) {
        state.SkipWithError("peer tool (python3 with numpy/cv2) missing");
        return;
    }
    // The loop does no work and only hands over the stored seconds. They count only for cases
    // registered with UseManualTime, and one iteration is enough because each would report the
    // same value.
    for (auto _ : state)
        state.SetIterationTime(s);
}

} // namespace

static void BM_HistogramRgb24MP(benchmark::State& state)
{
    PixelPlane& plane = RgbPlane();
    for (auto _ : state) {
        // A new object each time, so no iteration can reuse the bins of an earlier one.
        HistogramData hd;
        hd.SetChannels(kColorsRGB);
        hd.Build(&plane, nullptr);
        benchmark::DoNotOptimize(hd.GetHistogram(0).bins.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kW) * kH);
}
BENCHMARK(BM_HistogramRgb24MP)->Unit(benchmark::kMillisecond);

static void BM_HistogramRgbLuminosity24MP(benchmark::State& state)
{
    PixelPlane& plane = RgbPlane();
    for (auto _ : state) {
        HistogramData hd;
        // The two extra mask bits are the only difference from the plain RGB case, so the gap
        // between the two times is their cost.
        hd.SetChannels(kColorsRGB | 0x1000000u | 0x2000000u);
        hd.Build(&plane, nullptr);
        benchmark::DoNotOptimize(hd.GetHistogram(0).bins.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kW) * kH);
}
BENCHMARK(BM_HistogramRgbLuminosity24MP)->Unit(benchmark::kMillisecond);

static void BM_HistogramRgb24MP_OpenCVCalcHist(benchmark::State& state)
{
    // The size is spelled out rows first and must follow kW and kH by hand. One timed run covers
    // all three channels, as one Build does.
    RunPeer(state, "import cv2, numpy as np, time\n"
                   "rng = np.random.default_rng(1)\n"
                   "img = rng.integers(0, 256, size=(4000, 6000, 3), dtype=np.uint8)\n"
                   "best = 1e9\n"
                   "for _ in range(5):\n"
                   "    t = time.perf_counter()\n"
                   "    h = [cv2.calcHist([img], [c], None, [256], [0, 256]) for c in range(3)]\n"
                   "    best = min(best, time.perf_counter() - t)\n"
                   "print(best)\n");
}
BENCHMARK(BM_HistogramRgb24MP_OpenCVCalcHist)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_FFT2048(benchmark::State& state)
{
    // Each complex value takes two doubles, so a row of 2048 values is 4096 doubles wide.
    const int n1 = 2048, n2 = 2 * 2048;
    std::vector<double> data(size_t(n1) * n2);
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> dist(-1, 1);
    for (auto& v : data)
        v = dist(rng);
    // Row pointers into the one block, row 1 starting at element 4096. They stay valid only while
    // data isn't resized.
    std::vector<double*> rows(static_cast<size_t>(n1));
    for (int r = 0; r < n1; ++r)
        rows[size_t(r)] = data.data() + size_t(r) * n2;
    int ipn = 0, wn = 0;
    Zorpa::Document::cdft2dWorkSizes(n1, n2, &ipn, &wn);
    // Both work arrays are sized by the call above and live outside the loop, so allocating them
    // isn't timed.
    std::vector<int> ip(size_t(ipn), 0);
    std::vector<double> w(static_cast<size_t>(wn));
    for (auto _ : state) {
        Zorpa::Document::cdft2d(n1, n2, -1, rows.data(), ip.data(), w.data());
        benchmark::DoNotOptimize(data.data());
    }
}
BENCHMARK(BM_FFT2048)->Unit(benchmark::kMillisecond);

static void BM_FFT2048_NumpyFft2(benchmark::State& state)
{
    // uniform gives 64-bit floats, so x has the same precision as the doubles above. fft2 returns
    // a new array, whose allocation is part of the time.
    RunPeer(state, "import numpy as np, time\n"
                   "rng = np.random.default_rng(3)\n"
                   "x = rng.uniform(-1, 1, (2048, 2048)) + 1j * rng.uniform(-1, 1, (2048, 2048))\n"
                   "best = 1e9\n"
                   "for _ in range(3):\n"
                   "    t = time.perf_counter()\n"
                   "    y = np.fft.fft2(x)\n"
                   "    best = min(best, time.perf_counter() - t)\n"
                   "print(best)\n");
}
BENCHMARK(BM_FFT2048_NumpyFft2)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
