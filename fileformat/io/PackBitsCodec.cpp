// PackBits: a header byte h, then h + 1 literal bytes (h >= 0) or one byte
// repeated 1 - h times (h < 0); h = -128 is a no-op that is skipped on reading
// and never written.
#include "fileformat/io/PackBitsCodec.h"

#include "fileformat/io/BaseReadWrite.h"
#include "fileformat/io/ByteSwap.h"
#include "fileformat/FileFormatError.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace Zorpa::Document::FileFormat::Codecs {

int64_t PackBitsCodec::Decode(unsigned char* out, int64_t n)
{
    if (n <= 0)
        return 0;
    int64_t stored = 0;
    while (stored < n) {
        const auto header = int8_t(m_owner->ReadByte());
        if (header == -128)
            continue;
        if (header < 0) {
            const unsigned char value = m_owner->ReadByte();
            int64_t run = 1 - int64_t(header);
            if (run > n - stored)
                run = n - stored; // the rest of the run is dropped
            std::memset(out + stored, value, size_t(run));
            stored += run;
        } else {
            // Stop at n: the rest of the literal stays unread in the stream.
            // The literal comes in one read of the stream, not byte by byte.
            const int64_t take = std::min(int64_t(header) + 1, n - stored);
            const int64_t got = m_owner->ReadRawBytes(out + stored, take);
            if (got > 0)
                stored += got;
            if (got != take)
                throw FileFormatError(QCoreApplication::translate("FileFormat", "Read error!"));
        }
    }
    return n;
}

int64_t PackBitsCodec::Encode(const unsigned char* data, int64_t n)
{
    // The row is coded into m_coded (kept between rows) and written in one
    // piece: no data byte costs more than two coded bytes.
    if (n <= 0)
        return 0;
    m_coded.resize(size_t(2 * n));
    unsigned char* const coded = m_coded.data();
    int64_t written = 0;
    int64_t i = 0;
    while (i < n) {
        if (i == n - 1) {
            coded[written++] = 0;
            coded[written++] = data[i];
            ++i;
        } else if (data[i] == data[i + 1]) {
            int64_t k = 2;
            while (i + k < n && k < 128 && data[i + k] == data[i])
                ++k;
            coded[written++] = uint8_t(1 - k);
            coded[written++] = data[i];
            i += k;
        } else {
            // A literal ends before a pair of equal bytes (which starts a
            // repeat run), at 128 bytes, or at the end, taking the last byte.
            int64_t j = i + 1;
            while (j < n && j - i < 128) {
                if (j == n - 1) {
                    ++j;
                    break;
                }
                if (data[j] == data[j + 1])
                    break;
                ++j;
            }
            const int64_t length = j - i;
            coded[written++] = uint8_t(length - 1);
            std::memcpy(coded + written, data + i, size_t(length));
            written += length;
            i = j;
        }
    }
    return m_owner->WriteRawBytes(coded, written);
}

int32_t PackBitsCodec::ReadBytes(void* buffer, int32_t n)
{
    return int32_t(Decode(static_cast<unsigned char*>(buffer), n));
}

int32_t PackBitsCodec::ReadUInt16s(uint16_t* values, int32_t n)
{
    const int64_t bytes = Decode(reinterpret_cast<unsigned char*>(values), int64_t(n) * 2);
    if (bytes <= 0)
        return int32_t(bytes);
    const int64_t count = bytes / 2;
    if (m_owner->Swaps())
        Detail::SwapElements(values, count, 2);
    return int32_t(count);
}

int32_t PackBitsCodec::ReadFloats(float* values, int32_t n)
{
    const int64_t bytes = Decode(reinterpret_cast<unsigned char*>(values), int64_t(n) * 4);
    if (bytes <= 0)
        return int32_t(bytes);
    const int64_t count = bytes / 4;
    if (m_owner->Swaps())
        Detail::SwapElements(values, count, 4);
    return int32_t(count);
}

int32_t PackBitsCodec::WriteBytes(const void* data, int32_t n)
{
    return int32_t(Encode(static_cast<const unsigned char*>(data), n));
}

int32_t PackBitsCodec::WriteUInt16s(const uint16_t* values, int32_t n)
{
    if (n <= 0)
        return 0;
    const void* bytes = values;
    if (m_owner->Swaps()) {
        m_scratch16.assign(values, values + n);
        Detail::SwapElements(m_scratch16.data(), n, 2);
        bytes = m_scratch16.data();
    }
    return int32_t(Encode(static_cast<const unsigned char*>(bytes), int64_t(n) * 2));
}

int32_t PackBitsCodec::WriteFloats(const float* values, int32_t n)
{
    if (n <= 0)
        return 0;
    const void* bytes = values;
    if (m_owner->Swaps()) {
        m_scratch32.resize(size_t(n));
        std::memcpy(m_scratch32.data(), values, size_t(n) * 4);
        Detail::SwapElements(m_scratch32.data(), n, 4);
        bytes = m_scratch32.data();
    }
    return int32_t(Encode(static_cast<const unsigned char*>(bytes), int64_t(n) * 4));
}

} // namespace Zorpa::Document::FileFormat::Codecs
