// Text layers: a rich-text document laid out in an optional fixed box at its
// own resolution, placed in the document, optionally transformed and warped.
// The content and the pixels rendered from it live in one shared holder
// (sDataHolder); copies of the layer and undo states share it until one
// detaches. The layer's pixel data is the holder's rendered plane, which the
// scene graph composites like raster pixels; it is valid only after Render.
//
// Writers (the format readers, Transform) own the holder exclusively while
// they change and render it: detach first. The compositor only reads.
//
// Layout happens at the holder's resolution through a 1 x 1 paint device, so
// a text measures the same on every machine and screen.
#pragma once

#include "datastorage/PixelPlane.h"
#include "datastorage/RectList.h"
#include "document/Layer.h"
#include "document/LayerCombinerPool.h"
#include "document/LayerTransform.h"
#include "document/textshapes/TextWarp.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainterPath>
#include <QSizeF>

#include <functional>

class QPainter;
class QTextDocument;

namespace Zorpa::Document {

// The resolution a new holder lays its text out at (dots per inch).
constexpr double kTextDefaultResolution = 72.0;
// Longest side of a text block; larger ones are cut to it.
constexpr double kTextMaxSide = 16000.0;

class TextLayer : public Layer
{
    Q_OBJECT
public:
    using ptr_t = ScriptablePtr<TextLayer>;
    using Warper = std::function<void(QPainter*, QPainterPath&)>;

    struct sDataHolder : public RefCounted<MultiThreadedLocks>, public Tagged
    {
        sDataHolder();
        // Copies every field; the document is cloned and laid out again at
        // this holder's resolution, the plane shares its channels.
        sDataHolder(const sDataHolder& other);
        sDataHolder& operator=(const sDataHolder&) = delete;
        ~sDataHolder() override;

        bool antiAlias = true;
        double boxWidth = 0, boxHeight = 0;
        double resolutionX = kTextDefaultResolution, resolutionY = kTextDefaultResolution;
        QImage dpiImage;                   // the layout's paint device; carries the resolution
        QTextDocument* document = nullptr; // owned
        // Placement parameters, the block of an XFormUtils::Transform record.
        XFormUtils::TransformParams params;
        double positionX = 0, positionY = 0;
        TextWarp warp;
        QPainterPath warpOutline; // the text rectangle warped, text coordinates
        double warpX1 = 0, warpY1 = 0, warpX2 = 0, warpY2 = 0;
        DataStorage::PixelPlane pixels;

        bool HasBox() const { return boxWidth > 0 && boxHeight > 0; }
        bool HasWarp() const { return warp.IsActive(); }
        // The box when there is one, else the document's laid-out size.
        QSizeF LayoutSize() const;
        // The size of the text block: the layout size, or the warp's bounds
        // while a warp is active; (0, 0) when there is nothing to render;
        // each side at most kTextMaxSide.
        QSizeF TextSize() const;
        // Lays the document out again at a new resolution (dots per inch);
        // nothing for the current values. Values that are not positive and
        // finite are refused.
        void SetResolution(double dpiX, double dpiY);
        // Recomputes the warped outline and its bounds; true when they changed.
        bool UpdateWarpBounds();
        // Document position of the top-left corner of the warped block.
        QPointF WarpedOrigin() const;
        // The frame record at an origin, sized `size`, with the placement
        // parameters.
        XFormUtils::Transform Frame(double x, double y, const QSizeF& size) const;

        // Renders the text into `pixels`. requested: areas to repaint in
        // text coordinates (empty: everything); context: the document
        // layout's paint context (palette and clip are changed); changed,
        // when given, receives the plane rectangles written or cleared.
        void Render(const DataStorage::RectList& requested, QAbstractTextDocumentLayout::PaintContext& context,
                    DataStorage::RectList* changed);
        // Render of the whole text with a fresh context.
        void RenderAll(DataStorage::RectList* changed = nullptr);
        // The warp of glyph outlines over the layout rectangle, shifted so
        // that the warped text starts at (0, 0).
        Warper CreateWarper() const;
        // The text-coordinate bounds of what the warp maps into a plane
        // rectangle (x1, y1, x2, y2); empty when none of it is covered.
        RectD UnwarpedBounds(const RectD& rect) const;

    private:
        void PaintBlocks(QPainter& painter, const QAbstractTextDocumentLayout::PaintContext& context,
                         const Warper* warper);
    };
    using DataPtr = SharedPtr<sDataHolder>;

    TextLayer();
    TextLayer(const TextLayer& other);
    ~TextLayer() override;

    Scriptable* Clone() const override;
    int LayerType() const override { return 3; }
    void ContentFlags(uint32_t& flags) const override { flags = 0x16; }
    // The placement parameters over the text size at the layer position.
    XFormUtils::Transform Placement(BlendPool* pool) const override;
    // Moves holder and layer by the same amount (no moved bits).
    void Translate(double dx, double dy) override;
    // The text of `source` placed through `transform`, rendered again. A
    // record without area does nothing. The pool's "DirectXForm" request
    // takes the record's parameters as they are.
    void Transform(const Layer& source, const XFormUtils::Transform& transform, const QSize& targetSize,
                   BlendPool& pool, int flags, DataStorage::ProgressData* progress) override;
    void UpdateBounds(const IntRect* hint) override;
    const DataStorage::PixelPlane& PixelData() const override;
    // Base validation; then the rendered plane is converted to the document's
    // channels, type and profile when any of them differs.
    void Validate(const DocumentData& doc, int flags) override;
    void Accept(LayerVisitor& visitor) override;

    const DataPtr& Data() const { return m_data; }
    // For writers: detach before changing.
    DataPtr& DataForWrite() { return m_data; }
    // Takes the new holder and marks the layer moved.
    void SetData(const DataPtr& data);

private:
    DataPtr m_data;
};

} // namespace Zorpa::Document
