// A raster layer transformed through the layer interface (placement, record
// origin and matrix composed, new data placed on the 64-pixel grid) lands
// where ImageMagick's affine distortion of the same pixels lands, pixel for
// pixel in document coordinates.
#include "document/LayerGroup.h"
#include "document/LayerTransform.h"

#include "datastorage/PixelPlane.h"
#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>

using namespace Zorpa;
using namespace Zorpa::Document;
using Zorpa::DataStorage::PixelPlane;

namespace {

constexpr int kW = 96, kH = 80;

uint8_t Pattern(int id, int x, int y)
{
    return uint8_t(std::lround(127.5 + 55 * std::sin(x * 0.11 * id) + 55 * std::cos(y * 0.09 + x * 0.04 * id)));
}

// Row-vector affine product a . b written out in doubles, kept apart from
// the code under test.
struct Affine
{
    double a, b, c, d, e, f; // (x, y) -> (x a + y c + e, x b + y d + f)
    Affine Then(const Affine& o) const
    {
        return {a * o.a + b * o.c, a * o.b + b * o.d,       c * o.a + d * o.c,
                c * o.b + d * o.d, e * o.a + f * o.c + o.e, e * o.b + f * o.d + o.f};
    }
    void Map(double x, double y, double& X, double& Y) const
    {
        X = x * a + y * c + e;
        Y = x * b + y * d + f;
    }
    Affine Inverse() const
    {
        const double det = a * d - b * c;
        const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(e * ia + f * ic), -(e * ib + f * id)};
    }
};

// ImageMagick's rendering of the source through `fwd` over the document
// rectangle (x, y, w, h), as interleaved RGB.
QByteArray Reference(const QString& interpolate, const Affine& fwd, int x, int y, int w, int h)
{
    const QString convert = ZorpaTest::FindTool("convert-im6.q16");
    EXPECT_FALSE(convert.isEmpty()) << "convert-im6.q16 is needed";
    if (convert.isEmpty())
        return {};
    QTemporaryDir dir;
    QFile in(dir.filePath("in.ppm"));
    if (!in.open(QIODevice::WriteOnly))
        return {};
    in.write(QStringLiteral("P6\n%1 %2\n255\n").arg(kW).arg(kH).toLatin1());
    QByteArray px;
    for (int j = 0; j < kH; ++j)
        for (int i = 0; i < kW; ++i)
            for (int id : {2, 3, 4})
                px.append(char(Pattern(id, i, j)));
    in.write(px);
    in.close();
    QProcess p;
    p.start(convert, {dir.filePath("in.ppm"), "-filter", "point", "-interpolate", interpolate, "-virtual-pixel",
                      "black", "-define",
                      QStringLiteral("distort:viewport=%1x%2%3%4%5%6")
                          .arg(w)
                          .arg(h)
                          .arg(x < 0 ? "" : "+")
                          .arg(x)
                          .arg(y < 0 ? "" : "+")
                          .arg(y),
                      "-distort", "AffineProjection",
                      QStringLiteral("%1,%2,%3,%4,%5,%6")
                          .arg(fwd.a, 0, 'g', 17)
                          .arg(fwd.b, 0, 'g', 17)
                          .arg(fwd.c, 0, 'g', 17)
                          .arg(fwd.d, 0, 'g', 17)
                          .arg(fwd.e, 0, 'g', 17)
                          .arg(fwd.f, 0, 'g', 17),
                      "-depth", "8", QStringLiteral("rgb:%1").arg(dir.filePath("out.rgb"))});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile out(dir.filePath("out.rgb"));
    if (!out.open(QIODevice::ReadOnly))
        return {};
    return out.readAll();
}

} // namespace

TEST(LayerTransformOracle, RotatedScaledLayerMatchesImageMagick)
{
    struct Case
    {
        const char* what;
        int flags;
        const char* interpolate;
        int tolerance;      // levels
        double maxMismatch; // share of compared samples allowed past the tolerance
    };
    // Nearest may pick the other neighbour where a pixel centre maps within
    // rounding of a source pixel edge: a handful of samples, never a shift.
    const Case cases[] = {
        {"nearest", 0x1, "nearest", 0, 0.002},
        {"nearest (0x400)", 0x400, "nearest", 0, 0.002},
        {"bilinear", 0x800, "bilinear", 2, 0.0},
    };
    // Layer at (130, 70); the record rotates by 25 degrees, scales by 1.2 and
    // moves, about its own origin (10, 20).
    const double ang = 25 * M_PI / 180, sc = 1.2;
    const Affine place{1, 0, 0, 1, 130, 70};
    const Affine toOrigin{1, 0, 0, 1, -10, -20};
    const Affine x{sc * std::cos(ang), sc * std::sin(ang), -sc * std::sin(ang), sc * std::cos(ang), 57.3, 41.6};
    const Affine fwd = place.Then(toOrigin).Then(x); // source pixel -> document
    const Affine back = fwd.Inverse();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RasterLayer::ptr_t src(new RasterLayer);
        SharedPtr<PixelPlane> plane(
            new PixelPlane((1u << 2) | (1u << 3) | (1u << 4) | (1u << 13), DataStorage::kChannelU8, QSize(kW, kH)));
        for (int id : {2, 3, 4, 13}) {
            std::vector<uint8_t> buf(size_t(kW * kH));
            for (int j = 0; j < kH; ++j)
                for (int i = 0; i < kW; ++i)
                    buf[size_t(j * kW + i)] = id == 13 ? 255 : Pattern(id, i, j);
            DataStorage::setData(*plane->GetChannelForWrite(id), RectI(0, 0, kW, kH), buf.data(), kW);
        }
        src->SetData(plane);
        src->SetPosition(130, 70);
        RasterLayer::ptr_t layer(static_cast<RasterLayer*>(src->Clone()));

        XFormUtils::Transform t = XFormUtils::Transform::FromRect(10, 20, kW, kH);
        t.angle = 25;
        t.scaleX = t.scaleY = sc;
        t.matrix = ProjectiveMatrix(x.a, x.b, 0, x.c, x.d, 0, x.e, x.f, 1);
        BlendPool pool;
        static_cast<Layer&>(*layer).Transform(*src, t, QSize(), pool, c.flags, nullptr);

        // Where the mapped source corners fall decides the new data: its
        // top-left is the grid line at or above/left of them, and the
        // position keeps the mapped corner's fraction.
        double minX = 1e9, minY = 1e9;
        for (const auto& corner : {std::pair<int, int>{0, 0}, {kW, 0}, {0, kH}, {kW, kH}}) {
            double X, Y;
            fwd.Map(corner.first, corner.second, X, Y);
            minX = std::min(minX, X), minY = std::min(minY, Y);
        }
        const int gx = int(std::floor(std::floor(minX) / 64)) * 64, gy = int(std::floor(std::floor(minY) / 64)) * 64;
        ASSERT_TRUE(layer->Data());
        EXPECT_EQ(int(std::floor(layer->Position().x())), gx);
        EXPECT_EQ(int(std::floor(layer->Position().y())), gy);
        EXPECT_NEAR(layer->Position().x() - gx, minX - std::floor(minX), 1e-9);
        EXPECT_NEAR(layer->Position().y() - gy, minY - std::floor(minY), 1e-9);
        EXPECT_EQ(src->Data().get(), plane.get()); // the source keeps its data

        const PixelPlane& got = *layer->Data();
        const int w = got.Width(), h = got.Height();
        const QByteArray ref = Reference(QString::fromLatin1(c.interpolate), fwd, gx, gy, w, h);
        ASSERT_EQ(ref.size(), w * h * 3);
        int compared = 0, over = 0, worst = 0;
        for (int ch = 0; ch < 3; ++ch) {
            std::vector<uint8_t> buf(size_t(w) * size_t(h));
            DataStorage::getData(*got.GetChannel(2 + ch), RectI(0, 0, w, h), buf.data(), unsigned(w));
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i) {
                    double X, Y;
                    back.Map(gx + i + 0.5, gy + j + 0.5, X, Y);
                    if (X < 2 || Y < 2 || X > kW - 2 || Y > kH - 2)
                        continue; // edges blend by coverage by design
                    ++compared;
                    const int d =
                        std::abs(int(buf[size_t(j) * size_t(w) + size_t(i)]) - int(uint8_t(ref[(j * w + i) * 3 + ch])));
                    worst = std::max(worst, d);
                    over += d > c.tolerance;
                }
        }
        EXPECT_GT(compared, 15000);
        EXPECT_LE(over, int(c.maxMismatch * compared)) << "worst " << worst;
        if (c.maxMismatch == 0) {
            EXPECT_LE(worst, c.tolerance);
        }
    }
}
