// Scratch pool of the blend functions and layer effects: named planes, byte
// buffers and shared channels that survive between calls so that compositing
// a tile does not allocate. One pool serves one thread at a time; it takes no
// lock. Planes handed out stay owned by the pool and keep whatever samples
// their previous user left in them.
#pragma once

#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/RefCounted.h"

#include <QByteArray>
#include <QMap>
#include <QSize>
#include <QString>

namespace Zorpa::DataStorage {

template <class Plane>
class tBufferMgr
{
public:
    using PlanePtr = SharedPtr<Plane>;
    using ChannelPtr = SharedPtr<DataChannel>;

    // The plane stored under name + type suffix, created on first use and
    // reshaped to the request: with exact the size is the requested one,
    // otherwise the plane only grows. A resize drops the content. The
    // channels become exactly those of mask (new ones with the given type).
    Plane* GetPlane(const QString& name, int type, const QSize& size, uint32_t mask, bool exact);

    // Named byte buffer and named shared channel (layer effects).
    QByteArray& GetBuffer(const QString& name) { return m_buffers[name]; }
    ChannelPtr& GetShared(const QString& name) { return m_shared[name]; }

    int PlaneCount() const { return m_planes.size(); }

    // Key suffix for a sample type: "_8bit", "_16bit", "_Float", or none.
    static QString TypeSuffix(int type);

private:
    QMap<QString, PlanePtr> m_planes;
    QMap<QString, QByteArray> m_buffers;
    QMap<QString, ChannelPtr> m_shared;
};

template <class Plane>
QString tBufferMgr<Plane>::TypeSuffix(int type)
{
    switch (type) {
    case -1: return QStringLiteral("_8bit");
    case -2: return QStringLiteral("_16bit");
    case -3: return QStringLiteral("_Float");
    default: return QString();
    }
}

template <class Plane>
Plane* tBufferMgr<Plane>::GetPlane(const QString& name, int type, const QSize& size, uint32_t mask, bool exact)
{
    // A type no channel can have would make the plane throw: such a request
    // gets a plane without channels instead.
    if (ChannelElementSize(type) == 0)
        mask = 0;
    const QString key = name + TypeSuffix(type);
    const QSize want(std::max(0, size.width()), std::max(0, size.height()));
    PlanePtr& slot = m_planes[key];
    if (!slot)
        slot = PlanePtr(new Plane(mask, type, want));
    Plane* plane = slot.get();

    if (exact) {
        if (plane->Size() != want)
            plane->Resize(want, false);
    } else if (want.width() > plane->Width() || want.height() > plane->Height()) {
        plane->Resize(QSize(std::max(want.width(), plane->Width()), std::max(want.height(), plane->Height())), false);
    }

    for (int id = 1; id <= 30; ++id) {
        if (plane->HasChannel(id) && !(mask & (1u << id)))
            plane->RemoveChannel(id);
    }
    for (int id = 1; id <= 30; ++id) {
        if ((mask & (1u << id)) && !plane->HasChannel(id))
            plane->AddChannel(id, type);
    }
    return plane;
}

} // namespace Zorpa::DataStorage
