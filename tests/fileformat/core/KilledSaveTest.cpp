// A save killed between giving its complete temporary file a name and
// renaming it over the target (the probe's convert under strace, which sends
// SIGKILL at the rename) leaves the old target as it was and a full copy
// named "<target>.<random>.tmp"; the next save into that folder, whatever
// its target, removes the copy, and a file of the same naming that no save
// of ours made stays.
#include "common/TestPaths.h"
#include "common/ToolRun.h"

#include <QDir>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList Temporaries(const QString& folder)
{
    return QDir(folder).entryList({"*.tmp"}, QDir::Files | QDir::Hidden, QDir::Name);
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(KilledSave, NoTemporaryOutlivesTheNextSaveIntoTheFolder)
{
    const QString strace = QStandardPaths::findExecutable("strace");
    ASSERT_FALSE(strace.isEmpty()) << "strace is installed by scripts/install-deps.sh";
    const QString probe = ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe";
    QTemporaryDir dir;
    const QString in = dir.filePath("in.png"), target = dir.filePath("out.png");
    {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(QColor(90, 120, 200));
        ASSERT_TRUE(picture.save(in, "PNG"));
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the old picture");
        // Named as ours, made by no save of ours.
        QFile users(target + ".0badf00d.tmp");
        ASSERT_TRUE(users.open(QIODevice::WriteOnly));
        users.write("the user's own");
    }
    // The kill comes at the first rename of any process of the run: the
    // save's last step.
    ZorpaTest::ToolOptions options;
    options.environment.insert("HOME", dir.filePath("home"));
    options.environment.insert("XDG_CACHE_HOME", dir.filePath("home/.cache"));
    options.environment.insert("XDG_CONFIG_HOME", dir.filePath("home/.config"));
    options.environment.insert("XDG_DATA_HOME", dir.filePath("home/.local/share"));
    ZorpaTest::ToolRun r =
        ZorpaTest::RunProgram(strace,
                              {"-f", "-o", "/dev/null", "-e", "trace=rename,renameat,renameat2", "-e",
                               "inject=rename,renameat,renameat2:signal=SIGKILL", probe, "convert", in, target},
                              options);
    EXPECT_NE(r.code, 0) << "the save was not killed: " << r.err.constData();
    EXPECT_EQ(ReadAll(target), QByteArray("the old picture"));
    const QStringList left = Temporaries(dir.path());
    ASSERT_EQ(left.size(), 2) << left.join(' ').toStdString() << "\n" << r.err.constData();
    const QString copy = left.front() == "out.png.0badf00d.tmp" ? left.back() : left.front();
    EXPECT_TRUE(ReadAll(dir.filePath(copy)).startsWith("\x89PNG")) << "the killed save's complete copy";

    // The next save into the folder, of another target.
    r = ZorpaTest::RunProgram(probe, {"convert", in, dir.filePath("other.png")}, options);
    ASSERT_TRUE(r.ok()) << r.err.constData();
    EXPECT_EQ(Temporaries(dir.path()), QStringList{"out.png.0badf00d.tmp"});
    EXPECT_EQ(ReadAll(target), QByteArray("the old picture"));
}
