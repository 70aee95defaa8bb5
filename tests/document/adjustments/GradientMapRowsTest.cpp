// The eight-lane gradient map rows against the scalar walk: every stored
// sample equal over grey, RGB, CMYK and Lab planes of 8 and 16 bits and
// float, with and without alpha (scaled by the opacity gradient or kept),
// for gradients whose greys fall on stops, before the first and past the
// last, between stops merged for being closer than 0.001, over more than
// eight stops, one stop or none; float planes also hold samples past both
// ends, infinities and NaN.
#include "AdjustTestUtil.h"

#include "datastorage/ColorExchange.h"
#include "datastorage/Simd.h"
#include "document/adjustments/GradientMaps.h"

#include <QColor>

#include <gtest/gtest.h>

#include <limits>
#include <random>

using namespace Zorpa::Document;
using namespace AdjustTest;
using Zorpa::DataStorage::ColorExchange;
using Zorpa::DataStorage::ScopedSimdLevel;

namespace {

constexpr int W = 300, H = 261;

// Pixels of `channels` unit values: every (first, second) pair of 8 bits
// with the rest random, then random samples; on float planes every 97th
// sample is one of the specials.
std::vector<double> Pixels(int channels, int type)
{
    std::mt19937 rng(23);
    const double s = ScaleOf(type);
    const double specials[] = {std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               -0.0,
                               1.5,
                               -0.25,
                               1e30,
                               0.45,
                               0.2};
    std::vector<double> v;
    for (int i = 0; i < W * H; ++i)
        for (int c = 0; c < channels; ++c) {
            double x;
            if (i < 65536 && c < 2)
                x = ((c == 0 ? i : i >> 8) & 255) / 255.0;
            else
                x = double(rng() % uint32_t(s > 1.0 ? s + 1 : 65536)) / (s > 1.0 ? s : 65535.0);
            if (type == -3 && (i * channels + c) % 97 == 0)
                x = specials[size_t(i * channels + c) / 97 % (sizeof(specials) / sizeof(specials[0]))];
            v.push_back(x);
        }
    return v;
}

GradientData::Point Stop(float position, QColor colour, int opacity, bool opacityEnabled = true)
{
    GradientData::Point p;
    p.position = position;
    p.color = ColorExchange::FromQColor(colour);
    p.opacity = opacity;
    p.opacityEnabled = opacityEnabled;
    return p;
}

struct SolidCase
{
    const char* name;
    float smoothness;
    std::vector<GradientData::Point> stops; // empty: the default gradient's
};

std::vector<SolidCase> SolidCases()
{
    std::vector<SolidCase> c;
    c.push_back({"three stops",
                 60.0f,
                 {Stop(0.0f, QColor(20, 0, 80), 100), Stop(0.45f, QColor(230, 60, 10), 40),
                  Stop(1.0f, QColor(255, 250, 200), 90)}});
    c.push_back({"inside 0.2 .. 0.7, no smoothing",
                 0.0f,
                 {Stop(0.7f, QColor(0, 200, 30), 10), Stop(0.2f, QColor(250, 10, 90), 80, false)}});
    // Stops on 8-bit greys, two closer than 0.001 (merged), two at one
    // position, unsorted, more than eight.
    std::vector<GradientData::Point> many;
    const float at[] = {51.0f / 255.0f, 0.05f, 0.5f, 0.5f, 0.3f, 0.3004f, 128.0f / 255.0f, 0.62f, 0.8f, 0.97f, 0.1f};
    for (int i = 0; i < 11; ++i)
        many.push_back(Stop(at[i], QColor((i * 67) % 256, (i * 151 + 30) % 256, (i * 29 + 200) % 256), (i * 37) % 101,
                            i % 3 != 1));
    c.push_back({"eleven stops", 100.0f, many});
    c.push_back({"one stop", 45.0f, {Stop(0.4f, QColor(90, 120, 200), 55)}});
    c.push_back({"default gradient", 100.0f, {}});
    c.push_back(
        {"stops past both ends",
         137.0f,
         {Stop(-0.3f, QColor(255, 0, 0), 0), Stop(0.6f, QColor(0, 0, 255), 100), Stop(1.4f, QColor(0, 255, 0), 50)}});
    return c;
}

struct Model
{
    const char* name;
    uint32_t mask;
};
const Model kModels[] = {{"grey", 0x2u}, {"RGB", 0x1Cu}, {"CMYK", 0x1E0u}, {"Lab", 0xE00u}};

Zorpa::DataStorage::RectList TwoRects()
{
    Zorpa::DataStorage::RectList rects;
    rects.Add(Zorpa::Detail::RectT<int>(0, 0, W, H / 2));
    rects.Add(Zorpa::Detail::RectT<int>(3, H / 2, W - 5, H));
    return rects;
}

// Runs a over the planes of every model, type and alpha choice, with the
// lanes and with SIMD off, and counts the samples that differ.
void ExpectLanesEqualScalar(const Adjustment& a, bool& useAlpha, bool intoAnotherPlane,
                            const Zorpa::DataStorage::RectList& rects)
{
    for (const Model& m : kModels)
        for (int type : {-1, -2, -3})
            for (int alphaCase = 0; alphaCase < 3; ++alphaCase) {
                const uint32_t mask = m.mask | (alphaCase > 0 ? Zorpa::DataStorage::kAlphaMask : 0u);
                useAlpha = alphaCase == 2;
                SCOPED_TRACE(testing::Message() << m.name << " type " << type << " alpha case " << alphaCase);
                const std::vector<double> in = Pixels(ChannelCount(mask), type);
                auto run = [&] {
                    PixelPlane src = MakePlane(mask, type, W, H, in);
                    RenderCache cache;
                    const Zorpa::DataStorage::UpdateRegion region(mask & Zorpa::DataStorage::kColorChannelsMask, rects);
                    if (!intoAnotherPlane) {
                        a.Process(src, src, region, 0, nullptr, cache);
                        return ReadUnit(src, mask);
                    }
                    PixelPlane dst = MakePlane(mask, type, W, H, std::vector<double>(in.size(), 0.5));
                    a.Process(src, dst, region, 0, nullptr, cache);
                    return ReadUnit(dst, mask);
                };
                std::vector<double> scalar;
                {
                    ScopedSimdLevel off(Zorpa::DataStorage::kSimdNone);
                    scalar = run();
                }
                const std::vector<double> lanes = run();
                ASSERT_EQ(lanes.size(), scalar.size());
                if (type != -3) {
                    EXPECT_NE(lanes, in);
                }
                size_t differ = 0, first = 0;
                for (size_t i = 0; i < lanes.size(); ++i)
                    if (!(lanes[i] == scalar[i] || (std::isnan(lanes[i]) && std::isnan(scalar[i]))) && differ++ == 0)
                        first = i;
                const int C = ChannelCount(mask);
                EXPECT_EQ(differ, 0u) << "first at pixel " << first / size_t(C) << " channel " << first % size_t(C)
                                      << ": " << lanes[first] << " against " << scalar[first];
            }
}

TEST(GradientMapRows, SolidLanesStoreTheScalarRulesSamples)
{
    if (Zorpa::DataStorage::DetectSimdLevel() < Zorpa::DataStorage::kSimdAvx2)
        GTEST_FAIL() << "this processor has no AVX2: the rows cannot be compared with the scalar rule";
    for (const SolidCase& c : SolidCases()) {
        SCOPED_TRACE(c.name);
        Adjustment_GradientMapSolid a;
        a.params.smoothness = c.smoothness;
        if (!c.stops.empty())
            a.params.gradient.points = c.stops;
        ExpectLanesEqualScalar(a, a.params.useAlpha, false, TwoRects());
    }
    // Into another plane (whole tiles are then opened for overwrite).
    Adjustment_GradientMapSolid a;
    a.params.smoothness = 60.0f;
    a.params.gradient.points = SolidCases()[0].stops;
    ExpectLanesEqualScalar(a, a.params.useAlpha, true, TwoRects());
}

// The dither draws run on from the seed, one a pixel of the map's bounding
// rectangle in row order: a rectangle starting inside a tile checks each
// row's first draw.
TEST(GradientMapRows, NoiseLanesStoreTheScalarRulesSamples)
{
    if (Zorpa::DataStorage::DetectSimdLevel() < Zorpa::DataStorage::kSimdAvx2)
        GTEST_FAIL() << "this processor has no AVX2: the rows cannot be compared with the scalar rule";
    struct Case
    {
        uint32_t colorModel;
        int32_t seed;
        float roughness;
        bool dithering;
        float min[3], max[3];
    };
    const Case cases[] = {
        {0, 7, 50.0f, true, {0, 0, 0}, {1, 1, 1}},
        {0, 3, 90.0f, false, {0.2f, 0.0f, 0.4f}, {0.9f, 0.6f, 1.0f}},
        {1, 11, 20.0f, true, {0, 0.3f, 0.2f}, {1, 1, 0.9f}},
        {2, -5, 65.0f, true, {0.1f, 0.2f, 0.3f}, {0.8f, 0.9f, 0.7f}},
        // A model past the known ones (from stored settings): the table as
        // generated, zero inks on CMYK.
        {3, 2, 40.0f, false, {0, 0, 0}, {1, 1, 1}},
    };
    Zorpa::DataStorage::RectList inside;
    inside.Add(Zorpa::Detail::RectT<int>(5, 7, W - 9, H - 3));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "colour model " << c.colorModel << " seed " << c.seed
                                        << (c.dithering ? ", dithered" : ""));
        Adjustment_GradientMapNoise a;
        a.params.colorModel = c.colorModel;
        a.params.seed = c.seed;
        a.params.roughness = c.roughness;
        a.params.dithering = c.dithering;
        std::copy(c.min, c.min + 3, a.params.min);
        std::copy(c.max, c.max + 3, a.params.max);
        ExpectLanesEqualScalar(a, a.params.useTransparency, false, c.dithering ? inside : TwoRects());
    }
    Adjustment_GradientMapNoise a;
    a.params.seed = 7;
    a.params.dithering = true;
    ExpectLanesEqualScalar(a, a.params.useTransparency, true, inside);
}

} // namespace
