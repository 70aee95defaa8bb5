#include "effects/group2/TextureGenerator.h"

#include "core/JobsPool.h"
#include "datastorage/Progress.h"
#include "document/analysis/FFT.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Zorpa::Effects {

using Zorpa::DataStorage::ProgressData;

namespace {

constexpr float kNoCost = 2.0e8f;

inline void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

int PowerOfTwoAtLeast(int v)
{
    int p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

// Level k of a pyramid is floor(w / 2^k) x floor(h / 2^k) values, stacked
// under level k - 1 with row stride w.
struct Pyramid
{
    int w = 0, h = 0, levels = 0;
    std::vector<float> data;
    std::vector<size_t> offset;

    void Build(int width, int height, int L)
    {
        w = width;
        h = height;
        levels = L + 1;
        data.assign(size_t(2) * size_t(std::max(w, 1)) * size_t(std::max(h, 1)), 0.0f);
        offset.assign(size_t(levels), 0);
        for (int k = 1; k < levels; ++k)
            offset[size_t(k)] = offset[size_t(k - 1)] + size_t(LevelH(k - 1)) * size_t(w);
    }
    int LevelW(int k) const { return w >> k; }
    int LevelH(int k) const { return h >> k; }
    float* Level(int k) { return data.data() + offset[size_t(k)]; }
    const float* Level(int k) const { return data.data() + offset[size_t(k)]; }

    void Reduce()
    {
        for (int k = 0; k + 1 < levels; ++k) {
            const float* a = Level(k);
            float* b = Level(k + 1);
            const int nw = LevelW(k + 1), nh = LevelH(k + 1);
            for (int y = 0; y < nh; ++y) {
                const float* r0 = a + size_t(2 * y) * size_t(w);
                const float* r1 = r0 + w;
                float* o = b + size_t(y) * size_t(w);
                for (int x = 0; x < nw; ++x)
                    o[x] = (r0[2 * x] + r0[2 * x + 1] + r1[2 * x] + r1[2 * x + 1]) * 0.25f;
            }
        }
    }
};

// Exhaustive search over one level: correlation of the template with the
// sample through the FFT (sample transformed once), squared-sample sums from
// a summed-area table.
class CoarseSearcher
{
public:
    CoarseSearcher(const float* sample, int cw, int ch, int stride) : m_cw(cw), m_ch(ch)
    {
        m_fw = cw <= 1 ? 1 : PowerOfTwoAtLeast(cw);
        m_fh = ch <= 1 ? 1 : PowerOfTwoAtLeast(ch);
        const double n = double(m_fw) * double(m_fh);
        m_sat.assign(size_t(cw + 1) * size_t(ch + 1), 0.0);
        for (int y = 0; y < ch; ++y) {
            double row = 0;
            for (int x = 0; x < cw; ++x) {
                const double v = sample[size_t(y) * size_t(stride) + size_t(x)];
                row += v * v;
                Sat(x + 1, y + 1) = Sat(x + 1, y) + row;
            }
        }
        AllocFft(m_s, m_sRows);
        int ipLen = 0, wLen = 0;
        Zorpa::Document::cdft2dWorkSizes(m_fh, 2 * m_fw, &ipLen, &wLen);
        m_ip.assign(size_t(std::max(ipLen, 4)), 0);
        m_w.assign(size_t(std::max(wLen, 2)), 0.0);
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x)
                m_sRows[size_t(y)][2 * x] = sample[size_t(y) * size_t(stride) + size_t(x)] / n;
        Zorpa::Document::cdft2d(m_fh, 2 * m_fw, 1, m_sRows.data(), m_ip.data(), m_w.data());
    }

    // What one thread's searches write: the template's transform, and its
    // own copy of the transform tables (made by the first transform above;
    // the same values for every copy).
    struct Workspace
    {
        std::vector<double> t, w;
        std::vector<double*> tRows;
        std::vector<int> ip;
    };
    void InitWorkspace(Workspace& ws) const
    {
        AllocFft(ws.t, ws.tRows);
        ws.ip = m_ip;
        ws.w = m_w;
    }

    // Reads only the searcher's own members: threads with workspaces of
    // their own search side by side.
    TexturePos Find(Workspace& ws, const float* block, int bw, int bh, int stride, int ox, int oy, bool left,
                    bool up) const
    {
        // An empty coarse block matches everywhere at cost 0: the first
        // candidate wins (and offsets up to the full level would wrap round
        // the transform).
        if (bw < 1 || bh < 1 || bw > m_cw || bh > m_ch)
            return TexturePos();
        const double n = double(m_fw) * double(m_fh);
        std::vector<double>& t = ws.t;
        std::fill(t.begin(), t.end(), 0.0);
        const int tw = std::min(bw, m_fw), th = std::min(bh, m_fh);
        for (int i = 0; i < th; ++i)
            for (int j = 0; j < tw; ++j)
                if ((left && j < ox) || (up && i < oy))
                    ws.tRows[size_t(i)][2 * j] = block[size_t(i) * size_t(stride) + size_t(j)] / n;
        Zorpa::Document::cdft2d(m_fh, 2 * m_fw, 1, ws.tRows.data(), ws.ip.data(), ws.w.data());
        for (size_t i = 0; i < t.size(); i += 2) {
            const double sr = m_s[i], si = m_s[i + 1], tr = t[i], ti = -t[i + 1];
            t[i] = (sr * tr - si * ti) * n;
            t[i + 1] = (sr * ti + si * tr) * n;
        }
        Zorpa::Document::cdft2d(m_fh, 2 * m_fw, -1, ws.tRows.data(), ws.ip.data(), ws.w.data());

        TexturePos best;
        float bestCost = kNoCost;
        for (int m = 0; m <= m_ch - bh; ++m) {
            const double* crow = ws.tRows[size_t(m)];
            for (int x = 0; x <= m_cw - bw; ++x) {
                double sq = 0;
                if (left)
                    sq += RectSum(x, m + oy, x + ox, m + bh);
                if (up)
                    sq += RectSum(x + ox, m, x + bw, m + oy);
                if (left || up)
                    sq += RectSum(x, m, x + ox, m + oy);
                const double cost = sq - 2.0 * crow[2 * x];
                if (cost < double(bestCost)) {
                    bestCost = float(cost);
                    best = {x, m};
                }
            }
        }
        return best;
    }

private:
    double& Sat(int x, int y) { return m_sat[size_t(y) * size_t(m_cw + 1) + size_t(x)]; }
    double Sat(int x, int y) const { return m_sat[size_t(y) * size_t(m_cw + 1) + size_t(x)]; }
    // Sum of squares over columns [x0, x1) and rows [y0, y1); 0 when empty.
    double RectSum(int x0, int y0, int x1, int y1) const
    {
        if (x1 <= x0 || y1 <= y0)
            return 0.0;
        return Sat(x1, y1) - Sat(x0, y1) - Sat(x1, y0) + Sat(x0, y0);
    }
    void AllocFft(std::vector<double>& buf, std::vector<double*>& rows) const
    {
        buf.assign(size_t(2) * size_t(m_fw) * size_t(m_fh), 0.0);
        rows.resize(size_t(m_fh));
        for (int y = 0; y < m_fh; ++y)
            rows[size_t(y)] = buf.data() + size_t(2) * size_t(m_fw) * size_t(y);
    }

    int m_cw, m_ch, m_fw = 1, m_fh = 1;
    std::vector<double> m_sat, m_s, m_w;
    std::vector<double*> m_sRows;
    std::vector<int> m_ip;
};

} // namespace

TextureBlockSizes TextureSizesForSample(int m)
{
    TextureBlockSizes s;
    m = std::max(m, 1);
    s.block = std::max(m / 4, std::min(m, 64));
    s.overlap = (s.block + 2) / 4;
    const float l = (std::log(float(s.block)) - 3.0f) / std::log(2.0f);
    s.levels = std::max(1, int(l)) + 1;
    return s;
}

TexturePos TextureCoarseSearch(const float* sample, int sw, int sh, const float* block, int bw, int bh, int ox, int oy,
                               bool left, bool up)
{
    const CoarseSearcher searcher(sample, sw, sh, sw);
    CoarseSearcher::Workspace ws;
    searcher.InitWorkspace(ws);
    return searcher.Find(ws, block, bw, bh, bw, ox, oy, left, up);
}

bool GenerateTexture(ProgressData* progress, int srcW, int srcH, int dstW, int dstH, int blockW, int blockH,
                     int overlapX, int overlapY, int L, const uint8_t* src, uint8_t* dst)
{
    if (dstW < 1 || dstH < 1 || srcW < 1 || srcH < 1 || !src || !dst)
        return true;
    if (srcW >= dstW && srcH >= dstH) {
        const int top = (srcH - dstH) / 2, left = (srcW - dstW) / 2;
        for (int y = 0; y < dstH; ++y)
            std::copy_n(src + size_t(y + top) * size_t(srcW) + size_t(left), size_t(dstW),
                        dst + size_t(y) * size_t(dstW));
        return true;
    }
    // Guard the caller's duties rather than read outside the arrays.
    blockW = std::clamp(blockW, 1, srcW);
    blockH = std::clamp(blockH, 1, srcH);
    overlapX = std::clamp(overlapX, 0, blockW - 1);
    overlapY = std::clamp(overlapY, 0, blockH - 1);
    L = std::max(L, 1);
    while (L > 1 && ((blockW >> L) < 1 || (blockH >> L) < 1))
        --L;

    Pyramid sp;
    sp.Build(srcW, srcH, L);
    for (size_t i = 0, n = size_t(srcW) * size_t(srcH); i < n; ++i)
        sp.data[i] = float(src[i]);
    sp.Reduce();
    const CoarseSearcher searcher(sp.Level(L), sp.LevelW(L), sp.LevelH(L), srcW);

    const int stepX = blockW - overlapX, stepY = blockH - overlapY;
    const int rows = dstH / stepY + 1, cols = dstW / stepX + 1;

    // Block (r, c) reads what blocks (r, c - 1), (r - 1, c) and (r - 1, c + 1)
    // laid over its overlap strips and is laid over their pixels in turn;
    // the blocks that come after it in row order and touch its area, (r, c +
    // 1) and (r + 1, c - 1) onwards, wait for it. So a block is ready once
    // the block to its left and the block above and to its right (the row
    // above's last, at the right edge) are laid; the threads of the job pool
    // lay ready blocks side by side, a thread going on with the block to the
    // right of the one it laid when that is ready and handing the others out.
    // Every block reads and overwrites the same pixels as in a row-by-row
    // walk, so the bytes are the walk's whatever the pool. A thread held up
    // holds up only the block it has.
    const int blocks = rows * cols;
    // Per block: the laid blocks it still waits for.
    std::unique_ptr<std::atomic<uint8_t>[]> waits(new std::atomic<uint8_t>[size_t(blocks)]);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            waits[size_t(r) * size_t(cols) + size_t(c)].store(uint8_t((c > 0) + (r > 0)), std::memory_order_relaxed);
    std::atomic<bool> stop{false};
    std::atomic<int> laidCount{0};
    std::mutex mutex;
    std::condition_variable moved;
    std::vector<int> ready; // under mutex
    std::atomic<int> readyCount{0};
    std::atomic<int> sleepers{0};
    // After a sequentially consistent store of what moved: either the
    // sleeper's count is seen here, or the sleeper's test (after its count)
    // sees the store.
    const auto announce = [&] {
        if (sleepers.load() > 0) {
            {
                const std::lock_guard<std::mutex> lock(mutex);
            }
            moved.notify_all();
        }
    };

    struct Work
    {
        Pyramid bp;
        CoarseSearcher::Workspace ws;
    };
    const auto layBlock = [&](int r, int c, Work& work) {
        const int by = r * stepY, bx = c * stepX;
        // A block wholly outside the target lays nothing: its search cannot
        // change a byte.
        if (bx < dstW && by < dstH) {
            int px = 0, py = 0;
            if (r > 0 || c > 0) {
                const bool left = c > 0, up = r > 0;
                Pyramid& bp = work.bp;
                float* b0 = bp.Level(0);
                for (int i = 0; i < blockH; ++i) {
                    const uint8_t* row = dst + size_t(std::min(by + i, dstH - 1)) * size_t(dstW);
                    for (int j = 0; j < blockW; ++j)
                        b0[size_t(i) * size_t(blockW) + size_t(j)] = float(row[std::min(bx + j, dstW - 1)]);
                }
                bp.Reduce();
                TexturePos pos = searcher.Find(work.ws, bp.Level(L), blockW >> L, blockH >> L, blockW, overlapX >> L,
                                               overlapY >> L, left, up);
                int x0 = pos.x, y0 = pos.y;
                for (int k = L - 1; k >= 0; --k) {
                    const int sw = srcW >> k, sh = srcH >> k, bw = blockW >> k, bh = blockH >> k;
                    const int ox = overlapX >> k, oy = overlapY >> k;
                    const float* s = sp.Level(k);
                    const float* t = bp.Level(k);
                    float bestCost = kNoCost;
                    int bxk = x0, byk = y0;
                    bool found = false;
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int x = std::clamp(2 * x0 + dx, 0, sw - bw);
                        for (int dy = -1; dy <= 1; ++dy) {
                            const int y = std::clamp(2 * y0 + dy, 0, sh - bh);
                            double cost = 0;
                            for (int i = 0; i < bh; ++i) {
                                const float* srow = s + size_t(y + i) * size_t(srcW) + size_t(x);
                                const float* trow = t + size_t(i) * size_t(blockW);
                                const int jEnd = (up && i < oy) ? bw : (left ? std::min(ox, bw) : 0);
                                for (int j = 0; j < jEnd; ++j) {
                                    const double d = double(srow[j]) - double(trow[j]);
                                    cost += d * d;
                                }
                            }
                            if (cost < double(bestCost)) {
                                bestCost = float(cost);
                                bxk = x;
                                byk = y;
                                found = true;
                            }
                        }
                    }
                    if (found) {
                        x0 = bxk;
                        y0 = byk;
                    }
                }
                px = x0;
                py = y0;
            }
            // Lay the block, cross-fading the overlap strips.
            for (int i = 0; i < blockH && by + i < dstH; ++i) {
                const float wy = (r > 0 && i < overlapY) ? (float(i) + 0.5f) / float(overlapY) : 1.0f;
                const uint8_t* srow = src + size_t(py + i) * size_t(srcW) + size_t(px);
                uint8_t* drow = dst + size_t(by + i) * size_t(dstW) + size_t(bx);
                for (int j = 0; j < blockW && bx + j < dstW; ++j) {
                    const float wx = (c > 0 && j < overlapX) ? (float(j) + 0.5f) / float(overlapX) : 1.0f;
                    const float w = std::min(wx, wy);
                    if (w < 1.0f)
                        drow[j] = uint8_t(std::floor((1.0f - w) * float(drow[j]) + w * float(srow[j]) + 0.5f));
                    else
                        drow[j] = srow[j];
                }
            }
        }
    };
    // The blocks that waited for (r, c) and now wait for one fewer; the first
    // that became ready is the caller's next, the others go to the others.
    const auto release = [&](int r, int c) {
        int next = -1;
        int handed[2];
        int count = 0;
        const auto done = [&](int rr, int cc) {
            const int k = rr * cols + cc;
            if (waits[size_t(k)].fetch_sub(1) == 1) {
                if (next < 0)
                    next = k;
                else
                    handed[count++] = k;
            }
        };
        if (c + 1 < cols)
            done(r, c + 1);
        if (r + 1 < rows) {
            if (c > 0)
                done(r + 1, c - 1);
            if (c == cols - 1)
                done(r + 1, c);
        }
        if (count > 0) {
            {
                const std::lock_guard<std::mutex> lock(mutex);
                ready.insert(ready.end(), handed, handed + count);
                readyCount.fetch_add(count);
            }
            // One sleeper a block: the others sleep on.
            for (int i = 0; i < count; ++i)
                moved.notify_one();
        }
        return next;
    };
    // A ready block from the others, or -1 once every block is laid or the
    // run stopped.
    const auto take = [&]() -> int {
        for (int spin = 0;; ++spin) {
            if (stop.load() || laidCount.load() == blocks)
                return -1;
            if (readyCount.load() > 0) {
                const std::lock_guard<std::mutex> lock(mutex);
                if (!ready.empty()) {
                    const int k = ready.back();
                    ready.pop_back();
                    readyCount.fetch_sub(1);
                    return k;
                }
            }
            // A block takes about a tenth of a millisecond: a short spin
            // mostly sees the next one ready, where a sleep would add a
            // wake-up to it.
            if (spin < 256) {
                CpuRelax();
                continue;
            }
            std::unique_lock<std::mutex> lock(mutex);
            sleepers.fetch_add(1);
            moved.wait(lock, [&] { return stop.load() || laidCount.load() == blocks || !ready.empty(); });
            sleepers.fetch_sub(1);
            spin = 0;
        }
    };
    // Rows count their progress and look at the cancel flag in row order, as
    // a row-by-row walk does: the last block of a row waits for the row
    // above's last, and releases its dependants only after counting.
    const auto endOfRow = [&](int r) {
        if (ProgressData::IsCanceled(progress)) {
            stop.store(true);
            announce();
            return false;
        }
        if (progress)
            progress->StepBy(std::max(0, std::min(blockH, dstH - r * stepY)));
        return true;
    };

    // At most eight threads: the blocks of a row wait for the row above block
    // by block, and on a busy machine every extra thread is one more that
    // may sleep or be descheduled while a block it would lay is ready (at a
    // load of 20, 1920 x 1080 took 37-70 ms on six threads, 70-105 on
    // sixteen; on a quiet machine eight and sixteen took about the same).
    // The waits above cover every block a block overlaps only while the
    // overlap across is at most the step (half a block or less): a wider
    // one also overlaps the block two to the right in the row above and two
    // to the left in the row below, which the waits do not order, so such
    // blocks are laid on one thread.
    constexpr uint32_t kMostThreads = 8;
    const uint32_t threads =
        overlapX > stepX ? 1u : std::min(kMostThreads, Zorpa::JobsPool::PartSlots(uint32_t(std::min(rows, cols))));
    std::vector<std::unique_ptr<Work>> works(threads);
    {
        const std::lock_guard<std::mutex> lock(mutex);
        ready.push_back(0);
        readyCount.store(1);
    }
    Zorpa::JobsPool::ForEachPart(threads, [&](uint32_t, uint32_t slot) {
        try {
            std::unique_ptr<Work>& work = works[slot];
            if (!work) {
                work = std::make_unique<Work>();
                work->bp.Build(blockW, blockH, L);
                searcher.InitWorkspace(work->ws);
            }
            for (int k = take(); k >= 0;) {
                const int r = k / cols, c = k % cols;
                layBlock(r, c, *work);
                if (c == cols - 1 && !endOfRow(r))
                    return;
                const int next = release(r, c);
                if (laidCount.fetch_add(1) + 1 == blocks)
                    announce();
                k = next >= 0 ? next : take();
            }
        } catch (...) {
            // The blocks that wait for this thread's would wait for ever.
            stop.store(true);
            announce();
            throw;
        }
    });
    return !stop.load();
}

} // namespace Zorpa::Effects
