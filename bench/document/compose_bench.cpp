// Document compositing on a 6000 x 4000 RGBA document of ten full layers
// (Normal, Multiply, Screen, Overlay, Soft Light, Darken, Difference, Color,
// a pass-through group and a masked isolated group), 8 and 16 bits: the full
// composite, and the update after painting a 64, 256 or 1024-pixel square
// into a middle layer (transaction, change marking, recomposite, output).
// The baseline copies the bytes a full composite reads and writes on 16
// threads, in the same run. The zoomed-out cases time the update a view at
// zoom 0.25 waits for after a 256 or 1024-pixel square edit.
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "document/LayerGroup.h"
#include "document/MetaData.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"

#include <benchmark/benchmark.h>

#include <QRectF>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

using namespace Zorpa;
using namespace Zorpa::Document;
using DataStorage::PixelPlane;

namespace {

constexpr int kW = 6000, kH = 4000;

// The content of one layer; every layer has its own variant, so the
// document holds ten layers' worth of distinct tiles.
PixelPlane Content(int type, int variant)
{
    PixelPlane p(0x201c, type, QSize(kW, kH));
    const int bytes = type == -1 ? 1 : 2;
    // Bands of one tile row, so each store fills whole tiles.
    constexpr int kBand = 64;
    std::vector<uint8_t> band(size_t(kW) * size_t(kBand) * size_t(bytes));
    for (int id : {2, 3, 4, 13}) {
        DataStorage::DataChannel* c = p.GetChannelForWrite(id);
        for (int y0 = 0; y0 < kH; y0 += kBand) {
            const int y1 = std::min(kH, y0 + kBand);
            for (int y = y0; y < y1; ++y) {
                const size_t row = size_t(y - y0) * size_t(kW);
                for (int x = 0; x < kW; ++x) {
                    const unsigned v = unsigned((x * (id + variant) + y * (3 + variant)) & 0xff);
                    const unsigned a = id == 13 ? (variant == 0 ? 255u : 128u + (v >> 1)) : v;
                    if (bytes == 1)
                        band[row + size_t(x)] = uint8_t(a);
                    else
                        reinterpret_cast<uint16_t*>(band.data())[row + size_t(x)] = uint16_t(a * 257u);
                }
            }
            DataStorage::setData(*c, Zorpa::Detail::RectT<int>(0, y0, kW, y1), band.data(),
                                 unsigned(size_t(kW) * size_t(bytes)));
        }
    }
    return p;
}

Layer::ptr_t Raster(uint32_t id, const PixelPlane& p, int mode, float opacity)
{
    RasterLayer::ptr_t l(new RasterLayer);
    l->SetId(id);
    l->SetData(RasterLayer::PlaneHolder(new PixelPlane(p)));
    LayerCombiner::ptr_t c(new LayerCombiner);
    c->SetMode(mode);
    c->SetOpacity(opacity);
    l->SetCombiner(c);
    return Layer::ptr_t(l.get());
}

DocumentData::ptr_t MakeDocument(int type)
{
    DocumentData::ptr_t doc(new DocumentData);
    doc->SetSize(QSize(kW, kH));
    doc->SetColorFormat(0x201c);
    doc->SetChannelType(type);
    doc->SetMetaData(MetaData::ptr_t(new MetaData));
    auto& root = static_cast<LayerGroup&>(*doc->RootForWrite());
    const int modes[] = {2, 11, 21, 30, 31, 10, 40, 53};
    uint32_t id = 1;
    for (int i = 0; i < 8; ++i)
        root.ChildrenForWrite().push_back(Raster(id++, Content(type, i), modes[i], i == 0 ? 1.0f : 0.7f));
    for (int g = 0; g < 2; ++g) {
        Layer::ptr_t grp(new LayerGroup);
        grp->SetId(id++);
        LayerCombiner::ptr_t cmb(new LayerCombiner);
        cmb->SetMode(g == 0 ? kModePassThrough : kModeNormal);
        cmb->SetOpacity(0.8f);
        grp->SetCombiner(cmb);
        if (g == 1) {
            auto* mask = new DataStorage::DataChannel(QSize(kW, kH), -1);
            const uint8_t half = 160;
            DataStorage::fillRect(*mask, Zorpa::Detail::RectT<int>(0, 0, kW, kH / 2), &half);
            grp->SetMask(Layer::ChannelPtr(mask));
        }
        static_cast<LayerGroup&>(*grp).ChildrenForWrite().push_back(Raster(id++, Content(type, 8 + g), 2, 0.9f));
        root.ChildrenForWrite().push_back(grp);
    }
    return doc;
}

struct Fixture
{
    DocumentData::ptr_t doc;
    std::unique_ptr<WorkSpace> ws;
};

Fixture& Get(int type)
{
    static Fixture f8, f16;
    Fixture& f = type == -1 ? f8 : f16;
    if (!f.ws) {
        f.doc = MakeDocument(type);
        f.ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);
        f.ws->SetDocuments({{f.doc, QStringLiteral("bench")}}, -1, QStringLiteral("bench"), false);
        f.ws->CompositeImage(Zorpa::Document::Detail::kValidateSync);
    }
    return f;
}

void BM_FullComposite(benchmark::State& state)
{
    const int type = int(state.range(0));
    const DocumentData::ptr_t doc = Get(type).doc;
    for (auto _ : state) {
        auto ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);
        ws->SetDocuments({{doc, QStringLiteral("bench")}}, -1, QStringLiteral("bench"), false);
        benchmark::DoNotOptimize(&ws->CompositeImage(Zorpa::Document::Detail::kValidateSync));
        // Closing the workspace (freeing its planes) is not compositing.
        state.PauseTiming();
        ws.reset();
        state.ResumeTiming();
    }
    state.SetLabel(type == -1 ? "8-bit" : "16-bit");
}

void BM_UpdateAfterSquareEdit(benchmark::State& state)
{
    const int type = int(state.range(0));
    const int side = int(state.range(1));
    Fixture& f = Get(type);
    int k = 0;
    for (auto _ : state) {
        f.ws->Commit(QStringLiteral("paint"), QString(), 5);
        auto& doc = f.ws->DocumentForWrite();
        Layer::ptr_t& l = f.ws->LayerForWrite(doc, 5, 0);
        auto& data = static_cast<RasterLayer&>(*l).DataForWrite();
        data.Detach();
        const int x = 1000 + (k % 7) * 300, y = 800 + (k % 5) * 200;
        const uint16_t v = uint16_t(k * 37);
        ++k;
        for (int id : {2, 3, 4})
            DataStorage::fillRect(*data->GetChannelForWrite(id), Zorpa::Detail::RectT<int>(x, y, x + side, y + side),
                                  &v);
        f.ws->ApplyPending();
        benchmark::DoNotOptimize(&f.ws->CompositeImage(Zorpa::Document::Detail::kValidateSync));
    }
    state.SetLabel(std::string(type == -1 ? "8-bit " : "16-bit ") + std::to_string(side) + " px square");
}

// Bytes a full composite touches: ten distinct layer-sized RGBA buffers
// read and one written, 16 threads each copying its own slice. Every block
// of a slice is read from the ten sources into a small buffer that stays in
// cache, then written once to the destination, so main memory sees ten
// reads and one write of a layer's size, as the composite does at least.
void BM_CopyBaseline(benchmark::State& state)
{
    const int bytes = state.range(0) == -1 ? 1 : 2;
    const size_t total = size_t(kW) * size_t(kH) * 4 * size_t(bytes);
    constexpr int kSources = 10, kThreads = 16;
    constexpr size_t kBlock = 16384;
    std::vector<std::unique_ptr<uint8_t[]>> src;
    for (int i = 0; i < kSources; ++i) {
        src.emplace_back(new uint8_t[total]);
        std::memset(src.back().get(), i + 1, total); // touched, so mapped
    }
    std::unique_ptr<uint8_t[]> dst(new uint8_t[total]);
    std::memset(dst.get(), 0, total);
    for (auto _ : state) {
        std::vector<std::thread> th;
        for (int t = 0; t < kThreads; ++t) {
            th.emplace_back([&, t] {
                std::vector<uint8_t> block(kBlock);
                const size_t from = total * size_t(t) / kThreads, to = total * size_t(t + 1) / kThreads;
                for (size_t at = from; at < to; at += kBlock) {
                    const size_t n = std::min(kBlock, to - at);
                    for (int i = 0; i < kSources; ++i) {
                        std::memcpy(block.data(), src[size_t(i)].get() + at, n);
                        benchmark::ClobberMemory(); // each read stays
                    }
                    std::memcpy(dst.get() + at, block.data(), n);
                }
            });
        }
        for (auto& x : th)
            x.join();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(total) * (kSources + 1));
    state.SetLabel(bytes == 1 ? "8-bit" : "16-bit");
}

// The CPU column of these two is the whole process's (all threads): on a
// shared machine it shows the work done when the wall time shows the load.
BENCHMARK(BM_FullComposite)
    ->Arg(-1)
    ->Arg(-2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_UpdateAfterSquareEdit)
    ->ArgsProduct({{-1, -2}, {64, 256, 1024}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_CopyBaseline)->Arg(-1)->Arg(-2)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// ---- zoomed-out updates ------------------------------------------------------

// A view that shows the whole document at a quarter of its size: the scene
// graph composites cache level 2 (1500 x 1000).
struct QuarterView : public FastViewportLink
{
    QRectF GetVisibleImageRect() const override { return QRectF(0, 0, kW, kH); }
    double GetImageZoom() const override { return 0.25; }
};

Fixture& GetZoomedOut(int type)
{
    static Fixture f8, f16;
    static QuarterView view;
    Fixture& f = type == -1 ? f8 : f16;
    if (!f.ws) {
        f.doc = MakeDocument(type);
        f.ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);
        f.ws->SetDocuments({{f.doc, QStringLiteral("bench")}}, -1, QStringLiteral("bench"), false);
        f.ws->SceneGraph()->SetViewport(&view);
        f.ws->SceneGraph()->Validate(Zorpa::Document::Detail::kValidateSyncZoom);
    }
    return f;
}

// The update a view at zoom 0.25 waits for after painting a square into a
// middle layer: transaction, change marking, the level-2 composite, output.
void BM_ZoomedOutUpdateAfterSquareEdit(benchmark::State& state)
{
    const int type = int(state.range(0));
    const int side = int(state.range(1));
    Fixture& f = GetZoomedOut(type);
    int k = 0;
    for (auto _ : state) {
        f.ws->Commit(QStringLiteral("paint"), QString(), 5);
        auto& doc = f.ws->DocumentForWrite();
        Layer::ptr_t& l = f.ws->LayerForWrite(doc, 5, 0);
        auto& data = static_cast<RasterLayer&>(*l).DataForWrite();
        data.Detach();
        const int x = 1000 + (k % 7) * 300, y = 800 + (k % 5) * 200;
        const uint16_t v = uint16_t(k * 37);
        ++k;
        for (int id : {2, 3, 4})
            DataStorage::fillRect(*data->GetChannelForWrite(id), Zorpa::Detail::RectT<int>(x, y, x + side, y + side),
                                  &v);
        f.ws->ApplyPending();
        f.ws->SceneGraph()->Validate(Zorpa::Document::Detail::kValidateSyncZoom);
        benchmark::DoNotOptimize(&f.ws->SceneGraph()->Output());
    }
    state.SetLabel(std::string(type == -1 ? "8-bit " : "16-bit ") + std::to_string(side) + " px square, level 2");
}

BENCHMARK(BM_ZoomedOutUpdateAfterSquareEdit)
    ->ArgsProduct({{-1, -2}, {256, 1024}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
