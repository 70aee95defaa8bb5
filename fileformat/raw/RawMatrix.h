// Small dense matrices of doubles whose size is known only at run time: the
// arithmetic of the camera colour calibration (3 by 3 for three-colour
// cameras, 3 by 4 or 4 by 3 for four-colour ones, 1 by n vectors).
//
// Sizes are always given as (cols, rows), columns first; elements are stored
// row-major, element (r, c) at r * cols + c. Every failure throws
// Zorpa::MatrixError with one of the texts listed at the operations.
#pragma once

#include <QPointF>

#include <stdexcept>
#include <string>
#include <vector>

namespace Zorpa {

class MatrixError : public std::runtime_error
{
public:
    explicit MatrixError(const std::string& text) : std::runtime_error(text) {}
};

template <class T>
class MatrixBase
{
public:
    virtual ~MatrixBase() = default;
};

template <class T>
class MatrixDynamic : public MatrixBase<T>
{
public:
    MatrixDynamic() = default;
    // cols x rows zeros.
    MatrixDynamic(int columns, int rowCount) { Resize(columns, rowCount); }
    MatrixDynamic(const MatrixDynamic& o) : cols(o.cols), rows(o.rows), store(o.store) { data = store.data(); }
    MatrixDynamic& operator=(const MatrixDynamic& o)
    {
        if (this != &o) {
            cols = o.cols;
            rows = o.rows;
            store = o.store;
            data = store.data();
        }
        return *this;
    }
    ~MatrixDynamic() override = default;

    void Resize(int columns, int rowCount)
    {
        cols = columns > 0 ? columns : 0;
        rows = rowCount > 0 ? rowCount : 0;
        store.assign(size_t(cols) * size_t(rows), T(0));
        data = store.data();
    }
    bool Empty() const { return store.empty(); }
    T& operator()(int r, int c) { return store[size_t(r) * size_t(cols) + size_t(c)]; }
    const T& operator()(int r, int c) const { return store[size_t(r) * size_t(cols) + size_t(c)]; }
    const std::vector<T>& Elements() const { return store; }

    int cols = 0;
    int rows = 0;
    T* data = nullptr;

private:
    std::vector<T> store;
};

using Matrix = MatrixDynamic<double>;
using Vector = std::vector<double>;

// s * A.
Matrix operator*(double s, const Matrix& a);
// Element-wise; "Matrix operator+ error" on different sizes.
Matrix operator+(const Matrix& a, const Matrix& b);
// A * v; "Matrix operator* error" unless A.cols == v.size().
Vector operator*(const Matrix& a, const Vector& v);
// A * B, size (B.cols, A.rows); "Matrix operator* error" unless B.rows == A.cols.
Matrix operator*(const Matrix& a, const Matrix& b);
// (x, y) through a matrix of two columns; "Matrix operator* error" otherwise.
QPointF operator*(const Matrix& a, const QPointF& p);

Matrix MakeDiagonal(const Vector& v);
Matrix Transpose(const Matrix& a);
Matrix Identity3();

// Inverse of a square matrix, left pseudo-inverse (T(A) A)^-1 T(A) of a tall
// one. "Matrix Invert error" for one row or one column; 3 by 3 through the
// adjugate ("Matrix Invert3by3 error" when |det| < 1e-16); other squares by
// Gauss-Jordan without row exchanges ("Matrix InvertNbyN error" on a pivot
// below 1e-16, even where exchanging rows would have helped).
Matrix Invert(const Matrix& a);

} // namespace Zorpa
