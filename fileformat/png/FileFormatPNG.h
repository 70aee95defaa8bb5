// The PNG format: probe, header queries, loading (with metadata, preview
// and thumbnails) into an 8- or 16-bit grey-plus-alpha or RGB-plus-alpha
// plane, and saving grey or RGB images, with or without alpha, at 8 or 16
// bits, plain or Adam7-interlaced, with resolution and colour profile.
// Other formats (OpenDocument image, SVG) make their own object of this
// class for the PNG images they embed.
#pragma once

#include "fileformat/FileFormatBase.h"

namespace Zorpa::Document::FileFormat {

class FileFormatPNG : public FileFormatBase
{
public:
    FileFormatPNG() = default;
    ~FileFormatPNG() override;

    intptr_t GetFormatOption() override { return 0; }
    const char* GetShortName() override { return "png"; }
    const char* GetFilter() override { return "Portable Network Graphics (*.png)"; }
    bool CheckSignature(QIODevice* device) override;
    // EXIF is written in an "eXIf" chunk and XMP in an "iTXt" chunk; IPTC,
    // which PNG has no chunk for, is named lost by the feature check.
    int GetCapabilities() override
    {
        return kFeatureLoad | kFeatureSave | kFeatureAlpha | kFeatureProfile | kFeatureExif;
    }
    int GetMaxSide() override { return -1; }
    int GetFormatType() override { return 2; }

    int MapColorModel(int model) override { return model == kModelGray ? kModelGray : kModelRGB; }
    int MapBitDepth(int type) override { return type == kType16 ? kType16 : kType8; }
    void CheckDocumentFeatures(const DataStorage::PixelPlane& plane, const ProfilePtr& profile,
                               const MetaDataPtr& metadata, int& used, int& lost) override;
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
    // A picture without a profile is saved without one.
    bool WritesStandInProfile() override { return false; }
};

} // namespace Zorpa::Document::FileFormat
