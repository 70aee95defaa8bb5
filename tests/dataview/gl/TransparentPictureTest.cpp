// Transparent parts of a picture in the image window show the checkerboard
// through them, on both backends: every canvas pixel is one of the two
// checkerboard colours blended with the picture's colour by its alpha, and
// both checkerboard colours show. A window's first show builds its device
// once; a pattern made on a device that was then replaced showed black.
#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "dataview/gpu/GPUWidget.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

using namespace Zorpa;
using namespace Zorpa::DataView;
using GPU::Backend;
using GPU::FastViewport;

namespace {

// Width 240 splits into three bands of 80 pixels with no remainder, so x * 3 / kW gives band 0 for
// 0..79, band 1 for 80..159 and band 2 for 160..239.
constexpr int kW = 240, kH = 120;

// Three bands across: a colour with alpha 0, one with alpha 128, one opaque.
struct Band
{
    QColor colour;
    // Kept apart from the colour, since the expected blend needs the straight colour and its alpha
    // as two inputs.
    int alpha;
};
const std::array<Band, 3> kBands = {{{QColor(200, 10, 10), 0}, {QColor(0, 0, 255), 128}, {QColor(0, 160, 0), 255}}};

// Needs 0 <= x < kW; x == kW would index one past the last band.
const Band& bandAt(int x) { return kBands[size_t(x * 3 / kW)]; }

std::unique_ptr<DataStorage::DataPyramid> bandedPicture()
{
    auto p =
        std::make_unique<DataStorage::DataPyramid>(DataStorage::PixelFormat(DataStorage::kMaskRGB, -1), QSize(kW, kH));
    std::vector<uint8_t> px(size_t(kW) * kH * 4);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Band& b = bandAt(x);
            uint8_t* q = &px[(size_t(y) * kW + x) * 4];
            // Bytes go in as B, G, R, A, matching the Bgra8 format given to SetData, and the
            // colour isn't premultiplied by alpha. The band with alpha 0 therefore still carries
            // its red, which must not reach the canvas.
            q[0] = uint8_t(b.colour.blue());
            q[1] = uint8_t(b.colour.green());
            q[2] = uint8_t(b.colour.red());
            q[3] = uint8_t(b.alpha);
        }
    p->SetData(IRect(0, 0, kW, kH), px.data(), kW * 4, DataStorage::PixelFormat::Bgra8());
    return p;
}

// Alternates GPU updates with event processing until the viewport has no repaint requests and no
// full repaint pending. It stops after 400 rounds without reporting it, so a viewport that never
// settles shows up only through the caller's pixel checks.
QImage settle(ImageWindow& w)
{
    GPU::GPUWidget* gpu = w.GetGPUWidget();
    FastViewport* v = w.GetPrimaryViewport();
    for (int i = 0; i < 400; ++i) {
        gpu->UpdateGPU();
        QCoreApplication::processEvents();
        if (v->RepaintRequests() == 0 && !v->FullRepaintPending())
            break;
    }
    // One more update, so that whatever the last round of events changed is in the grabbed frame.
    gpu->UpdateGPU();
    return gpu->GrabFrame().convertToFormat(QImage::Format_ARGB32);
}

// Integer blend rounded to nearest. With under 255, over 0 and alpha 128 it gives (255 * 127 +
// 127) / 255 = 127. Alpha 0 returns under exactly and alpha 255 returns over exactly.
int channelBlend(int under, int over, int alpha) { return (under * (255 - alpha) + over * alpha + 127) / 255; }

// Takes the largest of the three channel errors, so a limit on the result holds for red, green and
// blue separately.
int distance(QRgb p, const QColor& under, const Band& b)
{
    return std::max({std::abs(qRed(p) - channelBlend(under.red(), b.colour.red(), b.alpha)),
                     std::abs(qGreen(p) - channelBlend(under.green(), b.colour.green(), b.alpha)),
                     std::abs(qBlue(p) - channelBlend(under.blue(), b.colour.blue(), b.alpha))});
}

class TransparentPicture : public ::testing::TestWithParam<Backend>
{
protected:
    void SetUp() override
    {
        backend_ = GetParam();
        // The override takes the address of a fixture member, so TearDown clears it before the
        // fixture goes away. It's set here, before the test body creates a window.
        GPU::GPUWidget::SetBackendOverride(&backend_);
        if (backend_ == Backend::OpenGL) {
            ASSERT_TRUE(GPU::GPUWidget::OpenGLAvailable()) << "no OpenGL context here";
        }
    }
    void TearDown() override { GPU::GPUWidget::SetBackendOverride(nullptr); }
    Backend backend_ = Backend::Raster;
};

} // namespace

TEST_P(TransparentPicture, CheckerboardShowsThroughByAlpha)
{
    // Declared outside the loop so that it outlives both windows, which get only a raw pointer to
    // it.
    auto picture = bandedPicture();
    // The picture is set before the first show, as the editor does, and
    // after it.
    for (const bool beforeShow : {true, false}) {
        SCOPED_TRACE(beforeShow ? "set before show" : "set after show");
        // A new window for each pass, so both orders are tried on a first show.
        ImageWindow w;
        w.resize(420, 300);
        if (beforeShow)
            w.SetImage(picture.get(), false);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        if (!beforeShow)
            w.SetImage(picture.get(), false);
        // Confirms that the override took effect; otherwise both parameters could end up testing
        // the same backend.
        ASSERT_EQ(w.GetGPUWidget()->BackendKind(), backend_);
        for (const double zoom : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom);
            w.SetImagePivotZoom(DPoint(kW / 2.0, kH / 2.0), zoom, false);
            const QImage frame = settle(w);
            ASSERT_FALSE(frame.isNull());
            FastViewport* v = w.GetPrimaryViewport();
            QColor checkA, checkB;
            int cell = 0;
            v->GetCheckerboard(checkA, checkB, cell);
            // With equal colours da and db would be the same for every pixel, and neither count
            // below could rise.
            ASSERT_NE(checkA.rgb(), checkB.rgb());
            const IRect r = v->GetViewportRect();
            // Per band: the worst distance to the nearer blend, and how many
            // pixels matched each checkerboard colour.
            std::array<int, 3> worst{}, onA{}, onB{};
            DPoint worstAt[3];
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    // Maps the centre of the picture pixel, so the sampled point lies inside its
                    // drawn area and not on its edge.
                    const DPoint at = v->ImageToView(DPoint(x + 0.5, y + 0.5));
                    const int fx = int(at.x) + r.x1, fy = int(at.y) + r.y1;
                    // At zoom 2 the picture is 480 pixels wide, more than the window's 420, so its
                    // outer columns fall outside the viewport.
                    if (!r.Contains(fx, fy))
                        continue;
                    const Band& b = bandAt(x);
                    const size_t i = size_t(x * 3 / kW);
                    const QRgb p = frame.pixel(fx, fy);
                    const int da = distance(p, checkA, b), db = distance(p, checkB, b);
                    // The strict comparison starts from 0, so worstAt is set whenever the worst
                    // distance is above 0, which covers every failure that prints it.
                    if (std::min(da, db) > worst[i]) {
                        worst[i] = std::min(da, db);
                        worstAt[i] = DPoint(x, y);
                    }
                    // In the opaque band both blends equal the picture's colour, so a pixel there
                    // can't tell the checkerboard colours apart.
                    if (b.alpha < 255) {
                        // A pixel counts for one colour only if it is within 2 of that blend and
                        // strictly nearer to it than to the other. The bool adds 0 or 1.
                        onA[i] += da <= 2 && da < db;
                        onB[i] += db <= 2 && db < da;
                    }
                }
            for (size_t i = 0; i < kBands.size(); ++i) {
                EXPECT_LE(worst[i], 2) << "alpha " << kBands[i].alpha << " at " << worstAt[i].x << "," << worstAt[i].y;
                if (kBands[i].alpha < 255) {
                    EXPECT_GT(onA[i], 0) << "alpha " << kBands[i].alpha;
                    EXPECT_GT(onB[i], 0) << "alpha " << kBands[i].alpha;
                }
            }
        }
        // Takes the picture out of the window while both still exist. An ASSERT that returns early
        // skips this, but the window is still destroyed before the picture.
        w.SetImage(nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, TransparentPicture, ::testing::Values(Backend::Raster, Backend::OpenGL),
                         [](const testing::TestParamInfo<Backend>& i) {
                             return i.param == Backend::Raster ? std::string("Raster") : std::string("OpenGL");
                         });
