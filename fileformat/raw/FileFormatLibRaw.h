// Camera RAW files (load only). LibRaw identifies and unpacks the file; the
// development after that (sensor-layout readers, linearisation, white
// balance, demosaic, pixel-aspect scaling, highlight compression,
// orientation, camera colour to ProPhoto, tone curve, sRGB conversion and
// encoding) is our own, and gives a 16-bit sRGB plane with alpha.
//
// Every operation uses a fresh LibRaw processor (flags 0, options never
// changed) released on every way out. The file's bytes are used in place
// where the device allows it (a mapped file, a QBuffer's array), so a probe
// touches only what identification reads and nothing is copied twice.
#pragma once

#include "fileformat/FileFormatBase.h"

#include <QImage>

class LibRaw;

namespace Zorpa::Document::FileFormat {

class FileFormatLibRaw : public FileFormatBase
{
public:
    FileFormatLibRaw() = default;
    ~FileFormatLibRaw() override;

    intptr_t GetFormatOption() override { return 0; }
    const char* GetShortName() override { return "raw"; }
    const char* GetFilter() override;
    bool CheckSignature(QIODevice* device) override;
    int GetCapabilities() override { return kFeatureLoad | kFeatureExif; }
    int GetFormatType() override { return 12; }

    bool LoadPlane(QIODevice* device, DataStorage::PixelPlane& plane, ProfilePtr& profile, MetaDataPtr& metadata,
                   QImage* preview, DataStorage::ProgressData* progress) override;
    bool LoadMetaInfo(QIODevice* device, MetaDataPtr& metadata) override;
    // The size of the plane LoadPlane delivers (after the reader's crop,
    // the pixel-aspect scaling, the Fuji rebuild and the orientation), 16
    // bits, 4 channels (RGB and alpha), RGB; without developing the image.
    bool GetImageInfo(QIODevice* device, ImageInfo& info) override;
    // LibRaw 0.20 keeps one thumbnail record (imgdata.thumbnail); 0.21 and
    // later list up to eight (thumbs_list), all eight sizes reported.
    QList<QSize> GetThumbnailSizes(QIODevice* device) override;
    bool LoadThumbnail(QIODevice* device, QImage& image, int side, DataStorage::ProgressData* progress) override;

    // The format cannot save: no options, Save answers false.
    SaveOptionsPtr CreateSaveOptions(int, int, const QSize&, int, int, const QString&) override;
    SaveOptionsPtr CreateSaveOptionsWithPanel(int, int, const QSize&, int, int, const QString&) override;
    bool Save(const SaveOptionsPtr&, DataStorage::ProgressData*) override { return false; }
};

// The camera thumbnail of an opened processor scaled to fit side x side
// (also enlarged) and turned by LibRaw's flip code (3 half turn, 4 and 6 a
// quarter clockwise, 5 a quarter counter-clockwise); null on failure. In
// RawThumbnail.cpp, reached through FormatPictures.
QImage DecodeThumbnail(LibRaw& processor, int side, int flip);

// The run-time type id of Zorpa::DataStorage::PixelPlane in QVariant.
int PixelPlaneMetaType();

} // namespace Zorpa::Document::FileFormat
