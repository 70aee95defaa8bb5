// The evaluation progress strip: value from the published fraction, the
// busy indication, the timer only while shown and bound, Canceled.
#include "datastorage/Progress.h"
#include "document/EvalProgressBar.h"

#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;

namespace {

// Drives the strip by hand, calling Poll() rather than waiting for the timer, so the values are
// read at a known moment.
TEST(EvalProgressBar, UnboundStripNeverStartsATimer)
{
    EvalProgressBar bar(nullptr);
    bar.show();
    EXPECT_FALSE(bar.TimerRunning());
    EXPECT_EQ(bar.Bar()->value(), 0);
}

// Three steps of ten on a span of 1000 give 300. A maximum of 0 with the minimum at 0 is how
// QProgressBar shows a busy indicator, so leaving the busy state has to restore both the range and
// the value.
TEST(EvalProgressBar, ValueFollowsTheFractionAndBusyState)
{
    DataStorage::ProgressData progress;
    EvalProgressBar bar(&progress);
    EXPECT_EQ(progress.BarMinimum(), 0);
    EXPECT_EQ(progress.BarSpan(), 1000);
    EXPECT_FALSE(bar.isVisible());
    progress.SetFlat(true);
    progress.SetTotal(10);
    for (int i = 0; i < 3; ++i)
        progress.Step();
    bar.show();
    EXPECT_TRUE(bar.TimerRunning());
    bar.show();
    EXPECT_TRUE(bar.TimerRunning());
    bar.Poll();
    EXPECT_EQ(bar.Bar()->value(), 300);
    progress.SetBusy(true);
    bar.Poll();
    EXPECT_EQ(bar.Bar()->maximum(), 0);
    progress.SetBusy(false);
    bar.Poll();
    EXPECT_EQ(bar.Bar()->maximum(), 1000);
    EXPECT_EQ(bar.Bar()->value(), 300);
    bar.hide();
    EXPECT_FALSE(bar.TimerRunning());
}

// The spy's count accumulates: the direct call brings it to 1 and the real click to 2, so a double
// emission on either path would show.
TEST(EvalProgressBar, ButtonClickAndCancelEmitCanceledOnce)
{
    EvalProgressBar bar(nullptr);
    QSignalSpy canceled(&bar, &EvalProgressBar::Canceled);
    bar.buttonClick();
    EXPECT_EQ(canceled.count(), 1);
    bar.CancelButton()->click();
    EXPECT_EQ(canceled.count(), 2);
    EXPECT_EQ(bar.CancelButton()->text(), QStringLiteral("Cancel"));
}

} // namespace
