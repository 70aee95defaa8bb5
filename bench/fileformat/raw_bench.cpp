// The camera RAW development on a generated 6000 x 4000 (24 MP) 12-bit RGGB
// DNG held in memory: LibRaw's open and unpack, the Bayer reader, each stage
// of our pipeline on its own (linearise, white balance, demosaic, highlight
// compression, camera to ProPhoto, tone curve, ProPhoto to sRGB, gamma) and
// the whole LoadPlane. Throughput counts megapixels (items per second).
#include "datastorage/PixelPlane.h"
#include "document/MetaData.h"
#include "fileformat/raw/CameraSensor.h"
#include "fileformat/raw/FileFormatLibRaw.h"
#include "fileformat/raw/RawCalibration.h"
#include "fileformat/raw/RawColorPasses.h"
#include "fileformat/raw/RawDemosaic.h"
#include "fileformat/raw/RawReaders.h"
#include "fileformat/raw/RawStages.h"

#include <libraw/libraw.h>

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelPlane;

namespace {

// Both sides are even, so the picture holds whole 2 x 2 mosaic cells. At two bytes a sample the
// strip takes 6000 * 4000 * 2 = 48,000,000 bytes, which still fits an int.
constexpr int kW = 6000;
constexpr int kH = 4000;

// A little-endian DNG: one uncompressed strip of 16-bit CFA samples with a
// smooth picture, sRGB-like colour matrix, black 256, white 4095.
QByteArray MakeDng()
{
    // One directory entry. count is the number of values, not of bytes: a single 16-bit value has
    // count 1 though its data is padded to four bytes.
    struct Entry
    {
        uint16_t tag, type;
        uint32_t count;
        QByteArray data;
    };
    auto u16 = [](std::initializer_list<uint16_t> v) {
        QByteArray b;
        for (uint16_t x : v)
            b.append(reinterpret_cast<const char*>(&x), 2);
        return b;
    };
    auto u32 = [](uint32_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    // Signed fractions over a fixed denominator of 10000, numerator first: 32405 stands for
    // 3.2405.
    auto srat = [](std::initializer_list<int32_t> v) {
        QByteArray b;
        for (int32_t x : v) {
            const int32_t d = 10000;
            b.append(reinterpret_cast<const char*>(&x), 4).append(reinterpret_cast<const char*>(&d), 4);
        }
        return b;
    };
    // The explicit lengths keep the closing NUL, and the counts 10 and 13 in the entries below
    // must match them.
    const QByteArray make("Synthetic\0", 10), model("Bench Mosaic\0", 13);
    // TIFF wants the entries of a directory in ascending tag order, so a new one has to go in at
    // its place.
    std::vector<Entry> e = {
        {254, 4, 1, u32(0)},
        {256, 4, 1, u32(kW)},
        {257, 4, 1, u32(kH)},
        {258, 3, 1, u16({16, 0})},
        {259, 3, 1, u16({1, 0})},
        {262, 3, 1, u16({32803, 0})},
        {271, 2, 10, make},
        {272, 2, 13, model},
        {273, 4, 1, u32(0)},
        {277, 3, 1, u16({1, 0})},
        {278, 4, 1, u32(kH)},
        {279, 4, 1, u32(uint32_t(kW) * kH * 2)},
        {284, 3, 1, u16({1, 0})},
        {33421, 3, 2, u16({2, 2})},
        {33422, 1, 4, QByteArray("\0\1\1\2", 4)},
        {50706, 1, 4, QByteArray("\1\4\0\0", 4)},
        {50714, 3, 1, u16({256, 0})},
        {50717, 3, 1, u16({4095, 0})},
        {50721, 10, 9, srat({32405, -15371, -4985, -9693, 18760, 416, 556, -2040, 10572})},
        {50778, 3, 1, u16({21, 0})},
    };
    // An entry count of 2 bytes, 12 bytes an entry and a 4-byte link to the next directory: 20
    // entries give 246 bytes. After the 8-byte header, the long values therefore start at 254.
    const uint32_t ifdSize = 2 + 12 * uint32_t(e.size()) + 4;
    QByteArray extra;
    const uint32_t extraAt = 8 + ifdSize;
    QByteArray ifd = u16({uint16_t(e.size())});
    uint32_t stripFix = 0;
    for (Entry& x : e) {
        ifd += u16({x.tag, x.type}) + u32(x.count);
        // The strip's offset isn't known yet, so the place of its value field is kept for later.
        // Tag, type and count are already in ifd, so the field begins exactly at 8 + ifd.size().
        if (x.tag == 273)
            stripFix = uint32_t(8 + ifd.size());
        // Values of up to four bytes sit in the entry itself, padded at the end; longer ones go to
        // extra and the entry holds their file offset. The pad byte keeps offsets even: the
        // 13-byte model at 264 is followed by the matrix at 278, not 277.
        if (x.data.size() > 4) {
            ifd += u32(extraAt + uint32_t(extra.size()));
            extra += x.data;
            if (extra.size() % 2)
                extra += '\0';
        } else {
            ifd += x.data.leftJustified(4, '\0');
        }
    }
    ifd += u32(0);
    QByteArray file = QByteArray("II*\0", 4) + u32(8) + ifd + extra;
    const uint32_t dataAt = uint32_t(file.size());
    // The samples follow everything written so far, at 254 + 96 = 350, and that offset now
    // replaces the zero in the strip entry.
    std::memcpy(file.data() + stripFix, &dataAt, 4);
    file.resize(int(dataAt) + kW * kH * 2);
    uint16_t* px = reinterpret_cast<uint16_t*>(file.data() + dataAt);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // c is the sample's place in its 2 x 2 cell, 0 to 3, and shifts the sine so that the
            // four places differ. v stays within 0.15 to 0.85, so samples run from about 706 to
            // 2806, clear of both black and white.
            const int c = (y % 2) * 2 + (x % 2);
            const double v = 0.5 + 0.35 * std::sin(x / 90.0 + c) * std::cos(y / 70.0);
            px[size_t(y) * kW + size_t(x)] = uint16_t(256 + int(v * 3000));
        }
    return file;
}

const QByteArray& Dng()
{
    static const QByteArray d = MakeDng();
    return d;
}

// A LibRaw object with the DNG opened and unpacked. LibRaw reads from the caller's buffer, which
// must outlive it; the static behind Dng() does.
struct Opened
{
    std::unique_ptr<LibRaw> p{new LibRaw(0)};
    Opened()
    {
        QByteArray& bytes = const_cast<QByteArray&>(Dng());
        p->open_buffer(bytes.data(), size_t(bytes.size()));
        p->unpack();
    }
    ~Opened() { p->recycle(); }
};

// The mosaic plane after the reader, linearised and white-balanced: the
// demosaic's input.
struct Prepared
{
    CameraSensor sensor;
    PixelPlane plane;
    Prepared()
    {
        // The LibRaw object lives just as long as this constructor; sensor and plane are what
        // stays. The steps build on each other: the linearisation table is made before
        // LinearizePlane, and WhiteBalance is read after ComputeShotTemperatures.
        Opened o;
        FillCameraSensor(sensor, *o.p);
        ReadBayerImage(sensor, plane, *o.p);
        FillCameraSensorWithExtendedData(sensor, *o.p);
        BuildLinearisationTable(sensor);
        FillToneTable(sensor);
        LinearizePlane(sensor, plane, nullptr);
        ComputeShotTemperatures(sensor);
        ApplyWhiteBalance(plane, sensor.WhiteBalance);
    }
};

Prepared& Mosaic()
{
    // Built on the first call and then shared, so callers that change the plane work on a copy.
    static Prepared p;
    return p;
}

void Items(benchmark::State& state) { state.SetItemsProcessed(int64_t(state.iterations()) * kW * kH); }

void BM_RawUnpack(benchmark::State& state)
{
    // The time covers opening, unpacking and also the recycle in the destructor, once per
    // iteration.
    for (auto _ : state) {
        Opened o;
        benchmark::DoNotOptimize(o.p->imgdata.rawdata.raw_image);
    }
    Items(state);
}

void BM_RawReadImage(benchmark::State& state)
{
    // Opened once outside the loop, so that just the sensor fill and the Bayer reader are timed.
    Opened o;
    for (auto _ : state) {
        CameraSensor s;
        FillCameraSensor(s, *o.p);
        PixelPlane plane;
        ReadBayerImage(s, plane, *o.p);
    }
    Items(state);
}

void BM_RawLinearize(benchmark::State& state)
{
    Opened o;
    CameraSensor s;
    FillCameraSensor(s, *o.p);
    PixelPlane mosaic;
    ReadBayerImage(s, mosaic, *o.p);
    BuildLinearisationTable(s);
    for (auto _ : state) {
        // Linearising works in place, so each iteration starts again from the unlinearised mosaic.
        // Making this plane counts towards the time.
        PixelPlane plane(mosaic);
        LinearizePlane(s, plane, nullptr);
    }
    Items(state);
}

void BM_RawWhiteBalance(benchmark::State& state)
{
    PixelPlane plane(Mosaic().plane);
    for (auto _ : state)
        ApplyWhiteBalance(plane, Mosaic().sensor.WhiteBalance);
    Items(state);
}

void BM_RawDemosaicBayer(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // The demosaic replaces the mosaic in its plane, so each iteration needs a new one. It is
        // made while the clock stands, as is Mosaic() itself if this is its first use.
        PixelPlane plane(Mosaic().plane);
        state.ResumeTiming();
        DeMosaicBayerImage(plane, Mosaic().sensor.Pattern, nullptr);
    }
    Items(state);
}

// The colour stages on the demosaiced plane.
PixelPlane& Demosaiced()
{
    // The white balance is applied for the demosaic and taken out again after it, so the colour
    // stages start from unbalanced camera values.
    static PixelPlane p = [] {
        PixelPlane plane(Mosaic().plane);
        DeMosaicBayerImage(plane, Mosaic().sensor.Pattern, nullptr);
        RemoveWhiteBalance(plane, Mosaic().sensor.WhiteBalance);
        return plane;
    }();
    return p;
}

// Runs stage on a new copy of the demosaiced plane in each iteration, with the copying off the
// clock. The plane's destruction at the end of the body is still timed.
template <class Stage>
void ColourStage(benchmark::State& state, Stage stage)
{
    for (auto _ : state) {
        state.PauseTiming();
        PixelPlane plane(Demosaiced());
        state.ResumeTiming();
        stage(plane);
    }
    Items(state);
}

void BM_RawCompressHighlights(benchmark::State& state)
{
    ColourStage(state, [](PixelPlane& p) { CompressHighlights(Mosaic().sensor, p, nullptr); });
}
void BM_RawCameraToProPhoto(benchmark::State& state)
{
    ColourStage(state, [](PixelPlane& p) { CameraToProPhoto(Mosaic().sensor, p, nullptr); });
}
void BM_RawToneCurve(benchmark::State& state)
{
    // ToneTable was filled by FillToneTable while Mosaic() was built.
    ColourStage(state, [](PixelPlane& p) { ApplyToneCurve(p, Mosaic().sensor.ToneTable, nullptr); });
}
void BM_RawProPhotoToSRGB(benchmark::State& state)
{
    ColourStage(state, [](PixelPlane& p) { ProPhotoToSRGB(p, nullptr); });
}
void BM_RawGamma(benchmark::State& state)
{
    // On clamped sRGB values, as the pipeline gives it.
    static PixelPlane srgb = [] {
        PixelPlane plane(Demosaiced());
        ProPhotoToSRGB(plane, nullptr);
        return plane;
    }();
    // The loop of ColourStage written out, because it starts from srgb and not from Demosaiced().
    for (auto _ : state) {
        state.PauseTiming();
        PixelPlane plane(srgb);
        state.ResumeTiming();
        ApplyGamma(plane, Zorpa::DataStorage::ColorSpace_sRGB::Get().GammaFunction(), nullptr);
    }
    Items(state);
}

void BM_RawLoadPlane(benchmark::State& state)
{
    for (auto _ : state) {
        // QBuffer wants a non-const array. The copy shares its bytes with Dng() under Qt's
        // implicit sharing, and reading doesn't detach it, so the 48 MB aren't duplicated here.
        QByteArray bytes = Dng();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        FileFormatLibRaw format;
        PixelPlane plane;
        ProfilePtr profile;
        MetaDataPtr meta;
        format.LoadPlane(&buffer, plane, profile, meta, nullptr, nullptr);
    }
    Items(state);
}

} // namespace

// Wall-clock time is used here and below, since CPU time would count the calling thread alone and
// miss work done on others.
BENCHMARK(BM_RawUnpack)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawReadImage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawLinearize)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawWhiteBalance)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawDemosaicBayer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawCompressHighlights)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawCameraToProPhoto)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawToneCurve)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawProPhotoToSRGB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawGamma)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawLoadPlane)->Unit(benchmark::kMillisecond)->UseRealTime();
