// TIFF codecs alone on photo-like 8-bit RGB strips in memory: LZW, Deflate,
// PackBits and JPEG (quality 90, 2 x 2 chroma) encoding (one WriteData per row, Finish per strip) and
// decoding (Reset per strip, one ReadData per row), as the TIFF writer and
// plane reader drive them; Deflate also begun with the strips' byte counts.
// Throughput is counted in uncompressed bytes.
#include "fileformat/io/BaseReadWrite.h"
#include "fileformat/tiff/codecs/TiffCodec.h"
#include "fileformat/tiff/codecs/TiffJpegCodec.h"
#include "fileformat/tiff/codecs/TiffLZWCodec.h"
#include "fileformat/tiff/codecs/TiffZipCodec.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace Zorpa::Document::FileFormat;

namespace {

constexpr int kWidth = 2000; // pixels
constexpr int kHeight = 256; // rows
constexpr int kRowsPerStrip = 32;
constexpr int kRowBytes = kWidth * 3;

// The photo's samples as 0..255 values before rounding.
double PhotoValue(int x, int y, int c, std::mt19937& rng, std::normal_distribution<double>& grain)
{
    const double v = 128 + 90 * std::sin(x * 0.004 * (c + 1) + y * 0.01) * std::cos(y * 0.006) +
                     20 * std::sin(x * 0.05) + grain(rng);
    return std::clamp(v, 0.0, 255.0);
}

const std::vector<uint8_t>& Photo()
{
    static const std::vector<uint8_t> image = [] {
        std::vector<uint8_t> p(size_t(kRowBytes) * kHeight);
        std::mt19937 rng(1);
        std::normal_distribution<double> grain(0.0, 2.0);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                for (int c = 0; c < 3; ++c)
                    p[size_t(y) * kRowBytes + size_t(x) * 3 + size_t(c)] = uint8_t(PhotoValue(x, y, c, rng, grain));
        return p;
    }();
    return image;
}

// The same photo in 16-bit samples (low byte first), whose low bytes carry
// the grain as a 16-bit scan of a film photo does.
const std::vector<uint8_t>& Photo16()
{
    static const std::vector<uint8_t> image = [] {
        std::vector<uint8_t> p(size_t(kRowBytes) * 2 * kHeight);
        std::mt19937 rng(1);
        std::normal_distribution<double> grain(0.0, 2.0);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                for (int c = 0; c < 3; ++c) {
                    const auto v = uint16_t(std::lround(PhotoValue(x, y, c, rng, grain) * 257.0));
                    uint8_t* d = p.data() + (size_t(y) * kRowBytes + size_t(x) * 3 + size_t(c)) * 2;
                    d[0] = uint8_t(v);
                    d[1] = uint8_t(v >> 8);
                }
        return p;
    }();
    return image;
}

QByteArray& JpegTables()
{
    static QByteArray tables;
    return tables;
}

Codecs::TiffCodecSetup Setup(uint32_t compression)
{
    Codecs::TiffCodecSetup s;
    s.Compression = compression;
    s.ImageWidth = kWidth;
    s.SamplesPerPixel = 3;
    s.PhotometricInterpretation = 2;
    s.RowsPerStrip = kRowsPerStrip;
    if (compression == 7) {
        // Written as YCbCr with 2 x 2 chroma, read back through the tables
        // the writer made; decoded rows are RGB.
        s.PhotometricInterpretation = 6;
        s.YCbCrSubSamplingH = s.YCbCrSubSamplingV = 2;
        s.JPEGTables = JpegTables();
    }
    return s;
}

std::shared_ptr<Codecs::TiffCodec> MakeWriter(uint32_t compression, BaseReadWrite* s)
{
    switch (compression) {
    case 5: return std::make_shared<Codecs::TiffLZWCodec>(s, Setup(compression));
    case 8: return std::make_shared<Codecs::TiffZipCodec>(s, Setup(compression));
    case 7: {
        auto jpeg = std::make_shared<Codecs::TiffJpegCodec>(s, Setup(compression), 90);
        JpegTables() = jpeg->BuildJpegTables();
        return jpeg;
    }
    default: return std::make_shared<Codecs::TiffPackBitsCodec>(s, Setup(compression));
    }
}

// The coded strips one after the other, with their offsets.
QByteArray Encode(uint32_t compression, std::vector<int64_t>* offsets = nullptr)
{
    QByteArray out;
    QBuffer device(&out);
    device.open(QIODevice::WriteOnly);
    BaseReadWrite s(&device, BaseReadWrite::LittleEndian);
    auto codec = MakeWriter(compression, &s);
    s.SetCodec(codec);
    const auto& image = Photo();
    for (int y0 = 0; y0 < kHeight; y0 += kRowsPerStrip) {
        if (offsets)
            offsets->push_back(s.Pos());
        codec->BeginStrip(kRowsPerStrip);
        for (int y = y0; y < y0 + kRowsPerStrip; ++y)
            s.WriteData(image.data() + size_t(y) * kRowBytes, kRowBytes);
        codec->Finish();
    }
    return out;
}

void BM_TiffEncode(benchmark::State& state)
{
    const auto compression = uint32_t(state.range(0));
    size_t coded = 0;
    for (auto _ : state) {
        const QByteArray out = Encode(compression);
        coded = size_t(out.size());
        benchmark::DoNotOptimize(out.constData());
    }
    const int64_t raw = int64_t(kRowBytes) * kHeight;
    state.SetBytesProcessed(int64_t(state.iterations()) * raw);
    state.counters["ratio"] = double(coded) / double(raw);
}

void BM_TiffDecode(benchmark::State& state)
{
    const auto compression = uint32_t(state.range(0));
    std::vector<int64_t> offsets;
    QByteArray coded = Encode(compression, &offsets);
    std::vector<uint8_t> row(kRowBytes);
    for (auto _ : state) {
        QBuffer device(&coded);
        device.open(QIODevice::ReadOnly);
        BaseReadWrite s(&device, BaseReadWrite::LittleEndian);
        Codecs::InstallTiffCodec(&s, Setup(compression));
        for (int64_t at : offsets) {
            s.Seek(at);
            s.GetCodec()->Reset();
            for (int y = 0; y < kRowsPerStrip; ++y)
                s.ReadData(row.data(), kRowBytes);
        }
        benchmark::DoNotOptimize(row.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kRowBytes * kHeight);
}

// Deflate strips begun with their byte counts, as the plane reader does:
// each strip is inflated in one call (the zlib stream above takes rows).
void BM_TiffDecodeWhole(benchmark::State& state)
{
    std::vector<int64_t> offsets;
    QByteArray coded = Encode(8, &offsets);
    offsets.push_back(coded.size());
    std::vector<uint8_t> row(kRowBytes);
    for (auto _ : state) {
        QBuffer device(&coded);
        device.open(QIODevice::ReadOnly);
        BaseReadWrite s(&device, BaseReadWrite::LittleEndian);
        Codecs::InstallTiffCodec(&s, Setup(8));
        auto* codec = static_cast<Codecs::TiffCodec*>(s.GetCodec().get());
        for (size_t i = 0; i + 1 < offsets.size(); ++i) {
            s.Seek(offsets[i]);
            codec->BeginBlockRead(uint64_t(offsets[i + 1] - offsets[i]), uint64_t(kRowBytes) * kRowsPerStrip);
            for (int y = 0; y < kRowsPerStrip; ++y)
                s.ReadData(row.data(), kRowBytes);
        }
        benchmark::DoNotOptimize(row.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kRowBytes * kHeight);
}

// LZW strips of 8- or 16-bit samples, each decoded with one read, as the
// plane reader reads the strips of samples it keeps as stored.
void BM_TiffLZWDecodeStrips(benchmark::State& state)
{
    const int bytes = int(state.range(0)) / 8;
    const std::vector<uint8_t>& image = bytes == 2 ? Photo16() : Photo();
    const int rowBytes = kRowBytes * bytes;
    QByteArray coded;
    std::vector<int64_t> offsets;
    {
        QBuffer device(&coded);
        device.open(QIODevice::WriteOnly);
        BaseReadWrite s(&device, BaseReadWrite::LittleEndian);
        auto codec = MakeWriter(5, &s);
        s.SetCodec(codec);
        for (int y0 = 0; y0 < kHeight; y0 += kRowsPerStrip) {
            offsets.push_back(s.Pos());
            codec->BeginStrip(kRowsPerStrip);
            for (int y = y0; y < y0 + kRowsPerStrip; ++y)
                s.WriteData(image.data() + size_t(y) * size_t(rowBytes), rowBytes);
            codec->Finish();
        }
    }
    std::vector<uint8_t> strip(size_t(rowBytes) * kRowsPerStrip);
    for (auto _ : state) {
        QBuffer device(&coded);
        device.open(QIODevice::ReadOnly);
        BaseReadWrite s(&device, BaseReadWrite::LittleEndian);
        Codecs::InstallTiffCodec(&s, Setup(5));
        for (int64_t at : offsets) {
            s.Seek(at);
            s.GetCodec()->Reset();
            s.ReadData(strip.data(), int32_t(strip.size()));
        }
        benchmark::DoNotOptimize(strip.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * rowBytes * kHeight);
}

} // namespace

BENCHMARK(BM_TiffLZWDecodeStrips)->ArgName("bits")->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TiffDecodeWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TiffEncode)->ArgName("compression")->Arg(5)->Arg(8)->Arg(32773)->Arg(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TiffDecode)->ArgName("compression")->Arg(5)->Arg(8)->Arg(32773)->Arg(7)->Unit(benchmark::kMillisecond);
