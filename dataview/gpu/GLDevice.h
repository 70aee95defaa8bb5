// The OpenGL 3.3 core backend.
//
// GLSL programs draw the image modes, dashes from the stipple texture,
// marching ants shifted by the clock and solid shapes; inversion blends with
// GL_ONE_MINUS_DST_COLOR; the clip mask lives in the stencil buffer. A8, L8
// and A8L8 textures are R8 and RG8 textures with swizzles. The device draws
// into the framebuffer of a QOpenGLWidget (widget mode) or into a
// framebuffer object of its own (offscreen mode, tests and tools).
#pragma once

#include "dataview/gpu/GPUDevice.h"

#include <functional>
#include <memory>

class QOpenGLContext;
class QOpenGLWidget;

namespace Zorpa::GPU {

class GLDevice : public GPUDevice
{
public:
    ~GLDevice() override;

    // Offscreen: a context, surface and framebuffer of its own; null when no
    // OpenGL 3.3 core context can be made here.
    static std::unique_ptr<GLDevice> CreateOffscreen(GPUCaps* caps, const QSize& size, QString* error = nullptr);
    // Widget mode: draws into the widget's framebuffer; the widget's context
    // must be current.
    static std::unique_ptr<GLDevice> CreateForWidget(GPUCaps* caps, QOpenGLWidget* widget);

    QImage ReadFrame() override;
    void Finish() override;
    void Clear(const QColor& colour, const RectList* rects = nullptr, bool clearMask = true) override;
    DeviceTexturePtr CreateTexture(int width, int height, int levels, int format) override;

    // Whether tile draws are gathered and drawn in one call (texture arrays).
    void SetBatching(bool on);
    bool Batching() const;

    struct Impl;

protected:
    bool beginFrame(const QSize& size) override;
    void endFrame(bool present) override;
    void makeCurrent() override;
    void doneCurrent() override;
    void applyViewport() override;
    void applyScissor() override;
    void beginMask(bool clear, bool inside) override;
    void endMask() override;
    void disableMask() override;
    void maskRects(const RectList& rects, float offset) override;
    void maskPolygon(const float* points, int n) override;
    void releaseResources(bool onlyVRAM) override;
    void drawSegments(const float* xy, const float* u, int n, bool strip, const LineStyle& style) override;
    void drawPointList(const float* xy, int n, const QColor& colour, bool inverted) override;
    void drawFan(const float* xy, int n, const QColor& colour) override;
    bool beginImage(int mode, const ImageModeParams& params) override;
    void drawTile(const float quad[8], const float origin[2], const QSize& used, cTexture* texture) override;
    void endImage() override;

private:
    explicit GLDevice(GPUCaps* caps);
    std::unique_ptr<Impl> d;
};

// Reads the OpenGL adapter into caps through a probe context; false when no
// OpenGL 3.3 core context can be made.
bool OpenGLProbe(GPUCaps& caps);

} // namespace Zorpa::GPU
