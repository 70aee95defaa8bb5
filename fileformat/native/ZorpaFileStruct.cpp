// Containers, block views and the record primitives (see ZorpaFileStruct.h).
#include "fileformat/native/ZorpaFileStruct.h"

#include "fileformat/FileFormatBase.h"
#include "fileformat/native/ZorpaCodecs.h"

#include <QCoreApplication>
#include <QIODevice>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace Zorpa::Document::FileFormat {

namespace {

// The messages are looked up when they are asked for, not at load time, so they follow the
// translator installed at that moment.
QString Tr(const char* text) { return QCoreApplication::translate("FileFormat", text); }

// Bytes read per step while a string is searched for its end.
constexpr int64_t kStringChunk = 4096;

} // namespace

QString TextReadBeyond() { return Tr("Read beyond of file!"); }
QString TextInvalidBlock() { return Tr("Invalid block size!"); }
QString TextCrcError() { return Tr("CRC error!"); }
QString TextReadError() { return Tr("Read error!"); }
QString TextSeekError() { return Tr("Seek error!"); }
void ThrowDamaged() { throw FileFormatError(TextDamagedFile()); }

// Adds the place to a damage message and throws it again, so that nested callers build a path from
// the outside in. With where "layer", "Read error!" becomes "Damaged file! [layer] Read error!"; a
// caller further out with "document" makes it "Damaged file! [document, layer] Read error!".
void ThrowWithin(const QString& where, const FileFormatError& error)
{
    // The cases are told apart by their translated text, so a changed wording must go through the
    // same Text functions. A cancel by the user passes unchanged, since it is no damage.
    const QString& m = error.Message();
    if (m == TextCanceledByUser())
        throw error;
    const QString head = TextDamagedFile() + QStringLiteral(" [");
    if (m.startsWith(head))
        throw FileFormatError(head + where + QStringLiteral(", ") + m.mid(head.size()));
    // "Damaged file!" as the cause says no more than the headline.
    if (m == TextDamagedFile())
        throw FileFormatError(head + where + QLatin1Char(']'));
    throw FileFormatError(head + where + QStringLiteral("] ") + m);
}
void ThrowReadBeyond() { throw FileFormatError(TextReadBeyond()); }

// Continues a zlib CRC: start with 0 and pass the last result back in for the next piece. The
// length goes to zlib as uInt, so a piece must fit that type.
uint32_t NativeCrc32(uint32_t crc, const void* data, size_t n)
{
    return uint32_t(crc32(uLong(crc), static_cast<const Bytef*>(data), uInt(n)));
}

// With duplicate ids the first in directory order wins. The pointer goes into dir and holds as
// long as the vector is neither changed nor destroyed.
const BlockEntry* FirstEntry(const BlockDirectory& dir, uint32_t id)
{
    for (const BlockEntry& e : dir)
        if (e.id == id)
            return &e;
    return nullptr;
}

// --- BlockFileStruct -----------------------------------------------------------

BlockFileStruct::BlockFileStruct(QIODevice* device, int64_t offset) : BaseReadWrite(device, LittleEndian)
{
    // A null device counts as size 0 and so throws below, before the seek. The same goes for an
    // offset at or past the end: a view holds at least one byte.
    const int64_t size = device ? device->size() : 0;
    m_start = std::clamp<int64_t>(offset, 0, size);
    m_length = size - m_start;
    if (m_length <= 0)
        throw FileFormatError(TextInvalidBlock());
    device->seek(m_start);
}

BlockFileStruct::BlockFileStruct(BlockFileStruct& parent, uint64_t offset, uint64_t size)
    : BaseReadWrite(parent.Device(), LittleEndian)
{
    const uint64_t parentSize = uint64_t(parent.Size());
    // Both values are clamped to the parent: of 100 bytes, offset 90 with size 50 gives 10 bytes,
    // and offset 500 gives the last byte alone. For an empty parent the subtraction wraps, which
    // is why parentSize is tested before the results are used.
    const uint64_t start = std::min(parentSize - 1, offset);
    const uint64_t length = std::min(parentSize - start, size);
    if (parentSize == 0 || length == 0)
        throw FileFormatError(TextInvalidBlock());
    m_start = parent.Start() + int64_t(start);
    m_length = int64_t(length);
    m_device->seek(m_start);
}

// Entry offsets count from the first block of the container; base is where that block starts
// within the parent.
BlockFileStruct::BlockFileStruct(BlockFileStruct& parent, int64_t base, const BlockEntry& entry)
    : BlockFileStruct(parent, uint64_t(base) + entry.offset, entry.size)
{
    // An offset that wraps past 2^64 (a damaged directory) lands anywhere:
    // the clamp of the other constructor keeps the view inside the parent.
}

BlockFileStruct::~BlockFileStruct() = default;

// The position belongs to the device, which a parent and its child views share. Reading through
// one view moves the others, so seek again after using a child.
int64_t BlockFileStruct::Pos() { return m_device->pos() - m_start; }

// Refuses the end itself and then leaves the position alone. In a view of 10 bytes Seek(10) is
// false, while MoveTo(10) is allowed and a scalar read after it throws.
bool BlockFileStruct::Seek(int64_t p)
{
    if (p < 0 || p >= m_length)
        return false;
    return m_device->seek(m_start + p);
}

void BlockFileStruct::MoveTo(int64_t p)
{
    if (p < 0 || p > m_length)
        ThrowReadBeyond();
    m_device->seek(m_start + p);
}

// The position may lie outside this view after another view has moved the device. The last test
// subtracts instead of adding pos and n, so that a huge n from a damaged file cannot overflow.
void BlockFileStruct::Need(int64_t n)
{
    const int64_t pos = Pos();
    if (n < 0 || pos < 0 || pos > m_length || n > m_length - pos)
        ThrowReadBeyond();
}

// Cuts the request at the end of the view instead of throwing, so callers must compare the count.
// A device error comes back as a negative number.
int64_t BlockFileStruct::BoundedRead(void* buffer, int64_t n)
{
    const int64_t pos = Pos();
    if (n <= 0 || pos < 0 || pos >= m_length)
        return 0;
    const int64_t want = std::min(n, m_length - pos);
    return m_device->read(static_cast<char*>(buffer), want);
}

// Takes the bytes as they lie, without swapping them. Too few bytes in the view give "Read beyond
// of file!"; a device that delivers less than the view promises gives "Read error!".
template <class T>
T BlockFileStruct::ReadScalar()
{
    Need(int64_t(sizeof(T)));
    T value;
    if (m_device->read(reinterpret_cast<char*>(&value), qint64(sizeof(T))) != qint64(sizeof(T)))
        throw FileFormatError(TextReadError());
    return value;
}

// Moves offset on by the size of the value after a successful read, so repeated calls with one
// variable walk through a table. When it throws, offset is unchanged.
template <class T>
T BlockFileStruct::ReadScalarAt(int64_t& offset)
{
    const int64_t saved = Pos();
    if (offset < 0 || offset >= m_length || !Seek(offset))
        throw FileFormatError(TextSeekError());
    T value = ReadScalar<T>();
    Seek(saved);
    offset += int64_t(sizeof(T));
    return value;
}

uint8_t BlockFileStruct::ReadByte() { return ReadScalar<uint8_t>(); }
uint16_t BlockFileStruct::ReadUInt16() { return ReadScalar<uint16_t>(); }
uint32_t BlockFileStruct::ReadUInt32() { return ReadScalar<uint32_t>(); }
uint64_t BlockFileStruct::ReadUInt64() { return ReadScalar<uint64_t>(); }
float BlockFileStruct::ReadFloat() { return ReadScalar<float>(); }
double BlockFileStruct::ReadDouble() { return ReadScalar<double>(); }
uint8_t BlockFileStruct::ReadByteAt(int64_t& offset) { return ReadScalarAt<uint8_t>(offset); }
uint16_t BlockFileStruct::ReadUInt16At(int64_t& offset) { return ReadScalarAt<uint16_t>(offset); }
uint32_t BlockFileStruct::ReadUInt32At(int64_t& offset) { return ReadScalarAt<uint32_t>(offset); }
uint64_t BlockFileStruct::ReadUInt64At(int64_t& offset) { return ReadScalarAt<uint64_t>(offset); }
float BlockFileStruct::ReadFloatAt(int64_t& offset) { return ReadScalarAt<float>(offset); }
double BlockFileStruct::ReadDoubleAt(int64_t& offset) { return ReadScalarAt<double>(offset); }

// The byte is still in the device, so a step back is enough and the argument is not used. At the
// start of the view nothing happens.
void BlockFileStruct::UngetByte(uint8_t)
{
    const int64_t pos = Pos();
    if (pos > 0)
        m_device->seek(m_start + pos - 1);
}

int64_t BlockFileStruct::ReadRawBytes(void* buffer, int64_t count) { return BoundedRead(buffer, count); }

template <class T>
int64_t BlockFileStruct::ReadArrayOf(T* buffer, int64_t count)
{
    if (count <= 0)
        return 0;
    // Caps the count so that the product in bytes cannot overflow; the view's end then limits the
    // read further.
    const int64_t most = std::numeric_limits<int64_t>::max() / int64_t(sizeof(T));
    const int64_t got = BoundedRead(buffer, std::min(count, most) * int64_t(sizeof(T)));
    // Counts whole elements: with 10 bytes left and four 32-bit words asked for, the answer is 2.
    return got <= 0 ? 0 : got / int64_t(sizeof(T));
}

int64_t BlockFileStruct::ReadDoubleArray(double* buffer, int64_t count) { return ReadArrayOf(buffer, count); }
int64_t BlockFileStruct::ReadFloatArray(float* buffer, int64_t count) { return ReadArrayOf(buffer, count); }
int64_t BlockFileStruct::ReadUInt64Array(uint64_t* buffer, int64_t count) { return ReadArrayOf(buffer, count); }
int64_t BlockFileStruct::ReadUInt32Array(uint32_t* buffer, int64_t count) { return ReadArrayOf(buffer, count); }
int64_t BlockFileStruct::ReadUInt16Array(uint16_t* buffer, int64_t count) { return ReadArrayOf(buffer, count); }

namespace {

// An offset outside the view answers 0 and stays as it is. Otherwise it moves on by whole
// elements: 10 bytes got as 32-bit words advance it by 8, so the next call starts at the
// incomplete word.
template <class T>
int64_t ReadArrayAtOf(BlockFileStruct& view, T* buffer, int64_t count, int64_t& offset)
{
    const int64_t saved = view.Pos();
    if (!view.Seek(offset))
        return 0;
    const int64_t got = view.ReadRawBytes(buffer, count * int64_t(sizeof(T)));
    view.Seek(saved);
    if (got <= 0)
        return 0;
    const int64_t whole = got / int64_t(sizeof(T));
    offset += whole * int64_t(sizeof(T));
    return whole;
}

} // namespace

int64_t BlockFileStruct::ReadUInt32ArrayAt(uint32_t* buffer, int64_t count, int64_t& offset)
{
    return ReadArrayAtOf(*this, buffer, count, offset);
}
int64_t BlockFileStruct::ReadUInt16ArrayAt(uint16_t* buffer, int64_t count, int64_t& offset)
{
    return ReadArrayAtOf(*this, buffer, count, offset);
}
int64_t BlockFileStruct::ReadBytesAt(void* buffer, int64_t count, int64_t& offset)
{
    return ReadArrayAtOf(*this, static_cast<uint8_t*>(buffer), count, offset);
}

// All or nothing, unlike ReadRawBytes. The length is checked against the view before the
// allocation, so a damaged length throws instead of claiming memory. A length of 0 gives an empty
// array.
QByteArray BlockFileStruct::ReadExactly(int64_t n)
{
    Need(n);
    if (n > std::numeric_limits<int>::max())
        ThrowReadBeyond();
    QByteArray out(int(n), Qt::Uninitialized);
    if (BoundedRead(out.data(), n) != n)
        throw FileFormatError(TextReadError());
    return out;
}

// Reads the directory from the container's end: the entries, their CRC, then a length word that
// counts entries and CRC but not itself. Two short entries store 20, so reading starts 24 bytes
// before the end.
BlockDirectory BlockFileStruct::ReadBlockDirectory()
{
    const int64_t z = Size();
    if (z < 4 || !Seek(z - 4))
        ThrowReadBeyond();
    uint32_t n = ReadUInt32();
    // A length beyond the container leaves the position where it was; the
    // reads then run past the end ("Read beyond of file!").
    if (int64_t(n) <= z - 4)
        Seek(z - 4 - int64_t(n));
    // Holds the complement of the zlib value, hence the inversions around each step and at the
    // final comparison. No entries at all give a CRC of 0.
    uint32_t crc = 0xFFFFFFFFu;
    uint64_t sum = 0;
    BlockDirectory entries;
    // Every entry takes at least 8 bytes of the directory: the count the
    // length allows is known before anything is stored.
    entries.reserve(std::min<size_t>(n / 8, size_t(1) << 16));
    // The 4 bytes that remain when the loop ends are the CRC.
    while (n > 4) {
        uint8_t raw[12];
        const uint32_t word = ReadUInt32();
        std::memcpy(raw, &word, 4);
        uint64_t size = 0;
        int width = 0;
        // The top bit marks a 64-bit size, which makes the entry 12 bytes instead of 8. The CRC
        // runs over the bytes as stored, so they are gathered in raw.
        if (word & 0x80000000u) {
            size = ReadUInt64();
            std::memcpy(raw + 4, &size, 8);
            width = 12;
        } else {
            const uint32_t s = ReadUInt32();
            std::memcpy(raw + 4, &s, 4);
            size = s;
            width = 8;
        }
        crc = ~NativeCrc32(~crc, raw, size_t(width));
        // n is unsigned: taking more than is left would wrap and keep the loop running.
        if (n < uint32_t(width))
            n = 0;
        else
            n -= uint32_t(width);
        // Offsets are not stored. The blocks lie back to back in directory order, so sizes 100 and
        // 50 give offsets 0 and 100.
        entries.push_back(BlockEntry{word & 0xFFFFFFu, sum, size});
        sum += size;
    }
    const uint32_t stored = ReadUInt32();
    if (stored != (crc ^ 0xFFFFFFFFu))
        throw FileFormatError(TextCrcError());
    return entries;
}

QString BlockFileStruct::ReadUtf16String()
{
    QString out;
    uint16_t chunk[kStringChunk / 2];
    for (;;) {
        const int64_t start = Pos();
        const int64_t got = BoundedRead(chunk, kStringChunk);
        const int64_t units = got / 2;
        // The view ended before a 0 unit came; a single byte left over counts as the end too.
        if (units <= 0)
            ThrowReadBeyond();
        for (int64_t i = 0; i < units; ++i)
            if (chunk[i] == 0) {
                out.append(reinterpret_cast<const QChar*>(chunk), int(i));
                // The chunk has usually read past the string, so the position goes back to just
                // behind the terminator. For "ab" at position 10 the 0 unit is at 14, i is 2, and
                // reading goes on at 16.
                m_device->seek(m_start + start + 2 * (i + 1));
                return out;
            }
        // Bounds what gathers while no terminator turns up, so damaged data cannot fill the
        // memory.
        if (out.size() + units > kMaxStringUnits)
            throw FileFormatError(TextDamagedFile());
        out.append(reinterpret_cast<const QChar*>(chunk), int(units));
        // An odd byte at the end of the chunk is read again with the next.
        m_device->seek(m_start + start + 2 * units);
    }
}

// The bytes come back undecoded; the encoding is the caller's matter. The end is found as in
// ReadUtf16String, but no chunk can split a character unit here, so a full chunk needs no step
// back.
QByteArray BlockFileStruct::ReadByteString()
{
    QByteArray out;
    char chunk[kStringChunk];
    for (;;) {
        const int64_t start = Pos();
        const int64_t got = BoundedRead(chunk, kStringChunk);
        if (got <= 0)
            ThrowReadBeyond();
        const void* zero = std::memchr(chunk, 0, size_t(got));
        if (zero) {
            const int64_t i = static_cast<const char*>(zero) - chunk;
            out.append(chunk, int(i));
            m_device->seek(m_start + start + i + 1);
            return out;
        }
        if (out.size() + got > kMaxStringUnits)
            throw FileFormatError(TextDamagedFile());
        out.append(chunk, int(got));
    }
}

// Reads a length in bytes, then the packed UTF-16 units, with no terminator. A refused length or
// too little data gives a null string, not an exception; errors thrown by the codec pass through.
QString BlockFileStruct::ReadPackedString()
{
    const uint32_t n = ReadUInt32();
    const int64_t units = int64_t(n / 2);
    // Deflate cannot expand its input more than about 1032 times: a count
    // the rest of the block cannot hold is refused before allocating.
    if (units > kMaxStringUnits || units > (Left() + 1) * 1032)
        return QString();
    // The codec is state of the whole view. It is exchanged for this one string and must come back
    // on the error path too, or later data would be unpacked with the wrong one.
    std::shared_ptr<Codecs::BaseCodec> saved = GetCodec();
    SetCodec(std::make_shared<Codecs::ZorpaZipPredCodec>(this));
    QString out(int(units), Qt::Uninitialized);
    int32_t got = 0;
    try {
        got = ReadUInt16Data(reinterpret_cast<uint16_t*>(out.data()), int32_t(units));
    } catch (...) {
        SetCodec(saved);
        throw;
    }
    SetCodec(saved);
    if (got < units)
        return QString();
    return out;
}

// Seven bits per byte, the lowest first, with the top bit set while more follow: 0xAC 0x02 gives
// 44 + (2 << 7) = 300.
uint64_t BlockFileStruct::ReadLEB128()
{
    uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
        const uint8_t b = ReadByte();
        // Shifting a 64-bit value by 64 or more is undefined, so the bits of an eleventh byte are
        // dropped. If that byte still announces another, the number is refused below.
        if (shift < 64)
            value |= uint64_t(b & 0x7F) << shift;
        if (!(b & 0x80))
            return value;
        if (shift > 63)
            ThrowDamaged();
    }
}

// --- ZorpaFileStruct -----------------------------------------------------------

const char ZorpaFileStruct::kMagic[8] = {'Z', 'o', 'r', 'p', 'a', '\x0D', '\x0A', '\x00'};

ZorpaFileStruct::ZorpaFileStruct(QIODevice* device) : BaseReadWrite(device, LittleEndian)
{
    if (m_device)
        m_device->seek(0);
    SetCodec(std::make_shared<Codecs::ZorpaZipPredCodec>(this));
}

// Gives up the hold on the tiles still queued, also when an exception ends the save. Code that
// releases a tile earlier must take its entry out of m_queue, or it would be released twice.
ZorpaFileStruct::~ZorpaFileStruct()
{
    for (const Queued& q : m_queue)
        q.tile->releaseOwner();
}

// Leaves the position behind the magic whether or not it matched.
bool ZorpaFileStruct::CheckMagic()
{
    m_device->seek(0);
    char head[8];
    const bool ok = m_device->read(head, 8) == 8 && std::memcmp(head, kMagic, 8) == 0;
    m_device->seek(8);
    return ok;
}

int64_t ZorpaFileStruct::WriteMagic() { return WriteRawBytes(kMagic, 8); }

// The counterpart of ReadBlockDirectory. Entries carry no offset, so they must be in the order in
// which their blocks were written, with no gaps between them.
int64_t ZorpaFileStruct::WriteBlockDirectory(const DirList& entries)
{
    uint32_t crc = 0;
    int64_t count = 0;
    for (const DirEntry& e : entries) {
        uint8_t raw[12];
        int width = 0;
        // A size of 0xFFFFFFFF still fits the short entry; one more takes the long one. Ids are
        // cut to 24 bits, which keeps the marker bit free.
        if (e.size >= (uint64_t(1) << 32)) {
            const uint32_t word = (e.id & 0xFFFFFFu) | 0x80000000u;
            std::memcpy(raw, &word, 4);
            std::memcpy(raw + 4, &e.size, 8);
            width = 12;
        } else {
            const uint32_t word = e.id & 0xFFFFFFu;
            const uint32_t size = uint32_t(e.size);
            std::memcpy(raw, &word, 4);
            std::memcpy(raw + 4, &size, 4);
            width = 8;
        }
        WriteRawBytes(raw, width);
        crc = NativeCrc32(crc, raw, size_t(width));
        count += width;
    }
    WriteUInt32(crc);
    WriteUInt32(uint32_t(count + 4));
    // The length word leaves itself out, the answer does not: two short entries store 20 and
    // return 24.
    return count + 8;
}

int64_t ZorpaFileStruct::WriteUtf16String(const QString& text)
{
    // A string holds no 0 unit: what follows one would be lost on reading.
    const int end = text.indexOf(QChar(0));
    const int n = end < 0 ? text.size() : end;
    int64_t total = WriteRawBytes(text.constData(), int64_t(n) * 2);
    total += WriteUInt16(0);
    return total;
}

// Cut at the first zero byte for the same reason as in WriteUtf16String. The count returned
// includes the terminator.
int64_t ZorpaFileStruct::WriteByteString(const QByteArray& bytes)
{
    const int end = bytes.indexOf('\0');
    const int n = end < 0 ? bytes.size() : end;
    int64_t total = WriteRawBytes(bytes.constData(), n);
    total += WriteByte(0);
    return total;
}

// The length in front replaces a terminator, so a 0 unit inside the text is kept, unlike in
// WriteUtf16String.
int64_t ZorpaFileStruct::WritePackedString(const QString& text)
{
    int64_t total = WriteUInt32(uint32_t(text.size()) * 2u);
    std::shared_ptr<Codecs::BaseCodec> saved = GetCodec();
    SetCodec(std::make_shared<Codecs::ZorpaZipPredCodec>(this));
    try {
        total += WriteUInt16Data(reinterpret_cast<const uint16_t*>(text.constData()), int32_t(text.size()));
    } catch (...) {
        SetCodec(saved);
        throw;
    }
    SetCodec(saved);
    return total;
}

int64_t ZorpaFileStruct::WriteLEB128(uint64_t value)
{
    // Ten bytes hold any 64-bit value at seven bits each. 300 becomes 0xAC 0x02, and 0 still
    // writes one byte.
    uint8_t raw[10];
    int n = 0;
    while (value >= 128) {
        raw[n++] = uint8_t(value & 0x7F) | 0x80;
        value >>= 7;
    }
    raw[n++] = uint8_t(value);
    return WriteRawBytes(raw, n);
}

} // namespace Zorpa::Document::FileFormat
