// Halftone, Vintage and Stripes through imgprobe's effect command: the same
// bytes with one pool thread and with sixteen, on the SIMD and the scalar
// kernels, and run twice.
#include "common/TestPaths.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray RunDigest(const QString& in, const QString& out, const QStringList& effectArgs, const QString& threads,
                     bool scalar)
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("QT_QPA_PLATFORM", "offscreen");
    e.insert("ZORPA_OVERRIDE_THREADS", threads);
    if (scalar)
        e.insert("ZORPA_DISABLE_SIMD", "1");
    p.setProcessEnvironment(e);
    QStringList args{"effect", effectArgs.front(), in, out};
    args << effectArgs.mid(1);
    p.start(ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe", args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return QByteArray();
    const QImage img = QImage(out).convertToFormat(QImage::Format_ARGB32);
    if (img.isNull())
        return QByteArray();
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (int y = 0; y < img.height(); ++y)
        h.addData(reinterpret_cast<const char*>(img.constScanLine(y)), img.width() * 4);
    return h.result();
}

} // namespace

TEST(ScreenDeterminism, SameBytesForAnyThreadCountAndKernelPath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage img(613, 411, QImage::Format_ARGB32);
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
    const QByteArray unchanged = RunDigest(in, dir.filePath("u.png"), {"Vintage", "vintageAmount=0"}, "1", false);
    ASSERT_FALSE(unchanged.isEmpty());
    for (const QStringList& c : cases) {
        const QByteArray one = RunDigest(in, dir.filePath("a.png"), c, "1", false);
        ASSERT_FALSE(one.isEmpty()) << qPrintable(c.join(' '));
        EXPECT_EQ(one, RunDigest(in, dir.filePath("b.png"), c, "16", false)) << qPrintable(c.join(' '));
        EXPECT_EQ(one, RunDigest(in, dir.filePath("c.png"), c, "16", true)) << qPrintable(c.join(' '));
        EXPECT_EQ(one, RunDigest(in, dir.filePath("d.png"), c, "16", false)) << qPrintable(c.join(' '));
        EXPECT_NE(one, unchanged) << "the effect changed nothing: " << qPrintable(c.join(' '));
    }
}
