// Properties of every effect's render that no formula restates: it draws
// exactly the region it is handed, what it draws over a piece does not
// depend on how the region was cut (the compositor draws and caches by
// tiles), to the bit, the reuse of the pool's planes leaves nothing of an earlier render in a
// later one, a stop request ends it, and stored sizes far beyond the
// effects' ranges neither hang nor ask for huge planes.
#include "EffectTestUtil.h"

#include "core/SettingsMap.h"
#include "datastorage/UpdateRegion.h"
#include "document/layereffects/ColorStroke.h"
#include "document/layereffects/EffectKinds.h"
#include "document/layereffects/GlowEffects.h"
#include "document/layereffects/ReliefEffects.h"
#include "document/layereffects/Satin.h"
#include "document/layereffects/ShadowEffects.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace EffectTest;

namespace {

constexpr int kW = 300, kH = 220;

// A float's last bits; two steps of an 8-bit or 16-bit sample, since the
// satin subtracts two blurs rounded on their own.
double Tolerance(int type) { return type == -3 ? 1e-5 : 2.0; }

bool TwoParts(int kind) { return kind == kEffectEmboss || kind == kEffectBevel || kind == kEffectScarf; }

// Every sample of every channel.
std::vector<std::vector<double>> AllChannels(const PixelPlane& p)
{
    std::vector<std::vector<double>> out;
    for (int id = 1; id <= 30; ++id)
        if (p.HasChannel(id))
            out.push_back(Samples(*p.GetChannel(id)));
    return out;
}

// A plane whose every sample holds one odd value: untouched samples keep it.
PixelPlane Sentinel(int type, bool twoParts)
{
    PixelPlane t = Target(kW, kH, type, twoParts);
    for (int id = 1; id <= 30; ++id) {
        if (!t.HasChannel(id))
            continue;
        DataChannel& c = *t.GetChannelForWrite(id);
        if (type == -1) {
            const uint8_t v = 77;
            DataStorage::fillRect(c, c.bounds(), &v);
        } else if (type == -2) {
            const uint16_t v = 7777;
            DataStorage::fillRect(c, c.bounds(), &v);
        } else {
            const float v = 0.377f;
            DataStorage::fillRect(c, c.bounds(), &v);
        }
    }
    return t;
}

LayerEffect::ptr_t Effect(int kind)
{
    LayerEffect::ptr_t e = CreateLayerEffect(kind);
    // Sizes that make every step take part (spread and choke too).
    if (auto* x = qobject_cast<OuterGlow*>(e.get()))
        x->ParamsForWrite().spread = 30;
    if (auto* x = qobject_cast<InnerGlow*>(e.get()))
        x->ParamsForWrite().spread = 20;
    if (auto* x = qobject_cast<ColorStroke*>(e.get()))
        x->ParamsForWrite().smooth = 2;
    return e;
}

} // namespace

class EffectRender : public ::testing::TestWithParam<int>
{};

// Drawn over the whole canvas at once, over four pieces one after the other
// with one pool, and over a ragged region: equal where both drew, and
// nothing drawn outside the region.
TEST_P(EffectRender, DrawsItsRegionAloneWhateverTheCut)
{
    const int type = GetParam();
    const DataChannel alpha = ShapeAlpha(kW, kH, type);
    for (int kind = 0; kind < kLayerEffectKindCount; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        const LayerEffect::ptr_t e = Effect(kind);
        BlendPool poolA, poolB;
        PixelPlane whole = Sentinel(type, TwoParts(kind));
        RenderOver(*e, RectList(Rect(0, 0, kW, kH)), alpha, whole, 1.0, poolA);
        PixelPlane pieces = Sentinel(type, TwoParts(kind));
        for (const Rect& r : {Rect(0, 0, 150, 100), Rect(150, 0, kW, 100), Rect(0, 100, 71, kH), Rect(71, 100, kW, kH)})
            RenderOver(*e, RectList(r), alpha, pieces, 1.0, poolB);
        const auto a = AllChannels(whole), b = AllChannels(pieces);
        ASSERT_EQ(a.size(), b.size());
        for (size_t c = 0; c < a.size(); ++c) {
            double worst = 0;
            for (size_t i = 0; i < a[c].size(); ++i)
                worst = std::max(worst, std::fabs(a[c][i] - b[c][i]));
            EXPECT_LE(worst, Tolerance(type)) << "channel slot " << c;
        }
        // A ragged region: inside it the same samples, outside untouched.
        RectList ragged;
        ragged.Add(Rect(13, 7, 97, 61));
        ragged.Add(Rect(120, 90, 260, 211));
        ragged.Add(Rect(40, 150, 121, 170));
        PixelPlane part = Sentinel(type, TwoParts(kind));
        RenderOver(*e, ragged, alpha, part, 1.0, poolB);
        const auto p = AllChannels(part);
        const PixelPlane untouched = Sentinel(type, TwoParts(kind));
        const auto u = AllChannels(untouched);
        for (size_t c = 0; c < p.size(); ++c) {
            size_t wrong = 0, outside = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const size_t i = size_t(y) * kW + size_t(x);
                    bool inside = false;
                    for (const Rect& r : ragged)
                        inside = inside || r.Contains(x, y);
                    if (inside)
                        wrong += std::fabs(p[c][i] - a[c][i]) > Tolerance(type);
                    else
                        outside += p[c][i] != u[c][i];
                }
            EXPECT_EQ(wrong, 0u) << "channel slot " << c;
            EXPECT_EQ(outside, 0u) << "channel slot " << c;
        }
    }
}

// A render after another one with other settings, with the same pool, gives
// what a render with a fresh pool gives.
TEST_P(EffectRender, APoolReusedByOtherRendersChangesNothing)
{
    const int type = GetParam();
    const DataChannel alpha = ShapeAlpha(kW, kH, type);
    const DataChannel other = ShapeAlpha(kW + 40, kH - 30, type);
    BlendPool shared;
    for (int kind = 0; kind < kLayerEffectKindCount; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        const LayerEffect::ptr_t e = Effect(kind);
        // Fill the pool's planes and buffers with another layer's work.
        for (int k = 0; k < kLayerEffectKindCount; ++k) {
            PixelPlane scratch = Target(kW + 40, kH - 30, type, true);
            RenderOver(*Effect(k), RectList(scratch.Bounds()), other, scratch, 1.0, shared);
        }
        PixelPlane fresh = Target(kW, kH, type, TwoParts(kind));
        PixelPlane reused = Target(kW, kH, type, TwoParts(kind));
        BlendPool own;
        RenderOver(*e, RectList(Rect(20, 10, 280, 200)), alpha, fresh, 1.0, own);
        RenderOver(*e, RectList(Rect(20, 10, 280, 200)), alpha, reused, 1.0, shared);
        EXPECT_TRUE(AllChannels(fresh) == AllChannels(reused));
    }
}

// The same layer's neighbouring parts drawn first with the pool (as one
// slot of the compositor draws the runs it takes): a part drawn after them
// is what a fresh pool draws, to the last bit. The blurs' box passes run
// over whole tiles beyond what they must read, and their running sums
// carry every value they pass: what the neighbours left in the pool's
// planes there must not reach the result.
TEST_P(EffectRender, NeighbouringPartsDrawnBeforeChangeNothing)
{
    const int type = GetParam();
    const DataChannel alpha = ShapeAlpha(kW, kH, type);
    const Rect part(100, 70, 180, 140);
    const Rect around[] = {Rect(0, 0, kW, 70), Rect(0, 70, 100, 140), Rect(180, 70, kW, 140), Rect(0, 140, kW, kH)};
    for (int kind = 0; kind < kLayerEffectKindCount; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        const LayerEffect::ptr_t e = Effect(kind);
        BlendPool shared, own;
        PixelPlane neighbours = Target(kW, kH, type, TwoParts(kind));
        for (const Rect& r : around)
            RenderOver(*e, RectList(r), alpha, neighbours, 1.0, shared);
        PixelPlane fresh = Target(kW, kH, type, TwoParts(kind));
        PixelPlane reused = Target(kW, kH, type, TwoParts(kind));
        RenderOver(*e, RectList(part), alpha, fresh, 1.0, own);
        RenderOver(*e, RectList(part), alpha, reused, 1.0, shared);
        EXPECT_TRUE(AllChannels(fresh) == AllChannels(reused));
    }
}

// Cuts of the canvas into pieces drawn one after the other: quarters at odd
// places, columns and rows that cross tiles, and strips of whole rows with
// a ragged start, as the compositor's runs of tiles are.
const std::vector<std::vector<Rect>>& PieceCuts()
{
    static const std::vector<std::vector<Rect>> cuts = {
        {Rect(0, 0, 150, 100), Rect(150, 0, kW, 100), Rect(0, 100, 71, kH), Rect(71, 100, kW, kH)},
        {Rect(0, 0, 37, kH), Rect(37, 0, 201, 64), Rect(37, 64, 201, kH), Rect(201, 0, kW, kH)},
        {Rect(0, 0, kW, 64), Rect(0, 64, 128, 128), Rect(128, 64, kW, 128), Rect(0, 128, kW, 192),
         Rect(0, 192, kW, kH)},
    };
    return cuts;
}

// The effect drawn over the whole canvas against the same effect drawn over
// each cut into pieces: every sample of every channel equal.
void ExpectPiecesEqualTheWhole(const LayerEffect& e, const DataChannel& alpha, int type, bool twoParts)
{
    BlendPool poolA;
    PixelPlane whole = Sentinel(type, twoParts);
    RenderOver(e, RectList(Rect(0, 0, kW, kH)), alpha, whole, 1.0, poolA);
    const auto a = AllChannels(whole);
    for (size_t k = 0; k < PieceCuts().size(); ++k) {
        BlendPool poolB;
        PixelPlane pieces = Sentinel(type, twoParts);
        for (const Rect& r : PieceCuts()[k])
            RenderOver(e, RectList(r), alpha, pieces, 1.0, poolB);
        const auto b = AllChannels(pieces);
        ASSERT_EQ(a.size(), b.size());
        for (size_t c = 0; c < a.size(); ++c) {
            size_t apart = 0;
            for (size_t i = 0; i < a[c].size(); ++i)
                apart += a[c][i] != b[c][i];
            EXPECT_EQ(apart, 0u) << "cut " << k << ", channel slot " << c;
        }
    }
}

// A stroke without softening has no running sums: whatever the cut, every
// sample equals the whole canvas's to the last bit. Each piece is measured in
// block buffers of their own origin, so a distance worked out in buffer
// coordinates (the edge point's float position there) rounded apart by the
// piece and a sample at the band's inner end came out one level lower.
TEST_P(EffectRender, StrokePiecesEqualTheWholeToTheBit)
{
    const int type = GetParam();
    const DataChannel alpha = ShapeAlpha(kW, kH, type);
    for (int position = 0; position < 3; ++position)
        for (int size : {1, 3, 6, 11}) {
            SCOPED_TRACE("position " + std::to_string(position) + " size " + std::to_string(size));
            ColorStroke e;
            e.ParamsForWrite().position = position;
            e.ParamsForWrite().size = size;
            e.ParamsForWrite().smooth = 0;
            ExpectPiecesEqualTheWhole(e, alpha, type, false);
        }
}

// The blurred effects (shadows, glows, the softened stroke, the satin and
// the softened reliefs) blur with whole-number running sums, so a piece's
// samples do not depend on where the piece's blurred area starts: equal to
// the whole canvas's to the bit. With float sums that start at the edge of
// each piece's area, samples came out a level (or a float's last bit) apart
// between cuts. The reliefs measured their distances from the edge point's
// float position in block buffers of the piece's origin, which rounded
// apart by the piece as the stroke's did (the sharp bevel).
TEST_P(EffectRender, BlurredPiecesEqualTheWholeToTheBit)
{
    const int type = GetParam();
    const DataChannel alpha = ShapeAlpha(kW, kH, type);
    struct SoftCase
    {
        const char* name;
        std::function<LayerEffect::ptr_t()> make;
    };
    auto shadow = [](int distance, int angle, int spread, int size) {
        LayerEffect::ptr_t e = CreateLayerEffect(kEffectDropShadow);
        ShadowParams& p = qobject_cast<DropShadow*>(e.get())->ParamsForWrite();
        p.distance = distance, p.angle = angle, p.spread = spread, p.size = size;
        return e;
    };
    auto inner = [](int distance, int angle, int choke, int size) {
        LayerEffect::ptr_t e = CreateLayerEffect(kEffectInnerShadow);
        InnerShadowParams& p = qobject_cast<InnerShadow*>(e.get())->ParamsForWrite();
        p.distance = distance, p.angle = angle, p.choke = choke, p.size = size;
        return e;
    };
    auto glow = [](int kind, int spread, int range, int size) {
        LayerEffect::ptr_t e = CreateLayerEffect(kind);
        GlowParams& p = kind == kEffectOuterGlow ? qobject_cast<OuterGlow*>(e.get())->ParamsForWrite()
                                                 : qobject_cast<InnerGlow*>(e.get())->ParamsForWrite();
        p.spread = spread, p.range = range, p.size = size;
        return e;
    };
    auto stroke = [](int position, int size, int smooth) {
        LayerEffect::ptr_t e = CreateLayerEffect(kEffectColorStroke);
        StrokeParams& p = qobject_cast<ColorStroke*>(e.get())->ParamsForWrite();
        p.position = position, p.size = size, p.smooth = smooth;
        return e;
    };
    auto satin = [](int distance, int angle, int size, bool invert) {
        LayerEffect::ptr_t e = CreateLayerEffect(kEffectSatin);
        SatinParams& p = qobject_cast<Satin*>(e.get())->ParamsForWrite();
        p.distance = distance, p.angle = angle, p.size = size, p.invert = invert;
        return e;
    };
    auto relief = [](int kind, int size, int smooth, int angle) {
        LayerEffect::ptr_t e = CreateLayerEffect(kind);
        ReliefParams& p = qobject_cast<BaseEmboss*>(e.get())->ParamsForWrite();
        p.size = size, p.smooth = smooth, p.angle = angle;
        return e;
    };
    const SoftCase cases[] = {
        {"drop shadow, defaults", [&] { return shadow(15, 135, 5, 20); }},
        {"drop shadow, no spread, wide", [&] { return shadow(7, 30, 0, 45); }},
        {"drop shadow, half spread", [&] { return shadow(4, -60, 50, 9); }},
        {"inner shadow, defaults", [&] { return inner(10, 135, 5, 10); }},
        {"inner shadow, choke, wide", [&] { return inner(3, 200, 30, 33); }},
        {"outer glow, defaults", [&] { return glow(kEffectOuterGlow, 0, 50, 7); }},
        {"outer glow, spread, full range", [&] { return glow(kEffectOuterGlow, 30, 100, 26); }},
        {"inner glow, defaults", [&] { return glow(kEffectInnerGlow, 0, 50, 7); }},
        {"inner glow, choke", [&] { return glow(kEffectInnerGlow, 20, 70, 18); }},
        {"stroke inside, softened", [&] { return stroke(0, 3, 2); }},
        {"stroke centred, softened", [&] { return stroke(1, 6, 5); }},
        {"stroke outside, softened", [&] { return stroke(2, 11, 20); }},
        {"satin, defaults", [&] { return satin(25, 135, 25, false); }},
        {"satin, inverted", [&] { return satin(7, 60, 8, true); }},
        {"bevel, defaults", [&] { return relief(kEffectBevel, 8, 3, 35); }},
        {"bevel, sharp", [&] { return relief(kEffectBevel, 8, 0, 35); }},
        {"emboss, softened", [&] { return relief(kEffectEmboss, 6, 20, -70); }},
        {"scarf, softened", [&] { return relief(kEffectScarf, 5, 9, 120); }},
    };
    for (const SoftCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LayerEffect::ptr_t e = c.make();
        ExpectPiecesEqualTheWhole(*e, alpha, type, TwoParts(e->GetEffectType()));
    }
}

INSTANTIATE_TEST_SUITE_P(Types, EffectRender, ::testing::Values(-1, -2, -3));

// A stop set before the render draws nothing at all.
TEST(EffectRenderStop, AStoppedRenderLeavesTheColourAndAlphaAlone)
{
    const DataChannel alpha = ShapeAlpha(kW, kH, -1);
    const std::atomic<int> stop{1};
    for (int kind = 0; kind < kLayerEffectKindCount; ++kind) {
        if (kind == kEffectColorOverlay)
            continue; // the overlay is one fill and polls nothing
        BlendPool pool;
        PixelPlane t = Sentinel(-1, TwoParts(kind));
        RenderOver(*Effect(kind), RectList(t.Bounds()), alpha, t, 1.0, pool, &stop);
        EXPECT_TRUE(AllChannels(t) == AllChannels(Sentinel(-1, TwoParts(kind)))) << "kind " << kind;
    }
}

// Values no panel offers, as a file may hold them, are clamped when the
// effect works: the render finishes and reaches no further than the
// clamped size does.
TEST(EffectRenderLimits, StoredSizesBeyondTheRangesAreClamped)
{
    SettingsMap store;
    for (const char* g :
         {"DropShadow", "InnerShadow", "OuterGlow", "InnerGlow", "Satin", "ColorStroke", "Bevel", "Emboss", "Scarf"}) {
        const QString p = QStringLiteral("fx/") + QString::fromLatin1(g) + QStringLiteral("/");
        store.setValue(p + "Size", 2000000000);
        store.setValue(p + "Distance", 2000000000);
        store.setValue(p + "Smooth", 2000000000);
        store.setValue(p + "Spread", 2000000000);
        store.setValue(p + "Choke", 2000000000);
        store.setValue(p + "Depth", 0);
    }
    const DataChannel alpha = ShapeAlpha(kW, kH, -1);
    for (int kind = 0; kind < kLayerEffectKindCount; ++kind) {
        LayerEffect::ptr_t e = CreateLayerEffect(kind);
        e->LoadParams(SettingsGroupRO(&store, QStringLiteral("fx")));
        const Rect src = e->GetSourceRect(Rect(0, 0, 10, 10), 1.0);
        // 3000 px of distance plus the reach of a 250 px size at most.
        EXPECT_GE(src.x1, -3000 - 400) << kind;
        EXPECT_LE(src.x2, 10 + 3000 + 400) << kind;
        DataStorage::UpdateRegion region(DataStorage::kMaskRGB, RectList(Rect(0, 0, 10, 10)));
        e->CalcBounds(Rect(-100000, -100000, 100000, 100000), DataStorage::kMaskRGB, region);
        EXPECT_LE(region.AllRects().BoundingRect().Width(), 10 + 2 * (3000 + 400)) << kind;
        BlendPool pool;
        PixelPlane t = Target(kW, kH, -1, TwoParts(kind));
        RenderOver(*e, RectList(Rect(0, 0, 64, 64)), alpha, t, 1.0, pool);
    }
}

// What an edit of the layer changes through an effect lies inside what
// CalcBounds marks for it: two renders of the whole canvas at 16 bits,
// before and after painting a patch, differ only there (beyond the last bits of the blur's
// running sums, which a change ahead of them along a band can flip).
TEST(EffectRenderBounds, CalcBoundsCoversEveryChange)
{
    const Rect patch(120, 70, 150, 96);
    for (int kind = 0; kind < kLayerEffectKindCount; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        const LayerEffect::ptr_t e = Effect(kind);
        const DataChannel before = ShapeAlpha(kW, kH, -2);
        DataChannel after(before);
        const uint16_t v = 50000;
        DataStorage::fillRect(after, patch, &v);
        BlendPool pool;
        PixelPlane a = Target(kW, kH, -2, TwoParts(kind)), b = Target(kW, kH, -2, TwoParts(kind));
        RenderOver(*e, RectList(a.Bounds()), before, a, 1.0, pool);
        RenderOver(*e, RectList(b.Bounds()), after, b, 1.0, pool);
        DataStorage::UpdateRegion marked(DataStorage::kMaskRGB, RectList(patch));
        e->CalcBounds(a.Bounds(), DataStorage::kMaskRGB, marked);
        const RectList area = marked.AllRects();
        const auto x = AllChannels(a), y = AllChannels(b);
        size_t outside = 0, changed = 0;
        for (size_t c = 0; c < x.size(); ++c)
            for (int py = 0; py < kH; ++py)
                for (int px = 0; px < kW; ++px) {
                    const size_t i = size_t(py) * kW + size_t(px);
                    if (std::fabs(x[c][i] - y[c][i]) <= Tolerance(-2))
                        continue;
                    ++changed;
                    outside += !area.Intersects(Rect(px, py, px + 1, py + 1));
                }
        if (kind != kEffectColorOverlay) { // the overlay draws the colour whatever the alpha
            EXPECT_GT(changed, 0u);
        }
        EXPECT_EQ(outside, 0u);
    }
}

// A render reads the layer's alpha only inside GetSourceRect of what it
// draws: garbage outside it changes nothing, at full size and at a level.
TEST(EffectRenderBounds, ARenderReadsOnlyItsSourceRect)
{
    const Rect drawn(90, 60, 170, 130);
    for (double zoom : {1.0, 0.5}) {
        for (int kind = 0; kind < kLayerEffectKindCount; ++kind) {
            SCOPED_TRACE("kind " + std::to_string(kind) + " zoom " + std::to_string(zoom));
            const LayerEffect::ptr_t e = Effect(kind);
            const DataChannel alpha = ShapeAlpha(kW, kH, -1);
            const Rect source = e->GetSourceRect(drawn, zoom);
            EXPECT_TRUE(source.Contains(drawn));
            DataChannel noisy(alpha);
            std::mt19937 rng(kind);
            std::vector<uint8_t> junk(size_t(kW) * kH);
            for (uint8_t& j : junk)
                j = uint8_t(rng() % 3 == 0 ? 255 : rng() % 256);
            RectList outside(noisy.bounds());
            outside.SubtractRect(source);
            for (const Rect& r : outside)
                DataStorage::setData(noisy, r, junk.data() + size_t(r.y1) * kW + size_t(r.x1), unsigned(kW));
            BlendPool pool;
            PixelPlane a = Target(kW, kH, -1, TwoParts(kind)), b = Target(kW, kH, -1, TwoParts(kind));
            RenderOver(*e, RectList(drawn), alpha, a, zoom, pool);
            RenderOver(*e, RectList(drawn), noisy, b, zoom, pool);
            EXPECT_TRUE(AllChannels(a) == AllChannels(b));
        }
    }
}
