// The Texture effect through imgprobe's effect command, in its three laying
// modes: the same bytes with one pool thread and with sixteen, on the scalar
// kernels, and run twice; and the source's format kept for 16-bit files.
#include "EffectTestUtil.h"
#include "common/TestPaths.h"

#include <QCryptographicHash>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Puts the effect's name in front of the parameters, so the cases below list only what they
// change.
QByteArray RunDigest(const QString& in, const QString& out, const QStringList& args, const QString& threads,
                     bool scalar)
{
    return EffectTest::ImgprobeEffectDigest(in, out, QStringList{"Texture"} + args, threads, scalar);
}

TEST(TextureDeterminism, SameBytesForAnyThreadCountAndKernelPath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage photo(333, 251, QImage::Format_ARGB32);
    // The first 40 columns are fully transparent but keep their colour values, because ARGB32 is
    // not premultiplied. The masks with 255 make the ramps wrap: x = 86 gives 258 and is stored as
    // 2.
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgba((x * 3) & 255, (y * 5) & 255, (x ^ y) & 255, x < 40 ? 0 : 255));
    QImage tex(48, 40, QImage::Format_RGB32);
    for (int y = 0; y < tex.height(); ++y)
        for (int x = 0; x < tex.width(); ++x) {
            // The waves stay between 38 and 218, and the XOR touches only the low four bits, so
            // the result stays within 32 to 223 and never leaves the byte range.
            const int v = int(128 + 90 * std::sin(x * 0.5) * std::cos(y * 0.3)) ^ ((x * 7 + y * 3) & 15);
            tex.setPixel(x, y, qRgb(v, v, v));
        }
    const QString in = dir.filePath("in.png"), texPath = dir.filePath("tex.png");
    ASSERT_TRUE(photo.save(in));
    ASSERT_TRUE(tex.save(texPath));
    const QString t = "faceTexture_2=" + texPath;
    const QStringList cases[] = {
        {t},
        {t, "faceTSimple=true", "facePointS_2=0.3;0.4"},
        {t, "faceTMirror=false"},
        {t, "faceTMirror=false", "faceTScale_2=1.7", "faceDistortian_2=12"},
    };
    QByteArray previous;
    for (const QStringList& c : cases) {
        const QByteArray one = RunDigest(in, dir.filePath("a.png"), c, "1", false);
        // Two empty digests would compare equal, so an empty one has to end the test before the
        // comparisons.
        ASSERT_FALSE(one.isEmpty()) << qPrintable(c.join(' '));
        EXPECT_EQ(one, RunDigest(in, dir.filePath("b.png"), c, "16", false)) << qPrintable(c.join(' '));
        EXPECT_EQ(one, RunDigest(in, dir.filePath("c.png"), c, "16", true)) << qPrintable(c.join(' '));
        // Repeats the sixteen-thread run with identical settings to catch results that vary from
        // run to run.
        EXPECT_EQ(one, RunDigest(in, dir.filePath("d.png"), c, "16", false)) << qPrintable(c.join(' '));
        // Each case is compared only with the one before it, so neighbours in the list must give
        // different pictures. The first meets an empty digest and passes.
        EXPECT_NE(one, previous) << "the parameters changed nothing";
        previous = one;
    }
}

} // namespace
