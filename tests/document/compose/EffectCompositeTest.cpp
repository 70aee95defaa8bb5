// Layers with effects through the scene graph against a double-precision
// reference of the effect compositing order: effects below the layer (those
// that knock out after the backdrop is taken), stroke parts under it, the
// layer blended against the backdrop with the effects above it laid over,
// then put on by its alpha, relief effects last, and the opacity as a fade
// toward the composite beneath.
#include "ComposeTestUtil.h"
#include "WorkSpaceComposite.h"
#include "TestEffects.h"

#include "document/SceneGraph.h"
#include "document/WorkSpace.h"

#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;

namespace {

// Checks the compositing of one layer with effects against a reference worked out in doubles,
// pixel by pixel. A Case lists the layer's mode, opacity, fill and FxSpecs; Build() turns it into
// a document of real layers and TestEffects, while Reference() computes the expected pixels from
// the same bytes with Blend() and Fade(). Both sides have to honour the same FxSpec fields, or the
// comparison fails. Two further tests compare composites with one another: inactive effects
// against none, and effects on a group or clipping base against those on a plain layer.
constexpr int kW = 150, kH = 110;

using Fn = std::function<double(double, double)>;
const Fn kNormal = [](double, double s) { return s; };
const Fn kMultiply = [](double b, double s) { return b * s; };
const Fn kScreen = [](double b, double s) { return b + s - b * s; };

// Modes other than 11 and 21 are computed as Normal, so a case with a further mode needs its
// formula added here first, or the reference uses the wrong one.
Fn FnOf(int mode) { return mode == 11 ? kMultiply : mode == 21 ? kScreen : kNormal; }

// Colour is held unpremultiplied, so a pixel of alpha 0 still carries one; Blend() and Fade() keep
// it out of the result wherever the other side has coverage.
struct Px
{
    double c[3];
    double a;
};

// The separable blend rule; the alpha only when `alpha` is set.
Px Blend(const Px& b, const Px& s, double o, const Fn& f, bool alpha = true)
{
    // Three areas add up: backdrop alone, layer alone, and their overlap, where f applies. With
    // b.a = 0.5 and as = 0.5 each weighs 0.25, and dividing by ao = 0.75 gives the mean of the
    // three colours.
    const double as = s.a * o;
    const double ao = as + b.a - as * b.a;
    Px r = b;
    // Where neither side covers the pixel ao is 0; skipping the division leaves the backdrop's
    // colour.
    if (ao > 0)
        for (int k = 0; k < 3; ++k)
            r.c[k] =
                std::min(1.0, (b.c[k] * b.a * (1 - as) + s.c[k] * as * (1 - b.a) + b.a * as * f(b.c[k], s.c[k])) / ao);
    // With alpha false the colours are still divided by the union ao, but the backdrop's alpha
    // stays: 0.5 rather than 0.75 in the example above.
    if (alpha)
        r.a = ao;
    return r;
}

// Moves f toward t by k with the colours weighted by alpha. From f.a = 1 toward t.a = 0.5 at k =
// 0.5 the alpha is 0.75 and the colour (0.25 t + 0.5 f) / 0.75, so the more opaque side counts for
// more.
Px Fade(const Px& f, const Px& t, double k)
{
    Px r{};
    r.a = f.a + (t.a - f.a) * k;
    const double den = t.a * k + f.a * (1 - k);
    // The end values of k and the zero alphas are handled first; past them k lies strictly between
    // 0 and 1 and both alphas are non-zero, so den cannot be 0.
    for (int c = 0; c < 3; ++c)
        r.c[c] = (k >= 1 || f.a == 0)   ? t.c[c]
                 : (k <= 0 || t.a == 0) ? f.c[c]
                                        : (t.c[c] * t.a * k + f.c[c] * f.a * (1 - k)) / den;
    return r;
}

// Placement 0 draws below the layer, 1 above it and 2 after it is put on. Position 0 is inside, 1
// centre and 2 outside; 3 matches none of the position tests in Reference(). The cases fill the
// fields by order, so a new field belongs at the end.
struct FxSpec
{
    int kind, placement, position;
    bool knocks;
    EffectPart part;
    int mode;
    float opacity;
    bool hidden = false;
    bool second = false;
    EffectPart part2{};
    int mode2 = 2;
    float opacity2 = 1.0f;
};

struct Case
{
    const char* name;
    int layerMode;
    float opacity, fill;
    std::vector<FxSpec> effects;
};

// Colours of the effect parts.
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

LayerEffect::ptr_t MakeEffect(const FxSpec& s)
{
    auto* e = new TestEffect(s.kind, s.placement, s.position, s.knocks, s.part, s.mode, s.opacity);
    if (s.second)
        e->SetSecond(s.part2, s.mode2, s.opacity2);
    e->SetDisabled(s.hidden);
    return LayerEffect::ptr_t(e);
}

// The reference composite of a background and one layer at (lx,
// ly) with the case's effects, per pixel.
std::vector<double> Reference(const Case& c, const std::vector<uint8_t>& bg, const std::vector<uint8_t>& layer, int lw,
                              int lh, int lx, int ly)
{
    // Layer alpha on the document grid.
    std::vector<uint8_t> A(size_t(kW) * size_t(kH), 0);
    // Layer pixels off the document are dropped and cells the layer does not reach stay 0.
    // Coverage() is given this grid and not the layer, so an effect can cover pixels beyond the
    // layer's rectangle.
    for (int y = 0; y < lh; ++y)
        for (int x = 0; x < lw; ++x) {
            const int dx = x + lx, dy = y + ly;
            if (dx >= 0 && dy >= 0 && dx < kW && dy < kH)
                A[size_t(dy) * kW + size_t(dx)] = layer[(size_t(y) * size_t(lw) + size_t(x)) * 4 + 3];
        }
    // Effects in compositing order: kinds by stack rank within a placement.
    std::vector<FxSpec> fx;
    // A stroke stays in the list at opacity 0, because it still replaces what it covers with the
    // backdrop. Other effects drop out when neither part has any opacity.
    for (const FxSpec& s : c.effects)
        if (!s.hidden && (s.kind == kEffectColorStroke || std::max(s.opacity, s.second ? s.opacity2 : 0.0f) > 0))
            fx.push_back(s);
    // The sort has to be stable: the two drop shadows of the last case share a rank and must keep
    // their list order.
    std::stable_sort(fx.begin(), fx.end(), [](const FxSpec& a, const FxSpec& b) {
        return EffectStackRank(a.kind) < EffectStackRank(b.kind);
    });
    bool below = false, above = false, both = false, nonKnock = false, strokeUnder = false, strokeOver = false;
    for (const FxSpec& s : fx) {
        below |= s.placement == 0;
        above |= s.placement == 1;
        both |= s.placement == 2;
        nonKnock |= !s.knocks;
        if (s.kind == kEffectColorStroke) {
            strokeOver |= s.position == 0 || s.position == 1;
            strokeUnder |= s.position == 1 || s.position == 2;
        }
    }
    std::vector<double> out(size_t(kW) * size_t(kH) * 4);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const size_t i = (size_t(y) * kW + size_t(x)) * 4;
            Px D{{bg[i] / 255.0, bg[i + 1] / 255.0, bg[i + 2] / 255.0}, bg[i + 3] / 255.0};
            // Taken before the first effect, since the layer's opacity fades back to this and not
            // to the backdrop copied later.
            const Px before = D;
            const double a = A[size_t(y) * kW + size_t(x)] / 255.0;
            Px L{{0, 0, 0}, a};
            const int sx = x - lx, sy = y - ly;
            if (sx >= 0 && sy >= 0 && sx < lw && sy < lh) {
                const size_t j = (size_t(sy) * size_t(lw) + size_t(sx)) * 4;
                for (int k = 0; k < 3; ++k)
                    L.c[k] = layer[j + size_t(k)] / 255.0;
            }
            auto cov = [&](const EffectPart& p) { return TestEffect::Coverage(A, kW, kH, x, y, p) / 255.0; };
            auto colour = [&](const EffectPart& p, double alpha) {
                return Px{{p.rgb[0] / 255.0, p.rgb[1] / 255.0, p.rgb[2] / 255.0}, alpha};
            };
            // Lays the effects of one placement onto dst in stack order. Only strokes read the
            // backdrop, which may be dst itself, as in the first call below.
            auto draw = [&](Px& dst, const Px& backdrop, int placement,
                            const std::function<bool(const FxSpec&)>& pass) {
                for (const FxSpec& s : fx) {
                    if (s.placement != placement || !pass(s))
                        continue;
                    const bool stroke = s.kind == kEffectColorStroke;
                    // Effects above the layer, strokes apart, and relief inside recolour without
                    // adding coverage. Effects below and relief at another position raise the
                    // alpha.
                    const bool alpha = !((placement == 1 && !stroke) || (placement == 2 && s.position == 0));
                    if (stroke) {
                        // The stroke colour is blended at full coverage against the backdrop, and
                        // dst is faded to that by the part's coverage, so a stroke replaces rather
                        // than tints. At opacity 0, over equals the backdrop, and a coverage of 1
                        // puts dst back to it entirely.
                        const Px over = Blend(backdrop, colour(s.part, 1.0), s.opacity, FnOf(s.mode));
                        dst = Fade(dst, over, cov(s.part));
                    } else if (s.opacity > 0) {
                        dst = Blend(dst, colour(s.part, cov(s.part)), s.opacity, FnOf(s.mode), alpha);
                    }
                    if (s.second && s.opacity2 > 0)
                        dst = Blend(dst, colour(s.part2, cov(s.part2)), s.opacity2, FnOf(s.mode2), alpha);
                }
            };
            if (below && nonKnock)
                draw(D, D, 0, [](const FxSpec& s) { return !s.knocks; });
            // The moment of this copy decides what the layer blends with: a shadow that does not
            // knock out is already in it, while a knocking one goes onto D alone afterwards and
            // vanishes where the layer is opaque.
            const Px backdrop = D;
            if (below)
                draw(D, backdrop, 0, [](const FxSpec& s) { return s.knocks; });
            // A centre stroke is drawn here and again on C, so along a soft edge the fade by the
            // layer's alpha mixes two stroked pixels. An outside stroke is drawn only here, an
            // inside one only on C.
            if (strokeUnder)
                draw(D, backdrop, 1, [](const FxSpec& s) {
                    return s.kind == kEffectColorStroke && (s.position == 1 || s.position == 2);
                });
            if (!(below || above)) {
                D = Blend(D, L, c.fill, FnOf(c.layerMode));
            } else {
                // C is the layer as though it were opaque everywhere; its real alpha comes in at
                // the fade. With fill 0 it starts as the plain backdrop, so an overlay shows
                // without the layer's colours.
                Px C = backdrop;
                if (c.fill != 0)
                    C = Blend(backdrop, Px{{L.c[0], L.c[1], L.c[2]}, 1.0}, c.fill, FnOf(c.layerMode));
                if (above)
                    draw(C, backdrop, 1, [](const FxSpec& s) { return s.kind != kEffectColorStroke; });
                if (strokeOver)
                    draw(C, backdrop, 1, [](const FxSpec& s) {
                        return s.kind == kEffectColorStroke && (s.position == 0 || s.position == 1);
                    });
                // At a = 1 D becomes C and loses the effects drawn beneath; at a = 0 those effects
                // stay as they are.
                D = Fade(D, C, a);
            }
            // Drawn after the fade, so relief can show on pixels outside the layer, where a is 0
            // and C counts for nothing.
            if (both)
                draw(D, backdrop, 2, [](const FxSpec& s) { return s.kind != kEffectColorStroke; });
            // An opacity of 0.6 moves the result 0.4 of the way back, effects included.
            if (c.opacity < 1)
                D = Fade(D, before, 1.0 - c.opacity);
            // Left unrounded, so the reference adds no 8-bit rounding of its own to the
            // difference.
            for (int k = 0; k < 3; ++k)
                out[i + size_t(k)] = D.c[k] * 255;
            out[i + 3] = D.a * 255;
        }
    }
    return out;
}

// The background becomes child 0 and the layer child 1; InactiveEffectsChangeNothing relies on
// that index.
DocumentData::ptr_t Build(const Case& c, const PixelPlane& bg, const PixelPlane& layer, int lx, int ly)
{
    DocumentData::ptr_t doc = NewDocument(kW, kH);
    Root(doc).ChildrenForWrite().push_back(RasterOf(1, bg, 0, 0));
    Layer::ptr_t l = RasterOf(2, layer, lx, ly, c.layerMode, c.opacity, c.fill);
    for (const FxSpec& s : c.effects)
        l->InsertEffect(MakeEffect(s), -1);
    Root(doc).ChildrenForWrite().push_back(l);
    return doc;
}

const EffectPart kShadow = Part(7, 5, 0, 20, 30, 120);
const EffectPart kOverlay = Part(0, 0, 0, 230, 40, 20);
const EffectPart kRing = Part(0, 0, 2, 250, 250, 10);
const EffectPart kLight = Part(-2, -1, 0, 255, 255, 255);
const EffectPart kDark = Part(2, 1, 0, 0, 0, 0);

// In the relief rows the two flags after the first opacity are hidden and second, and the values
// behind them describe the second part.
const Case kCases[] = {
    {"knocking-out shadow under a Multiply layer", 11, 1.0f, 1.0f, {{kEffectDropShadow, 0, 3, true, kShadow, 2, 0.8f}}},
    {"shadow that does not knock out is darkened by Multiply",
     11,
     1.0f,
     1.0f,
     {{kEffectDropShadow, 0, 3, false, kShadow, 11, 0.7f}}},
    {"fill 0 with a colour overlay shows only the overlay",
     2,
     1.0f,
     0.0f,
     {{kEffectColorOverlay, 1, 3, false, kOverlay, 2, 0.9f}}},
    {"overlay in Screen at half fill", 2, 1.0f, 0.5f, {{kEffectColorOverlay, 1, 3, false, kOverlay, 21, 0.6f}}},
    {"centre stroke", 2, 1.0f, 1.0f, {{kEffectColorStroke, 1, 1, false, kRing, 2, 1.0f}}},
    {"outside stroke", 2, 1.0f, 1.0f, {{kEffectColorStroke, 1, 2, false, kRing, 2, 0.7f}}},
    {"inside stroke", 2, 1.0f, 1.0f, {{kEffectColorStroke, 1, 0, false, kRing, 2, 1.0f}}},
    {"stroke at opacity 0 still pulls to the backdrop",
     2,
     1.0f,
     1.0f,
     {{kEffectColorStroke, 1, 1, false, kRing, 2, 0.0f}}},
    {"relief inside keeps the alpha",
     2,
     1.0f,
     1.0f,
     {{kEffectBevel, 2, 0, false, kLight, 21, 0.75f, false, true, kDark, 11, 0.75f}}},
    {"relief outside adds coverage",
     2,
     1.0f,
     1.0f,
     {{kEffectBevel, 2, 2, false, kLight, 21, 0.75f, false, true, kDark, 11, 0.75f}}},
    {"opacity fades layer and effects together",
     2,
     0.6f,
     0.8f,
     {{kEffectDropShadow, 0, 3, true, kShadow, 2, 0.8f},
      {kEffectColorOverlay, 1, 3, false, kOverlay, 2, 0.5f},
      {kEffectColorStroke, 1, 1, false, kRing, 2, 1.0f}}},
    {"every kind together, stacked by rank",
     11,
     0.9f,
     0.7f,
     {{kEffectColorStroke, 1, 2, false, kRing, 2, 0.8f},
      {kEffectColorOverlay, 1, 3, false, kOverlay, 11, 0.5f},
      {kEffectBevel, 2, 1, false, kLight, 21, 0.5f, false, true, kDark, 11, 0.5f},
      {kEffectDropShadow, 0, 3, false, kShadow, 2, 0.6f},
      {kEffectDropShadow, 0, 3, true, Part(-6, 8, 1, 90, 10, 90), 2, 0.6f}}},
};

TEST(EffectCompositing, MatchesTheDoublePrecisionReference)
{
    std::mt19937 rng(Seed() + 40);
    // A partly transparent background: effects that add coverage show.
    const PixelPlane bg = RandomRgba(rng, kW, kH, {255, 255, 180, 40, 0});
    // The layer spans (25, 20) to (115, 80). The margin of at least 20 pixels is wider than the
    // largest offset, 8, plus the largest growth, 2, so the effects end inside the document.
    const int lw = 90, lh = 60, lx = 25, ly = 20;
    const PixelPlane layer = RandomRgba(rng, lw, lh, {0, 0, 100, 255, 255, 255});
    const auto bs = Read<uint8_t>(bg, DataStorage::kMaskRGB), ls = Read<uint8_t>(layer, DataStorage::kMaskRGB);
    for (const Case& c : kCases) {
        const auto got = Fresh(Build(c, bg, layer, lx, ly));
        const auto want = Reference(c, bs, ls, lw, lh, lx, ly);
        double worst = 0;
        size_t at = 0;
        // Colours compare premultiplied: where nothing covers a pixel its
        // colour carries no meaning.
        for (size_t i = 0; i < got.size(); ++i) {
            // Index of the same pixel's alpha: i = 9 gives 9 - 1 + 3 = 11.
            const size_t a = i - i % 4 + 3;
            const double d = i == a ? std::fabs(double(got[i]) - want[i])
                                    : std::fabs(double(got[i]) * got[a] - want[i] * want[a]) / 255.0;
            if (d > worst)
                worst = d, at = i;
        }
        // Up to five 8-bit stages round on the way.
        EXPECT_LE(worst, 3.5) << c.name << ": at (" << (at / 4) % kW << ", " << (at / 4) / kW << ") channel " << at % 4
                              << " got " << int(got[at]) << " want " << want[at];
    }
}

// Hidden effects, effects at opacity 0 and effects switched off on the layer
// composite exactly like a layer without effects.
TEST(EffectCompositing, InactiveEffectsChangeNothing)
{
    std::mt19937 rng(Seed() + 41);
    const PixelPlane bg = RandomRgba(rng, kW, kH, {255});
    const PixelPlane layer = RandomRgba(rng, 80, 50, {0, 120, 255});
    const Case plain{"plain", 11, 0.7f, 0.6f, {}};
    const auto want = Fresh(Build(plain, bg, layer, 30, 20));
    struct Variant
    {
        const char* name;
        std::vector<FxSpec> effects;
        bool switchedOff;
    };
    // Full opacity, so only the hidden flag can make the result match the plain layer.
    FxSpec hiddenShadow{kEffectDropShadow, 0, 3, true, kShadow, 2, 1.0f};
    hiddenShadow.hidden = true;
    // The opacity 0 row uses an overlay, since a stroke at 0 would still pull pixels to the
    // backdrop.
    const Variant variants[] = {
        {"hidden", {hiddenShadow}, false},
        {"opacity 0", {{kEffectColorOverlay, 1, 3, false, kOverlay, 2, 0.0f}}, false},
        {"switched off",
         {{kEffectDropShadow, 0, 3, true, kShadow, 2, 1.0f}, {kEffectColorStroke, 1, 1, false, kRing, 2, 1.0f}},
         true},
    };
    for (const Variant& v : variants) {
        Case c = plain;
        c.effects = v.effects;
        DocumentData::ptr_t doc = Build(c, bg, layer, 30, 20);
        if (v.switchedOff) {
            Layer::ptr_t& l = Root(doc).ChildrenForWrite()[1];
            l->SetEffectsHidden(true);
        }
        // Compared without tolerance: an inactive effect may not even alter the rounding.
        EXPECT_TRUE(Fresh(doc) == want) << v.name;
    }
    // And an active one does change the result.
    Case c = plain;
    c.effects = {{kEffectDropShadow, 0, 3, true, kShadow, 2, 1.0f}};
    // Without this check the equalities above would also hold if effects were never drawn at all.
    EXPECT_FALSE(Fresh(Build(c, bg, layer, 30, 20)) == want);
}

// A group holding one layer draws its effects from the group's content: the
// same as the layer carrying them itself. As the base of a clipping group
// the effects surround the whole group.
TEST(EffectCompositing, GroupsAndClippingBasesCarryEffects)
{
    std::mt19937 rng(Seed() + 42);
    const PixelPlane bg = RandomRgba(rng, kW, kH, {255});
    const PixelPlane layer = RandomRgba(rng, 70, 50, {0, 255, 255});
    const PixelPlane clip = RandomRgba(rng, kW, kH, {255});
    const std::vector<FxSpec> fx = {{kEffectDropShadow, 0, 3, true, kShadow, 2, 0.8f},
                                    {kEffectColorStroke, 1, 2, false, kRing, 2, 1.0f}};
    const Case onLayer{"layer", 2, 1.0f, 1.0f, fx};
    const auto want = Fresh(Build(onLayer, bg, layer, 40, 30));

    DocumentData::ptr_t doc = NewDocument(kW, kH);
    Root(doc).ChildrenForWrite().push_back(RasterOf(1, bg, 0, 0));
    Layer::ptr_t g = GroupOf(2, kModeNormal);
    static_cast<LayerGroup&>(*g).ChildrenForWrite().push_back(RasterOf(3, layer, 40, 30));
    // Only the group gets the effects; its child has none, so their outline has to come from the
    // group's content.
    for (const FxSpec& s : fx)
        g->InsertEffect(MakeEffect(s), -1);
    Root(doc).ChildrenForWrite().push_back(g);
    EXPECT_TRUE(Fresh(doc) == want) << "group";

    // A clipped layer of the background's size: inside the base it
    // replaces the base's colours; the effects still follow the base's
    // outline, and outside it the clipped layer never shows.
    DocumentData::ptr_t withClip = Build(onLayer, bg, layer, 40, 30);
    Layer::ptr_t c = RasterOf(4, clip, 0, 0);
    // The flag is added to the existing state, so the other state bits survive.
    c->SetState(c->State() | kStateClipped);
    Root(withClip).ChildrenForWrite().push_back(c);
    const auto got = Fresh(withClip);
    const auto ls = Read<uint8_t>(layer, DataStorage::kMaskRGB), cs = Read<uint8_t>(clip, DataStorage::kMaskRGB);
    int checked = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const size_t i = (size_t(y) * kW + size_t(x)) * 4;
            const int sx = x - 40, sy = y - 30;
            // The 40, 30, 70 and 50 here repeat the offset and size of the layer above and must
            // change with them.
            const bool inLayer = sx >= 0 && sy >= 0 && sx < 70 && sy < 50;
            const uint8_t a = inLayer ? ls[(size_t(sy) * 70 + size_t(sx)) * 4 + 3] : 0;
            if (a == 255) {
                // Opaque base: the clipped layer's colour, the stroke being
                // outside only.
                for (int k = 0; k < 3; ++k)
                    ASSERT_NEAR(got[i + size_t(k)], cs[i + size_t(k)], 1) << x << "," << y;
                ++checked;
            } else if (a == 0) {
                // Not the base: the composite without the clipped layer.
                for (int k = 0; k < 4; ++k)
                    ASSERT_EQ(got[i + size_t(k)], want[i + size_t(k)]) << x << "," << y;
            }
        }
    }
    // Fails if hardly any pixel had an opaque base, in which case the colour check would have
    // proved nothing.
    EXPECT_GT(checked, 100);
}

} // namespace
