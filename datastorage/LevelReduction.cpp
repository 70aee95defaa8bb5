// 2 x 2 averaging, 2 x 2 decimation and nearest-neighbour resampling between
// channels, tile by tile (see LevelReduction.h).
//
// The 2 x 2 rule inside one source tile piece P: destination pixel (dx, dy)
// takes the samples of columns {2dx, 2dx + 1} and rows {2dy, 2dy + 1} that lie
// in P. Four samples give f(UL, UR, LL, LR); a column cut by P's odd right
// edge pairs vertically, a row cut by its odd bottom edge pairs horizontally,
// g(first, second); the odd corner is copied. For pieces that start on even
// coordinates (the pyramid's and the plane cache's only use) this is the
// block pairing of the pyramid; odd starts take what the block has in P.
#include "datastorage/LevelReduction.h"

#include "core/JobsPool.h"
#include "datastorage/Progress.h"
#include "datastorage/Simd.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <cstdint>
#include <cstring>
#include <limits>

namespace Zorpa::DataStorage {

using RectI = Detail::RectT<int>;

namespace LevelKernels {
// LevelReduction_sse41.cpp
void AverageRows8Sse41(const uint8_t* r0, const uint8_t* r1, uint8_t* out, int count);
} // namespace LevelKernels

namespace {

// ---- per-type block rules --------------------------------------------------

template <typename T>
struct Average
{
    // Integer samples: rounded means with 32-bit sums.
    static T f(T ul, T ur, T ll, T lr) { return T((uint32_t(ul) + ur + ll + lr + 2) >> 2); }
    static T g(T first, T second) { return T((uint32_t(first) + second + 1) >> 1); }
};
template <>
struct Average<float>
{
    // The summation order is part of the result in single precision.
    static float f(float ul, float ur, float ll, float lr) { return (((ur + ul) + ll) + lr) * 0.25f; }
    static float g(float first, float second) { return (second + first) * 0.5f; }
};
template <>
struct Average<double>
{
    static double f(double ul, double ur, double ll, double lr) { return (((ur + ul) + ll) + lr) * 0.25; }
    static double g(double first, double second) { return (second + first) * 0.5; }
};

// Truncation toward zero to 64 bits, low 32 bits kept. NaN and values outside
// the 64-bit range (undefined for a plain cast) count as the most negative
// 64-bit value, whose low 32 bits are 0.
template <typename T>
inline uint32_t HashBits(T v)
{
    if constexpr (std::is_integral_v<T>) {
        return uint32_t(v);
    } else {
        if (!(v > T(-9.2e18) && v < T(9.2e18)))
            return 0;
        return uint32_t(uint64_t(int64_t(v)));
    }
}

template <typename T>
struct Decimate
{
    // For 8- and 16-bit samples (and floats in 0..1) the hash is constant:
    // k = 1 (upper right) and g takes the second sample.
    static T f(T ul, T ur, T ll, T lr)
    {
        const uint32_t h = HashBits(ul) ^ HashBits(ur) ^ HashBits(ll) ^ HashBits(lr) ^ 0x29E2C0u;
        switch ((h >> 16) & 3) {
        case 0: return ul;
        case 1: return ur;
        case 2: return ll;
        default: return lr;
        }
    }
    static T g(T first, T second)
    {
        const uint32_t h = HashBits(first) ^ HashBits(second) ^ 0x29E2C0u;
        return ((h >> 16) & 1) ? second : first;
    }
};

// Reduces the piece P of one source tile into the destination tile.
template <typename T, typename Rule>
void ReducePiece(const T* src, T* dst, const RectI& P, bool sse)
{
    const int tx0 = P.x1 & ~63, ty0 = P.y1 & ~63;               // source tile origin
    const int dtx0 = (P.x1 / 2) & ~63, dty0 = (P.y1 / 2) & ~63; // destination tile origin
    const int dx1 = P.x1 / 2, dx2 = (P.x2 + 1) / 2;
    const int dy1 = P.y1 / 2, dy2 = (P.y2 + 1) / 2;
    // Columns whose block lies wholly in P.
    const int fx1 = (P.x1 + 1) / 2, fx2 = P.x2 / 2;
    for (int dy = dy1; dy < dy2; ++dy) {
        const int ylo = std::max(2 * dy, P.y1), yhi = std::min(2 * dy + 2, P.y2);
        const T* r0 = src + size_t(ylo - ty0) * 64 - tx0;
        const T* r1 = src + size_t(yhi - 1 - ty0) * 64 - tx0;
        T* out = dst + size_t(dy - dty0) * 64 - dtx0;
        const bool twoRows = yhi - ylo == 2;
        auto edge = [&](int dx) {
            const int xlo = std::max(2 * dx, P.x1), xhi = std::min(2 * dx + 2, P.x2);
            if (xhi - xlo == 2)
                out[dx] = twoRows ? Rule::f(r0[xlo], r0[xlo + 1], r1[xlo], r1[xlo + 1]) : Rule::g(r0[xlo], r0[xlo + 1]);
            else
                out[dx] = twoRows ? Rule::g(r0[xlo], r1[xlo]) : r0[xlo];
        };
        for (int dx = dx1; dx < std::min(fx1, dx2); ++dx)
            edge(dx);
        if constexpr (std::is_same_v<T, uint8_t> && std::is_same_v<Rule, Average<uint8_t>>) {
            if (twoRows && sse && fx2 > fx1) {
                LevelKernels::AverageRows8Sse41(r0 + 2 * fx1, r1 + 2 * fx1, out + fx1, fx2 - fx1);
                for (int dx = std::max(fx2, fx1); dx < dx2; ++dx)
                    edge(dx);
                continue;
            }
        }
        if (twoRows) {
            for (int dx = fx1; dx < fx2; ++dx) {
                const int x = 2 * dx;
                out[dx] = Rule::f(r0[x], r0[x + 1], r1[x], r1[x + 1]);
            }
        } else {
            for (int dx = fx1; dx < fx2; ++dx) {
                const int x = 2 * dx;
                out[dx] = Rule::g(r0[x], r0[x + 1]);
            }
        }
        for (int dx = std::max(fx2, fx1); dx < dx2; ++dx)
            edge(dx);
    }
}

template <typename T, typename Rule>
bool ReduceT(DataChannel& dst, const DataChannel& src, const RectI& s, ProgressData* progress)
{
    const int tx1 = std::max(0, s.x1 / 64), ty1 = std::max(0, s.y1 / 64);
    const int tx2 = std::max(tx1 + 1, (s.x2 + 63) / 64), ty2 = std::max(ty1 + 1, (s.y2 + 63) / 64);
    ProgressRangeGuard guard(progress);
    if (progress)
        progress->SetTotal((tx2 - tx1) * (ty2 - ty1));

    DataChannel::TileReadWrite writer(&dst, -1, 0);
    DataChannel::TileReadOnly reader(&src, -1);
    const RectI srcBounds = src.bounds();
    const bool sse = GetSimdLevel() >= kSimdSse41;
    const int dstTilesX = dst.tilesX();
    for (int j = ty1; j < ty2; ++j) {
        for (int i = tx1; i < tx2; ++i) {
            RectI P(i * 64, j * 64, i * 64 + 64, j * 64 + 64);
            P.Intersect(s);
            P.Intersect(srcBounds);
            if (!P.IsEmpty() && i < src.tilesX() && j < src.tilesY()) {
                const int dtile = (j / 2) * dstTilesX + i / 2;
                if ((j / 2) < dst.tilesY() && (i / 2) < dstTilesX) {
                    writer.switchTo(dtile);
                    const int stile = src.tileIndex(i, j);
                    T* out = writer.dataAs<T>();
                    // Opening the reader settles the slot (one lock), and
                    // the pinned tile's state then tells a uniform tile,
                    // whose data holds its value everywhere.
                    reader.switchTo(stile);
                    if (out && reader.isOpen()) {
                        if (reader.tile()->state() == ChannelTile::StateUniform) {
                            const T v = reader.dataAs<T>()[0];
                            const int dx1 = P.x1 / 2, dx2 = (P.x2 + 1) / 2;
                            const int dy1 = P.y1 / 2, dy2 = (P.y2 + 1) / 2;
                            FillStrided(reinterpret_cast<uint8_t*>(out + size_t(dy1 & 63) * 64 + (dx1 & 63)), &v,
                                        int(sizeof(T)), dx2 - dx1, dy2 - dy1, 64 * int(sizeof(T)));
                        } else {
                            ReducePiece<T, Rule>(reader.dataAs<T>(), out, P, sse);
                        }
                    }
                }
            }
            if (progress) {
                if (progress->IsCanceled()) {
                    writer.release();
                    return false;
                }
                progress->Step();
            }
        }
    }
    writer.release();
    return true;
}

template <template <typename> class Rule>
bool DispatchReduce(DataChannel& dst, const DataChannel& src, const RectI& d, const RectI& s, ProgressData* progress)
{
    if (d != HalvedRect(s))
        return false;
    switch (src.type()) {
    case -1: return ReduceT<uint8_t, Rule<uint8_t>>(dst, src, s, progress);
    case -2: return ReduceT<uint16_t, Rule<uint16_t>>(dst, src, s, progress);
    case -3: return ReduceT<float, Rule<float>>(dst, src, s, progress);
    case -4: return ReduceT<double, Rule<double>>(dst, src, s, progress);
    default: return false;
    }
}

// Rounds half away from zero and truncates, in single precision.
inline int RoundAway(float v) { return v < 0.0f ? int(v - 0.5f) : int(v + 0.5f); }

} // namespace

template <typename T>
bool resampleNearestT(DataChannel& dst, const DataChannel& src, const RectI& d, const RectI& s, ProgressData* progress)
{
    const int64_t sw = s.Width(), sh = s.Height(), dw = d.Width(), dh = d.Height();
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return true; // nothing maps anywhere
    const float rx = float(sw) / float(dw);
    const float ry = float(sh) / float(dh);
    const RectI dc = d.Intersected(dst.bounds());
    const RectI sc = s.Intersected(src.bounds());
    if (dc.IsEmpty())
        return true;

    ProgressRangeGuard guard(progress);
    if (progress)
        progress->SetTotal(int(std::min<int64_t>(dc.Area(), std::numeric_limits<int>::max())));

    DataChannel::TileReadWrite writer(&dst, -1, 1);
    DataChannel::TileReadOnly reader(&src, -1);
    const bool srcInside = !sc.IsEmpty();
    int colMap[64], rowMap[64];
    const int srcTilesX = src.tilesX();
    for (int ty = dc.y1 / 64; ty < (dc.y2 + 63) / 64; ++ty) {
        for (int tx = dc.x1 / 64; tx < (dc.x2 + 63) / 64; ++tx) {
            RectI O(tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64);
            O.Intersect(dc);
            if (O.IsEmpty())
                continue;
            RectI area(int(s.x1 + (O.x1 - d.x1) * sw / dw), int(s.y1 + (O.y1 - d.y1) * sh / dh),
                       int(s.x1 + ((O.x2 - d.x1) * sw + dw - 1) / dw), int(s.y1 + ((O.y2 - d.y1) * sh + dh - 1) / dh));
            const RectI clipped = area.Intersected(src.bounds());
            if (srcInside && !clipped.IsEmpty()) {
                T value;
                if (src.bounds().Contains(area) && src.isUniformRect(area, &value)) {
                    writer.release();
                    fillRect(dst, O, &value);
                } else {
                    writer.switchTo(dst.tileIndex(tx, ty));
                    T* out = writer.dataAs<T>();
                    if (out) {
                        // The samples of the output tile in blocks that read
                        // one source tile each: output rows that fall in one
                        // source tile row, by runs of columns that fall in
                        // one source tile column. A source tile is opened
                        // once per block instead of once per row.
                        const int w = O.x2 - O.x1, h = O.y2 - O.y1;
                        for (int x = O.x1; x < O.x2; ++x) {
                            const int sx = s.x1 + RoundAway((float(x - d.x1) + 0.5f) * rx - 0.5f);
                            colMap[x - O.x1] = sx >= sc.x1 && sx < sc.x2 ? sx : -1;
                        }
                        for (int y = O.y1; y < O.y2; ++y) {
                            const int sy = s.y1 + RoundAway((float(y - d.y1) + 0.5f) * ry - 0.5f);
                            rowMap[y - O.y1] = sy >= sc.y1 && sy < sc.y2 ? sy : -1;
                        }
                        for (int j = 0; j < h;) {
                            if (rowMap[j] < 0) {
                                ++j;
                                continue;
                            }
                            const int tileRow = rowMap[j] >> 6;
                            int jEnd = j + 1;
                            while (jEnd < h && rowMap[jEnd] >= 0 && (rowMap[jEnd] >> 6) == tileRow)
                                ++jEnd;
                            for (int k = 0; k < w;) {
                                if (colMap[k] < 0) {
                                    ++k;
                                    continue;
                                }
                                const int tileCol = colMap[k] >> 6;
                                int kEnd = k + 1;
                                while (kEnd < w && colMap[kEnd] >= 0 && (colMap[kEnd] >> 6) == tileCol)
                                    ++kEnd;
                                reader.switchTo(tileRow * srcTilesX + tileCol);
                                if (const T* in = reader.dataAs<T>()) {
                                    for (int r = j; r < jEnd; ++r) {
                                        T* orow = out + size_t((O.y1 + r) & 63) * 64 + (O.x1 & 63);
                                        const T* irow = in + (rowMap[r] & 63) * 64;
                                        for (int c = k; c < kEnd; ++c)
                                            orow[c] = irow[colMap[c] & 63];
                                    }
                                }
                                k = kEnd;
                            }
                            j = jEnd;
                        }
                    }
                }
            }
            if (progress) {
                if (progress->IsCanceled()) {
                    writer.release();
                    return false;
                }
                progress->StepBy(int(O.Area()));
            }
        }
    }
    writer.release();
    return true;
}

template bool resampleNearestT<uint8_t>(DataChannel&, const DataChannel&, const RectI&, const RectI&, ProgressData*);
template bool resampleNearestT<uint16_t>(DataChannel&, const DataChannel&, const RectI&, const RectI&, ProgressData*);
template bool resampleNearestT<float>(DataChannel&, const DataChannel&, const RectI&, const RectI&, ProgressData*);
template bool resampleNearestT<double>(DataChannel&, const DataChannel&, const RectI&, const RectI&, ProgressData*);

bool reduceAverage(DataChannel& dst, const DataChannel& src, const RectI& d, const RectI& s, ProgressData* progress)
{
    return DispatchReduce<Average>(dst, src, d, s, progress);
}

bool reduceDecimate(DataChannel& dst, const DataChannel& src, const RectI& d, const RectI& s, ProgressData* progress)
{
    return DispatchReduce<Decimate>(dst, src, d, s, progress);
}

bool resampleNearest(DataChannel& dst, const DataChannel& src, const RectI& d, const RectI& s, ProgressData* progress)
{
    switch (src.type()) {
    case -1: return resampleNearestT<uint8_t>(dst, src, d, s, progress);
    case -2: return resampleNearestT<uint16_t>(dst, src, d, s, progress);
    case -3: return resampleNearestT<float>(dst, src, d, s, progress);
    case -4: return resampleNearestT<double>(dst, src, d, s, progress);
    default: return false;
    }
}

// The channel's own names for the same kernels.
bool DataChannel::reduceAverage(const DataChannel& source, const Rect& dstRect, const Rect& srcRect,
                                ProgressData* progress)
{
    return DataStorage::reduceAverage(*this, source, dstRect, srcRect, progress);
}

bool DataChannel::reduceDecimate(const DataChannel& source, const Rect& dstRect, const Rect& srcRect,
                                 ProgressData* progress)
{
    return DataStorage::reduceDecimate(*this, source, dstRect, srcRect, progress);
}

bool DataChannel::resampleNearest(const DataChannel& source, const Rect& dstRect, const Rect& srcRect,
                                  ProgressData* progress)
{
    return DataStorage::resampleNearest(*this, source, dstRect, srcRect, progress);
}

} // namespace Zorpa::DataStorage
