// Radiance scan-line codecs: see HdrCodecs.h.
#include "fileformat/hdr/HdrCodecs.h"

#include "fileformat/io/BaseReadWrite.h"

#include <algorithm>

namespace Zorpa::Document::FileFormat::Codecs {

namespace {
// Read-ahead block: large enough that the device is asked rarely, small
// enough that a short file never makes it allocate much.
constexpr int64_t kReadAhead = 64 * 1024;
constexpr int32_t kMaxPacket = 127;
} // namespace

bool NewRleCodec::nextByte(uint8_t& value)
{
    if (m_readPos >= m_readAhead.size()) {
        if (m_exhausted)
            return false;
        m_readAhead.resize(size_t(kReadAhead));
        const int64_t got = m_owner->ReadRawBytes(m_readAhead.data(), kReadAhead);
        if (got <= 0) {
            m_readAhead.clear();
            m_exhausted = true;
            return false;
        }
        m_readAhead.resize(size_t(got));
        m_readPos = 0;
    }
    value = m_readAhead[m_readPos++];
    return true;
}

int32_t NewRleCodec::ReadBytes(void* buffer, int32_t n)
{
    if (n <= 0 || n % 4 != 0)
        return 0;
    auto* out = static_cast<uint8_t*>(buffer);
    const int32_t width = n / 4;
    // The 2, 2 marker and the width: the picture's own size decides.
    m_stop = StopInfo{};
    uint8_t marker[4];
    for (uint8_t& m : marker)
        if (!nextByte(m))
            return stopAt(Stop::EndOfData, 0, 0, 0, 0);
    int32_t produced = 0;
    for (int c = 0; c < 4; ++c) {
        int32_t x = 0;
        while (x < width) {
            uint8_t count = 0;
            if (!nextByte(count))
                return stopAt(Stop::EndOfData, c, x, 0, produced);
            if (count == 0)
                return stopAt(Stop::ZeroCount, c, x, 0, produced);
            if (count > 128) {
                const int32_t run = count - 128;
                uint8_t v = 0;
                if (run > width - x)
                    return stopAt(Stop::RunPast, c, x, run, produced);
                if (!nextByte(v))
                    return stopAt(Stop::EndOfData, c, x, run, produced);
                for (int32_t i = 0; i < run; ++i, ++x)
                    out[size_t(x) * 4 + c] = v;
                produced += run;
            } else {
                if (count > width - x)
                    return stopAt(Stop::CopyPast, c, x, count, produced);
                for (int32_t i = 0; i < count; ++i, ++x) {
                    uint8_t v = 0;
                    if (!nextByte(v))
                        return stopAt(Stop::EndOfData, c, x, count, produced);
                    out[size_t(x) * 4 + c] = v;
                    ++produced;
                }
            }
        }
    }
    return produced;
}

void NewRleCodec::EncodeComponent(const uint8_t* d, int32_t count, int32_t stride, std::vector<uint8_t>& out)
{
    auto at = [d, stride](int32_t i) { return d[size_t(i) * size_t(stride)]; };
    int32_t i = 0;
    while (i < count) {
        if (i == count - 1) {
            out.push_back(1);
            out.push_back(at(i));
            ++i;
        } else if (at(i) == at(i + 1)) {
            int32_t run = 1;
            while (i + run < count && run < kMaxPacket && at(i + run) == at(i))
                ++run;
            out.push_back(uint8_t(128 + run));
            out.push_back(at(i));
            i += run;
        } else {
            // Literal bytes up to the next pair of equal bytes; the last
            // byte of the component joins the literal.
            int32_t len = 0;
            while (i + len < count && len < kMaxPacket) {
                if (i + len + 1 < count && at(i + len) == at(i + len + 1))
                    break;
                ++len;
            }
            out.push_back(uint8_t(len));
            for (int32_t k = 0; k < len; ++k)
                out.push_back(at(i + k));
            i += len;
        }
    }
}

int32_t NewRleCodec::WriteBytes(const void* data, int32_t n)
{
    if (n <= 0 || n % 4 != 0)
        return 0;
    const auto* in = static_cast<const uint8_t*>(data);
    const int32_t width = n / 4;
    m_encoded.clear();
    m_encoded.push_back(2);
    m_encoded.push_back(2);
    m_encoded.push_back(uint8_t((width >> 8) & 0xFF));
    m_encoded.push_back(uint8_t(width & 0xFF));
    for (int c = 0; c < 4; ++c)
        EncodeComponent(in + c, width, 4, m_encoded);
    return int32_t(m_owner->WriteRawBytes(m_encoded.data(), int64_t(m_encoded.size())));
}

} // namespace Zorpa::Document::FileFormat::Codecs
