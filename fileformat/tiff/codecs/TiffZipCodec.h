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
    // Planned blocks are read ahead on the reader's thread and inflated on
    // the pool, each as a job of its own: up to two blocks per pool thread
    // and kAheadBytes of coded and decoded bytes beyond the block being
    // read, topped up as each block is taken, whose buffers go to the next
    // block started. A block the whole decoder refuses is read through
    // zlib's stream when its turn comes, as an unplanned one.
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
    // Blocks decoded ahead: m_plan[m_planNext] is the next one expected,
    // m_plan[m_planStarted] the next to start; block i is in slot
    // m_ahead[i % m_aheadSlots] from its start until it is taken.
    struct Ahead;
    bool TakePlanned(uint64_t stored, uint64_t decoded);
    void StartAhead();
    // Waits for every block in flight; their failures are dropped.
    void FinishAhead() noexcept;
    std::vector<PlannedBlock> m_plan;
    size_t m_planNext = 0;
    size_t m_planStarted = 0;
    uint64_t m_aheadBytes = 0; // coded and decoded bytes of the blocks in flight
    size_t m_aheadSlots = 0;
    std::unique_ptr<Ahead[]> m_ahead;
    // Buffers of taken blocks, for the next blocks started.
    std::vector<std::vector<unsigned char>> m_spareCoded;
    std::vector<std::vector<unsigned char>> m_spareDecoded;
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
