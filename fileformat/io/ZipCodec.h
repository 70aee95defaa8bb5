// zlib codecs of channel rows (the PSD channel compressions 2 and 3).
//
// ZipCodec inflates or deflates one zlib stream across all the rows of a
// channel: rows are fed one call at a time and Finish ends the stream (a
// writer calls it after the last row and counts its bytes; a reader calls it
// to return the read-ahead to the device). 16- and 32-bit samples are stored
// interleaved in the stream's byte order, the same way in both directions.
//
// ZipPredCodec adds a per-row difference predictor: bytes and 16-bit samples
// are coded as differences of neighbours; 32-bit samples are split into four
// byte planes (most significant first) and the 4n plane bytes are coded as one
// run of differences.
#pragma once

#include "fileformat/io/BaseCodec.h"

#include <zlib.h>

#include <array>
#include <vector>

namespace Zorpa::Document::FileFormat::Codecs {

class ZipCodec : public BaseCodec
{
public:
    enum class State { Idle, InflateStarted, Inflating, InflateEnded, Deflating };

    explicit ZipCodec(BaseReadWrite* owner);
    // Finishes what is in progress (completes a deflate stream on the device,
    // returns read-ahead); errors there are logged, not thrown.
    ~ZipCodec() override;

    // Deflating: ends the stream and returns the bytes written by this call.
    // Reading: gives the unconsumed read-ahead back to the device; 0.
    // Afterwards the codec is Idle and can start a new stream.
    int32_t Finish() override;
    // Releases an open inflate or deflate stream without touching the device
    // (no read-ahead given back, nothing written): for a reader that has
    // already moved the device elsewhere. The codec is Idle afterwards.
    void Abandon();

    // Bytes inflated into the buffer (0 after the end of the stream, and when
    // the input runs out before the row is complete).
    int32_t ReadBytes(void* buffer, int32_t n) override;
    int32_t ReadUInt16s(uint16_t* values, int32_t n) override;
    int32_t ReadFloats(float* values, int32_t n) override;
    // Compressed bytes written to the device by this call (0 for n <= 0).
    int32_t WriteBytes(const void* data, int32_t n) override;
    int32_t WriteUInt16s(const uint16_t* values, int32_t n) override;
    int32_t WriteFloats(const float* values, int32_t n) override;

    State GetState() const { return m_state; }

protected:
    static constexpr int kBufferSize = 4096;

    int64_t Inflate(void* out, int64_t n);
    int64_t Deflate(const void* data, int64_t n);

    std::vector<unsigned char> m_scratch8;
    std::vector<uint16_t> m_scratch16;
    std::vector<uint32_t> m_scratch32;

private:
    void PushBackInput();
    int64_t EndDeflate();

    std::array<unsigned char, kBufferSize> m_buffer{};
    z_stream m_stream{};
    State m_state = State::Idle;
};

class ZipPredCodec : public ZipCodec
{
public:
    using ZipCodec::ZipCodec;

    int32_t ReadBytes(void* buffer, int32_t n) override;
    int32_t ReadUInt16s(uint16_t* values, int32_t n) override;
    int32_t ReadFloats(float* values, int32_t n) override;
    int32_t WriteBytes(const void* data, int32_t n) override;
    int32_t WriteUInt16s(const uint16_t* values, int32_t n) override;
    int32_t WriteFloats(const float* values, int32_t n) override;
};

} // namespace Zorpa::Document::FileFormat::Codecs
