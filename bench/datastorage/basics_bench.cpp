// Channel-level helpers on one 6000 x 4000 8-bit channel (one channel of the
// reference RGBA image): mirrored copies, content bounds, row packing, and
// region algebra on tile-aligned update lists.
#include "datastorage/ContentBounds.h"
#include "datastorage/FlipCopy.h"
#include "datastorage/RectList.h"
#include "datastorage/RowPacking.h"

#include <benchmark/benchmark.h>

#include <QSize>

#include <random>
#include <vector>

using namespace Zorpa::DataStorage;
using Rect = Zorpa::Detail::RectT<int>;
using Point = Zorpa::Detail::PointT<int>;

namespace {

constexpr int kW = 6000, kH = 4000;

DataChannel NoiseChannel(int type = -1)
{
    DataChannel ch(QSize(kW, kH), type);
    std::vector<uint8_t> row(size_t(kW) * PixelFormat::ElementSize(type));
    std::mt19937 rng(1);
    for (uint8_t& b : row)
        b = uint8_t(rng());
    for (int y = 0; y < kH; ++y)
        setData(ch, Rect(0, y, kW, y + 1), row.data(), unsigned(row.size()));
    return ch;
}

void BM_FlipCopy(benchmark::State& state)
{
    const DataChannel src = NoiseChannel();
    DataChannel dst(QSize(kW, kH), -1);
    const Zorpa::FlipModes flags(int(state.range(0)));
    for (auto _ : state) {
        flipCopy(dst, src, src.bounds(), Point(0, 0), flags);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH);
}
BENCHMARK(BM_FlipCopy)->Arg(0)->Arg(1)->Arg(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FlipCopy8To16(benchmark::State& state)
{
    const DataChannel src = NoiseChannel();
    DataChannel dst(QSize(kW, kH), -2);
    for (auto _ : state) {
        flipCopy(dst, src, src.bounds(), Point(0, 0), Zorpa::FlipHorizontal);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH);
}
BENCHMARK(BM_FlipCopy8To16)->UseRealTime()->Unit(benchmark::kMillisecond);

// Content in the middle, background at the edges: the typical layer mask.
void BM_ContentBoundsMask(benchmark::State& state)
{
    DataChannel ch(QSize(kW, kH), -1);
    const uint8_t v = 255;
    fillRect(ch, Rect(1003, 777, 4901, 3333), &v);
    const uint8_t z = 0;
    fillRect(ch, Rect(2000, 1000, 3000, 2000), &z);
    for (auto _ : state)
        benchmark::DoNotOptimize(contentBounds(ch, ch.bounds()));
}
BENCHMARK(BM_ContentBoundsMask)->Unit(benchmark::kMicrosecond);

// Soft content: sparse noise over the middle, so the tiles along the
// content's edges hold varying data and must be scanned element by element.
void BM_ContentBoundsNoisy(benchmark::State& state)
{
    DataChannel ch(QSize(kW, kH), -1);
    std::vector<uint8_t> row(size_t(kW), 0);
    std::mt19937 rng(3);
    for (int y = 777; y < 3333; ++y) {
        for (int x = 1003; x < 4901; ++x)
            row[size_t(x)] = rng() % 50 == 0 ? uint8_t(1 + rng() % 255) : 0;
        setData(ch, Rect(0, y, kW, y + 1), row.data(), kW);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(contentBounds(ch, ch.bounds()));
}
BENCHMARK(BM_ContentBoundsNoisy)->Unit(benchmark::kMicrosecond);

void BM_PackBgraTiles(benchmark::State& state)
{
    const DataChannel b = NoiseChannel(), g = NoiseChannel(), r = NoiseChannel(), a = NoiseChannel();
    const PixelFormat f = PixelFormat::Bgra8();
    for (auto _ : state) {
        uint8_t* buf = threadScratchBuffer1(4096 * 4);
        for (int t = 0; t < b.tileCount(); ++t) {
            const DataChannel::TileReadOnly cur[4] = {{&b, t}, {&g, t}, {&r, t}, {&a, t}};
            packPixelRow(buf, cur, f, 0, 4096);
            benchmark::DoNotOptimize(buf);
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}
BENCHMARK(BM_PackBgraTiles)->Unit(benchmark::kMillisecond);

// A pending region built from scattered dirty tiles, then snapped, clipped
// and partly subtracted: what a pyramid does per update.
void BM_RectListDirtyTiles(benchmark::State& state)
{
    std::mt19937 rng(5);
    std::vector<Rect> dirty;
    for (int i = 0; i < int(state.range(0)); ++i) {
        const int x = int(rng() % kW), y = int(rng() % kH);
        dirty.push_back(Rect(x, y, x + 1 + int(rng() % 300), y + 1 + int(rng() % 300)));
    }
    for (auto _ : state) {
        RectList l;
        for (const Rect& r : dirty)
            l.Add(r);
        l.AlignToGrid(64, false);
        l.Intersect(Rect(0, 0, kW, kH));
        l.SubtractRect(Rect(1000, 1000, 3000, 3000));
        benchmark::DoNotOptimize(l.Area());
    }
}
BENCHMARK(BM_RectListDirtyTiles)->Arg(16)->Arg(256)->Unit(benchmark::kMicrosecond);

} // namespace
