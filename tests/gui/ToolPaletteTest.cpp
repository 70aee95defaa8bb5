// Tool palettes (handle, layout, icon size and button style, buttons that
// open menus) and the docking main window's side lists and layout.
#include "gui/DockPanels.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <gtest/gtest.h>

#include <memory>

using namespace Zorpa;
using namespace Zorpa::GUI;

namespace {

// Drives real palettes and a docking window, then compares exact positions, signal counts and menu
// visibility with hand-computed values. Whether palettes can move at all is one static flag shared
// by every palette, so MovableFlag sets it for a scope and puts the old value back, even when an
// ASSERT leaves the test early. Geometry is read only after the window is exposed, the layout is
// activated or its geometry is set directly. For the dock tests MainFixture builds a window and
// hands out docks with chosen size hints, which the layout then places by side and index.
struct MovableFlag
{
    // The initializer copies the old value before the body overwrites it.
    explicit MovableFlag(bool on) : saved(ToolPalette::palettesMovable) { ToolPalette::palettesMovable = on; }
    ~MovableFlag() { ToolPalette::palettesMovable = saved; }
    bool saved;
};

TEST(ToolPaletteTest, IconSizeAndButtonStyleAnnounceRealChangesOnly)
{
    // QSignalSpy keeps arguments as QVariants, so both types must be known to the metatype system
    // before value<>() can read them back.
    qRegisterMetaType<QAction*>();
    qRegisterMetaType<Qt::ToolButtonStyle>();
    ToolPalette palette;
    auto* action = new QAction(QStringLiteral("Go"), &palette);
    ToolPaletteButton* button = palette.addAction(action);
    QSignalSpy sizes(&palette, &ToolPalette::iconSizeChanged);
    // The cases are one sequence on the same palette, not independent runs. From 16x16, a size
    // with a negative part is ignored and 16x16 is no change; 24x24 is announced the first time
    // and silent the second; 0x0 is accepted, because zero is not negative.
    struct SizeCase
    {
        QSize size;
        bool announced;
    } const cases[] = {{QSize(-1, 16), false}, {QSize(16, -1), false}, {QSize(16, 16), false},
                       {QSize(24, 24), true},  {QSize(24, 24), false}, {QSize(0, 0), true}};
    int expected = 0;
    QSize current(16, 16);
    for (const SizeCase& c : cases) {
        palette.setIconSize(c.size);
        if (c.announced) {
            ++expected;
            current = c.size;
        }
        EXPECT_EQ(sizes.count(), expected) << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(palette.iconSize, current);
        EXPECT_EQ(palette.paletteLayout()->iconSize, current);
        EXPECT_EQ(button->iconSize(), current);
    }

    QSignalSpy styles(&palette, &ToolPalette::toolButtonStyleChanged);
    // The minimum size serves as a witness: setting the style the palette already has must leave
    // 50x40 alone, while a real style change resets it to 0x0.
    palette.setMinimumSize(50, 40);
    palette.setToolButtonStyle(Qt::ToolButtonIconOnly);
    EXPECT_EQ(styles.count(), 0);
    EXPECT_EQ(palette.minimumSize(), QSize(50, 40));
    palette.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ASSERT_EQ(styles.count(), 1);
    EXPECT_EQ(styles[0][0].value<Qt::ToolButtonStyle>(), Qt::ToolButtonTextBesideIcon);
    EXPECT_EQ(palette.minimumSize(), QSize(0, 0));
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);

    // The click reaches the palette through the button's action, so the signal must carry that
    // same action object.
    QSignalSpy triggered(&palette, &ToolPalette::actionTriggered);
    button->click();
    ASSERT_EQ(triggered.count(), 1);
    EXPECT_EQ(triggered[0][0].value<QAction*>(), action);
}

TEST(ToolPaletteTest, HandleOnlyWhenMovableAtTheStartOfTheOrientation)
{
    struct HandleCase
    {
        const char* name;
        Qt::Orientation orientation;
        bool movable;
        bool allMovable;
    } const cases[] = {
        {"horizontal", Qt::Horizontal, true, true},
        {"vertical", Qt::Vertical, true, true},
        {"palette_fixed", Qt::Horizontal, false, true},
        {"all_fixed", Qt::Vertical, true, false},
    };
    for (const HandleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the window, so the flag is set while the palette is built and is
        // restored only after the window and its palette are gone.
        MovableFlag flag(c.allMovable);
        QWidget window;
        auto* palette = new ToolPalette(&window);
        palette->setOrientation(c.orientation);
        palette->setMovable(c.movable);
        palette->setGeometry(10, 10, 120, 120);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const int extent = palette->style()->pixelMetric(QStyle::PM_ToolBarHandleExtent, nullptr, palette);
        // The first probe lies 3 px in from the edge, so a style whose handle is 2 px or thinner
        // is ruled out here.
        ASSERT_GT(extent, 2);
        const bool horizontal = c.orientation == Qt::Horizontal;
        // Three probes for a palette of 120x120: 3 px in at mid-height or mid-width, 8 px past the
        // handle's extent, and level with the handle but at 200, outside the palette. Only the
        // first may count as the handle, and only if both the palette and the shared flag allow
        // moving.
        const QPoint start = horizontal ? QPoint(3, 60) : QPoint(60, 3);
        const QPoint beyond = horizontal ? QPoint(extent + 8, 60) : QPoint(60, extent + 8);
        const QPoint across = horizontal ? QPoint(3, 200) : QPoint(200, 3);
        const bool handle = c.movable && c.allMovable;
        EXPECT_EQ(palette->isOnHandle(palette->mapToGlobal(start)), handle);
        EXPECT_FALSE(palette->isOnHandle(palette->mapToGlobal(beyond)));
        EXPECT_FALSE(palette->isOnHandle(palette->mapToGlobal(across)));
    }
}

TEST(ToolPaletteTest, ItemsFollowTheHandleAndSpacersTakeTheRest)
{
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        SCOPED_TRACE(int(o));
        MovableFlag flag(true);
        ToolPalette palette;
        palette.setOrientation(o);
        auto* a = palette.addAction(new QAction(QStringLiteral("A"), &palette));
        ToolPaletteSeparator* separator = palette.addSeparator();
        ToolPaletteSpacer* spacer = palette.addSpacer();
        auto* b = palette.addAction(new QAction(QStringLiteral("B"), &palette));
        for (QWidget* w : {static_cast<QWidget*>(a), static_cast<QWidget*>(b)})
            w->setFixedSize(20, 20);
        // With both buttons and the separator fixed, the spacer is the one item whose length can
        // vary, which makes the sums below exact.
        separator->setFixedSize(o == Qt::Horizontal ? QSize(3, 20) : QSize(20, 3));
        palette.resize(o == Qt::Horizontal ? QSize(200, 24) : QSize(24, 200));
        palette.show();
        // Lays the items out at once instead of waiting for a posted layout request.
        palette.layout()->activate();
        const int extent = palette.style()->pixelMetric(QStyle::PM_ToolBarHandleExtent, nullptr, &palette);
        const int gap = palette.layout()->spacing();
        // A 1 px margin at each end leaves 198 of the 200 px, and the handle comes first. With an
        // extent of 10 and a gap of 2, a starts at 11, the separator at 33 and the spacer at 38;
        // the spacer is 198 - 10 - 43 - 6 = 139 long, and b runs from 179 to 199.
        const int start = 1 + extent;
        // Along the orientation: a, gap, separator, gap, spacer, gap, b.
        const int spacerLength = 198 - extent - 20 - 3 - 20 - 3 * gap;
        auto along = [o](QWidget* w) { return o == Qt::Horizontal ? w->x() : w->y(); };
        auto length = [o](QWidget* w) { return o == Qt::Horizontal ? w->width() : w->height(); };
        EXPECT_EQ(along(a), start);
        EXPECT_EQ(along(separator), start + 20 + gap);
        EXPECT_EQ(along(spacer), start + 23 + 2 * gap);
        EXPECT_EQ(length(spacer), spacerLength);
        EXPECT_EQ(along(b) + length(b), 199);
        // The spacer adds no length of its own to the hint: two margins, the handle, 20 + 3 + 20 =
        // 43 px of fixed items and three gaps. Across, it is the 20 px button plus the margins.
        EXPECT_EQ(palette.layout()->sizeHint(),
                  o == Qt::Horizontal ? QSize(2 + extent + 43 + 3 * gap, 22) : QSize(22, 2 + extent + 43 + 3 * gap));

        // Turning the palette turns separators and spacers.
        const Qt::Orientation other = o == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal;
        palette.setOrientation(other);
        EXPECT_EQ(separator->orientation(), other);
        EXPECT_EQ(spacer->orientation(), other);
    }
}

TEST(ToolPaletteTest, SeparatorAndSpacerShapes)
{
    ToolPalette palette;
    // These children live on the stack, so they must be declared after the palette: they are
    // destroyed first and detach themselves, otherwise the palette would delete them as its own.
    ToolPaletteSeparator separator(&palette);
    ToolPaletteSpacer spacer(&palette);
    separator.setOrientation(Qt::Horizontal);
    // The line stands across the palette's direction, so a horizontal palette gets a vertical
    // line.
    EXPECT_EQ(separator.frameShape(), QFrame::VLine);
    EXPECT_EQ(separator.frameShadow(), QFrame::Plain);
    separator.setOrientation(Qt::Vertical);
    EXPECT_EQ(separator.frameShape(), QFrame::HLine);
    spacer.setOrientation(Qt::Horizontal);
    EXPECT_EQ(spacer.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    // Across the palette the spacer may not grow past its size hint; only the direction along it
    // expands.
    EXPECT_EQ(spacer.sizePolicy().verticalPolicy(), QSizePolicy::Maximum);
    spacer.setOrientation(Qt::Vertical);
    EXPECT_EQ(spacer.sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    EXPECT_EQ(spacer.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
}

TEST(ToolPaletteButtonTest, MenuOpensBesideTheButtonInsideTheScreen)
{
    // A horizontal palette opens the menu below the button, a vertical one to its right, and the
    // menu changes sides when it would leave the screen. At y 500 the menu would end at 520 + 150
    // = 670, past 600, so it goes above at 500 - 150 = 350. On the other axis it is shifted: x 750
    // becomes 800 - 100 = 700, and -10 becomes 0. Ending exactly at the edge still fits, as 700 +
    // 100 = 800 shows.
    const QRect screen(0, 0, 800, 600);
    const QSize menu(100, 150);
    struct MenuCase
    {
        const char* name;
        Qt::Orientation orientation;
        QRect button;
        QPoint expected;
    } const cases[] = {
        {"below", Qt::Horizontal, QRect(100, 100, 20, 20), QPoint(100, 120)},
        {"above_at_bottom", Qt::Horizontal, QRect(100, 500, 20, 20), QPoint(100, 350)},
        {"below_right_edge", Qt::Horizontal, QRect(750, 100, 20, 20), QPoint(700, 120)},
        {"below_left_edge", Qt::Horizontal, QRect(-10, 100, 20, 20), QPoint(0, 120)},
        {"right", Qt::Vertical, QRect(100, 100, 20, 20), QPoint(120, 100)},
        {"left_at_right_edge", Qt::Vertical, QRect(700, 100, 20, 20), QPoint(600, 100)},
        {"right_just_fits", Qt::Vertical, QRect(680, 100, 20, 20), QPoint(700, 100)},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToolPaletteButton::MenuPlace(c.button, menu, screen, c.orientation), c.expected);
    }
}

TEST(ToolPaletteButtonTest, PopupModesAndMenuTriggers)
{
    QWidget window;
    window.resize(300, 200);
    auto* palette = new ToolPalette(&window);
    palette->setGeometry(10, 10, 200, 30);
    auto* button = palette->addAction(new QAction(QStringLiteral("Tool"), palette));
    QMenu menu;
    QAction* item = menu.addAction(QStringLiteral("Item"));
    button->setMenu(&menu);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    button->setPopupMode(QToolButton::MenuButtonPopup);
    // The handler is called directly, without a mouse event. In this mode a press on the button's
    // main part neither opens the menu nor starts the timer.
    button->onButtonPressed();
    EXPECT_FALSE(menu.isVisible());
    EXPECT_FALSE(button->popupTimer()->isActive());

    button->setPopupMode(QToolButton::DelayedPopup);
    const int delay = button->style()->styleHint(QStyle::SH_ToolButton_PopupDelay, nullptr, button);
    button->onButtonPressed();
    // The delay comes from the style; when it is zero or less the menu is expected to be open
    // already.
    if (delay > 0) {
        EXPECT_FALSE(menu.isVisible());
        ASSERT_TRUE(button->popupTimer()->isActive());
        EXPECT_EQ(button->popupTimer()->interval(), delay);
        // Delivers the timeout by hand instead of waiting for it. The event must carry the timer's
        // own id, since QTimer ignores any other.
        QTimerEvent tick(button->popupTimer()->timerId());
        QCoreApplication::sendEvent(button->popupTimer(), &tick);
    }
    EXPECT_TRUE(menu.isVisible());
    EXPECT_TRUE(button->isDown());
    // MenuPlace works in screen coordinates, so the button's rectangle is mapped before the
    // expected position is computed.
    const QRect global(button->mapToGlobal(QPoint(0, 0)), button->size());
    EXPECT_EQ(menu.pos(), ToolPaletteButton::MenuPlace(global, menu.sizeHint(), button->screen()->availableGeometry(),
                                                       Qt::Horizontal));
    qRegisterMetaType<QAction*>();
    // An item chosen in the button's menu is announced by the palette as well, with the item's
    // action and not the button's.
    QSignalSpy triggered(palette, &ToolPalette::actionTriggered);
    item->trigger();
    ASSERT_EQ(triggered.count(), 1);
    EXPECT_EQ(triggered[0][0].value<QAction*>(), item);
    // Hiding the menu is what lets the button come up again.
    menu.hide();
    EXPECT_FALSE(button->isDown());

    button->setPopupMode(QToolButton::InstantPopup);
    button->onButtonPressed();
    EXPECT_TRUE(menu.isVisible());
    menu.hide();
    EXPECT_FALSE(button->isDown());
}

// A line dock with a chosen size hint.
class HintDock : public LineDock
{
public:
    HintDock(int side, QWidget* parent, QSize hint) : LineDock(side, parent), hint_(hint) {}
    QSize sizeHint() const override { return hint_; }
    // A tiny minimum lets the layout give a dock less than its hint, as with the 500 px wide top
    // dock in a 400 px window.
    QSize minimumSizeHint() const override { return QSize(1, 1); }

private:
    QSize hint_;
};

struct MainFixture
{
    MainFixture()
    {
        window = std::make_unique<ZorpaMainWindow>();
        window->resize(400, 300);
        layout = window->dockLayout();
    }
    // The window owns the dock through its parent link, so callers must not delete the returned
    // pointer. An index of -1 opens a new index on that side, while 0 shares the first one with
    // docks on other sides.
    LineDock* dock(int side, QSize fixed, int index = -1)
    {
        auto* d = new HintDock(side, window.get(), fixed);
        auto* content = new QWidget;
        content->setMinimumSize(5, 5);
        d->addWidget(content);
        d->show();
        layout->addDock(d, side, index);
        return d;
    }
    // Owns everything the fixture creates; `layout` is borrowed from it and is valid only as long
    // as the window.
    std::unique_ptr<ZorpaMainWindow> window;
    MainDockLayout* layout = nullptr;
};

TEST(MainDockLayoutTest, SidesAroundTheCentralWidget)
{
    MainFixture f;
    auto* central = new QWidget;
    f.layout->setCentralWidget(central);
    LineDock* top = f.dock(DockTop, QSize(500, 30));
    LineDock* bottom = f.dock(DockBottom, QSize(10, 20));
    LineDock* left = f.dock(DockLeft, QSize(50, 900));
    LineDock* left2 = f.dock(DockLeft, QSize(15, 10));
    LineDock* right = f.dock(DockRight, QSize(40, 10));
    f.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window.get()));
    f.layout->activate();
    // Each dock keeps only its hint's thickness and is stretched or cut along its side, so the
    // hints of 500 and 900 have no effect. Top and bottom take the full width, which leaves 300 -
    // 30 - 20 = 250 px of height for the sides. The central widget starts at 50 + 15 = 65 and gets
    // 400 - 65 - 40 = 295 px.
    struct Expect
    {
        const char* name;
        QWidget* w;
        QRect rect;
        int side;
    } const expects[] = {
        {"top", top, QRect(0, 0, 400, 30), DockTop},          {"bottom", bottom, QRect(0, 280, 400, 20), DockBottom},
        {"left", left, QRect(0, 30, 50, 250), DockLeft},      {"left2", left2, QRect(50, 30, 15, 250), DockLeft},
        {"right", right, QRect(360, 30, 40, 250), DockRight}, {"central", central, QRect(65, 30, 295, 250), 0},
    };
    // The rectangles hold only for a 400x300 area, so a window given another size stops the test
    // here with its real size.
    ASSERT_EQ(f.layout->geometry(), QRect(0, 0, 400, 300)) << f.window->width() << " " << f.window->height();
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.w->geometry(), e.rect);
        EXPECT_EQ(f.layout->sideOf(e.w), e.side);
    }
    // A child of a line dock answers for its dock.
    auto* child = new QWidget(right);
    EXPECT_EQ(f.layout->sideOf(child), DockRight);
}

TEST(MainDockLayoutTest, RemovingADockDropsTheIndexWhenItsPartnerIsEmptyToo)
{
    // The four side lists share their indexes and stay equally long, so an index goes away only
    // when no side has a dock there. Removing the lone left dock takes the lists from 1 to 0; in
    // second_row the removed dock is alone at index 1, so they go from 2 to 1; with a partner at
    // the same index they stay at 1.
    struct RemoveCase
    {
        const char* name;
        // Docks added in order: side code and index.
        std::vector<std::pair<int, int>> added;
        int removed;                 // position in `added`
        std::vector<size_t> lengths; // of the four lists afterwards
    } const cases[] = {
        {"lone_left", {{DockLeft, -1}}, 0, {0, 0, 0, 0}},
        {"left_with_right_partner", {{DockLeft, -1}, {DockRight, 0}}, 0, {1, 1, 1, 1}},
        {"right_with_left_partner", {{DockLeft, -1}, {DockRight, 0}}, 1, {1, 1, 1, 1}},
        {"top_with_bottom_partner", {{DockTop, -1}, {DockBottom, 0}}, 1, {1, 1, 1, 1}},
        {"second_row", {{DockLeft, -1}, {DockLeft, -1}, {DockRight, 0}}, 1, {1, 1, 1, 1}},
        // The top dock at the same index keeps the index in all lists.
        {"left_beside_top_only", {{DockLeft, -1}, {DockTop, 0}}, 0, {1, 1, 1, 1}},
        {"top_beside_left_and_right", {{DockLeft, -1}, {DockRight, 0}, {DockTop, 0}}, 2, {1, 1, 1, 1}},
        {"last_of_both_pairs", {{DockLeft, -1}, {DockTop, 0}, {DockLeft, -1}}, 2, {1, 1, 1, 1}},
    };
    for (const RemoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        MainFixture f;
        std::vector<LineDock*> docks;
        for (const auto& [side, index] : c.added)
            docks.push_back(f.dock(side, QSize(10, 10), index));
        f.layout->removeDock(docks[size_t(c.removed)]);
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(f.layout->sides[s].size(), c.lengths[size_t(s)]) << s;
        // Side 0 is the answer for a widget that is in none of the lists, the central widget
        // included.
        EXPECT_EQ(f.layout->sideOf(docks[size_t(c.removed)]), 0);
        for (size_t i = 0; i < docks.size(); ++i)
            if (int(i) != c.removed) {
                // Dropping an index moves later entries, so the remaining docks are checked to be
                // still on their own sides.
                EXPECT_EQ(f.layout->sideOf(docks[i]), c.added[i].first) << i;
            }
    }
}

TEST(MainDockLayoutTest, CornerHoldersFollowTheLayoutsTopCorners)
{
    MainFixture f;
    QWidget overlay(f.window.get());
    overlay.resize(30, 10);
    QWidget badge(f.window.get());
    badge.resize(12, 8);
    CornerHolder left(&overlay);
    CornerHolder right(&badge);
    QObject::connect(f.layout, &MainDockLayout::newTopLeft, &left, &CornerHolder::onNewTopLeft);
    QObject::connect(f.layout, &MainDockLayout::newTopRight, &right, &CornerHolder::onNewTopRight);
    QSignalSpy corners(f.layout, &MainDockLayout::newTopRight);
    f.layout->setGeometry(QRect(5, 6, 200, 100));
    EXPECT_EQ(overlay.pos(), QPoint(5, 6));
    // QRect's right edge is inclusive: 5 + 200 - 1 = 204, and a badge 12 px wide that ends there
    // starts at 193. The holder moves its widget and leaves the size alone.
    EXPECT_EQ(badge.geometry(), QRect(193, 6, 12, 8));
    f.layout->setGeometry(QRect(5, 6, 300, 50));
    EXPECT_EQ(overlay.pos(), QPoint(5, 6));
    EXPECT_EQ(badge.geometry().topRight(), QPoint(304, 6));
    f.layout->setGeometry(QRect(5, 6, 300, 80)); // same top corners
    // The third call changes only the height, so the top right corner stays at (304, 6) and no
    // third signal is sent.
    EXPECT_EQ(corners.count(), 2);
}

TEST(MainDockLayoutTest, WindowStateIsAnnounced)
{
    qRegisterMetaType<Qt::WindowStates>();
    MainFixture f;
    QSignalSpy states(f.window.get(), &ZorpaMainWindow::myStateChanged);
    f.window->setWindowState(Qt::WindowMinimized);
    // The windowing system may report more than one change, so only a lower bound is asserted and
    // the last state is examined.
    ASSERT_GE(states.count(), 1);
    EXPECT_TRUE(states.last()[0].value<Qt::WindowStates>() & Qt::WindowMinimized);
}

} // namespace
