// Coverage masks of the Strokes and Scratches frames: one byte per photo
// pixel (row stride = width), 0 untouched, 255 the full frame colour.
//
// Both masks come from four passes (left, right, top, bottom side) of N
// strokes each, every stroke a band parallel to its side whose position,
// centre and length are drawn from one seeded generator in a fixed order, so
// that the order of draws is part of the result. That is why the passes run
// on one thread; only the pixels of each stroke's rectangle are visited.
//
// Strokes paint: v = (1 - |q - c| / s) (1 - |p - mid| / half) * 255 is
// screened into the mask (m + v - v m / 255), so overlaps add up to 255 and
// never wrap. Scratches wear a solid frame: m becomes |q - c| / s *
// |p - mid| / half * m, so the centre line and the middle cross line are
// worn through and overlapping scratches multiply.
#pragma once

#include <cstdint>
#include <functional>

namespace Zorpa::Effects {

// Called after every stroke (one progress step); answers true to stop.
using StrokeStep = std::function<bool()>;

struct StrokeSizes
{
    int F = 0; // depth of the stroke zone (frame depth)
    int s = 0; // half-width of a stroke
    int N = 0; // strokes per side
    float lambda = 0.f;
};

struct ScratchSizes
{
    int F = 0; // frame depth
    int S = 0; // unscratched outer strip
    int s = 0; // half-width of a scratch (may be 0)
    int N = 0;
    float lambda = 0.f;
    int B() const { return F - S; } // scratch band
};

// Most strokes (and scratches) per side: the sliders' maxima. Larger counts
// from parameter lists or presets are held here; every stroke can cost a
// whole picture of work, so an unbounded count would never end.
constexpr int kMaxStrokeCount = 300;
constexpr int kMaxScratchCount = 100;
// Widest stroke, as a share of a quarter of the shorter side (the slider's
// maximum): a stroke paints its whole width along its length, so a wider one
// from a list would cost up to a picture per stroke.
constexpr float kMaxStrokeWidth = 0.1f;

// Sizes from the photo and the parameter shares (halves away from zero, in
// single precision). Strokes raise a half-width of 0 to 1; Scratches keep it.
// The count and the Strokes width are held at most at their maxima above.
StrokeSizes ComputeStrokeSizes(int W, int H, float widthFrame, float widthStroke, int count, float length);
ScratchSizes ComputeScratchSizes(int W, int H, float widthFrame, float widthSpace, float widthStroke, int count,
                                 float length);

// Paints the strokes into mask (W * H bytes, cleared by the caller). False
// when step asked to stop.
bool BuildStrokesMask(uint8_t* mask, int W, int H, const StrokeSizes& z, uint32_t seed, const StrokeStep& step);

// Covers the frame band of depth F with 255 (the rest 0) and wears the
// scratches into it. False when step asked to stop.
bool BuildScratchesMask(uint8_t* mask, int W, int H, const ScratchSizes& z, uint32_t seed, const StrokeStep& step);

} // namespace Zorpa::Effects
