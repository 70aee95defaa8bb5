// Invariants of the demosaic kernels: a uniform mosaic stays uniform, every
// pixel keeps its own sample (except in the four-colour kernel, which
// rebuilds all four channels), and a smooth picture sampled through each
// filter pattern comes back within a stated PSNR. Cancellation leaves the
// rows after the last finished band untouched.
#include "RawTestUtil.h"

#include "datastorage/Progress.h"
#include "fileformat/FileFormatBase.h"
#include "datastorage/Simd.h"
#include "fileformat/raw/RawDemosaic.h"
#include "fileformat/raw/RawDemosaicRows.h"
#include "fileformat/raw/RawPattern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

using namespace RawTest;
using namespace Zorpa::Document::FileFormat;

namespace {

// A smooth colour picture in [0.05, 0.95].
float Smooth(int c, int x, int y)
{
    const double fx = x / 23.0, fy = y / 29.0;
    switch (c) {
    case 0: return float(0.5 + 0.3 * std::sin(fx) * std::cos(fy));
    case 1: return float(0.5 + 0.3 * std::sin(fx * 0.7 + 1.0) * std::sin(fy * 0.8));
    case 2: return float(0.5 + 0.25 * std::cos(fx * 0.5 - fy * 0.6));
    default: return float(0.4 + 0.3 * std::sin(fx * 0.6 + fy * 0.4));
    }
}

// A smooth four-colour picture the way complementary filters see a scene:
// luminance and two colour differences, so green + magenta = cyan + yellow.
float SmoothGmcy(int c, int x, int y)
{
    const float l = Smooth(1, x, y), p = 0.1f * (Smooth(0, x, y) - 0.5f), q = 0.1f * (Smooth(2, x, y) - 0.5f);
    const float v[4] = {l - p - q, l + p - q, l + p + q, l - p + q};
    return v[c];
}

struct Layout
{
    const char* name;
    QByteArray pattern;
    std::vector<int> ids;
    std::function<int(const PatternAccessor&, int, int)> colorAt;
    std::function<void(PixelPlane&, const QByteArray&)> run;
};

std::vector<Layout> Layouts()
{
    auto bayer = [](PixelPlane& p, const QByteArray& pat) { DeMosaicBayerImage(p, pat, nullptr); };
    auto c2x8 = [](const PatternAccessor& a, int x, int y) { return int(a.ColorAt2x8(uint32_t(x), uint32_t(y))); };
    QByteArray xt;
    // The X-Trans cell: rows of G G R G G B / G G B G G R / B R G R B G, repeated shifted.
    const char* rows[6] = {"112110", "110112", "021201", "110112", "112110", "201021"};
    for (const char* r : rows)
        for (int i = 0; i < 6; ++i)
            xt.append(char(r[i] - '0'));
    return {
        {"RGGB", QByteArray::fromHex("00010102000101020001010200010102"), Rgb(), c2x8, bayer},
        {"BGGR", QByteArray::fromHex("02010100020101000201010002010100"), Rgb(), c2x8, bayer},
        {"GRBG", QByteArray::fromHex("01000201010002010100020101000201"), Rgb(), c2x8, bayer},
        {"GBRG", QByteArray::fromHex("01020001010200010102000101020001"), Rgb(), c2x8, bayer},
        {"X-Trans", xt, Rgb(),
         [](const PatternAccessor& a, int x, int y) { return int(a.ColorAt6x6(uint32_t(x), uint32_t(y))); },
         [](PixelPlane& p, const QByteArray& pat) { DeMosaicXTransImage(p, pat, nullptr); }},
        {"GMCY", QByteArray::fromHex("00010203000102030001020300010203"), std::vector<int>{3, 5, 6, 7}, c2x8,
         [](PixelPlane& p, const QByteArray& pat) { DeMosaicGMCYImage(p, pat, nullptr); }},
        // The diagonal lattice as the Fuji readers lay it out: green on even
        // columns, red and blue alternating on the odd ones.
        {"Fuji lattice", QByteArray::fromHex("01000102010201000100010201020100"), Rgb(),
         [](const PatternAccessor& a, int x, int y) { return int(a.ColorAt4x4(uint32_t(x), uint32_t(y))); },
         [](PixelPlane& p, const QByteArray& pat) { DeMosaicRafImage(p, pat, nullptr); }},
    };
}

PixelPlane Mosaic(const Layout& l, int w, int h, const std::function<float(int, int, int)>& value)
{
    const PatternAccessor a(l.pattern);
    const size_t n = l.ids.size();
    std::vector<float> data(size_t(w) * size_t(h) * n, 0.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int c = l.colorAt(a, x, y);
            data[(size_t(y) * size_t(w) + size_t(x)) * n + size_t(c)] = value(c, x, y);
        }
    return MakePlane<float>(l.ids, kTypeFloat, w, h, data);
}

} // namespace

TEST(RawDemosaic, UniformStaysUniformAndOwnSamplesStay)
{
    for (const Layout& l : Layouts()) {
        SCOPED_TRACE(l.name);
        PixelPlane u = Mosaic(l, 150, 70, [](int, int, int) { return 0.42f; });
        l.run(u, l.pattern);
        for (float v : ReadPlane<float>(u, l.ids, kTypeFloat))
            ASSERT_NEAR(v, 0.42f, 1e-6f);

        if (QByteArray(l.name) == "GMCY")
            continue;               // rebuilds every channel from luminance and colour differences
        const int w = 300, h = 150; // more than one tile across and down
        PixelPlane p = Mosaic(l, w, h, Smooth);
        const std::vector<float> before = ReadPlane<float>(p, l.ids, kTypeFloat);
        l.run(p, l.pattern);
        const std::vector<float> after = ReadPlane<float>(p, l.ids, kTypeFloat);
        const PatternAccessor a(l.pattern);
        const size_t n = l.ids.size();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = (size_t(y) * size_t(w) + size_t(x)) * n + size_t(l.colorAt(a, x, y));
                ASSERT_EQ(after[i], before[i]) << x << "," << y;
            }
    }
}

TEST(RawDemosaic, SmoothPictureReconstructsWithinPsnr)
{
    struct Bound
    {
        const char* name;
        double psnr;
    };
    // Stated bounds; measured: Bayer 69.4 dB in every phase, X-Trans 72.7, GMCY 87.1 (on a picture where
    // green + magenta = cyan + yellow, as complementary filters see a scene),
    // Fuji lattice 53.2.
    const Bound bounds[] = {{"RGGB", 65},    {"BGGR", 65}, {"GRBG", 65},        {"GBRG", 65},
                            {"X-Trans", 68}, {"GMCY", 80}, {"Fuji lattice", 50}};
    const int w = 256, h = 192;
    for (const Layout& l : Layouts()) {
        const bool gmcy = QByteArray(l.name) == "GMCY";
        auto truth = [&](int c, int x, int y) { return gmcy ? SmoothGmcy(c, x, y) : Smooth(c, x, y); };
        PixelPlane p = Mosaic(l, w, h, truth);
        l.run(p, l.pattern);
        const std::vector<float> out = ReadPlane<float>(p, l.ids, kTypeFloat);
        const size_t n = l.ids.size();
        double se = 0;
        size_t count = 0;
        // The 4-pixel border is excluded: mirrored neighbours there see a
        // different picture than the smooth function continues to.
        for (int y = 4; y < h - 4; ++y)
            for (int x = 4; x < w - 4; ++x)
                for (size_t c = 0; c < n; ++c) {
                    const double d = out[(size_t(y) * size_t(w) + size_t(x)) * n + c] - truth(int(c), x, y);
                    se += d * d;
                    ++count;
                }
        const double psnr = 10 * std::log10(1.0 / (se / double(count)));
        double bound = 0;
        for (const Bound& b : bounds)
            if (QByteArray(b.name) == l.name)
                bound = b.psnr;
        EXPECT_GT(psnr, bound) << l.name;
        RecordProperty(std::string("psnr_") + l.name, std::to_string(psnr));
    }
}

TEST(RawDemosaic, BayerEdgeCases)
{
    const Layout l = Layouts()[0];
    // Height 7: unchanged.
    PixelPlane low = Mosaic(l, 40, 7, Smooth);
    const std::vector<float> before = ReadPlane<float>(low, Rgb(), kTypeFloat);
    DeMosaicBayerImage(low, l.pattern, nullptr);
    EXPECT_EQ(ReadPlane<float>(low, Rgb(), kTypeFloat), before);
    // Not a Bayer cell: a clear error, plane untouched.
    PixelPlane p = Mosaic(l, 40, 40, Smooth);
    const std::vector<float> b2 = ReadPlane<float>(p, Rgb(), kTypeFloat);
    EXPECT_THROW(DeMosaicBayerImage(p, QByteArray(16, 1), nullptr), FileFormatError);
    EXPECT_THROW(DeMosaicBayerImage(p, QByteArray(3, 0), nullptr), FileFormatError);
    EXPECT_EQ(ReadPlane<float>(p, Rgb(), kTypeFloat), b2);
    // Negative results never appear below row 1 (the clamp).
    PixelPlane edge = Mosaic(l, 64, 64, [](int, int x, int y) { return (x / 3 + y / 5) % 2 ? 1.0f : 0.0f; });
    DeMosaicBayerImage(edge, l.pattern, nullptr);
    const std::vector<float> e = ReadPlane<float>(edge, Rgb(), kTypeFloat);
    for (size_t i = size_t(64) * 2 * 3; i < e.size(); ++i)
        ASSERT_GE(e[i], 0.0f);
}

TEST(RawDemosaic, CancelLeavesLaterRowsUntouched)
{
    const Layout l = Layouts()[0];
    const int w = 100, h = 600;
    PixelPlane p = Mosaic(l, w, h, Smooth);
    const std::vector<float> before = ReadPlane<float>(p, Rgb(), kTypeFloat);
    Zorpa::DataStorage::ProgressData progress;
    progress.SetCanceled(true);
    try {
        DeMosaicBayerImage(p, l.pattern, &progress);
        FAIL() << "no cancellation";
    } catch (const FileFormatError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Canceled by user"));
    }
    const std::vector<float> after = ReadPlane<float>(p, Rgb(), kTypeFloat);
    // The first group (8 bands of 64 rows) was written, the rows after it
    // keep the mosaic.
    const size_t split = size_t(512) * size_t(w) * 3;
    EXPECT_NE(std::vector<float>(after.begin(), after.begin() + std::ptrdiff_t(split)),
              std::vector<float>(before.begin(), before.begin() + std::ptrdiff_t(split)));
    EXPECT_EQ(std::vector<float>(after.begin() + std::ptrdiff_t(split), after.end()),
              std::vector<float>(before.begin() + std::ptrdiff_t(split), before.end()));
}

TEST(RawDemosaic, SseAndScalarGiveIdenticalBits)
{
    // The row kernels on random rows of odd lengths, ties and NaN included.
    const BayerRowKernels& scalar = ScalarRowKernels();
    const BayerRowKernels* sse = Sse41RowKernels();
    ASSERT_NE(sse, nullptr);
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1 << 24) - 0.5f;
    };
    for (int count : {1, 3, 4, 5, 17, 63}) {
        std::vector<float> planes(size_t(9) * size_t(count + 2));
        for (float& v : planes)
            v = next();
        planes[5] = std::numeric_limits<float>::quiet_NaN();
        const float *h[3], *u[3], *d[3];
        for (int k = 0; k < 3; ++k) {
            h[k] = planes.data() + size_t(k) * size_t(count + 2);
            u[k] = planes.data() + size_t(3 + k) * size_t(count + 2);
            d[k] = planes.data() + size_t(6 + k) * size_t(count + 2);
        }
        std::vector<float> rh[2], rv[2], sh[2], sv[2];
        std::vector<uint8_t> dir[2];
        int variant = 0;
        for (const BayerRowKernels* k : {&scalar, sse}) {
            rh[variant].assign(size_t(count + 2), 0.5f);
            rv[variant].assign(size_t(count + 2), 0.25f);
            sh[variant].assign(size_t(count + 2), 0.0f);
            sv[variant].assign(size_t(count + 2), 0.0f);
            dir[variant].assign(size_t(count), 7);
            k->roughness(h, u, d, 1, count, rh[variant].data(), rv[variant].data());
            k->sums(rh[variant].data(), rv[variant].data(), 1, count, sh[variant].data(), sv[variant].data());
            k->direction(sh[variant].data(), sh[variant].data() + 1, sh[variant].data() + 2, sv[variant].data(),
                         sv[variant].data() + 1, sv[variant].data() + 2, count, dir[variant].data());
            ++variant;
        }
        EXPECT_EQ(0, std::memcmp(rh[0].data(), rh[1].data(), rh[0].size() * 4)) << count;
        EXPECT_EQ(0, std::memcmp(rv[0].data(), rv[1].data(), rv[0].size() * 4)) << count;
        EXPECT_EQ(0, std::memcmp(sh[0].data(), sh[1].data(), sh[0].size() * 4)) << count;
        EXPECT_EQ(dir[0], dir[1]) << count;
    }
    // The whole demosaic on a textured mosaic both ways.
    const Layout l = Layouts()[0];
    auto texture = [](int c, int x, int y) { return float(((x * 7 + y * 13 + c * 5) % 17)) / 16.0f; };
    std::vector<float> result[2];
    for (int level : {int(Zorpa::DataStorage::kSimdNone), Zorpa::DataStorage::DetectSimdLevel()}) {
        Zorpa::DataStorage::ScopedSimdLevel scoped(level);
        PixelPlane p = Mosaic(l, 300, 140, texture);
        DeMosaicBayerImage(p, l.pattern, nullptr);
        result[level == 0 ? 0 : 1] = ReadPlane<float>(p, Rgb(), kTypeFloat);
    }
    ASSERT_EQ(result[0].size(), result[1].size());
    EXPECT_EQ(0, std::memcmp(result[0].data(), result[1].data(), result[0].size() * 4));
}

TEST(RawDemosaic, FourColourSmallPictures)
{
    // No minimum size: one row borrows from a zero row, one column mirrors
    // onto itself; values below 0 become 0.
    const Layout l = Layouts()[5];
    ASSERT_EQ(QByteArray(l.name), QByteArray("GMCY"));
    for (QSize size : {QSize(9, 1), QSize(1, 5), QSize(2, 2)}) {
        PixelPlane p = Mosaic(l, size.width(), size.height(), SmoothGmcy);
        DeMosaicGMCYImage(p, l.pattern, nullptr);
        for (float v : ReadPlane<float>(p, l.ids, kTypeFloat)) {
            ASSERT_GE(v, 0.0f);
            ASSERT_LT(v, 2.0f);
        }
    }
    PixelPlane bad = Mosaic(l, 8, 8, SmoothGmcy);
    EXPECT_THROW(DeMosaicGMCYImage(bad, QByteArray(16, 0), nullptr), FileFormatError);
}
