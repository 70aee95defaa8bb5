// YCbCr data units to RGB rows; see TiffYCbCrCodec.h.
#include "fileformat/tiff/codecs/TiffYCbCrCodec.h"

#include "fileformat/FileFormatError.h"
#include "fileformat/io/BaseReadWrite.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace Zorpa::Document::FileFormat::Codecs {

namespace {

// Any other factor, 0 included, counts as 1, so Reset can divide by m_h and a block row has at
// least one row.
uint32_t ValidFactor(uint32_t f) { return (f == 1 || f == 2 || f == 4) ? f : 1; }

// Not greater than 0 gives 0, otherwise truncated toward zero and limited;
// with the half step added by the caller this rounds to nearest.
inline uint8_t Clamp(float s, float maxval)
{
    if (!(s > 0.0f))
        return 0;
    return uint8_t(std::min(s, maxval));
}

} // namespace

void YCbCrStage::Setup(uint32_t h, uint32_t v, uint32_t samples, uint32_t bits, uint32_t width, uint32_t bytesPerRow)
{
    m_h = ValidFactor(h);
    m_v = ValidFactor(v);
    m_samples = std::max<uint32_t>(samples, 1);
    m_bits = std::max<uint32_t>(std::min<uint32_t>(bits, 32), 1);
    m_width = width;
    m_bytesPerRow = bytesPerRow;
}

void YCbCrStage::Reset()
{
    // Rounded up, so a partly used last unit is still read: a width of 5 with m_h = 2 gives 3
    // units. The 64-bit sum cannot wrap for a width near the 32-bit limit.
    m_units = uint32_t((uint64_t(m_width) + m_h - 1) / m_h);
    // With 2 x 2 luma values and 3 samples a unit is 4 + 2 = 6 bytes.
    m_unitSize = m_h * m_v + (m_samples - 1);
    const uint64_t padded = (uint64_t(m_units) * m_h * m_samples * m_bits + 7) / 8;
    // Each unit writes h pixels of `samples` bytes: keep room for that even
    // when the stored samples are narrower than a byte.
    const uint64_t written = uint64_t(m_units) * m_h * m_samples;
    // Including m_bytesPerRow keeps the copy in Read inside the row even when the units cover
    // fewer bytes. Bytes that no unit reaches stay 0 from the assign below.
    m_rowLength = size_t(std::max({padded, written, uint64_t(m_bytesPerRow)}));
    const float full = float(uint64_t(1) << std::min<uint32_t>(m_bits, 31));
    // For 8 bits this is 128.5: 128 puts back the level taken off the luma, 0.5 rounds. Luma 100
    // with both chroma values at 128 gives -28 + 128.5 = 100.5, stored as 100.
    m_half = (full + 1.0f) / 2.0f;
    m_maxval = std::min(full - 1.0f, 255.0f);
    m_units8.resize(size_t(m_units) * m_unitSize);
    m_blockRow.assign(m_rowLength * m_v, 0);
    m_rowsDelivered = 0;
    // Row 0 is then already past the last decoded row, so the first Read decodes a block row.
    m_lastDecodedRow = -1;
}

void YCbCrStage::DecodeBlockRow(const Source& source)
{
    // A throw here leaves m_lastDecodedRow unchanged, so the block row does not count as decoded
    // and a later Read asks the source again.
    source(m_units8.data(), int64_t(m_units8.size()));
    const uint8_t* unit = m_units8.data();
    const uint32_t lumaCount = m_h * m_v;
    for (uint32_t u = 0; u < m_units; ++u, unit += m_unitSize) {
        const size_t column = size_t(u) * m_h * m_samples;
        if (m_samples == 3) {
            // The chroma terms are worked out once per unit and shared by its m_h x m_v pixels.
            const float cb = float(unit[lumaCount]) - 128.0f;
            const float cr = float(unit[lumaCount + 1]) - 128.0f;
            const float rOff = 1.402f * cr + m_half;
            const float gOff = -0.34414f * cb - 0.71414f * cr + m_half;
            const float bOff = 1.772f * cb + m_half;
            for (uint32_t j = 0; j < m_v; ++j) {
                uint8_t* out = m_blockRow.data() + size_t(j) * m_rowLength + column;
                for (uint32_t k = 0; k < m_h; ++k, out += 3) {
                    const float y = float(unit[m_h * j + k]) - 128.0f;
                    out[0] = Clamp(y + rOff, m_maxval);
                    out[1] = Clamp(y + gOff, m_maxval);
                    out[2] = Clamp(y + bOff, m_maxval);
                }
            }
        } else {
            // Not three samples: luma as the first sample of each pixel, the
            // unit's further values repeated over its pixels.
            for (uint32_t j = 0; j < m_v; ++j) {
                uint8_t* out = m_blockRow.data() + size_t(j) * m_rowLength + column;
                for (uint32_t k = 0; k < m_h; ++k, out += m_samples) {
                    out[0] = unit[m_h * j + k];
                    for (uint32_t s = 1; s < m_samples; ++s)
                        out[s] = unit[lumaCount + s - 1];
                }
            }
        }
    }
    m_lastDecodedRow += m_v;
}

int32_t YCbCrStage::Read(void* buffer, int32_t n, const Source& source)
{
    // With no bytes per row the loop below would never advance.
    if (m_bytesPerRow == 0 || n <= 0)
        return 0;
    if (m_blockRow.empty())
        Reset();
    auto* out = static_cast<uint8_t*>(buffer);
    int32_t done = 0;
    try {
        while (done < n) {
            if (m_rowsDelivered > m_lastDecodedRow)
                DecodeBlockRow(source);
            // Index inside the current block row: with m_v = 2 and m_lastDecodedRow = 3, rows 2
            // and 3 map to 0 and 1.
            const int64_t row = m_rowsDelivered - (m_lastDecodedRow - int64_t(m_v) + 1);
            // A request ending inside a row still uses up that row; the next Read starts at the
            // following one.
            const int32_t take = std::min<int32_t>(int32_t(m_bytesPerRow), n - done);
            std::memcpy(out + done, m_blockRow.data() + size_t(row) * m_rowLength, size_t(take));
            done += take;
            ++m_rowsDelivered;
        }
    } catch (const FileFormatError&) {
        return done;
    }
    return done;
}

TiffYCbCrCodec::TiffYCbCrCodec(BaseReadWrite* owner, const TiffCodecSetup& setup) : TiffCodec(owner, setup)
{
    m_stage.Setup(setup.YCbCrSubSamplingH, setup.YCbCrSubSamplingV, m_samplesPerPixel, m_bitsPerSample, m_width,
                  m_bytesPerRow);
}

void TiffYCbCrCodec::Reset() { m_stage.Reset(); }

int32_t TiffYCbCrCodec::ReadBytes(void* buffer, int32_t n)
{
    return m_stage.Read(buffer, n, [this](uint8_t* units, int64_t count) {
        const int64_t got = m_owner->ReadRawBytes(units, count);
        // The exception ends the loop in YCbCrStage::Read, so the caller sees a short count, not
        // an error.
        if (got != count)
            throw FileFormatError(QCoreApplication::translate("FileFormat", "Read error!"));
        if (m_reversedFillOrder)
            for (int64_t i = 0; i < count; ++i)
                units[i] = m_fillOrder[units[i]];
    });
}

} // namespace Zorpa::Document::FileFormat::Codecs
