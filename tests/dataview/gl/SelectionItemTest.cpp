// The selection draw item: which channel is traced, how the outline is
// batched, and where the ants land on both backends.
#include "GLFixture.h"
#include "TestViewport.h"

#include "datastorage/DataPyramid.h"
#include "dataview/gpu/SelectionDI.h"

namespace Zorpa::GPU::Test {
namespace {

using DataStorage::DataPyramid;
using DataStorage::PixelFormat;

// An alpha pyramid with square islands of 4 x 4 pixels on an 8-pixel grid.
std::unique_ptr<DataPyramid> islands(int count, QSize size)
{
    // The pixel format names one channel, id 13, at one byte a sample, so a row of the buffer
    // below is exactly size.width() bytes long.
    auto p = std::make_unique<DataPyramid>(PixelFormat(std::vector<int>{13}, -1), size);
    std::vector<uint8_t> px(size_t(size.width()) * size.height(), 0);
    // Needs a width of at least 8, because the loop divides by this. At 256 wide it is 32, so 120
    // islands fill three rows and 24 places of a fourth.
    const int across = size.width() / 8;
    for (int i = 0; i < count; ++i) {
        // The offset of 2 leaves a two-pixel rim in each cell, so neighbours stay four pixels
        // apart and each island keeps an outline of its own. Island 33 starts at (10, 10).
        const int x0 = (i % across) * 8 + 2, y0 = (i / across) * 8 + 2;
        for (int y = y0; y < y0 + 4; ++y)
            for (int x = x0; x < x0 + 4; ++x)
                px[size_t(y) * size.width() + x] = 255;
    }
    p->SetData(DataPyramid::Rect(0, 0, size.width(), size.height()), px.data(), size.width(),
               PixelFormat(std::vector<int>{13}, -1));
    return p;
}

TEST(SelectionOutline, ChannelChoice)
{
    EXPECT_EQ(cSelectionOutline::ChooseChannel((1u << 13) | (1u << 14)), 13);
    EXPECT_EQ(cSelectionOutline::ChooseChannel(1u << 2), 2);
    EXPECT_EQ(cSelectionOutline::ChooseChannel((1u << 1) | (1u << 13)), 1);
    // With channels 2, 3 and 4 all present, the first of them wins over 13. The next line drops
    // channel 4, and the incomplete set loses to 13.
    EXPECT_EQ(cSelectionOutline::ChooseChannel((1u << 2) | (1u << 3) | (1u << 4) | (1u << 13)), 2);
    EXPECT_EQ(cSelectionOutline::ChooseChannel((1u << 2) | (1u << 3) | (1u << 13) | (1u << 14)), 13);
    // An empty mask still gives a channel number, 0, and not a negative marker.
    EXPECT_EQ(cSelectionOutline::ChooseChannel(0), 0);
}

TEST(SelectionOutline, ManyIslandsGoIntoFiftyBatches)
{
    // 120 islands over 50 batches would be 2.4 each, so three go into each of 40 batches and ten
    // stay unused. Ten islands get one batch each and are kept as strips.
    struct Case
    {
        int islands;
        int batches;
        int used;
        bool strips;
    } cases[] = {{120, 50, 40, false}, {10, 10, 10, true}};
    auto dev = GPUDevice::CreateOffscreen(Backend::Raster, QSize(256, 256));
    for (const Case& c : cases) {
        auto p = islands(c.islands, QSize(256, 256));
        TestViewport vp(dev.get(), QSize(256, 256), QSize(256, 256), 1.0, DPointT(128, 128));
        SelectionDI item(&vp, p.get());
        RectList region;
        int animated = 0;
        ASSERT_TRUE(item.Prepare(&vp, region, IRect(0, 0, 256, 256), false, &animated));
        EXPECT_EQ(animated, 1) << "a shown outline keeps the ants moving";
        auto& batches = item.Outline().Batches();
        ASSERT_EQ(int(batches.size()), c.batches) << c.islands;
        int used = 0;
        for (const auto& b : batches) {
            // Bit 0 of the state marks a batch that holds an outline. The ten idle batches of the
            // first case must not reach the size check below.
            if (!(b.state & 1))
                continue;
            ++used;
            EXPECT_EQ(b.stripPoints.empty(), !c.strips);
            if (!c.strips) { // three islands of four segments, two points each
                // The last factor is the x and y of a point, so a full batch holds 48 floats.
                EXPECT_EQ(b.listPoints.size(), size_t(3 * 4 * 2 * 2));
            }
        }
        EXPECT_EQ(used, c.used) << c.islands;
        const DRect bounds = item.GetBounds();
        // The first island begins at pixel (2, 2), and with zoom 1 and the pivot at the view's
        // centre image and view coordinates coincide.
        EXPECT_EQ(bounds.x1, 2.0);
        EXPECT_EQ(bounds.y1, 2.0);
    }
}

TEST(SelectionOutline, BatchesFollowWholePixelMovesAndSimplifyBelowHalf)
{
    auto p = islands(10, QSize(256, 256));
    cSelectionOutline o;
    ASSERT_TRUE(o.RebuildFromPyramid(p.get()));
    const IRect vis(0, 0, 256, 256);
    o.BuildBatches(vis, ProjectiveMatrix(1, 0, 0, 0, 1, 0, 10.2, 5.0, 1));
    // Copied as a value, since the later calls may rebuild the batches it comes from.
    const float first = o.Batches()[0].stripPoints[0];
    o.BuildBatches(vis, ProjectiveMatrix(1, 0, 0, 0, 1, 0, 10.4, 5.0, 1));
    EXPECT_EQ(o.Batches()[0].stripPoints[0], first) << "the same rounded translation keeps the batches";
    // 10.2 and 10.4 both round to 10, while 11.2 rounds to 11, so only this call has to move the
    // points.
    o.BuildBatches(vis, ProjectiveMatrix(1, 0, 0, 0, 1, 0, 11.2, 5.0, 1));
    EXPECT_NE(o.Batches()[0].stripPoints[0], first);
    o.BuildBatches(vis, ProjectiveMatrix(0.4, 0, 0, 0, 0.4, 0, 0, 0, 1));
    EXPECT_TRUE(o.Coarse());
    // A scale of exactly 0.5 is still drawn in full; the simplified outline begins below it.
    o.BuildBatches(vis, ProjectiveMatrix(0.5, 0, 0, 0, 0.5, 0, 0, 0, 1));
    EXPECT_FALSE(o.Coarse());
}

TEST_F(DeviceTest, AntsRunOnTheSelectionsEdgePixelsOnBothBackends)
{
    REQUIRE_GL();
    auto p = std::make_unique<DataPyramid>(PixelFormat(std::vector<int>{13}, -1), QSize(64, 48));
    std::vector<uint8_t> px(64 * 48, 0);
    for (int y = 10; y < 30; ++y)
        for (int x = 12; x < 40; ++x)
            px[size_t(y) * 64 + x] = 255;
    p->SetData(DataPyramid::Rect(0, 0, 64, 48), px.data(), 64, PixelFormat(std::vector<int>{13}, -1));
    for (double zoom : {1.0, 3.0}) {
        QImage frames[2];
        int k = 0;
        for (GPUDevice* dev : {raster_.get(), gl_.get()}) {
            // Image origin at the view's top-left.
            TestViewport vp(dev, size_, QSize(64, 48), zoom,
                            DPointT(size_.width() / 2.0 / zoom, size_.height() / 2.0 / zoom));
            SelectionDI item(&vp, p.get());
            // The TestViewport constructor ends by releasing the device, so it has to be made
            // current again before anything is prepared or drawn.
            dev->MakeCurrent();
            RectList region;
            ASSERT_TRUE(item.Prepare(&vp, region, IRect(0, 0, size_.width(), size_.height()), false, nullptr));
            ASSERT_TRUE(dev->BeginFrame(size_));
            dev->Clear(QColor(128, 0, 128));
            // Both devices get the same clock value, so that the ants stand at the same phase in
            // the two frames.
            dev->SetClock(1234);
            // Two blank frames would agree with each other, so the item must first report that it
            // has something to draw.
            ASSERT_TRUE(item.HasContentIn(region));
            item.Paint(&vp, region);
            dev->EndFrame(true);
            frames[k++] = dev->ReadFrame();
            dev->DoneCurrent();
        }
        EXPECT_LE(UnmatchedWithin(frames[0], frames[1], 1), 4) << zoom;
        // The ants cover the selection's edge pixels, and nothing inside or
        // outside them: (12..39) x (10..29) at zoom 1, scaled at zoom 3.
        const QRgb bg = qRgb(128, 0, 128);
        // The selection's columns 12..39 become 36..119 at zoom 3. The right edge is therefore
        // probed at 40 * 3 - 1 = 119, the last view column of image column 39, and the outside at
        // 35.
        const int z = int(zoom);
        for (const QImage& f : frames) {
            EXPECT_NE(f.pixel(12 * z, 20 * z), bg) << zoom;     // left edge
            EXPECT_NE(f.pixel(40 * z - 1, 20 * z), bg) << zoom; // right edge
            EXPECT_NE(f.pixel(20 * z, 30 * z - 1), bg) << zoom; // bottom edge
            EXPECT_EQ(f.pixel(12 * z - 1, 20 * z), bg) << zoom; // just outside
            EXPECT_EQ(f.pixel(20 * z, 20 * z), bg) << zoom;     // inside
        }
    }
}

} // namespace
} // namespace Zorpa::GPU::Test
