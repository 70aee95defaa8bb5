// viewprobe workspace against imgprobe composite: the picture an image
// window shows of a document bound through a workspace equals the
// workspace's composite of the same items, pixel for pixel at zoom 1; at
// half zoom the window shows the 2 x 2 means; the blend panel opened from
// the window gives the same picture as the items with that mode and
// opacity; bad arguments are refused.
#include "common/TestPaths.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

// Runs two command-line tools on the same item list and compares their pictures. viewprobe writes
// what an image window shows as PNG, imgprobe writes the composite as PAM, and ReadPam turns the
// latter into a QImage so that both can be compared pixel by pixel. The source pictures are
// generated into a temporary directory that goes away with the test. Exit codes are checked before
// an output file is read, since names are reused and an older picture could otherwise be compared.
QString ViewProbe() { return ZorpaTest::BinaryDir() + "/tests/tools/viewprobe/viewprobe"; }
QString ImgProbe() { return ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe"; }

// Returns the exit code, or -1 after a crash, so a crash cannot pass for the 1 that refused
// arguments must give. EXPECT_ is used because the ASSERT_ macros do not compile in a function
// that returns a value.
int RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// An 8-bit RGBA PAM as written by imgprobe; null on anything else.
QImage ReadPam(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QImage();
    int w = 0, h = 0, depth = 0;
    // Reads header lines up to ENDHDR, after which the file position is at the first pixel byte.
    // An empty line at the end of the file returns a null image; without that check a cut-off
    // header would loop forever, as readLine keeps returning nothing. Lines with other keys are
    // skipped.
    for (;;) {
        const QByteArray line = f.readLine().trimmed();
        if (line.isEmpty() && f.atEnd())
            return QImage();
        if (line == "ENDHDR")
            break;
        const QList<QByteArray> kv = line.split(' ');
        if (kv.size() == 2 && kv[0] == "WIDTH")
            w = kv[1].toInt();
        else if (kv.size() == 2 && kv[0] == "HEIGHT")
            h = kv[1].toInt();
        else if (kv.size() == 2 && kv[0] == "DEPTH")
            depth = kv[1].toInt();
    }
    if (w <= 0 || h <= 0 || depth != 4)
        return QImage();
    const QByteArray data = f.readAll();
    // The size must match exactly, so both a truncated file and trailing bytes give a null image.
    if (data.size() != w * h * 4)
        return QImage();
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The file holds R, G, B, A bytes, while ARGB32 packs a pixel into one 32-bit value,
            // so pixels are rebuilt one by one instead of copying rows.
            const auto* p = reinterpret_cast<const uchar*>(data.constData()) + (size_t(y) * w + x) * 4;
            img.setPixel(x, y, qRgba(p[0], p[1], p[2], p[3]));
        }
    return img;
}

// The seed changes the slopes and the green offset, so that layers differ where they overlap.
// Pixel (10, 20) with seed 1 is red 40, green 60 + 40 = 100 and blue 10 ^ 20 = 30. Alpha is 255
// throughout.
QImage Picture(int w, int h, int seed)
{
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgba((x * (3 + seed)) % 256, (y * (2 + seed) + 40 * seed) % 256, (x ^ y) % 256, 255));
    return img;
}

// Largest difference in a colour channel; alpha is not compared. It walks over the size of a, so b
// must be at least as large.
int WorstDifference(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max(
                {worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

struct Files
{
    Files()
    {
        EXPECT_TRUE(Picture(160, 120, 0).save(dir.filePath("a.png")));
        EXPECT_TRUE(Picture(70, 50, 1).save(dir.filePath("b.png")));
        EXPECT_TRUE(Picture(90, 60, 2).save(dir.filePath("c.png")));
    }
    // Builds a path without looking for the file, so it serves for outputs and for a deliberately
    // missing input too.
    QString operator()(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

} // namespace

TEST(ViewprobeWorkspace, WindowShowsTheWorkspaceComposite)
{
    Files f;
    struct Case
    {
        const char* what;
        QStringList items;
    };
    // Items are paths with settings after commas; "(" and ")" enclose a group, whose own settings
    // follow the closing bracket. In the screen case the 90 x 60 layer at (100, 80) reaches to
    // (190, 140), past the 160 x 120 base.
    const Case cases[] = {
        {"one layer", {f("a.png")}},
        {"multiply, moved", {f("a.png"), f("b.png") + ",x=30,y=20,mode=Multiply"}},
        {"screen at half opacity, partly outside", {f("a.png"), f("c.png") + ",x=100,y=80,mode=Screen,opacity=0.5"}},
        {"isolated group with difference",
         {f("a.png"), "(", f("b.png") + ",x=10,y=10", f("c.png") + ",x=40,y=30,mode=Difference",
          "),mode=Normal,opacity=0.75"}},
        {"hidden layer", {f("a.png"), f("b.png") + ",hidden=1"}},
    };
    for (const Case& c : cases) {
        const QString shown = f("shown.png"), ref = f("ref.pam");
        ASSERT_EQ(RunTool(ViewProbe(), QStringList{"workspace", shown, "--size", "300x220"} + c.items), 0) << c.what;
        ASSERT_EQ(RunTool(ImgProbe(), QStringList{"composite", ref} + c.items), 0) << c.what;
        const QImage frame(shown), composite = ReadPam(ref);
        ASSERT_FALSE(composite.isNull()) << c.what;
        // Needed before the comparison, which reads both images at the same coordinates.
        ASSERT_EQ(frame.size(), composite.size()) << c.what;
        EXPECT_EQ(WorstDifference(frame, composite), 0) << c.what;
    }
}

TEST(ViewprobeWorkspace, BlendPanelFromTheWindowEqualsTheItemSettings)
{
    Files f;
    const QString shown = f("shown.png"), ref = f("ref.pam");
    // The panel takes opacity in percent and the item list as a fraction, so 50 here corresponds
    // to opacity=0.5 below. The setting acts on the second item, b.png.
    ASSERT_EQ(RunTool(ViewProbe(), {"workspace", shown, "--size", "300x220", "--blend", "Multiply,50", f("a.png"),
                                    f("b.png") + ",x=30,y=20"}),
              0);
    ASSERT_EQ(RunTool(ImgProbe(), {"composite", ref, f("a.png"), f("b.png") + ",x=30,y=20,mode=Multiply,opacity=0.5"}),
              0);
    const QImage frame(shown), composite = ReadPam(ref);
    ASSERT_EQ(frame.size(), composite.size());
    EXPECT_EQ(WorstDifference(frame, composite), 0);
    // And it differs from the plain Normal composite there.
    ASSERT_EQ(RunTool(ImgProbe(), {"composite", ref, f("a.png"), f("b.png") + ",x=30,y=20"}), 0);
    // Without this, a blend setting that had no effect in either tool would go unnoticed.
    EXPECT_GT(WorstDifference(frame, ReadPam(ref)), 20);
}

// Zoomed out, the window shows a coarser level of the composite: at zoom 0.5
// each shown pixel is the mean of its 2 x 2 block, within rounding.
TEST(ViewprobeWorkspace, HalfZoomShowsTheMeanOfEachBlock)
{
    QTemporaryDir dir;
    const QString big = dir.filePath("big.png"), top = dir.filePath("top.png");
    ASSERT_TRUE(Picture(1200, 900, 0).save(big));
    ASSERT_TRUE(Picture(500, 400, 1).save(top));
    const QStringList items{big, top + ",x=300,y=200,mode=Multiply"};
    const QString shown = dir.filePath("shown.png"), ref = dir.filePath("ref.pam");
    ASSERT_EQ(RunTool(ViewProbe(), QStringList{"workspace", shown, "--size", "800x600", "--zoom", "0.5"} + items), 0);
    ASSERT_EQ(RunTool(ImgProbe(), QStringList{"composite", ref} + items), 0);
    const QImage frame(shown), composite = ReadPam(ref);
    // The frame is the shown picture, 1200 x 900 halved, and not the 800 x 600 asked for with
    // --size.
    ASSERT_EQ(frame.size(), QSize(600, 450));
    ASSERT_EQ(composite.size(), QSize(1200, 900));
    int worst = 0;
    for (int y = 0; y < 450; ++y)
        for (int x = 0; x < 600; ++x) {
            const QRgb p = frame.pixel(x, y);
            const QRgb q[4] = {composite.pixel(2 * x, 2 * y), composite.pixel(2 * x + 1, 2 * y),
                               composite.pixel(2 * x, 2 * y + 1), composite.pixel(2 * x + 1, 2 * y + 1)};
            // Sums are compared with four times the shown value, which avoids a division and its
            // rounding. Reds of 10, 10, 11 and 11 add up to 42; a shown 10 or 11 gives 40 or 44,
            // both 2 away, which is still accepted.
            const int r = qRed(q[0]) + qRed(q[1]) + qRed(q[2]) + qRed(q[3]);
            const int g = qGreen(q[0]) + qGreen(q[1]) + qGreen(q[2]) + qGreen(q[3]);
            const int b = qBlue(q[0]) + qBlue(q[1]) + qBlue(q[2]) + qBlue(q[3]);
            worst =
                std::max({worst, std::abs(4 * qRed(p) - r), std::abs(4 * qGreen(p) - g), std::abs(4 * qBlue(p) - b)});
        }
    // In quarters of a level: 2 is half a level, the rounding of the mean.
    EXPECT_LE(worst, 2);
}

TEST(ViewprobeWorkspace, RefusesBadArguments)
{
    Files f;
    const QString out = f("out.png");
    // Among them are a percentage just past the limit, a blend without its opacity, a group left
    // open and a list with no items. The exit code has to be exactly 1.
    const QStringList bad[] = {
        {"workspace", out},
        {"workspace", out, "--zoom", "0", f("a.png")},
        {"workspace", out, "--zoom", "nan", f("a.png")},
        {"workspace", out, "--size", "0x5", f("a.png")},
        {"workspace", out, "--blend", "Nonsense,50", f("a.png")},
        {"workspace", out, "--blend", "Multiply,101", f("a.png")},
        {"workspace", out, "--blend", "Multiply", f("a.png")},
        {"workspace", out, f("missing.png")},
        {"workspace", out, f("a.png"), "("},
        {"workspace", out, f("a.png"), f("b.png") + ",mode=Nope"},
    };
    for (const QStringList& args : bad)
        EXPECT_EQ(RunTool(ViewProbe(), args), 1) << qPrintable(args.join(' '));
}
