// Resampling speed of the transform kernels on a 1024 x 1024 source: a
// rotation by 15 degrees (per-pixel filtering everywhere) and a shrink by 3
// (box pre-reduction first), for one 8-bit channel and an RGBA plane.
#include "datastorage/PixelPlane.h"
#include "document/TransformKernels.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace Zorpa;
using namespace Zorpa::Document;

namespace {

constexpr int kSide = 1024;

DataStorage::DataChannel& SourceChannel()
{
    // Built on the first call and handed out by reference afterwards, so both benchmarks read the
    // same pixels.
    static DataStorage::DataChannel ch = [] {
        DataStorage::DataChannel c(QSize(kSide, kSide), DataStorage::kChannelU8);
        std::vector<uint8_t> buf(size_t(kSide) * kSide);
        // Each value wraps to 8 bits: x = 40, y = 10 gives 280 + 30 + 34 = 344, stored as 88.
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                buf[size_t(y) * kSide + size_t(x)] = uint8_t((x * 7 + y * 3 + (x ^ y)) & 255);
        DataStorage::setData(c, RectI(0, 0, kSide, kSide), buf.data(), kSide);
        return c;
    }();
    return ch;
}

// The matrix leads from destination to source positions, hence a factor of 3 for the shrink; any
// value other than 1 selects the rotation.
ProjectiveMatrix Case(int which)
{
    if (which == 1)
        return ProjectiveMatrix::Scaling(3, 3);
    ProjectiveMatrix m;
    m.Rotation(15);
    m.dx = 100;
    m.dy = -80;
    return m;
}

void BM_ChannelTransform(benchmark::State& state)
{
    const int kind = int(state.range(0));
    const ProjectiveMatrix m = Case(int(state.range(1)));
    // Integer division gives 341 for the shrink, and 341 * 3 = 1023 stays within the source's
    // 1024.
    const int side = state.range(1) == 1 ? kSide / 3 : kSide;
    for (auto _ : state) {
        // Made anew in each iteration, so its construction and destruction count in the measured
        // time.
        DataStorage::DataChannel dst(QSize(side, side), DataStorage::kChannelU8);
        TransformChannel(SourceChannel(), dst, RectI(0, 0, kSide, kSide), RectI(0, 0, side, side), m, kind, nullptr);
        benchmark::DoNotOptimize(dst);
    }
    // Items are destination pixels: 116281 per iteration for the shrink, 1048576 for the rotation.
    state.SetItemsProcessed(int64_t(state.iterations()) * side * side);
}
BENCHMARK(BM_ChannelTransform)->ArgsProduct({{kNearest, kBilinear, kBicubic}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_PlaneTransform(benchmark::State& state)
{
    static DataStorage::PixelPlane src = [] {
        // The mask's bits must match the ids filled below: 2, 3, 4 and 13.
        DataStorage::PixelPlane p((1u << 2) | (1u << 3) | (1u << 4) | (1u << 13), DataStorage::kChannelU8,
                                  QSize(kSide, kSide));
        for (int id : {2, 3, 4, 13})
            p.SetChannel(id, SourceChannel());
        return p;
    }();
    const int kind = int(state.range(0));
    const ProjectiveMatrix m = Case(int(state.range(1)));
    const int side = state.range(1) == 1 ? kSide / 3 : kSide;
    for (auto _ : state) {
        DataStorage::PixelPlane dst(src.GetChannelMask(DataStorage::kAllChannelsMask), DataStorage::kChannelU8,
                                    QSize(side, side));
        TransformPlaneTo(src, dst, RectI(0, 0, side, side), m, kind, nullptr, nullptr);
        benchmark::DoNotOptimize(dst);
    }
    // A pixel counts once although four channels are resampled for it, unlike the single-channel
    // rate above.
    state.SetItemsProcessed(int64_t(state.iterations()) * side * side);
}
BENCHMARK(BM_PlaneTransform)->ArgsProduct({{kNearest, kBilinear}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace
