// The adjustment kinds as document objects: the factory and descriptor
// table, defaults, settings round trips, equality and the colour-model and
// processing-format answers.
#include "AdjustTestUtil.h"

#include "core/Settings.h"
#include "core/SettingsMap.h"
#include "document/adjustments/ACCOptions.h"
#include "document/adjustments/ColourAdjustments.h"
#include "document/adjustments/GradientMaps.h"
#include "document/adjustments/LUT3D.h"
#include "document/adjustments/PointAdjustments.h"
#include "document/adjustments/ToneTables.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zorpa;
using namespace Zorpa::Document;

namespace {

// Takes ownership of what the factory returns, which is null for a number that is not a kind.
std::unique_ptr<Adjustment> Make(AdjustmentKind type) { return std::unique_ptr<Adjustment>(CreateAdjustment(type)); }
// Lets the loops pass their counter. The cast checks nothing, so a number out of range reaches the
// factory as it is.
std::unique_ptr<Adjustment> Make(int type) { return Make(AdjustmentKind(type)); }

// Saves a into a fresh store and loads the store into a new object of the
// same type.
std::unique_ptr<Adjustment> RoundTrip(const Adjustment& a, SettingsMap* keep = nullptr)
{
    // An empty group name makes the root of the store the group, so the keys seen by callers begin
    // with the kind's own name.
    SettingsMap store;
    SettingsGroupRW root(&store, QString());
    a.SaveParams(root);
    auto b = Make(a.AdjustmentType());
    // The target is a fresh default object, so a value that SaveParams left out comes back as its
    // default and shows up in a comparison with the source.
    b->LoadParams(SettingsGroupRO(&store, QString()));
    // Hands the caller a copy of the stored keys, for tests that check the stored form itself.
    if (keep)
        *keep = store;
    return b;
}

// Ties together the factory, the descriptor table, the lookup by name and the class names. The
// table is indexed by kind number, so its entries must stand in the order of the enumeration.
TEST(AdjustmentKindsTest, FactoryMakesEveryKindWithItsNumberAndClassName)
{
    for (int t = 0; t < kAdjustmentKindCount; ++t) {
        auto a = Make(t);
        // An assertion and not an expectation, because the lines below dereference the object.
        ASSERT_TRUE(a) << t;
        EXPECT_EQ(a->AdjustmentType(), AdjustmentKind(t));
        EXPECT_EQ(AdjustmentDescriptors[t].id, AdjustmentKind(t));
        // The name comes from Qt's meta-object, so each adjustment class needs its own Q_OBJECT;
        // without it the base class name would appear here. The kind Levels, for example, belongs
        // to Adjustment_Levels.
        EXPECT_EQ(QString::fromLatin1(a->metaObject()->className()),
                  QStringLiteral("Zorpa::Document::Adjustment_") + QString::fromLatin1(AdjustmentDescriptors[t].kind));
        EXPECT_EQ(AdjustmentTypeOfKind(QString::fromLatin1(AdjustmentDescriptors[t].kind)), AdjustmentKind(t));
        // Invert is the one kind whose descriptor has flag 0.
        EXPECT_EQ(AdjustmentDescriptors[t].flag, AdjustmentKind(t) == AdjustmentKind::Invert ? 0 : 1);
        // A fresh object equals its clone and a default object.
        std::unique_ptr<Adjustment> c(static_cast<Adjustment*>(a->Clone()));
        EXPECT_TRUE(a->IsEqual(*c)) << t;
        // Defaults survive the round trip through the settings.
        EXPECT_TRUE(a->IsEqual(*RoundTrip(*a))) << t;
    }
    // The first number past the end and the one below the start both give null, not a fallback
    // object.
    EXPECT_EQ(CreateAdjustment(AdjustmentKind(kAdjustmentKindCount)), nullptr);
    EXPECT_EQ(CreateAdjustment(AdjustmentKind(-1)), nullptr);
    // The lookup takes the bare kind name. The class name with its prefix is unknown to it and
    // gives an empty optional.
    EXPECT_EQ(AdjustmentTypeOfKind(QStringLiteral("Adjustment_Levels")), std::nullopt);
}

TEST(AdjustmentKindsTest, ColourModelsFollowTheBaseRule)
{
    // Model 0 refused by everyone but Levels and Curves with empty maps.
    const bool refusesGrey[kAdjustmentKindCount] = {false, false, false, true,  true,  true, false, false,
                                                    false, true,  true,  false, false, true, true,  false};
    // The table above is indexed by kind number and has sixteen entries. If the number of kinds
    // grows, the language fills the rest with false, so a new kind is expected to accept model 1
    // until its entry says otherwise.
    for (int t = 0; t < kAdjustmentKindCount; ++t) {
        auto a = Make(t);
        // Kinds 0 and 1 are Levels and Curves, which have no channel entries yet and so nothing
        // that could clash with model 0.
        EXPECT_EQ(a->IsSupportedFormat(0), t <= 1) << t;
        EXPECT_EQ(a->IsSupportedFormat(1), !refusesGrey[t]) << t;
        for (int m = 2; m <= 5; ++m)
            EXPECT_TRUE(a->IsSupportedFormat(m)) << t << " model " << m;
    }
}

TEST(AdjustmentKindsTest, LevelsAndCurvesFitTheModelsOfTheirEntries)
{
    Adjustment_Levels l;
    // Indexing the map creates the entry. An entry for channel 0 alone fits models 2 and 3 but not
    // 1, 4 or 5.
    l.channels[0].Gamma = 2.0f;
    EXPECT_TRUE(l.IsSupportedFormat(2));
    EXPECT_TRUE(l.IsSupportedFormat(3));
    EXPECT_FALSE(l.IsSupportedFormat(1));
    EXPECT_FALSE(l.IsSupportedFormat(4));
    EXPECT_FALSE(l.IsSupportedFormat(5));
    l.channels.clear();
    // Entries 2, 3 and 4 belong to model 2, so model 3, which accepted the composite entry, now
    // refuses.
    for (int id : {2, 3, 4})
        l.channels[id].Gamma = 0.5f;
    EXPECT_TRUE(l.IsSupportedFormat(2));
    EXPECT_FALSE(l.IsSupportedFormat(3));
    EXPECT_FALSE(l.IsSupportedFormat(4));
    Adjustment_Curves c;
    // Curves follow the same rule: an entry for channel 9 fits model 4 and rules out model 2.
    c.channels[9].points = {{0, 0.1f}, {0.5f, 0.5f}, {1, 1}};
    EXPECT_TRUE(c.IsSupportedFormat(4));
    EXPECT_FALSE(c.IsSupportedFormat(2));
    // The layer's validation resets a refused adjustment; then it fits.
    l.ResetDefaults();
    // Model 1 was refused with the composite entry present; the reset removes what stood in the
    // way.
    EXPECT_TRUE(l.IsSupportedFormat(1));
}

// AdjustProcessingFormat changes the channel mask, sample type and profile through references.
// Each row states what must come out for a mask that goes in with sample type -2.
TEST(AdjustmentKindsTest, ProcessingFormats)
{
    struct Row
    {
        AdjustmentKind type;
        uint32_t in;
        uint32_t out;
        int sampleOut; // 0: unchanged
        // False in the rows where the colour model changes: a profile of the old model would not
        // describe the new pixels, so the pointer must come back null.
        bool profileKept;
    };
    using K = AdjustmentKind;
    // BlackAndWhite answers a kMask input with a kMask value and a kColors input with a kColors
    // value, while SelectiveColor answers with kColors in its three rows. Threshold leaves the
    // mask 0x100 as it is.
    const Row rows[] = {
        {K::BlackAndWhite, DataStorage::kMaskCMYK, DataStorage::kMaskRGB, 0, false},
        {K::BlackAndWhite, DataStorage::kMaskRGB, DataStorage::kMaskRGB, 0, true},
        {K::BlackAndWhite, DataStorage::kColorsLab, DataStorage::kColorsRGB, 0, false},
        {K::LUT3D, DataStorage::kMaskLab, DataStorage::kMaskRGB, 0, false},
        {K::Threshold, DataStorage::kMaskCMYK, DataStorage::kMaskRGB, 0, false},
        {K::Threshold, DataStorage::kMaskLab, DataStorage::kMaskLab, 0, true},
        {K::Threshold, 0x100u, 0x100u, 0, true},
        {K::VibranceSaturation, DataStorage::kMaskRGB, DataStorage::kMaskRGB, -3, true},
        {K::VibranceSaturation, DataStorage::kMaskGray, DataStorage::kMaskRGB, -3, false},
        {K::SelectiveColor, DataStorage::kMaskRGB, DataStorage::kColorsRGB, 0, true},
        {K::SelectiveColor, DataStorage::kMaskLab, DataStorage::kColorsRGB, 0, false},
        {K::SelectiveColor, DataStorage::kMaskCMYK, DataStorage::kColorsCMYK, 0, true},
        {K::Exposure, DataStorage::kMaskGray, DataStorage::kMaskGray, 0, true},
        {K::Exposure, DataStorage::kMaskCMYK, DataStorage::kMaskRGB, 0, false},
        {K::Levels, DataStorage::kMaskCMYK, DataStorage::kMaskCMYK, 0, true},
    };
    // A plane of one pixel supplies the profile that each row starts with.
    const auto profile = DataStorage::PixelPlane(DataStorage::kColorsRGB, -1, QSize(1, 1)).Profile();
    for (const Row& r : rows) {
        auto a = Make(r.type);
        // Fresh copies for each row, since the call writes to all three.
        uint32_t mask = r.in;
        int type = -2;
        DataStorage::PixelPlane::ProfilePtr p = profile;
        a->AdjustProcessingFormat(mask, type, p);
        EXPECT_EQ(mask, r.out) << int(r.type) << " " << std::hex << r.in;
        EXPECT_EQ(type, r.sampleOut ? r.sampleOut : -2) << int(r.type);
        if (!r.profileKept) {
            EXPECT_FALSE(p) << int(r.type);
        }
    }
}

TEST(AdjustmentSettingsTest, LevelsStoresOnlyNonNeutralChannelsAndStopsAtBadValues)
{
    Adjustment_Levels a;
    a.channels[0] = {0.1f, 0.9f, 1.5f, 0.0f, 1.0f};
    a.channels[3] = LevelsParams(); // neutral: not stored
    // The output ends are reversed, black at 1 and white at 0. Such an entry is valid and has to
    // survive the round trip.
    a.channels[4] = {0.2f, 0.8f, 1.0f, 1.0f, 0.0f};
    SettingsMap store;
    auto b = RoundTrip(a, &store);
    // Channel 0, the composite, is stored under the name (None); the others use their colour
    // names.
    EXPECT_TRUE(store.contains(QStringLiteral("Levels/Channels/(None)/Gamma")));
    EXPECT_FALSE(store.contains(QStringLiteral("Levels/Channels/Green/Gamma")));
    EXPECT_TRUE(store.contains(QStringLiteral("Levels/Channels/Blue/SrcDark")));
    auto& l = static_cast<Adjustment_Levels&>(*b);
    // Entries 0 and 4 come back; the neutral entry 3 was not written and so cannot be loaded.
    EXPECT_EQ(l.channels.size(), 2u);
    EXPECT_FALSE(a.IsEqual(l)); // the neutral entry differs
    // With the neutral entry removed, both maps hold the same two channels. Equality compares the
    // entries themselves, not their effect on pixels.
    a.channels.erase(3);
    EXPECT_TRUE(a.IsEqual(l));

    // A gamma of 10 ends the reading at that channel.
    SettingsMap bad;
    // The two values read along with the bad gamma are fine on their own, yet the channel must not
    // be kept half read.
    bad.setValue(QStringLiteral("Levels/Channels/Blue/SrcDark"), 0.1);
    bad.setValue(QStringLiteral("Levels/Channels/Blue/SrcLight"), 1.0);
    bad.setValue(QStringLiteral("Levels/Channels/Blue/Gamma"), 10.0);
    bad.setValue(QStringLiteral("Levels/Channels/Blue/DstLight"), 1.0);
    Adjustment_Levels c;
    c.LoadParams(SettingsGroupRO(&bad, QString()));
    EXPECT_TRUE(c.channels.empty());
}

TEST(AdjustmentSettingsTest, CurvesKeepsModesAndCutsBadPoints)
{
    Adjustment_Curves a;
    a.channels[0].points = {{0, 0}, {0.5f, 0.75f}, {1, 1}};
    a.channels[2].spline = false;
    // Four drawn values are enough here: the list must return with its own length and is not
    // stretched to 256.
    a.channels[2].drawn = {0.0f, 0.3f, 0.9f, 1.0f};
    auto b = RoundTrip(a);
    EXPECT_TRUE(a.IsEqual(*b));
    SettingsMap s;
    SettingsGroupRW root(&s, QString());
    {
        SettingsArrayRW pts(SettingsGroupRW(root, QStringLiteral("Curves/Channels/Red")), QStringLiteral("Points"), 4);
        // The second and third x are equal, which breaks the rule that x must rise. The heights
        // follow as 0.1, 0.3, 0.3 and 0.6.
        const double xs[4] = {0.0, 0.4, 0.4, 1.0};
        for (int i = 0; i < 4; ++i) {
            pts.setArrayIndex(i);
            pts.setValue(QStringLiteral("X"), xs[i]);
            pts.setValue(QStringLiteral("Y"), xs[i] * 0.5 + 0.1);
        }
    }
    Adjustment_Curves c;
    c.LoadParams(SettingsGroupRO(&s, QString()));
    // The repeated x ends the list at two points: (0, 0.1), (0.4, 0.3) is
    // not the identity and stays.
    ASSERT_EQ(c.channels.count(2), 1u);
    // The fourth point is valid by itself but is dropped as well, because reading ends at the
    // first bad point. The check before this line matters: indexing a missing channel would create
    // it.
    EXPECT_EQ(c.channels[2].points.size(), 2u);
}

// Covers the kinds with settings other than Levels and Curves, which have their own tests above.
// An entry needs at least one value that differs from the default, or the last check in the loop
// fails.
TEST(AdjustmentSettingsTest, EachKindKeepsItsSettingsThroughSaveAndLoad)
{
    std::vector<std::unique_ptr<Adjustment>> list;
    {
        auto* a = new Adjustment_BrightnessContrast;
        // A fractional brightness shows that the value is not rounded to a whole number on the
        // way.
        a->params = {12.5, -40};
        list.emplace_back(a);
        auto* v = new Adjustment_VibranceSaturation;
        v->params = {33, -12};
        list.emplace_back(v);
        auto* h = new Adjustment_HueSaturation;
        h->params.ranges[2].hue = 0.5f;
        // An angle of the range is changed as well as its hue, so both must be stored.
        h->params.ranges[2].pH1 = 0.25f;
        h->params.ranges[0].saturation = -0.3f;
        list.emplace_back(h);
        auto* cb = new Adjustment_ColorBalance;
        cb->params = {{1, 2, 3}, {-4, -5, -6}, {7, 8, 9}, true};
        list.emplace_back(cb);
        auto* t = new Adjustment_Threshold;
        t->level = 81;
        list.emplace_back(t);
        auto* p = new Adjustment_Posterize;
        p->levels = 9;
        list.emplace_back(p);
        auto* bw = new Adjustment_BlackAndWhite;
        bw->params.weights[4] = 0.125f;
        bw->params.hue = 0.5f;
        bw->params.saturation = 0.25f;
        bw->params.coloration = 2;
        list.emplace_back(bw);
        auto* pf = new Adjustment_PhotoFilter;
        pf->params = {80, QColor(10, 200, 30), false, 4, true};
        list.emplace_back(pf);
        auto* gs = new Adjustment_GradientMapSolid;
        gs->params.useAlpha = true;
        gs->params.smoothness = 42;
        // Relies on the default gradient having two stops. One gets a new opacity and the other a
        // new colour, so both are checked per stop.
        gs->params.gradient.points[1].opacity = 40;
        gs->params.gradient.points[0].color = DataStorage::ColorExchange::FromQColor(QColor(255, 0, 0));
        list.emplace_back(gs);
        auto* gn = new Adjustment_GradientMapNoise;
        gn->params.seed = 1234;
        gn->params.min[1] = 0.8f;
        gn->params.max[1] = 0.2f; // reversed ends stay
        gn->params.roughness = 75;
        gn->params.colorModel = 1;
        gn->params.dithering = true;
        list.emplace_back(gn);
        auto* sc = new Adjustment_SelectiveColor;
        sc->params.relative = false;
        // Changes cells in two ranges and two ink columns, which would reveal swapped indices
        // between saving and loading.
        sc->params.ranges[5][2] = 0.1f;
        sc->params.ranges[8][3] = -0.37f;
        list.emplace_back(sc);
        auto* lut = new Adjustment_LUT3D;
        lut->params.name = QStringLiteral("Film.cube");
        list.emplace_back(lut);
        auto* ex = new Adjustment_Exposure;
        ex->params.exposure = 1.5f;
        ex->params.offset = -0.1f;
        ex->params.gamma = 0.8f;
        list.emplace_back(ex);
    }
    for (const auto& a : list) {
        // Names the class in a failure message, as the loop treats the kinds alike.
        SCOPED_TRACE(a->metaObject()->className());
        auto b = RoundTrip(*a);
        EXPECT_TRUE(a->IsEqual(*b));
        // And the loaded values differ from the defaults.
        EXPECT_FALSE(Make(a->AdjustmentType())->IsEqual(*b));
    }
}

// Pins the exact keys and default values of the stored form. Keys are matched letter by letter, so
// a changed spelling here means that settings already stored under the old key are no longer
// found.
TEST(AdjustmentSettingsTest, KeysAndDefaultsOfTheStoredForms)
{
    SettingsMap s;
    RoundTrip(Adjustment_PhotoFilter(), &s);
    EXPECT_EQ(s.value(QStringLiteral("PhotoFilter/coef_lightness")).toInt(), 50);
    EXPECT_EQ(s.value(QStringLiteral("PhotoFilter/filterColor")).toInt(), 0);
    EXPECT_EQ(s.value(QStringLiteral("PhotoFilter/preserve_luminosity")).toBool(), false);
    EXPECT_EQ(s.value(QStringLiteral("PhotoFilter/_IsFilter")).toBool(), true);
    // Colours are stored as text and go through ReadColor; the default is mid grey with a red of
    // 128.
    EXPECT_EQ(SettingsGroupRO::ReadColor(s.value(QStringLiteral("PhotoFilter/color1")).toString()).red(), 128);

    SettingsMap g;
    RoundTrip(Adjustment_GradientMapSolid(), &g);
    // The stop array lies beside the sub-group, not in it.
    EXPECT_EQ(g.value(QStringLiteral("gradientsPoints/size")).toInt(), 2);
    EXPECT_FALSE(g.contains(QStringLiteral("GradientMapSolid/gradientsPoints/size")));

    SettingsMap c;
    Adjustment_SelectiveColor sc;
    sc.params.ranges[0][0] = 0.1f;
    RoundTrip(sc, &c);
    // The float is stored as the short text 0.1, not as the longer 0.100000001 that widening it to
    // double would show.
    EXPECT_EQ(c.value(QStringLiteral("SelectiveColor/Reds/Cyan")).toString(), QStringLiteral("0.1"));
    EXPECT_EQ(c.value(QStringLiteral("SelectiveColor/Realtive")).toBool(), true);

    SettingsMap b;
    RoundTrip(Adjustment_ColorBalance(), &b);
    EXPECT_TRUE(b.contains(QStringLiteral("ColorBalance/Preserve_Luminocity")));

    // A group without the kind's sub-group loads the defaults; the solid
    // gradient map is left without stops (its renderer then maps with the
    // default gradient).
    SettingsMap empty;
    Adjustment_GradientMapSolid none;
    none.LoadParams(SettingsGroupRO(&empty, QString()));
    EXPECT_TRUE(none.params.gradient.points.empty());
    for (int t = 0; t < kAdjustmentKindCount; ++t) {
        // Left out because it is the exception checked just above: it loads without stops, while
        // its default object has two.
        if (AdjustmentKind(t) == AdjustmentKind::GradientMapSolid)
            continue;
        auto a = Make(t);
        a->LoadParams(SettingsGroupRO(&empty, QString()));
        EXPECT_TRUE(a->IsEqual(*Make(t))) << t;
    }
}

TEST(AdjustmentSettingsTest, EqualityRules)
{
    Adjustment_Exposure a, b;
    a.params.exposure = 0.1f;
    // The difference is 5e-7 and still counts as equal; the next value is 2e-6 away and does not.
    // The limit lies between the two.
    b.params.exposure = 0.1000005f;
    EXPECT_TRUE(a.IsEqual(b));
    b.params.exposure = 0.100002f;
    EXPECT_FALSE(a.IsEqual(b));
    // Puts the other fields back to their defaults, then restores the exposure, so the grey point
    // alone can cause the difference.
    b.params = ExposureParams();
    b.params.exposure = 0.1f;
    b.params.grayPoint = QColor(1, 2, 3);
    EXPECT_FALSE(a.IsEqual(b));

    Adjustment_PhotoFilter p, q;
    q.params.color = QColor(1, 2, 3); // differs while the built-in filter is used
    EXPECT_FALSE(p.IsEqual(q));

    Adjustment_HueSaturation h, k;
    h.params.colorize = k.params.colorize = true;
    k.params.ranges[3].hue = 1.0f; // ranges do not count in colorize mode
    EXPECT_TRUE(h.IsEqual(k));

    Adjustment_LUT3D l, m;
    l.params.name = m.params.name = QStringLiteral("a.cube");
    // The same name is not enough: a different revision makes the two unequal.
    m.params.revision = 2;
    EXPECT_FALSE(l.IsEqual(m));

    Adjustment_GradientMapSolid s, t;
    // 5e-7 is several times the spacing of floats just below 1, so the position really changes,
    // yet it stays within the tolerance.
    t.params.gradient.points[1].position = 1.0f - 5e-7f;
    EXPECT_TRUE(s.IsEqual(t));
    // The same stops in another order are a different gradient; the comparison goes by index and
    // does not sort first.
    std::swap(t.params.gradient.points[0], t.params.gradient.points[1]);
    EXPECT_FALSE(s.IsEqual(t));
}

TEST(AdjustmentSettingsTest, HueSaturationDefaultsAndSparseStorage)
{
    const HueSaturationParams p;
    // Reds 315, 345, 15, 45 degrees, stored as angle - pi.
    EXPECT_NEAR(p.ranges[1].pH0, 315 * M_PI / 180 - M_PI, 1e-6);
    // 15 degrees is 0.262 radians, stored as about -2.880, while the range starts at 315 degrees,
    // stored as about 2.356. The start is therefore the larger number: the range wraps around.
    EXPECT_NEAR(p.ranges[1].pH2, 15 * M_PI / 180 - M_PI, 1e-6);
    EXPECT_NEAR(p.ranges[6].pH3, 345 * M_PI / 180 - M_PI, 1e-6);
    SettingsMap s;
    Adjustment_HueSaturation h;
    RoundTrip(h, &s);
    // A range at its defaults writes no keys, but the colorize saturation is written even when it
    // has its default of 0.25.
    EXPECT_FALSE(s.contains(QStringLiteral("HueSaturation/Params/1/Model")));
    EXPECT_EQ(s.value(QStringLiteral("HueSaturation/Params/SaturationColorize")).toDouble(), 0.25);
}

TEST(AdjustmentSettingsTest, BlackAndWhiteReadsAtMostSixWeights)
{
    SettingsMap s;
    SettingsGroupRW root(&s, QString());
    {
        // Nine entries for six weights: the last three must be ignored and not written past the
        // end of the array.
        SettingsArrayRW a(root, QStringLiteral("MixerParams"), 9);
        for (int i = 0; i < 9; ++i) {
            a.setArrayIndex(i);
            a.setValue(QStringLiteral("V"), 0.1 * i);
        }
    }
    // Calls Load on the parameters directly, so the array sits at the root of the store with no
    // group of the kind around it.
    BlackAndWhiteParams p;
    p.Load(SettingsGroupRO(&s, QString()));
    EXPECT_FLOAT_EQ(p.weights[5], 0.5f);
    EXPECT_FLOAT_EQ(p.weights[1], 0.1f);
    // Without the array the weights stay.
    SettingsMap e;
    BlackAndWhiteParams q;
    // A value unlike the default shows that Load leaves the weights alone when the array is
    // missing, instead of resetting them.
    q.weights[2] = 0.9f;
    q.Load(SettingsGroupRO(&e, QString()));
    EXPECT_FLOAT_EQ(q.weights[2], 0.9f);
}

TEST(AdjustmentSettingsTest, AutoCorrectionOptions)
{
    const ACCOptions d;
    EXPECT_EQ(d.algorithm, 1);
    EXPECT_FLOAT_EQ(d.shadowsClip, 0.1f);
    SettingsMap empty;
    ACCOptions o;
    LoadACCOptions(SettingsGroupRO(&empty, QStringLiteral("Filters/Parameters/Levels")), o);
    EXPECT_EQ(o.algorithm, 2); // the store's default differs from the record's
    EXPECT_FLOAT_EQ(o.highlightsClip, 0.1f);
    SettingsMap s;
    // 0.1f has no exact binary form and 1.25f has one. The exact comparisons below need both to
    // return as the same float.
    ACCOptions w{2, 0.1f, 1.25f};
    {
        SettingsGroupRW g(&s, QStringLiteral("Filters/Parameters/Curves"));
        SaveACCOptions(g, w);
    }
    // The options go into an Auto group below the filter's own group.
    EXPECT_TRUE(s.contains(QStringLiteral("Filters/Parameters/Curves/Auto/ShadowsClip")));
    ACCOptions r;
    LoadACCOptions(SettingsGroupRO(&s, QStringLiteral("Filters/Parameters/Curves")), r);
    EXPECT_EQ(r.algorithm, 2);
    EXPECT_EQ(r.shadowsClip, 0.1f); // the same single-precision value
    EXPECT_EQ(r.highlightsClip, 1.25f);
}

TEST(AdjustmentSettingsTest, AutoLevelsFromHistograms)
{
    std::map<int, std::vector<int32_t>> bins;
    for (int id : {2, 3, 4})
        bins[id].assign(256, 0);
    // Red spans 20..200, green 40..230, blue 10..100; one stray sample each
    // at the ends is clipped by 1 %.
    for (int v = 20; v <= 200; ++v)
        bins[2][size_t(v)] = 10;
    for (int v = 40; v <= 230; ++v)
        bins[3][size_t(v)] = 10;
    for (int v = 10; v <= 100; ++v)
        bins[4][size_t(v)] = 10;
    // Red now has 1812 samples, so clipping 1 percent may drop about 18 at each end. The stray
    // sample and the ten in bin 20 make 11, and bin 21 brings the sum to 21, which is why the dark
    // end is expected at 21. From the top, the same count ends at 199.
    bins[2][0] = bins[2][255] = 1;
    // Algorithm 2 gives each channel its own ends; the other two numbers are the clip percentages
    // for shadows and highlights.
    ACCOptions perChannel{2, 1.0f, 1.0f};
    LevelsChannels levels;
    ASSERT_TRUE(ComputeAutoLevels(perChannel, 0x1C, bins, levels));
    ASSERT_EQ(levels.size(), 3u);
    // The margin of 1.5 levels leaves room for ending one bin earlier or later.
    EXPECT_NEAR(levels[2].SrcDark, 21 / 255.0, 1.5 / 255);
    EXPECT_NEAR(levels[2].SrcLight, 199 / 255.0, 1.5 / 255);
    EXPECT_NEAR(levels[4].SrcLight, 99 / 255.0, 1.5 / 255);
    // Only the input ends are fitted; the gamma stays neutral.
    EXPECT_EQ(levels[3].Gamma, 1.0f);
    // Algorithm 1 uses one pair of ends for the three channels, so the entries must match exactly
    // and not just closely.
    ACCOptions mono{1, 1.0f, 1.0f};
    LevelsChannels common;
    ASSERT_TRUE(ComputeAutoLevels(mono, 0x1C, bins, common));
    EXPECT_EQ(common[2].SrcDark, common[4].SrcDark);
    EXPECT_EQ(common[3].SrcLight, common[4].SrcLight);
    // Blue starts at 10, below red at 20 and green at 40, so the shared dark end follows blue.
    EXPECT_NEAR(common[2].SrcDark, 11 / 255.0, 1.5 / 255);
    // Empty or missing histograms change nothing.
    LevelsChannels untouched;
    // A value set beforehand makes an unwanted write visible.
    untouched[2].Gamma = 0.5f;
    std::map<int, std::vector<int32_t>> empty;
    empty[2].assign(256, 0);
    // All bins are zero, so there are no samples to clip and the call reports false. The next line
    // does the same with no histograms at all.
    EXPECT_FALSE(ComputeAutoLevels(perChannel, 0x1C, empty, untouched));
    EXPECT_FALSE(ComputeAutoLevels(perChannel, 0x1C, {}, untouched));
    // The size must be checked as well as the gamma, since a failed call could otherwise add
    // entries for channels 3 and 4 unnoticed.
    ASSERT_EQ(untouched.size(), 1u);
    EXPECT_EQ(untouched[2].Gamma, 0.5f);
}

} // namespace
