// 256-bin histograms of the channels of a pixel plane, as the Levels, Curves,
// Threshold and LUT panels, automatic levels and the histogram painter use
// them. A HistogramData is built once on the caller's stack; the panels copy
// the Histogram values out and keep only those copies.
//
// Besides the plane's own channel ids (1..17) two ids exist only here:
// SumChannel (24) is the bin-by-bin sum of the selected colour histograms and
// LuminosityChannel (25) the BT.601 luma of RGB or CMYK, counted together with
// the colour channels in one pass over the tiles. A plane with an alpha
// channel (id 13) leaves pixels of zero alpha out of every other histogram.
#pragma once

#include "datastorage/RefCounted.h"

#include <cstdint>
#include <vector>

namespace Zorpa::DataStorage {

class DataChannel;
class PixelPlane;
class ProgressData;

class HistogramData
{
public:
    static constexpr int SumChannel = 24;
    static constexpr int LuminosityChannel = 25;
    static constexpr int kBins = 256;

    // One histogram and its statistics. The statistics are derived from the
    // bins on demand; displayMax -1 marks them stale.
    class Histogram
    {
    public:
        Histogram() = default;
        Histogram(const Histogram&) = default;
        Histogram& operator=(const Histogram&) = default;

        void swap(Histogram& other) noexcept;
        void SetChannelId(int id) { channelId = id; }
        // min(maxCount, 4 x meanCount): the count a picture shows at full height.
        int DisplayMax();
        int TotalCount();
        // This histogram spread over n bins into out (repeating bins when
        // widening, splitting them when narrowing). n below 1 or an empty
        // histogram leaves out empty and stale.
        void Resample(Histogram& out, int n) const;

        std::vector<int32_t> bins;
        int32_t channelId = 0;
        int32_t maxCount = 0;
        int32_t meanCount = 0;
        int32_t totalCount = 0;
        int32_t displayMax = -1;
    };

    // The shared holder of one histogram inside a HistogramData (copied on
    // write, see DetachStat).
    struct ChannelStat : public Zorpa::RefCounted<Zorpa::MultiThreadedLocks>
    {
        using ptr_t = Zorpa::SharedPtr<ChannelStat>;
        ~ChannelStat() override = default;
        // 256 zero bins, statistics stale; the channel id stays.
        void Reset();
        Histogram histogram;
    };
    using StatPtr = ChannelStat::ptr_t;

    HistogramData();
    ~HistogramData();
    HistogramData(const HistogramData&) = delete;
    HistogramData& operator=(const HistogramData&) = delete;

    // Selects the channels by id bits; bit 25 is dropped unless the mask is
    // bit 25 alone or its colour bits are exactly RGB or CMYK.
    void SetChannels(uint32_t mask);
    uint32_t Channels() const { return channels_; }
    // Builds every selected histogram (nothing when up to date). A selected
    // channel the plane lacks is skipped and its histogram stays empty
    // (256 zero bins). A cancel leaves the data dirty.
    void Build(PixelPlane* plane, ProgressData* progress);
    // Counts one channel into the existing histogram of id; an id without one
    // (Build makes them) counts nothing.
    void BuildChannel(int id, DataChannel* data, DataChannel* mask, ProgressData* progress);
    // One pass over 3 (RGB) or 4 (CMYK) channels: stats[0..count-1] get the
    // colour histograms, stats[count] the luminosity.
    static void BuildComposite(ChannelStat* stats[], DataChannel* channels[], int count, DataChannel* mask,
                               ProgressData* progress);

    int Count() const { return int(stats_.size()); }
    Histogram& GetHistogram(int index) { return stats_[size_t(index)]->histogram; }
    // The slot holding the histogram of id, or a shared empty slot.
    StatPtr* FindStat(int id);
    // Makes the slot's ChannelStat private (copy when shared) and returns it.
    ChannelStat* DetachStat(StatPtr* slot);
    // Creates the ChannelStat of id when stat is null (appending it), then
    // resets it.
    void PrepareStat(ChannelStat*& stat, int id);
    bool IsUpToDate() const { return !dirty_; }
    // Drops the histograms of ids no longer selected (only when dirty).
    void DropUnselected();

    // The per-channel and composite counting kernels; T is the data sample
    // type, M the mask's (uchar with a null mask for no mask).
    template <class T, class M>
    static void CountChannel(ChannelStat* stat, DataChannel* data, DataChannel* mask, ProgressData* progress);
    template <class T, class M>
    static void CountComposite(ChannelStat* stats[], DataChannel* channels[], int count, DataChannel* mask,
                               ProgressData* progress);

private:
    // The sum channel's histogram: the bins of the channels in `parts`
    // added up (nothing without a sum channel).
    void SumHistograms(uint32_t parts);
    uint32_t channels_ = 0;
    bool dirty_ = true;
    std::vector<StatPtr> stats_;
};

} // namespace Zorpa::DataStorage
