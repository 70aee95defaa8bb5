// Text and shape layers from outside: imgprobe composite's text and shape
// items against rsvg-convert for strokes inside, on and outside the shape;
// the layers through the compositor and the image window (viewprobe
// workspace) with masks and blend settings at zoom 1 and 0.25; refusals.
#include "TextShapesTestUtil.h"

#include "common/TestPaths.h"
#include "common/ToolRun.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Runs the two probe programs as child processes and judges the pictures and exit codes they leave
// behind. RunTool gives every probe the same environment, while ReadPam and Rsvg bring probe
// output and reference drawings to the same ARGB32 form so they can be compared pixel by pixel.
// Scene writes its bitmaps to a temporary directory and builds one item list, which goes unchanged
// to both imgprobe and viewprobe; a difference between the two pictures then comes from the way
// through the window. The last test looks at exit codes and error text alone.
QString ImgProbe() { return ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe"; }
QString ViewProbe() { return ZorpaTest::BinaryDir() + "/tests/tools/viewprobe/viewprobe"; }

ZorpaTest::ToolRun RunTool(const QString& program, const QStringList& args)
{
    ZorpaTest::ToolOptions o;
    // Fonts come from the test corpus, so text items don't depend on what the machine has
    // installed.
    o.environment.insert(QStringLiteral("IMGPROBE_FONTS"), ZorpaTest::CorpusDir() + "/resvg/fonts");
    // Qt's offscreen platform lets viewprobe open its window on a machine without a display.
    o.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return ZorpaTest::RunProgram(program, args, o);
}

// An 8-bit RGBA PAM as imgprobe writes it.
QImage ReadPam(const QString& path)
{
    // Each failure returns a null image, which callers notice through isNull or the size
    // comparison that follows.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QImage();
    int w = 0, h = 0, depth = 0;
    for (;;) {
        const QByteArray line = f.readLine().trimmed();
        // An empty line inside the header is passed over; only one at the end of the file stops
        // the loop, so a file without ENDHDR can't keep it running.
        if (line.isEmpty() && f.atEnd())
            return QImage();
        if (line == "ENDHDR")
            break;
        // Keys other than these three are skipped. A value that is no number becomes 0 and is
        // refused by the size check below.
        const QList<QByteArray> kv = line.split(' ');
        if (kv.size() == 2 && kv[0] == "WIDTH")
            w = kv[1].toInt();
        else if (kv.size() == 2 && kv[0] == "HEIGHT")
            h = kv[1].toInt();
        else if (kv.size() == 2 && kv[0] == "DEPTH")
            depth = kv[1].toInt();
    }
    // The ENDHDR line has just been consumed, so the read starts at the first sample byte.
    const QByteArray data = f.readAll();
    // The data must fit exactly: 240 x 160 needs 153600 bytes, and a shorter or longer rest is
    // refused, which keeps the pointer arithmetic below inside the buffer.
    if (w <= 0 || h <= 0 || depth != 4 || data.size() != w * h * 4)
        return QImage();
    // This format isn't premultiplied, so colours of half-transparent pixels stay as they were
    // read.
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows follow each other without padding: at width 240, pixel (5, 2) starts at byte (2
            // * 240 + 5) * 4 = 1940.
            const auto* p = reinterpret_cast<const uchar*>(data.constData()) + (size_t(y) * w + x) * 4;
            img.setPixel(x, y, qRgba(p[0], p[1], p[2], p[3]));
        }
    return img;
}

// Draws the SVG with rsvg-convert and loads the result. The checks are EXPECT because gtest's
// ASSERT can't be used in a function that returns a value; after a failure the caller may get a
// null image. The name must differ between calls that share a directory, since both files are
// named after it.
QImage Rsvg(const QString& svg, const QTemporaryDir& dir, const QString& name)
{
    const QString in = dir.filePath(name + ".svg"), out = dir.filePath(name + ".png");
    QFile f(in);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(svg.toUtf8());
    // Closing writes the buffered text out before the other process reads the file.
    f.close();
    const QString tool = ZorpaTest::FindTool("rsvg-convert");
    EXPECT_FALSE(tool.isEmpty()) << "rsvg-convert (librsvg2-bin) is missing";
    EXPECT_TRUE(ZorpaTest::RunProgram(tool, {"-o", out, in}).ok());
    return QImage(out).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// A stroke inside, on or outside the shape: inside is the double-width
// stroke cut by the shape over the fill, outside the double-width stroke
// under the fill (paint order), as rsvg-convert draws them.
TEST(VectorItemsProbe, StrokeAlignmentsMatchRsvg)
{
    QTemporaryDir dir;
    struct Shape
    {
        const char* name;
        const char* d;
    };
    // Both outlines fill the same box, x 40 to 200 and y 30 to 130. An outside stroke of 8 reaches
    // 32 to 208 and 22 to 138, still within the 240 x 160 canvas.
    const Shape shapes[] = {{"rect", "M 40 30 H 200 V 130 H 40 Z"},
                            {"ellipse", "M 200 80 A 80 50 0 1 1 40 80 A 80 50 0 1 1 200 80 Z"}};
    const char* aligns[] = {"inside", "center", "outside"};
    for (const Shape& s : shapes) {
        for (const char* align : aligns) {
            // The tag names the PAM, SVG and PNG of this case and labels its failures.
            const QString tag = QStringLiteral("%1-%2").arg(s.name, align);
            const QString pam = dir.filePath(tag + ".pam");
            const QString item =
                QStringLiteral("shape:%1,fill=#2255aa,stroke=#ffaa11:8:%2").arg(QString::fromLatin1(s.d), align);
            const ZorpaTest::ToolRun run = RunTool(ImgProbe(), {"composite", "--size", "240x160", pam, item});
            ASSERT_TRUE(run.ok()) << run.err.toStdString();
            const QImage got = ReadPam(pam);
            ASSERT_FALSE(got.isNull());
            QString body;
            const QString d = QString::fromLatin1(s.d);
            // The item asks for a stroke of 8. A width of 16 lies 8 on each side of the path, and
            // the clip removes the outer 8.
            if (QLatin1String(align) == QLatin1String("inside"))
                body =
                    QStringLiteral("<clipPath id='c'><path d='%1'/></clipPath><path d='%1' fill='#2255aa'/>"
                                   "<path d='%1' fill='none' stroke='#ffaa11' stroke-width='16' clip-path='url(#c)'/>")
                        .arg(d);
            else if (QLatin1String(align) == QLatin1String("outside"))
                body = QStringLiteral("<path d='%1' fill='#2255aa' stroke='#ffaa11' stroke-width='16' "
                                      "paint-order='stroke' stroke-miterlimit='4'/>")
                           .arg(d);
            else
                body = QStringLiteral("<path d='%1' fill='#2255aa' stroke='#ffaa11' stroke-width='8' "
                                      "stroke-miterlimit='4'/>")
                           .arg(d);
            const QImage want = Rsvg(
                QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='240' height='160'>%1</svg>").arg(body),
                dir, tag);
            // Each of the four channels is held to the limits separately, so an error in one can't
            // be averaged away by the others.
            for (int ch = 0; ch < 4; ++ch) {
                const TextShapesTest::Agreement a = TextShapesTest::Compare(got, want, ch, 2);
                EXPECT_EQ(a.outside, 0) << tag.toStdString() << " channel " << ch << ": worst " << a.worst;
                EXPECT_LT(a.SumError(), 0.006) << tag.toStdString() << " channel " << ch;
            }
        }
    }
}

namespace {

// The picture both window tests show. Lengths and positions are multiplied by scale, so scale 4
// gives the same motif at 960 x 640. The item strings hold paths into dir, so the Scene must live
// until the tools have run.
struct Scene
{
    QTemporaryDir dir;
    QString background, mask;
    QStringList items;

    explicit Scene(int scale)
    {
        const int w = 240 * scale, h = 160 * scale;
        QImage bg(w, h, QImage::Format_RGB32);
        // Red runs from 80 to 179 and green from 120 to 199, while blue stays at 160. Red never
        // passes 200, so the background can't be mistaken for the yellow text that the zoom 1 test
        // counts.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                bg.setPixel(x, y, qRgb(80 + (x * 100) / w, 120 + (y * 80) / h, 160));
        background = dir.filePath("bg.png");
        bg.save(background);
        QImage m(w, h, QImage::Format_RGB32);
        m.fill(Qt::white);
        QPainter p(&m);
        // At scale 1 the black half is 120 wide; placed at the text's x of 20, its edge falls on
        // 140.
        p.fillRect(QRect(0, 0, w / 2, h), Qt::black);
        // The painter has to let go of the image before it is saved.
        p.end();
        mask = dir.filePath("mask.png");
        m.save(mask);
        const QString s = QString::number(scale);
        // The background comes first, as the bottom item, and the runs without a size option take
        // the canvas from it. In the text item the mask path is filled in last, so a percent sign
        // in the path can't be taken for a further placeholder.
        items = QStringList{
            background,
            QStringLiteral("shape:M %1 %2 H %3 V %4 H %1 Z,fill=#cc2222,stroke=#ffffff:%5:center,mode=Multiply,"
                           "opacity=0.8,effect=DropShadow:Distance=%6:Size=%6")
                .arg(30 * scale)
                .arg(20 * scale)
                .arg(200 * scale)
                .arg(140 * scale)
                .arg(3 * scale)
                .arg(6 * scale),
            QStringLiteral("text:Velmoria,font=Noto Sans,size=%1,x=%2,y=%3,color=#ffee00,mask=%4")
                .arg(36 * scale)
                .arg(20 * scale)
                .arg(50 * scale)
                .arg(mask),
        };
        (void)s;
    }
};

// Largest difference in red, green or blue over all pixels; alpha isn't looked at. The loop
// follows the size of a, so the caller must first check that both sizes agree.
int Worst(const QImage& a, const QImage& b)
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

} // namespace

// Through the compositor with a layer effect, a mask and blend settings: the
// window at zoom 1 shows exactly the workspace's composite.
TEST(VectorItemsProbe, WindowAtZoomOneShowsTheComposite)
{
    Scene scene(1);
    const QString shown = scene.dir.filePath("shown.png"), ref = scene.dir.filePath("ref.pam");
    const ZorpaTest::ToolRun view =
        RunTool(ViewProbe(), QStringList{"workspace", shown, "--size", "300x220"} + scene.items);
    ASSERT_TRUE(view.ok()) << view.err.toStdString();
    const ZorpaTest::ToolRun comp = RunTool(ImgProbe(), QStringList{"composite", ref} + scene.items);
    ASSERT_TRUE(comp.ok()) << comp.err.toStdString();
    const QImage frame(shown), composite = ReadPam(ref);
    // The window was opened at 300 x 220, yet the saved frame has to be the 240 x 160 image alone.
    // Worst depends on this check.
    ASSERT_EQ(frame.size(), composite.size());
    EXPECT_EQ(Worst(frame, composite), 0);
    // The mask (placed with the text at 20, 50) hides the text left of 140;
    // the shape multiplies.
    int left = 0, right = 0;
    // Counts solid text pixels: #ffee00 is red 255, green 238, blue 0, well inside the limits,
    // while blended edge pixels may fall out.
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 240; ++x) {
            const QRgb p = composite.pixel(x, y);
            if (qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 100)
                ++(x < 140 ? left : right);
        }
    EXPECT_EQ(left, 0);
    // Without this lower bound the zero on the left would also hold if no text were drawn at all.
    EXPECT_GT(right, 100);
    // Blue is 160 in the background and 34 in the fill. Multiplied that is about 21, and at
    // opacity 0.8 about 49, far below the limit of 120.
    EXPECT_LT(qBlue(composite.pixel(100, 100)), qBlue(QImage(scene.background).pixel(100, 100)) - 40);
    // The shadow falls below and right of the shape, outside it.
    const QImage bg(scene.background);
    // The shape ends at (200, 140) and its centred stroke adds 1.5, so (205, 145) can only be
    // darkened by the shadow. The next check takes a point up and left of the shape, which must
    // keep the background colour.
    EXPECT_LT(qGreen(composite.pixel(205, 145)), qGreen(bg.pixel(205, 145)) - 10);
    EXPECT_EQ(composite.pixel(20, 10), bg.pixel(20, 10));
}

// At zoom 0.25 the window shows a coarser level: within a few levels of the
// 4 x 4 means of the full composite (the layers are reduced before they are
// blended, so their edges mix a little differently).
TEST(VectorItemsProbe, WindowAtQuarterZoomShowsTheMeanOfEachBlock)
{
    Scene scene(4);
    const QString shown = scene.dir.filePath("shown.png"), ref = scene.dir.filePath("ref.pam");
    const ZorpaTest::ToolRun view =
        RunTool(ViewProbe(), QStringList{"workspace", shown, "--size", "400x300", "--zoom", "0.25"} + scene.items);
    ASSERT_TRUE(view.ok()) << view.err.toStdString();
    ASSERT_TRUE(RunTool(ImgProbe(), QStringList{"composite", ref} + scene.items).ok());
    const QImage frame(shown), composite = ReadPam(ref);
    ASSERT_EQ(frame.size(), QSize(240, 160));
    ASSERT_EQ(composite.size(), QSize(960, 640));
    int worst = 0;
    int64_t sum = 0;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 240; ++x) {
            int r = 0, g = 0, b = 0;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i) {
                    // Window pixel (10, 5) stands for composite pixels 40 to 43 across and 20 to
                    // 23 down.
                    const QRgb q = composite.pixel(4 * x + i, 4 * y + j);
                    r += qRed(q);
                    g += qGreen(q);
                    b += qBlue(q);
                }
            const QRgb p = frame.pixel(x, y);
            // The sixteen samples are summed, not divided, and the window value is multiplied by
            // 16 instead, so no rounding enters: a window value of 100 is compared as 1600.
            const int d =
                std::max({std::abs(16 * qRed(p) - r), std::abs(16 * qGreen(p) - g), std::abs(16 * qBlue(p) - b)});
            worst = std::max(worst, d);
            sum += d;
        }
    // In sixteenths of a level.
    EXPECT_LE(worst, 16 * 12);
    // A single pixel may be off by up to 12 levels, as at an edge, but the average of the
    // per-pixel worst channel must stay within one level.
    EXPECT_LE(double(sum) / (240 * 160), 16 * 1.0);
}

TEST(VectorItemsProbe, BadItemsAreRefused)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("out.pam");
    // Each row breaks one thing: a path that doesn't start with a move, a stroke without width, an
    // unknown alignment, an unknown warp, a colour given by name, and a text alone with no canvas
    // size.
    const QStringList bad[] = {
        {"composite", "--size", "50x50", out, "shape:L 10 10"},
        {"composite", "--size", "50x50", out, "shape:M 0 0 L 10 10,stroke=#ff0000"},
        {"composite", "--size", "50x50", out, "shape:M 0 0 L 10 10,stroke=#ff0000:4:sideways"},
        {"composite", "--size", "50x50", out, "text:x,warp=Spiral:20"},
        {"composite", "--size", "50x50", out, "text:x,color=red"},
        {"composite", out, "text:no size"},
    };
    for (const QStringList& args : bad) {
        const ZorpaTest::ToolRun run = RunTool(ImgProbe(), args);
        // Exactly 1 is expected, so a crash or another exit code doesn't pass as a refusal; the
        // message must not be empty either.
        EXPECT_EQ(run.code, 1) << args.join(' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty());
    }
    // Mend: zero and huge sizes and bends draw nothing or are clamped,
    // never fail or allocate without bound.
    for (const char* item : {"text:x,size=0", "text:x,size=nan", "text:x,size=1e9", "text:abc,warp=Arc:100000",
                             "shape:M 5 5 L 5 5 Z", "shape:M 0 0 H 1e9 V 1e9 Z"}) {
        const ZorpaTest::ToolRun run =
            RunTool(ImgProbe(), {"composite", "--size", "60x40", out, QString::fromLatin1(item)});
        EXPECT_TRUE(run.ok()) << item << ": " << run.err.toStdString();
    }
}
