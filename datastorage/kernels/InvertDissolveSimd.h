// SSE row loops of the invert operation (InvertDissolve_sse41.cpp). Callers
// check UseSseRows first: the width is a multiple of 16 and the processor
// runs SSE4.1. Rows lie 64 elements apart in both buffers; the values equal
// those of the scalar loop in InvertDissolve.cpp element for element.
#pragma once

#include "datastorage/kernels/Processing.h"

namespace Zorpa::DataStorage::Detail {

template <class D, class S>
void InvertRowsSse41(D* dst, const S* src, PieceSize size) noexcept;

} // namespace Zorpa::DataStorage::Detail
