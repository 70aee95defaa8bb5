/*
 * Draws the image view on the processor into a premultiplied ARGB32 QImage. A frame runs from
 * beginFrame, which opens a QPainter on the target, to endFrame, which closes it. Viewport,
 * scissor and mask are folded into one clip region in target pixels; clears and fans go through
 * the painter, while lines, points and tiles write the pixels directly and must therefore apply
 * that region themselves. A tile passes from drawTile, which fixes its state, through a sampler
 * that turns the quadrilateral into rows of texels, to composeSpan, which blends each row
 * according to the image mode.
 */
#include "dataview/gpu/RasterDevice.h"

#include "dataview/gpu/GpuLog.h"

#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Zorpa::GPU {

namespace {

// Adding 127 before the division rounds to nearest: channel 200 at alpha 128 gives 25727 / 255 =
// 100. The two early returns are exact results that need no arithmetic.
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

// Stretches a value of the given bit width to 0..255 so that the largest value becomes exactly
// 255; a plain shift would leave 31 at 248. For 5 bits, 16 gives (4080 + 15) / 31 = 132.
inline uint32_t expand(uint32_t v, int bits)
{
    const uint32_t max = (1u << bits) - 1;
    return (v * 255 + max / 2) / max;
}

// One texel of a format as non-premultiplied 0xAARRGGBB.
inline uint32_t texelARGB(const uint8_t* p, int format)
{
    switch (format) {
    // An alpha-only texel carries white, so after premul all four channels equal the alpha.
    case A8: return (uint32_t(p[0]) << 24) | 0xFFFFFFu;
    case L8: return 0xFF000000u | uint32_t(p[0]) * 0x010101u;
    case A8L8: return (uint32_t(p[1]) << 24) | uint32_t(p[0]) * 0x010101u;
    case R5G6B5: {
        // The two bytes are joined low byte first, which works at any address and on any byte
        // order.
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
        // memcpy, because p may lie at an address not aligned for a 32-bit read.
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
    // The short cuts and the rounding keep opaque over opaque exact. The clamp to 255 below
    // matters only when a channel of s exceeds its own alpha; for properly premultiplied input the
    // sum cannot pass 255.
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
    // In premultiplied form 1 - d is a - d. The min keeps that unsigned difference from wrapping
    // when a channel is larger than the alpha. With a = 255, d = 200 and s = 255 the result is 55;
    // with s = 128 it is 28.
    const uint32_t a = d >> 24;
    auto ch = [&](int shift) {
        const uint32_t dv = (d >> shift) & 0xFF;
        return ((s * (a - std::min(dv, a)) + 127) / 255) << shift;
    };
    return (a << 24) | ch(16) | ch(8) | ch(0);
}

inline uint32_t colourPremul(const QColor& c) { return premul(c.rgba()); }

} // namespace

// Whatever the texture's format, its texels are held as premultiplied ARGB32, so the samplers deal
// with one layout. The format is still needed to decode uploads and to tell whether the tile has
// alpha.
RasterTexture::RasterTexture(GPUDevice* device, int width, int height, int levels, int format)
    : DeviceTexture(device, width, height, levels, format), image_(width, height, QImage::Format_ARGB32_Premultiplied)
{
    // A new QImage has undefined contents; the fill makes texels that were never uploaded
    // transparent.
    image_.fill(0);
}

// Decodes and premultiplies the part of the area that lies inside the texture. An area wholly
// outside, like a level other than 0, counts as success and stores nothing.
bool RasterTexture::Upload(int level, const IRect& area, const void* data, int pitch)
{
    if (level != 0)
        return true; // the raster backend filters from level 0
    const IRect r = area.Intersected(IRect(0, 0, width_, height_));
    if (r.IsEmpty())
        return true;
    const int ts = TexelSize(format_);
    for (int y = r.y1; y < r.y2; ++y) {
        // The source is addressed from the unclipped corner of the area, since that is where data
        // begins: with area.x1 = -2 and r.x1 = 0 the first two texels of each row are skipped.
        const uint8_t* s =
            static_cast<const uint8_t*>(data) + size_t(y - area.y1) * pitch + size_t(r.x1 - area.x1) * ts;
        auto* d = reinterpret_cast<uint32_t*>(image_.scanLine(y)) + r.x1;
        // The same result as the general branch, without a format switch for each texel.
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

// A non-empty fixedSize allocates the target once, and beginFrame then ignores the size it is
// given. An empty one lets the target follow the frame size.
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
    // A QPainter must be ended before its image is destroyed; doing it here makes that independent
    // of the order in which the members go.
    if (painter_.isActive())
        painter_.end();
    OrphanTextures();
}

// The copy must be deep: drawing writes target_ through constScanLine, which does not detach, so
// an image sharing the pixels would change with the next frame.
QImage RasterDevice::ReadFrame() { return target_.copy(); }

DeviceTexturePtr RasterDevice::CreateTexture(int width, int height, int levels, int format)
{
    // Bad sizes and unknown formats yield a null pointer, so callers have to test the result.
    if (width <= 0 || height <= 0 || format < 0 || format >= kTextureFormatCount)
        return nullptr;
    return std::make_shared<RasterTexture>(this, width, height, levels, format);
}

bool RasterDevice::beginFrame(const QSize& size)
{
    if (!fixed_) {
        if (size.isEmpty())
            return false;
        // Reallocation happens only on a change of size. Otherwise the previous frame's pixels
        // stay, and a frame may redraw just a part of them.
        if (target_.size() != size) {
            target_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
            target_.fill(0);
        }
    }
    targetSize_ = target_.size();
    // When the painter cannot open the target the frame is refused, and the drawing calls that
    // test isActive then do nothing.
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

// Rebuilds the clip from scratch out of viewport, target, scissor and mask. The scissor is
// relative to the viewport's corner: with the viewport at x = 100, a scissor of 10..50 covers
// 110..150. The mask region is already in target pixels.
void RasterDevice::updateClip()
{
    QRegion r(QRect(viewport_.x1, viewport_.y1, viewport_.Width(), viewport_.Height()));
    // This intersection is what keeps the direct pixel writes inside the image, because
    // shadePixel, drawPointList and composeSpan have no other bounds check.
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
    // An empty region counts as a rectangle too; its bounds contain no pixel, so nothing is drawn.
    clipIsRect_ = r.rectCount() <= 1;
    // The painter needs the same region for drawFan, which does not test pixels itself.
    if (painter_.isActive())
        painter_.setClipRegion(clip_);
}

bool RasterDevice::clipContains(int x, int y) const
{
    // The bounds settle most cases cheaply; the region is searched only when it consists of
    // several rectangles.
    if (!clipBounds_.contains(x, y))
        return false;
    return clipIsRect_ || clip_.contains(QPoint(x, y));
}

void RasterDevice::applyViewport() { updateClip(); }

void RasterDevice::applyScissor() { updateClip(); }

// Honours viewport and scissor but not the mask. A null rects means the whole area, whereas an
// empty list clears nothing. The rectangles are relative to the viewport.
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
    // Source mode replaces pixels instead of blending, so clearing with a transparent colour
    // really leaves transparent pixels. The surrounding save and restore bring back the drawing
    // clip and the composition mode.
    painter_.setCompositionMode(QPainter::CompositionMode_Source);
    painter_.fillRect(area.boundingRect(), QColor::fromRgba(colourPremul(colour) == 0 ? 0 : colour.rgba()));
    painter_.restore();
}

// With clear false, new shapes are added to the region already there. maskRects and maskPolygon
// only grow maskRegion_; the clip picks it up at the next updateClip, which is why each mask step
// calls it.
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
    // The offset moves all four edges before rounding: edge 10 with offset 0.5 stays 10, with 0.75
    // it becomes ceil(10.25) = 11. Rectangles sharing an edge round it alike, so they neither
    // overlap nor leave a gap.
    for (const auto& r : rects.Rects()) {
        const int x1 = edge(float(r.x1) + offset);
        const int y1 = edge(float(r.y1) + offset);
        const int x2 = edge(float(r.x2) + offset);
        const int y2 = edge(float(r.y2) + offset);
        // A rectangle that covers no pixel centre is dropped.
        if (x2 > x1 && y2 > y1)
            maskRegion_ += QRect(viewport_.x1 + x1, viewport_.y1 + y1, x2 - x1, y2 - y1);
    }
}

// Reads the points as a fan around point 0, with corners rounded to whole pixels. Uniting the
// triangles makes overlaps harmless, and fewer than three points add nothing.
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
    // constScanLine with a cast avoids a detach, so this code and the painter open on target_ keep
    // working on the same pixels.
    auto* px = reinterpret_cast<uint32_t*>(const_cast<uchar*>(target_.constScanLine(y))) + x;
    switch (style.kind) {
    case LineSolid: *px = over(colourPremul(style.colour), *px); break;
    case LineStipple: {
        // The pattern repeats every 256 units. Flooring before the mask keeps it continuous below
        // zero: u = -0.5 gives -1, hence bit 255.
        const int t = int(std::floor(u)) & 255;
        if (!StippleBit(style.pattern, t))
            return;
        *px = over(colourPremul(style.colour), *px);
        break;
    }
    // The style's colour plays no part. Inverting a premultiplied pixel twice restores it, so a
    // second pass over the same line erases it.
    case LineInverted: *px = invertBy(255, *px); break;
    case LineInvertedStipple: {
        const int t = int(std::floor(u)) & 255;
        if (StippleBit(style.pattern, t))
            *px = invertBy(255, *px);
        break;
    }
    case LineAnts: {
        // Without a raster texture set by drawSegments there is no pattern to read, and nothing is
        // drawn.
        if (!antsImage_)
            return;
        const int vx = x - viewport_.x1;
        const int vy = y - viewport_.y1;
        const int w = antsImage_->width();
        const int h = antsImage_->height();
        // The shift moves the pattern to the right by a fraction of its width. With w = 8 and a
        // shift of 0.25, vx = 0 gives floor(-1.5) = -2, which wraps to column 6; the correction is
        // needed because % keeps the sign.
        int tx = int(std::floor(double(vx) + 0.5 - antsShift_ * w)) % w;
        if (tx < 0)
            tx += w;
        int ty = vy % h;
        if (ty < 0)
            ty += h;
        uint32_t t = reinterpret_cast<const uint32_t*>(antsImage_->constScanLine(ty))[tx];
        const QRgb c = style.colour.rgba();
        // White and black styles show the texture unchanged; other colours multiply its channels.
        // The texel then replaces the pixel, without blending.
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
    // Example: x from 2 to 5 on a level line visits the centres 2.5, 3.5 and 4.5, thus columns 2,
    // 3 and 4. Drawn from 5 to 2 it covers 5, 4 and 3.
    const double px1 = double(x1) + 0.5, py1 = double(y1) + 0.5;
    const double dx = px1 - px0, dy = py1 - py0;
    const int ox = viewport_.x1, oy = viewport_.y1;
    if (std::fabs(dx) >= std::fabs(dy)) {
        // Here dy is zero as well, so a segment without length draws nothing and the division by
        // dx below cannot be by zero.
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
        // A missing texture, or one whose handle is not a RasterTexture, leaves antsImage_ null.
        auto* rt = style.texture ? dynamic_cast<RasterTexture*>(style.texture->Handle().get()) : nullptr;
        antsImage_ = rt ? &rt->Image() : nullptr;
        // One full turn of the pattern takes 10000 units of clock_; a clock of 2500 shifts it by a
        // quarter of its width.
        antsShift_ = double(clock_ % 10000) / 10000.0;
    }
    // A strip of n points makes n - 1 segments, each starting at the pixel the one before left
    // out. A list takes points in pairs and ignores an odd last one.
    if (strip) {
        for (int i = 0; i + 1 < n; ++i)
            segment(xy[2 * i], xy[2 * i + 1], u[i], xy[2 * i + 2], xy[2 * i + 3], u[i + 1], style);
    } else {
        for (int i = 0; i + 1 < n; i += 2)
            segment(xy[2 * i], xy[2 * i + 1], u[i], xy[2 * i + 2], xy[2 * i + 3], u[i + 1], style);
    }
    // The pointer refers to an image owned by the texture, so it is not kept beyond this call.
    antsImage_ = nullptr;
}

void RasterDevice::drawPointList(const float* xy, int n, const QColor& colour, bool inverted)
{
    if (!painter_.isActive())
        return;
    const uint32_t c = colourPremul(colour);
    for (int i = 0; i < n; ++i) {
        // floor rather than a cast, which would pull -0.5 onto pixel 0 instead of -1.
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
    // The triangles are merged into one path before painting, so a translucent colour is blended
    // just once where they touch or overlap.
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

// Nothing to prepare: drawTile and composeSpan read imageMode_ and imageParams_ for each tile.
bool RasterDevice::beginImage(int, const ImageModeParams&) { return painter_.isActive(); }

void RasterDevice::endImage() {}

namespace {

// Texel positions are taken this much lower, so that a pixel centre falling
// exactly on a texel border picks the texel before it, as the GPU does.
constexpr double kTexelBias = 0.0005;

// x / 255 rounded to nearest, for x up to 255 * 255 + 255.
inline uint32_t div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// Premultiplied colour c times f / 255 per channel.
inline uint32_t scale255(uint32_t c, uint32_t f)
{
    // Alpha is scaled along with the colours, so the result stays premultiplied: 0x80402010 times
    // 128 / 255 gives 0x40201008.
    return (div255(((c >> 24) & 0xFF) * f) << 24) | (div255(((c >> 16) & 0xFF) * f) << 16) |
           (div255(((c >> 8) & 0xFF) * f) << 8) | div255((c & 0xFF) * f);
}

// s over d, both premultiplied.
inline uint32_t overFast(uint32_t s, uint32_t d)
{
    const uint32_t sa = s >> 24;
    if (sa == 255)
        return s;
    if (sa == 0)
        return d;
    // The addition cannot carry from one channel into the next as long as s is premultiplied: each
    // channel of s is at most sa, and the scaled d at most 255 - sa. There is no clamp as in over.
    return s + scale255(d, 255 - sa);
}

} // namespace

// The pattern texel under target pixel x of a row, anchored at the tile
// origin as the pattern texture is: pixel centres pick texels.
struct RasterDevice::PatternRow
{
    // row stays null when there is no pattern; Next reads through it unchecked, so test it first.
    const uint32_t* row = nullptr;
    int width = 0;
    int tx = 0;

    PatternRow(const QImage* p, double ox, double oy, int x, int y)
    {
        if (!p || p->isNull())
            return;
        width = p->width();
        // The pattern repeats in both directions. Left of or above the origin the remainder is
        // negative and is moved up by one period: -1 in a pattern 8 high becomes row 7.
        int ty = int(std::floor(y + 0.5 - oy)) % p->height();
        if (ty < 0)
            ty += p->height();
        row = reinterpret_cast<const uint32_t*>(p->constScanLine(ty));
        tx = int(std::floor(x + 0.5 - ox)) % width;
        if (tx < 0)
            tx += width;
    }
    uint32_t Next()
    {
        const uint32_t v = row[tx];
        if (++tx == width)
            tx = 0;
        return v;
    }
};

// The buffer only grows and keeps old contents, so the caller must fill the n entries it asked
// for. A later call that enlarges the same buffer invalidates the pointer.
uint32_t* RasterDevice::spanBuffer(std::vector<uint32_t>& buffer, int n)
{
    if (buffer.size() < size_t(n))
        buffer.resize(size_t(n));
    return buffer.data();
}

// Blends n premultiplied texels into row y from column x. It does no clipping: the samplers must
// pass spans that already lie inside the clip. As s may point into rowBuffer_, scratch data goes
// into separate buffers.
void RasterDevice::composeSpan(const uint32_t* s, int x, int y, int n)
{
    auto* d = reinterpret_cast<uint32_t*>(const_cast<uchar*>(target_.constScanLine(y))) + x;
    const TileState& t = tile_;
    switch (imageMode_) {
    case ImageOverChecker:
        // A format without alpha simply overwrites the target, with alpha forced to 255.
        if (!t.hasAlpha) {
            for (int i = 0; i < n; ++i)
                d[i] = s[i] | 0xFF000000u;
        } else if (t.pattern) {
            // The tile is blended over the checker and the outcome stored, so what the target held
            // before does not show through. Without a checker it is blended over the target.
            const PatternRow p(t.pattern, t.originX, t.originY, x, y);
            uint32_t* under = spanBuffer(patternBuffer_, n);
            RasterSpans::PatternSpan(p.row, p.width, p.tx, under, n);
            RasterSpans::OverSpan(s, under, d, n);
        } else {
            RasterSpans::OverSpan(s, d, d, n);
        }
        return;
    case ImageAlpha:
    case ImageAlpha7:
        // Full opacity skips the scaling pass and its buffer.
        if (t.opacity >= 255) {
            RasterSpans::OverSpan(s, d, d, n);
        } else {
            uint32_t* scaled = spanBuffer(scaleBuffer_, n);
            RasterSpans::ScaleSpan(s, t.opacity, scaled, n);
            RasterSpans::OverSpan(scaled, d, d, n);
        }
        return;
    default: break;
    }
    // Modes driven by the tile's alpha alone.
    PatternRow p(t.pattern, t.originX, t.originY, x, y);
    for (int i = 0; i < n; ++i) {
        const uint32_t a = s[i] >> 24;
        const uint32_t pc = p.row ? p.Next() | 0xFF000000u : 0xFF000000u;
        uint32_t& px = d[i];
        switch (imageMode_) {
        case ImageOverlayPattern:
            // Texel alpha and opacity multiply: 128 and 128 give a pattern strength of 64. Without
            // a pattern the pixel is left alone.
            if (a != 0 && p.row)
                px = overFast(scale255(pc, div255(a * t.opacity)), px);
            break;
        case ImageAlphaAsGray: px = 0xFF000000u | a * 0x010101u; break;
        case ImageThreeLevelMask: px = a == 0 ? 0xFF000000u : a == 255 ? 0xFFFFFFFFu : 0xFF808080u; break;
        case ImageTintTransparent:
        case ImageTintOpaque:
        case ImageTintOpaque8: {
            // ImageTintTransparent tints more strongly the more transparent the texel is; the
            // other two modes follow the alpha directly.
            const uint32_t ta = imageMode_ == ImageTintTransparent ? 255 - a : a;
            // A tint alpha of zero selects the pattern in place of the tint colour.
            if (t.tintAlpha == 0) {
                if (ta != 0 && p.row)
                    px = overFast(scale255(pc, ta), px);
            } else {
                const uint32_t alpha = div255(ta * t.tintAlpha);
                if (alpha != 0)
                    px = overFast(scale255(t.tint, alpha), px);
            }
            break;
        }
        case ImageInvertedMark:
            // The alpha serves as the grey level of the inversion. Zero must be skipped, because
            // invertBy(0, px) would turn the pixel black instead of leaving it.
            if (a > 0)
                px = invertBy(a, px);
            break;
        default: break;
        }
    }
}

void RasterDevice::sampleAxisAligned(const RasterSpans::TexelSource& src, const double p[8], const QSize& used,
                                     bool linear)
{
    const double X0 = p[0], Y0 = p[1], X1 = p[2], Y1 = p[5];
    // Pixels whose centres lie in [X0, X1) x [Y0, Y1).
    const int xa = std::max(int(std::ceil(X0 - 0.5)), clipBounds_.left());
    // Half-open limits give a pixel on a seam to one tile only: edges at 10.5 and 20.5 cover
    // pixels 10..19, and a neighbour starting at 20.5 begins with 20. right() names the last
    // column inside, hence the + 1.
    const int xb = std::min(int(std::ceil(X1 - 0.5)), clipBounds_.right() + 1);
    const int ya = std::max(int(std::ceil(Y0 - 0.5)), clipBounds_.top());
    const int yb = std::min(int(std::ceil(Y1 - 0.5)), clipBounds_.bottom() + 1);
    if (xa >= xb || ya >= yb)
        return;
    // Texels per pixel, measured on the used part of the texture rather than its full size.
    const double kx = used.width() / (X1 - X0);
    const double ky = used.height() / (Y1 - Y0);
    // Texels on pixels: the texel row is the span.
    const bool exact = kx == 1.0 && ky == 1.0 && X0 == std::floor(X0) && Y0 == std::floor(Y0);
    const int n = xb - xa;
    // Collect the lowest and highest source column the taps touch, which BilinearRow receives as
    // its range.
    int firstColumn = src.width, lastColumn = 0;
    bool contiguous = false;
    if (!exact) {
        if (linear) {
            if (taps_.size() < size_t(n))
                taps_.resize(size_t(n));
            for (int i = 0; i < n; ++i) {
                const RasterSpans::Tap t = RasterSpans::LinearTap((xa + i + 0.5 - X0) * kx - kTexelBias, src.width);
                taps_[size_t(i)] = t;
                firstColumn = std::min(firstColumn, t.index);
                lastColumn = std::max(lastColumn, t.next);
            }
        } else {
            if (columns_.size() < size_t(n))
                columns_.resize(size_t(n));
            // Columns are worked out once and reused for every row. At two texels per pixel, pixel
            // 0 falls on the border 1.0; the bias makes it 0.9995, so texel 0 is taken.
            for (int i = 0; i < n; ++i)
                columns_[size_t(i)] = RasterSpans::NearestIndex((xa + i + 0.5 - X0) * kx - kTexelBias, src.width);
            // One texel per pixel: the texel row is the span.
            contiguous = columns_[size_t(n) - 1] - columns_[0] == n - 1;
        }
        if (rowBuffer_.size() < size_t(n))
            rowBuffer_.resize(size_t(n));
    }
    auto spanRows = [&](int x0, int x1, int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const double v = (y + 0.5 - Y0) * ky - kTexelBias;
            // This path points straight into the texture and does not clamp, so the used size must
            // not exceed the texture's.
            if (exact) {
                const int row = y - int(Y0);
                const int column = x0 - int(X0);
                composeSpan(src.texels + size_t(row) * size_t(src.stride) + size_t(column), x0, y, x1 - x0);
                continue;
            }
            uint32_t* buffer = rowBuffer_.data();
            const uint32_t* out = buffer;
            // The tables start at column xa, while a clip rectangle may start further right; x0 -
            // xa finds its first entry.
            if (linear)
                RasterSpans::BilinearRow(src, taps_.data() + (x0 - xa), RasterSpans::LinearTap(v, src.height), x1 - x0,
                                         buffer, firstColumn, lastColumn, vertical_);
            else if (contiguous)
                out = src.texels + size_t(RasterSpans::NearestIndex(v, src.height)) * size_t(src.stride) +
                      size_t(columns_[size_t(x0 - xa)]);
            else
                RasterSpans::NearestRow(src, columns_.data() + (x0 - xa), RasterSpans::NearestIndex(v, src.height),
                                        x1 - x0, buffer);
            composeSpan(out, x0, y, x1 - x0);
        }
    };
    if (clipIsRect_) {
        spanRows(xa, xb, ya, yb);
        return;
    }
    // A clip of several rectangles, such as one with a mask cut out, is drawn piece by piece. The
    // pieces do not overlap, so no pixel is blended twice.
    for (const QRect& r : clip_) {
        const int x0 = std::max(xa, r.left()), x1 = std::min(xb, r.right() + 1);
        const int y0 = std::max(ya, r.top()), y1 = std::min(yb, r.bottom() + 1);
        if (x0 < x1 && y0 < y1)
            spanRows(x0, x1, y0, y1);
    }
}

void RasterDevice::sampleTriangle(const RasterSpans::TexelSource& src, const double p[6], const double t[6],
                                  bool linear)
{
    // Texel position of a target point: t0 + a (t1 - t0) + b (t2 - t0),
    // with (a, b) the point's coordinates along the triangle's edges.
    const double ex1 = p[2] - p[0], ey1 = p[3] - p[1];
    const double ex2 = p[4] - p[0], ey2 = p[5] - p[1];
    const double det = ex1 * ey2 - ex2 * ey1;
    // A triangle without area is skipped before det is used as a divisor. The negated comparison
    // also catches a det that is not a number.
    if (!(std::fabs(det) > 1e-12))
        return;
    const double du1 = t[2] - t[0], dv1 = t[3] - t[1], du2 = t[4] - t[0], dv2 = t[5] - t[1];
    const double minY = std::min({p[1], p[3], p[5]}), maxY = std::max({p[1], p[3], p[5]});
    const int ya = std::max(int(std::ceil(minY - 0.5)), clipBounds_.top());
    const int yb = std::min(int(std::ceil(maxY - 0.5)), clipBounds_.bottom() + 1);
    for (int y = ya; y < yb; ++y) {
        const double yc = y + 0.5;
        // Where the row's centre line crosses the edges; each edge is taken
        // from its upper end, so an edge shared with the other triangle of
        // the quad gives the same crossing to both.
        double xs[3];
        int k = 0;
        for (int e = 0; e < 3; ++e) {
            const double* a = p + 2 * e;
            const double* b = p + 2 * ((e + 1) % 3);
            if (a[1] > b[1])
                std::swap(a, b);
            // Taking the upper end but not the lower counts a corner on the centre line once, and
            // leaves out level edges, whose division would be by zero.
            if (yc >= a[1] && yc < b[1])
                xs[k++] = a[0] + (yc - a[1]) * (b[0] - a[0]) / (b[1] - a[1]);
        }
        if (k < 2)
            continue;
        const double xl = std::min(xs[0], xs[1]), xr = std::max(xs[0], xs[1]);
        // The same half-open rule as for upright tiles, so pixels along the shared diagonal are
        // drawn by just one triangle.
        const int xa = std::max(int(std::ceil(xl - 0.5)), clipBounds_.left());
        const int xb = std::min(int(std::ceil(xr - 0.5)), clipBounds_.right() + 1);
        auto span = [&](int x0, int x1) {
            if (rowBuffer_.size() < size_t(x1 - x0))
                rowBuffer_.resize(size_t(x1 - x0));
            uint32_t* out = rowBuffer_.data();
            for (int x = x0; x < x1; ++x) {
                const double qx = x + 0.5 - p[0], qy = yc - p[1];
                // Example: corners (0,0), (10,0), (0,10) give det = 100, and the point (2.5, 4.5)
                // has a = 0.25 and b = 0.45. With 20 used texels each way, that is texel position
                // (5, 9) before the bias.
                const double a = (qx * ey2 - qy * ex2) / det;
                const double b = (qy * ex1 - qx * ey1) / det;
                const double u = t[0] + a * du1 + b * du2 - kTexelBias;
                const double v = t[1] + a * dv1 + b * dv2 - kTexelBias;
                out[x - x0] = linear ? RasterSpans::BilinearAt(src, u, v) : RasterSpans::NearestAt(src, u, v);
            }
            composeSpan(out, x0, y, x1 - x0);
        };
        if (xa >= xb)
            continue;
        if (clipIsRect_) {
            span(xa, xb);
            continue;
        }
        for (const QRect& r : clip_) {
            if (y < r.top() || y > r.bottom())
                continue;
            const int x0 = std::max(xa, r.left()), x1 = std::min(xb, r.right() + 1);
            if (x0 < x1)
                span(x0, x1);
        }
    }
}

void RasterDevice::drawTile(const float quad[8], const float origin[2], const QSize& used, cTexture* texture)
{
    // texture must not be null; a handle that is not a RasterTexture is skipped.
    auto* rt = dynamic_cast<RasterTexture*>(texture->Handle().get());
    if (!rt || used.isEmpty() || clipBounds_.isEmpty() || !painter_.isActive())
        return;
    const QImage& img = rt->Image();
    const RasterSpans::TexelSource src{reinterpret_cast<const uint32_t*>(img.constBits()), img.bytesPerLine() / 4,
                                       img.width(), img.height()};
    double p[8];
    // The quadrilateral arrives relative to the viewport and is moved to target pixels, the space
    // of the clip.
    for (int i = 0; i < 4; ++i) {
        p[2 * i] = double(quad[2 * i]) + viewport_.x1;
        p[2 * i + 1] = double(quad[2 * i + 1]) + viewport_.y1;
        // Corners beyond the int range (or not numbers) cannot be rasterised.
        if (!(std::fabs(p[2 * i]) < 1e9) || !(std::fabs(p[2 * i + 1]) < 1e9))
            return;
    }
    // Magnified when a texel spans more than a pixel along the tile's top edge.
    const double scale = std::hypot(p[2] - p[0], p[3] - p[1]) / used.width();
    // scale is pixels per texel: 512 texels over 256 pixels give 0.5 and use the MinFilter, as
    // does exactly 1.0.
    const bool linear = scale > 1.0 ? texture->MagFilter() >= 1 : texture->MinFilter() >= 1;

    // Starting from a fresh state keeps the previous tile's pattern pointer from being used again.
    tile_ = TileState();
    tile_.originX = double(origin[0]) + viewport_.x1;
    tile_.originY = double(origin[1]) + viewport_.y1;
    tile_.hasAlpha = TextureFormatHasAlpha(texture->Format());
    const double opacity = std::clamp(double(imageParams_.opacity), 0.0, 1.0);
    // Opacity becomes 0..255, with 0.5 rounding to 128. ImageOverChecker ignores it.
    tile_.opacity = imageMode_ == ImageOverChecker || opacity > 0.99999 ? 255u : uint32_t(std::lround(opacity * 255));
    auto patternImage = [](cTexture* t) -> const QImage* {
        auto* pt = t ? dynamic_cast<RasterTexture*>(t->Handle().get()) : nullptr;
        return pt ? &pt->Image() : nullptr;
    };
    QColor oc = imageParams_.overlayColor;
    // The opaque tints get at least alpha 128, so their tint alpha is never zero and the checker
    // fallback below is reached only by ImageTintTransparent.
    if (imageMode_ == ImageTintOpaque || imageMode_ == ImageTintOpaque8)
        oc.setAlpha(std::max(oc.alpha(), 128));
    tile_.tintAlpha = uint32_t(oc.alpha());
    // The tint is stored opaque; its strength is applied once, through tintAlpha in composeSpan.
    tile_.tint = 0xFF000000u | (uint32_t(oc.red()) << 16) | (uint32_t(oc.green()) << 8) | uint32_t(oc.blue());
    if (imageMode_ == ImageOverChecker)
        tile_.pattern = patternImage(imageParams_.checker);
    else if (imageMode_ == ImageOverlayPattern)
        tile_.pattern = patternImage(imageParams_.overlayPattern);
    else if ((imageMode_ == ImageTintTransparent || imageMode_ == ImageTintOpaque || imageMode_ == ImageTintOpaque8) &&
             tile_.tintAlpha == 0)
        tile_.pattern = patternImage(imageParams_.checker);

    // Only an upright, unmirrored rectangle with corners in the order top left, top right, bottom
    // right, bottom left takes the row path. Flipped or rotated tiles go through the triangles.
    const bool axisAligned = p[1] == p[3] && p[5] == p[7] && p[0] == p[6] && p[2] == p[4] && p[2] > p[0] && p[7] > p[1];
    if (axisAligned) {
        sampleAxisAligned(src, p, used, linear);
        return;
    }
    // Any other quadrilateral as the two triangles p0 p1 p3 and p1 p2 p3,
    // each mapped affinely (as a GPU draws it).
    const double uw = used.width(), vh = used.height();
    // Texel corners follow the same order, from (0, 0) at p0 to (uw, vh) at p2; both triangles
    // share the edge from p1 to p3.
    const double a[6] = {p[0], p[1], p[2], p[3], p[6], p[7]};
    const double ta[6] = {0, 0, uw, 0, 0, vh};
    const double b[6] = {p[2], p[3], p[4], p[5], p[6], p[7]};
    const double tb[6] = {uw, 0, uw, vh, 0, vh};
    sampleTriangle(src, a, ta, linear);
    sampleTriangle(src, b, tb, linear);
}

} // namespace Zorpa::GPU
