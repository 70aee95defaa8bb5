// Every adjustment against the double-precision reference of its formulas
// on 8-bit, 16-bit and float planes: within one level at 8 bits and 1/4096
// of full scale at 16 bits and in float.
#include "AdjustTestUtil.h"

#include "document/adjustments/ColourAdjustments.h"
#include "document/adjustments/GradientMaps.h"
#include "document/adjustments/PointAdjustments.h"
#include "document/adjustments/ToneTables.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include <functional>
#include <memory>

using namespace Zorpa::Document;
using namespace AdjustTest;

namespace {

// One row of the parameterised test. make and params state the same settings twice, once as a live
// object and once as JSON for the reference, so a number changed on one side must be changed on
// the other or the comparison breaks.
struct OracleCase
{
    // Becomes the suffix of the generated test name, so it has to be unique in the list and made
    // of letters, digits or underscores.
    const char* name;
    const char* kind; // the reference's kind
    uint32_t mask;    // colour channels of the plane
    int model;
    // Returns a new object whose ownership passes to the caller. The test calls it once per sample
    // type, so a depth cannot inherit state from the run before it.
    std::function<Adjustment*()> make;
    std::function<QJsonObject()> params;
    // Sample types to run, tested in this order. The default lets a case leave out the last
    // initialiser; type -1 gets the 8-bit tolerance and the others the finer one.
    std::vector<int> types = {-1, -2, -3};
};

// Takes doubles, so a float literal in the braces widens without loss: 0.8f arrives as
// 0.800000012, the number the adjustment stores, and the reference starts from the same input.
QJsonArray Arr(std::initializer_list<double> v)
{
    QJsonArray a;
    for (double x : v)
        a.append(x);
    return a;
}

QJsonObject LevelsJson(const LevelsParams& p)
{
    QJsonObject o;
    o["SrcDark"] = p.SrcDark;
    o["SrcLight"] = p.SrcLight;
    o["Gamma"] = p.Gamma;
    o["DstDark"] = p.DstDark;
    o["DstLight"] = p.DstLight;
    return o;
}

// The composite's black point at 0: a gamma above 1 has an infinite slope
// at the black point, where no table of 2048 entries (16 bits, float) stays
// within 1/4096 of the formula.
const LevelsParams kLevelsMaster{0.0f, 0.85f, 1.6f, 0.05f, 0.95f};
// A gamma below 1 gives an exponent 1/Gamma above 1, here about 1.43, so the curve leaves its
// black point flat. That is why this channel may have a black point of 0.1 while the composite may
// not.
const LevelsParams kLevelsGreen{0.1f, 0.9f, 0.7f, 0.0f, 1.0f};
const LevelsParams kLevelsRed{0.0f, 0.7f, 0.6f, 0.0f, 1.0f};

// Called by both lambdas of the HueSaturationRanges case, which keeps object and reference in
// step. Entry 0 shifts all three components, entry 4 stays neutral and the others shift one each,
// so an effect credited to the wrong range or component changes the result. The angles keep their
// defaults.
HueSaturationParams HueRanges()
{
    HueSaturationParams p;
    p.ranges[0].hue = 0.5f;
    p.ranges[0].saturation = 0.2f;
    p.ranges[0].lightness = 0.1f;
    p.ranges[1].hue = -0.3f;
    p.ranges[2].saturation = -0.6f;
    p.ranges[3].saturation = 0.5f;
    p.ranges[5].lightness = -0.4f;
    p.ranges[6].lightness = 0.3f;
    return p;
}

// Writes the colorize values and the ranges whatever the mode is; the colorize flag tells the
// reference which set counts.
QJsonObject HueJson(const HueSaturationParams& p)
{
    QJsonObject o;
    o["colorize"] = p.colorize;
    o["hue"] = double(p.hueColorize);
    o["sat"] = double(p.saturationColorize);
    o["light"] = double(p.lightnessColorize);
    QJsonArray ranges;
    // A range is identified by its position in the array, and its seven numbers have a fixed
    // order: the three shifts, then the four angles from pH0 to pH3.
    for (const HueRange& r : p.ranges)
        ranges.append(Arr({r.hue, r.saturation, r.lightness, r.pH0, r.pH1, r.pH2, r.pH3}));
    o["ranges"] = ranges;
    return o;
}

// Builds the table that INSTANTIATE_TEST_SUITE_P reads while tests are registered. Only the
// lambdas are created then; adjustments and JSON are made when a case runs. Lambdas inside loops
// capture the loop variable by value because they are called long after the loop has ended.
std::vector<OracleCase> Cases()
{
    std::vector<OracleCase> c;
    // Red and green have their own entry on top of the composite in entry 0, while blue has none
    // and shows the composite alone. This covers both the combined and the single mapping.
    c.push_back({"LevelsGamma", "Levels", 0x1C, 2,
                 [] {
                     auto* a = new Adjustment_Levels;
                     a->channels[0] = kLevelsMaster;
                     a->channels[2] = kLevelsRed;
                     a->channels[3] = kLevelsGreen;
                     return a;
                 },
                 [] {
                     QJsonObject ch;
                     // JSON object keys are strings, so the channel numbers are written as text.
                     ch["0"] = LevelsJson(kLevelsMaster);
                     ch["2"] = LevelsJson(kLevelsRed);
                     ch["3"] = LevelsJson(kLevelsGreen);
                     QJsonObject o;
                     o["channels"] = ch;
                     return o;
                 }});
    c.push_back({"CurvesSpline", "Curves", 0x1C, 2,
                 [] {
                     auto* a = new Adjustment_Curves;
                     // The ends are not at 0 and 1 in height: input 0 maps to 0.05 and input 1 to
                     // 0.95.
                     a->channels[0].points = {{0.0f, 0.05f}, {0.3f, 0.4f}, {0.7f, 0.8f}, {1.0f, 0.95f}};
                     // The first point lies at x 0.1 and the last at 0.9, so samples outside the
                     // points are compared too.
                     a->channels[3].points = {{0.1f, 0.0f}, {0.5f, 0.6f}, {0.9f, 1.0f}};
                     return a;
                 },
                 [] {
                     QJsonObject m, g, ch;
                     QJsonArray pm, pg;
                     // The f suffix matters for values such as 0.3 and 0.6, which differ between
                     // float and double. 0.0, 0.5 and 1.0 are exact in both and may be written
                     // either way.
                     for (auto p : {std::pair<double, double>{0.0, 0.05f}, {0.3f, 0.4f}, {0.7f, 0.8f}, {1.0, 0.95f}})
                         pm.append(Arr({p.first, p.second}));
                     for (auto p : {std::pair<double, double>{0.1f, 0.0}, {0.5, 0.6f}, {0.9f, 1.0}})
                         pg.append(Arr({p.first, p.second}));
                     m["points"] = pm;
                     g["points"] = pg;
                     ch["0"] = m;
                     ch["3"] = g;
                     QJsonObject o;
                     o["channels"] = ch;
                     return o;
                 }});
    c.push_back({"CurvesPen", "Curves", 0x1C, 2,
                 [] {
                     auto* a = new Adjustment_Curves;
                     // With spline off the curve comes from the 256 drawn values instead of
                     // points. They follow a square root, so entry 64 holds about 0.501, and the
                     // first step is the steepest, from 0 to about 0.063. Only channel 4 has an
                     // entry.
                     CurveParams& p = a->channels[4];
                     p.spline = false;
                     for (int i = 0; i < 256; ++i)
                         p.drawn.push_back(float(std::pow(i / 255.0, 0.5)));
                     return a;
                 },
                 [] {
                     QJsonObject b, ch, o;
                     QJsonArray d;
                     // The root is narrowed to float before it is widened again, because drawn
                     // holds floats and the reference should get the same rounded values.
                     for (int i = 0; i < 256; ++i)
                         d.append(double(float(std::pow(i / 255.0, 0.5))));
                     b["spline"] = false;
                     b["drawn"] = d;
                     ch["4"] = b;
                     o["channels"] = ch;
                     return o;
                 }});
    // One pair raises both values and one lowers both; the sign of the brightness also selects the
    // test name.
    for (auto bc : {std::pair<double, double>{40, 30}, {-60, -25}}) {
        c.push_back({bc.first > 0 ? "BrightnessContrastUp" : "BrightnessContrastDown", "BrightnessContrast", 0x1C, 2,
                     [bc] {
                         auto* a = new Adjustment_BrightnessContrast;
                         a->params.brightness = bc.first;
                         a->params.contrast = bc.second;
                         return a;
                     },
                     [bc] {
                         QJsonObject o;
                         o["brightness"] = bc.first;
                         o["contrast"] = bc.second;
                         return o;
                     }});
    }
    // Runs on type -3 alone, as does the next case: AdjustProcessingFormat moves this kind to that
    // sample type, even when it is offered RGB of type -2.
    c.push_back({"VibranceSaturation",
                 "VibranceSaturation",
                 0x1C,
                 2,
                 [] {
                     auto* a = new Adjustment_VibranceSaturation;
                     a->params.vibrance = 60;
                     a->params.saturation = -30;
                     return a;
                 },
                 [] {
                     QJsonObject o;
                     o["vibrance"] = 60;
                     o["saturation"] = -30;
                     return o;
                 },
                 {-3}});
    // Both signs are the reverse of the case before, so raising and lowering are covered for
    // vibrance and for saturation.
    c.push_back({"VibranceSaturationNegative",
                 "VibranceSaturation",
                 0x1C,
                 2,
                 [] {
                     auto* a = new Adjustment_VibranceSaturation;
                     a->params.vibrance = -50;
                     a->params.saturation = 40;
                     return a;
                 },
                 [] {
                     QJsonObject o;
                     o["vibrance"] = -50;
                     o["saturation"] = 40;
                     return o;
                 },
                 {-3}});
    c.push_back({"HueSaturationRanges", "HueSaturation", 0x1C, 2,
                 [] {
                     auto* a = new Adjustment_HueSaturation;
                     a->params = HueRanges();
                     return a;
                 },
                 [] { return HueJson(HueRanges()); }});
    // Colorize reads its own three fields and not the ranges, which stay at their defaults on both
    // sides.
    c.push_back({"HueSaturationColorize", "HueSaturation", 0x1C, 2,
                 [] {
                     auto* a = new Adjustment_HueSaturation;
                     a->params.colorize = true;
                     a->params.hueColorize = 2.1f;
                     a->params.saturationColorize = 0.4f;
                     a->params.lightnessColorize = -0.2f;
                     return a;
                 },
                 [] {
                     HueSaturationParams p;
                     p.colorize = true;
                     p.hueColorize = 2.1f;
                     p.saturationColorize = 0.4f;
                     p.lightnessColorize = -0.2f;
                     return HueJson(p);
                 }});
    // A threshold has just two output levels, so a sample on the wrong side of it is off by the
    // full range and the tolerance cannot hide it.
    c.push_back({"Threshold", "Threshold", 0x1C, 2,
                 [] {
                     auto* a = new Adjustment_Threshold;
                     a->level = 37;
                     return a;
                 },
                 [] {
                     QJsonObject o;
                     o["level"] = 37;
                     return o;
                 }});
    // Five levels lie far apart compared with the tolerance, so a sample put in the neighbouring
    // level fails at each depth.
    c.push_back({"Posterize", "Posterize", 0x1C, 2,
                 [] {
                     auto* a = new Adjustment_Posterize;
                     a->levels = 5;
                     return a;
                 },
                 [] {
                     QJsonObject o;
                     o["levels"] = 5;
                     return o;
                 }});
    // A saturation above zero makes the hue count, so this case covers the weighted mix and the
    // tint together.
    c.push_back({"BlackAndWhiteTint", "BlackAndWhite", 0x1C, 2,
                 [] {
                     auto* a = new Adjustment_BlackAndWhite;
                     const float w[6] = {0.8f, 0.3f, 0.1f, 0.6f, 0.9f, 0.2f};
                     std::copy(w, w + 6, a->params.weights);
                     a->params.hue = 0.1f;
                     a->params.saturation = 0.35f;
                     return a;
                 },
                 [] {
                     QJsonObject o;
                     o["weights"] = Arr({0.8f, 0.3f, 0.1f, 0.6f, 0.9f, 0.2f});
                     o["hue"] = double(0.1f);
                     o["saturation"] = double(0.35f);
                     return o;
                 }});
    // The weights go above 1 and below 0, which can push the mix out of the unit range. The object
    // leaves its tint at the default while the JSON states zeros, so a default with a visible tint
    // would fail here.
    c.push_back({"BlackAndWhitePlain", "BlackAndWhite", 0x1C, 2,
                 [] {
                     auto* a = new Adjustment_BlackAndWhite;
                     const float w[6] = {1.2f, 0.4f, -0.1f, 0.5f, 0.7f, 0.9f};
                     std::copy(w, w + 6, a->params.weights);
                     return a;
                 },
                 [] {
                     QJsonObject o;
                     o["weights"] = Arr({1.2f, 0.4f, -0.1f, 0.5f, 0.7f, 0.9f});
                     o["hue"] = 0;
                     o["saturation"] = 0;
                     return o;
                 }});
    // The flag also switches the built-in filter, 3 or 7, so two filters are covered by two cases.
    for (bool keep : {false, true}) {
        c.push_back({keep ? "PhotoFilterKeepLuminosity" : "PhotoFilter", "PhotoFilter", 0x1C, 2,
                     [keep] {
                         auto* a = new Adjustment_PhotoFilter;
                         a->params.strength = 70;
                         a->params.filterColor = keep ? 3 : 7;
                         a->params.preserveLuminosity = keep;
                         return a;
                     },
                     [keep] {
                         QJsonObject o;
                         o["strength"] = 70;
                         o["filterColor"] = keep ? 3 : 7;
                         // The object does not set this flag or the colour and relies on its
                         // defaults, a built-in filter and mid grey. The JSON has to spell them
                         // out.
                         o["isFilter"] = true;
                         o["preserve"] = keep;
                         o["color"] = Arr({128, 128, 128});
                         return o;
                     }});
    }
    for (bool keep : {false, true}) {
        c.push_back({keep ? "ColorBalanceKeepLuminosity" : "ColorBalance", "ColorBalance", 0x1C, 2,
                     [keep] {
                         auto* a = new Adjustment_ColorBalance;
                         // The order is shadows, midtones, highlights, then the luminosity flag.
                         // The nine shifts mix signs and sizes, so swapped rows or channels do not
                         // cancel out.
                         a->params = {{-30, 20, 10}, {40, -25, 15}, {20, 35, -40}, keep};
                         return a;
                     },
                     [keep] {
                         QJsonObject o;
                         o["shadows"] = Arr({-30, 20, 10});
                         o["midtones"] = Arr({40, -25, 15});
                         o["highlights"] = Arr({20, 35, -40});
                         o["preserve"] = keep;
                         return o;
                     }});
    }
    for (bool relative : {true, false}) {
        c.push_back({relative ? "SelectiveColorRelative" : "SelectiveColorAbsolute", "SelectiveColor", 0x1C, 2,
                     [relative] {
                         auto* a = new Adjustment_SelectiveColor;
                         a->params.relative = relative;
                         // Four ink amounts per range, cyan first, with both signs in each set.
                         // The two modes share these numbers, so their cases differ in the
                         // relative flag alone.
                         const float r[4] = {0.4f, -0.3f, 0.2f, 0.1f}, y[4] = {-0.5f, 0.25f, 0.6f, -0.2f},
                                     n[4] = {0.1f, 0.0f, -0.15f, 0.3f};
                         std::copy(r, r + 4, a->params.ranges[0]);
                         std::copy(y, y + 4, a->params.ranges[1]);
                         std::copy(n, n + 4, a->params.ranges[7]);
                         return a;
                     },
                     [relative] {
                         QJsonArray ranges;
                         // The reference finds a range by its position, so all nine are written,
                         // and those the object leaves alone go in as zeros.
                         for (int i = 0; i < 9; ++i) {
                             if (i == 0)
                                 ranges.append(Arr({0.4f, -0.3f, 0.2f, 0.1f}));
                             else if (i == 1)
                                 ranges.append(Arr({-0.5f, 0.25f, 0.6f, -0.2f}));
                             else if (i == 7)
                                 ranges.append(Arr({0.1f, 0.0f, -0.15f, 0.3f}));
                             else
                                 ranges.append(Arr({0, 0, 0, 0}));
                         }
                         QJsonObject o;
                         o["ranges"] = ranges;
                         o["relative"] = relative;
                         return o;
                     }});
    }
    // Exposure and gamma stay fixed while the offset is zero, positive or negative. Comparing with
    // 0 exactly is fine, since the value is the literal from this list.
    for (float off : {0.0f, 0.3f, -0.2f}) {
        c.push_back({off == 0 ? "Exposure" : (off > 0 ? "ExposureLift" : "ExposureCrush"), "Exposure", 0x1C, 2,
                     [off] {
                         auto* a = new Adjustment_Exposure;
                         a->params.exposure = 0.8f;
                         a->params.offset = off;
                         a->params.gamma = 1.3f;
                         return a;
                     },
                     [off] {
                         QJsonObject o;
                         o["exposure"] = double(0.8f);
                         o["offset"] = double(off);
                         o["gamma"] = double(1.3f);
                         return o;
                     }});
    }
    c.push_back({"GradientMapSolid", "GradientMapSolid", 0x1C, 2,
                 [] {
                     auto* a = new Adjustment_GradientMapSolid;
                     auto& pts = a->params.gradient.points;
                     // The default gradient has two stops; this keeps them and adds a third.
                     // Position and colour are then set on each stop, and the remaining fields,
                     // such as opacity, keep their defaults.
                     pts.resize(3);
                     pts[0].position = 0.0f;
                     pts[0].color = Zorpa::DataStorage::ColorExchange::FromQColor(QColor(20, 0, 80));
                     pts[1].position = 0.45f;
                     pts[1].color = Zorpa::DataStorage::ColorExchange::FromQColor(QColor(230, 60, 10));
                     pts[2].position = 1.0f;
                     pts[2].color = Zorpa::DataStorage::ColorExchange::FromQColor(QColor(255, 250, 200));
                     a->params.smoothness = 60.0f;
                     return a;
                 },
                 [] {
                     QJsonArray stops;
                     // A stop is its position followed by red, green and blue in the unit range,
                     // so 20 of 255 becomes about 0.078.
                     stops.append(Arr({0.0, 20 / 255.0, 0, 80 / 255.0}));
                     stops.append(Arr({double(0.45f), 230 / 255.0, 60 / 255.0, 10 / 255.0}));
                     stops.append(Arr({1.0, 1.0, 250 / 255.0, 200 / 255.0}));
                     QJsonObject o;
                     o["stops"] = stops;
                     o["smoothness"] = 60;
                     return o;
                 }});
    return c;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OracleCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const OracleCase& c, std::ostream* os) { *os << c.name; }

class AdjustOracleTest : public ::testing::TestWithParam<OracleCase>
{};

// For each sample type the same input goes two ways: through the adjustment in a plane, and
// through the reference as plain numbers. Both results are flat lists with the channels of a pixel
// side by side.
TEST_P(AdjustOracleTest, MatchesTheReferenceAtEveryDepth)
{
    const OracleCase& c = GetParam();
    const int channels = ChannelCount(c.mask);
    for (int type : c.types) {
        SCOPED_TRACE(testing::Message() << c.name << " type " << type);
        const int w = 40, h = 30;
        // Kept apart from the plane, which is overwritten in place, because the reference and the
        // failure message still need the input.
        const std::vector<double> in = TestColours(channels, w * h, type);
        PixelPlane plane = MakePlane(c.mask, type, w, h, in);
        std::unique_ptr<Adjustment> a(c.make());
        RunInPlace(*a, plane);
        const std::vector<double> got = ReadUnit(plane, c.mask);
        bool ok = false;
        const std::vector<double> want =
            Oracle(QString::fromLatin1(c.kind), c.params(), type, c.model, channels, in, ok);
        // A reference that cannot run fails the test instead of skipping it. The assertion also
        // returns here, before want is indexed.
        ASSERT_TRUE(ok) << "the reference (python3 with numpy) did not run";
        // The extra 1e-9 absorbs double rounding when two results are exactly one 8-bit level
        // apart. The finer limit is about 0.00024, close to 16 steps of a 16-bit sample.
        const double tol = type == -1 ? 1.0 / 255.0 + 1e-9 : 1.0 / 4096.0;
        int bad = 0;
        // Stops after five differences per sample type to keep the log short. ADD_FAILURE does not
        // end the test, so the remaining types still run.
        for (size_t i = 0; i < got.size() && bad < 5; ++i) {
            if (std::fabs(got[i] - want[i]) > tol) {
                ++bad;
                // Splits the flat index: with three channels, index 7 is pixel 2, channel 1.
                ADD_FAILURE() << "pixel " << i / size_t(channels) << " channel " << i % size_t(channels) << ": in "
                              << in[i] << " got " << got[i] << " want " << want[i];
            }
        }
    }
}

// The lambda replaces the default numeric suffixes with the case names, so a single case can be
// picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Kinds, AdjustOracleTest, ::testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<OracleCase>& i) { return std::string(i.param.name); });

} // namespace
