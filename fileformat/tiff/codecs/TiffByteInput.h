// Buffered byte input of the TIFF decoders. The decoders consume their data a
// byte or a few bits at a time; going to the device for each byte would cost
// a virtual call and a device lock per byte, so they read ahead in chunks.
//
// Read-ahead is safe because a codec owns the stream position for the whole
// strip or tile it decodes: the plane reader seeks to the next block and calls
// Reset, which discards what was read ahead of the previous block.
#pragma once

#include "fileformat/FileFormatError.h"
#include "fileformat/io/BaseReadWrite.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Zorpa::Document::FileFormat::Codecs::Detail {

class TiffByteInput
{
public:
    static constexpr size_t kChunk = 16384;

    explicit TiffByteInput(BaseReadWrite* stream) : m_stream(stream), m_buffer(kChunk) {}

    // Forgets the read-ahead: the stream has been moved to a new block.
    void Discard() { m_pos = m_end = 0; }

    // The next byte; "Read error!" at the end of the data.
    uint8_t Next()
    {
        if (m_pos == m_end)
            Refill();
        return m_buffer[m_pos++];
    }

    // Makes up to `n` (at most kChunk) bytes available without consuming them;
    // returns how many are (fewer at the end of the data).
    size_t Ensure(size_t n)
    {
        if (m_end - m_pos >= n)
            return n;
        if (m_pos > 0) {
            std::memmove(m_buffer.data(), m_buffer.data() + m_pos, m_end - m_pos);
            m_end -= m_pos;
            m_pos = 0;
        }
        while (m_end < n) {
            const int64_t got = m_stream->ReadRawBytes(m_buffer.data() + m_end, int64_t(kChunk - m_end));
            if (got <= 0)
                break;
            m_end += size_t(got);
        }
        return std::min(n, m_end - m_pos);
    }

    size_t Available() const { return m_end - m_pos; }
    const uint8_t* Data() const { return m_buffer.data() + m_pos; }
    void Advance(size_t n) { m_pos += n; }

    // Tops the buffer up after the bytes not yet consumed; false when the
    // device has nothing more.
    bool Fill()
    {
        const size_t before = m_end - m_pos;
        return Ensure(std::min(kChunk, before + 1)) > before;
    }

    [[noreturn]] static void ThrowReadError()
    {
        throw FileFormatError(QCoreApplication::translate("FileFormat", "Read error!"));
    }

private:
    void Refill()
    {
        m_pos = m_end = 0;
        const int64_t got = m_stream->ReadRawBytes(m_buffer.data(), int64_t(kChunk));
        if (got <= 0)
            ThrowReadError();
        m_end = size_t(got);
    }

    BaseReadWrite* m_stream;
    std::vector<uint8_t> m_buffer;
    size_t m_pos = 0;
    size_t m_end = 0;
};

} // namespace Zorpa::Document::FileFormat::Codecs::Detail
