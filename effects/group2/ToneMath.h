// Per-pixel arithmetic of the tone effects on 8-bit R, G, B, kept apart from
// the runs so that tests can check every rule on single pixels.
#pragma once

#include "effects/group2/ToneTexts.h"

#include <cstdint>

namespace Zorpa::Effects {

// --- Black and White

struct BlackWhiteSetup
{
    float w[6]; // GrayMixerWeights order: red, green, blue, cyan, magenta, yellow
    float hue = 0.0f;
    float saturation = 0.0f;
    int keep = 0; // percent of the source colour kept, 0..100
};

// keep = round(share * 100), halves away from zero, clamped to 0..100.
int KeepPercent(float share);
// The hue in whole degrees (0..360) by the integer-division rule.
int BlackWhiteHue(int r, int g, int b);
// The grey level (0..255 scale, unclamped) of a pixel under the weights.
float BlackWhiteGray(const float* weights, int r, int g, int b);
// One pixel: rgb in, rgb out (three bytes each).
void BlackWhitePixel(const BlackWhiteSetup& s, const uint8_t* in, uint8_t* out);
// count pixels of interleaved R, G, B.
void BlackWhiteRow(const BlackWhiteSetup& s, const uint8_t* in, uint8_t* out, int count);

// --- HSL of Shift Colors (32-bit float)

struct Hsl
{
    float h = 0.0f, s = 0.0f, l = 0.0f;
};
Hsl RgbToHsl(int r, int g, int b);
void HslToRgb(float h, float s, float l, uint8_t* rgb);
// Adds 1 while below 0 and subtracts 1 while above 1 (0 and 1 stay); a
// value that is not finite gives 0.
float WrapTurn(float v);

struct ShiftSetup
{
    ShifterValue value;
    float pS = 0.0f;
    float pL = 0.0f;
};
// The new hue of a pixel of hue h.
float ShiftedHue(const ShifterValue& v, float h);
void ShiftPixel(const ShiftSetup& s, const uint8_t* in, uint8_t* out);
void ShiftRow(const ShiftSetup& s, const uint8_t* in, uint8_t* out, int count);

// --- Channel Mixer

// One output channel: ((a R + b G) + c B) + offset, truncated toward zero
// and clamped to 0..255; offsetTerm = row.offset * 128.
inline uint8_t MixChannel(float a, float b, float c, float offsetTerm, uint8_t R, uint8_t G, uint8_t B)
{
    const float v = ((a * float(R) + b * float(G)) + c * float(B)) + offsetTerm;
    if (!(v > 0.0f)) // negative, and NaN
        return 0;
    if (v >= 255.0f)
        return 255;
    return uint8_t(int(v));
}
void MatrixRowMix(const MatrixRow rows[3], const uint8_t* in, uint8_t* out, int count);

// --- Two Keys: one sample stretched between black value p and white value q
// (p != q); integer division truncates toward zero.
inline int StretchU8(int v, int p, int q)
{
    const int n = (v - p) * 255 / (q - p);
    return n < 0 ? 0 : n > 255 ? 255 : n;
}
inline int StretchU16(int v, int p, int q)
{
    const int64_t n = int64_t(v - p) * 65535 / int64_t(q - p);
    return n < 0 ? 0 : n > 65535 ? 65535 : int(n);
}
inline float StretchFloat(float v, float p, float q)
{
    const float n = (v - p) / (q - p);
    return n > 1.0f ? 1.0f : n < 0.0f ? 0.0f : n;
}

} // namespace Zorpa::Effects
