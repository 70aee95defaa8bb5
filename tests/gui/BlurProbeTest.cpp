// widgetprobe blur: the scipy and double-precision script over several
// sizes, and the refusals of damaged input (exit code 1, no output file).
#include "common/TestPaths.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Starts the widgetprobe program as a child process and judges it by its exit code and output
// file. One test hands the probe's path and a scratch directory to a Python script, which does the
// numeric comparison and reports through its own exit code. The other writes small PGM files, runs
// "blur" on them directly and checks that refusals leave nothing behind.
QString Probe() { return ZorpaTest::BinaryDir() + "/tests/tools/widgetprobe/widgetprobe"; }

int RunProbe(const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the Qt child start on a machine without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(Probe(), args);
    if (!p.waitForFinished(60000))
        return -1;
    // A timeout gives -1 and a crash -2, so neither can pass for the expected 0 or 1.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
}
} // namespace

TEST(BlurProbe, AgreesWithTheRecursionAndTheGaussian)
{
    ASSERT_TRUE(QFileInfo::exists(Probe()));
    QTemporaryDir work;
    QProcess py;
    py.start("/usr/bin/python3", {ZorpaTest::SourceDir() + "/tests/gui/oracles/blur_scipy.py", Probe(), work.path()});
    ASSERT_TRUE(py.waitForFinished(120000));
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardOutput().toStdString() << py.readAllStandardError().toStdString();
}

TEST(BlurProbe, RefusesDamagedInput)
{
    QTemporaryDir work;
    auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(work.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return work.filePath(name);
    };
    // Each case breaks one thing: short.pgm, for instance, announces 4 x 4 = 16 pixels but carries
    // 10 bytes. The last image is valid and fails only through its sigma "abc", so it can be
    // reused below.
    const struct
    {
        const char* name;
        QByteArray bytes;
        const char* sigma;
    } cases[] = {
        {"text.pgm", "P2\n2 2\n255\n1 2 3 4\n", "4"},
        {"short.pgm", QByteArray("P5\n4 4\n255\n") + QByteArray(10, '\x10'), "4"},
        {"maxval.pgm", QByteArray("P5\n2 2\n65535\n") + QByteArray(8, '\x10'), "4"},
        {"huge.pgm", QByteArray("P5\n999999 999999\n255\n") + QByteArray(16, '\x10'), "4"},
        {"zero.pgm", "P5\n0 3\n255\n", "4"},
        {"nohead.pgm", "P5\n", "4"},
        {"good.pgm", QByteArray("P5\n# comment\n3 2\n255\n") + QByteArray(6, '\x60'), "abc"},
    };
    for (const auto& c : cases) {
        const QString in = write(c.name, c.bytes);
        const QString out = work.filePath(QString(c.name) + ".out");
        EXPECT_EQ(RunProbe({"blur", in, c.sigma, out}), 1) << c.name;
        EXPECT_FALSE(QFileInfo::exists(out)) << c.name;
    }
    EXPECT_EQ(RunProbe({"blur", work.filePath("missing.pgm"), "4", work.filePath("m.out")}), 1);
    // The good file with a good sigma, comment included.
    EXPECT_EQ(RunProbe({"blur", work.filePath("good.pgm"), "1.5", work.filePath("good.out")}), 0);
    QFile out(work.filePath("good.out"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_TRUE(out.readAll().startsWith("P5\n3 2\n255\n"));
}
