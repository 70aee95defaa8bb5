// The three codecs of the native document's tile store, installed on a
// stream (BaseReadWrite::SetCodec) for the data that goes through it.
//
// ZorpaZipCodec (id 1): every transfer is one complete zlib stream of the
// elements in the stream's byte order, default compression level, written
// through a 256-byte window; a read inflates up to the count and leaves the
// stream on the first byte after the zlib stream. A read takes the stream to
// its end, where zlib checks its Adler-32 sum: a failed check, a stream that
// holds more than the count ("its compressed data goes on past its n
// bytes") and all of the count without the stream's end ("Read error!")
// raise FileFormatError; a stream cut short delivers fewer elements.
//
// ZorpaZipPredCodec (id 2, the document's default): the same, except that a
// whole tile (exactly 4096 elements) gets one byte 0 in front of its data
// before deflating; reading a whole tile drops that byte, whatever it holds.
//
// ZorpaLossyCodec (id 3, the preview's tiles): a whole tile of 8-bit,
// 16-bit, float or double elements as 4096 quantised coefficients of a
// 16-point DCT, one signed byte each, deflated as with ZorpaZipCodec.
// Coefficients beyond the byte range saturate; a stream that yields fewer
// than 4096 coefficients reads as nothing (the caller reports "Read error!").
//
// The tile store codes its tiles on the job pool through the functions at
// the end, which give byte for byte what the codecs write and read.
#pragma once

#include "fileformat/io/BaseCodec.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <vector>

namespace Zorpa::Document::FileFormat::Codecs {

class ZorpaZipCodec : public BaseCodec
{
public:
    explicit ZorpaZipCodec(BaseReadWrite* owner);
    ~ZorpaZipCodec() override;

    // Bytes inflated (element counts for the typed reads).
    int32_t ReadBytes(void* buffer, int32_t n) override;
    int32_t ReadUInt16s(uint16_t* values, int32_t n) override;
    int32_t ReadUInt32s(uint32_t* values, int32_t n) override;
    int32_t ReadUInt64s(uint64_t* values, int32_t n) override;
    int32_t ReadFloats(float* values, int32_t n) override;
    int32_t ReadDoubles(double* values, int32_t n) override;
    // Compressed bytes written.
    int32_t WriteBytes(const void* data, int32_t n) override;
    int32_t WriteUInt16s(const uint16_t* values, int32_t n) override;
    int32_t WriteUInt32s(const uint32_t* values, int32_t n) override;
    int32_t WriteUInt64s(const uint64_t* values, int32_t n) override;
    int32_t WriteFloats(const float* values, int32_t n) override;
    int32_t WriteDoubles(const double* values, int32_t n) override;

protected:
    // One zlib stream: n bytes in, the compressed bytes written returned.
    int64_t Deflate(const void* data, int64_t n);
    // Inflates up to n bytes; the bytes delivered.
    int64_t Inflate(void* out, int64_t n);
    // Typed transfers of `size`-byte elements.
    int32_t ReadElements(void* values, int32_t n, int size);
    int32_t WriteElements(const void* values, int32_t n, int size);

    std::array<unsigned char, 256> m_chunk{};
    std::vector<unsigned char> m_swap;
};

// A codec of whole tiles: the transfers of 1-, 2-, 4- and 8-byte elements
// all go to ReadTile and WriteTile with the element's size.
class ZorpaTileCodec : public ZorpaZipCodec
{
public:
    using ZorpaZipCodec::ZorpaZipCodec;

    int32_t ReadBytes(void* buffer, int32_t n) final;
    int32_t ReadUInt16s(uint16_t* values, int32_t n) final;
    int32_t ReadUInt32s(uint32_t* values, int32_t n) final;
    int32_t ReadUInt64s(uint64_t* values, int32_t n) final;
    int32_t WriteBytes(const void* data, int32_t n) final;
    int32_t WriteUInt16s(const uint16_t* values, int32_t n) final;
    int32_t WriteUInt32s(const uint32_t* values, int32_t n) final;
    int32_t WriteUInt64s(const uint64_t* values, int32_t n) final;

protected:
    virtual int32_t ReadTile(void* values, int32_t n, int size) = 0;
    virtual int32_t WriteTile(const void* values, int32_t n, int size) = 0;
};

class ZorpaZipPredCodec : public ZorpaTileCodec
{
public:
    using ZorpaTileCodec::ZorpaTileCodec;

private:
    int32_t ReadTile(void* values, int32_t n, int size) override;
    int32_t WriteTile(const void* values, int32_t n, int size) override;
    std::vector<unsigned char> m_prefixed;
};

// Sample kinds of the lossy codec.
enum class LossyKind { U8, U16, Float, Double };

// One whole tile each (n = 4096; other counts transfer nothing): bytes
// as 8-bit samples, 16-bit words as 16-bit samples, 32- and 64-bit words
// as floats and doubles.
class ZorpaLossyCodec : public ZorpaTileCodec
{
public:
    using ZorpaTileCodec::ZorpaTileCodec;

    // The 4096 coefficient bytes of a tile, in the stored order.
    static void Encode(const void* tile, LossyKind kind, uint8_t* coefficients);
    // The tile of 4096 coefficient bytes.
    static void Decode(const uint8_t* coefficients, LossyKind kind, void* tile);
    // The orthonormal 16-point DCT-II basis, row = frequency.
    static void BuildBasis(float table[16][16]);
    // The quantiser of coefficient (v, h).
    static int Quantiser(int v, int h);

private:
    int32_t ReadTile(void* values, int32_t n, int size) override;
    int32_t WriteTile(const void* values, int32_t n, int size) override;
    std::vector<uint8_t> m_coefficients;
};

// Reusable zlib state of one thread for the tile functions below.
class TileZlib
{
public:
    TileZlib() = default;
    ~TileZlib();
    TileZlib(const TileZlib&) = delete;
    TileZlib& operator=(const TileZlib&) = delete;

    // The tile record's coded bytes of 4096 elements of `size` bytes under
    // the codec (0 plain, 1 zip, 2 zip with prefix, 3 lossy, where `lossy`
    // gives the sample kind); the bytes equal what the codec class writes.
    void EncodeTile(int codec, const uint8_t* elements, int size, LossyKind lossy, std::vector<uint8_t>& out);
    // Decodes coded bytes into 4096 elements; the element count delivered
    // (4096 for a whole tile).
    int DecodeTile(int codec, const uint8_t* coded, size_t length, int size, LossyKind lossy, uint8_t* elements);

private:
    // zlib stream of n bytes into out (coded whole, level 6).
    void DeflateAll(const uint8_t* data, size_t n, std::vector<uint8_t>& out);
    // Up to n bytes inflated from one stream; the count. Inflated whole, or
    // through zlib's stream when the whole decoder refuses the data, which
    // then raises what the codec classes raise for the same stream.
    size_t InflateAll(const uint8_t* coded, size_t length, uint8_t* out, size_t n);

    z_stream m_inflate{};
    bool m_inflateReady = false;
    std::vector<uint8_t> m_scratch;
};

} // namespace Zorpa::Document::FileFormat::Codecs
