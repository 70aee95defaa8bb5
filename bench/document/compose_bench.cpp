// Document compositing on a 6000 x 4000 RGBA document of ten full layers
// (Normal, Multiply, Screen, Overlay, Soft Light, Darken, Difference, Color,
// a pass-through group and a masked isolated group), 8 and 16 bits: the full
// composite, and the update after painting a 64, 256 or 1024-pixel square
// into a middle layer (transaction, change marking, recomposite, output).
// The baseline copies the bytes a full composite reads and writes on 16
// threads, in the same run. The zoomed-out cases time the update a view at
// zoom 0.25 waits for after a 256 or 1024-pixel square edit. The shadow
// cases give the edited layer (or the one beneath it) a soft drop shadow and
// time the update after a 256-pixel square edit, counting the pixels the
// shadow drew and the CPU time drawing it took. The deep cases time the
// update after a 256-pixel square edit of a layer inside groups three deep,
// at zoom 1 and 0.25, with that layer the working layer or not.
#include "core/JobsPool.h"
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/UpdateRegion.h"
#include "document/BlendFunctions.h"
#include "document/LayerEffects.h"
#include "document/LayerGroup.h"
#include "document/MetaData.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"

#include <benchmark/benchmark.h>

#include <QRectF>
#include <QThread>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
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
    PixelPlane p(DataStorage::kMaskRGB, type, QSize(kW, kH));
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
    doc->SetColorFormat(DataStorage::kMaskRGB);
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

// The process's minor page faults so far (fresh pages touched, or pages
// given back and touched again).
long MinorFaults()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

// One composite of a workspace of its own, closed again: what an editing
// session's last composite left for the next (its freed tiles). Without it
// the first timed composite would make its result beside the fixture's
// workspace in fresh memory, which no later composite of a session does.
void Recomposited(const DocumentData::ptr_t& doc)
{
    auto ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);
    ws->SetDocuments({{doc, QStringLiteral("bench")}}, -1, QStringLiteral("bench"), false);
    ws->CompositeImage(Zorpa::Document::Detail::kValidateSync);
}

void BM_FullComposite(benchmark::State& state)
{
    const int type = int(state.range(0));
    const DocumentData::ptr_t doc = Get(type).doc;
    Recomposited(doc);
    long faults = 0;
    for (auto _ : state) {
        const long before = MinorFaults();
        auto ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);
        ws->SetDocuments({{doc, QStringLiteral("bench")}}, -1, QStringLiteral("bench"), false);
        benchmark::DoNotOptimize(&ws->CompositeImage(Zorpa::Document::Detail::kValidateSync));
        faults += MinorFaults() - before;
        // Closing the workspace (freeing its planes) is not compositing.
        state.PauseTiming();
        ws.reset();
        state.ResumeTiming();
    }
    state.counters["faults"] = benchmark::Counter(double(faults) / double(state.iterations()));
    state.SetLabel(type == -1 ? "8-bit" : "16-bit");
}

// The same on the calling thread alone (the job pool set serial): the
// composite's own work, against which the processor time of the pooled run
// shows what running on many threads adds. (ZORPA_OVERRIDE_THREADS=1 still
// runs two threads: the pool's one worker and the caller.)
void BM_SerialFullComposite(benchmark::State& state)
{
    const int type = int(state.range(0));
    const DocumentData::ptr_t doc = Get(type).doc;
    Zorpa::JobsPool::SetSerial(true);
    Recomposited(doc);
    long faults = 0;
    for (auto _ : state) {
        const long before = MinorFaults();
        auto ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);
        ws->SetDocuments({{doc, QStringLiteral("bench")}}, -1, QStringLiteral("bench"), false);
        benchmark::DoNotOptimize(&ws->CompositeImage(Zorpa::Document::Detail::kValidateSync));
        faults += MinorFaults() - before;
        state.PauseTiming();
        ws.reset();
        state.ResumeTiming();
    }
    Zorpa::JobsPool::SetSerial(false);
    state.counters["faults"] = benchmark::Counter(double(faults) / double(state.iterations()));
    state.SetLabel(type == -1 ? "8-bit, one thread" : "16-bit, one thread");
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
// With a second argument of 1 the copying threads run at the job pool
// workers' nice value (5), as 15 of the composite's 16 threads do: on a
// machine that other work keeps busy, that is the copy to set beside it.
void BM_CopyBaseline(benchmark::State& state)
{
    const int bytes = state.range(0) == -1 ? 1 : 2;
    const bool pooled = state.range(1) != 0;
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
                if (pooled)
                    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 5);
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
    state.SetLabel(std::string(bytes == 1 ? "8-bit" : "16-bit") + (pooled ? ", pool workers' priority" : ""));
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
BENCHMARK(BM_SerialFullComposite)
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
BENCHMARK(BM_CopyBaseline)
    ->ArgsProduct({{-1, -2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The first pass of the Color mode on one thread: the colour the layer gives
// over an opaque backdrop, for every pixel of two layers of the document
// above, into the float scratch plane the compositing pass reads.
void BM_ColorFirstPass(benchmark::State& state)
{
    const int type = int(state.range(0));
    const PixelPlane back = Content(type, 1), layer = Content(type, 7);
    PixelPlane scratch(DataStorage::kMaskRGB, -3, QSize(kW, kH));
    DataStorage::RectList rects;
    rects.Add(Zorpa::Detail::RectT<int>(0, 0, kW, kH));
    for (auto _ : state)
        benchmark::DoNotOptimize(ComponentTileDriver(53, ComponentModel::RGB, type, rects, back, layer, scratch));
    state.SetLabel(type == -1 ? "8-bit" : "16-bit");
}
BENCHMARK(BM_ColorFirstPass)->Arg(-1)->Arg(-2)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// ---- updates beside a drop shadow ------------------------------------------

namespace {

// A drop shadow: the layer's alpha moved by (kDx, kDy) and blurred by three
// box passes of (2 kRadius + 1) pixels (near a Gaussian; it reaches kReach),
// in a flat colour. It reads only what each rectangle needs, and every
// intermediate pixel is an exact integer function of its window, so any cut
// of the region gives the same pixels.
class BenchShadow : public LayerEffect
{
public:
    static constexpr int kDx = 12, kDy = 12, kRadius = 8, kPasses = 3, kReach = kPasses * kRadius;
    // Pixels drawn by every shadow and the CPU time it took, all threads.
    static inline std::atomic<int64_t> drawn{0};
    static inline std::atomic<int64_t> cpuNs{0};
    static int64_t ThreadCpuNs()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
    }
    using Rect = Zorpa::Detail::RectT<int>;

    BenchShadow()
    {
        m_combiner = LayerCombiner::ptr_t(new LayerCombiner);
        m_combiner->SetMode(11);
        m_combiner->SetOpacity(0.6f);
    }
    BenchShadow(const BenchShadow& o) : LayerEffect(o), m_combiner(o.m_combiner) {}
    Scriptable* Clone() const override { return new BenchShadow(*this); }
    int GetPlacement() const override { return kEffectBelow; }
    int GetEffectType() const override { return 2; }
    bool KnocksOut() const override { return true; }
    bool IsEqual(const LayerEffect& other) const override
    {
        return dynamic_cast<const BenchShadow*>(&other) && IsDisabled() == other.IsDisabled();
    }
    LayerCombiner::ptr_t GetCombiner() const override { return m_combiner; }
    void CalcBounds(const Rect& clip, uint32_t mask, DataStorage::UpdateRegion& region) const override
    {
        DataStorage::RectList out;
        for (const Rect& r : region.AllRects()) {
            Rect x(r.x1 + kDx - kReach, r.y1 + kDy - kReach, r.x2 + kDx + kReach, r.y2 + kDy + kReach);
            x.Intersect(clip);
            if (!x.IsEmpty())
                out.Add(x);
        }
        region.AddList(mask, out);
    }
    Rect GetSourceRect(const Rect& r, double) const override
    {
        return Rect(r.x1 - kDx - kReach, r.y1 - kDy - kReach, r.x2 - kDx + kReach, r.y2 - kDy + kReach);
    }
    void Render(const DataStorage::UpdateRegion& region, const DataStorage::DataChannel& alpha, double,
                DataStorage::PixelPlane& target, Rect&, const std::atomic<int>*, BlendPool&) const override
    {
        drawn.fetch_add(region.AllRects().Area());
        const int64_t start = ThreadCpuNs();
        if (alpha.type() == -1)
            Draw<uint8_t>(region, alpha, target);
        else
            Draw<uint16_t>(region, alpha, target);
        cpuNs.fetch_add(ThreadCpuNs() - start);
    }

private:
    template <class T>
    void Draw(const DataStorage::UpdateRegion& region, const DataStorage::DataChannel& alpha,
              DataStorage::PixelPlane& target) const
    {
        constexpr int kBox = 2 * kRadius + 1;
        const T colour[3] = {T(20), T(30), T(60)};
        std::vector<T> src;
        std::vector<uint32_t> a, b, sums;
        for (const Rect& r : region.AllRects()) {
            int w = r.Width() + 2 * kReach, h = r.Height() + 2 * kReach;
            const Rect s(r.x1 - kDx - kReach, r.y1 - kDy - kReach, r.x2 - kDx + kReach, r.y2 - kDy + kReach);
            src.assign(size_t(w) * size_t(h), T(0));
            DataStorage::getData(alpha, s, src.data(), unsigned(w * int(sizeof(T))));
            a.assign(src.begin(), src.end());
            for (int pass = 0; pass < kPasses; ++pass) {
                // Along the rows into b (kBox narrower), then down the
                // columns back into a (kBox lower), each a running sum.
                const int nw = w - 2 * kRadius, nh = h - 2 * kRadius;
                b.resize(size_t(nw) * size_t(h));
                for (int y = 0; y < h; ++y) {
                    const uint32_t* in = a.data() + size_t(y) * size_t(w);
                    uint32_t* o = b.data() + size_t(y) * size_t(nw);
                    uint32_t sum = 0;
                    for (int x = 0; x < kBox; ++x)
                        sum += in[x];
                    for (int x = 0; x < nw; ++x) {
                        o[x] = sum / kBox;
                        if (x + kBox < w)
                            sum += in[x + kBox] - in[x];
                    }
                }
                sums.assign(size_t(nw), 0u);
                for (int y = 0; y < kBox; ++y)
                    for (int x = 0; x < nw; ++x)
                        sums[size_t(x)] += b[size_t(y) * size_t(nw) + size_t(x)];
                a.resize(size_t(nw) * size_t(nh));
                for (int y = 0; y < nh; ++y) {
                    uint32_t* o = a.data() + size_t(y) * size_t(nw);
                    for (int x = 0; x < nw; ++x) {
                        o[x] = sums[size_t(x)] / kBox;
                        if (y + kBox < h)
                            sums[size_t(x)] +=
                                b[size_t(y + kBox) * size_t(nw) + size_t(x)] - b[size_t(y) * size_t(nw) + size_t(x)];
                    }
                }
                w = nw;
                h = nh;
            }
            src.assign(a.begin(), a.end());
            DataStorage::setData(*target.GetChannelForWrite(13), r, src.data(), unsigned(w * int(sizeof(T))));
            for (int c = 0; c < 3; ++c)
                DataStorage::fillRect(*target.GetChannelForWrite(2 + c), r, &colour[c]);
        }
    }

    LayerCombiner::ptr_t m_combiner;
};

// The bench document with a drop shadow on layer 5.
Fixture& GetShadowed(int type)
{
    static Fixture f8, f16;
    Fixture& f = type == -1 ? f8 : f16;
    if (!f.ws) {
        f.doc = MakeDocument(type);
        auto& root = static_cast<LayerGroup&>(*f.doc->RootForWrite());
        for (Layer::ptr_t& l : root.ChildrenForWrite())
            if (l->Id() == 5)
                l->InsertEffect(LayerEffect::ptr_t(new BenchShadow), -1);
        f.ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);
        f.ws->SetDocuments({{f.doc, QStringLiteral("bench")}}, -1, QStringLiteral("bench"), false);
        f.ws->CompositeImage(Zorpa::Document::Detail::kValidateSync);
    }
    return f;
}

// The update after painting a 256-pixel square into the shadowed layer
// (argument 5) or into the layer beneath it (argument 4).
void BM_UpdateBesideShadow(benchmark::State& state)
{
    const int type = int(state.range(0));
    const uint32_t id = uint32_t(state.range(1));
    constexpr int kSide = 256;
    Fixture& f = GetShadowed(type);
    int k = 0;
    BenchShadow::drawn.store(0);
    BenchShadow::cpuNs.store(0);
    for (auto _ : state) {
        f.ws->Commit(QStringLiteral("paint"), QString(), 5);
        auto& doc = f.ws->DocumentForWrite();
        Layer::ptr_t& l = f.ws->LayerForWrite(doc, id, 0);
        auto& data = static_cast<RasterLayer&>(*l).DataForWrite();
        data.Detach();
        const int x = 1000 + (k % 7) * 300, y = 800 + (k % 5) * 200;
        const uint16_t v = uint16_t(k * 37);
        ++k;
        for (int c : {2, 3, 4, 13})
            DataStorage::fillRect(*data->GetChannelForWrite(c), Zorpa::Detail::RectT<int>(x, y, x + kSide, y + kSide),
                                  &v);
        f.ws->ApplyPending();
        benchmark::DoNotOptimize(&f.ws->CompositeImage(Zorpa::Document::Detail::kValidateSync));
    }
    // Pixels the shadow drew per update, and its CPU time (all threads,
    // milliseconds), which the machine's load barely changes.
    const double n = double(std::max<int64_t>(1, state.iterations()));
    state.counters["shadow_px"] = double(BenchShadow::drawn.load()) / n;
    state.counters["shadow_cpu_ms"] = double(BenchShadow::cpuNs.load()) / n / 1e6;
    state.SetLabel(std::string(type == -1 ? "8-bit " : "16-bit ") +
                   (id == 5 ? "square on the shadowed layer" : "square beneath the shadowed layer"));
}

BENCHMARK(BM_UpdateBesideShadow)->ArgsProduct({{-1, -2}, {5, 4}})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// ---- edits of a layer deep inside groups -------------------------------------

namespace {

// The bench document's layer planes (shared, not copied) in groups three
// deep: three layers, then an isolated group of two layers and a
// pass-through group that holds a layer and an isolated group of four
// layers, the third of which (id 33) is edited; a layer over everything.
struct DeepView : public FastViewportLink
{
    double zoom = 1.0;
    QRectF GetVisibleImageRect() const override { return QRectF(0, 0, kW, kH); }
    double GetImageZoom() const override { return zoom; }
};

struct DeepFixture
{
    DocumentData::ptr_t doc;
    std::unique_ptr<WorkSpace> ws;
    DeepView view;
};

Layer::ptr_t Group(uint32_t id, int mode, float opacity, std::vector<Layer::ptr_t> children)
{
    Layer::ptr_t g(new LayerGroup);
    g->SetId(id);
    LayerCombiner::ptr_t c(new LayerCombiner);
    c->SetMode(mode);
    c->SetOpacity(opacity);
    g->SetCombiner(c);
    static_cast<LayerGroup&>(*g).ChildrenForWrite() = std::move(children);
    return g;
}

// Level 0 (zoom 1) or level 2 (zoom 0.25); with `working` the edited layer
// is the working layer.
DeepFixture& GetDeep(int level, bool working)
{
    static DeepFixture fixtures[2][2];
    DeepFixture& f = fixtures[level == 0 ? 0 : 1][working ? 1 : 0];
    if (f.ws)
        return f;
    const DocumentData::ptr_t& base = Get(-1).doc;
    std::vector<PixelPlane> planes;
    for (const Layer::ptr_t& l : base->Root()->Children()) {
        if (l->LayerType() == 0)
            planes.push_back(static_cast<const LayerGroup&>(*l).Children()[0]->PixelData());
        else
            planes.push_back(l->PixelData());
    }
    f.doc = DocumentData::ptr_t(new DocumentData);
    f.doc->SetSize(QSize(kW, kH));
    f.doc->SetColorFormat(DataStorage::kMaskRGB);
    f.doc->SetChannelType(-1);
    f.doc->SetMetaData(MetaData::ptr_t(new MetaData));
    auto& root = static_cast<LayerGroup&>(*f.doc->RootForWrite()).ChildrenForWrite();
    root.push_back(Raster(1, planes[0], 2, 1.0f));
    root.push_back(Raster(2, planes[1], 11, 0.7f));
    root.push_back(Raster(3, planes[2], 21, 0.7f));
    Layer::ptr_t inner = Group(30, kModeNormal, 0.9f,
                               {Raster(31, planes[6], 40, 0.7f), Raster(32, planes[7], 53, 0.7f),
                                Raster(33, planes[8], 2, 0.9f), Raster(34, planes[9], 11, 0.5f)});
    Layer::ptr_t pass = Group(20, kModePassThrough, 0.9f, {Raster(21, planes[5], 10, 0.7f), inner});
    root.push_back(
        Group(10, kModeNormal, 0.8f, {Raster(11, planes[3], 30, 0.7f), Raster(12, planes[4], 31, 0.7f), pass}));
    root.push_back(Raster(4, planes[0], 2, 0.4f));
    f.ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);
    f.ws->SetDocuments({{f.doc, QStringLiteral("bench")}}, -1, QStringLiteral("bench"), false);
    if (working) {
        ActiveLayers a;
        a.ids = {33};
        f.ws->SetActiveLayers(a);
    }
    f.view.zoom = level == 0 ? 1.0 : 0.25;
    f.ws->SceneGraph()->SetViewport(&f.view);
    f.ws->SceneGraph()->Validate(Zorpa::Document::Detail::kValidateSyncZoom);
    return f;
}

// The update a view at zoom 1 or 0.25 waits for after painting a 256-pixel
// square into layer 33, with it the working layer or not.
void BM_DeepGroupChildUpdate(benchmark::State& state)
{
    const int level = int(state.range(0));
    const bool working = state.range(1) != 0;
    constexpr int kSide = 256;
    DeepFixture& f = GetDeep(level, working);
    int k = 0;
    for (auto _ : state) {
        f.ws->Commit(QStringLiteral("paint"), QString(), 5);
        auto& doc = f.ws->DocumentForWrite();
        Layer::ptr_t& l = f.ws->LayerForWrite(doc, 33, 0);
        auto& data = static_cast<RasterLayer&>(*l).DataForWrite();
        data.Detach();
        // Over the same few places, as strokes of one area go.
        const int x = 1000 + (k % 3) * 128, y = 800 + (k % 2) * 128;
        const uint8_t v = uint8_t(k * 37);
        ++k;
        for (int c : {2, 3, 4})
            DataStorage::fillRect(*data->GetChannelForWrite(c), Zorpa::Detail::RectT<int>(x, y, x + kSide, y + kSide),
                                  &v);
        f.ws->ApplyPending();
        f.ws->SceneGraph()->Validate(Zorpa::Document::Detail::kValidateSyncZoom);
        benchmark::DoNotOptimize(&f.ws->SceneGraph()->Output());
    }
    state.SetLabel(std::string("8-bit 256 px square, level ") + std::to_string(level) +
                   (working ? ", working layer" : ", no working layer"));
}

// The CPU column is the whole process's (all threads): the work done, when
// the wall time shows the machine's load.
BENCHMARK(BM_DeepGroupChildUpdate)
    ->ArgsProduct({{0, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
