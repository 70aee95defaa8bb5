// The viewport's placement rules (offsets, pivots, zoom quantisation), its
// item list and its repaint scheduling.
#include "ViewFixture.h"

#include "dataview/Decoration.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::GPU;
using ViewTest::MakePyramid;
using ViewTest::ShownViewport;

// Connects image pyramids and decorations to a viewport, places the image through public calls and
// compares the resulting geometry, item order, signals and pixels with values worked out by hand.
// ShownViewport keeps the viewport in a widget, while OffscreenView, further down, pairs it with a
// raster device whose frames can be read back. OnTestPaintGPU works out what a frame would redraw,
// so the full-or-partial tests call it before reading FullRedraw. The tests own their sources and
// decorations and disconnect them before these go out of scope, except where destroying a
// connected one is the point.
TEST(FastViewportPlacement, PivotAndOffsetsFollowTheImageRules)
{
    // At scale 1 the offset is the pivot minus half the view, held within the image: 500 - 200 =
    // 300 and 250 - 200 = 50 in the first row. Asking for (0, 0) would give -200, so the offset
    // stops at 0 and the pivot becomes 200. Asking for 5000 stops at 1000 - 400 = 600, pivot 800.
    // An image smaller than the view is centred whatever was asked: (100 - 400) / 2 = -150.
    struct Case
    {
        int iw, ih, vw, vh;
        DPoint asked;
        DPoint offset;
        DPoint pivot;
    } cases[] = {
        {1000, 500, 400, 400, {500, 250}, {300, 50}, {500, 250}},
        {1000, 500, 400, 400, {0, 0}, {0, 0}, {200, 200}},
        {1000, 1000, 400, 400, {0, 0}, {0, 0}, {200, 200}},
        {1000, 1000, 400, 400, {5000, 5000}, {600, 600}, {800, 800}},
        {100, 100, 400, 300, {7, 93}, {-150, -100}, {50, 50}},
    };
    for (const Case& c : cases) {
        ShownViewport s(c.vw, c.vh);
        auto p = MakePyramid(c.iw, c.ih);
        s.viewport->ConnectSource(p.get());
        // Scale 1 makes image and view pixels the same size, so the expected offsets need no
        // scaling. The pivot given here is replaced by the next call.
        s.viewport->SetImagePivotScale(DPoint(1, 1), DPoint(1, 1));
        s.viewport->SetImagePivot(c.asked, false);
        EXPECT_EQ(s.viewport->GetImageOffset(), c.offset) << c.iw << "x" << c.ih << " at " << c.asked.x;
        EXPECT_EQ(s.viewport->GetImagePivot(), c.pivot);
        // The pivot is the image point shown at the middle of the viewport.
        const DPoint mid = s.viewport->ViewToImage(DPoint(c.vw / 2.0, c.vh / 2.0), nullptr);
        EXPECT_NEAR(mid.x, c.pivot.x, 1e-9);
        EXPECT_NEAR(mid.y, c.pivot.y, 1e-9);
        s.viewport->DisconnectSource(p.get());
    }
}

TEST(FastViewportPlacement, ZoomQuantisation)
{
    // Without the range flag the zoom is cut, not rounded, to six decimals (0.1666669 gives
    // 0.166666) and is kept at kViewEps or above. With the flag it is rounded to three decimals
    // (2.0005 gives 2.001) and held between 0.01 and 64.
    struct Case
    {
        double asked;
        bool range;
        double zoom;
    } cases[] = {
        {1.0000004, false, 1.0}, {0.0000001, false, kViewEps}, {80, true, 64},        {0.12345, true, 0.123},
        {0.001, true, 0.01},     {0.1666669, false, 0.166666}, {2.0005, true, 2.001},
    };
    for (const Case& c : cases) {
        ShownViewport s(400, 400);
        auto p = MakePyramid(800, 600);
        s.viewport->ConnectSource(p.get());
        s.viewport->SetImagePivotScale(DPoint(400, 300), DPoint(c.asked, c.asked), c.range);
        EXPECT_DOUBLE_EQ(s.viewport->GetImageZoom(), c.zoom) << c.asked;
        // Both axes were asked for the same value, so they must still be identical after
        // quantisation; hence the exact comparison.
        EXPECT_EQ(s.viewport->GetImageScale().x, s.viewport->GetImageScale().y);
        s.viewport->DisconnectSource(p.get());
    }
}

TEST(FastViewportPlacement, FitShowsTheWholeImageCentred)
{
    ShownViewport s(800, 500);
    auto p = MakePyramid(4000, 3000);
    s.viewport->ConnectSource(p.get());
    s.viewport->FitImage(false);
    // The height is the tighter side: 500 / 3000 = 0.16666..., against 800 / 4000 = 0.2 for the
    // width. Cutting the digits matters here, since 0.166667 * 3000 = 500.001 would no longer fit
    // in the view.
    EXPECT_DOUBLE_EQ(s.viewport->GetImageZoom(), 0.166666);
    const DPoint size = s.viewport->GetImageSizeInView();
    EXPECT_LE(size.x, 800);
    EXPECT_LE(size.y, 500);
    // The shown width is about 666.66 pixels, which leaves about 66.67 on either side. Whole-pixel
    // edges can make the two margins differ by one, hence the tolerance below.
    const IRect shown = s.viewport->ImageRectToView(IRect(0, 0, 4000, 3000));
    // Centred: equal margins left and right (to the pixel).
    EXPECT_NEAR(shown.x1, 800 - shown.x2, 1);
    s.viewport->DisconnectSource(p.get());
}

TEST(FastViewportItems, SecondBaseStartsHiddenAndTakesOverOnDisconnect)
{
    ShownViewport s;
    auto a = MakePyramid(300, 200);
    auto b = MakePyramid(640, 480);
    // The spy listens to SetBaseImage, which is a signal here despite its name.
    QSignalSpy base(s.viewport.get(), &FastViewport::SetBaseImage);
    EXPECT_TRUE(s.viewport->ConnectSource(a.get()));
    EXPECT_TRUE(s.viewport->ConnectSource(b.get()));
    EXPECT_FALSE(s.viewport->ConnectSource(a.get())); // twice: refused
    EXPECT_EQ(s.viewport->ItemCount(), 2);
    // The first image connected stays the base; connecting a second one to the same layer changes
    // neither the base size nor the visible item.
    EXPECT_EQ(s.viewport->GetBaseImageSize(), ISize(300, 200));
    EXPECT_FALSE(s.viewport->FindItem(b.get())->IsVisible());
    // Drops the signals sent while connecting, so that the count below covers only the change of
    // base from a to b.
    base.clear();
    s.viewport->DisconnectSource(a.get());
    EXPECT_EQ(s.viewport->GetBaseImageSize(), ISize(640, 480));
    EXPECT_TRUE(s.viewport->FindItem(b.get())->IsVisible());
    EXPECT_GE(base.count(), 1);
    // With the last base gone there is no successor, and the viewport must report that it has no
    // base image.
    s.viewport->DisconnectSource(b.get());
    EXPECT_FALSE(s.viewport->HasBaseImage());
}

TEST(FastViewportItems, OrderFollowsLayerGroups)
{
    ShownViewport s;
    auto base = MakePyramid(100, 100);
    auto l7 = MakePyramid(100, 100);
    auto l3 = MakePyramid(100, 100);
    auto l5 = MakePyramid(100, 100);
    auto l1 = MakePyramid(100, 100);
    // The sources are connected out of order on purpose: if items were simply appended, the
    // expected list below would not come out.
    s.viewport->ConnectSource(l7.get(), DPoint(), 7);
    s.viewport->ConnectSource(base.get(), DPoint(), 0);
    s.viewport->ConnectSource(l3.get(), DPoint(), 3);
    s.viewport->ConnectSource(l5.get(), DPoint(), 5);          // same group as 3: after it
    s.viewport->ConnectSource(l1.get(), DPoint(), 1, 1.0f, 0); // start of group 1
    // Sorted by group, with 3 before 5 because layers 3 and 5 share a group and 3 was connected
    // first.
    const DataStorage::DataPyramid* expected[] = {base.get(), l1.get(), l3.get(), l5.get(), l7.get()};
    ASSERT_EQ(s.viewport->ItemCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s.viewport->Item(i)->GetSource(), expected[i]) << i;
    // Position 0 relative to a reference of the same group goes before it.
    auto l4 = MakePyramid(100, 100);
    // l5 stands at index 3 at this point, so l4 must take that index and push l5 to 4.
    s.viewport->ConnectSource(l4.get(), DPoint(), 4, 1.0f, 0, l5.get());
    EXPECT_EQ(s.viewport->Item(3)->GetSource(), l4.get());
    s.viewport->DisconnectAll();
    EXPECT_EQ(s.viewport->ItemCount(), 0);
}

TEST(FastViewportItems, OffsetItemsMapWithTheirOffset)
{
    ShownViewport s;
    auto base = MakePyramid(1000, 1000);
    auto over = MakePyramid(10, 10);
    s.viewport->ConnectSource(base.get());
    s.viewport->ConnectSource(over.get(), DPoint(20, 30), 2);
    s.viewport->SetImagePivotScale(DPoint(500, 500), DPoint(2, 2));
    const DPoint a = s.viewport->ImageToView(DPoint(1, 1), nullptr);
    const DPoint b = s.viewport->ImageToView(DPoint(1, 1), over.get());
    // The same item point is mapped once as a base point and once through the overlay, so the view
    // offset cancels out and only the item offset times the zoom remains: 20 * 2 = 40 and 30 * 2 =
    // 60.
    EXPECT_DOUBLE_EQ(b.x - a.x, 40);
    EXPECT_DOUBLE_EQ(b.y - a.y, 60);
    // The way back must use the same source; mapping b without it would give (21, 31) rather than
    // (1, 1).
    const DPoint back = s.viewport->ViewToImage(b, over.get());
    EXPECT_NEAR(back.x, 1, 1e-12);
    EXPECT_NEAR(back.y, 1, 1e-12);
    s.viewport->DisconnectAll();
}

TEST(FastViewportItems, DestroyedSourceIsDroppedNotFatal)
{
    ShownViewport s;
    auto a = MakePyramid(50, 40);
    s.viewport->ConnectSource(a.get());
    // The source is destroyed while still connected. The viewport has to remove the item by
    // itself, or it would keep a pointer to freed memory.
    a.reset();
    EXPECT_EQ(s.viewport->ItemCount(), 0);
    EXPECT_FALSE(s.viewport->HasBaseImage());
    auto d = std::make_unique<Decoration>();
    d->Reset(2, 1.0f, true, 0);
    d->AddArea(0, 0, 9, 9, true);
    d->EndBuild();
    s.viewport->ConnectDecoration(d.get());
    EXPECT_TRUE(s.viewport->IsConnected(d.get()));
    // Decorations follow the same rule as sources: destruction alone takes them off the list.
    d.reset();
    // The caption decoration is not connected, so the list is empty again.
    EXPECT_TRUE(s.viewport->Decorations().empty());
}

TEST(FastViewportColours, SameColourAnnouncesNothing)
{
    ShownViewport s;
    QSignalSpy spy(s.viewport.get(), &FastViewport::EffectSchemeChanged);
    // Setting the current colour again must send no signal, which also means that spy[0] below
    // belongs to the first real change.
    s.viewport->SetBackgroundColor(s.viewport->GetBackgroundColor());
    EXPECT_EQ(spy.count(), 0);
    s.viewport->SetBackgroundColor(QColor(1, 2, 3));
    s.viewport->SetMaskColor(QColor(0, 255, 0, 128));
    s.viewport->SetStripes(Qt::white, Qt::black, 8);
    // An ASSERT, since the lines after it index three recorded signals. Their argument tells which
    // setting changed: 0 for the background, 3 for the mask and 4 for the stripes.
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy[0][0].toInt(), 0);
    EXPECT_EQ(spy[1][0].toInt(), 3);
    EXPECT_EQ(spy[2][0].toInt(), 4);
}

TEST(FastViewportRepaint, RequestsAreMerged)
{
    ShownViewport s;
    FastViewport& v = *s.viewport;
    v.Repaint(1);
    v.Repaint(1);
    EXPECT_TRUE(v.RepaintTimerActive());
    EXPECT_EQ(v.RepaintInterval(), 1);
    v.Repaint(500); // 500 * 2 >= 1: merged into the running 1 ms timer
    EXPECT_EQ(v.RepaintInterval(), 1);

    // A fresh viewport is needed, because s still has its 1 ms timer running and would merge the
    // longer request again.
    ShownViewport t;
    int paints = 0, present = 0; // the frame asked for by show() stops the timer
    t.viewport->OnTestPaintGPU(false, &paints, &present);
    t.viewport->PaintFrame(t.widget->Device());
    // The timer must be idle here; with a short one still running, the request for 500 ms would be
    // merged and the interval would not become 500.
    ASSERT_FALSE(t.viewport->RepaintTimerActive());
    t.viewport->Repaint(500);
    EXPECT_EQ(t.viewport->RepaintInterval(), 500);
    t.viewport->Repaint(1); // 2 < 500: replaces it
    EXPECT_EQ(t.viewport->RepaintInterval(), 1);
}

TEST(FastViewportRepaint, HiddenViewportCountsNothing)
{
    ShownViewport s;
    s.viewport->hide();
    int paints = 0, present = 0;
    // Even a forced paint must do nothing while the viewport is hidden: neither paints nor
    // presents.
    s.viewport->OnTestPaintGPU(true, &paints, &present);
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(present, 0);
}

TEST(FastViewportRepaint, FullOrPartialFrames)
{
    // At scale 1 an image of 1000 covers the 400-pixel view and is redrawn in full, while one of
    // 100 leaves a border and gets partial frames.
    struct Case
    {
        int image;
        bool fullRedraw;
        bool smaller;
    } cases[] = {{1000, true, false}, {100, false, true}};
    for (const Case& c : cases) {
        ShownViewport s(400, 400);
        auto p = MakePyramid(c.image, c.image);
        s.viewport->ConnectSource(p.get());
        s.viewport->SetImagePivotScale(DPoint(c.image / 2.0, c.image / 2.0), DPoint(1, 1));
        int paints = 0, present = 0;
        s.viewport->OnTestPaintGPU(false, &paints, &present);
        EXPECT_EQ(s.viewport->FullRedraw(), c.fullRedraw) << c.image;
        EXPECT_EQ(s.viewport->ImageSmaller(), c.smaller);
        EXPECT_TRUE(s.viewport->DrawsImage());
        if (c.smaller) {
            // Centred at scale 1: (400 - 100) / 2 = 150, and 150 + 100 = 250 for the far edge,
            // which is exclusive.
            EXPECT_EQ(s.viewport->ImageRectInView(), IRect(150, 150, 250, 250));
        }
        s.viewport->DisconnectAll();
    }
}

TEST(FastViewportRepaint, NavigatorRedrawsFullyOnlyWhenForced)
{
    for (bool force : {false, true}) {
        ShownViewport s(200, 200, "NavigatorViewport");
        auto p = MakePyramid(100, 100);
        s.viewport->ConnectSource(p.get());
        s.viewport->SetImagePivotScale(DPoint(50, 50), DPoint(1, 1));
        int paints = 0, present = 0;
        s.viewport->OnTestPaintGPU(false, &paints, &present); // uses up the connect's full repaint
        // With the first frame out of the way, a full redraw can only come from the force
        // argument, so FullRedraw must equal it.
        s.viewport->OnTestPaintGPU(force, &paints, &present);
        EXPECT_EQ(s.viewport->FullRedraw(), force);
        s.viewport->DisconnectAll();
    }
}

TEST(FastViewportRepaint, NothingDirtyPaintsNothingButPresents)
{
    ShownViewport s(400, 400);
    auto p = MakePyramid(100, 100);
    s.viewport->ConnectSource(p.get());
    GPUDevice& d = *s.widget->Device();
    // Frames until every tile is up; then a frame with nothing to do.
    int frames = 0;
    // Runs until a frame paints nothing. The limit of 50 turns a viewport that never comes to rest
    // into a failed check instead of an endless loop.
    while (ViewTest::RunFrame(*s.viewport, d) && frames < 50)
        ++frames;
    EXPECT_LT(frames, 50);
    int present = 0;
    EXPECT_EQ(ViewTest::RunFrame(*s.viewport, d, false, &present), 0);
    // An idle frame is still presented once, although nothing was painted.
    EXPECT_EQ(present, 1);
    s.viewport->DisconnectAll();
}

namespace {
// A viewport that draws into a raster device of its own size, for tests that look at pixels. The
// device is declared before the viewport, so it is destroyed after it.
struct OffscreenView
{
    OffscreenView(int w, int h)
    {
        QString error;
        device = GPUDevice::CreateOffscreen(Backend::Raster, QSize(w, h), &error);
        viewport.SetOffscreenDevice(device.get());
        viewport.SetViewportRect(IRect(0, 0, w, h));
        viewport.show();
    }
    // Detaches the device first; the members are destroyed only after this body has run.
    ~OffscreenView() { viewport.SetOffscreenDevice(nullptr); }
    // Runs frames through SettleFrames before reading, so that the picture is not taken halfway
    // through loading. The read is kept between MakeCurrent and DoneCurrent, and the result is
    // converted to ARGB32 so that pixel values have one known layout.
    QImage Settle()
    {
        ViewTest::SettleFrames(viewport, *device);
        device->MakeCurrent();
        QImage img = device->ReadFrame().convertToFormat(QImage::Format_ARGB32);
        device->DoneCurrent();
        return img;
    }
    std::unique_ptr<GPUDevice> device;
    FastViewport viewport;
};
} // namespace

TEST(FastViewportFrames, DecorationsAndCaptionReachTheFrame)
{
    OffscreenView v(200, 120);
    Decoration d;
    d.Reset(2, 1.0f, true, 0);
    d.SetColor(QColor(255, 0, 0));
    // Both corners belong to the area, so it covers 20 to 49 by 30 to 59. The checks take the two
    // corner pixels and then (50, 60) and (19, 45), just outside.
    d.AddArea(20, 30, 49, 59, true);
    d.SetColor(QColor(0, 0, 255));
    d.AddLine(100, 10, 100, 100);
    d.EndBuild();
    v.viewport.ConnectDecoration(&d);
    v.viewport.SetCaption(QStringLiteral("After"));
    const QImage img = v.Settle();
    const QColor bg = v.viewport.GetBackgroundColor();
    EXPECT_EQ(QColor(img.pixel(20, 30)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(img.pixel(49, 59)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(img.pixel(50, 60)), bg);
    EXPECT_EQ(QColor(img.pixel(19, 45)), bg);
    EXPECT_EQ(QColor(img.pixel(100, 50)), QColor(0, 0, 255));
    // The line is one pixel wide: column 100 is blue and column 101 is already background.
    EXPECT_EQ(QColor(img.pixel(101, 50)), bg);
    // The caption: light text centred at the top; nothing like it lower down.
    int light = 0, lightBelow = 0;
    // The blue line crosses this band, but qGray gives 39 for pure blue and 87 for pure red, so
    // neither decoration can count as light text.
    for (int y = 0; y < 40; ++y)
        for (int x = 60; x < 140; ++x)
            light += qGray(img.pixel(x, y)) > 200;
    for (int y = 80; y < 120; ++y)
        for (int x = 0; x < 90; ++x)
            lightBelow += qGray(img.pixel(x, y)) > 200;
    EXPECT_GT(light, 20);
    EXPECT_EQ(lightBelow, 0);
    v.viewport.DisconnectDecoration(&d);
}

TEST(FastViewportFrames, MovedDecorationLeavesNoTrace)
{
    OffscreenView v(160, 100);
    auto p = MakePyramid(40, 30); // smaller than the view: partial frames
    v.viewport.ConnectSource(p.get());
    Decoration d;
    d.Reset(2, 1.0f, true, 0);
    d.SetColor(QColor(0, 200, 0));
    d.AddArea(0, 0, 9, 9, true);
    d.EndBuild();
    v.viewport.ConnectDecoration(&d);
    QImage img = v.Settle();
    EXPECT_EQ(QColor(img.pixel(5, 5)), QColor(0, 200, 0));
    // Moves the square from 0..9 to 120..129 across and 70..79 down, so the sample point (5, 5)
    // becomes (125, 75).
    d.SetTransform(DAffineTransform::Translation(120, 70));
    int paints = 0, present = 0;
    // FullRedraw is read before Settle runs further frames, since those would replace the state of
    // the frame that handles the move.
    v.viewport.OnTestPaintGPU(false, &paints, &present);
    EXPECT_FALSE(v.viewport.FullRedraw()); // only the two areas are redrawn
    v.viewport.PaintFrame(v.device.get());
    img = v.Settle();
    EXPECT_EQ(QColor(img.pixel(5, 5)), v.viewport.GetBackgroundColor());
    EXPECT_EQ(QColor(img.pixel(125, 75)), QColor(0, 200, 0));
    v.viewport.DisconnectDecoration(&d);
    v.viewport.DisconnectSource(p.get());
}

TEST(FastViewportItems, SelectionBoundsComeFromTheTracedOutline)
{
    OffscreenView v(200, 150);
    auto base = MakePyramid(100, 80);
    DataStorage::DataPyramid mask(-1, QSize(100, 80));
    // One byte per pixel for a block of 30 x 20, which matches the stride of 30 passed to SetData.
    std::vector<uint8_t> ones(30 * 20, 255);
    const int32_t pair[] = {DataStorage::kChannelAlpha, -1, -1, 0};
    mask.SetData(IRect(40, 30, 70, 50), ones.data(), 30,
                 DataStorage::PixelFormat(reinterpret_cast<const DataStorage::PixelFormat::Pair*>(pair)));
    v.viewport.ConnectSource(base.get());
    v.viewport.ConnectSource(&mask, DPoint(5, -3), 8);
    // Frames are run before the bounds are read, because they come from the outline and not
    // directly from the mask data.
    v.Settle();
    // The filled block (40, 30)-(70, 50) shifted by the item offset (5, -3). The bounds follow the
    // filled pixels, not the 100 x 80 size of the mask.
    EXPECT_EQ(v.viewport.GetSelectionBounds(), DRect(45, 27, 75, 47));
    v.viewport.DisconnectSource(&mask);
    EXPECT_TRUE(v.viewport.GetSelectionBounds().IsEmpty());
    v.viewport.DisconnectSource(base.get());
}
