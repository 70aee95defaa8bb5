// The image window's divided mode on both backends: the frame of each part
// equals a single-view window of its picture at the same zoom and pivot (the
// oracle), and the divider strip shows its colour.
#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "dataview/MultiViewport.h"
#include "dataview/gpu/GPUWidget.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace Zorpa;
using namespace Zorpa::DataView;
using GPU::Backend;
using GPU::FastViewport;

namespace {

// Makes a picture with a blue ramp from left to right, a red ramp from top to bottom and random
// green. Two pictures of one size and different seeds thus differ in green alone, and the same
// seed gives the same picture again.
std::unique_ptr<DataStorage::DataPyramid> noisePicture(int w, int h, unsigned seed)
{
    auto p =
        std::make_unique<DataStorage::DataPyramid>(DataStorage::PixelFormat(DataStorage::kMaskRGB, -1), QSize(w, h));
    std::vector<uint8_t> px(size_t(w) * h * 4);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* q = &px[(size_t(y) * w + x) * 4];
            // For a width of 600 this runs from 0 at x = 0 to 599 * 255 / 599 = 255 at the right
            // edge. The max keeps a picture one pixel wide from dividing by zero.
            q[0] = uint8_t((x * 255) / std::max(1, w - 1));
            q[1] = uint8_t(rng() & 0xff);
            q[2] = uint8_t((y * 255) / std::max(1, h - 1));
            q[3] = 255;
        }
    p->SetData(IRect(0, 0, w, h), px.data(), w * 4, DataStorage::PixelFormat::Bgra8());
    return p;
}

// Draws and handles events in turn until no shown viewport asks for a repaint, then returns the
// frame in the one format used for the comparisons. Grabbing at once could catch a half-updated
// window.
QImage settle(ImageWindow& w)
{
    GPU::GPUWidget* gpu = w.GetGPUWidget();
    MultiViewport* m = w.GetMultiViewport();
    // The bound ends the wait even if some viewport keeps asking; the function then returns the
    // frame as it stands, without reporting a failure.
    for (int i = 0; i < 400; ++i) {
        gpu->UpdateGPU();
        QCoreApplication::processEvents();
        bool pending = false;
        // Viewports may be null, and hidden ones are skipped so that their requests cannot hold up
        // the loop.
        for (FastViewport* v : {m->GetViewport(0), m->GetViewport(1), m->GetDivider()})
            if (v && v->IsShown() && (v->RepaintRequests() > 0 || v->FullRepaintPending()))
                pending = true;
        if (!pending)
            break;
    }
    gpu->UpdateGPU();
    return gpu->GrabFrame().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Counts unequal pixels in r, whose x2 and y2 are exclusive. r must lie within both images. An
// empty r gives 0, which would look like perfect agreement, so the test first asserts that its
// rectangles are not empty.
int countDiff(const QImage& a, const QImage& b, const IRect& r)
{
    int n = 0;
    for (int y = r.y1; y < r.y2; ++y)
        for (int x = r.x1; x < r.x2; ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                ++n;
    return n;
}

class DividedBackend : public ::testing::TestWithParam<Backend>
{
protected:
    void SetUp() override
    {
        // The override is given the address of a member, which stays valid through the whole test
        // until TearDown clears it.
        backend_ = GetParam();
        GPU::GPUWidget::SetBackendOverride(&backend_);
        if (backend_ == Backend::OpenGL) {
            // A fatal failure in SetUp skips the test body but still runs TearDown, so the
            // override does not reach the next test.
            ASSERT_TRUE(GPU::GPUWidget::OpenGLAvailable()) << "no OpenGL context here";
        }
    }
    void TearDown() override { GPU::GPUWidget::SetBackendOverride(nullptr); }
    Backend backend_ = Backend::Raster;
};

} // namespace

TEST_P(DividedBackend, PartsEqualSingleViewsOfTheirPictures)
{
    // The pictures are owned here and the windows get raw pointers. Being declared before the
    // windows, they are destroyed after them, also when an ASSERT returns early.
    auto after = noisePicture(600, 400, 11);
    auto before = noisePicture(600, 400, 12);
    ImageWindow divided, soloA, soloB;
    for (ImageWindow* w : {&divided, &soloA, &soloB}) {
        w->resize(520, 380);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    divided.SetImage(after.get(), false);
    divided.SetSecondImage(before.get());
    soloA.SetImage(after.get(), false);
    soloB.SetImage(before.get(), false);
    divided.SetSplitMode(2);
    // Without this check a widget that ended up on the other backend could pass under the wrong
    // name.
    ASSERT_EQ(divided.GetGPUWidget()->BackendKind(), backend_);
    struct Case
    {
        int dir;
        double ratio;
        double zoom;
        DPoint pivot;
    };
    const Case cases[] = {{0, 0.5, 1.0, {300, 200}},
                          {0, 0.35, 2.0, {410.5, 120.25}},
                          {1, 0.6, 1.0, {100, 350}},
                          {0, 0.5, 0.5, {300, 200}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dir " << c.dir << " ratio " << c.ratio << " zoom " << c.zoom);
        divided.SetSplitDirection(c.dir);
        divided.SetDividerRatio(c.ratio);
        // All three windows get the same pivot and scale. As they also have the same size, a
        // picture point should land on the same window pixel in each.
        for (ImageWindow* w : {&divided, &soloA, &soloB})
            w->SetImagePivotScale(c.pivot, DPoint(c.zoom, c.zoom), false);
        const QImage frame = settle(divided);
        const QImage a = settle(soloA);
        const QImage b = settle(soloB);
        ASSERT_FALSE(frame.isNull());
        ASSERT_EQ(frame.size(), a.size());
        ASSERT_EQ(frame.size(), b.size());
        const IRect r0 = divided.GetPrimaryViewport()->GetViewportRect();
        const IRect r1 = divided.GetSecondaryViewport()->GetViewportRect();
        const IRect rd = divided.GetMultiViewport()->GetDivider()->GetViewportRect();
        ASSERT_FALSE(r0.IsEmpty());
        ASSERT_FALSE(r1.IsEmpty());
        // Both frames are read at the same window coordinates, so a part has to show exactly what
        // a full window shows in that area, not a picture centred anew in the part.
        EXPECT_EQ(countDiff(frame, a, r0), 0);
        EXPECT_EQ(countDiff(frame, b, r1), 0);
        // Guards the checks above: if the two pictures looked alike in this area, showing the
        // wrong one in the second part would go unnoticed.
        EXPECT_GT(countDiff(a, b, r1), 0);
        const QColor dc = divided.GetMultiViewport()->GetDivider()->GetBackgroundColor();
        EXPECT_EQ(QColor(frame.pixel((rd.x1 + rd.x2) / 2, (rd.y1 + rd.y2) / 2)).rgb(), dc.rgb());
    }
    // Detaches the pictures while they still exist.
    divided.SetSecondImage(nullptr);
    for (ImageWindow* w : {&divided, &soloA, &soloB})
        w->SetImage(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Backends, DividedBackend, ::testing::Values(Backend::Raster, Backend::OpenGL),
                         [](const testing::TestParamInfo<Backend>& i) {
                             return i.param == Backend::Raster ? std::string("Raster") : std::string("OpenGL");
                         });
