// Loads through the format manager: probing order, "Bad File Format" letting
// the next format try, a recognised failure stopping the probe, the last
// error and last loaded path, the metadata written on every load, loads from
// memory and thumbnails, and when failures are shown.
#include "FakeFormat.h"

#include "fileformat/FileFormatManager.h"

#include <QBuffer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using namespace Zorpa::Document::FileFormat::Testing;

namespace {

FakeSpec spec(const char* name, const char* filter, const char* magic)
{
    // Fields not set here keep the defaults of FakeSpec.
    FakeSpec s;
    s.shortName = name;
    s.filter = filter;
    s.magic = magic;
    return s;
}

struct LoadFixture : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The raw pointers are kept so that the tests can read the load counters and set failures
        // while the manager uses the formats. The fixture does not delete them.
        a = new FakeFormat(spec("qa", "A (*.qa)", "AAAA"));
        b = new FakeFormat(spec("qb", "B (*.qb)", "BBBB"));
        manager.AddFormat(a);
        manager.AddFormat(b);
    }
    QString write(const QString& name, const QByteArray& data)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is closed, and so flushed, when f goes out of scope, before the caller hands
        // the path to the manager.
        f.write(data);
        return path;
    }

    // Declared before the manager and so destroyed after it: the folder outlasts whatever works on
    // its files.
    QTemporaryDir dir;
    FileFormatManager manager;
    FakeFormat* a = nullptr;
    FakeFormat* b = nullptr;
    DataStorage::PixelPlane plane;
    // Shared by the loads of one test. A check that depends on which load wrote a value uses a
    // fresh object.
    MetaDataPtr meta{new MetaData()};
};

} // namespace

TEST_F(LoadFixture, WrongExtensionIsProbedAndRewoundForTheNextFormat)
{
    // photo.qa holds B's data: A goes first (by extension), refuses, the file
    // is rewound and B accepts.
    const QString path = write("photo.qa", FakeFile("BBBB"));
    ASSERT_TRUE(manager.LoadPlane(path, plane, meta, nullptr, nullptr)) << qPrintable(manager.GetLastError());
    // A also stands first in the list, which fixes the order for files whose extension gives no
    // hint.
    EXPECT_EQ(manager.Formats().front(), a);
    EXPECT_EQ(a->loads.load(), 1);
    EXPECT_EQ(b->loads.load(), 1);
    EXPECT_EQ(manager.GetLastLoadedFormat(), QStringLiteral("qb"));
    EXPECT_EQ(manager.GetLastLoadedPath(), path);
    // The text of A's refusal must not survive B's success.
    EXPECT_TRUE(manager.GetLastError().isEmpty());
    EXPECT_EQ(plane.Size(), QSize(4, 3));
}

TEST_F(LoadFixture, RecognisedFailureStopsTheProbe)
{
    struct Case
    {
        const char* name;
        QString failText;
        bool throwOther;
        QString expected;
    };
    const Case cases[] = {
        {"damaged", QStringLiteral("Damaged chunk"), false, QStringLiteral("Damaged chunk")},
        {"foreign exception", QString(), true, TextUnknownException()},
        {"cancelled", TextCanceledByUser(), false, TextCanceledByUser()},
    };
    for (const Case& c : cases) {
        // Both settings are written in every round, since the same format object serves the whole
        // table and would otherwise carry over the previous row.
        a->failAfterSignature = c.failText;
        a->throwOther = c.throwOther;
        // The counters add up over the object's life, so they start from zero for each case.
        a->loads = 0;
        b->loads = 0;
        const QString path = write("x.qa", FakeFile("AAAA"));
        EXPECT_FALSE(manager.LoadPlane(path, plane, meta, nullptr, nullptr)) << c.name;
        EXPECT_EQ(manager.GetLastError(), c.expected) << c.name;
        // The file carries A's signature, so once A has recognised it, its error is final. A try
        // of B would replace the useful text with "Bad File Format".
        EXPECT_EQ(b->loads.load(), 0) << c.name << ": no later format is tried";
    }
}

TEST_F(LoadFixture, EveryFormatRefusingKeepsTheLastText)
{
    const QString path = write("nothing", QByteArray("garbage"));
    const QString loadedBefore = manager.GetLastLoadedPath();
    EXPECT_FALSE(manager.LoadPlane(path, plane, meta, nullptr, nullptr));
    // Only part of the text is fixed here; the message may say more around it.
    EXPECT_TRUE(manager.GetLastError().contains(TextBadFileFormat()));
    EXPECT_EQ(manager.GetLastLoadedPath(), loadedBefore);
    // Every loadable format was asked, in list order.
    EXPECT_EQ(a->loads.load(), 1);
    // A count of one also shows that no format is asked twice.
    EXPECT_EQ(b->loads.load(), 1);

    // A file that cannot be opened is a different failure from one that nobody recognises, and the
    // text must let the user tell them apart.
    EXPECT_FALSE(manager.LoadPlane(dir.filePath("missing.qa"), plane, meta, nullptr, nullptr));
    EXPECT_FALSE(manager.GetLastError().isEmpty());
    EXPECT_FALSE(manager.GetLastError().contains(TextBadFileFormat()));
}

TEST_F(LoadFixture, LoadWritesFileHintsAndDocumentDates)
{
    const QString path = write("dated.qa", FakeFile("AAAA", "with dates"));
    ASSERT_TRUE(manager.LoadPlane(path, plane, meta, nullptr, nullptr));
    const auto& hints = meta->GetSection("/TMP/FileHints");
    ASSERT_TRUE(hints);
    EXPECT_EQ(hints->GetValue("OriginalFilename").toString(), path);
    const auto& std = meta->GetSection("/STD");
    ASSERT_TRUE(std);
    // The file's own dates win over the file system's.
    EXPECT_EQ(std->GetValue("DateTime").toDateTime(), QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
    EXPECT_EQ(std->GetValue("CreationDate").toDateTime(), QDateTime(QDate(2019, 5, 6), QTime(7, 8, 9)));

    // Without dates in the file: the file system's modification time.
    MetaDataPtr plain(new MetaData());
    // A fresh metadata object, because the one above already holds the dates of the first file.
    const QString other = write("plain.qa", FakeFile("AAAA"));
    ASSERT_TRUE(manager.LoadPlane(other, plane, plain, nullptr, nullptr));
    EXPECT_EQ(plain->GetSection("/STD")->GetValue("DateTime").toDateTime(), QFileInfo(other).lastModified());
    // Only validity is checked, as not every file system records when a file was created.
    EXPECT_TRUE(plain->GetSection("/STD")->GetValue("CreationDate").toDateTime().isValid());

    // A metadata object shared with someone else is not changed under them.
    MetaDataPtr shared(new MetaData());
    // A second holder of the same object. The load has to give its caller a changed copy and point
    // the caller's variable at it, which is why the two pointers differ in content afterwards.
    MetaDataPtr otherHolder = shared;
    ASSERT_TRUE(manager.LoadPlane(other, plane, shared, nullptr, nullptr));
    EXPECT_FALSE(otherHolder->HasSection("/TMP/FileHints"));
    EXPECT_TRUE(shared->HasSection("/TMP/FileHints"));
}

TEST_F(LoadFixture, PickDocumentDateTable)
{
    // All four dates differ, so a value taken from the wrong source cannot pass unnoticed.
    const QDateTime fsCreated(QDate(2001, 1, 1), QTime(1, 1, 1));
    const QDateTime fsModified(QDate(2002, 2, 2), QTime(2, 2, 2));
    const QDateTime ifd(QDate(2010, 10, 10), QTime(10, 10, 10));
    const QDateTime exif(QDate(2011, 11, 11), QTime(11, 11, 11));
    struct Case
    {
        bool withIfd, withExif;
        QDateTime creation, modification;
    };
    // The two dates are picked independently: IFD0's DateTime decides the modification date,
    // EXIF's DateTimeOriginal the creation date, and each falls back to the file system alone.
    // With only IFD0 present the result is 2010 for the modification and still 2001 for the
    // creation.
    const Case cases[] = {
        {false, false, fsCreated, fsModified},
        {true, false, fsCreated, ifd},
        {false, true, exif, fsModified},
        {true, true, exif, ifd},
    };
    for (const Case& c : cases) {
        // A new object for each row, or a section made for an earlier one would still be found.
        MetaDataPtr m(new MetaData());
        if (c.withIfd)
            m->MakeSection("/TMP/IFD0")->SetValue("DateTime", ifd);
        if (c.withExif)
            m->MakeSection("/EXIF")->SetValue("DateTimeOriginal", exif);
        FileFormatManager::PickDocumentDate(m, fsCreated, fsModified);
        EXPECT_EQ(m->GetSection("/STD")->GetValue("DateTime").toDateTime(), c.modification);
        EXPECT_EQ(m->GetSection("/STD")->GetValue("CreationDate").toDateTime(), c.creation);
    }
    // EXIF's own text form is read; an unreadable text keeps the file system's date.
    {
        MetaDataPtr m(new MetaData());
        m->MakeSection("/TMP/IFD0")->SetValue("DateTime", QStringLiteral("2012:03:04 05:06:07"));
        // Blanks between the colons are how Exif writes an unknown date, so this is a value to
        // expect in real files.
        m->MakeSection("/EXIF")->SetValue("DateTimeOriginal", QStringLiteral("    :  :     :  :  "));
        FileFormatManager::PickDocumentDate(m, fsCreated, fsModified);
        // The colons in the date part are read as separators: "2012:03:04" is 4 March 2012.
        EXPECT_EQ(m->GetSection("/STD")->GetValue("DateTime").toDateTime(),
                  QDateTime(QDate(2012, 3, 4), QTime(5, 6, 7)));
        EXPECT_EQ(m->GetSection("/STD")->GetValue("CreationDate").toDateTime(), fsCreated);
    }
    // Invalid dates are not stored.
    MetaDataPtr m(new MetaData());
    FileFormatManager::PickDocumentDate(m, QDateTime(), QDateTime());
    // The section is made even when there is nothing to put into it, so readers may rely on
    // finding it after a call.
    ASSERT_TRUE(m->GetSection("/STD"));
    EXPECT_FALSE(m->GetSection("/STD")->HasValue("DateTime"));
    EXPECT_FALSE(m->GetSection("/STD")->HasValue("CreationDate"));
}

TEST_F(LoadFixture, LoadFromMemoryIsStrictAndShowsFailures)
{
    QSignalSpy shown(&manager, &FileFormatManager::ShowWarning);
    QByteArray data = FakeFile("BBBB");
    QBuffer buffer(&data);
    // A load from a file comes first so that there is a last path, which the load from memory must
    // then clear.
    ASSERT_TRUE(manager.LoadPlane(write("ok.qa", FakeFile("AAAA")), plane, meta, nullptr, nullptr));
    EXPECT_FALSE(manager.GetLastLoadedPath().isEmpty());

    // Unknown extension: at once, "Bad File Format", shown.
    EXPECT_FALSE(manager.LoadPlaneFromBuffer(buffer, "zz", plane, meta, nullptr, nullptr));
    EXPECT_EQ(manager.GetLastError(), TextBadFileFormat());
    EXPECT_EQ(shown.count(), 1);

    MetaDataPtr m(new MetaData());
    // A known extension is enough to start: the data is B's, so A refuses and the probe goes on to
    // B, as it does for files.
    ASSERT_TRUE(manager.LoadPlaneFromBuffer(buffer, "qa", plane, m, nullptr, nullptr));
    EXPECT_TRUE(manager.GetLastLoadedPath().isEmpty());
    // There is no file to give hints about, yet a document date is still stored, though the data
    // carries none.
    EXPECT_FALSE(m->HasSection("/TMP/FileHints"));
    EXPECT_TRUE(m->GetSection("/STD")->HasValue("DateTime"));

    manager.SetQuiet(true);
    EXPECT_FALSE(manager.LoadPlaneFromBuffer(buffer, "zz", plane, meta, nullptr, nullptr));
    // The count stays at the one from the first failure, although the load has just failed again.
    EXPECT_EQ(shown.count(), 1) << "a quiet manager shows nothing";
}

TEST_F(LoadFixture, ThumbnailsAndImageInfo)
{
    // B's data under A's extension, so thumbnails and image info have to get past A as well.
    const QString path = write("t.qa", FakeFile("BBBB"));
    ASSERT_TRUE(manager.LoadPlane(path, plane, meta, nullptr, nullptr));
    QImage image;
    ASSERT_TRUE(manager.LoadThumbnail(path, image, 32, nullptr));
    EXPECT_EQ(image.size(), QSize(32, 32));
    // The load above had set the path; a thumbnail does not count as a loaded document and clears
    // it.
    EXPECT_TRUE(manager.GetLastLoadedPath().isEmpty());

    // The failure of the format that recognised the file is the one reported, not A's earlier
    // refusal.
    b->failAfterSignature = QStringLiteral("broken preview");
    EXPECT_FALSE(manager.LoadThumbnail(path, image, 32, nullptr));
    EXPECT_EQ(manager.GetLastError(), QStringLiteral("broken preview"));

    FileFormatBase::ImageInfo info;
    // B is still set to fail after its signature, which affects its loads and thumbnails but not
    // the image info.
    ASSERT_TRUE(manager.GetImageInfo(path, info));
    EXPECT_EQ(info.width, 4);
    EXPECT_EQ(info.colorModel, kModelRGB);
    EXPECT_FALSE(manager.GetImageInfo(write("u.qa", "junk"), info));
}

TEST_F(LoadFixture, ErrorsAreShownOnlyOnTheManagersThread)
{
    QSignalSpy shown(&manager, &FileFormatManager::ShowWarning);
    // Sets the text directly, so showing it can be tested without a failing load.
    manager.SetLastError(QStringLiteral("boom"));
    std::thread worker([this] { manager.ShowLastError(); });
    // The worker has finished before the count is read, so the two threads never touch the spy
    // together.
    worker.join();
    EXPECT_EQ(shown.count(), 0);
    manager.ShowLastError();
    ASSERT_EQ(shown.count(), 1);
    // The second argument of the signal carries the error text.
    EXPECT_EQ(shown.at(0).at(1).toString(), QStringLiteral("boom"));
    manager.SetQuiet(true);
    manager.ShowLastError();
    EXPECT_EQ(shown.count(), 1);
}

TEST_F(LoadFixture, DialogLoopAsksAgainAfterAFailure)
{
    struct ScriptedDialogs : FileDialogProvider
    {
        // Handed out from the front, one for each time the dialog runs. When none is left the
        // dialog returns an empty list, which stands for the user cancelling.
        QStringList answers;
        int asked = 0;
        QStringList RunOpenDialog(QWidget*, FileFormatManager*, const QString&, bool, const QString&) override
        {
            ++asked;
            return answers.isEmpty() ? QStringList() : QStringList{answers.takeFirst()};
        }
        SaveOptionsPtr RunSaveDialog(QWidget*, FileFormatManager*, FileFormatBase*, const QString&, const QString&,
                                     const DataStorage::PixelPlane&, const MetaDataPtr&, const QString&, bool) override
        {
            // Present only because the interface needs it; this test opens files and does not
            // save.
            return SaveOptionsPtr();
        }
    } dialogs;
    // The provider is set for the whole class and points at a local object, so it must be taken
    // back before this test ends. The checks from here on are EXPECTs, which do not leave the
    // function early.
    FileFormatManager::SetFileDialogProvider(&dialogs);
    QSignalSpy shown(&manager, &FileFormatManager::ShowWarning);
    const QString bad = write("bad.qa", "junk");
    const QString good = write("good.qb", FakeFile("BBBB"));
    // The first answer matches no format and the second loads, so the loop has to run the dialog
    // exactly twice.
    dialogs.answers = QStringList{bad, good};
    EXPECT_TRUE(manager.OpenAndLoadPlane(nullptr, dir.path(), plane, meta, nullptr, nullptr));
    EXPECT_EQ(dialogs.asked, 2);
    EXPECT_EQ(shown.count(), 1) << "the failure is shown before asking again";
    // The hints name the file that loaded in the end, not the first choice.
    EXPECT_EQ(meta->GetSection("/TMP/FileHints")->GetValue("OriginalFilename").toString(), good);

    // With no answers left the next dialog is cancelled, which ends the loop instead of asking for
    // ever.
    dialogs.answers.clear();
    EXPECT_FALSE(manager.OpenAndLoadPlane(nullptr, dir.path(), plane, meta, nullptr, nullptr));
    EXPECT_EQ(manager.GetLastError(), TextCanceledByUser());
    EXPECT_TRUE(manager.GetOpenFileName(nullptr, dir.path(), true, QString()).isEmpty());
    // From here on there is no provider at all, and asking for a name gives the same empty result
    // as a cancelled dialog.
    FileFormatManager::SetFileDialogProvider(nullptr);
    EXPECT_TRUE(manager.GetOpenFileName(nullptr, dir.path(), true, QString()).isEmpty());
}
