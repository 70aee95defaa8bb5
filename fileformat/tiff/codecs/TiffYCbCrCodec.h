// Subsampled YCbCr data (PhotometricInterpretation 6) delivered as RGB rows.
//
// The data stores one data unit per h x v pixels: the h x v luma values row
// by row, then one value of each further sample. YCbCrStage turns block rows
// of units into RGB rows with the fixed JFIF coefficients (YCbCrCoefficients
// and ReferenceBlackWhite are not consulted); it takes its units from a byte
// source, so the uncompressed and the LZW codecs share it.
#pragma once

#include "fileformat/tiff/codecs/TiffCodec.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Zorpa::Document::FileFormat::Codecs {

class YCbCrStage
{
public:
    // Reads exactly `n` unit bytes into `out` or throws; a short source
    // throws too.
    using Source = std::function<void(uint8_t* out, int64_t n)>;

    void Setup(uint32_t h, uint32_t v, uint32_t samples, uint32_t bits, uint32_t width, uint32_t bytesPerRow);
    void Reset();
    // Delivers rows of bytes per row bytes; the bytes delivered before the
    // source failed (the error is not passed on).
    int32_t Read(void* buffer, int32_t n, const Source& source);

private:
    void DecodeBlockRow(const Source& source);

    uint32_t m_h = 1, m_v = 1, m_samples = 3, m_bits = 8, m_width = 0, m_bytesPerRow = 0;
    uint32_t m_units = 0;
    uint32_t m_unitSize = 0;
    size_t m_rowLength = 0;
    float m_half = 128.5f;
    float m_maxval = 255.0f;
    std::vector<uint8_t> m_units8;   // one block row of units as read
    std::vector<uint8_t> m_blockRow; // v rows of m_rowLength bytes
    int64_t m_rowsDelivered = 0;
    int64_t m_lastDecodedRow = -1;
};

// Uncompressed YCbCr.
class TiffYCbCrCodec : public TiffCodec
{
public:
    TiffYCbCrCodec(BaseReadWrite* owner, const TiffCodecSetup& setup);

    void Reset() override;
    int32_t ReadBytes(void* buffer, int32_t n) override;

private:
    YCbCrStage m_stage;
};

} // namespace Zorpa::Document::FileFormat::Codecs
