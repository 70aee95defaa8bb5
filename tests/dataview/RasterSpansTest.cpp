// The raster backend's texture sampling and compositing spans against
// double-precision references, and their vector forms against the scalar
// form (bit for bit); image tiles drawn through the device (axis-aligned
// and rotated quads) against a reference resampling of the tile.
#include "datastorage/Simd.h"
#include "dataview/gpu/GPUDevice.h"
#include "dataview/gpu/RasterSpans.h"
#include "dataview/gpu/Texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using namespace Zorpa;
using namespace Zorpa::GPU;
namespace RS = Zorpa::GPU::RasterSpans;

namespace {

// Premultiplied texels: random colours under random alpha, some fully
// opaque and some fully transparent.
std::vector<uint32_t> randomTexels(int w, int h, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<uint32_t> t(size_t(w) * h);
    for (auto& v : t) {
        uint32_t a = rng() % 256;
        if (rng() % 4 == 0)
            a = 255;
        if (rng() % 8 == 0)
            a = 0;
        uint32_t px = a << 24;
        for (int c = 0; c < 3; ++c)
            px |= (a ? uint32_t(rng() % (a + 1)) : 0u) << (8 * c);
        v = px;
    }
    return t;
}

double channel(uint32_t v, int c) { return double((v >> (8 * c)) & 0xFF); }

// Exact bilinear value of channel c at (u, v), texel centres at i + 0.5,
// edges clamped.
double bilinearRef(const std::vector<uint32_t>& t, int w, int h, double u, double v, int c)
{
    auto at = [&](int x, int y) {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return channel(t[size_t(y) * w + x], c);
    };
    const double fx = u - 0.5, fy = v - 0.5;
    const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    const double ax = fx - x0, ay = fy - y0;
    return (at(x0, y0) * (1 - ax) + at(x0 + 1, y0) * ax) * (1 - ay) +
           (at(x0, y0 + 1) * (1 - ax) + at(x0 + 1, y0 + 1) * ax) * ay;
}

struct RowCase
{
    const char* name;
    int w, h;      // texture size
    double u0, du; // first sample position and step along the row
    double v;      // row position
};

const RowCase kRows[] = {
    {"minified", 128, 128, 0.3, 1.85, 40.7},           {"magnified", 128, 128, -0.6, 0.37, 0.1},
    {"unit_step_fraction", 128, 64, 10.25, 1.0, 63.9}, {"far_outside", 64, 64, -300.0, 7.3, 1e9},
    {"one_texel_wide", 1, 128, -1.0, 0.2, 17.3},       {"one_texel_high", 96, 1, 0.0, 0.77, -5.0},
    {"right_edge", 128, 128, 120.1, 0.41, 127.8},
};

class BilinearRows : public ::testing::TestWithParam<RowCase>
{};

// Every sample within one level of the exact bilinear value (weights in
// 1/256 steps and the final rounding), mean well below half a level; the
// scalar, SSE2 and AVX2 forms give the same bits.
TEST_P(BilinearRows, MatchDoublePrecisionAndEachOther)
{
    const RowCase c = GetParam();
    const auto tex = randomTexels(c.w, c.h, 11);
    const RS::TexelSource src{tex.data(), c.w, c.w, c.h};
    const int n = 200;
    std::vector<RS::Tap> taps(n);
    for (int i = 0; i < n; ++i)
        taps[size_t(i)] = RS::LinearTap(c.u0 + i * c.du, c.w);
    const RS::Tap row = RS::LinearTap(c.v, c.h);

    std::vector<uint32_t> reference;
    for (int level : {DataStorage::kSimdNone, DataStorage::kSimdSse2, DataStorage::kSimdAvx2}) {
        if (level > DataStorage::DetectSimdLevel())
            continue;
        DataStorage::ScopedSimdLevel simd(level);
        std::vector<uint32_t> out(n);
        std::vector<uint16_t> scratch;
        RS::BilinearRow(src, taps.data(), row, n, out.data(), scratch);
        if (reference.empty()) {
            reference = out;
            double sum = 0, worst = 0;
            for (int i = 0; i < n; ++i)
                for (int ch = 0; ch < 4; ++ch) {
                    const double d =
                        std::fabs(channel(out[size_t(i)], ch) - bilinearRef(tex, c.w, c.h, c.u0 + i * c.du, c.v, ch));
                    sum += d;
                    worst = std::max(worst, d);
                }
            EXPECT_LE(worst, 1.0) << c.name;
            EXPECT_LT(sum / (4.0 * n), 0.4) << c.name;
            // Premultiplied stays premultiplied.
            for (uint32_t v : out)
                for (int ch = 0; ch < 3; ++ch)
                    EXPECT_LE(channel(v, ch), channel(v, 3)) << c.name;
        } else {
            EXPECT_EQ(out, reference) << c.name << " at SIMD level " << level;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, BilinearRows, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RasterSpans, TapsAndNearestIndicesClampToTheEdges)
{
    struct Row
    {
        double pos;
        int size;
        int index, next, weightOfNext;
    } rows[] = {
        {0.5, 8, 0, 1, 0},   {1.0, 8, 0, 1, 128}, {7.5, 8, 7, 7, 0},    {7.9, 8, 7, 7, 0}, {-3.0, 8, 0, 1, 0},
        {1e300, 8, 7, 7, 0}, {0.3, 1, 0, 0, 0},   {2.25, 8, 1, 2, 192}, {NAN, 8, 0, 1, 0},
    };
    for (const auto& r : rows) {
        const RS::Tap t = RS::LinearTap(r.pos, r.size);
        EXPECT_EQ(t.index, r.index) << r.pos;
        EXPECT_EQ(t.next, r.next) << r.pos;
        EXPECT_EQ(int(t.weights >> 16), r.weightOfNext) << r.pos;
        EXPECT_EQ(int((t.weights >> 16) + (t.weights & 0xFFFF)), 256) << r.pos;
    }
    EXPECT_EQ(RS::NearestIndex(-0.1, 8), 0);
    EXPECT_EQ(RS::NearestIndex(3.999, 8), 3);
    EXPECT_EQ(RS::NearestIndex(4.0, 8), 4);
    EXPECT_EQ(RS::NearestIndex(8.0, 8), 7);
    EXPECT_EQ(RS::NearestIndex(NAN, 8), 0);
}

// s over under and the opacity scale against the exact rational values,
// rounded; the vector forms agree with the scalar form bit for bit.
TEST(RasterSpans, OverAndScaleMatchTheExactFormulas)
{
    const int n = 1003;
    const auto s = randomTexels(n, 1, 3);
    const auto under = randomTexels(n, 1, 4);
    std::vector<uint32_t> first;
    for (int level : {DataStorage::kSimdNone, DataStorage::kSimdSse2, DataStorage::kSimdAvx2}) {
        if (level > DataStorage::DetectSimdLevel())
            continue;
        DataStorage::ScopedSimdLevel simd(level);
        std::vector<uint32_t> over(n), scaled(n);
        RS::OverSpan(s.data(), under.data(), over.data(), n);
        RS::ScaleSpan(s.data(), 77, scaled.data(), n);
        // In place, as the device blends into its target.
        std::vector<uint32_t> inPlace = under;
        RS::OverSpan(s.data(), inPlace.data(), inPlace.data(), n);
        EXPECT_EQ(inPlace, over);
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < 4; ++c) {
                const double a = channel(s[size_t(i)], 3);
                const double want = channel(s[size_t(i)], c) + channel(under[size_t(i)], c) * (255 - a) / 255;
                ASSERT_LE(std::fabs(channel(over[size_t(i)], c) - want), 0.5 + 1e-9) << i << " " << c;
                const double wantScaled = channel(s[size_t(i)], c) * 77 / 255;
                ASSERT_LE(std::fabs(channel(scaled[size_t(i)], c) - wantScaled), 0.5 + 1e-9) << i << " " << c;
            }
        over.insert(over.end(), scaled.begin(), scaled.end());
        if (first.empty())
            first = over;
        else
            EXPECT_EQ(over, first) << "SIMD level " << level;
    }
}

// Image tiles drawn by the raster device: a 64 x 32 tile placed by
// different quads (scaled, fractional, rotated, mirrored) in mode 3
// (alpha as grey, straight from the sample), compared with the reference
// resampling through the inverse of the quad's mapping at pixel centres.
struct QuadCase
{
    const char* name;
    double x0, y0; // where texel (0, 0) lands
    double ux, uy; // view step per texel along the tile's x
    double vx, vy; // view step per texel along the tile's y
    bool linear;
};

const QuadCase kQuads[] = {
    {"scaled_1_7_linear", 10.3, 5.6, 1.7, 0, 0, 1.7, true},
    {"scaled_0_6_linear", 20.0, 8.2, 0.6, 0, 0, 0.6, true},
    {"scaled_2_point", 3.0, 4.0, 2.0, 0, 0, 2.0, false},
    {"rotated_30_linear", 60.0, 10.0, 1.5 * 0.8660254, 1.5 * 0.5, -1.5 * 0.5, 1.5 * 0.8660254, true},
    {"rotated_100_point", 90.0, 30.0, -0.17364818, 0.98480775, -0.98480775, -0.17364818, false},
    {"mirrored_linear", 100.0, 5.0, -1.25, 0, 0, 1.25, true},
};

class TileQuads : public ::testing::TestWithParam<QuadCase>
{};

TEST_P(TileQuads, MatchTheResampledTile)
{
    const QuadCase c = GetParam();
    const int tw = 64, th = 32;
    const QSize view(256, 192);
    auto dev = GPUDevice::CreateOffscreen(Backend::Raster, view);
    ASSERT_TRUE(dev);
    // Straight alpha ramp in both directions (mode 3 shows alpha as grey).
    std::vector<uint32_t> alpha(size_t(tw) * th);
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x)
            alpha[size_t(y) * tw + x] = uint32_t(std::min(255, x * 3 + y * 2)) << 24;
    dev->MakeCurrent();
    cTexture tex;
    tex.Setup(tw, th, A8R8G8B8, 1, false, c.linear ? 1 : 0, c.linear ? 1 : 0);
    cTexture::sLock lock;
    ASSERT_TRUE(tex.Lock(lock, false));
    for (int y = 0; y < th; ++y)
        std::memcpy(lock.texels + size_t(y) * lock.pitch, &alpha[size_t(y) * tw], size_t(tw) * 4);
    ASSERT_TRUE(tex.Unlock(lock));
    ASSERT_TRUE(dev->BeginFrame(view));
    dev->Clear(QColor(255, 0, 255));
    ImageModeParams params;
    ASSERT_TRUE(dev->BeginImageMode(ImageAlphaAsGray, params));
    auto map = [&](double u, double v) { return QPointF(c.x0 + u * c.ux + v * c.vx, c.y0 + u * c.uy + v * c.vy); };
    const QPointF p0 = map(0, 0), p1 = map(tw, 0), p2 = map(tw, th), p3 = map(0, th);
    const float quad[8] = {float(p0.x()), float(p0.y()), float(p1.x()), float(p1.y()),
                           float(p2.x()), float(p2.y()), float(p3.x()), float(p3.y())};
    const float origin[2] = {quad[0], quad[1]};
    dev->DrawImageTile(quad, origin, QSize(tw, th), &tex);
    dev->EndImageMode();
    dev->EndFrame(true);
    const QImage frame = dev->ReadFrame();
    dev->DoneCurrent();

    const double det = c.ux * c.vy - c.vx * c.uy;
    int inside = 0, outsideDrawn = 0;
    double worst = 0, sum = 0;
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x) {
            // Texel position of the pixel centre.
            const double qx = x + 0.5 - c.x0, qy = y + 0.5 - c.y0;
            const double u = (qx * c.vy - qy * c.vx) / det;
            const double v = (qy * c.ux - qx * c.uy) / det;
            const QRgb got = frame.pixel(x, y);
            // Pixels whose centre is clearly inside or outside the quad.
            const double margin = 0.02;
            const bool in = u > margin && v > margin && u < tw - margin && v < th - margin;
            const bool out = u < -margin || v < -margin || u > tw + margin || v > th + margin;
            if (out) {
                outsideDrawn += got != qRgb(255, 0, 255);
                continue;
            }
            if (!in)
                continue;
            ++inside;
            double ref;
            if (c.linear) {
                auto at = [&](int ix, int iy) {
                    ix = std::clamp(ix, 0, tw - 1);
                    iy = std::clamp(iy, 0, th - 1);
                    return double(alpha[size_t(iy) * tw + ix] >> 24);
                };
                const double fx = u - 0.5, fy = v - 0.5;
                const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
                const double ax = fx - ix, ay = fy - iy;
                ref = (at(ix, iy) * (1 - ax) + at(ix + 1, iy) * ax) * (1 - ay) +
                      (at(ix, iy + 1) * (1 - ax) + at(ix + 1, iy + 1) * ax) * ay;
            } else {
                const int ix = std::clamp(int(std::floor(u)), 0, tw - 1);
                const int iy = std::clamp(int(std::floor(v)), 0, th - 1);
                ref = double(alpha[size_t(iy) * tw + ix] >> 24);
                // Centres within a hair of a texel border may go either way.
                if (std::fabs(u - std::round(u)) < 0.002 || std::fabs(v - std::round(v)) < 0.002)
                    continue;
            }
            const double d = std::fabs(qGray(got) - ref);
            worst = std::max(worst, d);
            sum += d;
        }
    ASSERT_GT(inside, 200) << c.name;
    EXPECT_EQ(outsideDrawn, 0) << c.name;
    EXPECT_LE(worst, c.linear ? 1.0 : 0.0) << c.name;
    EXPECT_LT(sum / inside, 0.3) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Quads, TileQuads, ::testing::ValuesIn(kQuads),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Quads with corners that are not numbers or lie far outside any target
// draw nothing (and never reach an int conversion out of range).
TEST(TileQuadsHostile, NonFiniteAndHugeCornersDrawNothing)
{
    const QSize view(64, 48);
    auto dev = GPUDevice::CreateOffscreen(Backend::Raster, view);
    ASSERT_TRUE(dev);
    dev->MakeCurrent();
    cTexture tex;
    tex.Setup(16, 16, A8R8G8B8, 1, false, 1, 1);
    cTexture::sLock lock;
    ASSERT_TRUE(tex.Lock(lock, false));
    for (int y = 0; y < lock.rows; ++y)
        std::memset(lock.texels + size_t(y) * lock.pitch, 0xFF, size_t(16) * 4);
    ASSERT_TRUE(tex.Unlock(lock));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float quads[][8] = {
        {nan, 0, 16, 0, 16, 16, 0, 16},
        {0, 0, 1e30f, 0, 1e30f, 1e30f, 0, 1e30f},
        {-1e30f, -1e30f, 1e30f, -1e30f, 1e30f, 1e30f, -1e30f, 1e30f},
        {0, 0, inf, 0, 16, 16, 0, 16},
    };
    for (const auto& q : quads) {
        ASSERT_TRUE(dev->BeginFrame(view));
        dev->Clear(QColor(10, 20, 30));
        ImageModeParams params;
        ASSERT_TRUE(dev->BeginImageMode(ImageAlpha, params));
        const float origin[2] = {0, 0};
        dev->DrawImageTile(q, origin, QSize(16, 16), &tex);
        dev->EndImageMode();
        dev->EndFrame(true);
        const QImage frame = dev->ReadFrame();
        for (int y = 0; y < view.height(); ++y)
            for (int x = 0; x < view.width(); ++x)
                ASSERT_EQ(frame.pixel(x, y), qRgb(10, 20, 30)) << x << "," << y;
    }
    dev->DoneCurrent();
}

} // namespace
