// Texture sampling of the raster backend: rows of premultiplied ARGB32
// texels resampled into spans of target pixels, nearest or bilinear, with
// the texture's edges clamped (as OpenGL's clamp-to-edge does).
//
// Positions are in texels with texel i covering [i, i + 1): the centre of
// texel i is i + 0.5. Bilinear weights are taken in 1/256 steps and the
// vertical blend is kept at 8 fractional bits, so a sample is within one
// level of the exact bilinear value (the rounding of the result included).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Zorpa::GPU::RasterSpans {

// Premultiplied ARGB32 texels; stride in texels.
struct TexelSource
{
    const uint32_t* texels = nullptr;
    int stride = 0;
    int width = 0;
    int height = 0;
};

// One axis of a bilinear sample: the first of the two texels read and the
// packed weights (weight of the second texel << 16 | weight of the first),
// the two adding up to 256. The second texel is index + 1 and always lies
// inside the texture (a texture one texel wide reads that texel twice).
struct Tap
{
    int32_t index;
    int32_t next; // index of the second texel (index + 1, or index on a 1-texel axis)
    uint32_t weights;
};

// The tap at a position along an axis of the given size (clamped to the edge).
inline Tap LinearTap(double position, int size)
{
    // Far outside positions all clamp to the edge (and stay within int range).
    if (size <= 0 || !(position > -2.0))
        return Tap{0, size > 1 ? 1 : 0, 256};
    const double f = std::min(position, double(size) + 2.0) - 0.5;
    int i = int(std::floor(f));
    int w = int((f - i) * 256.0 + 0.5);
    if (w >= 256) {
        ++i;
        w = 0;
    }
    if (i < 0) {
        i = 0;
        w = 0;
    } else if (i >= size - 1) {
        i = size - 1;
        w = 0;
    }
    return Tap{i, i + 1 < size ? i + 1 : i, (uint32_t(w) << 16) | uint32_t(256 - w)};
}

// The texel whose cell holds the position (clamped to the edge).
inline int NearestIndex(double position, int size)
{
    if (size <= 0 || !(position > 0.0))
        return 0;
    const int i = int(std::floor(std::min(position, double(size))));
    return i < size ? i : size - 1;
}

// n samples of one row: columns[i] for target pixel i, row for all of them.
// scratch holds the row's vertical blend (grown when too small). The second
// form takes the range of texel columns the taps read (first <= every index,
// every next <= last), so that callers drawing many rows with one set of
// taps find it once.
void BilinearRow(const TexelSource& source, const Tap* columns, const Tap& row, int n, uint32_t* out,
                 std::vector<uint16_t>& scratch);
void BilinearRow(const TexelSource& source, const Tap* columns, const Tap& row, int n, uint32_t* out, int first,
                 int last, std::vector<uint16_t>& scratch);
// n samples reading row `row` at the given columns.
void NearestRow(const TexelSource& source, const int32_t* columns, int row, int n, uint32_t* out);
// One sample at (u, v), in texels.
uint32_t BilinearAt(const TexelSource& source, double u, double v);
uint32_t NearestAt(const TexelSource& source, double u, double v);

// Compositing of premultiplied spans; x / 255 is rounded to nearest.
// out[i] = s[i] + under[i] x (255 - alpha of s[i]) / 255: s over under
// (out may be under).
void OverSpan(const uint32_t* s, const uint32_t* under, uint32_t* out, int n);
// out[i] = s[i] x f / 255 per channel, f in 0..255.
void ScaleSpan(const uint32_t* s, uint32_t f, uint32_t* out, int n);
// n texels of a pattern row of the given width, starting at texel start and
// wrapping around.
void PatternSpan(const uint32_t* row, int width, int start, uint32_t* out, int n);

} // namespace Zorpa::GPU::RasterSpans
