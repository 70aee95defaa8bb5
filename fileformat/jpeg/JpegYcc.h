// The colour rows of a YCbCr JPEG picture from libjpeg's raw output: the
// chroma rows of a 4:2:0 or 4:2:2 picture widened by libjpeg's triangle
// filters (4:4:4 chroma is at full size already) and converted to R, G and
// B by its fixed-point arithmetic, so that the pixels equal libjpeg's own
// RGB output byte for byte. The reader's pool road
// (JpegFileStruct::ReadScanlines) has libjpeg decode the samples only and
// runs this on the job pool, written straight into the plane's tiles, while
// libjpeg decodes the next band.
//
// The 4:2:0 filter, for a chroma sample row `near` (the row the output row
// lies on) and `far` (the row above it for an even output row, below it for
// an odd one; at the picture's top and bottom edges the edge row itself):
// each column sum s[c] = 3 near[c] + far[c]; output column 2c is
// (3 s[c] + s[c-1] + 8) >> 4 and 2c + 1 is (3 s[c] + s[c+1] + 7) >> 4, with
// s[-1] = s[0] and s[w] = s[w-1].
// The 4:2:2 filter widens one row x: output column 2c is
// (3 x[c] + x[c-1] + 1) >> 2 and 2c + 1 is (3 x[c] + x[c+1] + 2) >> 2, with
// the edge columns repeated. That is the 4:2:0 form with near = far = x
// (s = 4 x) and the additions 4 and 8 in place of 8 and 7, which is how the
// kernels compute it.
// libjpeg widens rows of fewer than three samples by repetition instead, so
// those pictures do not take this road.
// The conversion: with Cb' = Cb - 128 and Cr' = Cr - 128,
//   R = Y + ((91881 Cr' + 32768) >> 16)
//   G = Y + ((-22554 Cb' - 46802 Cr' + 32768) >> 16)
//   B = Y + ((116130 Cb' + 32768) >> 16),
// each clamped to 0..255 (the constants are 1.402, 0.34414, 0.71414 and
// 1.772 in 16-bit fixed point).
#pragma once

#include <cstddef>
#include <cstdint>

namespace Zorpa::DataStorage {
class PixelPlane;
} // namespace Zorpa::DataStorage

namespace Zorpa::Document::FileFormat {

// The chroma sampling of the picture: chroma samples halved across and
// down, halved across, or at full size.
enum class YccSampling {
    k420,
    k422,
    k444,
};

// One band of a picture of the given sampling into the plane's R, G and B channels (8-bit,
// tiles 64 x 64): output rows y0 .. y0 + rows - 1 (y0 a multiple of 64,
// rows at most 64, within the plane). luma[i] is output row y0 + i;
// chroma rows are given for rows chromaFirst .. of the picture's
// chromaHeight rows: cb[i] and cr[i] are chroma row chromaFirst + i and
// must cover every row the band's output rows use (4:2:0: their own and
// the one above or below, clamped to the picture; otherwise the output
// row's own). chromaWidth is the picture's chroma samples per row:
// (width + 1) / 2, at least 3, when halved across; the width at 4:4:4.
// Only the tile columns
// tileFrom .. tileEnd - 1 are written (calls for different columns of one
// band may run side by side).
void YccBandToPlane(DataStorage::PixelPlane& plane, int y0, int rows, const uint8_t* const* luma,
                    const uint8_t* const* cb, const uint8_t* const* cr, int chromaFirst, int chromaHeight,
                    int chromaWidth, YccSampling sampling, int tileFrom = 0, int tileEnd = 1 << 30);

namespace Detail {

// Output pixels x0 .. x0 + count - 1 (count 1 .. 64; x0 even where chroma
// is halved across) of one row: y points at the row's luma sample x0; the
// chroma rows hold the whole row's chromaWidth samples (cbFar and crFar
// are the 4:2:0 rows above or below and are not read otherwise); r, g and
// b receive count samples each.
void YccRowScalar(YccSampling sampling, const uint8_t* y, const uint8_t* cbNear, const uint8_t* cbFar,
                  const uint8_t* crNear, const uint8_t* crFar, int chromaWidth, int x0, int count, uint8_t* r,
                  uint8_t* g, uint8_t* b);
// The same on AVX2 (only called when the processor has it).
void YccRowAvx2(YccSampling sampling, const uint8_t* y, const uint8_t* cbNear, const uint8_t* cbFar,
                const uint8_t* crNear, const uint8_t* crFar, int chromaWidth, int x0, int count, uint8_t* r, uint8_t* g,
                uint8_t* b);
// A whole row's parts in tile columns tileFrom .. tileEnd - 1 of the
// width-pixel row: y points at the row's luma sample 0; tiles[3 (tx -
// tileFrom) + c] is the R, G or B tile of column tx (64 bytes a row) and
// offset the row's place in them. The AVX2 one keeps the whole tiles
// inside the row in one loop (a call per tile part spilled its arguments
// behind the tile stores, which wait for memory).
void YccTilesRowScalar(YccSampling sampling, const uint8_t* y, const uint8_t* cbNear, const uint8_t* cbFar,
                       const uint8_t* crNear, const uint8_t* crFar, int chromaWidth, int width, int tileFrom,
                       int tileEnd, uint8_t* const* tiles, int offset);
void YccTilesRowAvx2(YccSampling sampling, const uint8_t* y, const uint8_t* cbNear, const uint8_t* cbFar,
                     const uint8_t* crNear, const uint8_t* crFar, int chromaWidth, int width, int tileFrom, int tileEnd,
                     uint8_t* const* tiles, int offset);
// The ones the processor's SIMD level selects.
void YccTilesRow(YccSampling sampling, const uint8_t* y, const uint8_t* cbNear, const uint8_t* cbFar,
                 const uint8_t* crNear, const uint8_t* crFar, int chromaWidth, int width, int tileFrom, int tileEnd,
                 uint8_t* const* tiles, int offset);
void YccRow(YccSampling sampling, const uint8_t* y, const uint8_t* cbNear, const uint8_t* cbFar, const uint8_t* crNear,
            const uint8_t* crFar, int chromaWidth, int x0, int count, uint8_t* r, uint8_t* g, uint8_t* b);

} // namespace Detail

} // namespace Zorpa::Document::FileFormat
