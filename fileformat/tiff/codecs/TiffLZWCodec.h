// LZW-compressed TIFF data (Compression 5). Decodes the TIFF 6.0 code stream
// (codes most significant bit first, width raised one code early) and the
// older compatibility stream (least significant bit first, width raised on
// time), told apart by the first two bytes of each strip or tile; always
// encodes the TIFF 6.0 form. Does not honour FillOrder.
//
// Damaged data: a code beyond the next free code, or a code above 257 right
// after a Clear (whose entry the Clear discarded), ends the block as damaged
// ("Damaged file!"); the decoder never follows links into undefined entries
// and the table never grows past 4096 entries.
#pragma once

#include "fileformat/tiff/codecs/TiffCodec.h"
#include "fileformat/tiff/codecs/TiffByteInput.h"
#include "fileformat/tiff/codecs/TiffYCbCrCodec.h"

#include <cstdint>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the LZW decoder stores string heads as little-endian words");
#include <vector>

namespace Zorpa::Document::FileFormat::Codecs {

class TiffLZWCodec : public TiffCodec
{
public:
    TiffLZWCodec(BaseReadWrite* owner, const TiffCodecSetup& setup);
    ~TiffLZWCodec() override;

    // Start of a strip or tile for reading.
    void Reset() override;
    // Exactly n bytes (zeros after the end-of-information code); "Read error!"
    // when the data ends before, "Damaged file!" on an undefined code.
    int32_t ReadBytes(void* buffer, int32_t n) override;
    // Encodes into the current block; returns n.
    int32_t WriteBytes(const void* data, int32_t n) override;
    // Closes the block (pending code, end-of-information code, last bits)
    // and returns to the start state; 0.
    int32_t Finish() override;

protected:
    // One decode table entry: the entry of its string without the last
    // byte, and the string's length. Its first eight bytes are kept apart,
    // in m_heads.
    struct Slot
    {
        uint16_t link;   // entry of the string without its last byte
        uint16_t length; // at most 4096 - 256 + 1
    };
    static constexpr uint16_t kNone = 0xFFFF;

    int32_t Decode(uint8_t* out, int32_t n);
    template <bool Compat>
    int32_t DecodeLoop(uint8_t* out, int32_t n, int32_t done);
    // Writes bytes [from, to) of entry e's string to dst (dst[0] = byte from).
    void WritePart(uint16_t e, uint32_t from, uint32_t to, uint8_t* dst) const;
    [[noreturn]] static void ThrowDamaged();
    [[noreturn]] static void TiffByteInputError();

    Detail::TiffByteInput m_input;
    // Decoder.
    std::vector<Slot> m_slots;   // 4096 entries, made once
    std::vector<uint8_t> m_last; // the string's last byte, per entry
    // The string's first eight bytes (fewer for shorter strings), byte k in
    // bits 8k to 8k + 7, per entry: one little-endian store writes them.
    // Apart from the slots, so that the slots (16 KiB) and heads (32 KiB)
    // are read as needed, not as one 64 KiB table.
    std::vector<uint64_t> m_heads;
    uint32_t m_tableSize = 258;
    uint64_t m_bitBuffer = 0;
    int m_bitCount = 0;
    int m_codeWidth = 9;
    int m_widthOffset = 1;
    bool m_compat = false;
    bool m_eoi = false;
    uint16_t m_previous = kNone;
    uint16_t m_residue = kNone;
    uint32_t m_residueDone = 0;

    // Encoder.
    void ResetEncoder();
    void ClearHash();
    std::vector<int32_t> m_hashKey; // 9001 entries, -1 when free
    std::vector<uint16_t> m_hashCode;
    uint16_t m_prefix = 0xFFFF;
    uint32_t m_nextCode = 258;
    int m_encWidth = 9;
    uint32_t m_maxCode = 511;
    int64_t m_checkPoint = 10000;
    int64_t m_inCount = 0;
    int64_t m_outBits = 0;
    int64_t m_bestRatio = 0;
    uint32_t m_acc = 0;
    int m_accBits = 0;
    std::vector<uint8_t> m_out; // bytes of the current call, written at once (only grows)
};

// LZW-compressed YCbCr, delivered as RGB rows.
class TiffLZWYCbCrCodec : public TiffLZWCodec
{
public:
    TiffLZWYCbCrCodec(BaseReadWrite* owner, const TiffCodecSetup& setup);

    void Reset() override;
    int32_t ReadBytes(void* buffer, int32_t n) override;

private:
    YCbCrStage m_stage;
};

} // namespace Zorpa::Document::FileFormat::Codecs
