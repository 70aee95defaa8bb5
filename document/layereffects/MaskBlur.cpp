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

// The rows of a strip of vertical results and the columns of one step of the
// horizontal passes (whole tiles).
constexpr int kStripRows = 512;
constexpr int kStepColumns = 512;

// Adding and subtracting 1.5 * 2^52 rounds a double below 2^51 in magnitude
// to the nearest whole number (ties to even), the same on every path.
constexpr double kRound = 6755399441055744.0;

bool Stopped(const std::atomic<int>* stop) { return stop && stop->load(std::memory_order_relaxed) != 0; }

// Blocks of work memory kept between blurs. A whole-layer blur takes two
// strips of vertical results (2 x 512 rows x 4 bytes per column read), what
// each tile column carries from strip to strip (4r rows of 64 lanes) and
// (512 + 6r) rows of 64 lanes, five times, per job: about 57 MB for a
// 6000-column layer at box radius 100, 37 MB at radius 8. Fresh blocks cost
// a page fault per 4 KiB on first touch. Released blocks of at least
// kSmallestKept bytes stay here, at most kKeptBytes and kKeptBlocks in all
// (the largest dropped first when over the bytes, the smallest when over the
// count); smaller ones come cheaply from the allocator anyway. A block is
// handed out uncleared.
class Scratch
{
public:
    static constexpr size_t kKeptBytes = size_t(64) << 20;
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

// Output rows [o1, o2) from rows [s1, s2) of the previous pass, every lane
// (s points at row s1, d at row o1); a tap beyond [s1, s2) reads the nearest
// row of it. The inner sum is exact (whole numbers below 2^30), so it does
// not matter where it starts.
void BoxPass(const int32_t* s, int32_t* d, int o1, int o2, int s1, int s2, const Box& box)
{
    const int r = box.r;
    const double a = box.a, b = box.b;
    const int level = DataStorage::GetSimdLevel();
    if (level >= DataStorage::kSimdAvx512) {
        Detail::BoxPassAvx512(s, d, o1, o2, s1, s2, r, a, b);
        return;
    }
    if (level >= DataStorage::kSimdAvx2) {
        Detail::BoxPassAvx2(s, d, o1, o2, s1, s2, r, a, b);
        return;
    }
    auto at = [&](int j) { return s + size_t(std::clamp(j, s1, s2 - 1) - s1) * kLanes; };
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
        int32_t* out = d + size_t(j - o1) * kLanes;
        for (int l = 0; l < kLanes; ++l) {
            const double y = double(n[l]) * a + double(lo[l] + hi[l]) * b;
            out[l] = int32_t((y + kRound) - kRound);
            n[l] += hi[l] - gone[l];
        }
    }
}

// Rows [a, b) along a band.
struct Span
{
    int a = 0;
    int b = 0;
};

// Where each pass of a band exists, for the wanted rows [want1, want2) of
// the third: the source over l0, the first pass over l1, the second over l2
// (within the clip and 3r, 2r, r rows of the wanted ones). A pass's tap
// beyond the previous pass's range reads its nearest row: each pass repeats
// its own edge, as the float blur does.
struct Reach
{
    Span l0, l1, l2;
};

Reach ReachOf(int want1, int want2, int clip1, int clip2, int r)
{
    Reach e;
    e.l0 = {std::max(clip1, want1 - 3 * r), std::min(clip2, want2 + 3 * r)};
    e.l1 = {std::max(clip1, want1 - 2 * r), std::min(clip2, want2 + 2 * r)};
    e.l2 = {std::max(clip1, want1 - r), std::min(clip2, want2 + r)};
    return e;
}

// Rows [o1, o2) of out (row j at out + (j - outBase) * kLanes) from the
// previous pass in (row j at in + (j - inBase) * kLanes), which exists over
// l; the rows of in read are [max(l.a, o1 - r), min(l.b, o2 + r)).
void PassRows(const int32_t* in, int inBase, int32_t* out, int outBase, int o1, int o2, const Span& l, const Box& box)
{
    if (o1 >= o2)
        return;
    const int s1 = std::max(l.a, o1 - box.r), s2 = std::min(l.b, o2 + box.r);
    BoxPass(in + ptrdiff_t(s1 - inBase) * kLanes, out + ptrdiff_t(o1 - outBase) * kLanes, o1, o2, s1, s2, box);
}

// The three passes of a band for the wanted rows [oa, ob): the source from
// srcBase on, p1 and p2 from base on (base <= oa - 3r, room to ob + 3r).
// fresh: the passes start here. Otherwise a step that ended at oa left the
// rows of the first and second pass that reach past it in place (FirstTail,
// SecondTail), only the rows after them are worked out and the source is
// read from oa + r on: every sum is exact, so a band cut into steps
// gives the bits of one step. The third pass lands in p1's rows [oa, ob),
// leaving its rows from ob on to the next step.
void ThreePassStep(const int32_t* src, int srcBase, int32_t* p1, int32_t* p2, int base, int oa, int ob, bool fresh,
                   const Reach& e, const Box& box)
{
    const int r = box.r, k = fresh ? -1 : 1;
    PassRows(src, srcBase, p1, base, std::max(e.l1.a, oa + 2 * r * k), std::min(e.l1.b, ob + 2 * r), e.l0, box);
    PassRows(p1, base, p2, base, std::max(e.l2.a, oa + r * k), std::min(e.l2.b, ob + r), e.l1, box);
    PassRows(p2, base, p1, base, oa, ob, e.l2, box);
}

// The rows a step ending at nb leaves to the next one, of the first and the
// second pass.
Span FirstTail(int nb, int r) { return {nb, nb + 2 * r}; }
Span SecondTail(int nb, int r) { return {nb - r, nb + r}; }

// Rows `rows` within `within` from `from` (row j at from + (j - fromBase) *
// kLanes) to `to` (row j at to + (j - toBase) * kLanes); the two may overlap.
void MoveRows(const int32_t* from, int fromBase, int32_t* to, int toBase, Span rows, const Span& within)
{
    rows.a = std::max(rows.a, within.a);
    rows.b = std::min(rows.b, within.b);
    if (rows.a < rows.b)
        std::memmove(to + ptrdiff_t(rows.a - toBase) * kLanes, from + ptrdiff_t(rows.a - fromBase) * kLanes,
                     size_t(rows.b - rows.a) * kLanes * sizeof(int32_t));
}

void FillRows(int32_t* to, int toBase, Span rows, const Span& within, int32_t value)
{
    rows.a = std::max(rows.a, within.a);
    rows.b = std::min(rows.b, within.b);
    if (rows.a < rows.b)
        std::fill(to + ptrdiff_t(rows.a - toBase) * kLanes, to + ptrdiff_t(rows.b - toBase) * kLanes, value);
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
// How a blur is cut: tile rows a strip of the vertical results holds, and
// tiles a step of the horizontal passes works out.
struct Cut
{
    int stripGroups;
    int chunkTiles;
};

// The vertical passes run down every tile column a strip of tile rows at a
// time, leaving the strip's vertical results transposed (one band row per
// column, lane y & 63); the horizontal passes then run along each tile row of
// the strip and write its tiles. A tile column's first two passes carry
// their last rows from one strip into the next (ThreePassStep), so the
// source rows read are all at or below the strip and the channel's rows
// above it may already hold results. The
// horizontal passes of one strip run beside the vertical passes of the next
// (two strips of results are held); the work memory is that of two strips,
// not of the layer.
template <typename T>
bool BlurOfType(DataChannel& ch, const Rect& R, const Rect& C, const Box& box, const std::atomic<int>* stop,
                const Cut& cut)
{
    const int r = box.r, r3 = 3 * box.r;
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
    const Reach down = ReachOf(R.y1, R.y2, C.y1, C.y2, r);
    const Reach along = ReachOf(R.x1, R.x2, C.x1, C.x2, r);
    // Rows [y1, y2) of the area are all the vertical passes read.
    const int y1 = down.l0.a, y2 = down.l0.b;
    const int iy1 = y1 >> 6, iy2 = (y2 + 63) >> 6;

    // The source tiles of each band: a uniform one holds its value alone
    // (else -1). Read before any result is written.
    const size_t tileRows = size_t(iy2 - iy1);
    std::vector<int64_t> in(size_t(bands) * tileRows, -1);
    for (int t = 0; t < bands; ++t)
        for (int ty = iy1; ty < iy2; ++ty) {
            const int ti = ch.tileIndex(bx1 + t, ty);
            if (ch.isTileUniform(ti)) {
                T value{};
                ch.tileValue(ti, &value);
                in[size_t(t) * tileRows + size_t(ty - iy1)] = fx.From(value);
            }
        }
    // Per band and tile row of R: the value of the vertical results there
    // when every sample the passes read for them is that one value (the
    // passes give it back exactly), else -1. Such parts are not worked out.
    std::vector<int64_t> flat(size_t(bands) * size_t(groups), -1);
    for (int t = 0; t < bands; ++t) {
        const int64_t* column = in.data() + size_t(t) * tileRows;
        for (int g = 0; g < groups; ++g) {
            const int oa = std::max(R.y1, (ty1 + g) << 6), ob = std::min(R.y2, (ty1 + g + 1) << 6);
            const int ia = std::max(y1, oa - r3) >> 6, ib = (std::min(y2, ob + r3) + 63) >> 6;
            const int64_t u = column[size_t(ia - iy1)];
            bool same = u >= 0;
            for (int ty = ia + 1; same && ty < ib; ++ty)
                same = column[size_t(ty - iy1)] == u;
            flat[size_t(t) * size_t(groups) + size_t(g)] = same ? u : -1;
        }
    }

    const int stripGroups = std::max(1, std::min(cut.stripGroups, groups));
    const int strips = (groups + stripGroups - 1) / stripGroups;
    // The vertical results of a strip: per tile row, across band rows of 64
    // lanes. Lanes of rows outside R are 0.
    const size_t groupSize = size_t(across) * kLanes;
    const size_t slotSize = groupSize * size_t(stripGroups);
    const Scratch v(slotSize * size_t(strips > 1 ? 2 : 1));
    // What a band's passes carry into its next strip: kFresh (nothing yet),
    // kKept (rows in its tail block) or the value every carried row has.
    constexpr int64_t kFresh = -2, kKept = -1;
    std::vector<int64_t> state(size_t(bands), kFresh);
    const size_t tailSize = size_t(4 * r) * kLanes;
    std::unique_ptr<Scratch> tails;
    if (strips > 1)
        tails.reset(new Scratch(tailSize * size_t(bands)));
    const int downRows = stripGroups * 64 + 6 * r;
    const int chunkTiles = std::max(1, cut.chunkTiles);
    const int alongRows = chunkTiles * 64 + 6 * r;

    // The vertical passes of band t over strip s.
    auto vertical = [&](int s, int t, int32_t* work, DataChannel::TileReadOnly& cursor) {
        int32_t* const src = work;
        int32_t* const p1 = src + size_t(downRows) * kLanes;
        int32_t* const p2 = p1 + size_t(downRows) * kLanes;
        const int gs1 = s * stripGroups, gs2 = std::min(groups, gs1 + stripGroups);
        int32_t* const slot = v.get() + slotSize * size_t(s & 1);
        const int tx = bx1 + t;
        const int x1 = std::max(cx1, tx << 6), x2 = std::min(cx2, (tx + 1) << 6);
        const int lanes = x2 - x1;
        const int64_t* column = in.data() + size_t(t) * tileRows;
        const int64_t* bandFlat = flat.data() + size_t(t) * size_t(groups);
        int32_t* const tail = tails ? tails->get() + tailSize * size_t(t) : nullptr;
        int64_t& carried = state[size_t(t)];
        // The vertical results of rows [ya, yb) to the strip's band rows of
        // their columns, a tile row at a time; storeValue: all of them u.
        auto bandRows = [&](int y) {
            return slot + groupSize * size_t((y >> 6) - ty1 - gs1) + size_t(x1 - cx1) * kLanes + size_t(y & 63);
        };
        auto storeValue = [&](int ya, int yb, int32_t u) {
            int32_t* to = bandRows(ya);
            for (int l = 0; l < lanes; ++l)
                std::fill(to + size_t(l) * kLanes, to + size_t(l) * kLanes + size_t(yb - ya), u);
        };
        auto storeRows = [&](const int32_t* rows, int ya, int yb) {
            for (int y = ya; y < yb;) {
                const int y2 = std::min(yb, ((y >> 6) + 1) << 6);
                const int32_t* from = rows + size_t(y - ya) * kLanes;
                int32_t* to = bandRows(y);
                if (avx2) {
                    Detail::TransposeLanesAvx2(from, to, y2 - y, lanes);
                } else {
                    for (int l = 0; l < lanes; ++l)
                        for (int k = 0; k < y2 - y; ++k)
                            to[size_t(l) * kLanes + size_t(k)] = from[size_t(k) * kLanes + size_t(l)];
                }
                y = y2;
            }
        };
        for (int g = gs1; g < gs2;) {
            const int oa = std::max(R.y1, (ty1 + g) << 6);
            if (bandFlat[g] >= 0) {
                const int32_t u = int32_t(bandFlat[g]);
                storeValue(oa, std::min(R.y2, (ty1 + g + 1) << 6), u);
                carried = u;
                ++g;
                continue;
            }
            int g2 = g + 1;
            while (g2 < gs2 && bandFlat[g2] < 0)
                ++g2;
            const int ob = std::min(R.y2, (ty1 + g2) << 6);
            const int base = oa - r3;
            const bool fresh = carried == kFresh;
            if (carried >= 0) {
                FillRows(p1, base, FirstTail(oa, r), down.l1, int32_t(carried));
                FillRows(p2, base, SecondTail(oa, r), down.l2, int32_t(carried));
            } else if (carried == kKept) {
                MoveRows(tail, oa, p1, base, FirstTail(oa, r), down.l1);
                MoveRows(tail + size_t(2 * r) * kLanes, oa - r, p2, base, SecondTail(oa, r), down.l2);
            }
            // The source rows the passes read: of this strip and below it,
            // which no result has reached yet.
            const int sa = fresh ? std::max(y1, oa - r3) : oa + r, sb = std::min(y2, ob + r3);
            for (int ty = sa >> 6; sa < sb && ty < (sb + 63) >> 6; ++ty) {
                const int ya = std::max(sa, ty << 6), yb = std::min(sb, (ty + 1) << 6);
                const int64_t u = column[size_t(ty - iy1)];
                if (u >= 0) {
                    for (int y = ya; y < yb; ++y) {
                        int32_t* row = src + size_t(y - base) * kLanes;
                        std::fill(row, row + lanes, int32_t(u));
                        std::fill(row + lanes, row + kLanes, 0);
                    }
                    continue;
                }
                cursor.switchTo(ch.tileIndex(tx, ty));
                for (int y = ya; y < yb; ++y) {
                    const T* from = cursor.dataAs<T>() + ((y & 63) << 6) + (x1 & 63);
                    int32_t* row = src + size_t(y - base) * kLanes;
                    std::fill(row + lanes, row + kLanes, 0);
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
            ThreePassStep(src, base, p1, p2, base, oa, ob, fresh, down, box);
            storeRows(p1 + size_t(oa - base) * kLanes, oa, ob);
            carried = kKept;
            if (g2 == gs2 && g2 < groups) {
                MoveRows(p1, base, tail, ob, FirstTail(ob, r), down.l1);
                MoveRows(p2, base, tail + size_t(2 * r) * kLanes, ob - r, SecondTail(ob, r), down.l2);
            }
            g = g2;
        }
    };

    // The horizontal passes of tile row g (in strip s) from its vertical
    // results, columns [cx1, cx2); each call writes its own tiles.
    const int w = ch.width(), h = ch.height();
    const int rx1 = R.x1 >> 6, rx2 = (R.x2 + 63) >> 6;
    auto horizontal = [&](int s, int g, int32_t* work, std::vector<int64_t>& out) {
        int32_t* const p1 = work;
        int32_t* const p2 = p1 + size_t(alongRows) * kLanes;
        const int ty = ty1 + g;
        const int32_t* group = v.get() + slotSize * size_t(s & 1) + groupSize * size_t(g - s * stripGroups);
        const Rect band(R.x1, std::max(R.y1, ty << 6), R.x2, std::min(R.y2, (ty + 1) << 6));
        // An output tile is that one value where every vertical result its
        // passes read is.
        out.assign(size_t(rx2 - rx1), -1);
        for (int tx = rx1; tx < rx2; ++tx) {
            const int xa = std::max(R.x1, tx << 6), xb = std::min(R.x2, (tx + 1) << 6);
            const int ia = std::max(cx1, xa - r3) >> 6, ib = (std::min(cx2, xb + r3) + 63) >> 6;
            const int64_t u = flat[size_t(ia - bx1) * size_t(groups) + size_t(g)];
            bool same = u >= 0;
            for (int t = ia + 1; same && t < ib; ++t)
                same = flat[size_t(t - bx1) * size_t(groups) + size_t(g)] == u;
            out[size_t(tx - rx1)] = same ? u : -1;
        }
        // fill(d, part) writes part of tile tx (d: its element (0, 0)).
        auto write = [&](int tx, auto&& fill) {
            const Rect part = band.Intersected(Rect(tx << 6, ty << 6, (tx + 1) << 6, (ty + 1) << 6));
            if (part.IsEmpty())
                return;
            const int mode = EffectTiles::CoversTile(part, tx, ty, w, h) ? DataChannel::TileReadWrite::kOverwrite : 0;
            DataChannel::TileReadWrite cursor(&ch, ch.tileIndex(tx, ty), mode);
            fill(cursor.dataAs<T>(), part);
        };
        // The third pass's results of part (rows of p1 from base on) to d.
        auto results = [&](const int32_t* p1, int base) {
            return [&fx, avx2, p1, base](T* d, const Rect& part) {
                const int32_t* from = p1 + size_t(part.x1 - base) * kLanes + size_t(part.y1 & 63);
                T* to = d + ((part.y1 & 63) << 6) + (part.x1 & 63);
                const int rows = part.x2 - part.x1, cols = part.y2 - part.y1;
                if (avx2) {
                    if constexpr (std::is_same_v<T, float>)
                        Detail::TransposeToFloatAvx2(from, to, rows, cols, fx.unscale);
                    else if constexpr (std::is_same_v<T, uint16_t>)
                        Detail::TransposeToU16Avx2(from, to, rows, cols, fx.unscale);
                    else
                        Detail::TransposeToU8Avx2(from, to, rows, cols, fx.unscale);
                    return;
                }
                for (int x = 0; x < rows; ++x)
                    for (int y = 0; y < cols; ++y)
                        to[size_t(y) * kLanes + size_t(x)] = fx.To(from[size_t(x) * kLanes + size_t(y)]);
            };
        };
        for (int tx = rx1; tx < rx2; ++tx) {
            if (out[size_t(tx - rx1)] < 0)
                continue;
            const T value = fx.To(int32_t(out[size_t(tx - rx1)]));
            const Rect part = band.Intersected(Rect(tx << 6, ty << 6, (tx + 1) << 6, (ty + 1) << 6));
            if (EffectTiles::CoversTile(part, tx, ty, w, h))
                ch.setTileValue(ch.tileIndex(tx, ty), &value);
            else
                write(tx, [value](T* d, const Rect& part) {
                    for (int y = part.y1; y < part.y2; ++y)
                        std::fill(d + ((y & 63) << 6) + (part.x1 & 63),
                                  d + ((y & 63) << 6) + (part.x1 & 63) + (part.x2 - part.x1), value);
                });
        }
        ForEachRun(
            rx2 - rx1, [&](int i) { return out[size_t(i)] < 0; },
            [&](int i1, int i2) {
                int last = 0;
                for (int c1 = i1; c1 < i2; c1 += chunkTiles) {
                    const int c2 = std::min(i2, c1 + chunkTiles);
                    const int oa = std::max(R.x1, (rx1 + c1) << 6), ob = std::min(R.x2, (rx1 + c2) << 6);
                    const int base = oa - r3;
                    if (c1 > i1) {
                        MoveRows(p1, last, p1, base, FirstTail(oa, r), along.l1);
                        MoveRows(p2, last, p2, base, SecondTail(oa, r), along.l2);
                    }
                    ThreePassStep(group, cx1, p1, p2, base, oa, ob, c1 == i1, along, box);
                    for (int tx = rx1 + c1; tx < rx1 + c2; ++tx)
                        write(tx, results(p1, base));
                    last = base;
                }
            });
    };

    // Step k runs the vertical passes of strip k beside the horizontal passes
    // of strip k - 1 (whose vertical results are complete), taking tasks in
    // turn, the horizontal (larger) ones first.
    for (int k = 0; k <= strips; ++k) {
        if (Stopped(stop))
            return false;
        const int hs = k - 1, vs = k < strips ? k : -1;
        const uint32_t nH = hs >= 0 ? uint32_t(std::min(groups, (hs + 1) * stripGroups) - hs * stripGroups) : 0;
        const uint32_t nV = vs >= 0 ? uint32_t(bands) : 0;
        if (vs >= 0) {
            int32_t* const slot = v.get() + slotSize * size_t(vs & 1);
            if ((R.y1 & 63) != 0 && vs == 0)
                std::fill(slot, slot + groupSize, 0);
            const int last = groups - 1 - vs * stripGroups;
            if ((R.y2 & 63) != 0 && last < stripGroups)
                std::fill(slot + groupSize * size_t(last), slot + groupSize * size_t(last + 1), 0);
        }
        const uint32_t tasks = nH + nV;
        std::atomic<uint32_t> next{0};
        auto run = [&](uint32_t, uint32_t) {
            std::unique_ptr<Scratch> downWork, alongWork;
            std::vector<int64_t> out;
            DataChannel::TileReadOnly cursor(&ch, -1);
            for (;;) {
                const uint32_t i = next.fetch_add(1, std::memory_order_relaxed);
                if (i >= tasks || Stopped(stop))
                    return;
                if (i < nH) {
                    if (!alongWork)
                        alongWork.reset(new Scratch(size_t(alongRows) * kLanes * 2));
                    horizontal(hs, hs * stripGroups + int(i), alongWork->get(), out);
                } else {
                    if (!downWork)
                        downWork.reset(new Scratch(size_t(downRows) * kLanes * 3));
                    vertical(vs, int(i - nH), downWork->get(), cursor);
                }
            }
        };
        JobsPool::ParallelFor(0, std::min<uint32_t>(tasks, uint32_t(MaxThreads())), run, 1, 0);
    }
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

namespace Detail {

bool BlurMaskExactCut(DataChannel& channel, const Rect& rect, const Rect& clip, float sigma,
                      const std::atomic<int>* stop, int stripRows, int stepColumns)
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
    const Cut cut{std::max(1, stripRows >> 6), std::max(1, stepColumns >> 6)};
    switch (channel.type()) {
    case DataStorage::kChannelU8: return BlurOfType<uint8_t>(channel, R, C, box, stop, cut);
    case DataStorage::kChannelU16: return BlurOfType<uint16_t>(channel, R, C, box, stop, cut);
    case DataStorage::kChannelFloat: return BlurOfType<float>(channel, R, C, box, stop, cut);
    default: return false;
    }
}

} // namespace Detail

bool BlurMaskExact(DataChannel& channel, const Rect& rect, const Rect& clip, float sigma, const std::atomic<int>* stop)
{
    return Detail::BlurMaskExactCut(channel, rect, clip, sigma, stop, kStripRows, kStepColumns);
}

} // namespace Zorpa::Document
