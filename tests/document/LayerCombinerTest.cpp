// Blend settings: mode table and its saved form, clamping, equality, the
// copy-on-write clone, the Normal blend through Apply against a
// double-precision reference, and the scratch pool's plane reuse.
#include "document/LayerCombiner.h"

#include "core/Settings.h"
#include "core/SettingsMap.h"
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/RectList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

using namespace Zorpa;
using namespace Zorpa::Document;
using Zorpa::DataStorage::DataChannel;
using Zorpa::DataStorage::PixelPlane;
using Rect = Zorpa::Detail::RectT<int>;
using Zorpa::DataStorage::RectList;

namespace {

// Runs SaveParams against an in-memory store and returns the raw text under the Mode key, so the
// tests see the saved form itself and not an id parsed back from it. The mode lives in a
// "Combiner" subgroup of whatever group the caller passes.
QString SavedMode(int32_t id)
{
    SettingsMap store;
    SettingsGroupRW root(&store, "Layer");
    LayerCombiner c;
    c.SetMode(id);
    c.SaveParams(root);
    return store.value("Layer/Combiner/Mode").toString();
}

// Counterpart of SavedMode: plants a raw value and returns the id that LoadParams makes of it. An
// invalid QVariant writes no key at all, which is how the "nothing stored" case is expressed; an
// empty string is a separate case, with the key present.
int32_t LoadedMode(const QVariant& stored)
{
    SettingsMap store;
    if (stored.isValid())
        store.setValue("L/Combiner/Mode", stored);
    SettingsGroupRO root(&store, "L");
    LayerCombiner c;
    c.SetMode(40); // something other than the default, so a load must set it
    c.LoadParams(root);
    return c.Mode();
}

} // namespace

TEST(LayerCombinerModes, TableIdsAreUniqueAndKnownByName)
{
    std::set<int32_t> ids;
    for (int i = 0; i < kBlendModeCount; ++i)
        ids.insert(BlendModes()[i].id);
    // A set drops duplicates, so two rows sharing an id would make it smaller than the table.
    EXPECT_EQ(ids.size(), size_t(kBlendModeCount));
    EXPECT_EQ(BlendModeDisplayName(12), "Color Burn");
    EXPECT_EQ(BlendModeHint(12), "ColorBurn_HINT");
    EXPECT_TRUE(BlendModeDisplayName(99).isEmpty());
    EXPECT_TRUE(BlendModeHint(99).isEmpty());
}

TEST(LayerCombinerModes, FunctionLookup)
{
    // Null is the result for Pass Through (id 1), and callers must expect it. Ids without a blend
    // function of their own, including unknown, zero and negative ones, fall back to Normal
    // instead of null.
    EXPECT_EQ(BlendFunctionForMode(1), nullptr);
    for (int32_t id : {2, 61, 62, 99, 0, -5})
        EXPECT_EQ(BlendFunctionForMode(id), &BlendFn_Normal) << id;
    for (int i = 0; i < kBlendModeCount; ++i) {
        const int32_t id = BlendModes()[i].id;
        // Id 1 is left out because its null function is the intended result.
        if (id != 1) {
            EXPECT_NE(BlendFunctionForMode(id), nullptr) << id;
        }
    }
}

// Ties the saved name to the table: the stored text is the row's name with its spaces removed, so
// "Color Burn" is written as "ColorBurn". Renaming a row therefore changes what is saved, and
// settings stored under the old name would no longer match it.
TEST(LayerCombinerSettings, EveryModeSavesWithoutSpacesAndLoadsBack)
{
    for (int i = 0; i < kBlendModeCount; ++i) {
        const BlendModeInfo& row = BlendModes()[i];
        const QString saved = SavedMode(row.id);
        EXPECT_FALSE(saved.contains(' ')) << row.name;
        EXPECT_EQ(saved, QString(row.name).remove(' '));
        EXPECT_EQ(LoadedMode(saved), row.id) << row.name;
    }
}

TEST(LayerCombinerSettings, ModeNamesEdgeCases)
{
    // Matching is exact on the space-free name. Text that matches nothing, and a missing key, both
    // end at Normal (2), replacing the 40 that LoadedMode sets beforehand.
    struct Case
    {
        QVariant stored;
        int32_t mode;
    } cases[] = {
        {QString("ColorBurn"), 12},
        {QString("Color Burn"), 2}, // spaces do not match
        {QString("colorburn"), 2},
        {QString(""), 2}, // case matters; empty is Normal
        {QVariant(), 2},
        {QString("PassThrough"), 1},
        {QString("LinearHeight"), 61},
        {QString("Height"), 62},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadedMode(c.stored), c.mode) << c.stored.toString().toStdString();

    EXPECT_EQ(SavedMode(61), "LinearHeight");
    EXPECT_EQ(SavedMode(62), "Height");
    EXPECT_EQ(SavedMode(99), ""); // unknown ids save empty and load as Normal
}

TEST(LayerCombinerSettings, OpacitiesRoundTripAndLoadUnclamped)
{
    SettingsMap store;
    SettingsGroupRW root(&store, "X");
    LayerCombiner c;
    c.SetMode(21);
    c.SetOpacity(0.3f);
    c.SetFillOpacity(0.7f);
    c.SaveParams(root);
    LayerCombiner back;
    back.LoadParams(root);
    EXPECT_TRUE(back.IsEqual(c));
    // Only the mode is stored, so loading has to set the function pointer again to match it; equal
    // settings alone would not show a stale pointer.
    EXPECT_EQ(back.Function(), BlendFunctionForMode(21));

    // Written straight into the store, these values bypass the setters. LoadParams keeps them as
    // they are, so an opacity outside 0..1 is possible after a load although SetOpacity and
    // SetFillOpacity clamp.
    store.setValue("X/Combiner/OpacityCoeff", 1.5);
    store.setValue("X/Combiner/FillOpacity", -0.25);
    back.LoadParams(root);
    EXPECT_FLOAT_EQ(back.Opacity(), 1.5f);
    EXPECT_FLOAT_EQ(back.FillOpacity(), -0.25f);

    // Nothing stored: defaults.
    SettingsMap empty;
    SettingsGroupRO none(&empty, "X");
    // The combiner still holds mode 21 and the opacities 1.5 and -0.25 from the previous load, so
    // this passes only if missing keys actively write the defaults.
    back.LoadParams(none);
    EXPECT_EQ(back.Mode(), 2);
    EXPECT_EQ(back.Opacity(), 1.0f);
    EXPECT_EQ(back.FillOpacity(), 1.0f);
}

TEST(LayerCombiner, OpacitySettersClamp)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float in, out;
    } cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        LayerCombiner k;
        k.SetOpacity(c.in);
        k.SetFillOpacity(c.in);
        EXPECT_EQ(k.Opacity(), c.out) << c.in;
        EXPECT_EQ(k.FillOpacity(), c.out) << c.in;
    }
    LayerCombiner k;
    k.SetOpacity(nan);
    // NaN passes through the clamp. It compares unequal even to itself, so isnan is needed here in
    // place of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(k.Opacity()));
}

TEST(LayerCombiner, DefaultsModeChangeAndEquality)
{
    LayerCombiner a, b;
    EXPECT_EQ(a.Mode(), 2);
    EXPECT_EQ(a.Function(), &BlendFn_Normal);
    EXPECT_TRUE(a.IsEqual(b)); // distinct objects, same settings

    a.SetMode(1);
    EXPECT_EQ(a.Function(), nullptr);
    EXPECT_FALSE(a.IsEqual(b));
    // Mode 62 keeps its own id while blending through the Normal function, so the mode cannot be
    // told from the function pointer.
    a.SetMode(62);
    EXPECT_EQ(a.Mode(), 62);
    EXPECT_EQ(a.Function(), &BlendFn_Normal);
    // With the mode back at 2, the fill opacity is the only difference left, which shows that
    // IsEqual takes it into account.
    a.SetMode(2);
    a.SetFillOpacity(0.5f);
    EXPECT_FALSE(a.IsEqual(b));
}

TEST(LayerCombiner, DetachClonesSharedCombinerOnly)
{
    LayerCombiner::ptr_t first(new LayerCombiner);
    first->SetMode(11);
    first->SetOpacity(0.4f);
    first->setObjectName("blend");
    // Two holders now share one combiner, the condition under which Detach has to clone.
    LayerCombiner::ptr_t second = first;
    second.Detach();
    ASSERT_NE(second.get(), first.get());
    EXPECT_TRUE(second->IsEqual(*first));
    // The clone carries over the settings and the object name but gets a tag of its own, so a tag
    // identifies an object and not its settings.
    EXPECT_NE(second->Tag(), first->Tag());
    EXPECT_EQ(second->objectName(), "blend");
    second->SetOpacity(0.9f);
    EXPECT_FLOAT_EQ(first->Opacity(), 0.4f);

    LayerCombiner* before = second.get();
    second.Detach(); // sole holder: no copy
    EXPECT_EQ(second.get(), before);
}

// ---- Apply with the Normal mode --------------------------------------------

namespace {

// 8-bit RGBA plane of the given size filled with one pixel.
PixelPlane MakePlane(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    PixelPlane p(DataStorage::kMaskRGB, -1, QSize(w, h));
    const uint8_t v[4] = {r, g, b, a};
    // Channel ids double as bit positions in the channel masks used below: 0x1C selects 2, 3 and
    // 4, and 0x4 selects 2 alone. Id 13 is the alpha channel.
    const int ids[4] = {2, 3, 4, 13};
    for (int i = 0; i < 4; ++i)
        DataStorage::fillRect(*p.GetChannelForWrite(ids[i]), Rect(0, 0, w, h), &v[i]);
    return p;
}

uint8_t At(const PixelPlane& p, int id, int x, int y)
{
    uint8_t v = 0;
    DataStorage::getData(*p.GetChannel(id), Rect(x, y, x + 1, y + 1), &v, 1);
    return v;
}

// Double-precision reference of the normal blend.
void Reference(double cb, double ab, double cs, double as, double o, double& c, double& a)
{
    // The opacity scales the source alpha first; the colour is then the alpha-weighted mean of
    // both layers, divided by the resulting alpha because channels hold unpremultiplied colour.
    // For backdrop 40 at alpha 100 and source 200 at alpha 128 with o = 0.5, ae is about 0.251, a
    // about 0.545 (139 of 255) and c about 114 of 255.
    const double ae = as * o;
    a = ab + ae - ab * ae;
    // Without the zero test, two fully transparent pixels would give 0 / 0.
    c = a == 0 ? cb : (cb * ab * (1 - ae) + cs * ae) / a;
}

} // namespace

TEST(LayerCombinerApply, NormalMatchesReference)
{
    struct Case
    {
        uint8_t cb, ab, cs, as;
        float opacity, factor;
        bool own;
    } cases[] = {
        {40, 255, 200, 255, 1.0f, 1.0f, true},  // opaque over opaque
        {40, 255, 200, 128, 1.0f, 1.0f, true},  // half-transparent source
        {40, 100, 200, 128, 0.5f, 1.0f, true},  // partial backdrop, own opacity
        {40, 100, 200, 128, 0.5f, 0.6f, false}, // factor alone, own opacity ignored
        {90, 0, 10, 200, 1.0f, 0.8f, true},     // empty backdrop takes the source colour
        {90, 0, 10, 0, 1.0f, 1.0f, true},       // both empty: only the alpha is defined
    };
    for (const Case& k : cases) {
        PixelPlane target = MakePlane(70, 70, k.cb, k.cb, k.cb, k.ab);
        PixelPlane source = MakePlane(70, 70, k.cs, k.cs, k.cs, k.as);
        LayerCombiner c;
        c.SetOpacity(k.opacity);
        BlendPool pool;
        const uint32_t mask = DataStorage::kMaskRGB;
        c.Apply(target, RectList(Rect(0, 0, 70, 70)), &mask, source, source.GetChannel(13), nullptr, false, pool,
                k.factor, k.own);
        double ec = 0, ea = 0;
        // With own set, the combiner's opacity multiplies the factor; otherwise the factor stands
        // alone. The fourth case thus blends at 0.6, not at 0.5 * 0.6 = 0.3.
        const double o = k.own ? double(k.opacity) * k.factor : k.factor;
        Reference(k.cb / 255.0, k.ab / 255.0, k.cs / 255.0, k.as / 255.0, o, ec, ea);
        for (int id : {2, 4}) {
            if (ea > 0) {
                // One step of tolerance covers rounding to 8 bits.
                EXPECT_NEAR(At(target, id, 65, 3), ec * 255.0, 1.0) << int(k.cb) << "/" << int(k.cs) << " id " << id;
            }
        }
        EXPECT_NEAR(At(target, 13, 0, 69), ea * 255.0, 1.0) << int(k.ab) << "/" << int(k.as);
    }
}

TEST(LayerCombinerApply, NothingHappensForPassThroughZeroOpacityOrMissingAlpha)
{
    const uint32_t mask = DataStorage::kMaskRGB;
    BlendPool pool;
    PixelPlane source = MakePlane(8, 8, 250, 250, 250, 255);
    struct Case
    {
        int mode;
        float opacity, factor;
        bool own;
    } cases[] = {{1, 1, 1, true}, {2, 0, 1, true}, {2, 1, 0, false}, {2, 0, 1, false /* factor wins */}};
    for (const Case& k : cases) {
        PixelPlane target = MakePlane(8, 8, 10, 10, 10, 255);
        LayerCombiner c;
        c.SetMode(k.mode);
        c.SetOpacity(k.opacity);
        c.Apply(target, RectList(Rect(0, 0, 8, 8)), &mask, source, source.GetChannel(13), nullptr, false, pool,
                k.factor, k.own);
        // Only the last case draws: its own opacity of 0 is ignored, the factor is 1, and the
        // opaque source replaces 10 by 250.
        const uint8_t expect = (k.mode == 2 && !k.own && k.factor > 0) ? 250 : 10;
        EXPECT_EQ(At(target, 2, 4, 4), expect) << k.mode << " " << k.opacity << " " << k.factor;
    }

    // This target has colour channels but no channel 13, and its fresh channels read 0, so any
    // drawing would show as a non-zero value.
    PixelPlane noAlpha(DataStorage::kColorsRGB, -1, QSize(8, 8));
    LayerCombiner c;
    c.Apply(noAlpha, RectList(Rect(0, 0, 8, 8)), &mask, source, source.GetChannel(13), nullptr, false, pool, 1,
            true); // must not crash, nothing drawn
    EXPECT_EQ(At(noAlpha, 2, 1, 1), 0);
}

TEST(LayerCombinerApply, OffsetsAndRectanglesAndMask)
{
    // Source: left half opaque red-ish (200), right half transparent.
    PixelPlane source = MakePlane(16, 8, 200, 200, 200, 0);
    const uint8_t full = 255;
    // Only the alpha is limited to the left half; the colour stays 200 across the source, so the
    // alpha alone decides where the target changes.
    DataStorage::fillRect(*source.GetChannelForWrite(13), Rect(0, 0, 8, 8), &full);
    BlendPool pool;
    LayerCombiner c;
    const BlendPoint off(4, 0);

    // Alpha follows the offset: the opaque part lands on x 4..11.
    PixelPlane t1 = MakePlane(16, 8, 10, 10, 10, 255);
    const uint32_t colours = 0x1C; // alpha left alone
    // A target pixel at x reads the source at x - 4: target 4 and 11 read alpha at 0 and 7, both
    // opaque, while 12 reads 8, which is transparent.
    c.Apply(t1, RectList(Rect(0, 0, 16, 8)), &colours, source, source.GetChannel(13), &off, true, pool, 1, true);
    EXPECT_EQ(At(t1, 2, 3, 0), 10);
    EXPECT_EQ(At(t1, 2, 4, 0), 200);
    EXPECT_EQ(At(t1, 2, 11, 0), 200);
    EXPECT_EQ(At(t1, 2, 12, 0), 10);

    // Alpha at (0, 0) while colour is offset: opaque span x 0..7.
    PixelPlane t2 = MakePlane(16, 8, 10, 10, 10, 255);
    c.Apply(t2, RectList(Rect(0, 0, 16, 8)), &colours, source, source.GetChannel(13), &off, false, pool, 1, true);
    EXPECT_EQ(At(t2, 2, 7, 0), 200);
    EXPECT_EQ(At(t2, 2, 8, 0), 10);

    // Rectangles limit the work; channels outside the mask stay.
    PixelPlane t3 = MakePlane(16, 8, 10, 10, 10, 255);
    const uint32_t redOnly = 0x4;
    // Rectangle ends are exclusive, so x = 1 is drawn and x = 2 is not. Channel 3 keeps its 10
    // even inside the rectangle because its bit is not in the mask.
    c.Apply(t3, RectList(Rect(0, 0, 2, 8)), &redOnly, source, source.GetChannel(13), nullptr, false, pool, 1, true);
    EXPECT_EQ(At(t3, 2, 1, 0), 200);
    EXPECT_EQ(At(t3, 2, 2, 0), 10);
    EXPECT_EQ(At(t3, 3, 1, 0), 10);
}

TEST(LayerCombinerApply, SharedTargetChannelsAreNotChangedInPlace)
{
    PixelPlane committed = MakePlane(8, 8, 10, 10, 10, 128);
    // Copying a plane shares its channels, so Apply has to give the working plane private channels
    // before writing. Writing in place would change the committed plane too, colour and alpha
    // alike.
    PixelPlane working(committed); // shares the channels
    PixelPlane source = MakePlane(8, 8, 200, 200, 200, 255);
    BlendPool pool;
    LayerCombiner c;
    const uint32_t mask = DataStorage::kMaskRGB;
    c.Apply(working, RectList(Rect(0, 0, 8, 8)), &mask, source, source.GetChannel(13), nullptr, false, pool, 1, true);
    EXPECT_EQ(At(working, 2, 0, 0), 200);
    EXPECT_EQ(At(working, 13, 0, 0), 255);
    EXPECT_EQ(At(committed, 2, 0, 0), 10);
    EXPECT_EQ(At(committed, 13, 0, 0), 128);
}

// ---- scratch pool ------------------------------------------------------------

TEST(BlendPool, PlanesByNameTypeSizeAndChannels)
{
    BlendPool pool;
    // The pointers stay in use for the whole test: later requests under the same name and type
    // resize and refit the same plane object, so f shows their effect.
    PixelPlane* f = pool.GetPlane("CmbFn_HSL", -3, QSize(100, 50), DataStorage::kColorsRGB, true);
    PixelPlane* b = pool.GetPlane("CmbFn_HSL", -1, QSize(100, 50), DataStorage::kColorsRGB, true);
    EXPECT_NE(f, b); // keys differ by suffix
    EXPECT_EQ(pool.PlaneCount(), 2);
    EXPECT_EQ(f->GetChannelType(2), -3);
    EXPECT_EQ(b->GetChannelType(2), -1);

    // Not exact: a smaller request keeps the larger plane; a larger one grows
    // each dimension to the maximum of both.
    PixelPlane* again = pool.GetPlane("CmbFn_HSL", -3, QSize(10, 10), DataStorage::kColorsRGB, false);
    EXPECT_EQ(again, f);
    EXPECT_EQ(again->Size(), QSize(100, 50));
    pool.GetPlane("CmbFn_HSL", -3, QSize(20, 80), 0x1C, false);
    // Each dimension grows by itself: max(100, 20) by max(50, 80).
    EXPECT_EQ(f->Size(), QSize(100, 80));
    // Exact: the requested size.
    pool.GetPlane("CmbFn_HSL", -3, QSize(10, 10), 0x1C, true);
    EXPECT_EQ(f->Size(), QSize(10, 10));

    // Channels follow the mask: removed, then added with the requested type.
    pool.GetPlane("CmbFn_HSL", -3, QSize(10, 10), 0x1E0, true);
    // 0x1E0 has bits 5 to 8 set, so channels 2 to 4 are dropped and four new ones take their
    // place.
    EXPECT_EQ(f->GetChannelMask(), DataStorage::kColorsCMYK);
    EXPECT_EQ(f->GetChannelType(8), -3);
    // Changing size or channels creates no new entry; only name and sample type form the key.
    EXPECT_EQ(pool.PlaneCount(), 2);

    // A sample type no channel can have gives a plane without channels, not
    // an exception.
    PixelPlane* bad = nullptr;
    EXPECT_NO_THROW(bad = pool.GetPlane("odd", 0, QSize(8, 8), 0x1C, true));
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->GetChannelMask(), 0u);
}
