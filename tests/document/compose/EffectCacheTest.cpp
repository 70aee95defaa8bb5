// The scene graph keeps what each layer effect drew per cache level: an edit
// that leaves a layer's alpha alone draws its effects nowhere, an edit of
// the layer draws them again only as far as they reach from the changed
// tiles, a change of the effect or of the layer's placement draws them
// afresh, an effect switched off and on again draws only what the layer's
// edits reached meanwhile, and a stopped job leaves what it drew pending. Every result equals
// a fresh graph's composite of the level bit for bit. The effects count
// what they draw through a DrawLog. Marks at a level that is not shown stay
// a short list covering all of them.
#include "ComposeTestUtil.h"
#include "LevelViewTestUtil.h"
#include "TestEffects.h"

#include "datastorage/DataChannel.h"
#include "document/LayerCombinerFilter.h"
#include "document/SceneGraph.h"
#include "document/SceneGraphNodes.h"
#include "document/WorkSpace.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;
using Zorpa::Document::Detail::cSceneGraph;
using RectI = Zorpa::Detail::RectT<int>;
using DataStorage::RectList;
namespace SG = Zorpa::Document::Detail;

namespace {

// Two cache levels: 1024 x 768 and 512 x 384.
constexpr int kW = 1024, kH = 768;

struct FakeViewport : LevelViewport
{
    FakeViewport() : LevelViewport(kW, kH) {}
};

EffectPart Part(int dx, int dy, int grow, uint8_t r, uint8_t g, uint8_t b)
{
    EffectPart p;
    p.dx = dx;
    p.dy = dy;
    p.grow = grow;
    p.rgb[0] = r;
    p.rgb[1] = g;
    p.rgb[2] = b;
    return p;
}

// Layer 2 (300 x 200 at (150, 120)) casts a knocking-out shadow moved by
// (9, 7) and grown by 2; group 10 draws a glow moved by (-6, 5), grown by 1,
// around its child 11. Layers 1 (the background) and 3 carry none.
constexpr int kLayerX = 150, kLayerY = 120;
constexpr int kDx = 9, kDy = 7, kGrow = 2;

class EffectCacheTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        std::mt19937 rng(Seed());
        DocumentData::ptr_t doc = NewDocument(kW, kH);
        auto& kids = Root(doc).ChildrenForWrite();
        kids.push_back(RasterOf(1, RandomRgba(rng, kW, kH, {255}), 0, 0));
        Layer::ptr_t shadowed = RasterOf(2, RandomRgba(rng, 300, 200, {0, 128, 255}), kLayerX, kLayerY, 11);
        auto* shadow = new TestEffect(2, 0, 3, true, Part(kDx, kDy, kGrow, 10, 20, 200), 2, 0.75f);
        shadow->SetLog(m_shadow);
        shadowed->InsertEffect(LayerEffect::ptr_t(shadow), -1);
        kids.push_back(shadowed);
        kids.push_back(RasterOf(3, RandomRgba(rng, 160, 130, {255, 60}), 600, 400));
        Layer::ptr_t group = GroupOf(10, 2);
        static_cast<LayerGroup&>(*group).ChildrenForWrite().push_back(
            RasterOf(11, RandomRgba(rng, 180, 140, {0, 255}), 700, 90, 2));
        auto* glow = new TestEffect(2, 0, 3, false, Part(-6, 5, 1, 250, 240, 30), 30, 0.8f);
        glow->SetLog(m_glow);
        group->InsertEffect(LayerEffect::ptr_t(glow), -1);
        kids.push_back(group);
        m_ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);
        m_ws->SceneGraph()->SetViewport(&m_view);
        m_ws->SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
        Validate();
        ClearLogs();
    }
    void TearDown() override { m_ws->SceneGraph()->SetViewport(nullptr); }

    int Level() const { return GetParam(); }
    std::vector<uint8_t> Validate() { return LevelPixels(*m_ws->SceneGraph(), m_view, Level()); }
    void ClearLogs()
    {
        m_shadow->Clear();
        m_glow->Clear();
    }
    // A fresh graph's composite of the level; it draws through the same
    // effects, so the logs are cleared after it.
    std::vector<uint8_t> Fresh()
    {
        std::vector<uint8_t> out;
        {
            FakeViewport view;
            cSceneGraph sg(int(QThread::NormalPriority), false);
            sg.SetViewport(&view);
            sg.Rebuild(m_ws->Document());
            out = LevelPixels(sg, view, Level());
        }
        ClearLogs();
        return out;
    }
    // One edit of a layer in a transaction of its own.
    void Edit(uint32_t id, const std::function<void(Layer&)>& fn)
    {
        m_ws->Commit(QStringLiteral("edit"), QString(), 18);
        auto& doc = m_ws->DocumentForWrite();
        Layer::ptr_t& layer = m_ws->LayerForWrite(doc, id, 0);
        fn(*layer);
        m_ws->ApplyPending();
    }
    static void Paint(Layer& layer, const RectI& r, uint8_t v)
    {
        auto& data = static_cast<RasterLayer&>(layer).DataForWrite();
        data.Detach();
        for (int c : {2, 3, 4, 13})
            DataStorage::fillRect(*data->GetChannelForWrite(c), r, &v);
    }
    // The first effect of the layer replaced by a changed copy.
    static void ChangeEffect(Layer& layer, const std::function<void(TestEffect&)>& fn)
    {
        auto* copy = static_cast<TestEffect*>(layer.Effects().front()->Clone());
        fn(*copy);
        layer.EffectsForWrite().front() = LayerEffect::ptr_t(copy);
    }

    FakeViewport m_view;
    std::shared_ptr<DrawLog> m_shadow = std::make_shared<DrawLog>();
    std::shared_ptr<DrawLog> m_glow = std::make_shared<DrawLog>();
    std::unique_ptr<WorkSpace> m_ws;
};

// Level-0 rectangle r at `level` widened by `margin` level pixels, on the
// level's 64 grid, within the level.
RectI LevelTiles(const RectI& r, int level, int margin)
{
    const int add = (1 << level) - 1;
    const RectI x((r.x1 >> level) - margin, (r.y1 >> level) - margin, ((r.x2 + add) >> level) + margin,
                  ((r.y2 + add) >> level) + margin);
    RectI a(x.x1 & ~63, x.y1 & ~63, (x.x2 + 63) & ~63, (x.y2 + 63) & ~63);
    a.Intersect(RectI(0, 0, kW >> level, kH >> level));
    return a;
}

TEST_P(EffectCacheTest, EditsThatLeaveALayersAlphaAloneDrawItsEffectsNowhere)
{
    struct Case
    {
        const char* what;
        uint32_t id;
        std::function<void(Layer&)> edit;
    };
    const std::vector<Case> cases = {
        {"paint layer 3", 3, [](Layer& l) { Paint(l, RectI(10, 10, 60, 40), 90); }},
        {"paint the background under the shadow", 1, [](Layer& l) { Paint(l, RectI(200, 180, 330, 260), 30); }},
        {"move layer 3 over the shadow", 3, [](Layer& l) { l.SetPosition(300, 200); }},
        {"opacity of layer 2", 2,
         [](Layer& l) {
             LayerCombiner::ptr_t c(new LayerCombiner(*l.Combiner()));
             c->SetOpacity(0.5f);
             l.SetCombiner(c);
         }},
        {"mode of layer 2", 2,
         [](Layer& l) {
             LayerCombiner::ptr_t c(new LayerCombiner(*l.Combiner()));
             c->SetMode(30);
             l.SetCombiner(c);
         }},
        {"effects of layer 2 switched off", 2, [](Layer& l) { l.SetEffectsHidden(true); }},
        {"effects of layer 2 switched on", 2, [](Layer& l) { l.SetEffectsHidden(false); }},
        {"opacity of group 10", 10,
         [](Layer& l) {
             LayerCombiner::ptr_t c(new LayerCombiner(*l.Combiner()));
             c->SetOpacity(0.6f);
             l.SetCombiner(c);
         }},
    };
    for (const Case& c : cases) {
        Edit(c.id, c.edit);
        const std::vector<uint8_t> inc = Validate();
        EXPECT_EQ(m_shadow->Area(), 0) << c.what;
        EXPECT_EQ(m_glow->Area(), 0) << c.what;
        ASSERT_TRUE(inc == Fresh()) << c.what;
    }
}

TEST_P(EffectCacheTest, PaintingALayerDrawsItsEffectOnlyAsFarAsItReaches)
{
    const int level = Level();
    const int margin = level == 0 ? 0 : 2;
    // A square inside the layer's first 64-pixel tile: that tile of the
    // layer changes, and the shadow reaches (dx - grow, dy - grow) to
    // (dx + grow, dy + grow) from it.
    Edit(2, [](Layer& l) { Paint(l, RectI(30, 40, 47, 49), 240); });
    std::vector<uint8_t> inc = Validate();
    const RectI tile(kLayerX, kLayerY, kLayerX + 64, kLayerY + 64);
    const RectI reach(tile.x1 + kDx - kGrow, tile.y1 + kDy - kGrow, tile.x2 + kDx + kGrow, tile.y2 + kDy + kGrow);
    RectList outside = m_shadow->Rects();
    outside.SubtractRect(LevelTiles(reach, level, margin));
    EXPECT_TRUE(outside.IsEmpty()) << "drawn beyond the reach of the changed tile";
    // Where the square itself casts its shadow was drawn again.
    const RectI square(kLayerX + 30 + kDx - kGrow, kLayerY + 40 + kDy - kGrow, kLayerX + 47 + kDx + kGrow,
                       kLayerY + 49 + kDy + kGrow);
    RectList missed(RectI(square.x1 >> level, square.y1 >> level, (square.x2 + (1 << level) - 1) >> level,
                          (square.y2 + (1 << level) - 1) >> level));
    missed.Subtract(m_shadow->Rects());
    EXPECT_TRUE(missed.IsEmpty()) << "the square's shadow was not drawn again";
    EXPECT_EQ(m_glow->Area(), 0);
    ASSERT_TRUE(inc == Fresh());

    // A child of the group changes the group's shape: only the glow
    // redraws, near the child's changed tile.
    Edit(11, [](Layer& l) { Paint(l, RectI(100, 70, 120, 90), 0); });
    inc = Validate();
    EXPECT_EQ(m_shadow->Area(), 0);
    EXPECT_GT(m_glow->Area(), 0);
    const RectI childTile(700 + 64, 90 + 64, 700 + 128, 90 + 128);
    const RectI glowReach(childTile.x1 - 6 - 1, childTile.y1 + 5 - 1, childTile.x2 - 6 + 1, childTile.y2 + 5 + 1);
    outside = m_glow->Rects();
    outside.SubtractRect(LevelTiles(glowReach, level, margin));
    EXPECT_TRUE(outside.IsEmpty()) << "the glow was drawn beyond the reach of the changed tile";
    ASSERT_TRUE(inc == Fresh());
}

TEST_P(EffectCacheTest, ChangesOfTheEffectOrOfTheLayersPlaceDrawItAgain)
{
    struct Case
    {
        const char* what;
        std::function<void(Layer&)> edit;
        bool draws; // the shadow is drawn again (else it is not drawn at all)
    };
    const std::vector<Case> cases = {
        {"shadow opacity", [](Layer& l) { ChangeEffect(l, [](TestEffect& e) { e.SetOpacity(0.4f); }); }, true},
        {"shadow moved", [](Layer& l) { ChangeEffect(l, [](TestEffect& e) { e.Move(3, -2); }); }, true},
        {"shadow disabled", [](Layer& l) { ChangeEffect(l, [](TestEffect& e) { e.SetDisabled(true); }); }, false},
        {"shadow enabled", [](Layer& l) { ChangeEffect(l, [](TestEffect& e) { e.SetDisabled(false); }); }, false},
        {"layer moved", [](Layer& l) { l.SetPosition(kLayerX + 37, kLayerY + 21); }, true},
        {"layer moved back", [](Layer& l) { l.SetPosition(kLayerX, kLayerY); }, true},
    };
    for (const Case& c : cases) {
        Edit(2, c.edit);
        const std::vector<uint8_t> inc = Validate();
        if (c.draws)
            EXPECT_GT(m_shadow->Area(), 0) << c.what;
        else
            EXPECT_EQ(m_shadow->Area(), 0) << c.what;
        EXPECT_EQ(m_glow->Area(), 0) << c.what;
        ASSERT_TRUE(inc == Fresh()) << c.what;
    }
    // The caches drawn after those changes serve the next edit elsewhere.
    Edit(3, [](Layer& l) { Paint(l, RectI(0, 0, 100, 100), 7); });
    const std::vector<uint8_t> inc = Validate();
    EXPECT_EQ(m_shadow->Area(), 0);
    ASSERT_TRUE(inc == Fresh());
}

// A view of part of the image composites the visible tiles first and the
// rest in a second pass: the shadow crosses the border between them, and
// each of its tiles is drawn once, by whichever pass composites it.
TEST_P(EffectCacheTest, APartlyVisibleViewDrawsEachTileOnce)
{
    Edit(2, [](Layer& l) { Paint(l, RectI(0, 0, 300, 200), 200); });
    m_view.zoom = std::ldexp(1.0, -Level());
    m_view.visible = QRectF(0, 0, 300, 250);
    m_ws->SceneGraph()->Validate(Level() == 0 ? SG::kValidateAsync : SG::kValidateAsyncZoom);
    m_ws->SceneGraph()->WaitForJob();
    QCoreApplication::processEvents();
    EXPECT_GT(m_shadow->Area(), 0);
    EXPECT_EQ(m_shadow->Area(), m_shadow->Rects().Area()) << "a tile of the shadow was drawn twice";
    m_view.visible = QRectF(0, 0, kW, kH);
    const std::vector<uint8_t> inc = Validate();
    EXPECT_EQ(m_shadow->Rects().Area(), m_shadow->Area()) << "the second validation drew the shadow again";
    ASSERT_TRUE(inc == Fresh());
}

// Switching an effect off (its own flag, or the layer's effects switch) and
// on again: the effect keeps what it drew, and while it is off its cache
// still takes the marks of the layer's changes, so switching it on draws
// only what changed meanwhile.
struct Toggle
{
    const char* what;
    uint32_t id; // the layer switched
    std::function<void(Layer&, bool)> set;
};

const std::vector<Toggle>& Toggles()
{
    static const std::vector<Toggle> toggles = {
        {"the shadow's own switch", 2,
         [](Layer& l, bool off) {
             auto* copy = static_cast<TestEffect*>(l.Effects().front()->Clone());
             copy->SetDisabled(off);
             l.EffectsForWrite().front() = LayerEffect::ptr_t(copy);
         }},
        {"the layer's effects switch", 2, [](Layer& l, bool off) { l.SetEffectsHidden(off); }},
        {"the group's glow switch", 10,
         [](Layer& l, bool off) {
             auto* copy = static_cast<TestEffect*>(l.Effects().front()->Clone());
             copy->SetDisabled(off);
             l.EffectsForWrite().front() = LayerEffect::ptr_t(copy);
         }},
    };
    return toggles;
}

TEST_P(EffectCacheTest, AnEffectSwitchedOffAndOnDrawsNothing)
{
    for (const Toggle& t : Toggles()) {
        for (bool off : {true, false}) {
            Edit(t.id, [&](Layer& l) { t.set(l, off); });
            const std::vector<uint8_t> inc = Validate();
            EXPECT_EQ(m_shadow->Area(), 0) << t.what << (off ? " off" : " on");
            EXPECT_EQ(m_glow->Area(), 0) << t.what << (off ? " off" : " on");
            ASSERT_TRUE(inc == Fresh()) << t.what << (off ? " off" : " on");
        }
    }
}

TEST_P(EffectCacheTest, EditsWhileAnEffectIsOffAreDrawnWhenItIsOn)
{
    const int level = Level();
    const int margin = level == 0 ? 0 : 2;
    auto levelRect = [&](const RectI& r) {
        const int add = (1 << level) - 1;
        return RectI(r.x1 >> level, r.y1 >> level, (r.x2 + add) >> level, (r.y2 + add) >> level);
    };
    // Layer 2 gets a layer mask over its area (opaque), drawn once with it.
    Edit(2, [](Layer& l) {
        Layer::ChannelPtr m(new DataStorage::DataChannel(QSize(300, 200), -1));
        const uint8_t full = 255;
        DataStorage::fillRect(*m, RectI(0, 0, 300, 200), &full);
        l.SetMask(m);
        l.SetMaskOffset(kLayerX, kLayerY);
    });
    Validate();
    ClearLogs();
    // A square inside the first 64-pixel tile of the layer (and of its
    // mask), for the layer and for the group's child.
    const RectI square(30, 40, 47, 49);
    struct Change
    {
        const char* what;
        uint32_t id;
        std::function<void(Layer&)> edit;
        bool moved; // the layer moved: its effect is drawn afresh
    };
    const std::vector<Change> changes = {
        {"a paint stroke", 2, [&](Layer& l) { Paint(l, square, 240); }, false},
        {"a mask edit", 2,
         [&](Layer& l) {
             Layer::ChannelPtr m(new DataStorage::DataChannel(*l.Mask()));
             const uint8_t v = 60;
             DataStorage::fillRect(*m, square, &v);
             l.SetMask(m);
         },
         false},
        {"a move", 2,
         [](Layer& l) {
             l.SetPosition(l.Position().x() + 40, l.Position().y() + 30);
             l.SetMaskOffset(int(l.MaskOffset().x()) + 40, int(l.MaskOffset().y()) + 30);
         },
         true},
        {"a paint stroke of the child", 11, [&](Layer& l) { Paint(l, square, 0); }, false},
    };
    int moves = 0;
    for (const Toggle& t : Toggles()) {
        for (const Change& c : changes) {
            // The group's glow goes with its child's edit, the layer's
            // switches with the layer's edits.
            if ((t.id == 10) != (c.id == 11))
                continue;
            const std::string what = std::string(t.what) + ", " + c.what;
            Edit(t.id, [&](Layer& l) { t.set(l, true); });
            Validate();
            Edit(c.id, c.edit);
            std::vector<uint8_t> inc = Validate();
            ASSERT_TRUE(inc == Fresh()) << what << " while off";
            ClearLogs();
            Edit(t.id, [&](Layer& l) { t.set(l, false); });
            inc = Validate();
            DrawLog& log = t.id == 10 ? *m_glow : *m_shadow;
            DrawLog& other = t.id == 10 ? *m_shadow : *m_glow;
            EXPECT_EQ(other.Area(), 0) << what;
            const int x = t.id == 10 ? 700 : kLayerX + 40 * moves, y = t.id == 10 ? 90 : kLayerY + 30 * moves;
            const EffectPart p = t.id == 10 ? Part(-6, 5, 1, 0, 0, 0) : Part(kDx, kDy, kGrow, 0, 0, 0);
            if (c.moved) {
                // Its whole reach from the layer's new place.
                RectList missed(levelRect(RectI(x + 40 + p.dx - p.grow, y + 30 + p.dy - p.grow,
                                                x + 40 + 300 + p.dx + p.grow, y + 30 + 200 + p.dy + p.grow)));
                missed.Subtract(log.Rects());
                EXPECT_TRUE(missed.IsEmpty()) << what << ": not drawn afresh";
                ++moves;
            } else {
                // The changed tile of the layer and what the effect
                // reaches from it.
                const RectI tile(x, y, x + 64, y + 64);
                const RectI reach(
                    std::min(tile.x1, tile.x1 + p.dx - p.grow), std::min(tile.y1, tile.y1 + p.dy - p.grow),
                    std::max(tile.x2, tile.x2 + p.dx + p.grow), std::max(tile.y2, tile.y2 + p.dy + p.grow));
                RectList outside = log.Rects();
                outside.SubtractRect(LevelTiles(reach, level, margin));
                EXPECT_TRUE(outside.IsEmpty()) << what << ": drawn beyond the reach of the edit";
                RectList missed(levelRect(RectI(x + square.x1 + p.dx - p.grow, y + square.y1 + p.dy - p.grow,
                                                x + square.x2 + p.dx + p.grow, y + square.y2 + p.dy + p.grow)));
                missed.Subtract(log.Rects());
                EXPECT_TRUE(missed.IsEmpty()) << what << ": the edit's reach was not drawn";
            }
            ASSERT_TRUE(inc == Fresh()) << what;
        }
    }
    EXPECT_EQ(moves, 2);
}

// Layer 2 gets a second effect below it; switching the shadow off and on
// draws neither again, except where the shadow's reach changes the extent
// both are drawn within: there the other effect's tiles are drawn again.
TEST_P(EffectCacheTest, SwitchingOneEffectLeavesTheOthersCaches)
{
    const int level = Level();
    const int margin = level == 0 ? 0 : 2;
    struct Case
    {
        const char* what;
        int grow; // the second effect's reach all round
    };
    const std::vector<Case> cases = {
        {"a glow reaching past the shadow", 12},
        {"a glow inside the shadow's reach", 1},
    };
    for (const Case& c : cases) {
        auto log = std::make_shared<DrawLog>();
        Edit(2, [&](Layer& l) {
            l.EffectsForWrite().resize(1);
            auto* glow = new TestEffect(3, 0, 3, false, Part(0, 0, c.grow, 200, 90, 10), 2, 0.6f);
            glow->SetLog(log);
            l.InsertEffect(LayerEffect::ptr_t(glow), -1);
        });
        Validate();
        ClearLogs();
        // The extent with and without the shadow; where they differ, the
        // glow's tiles are drawn again.
        const RectI own(kLayerX, kLayerY, kLayerX + 300, kLayerY + 200);
        const RectI glowReach(own.x1 - c.grow, own.y1 - c.grow, own.x2 + c.grow, own.y2 + c.grow);
        const RectI withShadow(
            std::min(glowReach.x1, own.x1 + kDx - kGrow), std::min(glowReach.y1, own.y1 + kDy - kGrow),
            std::max(glowReach.x2, own.x2 + kDx + kGrow), std::max(glowReach.y2, own.y2 + kDy + kGrow));
        RectList strip(withShadow);
        strip.SubtractRect(glowReach);
        RectList allowed;
        for (const RectI& r : strip)
            allowed.Add(LevelTiles(r, level, margin));
        for (bool off : {true, false}) {
            const std::string what = std::string(c.what) + (off ? ", shadow off" : ", shadow on");
            log->Clear();
            Edit(2, [&](Layer& l) { Toggles()[0].set(l, off); });
            const std::vector<uint8_t> inc = Validate();
            EXPECT_EQ(m_shadow->Area(), 0) << what;
            EXPECT_EQ(m_glow->Area(), 0) << what;
            if (strip.IsEmpty()) {
                EXPECT_EQ(log->Area(), 0) << what;
            } else {
                RectList outside = log->Rects();
                outside.Subtract(allowed);
                EXPECT_TRUE(outside.IsEmpty()) << what << ": drawn beyond the changed extent";
            }
            ASSERT_TRUE(inc == Fresh()) << what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, EffectCacheTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) { return "Level" + std::to_string(i.param); });

// Anchor planes take the effects from the level-0 caches where those are
// up to date, and what they draw fills them. Each plane equals a fresh
// composite of the document cut as the anchor cuts it (the layer alone,
// the layers below it, the layers up to it).
class EffectCacheAnchorTest : public EffectCacheTest
{
protected:
    // A fresh level-0 composite of the document with only the top-level
    // layers that keep passes.
    std::vector<uint8_t> FreshOf(const std::function<bool(uint32_t)>& keep)
    {
        DocumentData::ptr_t doc = m_ws->Document();
        doc.Detach();
        auto& kids = Root(doc).ChildrenForWrite();
        kids.erase(std::remove_if(kids.begin(), kids.end(), [&](const Layer::ptr_t& l) { return !keep(l->Id()); }),
                   kids.end());
        return FreshDoc(doc);
    }
    std::vector<uint8_t> FreshDoc(const DocumentData::ptr_t& doc)
    {
        std::vector<uint8_t> out;
        {
            cSceneGraph sg(int(QThread::NormalPriority), false);
            sg.Rebuild(doc);
            sg.Validate(SG::kValidateSync);
            out = Read<uint8_t>(sg.PrimaryAnchorPlane(), DataStorage::kMaskRGB);
        }
        ClearLogs();
        return out;
    }
    std::vector<uint8_t> Anchor(uint32_t id, int kind)
    {
        m_ws->SceneGraph()->SetAnchor(0, kind, id);
        return Read<uint8_t>(m_ws->SceneGraph()->AnchorPlane(id, kind, SG::kValidateSync), DataStorage::kMaskRGB);
    }
};

TEST_P(EffectCacheAnchorTest, AnchorPlanesTakeTheEffectsFromTheCaches)
{
    struct Case
    {
        const char* what;
        uint32_t id;
        int kind;
        std::function<bool(uint32_t)> keep;
    };
    const std::vector<Case> cases = {
        {"layer 2 alone", 2, 1, [](uint32_t id) { return id == 2; }},
        {"group 10 alone", 10, 1, [](uint32_t id) { return id == 10; }},
        {"below group 10", 10, 2, [](uint32_t id) { return id != 10; }},
        {"up to layer 2", 2, 3, [](uint32_t id) { return id <= 2; }},
    };
    // The composite at level 0 draws the effects there first.
    Anchor(2, 1);
    ClearLogs();
    for (const Case& c : cases) {
        const std::vector<uint8_t> plane = Anchor(c.id, c.kind);
        EXPECT_EQ(m_shadow->Area(), 0) << c.what;
        EXPECT_EQ(m_glow->Area(), 0) << c.what;
        ASSERT_TRUE(plane == FreshOf(c.keep)) << c.what;
    }
    // After a paint stroke the level-0 composite draws the stroke's reach;
    // the anchors draw nothing more.
    Edit(2, [](Layer& l) { Paint(l, RectI(30, 40, 47, 49), 240); });
    m_ws->SceneGraph()->Validate(SG::kValidateSync);
    EXPECT_GT(m_shadow->Area(), 0);
    ClearLogs();
    for (const Case& c : cases) {
        const std::vector<uint8_t> plane = Anchor(c.id, c.kind);
        EXPECT_EQ(m_shadow->Area(), 0) << c.what << " after the stroke";
        EXPECT_EQ(m_glow->Area(), 0) << c.what << " after the stroke";
        ASSERT_TRUE(plane == FreshOf(c.keep)) << c.what << " after the stroke";
    }
}

// The composite does not draw the effect of a layer inside a hidden group:
// the first anchor of the layer alone draws it and fills its cache, the
// next one draws nothing.
TEST_P(EffectCacheAnchorTest, AnAnchorFillsTheCachesItDrawsFor)
{
    auto log = std::make_shared<DrawLog>();
    Edit(11, [&](Layer& l) {
        auto* e = new TestEffect(2, 0, 3, false, Part(4, -3, 2, 90, 200, 40), 2, 0.7f);
        e->SetLog(log);
        l.InsertEffect(LayerEffect::ptr_t(e), -1);
    });
    Edit(10, [](Layer& l) { l.SetVisible(false); });
    Validate();
    Layer::ptr_t child = static_cast<LayerGroup&>(*m_ws->Document()->Root()->Children().back()).Children().front();
    DocumentData::ptr_t alone = m_ws->Document();
    alone.Detach();
    Root(alone).ChildrenForWrite() = {child};
    const std::vector<uint8_t> oracle = FreshDoc(alone);
    log->Clear();
    for (int round = 0; round < 2; ++round) {
        const std::vector<uint8_t> plane = Anchor(11, 1);
        if (round == 0)
            EXPECT_GT(log->Area(), 0);
        else
            EXPECT_EQ(log->Area(), 0) << "the first anchor left the cache pending";
        ASSERT_TRUE(plane == oracle) << "round " << round;
        log->Clear();
    }
}

// A clipping base alone draws its effects from its own alpha, the
// composite from the coverage after its Blend-If: its anchor takes nothing
// from the caches.
TEST_P(EffectCacheAnchorTest, AClippingBaseAloneDrawsItsEffectsAfresh)
{
    std::mt19937 rng(Seed() + 7);
    auto log = std::make_shared<DrawLog>();
    Edit(3, [&](Layer& l) {
        LayerCombinerFilter::ptr_t f(new LayerCombinerFilter);
        f->ThisLayer = BlendIfRange{110, 110, 255, 255};
        l.SetBlendIf(f);
        auto* e = new TestEffect(2, 0, 3, false, Part(6, 5, 3, 30, 60, 220), 2, 0.8f);
        e->SetLog(log);
        l.InsertEffect(LayerEffect::ptr_t(e), -1);
    });
    m_ws->Commit(QStringLiteral("edit"), QString(), 18);
    {
        auto& doc = m_ws->DocumentForWrite();
        auto& kids = Root(doc).ChildrenForWrite();
        Layer::ptr_t clipped = RasterOf(4, RandomRgba(rng, 100, 90, {255, 128}), 620, 420);
        clipped->SetState(clipped->State() | kStateClipped);
        kids.insert(kids.begin() + 3, clipped);
    }
    m_ws->NotifyChanges(0x400000);
    m_ws->ApplyPending();
    Validate();
    const std::vector<uint8_t> oracle = FreshOf([](uint32_t id) { return id == 3; });
    log->Clear();
    for (int round = 0; round < 2; ++round) {
        const std::vector<uint8_t> plane = Anchor(3, 1);
        EXPECT_GT(log->Area(), 0) << "round " << round;
        ASSERT_TRUE(plane == oracle) << "round " << round;
        log->Clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, EffectCacheAnchorTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) { return "Level" + std::to_string(i.param); });

// A job stopped while the effect draws takes nothing it drew into the
// caches: the next validation draws the whole reach of the edit again.
TEST(EffectCacheStop, AStoppedJobLeavesWhatItDrewPending)
{
    std::mt19937 rng(Seed() + 3);
    auto log = std::make_shared<DrawLog>();
    DocumentData::ptr_t doc = NewDocument(kW, kH);
    auto& kids = Root(doc).ChildrenForWrite();
    kids.push_back(RasterOf(1, RandomRgba(rng, kW, kH, {255}), 0, 0));
    Layer::ptr_t shadowed = RasterOf(2, RandomRgba(rng, 600, 400, {0, 128, 255}), 100, 100, 2);
    auto* shadow = new TestEffect(2, 0, 3, false, Part(kDx, kDy, kGrow, 10, 20, 200), 2, 0.75f);
    shadow->SetLog(log);
    shadowed->InsertEffect(LayerEffect::ptr_t(shadow), -1);
    kids.push_back(shadowed);
    FakeViewport view;
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SceneGraph()->SetViewport(&view);
    ws.SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
    LevelPixels(*ws.SceneGraph(), view, 0);

    ws.Commit(QStringLiteral("edit"), QString(), 18);
    auto& d = ws.DocumentForWrite();
    Layer::ptr_t& layer = ws.LayerForWrite(d, 2, 0);
    auto& data = static_cast<RasterLayer&>(*layer).DataForWrite();
    data.Detach();
    const uint8_t v = 77;
    DataStorage::fillRect(*data->GetChannelForWrite(13), RectI(0, 0, 600, 400), &v);
    ws.ApplyPending();
    // The first drawing stops the job on the work thread.
    log->Clear();
    log->stopAt = 1;
    ws.SceneGraph()->Validate(SG::kValidateAsync);
    ws.SceneGraph()->WaitForJob();
    QCoreApplication::processEvents();
    EXPECT_GT(log->Area(), 0);
    log->stopAt = 0;
    log->Clear();

    const std::vector<uint8_t> inc = LevelPixels(*ws.SceneGraph(), view, 0);
    // The layer's whole alpha changed: the shadow is drawn over all of it
    // and its reach again.
    RectList missed(RectI(100 + kDx - kGrow, 100 + kDy - kGrow, 700 + kDx + kGrow, 500 + kDy + kGrow));
    missed.Subtract(log->Rects());
    EXPECT_TRUE(missed.IsEmpty()) << "a tile drawn by the stopped job was taken into the cache";
    ws.SceneGraph()->SetViewport(nullptr);

    cSceneGraph fresh(int(QThread::NormalPriority), false);
    fresh.Rebuild(ws.Document());
    fresh.Validate(SG::kValidateSync);
    EXPECT_TRUE(inc == Read<uint8_t>(fresh.PrimaryAnchorPlane(), DataStorage::kMaskRGB));
}

// Edits seen while another level is shown pile up in a level's marks: the
// list is coarsened, and still covers every marked tile of every level.
TEST(EffectCacheMarks, ManyScatteredMarksStayAShortListCoveringThemAll)
{
    SG::EffectCache cache;
    const QSize size(4000, 3000);
    cache.Prepare(0, size, DataStorage::kMaskRGB, -1);
    cache.Prepare(2, QSize(1000, 750), DataStorage::kMaskRGB, -1);
    for (auto& l : cache.levels)
        l.pending.Clear();
    std::mt19937 rng(Seed() + 5);
    RectList marked;
    for (int i = 0; i < 400; ++i) {
        const int x = int(rng() % 3990), y = int(rng() % 2990);
        const RectI r(x, y, x + 1 + int(rng() % 9), y + 1 + int(rng() % 9));
        marked.Add(r);
        cache.Mark(RectList(r));
    }
    for (int k : {0, 2}) {
        const RectList& pending = cache.levels[size_t(k)].pending;
        EXPECT_LE(pending.Count(), 64) << "level " << k;
        RectList missed;
        for (const RectI& r : marked) {
            const int add = (1 << k) - 1;
            missed.Add(RectI(r.x1 >> k, r.y1 >> k, (r.x2 + add) >> k, (r.y2 + add) >> k));
        }
        missed.Subtract(pending);
        EXPECT_TRUE(missed.IsEmpty()) << "level " << k;
        // On the level's tiles and within it.
        for (const RectI& r : pending) {
            EXPECT_EQ(r.x1 % 64, 0);
            EXPECT_EQ(r.y1 % 64, 0);
            EXPECT_TRUE(r.x2 % 64 == 0 || r.x2 == (size.width() >> k));
            EXPECT_TRUE(r.y2 % 64 == 0 || r.y2 == (size.height() >> k));
        }
    }
    EXPECT_FALSE(cache.levels[1].built);
}

} // namespace
