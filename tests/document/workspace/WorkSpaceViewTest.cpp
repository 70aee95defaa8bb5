// The workspace's view binding against a recording window: which pyramid
// the viewport shows, with which colours, when the view work runs (now or at
// the next validation), the second window, the viewport's colour-scheme
// changes, and the path overlay's change notice.
#include "FakeView.h"
#include "document/DocumentPaths.h"
#include "document/SceneGraph.h"
#include "document/Selection.h"
#include "document/compose/ComposeTestUtil.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;

namespace {

// A document of one opaque layer (id 1), optionally with a selection (id
// returned in selectionId) that is active.
struct Bound
{
    explicit Bound(bool withSelection = false)
    {
        std::mt19937 rng(Seed());
        DocumentData::ptr_t doc = NewDocument(96, 80);
        Root(doc).ChildrenForWrite().push_back(RasterOf(1, RandomRgba(rng, 96, 80, {255}), 0, 0));
        if (withSelection) {
            Selection::ptr_t sel(new Selection);
            DataStorage::DataChannel::ptr_t ch(new DataStorage::DataChannel(QSize(30, 20), DataStorage::kChannelU8));
            std::vector<uint8_t> ones(30 * 20, 200);
            DataStorage::setData(*ch, Zorpa::Detail::RectT<int>(0, 0, 30, 20), ones.data(), 30);
            sel->SetChannel(ch);
            sel->SetOffset(10, 12);
            selectionId = doc->AddSelection(DocumentData::SelectionPtr(sel.get()), 0, 0);
        }
        ws.SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
        if (withSelection) {
            ActiveLayers a = ws.Active();
            a.activeSelection = selectionId;
            ws.SetActiveLayers(a);
            ws.NotifyChanges(0x200000);
        }
        Validate();
        view.base = &ws.SceneGraph()->Output();
    }
    void Validate()
    {
        ws.CompositeImage(Document::Detail::kValidateSync);
        QCoreApplication::processEvents();
    }
    WorkSpaceTest::FakeView view; // outlives the workspace bound to it
    WorkSpace ws{int(QThread::NormalPriority), false};
    int32_t selectionId = 0;
};

TEST(WorkSpaceView, ChannelViewStackingLayerFollowsTheDisplayMode)
{
    const int table[][2] = {{0, 5}, {1, 6}, {2, 5}, {3, 5}, {4, 3}, {5, 4}, {6, 3}, {-1, 3}};
    for (const auto& row : table)
        EXPECT_EQ(WorkSpace::ChannelViewLayer(row[0]), row[1]) << "mode " << row[0];
}

TEST(WorkSpaceView, ConnectingShowsTheCompositeWithTheWindowsColours)
{
    Bound b;
    ASSERT_EQ(b.ws.SceneGraph()->State(), 4);
    b.view.background = QColor(12, 34, 56);
    b.view.checker = ViewCheckerboard{QColor(200, 0, 0), QColor(0, 200, 0), 16};
    b.ws.ConnectView(&b.view);
    EXPECT_EQ(b.ws.View(), &b.view);
    EXPECT_EQ(b.ws.DisplayMode(), 4);
    // The workspace took the window's colours and gave them back, with the
    // viewport's signals blocked so they do not come back as a change.
    EXPECT_EQ(b.ws.BackgroundColor(), QColor(12, 34, 56));
    EXPECT_EQ(b.ws.Checkerboard(), b.view.checker);
    EXPECT_EQ(b.view.unblockedColourChanges, 0);
    EXPECT_FALSE(b.view.blocked);
    EXPECT_TRUE(b.view.baseVisible);
    // The shown channels: the working colour format, alpha always.
    EXPECT_EQ(b.view.baseChannels, b.ws.ViewColorFormat());
    EXPECT_EQ(b.view.baseChannels & DataStorage::kMaskRGB, DataStorage::kMaskRGB);
    EXPECT_EQ(b.ws.ViewUpdates() & 0x3, 0);
}

TEST(WorkSpaceView, ViewWorkRunsNowWhenValidElseAtTheNextValidation)
{
    Bound b;
    b.ws.ConnectView(&b.view);
    // Valid scene graph: a flush with 0x4 reconnects at once.
    b.view.baseChannels = -1;
    b.ws.NotifyChanges(0x4 | 0x200000);
    EXPECT_EQ(b.view.baseChannels, b.ws.ViewColorFormat());
    EXPECT_EQ(b.ws.ViewUpdates() & 0x3, 0);

    // An edit leaves the graph dirty: the work waits for Validated.
    b.ws.Commit(QStringLiteral("edit"), QString(), 5);
    WorkSpace::DocumentHolder& holder = b.ws.DocumentForWrite();
    WorkSpace::LayerHolder& layer = b.ws.LayerForWrite(holder, 1, 0);
    layer->SetPosition(3, 2);
    b.ws.UpdateLayer(1, DataStorage::kMaskRGB, false);
    b.ws.ApplyPending();
    b.view.baseChannels = -1;
    b.ws.NotifyChanges(0x4 | 0x8 | 0x200000);
    ASSERT_NE(b.ws.SceneGraph()->State(), 4);
    EXPECT_EQ(b.ws.ViewUpdates() & 0x3, 0x3);
    EXPECT_EQ(b.view.baseChannels, -1);
    b.ws.CompositeImage(Document::Detail::kValidateSync);
    QCoreApplication::processEvents();
    EXPECT_EQ(b.ws.ViewUpdates() & 0x3, 0);
    EXPECT_EQ(b.view.baseChannels, b.ws.ViewColorFormat());
}

TEST(WorkSpaceView, SecondWindowShowsTheCompositeWhenItHoldsIt)
{
    Bound b;
    WorkSpaceTest::FakeView second;
    second.base = &b.ws.SceneGraph()->Output();
    b.ws.BindSecondView(&second);
    b.ws.ReconnectViewSources();
    EXPECT_TRUE(second.baseVisible);
    // Not holding it: nothing is connected for it.
    WorkSpaceTest::FakeView other;
    b.ws.BindSecondView(&other);
    b.ws.ReconnectViewSources();
    EXPECT_FALSE(other.baseVisible);
    EXPECT_EQ(other.connectCalls, 0);
    b.ws.BindSecondView(nullptr); // the views go before the workspace
}

TEST(WorkSpaceView, SchemeChangesTakeOverTheViewportsColours)
{
    Bound b;
    b.ws.ConnectView(&b.view);
    const QColor oldBackground = b.ws.BackgroundColor();
    const ViewCheckerboard oldChecker = b.ws.Checkerboard();
    struct Case
    {
        int effect;
        bool background, checker;
    };
    const Case cases[] = {{3, true, false}, {1, false, true}, {2, false, false}, {0, false, false}};
    for (const Case& c : cases) {
        b.view.background = QColor(1, 2, c.effect);
        b.view.checker = ViewCheckerboard{QColor(9, 9, c.effect), QColor(8, 8, c.effect), 4 + c.effect};
        b.ws.ImageWindowEffectSchemeChanged(c.effect);
        EXPECT_EQ(b.ws.BackgroundColor() == b.view.background, c.background) << "effect " << c.effect;
        EXPECT_EQ(b.ws.Checkerboard() == b.view.checker, c.checker) << "effect " << c.effect;
        // The composite view (mode 4) is never forced to black or white.
        EXPECT_EQ(b.view.background, QColor(1, 2, c.effect));
    }
    (void)oldBackground;
    (void)oldChecker;
    // Unbound: nothing changes.
    b.ws.BindView(nullptr);
    const QColor kept = b.ws.BackgroundColor();
    b.view.background = QColor(Qt::red);
    b.ws.ImageWindowEffectSchemeChanged(3);
    EXPECT_EQ(b.ws.BackgroundColor(), kept);
}

TEST(WorkSpaceView, PathOverlayChangesReachTheWindow)
{
    Bound b;
    DataStorage::VPath::ptr_t p(new DataStorage::VPath);
    p->MoveTo(4, 4);
    p->LineTo(40, 30);
    DataStorage::VPaths::ptr_t set(new DataStorage::VPaths);
    set->Paths().push_back(p);
    DocPath::ptr_t path(new DocPath);
    path->DataForWrite()->paths = set;
    b.ws.Commit(QStringLiteral("path"), QString(), 5);
    WorkSpace::DocumentHolder& holder = b.ws.DocumentForWrite();
    const int32_t id = holder->AddPath(DocumentData::PathPtr(path.get()), false, 0, 0);
    b.ws.ApplyPending();
    ActiveLayers a = b.ws.Active();
    a.activePath = id;
    b.ws.SetActiveLayers(a);
    b.ws.ConnectView(&b.view);
    const int afterConnect = b.view.overlayChanges;
    EXPECT_GE(afterConnect, 1);
    ASSERT_TRUE(b.ws.Overlay().Paths());
    b.ws.ImageWindowZoomed(2.0);
    EXPECT_EQ(b.view.overlayChanges, afterConnect + 1);
    b.ws.ImageWindowMoved();
    b.ws.ImageWindowSized();
    EXPECT_EQ(b.view.overlayChanges, afterConnect + 3);
}

TEST(WorkSpaceView, SelectionOverlayFollowsTheActiveSelection)
{
    Bound b(true);
    ASSERT_GT(b.selectionId, 0);
    b.ws.ConnectView(&b.view);
    DataStorage::DataPyramid* overlay = &b.ws.SceneGraph()->SelectionOverlay();
    ASSERT_EQ(b.view.items.count(overlay), 1u);
    EXPECT_EQ(b.view.items[overlay].layer, b.ws.OverlayItemLayer());
    EXPECT_EQ(b.view.items[overlay].layer, 8);
    EXPECT_TRUE(b.view.items[overlay].visible);
    // No active selection: the overlay is hidden at the next view update.
    ActiveLayers a = b.ws.Active();
    a.activeSelection = 0;
    b.ws.SetActiveLayers(a);
    b.ws.NotifyChanges(0x200000);
    b.Validate();
    EXPECT_FALSE(b.view.items[overlay].visible);
    // Back: shown again, not connected twice.
    a.activeSelection = b.selectionId;
    b.ws.SetActiveLayers(a);
    b.ws.NotifyChanges(0x200000);
    b.Validate();
    EXPECT_TRUE(b.view.items[overlay].visible);
    EXPECT_EQ(b.view.connectCalls, 1);
}

// The channel view: its stacking layer, visibility and the colours the
// viewport takes, for each shown channel and display mode.
TEST(WorkSpaceView, ChannelViewTable)
{
    const QColor background(40, 50, 60);
    const ViewCheckerboard checker{QColor(220, 220, 220), QColor(160, 160, 160), 8};
    struct Case
    {
        uint32_t request; // 0x2000 layer alpha, 0x8000 the selection
        int mode;         // display mode of that view (-1: the initial one)
        int layer;
        bool visible;
        QColor background;
        ViewCheckerboard checker;
    };
    const QColor black(Qt::black), white(Qt::white);
    const Case cases[] = {
        {0x8000, -1, 6, true, background, checker},
        {0x8000, 0, 5, true, background, checker},
        {0x8000, 2, 5, true, black, checker},
        {0x8000, 3, 5, true, white, checker},
        {0x8000, 5, 4, true, background, checker},
        {0x2000, -1, 3, true, background, checker},
        {0x2000, 1, 6, true, background, checker},
        {0x2000, 2, 5, false, background, ViewCheckerboard{black, black, 64}},
        {0x2000, 3, 5, false, background, ViewCheckerboard{white, white, 64}},
        {0x2000, 5, 4, true, background, checker},
    };
    for (const Case& c : cases) {
        Bound b(true);
        b.view.background = background;
        b.view.checker = checker;
        b.ws.ConnectView(&b.view);
        Document::Detail::cSceneGraph& sg = *b.ws.SceneGraph();
        const int view = c.request == 0x8000 ? 2 : 0;
        if (c.mode >= 0)
            sg.SetOverlayMode(view, c.mode);
        ASSERT_TRUE(sg.RequestWorkingChannels(c.request));
        b.ws.NotifyChanges(0x4 | 0x200000);
        b.Validate();
        const int shownMode = sg.ViewOverlayMode();
        EXPECT_EQ(b.ws.DisplayMode(), shownMode) << c.request << " mode " << c.mode;
        DataStorage::DataPyramid* channel = &sg.ChannelView();
        ASSERT_EQ(b.view.items.count(channel), 1u) << c.request << " mode " << c.mode;
        EXPECT_EQ(b.view.items[channel].layer, c.layer) << c.request << " mode " << c.mode;
        EXPECT_EQ(b.view.items[channel].visible, c.visible) << c.request << " mode " << c.mode;
        EXPECT_EQ(b.view.background, c.background) << c.request << " mode " << c.mode;
        EXPECT_EQ(b.view.checker, c.checker) << c.request << " mode " << c.mode;
        EXPECT_EQ(b.view.unblockedColourChanges, 0);
        // The selection overlay is not shown over the selection itself.
        DataStorage::DataPyramid* overlay = &sg.SelectionOverlay();
        if (c.request == 0x8000 && b.view.items.count(overlay)) {
            EXPECT_FALSE(b.view.items[overlay].visible);
        }
        // Back to the composite: the view is hidden, the colours restored.
        ASSERT_TRUE(sg.RequestWorkingChannels(DataStorage::kMaskRGB));
        b.ws.NotifyChanges(0x4 | 0x200000);
        b.Validate();
        EXPECT_EQ(b.ws.DisplayMode(), 4);
        EXPECT_FALSE(b.view.items[channel].visible);
        EXPECT_EQ(b.view.background, background);
        EXPECT_EQ(b.view.checker, checker);
        EXPECT_TRUE(b.view.items[overlay].visible);
    }
}

// While the selection shows in black or white, a new viewport background
// is taken over and the forcing applied again.
TEST(WorkSpaceView, SchemeChangeKeepsTheForcedColour)
{
    Bound b(true);
    b.ws.ConnectView(&b.view);
    Document::Detail::cSceneGraph& sg = *b.ws.SceneGraph();
    sg.SetOverlayMode(2, 3);
    ASSERT_TRUE(sg.RequestWorkingChannels(0x8000));
    b.ws.NotifyChanges(0x4 | 0x200000);
    b.Validate();
    ASSERT_EQ(b.ws.DisplayMode(), 3);
    b.view.background = QColor(Qt::red);
    b.ws.ImageWindowEffectSchemeChanged(3);
    EXPECT_EQ(b.ws.BackgroundColor(), QColor(Qt::red));
    EXPECT_EQ(b.view.background, QColor(Qt::white));
    EXPECT_EQ(b.view.unblockedColourChanges, 0);
    // A checkerboard change does not force anything for the selection.
    b.view.checker = ViewCheckerboard{QColor(1, 1, 1), QColor(2, 2, 2), 5};
    b.ws.ImageWindowEffectSchemeChanged(1);
    EXPECT_EQ(b.ws.Checkerboard(), b.view.checker);
    EXPECT_EQ(b.view.checker, (ViewCheckerboard{QColor(1, 1, 1), QColor(2, 2, 2), 5}));
}

} // namespace
