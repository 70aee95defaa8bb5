// Fixed tables of the baseline JPEG coder: the zigzag order, the example
// quantization tables and Huffman tables published with the JPEG standard
// (ITU-T T.81 Annex K), and the 8 x 8 DCT basis.
#pragma once

#include <array>
#include <cstdint>

namespace Zorpa::Document::FileFormat::Codecs::Detail {

// Natural (row-major) position of each zigzag index.
extern const std::array<uint8_t, 64> kZigzagToNatural;

// Quantization tables in natural order: luminance (K.1), chrominance (K.2).
extern const std::array<uint8_t, 64> kLuminanceQuant;
extern const std::array<uint8_t, 64> kChrominanceQuant;

struct HuffmanSpec
{
    std::array<uint8_t, 16> counts; // codes of length 1 to 16
    const uint8_t* symbols;
    int symbolCount;
};

// K.3 DC luminance, K.4 DC chrominance, K.5 AC luminance, K.6 AC chrominance.
extern const HuffmanSpec kDcLuminance;
extern const HuffmanSpec kDcChrominance;
extern const HuffmanSpec kAcLuminance;
extern const HuffmanSpec kAcChrominance;

// M[x][u] = C(u) / 2 cos((2x + 1) u pi / 16), C(0) = 1 / sqrt(2), else 1;
// single precision, built once.
const std::array<std::array<float, 8>, 8>& DctBasis();

} // namespace Zorpa::Document::FileFormat::Codecs::Detail
