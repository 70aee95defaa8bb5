// The WebP format: probing, header queries, loading of the first frame into
// an 8-bit RGBA plane with its ICC profile and its EXIF, XMP and canvas-size
// metadata, thumbnails, and saving a plane as a lossy or lossless WebP file
// with optional "EXIF", "XMP " and "ICCP" chunks.
//
// All coding and container work is done by libwebp and its mux part; this
// class decides which calls are made with which settings and what happens
// with their results. The EXIF block is read by WebpExif.h (its GPS
// directory by the shared directory reader, TagsFileStruct.h) and written as
// every other save writes it (SaveExif.h), the XMP packet is read by
// WebpXmp.h, and the options are FileSaveOptionsWebp.
#pragma once

#include "fileformat/FileFormatBase.h"

struct WebPMux;

namespace Zorpa::Document::FileFormat {

class FileFormatWebp : public FileFormatBase
{
public:
    FileFormatWebp() = default;
    ~FileFormatWebp() override;

    intptr_t GetFormatOption() override { return 0; }
    const char* GetShortName() override { return "webp"; }
    const char* GetFilter() override { return "Web Picture (*.webp)"; }
    bool CheckSignature(QIODevice* device) override;
    int GetCapabilities() override
    {
        return kFeatureLoad | kFeatureSave | kFeatureAlpha | kFeatureProfile | kFeatureExif;
    }
    int GetMaxSide() override { return -1; }
    int GetFormatType() override { return 11; }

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
    // IPTC values, which the file cannot hold, count as lost EXIF/IPTC.
    void CheckDocumentFeatures(const DataStorage::PixelPlane& plane, const ProfilePtr& profile,
                               const MetaDataPtr& metadata, int& used, int& lost) override;
    // A picture without a profile is saved without one.
    bool WritesStandInProfile() override { return false; }

    struct Features
    {
        int width = 0;
        int height = 0;
        bool alpha = false;
        ProfilePtr profile; // of the ICCP chunk, null for none
    };
    // Size and alpha of the first frame; false when they cannot be read.
    bool ReadFeatures(QIODevice* device, Features& features);
    // The EXIF, XMP and canvas-size metadata of a parsed file into the
    // document metadata; nothing without a metadata object.
    static void ReadMetadata(const WebPMux* mux, MetaDataPtr& metadata);

private:
    // The whole file: a QBuffer's own bytes, else everything read from 0.
    bool ReadAllBytes(QIODevice* device, QByteArray& bytes);
    bool SaveImpl(const SaveOptionsPtr& options, DataStorage::ProgressData* progress);
};

} // namespace Zorpa::Document::FileFormat
