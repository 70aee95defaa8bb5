// The interleaved 8-bit blur against the channel blur of the same image
// (blurPyramidToPlane, within one level), colour divided by alpha saturated,
// rectangles, unflagged channels, sigma zero, single axes and cancel.
#include "datastorage/BlurInterleaved.h"

#include "PlaneTestUtil.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"

#include <gtest/gtest.h>

#include <random>

using namespace Zorpa::DataStorage;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

// An interleaved image with smooth areas, edges and noise in every channel.
std::vector<uint8_t> TestImage(int w, int h, int channels, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<uint8_t> v(size_t(w) * h * channels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) {
                int value = (x * (c + 3) + y * 2) % 256;
                if ((x / 37 + y / 23 + c) % 3 == 0)
                    value = int(rng() % 256);
                if (x > w / 2 && y > h / 3)
                    value = 40 * (c + 1);
                v[(size_t(y) * w + x) * channels + c] = uint8_t(value);
            }
    return v;
}

// The same pixels as a plane of the given ids.
PixelPlane ToPlane(const std::vector<uint8_t>& img, int w, int h, const std::vector<int>& ids)
{
    uint32_t mask = 0;
    for (int id : ids)
        mask |= 1u << id;
    PixelPlane plane(mask, kChannelU8, QSize(w, h));
    const int n = int(ids.size());
    for (int c = 0; c < n; ++c) {
        std::vector<uint8_t> ch(size_t(w) * h);
        for (size_t i = 0; i < ch.size(); ++i)
            ch[i] = img[i * size_t(n) + size_t(c)];
        PlaneTest::WriteAll(*plane.GetChannelForWrite(ids[size_t(c)]), ch);
    }
    return plane;
}

int MaxDifference(const std::vector<uint8_t>& interleaved, const PixelPlane& plane, const std::vector<int>& ids,
                  const Rect& r)
{
    const int w = plane.Width(), n = int(ids.size());
    int m = 0;
    for (int c = 0; c < n; ++c) {
        const std::vector<uint8_t> ch = PlaneTest::ReadAll<uint8_t>(*plane.GetChannel(ids[size_t(c)]));
        for (int y = r.y1; y < r.y2; ++y)
            for (int x = r.x1; x < r.x2; ++x)
                m = std::max(m, std::abs(int(interleaved[(size_t(y) * w + x) * n + c]) - int(ch[size_t(y) * w + x])));
    }
    return m;
}

struct Blur
{
    int w, h, channels;
    BlurWorkspace<uint8_t> ws;
    Blur(int w_, int h_, int n) : w(w_), h(h_), channels(n), ws(std::max(w_, h_)) {}
    void run(const uint8_t* src, uint8_t* dst, const std::vector<uint8_t>& mask, float sx, float sy, const Rect& r,
             int alpha, ProgressData* progress = nullptr)
    {
        const float sigma[2] = {sx, sy};
        gaussBlurInterleaved(src, w, dst, w, channels, mask.data(), nullptr, ws, sigma, r, QSize(w, h), progress,
                             alpha);
    }
};

} // namespace

TEST(GaussBlurInterleaved, MatchesTheChannelBlurWithinOneLevel)
{
    struct Case
    {
        const char* name;
        std::vector<int> ids;
        int alpha;
        float sx, sy;
        Rect rect;
    };
    const Case cases[] = {
        {"grey, sigma 1.5", {kChannelGray}, -1, 1.5f, 1.5f, Rect(0, 0, 197, 133)},
        {"RGB, unequal sigmas", {kChannelRed, kChannelGreen, kChannelBlue}, -1, 4.0f, 0.7f, Rect(0, 0, 197, 133)},
        {"RGBA premultiplied",
         {kChannelRed, kChannelGreen, kChannelBlue, kChannelAlpha},
         3,
         3.0f,
         3.0f,
         Rect(0, 0, 197, 133)},
        {"RGB, inner rectangle", {kChannelRed, kChannelGreen, kChannelBlue}, -1, 6.0f, 6.0f, Rect(70, 40, 150, 101)},
    };
    const int w = 197, h = 133;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = int(c.ids.size());
        const std::vector<uint8_t> img = TestImage(w, h, n, 11);
        // A flagged channel is written inside the rectangle only.
        std::vector<uint8_t> out(img.size(), 0xEE);
        Blur blur(w, h, n);
        blur.run(img.data(), out.data(), std::vector<uint8_t>(size_t(n), 1), c.sx, c.sy, c.rect, c.alpha);

        const PixelPlane src = ToPlane(img, w, h, c.ids);
        PixelPlane ref(src);
        const float sigma[2] = {c.sx, c.sy};
        ASSERT_TRUE(blurPyramidToPlane<uint8_t>(DataPyramid(src), ref, sigma, c.rect, src.GetChannelMask(),
                                                src.Bounds(), nullptr, false, c.alpha >= 0));
        EXPECT_LE(MaxDifference(out, ref, c.ids, c.rect), 1);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (!c.rect.Contains(x, y)) {
                    for (int k = 0; k < n; ++k)
                        ASSERT_EQ(out[(size_t(y) * w + x) * n + k], 0xEE);
                }
    }
}

TEST(GaussBlurInterleaved, SigmaZeroCopiesOrLeavesAlone)
{
    const int w = 70, h = 50;
    const std::vector<uint8_t> img = TestImage(w, h, 3, 2);
    std::vector<uint8_t> out(img.size(), 0xAB);
    Blur blur(w, h, 3);
    // A copy covers the whole image, whatever the rectangle.
    blur.run(img.data(), out.data(), {1, 1, 1}, 0.0f, 0.0f, Rect(10, 10, 20, 20), -1);
    EXPECT_EQ(out, img);
    std::vector<uint8_t> same = img;
    blur.run(same.data(), same.data(), {1, 1, 1}, 0.0f, 0.0f, Rect(0, 0, w, h), -1);
    EXPECT_EQ(same, img);
}

TEST(GaussBlurInterleaved, HorizontalOnlyKeepsColumnsOfConstantRowsExact)
{
    // Rows are constant; a horizontal blur changes nothing, a vertical one would.
    const int w = 90, h = 70;
    std::vector<uint8_t> img(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img[size_t(y) * w + x] = uint8_t(y * 3);
    std::vector<uint8_t> out = img;
    Blur blur(w, h, 1);
    blur.run(out.data(), out.data(), {1}, 5.0f, 0.0f, Rect(0, 0, w, h), -1);
    EXPECT_EQ(out, img);
    blur.run(out.data(), out.data(), {1}, 0.0f, 5.0f, Rect(0, 0, w, h), -1);
    EXPECT_NE(out, img);
}

TEST(GaussBlurInterleaved, UniformStaysUniformAndUnflaggedChannelsStay)
{
    const int w = 100, h = 81;
    std::vector<uint8_t> img(size_t(w) * h * 2);
    for (size_t i = 0; i < img.size(); i += 2) {
        img[i] = 77;                 // uniform, flagged
        img[i + 1] = uint8_t(i * 7); // detail, unflagged
    }
    std::vector<uint8_t> out = img;
    Blur blur(w, h, 2);
    blur.run(out.data(), out.data(), {1, 0}, 8.0f, 8.0f, Rect(-20, -20, 300, 300), -1);
    EXPECT_EQ(out, img);
}

TEST(GaussBlurInterleaved, RectangleOutsideChangesNothing)
{
    const int w = 64, h = 64;
    const std::vector<uint8_t> img = TestImage(w, h, 1, 5);
    std::vector<uint8_t> out = img;
    Blur blur(w, h, 1);
    blur.run(out.data(), out.data(), {1}, 3.0f, 3.0f, Rect(100, 100, 200, 200), -1);
    EXPECT_EQ(out, img);
}

TEST(GaussBlurInterleaved, AlphaZeroGivesColourZeroAndOpaqueAlphaChangesNothing)
{
    const int w = 80, h = 64;
    // Two channels: colour and alpha. The left part is opaque 200, the rest
    // transparent with a hidden colour that must not bleed. Beyond the blur's
    // reach the blurred alpha is exactly 0, and so is the colour.
    std::vector<uint8_t> img(size_t(w) * h * 2);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            img[(size_t(y) * w + x) * 2] = x < 20 ? 200 : 90;
            img[(size_t(y) * w + x) * 2 + 1] = x < 20 ? 255 : 0;
        }
    std::vector<uint8_t> out(img.size());
    Blur blur(w, h, 2);
    blur.run(img.data(), out.data(), {1, 1}, 2.0f, 2.0f, Rect(0, 0, w, h), 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t c = out[(size_t(y) * w + x) * 2], a = out[(size_t(y) * w + x) * 2 + 1];
            if (x >= 40) {
                ASSERT_EQ(a, 0) << x;
                ASSERT_EQ(c, 0) << x;
            } else if (a > 0) {
                ASSERT_NEAR(c, 200, 1) << x; // the hidden 90 never shows
            }
        }

    // A fully opaque alpha: the colour blurs as it would alone.
    std::vector<uint8_t> opaque(size_t(w) * h * 2), alone(size_t(w) * h);
    const std::vector<uint8_t> grey = TestImage(w, h, 1, 8);
    for (size_t i = 0; i < alone.size(); ++i) {
        opaque[i * 2] = grey[i];
        opaque[i * 2 + 1] = 255;
    }
    std::vector<uint8_t> o2(opaque.size()), a2(alone.size());
    blur.run(opaque.data(), o2.data(), {1, 1}, 3.0f, 3.0f, Rect(0, 0, w, h), 1);
    Blur single(w, h, 1);
    single.run(grey.data(), a2.data(), {1}, 3.0f, 3.0f, Rect(0, 0, w, h), -1);
    for (size_t i = 0; i < a2.size(); ++i) {
        ASSERT_NEAR(o2[i * 2], a2[i], 1) << i;
        ASSERT_EQ(o2[i * 2 + 1], 255);
    }
}

TEST(GaussBlurInterleaved, ColourOverUnblurredAlphaSaturates)
{
    // Alpha not flagged: colour is divided by each pixel's own alpha. A pixel
    // of alpha 1 amid opaque ones gets a premultiplied blur of about 200 and
    // a divisor of 1/255: far above 255, which must saturate, not wrap.
    const int w = 64, h = 64;
    std::vector<uint8_t> img(size_t(w) * h * 2);
    for (size_t i = 0; i < img.size(); i += 2) {
        img[i] = 200;
        img[i + 1] = 255;
    }
    const size_t centre = (size_t(32) * w + 32) * 2;
    img[centre + 1] = 1;
    std::vector<uint8_t> out = img;
    Blur blur(w, h, 2);
    blur.run(out.data(), out.data(), {1, 0}, 2.0f, 2.0f, Rect(0, 0, w, h), 1);
    EXPECT_EQ(out[centre], 255);
    EXPECT_EQ(out[centre + 1], 1); // the unflagged alpha keeps its value
}

TEST(GaussBlurInterleaved, CancelLeavesLaterChannelsAndAlphaUntouched)
{
    const int w = 300, h = 200;
    const std::vector<uint8_t> img = TestImage(w, h, 4, 4);
    std::vector<uint8_t> out = img;
    Blur blur(w, h, 4);
    ProgressData progress;
    progress.SetCanceled(true);
    blur.run(out.data(), out.data(), {1, 1, 1, 1}, 3.0f, 3.0f, Rect(0, 0, w, h), 3, &progress);
    EXPECT_EQ(out, img);
}
