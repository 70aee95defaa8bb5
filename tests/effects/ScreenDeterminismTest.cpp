// Halftone, Vintage and Stripes through imgprobe's effect command: the same
// bytes with one pool thread and with sixteen, on the SIMD and the scalar
// kernels, and run twice.
#include "EffectTestUtil.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {} // namespace

// Each case runs four times and all digests are held against the first, made with one thread. The
// second and fourth runs share the same settings, which makes the fourth the repeat check; the
// third differs from them only in the last flag.
TEST(ScreenDeterminism, SameBytesForAnyThreadCountAndKernelPath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage img(613, 411, QImage::Format_ARGB32);
    // The colours vary by pixel, and every diagonal where x + y is a multiple of 97 is fully
    // transparent, so alpha 0 is covered next to opaque pixels.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgba((x * 3) & 255, (y * 5) & 255, (x ^ y) & 255, (x + y) % 97 == 0 ? 0 : 255));
    const QString in = dir.filePath("in.png");
    ASSERT_TRUE(img.save(in));
    const QStringList cases[] = {
        {"Halftone"},
        {"Halftone", "cbHalftoneGrid=1", "cbHalftoneSign=2", "ckHalftoneColor=true", "halftoneColor=#c03020",
         "halftoneLevels=20"},
        {"Vintage"},
        {"Vintage", "vintageColorAlpha=true", "vintageRndss=-40", "vintageShiftPt=0.2;-0.3"},
        {"Stripes"},
        {"Stripes", "stripeStripeSlope=30", "stripeStripeBend=-6", "stripeFrameWidth=0", "stripeLeftColorize=true"},
    };
    // Vintage at amount 0 gives the digest of an untouched picture that went through the same
    // command, so it can be compared directly with the effect digests.
    const QByteArray unchanged =
        EffectTest::ImgprobeEffectDigest(in, dir.filePath("u.png"), {"Vintage", "vintageAmount=0"}, "1", false);
    ASSERT_FALSE(unchanged.isEmpty());
    for (const QStringList& c : cases) {
        // An empty digest must stop the test here, since two empty ones would compare equal.
        const QByteArray one = EffectTest::ImgprobeEffectDigest(in, dir.filePath("a.png"), c, "1", false);
        ASSERT_FALSE(one.isEmpty()) << qPrintable(c.join(' '));
        EXPECT_EQ(one, EffectTest::ImgprobeEffectDigest(in, dir.filePath("b.png"), c, "16", false))
            << qPrintable(c.join(' '));
        EXPECT_EQ(one, EffectTest::ImgprobeEffectDigest(in, dir.filePath("c.png"), c, "16", true))
            << qPrintable(c.join(' '));
        EXPECT_EQ(one, EffectTest::ImgprobeEffectDigest(in, dir.filePath("d.png"), c, "16", false))
            << qPrintable(c.join(' '));
        // An effect that did nothing would pass the equality checks trivially.
        EXPECT_NE(one, unchanged) << "the effect changed nothing: " << qPrintable(c.join(' '));
    }
}
