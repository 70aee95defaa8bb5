// The CMM format code: one 32-bit number that describes an interleaved pixel
// to the colour engine (colour model, sample type, colour and extra channel
// counts, channel order), its conversions to and from a PixelFormat, and the
// conversions between samples of each type and the 16-bit words in which
// transforms work.
//
// Layout (bit 0 least significant):
//   0-2   sample type: 0 float, 1 8-bit, 2 16-bit (3-7 invalid)
//   3-6   colour channel count (1 gray, 3 RGB and Lab, 4 CMYK)
//   7-9   extra channel count (alpha and other channels after the colours)
//   10    reverse: the whole channel sequence is reversed
//   11    swap-first: the last channel of the sequence comes first
//   13    flavour (complemented samples): never produced, refused
//   16-20 colour model: 4 Lab, 5 Gray, 6 RGB, 8 CMYK
// Memory order: take colours then extras, rotate right by one if swap-first,
// then reverse if reverse. Code 0 means "no code".
#pragma once

#include <cstdint>

namespace Zorpa::DataStorage {
class PixelFormat;
}

namespace Zorpa::CMM {

constexpr uint32_t kCodeReverse = 0x400;
constexpr uint32_t kCodeSwapFirst = 0x800;
constexpr uint32_t kCodeBit12 = 0x1000;
constexpr uint32_t kCodeFlavour = 0x2000;

// Values of the model field.
constexpr int kCodeModelLab = 4;
constexpr int kCodeModelGray = 5;
constexpr int kCodeModelRGB = 6;
constexpr int kCodeModelCMYK = 8;

// Values of the sample-type field.
constexpr int kSampleFloat = 0;
constexpr int kSample8 = 1;
constexpr int kSample16 = 2;

constexpr int CodeSampleType(uint32_t c) { return int(c & 7u); }
constexpr int CodeColourCount(uint32_t c) { return int((c >> 3) & 15u); }
constexpr int CodeExtraCount(uint32_t c) { return int((c >> 7) & 7u); }
constexpr int CodeModel(uint32_t c) { return int((c >> 16) & 31u); }
constexpr bool CodeReverse(uint32_t c) { return (c & kCodeReverse) != 0; }
constexpr bool CodeSwapFirst(uint32_t c) { return (c & kCodeSwapFirst) != 0; }
constexpr bool CodeIsLab(uint32_t c) { return CodeModel(c) == kCodeModelLab; }
// Bytes of one sample: 4, 1 or 2; 0 for an invalid sample type.
constexpr int CodeSampleSize(uint32_t c)
{
    return CodeSampleType(c) == kSampleFloat ? 4
           : CodeSampleType(c) == kSample8   ? 1
           : CodeSampleType(c) == kSample16  ? 2
                                             : 0;
}
// Samples of one pixel: every colour and every extra channel.
constexpr int CodeSampleCount(uint32_t c) { return CodeColourCount(c) + CodeExtraCount(c); }
// Bytes of one pixel (0 for an invalid sample type).
constexpr int CodePixelSize(uint32_t c) { return CodeSampleCount(c) * CodeSampleSize(c); }

constexpr uint32_t MakeCode(int model, int sampleType, int colours, int extras, bool reverse = false,
                            bool swapFirst = false)
{
    return (uint32_t(model & 31) << 16) | (swapFirst ? kCodeSwapFirst : 0u) | (reverse ? kCodeReverse : 0u) |
           (uint32_t(extras & 7) << 7) | (uint32_t(colours & 15) << 3) | uint32_t(sampleType & 7);
}

// The code of a pixel format, 0 when it has none (mixed channel types, logged;
// double or user types; no single complete colour model; colour channels not
// adjacent in the model's order or its reverse; extra channels on both sides
// or between the colour channels; more than seven extra channels; two or more
// extra channels in a place the order flags cannot express).
uint32_t FormatCodeFromPixelFormat(const DataStorage::PixelFormat& format);

// The pixel format of a code: the model's colour ids, then alpha (13) and, for
// more extra channels, the ids after it; the order flags applied. The empty
// format for a flavour code (logged), an invalid sample type or an unknown
// model.
DataStorage::PixelFormat PixelFormatFromFormatCode(uint32_t code);

// ---------------------------------------------------------------------------
// Sample <-> word conversions. Gray, RGB, CMYK and alpha words use 0..65535;
// Lab colour words use 0..65280 (0xFF00) for 0..1.

// Single-precision reciprocals, multiplied rather than divided.
constexpr float kInv65535 = 1.0f / 65535.0f; // bits 0x37800080
constexpr float kInv65280 = 1.0f / 65280.0f; // bits 0x37808081

// A float product rounded half away from zero into 0..65535. NaN and negative
// values give 0, values from 65535 up (positive infinity included) 65535.
inline uint16_t ScaledFloatToWord(float product)
{
    if (!(product > 0.0f))
        return 0;
    if (product >= 65535.0f)
        return 65535;
    return uint16_t(product + 0.5f);
}

// 8-bit.
inline uint16_t WordFrom8(uint8_t v) { return uint16_t(v * 257u); }
inline uint8_t WordTo8(uint16_t w) { return uint8_t((w + 127u) / 257u); }
inline uint16_t LabWordFrom8(uint8_t v) { return uint16_t(v << 8); }
// Words above 65408 would wrap to 0 in 8 bits; they are white (255).
inline uint8_t LabWordTo8(uint16_t w) { return w >= 65408u ? uint8_t(255) : uint8_t((w + 127u) >> 8); }

// 16-bit: the image's Lab samples span 0..65535, the transform's 0..65280.
inline uint16_t WordFrom16(uint16_t v) { return v; }
inline uint16_t WordTo16(uint16_t w) { return w; }
inline uint16_t LabWordFrom16(uint16_t v) { return uint16_t((256u * v + 128u) / 257u); }
inline uint16_t LabWordTo16(uint16_t w)
{
    const uint32_t c = w < 65280u ? w : 65280u;
    return uint16_t((c * 257u + 128u) >> 8);
}

// Float.
inline uint16_t WordFromFloat(float v) { return ScaledFloatToWord(v * 65535.0f); }
inline float WordToFloat(uint16_t w) { return float(w) * kInv65535; }
// Lab samples outside 0..1.0039 clamp to the word range instead of wrapping.
inline uint16_t LabWordFromFloat(float v) { return ScaledFloatToWord(v * 65280.0f); }
inline float LabWordToFloat(uint16_t w) { return float(w < 65280u ? w : 65280u) * kInv65280; }

} // namespace Zorpa::CMM
