// Row decoding of PSD channel data (see PsdChannelRows.h).
#include "fileformat/psd/PsdChannelRows.h"

#include "fileformat/FileFormatError.h"
#include "fileformat/io/ByteSwap.h"
#include "fileformat/psd/PsdFileStruct.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Zorpa::Document::FileFormat {

namespace {

// Upper bound of one read from the file: 256 << 10 = 262144 bytes, which Refill lowers when less
// of the block is left.
constexpr int64_t kChunkBytes = int64_t(256) << 10;

uint16_t BE16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }

float BEFloat(const uint8_t* p)
{
    // Each byte is widened before its shift, since a byte of 0x80 or more shifted by 24 as a plain
    // int would run into the sign bit. The bit pattern then moves by memcpy, which avoids an
    // aliasing cast: 3F 80 00 00 gives 1.0f.
    const uint32_t u = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

} // namespace

// An end before start is raised to start, so such a block is empty and its first Refill returns
// false.
PsdRowSource::PsdRowSource(PsdFileStruct& stream, int compression, int64_t start, int64_t end, int64_t rowBytes,
                           int depth)
    : m_stream(&stream), m_compression(compression), m_fileAt(start), m_fileEnd(std::max(start, end)),
      m_rowBytes(std::max<int64_t>(rowBytes, 0)), m_depth(depth)
{
    // Normalised here because Skip compares the code with kPsdCompressRaw to choose its shortcut,
    // while Next merely falls to its default case.
    if (m_compression < kPsdCompressRaw || m_compression > kPsdCompressZipPrediction)
        m_compression = kPsdCompressRaw;
}

PsdRowSource::PsdRowSource(const uint8_t* data, int64_t size, int compression, int64_t rowBytes, int depth)
    : m_stream(nullptr), m_memory(data), m_compression(compression), m_fileAt(0),
      m_fileEnd(data ? std::max<int64_t>(size, 0) : 0), m_rowBytes(std::max<int64_t>(rowBytes, 0)), m_depth(depth)
{
    if (m_compression < kPsdCompressRaw || m_compression > kPsdCompressZipPrediction)
        m_compression = kPsdCompressRaw;
}

PsdRowSource::~PsdRowSource()
{
    // inflateEnd may only follow a successful inflateInit, and ReadZip sets m_zipOpen right after
    // one.
    if (m_zipOpen)
        inflateEnd(&m_zip);
}

int64_t PsdRowSource::MinimumBlockBytes(int compression, int64_t rows, int64_t rowBytes, int countBytes)
{
    if (rows <= 0 || rowBytes <= 0)
        return 2;
    // Computed in double so that huge row counts and sizes cannot overflow an integer product. For
    // RLE, 10 rows of 300 bytes with 2-byte counts need 20 + 10 * 2 * 3 = 80 bytes, and 82 with
    // the compression code.
    const double r = double(rows), b = double(rowBytes);
    double need;
    switch (compression) {
    case kPsdCompressRle:
        // The count table, and for each row at least two bytes (header and
        // value) per run of up to 128 bytes.
        need = r * countBytes + r * 2.0 * std::ceil(b / 128.0);
        break;
    case kPsdCompressZip:
    case kPsdCompressZipPrediction:
        // deflate packs at most about 1032 bytes into one, plus the zlib
        // header and checksum.
        need = 6.0 + r * b / 1032.0;
        break;
    default: need = r * b; break;
    }
    // A double beyond the int64_t range has no defined conversion, so anything above 9e18 is
    // answered with INT64_MAX.
    return need > 9e18 ? INT64_MAX : 2 + int64_t(need);
}

// Called only when m_at == m_end, because the new chunk replaces the old one. True means that at
// least one byte is available, so callers may read *m_at without another check.
bool PsdRowSource::Refill()
{
    if (m_fileAt >= m_fileEnd)
        return false;
    if (!m_stream) {
        // Everything that is left at once.
        m_at = m_memory + m_fileAt;
        m_end = m_memory + m_fileEnd;
        m_fileAt = m_fileEnd;
        return true;
    }
    const int64_t n = std::min(kChunkBytes, m_fileEnd - m_fileAt);
    m_chunk.resize(size_t(n));
    // The stream is shared and Skip may have moved m_fileAt, so the position is compared before
    // each chunk and sought only when it differs.
    if (m_stream->Pos() != m_fileAt && !m_stream->Seek(m_fileAt)) {
        // Pulling the end back to m_fileAt makes every later Refill fail at once instead of trying
        // the file again.
        m_fileEnd = m_fileAt;
        return false;
    }
    const int64_t got = m_stream->ReadRawBytes(m_chunk.data(), n);
    if (got <= 0) {
        m_fileEnd = m_fileAt;
        return false;
    }
    m_fileAt += got;
    if (got < n)
        m_fileEnd = m_fileAt; // the file is shorter than the block claims
    m_at = m_chunk.data();
    m_end = m_at + got;
    return true;
}

bool PsdRowSource::ReadRaw(uint8_t* out, int64_t n)
{
    while (n > 0) {
        // A row may straddle chunks, so the copy goes on piece by piece until n bytes have
        // arrived.
        if (m_at == m_end && !Refill())
            return false;
        const int64_t k = std::min<int64_t>(n, m_end - m_at);
        std::memcpy(out, m_at, size_t(k));
        m_at += k;
        out += k;
        n -= k;
    }
    return true;
}

// A header h from 0 to 127 is followed by h + 1 literal bytes; a negative h other than -128
// repeats the next byte 1 - h times, so -3 gives four copies. -128 produces nothing.
bool PsdRowSource::ReadPackBits(uint8_t* out, int64_t n)
{
    int64_t stored = 0;
    while (stored < n) {
        if (m_at == m_end && !Refill())
            return false;
        const auto header = int8_t(*m_at++);
        if (header == -128)
            continue;
        if (header < 0) {
            // The header may have been the last byte of its chunk, so the value needs its own
            // check.
            if (m_at == m_end && !Refill())
                return false;
            const uint8_t value = *m_at++;
            // The rest of a run that reaches past the row is dropped.
            const int64_t run = std::min<int64_t>(1 - int64_t(header), n - stored);
            std::memset(out + stored, value, size_t(run));
            stored += run;
        } else {
            // A literal stops at the row's end; its rest stays in the data.
            int64_t want = std::min<int64_t>(int64_t(header) + 1, n - stored);
            while (want > 0) {
                if (m_at == m_end && !Refill())
                    return false;
                const int64_t k = std::min<int64_t>(want, m_end - m_at);
                std::memcpy(out + stored, m_at, size_t(k));
                m_at += k;
                stored += k;
                want -= k;
            }
        }
    }
    return true;
}

namespace {

// "Damaged file! the ZIP data does not inflate (zlib's words)"; the reader
// that runs the rows adds the section.
FileFormatError ZipError(const char* words)
{
    return FileFormatError(TextDamagedFile() +
                           QCoreApplication::translate("FileFormat", " the ZIP data does not inflate (%1)")
                               .arg(QString::fromLatin1(words)));
}

} // namespace

// All rows share one zlib stream, so m_zip keeps its state from call to call and rows can only be
// taken in order.
bool PsdRowSource::ReadZip(uint8_t* out, int64_t n)
{
    if (m_zipEnded)
        return false;
    if (!m_zipOpen) {
        if (inflateInit(&m_zip) != Z_OK)
            throw ZipError(m_zip.msg ? m_zip.msg : "inflateInit failed");
        m_zipOpen = true;
    }
    // Set once per row: inflate itself advances next_out over the passes of the loop.
    m_zip.next_out = out;
    while (n > 0) {
        if (m_at == m_end && !Refill()) {
            // Ended but not finished: ReachesStreamEnd then reports that the data was cut.
            m_zipEnded = true;
            return false;
        }
        // zlib counts in uInt, while memory sources hand over all their bytes at once, so both
        // sizes are capped at 1 << 30 per call.
        const uInt avail = uInt(std::min<int64_t>(m_end - m_at, 1 << 30));
        const uInt room = uInt(std::min<int64_t>(n, 1 << 30));
        m_zip.next_in = const_cast<Bytef*>(m_at);
        m_zip.avail_in = avail;
        m_zip.avail_out = room;
        const int rc = inflate(&m_zip, Z_SYNC_FLUSH);
        // inflate leaves the unused amounts in avail_in and avail_out; the differences are what
        // was consumed and produced.
        m_at += avail - m_zip.avail_in;
        n -= room - m_zip.avail_out;
        if (rc == Z_STREAM_END) {
            m_zipEnded = true;
            m_zipFinished = true;
            // The stream may end exactly with this row's last byte, which still counts as a whole
            // row.
            return n == 0;
        }
        if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR || rc == Z_MEM_ERROR)
            throw ZipError(m_zip.msg ? m_zip.msg : "inflate failed");
        // Z_BUF_ERROR with the input used up only asks for more, which the next pass fetches. With
        // input left it means no progress, and looping would not end.
        if (rc == Z_BUF_ERROR && m_zip.avail_in != 0)
            return false;
    }
    return true;
}

bool PsdRowSource::ReachesStreamEnd()
{
    if (m_compression != kPsdCompressZip && m_compression != kPsdCompressZipPrediction)
        return true;
    // Without an opened stream no row was ever inflated, so there is no cut to report.
    if (m_zipEnded || !m_zipOpen)
        return m_zipFinished || !m_zipOpen;
    uint8_t sink[4096];
    bool full = false; // the last call filled the sink: more may come without input
    for (;;) {
        // After a full sink zlib may still hold output that needs no new input, so inflate is
        // called again before more data is demanded.
        if (m_at == m_end && !full && !Refill())
            return false;
        const uInt avail = uInt(std::min<int64_t>(m_end - m_at, 1 << 30));
        m_zip.next_in = const_cast<Bytef*>(m_at);
        m_zip.avail_in = avail;
        m_zip.next_out = sink;
        m_zip.avail_out = sizeof(sink);
        const int rc = inflate(&m_zip, Z_SYNC_FLUSH);
        m_at += avail - m_zip.avail_in;
        m_zip.avail_in = 0;
        full = m_zip.avail_out == 0;
        if (rc == Z_STREAM_END) {
            m_zipEnded = m_zipFinished = true;
            return true;
        }
        if (rc != Z_OK && rc != Z_BUF_ERROR) {
            // Damaged rather than cut (a wrong checksum after the rows):
            // the rows are what they are.
            m_zipEnded = true;
            return true;
        }
        if (rc == Z_BUF_ERROR && !full && m_at != m_end) {
            m_zipEnded = true;
            return true;
        }
    }
}

void PsdRowSource::JoinBytePlanes(uint8_t* row, int64_t n)
{
    // With n = 8 the planes a0 a1 b0 b1 c0 c1 d0 d1 become a0 b0 c0 d0 a1 b1 c1 d1. The copy in
    // m_scratch is needed because writing in place would overwrite plane bytes not yet read.
    const int64_t w = n / 4;
    m_scratch.assign(row, row + n);
    const uint8_t* p = m_scratch.data();
    for (int64_t i = 0; i < w; ++i) {
        row[4 * i] = p[i];
        row[4 * i + 1] = p[w + i];
        row[4 * i + 2] = p[2 * w + i];
        row[4 * i + 3] = p[3 * w + i];
    }
}

// Each sample adds its left neighbour, already restored, so the loops must run left to right. The
// first sample is stored as it is, and every row starts afresh.
void PsdRowSource::UndoPrediction(uint8_t* row)
{
    const int64_t n = m_rowBytes;
    switch (m_depth) {
    case 16:
        // Added as whole 16-bit values so that carries cross the byte border: 00 FF followed by 00
        // 02 restores to 01 01. Sums wrap at 65536.
        for (int64_t i = 2; i + 1 < n; i += 2) {
            const uint16_t v = uint16_t(BE16(row + i) + BE16(row + i - 2));
            row[i] = uint8_t(v >> 8);
            row[i + 1] = uint8_t(v);
        }
        break;
    case 32: {
        // Differences run over the four byte planes as one sequence; the
        // planes, most significant first, then join into big-endian values.
        for (int64_t i = 1; i < n; ++i)
            row[i] = uint8_t(row[i] + row[i - 1]);
        JoinBytePlanes(row, n);
        break;
    }
    default:
        // Sums wrap at 256: 250 followed by a difference of 10 gives 4.
        for (int64_t i = 1; i < n; ++i)
            row[i] = uint8_t(row[i] + row[i - 1]);
        break;
    }
}

bool PsdRowSource::Next(uint8_t* out)
{
    switch (m_compression) {
    case kPsdCompressRle: return ReadPackBits(out, m_rowBytes);
    case kPsdCompressZip:
        if (!ReadZip(out, m_rowBytes))
            return false;
        if (m_depth == 32) {
            // Four byte planes without differences.
            JoinBytePlanes(out, m_rowBytes);
        }
        return true;
    case kPsdCompressZipPrediction:
        // A row cut short returns before the prediction is undone, so out then holds the bytes as
        // inflated.
        if (!ReadZip(out, m_rowBytes))
            return false;
        UndoPrediction(out);
        return true;
    default: return ReadRaw(out, m_rowBytes);
    }
}

bool PsdRowSource::Skip(int64_t n)
{
    if (n <= 0)
        return true;
    if (m_compression == kPsdCompressRaw) {
        // Raw rows are skipped without reading them.
        const int64_t bytes = n * m_rowBytes;
        const int64_t inChunk = m_end - m_at;
        if (bytes <= inChunk) {
            m_at += bytes;
            return true;
        }
        // m_fileAt already lies behind the loaded chunk, so only the part beyond it is added:
        // skipping 500 bytes with 200 still loaded moves on by 300. Emptying the chunk makes the
        // next read refill from there.
        const int64_t target = m_fileAt + (bytes - inChunk);
        m_at = m_end;
        if (target > m_fileEnd) {
            m_fileAt = m_fileEnd;
            return false;
        }
        m_fileAt = target;
        return true;
    }
    // Compressed rows have to be decoded to find where the next one starts. The buffer is separate
    // from m_scratch, which JoinBytePlanes overwrites while it works on the row.
    std::vector<uint8_t> row(static_cast<size_t>(m_rowBytes));
    for (int64_t i = 0; i < n; ++i)
        if (!Next(row.data()))
            return false;
    return true;
}

// The row must hold at least first + (width - 1) * step + 1 samples; step 3 from first 1 takes
// samples 1, 4, 7. invert has no effect on 1-bit and float rows.
void ConvertRow(const uint8_t* row, void* out, int64_t width, int depth, bool invert, int64_t step, int64_t first)
{
    if (step < 1)
        step = 1;
    switch (depth) {
    case 1: {
        auto* o = static_cast<uint8_t*>(out);
        // Bits count from the most significant: k = 10 tests byte 1 with the mask 0x20.
        for (int64_t i = 0, k = first; i < width; ++i, k += step)
            o[i] = (row[k >> 3] & (0x80 >> (k & 7))) ? 0 : 255;
        break;
    }
    case 16: {
        auto* o = static_cast<uint16_t*>(out);
        const uint16_t x = invert ? 0xFFFF : 0;
        for (int64_t i = 0, k = first; i < width; ++i, k += step)
            o[i] = uint16_t(BE16(row + 2 * k) ^ x);
        break;
    }
    case 32: {
        auto* o = static_cast<float*>(out);
        for (int64_t i = 0, k = first; i < width; ++i, k += step) {
            const float f = BEFloat(row + 4 * k);
            o[i] = f > 0.0f ? (f < 1.0f ? f : 1.0f) : 0.0f; // NaN fails f > 0
        }
        break;
    }
    default: {
        auto* o = static_cast<uint8_t*>(out);
        if (step == 1 && !invert) {
            std::memcpy(o, row + first, size_t(width));
        } else {
            // XOR with all ones equals 255 - v, so 0x30 becomes 0xCF; a zero mask leaves the
            // stepped samples unchanged.
            const uint8_t x = invert ? 0xFF : 0;
            for (int64_t i = 0, k = first; i < width; ++i, k += step)
                o[i] = uint8_t(row[k] ^ x);
        }
        break;
    }
    }
}

} // namespace Zorpa::Document::FileFormat
