// Per-channel stages of the RAW development: see RawStages.h.
#include "fileformat/raw/RawStages.h"

#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "datastorage/kernels/Driver2.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/raw/CameraSensor.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Zorpa::Document::FileFormat {

using DataStorage::PieceSize;
using DataStorage::PixelPlane;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

constexpr int kStride = 64;

// Runs op over every colour channel from src into dst (dst may be src), each
// with an equal share of the progress step.
template <class MakeOp>
void RunPerChannel(PixelPlane& dst, const PixelPlane& src, DataStorage::ProgressData* progress, MakeOp makeOp)
{
    const std::vector<int> ids = ColorChannelIds(src);
    DataStorage::ProgressRangeGuard range(progress);
    for (size_t j = 0; j < ids.size(); ++j) {
        DataStorage::ProgressData::SetStep(progress, 1.0 / double(ids.size()));
        auto op = makeOp(int(j));
        DataStorage::DataChannel* d = dst.GetChannelForWrite(ids[j]);
        const DataStorage::DataChannel* s = &dst == &src ? d : src.GetChannel(ids[j]);
        if (!d || !s)
            continue;
        DataStorage::ProgressData::PushTileRange(progress, Rect(0, 0, dst.Width(), dst.Height()));
        const bool ok =
            DataStorage::ProcessChannels2(*op, DataStorage::ProcessingTarget(d, Rect(0, 0, dst.Width(), dst.Height())),
                                          DataStorage::ProcessingSource(s), progress);
        DataStorage::ProgressData::PopRangeOnExit(progress);
        ThrowIfCanceled(progress);
        if (!ok)
            throw std::runtime_error("RAW stage: channel type mismatch");
    }
}

PixelPlane SameShape(const PixelPlane& plane, int type)
{
    return PixelPlane(plane.GetChannelMask(DataStorage::kAllChannelsMask), type, plane.Size());
}

void WhiteBalancePass(PixelPlane& plane, const std::array<float, 4>& wb, bool apply)
{
    const std::vector<int> ids = ColorChannelIds(plane);
    if (ids.size() > 4)
        return;
    RunPerChannel(plane, plane, nullptr, [&](int j) {
        const float m = wb[size_t(j)];
        return std::make_unique<ProcessingWhiteBalance>(apply ? m : 1.0f / m);
    });
}

} // namespace

std::vector<int> ColorChannelIds(const PixelPlane& plane)
{
    std::vector<int> ids;
    const uint32_t mask = plane.GetChannelMask(DataStorage::kColorChannelsMask);
    for (int id = 1; id <= 12; ++id)
        if (mask & (1u << id))
            ids.push_back(id);
    return ids;
}

template <int SourceKind>
int ProcessingLinearize<SourceKind>::GetArgType(int i) const
{
    if (i == 0)
        return -3;
    if (i == 1)
        return SourceKind == -1 ? -2 : -3;
    return 0;
}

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
                i = v > 0.0f ? (v < float(last) ? int(v) : last) : 0;
            }
            const float l = table[i] - Black;
            d[k] = l > 0.0f ? l : 0.0f;
        }
}

template class ProcessingLinearize<-1>;
template class ProcessingLinearize<-2>;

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
            d[y * kStride + x] = Table->InterpolateUnchecked(c);
        }
}

void ProcessingGamma::ProcessTile(void* dst, const void* src, PieceSize size, int)
{
    uint16_t* d = static_cast<uint16_t*>(dst);
    const float* s = static_cast<const float*>(src);
    for (int y = 0; y < size.rows; ++y)
        for (int x = 0; x < size.width; ++x) {
            const float v = std::clamp(Table.Interpolate(s[y * kStride + x]), 0.0f, 1.0f);
            d[y * kStride + x] = uint16_t(v * 65535.0f);
        }
}

void BuildLinearisationTable(CameraSensor& s)
{
    s.LinearisationTable.assign(65536, 0.0f);
    // A white level of 0 would make every code infinite: 1 keeps the
    // codes as they are.
    const float k = 1.0f / float(s.WhiteLevel > 0 ? s.WhiteLevel : 1);
    const size_t n = std::min<size_t>(s.LinearisationCurve.size(), 65536);
    for (size_t i = 0; i < 65536; ++i) {
        if (n == 0)
            s.LinearisationTable[i] = float(i) * k;
        else
            s.LinearisationTable[i] = float(s.LinearisationCurve[std::min(i, n - 1)]) * k;
    }
}

void FillToneTable(CameraSensor& s) { s.ToneTable.Initialize(*s.ToneFunction); }

void LinearizePlane(CameraSensor& s, PixelPlane& plane, DataStorage::ProgressData* progress)
{
    const int type = plane.GetCommonType();
    if (type != kType16 && type != kTypeFloat)
        return;
    PixelPlane out = SameShape(plane, kTypeFloat);
    const float white = float(s.WhiteLevel > 0 ? s.WhiteLevel : 1);
    RunPerChannel(out, plane, progress, [&](int j) -> std::unique_ptr<DataStorage::BaseDataProcessing> {
        const float black = size_t(j) < s.BlackLevels.size() ? float(s.BlackLevels[size_t(j)]) / white : 0.0f;
        if (type == kType16)
            return std::make_unique<ProcessingLinearize<-1>>(&s.LinearisationTable, black);
        return std::make_unique<ProcessingLinearize<-2>>(&s.LinearisationTable, black);
    });
    plane.Swap(out);
}

void ApplyWhiteBalance(PixelPlane& plane, const std::array<float, 4>& wb) { WhiteBalancePass(plane, wb, true); }
void RemoveWhiteBalance(PixelPlane& plane, const std::array<float, 4>& wb) { WhiteBalancePass(plane, wb, false); }

void ApplyToneCurve(PixelPlane& plane, const DataStorage::raw_1d_table& table, DataStorage::ProgressData* progress)
{
    PixelPlane out = SameShape(plane, kTypeFloat);
    RunPerChannel(out, plane, progress, [&](int) { return std::make_unique<ProcessingToneCurve>(&table); });
    if (DataStorage::DataChannel* a = out.GetChannelForWrite(DataStorage::kChannelAlpha))
        DataStorage::fillRectMax(*a, Rect(0, 0, out.Width(), out.Height()));
    plane.Swap(out);
}

void ApplyGamma(PixelPlane& plane, const DataStorage::raw_1d_function& encoding, DataStorage::ProgressData* progress)
{
    PixelPlane out = SameShape(plane, kType16);
    const ProcessingGamma prototype(encoding);
    RunPerChannel(out, plane, progress, [&](int) { return std::make_unique<ProcessingGamma>(prototype); });
    if (DataStorage::DataChannel* a = out.GetChannelForWrite(DataStorage::kChannelAlpha))
        DataStorage::fillRectMax(*a, Rect(0, 0, out.Width(), out.Height()));
    plane.Swap(out);
}

} // namespace Zorpa::Document::FileFormat
