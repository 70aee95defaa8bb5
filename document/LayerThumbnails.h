// Background rendering of the small pictures of layers, masks, paths and the
// whole document.
//
// The workspace fills a ThumbnailRequest per object and hands it to the
// ThumbnailThread (RunJob, then SetActive(true)). The work thread places the
// pixels into the document's frame, draws them at most 256 pixels on the
// longer side and gives the request back to the receiver's slot
// "SignalFromThumbnailThread( int, const void* )" (tag 0, the request) on the
// receiver's thread, blocking until the slot returns.
//
// Requests are merged while they wait: a new request for the same document,
// kind and target as one the work thread already knows replaces only that
// request's pixels. The newest live request is rendered first; requests whose
// document or target has gone are never rendered and are deleted once they
// reach the end of the working list.
//
// Threading: everything the work thread needs of a request (the pixels, the
// offset, the kind and the document's size) is copied out of it under the
// thread mutex in PrepareJobData; EvalJob never dereferences the document,
// which the GUI thread may destroy at any time. The document's size is taken
// from the live document when the request is submitted.
#pragma once

#include "datastorage/PixelPlane.h"
#include "document/DocumentData.h"
#include "document/WorkThread.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace Zorpa::Document {

// One thumbnail job. kind: 0 layer content (id 0: the whole document),
// 1 layer mask, 2 vector mask, 4 document path; the workspace adds its own
// kinds for other objects. Only kind 0 gets a transparent blank picture, all
// others an opaque black one.
struct ThumbnailRequest
{
    int kind = 0;
    QPointer<DocumentData> document;
    unsigned int id = 0;
    QPointer<QObject> target;
    DataStorage::PixelPlane plane; // already in the document's colour model
    QPoint offset;                 // document position of the plane's top-left pixel
    QString stamp;                 // stored with the finished picture
    QImage image;                  // the result; null when submitted

    // Both guarded references point to existing objects.
    bool IsLive() const { return !document.isNull() && !target.isNull(); }
};

namespace Detail {

class ThumbnailThread : public WorkJobContext
{
public:
    // Longer side of every picture, and the size of the blank ones.
    static constexpr int kSide = 256;
    // Pause after a picture while others wait, in milliseconds.
    static constexpr unsigned long kPauseMs = 100;

    ThumbnailThread() = default;
    ~ThumbnailThread() override;

    // Starts the work thread, inactive, at low priority; the receiver gets
    // the finished requests in its slot SignalFromThumbnailThread.
    void Start(QObject* receiver);
    // RunJob for each request (copied), then activation when any was taken.
    // Returns how many were taken: none once a stop has begun (a stopping
    // or stopped thread refuses requests until Start runs again).
    int Submit(const std::vector<const ThumbnailRequest*>& requests);

    // Ends a renderer whose work thread is blocked in a report to the caller
    // (its owner is being destroyed inside the receiving slot): the thread
    // is told to stop without waiting for it, and the renderer deletes
    // itself on the receiver's thread once the thread has finished.
    static void Abandon(std::unique_ptr<ThumbnailThread> renderer);

    // Counts under the thread mutex, for the owner's bookkeeping.
    int IncomingCount() const;
    int WorkingCount() const;

    // Kind-dependent picture for an object with nothing to show.
    static QImage BlankImage(int kind);
    // The plane framed by a document of the given size and drawn at most
    // `side` pixels on its longer side; `placed` receives the framed plane
    // when framing was needed. False when there was nothing to draw.
    static bool RenderPlane(const DataStorage::PixelPlane& plane, const QPoint& offset, const QSize& documentSize,
                            int side, QImage& image, DataStorage::PixelPlane* placed);

protected:
    void DoFillJobData(const void* userData) override;
    bool PrepareJobData() override;
    void EvalJob() override;
    // Called by nothing here; a derived renderer may drop caches in it.
    virtual void ReleaseScratch() {}

private:
    struct Entry
    {
        ThumbnailRequest request;
        QSize documentSize;      // of the document when it was submitted
        uint64_t generation = 0; // bumped whenever its pixels are replaced
    };

    std::vector<Entry*> incoming; // not yet seen by the work thread
    int current = -1;             // index in working being rendered
    std::vector<Entry*> working;  // known to the work thread

    // The job taken under the mutex by PrepareJobData.
    Entry* job = nullptr;
    DataStorage::PixelPlane jobPlane;
    QPoint jobOffset;
    QSize jobDocumentSize;
    int jobKind = 0;
    uint64_t jobGeneration = 0;
};

} // namespace Detail
} // namespace Zorpa::Document
