// Thumbnail restamping of document paths (needs the document's stamps).
#include "document/DocumentData.h"
#include "document/DocumentPaths.h"

namespace Zorpa::Document {

void DocPath::Validate(const DocumentData& doc, bool force)
{
    m_thumbnails.Restamp(force, [&] { return doc.MakeThumbnailStamp(Tag(), m_id); });
}

} // namespace Zorpa::Document
