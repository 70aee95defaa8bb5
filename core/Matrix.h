// Dense matrices: an abstract base and a heap-backed matrix of run-time size.
//
// MatrixDynamic<T> keeps its elements row by row in one owned block:
// element (row, column) is data()[row * columns + column].
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace Zorpa {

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

    // A rows x columns matrix of value-initialised elements. A negative
    // dimension, or a size whose element count does not fit, gives an empty
    // matrix rather than a huge or wrapped allocation.
    MatrixDynamic(int32_t rows, int32_t columns) { Resize(rows, columns); }

    MatrixDynamic(const MatrixDynamic& other)
    {
        Resize(other.m_rows, other.m_columns);
        for (size_t i = 0; i < count(); ++i)
            m_data[i] = other.m_data[i];
    }
    MatrixDynamic& operator=(const MatrixDynamic& other)
    {
        if (this != &other) {
            MatrixDynamic copy(other);
            swap(copy);
        }
        return *this;
    }
    MatrixDynamic(MatrixDynamic&& other) noexcept { swap(other); }
    MatrixDynamic& operator=(MatrixDynamic&& other) noexcept
    {
        if (this != &other) {
            MatrixDynamic empty;
            swap(empty);
            swap(other);
        }
        return *this;
    }
    ~MatrixDynamic() override = default;

    // Drops the old elements and makes a rows x columns matrix.
    void Resize(int32_t rows, int32_t columns)
    {
        m_storage.reset();
        m_data = nullptr;
        m_rows = 0;
        m_columns = 0;
        if (rows <= 0 || columns <= 0)
            return;
        const uint64_t n = uint64_t(rows) * uint64_t(columns);
        if (n > uint64_t(INT32_MAX))
            return;
        m_storage.reset(new T[size_t(n)]());
        m_data = m_storage.get();
        m_rows = rows;
        m_columns = columns;
    }

    int32_t rows() const { return m_rows; }
    int32_t columns() const { return m_columns; }
    size_t count() const { return size_t(m_rows) * size_t(m_columns); }
    bool isEmpty() const { return count() == 0; }

    T* data() { return m_data; }
    const T* data() const { return m_data; }
    T& operator()(int32_t row, int32_t column) { return m_data[size_t(row) * size_t(m_columns) + size_t(column)]; }
    const T& operator()(int32_t row, int32_t column) const
    {
        return m_data[size_t(row) * size_t(m_columns) + size_t(column)];
    }

    void swap(MatrixDynamic& other) noexcept
    {
        std::swap(m_rows, other.m_rows);
        std::swap(m_columns, other.m_columns);
        std::swap(m_data, other.m_data);
        std::swap(m_storage, other.m_storage);
    }

private:
    int32_t m_rows = 0;
    int32_t m_columns = 0;
    T* m_data = nullptr;
    std::unique_ptr<T[]> m_storage;
};

} // namespace Zorpa
