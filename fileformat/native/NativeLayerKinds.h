// The parts of the native document whose classes live in the painting
// library: layer effects, adjustments, text, shapes and text-on-path layers,
// the vector masks' and paths' rasterised masks, thumbnails and colour
// values of metadata. The file tools do not load that library, so the format
// reaches these parts through this table. Each group of entries is filled
// before main by a file of its own (ZorpaEffectRecords.cpp: effects;
// ZorpaAdjustmentRecords.cpp: adjustments; NativeLayerKindsQt.cpp: the other
// kinds and the colour of a metadata value),
// which every program links by name except the file tools (zorpa_file_tool in
// cmake/Zorpa.cmake; the names are in fileformat/CMakeLists.txt). Entries no
// linked file fills stay null.
//
// In a file tool Get() is null: effects are skipped, adjustment layers come
// without their adjustment, the three vector kinds load as raster layers
// without pixels, and no thumbnail is made. Saving needs the table (a save
// that would drop a kind refuses).
#pragma once

#include "datastorage/ColorExchange.h"
#include "document/Adjustment.h"
#include "document/DocumentData.h"
#include "document/DocumentPaths.h"
#include "document/Layer.h"
#include "document/LayerEffects.h"
#include "document/Selection.h"
#include "fileformat/native/ZorpaFileStruct.h"

#include <QPoint>
#include <QSize>
#include <QVariant>

#include <cstdint>

class QImage;

namespace Zorpa::Document::FileFormat {

struct ZorpaLayerStruct;
struct ZorpaLoadContext;
struct NativeExtras;

namespace NativeLayerKinds {

struct Services
{
    // --- layer effects (records 14 to 24, 43 to 45)
    // The effect's record with its trailing extras; recordId receives its id.
    // 0 for an effect of a kind without a record.
    int64_t (*writeEffect)(ZorpaFileStruct& out, const LayerEffect& effect, uint32_t& recordId);
    // The effect of a record id, or null for an id without one.
    LayerEffect::ptr_t (*readEffect)(BlockFileStruct& in, uint32_t recordId);

    // --- adjustments
    // A new adjustment of its kind code (1 to 16) with its defaults; null
    // for any other code.
    Adjustment::ptr_t (*makeAdjustment)(int code);
    // The kind code (1 to 16) of the adjustment, 0 for none.
    int (*adjustmentCode)(const Adjustment& adjustment);
    // The parameter record of the adjustment (0 for Invert).
    int64_t (*writeAdjustment)(ZorpaFileStruct& out, const Adjustment& adjustment);
    void (*readAdjustment)(BlockFileStruct& in, Adjustment& adjustment);

    // --- text, shapes and text on a path (blocks 0x800018, 0x80000B,
    // 0x800016 and the older text forms)
    // The kind record after the common record (whose extras the kind adds
    // to), then the kind's sub-blocks into entries.
    int64_t (*writeVectorHeader)(ZorpaFileStruct& out, const ZorpaLayerStruct& record, NativeExtras& extras);
    int64_t (*writeVectorSubBlocks)(ZorpaFileStruct& out, const ZorpaLayerStruct& record, DirList& entries);
    // The layer of a vector block (masks and effects read, laid out and
    // rendered), not yet added to the document.
    Layer::ptr_t (*readVectorLayer)(BlockFileStruct& block, uint32_t blockId, ZorpaLoadContext& context,
                                    ZorpaLayerStruct& record);
    // An old text on a path follows the paths of a shapes layer: false when
    // the two layers are not of these kinds.
    bool (*linkTextOnPath)(DocumentData& doc, Layer& textOnPath, Layer& shapes);

    // --- pictures
    // Draws the document path's mask from its vectors.
    void (*rasterizePath)(DocPath::sDataHolder& holder);
    // The layer's content thumbnail: its plane laid at pos on a canvas of the
    // document's size.
    void (*layerThumbnail)(Layer& layer, const DataStorage::PixelPlane& plane, QPoint pos, QSize documentSize);
    void (*maskThumbnail)(Layer& layer, const DataStorage::DataChannel& mask);
    void (*selectionThumbnail)(Selection& selection);
    // The picture of a plane (at most side pixels), for a loaded preview.
    bool (*planeImage)(const DataStorage::PixelPlane& plane, int side, QImage& out);
    // The document's thumbnail from the picture.
    void (*documentThumbnail)(DocumentData& doc, const QImage& image);
    // A new picture for a load to fill, and its deletion.
    QImage* (*newImage)();
    void (*deleteImage)(QImage* image);

    // --- metadata
    // A QColor value as a colour value; false for any other value.
    bool (*colorOfVariant)(const QVariant& value, DataStorage::ColorExchange& out);
};

// Fills a group of entries of the one table (called before main by the
// files above, one thread); Get() answers the table from then on.
void InstallPart(void (*fill)(Services& table));
// The same with the non-null entries of a table of its own.
void Install(const Services* services);
// Null while no part is installed; any entry may be null.
const Services* Get();

} // namespace NativeLayerKinds
} // namespace Zorpa::Document::FileFormat
