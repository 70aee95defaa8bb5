// A workspace bound to a real image window (raster backend, offscreen): the
// window shows the composite and repaints what an edit changed, takes the
// document's guides and snapping rectangles, draws the path overlay where the
// path lies, shows the selection overlay over the image, follows zoom with
// the overlay, lets go of everything when the binding goes, and opens the
// blend panel of the working layer, which commits or reverts one step.
#include "dataview/Decoration.h"
#include "dataview/FastViewport.h"
#include "dataview/Guides.h"
#include "dataview/ImageWindow.h"
#include "dataview/MultiViewport.h"
#include "dataview/WorkSpaceWindow.h"
#include "dataview/gpu/GPUWidget.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "document/DocumentPaths.h"
#include "document/LayerGroup.h"
#include "document/MetaData.h"
#include "document/SceneGraph.h"
#include "document/Selection.h"
#include "document/WorkSpace.h"
#include "gui/BlendPanel.h"
#include "gui/Param.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

using namespace Zorpa;
using namespace Zorpa::DataView;
using namespace Zorpa::Document;

namespace {

constexpr int kW = 120, kH = 90;
constexpr int kMultiply = 11; // the blend-mode table's id

struct RasterOnly
{
    RasterOnly()
    {
        static const GPU::Backend raster = GPU::Backend::Raster;
        GPU::GPUWidget::SetBackendOverride(&raster);
    }
    ~RasterOnly() { GPU::GPUWidget::SetBackendOverride(nullptr); }
};

// An opaque plane of one colour (B, G, R as stored), w x h.
DataStorage::PixelPlane Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b)
{
    // Writes four bytes per pixel in the order r, g, b, 255, with rows of w * 4 bytes and no
    // padding. A 40 x 30 plane takes 4800 bytes in rows of 160.
    DataStorage::PixelPlane p(DataStorage::kMaskRGB, -1, QSize(w, h));
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = 255;
    }
    DataStorage::setPlaneData(p, p.Bounds(), px.data(), unsigned(w * 4),
                              DataStorage::PixelFormat::FromMask(DataStorage::kMaskRGB, -1));
    return p;
}

// The layer gets its own copy of the plane, so a caller may pass a temporary. The id is what the
// tests later use to find the layer, so it has to be unique in the document.
Layer::ptr_t Raster(uint32_t id, const DataStorage::PixelPlane& plane, int x, int y)
{
    RasterLayer::ptr_t l(new RasterLayer);
    l->SetId(id);
    l->SetData(RasterLayer::PlaneHolder(new DataStorage::PixelPlane(plane)));
    l->SetPosition(x, y);
    LayerCombiner::ptr_t c(new LayerCombiner);
    l->SetCombiner(c);
    l->CachedBounds(); // as a loaded layer has them
    return Layer::ptr_t(l.get());
}

// A red canvas with a blue 40 x 30 layer (id 2) at (50, 40): the working
// layer.
DocumentData::ptr_t MakeDocument()
{
    DocumentData::ptr_t doc(new DocumentData);
    doc->SetSize(QSize(kW, kH));
    doc->SetColorFormat(DataStorage::kMaskRGB);
    doc->SetChannelType(-1);
    doc->SetMetaData(MetaData::ptr_t(new MetaData));
    auto& root = static_cast<LayerGroup&>(*doc->RootForWrite());
    // Children are stacked from the bottom up: the red layer goes in first and the blue one covers
    // it from (50, 40) to (90, 70).
    root.ChildrenForWrite().push_back(Raster(1, Solid(kW, kH, 220, 30, 20), 0, 0));
    root.ChildrenForWrite().push_back(Raster(2, Solid(40, 30, 20, 40, 230), 50, 40));
    ActiveLayers a;
    a.Select(2);
    doc->SetActiveLayers(a);
    return doc;
}

// Holds a window bound to a workspace, settled and ready for pixel checks. The constructor loads
// the document before it binds, so the binding finds a composite to show, and the settling at the
// end means a test starts from a drawn picture.
struct Fixture
{
    Fixture()
    {
        window.resize(420, 340);
        window.show();
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
        ws.SetDocuments({{MakeDocument(), QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
        binding = std::make_unique<WorkSpaceWindow>(&window, &ws);
        Settle();
    }
    ~Fixture()
    {
        // The binding goes first, while the window and the workspace it connects both still exist.
        binding.reset();
        window.SetImage(nullptr);
    }
    GPU::FastViewport* Viewport() const { return window.GetPrimaryViewport(); }
    // Validation done, every viewport frame drawn; the last frame.
    QImage Settle()
    {
        ws.SceneGraph()->WaitForJob();
        GPU::GPUWidget* gpu = window.GetGPUWidget();
        // Leaves early only when the scene graph reports state 4 and the viewport has neither
        // repaint requests nor a full repaint pending. Events come first in a round because a
        // finished job may still have to be reported to the window. After 400 rounds the frame is
        // returned as it is, for the caller's pixel checks to judge.
        for (int i = 0; i < 400; ++i) {
            QCoreApplication::processEvents();
            ws.SceneGraph()->WaitForJob();
            gpu->UpdateGPU();
            GPU::FastViewport* v = Viewport();
            if (ws.SceneGraph()->State() == 4 && v->RepaintRequests() == 0 && !v->FullRepaintPending())
                break;
        }
        gpu->UpdateGPU();
        return gpu->GrabFrame();
    }
    // The frame's pixel over image point (x, y), in the GPU widget.
    QRgb At(const QImage& frame, double x, double y) const
    {
        const GPU::FastViewport* v = Viewport();
        const DPoint p = v->ImageToView(DPoint(x, y));
        const IRect r = v->GetViewportRect();
        return frame.pixel(int(p.x) + r.x1, int(p.y) + r.y1);
    }

    // The order of the members matters: the backend override has to stand before the window
    // creates its GPU widget, and it is lifted last. The binding comes after the window and the
    // workspace it refers to.
    RasterOnly raster;
    ImageWindow window;
    WorkSpace ws{int(QThread::NormalPriority), false};
    std::unique_ptr<WorkSpaceWindow> binding;
};

// Compares channel by channel and ignores alpha; the tolerance absorbs rounding in compositing and
// scaling.
bool Near(QRgb a, QRgb b, int tol = 2)
{
    return std::abs(qRed(a) - qRed(b)) <= tol && std::abs(qGreen(a) - qGreen(b)) <= tol &&
           std::abs(qBlue(a) - qBlue(b)) <= tol;
}

TEST(WorkSpaceWindow, ShowsTheCompositeAndRepaintsAnEdit)
{
    Fixture f;
    EXPECT_EQ(f.ws.View(), f.binding.get());
    ASSERT_EQ(f.window.GetImage(), &f.ws.SceneGraph()->Output());
    EXPECT_EQ(f.window.GetImageSize(), ISize(kW, kH));
    EXPECT_TRUE(f.ws.SceneGraph()->ViewportAttached());
    // At zoom 2 the canvas is 240 x 180, which still fits in the 420 x 340 window, so all the
    // sampled points are visible.
    f.window.SetImageZoom(2.0);
    QImage frame = f.Settle();
    const QRgb red = qRgb(220, 30, 20), blue = qRgb(20, 40, 230);
    EXPECT_TRUE(Near(f.At(frame, 10.5, 10.5), red));
    EXPECT_TRUE(Near(f.At(frame, 70.5, 55.5), blue));

    // Move the blue layer by (-40, -30): the window shows it at the new place.
    f.ws.Commit(QStringLiteral("Move"), QString(), 5);
    WorkSpace::DocumentHolder& doc = f.ws.DocumentForWrite();
    f.ws.LayerForWrite(doc, 2, 0)->SetPosition(10, 10);
    f.ws.UpdateLayer(2, DataStorage::kMaskRGB, false);
    f.ws.ApplyPending();
    frame = f.Settle();
    // Blue now covers (10, 10) to (50, 40). The second point lay inside its old area, so red there
    // shows that the place it left was repainted too.
    EXPECT_TRUE(Near(f.At(frame, 15.5, 15.5), blue));
    EXPECT_TRUE(Near(f.At(frame, 85.5, 65.5), red));
}

TEST(WorkSpaceWindow, GuidesAndSnappingRectanglesReachTheWindow)
{
    Fixture f;
    f.ws.Commit(QStringLiteral("Guides"), QString(), 5);
    // The fields are x, y and angle: one guide at y = 33.25 with angle 0, and one at x = 71.5 with
    // angle 90.
    f.ws.StoreGuides({Document::GuideLine{0, 33.25, 0}, Document::GuideLine{71.5, 0, 90}});
    f.ws.ApplyPending();
    ASSERT_TRUE(f.window.GetGuideSet());
    // Moving through the history reloads the window's guides.
    ASSERT_TRUE(f.ws.Undo());
    EXPECT_TRUE(f.window.GetGuideSet()->GetGuides().isEmpty());
    ASSERT_TRUE(f.ws.Redo());
    const GuideList& guides = f.window.GetGuideSet()->GetGuides();
    ASSERT_EQ(guides.size(), 2);
    EXPECT_DOUBLE_EQ(guides[0].y, 33.25);
    EXPECT_DOUBLE_EQ(guides[1].x, 71.5);
    EXPECT_FLOAT_EQ(guides[1].angle, 90.0f);
    // The smaller layer is a snap target; the full-canvas one is not.
    f.ws.UpdateLayersBounds(ActiveLayers());
    const QVector<GuideRect>& rects = f.window.GetGuideSet()->SnapRects();
    ASSERT_EQ(rects.size(), 1);
    // The rectangle is given by its corners: 50 + 40 = 90 and 40 + 30 = 70.
    EXPECT_EQ(rects[0].x1, 50);
    EXPECT_EQ(rects[0].y1, 40);
    EXPECT_EQ(rects[0].x2, 90);
    EXPECT_EQ(rects[0].y2, 70);
}

TEST(WorkSpaceWindow, PathOverlayIsDrawnWhereThePathLiesAndFollowsZoom)
{
    Fixture f;
    DataStorage::VPath::ptr_t p(new DataStorage::VPath);
    // An open path with three anchors. Its first segment is horizontal from (20, 20) to (100, 20),
    // and the pixel check below samples the middle of it.
    p->MoveTo(20, 20);
    p->LineTo(100, 20);
    p->LineTo(100, 70);
    DataStorage::VPaths::ptr_t set(new DataStorage::VPaths);
    set->Paths().push_back(p);
    DocPath::ptr_t path(new DocPath);
    path->DataForWrite()->paths = set;
    f.ws.Commit(QStringLiteral("Path"), QString(), 5);
    // The id exists only once the document has taken the path, so the path is made active in a
    // second move, on a copy of the current active layers.
    const int32_t id = f.ws.DocumentForWrite()->AddPath(DocumentData::PathPtr(path.get()), false, 0, 0);
    f.ws.ApplyPending();
    ActiveLayers a = f.ws.Active();
    a.activePath = id;
    a.layerSets = {{0, {0, 1, 2}}};
    f.ws.SetActiveLayers(a);
    f.ws.UpdatePathOverlay(false);
    GPU::FastViewport* v = f.Viewport();
    GPU::Decoration* outline = f.binding->OutlineDecoration();
    GPU::Decoration* handles = f.binding->HandlesDecoration();
    EXPECT_TRUE(v->IsConnected(outline));
    EXPECT_TRUE(v->IsConnected(handles));
    EXPECT_TRUE(outline->IsVisible());
    EXPECT_EQ(outline->ShapeCount(), 1);
    // Two handle squares per anchor, centred on the anchors in view pixels.
    ASSERT_EQ(handles->ShapeCount(), 6);
    // The two decorations are placed in different ways. The outline carries the viewport's
    // transform, so its matrix has to equal the view's. The handles are compared in view pixels:
    // the centre of the first one has to fall on the mapped anchor (20, 20), within a pixel.
    // Running this after a zoom shows that both were updated.
    auto checkPlacement = [&](const char* when) {
        const DAffineTransform t = v->GetTransform();
        const DAffineTransform& o = outline->GetTransform();
        EXPECT_NEAR(o.m00, t.m00, 1e-9) << when;
        EXPECT_NEAR(o.m20, t.m20, 1e-9) << when;
        EXPECT_NEAR(o.m21, t.m21, 1e-9) << when;
        const DRect b = handles->Shape(0)->GetBounds();
        const DPoint anchor = v->ImageToView(DPoint(20, 20));
        EXPECT_NEAR((b.x1 + b.x2) / 2, anchor.x, 1.0) << when;
        EXPECT_NEAR((b.y1 + b.y2) / 2, anchor.y, 1.0) << when;
    };
    checkPlacement("fitted");
    f.window.SetImageZoom(3.0);
    f.Settle();
    checkPlacement("zoomed");
    // The path outline shows in the frame (the overlay colour on a segment).
    f.window.SetImageZoom(2.0);
    QImage frame = f.Settle();
    const QRgb onLine = f.At(frame, 60.0, 20.0);
    const QColor overlay = PathOverlay::OverlayColor();
    bool found = Near(onLine, overlay.rgb(), 40);
    // The line is thin and its rounding may put it one row off, so the rows just above and below
    // are tried too. Only y varies because the segment is horizontal, and the wide tolerance of 40
    // allows for blended edges.
    for (int dy = -1; dy <= 1 && !found; ++dy) {
        const DPoint c = v->ImageToView(DPoint(60, 20));
        const IRect r = v->GetViewportRect();
        found = Near(frame.pixel(int(c.x) + r.x1, int(c.y) + dy + r.y1), overlay.rgb(), 40);
    }
    EXPECT_TRUE(found);
    // No active path: both decorations go invisible.
    a.activePath = 0;
    a.layerSets.clear();
    // The overlay is refreshed by an explicit call after the active layers change, here as above
    // when the path was made active.
    f.ws.SetActiveLayers(a);
    f.ws.UpdatePathOverlay(false);
    EXPECT_FALSE(f.binding->OutlineDecoration()->IsVisible());
    EXPECT_FALSE(f.binding->HandlesDecoration()->IsVisible());
}

TEST(WorkSpaceWindow, SelectionOverlayIsAnItemOverTheImage)
{
    Fixture f;
    Selection::ptr_t sel(new Selection);
    // One byte per pixel, all 255, so a row is 30 bytes. With the offset the selection covers (5,
    // 5) to (35, 25).
    DataStorage::DataChannel::ptr_t ch(new DataStorage::DataChannel(QSize(30, 20), DataStorage::kChannelU8));
    std::vector<uint8_t> v8(30 * 20, 255);
    DataStorage::setData(*ch, Zorpa::Detail::RectT<int>(0, 0, 30, 20), v8.data(), 30);
    sel->SetChannel(ch);
    sel->SetOffset(5, 5);
    f.ws.Commit(QStringLiteral("Select"), QString(), 5);
    const int32_t id = f.ws.DocumentForWrite()->AddSelection(DocumentData::SelectionPtr(sel.get()), 0, 0);
    ActiveLayers a = f.ws.Active();
    a.activeSelection = id;
    f.ws.SetActiveLayers(a);
    f.ws.NotifyChanges(0x8);
    f.ws.ApplyPending();
    f.Settle();
    DataStorage::DataPyramid* overlay = &f.ws.SceneGraph()->SelectionOverlay();
    GPU::FastViewport* v = f.Viewport();
    ASSERT_TRUE(v->IsConnected(overlay));
    GPU::DrawItemWO* item = v->FindItem(overlay);
    ASSERT_TRUE(item);
    // The overlay is an extra item of the viewport; the composite stays the base picture
    // underneath.
    EXPECT_NE(overlay, v->GetBasePyramid());
    EXPECT_EQ(v->GetBasePyramid(), &f.ws.SceneGraph()->Output());
}

// A second window shows the same composite at its own zoom and follows an
// edit validated for the first.
TEST(WorkSpaceWindow, SecondWindowFollowsTheComposite)
{
    Fixture f;
    ImageWindow other;
    other.resize(300, 240);
    other.show();
    QCoreApplication::processEvents();
    auto second = std::make_unique<WorkSpaceSecondWindow>(&other, &f.ws);
    EXPECT_EQ(f.ws.SecondView(), second.get());
    ASSERT_EQ(other.GetImage(), &f.ws.SceneGraph()->Output());
    other.SetImageZoom(1.0);
    f.ws.Commit(QStringLiteral("Move"), QString(), 5);
    WorkSpace::DocumentHolder& doc = f.ws.DocumentForWrite();
    // Blue now covers (0, 0) to (40, 30), so the first point sampled below has to turn blue, while
    // the second stays on the red canvas.
    f.ws.LayerForWrite(doc, 2, 0)->SetPosition(0, 0);
    f.ws.UpdateLayer(2, DataStorage::kMaskRGB, false);
    f.ws.ApplyPending();
    f.Settle();
    GPU::GPUWidget* gpu = other.GetGPUWidget();
    // The fixture's Settle waits for the shared render job but draws just its own window, so this
    // window's outstanding repaints are worked off here, for at most 100 rounds.
    for (int i = 0; i < 100 && (other.GetPrimaryViewport()->RepaintRequests() > 0 ||
                                other.GetPrimaryViewport()->FullRepaintPending());
         ++i) {
        gpu->UpdateGPU();
        QCoreApplication::processEvents();
    }
    gpu->UpdateGPU();
    const QImage frame = gpu->GrabFrame();
    GPU::FastViewport* v = other.GetPrimaryViewport();
    // The same mapping as the fixture's At, but through this window's viewport, which has its own
    // zoom and offset.
    auto at = [&](double x, double y) {
        const DPoint p = v->ImageToView(DPoint(x, y));
        return frame.pixel(int(p.x) + v->GetViewportRect().x1, int(p.y) + v->GetViewportRect().y1);
    };
    EXPECT_TRUE(Near(at(5.5, 5.5), qRgb(20, 40, 230)));
    EXPECT_TRUE(Near(at(100.5, 80.5), qRgb(220, 30, 20)));
    // Ending the second binding has to clear both sides: the workspace's pointer to it and the
    // picture in its window.
    second.reset();
    EXPECT_EQ(f.ws.SecondView(), nullptr);
    EXPECT_EQ(other.GetImage(), nullptr);
}

// The window's zoom reaches the scene graph: zoomed out, the next change is
// composited at a coarser level; zooming back in asks for the full one.
TEST(WorkSpaceWindow, ZoomChoosesTheCompositedLevel)
{
    // Sets up its own document instead of using the fixture, because 1600 x 1200 leaves room for
    // coarser levels that a 120 x 90 canvas hardly offers.
    RasterOnly raster;
    DocumentData::ptr_t doc(new DocumentData);
    doc->SetSize(QSize(1600, 1200));
    doc->SetColorFormat(DataStorage::kMaskRGB);
    doc->SetChannelType(-1);
    doc->SetMetaData(MetaData::ptr_t(new MetaData));
    static_cast<LayerGroup&>(*doc->RootForWrite())
        .ChildrenForWrite()
        .push_back(Raster(1, Solid(1600, 1200, 9, 99, 199), 0, 0));
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
    ImageWindow window;
    window.resize(420, 340);
    window.show();
    QCoreApplication::processEvents();
    // On the stack after the window and the workspace, so it is destroyed before both of them.
    WorkSpaceWindow binding(&window, &ws);
    EXPECT_EQ(ws.SceneGraph()->Viewport(), &binding);
    auto settle = [&] {
        for (int i = 0; i < 200; ++i) {
            QCoreApplication::processEvents();
            ws.SceneGraph()->WaitForJob();
            window.GetGPUWidget()->UpdateGPU();
            if (ws.SceneGraph()->State() == 4 && window.GetPrimaryViewport()->RepaintRequests() == 0)
                break;
        }
    };
    // Settled before the edit, so the new zoom has reached the scene graph by the time the move is
    // composited.
    window.SetImageZoom(0.25);
    settle();
    EXPECT_NEAR(binding.GetImageZoom(), 0.25, 1e-9);
    ws.Commit(QStringLiteral("Move"), QString(), 5);
    WorkSpace::DocumentHolder& h = ws.DocumentForWrite();
    ws.LayerForWrite(h, 1, 0)->SetPosition(64, 0);
    ws.UpdateLayer(1, DataStorage::kMaskRGB, false);
    ws.ApplyPending();
    settle();
    // Any coarser level is accepted; level 0 is the full resolution.
    EXPECT_GE(ws.SceneGraph()->Output().CurrentLevel(), 1);
    // No edit follows this time: the zoom alone has to bring the full level back.
    window.SetImageZoom(1.0);
    settle();
    EXPECT_EQ(ws.SceneGraph()->Output().CurrentLevel(), 0);
}

TEST(WorkSpaceWindow, UnbindingLetsGoOfWindowAndWorkspace)
{
    Fixture f;
    GPU::FastViewport* v = f.Viewport();
    GPU::Decoration* outline = f.binding->OutlineDecoration();
    // The viewport belongs to the window and outlives the binding, so v stays usable. The
    // fixture's destructor later resets an empty pointer, which does nothing.
    f.binding.reset();
    EXPECT_EQ(f.ws.View(), nullptr);
    EXPECT_EQ(f.window.GetImage(), nullptr);
    EXPECT_FALSE(f.ws.SceneGraph()->ViewportAttached());
    for (int i = 0; i < v->ItemCount(); ++i)
        EXPECT_NE(v->Item(i)->GetSource(), &f.ws.SceneGraph()->Output());
    (void)outline;
    EXPECT_TRUE(v->Decorations().size() <= 3u); // guides, snap indicator, caption at most
    // Zoom signals no longer reach the workspace (nothing crashes, nothing
    // is bound).
    f.window.SetImageZoom(2.0);
    QCoreApplication::processEvents();
}

// The blend panel opened from the window edits the working layer inside one
// step: OK keeps one undo step and changes the picture, Cancel leaves the
// document as it was.
TEST(WorkSpaceWindow, BlendPanelCommitsOrReverts)
{
    // The panel factory is shared by the whole process, so it is remembered here and put back at
    // the end for the tests that follow.
    const LayerCombiner::PanelFactory saved = LayerCombiner::GetPanelFactory();
    CombinerUI::InstallPanelFactory();
    struct Case
    {
        bool ok;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        // A new fixture for each case, so the Cancel run does not start from the multiplied layer
        // of the OK run.
        Fixture f;
        f.window.SetImageZoom(1.0);
        const QImage before = f.Settle();
        const QRgb blueBefore = f.At(before, 70.5, 55.5);
        const int count = f.ws.UndoTree().Count();
        // Kept to compare identity: after Cancel the workspace has to hold this very document
        // object, not an equal copy.
        const DocumentData* docBefore = f.ws.Document().get();
        // The call returns with the dialog still open, so the test can work the panel itself. The
        // transaction stays open until the dialog is accepted or rejected.
        auto* dialog = qobject_cast<QDialog*>(f.binding->OpenBlendPanel());
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(f.ws.InTransaction());
        auto* panel = dialog->findChild<CombinerUI*>();
        ASSERT_TRUE(panel);
        // Multiply at half opacity over red.
        QComboBox* mode = panel->ModeCombo();
        // The row is looked up by the mode's id, since a row number in the combo box need not
        // equal the id stored with it.
        const int multiply = mode->findData(kMultiply);
        ASSERT_GE(multiply, 0);
        mode->setCurrentIndex(multiply);
        panel->OpacityParam()->setValue(50);
        // The handler is called directly with the same value. The panel counts in percent and the
        // layer keeps a fraction, so 50 is read back as 0.5 below.
        panel->OnOpacityChanged(50);
        const QImage live = f.Settle();
        EXPECT_FALSE(Near(f.At(live, 70.5, 55.5), blueBefore)) << "live preview";
        // The dialog deletes itself after closing, so the raw pointer may not be used from there
        // on; the guard turns null at that moment.
        QPointer<QDialog> guard(dialog);
        if (c.ok)
            dialog->accept();
        else
            dialog->reject();
        QCoreApplication::processEvents();
        // processEvents does not carry out a deleteLater posted at the same event loop level, so
        // the deferred deletions are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull()) << "the dialog deletes itself";
        EXPECT_FALSE(f.ws.InTransaction());
        const QImage after = f.Settle();
        const Layer* layer = f.ws.Document()->FindLayer(2).get();
        if (c.ok) {
            EXPECT_EQ(f.ws.UndoTree().Count(), count + 1);
            EXPECT_EQ(layer->Combiner()->Mode(), kMultiply);
            EXPECT_NEAR(layer->Combiner()->Opacity(), 0.5f, 1e-6f);
            // Half of red x blue over red: (220 * (1 + 20/255) / 2, ...).
            const QRgb expect = qRgb((220 + 220 * 20 / 255) / 2, (30 + 30 * 40 / 255) / 2, (20 + 20 * 230 / 255) / 2);
            EXPECT_TRUE(Near(f.At(after, 70.5, 55.5), expect, 3))
                << std::hex << f.At(after, 70.5, 55.5) << " vs " << expect;
        } else {
            EXPECT_EQ(f.ws.UndoTree().Count(), count);
            // A cancelled step leaves no entry in the undo tree and no changed copy of the
            // document behind.
            EXPECT_EQ(f.ws.Document().get(), docBefore);
            EXPECT_EQ(layer->Combiner()->Mode(), int(kModeNormal));
            EXPECT_TRUE(Near(f.At(after, 70.5, 55.5), blueBefore));
        }
    }
    LayerCombiner::SetPanelFactory(saved);
}

TEST(WorkSpaceWindow, BlendOptionsActionOpensThePanelOnce)
{
    const LayerCombiner::PanelFactory saved = LayerCombiner::GetPanelFactory();
    CombinerUI::InstallPanelFactory();
    Fixture f;
    QAction* action = f.binding->BlendOptionsAction();
    ASSERT_TRUE(action);
    EXPECT_TRUE(f.window.actions().contains(action));
    EXPECT_TRUE(action->isEnabled());
    action->trigger();
    QDialog* dialog = nullptr;
    // The action hands back no pointer to what it opened, so the dialog is found among the
    // top-level widgets as a visible one that contains the blend panel.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->findChild<CombinerUI*>())
            dialog = d;
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(f.ws.InTransaction());
    // While the step is open the action is off.
    EXPECT_FALSE(action->isEnabled());
    dialog->reject();
    // Deletes the closed dialog now, before the checks that the step is closed and the action is
    // available again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(f.ws.InTransaction());
    EXPECT_TRUE(action->isEnabled());
    LayerCombiner::SetPanelFactory(saved);
}

TEST(WorkSpaceWindow, BlendPanelNeedsOneWorkingLayerAndAMaker)
{
    const LayerCombiner::PanelFactory saved = LayerCombiner::GetPanelFactory();
    Fixture f;
    // Without a factory neither the binding nor the combiner can make a panel, and both answer
    // with null.
    LayerCombiner::SetPanelFactory(nullptr);
    EXPECT_EQ(f.binding->OpenBlendPanel(), nullptr);
    EXPECT_EQ(LayerCombiner().CreateUI(UIContext{f.ws.Document()->FindLayer(2).get(), -1}), nullptr);
    CombinerUI::InstallPanelFactory();
    // The caller owns the panel that CreateUI returns, hence the unique_ptr.
    std::unique_ptr<BaseAutomationUI> made(
        LayerCombiner().CreateUI(UIContext{f.ws.Document()->FindLayer(2).get(), -1}));
    EXPECT_TRUE(qobject_cast<CombinerUI*>(made.get()));
    // The factory is installed by now, so the null result comes from the context, which names no
    // layer.
    EXPECT_EQ(LayerCombiner().CreateUI(UIContext{}), nullptr);
    ActiveLayers none;
    f.ws.SetActiveLayers(none);
    EXPECT_EQ(f.binding->OpenBlendPanel(), nullptr);
    // The refusal has to come without leaving an undo step open, since no dialog exists that could
    // close it.
    EXPECT_FALSE(f.ws.InTransaction());
    LayerCombiner::SetPanelFactory(saved);
}

} // namespace
