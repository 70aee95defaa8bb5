// Layered Photoshop documents: PSD (version 1) and PSB (version 2, large
// documents). Both objects read both versions; PSB only changes the identity
// (short name, filter, largest side, format type).
//
// Reading makes a document with the file's layer tree (groups, raster and
// adjustment layers with masks, vector masks, blend settings, Blend If,
// fill opacity, clipping and effects), paths, profile, metadata and
// thumbnail, or the stored composite alone (LoadPlane). Bit 1 (value 2) of
// the option word asks for text layers and shapes and fill layers as
// editable layers instead of their pixels; the default registry leaves it
// clear.
//
// Saving writes a flattened image or a document's layers, groups, masks and
// blend settings with the composite (docs/psd-writing.md).
//
// The object holds no PSD state: every operation makes its own
// PsdFileStruct on the device it is given.
#pragma once

#include "fileformat/FileFormatBase.h"

namespace Zorpa::Document::FileFormat {

class FileFormatPSD : public FileFormatBase
{
public:
    // The option bit that builds editable text and shapes layers.
    static constexpr int kOptionEditableLayers = 2;

    FileFormatPSD() = default;
    ~FileFormatPSD() override;

    intptr_t GetFormatOption() override { return 0; }
    const char* GetShortName() override { return "psd"; }
    const char* GetFilter() override { return "Photoshop Format (*.psd)"; }
    // "8BPS", version 1 or 2, six zero bytes; either object takes both.
    bool CheckSignature(QIODevice* device) override;
    // Load, save, alpha, profile, EXIF and IPTC, layers, non-raster layers, paths.
    int GetCapabilities() override
    {
        return kFeatureLoad | kFeatureSave | kFeatureAlpha | kFeatureProfile | kFeatureExif | kFeatureLayers |
               kFeatureNonRasterLayers | kFeaturePaths;
    }
    int GetMaxSide() override { return 30000; }
    int GetFormatType() override { return 5; }

    int MapColorModel(int model) override;
    int MapBitDepth(int type) override;
    int MapPixelFormat(int channelSet) override;
    // The base check; own information is lost except guides ("/ZORPA"
    // holding only "Guidelines") and the sections a PSD file keeps.
    void CheckDocumentFeatures(const DataStorage::PixelPlane& plane, const ProfilePtr& profile,
                               const MetaDataPtr& metadata, int& used, int& lost) override;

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
    // Saving (FileFormatPSDSave.cpp): the flattened image as the record
    // "Layer 1" when its transparency is kept, a document as its layer
    // records; text on a path and adjustment layers the file cannot hold
    // are reported as lost non-raster layers.
    void CheckLayerFeatures(const DocumentStateList& states, const DataStorage::PixelPlane& plane, int& used,
                            int& lost) override;
    void AttachDocument(const SaveOptionsPtr& options, const DataStorage::PixelPlane& plane, const ProfilePtr& profile,
                        const MetaDataPtr& metadata) override;
    void AttachLayers(const SaveOptionsPtr& options, const DocumentStateList& states,
                      const DataStorage::PixelPlane& plane) override;
    bool Save(const SaveOptionsPtr& options, DataStorage::ProgressData* progress) override;
};

class FileFormatPSB : public FileFormatPSD
{
public:
    const char* GetShortName() override { return "psb"; }
    const char* GetFilter() override { return "Large Document Photoshop Format (*.psb)"; }
    int GetMaxSide() override { return 300000; }
    int GetFormatType() override { return 7; }
};

} // namespace Zorpa::Document::FileFormat
