// The test tool's print and recent-file commands on the real window: print
// mode needs a picture, enters after the run and leaves once; the recent
// menu opens an older picture.
#include "common/TestPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

TEST(UiProbeEditor, PrintModeAndRecentFilesFromAScript)
{
    const QString probe = ZorpaTest::BinaryDir() + "/tests/tools/uiprobe/uiprobe";
    if (!QFileInfo::exists(probe))
        GTEST_SKIP() << "uiprobe not built";
    QTemporaryDir dir;
    const QString photo = ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg";
    const QString a = dir.filePath("a.jpg");
    const QString b = dir.filePath("b.jpg");
    ASSERT_TRUE(QFile::copy(photo, a));
    ASSERT_TRUE(QFile::copy(photo, b));
    const QString shot = dir.filePath("print.png");
    const QString script = QStringLiteral("print\n"
                                          "open %1\n"
                                          "open %2\n"
                                          "effect Channel Mixer\n"
                                          "print\n"
                                          "shot %3\n"
                                          "print-close\n"
                                          "print-close\n"
                                          "answer dontsave\n"
                                          "recent 2\n"
                                          "recent 9\n")
                               .arg(a, b, shot);
    QFile f(dir.filePath("script.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(script.toUtf8());
    f.close();
    QProcess p;
    p.start(probe, {"editor", f.fileName()});
    ASSERT_TRUE(p.waitForFinished(300000));
    QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith("message:"); }),
                lines.end());
    EXPECT_EQ(p.exitCode(), 1);
    ASSERT_EQ(lines.size(), 12) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0], "error: no print mode");
    for (int i : {1, 2, 3, 4, 5, 6, 8})
        EXPECT_EQ(lines[i], "ok") << i;
    EXPECT_EQ(lines[7], "error: not in print mode");
    EXPECT_TRUE(lines[9].contains(" - a.jpg (RGB/8, 128x128)")) << lines[9].toStdString();
    EXPECT_EQ(lines[10], "ok");
    EXPECT_EQ(lines[11], "error: no recent file 9");
    EXPECT_FALSE(QImage(shot).isNull());
}
