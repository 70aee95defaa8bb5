/*
 * Carries out one effect run, on its own thread or on the caller's, reading the source from the
 * shared DataUtils object and leaving the result there. The run takes its own hold of the source,
 * does one or two passes, restores the alpha if asked, derives the coarser levels and then forgets
 * the filter, so a filter has to be set before each run. Questions to the user are a handshake:
 * the worker raises a flag, emits a signal and polls until the reply slot lowers the flag. Flags
 * that cross threads are atomic and the message list has a mutex.
 */
#include "effects/support/CalcThread.h"

#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "effects/framework/filterBase.h"
#include "effects/support/DataUtils.h"
#include "effects/support/TransparencyLock.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QMutexLocker>

CalcThread::CalcThread(DataUtils* data) : data_(data) { progress_.SetBarRange(0, 100); }

CalcThread::~CalcThread()
{
    // The cancel mark is for the running effect and the interruption request releases a worker
    // waiting in AskUser. wait() then has to finish before the members go, since a QThread must
    // not be destroyed while it runs.
    progress_.SetCanceled(true);
    requestInterruption();
    wait();
}

QStringList CalcThread::Messages() const
{
    // The worker may be appending meanwhile, so the copy is made under the lock.
    QMutexLocker lock(&messageMutex_);
    return messages_;
}

void CalcThread::ClearMessages()
{
    QMutexLocker lock(&messageMutex_);
    messages_.clear();
}

void CalcThread::SetFirstPass(bool fromLists, const QStringList& names, const QVariantList& values)
{
    firstFromLists_ = fromLists;
    firstNames_ = names;
    firstValues_ = values;
}

int CalcThread::AskUser(const QString& message, const QString& title)
{
    // Preset to OK, so a wait that ends without a reply still returns 1024.
    replyCode_.store(kReplyOk);
    const QMetaMethod signal = QMetaMethod::fromSignal(&CalcThread::errorMsg);
    // On the thread the object lives on, the sleep below would hold up the event loop that has to
    // deliver the reply.
    const bool noGui = silent_ || !isSignalConnected(signal) || QThread::currentThread() == thread() ||
                       !QCoreApplication::instance() || QCoreApplication::closingDown();
    if (noGui) {
        QMutexLocker lock(&messageMutex_);
        messages_.append(message);
        return kReplyOk;
    }
    // Raised before the signal goes out. Raised afterwards, it could overwrite a reply that had
    // already arrived, and the loop would wait on.
    waiting_.exchange(true);
    emit errorMsg(this, message, title, false, false);
    while (waiting_.load()) {
        if (isInterruptionRequested() || QCoreApplication::closingDown()) {
            waiting_.store(false);
            break;
        }
        QThread::msleep(50);
    }
    const int reply = replyCode_.load();
    // A negative reply counts as OK: -1 gives 1024.
    return reply < 0 ? kReplyOk : reply;
}

void CalcThread::errorReply(int replyCode)
{
    // The code is stored before the flag drops, because the worker reads it as soon as it sees the
    // flag down.
    replyCode_.store(replyCode);
    waiting_.exchange(false);
}

// Marks the progress only. A pending AskUser still waits for a reply or an interruption.
void CalcThread::setCancel() { progress_.SetCanceled(true); }

void CalcThread::run() { RunNow(); }

namespace {
// Closes the run's nested range on every way out.
struct RangeCloser
{
    Zorpa::DataStorage::ProgressData* p;
    ~RangeCloser() { Zorpa::DataStorage::ProgressData::PopRangeOnExit(p); }
};
} // namespace

void CalcThread::DeriveCoarserLevels(const Zorpa::DataStorage::DataPyramid& pyramid)
{
    // Level 0 is the base for all the others, so nothing is done while another level is the
    // current one.
    if (pyramid.NumLevels() == 0 || pyramid.CurrentLevel() != 0)
        return;
    // 0x1FFFE has bits 1 to 16 set, the same channel ids the inner loop goes through.
    const uint32_t mask = pyramid.GetLevel(0).GetChannelMask(0x1FFFE);
    // Level by level: each one is reduced from the finer one, its tiles
    // spread over the pool.
    for (int l = 1; l < pyramid.NumLevels(); ++l) {
        const auto& level = pyramid.GetLevel(l);
        for (int id = 1; id <= 16; ++id)
            if (mask & (1u << id))
                level.Update(level.Bounds(), id);
    }
}

void CalcThread::RunNow()
{
    using namespace Zorpa::DataStorage;
    if (!keepProgress_ && !progress_.IsFlat())
        progress_.Reset();
    // Lowered first, so the early return below reads as a failed run.
    runOk_.store(false);
    filterBase* filter = filter_;
    DataPyramid local;
    if (data_) {
        // The result shown before the last one goes here, not on the GUI
        // thread.
        DataPyramid previous;
        data_->resultLevels.Swap(previous);
        data_->resultLevelsNew = false;
        local.Assign(data_->sourcePyramid);
        data_->resultPlane = local;
    }
    const QSize size = local.Size();
    if (!filter || !data_ || local.NumLevels() == 0 || size.width() <= 0 || size.height() <= 0) {
        filter_ = nullptr;
        return;
    }
    bool result = false;
    {
        ProgressData::PushRange(&progress_);
        RangeCloser closer{&progress_};
        // Drops what an earlier run prepared, so the accessors show nothing stale when there is no
        // second filter.
        secondNames_.clear();
        secondValues_.clear();
        secondPrepared_ = false;
        if (secondFilter_)
            secondPrepared_ =
                filter->PrepareSecondPass(firstFromLists_, &firstNames_, &firstValues_, secondNames_, secondValues_);
        const bool twoPasses = secondPrepared_ && secondFilter_;
        progress_.BeginStage(twoPasses ? 0.6 : 1.0);
        result = filterBase::ExecuteRun(*filter, local, data_->resultPlane, this, data_, firstFromLists_, &firstNames_,
                                        &firstValues_, nullptr);
        // A cancel between the passes skips the second one.
        if (result && !progress_.IsCanceled() && twoPasses) {
            DataPyramid passSource(data_->resultPlane);
            progress_.BeginStage(0.4);
            result = filterBase::ExecuteRun(*secondFilter_, passSource, data_->resultPlane, this, data_, true,
                                            &secondNames_, &secondValues_, nullptr);
        }
        // With the host layer's transparency locked (plug-in engine only) the
        // result keeps the source's alpha.
        if (result && TransparencyLocked().load() && data_->resultPlane.HasChannel(kChannelAlpha) &&
            local.HasChannel(kChannelAlpha))
            data_->resultPlane.CopyChannelsFromPyramid(
                local, 1u << kChannelAlpha, DataPyramid::Rect(0, 0, size.width(), size.height()), QPoint(0, 0));
        // The result's coarser levels are derived here, on the job pool, so
        // that showing it swaps pyramids and uploads the shown level only.
        if (result && !progress_.IsCanceled()) {
            // After a failed or cancelled run this is skipped and resultLevelsNew stays false, as
            // set at the start.
            DataPyramid shown(data_->resultPlane);
            DeriveCoarserLevels(shown);
            data_->resultLevels.Swap(shown);
            data_->resultLevelsNew = true;
        }
        runOk_.exchange(result);
        // Only a successful run replaces the remembered parameters.
        if (result)
            filter->GetParams(data_->lastRunNames, data_->lastRunValues);
    }
    filter_ = nullptr;
}
