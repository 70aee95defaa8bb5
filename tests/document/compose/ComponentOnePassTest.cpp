// Color and Luminosity over RGB composite in one walk (MakeComponentOnePass),
// without the float scratch plane. Oracle: the two steps run one after the
// other as separate calls (the first pass into a scratch plane, then the
// component-blend operation channel by channel through ProcessChannels6 and
// the alpha step), which must give the same bytes at every SIMD level the
// tree selects, 8, 16 bits and float, over rectangles that start and end
// inside tiles, rows narrower than a vector step, alphas 0 and full, the
// opacities 0, 1 and between, and a layer shifted off the tile grid.
#include "ComposeTestUtil.h"

#include "datastorage/DataChannel.h"
#include "datastorage/RectList.h"
#include "datastorage/Simd.h"
#include "datastorage/kernels/ComponentBlend.h"
#include "datastorage/kernels/Drivers.h"
#include "document/BlendFunctions.h"
#include "document/LayerCombiner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;
using DataStorage::ProcessingSource;
using DataStorage::ProcessingTarget;
using DataStorage::RectList;
using RectI = Zorpa::Detail::RectT<int>;

namespace {

constexpr int kW = 150, kH = 77;
constexpr uint32_t kRgba = DataStorage::kMaskRGB;

// RGBA samples: colours 0, full or random (floats also outside 0..1);
// alphas from `alphas` when not empty, else 0, full or random.
template <class T>
std::vector<T> Samples(std::mt19937& rng, int w, int h, const std::vector<float>& alphas)
{
    std::vector<T> s(size_t(w) * size_t(h) * 4);
    std::uniform_int_distribution<int> pick(0, 9);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        const bool alpha = i % 4 == 3;
        const int k = pick(rng);
        float f = k == 0 ? 0.0f : k == 1 ? 1.0f : unit(rng);
        if (alpha && !alphas.empty())
            f = alphas[size_t(pick(rng)) % alphas.size()];
        if constexpr (std::is_same<T, float>::value) {
            if (!alpha && k == 2)
                f = f * 3.0f - 1.0f;
            s[i] = f;
        } else {
            s[i] = T(std::lround(f * float(std::numeric_limits<T>::max())));
        }
    }
    return s;
}

template <class T>
std::vector<uint8_t> Bytes(const PixelPlane& p)
{
    const std::vector<T> v = Read<T>(p, kRgba);
    std::vector<uint8_t> out(v.size() * sizeof(T));
    std::memcpy(out.data(), v.data(), out.size());
    return out;
}

// The two steps as separate calls, in place on dst (the backdrop).
void TwoSteps(int mode, PixelPlane& dst, const RectList& rects, const PixelPlane& layer, QPoint off, float opacity)
{
    const int type = dst.GetCommonType();
    const DataStorage::DataChannel* ba = dst.GetChannel(13);
    const DataStorage::DataChannel* la = layer.GetChannel(13);
    PixelPlane shifted(DataStorage::kColorsRGB, type, dst.Size());
    const PixelPlane* onGrid = &layer;
    if (off != QPoint(0, 0)) {
        shifted.CopyRegionAt(rects, layer, 0x1c, off);
        onGrid = &shifted;
    }
    PixelPlane scratch(DataStorage::kColorsRGB, -3, dst.Size());
    ASSERT_TRUE(ComponentTileDriver(mode, ComponentModel::RGB, type, rects, dst, *onGrid, scratch));
    DataStorage::ProcessingPtr op = DataStorage::MakeBlendProcessing(type, type, type, type, type, -3);
    ASSERT_TRUE(op);
    op->SetOpacity(opacity);
    for (int id = 2; id <= 4; ++id) {
        DataStorage::DataChannel* out = dst.GetChannelForWrite(id);
        DataStorage::ProcessChannels6(
            *op, ProcessingTarget(out, rects), ProcessingSource(out, {0, 0}), ProcessingSource(ba, {0, 0}),
            ProcessingSource(layer.GetChannel(id), {off.x(), off.y()}), ProcessingSource(la, {off.x(), off.y()}),
            ProcessingSource(scratch.GetChannel(id)));
    }
    const uint32_t mask = kRgba;
    const BlendPoint aOff(off.x(), off.y());
    CompositeAlpha(dst, rects, &mask, ba, la, &aOff, opacity);
}

struct Case
{
    const char* name;
    std::vector<float> backAlphas, layerAlphas;
    float opacity;
    QPoint offset;
};

template <class T>
void Check(int mode, const Case& c)
{
    std::mt19937 rng(Seed() + uint32_t(mode) * 31u + uint32_t(c.opacity * 1000.0f));
    const PixelPlane back = Make<T>(kRgba, kW, kH, Samples<T>(rng, kW, kH, c.backAlphas));
    const PixelPlane layer = Make<T>(kRgba, kW, kH, Samples<T>(rng, kW, kH, c.layerAlphas));
    RectList rects;
    rects.Add(RectI(3, 0, 70, 13));     // starts and ends inside tiles
    rects.Add(RectI(0, 20, kW, 66));    // whole rows, a partial last tile
    rects.Add(RectI(129, 70, 131, 77)); // narrower than a step
    PixelPlane want(back);
    TwoSteps(mode, want, rects, layer, c.offset, c.opacity);
    const std::vector<uint8_t> expected = Bytes<T>(want);
    for (int level : {int(DataStorage::kSimdNone), int(DataStorage::kSimdSse41), int(DataStorage::kSimdAvx2),
                      int(DataStorage::kSimdAvx512)}) {
        DataStorage::ScopedSimdLevel at(level);
        PixelPlane got(back);
        BlendPool pool;
        CombineByMode(got, rects, kRgba, layer, layer.GetChannel(13), c.offset, c.offset, mode, true, c.opacity, pool,
                      0);
        const std::vector<uint8_t> b = Bytes<T>(got);
        ASSERT_EQ(b.size(), expected.size());
        size_t first = 0;
        while (first < b.size() && b[first] == expected[first])
            ++first;
        EXPECT_EQ(first, b.size()) << c.name << ": mode " << mode << " type " << DataStorage::SampleTraits<T>::kType
                                   << " level " << DataStorage::GetSimdLevel() << " first differing pixel "
                                   << first / (4 * sizeof(T));
    }
}

const Case kCases[] = {
    {"partial alphas", {}, {}, 0.63f, {0, 0}},
    {"opaque, full opacity", {1.0f}, {1.0f}, 1.0f, {0, 0}},
    {"transparent backdrop and layer pixels", {0.0f, 1.0f}, {0.0f, 0.5f}, 1.0f, {0, 0}},
    {"opacity 0", {}, {}, 0.0f, {0, 0}},
    {"layer shifted off the grid", {}, {}, 0.8f, {-5, 7}},
    // Over an opaque backdrop the 8-bit rows take both passes in registers
    // step by step; a backdrop with a few lower alphas mixes those steps
    // with ones that go through the compositing operation in one row.
    {"opaque backdrop, layer alphas per pixel", {1.0f}, {}, 0.7f, {0, 0}},
    {"opaque backdrop, opacity 0.33", {1.0f}, {}, 0.33f, {0, 0}},
    {"backdrop mostly opaque", {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f}, {}, 0.7f, {0, 0}},
    {"opaque backdrop, layer shifted", {1.0f}, {0.25f, 1.0f, 0.75f}, 0.9f, {-5, 7}},
};

TEST(ComponentOnePass, EqualsTheTwoStepsThroughTheScratchPlane)
{
    for (int mode : {53, 54}) {
        for (const Case& c : kCases) {
            Check<uint8_t>(mode, c);
            Check<uint16_t>(mode, c);
            Check<float>(mode, c);
        }
    }
}

// 8-bit layers over an opaque backdrop in volume, against the two steps:
// every pair of gray backdrop and gray layer values (the mixes land on exact
// halves of a sample step at opacity 0.5 with a full layer alpha), and a
// megapixel of random colours, where the last bit of a quotient decides a
// byte about once in 10^5 samples. Layer alphas full or varying.
TEST(ComponentOnePass, EightBitLayersOverAnOpaqueBackdropEqualTheTwoSteps)
{
    struct Picture
    {
        const char* name;
        int side;
        bool gray;
    };
    for (const Picture pic : {Picture{"gray pairs", 256, true}, Picture{"random colours", 1024, false}}) {
        std::mt19937 rng(Seed() + uint32_t(pic.side));
        const int side = pic.side;
        std::vector<uint8_t> back(size_t(side) * size_t(side) * 4), layer[2];
        layer[0].resize(back.size());
        layer[1].resize(back.size());
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const size_t i = (size_t(y) * size_t(side) + size_t(x)) * 4;
                for (int k = 0; k < 3; ++k) {
                    back[i + size_t(k)] = pic.gray ? uint8_t(x) : uint8_t(rng());
                    layer[0][i + size_t(k)] = layer[1][i + size_t(k)] = pic.gray ? uint8_t(y) : uint8_t(rng());
                }
                back[i + 3] = 255;
                layer[0][i + 3] = 255;
                layer[1][i + 3] = pic.gray ? uint8_t(255 - (x / 2) % 97) : uint8_t(rng());
            }
        const PixelPlane backdrop = Make<uint8_t>(kRgba, side, side, back);
        RectList rects;
        rects.Add(RectI(0, 0, side, side));
        for (int mode : {53, 54}) {
            for (int alphas = 0; alphas < 2; ++alphas) {
                const PixelPlane top = Make<uint8_t>(kRgba, side, side, layer[alphas]);
                for (float opacity : {0.5f, 0.7f, 1.0f}) {
                    PixelPlane want(backdrop);
                    TwoSteps(mode, want, rects, top, QPoint(0, 0), opacity);
                    const std::vector<uint8_t> expected = Bytes<uint8_t>(want);
                    for (int level : {int(DataStorage::kSimdAvx2), int(DataStorage::kSimdAvx512)}) {
                        DataStorage::ScopedSimdLevel at(level);
                        PixelPlane got(backdrop);
                        BlendPool pool;
                        CombineByMode(got, rects, kRgba, top, top.GetChannel(13), QPoint(0, 0), QPoint(0, 0), mode,
                                      true, opacity, pool, 0);
                        const std::vector<uint8_t> b = Bytes<uint8_t>(got);
                        size_t first = 0;
                        while (first < b.size() && b[first] == expected[first])
                            ++first;
                        EXPECT_EQ(first, b.size())
                            << pic.name << ": mode " << mode << " layer alphas " << alphas << " opacity " << opacity
                            << " level " << DataStorage::GetSimdLevel() << " first differing pixel " << first / 4;
                    }
                }
            }
        }
    }
}

TEST(ComponentOnePass, OnlyColorAndLuminosityOfKnownTypes)
{
    EXPECT_TRUE(MakeComponentOnePass(53, -1, 1.0f));
    EXPECT_TRUE(MakeComponentOnePass(54, -3, 0.5f));
    EXPECT_FALSE(MakeComponentOnePass(51, -1, 1.0f));
    EXPECT_FALSE(MakeComponentOnePass(53, -7, 1.0f));
}

} // namespace
