// viewprobe render on image files: at zoom 1 the frame holds the file's
// pixels where the pivot says; a fitted picture is centred inside a black
// frame line on the background; a guide is drawn; bad arguments are refused.
#include "common/TestPaths.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QString Probe() { return ZorpaTest::BinaryDir() + "/tests/tools/viewprobe/viewprobe"; }

int Render(const QStringList& args)
{
    QProcess p;
    p.start(Probe(), QStringList{"render"} + args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return p.exitCode();
}

QImage Picture(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x * 5) % 256, (y * 3) % 256, (x ^ y) % 256));
    return img;
}

} // namespace

TEST(ViewprobeRender, ZoomOneShowsTheFilePixelsAboutThePivot)
{
    QTemporaryDir dir;
    const QImage src = Picture(300, 200);
    const QString in = dir.filePath("in.png"), out = dir.filePath("out.png");
    ASSERT_TRUE(src.save(in));
    ASSERT_EQ(Render({in, out, "--size", "100x80", "--zoom", "1", "--pivot", "120,90"}), 0);
    const QImage frame(out);
    ASSERT_EQ(frame.size(), QSize(100, 80));
    // Pivot (120, 90) at the centre (50, 40): view pixel (x, y) shows image
    // pixel (x + 70, y + 50).
    for (int y = 0; y < 80; y += 7)
        for (int x = 0; x < 100; x += 9)
            ASSERT_EQ(frame.pixel(x, y) | 0xff000000u, src.pixel(x + 70, y + 50) | 0xff000000u) << x << "," << y;
}

TEST(ViewprobeRender, FitCentresThePictureAndDrawsGuides)
{
    QTemporaryDir dir;
    const QString in = dir.filePath("in.png"), out = dir.filePath("out.png");
    ASSERT_TRUE(Picture(200, 100).save(in));
    ASSERT_EQ(Render({in, out, "--size", "100x100", "--guides", "100:0:90"}), 0);
    const QImage frame(out);
    ASSERT_EQ(frame.size(), QSize(100, 100));
    // Zoom 0.5: the picture is 100 x 50, rows 25 to 74; the black frame line
    // runs just outside it, the background beyond.
    EXPECT_EQ(QColor(frame.pixel(50, 24)), QColor(Qt::black));
    EXPECT_EQ(QColor(frame.pixel(50, 75)), QColor(Qt::black));
    EXPECT_EQ(QColor(frame.pixel(50, 10)), QColor(136, 136, 136));
    // The vertical guide at image x 100 is view column 50.
    EXPECT_EQ(QColor(frame.pixel(50, 50)), QColor(0, 255, 255));
}

TEST(ViewprobeRender, RefusesBadArguments)
{
    QTemporaryDir dir;
    const QString in = dir.filePath("in.png"), out = dir.filePath("out.png");
    ASSERT_TRUE(Picture(20, 20).save(in));
    const QStringList bad[] = {
        {in, out, "--zoom", "nan"},    {in, out, "--zoom", "0"},    {in, out, "--size", "0x10"},
        {in, out, "--pivot", "1"},     {in, out, "--backend", "x"}, {dir.filePath("missing.png"), out},
        {in, out, "--pivot", "inf,2"},
    };
    for (const QStringList& args : bad)
        EXPECT_EQ(Render(args), 1) << qPrintable(args.join(' '));
}
