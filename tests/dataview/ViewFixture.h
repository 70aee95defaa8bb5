// A shown GPU widget with one fast viewport over it, for the view tests.
#pragma once

#include "dataview/FastViewport.h"
#include "dataview/gpu/GPUDevice.h"
#include "dataview/gpu/GPUWidget.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"

#include <QApplication>

#include <memory>

namespace ViewTest {

inline std::unique_ptr<Zorpa::DataStorage::DataPyramid> MakePyramid(int w, int h)
{
    using namespace Zorpa::DataStorage;
    return std::make_unique<DataPyramid>(PixelFormat(kMaskRGB, -1), QSize(w, h));
}

// One frame of the viewport on the device, as the GPU widget runs it.
inline int RunFrame(Zorpa::GPU::FastViewport& v, Zorpa::GPU::GPUDevice& d, bool force = false, int* present = nullptr)
{
    int paints = 0, shown = 0;
    d.MakeCurrent();
    if (d.BeginFrame(d.TargetSize().isEmpty() ? QSize(v.GetViewportWidth(), v.GetViewportHeight()) : d.TargetSize())) {
        v.OnTestPaintGPU(force, &paints, &shown);
        if (paints)
            v.PaintFrame(&d);
        d.EndFrame(shown != 0);
    }
    d.DoneCurrent();
    if (present)
        *present = shown;
    return paints;
}

// Frames until nothing asks for another one (every tile uploaded and drawn,
// no animation); returns how many ran. A viewport that the image covers
// paints whole frames each time, so "nothing painted" is no end mark.
inline int SettleFrames(Zorpa::GPU::FastViewport& v, Zorpa::GPU::GPUDevice& d, bool force = true, int limit = 200)
{
    int n = 0;
    do {
        RunFrame(v, d, force);
        force = false;
        ++n;
    } while (v.RepaintRequests() > 0 && n < limit);
    return n;
}

struct ShownViewport
{
    explicit ShownViewport(int w = 400, int h = 400, const char* name = "FastViewport")
    {
        static const Zorpa::GPU::Backend raster = Zorpa::GPU::Backend::Raster;
        Zorpa::GPU::GPUWidget::SetBackendOverride(&raster);
        widget = std::make_unique<Zorpa::GPU::GPUWidget>();
        widget->resize(w, h);
        widget->show();
        QApplication::setActiveWindow(widget.get());
        viewport = std::make_unique<Zorpa::GPU::FastViewport>();
        viewport->setObjectName(QString::fromLatin1(name));
        viewport->SetGPUWidget(widget.get());
        viewport->SetViewportRect(Zorpa::IRect(0, 0, w, h));
        viewport->show();
    }
    ~ShownViewport()
    {
        viewport.reset();
        widget.reset();
        Zorpa::GPU::GPUWidget::SetBackendOverride(nullptr);
    }
    std::unique_ptr<Zorpa::GPU::GPUWidget> widget;
    std::unique_ptr<Zorpa::GPU::FastViewport> viewport;
};

} // namespace ViewTest
