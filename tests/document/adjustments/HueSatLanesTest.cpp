// The eight-lane Hue/Saturation rows (normal and colorize) against the
// scalar rule: every stored sample equal, over settings that reach each
// branch (the soft edges of a range that adds saturation and a lightness sum
// between -1 and 0, which the lanes hand back to the scalar rule; sums at or
// past -1; hue shifts that wrap; colorize hues over each part of the HSL
// curve; colorize over CMYK too), for RGB and CMYK planes of 8 and 16 bits
// and float (samples past both ends, infinities and NaN among them), over
// whole and partial tiles, in place and into another plane.
#include "AdjustTestUtil.h"
#include "core/MathHelpers.h"

#include "datastorage/Simd.h"
#include "document/adjustments/ColourAdjustments.h"
#include "document/adjustments/HueSatRows.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

using namespace Zorpa::Document;
using Zorpa::kPi;
using namespace AdjustTest;
using Zorpa::DataStorage::ScopedSimdLevel;

namespace {

struct HueCase
{
    const char* name;
    void (*set)(HueSaturationParams&);
};

const HueCase kCases[] = {
    {"master hue, yellows saturation up",
     [](HueSaturationParams& p) {
         p.ranges[0].hue = 0.4f;
         p.ranges[2].saturation = 0.3f;
     }},
    {"master lightness and saturation, range hues",
     [](HueSaturationParams& p) {
         p.ranges[0].lightness = 0.4f;
         p.ranges[0].saturation = -0.5f;
         p.ranges[1].hue = 1.2f;
         p.ranges[4].hue = -2.5f;
     }},
    {"range lightness between -1 and 0",
     [](HueSaturationParams& p) {
         p.ranges[0].lightness = -0.3f;
         p.ranges[1].lightness = -0.5f;
         p.ranges[4].lightness = -0.25f;
         p.ranges[5].saturation = 0.8f;
     }},
    {"lightness sums at -1 and above 0",
     [](HueSaturationParams& p) {
         p.ranges[3].lightness = -1.0f;
         p.ranges[5].lightness = 0.7f;
         p.ranges[6].saturation = -0.6f;
     }},
    {"large hue shifts and saturation that clamps",
     [](HueSaturationParams& p) {
         p.ranges[0].hue = -3.1f;
         p.ranges[0].saturation = 0.9f;
         p.ranges[1].hue = 3.1f;
         p.ranges[6].hue = 2.9f;
         p.ranges[2].saturation = 1.0f;
     }},
    {"moved corners across the wrap",
     [](HueSaturationParams& p) {
         p.ranges[1].pH0 = 2.6f;
         p.ranges[1].pH1 = 2.9f;
         p.ranges[1].pH2 = -2.9f;
         p.ranges[1].pH3 = -2.5f;
         p.ranges[1].saturation = 0.5f;
         p.ranges[1].lightness = 0.2f;
     }},
    // Colorize: hues whose channels take each part of the HSL curve,
    // lightness down, up and kept, and a grey colour.
    {"colorize 30 degrees, darker",
     [](HueSaturationParams& p) {
         p.colorize = true;
         p.hueColorize = 0.3f;
         p.saturationColorize = 0.6f;
         p.lightnessColorize = -0.2f;
     }},
    {"colorize 150 degrees, lighter",
     [](HueSaturationParams& p) {
         p.colorize = true;
         p.hueColorize = 1.5f;
         p.saturationColorize = 0.3f;
         p.lightnessColorize = 0.4f;
     }},
    {"colorize 210 degrees, full saturation",
     [](HueSaturationParams& p) {
         p.colorize = true;
         p.hueColorize = 2.1f;
         p.saturationColorize = 1.0f;
         p.lightnessColorize = 0.0f;
     }},
    {"colorize grey",
     [](HueSaturationParams& p) {
         p.colorize = true;
         p.hueColorize = 0.5f;
         p.saturationColorize = 0.0f;
         p.lightnessColorize = 0.1f;
     }},
};

// Every (r, g) pair of 8 bits with a random third component, then random
// colours, over a plane of w x h; CMYK gets a random black too.
std::vector<double> Colours(int channels, int w, int h, int type)
{
    std::mt19937 rng(7);
    const double s = ScaleOf(type);
    std::vector<double> v;
    for (int i = 0; i < w * h; ++i) {
        const int r = i & 255, g = (i >> 8) & 255;
        double px[4];
        if (i < 65536) {
            px[0] = r / 255.0;
            px[1] = g / 255.0;
            px[2] = double(rng() & 255) / 255.0;
        } else {
            for (double& x : px)
                x = double(rng() % uint32_t(s + 1)) / s;
        }
        px[3] = double(rng() & 255) / 255.0;
        if (type == -3 && i >= 65536) {
            // Float samples anywhere in 0 .. 1 and a little beyond, with
            // the odd infinity and NaN.
            for (double& x : px)
                x = double(rng() % 1200001) / 1e6 - 0.1;
            if (i % 101 == 0)
                px[i % 3] = (i & 1) ? std::nan("") : HUGE_VAL;
        }
        v.insert(v.end(), px, px + channels);
    }
    return v;
}

std::vector<double> Adjusted(const Adjustment& a, uint32_t mask, int type, int w, int h, const std::vector<double>& in,
                             bool inPlace, const Zorpa::DataStorage::RectList& rects)
{
    PixelPlane src = MakePlane(mask, type, w, h, in);
    Zorpa::Document::RenderCache cache;
    const Zorpa::DataStorage::UpdateRegion region(mask, rects);
    if (inPlace) {
        a.Process(src, src, region, 0, nullptr, cache);
        return ReadUnit(src, mask);
    }
    PixelPlane dst = MakePlane(mask, type, w, h, std::vector<double>(in.size(), 0.5));
    a.Process(src, dst, region, 0, nullptr, cache);
    return ReadUnit(dst, mask);
}

TEST(HueSatLanes, StoreTheScalarRulesSamples)
{
    if (Zorpa::DataStorage::DetectSimdLevel() < Zorpa::DataStorage::kSimdAvx2)
        GTEST_FAIL() << "this processor has no AVX2: the lanes cannot be compared with the scalar rule";
    struct Format
    {
        uint32_t mask;
        int type;
        int w, h;
    };
    // 8-bit RGB covers every (r, g) pair; the odd sizes end rows inside a
    // group of eight and tiles inside the plane.
    const Format formats[] = {{0x1Cu, -1, 300, 260}, {0x1E0u, -1, 131, 67}, {0x1Cu, -2, 131, 67},
                              {0x1E0u, -2, 131, 67}, {0x1Cu, -3, 300, 260}, {0x1E0u, -3, 131, 67}};
    for (const HueCase& c : kCases) {
        Adjustment_HueSaturation a;
        c.set(a.params);
        for (const Format& f : formats) {
            const std::vector<double> in = Colours(ChannelCount(f.mask), f.w, f.h, f.type);
            for (bool inPlace : {true, false}) {
                Zorpa::DataStorage::RectList rects;
                rects.Add(Zorpa::Detail::RectT<int>(0, 0, f.w, f.h / 2));
                rects.Add(Zorpa::Detail::RectT<int>(3, f.h / 2, f.w - 5, f.h));
                std::vector<double> scalar;
                {
                    ScopedSimdLevel off(Zorpa::DataStorage::kSimdNone);
                    scalar = Adjusted(a, f.mask, f.type, f.w, f.h, in, inPlace, rects);
                }
                const std::vector<double> lanes = Adjusted(a, f.mask, f.type, f.w, f.h, in, inPlace, rects);
                ASSERT_EQ(lanes.size(), scalar.size());
                size_t differ = 0, first = 0;
                for (size_t i = 0; i < lanes.size(); ++i)
                    // (NaN samples outside the rectangles stay as they are.)
                    if (lanes[i] != scalar[i] && !(std::isnan(lanes[i]) && std::isnan(scalar[i])) && differ++ == 0)
                        first = i;
                EXPECT_EQ(differ, 0u) << c.name << ", mask " << f.mask << ", type " << f.type
                                      << (inPlace ? ", in place" : ", into another plane") << ": first at sample "
                                      << first << " (" << (differ ? lanes[first] : 0.0) << " against "
                                      << (differ ? scalar[first] : 0.0) << ")";
                // The settings change the picture (the comparison is not
                // one of untouched samples).
                EXPECT_NE(scalar, in) << c.name;
            }
        }
    }
}

} // namespace

// 8-bit Lab over a large region works out what the normal mode does to each
// (a, b) pair once; the same plane adjusted in pieces too small for that
// (pixel by pixel) must come out the same. Every pair is on the plane, with
// random lightness.
TEST(HueSatLab8, PairTableStoresThePixelRulesSamples)
{
    const int w = 520, h = 512; // one region of at least 4 x 65536 pixels
    std::mt19937 rng(3);
    std::vector<double> in;
    for (int i = 0; i < w * h; ++i) {
        const int a = i < 65536 ? (i & 255) : int(rng() & 255), b = i < 65536 ? (i >> 8) : int(rng() & 255);
        in.push_back(double(rng() & 255) / 255.0);
        in.push_back(a / 255.0);
        in.push_back(b / 255.0);
    }
    Zorpa::DataStorage::RectList whole, pieces;
    whole.Add(Zorpa::Detail::RectT<int>(0, 0, w, h));
    for (int y = 0; y < h; y += 128)
        pieces.Add(Zorpa::Detail::RectT<int>(0, y, w, y + 128));
    for (const HueCase& c : kCases) {
        Adjustment_HueSaturation a;
        c.set(a.params);
        if (a.params.colorize)
            continue;
        for (bool inPlace : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (inPlace ? ", in place" : ", into another plane"));
            std::vector<double> want = in;
            {
                PixelPlane p = MakePlane(Zorpa::DataStorage::kColorsLab, -1, w, h, in);
                for (const auto& r : pieces) {
                    Zorpa::Document::RenderCache cache;
                    a.Process(p, p, Zorpa::DataStorage::UpdateRegion(0xE00u, Zorpa::DataStorage::RectList(r)), 0,
                              nullptr, cache);
                }
                want = ReadUnit(p, 0xE00u);
            }
            const std::vector<double> got = Adjusted(a, 0xE00u, -1, w, h, in, inPlace, whole);
            ASSERT_EQ(got.size(), want.size());
            size_t differ = 0, first = 0;
            for (size_t i = 0; i < got.size(); ++i)
                if (got[i] != want[i] && differ++ == 0)
                    first = i;
            EXPECT_EQ(differ, 0u) << "first at pixel " << first / 3 << " channel " << first % 3 << ": "
                                  << std::lround(got[first] * 255) << " against " << std::lround(want[first] * 255);
            EXPECT_NE(want, in);
        }
    }
}

// 16-bit Lab keeps the chroma part's results by the (a, b) pair on each
// thread; the same plane without the kept results must come out the same.
// Runs of repeated pairs (kept results used), pairs that differ in one bit
// of a or b, random pairs, greys and the extremes; a second adjustment with
// other settings on the same threads must not take the first one's results.
TEST(HueSatLab16, KeptPairsStoreThePixelRulesSamples)
{
    const int w = 300, h = 257;
    std::mt19937 rng(8);
    std::vector<double> in;
    for (int i = 0; i < w * h; ++i) {
        uint32_t a, b;
        if (i < 20000) { // runs of eight pixels sharing a pair
            std::mt19937 run(uint32_t(i / 8));
            a = run() & 0xFFFF, b = run() & 0xFFFF;
        } else if (i < 30000) { // neighbours one bit apart
            a = 30000 + ((i >> 1) & 7), b = 41000 ^ uint32_t(i & 1);
        } else if (i < 30016) {
            const uint32_t ends[] = {0, 1, 32767, 32768, 32769, 65534, 65535, 0};
            a = ends[i & 7], b = ends[(i >> 3) & 7];
        } else {
            a = rng() & 0xFFFF, b = rng() & 0xFFFF;
        }
        in.push_back(double(rng() & 0xFFFF) / 65535.0);
        in.push_back(a / 65535.0);
        in.push_back(b / 65535.0);
    }
    Zorpa::DataStorage::RectList rects;
    rects.Add(Zorpa::Detail::RectT<int>(0, 0, w, h));
    for (const HueCase& c : kCases) {
        Adjustment_HueSaturation a;
        c.set(a.params);
        if (a.params.colorize)
            continue;
        for (bool inPlace : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (inPlace ? ", in place" : ", into another plane"));
            const bool was = Zorpa::Document::AdjustDetail::KeepLabPairsForTesting(false);
            const std::vector<double> want = Adjusted(a, 0xE00u, -2, w, h, in, inPlace, rects);
            Zorpa::Document::AdjustDetail::KeepLabPairsForTesting(was);
            const std::vector<double> got = Adjusted(a, 0xE00u, -2, w, h, in, inPlace, rects);
            ASSERT_EQ(got.size(), want.size());
            size_t differ = 0, first = 0;
            for (size_t i = 0; i < got.size(); ++i)
                if (got[i] != want[i] && differ++ == 0)
                    first = i;
            EXPECT_EQ(differ, 0u) << "first at pixel " << first / 3 << " channel " << first % 3 << ": "
                                  << std::lround(got[first] * 65535) << " against " << std::lround(want[first] * 65535);
            EXPECT_NE(want, in);
        }
    }
}

// 8-bit RGB and CMYK rows keep each run's results by the pixel's samples on
// each thread: a picture of few colours in runs (groups of sixteen found
// whole, groups with one new pixel, black), adjusted with each setting in
// turn on the same threads, against the scalar rule.
TEST(HueSatLanes, KeptResultsStoreTheScalarRulesSamples)
{
    if (Zorpa::DataStorage::DetectSimdLevel() < Zorpa::DataStorage::kSimdAvx2)
        GTEST_FAIL() << "this processor has no AVX2: the lanes cannot be compared with the scalar rule";
    const int w = 300, h = 200;
    std::mt19937 rng(12);
    std::vector<std::array<int, 4>> palette(40);
    for (auto& c : palette)
        c = {int(rng() & 255), int(rng() & 255), int(rng() & 255), int(rng() & 255)};
    palette[0] = {0, 0, 0, 0};
    palette[1] = {255, 255, 255, 255};
    Zorpa::DataStorage::RectList rects;
    rects.Add(Zorpa::Detail::RectT<int>(0, 0, w, h));
    for (uint32_t mask : {Zorpa::DataStorage::kColorsRGB, Zorpa::DataStorage::kColorsCMYK}) {
        const int channels = ChannelCount(mask);
        std::vector<double> in;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::array<int, 4> c = palette[size_t((x / 7 + y / 5) % 40)];
                if ((x * 31 + y * 17) % 211 == 0)
                    c[size_t(x % 3)] ^= 1; // now and then a pixel one level off
                for (int k = 0; k < channels; ++k)
                    in.push_back(c[size_t(k)] / 255.0);
            }
        for (const HueCase& c : kCases) {
            Adjustment_HueSaturation a;
            c.set(a.params);
            if (a.params.colorize)
                continue;
            for (bool inPlace : {true, false}) {
                SCOPED_TRACE(testing::Message() << c.name << " mask " << mask << (inPlace ? ", in place" : ""));
                std::vector<double> scalar;
                {
                    Zorpa::DataStorage::ScopedSimdLevel off(Zorpa::DataStorage::kSimdNone);
                    scalar = Adjusted(a, mask, -1, w, h, in, inPlace, rects);
                }
                const std::vector<double> lanes = Adjusted(a, mask, -1, w, h, in, inPlace, rects);
                ASSERT_EQ(lanes.size(), scalar.size());
                size_t differ = 0, first = 0;
                for (size_t i = 0; i < lanes.size(); ++i)
                    if (lanes[i] != scalar[i] && differ++ == 0)
                        first = i;
                EXPECT_EQ(differ, 0u) << "first at pixel " << first / size_t(channels) << " channel "
                                      << first % size_t(channels) << ": " << std::lround(lanes[first] * 255)
                                      << " against " << std::lround(scalar[first] * 255);
                EXPECT_NE(scalar, in);
            }
        }
    }
}

// The hue angle's estimate that Lab decides the ranges' weights by, against
// the library's atan2: within 1e-7 all round (the decision's margin is 1e-5),
// the axes and the signs of zero as atan2 takes them.
TEST(HueSatLabAngles, EstimateIsWithinItsBoundOfAtan2)
{
    using Zorpa::Document::AdjustDetail::LabHueAngleEstimate;
    double worst = 0.0;
    std::mt19937 rng(21);
    for (int i = 0; i < 400000; ++i) {
        const double t = -3.2 + 6.4 * double(i) / 400000.0, r = 1e-6 + double(rng() % 1000) / 1000.0;
        const double y = r * std::sin(t), x = r * std::cos(t);
        worst = std::max(worst, std::fabs(LabHueAngleEstimate(y, x) - std::atan2(y, x)));
    }
    EXPECT_LT(worst, 1e-7);
    const double axes[][2] = {{0.0, 1.0}, {0.0, -1.0}, {1.0, 0.0}, {-1.0, 0.0}, {0.3, 0.3}, {-0.3, -0.3}, {-0.0, -1.0}};
    for (const auto& p : axes)
        EXPECT_NEAR(LabHueAngleEstimate(p[0], p[1]), std::atan2(p[0], p[1]), 1e-7) << p[0] << ", " << p[1];
}

// The 16-bit Lab rows find the rule's float angle from their own atan2 in
// double lanes where the value 1e-12 either side rounds to one float: that
// atan2 must be far nearer the library's than 1e-12 all round (octants,
// axes, the steps of its table, tiny and 16-bit offsets from grey).
TEST(HueSatLabAngles, LanesAtan2IsNearTheLibrarys)
{
    if (Zorpa::DataStorage::DetectSimdLevel() < Zorpa::DataStorage::kSimdAvx2)
        GTEST_FAIL() << "this processor has no AVX2: the lanes cannot be compared with the library";
    std::vector<double> y, x;
    std::mt19937 rng(24);
    for (int i = 0; i < 200000; ++i) {
        const double t = -3.3 + 6.6 * double(i) / 200000.0, r = double(1 + rng() % 1000) / 2000.0;
        y.push_back(r * std::sin(t));
        x.push_back(r * std::cos(t));
    }
    for (int j = 0; j <= 16; ++j) // each step of the table, and either side of its half-way points
        for (double d : {0.0, 1e-12, -1e-12, 1.0 / 32.0, -1.0 / 32.0})
            for (double sx : {1.0, -1.0})
                for (bool steep : {false, true}) {
                    const double t = std::min(1.0, std::max(0.0, j / 16.0 + d));
                    y.push_back(steep ? 0.3 : 0.3 * t);
                    x.push_back(sx * (steep ? 0.3 * t : 0.3));
                }
    for (int a : {0, 1, 32767, 32768, 65534, 65535})
        for (int b : {0, 1, 32767, 32768, 65534, 65535}) {
            y.push_back(double(float(b) / 65535.0f - 0.5f));
            x.push_back(double(float(a) / 65535.0f - 0.5f));
        }
    while (y.size() % 4)
        y.push_back(0.1), x.push_back(0.2);
    std::vector<double> got(y.size());
    Zorpa::Document::AdjustDetail::LabAtan2Avx2ForTesting(y.data(), x.data(), got.data(), int(y.size()));
    double worst = 0.0;
    for (size_t i = 0; i < y.size(); ++i)
        worst = std::max(worst, std::fabs(got[i] - std::atan2(y[i], x[i])));
    EXPECT_LT(worst, 1e-14);
}

// Lab pixels whose ranges' weights come from the angle's estimate (a cell of
// the angle clear of every corner) against the rule's own atan2 and weights
// for every pixel: a and b at each corner of every range with shifts, on
// both sides of it at 1e-7 .. 1e-4 radians and at three distances from grey,
// at the wrap of the angle, grey itself, random pairs near grey and all
// over; 8-bit (every pair, through the pair table), 16-bit (pixel by pixel,
// and through the kept pairs with the eight-lane rows at each SIMD level),
// and float (with infinities among the pairs).
TEST(HueSatLabAngles, EstimatedWeightsStoreTheRulesSamples)
{
    const double offsets[] = {-1e-4, -2e-5, -1.1e-5, -9e-6, -1e-6, -1e-7, 0.0, 1e-7, 1e-6, 9e-6, 1.1e-5, 2e-5, 1e-4};
    for (const HueCase& c : kCases) {
        Adjustment_HueSaturation a;
        c.set(a.params);
        if (a.params.colorize)
            continue;
        // Angles of the rule (atan2 less pi / 4, wrapped into 0 .. 2 pi) at
        // the corners, as atan2 angles.
        std::vector<double> angles = {kPi / 4.0, kPi / 4.0 - 2.0 * kPi};
        for (int k = 1; k <= 6; ++k) {
            const HueRange& r = a.params.ranges[size_t(k)];
            for (float corner : {r.pH0, r.pH1, r.pH2, r.pH3})
                angles.push_back(double(corner) + kPi + kPi / 4.0);
        }
        std::vector<std::array<double, 2>> pairs;
        for (double angle : angles)
            for (double off : offsets)
                for (double rho : {0.02, 0.2, 0.49})
                    pairs.push_back({0.5 + rho * std::cos(angle + off), 0.5 + rho * std::sin(angle + off)});
        pairs.push_back({0.5, 0.5});
        std::mt19937 rng(23);
        while (pairs.size() < 20000) // near grey: the chroma's small-value branches
            pairs.push_back(
                {0.5 + double(int(rng() % 2001) - 1000) / 5e4, 0.5 + double(int(rng() % 2001) - 1000) / 5e4});
        while (pairs.size() < 40000)
            pairs.push_back({double(rng() % 100001) / 1e5, double(rng() % 100001) / 1e5});
        for (int type : {-1, -2, -3}) {
            const int w = type == -1 ? 520 : 250, h = type == -1 ? 512 : 160;
            std::vector<double> in;
            for (int i = 0; i < w * h; ++i) {
                std::array<double, 2> ab = pairs[size_t(i) % pairs.size()];
                if (type == -1 && i < 65536)
                    ab = {double(i & 255) / 255.0, double(i >> 8) / 255.0};
                if (type == -3 && i % 997 == 5)
                    ab[size_t(i & 1)] = (i & 2) ? HUGE_VAL : -HUGE_VAL;
                in.push_back(double(rng() % 1001) / 1000.0);
                in.insert(in.end(), ab.begin(), ab.end());
            }
            Zorpa::DataStorage::RectList rects;
            rects.Add(Zorpa::Detail::RectT<int>(0, 0, w, h));
            SCOPED_TRACE(testing::Message() << c.name << ", type " << type);
            using namespace Zorpa::Document::AdjustDetail;
            const bool kept = KeepLabPairsForTesting(false);
            const bool was = EstimateLabAnglesForTesting(false);
            const std::vector<double> want = Adjusted(a, 0xE00u, type, w, h, in, true, rects);
            EXPECT_NE(want, in);
            EstimateLabAnglesForTesting(true);
            for (bool keep : {false, true})
                for (int level : {int(Zorpa::DataStorage::kSimdNone), Zorpa::DataStorage::DetectSimdLevel()}) {
                    if (keep && type != -2)
                        continue;
                    SCOPED_TRACE(testing::Message()
                                 << (keep ? "kept pairs" : "pixel by pixel") << ", SIMD level " << level);
                    ScopedSimdLevel at(level);
                    KeepLabPairsForTesting(keep);
                    for (bool inPlace : {true, false}) {
                        const std::vector<double> got = Adjusted(a, 0xE00u, type, w, h, in, inPlace, rects);
                        ASSERT_EQ(got.size(), want.size());
                        size_t differ = 0, first = 0;
                        for (size_t i = 0; i < got.size(); ++i)
                            if (!(got[i] == want[i] || (std::isnan(got[i]) && std::isnan(want[i]))) && differ++ == 0)
                                first = i;
                        EXPECT_EQ(differ, 0u)
                            << "first at pixel " << first / 3 << " channel " << first % 3 << ": " << got[first]
                            << " against " << want[first] << " (in " << in[first - first % 3 + 1] << ", "
                            << in[first - first % 3 + 2] << ")" << (inPlace ? ", in place" : ", into another plane");
                    }
                }
            EstimateLabAnglesForTesting(was);
            KeepLabPairsForTesting(kept);
        }
    }
}
