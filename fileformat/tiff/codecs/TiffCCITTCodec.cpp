// Bilevel fax data; see TiffCCITTCodec.h.
//
// The code tables of ITU-T T.4 become three lookup tables indexed by the
// next bits of the data (12 for white, 13 for black, 7 for the
// two-dimensional modes); one lookup decodes a whole code.
#include "fileformat/tiff/codecs/TiffCCITTCodec.h"

#include "fileformat/FileFormatError.h"
#include "fileformat/io/BaseReadWrite.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cstring>

namespace Zorpa::Document::FileFormat::Codecs {

namespace {

enum Kind : uint8_t {
    kNull,
    kPass,
    kHorizontal,
    kV0,
    kVR,
    kVL,
    kExtension,
    kTerminating,
    kMakeUp,
    kEol,
};

struct Code
{
    Kind kind = kNull;
    uint8_t length = 0;
    uint16_t value = 0; // run length, or the offset of a vertical mode
};

struct CodeSpec
{
    const char* bits;
    uint16_t run;
};

// ITU-T T.4 tables 2 and 3: terminating codes 0-63, make-up codes 64-1728.
const CodeSpec kWhiteTerminating[] = {
    {"00110101", 0},  {"000111", 1},    {"0111", 2},      {"1000", 3},      {"1011", 4},      {"1100", 5},
    {"1110", 6},      {"1111", 7},      {"10011", 8},     {"10100", 9},     {"00111", 10},    {"01000", 11},
    {"001000", 12},   {"000011", 13},   {"110100", 14},   {"110101", 15},   {"101010", 16},   {"101011", 17},
    {"0100111", 18},  {"0001100", 19},  {"0001000", 20},  {"0010111", 21},  {"0000011", 22},  {"0000100", 23},
    {"0101000", 24},  {"0101011", 25},  {"0010011", 26},  {"0100100", 27},  {"0011000", 28},  {"00000010", 29},
    {"00000011", 30}, {"00011010", 31}, {"00011011", 32}, {"00010010", 33}, {"00010011", 34}, {"00010100", 35},
    {"00010101", 36}, {"00010110", 37}, {"00010111", 38}, {"00101000", 39}, {"00101001", 40}, {"00101010", 41},
    {"00101011", 42}, {"00101100", 43}, {"00101101", 44}, {"00000100", 45}, {"00000101", 46}, {"00001010", 47},
    {"00001011", 48}, {"01010010", 49}, {"01010011", 50}, {"01010100", 51}, {"01010101", 52}, {"00100100", 53},
    {"00100101", 54}, {"01011000", 55}, {"01011001", 56}, {"01011010", 57}, {"01011011", 58}, {"01001010", 59},
    {"01001011", 60}, {"00110010", 61}, {"00110011", 62}, {"00110100", 63},
};

const CodeSpec kWhiteMakeUp[] = {
    {"11011", 64},       {"10010", 128},      {"010111", 192},     {"0110111", 256},    {"00110110", 320},
    {"00110111", 384},   {"01100100", 448},   {"01100101", 512},   {"01101000", 576},   {"01100111", 640},
    {"011001100", 704},  {"011001101", 768},  {"011010010", 832},  {"011010011", 896},  {"011010100", 960},
    {"011010101", 1024}, {"011010110", 1088}, {"011010111", 1152}, {"011011000", 1216}, {"011011001", 1280},
    {"011011010", 1344}, {"011011011", 1408}, {"010011000", 1472}, {"010011001", 1536}, {"010011010", 1600},
    {"011000", 1664},    {"010011011", 1728},
};

const CodeSpec kBlackTerminating[] = {
    {"0000110111", 0},
    {"010", 1},
    {"11", 2},
    {"10", 3},
    {"011", 4},
    {"0011", 5},
    {"0010", 6},
    {"00011", 7},
    {"000101", 8},
    {"000100", 9},
    {"0000100", 10},
    {"0000101", 11},
    {"0000111", 12},
    {"00000100", 13},
    {"00000111", 14},
    {"000011000", 15},
    {"0000010111", 16},
    {"0000011000", 17},
    {"0000001000", 18},
    {"00001100111", 19},
    {"00001101000", 20},
    {"00001101100", 21},
    {"00000110111", 22},
    {"00000101000", 23},
    {"00000010111", 24},
    {"00000011000", 25},
    {"000011001010", 26},
    {"000011001011", 27},
    {"000011001100", 28},
    {"000011001101", 29},
    {"000001101000", 30},
    {"000001101001", 31},
    {"000001101010", 32},
    {"000001101011", 33},
    {"000011010010", 34},
    {"000011010011", 35},
    {"000011010100", 36},
    {"000011010101", 37},
    {"000011010110", 38},
    {"000011010111", 39},
    {"000001101100", 40},
    {"000001101101", 41},
    {"000011011010", 42},
    {"000011011011", 43},
    {"000001010100", 44},
    {"000001010101", 45},
    {"000001010110", 46},
    {"000001010111", 47},
    {"000001100100", 48},
    {"000001100101", 49},
    {"000001010010", 50},
    {"000001010011", 51},
    {"000000100100", 52},
    {"000000110111", 53},
    {"000000111000", 54},
    {"000000100111", 55},
    {"000000101000", 56},
    {"000001011000", 57},
    {"000001011001", 58},
    {"000000101011", 59},
    {"000000101100", 60},
    {"000001011010", 61},
    {"000001100110", 62},
    {"000001100111", 63},
};

const CodeSpec kBlackMakeUp[] = {
    {"0000001111", 64},      {"000011001000", 128},   {"000011001001", 192},   {"000001011011", 256},
    {"000000110011", 320},   {"000000110100", 384},   {"000000110101", 448},   {"0000001101100", 512},
    {"0000001101101", 576},  {"0000001001010", 640},  {"0000001001011", 704},  {"0000001001100", 768},
    {"0000001001101", 832},  {"0000001110010", 896},  {"0000001110011", 960},  {"0000001110100", 1024},
    {"0000001110101", 1088}, {"0000001110110", 1152}, {"0000001110111", 1216}, {"0000001010010", 1280},
    {"0000001010011", 1344}, {"0000001010100", 1408}, {"0000001010101", 1472}, {"0000001011010", 1536},
    {"0000001011011", 1600}, {"0000001100100", 1664}, {"0000001100101", 1728},
};

// Make-up codes 1792-2560, the same for both colours.
const CodeSpec kExtendedMakeUp[] = {
    {"00000001000", 1792},  {"00000001100", 1856},  {"00000001101", 1920},  {"000000010010", 1984},
    {"000000010011", 2048}, {"000000010100", 2112}, {"000000010101", 2176}, {"000000010110", 2240},
    {"000000010111", 2304}, {"000000011100", 2368}, {"000000011101", 2432}, {"000000011110", 2496},
    {"000000011111", 2560},
};

template <size_t N>
void Put(std::array<Code, N>& table, int indexBits, const char* bits, Kind kind, uint16_t value)
{
    const int length = int(std::strlen(bits));
    uint32_t code = 0;
    for (int i = 0; i < length; ++i)
        code = (code << 1) | uint32_t(bits[i] == '1');
    const int free = indexBits - length;
    for (uint32_t rest = 0; rest < (1u << free); ++rest)
        table[(code << free) | rest] = Code{kind, uint8_t(length), value};
}

struct Tables
{
    std::array<Code, 4096> white{};
    std::array<Code, 8192> black{};
    std::array<Code, 128> mode{};

    Tables()
    {
        for (const auto& c : kWhiteTerminating)
            Put(white, 12, c.bits, kTerminating, c.run);
        for (const auto& c : kWhiteMakeUp)
            Put(white, 12, c.bits, kMakeUp, c.run);
        for (const auto& c : kBlackTerminating)
            Put(black, 13, c.bits, kTerminating, c.run);
        for (const auto& c : kBlackMakeUp)
            Put(black, 13, c.bits, kMakeUp, c.run);
        for (const auto& c : kExtendedMakeUp) {
            Put(white, 12, c.bits, kMakeUp, c.run);
            Put(black, 13, c.bits, kMakeUp, c.run);
        }
        Put(white, 12, "000000000001", kEol, 0);
        Put(black, 13, "000000000001", kEol, 0);
        Put(mode, 7, "0001", kPass, 0);
        Put(mode, 7, "001", kHorizontal, 0);
        Put(mode, 7, "1", kV0, 0);
        Put(mode, 7, "011", kVR, 1);
        Put(mode, 7, "000011", kVR, 2);
        Put(mode, 7, "0000011", kVR, 3);
        Put(mode, 7, "010", kVL, 1);
        Put(mode, 7, "000010", kVL, 2);
        Put(mode, 7, "0000010", kVL, 3);
        Put(mode, 7, "0000001", kExtension, 0);
        // Seven zero bits can only begin an EOL; its last 5 bits follow.
        Put(mode, 7, "0000000", kEol, 0);
    }
};

const Tables& CodeTables()
{
    static const Tables tables;
    return tables;
}

[[noreturn]] void ThrowReadError() { throw FileFormatError(QCoreApplication::translate("FileFormat", "Read error!")); }

} // namespace

TiffCCITTCodec::TiffCCITTCodec(BaseReadWrite* owner, const TiffCodecSetup& setup, uint32_t compression)
    : TiffCodec(owner, setup), m_compression(compression), m_input(owner)
{
    CodeTables();
    // A valid row has at most W + 2 runs (every run but a leading white one
    // at least one pixel, plus the pairs of zero runs some coders write).
    m_limit = size_t(m_width) + 4;
    m_current.reserve(m_limit + 2);
    m_reference.reserve(m_limit + 2);
}

void TiffCCITTCodec::Reset()
{
    m_input.Discard();
    m_bits = 0;
    m_count = 0;
    m_padding = 0;
    m_eol = false;
    m_noEol = false;
    m_firstRow = true;
    m_reference.assign({m_width, 0});
    m_current.clear();
}

void TiffCCITTCodec::FillBits()
{
    uint32_t byte = 0;
    if (m_padding > 0 || m_input.Ensure(1) == 0) {
        m_padding += 8;
    } else {
        byte = m_fillOrder[m_input.Next()];
    }
    m_bits = (m_bits << 8) | byte;
    m_count += 8;
}

uint32_t TiffCCITTCodec::Peek(int n)
{
    while (m_count < n)
        FillBits();
    return uint32_t(m_bits >> (m_count - n)) & ((1u << n) - 1);
}

void TiffCCITTCodec::Consume(int n)
{
    while (m_count < n)
        FillBits();
    m_count -= n;
    m_rowBits += n;
    if (m_count < m_padding)
        ThrowReadError(); // a code reached past the end of the data
}

bool TiffCCITTCodec::StoreRun(int64_t run)
{
    if (run < 0 || m_current.size() >= m_limit) {
        m_damaged = true;
        return false;
    }
    m_current.push_back(uint32_t(std::min<int64_t>(run, 0xFFFFFFFF)));
    return true;
}

void TiffCCITTCodec::Append(int64_t run)
{
    if (StoreRun(m_pending + run)) {
        m_a0 += run;
        m_pending = 0;
    }
}

bool TiffCCITTCodec::DecodeRow1D()
{
    const auto& tables = CodeTables();
    const int64_t w = m_width;
    for (;;) {
        // White run.
        for (;;) {
            const Code& c = tables.white[Peek(12)];
            if (c.kind == kNull) {
                m_damaged = true;
                return true;
            }
            if (c.kind == kEol) {
                // The row ended early. Compression 3 finds this EOL again
                // when it synchronises on the next row.
                if (m_compression != 3)
                    Consume(c.length);
                return true;
            }
            Consume(c.length);
            if (c.kind == kMakeUp) {
                m_a0 += c.value;
                m_pending += c.value;
                continue;
            }
            Append(c.value);
            if (m_damaged)
                return true;
            break;
        }
        if (m_a0 >= w)
            return true;
        // Black run.
        for (;;) {
            const Code& c = tables.black[Peek(13)];
            if (c.kind == kNull) {
                m_damaged = true;
                return true;
            }
            if (c.kind == kEol) {
                // The row ended early. Compression 3 finds this EOL again
                // when it synchronises on the next row.
                if (m_compression != 3)
                    Consume(c.length);
                return true;
            }
            Consume(c.length);
            if (c.kind == kMakeUp) {
                m_a0 += c.value;
                m_pending += c.value;
                continue;
            }
            Append(c.value);
            if (m_damaged)
                return true;
            break;
        }
        if (m_a0 >= w)
            return true;
        const size_t n = m_current.size();
        if (n >= 2 && m_current[n - 1] == 0 && m_current[n - 2] == 0)
            m_current.resize(n - 2);
    }
}

bool TiffCCITTCodec::DecodeRow2D()
{
    const auto& tables = CodeTables();
    const int64_t w = m_width;
    size_t pb = 1;
    int64_t b1 = m_reference.empty() ? w : m_reference[0];
    // b1 is always the sum of the reference entries before pb, and the
    // reference list adds up to W; entries past its end count as 0, so b1
    // stays at the end of the row there.
    auto ref = [&](size_t i) -> int64_t { return i < m_reference.size() ? int64_t(m_reference[i]) : 0; };
    auto adjust = [&] {
        if (m_current.empty())
            return;
        while (b1 <= m_a0 && b1 < w && pb < m_reference.size()) {
            b1 += ref(pb) + ref(pb + 1);
            pb += 2;
        }
    };
    auto horizontalRun = [&](bool black) -> bool {
        for (;;) {
            const Code& c = black ? tables.black[Peek(13)] : tables.white[Peek(12)];
            if (c.kind != kMakeUp && c.kind != kTerminating)
                return false;
            Consume(c.length);
            if (c.kind == kMakeUp) {
                m_a0 += c.value;
                m_pending += c.value;
                continue;
            }
            Append(c.value);
            return !m_damaged;
        }
    };
    while (m_a0 < w) {
        const Code& c = tables.mode[Peek(7)];
        if (c.kind == kNull) {
            m_damaged = true;
            return true;
        }
        Consume(c.length); // an EOL's seven zero bits are given back below
        switch (c.kind) {
        case kPass:
            adjust();
            b1 += ref(pb++);
            m_pending += b1 - m_a0;
            m_a0 = b1;
            b1 += ref(pb++);
            break;
        case kHorizontal: {
            const bool blackFirst = m_current.size() % 2 == 1;
            if (!horizontalRun(blackFirst) || !horizontalRun(!blackFirst)) {
                m_damaged = true;
                return true;
            }
            adjust();
            break;
        }
        case kV0:
            adjust();
            Append(b1 - m_a0);
            b1 += ref(pb++);
            break;
        case kVR:
            adjust();
            Append(b1 - m_a0 + c.value);
            b1 += ref(pb++);
            break;
        case kVL:
            adjust();
            Append(b1 - m_a0 - c.value);
            if (pb > 0) {
                --pb;
                b1 -= ref(pb);
            }
            break;
        case kExtension:
            StoreRun(w - m_a0);
            m_damaged = true;
            return true;
        case kEol:
            StoreRun(w - m_a0);
            if (m_compression == 4) {
                // End of facsimile block.
                Consume(5);
                m_eol = true;
            } else {
                // The next row's EOL: left for its synchronisation.
                m_rowBits -= 7;
                m_count += 7;
            }
            return true;
        default: m_damaged = true; return true;
        }
        if (m_damaged)
            return true;
    }
    if (m_pending != 0)
        Append(0);
    return true;
}

// Before each Compression 3 row: skips to just past the next EOL.
bool TiffCCITTCodec::SyncEol()
{
    if (!m_eol) {
        while (Peek(11) != 0)
            Consume(1);
    }
    while (Peek(8) == 0 && m_count - m_padding >= 8)
        Consume(8);
    while (Peek(1) == 0)
        Consume(1);
    Consume(1);
    m_eol = false;
    return true;
}

bool TiffCCITTCodec::DecodeRow()
{
    m_a0 = 0;
    m_pending = 0;
    m_damaged = false;
    m_current.clear();
    m_rowBits = 0;
    switch (m_compression) {
    case 2: DecodeRow1D(); return true;
    case 32771: DecodeRow1D(); return true;
    case 3: {
        if (m_firstRow) {
            // Data that does not begin with an EOL (eleven or more zero bits)
            // has none: its rows follow each other directly.
            m_noEol = Peek(11) != 0;
        }
        if (!m_noEol)
            SyncEol();
        if ((m_setup.T4Options & 1) == 0)
            return DecodeRow1D();
        const uint32_t tag = Peek(1);
        Consume(1);
        if (tag == 1)
            DecodeRow1D();
        else
            DecodeRow2D();
        return true;
    }
    default: DecodeRow2D(); return true;
    }
}

// Makes the row's list add up to W, keeping the colour order.
void TiffCCITTCodec::Normalize()
{
    const int64_t w = m_width;
    if (m_pending != 0 && m_current.size() < m_limit) {
        m_current.push_back(uint32_t(std::min<int64_t>(std::max<int64_t>(m_pending, 0), w)));
        m_pending = 0;
    }
    int64_t sum = 0;
    size_t keep = 0;
    for (; keep < m_current.size(); ++keep) {
        if (sum + m_current[keep] > w)
            break;
        sum += m_current[keep];
    }
    if (keep < m_current.size()) {
        // Cut the run that passes the end.
        m_current[keep] = uint32_t(w - sum);
        m_current.resize(keep + 1);
        sum = w;
    }
    if (sum < w) {
        // The rest of the row stays white: a white run after a black one,
        // or a zero black run and a white one.
        if (m_current.size() % 2 == 1)
            m_current.push_back(0);
        m_current.push_back(uint32_t(w - sum));
    }
    if (m_current.size() % 2 == 1)
        m_current.push_back(0);
}

void TiffCCITTCodec::FillRow(uint8_t* row) const
{
    std::memset(row, 0, m_bytesPerRow);
    const int64_t w = m_width;
    int64_t x = 0;
    for (size_t i = 0; i < m_current.size() && x < w; ++i) {
        const int64_t run = std::min<int64_t>(m_current[i], w - x);
        if (i % 2 == 1) {
            // Black: set bits x to x + run - 1, whole bytes in one go.
            int64_t from = x, to = x + run;
            while (from < to && (from & 7)) {
                row[from >> 3] |= uint8_t(0x80 >> (from & 7));
                ++from;
            }
            if (to - from >= 8) {
                std::memset(row + (from >> 3), 0xFF, size_t((to - from) >> 3));
                from += (to - from) & ~int64_t(7);
            }
            while (from < to) {
                row[from >> 3] |= uint8_t(0x80 >> (from & 7));
                ++from;
            }
        }
        x += run;
    }
}

int32_t TiffCCITTCodec::ReadBytes(void* buffer, int32_t n)
{
    if (m_bytesPerRow == 0 || n <= 0)
        return 0;
    auto* out = static_cast<uint8_t*>(buffer);
    int32_t done = 0;
    try {
        while (done + int32_t(m_bytesPerRow) <= n) {
            DecodeRow();
            const bool endOfBlock = m_compression == 4 && m_eol;
            Normalize();
            if (endOfBlock) {
                // End of facsimile block: the rows before it are the block.
                std::swap(m_current, m_reference);
                return done;
            }
            FillRow(out + done);
            done += int32_t(m_bytesPerRow);
            m_firstRow = false;
            // Rows of Compression 2 start on a byte, rows of 32771 on a
            // 16-bit word, counted from the start of the row.
            if (m_compression == 2 || m_compression == 32771) {
                const int unit = m_compression == 2 ? 8 : 16;
                const int skip = int((unit - m_rowBits % unit) % unit);
                if (skip > 0)
                    Consume(skip);
            }
            // Two-dimensional rows are the reference of the next row.
            std::swap(m_current, m_reference);
        }
    } catch (const FileFormatError&) {
        Normalize();
        std::swap(m_current, m_reference);
        return done;
    }
    return done;
}

} // namespace Zorpa::Document::FileFormat::Codecs
