// The image processing of the Glitch effect on an 8-bit R, G, B, A buffer:
// channel shifts, seeded block shifts, inverted shifts and stretches, grey
// overlay noise and interlacing bands. All glitches run along the rows of the
// working layout; with the transposition flag the working layout is the
// transposed picture, so they run along its columns.
//
// The shifted picture, the noise values and the band pattern are cached in a
// GlitchCache between runs and remade only when their keys (or the working
// size) change. The row stages may run as row ranges on the job pool; every
// result byte depends only on the settings, the picture and the mask, never
// on the number of ranges or threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace Zorpa::Effects {

struct GlitchSettings
{
    bool transpose = false; // cbInverseImage
    float redShift = 0.1f;  // fractions of a quarter of the working width
    float greenShift = 0.0f;
    float blueShift = 0.0f;
    double heightLo = 0.001, heightHi = 0.01; // block heights, fractions of H
    double widthLo = 2.0, widthHi = 10.0;     // block widths, multiples of the height
    float coefShifts = 0.1f;                  // largest block shift
    int32_t seed = 0;
    int shiftDensity = 45;
    int stretchDensity = 45;
    double stretchLo = 1.2, stretchHi = 2.0;
    int inverseDensity = 45;
    float noiseOpacity = 0.2f;
    int interlacing = 0;       // 0 overlay, 1 soft light
    float bandStep = 1.0f;     // half period in rows
    float bandContrast = 0.0f; // clip fraction
    float bandOpacity = 0.2f;
    // Row ranges of the row stages: 0 asks for the pool's size.
    int threads = 0;
};

// What earlier runs left for later ones, with the keys they were made from.
struct GlitchCache
{
    std::vector<float> shift;   // RGBA per working pixel after the channel shifts
    std::vector<float> noise;   // one value per working pixel
    std::vector<float> pattern; // one band value per working row (rows are uniform)
    bool noiseDirty = true;
    bool patternDirty = true;
    bool shiftDirty = true;
    float red = 0.0f, blue = 0.0f, green = 0.0f;
    bool transpose = false;
    float step = 0.0f;
    float contrast = 0.0f;
    float noiseOpacity = 0.0f;
    int32_t seed = 0;
    // false for a cache that lives for one run only: the shifted picture is
    // then not kept (nothing could reuse it).
    bool keep = true;
    // Working size the caches were made for (0 x 0: none).
    int width = 0, height = 0;

    void MarkDirty() { noiseDirty = patternDirty = shiftDirty = true; }
    void Clear();
};

// The protection mask in picture layout (W0 x H0 bytes, non-zero protected).
// uniform: every byte is value and bytes may be null.
struct GlitchMask
{
    const uint8_t* bytes = nullptr;
    bool uniform = true;
    uint8_t value = 0;
};

struct GlitchProgress
{
    std::function<void(int)> setTotal;
    std::function<void(int)> stepBy; // may be called from the pool's threads
    std::function<bool()> cancelled; // likewise
};

enum class GlitchResult { Done, Cancelled, NoMemory };

// Overwrites rgba (W0 x H0 pixels, tightly packed) with the glitched picture;
// on cancel or missing memory the bytes stay as they were. mask may be null.
GlitchResult GlitchGenerate(const GlitchSettings& s, GlitchCache& cache, uint8_t* rgba, int W0, int H0,
                            const GlitchMask* mask, const GlitchProgress* progress);

// --- the pieces, open for tests

// Draws of one Mersenne Twister as the effect makes them.
class GlitchRandom
{
public:
    explicit GlitchRandom(uint32_t seed) : m_engine(seed) {}
    // One output as the nearest float divided by 2^32: [0, 1], 1 possible.
    float Real();
    // a + (x mod n), n = b - a + 1, rejecting the outputs of the last
    // incomplete block; n == 1 uses no output.
    int32_t Int(int32_t a, int32_t b);
    uint32_t Raw() { return m_engine(); }

private:
    std::mt19937 m_engine;
};

// Stretches the values to [0, top] clipping the fraction c of the count at
// either end of a 2000-bin histogram, then quantises to at most 100 levels.
// weight counts every value that many times (rows standing for whole rows
// of pixels). Values that are all equal keep their value, clamped to [0, top].
void StretchAndQuantize(float* values, size_t count, float clip, float top, uint64_t weight = 1);

struct MaskBox
{
    int x0, y0, x1, y1; // inclusive
};
// Bounding boxes of the 4-connected areas of bytes equal to value inside the
// rectangle [x0, x1) x [y0, y1) clipped to the mask, in scan order of their
// first pixel.
std::vector<MaskBox> LabelMaskRegions(const uint8_t* mask, int W, int H, int x0, int y0, int x1, int y1, uint8_t value);

// Separable blends composited source-over (premultiplied arithmetic); pixels
// are R, G, B, A floats in 0..1. Nothing changes below a source alpha of 1e-5.
void BlendOverlayPixel(float* backdrop, const float* source);
void BlendSoftLightPixel(float* backdrop, const float* source);
void SourceOverPixel(float* destination, const float* source);

// Half away from zero of a single-precision value.
inline int GlitchRound(float v) { return int(v < 0.0f ? v - 0.5f : v + 0.5f); }

} // namespace Zorpa::Effects
