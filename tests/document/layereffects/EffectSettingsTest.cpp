// The ten layer effects as document objects: kinds and their table rows,
// the saved keys and defaults of every effect, save and load round trips
// (both relief combiners included), loading a group without a combiner,
// clones sharing and detaching their combiner, equality across classes and
// scaling with its clamps.
#include "core/SettingsMap.h"
#include "document/layereffects/ColorOverlay.h"
#include "document/layereffects/ColorStroke.h"
#include "document/layereffects/EffectKinds.h"
#include "document/layereffects/GlowEffects.h"
#include "document/layereffects/ReliefEffects.h"
#include "document/layereffects/Satin.h"
#include "document/layereffects/ShadowEffects.h"

#include <QColor>

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

using namespace Zorpa;
using namespace Zorpa::Document;

namespace {

// The values an effect saved, by full key below its own group.
std::map<std::string, QVariant> Saved(const LayerEffect& e)
{
    // The keys keep the whole path from the store's root, so a caller looks up
    // "fx/DropShadow/Size", not "Size". SaveParams adds the effect's own name below "fx".
    SettingsMap store;
    {
        SettingsGroupRW root(&store, QStringLiteral("fx"));
        e.SaveParams(root);
    }
    std::map<std::string, QVariant> out;
    for (auto it = store.entries().begin(); it != store.entries().end(); ++it)
        out[it.key().toStdString()] = it.value();
    return out;
}

// Saves e and loads the result into a new effect. The class comes from e's kind code and not from
// the store, so just the values travel through the settings.
LayerEffect::ptr_t RoundTrip(const LayerEffect& e)
{
    SettingsMap store;
    {
        SettingsGroupRW root(&store, QStringLiteral("fx"));
        e.SaveParams(root);
    }
    LayerEffect::ptr_t back = CreateLayerEffect(e.GetEffectType());
    SettingsGroupRO root(&store, QStringLiteral("fx"));
    back->LoadParams(root);
    return back;
}

// What a new effect of one kind must report and save. TableRowsAndNewEffects checks each field
// against the kind table, the effect object or its saved keys.
struct KindRow
{
    int kind;
    const char* name;
    // Expected GetPlacement(): 0 for the drop shadow and outer glow, 2 for the three reliefs, 1
    // for the rest.
    int placement;
    int edge;
    bool knocks;
    // Expected EffectStackRank(). No two rows share a rank, and no row has 3 or 4.
    int rank;
    bool repeatable;
    // Saved numbers of a new effect (keys below its group).
    std::map<std::string, int> numbers;
};

// One row per creatable kind. A key left out of numbers is not checked, so a new saved number
// needs an entry here to have its default covered. Flags such as "LayerKnocks" and "Invert" stand
// as 1 or 0 because the test reads each listed value with toInt().
const KindRow kRows[] = {
    {0,
     "Emboss",
     2,
     1,
     false,
     12,
     false,
     {{"Size", 8},
      {"Smooth", 3},
      {"Angle", 35},
      {"Altitude", 6},
      {"Depth", 29},
      {"Border", 50},
      {"Position", 1},
      {"Gradient", 15},
      {"isUp", 1}}},
    {1, "ColorOverlay", 1, 3, false, 5, true, {}},
    {2,
     "DropShadow",
     0,
     3,
     true,
     1,
     true,
     {{"Distance", 15}, {"Angle", 135}, {"Spread", 5}, {"Size", 20}, {"LayerKnocks", 1}}},
    {3, "InnerShadow", 1, 3, false, 8, true, {{"Distance", 10}, {"Angle", 135}, {"Choke", 5}, {"Size", 10}}},
    {4, "Satin", 1, 3, false, 6, false, {{"Distance", 25}, {"Angle", 135}, {"Size", 25}, {"Invert", 0}}},
    {5, "OuterGlow", 0, 3, true, 2, false, {{"Range", 50}, {"Spread", 0}, {"Size", 7}}},
    {6, "InnerGlow", 1, 3, false, 7, false, {{"Range", 50}, {"Choke", 0}, {"Size", 7}}},
    {7, "ColorStroke", 1, 1, false, 9, true, {{"Size", 3}, {"Smooth", 0}, {"Position", 1}}},
    {8,
     "Bevel",
     2,
     0,
     false,
     11,
     false,
     {{"Size", 10},
      {"Smooth", 3},
      {"Angle", 135},
      {"Altitude", 20},
      {"Depth", 30},
      {"Border", 50},
      {"Position", 0},
      {"Gradient", 15}}},
    {9,
     "Scarf",
     2,
     2,
     false,
     10,
     false,
     {{"Size", 10}, {"Smooth", 3}, {"Angle", 135}, {"Altitude", 30}, {"Depth", 50}, {"Position", 2}}},
};

// Default blend (mode id, opacity) and colour of each kind's first part.
struct Blend
{
    // Id of the mode, as LayerCombiner::Mode() gives it. The settings hold a text key instead, so
    // the test converts this with BlendModeKey.
    int mode;
    float opacity;
    QColor colour;
};
// The case numbers are the kind codes of kRows. For a relief the first part is the highlight; its
// shadow part is checked in ReliefColoursAndSecondCombiner.
Blend DefaultBlend(int kind)
{
    switch (kind) {
    case 2: return {11, 0.65f, Qt::black};
    case 3: return {11, 0.5f, Qt::black};
    case 4: return {2, 0.6f, Qt::black};
    case 5:
    case 6: return {2, 0.35f, Qt::white};
    case 1: return {2, 1.0f, Qt::red};
    case 7: return {2, 1.0f, Qt::black};
    case 0: return {2, 1.0f, Qt::white};
    // Reached by the bevel (8) and the scarf (9). The emboss has a case of its own because its
    // highlight starts at full opacity, not at 0.8.
    default: return {2, 0.8f, Qt::white};
    }
}

// Finds the colour by trying each class in turn, since the effects have no common accessor for it
// here. The pointer leads into the effect's own record, so it must not be used after the effect is
// gone.
const DataStorage::ColorExchange* FirstColour(const LayerEffect& e)
{
    if (auto* x = qobject_cast<const DropShadow*>(&e))
        return &x->Params().colour;
    if (auto* x = qobject_cast<const InnerShadow*>(&e))
        return &x->Params().colour;
    if (auto* x = qobject_cast<const OuterGlow*>(&e))
        return &x->Params().colour;
    if (auto* x = qobject_cast<const InnerGlow*>(&e))
        return &x->Params().colour;
    if (auto* x = qobject_cast<const ColorOverlay*>(&e))
        return &x->Params().colour;
    if (auto* x = qobject_cast<const Satin*>(&e))
        return &x->Params().colour;
    if (auto* x = qobject_cast<const ColorStroke*>(&e))
        return &x->Params().colour;
    // One cast to the common base covers emboss, bevel and scarf. Of their two colours the
    // highlight is taken, to match DefaultBlend.
    if (auto* x = qobject_cast<const BaseEmboss*>(&e))
        return &x->Params().highlightColour;
    // A kind without a branch above ends here, and the ASSERT_NE in the table test then fails.
    return nullptr;
}

// Every number of an effect set to something that is not its default.
void Scramble(LayerEffect& e, std::mt19937& rng)
{
    // The range suits the tests that use it. 1..99 lies within the glow range of 1..100, so
    // loading leaves it alone, and 99 doubled is 198, below the 250 at which a drop shadow's size
    // is clamped when scaled.
    std::uniform_int_distribution<int> v(1, 99);
    auto colour = [&] {
        DataStorage::ColorExchange c = DataStorage::ColorExchange::FromQColor(QColor(v(rng), v(rng), v(rng)));
        // A QColor built from three numbers is opaque, so the alpha is set by hand to let a lost
        // alpha show up in the comparison.
        c.values[3] = 0.5f;
        return c;
    };
    // Takes the pointer by reference, because Detach must give the effect's own record a combiner
    // of its own. Without it the writes below would also reach every clone that shares the
    // combiner.
    auto combiner = [&](LayerCombiner::ptr_t& c, int mode) {
        c.Detach();
        c->SetMode(mode);
        c->SetOpacity(float(v(rng)) / 100.0f);
        // Differs from the plain combiner's 1.0, so a load that left the old fill opacity in place
        // would be noticed.
        c->SetFillOpacity(0.25f);
    };
    // New effects are enabled. Setting the flag lets the round trip show that it is saved, and the
    // empty-group test show that a load clears it.
    e.SetDisabled(true);
    if (auto* x = qobject_cast<DropShadow*>(&e)) {
        auto& p = x->ParamsForWrite();
        combiner(p.combiner, 21);
        // The minus sign gives angles of -1 to -99, so negative numbers go through save and load
        // as well.
        p.colour = colour(), p.distance = v(rng), p.angle = -v(rng), p.spread = v(rng), p.size = v(rng);
        // The default is true, and so is the value a missing key gives, so only false proves that
        // the flag was really stored.
        p.knocksOut = false;
    } else if (auto* x = qobject_cast<InnerShadow*>(&e)) {
        auto& p = x->ParamsForWrite();
        combiner(p.combiner, 30);
        p.colour = colour(), p.distance = v(rng), p.angle = v(rng), p.choke = v(rng), p.size = v(rng);
    } else if (auto* x = qobject_cast<OuterGlow*>(&e)) {
        auto& p = x->ParamsForWrite();
        combiner(p.combiner, 24);
        p.colour = colour(), p.spread = v(rng), p.range = v(rng), p.size = v(rng);
    } else if (auto* x = qobject_cast<InnerGlow*>(&e)) {
        auto& p = x->ParamsForWrite();
        combiner(p.combiner, 11);
        // The inner glow's record calls this field spread, while its saved key in kRows is
        // "Choke".
        p.colour = colour(), p.spread = v(rng), p.range = v(rng), p.size = v(rng);
    } else if (auto* x = qobject_cast<ColorOverlay*>(&e)) {
        auto& p = x->ParamsForWrite();
        combiner(p.combiner, 13);
        p.colour = colour();
    } else if (auto* x = qobject_cast<Satin*>(&e)) {
        auto& p = x->ParamsForWrite();
        combiner(p.combiner, 12);
        p.colour = colour(), p.distance = v(rng), p.angle = v(rng), p.size = v(rng), p.invert = true;
    } else if (auto* x = qobject_cast<ColorStroke*>(&e)) {
        auto& p = x->ParamsForWrite();
        combiner(p.combiner, 22);
        p.colour = colour(), p.size = v(rng), p.smooth = v(rng) % 25, p.position = 2;
    } else if (auto* x = qobject_cast<BaseEmboss*>(&e)) {
        auto& p = x->ParamsForWrite();
        // The two modes are fixed and different, so SaveAndLoadGiveTheSameEffect can tell a
        // highlight and shadow that were swapped or merged on the way.
        combiner(p.highlight, 21);
        combiner(p.shadow, 11);
        p.highlightColour = colour(), p.shadowColour = colour(), p.isUp = false;
        // The remainders keep smooth within 0..24 and altitude within 0..89.
        p.size = v(rng), p.smooth = v(rng) % 25, p.angle = v(rng), p.altitude = v(rng) % 90, p.depth = v(rng);
        p.border = v(rng), p.position = 2, p.gradient = v(rng);
    }
}

} // namespace

// Checks the kind table and the new objects against kRows, one row after the other. An ASSERT
// leaves the whole test, so rows after the failing one are not looked at.
TEST(LayerEffectKinds, TableRowsAndNewEffects)
{
    for (const KindRow& row : kRows) {
        SCOPED_TRACE(row.name);
        const LayerEffectKindInfo* info = FindLayerEffectKind(row.kind);
        ASSERT_NE(info, nullptr);
        EXPECT_STREQ(info->name, row.name);
        EXPECT_EQ(LayerEffectKindFromName(QString::fromLatin1(row.name)), row.kind);
        const LayerEffect::ptr_t e = CreateLayerEffect(row.kind);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->GetEffectType(), row.kind);
        // The settings name and the C++ class name must agree, so renaming a class fails here.
        EXPECT_EQ(QString::fromLatin1(e->metaObject()->className()),
                  QStringLiteral("Zorpa::Document::") + QString::fromLatin1(row.name));
        EXPECT_EQ(e->GetPlacement(), row.placement);
        EXPECT_EQ(e->GetEdgePosition(), row.edge);
        EXPECT_EQ(e->KnocksOut(), row.knocks);
        EXPECT_EQ(EffectStackRank(row.kind), row.rank);
        EXPECT_EQ(IsRepeatableEffectKind(row.kind), row.repeatable);
        EXPECT_FALSE(e->IsDisabled());

        const auto saved = Saved(*e);
        const std::string prefix = std::string("fx/") + row.name + "/";
        for (const auto& n : row.numbers) {
            auto it = saved.find(prefix + n.first);
            // Stops before the iterator is read, since a missing key gives end().
            ASSERT_NE(it, saved.end()) << n.first;
            EXPECT_EQ(it->second.toInt(), n.second) << n.first;
        }
        // at() throws when the key is missing, which GoogleTest reports as a failure of this test.
        EXPECT_EQ(saved.at(prefix + "Disabled").toBool(), false);
        const Blend b = DefaultBlend(row.kind);
        EXPECT_EQ(saved.at(prefix + "Combiner/Mode").toString(), BlendModeKey(b.mode));
        EXPECT_FLOAT_EQ(saved.at(prefix + "Combiner/OpacityCoeff").toFloat(), b.opacity);
        const DataStorage::ColorExchange* c = FirstColour(*e);
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->IsEqual(DataStorage::ColorExchange::FromQColor(b.colour)));
    }
    // Codes outside the table give null, -1 or an empty pointer, not a fallback kind.
    EXPECT_EQ(FindLayerEffectKind(kEffectReserved10), nullptr);
    EXPECT_EQ(FindLayerEffectKind(-1), nullptr);
    EXPECT_FALSE(CreateLayerEffect(kEffectReserved11));
    // Names are matched by case: "DropShadow" is found above, "dropshadow" is not.
    EXPECT_EQ(LayerEffectKindFromName(QStringLiteral("dropshadow")), -1);
}

TEST(LayerEffectKinds, ReliefColoursAndSecondCombiner)
{
    for (int kind : {kEffectEmboss, kEffectBevel, kEffectScarf}) {
        const LayerEffect::ptr_t e = CreateLayerEffect(kind);
        // The cast is unchecked and holds because the loop names just the three kinds derived from
        // BaseEmboss.
        const auto& p = static_cast<const BaseEmboss&>(*e).Params();
        EXPECT_TRUE(p.shadowColour.IsEqual(DataStorage::ColorExchange::FromQColor(Qt::black)));
        ASSERT_TRUE(e->GetSecondCombiner());
        EXPECT_EQ(e->GetSecondCombiner()->Opacity(), kind == kEffectEmboss ? 1.0f : 0.8f);
        // Separate objects, so changing the highlight's blend cannot change the shadow's.
        EXPECT_NE(e->GetCombiner().get(), e->GetSecondCombiner().get());
    }
    EXPECT_FALSE(CreateLayerEffect(kEffectDropShadow)->GetSecondCombiner());
}

// Every value, the disabled flag and both relief combiners survive a save
// and a load; the loaded effect is equal to the saved one and independent
// of it.
TEST(LayerEffectSettings, SaveAndLoadGiveTheSameEffect)
{
    // A fixed seed gives the same values on every run. The generator runs on through all kinds and
    // rounds, so adding a draw to Scramble changes the values of everything after it.
    std::mt19937 rng(7);
    for (int kind = 0; kind < kLayerEffectKindCount; ++kind) {
        for (int round = 0; round < 3; ++round) {
            LayerEffect::ptr_t e = CreateLayerEffect(kind);
            Scramble(*e, rng);
            const LayerEffect::ptr_t back = RoundTrip(*e);
            // Asked both ways round, since each side runs its own class's IsEqual.
            EXPECT_TRUE(back->IsEqual(*e)) << "kind " << kind;
            EXPECT_TRUE(e->IsEqual(*back)) << "kind " << kind;
            EXPECT_TRUE(back->IsDisabled());
            EXPECT_NE(back->GetCombiner().get(), e->GetCombiner().get());
            if (kind == kEffectEmboss || kind == kEffectBevel || kind == kEffectScarf) {
                EXPECT_EQ(back->GetCombiner()->Mode(), 21);
                EXPECT_EQ(back->GetSecondCombiner()->Mode(), 11);
                EXPECT_EQ(back->GetSecondCombiner()->Opacity(), e->GetSecondCombiner()->Opacity());
            }
        }
    }
}

// A group that holds nothing: the effect's own numbers and colour, but the
// combiner's own defaults (Normal at full opacity), and enabled.
TEST(LayerEffectSettings, AnEmptyGroupGivesDefaultsWithAPlainCombiner)
{
    for (int kind = 0; kind < kLayerEffectKindCount; ++kind) {
        SettingsMap store;
        LayerEffect::ptr_t e = CreateLayerEffect(kind);
        std::mt19937 rng(kind);
        // Starting from altered values shows that LoadParams writes a default for each missing key
        // and does not just leave the field as it was.
        Scramble(*e, rng);
        e->LoadParams(SettingsGroupRO(&store, QStringLiteral("fx")));
        const LayerEffect::ptr_t fresh = CreateLayerEffect(kind);
        EXPECT_FALSE(e->IsDisabled());
        // A new drop shadow has mode 11 at 0.65, yet after loading the empty group it has Normal
        // at 1.0: the effect's own blend defaults are not used for a missing combiner.
        EXPECT_EQ(e->GetCombiner()->Mode(), kModeNormal) << kind;
        EXPECT_EQ(e->GetCombiner()->Opacity(), 1.0f) << kind;
        EXPECT_EQ(e->GetCombiner()->FillOpacity(), 1.0f) << kind;
        // Apart from the blend settings, the new effect's values.
        LayerEffect::ptr_t probe(static_cast<LayerEffect*>(fresh->Clone()));
        // Reset puts another object in the pointer. Writing into the old one would change fresh
        // too, as a clone shares its combiner.
        auto reset = [](LayerCombiner::ptr_t& c) { c.Reset(new LayerCombiner); };
        if (auto* x = qobject_cast<BaseEmboss*>(probe.get())) {
            reset(x->ParamsForWrite().highlight);
            reset(x->ParamsForWrite().shadow);
        } else if (auto* x = qobject_cast<DropShadow*>(probe.get())) {
            reset(x->ParamsForWrite().combiner);
        } else if (auto* x = qobject_cast<InnerShadow*>(probe.get())) {
            reset(x->ParamsForWrite().combiner);
        } else if (auto* x = qobject_cast<OuterGlow*>(probe.get())) {
            reset(x->ParamsForWrite().combiner);
        } else if (auto* x = qobject_cast<InnerGlow*>(probe.get())) {
            reset(x->ParamsForWrite().combiner);
        } else if (auto* x = qobject_cast<Satin*>(probe.get())) {
            reset(x->ParamsForWrite().combiner);
        } else if (auto* x = qobject_cast<ColorOverlay*>(probe.get())) {
            reset(x->ParamsForWrite().combiner);
        } else if (auto* x = qobject_cast<ColorStroke*>(probe.get())) {
            reset(x->ParamsForWrite().combiner);
        }
        EXPECT_TRUE(e->IsEqual(*probe)) << kind;
    }
}

// Files written before the relief's shadow combiner had a sub-group of its
// own give both parts the one combiner; "HighlightOpacity" and
// "ShadowOpacity" override the opacities.
TEST(LayerEffectSettings, ReliefCombinersFromOlderGroupsAndOpacityKeys)
{
    SettingsMap store;
    store.setValue(QStringLiteral("fx/Bevel/Combiner/Mode"), QStringLiteral("Screen"));
    store.setValue(QStringLiteral("fx/Bevel/Combiner/OpacityCoeff"), 0.3);
    store.setValue(QStringLiteral("fx/Bevel/Size"), 17);
    Bevel b;
    b.LoadParams(SettingsGroupRO(&store, QStringLiteral("fx")));
    // "Screen" is the saved key of mode 21. No shadow combiner is stored, so the shadow takes the
    // same mode and opacity.
    EXPECT_EQ(b.Params().highlight->Mode(), 21);
    EXPECT_EQ(b.Params().shadow->Mode(), 21);
    EXPECT_FLOAT_EQ(b.Params().shadow->Opacity(), 0.3f);
    EXPECT_EQ(b.Params().size, 17);
    EXPECT_EQ(b.Params().position, 0); // a bevel's own default
    EXPECT_EQ(b.Params().altitude, 20);

    // Whole percentages, unlike OpacityCoeff: 40 becomes 0.4. The store still holds the 0.3 from
    // above, so this shows which key wins, while the mode stays as stored.
    store.setValue(QStringLiteral("fx/Bevel/HighlightOpacity"), 40);
    store.setValue(QStringLiteral("fx/Bevel/ShadowOpacity"), 75);
    b.LoadParams(SettingsGroupRO(&store, QStringLiteral("fx")));
    EXPECT_FLOAT_EQ(b.Params().highlight->Opacity(), 0.4f);
    EXPECT_FLOAT_EQ(b.Params().shadow->Opacity(), 0.75f);
    EXPECT_EQ(b.Params().shadow->Mode(), 21);
}

// Values are stored as read; the glows bring their range back to 1..100.
TEST(LayerEffectSettings, LoadedValuesAreKeptExceptTheGlowRange)
{
    struct Case
    {
        int range;
        int want;
    };
    // Out-of-range values do not go to the nearest bound: 0 and -4 become 100, just as 150 does. 1
    // and 100 are kept, so both ends belong to the range.
    for (const Case& c : {Case{0, 100}, Case{150, 100}, Case{-4, 100}, Case{1, 1}, Case{100, 100}, Case{37, 37}}) {
        SettingsMap store;
        store.setValue(QStringLiteral("fx/OuterGlow/Range"), c.range);
        store.setValue(QStringLiteral("fx/InnerGlow/Range"), c.range);
        OuterGlow o;
        InnerGlow i;
        o.LoadParams(SettingsGroupRO(&store, QStringLiteral("fx")));
        i.LoadParams(SettingsGroupRO(&store, QStringLiteral("fx")));
        EXPECT_EQ(o.Params().range, c.want) << c.range;
        EXPECT_EQ(i.Params().range, c.want) << c.range;
    }
    SettingsMap store;
    // 400 and -9 come back unchanged, though Scale would cut this size to 250. Text that is no
    // number gives the default 5, not the 0 a plain conversion would yield.
    store.setValue(QStringLiteral("fx/DropShadow/Size"), 400);
    store.setValue(QStringLiteral("fx/DropShadow/Distance"), -9);
    store.setValue(QStringLiteral("fx/DropShadow/Spread"), QStringLiteral("junk"));
    DropShadow d;
    d.LoadParams(SettingsGroupRO(&store, QStringLiteral("fx")));
    EXPECT_EQ(d.Params().size, 400);
    EXPECT_EQ(d.Params().distance, -9);
    EXPECT_EQ(d.Params().spread, 5);
    EXPECT_TRUE(d.Params().knocksOut);
}

TEST(LayerEffectEquality, ClonesShareTheCombinerUntilDetached)
{
    for (int kind = 0; kind < kLayerEffectKindCount; ++kind) {
        const LayerEffect::ptr_t e = CreateLayerEffect(kind);
        LayerEffect::ptr_t c(static_cast<LayerEffect*>(e->Clone()));
        EXPECT_EQ(c->GetEffectType(), kind);
        EXPECT_TRUE(c->IsEqual(*e));
        // Same pointer, not just the same values: cloning copies no combiner. The tag does differ,
        // so each clone has an identity of its own.
        EXPECT_EQ(c->GetCombiner().get(), e->GetCombiner().get());
        EXPECT_NE(c->Tag(), e->Tag());
    }
    DropShadow d;
    LayerEffect::ptr_t copy(static_cast<LayerEffect*>(d.Clone()));
    auto& p = static_cast<DropShadow&>(*copy).ParamsForWrite();
    // Whoever edits a clone's combiner must detach it first. Without this line SetMode would also
    // change d, and the check for mode 11 below would fail.
    p.combiner.Detach();
    p.combiner->SetMode(21);
    EXPECT_EQ(d.Params().combiner->Mode(), 11);
    EXPECT_FALSE(copy->IsEqual(d));
}

TEST(LayerEffectEquality, ClassesAndFields)
{
    // Relief effects compare by record, whatever their class.
    Bevel bevel;
    Emboss emboss;
    // New ones differ in their records, for instance size 10 against 8. Once the record is copied,
    // the class alone makes no difference.
    EXPECT_FALSE(bevel.IsEqual(emboss));
    emboss.ParamsForWrite() = bevel.Params();
    EXPECT_TRUE(bevel.IsEqual(emboss));
    EXPECT_TRUE(emboss.IsEqual(bevel));
    Bevel other;
    other.ParamsForWrite().gradient = 16;
    EXPECT_FALSE(bevel.IsEqual(other));

    // Equal records of other classes never are.
    DropShadow shadow;
    InnerShadow inner;
    OuterGlow outer;
    InnerGlow innerGlow;
    EXPECT_FALSE(shadow.IsEqual(inner));
    // The telling pair: kRows and DefaultBlend list the same range 50, spread 0, size 7, blend and
    // white for both glows, so the class has to decide.
    EXPECT_FALSE(outer.IsEqual(innerGlow));
    EXPECT_FALSE(innerGlow.IsEqual(outer));
    EXPECT_TRUE(outer.IsEqual(OuterGlow()));

    // The colour's alpha counts; a combiner copy with the same values does
    // not differ.
    ColorStroke a, b;
    b.ParamsForWrite().colour.values[3] = 0.99f;
    EXPECT_FALSE(a.IsEqual(b));
    b.ParamsForWrite().colour = a.Params().colour;
    // A different object with the same contents, which shows that IsEqual looks at the combiner's
    // values and not at the pointer.
    b.ParamsForWrite().combiner.Reset(new LayerCombiner(*a.Params().combiner));
    EXPECT_TRUE(a.IsEqual(b));
}

TEST(LayerEffectScale, ScalesPixelSizesAndClampsThem)
{
    DropShadow d;
    d.ParamsForWrite().distance = 50;
    // 50 * 100 = 5000 is cut to 3000, and 20 * 100 = 2000 to 250. Angle and spread are not pixel
    // lengths and stay.
    d.Scale(100);
    EXPECT_EQ(d.Params().distance, 3000);
    EXPECT_EQ(d.Params().size, 250);
    EXPECT_EQ(d.Params().angle, 135);
    EXPECT_EQ(d.Params().spread, 5);
    d.ParamsForWrite().size = 600;
    // The clamp works even at factor 1, so a stored 600 drops to 250.
    d.Scale(1);
    EXPECT_EQ(d.Params().size, 250);

    DropShadow half;
    half.Scale(0.5); // 15 * 0.5 = 7.5 rounds away from zero
    EXPECT_EQ(half.Params().distance, 8);
    EXPECT_EQ(half.Params().size, 10);

    Bevel bevel;
    // 10 * 0.01 rounds to 0 and is raised to the minimum of 1, while smooth may reach 0. Depth is
    // not scaled.
    bevel.Scale(0.01);
    EXPECT_EQ(bevel.Params().size, 1);
    EXPECT_EQ(bevel.Params().smooth, 0);
    EXPECT_EQ(bevel.Params().depth, 30);

    ColorStroke stroke;
    stroke.ParamsForWrite().smooth = 40;
    // 3 * 0.1 rounds to 0 and is raised to 1. The smooth of 40 is multiplied as it stands, giving
    // 4.
    stroke.Scale(0.1);
    EXPECT_EQ(stroke.Params().size, 1);
    EXPECT_EQ(stroke.Params().smooth, 4);

    Satin satin; // no clamp
    // 25 * 20 = 500 is kept, twice what the drop shadow's size may reach.
    satin.Scale(20);
    EXPECT_EQ(satin.Params().distance, 500);
    EXPECT_EQ(satin.Params().size, 500);

    OuterGlow glow;
    glow.Scale(0.25); // 1.75
    EXPECT_EQ(glow.Params().size, 2);
    EXPECT_EQ(glow.Params().range, 50);

    ColorOverlay overlay;
    overlay.Scale(3);
    EXPECT_TRUE(overlay.IsEqual(ColorOverlay()));
}

// Scaling by 2 and back by 0.5 gives the settings back for every effect.
TEST(LayerEffectScale, TwiceAndHalfGiveTheSettingsBack)
{
    std::mt19937 rng(11);
    for (int kind = 0; kind < kLayerEffectKindCount; ++kind) {
        for (int round = 0; round < 4; ++round) {
            LayerEffect::ptr_t e = CreateLayerEffect(kind);
            Scramble(*e, rng);
            LayerEffect::ptr_t s(static_cast<LayerEffect*>(e->Clone()));
            // Doubling has to come first, as it keeps whole numbers exact: 7 gives 14 and then 7
            // again. Halving first would give 3.5, rounded to 4, and then 8.
            s->Scale(2.0);
            s->Scale(0.5);
            EXPECT_TRUE(s->IsEqual(*e)) << "kind " << kind;
        }
    }
}
