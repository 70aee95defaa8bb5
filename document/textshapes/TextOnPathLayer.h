// Text-on-path layers: one line of text whose glyphs stand along a guide
// path, each turned to the path's direction at its place, filled and
// stroked like a shape. Content and rendered pixels live in one shared
// holder (copy on write). The glyphs are shaped and placed by a layout cache
// kept in the caller's buffer manager (TextOnPathCache.h), which mirrors one
// holder at a time, identified by the holder's tag.
#pragma once

#include "datastorage/PixelPlane.h"
#include "datastorage/RectList.h"
#include "document/DocumentPaths.h"
#include "document/Layer.h"
#include "document/LayerCombinerPool.h"
#include "document/LayerTransform.h"
#include "document/textshapes/ShapeRecords.h"

#include <QString>

namespace Zorpa::Document {

class TextOnPathLayer : public Layer
{
    Q_OBJECT
public:
    using ptr_t = ScriptablePtr<TextOnPathLayer>;

    // Cache mask bits of SyncCache.
    enum SyncBits : int {
        kSyncFont = 0x1,
        kSyncPlacement = 0x2,
        kSyncFillStroke = 0x4,
        kSyncText = 0x8,
        kSyncResolution = 0x10,
        kSyncPath = 0x20,
        kSyncPathFlags = 0x40,
        kSyncAll = 127,
    };

    struct sDataHolder : public RefCounted<MultiThreadedLocks>, public Tagged
    {
        sDataHolder() = default;
        // Every field copied; the document path and the plane's channels
        // shared. A fresh tag: the next layout syncs the cache in full.
        sDataHolder(const sDataHolder& other) = default;
        sDataHolder& operator=(const sDataHolder&) = delete;
        ~sDataHolder() override = default;

        QString text;
        QString fontFamily = QStringLiteral("Arial");
        int32_t fontSize = 10; // points
        int32_t fontWeight = 50;
        bool italic = false;
        ShapeFill fill;
        ShapeStroke stroke;
        int32_t capitalization = 0;    // Qt font capitalization
        int32_t verticalAlignment = 0; // 0 normal, 1 superscript, 2 subscript
        int32_t pathFlags = 0;         // bits 0, 1: mirror; bit 2: run the path backwards
        bool antialias = true;
        int32_t alignment = 0; // 0 start, 1 centre, 2 end, 3 justify
        int32_t offset = 0;    // pixels along the path
        int32_t baselineShift = 0;
        int32_t letterSpacing = 0;
        double resolutionX = 72, resolutionY = 72;
        DocPath::ptr_t path;
        double startFraction = 0;
        double endFraction = 1.0;
        // The plane must be rendered again. Set by syncing a change into the
        // cache, also from operations that only read the holder's content.
        mutable bool renderDirty = true;
        DataStorage::PixelPlane plane;

        float StrokeOutset() const { return stroke.Outset(); }
        // Copies the parts of the holder the mask names into the pool's
        // cache.
        void SyncCache(int mask, BlendPool& pool) const;
        // Bounds (x0, y0, x1, y1) of the placed glyphs, the polyline's
        // length and the overflow flag, after bringing the cache up to date.
        RectD GlyphBounds(BlendPool& pool) const;
        double PathLength(BlendPool& pool) const;
        bool TextOverflows(BlendPool& pool) const;
        // Replaces the guide path and lays the glyphs out along it.
        void SetPath(const DocPath::ptr_t& path, BlendPool& pool);
        // Brings the cache up to date; when the plane is due, moves the layer
        // to the glyphs' origin less the stroke outset and renders.
        void Layout(Layer& layer, const QSize& documentSize, BlendPool& pool, DataStorage::RectList* changed);
        void Render(const QSize& documentSize, BlendPool& pool, DataStorage::RectList* changed);
    };
    using DataPtr = SharedPtr<sDataHolder>;

    TextOnPathLayer();
    TextOnPathLayer(const TextOnPathLayer& other);
    ~TextOnPathLayer() override;

    Scriptable* Clone() const override;
    BaseAutomationUI* CreateUI(const UIContext& context) const override;
    int LayerType() const override { return 7; }
    void ContentFlags(uint32_t& flags) const override { flags = 0x36; }
    // The glyph bounds at the cache's origin, without parameters.
    XFormUtils::Transform Placement(BlendPool* pool) const override;
    // Moves the guide path and the layer; the glyphs move with the layer's
    // pixels, nothing is rendered.
    void Translate(double dx, double dy) override;
    // The guide path follows the record; "DPI" and "ResizeFont" requests of
    // the pool change resolution and font size; re-rendered when due.
    void Transform(const Layer& source, const XFormUtils::Transform& transform, const QSize& targetSize,
                   BlendPool& pool, int flags, DataStorage::ProgressData* progress) override;
    void UpdateBounds(const IntRect* hint) override;
    const DataStorage::PixelPlane& PixelData() const override;
    void Validate(const DocumentData& doc, int flags) override;
    void Accept(LayerVisitor& visitor) override;

    const DataPtr& Data() const { return m_data; }
    DataPtr& DataForWrite() { return m_data; }
    void SetData(const DataPtr& data);

private:
    DataPtr m_data;
};

} // namespace Zorpa::Document
