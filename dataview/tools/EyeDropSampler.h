// The colour arithmetic of the eyedrop tool, apart from the view: the
// alpha-weighted mean of a sampling window, a pick with its transparency
// rule, the running average of a Shift stroke, the hover statistics around
// the pointer and the sampling-ring picture built from them.
//
// Every read goes to level 0 of the pyramid (the full-size image). Colours
// are ColorExchange values of the image's own model and profile; sRGB comes
// only at the end (ColorExchange::ToQColor).
#pragma once

#include "datastorage/ColorExchange.h"
#include "datastorage/Rect.h"

#include <QImage>
#include <QPoint>

#include <cstdint>
#include <vector>

namespace Zorpa::DataStorage {
class DataPyramid;
} // namespace Zorpa::DataStorage

namespace Zorpa::DataView {

using DataStorage::ColorExchange;
using DataStorage::DataPyramid;
using PixelRect = Zorpa::Detail::RectT<int>;

namespace EyeDrop {

// Pixels whose alpha is below this take no part in a weighted mean, and a
// pick whose mean alpha is below it picks nothing (2/255 in single precision).
constexpr float kMinAlpha = 0.007843138f;

// The sampling window sizes offered to the user.
constexpr int kWindowSizes[] = {1, 3, 5, 11, 31, 51};

// Position of the alpha among a colour's components: the model's alpha, or
// the second component for the single-channel model 0; -1 when none.
int AlphaPosition(const ColorExchange& c);
// The alpha of a colour as above (1 when it has none).
float AlphaOf(const ColorExchange& c);
void SetAlpha(ColorExchange& c, float a);

// A colour of the image's model and profile with no values.
ColorExchange ImageColor(const DataPyramid& pyramid);

// The colour of an image rectangle (clipped to the image by the caller): a
// single pixel as it is, alpha included; more pixels: for model 0 the plain
// mean, else the mean of the colour components weighted by alpha over the
// pixels with alpha >= kMinAlpha, and alpha = the sum of those alphas over
// the number of pixels (0 with no such pixel).
ColorExchange SampleRect(const DataPyramid& pyramid, const PixelRect& rect);

// The window of side n around (x, y): x - (n - 1) / 2 .. + n, clipped.
PixelRect SamplingWindow(int x, int y, int n, int width, int height);

// A pick at image pixel (x, y) with window side n. False when the pixel lies
// outside the image, or (models other than 0) the mean alpha is below
// kMinAlpha; otherwise the colour with alpha 1 (model 0 unchanged).
bool PickAt(const DataPyramid& pyramid, int x, int y, int n, ColorExchange& out);

// The running average of the single pixels along a dragged stroke: colour
// components averaged without weights over the pixels with alpha >=
// kMinAlpha (every pixel for model 0).
class StrokeAverage
{
public:
    void Start();
    // Adds one pixel; pixels outside the image are ignored.
    void AddPixel(const DataPyramid& pyramid, int x, int y);
    // Adds the pixels of the line from a to b, a excluded and b included,
    // one per step of the longer axis.
    void AddLine(const DataPyramid& pyramid, QPoint a, QPoint b);
    int Count() const { return count_; }
    // The average with alpha 1 (model 0 unchanged); false while empty.
    bool Average(ColorExchange& out) const;

private:
    ColorExchange color_;
    double sums_[5] = {0, 0, 0, 0, 0};
    int count_ = 0;
};

// The statistics the ring shows for the pointer pixel.
struct HoverStats
{
    ColorExchange current;           // the sampling window's mean (unweighted)
    ColorExchange windowAverages[6]; // windows of 3, 5, 11, 31, 51, 101
    ColorExchange neighbours[6];     // (0,-1) (1,-1) (1,0) (0,1) (-1,1) (-1,0)
    QPoint lastSampled{-1, -1};
    bool outsideReported = false;

    HoverStats();
};

// Recomputes the statistics around image pixel p with the window side n.
// buffer is the tool's reused sample buffer (it only grows). Pixels count
// when their gate sample (the alpha of a one-model format, else the sample at
// position 1; every pixel when there is none) is not zero.
void SampleAround(const DataPyramid& pyramid, QPoint p, int n, HoverStats& stats, std::vector<uint8_t>& buffer);

// The 125 x 125 ring picture (premultiplied-free ARGB32): inner half the
// previous and current colours and the six neighbours, outer half a
// lightness scale and the six window averages; the lower left quarter and
// everything outside radius 34.01 .. 59.99 transparent.
QImage RingPicture(const HoverStats& stats, const ColorExchange& previous);

// What a click at viewport offset (dx, dy) from the ring centre picks from
// a frozen ring; false when the point lies off the ring (or on its
// transparent quarter, or on a transparent lightness colour).
bool PickFromRing(int dx, int dy, const HoverStats& stats, const ColorExchange& frozen, const ColorExchange& previous,
                  ColorExchange& out);

// sRGB of a colour for the ring: model 0 takes its alpha from the second
// component.
QColor RingColor(const ColorExchange& c);

} // namespace EyeDrop
} // namespace Zorpa::DataView
