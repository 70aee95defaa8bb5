// The items a fast viewport keeps in its ordered list besides what the GPU
// side draws itself: the proxy that puts a decoration into the item order,
// and the factories of the image and selection items.
#pragma once

#include "dataview/Geometry.h"
#include "dataview/gpu/DrawItem.h"
#include "datastorage/PixelPlane.h"

#include <QImage>

namespace Zorpa::GPU {

class FastViewport;
class Decoration;

// A decoration drawn at a place of the item order (between image layers).
// Its source is the decoration; offset (0, 0), opacity 1, visible when the
// decoration is drawable; the setters do nothing.
class DecorationProxyDI : public DrawItemWO
{
public:
    DecorationProxyDI(Decoration* decoration, int layer);
    // The decoration is gone: every call becomes a no-op.
    void Forget() { decoration_ = nullptr; }
    // The decoration as the QObject it was connected as (also while it is
    // being destroyed, when it is no longer a Decoration).
    QObject* SourceObject() const { return object_; }

    bool Prepare(ViewportContext* viewport, RectList& region, const IRect& bounds, bool tick,
                 int* repaintRequests) override;
    bool HasContentIn(const RectList& region) const override;
    void Paint(ViewportContext* viewport, const RectList& region) override;
    bool HasTextures() const override;
    void ReleaseTextures() override;
    Decoration* GetDecoration() const override { return decoration_; }
    ClipperItem* GetClipper() const override;

    DataStorage::DataPyramid* GetSource() const override { return nullptr; }
    DPointT GetOffset() const override { return DPointT(); }
    void SetOffset(const DPointT&) override {}
    int GetLayer() const override { return layer_; }
    void SetLayer(int layer) override { layer_ = layer; }
    float GetOpacity() const override { return 1.0f; }
    void SetOpacity(float) override {}
    bool IsVisible() const override;
    void SetVisible(bool) override {}
    int GetChannelMask() const override { return reserved_; }
    void SetChannelMask(int) override {}
    bool IsReady() const override { return true; }
    void SourceRecreated(int) override {}
    void SourceUpdated(int) override {}

private:
    Decoration* decoration_;
    QObject* object_;
    int layer_;
    int reserved_ = 0;
};

// The image item of a pyramid (layer 0 the base image) and the selection
// item (layer 8) of a viewport.
DrawItemWO* CreateImageItem(FastViewport* viewport, DataStorage::DataPyramid* pyramid, const DPoint& offset, int layer,
                            float opacity);
DrawItemWO* CreateSelectionItem(FastViewport* viewport, DataStorage::DataPyramid* pyramid, const DPoint& offset);
// Bounds of a selection item's outline in image pixels (empty when none).
DRect SelectionItemBounds(DrawItemWO* item);

// An RGBA plane (8-bit, ids 2, 3, 4 and 13) holding a 32-bit ARGB image.
DataStorage::PixelPlane CaptionPlaneFromImage(const QImage& image);

} // namespace Zorpa::GPU
