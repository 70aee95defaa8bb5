// An image window showing a plain picture, for the view tool tests. The
// picture is centred at zoom 1 unless a zoom is given.
#pragma once

#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "dataview/gpu/GPUWidget.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"

#include <QApplication>

#include <memory>

namespace ToolTest {

struct ToolWindow
{
    ToolWindow(int imageW, int imageH, double zoom = 1.0, int winW = 500, int winH = 400)
    {
        static const Zorpa::GPU::Backend raster = Zorpa::GPU::Backend::Raster;
        Zorpa::GPU::GPUWidget::SetBackendOverride(&raster);
        window = std::make_unique<Zorpa::DataView::ImageWindow>();
        window->resize(winW, winH);
        window->show();
        QApplication::processEvents();
        using namespace Zorpa::DataStorage;
        pyramid = std::make_unique<DataPyramid>(PixelFormat(kMaskRGB, -1), QSize(imageW, imageH));
        window->SetImage(pyramid.get(), false);
        window->SetImagePivotZoom(Zorpa::DPoint(imageW / 2.0, imageH / 2.0), zoom, false);
        QApplication::processEvents();
    }
    ~ToolWindow()
    {
        window->SetTool(nullptr);
        window->SetImage(nullptr, false);
        window.reset();
        pyramid.reset();
        Zorpa::GPU::GPUWidget::SetBackendOverride(nullptr);
    }
    Zorpa::GPU::FastViewport* Viewport() const { return window->GetPrimaryViewport(); }
    // The viewport position of an image point, rounded to whole pixels.
    Zorpa::IPoint View(double x, double y) const
    {
        const Zorpa::DPoint p = Viewport()->ImageToView(Zorpa::DPoint(x, y));
        return Zorpa::IPoint(int(std::lround(p.x)), int(std::lround(p.y)));
    }

    std::unique_ptr<Zorpa::DataView::ImageWindow> window;
    std::unique_ptr<Zorpa::DataStorage::DataPyramid> pyramid;
};

} // namespace ToolTest
