// The native document format against PNG on the same layers: a document of
// ten RGBA 8-bit photo-like layers saved and loaded through the format
// object (tiles coded and decoded on the job pool), and the same layers as
// separate zlib-compressed PNGs through our PNG codec. The counters give the
// file sizes. Two layers carry an effect each and two adjustment layers lie
// above them, as in the aimed case.
//
// BM_NativeLoadMemory loads the document from a file and reports the memory
// the load takes at its peak beside the loaded document's pixels: the peak
// is the process's resident high-water mark, reset just before the load
// (/proc/self/clear_refs), less what was resident then (with the freed
// memory of the heap and the tile pool given back to the system first). Run
// it alone (--benchmark_filter=LoadMemory).
//
// Sizes: 1500 x 1000 (quick) and 6000 x 4000 (the target case; about 1 GB of
// layers, run it alone: --benchmark_filter=/6000/).
#include "datastorage/DataChannel.h"
#include "datastorage/PlaneTransfer.h"
#include "document/DocumentData.h"
#include "document/LayerGroup.h"
#include "document/MetaData.h"
#include "document/adjustments/ColourAdjustments.h"
#include "document/adjustments/ToneTables.h"
#include "document/layereffects/ColorStroke.h"
#include "document/layereffects/EffectKinds.h"
#include "document/layereffects/ShadowEffects.h"
#include "fileformat/native/FileFormatZorpa.h"
#include "fileformat/png/FileFormatPNG.h"
#include "fileformat/png/FileSaveOptionsPNG.h"
// After the others: its namespace Detail would hide Zorpa::Detail in them.
#include "datastorage/TileBlockPool.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryFile>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>
#include <map>
#include <unordered_set>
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
    const PixelFormat format(Zorpa::DataStorage::kMaskRGB, -1);
    RasterLayer::PlaneHolder plane(new PixelPlane(Zorpa::DataStorage::kMaskRGB, -1, QSize(w, h)));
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
    c.doc->SetColorFormat(Zorpa::DataStorage::kColorsRGB);
    c.doc->SetChannelType(-1);
    c.doc->SetSize(QSize(w, h));
    c.doc->SetMetaData(MetaDataPtr(new MetaData()));
    for (int i = 0; i < kLayers; ++i) {
        c.planes.push_back(Photo(w, h, i));
        RasterLayer::ptr_t layer(new RasterLayer());
        layer->SetName(QString("Layer %1").arg(i));
        layer->SetData(c.planes.back());
        if (i == 3 || i == 6)
            layer->EffectsForWrite().push_back(CreateLayerEffect(i == 3 ? kEffectDropShadow : kEffectColorStroke));
        c.doc->AddLayer(Layer::ptr_t(layer.get()), 0, 0, 0);
    }
    for (int type : {0, 4}) {
        AdjustLayer::ptr_t layer(new AdjustLayer());
        Adjustment::ptr_t a(CreateAdjustment(AdjustmentKind(type)));
        if (type == 0)
            static_cast<Adjustment_Levels&>(*a).channels[0] = {0.05f, 0.9f, 1.2f, 0.0f, 1.0f};
        else
            static_cast<Adjustment_HueSaturation&>(*a).params.ranges[0].hue = 0.3f;
        layer->SetAdjustment(a);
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

// A value of /proc/self/status in bytes ("VmRSS", "VmHWM"); -1 without it.
double StatusBytes(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key) && line.size() > int(qstrlen(key)) && line[int(qstrlen(key))] == ':')
            return line.mid(int(qstrlen(key)) + 1).trimmed().split(' ').front().toDouble() * 1024.0;
    return -1;
}

// Bytes of the distinct tiles of a document's raster layers (a tile shared
// by channels, such as the one tile of a uniform value, counts once).
double PixelBytes(const DocumentData& doc)
{
    std::unordered_set<const void*> seen;
    double bytes = 0;
    for (const auto& layer : doc.Root()->Children())
        if (const auto* r = dynamic_cast<const RasterLayer*>(layer.get()); r && r->Data()) {
            const PixelPlane& p = *r->Data();
            for (int id = 1; id < 31; ++id) {
                if (!p.HasChannel(id))
                    continue;
                const Zorpa::DataStorage::DataChannel& ch = *p.GetChannel(id);
                for (int t = 0; t < ch.tileCount(); ++t)
                    if (const void* tile = ch.tileAt(t); tile && seen.insert(tile).second)
                        bytes += 4096.0 * ch.elementSize();
            }
        }
    return bytes;
}

void BM_NativeLoadMemory(benchmark::State& state)
{
    Case& c = CaseOf(int(state.range(0)), int(state.range(1)));
    QTemporaryFile file;
    {
        const QByteArray bytes = SaveNative(c);
        if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
            state.SkipWithError("no temporary file");
            return;
        }
    }
    double peak = 0, document = 0, before = 0;
    for (auto _ : state) {
        // Freed memory (the heap's and the tile pool's) goes back to the
        // system first, so that the load cannot reuse pages that are
        // resident already.
        Zorpa::DataStorage::Detail::TrimTileBlockPool();
        malloc_trim(0);
        before = StatusBytes("VmRSS");
        QFile reset(QStringLiteral("/proc/self/clear_refs"));
        if (!reset.open(QIODevice::WriteOnly) || reset.write("5") != 1) {
            state.SkipWithError("the high-water mark cannot be reset");
            return;
        }
        reset.close();
        QFile in(file.fileName());
        in.open(QIODevice::ReadOnly);
        FileFormatZorpa format;
        LoadedDocumentList docs;
        if (!format.LoadData(&in, docs, nullptr) || docs.empty()) {
            state.SkipWithError("load failed");
            return;
        }
        peak = StatusBytes("VmHWM") - before;
        document = PixelBytes(*docs.front().document);
    }
    // Less than the document itself: the load reused memory that runs before
    // it left resident, and the figure says nothing.
    if (peak < document) {
        state.SkipWithError("the load reused memory of earlier runs: run this benchmark alone");
        return;
    }
    state.counters["before_MB"] = before / 1e6;
    state.counters["document_MB"] = document / 1e6;
    state.counters["load_peak_MB"] = peak / 1e6;
    state.counters["peak_per_document"] = document > 0 ? peak / document : 0;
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
// One iteration: the memory of the loaded document of an iteration before
// would be counted as the next load's.
BENCHMARK(BM_NativeLoadMemory)
    ->Args({1500, 1000})
    ->Args({6000, 4000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace
