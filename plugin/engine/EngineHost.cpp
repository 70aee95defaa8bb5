#include "plugin/engine/EngineHost.h"

#include "datastorage/PixelPlane.h"
#include "effects/support/DataUtils.h"

#include <QDebug>

namespace Zorpa::Engine {

bool HostGetMask(DataUtils& data, IntRect& rect)
{
    rect = HostWholeRect();
    if (HostHasMask()) {
        qWarning("PU.4");
        DataStorage::DataChannel mask(QSize(rect.Width(), rect.Height()), DataStorage::kChannelU8);
        IntRect bounds;
        if (loadMask(mask, rect, bounds, true)) {
            qWarning("PU.4a");
            rect = bounds;
        } else {
            qWarning("PU.4b");
            qCritical("hst::getMask() failed on region (%d,%d %d,%d)", bounds.x1, bounds.y1, bounds.x2, bounds.y2);
        }
    }
    qWarning("PU.5");
    if (LoadHostImage(data.sourcePyramid, rect, true)) {
        qWarning("PU.5b");
        return true;
    }
    qWarning("PU.5a");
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
    const IntRect rect(area.x(), area.y(), area.x() + area.width(), area.y() + area.height());
    return putPlane(result, 0x3fffe, rect);
}

} // namespace Zorpa::Engine
