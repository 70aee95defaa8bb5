// The dates of a native document through the format manager: the document's
// creation date is stored by its first save and survives any number of
// load/save cycles (the copy's file system date never replaces it); the
// modification date is that of the last save.
#include "fileformat/native/FileFormatZorpa.h"

#include "datastorage/DataChannel.h"
#include "document/LayerGroup.h"
#include "fileformat/FileFormatManager.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using DataStorage::PixelPlane;

namespace {

PixelPlane Picture()
{
    PixelPlane plane(DataStorage::kMaskRGB, -1, QSize(40, 30));
    const uint8_t value[4] = {200, 80, 40, 255};
    int c = 0;
    for (int id : {2, 3, 4, 13})
        DataStorage::fillRect(*plane.GetChannelForWrite(id), plane.GetChannel(id)->bounds(), &value[c++]);
    return plane;
}

QDateTime CreationOf(const MetaDataPtr& meta)
{
    const MetaData::SectionPtr& std = meta ? meta->GetSection("/STD") : MetaData::SectionPtr();
    return std ? std->GetValue("CreationDate").toDateTime() : QDateTime();
}

// The first document of the file as the format alone reads it (no dates of
// the file system).
DocumentPtr ReadWithoutManager(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return DocumentPtr();
    FileFormatZorpa format;
    LoadedDocumentList docs;
    if (!format.LoadData(&file, docs, nullptr) || docs.empty())
        return DocumentPtr();
    return docs.front().document;
}

bool SaveDocument(FileFormatManager& manager, const DocumentPtr& doc, const QString& path)
{
    DocumentStateList states;
    states.entries.push_back({doc});
    states.current = 0;
    const PixelPlane composite = Picture();
    SaveOptionsPtr options = manager.CreateSaveOptionsForLayers(path, states, composite, QStringLiteral("Test"));
    return options && manager.Save(options, nullptr);
}

TEST(NativeDates, TheCreationDateSurvivesLoadAndSaveCycles)
{
    QTemporaryDir dir;
    FileFormatManager manager;
    manager.SetQuiet(true);
    manager.RegisterFormats(kOptionalFormatGroups);

    // A document made from a picture has no creation date: its first save
    // gives it one, which the file holds itself.
    const QString first = dir.filePath("first.zorpa");
    {
        PixelPlane plane = Picture();
        SaveOptionsPtr options = manager.CreateSaveOptions(first, plane, MetaDataPtr(new MetaData()), "Test");
        ASSERT_TRUE(options && manager.Save(options, nullptr)) << manager.GetLastError().toStdString();
    }
    const DocumentPtr stored = ReadWithoutManager(first);
    ASSERT_TRUE(stored);
    const QDateTime created = CreationOf(stored->Meta());
    ASSERT_TRUE(created.isValid()) << "the first save stores no creation date";

    // A date of its own, far from any file system date, kept through three
    // cycles of load and save, each into a new file.
    const QDateTime own(QDate(2003, 4, 5), QTime(6, 7, 8), Qt::UTC);
    {
        LoadedDocumentList docs;
        ASSERT_TRUE(manager.LoadData(first, docs, nullptr));
        EXPECT_EQ(CreationOf(docs.front().document->Meta()), created);
        DocumentPtr doc = docs.front().document;
        MetaDataPtr meta = doc->Meta();
        meta.Detach();
        meta->MakeSection("/STD")->SetValue("CreationDate", own);
        doc.Detach();
        doc->SetMetaData(meta);
        ASSERT_TRUE(SaveDocument(manager, doc, dir.filePath("cycle0.zorpa")));
    }
    for (int cycle = 1; cycle <= 3; ++cycle) {
        SCOPED_TRACE(cycle);
        const QString from = dir.filePath(QStringLiteral("cycle%1.zorpa").arg(cycle - 1));
        const QString to = dir.filePath(QStringLiteral("cycle%1.zorpa").arg(cycle));
        LoadedDocumentList docs;
        ASSERT_TRUE(manager.LoadData(from, docs, nullptr)) << manager.GetLastError().toStdString();
        const MetaDataPtr meta = docs.front().document->Meta();
        EXPECT_EQ(CreationOf(meta).toUTC(), own);
        // The modification date is the file's.
        EXPECT_EQ(meta->GetSection("/STD")->GetValue("DateTime").toDateTime(), QFileInfo(from).lastModified());
        ASSERT_TRUE(SaveDocument(manager, docs.front().document, to));
        const DocumentPtr again = ReadWithoutManager(to);
        ASSERT_TRUE(again);
        EXPECT_EQ(CreationOf(again->Meta()).toUTC(), own);
    }
    // The flat load of the document keeps it as well.
    PixelPlane plane;
    MetaDataPtr meta(new MetaData());
    ASSERT_TRUE(manager.LoadPlane(dir.filePath("cycle3.zorpa"), plane, meta, nullptr, nullptr));
    EXPECT_EQ(CreationOf(meta).toUTC(), own);
}

} // namespace
