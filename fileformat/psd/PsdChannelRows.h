// The row decoders of PSD channel data, shared by the layer channels and the
// composite image.
//
// A block of channel data is one compression code followed by the rows of
// one layer channel, or by the rows of every channel of the composite one
// after another. PsdRowSource decodes those rows in order from the block's
// bytes [start, end) of the file, whatever the compression:
//   0 raw        the rows as stored
//   1 RLE        each row PackBits-coded on its own (the row byte counts
//                before the rows are skipped by the caller; the rows are
//                decoded one after another, a run that goes past the row's
//                end is cut there)
//   2 ZIP        one zlib stream over all rows
//   3 ZIP + pred one zlib stream; each row stores differences: of bytes
//                (8-bit), of 16-bit values, or of the bytes of the row's four
//                byte planes taken as one run (32-bit)
//   other        read as raw
// Rows come out as the file stores the samples (big-endian 16-bit and float
// values, packed bits), with any prediction undone and 32-bit planes joined
// back into big-endian floats. ConvertRow turns them into channel elements.
//
// The source reads the file in large chunks and never past end: a block
// that ends early simply stops delivering rows, so a damaged or hostile
// length costs no more than the bytes that are there. A source over bytes in
// memory reads nothing and may run on any thread.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace Zorpa::Document::FileFormat {

class PsdFileStruct;

class PsdRowSource
{
public:
    // rowBytes: bytes of one stored row; depth: 1, 8, 16 or 32.
    PsdRowSource(PsdFileStruct& stream, int compression, int64_t start, int64_t end, int64_t rowBytes, int depth);
    // The same over bytes already in memory: data [0, size) holds the rows
    // (what follows the compression code, and the RLE count table); the
    // bytes must outlive the source. Position() counts from data.
    PsdRowSource(const uint8_t* data, int64_t size, int compression, int64_t rowBytes, int depth);
    ~PsdRowSource();
    PsdRowSource(const PsdRowSource&) = delete;
    PsdRowSource& operator=(const PsdRowSource&) = delete;

    // The next row into out (rowBytes bytes). False when the data ended
    // before the row was complete; out then holds what arrived.
    bool Next(uint8_t* out);
    // Drops n rows; false when the data ended first.
    bool Skip(int64_t n);
    // After the last row: whether ZIP data reaches the end of its zlib
    // stream (the rest of the stream is inflated and dropped), so that data
    // cut after the last row's bytes is known too. True for the other
    // compressions, and for a stream that does not inflate to its end for
    // another reason than the end of the data.
    bool ReachesStreamEnd();
    // The file position of the next byte the source would take.
    int64_t Position() const { return m_fileAt - int64_t(m_end - m_at); }

    // The smallest block (compression code included) that can hold rows rows
    // of rowBytes bytes in that compression, with count-table entries of
    // countBytes bytes for RLE: the size a channel's length must reach
    // before anything of the channel's size is allocated.
    static int64_t MinimumBlockBytes(int compression, int64_t rows, int64_t rowBytes, int countBytes);

private:
    bool Refill();
    bool ReadRaw(uint8_t* out, int64_t n);
    bool ReadPackBits(uint8_t* out, int64_t n);
    bool ReadZip(uint8_t* out, int64_t n);
    void UndoPrediction(uint8_t* row);
    // The n bytes of row, four planes of n / 4 bytes (most significant
    // first), joined into big-endian 32-bit values.
    void JoinBytePlanes(uint8_t* row, int64_t n);

    PsdFileStruct* m_stream; // null: the rows are in memory at m_memory
    const uint8_t* m_memory = nullptr;
    int m_compression;
    int64_t m_fileAt;  // file position of the chunk's end
    int64_t m_fileEnd; // the block's end
    int64_t m_rowBytes;
    int m_depth;
    std::vector<uint8_t> m_chunk;
    const uint8_t* m_at = nullptr;
    const uint8_t* m_end = nullptr;
    std::vector<uint8_t> m_scratch; // skipped rows and 32-bit prediction planes
    z_stream m_zip{};
    bool m_zipOpen = false;
    bool m_zipEnded = false;
    bool m_zipFinished = false; // the stream's end was met
};

// One stored row (as PsdRowSource delivers it) into width channel elements
// of the channel type: 1-bit rows unpack to 0 for a set bit and 255 for a
// clear one; 16-bit and float values are swapped to host order; floats are
// clamped to [0, 1] (NaN becomes 0); invert complements 8-bit and 16-bit
// values (CMYK inks). step > 1 takes every step-th sample from first on.
void ConvertRow(const uint8_t* row, void* out, int64_t width, int depth, bool invert, int64_t step = 1,
                int64_t first = 0);

} // namespace Zorpa::Document::FileFormat
