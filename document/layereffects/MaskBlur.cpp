#include "document/layereffects/MaskBlur.h"

#include "core/JobsPool.h"
#include "datastorage/Blur.h"
#include "datastorage/ConvertMemory.h"
#include "datastorage/DataChannel.h"
#include "datastorage/Simd.h"
#include "document/layereffects/EffectTiles.h"
#include "document/layereffects/MaskBlurSimd.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

namespace Zorpa::Document {

using DataStorage::DataChannel;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

// A band row holds one sample of each of 64 neighbouring columns (the
// vertical passes) or rows (the horizontal ones): one tile's width.
constexpr int kLanes = 64;

// Adding and subtracting 1.5 * 2^52 rounds a double below 2^51 in magnitude
// to the nearest whole number (ties to even), the same on every path.
constexpr double kRound = 6755399441055744.0;

bool Stopped(const std::atomic<int>* stop) { return stop && stop->load(std::memory_order_relaxed) != 0; }

// Blocks of work memory kept between blurs. A whole-layer blur takes about
// 4 bytes per sample of the area read (the vertical results) plus a few
// megabytes per job; fresh blocks of that size cost a page fault per 4 KiB
// on first touch, a fifth of the blur's time. Released blocks of at least
// kSmallestKept bytes stay here, at most kKeptBytes and kKeptBlocks in all
// (the largest dropped first when over the bytes, the smallest when over the
// count); smaller ones come cheaply from the allocator anyway. A block is
// handed out uncleared.
class Scratch
{
public:
    static constexpr size_t kKeptBytes = size_t(160) << 20;
    static constexpr size_t kSmallestKept = size_t(256) << 10;
    static constexpr size_t kKeptBlocks = 40;

    explicit Scratch(size_t count) : count_(count)
    {
        {
            std::lock_guard<std::mutex> guard(mutex_);
            // The smallest kept block that is large enough.
            auto best = kept_.end();
            for (auto it = kept_.begin(); it != kept_.end(); ++it)
                if (it->count >= count && (best == kept_.end() || it->count < best->count))
                    best = it;
            if (best != kept_.end()) {
                data_ = std::move(best->data);
                count_ = best->count;
                keptBytes_ -= count_ * sizeof(int32_t);
                kept_.erase(best);
                return;
            }
        }
        data_.reset(new int32_t[count]);
    }
    ~Scratch()
    {
        const size_t bytes = count_ * sizeof(int32_t);
        if (!data_ || bytes < kSmallestKept || bytes > kKeptBytes)
            return;
        std::lock_guard<std::mutex> guard(mutex_);
        kept_.push_back(Kept{std::move(data_), count_});
        keptBytes_ += bytes;
        while (keptBytes_ > kKeptBytes) {
            auto largest = kept_.begin();
            for (auto it = kept_.begin(); it != kept_.end(); ++it)
                if (it->count > largest->count)
                    largest = it;
            keptBytes_ -= largest->count * sizeof(int32_t);
            kept_.erase(largest);
        }
        if (kept_.size() > kKeptBlocks) {
            auto smallest = kept_.begin();
            for (auto it = kept_.begin(); it != kept_.end(); ++it)
                if (it->count < smallest->count)
                    smallest = it;
            keptBytes_ -= smallest->count * sizeof(int32_t);
            kept_.erase(smallest);
        }
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    int32_t* get() const { return data_.get(); }

private:
    struct Kept
    {
        std::unique_ptr<int32_t[]> data;
        size_t count;
    };
    static inline std::mutex mutex_;
    static inline std::vector<Kept> kept_;
    static inline size_t keptBytes_ = 0;

    std::unique_ptr<int32_t[]> data_;
    size_t count_;
};

// One box pass of radius r: y = ww * (sum of 2r + 1 taps) + nw * (sum of
// the 2r - 1 inner taps) = a * N + b * (outer two taps), with N the inner
// sum and a, b the weights scaled so that (2r - 1) a + 2 b = 1.
struct Box
{
    int r = 1;
    double a = 1.0;
    double b = 0.0;
};

Box BoxOf(const DataStorage::BoxBlurParams& p)
{
    Box box;
    box.r = p.radius;
    const double nw = double(p.narrowWeight), ww = double(p.wideWeight);
    const double sum = nw * double(2 * p.radius - 1) + ww * double(2 * p.radius + 1);
    box.a = (nw + ww) / sum;
    box.b = ww / sum;
    return box;
}

// Output rows [o1, o2) of d from rows [s1, s2) of s, every lane; a tap
// beyond [s1, s2) reads the nearest row of it (an edge of the blurred area:
// each pass repeats its own edge, as the float blur does). The inner sum is
// exact (whole numbers below 2^30), so it does not matter where it starts.
void BoxPass(const int32_t* s, int32_t* d, int o1, int o2, int s1, int s2, const Box& box)
{
    const int r = box.r;
    const double a = box.a, b = box.b;
    if (DataStorage::GetSimdLevel() >= DataStorage::kSimdAvx2) {
        Detail::BoxPassAvx2(s, d, o1, o2, s1, s2, r, a, b);
        return;
    }
    auto at = [&](int j) { return s + size_t(std::clamp(j, s1, s2 - 1)) * kLanes; };
    alignas(16) int32_t n[kLanes] = {};
    for (int k = o1 - r + 1; k <= o1 + r - 1; ++k) {
        const int32_t* row = at(k);
        for (int l = 0; l < kLanes; ++l)
            n[l] += row[l];
    }
    for (int j = o1; j < o2; ++j) {
        const int32_t* lo = at(j - r);
        const int32_t* hi = at(j + r);
        const int32_t* gone = at(j - r + 1);
        int32_t* out = d + size_t(j) * kLanes;
        for (int l = 0; l < kLanes; ++l) {
            const double y = double(n[l]) * a + double(lo[l] + hi[l]) * b;
            out[l] = int32_t((y + kRound) - kRound);
            n[l] += hi[l] - gone[l];
        }
    }
}

// The three passes along a band whose rows 0 .. count - 1 hold the source
// over the blurred area's rows [edge1, edge2) that lie within 3r of the
// rows wanted, [want1, want2) (all in band rows; edge1 <= 0, edge2 >=
// count). Each pass covers what the next reads; the result lands in the
// wanted rows of a (b is scratch).
void ThreePasses(const int32_t* src, int32_t* a, int32_t* b, int count, int want1, int want2, int edge1, int edge2,
                 const Box& box)
{
    const int r = box.r;
    const int p1 = std::max(edge1, want1 - 2 * r), q1 = std::min(edge2, want2 + 2 * r);
    const int p2 = std::max(edge1, want1 - r), q2 = std::min(edge2, want2 + r);
    BoxPass(src, a, p1, q1, 0, count, box);
    BoxPass(a, b, p2, q2, p1, q1, box);
    BoxPass(b, a, want1, want2, p2, q2, box);
}

template <typename T>
struct Fixed
{
    double scale;  // 2^F
    float unscale; // 2^-F

    int32_t From(T v) const
    {
        float f;
        if constexpr (std::is_same_v<T, float>)
            f = v;
        else
            f = DataStorage::ConvertElement<float, T>(v);
        // Coverage in [0, 1]; NaN fails the first test.
        f = f > 0.0f ? (f < 1.0f ? f : 1.0f) : 0.0f;
        return int32_t((double(f) * scale + kRound) - kRound);
    }

    // k * 2^-F is exact in single precision (k <= 2^24).
    T To(int32_t k) const
    {
        float f = float(k) * unscale;
        f = f > 0.0f ? (f < 1.0f ? f : 1.0f) : 0.0f;
        if constexpr (std::is_same_v<T, float>)
            return f;
        else
            return DataStorage::ConvertElement<T, float>(f);
    }
};

// Maximal runs [first, last) of the indices in [0, n) for which busy(i).
template <class Busy, class Fn>
void ForEachRun(int n, Busy&& busy, Fn&& fn)
{
    for (int i = 0; i < n;) {
        if (!busy(i)) {
            ++i;
            continue;
        }
        int j = i + 1;
        while (j < n && busy(j))
            ++j;
        fn(i, j);
        i = j;
    }
}

template <typename T>
bool BlurOfType(DataChannel& ch, const Rect& R, const Rect& C, const Box& box, const std::atomic<int>* stop)
{
    const int r3 = 3 * box.r;
    const int F = MaskBlurFractionBits(box.r);
    const Fixed<T> fx{double(int64_t(1) << F), 1.0f / float(int64_t(1) << F)};
    // Integer samples through a table of their fixed-point values.
    std::vector<int32_t> table;
    if constexpr (!std::is_same_v<T, float>) {
        table.resize(size_t(std::numeric_limits<T>::max()) + 1);
        for (size_t i = 0; i < table.size(); ++i)
            table[i] = fx.From(T(i));
    }
    const bool avx2 = DataStorage::GetSimdLevel() >= DataStorage::kSimdAvx2;
    // Columns the horizontal passes read, rows they are wanted for.
    const int cx1 = std::max(C.x1, R.x1 - r3), cx2 = std::min(C.x2, R.x2 + r3);
    const int across = cx2 - cx1;
    const int ty1 = R.y1 >> 6, ty2 = (R.y2 + 63) >> 6;
    const int groups = ty2 - ty1;
    const int bx1 = cx1 >> 6, bx2 = (cx2 + 63) >> 6;
    const int bands = bx2 - bx1;
    // The vertical results, per tile row of R: across band rows of 64
    // lanes, lane y & 63. Lanes of rows outside R stay 0.
    const size_t groupSize = size_t(across) * kLanes;
    const Scratch v(groupSize * size_t(groups));
    if ((R.y1 & 63) != 0)
        std::fill(v.get(), v.get() + groupSize, 0);
    if ((R.y2 & 63) != 0 && (groups > 1 || (R.y1 & 63) == 0))
        std::fill(v.get() + groupSize * size_t(groups - 1), v.get() + groupSize * size_t(groups), 0);
    // Per band and tile row of R: the value of the vertical results there
    // when every sample the passes read for them is that one value (the
    // passes give it back exactly), else -1. Such parts are not worked out.
    std::vector<int64_t> flat(size_t(bands) * size_t(groups), -1);

    // Down the columns, a tile column at a time: rows [y1, y2) of the area
    // are all the passes read.
    const int y1 = std::max(C.y1, R.y1 - r3), y2 = std::min(C.y2, R.y2 + r3);
    const int rows = y2 - y1;
    const int iy1 = y1 >> 6, iy2 = (y2 + 63) >> 6;
    auto down = [&](uint32_t first, uint32_t last) {
        const Scratch work(size_t(rows) * kLanes * 3);
        int32_t* const src = work.get();
        int32_t* const a = src + size_t(rows) * kLanes;
        int32_t* const b = a + size_t(rows) * kLanes;
        std::vector<int64_t> in(size_t(iy2 - iy1));
        DataChannel::TileReadOnly cursor(&ch, -1);
        for (uint32_t t = first; t < last; ++t) {
            if (Stopped(stop))
                return;
            const int tx = bx1 + int(t);
            const int x1 = std::max(cx1, tx << 6), x2 = std::min(cx2, (tx + 1) << 6);
            const int lanes = x2 - x1;
            // The band's source tiles: a uniform one holds its value alone.
            for (int ty = iy1; ty < iy2; ++ty) {
                const int ti = ch.tileIndex(tx, ty);
                int64_t& u = in[size_t(ty - iy1)];
                u = -1;
                if (ch.isTileUniform(ti)) {
                    T value{};
                    ch.tileValue(ti, &value);
                    u = fx.From(value);
                }
            }
            int64_t* bandFlat = flat.data() + size_t(t) * size_t(groups);
            for (int g = 0; g < groups; ++g) {
                const int oa = std::max(R.y1, (ty1 + g) << 6), ob = std::min(R.y2, (ty1 + g + 1) << 6);
                const int ia = std::max(y1, oa - r3) >> 6, ib = (std::min(y2, ob + r3) + 63) >> 6;
                const int64_t u = in[size_t(ia - iy1)];
                bool same = u >= 0;
                for (int ty = ia + 1; same && ty < ib; ++ty)
                    same = in[size_t(ty - iy1)] == u;
                bandFlat[g] = same ? u : -1;
            }
            auto store = [&](int ya, int yb, auto&& valueAt) {
                for (int y = ya; y < yb; ++y) {
                    int32_t* to = v.get() + groupSize * size_t((y >> 6) - ty1) + size_t(x1 - cx1) * kLanes + (y & 63);
                    for (int l = 0; l < lanes; ++l)
                        to[size_t(l) * kLanes] = valueAt(y, l);
                }
            };
            for (int g = 0; g < groups; ++g)
                if (bandFlat[g] >= 0) {
                    const int32_t u = int32_t(bandFlat[g]);
                    store(std::max(R.y1, (ty1 + g) << 6), std::min(R.y2, (ty1 + g + 1) << 6),
                          [u](int, int) { return u; });
                }
            // The other tile rows, a run at a time with the rows it reads.
            ForEachRun(
                groups, [&](int g) { return bandFlat[g] < 0; },
                [&](int g1, int g2) {
                    const int oa = std::max(R.y1, (ty1 + g1) << 6), ob = std::min(R.y2, (ty1 + g2) << 6);
                    const int sa = std::max(y1, oa - r3), sb = std::min(y2, ob + r3);
                    if (lanes < kLanes)
                        std::fill(src, src + ptrdiff_t(sb - sa) * kLanes, 0);
                    for (int ty = sa >> 6; ty < (sb + 63) >> 6; ++ty) {
                        const int ya = std::max(sa, ty << 6), yb = std::min(sb, (ty + 1) << 6);
                        const int64_t u = in[size_t(ty - iy1)];
                        if (u >= 0) {
                            for (int y = ya; y < yb; ++y) {
                                int32_t* row = src + size_t(y - sa) * kLanes;
                                std::fill(row, row + lanes, int32_t(u));
                            }
                            continue;
                        }
                        cursor.switchTo(ch.tileIndex(tx, ty));
                        for (int y = ya; y < yb; ++y) {
                            const T* from = cursor.dataAs<T>() + ((y & 63) << 6) + (x1 & 63);
                            int32_t* row = src + size_t(y - sa) * kLanes;
                            if constexpr (std::is_same_v<T, float>) {
                                if (avx2) {
                                    Detail::FloatsToFixedAvx2(from, row, lanes, float(fx.scale));
                                    continue;
                                }
                                for (int l = 0; l < lanes; ++l)
                                    row[l] = fx.From(from[l]);
                            } else {
                                for (int l = 0; l < lanes; ++l)
                                    row[l] = table[from[l]];
                            }
                        }
                    }
                    ThreePasses(src, a, b, sb - sa, oa - sa, ob - sa, C.y1 - sa, C.y2 - sa, box);
                    store(oa, ob, [&](int y, int l) { return a[size_t(y - sa) * kLanes + size_t(l)]; });
                });
        }
    };
    JobsPool::ParallelFor(0, uint32_t(bands), down, 1, 0);
    if (Stopped(stop))
        return false;

    // Along the rows, a tile row at a time, from the vertical results of
    // columns [cx1, cx2); each job writes its own tiles.
    const int w = ch.width(), h = ch.height();
    const int rx1 = R.x1 >> 6, rx2 = (R.x2 + 63) >> 6;
    auto along = [&](uint32_t first, uint32_t last) {
        const Scratch work(size_t(across) * kLanes * 2);
        int32_t* const a = work.get();
        int32_t* const b = a + size_t(across) * kLanes;
        std::vector<int64_t> out(size_t(rx2 - rx1));
        for (uint32_t g = first; g < last; ++g) {
            if (Stopped(stop))
                return;
            const int ty = ty1 + int(g);
            const int32_t* group = v.get() + groupSize * g;
            const Rect band(R.x1, std::max(R.y1, ty << 6), R.x2, std::min(R.y2, (ty + 1) << 6));
            // An output tile is that one value where every vertical result
            // its passes read is.
            for (int tx = rx1; tx < rx2; ++tx) {
                const int xa = std::max(R.x1, tx << 6), xb = std::min(R.x2, (tx + 1) << 6);
                const int ia = std::max(cx1, xa - r3) >> 6, ib = (std::min(cx2, xb + r3) + 63) >> 6;
                const int64_t u = flat[size_t(ia - bx1) * size_t(groups) + g];
                bool same = u >= 0;
                for (int t = ia + 1; same && t < ib; ++t)
                    same = flat[size_t(t - bx1) * size_t(groups) + g] == u;
                out[size_t(tx - rx1)] = same ? u : -1;
            }
            auto write = [&](int tx, auto&& valueAt) {
                const Rect part = band.Intersected(Rect(tx << 6, ty << 6, (tx + 1) << 6, (ty + 1) << 6));
                if (part.IsEmpty())
                    return;
                const int mode =
                    EffectTiles::CoversTile(part, tx, ty, w, h) ? DataChannel::TileReadWrite::kOverwrite : 0;
                DataChannel::TileReadWrite cursor(&ch, ch.tileIndex(tx, ty), mode);
                T* d = cursor.dataAs<T>();
                for (int x = part.x1; x < part.x2; ++x)
                    for (int y = part.y1; y < part.y2; ++y)
                        d[((y & 63) << 6) + (x & 63)] = valueAt(x, y);
            };
            for (int tx = rx1; tx < rx2; ++tx) {
                if (out[size_t(tx - rx1)] < 0)
                    continue;
                const T value = fx.To(int32_t(out[size_t(tx - rx1)]));
                const Rect part = band.Intersected(Rect(tx << 6, ty << 6, (tx + 1) << 6, (ty + 1) << 6));
                if (EffectTiles::CoversTile(part, tx, ty, w, h))
                    ch.setTileValue(ch.tileIndex(tx, ty), &value);
                else
                    write(tx, [value](int, int) { return value; });
            }
            ForEachRun(
                rx2 - rx1, [&](int i) { return out[size_t(i)] < 0; },
                [&](int i1, int i2) {
                    const int oa = std::max(R.x1, (rx1 + i1) << 6), ob = std::min(R.x2, (rx1 + i2) << 6);
                    const int sa = std::max(cx1, oa - r3), sb = std::min(cx2, ob + r3);
                    ThreePasses(group + size_t(sa - cx1) * kLanes, a, b, sb - sa, oa - sa, ob - sa, C.x1 - sa,
                                C.x2 - sa, box);
                    for (int tx = rx1 + i1; tx < rx1 + i2; ++tx)
                        write(tx, [&](int x, int y) { return fx.To(a[size_t(x - sa) * kLanes + size_t(y & 63)]); });
                });
        }
    };
    JobsPool::ParallelFor(0, uint32_t(groups), along, 1, 0);
    return !Stopped(stop);
}

} // namespace

int MaskBlurFractionBits(int radius)
{
    int bits = 0;
    while ((int64_t(1) << bits) < 2 * int64_t(radius) + 1)
        ++bits;
    return std::max(1, std::min(24, 30 - bits));
}

bool BlurMaskExact(DataChannel& channel, const Rect& rect, const Rect& clip, float sigma, const std::atomic<int>* stop)
{
    const Rect C = clip.Intersected(channel.bounds());
    const Rect R = rect.Intersected(C);
    if (R.IsEmpty())
        return !Stopped(stop);
    DataStorage::BoxBlurParams p;
    DataStorage::boxBlurSetup(sigma, 3, p);
    if (p.zeroSigma || p.radius < 1)
        return !Stopped(stop);
    const Box box = BoxOf(p);
    switch (channel.type()) {
    case DataStorage::kChannelU8: return BlurOfType<uint8_t>(channel, R, C, box, stop);
    case DataStorage::kChannelU16: return BlurOfType<uint16_t>(channel, R, C, box, stop);
    case DataStorage::kChannelFloat: return BlurOfType<float>(channel, R, C, box, stop);
    default: return false;
    }
}

} // namespace Zorpa::Document
