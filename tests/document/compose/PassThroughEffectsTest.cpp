// A pass-through group (a Pass Through combiner or none at all) that has
// active effects composites exactly as the same group made Normal: isolated,
// with its effects drawn around its content. Without active effects it still
// passes through. Edits that give or take the effects keep the incremental
// composite equal to a fresh one.
#include "ComposeTestUtil.h"
#include "WorkSpaceComposite.h"
#include "TestEffects.h"

#include "datastorage/DataChannel.h"
#include "document/LayerCombiner.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <string>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;

namespace {

constexpr int kW = 140, kH = 100;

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

LayerEffect::ptr_t Shadow(float opacity = 0.8f, bool hidden = false)
{
    auto* e = new TestEffect(2, 0, 3, true, Part(6, 5, 2, 20, 10, 90), 2, opacity);
    e->SetDisabled(hidden);
    return LayerEffect::ptr_t(e);
}

LayerEffect::ptr_t Stroke()
{
    return LayerEffect::ptr_t(new TestEffect(7, 1, 2, false, Part(0, 0, 1, 250, 200, 0), 2, 1.0f));
}

LayerEffect::ptr_t Overlay()
{
    return LayerEffect::ptr_t(new TestEffect(1, 1, 3, false, Part(0, 0, 0, 0, 220, 120), 11, 0.5f));
}

struct GroupSpec
{
    int mode = kModePassThrough; // below 0: no blend settings at all
    float opacity = 1.0f, fill = 1.0f;
    bool mask = false;
    bool effectsOff = false;
    std::vector<LayerEffect::ptr_t> effects;
};

// A background, then a group holding a Multiply layer and a Screen layer
// that reach partly off each other: passing through, they blend with the
// background; isolated, with each other only.
DocumentData::ptr_t Build(const GroupSpec& s, const PixelPlane& bg, const PixelPlane& a, const PixelPlane& b)
{
    DocumentData::ptr_t doc = NewDocument(kW, kH);
    Root(doc).ChildrenForWrite().push_back(RasterOf(1, bg, 0, 0));
    Layer::ptr_t g;
    if (s.mode < 0) {
        g = Layer::ptr_t(new LayerGroup);
        g->SetId(2);
    } else {
        g = GroupOf(2, s.mode, s.opacity, s.fill);
    }
    auto& kids = static_cast<LayerGroup&>(*g).ChildrenForWrite();
    kids.push_back(RasterOf(3, a, 12, 8, 11));
    kids.push_back(RasterOf(4, b, 45, 30, 21, 0.7f));
    if (s.mask) {
        auto* mask = new DataStorage::DataChannel(QSize(kW, kH), -1);
        const uint8_t half = 128, full = 255;
        DataStorage::fillRect(*mask, Zorpa::Detail::RectT<int>(0, 0, kW / 2, kH), &half);
        DataStorage::fillRect(*mask, Zorpa::Detail::RectT<int>(kW / 2, 0, kW, kH / 2), &full);
        g->SetMask(Layer::ChannelPtr(mask));
    }
    for (const LayerEffect::ptr_t& e : s.effects)
        g->InsertEffect(e, -1);
    if (s.effectsOff)
        g->SetEffectsHidden(true);
    Root(doc).ChildrenForWrite().push_back(g);
    return doc;
}

struct Planes
{
    PixelPlane bg, a, b;
};

Planes MakePlanes(uint32_t salt)
{
    std::mt19937 rng(Seed() + salt);
    Planes p{RandomRgba(rng, kW, kH, {255, 255, 180, 40}), RandomRgba(rng, 80, 60, {255, 128, 0}),
             RandomRgba(rng, 75, 55, {255, 60, 200})};
    return p;
}

TEST(PassThroughEffects, AGroupWithActiveEffectsCompositesAsTheSameNormalGroup)
{
    const Planes p = MakePlanes(60);
    struct Case
    {
        const char* name;
        GroupSpec spec;
    };
    const Case cases[] = {
        {"no blend settings, a shadow", {-1, 1.0f, 1.0f, false, false, {Shadow()}}},
        {"Pass Through, a shadow", {kModePassThrough, 1.0f, 1.0f, false, false, {Shadow()}}},
        {"Pass Through, a stroke and an overlay", {kModePassThrough, 1.0f, 1.0f, false, false, {Stroke(), Overlay()}}},
        {"Pass Through at opacity and fill", {kModePassThrough, 0.6f, 0.5f, false, false, {Shadow(), Stroke()}}},
        {"Pass Through with a mask", {kModePassThrough, 0.8f, 1.0f, true, false, {Shadow(), Overlay()}}},
        {"one effect hidden, one shown", {kModePassThrough, 1.0f, 1.0f, false, false, {Shadow(0.8f, true), Stroke()}}},
    };
    for (const Case& c : cases) {
        GroupSpec normal = c.spec;
        normal.mode = kModeNormal;
        const auto got = Fresh(Build(c.spec, p.bg, p.a, p.b));
        const auto want = Fresh(Build(normal, p.bg, p.a, p.b));
        EXPECT_TRUE(got == want) << c.name;
        // The effects show: the composite differs from the group without them.
        GroupSpec bare = normal;
        bare.effects.clear();
        EXPECT_FALSE(got == Fresh(Build(bare, p.bg, p.a, p.b))) << c.name;
    }
}

TEST(PassThroughEffects, AGroupWithoutActiveEffectsStillPassesThrough)
{
    const Planes p = MakePlanes(61);
    const GroupSpec plain{kModePassThrough, 0.7f, 1.0f, false, false, {}};
    const auto pass = Fresh(Build(plain, p.bg, p.a, p.b));
    GroupSpec normal = plain;
    normal.mode = kModeNormal;
    ASSERT_FALSE(pass == Fresh(Build(normal, p.bg, p.a, p.b))); // the case tells the two apart
    struct Case
    {
        const char* name;
        GroupSpec spec;
    };
    const Case cases[] = {
        {"no effects", plain},
        {"a hidden effect", {kModePassThrough, 0.7f, 1.0f, false, false, {Shadow(0.8f, true)}}},
        {"an effect at opacity 0", {kModePassThrough, 0.7f, 1.0f, false, false, {Shadow(0.0f)}}},
        {"effects switched off on the group", {kModePassThrough, 0.7f, 1.0f, false, true, {Shadow(), Stroke()}}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Fresh(Build(c.spec, p.bg, p.a, p.b)) == pass) << c.name;
}

// Giving a passing-through group an effect, hiding it, showing it again and
// undoing all of it: after each step the workspace's composite equals a
// fresh one's, synchronously and on the work thread.
TEST(PassThroughEffects, EditsThatGiveOrTakeTheEffectsMatchAFreshComposite)
{
    const Planes p = MakePlanes(62);
    for (const bool async : {false, true}) {
        const GroupSpec start{kModePassThrough, 0.8f, 1.0f, true, false, {}};
        WorkSpace ws(int(QThread::NormalPriority), false);
        if (async)
            ws.SceneGraph()->SetViewportAttached(true);
        ws.SetDocuments({{Build(start, p.bg, p.a, p.b), QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
        auto current = [&]() {
            if (!async)
                return Composite(ws);
            // The validation the change posted starts the job; waiting
            // serves its passes.
            for (int i = 0; i < 100 && ws.SceneGraph()->State() != 4; ++i) {
                QCoreApplication::processEvents();
                ws.SceneGraph()->WaitForJob();
            }
            EXPECT_EQ(ws.SceneGraph()->State(), 4);
            return Read<uint8_t>(ws.SceneGraph()->PrimaryAnchorPlane(), DataStorage::kMaskRGB);
        };
        std::vector<std::vector<uint8_t>> history{current()};
        const std::vector<std::string> steps = {"add a shadow", "hide the effects", "show them", "add a stroke",
                                                "remove all effects"};
        for (const std::string& step : steps) {
            ws.Commit(QString::fromStdString(step), QString(), 18);
            auto& doc = ws.DocumentForWrite();
            Layer::ptr_t& g = ws.LayerForWrite(doc, 2, 0);
            if (step == "add a shadow")
                g->InsertEffect(Shadow(), -1);
            else if (step == "hide the effects")
                g->SetEffectsHidden(true);
            else if (step == "show them")
                g->SetEffectsHidden(false);
            else if (step == "add a stroke")
                g->InsertEffect(Stroke(), -1);
            else
                g->EffectsForWrite().clear();
            ws.InvalidateLayer(2, 0);
            ws.NotifyChanges(0x400000);
            ws.ApplyPending();
            const auto got = current();
            ASSERT_TRUE(got == Fresh(ws.Document())) << (async ? "async: " : "sync: ") << step;
            history.push_back(got);
        }
        EXPECT_FALSE(history[1] == history[0]) << "the shadow shows";
        EXPECT_TRUE(history[2] == history[0]) << "hidden effects pass through again";
        EXPECT_TRUE(history[5] == history[0]) << "without effects the group passes through";
        for (int k = int(history.size()) - 2; k >= 0; --k) {
            ASSERT_TRUE(ws.Undo());
            ASSERT_TRUE(current() == history[size_t(k)]) << (async ? "async" : "sync") << " undo to " << k;
        }
    }
}

} // namespace
