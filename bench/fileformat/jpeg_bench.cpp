// The JPEG codec core on a 3000 x 2000 photo-like RGB image in memory (and a
// smooth 6000 x 4000 one for decoding, see BM_JpegDecodeSmooth24), each
// beside libjpeg used bare (the loop its own tools run: one reused row
// buffer, no plane): decode into a plane against a bare decode, encode of a
// plane at quality 90 (4:4:4, optimised tables, no metadata) against a bare
// encode with the same parameters, and a reduced decode at 1/8.
// Throughput counts the image's RGB bytes.
#include "core/JobsPool.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Simd.h"
#include "fileformat/jpeg/FileFormatJpeg.h"
#include "fileformat/jpeg/FileSaveOptionsJpeg.h"
#include "fileformat/jpeg/JpegCodeCounts.h"
#include "fileformat/jpeg/JpegFileStruct.h"
#include "fileformat/io/PlaneBands.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>
#include <atomic>
#include <thread>

#include <jpeglib.h>

using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelPlane;

namespace {

constexpr int kW = 3000;
constexpr int kH = 2000;

const std::vector<uint8_t>& Pixels()
{
    static const std::vector<uint8_t> px = [] {
        std::vector<uint8_t> p(size_t(kW) * kH * 3);
        uint32_t noise = 12345;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                for (int c = 0; c < 3; ++c) {
                    noise = noise * 1664525u + 1013904223u;
                    const double v =
                        128 + 90 * std::sin(x * 0.004 + c) * std::cos(y * 0.003 - c) + int(noise >> 28) - 8;
                    p[(size_t(y) * kW + x) * 3 + c] = uint8_t(std::clamp(int(v), 0, 255));
                }
        return p;
    }();
    return px;
}

PixelPlane SourcePlane()
{
    PixelPlane plane(Zorpa::DataStorage::kColorsRGB, Zorpa::DataStorage::kChannelU8, QSize(kW, kH));
    static const int ids[] = {2, 3, 4};
    const std::vector<uint8_t>& px = Pixels();
    for (int y = 0; y < kH; y += 64)
        BandToPlane(plane, ids, 3, y, std::min(64, kH - y), px.data() + size_t(y) * kW * 3, size_t(kW) * 3);
    return plane;
}

// libjpeg's encode at quality 90 of a w x h RGB picture whose rows fill()
// writes: 4:4:4 with optimised tables as the save writes (fullChroma), or
// libjpeg's defaults with the luma sampled lumaH x lumaV (2 x 2: 4:2:0,
// 2 x 1: 4:2:2, 1 x 1: 4:4:4), or gray (the luma alone).
QByteArray EncodeRows(int w, int h, bool fullChroma, const std::function<void(int, uint8_t*)>& fill, int lumaH = 2,
                      int lumaV = 2, bool gray = false)
{
    std::vector<uint8_t> row(size_t(w) * 3);
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = JDIMENSION(w);
    c.image_height = JDIMENSION(h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    if (fullChroma)
        c.optimize_coding = TRUE;
    jpeg_set_quality(&c, 90, TRUE);
    if (gray) {
        jpeg_set_colorspace(&c, JCS_GRAYSCALE);
    } else if (fullChroma) {
        c.comp_info[0].h_samp_factor = c.comp_info[0].v_samp_factor = 1;
    } else {
        c.comp_info[0].h_samp_factor = lumaH;
        c.comp_info[0].v_samp_factor = lumaV;
    }
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        fill(int(c.next_scanline), row.data());
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    QByteArray bytes(reinterpret_cast<const char*>(out), int(size));
    std::free(out);
    return bytes;
}

// The bare libjpeg encode of the top left w x h of the pixels.
QByteArray BareEncode(int w = kW, int h = kH, bool fullChroma = true)
{
    const std::vector<uint8_t>& px = Pixels();
    return EncodeRows(w, h, fullChroma,
                      [&](int y, uint8_t* row) { std::memcpy(row, px.data() + size_t(y) * kW * 3, size_t(w) * 3); });
}

const QByteArray& Encoded()
{
    static const QByteArray bytes = BareEncode();
    return bytes;
}

// A bare libjpeg decompressor over bytes, its header read.
void ReadBareHeader(jpeg_decompress_struct& d, jpeg_error_mgr& err, const QByteArray& bytes)
{
    d.err = jpeg_std_error(&err);
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
    jpeg_read_header(&d, TRUE);
}

// libjpeg alone: the whole picture decoded a row at a time into row.
// One whole read of the JPEG bytes into a plane, as a load does (markers
// kept); returns the plane's width.
int DecodeToPlane(QByteArray& bytes, int denominator)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    JpegFileStruct s(&buffer, 0);
    s.SaveMarkers(true, true);
    PixelPlane plane;
    s.ReadScanlines(plane, denominator, true, 1, nullptr);
    return plane.Width();
}

void BareDecode(const QByteArray& bytes, std::vector<uint8_t>& row)
{
    jpeg_decompress_struct d;
    jpeg_error_mgr err;
    ReadBareHeader(d, err, bytes);
    jpeg_start_decompress(&d);
    while (d.output_scanline < d.output_height) {
        JSAMPROW r = row.data();
        jpeg_read_scanlines(&d, &r, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    benchmark::DoNotOptimize(row.data());
}

void BM_JpegDecodeBare(benchmark::State& state)
{
    const QByteArray& bytes = Encoded();
    std::vector<uint8_t> row(size_t(kW) * 3);
    for (auto _ : state) {
        BareDecode(bytes, row);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 3);
}
BENCHMARK(BM_JpegDecodeBare)->Unit(benchmark::kMillisecond);

void BM_JpegDecodeToPlane(benchmark::State& state)
{
    QByteArray bytes = Encoded();
    const int denominator = int(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(DecodeToPlane(bytes, denominator));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 3);
}
BENCHMARK(BM_JpegDecodeToPlane)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

// A 1920 x 1080 crop of the pixels at quality 90 with 4:2:0 chroma (the
// whole-process benchmark's kind of file), decoded into a plane on each road
// of the reader: range(0) 0 moves the bands and commits their tiles on the
// job pool (what larger pictures get), 1 does everything on the calling
// thread (what pictures up to JpegFileStruct::kPoolFromPixels get), beside a
// bare decode (range(0) 2). In one process the pool's threads are up and
// freed tiles come back: the roads' costs without process start or fresh
// memory.
const QByteArray& Encoded1080()
{
    static const QByteArray bytes = BareEncode(1920, 1080, false);
    return bytes;
}

void BM_JpegDecode1080Roads(benchmark::State& state)
{
    QByteArray bytes = Encoded1080();
    const int road = int(state.range(0));
    const int64_t before = JpegFileStruct::PoolFromPixels();
    JpegFileStruct::PoolFromPixels() = road == 0 ? 0 : JpegFileStruct::kPoolFromPixels;
    std::vector<uint8_t> row(size_t(1920) * 3);
    for (auto _ : state) {
        if (road == 2) {
            BareDecode(bytes, row);
            continue;
        }
        benchmark::DoNotOptimize(DecodeToPlane(bytes, 1));
    }
    JpegFileStruct::PoolFromPixels() = before;
    state.SetBytesProcessed(int64_t(state.iterations()) * 1920 * 1080 * 3);
}
BENCHMARK(BM_JpegDecode1080Roads)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A smooth 6000 x 4000 picture (gradients, no grain) at quality 90 with
// 4:2:0, 4:2:2 or 4:4:4 chroma or gray (range(1): 0 .. 3): libjpeg decodes it
// quickly, so the costs beside its own decode weigh most. range(0): 0 a
// bare decode (64 rows a call into a ring of three bands, as the reader
// asks), 1 libjpeg's raw-data decode (the entropy decode and inverse DCT
// only: what is left on the decoding thread when the chroma upsampling and
// the colour conversion are not libjpeg's), 2 the decode into a plane (the
// reader's pool road).
const QByteArray& EncodedSmooth24(int sampling)
{
    static QByteArray encoded[4];
    QByteArray& bytes = encoded[sampling];
    if (bytes.isEmpty()) {
        constexpr int w = 6000;
        constexpr int h = 4000;
        std::vector<double> sx(size_t(w) * 3), cy(size_t(h) * 3);
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                sx[size_t(x) * 3 + c] = std::sin(x * 0.0011 + c);
        for (int y = 0; y < h; ++y)
            for (int c = 0; c < 3; ++c)
                cy[size_t(y) * 3 + c] = std::cos(y * 0.0013 - c);
        bytes = EncodeRows(
            w, h, false,
            [&](int y, uint8_t* row) {
                for (size_t i = 0; i < size_t(w) * 3; ++i)
                    row[i] = uint8_t(128 + 100 * sx[i] * cy[size_t(y) * 3 + i % 3]);
            },
            sampling >= 2 ? 1 : 2, sampling == 0 ? 2 : 1, sampling == 3);
    }
    return bytes;
}

void BM_JpegDecodeSmooth24(benchmark::State& state)
{
    QByteArray bytes = EncodedSmooth24(int(state.range(1)));
    const int road = int(state.range(0));
    std::vector<uint8_t> bands;
    std::vector<JSAMPROW> rows;
    for (auto _ : state) {
        if (road == 2) {
            benchmark::DoNotOptimize(DecodeToPlane(bytes, 1));
            continue;
        }
        jpeg_decompress_struct d;
        jpeg_error_mgr err;
        ReadBareHeader(d, err, bytes);
        d.raw_data_out = road == 1 ? TRUE : FALSE;
        jpeg_start_decompress(&d);
        if (road == 0) {
            const size_t rowBytes = size_t(d.output_width) * size_t(d.output_components);
            bands.resize(rowBytes * 64 * 3);
            rows.resize(64 * 3);
            for (size_t i = 0; i < rows.size(); ++i)
                rows[i] = bands.data() + rowBytes * i;
            int band = 0;
            while (d.output_scanline < d.output_height) {
                JDIMENSION got = 0;
                while (got < 64 && d.output_scanline < d.output_height)
                    got += jpeg_read_scanlines(&d, rows.data() + band * 64 + got, 64 - got);
                band = (band + 1) % 3;
            }
        } else {
            // One iMCU row of each component a call.
            std::vector<JSAMPROW> planeRows[3];
            JSAMPARRAY arrays[3];
            size_t offset[3] = {};
            size_t total = 0;
            for (int ci = 0; ci < d.num_components; ++ci) {
                offset[ci] = total;
                total += size_t(d.comp_info[ci].width_in_blocks) * 8 * size_t(d.comp_info[ci].v_samp_factor) * 8;
            }
            bands.resize(total);
            for (int ci = 0; ci < d.num_components; ++ci) {
                const size_t width = size_t(d.comp_info[ci].width_in_blocks) * 8;
                for (int i = 0; i < d.comp_info[ci].v_samp_factor * 8; ++i)
                    planeRows[ci].push_back(bands.data() + offset[ci] + width * size_t(i));
                arrays[ci] = planeRows[ci].data();
            }
            while (d.output_scanline < d.output_height)
                jpeg_read_raw_data(&d, arrays, JDIMENSION(d.max_v_samp_factor * 8));
        }
        jpeg_finish_decompress(&d);
        jpeg_destroy_decompress(&d);
        benchmark::DoNotOptimize(bands.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 6000 * 4000 * 3);
    state.counters["file_bytes"] = double(bytes.size());
}
BENCHMARK(BM_JpegDecodeSmooth24)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3}})
    ->ArgNames({"road", "sampling"})
    ->Unit(benchmark::kMillisecond);

// The smooth 6000 x 4000 gray picture of BM_JpegDecodeSmooth24 decoded into
// a plane in range(0) stripes at once (1: the serial road; 0: as many as
// the reader chooses), wall time and the process's processor time (the
// stripes' repeated entropy decoding). Planes of earlier iterations are
// freed, so their tiles are reused: the code's own cost, without fresh
// memory.
void BM_JpegDecodeGrayStripes24(benchmark::State& state)
{
    QByteArray bytes = EncodedSmooth24(3);
    const int stripes = int(state.range(0));
    const int64_t fromBefore = JpegFileStruct::StripesFromPixels();
    const int countBefore = JpegFileStruct::StripeCount();
    JpegFileStruct::StripesFromPixels() = stripes == 1 ? INT64_MAX : JpegFileStruct::kStripesFromPixels;
    JpegFileStruct::StripeCount() = stripes > 1 ? stripes : 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DecodeToPlane(bytes, 1));
    }
    JpegFileStruct::StripesFromPixels() = fromBefore;
    JpegFileStruct::StripeCount() = countBefore;
    state.SetBytesProcessed(int64_t(state.iterations()) * 6000 * 4000);
}
BENCHMARK(BM_JpegDecodeGrayStripes24)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Arg(0)
    ->ArgName("stripes")
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The smooth gray 6000 x 4000 picture read as raw rows of blocks, as the
// reader does, into a ring of three 64-row bands (the reader's ring; no
// plane): range(0) 0 with nothing else running, 1 with another thread that
// reads each band once it is decoded (as a move into the plane would read
// it, without writing tiles), before the band is decoded into again. Beside
// BM_JpegDecodeSmooth24/road:1 (one hot row of blocks) and road:2 (the
// reader into a plane) it tells what the ring and another thread's reads of
// it cost the decoding thread.
void BM_JpegDecodeGrayRing24(benchmark::State& state)
{
    const QByteArray& bytes = EncodedSmooth24(3);
    const bool readers = state.range(0) == 1;
    constexpr int kBands = 3;
    constexpr int kRows = 64;
    std::vector<uint8_t> ring;
    std::vector<JSAMPROW> rows;
    for (auto _ : state) {
        jpeg_decompress_struct d;
        jpeg_error_mgr err;
        ReadBareHeader(d, err, bytes);
        d.raw_data_out = TRUE;
        jpeg_start_decompress(&d);
        const size_t rowBytes = size_t(d.comp_info[0].width_in_blocks) * DCTSIZE;
        ring.resize(rowBytes * kRows * kBands);
        rows.resize(size_t(kRows) * kBands);
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i] = ring.data() + rowBytes * i;
        // Bands decoded so far (-1 once the decode ended) and bands the
        // reader has read; the decoder waits before reusing a band not yet
        // read.
        std::atomic<int> decoded{0};
        std::atomic<int> read{0};
        std::atomic<uint64_t> sum{0};
        std::thread reader;
        if (readers)
            reader = std::thread([&] {
                for (;;) {
                    const int r = read.load(std::memory_order_relaxed);
                    int done = decoded.load(std::memory_order_acquire);
                    while (done == r) {
                        if (done < 0)
                            return;
                        std::this_thread::yield();
                        done = decoded.load(std::memory_order_acquire);
                    }
                    if (done < 0)
                        return;
                    const uint8_t* band = ring.data() + rowBytes * kRows * size_t(r % kBands);
                    uint64_t t = 0;
                    for (size_t i = 0; i < rowBytes * kRows; i += 8) {
                        uint64_t v;
                        std::memcpy(&v, band + i, 8);
                        t += v;
                    }
                    sum.fetch_add(t, std::memory_order_relaxed);
                    read.store(r + 1, std::memory_order_release);
                }
            });
        int band = 0;
        while (d.output_scanline < d.output_height) {
            while (readers && band - read.load(std::memory_order_acquire) >= kBands)
                std::this_thread::yield();
            JSAMPROW* bandRows = rows.data() + size_t(band % kBands) * kRows;
            for (int got = 0; got < kRows && d.output_scanline < d.output_height; got += DCTSIZE) {
                JSAMPARRAY planes[1] = {bandRows + got};
                jpeg_read_raw_data(&d, planes, DCTSIZE);
            }
            ++band;
            decoded.store(band, std::memory_order_release);
        }
        if (readers) {
            while (read.load(std::memory_order_acquire) < band)
                std::this_thread::yield();
            decoded.store(-1, std::memory_order_release);
            reader.join();
        }
        jpeg_finish_decompress(&d);
        jpeg_destroy_decompress(&d);
        benchmark::DoNotOptimize(sum.load());
        benchmark::DoNotOptimize(ring.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 6000 * 4000);
}
BENCHMARK(BM_JpegDecodeGrayRing24)->Arg(0)->Arg(1)->ArgName("readers")->Unit(benchmark::kMillisecond);

void BM_JpegEncodeBare(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(BareEncode().size());
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 3);
}
BENCHMARK(BM_JpegEncodeBare)->Unit(benchmark::kMillisecond);

void BM_JpegEncodeFromPlane(benchmark::State& state)
{
    const PixelPlane plane = SourcePlane();
    static const int ids[] = {2, 3, 4};
    std::vector<uint8_t> band(size_t(kW) * 3 * 64);
    uint8_t* rows[64];
    for (int i = 0; i < 64; ++i)
        rows[i] = band.data() + size_t(i) * kW * 3;
    for (auto _ : state) {
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        JpegFileStruct s(&buffer);
        jpeg_compress_struct& c = s.CompressInfo();
        c.image_width = kW;
        c.image_height = kH;
        c.input_components = 3;
        c.in_color_space = JCS_RGB;
        s.SetDefaults();
        c.optimize_coding = TRUE;
        s.SetQuality(90);
        s.StartCompress(true);
        for (int y = 0; y < kH; y += 64) {
            const int n = std::min(64, kH - y);
            PlaneToBand(plane, ids, 3, y, n, band.data(), size_t(kW) * 3);
            s.WriteScanlines(rows, uint32_t(n));
        }
        s.FinishCompress();
        benchmark::DoNotOptimize(out.size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 3);
}
BENCHMARK(BM_JpegEncodeFromPlane)->Unit(benchmark::kMillisecond);

// The save itself (FileFormatJpeg::Save into memory, no metadata) of the
// 3000 x 2000 plane at quality 90, 4:4:4: range(0) 1 counts the optimal
// tables' symbols on the pool and has libjpeg code in one pass (the save's
// road), 0 leaves both passes to libjpeg (the road before, which keeps
// every quantised coefficient between them). The bytes are the same.
void BM_JpegSave(benchmark::State& state)
{
    const PixelPlane plane = SourcePlane();
    const bool counted = state.range(0) == 1;
    const bool before = JpegSaveCountsCodes();
    JpegSaveCountsCodes() = counted;
    FileFormatJpeg format;
    for (auto _ : state) {
        SaveOptionsPtr options = format.CreateSaveOptions(kModelRGB, kType8, plane.Size(), 0, 0, "JpegBench");
        auto* o = static_cast<FileSaveOptionsJpeg*>(options.get());
        o->Quality = 90;
        o->Plane = plane;
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        o->OutputDevice = &buffer;
        if (!format.Save(options, nullptr))
            state.SkipWithError("save failed");
        benchmark::DoNotOptimize(out.size());
    }
    JpegSaveCountsCodes() = before;
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 3);
}
BENCHMARK(BM_JpegSave)->Arg(0)->Arg(1)->ArgName("counted")->UseRealTime()->Unit(benchmark::kMillisecond);

// The count of the save's table symbols alone over the 3000 x 2000 plane
// (gathering the bands from the tiles, colour conversion, transform,
// quantisation, symbols), range(0) 1 on one thread, 0 on the pool: what
// the counted road adds before libjpeg's one pass; range(1) 0 with the
// kernels all scalar (the road of ZORPA_DISABLE_SIMD), 1 with the
// processor's (AVX2).
void BM_JpegCountCodes(benchmark::State& state)
{
    const PixelPlane plane = SourcePlane();
    static const int ids[] = {2, 3, 4};
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    JpegFileStruct s(&buffer);
    jpeg_compress_struct& c = s.CompressInfo();
    c.image_width = kW;
    c.image_height = kH;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    s.SetDefaults();
    s.SetQuality(90);
    const bool serial = state.range(0) == 1;
    Zorpa::DataStorage::ScopedSimdLevel simd(state.range(1) == 1 ? Zorpa::DataStorage::kSimdAvx512
                                                                 : Zorpa::DataStorage::kSimdNone);
    Zorpa::JobsPool::SetSerial(serial);
    for (auto _ : state) {
        const JpegCodeCounts counts =
            CountJpegCodes(c, [&plane](int y0, int n, int component, uint8_t* rows, size_t stride) {
                PlaneToBand(plane, ids + component, 1, y0, n, rows, stride);
            });
        benchmark::DoNotOptimize(counts.ac[0][0]);
    }
    Zorpa::JobsPool::SetSerial(false);
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 3);
}
BENCHMARK(BM_JpegCountCodes)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"serial", "simd"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
