// The gradient controller's decorations: one handle per stop, the large
// handle image at the ends and the small one between, rebuilt when the
// number of stops changes or when forced, the line and the handles placed
// in view coordinates, and decorations connected to the viewport before a
// rebuild connected again after it.
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "dataview/FastViewport.h"
#include "dataview/GradientController.h"
#include "dataview/ImageWindow.h"
#include "dataview/gpu/GPUWidget.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

using namespace Zorpa;
using namespace Zorpa::DataView;
using Zorpa::Document::Helpers::GradientController;

namespace {

// Scans the shapes in index order and returns the first image shape. Checking GetType before the
// static_cast is what makes the downcast valid. The result is null when the decoration holds no
// image.
const GPU::cShapeImage* ImageOf(const GPU::Decoration& d)
{
    for (int i = 0; i < d.ShapeCount(); ++i)
        if (d.Shape(i)->GetType() == GPU::cDecoShape::kImage)
            return static_cast<const GPU::cShapeImage*>(d.Shape(i));
    return nullptr;
}

// Gives -1 when there is no image. No real side length equals that, so a missing image shows up as
// a failed comparison and not as a null dereference.
double ImageSide(const GPU::Decoration& d)
{
    const GPU::cShapeImage* img = ImageOf(d);
    return img ? img->GetBounds().Width() : -1;
}

} // namespace

TEST(GradientController, OneHandlePerStopSizedByItsPlace)
{
    GradientController c(nullptr);
    // The line is 100 long in x and flat in y, so a stop at t belongs at x = 10 + t * 100, y = 20.
    c.SetGradient(DPoint(10, 20), DPoint(110, 20), {0.0, 0.25, 0.5, 1.0});
    c.RebuildDecorations(false);
    // An ASSERT, because the lines below index handles 0 to 3 and must not run on a shorter list.
    ASSERT_EQ(c.Handles().size(), 4u);
    const int large = GradientController::LargeSide(1.0), small = GradientController::SmallSide(1.0);
    EXPECT_EQ(large, 12);
    EXPECT_EQ(small, 8);
    EXPECT_DOUBLE_EQ(ImageSide(*c.Handles()[0]), large);
    EXPECT_DOUBLE_EQ(ImageSide(*c.Handles()[1]), small);
    EXPECT_DOUBLE_EQ(ImageSide(*c.Handles()[2]), small);
    EXPECT_DOUBLE_EQ(ImageSide(*c.Handles()[3]), large);
    for (const auto& h : c.Handles()) {
        // The pie must be shape 0. The sizes checked above show that an image exists too, so with
        // two shapes it has to be shape 1.
        ASSERT_EQ(h->ShapeCount(), 2);
        EXPECT_EQ(h->Shape(0)->GetType(), GPU::cDecoShape::kPie);
    }
    // Without a viewport the places are image coordinates.
    const auto* line = static_cast<const GPU::cShapeLine*>(c.Line().FindShape(GPU::cDecoShape::kLine, 1));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->a, DPoint(10, 20));
    EXPECT_EQ(line->b, DPoint(110, 20));
    EXPECT_EQ(c.Line().ShapeCount(), 1);
    // m20 and m21 hold the translation. The stop at 0.25 gives 10 + 0.25 * 100 = 35 in x and stays
    // at 20 in y.
    const DAffineTransform& t = c.Handles()[1]->GetTransform();
    EXPECT_DOUBLE_EQ(t.m20, 35.0);
    EXPECT_DOUBLE_EQ(t.m21, 20.0);

    // Fewer stops: the surplus handles go; the line stays one shape.
    GPU::Decoration* first = c.Handles()[0].get();
    c.SetGradient(DPoint(0, 0), DPoint(0, 50), {0.0, 1.0});
    c.RebuildDecorations(false);
    ASSERT_EQ(c.Handles().size(), 2u);
    // Compares addresses only: the handle of a stop that remains is kept and not created anew,
    // even though the gradient has moved.
    EXPECT_EQ(c.Handles()[0].get(), first);
    // This handle had the small image as an inner stop. Now it is the last one, so a kept handle
    // must also get the image that fits its new place.
    EXPECT_DOUBLE_EQ(ImageSide(*c.Handles()[1]), large);
    EXPECT_EQ(c.Line().ShapeCount(), 1);
    EXPECT_DOUBLE_EQ(c.Handles()[1]->GetTransform().m21, 50.0);
    // Forced: rebuilt, still two shapes each.
    c.RebuildDecorations(true);
    // Three shapes or more would mean that the forced rebuild appended to the old shapes and did
    // not replace them.
    EXPECT_EQ(c.Handles()[0]->ShapeCount(), 2);
}

TEST(GradientController, ConnectedDecorationsAreConnectedAgainInViewCoordinates)
{
    // The override is passed by address; static storage keeps that address valid for as long as
    // the override is set.
    static const GPU::Backend raster = GPU::Backend::Raster;
    GPU::GPUWidget::SetBackendOverride(&raster);
    {
        // Locals die in reverse order, so the image declared below goes before this window. That
        // is why the window is given a null image at the end of the block.
        auto window = std::make_unique<ImageWindow>();
        window->resize(400, 400);
        window->show();
        DataStorage::DataPyramid image(DataStorage::PixelFormat(DataStorage::kMaskRGB, -1), QSize(800, 800));
        window->SetImage(&image, false);
        // At half scale the 400 image units between the line's ends differ from their distance in
        // the view, so a line left in image coordinates would fail the checks below.
        window->SetImagePivotScale(DPoint(400, 400), DPoint(0.5, 0.5), false);
        GPU::FastViewport* v = window->GetPrimaryViewport();
        ASSERT_NE(v, nullptr);
        // Counts the decorations present before the controller exists, as the baseline for the
        // check after its destruction.
        const size_t own = v->Decorations().size();
        {
            GradientController c(window.get());
            c.SetGradient(DPoint(100, 200), DPoint(500, 200), {0.0, 0.5, 1.0});
            c.RebuildDecorations(false);
            // Rebuilding alone connects nothing; that takes a call of Connect().
            EXPECT_FALSE(v->IsConnected(&c.Line()));
            c.Connect();
            EXPECT_TRUE(v->IsConnected(&c.Line()));
            // Going from three stops to four makes the unforced rebuild below do real work while
            // the decorations are connected.
            c.SetGradient(DPoint(100, 200), DPoint(500, 200), {0.0, 0.25, 0.5, 1.0});
            c.RebuildDecorations(false);
            EXPECT_TRUE(v->IsConnected(&c.Line()));
            // The loop includes the fourth handle, which did not exist when Connect() was called.
            for (const auto& h : c.Handles())
                EXPECT_TRUE(v->IsConnected(h.get()));
            const DPoint a = v->ImageToView(DPoint(100, 200)), b = v->ImageToView(DPoint(500, 200));
            const auto* line = static_cast<const GPU::cShapeLine*>(c.Line().FindShape(GPU::cDecoShape::kLine, 1));
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->a, a);
            EXPECT_EQ(line->b, b);
            // The stop is interpolated between the converted end points, a quarter of the way from
            // a to b in view coordinates.
            EXPECT_DOUBLE_EQ(c.Handles()[1]->GetTransform().m20, a.x + 0.25 * (b.x - a.x));
        }
        // Destroyed, the controller leaves nothing connected.
        EXPECT_EQ(v->Decorations().size(), own);
        window->SetImage(nullptr);
    }
    // Cleared only after the block above has destroyed the window, so the window lives wholly
    // under the raster override.
    GPU::GPUWidget::SetBackendOverride(nullptr);
}
