// The WebP format's own work around libwebp on a 1024 x 768 photo-like
// image: loading (container parsing, decoding, copying into the tiled plane,
// metadata) and saving (reading the plane, encoding, assembling with the
// metadata chunks), lossy at quality 80 and lossless, RGB and RGBA.
// Throughput is counted in pixels. 24 MP lossy pictures and a 6 MP
// lossless one are loaded through the format and decoded by libwebp alone
// into one RGB buffer (what the library's own tool does), the pair showing
// what the plane costs. Whole-process figures against the library's command-line
// tools come from hyperfine runs of imgprobe.
#include "core/SettingsMap.h"
#include "datastorage/PlaneTransfer.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/webp/FileFormatWebp.h"
#include "fileformat/webp/FileSaveOptionsWebp.h"

#include <QBuffer>

#include <benchmark/benchmark.h>
#include <webp/decode.h>
#include <webp/encode.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelPlane;

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;

// Both variants are filled from the same interleaved four-byte buffer, described to setPlaneData
// as RGBA. For the RGB plane the transfer has to drop the fourth byte, so kW * 4 stays the right
// row stride either way.
PixelPlane MakePlane(bool alpha)
{
    std::vector<uint8_t> px(size_t(kW) * kH * 4);
    uint32_t state = 12345;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // The product wraps modulo 2^32, which is defined for unsigned types. With the fixed
            // seed the same noise comes out in each run, and the top four bits give n from 0 to
            // 15.
            state = state * 1664525u + 1013904223u;
            const int n = int(state >> 28);
            uint8_t* p = &px[(size_t(y) * kW + x) * 4];
            // The amplitudes leave room for the noise: red peaks at 128 + 100 + 15 = 243 and
            // bottoms at 28, so the cast to a byte cannot wrap. Blue reaches (1023 + 767) / 8 + 15
            // = 238.
            p[0] = uint8_t(128 + 100 * std::sin(x * 0.01) + n);
            p[1] = uint8_t(128 + 90 * std::cos(y * 0.013) + n);
            p[2] = uint8_t((x + y) / 8 + n);
            // The ramp runs from 0 at the left through 127 at x = 512 to 254 at x = 1023, so no
            // column of the alpha picture is fully opaque.
            p[3] = alpha ? uint8_t((x * 255) / kW) : 255;
        }
    const DataStorage::PixelFormat rgba(uint32_t(kSetRGBAlpha), kType8);
    PixelPlane plane(DataStorage::PixelFormat(alpha ? uint32_t(kSetRGBAlpha) : uint32_t(kSetRGB), kType8),
                     QSize(kW, kH));
    DataStorage::setPlaneData(plane, Zorpa::Detail::RectT<int>(0, 0, kW, kH), px.data(), kW * 4, rgba);
    return plane;
}

// Encodes the plane into memory. It serves as the timed body of the save benchmark and as the
// preparation of the load benchmark, so a change of the options here alters both.
QByteArray Save(FileFormatWebp& format, const PixelPlane& plane, bool lossless)
{
    SaveOptionsPtr options = format.CreateSaveOptions(kModelRGB, kType8, plane.Size(), 0x1C, 0, QString());
    auto* o = static_cast<FileSaveOptionsWebp*>(options.get());
    o->Lossless = lossless;
    o->Quality = 80;
    o->Plane = plane;
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    o->OutputDevice = &buffer;
    // A failed save may have written some bytes already; clearing them lets the caller detect
    // failure by an empty array alone.
    if (!format.Save(options, nullptr))
        out.clear();
    return out;
}

// Arguments: lossless (0/1), alpha (0/1).
void BM_WebpSave(benchmark::State& state)
{
    SettingsMap store;
    // The store is a local of this function and is registered by address, so it has to be
    // unregistered before the function returns; the last statement does that.
    FileSaveOptionsBase::SetFallbackSettingsStore(&store);
    const PixelPlane plane = MakePlane(state.range(1) != 0);
    FileFormatWebp format;
    for (auto _ : state) {
        // The timing takes in the creation of the options and the growth of the memory buffer as
        // well as the encoding.
        const QByteArray bytes = Save(format, plane, state.range(0) != 0);
        if (bytes.isEmpty())
            state.SkipWithError("save failed");
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
    FileSaveOptionsBase::SetFallbackSettingsStore(nullptr);
}
BENCHMARK(BM_WebpSave)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_WebpLoad(benchmark::State& state)
{
    SettingsMap store;
    FileSaveOptionsBase::SetFallbackSettingsStore(&store);
    FileFormatWebp format;
    // The file is encoded once, ahead of the timed loop. The array is not const because QBuffer
    // takes a pointer to a modifiable one.
    QByteArray bytes = Save(format, MakePlane(state.range(1) != 0), state.range(0) != 0);
    for (auto _ : state) {
        // Buffer, plane, profile and metadata are new in each pass, so a load starts at position 0
        // and finds nothing left from the pass before.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        PixelPlane plane;
        ProfilePtr profile;
        MetaData::ptr_t meta(new MetaData());
        if (!format.LoadPlane(&buffer, plane, profile, meta, nullptr, nullptr))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(plane.Width());
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
    FileSaveOptionsBase::SetFallbackSettingsStore(nullptr);
}
BENCHMARK(BM_WebpLoad)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);

// Kind 0 and 1: 6000 x 4000, lossy at quality 80, no alpha; made once.
// Kind 0 gives a smooth picture of under 1 bit a pixel, 1 a photo-like
// grainy one. Kind 2: a grainy picture of 3000 x 2000, lossless.
int LargeWidth(int kind) { return kind == 2 ? 3000 : 6000; }
// LargeLossy repeats these sizes when it makes the pictures. Change both places together, or the
// pixel rate would be counted for a picture of another size.
int LargeHeight(int kind) { return kind == 2 ? 2000 : 4000; }

// Makes each picture at its first request and keeps it in a static array, so the format's
// benchmark and the library's decode the very same bytes. The returned reference stays valid
// between calls.
const QByteArray& LargeLossy(int kind)
{
    static QByteArray made[3];
    QByteArray& bytes = made[std::clamp(kind, 0, 2)];
    const int grain = kind != 0;
    const bool lossless = kind == 2;
    // An empty entry means "not made yet". If the encoder returns 0 the entry stays empty, and the
    // next call tries again.
    if (bytes.isEmpty())
        bytes = [grain, lossless] {
            const int w = lossless ? 3000 : 6000, h = lossless ? 2000 : 4000;
            std::vector<uint8_t> px(size_t(w) * h * 3);
            uint32_t state = 777;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    state = state * 1664525u + 1013904223u;
                    // A shift by 26 leaves six bits, grain of 0 to 63; a shift by 29 leaves three
                    // bits, 0 to 7. The strongest red is then 120 + 70 + 63 = 253, still within a
                    // byte.
                    const int n = int(state >> (grain ? 26 : 29));
                    uint8_t* p = &px[(size_t(y) * w + x) * 3];
                    p[0] = uint8_t(120 + 70 * std::sin(x * 0.003 + y * 0.001) + n);
                    p[1] = uint8_t(120 + 70 * std::cos(y * 0.004) + n);
                    p[2] = uint8_t((x + 2 * y) / 96 + n);
                }
            uint8_t* out = nullptr;
            const size_t size = lossless ? WebPEncodeLosslessRGB(px.data(), w, h, w * 3, &out)
                                         : WebPEncodeRGB(px.data(), w, h, w * 3, 80.f, &out);
            QByteArray result(reinterpret_cast<const char*>(out), int(size));
            // The encoder allocated this memory, so it goes back through WebPFree, after
            // QByteArray has made its own copy.
            WebPFree(out);
            return result;
        }();
    return bytes;
}

void BM_WebpLoadLarge(benchmark::State& state)
{
    FileFormatWebp format;
    QByteArray bytes = LargeLossy(int(state.range(0)));
    for (auto _ : state) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        PixelPlane plane;
        ProfilePtr profile;
        MetaData::ptr_t meta(new MetaData());
        if (!format.LoadPlane(&buffer, plane, profile, meta, nullptr, nullptr))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(plane.Width());
    }
    // With this counter the bits per pixel can be worked out: 2,400,000 bytes for 24,000,000
    // pixels would be 0.8.
    state.counters["file_bytes"] = double(bytes.size());
    // The 64-bit iteration count stands first, so the whole product is computed in 64 bits; 100
    // passes over 24,000,000 pixels would already exceed an int.
    state.SetItemsProcessed(state.iterations() * LargeWidth(int(state.range(0))) * LargeHeight(int(state.range(0))));
}
BENCHMARK(BM_WebpLoadLarge)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WebpLibraryDecodeLarge(benchmark::State& state)
{
    const QByteArray& bytes = LargeLossy(int(state.range(0)));
    for (auto _ : state) {
        int w = 0, h = 0;
        // The library allocates the RGB buffer on each call, so its allocation and release are
        // part of the measured time.
        uint8_t* rgb = WebPDecodeRGB(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()), &w, &h);
        if (!rgb)
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(rgb);
        WebPFree(rgb);
    }
    state.SetItemsProcessed(state.iterations() * LargeWidth(int(state.range(0))) * LargeHeight(int(state.range(0))));
}
// Takes the same kinds as BM_WebpLoadLarge, so that the rows pair up. Real time is measured in
// both, so work done on other threads counts by its elapsed time.
BENCHMARK(BM_WebpLibraryDecodeLarge)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
