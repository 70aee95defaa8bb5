// The job owner and its work thread: requests before the thread exists,
// requests while inactive, reports delivered during GUI-thread waits, stop
// and restart, and the progress reset between jobs.
#include "document/WorkThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <atomic>

using namespace Zorpa::Document;

namespace {

class Counter : public QObject, public WorkJobContext
{
    Q_OBJECT
public:
    std::atomic<int> filled{0}, prepared{0}, evaluated{0}, reports{0};
    int requests = 0; // under the thread mutex
    int lastTag = 0;

    ~Counter() override { StopThread(); }

public slots:
    void SignalFromWorkThread(int tag, const void*)
    {
        lastTag = tag;
        ++reports;
    }

protected:
    void DoFillJobData(const void* userData) override
    {
        ++filled;
        requests += userData ? *static_cast<const int*>(userData) : 1;
    }
    bool PrepareJobData() override
    {
        if (requests == 0)
            return false;
        requests = 0;
        ++prepared;
        return true;
    }
    void EvalJob() override
    {
        progress.Step();
        ++evaluated;
        EmitSignalToGUI(7, nullptr);
    }
};

bool WaitFor(const std::function<bool()>& cond)
{
    QElapsedTimer t;
    t.start();
    while (!cond() && t.elapsed() < 10000) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    return cond();
}

TEST(WorkThread, RequestsBeforeTheThreadExistAreIgnored)
{
    Counter c;
    c.RunJob(nullptr);
    EXPECT_EQ(c.filled.load(), 0);
    EXPECT_FALSE(c.IsBusy());
    c.StopThread();
    c.WaitWhileBusy(QEventLoop::AllEvents);
}

TEST(WorkThread, InactiveThreadTakesRequestsButEvaluatesOnlyWhenActivated)
{
    Counter c;
    c.StartThread(&c, "1SignalFromWorkThread( int, const void* )", false, QThread::NormalPriority);
    c.RunJob(nullptr);
    EXPECT_EQ(c.filled.load(), 1);
    QThread::msleep(30);
    QCoreApplication::processEvents();
    EXPECT_EQ(c.evaluated.load(), 0);
    c.SetActive(true);
    ASSERT_TRUE(WaitFor([&] { return c.reports.load() == 1; }));
    EXPECT_EQ(c.lastTag, 7);
    EXPECT_EQ(c.evaluated.load(), 1);
    // Reports reach the GUI thread while it waits for the thread to go idle.
    const int two = 2;
    c.RunJob(&two);
    c.WaitWhileBusy(QEventLoop::AllEvents);
    EXPECT_EQ(c.reports.load(), 2);
}

TEST(WorkThread, StopTwiceAndRestart)
{
    Counter c;
    c.StartThread(&c, "1SignalFromWorkThread( int, const void* )", true, QThread::NormalPriority);
    c.StopThread();
    c.StopThread();
    EXPECT_FALSE(c.Thread()->isRunning());
    c.StartThread(&c, "1SignalFromWorkThread( int, const void* )", false, QThread::NormalPriority);
    EXPECT_TRUE(WaitFor([&] { return c.Thread()->isRunning(); }));
    c.RunJob(nullptr);
    QThread::msleep(20);
    EXPECT_EQ(c.evaluated.load(), 0); // restarted inactive
    c.SetActive(true);
    EXPECT_TRUE(WaitFor([&] { return c.reports.load() == 1; }));
}

TEST(WorkThread, FlatProgressKeepsItsCountsBetweenJobs)
{
    Counter c;
    c.Progress().SetFlat(true);
    c.Progress().SetTotal(10);
    c.StartThread(&c, "1SignalFromWorkThread( int, const void* )", true, QThread::NormalPriority);
    c.RunJob(nullptr);
    ASSERT_TRUE(WaitFor([&] { return c.reports.load() == 1; }));
    c.RunJob(nullptr);
    ASSERT_TRUE(WaitFor([&] { return c.reports.load() == 2; }));
    c.WaitWhileBusy(QEventLoop::AllEvents);
    EXPECT_NEAR(c.Progress().Fraction(), 0.2, 1e-9);
}

} // namespace

#include "WorkThreadTest.moc"
