// PackBits run-length coding of channel rows (the PSD channel compression 1).
// Each call codes one row on its own: runs never continue into the next call.
// Bytes come from and go to the owning stream's ReadByte and WriteByte, so the
// end of the data raises "Read error!" and a refused write "Write error!".
#pragma once

#include "fileformat/io/BaseCodec.h"

#include <vector>

namespace Zorpa::Document::FileFormat::Codecs {

class PackBitsCodec : public BaseCodec
{
public:
    using BaseCodec::BaseCodec;

    // Stores exactly n bytes (returns n) or throws; a run that goes beyond n
    // is cut: the rest of a repeat run is dropped, the unread bytes of a
    // literal run stay in the stream.
    int32_t ReadBytes(void* buffer, int32_t n) override;
    // 2n / 4n bytes decoded, converted from the stream's byte order.
    int32_t ReadUInt16s(uint16_t* values, int32_t n) override;
    int32_t ReadFloats(float* values, int32_t n) override;
    // The number of coded bytes written.
    int32_t WriteBytes(const void* data, int32_t n) override;
    int32_t WriteUInt16s(const uint16_t* values, int32_t n) override;
    int32_t WriteFloats(const float* values, int32_t n) override;

private:
    int64_t Decode(unsigned char* out, int64_t n);
    int64_t Encode(const unsigned char* data, int64_t n);

    std::vector<unsigned char> m_coded;
    std::vector<uint16_t> m_scratch16;
    std::vector<uint32_t> m_scratch32;
};

} // namespace Zorpa::Document::FileFormat::Codecs
