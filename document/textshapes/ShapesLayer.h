// Shapes layers: vector paths with a fill (none, solid colour, gradient)
// and a centred stroke, placed in the document by an origin and the
// placement parameters. Content and rendered pixels live in one shared
// holder, copied on write like the other layer data; the layer's pixel data
// is the holder's plane, whose (0, 0) lies at the layer position rounded
// down to whole pixels.
//
// Makers of shapes layers (the format readers, the composite probe) build a
// holder, fill its paths, fill and stroke, then call Layout and Render.
// Every operation that changes the holder detaches it first.
#pragma once

#include "datastorage/PixelPlane.h"
#include "datastorage/RectList.h"
#include "document/Layer.h"
#include "document/LayerCombinerPool.h"
#include "document/LayerTransform.h"
#include "document/VPath.h"
#include "document/textshapes/ShapeRecords.h"

#include <QPainterPath>
#include <QPen>
#include <QSize>

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Zorpa::Document {

class ShapesLayer;
class RectilinearAlpha;

namespace Private {

struct ShapeTilePainter;

// The scratch of gradient fills and gradient-mode strokes, kept in a buffer
// manager under kShapesFillCacheName: the last gradient of each alignment
// kind and the stroke colour plane.
struct sShapesLayerFillCache : public RefCounted<MultiThreadedLocks>
{
    GradientData gradient;
    GradientParams params[2];
    bool rendered[2] = {false, false};
    DataStorage::PixelPlane gradientPlanes[2]; // 0 aligned with the layer, 1 the document
    DataStorage::PixelPlane strokePlane;
    DataStorage::ColorExchange strokeColor;
    bool strokeColorValid = false;
    float strokeOpacity = 1.0f;
    // How often a gradient plane was drawn (tests read it).
    int gradientRenders = 0;
};

} // namespace Private

extern const char* const kShapesFillCacheName; // "ShapesLayerFillCache"

// The fill cache of a buffer manager, made on first use.
Private::sShapesLayerFillCache& ShapesFillCache(BlendPool& pool);

// Renders a painter path with a fill and a stroke into a layer plane whose
// (0, 0) lies at the integer plane origin; shared by shapes and text-on-path
// layers. placement maps path coordinates to plane pixels; content is the
// plane area the drawing may touch (0, 0, w, h). The plane is resized by the
// 64-pixel and 1.6 area rules. changed receives the plane rectangles written
// or cleared.
struct ShapeDrawing
{
    const QPainterPath* path = nullptr;
    const ShapeFill* fill = nullptr;
    const ShapeStroke* stroke = nullptr;
    XFormUtils::Transform placement;
    QSize content;
    QPoint planeOrigin; // document position of plane pixel (0, 0)
    QSize documentSize;
    bool antialias = true;
};
void RenderShapeDrawing(const ShapeDrawing& d, DataStorage::PixelPlane& plane, BlendPool& pool,
                        DataStorage::RectList* changed);

// The area a pen covers along a path, as a fillable outline (the path
// flattened finely first, so curved strokes keep their full width). A
// rectangle along the axes stroked solid with mitred corners gives the
// ring between the rectangle grown and shrunk by half the pen's width.
QPainterPath StrokeOutline(const QPainterPath& path, const QPen& pen);

class ShapesLayer : public Layer
{
    Q_OBJECT
public:
    using ptr_t = ScriptablePtr<ShapesLayer>;

    struct sDataHolder : public RefCounted<MultiThreadedLocks>, public Tagged
    {
        sDataHolder();
        // Every field copied; the path set and the plane's channels shared.
        sDataHolder(const sDataHolder& other);
        sDataHolder& operator=(const sDataHolder&) = delete;
        ~sDataHolder() override;

        DataStorage::VPaths::ptr_t paths; // path coordinates; bounds start at (0, 0) after Layout
        XFormUtils::TransformParams params;
        ShapeFill fill;
        ShapeStroke stroke;
        double originX = 0, originY = 0; // document position of the placement rectangle
        DataStorage::PixelPlane plane;
        // The document size of the last render: a move re-renders a
        // document-anchored gradient with it.
        QSize renderedDocumentSize;

        float StrokeOutset() const { return stroke.Outset(); }
        // The placement record: parameters over the paths' size at the
        // origin; the reset record when the paths have no area.
        XFormUtils::Transform Bounds(BlendPool& pool) const;
        // Moves the paths so that their bounds start at (0, 0), sets the
        // origin (through record when it has an area) and puts the layer at
        // the origin less the stroke outset.
        void Layout(Layer& layer, const XFormUtils::Transform& record, BlendPool& pool);
        // Renders fill and stroke into the plane.
        void Render(const QSize& documentSize, BlendPool& pool, DataStorage::RectList* changed);

        // What Render does with the plane: draws d (set up here, its path
        // the pool's cached one, all but the document size), clears it, or
        // leaves it as it is (a drawing less than a pixel wide or high).
        enum class Drawn { kDrawn, kCleared, kUntouched };
        Drawn SetUpDrawing(BlendPool& pool, ShapeDrawing& d) const;
    };
    using DataPtr = SharedPtr<sDataHolder>;

    ShapesLayer();
    ShapesLayer(const ShapesLayer& other);
    ~ShapesLayer() override;

    Scriptable* Clone() const override;
    BaseAutomationUI* CreateUI(const UIContext& context) const override;
    int LayerType() const override { return 5; }
    void ContentFlags(uint32_t& flags) const override { flags = 0x26; }
    XFormUtils::Transform Placement(BlendPool* pool) const override;
    // Moves layer and holder; a document-anchored gradient is rendered again.
    void Translate(double dx, double dy) override;
    // Places the paths through the record (targetSize: the document's size)
    // and renders; a record without area does nothing.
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

// A holder's drawing painted rectangle by rectangle of its plane, without
// the plane: the straight B, G, R, A pixels Render converts into the plane
// over that rectangle. For drawing shapes straight onto a canvas; only
// holders of no gradient fill paint this way (Paints). The holder must
// outlive the painter unchanged; painting is safe from several threads at
// once (each paints on its own scratch image).
class ShapePiecePainter
{
public:
    ShapePiecePainter(const ShapesLayer::sDataHolder& holder, BlendPool& pool);
    ~ShapePiecePainter();
    ShapePiecePainter(const ShapePiecePainter&) = delete;
    ShapePiecePainter& operator=(const ShapePiecePainter&) = delete;

    static bool Paints(const ShapesLayer::sDataHolder& holder);
    // Whether anything is drawn: false where Render would leave the plane
    // empty or clear.
    bool Draws() const { return bool(m_painter); }
    // The document position of plane pixel (0, 0) and the plane area the
    // drawing may touch (0, 0, w, h); meaningful when Draws.
    QPoint PlaneOrigin() const { return m_drawing.planeOrigin; }
    QSize Content() const { return m_drawing.content; }
    // Plane rectangle rect painted on the calling thread's straight
    // scratch image, rect's top left at (0, 0); null when nothing of the
    // drawing reaches rect (the plane is transparent there), and for a
    // rect of more than 2048 pixels a side (the scratch image's largest).
    const QImage* Paint(const Zorpa::Detail::RectT<int>& rect) const;
    // A drawing of one colour (OneColour): its alpha over rect, on the
    // calling thread's 8-bit alpha scratch image; null as Paint, and for a
    // drawing of more colours.
    const QImage* PaintAlpha(const Zorpa::Detail::RectT<int>& rect) const;
    // The same painted into image (straight ARGB32, at least as large as
    // rect), rect's top left at (0, 0); false, image left as it was, when
    // nothing reaches rect or image does not fit. A drawing of one colour
    // (OneColour) paints an 8-bit alpha image (Format_Alpha8) too: the
    // straight pixels' alpha, their colour that one wherever alpha is not
    // zero.
    bool PaintInto(const Zorpa::Detail::RectT<int>& rect, QImage& image) const;
    // A drawing of one colour whose outlines run along the rows and the
    // columns (as PaintInto paints them then): its alpha over rect, rect's
    // top left at (0, 0), into alpha, which stays empty when nothing of the
    // drawing reaches rect. False, for other drawings, alpha empty.
    bool ExactAlpha(const Zorpa::Detail::RectT<int>& rect, RectilinearAlpha& alpha) const;
    // Whether the drawing is of one solid colour, and that colour (an
    // opaque B, G, R, A pixel) as the straight pixels hold it.
    bool OneColour(uint32_t& colour) const;
    // How the drawing covers plane rectangle rect: -1 not at all (Paint
    // gives null), a class above 0 and below kCoverClasses when every pixel
    // of rect is alike (no outline passes near; rects of one class are
    // alike too, so one pixel painted stands for all), 0 otherwise.
    int Cover(const Zorpa::Detail::RectT<int>& rect) const;
    static constexpr int kCoverClasses = 256;
    // The pixel of cover class cls (above 0) as Paint gives it at the top
    // left of rect, a rectangle of that class: painted the first time a
    // class is asked for (the first few classes kept, from any thread).
    uint32_t ClassPixel(int cls, const Zorpa::Detail::RectT<int>& rect) const;
    // The columns [first, second) of plane rectangle rect outside which the
    // drawing leaves rect transparent (first == second: nothing reaches it).
    std::pair<int, int> ReachedColumns(const Zorpa::Detail::RectT<int>& rect) const;

private:
    // The cells of the plane (16 pixels a side) that the drawing reaches:
    // those its outlines pass near, and those they enclose. No map (a path
    // too long to map) reaches everywhere.
    void MapReach();
    bool Reaches(const Zorpa::Detail::RectT<int>& rect) const;

    ShapeDrawing m_drawing;
    QPainterPath m_path;
    std::vector<uint8_t> m_cells;
    int m_cellsX = 0, m_cellsY = 0;
    // The tile painter's plane, which painting the image alone never writes.
    DataStorage::PixelPlane m_unwritten;
    std::unique_ptr<Private::ShapeTilePainter> m_painter;
    // ClassPixel's: (class << 32) | pixel, 0 for none yet.
    mutable std::atomic<uint64_t> m_classPixels[4];
};

} // namespace Zorpa::Document
