// The native document's painting-library parts (see NativeLayerKinds.h).
// Nothing calls into this file: programs link it by the name of
// zorpa_native_layer_kinds (fileformat/CMakeLists.txt), and it installs the
// table before main. Each group of kinds fills its own entries.
#include "fileformat/native/NativeLayerKinds.h"
#include "fileformat/native/ZorpaVectorRecords.h"

#include <QColor>
#include <QImage>

namespace Zorpa::Document::FileFormat {

namespace {

// A QColor value of metadata as a colour value.
bool ColorOfVariant(const QVariant& value, DataStorage::ColorExchange& out)
{
    if (value.userType() != QMetaType::QColor)
        return false;
    out = DataStorage::ColorExchange::FromQColor(value.value<QColor>());
    return true;
}

void FillMetadataKinds(NativeLayerKinds::Services& s) { s.colorOfVariant = &ColorOfVariant; }

// The document's thumbnail from the file's preview picture.
QImage* NewImage() { return new QImage(); }
void DeleteImage(QImage* image) { delete image; }
void DocumentThumbnail(DocumentData& doc, const QImage& image)
{
    if (!image.isNull())
        doc.SetThumbnail(0, 0, image, QString());
}

void FillPictureKinds(NativeLayerKinds::Services& s)
{
    s.newImage = &NewImage;
    s.deleteImage = &DeleteImage;
    s.documentThumbnail = &DocumentThumbnail;
}

// Text, shapes and text on a path.
void FillVectorKinds(NativeLayerKinds::Services& s)
{
    s.writeVectorHeader = &WriteVectorHeader;
    s.writeVectorSubBlocks = &WriteVectorSubBlocks;
    s.readVectorLayer = &ReadVectorLayer;
    s.linkTextOnPath = &LinkTextOnPath;
}

NativeLayerKinds::Services MakeServices()
{
    NativeLayerKinds::Services s{};
    FillVectorKinds(s);
    FillMetadataKinds(s);
    FillPictureKinds(s);
    return s;
}

const NativeLayerKinds::Services kServices = MakeServices();

const bool g_installed = (NativeLayerKinds::Install(&kServices), true);

} // namespace

} // namespace Zorpa::Document::FileFormat

// The name the link of every program except the file tools asks for.
extern "C" const int zorpa_native_layer_kinds = 1;
