#include "dataview/gpu/RasterDevice.h"

#include "dataview/gpu/GpuLog.h"

#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Zorpa::GPU {

namespace {

inline uint32_t premul(uint32_t argb)
{
    const uint32_t a = argb >> 24;
    if (a == 255)
        return argb;
    if (a == 0)
        return 0;
    auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (mul((argb >> 16) & 0xFF) << 16) | (mul((argb >> 8) & 0xFF) << 8) | mul(argb & 0xFF);
}

inline uint32_t expand(uint32_t v, int bits)
{
    const uint32_t max = (1u << bits) - 1;
    return (v * 255 + max / 2) / max;
}

// One texel of a format as non-premultiplied 0xAARRGGBB.
inline uint32_t texelARGB(const uint8_t* p, int format)
{
    switch (format) {
    case A8: return (uint32_t(p[0]) << 24) | 0xFFFFFFu;
    case L8: return 0xFF000000u | uint32_t(p[0]) * 0x010101u;
    case A8L8: return (uint32_t(p[1]) << 24) | uint32_t(p[0]) * 0x010101u;
    case R5G6B5: {
        const uint32_t v = p[0] | (p[1] << 8);
        return 0xFF000000u | (expand(v >> 11, 5) << 16) | (expand((v >> 5) & 63, 6) << 8) | expand(v & 31, 5);
    }
    case A1R5G5B5: {
        const uint32_t v = p[0] | (p[1] << 8);
        return ((v & 0x8000) ? 0xFF000000u : 0u) | (expand((v >> 10) & 31, 5) << 16) | (expand((v >> 5) & 31, 5) << 8) |
               expand(v & 31, 5);
    }
    case A4R4G4B4: {
        const uint32_t v = p[0] | (p[1] << 8);
        return (expand(v >> 12, 4) << 24) | (expand((v >> 8) & 15, 4) << 16) | (expand((v >> 4) & 15, 4) << 8) |
               expand(v & 15, 4);
    }
    case X8R8G8B8: {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v | 0xFF000000u;
    }
    case A8R8G8B8: {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    default: return 0;
    }
}

// d' = s over d, both premultiplied.
inline uint32_t over(uint32_t s, uint32_t d)
{
    const uint32_t sa = s >> 24;
    if (sa == 255)
        return s;
    if (sa == 0)
        return d;
    const uint32_t inv = 255 - sa;
    auto ch = [&](int shift) {
        const uint32_t v = ((s >> shift) & 0xFF) + (((d >> shift) & 0xFF) * inv + 127) / 255;
        return std::min(v, 255u) << shift;
    };
    return ch(24) | ch(16) | ch(8) | ch(0);
}

// d' = s x (1 - d) per colour channel (s grey level 0..255); alpha kept.
inline uint32_t invertBy(uint32_t s, uint32_t d)
{
    const uint32_t a = d >> 24;
    auto ch = [&](int shift) {
        const uint32_t dv = (d >> shift) & 0xFF;
        return ((s * (a - std::min(dv, a)) + 127) / 255) << shift;
    };
    return (a << 24) | ch(16) | ch(8) | ch(0);
}

inline uint32_t colourPremul(const QColor& c) { return premul(c.rgba()); }

} // namespace

RasterTexture::RasterTexture(GPUDevice* device, int width, int height, int levels, int format)
    : DeviceTexture(device, width, height, levels, format), image_(width, height, QImage::Format_ARGB32_Premultiplied)
{
    image_.fill(0);
}

bool RasterTexture::Upload(int level, const IRect& area, const void* data, int pitch)
{
    if (level != 0)
        return true; // the raster backend filters from level 0
    const IRect r = area.Intersected(IRect(0, 0, width_, height_));
    if (r.IsEmpty())
        return true;
    const int ts = TexelSize(format_);
    for (int y = r.y1; y < r.y2; ++y) {
        const uint8_t* s =
            static_cast<const uint8_t*>(data) + size_t(y - area.y1) * pitch + size_t(r.x1 - area.x1) * ts;
        auto* d = reinterpret_cast<uint32_t*>(image_.scanLine(y)) + r.x1;
        if (format_ == A8R8G8B8) {
            for (int x = 0; x < r.Width(); ++x) {
                uint32_t v;
                std::memcpy(&v, s + 4 * x, 4);
                d[x] = premul(v);
            }
        } else {
            for (int x = 0; x < r.Width(); ++x)
                d[x] = premul(texelARGB(s + x * ts, format_));
        }
    }
    return true;
}

RasterDevice::RasterDevice(GPUCaps* caps, const QSize& fixedSize)
    : GPUDevice(Backend::Raster, caps), fixed_(!fixedSize.isEmpty())
{
    if (fixed_) {
        target_ = QImage(fixedSize, QImage::Format_ARGB32_Premultiplied);
        target_.fill(0);
        targetSize_ = fixedSize;
    }
}

RasterDevice::~RasterDevice()
{
    if (painter_.isActive())
        painter_.end();
    OrphanTextures();
}

QImage RasterDevice::ReadFrame() { return target_.copy(); }

DeviceTexturePtr RasterDevice::CreateTexture(int width, int height, int levels, int format)
{
    if (width <= 0 || height <= 0 || format < 0 || format >= kTextureFormatCount)
        return nullptr;
    return std::make_shared<RasterTexture>(this, width, height, levels, format);
}

bool RasterDevice::beginFrame(const QSize& size)
{
    if (!fixed_) {
        if (size.isEmpty())
            return false;
        if (target_.size() != size) {
            target_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
            target_.fill(0);
        }
    }
    targetSize_ = target_.size();
    if (!painter_.begin(&target_))
        return false;
    painter_.setRenderHint(QPainter::Antialiasing, false);
    return true;
}

void RasterDevice::endFrame(bool)
{
    if (painter_.isActive())
        painter_.end();
}

void RasterDevice::updateClip()
{
    QRegion r(QRect(viewport_.x1, viewport_.y1, viewport_.Width(), viewport_.Height()));
    r &= QRect(0, 0, target_.width(), target_.height());
    if (scissorOn_)
        r &= QRect(viewport_.x1 + scissor_.x1, viewport_.y1 + scissor_.y1, scissor_.Width(), scissor_.Height());
    if (maskMode_ == MaskActive) {
        if (maskInside_)
            r &= maskRegion_;
        else
            r -= maskRegion_;
    }
    clip_ = r;
    clipBounds_ = r.boundingRect();
    clipIsRect_ = r.rectCount() <= 1;
    if (painter_.isActive())
        painter_.setClipRegion(clip_);
}

bool RasterDevice::clipContains(int x, int y) const
{
    if (!clipBounds_.contains(x, y))
        return false;
    return clipIsRect_ || clip_.contains(QPoint(x, y));
}

void RasterDevice::applyViewport() { updateClip(); }

void RasterDevice::applyScissor() { updateClip(); }

void RasterDevice::Clear(const QColor& colour, const RectList* rects, bool)
{
    if (!painter_.isActive())
        return;
    QRegion area(QRect(viewport_.x1, viewport_.y1, viewport_.Width(), viewport_.Height()));
    if (scissorOn_)
        area &= QRect(viewport_.x1 + scissor_.x1, viewport_.y1 + scissor_.y1, scissor_.Width(), scissor_.Height());
    if (rects) {
        QRegion want;
        for (const auto& r : rects->Rects())
            want += QRect(viewport_.x1 + r.x1, viewport_.y1 + r.y1, r.Width(), r.Height());
        area &= want;
    }
    painter_.save();
    painter_.setClipRegion(area);
    painter_.setCompositionMode(QPainter::CompositionMode_Source);
    painter_.fillRect(area.boundingRect(), QColor::fromRgba(colourPremul(colour) == 0 ? 0 : colour.rgba()));
    painter_.restore();
}

void RasterDevice::beginMask(bool clear, bool)
{
    if (clear)
        maskRegion_ = QRegion();
    updateClip();
}

void RasterDevice::endMask() { updateClip(); }

void RasterDevice::disableMask() { updateClip(); }

void RasterDevice::maskRects(const RectList& rects, float offset)
{
    // Pixel-centre rule: a pixel belongs to the rectangle when its centre does.
    auto edge = [](float v) { return int(std::ceil(v - 0.5f)); };
    for (const auto& r : rects.Rects()) {
        const int x1 = edge(float(r.x1) + offset);
        const int y1 = edge(float(r.y1) + offset);
        const int x2 = edge(float(r.x2) + offset);
        const int y2 = edge(float(r.y2) + offset);
        if (x2 > x1 && y2 > y1)
            maskRegion_ += QRect(viewport_.x1 + x1, viewport_.y1 + y1, x2 - x1, y2 - y1);
    }
}

void RasterDevice::maskPolygon(const float* points, int n)
{
    for (int i = 1; i + 1 < n; ++i) {
        QPolygon tri;
        const int idx[3] = {0, i, i + 1};
        for (int k : idx)
            tri << QPoint(viewport_.x1 + int(std::lround(points[2 * k])),
                          viewport_.y1 + int(std::lround(points[2 * k + 1])));
        maskRegion_ += QRegion(tri, Qt::WindingFill);
    }
}

void RasterDevice::shadePixel(int x, int y, float u, const LineStyle& style)
{
    // x, y: target pixel; the style decides what reaches it.
    if (!clipContains(x, y))
        return;
    auto* px = reinterpret_cast<uint32_t*>(const_cast<uchar*>(target_.constScanLine(y))) + x;
    switch (style.kind) {
    case LineSolid: *px = over(colourPremul(style.colour), *px); break;
    case LineStipple: {
        const int t = int(std::floor(u)) & 255;
        if (!StippleBit(style.pattern, t))
            return;
        *px = over(colourPremul(style.colour), *px);
        break;
    }
    case LineInverted: *px = invertBy(255, *px); break;
    case LineInvertedStipple: {
        const int t = int(std::floor(u)) & 255;
        if (StippleBit(style.pattern, t))
            *px = invertBy(255, *px);
        break;
    }
    case LineAnts: {
        if (!antsImage_)
            return;
        const int vx = x - viewport_.x1;
        const int vy = y - viewport_.y1;
        const int w = antsImage_->width();
        const int h = antsImage_->height();
        int tx = int(std::floor(double(vx) + 0.5 - antsShift_ * w)) % w;
        if (tx < 0)
            tx += w;
        int ty = vy % h;
        if (ty < 0)
            ty += h;
        uint32_t t = reinterpret_cast<const uint32_t*>(antsImage_->constScanLine(ty))[tx];
        const QRgb c = style.colour.rgba();
        if (c != 0xFFFFFFFFu && c != 0xFF000000u) {
            auto mul = [](uint32_t a, uint32_t b) { return (a * b + 127) / 255; };
            t = (t & 0xFF000000u) | (mul((t >> 16) & 0xFF, qRed(c)) << 16) | (mul((t >> 8) & 0xFF, qGreen(c)) << 8) |
                mul(t & 0xFF, qBlue(c));
        }
        *px = t;
        break;
    }
    }
}

void RasterDevice::segment(float x0, float y0, float u0, float x1, float y1, float u1, const LineStyle& style)
{
    // Line coordinates name pixel centres: c stands for c + 0.5. A pixel is
    // drawn per column (row) of the major axis whose centre lies in
    // [start, end); the end point itself is left out, so strips join once.
    const double px0 = double(x0) + 0.5, py0 = double(y0) + 0.5;
    const double px1 = double(x1) + 0.5, py1 = double(y1) + 0.5;
    const double dx = px1 - px0, dy = py1 - py0;
    const int ox = viewport_.x1, oy = viewport_.y1;
    if (std::fabs(dx) >= std::fabs(dy)) {
        if (dx == 0.0)
            return;
        const double step = dx > 0 ? 1.0 : -1.0;
        // First column whose centre is at or beyond px0 in the direction.
        double c = dx > 0 ? std::ceil(px0 - 0.5) + 0.5 : std::floor(px0 - 0.5) + 0.5;
        for (; dx > 0 ? c < px1 : c > px1; c += step) {
            const double t = (c - px0) / dx;
            const double y = py0 + t * dy;
            shadePixel(ox + int(std::floor(c)), oy + int(std::floor(y)), float(u0 + t * (u1 - u0)), style);
        }
    } else {
        const double step = dy > 0 ? 1.0 : -1.0;
        double c = dy > 0 ? std::ceil(py0 - 0.5) + 0.5 : std::floor(py0 - 0.5) + 0.5;
        for (; dy > 0 ? c < py1 : c > py1; c += step) {
            const double t = (c - py0) / dy;
            const double x = px0 + t * dx;
            shadePixel(ox + int(std::floor(x)), oy + int(std::floor(c)), float(u0 + t * (u1 - u0)), style);
        }
    }
}

void RasterDevice::drawSegments(const float* xy, const float* u, int n, bool strip, const LineStyle& style)
{
    if (!painter_.isActive())
        return;
    if (style.kind == LineAnts) {
        auto* rt = style.texture ? dynamic_cast<RasterTexture*>(style.texture->Handle().get()) : nullptr;
        antsImage_ = rt ? &rt->Image() : nullptr;
        antsShift_ = double(clock_ % 10000) / 10000.0;
    }
    if (strip) {
        for (int i = 0; i + 1 < n; ++i)
            segment(xy[2 * i], xy[2 * i + 1], u[i], xy[2 * i + 2], xy[2 * i + 3], u[i + 1], style);
    } else {
        for (int i = 0; i + 1 < n; i += 2)
            segment(xy[2 * i], xy[2 * i + 1], u[i], xy[2 * i + 2], xy[2 * i + 3], u[i + 1], style);
    }
    antsImage_ = nullptr;
}

void RasterDevice::drawPointList(const float* xy, int n, const QColor& colour, bool inverted)
{
    if (!painter_.isActive())
        return;
    const uint32_t c = colourPremul(colour);
    for (int i = 0; i < n; ++i) {
        const int x = viewport_.x1 + int(std::floor(xy[2 * i]));
        const int y = viewport_.y1 + int(std::floor(xy[2 * i + 1]));
        if (!clipContains(x, y))
            continue;
        auto* px = reinterpret_cast<uint32_t*>(const_cast<uchar*>(target_.constScanLine(y))) + x;
        *px = inverted ? invertBy(255, *px) : over(c, *px);
    }
}

void RasterDevice::drawFan(const float* xy, int n, const QColor& colour)
{
    if (!painter_.isActive() || n < 3)
        return;
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const QPointF o(viewport_.x1, viewport_.y1);
    for (int i = 1; i + 1 < n; ++i) {
        QPolygonF tri;
        tri << QPointF(xy[0], xy[1]) + o << QPointF(xy[2 * i], xy[2 * i + 1]) + o
            << QPointF(xy[2 * i + 2], xy[2 * i + 3]) + o;
        // Clockwise and anticlockwise triangles must both count as inside.
        QPainterPath t;
        t.addPolygon(tri);
        path = path.united(t);
    }
    painter_.save();
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(colour);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.drawPath(path);
    painter_.restore();
}

bool RasterDevice::beginImage(int, const ImageModeParams&) { return painter_.isActive(); }

void RasterDevice::endImage() {}

void RasterDevice::drawTile(const float quad[8], const float origin[2], const QSize& used, cTexture* texture)
{
    auto* rt = dynamic_cast<RasterTexture*>(texture->Handle().get());
    if (!rt || used.isEmpty())
        return;
    const int mode = imageMode_;
    const QPointF o(viewport_.x1, viewport_.y1);
    QPolygonF dst;
    for (int i = 0; i < 4; ++i)
        dst << QPointF(quad[2 * i], quad[2 * i + 1]) + o;
    const QRectF src(0, 0, used.width(), used.height());
    QTransform tf;
    QPolygonF srcQuad;
    srcQuad << src.topLeft() << src.topRight() << src.bottomRight() << src.bottomLeft();
    if (!QTransform::quadToQuad(srcQuad, dst, tf))
        return;
    const double scale = std::hypot(tf.m11(), tf.m12());
    const bool linear = scale > 1.0 ? texture->MagFilter() >= 1 : texture->MinFilter() >= 1;
    const QImage& img = rt->Image();

    if (mode == ImageOverChecker || mode == ImageAlpha || mode == ImageAlpha7) {
        // An opaque format covers the checkerboard anyway.
        if (mode == ImageOverChecker && imageParams_.checker && TextureFormatHasAlpha(texture->Format())) {
            auto* ct = dynamic_cast<RasterTexture*>(imageParams_.checker->Handle().get());
            if (ct) {
                QBrush b(ct->Image());
                b.setTransform(QTransform::fromTranslate(origin[0] + o.x(), origin[1] + o.y()));
                painter_.setPen(Qt::NoPen);
                painter_.setBrush(b);
                painter_.setCompositionMode(QPainter::CompositionMode_Source);
                painter_.drawPolygon(dst);
                painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
                painter_.setBrush(Qt::NoBrush);
            }
        }
        const double opacity =
            mode == ImageOverChecker || imageParams_.opacity > 0.99999f ? 1.0 : double(imageParams_.opacity);
        painter_.setOpacity(opacity);
        if (tf.type() <= QTransform::TxTranslate && tf.dx() == std::floor(tf.dx()) && tf.dy() == std::floor(tf.dy())) {
            // Texels on pixels: a plain blit.
            painter_.drawImage(QPointF(tf.dx(), tf.dy()), img, src);
        } else {
            painter_.setRenderHint(QPainter::SmoothPixmapTransform, linear);
            painter_.setTransform(tf, false);
            painter_.drawImage(src, img, src);
            painter_.resetTransform();
        }
        painter_.setOpacity(1.0);
        return;
    }

    // Alpha-driven modes: the tile's alpha is resampled into scratch, then
    // combined with the picture pixel by pixel inside the clip.
    const QRect box = dst.boundingRect().toAlignedRect().intersected(clipBounds_);
    if (box.isEmpty())
        return;
    if (scratch_.width() < box.width() || scratch_.height() < box.height())
        scratch_ = QImage(std::max(scratch_.width(), box.width()), std::max(scratch_.height(), box.height()),
                          QImage::Format_ARGB32_Premultiplied);
    {
        QPainter sp(&scratch_);
        sp.setCompositionMode(QPainter::CompositionMode_Source);
        sp.fillRect(QRect(0, 0, box.width(), box.height()), Qt::transparent);
        sp.setRenderHint(QPainter::SmoothPixmapTransform, linear);
        sp.setTransform(tf * QTransform::fromTranslate(-box.x(), -box.y()));
        sp.drawImage(src, img, src);
    }
    // Coverage of the quad itself (modes that replace every pixel of it).
    QRegion quadRegion(dst.toPolygon(), Qt::WindingFill);
    const QRegion area = clip_ & quadRegion & box;

    QColor oc = imageParams_.overlayColor;
    if (mode == ImageTintOpaque || mode == ImageTintOpaque8)
        oc.setAlpha(std::max(oc.alpha(), 128));
    const uint32_t ocAlpha = uint32_t(oc.alpha());
    const QImage* pattern = nullptr;
    if (mode == ImageOverlayPattern && imageParams_.overlayPattern) {
        if (auto* pt = dynamic_cast<RasterTexture*>(imageParams_.overlayPattern->Handle().get()))
            pattern = &pt->Image();
    }
    if ((mode == ImageTintTransparent || mode == ImageTintOpaque || mode == ImageTintOpaque8) && ocAlpha == 0 &&
        imageParams_.checker) {
        if (auto* ct = dynamic_cast<RasterTexture*>(imageParams_.checker->Handle().get()))
            pattern = &ct->Image();
    }
    const double opacity = std::clamp(double(imageParams_.opacity), 0.0, 1.0);
    for (const QRect& r : area) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* d = reinterpret_cast<uint32_t*>(const_cast<uchar*>(target_.constScanLine(y)));
            const auto* s = reinterpret_cast<const uint32_t*>(scratch_.constScanLine(y - box.y())) - box.x();
            for (int x = r.left(); x <= r.right(); ++x) {
                const uint32_t a = s[x] >> 24;
                uint32_t& px = d[x];
                auto patternAt = [&](const QImage* p) {
                    int tx = int(std::floor(x + 0.5 - (origin[0] + o.x()))) % p->width();
                    int ty = int(std::floor(y + 0.5 - (origin[1] + o.y()))) % p->height();
                    if (tx < 0)
                        tx += p->width();
                    if (ty < 0)
                        ty += p->height();
                    return reinterpret_cast<const uint32_t*>(p->constScanLine(ty))[tx];
                };
                auto scaled = [](uint32_t c, uint32_t alpha) {
                    // premultiplied colour c times alpha / 255
                    auto ch = [&](int sh) { return ((((c >> sh) & 0xFF) * alpha + 127) / 255) << sh; };
                    return ch(24) | ch(16) | ch(8) | ch(0);
                };
                switch (mode) {
                case ImageOverlayPattern: {
                    if (a == 0 || !pattern)
                        break;
                    const uint32_t alpha = uint32_t(std::lround(a * opacity));
                    px = over(scaled(patternAt(pattern) | 0xFF000000u, alpha), px);
                    break;
                }
                case ImageAlphaAsGray: px = 0xFF000000u | a * 0x010101u; break;
                case ImageThreeLevelMask: px = a == 0 ? 0xFF000000u : a == 255 ? 0xFFFFFFFFu : 0xFF808080u; break;
                case ImageTintTransparent:
                case ImageTintOpaque:
                case ImageTintOpaque8: {
                    const uint32_t ta = mode == ImageTintTransparent ? 255 - a : a;
                    if (ocAlpha == 0) {
                        if (ta == 0 || !pattern)
                            break;
                        px = over(scaled(patternAt(pattern) | 0xFF000000u, ta), px);
                    } else {
                        const uint32_t alpha = (ta * ocAlpha + 127) / 255;
                        if (alpha == 0)
                            break;
                        const uint32_t c = 0xFF000000u | (uint32_t(oc.red()) << 16) | (uint32_t(oc.green()) << 8) |
                                           uint32_t(oc.blue());
                        px = over(scaled(c, alpha), px);
                    }
                    break;
                }
                case ImageInvertedMark:
                    if (a > 0)
                        px = invertBy(a, px);
                    break;
                default: break;
                }
            }
        }
    }
}

} // namespace Zorpa::GPU
