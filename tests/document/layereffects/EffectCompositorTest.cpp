// The effects through the scene graph: a layer with each effect composited
// at the zooms of the cache levels (1, 0.5, 0.25) against the full-size
// composite reduced by the output pyramid, and after edits of the layer and
// of the effect the incremental composite against a fresh one.
#include "EffectTestUtil.h"

#include "document/compose/ComposeTestUtil.h"
#include "document/compose/LevelViewTestUtil.h"
#include "document/compose/WorkSpaceComposite.h"
#include "core/SettingsMap.h"
#include "datastorage/DataPyramid.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"
#include "document/layereffects/EffectKinds.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace Zorpa;
using namespace Zorpa::Document;
using ComposeTest::LevelViewport;
using DataStorage::PixelPlane;
using Rect = Zorpa::Detail::RectT<int>;
using Zorpa::Document::Detail::cSceneGraph;

namespace {

// Three cache levels (1280 x 960 to 320 x 240) for the scaling test; the
// edits run on 1024 x 768 (two levels).
constexpr int kW = 1280, kH = 960;
constexpr int kEditW = 1024, kEditH = 768;

struct FakeViewport : LevelViewport
{
    FakeViewport(int w = kW, int h = kH) : LevelViewport(w, h) {}
};

struct EffectSetup
{
    const char* name;
    int kind;
    std::map<const char*, int> keys;
};

// Numbers that halve exactly down to the quarter level, and straight angles
// whose offsets do not round.
const EffectSetup kSetups[] = {
    {"drop shadow", 2, {{"Distance", 16}, {"Angle", 90}, {"Spread", 0}, {"Size", 20}}},
    {"drop shadow with spread", 2, {{"Distance", 8}, {"Angle", 180}, {"Spread", 10}, {"Size", 40}}},
    {"inner shadow", 3, {{"Distance", 8}, {"Angle", 0}, {"Choke", 0}, {"Size", 16}}},
    {"outer glow", 5, {{"Size", 24}, {"Range", 60}}},
    {"inner glow", 6, {{"Size", 16}, {"Choke", 25}}},
    {"colour overlay", 1, {}},
    {"satin", 4, {{"Distance", 12}, {"Angle", 90}, {"Size", 24}}},
    {"stroke outside", 7, {{"Position", 2}, {"Size", 8}}},
    {"stroke inside", 7, {{"Position", 0}, {"Size", 8}}},
    {"stroke centred", 7, {{"Position", 1}, {"Size", 12}, {"Smooth", 4}}},
    {"bevel", 8, {{"Size", 16}, {"Smooth", 8}}},
    {"emboss", 0, {{"Size", 12}, {"Smooth", 8}}},
    {"scarf", 9, {{"Size", 16}, {"Smooth", 8}}},
};

LayerEffect::ptr_t MakeEffect(int kind, const std::map<const char*, int>& keys)
{
    LayerEffect::ptr_t e = CreateLayerEffect(kind);
    SettingsMap store;
    {
        SettingsGroupRW root(&store, QStringLiteral("fx"));
        e->SaveParams(root);
        SettingsGroupRW g(root, QString::fromLatin1(FindLayerEffectKind(kind)->name));
        for (const auto& k : keys)
            g.setValue(QString::fromLatin1(k.first), k.second);
    }
    e->LoadParams(SettingsGroupRO(&store, QStringLiteral("fx")));
    // The defaults' blend settings: LoadParams reads them as given.
    const LayerEffect::ptr_t d = CreateLayerEffect(kind);
    LayerCombiner::ptr_t c = e->GetCombiner();
    c->SetMode(d->GetCombiner()->Mode());
    c->SetOpacity(d->GetCombiner()->Opacity());
    if (LayerCombiner::ptr_t s = e->GetSecondCombiner()) {
        s->SetMode(d->GetSecondCombiner()->Mode());
        s->SetOpacity(d->GetSecondCombiner()->Opacity());
    }
    return e;
}

// An opaque background and the fixture shape in grey at (40, 30).
DocumentData::ptr_t DocumentWith(const LayerEffect::ptr_t& effect, int W = kW, int H = kH, int w = kW * 6 / 7,
                                 int h = kH * 7 / 8)
{
    DocumentData::ptr_t doc = ComposeTest::NewDocument(W, H);
    auto& kids = ComposeTest::Root(doc).ChildrenForWrite();
    std::vector<uint8_t> bg(size_t(W) * size_t(H) * 4);
    for (size_t i = 0; i < bg.size(); i += 4)
        bg[i] = 60, bg[i + 1] = 120, bg[i + 2] = 180, bg[i + 3] = 255;
    kids.push_back(ComposeTest::RasterOf(1, ComposeTest::Make<uint8_t>(DataStorage::kMaskRGB, W, H, bg), 0, 0));
    const std::vector<double> a = EffectTest::Samples(EffectTest::ShapeAlpha(w, h, -1));
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (size_t i = 0; i < a.size(); ++i)
        px[4 * i] = 150, px[4 * i + 1] = 150, px[4 * i + 2] = 140, px[4 * i + 3] = uint8_t(a[i]);
    Layer::ptr_t layer = ComposeTest::RasterOf(2, ComposeTest::Make<uint8_t>(DataStorage::kMaskRGB, w, h, px), 40, 30);
    layer->InsertEffect(effect, -1);
    kids.push_back(layer);
    return doc;
}

PixelPlane FreshLevel(const DocumentData::ptr_t& doc, int level)
{
    FakeViewport view(doc->Size().width(), doc->Size().height());
    cSceneGraph sg(int(QThread::NormalPriority), false);
    sg.SetViewport(&view);
    sg.Rebuild(doc);
    return ComposeTest::LevelPlane(sg, view, level);
}

PixelPlane Reduced(const PixelPlane& full, int level)
{
    DataStorage::DataPyramid p(full);
    p.SetCurrentLevel(level, true);
    return PixelPlane(p.GetLevel(level));
}

// Largest difference of two opaque composites, in 8-bit levels.
int Worst(const PixelPlane& a, const PixelPlane& b)
{
    const std::vector<uint8_t> x = ComposeTest::Read<uint8_t>(a, DataStorage::kMaskRGB),
                               y = ComposeTest::Read<uint8_t>(b, DataStorage::kMaskRGB);
    if (x.size() != y.size())
        return 256;
    int worst = 0;
    for (size_t i = 0; i < x.size(); ++i)
        worst = std::max(worst, std::abs(int(x[i]) - int(y[i])));
    return worst;
}

} // namespace

// The coarse levels draw the effect at their own scale: the composite of a
// level equals the full-size composite reduced, on average within one level
// and for 99 percent of the samples within 16. The rest lies along hard
// edges, where a band, a rim or a slope drawn anew at the level's scale
// (with sizes of a few pixels and a one-pixel rim) and the full-size one
// averaged by the reduction part by up to half the range.
TEST(EffectCompositor, CoarseLevelsEqualTheFullSizeCompositeReduced)
{
    for (const EffectSetup& s : kSetups) {
        SCOPED_TRACE(s.name);
        const DocumentData::ptr_t doc = DocumentWith(MakeEffect(s.kind, s.keys));
        const PixelPlane full = FreshLevel(doc, 0);
        for (int level : {1, 2}) {
            const PixelPlane got = FreshLevel(doc, level);
            const PixelPlane want = Reduced(full, level);
            const std::vector<uint8_t> x = ComposeTest::Read<uint8_t>(got, DataStorage::kMaskRGB);
            const std::vector<uint8_t> y = ComposeTest::Read<uint8_t>(want, DataStorage::kMaskRGB);
            ASSERT_EQ(x.size(), y.size());
            std::vector<int> d(x.size());
            double mean = 0;
            for (size_t i = 0; i < x.size(); ++i) {
                d[i] = std::abs(int(x[i]) - int(y[i]));
                mean += d[i] / double(x.size());
            }
            std::nth_element(d.begin(), d.begin() + ptrdiff_t(d.size() * 99 / 100), d.end());
            EXPECT_LE(mean, 1.0) << "level " << level;
            EXPECT_LE(d[d.size() * 99 / 100], 16) << "level " << level;
        }
    }
}

// After edits of the layer's pixels and of the effect, at the full size and
// at a coarse level (each in a workspace of its own: one that showed the
// full size keeps drawing it), the workspace's composite equals a fresh
// one's. The blur's running sums start where a render's area starts, so an
// area drawn in other pieces may differ by one level.
TEST(EffectCompositor, IncrementalEqualsFresh)
{
    for (const EffectSetup& s : kSetups) {
        for (int level : {0, 1}) {
            SCOPED_TRACE(std::string(s.name) + ", level " + std::to_string(level));
            const DocumentData::ptr_t doc = DocumentWith(MakeEffect(s.kind, s.keys), kEditW, kEditH, 440, 330);
            FakeViewport view(kEditW, kEditH);
            WorkSpace ws(int(QThread::NormalPriority), false);
            ws.SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
            ws.SceneGraph()->SetViewport(&view);
            ComposeTest::LevelPlane(*ws.SceneGraph(), view, level);
            // Paint a hole into the shape and a block beside it.
            ws.Commit(QStringLiteral("paint"), QString(), 18);
            {
                auto& d = ws.DocumentForWrite();
                Layer::ptr_t& layer = ws.LayerForWrite(d, 2, 0);
                auto& data = static_cast<RasterLayer&>(*layer).DataForWrite();
                data.Detach();
                const uint8_t zero = 0, full = 255;
                DataStorage::fillRect(*data->GetChannelForWrite(13), Rect(100, 80, 164, 144), &zero);
                DataStorage::fillRect(*data->GetChannelForWrite(13), Rect(330, 260, 380, 300), &full);
            }
            ws.ApplyPending();
            EXPECT_LE(Worst(ComposeTest::LevelPlane(*ws.SceneGraph(), view, level), FreshLevel(ws.Document(), level)),
                      1)
                << "after painting";
            // Switch the effect off and on again, then change it.
            for (bool off : {true, false}) {
                ws.Commit(QStringLiteral("toggle"), QString(), 18);
                ws.EffectForWrite(2, 0)->SetDisabled(off);
                ws.InvalidateLayer(2, 0);
                ws.ApplyPending();
                EXPECT_LE(
                    Worst(ComposeTest::LevelPlane(*ws.SceneGraph(), view, level), FreshLevel(ws.Document(), level)), 1)
                    << "switched " << (off ? "off" : "on");
            }
            ws.Commit(QStringLiteral("scale"), QString(), 18);
            ws.EffectForWrite(2, 0)->Scale(0.5);
            ws.InvalidateLayer(2, 0);
            ws.ApplyPending();
            EXPECT_LE(Worst(ComposeTest::LevelPlane(*ws.SceneGraph(), view, level), FreshLevel(ws.Document(), level)),
                      1)
                << "scaled";
            ws.SceneGraph()->SetViewport(nullptr);
        }
    }
}
