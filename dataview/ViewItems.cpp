/*
 * Lets a viewport's item list draw a decoration between image layers by forwarding each drawing
 * call to it, and creates the image and selection items for callers that see only DrawItemWO. The
 * proxy does not own its decoration. Once Forget() has cleared the pointer, the guarded calls
 * return false or null, or do nothing, so the item may stay in the list after the decoration is
 * gone.
 */
#include "dataview/ViewItems.h"

#include "dataview/ClipperItem.h"
#include "dataview/Decoration.h"
#include "dataview/DvLog.h"
#include "dataview/FastViewport.h"
#include "dataview/gpu/SelectionDI.h"
#include "dataview/gpu/VirtualImage.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PlaneTransfer.h"

#include <cmath>

namespace Zorpa::GPU {

// The QObject pointer is taken now, while the decoration is whole, and Forget() leaves it set, so
// the proxy can still be matched to its source.
DecorationProxyDI::DecorationProxyDI(Decoration* decoration, int layer)
    : decoration_(decoration), object_(decoration), layer_(layer)
{}

bool DecorationProxyDI::Prepare(ViewportContext* viewport, RectList& region, const IRect& bounds, bool tick,
                                int* repaintRequests)
{
    return decoration_ && decoration_->Prepare(viewport, region, bounds, tick, repaintRequests);
}

bool DecorationProxyDI::HasContentIn(const RectList& region) const
{
    return decoration_ && decoration_->HasContentIn(region);
}

void DecorationProxyDI::Paint(ViewportContext* viewport, const RectList& region)
{
    if (decoration_)
        decoration_->Paint(viewport, region);
}

bool DecorationProxyDI::HasTextures() const { return decoration_ && decoration_->HasTextures(); }

void DecorationProxyDI::ReleaseTextures()
{
    if (decoration_)
        decoration_->ReleaseTextures();
}

ClipperItem* DecorationProxyDI::GetClipper() const { return decoration_ ? decoration_->GetClipper() : nullptr; }

bool DecorationProxyDI::IsVisible() const { return decoration_ && decoration_->IsDrawable(); }

DrawItemWO* CreateImageItem(FastViewport* viewport, DataStorage::DataPyramid* pyramid, const DPoint& offset, int layer,
                            float opacity)
{
    return new VirtualImage(viewport, pyramid, offset, layer, opacity);
}

DrawItemWO* CreateSelectionItem(FastViewport* viewport, DataStorage::DataPyramid* pyramid, const DPoint& offset)
{
    return new SelectionDI(viewport, pyramid, offset);
}

DRect SelectionItemBounds(DrawItemWO* item)
{
    auto* s = dynamic_cast<SelectionDI*>(item);
    // Null or any other kind of item fails the cast and gives an empty rectangle.
    return s ? s->GetBounds() : DRect();
}

DataStorage::PixelPlane CaptionPlaneFromImage(const QImage& image)
{
    using namespace DataStorage;
    const QImage img = image.convertToFormat(QImage::Format_ARGB32);
    PixelPlane plane(PixelFormat(kMaskRGB, -1), img.size());
    // A null image stays null after conversion, so there are no pixels to copy.
    if (img.isNull())
        return plane;
    setPlaneData(plane, IRect(0, 0, img.width(), img.height()), img.constBits(), unsigned(img.bytesPerLine()),
                 PixelFormat::Bgra8());
    return plane;
}

} // namespace Zorpa::GPU
