// The tile store's codecs (see ZorpaCodecs.h).
#include "fileformat/native/ZorpaCodecs.h"

#include "fileformat/FileFormatError.h"
#include "fileformat/io/BaseReadWrite.h"
#include "fileformat/io/ByteSwap.h"
#include "fileformat/io/WholeFlate.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Zorpa::Document::FileFormat::Codecs {

namespace {

constexpr int kTileElements = 4096;

[[noreturn]] void ThrowZlib(const z_stream& zs, int code)
{
    const char* text = zs.msg ? zs.msg : zError(code);
    throw FileFormatError(QString::fromLatin1(text ? text : "zlib error"));
}

[[noreturn]] void ThrowReadError() { throw FileFormatError(QCoreApplication::translate("FileFormat", "Read error!")); }

// A stream that still yields data when the n bytes it holds are all out: a
// changed length or distance code, or a stream of another record.
[[noreturn]] void ThrowPastItsBytes(int64_t n)
{
    throw FileFormatError(
        QCoreApplication::translate("FileFormat", "its compressed data goes on past its %1 bytes").arg(n));
}

// Elements of `size` bytes into (or out of) the stream's byte order.
void SwapInPlace(void* data, int64_t n, int size)
{
    if (size > 1)
        Detail::SwapElements(data, n, size);
}

// --- the lossy transform ------------------------------------------------------

struct LossyTables
{
    float D[16][16]; // forward basis, row = frequency k, column = sample n
    float E[16][16]; // inverse basis E[n][k] = D[k][n]
    int Q[16][16];
    // Position in the coefficient buffer of coefficient (v, h) of block b:
    // order[b][v][h].
    uint16_t order[16][16][16];
    LossyTables()
    {
        ZorpaLossyCodec::BuildBasis(D);
        for (int n = 0; n < 16; ++n)
            for (int k = 0; k < 16; ++k)
                E[n][k] = D[k][n];
        for (int v = 0; v < 16; ++v)
            for (int h = 0; h < 16; ++h)
                Q[v][h] = ZorpaLossyCodec::Quantiser(v, h);
        int at = 0;
        for (int b = 0; b < 16; ++b)
            for (int d = 0; d <= 15; ++d)
                for (int v = d, h = 0; v >= 0; --v, ++h)
                    order[b][v][h] = uint16_t(at++);
        for (int b = 0; b < 16; ++b)
            for (int d = 16; d <= 30; ++d)
                for (int v = 15, h = d - 15; h <= 15; --v, ++h)
                    order[b][v][h] = uint16_t(at++);
    }
};

// Built at the first lossy tile a process codes, not at every start.
const LossyTables& Lossy()
{
    static const LossyTables tables;
    return tables;
}

void LevelShiftIn(const void* tile, LossyKind kind, float* a)
{
    switch (kind) {
    case LossyKind::U8: {
        const auto* p = static_cast<const uint8_t*>(tile);
        for (int i = 0; i < kTileElements; ++i)
            a[i] = float(int(p[i]) - 128);
        break;
    }
    case LossyKind::U16: {
        const auto* p = static_cast<const uint16_t*>(tile);
        for (int i = 0; i < kTileElements; ++i)
            a[i] = float(p[i]) / 257.0f - 128.0f;
        break;
    }
    case LossyKind::Float: {
        const auto* p = static_cast<const float*>(tile);
        for (int i = 0; i < kTileElements; ++i)
            a[i] = p[i] * 255.0f - 128.0f;
        break;
    }
    case LossyKind::Double: {
        const auto* p = static_cast<const double*>(tile);
        for (int i = 0; i < kTileElements; ++i)
            a[i] = float(p[i] * 255.0 - 128.0);
        break;
    }
    }
}

void LevelShiftOut(const float* a, LossyKind kind, void* tile)
{
    switch (kind) {
    case LossyKind::U8: {
        auto* p = static_cast<uint8_t*>(tile);
        for (int i = 0; i < kTileElements; ++i) {
            const float x = a[i] + 128.0f;
            const int v = std::isfinite(x) ? int(std::clamp(x, -1.0f, 256.0f)) : 0;
            p[i] = uint8_t(std::clamp(v, 0, 255));
        }
        break;
    }
    case LossyKind::U16: {
        auto* p = static_cast<uint16_t*>(tile);
        for (int i = 0; i < kTileElements; ++i) {
            const float x = (a[i] + 128.0f) * 257.0f;
            const int v = std::isfinite(x) ? int(std::clamp(x, -1.0f, 65536.0f)) : 0;
            p[i] = uint16_t(std::clamp(v, 0, 65535));
        }
        break;
    }
    case LossyKind::Float: {
        auto* p = static_cast<float*>(tile);
        for (int i = 0; i < kTileElements; ++i)
            p[i] = std::clamp((a[i] + 128.0f) / 255.0f, 0.0f, 1.0f);
        break;
    }
    case LossyKind::Double: {
        auto* p = static_cast<double*>(tile);
        for (int i = 0; i < kTileElements; ++i)
            p[i] = double(std::clamp((a[i] + 128.0f) / 255.0f, 0.0f, 1.0f));
        break;
    }
    }
}

int ElementSizeOf(LossyKind kind)
{
    switch (kind) {
    case LossyKind::U8: return 1;
    case LossyKind::U16: return 2;
    case LossyKind::Float: return 4;
    case LossyKind::Double: return 8;
    }
    return 1;
}

// Whole-buffer coders of the thread (the pool's workers code tiles in
// parallel); a stream coded whole is what any inflater reads.
WholeDeflater& ThreadDeflater()
{
    thread_local WholeDeflater deflater;
    return deflater;
}

WholeInflater& ThreadInflater()
{
    thread_local WholeInflater inflater;
    return inflater;
}

std::vector<unsigned char>& ThreadCoded()
{
    thread_local std::vector<unsigned char> coded;
    return coded;
}

} // namespace

// --- ZorpaZipCodec ------------------------------------------------------------

ZorpaZipCodec::ZorpaZipCodec(BaseReadWrite* owner) : BaseCodec(owner) {}
ZorpaZipCodec::~ZorpaZipCodec() = default;

int64_t ZorpaZipCodec::Deflate(const void* data, int64_t n)
{
    std::vector<unsigned char>& coded = ThreadCoded();
    coded.clear();
    ThreadDeflater().Zlib(data, size_t(std::max<int64_t>(0, n)), coded);
    m_owner->WriteRawBytes(coded.data(), int64_t(coded.size()));
    return int64_t(coded.size());
}

int64_t ZorpaZipCodec::Inflate(void* out, int64_t n)
{
    if (n <= 0)
        return 0;
    z_stream zs{};
    int rc = inflateInit(&zs);
    if (rc != Z_OK)
        ThrowZlib(zs, rc);
    zs.next_out = static_cast<Bytef*>(out);
    zs.avail_out = uInt(n);
    // The stream is read to its end, also once the output is full: only
    // there does zlib compare its Adler-32 check with the data, and a
    // stream that goes on past n bytes is not this transfer's.
    bool ended = false;
    for (;;) {
        if (zs.avail_in == 0) {
            const int64_t got = m_owner->ReadRawBytes(m_chunk.data(), int64_t(m_chunk.size()));
            if (got < 0) {
                inflateEnd(&zs);
                ThrowReadError();
            }
            if (got == 0)
                break;
            zs.next_in = m_chunk.data();
            zs.avail_in = uInt(got);
        }
        rc = inflate(&zs, Z_SYNC_FLUSH);
        if (rc == Z_STREAM_END) {
            ended = true;
            break;
        }
        if (rc == Z_NEED_DICT || rc == Z_MEM_ERROR || rc == Z_DATA_ERROR) {
            inflateEnd(&zs);
            ThrowZlib(zs, rc);
        }
        // Full output and input left that inflate could not take: the
        // stream holds more than n bytes.
        if (zs.avail_in > 0 && (zs.avail_out == 0 || rc == Z_BUF_ERROR)) {
            inflateEnd(&zs);
            ThrowPastItsBytes(n);
        }
    }
    // Unconsumed read-ahead goes back to the stream, which then stands right
    // after the compressed data.
    if (zs.avail_in > 0)
        m_owner->Seek(m_owner->Pos() - int64_t(zs.avail_in));
    const int64_t total = int64_t(zs.total_out);
    inflateEnd(&zs);
    // Cut short: fewer bytes go back (the caller reports them), and all n
    // bytes without the check after them are no whole transfer either.
    if (!ended && total == n)
        ThrowReadError();
    return total;
}

int32_t ZorpaZipCodec::ReadElements(void* values, int32_t n, int size)
{
    if (n <= 0)
        return 0;
    const int64_t got = Inflate(values, int64_t(n) * size);
    const int64_t whole = got / size;
    if (whole <= 0)
        return 0;
    if (m_owner->Swaps())
        SwapInPlace(values, whole, size);
    return int32_t(whole);
}

int32_t ZorpaZipCodec::WriteElements(const void* values, int32_t n, int size)
{
    if (n <= 0)
        return 0;
    const int64_t bytes = int64_t(n) * size;
    if (!m_owner->Swaps() || size == 1)
        return int32_t(Deflate(values, bytes));
    m_swap.assign(static_cast<const unsigned char*>(values), static_cast<const unsigned char*>(values) + bytes);
    SwapInPlace(m_swap.data(), n, size);
    return int32_t(Deflate(m_swap.data(), bytes));
}

int32_t ZorpaZipCodec::ReadBytes(void* buffer, int32_t n) { return ReadElements(buffer, n, 1); }
int32_t ZorpaZipCodec::ReadUInt16s(uint16_t* values, int32_t n) { return ReadElements(values, n, 2); }
int32_t ZorpaZipCodec::ReadUInt32s(uint32_t* values, int32_t n) { return ReadElements(values, n, 4); }
int32_t ZorpaZipCodec::ReadUInt64s(uint64_t* values, int32_t n) { return ReadElements(values, n, 8); }
int32_t ZorpaZipCodec::ReadFloats(float* values, int32_t n)
{
    return ReadUInt32s(reinterpret_cast<uint32_t*>(values), n);
}
int32_t ZorpaZipCodec::ReadDoubles(double* values, int32_t n)
{
    return ReadUInt64s(reinterpret_cast<uint64_t*>(values), n);
}
int32_t ZorpaZipCodec::WriteBytes(const void* data, int32_t n) { return WriteElements(data, n, 1); }
int32_t ZorpaZipCodec::WriteUInt16s(const uint16_t* values, int32_t n) { return WriteElements(values, n, 2); }
int32_t ZorpaZipCodec::WriteUInt32s(const uint32_t* values, int32_t n) { return WriteElements(values, n, 4); }
int32_t ZorpaZipCodec::WriteUInt64s(const uint64_t* values, int32_t n) { return WriteElements(values, n, 8); }
int32_t ZorpaZipCodec::WriteFloats(const float* values, int32_t n)
{
    return WriteUInt32s(reinterpret_cast<const uint32_t*>(values), n);
}
int32_t ZorpaZipCodec::WriteDoubles(const double* values, int32_t n)
{
    return WriteUInt64s(reinterpret_cast<const uint64_t*>(values), n);
}

// --- ZorpaTileCodec -----------------------------------------------------------

int32_t ZorpaTileCodec::ReadBytes(void* buffer, int32_t n) { return ReadTile(buffer, n, 1); }
int32_t ZorpaTileCodec::ReadUInt16s(uint16_t* values, int32_t n) { return ReadTile(values, n, 2); }
int32_t ZorpaTileCodec::ReadUInt32s(uint32_t* values, int32_t n) { return ReadTile(values, n, 4); }
int32_t ZorpaTileCodec::ReadUInt64s(uint64_t* values, int32_t n) { return ReadTile(values, n, 8); }
int32_t ZorpaTileCodec::WriteBytes(const void* data, int32_t n) { return WriteTile(data, n, 1); }
int32_t ZorpaTileCodec::WriteUInt16s(const uint16_t* values, int32_t n) { return WriteTile(values, n, 2); }
int32_t ZorpaTileCodec::WriteUInt32s(const uint32_t* values, int32_t n) { return WriteTile(values, n, 4); }
int32_t ZorpaTileCodec::WriteUInt64s(const uint64_t* values, int32_t n) { return WriteTile(values, n, 8); }

// --- ZorpaZipPredCodec --------------------------------------------------------

int32_t ZorpaZipPredCodec::ReadTile(void* values, int32_t n, int size)
{
    if (n != kTileElements)
        return ReadElements(values, n, size);
    m_prefixed.resize(size_t(1 + kTileElements * size));
    const int64_t got = Inflate(m_prefixed.data(), int64_t(m_prefixed.size()));
    if (got <= 0)
        return 0;
    // The first byte is dropped unread.
    const int64_t whole = (got - 1) / size;
    std::memcpy(values, m_prefixed.data() + 1, size_t(got - 1));
    if (m_owner->Swaps())
        SwapInPlace(values, whole, size);
    return int32_t(whole);
}

int32_t ZorpaZipPredCodec::WriteTile(const void* values, int32_t n, int size)
{
    if (n != kTileElements)
        return WriteElements(values, n, size);
    m_prefixed.resize(size_t(1 + kTileElements * size));
    m_prefixed[0] = 0;
    std::memcpy(m_prefixed.data() + 1, values, size_t(kTileElements) * size_t(size));
    if (m_owner->Swaps())
        SwapInPlace(m_prefixed.data() + 1, kTileElements, size);
    return int32_t(Deflate(m_prefixed.data(), int64_t(m_prefixed.size())));
}

// --- ZorpaLossyCodec ----------------------------------------------------------

void ZorpaLossyCodec::BuildBasis(float table[16][16])
{
    const float s0 = 1.0f / std::sqrt(16.0f);
    const float s1 = std::sqrt(0.125f);
    for (int k = 0; k < 16; ++k)
        for (int n = 0; n < 16; ++n) {
            const double s = k == 0 ? double(s0) : double(s1);
            table[k][n] = float(s * std::cos(double((2 * n + 1) * k) * M_PI / 32.0));
        }
}

int ZorpaLossyCodec::Quantiser(int v, int h)
{
    const int d = v + h;
    return d <= 6 ? 16 + 4 * d : std::min(100, 10 + 5 * d);
}

void ZorpaLossyCodec::Encode(const void* tile, LossyKind kind, uint8_t* coefficients)
{
    float a[kTileElements];
    float b[16][16];
    LevelShiftIn(tile, kind, a);
    const LossyTables& t = Lossy();
    for (int blk = 0; blk < 16; ++blk) {
        const int r0 = (blk >> 2) * 16, c0 = (blk & 3) * 16;
        // Rows: H[r][k], kept transposed (b[k][r]).
        for (int r = 0; r < 16; ++r) {
            const float* x = a + (r0 + r) * 64 + c0;
            for (int k = 0; k < 16; ++k) {
                float s = 0.0f;
                for (int n = 0; n < 16; ++n)
                    s += x[n] * t.D[k][n];
                b[k][r] = s;
            }
        }
        // Columns: F[v][h] = sum over r of D[v][r] H[r][h].
        for (int v = 0; v < 16; ++v)
            for (int h = 0; h < 16; ++h) {
                float s = 0.0f;
                for (int r = 0; r < 16; ++r)
                    s += t.D[v][r] * b[h][r];
                const float c = s / float(t.Q[v][h]);
                // Halves away from zero; beyond the byte range saturates.
                const float rounded = c < 0.0f ? c - 0.5f : c + 0.5f;
                int q = std::isfinite(rounded) ? int(std::clamp(rounded, -129.0f, 128.0f)) : 0;
                q = std::clamp(q, -128, 127);
                coefficients[t.order[blk][v][h]] = uint8_t(int8_t(q));
            }
    }
}

void ZorpaLossyCodec::Decode(const uint8_t* coefficients, LossyKind kind, void* tile)
{
    float a[kTileElements];
    float g[16][16];
    const LossyTables& t = Lossy();
    for (int blk = 0; blk < 16; ++blk) {
        const int r0 = (blk >> 2) * 16, c0 = (blk & 3) * 16;
        float f[16][16];
        // Rows of coefficients that are all zero, common at the high
        // frequencies, add only zeros to every sum: they are skipped, which
        // leaves each sum as it is (a sum that starts at +0 and adds +0 or
        // -0 stays +0), and a block with none left is zero.
        bool rowUsed[16];
        int used = 0;
        for (int v = 0; v < 16; ++v) {
            bool any = false;
            for (int h = 0; h < 16; ++h) {
                const int8_t c = int8_t(coefficients[t.order[blk][v][h]]);
                f[v][h] = float(c) * float(t.Q[v][h]);
                any = any || c != 0;
            }
            rowUsed[v] = any;
            used += any ? 1 : 0;
        }
        if (used == 0) {
            for (int r = 0; r < 16; ++r)
                std::fill_n(a + (r0 + r) * 64 + c0, 16, 0.0f);
            continue;
        }
        // Along the horizontal frequencies of each coefficient row, kept
        // transposed (g[n][v]).
        for (int v = 0; v < 16; ++v) {
            if (!rowUsed[v])
                continue;
            for (int n = 0; n < 16; ++n) {
                float s = 0.0f;
                for (int h = 0; h < 16; ++h)
                    s += f[v][h] * t.E[n][h];
                g[n][v] = s;
            }
        }
        // Along the vertical frequencies, back in tile orientation.
        for (int r = 0; r < 16; ++r)
            for (int n = 0; n < 16; ++n) {
                float s = 0.0f;
                for (int v = 0; v < 16; ++v)
                    if (rowUsed[v])
                        s += t.E[r][v] * g[n][v];
                a[(r0 + r) * 64 + c0 + n] = s;
            }
    }
    LevelShiftOut(a, kind, tile);
}

namespace {

// The sample kind of a lossy tile by the size of the words it moves.
LossyKind LossyKindOfSize(int size)
{
    return size == 1 ? LossyKind::U8 : size == 2 ? LossyKind::U16 : size == 4 ? LossyKind::Float : LossyKind::Double;
}

} // namespace

int32_t ZorpaLossyCodec::WriteTile(const void* values, int32_t n, int size)
{
    const LossyKind kind = LossyKindOfSize(size);
    if (n != kTileElements)
        return 0;
    m_coefficients.resize(kTileElements);
    Encode(values, kind, m_coefficients.data());
    return int32_t(Deflate(m_coefficients.data(), kTileElements));
}

int32_t ZorpaLossyCodec::ReadTile(void* values, int32_t n, int size)
{
    const LossyKind kind = LossyKindOfSize(size);
    if (n != kTileElements)
        return 0;
    m_coefficients.resize(kTileElements);
    // A stream that yields fewer coefficients is damaged: nothing delivered.
    if (Inflate(m_coefficients.data(), kTileElements) != kTileElements)
        return 0;
    Decode(m_coefficients.data(), kind, values);
    return kTileElements;
}

// --- whole tiles on the job pool ------------------------------------------

TileZlib::~TileZlib()
{
    if (m_inflateReady)
        inflateEnd(&m_inflate);
}

void TileZlib::DeflateAll(const uint8_t* data, size_t n, std::vector<uint8_t>& out)
{
    out.clear();
    ThreadDeflater().Zlib(data, n, out);
}

size_t TileZlib::InflateAll(const uint8_t* coded, size_t length, uint8_t* out, size_t n)
{
    size_t consumed = 0, produced = 0;
    if (ThreadInflater().Zlib(coded, length, out, n, consumed, produced))
        return produced;
    // Refused (damaged, cut short or longer than n): zlib's stream says why
    // in its own words. Its end is read too: zlib makes its Adler-32 check
    // only there, and the whole input is at hand, so inflate goes on past
    // the last byte of output up to the check without more room.
    int rc = Z_OK;
    if (!m_inflateReady) {
        rc = inflateInit(&m_inflate);
        if (rc != Z_OK)
            ThrowZlib(m_inflate, rc);
        m_inflateReady = true;
    } else {
        inflateReset(&m_inflate);
    }
    m_inflate.next_in = const_cast<Bytef*>(coded);
    m_inflate.avail_in = uInt(length);
    m_inflate.next_out = out;
    m_inflate.avail_out = uInt(n);
    rc = inflate(&m_inflate, Z_SYNC_FLUSH);
    if (rc == Z_NEED_DICT || rc == Z_MEM_ERROR || rc == Z_DATA_ERROR)
        ThrowZlib(m_inflate, rc);
    const size_t total = size_t(m_inflate.total_out);
    if (rc != Z_STREAM_END) {
        // Output full with input left: more than the tile's bytes.
        if (m_inflate.avail_in > 0)
            ThrowPastItsBytes(int64_t(n));
        // Cut short: fewer bytes go back, which the caller reports; all of
        // them without the check after them are no whole tile either.
        if (total == n)
            ThrowReadError();
    }
    return total;
}

void TileZlib::EncodeTile(int codec, const uint8_t* elements, int size, LossyKind lossy, std::vector<uint8_t>& out)
{
    const size_t bytes = size_t(kTileElements) * size_t(size);
    switch (codec) {
    case 1: DeflateAll(elements, bytes, out); return;
    case 2:
        m_scratch.resize(bytes + 1);
        m_scratch[0] = 0;
        std::memcpy(m_scratch.data() + 1, elements, bytes);
        DeflateAll(m_scratch.data(), bytes + 1, out);
        return;
    case 3:
        m_scratch.resize(kTileElements);
        ZorpaLossyCodec::Encode(elements, lossy, m_scratch.data());
        DeflateAll(m_scratch.data(), kTileElements, out);
        return;
    default: out.assign(elements, elements + bytes); return;
    }
}

int TileZlib::DecodeTile(int codec, const uint8_t* coded, size_t length, int size, LossyKind lossy, uint8_t* elements)
{
    const size_t bytes = size_t(kTileElements) * size_t(size);
    switch (codec) {
    case 1: return int(InflateAll(coded, length, elements, bytes) / size_t(size));
    case 2: {
        m_scratch.resize(bytes + 1);
        const size_t got = InflateAll(coded, length, m_scratch.data(), bytes + 1);
        if (got == 0)
            return 0;
        std::memcpy(elements, m_scratch.data() + 1, got - 1);
        return int((got - 1) / size_t(size));
    }
    case 3: {
        if (ElementSizeOf(lossy) != size)
            return 0;
        m_scratch.resize(kTileElements);
        if (InflateAll(coded, length, m_scratch.data(), kTileElements) != size_t(kTileElements))
            return 0;
        ZorpaLossyCodec::Decode(m_scratch.data(), lossy, elements);
        return kTileElements;
    }
    default: {
        const size_t got = std::min(length, bytes);
        std::memcpy(elements, coded, got);
        return int(got / size_t(size));
    }
    }
}

} // namespace Zorpa::Document::FileFormat::Codecs
