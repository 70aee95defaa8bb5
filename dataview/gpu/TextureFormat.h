// Texel formats of the view's textures and the operations on blocks of
// texels: conversion between formats, the one-colour test, 2:1 reduction.
//
// Memory layouts (little-endian): A8L8 is a 16-bit value with luminance in
// the low byte and alpha in the high byte; a 32-bit texel is B, G, R, A (or
// unused) in byte order, i.e. a 0xAARRGGBB value. A8 samples as white with
// that alpha, L8 as opaque grey.
#pragma once

#include <cstdint>

namespace Zorpa::GPU {

enum TextureFormat : int {
    A8 = 0,
    L8 = 1,
    A8L8 = 2,
    R5G6B5 = 3,
    A1R5G5B5 = 4,
    A4R4G4B4 = 5,
    X8R8G8B8 = 6,
    A8R8G8B8 = 7,
    None = 8,
};
constexpr int kTextureFormatCount = 8;

// Bytes per texel: 1 for A8 and L8, 2 for A8L8 and the 16-bit colour
// formats, 4 for the 32-bit ones, 0 for None or anything else.
int TexelSize(int format);
// A8, A8L8, A1R5G5B5, A4R4G4B4 and A8R8G8B8 carry alpha.
bool TextureFormatHasAlpha(int format);
inline bool FormatHasAlpha(int format) { return TextureFormatHasAlpha(format); }
// The name used in messages ("32BGRA" for A8R8G8B8).
const char* TextureFormatName(int format);

// Converts width x height texels of a tightly packed source in srcFormat into
// dst (rows dstPitch bytes apart) in dstFormat. The pairs: A8 and L8 to A8L8;
// X8R8G8B8 to A8R8G8B8 (dst may equal src: only the alpha bytes are
// written); A8, L8 and A8L8 to A8R8G8B8. Any other pair is a programming
// error that ends the process ("Unsupported convertion texture format ...").
void ConvertTexels(void* dst, int dstFormat, int dstPitch, const void* src, int width, int height, int srcFormat);

// Whether a tightly packed block of count texels is one colour or wholly
// transparent. Returns the code (0 not uniform; 1 one colour with alpha, or
// an opaque format; -1 one colour with alpha 0; -2 differing texels that are
// all transparent) and writes the shared texture's 32-bit colour key.
// The 16-bit colour formats are never uniform.
int IsUniformTexels(const void* texels, int count, int format, uint32_t& colour);

// 2:1 box reduction of a tightly packed block (odd edges repeat their last
// texel) into dst, ((width + 1) / 2) x ((height + 1) / 2) texels, tightly
// packed. For the byte formats and the 32-bit ones; the 16-bit colour formats
// are reduced by point sampling.
void ReduceTexels2x(void* dst, const void* src, int width, int height, int format);

} // namespace Zorpa::GPU
