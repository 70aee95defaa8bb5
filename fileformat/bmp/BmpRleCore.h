// The BMP run-length and bit-field algorithms on an abstract byte source, so
// that the codecs (BmpCodecs.h) and the tests share one implementation.
//
// Source: any object with `uint8_t ReadByte()` that throws at the end of the
// data. Sink: any object with `void WriteByte(uint8_t)`.
//
// Decoding writes only inside the caller's request: the rest of a run that
// reaches past the request is dropped, a delta that reaches past it is kept
// as pending zeros for the following requests, and after the end-of-bitmap
// marker every request is zeros. Every loop turn consumes at least two bytes
// of the source, so a damaged stream ends with the source's read error
// instead of spinning.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Zorpa::Document::FileFormat::Codecs::Detail {

struct RleState
{
    // Zeros (bytes for RLE8, pixels for RLE4) still owed by a delta marker.
    int64_t pending = 0;
    // An end-of-bitmap marker was read.
    bool ended = false;
};

// One request of n bytes of 8-bit indices.
template <class Source>
int32_t DecodeRle8(Source& src, RleState& st, uint8_t* out, int32_t n)
{
    if (n <= 0)
        return 0;
    std::memset(out, 0, size_t(n));
    int64_t produced = 0;
    if (st.pending > 0) {
        const int64_t k = std::min<int64_t>(n, st.pending);
        st.pending -= k;
        produced = k;
    }
    if (st.ended)
        return n;
    while (produced < n) {
        const uint8_t count = src.ReadByte();
        const uint8_t value = src.ReadByte();
        if (count > 0) {
            const int64_t k = std::min<int64_t>(count, n - produced);
            std::memset(out + produced, value, size_t(k));
            produced += k;
            continue;
        }
        switch (value) {
        case 0: // end of line
            if (produced > 0)
                produced = n;
            break; // at the start: closes a row that the previous request filled exactly
        case 1:    // end of bitmap
            st.ended = true;
            return n;
        case 2: { // delta
            const int64_t dx = src.ReadByte();
            const int64_t dy = src.ReadByte();
            const int64_t skip = dy * n + dx;
            const int64_t k = std::min<int64_t>(skip, n - produced);
            produced += k;
            st.pending = skip - k;
            break;
        }
        default: { // absolute run of `value` bytes, padded to an even count
            const int64_t c = value;
            const int64_t k = std::min<int64_t>(c, n - produced);
            for (int64_t i = 0; i < k; ++i)
                out[produced + i] = src.ReadByte();
            produced += k;
            for (int64_t i = k; i < ((c + 1) & ~int64_t(1)); ++i)
                (void)src.ReadByte();
            break;
        }
        }
    }
    return n;
}

// One request of n bytes holding 2n 4-bit indices, high nibble first.
template <class Source>
int32_t DecodeRle4(Source& src, RleState& st, uint8_t* out, int32_t n)
{
    if (n <= 0)
        return 0;
    std::memset(out, 0, size_t(n));
    const int64_t want = int64_t(n) * 2;
    auto put = [out](int64_t p, uint8_t v) { out[p >> 1] |= (p & 1) ? (v & 0x0F) : uint8_t(v << 4); };
    int64_t produced = 0;
    if (st.pending > 0) {
        const int64_t k = std::min<int64_t>(want, st.pending);
        st.pending -= k;
        produced = k;
    }
    if (st.ended)
        return n;
    while (produced < want) {
        const uint8_t count = src.ReadByte();
        const uint8_t value = src.ReadByte();
        if (count > 0) {
            const int64_t k = std::min<int64_t>(count, want - produced);
            const uint8_t hi = value >> 4, lo = value & 0x0F;
            for (int64_t i = 0; i < k; ++i)
                put(produced + i, (i & 1) ? lo : hi);
            produced += k;
            continue;
        }
        switch (value) {
        case 0:
            if (produced > 0)
                produced = want;
            break;
        case 1: st.ended = true; return n;
        case 2: {
            const int64_t dx = src.ReadByte();
            const int64_t dy = src.ReadByte();
            const int64_t skip = dy * want + dx;
            const int64_t k = std::min<int64_t>(skip, want - produced);
            produced += k;
            st.pending = skip - k;
            break;
        }
        default: {
            // c pixels in (c + 3) / 4 * 2 bytes (two per byte, word aligned).
            const int64_t c = value;
            const int64_t k = std::min<int64_t>(c, want - produced);
            for (int64_t i = 0; i + 1 < k; i += 2) {
                const uint8_t b = src.ReadByte();
                put(produced + i, b >> 4);
                put(produced + i + 1, b & 0x0F);
            }
            if (k & 1)
                put(produced + k - 1, src.ReadByte() >> 4);
            const int64_t consumed = (k + 1) / 2;
            const int64_t total = ((c + 3) & ~int64_t(3)) / 2;
            for (int64_t i = consumed; i < total; ++i)
                (void)src.ReadByte();
            produced += k;
            break;
        }
        }
    }
    return n;
}

// Encodes one row of n bytes with RLE8 and an end-of-line marker; returns
// the bytes written. Literals shorter than 3 bytes go out as runs of 1 (a
// literal needs at least 3 bytes); a literal ends where four equal bytes
// begin, positions past the row counting as equal, so a literal that reaches
// the row's end stops one byte early and the last byte goes out as a run.
template <class Sink>
int64_t EncodeRle8Row(Sink& sink, const uint8_t* row, int64_t n)
{
    int64_t pos = 0, written = 0;
    auto eqLit = [row, n](int64_t a, int64_t b) { return a >= n || b >= n || row[a] == row[b]; };
    while (pos < n) {
        if (pos + 1 < n && row[pos] == row[pos + 1]) {
            int64_t run = 1;
            while (run < 255 && pos + run < n && row[pos + run] == row[pos])
                ++run;
            sink.WriteByte(uint8_t(run));
            sink.WriteByte(row[pos]);
            written += 2;
            pos += run;
            continue;
        }
        int64_t len = 1; // the byte at pos always belongs to the literal
        while (len < 255 && pos + len < n) {
            const int64_t i = pos + len;
            if (eqLit(i, i + 1) && eqLit(i + 1, i + 2) && eqLit(i + 2, i + 3))
                break;
            ++len;
        }
        if (len <= 2) {
            sink.WriteByte(1);
            sink.WriteByte(row[pos]);
            written += 2;
            pos += 1;
            continue;
        }
        sink.WriteByte(0);
        sink.WriteByte(uint8_t(len));
        for (int64_t i = 0; i < len; ++i)
            sink.WriteByte(row[pos + i]);
        written += 2 + len;
        if (len & 1) {
            sink.WriteByte(0);
            ++written;
        }
        pos += len;
    }
    sink.WriteByte(0);
    sink.WriteByte(0);
    return written + 2;
}

// One colour field of a bit-field pixel: mask, the shift that brings the
// field's top bit to bit 7 (24 - leading zeros; negative = shift left) and
// the number of mask bits for the low-bit replication.
struct BitField
{
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    explicit BitField(uint32_t m = 0) : mask(m)
    {
        const int lz = m ? __builtin_clz(m) : 32;
        shift = 24 - lz;
        bits = __builtin_popcount(m);
    }

    uint8_t Extract(uint32_t pixel) const
    {
        if (mask == 0)
            return 0;
        const uint32_t f = pixel & mask;
        uint32_t v = shift >= 0 ? (f >> shift) : (f << -shift);
        v &= 0xFF;
        if (bits >= 1 && bits < 8) {
            uint32_t r = v;
            for (int s = bits; s < 8; s += bits)
                r |= v >> s;
            v = r & 0xFF;
        }
        return uint8_t(v);
    }
};

} // namespace Zorpa::Document::FileFormat::Codecs::Detail
