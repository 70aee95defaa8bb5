// The window's TIFF save of a picture already in memory: a 6000 x 4000
// 8-bit RGB plane (a smooth photo-like pattern with grain) saved whole,
// IFD0, image data and the thumbnail page included.
// - TiffSavePlane/compression: the format's save into a fresh temporary file
//   (the encode and its writes, the file's removal left out of the timing).
// - TiffSaveManager: through the format manager to a named file, as the
//   window saves: a temporary file beside the target, flushed to the disk
//   and renamed over it.
// Temporary files go to QDir::tempPath() (TMPDIR).
#include "datastorage/PixelFormat.h"
#include "datastorage/PlaneTransfer.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/tiff/FileFormatTiff.h"
#include "fileformat/tiff/FileSaveOptionsTiff.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace Zorpa;
using namespace Zorpa::Document::FileFormat;

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

const DataStorage::PixelPlane& Picture()
{
    static const DataStorage::PixelPlane plane = [] {
        DataStorage::PixelPlane p(uint32_t(kSetRGB), kType8, QSize(kWidth, kHeight));
        const DataStorage::PixelFormat rgb(uint32_t(kSetRGB), kType8);
        constexpr int kBand = 64;
        std::vector<uint8_t> band(size_t(kWidth) * 3 * kBand);
        // Grain from a table read at a shifting start: the picture is made
        // once per run, in a fraction of a second.
        std::mt19937 rng(23);
        std::normal_distribution<double> normal(0.0, 6.0);
        std::vector<double> grain(65521);
        for (double& g : grain)
            g = normal(rng);
        size_t at = 0;
        for (int y0 = 0; y0 < kHeight; y0 += kBand) {
            const int rows = std::min(kBand, kHeight - y0);
            for (int y = 0; y < rows; ++y) {
                uint8_t* row = band.data() + size_t(y) * kWidth * 3;
                for (int c = 0; c < 3; ++c) {
                    const double phase = (y0 + y) * 0.002 * (c + 1);
                    for (int x = 0; x < kWidth; ++x) {
                        const double v = 128 + 90 * std::sin(x * 0.001 * (c + 1) + phase) + grain[at];
                        at = at + 1 == grain.size() ? 0 : at + 1;
                        row[size_t(x) * 3 + size_t(c)] = uint8_t(std::clamp(v, 0.0, 255.0) + 0.5);
                    }
                }
            }
            DataStorage::setPlaneData(p, Detail::RectT<int>{0, y0, kWidth, y0 + rows}, band.data(),
                                      unsigned(kWidth * 3), rgb);
        }
        return p;
    }();
    return plane;
}

void TiffSavePlane(benchmark::State& state)
{
    const DataStorage::PixelPlane& plane = Picture();
    FileFormatTiff format;
    const MetaDataPtr meta(new Zorpa::Document::MetaData());
    int64_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto out = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/tiffsave.XXXXXX.tif"));
        if (!out->open()) {
            state.SkipWithError("cannot make a temporary file");
            return;
        }
        SaveOptionsPtr options =
            format.CreateSaveOptions(kModelRGB, kType8, plane.Size(), 0, 0, QStringLiteral("Bench"));
        format.AttachDocument(options, plane, plane.Profile(), meta);
        auto* tiff = static_cast<FileSaveOptionsTiff*>(options.get());
        tiff->Compression = uint16_t(state.range(0));
        options->OutputDevice = out.get();
        state.ResumeTiming();
        if (!format.Save(options, nullptr)) {
            state.SkipWithError("save failed");
            return;
        }
        out->flush();
        state.PauseTiming();
        bytes = out->size();
        options->OutputDevice = nullptr;
        out.reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(bytes);
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 3);
}
BENCHMARK(TiffSavePlane)
    ->ArgName("compression")
    ->Arg(1)
    ->Arg(32773)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(7);

void TiffSaveManager(benchmark::State& state)
{
    const DataStorage::PixelPlane& plane = Picture();
    FileFormatManager manager;
    manager.SetQuiet(true);
    const MetaDataPtr meta(new Zorpa::Document::MetaData());
    const QString path = QDir::tempPath() + QStringLiteral("/tiffsave-manager.tif");
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path);
        SaveOptionsPtr options = manager.CreateSaveOptions(path, plane, meta, QStringLiteral("Bench"));
        if (!options) {
            state.SkipWithError("no TIFF save options");
            return;
        }
        static_cast<FileSaveOptionsTiff*>(options.get())->Compression = 1;
        state.ResumeTiming();
        if (!manager.Save(options, nullptr)) {
            state.SkipWithError("save failed");
            return;
        }
    }
    QFile::remove(path);
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 3);
}
BENCHMARK(TiffSaveManager)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7);

} // namespace
