// The layer effects on a 6000 x 4000 RGBA 8-bit layer with an irregular
// alpha (some hundreds of soft and hard blobs with holes), over the job pool:
// each effect drawn over the whole layer at its default settings and at its
// largest size (three renders in a row, and one alone: the first of a
// process), the soft mask alone (size 20: the blur that
// softmask_vs_vips.sh sets beside `vips gaussblur`), and the update of the
// composite after a 256 x 256 edit of the layer through the scene graph.
#include "core/JobsPool.h"
#include "core/SettingsMap.h"
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Simd.h"
#include "datastorage/UpdateRegion.h"
#include "document/LayerGroup.h"
#include "document/MetaData.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"
#include "document/layereffects/EffectKinds.h"
#include "document/layereffects/ShadowMask.h"

#include <benchmark/benchmark.h>

#include <QThread>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <vector>

using namespace Zorpa;
using namespace Zorpa::Document;
using DataStorage::DataChannel;
using DataStorage::PixelPlane;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

constexpr int kW = 6000, kH = 4000;

// The alpha of the layer: blobs of several sizes, soft and hard edges, some
// with holes, scattered over the canvas with gaps between them.
const std::vector<uint8_t>& AlphaSamples()
{
    static std::vector<uint8_t> a;
    if (!a.empty())
        return a;
    a.assign(size_t(kW) * kH, 0);
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int n = 0; n < 260; ++n) {
        const double cx = u(rng) * kW, cy = u(rng) * kH, r = 30 + u(rng) * 260, soft = u(rng) < 0.5 ? 1.0 : 12.0;
        const double hole = u(rng) < 0.3 ? r * 0.4 : 0.0;
        const int x0 = std::max(0, int(cx - r - soft)), x1 = std::min(kW, int(cx + r + soft) + 1);
        const int y0 = std::max(0, int(cy - r - soft)), y1 = std::min(kH, int(cy + r + soft) + 1);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                double v = std::clamp((r - d) / soft + 0.5, 0.0, 1.0);
                if (hole > 0)
                    v = std::min(v, std::clamp((d - hole) / soft + 0.5, 0.0, 1.0));
                uint8_t& s = a[size_t(y) * kW + size_t(x)];
                s = std::max(s, uint8_t(v * 255.0 + 0.5));
            }
    }
    return a;
}

const DataChannel& Alpha()
{
    static std::unique_ptr<DataChannel> c;
    if (!c) {
        c.reset(new DataChannel(QSize(kW, kH), DataStorage::kChannelU8));
        DataStorage::setData(*c, c->bounds(), AlphaSamples().data(), unsigned(kW));
    }
    return *c;
}

// Settings keys of each kind at its largest size.
std::map<const char*, int> Largest(int kind)
{
    switch (kind) {
    case kEffectDropShadow:
    case kEffectInnerShadow: return {{"Size", 250}, {"Distance", 100}};
    case kEffectOuterGlow:
    case kEffectInnerGlow: return {{"Size", 250}};
    case kEffectSatin: return {{"Size", 250}, {"Distance", 250}};
    case kEffectColorStroke: return {{"Size", 250}, {"Smooth", 50}};
    case kEffectEmboss:
    case kEffectBevel:
    case kEffectScarf: return {{"Size", 250}, {"Smooth", 50}};
    default: return {};
    }
}

LayerEffect::ptr_t Effect(int kind, bool largest)
{
    LayerEffect::ptr_t e = CreateLayerEffect(kind);
    if (!largest)
        return e;
    SettingsMap store;
    {
        SettingsGroupRW root(&store, QStringLiteral("fx"));
        e->SaveParams(root);
        SettingsGroupRW g(root, QString::fromLatin1(FindLayerEffectKind(kind)->name));
        for (const auto& k : Largest(kind))
            g.setValue(QString::fromLatin1(k.first), k.second);
    }
    e->LoadParams(SettingsGroupRO(&store, QStringLiteral("fx")));
    return e;
}

bool TwoParts(int kind) { return kind == kEffectEmboss || kind == kEffectBevel || kind == kEffectScarf; }

// One effect drawn over the whole layer, the pool kept from one run to the
// next (as the scene graph keeps it).
void BM_EffectRender(benchmark::State& state)
{
    const int kind = int(state.range(0));
    const bool largest = state.range(1) != 0;
    const LayerEffect::ptr_t e = Effect(kind, largest);
    const DataChannel& alpha = Alpha();
    uint32_t mask = DataStorage::kMaskRGB;
    if (TwoParts(kind))
        mask |= (1u << 16) | (1u << 18) | (1u << 19) | (1u << 20);
    BlendPool pool;
    for (auto _ : state) {
        PixelPlane target(mask, DataStorage::kChannelU8, QSize(kW, kH));
        Rect extent = target.Bounds();
        e->Render(DataStorage::UpdateRegion(mask, DataStorage::RectList(target.Bounds())), alpha, 1.0, target, extent,
                  nullptr, pool);
        benchmark::DoNotOptimize(target.GetChannel(13));
    }
    state.SetLabel(std::string(FindLayerEffectKind(kind)->name) + (largest ? " largest" : " default"));
    state.SetItemsProcessed(int64_t(state.iterations()) * kW * kH);
}

void EffectArgs(benchmark::internal::Benchmark* b)
{
    for (int kind = 0; kind < kLayerEffectKindCount; ++kind)
        for (int largest : {0, 1})
            b->Args({kind, largest});
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}
BENCHMARK(BM_EffectRender)->Apply(EffectArgs);

// One render alone: run in a process of its own (a filter naming one case),
// it is the first render of the process, with no work memory kept from an
// earlier one.
void FirstArgs(benchmark::internal::Benchmark* b)
{
    for (int kind = 0; kind < kLayerEffectKindCount; ++kind)
        for (int largest : {0, 1})
            b->Args({kind, largest});
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
}
BENCHMARK(BM_EffectRender)->Name("BM_EffectRenderFirst")->Apply(FirstArgs);

// One band of 256 x 64 pixels, as the scene graph hands an update to an
// effect in pieces: the fixed cost of one render.
void BM_EffectRenderBand(benchmark::State& state)
{
    const int kind = int(state.range(0));
    const LayerEffect::ptr_t e = Effect(kind, false);
    const DataChannel& alpha = Alpha();
    uint32_t mask = DataStorage::kMaskRGB;
    if (TwoParts(kind))
        mask |= (1u << 16) | (1u << 18) | (1u << 19) | (1u << 20);
    BlendPool pool;
    PixelPlane target(mask, DataStorage::kChannelU8, QSize(kW, kH));
    const Rect band(2900, 1900, 3156, 1964);
    for (auto _ : state) {
        Rect extent = target.Bounds();
        e->Render(DataStorage::UpdateRegion(mask, DataStorage::RectList(band)), alpha, 1.0, target, extent, nullptr,
                  pool);
    }
    state.SetLabel(FindLayerEffectKind(kind)->name);
}
BENCHMARK(BM_EffectRenderBand)->DenseRange(0, kLayerEffectKindCount - 1)->Unit(benchmark::kMillisecond);

// The soft mask of size 20 (no spread: sigma 8) over a float copy of the
// alpha: the blur alone.
void BM_SoftMaskSize20(benchmark::State& state)
{
    const DataChannel mask(Alpha(), DataStorage::kChannelFloat);
    for (auto _ : state) {
        DataChannel m(mask);
        ShadowMask(20, 0, 0, DataStorage::RectList(m.bounds()), m, nullptr);
        benchmark::DoNotOptimize(&m);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kW * kH);
}
BENCHMARK(BM_SoftMaskSize20)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The same at a SIMD level (3 AVX2, 4 AVX-512; capped at the processor's).
void BM_SoftMaskSize20AtLevel(benchmark::State& state)
{
    DataStorage::ScopedSimdLevel level(int(state.range(0)));
    const DataChannel mask(Alpha(), DataStorage::kChannelFloat);
    for (auto _ : state) {
        DataChannel m(mask);
        ShadowMask(20, 0, 0, DataStorage::RectList(m.bounds()), m, nullptr);
        benchmark::DoNotOptimize(&m);
    }
    state.SetLabel("SIMD level " + std::to_string(DataStorage::GetSimdLevel()));
}
BENCHMARK(BM_SoftMaskSize20AtLevel)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// The composite's update after a 256 x 256 edit of the layer's alpha: an
// opaque background and the layer with one effect at its defaults, edited
// in a new place each time; kind -1: the layer without an effect (the
// compositor's own share).
void BM_EffectUpdate256(benchmark::State& state)
{
    const int kind = int(state.range(0));
    DocumentData::ptr_t doc(new DocumentData);
    doc->SetSize(QSize(kW, kH));
    doc->SetColorFormat(DataStorage::kMaskRGB);
    doc->SetChannelType(-1);
    doc->SetMetaData(MetaData::ptr_t(new MetaData));
    auto& root = static_cast<LayerGroup&>(*doc->RootForWrite());
    {
        RasterLayer::ptr_t bg(new RasterLayer);
        bg->SetId(1);
        auto* p = new PixelPlane(DataStorage::kMaskRGB, DataStorage::kChannelU8, QSize(kW, kH));
        const uint8_t v[4] = {60, 120, 180, 255};
        for (int k = 0; k < 4; ++k)
            DataStorage::fillRect(*p->GetChannelForWrite(k < 3 ? 2 + k : 13), p->Bounds(), &v[k]);
        bg->SetData(RasterLayer::PlaneHolder(p));
        root.ChildrenForWrite().push_back(Layer::ptr_t(bg.get()));
        RasterLayer::ptr_t l(new RasterLayer);
        l->SetId(2);
        auto* q = new PixelPlane(DataStorage::kMaskRGB, DataStorage::kChannelU8, QSize(kW, kH));
        const uint8_t grey = 150;
        for (int id = 2; id <= 4; ++id)
            DataStorage::fillRect(*q->GetChannelForWrite(id), q->Bounds(), &grey);
        q->GetChannelForWrite(13)->operator=(Alpha());
        l->SetData(RasterLayer::PlaneHolder(q));
        if (kind >= 0)
            l->InsertEffect(Effect(kind, false), -1);
        root.ChildrenForWrite().push_back(Layer::ptr_t(l.get()));
    }
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SetDocuments({{doc, QStringLiteral("bench")}}, -1, QStringLiteral("bench"), false);
    ws.CompositeImage(Zorpa::Document::Detail::kValidateSync);
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int x = 300 + (step * 977) % (kW - 900), y = 300 + (step * 613) % (kH - 900);
        ++step;
        ws.Commit(QStringLiteral("paint"), QString(), 18);
        {
            auto& d = ws.DocumentForWrite();
            Layer::ptr_t& layer = ws.LayerForWrite(d, 2, 0);
            auto& data = static_cast<RasterLayer&>(*layer).DataForWrite();
            data.Detach();
            const uint8_t v = uint8_t(step * 37);
            DataStorage::fillRect(*data->GetChannelForWrite(13), Rect(x, y, x + 256, y + 256), &v);
        }
        ws.ApplyPending();
        state.ResumeTiming();
        benchmark::DoNotOptimize(&ws.CompositeImage(Zorpa::Document::Detail::kValidateSync));
    }
    state.SetLabel(kind >= 0 ? FindLayerEffectKind(kind)->name : "no effect");
}
BENCHMARK(BM_EffectUpdate256)->DenseRange(-1, kLayerEffectKindCount - 1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
