#include "effects/group1/FrostGrowth.h"

#include "core/JobsPool.h"
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "datastorage/Simd.h"
#include "effects/group1/FrostWalk.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <type_traits>
#include <vector>

namespace Zorpa::Effects::Frost {

using Zorpa::DataStorage::ProgressData;

namespace {

constexpr float kLargest = float(1 << 24);

int TruncClamped(float v, float lo, float hi)
{
    if (!(v > lo))
        return int(lo);
    return int(std::min(v, hi));
}

// The walk area in its own coordinates (first p, second q) and where a cell
// lies in the map.
struct Area
{
    int across = 0; // first coordinate runs over [0, across)
    int down = 0;   // second over [0, down)
    ptrdiff_t stepFirst = 1;
    ptrdiff_t stepSecond = 0;

    ptrdiff_t Index(int p, int q) const { return p * stepFirst + q * stepSecond; }
    bool Inside(int p, int q) const { return p >= 0 && q >= 0 && p < across && q < down; }
};

Area WalkArea(const Geometry& g)
{
    Area a;
    if (!g.asymmetric) {
        a.across = g.width;
        a.down = g.height;
        a.stepFirst = 1;
        a.stepSecond = g.width;
    } else if (g.width >= g.height) {
        a.across = g.length;
        a.down = g.strip;
        a.stepFirst = 1;
        a.stepSecond = g.width;
    } else {
        a.across = g.length;
        a.down = g.strip;
        a.stepFirst = g.width;
        a.stepSecond = 1;
    }
    return a;
}

// A run is at most 10 steps long. The area is cut into blocks; a block is
// "near" when some cell with a frozen neighbour lies within kRunReach cells
// of it. A run that starts in a block that is not near cannot meet the frost,
// so only its bounds and the step limit decide where it ends: the walk jumps
// to the run's end (or stops) without testing its steps, with the same
// result as stepping.
// Blocks of 8 x 8 cells: of 16, a clear box reached up to 15 cells short
// of the frost on each side, and the blocks near it held twice the cells
// whose runs are stepped.
constexpr int kBlockShift = kFarBlockShift;
constexpr int kBlock = kFarBlock;
constexpr int kRunReach = 10;

// How far the frost is, by blocks: the Chebyshev distance in blocks from a
// block to the nearest block holding a cell with a frozen neighbour, held at
// kFarBlocks + 1 beyond kFarBlocks. Where it is d, no such cell lies within
// (d - 1) * kBlock cells of any cell of the block, so a chain of runs whose
// steps add up to no more than that meets no frost: the walk then tests only
// the area's bounds and the step limit at each run's end.
//
// The map holds 2 d, less 1 where the block is near: a block is near when
// some cell with a frozen neighbour lies within kRunReach cells of it, and
// is held at distance 1 at most (two blocks of 8 cells away is within reach:
// a lower distance only says less), and every block at distance 0 is near. So a byte reads
// 0 (distance 0), 1 (distance 1, near), 2 (distance 1, not near), 4, 6, ...
// and the walk learns both from one load.
constexpr int kFarBlocks = 16;

// The distance of a map byte.
inline int DistanceOf(int code) { return (code + 1) >> 1; }

// The Chebyshev distances from the middle of a square of blocks, as map
// bytes of blocks that are not near.
struct Rings
{
    uint8_t d[2 * kFarBlocks + 1][2 * kFarBlocks + 1];
};

constexpr Rings MakeRings()
{
    Rings r{};
    for (int y = 0; y <= 2 * kFarBlocks; ++y)
        for (int x = 0; x <= 2 * kFarBlocks; ++x) {
            const int dy = y > kFarBlocks ? y - kFarBlocks : kFarBlocks - y;
            const int dx = x > kFarBlocks ? x - kFarBlocks : kFarBlocks - x;
            r.d[y][x] = uint8_t(2 * (dx > dy ? dx : dy));
        }
    return r;
}

constexpr Rings kRings = MakeRings();

struct FarBlocks
{
    int across = 0;
    int down = 0;
    std::vector<uint8_t> distance;
    // Rows of the map lowered 16 blocks at a time.
    bool vector = Zorpa::DataStorage::GetSimdLevel() >= Zorpa::DataStorage::kSimdAvx2;

    FarBlocks(int cellsAcross, int cellsDown)
        : across((cellsAcross + kBlock - 1) >> kBlockShift), down((cellsDown + kBlock - 1) >> kBlockShift),
          distance(size_t(across) * size_t(down), uint8_t(2 * (kFarBlocks + 1)))
    {}
    // The map byte of the block of (p, q).
    int Code(int p, int q) const { return distance[size_t(q >> kBlockShift) * across + (p >> kBlockShift)]; }
    // A cell at (p, q) got a frozen neighbour.
    void Mark(int p, int q)
    {
        const int bp = p >> kBlockShift;
        const int bq = q >> kBlockShift;
        uint8_t& own = distance[size_t(bq) * across + bp];
        if (own == 0)
            return;
        own = 0;
        const int q0 = std::max(0, bq - kFarBlocks), q1 = std::min(down - 1, bq + kFarBlocks);
        const int p0 = std::max(0, bp - kFarBlocks), p1 = std::min(across - 1, bp + kFarBlocks);
        for (int y = q0; y <= q1; ++y) {
            uint8_t* row = &distance[size_t(y) * across] + p0;
            const uint8_t* ring = kRings.d[y - bq + kFarBlocks] + (p0 - bp + kFarBlocks);
            if (vector) {
                LowerDistancesAvx2(row, ring, p1 - p0 + 1);
                continue;
            }
            for (int x = 0; x <= p1 - p0; ++x)
                row[x] = std::min(row[x], ring[x]);
        }
    }
    // Marks near every block whose cells lie within reach of (p, q) (each
    // is then at distance 1 at most).
    void MarkNear(int p, int q, int reach)
    {
        const int p0 = std::max(0, (p - reach) >> kBlockShift);
        const int p1 = std::min(across - 1, (p + reach) >> kBlockShift);
        const int q0 = std::max(0, (q - reach) >> kBlockShift);
        const int q1 = std::min(down - 1, (q + reach) >> kBlockShift);
        for (int bq = q0; bq <= q1; ++bq)
            for (int bp = p0; bp <= p1; ++bp) {
                uint8_t& code = distance[size_t(bq) * across + bp];
                code = std::min(code, uint8_t(1));
            }
    }
};

// Growth marks one bit a cell, in walk order (the cell (p, q) at bit
// q * across + p): the frozen cells, for the test of a particle's start, and
// the cells with a frozen neighbour (one of its eight, the cell itself not
// counted), for each step near the frost. They stay in the cache where a byte
// map of the walk area (a strip of 6000 x 900 cells) does not.
struct CellBits
{
    size_t across = 0;
    std::vector<uint64_t> bits;

    // A word to spare at the end for Read.
    CellBits(int cellsAcross, int cellsDown)
        : across(size_t(cellsAcross)), bits((size_t(cellsAcross) * size_t(cellsDown) + 63) / 64 + 1, 0)
    {}
    size_t Index(int p, int q) const { return size_t(q) * across + size_t(p); }
    void Set(size_t i) { bits[i >> 6] |= uint64_t(1) << (i & 63); }
    bool Test(size_t i) const { return (bits[i >> 6] >> (i & 63)) & 1u; }
    // Sets the bits of v (below bit n, n < 64) from bit first on.
    void SetRun(size_t first, uint64_t v, int n)
    {
        const size_t w = first >> 6;
        const unsigned shift = unsigned(first & 63);
        bits[w] |= v << shift;
        if (shift + unsigned(n) > 64)
            bits[w + 1] |= v >> (64 - shift);
    }
    const uint64_t* Word(size_t i) const { return &bits[i >> 6]; }
    // n bits (n < 57) from bit first on, lowest first: the cells of a run
    // along the first coordinate.
    uint64_t Read(size_t first, int n) const
    {
        uint64_t v;
        std::memcpy(&v, reinterpret_cast<const uint8_t*>(bits.data()) + (first >> 3), 8);
        return (v >> (first & 7)) & ((uint64_t(1) << n) - 1);
    }
};

struct Reach
{
    FarBlocks far;
    CellBits frozen;
    CellBits touch;
    Reach(int cellsAcross, int cellsDown)
        : far(cellsAcross, cellsDown), frozen(cellsAcross, cellsDown), touch(cellsAcross, cellsDown)
    {}
};

void Freeze(const Area& a, Reach& reach, int p, int q)
{
    reach.frozen.Set(reach.frozen.Index(p, q));
    const int p0 = std::max(p - 1, 0), p1 = std::min(p + 1, a.across - 1);
    const int q0 = std::max(q - 1, 0), q1 = std::min(q + 1, a.down - 1);
    // Each row's one to three neighbours are consecutive touch bits: read,
    // and the new ones set, at once.
    const int n = p1 - p0 + 1;
    // The neighbours lie in the blocks of the four corner cells; where all
    // of them are at distance 0 already (the common case), no new touch
    // cell lowers a distance. One branch on that, not one per row and cell.
    const bool settled =
        (reach.far.Code(p0, q0) | reach.far.Code(p1, q0) | reach.far.Code(p0, q1) | reach.far.Code(p1, q1)) == 0;
    uint64_t any = 0;
    for (int y = q0; y <= q1; ++y) {
        const size_t first = reach.touch.Index(p0, y);
        uint64_t around = (uint64_t(1) << n) - 1;
        if (y == q)
            around &= ~(uint64_t(1) << (p - p0));
        const uint64_t fresh = around & ~reach.touch.Read(first, n);
        any |= fresh;
        reach.touch.SetRun(first, fresh, n);
        if (!settled)
            for (uint64_t m = fresh; m; m &= m - 1)
                reach.far.Mark(p0 + __builtin_ctzll(m), y);
    }
    // The blocks within reach of every new touch cell: those within one
    // more cell of the frozen one.
    if (any)
        reach.far.MarkNear(p, q, kRunReach + 1);
}

// The eight bytes (255 where set) of each byte value's bits, lowest first.
struct ByteSpread
{
    uint64_t bytes[256];
};

constexpr ByteSpread MakeByteSpread()
{
    ByteSpread t{};
    for (int v = 0; v < 256; ++v)
        for (int b = 0; b < 8; ++b)
            if (v & (1 << b))
                t.bytes[v] |= uint64_t(0xFF) << (8 * b);
    return t;
}

constexpr ByteSpread kByteSpread = MakeByteSpread();

// The frozen map (255 frozen, 0 free) written from the frozen bits once the
// growth is done, row by row on the job pool: stores of single bytes into a
// map of the picture's size during the walk missed the cache at every
// freeze. Where the walk area's first coordinate runs along the map's rows
// (the symmetric mode, a landscape strip) a map row is eight bits at a time
// of one walk row; a portrait strip's map row gathers one bit of each walk
// row.
void WriteFrozenMap(uint8_t* map, const Geometry& g, const Area& a, const CellBits& bits)
{
    const int W = g.width;
    const uint64_t* words = bits.bits.data();
    const size_t wordCount = bits.bits.size();
    auto bit = [&](size_t i) { return (words[i >> 6] >> (i & 63)) & 1u; };
    JobsPool::ParallelFor(
        0, uint32_t(std::max(g.height, 0)),
        [&](uint32_t y0, uint32_t y1) {
            for (uint32_t y = y0; y < y1; ++y) {
                uint8_t* row = map + size_t(y) * size_t(W);
                if (a.stepFirst != 1) {
                    // Map row y is the walk's first coordinate y, its
                    // columns the second (x < a.down).
                    const int inside = int(y) < a.across ? std::min(W, a.down) : 0;
                    for (int x = 0; x < inside; ++x)
                        row[x] = bit(bits.Index(int(y), x)) ? 255 : 0;
                    std::memset(row + inside, 0, size_t(W - inside));
                    continue;
                }
                if (int(y) >= a.down) {
                    std::memset(row, 0, size_t(W));
                    continue;
                }
                const size_t first = bits.Index(0, int(y));
                const int across = std::min(W, a.across);
                for (int x = 0; x < across; x += 8) {
                    const size_t i = first + size_t(x);
                    const size_t w = i >> 6;
                    const unsigned shift = unsigned(i & 63);
                    uint64_t v = words[w] >> shift;
                    if (shift > 56 && w + 1 < wordCount)
                        v |= words[w + 1] << (64 - shift);
                    const uint64_t spread = kByteSpread.bytes[v & 0xFF];
                    std::memcpy(row + x, &spread, size_t(std::min(8, across - x)));
                }
                std::memset(row + across, 0, size_t(W - across));
            }
        },
        16);
}

// a % d by two multiplications, for any 32-bit a and d >= 1.
struct FastModulo
{
    explicit FastModulo(uint32_t divisor) : m(~uint64_t(0) / divisor + 1), d(divisor) {}
    uint32_t Of(uint32_t a) const { return uint32_t((static_cast<unsigned __int128>(m * a) * d) >> 64); }
    uint64_t m;
    uint32_t d;
};

// Steps of the eight run directions, (first, second).
constexpr int kDirFirst[8] = {1, -1, 0, 0, 1, -1, 1, -1};
constexpr int kDirSecond[8] = {0, 0, 1, -1, -1, 1, 1, -1};

// The generator's state n draws on: the step x -> 214013 x + 2531011 applied
// n times, by squaring (the powers of one affine step commute).
uint32_t JumpAhead(uint32_t state, uint64_t n)
{
    uint32_t mul = 214013u, add = 2531011u;
    uint32_t accMul = 1u, accAdd = 0u;
    while (n) {
        if (n & 1u) {
            accMul *= mul;
            accAdd = accAdd * mul + add;
        }
        add *= mul + 1u;
        mul *= mul;
        n >>= 1;
    }
    return state * accMul + accAdd;
}

// The walk's runs along the generator's sequence, laid out ahead on the job
// pool for the far walk (FillRunsAvx512), which then reads each run's end
// and steps rather than drawing them. The growth takes the generator's
// states in pairs, one pair a particle's start or a run, so pair n of the
// sequence (its slot) is run n of the table whatever the walk did before.
//
// Slots come in chunks of kOwn (each holding 16 more, so that a block of 16
// runs from any of its own slots is in it), kept in a ring of kRing buffers.
// A few jobs make the chunks from the walker's on, each taking the next one
// not taken, and rest while kRing are ahead; the walker waits for a chunk
// taken and not yet made, and makes one nobody took itself (so the table
// works when no worker is free). A buffer is written by one maker at a time
// (its lock), only with a chunk the walker has not passed, and read by the
// walker only once it holds the walker's chunk, which no one writes again
// before the walker moves on: a maker takes only chunks less than kRing on.
class RunTable
{
public:
    static constexpr int kOwn = 1 << 14;
    static constexpr int kCount = kOwn + 16;
    static constexpr int kRing = 16;

    RunTable(uint32_t first, int makers)
        : m_first(first), m_ends(size_t(kRing) * (kCount + 1)), m_steps(size_t(kRing) * (kCount + 1))
    {
        // n runs (2 n draws) on, as x -> mul x + add: n % 256 and n / 256.
        uint32_t mul = 1, add = 0;
        for (int k = 0; k < 256; ++k) {
            m_low[k] = {mul, add};
            add = add * (214013u * 214013u) + (214013u * 2531011u + 2531011u);
            mul *= 214013u * 214013u;
        }
        const uint32_t mul256 = mul, add256 = add;
        mul = 1;
        add = 0;
        for (int k = 0; k < kHigh; ++k) {
            m_high[k] = {mul, add};
            add = add * mul256 + add256;
            mul *= mul256;
        }
        for (int k = 0; k < std::min(makers, kMakers); ++k)
            m_jobs[k].Start([this] { Make(); });
    }
    ~RunTable()
    {
        m_stop.store(true, std::memory_order_relaxed);
        for (Zorpa::PendingJob& job : m_jobs)
            job.Finish();
    }
    RunTable(const RunTable&) = delete;
    RunTable& operator=(const RunTable&) = delete;

    // Makes the chunk of slot the walker's (slots only go up) and returns
    // slot's run in it.
    int Seek(uint64_t slot)
    {
        const uint64_t chunk = slot / kOwn;
        if (chunk != m_at)
            Advance(chunk);
        return int(slot % kOwn);
    }
    const uint32_t* Ends() const { return &m_ends[size_t(m_at % kRing) * (kCount + 1)]; }
    const uint16_t* Steps() const { return &m_steps[size_t(m_at % kRing) * (kCount + 1)]; }

    // The state n runs (n < kOwn + 16) on.
    uint32_t Skip(uint32_t state, int n) const
    {
        const Jump& a = m_low[n & 255];
        const Jump& b = m_high[n >> 8];
        return b.mul * (a.mul * state + a.add) + b.add;
    }

private:
    static constexpr int kHigh = (kCount >> 8) + 1;
    static constexpr int kMakers = 3;
    struct Jump
    {
        uint32_t mul, add;
    };

    // A maker's loop: the next chunk not taken, once it is less than kRing
    // on from the walker's.
    void Make()
    {
        while (!m_stop.load(std::memory_order_relaxed)) {
            uint64_t chunk = m_next.load(std::memory_order_relaxed);
            if (chunk >= m_current.load(std::memory_order_acquire) + kRing) {
                std::this_thread::sleep_for(std::chrono::microseconds(20));
                continue;
            }
            if (m_next.compare_exchange_weak(chunk, chunk + 1, std::memory_order_relaxed))
                Fill(chunk);
        }
    }

    void Fill(uint64_t chunk)
    {
        const size_t b = size_t(chunk % kRing);
        while (m_busy[b].exchange(true, std::memory_order_acquire))
            std::this_thread::yield();
        // A chunk the walker passed is not wanted.
        if (chunk >= m_current.load(std::memory_order_acquire)) {
            FillRunsAvx512(JumpAhead(m_first, 2 * chunk * kOwn), kCount, &m_ends[b * (kCount + 1)],
                           &m_steps[b * (kCount + 1)]);
            m_ready[b].store(chunk + 1, std::memory_order_release);
        }
        m_busy[b].store(false, std::memory_order_release);
    }

    void Advance(uint64_t chunk)
    {
        m_at = chunk;
        m_current.store(chunk, std::memory_order_release);
        const size_t b = size_t(chunk % kRing);
        if (m_ready[b].load(std::memory_order_acquire) == chunk + 1)
            return;
        // Not taken yet: made here, the chunks passed over never.
        uint64_t next = m_next.load(std::memory_order_relaxed);
        while (next <= chunk)
            if (m_next.compare_exchange_weak(next, chunk + 1, std::memory_order_relaxed)) {
                Fill(chunk);
                return;
            }
        for (int spins = 0; m_ready[b].load(std::memory_order_acquire) != chunk + 1; ++spins)
            if (spins >= 64)
                std::this_thread::yield();
    }

    uint32_t m_first;
    std::vector<uint32_t> m_ends;
    std::vector<uint16_t> m_steps;
    Jump m_low[256];
    Jump m_high[kHigh];
    uint64_t m_at = ~uint64_t(0); // the walker's chunk, on its thread
    std::atomic<uint64_t> m_current{0};
    std::atomic<uint64_t> m_next{0};
    std::atomic<uint64_t> m_ready[kRing] = {};
    std::atomic<bool> m_busy[kRing] = {};
    std::atomic<bool> m_stop{false};
    // Last: they end before what their work uses.
    Zorpa::PendingJob m_jobs[kMakers];
};

} // namespace

Geometry ComputeGeometry(int width, int height, bool asymmetric, float iceWidth, int iceFragment, float icep,
                         float icepc)
{
    Geometry g;
    g.width = width;
    g.height = height;
    g.asymmetric = asymmetric;
    const float shorter = float(std::min(width, height));
    g.depth = iceWidth > 0.0f ? TruncClamped(shorter / iceWidth, 0.0f, kLargest) : 0;
    g.fragment = std::max(1, TruncClamped((11.0f - float(iceFragment)) * iceWidth, 1.0f, kLargest));
    g.jitter = icepc > 0.0f ? int(std::lround(std::min(icepc, kLargest))) : 0;
    const float maxParticles = float(1 << 30);
    // The density is held at the slider's maximum: every particle may walk
    // up to the step limit, so a density from a preset would set the run's
    // length without bound.
    icep = std::min(icep, kMaxDensity);
    if (!asymmetric) {
        g.particles = TruncClamped(float(width) * icep * float(height), 0.0f, maxParticles);
    } else {
        g.length = std::max(width, height);
        g.strip = std::min(std::min(width, height) / 2, TruncClamped(1.5f * float(g.depth), 0.0f, kLargest));
        g.particles = TruncClamped(float(g.length) * icep * float(g.strip), 0.0f, maxParticles);
    }
    return g;
}

bool GrowFrozenMap(uint8_t* frozen, const Geometry& g, int maxStep, SeededRandom& random, ProgressData* progress)
{
    const int W = g.width;
    const int H = g.height;
    const Area area = WalkArea(g);
    if (area.across < 1 || area.down < 1) {
        JobsPool::ParallelFor(
            0, uint32_t(std::max(H, 0)),
            [&](uint32_t y0, uint32_t y1) {
                std::memset(frozen + size_t(y0) * size_t(W), 0, size_t(y1 - y0) * size_t(W));
            },
            64);
        return !ProgressData::IsCanceled(progress);
    }

    Reach reach(area.across, area.down);
    // The seed line: the four image sides, or the strip's outer row.
    if (!g.asymmetric) {
        for (int x = 0; x < W; ++x) {
            Freeze(area, reach, x, 0);
            Freeze(area, reach, x, H - 1);
        }
        for (int y = 0; y < H; ++y) {
            Freeze(area, reach, 0, y);
            Freeze(area, reach, W - 1, y);
        }
    } else {
        for (int u = 0; u < area.across; ++u)
            Freeze(area, reach, u, 0);
    }

    // Every frozen cell has a frozen neighbour (a walker freezes on a
    // touched cell, and the seed line's cells are side by side), so its
    // block is at distance 0, unless the area is one cell.
    const bool frozenTouched = area.across > 1 || area.down > 1;

    const int D = g.depth;
    const int Np = g.particles;
    const float npf = float(Np);
    const int P = area.across;
    const int Q = area.down;
    ptrdiff_t dirIndex[8];
    for (int k = 0; k < 8; ++k)
        dirIndex[k] = kDirFirst[k] + kDirSecond[k] * ptrdiff_t(P);
    // The cells a run in direction k can step before it leaves the area,
    // as mul * place + add in each coordinate: P - 1 - p going up the
    // coordinate, p going down, and more than a run's steps where the run
    // keeps it.
    struct Room
    {
        int mulFirst, addFirst, mulSecond, addSecond;
    };
    Room rooms[8];
    for (int k = 0; k < 8; ++k) {
        const auto side = [](int d, int last, int& mul, int& add) {
            mul = d > 0 ? -1 : d < 0 ? 1 : 0;
            add = d > 0 ? last : d < 0 ? 0 : kRunReach + 1;
        };
        side(kDirFirst[k], P - 1, rooms[k].mulFirst, rooms[k].addFirst);
        side(kDirSecond[k], Q - 1, rooms[k].mulSecond, rooms[k].addSecond);
    }
    int pendingSteps = 0;
    // Far from the frost, runs go eight (AVX2) or sixteen (AVX-512) at a
    // time where the processor can: from blocks whose clear box reaches at
    // least a block beyond them (one block's box alone seldom holds eight
    // runs).
    const int simd = Zorpa::DataStorage::GetSimdLevel();
    const bool vector = simd >= Zorpa::DataStorage::kSimdAvx2;
    const bool wide = simd >= Zorpa::DataStorage::kSimdAvx512;
    constexpr int kVectorDistance = 2;

    // The generator runs on a local copy of its state. A run takes two draws
    // (direction, length); both states come from the run's first state at
    // once (the second through the doubled step), which halves the chain of
    // dependent multiplications the walk waits on.
    constexpr uint32_t kMul = 214013u, kAdd = 2531011u;
    constexpr uint32_t kMul2 = kMul * kMul, kAdd2 = kMul * kAdd + kAdd;
    // The state 2 kSpawnAhead - 1 draws on, as x -> kSpawnMul x + kSpawnAdd.
    constexpr int kSpawnAhead = 3;
    constexpr uint32_t kSpawnMul = [] {
        uint32_t m = 1;
        for (int k = 1; k < 2 * kSpawnAhead; ++k)
            m *= kMul;
        return m;
    }();
    constexpr uint32_t kSpawnAdd = [] {
        uint32_t a = 0;
        for (int k = 1; k < 2 * kSpawnAhead; ++k)
            a = a * kMul + kAdd;
        return a;
    }();
    uint32_t state = random.State();
    // Where the pool can lay the runs out ahead, the far walk reads them
    // (the serial pool would only make them on this thread): slot counts
    // the pairs of draws taken. The table goes before this thread waits on
    // the pool (which could hand it a maker's loop).
    std::unique_ptr<RunTable> table;
    if (wide && !JobsPool::IsSerial() && Zorpa::MaxThreads() > 1)
        table = std::make_unique<RunTable>(state, Zorpa::MaxThreads() - 1);
    uint64_t slot = 0;
    auto draw = [&state] {
        state = state * kMul + kAdd;
        return int((state >> 16) & 0x7FFFu);
    };

    // The release zone's depth for particle i. It never falls as i grows,
    // so it is worked out only where it changes (found by doubling steps,
    // then halving).
    const auto zoneDepth = [&](int i) {
        const float f = float(i) / npf;
        return int(float(std::min(D, int(float(D) * f) + 2)) * (f * 0.5f + 1.0f));
    };
    int K = 0;
    int nextDepth = 0; // the first particle whose depth is not K
    const FastModulo modP{uint32_t(P)}, modQ{uint32_t(Q)};

    for (int I = 0; I < Np; ++I) {
        if (I == nextDepth) {
            K = zoneDepth(I);
            int lo = I, hi = I + 1;
            for (int64_t step = 1; hi < Np && zoneDepth(hi) <= K;) {
                lo = hi;
                step *= 2;
                hi = int(std::min<int64_t>(Np, I + step));
            }
            while (hi - lo > 1) {
                const int mid = lo + (hi - lo) / 2;
                (zoneDepth(mid) <= K ? lo : hi) = mid;
            }
            nextDepth = hi;
        }
        int p = int(modP.Of(uint32_t(draw())));
        int q = int(modQ.Of(uint32_t(draw())));
        ++slot;
        {
            // Most particles take only their start's two draws: the start a
            // few particles on is then known, and its bit is fetched early.
            const uint32_t first = state * kSpawnMul + kSpawnAdd;
            const uint32_t second = first * kMul + kAdd;
            __builtin_prefetch(reach.frozen.Word(
                reach.frozen.Index(int(modP.Of((first >> 16) & 0x7FFFu)), int(modQ.Of((second >> 16) & 0x7FFFu)))));
        }
        bool outsideZone;
        if (!g.asymmetric)
            outsideZone = K <= p && p < W - 1 - K && K <= q && q < H - 1 - K;
        else
            outsideZone = K <= p && p < P - 1 - K && q >= K;
        // A start in a block without touched cells is not frozen, when every
        // frozen cell is touched; only the others test their frozen bit.
        if (!outsideZone &&
            ((frozenTouched && reach.far.Code(p, q) != 0) || !reach.frozen.Test(reach.frozen.Index(p, q)))) {
            ptrdiff_t idx = ptrdiff_t(reach.touch.Index(p, q));
            int j = 0;
            int budget = 0; // steps from here that surely meet no frost
            for (;;) {
                // The frost's distance from the walker's block, looked up
                // once a run (again after a far walk moved it).
                int code = reach.far.Code(p, q);
                if (vector && DistanceOf(code) >= kVectorDistance) {
                    FarWalk walk{state, p, q, j};
                    if (table) {
                        const int from = table->Seek(slot);
                        int to = from;
                        FarRunsTableAvx512(walk, to, RunTable::kOwn, table->Ends(), table->Steps(), P, Q, maxStep,
                                           reach.far.distance.data(), reach.far.across);
                        walk.state = table->Skip(state, to - from);
                        slot += uint64_t(to - from);
                    } else {
                        (wide ? FarRunsAvx512 : FarRunsAvx2)(walk, P, Q, maxStep, reach.far.distance.data(),
                                                             reach.far.across);
                    }
                    state = walk.state;
                    p = walk.p;
                    q = walk.q;
                    j = walk.steps;
                    budget = 0;
                    idx = ptrdiff_t(reach.touch.Index(p, q));
                    code = reach.far.Code(p, q);
                }
                const uint32_t first = state * kMul + kAdd;
                state = state * kMul2 + kAdd2;
                ++slot;
                const int dir = int(first >> 16) & 7;
                const int n = int((state >> 16) & 0x7FFFu) % 9 + 1;
                const int dp = kDirFirst[dir];
                const int dq = kDirSecond[dir];
                const ptrdiff_t di = dirIndex[dir];
                const int runSteps = n + 1;
                // Steps that surely meet no frost from here. Both tests are
                // made and one branch taken on them: two branches were
                // mispredicted more often.
                if (budget < runSteps)
                    budget = (DistanceOf(code) - 1) * kBlock;
                if ((budget >= runSteps) | (code > 1)) {
                    // No frost within reach of the whole run: it either ends
                    // inside the area within the step limit, or the walk
                    // ends (lost, or out of the area) with nothing frozen.
                    const int endP = p + dp * runSteps;
                    const int endQ = q + dq * runSteps;
                    if (unsigned(endP) >= unsigned(P) || unsigned(endQ) >= unsigned(Q) || j + runSteps > maxStep)
                        break;
                    p = endP;
                    q = endQ;
                    idx += di * runSteps;
                    j += runSteps;
                    budget -= runSteps;
                    continue;
                }
                budget = 0;
                // The steps before the run leaves the area or passes the
                // step limit, where the walk ends with nothing frozen; each
                // of them tests its cell for a frozen neighbour. The room
                // ahead comes from the direction's table: branches on the
                // direction (which is random) were mispredicted.
                const Room& room = rooms[dir];
                int inside = std::min(runSteps, maxStep - j);
                inside = std::min(inside, room.mulFirst * p + room.addFirst);
                inside = std::min(inside, room.mulSecond * q + room.addSecond);
                if (dq == 0) {
                    // Along the first coordinate the run's cells are
                    // consecutive touch bits: one read, and the first mark
                    // in the run's order.
                    if (inside > 0) {
                        const size_t at = size_t(idx);
                        const uint64_t marks = reach.touch.Read(dp > 0 ? at + 1 : at - size_t(inside), inside);
                        if (marks) {
                            const int k = dp > 0 ? __builtin_ctzll(marks) + 1 : inside - (63 - __builtin_clzll(marks));
                            Freeze(area, reach, p + dp * k, q);
                            break;
                        }
                    }
                    if (inside < runSteps)
                        break;
                    p += dp * runSteps;
                    idx += di * runSteps;
                    j += runSteps;
                    continue;
                }
                int k = 1;
                for (idx += di; k <= inside && !reach.touch.Test(size_t(idx)); idx += di)
                    ++k;
                if (k <= inside) {
                    Freeze(area, reach, p + dp * k, q + dq * k);
                    break;
                }
                if (inside < runSteps)
                    break; // lost, or left the area
                p += dp * runSteps;
                q += dq * runSteps;
                idx -= di; // the loop stepped once past the run's end
                j += runSteps;
            }
        }
        if (ProgressData::IsCanceled(progress)) {
            table.reset();
            WriteFrozenMap(frozen, g, area, reach.frozen);
            return false;
        }
        // Steps are counted one per particle and published in batches.
        if (progress && ++pendingSteps == 1024) {
            progress->StepBy(pendingSteps);
            pendingSteps = 0;
        }
    }
    if (progress && pendingSteps)
        progress->StepBy(pendingSteps);
    random.Seed(state);
    table.reset();
    WriteFrozenMap(frozen, g, area, reach.frozen);
    return true;
}

namespace {

// One pixel of a colour layer: its alpha, red, green and blue bytes.
struct LayerPixel
{
    uint8_t* a;
    uint8_t* r;
    uint8_t* g;
    uint8_t* b;
};

// A layer held as one buffer of alpha, red, green and blue bytes a pixel.
struct BufferLayer
{
    uint8_t* bytes = nullptr;
    size_t width = 0;

    bool At(int x, int y, LayerPixel& px) const
    {
        uint8_t* p = bytes + 4 * (size_t(y) * width + size_t(x));
        px = {p, p + 1, p + 2, p + 3};
        return true;
    }
};

// A layer held in the 64 x 64 tiles of a plane's alpha, red, green and blue
// channels, each tile the frost can reach opened for writing before the
// painting starts (null elsewhere).
struct TileLayer
{
    struct Tile
    {
        uint8_t* c[4] = {nullptr, nullptr, nullptr, nullptr};
    };
    const Tile* tiles = nullptr;
    size_t tilesAcross = 0;

    bool At(int x, int y, LayerPixel& px) const
    {
        const Tile& t = tiles[size_t(y >> 6) * tilesAcross + size_t(x >> 6)];
        if (!t.c[0])
            return false;
        const size_t o = (size_t(y & 63) << 6) | size_t(x & 63);
        px = {t.c[0] + o, t.c[1] + o, t.c[2] + o, t.c[3] + o};
        return true;
    }
};

// The painting of frozen cells, one band of rows at a time. Cells are taken
// in scan order (symmetric: image rows; asymmetric: strip rows, each from
// its first position), four draws each. A band owns the pixels of its rows
// (symmetric) or the images of the strip positions in its rows
// (asymmetric: the images of two positions never share a pixel, since the
// strip is at most half the shorter side deep), visits the cells of its rows
// and the row on either side, whose squares reach into it, and starts the
// generator at its first visited cell: every pixel then sees the same
// squares in the same order, and so gets the same bytes, as in one pass.
//
// A strip position lands on two to four pixels, each blended with the same
// squares in the same order, so in the asymmetric mode a position is blended
// once into a strip buffer (the strip's length by its depth, in the layer's
// byte order) and its value copied to its pixels afterwards (Expand). Where
// two pixels of one position are the same pixel (on the mitres, and on the
// middle row or column of an odd side), that pixel takes each square twice:
// such positions are painted onto their pixels directly, as they always were.
template <class Layer>
class Painter
{
public:
    Painter(const uint8_t* frozen, uint8_t* painted, const Layer& layer, uint8_t* strip, uint8_t* stripPainted,
            const Geometry& g, int red, int green, int blue, float fade)
        : m_frozen(frozen), m_painted(painted), m_layer(layer), m_stripPainted(stripPainted), m_g(g), m_W(g.width),
          m_H(g.height), m_red(red), m_green(green), m_blue(blue), m_fade(fade),
          m_half(std::max(g.width, g.height) / 2), m_jitterModulo(uint32_t(std::max(g.jitter, 1))),
          m_halfModulo(uint32_t(std::max(m_half, 1))), m_E(g.asymmetric ? g.strip : g.depth), m_area(WalkArea(g)),
          m_shorter(std::min(g.width, g.height))
    {
        m_strip.bytes = strip;
        m_strip.width = size_t(std::max(g.length, 0));
    }

    // Scan rows of cells: image rows, or strip rows.
    int Rows() const { return m_g.asymmetric ? m_g.strip : m_H; }

    // Frozen cells of one scan row.
    uint64_t CountRow(int r) const
    {
        uint64_t n = 0;
        if (!m_g.asymmetric) {
            const uint8_t* row = m_frozen + size_t(r) * size_t(m_W);
            for (int x = 0; x < m_W; ++x)
                n += row[x] != 0;
        } else {
            for (int u = r; u < m_g.length - r; ++u)
                n += m_frozen[m_area.Index(u, r)] != 0;
        }
        return n;
    }

    // Paints the pixels owned by rows [first, last), the generator standing
    // at the first cell of row `start` (first - 1, or 0). False when
    // cancelled.
    bool PaintBand(int first, int last, int start, uint32_t state, ProgressData* progress)
    {
        m_state = state;
        m_first = first;
        m_last = last;
        const int end = std::min(Rows(), last + 1);
        for (int r = start; r < end; ++r) {
            if (m_g.asymmetric)
                StripRow(r);
            else
                ImageRow(r);
            if (progress && r >= first && r < last) {
                if (progress->IsCanceled())
                    return false;
                progress->Step();
            }
        }
        return true;
    }

    // Marks the pixels of the painted positions of strip rows [first,
    // last) in the painted map, and copies the value of those painted in the
    // strip buffer (flag 1; flag 2: painted onto their pixels directly).
    void Expand(int first, int last)
    {
        const int L = m_g.length;
        if constexpr (std::is_same<Layer, TileLayer>::value) {
            for (int t = first; t < last; ++t) {
                ExpandRow(t, true, 0, L);
                ExpandRow(t, false, 0, L);
            }
            return;
        }
        for (int t = first; t < last; ++t) {
            const uint8_t* flags = m_stripPainted + size_t(t) * size_t(L);
            for (int u = t; u < L - t; ++u) {
                if (!flags[u])
                    continue;
                const bool copy = flags[u] == 1;
                const uint8_t* value = m_strip.bytes + 4 * (size_t(t) * size_t(L) + size_t(u));
                Images(u, t, [&](int x, int y) {
                    if (x < 0 || y < 0 || x >= m_W || y >= m_H)
                        return;
                    m_painted[size_t(y) * size_t(m_W) + size_t(x)] = 1;
                    LayerPixel px;
                    if (!copy)
                        return;
                    if (!m_layer.At(x, y, px))
                        return;
                    *px.a = value[0];
                    *px.r = value[1];
                    *px.g = value[2];
                    *px.b = value[3];
                });
            }
        }
    }

    // Expand into a tile layer over the job pool. The images along the
    // picture's rows go a strip row at a time. The images down its columns
    // go in blocks of kExpandBlock strip rows by kExpandBlock positions:
    // strip row by strip row they are neighbouring columns of the picture,
    // whose cache lines (and tile rows) a block then writes while they are
    // in the cache, where a strip row at a time went down the whole column
    // and threads taking neighbouring strip rows wrote the same lines.
    static constexpr int kExpandBlock = 64;
    void ExpandOnPool()
    {
        const int T = Rows(), L = m_g.length;
        JobsPool::ParallelForParts(
            0, uint32_t(T),
            [&](uint32_t t0, uint32_t t1) {
                for (uint32_t t = t0; t < t1; ++t)
                    ExpandRow(int(t), true, 0, L);
            },
            8);
        const uint32_t blocksDown = uint32_t((T + kExpandBlock - 1) / kExpandBlock);
        const uint32_t blocksAlong = uint32_t((L + kExpandBlock - 1) / kExpandBlock);
        JobsPool::ForEachPart(blocksDown * blocksAlong, [&](uint32_t part, uint32_t) {
            const int t0 = int(part / blocksAlong) * kExpandBlock;
            const int u0 = int(part % blocksAlong) * kExpandBlock;
            for (int t = t0; t < std::min(T, t0 + kExpandBlock); ++t)
                ExpandRow(t, false, u0, u0 + kExpandBlock);
        });
    }

private:
    // Expand for one strip row into a tile layer, image by image: the pixels
    // of a row's positions on one image are a straight line of the picture
    // (Images), walked a tile at a time. Only the images along the picture's
    // rows (along) or down its columns (not along), and of them only the
    // positions in [from, to).
    void ExpandRow(int t, bool along, int from, int to)
    {
        const int W = m_W, H = m_H, L = m_g.length;
        const int P2 = (std::min(W, H) + 1) / 2;
        const int ends = std::max(t, std::max(L - P2, P2)); // u > L - P2 - 1, and not u < P2
        const int shortEnd = std::min(P2, L - t);
        const auto image = [&](int u0, int u1, int x0, int ax, int y0, int ay) {
            if ((ay == 0) == along)
                ExpandImage(t, std::max(u0, from), std::min(u1, to), x0, ax, y0, ay);
        };
        if (W >= H) {
            image(t, L - t, 0, 1, t, 0);
            image(t, L - t, 0, 1, H - 1 - t, 0);
            image(t, shortEnd, t, 0, 0, 1);
            image(t, shortEnd, t, 0, H - 1, -1);
            image(ends, L - t, W - 1 - t, 0, W - 1, -1);
            image(ends, L - t, W - 1 - t, 0, H - W, 1);
        } else {
            image(t, L - t, t, 0, 0, 1);
            image(t, L - t, W - 1 - t, 0, 0, 1);
            image(t, shortEnd, 0, 1, t, 0);
            image(t, shortEnd, W - 1, -1, t, 0);
            image(ends, L - t, H - 1, -1, H - 1 - t, 0);
            image(ends, L - t, W - H, 1, H - 1 - t, 0);
        }
    }

    // The positions u in [u0, u1) of strip row t whose pixel is
    // (x0 + ax u, y0 + ay u): marked in the painted map, and their strip
    // values copied where they were blended there (flag 1).
    void ExpandImage(int t, int u0, int u1, int x0, int ax, int y0, int ay)
    {
        // Only the pixels inside the picture.
        const auto clip = [&](int c0, int a, int n) {
            if (a == 0) {
                if (c0 < 0 || c0 >= n)
                    u1 = u0;
            } else if (a > 0) {
                u0 = std::max(u0, -c0);
                u1 = std::min(u1, n - c0);
            } else {
                u0 = std::max(u0, c0 - n + 1);
                u1 = std::min(u1, c0 + 1);
            }
        };
        clip(x0, ax, m_W);
        clip(y0, ay, m_H);
        const size_t row = size_t(t) * size_t(m_g.length);
        const uint8_t* flags = m_stripPainted + row;
        const uint8_t* values = m_strip.bytes + 4 * row;
        const ptrdiff_t paintedStep = ax + ptrdiff_t(ay) * m_W;
        const ptrdiff_t tileStep = ax + 64 * ay;
        for (int u = u0; u < u1;) {
            const int x = x0 + ax * u, y = y0 + ay * u;
            // The positions whose pixels lie in this pixel's tile.
            int n = u1 - u;
            if (ax)
                n = std::min(n, ax > 0 ? 64 - (x & 63) : (x & 63) + 1);
            if (ay)
                n = std::min(n, ay > 0 ? 64 - (y & 63) : (y & 63) + 1);
            const TileLayer::Tile& tile = m_layer.tiles[size_t(y >> 6) * m_layer.tilesAcross + size_t(x >> 6)];
            ptrdiff_t painted = ptrdiff_t(y) * m_W + x;
            ptrdiff_t o = ptrdiff_t((y & 63) << 6) | (x & 63);
            for (int k = u; k < u + n; ++k, painted += paintedStep, o += tileStep) {
                const uint8_t flag = flags[k];
                if (!flag)
                    continue;
                m_painted[painted] = 1;
                if (flag != 1 || !tile.c[0])
                    continue;
                const uint8_t* value = values + 4 * size_t(k);
                tile.c[0][o] = value[0];
                tile.c[1][o] = value[1];
                tile.c[2][o] = value[2];
                tile.c[3][o] = value[3];
            }
            u += n;
        }
    }

    int Next()
    {
        m_state = m_state * 214013u + 2531011u;
        return int((m_state >> 16) & 0x7FFFu);
    }

    void ImageRow(int y)
    {
        const uint8_t* row = m_frozen + size_t(y) * size_t(m_W);
        for (int x = 0; x < m_W; ++x) {
            if (!row[x])
                continue;
            const int d = std::min(std::min(x, m_W - 1 - x), std::min(y, m_H - 1 - y));
            const int s = DrawCell(d);
            for (int dy = -(s / 2); dy <= (s + 1) / 2; ++dy) {
                const int py = y + dy;
                if (py < m_first || py >= m_last)
                    continue;
                for (int dx = -(s / 2); dx <= (s + 1) / 2; ++dx)
                    PaintPixel(x + dx, py);
            }
        }
    }

    void StripRow(int t)
    {
        const int L = m_g.length;
        const int T = m_g.strip;
        for (int u = t; u < L - t; ++u) {
            if (!m_frozen[m_area.Index(u, t)])
                continue;
            const int s = DrawCell(t);
            for (int dt = -(s / 2); dt <= (s + 1) / 2; ++dt) {
                const int pt = t + dt;
                if (pt < 0 || pt >= T || pt < m_first || pt >= m_last)
                    continue;
                for (int du = -(s / 2); du <= (s + 1) / 2; ++du) {
                    const int pu = u + du;
                    // Inside the strip and its mitred trapezoid.
                    if (pu < 0 || pu >= L || pu < pt || pu >= L - pt)
                        continue;
                    if (m_strip.bytes && !SharesAPixel(pu, pt)) {
                        m_stripPainted[size_t(pt) * size_t(L) + size_t(pu)] = 1;
                        LayerPixel px;
                        m_strip.At(pu, pt, px);
                        Blend(px);
                    } else {
                        if (m_strip.bytes)
                            m_stripPainted[size_t(pt) * size_t(L) + size_t(pu)] = 2;
                        Images(pu, pt, [this](int x, int y) { PaintPixel(x, y); });
                    }
                }
            }
        }
    }

    // Whether two of the pixels a strip position lands on may be one pixel:
    // on the mitres (u = t, u = L - 1 - t) and on the middle row or column of
    // an odd shorter side (for either end). More positions than those are
    // harmless here: they are painted directly.
    bool SharesAPixel(int u, int t) const
    {
        const int L = m_g.length;
        const int mid = m_shorter - 1;
        return u == t || u + t == L - 1 || std::abs(2 * u - mid) <= 1 || std::abs(2 * (L - 1 - u) - mid) <= 1;
    }

    // The pixels a strip position lands on: its own long side, mirrored on
    // the opposite one, and its two end portions on the short sides.
    template <class Put>
    void Images(int u, int t, Put&& put) const
    {
        const int W = m_W, H = m_H, L = m_g.length;
        const int P2 = (std::min(W, H) + 1) / 2;
        if (W >= H) {
            put(u, t);
            put(u, H - 1 - t);
            if (u < P2) {
                put(t, u);
                put(t, H - 1 - u);
            } else if (u > L - P2 - 1) {
                const int r = W - 1 - u;
                put(W - 1 - t, r);
                put(W - 1 - t, H - 1 - r);
            }
        } else {
            put(t, u);
            put(W - 1 - t, u);
            if (u < P2) {
                put(u, t);
                put(W - 1 - u, t);
            } else if (u > L - P2 - 1) {
                const int r = H - 1 - u;
                put(r, H - 1 - t);
                put(W - 1 - r, H - 1 - t);
            }
        }
    }

    void PaintPixel(int x, int y)
    {
        if (x < 0 || y < 0 || x >= m_W || y >= m_H)
            return;
        // With a strip buffer the painted map is marked from its flags.
        if (!m_strip.bytes)
            m_painted[size_t(y) * size_t(m_W) + size_t(x)] = 1;
        LayerPixel px;
        if (m_layer.At(x, y, px))
            Blend(px);
    }

    // The current cell's colour over one pixel.
    void Blend(const LayerPixel& px)
    {
        if (*px.a == 0) {
            *px.a = m_fresh[0];
            if (m_opacity != 0.0f) {
                *px.r = m_fresh[1];
                *px.g = m_fresh[2];
                *px.b = m_fresh[3];
            }
            return;
        }
        const float a = m_opacity;
        const float b = float(*px.a) / 255.0f;
        const float nb = b + a - b * a;
        *px.a = uint8_t(int(nb * 255.0f + 0.5f));
        if (nb != 0.0f) {
            uint8_t* colour[3] = {px.r, px.g, px.b};
            for (int c = 0; c < 3; ++c) {
                const float v = (float(*colour[c]) / 255.0f * b * (1.0f - a) + float(m_colour[c]) / 255.0f * a) / nb;
                *colour[c] = uint8_t(std::clamp(int(v * 255.0f + 0.5f), 0, 255));
            }
        }
    }

    // The draws of one frozen cell at distance d: colour, then square size;
    // sets colour and opacity, returns the square's side code s (0, 1, 2).
    int DrawCell(int d)
    {
        // The draws are below 2^15, so their remainders come from the
        // multiplications of FastModulo, not from divisions.
        const int pc = m_g.jitter;
        const uint32_t q1 = uint32_t(Next()), q2 = uint32_t(Next()), q3 = uint32_t(Next());
        const int v =
            pc > 0 ? (3 * pc) / 2 - int(m_jitterModulo.Of(q1)) - int(m_jitterModulo.Of(q2)) - int(m_jitterModulo.Of(q3))
                   : 0;
        m_colour[0] = std::clamp(m_red + v, 0, 255);
        m_colour[1] = std::clamp(m_green + v, 0, 255);
        m_colour[2] = std::clamp(m_blue + v, 0, 255);
        const uint32_t q4 = uint32_t(Next());
        const int z = m_half > 0 ? int(m_halfModulo.Of(q4)) : 0;
        // d <= (6 z) / Fr and d <= (8 z) / Fr, for d >= 0, without the
        // divisions: d Fr <= 6 z and d Fr <= 8 z.
        const int64_t scaled = int64_t(d) * m_g.fragment;
        int s = 0;
        if (scaled <= 6 * int64_t(z))
            s = 2;
        else if (scaled <= 8 * int64_t(z))
            s = 1;
        // With no depth the frost is the edge line alone: full at distance 0.
        if (m_E > 0)
            m_opacity = 1.0f / (1.0f + float(d) * m_fade / float(m_E));
        else
            m_opacity = d == 0 ? 1.0f : 0.0f;
        m_opacity = std::clamp(m_opacity, 0.0f, 1.0f);
        // A pixel still at alpha 0 gets the same bytes from every square of
        // one cell (with b = 0 the blend in Blend reduces exactly to these),
        // so they are worked out once per cell.
        const float a = m_opacity;
        const float b = 0.0f;
        const float nb = b + a - b * a;
        m_fresh[0] = uint8_t(int(nb * 255.0f + 0.5f));
        if (nb != 0.0f) {
            for (int c = 0; c < 3; ++c) {
                const float cv = (0.0f * b * (1.0f - a) + float(m_colour[c]) / 255.0f * a) / nb;
                m_fresh[1 + c] = uint8_t(std::clamp(int(cv * 255.0f + 0.5f), 0, 255));
            }
        }
        return s;
    }

    const uint8_t* m_frozen;
    uint8_t* m_painted;
    Layer m_layer;
    BufferLayer m_strip;
    uint8_t* m_stripPainted;
    const Geometry& m_g;
    int m_W, m_H;
    int m_red, m_green, m_blue;
    float m_fade;
    int m_half;
    FastModulo m_jitterModulo;
    FastModulo m_halfModulo;
    int m_E;
    Area m_area;
    int m_shorter;
    uint32_t m_state = 0;
    int m_first = 0, m_last = 0;
    int m_colour[3] = {0, 0, 0};
    float m_opacity = 0.0f;
    uint8_t m_fresh[4] = {0, 0, 0, 0};
};

struct FreeDeleter
{
    void operator()(uint8_t* p) const { std::free(p); }
};

// The asymmetric mode's strip buffer (4 bytes a position) and its painted
// flags, zeroed. Either is null where the memory was not there: every
// position is then painted onto its pixels.
struct StripBuffers
{
    std::unique_ptr<uint8_t, FreeDeleter> values, flags;
};

// Zeroed by calloc: pages of the strip no square reaches are never taken.
StripBuffers MakeStrip(const Geometry& g)
{
    StripBuffers s;
    if (!g.asymmetric || g.length <= 0 || g.strip <= 0)
        return s;
    const size_t positions = size_t(g.length) * size_t(g.strip);
    s.values.reset(static_cast<uint8_t*>(std::calloc(positions, 4)));
    s.flags.reset(static_cast<uint8_t*>(std::calloc(positions, 1)));
    if (!s.values || !s.flags)
        return StripBuffers();
    return s;
}

// Paints into a layer the caller has cleared, and writes the painted map
// (1 painted, 0 not), which may be the frozen map itself: that is then
// written only after the painting. The strip buffer is MakeStrip's, made
// beforehand or (stripMade false) here. Throws std::bad_alloc.
template <class Layer>
bool PaintLayer(const uint8_t* frozen, uint8_t* paintedOut, const Layer& layer, const Geometry& g, int red, int green,
                int blue, float fade, SeededRandom& random, ProgressData* progress, StripBuffers given = StripBuffers(),
                bool stripMade = false)
{
    const int W = g.width;
    const int H = g.height;
    const size_t rowPixels = size_t(std::max(W, 0));
    const size_t pixels = rowPixels * size_t(std::max(H, 0));
    auto clear = [&](uint8_t* map) {
        JobsPool::ParallelFor(
            0, uint32_t(std::max(H, 0)),
            [&](uint32_t y0, uint32_t y1) {
                std::memset(map + size_t(y0) * rowPixels, 0, size_t(y1 - y0) * rowPixels);
            },
            64);
    };

    // The strip buffer and its painted flags (zeroed). Without them every
    // position is painted onto its pixels, marking a painted map as it goes
    // (one of its own where the frozen map is to take the marks).
    if (!stripMade)
        given = MakeStrip(g);
    std::unique_ptr<uint8_t, FreeDeleter> strip = std::move(given.values), stripPainted = std::move(given.flags);
    std::unique_ptr<uint8_t[]> ownPainted;
    uint8_t* painted = paintedOut;
    if (!strip && paintedOut == frozen && pixels) {
        ownPainted.reset(new uint8_t[pixels]);
        painted = ownPainted.get();
    }
    if (!strip)
        clear(painted);

    Painter<Layer> counter(frozen, painted, layer, strip.get(), stripPainted.get(), g, red, green, blue, fade);
    const int rows = counter.Rows();
    if (rows <= 0) {
        clear(paintedOut);
        return true;
    }
    // Frozen cells before each scan row, so a band knows its generator state.
    std::vector<uint64_t> before(size_t(rows) + 1, 0);
    JobsPool::ParallelFor(
        0, uint32_t(rows),
        [&](uint32_t r0, uint32_t r1) {
            for (uint32_t r = r0; r < r1; ++r)
                before[r + 1] = counter.CountRow(int(r));
        },
        16);
    for (int r = 0; r < rows; ++r)
        before[size_t(r) + 1] += before[size_t(r)];
    const uint64_t cells = before[size_t(rows)];

    // Bands of about equal numbers of cells (the rows near the edge hold the
    // most), several per thread.
    // One band when the pool runs everything on the caller (its rows then
    // need no second visit).
    const int bands = JobsPool::IsSerial() ? 1 : std::max(1, std::min(rows, Zorpa::MaxThreads() * 4));
    std::vector<int> edges(size_t(bands) + 1, rows);
    edges[0] = 0;
    for (int k = 1; k < bands; ++k) {
        const uint64_t want = cells * uint64_t(k) / uint64_t(bands);
        const int r = int(std::lower_bound(before.begin(), before.end(), want) - before.begin());
        edges[size_t(k)] = std::clamp(r, edges[size_t(k) - 1], rows);
    }
    const uint32_t start = random.State();
    std::atomic<bool> cancelled{false};
    // The bands are taken by the threads as they come free: a band's bytes
    // depend on its rows alone.
    JobsPool::ParallelForParts(0, uint32_t(bands), [&](uint32_t b0, uint32_t b1) {
        Painter<Layer> painter(frozen, painted, layer, strip.get(), stripPainted.get(), g, red, green, blue, fade);
        for (uint32_t b = b0; b < b1; ++b) {
            const int first = edges[b], last = edges[b + 1];
            if (first >= last)
                continue;
            const int from = std::max(0, first - 1);
            if (!painter.PaintBand(first, last, from, JumpAhead(start, 4 * before[size_t(from)]), progress))
                cancelled = true;
        }
    });
    random.Seed(JumpAhead(start, 4 * cells));
    if (cancelled || ProgressData::IsCanceled(progress))
        return false;
    if (strip) {
        clear(paintedOut);
        if constexpr (std::is_same<Layer, TileLayer>::value)
            counter.ExpandOnPool();
        else
            JobsPool::ParallelFor(
                0, uint32_t(rows), [&](uint32_t t0, uint32_t t1) { counter.Expand(int(t0), int(t1)); }, 8);
    } else if (ownPainted) {
        std::memcpy(paintedOut, ownPainted.get(), pixels);
    }
    return true;
}

} // namespace

bool PaintFrost(const uint8_t* frozen, uint8_t* painted, uint8_t* layer, const Geometry& g, int red, int green,
                int blue, float fade, SeededRandom& random, ProgressData* progress)
{
    const size_t rowBytes = size_t(std::max(g.width, 0)) * 4;
    JobsPool::ParallelFor(
        0, uint32_t(std::max(g.height, 0)),
        [&](uint32_t y0, uint32_t y1) { std::memset(layer + size_t(y0) * rowBytes, 0, size_t(y1 - y0) * rowBytes); },
        64);
    BufferLayer target;
    target.bytes = layer;
    target.width = size_t(std::max(g.width, 0));
    return PaintLayer(frozen, painted, target, g, red, green, blue, fade, random, progress);
}

struct LayerTiles::Data
{
    Geometry g;
    Zorpa::DataStorage::DataChannel* channels[4] = {nullptr, nullptr, nullptr, nullptr};
    int tilesAcross = 0;
    int tilesDown = 0;
    std::vector<TileLayer::Tile> tiles;
    std::vector<Zorpa::DataStorage::DataChannel::TileReadWrite> cursors;
    StripBuffers strip;

    // Opens the tiles reached says the frost can reach.
    template <class Reached>
    void OpenTiles(Reached&& reached)
    {
        using Zorpa::DataStorage::DataChannel;
        JobsPool::ParallelFor(0, uint32_t(tilesDown), [&](uint32_t a, uint32_t b) {
            for (int ty = int(a); ty < int(b); ++ty)
                for (int tx = 0; tx < tilesAcross; ++tx) {
                    if (!reached(tx, ty))
                        continue;
                    const size_t i = size_t(ty) * size_t(tilesAcross) + size_t(tx);
                    for (int c = 0; c < 4; ++c) {
                        // Full check at release: tiles left blank become the
                        // shared zero tile again.
                        cursors[4 * i + size_t(c)] = DataChannel::TileReadWrite(channels[c], int(i), 1);
                        tiles[i].c[c] = cursors[4 * i + size_t(c)].data();
                    }
                    if (!tiles[i].c[0] || !tiles[i].c[1] || !tiles[i].c[2] || !tiles[i].c[3])
                        tiles[i] = TileLayer::Tile();
                }
        });
    }

    void Release()
    {
        JobsPool::ParallelFor(0, uint32_t(tilesDown), [&](uint32_t a, uint32_t b) {
            for (size_t i = size_t(a) * size_t(tilesAcross) * 4; i < size_t(b) * size_t(tilesAcross) * 4; ++i)
                cursors[i].release();
        });
    }
};

LayerTiles::LayerTiles() = default;

LayerTiles::~LayerTiles() = default;

bool LayerTiles::Open(Zorpa::DataStorage::PixelPlane& layer, const Geometry& g)
{
    using Zorpa::DataStorage::DataChannel;
    data.reset();
    const int W = g.width, H = g.height;
    auto d = std::make_unique<Data>();
    d->g = g;
    if (W > 0 && H > 0) {
        static const int kIds[4] = {Zorpa::DataStorage::kChannelAlpha, Zorpa::DataStorage::kChannelRed,
                                    Zorpa::DataStorage::kChannelGreen, Zorpa::DataStorage::kChannelBlue};
        for (int c = 0; c < 4; ++c) {
            d->channels[c] = layer.GetChannelForWrite(kIds[c]);
            if (!d->channels[c] || d->channels[c]->type() != Zorpa::DataStorage::kChannelU8 ||
                d->channels[c]->size() != QSize(W, H))
                return false;
        }
        d->tilesAcross = d->channels[0]->tilesX();
        d->tilesDown = d->channels[0]->tilesY();
        d->tiles.resize(size_t(d->tilesAcross) * size_t(d->tilesDown));
        d->cursors.resize(d->tiles.size() * 4);
        if (g.asymmetric) {
            // The tiles meeting the band of the strip's depth along the sides.
            const int T = g.strip;
            d->OpenTiles([&](int tx, int ty) {
                const int x0 = tx << 6, y0 = ty << 6;
                const int x1 = std::min(W, x0 + 64), y1 = std::min(H, y0 + 64);
                return x0 < T || x1 > W - T || y0 < T || y1 > H - T;
            });
            d->strip = MakeStrip(g);
        }
    }
    data = std::move(d);
    return true;
}

bool PaintFrost(const uint8_t* frozen, uint8_t* painted, LayerTiles& layer, int red, int green, int blue, float fade,
                SeededRandom& random, ProgressData* progress)
{
    LayerTiles::Data& d = *layer.data;
    const Geometry& g = d.g;
    const int W = g.width, H = g.height;
    if (W <= 0 || H <= 0)
        return !ProgressData::IsCanceled(progress);
    if (!g.asymmetric) {
        // The tiles within a pixel of a frozen cell (squares reach one
        // pixel out).
        d.OpenTiles([&](int tx, int ty) {
            const int x0 = tx << 6, y0 = ty << 6;
            const int x1 = std::min(W, x0 + 64), y1 = std::min(H, y0 + 64);
            const int ax = std::max(0, x0 - 1), bx = std::min(W, x1 + 1);
            for (int y = std::max(0, y0 - 1); y < std::min(H, y1 + 1); ++y) {
                const uint8_t* row = frozen + size_t(y) * size_t(W);
                for (int x = ax; x < bx; ++x)
                    if (row[x])
                        return true;
            }
            return false;
        });
    }
    TileLayer target;
    target.tiles = d.tiles.data();
    target.tilesAcross = size_t(d.tilesAcross);
    const bool done =
        PaintLayer(frozen, painted, target, g, red, green, blue, fade, random, progress, std::move(d.strip), true);
    d.Release();
    return done;
}

bool PaintFrost(const uint8_t* frozen, uint8_t* painted, Zorpa::DataStorage::PixelPlane& layer, const Geometry& g,
                int red, int green, int blue, float fade, SeededRandom& random, ProgressData* progress)
{
    LayerTiles tiles;
    if (!tiles.Open(layer, g))
        return false;
    return PaintFrost(frozen, painted, tiles, red, green, blue, fade, random, progress);
}

namespace {

// Bit k set where byte k of ones is 1 (each byte 0 or 1): the products
// of the bytes with the multiplier's land on distinct bits, the top byte
// holding byte k's at its bit k.
inline uint64_t ByteBits(uint64_t ones) { return (ones * 0x0102040810204080ull) >> 56; }

// 0x80 in each byte of w that is zero, 0 in the others (exact: no carry
// crosses a byte).
inline uint64_t ZeroBytes(uint64_t w)
{
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    return ~(((w & kLow7) + kLow7) | w) & ~kLow7;
}

// One rim row from 1: v where the row's byte is 1 and the upper-left one 0,
// eight pixels at a time in a word. out may be row itself (each word is read
// before it is written); up is another row.
void RimRow(uint8_t* out, const uint8_t* row, const uint8_t* up, size_t n, uint8_t v)
{
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    const uint64_t value = kOnes * v;
    size_t x = 1;
    for (; x + 8 <= n; x += 8) {
        uint64_t r, u;
        std::memcpy(&r, row + x, 8);
        std::memcpy(&u, up + x - 1, 8);
        const uint64_t rim = ((ZeroBytes(r ^ kOnes) & ZeroBytes(u)) >> 7) * 0xFF;
        const uint64_t w = rim & value;
        std::memcpy(out + x, &w, 8);
    }
    for (; x < n; ++x)
        out[x] = (row[x] == 1 && up[x - 1] == 0) ? v : uint8_t(0);
}

} // namespace

uint8_t RimLevel(float shadow) { return uint8_t(std::lround(std::clamp((1.0f - shadow) * 255.0f, 0.0f, 255.0f))); }

size_t RimBits(const uint8_t* rim, int width, int height, std::vector<uint64_t>& bits)
{
    const size_t W = size_t(std::max(width, 0));
    const size_t words = (W + 63) / 64;
    bits.assign(words * size_t(std::max(height, 0)), 0);
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    JobsPool::ParallelFor(
        0, uint32_t(std::max(height, 0)),
        [&](uint32_t y0, uint32_t y1) {
            for (uint32_t y = y0; y < y1; ++y) {
                const uint8_t* row = rim + size_t(y) * W;
                uint64_t* out = bits.data() + size_t(y) * words;
                size_t x = 0;
                for (; x + 8 <= W; x += 8) {
                    uint64_t v;
                    std::memcpy(&v, row + x, 8);
                    // 1 in each nonzero byte, then byte k to bit k.
                    const uint64_t nonzero = ((((v & kLow7) + kLow7) | v) >> 7) & 0x0101010101010101ull;
                    out[x >> 6] |= ByteBits(nonzero) << (x & 63);
                }
                for (; x < W; ++x)
                    if (row[x])
                        out[x >> 6] |= uint64_t(1) << (x & 63);
            }
        },
        16);
    return words;
}

size_t RimBitsOfPainted(const uint8_t* painted, int width, int height, float shadow, std::vector<uint64_t>& bits)
{
    const size_t W = size_t(std::max(width, 0));
    const size_t words = (W + 63) / 64;
    bits.assign(words * size_t(std::max(height, 0)), 0);
    // A rim of level 0 has no byte that is not 0.
    if (RimLevel(shadow) == 0 || W == 0)
        return words;
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    JobsPool::ParallelFor(
        1, uint32_t(std::max(height, 1)),
        [&](uint32_t y0, uint32_t y1) {
            for (uint32_t y = y0; y < y1; ++y) {
                const uint8_t* row = painted + size_t(y) * W;
                const uint8_t* up = row - W;
                uint64_t* out = bits.data() + size_t(y) * words;
                // Eight pixels at a time from x = 0, each against its upper
                // left neighbour; column 0 has none and is never rim.
                size_t x = 0;
                for (; x + 8 <= W; x += 8) {
                    uint64_t r, u;
                    std::memcpy(&r, row + x, 8);
                    if (x == 0) {
                        std::memcpy(&u, up, 8);
                        u <<= 8;
                    } else {
                        std::memcpy(&u, up + x - 1, 8);
                    }
                    const uint64_t rim = (ZeroBytes(r ^ kOnes) & ZeroBytes(u)) >> 7;
                    const uint64_t v = ByteBits(rim) & (x == 0 ? ~uint64_t(1) : ~uint64_t(0));
                    out[x >> 6] |= v << (x & 63);
                }
                for (; x < W; ++x)
                    if (x > 0 && row[x] == 1 && up[x - 1] == 0)
                        out[x >> 6] |= uint64_t(1) << (x & 63);
            }
        },
        16);
    return words;
}

void BuildRim(const uint8_t* painted, uint8_t* rim, int width, int height, float shadow)
{
    if (width <= 0 || height <= 0)
        return;
    const uint8_t value = RimLevel(shadow);
    const size_t W = size_t(width);
    // Bands of 64 rows. In place, each band keeps the row above it as it was
    // before any band starts, and works from its last row up, so the row
    // above the one it writes still holds the painted marks.
    constexpr uint32_t kRows = 64;
    const uint32_t bands = (uint32_t(height) + kRows - 1) / kRows;
    const bool inPlace = painted == rim;
    std::vector<uint8_t> above;
    if (inPlace) {
        above.resize(size_t(bands) * W);
        for (uint32_t b = 1; b < bands; ++b)
            std::memcpy(&above[size_t(b) * W], painted + size_t(b * kRows - 1) * W, W);
    }
    JobsPool::ParallelFor(0, bands, [&](uint32_t b0, uint32_t b1) {
        for (uint32_t b = b0; b < b1; ++b) {
            const uint32_t first = b * kRows, last = std::min(uint32_t(height), first + kRows);
            for (uint32_t y = last; y-- > first;) {
                uint8_t* out = rim + size_t(y) * W;
                if (y == 0) {
                    std::memset(out, 0, W);
                    continue;
                }
                const uint8_t* up = inPlace && y == first ? &above[size_t(b) * W] : painted + size_t(y - 1) * W;
                RimRow(out, painted + size_t(y) * W, up, W, value);
                out[0] = 0;
            }
        }
    });
}

} // namespace Zorpa::Effects::Frost
