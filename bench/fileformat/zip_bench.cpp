// Reading a deflated zip entry of known size: a 24 MB picture-like entry
// (smooth gradients with noise, about 2:1 at level 6) written once by
// minizip into a temporary archive, then read whole through ZipData.
// Throughput counts the entry's bytes.
#include "fileformat/zip/ZipData.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zip.h>

#include <cmath>
#include <cstdint>
#include <memory>

namespace {

constexpr int kBytes = 24 << 20;

QByteArray Picture()
{
    QByteArray b(kBytes, Qt::Uninitialized);
    uint32_t x = 12345;
    for (int i = 0; i < kBytes; ++i) {
        x = x * 1103515245u + 12345u;
        const int column = (i / 3) % 6000, row = i / 18000;
        const int smooth = int(127.0 + 100.0 * std::sin(column / 300.0 + (i % 3)) * std::cos(row / 200.0));
        b[i] = char(smooth + int((x >> 28) & 7) - 3);
    }
    return b;
}

struct Archive
{
    QTemporaryDir dir;
    QString path;
    QByteArray data = Picture();
    Archive()
    {
        path = dir.filePath("entry.zip");
        zipFile z = zipOpen64(path.toLocal8Bit().constData(), APPEND_STATUS_CREATE);
        zip_fileinfo info{};
        zipOpenNewFileInZip64(z, "photo.ppm", &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 1);
        zipWriteInFileInZip(z, data.constData(), unsigned(data.size()));
        zipCloseFileInZip(z);
        zipClose(z, nullptr);
    }
};

const Archive& TheArchive()
{
    static const Archive a;
    return a;
}

void BM_ZipReadDeflatedEntry(benchmark::State& state)
{
    const Archive& a = TheArchive();
    Zorpa::ZipData zip;
    if (!zip.Open(a.path)) {
        state.SkipWithError("archive does not open");
        return;
    }
    for (auto _ : state) {
        const QByteArray bytes = zip.zipDataByRole("photo.ppm", Zorpa::RawDataRole).toByteArray();
        if (bytes.size() != a.data.size())
            state.SkipWithError("entry not read");
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kBytes);
}

} // namespace

BENCHMARK(BM_ZipReadDeflatedEntry)->Unit(benchmark::kMillisecond)->UseRealTime();
