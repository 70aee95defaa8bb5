// The pass-through codec: every operation goes back to the owning stream's
// raw array operations through its virtual table.
#include "fileformat/io/BaseCodec.h"

#include "fileformat/io/BaseReadWrite.h"

namespace Zorpa::Document::FileFormat::Codecs {

int32_t BaseCodec::ReadDoubles(double* values, int32_t n) { return int32_t(m_owner->ReadDoubleArray(values, n)); }
int32_t BaseCodec::ReadFloats(float* values, int32_t n) { return int32_t(m_owner->ReadFloatArray(values, n)); }
int32_t BaseCodec::ReadFloat24s(void* values, int32_t n) { return int32_t(m_owner->ReadFloat24Array(values, n)); }
int32_t BaseCodec::ReadFloat16s(void* values, int32_t n) { return int32_t(m_owner->ReadFloat16Array(values, n)); }
int32_t BaseCodec::ReadUInt64s(uint64_t* values, int32_t n) { return int32_t(m_owner->ReadUInt64Array(values, n)); }
int32_t BaseCodec::ReadUInt32s(uint32_t* values, int32_t n) { return int32_t(m_owner->ReadUInt32Array(values, n)); }
int32_t BaseCodec::ReadUInt24s(void* values, int32_t n) { return int32_t(m_owner->ReadUInt24Array(values, n)); }
int32_t BaseCodec::ReadUInt16s(uint16_t* values, int32_t n) { return int32_t(m_owner->ReadUInt16Array(values, n)); }
int32_t BaseCodec::ReadBytes(void* buffer, int32_t n) { return int32_t(m_owner->ReadRawBytes(buffer, n)); }
int32_t BaseCodec::WriteDoubles(const double* values, int32_t n)
{
    return int32_t(m_owner->WriteDoubleArray(values, n));
}
int32_t BaseCodec::WriteFloats(const float* values, int32_t n) { return int32_t(m_owner->WriteFloatArray(values, n)); }
int32_t BaseCodec::WriteUInt64s(const uint64_t* values, int32_t n)
{
    return int32_t(m_owner->WriteUInt64Array(values, n));
}
int32_t BaseCodec::WriteUInt32s(const uint32_t* values, int32_t n)
{
    return int32_t(m_owner->WriteUInt32Array(values, n));
}
int32_t BaseCodec::WriteUInt16s(const uint16_t* values, int32_t n)
{
    return int32_t(m_owner->WriteUInt16Array(values, n));
}
int32_t BaseCodec::WriteBytes(const void* data, int32_t n) { return int32_t(m_owner->WriteRawBytes(data, n)); }

} // namespace Zorpa::Document::FileFormat::Codecs
