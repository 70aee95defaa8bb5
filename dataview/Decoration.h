// Decorations: overlays that a fast viewport draws over the image (tool
// frames and handles, the preview rectangle, guide lines, mask outlines,
// small images). A decoration owns a list of shapes, a transform from its
// own coordinates to viewport pixels, and the settings that shapes added
// later take over.
//
// Protocol: build once (Reset, Add..., EndBuild) while not connected; connect
// to viewports; later change in update batches (BeginUpdate, Set...,
// EndUpdate) or with the single operations SetTransform, SetVisible and
// SetClipper, which emit Repaint themselves. The viewport asks, through the
// draw-item interface, which screen area the decoration covers and draws it.
//
// Flags: 1 connected, 2 building, 4 update batch open, 8 visible,
// 0x10 drawable (visible with at least one visible shape), 0x20 view bounds
// stale, 0x40 shape geometry stale.
#pragma once

#include "dataview/gpu/DrawItem.h"
#include "dataview/Geometry.h"
#include "datastorage/PixelPlane.h"
#include "document/VPath.h"

#include <QColor>
#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

namespace Zorpa::DataStorage {
class DataPyramid;
}

namespace Zorpa::GPU {

class Decoration;
class ClipperItem;
class cTextureGrid;
class cSelectionOutline;

class cDecoShape
{
public:
    enum Type { kDots = 1, kLine = 2, kLines = 3, kArea = 5, kPie = 6, kPath = 7, kImage = 8 };

    cDecoShape(Decoration* owner, int id, bool visible);
    virtual ~cDecoShape() = default;
    virtual int GetType() const = 0;
    virtual DRect GetBounds() const = 0;
    virtual void HitTest(const DPoint& p, int mode, std::vector<int>& ids) const = 0;
    virtual void BuildGeometry(const IRect& view) = 0;
    virtual void Draw(ViewportContext* viewport, const RectList& region) = 0;
    virtual bool OnMonitorProfileChanged() { return false; }
    virtual bool HasTextures() const { return false; }
    virtual void ReleaseGPU() {}

    Decoration* owner;
    int id;
    bool visible;
    int drawMode;
    float opacity;
    QColor color;
    int stipple;
    double lineWidth;

    // Colour handed to the device in modes 2 and 7: alpha times opacity.
    QColor EffectiveColor() const;
    // Vertices built by BuildGeometry (whole-number floats, viewport pixels).
    const std::vector<float>& Vertices() const { return vertices_; }
    int VertexCount() const { return int(vertices_.size() / 2); }

protected:
    void pushVertex(double x, double y);
    void pushRounded(const DPoint& p);
    std::vector<float> vertices_;
};

class cShapeDots : public cDecoShape
{
public:
    cShapeDots(Decoration* o, const DPoint* pts, int count, bool visible, int id);
    int GetType() const override { return kDots; }
    DRect GetBounds() const override;
    void HitTest(const DPoint& p, int mode, std::vector<int>& ids) const override;
    void BuildGeometry(const IRect& view) override;
    void Draw(ViewportContext* viewport, const RectList& region) override;
    std::vector<DPoint> points;
};

class cShapeLine : public cDecoShape
{
public:
    cShapeLine(Decoration* o, const DPoint& a, const DPoint& b, bool visible, int id);
    int GetType() const override { return kLine; }
    DRect GetBounds() const override;
    void HitTest(const DPoint& p, int mode, std::vector<int>& ids) const override;
    void BuildGeometry(const IRect& view) override;
    void Draw(ViewportContext* viewport, const RectList& region) override;
    DPoint a, b;
};

class cShapeLines : public cDecoShape
{
public:
    cShapeLines(Decoration* o, const DPoint* pts, int count, bool visible, int id);
    int GetType() const override { return kLines; }
    DRect GetBounds() const override;
    void HitTest(const DPoint& p, int mode, std::vector<int>& ids) const override;
    void BuildGeometry(const IRect& view) override;
    void Draw(ViewportContext* viewport, const RectList& region) override;
    std::vector<DPoint> points;
};

class cShapeArea : public cDecoShape
{
public:
    cShapeArea(Decoration* o, const DRect& rect, bool filled, bool visible, int id);
    int GetType() const override { return kArea; }
    DRect GetBounds() const override { return visible ? rect : DRect(); }
    void HitTest(const DPoint& p, int mode, std::vector<int>& ids) const override;
    void BuildGeometry(const IRect& view) override;
    void Draw(ViewportContext* viewport, const RectList& region) override;
    bool filled;
    DRect rect; // (x0, y0, x1 + 1, y1 + 1) of the inclusive corners
};

class cShapePie : public cDecoShape
{
public:
    cShapePie(Decoration* o, const DPoint& centre, double radius, double ratio, double start, double end, int filled,
              bool visible, int id);
    int GetType() const override { return kPie; }
    DRect GetBounds() const override;
    void HitTest(const DPoint& p, int mode, std::vector<int>& ids) const override;
    void BuildGeometry(const IRect& view) override;
    void Draw(ViewportContext* viewport, const RectList& region) override;
    int filled;
    DPoint centre;
    double radius, ratio, start, end;
    IPoint centreVertex;
};

class cShapePath : public cDecoShape
{
public:
    cShapePath(Decoration* o, const DataStorage::VPaths::ptr_t& paths, bool visible, int id);
    int GetType() const override { return kPath; }
    DRect GetBounds() const override;
    void HitTest(const DPoint& p, int mode, std::vector<int>& ids) const override;
    void BuildGeometry(const IRect& view) override;
    void Draw(ViewportContext* viewport, const RectList& region) override;
    void AddPolyline(const std::vector<DPoint>& pts, const IRect& view);
    DataStorage::VPaths::ptr_t paths;
    std::vector<std::vector<float>> polylines;
};

// An image shown over the view: a copy held in the shape, or a pyramid the
// caller owns (which must outlive the shape). Drawing goes through the
// device's image routine on the viewport's frame.
class cShapeImage : public cDecoShape
{
public:
    cShapeImage(Decoration* o, bool visible, int id);
    ~cShapeImage() override;
    int GetType() const override { return kImage; }
    DRect GetBounds() const override;
    void HitTest(const DPoint& p, int mode, std::vector<int>& ids) const override;
    void BuildGeometry(const IRect&) override {}
    void Draw(ViewportContext* viewport, const RectList& region) override;
    bool OnMonitorProfileChanged() override;
    bool HasTextures() const override;
    void ReleaseGPU() override;
    // Fits the texture grid to the part of the image inside the viewport
    // rectangle v and uploads what is stale; true while work remains. In
    // mode 8 it places the mask's outline instead and adds the screen areas
    // the outline left to dirty.
    bool UpdateTextures(ViewportContext* viewport, const IRect& v, RectList* dirty = nullptr);
    void SetFromPlane(const DataStorage::PixelPlane& plane, const IRect& rect, const DPoint& origin);
    void SetFromPyramid(DataStorage::DataPyramid* pyramid, const IRect& rect, const DPoint& origin, bool copy);
    // The pyramid shown: the caller's, else the own copy.
    DataStorage::DataPyramid* Pyramid() const;
    // Mode 8: the outline of the mask (threshold 127), traced when the
    // content is set.
    const cSelectionOutline& Outline() const { return *outline_; }
    DRect imageRect;
    DPoint origin;
    int generation = 0;

private:
    std::unique_ptr<DataStorage::DataPyramid> own_;
    DataStorage::DataPyramid* ref_ = nullptr;
    std::unique_ptr<cTextureGrid> grid_;
    std::unique_ptr<cSelectionOutline> outline_;
    bool busy_ = false;
};

class Decoration : public QObject, public DrawItemGPU
{
    Q_OBJECT
public:
    enum Flag {
        kConnected = 1,
        kBuilding = 2,
        kBatch = 4,
        kVisible = 8,
        kDrawable = 0x10,
        kViewStale = 0x20,
        kGeometryStale = 0x40,
    };

    explicit Decoration(QObject* parent = nullptr);
    ~Decoration() override;
    Decoration(const Decoration&) = delete;
    Decoration& operator=(const Decoration&) = delete;

    // --- building and batches
    void Reset(int drawMode = 2, float opacity = 1.0f, bool visible = true, int layer = 0);
    void EndBuild();
    void BeginUpdate();
    void EndUpdate();
    void SetDrawMode(int mode) { drawMode_ = mode; }
    void SetColor(const QColor& c) { color_ = c; }
    void SetStipple(int stipple) { stipple_ = stipple; }
    void SetOpacity(float opacity) { opacity_ = opacity; }
    void SetLineWidth(double width) { lineWidth_ = width; }
    void SetSmooth(bool smooth) { smooth_ = smooth; }
    bool IsSmooth() const { return smooth_; }

    // --- adding shapes (inclusive corners for areas)
    void AddArea(double x0, double y0, double x1, double y1, bool filled, bool visible = true, int id = 0);
    void AddDots(const DPoint* points, int count, bool visible = true, int id = 0);
    void AddLine(double x0, double y0, double x1, double y1, bool visible = true, int id = 0);
    void AddLines(const DPoint* points, int count, bool visible = true, int id = 0);
    void AddPath(const DataStorage::VPaths::ptr_t& paths, bool visible = true, int id = 0);
    void AddPie(const DPoint& centre, double radius, double ratio, double startAngle, double endAngle, int filled,
                bool visible = true, int id = 0);
    void AddImage(const DataStorage::PixelPlane& plane, const IRect& rect, const DPoint& origin, bool visible = true,
                  int id = 0);
    void AddImageCopy(DataStorage::DataPyramid* pyramid, const IRect& rect, const DPoint& origin, bool visible = true,
                      int id = 0);
    void AddImageRef(DataStorage::DataPyramid* pyramid, const IRect& rect, const DPoint& origin, bool visible = true,
                     int id = 0);

    // --- changing shapes by id (id 0 or no match: nothing)
    void SetAreaRect(int id, double x0, double y0, double x1, double y1, bool filled);
    void SetLine(int id, double x0, double y0, double x1, double y1);
    void SetLinesPoints(int id, const DPoint* points, int count);
    void SetPath(int id, const DataStorage::VPaths::ptr_t& paths);
    void SetPie(int id, const DPoint& centre, double radius, double ratio, double startAngle, double endAngle,
                int filled);
    void SetImage(int id, const DataStorage::PixelPlane& plane, const IRect& rect, const DPoint& origin);
    void SetImageRef(int id, DataStorage::DataPyramid* pyramid, const IRect& rect, const DPoint& origin);
    void SetShapeVisible(int id, bool visible);
    void SetShapeColor(int id, const QColor& color);
    void SetShapeStipple(int id, int stipple);
    void SetShapeOpacity(int id, float opacity);
    cDecoShape* FindShape(int type, int id) const;
    DataStorage::DataPyramid* GetImagePyramid(int id) const;

    // --- placement and visibility
    void SetVisible(bool visible);
    bool IsVisible() const { return flags_ & kVisible; }
    bool IsDrawable() const { return flags_ & kDrawable; }
    bool IsConnected() const { return flags_ & kConnected; }
    void SetConnected(bool connected);
    void SetClipper(ClipperItem* clipper);
    bool OnMonitorProfileChanged();
    std::vector<int> HitTest(const DPoint& viewPoint, int mode);

    int Flags() const { return flags_; }
    int GetLayer() const { return layer_; }
    DRect GetBounds() const { return bounds_; }
    DRect GetViewBounds();
    IRect LastDrawn() const { return lastDrawn_; }
    const DAffineTransform& GetTransform() const { return transform_; }
    int ShapeCount() const { return int(shapes_.size()); }
    cDecoShape* Shape(int i) const { return shapes_[size_t(i)].get(); }
    void UpdateBounds();

    // --- draw-item interface
    bool Prepare(ViewportContext* viewport, RectList& region, const IRect& bounds, bool tick,
                 int* repaintRequests) override;
    bool HasContentIn(const RectList& region) const override;
    void Paint(ViewportContext* viewport, const RectList& region) override;
    bool HasTextures() const override;
    void ReleaseTextures() override;
    Decoration* GetDecoration() const override { return const_cast<Decoration*>(this); }
    ClipperItem* GetClipper() const override { return clipper_; }

signals:
    void Repaint(bool full);

public slots:
    void SetTransform(const Zorpa::DAffineTransform& transform);
    void ClipperItemUpdated();
    void ClipperDestroyed(QObject* object);

private:
    template <class S, class... A>
    S* add(A&&... args);
    template <class S>
    S* find(int type, int id) const;
    void recomputeDrawable();
    void refreshViewBounds();
    void emitRepaintIfIdle(bool full);

    int flags_ = kVisible | kViewStale | kGeometryStale;
    int layer_ = 0;
    DRect bounds_;
    DRect viewBounds_;
    DAffineTransform transform_;
    std::vector<std::unique_ptr<cDecoShape>> shapes_;
    int drawMode_ = 2;
    float opacity_ = 1.0f;
    QColor color_{Qt::black};
    int stipple_ = 0x1FFFF;
    double lineWidth_ = 1.0;
    bool smooth_ = false;
    IRect lastDrawn_;
    ClipperItem* clipper_ = nullptr;

    friend class cDecoShape;
};

} // namespace Zorpa::GPU
