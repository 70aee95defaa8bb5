// The view tool of the print panel: over the blank sheet that the image
// window shows while the panel is open it draws what will be printed (the
// copies of the image on the page with their frames, or one piece of the
// image per poster sheet, clipped to its sheet, with cutting marks and page
// numbers) and lets the user drag the image block, resize it (which changes
// the scale) and move the page margins.
//
// The tool works on its own copy of the print parameters and reports every
// change by a signal; the panel stores the values and hands the record back
// (SetParams). Three coordinate spaces: paper inches; preview pixels
// (inches x the preview resolution, the pixel space of the window's base
// image, the sheet); viewport pixels (the viewport's image-to-view mapping).
// Handles, hit tests, drags and the resize limits use the x preview
// resolution on both axes; the image transforms use x and y.
//
// Interaction exists in page mode only; outside fit mode the image block can
// be grabbed, the page edges always. Hit codes: low four bits the operation
// (1 move, 2 resize the image block, 3 resize the page), edge bits 16 left,
// 32 right, 64 top, 128 bottom.
#pragma once

#include "datastorage/DataPyramid.h"
#include "dataview/AbstractTool.h"
#include "dataview/ClipperItem.h"
#include "dataview/Decoration.h"
#include "print/PrintParams.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

namespace Zorpa::DataView {

class PrintPlacementTool : public QObject, public AbstractTool
{
    Q_OBJECT
public:
    enum Operation { HitNone = 0, HitMove = 1, HitResizeImage = 2, HitResizePage = 3 };
    enum Edge { EdgeLeft = 16, EdgeRight = 32, EdgeTop = 64, EdgeBottom = 128 };

    PrintPlacementTool();
    ~PrintPlacementTool() override;

    void SetImage(const DataStorage::DataPyramid& pyramid);
    void SetImageResolution(double x, double y) { imageResolution_ = DPoint(x, y); }
    void SetPreviewResolution(double x, double y) { previewResolution_ = DPoint(x, y); }
    // Copies the record; rebuild makes the decoration sets fit the number of
    // copies or sheets; update redraws the placement.
    void SetParams(const tPrintParams& params, bool update, bool rebuild);
    void SetMoveMode(int mode);
    void SetPrintMode(int mode);

    const tPrintParams& Params() const { return params_; }
    // The image block on the paper in inches (page mode).
    DRect ImageRect() const { return imageRect_; }
    bool HandlesShown() const { return handlesShown_; }
    int HitCode() const { return hitCode_; }
    // Decorations, for tests: the items of the primary viewport and the handles.
    struct Item
    {
        GPU::Decoration image;
        GPU::ClipperItem clipper;
        GPU::Decoration page;
    };
    int ItemCount() const { return int(items_.size()); }
    int ConnectedItems() const;
    // The copies (or sheets) drawn in the navigator's viewport while one is
    // linked: the image decorations again, in that viewport's mapping.
    int NavigatorItems() const;
    const Item& ItemAt(int i) const { return *items_[size_t(i)]; }
    const GPU::Decoration& Handle(int i) const { return handles_[i]; }
    // The hit code of a viewport point (and the cursor it sets).
    int HitTest(const IPoint& point);

    // AbstractTool
    int GetSnapMask() const override;
    void Attach(ImageWindow* window) override;
    void Detach() override;
    void SetNavigator(Navigator* navigator) override;
    void ClearNavigator() override;
    void UpdateCursor(CursorState) override {}
    void OnImageZoomed(double) override { UpdatePlacement(true, false); }
    void OnViewportMoved(const DPoint&) override { UpdatePlacement(true, false); }
    void OnViewportSized(const ISize&) override { UpdatePlacement(true, false); }
    void OnNavigatorSized(const ISize&) override { UpdatePlacement(true, false); }
    void OnMousePress(ToolEvent& e) override;
    void OnMouseRelease(ToolEvent& e) override;
    void OnMouseMove(ToolEvent& e) override;
    void OnKeyPress(ToolEvent& e) override;
    void OnKeyRelease(ToolEvent& e) override;

    // Redraws what the record says; reload re-points the images.
    void UpdatePlacement(bool primary, bool reload);

signals:
    void UserMove(const Zorpa::DPoint& offset);
    void ScaleChanged(double scale);
    void PageChanged(const Zorpa::IRect& pageRect);

private:
    void ShowHandles(bool shown);
    void EnsureItems();
    void ConnectItems();
    void DisconnectItems();
    void ConnectNavigatorItems();
    void DisconnectNavigatorItems();
    void BuildDecorations(const DPoint& position, const DPoint& imageSize, double scale, bool reload);
    void SetupImageDecoration(GPU::Decoration& d, double units, int w, int h);
    void ApplyDrag(const IPoint& point, Qt::KeyboardModifiers modifiers);
    DRect ResizeRect(const DPoint& p, bool proportional, bool snapping);
    DPoint ConstrainResize(const DRect& r, DPoint d, double fx, double fy, bool proportional, bool heightDrives) const;
    void KeyChanged(Qt::KeyboardModifiers modifiers);
    int NeededItems() const;
    GPU::FastViewport* Viewport() const;

    tPrintParams params_;
    DRect imageRect_;
    bool mousePressed_ = false;
    DPoint pressPoint_;
    IPoint lastPoint_;
    DRect dragRect_;
    int hitCode_ = 0;
    DataStorage::DataPyramid printImage_;
    DPoint imageResolution_{72, 72};
    DPoint previewResolution_{72, 72};
    GPU::Decoration handles_[8];
    std::vector<std::unique_ptr<Item>> items_;
    GPU::ClipperItem setClipper_;
    // The navigator's copies: the image decoration and sheet clipper of each
    // item, and the clip of the whole set, in the navigator's viewport.
    struct NavigatorItem
    {
        GPU::Decoration image;
        GPU::ClipperItem clipper;
    };
    std::vector<std::unique_ptr<NavigatorItem>> navItems_;
    GPU::ClipperItem navSetClipper_;
    QPointer<GPU::FastViewport> navViewport_;
    bool handlesShown_ = false;
    bool attached_ = false;
};

} // namespace Zorpa::DataView
