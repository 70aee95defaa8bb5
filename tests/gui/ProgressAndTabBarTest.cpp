// The progress window's stored range against the bar's, busy mode, and the
// text change that repaints without taking user input; the tab bar's
// records and blinking index through tab moves, and its blink colour.
#include "gui/TabBar.h"
#include "gui/ZorpaProgressWindow.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

using Zorpa::GUI::BlinkColor;
using Zorpa::GUI::Movie;
using Zorpa::GUI::TabBar;

TEST(ZorpaProgressWindow, RangesAndBusyMode)
{
    ZorpaProgressWindow w("Working", "Title", 0, 40);
    QProgressBar* bar = w.form().progressBar;
    EXPECT_EQ(bar->maximum(), 40);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(w.windowTitle(), "Title");
    EXPECT_EQ(w.form().statusText->text(), "Working");
    // The constructor's range is not stored: stop() gives 0..0 (busy).
    w.stop();
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 0);
    w.setRange(0, 5);
    w.setMinimum(10);
    EXPECT_EQ(w.storedMinimum(), 10);
    EXPECT_EQ(w.storedMaximum(), 10);
    EXPECT_EQ(bar->minimum(), 10);
    w.setMaximum(3);
    EXPECT_EQ(w.storedMinimum(), 3);
    EXPECT_EQ(w.storedMaximum(), 3);
    w.setRange(0, 100);
    w.start();
    EXPECT_EQ(bar->maximum(), 0);
    w.stop();
    EXPECT_EQ(bar->maximum(), 100);
    int counter = 7;
    const int before = bar->value();
    w.updateProgress();
    EXPECT_EQ(bar->value(), before) << "no source, nothing";
    w.setProgressSource(&counter);
    w.updateProgress();
    EXPECT_EQ(bar->value(), 7);
}

TEST(ZorpaProgressWindow, TextChangeRunsTimersButKeepsClicksQueued)
{
    ZorpaProgressWindow w("a", "t", 0, 10);
    QPushButton target;
    int clicks = 0;
    QObject::connect(&target, &QPushButton::pressed, [&] { ++clicks; });
    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });
    QCoreApplication::postEvent(&target, new QMouseEvent(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton,
                                                         Qt::LeftButton, Qt::NoModifier));
    w.setText("b");
    EXPECT_TRUE(timerRan);
    EXPECT_EQ(w.form().statusText->text(), "b");
    QCoreApplication::sendPostedEvents(&target, QEvent::MouseButtonPress);
    // The press was held back by setText and delivered only now.
    EXPECT_EQ(clicks, 1);
}

TEST(TabBar, RecordsAndBlinkFollowMovedTabs)
{
    TabBar bar;
    for (const char* t : {"a", "b", "c", "d"})
        bar.addTab(t);
    Movie m0, m2;
    bar.setTabAnimation(0, &m0);
    bar.setTabAnimation(2, &m2);
    bar.startBlink(1, new BlinkColor(Qt::red, Qt::blue, 1, 1000));
    EXPECT_EQ(bar.blinkingTab(), 1);

    bar.onTabMoved(0, 3); // record of tab 0 goes to 3
    EXPECT_EQ(bar.tabAnimation(3), &m0);
    EXPECT_EQ(bar.tabAnimation(1), &m2);
    EXPECT_EQ(bar.blinkingTab(), 1) << "only the two ends move the blinking index";
    bar.onTabMoved(1, 2);
    EXPECT_EQ(bar.blinkingTab(), 2);
    bar.onTabMoved(0, 2);
    EXPECT_EQ(bar.blinkingTab(), 0);
    bar.onTabMoved(3, 3);
    EXPECT_EQ(bar.tabAnimation(3), &m0);

    // Blink colour reaches the property only for the current blinking tab.
    bar.show();
    bar.setCurrentIndex(0);
    bar.On_BlickColorChanged(QColor(1, 2, 3));
    EXPECT_EQ(bar.property("ActiveTabColor").value<QColor>(), QColor(1, 2, 3));
    bar.setCurrentIndex(1);
    bar.On_BlickColorChanged(QColor(4, 5, 6));
    EXPECT_FALSE(bar.property("ActiveTabColor").isValid());
    bar.On_BlickColorFinished();
    EXPECT_EQ(bar.blinkingTab(), -1);
    bar.On_BlickColorFinished(); // no animation any more: nothing

    // Removing a tab keeps the records in step.
    bar.removeTab(0);
    EXPECT_EQ(bar.tabAnimation(2), &m0);
    bar.hide();

    // A tab's size for a longer text is wider.
    EXPECT_GT(bar.tabSizeHint(0, "a much longer caption", QIcon()).width(), bar.tabSizeHint(0, "x", QIcon()).width());
}
