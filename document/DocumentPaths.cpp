// Document paths: holder copy-on-write and the paths' identity. Their
// placement, normalisation and rasterisation, which need the painting
// library, are in DocumentPathsRaster.cpp, so that a program that only reads
// paths from files links none of it.
#include "document/DocumentPaths.h"

#include "datastorage/ContentBounds.h"

#include <algorithm>
#include <cmath>

namespace Zorpa::Document {

using DataStorage::DataChannel;
using DataStorage::VRect;

// ---------------------------------------------------------------- holder

DocPath::sDataHolder::sDataHolder() : paths(new DataStorage::VPaths(QStringLiteral("DocPath"))) {}

DocPath::sDataHolder::sDataHolder(const sDataHolder& other)
    : RefCounted(other), Tagged(other), paths(other.paths), angle(other.angle), scaleX(other.scaleX),
      scaleY(other.scaleY), shearX(other.shearX), shearY(other.shearY), perspectiveX(other.perspectiveX),
      perspectiveY(other.perspectiveY), posX(other.posX), posY(other.posY), mask(other.mask),
      maskStale(other.maskStale), maskBounds(other.maskBounds)
{}

DocPath::sDataHolder::~sDataHolder() = default;

XFormUtils::TransformParams DocPath::sDataHolder::Params() const
{
    XFormUtils::TransformParams p;
    p.angle = angle;
    p.scaleX = scaleX, p.scaleY = scaleY;
    p.shearX = shearX, p.shearY = shearY;
    p.perspectiveX = perspectiveX, p.perspectiveY = perspectiveY;
    return p;
}

// ---------------------------------------------------------------- DocPath

DocPath::DocPath() : m_data(new sDataHolder) { setObjectName(QStringLiteral("DocPath")); }

DocPath::DocPath(const DocPath& other)
    : Scriptable(other), m_id(other.m_id), m_name(other.m_name), m_data(other.m_data), m_thumbnails(other.m_thumbnails)
{}

DocPath::~DocPath() = default;

Scriptable* DocPath::Clone() const { return new DocPath(*this); }

DocPath::DataPtr& DocPath::DataForWrite()
{
    // The stale mark goes on this path's own holder: another document state
    // may be reading the shared one.
    m_data.Detach();
    m_data->maskStale = true;
    return m_data;
}

DocPath::IntRect DocPath::MaskBounds() const
{
    sDataHolder& d = *m_data;
    if (d.maskStale) {
        d.maskBounds = (d.mask.width() > 0 && d.mask.height() > 0)
                           ? DataStorage::contentBounds(d.mask, IntRect(0, 0, d.mask.width(), d.mask.height()))
                           : IntRect();
        d.maskStale = false;
    }
    return d.maskBounds;
}

DocPath::DataPtr& DocPath::MoveBy(double dx, double dy)
{
    m_data.Detach();
    m_data->maskStale = true;
    m_data->posX += dx;
    m_data->posY += dy;
    return m_data;
}

} // namespace Zorpa::Document
