// Byte reversal of 16-, 24-, 32- and 64-bit elements, in place, as the typed
// stream and its codecs need it. Floats and doubles are reversed as the bit
// patterns that hold them (never through a float register, which could quiet a
// signalling NaN).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Zorpa::Document::FileFormat::Detail {

inline uint16_t Swap16(uint16_t v) { return uint16_t((v >> 8) | (v << 8)); }
inline uint32_t Swap32(uint32_t v) { return __builtin_bswap32(v); }
inline uint64_t Swap64(uint64_t v) { return __builtin_bswap64(v); }

// Reverses `count` elements of `width` bytes (1, 2, 3, 4 or 8) in place; a
// 24-bit element has its first and third byte exchanged.
inline void SwapElements(void* data, int64_t count, int width)
{
    auto* p = static_cast<unsigned char*>(data);
    switch (width) {
    case 2:
        for (int64_t i = 0; i < count; ++i, p += 2) {
            uint16_t v;
            std::memcpy(&v, p, 2);
            v = Swap16(v);
            std::memcpy(p, &v, 2);
        }
        break;
    case 3:
        for (int64_t i = 0; i < count; ++i, p += 3) {
            const unsigned char t = p[0];
            p[0] = p[2];
            p[2] = t;
        }
        break;
    case 4:
        for (int64_t i = 0; i < count; ++i, p += 4) {
            uint32_t v;
            std::memcpy(&v, p, 4);
            v = Swap32(v);
            std::memcpy(p, &v, 4);
        }
        break;
    case 8:
        for (int64_t i = 0; i < count; ++i, p += 8) {
            uint64_t v;
            std::memcpy(&v, p, 8);
            v = Swap64(v);
            std::memcpy(p, &v, 8);
        }
        break;
    default: break;
    }
}

} // namespace Zorpa::Document::FileFormat::Detail
