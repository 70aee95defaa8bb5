// Sensor-layout readers: LibRaw's unpacked samples become a 16-bit plane
// cropped to the visible area, one sample per pixel in the channel of its
// filter colour (the other colour channels 0), while the camera record gets
// the filter pattern, the per-channel histograms, the dark levels (when the
// file gave none), the automatic neutral and the output size.
//
// Filter patterns describe the visible area: LibRaw's `filters` and
// `xtrans` give the colour of visible pixel (col, row), so a frame sample
// at (x, y) has the colour of (x - left, y - top) taken modulo the period.
// Every index is checked before use; a sample whose colour letter is
// unknown is dropped (counted nowhere, left 0).
#pragma once

#include <cstdint>

class LibRaw;

namespace Zorpa::DataStorage {
class PixelPlane;
}

namespace Zorpa::Document::FileFormat {

struct CameraSensor;

// "R" 0, "G" 1, "B" 2, "E" 3; anything else logs and gives 255.
uint8_t color_num_by_char(char letter);

// Each returns false (after a critical log line, target untouched) or true
// with the target replaced by the reader's plane.
bool ReadBayerImage(CameraSensor& sensor, DataStorage::PixelPlane& target, LibRaw& processor);
bool ReadGMCYImage(CameraSensor& sensor, DataStorage::PixelPlane& target, LibRaw& processor);
bool ReadFullColorImage(CameraSensor& sensor, DataStorage::PixelPlane& target, LibRaw& processor);
bool ReadDirectRafImage(CameraSensor& sensor, DataStorage::PixelPlane& target, LibRaw& processor);
bool ReadRafImage(CameraSensor& sensor, DataStorage::PixelPlane& target, LibRaw& processor);

// The reader's last failure text (the logged line), for the loader's error.
const char* LastReaderError();

} // namespace Zorpa::Document::FileFormat
