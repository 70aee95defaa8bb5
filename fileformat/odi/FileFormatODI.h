// The OpenDocument image format: a zip archive with the media type in its
// "mimetype" entry, a "content.xml" that names the picture, and the picture
// itself, a PNG file inside the archive. Reading and writing the picture is
// the PNG format's work; this format finds the entry, hands the PNG format
// a device over it, and writes the archive around it. Registered only with
// the ODI flag of the format registry.
#pragma once

#include "fileformat/FileFormatBase.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

class QFile;

namespace Zorpa::Document::FileFormat {

class OdiArchive;

class FileFormatODI : public FileFormatBase
{
public:
    static const char kMediaType[];  // "application/vnd.oasis.opendocument.image"
    static const char kContentXml[]; // the 431-byte content.xml written by Save
    static const QStringList& OdiImageElementPath();

    FileFormatODI() = default;
    ~FileFormatODI() override;

    intptr_t GetFormatOption() override { return 0; }
    const char* GetShortName() override { return "odi"; }
    const char* GetFilter() override { return "Open Document Image (*.odi)"; }
    bool CheckSignature(QIODevice* device) override;
    int GetCapabilities() override { return kFeatureLoad | kFeatureSave | kFeatureAlpha | kFeatureProfile; }
    int GetMaxSide() override { return -1; }
    int GetFormatType() override { return 8; }

    int MapColorModel(int model) override { return model == kModelGray ? kModelGray : kModelRGB; }
    int MapBitDepth(int type) override { return type == kType16 ? kType16 : kType8; }
    int MapPixelFormat(int channelSet) override
    {
        return (channelSet & DataStorage::kColorChannelsMask) == kSetGray ? kSetGrayAlpha : kSetRGBAlpha;
    }

    bool LoadPlane(QIODevice* device, DataStorage::PixelPlane& plane, ProfilePtr& profile, MetaDataPtr& metadata,
                   QImage* preview, DataStorage::ProgressData* progress) override;
    bool LoadMetaInfo(QIODevice* device, MetaDataPtr& metadata) override;
    bool GetImageInfo(QIODevice* device, ImageInfo& info) override;
    QList<QSize> GetThumbnailSizes(QIODevice* device) override;
    bool LoadThumbnail(QIODevice* device, QImage& image, int side, DataStorage::ProgressData* progress) override;

    SaveOptionsPtr CreateSaveOptions(int colorModel, int type, const QSize& size, int used, int lost,
                                     const QString& groupName) override;
    SaveOptionsPtr CreateSaveOptionsWithPanel(int colorModel, int type, const QSize& size, int used, int lost,
                                              const QString& groupName) override;
    bool Save(const SaveOptionsPtr& options, DataStorage::ProgressData* progress) override;

    // The archive path of the picture named by content.xml, empty when none.
    static QByteArray FindImagePath(OdiArchive& archive);
    // For a file that is no readable OpenDocument image (archiveOpened: its
    // archive opened and has no image's mimetype): the damaged-file error
    // when it begins as an OpenDocument image does, as far as the file goes
    // from the zip signature's 4 bytes on (its first entry "mimetype" with
    // the media type, or "content.xml" as the program's saves write first),
    // and its directory is cut, missing or, in an archive that does not
    // open, unreadable. It names where the data ends: "Damaged file!
    // [Archive] the file ends after N bytes, inside the entry
    // "Background.png" and before the directory of its entries". Nothing
    // for any other file.
    static std::optional<FileFormatError> DamagedArchiveError(QFile& file, bool archiveOpened);
};

} // namespace Zorpa::Document::FileFormat
