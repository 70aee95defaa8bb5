// The progress dialog's first show starts the batch from a clean progress
// object: a cancel, counters, fraction and nested ranges left by an earlier
// run are cleared before the thread starts; a flat object and later shows
// are left alone.
#include "EditorTestSupport.h"

#include "datastorage/Progress.h"
#include "editor/batch/BatchDialogs.h"
#include "editor/batch/BatchThread.h"
#include "ui_BatchProgressUI.h"

#include <QProgressBar>

#include <gtest/gtest.h>

namespace {

// Leaves the object as a canceled run half-way through a nested stage does.
void LeaveUsed(Zorpa::DataStorage::ProgressData& p)
{
    p.BeginStage(0.5);
    p.PushRange();
    p.SetTotal(4);
    p.StepBy(3);
    p.SetCanceled(true);
}

// Counts the starts in place of the thread.
int Detach(BatchProgressUI& d)
{
    QObject::disconnect(&d, &BatchProgressUI::processStarted, nullptr, nullptr);
    return 0;
}

} // namespace

TEST(BatchProgressStart, FirstShowResetsTheProgressObjectOnce)
{
    RecordedMessages messages;
    Zorpa::VelmoriaBatchThread thread;
    Zorpa::DataStorage::ProgressData& p = thread.progress;
    LeaveUsed(p);
    ASSERT_TRUE(p.IsCanceled());
    ASSERT_GT(p.Fraction(), 0.0);
    ASSERT_EQ(p.RangeDepth(), 1);
    {
        BatchProgressUI d(nullptr, &thread);
        int starts = Detach(d);
        QObject::connect(&d, &BatchProgressUI::processStarted, [&starts] { ++starts; });
        d.show();
        EXPECT_EQ(starts, 1);
        EXPECT_FALSE(p.IsCanceled());
        EXPECT_EQ(p.Total(), 0);
        EXPECT_EQ(p.Done(), 0);
        EXPECT_EQ(p.Fraction(), 0.0);
        EXPECT_EQ(p.RangeDepth(), 0);
        EXPECT_EQ(p.RangeOffset(), 0.0);
        EXPECT_EQ(p.Accumulated(), 0.0);
        EXPECT_EQ(p.Scale(), 1.0);
        EXPECT_EQ(p.Weight(), 1.0);
        EXPECT_EQ(d.Form().progressBar->value(), 0);

        // The running batch's progress survives hiding and showing again.
        p.SetTotal(4);
        p.StepBy(2);
        d.hide();
        d.show();
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(p.Done(), 2);
        EXPECT_DOUBLE_EQ(p.Fraction(), 0.5);
        d.hide();
    }
    // A flat object is never reset.
    Zorpa::VelmoriaBatchThread flatThread;
    Zorpa::DataStorage::ProgressData& f = flatThread.progress;
    f.SetFlat(true);
    f.SetTotal(4);
    f.StepBy(1);
    BatchProgressUI d(nullptr, &flatThread);
    Detach(d);
    d.show();
    EXPECT_EQ(f.Done(), 1);
    EXPECT_DOUBLE_EQ(f.Fraction(), 0.25);
    d.hide();
}
