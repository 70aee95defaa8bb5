// The batch path from outside: imgprobe's effect command gives the same
// bytes with one pool thread and with sixteen, on the SIMD and the scalar
// kernels, and refuses bad command lines cleanly.
#include "common/TestPaths.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

QString Imgprobe() { return ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe"; }

// Runs the tool and returns its exit code, -1 if it did not start or finish in time, -2 if it
// crashed. The negative values cannot be mistaken for the codes 0, 1 and 2 the tests expect. err
// is filled once the process has ended and stays as it was after a -1.
int RunProbe(const QStringList& args, const QStringList& env, QByteArray* err = nullptr)
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // Lets the tool start on a machine without a display.
    e.insert("QT_QPA_PLATFORM", "offscreen");
    // Entries have the form KEY=value and replace inherited ones. The split is at the first equals
    // sign, so a value may contain more of them.
    for (const QString& kv : env)
        e.insert(kv.section('=', 0, 0), kv.section('=', 1));
    p.setProcessEnvironment(e);
    p.start(Imgprobe(), args);
    // The limit is in milliseconds, two minutes for one run.
    if (!p.waitForFinished(120000))
        return -1;
    if (err)
        *err = p.readAllStandardError();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
}

// The decoded pixels (the file itself may carry a save time).
QByteArray Digest(const QString& path)
{
    // One common format, so that files which store the same pixels differently give the same
    // digest.
    const QImage img = QImage(path).convertToFormat(QImage::Format_ARGB32);
    // An unreadable file gives an empty digest. Two such files would compare equal, so a caller
    // has to rule that out separately.
    if (img.isNull())
        return QByteArray();
    QCryptographicHash h(QCryptographicHash::Sha256);
    // The size goes in first: a 2 x 6 and a 3 x 4 picture with the same run of bytes must not
    // match.
    h.addData(QByteArray::number(img.width()) + "x" + QByteArray::number(img.height()));
    for (int y = 0; y < img.height(); ++y)
        h.addData(reinterpret_cast<const char*>(img.constScanLine(y)), img.width() * 4);
    return h.result();
}

} // namespace

// Gives each test its own temporary directory with a photo, in.png, and a smaller texture,
// tex.png. Both are computed from the coordinates, so they are the same on every run.
class BatchDeterminism : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so a missing tool is reported
        // once instead of as many odd exit codes.
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFile::exists(Imgprobe())) << qPrintable(Imgprobe());
        // Both sides are odd, so neither halves nor splits into even blocks without a remainder.
        // Alpha runs from 128 to 255, which brings partly transparent pixels into play but no
        // fully transparent ones.
        QImage img(701, 503, QImage::Format_ARGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                img.setPixel(x, y, qRgba((x * 3) & 255, (y * 5) & 255, (x ^ y) & 255, 128 + ((x + y) & 127)));
        ASSERT_TRUE(img.save(dir.filePath("in.png")));
        QImage tex(90, 37, QImage::Format_ARGB32);
        for (int y = 0; y < tex.height(); ++y)
            for (int x = 0; x < tex.width(); ++x)
                tex.setPixel(x, y, qRgba((x * 11 + y) & 255, (y * 7) & 255, (x * y) & 255, 200 + (x % 50)));
        ASSERT_TRUE(tex.save(dir.filePath("tex.png")));
    }
    // Removes the directory with all outputs when the fixture goes away.
    QTemporaryDir dir;
};

TEST_F(BatchDeterminism, SameBytesForAnyThreadCountAndKernelPath)
{
    const QStringList cases[] = {
        {"framePanelSize=0.7", "frameImageScale=true", "frameUse3D=true", "frame3DConvex=25", "frameAloneMirror=true",
         "framePanelBright=1.3"},
        {"frameOuterPlace=true", "frameUse3D=true", "frame3DPointS=0.4;-0.6", "framePanelVert=true"},
    };
    // Counts on across both parameter sets, so the sixteen runs write out0.png to out15.png and
    // none can pass by reading the file of an earlier one.
    int n = 0;
    for (const QStringList& params : cases) {
        // Starts empty for each parameter set; the run with one thread and the SIMD kernels fills
        // it and the other seven are held against it.
        QByteArray reference;
        // Sixteen threads three times over: a race shows as whole tiles that
        // differ from run to run.
        for (const char* threads : {"1", "16", "16", "16"})
            for (const char* simd : {"0", "1"}) {
                // The loop variable simd goes into ZORPA_DISABLE_SIMD, so "1" stands for the
                // scalar kernels.
                const QString out = dir.filePath(QString("out%1.png").arg(n++));
                QStringList args = {"effect", "Classic", dir.filePath("in.png"), out,
                                    "framePanelTexture=" + dir.filePath("tex.png")};
                args += params;
                QByteArray err;
                ASSERT_EQ(
                    RunProbe(args,
                             {QString("ZORPA_OVERRIDE_THREADS=") + threads, QString("ZORPA_DISABLE_SIMD=") + simd},
                             &err),
                    0)
                    << err.constData();
                const QByteArray d = Digest(out);
                // Needed before the comparison: an empty digest would leave the reference empty
                // too and the two would agree.
                ASSERT_FALSE(d.isEmpty());
                if (reference.isEmpty())
                    reference = d;
                EXPECT_EQ(d, reference) << "threads " << threads << " scalar " << simd;
            }
    }
}

TEST_F(BatchDeterminism, BadCommandLinesFailCleanly)
{
    const QString in = dir.filePath("in.png");
    const QString out = dir.filePath("bad.png");
    // Expected exit codes: 2 for a command line that is refused, 1 for a well-formed one whose
    // input or pack cannot be used, 0 for one that works. A colour may leave out its alpha, as
    // 255/0/0 does, but a part of 300 is out of range, and frame3DPointS takes two numbers, as in
    // 0.4;-0.6.
    struct Case
    {
        QStringList args;
        int code;
    } cases[] = {
        {{"effect", "NoSuchEffect", in, out}, 2},
        {{"effect", "20", in, out}, 2},
        {{"effect", "Classic", in, out, "notAKey=1"}, 2},
        {{"effect", "Classic", in, out, "frame3DPointS=1"}, 2},
        {{"effect", "Classic", in, out, "novalue"}, 2},
        // Values that do not read as their parameter's kind.
        {{"effect", "Vintage", in, out, "vintageFrameColor=255/0/0"}, 0},
        {{"effect", "Vintage", in, out, "vintageFrameColor=255/0/300/255"}, 2},
        {{"effect", "Vintage", in, out, "vintageFrameColor=red-ish"}, 2},
        {{"effect", "Vintage", in, out, "vintageAmount=lots"}, 2},
        {{"effect", "Vintage", in, out, "vintageColorAlpha=maybe"}, 2},
        {{"effect", "Classic", in, out, "--preset"}, 2},
        {{"effect", "Classic", in}, 2},
        {{"effect", "Classic", dir.filePath("missing.png"), out}, 1},
        // A texture that does not load.
        {{"effect", "Classic", in, out, "framePanelTexture=" + dir.filePath("none.png")}, 2},
        // The frame-pack effect without its pack and frame, or with a frame
        // the pack lacks.
        {{"effect", "PackFrames", in, out}, 1},
        {{"effect", "PackFrames", in, out, "pack=" + dir.filePath("none.zip"), "frame=x"}, 1},
    };
    for (const Case& c : cases) {
        QByteArray err;
        EXPECT_EQ(RunProbe(c.args, {}, &err), c.code) << qPrintable(c.args.join(' ')) << err.constData();
        // A refused value is named with its key.
        const QString last = c.args.last();
        // Applies where the refused argument is the last one and has a key. A bare word such as
        // novalue, or a missing argument, has no key to name.
        if (c.code == 2 && last.contains('=')) {
            EXPECT_TRUE(err.contains(last.section('=', 0, 0).toUtf8())) << err.constData();
        }
        QFile::remove(out);
    }
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(BatchDeterminism, PresetFileAndCommandLineAgree)
{
    QFile preset(dir.filePath("p.txt"));
    ASSERT_TRUE(preset.open(QIODevice::WriteOnly));
    // The comment line and the blank line have to be skipped by the reader.
    preset.write("# Classic outside\n\nframeOuterPlace=true\nframePanelSize=0.2\n");
    preset.write(("framePanelTexture=" + dir.filePath("tex.png") + "\n").toUtf8());
    // Closing writes out the buffered text; the tool, a separate process, could otherwise find the
    // file empty or cut short.
    preset.close();
    const QString a = dir.filePath("a.png"), b = dir.filePath("b.png");
    // Also covers how an effect may be named: by its number here, by its name in lower case in the
    // run below.
    ASSERT_EQ(RunProbe({"effect", "1", dir.filePath("in.png"), a, "--preset", preset.fileName()}, {}), 0);
    ASSERT_EQ(RunProbe({"effect", "classic", dir.filePath("in.png"), b, "frameOuterPlace=true", "framePanelSize=0.2",
                        "framePanelTexture=" + dir.filePath("tex.png")},
                       {}),
              0);
    EXPECT_EQ(Digest(a), Digest(b));
    QImage result(a);
    // A = round(503 * 0.2 * 0.25) = 25.
    EXPECT_EQ(result.size(), QSize(751, 553));
}

namespace {

QString DefaultPack() { return ZorpaTest::BinaryDir() + "/app/FramePack0.zip"; }

QImage Argb(const QString& path) { return QImage(path).convertToFormat(QImage::Format_ARGB32); }

} // namespace

// At their defaults the texture effects take the library's texture, as the
// window and a batch of the first preset do, instead of failing; a run that
// cannot start says why.
TEST_F(BatchDeterminism, TextureEffectsRunAtTheirDefaults)
{
    const QImage source = Argb(dir.filePath("in.png"));
    for (const char* effect : {"Classic", "Pattern", "Texture", "Partout"}) {
        const QString out = dir.filePath(QString("default-%1.png").arg(effect));
        QByteArray err;
        ASSERT_EQ(RunProbe({"effect", effect, dir.filePath("in.png"), out}, {}, &err), 0) << effect << err.constData();
        const QImage result = Argb(out);
        ASSERT_FALSE(result.isNull()) << effect;
        EXPECT_NE(Digest(out), Digest(dir.filePath("in.png"))) << effect << " left the picture as it was";
        // A frame placed outside makes the picture larger, and then pixels at the same position no
        // longer belong together.
        if (result.size() != source.size())
            continue;
        // A frame or a texture: most of the outer band changes.
        int band = 0, changed = 0;
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                if (x < 25 || y < 25 || x >= source.width() - 25 || y >= source.height() - 25) {
                    // The band is 25 pixels wide. For the 701 x 503 photo that makes 352603 -
                    // 294903 = 57700 pixels, of which more than 28850 have to change.
                    ++band;
                    changed += result.pixel(x, y) != source.pixel(x, y);
                }
        EXPECT_GT(changed, band / 2) << effect << ": the edge stays as it was";
    }
    QByteArray err;
    EXPECT_EQ(RunProbe({"effect", "PackFrames", dir.filePath("in.png"), dir.filePath("p.png")}, {}, &err), 1);
    // The message has to name both missing keys, so that the user learns what to add.
    EXPECT_TRUE(err.contains("pack=ARCHIVE and frame=NAME")) << err.constData();
    EXPECT_EQ(RunProbe({"effect", "PackFrames", dir.filePath("in.png"), dir.filePath("p.png"), "pack=" + DefaultPack(),
                        "frame=No such frame"},
                       {}, &err),
              1);
    EXPECT_TRUE(err.contains("no frame No such frame in")) << err.constData();
}

// The frame-pack effect from a pack and a frame name: the result is the
// frame (imgprobe pack frame gives it with its mask as alpha), opaque where
// the frame is and the photograph where its opening is.
TEST_F(BatchDeterminism, PackFrameEffectRunsFromAPackAndAFrameName)
{
    ASSERT_TRUE(QFile::exists(DefaultPack()));
    const QString frameFile = dir.filePath("frame.png");
    // Writes the bare frame to a file as the reference for the effect's result.
    ASSERT_EQ(RunProbe({"pack", "frame", DefaultPack(), "Oval.png", frameFile}, {}), 0);
    const QImage frame = Argb(frameFile);
    ASSERT_FALSE(frame.isNull());
    const QString out = dir.filePath("framed.png");
    QByteArray err;
    ASSERT_EQ(RunProbe({"effect", "PackFrames", dir.filePath("in.png"), out, "pack=" + DefaultPack(), "frame=Oval.png"},
                       {}, &err),
              0)
        << err.constData();
    const QImage result = Argb(out);
    // The result takes the size of the frame and not that of the photo; the loop below depends on
    // it to address both by the same coordinates.
    ASSERT_EQ(result.size(), frame.size());
    int opaque = 0, open = 0, opaqueSame = 0, openDiffer = 0;
    for (int y = 0; y < frame.height(); y += 7)
        for (int x = 0; x < frame.width(); x += 7) {
            const QRgb f = frame.pixel(x, y), r = result.pixel(x, y);
            // Summed over the three colours, so the limit of 6 below allows about 2 per channel
            // for rounding. Alpha is left out.
            const int d = std::abs(qRed(f) - qRed(r)) + std::abs(qGreen(f) - qGreen(r)) + std::abs(qBlue(f) - qBlue(r));
            // Pixels with an alpha between the two extremes mix frame and photo and are counted on
            // neither side.
            if (qAlpha(f) == 255) {
                ++opaque;
                opaqueSame += d <= 6;
            } else if (qAlpha(f) == 0) {
                ++open;
                openDiffer += d > 6;
            }
        }
    // Enough samples on both sides, or the percentages below would say nothing: with none at all
    // they would compare 0 with 0.
    ASSERT_GT(opaque, 100);
    ASSERT_GT(open, 100);
    EXPECT_GT(opaqueSame, opaque * 95 / 100);
    // A lower share than for the frame, because a photo pixel may happen to be close to the colour
    // stored in the opening.
    EXPECT_GT(openDiffer, open * 80 / 100) << "the opening shows the photograph";
}

// The usage text names every command the tool has.
TEST(ImgprobeUsage, ListsEveryCommand)
{
    // Without arguments the tool prints its usage to the error stream and exits with the code for
    // a refused command line.
    QByteArray err;
    EXPECT_EQ(RunProbe({}, {}, &err), 2);
    // A command counts as listed right after the program name or after a closing bracket. The
    // blank behind it in the second form keeps a longer word from matching.
    for (const char* command : {"info", "decode", "convert", "mask", "layers", "effect", "composite", "pack", "lut"})
        EXPECT_TRUE(err.contains(QByteArray("imgprobe ") + command) || err.contains(QByteArray("] ") + command + " "))
            << command << " missing from:\n"
            << err.constData();
}
