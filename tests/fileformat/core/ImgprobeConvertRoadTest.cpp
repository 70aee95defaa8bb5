// imgprobe convert runs a flat conversion of the plain raster formats in
// imgprobe-convert, a program without the effects, widget and network
// libraries, and hands every other conversion to imgprobe-effects. Both
// roads must write the same file: each case converts the same input through
// imgprobe and through imgprobe-effects directly, and compares the bytes,
// the exit code and standard error. Saves that stamp the time (the TIFF's
// DateTime, the PNG's tIME) are compared within one second: the
// imgprobe-effects run is made before and after the imgprobe one, and a case
// whose two reference files differ (the clock's second turned) is run again.
#include "tests/common/TestPaths.h"
#include "tests/common/ToolRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using ZorpaTest::ToolRun;

ToolRun run(const QString& program, const QStringList& args)
{
    ZorpaTest::ToolOptions options;
    options.timeoutMs = 60000;
    return ZorpaTest::RunProgram(program, args, options);
}

QString probeDir() { return ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/"; }

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Standard error without the libraries' log lines ("lib.<area>: ..."),
// which imgprobe-effects leaves on and imgprobe turns off, and with the
// folder of the output named DIR.
QByteArray messages(const QByteArray& err, const QString& folder)
{
    QByteArray kept;
    for (const QByteArray& line : err.split('\n'))
        if (!line.isEmpty() && !line.startsWith("lib."))
            kept += line + '\n';
    return kept.replace(folder.toUtf8(), "DIR");
}

struct ConvertRoadFixture : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char* name : {"imgprobe", "imgprobe-effects", "imgprobe-convert"})
            ASSERT_TRUE(QFileInfo::exists(probeDir() + name)) << name;
        for (const char* t : {"pgmramp", "ppmrainbow", "pamstack", "pamdepth", "pamtopam"})
            ASSERT_FALSE(ZorpaTest::FindTool(t).isEmpty()) << "peer tool missing: " << t;
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    void netpbm(const QString& pipeline, const QString& out) const
    {
        const ToolRun r = run("/bin/sh", {"-c", pipeline + " > '" + out + "'"});
        ASSERT_EQ(r.code, 0) << qPrintable(pipeline) << r.err.constData();
    }

    // Pictures made now: an RGB and an RGBA picture, a 16-bit gray one
    // (as PAM), and these in the formats the lean road reads, written by
    // imgprobe-effects.
    void makeInputs()
    {
        netpbm("ppmrainbow -width 67 -height 41 red yellow blue | pamtopam", path("rgb.pam"));
        netpbm("pgmramp -tb 67 41 > '" + path("a.pgm") + "' && ppmrainbow -width 67 -height 41 green magenta > '" +
                   path("c.ppm") + "' && pamstack -tupletype RGB_ALPHA '" + path("c.ppm") + "' '" + path("a.pgm") + "'",
               path("rgba.pam"));
        netpbm("pgmramp -lr 67 41 | pamdepth 65535 | pamtopam", path("gray16.pam"));
        struct Made
        {
            const char* from;
            const char* to;
        };
        const Made made[] = {
            {"rgb.pam", "rgb.png"},    {"rgba.pam", "rgba.png"}, {"gray16.pam", "gray16.png"},
            {"rgb.pam", "rgb.tif"},    {"rgba.pam", "rgba.tif"}, {"gray16.pam", "gray16.tif"},
            {"rgb.pam", "rgb.bmp"},    {"rgba.pam", "rgba.tga"}, {"rgb.pam", "rgb.jpg"},
            {"rgba.pam", "rgba.webp"},
        };
        for (const Made& m : made) {
            const ToolRun r =
                run(probeDir() + "imgprobe-effects", {"--with-test-format", "convert", path(m.from), path(m.to)});
            ASSERT_EQ(r.code, 0) << m.to << ": " << r.err.constData();
        }
    }

    // Converts through imgprobe (args: the command's arguments, with "OUT"
    // standing for the output) and through imgprobe-effects, and compares.
    void expectSameAsEffects(const QStringList& args, const QString& outName) const
    {
        auto withOut = [&](const QString& out) {
            QStringList a = args;
            for (QString& s : a)
                if (s == QLatin1String("OUT"))
                    s = out;
            return a;
        };
        // The same name in three folders, so that the messages that name
        // the file agree.
        const QString beforeDir = path("before"), probedDir = path("probed"), afterDir = path("after");
        for (const QString& d : {beforeDir, probedDir, afterDir})
            QDir().mkpath(d);
        const QString before = beforeDir + "/" + outName, probed = probedDir + "/" + outName,
                      after = afterDir + "/" + outName;
        for (int attempt = 0; attempt < 4; ++attempt) {
            for (const QString& f : {before, probed, after})
                QFile::remove(f);
            const ToolRun ref = run(probeDir() + "imgprobe-effects", withOut(before));
            const ToolRun got = run(probeDir() + "imgprobe", withOut(probed));
            const ToolRun again = run(probeDir() + "imgprobe-effects", withOut(after));
            const QByteArray refBytes = readAll(before);
            if (refBytes != readAll(after) || ref.code != again.code)
                continue; // a second turned between the reference runs
            EXPECT_EQ(got.code, ref.code) << got.err.constData();
            EXPECT_EQ(messages(got.err, probedDir), messages(ref.err, beforeDir));
            EXPECT_EQ(QFileInfo::exists(probed), QFileInfo::exists(before));
            const QByteArray gotBytes = readAll(probed);
            EXPECT_EQ(gotBytes.size(), refBytes.size());
            EXPECT_TRUE(gotBytes == refBytes) << "the files differ";
            return;
        }
        ADD_FAILURE() << "imgprobe-effects wrote different files for the same conversion four times";
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(ConvertRoadFixture, FlatConversionsWriteTheSameFilesAsImgprobeEffects)
{
    ASSERT_NO_FATAL_FAILURE(makeInputs());
    const QString corpus = ZorpaTest::CorpusDir();
    struct Case
    {
        QString in;
        const char* out; // the output's extension
        QStringList options;
    };
    const Case cases[] = {
        // Every format in and out once, with their defaults.
        {path("rgb.png"), "bmp", {}},
        {path("rgba.png"), "tif", {}},
        {path("gray16.png"), "png", {}},
        {path("rgb.tif"), "jpg", {}},
        {path("rgba.tif"), "webp", {}},
        {path("gray16.tif"), "tif", {}},
        {path("rgb.bmp"), "tga", {}},
        {path("rgba.tga"), "png", {}},
        {path("rgb.jpg"), "tif", {}},
        {path("rgba.webp"), "bmp", {}},
        {path("rgba.png"), "pam", {}},
        // The save options that change the file.
        {path("rgb.bmp"), "tif", {"Compression=1"}},
        {path("rgba.png"), "tif", {"Compression=5", "Planar=2"}},
        {path("gray16.tif"), "tif", {"Compression=8", "Division=1"}},
        {path("rgb.png"), "jpg", {"Quality=35"}},
        {path("rgba.tif"), "png", {"UsedAlpha=false"}},
        {path("rgba.png"), "webp", {"Lostless=true"}},
        {path("rgba.tga"), "bmp", {"Flipped=true"}},
        // Files from other writers: EXIF, GPS, palette, 16-bit and float
        // samples, an alpha beside gray.
        {corpus + "/pillow/images/flower.jpg", "jpg", {}},
        {corpus + "/pillow/images/flower.jpg", "tif", {}},
        {corpus + "/libtiff/custom_dir_EXIF_GPS.tiff", "tif", {}},
        {corpus + "/libtiff/palette-1c-8b.tiff", "png", {}},
        {corpus + "/libtiff/rgb-3c-16b.tiff", "tif", {"Compression=1"}},
        {corpus + "/libtiff/minisblack-2c-8b-alpha.tiff", "tga", {}},
        {corpus + "/image-tiff/images/gradient-3c-32b-float.tiff", "tif", {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(QFileInfo(c.in).fileName() + " -> " + c.out + " " + c.options.join(' ')));
        ASSERT_TRUE(QFileInfo::exists(c.in)) << qPrintable(c.in);
        expectSameAsEffects(QStringList{"--with-test-format", "convert", c.in, "OUT"} << c.options,
                            QString("%1.%2").arg(n++).arg(c.out));
    }
}

TEST_F(ConvertRoadFixture, ConversionsHandedOnAndFailuresMatchImgprobeEffects)
{
    ASSERT_NO_FATAL_FAILURE(makeInputs());
    QFile junk(path("junk.png"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture at all");
    junk.close();
    QFile cut(path("cut.tif"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(readAll(path("rgb.tif")).left(400));
    cut.close();
    const QString corpus = ZorpaTest::CorpusDir();
    struct Case
    {
        const char* name;
        QStringList args;
        const char* out;
    };
    const Case cases[] = {
        // Formats the lean road leaves to imgprobe-effects, in and out.
        {"to PSD", {"convert", path("rgba.png"), "OUT"}, "psd"},
        {"layered to PSD", {"convert", "--layers", path("rgba.tif"), "OUT"}, "psd"},
        {"from PSD", {"convert", corpus + "/ag-psd/read/effects/src.psd", "OUT"}, "tif"},
        // Failures: their text and exit code, and no file.
        {"not a picture", {"convert", path("junk.png"), "OUT"}, "png"},
        {"cut short", {"convert", path("cut.tif"), "OUT"}, "bmp"},
        {"missing input", {"convert", path("missing.tif"), "OUT"}, "tif"},
        {"no saving format", {"convert", path("rgb.png"), "OUT"}, "unknownsuffix"},
        {"mistyped option", {"convert", path("rgb.png"), "OUT", "Compresion=1"}, "tif"},
        {"bad option", {"convert", path("rgb.png"), "OUT", "Compression"}, "tif"},
        {"no output", {"convert", path("rgb.png")}, "tif"},
        {"into a missing folder", {"convert", path("rgb.png"), "OUT"}, "missing/x.tif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectSameAsEffects(c.args, c.out);
    }
}
