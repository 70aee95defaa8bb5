// A workspace bound to an image window on the OpenGL backend: what the
// window shows of the canvas at zoom 1 equals the workspace's composite,
// before and after an edit validated on the scene graph's work thread.
#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "dataview/WorkSpaceWindow.h"
#include "dataview/gpu/GPUWidget.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "document/LayerGroup.h"
#include "document/MetaData.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"

#include <QApplication>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace Zorpa;
using namespace Zorpa::Document;

namespace {

// The canvas is smaller than the 420 by 340 window, which leaves room to show all of it at zoom 1;
// Worst looks up every canvas pixel in the grabbed frame.
constexpr int kW = 200, kH = 150;

// The fixed seed makes the pixels repeat from run to run, so a mismatch can be reproduced.
DataStorage::PixelPlane Noise(int w, int h, unsigned seed, bool partialAlpha)
{
    DataStorage::PixelPlane p(DataStorage::kMaskRGB, -1, QSize(w, h));
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    std::mt19937 rng(seed);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = uint8_t(rng());
        px[i + 1] = uint8_t(rng());
        px[i + 2] = uint8_t(rng());
        // Setting the top bit keeps partial alpha within 128..255, for example 0x05 becomes 0x85
        // (133), so no pixel of such a layer is close to invisible.
        px[i + 3] = partialAlpha ? uint8_t(rng() | 0x80) : 255;
    }
    DataStorage::setPlaneData(p, p.Bounds(), px.data(), unsigned(w * 4),
                              DataStorage::PixelFormat::FromMask(DataStorage::kMaskRGB, -1));
    return p;
}

Layer::ptr_t Raster(uint32_t id, const DataStorage::PixelPlane& plane, int x, int y, int mode)
{
    RasterLayer::ptr_t l(new RasterLayer);
    l->SetId(id);
    l->SetData(RasterLayer::PlaneHolder(new DataStorage::PixelPlane(plane)));
    l->SetPosition(x, y);
    LayerCombiner::ptr_t c(new LayerCombiner);
    c->SetMode(mode);
    l->SetCombiner(c);
    // The base pointer is built from the raw pointer while l still owns the layer, which relies on
    // a reference count kept in the object itself.
    return Layer::ptr_t(l.get());
}

// The canvas part of the window's frame against the composite: the largest
// channel difference.
int Worst(DataView::ImageWindow& window, WorkSpace& ws, const QImage& frame)
{
    const DataStorage::PixelPlane& plane = ws.CompositeImage(Document::Detail::kValidateSync);
    std::vector<uint8_t> px(size_t(kW) * kH * 4);
    DataStorage::getPlaneData(plane, plane.Bounds(), px.data(), unsigned(kW * 4),
                              DataStorage::PixelFormat::FromMask(DataStorage::kMaskRGB, -1));
    GPU::FastViewport* v = window.GetPrimaryViewport();
    const IRect r = v->GetViewportRect();
    int worst = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Mapping the pixel's centre rather than its corner keeps the truncation below away
            // from a pixel edge, where a tiny rounding error would pick the neighbour. A view x of
            // 12.5 with the viewport's left edge at 3 reads frame column 15.
            const DPoint at = v->ImageToView(DPoint(x + 0.5, y + 0.5));
            const QRgb f = frame.pixel(int(at.x) + r.x1, int(at.y) + r.y1);
            const uint8_t* c = &px[(size_t(y) * kW + x) * 4];
            // Alpha is left out of the comparison; the bottom layer is opaque and covers the whole
            // canvas.
            worst = std::max({worst, std::abs(qRed(f) - c[0]), std::abs(qGreen(f) - c[1]), std::abs(qBlue(f) - c[2])});
        }
    return worst;
}

} // namespace

TEST(WorkSpaceWindowGL, WindowShowsTheCompositeBeforeAndAfterAnEdit)
{
    // Static because the override is passed by address; it is set before the window exists and
    // cleared once the block below has destroyed it.
    static const GPU::Backend gl = GPU::Backend::OpenGL;
    GPU::GPUWidget::SetBackendOverride(&gl);
    ASSERT_TRUE(GPU::GPUWidget::OpenGLAvailable()) << "no OpenGL context here";
    {
        DocumentData::ptr_t doc(new DocumentData);
        doc->SetSize(QSize(kW, kH));
        doc->SetColorFormat(DataStorage::kMaskRGB);
        doc->SetChannelType(-1);
        doc->SetMetaData(MetaData::ptr_t(new MetaData));
        auto& root = static_cast<LayerGroup&>(*doc->RootForWrite());
        root.ChildrenForWrite().push_back(Raster(1, Noise(kW, kH, 1, false), 0, 0, kModeNormal));
        // Covers x 40..129 and y 30..99, so the frame holds both blended and plain areas.
        root.ChildrenForWrite().push_back(Raster(2, Noise(90, 70, 2, true), 40, 30, 11)); // Multiply
        WorkSpace ws(int(QThread::NormalPriority), false);
        ws.SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
        DataView::ImageWindow window;
        window.resize(420, 340);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Declared last, so it is destroyed first, while the window and workspace it refers to are
        // still alive.
        DataView::WorkSpaceWindow binding(&window, &ws);
        ASSERT_EQ(window.GetGPUWidget()->BackendKind(), gl);
        // Alternates event delivery, waiting for the scene graph's job and GPU updates, since each
        // can leave work for the others. It stops once the graph's state is 4 and no repaint is
        // outstanding. After 400 rounds it grabs the frame regardless, leaving the comparison to
        // decide.
        auto settle = [&] {
            GPU::GPUWidget* gpu = window.GetGPUWidget();
            GPU::FastViewport* v = window.GetPrimaryViewport();
            for (int i = 0; i < 400; ++i) {
                QCoreApplication::processEvents();
                ws.SceneGraph()->WaitForJob();
                gpu->UpdateGPU();
                if (ws.SceneGraph()->State() == 4 && v->RepaintRequests() == 0 && !v->FullRepaintPending())
                    break;
            }
            gpu->UpdateGPU();
            return gpu->GrabFrame().convertToFormat(QImage::Format_ARGB32);
        };
        window.SetImagePivotZoom(DPoint(kW / 2.0, kH / 2.0), 1.0, false);
        // settle() runs as an argument, so the frame is grabbed before Worst asks for the
        // composite. One level of difference per channel is tolerated.
        EXPECT_LE(Worst(window, ws, settle()), 1);
        ws.Commit(QStringLiteral("Move"), QString(), 5);
        WorkSpace::DocumentHolder& h = ws.DocumentForWrite();
        // The layer now covers x 100..189 and y 70..139, still inside the canvas and overlapping
        // its old place, so both the uncovered and the newly covered areas must be redrawn.
        ws.LayerForWrite(h, 2, 0)->SetPosition(100, 70);
        ws.UpdateLayer(2, DataStorage::kMaskRGB, false);
        ws.ApplyPending();
        EXPECT_LE(Worst(window, ws, settle()), 1);
    }
    GPU::GPUWidget::SetBackendOverride(nullptr);
}
