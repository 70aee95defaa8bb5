// Transform resampling: destination geometry on the tile grid, exactness
// of identity and whole-pixel moves, edge coverage, block pre-reduction, and
// agreement with ImageMagick's affine distortion.
#include "document/TransformKernels.h"

#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <random>

using namespace Zorpa;
using namespace Zorpa::Document;
using Zorpa::DataStorage::DataChannel;

namespace {

DataChannel MakeChannel(int w, int h, const std::function<uint8_t(int, int)>& f)
{
    DataChannel ch(QSize(w, h), DataStorage::kChannelU8);
    std::vector<uint8_t> buf(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            buf[size_t(y) * size_t(w) + size_t(x)] = f(x, y);
    DataStorage::setData(ch, RectI(0, 0, w, h), buf.data(), unsigned(w));
    return ch;
}

std::vector<uint8_t> Read(const DataChannel& ch)
{
    std::vector<uint8_t> buf(size_t(ch.width()) * size_t(ch.height()));
    DataStorage::getData(ch, RectI(0, 0, ch.width(), ch.height()), buf.data(), unsigned(ch.width()));
    return buf;
}

uint8_t Noise(int x, int y) { return uint8_t((x * 73 + y * 151 + (x * y) % 17 * 11) & 255); }

} // namespace

TEST(TransformGeometry, DestinationRectOnTileGrid)
{
    struct Case
    {
        const char* name;
        RectI source;
        ProjectiveMatrix m;
        RectI pixels;
        QSize size;
        QPointF origin;
        QPoint offset;
    };
    const Case cases[] = {
        {"identity", {0, 0, 100, 50}, ProjectiveMatrix(), {0, 0, 100, 50}, {100, 50}, {0, 0}, {0, 0}},
        {"fractional move",
         {0, 0, 100, 50},
         ProjectiveMatrix::Translation(70.5, 10),
         {70, 10, 171, 60},
         {107, 60},
         {64.5, 0},
         {6, 10}},
        {"aligned scale",
         {0, 0, 32, 32},
         ProjectiveMatrix(2, 0, 0, 0, 2, 0, 128, 64, 1),
         {128, 64, 192, 128},
         {64, 64},
         {128, 64},
         {0, 0}},
        {"negative move",
         {0, 0, 10, 10},
         ProjectiveMatrix::Translation(-10, -70),
         {-10, -70, 0, -60},
         {64, 68},
         {-64, -128},
         {54, 58}},
        {"near-integer edges snap",
         {0, 0, 10, 10},
         ProjectiveMatrix::Translation(3 + 1e-8, 4 - 1e-8),
         {3, 4, 13, 14},
         {13, 14},
         {0, 0},
         {3, 4}},
        {"flattened to a line",
         {0, 0, 10, 10},
         ProjectiveMatrix(1, 0, 0, 0, 0, 0, 0, 5, 1),
         {0, 5, 10, 6},
         {10, 6},
         {0, 0},
         {0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TransformDestination d = TransformDestinationRect(c.source, c.m);
        EXPECT_EQ(d.pixels.x1, c.pixels.x1);
        EXPECT_EQ(d.pixels.y1, c.pixels.y1);
        EXPECT_EQ(d.pixels.x2, c.pixels.x2);
        EXPECT_EQ(d.pixels.y2, c.pixels.y2);
        EXPECT_EQ(d.size, c.size);
        EXPECT_EQ(d.offset, c.offset);
        EXPECT_NEAR(d.origin.x(), c.origin.x(), 1e-6);
        EXPECT_NEAR(d.origin.y(), c.origin.y(), 1e-6);
        // The data's corner lies on the grid and the data rect lands on the
        // mapped pixels.
        EXPECT_EQ(int(std::floor(d.origin.x())) & 63, 0);
        EXPECT_EQ(int(std::floor(d.origin.x())) + d.DataRect().x1, d.pixels.x1);
        EXPECT_EQ(int(std::floor(d.origin.y())) + d.DataRect().y1, d.pixels.y1);
    }
    // A matrix that sends everything to infinity gives an empty result
    // instead of an overflowing conversion.
    ProjectiveMatrix inf(1, 0, 0, 0, 1, 0, 1e300, 0, 1);
    EXPECT_TRUE(TransformDestinationRect(RectI(0, 0, 4, 4), inf).size.isEmpty());
}

TEST(TransformGeometry, SnapConvexAndFlags)
{
    ProjectiveMatrix t = ProjectiveMatrix::Translation(2.7, -1.2);
    SnapTranslation(t);
    EXPECT_EQ(t.dx, 2);
    EXPECT_EQ(t.dy, -2);
    ProjectiveMatrix s(2, 0, 0, 0, 1, 0, 2.7, 0, 1);
    SnapTranslation(s);
    EXPECT_EQ(s.dx, 2.7);

    const QPointF square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const QPointF bowtie[4] = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
    const QPointF dart[4] = {{0, 0}, {4, 0}, {1, 1}, {0, 4}};
    EXPECT_TRUE(IsConvexQuad(square));
    EXPECT_FALSE(IsConvexQuad(bowtie));
    EXPECT_FALSE(IsConvexQuad(dart));

    EXPECT_EQ(InterpolationFromFlags(0x1), kNearest);
    EXPECT_EQ(InterpolationFromFlags(0x400 | 0x800), kNearest);
    EXPECT_EQ(InterpolationFromFlags(0x800), kBilinear);
    EXPECT_EQ(InterpolationFromFlags(0), kBicubic);
}

TEST(TransformKernels, IdentityAndWholePixelMovesAreExact)
{
    const int W = 150, H = 90;
    const DataChannel src = MakeChannel(W, H, Noise);
    const std::vector<uint8_t> want = Read(src);
    for (int kind : {kNearest, kBilinear, kBicubic}) {
        for (int shift : {0, 7, -64}) {
            SCOPED_TRACE(::testing::Message() << "kind " << kind << " shift " << shift);
            DataChannel dst(QSize(W, H), DataStorage::kChannelU8);
            // Destination pixel x shows source pixel x + shift.
            ASSERT_TRUE(TransformChannel(src, dst, RectI(0, 0, W, H), RectI(0, 0, W, H),
                                         ProjectiveMatrix::Translation(shift, 0), kind, nullptr));
            const std::vector<uint8_t> got = Read(dst);
            int bad = 0;
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    const int sx = x + shift;
                    const uint8_t w = (sx >= 0 && sx < W) ? want[size_t(y) * W + size_t(sx)] : 0;
                    bad += got[size_t(y) * W + size_t(x)] != w;
                }
            EXPECT_EQ(bad, 0);
        }
    }
}

TEST(TransformKernels, HalfPixelMoveAveragesAndCoversEdges)
{
    const int W = 8, H = 3;
    const DataChannel src = MakeChannel(W, H, [](int x, int) { return uint8_t(100 + 10 * x); });
    DataChannel dst(QSize(W, H), DataStorage::kChannelU8);
    ASSERT_TRUE(transformChannelBilinear<uint8_t>(src, dst, RectI(0, 0, W, H), RectI(0, 0, W, H),
                                                  ProjectiveMatrix::Translation(0.5, 0), nullptr, 0));
    const std::vector<uint8_t> got = Read(dst);
    for (int x = 0; x < W - 1; ++x)
        EXPECT_EQ(got[size_t(W + x)], 105 + 10 * x) << x;
    // The last pixel's footprint is half outside: half of 170 over 0.
    EXPECT_EQ(got[size_t(W + W - 1)], 85);
}

TEST(TransformKernels, ShrinkByThreeTakesBlockMeans)
{
    const int W = 192, H = 96;
    const DataChannel src = MakeChannel(W, H, Noise);
    const std::vector<uint8_t> s = Read(src);
    DataChannel dst(QSize(W / 3, H / 3), DataStorage::kChannelU8);
    ASSERT_TRUE(transformChannelBilinear<uint8_t>(src, dst, RectI(0, 0, W, H), RectI(0, 0, W / 3, H / 3),
                                                  ProjectiveMatrix::Scaling(3, 3), nullptr, 0));
    const std::vector<uint8_t> got = Read(dst);
    int worst = 0;
    for (int y = 1; y < H / 3 - 1; ++y)
        for (int x = 1; x < W / 3 - 1; ++x) {
            int sum = 0;
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i)
                    sum += s[size_t(3 * y + j) * W + size_t(3 * x + i)];
            worst = std::max(worst, std::abs(int(got[size_t(y) * (W / 3) + size_t(x)]) - sum / 9));
        }
    EXPECT_LE(worst, 1);
}

TEST(TransformKernels, UniformSourceGivesUniformTiles)
{
    const DataChannel src = MakeChannel(300, 300, [](int, int) { return uint8_t(77); });
    DataChannel dst(QSize(256, 256), DataStorage::kChannelU8);
    ProjectiveMatrix rot;
    rot.Rotation(10);
    rot.dx = 20;
    rot.dy = 20;
    ASSERT_TRUE(transformChannelBicubic<uint8_t>(src, dst, RectI(0, 0, 300, 300), RectI(0, 0, 256, 256), rot, nullptr,
                                                 0, true));
    // The rotated corners reach outside, but the middle tiles are shared
    // uniform tiles of 77.
    const int mid = dst.tileIndex(1, 1);
    ASSERT_TRUE(dst.isTileUniform(mid));
    uint8_t v = 0;
    dst.tileValue(mid, &v);
    EXPECT_EQ(v, 77);
}

TEST(TransformKernels, BicubicClampsOvershoot)
{
    DataChannel src(QSize(16, 16), DataStorage::kChannelFloat);
    std::vector<float> buf(256);
    for (int i = 0; i < 256; ++i)
        buf[size_t(i)] = (i % 16) < 8 ? 0.0f : 1.0f;
    DataStorage::setData(src, RectI(0, 0, 16, 16), buf.data(), 16 * 4);
    auto maxOf = [&](bool clamp) {
        DataChannel dst(QSize(64, 16), DataStorage::kChannelFloat);
        transformChannelBicubic<float>(src, dst, RectI(0, 0, 16, 16), RectI(0, 0, 64, 16),
                                       ProjectiveMatrix::Scaling(0.25, 1), nullptr, 0.0f, clamp);
        std::vector<float> out(64 * 16);
        DataStorage::getData(dst, RectI(0, 0, 64, 16), out.data(), 64 * 4);
        float mx = -1, mn = 2;
        for (int x = 8; x < 56; ++x) {
            mx = std::max(mx, out[size_t(8 * 64 + x)]);
            mn = std::min(mn, out[size_t(8 * 64 + x)]);
        }
        return std::make_pair(mn, mx);
    };
    const auto loose = maxOf(false);
    EXPECT_GT(loose.second, 1.0f); // Keys' kernel rings at a step
    EXPECT_LT(loose.first, 0.0f);
    const auto tight = maxOf(true);
    EXPECT_LE(tight.second, 1.0f);
    EXPECT_GE(tight.first, 0.0f);
}

TEST(TransformKernels, CancelStopsAfterFirstTileAndBadTypesWriteNothing)
{
    const DataChannel src = MakeChannel(256, 256, Noise);
    DataChannel dst(QSize(256, 256), DataStorage::kChannelU8);
    DataStorage::ProgressData progress;
    progress.SetCanceled(true);
    EXPECT_FALSE(transformChannelNearest<uint8_t>(src, dst, RectI(0, 0, 256, 256), RectI(0, 0, 256, 256),
                                                  ProjectiveMatrix::Translation(0.3, 0.3), &progress, 0));
    const std::vector<uint8_t> got = Read(dst), want = Read(src);
    EXPECT_EQ(got[0], want[0]);                 // first tile done
    EXPECT_EQ(got[size_t(200 * 256 + 200)], 0); // later tiles left at the fill

    DataChannel wrong(QSize(256, 256), DataStorage::kChannelU16);
    EXPECT_FALSE(TransformChannel(src, wrong, RectI(0, 0, 256, 256), RectI(0, 0, 256, 256), ProjectiveMatrix(),
                                  kBilinear, nullptr));
    // A destination rectangle outside the destination is done at once.
    EXPECT_TRUE(TransformChannel(src, dst, RectI(0, 0, 256, 256), RectI(300, 300, 400, 400), ProjectiveMatrix(),
                                 kBilinear, nullptr));
    // A singular matrix does not crash.
    EXPECT_TRUE(TransformChannel(src, dst, RectI(0, 0, 256, 256), RectI(0, 0, 256, 256),
                                 ProjectiveMatrix(0, 0, 0, 0, 0, 0, 0, 0, 1), kBicubic, nullptr));
}

TEST(TransformKernels, BoxReducePartialBlocks)
{
    std::vector<uint8_t> b = {1, 2, 3, 4, 5, //
                              6, 7, 8, 9, 10};
    std::vector<float> scratch;
    boxReduceInPlace<uint8_t>(2, 2, 5, 2, b.data(), scratch);
    EXPECT_EQ(b[0], (1 + 2 + 6 + 7) / 4);
    EXPECT_EQ(b[1], (3 + 4 + 8 + 9) / 4);
    EXPECT_EQ(b[2], (5 + 10) / 2);
}

// ImageMagick's affine distortion with point filtering and bilinear
// interpolation samples pixel centres the same way; interior pixels agree.
TEST(TransformKernels, BilinearAffineMatchesImageMagick)
{
    const QString convert = ZorpaTest::FindTool("convert-im6.q16");
    ASSERT_FALSE(convert.isEmpty()) << "convert-im6.q16 is needed";
    QTemporaryDir dir;
    const int W = 120, H = 100;
    auto smooth = [](int x, int y) {
        return uint8_t(std::lround(127.5 + 60 * std::sin(x * 0.21) + 60 * std::cos(y * 0.17 + x * 0.05)));
    };
    const DataChannel src = MakeChannel(W, H, smooth);
    {
        QFile f(dir.filePath("in.pgm"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("P5\n%1 %2\n255\n").arg(W).arg(H).toLatin1());
        const std::vector<uint8_t> s = Read(src);
        f.write(reinterpret_cast<const char*>(s.data()), qint64(s.size()));
    }
    // Forward map source -> destination: rotate by 20 degrees, scale 1.3, move.
    const double a = 20 * M_PI / 180, sc = 1.3;
    const ProjectiveMatrix fwd(sc * std::cos(a), sc * std::sin(a), 0, -sc * std::sin(a), sc * std::cos(a), 0, 40, -10,
                               1);
    ProjectiveMatrix back = fwd;
    ASSERT_TRUE(back.Invert());
    const int DW = 180, DH = 170;
    QProcess p;
    p.start(convert,
            {dir.filePath("in.pgm"), "-filter", "point", "-interpolate", "bilinear", "-virtual-pixel", "black",
             "-define", QStringLiteral("distort:viewport=%1x%2+0+0").arg(DW).arg(DH), "-distort", "AffineProjection",
             QStringLiteral("%1,%2,%3,%4,%5,%6")
                 .arg(fwd.m11, 0, 'g', 17)
                 .arg(fwd.m12, 0, 'g', 17)
                 .arg(fwd.m21, 0, 'g', 17)
                 .arg(fwd.m22, 0, 'g', 17)
                 .arg(fwd.dx, 0, 'g', 17)
                 .arg(fwd.dy, 0, 'g', 17),
             "-depth", "8", dir.filePath("out.gray")});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile out(dir.filePath("out.gray"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray ref = out.readAll();
    ASSERT_EQ(ref.size(), DW * DH);

    DataChannel dst(QSize(DW, DH), DataStorage::kChannelU8);
    ASSERT_TRUE(transformChannelBilinear<uint8_t>(src, dst, RectI(0, 0, W, H), RectI(0, 0, DW, DH), back, nullptr, 0));
    const std::vector<uint8_t> got = Read(dst);
    int compared = 0, worst = 0;
    for (int y = 0; y < DH; ++y)
        for (int x = 0; x < DW; ++x) {
            double X, Y;
            back.Map(x + 0.5, y + 0.5, X, Y);
            if (X < 2 || Y < 2 || X > W - 2 || Y > H - 2)
                continue; // borders blend differently by design
            ++compared;
            worst = std::max(worst, std::abs(int(got[size_t(y) * DW + size_t(x)]) - int(uint8_t(ref[y * DW + x]))));
        }
    EXPECT_GT(compared, 5000);
    EXPECT_LE(worst, 2);
}

namespace {

// RGB (ids 2, 3, 4) plus optional alpha, 8-bit.
DataStorage::PixelPlane MakePlane(int w, int h, bool alpha, const std::function<uint8_t(int, int, int)>& f)
{
    const uint32_t mask = (1u << 2) | (1u << 3) | (1u << 4) | (alpha ? (1u << 13) : 0u);
    DataStorage::PixelPlane plane(mask, DataStorage::kChannelU8, QSize(w, h));
    for (int id : {2, 3, 4, 13}) {
        if (!plane.HasChannel(id))
            continue;
        std::vector<uint8_t> buf(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                buf[size_t(y) * size_t(w) + size_t(x)] = f(id, x, y);
        DataStorage::setData(*plane.GetChannelForWrite(id), RectI(0, 0, w, h), buf.data(), unsigned(w));
    }
    return plane;
}

} // namespace

TEST(TransformPlanes, IdentityAndWholeMovesExactWithAlpha)
{
    const int W = 100, H = 70;
    auto f = [](int id, int x, int y) { return id == 13 ? uint8_t((x * 7 + y) % 2 ? 255 : 90) : Noise(x + id, y); };
    const DataStorage::PixelPlane src = MakePlane(W, H, true, f);
    for (int kind : {kNearest, kBilinear, kBicubic}) {
        for (int shift : {0, 5}) {
            SCOPED_TRACE(::testing::Message() << "kind " << kind << " shift " << shift);
            DataStorage::PixelPlane dst(src.GetChannelMask(DataStorage::kAllChannelsMask), DataStorage::kChannelU8,
                                        QSize(W, H));
            ASSERT_TRUE(TransformPlaneTo(src, dst, RectI(0, 0, W, H), ProjectiveMatrix::Translation(0, shift), kind,
                                         nullptr, nullptr));
            int bad = 0;
            for (int id : {2, 3, 4, 13}) {
                const std::vector<uint8_t> got = Read(*dst.GetChannel(id));
                for (int y = 0; y < H - shift; ++y)
                    for (int x = 0; x < W; ++x)
                        bad += got[size_t(y) * W + size_t(x)] != f(id, x, y + shift);
                if (id == 13)
                    for (int y = H - shift; y < H; ++y)
                        bad += got[size_t(y) * W] != 0; // nothing reaches these rows
            }
            EXPECT_EQ(bad, 0);
        }
    }
}

TEST(TransformPlanes, NoAlphaDestinationShowsBackgroundAndHalfCoveredEdge)
{
    const int W = 8, H = 8;
    const DataStorage::PixelPlane src = MakePlane(W, H, false, [](int, int, int) { return uint8_t(0); });
    DataStorage::PixelPlane dst(src.GetChannelMask(DataStorage::kAllChannelsMask), DataStorage::kChannelU8,
                                QSize(16, 8));
    // Destination x 0..15 reads source x - 0.5: the source ends half-way
    // into destination pixel 8.
    ASSERT_TRUE(TransformPlaneTo(src, dst, RectI(0, 0, 16, 8), ProjectiveMatrix::Translation(-0.5, 0), kBilinear,
                                 nullptr, nullptr));
    const std::vector<uint8_t> got = Read(*dst.GetChannel(2));
    EXPECT_EQ(got[size_t(4 * 16 + 3)], 0);
    EXPECT_EQ(got[size_t(4 * 16 + 8)], 128); // half black over white
    EXPECT_EQ(got[size_t(4 * 16 + 12)], 255);

    // Fully transparent source: an alpha destination stays at alpha 0.
    const DataStorage::PixelPlane clear =
        MakePlane(W, H, true, [](int id, int, int) { return uint8_t(id == 13 ? 0 : 200); });
    DataStorage::PixelPlane out(clear.GetChannelMask(DataStorage::kAllChannelsMask), DataStorage::kChannelU8,
                                QSize(W, H));
    ASSERT_TRUE(TransformPlaneTo(clear, out, RectI(0, 0, W, H), ProjectiveMatrix::Translation(0.3, 0.6), kBilinear,
                                 nullptr, nullptr));
    for (uint8_t a : Read(*out.GetChannel(13)))
        ASSERT_EQ(a, 0);
}

TEST(TransformGeometry, EmptySourceRectGivesNoData)
{
    // contentBounds of an all-zero channel is inverted: (w, h, 0, 0).
    const TransformDestination d = TransformDestinationRect(RectI(64, 64, 0, 0), ProjectiveMatrix::Translation(3, 4));
    EXPECT_TRUE(d.size.isEmpty());
    EXPECT_EQ(d.origin, QPointF(3, 4));
}

// The plane kernel on an RGB plane against ImageMagick, as for one channel:
// interior pixels of a rotated and shrunk-by-1.6 copy agree within 2 levels.
TEST(TransformPlanes, BilinearRgbMatchesImageMagick)
{
    const QString convert = ZorpaTest::FindTool("convert-im6.q16");
    ASSERT_FALSE(convert.isEmpty()) << "convert-im6.q16 is needed";
    QTemporaryDir dir;
    const int W = 140, H = 110;
    auto f = [](int id, int x, int y) {
        return uint8_t(std::lround(127.5 + 55 * std::sin(x * 0.13 * id) + 55 * std::cos(y * 0.11 + x * 0.03 * id)));
    };
    const DataStorage::PixelPlane src = MakePlane(W, H, false, f);
    {
        QFile file(dir.filePath("in.ppm"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("P6\n%1 %2\n255\n").arg(W).arg(H).toLatin1());
        QByteArray px;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                for (int id : {2, 3, 4})
                    px.append(char(f(id, x, y)));
        file.write(px);
    }
    const double a = -33 * M_PI / 180, sc = 1 / 1.6;
    const ProjectiveMatrix fwd(sc * std::cos(a), sc * std::sin(a), 0, -sc * std::sin(a), sc * std::cos(a), 0, 20, 60,
                               1);
    ProjectiveMatrix back = fwd;
    ASSERT_TRUE(back.Invert());
    const int DW = 150, DH = 150;
    QProcess p;
    p.start(convert,
            {dir.filePath("in.ppm"), "-filter", "point", "-interpolate", "bilinear", "-virtual-pixel", "white",
             "-define", QStringLiteral("distort:viewport=%1x%2+0+0").arg(DW).arg(DH), "-distort", "AffineProjection",
             QStringLiteral("%1,%2,%3,%4,%5,%6")
                 .arg(fwd.m11, 0, 'g', 17)
                 .arg(fwd.m12, 0, 'g', 17)
                 .arg(fwd.m21, 0, 'g', 17)
                 .arg(fwd.m22, 0, 'g', 17)
                 .arg(fwd.dx, 0, 'g', 17)
                 .arg(fwd.dy, 0, 'g', 17),
             "-depth", "8", QStringLiteral("rgb:%1").arg(dir.filePath("out.rgb"))});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile out(dir.filePath("out.rgb"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray ref = out.readAll();
    ASSERT_EQ(ref.size(), DW * DH * 3);

    DataStorage::PixelPlane dst(src.GetChannelMask(DataStorage::kAllChannelsMask), DataStorage::kChannelU8,
                                QSize(DW, DH));
    ASSERT_TRUE(TransformPlaneTo(src, dst, RectI(0, 0, DW, DH), back, kBilinear, nullptr, nullptr));
    int compared = 0, worst = 0;
    for (int c = 0; c < 3; ++c) {
        const std::vector<uint8_t> got = Read(*dst.GetChannel(2 + c));
        for (int y = 0; y < DH; ++y)
            for (int x = 0; x < DW; ++x) {
                double X, Y;
                back.Map(x + 0.5, y + 0.5, X, Y);
                if (X < 2 || Y < 2 || X > W - 2 || Y > H - 2)
                    continue;
                ++compared;
                worst = std::max(
                    worst, std::abs(int(got[size_t(y) * DW + size_t(x)]) - int(uint8_t(ref[(y * DW + x) * 3 + c]))));
            }
    }
    EXPECT_GT(compared, 10000);
    EXPECT_LE(worst, 2);
}
