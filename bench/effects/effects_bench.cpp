// Every effect with its default parameters on a 6000 x 4000 RGBA 8-bit photo
// and on a 1920 x 1080 one (the preview size), on one thread and over the
// job pool, side by side in one run:
//
//   bench_effects --benchmark_filter=Classic
//
// Names read "<effect>/<width>x<height>/<serial|pool>". A run is what batch
// processing does (RunFilterBatch on a plane that shares the source's
// tiles), so copy-on-write of the touched tiles is part of the time. An
// effect needs a row in kCases: its type id and the few values a run cannot
// do without (a texture for Classic, Pattern and Texture; the frame-pack
// effect a frame of the default pack, "Frame 1.png" of FramePack0.zip beside
// the program); everything else keeps its default. TextureSynthesis is
// Texture with a texture synthesised from its sample.
// This file holds the program's main; the other files here only register.
#include "cmm/Converter.h"
#include "core/HeapTuning.h"
#include "core/JobsPool.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "effects/framework/FilterRegistry.h"
#include "effects/framework/filterBase.h"
#include "effects/packs/f26_Holes.h"
#include "effects/packs/f26_Holes_ui.h"
#include "effects/support/BatchRun.h"
#include "effects/support/DataUtils.h"
#include "bench/effects/PixelRate.h"

#include <QApplication>
#include <QDir>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>

using Zorpa::DataStorage::PixelFormat;
using Zorpa::DataStorage::PixelPlane;

namespace {

using Setup = std::function<bool(QStringList&, QVariantList&, DataUtils&)>;

// A moulding-like texture: wood grain along the strip, darker edges.
QImage FrameTexture()
{
    QImage t(512, 96, QImage::Format_ARGB32);
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const double grain = 0.5 + 0.5 * std::sin(x * 0.05 + std::sin(y * 0.3) * 2.0);
            const double edge = 1.0 - 0.4 * std::abs(y - 48) / 48.0;
            const int v = int(120 + 100 * grain * edge);
            t.setPixel(x, y, qRgba(v, int(v * 0.7), int(v * 0.4), 255));
        }
    return t;
}

// The frame-pack effect frames each picture with one frame of a pack: the
// page holds the frame, the run the queue of pictures (one per opening).
bool PackFrame(QStringList&, QVariantList&, DataUtils& data)
{
    f26_Holes_ui* page = f26_Holes::Page();
    const QString pack = QDir(QCoreApplication::applicationDirPath()).filePath("../../app/FramePack0.zip");
    if (!page || !data.packModel.SetZipFile(pack))
        return false;
    data.packPath = pack;
    page->data = &data;
    data.batchLastInFolder = 1;
    return page->LoadFrame(QStringLiteral("zippack0://Frame 1.png"));
}

struct EffectCase
{
    int typeId;
    Setup setup;
    const char* name = nullptr; // in place of the effect's own, for a second row of one effect
};

// One row per effect; effects not built into the program are skipped.
const EffectCase kCases[] = {
    {1,
     [](QStringList& n, QVariantList& v, DataUtils&) {
         n << "framePanelTexture";
         v << QVariant::fromValue(FrameTexture());
         return true;
     }},
    {2,
     [](QStringList& n, QVariantList& v, DataUtils&) {
         n << "objectPanelTexture";
         v << QVariant::fromValue(FrameTexture());
         return true;
     }},
    {3, nullptr},
    {4, nullptr},
    {5, nullptr},
    {6, nullptr},
    {7, nullptr},
    {8, nullptr},
    {9, nullptr},
    {10, nullptr},
    {11, nullptr},
    {13, nullptr},
    {14, nullptr},
    {12,
     [](QStringList& n, QVariantList& v, DataUtils&) {
         n << "faceTexture_2";
         v << QVariant::fromValue(FrameTexture());
         return true;
     }},
    // Texture with its texture synthesised from the sample (neither plain
    // nor mirrored tiles).
    {12,
     [](QStringList& n, QVariantList& v, DataUtils&) {
         n << "faceTexture_2"
           << "faceTMirror";
         v << QVariant::fromValue(FrameTexture()) << false;
         return true;
     },
     "TextureSynthesis"},
    // Shift Colors and Two Keys leave the image as it is with their defaults:
    // a band shift and two keys inside the photo's range make them work.
    {15,
     [](QStringList& n, QVariantList& v, DataUtils&) {
         n << "shifter";
         v << QString("0;0.35;0.45;0.55;0.65;0.1");
         return true;
     }},
    // Channel Mixer's defaults are the identity, which hands the picture on
    // untouched: a mixing matrix makes it work (tone_vs_peers.sh gives
    // `vips recomb` the same one).
    {16,
     [](QStringList& n, QVariantList& v, DataUtils&) {
         n << "matrix1"
           << "matrix2"
           << "matrix3";
         v << QString("0.8;0.3;-0.1;0") << QString("0.1;0.8;0.1;0") << QString("-0.1;0.2;0.9;0");
         return true;
     }},
    {17,
     [](QStringList& n, QVariantList& v, DataUtils&) {
         n << "twoKeys_Black"
           << "twoKeys_White";
         v << QColor(40, 50, 60) << QColor(220, 210, 200);
         return true;
     }},
    {18, &PackFrame},
    {19, nullptr},
    {21, nullptr},
    {22, nullptr},
    {23, nullptr},
    {24, nullptr},
};

// A photo-like RGBA plane: smooth gradients with some texture, opaque.
const PixelPlane& Photo(int w, int h)
{
    static std::map<std::pair<int, int>, PixelPlane> cache;
    auto it = cache.find({w, h});
    if (it != cache.end())
        return it->second;
    PixelPlane plane(Zorpa::DataStorage::kMaskRGB, -1, QSize(w, h));
    std::vector<uint8_t> row(size_t(w) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w, v = double(y) / h;
            const double t = std::sin(x * 0.013) * std::cos(y * 0.017);
            row[size_t(x) * 4 + 0] = uint8_t(std::clamp(60 + 120 * v + 30 * t, 0.0, 255.0));
            row[size_t(x) * 4 + 1] = uint8_t(std::clamp(90 + 100 * u * v + 25 * t, 0.0, 255.0));
            row[size_t(x) * 4 + 2] = uint8_t(std::clamp(180 - 90 * u + 20 * t, 0.0, 255.0));
            row[size_t(x) * 4 + 3] = 255;
        }
        Zorpa::DataStorage::setPlaneData(plane, Zorpa::Detail::RectT<int>(0, y, w, y + 1), row.data(), 0,
                                         PixelFormat::Bgra8());
    }
    return cache.emplace(std::make_pair(w, h), plane).first->second;
}

void RunEffect(benchmark::State& state, int typeId, const Setup& setup, int w, int h, bool serial)
{
    std::unique_ptr<filterBase> effect(CreateNamedFilter(typeId));
    std::unique_ptr<filterBase> classic(CreateNamedFilter(1));
    QStringList names;
    QVariantList values;
    DataUtils data;
    if (setup && !setup(names, values, data)) {
        state.SkipWithError("the effect cannot be set up");
        return;
    }
    const PixelPlane& source = Photo(w, h);
    Zorpa::JobsPool::SetSerial(serial);
    for (auto _ : state) {
        PixelPlane plane = source;
        if (!RunFilterBatch(*effect, plane, names, values, nullptr, &data, classic.get())) {
            state.SkipWithError("the run failed");
            break;
        }
        benchmark::DoNotOptimize(plane.Width());
    }
    Zorpa::JobsPool::SetSerial(false);
    SetPixelRate(state, double(w) * h);
}

void RegisterAll()
{
    const std::pair<int, int> sizes[] = {{6000, 4000}, {1920, 1080}};
    for (const EffectCase& c : kCases) {
        const FilterDescriptor* row = FindFilterDescriptor(c.typeId);
        std::unique_ptr<filterBase> probe(CreateFilter(c.typeId));
        if (!row || !probe)
            continue;
        for (const auto& size : sizes)
            for (bool serial : {true, false}) {
                const std::string name = std::string(c.name ? c.name : row->idName) + "/" + std::to_string(size.first) +
                                         "x" + std::to_string(size.second) + (serial ? "/serial" : "/pool");
                const int typeId = c.typeId;
                const Setup setup = c.setup;
                const int w = size.first, h = size.second;
                benchmark::RegisterBenchmark(name.c_str(),
                                             [=](benchmark::State& s) { RunEffect(s, typeId, setup, w, h, serial); })
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
    }
}

} // namespace

int main(int argc, char** argv)
{
    // As the editor sets the heap up at its start.
    Zorpa::TuneHeapForImageWork();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Zorpa::CMM::InstallProcessingFactory();
    // As the editor does once its window is shown: a run, the first one of
    // the process included, finds the pool's workers running.
    Zorpa::JobsPool::StartWorkers();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
