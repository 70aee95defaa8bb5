// The tone effects and Glamour through imgprobe's effect command: the same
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

// For each case the one-thread digest is the reference that the later runs must equal, so a
// mismatch names the effect but not the pixel.
TEST(ToneDeterminism, SameBytesForAnyThreadCountAndKernelPath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // 517 is 8 * 64 + 5 and 389 is 6 * 64 + 5, so blocks or vectors of a power-of-two size leave a
    // remainder on both sides.
    QImage img(517, 389, QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int skin = (x / 40 + y / 40) % 2;
            // Skin squares are opaque with red 218 to 237, green 171 to 185 and blue 152 to 160;
            // the others sweep the full byte range with alpha 120 to 247.
            img.setPixel(x, y,
                         skin ? qRgba(228 + (x * 7 + y) % 20 - 10, 171 + (x ^ y) % 15, 152 + y % 9, 255)
                              : qRgba((x * 3) & 255, (y * 5) & 255, (x ^ y) & 255, 120 + ((x + y) & 127)));
        }
    const QString in = dir.filePath("in.png");
    ASSERT_TRUE(img.save(in));
    const QStringList cases[] = {
        {"BlackWhite", "grayMixer=0.2;0.9;0.4;1.2;-0.5;0.7", "hsCtrl=0.1;0.4", "bwParam=0.3"},
        {"ShiftColors", "shifter=0;0.2;0.3;0.5;0.6;0.25", "frame_pS=0.2", "frame_pL=-0.1"},
        {"ChannelMixer", "matrix1=0.4;0.4;0.4;0.1", "matrix2=0;1.2;0;-0.2", "matrix3=0.3;0;0.6;0"},
        {"TwoKeys", "twoKeys_Black=#203040", "twoKeys_White=#e0d0c0"},
        {"Glamour", "glamour_Threshold=0.08"},
    };
    for (const QStringList& c : cases) {
        const QByteArray one = EffectTest::ImgprobeEffectDigest(in, dir.filePath("a.png"), c, "1", false);
        // Without this check, runs that all gave an empty digest would compare equal and pass.
        ASSERT_FALSE(one.isEmpty()) << qPrintable(c.join(' '));
        EXPECT_EQ(one, EffectTest::ImgprobeEffectDigest(in, dir.filePath("b.png"), c, "16", false))
            << qPrintable(c.front());
        EXPECT_EQ(one, EffectTest::ImgprobeEffectDigest(in, dir.filePath("c.png"), c, "16", true))
            << qPrintable(c.front());
        EXPECT_EQ(one, EffectTest::ImgprobeEffectDigest(in, dir.filePath("d.png"), c, "16", false))
            << qPrintable(c.front());
        // Two Keys without parameters leaves the picture as it is, so its digest stands for the
        // untouched input.
        EXPECT_NE(one, EffectTest::ImgprobeEffectDigest(in, dir.filePath("e.png"), {"TwoKeys"}, "1", false))
            << "the effect changed nothing";
    }
}
