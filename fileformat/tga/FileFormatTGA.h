// Truevision TGA files: true-colour (15/16, 24, 32 bits), grey (8 bits, or
// 16 bits with alpha) and colour-mapped images, plain or run-length encoded,
// loaded as flat 8-bit planes with preview and thumbnails; saved as grey,
// grey with alpha, RGB (24 bits or packed 16), or RGB with alpha.
#pragma once

#include "fileformat/FileFormatBase.h"

namespace Zorpa::Document::FileFormat {

class FileFormatTGA : public FileFormatBase
{
public:
    FileFormatTGA() = default;
    ~FileFormatTGA() override;

    intptr_t GetFormatOption() override { return 0; }
    const char* GetShortName() override { return "tga"; }
    const char* GetFilter() override { return "Truevision Graphics Adapter (*.tga)"; }
    // Accepts only a device whose header describes a TGA image (the format
    // has no magic number, see TgaFileStruct::Validate).
    bool CheckSignature(QIODevice* device) override;
    int GetCapabilities() override { return kFeatureLoad | kFeatureSave | kFeatureAlpha; }
    int GetMaxSide() override { return 64535; }
    int GetFormatType() override { return 15; }

    int MapColorModel(int model) override { return model == kModelGray ? kModelGray : kModelRGB; }
    int MapBitDepth(int) override { return kType8; }
    int MapPixelFormat(int channelSet) override
    {
        return (channelSet & DataStorage::kColorChannelsMask) == kSetGray ? kSetGray : kSetRGBAlpha;
    }

    bool LoadPlane(QIODevice* device, DataStorage::PixelPlane& plane, ProfilePtr& profile, MetaDataPtr& metadata,
                   QImage* preview, DataStorage::ProgressData* progress) override;
    bool LoadMetaInfo(QIODevice*, MetaDataPtr&) override { return false; }
    bool GetImageInfo(QIODevice* device, ImageInfo& info) override;
    QList<QSize> GetThumbnailSizes(QIODevice* device) override;
    bool LoadThumbnail(QIODevice* device, QImage& image, int side, DataStorage::ProgressData* progress) override;

    SaveOptionsPtr CreateSaveOptions(int colorModel, int type, const QSize& size, int used, int lost,
                                     const QString& groupName) override;
    SaveOptionsPtr CreateSaveOptionsWithPanel(int colorModel, int type, const QSize& size, int used, int lost,
                                              const QString& groupName) override;
    bool Save(const SaveOptionsPtr& options, DataStorage::ProgressData* progress) override;
};

} // namespace Zorpa::Document::FileFormat
