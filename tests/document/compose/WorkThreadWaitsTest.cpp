// The job owner's waits while a job runs: requests merged during a job,
// deactivation from inside DoFillJobData, reports delivered while the GUI
// thread waits to deactivate or stop, destruction during a job, and the
// progress reset at the start of every job.
#include "document/WorkThread.h"

#include "common/WaitFor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <utility>
#include <vector>

using namespace Zorpa::Document;

namespace {

using ZorpaTest::WaitFor;

// State an owner's job shares with the test; kept outside the owner so that
// it outlives the owner's destruction.
struct Gate
{
    std::atomic<bool> open{false};
    std::atomic<bool> inJob{false};
    std::atomic<bool> jobReturned{false};
    std::atomic<int> evaluated{0};
    std::atomic<int> prepared{0};
    std::atomic<int> filled{0};
    std::atomic<int> reports{0};
    std::atomic<int> stepsSeenAtStart{-1};
    // Times the thread went to sleep with a request taken and not prepared.
    std::atomic<int> sleptOnRequest{0};
};

// A job that blocks until the gate opens; it reports once before blocking
// when asked to.
class GatedOwner : public QObject, public WorkJobContext
{
    Q_OBJECT
public:
    explicit GatedOwner(Gate& g, bool reportInJob = false) : gate(g), reportInJob(reportInJob) {}
    // The thread calls this class's operations: it stops before they go.
    ~GatedOwner() override { StopThread(); }

    Gate& gate;
    bool reportInJob;
    int requests = 0; // under the thread mutex
    std::function<void()> onFill;

    // Counts the thread's sleeps that leave a request pending (the hook runs
    // under the thread mutex, from its flag check until it sleeps).
    void WatchSleeps()
    {
        std::lock_guard<std::mutex> lock(*ThreadMutex());
        Thread()->beforeIdleWait = [this] {
            if (requests > 0)
                ++gate.sleptOnRequest;
        };
    }

public slots:
    void SignalFromWorkThread(int, const void*) { ++gate.reports; }

protected:
    void DoFillJobData(const void*) override
    {
        ++gate.filled;
        ++requests;
        if (onFill)
            onFill();
    }
    bool PrepareJobData() override
    {
        if (requests == 0)
            return false;
        requests = 0;
        ++gate.prepared;
        return true;
    }
    void EvalJob() override
    {
        gate.stepsSeenAtStart.store(int(progress.Fraction() * 1000.0 + 0.5));
        progress.SetTotal(4);
        progress.Step();
        gate.inJob.store(true);
        if (reportInJob)
            EmitSignalToGUI(1, nullptr);
        while (!gate.open.load())
            QThread::msleep(1);
        ++gate.evaluated;
        gate.inJob.store(false);
        gate.jobReturned.store(true);
    }
};

constexpr const char* kSlot = "1SignalFromWorkThread( int, const void* )";

TEST(WorkThreadWaits, RequestsDuringAJobAreMergedIntoOneMorePreparation)
{
    Gate g;
    GatedOwner o(g);
    o.StartThread(&o, kSlot, true, QThread::NormalPriority);
    o.RunJob(nullptr);
    ASSERT_TRUE(WaitFor([&] { return g.inJob.load(); }));
    // Two requests while the job runs: both are taken by DoFillJobData.
    EXPECT_TRUE(o.RunJob(nullptr));
    EXPECT_TRUE(o.RunJob(nullptr));
    EXPECT_EQ(g.filled.load(), 3);
    EXPECT_TRUE(o.IsBusy());
    g.open.store(true);
    o.WaitWhileBusy(QEventLoop::AllEvents);
    EXPECT_FALSE(o.IsBusy());
    EXPECT_EQ(g.prepared.load(), 2);
    EXPECT_EQ(g.evaluated.load(), 2);
}

TEST(WorkThreadWaits, DeactivatingFromInsideARequestReturnsOnceTheJobHasReturned)
{
    Gate g;
    GatedOwner o(g);
    o.StartThread(&o, kSlot, true, QThread::NormalPriority);
    o.WatchSleeps();
    o.RunJob(nullptr);
    ASSERT_TRUE(WaitFor([&] { return g.inJob.load(); }));
    bool jobDoneWhenBack = false;
    bool busyInside = false;
    o.onFill = [&] {
        // The thread mutex is held here: the thread, once its job is over,
        // blocks on it, which must not count as busy.
        busyInside = o.IsBusy();
        QTimer::singleShot(30, [&] { g.open.store(true); });
        o.SetActive(false);
        jobDoneWhenBack = g.jobReturned.load();
    };
    QElapsedTimer t;
    t.start();
    o.RunJob(nullptr);
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_TRUE(busyInside);
    EXPECT_TRUE(jobDoneWhenBack);
    o.onFill = nullptr;
    // The merged request waits for the reactivation: the thread left it and
    // sleeps.
    ASSERT_TRUE(WaitFor([&] { return g.sleptOnRequest.load() > 0; }))
        << "the thread took the request: prepared " << g.prepared.load() << ", evaluated " << g.evaluated.load();
    EXPECT_EQ(g.prepared.load(), 1);
    EXPECT_EQ(g.evaluated.load(), 1);
    o.SetActive(true);
    EXPECT_TRUE(WaitFor([&] { return g.evaluated.load() == 2; }));
}

// The waits process the blocked report: neither deactivation nor stop
// dead-locks against a job that reports while they wait.
TEST(WorkThreadWaits, ReportsAreDeliveredWhileDeactivatingOrStopping)
{
    for (int stop = 0; stop < 2; ++stop) {
        SCOPED_TRACE(stop ? "StopThread" : "SetActive(false)");
        Gate g;
        GatedOwner o(g, true);
        o.StartThread(&o, kSlot, true, QThread::NormalPriority);
        o.RunJob(nullptr);
        ASSERT_TRUE(WaitFor([&] { return g.inJob.load(); }));
        // The report is blocked on this thread; the gate opens only after
        // it was delivered, so the wait below must deliver it.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (g.reports.load() > 0)
                g.open.store(true);
        });
        poll.start(5);
        QElapsedTimer t;
        t.start();
        if (stop)
            o.StopThread();
        else
            o.SetActive(false);
        EXPECT_LT(t.elapsed(), 5000);
        EXPECT_EQ(g.reports.load(), 1);
        EXPECT_TRUE(g.jobReturned.load());
        if (stop) {
            EXPECT_FALSE(o.Thread()->isRunning());
        }
    }
}

// An owner whose job touches nothing of the deriving class, so that the
// base destructor alone may stop its thread. The job is held until the
// destructor's wait runs, which is after the stop is set: the thread calls
// none of the owner's operations again.
Gate* g_bareGate = nullptr;
class BareOwner : public QObject, public WorkJobContext
{
    Q_OBJECT
public slots:
    void SignalFromWorkThread(int, const void*) {}

protected:
    void DoFillJobData(const void*) override { g_bareGate->filled.store(1); }
    bool PrepareJobData() override { return g_bareGate->filled.exchange(0) != 0; }
    void EvalJob() override
    {
        g_bareGate->inJob.store(true);
        while (!g_bareGate->open.load())
            QThread::msleep(1);
        ++g_bareGate->evaluated;
        g_bareGate->jobReturned.store(true);
    }
};

TEST(WorkThreadWaits, DestroyingAnOwnerDuringAJobWaitsForTheJob)
{
    Gate g;
    g_bareGate = &g;
    auto* o = new BareOwner;
    o->StartThread(o, kSlot, true, QThread::NormalPriority);
    o->RunJob(nullptr);
    ASSERT_TRUE(WaitFor([&] { return g.inJob.load(); }));
    QTimer::singleShot(30, [&] { g.open.store(true); });
    delete o;
    EXPECT_TRUE(g.jobReturned.load());
    EXPECT_EQ(g.evaluated.load(), 1);
    g_bareGate = nullptr;
}

TEST(WorkThreadWaits, EveryJobStartsWithAResetProgress)
{
    Gate g;
    g.open.store(true);
    GatedOwner o(g);
    o.StartThread(&o, kSlot, true, QThread::NormalPriority);
    for (int i = 1; i <= 3; ++i) {
        o.RunJob(nullptr);
        ASSERT_TRUE(WaitFor([&] { return g.evaluated.load() == i; }));
        o.WaitWhileBusy(QEventLoop::AllEvents);
        // The job stepped one of four; the next one starts from zero.
        EXPECT_EQ(g.stepsSeenAtStart.load(), 0) << "job " << i;
        EXPECT_NEAR(o.Progress().Fraction(), 0.25, 1e-9);
    }
}

// An owner whose thread, once armed, pauses where it found no job and is
// about to sleep, until the test's activation has returned (at most 300 ms).
class PausingOwner : public QObject, public WorkJobContext
{
    Q_OBJECT
public:
    ~PausingOwner() override { StopThread(); }
    std::atomic<bool> armed{false};
    std::atomic<bool> paused{false};
    std::atomic<bool> activated{false};
    std::atomic<int> evaluated{0};
    int requests = 0; // under the thread mutex

public slots:
    void SignalFromWorkThread(int, const void*) {}

protected:
    void DoFillJobData(const void*) override { ++requests; }
    bool PrepareJobData() override
    {
        if (requests == 0)
            return false;
        requests = 0;
        return true;
    }
    void EvalJob() override { ++evaluated; }

public:
    void PauseBeforeSleeping()
    {
        std::lock_guard<std::mutex> lock(*ThreadMutex());
        Thread()->beforeIdleWait = [this] {
            if (!armed.exchange(false))
                return;
            paused.store(true);
            ZorpaTest::WaitWithoutEvents([this] { return activated.load(); }, 300);
        };
    }
};

// An inactive thread woken by a request goes back to sleep; an activation
// that lands while it is on its way there must still wake it for the job.
TEST(WorkThreadWaits, AnActivationWhileTheThreadFallsAsleepIsNotLost)
{
    const std::vector<std::pair<const char*, std::function<void(PausingOwner&)>>> activations{
        {"SetActive", [](PausingOwner& o) { o.SetActive(true); }},
        {"StartThread", [](PausingOwner& o) { o.StartThread(&o, kSlot, true, QThread::NormalPriority); }},
    };
    for (const auto& [name, activate] : activations) {
        PausingOwner o;
        o.StartThread(&o, kSlot, false, QThread::NormalPriority);
        ASSERT_TRUE(WaitFor([&] { return o.Thread()->idle.load(); })) << name;
        o.PauseBeforeSleeping();
        o.armed.store(true);
        ASSERT_TRUE(o.RunJob(nullptr)) << name;
        ASSERT_TRUE(WaitFor([&] { return o.paused.load(); })) << name;
        activate(o);
        o.activated.store(true);
        EXPECT_TRUE(WaitFor([&] { return o.evaluated.load() == 1; })) << name;
        // A lost wake-up leaves the request pending: busy for ever.
        EXPECT_TRUE(WaitFor([&] { return !o.IsBusy(); })) << name;
    }
}

} // namespace

#include "WorkThreadWaitsTest.moc"
