// The optimal Huffman tables of a JPEG save, counted before libjpeg codes.
//
// libjpeg makes optimal tables in two passes: it transforms the whole
// picture, keeps every quantised coefficient (two bytes a sample: 144 MB
// for 24 MP in 4:4:4), counts the symbols, and then codes from what it
// kept. The save instead counts the symbols itself, on the job pool, band
// by band without keeping the coefficients, gives libjpeg the tables made
// from the counts, and lets it code the picture in one pass.
//
// The counts must be libjpeg's to the symbol: its coder writes whatever
// code the table holds for a symbol, and a symbol without one would leave a
// broken file. So each step is libjpeg's own integer arithmetic for 8-bit
// samples in a baseline sequential frame:
// - colour: RGB to YCbCr in 16-bit fixed point,
//     Y  = (19595 R + 38470 G + 7471 B + 32768) >> 16
//     Cb = (-11059 R - 21709 G + 32768 B + 8421375) >> 16
//     Cr = (32768 R - 27439 G - 5329 B + 8421375) >> 16
//   (8421375 = 128 * 65536 + 32767); gray and CMYK samples go unchanged;
// - edges: the last column repeated to whole blocks, the last row repeated
//   to whole blocks;
// - transform: the accurate integer DCT (the Loeffler-Ligtenberg-Moschytz
//   flow graph with 13-bit constants, rows scaled up by 4 between the two
//   passes, results 8 times the orthonormal DCT), of samples less 128;
// - quantisation: by d = 8 q through libjpeg's reciprocal, |x| to
//   ((|x| + c) m) >> r with r = 16 + floor(log2 d), m = floor(2^r / d) and
//   c = d / 2, where m is halved and r lowered by one when d is a power of
//   two, c raised by one when 2^r mod d is at most d / 2, and m raised by
//   one when it is more; the sign put back;
// - symbols: the DC difference from the previous block of the component
//   in the scan's order (0 before the first), its bit count the DC symbol;
//   AC coefficients in zig-zag order, (run << 4) + bit count for each
//   nonzero one, 0xF0 for each 16 zeros before one, 0 (end of block) after
//   the last nonzero one when zeros follow it;
// - tables: the procedure of the JPEG standard's Annex K.2 with libjpeg's
//   choices (a reserved symbol of count 1 so that no code is all ones, of
//   two equal counts the larger symbol merged first, codes over 16 bits
//   shortened, symbols listed by code length and then by value).
// The tests hold the result to libjpeg's own two-pass tables byte for byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>

#include <jpeglib.h>

namespace Zorpa::DataStorage {
class ProgressData;
} // namespace Zorpa::DataStorage

namespace Zorpa::Document::FileFormat {

// The symbol counts of each Huffman table number: DC bit counts (0 .. 16)
// and AC symbols (0 .. 255).
struct JpegCodeCounts
{
    std::array<std::array<int64_t, 17>, NUM_HUFF_TBLS> dc{};
    std::array<std::array<int64_t, 256>, NUM_HUFF_TBLS> ac{};
};

// Whether the compress object, set up (jpeg_set_defaults, quality) but not
// started, codes a picture these counts are exact for: 8-bit samples, the
// accurate integer DCT, one interleaved sequential scan of all components,
// every component sampled 1 x 1, no smoothing and no restart markers, and
// RGB into YCbCr, gray into gray or CMYK into CMYK.
bool JpegCountsApply(const jpeg_compress_struct& c);

// One component of the picture as the compressor would take it (the
// component's samples of its input rows, CMYK as stored): rows
// [y0, y0 + count) of component `component` into rows, image_width samples
// each, stride bytes apart. Called from the job pool's threads at once, for
// disjoint rows.
using JpegRowsFill = std::function<void(int y0, int count, int component, uint8_t* rows, size_t stride)>;

// The counts of the symbols libjpeg would code for the picture, in bands of
// 64 rows on the job pool. Checks the progress's cancel between bands
// (ThrowIfCanceled). c must pass JpegCountsApply.
JpegCodeCounts CountJpegCodes(const jpeg_compress_struct& c, const JpegRowsFill& fill,
                              DataStorage::ProgressData* progress = nullptr);

// The optimal table of a table's counts: bits[1 .. 16] the number of codes
// of each length (bits[0] is 0), huffval the symbols in code order.
// Returns the number of symbols.
int JpegOptimalTable(const int64_t* counts, int symbols, uint8_t bits[17], uint8_t huffval[256]);

// The tables of the counts into the compress object in place of its own,
// each table the scan uses, and optimize_coding off: libjpeg then codes the
// picture in one pass with the tables its two passes would have made.
void UseJpegCounts(jpeg_compress_struct& c, const JpegCodeCounts& counts);

// Whether the save counts its tables (true, the default); benchmarks turn
// it off to time libjpeg's two passes in the same process.
bool& JpegSaveCountsCodes();

namespace Detail {

// The quantiser of one table for 8 x 8 blocks, natural order: |x| to
// ((|x| + correction) multiplier) >> shift (see above).
struct JpegQuantiser
{
    alignas(32) uint32_t multiplier[64];
    alignas(32) uint32_t correction[64];
    alignas(32) uint32_t shift[64];
};

// The quantiser of a table's 64 values (natural order; a 0 is taken as 1).
JpegQuantiser MakeJpegQuantiser(const uint16_t* quantval);

// One block row of a component: `blocks` blocks side by side at src (8
// rows of 8 x blocks samples, stride bytes apart) transformed and
// quantised, the DC value of each into dc and the AC symbols counted into
// ac. The AVX2 kernel only runs where the processor has AVX2, and only
// with quantisers of at most 255 (its products are 32 bits); the scalar one
// is the reference.
void CountBlockRowScalar(const uint8_t* src, size_t stride, int blocks, const JpegQuantiser& q, int32_t* dc,
                         int64_t* ac);
void CountBlockRowAvx2(const uint8_t* src, size_t stride, int blocks, const JpegQuantiser& q, int32_t* dc, int64_t* ac);

// R, G and B samples turned into Y, Cb and Cr in place, count of each.
void YccInPlaceScalar(uint8_t* r, uint8_t* g, uint8_t* b, int count);
void YccInPlaceAvx2(uint8_t* r, uint8_t* g, uint8_t* b, int count);

} // namespace Detail

} // namespace Zorpa::Document::FileFormat
