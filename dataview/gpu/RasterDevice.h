// The raster backend: QPainter on a premultiplied QImage, with own spans for
// what QPainter has no mode for (dashes and ants along lines, the inverting
// marks, alpha-driven image modes).
#pragma once

#include "dataview/gpu/GPUDevice.h"

#include <QPainter>
#include <QRegion>

namespace Zorpa::GPU {

// A texture of the raster backend: level 0 as a premultiplied image.
class RasterTexture : public DeviceTexture
{
public:
    RasterTexture(GPUDevice* device, int width, int height, int levels, int format);
    bool Upload(int level, const IRect& area, const void* data, int pitch) override;
    const QImage& Image() const { return image_; }

private:
    QImage image_;
};

class RasterDevice : public GPUDevice
{
public:
    // fixedSize non-empty: an offscreen target of that size; otherwise the
    // target follows the size given to each frame.
    RasterDevice(GPUCaps* caps, const QSize& fixedSize = QSize());
    ~RasterDevice() override;

    QImage ReadFrame() override;
    // The target image (the widget shows it).
    const QImage& Target() const { return target_; }
    void Clear(const QColor& colour, const RectList* rects = nullptr, bool clearMask = true) override;
    DeviceTexturePtr CreateTexture(int width, int height, int levels, int format) override;

protected:
    bool beginFrame(const QSize& size) override;
    void endFrame(bool present) override;
    void applyViewport() override;
    void applyScissor() override;
    void beginMask(bool clear, bool inside) override;
    void endMask() override;
    void disableMask() override;
    void maskRects(const RectList& rects, float offset) override;
    void maskPolygon(const float* points, int n) override;
    void drawSegments(const float* xy, const float* u, int n, bool strip, const LineStyle& style) override;
    void drawPointList(const float* xy, int n, const QColor& colour, bool inverted) override;
    void drawFan(const float* xy, int n, const QColor& colour) override;
    bool beginImage(int mode, const ImageModeParams& params) override;
    void drawTile(const float quad[8], const float origin[2], const QSize& used, cTexture* texture) override;
    void endImage() override;

private:
    void updateClip();
    bool clipContains(int x, int y) const;
    void segment(float x0, float y0, float u0, float x1, float y1, float u1, const LineStyle& style);
    void shadePixel(int x, int y, float u, const LineStyle& style);

    bool fixed_;
    QImage target_;
    QPainter painter_;
    QRegion maskRegion_;
    QRegion clip_;
    QRect clipBounds_;
    bool clipIsRect_ = true;
    QImage scratch_;
    const QImage* antsImage_ = nullptr;
    double antsShift_ = 0.0;
};

} // namespace Zorpa::GPU
