// A reusable background-job pair: a WorkJobContext owns one WorkThread that
// sleeps until there is work, asks the context for it (PrepareJobData, under
// the thread mutex), runs it (EvalJob, without the mutex) and reports to the
// GUI thread through SignalToGUI, a blocking queued signal: the work thread
// waits in EmitSignalToGUI until the receiving slot has returned.
//
// Requests come in through RunJob (GUI thread, DoFillJobData under the thread
// mutex), so DoFillJobData and PrepareJobData never overlap; EvalJob may
// overlap DoFillJobData and must only read state that PrepareJobData moved
// into the job. Once StopThread has begun, RunJob refuses requests and the
// thread takes no further job (the one being run finishes); StartThread makes
// it accept them again. Activations (SetActive(true), StartThread on a
// running thread) set the flags and wake the thread under the thread mutex,
// which the thread holds from its flag check until it sleeps, so no wake-up
// falls between the two. Every GUI-thread wait here polls every 10 ms and processes
// non-input events meanwhile, so a blocked SignalToGUI is delivered during
// the wait instead of dead-locking.
#pragma once

#include "datastorage/Progress.h"

#include <QByteArray>
#include <QEventLoop>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace Zorpa::Document {

class WorkJobContext;

class WorkThread : public QThread
{
    Q_OBJECT
public:
    explicit WorkThread(WorkJobContext* owner);
    ~WorkThread() override;

    WorkJobContext* owner;
    std::atomic<bool> stop{false};
    std::atomic<bool> idle{false};
    std::atomic<bool> request{false};
    std::atomic<bool> active{false};
    std::atomic<bool> busy{false};
    // Set (release) as the body returns; the owner reads it (acquire) before
    // deleting the thread object. Qt's own thread bookkeeping is invisible
    // to the thread sanitizer, this flag is not.
    std::atomic<bool> exited{false};
    // Standard locks rather than Qt's: their ordering is visible to the
    // thread sanitizer (Qt is not built with it).
    std::mutex mutex;
    std::condition_variable wake;
    // Called under the mutex when the thread found no job and is about to
    // sleep; set under the mutex (tests pause the thread here). A plain
    // member, not a virtual of the owner: the thread reaches this point
    // while a deriving owner may still be under construction.
    std::function<void()> beforeIdleWait;

signals:
    // Carries no arguments: the tag and the pointer wait in the owner's
    // atomics, so nothing crosses threads behind Qt's own (sanitizer-blind)
    // locks. Delivered blocking-queued to the owner's relay, which calls the
    // receiving slot with them on the receiver's thread.
    void SignalToGUI();

protected:
    void run() override;
};

// Lives on the receiver's thread and calls its slot with the values the
// work thread left.
class WorkRelay : public QObject
{
    Q_OBJECT
public:
    explicit WorkRelay(WorkJobContext* owner) : m_owner(owner) {}
public slots:
    void Deliver();

private:
    WorkJobContext* m_owner;
};

class WorkJobContext
{
public:
    WorkJobContext();
    virtual ~WorkJobContext();
    WorkJobContext(const WorkJobContext&) = delete;
    WorkJobContext& operator=(const WorkJobContext&) = delete;

    virtual void SetActive(bool active);

    // First call creates and starts the thread and connects SignalToGUI to
    // the receiver's slot (Qt signature form, "1Slot( int, const void* )")
    // with a blocking queued connection; later calls set the active flag and
    // restart a stopped thread.
    void StartThread(QObject* receiver, const char* slot, bool active, QThread::Priority priority);
    // False when the request was refused: no thread, a stop has begun, or a
    // request is being taken already (RunJob called from DoFillJobData).
    bool RunJob(const void* userData);
    void EmitSignalToGUI(int tag, const void* userData);
    bool IsBusy() const;
    void WaitWhileBusy(QEventLoop::ProcessEventsFlags flags);
    std::mutex* ThreadMutex() const;
    void StopThread();

    DataStorage::ProgressData& Progress() { return progress; }
    WorkThread* Thread() const { return thread; }

protected:
    friend class WorkThread;
    virtual void DoFillJobData(const void* userData) = 0;
    virtual bool PrepareJobData() = 0;
    virtual void EvalJob() = 0;

    WorkThread* thread = nullptr;
    std::atomic<bool> inRunJob{false};
    friend class WorkRelay;
    WorkRelay* relay = nullptr;
    QPointer<QObject> receiver;
    QByteArray slotName;
    std::atomic<int> pendingTag{0};
    std::atomic<const void*> pendingData{nullptr};
    DataStorage::ProgressData progress;

private:
    // The thread mutex, locked unless this thread holds it in RunJob.
    std::unique_lock<std::mutex> LockForWake();
    // Polls until cond() is false, the thread object is gone or it stopped.
    template <class Cond>
    void WaitLoop(Cond cond, QEventLoop::ProcessEventsFlags flags);
};

} // namespace Zorpa::Document
