/*
 * Moves SVG values in and out of QVariant through run-time type ids, and decodes the base64 text
 * of a picture on demand. The ids are registered on first use, and the extraction and test
 * functions compare a variant's type with them. ImageData pulls characters from its loader, four
 * symbols at a time, and hands out the three bytes they make. Loader position, device position and
 * pending bytes must describe the same point in the text, so a backward seek resets all three.
 */
#include "fileformat/svg/SvgTypes.h"

#include "fileformat/svg/SvgFileStruct.h"

#include <QPair>

namespace Zorpa::Document::FileFormat {

namespace SVG {

namespace {

// An exact type match is read in place. Otherwise a copy is converted, because convert() changes
// the variant it is called on and v is const. An invalid or inconvertible variant gives T().
template <class T>
T Extract(const QVariant& v, int type)
{
    if (v.userType() == type)
        return *static_cast<const T*>(v.constData());
    QVariant copy = v;
    if (v.isValid() && copy.convert(type))
        return *static_cast<const T*>(copy.constData());
    return T();
}

} // namespace

int FileDataRefType()
{
    static const int id = [] {
        const int t = qRegisterMetaType<FileDataRef>("Zorpa::Document::FileFormat::SVG::FileDataRef");
        // Registered inside the static initialiser, so it runs once; Qt refuses a second converter
        // for the same pair of types.
        QMetaType::registerConverter<FileDataRef, QPair<quint64, quint64>>(
            [](const FileDataRef& r) { return qMakePair(r.offset, r.length); });
        return t;
    }();
    return id;
}

int CommandType()
{
    static const int id = qRegisterMetaType<Command>("Zorpa::Document::FileFormat::SVG::Command");
    return id;
}

int GradientType()
{
    static const int id = qRegisterMetaType<Gradient>("Zorpa::Document::FileFormat::SVG::Gradient");
    return id;
}

int LengthType()
{
    static const int id = qRegisterMetaType<Length>("Zorpa::Document::FileFormat::SVG::Length");
    return id;
}

Gradient GradientOf(const QVariant& v) { return Extract<Gradient>(v, GradientType()); }
Length LengthOf(const QVariant& v) { return Extract<Length>(v, LengthType()); }
Command CommandOf(const QVariant& v) { return Extract<Command>(v, CommandType()); }

bool IsFileDataRef(const QVariant& v, FileDataRef* out)
{
    if (v.userType() != FileDataRefType())
        return false;
    if (out)
        *out = *static_cast<const FileDataRef*>(v.constData());
    return true;
}

bool IsLength(const QVariant& v) { return v.userType() == LengthType(); }
bool IsGradient(const QVariant& v) { return v.userType() == GradientType(); }

} // namespace SVG

// --- image loaders -----------------------------------------------------------

ImageLoaderFile::ImageLoaderFile(SvgFileStruct* source, int64_t start, int64_t length)
    : m_source(source), m_start(start), m_length(length)
{}

uint8_t ImageLoaderFile::ReadByte()
{
    if (m_position >= m_length)
        return '=';
    uint8_t b = '=';
    // A failed peek also yields '=' and leaves the position where it was, so the next call tries
    // the same byte again.
    if (!m_source->PeekByteAt(m_start + m_position, b))
        return '=';
    ++m_position;
    return b;
}

bool ImageLoaderFile::Seek(int64_t position)
{
    if (position < 0 || position > m_length)
        return false;
    m_position = position;
    return true;
}

uint8_t ImageLoaderMemory::ReadByte()
{
    if (m_position >= m_size)
        return '=';
    // The cast keeps bytes above 127 from turning negative where char is signed; readData uses the
    // result as an index into a 256-entry table.
    return uint8_t(m_data[m_position++]);
}

bool ImageLoaderMemory::Seek(int64_t position)
{
    if (position < 0 || position >= int64_t(m_size))
        return false;
    m_position = uint32_t(position);
    return true;
}

// --- ImageData ---------------------------------------------------------------

namespace {

// 0..63 for the alphabet, 64 for the padding, 65 for white space, 66 for
// every other byte (skipped like white space, so stray characters never
// shift the groups after them).
struct Base64Table
{
    uint8_t value[256];
    Base64Table()
    {
        for (uint8_t& v : value)
            v = 66;
        for (int i = 0; i < 26; ++i) {
            value['A' + i] = uint8_t(i);
            value['a' + i] = uint8_t(26 + i);
        }
        for (int i = 0; i < 10; ++i)
            value['0' + i] = uint8_t(52 + i);
        value['+'] = 62;
        value['/'] = 63;
        value['='] = 64;
        for (int c : {8, 9, 10, 13, 32})
            value[c] = 65;
    }
};

const Base64Table& Table()
{
    static const Base64Table table;
    return table;
}

} // namespace

ImageData::ImageData(ImageLoader* loader) : m_loader(loader) {}

ImageData::~ImageData() { delete m_loader; }

// Derived from the text length alone, with padding and white space counted: "QQ==" has 4
// characters and reports 3 bytes, which decode to 0x41, 0, 0.
qint64 ImageData::size() const { return m_loader ? m_loader->Size() * 3 / 4 : 0; }

bool ImageData::seek(qint64 position)
{
    if (position < 0 || position >= size())
        return false;
    qint64 current = pos();
    // Going back means decoding again from the first character. Bytes still pending from the old
    // group must be dropped, or they would come out ahead of the first group.
    if (position < current) {
        if (!m_loader->Seek(0))
            return false;
        QIODevice::seek(0);
        m_pending = 0;
        current = 0;
    }
    // The base class moves the position as readData delivers; reading
    // forward in small steps keeps the scratch on the stack.
    char scratch[256];
    while (current < position) {
        const qint64 n = std::min<qint64>(qint64(sizeof(scratch)), position - current);
        const qint64 got = read(scratch, n);
        if (got <= 0)
            return false;
        current += got;
    }
    return true;
}

qint64 ImageData::readData(char* data, qint64 maxSize)
{
    if (maxSize < 1)
        return 0;
    const qint64 left = size() - pos();
    // Also the exit for a null loader, whose size is 0, before m_loader is used below.
    if (left <= 0)
        return -1;
    const qint64 count = std::min(maxSize, left);
    const Base64Table& table = Table();
    for (qint64 i = 0; i < count; ++i) {
        if (m_pending == 0) {
            uint32_t group = 0;
            int symbols = 0;
            // Skipped characters do not count as symbols. The loop still ends on truncated text,
            // since the loader supplies '=' past its end and that counts as a zero symbol.
            while (symbols < 4) {
                const uint8_t v = table.value[m_loader->ReadByte()];
                if (v > 64)
                    continue;
                group = (group << 6) | (v == 64 ? 0u : v);
                ++symbols;
            }
            // Swaps the outer bytes so that the first decoded byte leaves first from the low end:
            // "TWFu" gives group 0x4D616E and queue 0x6E614D, read out as 4D, 61, 6E.
            m_queue = ((group >> 16) & 0xFF) | (group & 0xFF00) | ((group & 0xFF) << 16);
            m_pending = 3;
        }
        if (data)
            data[i] = char(m_queue & 0xFF);
        m_queue >>= 8;
        --m_pending;
    }
    return count;
}

} // namespace Zorpa::Document::FileFormat
