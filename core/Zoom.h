// The zoom ladder of the image view and its mapping onto a zoom slider.
//
// Ladder (ascending): 0.01 0.05 0.1 0.15 0.2 0.25 0.33 0.5 0.66 1 1.25 1.5
// 1.75 2 3 4 5 6 8 10 12 16 32 64. The slider's lower half holds the factors
// up to 1 in equal steps, the upper half the steps from 1 to 64; between two
// factors the position is linear in the factor.
#pragma once

#include <vector>

namespace Zorpa {

const std::vector<double>& ZoomLadder();

// The first ladder factor above zoom + 0.001 (64 when none).
double ZoomStepUp(double zoom);
// The last ladder factor below zoom - 0.001 (0.01 when none).
double ZoomStepDown(double zoom);

// Slider position in [0, 1]: 0.01 or less gives 0, 1 gives 0.5, 64 or more 1.
double ZoomToSlider(double zoom);
// Zoom factor of a slider position: 0 or less gives 0.01, 1 or more gives 64.
double SliderToZoom(double position);

inline double ZoomMin() { return 0.01; }
inline double ZoomMax() { return 64.0; }

} // namespace Zorpa
