// Channel-level speed on the four channels of a 6000 x 4000 RGBA 8-bit
// image: copy-on-write copies, fills, buffer transfers and conversions.
// Compare the transfer figures with BM_MemcpyRgba6000x4000.
#include "datastorage/ConvertMemory.h"
#include "datastorage/DataChannel.h"
#include "datastorage/Simd.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

using namespace Zorpa::DataStorage;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

// Measures whole-channel operations on a four-channel test image, then the element conversions
// beneath them on small buffers. The channel benchmarks take their input from MakeImage or a
// pattern buffer, prepared before the timed loop, and move whole planes with setData, getData or
// fillRect. The conversion benchmarks instead pin a SIMD level from their first argument and
// repeat one tile or row in place, so memory traffic stays small. Element types are the negative
// codes -1, -2 and -3, with sizes of 1, 2 and 4 bytes.
constexpr int kW = 6000, kH = 4000;
// 96,000,000 bytes: the four 8-bit channels together, which is one iteration's traffic in the
// transfer benchmarks.
const size_t kPlaneBytes = size_t(kW) * kH * 4;

// One buffer is refilled for each channel in turn, so this relies on setData being finished with
// the bytes when it returns.
std::vector<DataChannel> MakeImage()
{
    std::vector<DataChannel> chans;
    std::vector<uint8_t> buf(size_t(kW) * kH);
    for (int c = 0; c < 4; ++c) {
        // The sum wraps modulo 256. For channel 2 at x = 1, y = 1, i is 6001 and the sum is 42007
        // + 26 + 1 = 42034, stored as 50.
        for (size_t i = 0; i < buf.size(); ++i)
            buf[i] = uint8_t(i * 7 + size_t(c) * 13 + i / kW);
        chans.emplace_back(QSize(kW, kH), -1);
        setData(chans.back(), Rect(0, 0, kW, kH), buf.data(), kW);
    }
    return chans;
}

} // namespace

// Copy of all four channels and the first write into every tile of the copy
// (each tile copied once on write).
static void BM_ChannelCopyOnWrite(benchmark::State& state)
{
    const auto image = MakeImage();
    for (auto _ : state) {
        for (const DataChannel& ch : image) {
            DataChannel copy(ch);
            benchmark::DoNotOptimize(copy.tileAt(0));
        }
    }
    // Tiles in all four channels; the first one's count is enough because they share one size.
    state.counters["tiles"] = double(image[0].tileCount() * 4);
}
BENCHMARK(BM_ChannelCopyOnWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_ChannelCopyThenWriteAll(benchmark::State& state)
{
    const auto image = MakeImage();
    std::vector<uint8_t> buf(size_t(kW) * kH, 5);
    for (auto _ : state) {
        for (const DataChannel& ch : image) {
            // The copy is made and destroyed inside the timed loop, so both costs are included.
            // Only the copy is written, which leaves the source the same for each iteration.
            DataChannel copy(ch);
            setData(copy, Rect(0, 0, kW, kH), buf.data(), kW);
            benchmark::DoNotOptimize(copy.tileAt(0));
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPlaneBytes));
}
BENCHMARK(BM_ChannelCopyThenWriteAll)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_ChannelFillWhole(benchmark::State& state)
{
    auto image = MakeImage();
    uint8_t v = 0;
    for (auto _ : state) {
        // A new value each pass means no fill repeats the one before it; after 255 it wraps to 0.
        ++v;
        for (DataChannel& ch : image)
            fillRect(ch, Rect(0, 0, kW, kH), &v);
    }
}
BENCHMARK(BM_ChannelFillWhole)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_ChannelGetData(benchmark::State& state)
{
    const auto image = MakeImage();
    std::vector<uint8_t> buf(size_t(kW) * kH);
    for (auto _ : state)
        for (const DataChannel& ch : image) {
            getData(ch, Rect(0, 0, kW, kH), buf.data(), kW);
            benchmark::ClobberMemory();
        }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPlaneBytes));
}
BENCHMARK(BM_ChannelGetData)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_ChannelSetData(benchmark::State& state)
{
    // These channels live across iterations and are overwritten in place, unlike
    // BM_ChannelSetDataFresh, which builds new ones inside the loop.
    auto image = MakeImage();
    std::vector<uint8_t> buf(size_t(kW) * kH);
    for (size_t i = 0; i < buf.size(); ++i)
        buf[i] = uint8_t(i * 3);
    for (auto _ : state)
        for (DataChannel& ch : image)
            setData(ch, Rect(0, 0, kW, kH), buf.data(), kW);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPlaneBytes));
}
BENCHMARK(BM_ChannelSetData)->Unit(benchmark::kMillisecond)->UseRealTime();

// setData into fresh (blank, shared) channels: every tile is made private.
static void BM_ChannelSetDataFresh(benchmark::State& state)
{
    std::vector<uint8_t> buf(size_t(kW) * kH);
    for (size_t i = 0; i < buf.size(); ++i)
        buf[i] = uint8_t(i * 3);
    for (auto _ : state) {
        for (int c = 0; c < 4; ++c) {
            DataChannel ch(QSize(kW, kH), -1);
            setData(ch, Rect(0, 0, kW, kH), buf.data(), kW);
            benchmark::DoNotOptimize(ch.tileAt(0));
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPlaneBytes));
}
BENCHMARK(BM_ChannelSetDataFresh)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_ConvertedCopy8To16(benchmark::State& state)
{
    const auto image = MakeImage();
    for (auto _ : state) {
        // Converts channel 0 alone, so the time is for one plane and not for the whole image.
        DataChannel wide(image[0], -2);
        benchmark::DoNotOptimize(wide.tileAt(0));
    }
}
BENCHMARK(BM_ConvertedCopy8To16)->Unit(benchmark::kMillisecond)->UseRealTime();

// One tile's worth of each fast conversion pair at a SIMD level: argument 0
// the scalar rules, 2 the SSE4.1 kernels, 3 the AVX2 kernels (clamped to
// what the processor offers).
template <int Dst, int Src>
static void BM_ConvertTile(benchmark::State& state)
{
    // Must be a named local: a temporary would be destroyed at the end of this statement, before
    // the loop runs.
    ScopedSimdLevel level(int(state.range(0)));
    std::vector<uint8_t> src(4096 * 8, 77), dst(4096 * 8);
    for (auto _ : state) {
        convertMemory(dst.data(), src.data(), Dst, Src, 4096);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 4096);
}
// The destination type comes first: <-2, -1> widens 8-bit elements to 16-bit ones.
BENCHMARK_TEMPLATE(BM_ConvertTile, -2, -1)->Arg(0)->Arg(2)->Arg(3);
BENCHMARK_TEMPLATE(BM_ConvertTile, -1, -2)->Arg(0)->Arg(2)->Arg(3);
BENCHMARK_TEMPLATE(BM_ConvertTile, -3, -1)->Arg(0)->Arg(2)->Arg(3);
BENCHMARK_TEMPLATE(BM_ConvertTile, -3, -2)->Arg(0)->Arg(2)->Arg(3);
BENCHMARK_TEMPLATE(BM_ConvertTile, -1, -3)->Arg(0)->Arg(2)->Arg(3);
BENCHMARK_TEMPLATE(BM_ConvertTile, -2, -3)->Arg(0)->Arg(2)->Arg(3);

// A tile row of four channels into float RGBA pixels and back (the work
// buffers of the float effects), scalar and AVX2.
template <int Dst, int Src>
static void BM_ConvertPixelsRow(benchmark::State& state)
{
    ScopedSimdLevel level(int(state.range(0)));
    const bool toPixels = Dst == -3;
    // Both buffers hold 64 pixels of four 4-byte samples, 1024 bytes, which is room for the widest
    // type on either side.
    std::vector<uint8_t> runs(4 * 64 * 4, 77), pixels(64 * 4 * 4, 0);
    const void* src[4];
    void* dst[4];
    int srcSteps[4], rowSteps[4] = {0, 0, 0, 0};
    const int ses = Src == -1 ? 1 : Src == -2 ? 2 : 4;
    // Both pointer sets address the same runs, 256 bytes apart, since an instantiation converts in
    // one direction only.
    for (int k = 0; k < 4; ++k) {
        src[k] = runs.data() + k * 64 * 4;
        dst[k] = runs.data() + k * 64 * 4;
        srcSteps[k] = ses;
    }
    for (auto _ : state) {
        // The pixel step of 16 is four floats. Row steps can be 0 because the height is 1.
        if (toPixels)
            convertToPixels(pixels.data(), Dst, 16, 0, src, srcSteps, rowSteps, Src, 4, 64, 1);
        else
            convertFromPixels(dst, Dst, 0, pixels.data(), Src, 16, 0, 4, 64, 1);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 64);
}
BENCHMARK_TEMPLATE(BM_ConvertPixelsRow, -3, -1)->Arg(0)->Arg(3);
BENCHMARK_TEMPLATE(BM_ConvertPixelsRow, -1, -3)->Arg(0)->Arg(3);

// A 64 x 64 tile of three or four channels out of interleaved pixels and
// into them (the plane transfers of decoded rows and work buffers), at the
// scalar level (arg 0, the per-channel path these pairs took before their
// AVX2 kernels) and at AVX2 (arg 3):
//   bench_datastorage --benchmark_filter=ConvertPixelsTile
template <int ChannelType, int PixelType, int Channels, bool ToPixels>
static void BM_ConvertPixelsTile(benchmark::State& state)
{
    ScopedSimdLevel level(int(state.range(0)));
    const int ces = ChannelType == -1 ? 1 : ChannelType == -2 ? 2 : 4;
    const int pes = PixelType == -1 ? 1 : PixelType == -2 ? 2 : 4;
    std::vector<uint8_t> channels(static_cast<size_t>(Channels * 4096 * ces), 0);
    std::vector<uint8_t> pixels(static_cast<size_t>(4096 * Channels * pes), 0);
    std::mt19937 rng(3);
    for (auto& b : channels)
        b = uint8_t(rng());
    // Random bytes read as floats could be NaN, infinite or huge, so float samples are drawn from
    // 0 to 1.199 in steps of 0.001. Those above 1 exercise the clamping range.
    if (PixelType == -3)
        for (size_t i = 0; i < pixels.size(); i += 4) {
            const float f = float(rng() % 1200) / 1000.0f; // 0 .. 1.2
            // The storage is a byte vector, so the float is copied in and not written through a
            // cast pointer.
            std::memcpy(&pixels[i], &f, 4);
        }
    else
        for (auto& b : pixels)
            b = uint8_t(rng());
    const void* src[Channels];
    void* dst[Channels];
    int steps[Channels], rowSteps[Channels];
    for (int k = 0; k < Channels; ++k) {
        // Channels lie one after another without gaps: with 1-byte elements, channel 2 starts at
        // byte 8192.
        src[k] = dst[k] = channels.data() + size_t(k) * 4096 * size_t(ces);
        steps[k] = ces;
        rowSteps[k] = 64 * ces;
    }
    for (auto _ : state) {
        // Pixels are tightly interleaved: four 16-bit channels give a pixel step of 8 bytes and a
        // row step of 512.
        if (ToPixels)
            convertToPixels(pixels.data(), PixelType, Channels * pes, 64 * Channels * pes, src, steps, rowSteps,
                            ChannelType, Channels, 64, 64);
        else
            convertFromPixels(dst, ChannelType, 64 * ces, pixels.data(), PixelType, Channels * pes, 64 * Channels * pes,
                              Channels, 64, 64);
        benchmark::ClobberMemory();
    }
    // Items are pixels whatever the channel count, so a four-channel item stands for more samples
    // than a three-channel one.
    state.SetItemsProcessed(int64_t(state.iterations()) * 4096);
}
// The channel type precedes the pixel type in both directions; the last argument false splits
// pixels into channels, true interleaves them.
BENCHMARK_TEMPLATE(BM_ConvertPixelsTile, -1, -1, 3, false)->Arg(0)->Arg(3);
BENCHMARK_TEMPLATE(BM_ConvertPixelsTile, -1, -1, 3, true)->Arg(0)->Arg(3);
BENCHMARK_TEMPLATE(BM_ConvertPixelsTile, -1, -2, 3, false)->Arg(0)->Arg(3);
BENCHMARK_TEMPLATE(BM_ConvertPixelsTile, -1, -2, 4, false)->Arg(0)->Arg(3);
BENCHMARK_TEMPLATE(BM_ConvertPixelsTile, -1, -3, 3, false)->Arg(0)->Arg(3);
BENCHMARK_TEMPLATE(BM_ConvertPixelsTile, -1, -1, 4, false)->Arg(0)->Arg(3);
