// The scan-line codecs of Radiance RGBE pictures.
//
// NewRleCodec handles the adaptive run-length scheme: each scan line starts
// with the bytes 2, 2, width high, width low, then holds the four components
// (red, green, blue mantissas, exponent) one after the other, each as packets
// of a count byte and its bytes (a count above 128 repeats one byte
// count - 128 times, a count of 1 to 128 copies that many bytes). One call
// decodes or encodes one whole scan line of 4 x width bytes.
//
// OldRleCodec stands for the older run-length scheme, which is not decoded:
// it passes bytes through like the base codec, so such files run short and
// fail with "Read error!".
//
// Decoding never writes past the scan line: a run or a copy that would reach
// beyond its component ends the line early and the call returns fewer bytes
// than asked, which the reader turns into "Read error!".
#pragma once

#include "fileformat/io/BaseCodec.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Zorpa::Document::FileFormat::Codecs {

class NewRleCodec : public BaseCodec
{
public:
    explicit NewRleCodec(BaseReadWrite* owner) : BaseCodec(owner) {}

    // n must be 4 x the scan-line width; returns the bytes produced (n for a
    // whole line). Never throws: a device failure ends the line early.
    int32_t ReadBytes(void* buffer, int32_t n) override;
    // Encodes one scan line of n = 4 x width bytes; returns the bytes written
    // to the stream. Device failures throw "Write error!".
    int32_t WriteBytes(const void* data, int32_t n) override;

    // Encodes one component of `count` bytes taken `stride` apart into out
    // (appended): the packet layout of the writer, exposed for tests.
    static void EncodeComponent(const uint8_t* data, int32_t count, int32_t stride, std::vector<uint8_t>& out);

    // Why the last line that came back short ended, for the reader's error.
    enum class Stop { None, EndOfData, ZeroCount, RunPast, CopyPast };
    struct StopInfo
    {
        Stop why = Stop::None;
        int component = 0; // 0 red, 1 green, 2 blue, 3 exponent
        int32_t pixel = 0; // where in the component the packet began
        int32_t count = 0; // the packet's run or copy length
    };
    const StopInfo& LastStop() const { return m_stop; }

private:
    int32_t stopAt(Stop why, int c, int32_t x, int32_t count, int32_t produced)
    {
        m_stop = StopInfo{why, c, x, count};
        return produced;
    }

    // The next byte of the pixel data, read ahead in blocks; false at the end
    // of the device or on a device error.
    bool nextByte(uint8_t& value);

    std::vector<uint8_t> m_readAhead;
    size_t m_readPos = 0;
    bool m_exhausted = false;
    StopInfo m_stop;
    std::vector<uint8_t> m_encoded;
};

class OldRleCodec : public BaseCodec
{
public:
    explicit OldRleCodec(BaseReadWrite* owner) : BaseCodec(owner) {}
};

} // namespace Zorpa::Document::FileFormat::Codecs
