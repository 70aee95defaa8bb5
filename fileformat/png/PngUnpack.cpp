// The pixel stage of PNG loading: reconstructed rows of every colour type
// and bit depth become rows of a grey-plus-alpha or RGB-plus-alpha plane,
// at full size or reduced by 2, 4 or 8, with an optional preview made in the
// same pass over the data.
//
// The converter of a load is chosen once, by bit depth, kind of pixel
// (plain samples, palette index, transparent-colour key) and channel count;
// the row loops only call it. Plain 8-bit rows at full size skip the
// converter: they are reconstructed straight into the band buffer that goes
// to the plane, 64 rows (one tile row) at a time.
//
// A transparent-colour key makes the matching pixels transparent (alpha 0,
// colour kept), as every other PNG reader does; a background chunk does not
// replace their colour, since that would turn transparency into an opaque
// fill and lose it.
#include "fileformat/png/PngFileStruct.h"
#include "fileformat/ReaderLimits.h"
#include "fileformat/ReaderParts.h"

#include "core/JobsPool.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Progress.h"
#include "fileformat/png/PngRowFilters.h"
#include "fileformat/png/PngZipCodec.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelFormat;
using DataStorage::PixelPlane;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("FileFormat", text); }

enum Mode { kDirect, kPalette, kKey };

struct Context
{
    int samples = 1;  // samples per pixel in the file
    int channels = 1; // channels per output pixel
    bool grayPlane = false;
    uint8_t palette[256][4] = {}; // r, g, b, a
    uint16_t key[3] = {};
};

template <int D>
inline uint32_t Sample(const uint8_t* row, size_t q)
{
    if constexpr (D == 8) {
        return row[q];
    } else if constexpr (D == 16) {
        return (uint32_t(row[2 * q]) << 8) | row[2 * q + 1];
    } else {
        const size_t bit = q * D;
        return (uint32_t(row[bit >> 3]) >> (8 - D - (bit & 7))) & ((1u << D) - 1u);
    }
}

template <int D>
inline uint32_t Scale(uint32_t v)
{
    return D == 1 ? v * 255u : D == 2 ? v * 85u : D == 4 ? v * 17u : v;
}

using ConvertFn = void (*)(const Context&, const uint8_t* row, uint32_t first, uint32_t step, uint32_t count,
                           void* out);

// Pixels first, first + step, ... of a reconstructed row into count output
// pixels of K channels.
template <int D, int M, int K>
void ConvertPixels(const Context& c, const uint8_t* row, uint32_t first, uint32_t step, uint32_t count, void* outv)
{
    using Out = std::conditional_t<D == 16, uint16_t, uint8_t>;
    constexpr uint32_t kMax = D == 16 ? 65535u : 255u;
    Out* out = static_cast<Out*>(outv);
    const size_t s = size_t(c.samples);
    size_t q = size_t(first) * s;
    const size_t dq = size_t(step) * s;
    for (uint32_t j = 0; j < count; ++j, q += dq, out += K) {
        if constexpr (M == kDirect) {
            for (int ch = 0; ch < K; ++ch)
                out[ch] = Out(Scale<D>(Sample<D>(row, q + size_t(ch))));
        } else if constexpr (M == kPalette) {
            const uint32_t index = Sample<D>(row, q) & 0xFFu;
            const uint8_t* e = c.palette[index];
            if constexpr (K <= 2) {
                out[0] = Out(e[0]);
                if constexpr (K == 2)
                    out[1] = Out(e[3]);
            } else {
                out[0] = Out(e[0]);
                out[1] = Out(e[1]);
                out[2] = Out(e[2]);
                if constexpr (K == 4)
                    out[3] = Out(e[3]);
            }
        } else { // transparent-colour key; K is 2 (grey) or 4 (RGB)
            if constexpr (K == 2) {
                const uint32_t v = Sample<D>(row, q);
                out[0] = Out(Scale<D>(v));
                out[1] = Out(v == c.key[0] ? 0u : kMax);
            } else {
                const uint32_t r = Sample<D>(row, q), g = Sample<D>(row, q + 1), b = Sample<D>(row, q + 2);
                out[0] = Out(Scale<D>(r));
                out[1] = Out(Scale<D>(g));
                out[2] = Out(Scale<D>(b));
                out[3] = Out(r == c.key[0] && g == c.key[1] && b == c.key[2] ? 0u : kMax);
            }
        }
    }
}

template <int D, int M>
ConvertFn PickChannels(int k)
{
    switch (k) {
    case 1: return &ConvertPixels<D, M, 1>;
    case 2: return &ConvertPixels<D, M, 2>;
    case 3: return &ConvertPixels<D, M, 3>;
    default: return &ConvertPixels<D, M, 4>;
    }
}

template <int D>
ConvertFn PickMode(int mode, int k)
{
    switch (mode) {
    case kPalette: return PickChannels<D, kPalette>(k);
    case kKey: return PickChannels<D, kKey>(k);
    default: return PickChannels<D, kDirect>(k);
    }
}

ConvertFn PickConverter(int depth, int mode, int k)
{
    switch (depth) {
    case 1: return PickMode<1>(mode, k);
    case 2: return PickMode<2>(mode, k);
    case 4: return PickMode<4>(mode, k);
    case 16: return PickMode<16>(mode, k);
    default: return PickMode<8>(mode, k);
    }
}

[[noreturn]] void ThrowDataEnds()
{
    throw FileFormatError(QCoreApplication::translate("FileFormat", "Image data ends early!"));
}

size_t CeilDiv(size_t a, size_t b) { return (a + b - 1) / b; }

// Pass pixel j goes to column (first + j * step) / f: a copy of a fixed
// size per pixel, chosen once per row (a copy of variable size is a call).
template <size_t PB>
void ScatterFixed(uint8_t* dst, const uint8_t* src, size_t count, size_t first, size_t step, size_t f, size_t mod)
{
    for (size_t j = 0; j < count; ++j) {
        const size_t col = first + j * step;
        if (col % mod == 0)
            std::memcpy(dst + (col / f) * PB, src + j * PB, PB);
    }
}

// As ScatterFixed; only columns that are multiples of mod are copied.
void Scatter(uint8_t* dst, const uint8_t* src, size_t count, size_t first, size_t step, size_t f, size_t mod,
             size_t pixelBytes)
{
    switch (pixelBytes) {
    case 1: ScatterFixed<1>(dst, src, count, first, step, f, mod); return;
    case 2: ScatterFixed<2>(dst, src, count, first, step, f, mod); return;
    case 3: ScatterFixed<3>(dst, src, count, first, step, f, mod); return;
    case 4: ScatterFixed<4>(dst, src, count, first, step, f, mod); return;
    case 6: ScatterFixed<6>(dst, src, count, first, step, f, mod); return;
    default: ScatterFixed<8>(dst, src, count, first, step, f, mod); return;
    }
}

// Every e-th pixel of a converted row.
void Subsample(const uint8_t* src, uint8_t* dst, size_t outPixels, size_t e, size_t pixelBytes)
{
    for (size_t i = 0; i < outPixels; ++i)
        std::memcpy(dst + i * pixelBytes, src + i * e * pixelBytes, pixelBytes);
}

} // namespace

// --------------------------------------------------------------------------
// Row reads

bool PngFileStruct::ReadRow(uint8_t* row, int32_t n)
{
    if (n <= 0)
        return false;
    const size_t len = size_t(n);
    if (rawRow.size() < len + 1)
        rawRow.resize(len + 1);
    if (ReadData(rawRow.data(), int32_t(len + 1)) < int32_t(len + 1))
        return false;
    if (previousRow.size() < len)
        previousRow.resize(len);
    std::memcpy(previousRow.data(), row, len);
    const int distance = std::max(1, bitDepth * samplesPerPixel / 8);
    PngFilters::Unfilter(rawRow[0], rawRow.data() + 1, previousRow.data(), row, len, distance);
    return true;
}

bool PngFileStruct::ReadRow16(uint16_t* row, int32_t n)
{
    if (n <= 0)
        return false;
    const size_t len = size_t(n) * 2;
    if (rawRow.size() < len + 1)
        rawRow.resize(len + 1);
    if (ReadData(rawRow.data(), int32_t(len + 1)) < int32_t(len + 1))
        return false;
    // Reconstruct in file order against the previous row put back into file
    // order, then hand out native samples.
    if (previousRow.size() < len * 2)
        previousRow.resize(len * 2);
    uint8_t* prev = previousRow.data();
    uint8_t* cur = previousRow.data() + len;
    for (size_t i = 0; i < size_t(n); ++i) {
        prev[2 * i] = uint8_t(row[i] >> 8);
        prev[2 * i + 1] = uint8_t(row[i]);
    }
    PngFilters::Unfilter(rawRow[0], rawRow.data() + 1, prev, cur, len, 2 * samplesPerPixel);
    for (size_t i = 0; i < size_t(n); ++i)
        row[i] = uint16_t((cur[2 * i] << 8) | cur[2 * i + 1]);
    return true;
}

// --------------------------------------------------------------------------
// Loads

void PngFileStruct::ReadImage(PixelPlane& plane, int factor, DataStorage::ProgressData* progress)
{
    SetCodec(std::make_shared<Codecs::PngZipCodec>(this, samplesPerPixel, cgbi, -1));
    const uint32_t mask = colorModel == kModelGray ? uint32_t(kSetGrayAlpha) : uint32_t(kSetRGBAlpha);
    CheckPlaneBytes(ReaderLimits::Default(), "IHDR", mask, channelType, CeilDiv(width, size_t(factor)),
                    CeilDiv(height, size_t(factor)));
    PixelPlane fresh(mask, channelType,
                     QSize(int(CeilDiv(width, size_t(factor))), int(CeilDiv(height, size_t(factor)))));
    plane.Swap(fresh);
    const bool alpha = (colorType & kAlphaBit) || ReadTransparency();
    UnpackImage(plane, factor, alpha, progress);
}

void PngFileStruct::ReadImageWithPreview(PixelPlane& plane, PixelPlane& preview, int side,
                                         DataStorage::ProgressData* progress)
{
    SetCodec(std::make_shared<Codecs::PngZipCodec>(this, samplesPerPixel, cgbi, -1));
    const uint32_t mask = colorModel == kModelGray ? uint32_t(kSetGrayAlpha) : uint32_t(kSetRGBAlpha);
    const int e = ReductionFactor(width, height, side);
    CheckPlaneBytes(ReaderLimits::Default(), "IHDR", mask, channelType, width, height);
    PixelPlane fresh(mask, channelType, QSize(int(width), int(height)));
    plane.Swap(fresh);
    PixelPlane small(mask, channelType, QSize(int(CeilDiv(width, size_t(e))), int(CeilDiv(height, size_t(e)))));
    preview.Swap(small);
    const bool alpha = (colorType & kAlphaBit) || ReadTransparency();
    UnpackImageWithPreview(plane, preview, e, alpha, progress);
}

template <class Body>
void PngFileStruct::InImageData(Body&& body)
{
    try {
        body();
    } catch (const FileFormatError& e) {
        const QString& m = e.Message();
        // Texts that name their part, the reader's own and a cancel pass as
        // they are.
        if (m.contains(QStringLiteral(" [")) || m == TextCanceledByUser() || m == Tr("Image data ends early!"))
            throw;
        // The chunk being read when the stream failed (at the end of the
        // data, the last one).
        const QString section = Tr("IDAT %1 of %2").arg(std::max<uint32_t>(nextIdat, 1)).arg(idatPositions.size());
        if (IsBareHeadline(m))
            throw NamePart(e, section);
        // zlib's own words ("incorrect data check", "invalid distance too
        // far back").
        throw PartError(Tr("Damaged file!"), section, Tr("the image data does not inflate (%1)").arg(m));
    }
}

void PngFileStruct::UnpackImage(PixelPlane& plane, int factor, bool alpha, DataStorage::ProgressData* progress)
{
    InImageData([&] {
        if (interlaceMethod == 1 && factor == 1)
            UnpackInterlacedFull(plane, nullptr, 1, alpha, progress);
        else if (interlaceMethod == 1)
            UnpackInterlacedReduced(plane, factor, alpha, progress);
        else
            UnpackRows(plane, nullptr, factor, 1, alpha, progress);
    });
}

void PngFileStruct::UnpackImageWithPreview(PixelPlane& plane, PixelPlane& preview, int e, bool alpha,
                                           DataStorage::ProgressData* progress)
{
    InImageData([&] {
        if (interlaceMethod == 1)
            UnpackInterlacedFull(plane, &preview, e, alpha, progress);
        else
            UnpackRows(plane, &preview, 1, e, alpha, progress);
    });
}

namespace {

struct Setup
{
    Context ctx;
    ConvertFn convert = nullptr;
    PixelFormat format;
    int k = 0;
    size_t sampleBytes = 1;
};

Setup MakeSetup(const PngFileStruct& s, const PixelPlane& plane, bool alpha)
{
    Setup u;
    const bool gray = s.colorModel == kModelGray;
    u.k = (gray ? 1 : 3) + (alpha ? 1 : 0);
    u.sampleBytes = s.bitDepth == 16 ? 2 : 1;
    u.format = plane.GetPixelFormat(alpha ? uint32_t(DataStorage::kPlaneChannelsMask)
                                          : uint32_t(DataStorage::kColorChannelsMask));
    u.ctx.samples = s.samplesPerPixel;
    u.ctx.channels = u.k;
    u.ctx.grayPlane = gray;
    int mode = kDirect;
    if (s.colorType & PngFileStruct::kPaletteBit) {
        mode = kPalette;
        for (size_t i = 0; i < 256; ++i) {
            uint8_t* e = u.ctx.palette[i];
            if (i < s.palette.size()) {
                e[0] = s.palette[i][0];
                e[1] = s.palette[i][1];
                e[2] = s.palette[i][2];
            } // an index past the palette is black, never read from outside it
            e[3] = i < s.paletteAlpha.size() ? s.paletteAlpha[i] : 255;
        }
    } else if (alpha && !(s.colorType & PngFileStruct::kAlphaBit)) {
        mode = kKey;
        if (s.colorType & PngFileStruct::kColorBit) {
            u.ctx.key[0] = s.transparentRed;
            u.ctx.key[1] = s.transparentGreen;
            u.ctx.key[2] = s.transparentBlue;
        } else {
            u.ctx.key[0] = s.transparentGray;
        }
    }
    u.convert = PickConverter(s.bitDepth, mode, u.k);
    return u;
}

void MakeOpaque(PixelPlane& plane)
{
    if (DataStorage::DataChannel* a = plane.GetChannelForOverwrite(DataStorage::kChannelAlpha))
        DataStorage::fillRectMax(*a, plane.Bounds());
}

// Stores finished bands into the plane on the job pool while the next band
// is inflated: two band buffers, at most one store in flight. Every store is
// waited for before its buffer is reused and before the load returns (also
// when it throws).
class BandWriter
{
public:
    BandWriter(PixelPlane& plane, const PixelFormat& format, size_t bandBytes) : m_plane(plane), m_format(format)
    {
        m_buffers[0].resize(bandBytes);
        m_buffers[1].resize(bandBytes);
    }
    ~BandWriter()
    {
        try {
            Wait();
        } catch (...) {}
    }
    uint8_t* Buffer() { return m_buffers[m_current].data(); }
    void Submit(const Rect& rect)
    {
        Wait();
        const std::vector<uint8_t>* data = &m_buffers[m_current];
        PixelPlane* plane = &m_plane;
        const PixelFormat* format = &m_format;
        m_job = Zorpa::JobsPool::instance().add_job(
            [plane, format, data, rect](uint64_t, uint64_t) {
                DataStorage::setPlaneData(*plane, rect, data->data(), 0, *format);
            },
            0, 1, 1);
        m_current ^= 1;
    }
    void Wait()
    {
        if (m_job < 0)
            return;
        const int job = m_job;
        m_job = -1;
        Zorpa::JobsPool::instance().wait_job(job);
    }

private:
    PixelPlane& m_plane;
    const PixelFormat& m_format;
    std::vector<uint8_t> m_buffers[2];
    int m_current = 0;
    int m_job = -1;
};

// Swaps blue and red of every 4-byte group (stored BGRA of CgBI files).
void SwapCgbi(const uint8_t* src, uint8_t* dst, size_t n)
{
    std::memcpy(dst, src, n);
    for (size_t i = 0; i + 2 < n; i += 4)
        std::swap(dst[i], dst[i + 2]);
}

} // namespace

void PngFileStruct::UnpackRows(PixelPlane& plane, PixelPlane* preview, int factor, int e, bool alpha,
                               DataStorage::ProgressData* progress)
{
    const Setup u = MakeSetup(*this, plane, alpha);
    const size_t W = width, H = height, f = size_t(factor);
    const size_t outW = CeilDiv(W, f), outH = CeilDiv(H, f);
    const size_t rowBytes = (size_t(bitDepth) * samplesPerPixel * W + 7) / 8;
    const int distance = std::max(1, bitDepth * samplesPerPixel / 8);
    const size_t pixelBytes = size_t(u.k) * u.sampleBytes;
    const size_t outRowBytes = outW * pixelBytes;
    const size_t band = 64;
    const bool direct =
        bitDepth == 8 && f == 1 && !cgbi && !(colorType & kPaletteBit) && (!alpha || (colorType & kAlphaBit));

    BandWriter bands(plane, u.format, outRowBytes * band);
    std::vector<uint8_t> rowA(rowBytes, 0), rowB(rowBytes, 0), swapped(cgbi ? rowBytes : 0);
    std::vector<uint8_t> raw(rowBytes + 1);
    uint8_t* cur = rowA.data();
    uint8_t* prev = rowB.data(); // zeros: the first row has none above it
    const size_t prevW = preview ? CeilDiv(W, size_t(e)) : 0;
    std::vector<uint8_t> previewRow(prevW * pixelBytes);

    DataStorage::ProgressRangeGuard range(progress);
    if (progress)
        progress->SetTotal(int(outH));

    auto readRow = [&](uint8_t* out, const uint8_t* above) {
        if (ReadData(raw.data(), int32_t(rowBytes + 1)) < int32_t(rowBytes + 1))
            ThrowDataEnds();
        PngFilters::Unfilter(raw[0], raw.data() + 1, above, out, rowBytes, distance);
    };

    size_t bandStart = 0;
    for (size_t y = 0; y < H; ++y) {
        const bool used = y % f == 0;
        const size_t r = y / f;
        uint8_t* slot = bands.Buffer() + (r - bandStart) * outRowBytes;
        if (direct) {
            // The band slot above holds the previous row, except at the top of
            // a band, where the last row of the band before was kept in prev.
            const uint8_t* above = r == bandStart ? prev : slot - outRowBytes;
            readRow(slot, above);
        } else {
            readRow(cur, prev);
            if (used) {
                const uint8_t* src = cur;
                if (cgbi) {
                    SwapCgbi(cur, swapped.data(), rowBytes);
                    src = swapped.data();
                }
                u.convert(u.ctx, src, 0, uint32_t(f), uint32_t(outW), slot);
            }
            std::swap(cur, prev);
        }
        if (!used)
            continue;
        if (preview && y % size_t(e) == 0) {
            Subsample(slot, previewRow.data(), prevW, size_t(e), pixelBytes);
            const int py = int(y / size_t(e));
            DataStorage::setPlaneData(*preview, Rect(0, py, int(prevW), py + 1), previewRow.data(), 0, u.format);
        }
        const bool last = r + 1 == outH;
        if (r + 1 - bandStart == band || last) {
            if (direct)
                std::memcpy(prev, slot, rowBytes);
            bands.Submit(Rect(0, int(bandStart), int(outW), int(r + 1)));
            bandStart = r + 1;
        }
        CheckCancelAndUpdate(progress);
        if (last)
            break;
    }
    if (f == 1) {
        // Run the stream to its end, so that a damaged checksum of the data
        // is reported; bytes after the image (and after the stream) are
        // ignored.
        uint8_t tail[256];
        while (ReadData(tail, int32_t(sizeof(tail))) == int32_t(sizeof(tail))) {}
    }
    bands.Wait();
    if (!alpha) {
        MakeOpaque(plane);
        if (preview)
            MakeOpaque(*preview);
    }
}

// A full-size read of an interlaced image. Passes 1 to 6 fill exactly the
// even rows and pass 7 brings every odd row whole, in order: the even rows
// are gathered in a buffer of half the image, then each odd row is decoded
// straight into a band beside the even row above it, and the bands go to
// the plane on the job pool as in a plain read.
void PngFileStruct::UnpackInterlacedFull(PixelPlane& plane, PixelPlane* preview, int e, bool alpha,
                                         DataStorage::ProgressData* progress)
{
    const Setup u = MakeSetup(*this, plane, alpha);
    const size_t W = width, H = height;
    const size_t pixelBytes = size_t(u.k) * u.sampleBytes;
    const size_t outRowBytes = W * pixelBytes;
    const int distance = std::max(1, bitDepth * samplesPerPixel / 8);
    const size_t prevW = preview ? CeilDiv(W, size_t(e)) : 0;
    const size_t band = 64;

    const size_t maxRowBytes = (size_t(bitDepth) * samplesPerPixel * W + 7) / 8;
    std::vector<uint8_t> rowA(maxRowBytes, 0), rowB(maxRowBytes, 0), raw(maxRowBytes + 1),
        swapped(cgbi ? maxRowBytes : 0);
    std::vector<uint8_t> passPixels(W * pixelBytes), previewRow(prevW * pixelBytes);
    std::vector<uint8_t> even(CeilDiv(H, 2) * outRowBytes);
    BandWriter bands(plane, u.format, outRowBytes * band);

    int total = 0;
    for (int p = 0; p < 7; ++p)
        if (PngFilters::PassColumns(p, uint32_t(W)))
            total += int(PngFilters::PassRows(p, uint32_t(H)));
    DataStorage::ProgressRangeGuard range(progress);
    if (progress)
        progress->SetTotal(total);

    uint8_t* cur = rowA.data();
    uint8_t* prev = rowB.data();
    // Reads, unfilters and converts the next row of n packed bytes and cols
    // pixels of the current pass into out.
    auto passRow = [&](size_t n, uint32_t cols, uint8_t* out) {
        if (ReadData(raw.data(), int32_t(n + 1)) < int32_t(n + 1))
            ThrowDataEnds();
        PngFilters::Unfilter(raw[0], raw.data() + 1, prev, cur, n, distance);
        const uint8_t* src = cur;
        if (cgbi) {
            SwapCgbi(cur, swapped.data(), n);
            src = swapped.data();
        }
        u.convert(u.ctx, src, 0, 1, cols, out);
        std::swap(cur, prev);
        CheckCancelAndUpdate(progress);
    };

    for (int p = 0; p < 6; ++p) {
        const PngFilters::Adam7Pass& pass = PngFilters::kAdam7[p];
        const uint32_t cols = PngFilters::PassColumns(p, uint32_t(W));
        const uint32_t rows = PngFilters::PassRows(p, uint32_t(H));
        if (!cols || !rows)
            continue;
        const size_t n = (size_t(bitDepth) * samplesPerPixel * cols + 7) / 8;
        std::memset(prev, 0, n);
        for (uint32_t i = 0; i < rows; ++i) {
            const size_t y = size_t(pass.firstRow) + size_t(i) * size_t(pass.rowStep);
            passRow(n, cols, passPixels.data());
            Scatter(even.data() + (y / 2) * outRowBytes, passPixels.data(), cols, size_t(pass.firstColumn),
                    size_t(pass.columnStep), 1, 1, pixelBytes);
        }
    }

    const size_t n7 = maxRowBytes;
    std::memset(prev, 0, n7);
    size_t bandStart = 0;
    for (size_t y = 0; y < H; ++y) {
        uint8_t* slot = bands.Buffer() + (y - bandStart) * outRowBytes;
        if (y % 2 == 0)
            std::memcpy(slot, even.data() + (y / 2) * outRowBytes, outRowBytes);
        else
            passRow(n7, uint32_t(W), slot);
        if (preview && y % size_t(e) == 0) {
            Subsample(slot, previewRow.data(), prevW, size_t(e), pixelBytes);
            const int py = int(y / size_t(e));
            DataStorage::setPlaneData(*preview, Rect(0, py, int(prevW), py + 1), previewRow.data(), 0, u.format);
        }
        if (y + 1 - bandStart == band || y + 1 == H) {
            bands.Submit(Rect(0, int(bandStart), int(W), int(y + 1)));
            bandStart = y + 1;
        }
    }
    // Run the stream to its end, so that a damaged checksum of the data is
    // reported.
    uint8_t tail[256];
    while (ReadData(tail, int32_t(sizeof(tail))) == int32_t(sizeof(tail))) {}
    bands.Wait();
    if (!alpha) {
        MakeOpaque(plane);
        if (preview)
            MakeOpaque(*preview);
    }
}

// A reduced read of an interlaced image (factor 2 or more): only the passes
// that reach every factor-th row and column are decoded, each row scattered
// into its output row; the stream's remaining passes are not read.
void PngFileStruct::UnpackInterlacedReduced(PixelPlane& plane, int factor, bool alpha,
                                            DataStorage::ProgressData* progress)
{
    const Setup u = MakeSetup(*this, plane, alpha);
    const size_t W = width, H = height, f = size_t(factor);
    const size_t outW = CeilDiv(W, f), outH = CeilDiv(H, f);
    const size_t pixelBytes = size_t(u.k) * u.sampleBytes;
    const int distance = std::max(1, bitDepth * samplesPerPixel / 8);
    const int passes = PngFilters::PassesForFactor(factor);

    const size_t maxRowBytes = (size_t(bitDepth) * samplesPerPixel * W + 7) / 8;
    std::vector<uint8_t> rowA(maxRowBytes, 0), rowB(maxRowBytes, 0), raw(maxRowBytes + 1),
        swapped(cgbi ? maxRowBytes : 0);
    std::vector<uint8_t> passPixels(W * pixelBytes);
    std::vector<uint8_t> outRow(outW * pixelBytes);

    DataStorage::ProgressRangeGuard range(progress);
    if (progress)
        progress->SetTotal(int(outH));

    for (int p = 0; p < passes; ++p) {
        const PngFilters::Adam7Pass& pass = PngFilters::kAdam7[p];
        const uint32_t cols = PngFilters::PassColumns(p, uint32_t(W));
        const uint32_t rows = PngFilters::PassRows(p, uint32_t(H));
        if (!cols || !rows)
            continue;
        const size_t n = (size_t(bitDepth) * samplesPerPixel * cols + 7) / 8;
        uint8_t* cur = rowA.data();
        uint8_t* prev = rowB.data();
        std::memset(prev, 0, n);
        for (uint32_t i = 0; i < rows; ++i) {
            const size_t y = size_t(pass.firstRow) + size_t(i) * size_t(pass.rowStep);
            if (ReadData(raw.data(), int32_t(n + 1)) < int32_t(n + 1))
                ThrowDataEnds();
            PngFilters::Unfilter(raw[0], raw.data() + 1, prev, cur, n, distance);
            const uint8_t* src = cur;
            if (cgbi) {
                SwapCgbi(cur, swapped.data(), n);
                src = swapped.data();
            }
            u.convert(u.ctx, src, 0, 1, cols, passPixels.data());

            // Passes 1, 3, 5 and 7 are the first to reach their rows: what
            // the rest of such a row holds is overwritten by later passes, so
            // only passes 2, 4 and 6 fetch the row stored before them.
            const int r = int(y / f);
            if (p % 2 == 1)
                DataStorage::getPlaneData(plane, Rect(0, r, int(outW), r + 1), outRow.data(), 0, u.format);
            Scatter(outRow.data(), passPixels.data(), cols, size_t(pass.firstColumn), size_t(pass.columnStep), f, 1,
                    pixelBytes);
            DataStorage::setPlaneData(plane, Rect(0, r, int(outW), r + 1), outRow.data(), 0, u.format);
            CheckCancelAndUpdate(progress);
            std::swap(cur, prev);
        }
    }
    if (!alpha)
        MakeOpaque(plane);
}

} // namespace Zorpa::Document::FileFormat
