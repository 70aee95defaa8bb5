// Deflate (Compression 8 and 32946: one zlib stream per strip or tile) and
// PackBits (Compression 32773) data. Both read and write; neither honours
// FillOrder. The zlib and PackBits coding itself is that of the format
// library's row codecs (fileformat/io), which the PSD channels use too.
//
// Deflate blocks whose size is known are coded whole (fileformat/io/
// WholeFlate.h): a block begun with BeginBlockRead is read and inflated in
// one call and its rows served from memory; a block begun with BeginStrip or
// BeginTile collects its rows and is deflated by Finish. Blocks begun with
// Reset, blocks over kWholeFlateLimit and blocks the whole decoder refuses go
// through the zlib stream as before.
#pragma once

#include "fileformat/tiff/codecs/TiffByteInput.h"
#include "fileformat/tiff/codecs/TiffCodec.h"

#include <memory>
#include <vector>

namespace Zorpa::Document::FileFormat::Codecs {

class ZipCodec;
class PackBitsCodec;
class WholeInflater;
class WholeDeflater;

class TiffZipCodec : public TiffCodec
{
public:
    TiffZipCodec(BaseReadWrite* owner, const TiffCodecSetup& setup);
    // Releases an open zlib stream without touching the device.
    ~TiffZipCodec() override;

    // Start of a block for reading: a stream the previous block left open is
    // released (the reader has already moved the device to the new block).
    void Reset() override;
    // Reads the `stored` bytes and inflates them whole when they hold one
    // valid stream of at most `decoded` bytes; otherwise seeks back to the
    // block's start and reads it through zlib's stream, as Reset does.
    void BeginBlockRead(uint64_t stored, uint64_t decoded) override;
    // Planned blocks are read in batches (up to kWholeFlateLimit of decoded
    // bytes, a few blocks per pool thread) and inflated side by side; a block
    // the whole decoder refuses is read through zlib's stream when its turn
    // comes, as an unplanned one.
    void PlanBlockReads(std::vector<PlannedBlock> blocks) override;
    void BeginStrip(uint32_t rows) override;
    void BeginTile(uint32_t width, uint32_t rows) override;
    // Writing: completes the zlib stream and returns the bytes written by
    // this call. Reading: gives the unread input back to the device.
    int32_t Finish() override;
    // The bytes inflated (0 once the stream has ended or the data runs out);
    // zlib errors raise FileFormatError with zlib's message.
    int32_t ReadBytes(void* buffer, int32_t n) override;
    // The compressed bytes written to the device by this call (0 while a
    // whole block is being collected: Finish writes it).
    int32_t WriteBytes(const void* data, int32_t n) override;

private:
    void BeginWholeWrite(uint64_t bytes);

    std::unique_ptr<ZipCodec> m_zip;
    std::unique_ptr<WholeInflater> m_inflater;
    std::unique_ptr<WholeDeflater> m_deflater;
    // Whole block read: the coded bytes, then the decoded ones being served.
    std::vector<unsigned char> m_coded;
    std::vector<unsigned char> m_decoded;
    size_t m_served = 0;
    size_t m_decodedSize = 0;
    bool m_whole = false;
    // Device position just behind the decoded block's stream (for Finish).
    int64_t m_streamEnd = 0;
    // Blocks decoded ahead: m_plan[m_planNext] is the next one expected;
    // m_batch[k] holds m_plan[m_batchFirst + k].
    struct Ahead
    {
        std::vector<unsigned char> coded;
        std::vector<unsigned char> decoded;
        size_t produced = 0;
        int64_t streamEnd = 0;
        bool ok = false;
    };
    bool TakePlanned(uint64_t stored, uint64_t decoded);
    void DecodeAhead();
    std::vector<PlannedBlock> m_plan;
    size_t m_planNext = 0;
    size_t m_batchFirst = 0;
    size_t m_batchCount = 0;
    std::vector<Ahead> m_batch;
    // Whole block write: the rows collected since BeginStrip or BeginTile.
    std::vector<unsigned char> m_pending;
    bool m_collecting = false;
};

class TiffPackBitsCodec : public TiffCodec
{
public:
    TiffPackBitsCodec(BaseReadWrite* owner, const TiffCodecSetup& setup);
    ~TiffPackBitsCodec() override;

    // Forgets the bytes read ahead of the previous block.
    void Reset() override;
    // Exactly n bytes decoded or "Read error!" at the end of the data; a run
    // reaching past n is cut (callers read whole rows or whole tiles): the
    // rest of a repeat run is dropped, the rest of a literal is read as the
    // next header, as the row codec of fileformat/io does. The coded bytes
    // are read ahead in chunks (the block is the codec's until Reset).
    int32_t ReadBytes(void* buffer, int32_t n) override;
    // Packs the n bytes as one complete sequence; the bytes written.
    int32_t WriteBytes(const void* data, int32_t n) override;

private:
    std::unique_ptr<PackBitsCodec> m_packBits;
    Detail::TiffByteInput m_input;
};

} // namespace Zorpa::Document::FileFormat::Codecs
