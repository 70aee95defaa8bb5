// One state of one image document: colour format, sample type, size, colour
// profile, metadata, the layer tree under its root group, the document paths,
// the selections and what is active.
//
// Documents are shared copy-on-write (DocumentData::ptr_t) between the
// workspace, the undo history, the scene graph and thumbnail jobs. Edit only
// a detached state and detach every holder on the way down to what you write:
//
//     doc.Detach();                                   // the outer holder
//     Layer::ptr_t& h = doc->FindLayerForWrite(id);   // root + groups on the path
//     h.Detach();                                     // the layer itself
//     h->SetName(...);
//
// Plain look-ups never detach and return a reference to a shared static null
// holder on a miss: test it, never write through it.
//
// Layer ids are the smallest free positive id (the root group is 0); path and
// selection ids follow their own rules (see AddPath / AddSelection).
#pragma once

#include "core/ProjectiveMatrix.h"
#include "datastorage/CMMInterface.h"
#include "datastorage/PixelFormat.h"
#include "document/Scriptable.h"

#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace Zorpa::Document {

class Layer;
class LayerGroup;
class DocPath;
class Selection;
class MetaData;
class MetaDataSection;
class DocumentData;

// What the user is working on: the active layers and, for a single active
// layer, what of it is edited. Shared by the document, the workspace's undo
// steps and the file formats.
struct ActiveLayers
{
    std::vector<uint32_t> ids;                      // active layer ids, in order
    int32_t target = 0;                             // 0 content, 1 layer mask, 2 vector mask
    uint8_t subKind = 0;                            // 0 none, 1 effects, 2 smart filters
    std::vector<uint32_t> subSelection;             // indices into the effect / smart-filter list
    int32_t activeSelection = 0;                    // 0 none
    int32_t activePath = 0;                         // 0 none, -1 accepted as well
    std::map<int32_t, std::set<int32_t>> layerSets; // filled by the workspace
    bool flag = true;

    // Equality looks at ids, target, sub-selection kind and sub-selection only.
    bool operator==(const ActiveLayers& other) const;
    bool operator!=(const ActiveLayers& other) const { return !(*this == other); }

    // Empties ids, sub-selection and the per-layer sets, zeroes the rest; the
    // flag stays.
    void Clear();
    // Makes id the only active layer (none for 0) and resets target and
    // sub-selection.
    void Select(uint32_t id);
    void Swap(ActiveLayers& other) noexcept;
    // Every id names a layer of doc; one id: target and sub-selection fit
    // the layer; several ids: target and sub-selection kind are 0.
    bool IsValid(const DocumentData& doc) const;
};

// Placement parameters split off a projective matrix (DecomposeTransform).
struct TransformParts
{
    double tx = 0, ty = 0;
    double angle = 0; // degrees
    double sx = 1, sy = 1;
    double k1 = 0, k2 = 0;
    double px = 0, py = 0;
};

// The path a vector tool edits (ResolveEditPath). All null when nothing fits.
// The data holders are those of the path and of the layer kind (shape data,
// text-on-path data), typed by their own classes.
struct EditPath
{
    DocPath* path = nullptr;
    RefCounted<MultiThreadedLocks>* pathData = nullptr;
    Layer* layer = nullptr;
    RefCounted<MultiThreadedLocks>* layerData = nullptr;
};

// Next value of the process-wide thumbnail stamp serial (first value 1), the
// %4 of "Thumbnail_%1:%2:%3@%4". Shared by documents, layers, paths and
// selections.
int32_t NextThumbnailSerial();

class DocumentData : public Scriptable
{
    Q_OBJECT
public:
    using ptr_t = ScriptablePtr<DocumentData>;
    using LayerPtr = ScriptablePtr<Layer>;
    using PathPtr = ScriptablePtr<DocPath>;
    using SelectionPtr = ScriptablePtr<Selection>;
    using MetaDataPtr = ScriptablePtr<MetaData>;
    using SectionPtr = ScriptablePtr<MetaDataSection>;
    using ProfilePtr = CMM::cProfile::ptr_t;

    static constexpr int32_t kDefaultColorFormat = int32_t(DataStorage::kMaskRGB);
    static constexpr int32_t kColorFormatMask = int32_t(DataStorage::kPlaneChannelsMask);
    static constexpr int32_t kNoLayerLocks = 0x10; // CalcTotalLocks of an unknown id

    DocumentData();
    // Copies format, type, size and the active record; shares profile,
    // metadata, root, every path and every selection.
    DocumentData(const DocumentData& other);
    ~DocumentData() override;

    DocumentData* Clone() const override;

    // --- Plain state ------------------------------------------------------
    int32_t ColorFormat() const { return m_colorFormat; }
    int32_t ChannelType() const { return m_channelType; }
    QSize Size() const { return m_size; }
    const ProfilePtr& Profile() const { return m_profile; }
    const MetaDataPtr& Meta() const { return m_metaData; }
    uint64_t Reserved() const { return m_reserved; }
    void SetReserved(uint64_t value) { m_reserved = value; }

    // The root group (id 0). The holder is typed as a layer so that it can be
    // returned where a layer holder is expected (FindParent); it always holds
    // a LayerGroup.
    LayerGroup* Root() const;
    const LayerPtr& RootHolder() const { return m_root; }
    // Detaches the root and returns its holder.
    LayerPtr& RootForWrite();

    const std::vector<SelectionPtr>& Selections() const { return m_selections; }
    std::vector<SelectionPtr>& SelectionsForWrite() { return m_selections; }
    const std::vector<PathPtr>& Paths() const { return m_paths; }
    std::vector<PathPtr>& PathsForWrite() { return m_paths; }

    const ActiveLayers& Active() const { return m_active; }
    ActiveLayers& ActiveForWrite() { return m_active; }

    // --- Setters (on a detached document) --------------------------------
    void SetColorFormat(int32_t code) { m_colorFormat = code & kColorFormatMask; }
    void SetChannelType(int32_t type) { m_channelType = type; }
    void SetSize(const QSize& size) { m_size = size; }
    void SetProfile(const ProfilePtr& profile);
    void SetMetaData(const MetaDataPtr& metaData);
    // Copies ids, target and the sub-selection; the rest of the record stays.
    void SetActiveLayers(const ActiveLayers& active);
    // id when a selection has it, else 0.
    void SetActiveSelection(int32_t id);
    // id when it is 0, -1 or names a path; otherwise nothing changes.
    void SetActivePath(int32_t id);

    // --- Look-ups (never detach) -----------------------------------------
    const LayerPtr& FindLayer(uint32_t id) const;
    // The holder of layer id when that layer is a smart object (a smart
    // object treated as raster included); else the null holder.
    const LayerPtr& FindSmartObjectLayer(uint32_t id) const;
    // Holder of the group that directly contains id: the root holder for a
    // layer directly in the root; the null holder for 0 or an unknown id.
    const LayerPtr& FindParent(uint32_t id) const;
    // Every group enclosing id (root included), innermost first or root
    // first; empty for 0 or an unknown id.
    void GetParentsToLayer(uint32_t id, std::vector<Layer*>& out, bool innermostFirst) const;
    const PathPtr& FindPath(int32_t id) const;
    // With requireContent the selection must have a mask with non-empty
    // bounds as well.
    const SelectionPtr& FindSelection(int32_t id, bool requireContent) const;
    static const ActiveLayers& ActiveLayersOf(const ptr_t& holder);
    // Lock bits of the layer OR-ed with those of its enclosing groups;
    // kNoLayerLocks when no layer has the id.
    int32_t CalcTotalLocks(uint32_t id) const;
    EditPath ResolveEditPath(int32_t pathId, const ActiveLayers& active) const;

    // --- Look-up for writing ---------------------------------------------
    // Detaches the root and every group on the way to the layer; the caller
    // detaches the returned holder itself. Null holder on a miss.
    LayerPtr& FindLayerForWrite(uint32_t id);

    // --- Metadata shortcuts ----------------------------------------------
    const SectionPtr& GetMetaSection(const char* path) const;
    // Null holder (and nothing created) when the document has no metadata.
    SectionPtr& MakeMetaSection(const char* path);
    bool RemoveMetaSection(const char* path);
    // Pixels per inch from "/STD"; 72 by 72 when it is missing or invalid.
    QPointF Resolution() const;

    // --- Structure edits (on a detached document) ------------------------
    // Returns the layer's id, or 0 when parentId names no group (the layer is
    // then not inserted, and neither its id nor the active list changes).
    uint32_t AddLayer(const LayerPtr& layer, uint32_t parentId, uint32_t anchorId, int placement);
    int32_t AddPath(const PathPtr& path, bool reserveOne, int32_t anchorId, int placement);
    int32_t AddSelection(const SelectionPtr& selection, int32_t anchorId, int placement);
    // A new document path from the vector data of a layer kind that carries
    // a vector path set. Leaves out null when the layer carries none.
    void MakePathFromLayer(PathPtr& out, const Layer& layer, int target) const;
    void NormalizeActiveLayers(ActiveLayers& active, uint32_t focusId, bool keepOrder) const;

    // --- Geometry ---------------------------------------------------------
    static bool DecomposeTransform(const ProjectiveMatrix& matrix, TransformParts& out);

    // --- Thumbnails -------------------------------------------------------
    // kind 0 layer content (id 0: the whole document), 1 layer mask, 2 the
    // layer's vector mask, 3 selection, 4 document path. An empty key gets
    // a fresh stamp.
    void SetThumbnail(int kind, int32_t id, const QImage& image, const QString& key);
    // The number after the last "@" of a stamp; 0 when there is none.
    static int32_t ThumbnailSerial(const QString& key);
    // "Thumbnail_<doc tag>:<object tag>:<id>@<serial>" with a new serial.
    QString MakeThumbnailStamp(int32_t objectTag, int32_t objectId) const;

private:
    int32_t m_colorFormat = kDefaultColorFormat;
    int32_t m_channelType = -1;
    ProfilePtr m_profile;
    QSize m_size{0, 0};
    MetaDataPtr m_metaData;
    LayerPtr m_root;
    std::vector<SelectionPtr> m_selections;
    std::vector<PathPtr> m_paths;
    ActiveLayers m_active;
    uint64_t m_reserved = 0;
};

} // namespace Zorpa::Document
