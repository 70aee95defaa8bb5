// The native document format against PNG on the same layers: a document of
// ten RGBA 8-bit photo-like layers saved and loaded through the format
// object (tiles coded and decoded on the job pool), and the same layers as
// separate zlib-compressed PNGs through our PNG codec. The counters give the
// file sizes.
//
// Sizes: 1500 x 1000 (quick) and 6000 x 4000 (the target case; about 1 GB of
// layers, run it alone: --benchmark_filter=/6000/).
#include "datastorage/PlaneTransfer.h"
#include "document/DocumentData.h"
#include "document/LayerGroup.h"
#include "document/MetaData.h"
#include "fileformat/native/FileFormatZorpa.h"
#include "fileformat/png/FileFormatPNG.h"
#include "fileformat/png/FileSaveOptionsPNG.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <vector>

using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelFormat;
using Zorpa::DataStorage::PixelPlane;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

constexpr int kLayers = 10;

RasterLayer::PlaneHolder Photo(int w, int h, int seed)
{
    const PixelFormat format(0x201Cu, -1);
    RasterLayer::PlaneHolder plane(new PixelPlane(0x201Cu, -1, QSize(w, h)));
    std::vector<uint8_t> row(size_t(w) * 4);
    uint32_t state = 12345u + uint32_t(seed) * 7919u;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 3; ++c) {
                state = state * 1664525u + 1013904223u;
                const double v =
                    0.5 +
                    0.3 * std::sin(x * 0.002 * (c + 1 + seed) + y * 0.003) * std::cos(y * 0.0015 - x * 0.0005 * seed) +
                    (double(state >> 27) - 16) / 1024.0;
                row[size_t(x) * 4 + size_t(c)] = uint8_t(std::clamp(int(v * 255), 0, 255));
            }
            // Opaque but for a soft hole in the middle of every other layer.
            const double dx = x - w / 2.0, dy = y - h / 2.0;
            const double r = std::sqrt(dx * dx + dy * dy) / (0.2 * w);
            row[size_t(x) * 4 + 3] = (seed & 1) && r < 1 ? uint8_t(255 * r) : 255;
        }
        Zorpa::DataStorage::setPlaneData(*plane, Rect(0, y, w, y + 1), row.data(), 0, format);
    }
    return plane;
}

struct Case
{
    DocumentPtr doc;
    std::vector<RasterLayer::PlaneHolder> planes;
    PixelPlane composite;
};

Case& CaseOf(int w, int h)
{
    static std::map<int, Case> cases;
    Case& c = cases[w];
    if (c.doc)
        return c;
    c.doc = DocumentPtr(new DocumentData());
    c.doc->SetColorFormat(0x1C);
    c.doc->SetChannelType(-1);
    c.doc->SetSize(QSize(w, h));
    c.doc->SetMetaData(MetaDataPtr(new MetaData()));
    for (int i = 0; i < kLayers; ++i) {
        c.planes.push_back(Photo(w, h, i));
        RasterLayer::ptr_t layer(new RasterLayer());
        layer->SetName(QString("Layer %1").arg(i));
        layer->SetData(c.planes.back());
        c.doc->AddLayer(Layer::ptr_t(layer.get()), 0, 0, 0);
    }
    c.composite = *c.planes.front();
    return c;
}

QByteArray SaveNative(const Case& c)
{
    FileFormatZorpa format;
    SaveOptionsPtr options = format.CreateSaveOptions(2, -1, c.doc->Size(), kFeatureAll, 0, "Bench");
    DocumentStateList states;
    states.entries.push_back({c.doc});
    states.current = 0;
    format.AttachLayers(options, states, c.composite);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    options->OutputDevice = &buffer;
    if (!format.Save(options, nullptr))
        out.clear();
    return out;
}

QByteArray SavePng(const PixelPlane& plane)
{
    FileFormatPNG format;
    SaveOptionsPtr options = format.CreateSaveOptions(kModelRGB, kType8, plane.Size(), kFeatureAlpha, 0, "Bench");
    auto* o = static_cast<FileSaveOptionsPNG*>(options.get());
    o->Plane = plane;
    o->SetUsedAlpha(true);
    o->Compression = 6;
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    o->OutputDevice = &buffer;
    format.Save(options, nullptr);
    return out;
}

void BM_NativeSave(benchmark::State& state)
{
    Case& c = CaseOf(int(state.range(0)), int(state.range(1)));
    size_t size = 0;
    for (auto _ : state) {
        const QByteArray bytes = SaveNative(c);
        size = size_t(bytes.size());
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.counters["file_MB"] = double(size) / 1e6;
}

void BM_NativeLoad(benchmark::State& state)
{
    Case& c = CaseOf(int(state.range(0)), int(state.range(1)));
    QByteArray bytes = SaveNative(c);
    for (auto _ : state) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        FileFormatZorpa format;
        LoadedDocumentList docs;
        if (!format.LoadData(&buffer, docs, nullptr))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(docs.data());
    }
}

void BM_PngSaveLayers(benchmark::State& state)
{
    Case& c = CaseOf(int(state.range(0)), int(state.range(1)));
    size_t size = 0;
    for (auto _ : state) {
        size = 0;
        for (const auto& p : c.planes)
            size += size_t(SavePng(*p).size());
    }
    state.counters["file_MB"] = double(size) / 1e6;
}

void BM_PngLoadLayers(benchmark::State& state)
{
    Case& c = CaseOf(int(state.range(0)), int(state.range(1)));
    std::vector<QByteArray> files;
    for (const auto& p : c.planes)
        files.push_back(SavePng(*p));
    for (auto _ : state) {
        for (QByteArray& f : files) {
            QBuffer buffer(&f);
            buffer.open(QIODevice::ReadOnly);
            FileFormatPNG format;
            PixelPlane plane;
            ProfilePtr profile;
            MetaDataPtr meta;
            format.LoadPlane(&buffer, plane, profile, meta, nullptr, nullptr);
            benchmark::DoNotOptimize(plane.Width());
        }
    }
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Args({1500, 1000})->Args({6000, 4000})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
}

BENCHMARK(BM_NativeSave)->Apply(Sizes);
BENCHMARK(BM_PngSaveLayers)->Apply(Sizes);
BENCHMARK(BM_NativeLoad)->Apply(Sizes);
BENCHMARK(BM_PngLoadLayers)->Apply(Sizes);

} // namespace
