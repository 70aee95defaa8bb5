// Frost grown by aggregation of random walkers, and the painting of the
// frozen cells into a colour layer.
//
// The frozen set starts as a line along the image edge; particles released
// in a zone near the edge (growing inward over the run) walk in short
// straight runs until a neighbour is frozen, where they freeze. The
// symmetric mode grows from all four sides over the whole image; the
// asymmetric mode grows one strip along the longer side (the top row of a
// landscape or square image, the left column of a portrait one), which the
// painting then lays onto all four sides.
//
// Everything follows one generator from the seed: the painting continues
// with the state the growth left. The growth walks on one thread (over the
// job pool with AVX-512, workers lay out the runs ahead for its walks far
// from the frost, from the generator's states alone); the
// painting runs bands of rows on the job pool, each starting from the state
// its first cell would see (the generator jumps ahead cheaply), and leaves
// the generator where one pass would.
#pragma once

#include "effects/framework/SeededRandom.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Zorpa::DataStorage {
class PixelPlane;
class ProgressData;
} // namespace Zorpa::DataStorage

namespace Zorpa::Effects::Frost {

struct Geometry
{
    int width = 0;
    int height = 0;
    bool asymmetric = false;
    int depth = 0;     // D: frost depth, the shorter side / iceWidth
    int fragment = 1;  // Fr: divisor of the square-size zones (at least 1)
    int jitter = 0;    // pc: brightness jitter amplitude (0: none)
    int length = 0;    // L: strip length (asymmetric)
    int strip = 0;     // T: strip depth (asymmetric)
    int particles = 0; // Np

    int64_t ProgressTotal() const { return int64_t(asymmetric ? strip : height) + particles; }
};

// Most particles per pixel of the growth area (the slider's maximum).
constexpr float kMaxDensity = 5.0f;

// Values no slider gives (from presets) are kept in range: a width of 0 or
// less gives depth 0, the fragment divisor is at least 1, a negative jitter
// is none, and the particle density is held at kMaxDensity.
Geometry ComputeGeometry(int width, int height, bool asymmetric, float iceWidth, int iceFragment, float icep,
                         float icepc);

// Grows the frozen map (width x height bytes, 255 frozen, 0 free; cleared
// here). False when cancelled.
bool GrowFrozenMap(uint8_t* frozen, const Geometry& g, int maxStep, SeededRandom& random,
                   Zorpa::DataStorage::ProgressData* progress);

// Paints every frozen cell as a small square of jittered colour whose
// opacity falls with the distance from the edge, into the colour layer
// (width x height pixels of alpha, red, green, blue bytes) and the painted
// map (1 where painted). Both are cleared here. False when cancelled.
bool PaintFrost(const uint8_t* frozen, uint8_t* painted, uint8_t* layer, const Geometry& g, int red, int green,
                int blue, float fade, SeededRandom& random, Zorpa::DataStorage::ProgressData* progress);

// The same painting into a blank plane of the image's size with 8-bit
// alpha, red, green and blue channels: only the tiles the frost can reach
// are written, those left blank stay shared. painted may be the frozen map
// itself, which then becomes the painted map. False when cancelled, or when
// the plane lacks one of those channels at that size; throws std::bad_alloc.
bool PaintFrost(const uint8_t* frozen, uint8_t* painted, Zorpa::DataStorage::PixelPlane& layer, const Geometry& g,
                int red, int green, int blue, float fade, SeededRandom& random,
                Zorpa::DataStorage::ProgressData* progress);

// A blank plane's tiles opened for that painting, and the asymmetric mode's
// strip buffer. In the asymmetric mode none of it depends on the frozen map
// (the tiles are those meeting the band of the strip's depth along the
// sides), so the effect opens it on the job pool while the growth runs; the
// symmetric mode's tiles (those within a pixel of a frozen cell) are opened
// by the painting. Tiles still open when it goes are released.
class LayerTiles
{
public:
    LayerTiles();
    ~LayerTiles();
    LayerTiles(const LayerTiles&) = delete;
    LayerTiles& operator=(const LayerTiles&) = delete;

    // False when the plane lacks one of the 8-bit alpha, red, green and blue
    // channels at the picture's size. Throws std::bad_alloc.
    bool Open(Zorpa::DataStorage::PixelPlane& layer, const Geometry& g);

    struct Data;
    std::unique_ptr<Data> data;
};

// The painting into the tiles Open made ready (for the same geometry): the
// same bytes, painted map and generator state as the painting into the
// plane. The tiles are released when it returns.
bool PaintFrost(const uint8_t* frozen, uint8_t* painted, LayerTiles& tiles, int red, int green, int blue, float fade,
                SeededRandom& random, Zorpa::DataStorage::ProgressData* progress);

// The dark rim: where a painted pixel's upper-left neighbour is unpainted,
// round((1 - shadow) * 255); 0 elsewhere. Writes the whole map, which may be
// the painted map itself.
void BuildRim(const uint8_t* painted, uint8_t* rim, int width, int height, float shadow);

// The rim's one level, round((1 - shadow) * 255) held to 0..255.
uint8_t RimLevel(float shadow);

// The rim map as bits, set where its byte is not 0: rows of whole 64-bit
// words, bit x % 64 of word x / 64 for column x. Returns the words a row.
size_t RimBits(const uint8_t* rim, int width, int height, std::vector<uint64_t>& bits);

// RimBits of BuildRim's map, worked out from the painted map without
// writing the rim's bytes (the painted map is only read).
size_t RimBitsOfPainted(const uint8_t* painted, int width, int height, float shadow, std::vector<uint64_t>& bits);

} // namespace Zorpa::Effects::Frost
