// Rare compressions, read only: ThunderScan 4-bit run-length and delta
// coding (Compression 32809) and the SGI log-luminance encodings of high
// dynamic range data: LogL (34676 with PhotometricInterpretation 32844),
// 32-bit LogLuv (34676 otherwise) and 24-bit LogLuv (34677). The SGI codecs
// deliver display values: 16-bit gray or RGB with a square root in place of
// a display gamma, through the 16-bit element read.
#pragma once

#include "fileformat/tiff/codecs/TiffByteInput.h"
#include "fileformat/tiff/codecs/TiffCodec.h"

#include <cstdint>
#include <vector>

namespace Zorpa::Document::FileFormat::Codecs {

class TiffThunderScanCodec : public TiffCodec
{
public:
    TiffThunderScanCodec(BaseReadWrite* owner, const TiffCodecSetup& setup);

    void Reset() override;
    // Whole rows of 4-bit pixels, two to a byte; the bytes of the complete
    // rows when the data ends.
    int32_t ReadBytes(void* buffer, int32_t n) override;

private:
    void DecodeRow(uint8_t* row);

    Detail::TiffByteInput m_input;
};

// The common part of the SGI codecs: whole rows of S x W 16-bit values.
class TiffSGILogBase : public TiffCodec
{
public:
    TiffSGILogBase(BaseReadWrite* owner, const TiffCodecSetup& setup);

    void Reset() override;
    // Host-order values, never byte-swapped; the values of the complete rows
    // when the data ends.
    int32_t ReadUInt16s(uint16_t* values, int32_t n) override;

protected:
    // One row into `out` (S x W values).
    virtual void DecodeRow(uint16_t* out) = 0;
    // W values from byte planes (most significant first) of run-length
    // coded bytes into `values`.
    template <typename T>
    void DecodePlanes(T* values, int planes);

    Detail::TiffByteInput m_input;
    std::vector<uint16_t> m_scratch; // one row, for a request that ends inside a row
};

class TiffSGILogCodec : public TiffSGILogBase
{
public:
    using TiffSGILogBase::TiffSGILogBase;

protected:
    void DecodeRow(uint16_t* out) override;
};

class TiffSGILog32Codec : public TiffSGILogBase
{
public:
    using TiffSGILogBase::TiffSGILogBase;
    void Reset() override;

protected:
    void DecodeRow(uint16_t* out) override;

private:
    std::vector<uint32_t> m_row;
};

class TiffSGILog24Codec : public TiffSGILogBase
{
public:
    using TiffSGILogBase::TiffSGILogBase;

protected:
    void DecodeRow(uint16_t* out) override;
};

namespace Detail {
// Display values of a LogLuv colour: XYZ from Y and u'v', then RGB with the
// fixed primaries, each the square root scaled to 16 bits.
void LogLuvToRgb16(double y, double u, double v, uint16_t* rgb);
// u'v' of a 24-bit LogLuv cell index.
void LogLuvCell(uint32_t cell, double& u, double& v);
// The 16-bit value of one LogL sample.
uint16_t LogLToGray16(uint16_t p);
} // namespace Detail

} // namespace Zorpa::Document::FileFormat::Codecs
