// zlib codecs: one 4096-byte buffer serves as inflate input and deflate
// output; scratch lists for conversions and predictors only grow.
#include "fileformat/io/ZipCodec.h"

#include "fileformat/FfLog.h"
#include "fileformat/FileFormatError.h"
#include "fileformat/io/BaseReadWrite.h"
#include "fileformat/io/ByteSwap.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <limits>

namespace Zorpa::Document::FileFormat::Codecs {

namespace {

// Prefers zlib's own message on the stream and falls back on the general text for the result code.
// The text is copied into the exception here, so callers may end the stream while the exception is
// on its way.
[[noreturn]] void ThrowZlib(const z_stream& stream, int result)
{
    const char* text = stream.msg ? stream.msg : zError(result);
    throw FileFormatError(QString::fromLatin1(text ? text : ""));
}

[[noreturn]] void ThrowText(const char* text)
{
    throw FileFormatError(QCoreApplication::translate("FileFormat", text));
}

} // namespace

ZipCodec::ZipCodec(BaseReadWrite* owner) : BaseCodec(owner) {}

// Finish may still write to the owner or push bytes back to it, so the owner must outlive the
// codec. Nothing may escape a destructor, hence both handlers.
ZipCodec::~ZipCodec()
{
    try {
        Finish();
    } catch (const FileFormatError& e) {
        qCCritical(lcFf()) << "ZipCodec: finishing the stream failed:" << e.Message();
    } catch (...) {
        qCCritical(lcFf()) << "ZipCodec: finishing the stream failed";
    }
    // Finish leaves the codec Idle even when it throws, so zlib's memory is
    // released in every case.
}

void ZipCodec::PushBackInput()
{
    // Give back what zlib did not consume, last byte first, so the device's
    // position ends directly behind the compressed data.
    for (uInt k = m_stream.avail_in; k > 0; --k)
        m_owner->UngetByte(m_stream.next_in[k - 1]);
    // Inflate pushes back at the end of the stream and Finish calls here again; the zero makes
    // that second call return nothing twice.
    m_stream.avail_in = 0;
}

// Fills one row from the stream, starting it on the first call. Input left over in m_buffer stays
// there for the next row, with next_in pointing into it, so the buffer must not be touched between
// calls.
int64_t ZipCodec::Inflate(void* out, int64_t n)
{
    if (m_state == State::Deflating)
        ThrowText("Read error!");
    if (m_state == State::Idle) {
        // Zeroed allocator fields make zlib use its default allocation functions, and avail_in of
        // 0 forces a read on the first round.
        m_stream = z_stream{};
        m_stream.next_in = m_buffer.data();
        m_stream.avail_in = 0;
        const int init = inflateInit(&m_stream);
        if (init != Z_OK)
            ThrowZlib(m_stream, init);
        // Set only after inflateInit succeeded: every state but Idle means that zlib holds memory
        // which must be ended.
        m_state = State::InflateStarted;
    }
    if (m_state == State::InflateEnded || n <= 0)
        return 0;

    // zlib counts in uInt, so a larger request is cut to that maximum and the caller gets a short
    // count.
    const uInt room = uInt(std::min<int64_t>(n, std::numeric_limits<uInt>::max()));
    m_stream.next_out = static_cast<Bytef*>(out);
    m_stream.avail_out = room;
    int result = Z_OK;
    do {
        if (m_stream.avail_in == 0) {
            const int64_t got = m_owner->ReadRawBytes(m_buffer.data(), kBufferSize);
            if (got < 0)
                ThrowText("Read error!");
            // Until a first byte has arrived, an empty read returns 0 and leaves the state alone,
            // so a later call tries the device again. Once Inflating, an empty read goes on to
            // inflate, which reports Z_BUF_ERROR when it can make no progress.
            if (m_state == State::InflateStarted) {
                if (got == 0)
                    return 0;
                m_state = State::Inflating;
            }
            m_stream.next_in = m_buffer.data();
            m_stream.avail_in = uInt(got);
        }
        result = inflate(&m_stream, Z_SYNC_FLUSH);
        switch (result) {
        case Z_OK:
        case Z_STREAM_END: break;
        case Z_BUF_ERROR: return 0; // input exhausted: the stream is truncated
        default: ThrowZlib(m_stream, result);
        }
    } while (m_stream.avail_out > 0 && result != Z_STREAM_END);

    if (result == Z_STREAM_END) {
        m_state = State::InflateEnded;
        // If 4096 bytes were read ahead and the stream ended after 100 of them, the other 3996 go
        // back to the device. Later calls return 0 without reading.
        PushBackInput();
    }
    // A request for 300 bytes on a stream that ends after 120 leaves avail_out at 180 and returns
    // 120.
    return int64_t(room - m_stream.avail_out);
}

// zlib gathers input before it emits a block, so a short row often returns 0 here and its bytes
// are counted by a later call or by Finish. A stream's length is the sum of all these results.
int64_t ZipCodec::Deflate(const void* data, int64_t n)
{
    // Nothing to compress is not an error: zlib would report a buffer error
    // for a call without input, but an empty row is a valid row.
    if (n <= 0)
        return 0;
    if (m_state == State::InflateStarted || m_state == State::Inflating || m_state == State::InflateEnded)
        ThrowText("Write error!");
    if (m_state == State::Idle) {
        m_stream = z_stream{};
        const int init = deflateInit(&m_stream, Z_DEFAULT_COMPRESSION);
        if (init != Z_OK)
            ThrowZlib(m_stream, init);
        m_state = State::Deflating;
    }
    int64_t written = 0;
    const auto* in = static_cast<const unsigned char*>(data);
    int64_t left = n;
    try {
        while (left > 0) {
            // Rows longer than a uInt can count are fed in several parts of the same stream.
            const uInt part = uInt(std::min<int64_t>(left, std::numeric_limits<uInt>::max()));
            m_stream.next_in = const_cast<Bytef*>(in);
            m_stream.avail_in = part;
            do {
                m_stream.next_out = m_buffer.data();
                m_stream.avail_out = kBufferSize;
                const int result = deflate(&m_stream, Z_NO_FLUSH);
                // A buffer error here only means "no progress possible": the
                // previous round filled the window exactly and took all input.
                if (result != Z_OK && !(result == Z_BUF_ERROR && m_stream.avail_in == 0))
                    ThrowZlib(m_stream, result);
                // With 1000 bytes of the window unused, 3096 were produced. A completely full
                // window may mean that more output is pending, so the loop calls deflate again
                // before it moves to the next part.
                const int64_t produced = kBufferSize - m_stream.avail_out;
                if (produced > 0)
                    written += m_owner->WriteRawBytes(m_buffer.data(), produced);
            } while (m_stream.avail_out == 0);
            in += part;
            left -= part;
        }
    } catch (...) {
        // The stream is broken: release zlib now rather than let Finish or
        // the destructor write more to a device that failed.
        deflateEnd(&m_stream);
        // Idle keeps a later Finish from ending the same stream a second time.
        m_state = State::Idle;
        throw;
    }
    return written;
}

// Drains what zlib still holds through the 4096-byte window. Z_OK means that the window was filled
// and more is to come; only Z_STREAM_END says the trailer is out.
int64_t ZipCodec::EndDeflate()
{
    int64_t written = 0;
    try {
        int result = Z_OK;
        do {
            // Deflate consumes its whole input before it returns, so none is left to hand over.
            m_stream.next_in = nullptr;
            m_stream.avail_in = 0;
            m_stream.next_out = m_buffer.data();
            m_stream.avail_out = kBufferSize;
            result = deflate(&m_stream, Z_FINISH);
            if (result != Z_OK && result != Z_STREAM_END)
                ThrowZlib(m_stream, result);
            const int64_t produced = kBufferSize - m_stream.avail_out;
            if (produced > 0)
                written += m_owner->WriteRawBytes(m_buffer.data(), produced);
        } while (result != Z_STREAM_END);
    } catch (...) {
        deflateEnd(&m_stream);
        m_state = State::Idle;
        throw;
    }
    deflateEnd(&m_stream);
    m_state = State::Idle;
    return written;
}

int32_t ZipCodec::Finish()
{
    switch (m_state) {
    case State::Idle: return 0;
    case State::Deflating: return int32_t(EndDeflate());
    case State::InflateStarted:
    case State::Inflating:
    case State::InflateEnded:
        // Set before the push-back, which can throw: the codec is then Idle on both ways out, and
        // each of them calls inflateEnd once.
        m_state = State::Idle;
        try {
            PushBackInput();
        } catch (...) {
            inflateEnd(&m_stream);
            throw;
        }
        inflateEnd(&m_stream);
        return 0;
    }
    return 0;
}

void ZipCodec::Abandon()
{
    switch (m_state) {
    case State::Idle: return;
    case State::Deflating: deflateEnd(&m_stream); break;
    default: inflateEnd(&m_stream); break;
    }
    // Drops the read-ahead, which no longer belongs at the device's position.
    m_stream.avail_in = 0;
    m_state = State::Idle;
}

int32_t ZipCodec::ReadBytes(void* buffer, int32_t n) { return int32_t(Inflate(buffer, n)); }

int32_t ZipCodec::ReadUInt16s(uint16_t* values, int32_t n)
{
    // Widened before the multiplication, so a large n cannot overflow 32 bits.
    const int64_t bytes = Inflate(values, int64_t(n) * 2);
    if (bytes <= 0)
        return int32_t(bytes);
    // An odd trailing byte is not counted: 7 bytes give 3 samples.
    const int64_t count = bytes / 2;
    if (m_owner->Swaps())
        Detail::SwapElements(values, count, 2);
    return int32_t(count);
}

int32_t ZipCodec::ReadFloats(float* values, int32_t n)
{
    const int64_t bytes = Inflate(values, int64_t(n) * 4);
    if (bytes <= 0)
        return int32_t(bytes);
    const int64_t count = bytes / 4;
    if (m_owner->Swaps())
        Detail::SwapElements(values, count, 4);
    return int32_t(count);
}

int32_t ZipCodec::WriteBytes(const void* data, int32_t n) { return int32_t(Deflate(data, n)); }

int32_t ZipCodec::WriteUInt16s(const uint16_t* values, int32_t n)
{
    if (n <= 0)
        return 0;
    const void* bytes = values;
    if (m_owner->Swaps()) {
        // The caller's samples are const, so they are swapped in a copy; without swapping they are
        // compressed straight from the caller's memory.
        m_scratch16.assign(values, values + n);
        Detail::SwapElements(m_scratch16.data(), n, 2);
        bytes = m_scratch16.data();
    }
    return int32_t(Deflate(bytes, int64_t(n) * 2));
}

int32_t ZipCodec::WriteFloats(const float* values, int32_t n)
{
    if (n <= 0)
        return 0;
    const void* bytes = values;
    if (m_owner->Swaps()) {
        m_scratch32.resize(size_t(n));
        // The samples are copied as bit patterns, because swapped bytes are not meaningful floats
        // and should not pass through float operations.
        std::memcpy(m_scratch32.data(), values, size_t(n) * 4);
        Detail::SwapElements(m_scratch32.data(), n, 4);
        bytes = m_scratch32.data();
    }
    return int32_t(Deflate(bytes, int64_t(n) * 4));
}

// ---- with prediction -------------------------------------------------------

int32_t ZipPredCodec::WriteBytes(const void* data, int32_t n)
{
    if (n <= 0)
        return 0;
    const auto* in = static_cast<const unsigned char*>(data);
    m_scratch8.resize(size_t(n));
    // Each call starts again from 0, so the first byte is stored as it is: 10, 12, 9 becomes 10,
    // 2, 253.
    unsigned char previous = 0;
    for (int32_t i = 0; i < n; ++i) {
        m_scratch8[size_t(i)] = uint8_t(in[i] - previous);
        previous = in[i];
    }
    return int32_t(Deflate(m_scratch8.data(), n));
}

// Undoes the differences in place with a running sum modulo 256: 10, 2, 253 gives 10, 12, 9. The
// sum restarts with each call, so a call must ask for the same row length that was written.
int32_t ZipPredCodec::ReadBytes(void* buffer, int32_t n)
{
    const int64_t got = Inflate(buffer, n);
    auto* out = static_cast<unsigned char*>(buffer);
    if (got > 1)
        for (int64_t i = 1; i < got; ++i)
            out[i] = uint8_t(out[i] + out[i - 1]);
    return int32_t(got);
}

int32_t ZipPredCodec::WriteUInt16s(const uint16_t* values, int32_t n)
{
    if (n <= 0)
        return 0;
    m_scratch16.resize(size_t(n));
    uint16_t previous = 0;
    for (int32_t i = 0; i < n; ++i) {
        m_scratch16[size_t(i)] = uint16_t(values[i] - previous);
        previous = values[i];
    }
    // Differences are taken on native values and only then swapped to the stream's order; the
    // reader does the reverse.
    if (m_owner->Swaps())
        Detail::SwapElements(m_scratch16.data(), n, 2);
    return int32_t(Deflate(m_scratch16.data(), int64_t(n) * 2));
}

int32_t ZipPredCodec::ReadUInt16s(uint16_t* values, int32_t n)
{
    const int64_t bytes = Inflate(values, int64_t(n) * 2);
    if (bytes <= 0)
        return int32_t(bytes);
    const int64_t count = bytes / 2;
    // Must come before the sum, as carries between the two bytes are right only in native order.
    if (m_owner->Swaps())
        Detail::SwapElements(values, count, 2);
    for (int64_t i = 1; i < count; ++i)
        values[i] = uint16_t(values[i] + values[i - 1]);
    return int32_t(count);
}

int32_t ZipPredCodec::WriteFloats(const float* values, int32_t n)
{
    if (n <= 0)
        return 0;
    // Four byte planes of the 32-bit patterns, most significant first; the
    // difference runs on through all 4n bytes, one plane after the other.
    const size_t count = size_t(n);
    m_scratch8.resize(4 * count);
    for (size_t i = 0; i < count; ++i) {
        uint32_t bits;
        std::memcpy(&bits, values + i, 4);
        for (int plane = 0; plane < 4; ++plane)
            m_scratch8[size_t(plane) * count + i] = uint8_t(bits >> (24 - 8 * plane));
    }
    unsigned char previous = 0;
    for (unsigned char& b : m_scratch8) {
        const unsigned char value = b;
        // Two samples of 1.0f (0x3F800000) give the planes 3F 3F, 80 80, 00 00, 00 00, which are
        // stored as 3F 00, 41 00, 80 00, 00 00.
        b = uint8_t(value - previous);
        previous = value;
    }
    int64_t written = 0;
    for (int plane = 0; plane < 4; ++plane)
        written += Deflate(m_scratch8.data() + size_t(plane) * count, n);
    return int32_t(written);
}

int32_t ZipPredCodec::ReadFloats(float* values, int32_t n)
{
    if (n <= 0)
        return 0;
    const size_t count = size_t(n);
    m_scratch8.resize(count);
    // Cleared for every row, since each plane is shifted in below what is already there.
    m_scratch32.assign(count, 0);
    // Not reset between planes, because the writer's differences run across their borders.
    unsigned char sum = 0;
    int64_t delivered = n;
    for (int plane = 0; plane < 4; ++plane) {
        const int64_t got = Inflate(m_scratch8.data(), n);
        // If a plane yields nothing, the whole row is given up and values stays untouched.
        if (got <= 0)
            return int32_t(got);
        // A short plane leaves the following ones misaligned: report only
        // the samples whose four bytes all arrived.
        delivered = std::min(delivered, got);
        for (int64_t i = 0; i < got; ++i) {
            sum = uint8_t(sum + m_scratch8[size_t(i)]);
            // 1.0f builds up as 3F, 3F80, 3F8000, 3F800000. The shifts fix the byte order, so no
            // swap is needed on any machine.
            m_scratch32[size_t(i)] = (m_scratch32[size_t(i)] << 8) | sum;
        }
    }
    // Samples beyond the delivered count are left as the caller had them.
    std::memcpy(values, m_scratch32.data(), size_t(delivered) * 4);
    return int32_t(delivered);
}

} // namespace Zorpa::Document::FileFormat::Codecs
