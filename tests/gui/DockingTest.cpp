// The docking framework: zone search by priority, list order and exclusion
// rules; the line dock's insertion zones and drops; the line layout's sharing
// of length, scrolling and splitters; the floating LUT window's edges and its
// saved state.
#include "core/SettingsMap.h"
#include "gui/DockPanels.h"
#include "gui/FloatingLUT.h"
#include "gui/LineDock.h"
#include "gui/LineDockLayout.h"

#include <QApplication>
#include <QHoverEvent>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Zorpa;
using namespace Zorpa::GUI;

namespace {

// A dock of priority 100 whose whole rectangle is its zone.
class PlainDock : public BaseDock
{
public:
    explicit PlainDock(QWidget* parent, fDockType type = 6, bool accepts = true)
        : BaseDock(parent), type_(type), accepts_(accepts)
    {}
    // Ignores the area asked for; the answer is fixed per dock, so a test can switch refusal on by
    // itself.
    bool acceptsArea(fDockArea) const override { return accepts_; }
    fDockType dockType() const override { return type_; }
    // Only records the source, which stays where it is; tests read the list to see whether a drop
    // arrived.
    void takeDock(QWidget* source, const PDockOptions&) override { taken.push_back(source); }
    std::vector<QWidget*> taken;

private:
    fDockType type_;
    bool accepts_;
};

// A dock whose zone is an invalid rectangle.
class InvalidZoneDock : public PlainDock
{
public:
    using PlainDock::PlainDock;
    // Returns options all the same, so the dock is still a target; only its rectangle cannot be
    // drawn.
    PDockOptions dockOptionsAt(const QPoint&) const override
    {
        auto o = std::make_shared<DockOptions>();
        // The right edge at 5 lies left of the left edge at 10, which makes the rectangle invalid.
        o->zone = QRect(QPoint(10, 10), QPoint(5, 5));
        return o;
    }
};

// The widget can take any size from 20 to 400 both ways and wants to expand; tests that need
// tighter limits set them after this call.
QWidget* Fixed(QWidget* parent, int w, int h, const QString& name = QString())
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(name);
    widget->setMinimumSize(20, 20);
    widget->setMaximumSize(400, 400);
    widget->resize(w, h);
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return widget;
}

// The first round of events delivers the show, the second whatever the activated layout has
// posted.
void Settle(QWidget* w)
{
    w->show();
    QApplication::processEvents();
    // A plain window has no layout of its own, so tests that need their dock laid out again
    // activate the dock's layout themselves.
    if (w->layout())
        w->layout()->activate();
    QApplication::processEvents();
}

struct ZoneFixture : public ::testing::Test
{
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(600, 400);
    }
    // The dock list is shared by the whole program, so a zone left set here would still be there
    // for the next test.
    void TearDown() override { DockList::instance()->hideDockZone(); }
    std::unique_ptr<QWidget> window;
};

TEST_F(ZoneFixture, EmptyListShowsNothing)
{
    Settle(window.get());
    DockDragUpdate(nullptr, window->mapToGlobal(QPoint(10, 10)), 6, 0xF);
    EXPECT_EQ(DockList::instance()->currentZone(), nullptr);
}

TEST_F(ZoneFixture, LineDocksComeFirstThenListOrder)
{
    // Created first and covering the whole window, so it would win at every point if creation
    // order alone decided.
    auto* plain = new PlainDock(window.get());
    plain->setGeometry(0, 0, 600, 400);
    auto* first = new LineDock(DockTop, window.get());
    first->setGeometry(0, 0, 300, 60);
    first->addWidget(Fixed(first, 100, 40));
    auto* second = new LineDock(DockTop, window.get());
    // On exactly the same rectangle as the first line dock, which leaves only the list order to
    // choose between them.
    second->setGeometry(0, 0, 300, 60);
    second->addWidget(Fixed(second, 100, 40));
    Settle(window.get());
    const QPoint inFirstHead = first->mapToGlobal(QPoint(3, 10));
    DockDragUpdate(nullptr, inFirstHead, 6, DockTop);
    ASSERT_NE(DockList::instance()->currentZone(), nullptr);
    // Found before the plain dock, although that one is older and also contains the point.
    EXPECT_EQ(DockList::instance()->currentZone()->first, first);
    EXPECT_TRUE(first->overlay()->isVisible());

    // Activating the window of a dock that is not a main window moves the
    // dock to the end of the list.
    QEvent activate(QEvent::WindowActivate);
    // Sent straight to the dock, so the result does not depend on the window system really
    // activating a window.
    QCoreApplication::sendEvent(first, &activate);
    EXPECT_EQ(DockList::instance()->docks().back(), first);
    DockDragUpdate(nullptr, inFirstHead, 6, DockTop);
    EXPECT_EQ(DockList::instance()->currentZone()->first, second);
    // When the target changes, the previous dock's overlay has to go as well.
    EXPECT_FALSE(first->overlay()->isVisible());

    // A point in no line dock's zone: the plain dock of priority 100.
    DockDragUpdate(nullptr, window->mapToGlobal(QPoint(500, 300)), 6, DockTop);
    // The line docks end at 300 by 60, so 500, 300 is inside the plain dock only.
    EXPECT_EQ(DockList::instance()->currentZone()->first, plain);
}

// Every refused case differs from the accepted one in a single field, so a failure points at the
// one rule that broke.
struct ExclusionCase
{
    const char* name;
    fDockType dockType;   // the target's kind
    bool accepts;         // the target's acceptsArea
    bool minimisedWindow; // the target is a minimised window
    bool draggedIsParent; // the dragged dock contains the target
    bool zone;
};

class ZoneExclusions : public ::testing::TestWithParam<ExclusionCase>
{};

TEST_P(ZoneExclusions, DecideTheTarget)
{
    const ExclusionCase c = GetParam();
    // The dock being dragged. It also serves as the target's parent in the case where a dock must
    // not be dropped into itself.
    auto floating = std::make_unique<FloatingDock>();
    std::unique_ptr<QWidget> window;
    QWidget* host = nullptr;
    if (c.draggedIsParent) {
        host = floating.get();
    } else {
        window = std::make_unique<QWidget>();
        host = window.get();
    }
    host->resize(300, 300);
    PlainDock* target = nullptr;
    std::unique_ptr<PlainDock> topTarget;
    // Only a window of its own can be minimised, so this target gets no parent and is shown before
    // its state is set.
    if (c.minimisedWindow) {
        topTarget = std::make_unique<PlainDock>(nullptr, c.dockType, c.accepts);
        topTarget->setWindowFlags(Qt::Window);
        topTarget->resize(300, 300);
        topTarget->show();
        topTarget->setWindowState(Qt::WindowMinimized);
        target = topTarget.get();
    } else {
        target = new PlainDock(host, c.dockType, c.accepts);
        target->setGeometry(0, 0, 300, 300);
        host->show();
    }
    // Lets the show and the change of window state arrive before the search looks at them.
    QApplication::processEvents();
    DockDragUpdate(floating.get(), target->mapToGlobal(QPoint(50, 50)), DockPanelGroups, DockLeft);
    EXPECT_EQ(DockList::instance()->currentZone() != nullptr, c.zone);
    // These cases do not use ZoneFixture, so the shared zone is cleared by hand.
    DockList::instance()->hideDockZone();
}

// The case names become part of the test names, so they must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ZoneExclusions,
                         ::testing::Values(ExclusionCase{"accepted", 6, true, false, false, true},
                                           ExclusionCase{"area_refused", 6, false, false, false, false},
                                           ExclusionCase{"kind_mismatch", DockToolPalettes, true, false, false, false},
                                           ExclusionCase{"minimised_window", 6, true, true, false, false},
                                           ExclusionCase{"inside_dragged_dock", 6, true, false, true, false}),
                         [](const ::testing::TestParamInfo<ExclusionCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ZoneFixture, InvalidZoneStaysHiddenButDropStillTakes)
{
    auto* dock = new InvalidZoneDock(window.get());
    dock->setGeometry(0, 0, 200, 200);
    Settle(window.get());
    QWidget source;
    DockDragUpdate(nullptr, dock->mapToGlobal(QPoint(20, 20)), 6, 1);
    // The dock is the target even though no overlay is shown for it; drawing the zone and
    // accepting the drop are separate matters.
    ASSERT_NE(DockList::instance()->currentZone(), nullptr);
    EXPECT_FALSE(dock->overlay()->isVisible());
    DockDrop(&source);
    ASSERT_EQ(dock->taken.size(), 1u);
    EXPECT_EQ(dock->taken[0], &source);
    // A drop uses the zone up, so a second drop would reach nobody.
    EXPECT_EQ(DockList::instance()->currentZone(), nullptr);
}

TEST_F(ZoneFixture, DestroyingTheTargetClearsTheZone)
{
    auto* dock = new PlainDock(window.get());
    dock->setGeometry(0, 0, 200, 200);
    Settle(window.get());
    DockDragUpdate(nullptr, dock->mapToGlobal(QPoint(20, 20)), 6, 1);
    ASSERT_NE(DockList::instance()->currentZone(), nullptr);
    // The current zone refers to the dock by pointer, so it has to be cleared as part of the
    // dock's destruction.
    delete dock;
    EXPECT_EQ(DockList::instance()->currentZone(), nullptr);
    QWidget source;
    DockDrop(&source); // reaches no destroyed dock
}

struct InsertionCase
{
    const char* name;
    int widget; // which widget the point is taken from (-1: the dock)
    int dx, dy; // offset from that widget's top-left (dx >= 900: from its right edge, minus 1000)
    // An index of -1 stands for appending after the last widget; -2 is used only in this table,
    // for a point where the dock returns no options.
    int index;  // expected insertion index; -2 for no zone
};

class LineDockInsertion : public ::testing::TestWithParam<InsertionCase>
{};

TEST_P(LineDockInsertion, ZonesBetweenWidgets)
{
    const InsertionCase c = GetParam();
    QWidget window;
    window.resize(500, 100);
    auto* dock = new LineDock(DockTop, &window);
    dock->setGeometry(0, 0, 500, 80);
    QWidget* w[3];
    for (int i = 0; i < 3; ++i) {
        w[i] = Fixed(dock, 100, 60);
        // Keeps the widgets at 100 pixels, so the dock of 500 has free space after the last one
        // for the beyond_tail case.
        w[i]->setMaximumSize(100, 400);
        dock->addWidget(w[i]);
    }
    Settle(&window);
    QPoint p;
    const QRect g = w[c.widget]->geometry();
    // A dx of 995 becomes the right edge minus 5 and 1004 becomes 4 pixels beyond it; 11 stays an
    // offset from the left.
    p = c.dx >= 900 ? QPoint(g.right() + (c.dx - 1000), g.top() + c.dy) : g.topLeft() + QPoint(c.dx, c.dy);
    const PDockOptions o = dock->dockOptionsAt(dock->mapToGlobal(p));
    if (c.index == -2) {
        EXPECT_EQ(o, nullptr);
        return;
    }
    ASSERT_NE(o, nullptr);
    // dockOptionsAt() returns the base type; index and area are in the line dock's own options.
    auto* lo = dynamic_cast<LineDock::Options*>(o.get());
    ASSERT_NE(lo, nullptr);
    EXPECT_EQ(lo->index, c.index);
    EXPECT_EQ(lo->area, DockTop);
    // The zone is in the dock's coordinates, as p is, while dockOptionsAt() was asked with a
    // global point.
    EXPECT_TRUE(lo->zone.contains(p));
}

// The place between two neighbours has one index, reached from both sides: the end of the first
// widget and the start of the second both give 1. The middle of a widget gives no zone, and
// neither does the empty space past the last one.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineDockInsertion,
    ::testing::Values(InsertionCase{"first_head", 0, 3, 10, 0}, InsertionCase{"second_head", 1, 11, 10, 1},
                      InsertionCase{"first_tail_belongs_to_second", 0, 995, 10, 1},
                      InsertionCase{"middle_of_widget", 1, 50, 10, -2}, InsertionCase{"last_tail", 2, 997, 10, -1},
                      InsertionCase{"beyond_tail", 2, 1004, 10, -2}),
    [](const ::testing::TestParamInfo<InsertionCase>& info) { return std::string(info.param.name); });

TEST(LineDockTest, DockWithoutVisibleWidgetsHasNoZone)
{
    QWidget window;
    window.resize(300, 100);
    auto* dock = new LineDock(DockTop, &window);
    dock->setGeometry(0, 0, 300, 80);
    QWidget* hidden = Fixed(dock, 100, 60);
    dock->addWidget(hidden);
    // Hidden explicitly, so showing the window does not show it. With a visible widget a point
    // this near the start would be in the first insertion zone.
    hidden->hide();
    Settle(&window);
    EXPECT_EQ(dock->dockOptionsAt(dock->mapToGlobal(QPoint(2, 10))), nullptr);
}

TEST(LineDockTest, DropInsertsTheFloatingDocksWidgetsInOrder)
{
    QWidget window;
    window.resize(800, 100);
    auto* dock = new LineDock(DockTop, &window);
    dock->setGeometry(0, 0, 800, 80);
    QWidget* old0 = Fixed(dock, 80, 60, "old0");
    QWidget* old1 = Fixed(dock, 80, 60, "old1");
    dock->addWidget(old0);
    dock->addWidget(old1);
    // A QPointer, because the floating dock is expected to delete itself once its widgets have
    // been taken.
    QPointer<FloatingDock> floating = new FloatingDock(nullptr, DockTop);
    QWidget* n[3];
    for (int i = 0; i < 3; ++i) {
        n[i] = Fixed(floating, 80, 60, QString("new%1").arg(i));
        floating->addWidget(n[i]);
    }
    Settle(&window);
    // Stands in for a drag that ended between the two old widgets; takeDock() is called directly
    // with it.
    auto options = std::make_shared<LineDock::Options>();
    options->index = 1;
    dock->takeDock(floating, options);
    QStringList order;
    for (int i = 0; i < dock->lineLayout()->count(); ++i)
        order << dock->lineLayout()->itemAt(i)->widget()->objectName();
    // Each new widget has to go one place further than the one before. Inserting all three at 1
    // would give new2, new1, new0.
    EXPECT_EQ(order, QStringList({"old0", "new0", "new1", "new2", "old1"}));
    // The deletion may need more than one turn of the event loop, so up to three are allowed, and
    // the loop ends early once the dock is gone.
    for (int k = 0; k < 3 && floating; ++k) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(floating.isNull());
}

TEST(LineDockLayoutTest, SingleWidgetGrowsThenShrinksThenScrolls)
{
    QWidget window;
    window.resize(200, 600);
    auto* dock = new LineDock(DockRight, &window);
    QWidget* w = Fixed(dock, 150, 200);
    w->setMinimumSize(20, 100);
    w->setMaximumSize(400, 300);
    dock->addWidget(w);
    // A right-hand dock runs downwards, so its height is the length shared out. Limits of 100 and
    // 300 give heights of 280 at 280, 300 at 500, 150 at 150 and 100 at 60, where the missing 40
    // pixels are left to scrolling.
    dock->setGeometry(0, 0, 150, 250);
    Settle(&window);
    LineDockLayout* l = dock->lineLayout();
    // Longer line: the widget grows up to its maximum.
    dock->setGeometry(0, 0, 150, 280);
    l->activate();
    EXPECT_EQ(w->height(), 280);
    dock->setGeometry(0, 0, 150, 500);
    l->activate();
    EXPECT_EQ(w->height(), 300);
    // Shorter than the widget: it shrinks toward its minimum first...
    dock->setGeometry(0, 0, 150, 150);
    l->activate();
    EXPECT_EQ(w->height(), 150);
    EXPECT_TRUE(l->scrollBar()->isHidden());
    // ...and only the remainder scrolls, with the scroll bar on the right.
    dock->setGeometry(0, 0, 150, 60);
    l->activate();
    EXPECT_EQ(w->height(), 100);
    EXPECT_FALSE(l->scrollBar()->isHidden());
    // right() is the last column inside the rectangle, hence the dock's width minus 1.
    EXPECT_EQ(l->scrollBar()->geometry().right(), dock->width() - 1);
    // A splitter lies between two widgets, so a single one has none.
    EXPECT_EQ(l->splitters().size(), 0u);
}

TEST(LineDockLayoutTest, OnlyTheLastFlexibleItemAbsorbsLengthChanges)
{
    struct Case
    {
        fDockArea area;
        bool middleChanges;
    };
    // The same growth from 310 to 400 is tried both ways: in the vertical dock the middle widget
    // takes it up, in the horizontal one all three keep their length and the space stays free.
    for (const Case c : {Case{DockRight, true}, Case{DockTop, false}}) {
        QWidget window;
        window.resize(700, 700);
        auto* dock = new LineDock(c.area, &window);
        const bool vertical = c.area == DockRight;
        QWidget* w[3];
        for (int i = 0; i < 3; ++i) {
            w[i] = Fixed(dock, 100, 100);
            // Only the middle one may grow along the line.
            if (i != 1)
                w[i]->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            dock->addWidget(w[i]);
        }
        dock->setGeometry(0, 0, vertical ? 100 : 310, vertical ? 310 : 100);
        Settle(&window);
        dock->setGeometry(0, 0, vertical ? 100 : 400, vertical ? 400 : 100);
        dock->lineLayout()->activate();
        // Measures along the line, which is the height in a vertical dock and the width in a
        // horizontal one.
        auto len = [vertical](QWidget* x) { return vertical ? x->height() : x->width(); };
        EXPECT_EQ(len(w[0]), 100) << c.area;
        EXPECT_EQ(len(w[2]), 100) << c.area;
        // Compares two truth values, so the horizontal case fails if the middle widget grows at
        // all.
        EXPECT_EQ(len(w[1]) > 100, c.middleChanges) << c.area;
    }
}

TEST(LineDockLayoutTest, ToolPaletteAtTheStartStaysWhileTheRestScrolls)
{
    QWidget window;
    window.resize(700, 200);
    auto* dock = new LineDock(DockTop, &window);
    auto* palette = new ToolPalette(dock);
    palette->setFixedSize(60, 40);
    dock->addWidget(palette);
    QWidget* a = Fixed(dock, 200, 40);
    // With a minimum of 200 the widgets cannot shrink to fit. Palette and widgets need at least 60
    // + 200 + 200 = 460 pixels in a dock of 300, so the line has to scroll.
    a->setMinimumSize(200, 20);
    QWidget* b = Fixed(dock, 200, 40);
    b->setMinimumSize(200, 20);
    dock->addWidget(a);
    dock->addWidget(b);
    dock->setGeometry(0, 0, 300, 80);
    Settle(&window);
    LineDockLayout* l = dock->lineLayout();
    dock->setGeometry(0, 0, 300, 80);
    l->activate();
    // The palette decides the type of the line, although two ordinary widgets are in it as well.
    EXPECT_EQ(l->dockType(), DockToolPalettes);
    ASSERT_FALSE(l->scrollBar()->isHidden());
    EXPECT_EQ(palette->x(), 0);
    const int before = a->x();
    l->scrollBar()->setValue(l->scrollBar()->maximum());
    l->activate();
    // Lays out the same rectangle once more, so the positions read below belong to the new scroll
    // value.
    l->setGeometry(l->geometry());
    EXPECT_EQ(palette->x(), 0);
    EXPECT_LT(a->x(), before);
    // The scrolled widget that the region cuts shows only its visible part.
    EXPECT_FALSE(a->mask().isEmpty());
}

TEST(LineDockLayoutTest, SplitterDragsBelowFourPixelsDoNothingAndStopAtTheMaximum)
{
    QWidget window;
    window.resize(600, 100);
    auto* dock = new LineDock(DockTop, &window);
    QWidget* a = Fixed(dock, 100, 60);
    a->setMaximumSize(130, 400);
    QWidget* b = Fixed(dock, 100, 60);
    dock->addWidget(a);
    dock->addWidget(b);
    dock->setGeometry(0, 0, 600, 80);
    Settle(&window);
    LineDockLayout* l = dock->lineLayout();
    // Splitters are kept under the index of the widget before them, so the one between a and b is
    // found under 0.
    ASSERT_EQ(l->splitters().count(0), 1u);
    // The splitter's rectangle is in dock coordinates, whereas splitterAt() and dragSplitter()
    // take global points.
    const QPoint s = dock->mapToGlobal(l->splitters().at(0).center());
    ASSERT_TRUE(l->splitterAt(s));
    // Sets up by hand the state of a drag in progress; distances are measured from lastDragPos.
    l->splitterDragActive = true;
    l->lastDragPos = s;
    EXPECT_FALSE(l->dragSplitter(s + QPoint(3, 0)));
    EXPECT_EQ(a->width(), 100);
    // Asks for 80 pixels where a has room for 30 before its maximum of 130. The drag still counts
    // as done, with the part that was possible.
    EXPECT_TRUE(l->dragSplitter(s + QPoint(80, 0)));
    EXPECT_EQ(a->width(), 130);
    l->splitterDragActive = false;
}

TEST(LineDockTest, HoverOnASplitterSetsTheCursorOnceAndLeavingRestoresIt)
{
    QWidget window;
    window.resize(200, 400);
    auto* dock = new LineDock(DockRight, &window);
    dock->addWidget(Fixed(dock, 150, 100));
    dock->addWidget(Fixed(dock, 150, 100));
    dock->setGeometry(0, 0, 150, 300);
    Settle(&window);
    LineDockLayout* l = dock->lineLayout();
    ASSERT_EQ(l->splitters().count(0), 1u);
    const QPoint on = l->splitters().at(0).center();
    QHoverEvent enter(QEvent::HoverMove, on, QPoint(1, 1));
    QCoreApplication::sendEvent(dock, &enter);
    EXPECT_TRUE(l->splitterCursorShown);
    // Qt sets this attribute in setCursor() and clears it in unsetCursor(), so it shows whether
    // the dock has a cursor of its own.
    EXPECT_TRUE(dock->testAttribute(Qt::WA_SetCursor));
    // The dock is vertical, so its splitter lies across it and 20 pixels to the side are still on
    // it; the cursor must simply stay.
    QHoverEvent along(QEvent::HoverMove, on + QPoint(20, 0), on);
    QCoreApplication::sendEvent(dock, &along);
    EXPECT_TRUE(l->splitterCursorShown);
    QHoverEvent leave(QEvent::HoverLeave, QPoint(-1, -1), on);
    QCoreApplication::sendEvent(dock, &leave);
    EXPECT_FALSE(l->splitterCursorShown);
    EXPECT_FALSE(dock->testAttribute(Qt::WA_SetCursor));
    // A right press on the splitter starts no drag.
    QTest::mousePress(dock, Qt::RightButton, {}, on);
    EXPECT_FALSE(l->splitterDragActive);
    QTest::mouseRelease(dock, Qt::RightButton, {}, on);
}

TEST(FloatingLutTest, FixedWidthShowsNoHorizontalEdges)
{
    QWidget owner;
    FloatingLUT lut(&owner);
    // Equal minimum and maximum widths leave nothing to drag sideways, so the corner at 0, 0
    // reports the top edge alone.
    lut.setFixedWidth(300);
    lut.setMinimumHeight(100);
    lut.setMaximumHeight(900);
    lut.resize(300, 400);
    // The edges add up as bits: 1 is left, 2 top, 4 right and 8 bottom, so the top left corner of
    // a resizable window gives 3 and the bottom right one 12. The right band is two pixels wide
    // here: columns 298 and 299 count, 297 does not.
    struct Probe
    {
        QPoint at;
        int edges;
    };
    const Probe probes[] = {{{0, 0}, 2}, {{299, 399}, 8}, {{0, 200}, 0}, {{299, 200}, 0}, {{150, 1}, 2}};
    for (const Probe& p : probes)
        EXPECT_EQ(lut.edgesAt(p.at), p.edges) << p.at.x() << "," << p.at.y();
    lut.setMinimumWidth(100);
    lut.setMaximumWidth(900);
    const Probe resizable[] = {{{0, 0}, 3},   {{299, 0}, 6},   {{0, 399}, 9},  {{299, 399}, 12},
                               {{0, 200}, 1}, {{298, 200}, 4}, {{297, 200}, 0}};
    for (const Probe& p : resizable)
        EXPECT_EQ(lut.edgesAt(p.at), p.edges) << p.at.x() << "," << p.at.y();
}

TEST(FloatingLutTest, SaveNewDockRestoreKeepsGeometryAreaAndOrder)
{
    SettingsMap store;
    QWidget owner;
    QRect savedGeometry;
    {
        FloatingLUT lut(&owner);
        for (const char* name : {"curves", "table", "preview"})
            lut.addWidget(Fixed(&lut, 200, 80, name));
        lut.setAllowedAreas(DockLeft | 0x10);
        lut.setGeometry(120, 90, 260, 330);
        lut.show();
        QApplication::processEvents();
        // Read back after the show instead of repeating the numbers, since the window system may
        // place the window differently.
        savedGeometry = lut.geometry();
        SettingsGroupRW group(&store, "LUT");
        lut.saveState(group);
    }
    FloatingLUT restored(&owner);
    // Added in another order than before, so the order checked below can only come from the store.
    for (const char* name : {"preview", "curves", "table"})
        restored.addWidget(Fixed(&restored, 200, 80, name));
    restored.restoreState(SettingsGroupRO(&store, "LUT"));
    EXPECT_EQ(restored.geometry(), savedGeometry);
    EXPECT_EQ(restored.allowedAreas(), DockLeft | 0x10);
    // The restored areas have to take effect and not merely be reported: 0x10 was saved, DockRight
    // was not.
    EXPECT_TRUE(restored.acceptsArea(0x10));
    EXPECT_FALSE(restored.acceptsArea(DockRight));
    QStringList order;
    for (int i = 0; i < restored.lineLayout()->count(); ++i)
        order << restored.lineLayout()->itemAt(i)->widget()->objectName();
    EXPECT_EQ(order, QStringList({"curves", "table", "preview"}));
    // Saving removes what an earlier save left.
    SettingsGroupRW group(&store, "LUT");
    restored.saveState(group);
    // The state lies in a subgroup called FloatingDock below the group that was passed in.
    EXPECT_EQ(SettingsGroupRO(&store, "LUT/FloatingDock").value("Area").toInt(), DockLeft | 0x10);
}

TEST(FloatingLutTest, ParentMinimisedHidesTheWindowAndItsShadow)
{
    QWidget owner;
    FloatingLUT lut(&owner);
    lut.addWidget(Fixed(&lut, 100, 100, "editor"));
    lut.resize(200, 200);
    lut.show();
    QApplication::processEvents();
    EXPECT_TRUE(lut.roundedWidget()->isVisible());
    // Calls the handler directly; the owner is never shown or minimised, so the test needs nothing
    // from the window system.
    lut.onParentStateChanged(Qt::WindowMinimized);
    EXPECT_FALSE(lut.isVisible());
    EXPECT_FALSE(lut.roundedWidget()->isVisible());
    lut.onParentStateChanged(Qt::WindowNoState);
    // The window returns without another call to show(), because it was open when the owner was
    // minimised.
    EXPECT_TRUE(lut.isVisible());
    EXPECT_TRUE(lut.roundedWidget()->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The shadow window surrounds the dock by its margins.
    const QMargins m = lut.roundedWidget()->contentsMargins();
    EXPECT_EQ(m, QMargins(4, 4, 10, 10));
    // With these margins a window of 200 by 200 gets a shadow of 214 by 214 that starts 4 pixels
    // further left and up.
    EXPECT_EQ(lut.roundedWidget()->geometry(), lut.geometry().marginsAdded(m));
}

// The owner window goes while the floating window is still open (its
// deferred deletion not yet run): the floating window and its contents go
// with the shadow window, without moving back onto the dying owner.
TEST(FloatingLutTest, AnOwnerGoingFirstTakesTheWindowAlong)
{
    // Both are watched through QPointers, since the test is about objects being deleted by
    // something other than itself.
    QPointer<QWidget> editor;
    QPointer<FloatingLUT> lut;
    {
        // Allocated with new so that it can be deleted at a chosen moment, before any event loop
        // turn runs the deletion posted for the floating window.
        auto* owner = new QWidget;
        owner->show();
        lut = new FloatingLUT(owner);
        editor = Fixed(lut, 100, 100, "editor");
        lut->addWidget(editor);
        lut->show();
        QApplication::processEvents();
        lut->deleteLater(); // as the 3D LUT panel does after the editor ended
        delete owner;
    }
    EXPECT_TRUE(lut.isNull());
    EXPECT_TRUE(editor.isNull());
    // Qt drops the events posted to an object when it is destroyed, so the earlier deleteLater()
    // must not lead to a second deletion here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
