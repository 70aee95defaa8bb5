// The PNG codec core on a 2048 x 1024 photo-like image in memory: the row
// filter kernels (reconstruction and the writer's five candidates), and
// whole decodes and encodes through the format object (8-bit RGB and RGBA,
// 16-bit RGB, plain and interlaced). Throughput counts the plane's bytes.
#include "datastorage/PlaneTransfer.h"
#include "document/MetaData.h"
#include "fileformat/png/FileFormatPNG.h"
#include "fileformat/png/FileSaveOptionsPNG.h"
#include "fileformat/png/PngRowFilters.h"

#include <QBuffer>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelFormat;
using Zorpa::DataStorage::PixelPlane;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

constexpr int kW = 2048;
constexpr int kH = 1024;

PixelPlane Photo(bool alpha, bool sixteen)
{
    const uint32_t mask = Zorpa::DataStorage::kColorsRGB | (alpha ? Zorpa::DataStorage::kAlphaMask : 0u);
    const int type = sixteen ? -2 : -1;
    PixelPlane plane(mask, type, QSize(kW, kH));
    const PixelFormat format(mask, type);
    const int k = format.Count();
    const int maxv = sixteen ? 65535 : 255;
    std::vector<uint16_t> row16(size_t(kW) * size_t(k));
    std::vector<uint8_t> row8(size_t(kW) * size_t(k));
    uint32_t state = 12345;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x)
            for (int c = 0; c < k; ++c) {
                state = state * 1664525u + 1013904223u;
                const double v = 0.5 +
                                 0.3 * std::sin(x * 0.01 * (c + 1) + y * 0.013) * std::cos(y * 0.007 - x * 0.002) +
                                 ((state >> 26) - 32) / 2048.0;
                const int s = std::clamp(int(v * maxv), 0, maxv);
                row16[size_t(x) * size_t(k) + size_t(c)] = uint16_t(s);
                row8[size_t(x) * size_t(k) + size_t(c)] = uint8_t(s >> (sixteen ? 8 : 0));
            }
        Zorpa::DataStorage::setPlaneData(plane, Rect(0, y, kW, y + 1),
                                         sixteen ? static_cast<const void*>(row16.data()) : row8.data(), 0, format);
    }
    return plane;
}

QByteArray Encode(const PixelPlane& plane, bool alpha, bool sixteen, bool interlaced)
{
    FileFormatPNG format;
    SaveOptionsPtr options = format.CreateSaveOptions(kModelRGB, sixteen ? kType16 : kType8, plane.Size(),
                                                      (alpha ? kFeatureAlpha : 0) | kFeatureProfile, 0, "Bench");
    auto* o = static_cast<FileSaveOptionsPNG*>(options.get());
    o->Plane = plane;
    o->SetUsedAlpha(alpha);
    o->Interlaced = interlaced;
    o->BitDepth = sixteen ? 16 : 8;
    o->Compression = 6;
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    o->OutputDevice = &buffer;
    format.Save(options, nullptr);
    return out;
}

void BM_PngEncode(benchmark::State& state)
{
    const bool alpha = state.range(0), sixteen = state.range(1), interlaced = state.range(2);
    const PixelPlane plane = Photo(alpha, sixteen);
    size_t bytes = 0;
    for (auto _ : state) {
        const QByteArray out = Encode(plane, alpha, sixteen, interlaced);
        bytes = size_t(out.size());
        benchmark::DoNotOptimize(out.constData());
    }
    state.counters["ratio"] = double(bytes) / (double(kW) * kH * (alpha ? 4 : 3) * (sixteen ? 2 : 1));
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * (alpha ? 4 : 3) * (sixteen ? 2 : 1));
}

void BM_PngDecode(benchmark::State& state)
{
    const bool alpha = state.range(0), sixteen = state.range(1), interlaced = state.range(2);
    QByteArray file = Encode(Photo(alpha, sixteen), alpha, sixteen, interlaced);
    for (auto _ : state) {
        QBuffer buffer(&file);
        buffer.open(QIODevice::ReadOnly);
        FileFormatPNG format;
        PixelPlane plane;
        ProfilePtr profile;
        MetaDataPtr meta;
        if (!format.LoadPlane(&buffer, plane, profile, meta, nullptr, nullptr))
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(plane.Width());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * (alpha ? 4 : 3) * (sixteen ? 2 : 1));
}

// A file named by PNG_BENCH_FILE (e.g. a 6000 x 4000 photo kept outside
// the tree), loaded from memory through the format object.
void BM_PngDecodeFile(benchmark::State& state)
{
    const QString path = qEnvironmentVariable("PNG_BENCH_FILE");
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        state.SkipWithError("set PNG_BENCH_FILE to a PNG file");
        return;
    }
    QByteArray file = f.readAll();
    int64_t bytes = 0;
    for (auto _ : state) {
        QBuffer buffer(&file);
        buffer.open(QIODevice::ReadOnly);
        FileFormatPNG format;
        PixelPlane plane;
        ProfilePtr profile;
        MetaDataPtr meta;
        if (!format.LoadPlane(&buffer, plane, profile, meta, nullptr, nullptr))
            state.SkipWithError("decode failed");
        bytes = int64_t(plane.Width()) * plane.Height() * plane.ChannelCount();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}

void BM_PngUnfilter(benchmark::State& state)
{
    const int type = int(state.range(0)), distance = int(state.range(1));
    const size_t n = size_t(kW) * size_t(distance);
    std::vector<uint8_t> raw(n), prev(n), out(n);
    for (size_t i = 0; i < n; ++i) {
        raw[i] = uint8_t(i * 7 + 3);
        prev[i] = uint8_t(i * 13 + 1);
    }
    for (auto _ : state) {
        PngFilters::Unfilter(type, raw.data(), prev.data(), out.data(), n, distance);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(n));
}

void BM_PngFilterCandidates(benchmark::State& state)
{
    const int distance = int(state.range(0));
    const size_t n = size_t(kW) * size_t(distance);
    std::vector<uint8_t> row(n), prev(n), out(n);
    for (size_t i = 0; i < n; ++i) {
        row[i] = uint8_t(i * 7 + 3);
        prev[i] = uint8_t(i * 13 + 1);
    }
    uint32_t counts[256];
    for (auto _ : state) {
        float best = 1e9f;
        for (int t = 0; t < 5; ++t) {
            std::fill(counts, counts + 256, 0u);
            PngFilters::Filter(t, row.data(), prev.data(), out.data(), n, distance, counts);
            best = std::min(best, PngFilters::EntropyCost(counts, uint32_t(n + 1)));
        }
        benchmark::DoNotOptimize(best);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(n));
}

} // namespace

BENCHMARK(BM_PngEncode)
    ->ArgNames({"alpha", "16bit", "adam7"})
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({0, 1, 0})
    ->Args({0, 0, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngDecode)
    ->ArgNames({"alpha", "16bit", "adam7"})
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({0, 1, 0})
    ->Args({0, 0, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngDecodeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngUnfilter)
    ->ArgNames({"type", "bpp"})
    ->Args({1, 3})
    ->Args({2, 3})
    ->Args({3, 3})
    ->Args({4, 3})
    ->Args({4, 4})
    ->Args({4, 6});
BENCHMARK(BM_PngFilterCandidates)->ArgName("bpp")->Arg(3)->Arg(4);
