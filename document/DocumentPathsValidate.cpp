// Thumbnail restamping of document paths (needs the document's stamps).
#include "document/DocumentData.h"
#include "document/DocumentPaths.h"

namespace Zorpa::Document {

void DocPath::Validate(const DocumentData& doc, bool force)
{
    if (m_thumbnails.empty())
        return;
    if (force || m_thumbnails.front().text(QStringLiteral("Thumbnail")).isEmpty()) {
        const QString stamp = doc.MakeThumbnailStamp(Tag(), m_id);
        for (QImage& img : m_thumbnails)
            img.setText(QStringLiteral("Thumbnail"), stamp);
    }
}

} // namespace Zorpa::Document
