// The PNG pixel-data codec: see PngZipCodec.h.
#include "fileformat/png/PngZipCodec.h"

#include "fileformat/FfLog.h"
#include "fileformat/FileFormatError.h"
#include "fileformat/io/BaseReadWrite.h"
#include "fileformat/png/PngRowFilters.h"

#include "core/JobsPool.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>

namespace Zorpa::Document::FileFormat::Codecs {

namespace {
constexpr size_t kBandBytes = size_t(1) << 20;
constexpr size_t kWindow = 32768;
std::atomic<bool> g_forceSerial{false};
} // namespace

int PngZipCodec::DefaultThreads()
{
    static const bool serialByEnvironment = qEnvironmentVariableIsSet("ZORPA_PNG_SERIAL_DEFLATE");
    return serialByEnvironment || g_forceSerial.load() ? 1 : Zorpa::MaxThreads();
}

void PngZipCodec::ForceSerial(bool on) { g_forceSerial.store(on); }

PngZipCodec::PngZipCodec(BaseReadWrite* owner, int samplesPerPixel, bool raw, int level)
    : BaseCodec(owner), m_samples(std::clamp(samplesPerPixel, 1, 4)), m_raw(raw), m_level(level)
{}

PngZipCodec::~PngZipCodec()
{
    try {
        if (m_state == DeflateStarted || m_state == Deflating) {
            // While an exception unwinds the file is being abandoned: writing
            // the rest of the stream would only add bytes (and perhaps a second
            // exception) to a file that is thrown away.
            EndDeflate(std::uncaught_exceptions() == 0);
        } else if (m_state == InflateStarted || m_state == Inflating) {
            EndInflate();
        }
    } catch (const FileFormatError& e) {
        qCCritical(lcFf(), "PngZipCodec: the unfinished stream could not be completed: %s",
                   qUtf8Printable(e.Message()));
    } catch (...) {
        qCCritical(lcFf(), "PngZipCodec: the unfinished stream could not be completed");
    }
    if ((m_state == DeflateStarted || m_state == Deflating) && !m_banded)
        deflateEnd(&m_stream);
    WaitQuietly();
    m_state = Idle;
}

void PngZipCodec::ThrowZlib() { throw FileFormatError(QString::fromLatin1(m_stream.msg ? m_stream.msg : "")); }

void PngZipCodec::Reset() { m_previous.clear(); }

void PngZipCodec::EndInflate()
{
    inflateEnd(&m_stream);
    m_state = Idle;
}

int32_t PngZipCodec::ReadBytes(void* buffer, int32_t n)
{
    if (n <= 0)
        return 0;
    if (m_state == Idle) {
        m_stream = z_stream{};
        const int rc = m_raw ? inflateInit2(&m_stream, -15) : inflateInit(&m_stream);
        if (rc != Z_OK)
            ThrowZlib();
        m_state = InflateStarted;
    } else if (m_state != InflateStarted && m_state != Inflating) {
        return 0; // a writing codec does not read
    }
    m_stream.next_out = static_cast<Bytef*>(buffer);
    m_stream.avail_out = uInt(n);
    int rc = Z_OK;
    do {
        if (m_stream.avail_in == 0) {
            const int64_t got = m_owner->ReadRawBytes(m_buffer.data(), kBufferSize);
            if (got < 0) {
                const QString msg = QString::fromLatin1(m_stream.msg ? m_stream.msg : "");
                EndInflate();
                throw FileFormatError(msg);
            }
            if (m_state == InflateStarted && got == 0)
                return 0;
            if (got > 0)
                m_state = Inflating;
            m_stream.next_in = m_buffer.data();
            m_stream.avail_in = uInt(got);
        }
        rc = inflate(&m_stream, Z_SYNC_FLUSH);
        if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR || rc == Z_MEM_ERROR || rc == Z_STREAM_ERROR) {
            const QString msg = QString::fromLatin1(m_stream.msg ? m_stream.msg : "");
            EndInflate();
            throw FileFormatError(msg);
        }
        if (rc == Z_BUF_ERROR) {
            EndInflate();
            return 0;
        }
    } while (m_stream.avail_out > 0 && rc != Z_STREAM_END);
    const int32_t delivered = n - int32_t(m_stream.avail_out);
    if (rc == Z_STREAM_END)
        EndInflate();
    return delivered;
}

int32_t PngZipCodec::WriteBytes(const void* data, int32_t n)
{
    if (n <= 0)
        return 0;
    return WriteRow(static_cast<const uint8_t*>(data), size_t(n), m_samples);
}

int32_t PngZipCodec::WriteUInt16s(const uint16_t* values, int32_t n)
{
    if (n <= 0)
        return 0;
    const size_t bytes = size_t(n) * 2;
    if (m_row16.size() < bytes)
        m_row16.resize(bytes);
    if (m_owner->Swaps()) {
        uint8_t* d = m_row16.data();
        for (int32_t i = 0; i < n; ++i) {
            d[2 * i] = uint8_t(values[i] >> 8);
            d[2 * i + 1] = uint8_t(values[i]);
        }
    } else {
        std::memcpy(m_row16.data(), values, bytes);
    }
    return WriteRow(m_row16.data(), bytes, 2 * m_samples);
}

int32_t PngZipCodec::WriteRow(const uint8_t* row, size_t n, int distance)
{
    for (int t = 0; t < 5; ++t) {
        std::vector<uint8_t>& c = m_candidates[size_t(t)];
        if (c.empty()) {
            c.resize(n + 1);
            c[0] = uint8_t(t);
        } else if (c.size() < n + 1) {
            c.resize(n + 1);
        }
    }
    const bool hasPrevious = !m_previous.empty() && m_previous.size() == n;
    const int candidates = hasPrevious ? 5 : 2;
    float cost[5];
    for (int t = 0; t < candidates; ++t) {
        m_counts[size_t(t)].fill(0);
        PngFilters::Filter(t, row, hasPrevious ? m_previous.data() : nullptr, m_candidates[size_t(t)].data() + 1, n,
                           distance, m_counts[size_t(t)].data());
        cost[t] = PngFilters::EntropyCost(m_counts[size_t(t)].data(), uint32_t(n + 1));
    }
    // Stable choice: a later filter wins only with a strictly lower cost.
    int best = 0;
    for (int t = 1; t < candidates; ++t)
        if (cost[t] < cost[best])
            best = t;
    m_lastFilter = best;
    m_previous.assign(row, row + n);
    if (m_threads > 1)
        return QueueChosen(m_candidates[size_t(best)].data(), n + 1);
    return DeflateChosen(m_candidates[size_t(best)].data(), n + 1);
}

int32_t PngZipCodec::DeflateChosen(const uint8_t* data, size_t n)
{
    if (m_state == Idle) {
        m_stream = z_stream{};
        if (deflateInit2(&m_stream, m_level, Z_DEFLATED, 15, 8, Z_FILTERED) != Z_OK)
            ThrowZlib();
        m_state = DeflateStarted;
    }
    int64_t handed = 0;
    m_stream.next_in = const_cast<Bytef*>(data);
    m_stream.avail_in = uInt(n);
    m_stream.next_out = m_buffer.data();
    m_stream.avail_out = kBufferSize;
    while (m_stream.avail_in > 0) {
        if (deflate(&m_stream, Z_NO_FLUSH) != Z_OK)
            ThrowZlib();
        if (m_stream.avail_out == 0) {
            handed += m_owner->WriteRawBytes(m_buffer.data(), kBufferSize);
            m_stream.next_out = m_buffer.data();
            m_stream.avail_out = kBufferSize;
        }
    }
    const int64_t pending = kBufferSize - int64_t(m_stream.avail_out);
    if (pending > 0)
        handed += m_owner->WriteRawBytes(m_buffer.data(), pending);
    m_state = Deflating;
    return int32_t(handed);
}

int64_t PngZipCodec::Hand(const uint8_t* data, size_t n)
{
    int64_t handed = 0;
    for (size_t at = 0; at < n; at += kBufferSize) {
        const size_t piece = std::min<size_t>(kBufferSize, n - at);
        handed += m_owner->WriteRawBytes(data + at, int64_t(piece));
    }
    return handed;
}

int32_t PngZipCodec::QueueChosen(const uint8_t* data, size_t n)
{
    if (m_state == Idle) {
        m_state = Deflating;
        m_banded = true;
        m_headerWritten = false;
        m_adler = uint32_t(adler32(0, nullptr, 0));
        m_fill = 0;
        for (BandSet& set : m_sets) {
            for (Band& band : set.bands)
                band.in.clear();
            set.dictionary.clear();
            set.full = set.count = 0;
            set.last = false;
        }
    }
    BandSet& set = m_sets[m_fill];
    if (set.full == set.bands.size())
        set.bands.emplace_back();
    Band& band = set.bands[set.full];
    band.in.insert(band.in.end(), data, data + n);
    if (band.in.size() < kBandBytes)
        return 0;
    ++set.full;
    return set.full >= size_t(m_threads) ? FlushBands(false) : 0;
}

// Deflates band i of a set: a raw deflate stream primed with the input
// before it, ended by a sync flush (or, for the very last band, the end of
// the stream), with the Adler-32 of its input.
void PngZipCodec::Submit(int which, bool final)
{
    BandSet& set = m_sets[which];
    set.count = set.full;
    if (final) {
        if (set.full == set.bands.size())
            set.bands.emplace_back(); // an empty last band still ends the stream
        set.count = set.full + 1;
    }
    set.last = final;
    const int level = m_level;
    auto compress = [this, which, level](uint64_t first, uint64_t last) {
        BandSet& s = m_sets[which];
        for (uint64_t i = first; i < last; ++i) {
            Band& band = s.bands[size_t(i)];
            const std::vector<uint8_t>& before = i == 0 ? s.dictionary : s.bands[size_t(i) - 1].in;
            const size_t dict = std::min(kWindow, before.size());
            z_stream zs{};
            if (deflateInit2(&zs, level, Z_DEFLATED, -15, 8, Z_FILTERED) != Z_OK)
                throw FileFormatError(QString::fromLatin1(zs.msg ? zs.msg : "deflateInit2"));
            if (dict && deflateSetDictionary(&zs, before.data() + before.size() - dict, uInt(dict)) != Z_OK) {
                deflateEnd(&zs);
                throw FileFormatError(QStringLiteral("deflateSetDictionary"));
            }
            const bool end = s.last && i + 1 == s.count;
            band.out.resize(deflateBound(&zs, uLong(band.in.size())) + 64);
            zs.next_in = band.in.data();
            zs.avail_in = uInt(band.in.size());
            zs.next_out = band.out.data();
            zs.avail_out = uInt(band.out.size());
            const int rc = deflate(&zs, end ? Z_FINISH : Z_SYNC_FLUSH);
            const bool ok = end ? rc == Z_STREAM_END : (rc == Z_OK && zs.avail_in == 0 && zs.avail_out > 0);
            const QString msg = QString::fromLatin1(zs.msg ? zs.msg : "deflate");
            band.out.resize(size_t(zs.total_out));
            deflateEnd(&zs);
            if (!ok)
                throw FileFormatError(msg);
            band.adler = uint32_t(adler32(adler32(0, nullptr, 0), band.in.data(), uInt(band.in.size())));
        }
    };
    set.job = Zorpa::JobsPool::instance().add_job(compress, 0, set.count, 1);
}

// Waits for a submitted set and hands its output on in order.
int64_t PngZipCodec::Collect(int which)
{
    BandSet& set = m_sets[which];
    if (set.job < 0)
        return 0;
    const int job = set.job;
    set.job = -1;
    Zorpa::JobsPool::instance().wait_job(job); // rethrows a band's failure
    int64_t handed = 0;
    if (!m_headerWritten) {
        // CMF: deflate with a 32 KiB window; FLG: the level class, and the
        // check bits that make the pair a multiple of 31.
        const int lv = m_level < 0 ? 6 : m_level;
        const unsigned flevel = lv < 2 ? 0 : lv < 6 ? 1 : lv == 6 ? 2 : 3;
        unsigned flg = flevel << 6;
        flg += 31 - ((0x78u * 256u + flg) % 31u);
        const uint8_t header[2] = {0x78, uint8_t(flg)};
        handed += Hand(header, 2);
        m_headerWritten = true;
    }
    for (size_t i = 0; i < set.count; ++i) {
        Band& band = set.bands[i];
        handed += Hand(band.out.data(), band.out.size());
        m_adler = uint32_t(adler32_combine(m_adler, band.adler, z_off_t(band.in.size())));
    }
    return handed;
}

void PngZipCodec::WaitQuietly()
{
    for (BandSet& set : m_sets) {
        if (set.job < 0)
            continue;
        const int job = set.job;
        set.job = -1;
        try {
            Zorpa::JobsPool::instance().wait_job(job);
        } catch (...) {}
    }
}

// The set being filled goes to the job pool; the set deflated before it is
// collected first, and its last 32 KiB of input become the dictionary of
// the new set's first band. At the end the new set is collected too.
int32_t PngZipCodec::FlushBands(bool final)
{
    const int current = m_fill, previous = 1 - m_fill;
    int64_t handed = Collect(previous);
    BandSet& prev = m_sets[previous];
    BandSet& cur = m_sets[current];
    if (prev.count > 0) {
        const std::vector<uint8_t>& tail = prev.bands[prev.count - 1].in;
        const size_t keep = std::min(kWindow, tail.size());
        cur.dictionary.assign(tail.end() - ptrdiff_t(keep), tail.end());
    }
    for (Band& band : prev.bands)
        band.in.clear();
    prev.full = prev.count = 0;
    Submit(current, final);
    m_fill = previous;
    if (final) {
        handed += Collect(current);
        const uint8_t trailer[4] = {uint8_t(m_adler >> 24), uint8_t(m_adler >> 16), uint8_t(m_adler >> 8),
                                    uint8_t(m_adler)};
        handed += Hand(trailer, 4);
        m_state = Idle;
        m_banded = false;
    }
    return int32_t(handed);
}

int32_t PngZipCodec::EndDeflate(bool write)
{
    if (m_banded) {
        if (!write) {
            WaitQuietly();
            m_state = Idle;
            m_banded = false;
            return 0;
        }
        try {
            return FlushBands(true);
        } catch (...) {
            WaitQuietly(); // no band may still be deflating into this codec
            m_state = Idle;
            m_banded = false;
            throw;
        }
    }
    int64_t handed = 0;
    if (write) {
        int rc = Z_OK;
        do {
            m_stream.next_out = m_buffer.data();
            m_stream.avail_out = kBufferSize;
            rc = deflate(&m_stream, Z_FINISH);
            if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
                const QString msg = QString::fromLatin1(m_stream.msg ? m_stream.msg : "");
                deflateEnd(&m_stream);
                m_state = Idle;
                throw FileFormatError(msg);
            }
            const int64_t produced = kBufferSize - int64_t(m_stream.avail_out);
            if (produced > 0)
                handed += m_owner->WriteRawBytes(m_buffer.data(), produced);
        } while (rc != Z_STREAM_END);
    }
    deflateEnd(&m_stream);
    m_state = Idle;
    return int32_t(handed);
}

int32_t PngZipCodec::Finish()
{
    switch (m_state) {
    case DeflateStarted:
    case Deflating: return EndDeflate(true);
    case InflateStarted:
    case Inflating: EndInflate(); return 0;
    default: return 0;
    }
}

} // namespace Zorpa::Document::FileFormat::Codecs
