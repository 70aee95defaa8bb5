// Validation of a selection against its document: mask refit and
// thumbnail stamps. Kept apart from Selection.cpp because it needs the
// document and the layer refit rule.
#include "document/DocumentData.h"
#include "document/Layer.h"
#include "document/Selection.h"

#include <cmath>

namespace Zorpa::Document {

using DataStorage::DataChannel;

void Selection::Validate(const DocumentData& doc, int flags)
{
    if (!m_mask || ((flags & 0x1) && !(m_state & kChanged)))
        return;
    const bool fit = (m_state & kFitToDocument) != 0;
    m_state &= ~uint32_t(kChanged | kFitToDocument);
    const IntRect content = Bounds();
    const int px = int(std::floor(m_offset.x())), py = int(std::floor(m_offset.y()));
    const RefitResult r = RefitChannel(content, m_mask->width(), m_mask->height(), px, py, fit, doc.Size());
    if (r.changed) {
        DataChannel::ptr_t fresh(new DataChannel(r.size, DataStorage::kChannelU8));
        if (!r.content.IsEmpty())
            DataStorage::copyRect(*fresh, *m_mask, r.content, r.landing);
        m_offset = QPointF(r.position.x, r.position.y);
        if (r.size.width() > 0 && r.size.height() > 0)
            m_mask = fresh;
        else
            m_mask.Reset();
        SetBounds(r.bounds, true);
    }
    if (flags & 0x1)
        return;
    m_thumbnails.Restamp(flags & 0x2, [&] { return doc.MakeThumbnailStamp(Tag(), m_id); });
}

} // namespace Zorpa::Document
