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

namespace Zorpa::DataStorage {

// Runs the lines of one pass: sizes the work vectors, opens the progress
// sub-range (closed on every exit) and counts one step per line, testing
// cancel after each.
template <class T, T& (*op)(T&, T&), int N>
class vHGW_Circle_apply<T, op, N>::LineRunner
{
public:
    // m: the longest line the pass can meet; lines: the pass's line count.
    LineRunner(vHGW_Circle_apply& self, const T* src, T* dst, int L, int m, int lines, ProgressData* progress)
        : m_src(src), m_dst(dst), m_L(L), m_progress(progress),
          m_line((Size(self, L, m), self.lineBuffer.data())), m_ext(self.extremaBuffer.data()), m_range(progress)
    {
        if (m_progress)
            m_progress->SetTotal(lines);
    }

    // One line of n samples src[start + i * step]. false: cancelled, stop.
    bool Line(std::ptrdiff_t start, std::ptrdiff_t step, int n)
    {
        if (n > 0)
            Run(start, step, n);
        if (m_progress) {
            if (m_progress->IsCanceled())
                return false;
            m_progress->Step();
        }
        return true;
    }

private:
    static void Size(vHGW_Circle_apply& self, int L, int m)
    {
        const size_t B = size_t(2 * L + 1);
        self.lineBuffer.resize(size_t(4) * L + 2 + size_t(m) - size_t(m) % B);
        self.extremaBuffer.resize(size_t(4) * L + 3);
    }

    void Run(std::ptrdiff_t start, std::ptrdiff_t step, int n)
    {
        const int L = m_L;
        const T* s = m_src + start;
        T* d = m_dst + start;
        if (L == 0) {
            // Blocks of one sample: op(x, x) is x, so the line is copied.
            if (s != d)
                for (int i = 0; i < n; ++i)
                    d[i * step] = s[i * step];
            return;
        }
        T* line = m_line;
        T* ext = m_ext;
        for (int i = 0; i < n; ++i)
            line[L + i] = s[i * step];
        std::fill(line, line + L, line[L]);
        std::fill(line + L + n, line + 2 * L + n, line[L + n - 1]);

        const int B = 2 * L + 1;
        const int twoL = 2 * L;
        // The last block of a line whose length is a multiple of B writes
        // nothing; its runs would change no output, so it is left out.
        for (int j0 = 0; j0 < n; j0 += B) {
            T* c = line + twoL + j0;
            ext[twoL] = c[0];
            for (int k = 1; k <= twoL; ++k) {
                ext[twoL - k] = op(ext[twoL - k + 1], c[-k]);
                ext[twoL + k] = op(ext[twoL + k - 1], c[k]);
            }
            const int count = std::min(B, n - j0);
            T* out = d + std::ptrdiff_t(j0) * step;
            for (int k = 0; k < count; ++k)
                out[k * step] = op(ext[k], ext[twoL + k]);
        }
    }

    const T* m_src;
    T* m_dst;
    int m_L;
    ProgressData* m_progress;
    T* m_line;
    T* m_ext;
    ProgressRangeGuard m_range;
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
