// Pictures too large to embed in an SVG: XML readers (libxml2 under
// rsvg-convert, ImageMagick and xmllint) refuse a file with more than about
// 10 MB of attribute data, so a picture whose PNG would pass the embedding
// budget is written as a PNG file beside the SVG and referred to by its
// plain file name, which rsvg-convert, xmllint and our reader then open.
// A save to a device alone has no folder for it and fails, naming the
// picture's size and the limit.
#include "fileformat/svg/FileFormatSVG.h"

#include "common/TestPaths.h"
#include "common/ToolRun.h"
#include "datastorage/DataChannel.h"
#include "document/LayerGroup.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/svg/SvgOutput.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using DataStorage::PixelPlane;

namespace {

// Noise does not compress: its PNG is about as large as its samples.
constexpr int W = 1800, H = 1300;

PixelPlane NoisePlane(int w, int h)
{
    PixelPlane plane(DataStorage::kMaskRGB, -1, QSize(w, h));
    std::mt19937 random(7);
    std::vector<uint8_t> row(static_cast<size_t>(w));
    for (int id : {2, 3, 4, 13}) {
        DataStorage::DataChannel* ch = plane.GetChannelForWrite(id);
        for (int y = 0; y < h; ++y) {
            for (uint8_t& v : row)
                v = id == 13 ? 255 : uint8_t(random() & 0xFF);
            DataStorage::setData(*ch, Zorpa::Detail::RectT<int>(0, y, w, y + 1), row.data(), unsigned(w));
        }
    }
    return plane;
}

// The picture saved as a flat SVG through the manager, as the window saves a
// result.
SaveOptionsPtr SaveFlat(FileFormatManager& manager, const PixelPlane& plane, const QString& path, QString& error)
{
    SaveOptionsPtr options = manager.CreateSaveOptions(path, plane, MetaDataPtr(new MetaData()), QString());
    if (!options) {
        error = QStringLiteral("no options for ") + path;
        return options;
    }
    if (!manager.Save(options, nullptr)) {
        error = manager.GetLastError();
        return SaveOptionsPtr();
    }
    return options;
}

TEST(SvgLargePicture, IsWrittenBesideTheSvgAndReadersOpenIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const PixelPlane plane = NoisePlane(W, H);
    FileFormatManager manager;
    manager.SetQuiet(true);
    manager.RegisterFormats(kOptionalFormatGroups);
    const QString path = dir.filePath(QStringLiteral("big photo.svg"));
    QString error;
    const SaveOptionsPtr options = SaveFlat(manager, plane, path, error);
    ASSERT_TRUE(options) << error.toStdString();
    const auto* svg = dynamic_cast<const FileSaveOptionsSVG*>(options.get());
    ASSERT_TRUE(svg);
    ASSERT_EQ(svg->PictureFiles, QStringList{QStringLiteral("big photo-image1.png")});
    EXPECT_TRUE(svg->PictureFilesText().contains(QStringLiteral("big photo-image1.png")));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    file.close();
    EXPECT_LT(text.size(), 100000);
    EXPECT_FALSE(text.contains("data:image"));
    EXPECT_TRUE(text.contains("xlink:href=\"big%20photo-image1.png\"")) << text.toStdString();
    // Nothing but the two files is left in the folder (no temporary file).
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    const QImage beside(dir.filePath(QStringLiteral("big photo-image1.png")));
    ASSERT_EQ(beside.size(), QSize(W, H));

    const QString xmllint = ZorpaTest::FindTool("xmllint");
    ASSERT_FALSE(xmllint.isEmpty()) << "xmllint (libxml2-utils) is missing";
    ZorpaTest::ToolRun r = ZorpaTest::RunProgram(xmllint, {"--noout", path});
    EXPECT_TRUE(r.ok()) << r.err.toStdString();
    const QString rsvg = ZorpaTest::FindTool("rsvg-convert");
    ASSERT_FALSE(rsvg.isEmpty()) << "rsvg-convert (librsvg2-bin) is missing";
    const QString drawn = dir.filePath(QStringLiteral("drawn.png"));
    r = ZorpaTest::RunProgram(rsvg, {"-o", drawn, path});
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    const QImage theirs = QImage(drawn).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(theirs.size(), QSize(W, H));
    // rsvg-convert draws the picture itself, sample for sample.
    std::vector<uint8_t> row(static_cast<size_t>(W));
    for (int y : {0, H / 2, H - 1}) {
        DataStorage::getData(*plane.GetChannel(3), Zorpa::Detail::RectT<int>(0, y, W, y + 1), row.data(), W);
        for (int x = 0; x < W; x += 37)
            ASSERT_NEAR(qGreen(theirs.pixel(x, y)), row[size_t(x)], 1) << x << "," << y;
    }

    // Our reader takes the picture from beside the file too.
    LoadedDocumentList docs;
    ASSERT_TRUE(manager.LoadData(path, docs, nullptr) && !docs.empty()) << manager.GetLastError().toStdString();
    const auto& children = docs.front().document->Root()->Children();
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children.front()->PixelData().Size(), QSize(W, H));
}

// The user's files of the names the pictures would take stay as they are:
// a photo of the first name and a link of the second that leads nowhere.
// The picture takes the first free name and the SVG links that file.
TEST(SvgLargePicture, TakesAFreeNameAndLeavesTheUsersFilesAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString photo = dir.filePath(QStringLiteral("map-image1.png"));
    const QByteArray photoBytes("the user's own photo, not a PNG of ours");
    {
        QFile f(photo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(photoBytes), photoBytes.size());
    }
    const QString link = dir.filePath(QStringLiteral("map-image2.png"));
    const QString linkTarget = dir.filePath(QStringLiteral("elsewhere/missing.png"));
    ASSERT_TRUE(QFile::link(linkTarget, link));

    FileFormatManager manager;
    manager.SetQuiet(true);
    manager.RegisterFormats(kOptionalFormatGroups);
    const QString path = dir.filePath(QStringLiteral("map.svg"));
    const PixelPlane plane = NoisePlane(W, H);
    QString error;
    SaveOptionsPtr options = SaveFlat(manager, plane, path, error);
    ASSERT_TRUE(options) << error.toStdString();
    const auto* svg = dynamic_cast<const FileSaveOptionsSVG*>(options.get());
    ASSERT_TRUE(svg);
    EXPECT_EQ(svg->PictureFiles, QStringList{QStringLiteral("map-image3.png")});

    QFile f(photo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), photoBytes);
    f.close();
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), linkTarget);
    EXPECT_FALSE(QFileInfo::exists(linkTarget));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    EXPECT_TRUE(text.contains("xlink:href=\"map-image3.png\"")) << text.left(2000).toStdString();
    EXPECT_FALSE(text.contains("map-image1.png"));
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("map-image3.png"))).size(), QSize(W, H));

    // Saving the same name again keeps the first save's picture, which the
    // old SVG linked, and writes the new one under the next free name.
    options = SaveFlat(manager, plane, path, error);
    ASSERT_TRUE(options) << error.toStdString();
    EXPECT_EQ(dynamic_cast<const FileSaveOptionsSVG*>(options.get())->PictureFiles,
              QStringList{QStringLiteral("map-image4.png")});
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("map-image3.png"))).size(), QSize(W, H));
    LoadedDocumentList docs;
    ASSERT_TRUE(manager.LoadData(path, docs, nullptr) && !docs.empty()) << manager.GetLastError().toStdString();
    EXPECT_EQ(docs.front().document->Root()->Children().front()->PixelData().Size(), QSize(W, H));
    // No empty file or temporary is left over.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System).size(), 5)
        << QDir(dir.path()).entryList(QDir::Files | QDir::System).join(' ').toStdString();
}

// A save that fails after a picture's name was taken leaves nothing of
// that name behind.
TEST(SvgLargePicture, AFailedSaveRemovesTheNamesItHeld)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SvgPictureFiles pictures;
    pictures.folder = dir.path();
    pictures.baseName = QStringLiteral("x");
    QString error;
    EXPECT_EQ(pictures.ReserveName(error), QStringLiteral("x-image1.png"));
    EXPECT_EQ(pictures.ReserveName(error), QStringLiteral("x-image2.png"));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("x-image1.png"))));
    {
        SvgPictureFiles dropped;
        dropped.folder = dir.path();
        dropped.baseName = QStringLiteral("x");
        EXPECT_EQ(dropped.ReserveName(error), QStringLiteral("x-image3.png"));
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("x-image3.png"))));
    // A folder that cannot take a file says which file.
    SvgPictureFiles nowhere;
    nowhere.folder = dir.filePath(QStringLiteral("no such folder"));
    nowhere.baseName = QStringLiteral("x");
    EXPECT_TRUE(nowhere.ReserveName(error).isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("x-image1.png"))) << error.toStdString();
}

TEST(SvgLargePicture, SmallPicturesStayEmbeddedAndADeviceAloneRefusesALargeOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FileFormatManager manager;
    manager.SetQuiet(true);
    manager.RegisterFormats(kOptionalFormatGroups);
    QString error;
    const QString small = dir.filePath(QStringLiteral("small.svg"));
    const SaveOptionsPtr options = SaveFlat(manager, NoisePlane(300, 200), small, error);
    ASSERT_TRUE(options) << error.toStdString();
    EXPECT_TRUE(dynamic_cast<const FileSaveOptionsSVG*>(options.get())->PictureFiles.isEmpty());
    QFile file(small);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("data:image/png;base64,"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);

    // Written to a buffer: no folder to write the picture beside.
    const PixelPlane plane = NoisePlane(W, H);
    FileFormatSVG format;
    SaveOptionsPtr o = format.CreateSaveOptions(kModelRGB, kType8, plane.Size(), 0, 0, QString());
    o->Plane = plane;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    o->OutputDevice = &buffer;
    EXPECT_FALSE(format.Save(o, nullptr));
    const QString message = format.GetLastError();
    EXPECT_TRUE(message.contains(QStringLiteral("%1 x %2 pixels").arg(W).arg(H))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("8 MB"))) << message.toStdString();
}

} // namespace
