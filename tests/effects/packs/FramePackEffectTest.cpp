// The frame-pack effect: photographs rendered into a frame's openings,
// batch groups, the parameter lists and the overlay page's drag payloads.
#include "PackTestUtil.h"

#include "effects/framework/FilterRegistry.h"
#include "effects/packs/f26_Holes.h"
#include "effects/support/DataUtils.h"
#include "effects/support/ImageConvert.h"

#include "datastorage/DataPyramid.h"
#include "datastorage/ImageHelpers.h"
#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "dataview/gpu/DrawItem.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"

#include <QListWidget>
#include <QToolButton>
#include <QTemporaryDir>

#include "gui/GuiSettings.h"
#include <QMimeData>
#include <QDropEvent>

#include <memory>

using Zorpa::DataStorage::PixelPlane;
using Zorpa::DataStorage::ProgressData;

namespace {

// A frame of w x h in `colour`, opaque except in the windows.
PixelPlane MakeFrame(int w, int h, const std::vector<QRect>& windows, QColor colour = QColor(20, 40, 200))
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(colour);
    for (const QRect& r : windows)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                img.setPixel(x, y, qRgba(0, 0, 0, 0));
    PixelPlane plane;
    QImageToPlane(plane, img, false, true);
    return plane;
}

PixelPlane Solid(int w, int h, QColor c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    PixelPlane plane;
    QImageToPlane(plane, img, false, false);
    return plane;
}

QImage ToImage(const PixelPlane& plane)
{
    QImage out;
    Zorpa::DataStorage::PlaneToQImage(out, Zorpa::CMM::cProfile::ptr_t(), plane, true);
    return out.convertToFormat(QImage::Format_RGB32);
}

struct Effect
{
    Effect() : f(static_cast<f26_Holes*>(CreateNamedFilter(18))) {}
    std::unique_ptr<f26_Holes> f;
    f26_Holes_ui& page() { return *f26_Holes::Page(); }
};

} // namespace

TEST(FramePackEffect, RegisteredAsTypeEighteen)
{
    std::unique_ptr<filterBase> f(CreateNamedFilter(18));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->displayName, "Vova Dodivud Udazez");
    EXPECT_FALSE(f->UsesTransparency());
    ASSERT_NE(f26_Holes::Page(), nullptr);
}

TEST(FramePackEffect, PhotoFillsTheOpeningUnderTheFrame)
{
    Effect e;
    e.page().SetFrame(MakeFrame(400, 300, {QRect(100, 75, 200, 150)}));
    ASSERT_EQ(e.page().holes.size(), 1u);
    e.page().AddOverlayImage(Solid(160, 90, Qt::red), "osfile:///photo.png");
    ASSERT_EQ(e.page().overlays[0].holeId, 1);
    // Cover fit: 16:9 photo into a 4:3 opening (grown by one analysis pixel).
    const auto& o = e.page().overlays[0];
    EXPECT_NEAR(o.zoom.y() * 90, e.page().holes[0].height, 1e-9);
    PixelPlane out;
    ProgressData progress;
    ASSERT_TRUE(e.f->RenderInteractive(e.page().Snapshot(), false, out, &progress));
    EXPECT_NEAR(progress.Fraction(), 1.0, 1e-6);
    const QImage img = ToImage(out);
    ASSERT_EQ(img.size(), QSize(400, 300));
    EXPECT_EQ(QColor(img.pixel(200, 150)), QColor(Qt::red));
    EXPECT_EQ(QColor(img.pixel(110, 85)), QColor(Qt::red));
    EXPECT_EQ(QColor(img.pixel(20, 20)), QColor(20, 40, 200));
    EXPECT_EQ(QColor(img.pixel(399, 299)), QColor(20, 40, 200));

    QStringList names;
    QVariantList values;
    e.f->GetParams(names, values);
    ASSERT_EQ(names.size(), 3);
    EXPECT_EQ(names[2], "osfile:///photo.png");
    const QString v = values[2].toString();
    EXPECT_TRUE(v.startsWith("size(160,90)offset(")) << qPrintable(v);
    EXPECT_TRUE(v.contains("angle(0)zoom(")) << qPrintable(v);
}

TEST(FramePackEffect, UnplacedPhotoIsNeitherRenderedNorListed)
{
    Effect e;
    e.page().SetFrame(MakeFrame(300, 300, {})); // no opening
    e.page().AddOverlayImage(Solid(50, 50, Qt::red), "osfile:///a.png");
    EXPECT_EQ(e.page().overlays[0].holeId, -1);
    QStringList names;
    QVariantList values;
    e.f->GetParams(names, values);
    EXPECT_EQ(names.size(), 2);
    PixelPlane out;
    ASSERT_TRUE(e.f->RenderInteractive(e.page().Snapshot(), false, out, nullptr));
    EXPECT_EQ(QColor(ToImage(out).pixel(150, 150)), QColor(20, 40, 200));
}

// Five files through a frame of three openings: files 1, 2 and 4 have
// nothing to save; file 3 renders 1 to 3; the last renders 4 and 5 with the
// third opening white.
TEST(FramePackEffect, BatchGroupsFillTheOpenings)
{
    Effect e;
    const std::vector<QRect> windows{QRect(20, 50, 160, 200), QRect(220, 50, 160, 200), QRect(420, 50, 160, 200)};
    e.page().SetFrame(MakeFrame(600, 300, windows));
    ASSERT_EQ(e.page().holes.size(), 3u);
    const QColor colours[5] = {Qt::red, Qt::green, Qt::yellow, Qt::cyan, Qt::magenta};
    std::vector<bool> nothingToSave;
    QImage last, third;
    for (int i = 0; i < 5; ++i) {
        ProgressData progress;
        PixelPlane out;
        ASSERT_TRUE(e.f->RenderBatch(e.page().Snapshot(), Solid(80, 100, colours[i]), i == 4, false, out, &progress))
            << i;
        nothingToSave.push_back(progress.IsFinished());
        if (i == 2)
            third = ToImage(out);
        if (i == 4)
            last = ToImage(out);
    }
    EXPECT_EQ(nothingToSave, (std::vector<bool>{true, true, false, true, false}));
    // The three openings hold files 1 to 3, each clipped by its own opening.
    std::vector<QColor> seen;
    for (const QRect& w : windows)
        seen.push_back(QColor(third.pixel(w.center())));
    std::sort(seen.begin(), seen.end(), [](const QColor& a, const QColor& b) { return a.rgb() < b.rgb(); });
    std::vector<QColor> want{colours[0], colours[1], colours[2]};
    std::sort(want.begin(), want.end(), [](const QColor& a, const QColor& b) { return a.rgb() < b.rgb(); });
    EXPECT_EQ(seen, want);
    int white = 0;
    for (const QRect& w : windows)
        white += QColor(last.pixel(w.center())) == QColor(Qt::white);
    EXPECT_EQ(white, 1);
    EXPECT_TRUE(e.page().batchQueue.empty());
}

TEST(FramePackEffect, DragPayloadMustNameARow)
{
    Effect e;
    e.page().AddOverlayImage(Solid(10, 10, Qt::red), "osfile:///a.png");
    e.page().AddOverlayImage(Solid(10, 10, Qt::blue), "osfile:///b.png");
    e.page().AddOverlayImage(Solid(10, 10, Qt::blue), "osfile:///b.png"); // same URL: once
    ASSERT_EQ(e.page().overlays.size(), 2u);
    struct Case
    {
        QByteArray payload;
        int row;
    } cases[] = {
        {f26_Holes_ui::EncodeDragRow(1), 1},  {f26_Holes_ui::EncodeDragRow(0), 0},
        {f26_Holes_ui::EncodeDragRow(2), -1}, {f26_Holes_ui::EncodeDragRow(-1), -1},
        {QByteArray("\x01\x00\x00", 3), -1},  {QByteArray("\x01\x00\x00\x00\x00", 5), -1},
    };
    for (const Case& c : cases) {
        QMimeData mime;
        mime.setData(f26_Holes_ui::kMimeType, c.payload);
        EXPECT_EQ(e.page().DecodeDragRow(&mime), c.row) << c.payload.toHex().constData();
    }
    QMimeData other;
    other.setData("text/plain", f26_Holes_ui::EncodeDragRow(0));
    EXPECT_EQ(e.page().DecodeDragRow(&other), -1);
    e.page().MoveOverlay(1, 0);
    EXPECT_EQ(e.page().overlays[0].url, "osfile:///b.png");
    EXPECT_EQ(e.page().list()->item(0)->data(Qt::UserRole).toString(), "osfile:///b.png");
    e.page().Unload(0);
    ASSERT_EQ(e.page().overlays.size(), 1u);
    EXPECT_EQ(e.page().list()->count(), 1);
}

// A frame of the default pack, loaded the way the editor loads frames.
TEST(FramePackEffect, DefaultPackFramesHaveTheirOpenings)
{
    const QString pack = ZorpaTest::SourceDir() + "/effects/packs/resources/FramePack0.zip";
    DataUtils data;
    ASSERT_TRUE(data.packModel.SetZipFile(pack));
    data.packPath = pack;
    Effect e;
    e.page().data = &data;
    struct Case
    {
        const char* frame;
        size_t holes;
    } cases[] = {{"Frame 1.png", 1}, {"Oval.png", 1}, {"Two windows.png", 2}, {"Triptych.png", 3}};
    for (const Case& c : cases) {
        ASSERT_TRUE(e.page().LoadFrame(QStringLiteral("zippack0://") + c.frame)) << c.frame;
        EXPECT_EQ(e.page().holes.size(), c.holes) << c.frame;
        EXPECT_FALSE(e.page().wholeFrame);
    }
    e.page().data = nullptr;
}

// With an image window the frame is shown over the editor's image in the
// before view only, and taken away again on detaching.
TEST(FramePackEffect, FrameShownInTheBeforeView)
{
    Effect e;
    DataUtils data;
    Zorpa::DataView::ImageWindow window;
    window.resize(400, 300);
    window.show();
    e.page().data = &data;
    e.page().SetImageWindow(&window);
    e.page().SetFrame(MakeFrame(400, 300, {QRect(100, 75, 200, 150)}));
    data.viewMode = 1;
    e.page().Attach(true);
    Zorpa::GPU::FastViewport* viewport = window.GetPrimaryViewport();
    ASSERT_NE(e.page().FramePyramid(), nullptr);
    ASSERT_TRUE(viewport->IsConnected(e.page().FramePyramid()));
    EXPECT_TRUE(viewport->FindItem(e.page().FramePyramid())->IsVisible());
    // A placed photograph is drawn as a decoration over the frame.
    e.page().AddOverlayImage(Solid(160, 90, Qt::red), "osfile:///photo.png");
    e.page().RecalcFrameViewport();
    ASSERT_NE(e.page().DecorationOf("osfile:///photo.png"), nullptr);
    EXPECT_TRUE(viewport->IsConnected(e.page().DecorationOf("osfile:///photo.png")));
    e.page().Unload(0);
    EXPECT_EQ(e.page().DecorationOf("osfile:///photo.png"), nullptr);
    data.viewMode = 0;
    e.f->ViewChanged();
    EXPECT_FALSE(viewport->FindItem(e.page().FramePyramid())->IsVisible());
    e.page().Attach(false);
    EXPECT_FALSE(viewport->IsConnected(e.page().FramePyramid()));
    e.page().SetImageWindow(nullptr);
    e.page().data = nullptr;
}

TEST(FramePackEffect, FrameResolutionFromItsSize)
{
    QTemporaryDir dir;
    DataUtils data;
    Effect e;
    e.page().data = &data;
    struct Case
    {
        int side;
        double dpi;
    } cases[] = {{3508, 300}, {2000, 180}, {800, 72}};
    for (const Case& c : cases) {
        const QString path = dir.path() + QString("/f%1.png").arg(c.side);
        QImage img(c.side, 40, QImage::Format_ARGB32);
        img.fill(qRgba(10, 10, 10, 255));
        ASSERT_TRUE(img.save(path));
        ASSERT_TRUE(e.page().LoadFrame("osfile://" + path)) << c.side;
        EXPECT_EQ(data.holesFrameResolution, QPointF(c.dpi, c.dpi)) << c.side;
    }
    e.page().data = nullptr;
}

// A new frame with fewer openings goes to the photographs placed most often.
TEST(FramePackEffect, RefitByPlacementCounts)
{
    Effect e;
    e.page().SetFrame(
        MakeFrame(600, 300, {QRect(20, 50, 160, 200), QRect(220, 50, 160, 200), QRect(420, 50, 160, 200)}));
    for (const char* url : {"osfile:///a.png", "osfile:///b.png", "osfile:///c.png"})
        e.page().AddOverlayImage(Solid(80, 100, Qt::red), url);
    for (const OverlayImage& o : e.page().overlays)
        ASSERT_GT(o.holeId, 0);
    e.page().placeCounts["osfile:///a.png"] = 5;
    e.page().placeCounts["osfile:///b.png"] = 1;
    e.page().placeCounts["osfile:///c.png"] = 3;
    e.page().SetFrame(MakeFrame(600, 300, {QRect(20, 50, 160, 200), QRect(420, 50, 160, 200)}));
    ASSERT_EQ(e.page().holes.size(), 2u);
    EXPECT_GT(e.page().overlays[0].holeId, 0);
    EXPECT_EQ(e.page().overlays[1].holeId, -1);
    EXPECT_GT(e.page().overlays[2].holeId, 0);
    // Double-clicking the unplaced one with every opening taken evicts the
    // occupant of the best opening.
    e.page().my_listWidget_itemDoubleClicked(e.page().list()->item(1));
    EXPECT_GT(e.page().overlays[1].holeId, 0);
    int placed = 0;
    for (const OverlayImage& o : e.page().overlays)
        placed += o.holeId > 0;
    EXPECT_EQ(placed, 2);
    EXPECT_EQ(e.page().placeCounts["osfile:///b.png"], 2);
}

TEST(FramePackEffect, RecentFilesKeepThirty)
{
    QTemporaryDir dir;
    QStringList recent;
    for (int i = 0; i < 30; ++i) {
        const QString p = dir.path() + QString("/r%1.png").arg(i);
        QImage(4, 4, QImage::Format_RGB32).save(p);
        recent << p;
    }
    recent.insert(5, dir.path() + "/deleted.png");
    Zorpa::GUI::GuiSettingsGroup(QString()).setValue("recentFiles", recent);
    const QString fresh = dir.path() + "/new.png";
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::green);
    img.save(fresh);
    Effect e;
    e.page().LoadPhotos({fresh});
    const QStringList now = Zorpa::GUI::GuiSettingsGroup(QString()).value("recentFiles").toStringList();
    ASSERT_EQ(now.size(), 30);
    EXPECT_EQ(now.last(), fresh);
    EXPECT_FALSE(now.contains(dir.path() + "/deleted.png"));
    EXPECT_FALSE(now.contains(dir.path() + "/r0.png")) << "the oldest entry is dropped";
    ASSERT_EQ(e.page().overlays.size(), 1u);
    EXPECT_EQ(e.page().overlays[0].url, "osfile://" + fresh);
    Zorpa::GUI::GuiSettingsGroup(QString()).setValue("recentFiles", QStringList());
}

// Rows dropped on other rows reorder the list; dropped on the unload button
// they unload the current row; foreign payloads are refused.
TEST(FramePackEffect, DropsOnTheListAndTheUnloadButton)
{
    Effect e;
    f26_Holes_ui& page = e.page();
    page.resize(600, 200);
    page.show();
    page.AddOverlayImage(Solid(300, 200, Qt::red), "osfile:///a.png");
    page.AddOverlayImage(Solid(300, 200, Qt::blue), "osfile:///b.png");
    ASSERT_FALSE(page.list()->item(0)->icon().isNull());
    QCoreApplication::processEvents();
    auto drop = [&](QWidget* target, const QPoint& at, const QByteArray& payload, const char* type) {
        QMimeData mime;
        mime.setData(type, payload);
        // The application delivers a drop only to the widget that accepted
        // the drag's entry.
        QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent event(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
        return event.isAccepted();
    };
    const QPoint first = page.list()->visualItemRect(page.list()->item(0)).center();
    EXPECT_FALSE(drop(page.list()->viewport(), first, "junk", f26_Holes_ui::kMimeType));
    EXPECT_EQ(page.overlays[0].url, "osfile:///a.png");
    EXPECT_TRUE(drop(page.list()->viewport(), first, f26_Holes_ui::EncodeDragRow(1), f26_Holes_ui::kMimeType));
    EXPECT_EQ(page.overlays[0].url, "osfile:///b.png");
    EXPECT_EQ(page.list()->item(0)->data(Qt::UserRole).toString(), "osfile:///b.png");
    page.list()->setCurrentRow(1);
    EXPECT_TRUE(drop(page.unloadButton(), QPoint(5, 5), f26_Holes_ui::EncodeDragRow(0), f26_Holes_ui::kMimeType));
    ASSERT_EQ(page.overlays.size(), 1u);
    EXPECT_EQ(page.overlays[0].url, "osfile:///b.png");
    page.hide();
}

// A run reads the page as it was when the editor read the widgets before
// the run, not the live page.
TEST(FramePackEffect, RunsReadTheSnapshot)
{
    Effect e;
    e.page().SetFrame(MakeFrame(400, 300, {QRect(100, 75, 200, 150)}));
    e.page().AddOverlayImage(Solid(160, 90, Qt::red), "osfile:///photo.png");
    QWidget pageWidget;
    e.f->SyncUi(&pageWidget, 2, nullptr);
    e.page().Unload(0);
    const Zorpa::DataStorage::DataPyramid source(Solid(10, 10, Qt::black));
    PixelPlane out;
    ASSERT_TRUE(e.f->Run(source, out, nullptr, nullptr, false, nullptr, nullptr, nullptr));
    EXPECT_EQ(QColor(ToImage(out).pixel(200, 150)), QColor(Qt::red));
    e.f->SyncUi(&pageWidget, 2, nullptr);
    ASSERT_TRUE(e.f->Run(source, out, nullptr, nullptr, false, nullptr, nullptr, nullptr));
    EXPECT_EQ(QColor(ToImage(out).pixel(200, 150)), QColor(Qt::white));
}
