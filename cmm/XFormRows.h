// Row routines of precalculated transforms: whole rows of interleaved 8-bit
// or 16-bit pixels through a transform's table (or its merged matrix-shaper)
// without the per-pixel calls of the generic converter (unpack, evaluate,
// pack). Everything a row needs is prepared once per transform (sRowTables)
// and per pair of format codes (sRowLayout); a row allocates nothing.
//
// Every routine gives exactly the words the transform's own evaluation and
// the generic pack routines give: the per-axis cell offsets and fractions
// are the interpolation's own, only computed once per 8-bit value instead of
// once per pixel.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Zorpa::CMM {

class cXForm;
struct sMatShaper;

// Where the samples of one pixel live, found by running the generic pack
// routines of the two codes on marked samples (so every order flag the
// routines know is covered without a second description of them).
struct sRowLayout
{
    int sampleBytes = 1;   // 1 or 2; 16-bit rows need buffers aligned to 2
    int inSamples = 0;     // samples per source pixel
    int outSamples = 0;    // samples per destination pixel
    int inColour[3] = {};  // source sample of red, green, blue
    int outColour[4] = {}; // destination sample of each output colour
    int extras = 0;        // destination extra samples
    int extraOut[8] = {};  // destination sample of extra k
    int extraIn[8] = {};   // its source sample, or -1 for opaque
    // The byte orders of the 64-pixel rows (three or four 8-bit samples in,
    // three out, no extras; see GridRow8x3Avx512), made with the layout.
    struct Wide
    {
        bool usable = false;
        // Colour c of the pixel at position p of the axis lookups' order:
        // byte split[c][p] of the two-register pair of the source's 128-byte
        // halves chosen by bit p of high[c].
        uint8_t split[3][64] = {};
        uint64_t high[3] = {};
        // Byte b of the 64-byte block k of the 64 pixels' outputs: byte
        // pack[k][b] of the pixels' 32-bit words of groups k and k + 1.
        uint8_t pack[3][64] = {};
    } wide;
};

// Per-transform tables of the row routines, built once when the transform is
// made and shared (read-only) by its copies.
struct sRowTables
{
    // The evaluation the tables were built for: a converter uses its rows
    // only while the transform still evaluates with it.
    void (*evaluate)(const cXForm&, const uint16_t*, uint16_t*) = nullptr;
    bool grid = false;   // a three-input tetrahedral table, evaluated as such
    bool shaper = false; // a merged matrix-shaper
    // Grid: cell offset, step to the upper node and fraction along each input
    // axis for every 8-bit value (the input curves already applied).
    struct Axis
    {
        int32_t lo[256], step[256], r[256];
        // The same in one word for the vector rows: r in bits 0-15, the
        // cell's node index along the axis (lo / stride) in bits 16-23 and
        // whether step is stride (else 0) in bit 24.
        int32_t packed[256];
        // Byte b of every packed word, for lookups by byte permutes.
        uint8_t packedBytes[4][256];
        int32_t stride = 0;
    };
    std::array<Axis, 3> axes;
    bool packedAxes = false; // every axis's node indices fit in 8 bits
    // Merged matrix-shaper: 16.16 value after the first curves for every
    // 8-bit value, and the 8-bit result of every clamped word after the
    // device curves.
    std::array<std::array<int32_t, 256>, 3> shaperIn;
    std::array<std::vector<uint8_t>, 3> shaperOut;
    // The same for 16-bit rows, over every word: the 16.16 value after the
    // first curves and the word after the device curves. Made when a 16-bit
    // routine is first chosen (most transforms only ever see 8-bit rows).
    struct Shaper16
    {
        std::array<std::vector<int32_t>, 3> in;
        std::array<std::vector<uint16_t>, 3> out;
    };
    // The tables of the transform's merged shaper s (the one these tables
    // were built from), made on the first call.
    const Shaper16& shaper16(const sMatShaper& s) const;
    mutable std::once_flag shaper16Once;
    mutable Shaper16 shaper16Tables;
};

using RowRoutine = void (*)(const cXForm& t, const uint8_t* src, uint8_t* dst, int count, const sRowLayout& l);

// Builds the row tables of a valid transform (null when no routine applies).
std::shared_ptr<const sRowTables> BuildRowTables(const cXForm& t);

// ChooseRowRoutine (XForm.h) picks a routine for a converter.

} // namespace Zorpa::CMM
