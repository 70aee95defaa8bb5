// In-place two-dimensional complex FFT of sizes that are powers of two, for
// the texture generator's circular cross-correlations.
//
// a: n1 row pointers, each row n2 doubles = n2/2 complex values stored as
// (re, im) pairs. isgn < 0 transforms forward (e^-2pi i jk/N), isgn >= 0
// backward (e^+2pi i jk/N); nothing is scaled, so forward then backward
// multiplies every value by n1 * n2 / 2.
//
// ip and w are the caller's work areas, kept between calls: ip[0] holds the
// size of the cos/sin table in w (the caller sets it to 0 or 1 before the
// first call), ip[2..] is scratch for the bit-reversal table. The table is
// rebuilt only when a call needs a larger one. Required lengths are given by
// cdft2dWorkSizes (at least 2 + sqrt(max(n1, n2/2)) ints and
// max(n1/2, n2/4) doubles).
#pragma once

namespace Zorpa::Document {

// Transforms a; false (with nothing touched) when n1 is not a power of two
// >= 1, n2/2 not a power of two >= 1 (n2 >= 2), or a row pointer is null.
bool cdft2d(int n1, int n2, int isgn, double** a, int* ip, double* w);

// The lengths of ip (ints) and w (doubles) that cdft2d needs for these
// sizes; false for sizes cdft2d refuses.
bool cdft2dWorkSizes(int n1, int n2, int* ipLength, int* wLength);

// The building blocks, exposed for tests; the same preconditions as cdft2d
// (powers of two) are the caller's business here.
void makewt(int nw, int* ip, double* w);
void bitrv2(int n, int* ip, double* a);
void bitrv2col(int n1, int n, int* ip, double** a);
void bitrv2row(int n, int n2, int* ip, double** a);
void cftfcol(int n1, int n, double** a, const double* w);
void cftbcol(int n1, int n, double** a, const double* w);
void cftfrow(int n, int n2, double** a, const double* w);
void cftbrow(int n, int n2, double** a, const double* w);

} // namespace Zorpa::Document
