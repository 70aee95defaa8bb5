// Tagged Image File Format: loads the image directory of a file (every
// sample layout of 1 to 64 bits, gray, RGB, palette, CMYK, Lab and YCbCr,
// strips or tiles, contiguous or separate planes, through the codecs of
// codecs/) with its profile, metadata, thumbnails and transparency-mask
// page; saves one flattened gray, RGB, CMYK or Lab image of 8, 16 or 32-bit
// float samples with an 8-bit thumbnail, EXIF, GPS, IPTC, XMP and ICC data.
//
// The object holds no TIFF state: every operation builds its own
// TiffFileStruct on the device it is given.
#pragma once

#include "fileformat/FileFormatBase.h"

namespace Zorpa::Document::FileFormat {

class FileFormatTiff : public FileFormatBase
{
public:
    FileFormatTiff() = default;
    ~FileFormatTiff() override;

    intptr_t GetFormatOption() override { return 0; }
    const char* GetShortName() override { return "tif"; }
    const char* GetFilter() override { return "Tagged Image File Format (*.tif *.tiff)"; }
    bool CheckSignature(QIODevice* device) override;
    int GetCapabilities() override
    {
        return kFeatureLoad | kFeatureSave | kFeatureAlpha | kFeatureProfile | kFeatureExif;
    }
    int GetMaxSide() override { return -1; }
    int GetFormatType() override { return 4; }

    int MapColorModel(int model) override;
    int MapBitDepth(int type) override;
    int MapPixelFormat(int channelSet) override;

    bool LoadPlane(QIODevice* device, DataStorage::PixelPlane& plane, ProfilePtr& profile, MetaDataPtr& metadata,
                   QImage* preview, DataStorage::ProgressData* progress) override;
    bool LoadMetaInfo(QIODevice* device, MetaDataPtr& metadata) override;
    bool GetImageInfo(QIODevice* device, ImageInfo& info) override;
    QList<QSize> GetThumbnailSizes(QIODevice* device) override;
    bool LoadThumbnail(QIODevice* device, QImage& image, int side, DataStorage::ProgressData* progress) override;
    bool LoadTransparencyMask(QIODevice* device, DataStorage::DataChannel::ptr_t& mask) override;

    SaveOptionsPtr CreateSaveOptions(int colorModel, int type, const QSize& size, int used, int lost,
                                     const QString& groupName) override;
    SaveOptionsPtr CreateSaveOptionsWithPanel(int colorModel, int type, const QSize& size, int used, int lost,
                                              const QString& groupName) override;
    bool Save(const SaveOptionsPtr& options, DataStorage::ProgressData* progress) override;
    // A picture without a profile is saved without one.
    bool WritesStandInProfile() override { return false; }
};

} // namespace Zorpa::Document::FileFormat
