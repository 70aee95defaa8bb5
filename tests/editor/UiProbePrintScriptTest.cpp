// The test tool's print and recent-file commands on the real window: print
// mode needs a picture, enters after the run and leaves once; the recent
// menu opens an older picture.
#include "common/PrintQueue.h"
#include "common/TestPaths.h"

#include <QDateTime>
#include <QDir>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

// Both tests run the uiprobe program as a child process: each writes a script into a temporary
// folder, lets the probe work through it and compares its standard output with the expected
// answers. The probe goes on after a failing command, so one script covers refusals and successes
// alike. Lines starting with "message:" are dropped first, because the checks go by position. The
// second test also follows a print job out of the probe, finding its PDF by the probe's process
// id.
TEST(UiProbeEditor, PrintModeAndRecentFilesFromAScript)
{
    const QString probe = ZorpaTest::BinaryDir() + "/tests/tools/uiprobe/uiprobe";
    if (!QFileInfo::exists(probe))
        GTEST_SKIP() << "uiprobe not built";
    QTemporaryDir dir;
    const QString photo = ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg";
    // Two names for the same photograph give the recent list two separate entries; b.jpg is opened
    // last, so entry 2 is a.jpg.
    const QString a = dir.filePath("a.jpg");
    const QString b = dir.filePath("b.jpg");
    ASSERT_TRUE(QFile::copy(photo, a));
    ASSERT_TRUE(QFile::copy(photo, b));
    const QString shot = dir.filePath("print.png");
    // Eleven commands give twelve lines, since "recent 2" prints a line naming the picture before
    // its "ok". The three-argument arg() fills the places in one pass, so a "%2" inside a path
    // would not be replaced in turn.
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
    // Closing flushes the script to disk before the probe opens it.
    f.close();
    QProcess p;
    p.start(probe, {"editor", f.fileName()});
    ASSERT_TRUE(p.waitForFinished(300000));
    QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith("message:"); }),
                lines.end());
    EXPECT_EQ(p.exitCode(), 1);
    // Fatal on a wrong count, because the checks below index up to lines[11].
    ASSERT_EQ(lines.size(), 12) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0], "error: no print mode");
    for (int i : {1, 2, 3, 4, 5, 6, 8})
        EXPECT_EQ(lines[i], "ok") << i;
    EXPECT_EQ(lines[7], "error: not in print mode");
    EXPECT_TRUE(lines[9].contains(" - a.jpg (RGB/8, 128x128)")) << lines[9].toStdString();
    EXPECT_EQ(lines[10], "ok");
    EXPECT_EQ(lines[11], "error: no recent file 9");
    // QImage is null for a missing file as well as for one it cannot decode.
    EXPECT_FALSE(QImage(shot).isNull());
}

// print-set and print-to: the result prints through the PDF queue with the
// panel's settings, and the command returns once the job has left the
// spooler (its PDF is there by then).
TEST(UiProbeEditor, PrintToTheQueueWithThePanelsSettings)
{
    const QString probe = ZorpaTest::BinaryDir() + "/tests/tools/uiprobe/uiprobe";
    ASSERT_TRUE(QFileInfo::exists(probe)) << "uiprobe not built";
    ASSERT_TRUE(ZorpaTest::PdfQueueExists()) << "the PDF queue " << ZorpaTest::PdfQueueName().toStdString()
                                             << " is missing: scripts/test.sh starts cupsd and adds it";
    QTemporaryDir dir;
    const QString photo = ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg";
    // The first print-set comes before print on purpose and has to be refused; the same command is
    // accepted once print mode is on.
    const QString script = QStringLiteral("open %1\n"
                                          "effect Channel Mixer\n"
                                          "print-set MoveMode 1\n"
                                          "print\n"
                                          "print-set MoveMode 1\n"
                                          "print-set HasFrame 1\n"
                                          "print-set NoSuchKey 3\n"
                                          "print-to NoSuchQueue\n"
                                          "print-to %2 1\n"
                                          "print-close\n")
                               .arg(photo, ZorpaTest::PdfQueueName());
    QFile f(dir.filePath("script.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(script.toUtf8());
    f.close();
    // One second of slack for file times coarser than the clock: a start at 5.7 s and a file
    // stamped 5.0 s still pass, as the bound is 4.7 s.
    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
    QProcess p;
    p.start(probe, {"editor", f.fileName()});
    ASSERT_TRUE(p.waitForStarted());
    // Has to be read while the probe runs: QProcess reports 0 once the process has ended, and the
    // PDF's name is built from this id.
    const qint64 pid = p.processId();
    ASSERT_TRUE(p.waitForFinished(300000));
    QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith("message:"); }),
                lines.end());
    ASSERT_EQ(lines.size(), 10) << lines.join('\n').toStdString();
    const QStringList expected{"ok", "ok", "error: not in print mode",      "ok",
                               "ok", "ok", "error: cannot set NoSuchKey 3", "error: no printer NoSuchQueue",
                               "ok", "ok"};
    EXPECT_EQ(lines, expected);
    // The job's PDF is complete when print-to returns: the newest of the
    // probe's in the queue's folder, one page with the picture on it.
    const QString title = QStringLiteral("uiprobe-%1-1").arg(pid);
    QDir out(ZorpaTest::PdfOutputFolder());
    // For process 4321 the pattern is uiprobe-4321-1*.pdf, which leaves room for whatever follows
    // the title in the file name.
    const QStringList pdfs = out.entryList({title + "*.pdf"}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1) << title.toStdString();
    const QString pdf = out.filePath(pdfs.first());
    EXPECT_GE(QFileInfo(pdf).lastModified(), started);
    const std::vector<QImage> pages = ZorpaTest::RenderPdf(pdf, 30, dir.path());
    // The queue's folder is outside the temporary folder, so nothing else here removes the PDF. It
    // goes only after its time was checked and its pages were rendered.
    QFile::remove(pdf);
    ASSERT_EQ(pages.size(), 1u);
    const QImage page = pages[0].convertToFormat(QImage::Format_RGB32);
    // Counts the pixels darker than grey 200, so white paper adds nothing. A page of 240 by 360
    // pixels has 86400, and more than 28800 of them must be dark.
    int ink = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            ink += qGray(page.pixel(x, y)) < 200 ? 1 : 0;
    EXPECT_GT(ink, page.width() * page.height() / 3) << "the fitted picture fills most of the page";
}
