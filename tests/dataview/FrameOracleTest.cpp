// Frames of the fast viewport against a double-precision reference: the
// level of the pyramid that the zoom picks, resampled by the zoom left over
// (bilinear where the view filters linearly, nearest otherwise) over the
// view's node quads, with pixel and texel centres lined up. Opaque
// pictures, so the checkerboard under the image never shows.
#include "ViewFixture.h"

#include "dataview/gpu/GPUDevice.h"
#include "datastorage/PixelFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using namespace Zorpa;
using namespace Zorpa::GPU;

namespace {

// A picture with ramps and waves, and with sharp checks and noise unless
// smooth: point-sampled frames must match exactly, so any misplaced texel
// shows; linearly filtered frames are compared on the smooth picture, where
// the backends' fixed-point weights stay within a level.
std::unique_ptr<DataStorage::DataPyramid> MakePicture(int w, int h, bool smooth)
{
    auto p = ViewTest::MakePyramid(w, h);
    std::vector<uint8_t> px(size_t(w) * h * 4);
    std::mt19937 rng(7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* q = &px[(size_t(y) * w + x) * 4];
            q[0] = uint8_t((x * 255) / std::max(1, w - 1)); // blue ramp
            q[1] = smooth ? uint8_t(128 + 90 * std::cos((x + 2 * y) * 0.013))
                          : uint8_t(((x / 16 + y / 16) & 1) ? 220 : 30);         // green checks
            q[2] = uint8_t(128 + 100 * std::sin(x * 0.05) * std::cos(y * 0.07)); // red waves
            if (!smooth)
                q[2] = uint8_t(std::min(255, q[2] + int(rng() % 9)));
            q[3] = 255;
        }
    p->SetData(IRect(0, 0, w, h), px.data(), w * 4, DataStorage::PixelFormat::Bgra8());
    return p;
}

struct Stats
{
    double mean = 0;
    double worst = 0;
    double over2 = 0; // fraction of samples more than 2 levels off
    int n = 0;
};

// The view draws a level in nodes of 128 x 128 level pixels whose corners
// are placed at whole viewport pixels (rounded half away from zero); inside
// a node the level is stretched over its rounded quad. Along one axis: the
// node edges in view pixels and, for a view pixel centre, its node and the
// level position it samples.
struct NodeAxis
{
    std::vector<double> edges; // view position of node k's first edge; last = end of the level

    NodeAxis(int levelSize, double scale, double offset)
    {
        for (int k = 0; k * 128 < levelSize; ++k)
            edges.push_back(roundHalfAway(k * 128 * scale - offset));
        edges.push_back(roundHalfAway(levelSize * scale - offset));
        size = levelSize;
    }
    static double roundHalfAway(double v) { return v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5); }
    // Level position (texel centres at i + 0.5) of view position c; node in *node.
    double Position(double c, int* node) const
    {
        int k = 0;
        while (k + 2 < int(edges.size()) && c >= edges[size_t(k) + 1])
            ++k;
        *node = k;
        const int used = std::min(128, size - 128 * k);
        return 128 * k + (c - edges[size_t(k)]) / (edges[size_t(k) + 1] - edges[size_t(k)]) * used;
    }
    int size = 0;
};

Stats CompareWithReference(const QImage& frame, DataStorage::DataPyramid& pyr, const FastViewport& v)
{
    double zoom = v.GetImageZoom();
    const bool magBetween = zoom > 1 && zoom < 2;
    const int L = pyr.LevelForScale(zoom); // zoom becomes the factor left over
    const bool linear = zoom < 1 || magBetween;
    const auto& level = pyr.GetLevel(L);
    const int lw = level.Size().width(), lh = level.Size().height();
    std::vector<uint8_t> data(size_t(lw) * lh * 4);
    level.GetData(IRect(0, 0, lw, lh), data.data(), lw * 4, DataStorage::PixelFormat::Bgra8());
    auto at = [&](int x, int y, int c) {
        x = std::min(std::max(x, 0), lw - 1);
        y = std::min(std::max(y, 0), lh - 1);
        return double(data[(size_t(y) * lw + x) * 4 + c]);
    };
    const double s = v.GetImageZoom() * double(1 << L); // view pixels per level pixel
    const DPoint off = v.GetImageOffset();
    const NodeAxis ax(lw, s, off.x), ay(lh, s, off.y);
    const IRect shown = v.ImageRectInView();
    Stats st;
    double sum = 0;
    int over = 0;
    for (int y = shown.y1 + 1; y < shown.y2 - 1; ++y)
        for (int x = shown.x1 + 1; x < shown.x2 - 1; ++x) {
            int nx, ny;
            const double u = ax.Position(x + 0.5, &nx), w = ay.Position(y + 0.5, &ny);
            const double fx = u - 0.5, fy = w - 0.5;
            const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
            // A filter reading across a node border sees the node's own edge
            // texel twice: those 1-pixel seams are left out.
            if (linear && ((x0 >= 0 && x0 / 128 != (x0 + 1) / 128 && x0 + 1 < lw) ||
                           (y0 >= 0 && y0 / 128 != (y0 + 1) / 128 && y0 + 1 < lh)))
                continue;
            const QRgb got = frame.pixel(x, y);
            const double g[3] = {double(qBlue(got)), double(qGreen(got)), double(qRed(got))};
            for (int c = 0; c < 3; ++c) {
                double ref;
                if (linear) {
                    const double ax0 = fx - x0, ay0 = fy - y0;
                    ref = (at(x0, y0, c) * (1 - ax0) + at(x0 + 1, y0, c) * ax0) * (1 - ay0) +
                          (at(x0, y0 + 1, c) * (1 - ax0) + at(x0 + 1, y0 + 1, c) * ax0) * ay0;
                } else {
                    ref = at(int(std::floor(u)), int(std::floor(w)), c);
                }
                const double d = std::fabs(ref - g[c]);
                sum += d;
                st.worst = std::max(st.worst, d);
                over += d > 2.0;
                ++st.n;
            }
        }
    st.mean = st.n ? sum / st.n : 0;
    st.over2 = st.n ? double(over) / st.n : 0;
    return st;
}

} // namespace

namespace {

void CheckFrames(bool smooth, std::initializer_list<std::pair<double, DPoint>> cases)
{
    auto pyr = MakePicture(700, 500, smooth);
    QString error;
    auto device = GPUDevice::CreateOffscreen(Backend::Raster, QSize(320, 240), &error);
    ASSERT_TRUE(device) << qPrintable(error);
    FastViewport v;
    v.SetOffscreenDevice(device.get());
    v.SetViewportRect(IRect(0, 0, 320, 240));
    v.show();
    v.ConnectSource(pyr.get());
    for (const auto& c : cases) {
        if (c.first == 0)
            v.FitImage(false);
        else
            v.SetImagePivotScale(c.second, DPoint(c.first, c.first), false);
        ASSERT_LT(ViewTest::SettleFrames(v, *device), 200);
        device->MakeCurrent();
        const QImage frame = device->ReadFrame().convertToFormat(QImage::Format_ARGB32);
        device->DoneCurrent();
        const Stats st = CompareWithReference(frame, *pyr, v);

        ASSERT_GT(st.n, 1000) << c.first;
        if (!smooth) {
            EXPECT_EQ(st.worst, 0) << "zoom " << v.GetImageZoom();
        } else {
            // A misplaced level, a half-pixel shift, the wrong filter or
            // coarse filter weights give means of 1 and more.
            EXPECT_LT(st.mean, 0.5) << "zoom " << v.GetImageZoom() << " worst " << st.worst;
            EXPECT_LE(st.worst, 2) << "zoom " << v.GetImageZoom();
        }
    }
    v.DisconnectSource(pyr.get());
    v.SetOffscreenDevice(nullptr);
}

} // namespace

// Zoom 0.5 reads level 1 as it is, 1 and 3 level 0, all point-sampled.
TEST(FrameOracle, PointSampledFramesEqualTheLevel)
{
    CheckFrames(false, {{0.5, {333.3, 241.7}}, {1, {351.25, 260.5}}, {3, {420.75, 300.25}}, {0.25, {350, 250}}});
}

// Fit (about 0.457: level 1 minified by 0.914), 1.5 (magnified linearly) and
// 0.3 (level 1 minified by 0.6).
TEST(FrameOracle, FilteredFramesMatchTheResampledLevel)
{
    CheckFrames(true, {{0, {350, 250}}, {1.5, {200.4, 150.6}}, {0.3, {350, 250}}});
}
