// Moving bands of interleaved 16-bit rows (what the TIFF reader decodes,
// what the PAM writer of the tests writes) into and out of the 16-bit
// channels of a plane, one 64-row tile band at a time: the 16-bit
// counterpart of PlaneBands.h.
//
// The rows hold one to four components of two bytes per pixel; the plane
// keeps one tiled channel per component. For a band that starts on a tile
// row and 16-bit channels of the plane's size, each tile is walked once;
// anything else goes through the general transfer, which gives the same
// result.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Zorpa::DataStorage {
class PixelPlane;
}

namespace Zorpa::Document::FileFormat {

// rows rows starting at y0 of the band (stride bytes apart, components
// host-order 16-bit values per pixel, in the order of ids) into the plane's
// channels ids.
void BandToPlane16(DataStorage::PixelPlane& plane, const int* ids, int components, int y0, int rows,
                   const uint8_t* band, size_t stride);

// The reverse: the plane's 16-bit channels into the band, each value in host
// order or, with bigEndian, most significant byte first. A missing channel
// reads as 0.
void PlaneToBand16(const DataStorage::PixelPlane& plane, const int* ids, int components, int y0, int rows,
                   uint8_t* band, size_t stride, bool bigEndian);

namespace Detail {
// width pixels of components (1 to 4) interleaved 16-bit values into one
// run per component, and back (bytes of each value swapped on the way with
// swap). Only with SSE4.1 (PlaneBands16_sse41.cpp).
void SplitWordsSse41(int components, const uint8_t* src, uint8_t* const* dst, int width);
void JoinWordsSse41(int components, const uint8_t* const* src, uint8_t* dst, int width, bool swap);
// The same on AVX2 (PlaneBands16_avx2.cpp), sixteen pixels a step, rows
// rows of a tile per call: the split of rows stride bytes apart into dst[c]
// (rows step[c] bytes apart; 0 writes every row to one scratch row), and
// the join of from[c] (rows step[c] bytes apart; 0 repeats one row: a
// uniform channel) into rows stride bytes apart. Only with AVX2.
void SplitWordsTileAvx2(int components, const uint8_t* src, size_t stride, uint8_t* const* dst, const size_t* step,
                        int width, int rows);
void JoinWordsTileAvx2(int components, const uint8_t* const* from, const size_t* step, uint8_t* dst, size_t stride,
                       int width, int rows, bool swap);
} // namespace Detail

} // namespace Zorpa::Document::FileFormat
