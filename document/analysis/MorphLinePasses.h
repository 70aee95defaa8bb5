// The twelve line passes of circular dilation and erosion (included by
// MorphOps.h).
//
// Every pass walks a W x H buffer along lines of one fixed step (columns,
// rows) and replaces each sample by op over the 2L + 1 samples of its line
// centred on it; positions before a line's start take its first sample and
// positions after its end its last one (edge replication). The lines of a
// pass take every sample exactly once and a line is gathered whole before any
// of it is written, so source and destination may be the same buffer.
//
// The running extremum (van Herk / Gil-Werman): the padded line is cut into
// blocks of B = 2L + 1 positions; around each block centre c a backward run
// ext[2L - k] = op(ext[2L - k + 1], line[c - k]) and a forward run
// ext[2L + k] = op(ext[2L + k - 1], line[c + k]) are built for k = 1..2L, and
// output k of the block is op(ext[k], ext[2L + k]), which covers the window
// c - 2L + k .. c + k. That is three applications of op per sample whatever L.
//
// Trap: with float NaN samples op is not associative (an unordered comparison
// yields the second operand), so the outputs depend on the order of the runs,
// the block alignment (on the line's first gathered sample) and the order of
// the lines. All of these are fixed below and must stay as they are.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace Zorpa::DataStorage {

// Runs the lines of one pass: sizes the work vectors, opens the progress
// sub-range (closed on every exit) and counts one step per line, testing
// cancel after each.
//
// Without a progress object nothing can interrupt the pass, so the lines are
// run kLanes at a time, one line per lane: the line buffer holds position p
// of lane j at p * kLanes + j and every run applies op lane-wise, which the
// compiler turns into vector instructions. Each lane goes through exactly the
// steps of a line run alone (same padding, block alignment on its own first
// sample, same order of op), so the results are identical bit for bit, NaN
// and signed zeros included; only lines of different lengths share blocks,
// and a lane's outputs never read past its own padding. With a progress
// object the lines run one by one so that a cancel stops right after the line
// during which it was raised.
template <class T, T& (*op)(T&, T&), int N>
class vHGW_Circle_apply<T, op, N>::LineRunner
{
public:
    static constexpr int kLanes = 32;

    // m: the longest line the pass can meet; lines: the pass's line count.
    LineRunner(vHGW_Circle_apply& self, const T* src, T* dst, int L, int m, int lines, ProgressData* progress)
        : m_src(src), m_dst(dst), m_L(L), m_progress(progress), m_lanes(progress ? 1 : kLanes),
          m_line((Size(self, L, m, m_lanes), self.lineBuffer.data())), m_ext(self.extremaBuffer.data()),
          m_range(progress)
    {
        if (m_progress)
            m_progress->SetTotal(lines);
    }
    ~LineRunner() { Flush(); }
    LineRunner(const LineRunner&) = delete;
    LineRunner& operator=(const LineRunner&) = delete;

    // One line of n samples src[start + i * step]. false: cancelled, stop.
    bool Line(std::ptrdiff_t start, std::ptrdiff_t step, int n)
    {
        if (!m_progress) {
            if (n > 0) {
                m_step = step;
                m_starts[m_pending] = start;
                m_lengths[m_pending] = n;
                if (++m_pending == kLanes)
                    Flush();
            }
            return true;
        }
        if (n > 0)
            Run<1>(&start, &n, step, 1);
        if (m_progress->IsCanceled())
            return false;
        m_progress->Step();
        return true;
    }

private:
    static void Size(vHGW_Circle_apply& self, int L, int m, int lanes)
    {
        const size_t B = size_t(2 * L + 1);
        self.lineBuffer.resize((size_t(4) * L + 2 + size_t(m) - size_t(m) % B) * size_t(lanes));
        self.extremaBuffer.resize((size_t(4) * L + 3) * size_t(lanes));
    }

    void Flush()
    {
        if (m_pending == 0)
            return;
        // Lines taken in descending start order (most passes walk a row or
        // column backwards) are put in ascending order, so that neighbouring
        // lines sit in neighbouring lanes and are gathered as one block.
        if (m_pending > 1 && m_starts[0] > m_starts[m_pending - 1]) {
            std::reverse(m_starts, m_starts + m_pending);
            std::reverse(m_lengths, m_lengths + m_pending);
        }
        // Unused lanes run on stale samples and write nothing.
        for (int j = m_pending; j < kLanes; ++j)
            m_lengths[j] = 0;
        Run<kLanes>(m_starts, m_lengths, m_step, m_pending);
        m_pending = 0;
    }

    // Lanes 0..active-1 hold lines (starts[j], lengths[j] > 0).
    template <int K>
    void Run(const std::ptrdiff_t* starts, const int* lengths, std::ptrdiff_t step, int active)
    {
        if (m_L == 0) {
            // Blocks of one sample: op(x, x) is x, so the lines are copied.
            if (m_src != m_dst)
                for (int j = 0; j < active; ++j)
                    for (int i = 0; i < lengths[j]; ++i)
                        m_dst[starts[j] + i * step] = m_src[starts[j] + i * step];
            return;
        }
        const LineShape shape = Gather<K>(starts, lengths, step, active);
        Pass<K>(shape.longest);
        Scatter<K>(starts, lengths, step, active, shape);
    }

    // How the lanes' lines lie: their longest and shortest length, the
    // positions read as one run of K samples (block), and whether they are
    // whole rows moved through a small square.
    struct LineShape
    {
        int longest, shortest, block;
        bool rows;
    };

    // The lanes' lines into the line buffer (lane j at positions L.. of
    // column j), each padded by L copies of its ends.
    template <int K>
    LineShape Gather(const std::ptrdiff_t* starts, const int* lengths, std::ptrdiff_t step, int active)
    {
        const int L = m_L;
        T* __restrict line = m_line;
        int longest = 0, shortest = lengths[0];
        bool adjacent = active == K;
        for (int j = 0; j < active; ++j) {
            longest = std::max(longest, lengths[j]);
            shortest = std::min(shortest, lengths[j]);
            adjacent = adjacent && starts[j] == starts[0] + j;
        }
        // Where every lane's line starts next to the previous one, position i
        // of all lanes is one run of K samples in the source (up to the
        // shortest line).
        const int block = adjacent ? shortest : 0;
        for (int i = 0; i < block; ++i)
            std::memcpy(line + std::ptrdiff_t(L + i) * K, m_src + starts[0] + i * step, sizeof(T) * K);
        // Whole rows in every lane: move them through a small square so that
        // the source is read row by row instead of one sample from each of K
        // rows at a time.
        const bool rows = !adjacent && step == 1 && active == K && shortest == longest;
        if (rows) {
            T square[K][K];
            for (int i0 = 0; i0 < longest; i0 += K) {
                const int span = std::min(K, longest - i0);
                for (int j = 0; j < K; ++j)
                    std::memcpy(square[j], m_src + starts[j] + i0, sizeof(T) * size_t(span));
                for (int i = 0; i < span; ++i) {
                    T* l = line + std::ptrdiff_t(L + i0 + i) * K;
                    for (int j = 0; j < K; ++j)
                        l[j] = square[j][i];
                }
            }
        }
        for (int i = rows ? shortest : block; i < shortest; ++i) {
            T* l = line + std::ptrdiff_t(L + i) * K;
            const std::ptrdiff_t at = i * step;
            for (int j = 0; j < active; ++j)
                l[j] = m_src[starts[j] + at];
        }
        for (int i = std::max(block, shortest); i < longest; ++i) {
            T* l = line + std::ptrdiff_t(L + i) * K;
            const std::ptrdiff_t at = i * step;
            for (int j = 0; j < active; ++j)
                if (i < lengths[j])
                    l[j] = m_src[starts[j] + at];
        }
        for (int j = 0; j < active; ++j) {
            const int n = lengths[j];
            T* l = line + j;
            const T first = l[std::ptrdiff_t(L) * K], last = l[std::ptrdiff_t(L + n - 1) * K];
            for (int i = 0; i < L; ++i) {
                l[std::ptrdiff_t(i) * K] = first;
                l[std::ptrdiff_t(L + n + i) * K] = last;
            }
        }

        return LineShape{longest, shortest, block, rows};
    }

    // The van Herk / Gil-Werman pass over the line buffer: each output the
    // op of a block's backward and forward runs.
    template <int K>
    void Pass(int longest)
    {
        const int L = m_L;
        T* __restrict line = m_line;
        T* __restrict ext = m_ext;
        const int B = 2 * L + 1;
        const int twoL = 2 * L;
        // Block j0 reads line-buffer positions j0 .. j0 + 4L; once its runs
        // are built, positions j0 .. j0 + B - 1 are not read again, so its
        // outputs (line positions j0 .. j0 + B - 1) are kept there until the
        // lines are scattered. A block that would write no output (line
        // length a multiple of B) is left out: its runs reach no output.
        for (int j0 = 0; j0 < longest; j0 += B) {
            T* c = line + std::ptrdiff_t(twoL + j0) * K;
            T* e = ext + std::ptrdiff_t(twoL) * K;
            std::memcpy(e, c, sizeof(T) * K);
            for (int k = 1; k <= twoL; ++k) {
                T* back = ext + std::ptrdiff_t(twoL - k) * K;
                T* fwd = ext + std::ptrdiff_t(twoL + k) * K;
                const T* back1 = back + K;
                const T* fwd1 = fwd - K;
                T* cb = c - std::ptrdiff_t(k) * K;
                T* cf = c + std::ptrdiff_t(k) * K;
#pragma GCC ivdep
                for (int l = 0; l < K; ++l) {
                    T a = back1[l], b = cb[l], x = fwd1[l], y = cf[l];
                    back[l] = op(a, b);
                    fwd[l] = op(x, y);
                }
            }
            const int count = std::min(B, longest - j0);
            for (int k = 0; k < count; ++k) {
                T* out = line + std::ptrdiff_t(j0 + k) * K;
                T* eb = ext + std::ptrdiff_t(k) * K;
                T* ef = ext + std::ptrdiff_t(twoL + k) * K;
#pragma GCC ivdep
                for (int l = 0; l < K; ++l) {
                    T a = eb[l], b = ef[l];
                    out[l] = op(a, b);
                }
            }
        }
    }

    // The outputs back into the lanes' lines, the way Gather read them.
    template <int K>
    void Scatter(const std::ptrdiff_t* starts, const int* lengths, std::ptrdiff_t step, int active,
                 const LineShape& shape)
    {
        const T* __restrict line = m_line;
        const int longest = shape.longest, shortest = shape.shortest, block = shape.block;
        const bool rows = shape.rows;
        for (int i = 0; i < block; ++i)
            std::memcpy(m_dst + starts[0] + i * step, line + std::ptrdiff_t(i) * K, sizeof(T) * K);
        if (rows) {
            T square[K][K];
            for (int i0 = 0; i0 < longest; i0 += K) {
                const int span = std::min(K, longest - i0);
                for (int i = 0; i < span; ++i) {
                    const T* l = line + std::ptrdiff_t(i0 + i) * K;
                    for (int j = 0; j < K; ++j)
                        square[j][i] = l[j];
                }
                for (int j = 0; j < K; ++j)
                    std::memcpy(m_dst + starts[j] + i0, square[j], sizeof(T) * size_t(span));
            }
        }
        for (int i = rows ? shortest : block; i < shortest; ++i) {
            const T* l = line + std::ptrdiff_t(i) * K;
            const std::ptrdiff_t at = i * step;
            for (int j = 0; j < active; ++j)
                m_dst[starts[j] + at] = l[j];
        }
        for (int i = std::max(block, shortest); i < longest; ++i) {
            const T* l = line + std::ptrdiff_t(i) * K;
            const std::ptrdiff_t at = i * step;
            for (int j = 0; j < active; ++j)
                if (i < lengths[j])
                    m_dst[starts[j] + at] = l[j];
        }
    }

    const T* m_src;
    T* m_dst;
    int m_L;
    ProgressData* m_progress;
    int m_lanes;
    T* m_line;
    T* m_ext;
    ProgressRangeGuard m_range;
    std::ptrdiff_t m_step = 0;
    int m_pending = 0;
    std::ptrdiff_t m_starts[kLanes];
    int m_lengths[kLanes];
};

// Index of sample (x, y) of a buffer of width w.
#define ZORPA_MORPH_AT(x, y) (std::ptrdiff_t(y) * w + (x))

template <class T, T& (*op)(T&, T&), int N>
void vHGW_Circle_apply<T, op, N>::linePass_1_0(int w, int h, const T* src, int L, T* dst, ProgressData* progress)
{
    LineRunner run(*this, src, dst, L, w, h, progress);
    for (int y = 0; y < h; ++y)
        if (!run.Line(ZORPA_MORPH_AT(0, y), 1, w))
            return;
}

template <class T, T& (*op)(T&, T&), int N>
void vHGW_Circle_apply<T, op, N>::linePass_0_1(int w, int h, const T* src, int L, T* dst, ProgressData* progress)
{
    LineRunner run(*this, src, dst, L, h, w, progress);
    for (int x = 0; x < w; ++x)
        if (!run.Line(ZORPA_MORPH_AT(x, 0), w, h))
            return;
}

template <class T, T& (*op)(T&, T&), int N>
void vHGW_Circle_apply<T, op, N>::linePass_1_1(int w, int h, const T* src, int L, T* dst, ProgressData* progress)
{
    LineRunner run(*this, src, dst, L, std::min(w, h), w + h - 1, progress);
    const std::ptrdiff_t step = std::ptrdiff_t(w) + 1;
    for (int x = w - 1; x >= 0; --x)
        if (!run.Line(ZORPA_MORPH_AT(x, 0), step, std::min(w - x, h)))
            return;
    for (int y = h - 1; y >= 1; --y)
        if (!run.Line(ZORPA_MORPH_AT(0, y), step, std::min(h - y, w)))
            return;
}

template <class T, T& (*op)(T&, T&), int N>
void vHGW_Circle_apply<T, op, N>::linePass_m1_1(int w, int h, const T* src, int L, T* dst, ProgressData* progress)
{
    LineRunner run(*this, src, dst, L, std::min(w, h), w + h - 1, progress);
    const std::ptrdiff_t step = std::ptrdiff_t(w) - 1;
    for (int x = 0; x < w; ++x)
        if (!run.Line(ZORPA_MORPH_AT(x, 0), step, std::min(x + 1, h)))
            return;
    for (int y = h - 1; y >= 1; --y)
        if (!run.Line(ZORPA_MORPH_AT(w - 1, y), step, std::min(h - y, w)))
            return;
}

// Slopes of one in two: a step moves two columns (or rows), so the lines that
// start on the side come in two phases p = 0, 1. A phase whose start column
// (row) lies outside a buffer one sample wide (high) gives empty lines; they
// still count as lines.
template <class T, T& (*op)(T&, T&), int N>
void vHGW_Circle_apply<T, op, N>::linePass_2_1(int w, int h, const T* src, int L, T* dst, ProgressData* progress)
{
    LineRunner run(*this, src, dst, L, std::min(h, (w + 1) / 2), w + 2 * (h - 1), progress);
    const std::ptrdiff_t step = std::ptrdiff_t(w) + 2;
    for (int x = w - 1; x >= 0; --x)
        if (!run.Line(ZORPA_MORPH_AT(x, 0), step, std::min(h, (w - x + 1) / 2)))
            return;
    for (int p = 0; p < 2; ++p)
        for (int y = h - 1; y >= 1; --y)
            if (!run.Line(ZORPA_MORPH_AT(p, y), step, std::min(h - y, (w - p + 1) / 2)))
                return;
}

template <class T, T& (*op)(T&, T&), int N>
void vHGW_Circle_apply<T, op, N>::linePass_1_2(int w, int h, const T* src, int L, T* dst, ProgressData* progress)
{
    LineRunner run(*this, src, dst, L, std::min(w, (h + 1) / 2), h + 2 * (w - 1), progress);
    const std::ptrdiff_t step = 2 * std::ptrdiff_t(w) + 1;
    for (int y = h - 1; y >= 0; --y)
        if (!run.Line(ZORPA_MORPH_AT(0, y), step, std::min(w, (h - y + 1) / 2)))
            return;
    for (int p = 0; p < 2; ++p)
        for (int x = w - 1; x >= 1; --x)
            if (!run.Line(ZORPA_MORPH_AT(x, p), step, std::min(w - x, (h - p + 1) / 2)))
                return;
}

template <class T, T& (*op)(T&, T&), int N>
void vHGW_Circle_apply<T, op, N>::linePass_m2_1(int w, int h, const T* src, int L, T* dst, ProgressData* progress)
{
    LineRunner run(*this, src, dst, L, std::min(h, (w + 1) / 2), w + 2 * (h - 1), progress);
    const std::ptrdiff_t step = 2 - std::ptrdiff_t(w);
    for (int x = w - 1; x >= 0; --x)
        if (!run.Line(ZORPA_MORPH_AT(x, h - 1), step, std::min(h, (w - x + 1) / 2)))
            return;
    for (int p = 0; p < 2; ++p)
        for (int y = 0; y <= h - 2; ++y)
            if (!run.Line(ZORPA_MORPH_AT(p, y), step, std::min(y + 1, (w - p + 1) / 2)))
                return;
}

template <class T, T& (*op)(T&, T&), int N>
void vHGW_Circle_apply<T, op, N>::linePass_m1_2(int w, int h, const T* src, int L, T* dst, ProgressData* progress)
{
    LineRunner run(*this, src, dst, L, std::min(w, (h + 1) / 2), h + 2 * (w - 1), progress);
    const std::ptrdiff_t step = 1 - 2 * std::ptrdiff_t(w);
    for (int y = 0; y < h; ++y)
        if (!run.Line(ZORPA_MORPH_AT(0, y), step, std::min(w, y / 2 + 1)))
            return;
    for (int p = 0; p < 2; ++p)
        for (int x = w - 1; x >= 1; --x)
            if (!run.Line(ZORPA_MORPH_AT(x, h - 1 - p), step, std::min(w - x, (h - p + 1) / 2)))
                return;
}

// Slopes of one in four: four phases, as above.
template <class T, T& (*op)(T&, T&), int N>
void vHGW_Circle_apply<T, op, N>::linePass_4_1(int w, int h, const T* src, int L, T* dst, ProgressData* progress)
{
    LineRunner run(*this, src, dst, L, std::min(h, (w + 3) / 4), w + 4 * (h - 1), progress);
    const std::ptrdiff_t step = std::ptrdiff_t(w) + 4;
    for (int x = w - 1; x >= 0; --x)
        if (!run.Line(ZORPA_MORPH_AT(x, 0), step, std::min(h, (w - x + 3) / 4)))
            return;
    for (int p = 0; p < 4; ++p)
        for (int y = h - 1; y >= 1; --y)
            if (!run.Line(ZORPA_MORPH_AT(p, y), step, std::min(h - y, (w - p + 3) / 4)))
                return;
}

template <class T, T& (*op)(T&, T&), int N>
void vHGW_Circle_apply<T, op, N>::linePass_1_4(int w, int h, const T* src, int L, T* dst, ProgressData* progress)
{
    LineRunner run(*this, src, dst, L, std::min(w, (h + 3) / 4), h + 4 * (w - 1), progress);
    const std::ptrdiff_t step = 4 * std::ptrdiff_t(w) + 1;
    for (int y = h - 1; y >= 0; --y)
        if (!run.Line(ZORPA_MORPH_AT(0, y), step, std::min(w, (h - y + 3) / 4)))
            return;
    for (int p = 0; p < 4; ++p)
        for (int x = w - 1; x >= 1; --x)
            if (!run.Line(ZORPA_MORPH_AT(x, p), step, std::min(w - x, (h - p + 3) / 4)))
                return;
}

template <class T, T& (*op)(T&, T&), int N>
void vHGW_Circle_apply<T, op, N>::linePass_m4_1(int w, int h, const T* src, int L, T* dst, ProgressData* progress)
{
    LineRunner run(*this, src, dst, L, std::min(h, (w + 3) / 4), w + 4 * (h - 1), progress);
    const std::ptrdiff_t step = 4 - std::ptrdiff_t(w);
    for (int x = w - 1; x >= 0; --x)
        if (!run.Line(ZORPA_MORPH_AT(x, h - 1), step, std::min(h, (w - x + 3) / 4)))
            return;
    for (int p = 0; p < 4; ++p)
        for (int y = 0; y <= h - 2; ++y)
            if (!run.Line(ZORPA_MORPH_AT(p, y), step, std::min(y + 1, (w - p + 3) / 4)))
                return;
}

template <class T, T& (*op)(T&, T&), int N>
void vHGW_Circle_apply<T, op, N>::linePass_m1_4(int w, int h, const T* src, int L, T* dst, ProgressData* progress)
{
    LineRunner run(*this, src, dst, L, std::min(w, (h + 3) / 4), h + 4 * (w - 1), progress);
    const std::ptrdiff_t step = 1 - 4 * std::ptrdiff_t(w);
    for (int y = 0; y < h; ++y)
        if (!run.Line(ZORPA_MORPH_AT(0, y), step, std::min(w, y / 4 + 1)))
            return;
    for (int p = 0; p < 4; ++p)
        for (int x = w - 1; x >= 1; --x)
            if (!run.Line(ZORPA_MORPH_AT(x, h - 1 - p), step, std::min(w - x, (h - p + 3) / 4)))
                return;
}

#undef ZORPA_MORPH_AT

} // namespace Zorpa::DataStorage
