// PSD reading of a layered file that bench/fileformat/psd.sh makes with
// ImageMagick (6000 x 4000 RGB, 8 bits, 20 RLE layers): the composite alone,
// the layered open (on the job pool and on one thread), every channel's RLE
// rows decoded by the row source alone on one thread
// (the floor of the layered open on one thread), and the first composite of the opened
// document through the scene graph. The file comes from PSD_BENCH_FILE; the
// benchmarks skip with an error without it.
#include "core/JobsPool.h"
#include "document/MetaData.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"
#include "fileformat/psd/FileFormatPSD.h"
#include "fileformat/psd/PsdChannelRows.h"
#include "fileformat/psd/PsdFileStruct.h"

#include <QBuffer>
#include <QFile>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

namespace {

const QByteArray& File()
{
    static const QByteArray bytes = [] {
        const char* path = std::getenv("PSD_BENCH_FILE");
        QFile f(QString::fromLocal8Bit(path ? path : ""));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    return bytes;
}

bool HaveFile(benchmark::State& state)
{
    if (!File().isEmpty())
        return true;
    state.SkipWithError("set PSD_BENCH_FILE (bench/fileformat/psd.sh makes it)");
    return false;
}

uint32_t U32(const QByteArray& b, int64_t at)
{
    const auto* p = reinterpret_cast<const uint8_t*>(b.constData() + at);
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
uint16_t U16(const QByteArray& b, int64_t at)
{
    const auto* p = reinterpret_cast<const uint8_t*>(b.constData() + at);
    return uint16_t((p[0] << 8) | p[1]);
}

// Where each layer channel's block lies, with its size, walked over the
// published layout of a PSD (not PSB) layer section.
struct ChannelBlock
{
    int64_t start, end, width, height;
};
std::vector<ChannelBlock> ChannelBlocks(const QByteArray& b)
{
    std::vector<ChannelBlock> out;
    int64_t at = 26;
    at += 4 + U32(b, at); // colour mode data
    at += 4 + U32(b, at); // image resources
    at += 4 + 4;          // layer and mask length, layer info length
    const int count = std::abs(int16_t(U16(b, at)));
    at += 2;
    struct Record
    {
        int64_t w, h;
        std::vector<int64_t> lengths;
    };
    std::vector<Record> records;
    for (int i = 0; i < count; ++i) {
        const int32_t top = int32_t(U32(b, at)), left = int32_t(U32(b, at + 4));
        const int32_t bottom = int32_t(U32(b, at + 8)), right = int32_t(U32(b, at + 12));
        at += 16;
        Record r{right - left, bottom - top, {}};
        const int n = U16(b, at);
        at += 2;
        for (int c = 0; c < n; ++c, at += 6)
            r.lengths.push_back(U32(b, at + 2));
        at += 12; // signature, key, opacity, clipping, flags, filler
        at += 4 + U32(b, at);
        records.push_back(r);
    }
    for (const Record& r : records)
        for (int64_t len : r.lengths) {
            out.push_back({at, at + len, r.w, r.h});
            at += len;
        }
    return out;
}

void PsdCompositeOnly(benchmark::State& state)
{
    if (!HaveFile(state))
        return;
    for (auto _ : state) {
        QByteArray copy = File();
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        FileFormatPSD format;
        Zorpa::DataStorage::PixelPlane plane;
        ProfilePtr profile;
        MetaDataPtr meta(new MetaData());
        if (!format.LoadPlane(&buffer, plane, profile, meta, nullptr, nullptr))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(plane.Width());
    }
}
BENCHMARK(PsdCompositeOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

DocumentData::ptr_t OpenLayered()
{
    QByteArray copy = File();
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    FileFormatPSD format;
    LoadedDocumentList docs;
    if (!format.LoadData(&buffer, docs, nullptr) || docs.empty())
        return DocumentData::ptr_t();
    return docs.front().document;
}

void PsdLayeredOpen(benchmark::State& state)
{
    if (!HaveFile(state))
        return;
    for (auto _ : state) {
        DocumentData::ptr_t doc = OpenLayered();
        if (!doc)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(doc.get());
    }
}
BENCHMARK(PsdLayeredOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same on the calling thread alone: the channels one after another.
void PsdLayeredOpenOneThread(benchmark::State& state)
{
    if (!HaveFile(state))
        return;
    Zorpa::JobsPool::SetSerial(true);
    for (auto _ : state) {
        DocumentData::ptr_t doc = OpenLayered();
        if (!doc)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(doc.get());
    }
    Zorpa::JobsPool::SetSerial(false);
}
BENCHMARK(PsdLayeredOpenOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

// The layer channels' rows through the row source alone: no tiles, no
// layers, one thread.
void PsdRleRowsAlone(benchmark::State& state)
{
    if (!HaveFile(state))
        return;
    const std::vector<ChannelBlock> blocks = ChannelBlocks(File());
    int64_t bytes = 0;
    for (auto _ : state) {
        QByteArray copy = File();
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        PsdFileStruct s(&buffer, 1);
        bytes = 0;
        for (const ChannelBlock& c : blocks) {
            if (c.width <= 0 || c.height <= 0)
                continue;
            s.SeekTo(c.start);
            const int compression = s.ReadUInt16();
            int64_t from = c.start + 2;
            if (compression == 1)
                from += c.height * 2;
            PsdRowSource source(s, compression, from, c.end, c.width, 8);
            std::vector<uint8_t> row(size_t(c.width));
            for (int64_t y = 0; y < c.height && source.Next(row.data()); ++y)
                bytes += c.width;
            benchmark::DoNotOptimize(row.data());
        }
    }
    state.counters["decoded_MB"] = double(bytes) / 1e6;
}
BENCHMARK(PsdRleRowsAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

void PsdFirstComposite(benchmark::State& state)
{
    if (!HaveFile(state))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        DocumentData::ptr_t doc = OpenLayered();
        WorkSpace ws(int(QThread::NormalPriority), false);
        ws.SetDocuments({{doc, QStringLiteral("psd")}}, -1, QStringLiteral("psd"), false);
        state.ResumeTiming();
        const Zorpa::DataStorage::PixelPlane& out = ws.CompositeImage(Detail::kValidateSync);
        benchmark::DoNotOptimize(out.Width());
    }
}
BENCHMARK(PsdFirstComposite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
