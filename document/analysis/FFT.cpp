// Radix-4 row-column FFT: the rows' complex values and the order of the rows
// are first put in bit-reversed order, then radix-4 passes run inside every
// row and across the rows (one butterfly applied to every complex column),
// with a final radix-2 pass when log2 of the length is odd. Twiddles come
// from a cos/sin table of e^(i pi k / nw), k < nw/2, itself stored in
// bit-reversed order so the passes read it sequentially; a table built for a
// size serves every smaller size.
//
// Indexing below counts complex values (a row's value j is at doubles 2j,
// 2j+1); the table index arithmetic counts doubles of that table.
#include "document/analysis/FFT.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Zorpa::Document {

namespace {

bool IsPow2(int v) { return v > 0 && (v & (v - 1)) == 0; }

// Bit-reversal index table for a length l0 and factor f (4 for doubles of
// complex data, 2 for rows). Returns m; l receives the final span.
int BuildReversalTable(int l0, int f, int* ip, int& l)
{
    ip[0] = 0;
    l = l0;
    int m = 1;
    while (f * m < l) {
        l >>= 1;
        for (int j = 0; j < m; ++j)
            ip[m + j] = ip[j] + l;
        m <<= 1;
    }
    return m;
}

int ReversalTableLength(int l0, int f)
{
    int l = l0, m = 1;
    while (f * m < l) {
        l >>= 1;
        m <<= 1;
    }
    return m;
}

inline void SwapComplex(double* a, int i, int k)
{
    std::swap(a[i], a[k]);
    std::swap(a[i + 1], a[k + 1]);
}

// Permutes the n/2 complex values of a with an already built table.
void PermuteComplex(int m, int l, const int* ip, double* a)
{
    if (4 * m > l) {
        for (int k = 1; k < m; ++k)
            for (int j = 0; j < k; ++j)
                SwapComplex(a, 2 * j + ip[k], 2 * k + ip[j]);
    } else {
        // The middle bit maps onto itself: the same pairs once with it clear
        // and once with it set (2m doubles further on).
        const int m2 = 2 * m;
        for (int k = 1; k < m; ++k)
            for (int j = 0; j < k; ++j) {
                SwapComplex(a, 2 * j + ip[k], 2 * k + ip[j]);
                SwapComplex(a, 2 * j + ip[k] + m2, 2 * k + ip[j] + m2);
            }
    }
}

// ---- butterflies on cnt complex values at p0..p3 (stride one complex) ----

template <bool Fwd>
inline void ButterflyA(double* p0, double* p1, double* p2, double* p3, int cnt)
{
    for (int c = 0; c < 2 * cnt; c += 2) {
        const double x0r = p0[c] + p1[c], x0i = p0[c + 1] + p1[c + 1];
        const double x1r = p0[c] - p1[c], x1i = p0[c + 1] - p1[c + 1];
        const double x2r = p2[c] + p3[c], x2i = p2[c + 1] + p3[c + 1];
        const double x3r = p2[c] - p3[c], x3i = p2[c + 1] - p3[c + 1];
        p0[c] = x0r + x2r;
        p0[c + 1] = x0i + x2i;
        p2[c] = x0r - x2r;
        p2[c + 1] = x0i - x2i;
        // x1 - i x3 = (x1r + x3i, x1i - x3r); x1 + i x3 = (x1r - x3i, x1i + x3r)
        if (Fwd) {
            p1[c] = x1r + x3i;
            p1[c + 1] = x1i - x3r;
            p3[c] = x1r - x3i;
            p3[c + 1] = x1i + x3r;
        } else {
            p1[c] = x1r - x3i;
            p1[c + 1] = x1i + x3r;
            p3[c] = x1r + x3i;
            p3[c + 1] = x1i - x3r;
        }
    }
}

// Twiddle e^(i pi / 4) scaled: c = cos(pi / 4).
template <bool Fwd>
inline void ButterflyB(double* p0, double* p1, double* p2, double* p3, int cnt, double cw)
{
    for (int c = 0; c < 2 * cnt; c += 2) {
        const double x0r = p0[c] + p1[c], x0i = p0[c + 1] + p1[c + 1];
        const double x1r = p0[c] - p1[c], x1i = p0[c + 1] - p1[c + 1];
        const double x2r = p2[c] + p3[c], x2i = p2[c + 1] + p3[c + 1];
        const double x3r = p2[c] - p3[c], x3i = p2[c + 1] - p3[c + 1];
        p0[c] = x0r + x2r;
        p0[c + 1] = x0i + x2i;
        const double yr = x0r - x2r, yi = x0i - x2i;
        if (Fwd) {
            // -i y; c (1 - i) u with u = x1 - i x3; c (-1 - i) v with v = x1 + i x3
            p2[c] = yi;
            p2[c + 1] = -yr;
            const double ur = x1r + x3i, ui = x1i - x3r;
            p1[c] = cw * (ur + ui);
            p1[c + 1] = cw * (ui - ur);
            const double vr = x1r - x3i, vi = x1i + x3r;
            p3[c] = cw * (vi - vr);
            p3[c + 1] = -cw * (vr + vi);
        } else {
            // i y; c (1 + i) u with u = x1 + i x3; c (-1 + i) v with v = x1 - i x3
            p2[c] = -yi;
            p2[c + 1] = yr;
            const double ur = x1r - x3i, ui = x1i + x3r;
            p1[c] = cw * (ur - ui);
            p1[c + 1] = cw * (ur + ui);
            const double vr = x1r + x3i, vi = x1i - x3r;
            p3[c] = -cw * (vr + vi);
            p3[c + 1] = cw * (vr - vi);
        }
    }
}

struct Twiddles
{
    double w1r, w1i, w2r, w2i, w3r, w3i;
};

template <bool Fwd>
inline void ButterflyC(double* p0, double* p1, double* p2, double* p3, int cnt, const Twiddles& t)
{
    for (int c = 0; c < 2 * cnt; c += 2) {
        const double x0r = p0[c] + p1[c], x0i = p0[c + 1] + p1[c + 1];
        const double x1r = p0[c] - p1[c], x1i = p0[c + 1] - p1[c + 1];
        const double x2r = p2[c] + p3[c], x2i = p2[c + 1] + p3[c + 1];
        const double x3r = p2[c] - p3[c], x3i = p2[c + 1] - p3[c + 1];
        p0[c] = x0r + x2r;
        p0[c + 1] = x0i + x2i;
        const double yr = x0r - x2r, yi = x0i - x2i;
        if (Fwd) {
            // conj(w) y = (wr yr + wi yi, wr yi - wi yr)
            p2[c] = t.w2r * yr + t.w2i * yi;
            p2[c + 1] = t.w2r * yi - t.w2i * yr;
            const double ur = x1r + x3i, ui = x1i - x3r;
            p1[c] = t.w1r * ur + t.w1i * ui;
            p1[c + 1] = t.w1r * ui - t.w1i * ur;
            const double vr = x1r - x3i, vi = x1i + x3r;
            p3[c] = t.w3r * vr + t.w3i * vi;
            p3[c + 1] = t.w3r * vi - t.w3i * vr;
        } else {
            // w y = (wr yr - wi yi, wr yi + wi yr)
            p2[c] = t.w2r * yr - t.w2i * yi;
            p2[c + 1] = t.w2r * yi + t.w2i * yr;
            const double ur = x1r - x3i, ui = x1i + x3r;
            p1[c] = t.w1r * ur - t.w1i * ui;
            p1[c + 1] = t.w1r * ui + t.w1i * ur;
            const double vr = x1r + x3i, vi = x1i - x3r;
            p3[c] = t.w3r * vr - t.w3i * vi;
            p3[c + 1] = t.w3r * vi + t.w3i * vr;
        }
    }
}

// All radix-4 passes (and the closing radix-2 one) over n complex values,
// value i reached through at(i); cnt complex values are transformed side by
// side (one for the passes inside a row, every column for the passes across
// rows).
template <bool Fwd, class At>
void RadixPasses(int n, int cnt, const double* w, At at)
{
    int l = 1;
    while (2 * l < n) {
        const int m = 4 * l;
        for (int j = 0; j < l; ++j)
            ButterflyA<Fwd>(at(j), at(j + l), at(j + 2 * l), at(j + 3 * l), cnt);
        if (m < n) {
            const double cw = w[2];
            for (int j = m; j < m + l; ++j)
                ButterflyB<Fwd>(at(j), at(j + l), at(j + 2 * l), at(j + 3 * l), cnt, cw);
            int k1 = 2, ks = 1;
            for (int k = 2 * m; k <= n - m; k += m, ++k1, ks = -ks) {
                Twiddles t;
                t.w1r = w[2 * k1];
                t.w1i = w[2 * k1 + 1];
                t.w2r = ks * w[k1];
                t.w2i = w[k1 + ks];
                t.w3r = t.w1r - 2 * t.w2i * t.w1i;
                t.w3i = 2 * t.w2i * t.w1r - t.w1i;
                for (int j = k; j < k + l; ++j)
                    ButterflyC<Fwd>(at(j), at(j + l), at(j + 2 * l), at(j + 3 * l), cnt, t);
            }
        }
        l = m;
    }
    if (l < n) {
        for (int j = 0; j < l; ++j) {
            double* p = at(j);
            double* q = at(j + l);
            for (int c = 0; c < 2 * cnt; c += 2) {
                const double xr = p[c] - q[c], xi = p[c + 1] - q[c + 1];
                p[c] += q[c];
                p[c + 1] += q[c + 1];
                q[c] = xr;
                q[c + 1] = xi;
            }
        }
    }
}

template <bool Fwd>
void PassesInRows(int n1, int n, double** a, const double* w)
{
    for (int r = 0; r < n1; ++r) {
        double* row = a[r];
        RadixPasses<Fwd>(n / 2, 1, w, [row](int i) { return row + 2 * i; });
    }
}

template <bool Fwd>
void PassesAcrossRows(int n, int n2, double** a, const double* w)
{
    RadixPasses<Fwd>(n, n2 / 2, w, [a](int i) { return a[i]; });
}

} // namespace

void makewt(int nw, int* ip, double* w)
{
    ip[0] = nw;
    ip[1] = 1;
    if (nw <= 2)
        return;
    const int nwh = nw >> 1;
    const double delta = std::atan(1.0) / nwh;
    w[0] = 1.0;
    w[1] = 0.0;
    w[nwh] = w[nwh + 1] = std::cos(delta * nwh);
    for (int j = 2; j <= nwh - 2; j += 2) {
        const double x = std::cos(delta * j), y = std::sin(delta * j);
        w[j] = x;
        w[j + 1] = y;
        w[nw - j] = y;
        w[nw - j + 1] = x;
    }
    bitrv2(nw, ip + 2, w);
}

void bitrv2(int n, int* ip, double* a)
{
    int l = 0;
    const int m = BuildReversalTable(n, 4, ip, l);
    PermuteComplex(m, l, ip, a);
}

void bitrv2col(int n1, int n, int* ip, double** a)
{
    int l = 0;
    const int m = BuildReversalTable(n, 4, ip, l);
    for (int r = 0; r < n1; ++r)
        PermuteComplex(m, l, ip, a[r]);
}

void bitrv2row(int n, int n2, int* ip, double** a)
{
    int l = 0;
    const int m = BuildReversalTable(n, 2, ip, l);
    // Exchanging whole rows is exchanging the row pointers' contents; the
    // rows need not be contiguous, so the values are swapped, not pointers.
    auto swapRows = [a, n2](int i, int k) { std::swap_ranges(a[i], a[i] + n2, a[k]); };
    if (2 * m > l) {
        for (int k = 1; k < m; ++k)
            for (int j = 0; j < k; ++j)
                swapRows(j + ip[k], k + ip[j]);
    } else {
        for (int k = 1; k < m; ++k)
            for (int j = 0; j < k; ++j) {
                swapRows(j + ip[k], k + ip[j]);
                swapRows(j + ip[k] + m, k + ip[j] + m);
            }
    }
}

void cftfcol(int n1, int n, double** a, const double* w) { PassesInRows<true>(n1, n, a, w); }
void cftbcol(int n1, int n, double** a, const double* w) { PassesInRows<false>(n1, n, a, w); }
void cftfrow(int n, int n2, double** a, const double* w) { PassesAcrossRows<true>(n, n2, a, w); }
void cftbrow(int n, int n2, double** a, const double* w) { PassesAcrossRows<false>(n, n2, a, w); }

bool cdft2dWorkSizes(int n1, int n2, int* ipLength, int* wLength)
{
    if (!IsPow2(n1) || n2 < 2 || !IsPow2(n2 / 2) || (n2 & 1))
        return false;
    const int n = std::max(2 * n1, n2);
    const int nw = n / 4;
    int m = 1;
    if (nw > 2)
        m = std::max(m, ReversalTableLength(nw, 4));
    if (n2 > 4)
        m = std::max(m, ReversalTableLength(n2, 4));
    if (n1 > 2)
        m = std::max(m, ReversalTableLength(n1, 2));
    if (ipLength)
        *ipLength = 2 + m;
    if (wLength)
        *wLength = std::max(nw, 2);
    return true;
}

bool cdft2d(int n1, int n2, int isgn, double** a, int* ip, double* w)
{
    // Sizes that are not powers of two would send the index tables and the
    // passes outside the rows: refuse them rather than guess.
    if (!a || !ip || !w || !cdft2dWorkSizes(n1, n2, nullptr, nullptr))
        return false;
    for (int r = 0; r < n1; ++r)
        if (!a[r])
            return false;
    const int n = std::max(2 * n1, n2);
    if (n > 4 * ip[0])
        makewt(n / 4, ip, w);
    if (n2 > 4)
        bitrv2col(n1, n2, ip + 2, a);
    if (n1 > 2)
        bitrv2row(n1, n2, ip + 2, a);
    if (isgn < 0) {
        cftfcol(n1, n2, a, w);
        cftfrow(n1, n2, a, w);
    } else {
        cftbcol(n1, n2, a, w);
        cftbrow(n1, n2, a, w);
    }
    return true;
}

} // namespace Zorpa::Document
