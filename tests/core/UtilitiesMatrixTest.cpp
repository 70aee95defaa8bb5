// The dense matrix of run-time size.
#include "core/Matrix.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zorpa;

// Checks that elements start at zero and lie row by row, that a copy is independent while a move
// empties its source, and that unusable sizes give an empty matrix.
TEST(MatrixDynamic, LayoutCopiesAndRefusedSizes)
{
    MatrixDynamic<double> m(2, 3);
    ASSERT_EQ(m.count(), 6u);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(m(r, c), 0.0);
    m(1, 2) = 7;
    // Row 1, column 2 of three columns is index 1 * 3 + 2 = 5.
    EXPECT_EQ(m.data()[5], 7.0); // row by row

    MatrixDynamic<double> copy(m);
    copy(1, 2) = 8;
    EXPECT_EQ(m(1, 2), 7.0);
    MatrixDynamic<double> moved(std::move(copy));
    EXPECT_EQ(moved(1, 2), 8.0);
    EXPECT_TRUE(copy.isEmpty());
    moved = m;
    EXPECT_EQ(moved(1, 2), 7.0);

    struct Case
    {
        int32_t rows, columns;
    };
    // 65536 x 65536 is 2^32, which would wrap to 0 in a 32-bit element count.
    for (const Case& c : {Case{-1, 5}, Case{5, 0}, Case{65536, 65536}, Case{INT32_MAX, 2}}) {
        MatrixDynamic<uint8_t> bad(c.rows, c.columns);
        EXPECT_TRUE(bad.isEmpty()) << c.rows << "x" << c.columns;
        EXPECT_EQ(bad.data(), nullptr);
    }
    // Deleted through the base.
    std::unique_ptr<MatrixBase<double>> base = std::make_unique<MatrixDynamic<double>>(4, 4);
    base.reset();
}
