// Clip items: a list of clip shapes (rectangles) under a transform that limits
// where a decoration draws. When the viewport draws a decoration that holds a
// clipper, the clipper first fills its shapes into the device's clip mask and
// the decoration's pixels then appear only inside them.
//
// Flags: 1 aligned mode (the clipper's region is its projected box widened to
// 8-pixel cells, and the mask is begun with reference 1.0), 2 bounds stale,
// 4 projected bounds stale, 8 shapes need projecting, 0x400 the viewport's
// own partial-draw mask. The projections are refreshed lazily.
#pragma once

#include "dataview/Geometry.h"
#include "datastorage/RectList.h"

#include <QObject>

#include <memory>
#include <vector>

namespace Zorpa::GPU {

class FastViewport;
class ClipperItem;

class cClipShape
{
public:
    virtual ~cClipShape() = default;
    virtual bool IsPolygon() const { return false; }
    virtual DRect GetRect() const = 0;
    virtual void Project() = 0;
    virtual void Draw(FastViewport* viewport) = 0;
};

class cClipShapeArea : public cClipShape
{
public:
    cClipShapeArea(ClipperItem* owner, const DRect& rect) : owner_(owner), rect_(rect) {}
    DRect GetRect() const override { return rect_; }
    void Project() override;
    void Draw(FastViewport* viewport) override;
    // The four projected corners and the first again (valid after Project).
    const IPoint* Points() const { return points_; }

private:
    ClipperItem* owner_;
    DRect rect_;
    IPoint points_[5];
};

class ClipperItem : public QObject
{
    Q_OBJECT
public:
    enum Flag {
        kAligned = 1,
        kBoundsStale = 2,
        kProjectedStale = 4,
        kProjectShapes = 8,
        kPartialMask = 0x400,
    };

    ClipperItem();
    ~ClipperItem() override;

    void Reset(bool aligned);
    // Inclusive corners: the rectangle (x0, y0, x1 + 1, y1 + 1).
    void AddRect(double x0, double y0, double x1, double y1);
    // Bounds = union of the non-empty shape rectangles; emits Invalidate().
    void Update();

    int Flags() const { return flags_; }
    DRect GetBounds() const { return bounds_; }
    DRect GetProjectedBounds();
    const DAffineTransform& GetTransform() const { return transform_; }
    void SetTransform(const DAffineTransform& t);
    int ShapeCount() const { return int(shapes_.size()); }
    cClipShape* Shape(int i) const { return shapes_[size_t(i)].get(); }

    // Widens box to hold the clipper's region (fallback when not aligned).
    virtual void ExtendRegion(IRect& box, const IRect& fallback);
    // Fills the clip shapes into the current clip mask.
    virtual void DrawShapes(FastViewport* viewport, const DataStorage::RectList& rects);

signals:
    void Invalidate();

protected:
    int flags_ = kProjectedStale | kProjectShapes;
    DRect bounds_;
    DRect projectedBounds_;
    DAffineTransform transform_;
    std::vector<std::unique_ptr<cClipShape>> shapes_;
};

} // namespace Zorpa::GPU
