/*
 * Moves pictures between the editor and the host's document. Loading first settles the area, which
 * is the selection's bounds or else the whole image, and then reads that area into the source
 * pyramid. The caller gets the area back and hands it in again with the result, so the pixels
 * return to where they came from.
 */
#include "plugin/engine/EngineHost.h"

#include "datastorage/PixelPlane.h"
#include "effects/support/DataUtils.h"

#include "plugin/engine/EngineLog.h"

namespace Zorpa::Engine {

bool HostGetMask(DataUtils& data, IntRect& rect)
{
    // Set before the mask is tried, so a selection that cannot be read leaves the whole image as
    // the area.
    rect = HostWholeRect();
    if (HostHasMask()) {
        qCDebug(lcEngine, "Reading the host's selection for the area to filter");
        DataStorage::DataChannel mask(QSize(rect.Width(), rect.Height()), DataStorage::kChannelU8);
        IntRect bounds;
        if (loadMask(mask, rect, bounds, true)) {
            qCDebug(lcEngine, "The area to filter is the selection's bounding box");
            rect = bounds;
        } else {
            qCCritical(lcEngine, "The host's selection could not be read on (%d,%d %d,%d): filtering the whole image",
                       bounds.x1, bounds.y1, bounds.x2, bounds.y2);
        }
    }
    qCDebug(lcEngine, "Reading the host's picture");
    if (LoadHostImage(data.sourcePyramid, rect, true)) {
        qCDebug(lcEngine, "The host's picture was read");
        return true;
    }
    qCWarning(lcEngine, "The host's picture could not be read");
    return false;
}

QString EngineHost::DocumentTitle() { return HostDocumentTitle(); }

bool EngineHost::LoadSource(DataUtils& data, QRect& area)
{
    IntRect rect;
    const bool ok = HostGetMask(data, rect);
    area = QRect(rect.x1, rect.y1, rect.Width(), rect.Height());
    return ok;
}

bool EngineHost::WriteResult(const DataStorage::PixelPlane& result, const QRect& area)
{
    // The far edges are exclusive: x 10 with width 5 gives 15, where QRect::right() would give 14.
    const IntRect rect(area.x(), area.y(), area.x() + area.width(), area.y() + area.height());
    return WriteResultToHost(result, rect);
}

} // namespace Zorpa::Engine
