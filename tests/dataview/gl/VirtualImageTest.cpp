// Frames of the image draw item against an independent reference: the
// pyramid level that the zoom picks, read back from the data storage and
// resampled here in double precision through the same node geometry
// (nearest, or bilinear across node borders), composited over the
// checkerboard. Both backends must match it within 2 levels with a mean
// below 0.5, apart from 1-pixel seams at node borders under a linear filter.
#include "GLFixture.h"
#include "TestViewport.h"

#include "datastorage/DataPyramid.h"
#include "dataview/gpu/VirtualImage.h"

#include <cmath>
#include <vector>

namespace Zorpa::GPU::Test {
namespace {

using DataStorage::DataPyramid;
using DataStorage::PixelFormat;

// A smooth RGBA picture with an alpha ramp and a transparent band.
std::unique_ptr<DataPyramid> makePyramid(QSize size)
{
    auto p = std::make_unique<DataPyramid>(PixelFormat::Bgra8(), size);
    std::vector<uint8_t> buf(size_t(size.width()) * size.height() * 4);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            uint8_t* q = &buf[(size_t(y) * size.width() + x) * 4];
            // Stays within 28..228, so the conversion to a byte never wraps.
            q[0] = uint8_t(128 + 100 * std::sin(x * 0.02));
            q[1] = uint8_t(128 + 100 * std::cos(y * 0.025));
            // x + y is always below width + height, so the ramp stays below 255.
            q[2] = uint8_t((x + y) * 255 / (size.width() + size.height()));
            // Alpha grows from 90 by one every 3 columns and reaches 255 at x = 495. Rows 151..179
            // are fully transparent, so pictures of 151 rows or fewer, such as the 90 x 70 overlay
            // below, have no such band.
            q[3] = (y > 150 && y < 180) ? 0 : uint8_t(std::min(255, 90 + x / 3));
        }
    p->SetData(DataPyramid::Rect(0, 0, size.width(), size.height()), buf.data(), size.width() * 4,
               PixelFormat::Bgra8());
    return p;
}

struct ZoomCase
{
    const char* name;
    double zoom; // <= 0: fit
    // Pivot in image coordinates; the fit case ignores it and uses the centre (300, 210) instead.
    double px, py;
};

class ImageItemFrames : public DeviceTest, public ::testing::WithParamInterface<ZoomCase>
{};

// Straight BGRA of the level, read back from the data storage.
std::vector<uint32_t> levelPixels(DataPyramid& p, int level, QSize& size)
{
    // Returns the level's dimensions through size, because the caller needs the width to index the
    // tightly packed rows.
    size = p.GetLevel(level).Size();
    std::vector<uint32_t> px(size_t(size.width()) * size.height());
    p.GetLevel(level).GetData(DataPyramid::Rect(0, 0, size.width(), size.height()), px.data(), size.width() * 4,
                              PixelFormat::Bgra8());
    return px;
}

// Takes the level, filters and node corners from the item and its grid, so the item must have been
// prepared for this view first. It does the resampling itself and checks pixels, not the choice of
// level, which ImageItemLevels covers. The grid needs at least one node.
QImage reference(const VirtualImage& item, const cTextureGrid& grid, DataPyramid& p, QSize view, QColor bg,
                 QImage* seamMask)
{
    QSize ls;
    const std::vector<uint32_t> lvl = levelPixels(p, item.LastLevel(), ls);
    QImage out(view, QImage::Format_ARGB32_Premultiplied);
    // Pixels that no node covers keep the background, the same colour the test clears the frame
    // with.
    out.fill(bg);
    *seamMask = QImage(view, QImage::Format_Grayscale8);
    seamMask->fill(0);
    // A left-over zoom below 1 still shrinks the level, so the minification filter applies; from 1
    // up the magnification filter does.
    const bool linear = item.LastLeftOverZoom() < 1.0 ? item.LastMinLinear() : item.LastMagLinear();
    const auto& nodes = grid.Nodes();
    const float ox = nodes.front().corners[0], oy = nodes.front().corners[1];
    // Coordinates are clamped to the level, so bilinear samples past the border repeat the edge
    // texel: x = -1 reads column 0. Channels 0 to 3 are blue, green, red and alpha, lowest byte
    // first.
    auto texel = [&](int x, int y, int c) {
        x = std::clamp(x, 0, ls.width() - 1);
        y = std::clamp(y, 0, ls.height() - 1);
        return double((lvl[size_t(y) * ls.width() + x] >> (8 * c)) & 0xFF);
    };
    // The grid may start partway into the level; its range gives the index of the first node in
    // each direction.
    const IRect nr = grid.NodeRange();
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Columns(); ++c) {
            const auto& n = nodes[size_t(r * grid.Columns() + c)];
            if (n.screenBox.IsEmpty())
                continue;
            // The corners are x, y pairs. Entries 0 and 1 are the near corner, 4 and 5 the
            // opposite one, which is enough for a rectangle aligned to the axes.
            const double X0 = n.corners[0], Y0 = n.corners[1], X1 = n.corners[4], Y1 = n.corners[5];
            // Nodes lie 128 texels apart, so this is the node's first texel in level coordinates.
            const int tx0 = (nr.x1 + c) * 128, ty0 = (nr.y1 + r) * 128;
            for (int y = std::max(0, int(Y0)); y < std::min(view.height(), int(Y1)); ++y)
                for (int x = std::max(0, int(X0)); x < std::min(view.width(), int(X1)); ++x) {
                    // Maps the pixel's centre linearly across the node. For a node of 128 texels
                    // drawn from 10 to 202, pixel 10 gives 0.5 / 192 * 128 = 0.33, inside the
                    // node's first texel.
                    const double u = tx0 + (x + 0.5 - X0) / (X1 - X0) * n.size[0];
                    const double v = ty0 + (y + 0.5 - Y0) / (Y1 - Y0) * n.size[1];
                    double s[4];
                    for (int ch = 0; ch < 4; ++ch) {
                        if (!linear) {
                            s[ch] = texel(int(std::floor(u)), int(std::floor(v)), ch);
                        } else {
                            // Texel centres lie at halves, hence the shift by 0.5. For u = 3.25,
                            // fu is 2.75, so texel 2 gets weight 0.25 and texel 3 gets 0.75.
                            const double fu = u - 0.5, fv = v - 0.5;
                            const int iu = int(std::floor(fu)), iv = int(std::floor(fv));
                            const double a = fu - iu, b = fv - iv;
                            // The lookups use coordinates of the whole level, so a sample at a
                            // node's edge mixes in texels of the neighbouring node.
                            s[ch] = (1 - a) * (1 - b) * texel(iu, iv, ch) + a * (1 - b) * texel(iu + 1, iv, ch) +
                                    (1 - a) * b * texel(iu, iv + 1, ch) + a * b * texel(iu + 1, iv + 1, ch);
                        }
                    }
                    // Over the checkerboard (8-pixel cells anchored at the image origin).
                    const int cx = int(std::floor(x + 0.5 - ox)) & 255, cy = int(std::floor(y + 0.5 - oy)) & 255;
                    // Bit 3 flips every 8 pixels. Equal bits give the light colour and different
                    // bits the dark one: (3, 9) is 214 and (9, 9) is 255. Masking with 255 leaves
                    // that bit alone and makes negative offsets non-negative.
                    const double chk = (((cx & 8) != 0) == ((cy & 8) != 0)) ? 255.0 : 214.0;
                    const double al = s[3] / 255.0;
                    // Rounds only once, after blending in double precision: value 100 at alpha 0.5
                    // over 214 gives 157.
                    auto ch = [&](int i) { return int(std::lround(s[i] * al + chk * (1 - al))); };
                    out.setPixel(x, y, qRgb(ch(2), ch(1), ch(0)));
                    // Marks the outermost pixels of each node, including those along the picture's
                    // own border. With nearest sampling nothing is masked, so every pixel is
                    // compared.
                    if (linear && (x == int(X0) || y == int(Y0) || x == int(X1) - 1 || y == int(Y1) - 1))
                        seamMask->setPixel(x, y, 255);
                }
        }
    return out;
}

TEST_P(ImageItemFrames, MatchResampledLevel)
{
    REQUIRE_GL();
    const ZoomCase zc = GetParam();
    const QSize imageSize(600, 420);
    const QSize view = size_;
    // Fit takes the smaller of the two ratios, so the whole picture is visible in both directions.
    const double zoom =
        zc.zoom > 0 ? zc.zoom
                    : std::min(double(view.width()) / imageSize.width(), double(view.height()) / imageSize.height());
    const DPointT pivot = zc.zoom > 0 ? DPointT(zc.px, zc.py) : DPointT(300, 210);
    auto pyramid = makePyramid(imageSize);
    const QColor bg(60, 70, 80);
    // Each backend is checked against the reference rather than against the other, so an error
    // common to both would still show.
    for (GPUDevice* dev : {raster_.get(), gl_.get()}) {
        TestViewport vp(dev, view, imageSize, zoom, pivot);
        VirtualImage item(&vp, pyramid.get());
        RectList region;
        dev->MakeCurrent();
        // Prepare comes before BeginFrame and Paint: it chooses the level and uploads the nodes
        // that Paint draws.
        ASSERT_TRUE(item.Prepare(&vp, region, IRect(0, 0, view.width(), view.height()), false, nullptr));
        ASSERT_TRUE(item.IsReady()) << "first update uploads every node";
        ASSERT_TRUE(dev->BeginFrame(view));
        dev->Clear(bg);
        RectList all(IRect(0, 0, view.width(), view.height()));
        item.Paint(&vp, all);
        dev->EndFrame(true);
        const QImage frame = dev->ReadFrame();
        QImage seams;
        // Built after Paint, while the item still holds the level, filters and grid used for this
        // frame.
        const QImage ref = reference(item, item.Grid(), *pyramid, view, bg, &seams);
        dev->DoneCurrent();
        int maxDiff = 0;
        double sum = 0;
        int count = 0;
        QPoint worst;
        for (int y = 0; y < view.height(); ++y)
            for (int x = 0; x < view.width(); ++x) {
                // Seam pixels are left out of the maximum, the sum and the count alike.
                if (qGray(seams.pixel(x, y)) != 0)
                    continue;
                const QRgb a = frame.pixel(x, y), b = ref.pixel(x, y);
                const int d = std::max(
                    {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                // Adds up three channels per pixel, which is why the mean below divides by 3 *
                // count.
                sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
                ++count;
                if (d > maxDiff) {
                    maxDiff = d;
                    worst = QPoint(x, y);
                }
            }
        const char* which = dev == raster_.get() ? "raster" : "gl";
        EXPECT_LE(maxDiff, 2) << zc.name << " " << which << " at " << worst.x() << "," << worst.y() << " frame "
                              << std::hex << frame.pixel(worst) << " ref " << ref.pixel(worst);
        EXPECT_LT(sum / (3.0 * count), 0.5) << zc.name << " " << which;
    }
}

// The pivots are mostly fractional, so node edges don't all fall on whole pixels. The last one
// lies close to the top right corner of the 600 x 420 picture.
const ZoomCase kZooms[] = {
    {"fit", 0, 0, 0},
    {"half", 0.5, 301.3, 207.6},
    {"one", 1.0, 260.25, 190.5},
    {"one_and_half", 1.5, 130.4, 333.7},
    {"three", 3.0, 590.2, 20.9},
};

INSTANTIATE_TEST_SUITE_P(Zooms, ImageItemFrames, ::testing::ValuesIn(kZooms),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImageItemLevels, ZoomPicksLevelAndFilters)
{
    // zoom -> level, zoom left over, linear minification, linear magnification
    struct Row
    {
        double zoom;
        int level;
        double left;
        bool minLinear;
        bool magLinear;
    } rows[] = {{0.3, 1, 0.6, true, false},
                {0.25, 2, 1.0, false, false},
                {1.5, 0, 1.5, false, true},
                {1.0, 0, 1.0, false, false},
                {3.0, 0, 3.0, false, false}};
    auto dev = GPUDevice::CreateOffscreen(Backend::Raster, QSize(64, 64));
    auto pyramid = makePyramid(QSize(600, 420));
    for (const Row& r : rows) {
        TestViewport vp(dev.get(), QSize(64, 64), QSize(600, 420), r.zoom, DPointT(300, 200));
        // A new item for each row, so no level or filter carries over from the previous zoom.
        VirtualImage item(&vp, pyramid.get());
        RectList region;
        dev->MakeCurrent();
        ASSERT_TRUE(item.Prepare(&vp, region, IRect(0, 0, 64, 64), false, nullptr));
        dev->DoneCurrent();
        EXPECT_EQ(item.LastLevel(), r.level) << r.zoom;
        EXPECT_NEAR(item.LastLeftOverZoom(), r.left, 1e-9) << r.zoom;
        EXPECT_EQ(item.LastMinLinear(), r.minLinear) << r.zoom;
        EXPECT_EQ(item.LastMagLinear(), r.magLinear) << r.zoom;
    }
}

TEST(ImageItemLevels, LayerAboveNineDrawsNothingAndBaseRefusesOffset)
{
    auto dev = GPUDevice::CreateOffscreen(Backend::Raster, QSize(64, 64));
    auto pyramid = makePyramid(QSize(100, 80));
    TestViewport vp(dev.get(), QSize(64, 64), QSize(100, 80), 1.0, DPointT(32, 32));
    // On layer 0 the offset (3, 4) is dropped and reads back as 0, while the item on layer 12
    // keeps its own.
    VirtualImage base(&vp, pyramid.get(), DPointT(3, 4), 0, 1.0f);
    EXPECT_EQ(base.GetOffset().x, 0.0);
    VirtualImage top(&vp, pyramid.get(), DPointT(3, 4), 12, 1.0f);
    EXPECT_EQ(top.GetOffset().x, 3.0);
    RectList region;
    dev->MakeCurrent();
    ASSERT_TRUE(top.Prepare(&vp, region, IRect(0, 0, 64, 64), false, nullptr));
    ASSERT_TRUE(dev->BeginFrame(QSize(64, 64)));
    // Any drawing would show on black: at this size the picture has no transparent band, its alpha
    // is at least 90 and its blue at least 128.
    dev->Clear(Qt::black);
    top.Paint(&vp, RectList(IRect(0, 0, 64, 64)));
    dev->EndFrame(true);
    const QImage f = dev->ReadFrame();
    dev->DoneCurrent();
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(f.pixel(x, y), qRgb(0, 0, 0));
}

} // namespace
} // namespace Zorpa::GPU::Test

namespace Zorpa::GPU::Test {
namespace {

// Has no computed reference; it compares the two backends with each other for several layers, with
// a fractional offset and an opacity of 0.6.
TEST_F(DeviceTest, OverlayLayersWithOffsetAgreeAndPaintOnlyTheirRegion)
{
    REQUIRE_GL();
    auto base = makePyramid(QSize(300, 220));
    auto overlay = makePyramid(QSize(90, 70));
    // Stops at 9, since an item on a layer above that paints nothing.
    for (int layer : {1, 2, 5, 6, 9}) {
        QImage frames[2];
        int drawnNodes[2] = {0, 0};
        int k = 0;
        for (GPUDevice* dev : {raster_.get(), gl_.get()}) {
            TestViewport vp(dev, size_, QSize(300, 220), 1.25, DPointT(120.3, 90.7));
            VirtualImage img(&vp, base.get());
            VirtualImage over(&vp, overlay.get(), DPointT(40.5, 30.25), layer, 0.6f);
            dev->MakeCurrent();
            RectList region;
            const IRect all(0, 0, size_.width(), size_.height());
            // Both items are prepared before the frame begins, then painted base first, so the
            // overlay blends onto the finished base.
            ASSERT_TRUE(img.Prepare(&vp, region, all, false, nullptr));
            ASSERT_TRUE(over.Prepare(&vp, region, all, false, nullptr));
            ASSERT_TRUE(dev->BeginFrame(size_));
            dev->Clear(QColor(20, 20, 20));
            img.Paint(&vp, RectList(all));
            // Only the left half is repainted for the overlay.
            over.Paint(&vp, RectList(IRect(0, 0, size_.width() / 2, size_.height())));
            dev->EndFrame(true);
            // Index 0 is the raster frame and 1 the OpenGL frame, following the order of the
            // device loop; the failure message below relies on it.
            frames[k] = dev->ReadFrame();
            // Counted after Paint, from the flag bit of value 2 in each node of the overlay's
            // grid.
            for (const auto& n : over.Grid().Nodes())
                drawnNodes[k] += (n.flags & 2) ? 1 : 0;
            ++k;
            dev->DoneCurrent();
        }
        // The limit is 3 here, not 2 as against the reference, because both frames carry their own
        // rounding.
        const FrameDiff d = CompareFrames(frames[0], frames[1]);
        EXPECT_LE(d.maxDiff, 3) << "layer " << layer << " at " << d.worst.x() << "," << d.worst.y() << std::hex
                                << " raster " << frames[0].pixel(d.worst) << " gl " << frames[1].pixel(d.worst);
        EXPECT_LT(d.meanDiff, 0.5) << "layer " << layer;
        EXPECT_EQ(drawnNodes[0], drawnNodes[1]);
        // The 90 x 70 overlay fits into a single node of 128 texels. Without this check, two
        // backends that both drew no overlay would still agree.
        EXPECT_EQ(drawnNodes[0], 1) << "the overlay's one node meets the region";
    }
}

} // namespace
} // namespace Zorpa::GPU::Test
