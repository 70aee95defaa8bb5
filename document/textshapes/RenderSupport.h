// What the three vector renderers (text, shapes, text on a path) share:
// per-thread 32-bit scratch images, clearing and unpremultiplying blocks of
// them, writing a block into a layer plane through colour management, the
// plane-size rule and the conversion of a rendered plane to the document's
// format.
#pragma once

#include "datastorage/PixelPlane.h"
#include "datastorage/Rect.h"
#include "datastorage/RectList.h"

#include <QImage>
#include <QPoint>
#include <QSize>

#include <cstdint>

namespace Zorpa::Document {

class DocumentData;
class Layer;

// The smallest integer rectangle holding r (floor of the start, ceiling of
// the end). Coordinates are held to +-2^29 and NaN becomes 0, so a path
// mapped through a degenerate transform gives a huge clip, never a value
// outside the int range, and its sides never overflow.
Detail::RectT<int> OutwardRect(const Detail::RectT<double>& r);

// The top left pixel of a layer plane whose content starts at (x, y) less
// outset, rounded down; false when that is not a number or lies beyond
// +-2^30 (a damaged file can give a layer any origin), and the layer draws
// nothing.
bool PlaneOriginOf(double x, double y, double outset, QPoint& origin);

// A layer plane larger than this is refused by the shapes and text-on-a-path
// renderers: no sane vector layer needs it, and a degenerate placement must
// not allocate gigabytes.
constexpr int kMaxPlaneSide = 32768;
constexpr int64_t kMaxPlanePixels = int64_t(1) << 28;

// Scratch images never grow beyond this side (tiles are cut to it) and
// never start below kScratchMinSide.
constexpr int kScratchMaxSide = 2048;
constexpr int kScratchMinSide = 256;

// The calling thread's scratch image of the format (ARGB32 premultiplied or
// straight ARGB32): the requested sides are raised to the current image's
// and limited to 256..2048; a different size replaces the image (content
// undefined). Kept for the life of the thread.
QImage& ThreadScratchImage(int width, int height, bool premultiplied);
// The same of 8-bit alpha (Format_Alpha8).
QImage& ThreadScratchAlpha(int width, int height);

// Sets width x height 32-bit pixels to 0 from bits + row * stride +
// byteOffset: one block clear when the rows are contiguous.
void ClearImageRows(uint8_t* bits, int byteOffset, int row, int width, int height, int stride);

// Copies width x height pixels from a premultiplied image block into a
// straight one (the rounding of Qt's unpremultiply: alpha 255 as is, alpha 0
// all zero, else c * floor(16711935 / a) + 32768 >> 16).
void UnpremultiplyRows(const uint8_t* src, int srcStride, uint8_t* dst, int dstStride, int width, int height);

// Writes a block of 8-bit B, G, R, A pixels into the plane at rect, through
// the converter when there is one (else directly).
void WriteBgraBlock(DataStorage::PixelPlane& plane, const DataStorage::PixelPlane::Rect& rect, const uint8_t* bits,
                    int stride, const CMM::cProcessing* converter);

// The converter from a QImage's B, G, R, A bytes (no profile) to the plane's
// channels and profile; null when none is needed.
CMM::cProcessing::ptr_t MakeBgraConverter(const DataStorage::PixelPlane& plane);

// Sets the alpha channel (13) to 0 over the region; colours keep their
// values. Nothing on an empty plane.
void ClearAlpha(DataStorage::PixelPlane& plane, const DataStorage::RectList& region);

// The size a rendered plane of (pw, ph) takes for content (w, h): the old
// size while it is larger both ways and its area less than 1.6 times the
// content's, else the content's; both sides rounded up to multiples of 64.
QSize RenderedPlaneSize(int pw, int ph, int w, int h);
int RoundUp64(int v);

// A new plane of the document's channels, type and profile holding `old`
// converted, when any of the three differs; false (fresh untouched) when
// they match.
bool ConvertRenderedPlane(const DocumentData& doc, const DataStorage::PixelPlane& old, DataStorage::PixelPlane& fresh);
// The plane's colour channels are exactly one colour model's set (such a
// plane may be shared with committed states: its holder is detached before
// the plane is replaced).
bool HasColourModel(const DataStorage::PixelPlane& plane);

// The channel set of a plane about to be rendered into: its own, or RGB
// with alpha when it has none yet.
uint32_t RenderedPlaneMask(const DataStorage::PixelPlane& plane);

// A rendering layer's bounds: from the alpha of its rendered plane when
// that has an area, else none.
void UpdateBoundsFromRendered(Layer& layer, const DataStorage::PixelPlane* plane,
                              const Zorpa::Detail::RectT<int>* hint);

// Validation of a rendering layer's holder: its plane becomes the
// conversion ConvertRenderedPlane makes, when it makes one; a holder whose
// plane has a colour model is detached before (HasColourModel).
template <class HolderPtr, class Holder>
void ConvertHeldPlane(const DocumentData& doc, HolderPtr& data, DataStorage::PixelPlane Holder::*plane)
{
    DataStorage::PixelPlane fresh;
    if (!ConvertRenderedPlane(doc, (*data).*plane, fresh))
        return;
    if (HasColourModel((*data).*plane))
        data.Detach();
    ((*data).*plane).Swap(fresh);
}

} // namespace Zorpa::Document
