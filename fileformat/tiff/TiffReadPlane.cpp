// The TIFF plane reader: the pixel data of the decoded image into a plane,
// for every sample layout (1 to 15, 16, 24, 32 and 64 bits, integer or
// floating point), strips or tiles, contiguous or separate planes, with
// the horizontal predictor undone, palettes expanded, Lab and WhiteIsZero
// moved into the plane's conventions, associated alpha divided out and an
// opaque alpha channel when the file has none; optionally a reduced
// preview in the same pass.
//
// Each row (or tile row) goes through three steps, all fixed per layout by
// the template argument: the predictor is undone on the stored samples, the
// samples become raw values (packed bits unpacked, 16- and 24-bit floats
// widened), and the raw values become plane values.
// Converted rows are gathered into bands of whole tile rows so that the
// plane is written a 64-row band at a time.
//
// Everything that sizes a buffer or the plane is checked first: the image
// and tile geometry against the reader limits, the offsets list against the
// blocks the image needs, and uncompressed blocks against the file size.
#include "fileformat/tiff/TiffFileStruct.h"

#include "datastorage/DataChannel.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Progress.h"
#include "datastorage/Simd.h"
#include "datastorage/TileBlocksAhead.h"
#include "fileformat/FfLog.h"
#include "fileformat/ReaderParts.h"
#include "fileformat/io/BaseCodec.h"
#include "fileformat/io/PlaneBands.h"
#include "fileformat/io/PlaneBands16.h"
#include "fileformat/io/PlaneRowsProgress.h"
#include "fileformat/tiff/codecs/TiffCodec.h"
#include "fileformat/jpeg/JpegOrientation.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include <emmintrin.h>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelFormat;
using DataStorage::PixelPlane;
using DataStorage::ProgressData;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("FileFormat", text); }

// "Read error! [IFD 0] what": the directory of the image read, its number
// apart ("SubIFD1" -> "SubIFD 1").
[[noreturn]] void ThrowReadError(const TiffFileStruct& s, const QString& what)
{
    throw FileFormatError(Tr("Read error!") + QStringLiteral(" [%1] ").arg(TiffFileStruct::SectionOf(s.ImageIfdName)) +
                          what);
}

// "strip 12" or "tile 12".
QString BlockName(const TiffFileStruct& s, uint64_t index)
{
    return (s.Tiled ? Tr("tile %1") : Tr("strip %1")).arg(index);
}

// Runs body, the decoding of block `index`; a codec's bare "Damaged file!"
// or "Read error!" that leaves it names the directory and the block
// ("Damaged file! [IFD 0] strip 3: its compressed data does not decode"),
// and so does a codec's "Damaged file! what" ("Damaged file! [IFD 0] strip
// 3: its Deflate data does not inflate (incorrect data check)").
template <class Body>
auto InBlock(const TiffFileStruct& s, uint64_t index, Body&& body) -> decltype(body())
{
    try {
        return body();
    } catch (const FileFormatError& e) {
        const QString damaged = Tr("Damaged file!") + QLatin1Char(' ');
        if (e.Message().startsWith(damaged) && !e.Message().startsWith(damaged + QLatin1Char('['))) {
            // "Damaged file! what" of a codec: the block goes before what.
            throw PartError(Tr("Damaged file!"), TiffFileStruct::SectionOf(s.ImageIfdName),
                            BlockName(s, index) + QStringLiteral(": ") + e.Message().mid(damaged.size()));
        }
        if (!IsBareHeadline(e.Message()))
            throw;
        const QString block = BlockName(s, index);
        throw PartError(e.Message(), TiffFileStruct::SectionOf(s.ImageIfdName),
                        e.Message() == Tr("Damaged file!") ? Tr("%1: its compressed data does not decode").arg(block)
                                                           : Tr("%1 ends inside its compressed data").arg(block));
    }
}

// ---- sample layouts ----------------------------------------------------

template <int Bits, bool Float>
struct Layout
{
    static constexpr int kBits = Bits;
    static constexpr bool kFloat = Float;
    // Samples of 1 to 15 bits are packed bytes; wider ones are elements.
    static constexpr bool kPacked = Bits < 16;
    static constexpr int kElementBytes = kPacked ? 1 : Bits / 8;
    using Dest = std::conditional_t<(Bits <= 8), uint8_t, std::conditional_t<(!Float && Bits <= 16), uint16_t, float>>;
    // The raw value of a sample: integers as read, floats widened.
    using Raw = std::conditional_t<Float, std::conditional_t<(Bits == 64), double, float>,
                                   std::conditional_t<(Bits == 64), uint64_t, uint32_t>>;
    static constexpr int kDestType = sizeof(Dest) == 1 ? kType8 : sizeof(Dest) == 2 ? kType16 : kTypeFloat;
};

// A half-precision pattern widened by moving its exponent into the single
// precision range; zero and denormal patterns are not treated apart (a
// zero pattern gives 2^-15, which the conversion below takes away again).
inline float WidenHalf(uint32_t h)
{
    const uint32_t bits = ((h & 0x8000u) << 16) | ((((h >> 10) & 0x1Fu) + 112u) << 23) | ((h & 0x3FFu) << 13);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

inline uint32_t NarrowHalf(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    int exponent = int((bits >> 23) & 0xFF) - 112;
    exponent = std::clamp(exponent, 0, 30);
    return ((bits >> 16) & 0x8000u) | (uint32_t(exponent) << 10) | ((bits >> 13) & 0x3FFu);
}

// 24-bit floats: sign in bit 23, a 7-bit exponent (bias 63) and a 16-bit
// fraction.
inline float WidenFloat24(uint32_t v)
{
    const uint32_t bits = ((v & 0x800000u) << 8) | ((((v >> 16) & 0x7Fu) + 64u) << 23) | ((v & 0xFFFFu) << 7);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

inline uint32_t NarrowFloat24(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    int exponent = int((bits >> 23) & 0xFF) - 64;
    exponent = std::clamp(exponent, 0, 126);
    return ((bits >> 8) & 0x800000u) | (uint32_t(exponent) << 16) | ((bits >> 7) & 0xFFFFu);
}

// Clamped to [0, 1] with NaN becoming 0, the rule of the narrow floats.
inline float CleanNarrow(float f)
{
    if (std::isnan(f) || f < 0.0f)
        return 0.0f;
    return f > 1.0f ? 1.0f : f;
}

// Clamped to [0, 1]; NaN passes.
template <class T>
inline T ClampKeepNaN(T v)
{
    if (v < T(0))
        return T(0);
    if (v > T(1))
        return T(1);
    return v;
}

// Raw value of sample i of a row (or tile row) starting at `row`.
template <class L>
inline typename L::Raw RawSample(const uint8_t* row, size_t i)
{
    constexpr int B = L::kBits;
    if constexpr (L::kPacked) {
        if constexpr (B == 8) {
            return row[i];
        } else {
            const size_t bit = i * B;
            const uint8_t* p = row + (bit >> 3);
            // Up to 15 bits from any bit position lie in three bytes; the
            // buffers carry spare zero bytes behind the row.
            const uint32_t word = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
            return (word >> (24 - int(bit & 7) - B)) & ((1u << B) - 1u);
        }
    } else if constexpr (B == 16) {
        uint16_t v;
        std::memcpy(&v, row + 2 * i, 2);
        if constexpr (L::kFloat)
            return WidenHalf(v);
        else
            return v;
    } else if constexpr (B == 24) {
        const uint8_t* p = row + 3 * i;
        const uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
        if constexpr (L::kFloat)
            return WidenFloat24(v);
        else
            return v;
    } else if constexpr (B == 32) {
        if constexpr (L::kFloat) {
            float v;
            std::memcpy(&v, row + 4 * i, 4);
            return v;
        } else {
            uint32_t v;
            std::memcpy(&v, row + 4 * i, 4);
            return v;
        }
    } else {
        static_assert(B == 64, "sample width");
        if constexpr (L::kFloat) {
            double v;
            std::memcpy(&v, row + 8 * i, 8);
            return v;
        } else {
            uint64_t v;
            std::memcpy(&v, row + 8 * i, 8);
            return v;
        }
    }
}

// A raw value as a plane value.
template <class L>
inline typename L::Dest Convert(typename L::Raw v)
{
    constexpr int B = L::kBits;
    using Dest = typename L::Dest;
    if constexpr (L::kFloat) {
        if constexpr (B == 16)
            return WidenHalf(NarrowHalf(CleanNarrow(v))) - 0x1p-15f;
        else if constexpr (B == 24)
            return WidenFloat24(NarrowFloat24(CleanNarrow(v))) - 0x1p-63f;
        else if constexpr (B == 32)
            return ClampKeepNaN(v);
        else
            return float(ClampKeepNaN(v));
    } else if constexpr (B == 1) {
        return Dest(v ? 255 : 0);
    } else if constexpr (B == 2) {
        return Dest(v * 85);
    } else if constexpr (B == 4) {
        return Dest(v * 17);
    } else if constexpr (B < 8) {
        return Dest(v * 255 / ((1u << B) - 1));
    } else if constexpr (B == 8) {
        return Dest(v);
    } else if constexpr (B < 16) {
        return Dest(v * 65535u / ((1u << B) - 1));
    } else if constexpr (B == 16) {
        return Dest(v);
    } else if constexpr (B == 24) {
        return float(v) / 16777215.0f;
    } else if constexpr (B == 32) {
        return float(double(v) / 4294967295.0);
    } else {
        return float(double(v) * 0x1p-64);
    }
}

template <class L>
constexpr typename L::Raw RawMask()
{
    if constexpr (L::kFloat)
        return 0;
    else if constexpr (L::kBits >= 64)
        return ~uint64_t(0);
    else
        return typename L::Raw((uint64_t(1) << L::kBits) - 1);
}

template <class T>
constexpr T DestMax()
{
    if constexpr (std::is_same_v<T, uint8_t>)
        return 255;
    else if constexpr (std::is_same_v<T, uint16_t>)
        return 65535;
    else
        return 1.0f;
}

// ---- geometry ----------------------------------------------------------

struct Geometry
{
    int model = 0;
    bool palette = false;
    bool whiteIsZero = false;
    bool lab = false;
    bool extra = false;
    bool separate = false;
    int colors = 0;     // colour values per pixel in the plane
    int C = 0;          // values per pixel in the working buffers
    int S = 0;          // samples per pixel in the data (contiguous) or 1
    int filePlanes = 0; // sample planes that are read (separate only)
    uint32_t W = 0, H = 0;
    uint32_t blockW = 0, blockH = 0; // tile size, or (W, rows per strip)
    size_t rowBytes = 0;             // bytes of one stored row of a block
    size_t blockBytes = 0;           // bytes of one whole tile (all slices)
    uint32_t blocksAcross = 1, blocksDown = 1;
    PixelFormat format; // the plane's format of the C values
    uint32_t planeMask = 0;
    int G = 1;
    // Lab: L, a and b as plane values, indexed by the 8- or 16-bit value a
    // sample converts to; empty where that value is the plane's already.
    std::vector<uint16_t> labMap[3];
    // Told of the plane's rows as each band of them is final, when nothing
    // changes them afterwards.
    PlaneRowsProgress* rowsOut = nullptr;
};

// The plane's Lab samples: 8-bit L 0..255 for 0..100 and a, b offset by
// 128; 16-bit L 0..65535 for 0..100 and a, b as (a + 128) x 257, so that
// 0x8080 is 0 (the colour engine's 16-bit Lab words are these x 256 / 257).
// Stored samples:
// - CIELab (8): a, b signed; 16-bit a, b in 1/256 units.
// - ICCLab (9): 8-bit L, a, b unsigned as the plane's; 16-bit L 0..0xFF00
//   for 0..100, a, b signed in 1/256 units as CIELab's (the encoding of the
//   16-bit files colour-management tools write under this value).
// A 16-bit a or b past 127 has no plane value and is limited to 127.
void MakeLabMaps(Geometry& g, uint32_t photometric, int destType)
{
    const bool icc = photometric == TiffFileStruct::kPhotoICCLab;
    if (destType == kType8) {
        if (icc)
            return;
        for (int c = 1; c <= 2; ++c) {
            g.labMap[c].resize(256);
            for (uint32_t v = 0; v < 256; ++v)
                g.labMap[c][v] = uint16_t((v + 128) & 255);
        }
    } else if (destType == kType16) {
        for (int c = 1; c <= 2; ++c) {
            g.labMap[c].resize(65536);
            for (uint32_t v = 0; v < 65536; ++v) {
                const uint32_t offset = v ^ 0x8000u; // signed to offset form
                g.labMap[c][v] = uint16_t(std::min<uint32_t>((offset * 257 + 128) >> 8, 65535));
            }
        }
        if (icc) {
            g.labMap[0].resize(65536);
            for (uint32_t v = 0; v < 65536; ++v)
                g.labMap[0][v] = uint16_t(std::min<uint32_t>((v * 257 + 128) >> 8, 65535));
        }
    }
}

uint32_t ModelMask(int model)
{
    switch (model) {
    case kModelGray: return DataStorage::kMaskGray;
    case kModelRGB: return DataStorage::kMaskRGB;
    case kModelCMYK: return DataStorage::kMaskCMYK;
    case kModelLab: return DataStorage::kMaskLab;
    default: return 0;
    }
}

int ColorCount(int model)
{
    switch (model) {
    case kModelGray: return 1;
    case kModelCMYK: return 4;
    default: return 3;
    }
}

// Floating-point a and b, a / 255, plus this are the plane's (a + 128) / 255.
constexpr float kLabFloatOffset = 128.0f / 255.0f;

// ---- band writer -------------------------------------------------------

// Gathers converted rows and writes them a band of whole plane tile rows
// at a time, into all channels of a format or into one channel. With
// `commitAhead` (a fresh plane that is filled from top to bottom), the
// tile memory of the next few bands is committed on the job pool as rows
// arrive, so that the writes on the reading thread find it ready instead
// of faulting its pages in themselves.
class BandWriter
{
public:
    // rowsOut hears of the rows down to the end of each band written.
    BandWriter(PixelPlane& plane, const PixelFormat& format, int channelId, uint32_t width, int values,
               size_t elementSize, bool commitAhead = false, PlaneRowsProgress* rowsOut = nullptr)
        : m_plane(plane), m_format(format), m_channelId(channelId), m_width(width),
          m_stride(size_t(width) * size_t(values) * elementSize), m_elementSize(elementSize), m_rowsOut(rowsOut)
    {
        m_band.resize(m_stride * kBandRows);
        if (commitAhead)
            m_ahead =
                std::make_unique<DataStorage::TileBlocksAhead>(DataStorage::DataChannel::kTileElements * elementSize);
    }

    // The slot of row y (rows come in rising order, one pass at a time).
    uint8_t* Row(uint32_t y)
    {
        if (m_rows > 0 && (y != m_first + m_rows || (y % kBandRows) == 0))
            Flush();
        if (m_rows == 0) {
            m_first = y;
            if (m_ahead)
                CommitAhead(y);
        }
        return m_band.data() + size_t(m_rows) * m_stride;
    }
    void Commit() { ++m_rows; }
    size_t Stride() const { return m_stride; }

    void Flush()
    {
        if (m_rows == 0)
            return;
        const Rect r{0, int(m_first), int(m_width), int(m_first + m_rows)};
        if (m_channelId > 0) {
            if (DataStorage::DataChannel* ch = m_plane.GetChannelForWrite(m_channelId))
                DataStorage::setData(*ch, r, m_band.data(), unsigned(m_stride));
        } else if (m_format.CommonType() == kType8 && m_format.Count() <= 16) {
            // 8-bit rows go through the band transfer, a tile at a time.
            int ids[DataStorage::PixelFormat::kMaxChannels];
            for (int i = 0; i < m_format.Count(); ++i)
                ids[i] = m_format.Id(i);
            BandToPlane(m_plane, ids, m_format.Count(), int(m_first), int(m_rows), m_band.data(), m_stride);
        } else if (m_format.CommonType() == kType16 && m_format.Count() <= 4) {
            // 16-bit rows likewise, split straight into the tiles.
            int ids[4];
            for (int i = 0; i < m_format.Count(); ++i)
                ids[i] = m_format.Id(i);
            BandToPlane16(m_plane, ids, m_format.Count(), int(m_first), int(m_rows), m_band.data(), m_stride);
        } else {
            // Wider samples: split into one run per channel and copied into
            // the channels as stored (their types are the buffer's).
            const int n = m_format.Count();
            const size_t elem = size_t(DataStorage::PixelFormat::ElementSize(m_format.CommonType()));
            const size_t pixels = size_t(m_width) * m_rows;
            m_split.resize(pixels * elem);
            for (int c = 0; c < n; ++c) {
                DataStorage::DataChannel* ch = m_plane.GetChannelForWrite(m_format.Id(c));
                if (!ch)
                    continue;
                const uint8_t* src = m_band.data() + size_t(c) * elem;
                uint8_t* dst = m_split.data();
                const size_t step = size_t(n) * elem;
                if (elem == 2) {
                    for (size_t i = 0; i < pixels; ++i)
                        std::memcpy(dst + 2 * i, src + i * step, 2);
                } else {
                    for (size_t i = 0; i < pixels; ++i)
                        std::memcpy(dst + 4 * i, src + i * step, 4);
                }
                DataStorage::setData(*ch, r, m_split.data(), unsigned(size_t(m_width) * elem));
            }
        }
        if (m_rowsOut)
            m_rowsOut->RowsFinal(m_plane, int(m_first + m_rows));
        m_rows = 0;
    }

    static constexpr uint32_t kBandRows = 64;

private:
    // The tiles of the band starting at row y and of a few below it, in
    // the channels this writer fills (asked for as rows arrive, so that a
    // header claiming a tall picture in front of short data commits little).
    void CommitAhead(uint32_t y)
    {
        constexpr uint32_t kAheadBands = 8;
        constexpr uint32_t kTile = uint32_t(DataStorage::DataChannel::kTileSize);
        const uint32_t height = uint32_t(std::max(m_plane.Height(), 0));
        const uint32_t bandsLeft = (height - std::min(height, y) + kBandRows - 1) / kBandRows;
        const int channels = m_channelId > 0 ? 1 : m_format.Count();
        const size_t bandBlocks = size_t((m_width + kTile - 1) / kTile) * size_t(channels);
        m_ahead->Ensure(size_t(std::min(kAheadBands, bandsLeft)) * bandBlocks *
                        DataStorage::DataChannel::kTileElements * m_elementSize);
    }

    PixelPlane& m_plane;
    const PixelFormat& m_format;
    int m_channelId;
    uint32_t m_width;
    size_t m_stride;
    size_t m_elementSize;
    PlaneRowsProgress* m_rowsOut;
    std::unique_ptr<DataStorage::TileBlocksAhead> m_ahead;
    std::vector<uint8_t> m_band;
    std::vector<uint8_t> m_split;
    uint32_t m_first = 0;
    uint32_t m_rows = 0;
};

// ---- the reader --------------------------------------------------------

template <class L>
class PlaneReader
{
public:
    using Dest = typename L::Dest;
    using Raw = typename L::Raw;

    PlaneReader(TiffFileStruct& s, const Geometry& g, PixelPlane& plane, PixelPlane* preview, ProgressData* progress)
        : m_s(s), m_g(g), m_plane(plane), m_preview(preview), m_progress(progress)
    {}

    void Run()
    {
        const size_t rowSamples = size_t(m_g.blockW) * size_t(m_g.S);
        m_raw.resize(rowSamples + 1);
        m_out.resize(size_t(m_g.blockW) * size_t(m_g.C) * (m_s.Tiled ? m_g.blockH : 1) + 1);
        if (m_s.Tiled)
            RunTiles();
        else
            RunStrips();
    }

private:
    // Raw values of one stored row (pixels x S samples), predictor undone.
    // Whole-byte samples are restored in the stored buffer, on their bit
    // patterns: horizontal differencing adds integers modulo 2^B (float
    // samples included, as writers difference their bit patterns), and the
    // floating-point predictor adds bytes and then gathers each sample's
    // bytes from the row's byte planes, most significant plane first.
    void Unpack(uint8_t* row, size_t pixels)
    {
        const size_t n = pixels * size_t(m_g.S);
        if constexpr (!L::kPacked || L::kBits == 8) {
            if (m_s.Predictor == 2)
                UndoDifferencing(row, n);
            else if (m_s.Predictor == 3)
                UndoFloatPredictor(row, n);
            for (size_t i = 0; i < n; ++i)
                m_raw[i] = RawSample<L>(row, i);
        } else {
            for (size_t i = 0; i < n; ++i)
                m_raw[i] = RawSample<L>(row, i);
            if (m_s.Predictor == 2) {
                const size_t S = size_t(m_g.S);
                constexpr Raw mask = RawMask<L>();
                for (size_t i = S; i < n; ++i)
                    m_raw[i] = Raw((m_raw[i] + m_raw[i - S]) & mask);
            }
        }
    }

    // Running sums of each of S interleaved samples, 16 bytes at a time:
    // within a vector the sums come from shifted adds (by S, 2S, 4S ...
    // elements), and each vector starts from the last S sums before it,
    // which are the previous vector's last S elements whatever the phase of
    // the pixels. Returns how many elements are done (whole vectors).
    template <class E, int S>
    static size_t UndoDifferencingSse2(uint8_t* row, size_t n)
    {
        constexpr size_t kLanes = 16 / sizeof(E);
        constexpr int kStep = S * int(sizeof(E));
        auto add = [](__m128i a, __m128i b) {
            if constexpr (sizeof(E) == 1)
                return _mm_add_epi8(a, b);
            else
                return _mm_add_epi16(a, b);
        };
        __m128i previous = _mm_setzero_si128();
        size_t i = 0;
        for (; i + kLanes <= n; i += kLanes) {
            uint8_t* p = row + i * sizeof(E);
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            v = add(v, _mm_srli_si128(previous, 16 - kStep));
            v = add(v, _mm_slli_si128(v, kStep));
            if constexpr (2 * kStep < 16)
                v = add(v, _mm_slli_si128(v, 2 * kStep));
            if constexpr (4 * kStep < 16)
                v = add(v, _mm_slli_si128(v, 4 * kStep));
            if constexpr (8 * kStep < 16)
                v = add(v, _mm_slli_si128(v, 8 * kStep));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
            previous = v;
        }
        return i;
    }

    // Running sums of each of S interleaved samples (integers modulo 2^16
    // or 2^8): the vector form where there is one, then the rest kept in
    // registers.
    template <class E, int S>
    static void UndoDifferencingBy(uint8_t* row, size_t n)
    {
        if (DataStorage::GetSimdLevel() >= DataStorage::kSimdSse2) {
            size_t i = UndoDifferencingSse2<E, S>(row, n);
            if (i < size_t(S))
                i = size_t(S);
            for (; i < n; ++i) {
                E a, b;
                std::memcpy(&a, row + i * sizeof(E), sizeof(E));
                std::memcpy(&b, row + (i - size_t(S)) * sizeof(E), sizeof(E));
                a = E(a + b);
                std::memcpy(row + i * sizeof(E), &a, sizeof(E));
            }
            return;
        }
        E sum[S];
        std::memcpy(sum, row, sizeof(sum));
        const size_t pixels = n / size_t(S);
        for (size_t x = 1; x < pixels; ++x) {
            uint8_t* p = row + x * size_t(S) * sizeof(E);
            E v[S];
            std::memcpy(v, p, sizeof(v));
            for (int k = 0; k < S; ++k)
                sum[k] = E(sum[k] + v[k]);
            std::memcpy(p, sum, sizeof(sum));
        }
    }

    void UndoDifferencing(uint8_t* row, size_t n)
    {
        const size_t S = size_t(m_g.S);
        constexpr int bytes = L::kElementBytes;
        if constexpr (bytes == 1 || bytes == 2) {
            using E = std::conditional_t<bytes == 1, uint8_t, uint16_t>;
            if (n % S == 0 && n >= S) {
                switch (S) {
                case 1: UndoDifferencingBy<E, 1>(row, n); return;
                case 2: UndoDifferencingBy<E, 2>(row, n); return;
                case 3: UndoDifferencingBy<E, 3>(row, n); return;
                case 4: UndoDifferencingBy<E, 4>(row, n); return;
                default: break;
                }
            }
        }
        auto run = [&](auto* v) {
            using E = std::remove_pointer_t<decltype(v)>;
            for (size_t i = S; i < n; ++i) {
                E a, b;
                std::memcpy(&a, reinterpret_cast<uint8_t*>(v) + i * sizeof(E), sizeof(E));
                std::memcpy(&b, reinterpret_cast<uint8_t*>(v) + (i - S) * sizeof(E), sizeof(E));
                a = E(a + b);
                std::memcpy(reinterpret_cast<uint8_t*>(v) + i * sizeof(E), &a, sizeof(E));
            }
        };
        if constexpr (bytes == 1)
            run(row);
        else if constexpr (bytes == 2)
            run(reinterpret_cast<uint16_t*>(row));
        else if constexpr (bytes == 4)
            run(reinterpret_cast<uint32_t*>(row));
        else if constexpr (bytes == 8)
            run(reinterpret_cast<uint64_t*>(row));
        else {
            // 24-bit elements, low byte first.
            for (size_t i = S; i < n; ++i) {
                uint8_t* a = row + 3 * i;
                const uint8_t* b = row + 3 * (i - S);
                const uint32_t sum = (uint32_t(a[0]) | uint32_t(a[1]) << 8 | uint32_t(a[2]) << 16) +
                                     (uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16);
                a[0] = uint8_t(sum);
                a[1] = uint8_t(sum >> 8);
                a[2] = uint8_t(sum >> 16);
            }
        }
    }

    void UndoFloatPredictor(uint8_t* row, size_t n)
    {
        constexpr size_t bytes = size_t(L::kElementBytes);
        const size_t total = n * bytes;
        const size_t S = size_t(m_g.S);
        for (size_t i = S; i < total; ++i)
            row[i] = uint8_t(row[i] + row[i - S]);
        m_shuffle.assign(row, row + total);
        for (size_t i = 0; i < n; ++i)
            for (size_t k = 0; k < bytes; ++k)
                row[i * bytes + k] = m_shuffle[(bytes - 1 - k) * n + i];
    }

    // Converted values of `pixels` pixels into out (C values each), for the
    // contiguous layout, or position `position` (separate planes: one value
    // per pixel, out has one value per pixel).
    void ConvertContiguous(size_t pixels, Dest* out)
    {
        const int S = m_g.S;
        const int C = m_g.C;
        if (m_g.palette) {
            ConvertPalette(pixels, out, S, C);
            return;
        }
        for (size_t x = 0; x < pixels; ++x) {
            const Raw* src = &m_raw[x * size_t(S)];
            Dest* dst = out + x * size_t(C);
            for (int c = 0; c < C; ++c)
                dst[c] = Convert<L>(src[c]);
            if constexpr (L::kFloat) {
                if (m_g.lab) {
                    dst[1] = LabFloat(src[1]);
                    dst[2] = LabFloat(src[2]);
                }
            }
        }
        for (int c = 0; c < C; ++c)
            FixUp(out + c, pixels, size_t(C), c);
    }

    void ConvertPalette(size_t pixels, Dest* out, int S, int C)
    {
        const auto& map = m_s.ColorMap;
        const size_t entries = map.size();
        for (size_t x = 0; x < pixels; ++x) {
            const Raw* src = &m_raw[x * size_t(S)];
            Dest* dst = out + x * size_t(C);
            const uint64_t index = uint64_t(src[0]);
            if (index < entries) {
                const TiffFileStruct::ColorMapEntry& e = map[size_t(index)];
                dst[0] = PaletteValue(e.red);
                dst[1] = PaletteValue(e.green);
                dst[2] = PaletteValue(e.blue);
            } else {
                // Indexes past the map are black.
                dst[0] = dst[1] = dst[2] = Dest(0);
            }
            if (C > 3)
                dst[3] = Convert<L>(src[1]);
        }
    }

    static Dest PaletteValue(uint16_t v)
    {
        if constexpr (sizeof(Dest) == 1)
            return Dest(v >> 8);
        else
            return Dest(v);
    }

    void ConvertPosition(size_t pixels, Dest* out, int position)
    {
        for (size_t x = 0; x < pixels; ++x)
            out[x] = Convert<L>(m_raw[x]);
        if constexpr (L::kFloat) {
            if (m_g.lab && (position == 1 || position == 2)) {
                for (size_t x = 0; x < pixels; ++x)
                    out[x] = LabFloat(m_raw[x]);
                return;
            }
        }
        FixUp(out, pixels, 1, position);
    }

    // Floating-point Lab a and b are signed, a / 255 (-0.5 to 0.5 for the
    // plane's range): moved to the plane's offset form, (a + 128) / 255,
    // before they are limited, so that negative values survive.
    static float LabFloat(Raw v) { return LimitUnit(float(v) + kLabFloatOffset); }

    static float LimitUnit(float f)
    {
        if (f < 0.0f)
            return 0.0f;
        return f > 1.0f ? 1.0f : f;
    }

    // Lab samples to the plane's form (see MakeLabMaps); WhiteIsZero
    // inverted.
    void FixUp(Dest* v, size_t count, size_t step, int position)
    {
        if (m_g.lab && position >= 0 && position <= 2 && !L::kFloat) {
            if constexpr (std::is_floating_point_v<Dest>) {
                // Integers wider than 16 bits, as fractions of their range:
                // a and b are signed.
                if (position == 0)
                    return;
                for (size_t i = 0; i < count; ++i) {
                    Dest& d = v[i * step];
                    d = LimitUnit((d >= 0.5f ? d - 1.0f : d) + kLabFloatOffset);
                }
            } else {
                const std::vector<uint16_t>& map = m_g.labMap[position];
                if (map.empty())
                    return;
                for (size_t i = 0; i < count; ++i) {
                    Dest& d = v[i * step];
                    d = Dest(map[d]);
                }
            }
        } else if (m_g.whiteIsZero && position == 0) {
            for (size_t i = 0; i < count; ++i) {
                Dest& d = v[i * step];
                if constexpr (std::is_floating_point_v<Dest>)
                    d = 1.0f - d;
                else
                    d = Dest(~d);
            }
        }
    }

    // The codec starts the block just entered (BlockIndex - 1) with its byte
    // count from the directory, when there is one, and the bytes to be read.
    void BeginBlock(uint64_t decoded)
    {
        const size_t i = size_t(m_s.BlockIndex - 1);
        const uint64_t stored = i < m_s.ByteCounts.size() ? m_s.ByteCounts[i] : 0;
        const std::shared_ptr<Codecs::BaseCodec> codec = m_s.GetCodec();
        if (auto* tiff = dynamic_cast<Codecs::TiffCodec*>(codec.get()))
            tiff->BeginBlockRead(stored, decoded);
        else
            codec->Reset();
    }

    // Every block this reader will read, in order, for a codec that decodes
    // ahead.
    void PlanBlocks()
    {
        const std::shared_ptr<Codecs::BaseCodec> codec = m_s.GetCodec();
        auto* tiff = dynamic_cast<Codecs::TiffCodec*>(codec.get());
        if (!tiff)
            return;
        const uint64_t perPlane = uint64_t(m_g.blocksAcross) * m_g.blocksDown;
        const uint64_t count = perPlane * uint64_t(m_g.separate ? m_g.filePlanes : 1);
        std::vector<Codecs::TiffCodec::PlannedBlock> plan;
        plan.reserve(size_t(count));
        for (uint64_t i = m_s.BlockIndex; i < count && i < m_s.Offsets.size(); ++i) {
            Codecs::TiffCodec::PlannedBlock b;
            b.offset = int64_t(m_s.Offsets[size_t(i)]);
            b.stored = i < m_s.ByteCounts.size() ? m_s.ByteCounts[size_t(i)] : 0;
            if (m_s.Tiled) {
                b.decoded = m_g.blockBytes;
            } else {
                const uint64_t strip = i % m_g.blocksDown;
                b.decoded = std::min<uint64_t>(m_g.blockH, uint64_t(m_g.H) - strip * m_g.blockH) * m_g.rowBytes;
            }
            plan.push_back(b);
        }
        tiff->PlanBlockReads(std::move(plan));
    }

    // True when the stored samples of a row are the plane's values, in the
    // plane's order, once horizontal differencing is undone: whole 8- or
    // 16-bit integers of every channel, nothing to convert.
    bool Direct() const
    {
        const Geometry& g = m_g;
        return !g.separate && !g.palette && (L::kBits == 8 || L::kBits == 16) && !L::kFloat &&
               (m_s.Predictor == 1 || m_s.Predictor == 2) && g.S == g.C && !g.lab && !g.whiteIsZero;
    }

    // A stored row of `pixels` pixels of a direct layout made plane values
    // in place.
    void UndoDirect(uint8_t* row, size_t pixels)
    {
        if (m_s.Predictor == 2)
            UndoDifferencing(row, pixels * size_t(m_g.S));
    }

    // ---- strips --------------------------------------------------------

    // Enters the next strip when the current one has given all its rows.
    void BeginStripIfDone()
    {
        if (uint32_t(m_s.RowsTaken) < m_s.RowsPerStrip)
            return;
        m_s.RowsTaken = 0;
        if (m_s.BlockIndex >= m_s.Offsets.size() || !m_s.Seek(m_s.Offsets[m_s.BlockIndex]))
            ThrowReadError(m_s, Tr("%1 starts past the file").arg(BlockName(m_s, m_s.BlockIndex)));
        ++m_s.BlockIndex;
        const uint64_t strip = uint64_t(m_s.BlockIndex - 1) % m_g.blocksDown;
        const uint64_t rows = std::min<uint64_t>(m_g.blockH, uint64_t(m_g.H) - strip * m_g.blockH);
        InBlock(m_s, m_s.BlockIndex - 1, [&] { BeginBlock(rows * m_g.rowBytes); });
    }

    // `rows` stored rows of the current strip through the codec into dst.
    void ReadStripRows(uint8_t* dst, uint32_t rows)
    {
        const size_t bytes = m_g.rowBytes * rows;
        InBlock(m_s, m_s.BlockIndex - 1, [&] {
            if (L::kPacked || m_s.Predictor == 3) {
                const int32_t got = m_s.ReadData(dst, int32_t(bytes));
                if (size_t(std::max(got, 0)) != bytes)
                    ThrowReadError(m_s, Tr("%1 ends before its rows").arg(BlockName(m_s, m_s.BlockIndex - 1)));
            } else {
                const int32_t n = int32_t(bytes / L::kElementBytes);
                if (ReadElements(dst, n) != n)
                    ThrowReadError(m_s, Tr("%1 ends before its rows").arg(BlockName(m_s, m_s.BlockIndex - 1)));
            }
        });
        m_s.RowsTaken += int32_t(rows);
    }

    // One stored row through the codec into m_block.
    void ReadStripRow()
    {
        BeginStripIfDone();
        ReadStripRows(m_block.data(), 1);
    }

    int32_t ReadElements(uint8_t* buffer, int32_t n)
    {
        constexpr int B = L::kBits;
        if constexpr (B == 16)
            return m_s.ReadUInt16Data(reinterpret_cast<uint16_t*>(buffer), n);
        else if constexpr (B == 24)
            return m_s.ReadUInt24Data(buffer, n);
        else if constexpr (B == 32 && L::kFloat)
            return m_s.ReadFloatData(reinterpret_cast<float*>(buffer), n);
        else if constexpr (B == 32)
            return m_s.ReadUInt32Data(reinterpret_cast<uint32_t*>(buffer), n);
        else if constexpr (B == 64 && L::kFloat)
            return m_s.ReadDoubleData(reinterpret_cast<double*>(buffer), n);
        else
            return m_s.ReadUInt64Data(reinterpret_cast<uint64_t*>(buffer), n);
    }

    void RunStrips()
    {
        const Geometry& g = m_g;
        // Element buffers are 8-byte aligned: the typed reads fill them in place.
        m_blockStore.assign((g.rowBytes + 16) / 8 + 1, 0);
        m_block = {reinterpret_cast<uint8_t*>(m_blockStore.data()), g.rowBytes + 8};
        const int passes = g.separate ? g.filePlanes : 1;
        const size_t W = g.W;
        std::vector<Dest> previewRow;
        PlanBlocks();
        for (int p = 0; p < passes; ++p) {
            m_s.RowsTaken = int32_t(m_s.RowsPerStrip);
            // Separate planes: one channel per pass, except the index pass of
            // a palette image, which fills red, green and blue.
            const bool paletteIndexPass = g.separate && g.palette && p == 0;
            int channelId = 0;
            int values = g.C;
            PixelFormat passFormat;
            if (g.separate && !paletteIndexPass) {
                const int position = g.palette ? 3 : p;
                channelId = g.format.Id(position);
                values = 1;
            } else if (paletteIndexPass) {
                passFormat =
                    PixelFormat(uint32_t(DataStorage::kMaskRGB & DataStorage::kColorChannelsMask), L::kDestType);
                values = 3;
            }
            const PixelFormat& fmt = paletteIndexPass ? passFormat : g.format;
            // A plane of several bands commits its tile memory ahead.
            BandWriter band(m_plane, fmt, channelId, g.W, values, sizeof(Dest), g.H > BandWriter::kBandRows,
                            passes == 1 ? g.rowsOut : nullptr);
            std::unique_ptr<BandWriter> previewBand;
            const uint32_t pw = (g.W + uint32_t(g.G) - 1) / uint32_t(g.G);
            if (m_preview) {
                previewBand = std::make_unique<BandWriter>(*m_preview, fmt, channelId, pw, values, sizeof(Dest));
                previewRow.resize(size_t(pw) * size_t(values));
            }
            const bool direct = Direct();
            if (direct && !m_preview && band.Stride() == g.rowBytes) {
                // The rows of a strip that fall in one band are read into
                // it with one codec call; its rows are as long as the
                // stored ones.
                const uint32_t most = uint32_t(std::max<size_t>(1, size_t(0x7FFFFFFF) / g.rowBytes));
                for (uint32_t y = 0; y < g.H;) {
                    BeginStripIfDone();
                    const uint32_t inStrip = m_s.RowsPerStrip - uint32_t(m_s.RowsTaken);
                    const uint32_t inBand = BandWriter::kBandRows - y % BandWriter::kBandRows;
                    const uint32_t rows = std::min({inStrip, inBand, g.H - y, most});
                    uint8_t* out = band.Row(y);
                    ReadStripRows(out, rows);
                    for (uint32_t r = 0; r < rows; ++r) {
                        UndoDirect(out + size_t(r) * g.rowBytes, W);
                        band.Commit();
                        CheckCancelAndUpdate(m_progress);
                    }
                    y += rows;
                }
                band.Flush();
                continue;
            }
            for (uint32_t y = 0; y < g.H; ++y) {
                ReadStripRow();
                Dest* out = reinterpret_cast<Dest*>(band.Row(y));
                if (direct) {
                    UndoDirect(m_block.data(), W);
                    std::memcpy(out, m_block.data(), W * size_t(g.C) * sizeof(Dest));
                } else {
                    Unpack(m_block.data(), W);
                    if (!g.separate)
                        ConvertContiguous(W, out);
                    else if (paletteIndexPass)
                        ConvertPalette(W, out, 1, 3);
                    else
                        ConvertPosition(W, out, g.palette ? 3 : p);
                }
                if (m_preview && y % uint32_t(g.G) == 0) {
                    Dest* pr = reinterpret_cast<Dest*>(previewBand->Row(y / uint32_t(g.G)));
                    for (uint32_t x = 0; x < pw; ++x)
                        for (int c = 0; c < values; ++c)
                            pr[size_t(x) * size_t(values) + size_t(c)] =
                                out[size_t(x) * size_t(g.G) * size_t(values) + size_t(c)];
                    previewBand->Commit();
                }
                band.Commit();
                CheckCancelAndUpdate(m_progress);
            }
            band.Flush();
            if (previewBand)
                previewBand->Flush();
        }
    }

    // ---- tiles ---------------------------------------------------------

    void ReadTile()
    {
        if (m_s.BlockIndex >= m_s.Offsets.size() || !m_s.Seek(m_s.Offsets[m_s.BlockIndex]))
            ThrowReadError(m_s, Tr("%1 starts past the file").arg(BlockName(m_s, m_s.BlockIndex)));
        ++m_s.BlockIndex;
        InBlock(m_s, m_s.BlockIndex - 1, [&] {
            BeginBlock(m_g.blockBytes);
            const size_t bytes = m_g.blockBytes;
            if (L::kPacked || m_s.Predictor == 3) {
                const int32_t got = m_s.ReadData(m_block.data(), int32_t(bytes));
                if (size_t(std::max(got, 0)) != bytes)
                    ThrowReadError(m_s, Tr("%1 ends before its rows").arg(BlockName(m_s, m_s.BlockIndex - 1)));
            } else {
                const int32_t n = int32_t(bytes / L::kElementBytes);
                if (ReadElements(m_block.data(), n) != n)
                    ThrowReadError(m_s, Tr("%1 ends before its rows").arg(BlockName(m_s, m_s.BlockIndex - 1)));
            }
        });
    }

    void RunTiles()
    {
        const Geometry& g = m_g;
        m_blockStore.assign((g.blockBytes + 16) / 8 + 1, 0);
        m_block = {reinterpret_cast<uint8_t*>(m_blockStore.data()), g.blockBytes + 8};
        const int passes = g.separate ? g.filePlanes : 1;
        const uint32_t TW = g.blockW, TL = g.blockH;
        PlanBlocks();
        const uint32_t G = uint32_t(g.G);
        std::vector<Dest> previewTile;
        for (int p = 0; p < passes; ++p) {
            const bool paletteIndexPass = g.separate && g.palette && p == 0;
            int channelId = 0;
            int values = g.C;
            PixelFormat passFormat;
            if (g.separate && !paletteIndexPass) {
                channelId = g.format.Id(g.palette ? 3 : p);
                values = 1;
            } else if (paletteIndexPass) {
                passFormat =
                    PixelFormat(uint32_t(DataStorage::kMaskRGB & DataStorage::kColorChannelsMask), L::kDestType);
                values = 3;
            }
            const PixelFormat& fmt = paletteIndexPass ? passFormat : g.format;
            const uint32_t ptw = (TW + G - 1) / G, ptl = (TL + G - 1) / G;
            if (m_preview)
                previewTile.resize(size_t(ptw) * size_t(ptl) * size_t(values));
            // Stored samples that are already plane values go in as read.
            const bool direct = Direct();
            // The plane's tile memory of each row of file tiles, and of the
            // next, is committed on the pool as the tiles arrive.
            DataStorage::TileBlocksAhead ahead(DataStorage::DataChannel::kTileElements * sizeof(Dest));
            constexpr uint32_t kPlaneTile = uint32_t(DataStorage::DataChannel::kTileSize);
            const size_t rowBlocks = size_t((uint64_t(g.W) + kPlaneTile - 1) / kPlaneTile) *
                                     size_t((uint64_t(TL) + kPlaneTile - 1) / kPlaneTile) *
                                     size_t(channelId > 0 ? 1 : fmt.Count());
            for (uint32_t ty = 0; ty < g.blocksDown; ++ty) {
                if (g.blocksDown > 1)
                    ahead.Ensure(std::min<size_t>(2, g.blocksDown - ty) * rowBlocks *
                                 DataStorage::DataChannel::kTileElements * sizeof(Dest));
                for (uint32_t tx = 0; tx < g.blocksAcross; ++tx) {
                    ReadTile();
                    Dest* out = m_out.data();
                    unsigned stride = unsigned(size_t(TW) * size_t(values) * sizeof(Dest));
                    if (direct) {
                        for (uint32_t r = 0; r < TL; ++r)
                            UndoDirect(m_block.data() + size_t(r) * g.rowBytes, TW);
                        out = reinterpret_cast<Dest*>(m_block.data());
                        stride = unsigned(g.rowBytes);
                    } else {
                        for (uint32_t r = 0; r < TL; ++r) {
                            Unpack(m_block.data() + size_t(r) * g.rowBytes, TW);
                            Dest* row = out + size_t(r) * size_t(TW) * size_t(values);
                            if (!g.separate)
                                ConvertContiguous(TW, row);
                            else if (paletteIndexPass)
                                ConvertPalette(TW, row, 1, 3);
                            else
                                ConvertPosition(TW, row, g.palette ? 3 : p);
                        }
                    }
                    const int x0 = int(tx * TW), y0 = int(ty * TL);
                    const Rect r{x0, y0, int(int64_t(x0) + TW), int(int64_t(y0) + TL)};
                    WriteBlock(m_plane, r, out, stride, fmt, channelId);
                    if (m_preview) {
                        for (uint32_t yy = 0; yy < ptl; ++yy)
                            for (uint32_t xx = 0; xx < ptw; ++xx)
                                for (int c = 0; c < values; ++c)
                                    previewTile[(size_t(yy) * ptw + xx) * size_t(values) + size_t(c)] =
                                        out[(size_t(yy) * G * TW + size_t(xx) * G) * size_t(values) + size_t(c)];
                        const Rect pr{x0 / int(G), y0 / int(G), x0 / int(G) + int(ptw), y0 / int(G) + int(ptl)};
                        WriteBlock(*m_preview, pr, previewTile.data(),
                                   unsigned(size_t(ptw) * size_t(values) * sizeof(Dest)), fmt, channelId);
                    }
                    CheckCancelAndUpdate(m_progress);
                }
            }
        }
    }

    static void WriteBlock(PixelPlane& plane, const Rect& r, const void* data, unsigned stride, const PixelFormat& fmt,
                           int channelId)
    {
        if (channelId > 0) {
            if (DataStorage::DataChannel* ch = plane.GetChannelForWrite(channelId))
                DataStorage::setData(*ch, r, data, stride);
        } else {
            DataStorage::setPlaneData(plane, r, data, stride, fmt);
        }
    }

    struct ByteSpan
    {
        uint8_t* ptr = nullptr;
        size_t size = 0;
        uint8_t* data() const { return ptr; }
    };

    TiffFileStruct& m_s;
    const Geometry& m_g;
    PixelPlane& m_plane;
    PixelPlane* m_preview;
    ProgressData* m_progress;
    std::vector<uint64_t> m_blockStore;
    ByteSpan m_block;
    std::vector<Raw> m_raw;
    std::vector<uint8_t> m_shuffle;
    std::vector<Dest> m_out;
};

// ---- associated alpha --------------------------------------------------

// Colour values of premultiplied pixels divided by their alpha, a band at
// a time: c' = c x max / a, rounded and limited to max; pixels of alpha 0
// keep their (zero) colour.
void DivideOutAlpha(PixelPlane& plane, const PixelFormat& format)
{
    const int n = format.Count();
    const int type = format.CommonType();
    if (n < 2 || plane.Width() <= 0 || plane.Height() <= 0)
        return;
    const int elem = PixelFormat::ElementSize(type);
    const size_t stride = size_t(plane.Width()) * size_t(n) * size_t(elem);
    constexpr int kRows = 64;
    std::vector<uint8_t> band(stride * kRows);
    for (int y = 0; y < plane.Height(); y += kRows) {
        const int rows = std::min(kRows, plane.Height() - y);
        const Rect r{0, y, plane.Width(), y + rows};
        DataStorage::getPlaneData(plane, r, band.data(), unsigned(stride), format);
        const size_t pixels = size_t(plane.Width()) * size_t(rows);
        auto run = [&](auto* v, auto max) {
            using T = std::remove_pointer_t<decltype(v)>;
            for (size_t i = 0; i < pixels; ++i) {
                T* px = v + i * size_t(n);
                const T a = px[n - 1];
                if (a == T(0) || a >= max)
                    continue;
                for (int c = 0; c < n - 1; ++c) {
                    if constexpr (std::is_floating_point_v<T>) {
                        px[c] = std::min(max, px[c] / a);
                    } else {
                        const uint64_t q = (uint64_t(px[c]) * uint64_t(max) + uint64_t(a) / 2) / uint64_t(a);
                        px[c] = T(std::min<uint64_t>(q, uint64_t(max)));
                    }
                }
            }
        };
        if (type == kType8)
            run(band.data(), uint8_t(255));
        else if (type == kType16)
            run(reinterpret_cast<uint16_t*>(band.data()), uint16_t(65535));
        else if (type == kTypeFloat)
            run(reinterpret_cast<float*>(band.data()), 1.0f);
        DataStorage::setPlaneData(plane, r, band.data(), unsigned(stride), format);
    }
}

// ---- set-up ------------------------------------------------------------

// Stored bytes of `pixels` pixels of `samples` samples of `bits` bits: one
// row, padded to whole bytes.
bool RowBytes(uint32_t pixels, int samples, uint32_t bits, size_t& out)
{
    int64_t b = 0;
    if (!CheckedMul(int64_t(pixels), int64_t(samples), b) || !CheckedMul(b, int64_t(bits), b))
        return false;
    out = size_t((b + 7) / 8);
    return true;
}

Geometry Prepare(TiffFileStruct& s, bool withPreview, int minPreviewSide)
{
    const ReaderLimits& limits = s.Limits();
    Geometry g;
    g.model = s.GetColorModel();
    if (g.model == kModelOther)
        throw FileFormatError(Tr("Unsupported color space!"));
    const uint32_t B = s.BitsPerSample;
    const bool isFloat = s.SampleFormat == 3 && (B == 16 || B == 24 || B == 32 || B == 64);
    if (!(B >= 1 && B <= 16) && B != 24 && B != 32 && B != 64)
        throw FileFormatError(Tr("Unsupported bit depth!"));

    g.W = s.ImageWidth;
    g.H = s.ImageLength;
    if (int64_t(g.W) > limits.maxSide || int64_t(g.H) > limits.maxSide ||
        int64_t(g.W) * int64_t(g.H) > limits.maxPixels)
        throw LimitError("Image", Tr("image size %1 x %2 exceeds the reader limits").arg(g.W).arg(g.H));

    g.palette = s.PhotometricInterpretation == TiffFileStruct::kPhotoPalette;
    g.whiteIsZero = s.PhotometricInterpretation == TiffFileStruct::kPhotoWhiteIsZero;
    g.lab = g.model == kModelLab;
    g.separate = s.PlanarConfiguration == 2;
    g.colors = ColorCount(g.model);

    if (g.palette) {
        if (B > 16 || isFloat)
            throw LimitError("Palette", Tr("palette images of %1-bit%2 samples are not supported")
                                            .arg(B)
                                            .arg(isFloat ? Tr(" floating-point") : QString()));
        if (s.ColorMap.empty())
            throw LimitError("Palette", Tr("palette image without a colour map"));
        if (int64_t(s.ColorMap.size()) > limits.maxPaletteEntries)
            throw LimitError("Palette", Tr("%1 colour map entries").arg(s.ColorMap.size()));
    }
    // Samples the colour model needs: the codecs of YCbCr and LogLuv data
    // deliver their own samples.
    const bool codecSamples =
        s.PhotometricInterpretation == TiffFileStruct::kPhotoYCbCr ||
        s.Compression == TiffFileStruct::kCompressionSgiLog || s.Compression == TiffFileStruct::kCompressionSgiLog24 ||
        s.Compression == TiffFileStruct::kCompressionJpeg || s.Compression == TiffFileStruct::kCompressionOldJpeg;
    const uint32_t needed = g.palette ? 1u : uint32_t(g.colors);
    if (s.SamplesPerPixel < needed && !codecSamples)
        throw LimitError("Image", Tr("%1 samples per pixel are too few for the colour model").arg(s.SamplesPerPixel));
    if (s.SamplesPerPixel > 64 && !codecSamples)
        throw LimitError("Image", Tr("%1 samples per pixel").arg(s.SamplesPerPixel));
    // Extra samples count only when the pixel has room for one.
    g.extra = !s.ExtraSamples.empty() && s.SamplesPerPixel > needed;

    g.planeMask = ModelMask(g.model);
    g.C = g.colors + (g.extra ? 1 : 0);
    const int destType = B <= 8 ? kType8 : (!isFloat && B <= 16) ? kType16 : kTypeFloat;
    g.format = PixelFormat(g.planeMask & (g.extra ? DataStorage::kPlaneChannelsMask : DataStorage::kColorChannelsMask),
                           destType);
    if (g.lab)
        MakeLabMaps(g, s.PhotometricInterpretation, destType);
    g.S = g.separate ? 1 : int(std::max<uint32_t>(s.SamplesPerPixel, 1));
    // A row holds at least the values taken from each pixel, so that the
    // conversion never reads past it (codecs that deliver their own samples
    // are asked for that much).
    if (!g.separate && g.S < (g.palette ? 1 + (g.extra ? 1 : 0) : g.C))
        g.S = g.palette ? 1 + (g.extra ? 1 : 0) : g.C;
    g.filePlanes = g.palette ? (g.extra ? 2 : 1) : g.C;

    if (s.Tiled) {
        if (s.TileWidth == 0 || s.TileLength == 0 || int64_t(s.TileWidth) > limits.maxSide ||
            int64_t(s.TileLength) > limits.maxSide || s.TileDepth == 0 || s.TileDepth > 4096)
            throw LimitError("Tiles", Tr("invalid tile size %1 x %2").arg(s.TileWidth).arg(s.TileLength));
        g.blockW = s.TileWidth;
        g.blockH = s.TileLength;
        g.blocksAcross = uint32_t((uint64_t(g.W) + g.blockW - 1) / g.blockW);
        g.blocksDown = uint32_t((uint64_t(g.H) + g.blockH - 1) / g.blockH);
    } else {
        if (s.RowsPerStrip == 0 || s.RowsPerStrip > g.H)
            s.RowsPerStrip = g.H;
        g.blockW = g.W;
        g.blockH = s.RowsPerStrip;
        g.blocksDown = uint32_t((uint64_t(g.H) + g.blockH - 1) / g.blockH);
    }
    if (!RowBytes(g.blockW, g.S, B, g.rowBytes) || int64_t(g.rowBytes) > limits.maxRowBytes)
        throw LimitError(s.Tiled ? "Tiles" : "Strips", Tr("a stored row of %1 pixels is too long").arg(g.blockW));
    if (s.Tiled) {
        int64_t bytes = 0;
        if (!CheckedMul(int64_t(g.rowBytes), int64_t(g.blockH), bytes) ||
            !CheckedMul(bytes, int64_t(s.TileDepth), bytes) || bytes > (int64_t(1) << 28) ||
            int64_t(g.blockW) * int64_t(g.blockH) * int64_t(g.C) > (int64_t(1) << 28))
            throw LimitError("Tiles", Tr("tiles of %1 x %2 are too large").arg(s.TileWidth).arg(s.TileLength));
        g.blockBytes = size_t(bytes);
    }

    // The offsets list must hold every block that is read.
    const uint64_t perPlane = uint64_t(g.blocksAcross) * g.blocksDown;
    const uint64_t blocks = perPlane * uint64_t(g.separate ? g.filePlanes : 1);
    if (s.Offsets.size() < blocks)
        ThrowReadError(
            s, Tr("%1 offsets for %2 %3").arg(s.Offsets.size()).arg(blocks).arg(s.Tiled ? Tr("tiles") : Tr("strips")));
    // Uncompressed blocks must lie inside the file.
    if (s.Compression == TiffFileStruct::kCompressionNone &&
        s.PhotometricInterpretation != TiffFileStruct::kPhotoYCbCr) {
        const int64_t size = s.Size();
        for (uint64_t i = 0; i < blocks; ++i) {
            int64_t bytes = int64_t(g.blockBytes);
            if (!s.Tiled) {
                const uint64_t strip = i % perPlane;
                const uint64_t rows = std::min<uint64_t>(g.blockH, uint64_t(g.H) - strip * g.blockH);
                bytes = int64_t(rows) * int64_t(g.rowBytes);
            }
            if (int64_t(s.Offsets[size_t(i)]) + bytes > size)
                ThrowReadError(s, Tr("%1 runs past the file").arg(BlockName(s, i)));
        }
    } else {
        // A compressed block whose byte count runs past the end of the file
        // is cut: what its codec still decodes is read, and the read says
        // that the data ends early (a codec that runs dry fails the read).
        const int64_t size = s.Size();
        for (uint64_t i = 0; i < blocks && i < s.ByteCounts.size() && !s.DataEndsEarly; ++i)
            if (int64_t(s.Offsets[size_t(i)]) + int64_t(s.ByteCounts[size_t(i)]) > size) {
                s.DataEndsEarly = true;
                qCInfo(lcFf).noquote() << QStringLiteral("TIFF: [%1] %2 of %3 bytes at offset %4 runs past the end "
                                                         "of the file (%5 bytes)")
                                              .arg(TiffFileStruct::SectionOf(s.ImageIfdName), BlockName(s, i))
                                              .arg(s.ByteCounts[size_t(i)])
                                              .arg(s.Offsets[size_t(i)])
                                              .arg(size);
            }
    }

    if (withPreview)
        g.G = TiffFileStruct::PreviewFactor(g.W, g.H, minPreviewSide);
    return g;
}

template <class L>
void RunLayout(TiffFileStruct& s, const Geometry& g, PixelPlane& plane, PixelPlane* preview, ProgressData* progress)
{
    PlaneReader<L> reader(s, g, plane, preview, progress);
    reader.Run();
}

template <int Bits>
void RunInteger(TiffFileStruct& s, const Geometry& g, PixelPlane& plane, PixelPlane* preview, ProgressData* progress)
{
    RunLayout<Layout<Bits, false>>(s, g, plane, preview, progress);
}

void Dispatch(TiffFileStruct& s, const Geometry& g, PixelPlane& plane, PixelPlane* preview, ProgressData* progress)
{
    const bool isFloat = s.SampleFormat == 3;
    switch (s.BitsPerSample) {
    case 1: RunInteger<1>(s, g, plane, preview, progress); break;
    case 2: RunInteger<2>(s, g, plane, preview, progress); break;
    case 3: RunInteger<3>(s, g, plane, preview, progress); break;
    case 4: RunInteger<4>(s, g, plane, preview, progress); break;
    case 5: RunInteger<5>(s, g, plane, preview, progress); break;
    case 6: RunInteger<6>(s, g, plane, preview, progress); break;
    case 7: RunInteger<7>(s, g, plane, preview, progress); break;
    case 8: RunInteger<8>(s, g, plane, preview, progress); break;
    case 9: RunInteger<9>(s, g, plane, preview, progress); break;
    case 10: RunInteger<10>(s, g, plane, preview, progress); break;
    case 11: RunInteger<11>(s, g, plane, preview, progress); break;
    case 12: RunInteger<12>(s, g, plane, preview, progress); break;
    case 13: RunInteger<13>(s, g, plane, preview, progress); break;
    case 14: RunInteger<14>(s, g, plane, preview, progress); break;
    case 15: RunInteger<15>(s, g, plane, preview, progress); break;
    case 16:
        if (isFloat)
            RunLayout<Layout<16, true>>(s, g, plane, preview, progress);
        else
            RunInteger<16>(s, g, plane, preview, progress);
        break;
    case 24:
        if (isFloat)
            RunLayout<Layout<24, true>>(s, g, plane, preview, progress);
        else
            RunInteger<24>(s, g, plane, preview, progress);
        break;
    case 32:
        if (isFloat)
            RunLayout<Layout<32, true>>(s, g, plane, preview, progress);
        else
            RunInteger<32>(s, g, plane, preview, progress);
        break;
    case 64:
        if (isFloat)
            RunLayout<Layout<64, true>>(s, g, plane, preview, progress);
        else
            RunInteger<64>(s, g, plane, preview, progress);
        break;
    default: throw FileFormatError(Tr("Unsupported bit depth!"));
    }
}

void FillOpaqueAlpha(PixelPlane& plane)
{
    if (DataStorage::DataChannel* alpha = plane.GetChannelForOverwrite(DataStorage::kChannelAlpha))
        DataStorage::fillRectMax(*alpha, plane.Bounds());
}

void ReadImage(TiffFileStruct& s, PixelPlane& plane, PixelPlane* preview, int minPreviewSide, ProgressData* progress)
{
    // The geometry is checked against the limits before a codec is made:
    // codecs size their row buffers from the width.
    Geometry g = Prepare(s, preview != nullptr, minPreviewSide);
    s.CreateCodec();
    const int destType = g.format.CommonType();
    CheckPlaneBytes(s.Limits(), "Image", g.planeMask, destType, g.W, g.H);
    {
        PixelPlane fresh(g.planeMask, destType, QSize(int(g.W), int(g.H)));
        plane.Swap(fresh);
    }
    if (preview) {
        const int G = g.G;
        PixelPlane fresh(g.planeMask, destType, QSize(int((g.W + G - 1) / G), int((g.H + G - 1) / G)));
        preview->Swap(fresh);
    }
    s.BlockIndex = 0;
    s.RowsTaken = int32_t(s.RowsPerStrip);
    DataStorage::ProgressRangeGuard range(progress);
    if (progress) {
        const uint64_t perPlane = uint64_t(g.blocksAcross) * (s.Tiled ? g.blocksDown : g.H);
        const uint64_t steps = perPlane * uint64_t(g.separate ? g.filePlanes : 1);
        progress->SetTotal(int(std::min<uint64_t>(steps, uint64_t(std::numeric_limits<int>::max()))));
    }
    // Strips of contiguous samples fill the plane from the top down; their
    // rows are handed on as they are written where nothing changes them
    // afterwards: no associated alpha to divide out, no turning (an opaque
    // alpha is filled first).
    const bool associated = g.extra && s.ExtraSamples.front() == 1 && !s.WrittenByUs && !g.palette && !g.lab;
    auto* rowsOut = dynamic_cast<PlaneRowsProgress*>(progress);
    if (rowsOut && !preview && !s.Tiled && !g.separate && !associated && (s.Orientation < 2 || s.Orientation > 8))
        g.rowsOut = rowsOut;
    struct Leave
    {
        PlaneRowsProgress* out;
        ~Leave()
        {
            if (out)
                out->PlaneLeft();
        }
    } leave{g.rowsOut};
    if (g.rowsOut && !g.extra)
        FillOpaqueAlpha(plane);
    Dispatch(s, g, plane, preview, progress);

    if (!g.extra) {
        if (!g.rowsOut)
            FillOpaqueAlpha(plane);
        if (preview)
            FillOpaqueAlpha(*preview);
    } else if (associated) {
        // Associated alpha: the plane keeps straight colour.
        DivideOutAlpha(plane, g.format);
        if (preview)
            DivideOutAlpha(*preview, g.format);
    }
    ApplyOrientation(plane, s.Orientation);
    if (preview)
        ApplyOrientation(*preview, s.Orientation);
}

} // namespace

int TiffFileStruct::PreviewFactor(uint32_t width, uint32_t height, int minSide)
{
    uint32_t g = 8;
    const uint32_t side = uint32_t(std::max(minSide, 0));
    while (g > 1) {
        if (width / g >= side || height / g >= side)
            break;
        g /= 2;
    }
    return int(g);
}

void TiffFileStruct::PlaneFormat(uint32_t& mask, int& type)
{
    const Geometry g = Prepare(*this, false, 0);
    mask = g.planeMask;
    type = g.format.CommonType();
}

void TiffFileStruct::ReadPlane(PixelPlane& plane, ProgressData* progress)
{
    ReadImage(*this, plane, nullptr, 0, progress);
}

void TiffFileStruct::ReadPlaneWithPreview(PixelPlane& plane, PixelPlane& preview, int minPreviewSide,
                                          ProgressData* progress)
{
    ReadImage(*this, plane, &preview, minPreviewSide, progress);
}

} // namespace Zorpa::Document::FileFormat
