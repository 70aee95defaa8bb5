// The operation objects of circular dilation and erosion.
//
// A dilation or erosion by a disk runs through one vHGW_Circle_apply object
// built on the caller's stack. Its base, MegatileProcessing, cuts the region
// into megatiles of about 1024 x 1024 pixels, reads each with a margin into
// one buffer, lets the derived object compute it in place and writes the
// result back (process, in MorphDriver.h). The derived object replaces the
// disk by a lattice polygon that is a sum of centred line segments and runs
// one running-extremum pass per segment (van Herk / Gil-Werman): the
// decompositions are in MorphDecomposition.h, the passes in
// MorphLinePasses.h.
//
// This header is internal to the morphology: the public entry points are
// DilateCircle and ErodeCircle in MorphCircle.h. The objects are reachable
// here so that the passes and the decompositions can be checked one by one.
#pragma once

#include "datastorage/DataChannel.h"
#include "datastorage/Progress.h"
#include "datastorage/Rect.h"
#include "datastorage/RectList.h"

#include <cstdint>
#include <vector>

namespace Zorpa::DataStorage {

// The comparisons of dilation and erosion. Each returns one of its operands:
// fmax gives a when a >= b, fmin gives a when a <= b, otherwise b. Ties keep
// the first operand (so -0.0 carried so far beats a later +0.0), and for float
// an unordered comparison (a NaN on either side) is false, so b is returned.
// The passes rely on exactly this: a is the value carried so far, b the one
// newly met.
template <class T>
inline T& fmax(T& a, T& b) noexcept
{
    return a >= b ? a : b;
}
template <class T>
inline T& fmin(T& a, T& b) noexcept
{
    return a <= b ? a : b;
}

// The polygon that stands for a disk: its number of sides (8, 12, 16 or 24)
// and the half-lengths of its segments along the axes (A), the diagonals (B),
// the slopes of one in two (C) and one in four (D).
struct CircleDecomposition
{
    int kind = 0;
    int A = 0, B = 0, C = 0, D = 0;

    // How far the polygon reaches from its centre along the axes.
    int Reach() const noexcept { return A + 2 * B + 6 * C + 10 * D; }
};

// Radii 0..250 come from a fixed table (entry 0 is kind 0, never used); above
// that a 24-sided polygon is computed. Negative radii give kind 0.
CircleDecomposition CircleDecompositionFor(int radius);

// Largest radius DilateCircle and ErodeCircle accept; a larger radius is
// refused without touching the destination. A megatile is read with the
// radius around it and padded by the radius again, so its buffer holds about
// (1535 + 4r)^2 samples: some 320 million (1.3 GB of float) at this limit,
// well inside 32-bit sample counts, which fail from r = 11200 on.
constexpr int kMaxCircleRadius = 4096;

// How an extent of a region's bounds is cut into megatiles: count parts of
// size (the last one may be shorter).
struct MegatileSplit
{
    int count;
    int size;
};
constexpr MegatileSplit SplitIntoMegatiles(int extent, int nominal = 1024) noexcept
{
    const long long e = extent, parts = (e + nominal / 2) / nominal;
    const long long n = parts > 1 ? parts : 1;
    return MegatileSplit{int(n), int((e + n - 1) / n)};
}

// Abstract megatile processor over channels of sample type T.
template <class T, int N>
class MegatileProcessing
{
public:
    using Rect = Zorpa::Detail::RectT<int>;

    MegatileProcessing(DataChannel* dst, const DataChannel& src, int margin_)
        : destination(dst), source(src), margin(margin_)
    {}
    virtual ~MegatileProcessing() = default;
    MegatileProcessing(const MegatileProcessing&) = delete;
    MegatileProcessing& operator=(const MegatileProcessing&) = delete;

    // Whether a megatile must be computed; when not, its write rectangle is
    // copied from the source snapshot.
    virtual bool needsProcessing(const Rect& read, const Rect& write)
    {
        (void)read;
        (void)write;
        return true;
    }
    // Computes one megatile in place: size[0] x size[1] samples, row-major.
    // false stops the driver (cancel or failure).
    virtual bool processMegatile(const int size[2], T* samples, ProgressData* progress) = 0;

    // Runs the whole region megatile by megatile. true when every megatile
    // was handled, false after a cancel or a failed megatile.
    bool process(const RectList& region, ProgressData* progress);

    DataChannel* destination;
    // Tile-sharing copy taken at construction: every megatile is computed
    // from the samples the source had then, even while the destination (which
    // may be the source channel itself) is being written.
    DataChannel source;
    int32_t margin;
};

template <class T, T& (*op)(T&, T&), int N>
class vHGW_Circle_apply : public MegatileProcessing<T, N>
{
public:
    using Base = MegatileProcessing<T, N>;
    using Rect = typename Base::Rect;
    // One line pass: (width, height, source, half-length, destination, progress).
    using Pass = void (vHGW_Circle_apply::*)(int, int, const T*, int, T*, ProgressData*);

    // The margin is how far the polygon of this radius reaches, at least the
    // radius: a few table radii reach one pixel farther, and reading that
    // pixel too keeps the megatile seams invisible.
    vHGW_Circle_apply(DataChannel* dst, const DataChannel& src, int radius_)
        : Base(dst, src, MarginFor(radius_)), radius(radius_)
    {}

    static int MarginFor(int r)
    {
        const int reach = CircleDecompositionFor(r).Reach();
        return reach > r ? reach : r;
    }

    bool needsProcessing(const Rect& read, const Rect& write) override;
    bool processMegatile(const int size[2], T* samples, ProgressData* progress) override;

    // Decompositions (interleave: samples per pixel of source and destination).
    void circle8(int w, int h, const T* src, int A, int B, int interleave, T* dst, ProgressData* progress);
    void circle12(int w, int h, const T* src, int A, int C, int interleave, T* dst, ProgressData* progress);
    void circle16(int w, int h, const T* src, int A, int B, int C, int interleave, T* dst, ProgressData* progress);
    void circle24(int w, int h, const T* src, int A, int B, int C, int D, int interleave, T* dst,
                  ProgressData* progress);

    // Line passes: every sample becomes op over the 2L + 1 samples of its
    // line centred on it, the line's end samples standing in beyond its ends.
    void linePass_1_0(int w, int h, const T* src, int L, T* dst, ProgressData* progress);
    void linePass_0_1(int w, int h, const T* src, int L, T* dst, ProgressData* progress);
    void linePass_1_1(int w, int h, const T* src, int L, T* dst, ProgressData* progress);
    void linePass_m1_1(int w, int h, const T* src, int L, T* dst, ProgressData* progress);
    void linePass_2_1(int w, int h, const T* src, int L, T* dst, ProgressData* progress);
    void linePass_1_2(int w, int h, const T* src, int L, T* dst, ProgressData* progress);
    void linePass_m2_1(int w, int h, const T* src, int L, T* dst, ProgressData* progress);
    void linePass_m1_2(int w, int h, const T* src, int L, T* dst, ProgressData* progress);
    void linePass_4_1(int w, int h, const T* src, int L, T* dst, ProgressData* progress);
    void linePass_1_4(int w, int h, const T* src, int L, T* dst, ProgressData* progress);
    void linePass_m4_1(int w, int h, const T* src, int L, T* dst, ProgressData* progress);
    void linePass_m1_4(int w, int h, const T* src, int L, T* dst, ProgressData* progress);

    std::vector<T> lineBuffer;
    std::vector<T> extremaBuffer;
    std::vector<T> paddedBuffer;
    int32_t radius;

private:
    class LineRunner;
    struct PassStep
    {
        Pass pass;
        int length;
    };
    void decompose(int w, int h, const T* src, int e, const PassStep* passes, int count, int interleave, T* dst,
                   ProgressData* progress);
};

} // namespace Zorpa::DataStorage

#include "document/analysis/MorphDriver.h"
#include "document/analysis/MorphLinePasses.h"
#include "document/analysis/MorphDecomposition.h"

namespace Zorpa::DataStorage {
// The six instances live in MorphCircle.cpp.
extern template class MegatileProcessing<unsigned char, 1024>;
extern template class MegatileProcessing<unsigned short, 1024>;
extern template class MegatileProcessing<float, 1024>;
extern template class vHGW_Circle_apply<unsigned char, fmax<unsigned char>, 1024>;
extern template class vHGW_Circle_apply<unsigned char, fmin<unsigned char>, 1024>;
extern template class vHGW_Circle_apply<unsigned short, fmax<unsigned short>, 1024>;
extern template class vHGW_Circle_apply<unsigned short, fmin<unsigned short>, 1024>;
extern template class vHGW_Circle_apply<float, fmax<float>, 1024>;
extern template class vHGW_Circle_apply<float, fmin<float>, 1024>;
} // namespace Zorpa::DataStorage
