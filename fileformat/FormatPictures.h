// The pictures (QImages) readers make besides pixel planes: a loaded
// document's thumbnails, a RAW file's own thumbnail and preview. They live in
// the painting library, which the file tools do not load: they are made in
// FormatPicturesQt.cpp, which every program links except those tools
// (zorpa_file_tool in cmake/Zorpa.cmake), and reached through here. In a file
// tool Get() is null and the readers make none.
#pragma once

#include "fileformat/FileFormatBase.h"

#include <memory>

class LibRaw;
class QImage;

namespace Zorpa::Document {
class DocumentData;
class Layer;
} // namespace Zorpa::Document

namespace Zorpa::Document::FileFormat::FormatPictures {

using PicturePtr = std::unique_ptr<QImage, void (*)(QImage*)>;

struct Services
{
    // A null picture for a load to fill, and its deletion.
    PicturePtr (*newPicture)();
    // The layer's mask thumbnail drawn from the mask.
    void (*drawMaskThumbnail)(Layer& layer, const DataStorage::DataChannel& mask);
    // A loaded preview, unless null, as the document's and the layer's
    // thumbnail.
    void (*setPreview)(DocumentData& document, int32_t layerId, const QImage& preview);
    // The camera thumbnail of an opened processor (DecodeThumbnail).
    void (*rawThumbnail)(LibRaw& processor, int side, int flip, QImage& out);
    // The preview of a developed RAW file: the camera thumbnail turned by the
    // orientation, or else the plane's picture, at most 256 pixels. A null
    // processor: the file's previews are not handed to LibRaw (see
    // CheckRawPreviews), the plane's picture is the preview.
    void (*rawPreview)(LibRaw* processor, int orientation, const DataStorage::PixelPlane& plane, QImage& out);
};

// Called once, before main, by FormatPicturesQt.cpp.
void Install(const Services* services);
// Null without the pictures.
const Services* Get();

} // namespace Zorpa::Document::FileFormat::FormatPictures
