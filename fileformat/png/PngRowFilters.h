// The five row filters of PNG filter method 0 (None, Sub, Up, Average,
// Paeth), forwards for the writer and backwards for the reader, and the
// Adam7 pass geometry that reader and writer share.
//
// The kernels work on bytes: 16-bit rows are filtered in file (big-endian)
// byte order with a distance of two bytes per sample, exactly as the file
// stores them. They allocate nothing; the caller owns every buffer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Zorpa::Document::FileFormat::PngFilters {

enum FilterType : uint8_t { kNone = 0, kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };

// The Paeth predictor of the PNG standard with its tie order a, b, c.
inline uint8_t Paeth(int a, int b, int c)
{
    const int p = a + b - c;
    int pa = p - a, pb = p - b, pc = p - c;
    pa = pa < 0 ? -pa : pa;
    pb = pb < 0 ? -pb : pb;
    pc = pc < 0 ? -pc : pc;
    if (pa <= pb && pa <= pc)
        return uint8_t(a);
    return uint8_t(pb <= pc ? b : c);
}

// Reconstructs one row: out[i] from the filtered bytes raw[i], the
// reconstructed bytes already written to out, and the previous row prev
// (all zeros for the first row of a pass). out must not alias raw or prev.
// A type above 4 is taken as None, as the reader of the format always did.
void Unfilter(int type, const uint8_t* raw, const uint8_t* prev, uint8_t* out, size_t n, int distance);

// Paeth reconstruction of 3-, 4-, 6- and 8-byte pixels uses SSE2 unless the
// process-wide SIMD level (datastorage/Simd.h) is below it; the scalar loops
// are the reference.

// One candidate of the writer: dst[0..n) = row filtered with `type`
// (prev may be null only for None and Sub); counts[256] receives the
// histogram of the n output bytes (added to, so clear it first).
void Filter(int type, const uint8_t* row, const uint8_t* prev, uint8_t* dst, size_t n, int distance, uint32_t* counts);

// Entropy cost of a histogram in nats, with p = count / total, summed in
// counter order in single precision (ties between filters depend on it).
float EntropyCost(const uint32_t* counts, uint32_t total);

// The seven Adam7 passes.
struct Adam7Pass
{
    int firstColumn, columnStep, firstRow, rowStep;
};
extern const Adam7Pass kAdam7[7];

// Columns and rows of a pass of a w x h image (0 when the pass is empty).
inline uint32_t PassColumns(int pass, uint32_t w)
{
    const Adam7Pass& p = kAdam7[pass];
    return w > uint32_t(p.firstColumn)
               ? (w - uint32_t(p.firstColumn) + uint32_t(p.columnStep) - 1) / uint32_t(p.columnStep)
               : 0;
}
inline uint32_t PassRows(int pass, uint32_t h)
{
    const Adam7Pass& p = kAdam7[pass];
    return h > uint32_t(p.firstRow) ? (h - uint32_t(p.firstRow) + uint32_t(p.rowStep) - 1) / uint32_t(p.rowStep) : 0;
}

// How many passes a reduced load at factor f (1, 2, 4, 8) needs: those
// passes hold every pixel whose row and column are multiples of f.
inline int PassesForFactor(int f) { return f >= 8 ? 1 : f >= 4 ? 3 : f >= 2 ? 5 : 7; }

} // namespace Zorpa::Document::FileFormat::PngFilters
