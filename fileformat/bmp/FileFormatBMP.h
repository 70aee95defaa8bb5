// Windows bitmap files: loads 1-, 4-, 8-, 16-, 24- and 32-bit images
// (uncompressed, RLE4/RLE8 or bit fields) into an 8-bit grey-plus-alpha or
// RGB-plus-alpha plane with resolution, profile, preview and thumbnails;
// saves 8-bit grey (with a grey palette, optionally RLE8), 24-bit RGB and
// 32-bit RGB with alpha, bottom-up or top-down.
#pragma once

#include "fileformat/FileFormatBase.h"

namespace Zorpa::Document::FileFormat {

class FileFormatBMP : public FileFormatBase
{
public:
    FileFormatBMP() = default;
    ~FileFormatBMP() override;

    intptr_t GetFormatOption() override { return 0; }
    const char* GetShortName() override { return "bmp"; }
    const char* GetFilter() override { return "Windows Bitmap (*.bmp)"; }
    bool CheckSignature(QIODevice* device) override;
    int GetCapabilities() override { return kFeatureLoad | kFeatureSave | kFeatureAlpha; }
    int GetMaxSide() override { return 0x7FFFFFFF; }
    int GetFormatType() override { return 1; }

    int MapColorModel(int model) override { return model == kModelGray ? kModelGray : kModelRGB; }
    int MapBitDepth(int) override { return kType8; }
    int MapPixelFormat(int channelSet) override
    {
        return (channelSet & DataStorage::kColorChannelsMask) == kSetGray ? kSetGray : kSetRGBAlpha;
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
};

} // namespace Zorpa::Document::FileFormat
