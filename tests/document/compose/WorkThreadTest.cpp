// The job owner and its work thread: requests before the thread exists,
// requests while inactive, reports delivered during GUI-thread waits, stop
// and restart, and the progress reset between jobs.
#include "document/WorkThread.h"

#include "common/WaitFor.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>

using namespace Zorpa::Document;

namespace {

class Counter : public QObject, public WorkJobContext
{
    Q_OBJECT
public:
    std::atomic<int> filled{0}, prepared{0}, evaluated{0}, reports{0};
    // Times the thread went to sleep with a request taken and not prepared:
    // it looked at the request under the thread mutex and left it.
    std::atomic<int> sleptOnRequest{0};
    int requests = 0; // under the thread mutex
    int lastTag = 0;

    // Counts the thread's sleeps that leave a request pending (the hook runs
    // under the thread mutex, from its flag check until it sleeps).
    void WatchSleeps()
    {
        std::lock_guard<std::mutex> lock(*ThreadMutex());
        Thread()->beforeIdleWait = [this] {
            if (requests > 0)
                ++sleptOnRequest;
        };
    }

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

using ZorpaTest::WaitFor;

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
    c.WatchSleeps();
    c.RunJob(nullptr);
    EXPECT_EQ(c.filled.load(), 1);
    // The thread saw the request and went back to sleep without it.
    ASSERT_TRUE(WaitFor([&] { return c.sleptOnRequest.load() > 0; }))
        << "the thread took the request: prepared " << c.prepared.load() << ", evaluated " << c.evaluated.load();
    QCoreApplication::processEvents();
    EXPECT_EQ(c.prepared.load(), 0);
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
    c.WatchSleeps();
    c.StartThread(&c, "1SignalFromWorkThread( int, const void* )", false, QThread::NormalPriority);
    EXPECT_TRUE(WaitFor([&] { return c.Thread()->isRunning(); }));
    c.RunJob(nullptr);
    // Restarted inactive: it leaves the request and sleeps.
    ASSERT_TRUE(WaitFor([&] { return c.sleptOnRequest.load() > 0; }))
        << "the thread took the request: prepared " << c.prepared.load() << ", evaluated " << c.evaluated.load();
    EXPECT_EQ(c.prepared.load(), 0);
    EXPECT_EQ(c.evaluated.load(), 0);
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
