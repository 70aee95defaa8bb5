// The geometry of the Partout mat: its mat width, the light vector from the
// page's light point, the corner shapes cut into the mat's alpha, and the
// bevel (the sloping cut edge of the opening) as a 16-bit height field that
// is shaded by the light in the bevel colour.
//
// The height field is one row-major buffer of the layer's size (65535 = the
// mat's top surface, 0 = the picture's level); only the top-left corner is
// computed, the other three are mirrored copies (the opening is centred).
// Shading visits only the bands along the opening's edges where the height
// field is not flat; everything else keeps the frame colour.
#pragma once

#include "datastorage/PixelPlane.h"
#include "effects/support/ImageConvert.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace Zorpa::Effects {

// Light from a point of the unit disc: azimuth and elevation in whole
// degrees and the unit vector used for shading (single precision).
struct PartoutLight
{
    int azimuth = 0;
    int elevation = 90;
    float x = 0, y = 0, z = 1;
};
PartoutLight PartoutLightFromPoint(double px, double py);

// Mat width Q of a picture whose shorter side is m0, for a width in percent.
int PartoutMatWidth(int m0, int widthPercent);

// Corner options and the extents of the corner shapes in the opening.
struct PartoutCorners
{
    int size = 0; // c, 0..100 (0: rectangular opening)
    bool rounded = false;
    bool fully = false;
    int lx = 0, ly = 0; // extents along x and y (0 without corners)
};
// Fills lx, ly of corners for an opening in a W x H layer with mat width Q
// and source shorter side m0.
void PartoutCornerExtents(PartoutCorners& corners, int W, int H, int Q, int m0);
// Writes the corner shapes into the alpha bytes (row-major, W x H) inside
// the opening R. Only pixels of the four corner rectangles are touched.
void PartoutCutCorners(uint8_t* alpha, int W, int H, const IntRect& R, const PartoutCorners& corners);
// The same on the alpha channel of a plane (reads and writes only the corner
// rectangles).
void PartoutCutCorners(Zorpa::DataStorage::PixelPlane& layer, const IntRect& R, const PartoutCorners& corners);

// Bevel width n = max(1, round((Q - 1) s / 100)).
int PartoutBevelWidth(int Q, int shearWidth);
// ramp(k) = (k * 65535 + n div 2) div (n + 1).
inline uint16_t PartoutRamp(int k, int n) { return uint16_t((int64_t(k) * 65535 + n / 2) / (n + 1)); }

struct PartoutBevelInput
{
    int W = 0, H = 0;
    IntRect R;              // the opening, centred in the layer
    int Q = 2;              // mat width
    int shearWidth = 25;    // s, 1..100
    int shadowPlay = 50;    // p, 1..100
    PartoutCorners corners; // with lx, ly filled
    PartoutLight light;
    std::array<uint8_t, 3> frame{{255, 255, 255}}; // R, G, B
    std::array<uint8_t, 3> bevel{{226, 212, 186}}; // R, G, B
};

// Hooks of the caller's progress: a step after a cancel check; true when the
// run is cancelled (then the work stops).
using PartoutStep = std::function<bool()>;

// The height field (W x H, row-major). Steps: 1, plus 4 with corners.
bool BuildPartoutHeights(const PartoutBevelInput& in, std::vector<uint16_t>& T, const PartoutStep& step);

// The shaded colour (R, G, B) of a pixel from its 3 x 3 heights (row-major,
// up-left first); valid[k] false marks a sample outside the layer. Returns
// false when the pixel stays as it is.
bool PartoutShadePixel(const PartoutBevelInput& in, const uint16_t s[9], const bool valid[9], uint8_t rgb[3]);

// The rectangles (disjoint, inside the layer) in which shading can change a
// pixel: the bands along E = R grown by n, each grown by one pixel.
std::vector<IntRect> PartoutShadeBands(const PartoutBevelInput& in);

// Shades the red, green and blue bytes of a B, G, R, A plane from T.
void ShadePartoutBevel(const PartoutBevelInput& in, const std::vector<uint16_t>& T,
                       Zorpa::DataStorage::PixelPlane& layer);

// Heights, then shading: 2 steps, plus 4 with corners.
bool DrawPartoutBevel(const PartoutBevelInput& in, Zorpa::DataStorage::PixelPlane& layer, const PartoutStep& step);

} // namespace Zorpa::Effects
