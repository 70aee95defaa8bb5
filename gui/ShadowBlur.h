// The blur of the widget library's drop shadows: a separable third-order
// recursive filter of Gaussian shape over an 8-bit alpha image, run in place,
// every row first and then every column. A line equal to the line before it
// (input bytes) receives that line's result without being filtered again, so
// the long uniform stretches of a shadow image cost one pass each.
#pragma once

#include <QImage>

namespace Zorpa::GUI {

// The filter's coefficients for a sigma. usable is false where the
// recursion would not be a stable low-pass filter (sigma below about 0.7,
// non-finite or huge sigma); blurAlpha8 then leaves the image as it is.
struct ShadowBlurCoefficients
{
    double b1 = 0, b2 = 0, b3 = 0, B = 1;
    bool usable = false;
};
ShadowBlurCoefficients ShadowBlurCoefficientsFor(double sigma);

// Blurs image (Format_Alpha8 or Format_Grayscale8; any width, the scan-line
// padding is never read) in place with the given sigma. Other formats and
// null images are left alone. Results are clamped to 0..255 before they are
// narrowed to bytes.
void blurAlpha8(QImage& image, double sigma);

// One line of n bytes at data with the given step between samples, filtered
// in place. Exposed for the tests; scratch must hold n floats.
void BlurAlpha8Line(uchar* data, int n, ptrdiff_t step, const ShadowBlurCoefficients& c, float* scratch);

} // namespace Zorpa::GUI
