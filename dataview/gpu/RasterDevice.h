// The raster backend: QPainter on a premultiplied QImage, with own spans for
// what QPainter has no mode for (dashes and ants along lines, the inverting
// marks) and for image tiles, which are resampled by RasterSpans (pixel and
// texel centres lined up, bilinear weights in 1/256 steps) and combined with
// the target by the image mode.
#pragma once

#include "dataview/gpu/GPUDevice.h"
#include "dataview/gpu/RasterSpans.h"

#include <QPainter>
#include <QRegion>

#include <vector>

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
    // Image tiles: texels resampled by our own spans (RasterSpans), then
    // combined with the target by the current image mode.
    struct PatternRow;
    struct TileState
    {
        double originX = 0, originY = 0; // pattern anchor, target pixels
        bool hasAlpha = true;
        uint32_t opacity = 255; // 0..255
        uint32_t tint = 0;      // opaque tint colour
        uint32_t tintAlpha = 0; // its alpha
        const QImage* pattern = nullptr;
    };
    void sampleAxisAligned(const RasterSpans::TexelSource& src, const double p[8], const QSize& used, bool linear);
    void sampleTriangle(const RasterSpans::TexelSource& src, const double p[6], const double t[6], bool linear);
    void composeSpan(const uint32_t* s, int x, int y, int n);
    // A buffer of at least n pixels (grown, never shrunk: no allocation per frame).
    static uint32_t* spanBuffer(std::vector<uint32_t>& buffer, int n);

    bool fixed_;
    QImage target_;
    QPainter painter_;
    QRegion maskRegion_;
    QRegion clip_;
    QRect clipBounds_;
    bool clipIsRect_ = true;
    TileState tile_;
    std::vector<RasterSpans::Tap> taps_;
    std::vector<int32_t> columns_;
    std::vector<uint32_t> rowBuffer_;
    std::vector<uint16_t> vertical_;
    std::vector<uint32_t> patternBuffer_;
    std::vector<uint32_t> scaleBuffer_;
    const QImage* antsImage_ = nullptr;
    double antsShift_ = 0.0;
};

} // namespace Zorpa::GPU
