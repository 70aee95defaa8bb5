// Bilevel fax data (read only): Compression 2 (modified Huffman rows, each
// starting on a byte), 32771 (the same on 16-bit words), 3 (T.4 with EOL
// codes, one- or two-dimensional rows by T4Options bit 0) and 4 (T.6). Rows
// are delivered as 1-bit pixels, 1 black and 0 white, most significant bit
// first; the plane reader applies PhotometricInterpretation.
//
// Each row is decoded into a list of run lengths (white first) against the
// previous row's list. The lists are sized for the row and checked: a row
// whose codes would overrun its list, or move backwards, ends where it is
// (damaged data), is completed with white and still serves as the next
// row's reference.
#pragma once

#include "fileformat/tiff/codecs/TiffByteInput.h"
#include "fileformat/tiff/codecs/TiffCodec.h"

#include <cstdint>
#include <vector>

namespace Zorpa::Document::FileFormat::Codecs {

class TiffCCITTCodec : public TiffCodec
{
public:
    TiffCCITTCodec(BaseReadWrite* owner, const TiffCodecSetup& setup, uint32_t compression);

    void Reset() override;
    // Whole rows only; the bytes of the rows completed (a failure ends the
    // read after the last complete row).
    int32_t ReadBytes(void* buffer, int32_t n) override;

protected:
    // Bits, most significant first after the fill order is applied. Past the
    // end of the data the buffer is padded with zero bits for looking ahead;
    // consuming a padded bit raises "Read error!".
    uint32_t Peek(int n);
    void Consume(int n);
    void FillBits();

    bool DecodeRow1D();
    bool DecodeRow2D();
    bool SyncEol();
    bool DecodeRow();
    void Append(int64_t run);
    bool StoreRun(int64_t run);
    void Normalize();
    void FillRow(uint8_t* row) const;

    uint32_t m_compression;
    Detail::TiffByteInput m_input;
    uint64_t m_bits = 0;
    int m_count = 0;       // valid bits in m_bits (padding included)
    int m_padding = 0;     // zero bits appended past the end of the data
    int64_t m_rowBits = 0; // bits consumed since the row began
    bool m_eol = false;
    bool m_noEol = false; // Compression 3 data without EOL codes
    bool m_firstRow = true;
    int64_t m_a0 = 0;
    int64_t m_pending = 0;
    bool m_damaged = false;
    std::vector<uint32_t> m_current;
    std::vector<uint32_t> m_reference;
    size_t m_limit = 0; // entries a row's list may hold
};

class TiffCCITTRLECodec : public TiffCCITTCodec
{
public:
    TiffCCITTRLECodec(BaseReadWrite* owner, const TiffCodecSetup& setup) : TiffCCITTCodec(owner, setup, 2) {}
};

class TiffCCITTRLEWCodec : public TiffCCITTCodec
{
public:
    TiffCCITTRLEWCodec(BaseReadWrite* owner, const TiffCodecSetup& setup) : TiffCCITTCodec(owner, setup, 32771) {}
};

class TiffCCITT_T4Codec : public TiffCCITTCodec
{
public:
    TiffCCITT_T4Codec(BaseReadWrite* owner, const TiffCodecSetup& setup) : TiffCCITTCodec(owner, setup, 3) {}
};

class TiffCCITT_T6Codec : public TiffCCITTCodec
{
public:
    TiffCCITT_T6Codec(BaseReadWrite* owner, const TiffCodecSetup& setup) : TiffCCITTCodec(owner, setup, 4) {}
};

} // namespace Zorpa::Document::FileFormat::Codecs
