// Version 2.1 display-class RGB ICC profiles of the RAW working spaces:
// matrix (the columns of the space's RGB-to-XYZ matrix) plus one shared tone
// curve, written byte for byte so the colour engine can read them back.
#pragma once

#include "fileformat/raw/RawMatrix.h"

#include <cstdint>
#include <vector>

namespace Zorpa::DataStorage {
class raw_1d_function;
}

namespace Zorpa::Document::FileFormat {

// encoding null: a single gamma 1.8 entry; otherwise a 1024-entry curve
// sampled from the encoding's inverse (device value to linear).
std::vector<uint8_t> BuildRawIccProfile(const char* description, const Zorpa::Matrix& toPCS,
                                        const DataStorage::raw_1d_function* encoding);

} // namespace Zorpa::Document::FileFormat
