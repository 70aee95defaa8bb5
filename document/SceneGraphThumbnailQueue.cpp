// The scene graph's queue of thumbnail requests, served by the workspace
// after each validation.
#include "document/SceneGraph.h"

namespace Zorpa::Document::Detail {

// Requests are deduplicated by kind, id and document pointer, so repeating a call leaves one
// record. Without m_thumbnails or a document nothing is queued.
void cSceneGraph::QueueThumbnail(int kind, const DocumentData* doc, int id)
{
    if (!m_thumbnails || !doc)
        return;
    for (const auto& r : m_thumbnailQueue)
        if (r.kind == kind && r.id == id && r.document.data() == doc)
            return;
    ThumbnailRecord record;
    record.kind = kind;
    record.document = const_cast<DocumentData*>(doc);
    record.id = id;
    m_thumbnailQueue.push_back(record);
}

void cSceneGraph::QueueThumbnails(const DocumentData* doc, int id, int flags)
{
    // Each test stands alone, so flags 0xA queue kinds 0 and 1, while 0x2 and 0x4 together still
    // give one kind 0.
    if (flags & 0x6)
        QueueThumbnail(0, doc, id);
    if (flags & 0x8)
        QueueThumbnail(1, doc, id);
    if (flags & 0x10)
        QueueThumbnail(2, doc, id);
    if (flags & 0x20)
        QueueThumbnail(4, doc, id);
}

} // namespace Zorpa::Document::Detail
