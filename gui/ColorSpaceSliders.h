// The numbers of the colour-space slider rows: how a colour shows in the rows
// of a colour space (grey 1: L 0..100; RGB 2: 0..255; CMYK 3: 0..100; Lab 4:
// L 0..100, a and b -128..127, the colour's own a and b) and which colour a set of row values stands
// for. Colours of another model are converted into the space through the
// colour engine (the space's working profile).
#pragma once

#include "datastorage/ColorExchange.h"

#include <cstdint>

namespace Zorpa::GUI {

// Channel-id bits of a colour model's components (0 for model 0 and for
// unknown models).
uint32_t ColorSpaceChannelMask(int space);
// Number of rows the space shows (1, 3 or 4; 0 for spaces without rows).
int ColorSpaceRowCount(int space);
// The colour converted into the space (a copy when it already is of it).
DataStorage::ColorExchange ColorInSpace(const DataStorage::ColorExchange& color, int space);
// The row values of a colour in the space, rounded half away from zero;
// returns the number of rows written (0 for spaces other than 1..4).
int ColorSpaceRowValues(const DataStorage::ColorExchange& color, int space, int values[4]);
// The colour of the space whose components the row values give; base's alpha
// and profile are kept when base is of the space.
DataStorage::ColorExchange ColorFromRowValues(int space, const int values[4], const DataStorage::ColorExchange& base);

} // namespace Zorpa::GUI
