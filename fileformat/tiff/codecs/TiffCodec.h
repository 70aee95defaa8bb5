// The codecs of TIFF pixel data. Every strip or tile is read and written
// through the codec installed in the file structure's stream; TiffCodec is the
// base of all of them and is itself the codec of uncompressed data.
//
// Driving a codec:
//   reading  - for each strip or tile: seek the stream to the block's offset,
//              Reset(), then read whole rows (strips) or the whole block
//              (tiles) through BaseReadWrite::ReadData or a typed read. The
//              codecs read until they have produced what is asked for; a
//              reader that knows the block's byte count from the directory
//              calls BeginBlockRead in place of Reset, which lets a codec
//              decode the whole block at once (Deflate does).
//   writing  - for each block: BeginStrip(rows) or BeginTile(width, rows),
//              one WriteData per row (strips) or per tile, then Finish();
//              the block's byte count is the stream position after Finish
//              minus the position before BeginStrip.
// No codec applies the Predictor; the plane reader undoes it after decoding.
//
// Multi-byte elements travel in host order in memory and in the stream's
// byte order in the file; a 24-bit element's three bytes stand low byte first
// in memory.
#pragma once

#include "fileformat/io/BaseCodec.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Zorpa::Document::FileFormat {

class BaseReadWrite;
class TiffFileStruct;

namespace Codecs {

// What a codec takes from the decoded image directory (or, writing, from the
// writer's choices). Field names follow the TIFF tags they come from; the
// file structure fills one of these and hands it to MakeTiffCodec.
struct TiffCodecSetup
{
    uint32_t Compression = 1;
    uint32_t PhotometricInterpretation = 1;
    uint32_t FillOrder = 1;
    uint32_t SamplesPerPixel = 1;
    uint32_t BitsPerSample = 8;
    uint32_t PlanarConfiguration = 1;
    uint32_t ImageWidth = 0;
    uint32_t RowsPerStrip = 0;
    bool Tiled = false;
    uint32_t TileWidth = 0;
    uint32_t TileLength = 0;
    uint16_t YCbCrSubSamplingH = 1;
    uint16_t YCbCrSubSamplingV = 1;
    uint32_t T4Options = 0;
    // Colour model code of the image being written (3 = CMYK); the JPEG
    // writer marks CMYK data with an Adobe segment.
    int32_t ColorModel = 0;
    QByteArray JPEGTables;
    std::vector<uint32_t> JPEGQTables;
    std::vector<uint32_t> JPEGDCTables;
    std::vector<uint32_t> JPEGACTables;
    // Old-style JPEG YCbCr data is scaled from these code ranges (Y's black
    // and white, then Cb's and Cr's zero and top) before the conversion.
    std::array<double, 6> ReferenceBlackWhite{0, 255, 128, 255, 128, 255};
};

class TiffCodec : public BaseCodec
{
public:
    TiffCodec(BaseReadWrite* owner, const TiffCodecSetup& setup);
    ~TiffCodec() override;

    // Typed reads: n elements decoded through ReadBytes, converted from the
    // stream's byte order; the number of whole elements delivered (a partial
    // element is not counted; 0 or a negative result passes through).
    int32_t ReadDoubles(double* values, int32_t n) override;
    int32_t ReadFloats(float* values, int32_t n) override;
    int32_t ReadUInt64s(uint64_t* values, int32_t n) override;
    int32_t ReadUInt32s(uint32_t* values, int32_t n) override;
    int32_t ReadUInt24s(void* values, int32_t n) override;
    int32_t ReadUInt16s(uint16_t* values, int32_t n) override;
    // Uncompressed data: the device's count (short or -1 kept, never throws),
    // bytes bit-reversed when FillOrder is 2.
    int32_t ReadBytes(void* buffer, int32_t n) override;

    // Typed writes: converted to the stream's byte order in a scratch copy,
    // then WriteBytes; the result of WriteBytes.
    int32_t WriteDoubles(const double* values, int32_t n) override;
    int32_t WriteFloats(const float* values, int32_t n) override;
    int32_t WriteUInt64s(const uint64_t* values, int32_t n) override;
    int32_t WriteUInt32s(const uint32_t* values, int32_t n) override;
    int32_t WriteUInt16s(const uint16_t* values, int32_t n) override;
    // Uncompressed data: the bytes as they are ("Write error!" from the stream
    // when the device takes fewer).
    int32_t WriteBytes(const void* data, int32_t n) override;

    // Start of a block for reading, the device at its first byte: `stored` is
    // the block's byte count from the directory (0 when unknown), `decoded`
    // the bytes the reader takes from it. Codecs that have no use for them
    // Reset.
    virtual void BeginBlockRead(uint64_t stored, uint64_t decoded);
    // The blocks a reader is about to read, in order: where each starts, its
    // byte count (0 when unknown) and the bytes it will take. A codec may
    // decode blocks ahead on the job pool; a BeginBlockRead at a planned
    // block's offset then takes it ready. Without a plan, or off it, blocks
    // decode one by one as before. The base ignores the plan.
    struct PlannedBlock
    {
        int64_t offset = 0;
        uint64_t stored = 0;
        uint64_t decoded = 0;
    };
    virtual void PlanBlockReads(std::vector<PlannedBlock> blocks);
    // Start of a block for writing; only the JPEG codec writes a header here.
    virtual void BeginStrip(uint32_t rows);
    virtual void BeginTile(uint32_t width, uint32_t rows);

    uint32_t Width() const { return m_width; }
    uint32_t RowsPerBlock() const { return m_rowsPerBlock; }
    uint32_t BytesPerRow() const { return m_bytesPerRow; }
    uint8_t SamplesPerPixel() const { return m_samplesPerPixel; }
    uint8_t BitsPerSample() const { return m_bitsPerSample; }
    bool ReversedFillOrder() const { return m_reversedFillOrder; }

    // Each byte value's bit reversal.
    static const std::array<uint8_t, 256>& BitReversal();

protected:
    // Byte order swap of `count` elements of `width` bytes when the stream is
    // not little-endian.
    void SwapFromStream(void* data, int64_t count, int width) const;
    template <typename T>
    int32_t WriteSwapped(const void* values, int32_t n, std::vector<T>& scratch);
    template <typename T>
    int32_t ReadTyped(void* values, int32_t n);

    TiffCodecSetup m_setup;
    const uint8_t* m_fillOrder; // identity or bit reversal
    bool m_reversedFillOrder = false;
    uint8_t m_samplesPerPixel = 1;
    uint8_t m_bitsPerSample = 8;
    uint32_t m_width = 0;
    uint32_t m_rowsPerBlock = 0;
    uint32_t m_bytesPerRow = 0;

private:
    std::vector<uint16_t> m_scratch16;
    std::vector<uint32_t> m_scratch32;
    std::vector<uint64_t> m_scratch64;
};

// Builds the codec of the setup's Compression (and PhotometricInterpretation)
// for reading. Throws FileFormatError "Unsupported compression: %1" for a
// value no codec handles. The JPEG codec may throw while it reads old-style
// tables. The file structure's CreateCodec fills a TiffCodecSetup from the
// decoded directory and calls InstallTiffCodec; the writer constructs its
// codec itself (TiffCodec, TiffLZWCodec, TiffZipCodec, TiffPackBitsCodec or
// TiffJpegCodec with a quality) over the same kind of setup.
std::shared_ptr<TiffCodec> MakeTiffCodec(BaseReadWrite* stream, const TiffCodecSetup& setup);
// MakeTiffCodec, then installs the codec in the stream in place of the
// current one.
void InstallTiffCodec(BaseReadWrite* stream, const TiffCodecSetup& setup);
// The setup of the image a file structure has decoded (or, writing, of the
// fields the writer has set).
TiffCodecSetup CodecSetupOf(const TiffFileStruct& file);

} // namespace Codecs
} // namespace Zorpa::Document::FileFormat
