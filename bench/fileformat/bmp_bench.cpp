// The BMP reader and writer on a 3000 x 2000 photo-like image in memory:
// loads of 24-bit (bottom-up and top-down), 32-bit with alpha and 8-bit
// palette files through the format object, and 24-bit and 32-bit saves.
// Throughput counts the file's pixel bytes.
#include "datastorage/PlaneTransfer.h"
#include "document/MetaData.h"
#include "fileformat/bmp/FileFormatBMP.h"
#include "fileformat/bmp/FileSaveOptionsBMP.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelFormat;
using Zorpa::DataStorage::PixelPlane;

namespace {

constexpr int kW = 3000;
constexpr int kH = 2000;

// Stored rows of a bits-per-pixel file (8: indices into a 256-entry ramp).
QByteArray MakeBmp(int bits, bool topDown)
{
    const int bpp = bits / 8;
    // Rows are rounded up to a multiple of 4 bytes: 3000 pixels of 3 bytes give 9000, which
    // already fits, while 3001 pixels would give 9003 and be stored as 9004.
    const int stride = (kW * bpp + 3) & ~3;
    const int palette = bits == 8 ? 1024 : 0;
    const int header = bits == 32 ? 54 + 16 : 54; // 32 bits: bit fields with alpha
    // The zero fill matters: header fields not set below stay 0, which means no compression for 8
    // and 24 bits and a full 256-entry palette for 8 bits.
    QByteArray b(header + palette + stride * kH, '\0');
    // memcpy because many of the offsets, such as 2 and 10, are not aligned for the type. The
    // values go out in the machine's own byte order, so the header is right only on a
    // little-endian one.
    auto put32 = [&](int at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); };
    auto put16 = [&](int at, uint16_t v) { std::memcpy(b.data() + at, &v, 2); };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, uint32_t(b.size()));
    put32(10, uint32_t(header + palette));
    // The info header is 56 bytes with the four masks and 40 without; with the 14-byte file header
    // that gives the 70 and 54 bytes counted in header.
    put32(14, bits == 32 ? 56 : 40);
    put32(18, kW);
    // A negative height marks rows stored from the top. The pixel loop fills stored rows the same
    // way in both cases, so the two files differ only in this field and show mirrored pictures.
    put32(22, uint32_t(topDown ? -kH : kH));
    put16(26, 1);
    put16(28, uint16_t(bits));
    if (bits == 32) {
        put32(30, 3);
        put32(54, 0x00FF0000);
        put32(58, 0x0000FF00);
        put32(62, 0x000000FF);
        put32(66, 0xFF000000);
    }
    for (int i = 0; i < palette / 4; ++i)
        put32(header + 4 * i, uint32_t(i * 0x010101));
    auto* p = reinterpret_cast<uint8_t*>(b.data()) + header + palette;
    uint32_t state = 99;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW * bpp; ++x) {
            // The unsigned multiplication wraps by design and the start value is fixed, so each
            // call yields the same grain.
            state = state * 1664525u + 1013904223u;
            const double v = 0.5 + 0.35 * std::sin(x * 0.004 + y * 0.011) * std::cos(y * 0.006 - x * 0.003);
            // The waves span about 38 to 216 and the top three bits of state add -4 to 3, so
            // values stay within 34 to 219. In 32-bit files the alpha byte follows the same
            // pattern, so pixels are partly transparent.
            p[size_t(y) * stride + x] = uint8_t(std::clamp(int(v * 255) + int(state >> 29) - 4, 0, 255));
        }
    return b;
}

void Load(benchmark::State& state, int bits, bool topDown)
{
    const QByteArray file = MakeBmp(bits, topDown);
    FileFormatBMP format;
    for (auto _ : state) {
        // The copy shares the bytes of file and gives QBuffer the non-const array it needs.
        QByteArray copy = file;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        PixelPlane plane;
        ProfilePtr profile;
        MetaDataPtr meta(new Zorpa::Document::MetaData());
        if (!format.LoadPlane(&buffer, plane, profile, meta, nullptr, nullptr))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(plane.Width());
    }
    // The 64-bit cast comes first because the product outgrows 32 bits quickly: 120 loads of
    // 18,000,000 bytes are already 2,160,000,000.
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * (bits / 8));
}

void Save(benchmark::State& state, int depth)
{
    PixelPlane plane;
    {
        QByteArray file = MakeBmp(depth, false);
        QBuffer buffer(&file);
        buffer.open(QIODevice::ReadOnly);
        ProfilePtr profile;
        MetaDataPtr meta(new Zorpa::Document::MetaData());
        FileFormatBMP loader;
        if (!loader.LoadPlane(&buffer, plane, profile, meta, nullptr, nullptr)) {
            state.SkipWithError("load failed");
            return;
        }
    }
    FileFormatBMP format;
    QByteArray out;
    out.reserve(kW * kH * 4 + 1024);
    for (auto _ : state) {
        // Options are made anew for each save, so creating them is part of the time. Alpha is
        // requested only for 32 bits.
        SaveOptionsPtr opts =
            format.CreateSaveOptions(kModelRGB, kType8, plane.Size(), depth == 32 ? kFeatureAlpha : 0, 0, "Bench");
        auto* bmp = dynamic_cast<FileSaveOptionsBMP*>(opts.get());
        bmp->BitDepth = depth;
        bmp->Compress = false;
        bmp->Flipped = false;
        bmp->Plane = plane;
        out.clear();
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        // The options hold a plain pointer, so the buffer has to stay open and alive until Save
        // returns.
        bmp->OutputDevice = &buffer;
        if (!format.Save(opts, nullptr))
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * (depth / 8));
}

void BM_BmpLoad24(benchmark::State& s) { Load(s, 24, false); }
void BM_BmpLoad24TopDown(benchmark::State& s) { Load(s, 24, true); }
void BM_BmpLoad32Alpha(benchmark::State& s) { Load(s, 32, false); }
void BM_BmpLoad8Palette(benchmark::State& s) { Load(s, 8, false); }
void BM_BmpSave24(benchmark::State& s) { Save(s, 24); }
void BM_BmpSave32(benchmark::State& s) { Save(s, 32); }

} // namespace

// Wall time is used, since processor time would count just the calling thread and miss work done
// on others.
BENCHMARK(BM_BmpLoad24)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BmpLoad24TopDown)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BmpLoad32Alpha)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BmpLoad8Palette)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BmpSave24)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BmpSave32)->Unit(benchmark::kMillisecond)->UseRealTime();
