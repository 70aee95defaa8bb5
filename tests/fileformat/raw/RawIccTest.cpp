// The ICC profiles of the RAW working spaces read back by the colour engine
// (cmmprobe): sRGB against the engine's built-in sRGB within one 8-bit
// level, ProPhoto against a double-precision Lab computed from the space's
// matrix and gamma 1.8.
#include "common/TestPaths.h"
#include "fileformat/raw/RawColorSpace.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace Zorpa::DataStorage;

namespace {

// The returned path can be handed to another process at once, because the local QFile closes and
// flushes as it goes out of scope. The file lives only as long as the temporary directory, so dir
// must outlive each use of the path.
QString WriteProfile(const QTemporaryDir& dir, const char* name, const RawColorSpace& space)
{
    uint32_t size = 0;
    const uint8_t* bytes = nullptr;
    EXPECT_TRUE(space.ICCProfile(size, bytes));
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(reinterpret_cast<const char*>(bytes), int(size));
    return f.fileName();
}

// Feeds one colour per line to the probe's standard input and returns one row of numbers per
// non-empty output line, so row i of the result belongs to sample i.
QList<QList<double>> Transform(const QStringList& args, const QString& input)
{
    QProcess p;
    p.start(ZorpaTest::BinaryDir() + "/tests/tools/cmmprobe/cmmprobe", QStringList{"transform"} + args);
    p.write(input.toUtf8());
    // Marks the end of input. A child that reads to the end would otherwise keep waiting until the
    // timeout below ran out.
    p.closeWriteChannel();
    p.waitForFinished(30000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QList<QList<double>> rows;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        QList<double> v;
        for (const QString& n : line.split(QRegExp("[\\s,]+"), Qt::SkipEmptyParts))
            v << n.toDouble();
        rows << v;
    }
    return rows;
}

// The CIE Lab curve: a cube root with a straight line near black. Both branches give 6/29, about
// 0.2069, at the limit 216/24389, so there is no jump; at t = 0 the result is 16/116, which makes
// L exactly 0.
double LabF(double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; }

} // namespace

TEST(RawIcc, ProfilesAgreeWithTheColourEngine)
{
    QTemporaryDir dir;
    const QString srgb = WriteProfile(dir, "srgb.icc", ColorSpace_sRGB::Get());
    const QString pro = WriteProfile(dir, "prophoto.icc", ColorSpace_ProPhoto::Get());

    QString samples;
    std::vector<std::array<int, 3>> rgb;
    // Steps of 51 and 85 both divide 255, so black, white and the pure primaries are among the 6 *
    // 6 * 4 = 144 samples.
    for (int r = 0; r <= 255; r += 51)
        for (int g = 0; g <= 255; g += 51)
            for (int b = 0; b <= 255; b += 85) {
                rgb.push_back({r, g, b});
                samples += QString("%1 %2 %3\n").arg(r).arg(g).arg(b);
            }
    const auto out = Transform({srgb, "*sRGB", "--format", "rgb8", "--intent", "1"}, samples);
    // Stops the test here if a row is missing, since the loop below indexes both lists with the
    // same i.
    ASSERT_EQ(out.size(), int(rgb.size()));
    for (size_t i = 0; i < rgb.size(); ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(out[int(i)][k], rgb[i][size_t(k)], 1.0) << i;

    QString fsamples;
    std::vector<std::array<double, 3>> frgb;
    for (double r : {0.1, 0.5, 0.9})
        for (double g : {0.2, 0.6, 1.0})
            for (double b : {0.0, 0.4, 0.8}) {
                frgb.push_back({r, g, b});
                fsamples += QString("%1 %2 %3\n").arg(r).arg(g).arg(b);
            }
    const auto lab = Transform({pro, "*Lab", "--format", "rgbf", "--intent", "1"}, fsamples);
    ASSERT_EQ(lab.size(), int(frgb.size()));
    const Zorpa::Matrix& m = ColorSpace_ProPhoto::Get().ToPCS;
    // The D50 white in XYZ with Y = 1, which is why xyz[1] is used undivided below.
    const double wx = 0.9642, wz = 0.8249;
    int inside = 0;
    for (size_t i = 0; i < frgb.size(); ++i) {
        // Undoes the encoding before the matrix, which works on linear light: 0.5 becomes about
        // 0.287.
        const Zorpa::Vector lin{std::pow(frgb[i][0], 1.8), std::pow(frgb[i][1], 1.8), std::pow(frgb[i][2], 1.8)};
        const Zorpa::Vector xyz = m * lin;
        const double fx = LabF(xyz[0] / wx), fy = LabF(xyz[1]), fz = LabF(xyz[2] / wz);
        const double expect[3] = {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
        // The engine's Lab stops at -128..128 in a and b; ProPhoto reaches past it.
        if (std::fabs(expect[1]) > 127.0 || std::fabs(expect[2]) > 127.0)
            continue;
        ++inside;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(lab[int(i)][k], expect[k], 0.4) << i << " component " << k; // about one 8-bit level
    }
    // Keeps the test from passing on nothing: at least 12 of the 27 samples must survive the range
    // check above.
    EXPECT_GE(inside, 12);
}
