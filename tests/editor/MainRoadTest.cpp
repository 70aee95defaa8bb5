// The main road as a photographer meets it, through the real window driven by
// the test tool's editor scripts: what a batch reports when it ends, ...
#include "UiProbeRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using ZorpaTest::ProbeRun;
using ZorpaTest::RunUiProbe;

namespace {

bool Copy(const QString& corpus, const QString& to) { return QFile::copy(ZorpaTest::CorpusDir() + "/" + corpus, to); }

bool WriteText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

} // namespace

// A batch ends with a summary: how many results were written where, and
// which files of the folder were left out and why. A write error on the
// second of three files stops it there: the third is not written.
TEST(MainRoadBatch, EndsWithASummaryAndStopsAtTheFirstError)
{
    struct Case
    {
        const char* what;
        const char* blocked; // a folder in the target where a result would go
        QStringList written;
        QStringList says;
    };
    const Case cases[] = {
        {"all written",
         nullptr,
         {"a_m.png", "b_m.png", "c_m.png"},
         {"3 pictures written to", "Left out:", "notes.txt: not a picture of a type the program reads"}},
        {"write error on the second",
         "b_m.png",
         {"a_m.png"},
         {"b_m.png", "1 picture had been written before the batch stopped.", "notes.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("src"));
        QDir().mkpath(dir.filePath("dst"));
        for (const char* n : {"a.png", "b.png", "c.png"})
            ASSERT_TRUE(Copy("pngsuite/png/basn2c08.png", dir.filePath(QString("src/") + n)));
        ASSERT_TRUE(WriteText(dir.filePath("src/notes.txt"), "shot list\n"));
        if (c.blocked) {
            ASSERT_TRUE(QDir().mkpath(dir.filePath(QString("dst/") + c.blocked)));
        }
        const ProbeRun r = RunUiProbe(
            QString("effect Channel Mixer\npreset #0\nbatch %1/src %1/dst [N]_m 4\n").arg(dir.path()), dir.path());
        ASSERT_NE(r.code, -1) << "uiprobe is missing: " << ZorpaTest::UiProbePath().toStdString();
        const QStringList files = QDir(dir.filePath("dst")).entryList(QDir::Files, QDir::Name);
        EXPECT_EQ(files, c.written) << r.lines.join("\n").toStdString();
        const QStringList messages = r.Messages();
        ASSERT_EQ(messages.size(), 1) << r.lines.join("\n").toStdString();
        for (const QString& s : c.says)
            EXPECT_TRUE(messages[0].contains(s)) << s.toStdString() << " not in: " << messages[0].toStdString();
    }
}
