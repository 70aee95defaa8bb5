/*
 * Supports drawing into QImages and moving the result into pixel planes: it rounds places and
 * sizes, lends scratch images, clears and unpremultiplies rows, writes blocks with or without
 * colour conversion, and refreshes a layer's bounds from the alpha. The scratch images are the
 * only state kept here, one set per thread. They hold whatever was drawn before, so the part to be
 * used has to be cleared first.
 */
#include "document/textshapes/RenderSupport.h"

#include "datastorage/PixelFormat.h"
#include "datastorage/PlaneTransfer.h"
#include "document/DocumentData.h"
#include "document/Layer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Zorpa::Document {

bool PlaneOriginOf(double x, double y, double outset, QPoint& origin)
{
    constexpr double kLimit = double(1 << 30);
    const double left = std::floor(x - outset), top = std::floor(y - outset);
    // Written as negated comparisons so that NaN is refused too; origin is then left untouched.
    // The limit keeps the conversion to int defined.
    if (!(std::fabs(left) < kLimit) || !(std::fabs(top) < kLimit))
        return false;
    origin = QPoint(int(left), int(top));
    return true;
}

Detail::RectT<int> OutwardRect(const Detail::RectT<double>& r)
{
    constexpr double kLimit = double(1 << 29);
    // Clamped before the conversion, as a double beyond int's range has no defined result. Within
    // 2^29 either way, even the width of the rectangle fits an int.
    auto held = [](double v) { return v > -kLimit ? (v < kLimit ? v : kLimit) : -kLimit; };
    // NaN fails v == v and becomes 0. Low sides round down and high sides up: -0.2 to 3.1 becomes
    // -1 to 4.
    auto lo = [&](double v) { return v == v ? int(std::floor(held(v))) : 0; };
    auto hi = [&](double v) { return v == v ? int(std::ceil(held(v))) : 0; };
    return Detail::RectT<int>(lo(r.x1), lo(r.y1), hi(r.x2), hi(r.y2));
}

using DataStorage::PixelFormat;
using DataStorage::PixelPlane;
using DataStorage::RectList;

namespace {

struct ScratchImages
{
    QImage premultiplied;
    QImage straight;
    QImage alpha;
};

ScratchImages& Scratch()
{
    // Callers on one thread get the same images, so a second request of the same kind may
    // overwrite or replace what the first one is still using.
    thread_local ScratchImages images;
    return images;
}

} // namespace

namespace {

// A scratch image grown to at least width x height (within the scratch
// sides) in the format.
QImage& GrownScratch(QImage& image, int width, int height, QImage::Format format)
{
    // Sides never shrink: after 300 x 100, a request for 100 x 300 gives 300 x 300 where the side
    // limits allow it, so alternating shapes do not reallocate each time.
    if (!image.isNull()) {
        width = std::max(width, image.width());
        height = std::max(height, image.height());
    }
    // The upper limit wins, so the image can be smaller than asked for and callers must draw
    // within its real size.
    width = std::min(kScratchMaxSide, std::max(kScratchMinSide, width));
    height = std::min(kScratchMaxSide, std::max(kScratchMinSide, height));
    // A new image starts with undefined pixels, and pointers into the old one's bits no longer
    // hold.
    if (image.isNull() || image.width() != width || image.height() != height)
        image = QImage(width, height, format);
    return image;
}

} // namespace

QImage& ThreadScratchImage(int width, int height, bool premultiplied)
{
    ScratchImages& s = Scratch();
    return premultiplied ? GrownScratch(s.premultiplied, width, height, QImage::Format_ARGB32_Premultiplied)
                         : GrownScratch(s.straight, width, height, QImage::Format_ARGB32);
}

QImage& ThreadScratchAlpha(int width, int height)
{
    return GrownScratch(Scratch().alpha, width, height, QImage::Format_Alpha8);
}

void ClearImageRows(uint8_t* bits, int byteOffset, int row, int width, int height, int stride)
{
    if (width <= 0 || height <= 0)
        return;
    uint8_t* p = bits + ptrdiff_t(row) * stride + byteOffset;
    // Rows without a gap between them are cleared in one go; otherwise the bytes beyond width
    // belong to other pixels and stay.
    if (stride == 4 * width) {
        std::memset(p, 0, size_t(width) * 4 * size_t(height));
        return;
    }
    for (int y = 0; y < height; ++y, p += stride)
        std::memset(p, 0, size_t(width) * 4);
}

// Source and destination may be the same rows, since a pixel is read before it is written.
void UnpremultiplyRows(const uint8_t* src, int srcStride, uint8_t* dst, int dstStride, int width, int height)
{
    for (int y = 0; y < height; ++y) {
        const uint32_t* s = reinterpret_cast<const uint32_t*>(src + ptrdiff_t(y) * srcStride);
        uint32_t* d = reinterpret_cast<uint32_t*>(dst + ptrdiff_t(y) * dstStride);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = s[x];
            const uint32_t a = p >> 24;
            if (a == 255) {
                d[x] = p;
            } else if (a == 0) {
                d[x] = 0;
            } else {
                // 255 * 65537 / a, a 16.16 factor that saves a division per channel. With a = 128
                // it is 130561, and a channel of 64 becomes 128. Channels must not exceed alpha,
                // or the result spills into the neighbouring byte.
                const uint32_t inv = 16711935u / a;
                const uint32_t r = (((p >> 16) & 0xFF) * inv + 32768u) >> 16;
                const uint32_t g = (((p >> 8) & 0xFF) * inv + 32768u) >> 16;
                const uint32_t b = ((p & 0xFF) * inv + 32768u) >> 16;
                d[x] = (a << 24) | (r << 16) | (g << 8) | b;
            }
        }
    }
}

// The converter is bound to this plane's format and profile; use it only for planes that share
// both.
CMM::cProcessing::ptr_t MakeBgraConverter(const PixelPlane& plane)
{
    return CMM::CreateCMMProcessing(PixelFormat::Bgra8(), CMM::cProfile::ptr_t(),
                                    plane.GetPixelFormat(DataStorage::kPlaneChannelsMask), plane.Profile());
}

void WriteBgraBlock(PixelPlane& plane, const PixelPlane::Rect& rect, const uint8_t* bits, int stride,
                    const CMM::cProcessing* converter)
{
    if (rect.IsEmpty())
        return;
    if (converter)
        DataStorage::setPlaneDataConverted(plane, rect, bits, unsigned(stride), *converter);
    else
        DataStorage::setPlaneData(plane, rect, bits, unsigned(stride), PixelFormat::Bgra8());
}

void ClearAlpha(PixelPlane& plane, const RectList& region)
{
    if (plane.Width() <= 0 || plane.Height() <= 0 || region.IsEmpty() || !plane.HasChannel(DataStorage::kChannelAlpha))
        return;
    const uint8_t zero = 0;
    // The format names alpha alone, so colour values are not part of the fill.
    plane.FillRegion(region, &zero, PixelFormat(std::vector<int>{DataStorage::kChannelAlpha}, -1));
}

// 1 and 64 give 64, 65 gives 128; the sum is made in 64 bits so that adding 63 cannot overflow.
int RoundUp64(int v) { return v <= 0 ? 0 : int((int64_t(v) + 63) / 64 * 64); }

QSize RenderedPlaneSize(int pw, int ph, int w, int h)
{
    // Keeps the size pw x ph if it is larger both ways but under 1.6 times the area: 640 x 512
    // serves for 600 x 400 (327680 against 384000). The products are doubles, as ints could
    // overflow.
    if (pw > w && ph > h && double(pw) * ph < 1.6 * double(w) * h) {
        w = pw;
        h = ph;
    }
    return QSize(RoundUp64(w), RoundUp64(h));
}

// False means that old already fits and fresh was not touched; an empty old still yields an empty
// plane in the new format.
bool ConvertRenderedPlane(const DocumentData& doc, const PixelPlane& old, PixelPlane& fresh)
{
    const uint32_t want = uint32_t(doc.ColorFormat()) & DataStorage::kPlaneChannelsMask;
    if (old.GetChannelMask(DataStorage::kPlaneChannelsMask) == want && old.GetCommonType() == doc.ChannelType() &&
        old.Profile() == doc.Profile())
        return false;
    fresh = PixelPlane(want, doc.ChannelType(), old.Size(), doc.Profile());
    if (old.Width() > 0 && old.Height() > 0)
        fresh.CopyRectConverted(old, old.Bounds(), QPoint(0, 0));
    return true;
}

bool HasColourModel(const PixelPlane& plane)
{
    const uint32_t c = plane.GetChannelMask(DataStorage::kColorChannelsMask);
    // Only complete sets pass: 0x1C does, 0x18 with one bit missing does not, nor does a plane
    // without colour channels.
    return c == 0x2 || c == 0x1C || c == 0x1E0 || c == 0xE00 || c == 0x1000;
}

uint32_t RenderedPlaneMask(const PixelPlane& plane)
{
    const uint32_t m = plane.GetChannelMask(DataStorage::kAllChannelsMask);
    return m ? m : DataStorage::kMaskRGB;
}

// With no plane or an empty one the hint is dropped as well, since there is no alpha for it to
// refer to.
void UpdateBoundsFromRendered(Layer& layer, const PixelPlane* plane, const IntRect* hint)
{
    if (plane && plane->Width() > 0 && plane->Height() > 0)
        layer.UpdateBoundsFrom(plane->GetChannel(DataStorage::kChannelAlpha), hint);
    else
        layer.UpdateBoundsFrom(nullptr, nullptr);
}

} // namespace Zorpa::Document
