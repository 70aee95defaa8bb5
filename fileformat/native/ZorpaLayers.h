// The layer tree of the native document: the save-side record of one layer
// (ZorpaLayerStruct), the visitor that turns a document's layer tree into
// records, the layer block writer, the group reader and the readers of the
// kinds every program can build (groups, raster, adjustment frames, artistic
// layers, smart objects), the selection record and the value records (colour,
// transform parameters, vector paths, document paths) and the extras form.
//
// The kinds whose classes live in the painting library (effects,
// adjustments, text, shapes, text on a path) are read and written through
// the services of NativeLayerKinds.h.
#pragma once

#include "datastorage/ColorExchange.h"
#include "document/Adjustment.h"
#include "document/DocumentData.h"
#include "document/DocumentPaths.h"
#include "document/Layer.h"
#include "document/LayerTransform.h"
#include "document/LayerVisitor.h"
#include "document/Selection.h"
#include "document/SmartObjectLayer.h"
#include "document/VPath.h"
#include "fileformat/native/ZorpaFileStruct.h"

#include <QVariant>

#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace Zorpa::Document::FileFormat {

class ZorpaTileTable;
namespace NativeLayerKinds {
struct Services;
}

// --- extras --------------------------------------------------------------------

// Values a record's own fields cannot hold, as key/value pairs stored in the
// value-record form (see ZorpaMetadataBlocks.cpp). Containers carry them in
// a sub-block 46, flat records after their own fields.
struct NativeExtras
{
    std::vector<std::pair<QByteArray, QVariant>> values;

    void Set(const char* key, const QVariant& value);
    bool Has(const char* key) const;
    QVariant Value(const char* key) const;
    double Double(const char* key, double fallback) const;
    bool Empty() const { return values.empty(); }
};

// The value records of an extras object back to back (0 when empty).
int64_t WriteExtrasRecords(ZorpaFileStruct& out, const NativeExtras& extras);
// A sub-block 46 of value records with its directory; 0 when empty.
int64_t WriteExtrasBlock(ZorpaFileStruct& out, const NativeExtras& extras);
// Value records from the position to the end of the view.
NativeExtras ReadTrailingExtras(BlockFileStruct& in);
// The extras sub-block of a container, or none.
NativeExtras ReadExtrasBlock(BlockFileStruct& container, int64_t base, const BlockDirectory& dir);

// --- value records ---------------------------------------------------------------

DataStorage::ColorExchange ReadColorRecord(BlockFileStruct& in);
int64_t WriteColorRecord(ZorpaFileStruct& out, const DataStorage::ColorExchange& colour);
// The seven values (rotation f32, six f64; without the two perspective
// values when perspective is false).
void ReadTransformParams(BlockFileStruct& in, XFormUtils::TransformParams& params, bool perspective = true);
int64_t WriteTransformParams(ZorpaFileStruct& out, const XFormUtils::TransformParams& params);
// One vector path of a record version 1 to 4.
DataStorage::VPath::ptr_t ReadPathRecord(BlockFileStruct& in, int version);
int64_t WritePathRecord(ZorpaFileStruct& out, const DataStorage::VPath& path);
// u32 count and that many version-4 records, appended to the set.
void ReadPathList(BlockFileStruct& in, DataStorage::VPaths& paths);
int64_t WritePathList(ZorpaFileStruct& out, const DataStorage::VPaths& paths);
// A document path; the record is read into the path's own (detached)
// holder, whose mask is then drawn from the vectors (where the painting
// services are linked). Trailing extras give the path's id.
void ReadDocPathRecord(BlockFileStruct& in, DocPath& path);
int64_t WriteDocPathRecord(ZorpaFileStruct& out, const DocPath* path, bool withId);

// --- the layer tree ----------------------------------------------------------------

// One layer prepared for writing. Coordinates are the floors of the layer's
// values; the exact ones go into the layer's extras.
struct ZorpaLayerStruct
{
    using ptr_t = std::shared_ptr<ZorpaLayerStruct>;

    uint32_t id = 0;
    QString name;
    uint32_t blockId = 0;
    uint32_t state = 1;
    uint32_t locks = 0;
    int32_t x = 0, y = 0, maskX = 0, maskY = 0;
    double exactX = 0, exactY = 0, exactMaskX = 0, exactMaskY = 0;
    uint32_t blendChannels = 0;
    int32_t blendMode = 2;
    float opacity = 1.0f;
    float fillOpacity = 1.0f;
    uint8_t blendIf[8] = {0, 0, 255, 255, 0, 0, 255, 255};
    // Raster layers: the plane (not owned: the document outlives the save);
    // planeMask and planeType make the empty plane of a layer without pixels.
    const DataStorage::PixelPlane* plane = nullptr;
    uint32_t planeMask = 0;
    int planeType = -1;
    // The layer itself for the kinds written from their own data (text,
    // shapes, text on a path, adjustment), a private copy for smart objects.
    Layer::ptr_t layer;
    Adjustment::ptr_t adjustment;
    bool selected = false;
    Layer::ChannelPtr mask;
    Layer::VectorMaskPtr vectorMask;
    std::vector<ptr_t> children;
    std::vector<LayerEffect::ptr_t> effects;
    // Reading: the id of the shapes layer an old text on a path follows.
    uint32_t pathLayerId = 0;
    // Reading: what the layer's extras block held.
    NativeExtras extras;
};

// Fills records from a document's layer tree: groups hand their children
// last to first, so each children list holds them in reverse order.
class ZorpaLayerVisitor : public LayerVisitor
{
public:
    explicit ZorpaLayerVisitor(const std::vector<uint32_t>* activeIds);
    ~ZorpaLayerVisitor() override;

    void EnterGroup(LayerGroup* group) override;
    void LeaveGroup(LayerGroup* group) override;
    void VisitAdjustLayer(AdjustLayer* layer) override;
    void VisitRasterLayer(RasterLayer* layer) override;
    void VisitShapesLayer(ShapesLayer* layer) override;
    void VisitTextLayer(TextLayer* layer) override;
    void VisitTextOnPathLayer(TextOnPathLayer* layer) override;
    void VisitSmartObjectLayer(SmartObjectLayer* layer) override;

    const ZorpaLayerStruct::ptr_t& Root() const { return m_root; }
    // The document's format, for the empty plane of a raster layer without
    // pixels.
    uint32_t documentMask = DataStorage::kMaskRGB;
    int documentType = -1;

private:
    ZorpaLayerStruct::ptr_t Fill(Layer& layer, uint32_t blockId, int32_t defaultMode);
    void Append(const ZorpaLayerStruct::ptr_t& record);

    const std::vector<uint32_t>* m_active;
    std::deque<std::vector<ZorpaLayerStruct::ptr_t>*> m_stack;
    ZorpaLayerStruct::ptr_t m_root;
};

// What the layer readers share during one document's load.
struct ZorpaLoadContext
{
    DocumentData& doc;
    ZorpaTileTable& tiles;
    std::vector<uint32_t>& activeIds;
    DataStorage::ProgressData* progress = nullptr;
    const NativeLayerKinds::Services* kinds = nullptr;
    // Text on paths of old files: "text id/shapes id;" items.
    QString pathLayerIds;
    // Groups open around the block being read.
    int depth = 0;
};

// The deepest nesting of groups a reader accepts ("Damaged file!" beyond).
constexpr int kMaxGroupDepth = 200;

// The common layer record (2n + 51 bytes).
int64_t WriteLayerRecord(ZorpaFileStruct& out, const ZorpaLayerStruct& record);
ZorpaLayerStruct::ptr_t ReadLayerRecord(BlockFileStruct& in);
// The common fields of a record on a new layer.
void ApplyLayerRecord(Layer& layer, const ZorpaLayerStruct& record);
// The exact position, mask position and fill opacity of the extras (after
// the kind has placed the layer).
void ApplyLayerExtras(Layer& layer, const NativeExtras& extras);
// A whole layer block (kind record, sub-blocks, children, directory).
int64_t WriteLayerBlock(ZorpaFileStruct& out, const ZorpaLayerStruct& record);
// The layer effects container; 0 when there is nothing to write.
int64_t WriteLayerEffects(ZorpaFileStruct& out, const std::vector<LayerEffect::ptr_t>& effects,
                          const NativeLayerKinds::Services* kinds);
// The sub-blocks 26, 41 and 0x800010 of a record (in that order).
void WriteCommonSubBlocks(ZorpaFileStruct& out, const ZorpaLayerStruct& record, DirList& entries);
// The extras of the common record (exact coordinates, fill opacity) into
// extras.
void CollectLayerExtras(const ZorpaLayerStruct& record, NativeExtras& extras);

// The mask, vector mask and effects of a layer block, from its directory.
void ReadLayerMask(BlockFileStruct& block, Layer& layer, ZorpaLoadContext& context, const BlockDirectory& dir,
                   int64_t base, bool withProgress);
void ReadVectorMask(BlockFileStruct& block, Layer& layer, const BlockDirectory& dir, int64_t base,
                    const NativeLayerKinds::Services* kinds);
void ReadLayerEffects(BlockFileStruct& block, Layer& layer, const BlockDirectory& dir, int64_t base,
                      const NativeLayerKinds::Services* kinds);
// Adds a read layer under the parent (front of its list); its id joins the
// active list when the record is selected. The layer's id.
uint32_t AddReadLayer(ZorpaLoadContext& context, const Layer::ptr_t& layer, const ZorpaLayerStruct& record,
                      uint32_t parentId);

// A group block (the root when its record has id 0) and its children.
void ReadGroupBlock(BlockFileStruct& block, ZorpaLoadContext& context, uint32_t parentId);
// After the tree is read: old texts on a path follow the paths of the shapes
// layers they name ("Damaged file!" for a missing layer or a wrong kind);
// the shapes layers are hidden.
void ResolveTextOnPathLinks(ZorpaLoadContext& context);

// --- selections --------------------------------------------------------------------

int64_t WriteSelection(ZorpaFileStruct& out, const Selection* selection);
void ReadSelection(BlockFileStruct& in, ZorpaTileTable& tiles, Selection& selection,
                   const NativeLayerKinds::Services* kinds);

} // namespace Zorpa::Document::FileFormat
