// The JPEG format of the registry: probes and reads JPEG files (gray, RGB
// and CMYK, baseline and progressive) with their EXIF, XMP, IPTC, comments,
// ICC profile, JFIF density and EXIF orientation, gives previews and
// thumbnails from the EXIF thumbnail or from libjpeg's reduced-size
// decoding, and saves 8-bit gray, RGB or CMYK planes as baseline JPEG with
// the EXIF block (with its own thumbnail), XMP, IPTC and ICC profile that
// the document has and the save options keep.
//
// The reading side is in FileFormatJpeg.cpp, the save in
// FileFormatJpegSave.cpp; both go through JpegFileStruct.
#pragma once

#include "fileformat/FileFormatBase.h"

namespace Zorpa::Document::FileFormat {

// The key of "/TMP/FileHints" under which a load keeps the ICC bytes of the
// profile it took from the file.
constexpr char kEmbeddedProfileKey[] = "EmbeddedProfile";

class FileFormatJpeg : public FileFormatBase
{
public:
    FileFormatJpeg() = default;
    ~FileFormatJpeg() override;

    intptr_t GetFormatOption() override { return 0; }
    const char* GetShortName() override { return "jpg"; }
    const char* GetFilter() override { return "Joint Photographic Experts Group (*.jpg *.jpeg)"; }
    // True when the device holds a readable JPEG header; "Bad File Format"
    // for data that is not JPEG, so that probing goes on.
    bool CheckSignature(QIODevice* device) override;
    int GetCapabilities() override { return kFeatureLoad | kFeatureSave | kFeatureProfile | kFeatureExif; }
    int GetMaxSide() override { return 65535; }
    int GetFormatType() override { return 3; }

    // Gray and CMYK stay, everything else is saved as RGB.
    int MapColorModel(int model) override;
    // JPEG samples are 8 bits.
    int MapBitDepth(int) override { return kType8; }
    // Exactly gray or exactly CMYK stay; everything else becomes RGB. Alpha
    // and extra channels never survive.
    int MapPixelFormat(int channelSet) override;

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

    // The reduction 1, 2, 4 or 8 for a preview or thumbnail: the largest
    // whose result still reaches limit on one side (8 halved while both
    // sides / d stay below limit).
    static int ReductionFor(uint32_t width, uint32_t height, int limit);

private:
    // The last error of a caught exception: libjpeg's "Not a JPEG file"
    // becomes "Bad File Format" (kind NotAPicture).
    FormatFailure ErrorText(const FileFormatError& error) const override;
};

} // namespace Zorpa::Document::FileFormat
