// Smart-object layers: raster layers whose pixels are derived, never
// painted. The layer keeps its source document (embedded file bytes or a
// link to a file), the source's composite (content plane), a placement of
// that content in the document, the content rendered through the placement
// (rendered plane) and a stack of smart filters re-run from their stored
// parameters. Its ordinary pixel data is normally the rendered plane after
// the filters.
//
// Re-running the filters is the workspace's business; this class only says
// when that is due (flag 0x2) and asks through SmartFilterRunner.
#pragma once

#include "datastorage/RectList.h"
#include "document/LayerGroup.h"
#include "document/Selection.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <atomic>
#include <functional>
#include <vector>

namespace Zorpa::Document {

// One entry of the filter stack. Copies share strings, mask and blend.
struct SmartFilter
{
    int32_t serial = 0; // process-wide unique; 0 until the first Validate
    bool disabled = false;
    QString filterId;
    QString title;
    QByteArray parameters; // XML settings text of the filter
    Selection::ptr_t mask; // id: layer id in the low 24 bits, index >= 1 above
    LayerCombiner::ptr_t blend;
};

class SmartObjectLayer;

// Link from a smart object to the smart-filter cache of a workspace that
// edits one of its filters (the cache derives from it). A closed link counts
// as gone and is dropped at the next occasion. The base answers as a link
// without a workspace.
struct SmartFilterCacheLink : public RefCounted<MultiThreadedLocks>
{
    bool closed = false;
    void* workspace = nullptr; // the workspace that holds the cache, if any

    // The document's mask `id` for writing when the linked workspace shows
    // it as its active mask, inside that workspace's transaction: the mask is
    // detached and becomes the mask of the layer's smart filter with that id.
    // Null when the workspace does not show it (the caller detaches its own).
    virtual Selection* FilterMaskForWrite(SmartObjectLayer& layer, int32_t id)
    {
        (void)layer;
        (void)id;
        return nullptr;
    }
    // The mask's document rectangle joins `rects`; the workspace learns that
    // these parts of the shown mask changed.
    virtual void InvalidateMaskRegion(const Selection& mask, DataStorage::RectList& rects)
    {
        (void)mask;
        (void)rects;
    }
    // A filter mask the workspace does not show changed (its thumbnail).
    virtual void MaskChanged(int32_t id) { (void)id; }
};

class SmartObjectLayer : public RasterLayer
{
    Q_OBJECT
public:
    using ptr_t = ScriptablePtr<SmartObjectLayer>;
    using CacheLinkPtr = SharedPtr<SmartFilterCacheLink>;

    enum Flags : uint32_t {
        kRenderedBoundsStale = 0x1,
        kFiltersDue = 0x2,
        kFiltersOff = 0x4,
        kTreatedAsRaster = 0x8,
    };

    // Runs the smart filters of a layer (the workspace installs it). Returns
    // true when the filters were applied.
    using FilterRunner = std::function<bool(SmartObjectLayer& layer, const DocumentData& doc, void* workspace)>;
    static void SetSmartFilterRunner(FilterRunner runner);

    SmartObjectLayer();
    SmartObjectLayer(const SmartObjectLayer& other);
    ~SmartObjectLayer() override;

    Scriptable* Clone() const override;
    // The smart-object panel, made by the maker the widget library installs
    // (LayerPanelFactory.h); null without one.
    BaseAutomationUI* CreateUI(const UIContext& context) const override;
    int LayerType() const override { return (m_flags & kTreatedAsRaster) ? 1 : 8; }
    void ContentFlags(uint32_t& flags) const override { flags = 0x4; }
    // Treated as raster: the raster placement. Otherwise the placement
    // parameters over the content plane's rectangle at the placement
    // position (identity with no size while there is no content).
    XFormUtils::Transform Placement(BlendPool* pool) const override;
    void Validate(const DocumentData& doc, int flags) override;
    // Moves placement, layer and filter masks; with a live filter-editing
    // link the filters become due. (0, 0) does nothing.
    void Translate(double dx, double dy) override;
    // Re-renders the content of source (the unchanged layer) through the
    // transform; see TransformSmartObjectLayer. A source of another kind is
    // ignored.
    void Transform(const Layer& source, const XFormUtils::Transform& transform, const QSize& targetSize,
                   BlendPool& pool, int flags, DataStorage::ProgressData* progress) override;
    void Accept(LayerVisitor& visitor) override;

    // Pixel data := rendered plane, position := placement position, layer
    // bounds := rendered bounds.
    void Commit();
    IntRect RenderedBounds();
    bool HasActiveFilters() const;

    void SetTreatedAsRaster(bool on) { SetFlag(kTreatedAsRaster, on); }
    void SetRenderedBoundsStale(bool on) { SetFlag(kRenderedBoundsStale, on); }
    void SetFiltersSwitchedOff(bool on) { SetFlag(kFiltersOff, on); }
    void SetFiltersDue(bool on) { SetFlag(kFiltersDue, on); }
    uint32_t Flags() const { return m_flags; }

    static int32_t NextFilterSerial();
    // The layer's low 24 id bits with the first free filter index (>= 1) in
    // the high byte; masks of other layers are ignored. doc is not read.
    static int32_t NextFilterMaskId(const DocumentData* doc, const SmartObjectLayer& layer);
    // 0 no link (empty path) or unchanged; 1 file missing; 2 size or
    // modification time differ.
    static int LinkStatus(const QString& path, qint64 size, const QDateTime& time);

    // --- source and placement --------------------------------------------
    QString linkPath;
    qint64 linkSize = -1; // -1: not set
    QDateTime linkTime;
    int32_t reserved = 0;
    QByteArray embeddedFile;
    PlaneHolder contentPlane;
    float angle = 0;
    double scaleX = 1, scaleY = 1, shearX = 0, shearY = 0, perspX = 0, perspY = 0;
    QPointF placementPosition{0, 0};
    PlaneHolder renderedPlane;
    std::vector<SmartFilter> filters;
    CacheLinkPtr cacheLink;

    // The cache link, a closed one dropped first.
    CacheLinkPtr& SOFsCache()
    {
        DropClosedLink();
        return cacheLink;
    }
    // The layer shows its source content again: rendered plane, placement
    // position, bounds (recomputed from the alpha when stale).
    void ShowSource() { Commit(); }
    // Preview images: the layer's content thumbnails.
    const std::vector<QImage>& PreviewImages() const { return m_thumbnails.Images(); }
    void SetPreviewImages(const std::vector<QImage>& images) { m_thumbnails.Images() = images; }
    // The mask of smart filter `index` for a move: the one the linked
    // workspace shows (its document rectangle starts `dirty`), else a private
    // copy of this layer's own. Null without a mask.
    Selection* FilterMaskForMove(size_t index, DataStorage::RectList& dirty);
    // After a mask moved: through the linked cache when it gave the mask,
    // else the workspace's notice of a changed filter mask.
    void FilterMaskMoved(const Selection& mask, DataStorage::RectList& dirty);

private:
    void SetFlag(uint32_t f, bool on) { m_flags = on ? (m_flags | f) : (m_flags & ~f); }
    // Converts plane into the document's format when it differs; true when
    // a new plane was made.
    static bool ConvertToDocument(PlaneHolder& plane, const DocumentData& doc);
    static void AssignDocumentProfile(PlaneHolder& plane, const DocumentData& doc);
    void DropClosedLink();

    uint32_t m_flags = kRenderedBoundsStale;
    IntRect m_renderedBounds;
};

} // namespace Zorpa::Document
