// The navigator shows what the main view shows, driven through the window's
// own events: in print mode the sheet with the picture placed on it (a copy
// on the page and the sheets of a poster), and with the framing effect the
// frame with the photographs set into its openings. The navigator widget is
// grabbed as the window paints it; a picture of one strong colour on a white
// sheet or a grey frame can only be the placed picture.
#include "EditorTestSupport.h"
#include "common/WaitFor.h"

#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "dataview/Navigator.h"
#include "dataview/gpu/GPUWidget.h"
#include "editor/PluginUI.h"
#include "effects/packs/f26_Holes.h"
#include "effects/packs/f26_Holes_ui.h"
#include "fileformat/FileFormatManager.h"
#include "gui/GuiSettings.h"
#include "print/PrintFilterCore.h"
#include "print/PrintFilterCoreDetail.h"
#include "print/PrintFilterCoreForm.h"
#include "print/PrintPlacementTool.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <deque>

namespace {

using Zorpa::Document::FileFormat::FileDialogProvider;
using Zorpa::Document::FileFormat::FileFormatManager;
using Zorpa::Document::FileFormat::SaveOptionsPtr;

// Answers each open dialog with the next queued list of files.
class QueuedOpenDialog : public FileDialogProvider
{
public:
    std::deque<QStringList> answers;
    QStringList RunOpenDialog(QWidget*, FileFormatManager*, const QString&, bool, const QString&) override
    {
        if (answers.empty())
            return {};
        QStringList a = answers.front();
        answers.pop_front();
        return a;
    }
    SaveOptionsPtr RunSaveDialog(QWidget*, FileFormatManager*, Zorpa::Document::FileFormat::FileFormatBase*,
                                 const QString&, const QString&, const Zorpa::DataStorage::PixelPlane&,
                                 const Zorpa::Document::MetaData::ptr_t&, const QString&, bool) override
    {
        return SaveOptionsPtr();
    }
};

// A PNG of one colour, w x h pixels.
QString WritePicture(const QString& path, int w, int h, QColor colour)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    EXPECT_TRUE(img.save(path, "PNG"));
    return path;
}

// Pixels of the grab within 40 of the colour on each channel.
int PixelsOf(const QImage& grab, QColor colour)
{
    const QImage image = grab.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c(image.pixel(x, y));
            if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
                std::abs(c.blue() - colour.blue()) < 40)
                ++n;
        }
    return n;
}

class NavigatorPreview : public EditorWindowTest
{
protected:
    NavigatorPreview() : EditorWindowTest(QSize(1280, 900), false) {}
    void BeforeWindow() override
    {
        Zorpa::PrintSettingsGroup().remove(QString());
        Zorpa::SettingsGroupRW gui = Zorpa::GUI::GuiSettingsGroup(QString());
        gui.setValue("packFolder", dir.path());
        gui.setValue("frameZoomFit", true);
        gui.setValue("likedPackNames", QStringList());
        gui.setValue("likedPackItems", QStringList());
        FileFormatManager::SetFileDialogProvider(&dialogs);
    }
    void TearDown() override
    {
        if (w)
            w->Data().resultSaved_ = 1;
        EditorWindowTest::TearDown();
        FileFormatManager::SetFileDialogProvider(nullptr);
        Zorpa::GUI::GuiSettingsGroup(QString()).remove("packFolder");
        Zorpa::PrintSettingsGroup().remove(QString());
    }
    Zorpa::DataView::Navigator* Nav() const { return Find<Zorpa::DataView::Navigator>("mainNavigator"); }
    // The navigator's picture as the window paints it.
    QImage GrabNavigator()
    {
        Pump();
        Zorpa::DataView::Navigator* nav = Nav();
        EXPECT_NE(nav, nullptr);
        if (!nav || !nav->GetGPUWidget())
            return QImage();
        EXPECT_TRUE(nav->GetGPUWidget()->isVisible());
        return nav->GetGPUWidget()->grab().toImage();
    }
    // Lets the window draw (print mode keeps timers of its own running).
    static void Pump(int ms = 300) { ZorpaTest::RunEventsFor(ms); }
    void CtrlKey(Qt::Key key)
    {
        QApplication::setActiveWindow(w.get());
        QTest::keyClick(w.get(), key, Qt::ControlModifier);
        Settle(*w);
    }

    QueuedOpenDialog dialogs;
};

} // namespace

TEST_F(NavigatorPreview, PrintModeShowsThePlacedPictureOnTheSheet)
{
    OpenWindow();
    const QColor red(230, 20, 20);
    ASSERT_TRUE(Loaded(WritePicture(dir.filePath("red.png"), 600, 400, red)));
    ASSERT_GT(PixelsOf(GrabNavigator(), red), 100) << "the navigator shows the picture outside print mode";
    CtrlKey(Qt::Key_P);
    ASSERT_TRUE(w->InPrintMode());
    Zorpa::PrintFilterCommon* core = w->PrintCore();
    ASSERT_NE(core, nullptr);
    if (!core->Form()->btnPrint->isEnabled())
        GTEST_SKIP() << "no printer: the sheet has no placement tool";

    const QImage page = GrabNavigator();
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(PixelsOf(page, Qt::white), 100) << "the sheet is not shown";
    const int onPage = PixelsOf(page, red);
    EXPECT_GT(onPage, 100) << "the navigator shows a blank sheet";

    // The picture sits where the main view places it: its centre on the
    // sheet maps to a red pixel of the navigator.
    Zorpa::GPU::FastViewport* nv = Nav()->GetViewport();
    const Zorpa::DRect block = core->PlacementTool()->ImageRect();
    const double k = core->ScreenResolution().x;
    const Zorpa::DPoint centre =
        nv->ImageToView(Zorpa::DPoint((block.x1 + block.x2) / 2 * k, (block.y1 + block.y2) / 2 * k));
    const Zorpa::IRect r = nv->GetViewportRect();
    const QPoint at(int(centre.x + r.x1), int(centre.y + r.y1));
    ASSERT_TRUE(page.rect().contains(at));
    const QColor c(page.pixel(at));
    EXPECT_GT(c.red(), 180);
    EXPECT_LT(c.green(), 80);

    // A poster of sheets of the picture three times enlarged: the navigator
    // shows their parts too.
    ASSERT_TRUE(core->SetSetting(QStringLiteral("PrintMode"), QStringLiteral("1")));
    ASSERT_TRUE(core->SetSetting(QStringLiteral("MoveMode"), QStringLiteral("2")));
    ASSERT_TRUE(core->SetSetting(QStringLiteral("Scale"), QStringLiteral("3")));
    // The enlarged picture at the navigator's scale, split over the sheets.
    const double wide = 3.0 * 600 / core->ImageResolution().x * k * nv->GetImageScale().x;
    const double area = wide * wide * 400 / 600;
    ASSERT_GT(area, 1000);
    EXPECT_NEAR(PixelsOf(GrabNavigator(), red), area, area * 0.15) << "the poster's sheets are blank in the navigator";

    // Leaving print mode takes the placement off the navigator again.
    w->my_PrintDlg_closed();
    Settle(*w);
    ASSERT_FALSE(w->InPrintMode());
    EXPECT_GT(PixelsOf(GrabNavigator(), red), 100);
}
TEST_F(NavigatorPreview, FramingShowsThePhotographsInTheOpenings)
{
    OpenWindow();
    ASSERT_TRUE(w->SelectEffect("Vova Dodivud Udazez"));
    auto* frames = w->findChild<QComboBox*>("cbIcoItem4");
    ASSERT_NE(frames, nullptr);
    frames->setCurrentIndex(3);
    Settle(*w);
    f26_Holes_ui* page = f26_Holes::Page();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->holes.size(), 2u);
    const QColor blue(20, 40, 230);
    EXPECT_LT(PixelsOf(GrabNavigator(), blue), 5);

    dialogs.answers.push_back({WritePicture(dir.filePath("blue.png"), 600, 400, blue)});
    CtrlKey(Qt::Key_O);
    ASSERT_EQ(page->overlays.size(), 1u);
    const int hole = page->overlays[0].holeId;
    ASSERT_GT(hole, 0);
    const QImage framed = GrabNavigator();
    ASSERT_FALSE(framed.isNull());
    EXPECT_GT(PixelsOf(framed, blue), 50) << "the navigator shows the bare frame";

    // The photograph fills the centre of its opening in the navigator.
    const Zorpa::Packs::FrameHole* h = nullptr;
    for (const auto& each : page->holes)
        if (each.id == hole)
            h = &each;
    ASSERT_NE(h, nullptr);
    Zorpa::GPU::FastViewport* nv = Nav()->GetViewport();
    const Zorpa::DPoint centre = nv->ImageToView(Zorpa::DPoint(h->centreX, h->centreY));
    const Zorpa::IRect r = nv->GetViewportRect();
    const QPoint at(int(centre.x + r.x1), int(centre.y + r.y1));
    ASSERT_TRUE(framed.rect().contains(at));
    const QColor c(framed.pixel(at));
    EXPECT_GT(c.blue(), 180);
    EXPECT_LT(c.red(), 80);

    // Taken out of its opening, the photograph leaves the navigator too.
    page->list()->setCurrentRow(0);
    page->unloadButton()->click();
    Settle(*w);
    EXPECT_LT(PixelsOf(GrabNavigator(), blue), 5);
}
