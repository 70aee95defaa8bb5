// A shown GPU widget with one fast viewport over it, for the view tests.
#pragma once

#include "dataview/FastViewport.h"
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
