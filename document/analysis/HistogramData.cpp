// Histogram records, their statistics and resampling, and the builder that
// selects channels, keeps one shared ChannelStat per channel id and runs the
// counting kernels of HistogramKernels.cpp over a plane.
#include "document/analysis/HistogramData.h"

#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "document/DocLog.h"

#include <algorithm>
#include <cmath>

namespace Zorpa::DataStorage {

namespace {
constexpr uint32_t kSumBit = 1u << HistogramData::SumChannel;
constexpr uint32_t kLumBit = 1u << HistogramData::LuminosityChannel;

// The colour model of a channel mask from its colour bits: 1 gray, 2 RGB,
// 3 CMYK, 4 Lab, 5 palette index, 0 anything else. Kept local: the view
// layer owns the shared form of this mapping.
int PixelFormatIndex(const uint32_t* mask)
{
    switch (*mask & kColorChannelsMask) {
    case kColorsGray: return 1;
    case kColorsRGB: return 2;
    case kColorsCMYK: return 3;
    case kColorsLab: return 4;
    case kMaskIndexed: return 5;
    default: return 0;
    }
}

bool IsRgbOrCmyk(uint32_t mask)
{
    const int index = PixelFormatIndex(&mask);
    return index == 2 || index == 3;
}
} // namespace

// ---- Histogram ------------------------------------------------------------

void HistogramData::Histogram::swap(Histogram& other) noexcept
{
    bins.swap(other.bins);
    std::swap(channelId, other.channelId);
    std::swap(maxCount, other.maxCount);
    std::swap(meanCount, other.meanCount);
    std::swap(totalCount, other.totalCount);
    std::swap(displayMax, other.displayMax);
}

int HistogramData::Histogram::DisplayMax()
{
    if (displayMax >= 0)
        return displayMax;
    maxCount = meanCount = totalCount = displayMax = 0;
    // The total is summed in 64 bits and saturated: a histogram of more than
    // 2^31 samples must not wrap to a negative count.
    int64_t total = 0;
    int32_t nonEmpty = 0;
    for (int32_t c : bins) {
        if (c == 0)
            continue;
        maxCount = std::max(maxCount, c);
        total += c;
        ++nonEmpty;
    }
    totalCount = int32_t(std::min<int64_t>(total, INT32_MAX));
    if (nonEmpty > 0) {
        meanCount = int32_t(total / nonEmpty);
        displayMax = int32_t(std::min<int64_t>(maxCount, int64_t(meanCount) * 4));
    }
    return displayMax;
}

int HistogramData::Histogram::TotalCount()
{
    DisplayMax();
    return totalCount;
}

void HistogramData::Histogram::Resample(Histogram& out, int n) const
{
    const int m = int(bins.size());
    if (n == m) {
        out = *this;
        return;
    }
    Histogram result;
    result.channelId = channelId;
    if (n < 1 || m == 0) {
        // Nothing to spread (callers never ask this): an empty, stale copy.
        out.swap(result);
        return;
    }
    result.bins.assign(size_t(n), 0);
    if (n > m) {
        // Widening repeats each source bin; the total grows by design, the
        // picture keeps its height.
        const double step = double(m) / double(n);
        double p = 0.0;
        for (int i = 0; i < n; ++i) {
            result.bins[size_t(i)] += bins[std::min(size_t(p), size_t(m - 1))];
            p += step;
        }
    } else {
        // Narrowing: a source bin that straddles a target boundary is split by
        // the overlap; the truncations may lose a count at each split.
        const double s = double(n) / double(m);
        double p = 0.0;
        for (int i = 0; i < m; ++i) {
            const int a = std::min(int(p), n - 1);
            p += s;
            const int b = int(p);
            const int32_t c = bins[size_t(i)];
            if (a == b || b >= n) {
                result.bins[size_t(a)] += c;
            } else {
                const double f = (p - b) / s;
                result.bins[size_t(a)] += int32_t((1.0 - f) * c);
                result.bins[size_t(b)] += int32_t(c * f);
            }
        }
    }
    out.swap(result);
}

void HistogramData::ChannelStat::Reset()
{
    histogram.bins.assign(kBins, 0);
    histogram.maxCount = histogram.meanCount = histogram.totalCount = 0;
    histogram.displayMax = -1;
}

// ---- HistogramData --------------------------------------------------------

HistogramData::HistogramData() = default;
HistogramData::~HistogramData() = default;

void HistogramData::SetChannels(uint32_t mask)
{
    channels_ = mask;
    dirty_ = true;
    const bool several = (mask & (mask - 1)) != 0;
    if (several && (mask & kLumBit) && !IsRgbOrCmyk(mask))
        channels_ &= ~kLumBit;
}

HistogramData::StatPtr* HistogramData::FindStat(int id)
{
    for (StatPtr& s : stats_)
        if (s && s->histogram.channelId == id)
            return &s;
    // Never written: DetachStat of a null slot does nothing.
    static StatPtr empty;
    return &empty;
}

HistogramData::ChannelStat* HistogramData::DetachStat(StatPtr* slot)
{
    if (!slot || !*slot)
        return nullptr;
    slot->Detach();
    return slot->get();
}

void HistogramData::PrepareStat(ChannelStat*& stat, int id)
{
    if (!stat) {
        StatPtr created(new ChannelStat);
        created->histogram.channelId = id;
        stats_.push_back(created);
        stat = created.get();
    }
    stat->Reset();
}

void HistogramData::DropUnselected()
{
    if (!dirty_)
        return;
    stats_.erase(std::remove_if(stats_.begin(), stats_.end(),
                                [this](const StatPtr& s) {
                                    const int id = s->histogram.channelId;
                                    return id < 0 || id > 31 || !(channels_ & (1u << id));
                                }),
                 stats_.end());
}

void HistogramData::BuildChannel(int id, DataChannel* data, DataChannel* mask, ProgressData* progress)
{
    ChannelStat* stat = DetachStat(FindStat(id));
    if (!stat || !data)
        return;
    stat->histogram.displayMax = -1;
    // A data type outside -1..-4 is not counted; neither is a mask of a user
    // type (its samples have no defined test).
    const int mt = mask ? mask->type() : kChannelU8;
    auto run = [&](auto tTag) {
        using T = decltype(tTag);
        switch (mt) {
        case kChannelU8: CountChannel<T, uint8_t>(stat, data, mask, progress); break;
        case kChannelU16: CountChannel<T, uint16_t>(stat, data, mask, progress); break;
        case kChannelFloat: CountChannel<T, float>(stat, data, mask, progress); break;
        case kChannelDouble: CountChannel<T, double>(stat, data, mask, progress); break;
        default: break;
        }
    };
    switch (data->type()) {
    case kChannelU8: run(uint8_t()); break;
    case kChannelU16: run(uint16_t()); break;
    case kChannelFloat: run(float()); break;
    case kChannelDouble: run(double()); break;
    default: break;
    }
}

void HistogramData::BuildComposite(ChannelStat* stats[], DataChannel* channels[], int count, DataChannel* mask,
                                   ProgressData* progress)
{
    if (!channels || !stats || !channels[0])
        return;
    const int n = count == 3 ? 3 : 4;
    // Every colour channel must share the first one's type and size: the
    // kernel reads them all through one element type and one tile grid.
    for (int k = 0; k < n; ++k) {
        if (!channels[k] || !stats[k] || channels[k]->type() != channels[0]->type() ||
            channels[k]->size() != channels[0]->size())
            return;
    }
    if (!stats[n])
        return;
    if (mask && mask->size() != channels[0]->size())
        return;
    const int mt = mask ? mask->type() : kChannelU8;
    auto run = [&](auto tTag) {
        using T = decltype(tTag);
        switch (mt) {
        case kChannelU8: CountComposite<T, uint8_t>(stats, channels, n, mask, progress); break;
        case kChannelU16: CountComposite<T, uint16_t>(stats, channels, n, mask, progress); break;
        case kChannelFloat: CountComposite<T, float>(stats, channels, n, mask, progress); break;
        case kChannelDouble: CountComposite<T, double>(stats, channels, n, mask, progress); break;
        default: break;
        }
    };
    switch (channels[0]->type()) {
    case kChannelU8: run(uint8_t()); break;
    case kChannelU16: run(uint16_t()); break;
    case kChannelFloat: run(float()); break;
    case kChannelDouble: run(double()); break;
    default: break;
    }
}

void HistogramData::Build(PixelPlane* plane, ProgressData* progress)
{
    if (IsUpToDate())
        return;
    DropUnselected();

    uint32_t single = 0; // ids counted channel by channel
    for (int i = 1; i < 31; ++i) {
        if (i == SumChannel || i == LuminosityChannel || !(channels_ & (1u << i)))
            continue;
        single |= 1u << i;
        ChannelStat* stat = DetachStat(FindStat(i));
        PrepareStat(stat, i);
    }
    if (channels_ & kLumBit) {
        ChannelStat* stat = DetachStat(FindStat(LuminosityChannel));
        PrepareStat(stat, LuminosityChannel);
    }
    if (channels_ & kSumBit) {
        ChannelStat* stat = DetachStat(FindStat(SumChannel));
        PrepareStat(stat, SumChannel);
    }

    uint32_t composite = 0;
    if (channels_ & kLumBit) {
        const uint32_t colour = single & kColorChannelsMask;
        if (colour == kColorsRGB || colour == kColorsCMYK)
            composite = colour;
    }
    single &= ~composite;

    ProgressRangeGuard range(progress);
    const int stages = __builtin_popcount(single) + (composite ? 1 : 0);
    const double weight = stages > 0 ? 1.0 / stages : 1.0;

    if (!plane) {
        qCWarning(Zorpa::Document::lcDoc()) << "HistogramData::Build without a plane";
        return;
    }
    DataChannel* mask = nullptr;
    if (plane->GetChannelMask(kAllChannelsMask) & kAlphaMask)
        mask = plane->GetChannel(kChannelAlpha);

    for (int j = 1; j < 31; ++j) {
        if (!(single & (1u << j)))
            continue;
        if (progress)
            progress->BeginStage(weight);
        DataChannel* data = plane->GetChannel(j);
        DataChannel* m = j == kChannelAlpha ? nullptr : mask;
        // A channel the plane does not hold (or one of another size than the
        // mask) is skipped: its histogram stays at 256 zero bins.
        if (data && (!m || m->size() == data->size()))
            BuildChannel(j, data, m, progress);
        else if (!data)
            qCDebug(Zorpa::Document::lcDoc()) << "HistogramData: channel" << j << "missing from the plane, skipped";
        if (ProgressData::IsCanceled(progress))
            return;
    }

    if (composite) {
        ChannelStat* stats[5] = {};
        DataChannel* chans[4] = {};
        int n = 0;
        bool complete = true;
        for (int j = 1; j < 13; ++j) {
            if (!(composite & (1u << j)))
                continue;
            ChannelStat* s = DetachStat(FindStat(j));
            s->histogram.displayMax = -1;
            stats[n] = s;
            chans[n] = plane->GetChannel(j);
            complete = complete && chans[n];
            ++n;
        }
        ChannelStat* lum = DetachStat(FindStat(LuminosityChannel));
        lum->histogram.displayMax = -1;
        stats[n] = lum;
        if (progress)
            progress->BeginStage(weight);
        if (complete)
            BuildComposite(stats, chans, n, mask, progress);
        else
            qCDebug(Zorpa::Document::lcDoc()) << "HistogramData: colour channel missing from the plane, no luminosity";
        if (ProgressData::IsCanceled(progress))
            return;
    }

    SumHistograms(composite ? composite : single);
    dirty_ = false;
}

void HistogramData::SumHistograms(uint32_t parts)
{
    ChannelStat* sum = DetachStat(FindStat(SumChannel));
    if (!sum)
        return;
    Histogram& h = sum->histogram;
    std::fill(h.bins.begin(), h.bins.end(), 0);
    h.maxCount = h.meanCount = h.totalCount = 0;
    h.displayMax = -1;
    for (const StatPtr& s : stats_) {
        const int id = s->histogram.channelId;
        if (s.get() == sum || id < 0 || id > 31 || !(parts & (1u << id)) || s->histogram.bins.size() != h.bins.size())
            continue;
        for (size_t b = 0; b < h.bins.size(); ++b)
            h.bins[b] += s->histogram.bins[b];
    }
}

} // namespace Zorpa::DataStorage
