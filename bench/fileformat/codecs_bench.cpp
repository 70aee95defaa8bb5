// Row codecs on a 4096-pixel channel row of smooth image-like data: PackBits
// and zlib (with and without prediction) writing and reading 8-bit, 16-bit and
// float rows through a big-endian stream in memory, as the PSD channels use
// them. Throughput is counted in uncompressed bytes.
#include "fileformat/io/BaseReadWrite.h"
#include "fileformat/io/PackBitsCodec.h"
#include "fileformat/io/ZipCodec.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace Zorpa::Document::FileFormat;

namespace {

constexpr int kWidth = 4096;
constexpr int kRows = 64;

// The numeric values of both enums travel as benchmark arguments and are cast back in BM_Encode
// and BM_Decode, so reordering them changes what a result's name means.
enum Kind { PackBits, Zip, ZipPred };
enum Sample { Bytes8, UInt16, Float32 };

std::shared_ptr<Codecs::BaseCodec> Make(Kind k, BaseReadWrite* s)
{
    switch (k) {
    case PackBits: return std::make_shared<Codecs::PackBitsCodec>(s);
    case Zip: return std::make_shared<Codecs::ZipCodec>(s);
    // Covers ZipPred and makes sure that each path returns a codec.
    default: return std::make_shared<Codecs::ZipPredCodec>(s);
    }
}

struct Rows
{
    std::vector<uint8_t> u8;
    std::vector<uint16_t> u16;
    std::vector<float> f;
    // u16 and f take their size from u8, so u8 has to stay the first member.
    Rows() : u8(size_t(kWidth) * kRows), u16(u8.size()), f(u8.size())
    {
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // v stays within 0 to 1, so rounding cannot overflow: 1 gives 255 and 65535, 0.5
                // gives 128 and 32768. The three arrays hold the same picture, which keeps ratios
                // comparable between sample types.
                const double v = 0.5 + 0.5 * std::sin(x * 0.01 + y * 0.1) * std::cos(x * 0.003);
                const size_t i = size_t(y) * kWidth + size_t(x);
                u8[i] = uint8_t(v * 255.0 + 0.5);
                u16[i] = uint16_t(v * 65535.0 + 0.5);
                f[i] = float(v);
            }
    }
};

const Rows& Data()
{
    static const Rows rows;
    return rows;
}

int SampleBytes(Sample s) { return s == Bytes8 ? 1 : s == UInt16 ? 2 : 4; }

// Writes all rows; returns the coded channel.
QByteArray Encode(Kind kind, Sample sample)
{
    QByteArray out;
    QBuffer device(&out);
    device.open(QIODevice::WriteOnly);
    BaseReadWrite s(&device, BaseReadWrite::BigEndian);
    // The codec is built on the stream and then attached to it, so the stream has to exist first
    // and outlive the codec's work.
    auto codec = Make(kind, &s);
    s.SetCodec(codec);
    const Rows& d = Data();
    for (int y = 0; y < kRows; ++y) {
        // Counted in samples, not bytes; row 3 starts at 12288 for each type.
        const size_t at = size_t(y) * kWidth;
        switch (sample) {
        case Bytes8: s.WriteData(d.u8.data() + at, kWidth); break;
        case UInt16: s.WriteUInt16Data(d.u16.data() + at, kWidth); break;
        case Float32: s.WriteFloatData(d.f.data() + at, kWidth); break;
        }
    }
    // Comes after the last row and before the result is used, because zlib keeps compressed data
    // back until its stream is ended.
    codec->Finish();
    return out;
}

void BM_Encode(benchmark::State& state)
{
    const auto kind = Kind(state.range(0));
    const auto sample = Sample(state.range(1));
    size_t coded = 0;
    for (auto _ : state) {
        const QByteArray out = Encode(kind, sample);
        coded = size_t(out.size());
        benchmark::DoNotOptimize(out.constData());
    }
    const int64_t raw = int64_t(kWidth) * kRows * SampleBytes(sample);
    state.SetBytesProcessed(int64_t(state.iterations()) * raw);
    // Coded size over raw size, so 0.25 means a quarter. The input never changes, so the size from
    // the last pass stands for all.
    state.counters["ratio"] = double(coded) / double(raw);
}

void BM_Decode(benchmark::State& state)
{
    const auto kind = Kind(state.range(0));
    const auto sample = Sample(state.range(1));
    QByteArray coded = Encode(kind, sample);
    // Sized for the widest sample, 4 bytes; 8-bit rows fill just the first quarter.
    std::vector<uint8_t> row(size_t(kWidth) * 4);
    for (auto _ : state) {
        QBuffer device(&coded);
        device.open(QIODevice::ReadOnly);
        // Stream and codec are new for each pass, since decoding starts again at the first byte.
        // Byte order, codec and sample type must match those used in Encode.
        BaseReadWrite s(&device, BaseReadWrite::BigEndian);
        auto codec = Make(kind, &s);
        s.SetCodec(codec);
        for (int y = 0; y < kRows; ++y) {
            switch (sample) {
            case Bytes8: s.ReadData(row.data(), kWidth); break;
            case UInt16: s.ReadUInt16Data(reinterpret_cast<uint16_t*>(row.data()), kWidth); break;
            case Float32: s.ReadFloatData(reinterpret_cast<float*>(row.data()), kWidth); break;
            }
        }
        codec->Finish();
        benchmark::DoNotOptimize(row.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kRows * SampleBytes(sample));
}

// Registers all nine pairs; codec:2/sample:0, for example, is ZipPred on 8-bit rows.
void Args(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"codec", "sample"});
    for (int k : {PackBits, Zip, ZipPred})
        for (int s : {Bytes8, UInt16, Float32})
            b->Args({k, s});
}

} // namespace

// Without UseRealTime, the throughput is based on the calling thread's processor time.
BENCHMARK(BM_Encode)->Apply(Args)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode)->Apply(Args)->Unit(benchmark::kMillisecond);
