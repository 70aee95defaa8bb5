// The native layered document format (extension "zorpa"): whole document
// collections with their layer trees, masks, blend settings, selections,
// paths, metadata and profiles, a composite image and a preview, over a
// store of shared 64 x 64 tiles (see docs/native-format.md).
//
// Every operation makes its own ZorpaFileStruct and views on the device it
// is given; the object keeps nothing but its last error text.
#pragma once

class QImage;

#include "fileformat/FileFormatBase.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/native/ZorpaDocumentRecord.h"

#include <vector>

namespace Zorpa::Document::FileFormat {

class FileSaveOptionsZorpa : public FileSaveOptionsBase
{
public:
    FileSaveOptionsZorpa(FileFormatBase* format, int colorModel, int type, int used, int lost, const QString& groupName,
                         bool withPanel);
    ~FileSaveOptionsZorpa() override;

    // "UsedProfile" and "UsedExif" of "<group>/Zorpa"; every other feature
    // is always kept.
    void LoadSettings();
    void SaveSettings();

    int ColorModel = 0;
    int BitsPerChannel = 8;
    std::vector<ZorpaDocumentRecord> Documents;
    int CurrentDocument = 0;
    MetaDataPtr CollectionMeta;
    int TileCodec = 2;
    // The preview block (0x800013), drawn from the composite image.
    bool WritePreview = true;
};

class FileFormatZorpa : public FileFormatBase
{
public:
    FileFormatZorpa() = default;
    ~FileFormatZorpa() override;

    intptr_t GetFormatOption() override { return 0; }
    const char* GetShortName() override { return "zorpa"; }
    const char* GetFilter() override { return "ZORPA Document (*.zorpa)"; }
    bool CheckSignature(QIODevice* device) override;
    // Everything a document holds.
    int GetCapabilities() override { return kFeatureAll; }
    int GetMaxSide() override { return -1; }
    int GetFormatType() override { return 0; }

    // Every colour model, bit depth and channel set is stored as it is.
    int MapColorModel(int model) override { return model; }
    int MapBitDepth(int type) override { return type; }
    int MapPixelFormat(int channelSet) override { return channelSet; }

    bool LoadData(QIODevice* device, LoadedDocumentList& out, DataStorage::ProgressData* progress) override;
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
    void AttachDocument(const SaveOptionsPtr& options, const DataStorage::PixelPlane& plane, const ProfilePtr& profile,
                        const MetaDataPtr& metadata) override;
    void AttachLayers(const SaveOptionsPtr& options, const DocumentStateList& states,
                      const DataStorage::PixelPlane& plane) override;
    // The plane and the documents are stored as they are: nothing to convert.
    void PrepareSave(const SaveOptionsPtr& options) override;
    bool Save(const SaveOptionsPtr& options, DataStorage::ProgressData* progress) override;
};

} // namespace Zorpa::Document::FileFormat
