// Deflate and PackBits TIFF data on the format library's row codecs.
#include "fileformat/tiff/codecs/TiffZipCodec.h"

#include "core/JobsPool.h"
#include "fileformat/ReaderParts.h"
#include "fileformat/io/BaseReadWrite.h"
#include "fileformat/io/PackBitsCodec.h"
#include "fileformat/io/WholeFlate.h"
#include "fileformat/io/ZipCodec.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace Zorpa::Document::FileFormat::Codecs {

namespace {
// The coded and decoded bytes of the blocks inflated ahead at most (more
// only for one block alone): enough to keep the pool busy with the strips
// of a large picture, little enough that their buffers, reused from block
// to block, are few fresh pages.
constexpr uint64_t kAheadBytes = uint64_t(24) << 20;

// A failure of zlib's stream: its words after "Damaged file!", which the
// plane reader completes with the directory and the block ("Damaged file!
// [IFD 0] strip 3: its Deflate data does not inflate (incorrect data
// check)"). The stream's own headlines pass as they are.
FileFormatError InflateError(const FileFormatError& error)
{
    const QString& m = error.Message();
    if (IsBareHeadline(m) || m.contains(QStringLiteral(" [")))
        return error;
    return FileFormatError(PartHeadline("Damaged file!") + QLatin1Char(' ') +
                           QCoreApplication::translate("FileFormat", "its Deflate data does not inflate (%1)").arg(m));
}
} // namespace

struct TiffZipCodec::Ahead
{
    // The block's coded bytes are the first codedSize (the buffer only
    // grows, so that a reused one is not cleared again).
    std::vector<unsigned char> coded;
    size_t codedSize = 0;
    std::vector<unsigned char> decoded;
    size_t produced = 0;
    int64_t streamEnd = 0;
    uint64_t bytes = 0; // counted in m_aheadBytes while in flight
    bool started = false;
    bool ok = false;
    // Last, so that it is waited for before the buffers go.
    PendingJob job;
};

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
    FinishAhead();
    m_plan = std::move(blocks);
    m_planNext = 0;
    m_planStarted = 0;
    m_aheadBytes = 0;
    if (!m_ahead) {
        m_aheadSlots = size_t(std::max(1, MaxThreads())) * 2;
        m_ahead.reset(new Ahead[m_aheadSlots]);
    }
}

void TiffZipCodec::FinishAhead() noexcept
{
    for (size_t k = 0; k < m_aheadSlots; ++k) {
        try {
            m_ahead[k].job.Finish();
        } catch (...) {}
        m_ahead[k].started = false;
    }
}

void TiffZipCodec::StartAhead()
{
    // The coded bytes are read here, on the reader's thread, in the plan's
    // order; each block is inflated on the pool.
    const int64_t back = m_owner->Pos();
    bool moved = false;
    while (m_planStarted < m_plan.size() && m_planStarted < m_planNext + m_aheadSlots) {
        const PlannedBlock& b = m_plan[m_planStarted];
        const bool whole =
            b.stored > 0 && b.decoded > 0 && b.stored <= kWholeFlateLimit && b.decoded <= kWholeFlateLimit;
        const uint64_t bytes = whole ? b.stored + b.decoded : 0;
        if (whole && m_aheadBytes > 0 && m_aheadBytes + bytes > kAheadBytes)
            break;
        // The slot's previous block was taken (and waited for) already.
        Ahead& a = m_ahead[m_planStarted % m_aheadSlots];
        ++m_planStarted;
        a.started = false;
        a.ok = false;
        if (!whole)
            continue; // read when its turn comes
        // Buffers of blocks taken before, so that no more are made than
        // blocks are in flight at once.
        if (a.coded.capacity() == 0 && !m_spareCoded.empty()) {
            a.coded = std::move(m_spareCoded.back());
            m_spareCoded.pop_back();
        }
        if (a.decoded.capacity() == 0 && !m_spareDecoded.empty()) {
            a.decoded = std::move(m_spareDecoded.back());
            m_spareDecoded.pop_back();
        }
        a.codedSize = 0;
        moved = true;
        if (!m_owner->Seek(b.offset))
            continue;
        const int64_t n = std::min<int64_t>(int64_t(b.stored), m_owner->Remaining());
        if (n <= 0)
            continue;
        if (a.coded.size() < size_t(n))
            a.coded.resize(size_t(n));
        if (m_owner->ReadRawBytes(a.coded.data(), n) != n)
            continue;
        a.codedSize = size_t(n);
        a.started = true;
        a.bytes = bytes;
        m_aheadBytes += bytes;
        Ahead* slot = &a;
        const size_t decoded = size_t(b.decoded);
        const int64_t offset = b.offset;
        a.job.Start([slot, decoded, offset] {
            thread_local WholeInflater inflater;
            if (slot->decoded.size() < decoded)
                slot->decoded.resize(decoded);
            size_t consumed = 0;
            slot->ok = inflater.Zlib(slot->coded.data(), slot->codedSize, slot->decoded.data(), decoded, consumed,
                                     slot->produced);
            slot->streamEnd = offset + int64_t(consumed);
        });
    }
    if (moved)
        m_owner->Seek(back);
}

bool TiffZipCodec::TakePlanned(uint64_t stored, uint64_t decoded)
{
    if (m_planNext >= m_plan.size())
        return false;
    const PlannedBlock& b = m_plan[m_planNext];
    if (b.offset != m_owner->Pos() || b.stored != stored || b.decoded != decoded) {
        // Off the plan: the reader goes its own way from here (the blocks in
        // flight end on the pool, unused).
        m_plan.clear();
        return false;
    }
    StartAhead();
    Ahead& a = m_ahead[m_planNext % m_aheadSlots];
    ++m_planNext;
    if (!a.started)
        return false; // not a block to inflate ahead (size unknown or too large), or not read
    a.started = false;
    m_aheadBytes -= a.bytes;
    a.job.Finish();
    if (!a.ok)
        return false; // zlib's stream reads it, from its start
    std::swap(m_decoded, a.decoded);
    m_spareCoded.push_back(std::move(a.coded));
    m_spareDecoded.push_back(std::move(a.decoded));
    a.coded = {};
    a.decoded = {};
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
    if (!m_whole) {
        try {
            return m_zip->ReadBytes(buffer, n);
        } catch (const FileFormatError& e) {
            throw InflateError(e);
        }
    }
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
