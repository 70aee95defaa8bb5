// TGA run-length codec: see TgaRleCodec.h.
#include "fileformat/tga/TgaRleCodec.h"

#include "fileformat/FileFormatError.h"
#include "fileformat/io/BaseReadWrite.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Zorpa::Document::FileFormat::Codecs {

TgaRleCodec::TgaRleCodec(BaseReadWrite* owner, int pixelDepth) : BaseCodec(owner), m_pixelSize((pixelDepth + 7) / 8) {}

void TgaRleCodec::Reset()
{
    m_left = 0;
    m_run = false;
}

int32_t TgaRleCodec::decode(uint8_t* out, int32_t units, int unitSize)
{
    auto readPixel = [this, unitSize](uint8_t* dst) {
        if (m_owner->ReadRawBytes(dst, unitSize) != unitSize)
            throw FileFormatError(QCoreApplication::translate("FileFormat", "Read error!"));
    };
    int32_t produced = 0;
    while (produced < units) {
        if (m_left == 0) {
            const uint8_t h = m_owner->ReadByte();
            m_run = h >= 128;
            m_left = m_run ? h - 127 : h + 1;
            if (m_run)
                readPixel(m_pixel);
        }
        const int32_t k = std::min<int32_t>(m_left, units - produced);
        uint8_t* d = out + int64_t(produced) * unitSize;
        if (m_run) {
            for (int32_t i = 0; i < k; ++i)
                std::memcpy(d + int64_t(i) * unitSize, m_pixel, size_t(unitSize));
        } else if (m_owner->ReadRawBytes(d, int64_t(k) * unitSize) != int64_t(k) * unitSize) {
            throw FileFormatError(QCoreApplication::translate("FileFormat", "Read error!"));
        }
        m_left -= k;
        produced += k;
    }
    return produced;
}

int32_t TgaRleCodec::ReadBytes(void* buffer, int32_t n)
{
    if (m_pixelSize < 1 || m_pixelSize > 4 || n <= 0)
        return 0;
    return decode(static_cast<uint8_t*>(buffer), n / m_pixelSize, m_pixelSize) * m_pixelSize;
}

int32_t TgaRleCodec::ReadUInt16s(uint16_t* values, int32_t n)
{
    if (n <= 0)
        return 0;
    const int32_t got = decode(reinterpret_cast<uint8_t*>(values), n, 2);
    if (m_owner->Swaps())
        for (int32_t i = 0; i < got; ++i)
            values[i] = uint16_t((values[i] >> 8) | (values[i] << 8));
    return got;
}

int64_t TgaRleCodec::encode(const uint8_t* row, int32_t units, int unitSize)
{
    auto same = [row, unitSize](int32_t a, int32_t b) {
        return std::memcmp(row + int64_t(a) * unitSize, row + int64_t(b) * unitSize, size_t(unitSize)) == 0;
    };
    int64_t written = 0;
    int32_t i = 0;
    while (units - i >= 2) {
        if (same(i, i + 1)) {
            int32_t count = 2;
            while (count < 128 && i + count < units && same(i, i + count))
                ++count;
            written += m_owner->WriteByte(uint8_t(0x80 | (count - 1)));
            written += m_owner->WriteRawBytes(row + int64_t(i) * unitSize, unitSize);
            i += count;
        } else {
            // Up to the first pixel that equals its successor, never the
            // row's last pixel, at most 128.
            int32_t count = 0;
            while (count < 128 && i + count < units - 1 && !same(i + count, i + count + 1))
                ++count;
            written += m_owner->WriteByte(uint8_t(count - 1));
            written += m_owner->WriteRawBytes(row + int64_t(i) * unitSize, int64_t(count) * unitSize);
            i += count;
        }
    }
    if (i < units) {
        written += m_owner->WriteByte(0);
        written += m_owner->WriteRawBytes(row + int64_t(i) * unitSize, unitSize);
    }
    return written;
}

int32_t TgaRleCodec::WriteBytes(const void* data, int32_t n)
{
    if (m_pixelSize < 1 || m_pixelSize > 4 || n <= 0)
        return 0;
    return int32_t(encode(static_cast<const uint8_t*>(data), n / m_pixelSize, m_pixelSize));
}

int32_t TgaRleCodec::WriteUInt16s(const uint16_t* values, int32_t n)
{
    if (n <= 0)
        return 0;
    if (!m_owner->Swaps())
        return int32_t(encode(reinterpret_cast<const uint8_t*>(values), n, 2));
    std::vector<uint16_t> swapped(values, values + n);
    for (uint16_t& v : swapped)
        v = uint16_t((v >> 8) | (v << 8));
    return int32_t(encode(reinterpret_cast<const uint8_t*>(swapped.data()), n, 2));
}

} // namespace Zorpa::Document::FileFormat::Codecs
