// The work thread body and the job owner's requests and waits.
#include "document/WorkThread.h"

#include "core/CrashReporter.h"

#include <QCoreApplication>
#include <QPointer>

namespace Zorpa::Document {

WorkThread::WorkThread(WorkJobContext* o) : owner(o)
{
    moveToThread(this);
}

WorkThread::~WorkThread() = default;

void WorkThread::run()
{
    CrashReporterScope guard;
    if (stop.load())
        return;
    for (;;) {
        busy.exchange(false);
        mutex.lock();
        bool worked = false;
        if (active.load() && owner->PrepareJobData()) {
            busy.exchange(true);
            request.exchange(false);
            mutex.unlock();
            worked = true;
            if (active.load()) {
                // Reset outside the thread mutex: the progress has its own.
                if (!owner->progress.IsFlat())
                    owner->progress.Reset();
                owner->EvalJob();
            }
        }
        if (!worked) {
            if (stop.load()) {
                mutex.unlock();
                return;
            }
            idle.exchange(true);
            request.exchange(false);
            wake.wait(&mutex);
            idle.exchange(false);
            mutex.unlock();
        }
        if (stop.load())
            return;
    }
}

WorkJobContext::WorkJobContext() = default;

WorkJobContext::~WorkJobContext()
{
    if (thread) {
        if (thread->isRunning())
            StopThread();
        delete thread;
        thread = nullptr;
    }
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

void WorkJobContext::StartThread(QObject* receiver, const char* slot, bool active, QThread::Priority priority)
{
    if (!thread) {
        thread = new WorkThread(this);
        thread->active.exchange(active);
        QObject::connect(thread, SIGNAL(SignalToGUI(int, const void*)), receiver, slot,
                         Qt::BlockingQueuedConnection);
    } else {
        if (thread->active.load() != active) {
            thread->active.exchange(active);
            if (active)
                thread->request.exchange(true);
        }
        thread->wake.wakeAll();
    }
    if (!thread->isRunning()) {
        thread->stop.exchange(false);
        thread->start(priority);
    }
}

void WorkJobContext::SetActive(bool active)
{
    if (!thread || thread->active.load() == active)
        return;
    thread->active.exchange(active);
    if (active) {
        thread->request.exchange(true);
        thread->wake.wakeAll();
        return;
    }
    thread->wake.wakeAll();
    if (QThread::currentThread() != thread)
        WaitLoop([this] { return IsBusy(); }, QEventLoop::ExcludeUserInputEvents);
}

void WorkJobContext::RunJob(const void* userData)
{
    if (!thread || inRunJob.load())
        return;
    QMutexLocker lock(&thread->mutex);
    inRunJob.exchange(true);
    DoFillJobData(userData);
    inRunJob.exchange(false);
    thread->request.exchange(true);
    thread->wake.wakeAll();
}

void WorkJobContext::EmitSignalToGUI(int tag, const void* userData)
{
    if (thread)
        emit thread->SignalToGUI(tag, userData);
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

QMutex* WorkJobContext::ThreadMutex() const
{
    return thread ? &thread->mutex : nullptr;
}

void WorkJobContext::StopThread()
{
    if (!thread)
        return;
    {
        QMutexLocker lock(&thread->mutex);
        thread->stop.exchange(true);
        thread->active.exchange(false);
        thread->wake.wakeAll();
    }
    if (thread->isRunning())
        WaitLoop([] { return true; }, QEventLoop::ExcludeUserInputEvents);
}

} // namespace Zorpa::Document
