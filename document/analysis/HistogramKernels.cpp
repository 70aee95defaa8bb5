// The counting kernels of HistogramData: one channel into 256 bins
// (CountChannel), or the three RGB / four CMYK channels and their BT.601
// luminosity in one pass (CountComposite), each gated by an optional mask
// channel. Both walk the 64 x 64 tiles row by row, read the tiles' element
// arrays in place, step progress once per tile and check cancel after it.
//
// Binning (v a sample, b its bin):
//   8-bit   b = v
//   16-bit  b = v * 255 / 65535 (integer; = v / 257, only 65535 reaches 255)
//   float   b = trunc(v * 255.f), double b = trunc(v * 255.0)
// Float and double samples are meant to lie in [0, 1]. Anything else (below
// 0, above 1, NaN, infinities) is clamped: NaN and everything under 1/255 go
// to bin 0, everything at or above 1 to bin 255, so no index leaves the 256
// bins whatever the channel holds.
//
// Mask test: integer masks pass when not 0, float masks when != 0.0, so -0.0
// fails and NaN passes. A uniform mask tile decides the whole tile.
//
// Counts are gathered in per-call arrays on the stack and added to the
// histograms when the walk ends (also after a cancel): the bins see the same
// additions, without a vector access per sample.
#include "document/analysis/HistogramData.h"

#include "datastorage/DataChannel.h"
#include "datastorage/Progress.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace Zorpa::DataStorage {

namespace {

constexpr int kTile = DataChannel::kTileSize;

inline unsigned BinOf(uint8_t v) { return v; }
inline unsigned BinOf(uint16_t v) { return (uint32_t(v) * 255u) / 65535u; }
inline unsigned BinOf(float v)
{
    const float f = v * 255.0f;
    // The negated test sends NaN to bin 0.
    if (!(f >= 1.0f))
        return 0;
    return f >= 255.0f ? 255u : unsigned(f);
}
inline unsigned BinOf(double v)
{
    const double f = v * 255.0;
    if (!(f >= 1.0))
        return 0;
    return f >= 255.0 ? 255u : unsigned(f);
}

inline uint8_t Invert(uint8_t v) { return uint8_t(255 - v); }
inline uint16_t Invert(uint16_t v) { return uint16_t(65535 - v); }
inline float Invert(float v) { return 1.0f - v; }
inline double Invert(double v) { return 1.0 - v; }

// BT.601 luma weights 299, 587, 114 per mille.
inline uint8_t Luma(uint8_t a, uint8_t b, uint8_t c) { return uint8_t((299u * a + 587u * b + 114u * c) / 1000u); }
inline uint16_t Luma(uint16_t a, uint16_t b, uint16_t c) { return uint16_t((299u * a + 587u * b + 114u * c) / 1000u); }
inline float Luma(float a, float b, float c) { return ((299.0f * a + 587.0f * b) + 114.0f * c) / 1000.0f; }
inline double Luma(double a, double b, double c) { return ((299.0 * a + 587.0 * b) + 114.0 * c) / 1000.0; }

template <class M>
inline bool MaskPasses(M m)
{
    return m != M(0);
}

struct TileSpan
{
    int x0, y0, x1, y1; // clipped rectangle inside the tile, tile coordinates
    int Area() const { return (x1 - x0) * (y1 - y0); }
};

inline TileSpan ClipTile(int tx, int ty, int w, int h)
{
    const int left = tx * kTile, top = ty * kTile;
    TileSpan s;
    s.x0 = 0;
    s.y0 = 0;
    s.x1 = std::max(0, std::min(kTile, w - left));
    s.y1 = std::max(0, std::min(kTile, h - top));
    return s;
}

// 0: the tile is skipped by the mask, 1: every element counts, 2: test each
// element against the open mask cursor.
template <class M>
int MaskState(const DataChannel* mask, int n, DataChannel::TileReadOnly& cursor)
{
    if (!mask)
        return 1;
    if (mask->isTileUniform(n)) {
        M value{};
        mask->tileValue(n, &value);
        return MaskPasses(value) ? 1 : 0;
    }
    cursor = DataChannel::TileReadOnly(mask, n);
    return cursor.isOpen() ? 2 : 0;
}

} // namespace

template <class T, class M>
void HistogramData::CountChannel(ChannelStat* stat, DataChannel* data, DataChannel* mask, ProgressData* progress)
{
    if (!stat || !data)
        return;
    const int w = data->width(), h = data->height();
    if (w <= 0 || h <= 0 || (mask && mask->size() != data->size()))
        return;
    if (stat->histogram.bins.size() != size_t(kBins))
        stat->histogram.bins.resize(size_t(kBins), 0);

    const int across = std::max(1, (w + 63) / 64), down = std::max(1, (h + 63) / 64);
    if (progress)
        progress->SetTotal(across * down);

    // Four tables taken in turn on the unmasked path, so runs of equal
    // samples do not serialise on one counter; summed when flushed.
    uint32_t tables[4][kBins] = {};
    uint32_t* counts = tables[0];
    auto flush = [&]() {
        for (int b = 0; b < kBins; ++b)
            stat->histogram.bins[size_t(b)] += int32_t(tables[0][b] + tables[1][b] + tables[2][b] + tables[3][b]);
    };

    DataChannel::TileReadOnly maskCursor;
    for (int ty = 0; ty < down; ++ty) {
        for (int tx = 0; tx < across; ++tx) {
            if (progress) {
                progress->Step();
                if (progress->IsCanceled()) {
                    flush();
                    return;
                }
            }
            const int n = data->tileIndex(tx, ty);
            const TileSpan span = ClipTile(tx, ty, w, h);
            if (span.Area() == 0)
                continue;
            const int ms = MaskState<M>(mask, n, maskCursor);
            if (ms == 0)
                continue;
            const M* mk = ms == 2 ? maskCursor.dataAs<M>() : nullptr;

            if (data->isTileUniform(n)) {
                T v{};
                data->tileValue(n, &v);
                const unsigned b = BinOf(v);
                if (!mk) {
                    counts[b] += uint32_t(span.Area());
                } else {
                    uint32_t c = 0;
                    for (int y = span.y0; y < span.y1; ++y)
                        for (int x = span.x0; x < span.x1; ++x)
                            c += MaskPasses(mk[y * kTile + x]) ? 1u : 0u;
                    counts[b] += c;
                }
                continue;
            }
            DataChannel::TileReadOnly cursor(data, n);
            const T* d = cursor.dataAs<T>();
            if (!d)
                continue;
            for (int y = span.y0; y < span.y1; ++y) {
                const T* row = d + y * kTile;
                if (!mk) {
                    int x = span.x0;
                    for (; x + 4 <= span.x1; x += 4) {
                        ++tables[0][BinOf(row[x])];
                        ++tables[1][BinOf(row[x + 1])];
                        ++tables[2][BinOf(row[x + 2])];
                        ++tables[3][BinOf(row[x + 3])];
                    }
                    for (; x < span.x1; ++x)
                        ++counts[BinOf(row[x])];
                } else {
                    const M* mrow = mk + y * kTile;
                    for (int x = span.x0; x < span.x1; ++x)
                        if (MaskPasses(mrow[x]))
                            ++counts[BinOf(row[x])];
                }
            }
        }
    }
    flush();
}

template <class T, class M>
void HistogramData::CountComposite(ChannelStat* stats[], DataChannel* channels[], int count, DataChannel* mask,
                                   ProgressData* progress)
{
    if (!stats || !channels || !channels[0])
        return;
    const int n = count == 3 ? 3 : 4; // any other count is the CMYK form
    const int w = channels[0]->width(), h = channels[0]->height();
    if (w <= 0 || h <= 0 || (mask && mask->size() != channels[0]->size()))
        return;
    for (int k = 0; k <= n; ++k) {
        if (!stats[k] || (k < n && (!channels[k] || channels[k]->size() != channels[0]->size())))
            return;
        if (stats[k]->histogram.bins.size() != size_t(kBins))
            stats[k]->histogram.bins.resize(size_t(kBins), 0);
    }

    const int across = std::max(1, (w + 63) / 64), down = std::max(1, (h + 63) / 64);
    if (progress)
        progress->SetTotal(across * down);

    uint32_t counts[5][kBins] = {};
    auto flush = [&]() {
        for (int k = 0; k <= n; ++k)
            for (int b = 0; b < kBins; ++b)
                stats[k]->histogram.bins[size_t(b)] += int32_t(counts[k][b]);
    };

    DataChannel::TileReadOnly maskCursor;
    DataChannel::TileReadOnly cursors[4];
    for (int ty = 0; ty < down; ++ty) {
        for (int tx = 0; tx < across; ++tx) {
            if (progress) {
                progress->Step();
                if (progress->IsCanceled()) {
                    flush();
                    return;
                }
            }
            const int t = channels[0]->tileIndex(tx, ty);
            const TileSpan span = ClipTile(tx, ty, w, h);
            if (span.Area() == 0)
                continue;
            const int ms = MaskState<M>(mask, t, maskCursor);
            if (ms == 0)
                continue;
            const M* mk = ms == 2 ? maskCursor.dataAs<M>() : nullptr;
            const T* d[4] = {};
            bool open = true;
            for (int k = 0; k < n; ++k) {
                cursors[k] = DataChannel::TileReadOnly(channels[k], t);
                d[k] = cursors[k].dataAs<T>();
                open = open && d[k];
            }
            if (!open)
                continue;
            // The form and the mask are decided per tile, not per sample.
            auto walk = [&](auto rgb, auto masked) {
                for (int y = span.y0; y < span.y1; ++y) {
                    const int base = y * kTile;
                    for (int x = span.x0; x < span.x1; ++x) {
                        const int i = base + x;
                        if (masked && !MaskPasses(mk[i]))
                            continue;
                        if (rgb) {
                            const T a = d[0][i], b = d[1][i], c = d[2][i];
                            ++counts[0][BinOf(a)];
                            ++counts[1][BinOf(b)];
                            ++counts[2][BinOf(c)];
                            ++counts[3][BinOf(Luma(a, b, c))];
                        } else {
                            const T a = Invert(d[0][i]), b = Invert(d[1][i]), c = Invert(d[2][i]);
                            ++counts[0][BinOf(a)];
                            ++counts[1][BinOf(b)];
                            ++counts[2][BinOf(c)];
                            ++counts[3][BinOf(Invert(d[3][i]))];
                            ++counts[4][BinOf(Luma(a, b, c))];
                        }
                    }
                }
            };
            if (n == 3)
                mk ? walk(std::true_type(), std::true_type()) : walk(std::true_type(), std::false_type());
            else
                mk ? walk(std::false_type(), std::true_type()) : walk(std::false_type(), std::false_type());
        }
    }
    flush();
}

#define ZORPA_HISTOGRAM_KERNELS(T)                                                                                     \
    template void HistogramData::CountChannel<T, uint8_t>(ChannelStat*, DataChannel*, DataChannel*, ProgressData*);    \
    template void HistogramData::CountChannel<T, uint16_t>(ChannelStat*, DataChannel*, DataChannel*, ProgressData*);   \
    template void HistogramData::CountChannel<T, float>(ChannelStat*, DataChannel*, DataChannel*, ProgressData*);      \
    template void HistogramData::CountChannel<T, double>(ChannelStat*, DataChannel*, DataChannel*, ProgressData*);     \
    template void HistogramData::CountComposite<T, uint8_t>(ChannelStat**, DataChannel**, int, DataChannel*,           \
                                                            ProgressData*);                                            \
    template void HistogramData::CountComposite<T, uint16_t>(ChannelStat**, DataChannel**, int, DataChannel*,          \
                                                             ProgressData*);                                           \
    template void HistogramData::CountComposite<T, float>(ChannelStat**, DataChannel**, int, DataChannel*,             \
                                                          ProgressData*);                                              \
    template void HistogramData::CountComposite<T, double>(ChannelStat**, DataChannel**, int, DataChannel*,            \
                                                           ProgressData*);

ZORPA_HISTOGRAM_KERNELS(uint8_t)
ZORPA_HISTOGRAM_KERNELS(uint16_t)
ZORPA_HISTOGRAM_KERNELS(float)
ZORPA_HISTOGRAM_KERNELS(double)
#undef ZORPA_HISTOGRAM_KERNELS

} // namespace Zorpa::DataStorage
