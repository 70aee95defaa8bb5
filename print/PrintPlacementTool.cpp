// The print placement tool: decorations, placement and dragging.
//
// Every item is one copy of the image (page mode) or one poster sheet. Its
// image decoration draws in image pixels under the transform
//   scale (s px / ix, s py / iy), then a translation in preview pixels, then
// the viewport's image-to-view mapping; shape 1 is the background behind the
// image (poster mode), shape 2 the image (or its part on the sheet), shapes 3
// to 6 the frame strips. Its page decoration draws in viewport pixels: shape
// 1 the page label, shape 2 the cutting marks.
#include "print/PrintPlacementTool.h"

#include "datastorage/PlaneTransfer.h"
#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"

#include <QCursor>

#include <algorithm>
#include <cmath>

namespace Zorpa::DataView {

namespace {

// Mask that picks the edge bits out of a hit code. ResizeRect uses it to drop the operation stored
// in the low four bits.
constexpr int kEdges = PrintPlacementTool::EdgeLeft | PrintPlacementTool::EdgeRight | PrintPlacementTool::EdgeTop |
                       PrintPlacementTool::EdgeBottom;

// Scales about the origin. This is how rectangles pass between inches and preview pixels here:
// multiply by previewResolution_.x to go one way, by its inverse to go back.
DRect Scaled(const DRect& r, double k) { return DRect(r.x1 * k, r.y1 * k, r.x2 * k, r.y2 * k); }

// Rounds each corner toward zero, so 10.9 becomes 10 and -0.9 becomes 0.
IRect Truncated(const DRect& r) { return IRect(int(r.x1), int(r.y1), int(r.x2), int(r.y2)); }

// Expects at least one edge bit, as both callers in HitTest ensure. With none set it would fall
// through to the vertical cursor.
QCursor EdgeCursor(int edges)
{
    const bool h = edges & (PrintPlacementTool::EdgeLeft | PrintPlacementTool::EdgeRight);
    const bool v = edges & (PrintPlacementTool::EdgeTop | PrintPlacementTool::EdgeBottom);
    if (h && v) {
        // Left-top and right-bottom share one diagonal, the other two corners share the opposite
        // one.
        const bool main = ((edges & PrintPlacementTool::EdgeLeft) && (edges & PrintPlacementTool::EdgeTop)) ||
                          ((edges & PrintPlacementTool::EdgeRight) && (edges & PrintPlacementTool::EdgeBottom));
        return QCursor(main ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
    }
    return QCursor(h ? Qt::SizeHorCursor : Qt::SizeVerCursor);
}

// Edge bits of point within 3 pixels of r (0 when outside the band).
int EdgesOf(const IRect& r, const IPoint& p, bool* inside)
{
    *inside = r.x1 - 3 <= p.x && p.x < r.x2 + 3 && r.y1 - 3 <= p.y && p.y < r.y2 + 3;
    // A point inside the band but away from every edge also yields 0, so callers need the inside
    // flag to tell the interior from a miss.
    if (!*inside)
        return 0;
    int e = 0;
    // Left is tested before right and top before bottom, so a tiny rectangle never reports two
    // opposite edges. With x1 = 100 and x2 = 104, a point at 102 counts as left.
    if (std::abs(p.x - r.x1) <= 3)
        e |= PrintPlacementTool::EdgeLeft;
    else if (std::abs(p.x - r.x2) <= 3)
        e |= PrintPlacementTool::EdgeRight;
    if (std::abs(p.y - r.y1) <= 3)
        e |= PrintPlacementTool::EdgeTop;
    else if (std::abs(p.y - r.y2) <= 3)
        e |= PrintPlacementTool::EdgeBottom;
    return e;
}

// An 8-bit B, G, R, A plane of an ARGB32 image.
DataStorage::PixelPlane PlaneOfImage(const QImage& image)
{
    // ARGB32 packs each pixel in a 32-bit word, which lies in memory as B, G, R, A on a
    // little-endian machine. The conversion makes the bytes match Bgra8 whatever format came in.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    DataStorage::PixelPlane plane(DataStorage::PixelFormat::Bgra8(), argb.size());
    // The row stride comes from the image, since QImage may pad its rows.
    DataStorage::setPlaneData(plane, plane.Bounds(), argb.constBits(), unsigned(argb.bytesPerLine()),
                              DataStorage::PixelFormat::Bgra8());
    return plane;
}

} // namespace

PrintPlacementTool::PrintPlacementTool()
{
    // The eight handles are built once around the origin; UpdatePlacement later just translates
    // them. Areas name their last pixel, so -2.5 to 1.5 is a five pixel white square centred on
    // the point, inside a seven pixel black outline.
    for (GPU::Decoration& h : handles_) {
        h.Reset(2, 1.0f, true, 4);
        h.SetColor(Qt::white);
        h.AddArea(-2.5, -2.5, 1.5, 1.5, true, true, 0);
        h.SetColor(Qt::black);
        h.AddArea(-3.5, -3.5, 2.5, 2.5, false, true, 0);
        h.EndBuild();
    }
}

PrintPlacementTool::~PrintPlacementTool()
{
    if (window_)
        Detach();
    // Needed even without a window, because SetNavigator stores a navigator viewport while the
    // tool is unattached. After Detach it finds no viewport left and merely clears the clippers
    // again.
    DisconnectNavigatorItems();
}

// The items refer to printImage_ by address, so they follow the new pyramid. Their source
// rectangles are renewed by the next placement done with reload.
void PrintPlacementTool::SetImage(const DataStorage::DataPyramid& pyramid) { printImage_.Assign(pyramid); }

// Null while no window is attached. Methods that draw or react to input test this first.
GPU::FastViewport* PrintPlacementTool::Viewport() const { return window_ ? window_->GetPrimaryViewport() : nullptr; }

// Number of decorations the current mode needs, at least 1: a poster of 3 columns and 2 rows needs
// 6, page mode needs ArrNum, and any other mode needs one.
int PrintPlacementTool::NeededItems() const
{
    if (params_.PrintMode == 1)
        return std::max(1, params_.PosterCols * params_.PosterRows);
    if (params_.PrintMode != 0)
        return 1;
    return std::max(1, params_.ArrNum);
}

// Counts connected items, not built ones: items_ and navItems_ never shrink, so their size can
// exceed what is shown.
int PrintPlacementTool::NavigatorItems() const
{
    int n = 0;
    for (const auto& item : navItems_)
        n += item->image.IsConnected() ? 1 : 0;
    return n;
}

int PrintPlacementTool::ConnectedItems() const
{
    int n = 0;
    for (const auto& item : items_)
        n += item->image.IsConnected() ? 1 : 0;
    return n;
}

void PrintPlacementTool::SetParams(const tPrintParams& params, bool update, bool rebuild)
{
    // Must be read before params_ is overwritten, or the change of mode would go unnoticed.
    const bool modeChanged = params.PrintMode != params_.PrintMode;
    // Stored even without a viewport, so that a later Attach places the items with these values.
    params_ = params;
    if (!Viewport())
        return;
    if (rebuild)
        EnsureItems();
    // The corners of the page become snap targets, converted from printer dots to preview pixels.
    // At 300 DPI and a preview of 100 per inch, k is 1/3 and a right edge at 2400 lands at 800.
    if (params_.PrintMode == 0 && CanSnap() && params_.DPI > 0) {
        const double k = previewResolution_.x / params_.DPI;
        const DRect p(params_.PGR_x1 * k, params_.PGR_y1 * k, params_.PGR_x2 * k, params_.PGR_y2 * k);
        SetSnapPointList({DPoint(p.x1, p.y1), DPoint(p.x2, p.y1), DPoint(p.x2, p.y2), DPoint(p.x1, p.y2)});
    }
    // In a poster the part of the image on each sheet depends on the geometry, so it is reloaded
    // at every update. In page mode each copy shows the whole image, so a reload is needed just
    // when the mode changes.
    if (update)
        UpdatePlacement(true, params_.PrintMode == 1 || modeChanged);
}

void PrintPlacementTool::SetMoveMode(int mode)
{
    // Edits a copy because SetParams compares the incoming values with params_.
    tPrintParams p = params_;
    p.MoveMode = tPrintParams::moveMode(mode);
    // Must come before SetParams: hiding the handles empties the snap list, and SetParams then
    // fills it with the page corners again. In the other order, fit mode would lose them.
    ShowHandles(p.PrintMode == 0 && mode != tPrintParams::kFit);
    SetParams(p, true, true);
}

void PrintPlacementTool::SetPrintMode(int mode)
{
    // An unchanged mode returns early, which spares a full rebuild and reload.
    if (uint32_t(mode) == params_.PrintMode)
        return;
    tPrintParams p = params_;
    p.PrintMode = uint32_t(mode);
    ShowHandles(mode == 0 && p.MoveMode != tPrintParams::kFit);
    SetParams(p, true, true);
}

void PrintPlacementTool::Attach(ImageWindow* window)
{
    AbstractTool::Attach(window);
    // EnsureItems connects decorations only when attached_ is set, so the flag has to be raised
    // first. The connect calls below skip whatever is already connected.
    attached_ = true;
    if (Viewport()) {
        navViewport_ = GetNavigatorViewport();
        EnsureItems();
        ConnectItems();
        ConnectNavigatorItems();
    }
    UpdatePlacement(true, true);
    ShowHandles(params_.PrintMode == 0 && params_.MoveMode != tPrintParams::kFit);
}

void PrintPlacementTool::Detach()
{
    // All disconnecting is done before the base class detaches, while Viewport() can still return
    // the viewport that holds the decorations.
    ShowHandles(false);
    DisconnectItems();
    DisconnectNavigatorItems();
    attached_ = false;
    AbstractTool::Detach();
}

void PrintPlacementTool::SetNavigator(Navigator* navigator)
{
    // The viewport is compared as well as the navigator, because Detach clears navViewport_ and
    // the same navigator may then need to be taken up again.
    if (navigator == navigator_ && navViewport_ == GetNavigatorViewport())
        return;
    // Has to run while navViewport_ still names the old viewport; afterwards the items could no
    // longer be removed from it.
    DisconnectNavigatorItems();
    AbstractTool::SetNavigator(navigator);
    navViewport_ = GetNavigatorViewport();
    // An unattached tool just remembers the viewport, and Attach connects the items later.
    if (attached_) {
        ConnectNavigatorItems();
        UpdatePlacement(true, true);
    }
}

void PrintPlacementTool::ClearNavigator()
{
    DisconnectNavigatorItems();
    AbstractTool::ClearNavigator();
}

void PrintPlacementTool::ShowHandles(bool shown)
{
    GPU::FastViewport* vp = Viewport();
    // Without a viewport the handles count as hidden even if they were asked for.
    handlesShown_ = shown && vp;
    for (GPU::Decoration& h : handles_) {
        if (handlesShown_ && !vp->IsConnected(&h))
            vp->ConnectDecoration(&h);
        else if (!handlesShown_ && h.IsConnected() && vp)
            vp->DisconnectDecoration(&h);
    }
    // Depends on the request, not on handlesShown_, so asking for handles without a viewport
    // leaves the snap points alone.
    if (!shown)
        SetSnapPointList({});
}

// Builds missing items but never removes any. Surplus ones stay built and are disconnected by
// ConnectItems, ready for a larger count later.
void PrintPlacementTool::EnsureItems()
{
    // A copy's picture: the background area behind it, the picture itself
    // (the tool's own, shared by every viewport that draws it) and the four
    // strips of the print frame around it.
    auto buildPicture = [this](GPU::Decoration& d) {
        d.Reset(2, 1.0f, true, 1);
        // An empty rectangle that reserves the shape id; SetupImageDecoration gives it its real
        // size. The frame strips below are reserved the same way.
        d.AddArea(0, 0, -1, -1, true, false, 1);
        const QSize size = printImage_.Size();
        d.AddImageRef(&printImage_, IRect(0, 0, size.width(), size.height()), DPoint(), true, 2);
        for (int id = 3; id <= 6; ++id)
            d.AddArea(0, 0, -1, -1, true, false, id);
        d.EndBuild();
    };
    const int n = NeededItems();
    while (int(items_.size()) < n) {
        // Items are allocated one by one because viewports and decorations hold pointers to their
        // members, which must not move when the vector grows.
        auto item = std::make_unique<Item>();
        buildPicture(item->image);
        GPU::Decoration& page = item->page;
        page.Reset(2, 1.0f, true, 1);
        // The label image and the lines start empty and are filled in by BuildDecorations for
        // poster sheets.
        page.AddImage(DataStorage::PixelPlane(), IRect(), DPoint(), false, 1);
        page.AddLines(nullptr, 0, false, 2);
        page.EndBuild();
        items_.push_back(std::move(item));
    }
    while (navItems_.size() < items_.size()) {
        auto item = std::make_unique<NavigatorItem>();
        buildPicture(item->image);
        navItems_.push_back(std::move(item));
    }
    if (attached_) {
        ConnectItems();
        ConnectNavigatorItems();
    }
}

void PrintPlacementTool::ConnectItems()
{
    GPU::FastViewport* vp = Viewport();
    if (!vp)
        return;
    // Brings the connections in line with the needed count: the first n items are connected, the
    // rest taken off. Calling it again changes nothing.
    const int n = NeededItems();
    for (int i = 0; i < int(items_.size()); ++i) {
        Item& item = *items_[size_t(i)];
        if (i < n) {
            if (!vp->IsConnected(&item.image))
                vp->ConnectDecoration(&item.image);
            if (!vp->IsConnected(&item.page))
                vp->ConnectDecoration(&item.page);
        } else {
            if (vp->IsConnected(&item.page))
                vp->DisconnectDecoration(&item.page);
            if (vp->IsConnected(&item.image))
                vp->DisconnectDecoration(&item.image);
        }
        // Copies on a page share one clip area, while each poster sheet is cut to its own
        // rectangle. The choice follows the mode, so it is renewed at every call.
        item.image.SetClipper(params_.PrintMode != 0 ? &item.clipper : &setClipper_);
    }
}

void PrintPlacementTool::ConnectNavigatorItems()
{
    GPU::FastViewport* vp = navViewport_;
    if (!vp)
        return;
    const int n = NeededItems();
    for (int i = 0; i < int(navItems_.size()); ++i) {
        NavigatorItem& item = *navItems_[size_t(i)];
        if (i < n && !vp->IsConnected(&item.image))
            vp->ConnectDecoration(&item.image);
        else if (i >= n && vp->IsConnected(&item.image))
            vp->DisconnectDecoration(&item.image);
        // The navigator has clippers of its own because clip rectangles are in view pixels, which
        // differ between the two viewports.
        item.image.SetClipper(params_.PrintMode != 0 ? &item.clipper : &navSetClipper_);
    }
}

void PrintPlacementTool::DisconnectNavigatorItems()
{
    GPU::FastViewport* vp = navViewport_;
    for (auto& item : navItems_) {
        item->image.SetClipper(nullptr);
        if (vp && vp->IsConnected(&item->image))
            vp->DisconnectDecoration(&item->image);
    }
    // Forgetting the viewport makes a repeated call harmless and lets SetNavigator pass its early
    // return for the same navigator.
    navViewport_ = nullptr;
}

void PrintPlacementTool::DisconnectItems()
{
    GPU::FastViewport* vp = Viewport();
    for (auto& item : items_) {
        // The clipper is released even if the viewport is already gone.
        item->image.SetClipper(nullptr);
        if (vp && vp->IsConnected(&item->page))
            vp->DisconnectDecoration(&item->page);
        if (vp && vp->IsConnected(&item->image))
            vp->DisconnectDecoration(&item->image);
    }
}

void PrintPlacementTool::UpdatePlacement(bool primary, bool reload)
{
    GPU::FastViewport* vp = Viewport();
    const tPrintParams& p = params_;
    // An empty page or paper, or a DPI of zero, gives no usable geometry, and DPI is a divisor
    // below. The old placement then stays on screen.
    if (!vp || p.PageRect().IsEmpty() || p.PaperRect().IsEmpty() || p.DPI <= 0)
        return;
    const double s = p.EffectiveScale();
    // Sizes and positions from here on are in inches; they turn into preview pixels when
    // multiplied by previewResolution_.
    const DPoint imageSize(s * p.ImageWidth, s * p.ImageHeight);
    const DPoint block = p.BlockSize(imageSize);
    const DRect pageArea(double(p.PGR_x1) / p.DPI, double(p.PGR_y1) / p.DPI, double(p.PGR_x2) / p.DPI,
                         double(p.PGR_y2) / p.DPI);
    const DPoint position = p.BlockPosition(pageArea, block);
    if (!primary)
        return;
    BuildDecorations(position, imageSize, s, reload);
    if (p.PrintMode != 0)
        return;
    // Covers the whole block of copies, not a single one. HitTest and the drag code read it, so it
    // has to match what was just drawn.
    imageRect_ = DRect(position.x, position.y, position.x + block.x, position.y + block.y);
    const DRect v = vp->ImageRectToView(Scaled(imageRect_, previewResolution_.x));
    const double mx = (v.x1 + v.x2) / 2, my = (v.y1 + v.y2) / 2;
    const DPoint points[8] = {DPoint(v.x1, v.y1), DPoint(mx, v.y1),   DPoint(v.x2, v.y1), DPoint(v.x1, my),
                              DPoint(v.x2, my),   DPoint(v.x1, v.y2), DPoint(mx, v.y2),   DPoint(v.x2, v.y2)};
    // The handles are placed in view pixels, so they keep their size at any zoom.
    for (int i = 0; i < 8; ++i)
        handles_[i].SetTransform(DAffineTransform::Translation(points[i].x, points[i].y));
}

void PrintPlacementTool::SetupImageDecoration(GPU::Decoration& d, double units, int w, int h)
{
    const tPrintParams& p = params_;
    d.BeginUpdate();
    // The frame is given in inches but drawn in image pixels, so that the item's transform scales
    // it back to its true width. With ix = 300, s = 2 and a frame of 0.1, units is 150 and fw is
    // 15; at px = 100 the transform shrinks that by 2/3 to 10 preview pixels, which is 0.1 inch
    // again.
    const double fw = units * p.FrameSize;
    const QColor bg = p.BgrColor.ToQColor();
    const bool background = bg != QColor(Qt::white) && p.PrintMode == 1;
    if (background) {
        d.SetShapeColor(1, bg);
        d.SetAreaRect(1, 0, 0, w - 1, h - 1, true);
    }
    d.SetShapeVisible(1, background);
    const bool frame = p.HasFrame && fw > 0;
    if (frame) {
        DRect strips[4];
        // The frame is the enlarged rectangle minus the image, cut into at most four strips.
        // Strips beyond n are hidden.
        const int n = DRect(-fw, -fw, w + fw, h + fw).Subtract(DRect(0, 0, w, h), strips);
        const QColor fc = p.FrameColor.ToQColor();
        for (int i = 0; i < 4; ++i) {
            d.SetShapeColor(3 + i, fc);
            if (i < n)
                d.SetAreaRect(3 + i, strips[i].x1, strips[i].y1, strips[i].x2 - 1, strips[i].y2 - 1, true);
            d.SetShapeVisible(3 + i, i < n);
        }
    } else {
        for (int id = 3; id <= 6; ++id)
            d.SetShapeVisible(id, false);
    }
    d.EndUpdate();
}

void PrintPlacementTool::BuildDecorations(const DPoint& position, const DPoint& imageSize, double s, bool reload)
{
    GPU::FastViewport* vp = Viewport();
    const tPrintParams& p = params_;
    const double frame = p.Frame();
    const double px = previewResolution_.x, py = previewResolution_.y;
    const double ix = imageResolution_.x, iy = imageResolution_.y;
    const QSize level0 = printImage_.Size();
    const IRect whole(0, 0, level0.width(), level0.height());
    // The navigator draws the same copies at its own scale while it shows
    // the sheet.
    GPU::FastViewport* nav = navViewport_.data();
    // Stays 0 without a navigator, so the test k < navCount below also guards every use of nav.
    const int navCount = nav ? std::min(NeededItems(), int(navItems_.size())) : 0;
    auto placeIn = [&](GPU::FastViewport* v, GPU::Decoration& d, double tx, double ty) {
        // Order matters: image pixels are scaled to preview pixels, moved to their place there,
        // and then mapped to the view.
        DAffineTransform t = DAffineTransform::Scaling(s * px / ix, s * py / iy);
        t.Append(DAffineTransform::Translation(tx, ty));
        t.Append(v->GetTransform());
        d.SetTransform(t);
        // Smoothing is on while an image pixel covers less than two view pixels across; above that
        // the pixels appear as they are.
        d.SetSmooth(s * px / ix * v->GetImageScale().x < 2);
        // The lower bound keeps a scale of zero from dividing by zero.
        SetupImageDecoration(d, ix / std::max(s, 1e-12), level0.width(), level0.height());
    };
    auto place = [&](int k, Item& item, double tx, double ty) {
        placeIn(vp, item.image, tx, ty);
        if (k < navCount)
            placeIn(nav, navItems_[size_t(k)]->image, tx, ty);
    };
    auto setRef = [&](int k, Item& item, const IRect& pixels, bool visible) {
        for (GPU::Decoration* d : {&item.image, k < navCount ? &navItems_[size_t(k)]->image : nullptr}) {
            if (!d)
                continue;
            d->BeginUpdate();
            d->SetImageRef(2, &printImage_, pixels, DPoint());
            d->SetShapeVisible(2, visible);
            d->EndUpdate();
        }
    };
    auto clipTo = [](GPU::ClipperItem& c, const DRect& r) {
        c.Reset(true);
        // The rectangle names its last pixel, hence the minus 1.
        c.AddRect(r.x1, r.y1, r.x2 - 1, r.y2 - 1);
        c.Update();
    };

    // The clip area of the whole set: the page, or the canvas of sheets.
    const DRect clip = p.PrintMode == 1 ? DRect(0, 0, p.PrintAreaSize(true).x * px, p.PrintAreaSize(true).y * py)
                                        : DRect(p.PGR_x1 * px / p.DPI, p.PGR_y1 * py / p.DPI, p.PGR_x2 * px / p.DPI,
                                                p.PGR_y2 * py / p.DPI);
    clipTo(setClipper_, vp->ImageRectToView(clip));
    if (nav)
        clipTo(navSetClipper_, nav->ImageRectToView(clip));

    // SetParams can raise the needed count without rebuilding, so the loop is also held to the
    // items that exist.
    const int n = std::min(NeededItems(), int(items_.size()));
    if (p.PrintMode == 0) {
        const int cols = std::max(1, p.ArrHor);
        for (int i = 0; i < n; ++i) {
            Item& item = *items_[size_t(i)];
            // Copies fill row by row: with 3 columns, copy 5 sits in column 2 of row 1.
            const int col = i % cols, row = i / cols;
            if (reload)
                setRef(i, item, whole, true);
            // Neighbours are one image, one gap and two frame widths apart, and the picture starts
            // one frame width inside the block. With an image 4 wide, a gap of 0.5 and a frame of
            // 0.1, the pitch is 4.7.
            place(i, item, (col * (imageSize.x + p.ArrSpace + 2 * frame) + position.x + frame) * px,
                  (row * (imageSize.y + p.ArrSpace + 2 * frame) + position.y + frame) * py);
            // The item may have served as a poster sheet before, so its label and cutting marks
            // are hidden.
            item.page.BeginUpdate();
            item.page.SetShapeVisible(1, false);
            item.page.SetShapeVisible(2, false);
            item.page.EndUpdate();
        }
        return;
    }

    const DPoint paper(double(p.PPR_x2 - p.PPR_x1) / p.DPI, double(p.PPR_y2 - p.PPR_y1) / p.DPI);
    const DPoint page = p.PageStep(false), step = p.PageStep(true);
    // On the canvas the sheets lie one paper width apart, but the picture advances by just one
    // step per sheet. Each sheet therefore draws the whole picture moved by the difference: paper
    // 8 and step 7 shift column 2 by 2 inches.
    const DPoint shift(paper.x - step.x, paper.y - step.y);
    const DPoint zoom = vp->GetImageScale();
    // Length of a cutting mark, 0.03 inch in view pixels: 6 at px = 100 and a zoom of 2.
    const DPoint mark(px * zoom.x * 0.03, py * zoom.y * 0.03);
    for (int k = 0; k < n; ++k) {
        Item& item = *items_[size_t(k)];
        const int c = k % std::max(1, p.PosterCols), r = k / std::max(1, p.PosterCols);
        const tPrintParams::PosterPage g = p.PosterPageGeometry(c, r, page, step, imageSize, position, false);
        // The part is found by dividing by s, so a zero scale skips it.
        if (reload && s > 0) {
            // Other columns show one step; the last has no neighbour to continue it and shows the
            // full page width. Rows work the same way.
            const double w = c == p.PosterCols - 1 ? page.x : step.x;
            const double h = r == p.PosterRows - 1 ? page.y : step.y;
            // Left edge of the sheet's content measured from the left edge of the picture, in
            // inches. With a step of 7, a position of 0.5, a page edge at 0.25 and no frame,
            // column 1 starts at 6.75.
            const double x0 = c * step.x - (frame + position.x - double(p.PGR_x1) / p.DPI);
            const double y0 = r * step.y - (frame + position.y - double(p.PGR_y1) / p.DPI);
            DRect part = DRect(x0, y0, x0 + w, y0 + h).Intersected(DRect(0, 0, imageSize.x, imageSize.y));
            const double kx = ix / s, ky = iy / s;
            // The added 1 keeps a pixel that the sheet covers only partly; the intersection then
            // trims any overshoot at the image border.
            IRect pixels(int(part.x1 * kx), int(part.y1 * ky), int(part.x2 * kx) + 1, int(part.y2 * ky) + 1);
            pixels = pixels.Intersected(whole);
            // The test of part is needed too, since the added 1 can turn an empty part into a one
            // pixel rectangle. Sheets the picture does not reach hide it.
            setRef(k, item, pixels.IsEmpty() ? IRect(0, 0, 0, 0) : pixels, !pixels.IsEmpty() && !part.IsEmpty());
        }
        const DRect sheet(g.page.x1 * px, g.page.y1 * py, g.page.x2 * px, g.page.y2 * py);
        // The transform places the whole picture, so this clip is what confines it to its sheet.
        clipTo(item.clipper, vp->ImageRectToView(sheet));
        item.image.SetClipper(&item.clipper);
        if (k < navCount) {
            NavigatorItem& n = *navItems_[size_t(k)];
            clipTo(n.clipper, nav->ImageRectToView(sheet));
            n.image.SetClipper(&n.clipper);
        }
        place(k, item, (c * shift.x + position.x + frame) * px, (r * shift.y + position.y + frame) * py);

        const DRect framed =
            vp->ImageRectToView(DRect(g.frame.x1 * px, g.frame.y1 * py, g.frame.x2 * px, g.frame.y2 * py));
        const DRect cut = vp->ImageRectToView(DRect(g.cut.x1 * px, g.cut.y1 * py, g.cut.x2 * px, g.cut.y2 * py));
        item.page.BeginUpdate();
        if (p.IsCutLines) {
            std::vector<DPoint> lines;
            CutMarks::Build(lines, framed, cut, mark);
            item.page.SetLinesPoints(2, lines.data(), int(lines.size()));
            item.page.SetShapeOpacity(2, 0.5f);
        }
        item.page.SetShapeVisible(2, p.IsCutLines);
        bool label = false;
        if (p.IsPageNum) {
            // Column first, then row, both counted from 1: the second sheet of the top row reads
            // (2; 1).
            const QString text = QStringLiteral(" (%1; %2)").arg(c + 1).arg(r + 1);
            // The label aims at a height of 0.2 inch in view pixels, and is then limited to the
            // free strip between frame and cut line.
            const double R = zoom.x * py * 0.2;
            const int below = RoundHalfAwayClamped(std::min(R, cut.y2 - framed.y2 - 1));
            const int above = RoundHalfAwayClamped(std::min(R, framed.y1 - cut.y1 - 1));
            const int size = std::max(below, above);
            // The label goes to the side with more room, and below on a tie. If R is 20 with 11
            // free pixels below and 30 above, it is placed above at size 20.
            const DPoint at = below < above ? DPoint(framed.x1 - 1, framed.y1 - (size + mark.y))
                                            : DPoint(framed.x1 + 1, framed.y2 + 1);
            QImage image;
            if (RenderPageLabel(image, size, text, DRect(0, 0, vp->GetViewportWidth(), vp->GetViewportHeight()), at)) {
                item.page.SetImage(1, PlaneOfImage(image), IRect(0, 0, image.width(), image.height()),
                                   DPoint(-at.x, -at.y));
                label = true;
            }
        }
        // Also hides an old label when numbering is off or no label could be rendered.
        item.page.SetShapeVisible(1, label);
        item.page.EndUpdate();
    }
}

// Besides returning the code it sets the cursor and stores the hit rectangle in dragRect_. It is
// not called while the button is down, so dragRect_ keeps the state from the press for the whole
// drag.
int PrintPlacementTool::HitTest(const IPoint& point)
{
    GPU::FastViewport* vp = Viewport();
    if (!vp)
        return 0;
    if (params_.PrintMode != 0) {
        vp->SetCursor(QCursor(Qt::ArrowCursor));
        return 0;
    }
    const double px = previewResolution_.x;
    bool inside = false;
    // The image is tested before the page, so it wins where their edges overlap. In fit mode it
    // cannot be dragged at all.
    if (params_.MoveMode != tPrintParams::kFit) {
        const IRect r = Truncated(vp->ImageRectToView(Scaled(imageRect_, px)));
        const int edges = EdgesOf(r, point, &inside);
        if (inside) {
            dragRect_ = Scaled(imageRect_, px);
            vp->SetCursor(edges ? EdgeCursor(edges) : QCursor(Qt::SizeAllCursor));
            // Operation and edges share one number: the operation is read back with & 15, the
            // edges with their own bits.
            return edges ? edges + HitResizeImage : HitMove;
        }
    }
    if (params_.DPI > 0) {
        const double k = px / params_.DPI;
        const DRect page(params_.PGR_x1 * k, params_.PGR_y1 * k, params_.PGR_x2 * k, params_.PGR_y2 * k);
        const int edges = EdgesOf(Truncated(vp->ImageRectToView(page)), point, &inside);
        // Unlike the image, the page reacts only at its edges; its interior counts as no hit.
        if (inside && edges) {
            dragRect_ = page;
            vp->SetCursor(EdgeCursor(edges));
            return edges + HitResizePage;
        }
    }
    vp->SetCursor(QCursor(Qt::ArrowCursor));
    return 0;
}

int PrintPlacementTool::GetSnapMask() const
{
    // The mask follows the last hit code. A move gives 15 + 64 = 79, an image resize by the left
    // edge 15 + 64 + 512 = 591, and a page resize by a corner just 15.
    int mask = 15;
    const int op = hitCode_ & 15;
    if (op == HitNone || op == HitMove || op == HitResizeImage)
        mask |= 64;
    if (op == HitResizeImage || op == HitResizePage) {
        if (!(hitCode_ & (EdgeLeft | EdgeRight)))
            mask |= 256;
        if (!(hitCode_ & (EdgeTop | EdgeBottom)))
            mask |= 512;
    }
    return mask;
}

void PrintPlacementTool::OnMousePress(ToolEvent& e)
{
    GPU::FastViewport* vp = Viewport();
    if (!vp || e.button != Qt::LeftButton)
        return;
    mousePressed_ = true;
    // Kept in preview pixels for the whole drag, so each step is measured from the press and
    // rounding errors do not add up.
    pressPoint_ = vp->ViewToImage(DPoint(e.pos.x, e.pos.y));
    // Must precede ApplyDrag, which relies on the dragRect_ set here.
    hitCode_ = HitTest(e.pos);
    lastPoint_ = e.pos;
    ResetSnap();
    if (hitCode_)
        ApplyDrag(e.pos, e.modifiers);
    e.handled = true;
}

void PrintPlacementTool::OnMouseMove(ToolEvent& e)
{
    if (!Viewport())
        return;
    // Hovering just refreshes the cursor and leaves the event unhandled.
    if (!mousePressed_) {
        HitTest(e.pos);
        return;
    }
    // Remembered so that KeyChanged can repeat the drag without a new mouse position.
    lastPoint_ = e.pos;
    if (hitCode_)
        ApplyDrag(e.pos, e.modifiers);
    UpdatePlacement(true, false);
    e.handled = true;
}

void PrintPlacementTool::OnMouseRelease(ToolEvent& e)
{
    if (!Viewport() || e.button != Qt::LeftButton)
        return;
    // This flag alone ends the drag; hitCode_ keeps its value until the next press.
    mousePressed_ = false;
    HideSnapMarks();
}

// Repeats the drag at the last point, so pressing or releasing Alt switches snapping at once
// without a mouse move.
void PrintPlacementTool::KeyChanged(Qt::KeyboardModifiers modifiers)
{
    if (!Viewport() || !mousePressed_)
        return;
    if (hitCode_)
        ApplyDrag(lastPoint_, modifiers);
    UpdatePlacement(true, false);
}

void PrintPlacementTool::OnKeyPress(ToolEvent& e) { KeyChanged(e.modifiers); }

void PrintPlacementTool::OnKeyRelease(ToolEvent& e) { KeyChanged(e.modifiers); }

void PrintPlacementTool::ApplyDrag(const IPoint& point, Qt::KeyboardModifiers modifiers)
{
    GPU::FastViewport* vp = Viewport();
    if (!vp)
        return;
    const DPoint p = vp->ViewToImage(DPoint(point.x, point.y));
    const bool snapping = !(modifiers & Qt::AltModifier) && CanSnap();
    const double px = previewResolution_.x;
    const int op = hitCode_ & 15;
    if (op == HitMove) {
        // The full offset since the press is applied to the untouched dragRect_, so repeated calls
        // do not accumulate.
        DPoint d(p.x - pressPoint_.x, p.y - pressPoint_.y);
        if (snapping) {
            const DPoint o = SnapRect(dragRect_.Translated(d.x, d.y));
            d = DPoint(d.x + o.x, d.y + o.y);
        }
        imageRect_ = Scaled(dragRect_.Translated(d.x, d.y), 1.0 / px);
        params_.Offset_x = imageRect_.x1;
        params_.Offset_y = imageRect_.y1;
    } else if (op == HitResizeImage) {
        imageRect_ = Scaled(ResizeRect(p, true, snapping), 1.0 / px);
        const int cols = params_.PrintMode == 0 ? std::max(1, params_.ArrHor) : 1;
        // Takes the gaps and frames off the block width to get the scale of one copy. Width 10, 2
        // columns, a gap of 0.5, a frame of 0.1 and an image 4 wide give (9.5 / 2 - 0.2) / 4 =
        // 1.1375.
        params_.Scale =
            ((imageRect_.Width() - (cols - 1) * params_.ArrSpace) / cols - 2 * params_.Frame()) / params_.ImageWidth;
        params_.Offset_x = imageRect_.x1;
        params_.Offset_y = imageRect_.y1;
        emit ScaleChanged(params_.Scale);
    } else if (op == HitResizePage) {
        const DRect r = ResizeRect(p, false, snapping);
        const double k = params_.DPI / px;
        const IRect page =
            IRect(int(r.x1 * k), int(r.y1 * k), int(r.x2 * k), int(r.y2 * k)).Intersected(params_.PaperRect());
        // params_ is left as it is: the new page, in printer dots and cut to the paper, takes
        // effect when it comes back through SetParams. No UserMove follows, since the image offset
        // did not change.
        emit PageChanged(page);
        return;
    } else {
        return;
    }
    emit UserMove(DPoint(params_.Offset_x, params_.Offset_y));
}

// Limits a drag offset d so that each copy, without its frame, keeps at least 10 preview pixels.
// The new block size is W + fx * d.x by H + fy * d.y; in proportional mode one axis is computed
// from the other.
DPoint PrintPlacementTool::ConstrainResize(const DRect& R, DPoint d, double fx, double fy, bool proportional,
                                           bool heightDrives) const
{
    const tPrintParams& p = params_;
    const double px = previewResolution_.x;
    const double fw2 = p.HasFrame ? 2 * p.FrameSize * px : 0.0;
    const int cols = p.PrintMode == 0 ? std::max(1, p.ArrHor) : 1, rows = p.PrintMode == 0 ? std::max(1, p.ArrVer) : 1;
    const double gx = (cols - 1) * p.ArrSpace * px, gy = (rows - 1) * p.ArrSpace * px;
    const double W = R.Width(), H = R.Height();
    if (!proportional) {
        // Solves for the offset that leaves exactly the minimum. In the same way for x: W = 200, 2
        // columns, gx = 10, fw2 = 4 and fx = -1 cap d.x at 162, which leaves 38 = 2 * (4 + 10) +
        // 10.
        if (fy != 0 && (fy * d.y + H - gy) / rows - fw2 < 10)
            d.y = (rows * (fw2 + 10) + gy - H) / fy;
        if (fx != 0 && (fx * d.x + W - gx) / cols - fw2 < 10)
            d.x = (cols * (fw2 + 10) + gx - W) / fx;
        return d;
    }
    const double a = p.ImageHeight > 0 ? p.ImageWidth / p.ImageHeight : 1.0;
    if (heightDrives) {
        // Height of one copy. The ratio holds for the picture alone, as frames and gaps do not
        // scale, so the other axis is rebuilt from this value and not from the block.
        double v = (fy * d.y + H - gy) / rows - fw2;
        if (v < 10) {
            d.y = (rows * (fw2 + 10) + gy - H) / fy;
            v = 10;
        }
        d.x = ((v * a + fw2) * cols + gx - W) / fx;
    } else {
        // Here v is again the height, derived from the width, so the minimum applies to the height
        // in both branches. With a = 1.5 the narrowest copy is 15 wide.
        double v = ((fx * d.x + W - gx) / cols - fw2) / a;
        if (v < 10) {
            d.x = ((a * 10 + fw2) * cols + gx - W) / fx;
            v = 10;
        }
        d.y = ((fw2 + v) * rows + gy - H) / fy;
    }
    return d;
}

DRect PrintPlacementTool::ResizeRect(const DPoint& point, bool proportional, bool snapping)
{
    const DRect R = dragRect_;
    DPoint d(point.x - pressPoint_.x, point.y - pressPoint_.y);
    const int edges = hitCode_ & kEdges;
    // fx and fy tell how the width and height grow with the offset, hx and hy how far the top left
    // corner moves. For the left edge an offset of (10, 4) moves x1 by 10 and leaves x2, while y1
    // goes down 2 and y2 up 2.
    struct Row
    {
        int edges;
        bool zeroX, zeroY;
        double fx, fy, hx, hy;
        bool height; // the driving axis of a proportional resize
    };
    static const Row rows[] = {
        {EdgeLeft, false, true, -1, -1, 1, 0.5, false},
        {EdgeRight, false, true, 1, 1, 0, -0.5, false},
        {EdgeTop, true, false, -1, -1, 0.5, 1, true},
        {EdgeBottom, true, false, 1, 1, -0.5, 0, true},
        {EdgeTop | EdgeLeft, false, false, -1, -1, 1, 1, true},
        {EdgeTop | EdgeRight, false, false, 1, -1, 0, 1, true},
        {EdgeBottom | EdgeLeft, false, false, -1, 1, 1, 0, true},
        {EdgeBottom | EdgeRight, false, false, 1, 1, 0, 0, true},
    };
    const Row* row = nullptr;
    for (const Row& r : rows)
        if (r.edges == edges)
            row = &r;
    // Needs an exact match, so an edge combination not in the table leaves the rectangle
    // unchanged.
    if (!row)
        return R;
    // Pointer movement along the dragged edge is ignored. A proportional resize computes this
    // component anew in ConstrainResize.
    if (row->zeroX)
        d.x = 0;
    if (row->zeroY)
        d.y = 0;
    // The factors keep the opposite edge (or corner) in place and, in a
    // proportional edge drag, the rectangle centred across the dragged edge.
    const double fx = row->fx, fy = row->fy, hx = row->hx, hy = row->hy;
    auto apply = [&](const DPoint& dd) {
        double X2 = R.x2 + fx * dd.x, Y2 = R.y2 + fy * dd.y;
        // Moves the far side by the smallest possible amount so that the rectangle never has zero
        // width or height.
        if (X2 == R.x1)
            X2 = std::nextafter(X2, HUGE_VAL);
        if (Y2 == R.y1)
            Y2 = std::nextafter(Y2, HUGE_VAL);
        return DRect(R.x1 + hx * dd.x, R.y1 + hy * dd.y, X2 + hx * dd.x, Y2 + hy * dd.y);
    };
    bool height = row->height;
    // Constrained before snapping, so that the snap is tried on a rectangle the drag can really
    // reach.
    d = ConstrainResize(R, d, fx, fy, proportional, height);
    if (snapping) {
        const DRect c = apply(d);
        DPoint o;
        // An edge offers both of its end points to the snapping, a corner only itself.
        switch (edges) {
        case EdgeLeft: o = SnapPointList({DPoint(c.x1, c.y1), DPoint(c.x1, c.y2)}); break;
        case EdgeRight: o = SnapPointList({DPoint(c.x2, c.y1), DPoint(c.x2, c.y2)}); break;
        case EdgeTop: o = SnapPointList({DPoint(c.x1, c.y1), DPoint(c.x2, c.y1)}); break;
        case EdgeBottom: o = SnapPointList({DPoint(c.x1, c.y2), DPoint(c.x2, c.y2)}); break;
        case EdgeTop | EdgeLeft: o = SnapPoint(DPoint(c.x1, c.y1)); break;
        case EdgeTop | EdgeRight: o = SnapPoint(DPoint(c.x2, c.y1)); break;
        case EdgeBottom | EdgeLeft: o = SnapPoint(DPoint(c.x1, c.y2)); break;
        default: o = SnapPoint(DPoint(c.x2, c.y2)); break;
        }
        d = DPoint(d.x + o.x, d.y + o.y);
        // A proportional resize can hold a snap on just one axis. The axis that snapped drives; if
        // both did, the larger correction wins, and height on a tie. Without a snap the choice
        // from the table stays.
        if (proportional) {
            const bool sx = o.x != 0, sy = o.y != 0;
            if (sy && !sx)
                height = true;
            else if (sx && !sy)
                height = false;
            else if (sx && sy)
                height = std::fabs(o.x) >= std::fabs(o.y);
        }
        // The snap correction may break the ratio or the minimum size, so both are enforced again.
        d = ConstrainResize(R, d, fx, fy, proportional, height);
    }
    return apply(d);
}

} // namespace Zorpa::DataView
