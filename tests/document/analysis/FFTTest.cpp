// The 2-D complex FFT against numpy.fft.fft2 / ifft2 (the system's Python),
// its round trip, the work-area contract and the refusal of bad sizes.
#include "document/analysis/FFT.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <complex>
#include <cstring>
#include <fstream>
#include <random>
#include <vector>

namespace {

struct Block
{
    int n1, n2; // rows, doubles per row
    std::vector<double> data;
    std::vector<double*> rows;

    Block(int r, int d) : n1(r), n2(d), data(size_t(r) * size_t(d)), rows(size_t(r))
    {
        for (int i = 0; i < r; ++i)
            rows[size_t(i)] = data.data() + size_t(i) * size_t(d);
    }
    double** a() { return rows.data(); }
    std::complex<double> at(int j1, int j2) const
    {
        return {data[size_t(j1) * n2 + 2 * j2], data[size_t(j1) * n2 + 2 * j2 + 1]};
    }
};

void FillRandom(Block& b, unsigned seed)
{
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    for (double& v : b.data)
        v = dist(rng);
}

struct Work
{
    std::vector<int> ip;
    std::vector<double> w;
    Work(int n1, int n2)
    {
        int ipn = 0, wn = 0;
        EXPECT_TRUE(Zorpa::Document::cdft2dWorkSizes(n1, n2, &ipn, &wn));
        ip.assign(size_t(ipn), 0);
        w.assign(size_t(wn), 0.0);
    }
};

// Runs numpy on the block (complex n1 x n2/2); forward: fft2, backward:
// ifft2 times the element count (the unscaled inverse).
std::vector<double> NumpyTransform(const Block& in, bool forward)
{
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    const QString src = dir.filePath("in.bin"), dst = dir.filePath("out.bin");
    {
        std::ofstream f(src.toStdString(), std::ios::binary);
        f.write(reinterpret_cast<const char*>(in.data.data()), std::streamsize(in.data.size() * sizeof(double)));
    }
    const QString script = QString("import numpy as np\n"
                                   "x = np.fromfile('%1', dtype='<f8').view(np.complex128).reshape(%2, %3)\n"
                                   "y = np.fft.fft2(x) if %4 else np.fft.ifft2(x) * x.size\n"
                                   "np.ascontiguousarray(y, dtype=np.complex128).view('<f8').tofile('%5')\n")
                               .arg(src)
                               .arg(in.n1)
                               .arg(in.n2 / 2)
                               .arg(forward ? "True" : "False")
                               .arg(dst);
    QProcess py;
    py.start("/usr/bin/python3", {"-c", script});
    EXPECT_TRUE(py.waitForFinished(120000));
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    std::vector<double> out(in.data.size());
    std::ifstream f(dst.toStdString(), std::ios::binary);
    f.read(reinterpret_cast<char*>(out.data()), std::streamsize(out.size() * sizeof(double)));
    EXPECT_TRUE(bool(f)) << "numpy produced no result";
    return out;
}

double MaxAbsDiff(const std::vector<double>& a, const std::vector<double>& b)
{
    double m = 0;
    for (size_t i = 0; i < a.size(); ++i)
        m = std::max(m, std::fabs(a[i] - b[i]));
    return m;
}

} // namespace

// Every combination of log2 sizes covers: one row, one column, odd and even
// log2 (final radix-2 pass or not), the sizes below the table threshold and
// tables built by either dimension.
TEST(FFT, MatchesNumpyForwardAndBackward)
{
    const int sizes[][2] = {{1, 2},  {1, 4},  {2, 2},   {2, 4},   {4, 8},    {8, 4},    {1, 64}, {64, 2},
                            {8, 16}, {16, 8}, {32, 64}, {2, 512}, {128, 32}, {64, 256}, {512, 8}};
    unsigned seed = 1;
    for (const auto& s : sizes) {
        for (bool forward : {true, false}) {
            const int n1 = s[0], n2 = 2 * s[1];
            SCOPED_TRACE(testing::Message() << n1 << " x " << n2 / 2 << (forward ? " forward" : " backward"));
            Block b(n1, n2);
            FillRandom(b, seed++);
            const std::vector<double> expected = NumpyTransform(b, forward);
            Work work(n1, n2);
            ASSERT_TRUE(Zorpa::Document::cdft2d(n1, n2, forward ? -1 : 1, b.a(), work.ip.data(), work.w.data()));
            const double n = double(n1) * (n2 / 2);
            EXPECT_LE(MaxAbsDiff(b.data, expected), 1e-9 * n);
        }
    }
}

TEST(FFT, ForwardThenBackwardScalesByCount)
{
    for (auto s : {std::pair<int, int>{16, 32}, {256, 128}, {4, 2}, {1, 1}}) {
        const int n1 = s.first, n2 = 2 * s.second;
        Block b(n1, n2);
        FillRandom(b, 77);
        const std::vector<double> original = b.data;
        Work work(n1, n2);
        work.ip[0] = 1;
        ASSERT_TRUE(Zorpa::Document::cdft2d(n1, n2, -1, b.a(), work.ip.data(), work.w.data()));
        ASSERT_TRUE(Zorpa::Document::cdft2d(n1, n2, 1, b.a(), work.ip.data(), work.w.data()));
        const double scale = double(n1) * (n2 / 2);
        double err = 0;
        for (size_t i = 0; i < original.size(); ++i)
            err = std::max(err, std::fabs(b.data[i] - scale * original[i]));
        EXPECT_LE(err, 1e-9 * scale) << n1 << " x " << n2 / 2;
    }
}

// A plane wave at (p, q) transforms to one spike of height N1 * N2/2.
TEST(FFT, PlaneWaveGivesOneSpike)
{
    const int n1 = 16, m = 32, p = 3, q = 29;
    Block b(n1, 2 * m);
    for (int j1 = 0; j1 < n1; ++j1)
        for (int j2 = 0; j2 < m; ++j2) {
            const double ph = 2 * M_PI * (double(j1) * p / n1 + double(j2) * q / m);
            b.rows[size_t(j1)][2 * j2] = std::cos(ph);
            b.rows[size_t(j1)][2 * j2 + 1] = std::sin(ph);
        }
    Work work(n1, 2 * m);
    ASSERT_TRUE(Zorpa::Document::cdft2d(n1, 2 * m, -1, b.a(), work.ip.data(), work.w.data()));
    for (int k1 = 0; k1 < n1; ++k1)
        for (int k2 = 0; k2 < m; ++k2) {
            const std::complex<double> v = b.at(k1, k2);
            const double expect = (k1 == p && k2 == q) ? n1 * m : 0.0;
            ASSERT_NEAR(v.real(), expect, 1e-9 * n1 * m) << k1 << "," << k2;
            ASSERT_NEAR(v.imag(), 0.0, 1e-9 * n1 * m) << k1 << "," << k2;
        }
}

// Rows need not be contiguous: reversed, scattered row pointers give the
// same result as a contiguous block.
TEST(FFT, ScatteredRows)
{
    const int n1 = 8, n2 = 32;
    Block ref(n1, n2);
    FillRandom(ref, 5);
    std::vector<std::vector<double>> own(static_cast<size_t>(n1));
    std::vector<double*> ptrs(static_cast<size_t>(n1), nullptr);
    for (int r = n1 - 1; r >= 0; --r) {
        own[size_t(r)].assign(ref.rows[size_t(r)], ref.rows[size_t(r)] + n2);
        ptrs[size_t(r)] = own[size_t(r)].data();
    }
    Work w1(n1, n2), w2(n1, n2);
    ASSERT_TRUE(Zorpa::Document::cdft2d(n1, n2, -1, ref.a(), w1.ip.data(), w1.w.data()));
    ASSERT_TRUE(Zorpa::Document::cdft2d(n1, n2, -1, ptrs.data(), w2.ip.data(), w2.w.data()));
    for (int r = 0; r < n1; ++r)
        for (int i = 0; i < n2; ++i)
            ASSERT_EQ(own[size_t(r)][size_t(i)], ref.rows[size_t(r)][size_t(i)]);
}

// The table is built once for the largest size and then reused: a smaller
// call leaves ip[0] and w alone, and a table built for a larger size gives
// the same results as a fresh one.
TEST(FFT, TableKeptAndReused)
{
    Work big(64, 128);
    big.ip[0] = 0;
    Block b(64, 128);
    FillRandom(b, 9);
    ASSERT_TRUE(Zorpa::Document::cdft2d(64, 128, -1, b.a(), big.ip.data(), big.w.data()));
    EXPECT_EQ(big.ip[0], 32);
    const std::vector<double> table = big.w;

    Block small(8, 16), fresh(8, 16);
    FillRandom(small, 10);
    fresh.data = small.data;
    ASSERT_TRUE(Zorpa::Document::cdft2d(8, 16, 1, small.a(), big.ip.data(), big.w.data()));
    EXPECT_EQ(big.ip[0], 32);
    EXPECT_EQ(big.w, table);
    Work own(8, 16);
    ASSERT_TRUE(Zorpa::Document::cdft2d(8, 16, 1, fresh.a(), own.ip.data(), own.w.data()));
    EXPECT_LE(MaxAbsDiff(small.data, fresh.data), 1e-12);
}

// Sizes up to four by four complex values need no table: w is never read or
// written, so a one-element w is enough.
TEST(FFT, TinySizesTouchNoTable)
{
    Block b(4, 8);
    b.rows[0][0] = 1.0; // unit impulse
    int ip[4] = {0, 0, -7, -7};
    double w[1] = {12345.0};
    ASSERT_TRUE(Zorpa::Document::cdft2d(4, 8, -1, b.a(), ip, w));
    EXPECT_EQ(w[0], 12345.0);
    for (int k1 = 0; k1 < 4; ++k1)
        for (int k2 = 0; k2 < 4; ++k2)
            EXPECT_EQ(b.at(k1, k2), std::complex<double>(1.0, 0.0));
}

// Sizes that are not powers of two are refused without touching anything.
TEST(FFT, RefusesBadSizes)
{
    const int bad[][2] = {{3, 8}, {4, 6}, {4, 3}, {0, 8}, {4, 0}, {-4, 8}, {4, 1}, {12, 16}, {8, 24}};
    for (const auto& s : bad) {
        SCOPED_TRACE(testing::Message() << s[0] << " x " << s[1]);
        std::vector<double> data(64 * 64, 0.5);
        std::vector<double*> rows(64);
        for (int r = 0; r < 64; ++r)
            rows[size_t(r)] = data.data() + r * 64;
        int ip[16] = {};
        double w[64] = {};
        EXPECT_FALSE(Zorpa::Document::cdft2d(s[0], s[1], -1, rows.data(), ip, w));
        EXPECT_FALSE(Zorpa::Document::cdft2dWorkSizes(s[0], s[1], nullptr, nullptr));
        for (double v : data)
            ASSERT_EQ(v, 0.5);
        EXPECT_EQ(ip[0], 0);
    }
    int ip[4] = {};
    double w[4] = {};
    EXPECT_FALSE(Zorpa::Document::cdft2d(2, 4, -1, nullptr, ip, w));
}
