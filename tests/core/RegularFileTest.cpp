// OpenRegularFile: a regular file (also through a symbolic link) opens with
// its name kept; a pipe with no writer, a device and a folder are refused at
// once with the reason, and the QFile is left closed.
#include "core/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Zorpa;

TEST(RegularFile, OnlyRegularFilesOpenAndNothingWaits)
{
    QTemporaryDir dir;
    // The file extension says nothing about the kind: the pipe and the links are all named like
    // images.
    const QString plain = dir.filePath("a.png"), pipe = dir.filePath("p.png"), toPlain = dir.filePath("l.png"),
                  toPipe = dir.filePath("lp.png");
    {
        // The block closes the file, which flushes its 9 + 9 = 18 bytes before the cases read
        // them.
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("line one\nline two\n");
    }
    // Nobody opens the writing end, so an ordinary blocking open for reading would wait here for
    // ever and hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(plain, toPlain));
    ASSERT_TRUE(QFile::link(pipe, toPipe));
    const QString other = NotAFileOfDataText();
    struct Case
    {
        QString path;
        FileKind kind;
        bool opens;
        QString why; // empty: any text
    };
    // A link counts as the kind of its target. Pipes and devices must give exactly the shared
    // text; for folders and missing paths it is enough that some reason is given. A path starting
    // with ":/" names a Qt resource.
    const Case cases[] = {
        {plain, FileKind::Regular, true, QString()},
        {toPlain, FileKind::Regular, true, QString()},
        {pipe, FileKind::Other, false, other},
        {toPipe, FileKind::Other, false, other},
        {"/dev/zero", FileKind::Other, false, other},
        {"/dev/null", FileKind::Other, false, other},
        {dir.path(), FileKind::Folder, false, QString()},
        {dir.filePath("missing.png"), FileKind::Missing, false, QString()},
        {":/no/such/resource", FileKind::Missing, false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(KindOfFile(c.path), c.kind);
        QFile file;
        QString why;
        EXPECT_EQ(OpenRegularFile(file, c.path, QIODevice::ReadOnly | QIODevice::Text, &why), c.opens);
        // The name must be set on refusal as well, so that callers can still report it.
        EXPECT_EQ(file.fileName(), c.path);
        if (c.opens) {
            EXPECT_TRUE(why.isEmpty());
            EXPECT_EQ(file.size(), 18);
            EXPECT_EQ(file.readLine(), QByteArray("line one\n"));
            // Going back after a line was read shows that the opened file is seekable.
            EXPECT_TRUE(file.seek(0));
            EXPECT_EQ(file.readAll(), QByteArray("line one\nline two\n"));
        } else {
            EXPECT_FALSE(file.isOpen());
            EXPECT_FALSE(why.isEmpty());
            if (!c.why.isEmpty()) {
                EXPECT_EQ(why, c.why);
            }
        }
    }
}
