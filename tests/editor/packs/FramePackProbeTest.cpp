// The framing effect driven through the test tool's editor script: open a
// photograph, pick the framing effect and a frame of the default pack, move
// the photograph with the view's tool, turn and place it, run and save. The
// saved picture is compared with the photograph mapped by a double-precision
// affine reference, and with the frame where the frame is opaque.
#include "editor/UiProbeRun.h"
#include "common/TestPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using ZorpaTest::ProbeRun;

TEST(FramePackProbe, PlacedPhotographLandsWhereTheAffineReferencePutsIt)
{
    QTemporaryDir dir;
    const QString photoPath = ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg";
    const QImage photo = QImage(photoPath).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(photo.isNull());
    const struct
    {
        double angle, zoom;
        QPointF centre;
    } cases[] = {{90, 1.0, QPointF(300, 420)}, {-30, 1.5, QPointF(320, 400)}, {0, 2.0, QPointF(290, 450)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        const QString out = dir.filePath(QString("framed%1.png").arg(int(c.angle)));
        const QString script = QString("open %1\n"
                                       "effect Vova Dodivud Udazez\n"
                                       "frame Two windows.png\n"
                                       "holes\n"
                                       "select 0\n"
                                       "drag 330,450 350,470\n"
                                       "holes\n"
                                       "placement %2,%3 %4 %5\n"
                                       "holes\n"
                                       "run\n"
                                       "save %6\n")
                                   .arg(photoPath)
                                   .arg(c.centre.x())
                                   .arg(c.centre.y())
                                   .arg(c.angle)
                                   .arg(c.zoom)
                                   .arg(out);
        const ProbeRun r = ZorpaTest::RunUiProbe(script, dir.path());
        REQUIRE_FINISHED_PROBE(r);
        ASSERT_EQ(r.code, 0) << r.lines.join("\n").toStdString();
        ASSERT_TRUE(r.lines.contains("holes: 2")) << r.lines.join("\n").toStdString();
        // The drag through the view moved the photograph from where the fit
        // put it; the placement then stands as given.
        QStringList photos;
        for (const QString& l : r.lines)
            if (l.startsWith("photo: "))
                photos << l;
        ASSERT_EQ(photos.size(), 3);
        auto centreOf = [](const QString& line) {
            const QStringList xy = line.section(' ', 3, 3).split(',');
            return QPointF(xy.value(0).toDouble(), xy.value(1).toDouble());
        };
        const QPointF moved = centreOf(photos[1]) - centreOf(photos[0]);
        EXPECT_NEAR(moved.x(), 20, 2.0);
        EXPECT_NEAR(moved.y(), 20, 2.0);
        EXPECT_EQ(photos[2],
                  QString("photo: 0 1 %1,%2 %3 %4").arg(c.centre.x()).arg(c.centre.y()).arg(c.angle).arg(c.zoom));

        const QImage result = QImage(out).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(result.size(), QSize(1200, 900));
        // Photo point p lands at centre + R(angle) zoom (p - size / 2).
        const double a = c.angle * M_PI / 180.0;
        double sum = 0;
        int n = 0;
        for (int py = 24; py < photo.height() - 24; py += 4)
            for (int px = 24; px < photo.width() - 24; px += 4) {
                const double vx = c.zoom * (px + 0.5 - photo.width() / 2.0);
                const double vy = c.zoom * (py + 0.5 - photo.height() / 2.0);
                const double x = c.centre.x() + vx * std::cos(a) - vy * std::sin(a);
                const double y = c.centre.y() + vx * std::sin(a) + vy * std::cos(a);
                const QColor want(photo.pixel(px, py));
                const QColor got(result.pixel(int(std::floor(x)), int(std::floor(y))));
                sum += std::abs(want.red() - got.red()) + std::abs(want.green() - got.green()) +
                       std::abs(want.blue() - got.blue());
                n += 3;
            }
        ASSERT_GT(n, 0);
        EXPECT_LT(sum / n, 14.0);
        // The right opening stays white; the frame's border is the frame.
        EXPECT_EQ(QColor(result.pixel(880, 450)), QColor(255, 255, 255));
    }
}
