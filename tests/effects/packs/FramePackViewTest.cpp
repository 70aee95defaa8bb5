// The framing effect's page on a real image window: the page in the
// window's layout, the white canvas and frame-over-white views, moving,
// turning and zooming a photograph with the view's transform tool (placement
// and rendered pixels against a double-precision affine reference), clicking
// and dropping onto openings, and asking for files when no paths are given.
#include "PackTestUtil.h"

#include "effects/framework/FilterRegistry.h"
#include "effects/packs/f26_Holes.h"
#include "effects/support/DataUtils.h"
#include "effects/support/ImageConvert.h"

#include "datastorage/DataPyramid.h"
#include "datastorage/ImageHelpers.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "dataview/ImageWindowLayout.h"
#include "dataview/gpu/GPUWidget.h"
#include "fileformat/FileFormatManager.h"

#include <QApplication>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>

#include <cmath>
#include <memory>

using Zorpa::DataStorage::PixelPlane;
using Zorpa::DataStorage::ProgressData;

namespace {

QImage ToImage(const PixelPlane& plane)
{
    // The conversion to ARGB32 gives each caller the same pixel layout, so sizes and colours can
    // be compared without regard to the format PlaneToQImage chose.
    QImage out;
    Zorpa::DataStorage::PlaneToQImage(out, Zorpa::CMM::cProfile::ptr_t(), plane, true);
    return out.convertToFormat(QImage::Format_ARGB32);
}

PixelPlane FromImage(const QImage& img, bool alpha)
{
    PixelPlane plane;
    QImageToPlane(plane, img, false, alpha);
    return plane;
}

// A photograph of 400 x 300: green with a red 10 x 10 block at (300, 60).
QImage MarkerPhoto()
{
    // The block covers x 300..309 and y 60..69, so its centre in continuous coordinates is (305,
    // 65). That is the point the placement test hands to Place.
    QImage img(400, 300, QImage::Format_RGB32);
    img.fill(QColor(0, 160, 0));
    for (int y = 60; y < 70; ++y)
        for (int x = 300; x < 310; ++x)
            img.setPixel(x, y, qRgb(255, 0, 0));
    return img;
}

// Frame of 600 x 400, opaque blue with transparent windows and, with band,
// a strip of half-transparent blue (alpha 128) along the bottom.
QImage FrameImage(const std::vector<QRect>& windows, bool band)
{
    QImage img(600, 400, QImage::Format_ARGB32);
    img.fill(QColor(20, 40, 200));
    // Without band the loop starts at 400 and never runs. With it, rows 390..399 are overwritten
    // with alpha 128.
    for (int y = band ? 390 : 400; y < 400; ++y)
        for (int x = 0; x < 600; ++x)
            img.setPixel(x, y, qRgba(20, 40, 200, 128));
    // Windows are cut after the band, so a window reaching into the strip would still be fully
    // transparent. QRect's right() and bottom() are inclusive, hence the <=: QRect(90, 50, 420,
    // 300) clears x 90..509 and y 50..349.
    for (const QRect& r : windows)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                img.setPixel(x, y, qRgba(0, 0, 0, 0));
    return img;
}

// Where a photo point lands: centre + R(angle) (zoom (p - size / 2)), the
// rotation with rows (cos, sin) and (-sin, cos) applied to row vectors.
QPointF Place(QPointF p, QSizeF size, QPointF centre, double angleDeg, QPointF zoom)
{
    // Example: p (305, 65) of a 400 x 300 photo, centre (305, 205), angle 90, zoom 1. The offset
    // from the photo's middle is (105, -85), which turns into (85, 105), so the point lands at
    // (390, 310).
    const double a = angleDeg * M_PI / 180.0;
    const double vx = zoom.x() * (p.x() - size.width() / 2.0), vy = zoom.y() * (p.y() - size.height() / 2.0);
    return QPointF(centre.x() + vx * std::cos(a) - vy * std::sin(a), centre.y() + vx * std::sin(a) + vy * std::cos(a));
}

// Centroid of the clearly red pixels.
QPointF RedCentroid(const QImage& img, int* count)
{
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c(img.pixel(x, y));
            // White fails on green, the frame's blue on red. An even mix of the marker and the
            // green around it has red near 128 and is dropped too, so soft edges shrink the count
            // but hardly shift the centroid.
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80) {
                // Half a pixel is added because a pixel's centre lies at x + 0.5. This keeps the
                // result in the same continuous coordinates as Place.
                sx += x + 0.5;
                sy += y + 0.5;
                ++n;
            }
        }
    *count = n;
    // With no red pixel the result is (-1, -1) instead of a division by zero; callers tell the two
    // apart by the count.
    return n ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
}

// Answers file dialogs from memory, so that LoadPhotos can be driven without a modal window. An
// empty answer plays the part of a user who cancels, and calls shows whether the dialog was asked
// for at all.
class OpenDialog : public Zorpa::Document::FileFormat::FileDialogProvider
{
public:
    QStringList answer;
    int calls = 0;
    QStringList RunOpenDialog(QWidget*, Zorpa::Document::FileFormat::FileFormatManager*, const QString&, bool,
                              const QString&) override
    {
        ++calls;
        return answer;
    }
    Zorpa::Document::FileFormat::SaveOptionsPtr RunSaveDialog(QWidget*, Zorpa::Document::FileFormat::FileFormatManager*,
                                                              Zorpa::Document::FileFormat::FileFormatBase*,
                                                              const QString&, const QString&, const PixelPlane&,
                                                              const Zorpa::Document::MetaData::ptr_t&, const QString&,
                                                              bool) override
    {
        return {};
    }
};

// Holds an effect, its page, an image window and the data they share. Start must run first in each
// test because it fills the pointers the helpers dereference. Files are written below dir, which
// is declared first and therefore destroyed last.
class FramePackView : public ::testing::Test
{
protected:
    void Start(const std::vector<QRect>& windows, bool band = false)
    {
        // Written before the effect and page exist, so the value left in the settings by an
        // earlier run cannot influence the placements.
        Zorpa::GUI::GuiSettingsGroup(QString()).setValue("frameZoomFit", false);
        // The cast is unchecked: index 18 has to be the registry's entry for f26_Holes. The
        // fixture owns the effect, while page stays a plain pointer that it never deletes.
        effect.reset(static_cast<f26_Holes*>(CreateNamedFilter(18)));
        page = f26_Holes::Page();
        ASSERT_NE(page, nullptr);
        window = std::make_unique<Zorpa::DataView::ImageWindow>();
        window->resize(900, 700);
        window->show();
        photoPath = dir.filePath("marker.png");
        ASSERT_TRUE(MarkerPhoto().save(photoPath));
        data.fileName_ = photoPath;
        data.sourcePyramid.Assign(FromImage(MarkerPhoto(), false));
        window->SetImage(&data.sourcePyramid, true);
        data.viewMode = 1;
        const QString framePath = dir.filePath("frame.png");
        ASSERT_TRUE(FrameImage(windows, band).save(framePath));
        // The page gets its data and window before Attach, and is attached before the frame is
        // loaded. Later steps build on what the earlier ones set.
        page->data = &data;
        page->SetImageWindow(window.get());
        page->Attach(true);
        ASSERT_TRUE(page->LoadFrame("osfile://" + framePath));
        // Loading the frame has replaced the 400 x 300 image in sourcePyramid by a 600 x 400
        // canvas. The window is given the pyramid again, and events are processed, before a test
        // converts positions through the view.
        window->SetImage(&data.sourcePyramid, true);
        QCoreApplication::processEvents();
        // The tests index holes directly, so detection has to find exactly one opening for each
        // rectangle cut into the frame.
        ASSERT_EQ(page->holes.size(), windows.size());
    }
    void TearDown() override
    {
        // Start can return early from an ASSERT, so page and window may still be null here. The
        // page is detached while its window and data are alive, and only then are its pointers to
        // them cleared.
        if (page) {
            page->Attach(false);
            page->SetImageWindow(nullptr);
            page->data = nullptr;
        }
        // The window shows a pyramid that belongs to data, so it lets go of it before anything is
        // destroyed.
        if (window)
            window->SetImage(nullptr, false);
        effect.reset();
        window.reset();
    }
    Zorpa::GPU::FastViewport* View() const { return window->GetPrimaryViewport(); }
    // The GPU widget position of an image point.
    QPoint WidgetPoint(QPointF image) const
    {
        // ImageToView yields a position relative to the viewport, so the viewport's corner is
        // added to get widget coordinates. Rounding to whole pixels can shift the point by up to
        // half a pixel; tests therefore compare distances moved, not absolute positions.
        const Zorpa::DPoint v = View()->ImageToView(Zorpa::DPoint(image.x(), image.y()));
        const Zorpa::IRect r = View()->GetViewportRect();
        return QPoint(int(std::lround(v.x + r.x1)), int(std::lround(v.y + r.y1)));
    }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        QWidget* gpu = window->GetGPUWidget();
        // Local and global positions are derived from the same point so that a handler using
        // either one sees the same place. sendEvent delivers synchronously, so the handler has
        // returned before the queued events are processed.
        QMouseEvent e(type, at, gpu->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(gpu, &e);
        QCoreApplication::processEvents();
    }
    void Drag(QPoint from, QPoint to)
    {
        // The drag starts with a move without buttons, so the tool sees the pointer arrive before
        // the press. Four even steps follow, and the last one lands exactly on the target: for
        // (24, -16) they are (6, -4), (12, -8), (18, -12) and (24, -16).
        Mouse(QEvent::MouseMove, from, Qt::NoButton);
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int i = 1; i <= 4; ++i)
            Mouse(QEvent::MouseMove, from + (to - from) * i / 4, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    QImage Render()
    {
        PixelPlane out;
        ProgressData progress;
        // Renders from a snapshot of the page's present state, independent of what the window
        // displays. A failed render is reported, but the test goes on with whatever out holds.
        EXPECT_TRUE(effect->RenderInteractive(page->Snapshot(), false, out, &progress));
        return ToImage(out);
    }

    QTemporaryDir dir;
    DataUtils data;
    std::unique_ptr<f26_Holes> effect;
    std::unique_ptr<Zorpa::DataView::ImageWindow> window;
    f26_Holes_ui* page = nullptr;
    QString photoPath;
};

} // namespace

TEST_F(FramePackView, PageSitsInTheWindowAndTheViewsShowCanvasAndFrame)
{
    Start({QRect(90, 50, 420, 300)}, true);
    EXPECT_EQ(window->GetLayout()->BottomWidget(), page);
    EXPECT_EQ(page->parentWidget(), window.get());
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(window->GetTool(), &page->Tool());
    // The editor's image joined the photographs and was kept aside.
    ASSERT_EQ(page->overlays.size(), 1u);
    EXPECT_EQ(page->overlays[0].url, "osfile://" + photoPath);
    EXPECT_EQ(data.keptPlane.Size(), QSize(400, 300));

    // Before: white canvas of the frame's size. After: the frame over white,
    // half-transparent band blended as 255 (1 - a) + c a.
    const QImage before = ToImage(PixelPlane(data.sourcePyramid.GetLevel(0)));
    const QImage after = ToImage(PixelPlane(data.resultPyramid.GetLevel(0)));
    ASSERT_EQ(before.size(), QSize(600, 400));
    ASSERT_EQ(after.size(), QSize(600, 400));
    // The three points lie on the frame's corner, in the middle of the window and on the opposite
    // corner, so neither the frame nor the photograph may show in this view.
    for (const QPoint p : {QPoint(0, 0), QPoint(300, 200), QPoint(599, 399)})
        EXPECT_EQ(QColor(before.pixel(p)), QColor(255, 255, 255));
    EXPECT_EQ(QColor(after.pixel(10, 10)), QColor(20, 40, 200));
    // White here also shows that the photograph is left out of this view: it is green at its
    // middle and would show through the window.
    EXPECT_EQ(QColor(after.pixel(300, 200)), QColor(255, 255, 255));
    const double a = 128 / 255.0;
    // Row 395 lies in the band. With a = 128 / 255 the expected colour is about (137, 147, 227),
    // and the tolerance leaves room for one level of rounding in each channel.
    const QColor band(after.pixel(300, 395));
    EXPECT_NEAR(band.red(), 255 * (1 - a) + 20 * a, 1.01);
    EXPECT_NEAR(band.green(), 255 * (1 - a) + 40 * a, 1.01);
    EXPECT_NEAR(band.blue(), 255 * (1 - a) + 200 * a, 1.01);

    // Detaching has to undo everything: the layout slot, the tool and the source image. The pixel
    // at (305, 65) is inside the red marker, so it proves that the photograph itself came back and
    // not just an image of its size.
    page->Attach(false);
    EXPECT_EQ(window->GetLayout()->BottomWidget(), nullptr);
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(window->GetTool(), nullptr);
    EXPECT_EQ(data.sourcePyramid.Size(), QSize(400, 300));
    EXPECT_EQ(QColor(ToImage(PixelPlane(data.sourcePyramid.GetLevel(0))).pixel(305, 65)), QColor(255, 0, 0));
    EXPECT_EQ(data.keptPlane.Width(), 0);
}

TEST_F(FramePackView, DraggingWithTheToolMovesThePhotographByTheViewDistance)
{
    Start({QRect(90, 50, 420, 300)});
    ASSERT_EQ(page->overlays[0].holeId, page->holes[0].id);
    page->SelectOverlay(0);
    ASSERT_TRUE(page->Tool().IsActive());
    // Copied before the drag, because the drag changes the overlay in place.
    const QPointF centre = page->overlays[0].centre;
    const QPoint from = WidgetPoint(centre);
    const QPoint to = from + QPoint(24, -16);
    Drag(from, to);
    // The zoom is view pixels per image pixel, so the view distance is divided by it: at zoom 0.5
    // a drag of 24 pixels moves the photograph by 48. Both ends are whole widget pixels, which is
    // why a tolerance of 1e-6 can hold.
    const double zoom = View()->GetImageZoom();
    ASSERT_GT(zoom, 0);
    EXPECT_NEAR(page->overlays[0].centre.x(), centre.x() + 24 / zoom, 1e-6);
    EXPECT_NEAR(page->overlays[0].centre.y(), centre.y() - 16 / zoom, 1e-6);
    // A drag that ends within the same opening must not reassign the photograph.
    EXPECT_EQ(page->overlays[0].holeId, page->holes[0].id);
    EXPECT_EQ(data.resultReady_, 0);
}

// Placements set by the tool's signal: stored values, the parameter text
// and the rendered marker against the affine reference.
TEST_F(FramePackView, TurnedAndZoomedPlacementsRenderWhereTheReferencePutsThem)
{
    Start({QRect(90, 50, 420, 300)});
    // This point lies in the opening for every case, so the photograph keeps its hole whatever its
    // new centre is.
    const QPoint inside(300, 200);
    const struct
    {
        double angle, zoom, dx, dy;
    } cases[] = {{0, 1.0, 0, 0}, {30, 1.2, 10, -5}, {-45, 0.8, -20, 15}, {90, 1.0, 5, 5}, {12.5, 1.37, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        page->SelectOverlay(0);
        const QPointF centre(300 + c.dx, 200 + c.dy);
        // The signal carries absolute values, not changes, so the rounds do not build on one
        // another even though they reuse one overlay.
        page->transformChanged(inside, centre, c.angle, QPointF(c.zoom, c.zoom));
        const OverlayImage& o = page->overlays[0];
        EXPECT_EQ(o.centre, centre);
        EXPECT_EQ(o.angle, c.angle);
        EXPECT_EQ(o.zoom, QPointF(c.zoom, c.zoom)); // preview is full size
        // The hole stores whole degrees, cut towards zero: 12.5 becomes 12, while the overlay
        // keeps the exact angle.
        EXPECT_EQ(page->holes[0].angle, int(c.angle));
        QStringList names;
        QVariantList values;
        effect->GetParams(names, values);
        ASSERT_EQ(names.size(), 3);
        // For the second case the text is size(400,300)offset(310,195)angle(30)zoom(1.2,1.2).
        EXPECT_EQ(values[2].toString(),
                  QString("size(400,300)offset(%1,%2)angle(%3)zoom(%4,%4)")
                      .arg(QString::number(centre.x(), 'g', -1), QString::number(centre.y(), 'g', -1),
                           QString::number(c.angle, 'g', -1), QString::number(c.zoom, 'g', -1)));
        int n = 0;
        const QPointF got = RedCentroid(Render(), &n);
        // In all five cases the marker lands wholly inside the opening, so the frame hides none of
        // it. At angle 0 and zoom 1, for instance, it is expected at (405, 115).
        const QPointF want = Place(QPointF(305, 65), QSizeF(400, 300), centre, c.angle, QPointF(c.zoom, c.zoom));
        // The marker's 100 pixels grow with the square of the zoom, to 64 at 0.8 and about 188 at
        // 1.37. The wide margin allows for blended edge pixels that RedCentroid does not count.
        EXPECT_NEAR(n, 100 * c.zoom * c.zoom, 100 * c.zoom * c.zoom * 0.35);
        EXPECT_NEAR(got.x(), want.x(), 1.0);
        EXPECT_NEAR(got.y(), want.y(), 1.0);
    }
}

TEST_F(FramePackView, ClickOnAnOpeningSelectsItsPhotographAndMovingOverAnotherMovesIt)
{
    Start({QRect(30, 60, 250, 280), QRect(320, 60, 250, 280)});
    const QString second = dir.filePath("second.png");
    ASSERT_TRUE(MarkerPhoto().mirrored().save(second));
    page->LoadPhotos({second});
    ASSERT_EQ(page->overlays.size(), 2u);
    ASSERT_GT(page->overlays[0].holeId, 0);
    ASSERT_GT(page->overlays[1].holeId, 0);
    ASSERT_NE(page->overlays[0].holeId, page->overlays[1].holeId);
    // Overlays refer to openings by id, while holes is a vector, so the id is looked up. Which
    // photograph took which opening is not assumed anywhere in this test.
    auto holeIndex = [&](int id) {
        for (size_t i = 0; i < page->holes.size(); ++i)
            if (page->holes[i].id == id)
                return int(i);
        return -1;
    };
    page->SelectOverlay(0);
    // A press on the other opening, outside the selected photograph.
    const int other = holeIndex(page->overlays[1].holeId);
    // The click needs the opening's centre in image coordinates, which WidgetPoint then converts
    // for the current view.
    const QPointF otherCentre(page->holes[size_t(other)].centreX, page->holes[size_t(other)].centreY);
    const QPoint at = WidgetPoint(otherCentre);
    Mouse(QEvent::MouseMove, at, Qt::NoButton);
    Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    // The selection and the list's current row have to change together.
    EXPECT_EQ(page->selectedOverlay, 1);
    EXPECT_EQ(page->list()->currentRow(), 1);

    // The second photograph dragged by its inside onto the first opening
    // goes there and evicts the first.
    const int first = holeIndex(page->overlays[0].holeId);
    // The opening is looked up before the drag. Afterwards the first photograph has hole id -1,
    // and holeIndex would find nothing.
    const QPointF firstCentre(page->holes[size_t(first)].centreX, page->holes[size_t(first)].centreY);
    Drag(WidgetPoint(otherCentre), WidgetPoint(firstCentre));
    EXPECT_EQ(page->overlays[1].holeId, page->holes[size_t(first)].id);
    EXPECT_EQ(page->overlays[0].holeId, -1);
}

TEST_F(FramePackView, RowsDroppedOnAnOpeningInTheViewGoThere)
{
    Start({QRect(30, 60, 250, 280), QRect(320, 60, 250, 280)});
    const QString second = dir.filePath("second.png");
    ASSERT_TRUE(MarkerPhoto().save(second));
    page->LoadPhotos({second});
    ASSERT_EQ(page->overlays.size(), 2u);
    // An id, whereas target below is the index of the same opening. holeId is compared with the
    // former and dropHole with the latter.
    const int occupied = page->overlays[1].holeId;
    int target = -1;
    for (size_t i = 0; i < page->holes.size(); ++i)
        if (page->holes[i].id == occupied)
            target = int(i);
    ASSERT_GE(target, 0);
    QMimeData mime;
    // The payload names row 0, the photograph that does not occupy the target opening.
    mime.setData(f26_Holes_ui::kMimeType, f26_Holes_ui::EncodeDragRow(0));
    QWidget* gpu = window->GetGPUWidget();
    // On the frame's opaque border: no target.
    EXPECT_FALSE(page->DropTargetAt(&mime, gpu->mapToGlobal(WidgetPoint(QPointF(5, 5)))));
    // DropTargetAt and DropRow take global screen positions, hence the extra mapping from the GPU
    // widget.
    const QPoint onHole = gpu->mapToGlobal(
        WidgetPoint(QPointF(page->holes[size_t(target)].centreX, page->holes[size_t(target)].centreY)));
    EXPECT_TRUE(page->DropTargetAt(&mime, onHole));
    EXPECT_EQ(page->dropHole, target);
    // A payload of the wrong length is refused.
    QMimeData bad;
    bad.setData(f26_Holes_ui::kMimeType, QByteArray(5, '\0'));
    EXPECT_FALSE(page->DropRow(&bad, onHole));
    EXPECT_EQ(page->overlays[1].holeId, occupied);
    // The valid drop moves the first photograph in and leaves the previous occupant without an
    // opening, just as dragging in the view does.
    ASSERT_TRUE(page->DropRow(&mime, onHole));
    EXPECT_EQ(page->overlays[0].holeId, occupied);
    EXPECT_EQ(page->overlays[1].holeId, -1);
}

TEST_F(FramePackView, LoadingWithoutPathsAsksForFiles)
{
    Start({QRect(90, 50, 420, 300)});
    OpenDialog dialog;
    // The provider is set for the whole process and points to a local object, so it is cleared
    // again at the end of the test.
    Zorpa::Document::FileFormat::FileFormatManager::SetFileDialogProvider(&dialog);
    // The dialog returns no files: it must be asked once, and the list must stay as it was.
    page->LoadPhotos({});
    EXPECT_EQ(dialog.calls, 1);
    EXPECT_EQ(page->overlays.size(), 1u);
    const QString more = dir.filePath("more.png");
    QImage red(120, 80, QImage::Format_RGB32);
    red.fill(QColor(230, 20, 10));
    ASSERT_TRUE(red.save(more));
    dialog.answer = QStringList{more};
    page->LoadPhotos({});
    EXPECT_EQ(dialog.calls, 2);
    ASSERT_EQ(page->overlays.size(), 2u);
    EXPECT_EQ(page->overlays[1].url, "osfile://" + more);
    // The list shows the photograph in its own colours.
    const QImage icon = page->list()->item(1)->icon().pixmap(64, 64).toImage();
    ASSERT_FALSE(icon.isNull());
    // The middle is taken from the size the icon really has, since a pixmap may come back smaller
    // than the 64 x 64 asked for. With red and blue swapped the colour would read (10, 20, 230)
    // and fail both checks.
    const QColor c(icon.pixel(icon.width() / 2, icon.height() / 2));
    EXPECT_GT(c.red(), 200);
    EXPECT_LT(c.blue(), 40);
    // The setting keeps the path of the chosen file, not just its folder.
    EXPECT_EQ(Zorpa::GUI::GuiSettingsGroup(QString()).value("currentLoadPath").toString(), more);
    Zorpa::Document::FileFormat::FileFormatManager::SetFileDialogProvider(nullptr);
}
