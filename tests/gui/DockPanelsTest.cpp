// Dock panel groups: which panels show, the current one and the tabs as
// panels come and go or are dragged; the header's layout and blink; menu
// placement; corner holders and the shadow under a widget.
#include "core/Settings.h"
#include "core/SettingsMap.h"
#include "gui/DockPanels.h"
#include "gui/LineDock.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using namespace Zorpa;
using namespace Zorpa::GUI;

namespace {

// A shown window holding one group of panels titled "A", "B", ... (all hidden
// at first).
struct GroupFixture
{
    // The group is hidden before the window is shown, so showing the window does not bring it up;
    // the first panel shown has to do that itself.
    explicit GroupFixture(int panelCount)
    {
        window.resize(400, 300);
        group = new DockPanelGroup(&window);
        group->setGeometry(0, 0, 300, 200);
        for (int i = 0; i < panelCount; ++i) {
            auto* content = new QWidget;
            content->setWindowTitle(QString(QChar('A' + i)));
            // This name is the key under which the saved-state tests list a panel, "panelA" for
            // the first; the title is only what the checks read back.
            content->setObjectName(QStringLiteral("panel") + QChar('A' + i));
            // The 20 pixels of height come back in the layout test, which expects a minimum height
            // of the header plus 20.
            content->setMinimumSize(20, 20);
            auto* p = new DockPanel(content, group);
            panels.push_back(p);
            group->addPanel(p);
        }
        group->hide();
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    DockPanelGroupLayout* layout() const { return group->groupLayout(); }
    // Joins the titles in list order, so one string comparison checks both which panels show and
    // their order: "AC" means A then C, with B hidden.
    std::string visibleTitles() const
    {
        std::string s;
        for (DockPanel* p : layout()->visiblePanels())
            s += p->content->windowTitle().toStdString();
        return s;
    }
    std::string allTitles() const
    {
        std::string s;
        for (DockPanel* p : layout()->allPanels())
            s += p->content->windowTitle().toStdString();
        return s;
    }
    // Reads the tab bar itself and not the layout's lists, so a comparison with visibleTitles()
    // reveals tabs that no longer match the panels.
    std::string tabTitles() const
    {
        std::string s;
        for (int i = 0; i < layout()->tabBar()->count(); ++i)
            s += layout()->tabBar()->tabText(i).toStdString();
        return s;
    }
    // The title of the current panel, "-" for none.
    std::string currentTitle() const
    {
        DockPanel* p = layout()->currentPanel();
        return p ? p->content->windowTitle().toStdString() : "-";
    }

    QWidget window;
    // Not owned through this pointer: the group is a child of window and is deleted with it.
    DockPanelGroup* group = nullptr;
    // Kept in creation order, whatever the layout does to its own lists, so panels[0] is "A" even
    // after tabs were moved.
    std::vector<DockPanel*> panels;
};

// Show and Hide act on a panel, MakeCurrent and CloseTab call the layout, which is why their
// arguments count different things.
enum Op { Show, Hide, MakeCurrent, CloseTab };

// One operation and the whole state expected right after it. The steps of a scenario run on the
// same group, so each expectation builds on the steps before it.
struct Step
{
    Op op;
    int arg; // panel (Show, Hide) or visible index (MakeCurrent, CloseTab)
    // Expected of the visible panels and of the tabs alike.
    const char* visible;
    const char* current;
    // False for a single visible panel as well as for none: the tab bar appears from the second
    // panel on.
    bool tabsShown;
    bool groupShown;
};

TEST(DockPanelGroupTest, PanelsComeAndGoWithTheirTabsAndTheCurrentOne)
{
    // The current panel is followed as a panel, not as an index. With "ABC" shown and C current at
    // index 2, hiding A leaves C current at index 1; with "BC" shown and C current, showing A
    // moves C from index 1 to 2. Hiding the current panel passes the role to nobody: after C goes,
    // B is visible and the current title is "-".
    struct Scenario
    {
        const char* name;
        std::vector<Step> steps;
    } const scenarios[] = {
        {"grow_then_shrink",
         {{Show, 0, "A", "A", false, true},
          {Show, 2, "AC", "A", true, true},
          {Show, 1, "ABC", "A", true, true},
          {MakeCurrent, 2, "ABC", "C", true, true},
          {Hide, 0, "BC", "C", true, true},
          {Hide, 2, "B", "-", false, true},
          {Hide, 1, "", "-", false, false}}},
        {"inserted_before_current",
         {{Show, 1, "B", "B", false, true},
          {Show, 2, "BC", "B", true, true},
          {MakeCurrent, 1, "BC", "C", true, true},
          {Show, 0, "ABC", "C", true, true},
          {Hide, 1, "AC", "C", true, true},
          {MakeCurrent, 0, "AC", "A", true, true}}},
        {"close_tabs",
         {{Show, 0, "A", "A", false, true},
          {Show, 1, "AB", "A", true, true},
          {CloseTab, 5, "AB", "A", true, true},
          {CloseTab, -1, "AB", "A", true, true},
          {CloseTab, 1, "A", "A", false, true},
          {CloseTab, 0, "", "-", false, false}}},
    };
    for (const Scenario& sc : scenarios) {
        SCOPED_TRACE(sc.name);
        GroupFixture f(3);
        // These spies tell closing a tab from plain hiding. Their total must equal the closes
        // counted below: two in close_tabs, where only A and B are closed, and none in the
        // scenarios that use Hide.
        QSignalSpy closedA(f.panels[0], &DockPanel::hidden_by_close);
        QSignalSpy closedB(f.panels[1], &DockPanel::hidden_by_close);
        int closes = 0;
        for (size_t i = 0; i < sc.steps.size(); ++i) {
            const Step& s = sc.steps[i];
            SCOPED_TRACE(i);
            switch (s.op) {
            case Show: f.panels[size_t(s.arg)]->show(); break;
            case Hide: f.panels[size_t(s.arg)]->hide(); break;
            case MakeCurrent: f.layout()->currentTabChanged(s.arg); break;
            case CloseTab:
                // Tested before the call, because closing shortens the visible list. With "AB"
                // shown the indices 5 and -1 name no tab, so they must neither change the group
                // nor emit the signal.
                if (s.arg >= 0 && s.arg < int(f.layout()->visiblePanels().size()))
                    ++closes;
                f.layout()->onCloseTab(s.arg);
                break;
            }
            EXPECT_EQ(f.visibleTitles(), s.visible);
            EXPECT_EQ(f.tabTitles(), s.visible);
            EXPECT_EQ(f.currentTitle(), s.current);
            // A group can have a visible panel and no current one, as when C is hidden and B
            // remains; then the layout has no index for the tab bar to match.
            if (f.layout()->currentIndex() >= 0) {
                EXPECT_EQ(f.layout()->tabBar()->currentIndex(), f.layout()->currentIndex());
            }
            // isHidden() gives the widget's own state; isVisible() would also depend on whether
            // its parents are shown.
            EXPECT_EQ(!f.layout()->tabBar()->isHidden(), s.tabsShown);
            // Compared for equality, so the attribute has to be off again with two or more panels
            // and also with none.
            EXPECT_EQ(f.layout()->tabBar()->testAttribute(Qt::WA_TransparentForMouseEvents),
                      f.layout()->visiblePanels().size() == 1);
            EXPECT_EQ(!f.group->isHidden(), s.groupShown);
            EXPECT_EQ(f.group->isEmptyInLine(), f.layout()->visiblePanels().empty());
            // The panels a step did not touch are checked too, so a change to one panel cannot
            // upset the action of another.
            for (DockPanel* p : f.panels)
                EXPECT_EQ(p->toggleAction->isChecked(), p->visible);
        }
        EXPECT_EQ(closedA.count() + closedB.count(), closes);
    }
}

// Setting a visible panel visible again has two outcomes: with the group shown nothing happens,
// with the group hidden only the group comes back.
TEST(DockPanelGroupTest, ShowingAVisiblePanelOfAHiddenGroupShowsTheGroupOnly)
{
    GroupFixture f(2);
    f.panels[0]->show();
    ASSERT_FALSE(f.group->isHidden());
    // Both spies are made after the first show, so the signals of that show do not count.
    QSignalSpy toggled(f.panels[0]->toggleAction, &QAction::toggled);
    QSignalSpy current(f.group, &DockPanelGroup::currentChanged);
    f.panels[0]->setVisible(true); // nothing differs
    EXPECT_EQ(toggled.count(), 0);
    EXPECT_EQ(f.tabTitles(), "A");

    // Hiding the group directly leaves its panel in the visible list, which is the state the next
    // call starts from.
    f.group->hide();
    f.panels[0]->setVisible(true);
    EXPECT_FALSE(f.group->isHidden());
    EXPECT_EQ(f.visibleTitles(), "A");
    // Still one tab: bringing the group back must not add the panel a second time.
    EXPECT_EQ(f.tabTitles(), "A");
    EXPECT_EQ(current.count(), 0);

    // The toggle action drives the panel.
    f.panels[1]->toggleAction->trigger();
    EXPECT_TRUE(f.panels[1]->visible);
    EXPECT_EQ(f.visibleTitles(), "AB");
    // The same trigger that showed B, whose action was unchecked, hides A, whose action was
    // checked.
    f.panels[0]->toggleAction->trigger();
    EXPECT_FALSE(f.panels[0]->visible);
    EXPECT_FALSE(f.panels[0]->toggleAction->isChecked());
    EXPECT_EQ(f.visibleTitles(), "B");
}

TEST(DockPanelGroupTest, DraggedTabsReorderThePanelsAndKeepTheCurrentOne)
{
    // Moves are given in visible indices but must reorder the full list too. In
    // past_a_hidden_panel B is hidden and the tabs read A C D; moving tab 0 to 2 puts A behind D,
    // so the full order becomes B C D A. Taken as indices into all panels, the same move would end
    // in B C A D.
    struct MoveCase
    {
        const char* name;
        int hidden;  // panel hidden before the move, -1 none
        // Also a visible index. The current panel must survive the move under its new index: in
        // the first case B is current at 1 and is found at 0 afterwards.
        int current; // visible index made current first
        int from, to;
        const char* all;
        const char* visible;
        const char* currentAfter;
    } const cases[] = {
        {"right_by_one_current_at_target", -1, 1, 0, 1, "BACD", "BACD", "B"},
        {"right_by_one_current_moved", -1, 0, 0, 1, "BACD", "BACD", "A"},
        {"last_to_first", -1, 0, 3, 0, "DABC", "DABC", "A"},
        {"first_to_last", -1, 2, 0, 3, "BCDA", "BCDA", "C"},
        {"past_a_hidden_panel", 1, 0, 0, 2, "BCDA", "CDA", "A"},
        {"out_of_range", -1, 1, 0, 9, "ABCD", "ABCD", "B"},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        GroupFixture f(4);
        for (int i = 0; i < 4; ++i)
            if (i != c.hidden)
                f.panels[size_t(i)]->show();
        f.layout()->currentTabChanged(c.current);
        // Called directly, without moving a tab in the tab bar, so the tab titles are not compared
        // here; the next test moves the tab bar itself.
        f.layout()->tabMoved(c.from, c.to);
        EXPECT_EQ(f.allTitles(), c.all);
        EXPECT_EQ(f.visibleTitles(), c.visible);
        EXPECT_EQ(f.currentTitle(), c.currentAfter);
        // Items follow the panel order.
        std::string items;
        // Hidden panels have items as well: with B hidden the items still read "BCDA", not "CDA".
        for (int i = 0; i < f.layout()->count(); ++i)
            items += f.layout()->itemAt(i)->widget()->windowTitle().toStdString();
        EXPECT_EQ(items, c.all);
    }
}

// QTabBar reports moveTab() with a signal, and the layout has to reorder its panels without moving
// the tabs again. Moving 2 to 0 turns A B C into C A B; doing it twice would give B C A. B stays
// current while its index goes from 1 to 2.
TEST(DockPanelGroupTest, TheTabBarsOwnMoveIsFollowed)
{
    GroupFixture f(3);
    for (DockPanel* p : f.panels)
        p->show();
    f.layout()->currentTabChanged(1);
    f.layout()->tabBar()->moveTab(2, 0);
    EXPECT_EQ(f.tabTitles(), "CAB");
    EXPECT_EQ(f.visibleTitles(), "CAB");
    EXPECT_EQ(f.currentTitle(), "B");
    EXPECT_EQ(f.layout()->tabBar()->currentIndex(), f.layout()->currentIndex());
}

TEST(DockPanelGroupTest, HeaderOnTopCurrentContentBelow)
{
    GroupFixture f(3);
    f.panels[0]->show();
    f.panels[1]->show();
    QSignalSpy current(f.group, &DockPanelGroup::currentChanged);
    // The offset from the window's corner keeps the group's own coordinates apart from the
    // window's; the rectangles expected below start at 0 within the group.
    f.group->setGeometry(10, 20, 300, 200);
    // Does the layout now instead of waiting for the posted layout request, so the geometries can
    // be read at once.
    f.layout()->activate();
    // Asked for and not written as a number, since it depends on the style and font in use.
    const int hh = f.layout()->headerHeight();
    ASSERT_GT(hh, 0);
    EXPECT_GE(hh, f.layout()->tabBar()->sizeHint().height());
    // The menu button is a square of the header's height at the right end, and the tab bar gets
    // the rest: with a header of 24 the tabs would end after 276 pixels.
    EXPECT_EQ(f.layout()->tabBar()->geometry(), QRect(0, 0, 300 - hh, hh));
    EXPECT_EQ(f.layout()->menuButton()->geometry(), QRect(300 - hh, 0, hh, hh));
    EXPECT_EQ(f.panels[0]->content->geometry(), QRect(0, hh, 300, 200 - hh));
    EXPECT_FALSE(f.panels[0]->content->isHidden());
    // B is a visible panel with a tab of its own, yet its content stays hidden until B becomes
    // current.
    EXPECT_TRUE(f.panels[1]->content->isHidden());
    EXPECT_TRUE(f.panels[2]->content->isHidden());

    // A click on the second tab.
    f.layout()->tabBar()->setCurrentIndex(1);
    // An assertion that stops the test, because the next line reads the first recorded signal.
    ASSERT_EQ(current.count(), 1);
    EXPECT_EQ(current[0][0].toInt(), 1);
    f.layout()->activate();
    EXPECT_TRUE(f.panels[0]->content->isHidden());
    EXPECT_EQ(f.panels[1]->content->geometry(), QRect(0, hh, 300, 200 - hh));
    EXPECT_GE(f.layout()->sizeHint().height(), hh + 20);
    // The width must hold the square menu button as well as the content's 20 pixels, so the larger
    // of the two counts; the heights add up.
    EXPECT_EQ(f.layout()->minimumSize(), QSize(std::max(20, hh), hh + 20));

    // The header strip, in global coordinates.
    const QPoint origin = f.group->mapToGlobal(QPoint(0, 0));
    // Pins the edges of the strip: column 299 and row hh - 1 are the last inside a width of 300,
    // column 300 and row hh are already outside.
    struct HeaderCase
    {
        QPoint at;
        bool on;
    } const points[] = {{{0, 0}, true},    {{299, hh - 1}, true}, {{299, hh}, false},
                        {{300, 0}, false}, {{-1, 0}, false},      {{150, 100}, false}};
    for (const HeaderCase& h : points)
        EXPECT_EQ(f.group->isOnHeader(origin + h.at), h.on) << h.at.x() << "," << h.at.y();
    // Both corner points of a QRect belong to it, so 1 to 298 leaves one pixel free on each side
    // of 300. The height follows the tab bar's size hint and not the header height.
    EXPECT_EQ(f.group->blinkRect(), QRect(QPoint(1, 1), QPoint(298, f.layout()->tabBar()->sizeHint().height() - 2)));

    // Minimised: only the header remains.
    f.layout()->buttonMinimizeClick(true);
    // Minimising works through the maximum height, so whatever lays out the group cannot give it
    // more than the header.
    EXPECT_EQ(f.group->maximumHeight(), hh);
    f.layout()->activate();
    EXPECT_TRUE(f.panels[1]->content->isHidden());
    f.layout()->buttonMinimizeClick(false);
    EXPECT_GT(f.group->maximumHeight(), hh);
}

TEST(DockPanelGroupTest, PinnedVisiblePanelFixesTheGroupAndUserSizeForgetsTheHint)
{
    GroupFixture f(2);
    f.panels[0]->show();
    f.panels[1]->show();
    EXPECT_FALSE(f.group->isFixed());
    // The pin button acts on the current panel, so B has to be made current first.
    f.layout()->currentTabChanged(1);
    f.layout()->buttonPinnedClick(true);
    EXPECT_TRUE(f.panels[1]->pinned);
    EXPECT_TRUE(f.group->isFixed());
    f.panels[1]->hide();
    // A pinned panel fixes the group only while it is visible.
    EXPECT_FALSE(f.group->isFixed());

    const QSize before = f.layout()->sizeHint();
    // The size hint is remembered, so a larger minimum of the content does not show in it until
    // markUserSized() drops the remembered value.
    f.panels[0]->content->setMinimumSize(260, 170);
    EXPECT_EQ(f.layout()->sizeHint(), before); // remembered
    f.group->markUserSized(2);
    EXPECT_EQ(f.layout()->userSized(), 2);
    EXPECT_GE(f.layout()->sizeHint().height(), 170);
}

// Colour of a blink of `period` ms at time t: transparent, `peak` at half
// the period, transparent again.
int ExpectedAlpha(int t, int period, int peak)
{
    // With a period of 100 and a peak of 255, t = 130 gives p = 30 and 255 * 30 / 50 = 153; t =
    // 170 gives p = 70 on the falling half and again 153. At each full period the result is 0.
    const int p = t % period;
    const double half = period / 2.0;
    return int(std::lround(peak * (p <= half ? p / half : (period - p) / half)));
}

TEST(DockPanelGroupTest, HeaderBlinkStepsThroughTheColourAndEnds)
{
    GroupFixture f(2);
    f.panels[0]->show();
    const QColor red(200, 10, 10);
    f.group->startBlink(red, 2, 100);
    // The animation is deleted after it ends; a QPointer turns null then, where a plain pointer
    // would dangle.
    QPointer<ColorAnimation> animation = f.group->blinkAnimation();
    ASSERT_TRUE(animation);
    // Paused, the animation moves only through setCurrentTime(), so the values do not depend on
    // how fast the test runs.
    animation->pause();
    QSignalSpy steps(animation.data(), &ColorAnimation::valueChanged);
    int ticks = 0;
    // Runs from 10 to 190, 19 steps. It stops short of 200 because two periods of 100 ms end
    // there.
    for (int t = 10; t < 200; t += 10, ++ticks) {
        SCOPED_TRACE(t);
        animation->setCurrentTime(t);
        // At t = 100 the alpha is 0 but the colour must still be valid; an invalid colour is how
        // the group says that no blink is running.
        ASSERT_TRUE(f.group->blinkColor.isValid());
        EXPECT_NEAR(f.group->blinkColor.alpha(), ExpectedAlpha(t, 100, 255), 1);
        // The mask drops the alpha: only the opacity may change during a blink, never the hue.
        EXPECT_EQ(f.group->blinkColor.rgb() & 0xFFFFFF, red.rgb() & 0xFFFFFF);
    }
    EXPECT_EQ(steps.count(), ticks);
    QSignalSpy finished(animation.data(), &QAbstractAnimation::finished);
    // Reaching the total duration ends even a paused animation, which emits finished() and makes
    // the group forget it.
    animation->setCurrentTime(200);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(f.group->blinkAnimation(), nullptr);
    EXPECT_FALSE(f.group->blinkColor.isValid());
    // Runs the deferred deletion at once; without it the object would live on until the event loop
    // got to it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(animation.isNull());
}

TEST(DockPanelGroupTest, BlinkStopsWhenAPanelHidesAndIsIgnoredWhileTheGroupIsHidden)
{
    GroupFixture f(2);
    f.panels[0]->show();
    f.panels[1]->show();
    f.group->startBlink(Qt::blue, 5, 100);
    QPointer<ColorAnimation> first = f.group->blinkAnimation();
    first->pause();
    // Half of the 100 ms period, where the colour is at its peak.
    first->setCurrentTime(50);
    EXPECT_EQ(f.group->blinkColor.alpha(), 255);
    // A new blink replaces the running one.
    f.group->startBlink(Qt::green, 5, 100);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    QPointer<ColorAnimation> second = f.group->blinkAnimation();
    ASSERT_TRUE(second);
    second->pause();
    // B is not the current panel here; hiding any visible panel is meant to end the blink, not
    // just the current one.
    f.panels[1]->hide();
    EXPECT_EQ(f.group->blinkAnimation(), nullptr);
    EXPECT_FALSE(f.group->blinkColor.isValid());

    f.group->hide();
    // Hands the group a colour directly, as a late animation step could; a hidden group must not
    // keep it.
    f.group->On_BlickColorChanged(Qt::red);
    EXPECT_FALSE(f.group->blinkColor.isValid());
}

TEST(DockPanelGroupTest, PanelMenuStaysOnTheScreen)
{
    const QRect screen(0, 0, 800, 600);
    // The menu opens at the button's bottom left and is then pushed back onto the screen. At the
    // right edge x becomes 800 - 150 = 650. At the bottom 500 + 20 + 200 would reach 720, so y
    // becomes 600 - 200 = 400. In just_fits both sums meet the edge exactly and nothing moves. A
    // menu larger than the screen starts at 0, 0, so that its beginning can be seen.
    struct MenuCase
    {
        const char* name;
        QRect button;
        QSize menu;
        QPoint expected;
    } const cases[] = {
        {"below", QRect(100, 100, 20, 20), QSize(150, 200), QPoint(100, 120)},
        {"right_edge", QRect(780, 100, 20, 20), QSize(150, 200), QPoint(650, 120)},
        {"bottom_edge", QRect(100, 500, 20, 20), QSize(150, 200), QPoint(100, 400)},
        {"corner", QRect(780, 580, 20, 20), QSize(150, 200), QPoint(650, 400)},
        {"just_fits", QRect(650, 380, 20, 20), QSize(150, 200), QPoint(650, 400)},
        {"larger_than_screen", QRect(10, 10, 20, 20), QSize(900, 700), QPoint(0, 0)},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DockPanelGroupLayout::MenuPlace(c.button, c.menu, screen), c.expected);
    }

    GroupFixture f(1);
    QMenu menu;
    menu.addAction(QStringLiteral("One"));
    f.panels[0]->menu = &menu;
    f.panels[0]->show();
    f.layout()->activate();
    // Has to return with the menu open; a menu run modally would keep the test from reaching the
    // next line.
    f.layout()->buttonMenuClick();
    EXPECT_TRUE(menu.isVisible());
    const QToolButton* b = f.layout()->menuButton();
    const QRect available = b->screen()->availableGeometry();
    // The button's rectangle is needed in global coordinates, because the screen's is.
    EXPECT_EQ(menu.pos(), DockPanelGroupLayout::MenuPlace(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()),
                                                          menu.sizeHint(), available));
    menu.hide();
}

TEST(DockPanelGroupTest, SavedOrderVisibilityPinAndCurrentComeBack)
{
    SettingsMap store;
    {
        // This group is gone before the second one is built, so only the store can carry the state
        // over.
        GroupFixture f(4);
        for (DockPanel* p : f.panels)
            p->show();
        f.layout()->tabMoved(3, 0); // D A B C
        f.panels[1]->hide();        // D A C
        // Index 2 of the visible D A C, which is C; in the full order D A B C the same index would
        // be B.
        f.layout()->currentTabChanged(2);
        f.panels[2]->setPinned(true);
        ASSERT_EQ(f.visibleTitles(), "DAC");
        SettingsGroupRW group(&store, "Group");
        f.group->saveState(group);
    }
    GroupFixture f(4);
    // B is missing from the saved visible list, so restoring has to hide it and not merely show
    // the others.
    f.panels[1]->show(); // shown now, hidden when saved
    f.group->restoreState(SettingsGroupRO(&store, "Group"));
    EXPECT_EQ(f.allTitles(), "DABC");
    EXPECT_EQ(f.visibleTitles(), "DAC");
    EXPECT_EQ(f.tabTitles(), "DAC");
    EXPECT_EQ(f.currentTitle(), "C");
    EXPECT_TRUE(f.panels[2]->pinned);
    EXPECT_FALSE(f.panels[0]->pinned);
    EXPECT_TRUE(f.group->isFixed());
}

TEST(DockPanelGroupTest, DamagedSavedStateChangesOnlyWhatItNames)
{
    // Named panels come first, the rest follow in their present order and keep their visibility.
    // In the first case C and A are known, the repeat and the unknown names are skipped, and B and
    // D follow: "CABD". A is not listed as visible and stays hidden, B and D were shown and stay
    // so: "CBD".
    struct Damaged
    {
        const char* name;
        // An invalid QVariant means that the key is not written at all.
        QVariant panels, visible, current;
        const char* all;
        const char* shown;
        const char* currentAfter;
    } const cases[] = {
        {"unknown_and_repeated_names", QStringList{"panelC", "nope", "panelC", "", "panelA"},
         QStringList{"panelC", "ghost"}, 0, "CABD", "CBD", "C"},
        {"current_out_of_range", QStringList{"panelB"}, QStringList{"panelB"}, 99, "BACD", "BCD", "B"},
        {"current_not_a_number", QStringList{"panelD"}, QStringList{"panelD"}, QStringLiteral("x"), "DABC", "DBC", "B"},
        {"nothing_saved", QVariant(), QVariant(), QVariant(), "ABCD", "BCD", "B"},
    };
    for (const Damaged& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsMap store;
        {
            SettingsGroupRW group(&store, "G");
            if (c.panels.isValid())
                group.setValue("Panels", c.panels);
            if (c.visible.isValid())
                group.setValue("Visible", c.visible);
            if (c.current.isValid())
                group.setValue("Current", c.current);
        }
        GroupFixture f(4);
        // Starts at 1, so A is hidden and B, shown first, is the current panel that unusable
        // values leave in place. For the text "x" this matters: read as the number 0 it would
        // select D, which is first after the restore.
        for (int i = 1; i < 4; ++i)
            f.panels[size_t(i)]->show();
        f.group->restoreState(SettingsGroupRO(&store, "G"));
        EXPECT_EQ(f.allTitles(), c.all);
        EXPECT_EQ(f.visibleTitles(), c.shown);
        EXPECT_EQ(f.tabTitles(), c.shown);
        EXPECT_EQ(f.currentTitle(), c.currentAfter);
    }
}

TEST(DockPanelGroupTest, ALineDockShowsAHiddenGroupThatHasVisiblePanels)
{
    QWidget window;
    window.resize(400, 300);
    auto* dock = new LineDock(DockLeft, &window);
    dock->setGeometry(0, 0, 200, 300);
    auto* group = new DockPanelGroup;
    auto* content = new QWidget;
    content->setWindowTitle(QStringLiteral("A"));
    auto* panel = new DockPanel(content, group);
    group->addPanel(panel);
    dock->addWidget(group);
    panel->show();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_FALSE(group->isHidden());

    // Hides the group while its panel remains visible; the dock's next layout pass has to notice
    // the difference.
    group->hide();
    // activate() does nothing on a layout that is up to date, so it is invalidated first.
    dock->layout()->invalidate();
    dock->layout()->activate();
    QCoreApplication::processEvents();
    EXPECT_FALSE(group->isHidden());

    // Without visible panels the group stays hidden.
    panel->hide();
    EXPECT_TRUE(group->isHidden());
    dock->layout()->invalidate();
    dock->layout()->activate();
    QCoreApplication::processEvents();
    EXPECT_TRUE(group->isHidden());
    EXPECT_TRUE(group->isEmptyInLine());
}

TEST(CornerHolderTest, HeldWidgetFollowsTheCorner)
{
    QWidget parent;
    parent.resize(400, 300);
    auto* held = new QWidget(&parent);
    held->setGeometry(5, 5, 50, 30);
    CornerHolder holder(held);
    // In a QRect the right column belongs to the rectangle, so a top right corner at 199 with a
    // width of 50 gives x = 199 - 50 + 1 = 150. The second row repeats the first to show that the
    // same corner twice moves nothing, and negative corners are not clamped.
    struct CornerCase
    {
        bool right;
        QPoint corner;
        QRect expected;
    } const cases[] = {
        {false, {10, 20}, QRect(10, 20, 50, 30)}, {false, {10, 20}, QRect(10, 20, 50, 30)},
        {true, {199, 0}, QRect(150, 0, 50, 30)},  {true, {49, 7}, QRect(0, 7, 50, 30)},
        {false, {-3, -4}, QRect(-3, -4, 50, 30)},
    };
    for (const CornerCase& c : cases) {
        if (c.right)
            holder.onNewTopRight(c.corner);
        else
            holder.onNewTopLeft(c.corner);
        EXPECT_EQ(held->geometry(), c.expected);
        if (c.right) {
            EXPECT_EQ(held->frameGeometry().topRight(), c.corner);
        }
    }
    delete held;
    holder.onNewTopLeft(QPoint(1, 1)); // a deleted widget is left alone
    EXPECT_EQ(holder.widget(), nullptr);
}

TEST(ShadowWidgetTest, FollowsTheTargetBelowIt)
{
    QWidget parent;
    parent.resize(400, 300);
    auto* target = new QWidget(&parent);
    target->setGeometry(20, 30, 100, 50);
    // A margin of 4 at the left and top and of 10 at the right and bottom, so a target of 100 by
    // 50 at 20, 30 gets a shadow of 114 by 64 at 16, 26.
    auto* shadow = new ShadowWidget(target, 4, 10);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    struct Move
    {
        QRect target;
        QRect shadow;
    } const moves[] = {
        {QRect(20, 30, 100, 50), QRect(16, 26, 114, 64)},
        {QRect(0, 0, 10, 10), QRect(-4, -4, 24, 24)},
        {QRect(200, 100, 150, 80), QRect(196, 96, 164, 94)},
    };
    for (const Move& m : moves) {
        target->setGeometry(m.target);
        // Checked with no event processing in between: the shadow has to move while the target's
        // geometry is being set.
        EXPECT_EQ(shadow->geometry(), m.shadow);
        EXPECT_TRUE(shadow->isVisible());
        const QObjectList& kids = parent.children();
        // Later children are painted over earlier ones, so the lower index keeps the shadow
        // beneath its target.
        EXPECT_LT(kids.indexOf(shadow), kids.indexOf(target));
    }
    EXPECT_TRUE(shadow->testAttribute(Qt::WA_TransparentForMouseEvents));
    target->hide();
    EXPECT_FALSE(shadow->isVisible());
    target->show();
    EXPECT_TRUE(shadow->isVisible());

    // The picture: dark under the body, fading to nothing at the border.
    const QImage image = shadow->shadowImage();
    ASSERT_EQ(image.size(), QSize(164, 94));
    // Takes one byte of the scan line for each pixel, so it fits only an image with 8 bits per
    // pixel.
    auto alphaAt = [&](int x, int y) { return int(image.constScanLine(y)[x]); };
    const int middle = alphaAt(82, 50);
    EXPECT_GT(middle, 90);
    EXPECT_LE(middle, 110);
    EXPECT_LT(alphaAt(0, 0), 8);
    EXPECT_LT(alphaAt(163, 93), 8);
    // Light from the top left: just outside the target (at 4..153 across),
    // the right side is darker than the left.
    EXPECT_GT(alphaAt(155, 47), alphaAt(2, 47) + 20);
    // The same from top to bottom: the target covers rows 4 to 83, so row 2 lies above it and row
    // 88 below.
    EXPECT_GT(alphaAt(82, 88), alphaAt(82, 2) + 20);
}

} // namespace
