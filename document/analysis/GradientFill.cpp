// Gradient geometry, the renderer's table and the per-pixel fill. See
// GradientFill.h.
//
// Position t of a pixel (x, y), taken at its integer coordinates, with
// P = (x, y) - start * levelScale and d = D / |D|^2 (D = end - start, scaled):
//   linear     P.d
//   radial     |P| / |D|
//   angle      (atan2(P) - atan2(d)) / 2 pi, wrapped into [0, 1)
//   reflected  |P.d|
//   diamond    |P x d| + |P.d|  (the square with corners |D| from start)
// reverse turns t into 1 - t. t <= 0 and t >= 1 take the end points' rows
// exactly (no dither); between them the two table rows around t are blended
// with u = s * smoothstep(f) + (1 - s) * f, s the smoothness.
//
// Traps: a zero-length gradient (start = end, or a zero scale) has no
// direction; its positions would be NaN, and a NaN converted to an integer
// sample is undefined, so a NaN t is taken as 0 (the first point). The
// integer stores clamp before converting for the same reason.
#include "document/analysis/GradientFill.h"

#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "datastorage/RectList.h"
#include "document/analysis/GradientColor.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <cstring>

namespace Zorpa::Document {

using namespace Zorpa::DataStorage;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

// Tile side in samples. The row and column masks y & (kTile - 1) and x & (kTile - 1) further down
// are right only while this is a power of two.
constexpr int kTile = DataChannel::kTileSize;

// The dither source: a generator started at every pixel from the pixel's
// position, so a fill dithers each pixel the same whatever thread draws it,
// whatever was filled before and whichever part of the plane is redrawn.
inline uint32_t DitherSeed(int x, int y)
{
    // The two different odd factors keep (x, y) and (y, x) from sharing a seed, and the constant
    // keeps pixel (0, 0) from starting at zero. The shifts and odd multiplications below are each
    // reversible, so they spread the bits without merging different values.
    uint32_t h = (uint32_t(x) * 0x9e3779b1u) ^ (uint32_t(y) * 0x85ebca77u) ^ 0x2545f491u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    return h ^ (h >> 16);
}

// One step of a linear congruential generator, returning 0 to 32767. It takes bits 16 to 30
// because the low bits of such a generator repeat after very short periods.
inline uint32_t NextRandom(uint32_t& state)
{
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7fffu;
}

// One of the eleven offsets -0.4, -0.32, ..., 0.4.
inline float DitherOffset(uint32_t& state) { return float(int(NextRandom(state) % 11u) - 5) / 5.0f * 0.4f; }

// What depends on the sample type: whether dithering applies, how a blended value is stored, and
// how an opacity in percent becomes a sample.
template <class T>
struct SampleTraits;
template <>
struct SampleTraits<uint8_t>
{
    static constexpr bool kDither = true;
    // Rounds by adding half and truncating: 127.5 becomes 128, 254.6 becomes 255. The negated
    // comparison sends NaN, negatives and everything below one half to 0, so the cast only ever
    // sees values from 1 up to just under 255.
    static uint8_t Store(double v)
    {
        float w = float(v);
        w += w < 0.0f ? -0.5f : 0.5f;
        return !(w >= 1.0f) ? 0 : (w >= 255.0f ? 255 : uint8_t(w));
    }
    // Truncates where Store rounds: 50 percent gives 127.5 and so 127.
    static uint8_t Opacity(int percent) { return uint8_t(std::clamp(int(percent * 0.01 * 255.0), 0, 255)); }
};
template <>
struct SampleTraits<uint16_t>
{
    static constexpr bool kDither = true;
    // The same rounding and NaN handling as the 8-bit Store, with 65535 as the top value.
    static uint16_t Store(double v)
    {
        float w = float(v);
        w += w < 0.0f ? -0.5f : 0.5f;
        return !(w >= 1.0f) ? 0 : (w >= 65535.0f ? 65535 : uint16_t(w));
    }
    static uint16_t Opacity(int percent) { return uint16_t(std::clamp(int(percent * 0.01 * 65535.0), 0, 65535)); }
};
template <>
struct SampleTraits<float>
{
    static constexpr bool kDither = false;
    // No rounding and no dither here: the value is only limited to 0..1. Both comparisons are
    // false for NaN, which is therefore returned as it came.
    static float Store(double v)
    {
        const float w = float(v);
        return w > 1.0f ? 1.0f : (w < 0.0f ? 0.0f : w);
    }
    static float Opacity(int percent) { return float(percent * 0.01); }
};
template <>
struct SampleTraits<double>
{
    static constexpr bool kDither = false;
    // The detour through float limits a double plane to float precision, so 0.1 is stored as about
    // 0.1000000015.
    static double Store(double v)
    {
        const double w = double(float(v));
        return w > 1.0 ? 1.0 : (w < 0.0 ? 0.0 : w);
    }
    // Not clamped, unlike the integer versions; the table value still goes through Store before it
    // reaches a pixel, and that limits it to 0..1.
    static double Opacity(int percent) { return percent * 0.01; }
};

// The mask is a yes/no test and not a coverage: an 8-bit mask sample of 1 lets the pixel be
// overwritten just as fully as 255 does.
template <class M>
inline bool MaskSelects(M m)
{
    return m != M(0); // float: -0.0 fails, NaN selects
}

} // namespace

// ---- geometry ---------------------------------------------------------------

double halfExtentAlongAngle(double x1, double y1, double x2, double y2, double angle)
{
    const double eps = double(1e-6f);
    const double theta = angle * M_PI / 180.0;
    const double s = std::sin(theta), c = std::cos(theta);
    // Nearly vertical direction: dividing by the cosine would explode, and only the top and bottom
    // sides can be hit, so the height alone decides.
    if (std::fabs(c) <= eps)
        return std::fabs(s) <= eps ? 0.0 : std::fabs((y2 - y1) * 0.5 / s);
    // Distance along the ray to the left or right side.
    const double h = std::fabs((x2 - x1) * 0.5 / c);
    if (std::fabs(s) <= eps)
        return h;
    // The side reached first wins. For a 200 x 100 rectangle at 45 degrees the candidates are
    // 141.4 and 70.7, and the result is 70.7.
    return std::min(h, std::fabs((y2 - y1) * 0.5 / s));
}

void computeGradientGeometry(GradientGeometry& out, const GradientFillParams& params, const Rect& reference)
{
    // The plain settings are copied before the empty-rectangle exit, so they are valid in out on
    // both paths.
    out.kind = params.kind;
    out.panelA = params.panelA;
    out.panelB = params.panelB;
    out.reverse = params.reverse;
    out.dither = params.dither;
    // An empty reference has no extent to run across. Equal start and end leave the renderer's
    // direction at zero, which makes t = 0 for the linear, reflected and diamond kinds before
    // reverse is applied.
    if (reference.x2 <= reference.x1 || reference.y2 <= reference.y1) {
        out.start = out.end = QPointF(0.0, 0.0);
        return;
    }
    const double x1 = reference.x1, y1 = reference.y1, x2 = reference.x2, y2 = reference.y2;
    const double theta = params.angle * 0.017453292519943295;
    const double c = std::cos(theta), s = std::sin(theta);
    // The middle of the rectangle moved by a fraction of its size: offsetX = 0.25 on a rectangle
    // from 0 to 200 gives 150.
    const double cx = params.offsetX * (x2 - x1) + (x2 + x1) * 0.5;
    const double cy = params.offsetY * (y2 - y1) + (y2 + y1) * 0.5;
    // Measured from the unshifted middle, so an offset moves the gradient without changing its
    // length.
    const double b = halfExtentAlongAngle(x1, y1, x2, y2, params.angle) * params.scale;
    // Rows grow downwards: the direction on screen is (c, -s).
    out.end = QPointF(cx + b * c, cy - b * s);
    // For a 200 x 100 rectangle at 90 degrees with scale 1 and no offset, b is 50 and end is (100,
    // 0). A linear gradient then starts at (100, 100), the other kinds at the centre (100, 50).
    out.start = params.kind == GradientKind::Linear ? QPointF(cx - b * c, cy + b * s) : QPointF(cx, cy);
}

// ---- renderer ---------------------------------------------------------------

template <class T>
GradientRenderer<T>::GradientRenderer(PixelPlane& plane, const GradientData& gradient, const GradientGeometry& geometry,
                                      DataChannel* mask, int level)
    : mask_(mask), gradient_(gradient), geometry_(geometry), planeSize_(plane.Size())
{
    smooth_ = float(gradient_.smooth) * 0.01f;
    // The two flags let findSegment skip its search for enabled stops when every point has both
    // parts. The positions go into a flat array of their own for the per-pixel search.
    for (const GradientData::Point& p : gradient_.points) {
        someWithoutColor_ = someWithoutColor_ || !p.colorEnabled;
        someWithoutOpacity_ = someWithoutOpacity_ || !p.opacityEnabled;
        positions_.push_back(p.position);
    }
    // Halved once per level, so level 2 gives 0.25. It scales the level-0 start and end points to
    // this plane.
    for (int l = 0; l < level; ++l)
        levelScale_ *= 0.5f;

    const PixelFormat format = plane.GetPixelFormat(kAllChannelsMask);
    channelCount_ = format.Count();
    writers_.resize(size_t(channelCount_));
    tiles_.assign(size_t(channelCount_), nullptr);
    const size_t n = gradient_.points.size();
    // Row k starts at k * channelCount_ and keeps the channel order of format, the same order the
    // writers get below; shadePixel relies on one index c serving both.
    values_.assign(n * size_t(channelCount_), T(0));
    CMM::TransformOptions options;
    options.intent = 0;
    const bool hasAlpha = format.HasChannel(kChannelAlpha);
    if (hasAlpha)
        alphaIndex_ = format.Position(kChannelAlpha);
    for (size_t k = 0; k < n; ++k) {
        T* row = values_.data() + k * size_t(channelCount_);
        GradientColor::ToPixel(gradient_.points[k].color, format, plane.Profile(), row, options);
        // Must come after ToPixel, so that the point's own opacity is what ends up in the alpha
        // column.
        if (hasAlpha)
            row[alphaIndex_] = SampleTraits<T>::Opacity(gradient_.points[k].opacity);
    }
    // Private channels for writing: a channel shared with another plane is
    // replaced by a tile-sharing copy, so pixels the region or the mask leave
    // out keep their samples.
    for (int i = 0; i < channelCount_; ++i)
        writers_[size_t(i)].SetChannel(plane.GetChannelForWrite(format.Id(i)));

    const double dx = (geometry_.end.x() - geometry_.start.x()) * double(levelScale_);
    const double dy = (geometry_.end.y() - geometry_.start.y()) * double(levelScale_);
    length_ = std::sqrt(dx * dx + dy * dy);
    // Dividing by the squared length makes the dot product with a pixel offset the position
    // itself: for D = (100, 0) the direction is (0.01, 0), and a pixel 25 to the right of start
    // gets t = 0.25. With zero length the direction stays (0, 0) and nothing is divided.
    if (length_ > 0.0) {
        direction_[0] = dx / (length_ * length_);
        direction_[1] = dy / (length_ * length_);
    }
    angle_ = std::atan2(direction_[1], direction_[0]);
    // Only initial values: segment_ starts at -1, so the first findSegment call counts as a change
    // and sets all four stop indices before they are used for blending.
    colorRight_ = opacityRight_ = int32_t(n) - 1;
}

template <class T>
GradientRenderer<T>::~GradientRenderer() = default;

template <class T>
template <class M>
void GradientRenderer<T>::renderRegion(const RectList& region, ProgressData* progress)
{
    ProgressRangeGuard whole(progress);
    const double total = double(region.Area());
    const Rect bounds(0, 0, planeSize_.width(), planeSize_.height());
    for (const Rect& r : region.Rects()) {
        if (progress) {
            // renderRect also returns early on a cancel; this test then keeps the remaining
            // rectangles from being started.
            if (progress->IsCanceled())
                break;
            // Each rectangle gets progress in proportion to its area, so rectangles of 300 and 100
            // pixels in a region of 400 weigh 0.75 and 0.25.
            const double area = r.IsEmpty() ? 0.0 : double(r.x2 - r.x1) * double(r.y2 - r.y1);
            progress->BeginStage(total > 0 ? area / total : 0.0);
        }
        progress_ = progress;
        ProgressRangeGuard tiles(progress, r);
        // Rectangles reaching outside the plane are clipped; empty ones skipped.
        Rect c(std::max(r.x1, bounds.x1), std::max(r.y1, bounds.y1), std::min(r.x2, bounds.x2),
               std::min(r.y2, bounds.y2));
        if (!c.IsEmpty())
            renderRect<M>(c);
    }
}

template <class T>
template <class M>
void GradientRenderer<T>::renderRect(const Rect& r)
{
    // The end index is rounded up, so a rectangle ending exactly on a tile border does not take in
    // the next tile. The divisions expect coordinates that are not negative, which the clipping in
    // renderRegion ensures.
    int tx0 = r.x1 / kTile, tx1 = (r.x2 + kTile - 1) / kTile;
    int ty0 = r.y1 / kTile, ty1 = (r.y2 + kTile - 1) / kTile;
    // Happens only for an empty rectangle lying on a tile border; the tile added here is then
    // dropped by the cx1 >= cx2 test.
    if (tx0 == tx1)
        tx1 = tx0 + 1;
    if (ty0 == ty1)
        ty1 = ty0 + 1;
    DataChannel::TileReadOnly maskCursor(mask_, -1);
    for (int ty = ty0; ty < ty1; ++ty) {
        for (int tx = tx0; tx < tx1; ++tx) {
            const int cx1 = std::max(r.x1, tx * kTile), cx2 = std::min(r.x2, tx * kTile + kTile);
            const int cy1 = std::max(r.y1, ty * kTile), cy2 = std::min(r.y2, ty * kTile + kTile);
            // Stepped before any skipping, so tiles the mask leaves out count as progress too.
            if (progress_)
                progress_->Step();
            const M* mk = nullptr;
            bool skip = cx1 >= cx2 || cy1 >= cy2;
            if (mask_ && !skip) {
                const int n = mask_->tileIndex(tx, ty);
                // One value decides for the whole tile. If it selects, mk stays null and the pixel
                // loop runs without testing the mask.
                if (mask_->isTileUniform(n)) {
                    M v{};
                    mask_->tileValue(n, &v);
                    skip = !MaskSelects(v);
                } else {
                    maskCursor.switchTo(n);
                    mk = maskCursor.dataAs<M>();
                    // A mask tile without data selects nothing.
                    skip = mk == nullptr;
                }
            }
            if (!skip) {
                // shadePixel gets only an index within the tile and needs this origin to recover
                // the plane position.
                tileOrigin_[0] = tx * kTile;
                tileOrigin_[1] = ty * kTile;
                // The writers move only after the mask has let the tile through. If one channel
                // has no tile data the tile is skipped in all channels, since shadePixel writes to
                // every one without a null test.
                bool open = true;
                for (int c = 0; c < channelCount_; ++c) {
                    writers_[size_t(c)].MoveTo(QPoint(tx, ty));
                    tiles_[size_t(c)] = writers_[size_t(c)].Data();
                    open = open && tiles_[size_t(c)];
                }
                if (open) {
                    for (int y = cy1; y < cy2; ++y) {
                        const unsigned rowBase = unsigned((y & (kTile - 1)) * kTile);
                        for (int x = cx1; x < cx2; ++x) {
                            const unsigned index = rowBase + unsigned(x & (kTile - 1));
                            if (!mk || MaskSelects(mk[index]))
                                shadePixel(index);
                        }
                    }
                }
            }
            // Tested once per tile, so a cancelled fill leaves finished tiles written and the rest
            // as they were.
            if (progress_ && progress_->IsCanceled())
                return;
        }
    }
}

template <class T>
double GradientRenderer<T>::gradientPosition(double px, double py) const
{
    const double dx = direction_[0], dy = direction_[1];
    double t;
    switch (geometry_.kind) {
    case GradientKind::Linear: t = py * dy + px * dx; break;
    case GradientKind::Radial: t = std::sqrt(px * px + py * py) / length_; break;
    // Both angles lie within -pi to pi, so the quotient lies within -1 to 1 and one added turn is
    // enough. With the direction pointing right, a pixel straight above the start gives -0.25 and
    // becomes 0.75.
    case GradientKind::Angle:
        t = (std::atan2(py, px) - angle_) / 6.283185307179586;
        if (t < 0)
            t += 1.0;
        break;
    case GradientKind::Reflected:
        t = py * dy + px * dx;
        if (t < 0)
            t = -t;
        break;
    // With both terms in units of |D|, the end point gives 0 + 1, the point at the same distance
    // sideways 1 + 0, and the middle of the edge between them 0.5 + 0.5, all of them t = 1.
    case GradientKind::Diamond: t = std::fabs(px * dy - py * dx) + std::fabs(px * dx + py * dy); break;
    default: t = 0.0; break;
    }
    // Has to precede reverse: a NaN position counts as 0 and so becomes 1, the last point, in a
    // reversed gradient.
    if (std::isnan(t))
        t = 0.0;
    if (geometry_.reverse)
        t = 1.0 - t;
    return t;
}

template <class T>
void GradientRenderer<T>::findSegment(double t)
{
    const int n = int(positions_.size());
    const float* pos = positions_.data();
    bool changed = false;
    // No segment yet; marking a change forces the stop indices to be computed even if segment 0
    // turns out to be right.
    if (segment_ == -1) {
        segment_ = 0;
        changed = true;
    }
    int i = segment_;
    // Walks from the previous pixel's segment, which is usually still the right one. Positions
    // must be ascending, and n - 2 is the last segment, so i + 1 stays a valid point. With stops
    // 0, 0.25, 0.75, 1, t = 0.5 ends in segment 1 and t = 0.25 in segment 0: a stop belongs to the
    // segment on its left.
    if (t > pos[i]) {
        while (i < n - 2 && t > pos[i + 1]) {
            ++i;
            changed = true;
        }
    } else {
        while (i > 0 && pos[i] >= t) {
            --i;
            changed = true;
        }
    }
    segment_ = i;
    // Within one segment the enabled neighbours are the same for every t, so they are searched
    // again only when the segment changes.
    if (changed) {
        const auto& pts = gradient_.points;
        using Point = std::decay_t<decltype(pts[0])>;
        // The nearest stops around t that have `enabled` set.
        auto around = [&](bool Point::*enabled, int& left, int& right) {
            int k = i;
            // Stops at point 0 even if that point is not enabled, so there is always a left row;
            // the search to the right ends at the last point in the same way.
            while (k > 0 && (pos[k] >= t || !(pts[size_t(k)].*enabled)))
                --k;
            left = k;
            int l = i + 1;
            while (l < n - 1 && (t > pos[l] || !(pts[size_t(l)].*enabled)))
                ++l;
            right = l;
        };
        colorLeft_ = i;
        colorRight_ = i + 1;
        if (someWithoutColor_)
            around(&Point::colorEnabled, colorLeft_, colorRight_);
        // Kept apart from the colour pair: if point 2 of 0..3 has colour but no opacity, then in
        // segment 1 the colours blend points 1 and 2 while alpha blends 1 and 3.
        opacityLeft_ = i;
        opacityRight_ = i + 1;
        if (someWithoutOpacity_)
            around(&Point::opacityEnabled, opacityLeft_, opacityRight_);
    }
}

template <class T>
void GradientRenderer<T>::shadePixel(unsigned index)
{
    const double x = double(tileOrigin_[0] + int(index % kTile));
    const double y = double(tileOrigin_[1] + int(index / kTile));
    const double sigma = double(levelScale_);
    // The start point is given at level 0 and is scaled down, while x and y are already pixels of
    // this plane.
    const double px = x - geometry_.start.x() * sigma, py = y - geometry_.start.y() * sigma;
    const double t = gradientPosition(px, py);
    const int n = int(positions_.size());
    const float* pos = positions_.data();
    // Outside this range the end rows are used and the stop indices are not read.
    if (t > 0.0 && t < 1.0)
        findSegment(t);

    const size_t cc = size_t(channelCount_);
    // Seeded once per pixel and advanced per channel, so the channels of one pixel draw successive
    // offsets from the same sequence.
    uint32_t dither = DitherSeed(int(x), int(y));
    for (int c = 0; c < channelCount_; ++c) {
        double v;
        if (t <= 0.0) {
            v = double(values_[size_t(c)]);
        } else if (t >= 1.0) {
            v = double(values_[size_t(n - 1) * cc + size_t(c)]);
        } else {
            const bool alpha = c == alphaIndex_;
            const int L = alpha ? opacityLeft_ : colorLeft_;
            const int R = alpha ? opacityRight_ : colorRight_;
            const float span = pos[R] - pos[L];
            // Two stops at the same position have no span; f = 0 then takes the left one and
            // avoids dividing by zero.
            const double f = span != 0.0f ? (t - double(pos[L])) / double(span) : 0.0;
            const float tf = float(f);
            // For f = 0.25 the smooth curve gives 0.15625. At full smoothness that is u; at half
            // smoothness u is 0.078125 + 0.125 = 0.203125.
            const float s = (3.0f - 2.0f * tf) * tf * tf * smooth_;
            const double u = double(s) + double(1.0f - smooth_) * f;
            const double a = double(values_[size_t(L) * cc + size_t(c)]);
            const double b = double(values_[size_t(R) * cc + size_t(c)]);
            v = a * (1.0 - u) + b * u;
            // The offset is in sample steps and acts through the rounding in Store: 31.25 becomes
            // 32 for the offsets 0.32 and 0.4 and 31 for the other nine. A whole number never
            // changes, because 0.4 is less than half a step.
            if (SampleTraits<T>::kDither && geometry_.dither)
                v += double(DitherOffset(dither));
        }
        // The tile bytes are read as T, so T has to be the plane's real sample type; GradientFill
        // picks it from the plane's channel type.
        reinterpret_cast<T*>(tiles_[size_t(c)])[index] = SampleTraits<T>::Store(v);
    }
}

// ---- entry ------------------------------------------------------------------

namespace {

// The renderer, with its writers and table, lives only for this call.
template <class T, class M>
void Run(PixelPlane& plane, const GradientData& gradient, const GradientGeometry& geometry, const RectList& region,
         DataChannel* mask, int level, ProgressData* progress)
{
    GradientRenderer<T> renderer(plane, gradient, geometry, mask, level);
    renderer.template renderRegion<M>(region, progress);
}

// Second half of the type choice: T is already fixed by the plane, and the mask's type now selects
// M.
template <class T>
void RunForMask(int maskType, PixelPlane& plane, const GradientData& gradient, const GradientGeometry& geometry,
                const RectList& region, DataChannel* mask, int level, ProgressData* progress)
{
    switch (maskType) {
    case kChannelU8: Run<T, uint8_t>(plane, gradient, geometry, region, mask, level, progress); break;
    case kChannelU16: Run<T, uint16_t>(plane, gradient, geometry, region, mask, level, progress); break;
    case kChannelFloat: Run<T, float>(plane, gradient, geometry, region, mask, level, progress); break;
    case kChannelDouble: Run<T, double>(plane, gradient, geometry, region, mask, level, progress); break;
    default: break;
    }
}

} // namespace

void GradientFill(PixelPlane& plane, const GradientData& gradient, const GradientGeometry& geometry,
                  const RectList& region, DataChannel* mask, int level, ProgressData* progress)
{
    // Without a mask M plays no part in the result; the 8-bit type is named only so that the
    // dispatch has a valid case.
    const int maskType = mask ? mask->type() : kChannelU8;
    const int type = plane.GetChannelType(0);
    // The four supported sample types are the codes -1 to -4; any other code ends the call before
    // a channel is opened for writing.
    if (maskType > -1 || maskType < -4 || type > -1 || type < -4 || region.Count() == 0)
        return;
    // A gradient needs two points to interpolate between, and a mask must
    // cover the plane tile for tile.
    if (gradient.points.size() < 2 || (mask && mask->size() != plane.Size()))
        return;
    switch (type) {
    case kChannelU8: RunForMask<uint8_t>(maskType, plane, gradient, geometry, region, mask, level, progress); break;
    case kChannelU16: RunForMask<uint16_t>(maskType, plane, gradient, geometry, region, mask, level, progress); break;
    case kChannelFloat: RunForMask<float>(maskType, plane, gradient, geometry, region, mask, level, progress); break;
    case kChannelDouble: RunForMask<double>(maskType, plane, gradient, geometry, region, mask, level, progress); break;
    default: break;
    }
}

// The member functions are defined in this source file, so these instantiations are what other
// sources link against. They do not cover renderRegion and renderRect, which are templates
// themselves and are instantiated through Run.
template class GradientRenderer<uint8_t>;
template class GradientRenderer<uint16_t>;
template class GradientRenderer<float>;
template class GradientRenderer<double>;

} // namespace Zorpa::Document
