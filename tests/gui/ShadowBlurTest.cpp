// The shadow blur against two oracles: the same recursion written
// independently in double precision (every sample within one level), and
// scipy's Gaussian (tests/gui/data/make_blur_reference.py) away from the
// borders, where the recursive filter's zero start differs from a padded
// convolution. Also the cases that once read outside lines or wrapped bytes:
// odd widths with padding, lines of one and two samples, small and absurd
// sigmas, overshoot at hard edges.
#include "gui/ShadowBlur.h"

#include "common/TestPaths.h"

#include <QImage>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Zorpa::GUI::blurAlpha8;

namespace {

// The filter of one line in double precision, straight from the formulas.
std::vector<double> ReferenceLine(const std::vector<double>& x, double s)
{
    const double E = (1.1442707 * s * s * s + 0.0130625 * s * s - 0.750091 * s + 0.254673) / std::pow(s, 4);
    const double F = (1.2397166 * s * s * s - 0.0001644 * s * s - 0.636358 * s - 0.0536068) / std::pow(s, 4);
    const double G = (1.364287 * s * s * s + 0.0088755 * s * s - 0.325534 * s + 0.301621) / std::pow(s, 4);
    const double h = std::exp(E), u = std::exp(F), c = std::cos(G);
    const double b3 = 1 / (h * h * u), b1 = (2 * h * c * u + h * h) * b3, b2 = -(2 * h * c + u) * b3;
    const double B = 1 - b1 - b2 - b3;
    const int n = int(x.size());
    std::vector<double> y(static_cast<size_t>(n)), z(static_cast<size_t>(n));
    auto Y = [&](int k) { return k >= 0 ? y[static_cast<std::size_t>(k)] : 0.0; };
    for (int k = 0; k < n; ++k)
        y[static_cast<std::size_t>(k)] =
            B * x[static_cast<std::size_t>(k)] + b1 * Y(k - 1) + b2 * Y(k - 2) + b3 * Y(k - 3);
    auto Z = [&](int k) { return k < n ? z[static_cast<std::size_t>(k)] : 0.0; };
    for (int k = n - 1; k >= 0; --k)
        z[static_cast<std::size_t>(k)] =
            B * y[static_cast<std::size_t>(k)] + b1 * Z(k + 1) + b2 * Z(k + 2) + b3 * Z(k + 3);
    for (double& v : z)
        v = std::clamp(std::trunc(v), 0.0, 255.0);
    return z;
}

QImage ReferenceBlur(const QImage& in, double s)
{
    const int w = in.width(), h = in.height();
    auto a =
        std::vector<std::vector<double>>(static_cast<std::size_t>(h), std::vector<double>(static_cast<std::size_t>(w)));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            a[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = in.constScanLine(y)[x];
    for (auto& row : a)
        row = ReferenceLine(row, s);
    for (int x = 0; x < w; ++x) {
        std::vector<double> col(static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y)
            col[static_cast<std::size_t>(y)] = a[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        col = ReferenceLine(col, s);
        for (int y = 0; y < h; ++y)
            a[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = col[static_cast<std::size_t>(y)];
    }
    QImage out(w, h, QImage::Format_Alpha8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.scanLine(y)[x] = uchar(a[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
    return out;
}

// An alpha image of the size with random shapes; the scan-line padding is
// filled with 255 so that a filter reading it would show.
QImage RandomShapes(int w, int h, quint32 seed)
{
    QImage img(w, h, QImage::Format_Alpha8);
    std::fill(img.bits(), img.bits() + img.sizeInBytes(), uchar(255));
    QRandomGenerator rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.scanLine(y)[x] = 0;
    for (int i = 0; i < 4; ++i) {
        const int x0 = rng.bounded(w), y0 = rng.bounded(h);
        const int x1 = std::min(w, x0 + 1 + rng.bounded(w)), y1 = std::min(h, y0 + 1 + rng.bounded(h));
        const uchar v = uchar(rng.bounded(256));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                img.scanLine(y)[x] = v;
    }
    return img;
}

int MaxDifference(const QImage& a, const QImage& b, int border = 0)
{
    int worst = 0;
    for (int y = border; y < a.height() - border; ++y)
        for (int x = border; x < a.width() - border; ++x)
            worst = std::max(worst, std::abs(int(a.constScanLine(y)[x]) - int(b.constScanLine(y)[x])));
    return worst;
}

// A grey PGM's samples as an alpha image (QImage's own conversion from grey
// to alpha would make every pixel opaque).
QImage ReadPgmAsAlpha(const QString& path)
{
    const QImage grey = QImage(path).convertToFormat(QImage::Format_Grayscale8);
    if (grey.isNull())
        return grey;
    QImage alpha(grey.size(), QImage::Format_Alpha8);
    for (int y = 0; y < grey.height(); ++y)
        std::copy_n(grey.constScanLine(y), grey.width(), alpha.scanLine(y));
    return alpha;
}

} // namespace

TEST(ShadowBlur, MatchesTheRecursionInDoubleWithinOneLevel)
{
    struct Case
    {
        int w, h;
        double sigma;
    };
    // Odd widths (padding after each line), lines of one and two samples,
    // shadow-sized images, sigmas near the smallest usable and large ones.
    const Case cases[] = {{37, 23, 4}, {64, 48, 4},   {1, 9, 4},   {2, 7, 4},    {9, 1, 4},    {9, 2, 4},   {1, 1, 4},
                          {3, 3, 2.5}, {40, 30, 0.8}, {40, 30, 1}, {41, 17, 12}, {120, 80, 4}, {33, 65, 40}};
    quint32 seed = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " sigma " << c.sigma);
        QImage img = RandomShapes(c.w, c.h, seed++);
        const QImage want = ReferenceBlur(img, c.sigma);
        blurAlpha8(img, c.sigma);
        EXPECT_LE(MaxDifference(img, want), 1);
        // The padding was neither read (results match) nor written.
        for (int y = 0; y < img.height(); ++y)
            for (int x = img.width(); x < img.bytesPerLine(); ++x)
                ASSERT_EQ(img.constScanLine(y)[x], 255) << "padding written at " << x << "," << y;
    }
}

TEST(ShadowBlur, ApproximatesTheGaussianAwayFromTheBorders)
{
    const QString dir = ZorpaTest::SourceDir() + "/tests/gui/data/";
    QImage got = ReadPgmAsAlpha(dir + "blur_in.pgm");
    const QImage ref = ReadPgmAsAlpha(dir + "blur_sigma4_ref.pgm");
    ASSERT_FALSE(got.isNull());
    ASSERT_FALSE(ref.isNull());
    blurAlpha8(got, 4.0);
    // 3 sigma from the borders: within 3 levels (truncation costs up to one
    // per pass, the fitted filter shape the rest).
    EXPECT_LE(MaxDifference(got, ref, 12), 3);
    // Truncation only ever lowers: the mean error is below zero, not above.
    double sum = 0;
    int count = 0;
    for (int y = 12; y < got.height() - 12; ++y)
        for (int x = 12; x < got.width() - 12; ++x, ++count)
            sum += int(got.constScanLine(y)[x]) - int(ref.constScanLine(y)[x]);
    EXPECT_LT(sum / count, 0.25);
    EXPECT_GT(sum / count, -2.0);
}

TEST(ShadowBlur, NeverBrightensAUniformLineAtItsStart)
{
    // A uniform image blurs to at most its own level everywhere, at the
    // start of each line too, and keeps its level in the middle.
    for (int value : {1, 96, 100, 255}) {
        QImage img(64, 64, QImage::Format_Alpha8);
        img.fill(uint(value));
        blurAlpha8(img, 4.0);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                ASSERT_LE(int(img.constScanLine(y)[x]), value) << x << "," << y << " value " << value;
        EXPECT_GE(int(img.constScanLine(32)[32]), value - 2);
    }
}

TEST(ShadowBlur, EqualLinesShareOneResultAndEmptyStaysEmpty)
{
    QImage empty(57, 31, QImage::Format_Alpha8);
    empty.fill(0);
    blurAlpha8(empty, 4.0);
    for (int y = 0; y < empty.height(); ++y)
        for (int x = 0; x < empty.width(); ++x)
            ASSERT_EQ(empty.constScanLine(y)[x], 0);

    // Equal rows: every row gets the first row's result, and the result is
    // what the full filter gives.
    QImage rows(40, 20, QImage::Format_Alpha8);
    for (int y = 0; y < rows.height(); ++y)
        for (int x = 0; x < rows.width(); ++x)
            rows.scanLine(y)[x] = uchar(x < 20 ? 0 : 96);
    const QImage want = ReferenceBlur(rows, 4.0);
    blurAlpha8(rows, 4.0);
    EXPECT_LE(MaxDifference(rows, want), 1);
}

TEST(ShadowBlur, UnusableSigmasAndFormatsLeaveTheImageAlone)
{
    const QImage original = RandomShapes(21, 13, 99);
    for (double sigma : {0.0, -1.0, 0.1, 0.5, 0.69, 0.75, 1e6, std::nan(""), HUGE_VAL}) {
        SCOPED_TRACE(sigma);
        QImage img = original.copy();
        blurAlpha8(img, sigma);
        EXPECT_EQ(img, original);
    }
    QImage rgb(8, 8, QImage::Format_RGB32);
    rgb.fill(Qt::red);
    const QImage rgbCopy = rgb.copy();
    blurAlpha8(rgb, 4.0);
    EXPECT_EQ(rgb, rgbCopy);
    QImage null;
    blurAlpha8(null, 4.0);
    EXPECT_TRUE(null.isNull());
}

TEST(ShadowBlur, HardEdgesClampInsteadOfWrapping)
{
    // Near the smallest usable sigma the filter rings around a 255 bar on 0;
    // results outside 0..255 are clamped, never wrapped around (the
    // reference clamps in double).
    QImage img(48, 48, QImage::Format_Alpha8);
    img.fill(0);
    for (int y = 16; y < 32; ++y)
        for (int x = 16; x < 32; ++x)
            img.scanLine(y)[x] = 255;
    const QImage want = ReferenceBlur(img, 0.8);
    blurAlpha8(img, 0.8);
    EXPECT_LE(MaxDifference(img, want), 1);
    EXPECT_LE(int(img.constScanLine(2)[2]), 2);
}
