// Per-channel stages of the RAW development: see RawStages.h.
#include "fileformat/raw/RawStages.h"

#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "datastorage/kernels/Driver2.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/raw/CameraSensor.h"

#include "core/JobsPool.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

namespace Zorpa::Document::FileFormat {

using DataStorage::PieceSize;
using DataStorage::PixelPlane;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

// Samples from one row of a tile buffer to the next. Pixel (x, y) lies at y * 64 + x even when the
// piece is narrower than a tile: x = 5, y = 2 is sample 133.
constexpr int kStride = 64;

// Rows of one piece of a channel's work: whole tile rows, so the driver's
// per-tile decisions (shared and uniform tiles) are those of one pass.
constexpr int kPieceRows = 256;

// Runs op over every colour channel from src into dst (dst may be src), each
// with an equal share of the progress step. A channel is cut into bands of
// tile rows run on the job pool, each band with an op of its own; the
// operations are per pixel, so the result is that of one pass. done(j), when
// given, runs after channel j is finished.
template <class MakeOp, class Done>
void RunPerChannel(PixelPlane& dst, const PixelPlane& src, DataStorage::ProgressData* progress, MakeOp makeOp,
                   Done done)
{
    const std::vector<int> ids = ColorChannelIds(src);
    DataStorage::ProgressRangeGuard range(progress);
    const int w = dst.Width(), h = dst.Height();
    // Rounded up so that a last, shorter band is counted: 600 rows give 855 / 256 = 3 bands, the
    // last covering rows 512 to 599. A plane without rows gives no bands.
    const uint32_t pieces = uint32_t((h + kPieceRows - 1) / kPieceRows);
    for (size_t j = 0; j < ids.size(); ++j) {
        DataStorage::ProgressData::SetStep(progress, 1.0 / double(ids.size()));
        DataStorage::DataChannel* d = dst.GetChannelForWrite(ids[j]);
        // In place, the writable channel also serves as the source, so both sides of the operation
        // work on one and the same channel object.
        const DataStorage::DataChannel* s = &dst == &src ? d : src.GetChannel(ids[j]);
        if (!d || !s)
            continue;
        DataStorage::ProgressRangeGuard inner(progress);
        if (progress)
            progress->SetTotal(int(pieces));
        // Atomic because bands on several threads may set it. The bands only record the mismatch,
        // and the throw waits until the parallel loop is over.
        std::atomic<bool> mismatch{false};
        JobsPool::ParallelFor(0, pieces, [&](uint32_t p0, uint32_t p1) {
            // One op per range of bands, so jobs share no op state. makeOp itself can run on
            // several threads at once and must therefore only read what it captures.
            auto op = makeOp(int(j));
            for (uint32_t p = p0; p < p1; ++p) {
                if (DataStorage::ProgressData::IsCanceled(progress))
                    return;
                const Rect band(0, int(p) * kPieceRows, w, std::min(h, int(p + 1) * kPieceRows));
                if (!DataStorage::ProcessChannels2(*op, DataStorage::ProcessingTarget(d, band),
                                                   DataStorage::ProcessingSource(s), nullptr))
                    mismatch = true;
                if (progress)
                    progress->Step();
            }
        });
        // Comes before done(j): a cancelled channel is only partly filled, and LinearizePlane's
        // done drops the source tiles it was being filled from.
        ThrowIfCanceled(progress);
        if (mismatch)
            throw std::runtime_error("RAW stage: channel type mismatch");
        done(int(j));
    }
}

template <class MakeOp>
void RunPerChannel(PixelPlane& dst, const PixelPlane& src, DataStorage::ProgressData* progress, MakeOp makeOp)
{
    RunPerChannel(dst, src, progress, makeOp, [](int) {});
}

// Takes over the channel mask and the size but not the pixels. RunPerChannel then fills only the
// colour channels, so a caller that needs alpha has to fill it itself.
PixelPlane SameShape(const PixelPlane& plane, int type)
{
    return PixelPlane(plane.GetChannelMask(DataStorage::kAllChannelsMask), type, plane.Size());
}

// Scales the plane in place, without progress. wb is indexed by position in the ascending list of
// colour channels, not by channel id. A plane with more than four of them is left as it is, since
// wb has no multiplier for the fifth.
void WhiteBalancePass(PixelPlane& plane, const std::array<float, 4>& wb, bool apply)
{
    const std::vector<int> ids = ColorChannelIds(plane);
    if (ids.size() > 4)
        return;
    RunPerChannel(plane, plane, nullptr, [&](int j) {
        const float m = wb[size_t(j)];
        // Removal multiplies by the reciprocal: a channel scaled by 2.0 is scaled by 0.5
        // afterwards, which restores it up to float rounding. It needs multipliers other than 0.
        return std::make_unique<ProcessingWhiteBalance>(apply ? m : 1.0f / m);
    });
}

} // namespace

std::vector<int> ColorChannelIds(const PixelPlane& plane)
{
    std::vector<int> ids;
    const uint32_t mask = plane.GetChannelMask(DataStorage::kColorChannelsMask);
    // Bit n of the mask stands for channel id n, so a mask of binary 1110 gives 1, 2, 3. The
    // ascending order matters: black levels and white balance multipliers are matched to channels
    // by their place in this list.
    for (int id = 1; id <= 12; ++id)
        if (mask & (1u << id))
            ids.push_back(id);
    return ids;
}

// Argument 0 is the destination and 1 the source; -3 goes with float samples and -2 with 16-bit
// ones, as the casts in ProcessTile show. SourceKind has a numbering of its own: kind -1 answers
// -2 here, and kind -2 answers -3.
template <int SourceKind>
int ProcessingLinearize<SourceKind>::GetArgType(int i) const
{
    if (i == 0)
        return -3;
    if (i == 1)
        return SourceKind == -1 ? -2 : -3;
    return 0;
}

// Looks up each code in the table, then subtracts black, which must already be on the table's
// scale. With a straight table for white level 4096 and a black level of 256, code 1024 becomes
// 0.25 - 0.0625 = 0.1875.
template <int SourceKind>
void ProcessingLinearize<SourceKind>::ProcessTile(void* dst, const void* src, PieceSize size, int)
{
    const float* table = Table->data();
    const int last = int(Table->size()) - 1;
    float* d = static_cast<float*>(dst);
    for (int y = 0; y < size.rows; ++y)
        for (int x = 0; x < size.width; ++x) {
            const int k = y * kStride + x;
            int i;
            if constexpr (SourceKind == -1) {
                i = std::min(int(static_cast<const uint16_t*>(src)[k]), last);
            } else {
                const float v = static_cast<const float*>(src)[k];
                // The range is tested before the conversion, as converting a float that int cannot
                // hold is undefined. Negative values and NaN fail the first test and take entry 0,
                // values from last upwards take the last entry, and fractions are cut off: 100.9
                // reads entry 100.
                i = v > 0.0f ? (v < float(last) ? int(v) : last) : 0;
            }
            const float l = table[i] - Black;
            d[k] = l > 0.0f ? l : 0.0f;
        }
}

// The member functions are defined in this source file only, so every SourceKind in use needs its
// instantiation here or it will not link.
template class ProcessingLinearize<-1>;
template class ProcessingLinearize<-2>;

// Values are not clamped: highlights pushed above 1.0 must survive for RemoveWhiteBalance to bring
// them back. Each sample depends only on the one at its own place, so dst and src may be the same
// tile.
void ProcessingWhiteBalance::ProcessTile(void* dst, const void* src, PieceSize size, int)
{
    float* d = static_cast<float*>(dst);
    const float* s = static_cast<const float*>(src);
    for (int y = 0; y < size.rows; ++y)
        for (int x = 0; x < size.width; ++x)
            d[y * kStride + x] = s[y * kStride + x] * Multiplier;
}

void ProcessingToneCurve::ProcessTile(void* dst, const void* src, PieceSize size, int)
{
    float* d = static_cast<float*>(dst);
    const float* s = static_cast<const float*>(src);
    for (int y = 0; y < size.rows; ++y)
        for (int x = 0; x < size.width; ++x) {
            const float v = s[y * kStride + x];
            // NaN compares false both ways and becomes 0.
            const float c = v >= 1.0f ? 1.0f : (v > 0.0f ? v : 0.0f);
            // The unchecked lookup relies on the clamp above, which keeps its argument within [0,
            // 1].
            d[y * kStride + x] = Table->InterpolateUnchecked(c);
        }
}

void ProcessingGamma::ProcessTile(void* dst, const void* src, PieceSize size, int)
{
    uint16_t* d = static_cast<uint16_t*>(dst);
    const float* s = static_cast<const float*>(src);
    for (int y = 0; y < size.rows; ++y)
        for (int x = 0; x < size.width; ++x) {
            // Clamping the interpolated value keeps the conversion below within the range of
            // uint16_t. The fraction is cut off, not rounded: 0.5 gives 32767 and 1.0 gives 65535.
            const float v = std::clamp(Table.Interpolate(s[y * kStride + x]), 0.0f, 1.0f);
            d[y * kStride + x] = uint16_t(v * 65535.0f);
        }
}

// Fills one entry for each possible 16-bit code: the camera's curve is applied first, then the
// scaling by the white level. It has to run before LinearizePlane, whose operations point into
// this table.
void BuildLinearisationTable(CameraSensor& s)
{
    s.LinearisationTable.assign(65536, 0.0f);
    // A white level of 0 would make every code infinite: 1 keeps the
    // codes as they are.
    const float k = 1.0f / float(s.WhiteLevel > 0 ? s.WhiteLevel : 1);
    // A curve shorter than the table is continued with its last value: with 4096 entries, code
    // 5000 reads entry 4095. Entries past 65536 are ignored, and an empty curve leaves the codes
    // straight.
    const size_t n = std::min<size_t>(s.LinearisationCurve.size(), 65536);
    for (size_t i = 0; i < 65536; ++i) {
        if (n == 0)
            s.LinearisationTable[i] = float(i) * k;
        else
            s.LinearisationTable[i] = float(s.LinearisationCurve[std::min(i, n - 1)]) * k;
    }
}

// ToneFunction is dereferenced here, so it has to be set first.
void FillToneTable(CameraSensor& s) { s.ToneTable.Initialize(*s.ToneFunction); }

// Replaces the plane by a float one of linear values. A plane whose common type is neither 16-bit
// nor float is left unchanged, without an error.
void LinearizePlane(CameraSensor& s, PixelPlane& plane, DataStorage::ProgressData* progress)
{
    const int type = plane.GetCommonType();
    if (type != kType16 && type != kTypeFloat)
        return;
    PixelPlane out = SameShape(plane, kTypeFloat);
    const float white = float(s.WhiteLevel > 0 ? s.WhiteLevel : 1);
    const std::vector<int> ids = ColorChannelIds(plane);
    RunPerChannel(
        out, plane, progress,
        [&](int j) -> std::unique_ptr<DataStorage::BaseDataProcessing> {
            // Divided by the same white level that scaled the table, because black is subtracted
            // after the lookup: 512 at a white level of 16384 is 0.03125. A channel without a
            // black level uses 0.
            const float black = size_t(j) < s.BlackLevels.size() ? float(s.BlackLevels[size_t(j)]) / white : 0.0f;
            if (type == kType16)
                return std::make_unique<ProcessingLinearize<-1>>(&s.LinearisationTable, black);
            return std::make_unique<ProcessingLinearize<-2>>(&s.LinearisationTable, black);
        },
        [&](int j) {
            // The source channel is not read again: its tiles go while the
            // next channel fills (the mosaic's other channels stay).
            if (DataStorage::DataChannel* c = plane.GetChannelForWrite(ids[size_t(j)]))
                for (int i = 0; i < c->tileCount(); ++i)
                    c->setTileValue(i, nullptr);
        });
    // The result is swapped in only after all channels are done. When a later channel throws,
    // plane keeps its old type but the finished channels have already lost their tiles, so its
    // pixels cannot be used again.
    plane.Swap(out);
}

void ApplyWhiteBalance(PixelPlane& plane, const std::array<float, 4>& wb) { WhiteBalancePass(plane, wb, true); }
void RemoveWhiteBalance(PixelPlane& plane, const std::array<float, 4>& wb) { WhiteBalancePass(plane, wb, false); }

void ApplyToneCurve(PixelPlane& plane, const DataStorage::raw_1d_table& table, DataStorage::ProgressData* progress)
{
    PixelPlane out = SameShape(plane, kTypeFloat);
    RunPerChannel(out, plane, progress, [&](int) { return std::make_unique<ProcessingToneCurve>(&table); });
    // RunPerChannel leaves alpha alone, so the new plane's alpha is filled with the maximum here.
    // The source's alpha is not carried over.
    if (DataStorage::DataChannel* a = out.GetChannelForWrite(DataStorage::kChannelAlpha))
        DataStorage::fillRectMax(*a, Rect(0, 0, out.Width(), out.Height()));
    plane.Swap(out);
}

void ApplyGamma(PixelPlane& plane, const DataStorage::raw_1d_function& encoding, DataStorage::ProgressData* progress)
{
    PixelPlane out = SameShape(plane, kType16);
    // Building the table evaluates the encoding function over its 4096 segments. It is done once
    // here, and each job copies the finished table instead of computing it again.
    const ProcessingGamma prototype(encoding);
    RunPerChannel(out, plane, progress, [&](int) { return std::make_unique<ProcessingGamma>(prototype); });
    if (DataStorage::DataChannel* a = out.GetChannelForWrite(DataStorage::kChannelAlpha))
        DataStorage::fillRectMax(*a, Rect(0, 0, out.Width(), out.Height()));
    plane.Swap(out);
}

} // namespace Zorpa::Document::FileFormat
