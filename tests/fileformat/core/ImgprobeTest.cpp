// imgprobe from the outside, with the PAM test format: netpbm writes the
// inputs and checks the outputs (pamfile for headers, pamchannel and pamdepth
// for the samples), and saves into folders and over files the user cannot
// write fail without touching them.
#include "tests/common/TestPaths.h"
#include "tests/common/ToolRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using ZorpaTest::ToolRun;

ToolRun run(const QString& program, const QStringList& args, const QByteArray& input = QByteArray())
{
    // The one place the test programs are started from, so each of them gets the same limit of 60
    // seconds and, unless a caller passes input, an empty one.
    ZorpaTest::ToolOptions options;
    options.input = input;
    options.timeoutMs = 60000;
    return ZorpaTest::RunProgram(program, args, options);
}

QString tool(const char* name)
{
    const QString path = ZorpaTest::FindTool(name);
    // An ASSERT cannot be used in a function that returns a value. The failure is recorded and the
    // empty path still goes back, so a caller that must stop tests it with isEmpty() again.
    EXPECT_FALSE(path.isEmpty()) << "peer tool missing: " << name;
    return path;
}

QString imgprobe()
{
    // Taken from the build tree and not searched for on PATH, so the imgprobe target has to be
    // built before these tests run.
    const QString path = ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe";
    EXPECT_TRUE(QFileInfo::exists(path)) << qPrintable(path);
    return path;
}

// Runs a shell pipeline of netpbm tools into a file.
void netpbm(const QString& pipeline, const QString& out)
{
    // The redirection binds to the last command of the pipeline, and the output path stands in
    // single quotes, so it must not hold one itself.
    const ToolRun r = run("/bin/sh", {"-c", pipeline + " > '" + out + "'"});
    // A failed ASSERT leaves only this helper: the calling test goes on with the failure recorded.
    ASSERT_EQ(r.code, 0) << qPrintable(pipeline) << r.err.constData();
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty. The checks below compare with text that is not
    // empty, so a missing file fails them too.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct ImgprobeFixture : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // A fatal failure in SetUp keeps the test body from running, so a missing netpbm tool
        // shows up here and not as a puzzling pipeline error later.
        for (const char* t : {"pamfile", "pamchannel", "pamdepth", "pgmramp", "ppmrainbow", "pamstack", "pamtopam"})
            ASSERT_FALSE(tool(t).isEmpty());
        probe = imgprobe();
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    ToolRun probeRun(QStringList args) const
    {
        // The switch goes before the command word. Tests that want the default registry alone call
        // run(probe, ...) directly.
        args.prepend("--with-test-format");
        return run(probe, args);
    }
    // The samples of the channels of a PAM, as netpbm writes them.
    QByteArray channels(const QString& file, const QStringList& which) const
    {
        // The output is itself a PAM with its own header. Comparing two results therefore compares
        // width, height and maxval along with the samples, and both sides need the same maxval.
        const ToolRun r = run(tool("pamchannel"), QStringList{"-infile", file} << which);
        EXPECT_EQ(r.code, 0) << r.err.constData();
        return r.out;
    }

    // Removes itself and its contents with the fixture, so every test starts in an empty folder.
    QTemporaryDir dir;
    QString probe;
};

} // namespace

TEST_F(ImgprobeFixture, InfoAndDecodeAgreeWithNetpbm)
{
    struct Case
    {
        const char* name;
        // Holds the path of the finished source PAM, not a shell command.
        QString pipeline;
        // The gray sources have no alpha, yet their decoded files are expected to have one: info
        // counts 2 channels for them.
        QByteArray tuple;   // of the decoded file
        // For the gray cases only channel 0 is listed, because the source has no second channel to
        // compare with.
        QStringList colour; // channels compared with the source
        const char* info;   // expected info lines
    };
    const QString gray = path("gray.pam"), rgba = path("rgba.pam"), deep = path("deep.pam");
    netpbm("pgmramp -lr 17 9 | pamtopam", gray);
    // Colour comes from a rainbow and alpha from a vertical ramp, so a mix-up of colour and alpha
    // channels would change the samples. The helper's own redirection catches the output of
    // pamstack, the last command.
    netpbm("pgmramp -tb 6 4 > '" + path("a.pgm") + "' && ppmrainbow -width 6 -height 4 red blue > '" + path("c.ppm") +
               "' && pamstack -tupletype RGB_ALPHA '" + path("c.ppm") + "' '" + path("a.pgm") + "'",
           rgba);
    // A maxval of 1000 does not fit in one byte, so the samples take two, and the picture is
    // expected to load as 16 bits.
    netpbm("pgmramp -lr 5 3 | pamdepth 1000 | pamtopam", deep);
    const Case cases[] = {
        {"gray",
         gray,
         "GRAYSCALE_ALPHA",
         {"0"},
         "format: pam\nwidth: 17\nheight: 9\nmodel: Gray\nbits: 8\nchannels: 2\nlayers: 1\nprofile: Gray Gamma 2.2\n"},
        {"rgba",
         rgba,
         "RGB_ALPHA",
         {"0", "1", "2", "3"},
         "format: pam\nwidth: 6\nheight: 4\nmodel: RGB\nbits: 8\nchannels: 4\nlayers: 1\n"},
        {"maxval 1000",
         deep,
         "GRAYSCALE_ALPHA",
         {"0"},
         "format: pam\nwidth: 5\nheight: 3\nmodel: Gray\nbits: 16\nchannels: 2\nlayers: 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun info = probeRun({"info", c.pipeline});
        ASSERT_EQ(info.code, 0) << info.err.constData();
        // Only the beginning is compared: imgprobe may print further lines after the listed ones.
        EXPECT_TRUE(info.out.startsWith(c.info)) << info.out.constData();

        // Spaces are replaced to give plain file names: "maxval 1000" is decoded into
        // maxval_1000.out.pam.
        const QString out = path(QString(c.name).replace(' ', '_') + ".out.pam");
        const ToolRun dec = probeRun({"decode", c.pipeline, out});
        ASSERT_EQ(dec.code, 0) << dec.err.constData();
        const ToolRun file = run(tool("pamfile"), {out});
        ASSERT_EQ(file.code, 0) << file.err.constData();
        EXPECT_TRUE(file.out.contains("Tuple type: " + c.tuple)) << file.out.constData();
        // netpbm's own rescale of the source to the decoded maxval.
        QString reference = c.pipeline;
        // The decoded file uses the full 16-bit range, so the source must be brought to it first:
        // a sample of 200 out of 1000 becomes 200 * 65535 / 1000 = 13107. The other sources have a
        // maxval of 255 already and serve as their own reference. The conversion to std::string
        // makes this a comparison of text, not of pointers.
        if (std::string(c.name) == "maxval 1000") {
            reference = path("deep16.pam");
            netpbm("pamdepth 65535 '" + c.pipeline + "'", reference);
        }
        EXPECT_EQ(channels(out, c.colour), channels(reference, c.colour));
    }
}

TEST_F(ImgprobeFixture, ConvertAppliesOptionsAndFailuresExitWithTheFormatsText)
{
    const QString rgba = path("src.pam");
    netpbm("pgmramp -tb 6 4 > '" + path("a.pgm") + "' && ppmrainbow -width 6 -height 4 red blue > '" + path("c.ppm") +
               "' && pamstack -tupletype RGB_ALPHA '" + path("c.ppm") + "' '" + path("a.pgm") + "'",
           rgba);
    const QString out = path("out.pam");
    // Everything after the target is a Name=value option for the saving format.
    ToolRun r = probeRun({"convert", rgba, out, "Comment=hello", "UsedAlpha=false"});
    ASSERT_EQ(r.code, 0) << r.err.constData();
    EXPECT_TRUE(readAll(out).startsWith("P7\n# hello\n"));
    const ToolRun file = run(tool("pamfile"), {out});
    // The line end is part of the check: without it "RGB_ALPHA" would match as well.
    EXPECT_TRUE(file.out.contains("Tuple type: RGB\n")) << file.out.constData();
    // Dropping the alpha must leave the colour samples as they were, not blend them with a
    // background.
    EXPECT_EQ(channels(out, {"0", "1", "2"}), channels(rgba, {"0", "1", "2"}));
    // A successful save leaves no temporary file behind, hidden ones included.
    EXPECT_EQ(QDir(dir.path()).entryList({"*.tmp"}, QDir::Files | QDir::Hidden), QStringList());

    struct Failure
    {
        const char* name;
        QStringList args;
        QByteArray text;
    };
    QFile junk(path("junk.pam"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not an image");
    // Closing flushes the data, which the probe reads from another process.
    junk.close();
    QFile cut(path("cut.pam"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // As netpbm writes it the header takes 65 bytes, so 80 bytes hold all of it and 15 of the 6 *
    // 4 * 4 = 96 sample bytes. The format recognises the file and then runs out of samples, which
    // is a read error and not a bad format.
    cut.write(readAll(rgba).left(80));
    cut.close();
    const Failure failures[] = {
        {"not an image", {"info", path("junk.pam")}, "Bad File Format"},
        {"cut short", {"decode", path("cut.pam"), path("x.pam")}, "Read error!"},
        {"no saving format", {"convert", rgba, path("x.unknownsuffix")}, "no format saves"},
        {"mistyped option",
         {"convert", rgba, path("typo.pam"), "Coment=x"},
         "unknown option Coment; the format knows: Comment"},
        {"missing input", {"info", path("missing.pam")}, "No such file"},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        const ToolRun fr = probeRun(f.args);
        // The exact code matters: a probe ended by a crash must not pass as an orderly failure.
        EXPECT_EQ(fr.code, 1);
        EXPECT_TRUE(fr.err.contains(f.text)) << fr.err.constData();
    }
    // Without the test format, PAM files are not known at all.
    const ToolRun plain = run(probe, {"info", rgba});
    // The same file was converted above with the switch, so the refusal comes from the missing
    // format and not from the data.
    EXPECT_EQ(plain.code, 1);
}

TEST_F(ImgprobeFixture, SavesTheUserCannotWriteLeaveEverythingAsItWas)
{
    // ToolRun as an unprivileged user: root may write anywhere.
    QStringList prefix;
    // For any other user the prefix stays empty and the probe runs directly.
    if (::geteuid() == 0) {
        const QString setpriv = tool("setpriv");
        ASSERT_FALSE(setpriv.isEmpty());
        // The supplementary groups are dropped as well, since one of them could still grant
        // access.
        prefix = QStringList{setpriv, "--reuid=65534", "--regid=65534", "--clear-groups"};
        // QTemporaryDir creates its folder for the owner alone. Without this the unprivileged user
        // could not even reach the source, and every case would fail for the wrong reason.
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    }
    const QString src = path("src.pam");
    netpbm("pgmramp -lr 8 8 | pamtopam", src);
    // Readable for everyone whatever the umask, so that only the targets can refuse.
    ASSERT_EQ(::chmod(QFile::encodeName(src).constData(), 0644), 0);

    // A read-only folder, and a read-only file in a writable folder.
    ASSERT_TRUE(QDir(dir.path()).mkdir("ro"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("rw"));
    const QString roFolder = path("ro"), rwFolder = path("rw");
    QFile old(rwFolder + "/locked.pam");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old file");
    old.close();
    // Renaming a new file over this one needs write permission on the folder only, which the next
    // step grants. The refusal therefore has to come from a look at the target itself.
    ASSERT_EQ(::chmod(QFile::encodeName(rwFolder + "/locked.pam").constData(), 0444), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(rwFolder).constData(), 0777), 0);
    QFile open(roFolder + "/open.pam");
    // Created before the folder loses its write permission below; afterwards an ordinary user
    // could not add it.
    ASSERT_TRUE(open.open(QIODevice::WriteOnly));
    open.write("writable file");
    open.close();
    ASSERT_EQ(::chmod(QFile::encodeName(roFolder + "/open.pam").constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(roFolder).constData(), 0555), 0);

    struct Case
    {
        const char* name;
        QString target;
        QString folder;
        // The folder's full listing, expected unchanged after the refused save, so a leftover
        // temporary file fails the case.
        QStringList before;
        QString names; // the path the message names
    };
    const Case cases[] = {
        {"read-only folder", roFolder + "/new.pam", roFolder, {"open.pam"}, "(folder " + roFolder + ", "},
        // The file may be written, but the folder refuses the new file the
        // save goes through: the message names the folder.
        {"writable file in a read-only folder",
         roFolder + "/open.pam",
         roFolder,
         {"open.pam"},
         "(folder " + roFolder + ", where open.pam is saved through a new file)"},
        {"read-only target", rwFolder + "/locked.pam", rwFolder, {"locked.pam"}, "(" + rwFolder + "/locked.pam)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList args = prefix;
        args << probe << "--with-test-format"
             << "convert" << src << c.target;
        // The program is setpriv when there is a prefix and the probe otherwise. run takes the
        // list by reference, so it sees it without the first entry, whichever argument is
        // evaluated first.
        const ToolRun r = run(args.takeFirst(), args);
        EXPECT_EQ(r.code, 1) << r.out.constData() << r.err.constData();
        // The first letter is left out to accept either case.
        EXPECT_TRUE(r.err.contains("ermission denied")) << r.err.constData();
        EXPECT_TRUE(r.err.contains(c.names.toUtf8())) << r.err.constData();
        EXPECT_EQ(QDir(c.folder).entryList(QDir::Files | QDir::Hidden), c.before);
    }
    // Read after all the cases, so none of the refused saves may have truncated or replaced the
    // old contents.
    EXPECT_EQ(readAll(rwFolder + "/locked.pam"), QByteArray("old file"));
    EXPECT_EQ(readAll(roFolder + "/open.pam"), QByteArray("writable file"));
    // The same user can save beside it: the refusals above came from the targets.
    QStringList ok = prefix;
    ok << probe << "--with-test-format"
       << "convert" << src << rwFolder + "/fresh.pam";
    const ToolRun fresh = run(ok.takeFirst(), ok);
    EXPECT_EQ(fresh.code, 0) << fresh.err.constData();
    // Listed by name, which is the default order of entryList.
    EXPECT_EQ(QDir(rwFolder).entryList(QDir::Files | QDir::Hidden), (QStringList{"fresh.pam", "locked.pam"}));
    ::chmod(QFile::encodeName(roFolder).constData(), 0755);
}

TEST_F(ImgprobeFixture, RegisteredFormatsDecodeAsImageMagickDoes)
{
    // The default registry's own formats through the same road, compared with
    // ImageMagick's decoding of the same files.
    const QString im = tool("convert-im6.q16");
    ASSERT_FALSE(im.isEmpty());
    const QString bmp = path("g.bmp"), tga = path("g.tga");
    // The gradient runs from top to bottom, so rows differ in colour and a picture decoded upside
    // down would not match.
    ToolRun r = run(im, {"-size", "9x5", "gradient:red-blue", "BMP3:" + bmp});
    ASSERT_EQ(r.code, 0) << r.err.constData();
    // BMP in, TGA out by the target's extension.
    r = run(probe, {"convert", bmp, tga});
    ASSERT_EQ(r.code, 0) << r.err.constData();
    // The TGA is imgprobe's own output from the step above, so its round checks the writer as well
    // as the reader.
    for (const QString& file : {bmp, tga}) {
        SCOPED_TRACE(qPrintable(file));
        const QString ours = file + ".ours.pam", theirs = file + ".im.pam";
        // Run without the test format: decode writes its PAM even so.
        r = run(probe, {"decode", file, ours});
        ASSERT_EQ(r.code, 0) << r.err.constData();
        // ImageMagick keeps a bottom-up TGA's rows as stored and only notes
        // the orientation; -auto-orient applies it.
        r = run(im, {file, "-auto-orient", "-depth", "8", "pam:" + theirs});
        ASSERT_EQ(r.code, 0) << r.err.constData();
        // Only the three colour channels are compared; an alpha channel on either side is left
        // out.
        EXPECT_EQ(channels(ours, {"0", "1", "2"}), channels(theirs, {"0", "1", "2"}));
        const ToolRun info = run(probe, {"info", file});
        ASSERT_EQ(info.code, 0) << info.err.constData();
        // The format's name is expected to equal the file's extension, so g.bmp must report
        // "format: bmp".
        EXPECT_TRUE(info.out.startsWith("format: " + QFileInfo(file).suffix().toUtf8() + "\nwidth: 9\nheight: 5\n"))
            << info.out.constData();
    }
}
