// Page Curl runs: tiles and the job pool give exactly the whole-image
// render of the model, the pyramid path equals the buffer path, the base
// colour and the transparent option, sources without alpha, refusals, and
// the preview picture of the fold-line widget.
#include "FrameRunUtil.h"

#include "datastorage/ColorExchange.h"
#include "effects/group1/PageCurlGeometry.h"
#include "effects/group1/f04_Corner.h"
#include "effects/support/DataUtils.h"
#include "effects/support/ImageConvert.h"

#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

using namespace FrameRun;
using Zorpa::Effects::CurlGeometry;

namespace {

// The model rendered over the whole image as one rectangle (no tiles, no
// pool, no planes): what the run must give before its background step.
std::vector<uint8_t> ModelRender(const PixelPlane& photo, float radius, QPointF slope, float obl, float grad,
                                 QColor side)
{
    const int W = photo.Width(), H = photo.Height();
    CurlGeometry g;
    EXPECT_TRUE(Zorpa::Effects::SetupCurlGeometry(g, W, H, radius, slope.x(), slope.y(), obl, grad));
    const PixelFormat f = photo.GetPixelFormat();
    alignas(8) uint8_t s[32], b[32];
    ColorExchange::FromQColor(side).ToPixel(f, photo.Profile(), s, Zorpa::CMM::TransformOptions());
    ColorExchange::FromQColor(Qt::black).ToPixel(f, photo.Profile(), b, Zorpa::CMM::TransformOptions());
    EXPECT_TRUE(Zorpa::Effects::SetCurlPixelFormat(g, f, s, b));
    std::vector<uint8_t> img = ReadPlane(photo), out = img, back(img.size(), 0);
    std::vector<uint8_t> codes(size_t(W) * H, Zorpa::Effects::kCurlUntouched);
    g.image = img.data();
    const IntRect all(0, 0, W, H);
    Zorpa::Effects::CurlFirstPassTile(g, all, out.data(), back.data(), codes.data());
    Zorpa::Effects::CurlSecondPassTile(g, all, img.data(), out.data(), back.data(), codes.data());
    return out;
}

class FakeSlopping : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QImage image READ image)
public:
    using QWidget::QWidget;
    QImage image() const { return m_image; }
    Q_INVOKABLE void setImage(const QImage& img)
    {
        m_image = img;
        ++sets;
    }
    int sets = 0;

private:
    QImage m_image;
};

} // namespace

TEST(PageCurl, TiledRunEqualsTheWholeImageModel)
{
    struct Case
    {
        int W, H;
        float radius;
        QPointF slope;
        float obl, grad;
        int type;
    };
    const Case cases[] = {
        {300, 220, 0.51f, {320, 0.5}, 0.5f, 0.5f, kChannelU8},
        {257, 193, 0.3f, {30, 0.2}, 0.7f, 0.8f, kChannelU8},
        {200, 260, 0.4f, {200, 0.3}, 0.3f, 0.5f, kChannelU16},
        {190, 150, 0.6f, {90, 0.1}, 0.5f, 1.0f, kChannelFloat},
        // Whole tiles lifted off and whole tiles out of reach.
        {330, 260, 0.1f, {0, -0.3}, 0.5f, 0.5f, kChannelU16},
        {330, 260, 0.2f, {135, 0.1}, 0.5f, 0.5f, kChannelU8},
        // Many tiles: the 2 x 2 blocks of the roll's samples cross tile
        // corners while the per-thread tile cache is full.
        {600, 450, 0.7f, {300, 0.05}, 0.4f, 0.6f, kChannelU8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.W << "x" << c.H << " angle " << c.slope.x() << " type " << c.type);
        const PixelPlane photo = MakePhoto(c.W, c.H, kRgba, c.type, 11);
        const std::vector<uint8_t> model = ModelRender(photo, c.radius, c.slope, c.obl, c.grad, QColor(220, 220, 220));
        f04_Corner e;
        const Result r = RunWithLists(
            e, photo, {"cornerRadius", "cornerSlopping", "cornerObiliquity", "cornerGradient", "cornerColorAlpha"},
            {double(c.radius), c.slope, double(c.obl), double(c.grad), true});
        ASSERT_TRUE(r.ok);
        EXPECT_TRUE(ReadPlane(r.plane) == model);
        EXPECT_NE(ReadPlane(photo), model);

        // The whole-image buffer gives the same bytes as the source tiles.
        const int64_t old = f04_Corner::SetWholeImageLimitForTesting(INT64_MAX);
        const Result p = RunWithLists(
            e, photo, {"cornerRadius", "cornerSlopping", "cornerObiliquity", "cornerGradient", "cornerColorAlpha"},
            {double(c.radius), c.slope, double(c.obl), double(c.grad), true});
        f04_Corner::SetWholeImageLimitForTesting(old);
        ASSERT_TRUE(p.ok);
        EXPECT_TRUE(ReadPlane(p.plane) == model);
    }
}

TEST(PageCurl, BaseColourAndTransparentOption)
{
    const int W = 240, H = 180;
    const PixelPlane photo = MakePhoto(W, H, kRgba, kChannelU8, 5);
    // Angle 0: everything right of x = cx + N is lifted; with R = 11 the
    // roll reaches 11 pixels either side of the line.
    const double dist = 0.2;
    const double N = std::sqrt(double(W * W + H * H)) * dist * 0.5;
    const int xLine = int(W * 0.5 + N);
    f04_Corner e;
    const Result cut = RunWithLists(e, photo, {"cornerSlopping", "cornerRadius"}, {QPointF(0, dist), 0.25});
    const Result filled =
        RunWithLists(e, photo, {"cornerSlopping", "cornerRadius", "cornerColorAlpha", "cornerColorBase"},
                     {QPointF(0, dist), 0.25, false, QColor(10, 20, 30)});
    ASSERT_TRUE(cut.ok);
    ASSERT_TRUE(filled.ok);
    const std::vector<uint8_t> src = ReadPlane(photo), a = ReadPlane(cut.plane), b = ReadPlane(filled.plane);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const size_t o = (size_t(y) * W + x) * 4;
            if (x < xLine - 13) {
                ASSERT_EQ(0, std::memcmp(&a[o], &src[o], 4)) << x << "," << y;
            } else if (x > xLine + 13) {
                ASSERT_EQ(a[o + 3], 0) << "lifted: transparent " << x << "," << y;
                ASSERT_EQ(b[o + 0], 10);
                ASSERT_EQ(b[o + 1], 20);
                ASSERT_EQ(b[o + 2], 30);
            }
            ASSERT_EQ(b[o + 3], 255) << "an opaque base makes the whole result opaque";
        }
}

TEST(PageCurl, SourceWithoutAlphaGetsTheBaseColour)
{
    const PixelPlane photo = MakePhoto(160, 120, kRgb, kChannelU8, 6);
    f04_Corner e;
    const Result r = RunWithLists(e, photo, {"cornerColorBase"}, {QColor(200, 0, 100)}); // option on: no alpha
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.plane.HasChannel(kChannelAlpha));
    const std::vector<uint8_t> v = ReadPlane(r.plane);
    // The lower right corner is lifted by the default fold.
    const size_t o = (size_t(119) * 160 + 159) * 3;
    EXPECT_EQ(v[o], 200);
    EXPECT_EQ(v[o + 1], 0);
    EXPECT_EQ(v[o + 2], 100);
    // The upper left corner is far from the roll.
    EXPECT_EQ(0, std::memcmp(v.data(), ReadPlane(photo).data(), 3));
    // CMYK and grey sources run too.
    EXPECT_TRUE(RunWithLists(e, MakePhoto(90, 70, kCmyk, kChannelU8), {}, {}).ok);
    EXPECT_TRUE(RunWithLists(e, MakePhoto(90, 70, kGray, kChannelU16), {}, {}).ok);
}

TEST(PageCurl, RefusalsAndMends)
{
    const PixelPlane photo = MakePhoto(100, 100, kRgba, kChannelU8, 8);
    f04_Corner e;
    // A cone too thick for its fold segment: false, destination unchanged.
    Result r =
        RunWithLists(e, photo, {"cornerRadius", "cornerSlopping", "cornerObiliquity"}, {1.0, QPointF(135, 0.985), 0.9});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(ReadPlane(r.plane), ReadPlane(photo));
    // Fold lines that miss the image, cylinder and cone: defined results.
    for (double obl : {0.5, 0.9, 0.1}) {
        r = RunWithLists(e, photo, {"cornerSlopping", "cornerObiliquity"}, {QPointF(45, 1.6), obl});
        ASSERT_TRUE(r.ok) << obl;
        EXPECT_EQ(ReadPlane(r.plane), ReadPlane(photo)) << "the whole image lies on the kept side";
        r = RunWithLists(e, photo, {"cornerSlopping", "cornerObiliquity"}, {QPointF(45, -1.6), obl});
        ASSERT_TRUE(r.ok) << obl;
        const std::vector<uint8_t> v = ReadPlane(r.plane);
        for (size_t i = 3; i < v.size(); i += 4)
            ASSERT_EQ(v[i], 0) << "the whole image is lifted";
    }
    // Radius 0 (slider 100 on a 100 x 100 photo): the lifted side is removed
    // without a roll; away from the line nothing else changes.
    r = RunWithLists(e, photo, {"cornerRadius", "cornerSlopping"}, {0.01, QPointF(0, 0.2)});
    ASSERT_TRUE(r.ok);
    {
        const double xLine = 50 + std::sqrt(20000.0) * 0.2 * 0.5;
        const std::vector<uint8_t> a = ReadPlane(photo), b = ReadPlane(r.plane);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                const size_t o = (size_t(y) * 100 + x) * 4;
                if (x + 0.5 < xLine - 1.5) {
                    ASSERT_EQ(0, std::memcmp(&a[o], &b[o], 4)) << x << "," << y;
                } else if (x + 0.5 > xLine + 1.5) {
                    ASSERT_EQ(b[o + 3], 0) << x << "," << y;
                }
            }
    }
    // Hostile slope values from a list.
    for (const QPointF s : {QPointF(1e30, 0.5), QPointF(-725, 0.3), QPointF(qQNaN(), qQNaN()), QPointF(10, 1e30)})
        RunWithLists(e, photo, {"cornerSlopping"}, {s});

    ProgressData cancelled;
    cancelled.SetCanceled(true);
    EXPECT_FALSE(RunWithLists(e, photo, {}, {}, &cancelled).ok);
}

TEST(PageCurl, LevelToQImageFormats)
{
    const PixelPlane rgba = MakePhoto(20, 10, kRgba, kChannelU8, 1);
    DataPyramid p1(rgba);
    QImage img;
    ASSERT_TRUE(LevelToQImage(img, Zorpa::CMM::cProfile::ptr_t(), p1.GetLevel(0), false));
    ASSERT_EQ(img.format(), QImage::Format_ARGB32);
    const std::vector<uint8_t> v = ReadPlane(rgba); // R, G, B, A
    const QRgb px = img.pixel(7, 3);
    const size_t o = (3 * 20 + 7) * 4;
    EXPECT_EQ(qRed(px), v[o]);
    EXPECT_EQ(qGreen(px), v[o + 1]);
    EXPECT_EQ(qBlue(px), v[o + 2]);
    EXPECT_EQ(qAlpha(px), v[o + 3]);

    const PixelPlane gray = MakePhoto(20, 10, kGray, kChannelU8, 1);
    DataPyramid p2(gray);
    ASSERT_TRUE(LevelToQImage(img, Zorpa::CMM::cProfile::ptr_t(), p2.GetLevel(0), false));
    EXPECT_EQ(img.format(), QImage::Format_Indexed8);
    EXPECT_EQ(img.pixelIndex(5, 5), ReadPlane(gray)[5 * 20 + 5]);
    ASSERT_TRUE(LevelToQImage(img, Zorpa::CMM::cProfile::ptr_t(), p2.GetLevel(0), true));
    EXPECT_EQ(img.format(), QImage::Format_RGB32);

    ASSERT_TRUE(LevelToQImage(img, Zorpa::CMM::cProfile::ptr_t(), DataPyramidLevel(), false));
    EXPECT_TRUE(img.isNull());
}

TEST(PageCurl, PreviewPictureIsSetOncePerImage)
{
    QWidget container;
    auto* page = new QWidget(&container);
    page->setObjectName("page_Corner");
    auto* slopping = new FakeSlopping(page);
    slopping->setObjectName("cornerSlopping");
    f04_Corner e;
    e.InitUi(&container);
    DataUtils data;
    data.sourcePyramid.Assign(MakePhoto(1200, 900, kRgba, kChannelU8, 2));
    data.fileName_ = "first.png";
    int windowStandIn = 0;
    PluginUI* window = reinterpret_cast<PluginUI*>(&windowStandIn);
    EXPECT_TRUE(e.Activate(window, &data, nullptr, nullptr));
    EXPECT_EQ(slopping->sets, 1);
    EXPECT_EQ(slopping->image().text("Url"), "first.png");
    // The smallest level whose longer side is still at least 512.
    EXPECT_EQ(std::max(slopping->image().width(), slopping->image().height()), 600);
    EXPECT_FALSE(e.Invalidate());
    EXPECT_EQ(slopping->sets, 1);
    data.fileName_ = "second.png";
    EXPECT_TRUE(e.Invalidate());
    EXPECT_EQ(slopping->sets, 2);
    EXPECT_FALSE(e.Deactivate());
    data.fileName_ = "third.png";
    EXPECT_FALSE(e.Invalidate()) << "nothing outside the activated span";
}

#include "PageCurlTest.moc"
