// The colour balance and the photo filter on 8- and 16-bit planes take
// faster roads than the pixel-by-pixel rule (the balance through a table per
// channel, the filter through tables of the decoded samples and eight-pixel
// rows): each must store the rule's very samples. Planes hold every 8-bit
// value on each channel (and every 16-bit value once per channel), two
// rectangles leave a border and a strip untouched, in place and into
// another plane whose untouched samples must stay as they were.
#include "AdjustTestUtil.h"

#include "datastorage/Simd.h"
#include "document/adjustments/ColourAdjustments.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace Zorpa::Document;
using namespace AdjustTest;
using Zorpa::DataStorage::RectList;

namespace {

// w x h pixels: the first rows walk every sample of the scale on each
// channel (the channels shifted against each other), the rest are random.
std::vector<double> Samples(int channels, int w, int h, int type)
{
    const int top = type == -1 ? 255 : 65535;
    std::mt19937 rng(5);
    std::vector<double> v;
    for (int i = 0; i < w * h; ++i)
        for (int c = 0; c < channels; ++c) {
            const int x = i <= top ? (i * (2 * c + 1) + c * 77) % (top + 1) : int(rng() % unsigned(top + 1));
            v.push_back(double(x) / top);
        }
    return v;
}

using Run = std::function<void(const PixelPlane&, PixelPlane&, const RectList&)>;

// The fast road against the rule over the same plane and rectangles.
void ExpectSameSamples(uint32_t mask, int type, const Run& fast, const Run& rule)
{
    const int w = type == -1 ? 131 : 259, h = type == -1 ? 67 : 261;
    RectList rects;
    rects.Add(Zorpa::Detail::RectT<int>(0, 0, w, h / 2));
    rects.Add(Zorpa::Detail::RectT<int>(3, h / 2, w - 5, h - 1));
    const std::vector<double> in = Samples(ChannelCount(mask), w, h, type);
    for (bool inPlace : {true, false}) {
        SCOPED_TRACE(inPlace ? "in place" : "into another plane");
        auto go = [&](const Run& how) {
            PixelPlane src = MakePlane(mask, type, w, h, in);
            if (inPlace) {
                how(src, src, rects);
                return ReadUnit(src, mask);
            }
            PixelPlane dst = MakePlane(mask, type, w, h, std::vector<double>(in.size(), 0.25));
            how(src, dst, rects);
            return ReadUnit(dst, mask);
        };
        const std::vector<double> want = go(rule), got = go(fast);
        ASSERT_EQ(got.size(), want.size());
        size_t differ = 0, first = 0;
        for (size_t i = 0; i < got.size(); ++i)
            if (got[i] != want[i] && differ++ == 0)
                first = i;
        const double s = ScaleOf(type);
        EXPECT_EQ(differ, 0u) << "first at pixel " << first / size_t(ChannelCount(mask)) << " channel "
                              << first % size_t(ChannelCount(mask)) << ": " << std::lround(got[first] * s)
                              << " against " << std::lround(want[first] * s);
        EXPECT_NE(want, in);
    }
}

TEST(ColourBalanceTables, StoreThePerPixelRulesSamples)
{
    const ColorBalanceParams cases[] = {
        {{-30, 20, 10}, {40, -25, 15}, {20, 35, -40}, false},
        {{-30, 20, 10}, {40, -25, 15}, {20, 35, -40}, true},
        {{100, -100, 0}, {-100, 100, 60}, {-100, 0, 100}, false}, // black points above white points
        {{0, 0, 0}, {0, 0, 0}, {0, 7, 0}, true},
    };
    for (uint32_t mask : {Zorpa::DataStorage::kColorsRGB, Zorpa::DataStorage::kColorsCMYK})
        for (int type : {-1, -2})
            for (const ColorBalanceParams& p : cases) {
                SCOPED_TRACE(testing::Message() << "mask " << mask << " type " << type << " preserve "
                                                << p.preserveLuminosity << " midtones " << p.midtones[0]);
                ExpectSameSamples(
                    mask, type,
                    [&p](const PixelPlane& s, PixelPlane& d, const RectList& r) {
                        ProcessColorBalance(s, d, p, r, nullptr);
                    },
                    [&p](const PixelPlane& s, PixelPlane& d, const RectList& r) {
                        AdjustDetail::ColorBalancePerPixel(s, d, p, r);
                    });
            }
}

TEST(PhotoFilterRows, StoreThePerPixelRulesSamples)
{
    if (Zorpa::DataStorage::DetectSimdLevel() < Zorpa::DataStorage::kSimdAvx2)
        GTEST_FAIL() << "this processor has no AVX2: the rows cannot be compared with the rule";
    struct Case
    {
        int strength;
        int filter; // -1: the colour
        QColor colour;
    };
    const Case cases[] = {
        {70, 7, {}},   {100, 3, {}}, {25, 16, {}}, {100, -1, QColor(250, 10, 30)}, {1, -1, QColor(0, 0, 0)},
        {150, 12, {}}, // a strength past 100 from a file: factors below 0
    };
    for (uint32_t mask : {Zorpa::DataStorage::kColorsRGB, Zorpa::DataStorage::kColorsCMYK})
        for (int type : {-1, -2})
            for (bool preserve : {false, true})
                for (const Case& c : cases)
                    for (bool simd : {true, false}) {
                        // CMYK without luminosity is filtered through the
                        // working profile's RGB: the RGB rows above.
                        if (mask == Zorpa::DataStorage::kColorsCMYK && !preserve)
                            continue;
                        SCOPED_TRACE(testing::Message()
                                     << "mask " << mask << " type " << type << " preserve " << preserve << " strength "
                                     << c.strength << " filter " << c.filter << (simd ? "" : ", no SIMD"));
                        PhotoFilterParams p;
                        p.strength = c.strength;
                        p.isFilter = c.filter >= 0;
                        p.filterColor = c.filter;
                        if (c.filter < 0)
                            p.color = c.colour;
                        p.preserveLuminosity = preserve;
                        ExpectSameSamples(
                            mask, type,
                            [&](const PixelPlane& s, PixelPlane& d, const RectList& r) {
                                Zorpa::DataStorage::ScopedSimdLevel level(simd ? Zorpa::DataStorage::kSimdAvx2
                                                                               : Zorpa::DataStorage::kSimdNone);
                                ProcessPhotoFilter(s, d, p, r, nullptr);
                            },
                            [&p](const PixelPlane& s, PixelPlane& d, const RectList& r) {
                                AdjustDetail::PhotoFilterPerPixel(s, d, p, r);
                            });
                    }
}

} // namespace
