// viewprobe pick on image files: the picked sRGB colour of an RGBA PNG
// against a double-precision alpha-weighted mean, transparent spots, and
// refused arguments.
#include "common/TestPaths.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>

namespace {

QString Probe() { return ZorpaTest::BinaryDir() + "/tests/tools/viewprobe/viewprobe"; }

struct ProbeRun
{
    int code;
    QString out;
};

ProbeRun Pick(const QStringList& args)
{
    QProcess p;
    p.start(Probe(), QStringList{"pick"} + args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromLatin1(p.readAllStandardOutput()).trimmed()};
}

} // namespace

TEST(ViewprobePick, RgbaPngMatchesWeightedMean)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const int w = 13, h = 9;
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int a = (x * 7 + y * 3) % 5 == 0 ? 0 : (x * 37 + y * 11) % 256;
            img.setPixel(x, y, qRgba((x * 53 + y * 7) % 256, (x * 19 + y * 41) % 256, (x * 3 + y * 97) % 256, a));
        }
    const QString path = dir.filePath("pick.png");
    ASSERT_TRUE(img.save(path));
    struct Case
    {
        int x, y, n;
    };
    const Case cases[] = {{6, 4, 1}, {6, 4, 3}, {0, 0, 3}, {12, 8, 5}, {6, 4, 11}, {3, 2, 51}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " size " << c.n);
        const int hw = (c.n - 1) / 2;
        double sum[3] = {0, 0, 0}, asum = 0;
        int count = 0;
        for (int y = std::max(0, c.y - hw); y < std::min(h, c.y - hw + c.n); ++y)
            for (int x = std::max(0, c.x - hw); x < std::min(w, c.x - hw + c.n); ++x) {
                ++count;
                const QRgb p = img.pixel(x, y);
                const double a = qAlpha(p) / 255.0;
                if (c.n > 1 && a < 2.0 / 255)
                    continue;
                sum[0] += a * qRed(p);
                sum[1] += a * qGreen(p);
                sum[2] += a * qBlue(p);
                asum += a;
            }
        const ProbeRun r = Pick({path, QString::number(c.x), QString::number(c.y), "--size", QString::number(c.n)});
        ASSERT_EQ(r.code, 0);
        if (asum / count < 2.0 / 255) {
            EXPECT_EQ(r.out, "none");
            continue;
        }
        const QStringList v = r.out.split(' ');
        ASSERT_EQ(v.size(), 3) << r.out.toStdString();
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(v[k].toDouble(), sum[k] / asum, 1.01) << k;
    }
}

TEST(ViewprobePick, TransparentSpotsAndRefusals)
{
    QTemporaryDir dir;
    QImage img(4, 4, QImage::Format_ARGB32);
    img.fill(qRgba(10, 20, 30, 0));
    img.setPixel(3, 3, qRgba(200, 100, 50, 255));
    const QString path = dir.filePath("t.png");
    ASSERT_TRUE(img.save(path));
    EXPECT_EQ(Pick({path, "0", "0"}).out, "none");
    EXPECT_EQ(Pick({path, "3", "3"}).out, "200 100 50");
    EXPECT_EQ(Pick({path, "0", "0", "--size", "51"}).out, "200 100 50"); // alpha 1/16 >= 2/255
    EXPECT_EQ(Pick({path, "4", "0"}).out, "none");                       // outside
    EXPECT_EQ(Pick({path, "1", "1", "--size", "4"}).code, 1);
    EXPECT_EQ(Pick({path, "x", "1"}).code, 1);
    EXPECT_EQ(Pick({dir.filePath("missing.png"), "1", "1"}).code, 1);
}
