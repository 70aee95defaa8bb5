// Disk decompositions of circular dilation and erosion (included by
// MorphOps.h).
//
// The disk of radius r is replaced by the convex lattice polygon that is the
// sum of centred segments in 4, 6, 8 or 12 directions (8, 12, 16 or 24
// sides); the segment half-lengths come from CircleDecompositionFor. Each
// segment is one line pass, and op over a sum of segments is the passes run
// one after another.
//
// The megatile is first copied into paddedBuffer with e copies of its edge
// samples on every side; the passes run in place there, and the centre is
// copied back. e is the polygon's full reach along the axes, so every
// position any pass combines for a centre sample lies inside the padded
// buffer and the result is exactly op over the polygon of the edge-replicated
// input. Trap: padding only by the sum of the segments' half-extents (which
// is smaller) lets the sloped passes fall back on their line-end copies near
// the buffer's edge, and a line's end sample is not the sample that edge
// replication puts there: a few samples next to the channel edge then differ.
#pragma once

namespace Zorpa::DataStorage {

template <class T, T& (*op)(T&, T&), int N>
bool vHGW_Circle_apply<T, op, N>::needsProcessing(const Rect& read, const Rect& write)
{
    (void)write;
    // A uniform neighbourhood dilates and erodes to itself.
    return !this->source.isUniformRect(read, nullptr);
}

template <class T, T& (*op)(T&, T&), int N>
bool vHGW_Circle_apply<T, op, N>::processMegatile(const int size[2], T* samples, ProgressData* progress)
{
    const CircleDecomposition d = CircleDecompositionFor(radius);
    const int w = size[0], h = size[1];
    switch (d.kind) {
    case 8: circle8(w, h, samples, d.A, d.B, 1, samples, progress); break;
    case 12: circle12(w, h, samples, d.A, d.C, 1, samples, progress); break;
    case 16: circle16(w, h, samples, d.A, d.B, d.C, 1, samples, progress); break;
    case 24: circle24(w, h, samples, d.A, d.B, d.C, d.D, 1, samples, progress); break;
    default: return false;
    }
    return !ProgressData::IsCanceled(progress);
}

template <class T, T& (*op)(T&, T&), int N>
void vHGW_Circle_apply<T, op, N>::decompose(int w, int h, const T* src, int e, const PassStep* passes, int count,
                                            int interleave, T* dst, ProgressData* progress)
{
    if (w <= 0 || h <= 0 || interleave <= 0)
        return;
    const int pw = w + 2 * e, ph = h + 2 * e;
    paddedBuffer.resize(size_t(pw) * size_t(ph));
    ProgressRangeGuard range(progress);
    const double weight = 1.0 / (double(count) * interleave);
    T* pad = paddedBuffer.data();
    for (int comp = 0; comp < interleave; ++comp) {
        // Fill: the input surrounded by e copies of its edge samples.
        for (int j = 0; j < ph; ++j) {
            const int sy = std::clamp(j - e, 0, h - 1);
            const T* row = src + std::ptrdiff_t(sy) * w * interleave + comp;
            T* out = pad + std::ptrdiff_t(j) * pw;
            std::fill(out, out + e, row[0]);
            if (interleave == 1)
                std::copy(row, row + w, out + e);
            else
                for (int x = 0; x < w; ++x)
                    out[e + x] = row[std::ptrdiff_t(x) * interleave];
            std::fill(out + e + w, out + pw, row[std::ptrdiff_t(w - 1) * interleave]);
        }
        for (int i = 0; i < count; ++i) {
            if (progress) {
                if (progress->IsCanceled())
                    return;
                progress->BeginStage(weight);
            }
            (this->*passes[i].pass)(pw, ph, pad, passes[i].length, pad, progress);
        }
        if (ProgressData::IsCanceled(progress))
            return;
        for (int y = 0; y < h; ++y) {
            const T* in = pad + std::ptrdiff_t(y + e) * pw + e;
            T* row = dst + std::ptrdiff_t(y) * w * interleave + comp;
            if (interleave == 1)
                std::copy(in, in + w, row);
            else
                for (int x = 0; x < w; ++x)
                    row[std::ptrdiff_t(x) * interleave] = in[x];
        }
        if (ProgressData::IsCanceled(progress))
            return;
    }
}

template <class T, T& (*op)(T&, T&), int N>
void vHGW_Circle_apply<T, op, N>::circle8(int w, int h, const T* src, int A, int B, int interleave, T* dst,
                                          ProgressData* progress)
{
    const PassStep passes[] = {
        {&vHGW_Circle_apply::linePass_1_0, A},
        {&vHGW_Circle_apply::linePass_0_1, A},
        {&vHGW_Circle_apply::linePass_1_1, B},
        {&vHGW_Circle_apply::linePass_m1_1, B},
    };
    decompose(w, h, src, A + 2 * B, passes, 4, interleave, dst, progress);
}

template <class T, T& (*op)(T&, T&), int N>
void vHGW_Circle_apply<T, op, N>::circle12(int w, int h, const T* src, int A, int C, int interleave, T* dst,
                                           ProgressData* progress)
{
    const PassStep passes[] = {
        {&vHGW_Circle_apply::linePass_2_1, C},  {&vHGW_Circle_apply::linePass_1_2, C},
        {&vHGW_Circle_apply::linePass_m2_1, C}, {&vHGW_Circle_apply::linePass_m1_2, C},
        {&vHGW_Circle_apply::linePass_0_1, A},  {&vHGW_Circle_apply::linePass_1_0, A},
    };
    decompose(w, h, src, A + 6 * C, passes, 6, interleave, dst, progress);
}

template <class T, T& (*op)(T&, T&), int N>
void vHGW_Circle_apply<T, op, N>::circle16(int w, int h, const T* src, int A, int B, int C, int interleave, T* dst,
                                           ProgressData* progress)
{
    const PassStep passes[] = {
        {&vHGW_Circle_apply::linePass_2_1, C},  {&vHGW_Circle_apply::linePass_1_1, B},
        {&vHGW_Circle_apply::linePass_1_2, C},  {&vHGW_Circle_apply::linePass_m2_1, C},
        {&vHGW_Circle_apply::linePass_m1_1, B}, {&vHGW_Circle_apply::linePass_m1_2, C},
        {&vHGW_Circle_apply::linePass_0_1, A},  {&vHGW_Circle_apply::linePass_1_0, A},
    };
    decompose(w, h, src, A + 2 * B + 6 * C, passes, 8, interleave, dst, progress);
}

template <class T, T& (*op)(T&, T&), int N>
void vHGW_Circle_apply<T, op, N>::circle24(int w, int h, const T* src, int A, int B, int C, int D, int interleave,
                                           T* dst, ProgressData* progress)
{
    const PassStep passes[] = {
        {&vHGW_Circle_apply::linePass_2_1, C},  {&vHGW_Circle_apply::linePass_4_1, D},
        {&vHGW_Circle_apply::linePass_1_1, B},  {&vHGW_Circle_apply::linePass_1_2, C},
        {&vHGW_Circle_apply::linePass_1_4, D},  {&vHGW_Circle_apply::linePass_m2_1, C},
        {&vHGW_Circle_apply::linePass_m4_1, D}, {&vHGW_Circle_apply::linePass_m1_1, B},
        {&vHGW_Circle_apply::linePass_m1_2, C}, {&vHGW_Circle_apply::linePass_m1_4, D},
        {&vHGW_Circle_apply::linePass_0_1, A},  {&vHGW_Circle_apply::linePass_1_0, A},
    };
    decompose(w, h, src, A + 2 * B + 6 * C + 10 * D, passes, 12, interleave, dst, progress);
}

} // namespace Zorpa::DataStorage
