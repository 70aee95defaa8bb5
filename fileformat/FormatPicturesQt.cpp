// The readers' pictures from the painting library (see FormatPictures.h).
// Nothing calls into this file: programs link it by the name of
// zorpa_format_pictures_qt (fileformat/CMakeLists.txt), and it installs its
// answers before main.
#include "fileformat/FormatPictures.h"

#include "datastorage/ImageHelpers.h"
#include "document/DocumentData.h"
#include "document/Layer.h"
#include "fileformat/raw/FileFormatLibRaw.h"

#include <QImage>

namespace Zorpa::Document::FileFormat::FormatPictures {

namespace {

PicturePtr NewPicture()
{
    return PicturePtr(new QImage(), [](QImage* image) { delete image; });
}

void DrawMaskThumbnail(Layer& layer, const DataStorage::DataChannel& mask)
{
    QImage maskImage;
    if (DataStorage::channelToImage(maskImage, mask, qRgb(255, 255, 255), 256))
        layer.DrawThumbnail(maskImage, true, QString());
}

void SetPreview(DocumentData& document, int32_t layerId, const QImage& preview)
{
    if (preview.isNull())
        return;
    document.SetThumbnail(0, 0, preview, QString());
    document.SetThumbnail(0, layerId, preview, QString());
}

void RawThumbnail(LibRaw& processor, int side, int flip, QImage& out) { out = DecodeThumbnail(processor, side, flip); }

void RawPreview(LibRaw* processor, int orientation, const DataStorage::PixelPlane& plane, QImage& out)
{
    out = processor ? DecodeThumbnail(*processor, 256, orientation) : QImage();
    if (out.isNull()) {
        QImage image;
        DataStorage::PlaneToQImage(image, ProfilePtr(), DataStorage::PixelPlane(plane), true);
        out = image.scaled(256, 256, Qt::KeepAspectRatio, Qt::FastTransformation);
    }
}

const Services kServices = {&NewPicture, &DrawMaskThumbnail, &SetPreview, &RawThumbnail, &RawPreview};

const bool g_installed = (Install(&kServices), true);

} // namespace

} // namespace Zorpa::Document::FileFormat::FormatPictures

// The name the link of every program except the file tools asks for.
extern "C" const int zorpa_format_pictures_qt = 1;
