// Damaged OpenDocument images kept by name under
// tests/fileformat/regressions/odi/ (made by make_odi_regressions.py). Each
// must fail every query and load with a text that says what is wrong, and
// none may hang: a damaged deflate stream inside content.xml once made the
// content walk spin for ever.
#include "common/TestPaths.h"
#include "document/MetaData.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/odi/FileFormatODI.h"
#include "fileformat/odi/OdiZipDevices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Zorpa::Document::FileFormat;

TEST(OdiRegressions, DamagedArchivesFailWithAReason)
{
    struct Case
    {
        const char* file;
        const char* expected; // part of the error text of every query
    };
    const Case cases[] = {
        {"damaged-content-deflate.odi", "names no readable picture"},
        {"content-not-xml.odi", "names no readable picture"},
        {"no-picture-named.odi", "names no readable picture"},
        {"missing-picture-entry.odi", "\"Missing.png\" can not be read"},
        {"damaged-picture.odi", ""},
    };
    const QString folder = ZorpaTest::SourceDir() + "/tests/fileformat/regressions/odi/";
    int seen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = folder + c.file;
        ASSERT_TRUE(QFileInfo::exists(path));
        ++seen;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        FileFormatODI format;
        ASSERT_TRUE(format.CheckSignature(&file)) << "the damage lies behind a valid mimetype entry";

        FileFormatBase::ImageInfo info;
        EXPECT_FALSE(format.GetImageInfo(&file, info));
        EXPECT_FALSE(format.GetLastError().isEmpty());
        EXPECT_TRUE(format.GetLastError().contains(QString::fromUtf8(c.expected)))
            << format.GetLastError().toStdString();

        Zorpa::DataStorage::PixelPlane plane;
        ProfilePtr profile;
        MetaDataPtr meta(new Zorpa::Document::MetaData());
        EXPECT_FALSE(format.LoadPlane(&file, plane, profile, meta, nullptr, nullptr));
        EXPECT_FALSE(format.GetLastError().isEmpty());
        EXPECT_TRUE(format.GetLastError().contains(QString::fromUtf8(c.expected)))
            << format.GetLastError().toStdString();

        QImage thumb;
        EXPECT_FALSE(format.LoadThumbnail(&file, thumb, 32, nullptr));
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), seen);
}

TEST(OdiRegressions, ZipEntryReadErrorsReachQtAsErrors)
{
    // The entry device reports a damaged stream as Qt's -1, never as a
    // negative count of its own that a reader could take for data.
    QFile file(ZorpaTest::SourceDir() + "/tests/fileformat/regressions/odi/damaged-content-deflate.odi");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    OdiArchive archive(&file);
    ASSERT_TRUE(archive.IsOpen());
    const std::shared_ptr<FileInZip> entry = archive.OpenEntry("content.xml");
    ASSERT_TRUE(entry);
    char buffer[256];
    qint64 got = 0;
    int reads = 0;
    while ((got = entry->read(buffer, sizeof(buffer))) > 0 && reads < 10000)
        ++reads;
    EXPECT_EQ(got, -1);
    EXPECT_FALSE(entry->errorString().isEmpty());
}
