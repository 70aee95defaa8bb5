// The painting operations the frame and texture effects build their results
// from: filling a rectangle with a colour, painting a colour through a mask
// channel, compositing a plane with alpha over another, and painting a
// colour (or cutting the alpha) through a per-pixel byte coverage map tile by
// tile. Each call works on planes its caller owns: no locking of their own.
//
// Colours are ColorExchange values converted to the plane's colour model
// (grey, RGB, CMYK, Lab or indexed, from its colour channels), sample type
// and profile by the colour engine (ColorExchange::ToPixel).
#pragma once

#include "datastorage/CMMInterface.h"
#include "datastorage/ColorExchange.h"
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Rect.h"
#include "effects/support/ImageConvert.h"

#include <QColor>
#include <QPoint>

#include <cstdint>
#include <vector>

// Pairwise disjoint rectangles; touching rectangles of the same span merge.
struct RectRegion
{
    std::vector<IntRect> rects;
    IntRect single;
    bool complex = false;

    RectRegion() = default;
    explicit RectRegion(const IntRect& r);
    // Adds the part of r not covered yet; whether anything was added.
    bool Add(IntRect r);
};

// The set bits of a channel mask in ascending order.
struct ChannelMaskIterator
{
    uint32_t mask = 0;
    int index = 32;

    explicit ChannelMaskIterator(uint32_t m);
    bool AtEnd() const { return index >= 32; }
    void Next();
};

// Fills rect (clipped to the plane) of every channel with the colour, the
// alpha channel too unless keepAlpha; whole tiles become shared uniform
// tiles. Returns true.
bool CopyChannelsInRect(Zorpa::DataStorage::PixelPlane& plane, const Zorpa::DataStorage::ColorExchange& colour,
                        IntRect rect, bool keepAlpha);

// Paints colour into the plane where the mask covers it: mask pixel (x, y)
// lies on plane pixel (x - maskRect.x1 + at.x, y - maskRect.y1 + at.y).
// maskRect is clipped to the mask in place; the colour's alpha is the
// opacity and the caller's colour is made opaque. With plane alpha: normal
// compositing of the colour with the mask as its alpha over each colour
// channel and the alpha union; without: interpolation towards the colour by
// the mask. Returns true.
bool ApplyColorThroughMask(Zorpa::DataStorage::PixelPlane& plane, const Zorpa::DataStorage::DataChannel& mask,
                           QColor& colour, IntRect& maskRect, QPoint at);

// Composites srcRect of src (which must have alpha, else false and nothing
// happens) over dst with its top-left at `at`, through the converter when
// one is given. Destination with alpha: normal compositing per channel and
// alpha union; without: interpolation towards the source by its alpha.
// Channels src lacks are left alone. Tiles run on the job pool.
bool ApplyMaskedTiles(const Zorpa::DataStorage::PixelPlane& src, Zorpa::DataStorage::PixelPlane& dst, IntRect srcRect,
                      QPoint at, const Zorpa::CMM::cProcessing::ptr_t& converter = Zorpa::CMM::cProcessing::ptr_t());

// Paints colour through coverage (one byte a plane pixel, row stride the
// plane's width; null: the colour's alpha everywhere) inside rect, or with
// cutAlpha scales the alpha by (255 - m) / 255. border >= 1 visits only the
// tiles that reach into the band of that width along the plane's sides.
// False only for cutAlpha on a plane without alpha. Tiles run on the job pool.
bool PaintColorCoverage(const uint8_t* coverage, bool cutAlpha, int border, Zorpa::DataStorage::PixelPlane& plane,
                        const Zorpa::DataStorage::ColorExchange& colour, IntRect rect);

// The same painting with coverage `value` where a bit is set and 0
// elsewhere: the bit of pixel (x, y) is bit x % 64 of word
// y * wordsPerRow + x / 64. An eighth of a byte map's memory for a mask of
// one level (Frost's rim).
bool PaintColorBits(const uint64_t* bits, size_t wordsPerRow, uint8_t value, int border,
                    Zorpa::DataStorage::PixelPlane& plane, const Zorpa::DataStorage::ColorExchange& colour,
                    IntRect rect);

// The names under which the effects call these operations.
inline bool FillColorByMask(const uint8_t* mask, bool transparent, int band, Zorpa::DataStorage::PixelPlane& plane,
                            const Zorpa::DataStorage::ColorExchange& colour, const IntRect& rect)
{
    return PaintColorCoverage(mask, transparent, band, plane, colour, rect);
}
inline bool PaintThroughMask(Zorpa::DataStorage::PixelPlane& plane, const Zorpa::DataStorage::DataChannel& mask,
                             QColor colour, IntRect maskRect, QPoint at)
{
    return ApplyColorThroughMask(plane, mask, colour, maskRect, at);
}
// Fills rect with the colour (PixelPlane::FillColor of the effects' texts).
inline bool FillPlaneColor(Zorpa::DataStorage::PixelPlane& plane, const Zorpa::DataStorage::ColorExchange& colour,
                           const IntRect& rect, bool keepAlpha)
{
    return CopyChannelsInRect(plane, colour, rect, keepAlpha);
}
