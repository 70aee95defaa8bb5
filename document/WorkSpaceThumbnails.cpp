// Thumbnails of a workspace: serving the scene graph's request queue,
// storing finished pictures with their objects (and with the same objects in
// later undo states), and fetching a stored picture for a caller.
#include "document/DocumentPaths.h"
#include "document/Layer.h"
#include "document/LayerGroup.h"
#include "document/LayerThumbnails.h"
#include "document/SceneGraph.h"
#include "document/Selection.h"
#include "document/SmartObjectLayer.h"
#include "document/WorkSpace.h"

#include <QPointer>

#include <cmath>
#include <set>

namespace Zorpa::Document {

namespace {

int FloorInt(double v) { return int(std::floor(v)); }

// The path object of a request: kind 2 a layer's vector mask, 4 a document
// path, 5 the path of a text-on-path layer (that kind carries no path here).
DocPath* PathOf(const DocumentData& doc, int kind, int id)
{
    if (kind == 2) {
        const auto& layer = doc.FindLayer(uint32_t(id));
        return layer ? layer->VectorMask().get() : nullptr;
    }
    if (kind == 4)
        return doc.FindPath(id).get();
    return nullptr;
}

// The stored picture list and tag of an object, or null.
const std::vector<QImage>* StoredPictures(const DocumentData& doc, int kind, int id)
{
    switch (kind) {
    case 0:
    case 1: {
        const Layer* layer = id == 0 ? static_cast<const Layer*>(doc.Root()) : doc.FindLayer(uint32_t(id)).get();
        return layer ? &layer->Thumbnails(kind == 1) : nullptr;
    }
    case 2:
    case 4:
    case 5:
        if (DocPath* p = PathOf(doc, kind, id))
            return &p->Thumbnails();
        return nullptr;
    case 3:
        if (const Selection* s = doc.FindSelection(id, false).get())
            return &s->Thumbnails();
        return nullptr;
    default: return nullptr;
    }
}

// What a request's picture is drawn from: the plane at its offset and the
// tag of its object (the stamp is made as the request is sent: each stamp
// takes the document's next serial), under the kind it is stored as (a text-on-path layer's
// picture is its path's). `ordered`: a request that waits while an earlier
// one of its document waits.
struct ThumbnailSource
{
    int kind = 0;
    DataStorage::PixelPlane plane;
    QPoint offset;
    int32_t tag = 0;
    bool ordered = false;
};

// None: no such object, or no picture for its kind; Blank: the blank
// picture at once; Draw: the source is drawn.
enum class SourceFound { None, Blank, Draw };

SourceFound LayerThumbnailSource(Layer& layer, int kind, ThumbnailSource& src)
{
    src.ordered = true;
    if (kind == 1) {
        if (layer.Mask() && layer.Mask()->width() > 0 && layer.Mask()->height() > 0) {
            src.plane = DataStorage::PixelPlane(*layer.Mask(), 14);
            src.offset = QPoint(FloorInt(layer.MaskOffset().x()), FloorInt(layer.MaskOffset().y()));
        }
    } else {
        src.plane = layer.PixelData();
        src.offset = QPoint(FloorInt(layer.Position().x()), FloorInt(layer.Position().y()));
    }
    if (src.plane.Width() <= 0 || src.plane.Height() <= 0 || src.plane.ChannelCount() == 0)
        return SourceFound::Blank;
    src.tag = layer.Tag();
    return SourceFound::Draw;
}

SourceFound SelectionThumbnailSource(DocumentData& doc, int id, ThumbnailSource& src)
{
    Selection* sel = doc.FindSelection(id, false).get();
    if (!sel)
        return SourceFound::None;
    src.ordered = true;
    const auto& channel = sel->Channel();
    if (!channel || channel->width() <= 0 || channel->height() <= 0 || sel->Bounds().IsEmpty())
        return SourceFound::Blank;
    src.plane = DataStorage::PixelPlane(*channel, 15);
    src.offset = QPoint(FloorInt(sel->Offset().x()), FloorInt(sel->Offset().y()));
    src.tag = sel->Tag();
    return SourceFound::Draw;
}

// A path's mask; a text-on-path layer without one gets the blank layer
// picture.
SourceFound PathThumbnailSource(DocumentData& doc, int kind, int id, ThumbnailSource& src)
{
    DocPath* path = PathOf(doc, kind, id);
    if (!path) {
        if (kind == 5 && doc.FindLayer(uint32_t(id))) {
            src.kind = 0;
            return SourceFound::Blank;
        }
        return SourceFound::None;
    }
    const DataStorage::DataChannel* mask = path->Data() ? &path->Data()->mask : nullptr;
    if (!mask || mask->width() <= 0 || mask->height() <= 0)
        return SourceFound::Blank;
    src.plane = DataStorage::PixelPlane(*mask, 17);
    src.tag = path->Tag();
    return SourceFound::Draw;
}

// The source of request (kind, id): kind 0 a layer's pixels (pixel, shape
// and smart-object layers; a text-on-path layer's path), 1 its mask, 3 a
// selection, 2, 4 and 5 paths.
SourceFound FindThumbnailSource(DocumentData& doc, int kind, int id, ThumbnailSource& src)
{
    src.kind = kind;
    if (kind == 0 || kind == 1) {
        Layer* layer = doc.FindLayer(uint32_t(id)).get();
        if (!layer)
            return SourceFound::None;
        if (kind == 0 && layer->LayerType() == 7)
            src.kind = kind = 5; // text on a path: its path
        if (kind == 1 || (kind == 0 && (layer->LayerType() == 1 || layer->LayerType() == 5 || layer->LayerType() == 8)))
            return LayerThumbnailSource(*layer, kind, src);
        if (kind == 0)
            return SourceFound::None; // other kinds get no picture here
    }
    if (kind == 3)
        return SelectionThumbnailSource(doc, id, src);
    if (kind == 2 || kind == 4 || kind == 5)
        return PathThumbnailSource(doc, kind, id, src);
    return SourceFound::None;
}

} // namespace

void WorkSpace::ProcessThumbnailRequests(const DocumentData* validated)
{
    auto& queue = sceneGraph->ThumbnailQueue();
    if (queue.empty() || !thumbnailThread || destroying) {
        viewUpdates &= ~0x10;
        return;
    }
    std::vector<Detail::cSceneGraph::ThumbnailRecord> waiting;
    std::vector<ThumbnailRequest> jobs;
    std::set<const DocumentData*> docsWaiting;
    bool validatedSeen = false;
    const bool graphReady = sceneGraph->State() == 4 && sceneGraph->Pending().IsEmpty();

    // A receiver may close the workspace: then nothing more is done here.
    QPointer<WorkSpace> alive(this);
    auto immediate = [&](DocumentData& doc, int kind, int id) {
        doc.SetThumbnail(kind, id, Detail::ThumbnailThread::BlankImage(kind), QString());
        emit ThumbnailReady(kind, id);
        return !alive.isNull();
    };
    auto submit = [&](DocumentData& doc, int kind, int id, const DataStorage::PixelPlane& plane, QPoint offset,
                      const QString& stamp) {
        ThumbnailRequest r;
        r.kind = kind;
        r.document = &doc;
        r.id = unsigned(id);
        r.target = &doc;
        r.plane = plane;
        r.offset = offset;
        r.stamp = stamp;
        jobs.push_back(std::move(r));
    };

    for (const auto& record : queue) {
        DocumentData* doc = record.document.data();
        if (!doc)
            continue; // its document is gone
        const bool ready = doc == validated && graphReady;
        const bool earlierWaits = docsWaiting.count(doc) != 0;
        auto wait = [&] {
            waiting.push_back(record);
            docsWaiting.insert(doc);
        };
        int kind = record.kind;
        const int id = record.id;
        if (kind == 0 && id == 0) {
            if (ready) {
                const Layer* root = doc->Root();
                submit(*doc, 0, 0, sceneGraph->PrimaryAnchorPlane(), QPoint(0, 0),
                       doc->MakeThumbnailStamp(root ? root->Tag() : 0, 0));
            } else if (doc == validated || validatedSeen) {
                wait();
            }
            if (doc == validated)
                validatedSeen = true;
            continue;
        }
        if (doc == validated)
            validatedSeen = true;
        ThumbnailSource src;
        const SourceFound found = FindThumbnailSource(*doc, kind, id, src);
        if (found == SourceFound::None)
            continue;
        if (src.ordered && earlierWaits) {
            wait();
            continue;
        }
        if (found == SourceFound::Blank) {
            if (!immediate(*doc, src.kind, id))
                return;
            continue;
        }
        submit(*doc, src.kind, id, src.plane, src.offset, doc->MakeThumbnailStamp(src.tag, id));
    }
    queue.swap(waiting);
    if (queue.empty())
        viewUpdates &= ~0x10;
    if (!jobs.empty()) {
        std::vector<const ThumbnailRequest*> list;
        for (const auto& j : jobs)
            list.push_back(&j);
        thumbnailThread->Submit(list);
    }
}

void WorkSpace::SignalFromThumbnailThread(int tag, const void* data)
{
    const auto* request = static_cast<const ThumbnailRequest*>(data);
    if (tag != 0 || !request || request->target.isNull())
        return;
    PassThumbnailOn(*request);
    // A receiver may close this workspace: nothing here is touched after.
    QPointer<WorkSpace> alive(this);
    inThumbnailReport = true;
    emit ThumbnailReady(request->kind, int(request->id));
    if (alive)
        inThumbnailReport = false;
}

void WorkSpace::PassThumbnailOn(const ThumbnailRequest& request)
{
    // The request's document, when gone, counts as the current one.
    DocumentData* doc = request.document.data();
    if (!doc)
        doc = document.get();
    if (!doc)
        return;
    const int kind = request.kind == 5 ? 0 : request.kind;
    const int id = int(request.id);
    // A smart-filter mask lent to the document: the smart filter's own mask
    // object gets the picture too.
    auto storeFilterMask = [&](DocumentData& d) {
        if (kind != 3 || id <= 0xFFFFFF)
            return;
        auto* so = dynamic_cast<SmartObjectLayer*>(d.FindLayer(uint32_t(id) & 0xFFFFFFu).get());
        const Selection* shown = d.FindSelection(id, false).get();
        if (!so)
            return;
        for (SmartFilter& f : so->filters)
            if (f.mask && f.mask->Id() == id && f.mask.get() != shown)
                f.mask->DrawThumbnail(request.image, request.stamp);
    };
    doc->SetThumbnail(kind, id, request.image, request.stamp);
    storeFilterMask(*doc);
    const int32_t serial = DocumentData::ThumbnailSerial(request.stamp);
    // The same object in later states gets the picture too, until one holds
    // a picture at least as new or lacks the object.
    std::vector<DocumentData::ptr_t> later;
    undoTree.DocumentsAfter(DocumentData::ptr_t(doc), later);
    if (document && document.get() != doc && later.empty())
        later.push_back(document);
    for (const auto& next : later) {
        if (!next || next.get() == doc)
            continue;
        const std::vector<QImage>* stored = StoredPictures(*next, kind, id);
        if (!stored)
            break;
        if (!stored->empty() &&
            DocumentData::ThumbnailSerial(stored->front().text(QStringLiteral("Thumbnail"))) >= serial)
            break;
        next->SetThumbnail(kind, id, request.image, request.stamp);
        storeFilterMask(*next);
    }
}

void WorkSpace::RenderThumbnail(int kind, int id, QImage& image, int size)
{
    if (!document) {
        if (!image.isNull())
            image = QImage();
        return;
    }
    // One document's answer: true when the search ends there.
    auto lookIn = [&](DocumentData& doc) -> bool {
        bool empty = false;
        QString stamp;
        switch (kind) {
        case 0:
        case 1: {
            Layer* layer = id == 0 ? static_cast<Layer*>(doc.Root()) : doc.FindLayer(uint32_t(id)).get();
            if (!layer || (kind == 1 && !layer->Mask())) {
                empty = true;
                break;
            }
            if (kind == 1 && layer->CachedMaskBounds().IsEmpty()) {
                empty = true;
                stamp = doc.MakeThumbnailStamp(layer->Tag(), id);
                break;
            }
            layer->GetThumbnail(image, kind == 1, size);
            break;
        }
        case 2:
        case 4:
        case 5: {
            DocPath* path = PathOf(doc, kind, id);
            if (!path) {
                empty = true;
                break;
            }
            if (path->MaskBounds().IsEmpty()) {
                empty = true;
                stamp = doc.MakeThumbnailStamp(path->Tag(), id);
                break;
            }
            path->GetThumbnail(image, size);
            break;
        }
        case 3: {
            Selection* sel = doc.FindSelection(id, false).get();
            if (!sel) {
                empty = true;
                break;
            }
            if (sel->Bounds().IsEmpty()) {
                empty = true;
                stamp = doc.MakeThumbnailStamp(sel->Tag(), id);
                break;
            }
            sel->GetThumbnail(image, size);
            break;
        }
        default: empty = true; break;
        }
        if (empty) {
            if (!stamp.isEmpty()) {
                image = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::transparent);
                image.setText(QStringLiteral("Thumbnail"), stamp);
            }
            return true;
        }
        return !image.text(QStringLiteral("Thumbnail")).isEmpty();
    };
    if (lookIn(*document))
        return;
    std::vector<DocumentData::ptr_t> before;
    undoTree.DocumentsBeforePosition(before);
    for (auto it = before.rbegin(); it != before.rend(); ++it) {
        if (*it && lookIn(**it))
            return;
    }
}

} // namespace Zorpa::Document
