// Deflate and PackBits TIFF data on the format library's row codecs.
#include "fileformat/tiff/codecs/TiffZipCodec.h"

#include "core/JobsPool.h"
#include "fileformat/io/BaseReadWrite.h"
#include "fileformat/io/PackBitsCodec.h"
#include "fileformat/io/WholeFlate.h"
#include "fileformat/io/ZipCodec.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace Zorpa::Document::FileFormat::Codecs {

TiffZipCodec::TiffZipCodec(BaseReadWrite* owner, const TiffCodecSetup& setup)
    : TiffCodec(owner, setup), m_zip(std::make_unique<ZipCodec>(owner))
{}

TiffZipCodec::~TiffZipCodec() { m_zip->Abandon(); }

void TiffZipCodec::Reset()
{
    m_zip->Abandon();
    m_whole = false;
}

void TiffZipCodec::PlanBlockReads(std::vector<PlannedBlock> blocks)
{
    m_plan = std::move(blocks);
    m_planNext = 0;
    m_batchFirst = 0;
    m_batchCount = 0;
}

void TiffZipCodec::DecodeAhead()
{
    // The blocks from m_planNext on that fit the batch: all read here, on
    // the reader's thread, in file order of the plan; inflated on the pool.
    const size_t most = size_t(std::max(1, MaxThreads())) * 4;
    size_t count = 0;
    uint64_t bytes = 0;
    while (m_planNext + count < m_plan.size() && count < most) {
        const PlannedBlock& b = m_plan[m_planNext + count];
        if (b.stored == 0 || b.decoded == 0 || b.stored > kWholeFlateLimit || b.decoded > kWholeFlateLimit ||
            (count > 0 && bytes + b.decoded + b.stored > kWholeFlateLimit))
            break;
        bytes += b.decoded + b.stored;
        ++count;
    }
    if (m_batch.size() < count)
        m_batch.resize(count);
    const int64_t back = m_owner->Pos();
    for (size_t k = 0; k < count; ++k) {
        const PlannedBlock& b = m_plan[m_planNext + k];
        Ahead& a = m_batch[k];
        a.ok = false;
        a.coded.clear();
        if (!m_owner->Seek(b.offset))
            continue;
        const int64_t n = std::min<int64_t>(int64_t(b.stored), m_owner->Remaining());
        if (n <= 0)
            continue;
        a.coded.resize(size_t(n));
        if (m_owner->ReadRawBytes(a.coded.data(), n) != n)
            a.coded.clear();
    }
    m_owner->Seek(back);
    JobsPool::ParallelFor(0, uint32_t(count), [&](uint32_t k0, uint32_t k1) {
        thread_local WholeInflater inflater;
        for (uint32_t k = k0; k < k1; ++k) {
            const PlannedBlock& b = m_plan[m_planNext + k];
            Ahead& a = m_batch[k];
            if (a.coded.empty())
                continue;
            if (a.decoded.size() < b.decoded)
                a.decoded.resize(size_t(b.decoded));
            size_t consumed = 0;
            a.ok = inflater.Zlib(a.coded.data(), a.coded.size(), a.decoded.data(), size_t(b.decoded), consumed,
                                 a.produced);
            a.streamEnd = b.offset + int64_t(consumed);
        }
    });
    m_batchFirst = m_planNext;
    m_batchCount = count;
}

bool TiffZipCodec::TakePlanned(uint64_t stored, uint64_t decoded)
{
    if (m_planNext >= m_plan.size())
        return false;
    const PlannedBlock& b = m_plan[m_planNext];
    if (b.offset != m_owner->Pos() || b.stored != stored || b.decoded != decoded) {
        // Off the plan: the reader goes its own way from here.
        m_plan.clear();
        return false;
    }
    if (m_planNext < m_batchFirst || m_planNext >= m_batchFirst + m_batchCount)
        DecodeAhead();
    if (m_planNext < m_batchFirst || m_planNext >= m_batchFirst + m_batchCount) {
        ++m_planNext; // not a block for the batch (size unknown or too large)
        return false;
    }
    Ahead& a = m_batch[m_planNext - m_batchFirst];
    ++m_planNext;
    if (!a.ok)
        return false; // zlib's stream reads it, from its start
    std::swap(m_decoded, a.decoded);
    m_decodedSize = a.produced;
    m_served = 0;
    m_streamEnd = a.streamEnd;
    m_whole = true;
    return true;
}

void TiffZipCodec::BeginBlockRead(uint64_t stored, uint64_t decoded)
{
    Reset();
    if (TakePlanned(stored, decoded))
        return;
    if (stored == 0 || decoded == 0 || stored > kWholeFlateLimit || decoded > kWholeFlateLimit)
        return;
    const int64_t start = m_owner->Pos();
    // A count past the end of the file is cut to what is there; the stream
    // may still end inside it.
    const int64_t n = std::min<int64_t>(int64_t(stored), m_owner->Remaining());
    if (start < 0 || n <= 0)
        return;
    m_coded.resize(size_t(n));
    if (m_owner->ReadRawBytes(m_coded.data(), n) == n) {
        if (!m_inflater)
            m_inflater = std::make_unique<WholeInflater>();
        if (m_decoded.size() < decoded)
            m_decoded.resize(size_t(decoded));
        size_t consumed = 0, produced = 0;
        if (m_inflater->Zlib(m_coded.data(), size_t(n), m_decoded.data(), size_t(decoded), consumed, produced)) {
            m_whole = true;
            m_served = 0;
            m_decodedSize = produced;
            m_streamEnd = start + int64_t(consumed);
            return;
        }
    }
    // Refused: the zlib stream decodes it from the start, with zlib's rows
    // and zlib's error.
    m_owner->Seek(start);
}

void TiffZipCodec::BeginWholeWrite(uint64_t bytes)
{
    m_pending.clear();
    m_collecting = bytes > 0 && bytes <= kWholeFlateLimit;
    if (m_collecting)
        m_pending.reserve(size_t(bytes));
}

void TiffZipCodec::BeginStrip(uint32_t rows) { BeginWholeWrite(uint64_t(rows) * BytesPerRow()); }

void TiffZipCodec::BeginTile(uint32_t width, uint32_t rows)
{
    const uint64_t f = m_setup.PlanarConfiguration == 1 ? m_samplesPerPixel : 1;
    BeginWholeWrite((uint64_t(width) * f * m_bitsPerSample + 7) / 8 * rows);
}

int32_t TiffZipCodec::Finish()
{
    if (m_collecting) {
        m_collecting = false;
        // Nothing written makes no stream, as on the zlib path.
        if (m_pending.empty())
            return 0;
        if (!m_deflater)
            m_deflater = std::make_unique<WholeDeflater>();
        m_coded.clear();
        const size_t n = m_deflater->Zlib(m_pending.data(), m_pending.size(), m_coded);
        m_pending.clear();
        return int32_t(m_owner->WriteRawBytes(m_coded.data(), int64_t(n)));
    }
    if (m_whole) {
        m_whole = false;
        m_owner->Seek(m_streamEnd);
        return 0;
    }
    return m_zip->Finish();
}

int32_t TiffZipCodec::ReadBytes(void* buffer, int32_t n)
{
    if (!m_whole)
        return m_zip->ReadBytes(buffer, n);
    if (n <= 0)
        return 0;
    const size_t k = std::min(size_t(n), m_decodedSize - m_served);
    std::memcpy(buffer, m_decoded.data() + m_served, k);
    m_served += k;
    return int32_t(k);
}

int32_t TiffZipCodec::WriteBytes(const void* data, int32_t n)
{
    if (!m_collecting)
        return m_zip->WriteBytes(data, n);
    if (n > 0) {
        const auto* p = static_cast<const unsigned char*>(data);
        m_pending.insert(m_pending.end(), p, p + n);
    }
    return 0;
}

TiffPackBitsCodec::TiffPackBitsCodec(BaseReadWrite* owner, const TiffCodecSetup& setup)
    : TiffCodec(owner, setup), m_packBits(std::make_unique<PackBitsCodec>(owner)), m_input(owner)
{}

TiffPackBitsCodec::~TiffPackBitsCodec() = default;

void TiffPackBitsCodec::Reset() { m_input.Discard(); }

int32_t TiffPackBitsCodec::ReadBytes(void* buffer, int32_t n)
{
    if (n <= 0)
        return 0;
    auto* out = static_cast<uint8_t*>(buffer);
    size_t stored = 0;
    const size_t wanted = size_t(n);
    while (stored < wanted) {
        // While a whole run (a header and up to 128 bytes) and 16 bytes more
        // are at hand, and the row has room for 128 bytes and 16 more, runs
        // are decoded from locals in 16-byte pieces: the bytes written past
        // a run are overwritten by the next ones, and no run is cut.
        constexpr ptrdiff_t kAhead = 1 + 128 + 16;
        const uint8_t* ip = m_input.Data();
        const uint8_t* const ipEnd = ip + m_input.Available();
        uint8_t* op = out + stored;
        uint8_t* const end = out + wanted;
        while (ipEnd - ip >= kAhead && end - op >= kAhead) {
            const int header = int8_t(*ip++);
            if (header >= 0) {
                const size_t length = size_t(header) + 1;
                for (size_t i = 0; i < length; i += 16)
                    std::memcpy(op + i, ip + i, 16);
                op += length;
                ip += length;
            } else if (header != -128) {
                const size_t length = size_t(1 - header);
                uint8_t value[16];
                std::memset(value, *ip++, sizeof(value));
                for (size_t i = 0; i < length; i += 16)
                    std::memcpy(op + i, value, 16);
                op += length;
            }
        }
        m_input.Advance(size_t(ip - m_input.Data()));
        stored = size_t(op - out);
        if (stored == wanted)
            break;
        // One run at a time near the end of the row or of the read-ahead.
        // A header byte h: h + 1 literal bytes (h >= 0), one byte repeated
        // 1 - h times (h < 0), nothing (h = -128).
        const auto header = int8_t(m_input.Next());
        if (header == -128)
            continue;
        if (header < 0) {
            const uint8_t value = m_input.Next();
            const size_t run = std::min(size_t(1 - int(header)), wanted - stored);
            std::memset(out + stored, value, run);
            stored += run;
            continue;
        }
        size_t take = std::min(size_t(header) + 1, wanted - stored);
        while (take > 0) {
            if (m_input.Available() == 0 && !m_input.Fill())
                Detail::TiffByteInput::ThrowReadError();
            const size_t k = std::min(take, m_input.Available());
            std::memcpy(out + stored, m_input.Data(), k);
            m_input.Advance(k);
            stored += k;
            take -= k;
        }
    }
    return n;
}

int32_t TiffPackBitsCodec::WriteBytes(const void* data, int32_t n) { return m_packBits->WriteBytes(data, n); }

} // namespace Zorpa::Document::FileFormat::Codecs
