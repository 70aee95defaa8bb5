// The uncompressed TIFF codec: raw device reads with FillOrder applied, and
// the byte-order handling of typed reads and writes that every TIFF codec
// inherits.
#include "fileformat/tiff/codecs/TiffCodec.h"

#include "fileformat/FileFormatError.h"
#include "fileformat/io/BaseReadWrite.h"
#include "fileformat/io/ByteSwap.h"

#include <QCoreApplication>

#include <cstring>

namespace Zorpa::Document::FileFormat::Codecs {

namespace {

// Moves bit b of each value to bit 7 - b, so 0x06 (bits 1 and 2) becomes 0x40 | 0x20 = 0x60.
// Reversing twice gives the value back.
std::array<uint8_t, 256> MakeReversal()
{
    std::array<uint8_t, 256> table{};
    for (int v = 0; v < 256; ++v) {
        int r = 0;
        for (int b = 0; b < 8; ++b)
            if (v & (1 << b))
                r |= 0x80 >> b;
        table[size_t(v)] = uint8_t(r);
    }
    return table;
}

std::array<uint8_t, 256> MakeIdentity()
{
    std::array<uint8_t, 256> table{};
    for (int v = 0; v < 256; ++v)
        table[size_t(v)] = uint8_t(v);
    return table;
}

// The table is built on the first call and lives until the program ends. The constructor keeps a
// raw pointer into it or into BitReversal, so both have to stay function statics.
const std::array<uint8_t, 256>& Identity()
{
    static const std::array<uint8_t, 256> table = MakeIdentity();
    return table;
}

} // namespace

const std::array<uint8_t, 256>& TiffCodec::BitReversal()
{
    static const std::array<uint8_t, 256> table = MakeReversal();
    return table;
}

TiffCodec::TiffCodec(BaseReadWrite* owner, const TiffCodecSetup& setup) : BaseCodec(owner), m_setup(setup)
{
    m_reversedFillOrder = setup.FillOrder == 2;
    m_fillOrder = m_reversedFillOrder ? BitReversal().data() : Identity().data();
    // Only the low eight bits of the sample count and depth are kept; a count of 256 becomes 0.
    m_samplesPerPixel = uint8_t(setup.SamplesPerPixel & 0xFF);
    m_bitsPerSample = uint8_t(setup.BitsPerSample & 0xFF);
    m_width = setup.Tiled ? setup.TileWidth : setup.ImageWidth;
    m_rowsPerBlock = setup.Tiled ? setup.TileLength : setup.RowsPerStrip;
    // With PlanarConfiguration 1 a row holds all samples of its pixels, otherwise one plane. 100
    // pixels of three 8-bit samples make 300 bytes against 100.
    const uint64_t f = setup.PlanarConfiguration == 1 ? m_samplesPerPixel : 1;
    // Computed wide: a hostile width must not wrap into a small row. Rows
    // that do not fit 32 bits give 0, which the row-based decoders treat as
    // "nothing to deliver"; the plane reader refuses such images before.
    const uint64_t bytes = (uint64_t(m_width) * f * m_bitsPerSample + 7) / 8;
    // The limit is the largest int32_t, the type in which ReadBytes takes and returns its counts.
    m_bytesPerRow = bytes > 0x7FFFFFFFu ? 0 : uint32_t(bytes);
}

TiffCodec::~TiffCodec() = default;

// Testing the stream for little-endian alone means that the elements in memory are taken to be
// little-endian too.
void TiffCodec::SwapFromStream(void* data, int64_t count, int width) const
{
    if (m_owner->ByteOrder() != BaseReadWrite::LittleEndian)
        Detail::SwapElements(data, count, width);
}

// T gives only the element size, which is why doubles and floats travel as unsigned integers of
// their width. If four 16-bit values are asked for and 7 of the 8 bytes arrive, 3 are swapped and
// counted; the odd byte stays in the buffer as read.
template <typename T>
int32_t TiffCodec::ReadTyped(void* values, int32_t n)
{
    if (n <= 0)
        return 0;
    // Widened first, because n times 8 can exceed 32 bits. A request above the int32_t limit reads
    // nothing and returns 0.
    const int64_t bytes = int64_t(n) * int64_t(sizeof(T));
    if (bytes > 0x7FFFFFFF)
        return 0;
    const int32_t got = ReadBytes(values, int32_t(bytes));
    if (got <= 0)
        return got;
    const int32_t count = got / int32_t(sizeof(T));
    SwapFromStream(values, count, int(sizeof(T)));
    return count;
}

int32_t TiffCodec::ReadDoubles(double* values, int32_t n) { return ReadTyped<uint64_t>(values, n); }
int32_t TiffCodec::ReadFloats(float* values, int32_t n) { return ReadTyped<uint32_t>(values, n); }
int32_t TiffCodec::ReadUInt64s(uint64_t* values, int32_t n) { return ReadTyped<uint64_t>(values, n); }
int32_t TiffCodec::ReadUInt32s(uint32_t* values, int32_t n) { return ReadTyped<uint32_t>(values, n); }
int32_t TiffCodec::ReadUInt16s(uint16_t* values, int32_t n) { return ReadTyped<uint16_t>(values, n); }

// Repeats ReadTyped with a literal 3, since no built-in type has that size.
int32_t TiffCodec::ReadUInt24s(void* values, int32_t n)
{
    if (n <= 0)
        return 0;
    const int64_t bytes = int64_t(n) * 3;
    if (bytes > 0x7FFFFFFF)
        return 0;
    const int32_t got = ReadBytes(values, int32_t(bytes));
    if (got <= 0)
        return got;
    const int32_t count = got / 3;
    SwapFromStream(values, count, 3);
    return count;
}

int32_t TiffCodec::ReadBytes(void* buffer, int32_t n)
{
    if (n <= 0)
        return 0;
    const int64_t got = m_owner->ReadRawBytes(buffer, n);
    // Only the bytes delivered are reversed; a result of -1 or 0 leaves the buffer alone.
    if (m_reversedFillOrder && got > 0) {
        auto* p = static_cast<uint8_t*>(buffer);
        for (int64_t i = 0; i < got; ++i)
            p[i] = m_fillOrder[p[i]];
    }
    return int32_t(got);
}

// The caller's data is const, so swapping takes place in the scratch vector, which keeps its
// capacity between calls. A little-endian stream needs no copy.
template <typename T>
int32_t TiffCodec::WriteSwapped(const void* values, int32_t n, std::vector<T>& scratch)
{
    // An empty write still goes through the virtual WriteBytes, so the overriding codec decides
    // its result.
    if (n <= 0)
        return WriteBytes(values, 0);
    const int64_t bytes = int64_t(n) * int64_t(sizeof(T));
    if (bytes > 0x7FFFFFFF)
        throw FileFormatError(QCoreApplication::translate("FileFormat", "Write error!"), ErrorKind::Failed);
    if (m_owner->ByteOrder() == BaseReadWrite::LittleEndian)
        return WriteBytes(values, int32_t(bytes));
    scratch.resize(size_t(n));
    std::memcpy(scratch.data(), values, size_t(bytes));
    Detail::SwapElements(scratch.data(), n, int(sizeof(T)));
    return WriteBytes(scratch.data(), int32_t(bytes));
}

int32_t TiffCodec::WriteDoubles(const double* values, int32_t n) { return WriteSwapped(values, n, m_scratch64); }
int32_t TiffCodec::WriteFloats(const float* values, int32_t n) { return WriteSwapped(values, n, m_scratch32); }
int32_t TiffCodec::WriteUInt64s(const uint64_t* values, int32_t n) { return WriteSwapped(values, n, m_scratch64); }
int32_t TiffCodec::WriteUInt32s(const uint32_t* values, int32_t n) { return WriteSwapped(values, n, m_scratch32); }
int32_t TiffCodec::WriteUInt16s(const uint16_t* values, int32_t n) { return WriteSwapped(values, n, m_scratch16); }

int32_t TiffCodec::WriteBytes(const void* data, int32_t n)
{
    if (n <= 0)
        return 0;
    return int32_t(m_owner->WriteRawBytes(data, n));
}

// Reset is virtual, so a codec that overrides only Reset is still prepared correctly by this call.
void TiffCodec::BeginBlockRead(uint64_t, uint64_t) { Reset(); }
void TiffCodec::PlanBlockReads(std::vector<PlannedBlock>) {}
void TiffCodec::BeginStrip(uint32_t) {}
void TiffCodec::BeginTile(uint32_t, uint32_t) {}

} // namespace Zorpa::Document::FileFormat::Codecs
