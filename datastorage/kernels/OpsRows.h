// SSE row kernels of the small pixel operations (mul, invert_mul, the alpha
// union, mul3, the interpolations and the normal blend).
//
// Declarations only: the templates are defined and explicitly instantiated
// for every sample-type combination in the OpsRows*_sse41.cpp files, which
// are the only files compiled with SSE4.1. Callers reach them through
// UseSseRows() (Processing.h), so they never run on a processor without it.
//
// Every kernel takes the piece size {width, rows} with width a positive
// multiple of 16; buffers hold rows 64 elements apart and need no alignment.
// The kernels compute the scalar loops' formulas in the same order with exact
// integer divisions and the same clamped float-to-integer conversion, so
// their results equal the scalar loops' bit for bit.
#pragma once

#include "datastorage/kernels/Processing.h"

namespace Zorpa::DataStorage::Detail {

// dst = D(W(x1) * W(x2)), W = WorkType<A, B>.
template <class D, class A, class B>
void SseMulRows(PieceSize size, D* dst, const A* x1, const B* x2);
// dst = D(W(x1) * W(~x2)).
template <class D, class A, class B>
void SseInvertMulRows(PieceSize size, D* dst, const A* x1, const B* x2);
// b = n(x2) * c, a = n(x1): dst = out(b + a - b * a).
template <class D, class A, class B>
void SseAlphaUnionRows(PieceSize size, float c, D* dst, const A* x1, const B* x2);
// The same with one b for the whole piece.
template <class D, class A>
void SseAlphaUnionConstRows(PieceSize size, float b, D* dst, const A* x1);
// dst = D(k * x2) in x2's type.
template <class D, class B>
void SseScaleRows(PieceSize size, B k, D* dst, const B* x2);
// dst = D(x1 * x2 * x3) in WorkType<A, B, C> (8-bit: one rounding step).
template <class D, class A, class B, class C>
void SseMul3Rows(PieceSize size, D* dst, const A* x1, const B* x2, const C* x3);
// Interpolation with a per-element factor in I = WorkType<A, B>:
// dst = D(lerp(I(x1), I(x2), I(t))).
template <class D, class A, class B, class T>
void SseLerpRows(PieceSize size, D* dst, const A* x1, const B* x2, const T* t);
// Interpolation in I = WorkType<A, B> by one factor k.
template <class D, class A, class B>
void SseLerpConstRows(PieceSize size, WorkType<A, B> k, D* dst, const A* x1, const B* x2);
// Interpolation in W = WorkType<A, B, T> by k = W(o) * W(t) per element.
template <class D, class A, class B, class T>
void SseLerpScaledRows(PieceSize size, WorkType<A, B, T> o, D* dst, const A* x1, const B* x2, const T* t);
// Normal blend over an alpha backdrop: ae = n(a2) * c; X is the type of
// x1 and a1.
template <class D, class X, class B, class T>
void SseNormalBlendRows(PieceSize size, float c, D* dst, const X* x1, const X* a1, const B* x2, const T* a2);
// The same with one effective layer alpha ae for the whole piece.
template <class D, class X, class B>
void SseNormalBlendConstRows(PieceSize size, float ae, D* dst, const X* x1, const X* a1, const B* x2);

} // namespace Zorpa::DataStorage::Detail
