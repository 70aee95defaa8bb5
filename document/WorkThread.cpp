// The work thread body and the job owner's requests and waits.
#include "document/WorkThread.h"

#include "core/CrashReporter.h"

#include <QCoreApplication>
#include <QPointer>

namespace Zorpa::Document {

WorkThread::WorkThread(WorkJobContext* o) : owner(o) { moveToThread(this); }

WorkThread::~WorkThread() = default;

void WorkThread::run()
{
    CrashReporterScope guard;
    struct ExitMark
    {
        std::atomic<bool>& flag;
        ~ExitMark() { flag.store(true, std::memory_order_release); }
    } mark{exited};
    if (stop.load())
        return;
    for (;;) {
        busy.exchange(false);
        std::unique_lock<std::mutex> lock(mutex);
        bool worked = false;
        // A stop set under this mutex ends the loop before another job.
        if (!stop.load() && active.load() && owner->PrepareJobData()) {
            busy.exchange(true);
            request.exchange(false);
            lock.unlock();
            worked = true;
            if (active.load()) {
                // Reset outside the thread mutex: the progress has its own.
                if (!owner->progress.IsFlat())
                    owner->progress.Reset();
                owner->EvalJob();
            }
        }
        if (!worked) {
            if (stop.load())
                return;
            idle.exchange(true);
            request.exchange(false);
            if (beforeIdleWait)
                beforeIdleWait();
            wake.wait(lock);
            idle.exchange(false);
            lock.unlock();
        }
        if (stop.load())
            return;
    }
}

WorkJobContext::WorkJobContext() = default;

void WorkRelay::Deliver()
{
    const int tag = m_owner->pendingTag.load(std::memory_order_acquire);
    const void* data = m_owner->pendingData.load(std::memory_order_acquire);
    if (m_owner->receiver)
        QMetaObject::invokeMethod(m_owner->receiver, m_owner->slotName.constData(), Qt::DirectConnection,
                                  Q_ARG(int, tag), Q_ARG(const void*, data));
    // The work thread continues after this returns: what the slot wrote is
    // ordered before its next reads.
    m_owner->pendingTag.store(tag, std::memory_order_release);
}

WorkJobContext::~WorkJobContext()
{
    if (thread) {
        if (thread->isRunning())
            StopThread();
        // isRunning turns false before the thread has left Qt's own code:
        // join it before the object goes.
        thread->wait();
        while (!thread->exited.load(std::memory_order_acquire))
            QThread::yieldCurrentThread();
        delete thread;
        thread = nullptr;
    }
    delete relay;
}

template <class Cond>
void WorkJobContext::WaitLoop(Cond cond, QEventLoop::ProcessEventsFlags flags)
{
    QPointer<WorkThread> guard(thread);
    while (guard && guard->isRunning() && cond()) {
        QThread::msleep(10);
        QCoreApplication::processEvents(flags);
    }
}

void WorkJobContext::StartThread(QObject* target, const char* slot, bool active, QThread::Priority priority)
{
    if (!thread) {
        thread = new WorkThread(this);
        thread->active.exchange(active);
        // "1Name( int, const void* )": the method name between the code
        // character and the parenthesis.
        QByteArray name(slot ? slot : "");
        if (!name.isEmpty() && name[0] >= '0' && name[0] <= '9')
            name.remove(0, 1);
        const int paren = name.indexOf('(');
        if (paren >= 0)
            name.truncate(paren);
        slotName = name.trimmed();
        receiver = target;
        relay = new WorkRelay(this);
        if (target)
            relay->moveToThread(target->thread());
        QObject::connect(thread, &WorkThread::SignalToGUI, relay, &WorkRelay::Deliver, Qt::BlockingQueuedConnection);
    } else {
        std::unique_lock<std::mutex> lock = LockForWake();
        if (thread->active.load() != active) {
            thread->active.exchange(active);
            if (active)
                thread->request.exchange(true);
        }
        thread->wake.notify_all();
    }
    if (!thread->isRunning()) {
        thread->stop.exchange(false);
        thread->exited.store(false, std::memory_order_relaxed);
        thread->start(priority);
    }
}

void WorkJobContext::SetActive(bool active)
{
    if (!thread || thread->active.load() == active)
        return;
    if (active) {
        std::unique_lock<std::mutex> lock = LockForWake();
        thread->active.exchange(true);
        thread->request.exchange(true);
        thread->wake.notify_all();
        return;
    }
    thread->active.exchange(false);
    thread->wake.notify_all();
    if (QThread::currentThread() != thread)
        WaitLoop([this] { return IsBusy(); }, QEventLoop::ExcludeUserInputEvents);
}

std::unique_lock<std::mutex> WorkJobContext::LockForWake()
{
    // The thread reads the flags and clears the request under its mutex
    // before it sleeps: flags set and notified without it could land
    // between that check and the wait, and the thread would sleep on a
    // pending request (IsBusy true for ever). Inside DoFillJobData the
    // caller holds the mutex already, and RunJob wakes the thread after it.
    if (inRunJob.load())
        return std::unique_lock<std::mutex>(thread->mutex, std::defer_lock);
    return std::unique_lock<std::mutex>(thread->mutex);
}

bool WorkJobContext::RunJob(const void* userData)
{
    if (!thread || inRunJob.load())
        return false;
    std::lock_guard<std::mutex> lock(thread->mutex);
    // StopThread sets the flag under this mutex: a request is either taken
    // before the stop began or refused.
    if (thread->stop.load())
        return false;
    inRunJob.exchange(true);
    DoFillJobData(userData);
    inRunJob.exchange(false);
    thread->request.exchange(true);
    thread->wake.notify_all();
    return true;
}

void WorkJobContext::EmitSignalToGUI(int tag, const void* userData)
{
    if (!thread)
        return;
    pendingData.store(userData, std::memory_order_release);
    pendingTag.store(tag, std::memory_order_release);
    emit thread->SignalToGUI();
    (void)pendingTag.load(std::memory_order_acquire);
}

bool WorkJobContext::IsBusy() const
{
    if (!thread || !thread->isRunning())
        return false;
    if (inRunJob.load())
        return !thread->idle.load() && thread->busy.load();
    return thread->request.load() || !thread->idle.load();
}

void WorkJobContext::WaitWhileBusy(QEventLoop::ProcessEventsFlags flags)
{
    if (!thread || QThread::currentThread() == thread || !IsBusy())
        return;
    WaitLoop([this] { return IsBusy(); }, flags);
}

std::mutex* WorkJobContext::ThreadMutex() const { return thread ? &thread->mutex : nullptr; }

void WorkJobContext::StopThread()
{
    if (!thread)
        return;
    {
        std::lock_guard<std::mutex> lock(thread->mutex);
        thread->stop.exchange(true);
        thread->active.exchange(false);
        thread->wake.notify_all();
    }
    if (thread->isRunning())
        WaitLoop([] { return true; }, QEventLoop::ExcludeUserInputEvents);
    thread->wait();
}

} // namespace Zorpa::Document
