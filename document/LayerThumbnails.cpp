// The thumbnail work thread: merging of waiting requests, newest-first
// scheduling and the framing and drawing of each picture.
#include "document/LayerThumbnails.h"

#include <QCoreApplication>
#include <QRect>
#include <QThread>
#include <QTimer>

#include <mutex>

namespace Zorpa::Document::Detail {

using DataStorage::PixelPlane;

ThumbnailThread::~ThumbnailThread()
{
    // StopThread returns once the work thread has left its loop: the lists
    // are ours alone from here.
    StopThread();
    for (Entry* e : incoming)
        delete e;
    for (Entry* e : working)
        delete e;
    incoming.clear();
    working.clear();
}

void ThumbnailThread::Abandon(std::unique_ptr<ThumbnailThread> renderer)
{
    if (!renderer)
        return;
    ThumbnailThread* r = renderer.release();
    WorkThread* t = r->thread;
    if (!t || !t->isRunning() || !QCoreApplication::instance()) {
        delete r;
        return;
    }
    {
        std::lock_guard<std::mutex> lock(t->mutex);
        t->stop.exchange(true);
        t->active.exchange(false);
        t->wake.notify_all();
    }
    // The deletion runs on this thread once the work thread has left (it
    // cannot before the report it is blocked in returns). Polled like the
    // other waits, rather than through the thread's own finished signal,
    // whose emission still reads the thread object while the deletion could
    // already run.
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [r, t, poll] {
        if (t->isRunning())
            return;
        poll->stop();
        poll->deleteLater();
        delete r;
    });
    poll->start();
}

void ThumbnailThread::Start(QObject* receiver)
{
    StartThread(receiver, "1SignalFromThumbnailThread( int, const void* )", false, QThread::LowPriority);
}

int ThumbnailThread::Submit(const std::vector<const ThumbnailRequest*>& requests)
{
    int taken = 0;
    for (const ThumbnailRequest* r : requests)
        if (r && RunJob(r))
            ++taken;
    // A stop that begins after the last RunJob may still meet this
    // activation: the thread then takes no job anyway.
    if (taken > 0)
        SetActive(true);
    return taken;
}

int ThumbnailThread::IncomingCount() const
{
    std::mutex* m = ThreadMutex();
    if (!m)
        return int(incoming.size());
    std::lock_guard<std::mutex> lock(*m);
    return int(incoming.size());
}

int ThumbnailThread::WorkingCount() const
{
    std::mutex* m = ThreadMutex();
    if (!m)
        return int(working.size());
    std::lock_guard<std::mutex> lock(*m);
    return int(working.size());
}

QImage ThumbnailThread::BlankImage(int kind)
{
    QImage image(kSide, kSide, QImage::Format_ARGB32);
    image.fill(kind == 0 ? 0x00FFFFFFu : 0xFF000000u);
    return image;
}

bool ThumbnailThread::RenderPlane(const PixelPlane& plane, const QPoint& offset, const QSize& documentSize, int side,
                                  QImage& image, PixelPlane* placed)
{
    if (plane.Width() <= 0 || plane.Height() <= 0 || documentSize.width() <= 0 || documentSize.height() <= 0)
        return false;
    const QRect layer(offset, plane.Size());
    const QRect clipped = layer.intersected(QRect(QPoint(0, 0), documentSize));
    if (clipped.isEmpty())
        return false;
    QImage drawn;
    bool ok = false;
    if (offset == QPoint(0, 0) && clipped.size() == plane.Size() && plane.Size() == documentSize) {
        ok = PixelPlane::ToImage(drawn, plane, side);
    } else {
        // Framed by the document: what lies outside the layer stays blank
        // (transparent content, black mask).
        PixelPlane framed(plane.GetPixelFormat(DataStorage::kAllChannelsMask), documentSize, plane.Profile());
        framed.SetPalette(plane.Palette());
        framed.CopyRectConverted(plane, plane.Bounds(), offset);
        ok = PixelPlane::ToImage(drawn, framed, side);
        if (placed)
            placed->Swap(framed);
    }
    if (!ok || drawn.isNull())
        return false;
    image = drawn;
    return true;
}

void ThumbnailThread::DoFillJobData(const void* userData)
{
    const auto* given = static_cast<const ThumbnailRequest*>(userData);
    // The requesting thread holds the document: its size is read here, never
    // on the work thread.
    if (!given || given->document.isNull())
        return;
    DocumentData* doc = given->document.data();
    QObject* target = given->target.data();
    for (Entry* e : working) {
        ThumbnailRequest& r = e->request;
        if (r.kind != given->kind || r.document.isNull() || r.document.data() != doc)
            continue;
        const bool sameTarget = r.target.isNull() ? target == nullptr : r.target.data() == target;
        if (!sameTarget)
            continue;
        r.plane = given->plane;
        e->documentSize = doc->Size();
        ++e->generation;
        return;
    }
    auto* e = new Entry;
    e->request = *given;
    e->documentSize = doc->Size();
    incoming.push_back(e);
}

bool ThumbnailThread::PrepareJobData()
{
    working.insert(working.end(), incoming.begin(), incoming.end());
    incoming.clear();
    current = -1;
    for (int i = int(working.size()) - 1; i >= 0; --i) {
        if (working[size_t(i)]->request.IsLive()) {
            current = i;
            break;
        }
    }
    job = nullptr;
    if (current < 0) {
        for (Entry* e : working)
            delete e;
        working.clear();
        jobPlane = PixelPlane();
        return false;
    }
    for (size_t i = size_t(current) + 1; i < working.size(); ++i)
        delete working[i];
    working.resize(size_t(current) + 1);
    // Everything the job needs, taken while nobody else can touch the entry.
    job = working[size_t(current)];
    jobPlane = job->request.plane;
    jobOffset = job->request.offset;
    jobDocumentSize = job->documentSize;
    jobKind = job->request.kind;
    jobGeneration = job->generation;
    return true;
}

void ThumbnailThread::EvalJob()
{
    if (!job)
        return;
    QImage image;
    PixelPlane placed;
    const bool drawn = RenderPlane(jobPlane, jobOffset, jobDocumentSize, kSide, image, &placed);
    if (!drawn)
        image = BlankImage(jobKind);
    jobPlane = PixelPlane();

    std::mutex& mutex = thread->mutex;
    // The window gets a copy of the request taken under the lock: a
    // submission may give the entry new pixels while the window reads it.
    ThumbnailRequest delivered;
    bool live = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        Entry* entry = job;
        // New pixels that arrived meanwhile stay in the request.
        if (entry->generation == jobGeneration && placed.Width() > 0)
            entry->request.plane.Swap(placed);
        entry->request.image = image;
        // Gone while rendering: no picture for it.
        live = entry->request.IsLive();
        if (live)
            delivered = entry->request;
    }
    if (live && !thread->stop.load())
        EmitSignalToGUI(0, &delivered);
    bool more = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Pixels replaced while this one was rendered keep the request live:
        // it is rendered again with them.
        if (job->generation == jobGeneration) {
            job->request.document.clear();
            job->request.target.clear();
        }
        job = nullptr;
        more = working.size() + incoming.size() >= 2;
    }
    if (more && !thread->stop.load())
        QThread::msleep(kPauseMs);
}

} // namespace Zorpa::Document::Detail
