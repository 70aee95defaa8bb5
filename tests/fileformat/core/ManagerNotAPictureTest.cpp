// What the format manager says when no format reads a file: with every
// format registered (the save-only PDF writer among them) an empty file or
// one that is no picture is named and called no picture the program reads,
// whatever format was asked last; a real PDF still says that PDF documents
// are written, not read. Pipes and devices are refused without a wait.
#include "fileformat/FileFormatManager.h"
#include "fileformat/FileFormatRegistry.h"

#include "common/TestPaths.h"
#include "common/ToolRun.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

namespace {

// Fills n bytes from a linear congruential generator with a fixed seed, taking the top 8 bits of
// the 32-bit state for each byte. Unsigned overflow wraps, so the bytes are the same on every run
// and a failure can be repeated. The first state is 12345 * 1103515245 + 12345 modulo 2^32 =
// 3554416254, whose top byte is 0xD3. A shorter result is a prefix of a longer one.
QByteArray Noise(int n)
{
    QByteArray b(n, '\0');
    uint32_t x = 12345u;
    for (char& c : b)
        c = char((x = x * 1103515245u + 12345u) >> 24);
    return b;
}

} // namespace

TEST(ManagerNotAPicture, EveryLoadNamesTheFileAndTheReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The reason column holds the text expected when every format is registered. The loop below
    // swaps it for the one case whose answer depends on the PDF writer.
    const struct
    {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"empty.jpg", QByteArray(), "is an empty file, not a picture"},
        {"noise.jpg", Noise(3000), "is not a picture of a type the program reads"},
        {"words.png", "These are words, not pixels.\n", "is not a picture of a type the program reads"},
        {"no-extension", Noise(64), "is not a picture of a type the program reads"},
        {"empty.pdf", QByteArray(), "is an empty file, not a picture"},
        {"document.pdf", "%PDF-1.4\n1 0 obj\n<<>>\nendobj\n", "[PDF] documents are written here, not read"},
    };
    for (const bool all : {true, false}) {
        // A fresh manager for each pass, since formats registered in the first pass would
        // otherwise still be there in the second.
        FileFormatManager manager;
        if (all)
            manager.RegisterFormats(kOptionalFormatGroups);
        // One manager serves all the cases of a pass, so an error left over from the file before
        // would be caught by the check for the current file's name.
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (all ? " (every format)" : " (default formats)"));
            const QString path = dir.filePath(c.name);
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.bytes);
            // QFile buffers its writes and f stays in scope during the loads, so without this
            // close they could find a file that is still empty.
            f.close();
            // Without the PDF writer a PDF is just a file no format reads.
            const bool pdf = QByteArray(c.name) == "document.pdf";
            // With every format, document.pdf keeps the reason of its row; with the default
            // formats it falls back to the text that the noise files get.
            const QString reason = pdf && !all ? "is not a picture of a type the program reads" : c.reason;

            // Reads the state that the last call left in the manager, so it has to run straight
            // after that call and before the next load. The label tells in the test output which
            // of the loads gave the wrong text.
            auto check = [&](const char* what) {
                SCOPED_TRACE(what);
                const QString text = manager.GetLastError();
                EXPECT_TRUE(text.contains(reason)) << text.toStdString();
                // The refusal of the PDF writer is held only to its reason text. The other
                // failures must also have the NotAPicture kind, name the file and include the
                // general bad-format text.
                if (!(pdf && all)) {
                    EXPECT_EQ(manager.GetLastFailure().Kind(), ErrorKind::NotAPicture) << text.toStdString();
                    EXPECT_TRUE(text.contains(QString::fromUtf8(c.name))) << text.toStdString();
                    EXPECT_TRUE(text.contains(TextBadFileFormat())) << text.toStdString();
                }
            };
            DataStorage::PixelPlane plane;
            MetaDataPtr meta(new MetaData());
            EXPECT_FALSE(manager.LoadPlane(path, plane, meta, nullptr, nullptr));
            check("LoadPlane");
            LoadedDocumentList docs;
            EXPECT_FALSE(manager.LoadData(path, docs, nullptr));
            check("LoadData");
            FileFormatBase::ImageInfo info;
            // This leaves document.pdf out of both passes, not just the one that has the PDF
            // writer.
            if (!pdf) {
                // The PDF writer reads a PDF's header; nothing else does.
                EXPECT_FALSE(manager.GetImageInfo(path, info));
                check("GetImageInfo");
                QImage thumb;
                EXPECT_FALSE(manager.LoadThumbnail(path, thumb, 64, nullptr));
                check("LoadThumbnail");
            }
        }
    }
}

// Without a path there is no file name to report, so the message has to speak of "the data"
// instead. The noise and the empty array cover the two reasons that the test with files expects as
// well.
TEST(ManagerNotAPicture, DataInMemorySaysSoWithoutAName)
{
    FileFormatManager manager;
    manager.RegisterFormats(kOptionalFormatGroups);
    manager.SetQuiet(true);
    for (const QByteArray& bytes : {Noise(500), QByteArray()}) {
        // QBuffer needs a QByteArray it may change, while the loop variable is const. The buffer
        // is handed over without being opened here.
        QByteArray data = bytes;
        QBuffer buffer(&data);
        DataStorage::PixelPlane plane;
        MetaDataPtr meta(new MetaData());
        // The caller claims "png", yet the answer must still be that no type the program reads
        // fits the bytes, not that this is a damaged PNG.
        EXPECT_FALSE(manager.LoadPlaneFromBuffer(buffer, "png", plane, meta, nullptr, nullptr));
        const QString text = manager.GetLastError();
        EXPECT_EQ(manager.GetLastFailure().Kind(), ErrorKind::NotAPicture) << text.toStdString();
        // Matching the start of the text, not just a part of it, proves that no name or other
        // prefix comes before "The data".
        EXPECT_TRUE(text.startsWith(bytes.isEmpty() ? "The data is empty, not a picture"
                                                    : "The data is not a picture of a type the program reads"))
            << text.toStdString();
        EXPECT_TRUE(text.contains(TextBadFileFormat())) << text.toStdString();
    }
}

// A pipe (with no writer: an open that waits would never return) and a
// device that reads without end are refused by every load at once, named
// and called no picture; the probe's decode says the same and fails.
TEST(ManagerNotAPicture, PipesAndDevicesAreRefusedWithoutWaiting)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath("p.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // The link ends in .jpg and the pipe in .png. The check has to follow the link to see the
    // pipe, but the message must name the link, as that is the path the caller gave.
    const QString link = dir.filePath("link.jpg");
    ASSERT_TRUE(QFile::link(pipe, link));
    FileFormatManager manager;
    manager.RegisterFormats(kOptionalFormatGroups);
    for (const QString& path : {pipe, link, QStringLiteral("/dev/zero"), QStringLiteral("/dev/null")}) {
        SCOPED_TRACE(path.toStdString());
        // The last part of the path as given, so /dev/zero is expected in the message as “zero”.
        const QString name = QFileInfo(path).fileName();
        auto check = [&](const char* what) {
            SCOPED_TRACE(what);
            const QString text = manager.GetLastError();
            EXPECT_TRUE(text.contains("\u201c" + name + "\u201d is not a picture")) << text.toStdString();
            EXPECT_TRUE(text.contains("pipe, device or socket")) << text.toStdString();
            // The kind differs from the NotAPicture of ordinary files: here the refusal is about
            // what the path is, not about its contents.
            EXPECT_EQ(manager.GetLastFailure().Kind(), ErrorKind::NotAFileOfData) << text.toStdString();
        };
        DataStorage::PixelPlane plane;
        MetaDataPtr meta(new MetaData());
        EXPECT_FALSE(manager.LoadPlane(path, plane, meta, nullptr, nullptr));
        check("LoadPlane");
        LoadedDocumentList docs;
        EXPECT_FALSE(manager.LoadData(path, docs, nullptr));
        check("LoadData");
        FileFormatBase::ImageInfo info;
        EXPECT_FALSE(manager.GetImageInfo(path, info));
        check("GetImageInfo");
        QImage thumb;
        EXPECT_FALSE(manager.LoadThumbnail(path, thumb, 64, nullptr));
        check("LoadThumbnail");
    }
    // The same refusal is checked from outside, through a separate program, where only the exit
    // code, the error output and the files left behind can be seen.
    const QString probe = ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe";
    for (const QString& path : {pipe, QStringLiteral("/dev/zero")}) {
        const ZorpaTest::ToolRun r = ZorpaTest::RunProgram(probe, {"decode", path, dir.filePath("out.pam")});
        EXPECT_NE(r.code, 0) << path.toStdString();
        EXPECT_TRUE(r.err.contains("is not a picture")) << r.err.toStdString();
        // A refused input must not leave an output file, not even an empty one.
        EXPECT_FALSE(QFile::exists(dir.filePath("out.pam")));
    }
    // A preset is read through the same check.
    const QString in = dir.filePath("in.ppm");
    {
        // The inner scope closes the file, and so writes out its buffer, before the probe opens
        // it.
        QFile f(in);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A valid picture of 2 by 2 pixels with 3 bytes each, hence 12 bytes after the header. As
        // the input can be read, the failure below has to come from the preset.
        f.write("P6\n2 2\n255\n" + QByteArray(12, '\x80'));
    }
    for (const QString& preset : {pipe, QStringLiteral("/dev/zero")}) {
        const ZorpaTest::ToolRun r =
            ZorpaTest::RunProgram(probe, {"effect", "Halftone", in, dir.filePath("out.pam"), "--preset", preset});
        EXPECT_NE(r.code, 0) << preset.toStdString();
        EXPECT_TRUE(r.err.contains("cannot read preset")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("pipe, device or socket")) << r.err.toStdString();
    }
}
