// LZW-compressed TIFF data; see TiffLZWCodec.h.
//
// Decoder: the code table holds, per entry, a link to the entry of its
// string without the last byte, the string's length, its last byte and, in
// a flat array of 64-bit words, its first eight bytes. A string of up to
// eight bytes (nearly every string of 16-bit samples, whose low bytes are
// noise) goes out in one store, without a branch on its length, while the
// output has room for it (the bytes past the string are overwritten next).
// A longer string is written backwards from its end by following the links
// down to its first eight bytes.
// Entries 0-255 are the single bytes, 256 is Clear and 257 end of
// information (EOI); the table never grows past 4096 entries, since a 12-bit
// code cannot name a later one.
//
// Encoder: the hashed string table of the TIFF 6.0 description, with a
// compression-ratio check every 10000 input bytes that clears the table when
// the ratio falls.
#include "fileformat/tiff/codecs/TiffLZWCodec.h"

#include "fileformat/FileFormatError.h"
#include "fileformat/io/BaseReadWrite.h"

#include <QCoreApplication>

#include <cstring>

namespace Zorpa::Document::FileFormat::Codecs {

namespace {

constexpr uint32_t kClear = 256;
constexpr uint32_t kEoi = 257;
constexpr uint32_t kFirstFree = 258;
constexpr uint32_t kTableLimit = 4096;
constexpr int kHashSize = 9001;

} // namespace

TiffLZWCodec::TiffLZWCodec(BaseReadWrite* owner, const TiffCodecSetup& setup) : TiffCodec(owner, setup), m_input(owner)
{
    m_slots.resize(kTableLimit);
    m_last.resize(kTableLimit);
    m_heads.assign(kTableLimit, 0);
    for (uint32_t i = 0; i < kFirstFree; ++i) {
        m_slots[i] = Slot{0, 1};
        m_last[i] = uint8_t(i);
        m_heads[i] = i & 0xFF;
    }
    ResetEncoder();
}

TiffLZWCodec::~TiffLZWCodec() = default;

void TiffLZWCodec::ThrowDamaged() { throw FileFormatError(QCoreApplication::translate("FileFormat", "Damaged file!")); }

void TiffLZWCodec::Reset()
{
    m_codeWidth = 9;
    m_bitBuffer = 0;
    m_bitCount = 0;
    m_eoi = false;
    m_input.Discard();
    // A Clear code written least significant bit first starts 0x00 0x01.
    m_compat = false;
    if (m_input.Ensure(2) == 2) {
        const uint8_t* p = m_input.Data();
        m_compat = p[0] == 0 && p[1] == 1;
    }
    m_widthOffset = m_compat ? 0 : 1;
    m_residue = kNone;
    m_residueDone = 0;
    m_tableSize = kFirstFree;
    m_previous = kNone;
}

int32_t TiffLZWCodec::ReadBytes(void* buffer, int32_t n) { return Decode(static_cast<uint8_t*>(buffer), n); }

int32_t TiffLZWCodec::Decode(uint8_t* out, int32_t n)
{
    if (n <= 0)
        return 0;
    if (m_eoi) {
        std::memset(out, 0, size_t(n));
        return n;
    }
    int32_t done = 0;
    if (m_residue != kNone) {
        const uint32_t length = m_slots[m_residue].length;
        const uint32_t left = length - m_residueDone;
        if (left > uint32_t(n)) {
            WritePart(m_residue, m_residueDone, m_residueDone + uint32_t(n), out);
            m_residueDone += uint32_t(n);
            return n;
        }
        WritePart(m_residue, m_residueDone, length, out);
        done = int32_t(left);
        m_residue = kNone;
    }

    done = m_compat ? DecodeLoop<true>(out, n, done) : DecodeLoop<false>(out, n, done);
    return done;
}

// The code loop. The state lives in locals while it runs (stores into the
// caller's byte buffer may alias anything, so member fields would be
// reloaded after every byte), input bytes come straight from the read-ahead
// buffer, and everything is written back on every exit.
template <bool Compat>
int32_t TiffLZWCodec::DecodeLoop(uint8_t* out, int32_t n, int32_t done)
{
    Slot* const entries = m_slots.data();
    uint8_t* const lasts = m_last.data();
    uint64_t* const heads = m_heads.data();
    uint64_t bitBuffer = m_bitBuffer;
    int bitCount = m_bitCount;
    int width = m_codeWidth;
    uint32_t tableSize = m_tableSize;
    uint32_t previous = m_previous;
    // The table size at which the code width grows next.
    uint32_t widthAt = (1u << width) - uint32_t(m_widthOffset);
    const uint8_t* ip = m_input.Data();
    const uint8_t* ipEnd = ip + m_input.Available();
    uint8_t* op = out + done;
    uint8_t* const end = out + n;

    auto save = [&] {
        m_input.Advance(size_t(ip - m_input.Data()));
        m_bitBuffer = bitBuffer;
        m_bitCount = bitCount;
        m_codeWidth = width;
        m_tableSize = tableSize;
        m_previous = uint16_t(previous);
    };
    // No exception is raised inside the loop: a landing pad would force
    // the loop's state out of registers at every possible throw. Faults end
    // the loop with a reason and are raised after the state is saved.
    enum Fault { kNoFault, kEndOfData, kDamaged, kNoClear };
    Fault fault = kNoFault;
    auto refill = [&]() -> bool {
        m_input.Advance(size_t(ip - m_input.Data()));
        if (!m_input.Fill())
            return false;
        ip = m_input.Data();
        ipEnd = ip + m_input.Available();
        return true;
    };
    // Codes are at most 12 bits; with eight bytes at hand the buffer is
    // topped up several bytes at a time (at most 63 bits held), otherwise
    // byte by byte, so the end of the data is only reached when a code
    // really needs it.
    auto nextCode = [&]() __attribute__((always_inline))->int32_t
    {
        if (bitCount < width) {
            if (ipEnd - ip >= 8) {
                uint64_t v;
                std::memcpy(&v, ip, 8);
                const int k = (63 - bitCount) >> 3;
                if (Compat) {
                    v &= (uint64_t(1) << (8 * k)) - 1;
                    bitBuffer |= v << bitCount;
                } else {
                    v = __builtin_bswap64(v);
                    bitBuffer = (bitBuffer << (8 * k)) | (v >> (64 - 8 * k));
                }
                ip += k;
                bitCount += 8 * k;
            } else {
                while (bitCount < width) {
                    if (ip == ipEnd && !refill())
                        return -1;
                    if (Compat)
                        bitBuffer |= uint64_t(*ip++) << bitCount;
                    else
                        bitBuffer = (bitBuffer << 8) | *ip++;
                    bitCount += 8;
                }
            }
        }
        const uint32_t mask = (1u << width) - 1;
        if (Compat) {
            const uint32_t code = uint32_t(bitBuffer) & mask;
            bitBuffer >>= width;
            bitCount -= width;
            return int32_t(code);
        }
        bitCount -= width;
        return int32_t(uint32_t(bitBuffer >> bitCount) & mask);
    };

    while (op < end) {
        int32_t code = nextCode();
        if (code < 0) {
            fault = kEndOfData;
            break;
        }
        if (uint32_t(code) == kEoi) {
            m_eoi = true;
            std::memset(op, 0, size_t(end - op));
            op = end;
            break;
        }
        if (uint32_t(code) == kClear) {
            tableSize = kFirstFree;
            width = 9;
            widthAt = (1u << width) - uint32_t(m_widthOffset);
            code = nextCode();
            if (code < 0) {
                fault = kEndOfData;
                break;
            }
            if (uint32_t(code) == kEoi) {
                m_eoi = true;
                std::memset(op, 0, size_t(end - op));
                op = end;
                break;
            }
            // The Clear discarded every string entry: only a byte (or a
            // second Clear, which stands for the byte 0) may follow.
            if (uint32_t(code) >= kFirstFree) {
                fault = kDamaged;
                break;
            }
            *op++ = uint8_t(code);
            previous = uint32_t(code);
            continue;
        }
        if (previous == kNone) {
            fault = kNoClear;
            break;
        }
        if (uint32_t(code) > tableSize) {
            fault = kDamaged;
            break;
        }
        const uint32_t entry = uint32_t(code);
        if (tableSize < kTableLimit) {
            // The new string is the previous one and the first byte of this
            // one (of the previous one for the entry being made).
            const uint32_t prevLength = entries[previous].length;
            const uint64_t prevHead = heads[previous];
            // A string's first byte is the low byte of its head.
            const uint8_t last = uint8_t(entry < tableSize ? heads[entry] : prevHead);
            heads[tableSize] = prevLength < 8 ? prevHead | (uint64_t(last) << (8 * prevLength)) : prevHead;
            entries[tableSize] = Slot{uint16_t(previous), uint16_t(prevLength + 1)};
            lasts[tableSize] = last;
            ++tableSize;
            if (tableSize == widthAt && width < 12) {
                ++width;
                widthAt = (1u << width) - uint32_t(m_widthOffset);
            }
        }
        const uint32_t length = entries[entry].length;
        const size_t room = size_t(end - op);
        if (length <= 8 && room >= 8) {
            // Strings of up to eight bytes (single bytes included) in one
            // store, without a branch on their length; the bytes written
            // past the string are overwritten next.
            std::memcpy(op, &heads[entry], 8);
            op += length;
        } else if (length > room) {
            WritePart(uint16_t(entry), 0, uint32_t(room), op);
            m_residue = uint16_t(entry);
            m_residueDone = uint32_t(room);
            op = end;
        } else if (length > 8) {
            // The bytes after the head from the end along the links.
            uint8_t* p = op + length;
            uint32_t e = entry;
            do {
                *--p = lasts[e];
                e = entries[e].link;
            } while (p != op + 8);
            std::memcpy(op, &heads[entry], 8);
            op += length;
        } else {
            // A short string close to the end of the output.
            std::memcpy(op, &heads[entry], length);
            op += length;
        }
        previous = entry;
    }
    save();
    if (fault == kDamaged)
        ThrowDamaged();
    if (fault != kNoFault)
        TiffByteInputError();
    return int32_t(op - out);
}

void TiffLZWCodec::WritePart(uint16_t e, uint32_t from, uint32_t to, uint8_t* dst) const
{
    uint32_t pos = m_slots[e].length;
    while (pos > to) {
        e = m_slots[e].link;
        --pos;
    }
    while (pos > from) {
        dst[pos - 1 - from] = m_last[e];
        e = m_slots[e].link;
        --pos;
    }
}

void TiffLZWCodec::TiffByteInputError()
{
    throw FileFormatError(QCoreApplication::translate("FileFormat", "Read error!"));
}

// ---- encoder ----------------------------------------------------------------

void TiffLZWCodec::ClearHash()
{
    m_hashKey.assign(kHashSize, -1);
    m_hashCode.resize(kHashSize);
}

void TiffLZWCodec::ResetEncoder()
{
    m_encWidth = 9;
    m_acc = 0;
    m_accBits = 0;
    m_maxCode = 511;
    m_prefix = 0xFFFF;
    m_nextCode = kFirstFree;
    m_checkPoint = 10000;
    m_inCount = 0;
    m_outBits = 0;
    m_bestRatio = 0;
    ClearHash();
}

int32_t TiffLZWCodec::WriteBytes(const void* data, int32_t n)
{
    if (n <= 0)
        return n;
    const auto* in = static_cast<const uint8_t*>(data);
    // At most two codes (a string and a Clear) of 12 bits per input byte.
    const size_t room = size_t(n) * 3 + 16;
    if (m_out.size() < room)
        m_out.resize(room);
    uint8_t* const outStart = m_out.data();
    uint8_t* op = outStart;

    // The state lives in locals while the loop runs: the byte stores into
    // the output could alias the members and force reloads.
    uint32_t prefix = m_prefix;
    uint32_t nextCode = m_nextCode;
    int width = m_encWidth;
    uint32_t maxCode = m_maxCode;
    int64_t inCount = m_inCount;
    int64_t outBits = m_outBits;
    int64_t checkPoint = m_checkPoint;
    int64_t bestRatio = m_bestRatio;
    uint32_t acc = m_acc;
    int accBits = m_accBits;
    auto emitCode = [&](uint32_t code) __attribute__((always_inline))
    {
        acc = (acc << width) | code;
        accBits += width;
        *op++ = uint8_t(acc >> (accBits - 8));
        accBits -= 8;
        if (accBits >= 8) {
            *op++ = uint8_t(acc >> (accBits - 8));
            accBits -= 8;
        }
        outBits += width;
    };

    int32_t i = 0;
    if (prefix == 0xFFFF) {
        ClearHash();
        emitCode(kClear);
        prefix = in[0];
        ++inCount;
        i = 1;
    }
    int32_t* const keys = m_hashKey.data();
    uint16_t* const codes = m_hashCode.data();
    for (; i < n; ++i) {
        const uint32_t c = in[i];
        ++inCount;
        const int32_t key = int32_t((c << 12) + prefix);
        int h = int((c << 5) ^ prefix);
        if (h >= kHashSize)
            h -= kHashSize;
        if (keys[h] == key) {
            prefix = codes[h];
            continue;
        }
        if (keys[h] >= 0) {
            const int d = h == 0 ? 1 : kHashSize - h;
            bool found = false;
            do {
                h -= d;
                if (h < 0)
                    h += kHashSize;
                if (keys[h] == key) {
                    found = true;
                    break;
                }
            } while (keys[h] >= 0);
            if (found) {
                prefix = codes[h];
                continue;
            }
        }
        // Miss: the pending string goes out, this byte starts the next one.
        emitCode(prefix);
        prefix = c;
        keys[h] = key;
        codes[h] = uint16_t(nextCode);
        bool clear = false;
        if (nextCode == 4093) {
            clear = true;
        } else {
            ++nextCode;
            if (nextCode > maxCode) {
                ++width;
                maxCode = (1u << width) - 1;
            } else if (inCount >= checkPoint) {
                checkPoint = inCount + 10000;
                int64_t ratio;
                if (inCount < 0x800000)
                    ratio = outBits > 0 ? (inCount << 8) / outBits : 0x7FFFFFFF;
                else
                    ratio = (outBits >> 8) == 0 ? 0x7FFFFFFF : inCount / (outBits >> 8);
                if (ratio > bestRatio)
                    bestRatio = ratio;
                else
                    clear = true;
            }
        }
        if (clear) {
            ClearHash();
            bestRatio = 0;
            inCount = 0;
            outBits = 0;
            nextCode = kFirstFree;
            emitCode(kClear);
            width = 9;
            maxCode = 511;
        }
    }
    m_prefix = uint16_t(prefix);
    m_nextCode = nextCode;
    m_encWidth = width;
    m_maxCode = maxCode;
    m_inCount = inCount;
    m_outBits = outBits;
    m_checkPoint = checkPoint;
    m_bestRatio = bestRatio;
    m_acc = acc;
    m_accBits = accBits;
    if (op != outStart)
        m_owner->WriteRawBytes(outStart, int64_t(op - outStart));
    return n;
}

int32_t TiffLZWCodec::Finish()
{
    // The pending code, EOI, and the last bits in the high bits of a byte.
    uint8_t bytes[8];
    int count = 0;
    auto emitCode = [&](uint32_t code) {
        m_acc = (m_acc << m_encWidth) | code;
        m_accBits += m_encWidth;
        while (m_accBits >= 8) {
            bytes[count++] = uint8_t(m_acc >> (m_accBits - 8));
            m_accBits -= 8;
        }
    };
    if (m_prefix != 0xFFFF)
        emitCode(m_prefix);
    emitCode(kEoi);
    if (m_accBits > 0)
        bytes[count++] = uint8_t(m_acc << (8 - m_accBits));
    ResetEncoder();
    m_owner->WriteRawBytes(bytes, count);
    return 0;
}

// ---- YCbCr -------------------------------------------------------------------

TiffLZWYCbCrCodec::TiffLZWYCbCrCodec(BaseReadWrite* owner, const TiffCodecSetup& setup) : TiffLZWCodec(owner, setup)
{
    m_stage.Setup(setup.YCbCrSubSamplingH, setup.YCbCrSubSamplingV, m_samplesPerPixel, m_bitsPerSample, Width(),
                  m_bytesPerRow);
}

void TiffLZWYCbCrCodec::Reset()
{
    TiffLZWCodec::Reset();
    m_stage.Reset();
}

int32_t TiffLZWYCbCrCodec::ReadBytes(void* buffer, int32_t n)
{
    return m_stage.Read(buffer, n, [this](uint8_t* units, int64_t count) {
        while (count > 0) {
            const int32_t part = int32_t(std::min<int64_t>(count, 0x40000000));
            Decode(units, part);
            units += part;
            count -= part;
        }
    });
}

} // namespace Zorpa::Document::FileFormat::Codecs
