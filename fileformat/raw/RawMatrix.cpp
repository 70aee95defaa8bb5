// Dynamic matrices: see RawMatrix.h.
#include "fileformat/raw/RawMatrix.h"

#include <cmath>

namespace Zorpa {

Matrix operator*(double s, const Matrix& a)
{
    Matrix r(a.cols, a.rows);
    for (int i = 0; i < a.rows; ++i)
        for (int j = 0; j < a.cols; ++j)
            r(i, j) = s * a(i, j);
    return r;
}

Matrix operator+(const Matrix& a, const Matrix& b)
{
    if (a.cols != b.cols || a.rows != b.rows)
        throw MatrixError("Matrix operator+ error");
    Matrix r(a.cols, a.rows);
    for (int i = 0; i < a.rows; ++i)
        for (int j = 0; j < a.cols; ++j)
            r(i, j) = a(i, j) + b(i, j);
    return r;
}

Vector operator*(const Matrix& a, const Vector& v)
{
    if (size_t(a.cols) != v.size())
        throw MatrixError("Matrix operator* error");
    Vector r(size_t(a.rows), 0.0);
    for (int i = 0; i < a.rows; ++i) {
        double s = 0.0;
        for (int j = 0; j < a.cols; ++j)
            s += a(i, j) * v[size_t(j)];
        r[size_t(i)] = s;
    }
    return r;
}

Matrix operator*(const Matrix& a, const Matrix& b)
{
    if (b.rows != a.cols)
        throw MatrixError("Matrix operator* error");
    Matrix r(b.cols, a.rows);
    for (int i = 0; i < a.rows; ++i)
        for (int j = 0; j < b.cols; ++j) {
            double s = 0.0;
            for (int k = 0; k < a.cols; ++k)
                s += a(i, k) * b(k, j);
            r(i, j) = s;
        }
    return r;
}

QPointF operator*(const Matrix& a, const QPointF& p)
{
    if (a.cols != 2 || a.rows < 2)
        throw MatrixError("Matrix operator* error");
    return QPointF(a(0, 0) * p.x() + a(0, 1) * p.y(), a(1, 0) * p.x() + a(1, 1) * p.y());
}

Matrix MakeDiagonal(const Vector& v)
{
    const int n = int(v.size());
    Matrix r(n, n);
    for (int i = 0; i < n; ++i)
        r(i, i) = v[size_t(i)];
    return r;
}

Matrix Transpose(const Matrix& a)
{
    Matrix r(a.rows, a.cols);
    for (int i = 0; i < a.rows; ++i)
        for (int j = 0; j < a.cols; ++j)
            r(j, i) = a(i, j);
    return r;
}

Matrix Identity3() { return MakeDiagonal({1.0, 1.0, 1.0}); }

namespace {

Matrix Invert3by3(const Matrix& a)
{
    const double a00 = a(0, 0), a01 = a(0, 1), a02 = a(0, 2);
    const double a10 = a(1, 0), a11 = a(1, 1), a12 = a(1, 2);
    const double a20 = a(2, 0), a21 = a(2, 1), a22 = a(2, 2);
    Matrix cof(3, 3);
    cof(0, 0) = a11 * a22 - a12 * a21;
    cof(0, 1) = a12 * a20 - a10 * a22;
    cof(0, 2) = a10 * a21 - a11 * a20;
    cof(1, 0) = a02 * a21 - a01 * a22;
    cof(1, 1) = a00 * a22 - a02 * a20;
    cof(1, 2) = a01 * a20 - a00 * a21;
    cof(2, 0) = a01 * a12 - a02 * a11;
    cof(2, 1) = a02 * a10 - a00 * a12;
    cof(2, 2) = a00 * a11 - a01 * a10;
    const double det = a00 * cof(0, 0) + a01 * cof(0, 1) + a02 * cof(0, 2);
    if (!(std::fabs(det) >= 1e-16))
        throw MatrixError("Matrix Invert3by3 error");
    Matrix r(3, 3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r(i, j) = cof(j, i) / det;
    return r;
}

Matrix InvertNbyN(const Matrix& a)
{
    const int n = a.rows;
    Matrix m(2 * n, n);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            m(i, j) = a(i, j);
        m(i, n + i) = 1.0;
    }
    for (int i = 0; i < n; ++i) {
        const double p = m(i, i);
        if (!(std::fabs(p) >= 1e-16))
            throw MatrixError("Matrix InvertNbyN error");
        for (int j = 0; j < 2 * n; ++j)
            m(i, j) /= p;
        for (int k = 0; k < n; ++k) {
            if (k == i)
                continue;
            const double f = m(k, i);
            for (int j = 0; j < 2 * n; ++j)
                m(k, j) -= f * m(i, j);
        }
    }
    Matrix r(n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            r(i, j) = m(i, n + j);
    return r;
}

} // namespace

Matrix Invert(const Matrix& a)
{
    if (a.rows <= 1 || a.cols <= 1)
        throw MatrixError("Matrix Invert error");
    if (a.rows == a.cols)
        return a.rows == 3 ? Invert3by3(a) : InvertNbyN(a);
    const Matrix t = Transpose(a);
    return Invert(t * a) * t;
}

} // namespace Zorpa
