// The viewport caption's halo against a double-precision Gaussian of
// standard deviation 1.5 (the soft spread the caption asks for), and the
// caption as it reaches the frame against the text composited here from the
// same rendering, that Gaussian and the caption colour's opacity.
#include "ViewFixture.h"

#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Zorpa;
using namespace Zorpa::GPU;

namespace {

// Exact Gaussian (sigma 1.5, taps to 6 sigma) of an alpha mask, zero
// outside the image.
std::vector<double> gaussian(const QImage& img)
{
    const int w = img.width(), h = img.height(), R = 9;
    const double sigma = 1.5;
    std::vector<double> k(2 * R + 1);
    double sum = 0;
    for (int i = -R; i <= R; ++i)
        sum += k[size_t(i + R)] = std::exp(-i * i / (2 * sigma * sigma));
    for (double& v : k)
        v /= sum;
    std::vector<double> a(size_t(w) * h), t(a.size()), out(a.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            a[size_t(y) * w + x] = qAlpha(img.pixel(x, y)) / 255.0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double s = 0;
            for (int i = -R; i <= R; ++i)
                if (x + i >= 0 && x + i < w)
                    s += a[size_t(y) * w + x + i] * k[size_t(i + R)];
            t[size_t(y) * w + x] = s;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double s = 0;
            for (int i = -R; i <= R; ++i)
                if (y + i >= 0 && y + i < h)
                    s += t[size_t(y + i) * w + x] * k[size_t(i + R)];
            out[size_t(y) * w + x] = s;
        }
    return out;
}

struct MaskCase
{
    const char* name;
    void (*draw)(QPainter&);
};

const MaskCase kMasks[] = {
    {"hairline", [](QPainter& p) { p.fillRect(QRect(20, 6, 1, 30), Qt::white); }},
    {"square", [](QPainter& p) { p.fillRect(QRect(14, 12, 12, 12), Qt::white); }},
    {"dot", [](QPainter& p) { p.fillRect(QRect(20, 20, 1, 1), Qt::white); }},
    {"soft_text",
     [](QPainter& p) {
         QFont f(QStringLiteral("Verdana"));
         f.setPixelSize(18);
         f.setBold(true);
         p.setRenderHint(QPainter::TextAntialiasing);
         p.setFont(f);
         p.setPen(QColor(255, 255, 255, 200));
         p.drawText(8, 28, QStringLiteral("Ag"));
     }},
};

class CaptionHalo : public ::testing::TestWithParam<MaskCase>
{};

// Pixels at least 8 away from the image edge (where the image ends the
// blur may treat the outside differently) within 6 levels, mean below 1:
// three box passes stand for the Gaussian.
TEST_P(CaptionHalo, SoftensLikeAGaussianOfOneAndAHalfPixels)
{
    const MaskCase c = GetParam();
    QImage img(48, 44, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        c.draw(p);
    }
    const std::vector<uint8_t> halo = FastViewport::CaptionHalo(img);
    const std::vector<double> ref = gaussian(img);
    ASSERT_EQ(halo.size(), ref.size());
    double worst = 0, sum = 0, total = 0;
    int n = 0;
    for (int y = 8; y < img.height() - 8; ++y)
        for (int x = 8; x < img.width() - 8; ++x) {
            const double want = ref[size_t(y) * img.width() + x] * 255.0;
            const double d = std::fabs(halo[size_t(y) * img.width() + x] - want);
            worst = std::max(worst, d);
            sum += d;
            total += halo[size_t(y) * img.width() + x];
            ++n;
        }
    EXPECT_LE(worst, 6.0) << c.name;
    EXPECT_LT(sum / n, 1.0) << c.name;
    EXPECT_GT(total, 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Masks, CaptionHalo, ::testing::ValuesIn(kMasks),
                         [](const auto& info) { return std::string(info.param.name); });

// The caption "After" at the top centre of a black viewport: the frame holds
// the text over its dark halo at the caption colour's opacity (160 / 255 of
// white by default).
TEST(CaptionFrame, TextOverItsHaloAtTheCaptionOpacity)
{
    const QSize view(300, 120);
    auto device = GPUDevice::CreateOffscreen(Backend::Raster, view);
    ASSERT_TRUE(device);
    FastViewport v;
    v.SetOffscreenDevice(device.get());
    v.SetViewportRect(IRect(0, 0, view.width(), view.height()));
    v.show();
    const QColor bg(30, 120, 200);
    v.SetBackgroundColor(bg);
    const QString text = QStringLiteral("After");
    v.SetCaption(text);
    ViewTest::SettleFrames(v, *device, true, 4);
    device->MakeCurrent();
    const QImage frame = device->ReadFrame().convertToFormat(QImage::Format_ARGB32);
    device->DoneCurrent();

    // The caption's own rendering: the text with 2 pixels around it.
    QFont font(QStringLiteral("Verdana"));
    font.setBold(true);
    font.setWeight(75);
    font.setPixelSize(30);
    font.setStyleStrategy(QFont::PreferAntialias);
    const QFontMetrics fm(font);
    const QRect tb = fm.boundingRect(text);
    const int w = tb.width() + 4, h = tb.height() + 4;
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(2, fm.ascent() + 2, text);
    }
    const std::vector<double> H = gaussian(img);
    const double opacity = 160.0 / 255.0;
    const int x0 = (view.width() - w) / 2, y0 = 2;
    double worst = 0, sum = 0;
    int n = 0, darkened = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double g = qAlpha(img.pixel(x, y)) / 255.0, hv = H[size_t(y) * w + x];
            const double a = hv + g - hv * g;
            // Text colour white (premultiplied by g), halo black; then over
            // the background at the caption's opacity.
            const double coverage = a * opacity;
            const QRgb got = frame.pixel(x0 + x, y0 + y);
            const double want[3] = {255 * g * opacity + bg.red() * (1 - coverage),
                                    255 * g * opacity + bg.green() * (1 - coverage),
                                    255 * g * opacity + bg.blue() * (1 - coverage)};
            const int have[3] = {qRed(got), qGreen(got), qBlue(got)};
            for (int c = 0; c < 3; ++c) {
                const double d = std::fabs(have[c] - want[c]);
                // At the image's edge the blur sees its own border, not zeros.
                if (x >= 3 && y >= 3 && x < w - 3 && y < h - 3)
                    worst = std::max(worst, d);
                sum += d;
                ++n;
            }
            darkened += g < 0.01 && hv > 0.2 && qBlue(got) < bg.blue() - 20;
        }
    EXPECT_LE(worst, 4.0);
    EXPECT_LT(sum / n, 0.6);
    EXPECT_GT(darkened, 30); // the halo shows around the letters
    // Nothing of the caption outside its place.
    for (int y = y0 + h + 1; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x)
            ASSERT_EQ(frame.pixel(x, y), bg.rgb()) << x << "," << y;
    v.SetOffscreenDevice(nullptr);
}

} // namespace
