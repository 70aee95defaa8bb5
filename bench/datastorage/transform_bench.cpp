// Point-transform resampling of a 6000 x 4000 RGBA 8-bit plane: a rotation
// by 30 degrees about the centre (cubic kernel, border coverage into alpha),
// and the same rotation shrinking by 2.5 (box pre-reduction). The source's
// alpha is either opaque (the fast path) or varying (alpha-weighted path).
#include "datastorage/DataChannel.h"
#include "datastorage/PointTransform.h"
#include "resample_bench_util.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace Zorpa::DataStorage;
using namespace ResampleBench;

static void BM_TransformPlaneRotate(benchmark::State& state)
{
    static const PixelPlane varying = MakePlane();
    static const PixelPlane opaque = [] {
        PixelPlane p = MakePlane();
        fillRectMax(*p.GetChannelForWrite(13), p.Bounds());
        return p;
    }();
    const PixelPlane& src = state.range(1) ? opaque : varying;
    const double scale = double(state.range(0)) / 10.0;
    const double a = 30.0 * M_PI / 180.0, c = std::cos(a) * scale, s = std::sin(a) * scale;
    const double cx = kWidth / 2.0, cy = kHeight / 2.0;
    const int dw = int(kWidth / scale), dh = int(kHeight / scale);
    // destination -> source: about the destination centre, onto the source centre
    PerspectiveMatrix P(c, s, 0, -s, c, 0, 0, 0, 1);
    P.m31 = cx - (dw / 2.0 * c - dh / 2.0 * s);
    P.m32 = cy - (dw / 2.0 * s + dh / 2.0 * c);
    for (auto _ : state) {
        PixelPlane dst(kRgba, kChannelU8, QSize(dw, dh));
        transformPlane<uint8_t>(src, dst, dst.Bounds(), P);
        benchmark::DoNotOptimize(dst);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * dw * dh);
}
BENCHMARK(BM_TransformPlaneRotate)
    ->Args({10, 1})
    ->Args({10, 0})
    ->Args({25, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
