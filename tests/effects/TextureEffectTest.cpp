// The Texture effect: lighting against a double-precision reference of the
// relief formulas, results in the source's sample format, the laid-texture
// cache (kept for lighting-only changes, rebuilt otherwise, never freed
// under a running pass), parameter lists of the older layout, and the smear
// that ignores transparent pixels.
#include "EffectTestUtil.h"

#include "datastorage/DataPyramid.h"
#include "datastorage/Progress.h"
#include "datastorage/Rescale.h"
#include "effects/group2/f19_Face.h"
#include "effects/support/BatchRun.h"
#include "effects/support/CalcThread.h"

#include <QWidget>

#include "core/JobsPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace EffectTest;
using Zorpa::DataStorage::DataPyramid;
using Zorpa::DataStorage::ProgressData;
using namespace Zorpa::DataStorage;

namespace {

QImage Sample(int w, int h, const std::function<Px(int, int)>& f, const QString& url = QString())
{
    QImage img = MakeImage(w, h, f);
    if (!url.isEmpty())
        img.setText("Url", url);
    return img;
}

int Grey(const Px& p)
{
    int g = (5 * p[0] + 16 * p[1] + 11 * p[2]) >> 5;
    if (p[3] < 255)
        g = (p[3] * (g - 255) + 65025) / 255;
    return g;
}

Px TexturePixel(int x, int y)
{
    return {uint8_t((x * 53 + y * 11) % 256), uint8_t((x * 17 + y * 71) % 256), uint8_t((x * 29 + y * 7) % 256),
            uint8_t(x == 2 ? 90 : 255)};
}

Px PhotoPixel(int x, int y) { return {uint8_t(40 + x * 4), uint8_t(200 - y * 5), uint8_t((x * y) % 230 + 10), 255}; }

// Double-precision lighting of one 8-bit pixel (no smear).
std::array<double, 3> RefLight(const std::function<double(int, int)>& t, int W, int H, int x, int y, Px p, double px,
                               double py, double b, double k, double e)
{
    auto T = [&](int xx, int yy) { return t(std::clamp(xx, 0, W - 1), std::clamp(yy, 0, H - 1)); };
    const double gx = 3 * (T(x + 1, y) - T(x - 1, y)) + (T(x + 2, y) - T(x - 2, y));
    const double gy = 3 * (T(x, y + 1) - T(x, y - 1)) + (T(x, y + 2) - T(x, y - 2));
    const double gz = 4 * T(x, y);
    const double len = std::sqrt(gx * gx + gy * gy + gz * gz);
    const double nx = len > 0 ? gx / len : 0, ny = len > 0 ? gy / len : 0, nz = len > 0 ? gz / len : 1;
    const double lx = -px, ly = -py, lz = std::sqrt(std::fabs(1 - lx * lx - ly * ly));
    const double l = std::max(0.0, lx * nx + ly * ny + lz * nz);
    const double R = p[2], G = p[1], B = p[0];
    if (l == b)
        return {R, G, B};
    double Y = 0.299 * R + 0.587 * G + 0.114 * B;
    const double Cb = -0.16874 * R - 0.33126 * G + 0.5 * B, Cr = 0.5 * R - 0.41869 * G - 0.08131 * B;
    Y += (l > b ? 1 : -1) * k * std::pow(std::fabs(l - b), e) * 255.0;
    auto c = [](double v) { return std::clamp(std::floor(v + 0.5), 0.0, 255.0); };
    return {c(Y + 1.402 * Cr), c(Y - 0.34414 * Cb - 0.71414 * Cr), c(Y + 1.772 * Cb)};
}

TEST(TextureEffect, LightingMatchesADoubleReference)
{
    const int W = 41, H = 29, tw = 7, th = 5;
    const QImage tex = Sample(tw, th, TexturePixel, "osfile:///nonexistent/relief.png");
    struct Case
    {
        bool simple, mirror;
        double px, py, b, k, e;
    };
    const Case cases[] = {
        {true, false, -0.55, -0.55, 0.4, 0.8, 3.0},
        {true, true, 0.3, -0.2, 0.5, 1.2, 1.5},
        {false, true, 0.0, 0.0, 0.9, 1.5, 0.5},
        {false, true, 0.7, 0.6, 0.0, 0.3, 6.0},
    };
    for (const Case& c : cases) {
        const int mode = c.simple ? 0 : 1;
        auto t = [&](int x, int y) {
            int xi = x % tw, yi = y % th;
            if (mode == 1 && (x / tw) % 2)
                xi = tw - 1 - xi;
            if (mode == 1 && (y / th) % 2)
                yi = th - 1 - yi;
            return double(Grey(TexturePixel(xi, yi)));
        };
        f19_Face f;
        PixelPlane plane = MakeRgb(W, H, false, PhotoPixel);
        ASSERT_TRUE(RunLists(f, plane,
                             {"faceTexture_2", "faceTSimple", "faceTMirror", "facePointS_2", "faceBase_2", "faceDiff_2",
                              "faceDegree_2", "faceDistortian_2"},
                             {QVariant::fromValue(tex), c.simple, c.mirror, QPointF(c.px, c.py), float(c.b), float(c.k),
                              float(c.e), 0.0f}));
        const std::vector<uint8_t> out = ReadBgra(plane);
        int worst = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const auto ref = RefLight(t, W, H, x, y, PhotoPixel(x, y), c.px, c.py, c.b, c.k, c.e);
                const Px got = At(out, W, x, y);
                worst = std::max({worst, std::abs(int(got[2]) - int(ref[0])), std::abs(int(got[1]) - int(ref[1])),
                                  std::abs(int(got[0]) - int(ref[2]))});
            }
        EXPECT_LE(worst, 1) << "mode " << mode << " light " << c.px << "," << c.py;
    }
}

// A flat texture (every slope 0) lights every pixel with l = lz.
TEST(TextureEffect, ResultKeepsTheSourceSampleFormat)
{
    const QImage flat = Sample(4, 4, [](int, int) { return Px{120, 120, 120, 255}; });
    struct Case
    {
        int type;
        double full;
        double tolerance;
    };
    const Case cases[] = {{kChannelU8, 255, 1}, {kChannelU16, 65535, 1}, {kChannelFloat, 1.0, 1e-5}};
    const double grey = 0.2; // of the full scale
    for (const Case& c : cases) {
        for (const auto& light : {std::array<double, 4>{0.0, 0.0, 0.4, 1.0}, std::array<double, 4>{0.6, 0.0, 0.95, 2.0},
                                  std::array<double, 4>{0.0, 0.0, 1.0, 1.0}}) {
            const double px = light[0], b = light[2], e = light[3];
            const double lz = std::sqrt(1 - px * px);
            PixelPlane plane(kColorsRGB, c.type, QSize(6, 5));
            const PixelFormat fmt(kColorsRGB, c.type);
            std::vector<uint8_t> buf(size_t(6 * 5 * 3) * size_t(fmt.PixelSize() / 3));
            for (int i = 0; i < 6 * 5 * 3; ++i) {
                if (c.type == kChannelU8)
                    buf[size_t(i)] = uint8_t(std::lround(grey * 255));
                else if (c.type == kChannelU16)
                    reinterpret_cast<uint16_t*>(buf.data())[i] = uint16_t(std::lround(grey * 65535));
                else
                    reinterpret_cast<float*>(buf.data())[i] = float(grey);
            }
            Zorpa::DataStorage::setPlaneData(plane, plane.Bounds(), buf.data(), 0, fmt);
            f19_Face f;
            ASSERT_TRUE(RunLists(f, plane,
                                 {"faceTexture_2", "facePointS_2", "faceBase_2", "faceDiff_2", "faceDegree_2"},
                                 {QVariant::fromValue(flat), QPointF(px, 0), float(b), 0.5f, float(e)}));
            ASSERT_EQ(plane.GetCommonType(), c.type);
            std::fill(buf.begin(), buf.end(), 0);
            Zorpa::DataStorage::getPlaneData(plane, plane.Bounds(), buf.data(), 0, fmt);
            const double v0 = c.type == kChannelFloat ? grey : std::lround(grey * c.full) / c.full;
            double expect = v0 + (lz > b ? 1 : -1) * 0.5 * std::pow(std::fabs(lz - b), e);
            if (lz == b)
                expect = v0;
            expect = std::clamp(expect, 0.0, 1.0) * c.full;
            for (int i = 0; i < 6 * 5 * 3; ++i) {
                double got;
                if (c.type == kChannelU8)
                    got = buf[size_t(i)];
                else if (c.type == kChannelU16)
                    got = reinterpret_cast<uint16_t*>(buf.data())[i];
                else
                    got = reinterpret_cast<float*>(buf.data())[i];
                ASSERT_NEAR(got, expect, c.tolerance) << "type " << c.type << " b " << b;
            }
        }
    }
}

TEST(TextureEffect, DoubleSamplesAreLeftAsCopied)
{
    PixelPlane plane(kColorsRGB, kChannelDouble, QSize(5, 4));
    const PixelFormat fmt(kColorsRGB, kChannelDouble);
    std::vector<double> buf(5 * 4 * 3);
    for (size_t i = 0; i < buf.size(); ++i)
        buf[i] = 0.01 * double(i);
    Zorpa::DataStorage::setPlaneData(plane, plane.Bounds(), buf.data(), 0, fmt);
    f19_Face f;
    ASSERT_TRUE(RunLists(f, plane, {"faceTexture_2"}, {QVariant::fromValue(Sample(3, 3, TexturePixel))}));
    std::vector<double> out(buf.size(), -1);
    Zorpa::DataStorage::getPlaneData(plane, plane.Bounds(), out.data(), 0, fmt);
    EXPECT_EQ(out, buf);
}

TEST(TextureEffect, EmptyAndVanishingTextures)
{
    f19_Face f;
    PixelPlane plane = MakeRgb(20, 10, false, PhotoPixel);
    EXPECT_FALSE(RunLists(f, plane, {"faceTexture_2"}, {QVariant::fromValue(QImage())}));
    // Samples whose sides scale to nothing keep one pixel, in every mode.
    for (const QVariantList& v : {QVariantList{true, false}, QVariantList{false, true}, QVariantList{false, false}}) {
        PixelPlane p = MakeRgb(20, 10, false, PhotoPixel);
        EXPECT_TRUE(RunLists(f, p, {"faceTexture_2", "faceTScale_2", "faceTSimple", "faceTMirror"},
                             {QVariant::fromValue(Sample(3, 2, TexturePixel)), 0.1f, v[0], v[1]}));
    }
    // A texture far larger than the image is cut to its centre.
    PixelPlane small = MakeRgb(9, 7, false, PhotoPixel);
    EXPECT_TRUE(RunLists(f, small, {"faceTexture_2", "faceTScale_2", "faceTMirror"},
                         {QVariant::fromValue(Sample(300, 200, TexturePixel)), 4.0f, false}));
}

// A run without a texture says why where there is no calculation thread
// (batch, the command line), and a smear length of 1e9 acts as the slider's
// end of 40 pixels: it took 45 times as long as the default before.
TEST(TextureEffect, BatchRunsSayWhyAndSmearLengthsStayInRange)
{
    f19_Face f;
    PixelPlane plane = MakeRgb(20, 10, false, PhotoPixel);
    QString why;
    EXPECT_FALSE(
        RunFilterBatch(f, plane, {"faceTexture_2"}, {QVariant::fromValue(QImage())}, nullptr, nullptr, nullptr, &why));
    EXPECT_EQ(why, "Empty texture inadmissibly");
    const QVariant texture = QVariant::fromValue(Sample(16, 16, TexturePixel));
    PixelPlane beyond = MakeRgb(40, 30, false, PhotoPixel), end = MakeRgb(40, 30, false, PhotoPixel);
    ASSERT_TRUE(RunFilterBatch(f, beyond, {"faceTexture_2", "faceDistortian_2"}, {texture, 1e9}, nullptr, nullptr,
                               nullptr, &why));
    EXPECT_TRUE(why.isEmpty());
    ASSERT_TRUE(
        RunFilterBatch(f, end, {"faceTexture_2", "faceDistortian_2"}, {texture, 40.0}, nullptr, nullptr, nullptr));
    EXPECT_EQ(ReadBgra(beyond), ReadBgra(end));
}

TEST(TextureEffect, OldListLayoutBecomesTheLayingSwitches)
{
    for (bool generate : {true, false}) {
        f19_Face f;
        QStringList names{"faceGenTexture_2", "faceTScale_2"};
        QVariantList values{generate, 2.0f};
        f.SetParams(names, values);
        EXPECT_EQ(names, (QStringList{"faceTGenerate", "faceTScale_2", "faceTSimple", "faceTMirror"}));
        ASSERT_EQ(values.size(), 4);
        EXPECT_EQ(f.Params()[f19_Face::kGenerate].Bool(), generate);
        EXPECT_FALSE(f.Params()[f19_Face::kSimple].Bool());
        EXPECT_EQ(f.Params()[f19_Face::kMirror].Bool(), !generate);
        f.ResetToDefaults();
    }
    // Runs on lists read the older layout too: generation from an old list
    // gives the same bytes as generation from a new one.
    f19_Face f;
    const QImage tex = Sample(24, 20, TexturePixel);
    PixelPlane oldList = MakeRgb(70, 50, false, PhotoPixel), newList = oldList, mirrored = oldList;
    ASSERT_TRUE(RunLists(f, oldList, {"faceTexture_2", "faceGenTexture_2"}, {QVariant::fromValue(tex), true}));
    ASSERT_TRUE(RunLists(f, newList, {"faceTexture_2", "faceTMirror"}, {QVariant::fromValue(tex), false}));
    ASSERT_TRUE(RunLists(f, mirrored, {"faceTexture_2"}, {QVariant::fromValue(tex)}));
    EXPECT_EQ(ReadBgra(oldList), ReadBgra(newList));
    EXPECT_NE(ReadBgra(oldList), ReadBgra(mirrored));
}

bool RunShared(f19_Face& f, PixelPlane& plane, ProgressData* progress = nullptr)
{
    const DataPyramid source(plane);
    PixelPlane dst;
    dst = source;
    const bool ok = filterBase::ExecuteRun(f, source, dst, nullptr, nullptr, false, nullptr, nullptr, progress);
    plane = dst;
    return ok;
}

TEST(TextureEffect, LaidTextureIsKeptForLightingChangesOnly)
{
    f19_Face f;
    f.Deactivate();
    const QImage tex = Sample(11, 9, TexturePixel);
    f.SetParams({"faceTexture_2"}, {QVariant::fromValue(tex)});
    PixelPlane plane = MakeRgb(30, 20, true, PhotoPixel);
    ASSERT_TRUE(RunShared(f, plane));
    const auto first = f19_Face::CachedTexture();
    ASSERT_TRUE(first);
    EXPECT_FALSE(f19_Face::CacheDirty());
    EXPECT_EQ(first->width, 30);
    EXPECT_EQ(first->mode, 1);
    EXPECT_TRUE(first->name.startsWith("Unnamed_11x9_"));
    // The mirrored laying: the copy to the right is flipped left to right,
    // the copy below top to bottom.
    EXPECT_EQ(first->texture[size_t(11)], Grey(TexturePixel(10, 0)));
    EXPECT_EQ(first->texture[size_t(9 * 30)], Grey(TexturePixel(0, 8)));
    EXPECT_EQ(first->texture[size_t(2)], Grey(TexturePixel(2, 0))); // alpha 90 over white

    // Lighting-only changes reuse it.
    for (const auto& kv :
         {std::make_pair("facePointS_2", QVariant(QPointF(0.2, 0.1))),
          std::make_pair("faceDistortian_2", QVariant(9.0f)), std::make_pair("faceBase_2", QVariant(0.7f))}) {
        f.SetParams({kv.first}, {kv.second});
        PixelPlane p = MakeRgb(30, 20, true, PhotoPixel);
        ASSERT_TRUE(RunShared(f, p));
        EXPECT_EQ(f19_Face::CachedTexture(), first) << kv.first;
    }
    // Changes that shape the texture rebuild it.
    std::shared_ptr<const f19_Face::Laid> last = first;
    const std::pair<const char*, QVariant> shaping[] = {
        {"faceTScale_2", QVariant(1.5f)},
        {"faceTMirror", QVariant(false)},
        {"faceTSimple", QVariant(true)},
        {"faceTexture_2", QVariant::fromValue(Sample(5, 5, TexturePixel))}};
    for (const auto& kv : shaping) {
        f.SetParams({kv.first}, {kv.second});
        PixelPlane p = MakeRgb(30, 20, true, PhotoPixel);
        ASSERT_TRUE(RunShared(f, p));
        EXPECT_NE(f19_Face::CachedTexture(), last) << kv.first;
        last = f19_Face::CachedTexture();
    }
    // Another image size rebuilds too.
    PixelPlane other = MakeRgb(31, 20, true, PhotoPixel);
    ASSERT_TRUE(RunShared(f, other));
    EXPECT_NE(f19_Face::CachedTexture(), last);
    last = f19_Face::CachedTexture();

    // Choosing the texture again marks it dirty; so do Deactivate and Invalidate.
    QWidget sender;
    sender.setObjectName("faceTexture_2");
    QWidget page;
    f.SyncUi(&page, 2, &sender);
    EXPECT_TRUE(f19_Face::CacheDirty());
    ASSERT_TRUE(RunShared(f, other));
    EXPECT_NE(f19_Face::CachedTexture(), last);
    EXPECT_TRUE(f.Invalidate());
    EXPECT_FALSE(f19_Face::CachedTexture());
    EXPECT_TRUE(f19_Face::CacheDirty());

    // A run on lists works on its own copy of the cache.
    ASSERT_TRUE(RunShared(f, other));
    last = f19_Face::CachedTexture();
    PixelPlane listed = MakeRgb(30, 20, true, PhotoPixel);
    ASSERT_TRUE(RunLists(f, listed, {"faceTexture_2", "faceTScale_2"}, {QVariant::fromValue(tex), 0.5f}));
    EXPECT_EQ(f19_Face::CachedTexture(), last);
    f.Deactivate();
    f.ResetToDefaults();
}

// Drops the cache from inside the lighting pass, as the GUI thread could.
class DropWhileLighting : public ProgressData
{
public:
    explicit DropWhileLighting(f19_Face& f) : m_f(f) {}
    void StepBy(int n) override
    {
        ProgressData::StepBy(n);
        if (n == 10 && ++m_rows == 3)
            m_f.Deactivate();
    }
    f19_Face& m_f;
    int m_rows = 0;
};

TEST(TextureEffect, DroppingTheCacheDuringARunLeavesTheRunItsTexture)
{
    f19_Face f;
    f.Deactivate();
    f.SetParams({"faceTexture_2"}, {QVariant::fromValue(Sample(13, 8, TexturePixel))});
    PixelPlane expected = MakeRgb(50, 140, false, PhotoPixel);
    ASSERT_TRUE(RunShared(f, expected));
    f.Deactivate();
    PixelPlane plane = MakeRgb(50, 140, false, PhotoPixel);
    DropWhileLighting progress(f);
    ASSERT_TRUE(RunShared(f, plane, &progress));
    EXPECT_GE(progress.m_rows, 3);
    EXPECT_EQ(ReadBgra(plane), ReadBgra(expected));
    // The texture built by the interrupted run is not published as clean.
    EXPECT_TRUE(f19_Face::CacheDirty());
    f.ResetToDefaults();
}

TEST(TextureEffect, TransparentPixelsAddNothingToTheSmear)
{
    // Left half transparent red, right half opaque blue; a rising ramp
    // texture pulls every pixel's colour from its right.
    const int W = 40, H = 12;
    PixelPlane plane = MakeRgb(W, H, true, [](int x, int) { return x < 20 ? Px{0, 0, 255, 0} : Px{255, 0, 0, 255}; });
    const QImage ramp = Sample(W, H, [](int x, int) {
        const uint8_t v = uint8_t(x * 6);
        return Px{v, v, v, 255};
    });
    f19_Face f;
    ASSERT_TRUE(RunLists(f, plane, {"faceTexture_2", "faceTSimple", "faceDiff_2", "faceDistortian_2"},
                         {QVariant::fromValue(ramp), true, 0.0f, 40.0f}));
    const std::vector<uint8_t> out = ReadBgra(plane);
    int smeared = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const Px p = At(out, W, x, y);
            if (p[3] > 0 && x < 20)
                ++smeared;
            if (p[3] > 0) {
                EXPECT_EQ(p[2], 0) << x << "," << y; // no red from transparent pixels
                EXPECT_EQ(p[0], 255) << x << "," << y;
            }
        }
    EXPECT_GT(smeared, 0); // opaque colour did move into the transparent half
}

// The smear of a picture taller than the largest band (512 rows): every pixel
// against a reference that reads the untouched source. Geometry in single
// precision as the effect computes it, colours in double.
TEST(TextureEffect, SmearReadsTheSourceAcrossBands)
{
    const int W = 37, H = 1100, tw = 9, th = 11;
    const QImage tex = Sample(tw, th, [](int x, int y) {
        const uint8_t v = uint8_t(60 + ((x * 37 + y * 23) % 150));
        return Px{v, v, v, 255};
    });
    const float d = 6.0f;
    f19_Face f;
    PixelPlane plane = MakeRgb(W, H, false, [](int x, int y) {
        return Px{uint8_t(x * 6), uint8_t(y % 256), uint8_t((x * y) % 251), 255};
    });
    const std::vector<uint8_t> src = ReadBgra(plane);
    ASSERT_TRUE(RunLists(f, plane, {"faceTexture_2", "faceTSimple", "faceDistortian_2", "faceDiff_2"},
                         {QVariant::fromValue(tex), true, d, 0.0f}));
    const std::vector<uint8_t> out = ReadBgra(plane);
    auto t = [&](int x, int y) {
        x = std::clamp(x, 0, W - 1);
        y = std::clamp(y, 0, H - 1);
        return float(60 + (((x % tw) * 37 + (y % th) * 23) % 150));
    };
    int bad = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const float gx = 3 * (t(x + 1, y) - t(x - 1, y)) + (t(x + 2, y) - t(x - 2, y));
            const float gy = 3 * (t(x, y + 1) - t(x, y - 1)) + (t(x, y + 2) - t(x, y - 2));
            const float gz = 4 * t(x, y);
            const float len = std::sqrt(gx * gx + gy * gy + gz * gz);
            const int xe = std::clamp(int(float(x) + gx / len * d), 0, W - 1);
            const int ye = std::clamp(int(float(y) + gy / len * d), 0, H - 1);
            const int c = std::max(std::abs(xe - x), std::abs(ye - y));
            Px expect = At(src, W, x, y);
            if (c >= 1) {
                double sum[3] = {0, 0, 0}, wsum = 0;
                for (int i = 0; i <= c; ++i) {
                    const float fx = float(x) + float(i) * (float(xe - x) / float(c));
                    const float fy = float(y) + float(i) * (float(ye - y) / float(c));
                    const int sx = std::clamp(int(std::floor(fx + 0.5f)), 0, W - 1);
                    const int sy = std::clamp(int(std::floor(fy + 0.5f)), 0, H - 1);
                    const Px p = At(src, W, sx, sy);
                    for (int ch = 0; ch < 3; ++ch)
                        sum[ch] += double(c + 1 - i) * p[size_t(ch)];
                    wsum += c + 1 - i;
                }
                for (int ch = 0; ch < 3; ++ch)
                    expect[size_t(ch)] = uint8_t(std::floor(sum[ch] / wsum + 0.5));
            }
            const Px got = At(out, W, x, y);
            for (int ch = 0; ch < 3; ++ch)
                bad += std::abs(int(got[size_t(ch)]) - int(expect[size_t(ch)])) > 1;
        }
    EXPECT_EQ(bad, 0);
}

TEST(TextureEffect, MessagesThroughTheCalculationThread)
{
    CalcThread thread;
    thread.SetSilent(true);
    f19_Face f;
    PixelPlane plane = MakeRgb(12, 9, false, PhotoPixel);
    const DataPyramid source(plane);
    PixelPlane dst;
    dst = source;
    const QStringList names{"faceTexture_2"};
    // An image without "Url" is used under a made-up name, with the message on every run.
    const QVariantList unnamed{QVariant::fromValue(Sample(5, 4, TexturePixel))};
    EXPECT_TRUE(filterBase::ExecuteRun(f, source, dst, &thread, nullptr, true, &names, &unnamed, nullptr));
    EXPECT_TRUE(filterBase::ExecuteRun(f, source, dst, &thread, nullptr, true, &names, &unnamed, nullptr));
    const QVariantList empty{QVariant::fromValue(QImage())};
    EXPECT_FALSE(filterBase::ExecuteRun(f, source, dst, &thread, nullptr, true, &names, &empty, nullptr));
    EXPECT_EQ(thread.Messages(), (QStringList{"Unnamed image, select texture again",
                                              "Unnamed image, select texture again", "Empty texture inadmissibly"}));
}

// The grey sample's resampling agrees with the four-channel path on the same
// values in every channel (no alpha).
TEST(TextureEffect, GreyResamplingMatchesTheColourPath)
{
    const struct
    {
        int sw, sh, dw, dh;
    } cases[] = {{17, 13, 40, 29}, {40, 30, 20, 15}, {40, 30, 13, 7},
                 {9, 40, 30, 12},  {23, 19, 23, 19}, {64, 64, 8, 8}};
    for (const auto& c : cases) {
        std::vector<uint8_t> grey(size_t(c.sw) * size_t(c.sh)), four(grey.size() * 4);
        for (size_t i = 0; i < grey.size(); ++i) {
            grey[i] = uint8_t((i * 37 + (i / size_t(c.sw)) * 11) % 256);
            std::fill_n(four.begin() + std::ptrdiff_t(i * 4), 4, grey[i]);
        }
        std::vector<uint8_t> g(size_t(c.dw) * size_t(c.dh)), f(g.size() * 4);
        rescaleBSpline<uint8_t, 1>(g.data(), c.dw, c.dh, grey.data(), c.sw, c.sh, nullptr, false);
        rescaleBicubic<uint8_t, 4>(f.data(), c.dw, c.dh, four.data(), c.sw, c.sh, nullptr, false, -1);
        for (size_t i = 0; i < g.size(); ++i)
            ASSERT_EQ(g[i], f[i * 4]) << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh << " at " << i;
    }
}

// A run that keeps no texture (lists) lays the rows of each band as the
// lighting reads them; the bytes are those of a run that lays the whole
// texture first and keeps it. Tall enough for several bands, with a smear
// reaching across them, a scaled sample, plain and mirrored laying, on the
// pool and on one thread.
// A run on lists holds no W x H texture for tiled layouts (rows laid band by
// band) and gives back a synthesised texture's pages as the lighting passes
// them; either way its bytes are those of a shared run, which keeps the whole
// texture. A synthesised texture row of the wide picture fills a page (of 4
// KiB), so pages given back before the next band had read the rows above it
// would change the result.
TEST(TextureEffect, RowsLaidBandByBandEqualTheKeptTexture)
{
    const QImage tex = Sample(13, 7, TexturePixel);
    struct Case
    {
        const char* layout;
        bool simple, mirror;
        int width, height;
    };
    for (const Case& c : {Case{"mirrored", false, true, 45, 1300}, Case{"simple", true, true, 45, 1300},
                          Case{"synthesised", false, false, 4096, 1100}})
        for (bool serial : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.layout << " serial " << serial);
            const QStringList names{"faceTexture_2", "faceTSimple", "faceTMirror", "faceDistortian_2", "faceTScale_2"};
            const QVariantList values{QVariant::fromValue(tex), c.simple, c.mirror, 7.0f, 1.3f};
            Zorpa::JobsPool::SetSerial(serial);
            PixelPlane banded = MakeRgb(c.width, c.height, true, PhotoPixel);
            {
                f19_Face f;
                ASSERT_FALSE(f19_Face::CachedTexture());
                ASSERT_TRUE(RunLists(f, banded, names, values));
                EXPECT_FALSE(f19_Face::CachedTexture());
            }
            PixelPlane kept = MakeRgb(c.width, c.height, true, PhotoPixel);
            {
                f19_Face f;
                f.Deactivate();
                f.SetParams(names, values);
                ASSERT_TRUE(RunShared(f, kept));
                const auto laid = f19_Face::CachedTexture();
                ASSERT_TRUE(laid);
                EXPECT_EQ(laid->texture.size(), size_t(c.width) * size_t(c.height));
                f.ResetToDefaults();
            }
            Zorpa::JobsPool::SetSerial(false);
            EXPECT_EQ(ReadBgra(banded), ReadBgra(kept));
            EXPECT_NE(ReadBgra(banded), ReadBgra(MakeRgb(c.width, c.height, true, PhotoPixel)));
        }
}

TEST(TextureEffect, LastObjectReleasesTheLaidTexture)
{
    {
        f19_Face first;
        f19_Face second;
        first.SetParams({"faceTexture_2"}, {QVariant::fromValue(Sample(6, 6, TexturePixel))});
        PixelPlane plane = MakeRgb(16, 12, false, PhotoPixel);
        ASSERT_TRUE(RunShared(first, plane));
        {
            f19_Face third;
        }
        EXPECT_TRUE(f19_Face::CachedTexture()); // two objects still share the table
        first.ResetToDefaults();
    }
    EXPECT_FALSE(f19_Face::CachedTexture());
    EXPECT_TRUE(f19_Face::CacheDirty());
}

} // namespace

// Laying by tiling against its rule, pixel by pixel: sample pixel (x mod sw,
// y mod sh), mirrored on odd periods in mirrored mode; widths that end inside
// a period, samples of one pixel, and row ranges that start past the first
// period.
TEST(TextureEffect, TileRowsFollowTheTilingRule)
{
    struct Case
    {
        int sw, sh, mode, W, y0, y1;
    };
    const Case cases[] = {{1, 1, 0, 7, 0, 3},  {1, 1, 1, 7, 0, 3},      {3, 2, 0, 10, 0, 5},
                          {3, 2, 1, 10, 1, 9}, {5, 4, 1, 23, 6, 13},    {7, 3, 1, 7, 2, 8},
                          {7, 3, 0, 6, 0, 4},  {16, 9, 1, 100, 17, 40}, {4, 5, 1, 3, 0, 11}};
    for (const Case& c : cases) {
        std::vector<uint8_t> sample(size_t(c.sw) * size_t(c.sh));
        for (size_t i = 0; i < sample.size(); ++i)
            sample[i] = uint8_t(i * 37 + 11);
        std::vector<uint8_t> got(size_t(c.W) * size_t(c.y1 - c.y0));
        f19_Face::TileRows(sample.data(), c.sw, c.sh, c.mode, c.W, c.y0, c.y1, got.data());
        for (int y = c.y0; y < c.y1; ++y)
            for (int x = 0; x < c.W; ++x) {
                int sx = x % c.sw, sy = y % c.sh;
                if (c.mode == 1 && (x / c.sw) % 2 == 1)
                    sx = c.sw - 1 - sx;
                if (c.mode == 1 && (y / c.sh) % 2 == 1)
                    sy = c.sh - 1 - sy;
                ASSERT_EQ(got[size_t(y - c.y0) * size_t(c.W) + size_t(x)],
                          sample[size_t(sy) * size_t(c.sw) + size_t(sx)])
                    << "sample " << c.sw << " x " << c.sh << " mode " << c.mode << " at " << x << ", " << y;
            }
    }
}
