// Moving bands of interleaved 8-bit rows (what libjpeg reads and writes,
// what the BMP reader and writer and the PAM writer of the tests move)
// into and out of the 8-bit channels of a plane, one 64-row tile band at a
// time.
//
// The rows hold gray, RGB or CMYK with one byte per component, each
// optionally followed by alpha (one to five components); the plane keeps
// one tiled channel per component. The general transfer
// (setPlaneData / getPlaneData) converts element by element through strided
// copies; for a band that starts on a tile row and channels of 8 bits, these
// walk each tile once with a loop fixed per component count. Anything else
// falls back to the general transfer, which gives the same result.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Zorpa::DataStorage {
class DataChannel;
class PixelFormat;
class PixelPlane;
} // namespace Zorpa::DataStorage

namespace Zorpa::Document::FileFormat {

// rows rows starting at y0 of the band (stride bytes apart, components
// bytes per pixel, in the order of ids) into the plane's channels ids.
void BandToPlane(DataStorage::PixelPlane& plane, const int* ids, int components, int y0, int rows, const uint8_t* band,
                 size_t stride);

// The reverse: the plane's channels into the band. A missing channel reads
// as 0.
void PlaneToBand(const DataStorage::PixelPlane& plane, const int* ids, int components, int y0, int rows, uint8_t* band,
                 size_t stride);

namespace Detail {
// The most components a band of the tile walk holds (CMYK and alpha).
constexpr int kMaxBandComponents = 5;
// Whether a band takes the tile walk (of the 8- and the 16-bit transfers):
// it starts on a tile row, is at most one tile high, holds at most
// kMaxBandComponents components, and its channels ch
// hold samples of type (a DataStorage channel type) at the plane's size; a
// missing channel only where missingAllowed.
bool BandOnTileRow(const DataStorage::PixelPlane& plane, const DataStorage::DataChannel* const* ch, int components,
                   int y0, int rows, bool missingAllowed, int type);
// The general transfer's format of a band: ids' channels of type.
DataStorage::PixelFormat BandFormat(const int* ids, int components, int type);

// Three-component rows (PlaneBands_sse41.cpp): width interleaved pixels
// into three channel runs, and back. Only with SSE4.1.
void SplitRgbSse41(const uint8_t* src, uint8_t* d0, uint8_t* d1, uint8_t* d2, int width);
void JoinRgbSse41(const uint8_t* s0, const uint8_t* s1, const uint8_t* s2, uint8_t* dst, int width);
// The join of four-component rows (CMYK, RGBA); their split is
// DataStorage::RowPackingKernels::SplitFourSse41.
void JoinRgbaSse41(const uint8_t* s0, const uint8_t* s1, const uint8_t* s2, const uint8_t* s3, uint8_t* dst, int width);
// Two-component rows (gray and alpha).
void SplitPairSse41(const uint8_t* src, uint8_t* d0, uint8_t* d1, int width);
void JoinPairSse41(const uint8_t* s0, const uint8_t* s1, uint8_t* dst, int width);
// Five-component rows (CMYK and alpha): the join only.
void JoinFiveSse41(const uint8_t* const* from, uint8_t* dst, int width);
// AVX2 (PlaneBands_avx2.cpp), rows rows of a tile at once: the split of
// rows stride bytes apart into three tiles (rows 64 bytes apart), and the
// join of four components, each read from `from[c]` with rows `step[c]`
// bytes apart (0 repeats one row: a uniform channel), into rows stride
// bytes apart. Only with AVX2.
void SplitRgbTileAvx2(const uint8_t* src, size_t stride, uint8_t* d0, uint8_t* d1, uint8_t* d2, int width, int rows);
// The join of three tiles (rows 64 bytes apart) into rows stride bytes apart.
void JoinRgbTileAvx2(const uint8_t* s0, const uint8_t* s1, const uint8_t* s2, uint8_t* dst, size_t stride, int width,
                     int rows);
void JoinRgbaTileAvx2(const uint8_t* const* from, const size_t* step, uint8_t* dst, size_t stride, int width, int rows);
// The split of four-component rows into four tiles, likewise.
void SplitRgbaTileAvx2(const uint8_t* src, size_t stride, uint8_t* d0, uint8_t* d1, uint8_t* d2, uint8_t* d3, int width,
                       int rows);
} // namespace Detail

} // namespace Zorpa::Document::FileFormat
