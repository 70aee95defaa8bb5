// Circular dilation of a 6000 x 4000 8-bit channel at radius 5 and 50, and
// OpenCV's cv2.dilate with the very same footprint on the same size, timed in
// the same run through the system's Python (once with OpenCV's own threads,
// once on one thread: the dilation itself runs on the calling thread).
#include "datastorage/DataChannel.h"
#include "datastorage/RectList.h"
#include "document/analysis/MorphCircle.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <map>
#include <random>
#include <vector>

using namespace Zorpa::DataStorage;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

constexpr int kWidth = 6000, kHeight = 4000;

// The seed is fixed, so calls with the same size give the same bytes, and the dilation and erosion
// cases start from the same picture.
DataChannel RandomChannel(int w, int h)
{
    std::mt19937 rng(42);
    std::vector<unsigned char> v(size_t(w) * h);
    for (auto& s : v)
        s = static_cast<unsigned char>(rng());
    DataChannel ch(QSize(w, h), kChannelU8);
    setData(ch, ch.bounds(), v.data(), unsigned(w));
    return ch;
}

// The footprint of a radius: a single bright sample, dilated.
std::vector<unsigned char> Footprint(int radius, int* size)
{
    // Two spare samples on each side keep the disc clear of the edge. Radius 5 gives n = 15 and
    // centre c = 7, so the disc spans 2 to 12; radius 50 gives n = 105 and c = 52.
    const int n = 2 * (radius + 2) + 1, c = n / 2;
    DataChannel ch(QSize(n, n), kChannelU8);
    const unsigned char bright = 255;
    // The right and bottom edges are exclusive, so this rectangle is exactly one sample.
    fillRect(ch, Rect(c, c, c + 1, c + 1), &bright);
    DilateCircle(radius, ch, ch, RectList(ch.bounds()), nullptr);
    std::vector<unsigned char> v(size_t(n) * n);
    getData(ch, ch.bounds(), v.data(), unsigned(n));
    // Reduced to 0 and 1, since only membership in the footprint matters to cv2.dilate.
    for (auto& s : v)
        s = s ? 1 : 0;
    *size = n;
    return v;
}

// Seconds per cv2.dilate call (median of several), per radius and thread mode.
double OpenCVSeconds(int radius, bool oneThread)
{
    // Keyed by radius and thread mode, so each pair starts Python once, even when that run fails.
    static std::map<std::pair<int, bool>, double> cache;
    const auto key = std::make_pair(radius, oneThread);
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    int n = 0;
    const std::vector<unsigned char> fp = Footprint(radius, &n);
    // The directory and the file in it are deleted when this goes out of scope, so it must outlive
    // the Python process.
    QTemporaryDir dir;
    QFile f(dir.filePath("fp"));
    if (!f.open(QIODevice::WriteOnly))
        return -1;
    f.write(reinterpret_cast<const char*>(fp.data()), qint64(fp.size()));
    // Closing flushes the buffered bytes; Python must find all n * n of them or its reshape fails.
    f.close();
    // With -c, sys.argv[0] is "-c" itself, so the file path, n and the thread flag are arguments 1
    // to 3. The first dilate is an untimed warm-up; of the five timed ones, sorted, index 2 is the
    // median.
    const char* script = R"PY(
import sys, time
import numpy as np, cv2
n = int(sys.argv[2])
if sys.argv[3] == '1':
    cv2.setNumThreads(1)
k = np.fromfile(sys.argv[1], dtype=np.uint8).reshape(n, n)
img = np.random.default_rng(42).integers(0, 256, size=(4000, 6000), dtype=np.uint8)
cv2.dilate(img, k, borderType=cv2.BORDER_REPLICATE)
t = []
for _ in range(5):
    a = time.perf_counter()
    cv2.dilate(img, k, borderType=cv2.BORDER_REPLICATE)
    t.append(time.perf_counter() - a)
print(sorted(t)[len(t) // 2])
)PY";
    QProcess py;
    py.start("/usr/bin/python3", {"-c", script, f.fileName(), QString::number(n), oneThread ? "1" : "0"});
    if (!py.waitForFinished(600000) || py.exitCode() != 0)
        return cache[key] = -1;
    return cache[key] = py.readAllStandardOutput().trimmed().toDouble();
}

void BM_DilateCircle(benchmark::State& state)
{
    const int radius = int(state.range(0));
    const DataChannel src = RandomChannel(kWidth, kHeight);
    // Source, destination and region are made once, so the loop times the dilation alone.
    DataChannel dst(QSize(kWidth, kHeight), kChannelU8);
    const RectList region(src.bounds());
    for (auto _ : state) {
        DilateCircle(radius, src, dst, region, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kWidth) * kHeight);
}
BENCHMARK(BM_DilateCircle)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ErodeCircleInPlace(benchmark::State& state)
{
    const int radius = int(state.range(0));
    const DataChannel src = RandomChannel(kWidth, kHeight);
    const RectList region(src.bounds());
    for (auto _ : state) {
        // The erosion overwrites its input, so each iteration needs a new copy of the source;
        // otherwise the second would erode an already eroded picture. Making the copy is kept off
        // the clock.
        state.PauseTiming();
        DataChannel ch(src);
        state.ResumeTiming();
        ErodeCircle(radius, ch, ch, region, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kWidth) * kHeight);
}
BENCHMARK(BM_ErodeCircleInPlace)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

// OpenCV on the same data size and footprint; arg 1: one thread.
void BM_OpenCVDilate(benchmark::State& state)
{
    // The first argument is the radius; a non-zero second one limits OpenCV to one thread.
    const double s = OpenCVSeconds(int(state.range(0)), state.range(1) != 0);
    if (s < 0) {
        state.SkipWithError("python3 with cv2 failed");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(s);
    // The same pixel count as in the cases above, so the items per second compare directly.
    state.SetItemsProcessed(state.iterations() * int64_t(kWidth) * kHeight);
}
BENCHMARK(BM_OpenCVDilate)
    ->Args({5, 0})
    ->Args({5, 1})
    ->Args({50, 0})
    ->Args({50, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

} // namespace
