// Document records of the native document: one document of the collection
// with its name, size, channel set, metadata, profile, layer tree, saved
// selections and document paths (see ZorpaDocumentRecord.cpp).
#pragma once

#include "document/DocumentData.h"
#include "document/MetaData.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/native/ZorpaLayers.h"

#include <QString>

#include <vector>

namespace Zorpa::Document::FileFormat {

// One document as the save writes it.
struct ZorpaDocumentRecord
{
    QString name;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t channelMask = 0;
    int channelType = -1;
    MetaDataPtr metadata;
    ProfilePtr profile;
    ZorpaLayerStruct::ptr_t root;
    int32_t activeSelection = 0;
    std::vector<Selection::ptr_t> selections;
    int32_t activePath = 0;
    std::vector<DocPath::ptr_t> paths;
    // Keeps the walked document alive while its planes are written.
    DocumentPtr document;
};

// The record of a document (its layer tree walked); name as given.
ZorpaDocumentRecord MakeDocumentRecord(const DocumentPtr& document, const QString& name);
// The record of a flat image: one raster layer of id 1 over the plane.
ZorpaDocumentRecord MakeFlatDocumentRecord(const DataStorage::PixelPlane& plane, const ProfilePtr& profile,
                                           const MetaDataPtr& metadata);

int64_t WriteDocumentRecord(ZorpaFileStruct& out, const ZorpaDocumentRecord& record, bool exif, bool profile);
int64_t WriteProfileRecord(ZorpaFileStruct& out, const ProfilePtr& profile);

// Reads the record of block id blockId (0x800017 or 0x80000D) into a new
// document.
LoadedDocument ReadDocumentRecord(BlockFileStruct& block, uint32_t blockId, ZorpaTileTable& tiles,
                                  DataStorage::ProgressData* progress);
// The header, the profile into profile and the metadata merged into meta
// (when meta is not null); the size of the header.
QSize ReadDocumentHeader(BlockFileStruct& block, uint32_t blockId, ZorpaTileTable& tiles, ProfilePtr& profile,
                         MetaDataPtr* meta);
// False, holder unchanged, for a record whose data falls short; false and
// the holder empty for bytes that make no profile.
bool ReadProfileRecord(BlockFileStruct& in, ProfilePtr& holder);

} // namespace Zorpa::Document::FileFormat
