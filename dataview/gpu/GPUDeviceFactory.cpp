/*
 * Creates a windowless device for either backend, initialising its capabilities first if their
 * status is still 0; the raster branch never writes to error.
 */
#include "dataview/gpu/GLDevice.h"
#include "dataview/gpu/GPUDevice.h"
#include "dataview/gpu/RasterDevice.h"

namespace Zorpa::GPU {

std::unique_ptr<GPUDevice> GPUDevice::CreateOffscreen(Backend backend, const QSize& size, QString* error)
{
    GPUCaps* caps = GPUCaps::Get(-1, backend);
    if (caps->status == 0)
        caps->Init();
    if (backend == Backend::Raster)
        return std::make_unique<RasterDevice>(caps, size);
    return GLDevice::CreateOffscreen(caps, size, error);
}

} // namespace Zorpa::GPU
