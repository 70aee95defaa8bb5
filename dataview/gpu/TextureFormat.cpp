/*
 * Works on plain blocks of texels in memory and keeps no state between calls. Texture unlocking
 * tests a block for one colour, converts it when the device needs another format, and then halves
 * it for each further mip level. Source blocks are read without padding between rows; conversion
 * alone takes a pitch, for its output. Sizes and offsets come from TexelSize.
 */
#include "dataview/gpu/TextureFormat.h"

#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Zorpa::GPU {

int TexelSize(int format)
{
    switch (format) {
    case A8:
    case L8: return 1;
    case A8L8:
    case R5G6B5:
    case A1R5G5B5:
    case A4R4G4B4: return 2;
    case X8R8G8B8:
    case A8R8G8B8: return 4;
    default: return 0;
    }
}

bool TextureFormatHasAlpha(int format)
{
    return format == A8 || format == A8L8 || format == A1R5G5B5 || format == A4R4G4B4 || format == A8R8G8B8;
}

const char* TextureFormatName(int format)
{
    // Indexed by the enum value, None included, so the order must follow TextureFormat.
    static const char* names[] = {"A8", "L8", "A8L8", "R5G6B5", "A1R5G5B5", "A4R4G4B4", "X8R8G8B8", "32BGRA", "None"};
    return format >= 0 && format <= None ? names[format] : "?";
}

void ConvertTexels(void* dst, int dstFormat, int dstPitch, const void* src, int width, int height, int srcFormat)
{
    const int srcPitch = width * TexelSize(srcFormat);
    for (int y = 0; y < height; ++y) {
        const uint8_t* s = static_cast<const uint8_t*>(src) + ptrdiff_t(y) * srcPitch;
        uint8_t* d = static_cast<uint8_t*>(dst) + ptrdiff_t(y) * dstPitch;
        if (srcFormat == A8 && dstFormat == A8L8) {
            for (int x = 0; x < width; ++x) {
                // Alpha 0x80 becomes the bytes FF 80, the 16-bit value 0x80FF.
                d[2 * x] = 255;
                d[2 * x + 1] = s[x];
            }
        } else if (srcFormat == L8 && dstFormat == A8L8) {
            for (int x = 0; x < width; ++x) {
                d[2 * x] = s[x];
                d[2 * x + 1] = 255;
            }
        } else if (srcFormat == X8R8G8B8 && dstFormat == A8R8G8B8) {
            // For an in-place call the colour bytes are already there, and memcpy must not be
            // given overlapping blocks. In place, dstPitch has to be width * 4, or later rows
            // would not line up.
            if (d != s)
                std::memcpy(d, s, size_t(width) * 4);
            for (int x = 0; x < width; ++x)
                d[4 * x + 3] = 255;
        } else if (dstFormat == A8R8G8B8 && (srcFormat == A8 || srcFormat == L8 || srcFormat == A8L8)) {
            for (int x = 0; x < width; ++x) {
                uint8_t l;
                uint8_t a;
                if (srcFormat == A8) {
                    l = 255;
                    a = s[x];
                } else if (srcFormat == L8) {
                    l = s[x];
                    a = 255;
                } else {
                    l = s[2 * x];
                    a = s[2 * x + 1];
                }
                // Luminance goes into B, G and R alike: the A8L8 bytes 40 80 become 40 40 40 80.
                d[4 * x] = l;
                d[4 * x + 1] = l;
                d[4 * x + 2] = l;
                d[4 * x + 3] = a;
            }
        } else {
            qFatal("Unsupported convertion texture format (source: %d, destination: %d)\n", srcFormat, dstFormat);
        }
    }
}

namespace {

// Reads p[0] first, so count must be at least 1; IsUniformTexels returns early for less.
template <typename T>
bool allEqual(const T* p, int count)
{
    const T first = p[0];
    for (int i = 1; i < count; ++i)
        if (p[i] != first)
            return false;
    return true;
}

bool allBytesEqual(const uint8_t* p, int count)
{
    // Four at a time where the block allows it.
    if (count >= 4 && count % 4 == 0) {
        uint32_t first;
        std::memcpy(&first, p, 4);
        // The first word must itself be one repeated byte: 7F has to give 7F7F7F7F. Without this,
        // a block repeating 01 02 01 02 would pass, since its words are equal.
        if ((first & 0xFF) * 0x01010101u != first)
            return false;
        for (int i = 4; i < count; i += 4) {
            uint32_t v;
            std::memcpy(&v, p + i, 4);
            if (v != first)
                return false;
        }
        return true;
    }
    return allEqual(p, count);
}

} // namespace

int IsUniformTexels(const void* texels, int count, int format, uint32_t& colour)
{
    colour = 0;
    if (count <= 0)
        return 0;
    const uint8_t* b = static_cast<const uint8_t*>(texels);
    switch (format) {
    case A8:
    case L8: {
        if (!allBytesEqual(b, count))
            return 0;
        if (format == L8) {
            colour = 0xFF000000u + uint32_t(b[0]) * 0x010101u;
            return 1;
        }
        // A8 has no colour of its own, so the key holds alpha alone: 0x80 gives 0x80000000.
        colour = uint32_t(b[0]) << 24;
        return b[0] ? 1 : -1;
    }
    case A8L8: {
        auto at = [&](int i) { return uint16_t(b[2 * i] | (b[2 * i + 1] << 8)); };
        const uint16_t first = at(0);
        bool same = true;
        bool allTransparent = (first >> 8) == 0;
        // A mismatch does not end the scan while the texels so far have alpha 0, because differing
        // luminances can still make a wholly transparent block.
        for (int i = 1; i < count && (same || allTransparent); ++i) {
            const uint16_t v = at(i);
            if (v != first)
                same = false;
            if (v >> 8)
                allTransparent = false;
        }
        const uint32_t a = first >> 8;
        const uint32_t l = first & 0xFF;
        if (same) {
            // Alpha 0x80 with luminance 0x20 gives 0x80202020.
            colour = (a << 24) + l * 0x010101u;
            return a ? 1 : -1;
        }
        if (allTransparent) {
            // The key takes the luminances of the first two texels: 0x10 and 0x20 give 0x00202010.
            // Later texels do not enter it, so transparent blocks that differ further on get the
            // same key.
            const uint32_t l2 = count > 1 ? b[2] : l;
            colour = l | (l2 << 8) | (l2 << 16);
            return -2;
        }
        return 0;
    }
    case X8R8G8B8:
    case A8R8G8B8: {
        auto at = [&](int i) {
            uint32_t v;
            std::memcpy(&v, b + 4 * size_t(i), 4);
            return v;
        };
        const uint32_t first = at(0);
        // A nonzero top byte in the first texel rules out the transparent results, so a single
        // mismatch settles it.
        if (first >> 24) {
            for (int i = 1; i < count; ++i)
                if (at(i) != first)
                    return 0;
            colour = first;
            return 1;
        }
        bool same = true;
        for (int i = 1; i < count; ++i) {
            const uint32_t v = at(i);
            if (v >> 24)
                return 0;
            if (v != first)
                same = false;
        }
        if (same) {
            colour = first;
            return -1;
        }
        // One fixed key, so blocks with different colours under zero alpha can share a texture.
        colour = 0x00FFFFFFu;
        return -2;
    }
    default: return 0;
    }
}

void ReduceTexels2x(void* dst, const void* src, int width, int height, int format)
{
    const int ts = TexelSize(format);
    const int w2 = (width + 1) / 2;
    const int h2 = (height + 1) / 2;
    const uint8_t* s = static_cast<const uint8_t*>(src);
    uint8_t* d = static_cast<uint8_t*>(dst);
    const bool boxFilter = format == A8 || format == L8 || format == A8L8 || format == X8R8G8B8 || format == A8R8G8B8;
    for (int y = 0; y < h2; ++y) {
        const int y0 = 2 * y;
        const int y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < w2; ++x) {
            const int x0 = 2 * x;
            // Width 5 gives 3 output texels; for x = 2 both x0 and x1 are 4, so the last column
            // counts twice instead of being read past.
            const int x1 = std::min(2 * x + 1, width - 1);
            uint8_t* out = d + (size_t(y) * w2 + x) * ts;
            // Fields of the 16-bit colour formats do not fill whole bytes, so averaging bytes
            // would mix channels. The top left texel of the four is copied instead.
            if (!boxFilter) {
                std::memcpy(out, s + (size_t(y0) * width + x0) * ts, size_t(ts));
                continue;
            }
            for (int c = 0; c < ts; ++c) {
                const int sum = s[(size_t(y0) * width + x0) * ts + c] + s[(size_t(y0) * width + x1) * ts + c] +
                                s[(size_t(y1) * width + x0) * ts + c] + s[(size_t(y1) * width + x1) * ts + c];
                // Adding 2 rounds to nearest: 0, 0, 0, 2 gives 1. Four times 255 gives 1022 / 4 =
                // 255, which still fits a byte. Alpha is averaged like the other bytes and does
                // not weight the colour.
                out[c] = uint8_t((sum + 2) / 4);
            }
        }
    }
}

} // namespace Zorpa::GPU
