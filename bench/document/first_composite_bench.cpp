// The first composite of a freshly built document, in fresh memory: a
// 6000 x 4000 RGBA document of six full layers (Normal, Multiply, Screen,
// Overlay, Soft Light, Difference), 8 or 16 bits, built untimed, then
// composited once. Unlike BM_FullComposite (which composites once untimed
// first, so its timed composites reuse the blocks the last one freed), the
// timed composite makes its result and work planes in memory the process
// never had: what opening a picture and showing it costs. One iteration a
// process; run the process several times, old and new builds alternated
// (bench/datastorage/fresh_memory.sh), since the cost of fresh memory
// swings with the machine's state. Counters: minor page faults, user and
// system time of the composite.
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "document/LayerGroup.h"
#include "document/MetaData.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"

#include <benchmark/benchmark.h>

#include <QThread>

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

using namespace Zorpa;
using namespace Zorpa::Document;
using DataStorage::PixelPlane;

namespace {

constexpr int kFirstW = 6000, kFirstH = 4000;

// A layer whose colour and alpha vary with x and y, so no tile is uniform
// and every layer's tiles are its own.
Layer::ptr_t FreshLayer(int type, uint32_t id, int mode)
{
    PixelPlane p(DataStorage::kMaskRGB, type, QSize(kFirstW, kFirstH));
    const int bytes = type == -1 ? 1 : 2;
    constexpr int kBand = 64;
    std::vector<uint8_t> band(size_t(kFirstW) * kBand * size_t(bytes));
    for (int ch : {2, 3, 4, 13}) {
        DataStorage::DataChannel* c = p.GetChannelForWrite(ch);
        for (int y0 = 0; y0 < kFirstH; y0 += kBand) {
            const int y1 = std::min(kFirstH, y0 + kBand);
            for (int y = y0; y < y1; ++y)
                for (int x = 0; x < kFirstW; ++x) {
                    const unsigned v = unsigned((x * (ch + int(id)) + y * (5 + int(id))) & 0xff);
                    const unsigned a = ch == 13 ? (id == 1 ? 255u : 96u + (v >> 2)) : v;
                    const size_t at = size_t(y - y0) * kFirstW + size_t(x);
                    if (bytes == 1)
                        band[at] = uint8_t(a);
                    else
                        reinterpret_cast<uint16_t*>(band.data())[at] = uint16_t(a * 257u);
                }
            DataStorage::setData(*c, Zorpa::Detail::RectT<int>(0, y0, kFirstW, y1), band.data(),
                                 unsigned(size_t(kFirstW) * size_t(bytes)));
        }
    }
    RasterLayer::ptr_t l(new RasterLayer);
    l->SetId(id);
    l->SetData(RasterLayer::PlaneHolder(new PixelPlane(p)));
    LayerCombiner::ptr_t cmb(new LayerCombiner);
    cmb->SetMode(mode);
    cmb->SetOpacity(id == 1 ? 1.0f : 0.75f);
    l->SetCombiner(cmb);
    return Layer::ptr_t(l.get());
}

double Ms(const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) * 1e-3; }

void BM_FirstComposite(benchmark::State& state)
{
    const int type = int(state.range(0));
    DocumentData::ptr_t doc(new DocumentData);
    doc->SetSize(QSize(kFirstW, kFirstH));
    doc->SetColorFormat(DataStorage::kMaskRGB);
    doc->SetChannelType(type);
    doc->SetMetaData(MetaData::ptr_t(new MetaData));
    auto& root = static_cast<LayerGroup&>(*doc->RootForWrite());
    const int modes[] = {2, 11, 21, 30, 31, 40};
    uint32_t id = 1;
    for (int mode : modes)
        root.ChildrenForWrite().push_back(FreshLayer(type, id++, mode));
    double faults = 0, user = 0, sys = 0;
    for (auto _ : state) {
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        auto ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);
        ws->SetDocuments({{doc, QStringLiteral("bench")}}, -1, QStringLiteral("bench"), false);
        benchmark::DoNotOptimize(&ws->CompositeImage(Zorpa::Document::Detail::kValidateSync));
        getrusage(RUSAGE_SELF, &after);
        faults += double(after.ru_minflt - before.ru_minflt);
        user += Ms(after.ru_utime) - Ms(before.ru_utime);
        sys += Ms(after.ru_stime) - Ms(before.ru_stime);
        state.PauseTiming();
        ws.reset();
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["faults"] = benchmark::Counter(faults / n);
    state.counters["user_ms"] = benchmark::Counter(user / n);
    state.counters["sys_ms"] = benchmark::Counter(sys / n);
    state.SetLabel(type == -1 ? "8-bit" : "16-bit");
}

} // namespace

BENCHMARK(BM_FirstComposite)
    ->Arg(-1)
    ->Arg(-2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
