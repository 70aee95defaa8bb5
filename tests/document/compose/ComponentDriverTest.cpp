// The first pass of the component modes, driver by driver: the brightness
// ties of Darker and Lighter Color, black in CMYK, the grey thresholds of
// Hue and Saturation (RGB and 8-bit Lab), float samples outside [0, 1], and
// which scratch samples a call writes.
#include "ComposeTestUtil.h"

#include "datastorage/DataChannel.h"
#include "datastorage/RectList.h"
#include "document/BlendFunctions.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;
using DataStorage::RectList;
using RectI = Zorpa::Detail::RectT<int>;

namespace {

// A plane of the given colour ids (no alpha), every pixel `values`.
template <class T>
PixelPlane Flat(uint32_t mask, const std::vector<T>& values, int w = 70, int h = 70)
{
    std::vector<T> s;
    for (int i = 0; i < w * h; ++i)
        s.insert(s.end(), values.begin(), values.end());
    return Make<T>(mask, w, h, s);
}

std::vector<float> At(const PixelPlane& p, uint32_t mask, int x, int y)
{
    const auto all = Read<float>(p, mask);
    const size_t n = size_t(__builtin_popcount(mask));
    const size_t at = (size_t(y) * size_t(p.Width()) + size_t(x)) * n;
    return std::vector<float>(all.begin() + long(at), all.begin() + long(at + n));
}

std::vector<float> Drive(int32_t mode, ComponentModel model, uint32_t mask, const PixelPlane& back,
                         const PixelPlane& layer, int type)
{
    PixelPlane scratch(mask, -3, back.Size());
    EXPECT_TRUE(ComponentTileDriver(mode, model, type, RectList(back.Bounds()), back, layer, scratch));
    return At(scratch, mask, 3, 3);
}

void ExpectNear(const std::vector<float>& got, const std::vector<float>& want, float tol, const char* what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], tol) << what << " channel " << i;
}

TEST(ComponentDriver, EqualBrightnessTakesTheLayer)
{
    // Two RGB colours of equal luma (0.299 r + 0.587 g + 0.114 b).
    const std::vector<float> a = {0.5f, 0.5f, 0.5f};
    const float g = (0.5f - 0.299f * 0.2f - 0.114f * 0.9f) / 0.587f;
    const std::vector<float> b = {0.2f, g, 0.9f};
    const PixelPlane back = Flat<float>(DataStorage::kColorsRGB, a), layer = Flat<float>(DataStorage::kColorsRGB, b);
    ExpectNear(Drive(14, ComponentModel::RGB, 0x1c, back, layer, -3), b, 1e-6f, "darker");
    ExpectNear(Drive(24, ComponentModel::RGB, 0x1c, back, layer, -3), b, 1e-6f, "lighter");
}

TEST(ComponentDriver, FullBlackIsDarkestWhateverTheInks)
{
    // Inks: the backdrop has full black, the layer light inks and no black.
    const PixelPlane back = Flat<uint8_t>(DataStorage::kColorsCMYK, {0, 0, 0, 255});
    const PixelPlane layer = Flat<uint8_t>(DataStorage::kColorsCMYK, {250, 250, 250, 0});
    ExpectNear(Drive(14, ComponentModel::CMYK, 0x1e0, back, layer, -1), {0, 0, 0, 1}, 1e-6f, "darker");
    ExpectNear(Drive(24, ComponentModel::CMYK, 0x1e0, back, layer, -1), {250 / 255.0f, 250 / 255.0f, 250 / 255.0f, 0},
               1e-6f, "lighter");
}

TEST(ComponentDriver, GreyThresholdsOfHueAndSaturation)
{
    // Hue of a grey layer: the backdrop's luma, the layer's (zero) chroma.
    const PixelPlane back = Flat<float>(DataStorage::kColorsRGB, {0.8f, 0.3f, 0.1f});
    const PixelPlane grey = Flat<float>(DataStorage::kColorsRGB, {0.4f, 0.4f, 0.4f});
    const float y = 0.299f * 0.8f + 0.587f * 0.3f + 0.114f * 0.1f;
    ExpectNear(Drive(51, ComponentModel::RGB, 0x1c, back, grey, -3), {y, y, y}, 1e-5f, "hue of grey");
    // Saturation over a grey backdrop gives the backdrop back.
    ExpectNear(Drive(52, ComponentModel::RGB, 0x1c, grey, back, -3), {0.4f, 0.4f, 0.4f}, 1e-5f, "saturation on grey");
    // 8-bit Lab a = b = 128 lies below both thresholds: Hue keeps the
    // layer's a and b, Saturation the backdrop's.
    const PixelPlane labBack = Flat<uint8_t>(DataStorage::kColorsLab, {100, 200, 60});
    const PixelPlane labGrey = Flat<uint8_t>(DataStorage::kColorsLab, {180, 128, 128});
    ExpectNear(Drive(51, ComponentModel::Lab, 0xe00, labBack, labGrey, -1), {100 / 255.0f, 128 / 255.0f, 128 / 255.0f},
               1e-5f, "lab hue of grey");
    ExpectNear(Drive(52, ComponentModel::Lab, 0xe00, labGrey, labBack, -1), {180 / 255.0f, 128 / 255.0f, 128 / 255.0f},
               1e-5f, "lab saturation on grey");
}

TEST(ComponentDriver, FloatSamplesOutsideTheRangeStillWriteUnitValues)
{
    const PixelPlane back = Flat<float>(DataStorage::kColorsRGB, {1.7f, -0.4f, 0.5f});
    const PixelPlane layer = Flat<float>(DataStorage::kColorsRGB, {-2.0f, 3.0f, 0.25f});
    for (int32_t mode : {14, 24, 51, 52, 53, 54}) {
        for (float v : Drive(mode, ComponentModel::RGB, 0x1c, back, layer, -3)) {
            EXPECT_GE(v, 0.0f) << "mode " << mode;
            EXPECT_LE(v, 1.0f) << "mode " << mode;
        }
    }
}

TEST(ComponentDriver, WritesExactlyTheRectangles)
{
    std::mt19937 rng(Seed());
    const PixelPlane back = RandomRgba(rng, 150, 140, {255});
    const PixelPlane layer = RandomRgba(rng, 150, 140, {255});
    PixelPlane scratch(DataStorage::kColorsRGB, -3, back.Size());
    const float mark = 0.123f;
    for (int id = 2; id <= 4; ++id)
        DataStorage::fillRect(*scratch.GetChannelForWrite(id), scratch.Bounds(), &mark);
    // Zero-sized rectangles and an unknown sample type write nothing.
    RectList none;
    none.Add(RectI(10, 10, 10, 50));
    none.Add(RectI(70, 20, 90, 20));
    ComponentTileDriver(53, ComponentModel::RGB, -1, none, back, layer, scratch);
    ComponentTileDriver(53, ComponentModel::RGB, -7, RectList(back.Bounds()), back, layer, scratch);
    for (float v : Read<float>(scratch, DataStorage::kColorsRGB))
        ASSERT_EQ(v, mark);
    // An unaligned rectangle: inside written, outside kept.
    const RectI r(37, 21, 101, 90);
    RectList list;
    list.Add(r);
    ComponentTileDriver(53, ComponentModel::RGB, -1, list, back, layer, scratch);
    const auto s = Read<float>(scratch, DataStorage::kColorsRGB);
    for (int y = 0; y < 140; ++y) {
        for (int x = 0; x < 150; ++x) {
            const bool inside = x >= r.x1 && x < r.x2 && y >= r.y1 && y < r.y2;
            const float v = s[(size_t(y) * 150 + size_t(x)) * 3];
            if (!inside) {
                ASSERT_EQ(v, mark) << x << "," << y;
            }
        }
    }
    EXPECT_NE(s[(size_t(r.y1) * 150 + size_t(r.x1)) * 3], mark);
    EXPECT_NE(s[(size_t(r.y2 - 1) * 150 + size_t(r.x2 - 1)) * 3], mark);
}

TEST(ComponentDriver, ColorAndLuminosityHaveNoLabDriver)
{
    const PixelPlane lab = Flat<uint8_t>(DataStorage::kColorsLab, {100, 200, 60});
    PixelPlane scratch(DataStorage::kColorsLab, -3, lab.Size());
    EXPECT_FALSE(ComponentTileDriver(53, ComponentModel::Lab, -1, RectList(lab.Bounds()), lab, lab, scratch));
    EXPECT_FALSE(ComponentTileDriver(54, ComponentModel::Lab, -1, RectList(lab.Bounds()), lab, lab, scratch));
}

} // namespace
