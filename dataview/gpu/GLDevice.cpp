#include "dataview/gpu/GLDevice.h"

#include "dataview/gpu/GpuLog.h"

namespace Zorpa::GPU {

struct GLDevice::Impl
{
};

GLDevice::GLDevice(GPUCaps* caps) : GPUDevice(Backend::OpenGL, caps), d(new Impl) {}

GLDevice::~GLDevice()
{
    OrphanTextures();
}

std::unique_ptr<GLDevice> GLDevice::CreateOffscreen(GPUCaps*, const QSize&, QString* error)
{
    if (error)
        *error = QStringLiteral("OpenGL backend not built");
    return nullptr;
}

std::unique_ptr<GLDevice> GLDevice::CreateForWidget(GPUCaps*, QOpenGLWidget*)
{
    return nullptr;
}

QImage GLDevice::ReadFrame() { return QImage(); }
void GLDevice::Clear(const QColor&, const RectList*, bool) {}
DeviceTexturePtr GLDevice::CreateTexture(int, int, int, int) { return nullptr; }
void GLDevice::SetBatching(bool) {}
bool GLDevice::Batching() const { return false; }
bool GLDevice::beginFrame(const QSize&) { return false; }
void GLDevice::endFrame(bool) {}
void GLDevice::makeCurrent() {}
void GLDevice::doneCurrent() {}
void GLDevice::applyViewport() {}
void GLDevice::applyScissor() {}
void GLDevice::beginMask(bool, bool) {}
void GLDevice::endMask() {}
void GLDevice::disableMask() {}
void GLDevice::maskRects(const RectList&, float) {}
void GLDevice::maskPolygon(const float*, int) {}
void GLDevice::releaseResources(bool) {}
void GLDevice::drawSegments(const float*, const float*, int, bool, const LineStyle&) {}
void GLDevice::drawPointList(const float*, int, const QColor&, bool) {}
void GLDevice::drawFan(const float*, int, const QColor&) {}
bool GLDevice::beginImage(int, const ImageModeParams&) { return false; }
void GLDevice::drawTile(const float*, const float*, const QSize&, cTexture*) {}
void GLDevice::endImage() {}

bool OpenGLProbe(GPUCaps&)
{
    return false;
}

} // namespace Zorpa::GPU
