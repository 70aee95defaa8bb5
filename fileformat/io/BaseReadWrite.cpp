// The typed stream: device access, byte-order conversion and the codec seam.
#include "fileformat/io/BaseReadWrite.h"

#include "fileformat/FileFormatError.h"
#include "fileformat/io/BaseCodec.h"
#include "fileformat/io/ByteSwap.h"

#include <QCoreApplication>
#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <limits>

namespace Zorpa::Document::FileFormat {

namespace {

[[noreturn]] void ThrowReadError() { throw FileFormatError(QCoreApplication::translate("FileFormat", "Read error!")); }

[[noreturn]] void ThrowSeekError() { throw FileFormatError(QCoreApplication::translate("FileFormat", "Seek error!")); }

[[noreturn]] void ThrowWriteError()
{
    throw FileFormatError(QCoreApplication::translate("FileFormat", "Write error!"), ErrorKind::Failed);
}

// count × width without overflow: a count too large for the byte total is
// cut to what the total can hold (the device delivers less anyway).
int64_t ByteTotal(int64_t count, int width)
{
    if (count <= 0)
        return 0;
    const int64_t most = std::numeric_limits<int64_t>::max() / width;
    return std::min(count, most) * width;
}

// Bytes of the blocks read from sequential devices while their size is unknown.
constexpr int64_t kSequentialChunk = int64_t(1) << 20;

} // namespace

BaseReadWrite::BaseReadWrite(QIODevice* device, uint16_t byteOrder)
    : m_device(device), m_codec(std::make_shared<Codecs::BaseCodec>(this)),
      m_byteOrder(byteOrder == BigEndian ? BigEndian : LittleEndian)
{}

BaseReadWrite::BaseReadWrite(const BaseReadWrite& other)
    : m_device(other.m_device), m_codec(std::make_shared<Codecs::BaseCodec>(this)), m_byteOrder(other.m_byteOrder)
{}

BaseReadWrite::~BaseReadWrite()
{
    // A compressing codec may finish its stream on the device here, while this
    // object is still whole enough for the codec's calls to reach the device.
    m_codec.reset();
}

int64_t BaseReadWrite::DeviceRead(void* buffer, int64_t bytes)
{
    if (bytes <= 0)
        return 0;
    return m_device->read(static_cast<char*>(buffer), bytes);
}

int64_t BaseReadWrite::Size() { return m_device->size(); }
int64_t BaseReadWrite::Pos() { return m_device->pos(); }
bool BaseReadWrite::Seek(int64_t position) { return m_device->seek(position); }

// The helpers below read the device directly (a read never goes through a
// subclass's overrides), so they take the protected DeviceRead through a
// small accessor struct.
struct BaseReadWriteAccess
{
    static int64_t Read(BaseReadWrite& s, void* b, int64_t n) { return s.DeviceRead(b, n); }
};

namespace {

template <class T>
T ReadValue(BaseReadWrite& s)
{
    T value;
    if (BaseReadWriteAccess::Read(s, &value, int64_t(sizeof(T))) != int64_t(sizeof(T)))
        ThrowReadError();
    if (s.Swaps())
        Detail::SwapElements(&value, 1, int(sizeof(T)));
    return value;
}

template <class T>
T ReadAt(BaseReadWrite& s, int64_t& offset)
{
    const int64_t saved = s.Pos();
    if (!s.Seek(offset))
        ThrowSeekError();
    T value;
    const int64_t got = BaseReadWriteAccess::Read(s, &value, int64_t(sizeof(T)));
    s.Seek(saved);
    if (got != int64_t(sizeof(T)))
        ThrowReadError();
    offset += int64_t(sizeof(T));
    if (s.Swaps())
        Detail::SwapElements(&value, 1, int(sizeof(T)));
    return value;
}

// Raw array read: whole elements delivered, converted in place.
int64_t ReadArray(BaseReadWrite& s, void* buffer, int64_t count, int width)
{
    const int64_t got = BaseReadWriteAccess::Read(s, buffer, ByteTotal(count, width));
    if (got <= 0)
        return 0; // a device failure (-1) reads as the end of the data
    const int64_t whole = got / width;
    if (s.Swaps())
        Detail::SwapElements(buffer, whole, width);
    return whole;
}

int64_t ReadArrayAt(BaseReadWrite& s, void* buffer, int64_t count, int64_t& offset, int width)
{
    const int64_t saved = s.Pos();
    if (!s.Seek(offset))
        return 0;
    const int64_t got = BaseReadWriteAccess::Read(s, buffer, ByteTotal(count, width));
    s.Seek(saved);
    if (got <= 0)
        return 0;
    const int64_t whole = got / width;
    offset += whole * width;
    if (s.Swaps())
        Detail::SwapElements(buffer, whole, width);
    return whole;
}

template <class T>
int64_t WriteValue(QIODevice* device, bool swaps, T value)
{
    if (swaps)
        Detail::SwapElements(&value, 1, int(sizeof(T)));
    if (device->write(reinterpret_cast<const char*>(&value), qint64(sizeof(T))) != qint64(sizeof(T)))
        ThrowWriteError();
    return int64_t(sizeof(T));
}

} // namespace

uint8_t BaseReadWrite::ReadByteAt(int64_t& offset) { return ReadAt<uint8_t>(*this, offset); }
uint8_t BaseReadWrite::ReadByte() { return ReadValue<uint8_t>(*this); }
void BaseReadWrite::UngetByte(uint8_t byte) { m_device->ungetChar(char(byte)); }
uint16_t BaseReadWrite::ReadUInt16At(int64_t& offset) { return ReadAt<uint16_t>(*this, offset); }
uint16_t BaseReadWrite::ReadUInt16() { return ReadValue<uint16_t>(*this); }
uint32_t BaseReadWrite::ReadUInt32At(int64_t& offset) { return ReadAt<uint32_t>(*this, offset); }
uint32_t BaseReadWrite::ReadUInt32() { return ReadValue<uint32_t>(*this); }
uint64_t BaseReadWrite::ReadUInt64At(int64_t& offset) { return ReadAt<uint64_t>(*this, offset); }
uint64_t BaseReadWrite::ReadUInt64() { return ReadValue<uint64_t>(*this); }
float BaseReadWrite::ReadFloatAt(int64_t& offset) { return ReadAt<float>(*this, offset); }
float BaseReadWrite::ReadFloat() { return ReadValue<float>(*this); }
double BaseReadWrite::ReadDoubleAt(int64_t& offset) { return ReadAt<double>(*this, offset); }
double BaseReadWrite::ReadDouble() { return ReadValue<double>(*this); }

int64_t BaseReadWrite::ReadUInt32ArrayAt(uint32_t* buffer, int64_t count, int64_t& offset)
{
    return ReadArrayAt(*this, buffer, count, offset, 4);
}
int64_t BaseReadWrite::ReadUInt16ArrayAt(uint16_t* buffer, int64_t count, int64_t& offset)
{
    return ReadArrayAt(*this, buffer, count, offset, 2);
}
int64_t BaseReadWrite::ReadBytesAt(void* buffer, int64_t count, int64_t& offset)
{
    return ReadArrayAt(*this, buffer, count, offset, 1);
}

int64_t BaseReadWrite::ReadDoubleArray(double* buffer, int64_t count) { return ReadArray(*this, buffer, count, 8); }
int64_t BaseReadWrite::ReadFloatArray(float* buffer, int64_t count) { return ReadArray(*this, buffer, count, 4); }
int64_t BaseReadWrite::ReadFloat24Array(void* buffer, int64_t count) { return ReadArray(*this, buffer, count, 3); }
int64_t BaseReadWrite::ReadFloat16Array(void* buffer, int64_t count) { return ReadArray(*this, buffer, count, 2); }
int64_t BaseReadWrite::ReadUInt64Array(uint64_t* buffer, int64_t count) { return ReadArray(*this, buffer, count, 8); }
int64_t BaseReadWrite::ReadUInt32Array(uint32_t* buffer, int64_t count) { return ReadArray(*this, buffer, count, 4); }
int64_t BaseReadWrite::ReadUInt24Array(void* buffer, int64_t count) { return ReadArray(*this, buffer, count, 3); }
int64_t BaseReadWrite::ReadUInt16Array(uint16_t* buffer, int64_t count) { return ReadArray(*this, buffer, count, 2); }

int64_t BaseReadWrite::ReadRawBytes(void* buffer, int64_t count) { return DeviceRead(buffer, count); }

int64_t BaseReadWrite::WriteByte(uint8_t value)
{
    if (!m_device->putChar(char(value)))
        ThrowWriteError();
    return 1;
}

int64_t BaseReadWrite::WriteUInt16(uint16_t value) { return WriteValue(m_device, Swaps(), value); }
int64_t BaseReadWrite::WriteUInt32(uint32_t value) { return WriteValue(m_device, Swaps(), value); }
int64_t BaseReadWrite::WriteUInt64(uint64_t value) { return WriteValue(m_device, Swaps(), value); }
int64_t BaseReadWrite::WriteFloat(float value) { return WriteValue(m_device, Swaps(), value); }
int64_t BaseReadWrite::WriteDouble(double value) { return WriteValue(m_device, Swaps(), value); }

void BaseReadWrite::WriteCString(const char* text)
{
    if (!text)
        return;
    for (const char* p = text; *p; ++p)
        WriteByte(uint8_t(*p));
    WriteByte(0);
}

namespace {

// Little-endian streams write the caller's buffer in one piece; others send
// each element through the single-value write of its type, so the caller's
// buffer is never modified and a subclass's checks see every value.
template <class T>
int64_t WriteArray(BaseReadWrite& s, const T* values, int64_t count, int64_t (BaseReadWrite::*writeOne)(T))
{
    if (!s.Swaps()) {
        if (count < 0)
            return 0;
        const int64_t bytes = ByteTotal(count, int(sizeof(T)));
        if (bytes == 0)
            return 0; // nothing to write cannot fail, whatever the device says
        if (s.Device()->write(reinterpret_cast<const char*>(values), bytes) != bytes)
            ThrowWriteError();
        return bytes;
    }
    int64_t total = 0;
    for (int64_t i = 0; i < count; ++i)
        total += (s.*writeOne)(values[i]);
    return total;
}

} // namespace

int64_t BaseReadWrite::WriteDoubleArray(const double* values, int64_t count)
{
    return WriteArray(*this, values, count, &BaseReadWrite::WriteDouble);
}
int64_t BaseReadWrite::WriteFloatArray(const float* values, int64_t count)
{
    return WriteArray(*this, values, count, &BaseReadWrite::WriteFloat);
}
int64_t BaseReadWrite::WriteUInt64Array(const uint64_t* values, int64_t count)
{
    return WriteArray(*this, values, count, &BaseReadWrite::WriteUInt64);
}
int64_t BaseReadWrite::WriteUInt32Array(const uint32_t* values, int64_t count)
{
    return WriteArray(*this, values, count, &BaseReadWrite::WriteUInt32);
}
int64_t BaseReadWrite::WriteUInt16Array(const uint16_t* values, int64_t count)
{
    return WriteArray(*this, values, count, &BaseReadWrite::WriteUInt16);
}

int64_t BaseReadWrite::WriteRawBytes(const void* data, int64_t count)
{
    if (count <= 0)
        return 0; // nothing to write cannot fail, whatever the device says
    if (!data)
        ThrowWriteError();
    if (m_device->write(static_cast<const char*>(data), count) != count)
        ThrowWriteError();
    return count;
}

std::shared_ptr<Codecs::BaseCodec> BaseReadWrite::GetCodec() const { return m_codec; }

void BaseReadWrite::SetCodec(std::shared_ptr<Codecs::BaseCodec> codec)
{
    if (!codec)
        codec = std::make_shared<Codecs::BaseCodec>(this);
    // Swap first, then drop the old one: its destructor may write through this
    // stream, and it must find a valid codec installed if it looks.
    std::shared_ptr<Codecs::BaseCodec> old = std::move(m_codec);
    m_codec = std::move(codec);
    old.reset();
}

bool BaseReadWrite::Skip(int64_t n) { return Seek(Pos() + n); }

QByteArray BaseReadWrite::ReadBlock(int64_t n)
{
    if (n <= 0)
        return {};
    if (!m_device->isSequential()) {
        // QIODevice::read(n) allocates n bytes before it reads: cap the
        // request at what the device can still deliver.
        const int64_t available = std::max<int64_t>(0, m_device->bytesAvailable());
        return m_device->read(std::min(n, available));
    }
    // Unknown size: grow block by block with what really arrives.
    QByteArray out;
    while (int64_t(out.size()) < n) {
        const int64_t want = std::min(n - int64_t(out.size()), kSequentialChunk);
        const QByteArray part = m_device->read(want);
        if (part.isEmpty())
            break;
        out.append(part);
    }
    return out;
}

QByteArray BaseReadWrite::ReadAll() { return m_device->readAll(); }

int64_t BaseReadWrite::Remaining() { return std::max<int64_t>(0, Size() - Pos()); }

int32_t BaseReadWrite::ReadData(void* buffer, int32_t count) { return m_codec->ReadBytes(buffer, count); }
int32_t BaseReadWrite::ReadUInt16Data(uint16_t* buffer, int32_t count) { return m_codec->ReadUInt16s(buffer, count); }
int32_t BaseReadWrite::ReadUInt24Data(void* buffer, int32_t count) { return m_codec->ReadUInt24s(buffer, count); }
int32_t BaseReadWrite::ReadUInt32Data(uint32_t* buffer, int32_t count) { return m_codec->ReadUInt32s(buffer, count); }
int32_t BaseReadWrite::ReadUInt64Data(uint64_t* buffer, int32_t count) { return m_codec->ReadUInt64s(buffer, count); }
int32_t BaseReadWrite::ReadFloatData(float* buffer, int32_t count) { return m_codec->ReadFloats(buffer, count); }
int32_t BaseReadWrite::ReadDoubleData(double* buffer, int32_t count) { return m_codec->ReadDoubles(buffer, count); }
int32_t BaseReadWrite::WriteData(const void* data, int32_t count) { return m_codec->WriteBytes(data, count); }
int32_t BaseReadWrite::WriteUInt16Data(const uint16_t* values, int32_t count)
{
    return m_codec->WriteUInt16s(values, count);
}
int32_t BaseReadWrite::WriteFloatData(const float* values, int32_t count)
{
    return m_codec->WriteFloats(values, count);
}
int32_t BaseReadWrite::WriteDoubleData(const double* values, int32_t count)
{
    return m_codec->WriteDoubles(values, count);
}

} // namespace Zorpa::Document::FileFormat
