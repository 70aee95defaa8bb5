// Roll-up boxes and bars and the popup dialog: exclusive expansion with each
// box's own animation flag, heights, the hover popup's place and size, and
// the popup's keys and deactivation chain.
#include "gui/PopupDialog.h"
#include "gui/Rollup.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QPointer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Zorpa::GUI;

namespace {
// Exercises collapsible boxes, a collapsible side bar and a popup window by calling their methods,
// clicking their buttons and switching the active window. Box heights are computed from an 18
// pixel header, the content's minimum height and 8 pixels more, so this helper supplies parentless
// widgets of known height for a box to take over. Animations are judged by state and end value or
// moved to their end, never waited for. The bar tests share the static counter
// RollupBar::hoverSkips and therefore set or reset it themselves. Popup tests tell from the
// accepted, rejected and finished signals how a popup closed.
QWidget* FixedContent(int h)
{
    auto* w = new QWidget();
    w->setMinimumHeight(h);
    return w;
}
} // namespace

TEST(RollupBox, ExclusiveBoxesAndHeights)
{
    QWidget parent;
    auto* a = new RollupBox(&parent);
    auto* b = new RollupBox(&parent);
    a->setContentWidget(FixedContent(50), true);
    b->setContentWidget(FixedContent(30), true);
    // The boxes are siblings under one parent, and with both flags set opening one closes the
    // other.
    a->exclusive = b->exclusive = true;
    a->animated = false;
    b->animated = true;
    EXPECT_EQ(a->height(), 18) << "collapsed: the header";
    // fullHeight() gives the expanded height, 76, even while the box is collapsed to 18.
    EXPECT_EQ(a->fullHeight(), 18 + 50 + 8);

    // expandChanged is overloaded, so the form with two flags, expanded and animated, has to be
    // selected explicitly.
    QSignalSpy aChanged(a, qOverload<bool, bool>(&RollupBox::expandChanged));
    QSignalSpy bChanged(b, qOverload<bool, bool>(&RollupBox::expandChanged));
    QSignalSpy bClicked(b, &RollupBox::expandClicked);
    // Opened without animation despite b's own flag, so the height is final at once: 18 + 30 + 8 =
    // 56.
    b->doExpand(true, false);
    EXPECT_TRUE(b->isExpanded());
    EXPECT_EQ(b->height(), 18 + 30 + 8);
    // Drops the report of b's opening, so the single signal expected below is the collapse caused
    // by a.
    bChanged.clear();

    // The user opens a: b closes with its own animation flag, a without.
    a->expanderButton()->click();
    EXPECT_TRUE(a->isExpanded());
    EXPECT_FALSE(b->isExpanded());
    ASSERT_EQ(bChanged.count(), 1);
    EXPECT_FALSE(bChanged.at(0).at(0).toBool());
    EXPECT_TRUE(bChanged.at(0).at(1).toBool()) << "b animates its collapse";
    EXPECT_EQ(b->animationHelper()->state(), QAbstractAnimation::Running);
    ASSERT_GE(aChanged.count(), 1);
    EXPECT_TRUE(aChanged.last().at(0).toBool());
    EXPECT_FALSE(aChanged.last().at(1).toBool());
    // a is not animated, so it reaches its full 76 pixels within the click itself.
    EXPECT_EQ(a->height(), 18 + 50 + 8);
    // expandClicked stands for a click on the box's own header; being closed by a sibling does not
    // count.
    EXPECT_EQ(bClicked.count(), 0);

    // Expanding an expanded box changes nothing and reports no animation.
    aChanged.clear();
    // Animation is asked for, but there is no height to travel, so the signal must carry false as
    // its second flag.
    a->doExpand(true, true);
    ASSERT_EQ(aChanged.count(), 1);
    EXPECT_FALSE(aChanged.at(0).at(1).toBool());
    EXPECT_EQ(a->animationHelper()->state(), QAbstractAnimation::Stopped);

    // doRollup(true) collapses with animation; the end value is the header.
    a->doRollup(true);
    EXPECT_FALSE(a->isExpanded());
    EXPECT_EQ(a->animationHelper()->state(), QAbstractAnimation::Running);
    EXPECT_EQ(a->animationHelper()->endValue().toInt(), 18);
    // Jumping to the full duration applies the end value immediately, without running the event
    // loop.
    a->animationHelper()->setCurrentTime(a->animationHelper()->duration());
    EXPECT_EQ(a->height(), 18);
}

TEST(RollupBox, UncheckingDisablesTheContentOnly)
{
    RollupBox box;
    box.setContentWidget(FixedContent(20), true);
    box.doExpand(true, false);
    QSignalSpy checks(&box, &RollupBox::CheckClicked);
    box.setChecked(false);
    EXPECT_FALSE(box.contentAreaWidget()->isEnabled());
    EXPECT_TRUE(box.isExpanded());
    EXPECT_EQ(checks.count(), 0) << "only the user's click reports";
    // The box is unchecked at this point, so the click checks it again and the signal carries
    // true.
    box.checkBoxWidget()->click();
    ASSERT_EQ(checks.count(), 1);
    EXPECT_TRUE(checks.at(0).at(0).toBool());
    EXPECT_TRUE(box.contentAreaWidget()->isEnabled());
    // Without content the box is a header in both states.
    RollupBox empty;
    empty.doExpand(true, false);
    // An empty box gets neither a content height nor the extra 8 pixels.
    EXPECT_EQ(empty.height(), 18);
}

TEST(RollupBar, CollapsedBarPopsItsContentBesideIt)
{
    QWidget window;
    window.resize(400, 300);
    auto* content = new QWidget();
    content->setMinimumSize(120, 80);
    auto* bar = new RollupBar(&window, RollupBar::Left, content);
    bar->setGeometry(0, 0, 20, 300);
    window.show();
    // The argument is the expanded state: a bar on the left points left while open, the way it
    // will fold, and right while collapsed.
    EXPECT_EQ(bar->arrowIconName(true), "png/expand_to_left");
    EXPECT_EQ(bar->arrowIconName(false), "png/expand_to_right");

    QSignalSpy spy(bar, &RollupBar::expandChanged);
    bar->arrowButton()->click(); // collapse by the button
    ASSERT_EQ(spy.count(), 1);
    EXPECT_FALSE(spy.at(0).at(0).toBool());
    EXPECT_FALSE(content->isVisible());
    EXPECT_EQ(RollupBar::hoverSkips, 1) << "the first hover after the click opens nothing";
    // The counter is static and outlives this bar, so a leftover 1 would swallow a hover in a
    // later test.
    RollupBar::hoverSkips = 0;

    bar->showPopup();
    QWidget* popup = bar->popupWindow();
    ASSERT_TRUE(popup->isVisible());
    // The content is moved into the popup, not copied, which is why expanding the bar later has to
    // take it back.
    EXPECT_EQ(content->parentWidget(), popup);
    EXPECT_EQ(popup->height(), bar->height());
    // The popup starts at the bar's last pixel column, x = 19 for a width of 20, so the two
    // overlap by one pixel.
    EXPECT_EQ(popup->pos(), bar->mapToGlobal(QPoint(bar->width() - 1, 0)));
    bar->hidePopup();
    EXPECT_FALSE(popup->isVisible());

    // Expanding brings the content back into the bar.
    bar->setExpanded(true);
    EXPECT_EQ(content->parentWidget(), bar);
    EXPECT_TRUE(content->isVisible());

    // Hiding the button of a collapsed bar expands it.
    bar->setExpanded(false);
    // setExpanded(false) has just collapsed the bar; without the button it must not stay that way.
    bar->setButtonVisible(false);
    EXPECT_TRUE(bar->isExpanded());
    window.hide();
}

TEST(PopupDialog, KeysAndPlacement)
{
    PopupDialog popup(nullptr, 0);
    popup.resize(100, 50);
    QSignalSpy finished(&popup, &PopupDialog::finished);
    QSignalSpy accepted(&popup, &PopupDialog::accepted);
    QSignalSpy rejected(&popup, &PopupDialog::rejected);
    popup.show();
    QTest::keyClick(&popup, Qt::Key_Escape);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(rejected.count(), 1);
    popup.show();
    // The same popup is shown again after Escape closed it, so show() must have ended the closing
    // state for the next key to count.
    EXPECT_FALSE(popup.isClosing());
    QTest::keyClick(&popup, Qt::Key_Return);
    EXPECT_EQ(accepted.count(), 1);
    popup.show();
    popup.SetIgnoreKeyboard();
    QTest::keyClick(&popup, Qt::Key_Escape);
    EXPECT_TRUE(popup.isVisible());
    // One for Escape and one for Return; the Escape typed while the keyboard is ignored adds
    // nothing.
    EXPECT_EQ(finished.count(), 2);
    popup.SetEnabledKeyboard();
    // The keypad key has its own key code, Key_Enter instead of Key_Return, and must accept as
    // well.
    QTest::keyClick(&popup, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(accepted.count(), 2);

    const QRect S = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget sized;
    sized.setMinimumSize(150, 60);
    // The point lies 30 pixels off the left edge, so x is pulled in to 2 pixels inside the screen,
    // while y already fits and stays.
    EXPECT_EQ(PopupDialog::PlaceOnScreen(QPoint(S.left() - 30, S.top() + 10), &sized).topLeft(),
              QPoint(S.left() + 2, S.top() + 10));
    // At 150 by 60 the widget would run past the corner from here, so it is shifted back until its
    // right and bottom edges are 2 pixels inside.
    const QRect r = PopupDialog::PlaceOnScreen(QPoint(S.right() - 10, S.bottom() - 10), &sized);
    EXPECT_EQ(r.right(), S.right() - 2);
    EXPECT_EQ(r.bottom(), S.bottom() - 2);
    // Without a widget there is no size to place, and the answer is an invalid rectangle.
    EXPECT_FALSE(PopupDialog::PlaceOnScreen(QPoint(0, 0), nullptr).isValid());
}

TEST(PopupDialog, DeactivationChain)
{
    // Has no parent and is no popup, so it serves as the unrelated window in each block below.
    QWidget other;
    other.resize(50, 50);
    other.show();

    // A popup loses activation to an unrelated window: accepted.
    {
        PopupDialog popup(nullptr, 0);
        QSignalSpy accepted(&popup, &PopupDialog::accepted);
        popup.show();
        // The popup must be active first, or activating the other window would take nothing away
        // from it.
        QApplication::setActiveWindow(&popup);
        QApplication::setActiveWindow(&other);
        EXPECT_EQ(accepted.count(), 1);
        EXPECT_FALSE(popup.isVisible());
    }
    // "IgnoreAll": stays open.
    {
        PopupDialog popup(nullptr, 0);
        popup.setProperty("IgnoreAll", true);
        QSignalSpy accepted(&popup, &PopupDialog::accepted);
        popup.show();
        QApplication::setActiveWindow(&popup);
        QApplication::setActiveWindow(&other);
        EXPECT_EQ(accepted.count(), 0);
        EXPECT_TRUE(popup.isVisible());
        popup.hide();
    }
    // A window opened from the popup: stays open.
    {
        PopupDialog popup(nullptr, 0);
        QSignalSpy accepted(&popup, &PopupDialog::accepted);
        popup.show();
        QApplication::setActiveWindow(&popup);
        // Having the popup as parent is what sets this window apart from the unrelated one.
        // Declared after the popup, it is destroyed first, so the popup does not try to delete a
        // stack object.
        QDialog child(&popup);
        child.show();
        QApplication::setActiveWindow(&child);
        EXPECT_EQ(accepted.count(), 0);
        EXPECT_TRUE(popup.isVisible());
        child.hide();
        popup.hide();
    }
    // A nested popup losing activation to an unrelated window closes its
    // parent popup too.
    {
        PopupDialog outer(nullptr, 0);
        // Created on the heap because its parent, outer, deletes it.
        auto* inner = new PopupDialog(&outer, 0);
        QSignalSpy outerAccepted(&outer, &PopupDialog::accepted);
        QSignalSpy innerAccepted(inner, &PopupDialog::accepted);
        outer.show();
        inner->show();
        QApplication::setActiveWindow(inner);
        // Only inner is active at this moment, so outer's accepted signal must come through the
        // chain from inner.
        QApplication::setActiveWindow(&other);
        EXPECT_EQ(innerAccepted.count(), 1);
        EXPECT_EQ(outerAccepted.count(), 1);
        EXPECT_FALSE(outer.isVisible());
    }
    other.hide();
}

TEST(RollupBox, AChildMadeOnTheBoxBecomesItsContent)
{
    RollupBox box;
    // The box is only named as parent; setContentWidget is not called, so the box has to notice
    // the child itself.
    auto* w = new QWidget(&box);
    w->setMinimumHeight(40);
    QCoreApplication::processEvents(); // the adoption runs once the child is built
    EXPECT_EQ(box.contentWidget(), w);
    EXPECT_EQ(w->parentWidget(), box.contentAreaWidget());
    box.doExpand(true, false);
    EXPECT_EQ(box.height(), 18 + 40 + 8);
    // Replacing the content deletes the old one later when asked to.
    QPointer<QWidget> old(w);
    // This true is the request to delete the replaced widget.
    box.setContentWidget(FixedContent(10), true);
    // Deferred deletion normally waits for control to return to an event loop; sending it here
    // lets the QPointer turn null before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(box.height(), 18 + 10 + 8);
}

TEST(RollupBar, HoverOpensOnlyAfterTheSkippedEntry)
{
    QWidget window;
    window.resize(300, 200);
    auto* content = new QWidget();
    content->setMinimumSize(80, 50);
    auto* bar = new RollupBar(&window, RollupBar::Right, content);
    bar->setGeometry(280, 0, 20, 200);
    window.show();
    QApplication::setActiveWindow(&window);
    bar->setExpanded(false);   // by code: no skipped entry
    RollupBar::hoverSkips = 1; // as after a click on the arrow
    // A hand-made Enter event makes the test independent of where the real mouse pointer is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(bar, &enter);
    EXPECT_EQ(RollupBar::hoverSkips, 0) << "the first entry is used up";
    // Opened directly, since the only hover was the skipped one. The popup's width is subtracted
    // in full, so it ends where the bar begins, without the one pixel overlap of the left side.
    bar->showPopup();
    // Right side: the popup opens to the bar's left.
    EXPECT_EQ(bar->popupWindow()->pos(), bar->mapToGlobal(QPoint(-bar->popupWindow()->width(), 0)));
    bar->hidePopup();
    window.hide();
}
