// The TIFF writer's image data: the directory with placeholder offsets, the
// pixel data strip by strip or tile by tile through the installed codec,
// and the real offsets and byte counts patched into the directory
// afterwards. Samples are taken from the plane a band of 64 rows (or a
// tile) at a time; Lab a and b are stored signed, float samples limited to
// [0, 1]. With Predictor 2 (LZW and Deflate of integer samples) each row is
// written as horizontal differences.
//
// Offsets and byte counts are 32-bit: a block that would start or end past
// 4 GiB stops the save with an error (the caller's target file is kept).
#include "fileformat/tiff/TiffFileStruct.h"

#include "datastorage/PixelFormat.h"
#include "datastorage/PlaneTransfer.h"
#include "core/JobsPool.h"
#include "datastorage/Progress.h"
#include "fileformat/io/PlaneBands.h"
#include "fileformat/tiff/codecs/TiffCodec.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelFormat;
using DataStorage::PixelPlane;
using DataStorage::ProgressData;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("FileFormat", text); }

constexpr int64_t kMaxFileSize = int64_t(0xFFFFFFFF);

[[noreturn]] void ThrowTooLarge()
{
    throw LimitError("Save", Tr("the file would exceed 4 GiB, the largest size TIFF offsets can address"));
}

Codecs::TiffCodec* CodecOf(TiffFileStruct& s) { return static_cast<Codecs::TiffCodec*>(s.GetCodec().get()); }

// Lab a and b stored as signed values (16-bit ones in 1/256 units, the
// plane's in 1/257; see the reader's MakeLabMaps); floats limited to [0, 1].
template <class T>
void Transform(T* v, size_t pixels, int n, bool lab, int only)
{
    if constexpr (std::is_floating_point_v<T>) {
        for (size_t i = 0; i < pixels * size_t(n); ++i) {
            const T x = v[i];
            if (x > T(1))
                v[i] = T(1);
            else if (x < T(0))
                v[i] = T(0);
        }
    }
    if (!lab)
        return;
    for (size_t i = 0; i < pixels; ++i) {
        T* px = v + i * size_t(n);
        for (int c = 1; c <= 2; ++c) {
            if (only >= 0 && c != only)
                continue;
            T& x = px[only >= 0 ? 0 : c];
            if constexpr (std::is_same_v<T, uint8_t>)
                x = T(x - 128);
            else if constexpr (std::is_same_v<T, uint16_t>)
                x = T(((uint32_t(x) * 256 + 128) / 257) ^ 0x8000u); // (a + 128) x 257 -> a x 256
            else
                x = x - T(128.0 / 255.0); // (a + 128) / 255 -> a / 255
        }
    }
}

// Horizontal differencing (Predictor 2) of one row or tile row of count
// samples, stride samples a pixel: each sample becomes its difference to the
// same sample of the pixel before it, modulo 2^bits. Integer samples only.
template <class T>
void Difference(T* v, size_t count, size_t stride)
{
    if constexpr (std::is_integral_v<T>) {
        for (size_t i = count; i-- > stride;)
            v[i] = T(v[i] - v[i - stride]);
    }
}

template <class T>
int32_t WriteSamples(TiffFileStruct& s, const T* v, size_t count)
{
    if constexpr (std::is_same_v<T, uint8_t>)
        return s.WriteData(v, int32_t(count));
    else if constexpr (std::is_same_v<T, uint16_t>)
        return s.WriteUInt16Data(v, int32_t(count));
    else
        return s.WriteFloatData(v, int32_t(count));
}

struct BlockList
{
    std::vector<uint32_t>& offsets;
    std::vector<uint32_t>& counts;

    void Begin(TiffFileStruct& s)
    {
        const int64_t at = s.Pos();
        if (at > kMaxFileSize)
            ThrowTooLarge();
        offsets.push_back(uint32_t(at));
    }
    void End(TiffFileStruct& s)
    {
        const int64_t at = s.Pos();
        if (at > kMaxFileSize)
            ThrowTooLarge();
        counts.push_back(uint32_t(at - int64_t(offsets.back())));
    }
};

template <class T>
void WriteStrips(TiffFileStruct& s, const PixelPlane& plane, uint32_t mask, int planar, uint32_t rowsPerStrip, bool lab,
                 ProgressData* progress)
{
    const PixelFormat format = plane.GetPixelFormat(mask);
    const int n = format.Count();
    std::vector<int> ids;
    for (int i = 0; i < n; ++i)
        ids.push_back(format.Id(i));
    const PixelFormat typed(ids, sizeof(T) == 1 ? kType8 : sizeof(T) == 2 ? kType16 : kTypeFloat);
    const size_t W = size_t(plane.Width());
    const uint32_t H = uint32_t(plane.Height());
    constexpr uint32_t kBand = 64;
    // Two bands: while the rows of one are written, the next one is
    // gathered from the plane on the pool (pictures at least a pool piece
    // wide; narrower ones gather on this thread).
    struct Band
    {
        std::vector<T> pixels;
        std::vector<T> split;
    };
    Band bands[2];
    for (Band& b : bands)
        b.pixels.resize(W * size_t(n) * kBand);
    std::vector<T> row(W * size_t(n));
    const auto gather = [&](Band& b, uint32_t y0) {
        const uint32_t rows = std::min(kBand, H - y0);
        const Rect rect{0, int(y0), int(W), int(y0 + rows)};
        if constexpr (sizeof(T) == 1) {
            PlaneToBand(plane, ids.data(), n, int(y0), int(rows), b.pixels.data(), W * size_t(n));
        } else if (plane.GetCommonType() == typed.CommonType()) {
            // Channel runs copied as stored, then interleaved.
            b.split.resize(W * rows);
            for (int c = 0; c < n; ++c) {
                const DataStorage::DataChannel* ch = plane.GetChannel(ids[size_t(c)]);
                if (!ch)
                    continue;
                DataStorage::getData(*ch, rect, b.split.data(), unsigned(W * sizeof(T)));
                T* dst = b.pixels.data() + c;
                for (size_t i = 0; i < W * rows; ++i)
                    dst[i * size_t(n)] = b.split[i];
            }
        } else {
            DataStorage::getPlaneData(plane, rect, b.pixels.data(), unsigned(W * size_t(n) * sizeof(T)), typed);
        }
    };
    const bool ahead = W * kBand >= kMinChunkPixels;
    DataStorage::ProgressRangeGuard range(progress);
    if (progress)
        progress->SetTotal(int(int64_t(H) * (planar == 2 ? n : 1)));
    BlockList blocks{s.Offsets, s.ByteCounts};
    Codecs::TiffCodec* codec = CodecOf(s);
    const int passes = planar == 2 ? n : 1;
    // Rows that go out as the plane gives them need no copy of their own.
    const bool asStored = planar != 2 && !lab && s.Predictor != 2 && !std::is_floating_point_v<T>;
    // Uncompressed, the rows of a strip that lie in one band go out in one
    // write of at most 1 GiB (a 6000-pixel RGB row alone is 18,000 bytes: a
    // system call per row); the codecs take one row per call.
    const size_t rowBytes = W * size_t(n) * sizeof(T);
    uint32_t runRows = 1;
    if (asStored && s.Compression == TiffFileStruct::kCompressionNone)
        runRows = uint32_t(std::clamp<size_t>((size_t(1) << 30) / std::max<size_t>(rowBytes, 1), 1, kBand));
    int current = 1;
    PendingJob next; // after the bands it fills
    for (int p = 0; p < passes; ++p) {
        uint32_t bandFirst = 0, bandRows = 0;
        for (uint32_t y = 0; y < H;) {
            const uint32_t rows = std::min(rowsPerStrip, H - y);
            s.RowsPerStrip = rows;
            blocks.Begin(s);
            codec->BeginStrip(rows);
            for (uint32_t r = 0; r < rows; ++r, ++y) {
                if (y >= bandFirst + bandRows) {
                    // Bands start on multiples of kBand, in every pass.
                    bandFirst = y;
                    bandRows = std::min(kBand, H - y);
                    current ^= 1;
                    if (next.Active())
                        next.Finish();
                    else
                        gather(bands[current], y);
                    const bool last = y + kBand >= H;
                    if (ahead && !(last && p + 1 == passes)) {
                        Band& other = bands[current ^ 1];
                        const uint32_t y0 = last ? 0 : y + kBand;
                        next.Start([&gather, &other, y0] { gather(other, y0); });
                    }
                }
                const std::vector<T>& band = bands[current].pixels;
                const T* src = band.data() + size_t(y - bandFirst) * W * size_t(n);
                size_t count = W * size_t(n);
                if (asStored) {
                    const uint32_t run = std::min({runRows, rows - r, bandFirst + bandRows - y});
                    WriteSamples(s, src, count * run);
                    for (uint32_t k = 0; k < run; ++k)
                        CheckCancelAndUpdate(progress);
                    r += run - 1;
                    y += run - 1;
                    continue;
                }
                if (planar == 2) {
                    for (size_t x = 0; x < W; ++x)
                        row[x] = src[x * size_t(n) + size_t(p)];
                    count = W;
                    Transform(row.data(), W, 1, lab, p);
                } else {
                    std::memcpy(row.data(), src, count * sizeof(T));
                    Transform(row.data(), W, n, lab, -1);
                }
                if (s.Predictor == 2)
                    Difference(row.data(), count, planar == 2 ? 1 : size_t(n));
                WriteSamples(s, row.data(), count);
                CheckCancelAndUpdate(progress);
            }
            codec->Finish();
            blocks.End(s);
        }
    }
}

template <class T>
void WriteTiles(TiffFileStruct& s, const PixelPlane& plane, uint32_t mask, int planar, uint32_t TW, uint32_t TL,
                bool lab, ProgressData* progress)
{
    const PixelFormat format = plane.GetPixelFormat(mask);
    const int n = format.Count();
    std::vector<int> ids;
    for (int i = 0; i < n; ++i)
        ids.push_back(format.Id(i));
    const PixelFormat typed(ids, sizeof(T) == 1 ? kType8 : sizeof(T) == 2 ? kType16 : kTypeFloat);
    const uint32_t W = uint32_t(plane.Width()), H = uint32_t(plane.Height());
    const uint32_t across = (W + TW - 1) / TW, down = (H + TL - 1) / TL;
    std::vector<T> tile(size_t(TW) * TL * size_t(n));
    std::vector<T> out(size_t(TW) * TL * size_t(n));
    DataStorage::ProgressRangeGuard range(progress);
    if (progress)
        progress->SetTotal(int(int64_t(across) * down * (planar == 2 ? n : 1)));
    BlockList blocks{s.Offsets, s.ByteCounts};
    Codecs::TiffCodec* codec = CodecOf(s);
    const int passes = planar == 2 ? n : 1;
    for (int p = 0; p < passes; ++p) {
        for (uint32_t ty = 0; ty < down; ++ty) {
            for (uint32_t tx = 0; tx < across; ++tx) {
                blocks.Begin(s);
                codec->BeginTile(TW, TL);
                const int x0 = int(tx * TW), y0 = int(ty * TL);
                const Rect rect{x0, y0, int(int64_t(x0) + TW), int(int64_t(y0) + TL)};
                DataStorage::getPlaneData(plane, rect, tile.data(), unsigned(size_t(TW) * size_t(n) * sizeof(T)),
                                          typed);
                // Outside the image an edge tile repeats its last column and
                // row: readers ignore that padding, and a lossy codec's
                // blocks and chroma averages at the edge see image content.
                const uint32_t inW = std::min(TW, W - uint32_t(x0)), inH = std::min(TL, H - uint32_t(y0));
                if (inW < TW)
                    for (uint32_t y = 0; y < inH; ++y) {
                        T* row = tile.data() + size_t(y) * TW * size_t(n);
                        for (uint32_t x = inW; x < TW; ++x)
                            std::memcpy(row + size_t(x) * size_t(n), row + size_t(inW - 1) * size_t(n),
                                        size_t(n) * sizeof(T));
                    }
                for (uint32_t y = inH; y < TL; ++y)
                    std::memcpy(tile.data() + size_t(y) * TW * size_t(n),
                                tile.data() + size_t(inH - 1) * TW * size_t(n), size_t(TW) * size_t(n) * sizeof(T));
                const size_t pixels = size_t(TW) * TL;
                size_t count = pixels * size_t(n);
                if (planar == 2) {
                    for (size_t i = 0; i < pixels; ++i)
                        out[i] = tile[i * size_t(n) + size_t(p)];
                    count = pixels;
                    Transform(out.data(), pixels, 1, lab, p);
                } else {
                    std::memcpy(out.data(), tile.data(), count * sizeof(T));
                    Transform(out.data(), pixels, n, lab, -1);
                }
                if (s.Predictor == 2) {
                    // Each tile row on its own, as readers undo it.
                    const size_t perRow = count / TL;
                    for (uint32_t y = 0; y < TL; ++y)
                        Difference(out.data() + size_t(y) * perRow, perRow, planar == 2 ? 1 : size_t(n));
                }
                WriteSamples(s, out.data(), count);
                codec->Finish();
                blocks.End(s);
                CheckCancelAndUpdate(progress);
            }
        }
    }
}

uint32_t MaskFor(bool alpha) { return alpha ? DataStorage::kPlaneChannelsMask : DataStorage::kColorChannelsMask; }

void AppendZeros(const ContainerNode::ptr_t& ifd, const char* name, uint64_t count)
{
    DataNode::ptr_t node = ifd->GetData(name);
    if (node->IsEmpty()) {
        node = DataNode::Create(name);
        ifd->AddData(node);
    }
    node->values.clear();
    for (uint64_t i = 0; i < count; ++i)
        node->values.append(0u);
}

// Writes the collected offsets and byte counts at their places in the
// directory, then returns to the end of the stream.
void Patch(TiffFileStruct& s, uint32_t offsetsAt, uint32_t countsAt)
{
    if (offsetsAt != 0) {
        s.Seek(offsetsAt);
        for (uint32_t v : s.Offsets)
            s.WriteUInt32(v);
    }
    if (countsAt != 0) {
        s.Seek(countsAt);
        for (uint32_t v : s.ByteCounts)
            s.WriteUInt32(v);
    }
    s.Seek(s.Size());
}

} // namespace

void TiffFileStruct::WriteStripImage(const ContainerNode::ptr_t& ifd, const PixelPlane& plane, bool alpha, int planar,
                                     uint32_t rowsPerStrip, uint32_t& nextIfdPosition, ProgressData* progress,
                                     const CodedStrips* coded)
{
    const uint32_t mask = MaskFor(alpha);
    const int k = plane.GetPixelFormat(mask).Count();
    const int type = plane.GetCommonType();
    const bool lab = plane.GetChannelMask(DataStorage::kColorChannelsMask) == DataStorage::kColorsLab;
    const uint32_t H = uint32_t(plane.Height());
    rowsPerStrip = std::max<uint32_t>(rowsPerStrip, 1);
    const uint64_t strips = (uint64_t(H) + rowsPerStrip - 1) / rowsPerStrip;
    const uint64_t entries = strips * uint64_t(planar == 2 ? k : 1);
    AppendZeros(ifd, "StripOffsets", entries);
    AppendZeros(ifd, "StripByteCounts", entries);
    OffsetList offsets;
    uint32_t offsetsAt = 0, countsAt = 0;
    WriteExifIfds(ifd, *this, offsets, nextIfdPosition, offsetsAt, countsAt);
    Seek(Size());
    Offsets.clear();
    ByteCounts.clear();
    if (coded && coded->offsets.size() == entries && coded->counts.size() == entries) {
        const int64_t at = Pos();
        if (at + int64_t(coded->bytes.size()) > kMaxFileSize)
            ThrowTooLarge();
        WriteRawBytes(coded->bytes.constData(), coded->bytes.size());
        for (size_t i = 0; i < entries; ++i) {
            Offsets.push_back(uint32_t(at + int64_t(coded->offsets[i])));
            ByteCounts.push_back(coded->counts[i]);
        }
        Patch(*this, offsetsAt, countsAt);
        return;
    }
    switch (type) {
    case kTypeFloat: WriteStrips<float>(*this, plane, mask, planar, rowsPerStrip, lab, progress); break;
    case kType16: WriteStrips<uint16_t>(*this, plane, mask, planar, rowsPerStrip, lab, progress); break;
    case kType8: WriteStrips<uint8_t>(*this, plane, mask, planar, rowsPerStrip, lab, progress); break;
    default: break;
    }
    Patch(*this, offsetsAt, countsAt);
}

void TiffFileStruct::CodeStrips(const PixelPlane& plane, bool alpha, int planar, uint32_t rowsPerStrip,
                                CodedStrips& coded)
{
    const uint32_t mask = MaskFor(alpha);
    const bool lab = plane.GetChannelMask(DataStorage::kColorChannelsMask) == DataStorage::kColorsLab;
    const int64_t start = Pos();
    Offsets.clear();
    ByteCounts.clear();
    switch (plane.GetCommonType()) {
    case kTypeFloat:
        WriteStrips<float>(*this, plane, mask, planar, std::max<uint32_t>(rowsPerStrip, 1), lab, nullptr);
        break;
    case kType16:
        WriteStrips<uint16_t>(*this, plane, mask, planar, std::max<uint32_t>(rowsPerStrip, 1), lab, nullptr);
        break;
    case kType8:
        WriteStrips<uint8_t>(*this, plane, mask, planar, std::max<uint32_t>(rowsPerStrip, 1), lab, nullptr);
        break;
    default: break;
    }
    coded.offsets.clear();
    for (uint32_t v : Offsets)
        coded.offsets.push_back(uint32_t(int64_t(v) - start));
    coded.counts = ByteCounts;
}

void TiffFileStruct::WriteTileImage(const ContainerNode::ptr_t& ifd, const PixelPlane& plane, bool alpha, int planar,
                                    uint32_t tileWidth, uint32_t tileLength, uint32_t& nextIfdPosition,
                                    ProgressData* progress)
{
    const uint32_t mask = MaskFor(alpha);
    const int k = plane.GetPixelFormat(mask).Count();
    const int type = plane.GetCommonType();
    const bool lab = plane.GetChannelMask(DataStorage::kColorChannelsMask) == DataStorage::kColorsLab;
    tileWidth = std::max<uint32_t>(tileWidth, 1);
    tileLength = std::max<uint32_t>(tileLength, 1);
    const uint64_t tiles = ((uint64_t(plane.Width()) + tileWidth - 1) / tileWidth) *
                           ((uint64_t(plane.Height()) + tileLength - 1) / tileLength);
    const uint64_t entries = tiles * uint64_t(planar == 2 ? k : 1);
    AppendZeros(ifd, "TileOffsets", entries);
    AppendZeros(ifd, "TileByteCounts", entries);
    OffsetList offsets;
    uint32_t offsetsAt = 0, countsAt = 0;
    WriteExifIfds(ifd, *this, offsets, nextIfdPosition, offsetsAt, countsAt);
    Seek(Size());
    Offsets.clear();
    ByteCounts.clear();
    switch (type) {
    case kTypeFloat: WriteTiles<float>(*this, plane, mask, planar, tileWidth, tileLength, lab, progress); break;
    case kType16: WriteTiles<uint16_t>(*this, plane, mask, planar, tileWidth, tileLength, lab, progress); break;
    case kType8: WriteTiles<uint8_t>(*this, plane, mask, planar, tileWidth, tileLength, lab, progress); break;
    default: break;
    }
    Patch(*this, offsetsAt, countsAt);
}

} // namespace Zorpa::Document::FileFormat
