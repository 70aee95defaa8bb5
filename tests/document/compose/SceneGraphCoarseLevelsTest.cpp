// Coarse cache levels composited at their own scale: after random edits a
// zoomed-out validation equals a fresh graph's composite of that level bit
// for bit; a level equals the full-size compositor run on a document made of
// the layers' own reductions (placed on the canvas, reduced by the output
// pyramid); and a zoomed-out edit composites no full-size pixels and reads
// only the edited layer's tiles.
#include "ComposeTestUtil.h"
#include "LevelViewTestUtil.h"
#include "TestAdjustments.h"
#include "TestEffects.h"

#include "core/JobsPool.h"
#include "datastorage/DataChannel.h"
#include "datastorage/DataPyramid.h"
#include "document/DocumentPaths.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;
using Zorpa::Document::Detail::cSceneGraph;
using RectI = Zorpa::Detail::RectT<int>;
namespace SG = Zorpa::Document::Detail;

namespace {

// Three cache levels: 1500 x 1100, 750 x 550, 375 x 275.
constexpr int kW = 1500, kH = 1100;

struct FakeViewport : LevelViewport
{
    FakeViewport() : LevelViewport(kW, kH) {}
};

PixelPlane FreshLevel(const DocumentData::ptr_t& doc, int level)
{
    FakeViewport view;
    cSceneGraph sg(int(QThread::NormalPriority), false);
    sg.SetViewport(&view);
    sg.Rebuild(doc);
    return LevelPlane(sg, view, level);
}

std::string Diff(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int w)
{
    if (a.size() != b.size())
        return "sizes differ";
    size_t count = 0;
    int bx1 = 1 << 30, by1 = 1 << 30, bx2 = -1, by2 = -1, worst = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        ++count;
        worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
        const int x = int((i / 4) % size_t(w)), y = int((i / 4) / size_t(w));
        bx1 = std::min(bx1, x), by1 = std::min(by1, y), bx2 = std::max(bx2, x), by2 = std::max(by2, y);
    }
    if (!count)
        return "equal";
    return std::to_string(count) + " samples differ (at most " + std::to_string(worst) + ") within (" +
           std::to_string(bx1) + ", " + std::to_string(by1) + ")-(" + std::to_string(bx2 + 1) + ", " +
           std::to_string(by2 + 1) + ")";
}

// A vector mask already drawn, in document coordinates: a soft disc.
Layer::VectorMaskPtr DiscMask(int w, int h)
{
    Layer::VectorMaskPtr path(new DocPath);
    DocPath::sDataHolder& d = *path->DataForWrite();
    std::vector<uint8_t> v(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double r = std::hypot(x - w * 0.45, y - h * 0.55) / (0.4 * h);
            v[size_t(y) * size_t(w) + size_t(x)] = uint8_t(std::clamp(int((1.2 - r) * 5 * 255), 0, 255));
        }
    PixelPlane mp(DataStorage::DataChannel(QSize(w, h), -1), 13);
    DataStorage::setPlaneData(mp, mp.Bounds(), v.data(), unsigned(w),
                              PixelFormat::FromMask(DataStorage::kAlphaMask, -1));
    d.mask = *mp.GetChannel(13);
    d.maskStale = false;
    return path;
}

// A layer mask of w x h: left half at 128, a full block, zero elsewhere.
Layer::ChannelPtr BlockMask(int w, int h)
{
    auto* mask = new DataStorage::DataChannel(QSize(w, h), -1);
    const uint8_t half = 128, full = 255;
    DataStorage::fillRect(*mask, RectI(0, 0, w / 2, h), &half);
    DataStorage::fillRect(*mask, RectI(w / 2, 0, w, h / 2), &full);
    return Layer::ChannelPtr(mask);
}

LayerEffect::ptr_t RandomEffect(std::mt19937& rng)
{
    std::uniform_int_distribution<int> coin(0, 99);
    EffectPart p;
    p.dx = coin(rng) % 41 - 20;
    p.dy = coin(rng) % 31 - 15;
    p.grow = coin(rng) % 5;
    p.rgb[0] = uint8_t(coin(rng) * 2);
    p.rgb[1] = uint8_t(coin(rng));
    p.rgb[2] = uint8_t(255 - coin(rng));
    const int modes[] = {2, 11, 21, 30};
    const int mode = modes[coin(rng) % 4];
    switch (coin(rng) % 4) {
    case 0: return LayerEffect::ptr_t(new TestEffect(2, 0, 3, coin(rng) < 50, p, mode, 0.75f));
    case 1: p.dx = p.dy = 0; return LayerEffect::ptr_t(new TestEffect(1, 1, 3, false, p, mode, 0.75f));
    case 2: p.dx = p.dy = 0; return LayerEffect::ptr_t(new TestEffect(7, 1, coin(rng) % 3, false, p, mode, 0.75f));
    default: {
        auto* e = new TestEffect(8, 2, coin(rng) % 3, false, p, 21, 0.75f);
        EffectPart q = p;
        q.dx = -p.dx;
        q.dy = -p.dy;
        e->SetSecond(q, 11, 0.6f);
        return LayerEffect::ptr_t(e);
    }
    }
}

// A document of every node kind: layers at odd and even places (some
// hidden, clipped, with masks), an adjustment, a pass-through and an
// isolated group with masks; with `effects` also effects, Blend-If and
// Dissolve.
DocumentData::ptr_t Generate(std::mt19937& rng, bool effects)
{
    DocumentData::ptr_t doc = NewDocument(kW, kH);
    LayerGroup& root = Root(doc);
    std::uniform_int_distribution<int> coin(0, 99);
    const int modes[] = {2, 2, 3, 11, 21, 30, 10, 40, 53, 31};
    const int noDissolve[] = {2, 2, 12, 11, 21, 30, 10, 40, 53, 31};
    uint32_t id = 1;
    auto raster = [&](bool clip) {
        const int w = 100 + coin(rng) * 7, h = 80 + coin(rng) * 5;
        Layer::ptr_t l = RasterOf(id++, RandomRgba(rng, w, h, {0, 128, 255, 255, 255}), coin(rng) * 13 - 200,
                                  coin(rng) * 9 - 100, (effects ? modes : noDissolve)[coin(rng) % 10],
                                  coin(rng) < 70 ? 1.0f : 0.5f, coin(rng) < 80 ? 1.0f : 0.4f);
        if (coin(rng) < 10)
            l->SetVisible(false);
        if (clip)
            l->SetState(l->State() | kStateClipped);
        if (effects && coin(rng) < 15) {
            LayerCombinerFilter::ptr_t f(new LayerCombinerFilter);
            f->ThisLayer = BlendIfRange{20, 60, 180, 240};
            f->UnderlyingLayer = BlendIfRange{0, 0, 200, 255};
            l->SetBlendIf(f);
        }
        if (effects && coin(rng) < 25)
            l->InsertEffect(RandomEffect(rng), -1);
        if (coin(rng) < 10)
            l->SetVectorMask(DiscMask(kW, kH));
        if (coin(rng) < 15) {
            l->SetMask(BlockMask(200 + coin(rng) * 3, 150 + coin(rng) * 2));
            l->SetMaskOffset(coin(rng) * 11 - 50, coin(rng) * 7 - 30);
        }
        return l;
    };
    for (int i = 0; i < 4; ++i)
        root.ChildrenForWrite().push_back(raster(i > 0 && coin(rng) < 30));
    if (coin(rng) < 60)
        root.ChildrenForWrite().push_back(
            InvertLayer(id++, coin(rng) < 50 ? 1.0f : 0.6f, coin(rng) < 25 && effects ? kModeDissolve : 2));
    for (int g = 0; g < 2; ++g) {
        Layer::ptr_t grp = GroupOf(id++, g == 0 ? kModePassThrough : 2, g == 0 ? 0.8f : 1.0f, 1.0f);
        if (coin(rng) < 50) {
            grp->SetMask(BlockMask(kW - 301, kH - 199));
            grp->SetMaskOffset(coin(rng) * 3, coin(rng) * 2 + 1);
        }
        if (effects && g == 1 && coin(rng) < 40)
            grp->InsertEffect(RandomEffect(rng), -1);
        auto* group = static_cast<LayerGroup*>(grp.get());
        for (int i = 0; i < 3; ++i)
            group->ChildrenForWrite().push_back(raster(i > 0 && coin(rng) < 30));
        root.ChildrenForWrite().push_back(grp);
    }
    return doc;
}

std::vector<uint32_t> LayerIds(const DocumentData& doc)
{
    std::vector<uint32_t> ids;
    std::function<void(const LayerGroup&)> walk = [&](const LayerGroup& g) {
        for (const auto& c : g.Children()) {
            ids.push_back(c->Id());
            if (c->LayerType() == 0)
                walk(static_cast<const LayerGroup&>(*c));
        }
    };
    walk(*doc.Root());
    return ids;
}

std::string Describe(const DocumentData& doc)
{
    std::string out;
    std::function<void(const LayerGroup&, int)> walk = [&](const LayerGroup& g, int depth) {
        for (const auto& c : g.Children()) {
            out += std::string(size_t(depth) * 2, ' ') + "id " + std::to_string(c->Id()) + " type " +
                   std::to_string(c->LayerType()) + " mode " + std::to_string(c->Combiner()->Mode()) + " op " +
                   std::to_string(c->Combiner()->Opacity()) + (c->IsVisible() ? "" : " hidden") +
                   ((c->State() & kStateClipped) ? " clipped" : "") + (c->Mask() ? " mask" : "") +
                   (c->VectorMask() ? " vmask" : "") + (c->BlendIf() ? " blendif" : "") + " fx " +
                   std::to_string(c->Effects().size()) + ((c->State() & kStateEffectsHidden) ? " fx-off" : "") +
                   " at " + std::to_string(c->Position().x()) + "," + std::to_string(c->Position().y()) + " size " +
                   std::to_string(c->PixelData().Width()) + "x" + std::to_string(c->PixelData().Height()) + "\n";
            if (c->LayerType() == 0)
                walk(static_cast<const LayerGroup&>(*c), depth + 1);
        }
    };
    walk(*doc.Root(), 0);
    return out;
}

// One random edit through a transaction (of layer `only` when not 0);
// answers what it did.
std::string RandomEdit(WorkSpace& ws, std::mt19937& rng, uint32_t only = 0)
{
    std::uniform_int_distribution<int> coin(0, 99);
    const std::vector<uint32_t> ids = LayerIds(*ws.Document());
    const uint32_t id = only ? only : ids[size_t(coin(rng)) % ids.size()];
    ws.Commit(QStringLiteral("edit"), QString(), 18);
    auto& doc = ws.DocumentForWrite();
    Layer::ptr_t& layer = ws.LayerForWrite(doc, id, 0);
    const int kind = coin(rng) % 9;
    const std::string what = "kind " + std::to_string(kind) + " on layer " + std::to_string(id);
    if (kind <= 1 && layer->LayerType() == 1) {
        // Paint a rectangle into the pixels.
        auto& data = static_cast<RasterLayer&>(*layer).DataForWrite();
        data.Detach();
        const int x = coin(rng) % std::max(1, data->Width()), y = coin(rng) % std::max(1, data->Height());
        const int w = 5 + coin(rng) * 3, h = 3 + coin(rng) * 2;
        const uint8_t v = uint8_t(coin(rng) * 2);
        for (int c : {2, 3, 4, 13})
            DataStorage::fillRect(*data->GetChannelForWrite(c), RectI(x, y, x + w, y + h), &v);
    } else if (kind == 1 && layer->Mask()) {
        // Paint into the layer mask.
        Layer::ChannelPtr m(new DataStorage::DataChannel(*layer->Mask()));
        const uint8_t v = uint8_t(coin(rng) * 2);
        DataStorage::fillRect(*m, RectI(coin(rng), coin(rng), coin(rng) + 90, coin(rng) + 70), &v);
        layer->SetMask(m);
    } else if (kind == 2) {
        layer->SetPosition(layer->Position().x() + coin(rng) - 51, layer->Position().y() + coin(rng) % 21 - 10);
    } else if (kind == 3) {
        LayerCombiner::ptr_t c(new LayerCombiner(*layer->Combiner()));
        c->SetOpacity(float(coin(rng)) / 99.0f);
        layer->SetCombiner(c);
    } else if (kind == 4) {
        LayerCombiner::ptr_t c(new LayerCombiner(*layer->Combiner()));
        const int modes[] = {2, 3, 11, 21, 30, 41, 52, 1};
        int m = modes[coin(rng) % 8];
        if (m == 1 && layer->LayerType() != 0)
            m = 2;
        c->SetMode(m);
        layer->SetCombiner(c);
    } else if (kind == 5) {
        layer->SetVisible(!layer->IsVisible());
    } else if (kind == 6) {
        // A new effect, or one or all switched off/on.
        auto& fx = layer->EffectsForWrite();
        const int what = coin(rng);
        if (fx.empty() || what < 40) {
            fx.push_back(RandomEffect(rng));
        } else if (what < 70) {
            LayerEffect::ptr_t& e = fx[size_t(coin(rng)) % fx.size()];
            auto* copy = static_cast<TestEffect*>(e->Clone());
            copy->SetDisabled(!copy->IsDisabled());
            e = LayerEffect::ptr_t(copy);
        } else {
            layer->SetEffectsHidden((layer->State() & kStateEffectsHidden) == 0);
        }
    } else if (kind == 7) {
        layer->SetVectorMask(layer->VectorMask() ? Layer::VectorMaskPtr() : DiscMask(kW, kH));
    } else {
        layer->SetState(layer->State() ^ kStateClipped);
    }
    ws.InvalidateLayer(id, 0);
    ws.NotifyChanges(0x400000);
    ws.ApplyPending();
    return what;
}

} // namespace

// Edits between validations at levels 2, 1 and 0 in a seeded order: each
// validated level equals a fresh graph's, whatever levels were validated
// before it and however much of the finer ones was left pending.
TEST(SceneGraphCoarseLevels, IncrementalEqualsFreshAtEveryLevel)
{
    std::mt19937 rng(Seed() + 101);
    for (int docIndex = 0; docIndex < 2; ++docIndex) {
        DocumentData::ptr_t doc = Generate(rng, true);
        WorkSpace ws(int(QThread::NormalPriority), false);
        ws.SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
        FakeViewport view;
        cSceneGraph& sg = *ws.SceneGraph();
        sg.SetViewport(&view);
        ASSERT_EQ(sg.LevelCache().LevelCount(), 3);
        for (int step = 0; step < 10; ++step) {
            const std::string what = RandomEdit(ws, rng);
            // Mostly coarse levels, sometimes the full size.
            const int level = std::array<int, 5>{2, 1, 2, 0, 1}[size_t(rng() % 5)];
            const PixelPlane inc = LevelPlane(sg, view, level);
            const PixelPlane full = FreshLevel(ws.Document(), level);
            ASSERT_EQ(inc.Size(), full.Size());
            ASSERT_TRUE(Read<uint8_t>(inc, DataStorage::kMaskRGB) == Read<uint8_t>(full, DataStorage::kMaskRGB))
                << "document " << docIndex << " edit " << step << " (" << what << ") at level " << level << ": "
                << Diff(Read<uint8_t>(inc, DataStorage::kMaskRGB), Read<uint8_t>(full, DataStorage::kMaskRGB),
                        inc.Width())
                << "\n"
                << Describe(*ws.Document());
            if (level > 0) {
                EXPECT_TRUE(sg.LevelCache().GetLevel(level).pending.IsEmpty());
            }
        }
    }
}

// The same with a working layer, edited most of the time (mostly painted),
// and now and then another: the composites kept beneath it at every level
// and inside the lists that hold it serve the updates, and each validated
// level still equals a fresh graph's.
TEST(SceneGraphCoarseLevels, IncrementalEqualsFreshAtEveryLevelAroundAWorkingLayer)
{
    std::mt19937 rng(Seed() + 131);
    std::uniform_int_distribution<int> coin(0, 99);
    int inside = 0;
    for (int docIndex = 0; docIndex < 3; ++docIndex) {
        DocumentData::ptr_t doc = Generate(rng, true);
        WorkSpace ws(int(QThread::NormalPriority), false);
        ws.SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
        FakeViewport view;
        cSceneGraph& sg = *ws.SceneGraph();
        sg.SetViewport(&view);
        // The second or third layer of the last group: there are lists to
        // keep beneath it.
        std::vector<uint32_t> ids = LayerIds(*ws.Document());
        uint32_t working = ids[ids.size() - 1 - size_t(coin(rng)) % 2];
        ActiveLayers a;
        a.ids = {working};
        ws.SetActiveLayers(a);
        for (int step = 0; step < 12; ++step) {
            std::string what;
            if (coin(rng) < 70) {
                what = "working layer: " + RandomEdit(ws, rng, working);
            } else {
                what = RandomEdit(ws, rng);
            }
            if (coin(rng) < 15) {
                ids = LayerIds(*ws.Document());
                working = ids[size_t(coin(rng)) % ids.size()];
                a.ids = {working};
                ws.SetActiveLayers(a);
                ws.NotifyChanges(0x400000);
                ws.ApplyPending();
                what += ", then working layer " + std::to_string(working);
            }
            inside += sg.KeptInsideCount();
            const int level = std::array<int, 5>{2, 1, 2, 0, 1}[size_t(rng() % 5)];
            const PixelPlane inc = LevelPlane(sg, view, level);
            const PixelPlane full = FreshLevel(ws.Document(), level);
            ASSERT_EQ(inc.Size(), full.Size());
            ASSERT_TRUE(Read<uint8_t>(inc, DataStorage::kMaskRGB) == Read<uint8_t>(full, DataStorage::kMaskRGB))
                << "document " << docIndex << " edit " << step << " (" << what << ") at level " << level << ": "
                << Diff(Read<uint8_t>(inc, DataStorage::kMaskRGB), Read<uint8_t>(full, DataStorage::kMaskRGB),
                        inc.Width())
                << "\n"
                << Describe(*ws.Document());
        }
    }
    EXPECT_GT(inside, 0);
}

namespace {

// The document with every layer's pixels, layer mask and vector mask
// placed on the canvas and reduced by the output pyramid to `level`, at
// (0, 0); everything else as it was.
PixelPlane ReducedPlane(const PixelPlane& placed, int level)
{
    DataStorage::DataPyramid p(placed);
    p.SetCurrentLevel(level, true);
    return PixelPlane(p.GetLevel(level));
}

DataStorage::DataChannel ReducedChannel(const DataStorage::DataChannel& ch, int x, int y, int level)
{
    PixelPlane placed(DataStorage::DataChannel(QSize(kW, kH), ch.type()), 13);
    DataStorage::RectList area(RectI(x, y, x + ch.width(), y + ch.height()));
    area.Intersect(RectI(0, 0, kW, kH));
    placed.CopyChannelRegionFrom(area, ch, 13, QPoint(x, y));
    return *ReducedPlane(placed, level).GetChannel(13);
}

void ReduceLayers(LayerGroup& group, int level)
{
    for (Layer::ptr_t& l : group.ChildrenForWrite()) {
        l = Layer::ptr_t(static_cast<Layer*>(l->Clone()));
        if (l->LayerType() == 1) {
            const PixelPlane& own = l->PixelData();
            const int x = int(std::floor(l->Position().x())), y = int(std::floor(l->Position().y()));
            PixelPlane placed(DataStorage::kMaskRGB, -1, QSize(kW, kH));
            DataStorage::RectList area(RectI(x, y, x + own.Width(), y + own.Height()));
            area.Intersect(RectI(0, 0, kW, kH));
            placed.CopyRegionAt(area, own, DataStorage::kMaskRGB, QPoint(x, y));
            static_cast<RasterLayer&>(*l).SetData(
                RasterLayer::PlaneHolder(new PixelPlane(ReducedPlane(placed, level))));
            l->SetPosition(0, 0);
        }
        if (l->Mask()) {
            const int x = int(std::floor(l->MaskOffset().x())), y = int(std::floor(l->MaskOffset().y()));
            l->SetMask(Layer::ChannelPtr(new DataStorage::DataChannel(ReducedChannel(*l->Mask(), x, y, level))));
            l->SetMaskOffset(0, 0);
        }
        if (l->VectorMask()) {
            Layer::VectorMaskPtr path(new DocPath);
            DocPath::sDataHolder& d = *path->DataForWrite();
            d.mask = ReducedChannel(l->VectorMask()->Data()->mask, 0, 0, level);
            d.maskStale = false;
            l->SetVectorMask(path);
        }
        if (l->LayerType() == 0)
            ReduceLayers(static_cast<LayerGroup&>(*l), level);
    }
}

DocumentData::ptr_t ReducedDocument(const DocumentData::ptr_t& doc, int level)
{
    const QSize s = FreshLevel(doc, level).Size();
    DocumentData::ptr_t out = NewDocument(s.width(), s.height());
    Root(out).ChildrenForWrite() = doc->Root()->Children();
    ReduceLayers(Root(out), level);
    return out;
}

// RGBA samples with the colours weighted by alpha: a colour is worth what
// it shows (at alpha 1 of 255 a rounding step of the alpha swings it).
std::vector<uint8_t> Visible(const PixelPlane& p)
{
    std::vector<uint8_t> v = Read<uint8_t>(p, DataStorage::kMaskRGB);
    for (size_t i = 0; i < v.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            v[i + c] = uint8_t((v[i + c] * v[i + 3] + 127) / 255);
    return v;
}

} // namespace

// Independent of how the graph reduces and places layers: level n equals the
// full-size compositor on the layers' own level-n reductions made by the
// output pyramid (groups, clipping, masks, vector masks, an adjustment), to
// within 2 levels: the full-size compositor itself rounds some pieces apart
// by that much when the same pixels come in planes of another tile grid.
// Effects, Dissolve and Blend-If are left out: effects draw by the scale,
// Dissolve's pattern follows the tile grid, and Blend-If's hard limits
// turn those rounding steps into large ones.
TEST(SceneGraphCoarseLevels, ALevelIsTheCompositeOfTheReducedLayers)
{
    std::mt19937 rng(Seed() + 103);
    for (int docIndex = 0; docIndex < 4; ++docIndex) {
        const DocumentData::ptr_t doc = Generate(rng, false);
        for (int level : {1, 2}) {
            const PixelPlane got = FreshLevel(doc, level);
            const PixelPlane want = FreshLevel(ReducedDocument(doc, level), 0);
            ASSERT_EQ(got.Size(), want.Size());
            const std::vector<uint8_t> a = Visible(got), b = Visible(want);
            int worst = 0;
            for (size_t i = 0; i < a.size(); ++i)
                worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
            EXPECT_LE(worst, 2) << "document " << docIndex << " level " << level << ": " << Diff(a, b, got.Width());
        }
    }
}

// A zoomed-out edit composites only at the shown level, no full-size
// pixels, and refreshes only the edited layer's reductions over the edited
// tiles; the full size catches up when it is asked for.
TEST(SceneGraphCoarseLevels, AZoomedOutEditCompositesNoFullSizePixels)
{
    struct Case
    {
        int level;
        int edit; // side of the painted square, level-0 pixels
    };
    const Case cases[] = {{1, 64}, {2, 64}, {2, 256}, {1, 256}, {2, 700}};
    std::mt19937 rng(Seed() + 107);
    // Layers shared by every case (edits replace them with copies).
    std::vector<Layer::ptr_t> layers;
    for (uint32_t id = 1; id <= 4; ++id)
        layers.push_back(RasterOf(id, RandomRgba(rng, 1200, 900, {255, 128}), int(id) * 37 - 60, int(id) * 29 - 50,
                                  id == 3 ? 11 : 2, id == 4 ? 0.7f : 1.0f));
    for (const Case& c : cases) {
        DocumentData::ptr_t doc = NewDocument(kW, kH);
        Root(doc).ChildrenForWrite() = layers;
        FakeViewport view;
        cSceneGraph sg(int(QThread::NormalPriority), false);
        sg.SetViewport(&view);
        sg.Rebuild(doc);
        LevelPlane(sg, view, c.level);
        EXPECT_EQ(sg.CompositedArea(0), 0) << "level " << c.level;
        // Paint a square into layer 2 (at (14, 8) on the canvas).
        Layer::ptr_t& l = Root(doc).ChildrenForWrite()[1];
        l = Layer::ptr_t(static_cast<Layer*>(l->Clone()));
        auto& data = static_cast<RasterLayer&>(*l).DataForWrite();
        data.Detach();
        const uint8_t v = 200;
        for (int ch : {2, 3, 4, 13})
            DataStorage::fillRect(*data->GetChannelForWrite(ch), RectI(300, 200, 300 + c.edit, 200 + c.edit), &v);
        sg.Rebuild(doc);
        const int64_t areaBefore = sg.CompositedArea(c.level);
        const int64_t readBefore = sg.LevelTilesRead();
        const PixelPlane inc = LevelPlane(sg, view, c.level);
        EXPECT_EQ(sg.CompositedArea(0), 0) << "level " << c.level << " edit " << c.edit;
        // At most the level's tiles that meet the edited layer tiles (the
        // layer's own 64-pixel grid, off the canvas grid) with the marking
        // margin, and the edited layer's full-size tiles under them; the
        // other layers' reductions are reused.
        const int scale = 1 << c.level;
        const int side = (c.edit + 2 * 64 * scale) / (64 * scale) + 2;
        const int64_t maxArea = int64_t(side) * side * 64 * 64;
        const int64_t composited = sg.CompositedArea(c.level) - areaBefore;
        EXPECT_GT(composited, 0);
        EXPECT_LE(composited, maxArea) << "level " << c.level << " edit " << c.edit;
        const int64_t read = sg.LevelTilesRead() - readBefore;
        EXPECT_GT(read, 0);
        EXPECT_LE(read, int64_t(side) * side * scale * scale) << "level " << c.level << " edit " << c.edit;
        EXPECT_TRUE(Read<uint8_t>(inc, DataStorage::kMaskRGB) ==
                    Read<uint8_t>(FreshLevel(doc, c.level), DataStorage::kMaskRGB));
        // The full size is still to do, and done when asked for.
        EXPECT_FALSE(sg.Pending().IsEmpty());
        sg.Validate(SG::kValidateSync);
        EXPECT_GT(sg.CompositedArea(0), 0);
        EXPECT_TRUE(Read<uint8_t>(sg.PrimaryAnchorPlane(), DataStorage::kMaskRGB) ==
                    Read<uint8_t>(FreshLevel(doc, 0), DataStorage::kMaskRGB));
    }
}

// A layer clipped to one base that comes to be clipped to another (the layer
// between them joins the clipping group) is recomposited where it now shows,
// at full size and at a coarse level.
TEST(SceneGraphCoarseLevels, ALayerThatChangesItsClippingBaseIsRedrawn)
{
    for (int level : {0, 1}) {
        std::mt19937 rng(Seed() + 109);
        DocumentData::ptr_t doc = NewDocument(kW, kH);
        Root(doc).ChildrenForWrite().push_back(RasterOf(1, RandomRgba(rng, 300, 200, {255}), 501, 301));
        // A clipping group of layer 1 before and after.
        Layer::ptr_t first = RasterOf(4, RandomRgba(rng, 50, 50, {255}), 530, 330, 11);
        first->SetState(first->State() | kStateClipped);
        Root(doc).ChildrenForWrite().push_back(first);
        Layer::ptr_t hidden = RasterOf(2, RandomRgba(rng, 200, 100, {255}), 100, 700);
        hidden->SetVisible(false);
        Root(doc).ChildrenForWrite().push_back(hidden);
        // Clipped to the hidden layer: nothing shows.
        Layer::ptr_t over = RasterOf(3, RandomRgba(rng, kW, kH, {255, 128}), 0, 0, 2, 0.7f);
        over->SetState(over->State() | kStateClipped);
        Root(doc).ChildrenForWrite().push_back(over);
        FakeViewport view;
        cSceneGraph sg(int(QThread::NormalPriority), false);
        sg.SetViewport(&view);
        sg.Rebuild(doc);
        LevelPlane(sg, view, level);
        // The hidden layer joins layer 1's clipping group, and layer 3 with it.
        Layer::ptr_t& h = Root(doc).ChildrenForWrite()[2];
        h = Layer::ptr_t(static_cast<Layer*>(h->Clone()));
        h->SetState(h->State() | kStateClipped);
        sg.Rebuild(doc);
        const PixelPlane inc = LevelPlane(sg, view, level);
        const PixelPlane full = FreshLevel(doc, level);
        EXPECT_TRUE(Read<uint8_t>(inc, DataStorage::kMaskRGB) == Read<uint8_t>(full, DataStorage::kMaskRGB))
            << "level " << level << ": "
            << Diff(Read<uint8_t>(inc, DataStorage::kMaskRGB), Read<uint8_t>(full, DataStorage::kMaskRGB), inc.Width());
    }
}

namespace {

// Paints a square of side `side` at (x, y) of a layer's pixels; the layer
// is `at` in the root, or child `child` of the group there.
void PaintSquare(DocumentData::ptr_t& doc, size_t at, int child, int x, int y, int side, uint8_t v)
{
    Layer::ptr_t& top = Root(doc).ChildrenForWrite()[at];
    top = Layer::ptr_t(static_cast<Layer*>(top->Clone()));
    Layer::ptr_t* l = &top;
    if (child >= 0) {
        Layer::ptr_t& c = static_cast<LayerGroup&>(*top).ChildrenForWrite()[size_t(child)];
        c = Layer::ptr_t(static_cast<Layer*>(c->Clone()));
        l = &c;
    }
    auto& data = static_cast<RasterLayer&>(**l).DataForWrite();
    data.Detach();
    for (int ch : {2, 3, 4, 13})
        DataStorage::fillRect(*data->GetChannelForWrite(ch), RectI(x, y, x + side, y + side), &v);
}

} // namespace

// An isolated group keeps its children's composite per level: a change
// above or beside it, or of its own blend settings, renders none of its
// children; a change inside renders only the tiles it touched; switching
// it to Pass Through and back starts the cache again. Every result equals a
// fresh graph's.
TEST(SceneGraphCoarseLevels, IsolatedGroupsRenderOnlyTheirChangedTiles)
{
    enum Edit { kAbove, kGroupOpacity, kInside, kPassThroughAndBack, kAboveWithBlendIfAndDissolve };
    struct Case
    {
        Edit edit;
        int level;
        int64_t maxChildArea; // -1: any, but some
    };
    const Case cases[] = {
        {kAbove, 0, 0},
        {kAbove, 2, 0},
        {kGroupOpacity, 0, 0},
        {kGroupOpacity, 1, 0},
        // A 64-pixel square off the grid: at most 3 x 3 tiles of the layer's
        // grid meet it, on the canvas at most 3 x 3 of the canvas's (more
        // at a coarse level with the margin, but within 2 x 2 tiles there).
        {kInside, 0, 9 * 4096},
        {kInside, 1, 4 * 4096},
        {kInside, 2, 4 * 4096},
        {kPassThroughAndBack, 0, -1},
        {kPassThroughAndBack, 2, -1},
        // The group's Blend-If and Dissolve rewrite the alpha of tiles that
        // came from its cache: the cache must keep what it held.
        {kAboveWithBlendIfAndDissolve, 0, 0},
        {kAboveWithBlendIfAndDissolve, 1, 0},
    };
    // Layers shared by every case (edits replace them with copies).
    std::mt19937 rng(Seed() + 113);
    std::vector<Layer::ptr_t> layers;
    layers.push_back(RasterOf(1, RandomRgba(rng, 1100, 900, {255}), 0, 0));
    Layer::ptr_t grp = GroupOf(10, 2, 0.8f);
    grp->SetMask(BlockMask(kW - 301, kH - 199));
    grp->SetMaskOffset(37, 51);
    for (uint32_t id = 11; id <= 13; ++id)
        static_cast<LayerGroup&>(*grp).ChildrenForWrite().push_back(
            RasterOf(id, RandomRgba(rng, 700, 500, {255, 128, 0}), int(id - 11) * 333 + 17, int(id - 11) * 211 + 9,
                     id == 12 ? 11 : 2));
    layers.push_back(grp);
    layers.push_back(RasterOf(5, RandomRgba(rng, 400, 300, {255, 60}), 901, 555, 21));
    for (const Case& c : cases) {
        DocumentData::ptr_t doc = NewDocument(kW, kH);
        Root(doc).ChildrenForWrite() = layers;
        if (c.edit == kAboveWithBlendIfAndDissolve) {
            Layer::ptr_t& g = Root(doc).ChildrenForWrite()[1];
            g = Layer::ptr_t(static_cast<Layer*>(g->Clone()));
            LayerCombinerFilter::ptr_t f(new LayerCombinerFilter);
            f->ThisLayer = BlendIfRange{20, 60, 180, 240};
            f->UnderlyingLayer = BlendIfRange{0, 0, 200, 255};
            g->SetBlendIf(f);
            LayerCombiner::ptr_t k(new LayerCombiner(*g->Combiner()));
            k->SetMode(kModeDissolve);
            g->SetCombiner(k);
        }
        FakeViewport view;
        cSceneGraph sg(int(QThread::NormalPriority), false);
        sg.SetViewport(&view);
        sg.Rebuild(doc);
        LevelPlane(sg, view, c.level);
        const int64_t before = sg.GroupChildArea();
        EXPECT_GT(before, 0);
        auto setMode = [&](int mode) {
            Layer::ptr_t& g = Root(doc).ChildrenForWrite()[1];
            g = Layer::ptr_t(static_cast<Layer*>(g->Clone()));
            LayerCombiner::ptr_t k(new LayerCombiner(*g->Combiner()));
            k->SetMode(mode);
            g->SetCombiner(k);
            sg.Rebuild(doc);
        };
        switch (c.edit) {
        case kAbove:
        case kAboveWithBlendIfAndDissolve:
            // Twice: the second update takes every group tile from the
            // cache after the first wrote the group's alpha.
            PaintSquare(doc, 2, -1, 100, 100, 150, 7);
            sg.Rebuild(doc);
            LevelPlane(sg, view, c.level);
            PaintSquare(doc, 2, -1, 40, 30, 300, 9);
            break;
        case kGroupOpacity: {
            Layer::ptr_t& g = Root(doc).ChildrenForWrite()[1];
            g = Layer::ptr_t(static_cast<Layer*>(g->Clone()));
            LayerCombiner::ptr_t k(new LayerCombiner(*g->Combiner()));
            k->SetOpacity(0.3f);
            g->SetCombiner(k);
            break;
        }
        case kInside: PaintSquare(doc, 1, 1, 200, 150, 64, 99); break;
        case kPassThroughAndBack:
            setMode(kModePassThrough);
            LevelPlane(sg, view, c.level);
            PaintSquare(doc, 1, 0, 10, 10, 64, 99);
            setMode(2);
            break;
        }
        sg.Rebuild(doc);
        const PixelPlane inc = LevelPlane(sg, view, c.level);
        const int64_t area = sg.GroupChildArea() - before;
        if (c.maxChildArea < 0)
            EXPECT_GT(area, 0) << "edit " << c.edit << " level " << c.level;
        else
            EXPECT_LE(area, c.maxChildArea) << "edit " << c.edit << " level " << c.level;
        if (c.edit == kInside) {
            EXPECT_GT(area, 0) << "level " << c.level;
        }
        const PixelPlane full = FreshLevel(doc, c.level);
        EXPECT_TRUE(Read<uint8_t>(inc, DataStorage::kMaskRGB) == Read<uint8_t>(full, DataStorage::kMaskRGB))
            << "edit " << c.edit << " level " << c.level << ": "
            << Diff(Read<uint8_t>(inc, DataStorage::kMaskRGB), Read<uint8_t>(full, DataStorage::kMaskRGB), inc.Width());
    }
}

// A group that is a clipping base and has an effect reaching across tiles:
// each run of a composite renders the group's children beyond its own tiles,
// so runs record overlapping parts of its cache. With every run on one slot
// (the calling thread), and with the runs on the pool's slots (records of
// many slots over one cache, taken into it on the pool), an update that
// takes the group from its cache (its opacity changed, or a layer above it
// painted) equals a fresh graph's composite.
TEST(SceneGraphCoarseLevels, AGroupCacheRecordedByOverlappingRunsIsWhole)
{
    enum Edit { kGroupOpacity, kPaintAbove };
    struct Case
    {
        Edit edit;
        int level;
    };
    const Case cases[] = {{kGroupOpacity, 0}, {kGroupOpacity, 1}, {kPaintAbove, 0}, {kPaintAbove, 2}};
    std::mt19937 rng(Seed() + 127);
    std::vector<Layer::ptr_t> layers;
    layers.push_back(RasterOf(1, RandomRgba(rng, 1200, 1000, {255}), 20, 10));
    Layer::ptr_t grp = GroupOf(10, 2, 1.0f);
    for (uint32_t id = 11; id <= 12; ++id)
        static_cast<LayerGroup&>(*grp).ChildrenForWrite().push_back(
            RasterOf(id, RandomRgba(rng, 900, 700, {255, 128, 0}), int(id - 11) * 400 + 30, int(id - 11) * 300 + 20,
                     id == 12 ? 11 : 2));
    EffectPart shadow;
    shadow.dx = 70;
    shadow.dy = 90;
    shadow.grow = 3;
    shadow.rgb[0] = 20;
    shadow.rgb[1] = 40;
    shadow.rgb[2] = 200;
    grp->InsertEffect(LayerEffect::ptr_t(new TestEffect(2, 0, 3, false, shadow, 2, 0.75f)), -1);
    layers.push_back(grp);
    Layer::ptr_t clipped = RasterOf(20, RandomRgba(rng, 800, 600, {255, 90}), 300, 200, 21);
    clipped->SetState(clipped->State() | kStateClipped);
    layers.push_back(clipped);
    layers.push_back(RasterOf(30, RandomRgba(rng, 300, 200, {255}), 1100, 800));
    for (const bool pooled : {false, true})
        for (const Case& c : cases) {
            std::optional<JobsPool::SerialScope> serial;
            if (!pooled)
                serial.emplace();
            DocumentData::ptr_t doc = NewDocument(kW, kH);
            Root(doc).ChildrenForWrite() = layers;
            FakeViewport view;
            cSceneGraph sg(int(QThread::NormalPriority), false);
            sg.SetViewport(&view);
            sg.Rebuild(doc);
            LevelPlane(sg, view, c.level);
            const int64_t before = sg.GroupChildArea();
            ASSERT_GT(before, 0);
            if (c.edit == kGroupOpacity) {
                Layer::ptr_t& g = Root(doc).ChildrenForWrite()[1];
                g = Layer::ptr_t(static_cast<Layer*>(g->Clone()));
                LayerCombiner::ptr_t k(new LayerCombiner(*g->Combiner()));
                k->SetOpacity(0.6f);
                g->SetCombiner(k);
            } else {
                PaintSquare(doc, 3, -1, 20, 20, 150, 77);
            }
            sg.Rebuild(doc);
            const PixelPlane inc = LevelPlane(sg, view, c.level);
            EXPECT_EQ(sg.GroupChildArea(), before) << "edit " << c.edit << " level " << c.level << " pooled " << pooled;
            const PixelPlane full = FreshLevel(doc, c.level);
            EXPECT_TRUE(Read<uint8_t>(inc, DataStorage::kMaskRGB) == Read<uint8_t>(full, DataStorage::kMaskRGB))
                << "edit " << c.edit << " level " << c.level << " pooled " << pooled << ": "
                << Diff(Read<uint8_t>(inc, DataStorage::kMaskRGB), Read<uint8_t>(full, DataStorage::kMaskRGB),
                        inc.Width());
        }
}
